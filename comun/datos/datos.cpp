#include "comun/datos/datos.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cstring>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "comun/datos/cambios.h"
#include "comun/datos/fila.h"
#include "comun/datos/funciones.h"
#include "comun/texto/texto.h"

namespace datos {

// SQLite's failures and the system's numbers they are reported with. The
// installer's runner passes over some of these numbers, so a condition it
// must recognise needs a stable number here.
//
// | SQLite condition                                  | number |
// |---------------------------------------------------|--------|
// | SQLITE_BUSY, SQLITE_LOCKED (another connection)   | 3051   |
// | file opened read-only (no write permission)       | 3051   |
// | SQLITE_CANTOPEN / SQLITE_PERM on an existing file | 3051   |
// | missing file, or not a file (crear false)         | 3024   |
// | SQLITE_READONLY while writing                     | 3027   |
// | SQLITE_NOTADB, SQLITE_CORRUPT                     | 3343   |
// | SQLITE_IOERR                                      | 3043   |
// | UNIQUE / PRIMARY KEY constraint                   | 3022   |
// | NOT NULL constraint                               | 3314   |
// | "table X already exists"                          | 3010   |
// | "there is already another table or index ..."     | 3010   |
// | "index X already exists"                          | 3375   |
// | "no such index: X"                                | 3372   |
// | "no such table: X" in DROP TABLE                  | 3376   |
// | "no such table: X" elsewhere                      | 3078   |
// | "duplicate column name: X"                        | 3380   |
// | "no such column: X" (an unknown name is reported  | 3061   |
// |   as a missing parameter)                         |        |
// | fewer bound values than placeholders              | 3061   |
// | "no such function: X"                             | 3085   |
// | "syntax error", "incomplete input",               | 3075   |
// |   "unrecognized token"                            |        |
// | a second statement after the first (ejecuta)      | 3142   |
// | unknown column / no current row in a Recordset    | 3265   |
//
// The numbers 3281 (too many indexes), 3283 (primary key already exists),
// 3377 and 3378 (relationships) have no SQLite counterpart: keys are made in
// CREATE TABLE, a key added later is a unique index (3375 when it is there),
// and relationships are not kept. Every other failure keeps SQLite's primary
// result code as its number.

ErrorBase::ErrorBase(int numero, const QString& descripcion, int codigoSqlite)
    : std::runtime_error(QString("%1: %2").arg(numero).arg(descripcion).toStdString()),
      numero_(numero),
      descripcion_(descripcion),
      codigoSqlite_(codigoSqlite) {}

ErrorBase ElementoNoEncontrado(const QString& elemento) {
    const QString frase = QStringLiteral("Elemento no encontrado en esta colección");
    return ErrorBase(ErrCampoNoExiste,
                     elemento.isEmpty() ? frase + QLatin1Char('.') : frase + ": " + elemento);
}

namespace {

QString primeraPalabras(const QString& sql, int cuantas) {
    QStringList palabras;
    int i = 0;
    const int n = sql.size();
    while (palabras.size() < cuantas && i < n) {
        while (i < n && !sql[i].isLetter()) ++i;
        int j = i;
        while (j < n && sql[j].isLetter()) ++j;
        if (j > i) palabras << sql.mid(i, j - i).toUpper();
        i = j;
    }
    return palabras.join(' ');
}

int numeroDe(int codigo, const QString& mensaje, const QString& sql) {
    const int primario = codigo & 0xff;
    switch (primario) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return ErrBloqueada;
        case SQLITE_READONLY:
            return ErrSoloLectura;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return ErrFormatoNoReconocido;
        case SQLITE_IOERR:
            return ErrDisco;
        case SQLITE_CONSTRAINT:
            if (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY)
                return ErrClaveDuplicada;
            if (codigo == SQLITE_CONSTRAINT_NOTNULL) return ErrCampoNulo;
            return primario;
        case SQLITE_ERROR:
            break;
        default:
            return primario;
    }
    const QString m = mensaje.toLower();
    auto tiene = [&](const char* s) { return m.contains(QLatin1String(s)); };
    if (m.startsWith("table ") && tiene(" already exists")) return ErrTablaExiste;
    if (tiene("there is already another table or index") || tiene("there is already a table") ||
        tiene("there is already an index"))
        return ErrTablaExiste;
    if (m.startsWith("index ") && tiene(" already exists")) return ErrIndiceExiste;
    if (tiene("no such index")) return ErrIndiceNoExiste;
    if (tiene("no such table")) {
        return primeraPalabras(sql, 2) == "DROP TABLE" ? ErrTablaNoExisteBorrar : ErrTablaNoExiste;
    }
    if (tiene("duplicate column name")) return ErrCampoExiste;
    if (tiene("no such column")) return ErrFaltanParametros;
    if (tiene("no such function") || tiene("wrong number of arguments to function"))
        return ErrFuncionNoDefinida;
    if (tiene("syntax error") || tiene("incomplete input") || tiene("unrecognized token"))
        return ErrSintaxis;
    return primario;
}

// What a user reads of the failures of the file and the machine; the
// others (a statement's own faults) keep SQLite's text, which names the
// table or column concerned.
QString DescripcionDe(int primario) {
    switch (primario) {
        case SQLITE_BUSY:
            return QStringLiteral(
                "La base de datos está bloqueada: otro programa la está usando. Intente "
                "nuevamente.");
        case SQLITE_LOCKED:
            return QStringLiteral(
                "Una tabla de la base de datos está bloqueada por otra operación en curso.");
        case SQLITE_READONLY:
            return QStringLiteral(
                "La base de datos es de solo lectura: no se puede escribir en ella.");
        case SQLITE_FULL:
            return QStringLiteral(
                "El disco está lleno: no hay espacio para escribir en la base de datos.");
        case SQLITE_IOERR:
            return QStringLiteral("Error de disco al leer o escribir la base de datos.");
        case SQLITE_CORRUPT:
            return QStringLiteral("El archivo de la base de datos está dañado.");
        case SQLITE_NOTADB:
            return QStringLiteral("El archivo no es una base de datos.");
        case SQLITE_CANTOPEN:
            return QStringLiteral("No se puede abrir el archivo de la base de datos.");
        case SQLITE_PERM:
            return QStringLiteral("No hay permiso para acceder a la base de datos.");
        case SQLITE_NOMEM:
            return QStringLiteral("No hay memoria suficiente para completar la operación.");
        case SQLITE_INTERRUPT:
            return QStringLiteral("La operación fue interrumpida.");
        default:
            return QString();
    }
}

ErrorBase ErrorDe(sqlite3* db, int rc, const QString& sql) {
    const int extendido = db ? sqlite3_extended_errcode(db) : rc;
    // The connection's code is the one of the failing call unless that call
    // left none (then rc is all there is).
    const int codigo = (extendido & 0xff) == (rc & 0xff) ? extendido : rc;
    const QString mensaje =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const QString descripcion = DescripcionDe(codigo & 0xff);
    return ErrorBase(numeroDe(codigo, mensaje, sql), descripcion.isEmpty() ? mensaje : descripcion,
                     codigo);
}

[[noreturn]] void lanza(sqlite3* db, int rc, const QString& sql) { throw ErrorDe(db, rc, sql); }

QVariant leeColumna(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, i));
        case SQLITE_TEXT: {
            // The text moved into the value: a copy would count references twice.
            QVariant v{QMetaType::fromType<QString>()};
            *static_cast<QString*>(v.data()) =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                  sqlite3_column_bytes(st, i));
            return v;
        }
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                       sqlite3_column_bytes(st, i)));
        default:
            return QVariant();
    }
}

