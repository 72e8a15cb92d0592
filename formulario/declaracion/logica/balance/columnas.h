#pragma once
// The sixteen amount columns of every trial-balance table, in the one order
// that the grid, the totals, the account editor, the import and the export
// follow: the column, its grid heading, the editor's box and its place in
// the editor's list item, whether the user types it or it is derived, and
// the longest text its box takes.
#include <QString>
#include <QStringList>
#include <array>

namespace balance {

inline constexpr int kColumnas = 16;

struct Columna {
    const char* nombre;      // column of TMPFKZABALANCE / FKZABALANCE
    const char* encabezado;  // grid heading (the load rewrites 3, 4, 7 and 8)
    const char* caja;        // the editor's box array
    int indiceCaja;          // 0 debit side, 1 credit side
    int inicioItem;          // 1-based start of its 20 characters in the list item
    bool ingresada;          // typed, not derived
    int largo;               // maximum length of the editor's box
};

// Column k (1 to 16) is Tabla()[k - 1].
const std::array<Columna, kColumnas>& Tabla();
QStringList Nombres();
// 0-based position of a column by name (without regard to case); -1 when none.
int Posicion(const QString& nombre);

// The plan's result account: "891" for plan "1", "89" for plan "2".
QString CuentaResultado(const QString& plan);

}  // namespace balance
