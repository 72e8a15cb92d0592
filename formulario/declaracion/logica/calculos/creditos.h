#pragma once
// Credit boxes that total their assistants' monthly rows in TMPACTA: 126
// (other credits without refund), 128 (monthly payments on account), 130
// (withholdings) and 131 (net-assets tax payments).
#include "formulario/declaracion/logica/calculos/entorno.h"

namespace declaracion::calculo {

// Each writes box `casilla`: the positive total, period by period of the tax
// year's twelve months and the next year's first four, of its assistant's
// rows; empty without rows.
void Calcular126(const Calculo& c, int casilla);
void Calcular128(const Calculo& c, int casilla);
void Calcular130(const Calculo& c, int casilla);
void Calcular131(const Calculo& c, int casilla);

}  // namespace declaracion::calculo