// Each bind below leaves the parameter alone when it already holds the very
// same value (same SQLite type, an integer equal, a double equal bit for bit,
// an ASCII text equal byte for byte), and records what it bound; a failed bind
// records nothing known. Comparing costs less than SQLite's bind.
inline int enlazaEntero(sqlite3_stmt* st, int i, sqlite3_int64 v, Enlace& e) {
    if (e.tipo == Enlace::Entero && e.numero == v) return SQLITE_OK;
    const int rc = sqlite3_bind_int64(st, i, v);
    e.tipo = rc == SQLITE_OK ? Enlace::Entero : Enlace::Ninguno;
    e.numero = v;
    return rc;
}

inline int enlazaReal(sqlite3_stmt* st, int i, double v, Enlace& e) {
    qint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    if (e.tipo == Enlace::Real && e.numero == bits) return SQLITE_OK;
    const int rc = sqlite3_bind_double(st, i, v);
    e.tipo = rc == SQLITE_OK ? Enlace::Real : Enlace::Ninguno;
    e.numero = bits;
    return rc;
}

inline int enlazaNulo(sqlite3_stmt* st, int i, Enlace& e) {
    if (e.tipo == Enlace::Nulo) return SQLITE_OK;
    const int rc = sqlite3_bind_null(st, i);
    e.tipo = rc == SQLITE_OK ? Enlace::Nulo : Enlace::Ninguno;
    return rc;
}

// A text that is not ASCII, converted whole into its parameter's buffer; it is
// bound again on every run.
[[gnu::noinline]] int enlazaUtf8(sqlite3_stmt* st, int i, QStringView s, Enlace& e) {
    const QByteArray utf8 = s.toUtf8();
    e.tipo = Enlace::Ninguno;
    e.texto.assign(utf8.constData(), size_t(utf8.size()));
    return sqlite3_bind_text(st, i, e.texto.data(), static_cast<int>(e.texto.size()),
                             SQLITE_STATIC);
}

// A text is bound from its parameter's own buffer, kept with the prepared
// statement: the buffer outlives the run and keeps its capacity from row to
// row, so binding copies the text once and allocates nothing. A bound ASCII
// text equal to the new one, character for byte, is left bound.
inline int enlazaTexto(sqlite3_stmt* st, int i, QStringView s, Enlace& e) {
    const qsizetype n = s.size();
    // the view's own pointer: QString::utf16 would copy a literal's text to end it
    const char16_t* u = s.utf16();
    std::string& buffer = e.texto;
    if (e.tipo == Enlace::Texto && size_t(n) == buffer.size()) {
        // the buffer holds ASCII only, so equal characters are ASCII too
        const char* b = buffer.data();
        char16_t distintos = 0;
        for (qsizetype k = 0; k < n; ++k)
            distintos |= u[k] ^ char16_t(static_cast<unsigned char>(b[k]));
        if (distintos == 0) return SQLITE_OK;
    }
    e.tipo = Enlace::Ninguno;
    buffer.resize(size_t(n));
    // narrowed whole and checked after: a loop without an exit on the way
    char* b = buffer.data();
    char16_t todos = 0;
    for (qsizetype k = 0; k < n; ++k) {
        todos |= u[k];
        b[k] = char(u[k]);
    }
    if (todos >= 0x80) [[unlikely]]
        return enlazaUtf8(st, i, s, e);
    const int rc = sqlite3_bind_text(st, i, b, static_cast<int>(n), SQLITE_STATIC);
    if (rc == SQLITE_OK) e.tipo = Enlace::Texto;
    return rc;
}

