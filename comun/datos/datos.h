#pragma once
// The SQLite layer: one connection type, statements with bound values,
// recordsets read by column name or index, scoped transactions, the SQL
// functions the system's statements use, and the system's error numbers.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantList>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace datos {

// Error numbers the system's messages show and its callers test for. Every
// other failure keeps SQLite's own code.
enum NumeroError : int {
    ErrBloqueada = 3051,            // locked by another program / access denied
    ErrTablaExiste = 3010,          // table already exists
    ErrClaveDuplicada = 3022,       // duplicate key
    ErrTablaNoExiste = 3078,        // no such table or query
    ErrCampoNoExiste = 3265,        // item not found in this collection
    ErrSintaxis = 3075,             // syntax error in an expression
    ErrFaltanParametros = 3061,     // too few parameters
    ErrNoAbre = 3024,               // file not found / cannot open
    ErrSoloLectura = 3027,          // database or object is read-only
    ErrDisco = 3043,                // disk or network error
    ErrFuncionNoDefinida = 3085,    // undefined function in expression
    ErrCaracteresTrasFin = 3142,    // characters found after end of statement
    ErrCampoNulo = 3314,            // a required field holds no value
    ErrFormatoNoReconocido = 3343,  // not a database file
    ErrIndiceNoExiste = 3372,       // no such index on the table
    ErrIndiceExiste = 3375,         // the table already has an index of that name
    ErrTablaNoExisteBorrar = 3376,  // DROP TABLE of a table that is not there
    ErrCampoExiste = 3380,          // the field already exists in the table
};

class ErrorBase : public std::runtime_error {
public:
    ErrorBase(int numero, const QString& descripcion, int codigoSqlite = 0);
    int numero() const { return numero_; }
    const QString& descripcion() const { return descripcion_; }
    int codigoSqlite() const { return codigoSqlite_; }

private:
    int numero_;
    QString descripcion_;
    int codigoSqlite_;
};

// A statement failed and SQLite rolled back the whole transaction it ran in
// (a full disk, an I/O error, no memory, an interrupt may do that). It keeps
// the failing statement's number and description, so every report shows it
// as any failure. It is never a rejected row: until the transaction's owner
// ends it (Transaccion, Instantanea), every statement on the connection and
// its commit throw it again, so no later write runs outside the transaction
// and no caller that passes over a failed row can make the operation stand.
class TransaccionPerdida : public ErrorBase {
public:
    explicit TransaccionPerdida(const ErrorBase& causa)
        : ErrorBase(causa.numero(), causa.descripcion(), causa.codigoSqlite()) {}
};

// The error of a collection (a recordset's columns, a grid's columns, a
// table's fields) asked for an item it does not hold: ErrCampoNoExiste,
// "Elemento no encontrado en esta colección: " and the item, or the bare
// sentence ending in "." when no item is named.
ErrorBase ElementoNoEncontrado(const QString& elemento = QString());

// Bound values: QString text, integers, double, QDate (stored "yyyy-MM-dd"),
// QDateTime (stored "yyyy-MM-dd HH:mm:ss"), bool (0/1), null QVariant = NULL.
using Parametros = QVariantList;

class Fila;
class Base;
class CambiosNetos;

// A statement's parameter as the layer last bound it: SQLite keeps the values
// bound across runs, so a run that binds the very same value again leaves it
// as it is. A text is bound from `texto`, which must live while it is bound.
struct Enlace {
    enum Tipo : unsigned char { Ninguno, Nulo, Entero, Real, Texto };
    std::string texto;    // the bytes of a text (Texto: ASCII only)
    qint64 numero = 0;    // an integer, or a double's bits
    Tipo tipo = Ninguno;  // Ninguno: unknown, bind again
};

// A read snapshot: every row read when opened, so the count is known at once
// and the position moves freely to the last row and back to the first. A
// range-for walks its rows from the first without moving the cursor:
//
//   for (const auto& r : base.abre("SELECT casilla, i_valor FROM DET"))
//       total += texto::Val(r.texto("i_valor"));
class Recordset {
public:
    Recordset() = default;

