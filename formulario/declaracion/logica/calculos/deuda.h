#pragma once
// From the income tax down to the debt: the credits, the balance for or
// against the taxpayer, the debt and the amount to pay, and the parallel
// column of the financial-transactions tax (ITF).
#include <QString>

#include "formulario/declaracion/logica/calculos/entorno.h"

namespace declaracion::calculo {

// The tax (113, or the sector's total) less the credits without refund.
void Calcular504(const Calculo& c);
// 504 less the credits with refund; never blank.
void Calcular506(Casillas& cas);
// The balance for the treasury (139) or the taxpayer (138), the refund
// choice (137), the boxes that change the debt (141, 144, 145) and the debt
// (505). Nothing while a declaration loads.
void Calcular505_138y139(const Calculo& c);
// The balance of the debt; nothing while a declaration loads.
void Calcular146(const Calculo& c);
// The amount to pay of both taxes (180 + 181), blank when both are.
QString SaldoDeudaTrib(const Casillas& cas);

void Calcular157(Casillas& cas);
void Calcular158(Casillas& cas);
void Calcular159(Casillas& cas);
void Calcular160(Casillas& cas);
// Also the ITF debt, 565.
void Calcular161(Casillas& cas);
void Calcular165(Casillas& cas);

// Opens (true) or closes the payment boxes of each tax.
void HabilitaCasillasITF(Casillas& cas, bool abre);
void HabilitaCasillasRenta(Casillas& cas, bool abre);

}  // namespace declaracion::calculo