[[gnu::noinline]] int enlazaOtro(sqlite3_stmt* st, int i, const QVariant& v, Enlace& e);

// Every value of a row passes here: the common types are read in place, by
// the variant's own inline fields, without a call into Qt; the others go to
// enlazaOtro.
inline int enlaza(sqlite3_stmt* st, int i, const QVariant& v, Enlace& e) {
    const QVariant::Private& d = v.data_ptr();
    if (!d.is_null) {
        switch (d.typeId()) {
            case QMetaType::QString:
                return enlazaTexto(st, i, d.get<QString>(), e);
            case QMetaType::Int:
                return enlazaEntero(st, i, d.get<int>(), e);
            case QMetaType::LongLong:
                return enlazaEntero(st, i, d.get<qlonglong>(), e);
            case QMetaType::Double:
                return enlazaReal(st, i, d.get<double>(), e);
            default:
                break;
        }
    }
    return enlazaOtro(st, i, v, e);
}

int enlazaOtro(sqlite3_stmt* st, int i, const QVariant& v, Enlace& e) {
    if (!v.isValid() || v.isNull()) return enlazaNulo(st, i, e);
    switch (v.typeId()) {
        case QMetaType::QString:
            return enlazaTexto(st, i, *static_cast<const QString*>(v.constData()), e);
        case QMetaType::Bool:
            return enlazaEntero(st, i, v.toBool() ? 1 : 0, e);
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
            return enlazaEntero(st, i, v.toLongLong(), e);
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return enlazaEntero(st, i, static_cast<sqlite3_int64>(v.toULongLong()), e);
        case QMetaType::Double:
        case QMetaType::Float:
            return enlazaReal(st, i, v.toDouble(), e);
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            if (!d.isValid()) return enlazaNulo(st, i, e);
            return enlazaTexto(st, i, d.toString("yyyy-MM-dd"), e);
        }
        case QMetaType::QDateTime: {
            const QDateTime d = v.toDateTime();
            if (!d.isValid()) return enlazaNulo(st, i, e);
            return enlazaTexto(st, i, d.toString("yyyy-MM-dd HH:mm:ss"), e);
        }
        case QMetaType::QByteArray: {
            // bytes are SQLite's own copy, bound every time
            e.tipo = Enlace::Ninguno;
            const QByteArray b = v.toByteArray();
            return sqlite3_bind_blob(st, i, b.constData(), static_cast<int>(b.size()),
                                     SQLITE_TRANSIENT);
        }
        case QMetaType::Nullptr:
            return enlazaNulo(st, i, e);
        default:
            return enlazaTexto(st, i, v.toString(), e);
    }
}

// Nothing more is known of what a statement holds bound: every value is
// bound again on its next run.
void olvida(std::vector<Enlace>& enlaces) {
    for (Enlace& e : enlaces) e.tipo = Enlace::Ninguno;
}

// First keyword of a statement, past blanks and comments.
int inicioPalabra(const QString& sql) {
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == "--") {
            while (i < n && sql[i] != '\n') ++i;
        } else if (sql.mid(i, 2) == "/*") {
            const int fin = sql.indexOf("*/", i + 2);
            i = fin < 0 ? n : fin + 2;
        } else {
            break;
        }
    }
    return i;
}

// UPDATE / INSERT become UPDATE OR IGNORE / INSERT OR IGNORE, so rows that
// break a key or a rule are passed over and the others are changed.
QString conSaltos(const QString& sql) {
    const int i = inicioPalabra(sql);
    for (const char* clave : {"UPDATE", "INSERT"}) {
        const int largo = 6;
        if (sql.mid(i, largo).compare(QLatin1String(clave), Qt::CaseInsensitive) != 0) continue;
        if (i + largo < sql.size() && !sql[i + largo].isSpace()) continue;
        int j = i + largo;
        while (j < sql.size() && sql[j].isSpace()) ++j;
        if (sql.mid(j, 2).compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0 &&
            (j + 2 >= sql.size() || sql[j + 2].isSpace()))
            return sql;  // already has its own conflict clause
        return sql.left(i + largo) + " OR IGNORE" + sql.mid(i + largo);
    }
    return sql;
}

// LEFT and RIGHT are join keywords in SQLite, so left(...) and right(...)
// do not parse; quoted, the names reach the registered functions. Only a
// keyword followed by "(" outside quotes is touched: that is never valid
// SQLite otherwise.
QString adaptaDialecto(const QString& sql) {
    QString r;
    const int n = sql.size();
    int i = 0;
    int copiado = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const QChar cierre = c == '[' ? QChar(']') : c;
            const int fin = sql.indexOf(cierre, i + 1);
            i = fin < 0 ? n : fin + 1;
        } else if (sql.mid(i, 2) == "--") {
            while (i < n && sql[i] != '\n') ++i;
        } else if (sql.mid(i, 2) == "/*") {
            const int fin = sql.indexOf("*/", i + 2);
            i = fin < 0 ? n : fin + 2;
        } else if (c.isLetter() || c == '_') {
            int j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == '_' || sql[j] == '$')) ++j;
            const int largo = j - i;
            if (largo == 4 || largo == 5) {
                const QString palabra = sql.mid(i, largo).toLower();
                int k = j;
                while (k < n && sql[k].isSpace()) ++k;
                if ((palabra == "left" || palabra == "right") && k < n && sql[k] == '(') {
                    r += QStringView(sql).mid(copiado, i - copiado);
                    r += '"' + palabra + '"';
                    copiado = j;
                }
            }
            i = j;
        } else {
            ++i;
        }
    }
    if (copiado == 0) return sql;
    r += QStringView(sql).mid(copiado);
    return r;
}

}  // namespace

