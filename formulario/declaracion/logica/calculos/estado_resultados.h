#pragma once
// The income-statement chain: net sales, then five profit and loss pairs,
// each step from the results of the one before and its item boxes. The
// writes of a step run the next one through the change reaction.
#include "formulario/declaracion/logica/casillas.h"

namespace declaracion::calculo {

void Calcular463(Casillas& cas);
void Calcular466y467(Casillas& cas);
void Calcular470y471(Casillas& cas);
void Calcular484y485(Casillas& cas);
// Also copies the result before tax into 100 and 101, where the tax starts.
void Calcular487y489(Casillas& cas);
void Calcular492y493(Casillas& cas);

}  // namespace declaracion::calculo
