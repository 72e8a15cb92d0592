#pragma once
// Copies one declaration's rows between the twins of a table family, by
// column name: every column of the destination takes the source column of the
// same name (without regard to case), unless the description gives it a rule;
// a destination column the source lacks stays NULL, so the history `correl`
// never reaches a stored or working row.
//
//   Carga        stored (history for a sent declaration) -> working; the
//                working table is emptied whole first.
//   Grabacion    working -> stored; the key's stored rows are deleted first.
//   Restauracion history (the key's correl) -> stored, the same way.
//
// A description whose rows need no value computed in C++ runs as one
// INSERT ... SELECT, a computed cNumero and the rules given as SQL included;
// a computed column, a numbered column or a row filter makes it one
// prepared INSERT run per source row. Each copy is all or nothing, and a colliding row fails it:
// every copy belongs to a load, a save or a restore that must hold whole or not at all. Inside
// such an operation (a datos::TodoONada) the copy is part of it, whose rollback undoes it;
// alone, it is an operation of its own.
//
//   esquema::Copiador c(ctx);
//   c.copia({.tabla = "FKXECASEF", .control = esquema::Control::Literal}, esquema::Sentido::Carga);
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "comun/datos/fila.h"
#include "comun/esquema/contexto.h"

namespace esquema {

struct Tabla;

enum class Sentido { Carga, Grabacion, Restauracion };

// What becomes of cNumero.
enum class Control {
    Conserva,  // the source row's value
    Literal,   // DescripcionCopia::controlLiteral
    Calcula,   // datos::CalculaControl over the destination row, with the
               // table's Tabla::columnasControl
};

// A column that does not take the source's value of the same name.
struct ReglaColumna {
    QString columna;  // destination column
    QVariant valor;   // a literal (a value taken from the context is one)
    // A value computed from the source row; when set, valor is not used.
    std::function<QVariant(const datos::Fila& origen)> calcula;

    // A value computed from the source row and the count of rows written
    // before it in this copy (0 for the first): annex numbers.
    std::function<QVariant(const datos::Fila& origen, int escritas)> numera = {};
    // The source columns calcula or numera read; "*": the whole row. A
    // look at the keys a copy would write reads no more.
    QStringList lee = {QStringLiteral("*")};
    // An SQL expression over the source row's columns, a fixed text of the
    // caller's: the value computed inside SQLite, the copy one statement.
    QString expresion = {};

    static ReglaColumna literal(const QString& columna, const QVariant& valor) {
        return {columna, valor, {}};
    }
    static ReglaColumna calculada(const QString& columna,
                                  std::function<QVariant(const datos::Fila&)> f) {
        return {columna, QVariant(), std::move(f)};
    }
    static ReglaColumna numerada(const QString& columna,
                                 std::function<QVariant(const datos::Fila&, int)> f,
                                 QStringList lee = {QStringLiteral("*")}) {
        return {columna, QVariant(), {}, std::move(f), std::move(lee)};
    }
    static ReglaColumna sql(const QString& columna, const QString& expresion) {
        return {columna, QVariant(), {}, {}, {}, expresion};
    }
};

// When a save or a restore deletes the key's rows of the destination.
enum class Borrado {
    Antes,       // first, whatever the guard says
    BajoGuarda,  // only when the guard holds, just before the rows are added
    Ninguno,     // not at all: an earlier step of the caller deleted them
};

// The four owner columns set from a declaration key.
std::vector<ReglaColumna> ReglasDeClave(const ClaveDeclaracion& clave);

struct DescripcionCopia {
    QString tabla = {};  // the family's stored table, or any of its twins
    Control control = Control::Conserva;
    QString controlLiteral = "000000";
    std::vector<ReglaColumna> reglas = {};
    // Read every row of the source, not only the key's (a working table
    // holds the open declaration only; some copy-backs take its rows as they
    // are and set the key by rule).
    bool origenEntero = false;
    // The key's test without TIP_DOC_D (rows read whatever their document type).
    bool sinTipoDoc = false;
    // A further test of the source rows, and of the stored rows a save
    // deletes: a fixed text of the caller's ("casilla IN (?, ?)"), its
    // values bound. Empty: every row of the key.
    QString condicion = {};
    QVariantList parametrosCondicion = {};
    // A test of the source rows alone, a fixed SQL text of the caller's
    // without values: the stored rows a save deletes are all the key's.
    QString condicionOrigen = {};

    // Copies into a stored table (a save, a restore):
    Borrado borrado = Borrado::Antes;
    // Tested after a delete of Borrado::Antes; false: nothing is added (and
    // nothing deleted under BajoGuarda). Empty: it holds.
    std::function<bool()> guarda = {};
    bool soloBorra = false;  // the delete alone, no row added
    // The source rows' order: source column names (or "rowid"), ascending.
    // Empty: none requested.
    QStringList orden = {};
    // Which source rows are copied; empty: all of them.
    std::function<bool(const datos::Fila& origen)> filtro = {};
    // Runs after the rows are added, inside the same operation, when the
    // guard held.
    std::function<void()> despues = {};
};

class Copiador {
public:
    explicit Copiador(const ContextoDeclaracion& contexto) : ctx_(contexto) {}

    // The source and destination tables of a copy; throws std::out_of_range
    // when the family has no such twin.
    static const Tabla& origen(const DescripcionCopia& d, Sentido s, bool desdeHistorico);
    static const Tabla& destino(const DescripcionCopia& d, Sentido s);

    // One table; returns the rows written (despues' rows not counted). Throws datos::ErrorBase
    // (rolled back with the operation it belongs to) and std::out_of_range for a table outside
    // the schema.
    int copia(const DescripcionCopia& d, Sentido s);
    // Several tables in order, all or nothing; returns the rows written.
    int copia(const std::vector<DescripcionCopia>& ds, Sentido s);
    // The key's rows of a save's or restore's destination (with the
    // description's condition); returns the rows deleted.
    int borra(const DescripcionCopia& d, Sentido s);
    // The destination key (in key order) of every row copia() would add, in
    // its order, by the description's rules; nothing is written and the
    // guard is not tested.
    std::vector<QVariantList> clavesPrevistas(const DescripcionCopia& d, Sentido s);
    // How many rows copia() would add; nothing is written and the guard is
    // not tested.
    int filasPrevistas(const DescripcionCopia& d, Sentido s);

private:
    struct Lectura;
    Lectura lectura(const DescripcionCopia& d, Sentido s) const;
    ContextoDeclaracion ctx_;
};

}  // namespace esquema
