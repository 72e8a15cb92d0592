#pragma once
// Exclusive box pairs, the taxable income (110, 111), the income tax (113)
// at the rate the identification chooses, and the advance-payment
// coefficient (686) and percentage (610).
//
//   QString tasa;
//   calculo::Calcular113(c, tasa);  // box 113; tasa "29.5"
#include <QString>

#include "formulario/declaracion/logica/calculos/entorno.h"

namespace declaracion::calculo {

// Boxes `primera` and `segunda` both hold an amount: asks which one keeps
// it, empties the other and sends the focus to the one kept.
void pTemCasillas(const Calculo& c, int primera, int segunda);

// Boxes 110 and 111 from 106, 107, 108, 120 and the earlier years' loss
// balance `totalSaldo` (read when box 111 is worked out), then box 113 as
// Calcular113. Nothing while loading.
void Calcular110y111(const Calculo& c, const QString& totalSaldo, QString& tasa);

// Box 113, its look, and boxes 686 and 610. The rate text in per cent
// ("29.5", "10.0", "0") goes into `tasa` at the moments the rate is chosen:
// the program keeps it as its tax rate.
void Calcular113(const Calculo& c, QString& tasa);

// The small company's regime is out of reach: its income (boxes 463, 473,
// 475, 481 and box 477's detail 432, each by its whole size) above 1700 of
// the tax year's UIT (`uit`).
bool SuperaLimiteMype(const Calculo& c, const QString& uit);

// Boxes 686 and 610 from a box 113 the user typed (686 "0" first when 113 is
// not above 0).
void CoeficienteDesde113(const Calculo& c);

// Box 686: the tax over the net income, four decimals.
void CalcularCoef686(const Calculo& c);
// Box 610: the coefficient in per cent, not below the floor of the benefit
// or zone.
void CalcularCoef(const Calculo& c);

}  // namespace declaracion::calculo
