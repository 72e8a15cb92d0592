#pragma once
// The one description of every table of the suite database: the suite's core
// tables and the form's own tables with their working (TMP) and history (H)
// twins. dbinstall creates the form's tables from it, the suite stand-in and
// the tests create the core tables from it, and the copiers, deletes, restore
// and sendcheck take their table and column lists from it.
#include <QString>
#include <QStringList>
#include <vector>

namespace datos {
class Base;
}

namespace esquema {

enum class Tipo { Texto, Byte, Entero, Largo, Doble, Fecha, Memo, Booleano };

struct Columna {
    QString nombre;  // as the statements create it (some with capitals)
    Tipo tipo = Tipo::Texto;
    int ancho = 0;        // Text(n): n; 0 otherwise
    QString citado = {};  // ident(nombre), for the catalogue's tables
};

// What a table is within its family.
enum class Clase {
    Almacenada,  // stored rows of saved declarations (and the core tables)
    Trabajo,     // TMP: the one declaration open in declform
    Historia,    // H: rows of sent declarations, with correl
};

// Who creates the table: the suite host (core tables, the suite stand-in
// here) or one of dbinstall's schema procedures, in the order they run.
enum class Origen { Suite, KZI, KZE, KZA, KXE };

struct Tabla {
    QString nombre;  // as created ("FKZEvehic"); looked up without regard to case
    Clase clase = Clase::Almacenada;
    Origen origen = Origen::Suite;
    QString base;  // the stored table of the family ("FKXECASEF" for TMPFKXECASEF);
                   // TMPFKZEDET's is "DET", whose box rows it holds
    std::vector<Columna> columnas;
    QStringList clave;  // key columns in key order; empty: the table has no key
    int grupo = -1;     // index into familias() (form tables only)
    // The count of leading columns that every writer of the table hands to
    // the row control value (datos::CalculaControl); fixed once per table.
    int columnasControl = 0;

    QString nombreClave() const { return "PK_" + nombre; }
    bool tieneClave() const { return !clave.isEmpty(); }
    // Index of a column, without regard to case; -1 when absent.
    int indice(const QString& columna) const;
    const Columna* columna(const QString& nombre) const;
    QStringList nombresColumnas() const;
    bool esClave(const QString& columna) const;
    // Owner columns tip_doc_d, doc_id_d, periodo, formulario first.
    bool tieneDueno() const;
    // The row control value cnumero last.
    bool tieneCnumero() const;
    int posicionCorrel() const { return indice("correl"); }
    int posicionCorrelClave() const;
};

// A group of dbinstall's schema work: one family, or a table on its own.
struct Familia {
    QString nombre;  // the group's first (tested) table
    Origen origen;
    std::vector<const Tabla*> tablas;  // in creation order
};

// Every table: the core tables first, then the form's in creation order.
const std::vector<Tabla>& tablas();
// The form's tables (created by dbinstall) in creation order.
std::vector<const Tabla*> tablasFormulario();
// The suite's core tables.
std::vector<const Tabla*> tablasNucleo();
// dbinstall's groups in the order they run.
const std::vector<Familia>& familias();

// Lookups without regard to case and blanks (U+0020) around the name; any
// other white space is part of the name. nullptr when the schema has no such
// table.
const Tabla* busca(const QString& nombre);
const Tabla& tabla(const QString& nombre);  // throws std::out_of_range

// The twins of a stored table; nullptr when the family has none.
const Tabla* trabajoDe(const QString& almacenada);
const Tabla* historiaDe(const QString& almacenada);
// The stored table of a twin (or the table itself when stored).
const Tabla* almacenadaDe(const QString& nombre);
// True when the stored table has a history twin (send-table rows need one).
bool tieneHistoria(const QString& almacenada);

// The form a list shows a number column in, by the column's name: an amount
// (mto_) with thousands separators and no decimals, a percentage or rate with
// two decimals; empty for any other column. A row a file brought then reads
// as one a dialog saved.
QString FormaDeVista(const QString& columna);

// SQLite declared type of a column: TEXT(n), TINYINT, INTEGER, REAL,
// DATETEXT (ISO text), TEXT, BOOLEAN.
QString tipoSql(const Columna& c);
// CREATE TABLE with every column in order, key columns NOT NULL, text columns
// COLLATE NOCASE, and the key declared as CONSTRAINT PK_<table>.
QString sqlCrea(const Tabla& t);
// The same under another table name (table rebuilds); the key keeps the
// name of t.
QString sqlCrea(const Tabla& t, const QString& nombre);
// Quoted identifier for statements built from the schema's names; an inner
// '"' is doubled.
QString ident(const QString& nombre);

// A rental's address in the rentals' working table as one text: its parts
// in their order, a missing one as "". The repeated-address test compares it
// byte for byte.
QString expresionDireccion();
// Its parts' columns, in order.
const QStringList& partesDireccion();
// The indexes beyond the keys that dbinstall keeps, as CREATE INDEX IF NOT
// EXISTS statements: the rentals' whole address (same collation) and their
// correlative, so that the repeated-address test and the next correlative
// are look-ups among any number of rentals.
QStringList sqlIndices();

// Creates the core tables that are missing, in one transaction.
void creaNucleo(datos::Base& base);
// Creates one table when it is missing; true when it was created.
bool creaSiFalta(datos::Base& base, const Tabla& t);

// What the database holds: key columns in key order (empty: no key) and
// whether the key is declared under the name PK_<table>.
QStringList claveEnBase(datos::Base& base, const QString& tabla);
bool claveNombradaEnBase(datos::Base& base, const QString& tabla, const QString& nombreClave);
// Differences between a table in the database and its description (names,
// order, declared types, key); empty when they agree.
QStringList diferencias(datos::Base& base, const Tabla& t);

}  // namespace esquema
