#pragma once
// The working trial balance TMPFKZABALANCE as the form reads it: the chart
// of the chosen plan that seeds it, the sixteen column totals, the four
// result-of-the-year boxes, the content test and the clear.
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/texto/montos.h"
#include "formulario/declaracion/logica/balance/columnas.h"

namespace balance {

// One account of the chart FKYABALCUEN.
struct Cuenta {
    QString codigo;
    QString descrip;  // trimmed, cut to 80
    QString indica;   // "1" balance sheet, "2" results, "9" the result account
};
// The chart of the form code and plan, in text order of the code; the plan's
// result account ("891"/"89") only when conResultado.
std::vector<Cuenta> LeeCatalogo(datos::Base& base, const QString& formulario, const QString& plan,
                                bool conResultado);
// The same rows, each read in place: fila(lectura) sees codigo, descrip and
// indica as columns 0 to 2, as stored (descrip untrimmed).
void RecorreCatalogo(datos::Base& base, const QString& formulario, const QString& plan,
                     bool conResultado, const std::function<void(const datos::Lectura&)>& fila);
// Adds one row per account (code and description, no amounts).
void SiembraBalance(datos::Base& base, const std::vector<Cuenta>& cuentas);

// The clear of "&Eliminar": the table emptied and seeded again from the chart
// without amounts, all or nothing.
void LimpiaBalance(datos::Base& base, const QString& formulario, const QString& plan);

using Totales = std::array<texto::Moneda, kColumnas>;
// S1 to S16 over every row (element k - 1 is column k), each text read as
// its leading number; an empty table gives zeros. A total beyond the
// fixed-point range throws datos::ErrorBase(6).
Totales SumaColumnas(datos::Base& base);

// The totals the tab shows (footers and boxes 240 to 243): the sums the
// database takes over each column's leading number, 0 for an empty table.
using Sumas = std::array<double, kColumnas>;
Sumas SumasBalance(datos::Base& base);

// Boxes 240 to 243 from S11 to S14, as plain number texts: the difference of
// each pair stands on the side of the smaller total; equal totals give "0"
// and "0".
std::array<QString, 4> ResultadoEjercicio(const Sumas& s);

// An entered column (the eight typed ones) holds a value in some row: "0"
// and blanks are values, "" and NULL are not.
bool BalanceConDatos(datos::Base& base);

}  // namespace balance