    class Iterador;
    // One row of the snapshot, read by column name or index as the cursor's.
    class Registro {
    public:
        Registro(const Recordset& rs, int fila) : rs_(&rs), fila_(fila) {}
        int posicion() const { return fila_; }
        QVariant valor(int i) const;
        QVariant valor(const QString& nombre) const;
        QVariant operator[](const QString& nombre) const { return valor(nombre); }
        QString texto(const QString& nombre) const;
        QString texto(int i) const;
        // Every column of the row by name.
        Fila fila() const;

    private:
        friend class Iterador;
        const Recordset* rs_;
        int fila_;
    };

    class Iterador {
    public:
        using value_type = Registro;
        using difference_type = std::ptrdiff_t;
        Iterador(const Recordset& rs, int fila) : r_(rs, fila) {}
        const Registro& operator*() const { return r_; }
        const Registro* operator->() const { return &r_; }
        Iterador& operator++() {
            ++r_.fila_;
            return *this;
        }
        Iterador operator++(int) {
            Iterador antes = *this;
            ++r_.fila_;
            return antes;
        }
        bool operator==(const Iterador& o) const { return r_.fila_ == o.r_.fila_; }

    private:
        Registro r_;
    };
    Iterador begin() const { return Iterador(*this, 0); }
    Iterador end() const { return Iterador(*this, cuenta()); }

    bool eof() const { return fila_ >= static_cast<int>(filas_.size()); }
    bool bof() const { return fila_ < 0 || filas_.empty(); }
    bool vacio() const { return filas_.empty(); }
    int cuenta() const { return static_cast<int>(filas_.size()); }
    void siguiente() {
        if (fila_ < cuenta()) ++fila_;
    }
    void anterior() {
        if (fila_ >= 0) --fila_;
    }
    void primero() { fila_ = 0; }
    void ultimo() { fila_ = cuenta() - 1; }
    int posicion() const { return fila_; }
    void mueve(int fila) { fila_ = fila; }

    int columnas() const { return static_cast<int>(nombres_.size()); }
    const QStringList& nombres() const { return nombres_; }
    QString nombreColumna(int i) const { return nombres_.value(i); }
    // Index of a column, without regard to case; -1 when absent.
    int indice(const QString& nombre) const;

    // Value of the current row; throws ErrorBase(ErrCampoNoExiste) for an
    // unknown column and when there is no current row.
    QVariant valor(int i) const;
    QVariant valor(const QString& nombre) const;
    QVariant operator[](const QString& nombre) const { return valor(nombre); }
    // Text of a value: NULL gives "".
    QString texto(const QString& nombre) const;
    QString texto(int i) const;

    const std::vector<QVariantList>& filas() const { return filas_; }
    // Every column of the current row by name; throws as valor() does when
    // there is no current row.
    Fila fila() const;

private:
    friend class Base;
    QStringList nombres_;
    std::vector<QVariantList> filas_;
    int fila_ = 0;
};

// A forward-only read of a select: a column is read, by its type, only when
// asked for, and no row is kept. The prepared statement is the
// connection's (kept for the next read of the same text) but out of its
// cache while the read lives, so other statements may run on the
// connection between rows (the printout's lookups do). A read lives within
// its base. Throws ErrorBase as Base does.
//
//   Lectura l(base, "SELECT * FROM FKXEMERMAS WHERE ...", {ruc});
//   const int i = l.indice("mto_merma");
//   while (l.siguiente()) total += texto::Val(l.texto(i));
class Lectura {
public:
    Lectura(Base& base, const QString& sql, const Parametros& p = {});
    ~Lectura();
    Lectura(const Lectura&) = delete;
    Lectura& operator=(const Lectura&) = delete;