// --- Recordset -------------------------------------------------------------

int Recordset::indice(const QString& nombre) const {
    for (int i = 0; i < nombres_.size(); ++i)
        if (nombres_[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::Registro::valor(int i) const {
    if (i < 0 || i >= rs_->columnas()) throw ElementoNoEncontrado(QString::number(i));
    if (fila_ < 0 || fila_ >= rs_->cuenta())
        throw ErrorBase(ErrCampoNoExiste, "No hay un registro activo.");
    return rs_->filas_[fila_][i];
}

QVariant Recordset::Registro::valor(const QString& nombre) const {
    const int i = rs_->indice(nombre);
    if (i < 0) throw ElementoNoEncontrado(nombre);
    return valor(i);
}

QString Recordset::Registro::texto(const QString& nombre) const { return TextoDe(valor(nombre)); }
QString Recordset::Registro::texto(int i) const { return TextoDe(valor(i)); }

Fila Recordset::Registro::fila() const {
    Fila f;
    for (int i = 0; i < rs_->columnas(); ++i) f.pon(rs_->nombres_[i], valor(i));
    return f;
}

QVariant Recordset::valor(int i) const { return Registro(*this, fila_).valor(i); }
QVariant Recordset::valor(const QString& nombre) const {
    return Registro(*this, fila_).valor(nombre);
}
QString Recordset::texto(const QString& nombre) const { return TextoDe(valor(nombre)); }
QString Recordset::texto(int i) const { return TextoDe(valor(i)); }
Fila Recordset::fila() const { return Registro(*this, fila_).fila(); }

QString TextoDe(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString("");
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return texto::NumeroATexto(v.toDouble());
        case QMetaType::QByteArray:
            return QString::fromUtf8(v.toByteArray());
        case QMetaType::QDate:
            return v.toDate().toString("yyyy-MM-dd");
        case QMetaType::QDateTime:
            return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
        default:
            return v.toString();
    }
}

// --- Base ------------------------------------------------------------------

// Statements are prepared once per text and kept: the same insert runs for
// every row of a save. The least recently used one goes when the cache is
// full; an opening and a save of a declaration together use far fewer.
// Statements run skipping rows are kept apart, under the text the caller
// gave, so that the rewrite happens once.
struct Base::Sentencias {
    static constexpr size_t kMaximo = 512;
    struct Clave {
        QString texto;
        bool saltando;
        bool operator==(const Clave&) const = default;
    };
    struct Dispersion {
        size_t operator()(const Clave& c) const { return qHash(c.texto, c.saltando ? 1 : 0); }
    };
    struct Entrada {
        Clave clave;
        sqlite3_stmt* st;
        std::vector<Enlace> textos;  // the bound values, one per parameter
        // Its columns' names as last read, and SQLite's count of times it
        // prepared the statement again then: only that changes them.
        QStringList nombres = {};
        int repreparada = -1;
    };
    // An entry's text by the address of its characters: the entry shares
    // them, so while it lives no other text can have that address and
    // length (only the same characters can).
    struct Dato {
        const QChar* dato;
        bool saltando;
        bool operator==(const Dato&) const = default;
    };
    struct DispersionDato {
        size_t operator()(const Dato& d) const {
            return std::hash<const void*>()(d.dato) ^ size_t(d.saltando);
        }
    };
    static Dato DatoDe(const Clave& c) { return {c.texto.constData(), c.saltando}; }
    static bool MismoDato(const Clave& c, const QString& texto, bool saltando) {
        return c.saltando == saltando && c.texto.size() == texto.size() &&
               c.texto.constData() == texto.constData();
    }

    std::list<Entrada> uso;  // the most recently used first
    std::unordered_map<Clave, std::list<Entrada>::iterator, Dispersion> porTexto;
    std::unordered_map<Dato, std::list<Entrada>::iterator, DispersionDato> porDato;
    qint64 preparadas = 0;

    ~Sentencias() { vacia(); }
    void vacia() {
        for (auto& e : uso) sqlite3_finalize(e.st);
        uso.clear();
        porTexto.clear();
        porDato.clear();
    }
    Entrada* busca(const QString& texto, bool saltando) {
        // A writer of many rows hands over the same text every time: the
        // shared text of the last statement is known without hashing it
        // (nor copying it into a key).
        if (!uso.empty() && MismoDato(uso.front().clave, texto, saltando)) return &uso.front();
        // So is a text kept by its caller (a dialog's statements, run in turn).
        if (const auto d = porDato.find({texto.constData(), saltando}); d != porDato.end()) {
            const auto e = d->second;
            if (e->clave.texto.size() == texto.size()) {
                if (e != uso.begin()) uso.splice(uso.begin(), uso, e);
                return &*e;
            }
        }
        const Clave c{texto, saltando};
        const auto it = porTexto.find(c);
        if (it == porTexto.end()) return nullptr;
        if (it->second != uso.begin()) uso.splice(uso.begin(), uso, it->second);
        // the caller's text from now on: its next run of the same text (the
        // rows of a copy) is then known without hashing it
        Clave& guardada = it->second->clave;
        if (guardada.texto.constData() != c.texto.constData()) {
            porDato.erase(DatoDe(guardada));
            guardada.texto = c.texto;
            porDato[DatoDe(guardada)] = it->second;
        }
        return &*it->second;
    }
    Entrada* guarda(const Clave& c, sqlite3_stmt* st) {
        ++preparadas;
        return pon({c, st, {}});
    }
    Entrada* pon(Entrada e) {
        if (uso.size() >= kMaximo) {
            sqlite3_finalize(uso.back().st);
            porDato.erase(DatoDe(uso.back().clave));
            porTexto.erase(uso.back().clave);
            uso.pop_back();
        }
        uso.push_front(std::move(e));
        porTexto.emplace(uso.front().clave, uso.begin());
        porDato[DatoDe(uso.front().clave)] = uso.begin();
        return &uso.front();
    }
    // Out of the cache while a read keeps it: nothing else resets it or
    // finalizes it meanwhile.
    std::optional<Entrada> toma(const Clave& c) {
        const auto it = porTexto.find(c);
        if (it == porTexto.end()) return std::nullopt;
        Entrada e = std::move(*it->second);
        porDato.erase(DatoDe(e.clave));
        uso.erase(it->second);
        porTexto.erase(it);
        return e;
    }
    // Back in the cache, unless the text was prepared again meanwhile.
    void devuelve(Entrada e) {
        if (porTexto.count(e.clave)) {
            sqlite3_finalize(e.st);
            return;
        }
        pon(std::move(e));
    }
};

namespace {

// Resets a statement on every path so that it holds no lock once used. The
// values stay bound: the next run binds again only those that differ.
struct Reinicia {
    sqlite3_stmt* st;
    ~Reinicia() {
        if (st) sqlite3_reset(st);
    }
};

}  // namespace

Base::Base(const QString& ruta, bool crear, int esperaMs)
    : ruta_(ruta), esperaMs_(esperaMs), sentencias_(new Sentencias) {
    const QFileInfo info(ruta);
    if (!crear && (!info.exists() || !info.isFile()))
        throw ErrorBase(ErrNoAbre, QString("No se encuentra el archivo '%1'.").arg(ruta),
                        SQLITE_CANTOPEN);
    // One thread uses a connection at a time (each thread opens its own), so
    // the library's per-call locking of the connection is left out.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (crear ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db_, flags, nullptr);
    try {
        if (rc != SQLITE_OK && (rc & 0xff) == SQLITE_CANTOPEN && !QFileInfo::exists(ruta))
            throw ErrorBase(ErrNoAbre, QString("No se puede crear el archivo '%1'.").arg(ruta), rc);
        if (rc != SQLITE_OK) lanza(db_, rc, QString());
        sqlite3_extended_result_codes(db_, 1);
        if (sqlite3_db_readonly(db_, "main") == 1)
            throw ErrorBase(ErrBloqueada,
                            QString("No se puede abrir '%1' para escribir: está abierta en "
                                    "forma exclusiva por otro usuario o no hay permiso.")
                                .arg(ruta),
                            SQLITE_READONLY);
        sqlite3_busy_timeout(db_, esperaMs_);
        registraFunciones(db_);
        // Reading the journal mode reads the file: a locked or foreign file
        // fails here, at the open, not at the first statement.
        escalar("PRAGMA journal_mode=WAL");
        escalar("SELECT count(*) FROM sqlite_master");
    } catch (...) {
        sentencias_->vacia();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

Base::~Base() {
    for (CambiosNetos* n : std::exchange(netos_, {})) n->suelta();
    for (sqlite3_stmt*& st : ordenes_) sqlite3_finalize(std::exchange(st, nullptr));
    sentencias_->vacia();
    if (db_) sqlite3_close_v2(db_);
}

void Base::falla(int rc, const QString& sql) {
    ErrorBase e = ErrorDe(db_, rc, sql);
    // SQLite ends the whole transaction on some failures of a write (it says
    // so by leaving autocommit on): what follows must not run outside it.
    if (abierta_ && sqlite3_get_autocommit(db_)) {
        perdida_ = e;
        throw TransaccionPerdida(e);
    }
    throw e;
}

void Base::esperaBloqueo(int ms) {
    esperaMs_ = ms;
    sqlite3_busy_timeout(db_, ms);
}

sqlite3_stmt* Base::preparaNueva(const QString& sql, bool saltando) const {
    const QByteArray u = adaptaDialecto(saltando ? conSaltos(sql) : sql).toUtf8();
    const char* resto = nullptr;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v3(db_, u.constData(), static_cast<int>(u.size()),
                                SQLITE_PREPARE_PERSISTENT, &st, &resto);
    if (rc != SQLITE_OK) lanza(db_, rc, sql);
    if (!st) throw ErrorBase(ErrSintaxis, "La instrucción SQL está vacía.");
    // A second statement in the same text is refused, not ignored.
    sqlite3_stmt* otra = nullptr;
    const char* fin = u.constData() + u.size();
    rc = sqlite3_prepare_v2(db_, resto, static_cast<int>(fin - resto), &otra, nullptr);
    if (otra || rc != SQLITE_OK) {
        sqlite3_finalize(otra);
        sqlite3_finalize(st);
        throw ErrorBase(ErrCaracteresTrasFin,
                        "Se encontraron caracteres después del final de la instrucción SQL.");
    }
    return st;
}

namespace {

void enlazaTodos(sqlite3* db, sqlite3_stmt* st, const Parametros& p, std::vector<Enlace>& textos,
                 const QString& sql) {
    const int esperados = sqlite3_bind_parameter_count(st);
    if (p.size() < esperados)
        throw ErrorBase(ErrFaltanParametros,
                        QString("Pocos parámetros. Se esperaba %1.").arg(esperados - p.size()),
                        SQLITE_RANGE);
    if (p.size() > esperados)
        throw ErrorBase(SQLITE_RANGE,
                        QString("Demasiados parámetros: la instrucción espera %1 y recibe %2.")
                            .arg(esperados)
                            .arg(p.size()),
                        SQLITE_RANGE);
    if (textos.size() < size_t(esperados)) {
        // moved: a short text's buffer with them
        textos.resize(size_t(esperados));
        olvida(textos);
    }
    for (int i = 0; i < p.size(); ++i) {
        const int rc = enlaza(st, i + 1, p[i], textos[size_t(i)]);
        if (rc != SQLITE_OK) {
            sqlite3_clear_bindings(st);
            olvida(textos);
            lanza(db, rc, sql);
        }
    }
}

}  // namespace

sqlite3_stmt* Base::prepara(const QString& sql, const Parametros& p, bool saltando) {
    compruebaTransaccion();
    Sentencias::Entrada* entrada = sentencias_->busca(sql, saltando);
    if (!entrada) entrada = sentencias_->guarda({sql, saltando}, preparaNueva(sql, saltando));
    enlazaTodos(db_, entrada->st, p, entrada->textos, sql);
    return entrada->st;
}

int Base::ejecutaPreparada(const QString& sql, const Parametros& p, bool saltando) {
    sqlite3_stmt* st = prepara(sql, p, saltando);
    Reinicia r{st};
    const sqlite3_int64 antes = sqlite3_total_changes64(db_);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) falla(rc, sql);
    // Statements that change no rows (CREATE, PRAGMA) leave sqlite3_changes
    // at the count of the last insert, update or delete.
    return sqlite3_total_changes64(db_) == antes ? 0 : sqlite3_changes(db_);
}

Preparada::Preparada(Base& base, const QString& sql, bool saltando)
    : base_(base), sql_(sql), st_(base.preparaNueva(sql, saltando)) {
    ++base.sentencias_->preparadas;
    textos_.resize(size_t(sqlite3_bind_parameter_count(st_)));
}

Preparada::~Preparada() { sqlite3_finalize(st_); }

void Preparada::comprueba(int rc) {
    // the other values stay bound
    if (rc != SQLITE_OK) lanza(base_.db_, rc, sql_);
}

void Preparada::valor(int i, const QVariant& v) {
    comprueba(enlaza(st_, i, v, textos_.at(size_t(i - 1))));
}

void Preparada::texto(int i, QStringView s) {
    comprueba(enlazaTexto(st_, i, s, textos_.at(size_t(i - 1))));
}

void Preparada::utf8(int i, const char* datos, qsizetype largo) {
    // the caller's bytes, not a buffer of ours: nothing known of them later
    if (size_t(i - 1) < textos_.size()) textos_[size_t(i - 1)].tipo = Enlace::Ninguno;
    // an empty text is a text, never NULL
    comprueba(
        sqlite3_bind_text(st_, i, largo ? datos : "", static_cast<int>(largo), SQLITE_STATIC));
}

// A parameter the statement has not is left to SQLite to refuse.
void Preparada::entero(int i, qint64 v) {
    if (size_t(i - 1) >= textos_.size()) return comprueba(sqlite3_bind_int64(st_, i, v));
    comprueba(enlazaEntero(st_, i, v, textos_[size_t(i - 1)]));
}

void Preparada::nulo(int i) {
    if (size_t(i - 1) >= textos_.size()) return comprueba(sqlite3_bind_null(st_, i));
    comprueba(enlazaNulo(st_, i, textos_[size_t(i - 1)]));
}

int Preparada::ejecuta() {
    base_.compruebaTransaccion();
    Reinicia r{st_};
    sqlite3* db = base_.db_;
    const sqlite3_int64 antes = sqlite3_total_changes64(db);
    int rc;
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
    }
    // a failed run leaves its values bound, as a finished one does
    if (rc != SQLITE_DONE) base_.falla(rc, sql_);
    return sqlite3_total_changes64(db) == antes ? 0 : sqlite3_changes(db);
}

int Base::ejecuta(const QString& sql, const Parametros& p) {
    return ejecutaPreparada(sql, p, false);
}

int Base::ejecutaSaltando(const QString& sql, const Parametros& p) {
    return ejecutaPreparada(sql, p, true);
}

void Base::ejecutaScript(const QString& sql) {
    compruebaTransaccion();
    const QByteArray u = adaptaDialecto(sql).toUtf8();
    const char* pos = u.constData();
    const char* fin = pos + u.size();
    while (pos < fin) {
        sqlite3_stmt* st = nullptr;
        const char* resto = nullptr;
        int rc = sqlite3_prepare_v2(db_, pos, static_cast<int>(fin - pos), &st, &resto);
        const QString esta =
            QString::fromUtf8(pos, static_cast<int>(resto ? resto - pos : fin - pos));
        if (rc != SQLITE_OK) lanza(db_, rc, esta);
        pos = resto;
        if (!st) continue;  // blanks or comments only
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) falla(rc, esta);
    }
}

void Base::ejecutaOrden(Orden orden) {
    // run as ejecutaScript runs its text, without preparing it each time
    static const char* const kTextos[] = {"BEGIN IMMEDIATE", "COMMIT"};
    const char* texto = kTextos[int(orden)];
    sqlite3_stmt*& st = ordenes_[int(orden)];
    compruebaTransaccion();
    if (!st) {
        const int rc = sqlite3_prepare_v3(db_, texto, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK) lanza(db_, rc, QString::fromLatin1(texto));
    }
    Reinicia r{st};
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) falla(rc, QString::fromLatin1(texto));
}

