/*
 * Serves a query's rows by position without loading them up front. The setters only store the
 * query and the database; Refresh resolves the connection, takes the column names and the count,
 * and records in lectura_ where it read. Value reads then go through filaEn, which fetches a
 * missing block from that recorded source and keeps it in bloques_ until the next Refresh or
 * Libera. Moves change only fila_ and signal the bound grids.
 */
#include "formulario/controles/controldatos.h"

#include <QFileInfo>

namespace controles {

namespace {
// A local static is built on first use, so a call during static initialisation finds it ready.
ProveedorBase& proveedor() {
    static ProveedorBase p;
    return p;
}

// Both files must exist before the canonical paths are compared: Qt gives an empty one for a
// missing file, and two missing files would look the same.
bool mismoArchivo(const QString& a, const QString& b) {
    if (a == b) return true;
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// The query's text without what may follow its end (blanks, a ";").
QString Cuerpo(const QString& sql) {
    // The result gets a LIMIT appended or goes inside parentheses, where a closing ";" would end
    // the statement early.
    int fin = int(sql.size());
    while (fin > 0 && (sql.at(fin - 1).isSpace() || sql.at(fin - 1) == QLatin1Char(';'))) --fin;
    return sql.left(fin);
}

// A plain SELECT without its closing ORDER BY, which only costs a sort when
// the rows are counted. Anything else (a compound, a LIMIT, a parameter after
// the ORDER BY, text that does not scan) is kept as it is.
QString SinOrdenFinal(const QString& sql) {
    const qsizetype n = sql.size();
    int nivel = 0;
    bool primera = true;
    qsizetype orden = -1, marca = -1;  // the top-level ORDER, the last parameter
    QStringView anterior;              // the previous top-level word
    qsizetype inicioAnterior = -1;
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        const char16_t u = c.unicode();
        // Quoted text is skipped whole, so that a parenthesis, a "?" or a keyword inside it does
        // not count.
        if (u == '\'' || u == '"' || u == '`' || u == '[') {
            const char16_t cierre = u == '[' ? u']' : u;
            const qsizetype fin = sql.indexOf(QChar(cierre), i + 1);
            if (fin < 0) return sql;
            i = fin + 1;  // a doubled quote reopens at once, which reads the same
        } else if (u == '-' && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype fin = sql.indexOf(QLatin1Char('\n'), i);
            i = fin < 0 ? n : fin + 1;
        } else if (u == '/' && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype fin = sql.indexOf(QLatin1String("*/"), i + 2);
            if (fin < 0) return sql;
            i = fin + 2;
        } else if (u == '(') {
            ++nivel;
            ++i;
        } else if (u == ')') {
            if (--nivel < 0) return sql;
            ++i;
        } else if (u == '?' || u == ':' || u == '@' || u == '$') {
            marca = i++;
        } else if (c.isLetter() || u == '_') {
            qsizetype fin = i + 1;
            while (fin < n && (sql.at(fin).isLetterOrNumber() || sql.at(fin) == QLatin1Char('_') ||
                               sql.at(fin) == QLatin1Char('$')))
                ++fin;
            // Words inside parentheses are passed over: the ORDER BY of a subquery is not the
            // closing one.
            if (nivel == 0) {
                const QStringView palabra = QStringView(sql).mid(i, fin - i);
                auto es = [&palabra](const char* p) {
                    return palabra.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
                };
                if (primera && !es("SELECT")) return sql;
                primera = false;
                if (es("UNION") || es("INTERSECT") || es("EXCEPT") || es("LIMIT")) return sql;
                // The cut goes where ORDER starts, not BY: in "SELECT a FROM t ORDER BY a" orden
                // becomes 16, leaving "SELECT a FROM t ".
                if (es("BY") && anterior.compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0)
                    orden = inicioAnterior;
                anterior = palabra;
                inicioAnterior = i;
            }
            i = fin;
        } else if (c.isDigit()) {
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('.'))) ++i;
        } else {
            ++i;
        }
    }
    // Cutting away a parameter would leave more bound values than places for them, so a marker
    // after ORDER keeps the text whole.
    if (nivel != 0 || orden < 0 || marca > orden) return sql;
    return sql.left(orden);
}
}  // namespace

