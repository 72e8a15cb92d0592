#pragma once
// The balance sheet's fixed-asset boxes that total the fixed-asset annex by
// class: the cost (317; 380, 381 and 382 in the second layout) and the
// accumulated depreciation (328; 383).
#include <QString>

#include "formulario/declaracion/logica/calculos/entorno.h"

namespace declaracion::calculo {

// Box `casilla` ("317"): the closing balances of classes 1 to 10 of its rows
// in FKXEMOV_IME (the history table for a sent declaration); empty without
// rows.
void Calcular317417(const Calculo& c, const QString& casilla);
// The same from FKXEMOVDA_IME, shown in parentheses.
void Calcular328428(const Calculo& c, const QString& casilla);

}  // namespace declaracion::calculo