Recordset Base::abre(const QString& sql, const Parametros& p) {
    sqlite3_stmt* st = prepara(sql, p);
    Reinicia r{st};
    Recordset rs;
    // The first step prepares the statement again when its tables changed:
    // its columns are read after it.
    int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) falla(rc, sql);
    const int n = sqlite3_column_count(st);
    // prepara's entry is the first in use
    Sentencias::Entrada& e = sentencias_->uso.front();
    const int repreparada = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (e.st == st && e.repreparada == repreparada && e.nombres.size() == n) {
        rs.nombres_ = e.nombres;
    } else {
        rs.nombres_.reserve(n);
        for (int i = 0; i < n; ++i) rs.nombres_ << QString::fromUtf8(sqlite3_column_name(st, i));
        if (e.st == st) {
            e.nombres = rs.nombres_;
            e.repreparada = repreparada;
        }
    }
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        QVariantList fila;
        fila.reserve(n);
        for (int i = 0; i < n; ++i) fila << leeColumna(st, i);
        rs.filas_.push_back(std::move(fila));
    }
    if (rc != SQLITE_DONE) falla(rc, sql);
    return rs;
}

void Base::recorre(const QString& sql, const Parametros& p,
                   const std::function<void(const QVariantList&)>& fila) {
    sqlite3_stmt* st = prepara(sql, p);
    Reinicia r{st};
    QVariantList valores;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // counted after the first step, which prepares the statement again
        // when its tables changed
        if (valores.isEmpty()) valores.resize(sqlite3_column_count(st));
        for (int i = 0; i < valores.size(); ++i) valores[i] = leeColumna(st, i);
        fila(valores);
    }
    if (rc != SQLITE_DONE) falla(rc, sql);
}