void InstalaProveedorBase(ProveedorBase p) { proveedor() = std::move(p); }

ControlDatos::ControlDatos(QObject* parent, const QString& nombre) : QObject(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
}

ControlDatos::~ControlDatos() = default;

void ControlDatos::setRecordSource(const QString& sql, const datos::Parametros& p) {
    sql_ = sql;
    parametros_ = p;
}

// Dropping propia_ does not close a connection the last Refresh read from: lectura_ shares its
// ownership, so the rows on show can still be read.
void ControlDatos::setDatabaseName(const QString& ruta) {
    if (ruta != ruta_) propia_.reset();
    ruta_ = ruta;
    externa_ = nullptr;
}

void ControlDatos::setBase(datos::Base* base) {
    externa_ = base;
    propia_.reset();
    ruta_ = base ? base->ruta() : QString();
}

// The caller's base wins, then the program's connection when it has the same file, then an own one
// opened on first need.
datos::Base& ControlDatos::base() {
    if (externa_) return *externa_;
    datos::Base* programa = proveedor() ? proveedor()() : nullptr;
    if (programa && !ruta_.isEmpty() && mismoArchivo(programa->ruta(), ruta_)) return *programa;
    if (ruta_.isEmpty())
        throw datos::ErrorBase(datos::ErrNoAbre,
                               QStringLiteral("El control de datos no tiene base de datos."));
    if (!propia_) propia_ = std::make_shared<datos::Base>(ruta_);
    return *propia_;
}

// The provider is asked again on each read rather than its pointer kept, as the program's
// connection may have changed since Refresh. If it no longer matches, the recorded path is opened
// and kept in l.
datos::Base& ControlDatos::baseDe(Lectura& l) const {
    if (l.externa) return *l.externa;
    datos::Base* programa = proveedor() ? proveedor()() : nullptr;
    if (programa && mismoArchivo(programa->ruta(), l.ruta)) return *programa;
    if (!l.propia) l.propia = std::make_shared<datos::Base>(l.ruta);
    return *l.propia;
}

// Everything is gathered in locals and moved into the members only after the last query, so a
// throw leaves the old rows in place. A blank query needs no database and gives no rows.
void ControlDatos::Refresh() {
    Lectura l;
    std::vector<QVariantList> primeras;
    QStringList nombres;
    int cuenta = 0;
    int filasBloque = kFilasBloque;
    if (!sql_.trimmed().isEmpty()) {
        datos::Base& b = base();
        l.sql = sql_;
        l.parametros = parametros_;
        l.ruta = b.ruta();
        if (externa_)
            l.externa = externa_;
        else if (propia_ && &b == propia_.get())
            l.propia = propia_;
        // The columns and the count; the rows are read by blocks when first
        // needed. A query that takes no LIMIT of its own is read whole.
        const QString cuerpo = Cuerpo(sql_);
        // The line break keeps LIMIT out of a "--" comment that may end the query.
        l.ventana = cuerpo + QStringLiteral("\nLIMIT ? OFFSET ?");
        datos::Recordset rs;
        try {
            // LIMIT 0 brings the column names without rows. The two values go last because their
            // places are last in the text.
            rs = b.abre(l.ventana, parametros_ + datos::Parametros{0, 0});
        } catch (const datos::ErrorBase&) {
            // An empty ventana marks the whole read below; if the query itself is at fault, that
            // second attempt throws to the caller.
            l.ventana.clear();
        }
        if (l.ventana.isEmpty()) {
            rs = b.abre(sql_, parametros_);
            cuenta = rs.cuenta();
            // One block spans all the rows, so each row falls in block 0; the minimum of 1 keeps
            // the divisor in filaEn from being zero.
            filasBloque = std::max(1, cuenta);
            primeras = rs.filas();
        } else {
            cuenta =
                b.escalar("SELECT count(*) FROM (\n" + SinOrdenFinal(cuerpo) + "\n)", parametros_)
                    .toInt();
        }
        nombres = rs.nombres();
    }
    lectura_ = std::move(l);
    nombres_ = std::move(nombres);
    bloques_.clear();
    // Block 0 is stored beforehand, so filaEn never runs the empty ventana.
    if (lectura_.ventana.isEmpty()) bloques_.emplace(0, std::move(primeras));
    filasBloque_ = filasBloque;
    cuenta_ = cuenta;
    todo_ = datos::Recordset();
    fila_ = cuenta_ == 0 ? -1 : 0;
    refrescado_ = true;
    // Raised last, since a receiver may read the new rows from within the signal.
    emit Refrescada();
}

