#pragma once
// The balance sheet's four totals in each of its two layouts (330 to 358,
// 390 to 426), each written once from its item boxes.
#include "formulario/declaracion/logica/casillas.h"

namespace declaracion::calculo {

void Calcular330(Casillas& cas);
void Calcular342(Casillas& cas);
void Calcular356(Casillas& cas);
void Calcular358(Casillas& cas);
void Calcular390(Casillas& cas);
void Calcular412(Casillas& cas);
void Calcular425(Casillas& cas);
void Calcular426(Casillas& cas);

}  // namespace declaracion::calculo