// --- Lectura ---------------------------------------------------------------

sqlite3_stmt* Base::tomaSentencia(const QString& sql, std::vector<Enlace>& textos) {
    if (auto e = sentencias_->toma({sql, false})) {
        textos = std::move(e->textos);
        return e->st;
    }
    sqlite3_stmt* st = preparaNueva(sql, false);
    ++sentencias_->preparadas;
    return st;
}

void Base::devuelveSentencia(const QString& sql, sqlite3_stmt* st, std::vector<Enlace>&& textos) {
    sqlite3_reset(st);
    sentencias_->devuelve({{sql, false}, st, std::move(textos)});
}

Lectura::Lectura(Base& base, const QString& sql, const Parametros& p) : base_(base), sql_(sql) {
    base.compruebaTransaccion();
    st_ = base.tomaSentencia(sql, textos_);
    try {
        enlazaTodos(base_.db_, st_, p, textos_, sql);
    } catch (...) {
        base_.devuelveSentencia(sql_, st_, std::move(textos_));
        throw;
    }
    const int n = sqlite3_column_count(st_);
    for (int i = 0; i < n; ++i) nombres_ << QString::fromUtf8(sqlite3_column_name(st_, i));
}

Lectura::~Lectura() { base_.devuelveSentencia(sql_, st_, std::move(textos_)); }