// propia_ stays open for a later Refresh; only the share held by lectura_ is let go.
void ControlDatos::Libera() {
    lectura_ = Lectura();
    nombres_.clear();
    bloques_.clear();
    filasBloque_ = kFilasBloque;
    cuenta_ = 0;
    fila_ = 0;
    todo_ = datos::Recordset();
    refrescado_ = false;
    emit Refrescada();
}

// With blocks of 16, row 37 is in block 2, read with OFFSET 32, at index 5. The pointer holds
// until Refresh or Libera clears the blocks; loading others does not move it.
const QVariantList* ControlDatos::filaEn(int fila) const {
    if (fila < 0 || fila >= cuenta_) return nullptr;
    const int n = fila / filasBloque_;
    auto it = bloques_.find(n);
    if (it == bloques_.end()) {
        const datos::Recordset rs = baseDe(lectura_).abre(
            lectura_.ventana,
            lectura_.parametros + datos::Parametros{filasBloque_, n * filasBloque_});
        it = bloques_.emplace(n, rs.filas()).first;
    }
    const size_t i = size_t(fila % filasBloque_);
    // rows gone since the count show nothing
    return i < it->second.size() ? &it->second[i] : nullptr;
}

int ControlDatos::IndiceColumna(const QString& nombre) const {
    for (int i = 0; i < nombres_.size(); ++i)
        if (nombres_[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant ControlDatos::Valor(int columna) const {
    if (columna < 0 || columna >= nombres_.size())
        throw datos::ElementoNoEncontrado(QString::number(columna));
    const QVariantList* f = filaEn(AbsolutePosition());
    if (!f)
        throw datos::ErrorBase(datos::ErrCampoNoExiste,
                               QStringLiteral("No hay un registro activo."));
    return f->value(columna);
}

QVariant ControlDatos::Valor(const QString& columna) const {
    const int i = IndiceColumna(columna);
    if (i < 0) throw datos::ElementoNoEncontrado(columna);
    return Valor(i);
}

QVariant ControlDatos::ValorEn(int fila, int columna) const {
    const QVariantList* f = filaEn(fila);
    return f ? f->value(columna) : QVariant();
}

const datos::Recordset& ControlDatos::Recordset() const {
    if (!lectura_.sql.isEmpty())
        todo_ = baseDe(lectura_).abre(lectura_.sql, lectura_.parametros);
    else
        todo_ = datos::Recordset();
    todo_.mueve(fila_);
    return todo_;
}

// fila_ may rest one step outside the rows at either end, and both read as -1. With 3 rows,
// MoveNext from 2 stores 3 and signals -1; a further MoveNext changes nothing and stays silent.
void ControlDatos::mueve(int fila) {
    const int antes = AbsolutePosition();
    fila_ = qBound(-1, fila, cuenta_);
    if (AbsolutePosition() != antes) emit Reposicionado(AbsolutePosition());
}

// Unlike the Move methods, this always lands on a row: with 3 rows, 10 gives 2 and -4 gives 0.
void ControlDatos::setAbsolutePosition(int fila) {
    if (cuenta_ == 0) return;
    mueve(qBound(0, fila, cuenta_ - 1));
}

}  // namespace controles