    // Steps to the next row; false after the last.
    bool siguiente();
    // The rows stepped onto so far: tells one row from the next.
    unsigned fila() const { return filas_; }
    int columnas() const { return static_cast<int>(nombres_.size()); }
    QString nombre(int i) const { return nombres_.value(i); }
    // Index of a column, without regard to case; -1 when absent.
    int indice(const QString& nombre) const;
    // The current row's column i, as the recordset gives it: valor() the
    // same value, texto() the text of TextoDe (NULL gives "").
    bool nulo(int i) const;
    QString texto(int i) const;
    // texto() into a text the caller keeps: a text no one else shares is
    // filled in place, so a reader of many rows reuses its buffer.
    void texto(int i, QString& destino) const;
    QVariant valor(int i) const;
    // texto()'s text as UTF-8 bytes without a QString, for readers of many
    // rows: valid until the next step (NULL gives an empty view).
    std::string_view utf8(int i) const;

private:
    void compruebaColumna(int i) const;
    Base& base_;
    sqlite3_stmt* st_ = nullptr;
    QString sql_;
    QStringList nombres_;
    std::vector<Enlace> textos_;                // the bound values, alive while stepping
    mutable std::vector<std::string> numeros_;  // utf8()'s text of a number, per column
    std::string& numeroEn(int i) const;
    bool enFila_ = false;
    unsigned filas_ = 0;
};

class Base {
public:
    // Opens (shared, read-write, WAL, busy timeout) the database file. With
    // crear false a missing file is an error. Throws ErrorBase.
    // esperaMs: how long a statement waits for another connection's lock
    // before failing with ErrBloqueada (the open itself included).
    explicit Base(const QString& ruta, bool crear = false, int esperaMs = kEsperaBloqueo);
    ~Base();
    static constexpr int kEsperaBloqueo = 3000;
    void esperaBloqueo(int ms);
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    // Runs one statement; returns the rows it changed. Throws ErrorBase.
    int ejecuta(const QString& sql, const Parametros& p = {});
    // Runs one action statement skipping the rows that it cannot change
    // (key collisions, constraint failures): INSERT and UPDATE run as INSERT
    // OR IGNORE and UPDATE OR IGNORE unless they carry their own conflict
    // clause. Only a failure of the whole statement throws.
    int ejecutaSaltando(const QString& sql, const Parametros& p = {});
    // Several statements separated by ";" with no parameters.
    void ejecutaScript(const QString& sql);

    Recordset abre(const QString& sql, const Parametros& p = {});
    // Reads the rows one by one without keeping a snapshot: `fila` gets each
    // row's values in column order, valid until it returns. For a large read
    // used once; `fila` runs no statement on this connection.
    void recorre(const QString& sql, const Parametros& p,
                 const std::function<void(const QVariantList& valores)>& fila);
    // First column of the first row; null QVariant when there is no row.
    QVariant escalar(const QString& sql, const Parametros& p = {});
    // True when the select gives a row. Every row is stepped over, as abre
    // reads them, but no value is read: for a test of whether a row is there.
    bool hayFilas(const QString& sql, const Parametros& p = {});

    // PRAGMA quick_check: a file whose pages are damaged, its header whole,
    // throws the failure of a damaged file (SQLITE_CORRUPT), which it is.
    void compruebaIntegridad();

    bool existeTabla(const QString& nombre);
    QStringList columnasDe(const QString& tabla);
    bool enTransaccion() const;
    // True from a failure that ended the open transaction until its owner ends it.
    bool transaccionPerdida() const { return perdida_.has_value(); }
    qint64 ultimoId() const;
    // Rows this connection has changed since it opened (inserted, updated,
    // deleted): unchanged means nothing was written through it in between.
    qint64 cambios() const;
    // Of those, the rows that stand: what a rollback of this layer's
    // transaction or savepoint took back is not counted.
    qint64 cambiosEnPie() const { return cambios() - deshechas_; }
    // Statements this connection has prepared so far; a text run again while
    // it is still cached prepares none.
    qint64 sentenciasPreparadas() const;
    // True when a write lock can be taken now (no other writer holds it).
    bool puedeEscribir();