bool Lectura::siguiente() {
    base_.compruebaTransaccion();
    const int rc = sqlite3_step(st_);
    enFila_ = rc == SQLITE_ROW;
    if (enFila_) {
        ++filas_;
        return true;
    }
    // Done: the statement holds no lock while the caller goes on.
    sqlite3_reset(st_);
    if (rc != SQLITE_DONE) base_.falla(rc, sql_);
    return false;
}

int Lectura::indice(const QString& nombre) const {
    for (int i = 0; i < nombres_.size(); ++i)
        if (nombres_[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void Lectura::compruebaColumna(int i) const {
    if (i < 0 || i >= columnas()) throw ElementoNoEncontrado(QString::number(i));
    if (!enFila_) throw ErrorBase(ErrCampoNoExiste, "No hay un registro activo.");
}

bool Lectura::nulo(int i) const {
    compruebaColumna(i);
    return sqlite3_column_type(st_, i) == SQLITE_NULL;
}

QString Lectura::texto(int i) const {
    compruebaColumna(i);
    switch (sqlite3_column_type(st_, i)) {
        case SQLITE_INTEGER:
            return QString::number(static_cast<qlonglong>(sqlite3_column_int64(st_, i)));
        case SQLITE_FLOAT:
            return texto::NumeroATexto(sqlite3_column_double(st_, i));
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)),
                                     sqlite3_column_bytes(st_, i));
        case SQLITE_BLOB:
            return QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(st_, i)),
                                     sqlite3_column_bytes(st_, i));
        default:
            return QString("");
    }
}

void Lectura::texto(int i, QString& destino) const {
    compruebaColumna(i);
    // The column's value taken once: its type, bytes and length read from
    // it without the statement's lock each (a read is one thread's).
    sqlite3_value* const v = sqlite3_column_value(st_, i);
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        destino = texto(i);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const qsizetype n = sqlite3_value_bytes(v);
    // ASCII widened into the caller's own buffer (one with room to spare
    // when it has none of its own); any other text decoded.
    qsizetype k = 0;
    while (k < n && static_cast<unsigned char>(p[k]) < 0x80) ++k;
    if (k < n) {
        destino = QString::fromUtf8(p, n);
        return;
    }
    if (!destino.isDetached() || destino.capacity() < n) {
        destino = QString();
        destino.reserve(std::max<qsizetype>(n, 64));
    }
    destino.resize(n);
    char16_t* q = reinterpret_cast<char16_t*>(destino.data());
    for (k = 0; k < n; ++k) q[k] = static_cast<char16_t>(p[k]);
}

