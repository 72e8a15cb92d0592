#pragma once
// The rules the cascade's rows name beside the calculations: box states and
// texts over the boxes, the state kept beside them through Respuestas, the
// rest of the form through Interaccion.
#include <span>

#include "formulario/declaracion/logica/calculos/entorno.h"

namespace declaracion::calculo {

// A: the loss carry-forward frame, shown for a loss in 107 unless an
// earlier year's balance (2002 aside) is loaded.
void ReglaArrastre(const Calculo& c, std::span<const bool, 16> perdidaCargada);
// B: box 279 from 131 and 506, and the states of the credit boxes 137, 141
// and 145 (`casilla` 131 or 504, or another credit box).
void ReglaCreditos(const Calculo& c, int casilla);
// C: box 137's refund choice sets 138.
void ReglaSaldoFavor(const Calculo& c);
// D: the payment's form and amount follow the amount to pay.
void ReglaFormaPago(const Calculo& c);
// E: a taxpayer number typed in 208 or 226 is checked.
void ReglaRuc(const Calculo& c, int casilla);
// F: an amount of 303 or 367 shows in parentheses.
void ReglaParentesis(Casillas& cas, int casilla);
// G: the exclusive pair 481/483 and box 142.
void ReglaRei(const Calculo& c, int casilla);
// H: box 279 on a change of 506.
void Regla279(const Calculo& c);
// T: the trial-balance tab follows the economic-activity answer.
void ReglaBalanceComprobacion(const Calculo& c);

}  // namespace declaracion::calculo