    QString ruta() const { return ruta_; }
    sqlite3* nativo() const { return db_; }

private:
    friend class Transaccion;
    friend class Instantanea;
    friend class CambiosNetos;
    // Throws the failure of the last call (rc), as TransaccionPerdida when it
    // ended the transaction the layer had open.
    [[noreturn]] void falla(int rc, const QString& sql);
    // Refuses a statement while a lost transaction is not ended.
    void compruebaTransaccion() const {
        if (perdida_) [[unlikely]]
            throw TransaccionPerdida(*perdida_);
    }
    // The transaction this layer began has ended (commit, rollback).
    void terminaTransaccion() {
        abierta_ = false;
        perdida_.reset();
    }
    // BEGIN IMMEDIATE or COMMIT, prepared once: every write of a dialog runs both.
    enum class Orden { Comienza, Confirma };
    void ejecutaOrden(Orden orden);
    friend class Lectura;
    // A statement prepared from the text (the dialect adapted), not kept.
    sqlite3_stmt* preparaNueva(const QString& sql, bool saltando) const;
    // A read's statement, out of the cache (or prepared) and back again.
    sqlite3_stmt* tomaSentencia(const QString& sql, std::vector<Enlace>& textos);
    void devuelveSentencia(const QString& sql, sqlite3_stmt* st, std::vector<Enlace>&& textos);
    struct Sentencias;  // prepared statements kept for reuse
    friend class Preparada;
    sqlite3_stmt* prepara(const QString& sql, const Parametros& p, bool saltando = false);
    int ejecutaPreparada(const QString& sql, const Parametros& p, bool saltando);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* ordenes_[2] = {nullptr, nullptr};  // ejecutaOrden's
    QString ruta_;
    int esperaMs_ = kEsperaBloqueo;
    int puntos_ = 0;                    // savepoints opened, for unique names
    qint64 deshechas_ = 0;              // rows changed and then rolled back
    bool abierta_ = false;              // a transaction begun by this layer is open
    std::optional<ErrorBase> perdida_;  // the failure that ended it, until it is ended
    std::unique_ptr<Sentencias> sentencias_;
    std::vector<CambiosNetos*> netos_;  // records of this connection's changes, let go on closing
};

// One action statement prepared once and run row after row, its values
// bound by type without a QVariant each: for writers of many rows. A value
// stays bound until it is bound again (a column that is the same on every
// row is bound once). It runs and fails as Base::ejecuta (ejecutaSaltando
// with saltando) runs the same text. It must go before its connection.
//
//   Preparada p(base, "INSERT INTO T (a, b) VALUES (?, ?)");
//   p.entero(1, 6);
//   for (const QString& b : textos) { p.texto(2, b); p.ejecuta(); }
class Preparada {
public:
    Preparada(Base& base, const QString& sql, bool saltando = false);
    ~Preparada();
    Preparada(const Preparada&) = delete;
    Preparada& operator=(const Preparada&) = delete;

    // Parameters from 1; each throws ErrorBase when SQLite refuses the value.
    void valor(int i, const QVariant& v);  // as the runner binds it
    void texto(int i, QStringView s);      // converted into the parameter's own buffer
    // UTF-8 bytes bound without a copy: they must stay until ejecuta().
    void utf8(int i, const char* datos, qsizetype largo);
    void entero(int i, qint64 v);
    void nulo(int i);
    // Runs to its end; returns the rows it changed. Throws ErrorBase.
    int ejecuta();

private:
    void comprueba(int rc);

    Base& base_;
    QString sql_;
    sqlite3_stmt* st_;
    std::vector<Enlace> textos_;  // one per parameter
};

// All or nothing: BEGIN IMMEDIATE on creation (a SAVEPOINT when one is
// already open), COMMIT on confirma(), ROLLBACK when destroyed unconfirmed.
class Transaccion {
public:
    explicit Transaccion(Base& base);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;
    void confirma();
    void deshace();

private:
    Base& base_;
    QString punto_;  // savepoint name when nested
    bool activa_ = true;
    qint64 enPie_;  // the connection's rows standing at the start
};

// A job's reads in one snapshot of the file: a deferred transaction (it
// takes no write lock) when none is open, ended when this goes. Without it
// every statement opens and closes a read of its own, and a job of
// thousands of small reads pays for each. A write inside it would join it.
class Instantanea {
public:
    explicit Instantanea(Base& base);
    ~Instantanea();
    Instantanea(const Instantanea&) = delete;
    Instantanea& operator=(const Instantanea&) = delete;

private:
    Base& base_;
    bool propia_ = false;
};

// Converts a stored value back to the displayed forms.
QString TextoDe(const QVariant& v);  // NULL gives ""

}  // namespace datos