std::string& Lectura::numeroEn(int i) const {
    if (numeros_.size() < size_t(nombres_.size())) numeros_.resize(size_t(nombres_.size()));
    return numeros_[size_t(i)];
}

std::string_view Lectura::utf8(int i) const {
    compruebaColumna(i);
    sqlite3_value* const v = sqlite3_column_value(st_, i);  // as texto() takes it
    switch (sqlite3_value_type(v)) {
        case SQLITE_TEXT:
            return {reinterpret_cast<const char*>(sqlite3_value_text(v)),
                    static_cast<size_t>(sqlite3_value_bytes(v))};
        case SQLITE_BLOB:
            return {static_cast<const char*>(sqlite3_column_blob(st_, i)),
                    static_cast<size_t>(sqlite3_column_bytes(st_, i))};
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER: {
            // QString::number's digits, without a text made each row.
            char b[24];
            const auto r = std::to_chars(b, b + sizeof b, sqlite3_value_int64(v));
            return numeroEn(i).assign(b, r.ptr);
        }
        default:
            // Numbers keep texto()'s form, not SQLite's own.
            return numeroEn(i) = texto(i).toStdString();
    }
}

QVariant Lectura::valor(int i) const {
    compruebaColumna(i);
    return leeColumna(st_, i);
}

void Base::compruebaIntegridad() {
    static const QString sql = QStringLiteral("PRAGMA quick_check");
    // A page it cannot read at all fails the pragma itself with the same code.
    if (escalar(sql).toString() != QLatin1String("ok")) throw ErrorDe(nullptr, SQLITE_CORRUPT, sql);
}

QVariant Base::escalar(const QString& sql, const Parametros& p) {
    sqlite3_stmt* st = prepara(sql, p);
    Reinicia r{st};
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return sqlite3_column_count(st) > 0 ? leeColumna(st, 0) : QVariant();
    if (rc != SQLITE_DONE) falla(rc, sql);
    return QVariant();
}

bool Base::hayFilas(const QString& sql, const Parametros& p) {
    sqlite3_stmt* st = prepara(sql, p);
    Reinicia r{st};
    int rc = sqlite3_step(st);
    const bool hay = rc == SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) falla(rc, sql);
    return hay;
}

bool Base::existeTabla(const QString& nombre) {
    return escalar(
               "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND "
               "name = ? COLLATE NOCASE",
               {nombre})
        .isValid();
}

QStringList Base::columnasDe(const QString& tabla) {
    const Recordset rs = abre("SELECT name FROM pragma_table_info(?)", {tabla});
    QStringList r;
    for (const auto& f : rs.filas()) r << f[0].toString();
    return r;
}

bool Base::enTransaccion() const { return sqlite3_get_autocommit(db_) == 0; }

qint64 Base::sentenciasPreparadas() const { return sentencias_->preparadas; }

qint64 Base::ultimoId() const { return sqlite3_last_insert_rowid(db_); }

bool Base::puedeEscribir() {
    if (enTransaccion()) return sqlite3_txn_state(db_, "main") == SQLITE_TXN_WRITE;
    sqlite3_busy_timeout(db_, 0);
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, esperaMs_);
    return rc == SQLITE_OK;
}

qint64 Base::cambios() const { return sqlite3_total_changes64(db_); }

// --- Transaccion -----------------------------------------------------------

Instantanea::Instantanea(Base& base) : base_(base) {
    if (base_.enTransaccion()) return;
    base_.ejecutaScript("BEGIN DEFERRED");
    base_.abierta_ = true;
    propia_ = true;
}

Instantanea::~Instantanea() {
    if (!propia_) return;
    base_.terminaTransaccion();
    if (!base_.enTransaccion()) return;
    try {
        base_.ejecutaScript("COMMIT");
    } catch (...) {
        // A read holds nothing that a failed end could lose.
    }
}

Transaccion::Transaccion(Base& base) : base_(base), enPie_(base.cambiosEnPie()) {
    if (base_.enTransaccion()) {
        punto_ = QString("kolpa_punto_%1").arg(++base_.puntos_);
        base_.ejecutaScript("SAVEPOINT " + punto_);
    } else {
        base_.ejecutaOrden(Base::Orden::Comienza);
        base_.abierta_ = true;
    }
}

Transaccion::~Transaccion() {
    if (!activa_) return;
    try {
        deshace();
    } catch (...) {
        // A failed commit may already have ended the transaction; nothing
        // more can be done here.
    }
}

void Transaccion::confirma() {
    if (!activa_) return;
    if (punto_.isEmpty()) {
        base_.ejecutaOrden(Base::Orden::Confirma);
        base_.terminaTransaccion();
    } else {
        base_.ejecutaScript("RELEASE " + punto_);
    }
    activa_ = false;
}

void Transaccion::deshace() {
    if (!activa_) return;
    activa_ = false;
    if (punto_.isEmpty()) {
        base_.terminaTransaccion();
        // taken back, by this or by the failure that ended it
        base_.deshechas_ += base_.cambiosEnPie() - enPie_;
        if (base_.enTransaccion()) base_.ejecutaScript("ROLLBACK");
    } else if (!base_.transaccionPerdida()) {
        // a lost transaction took the savepoint with it: its owner ends it
        base_.deshechas_ += base_.cambiosEnPie() - enPie_;
        base_.ejecutaScript("ROLLBACK TO " + punto_ + "; RELEASE " + punto_);
    }
}

}  // namespace datos
