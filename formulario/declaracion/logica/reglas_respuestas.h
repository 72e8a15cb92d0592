#pragma once
// What an identification answer implies for the boxes, as rules over the box
// model: the form's reaction to the answer runs the rule where its steps
// stand, and a declaration loaded without its window applies the rules of
// the answers it was loaded with, as the load's reactions leave them.
//
//   ReglaCasilla224(cas, calculo::SiNo::Si);  // the agreement's Si opens 224
//   AplicaReglasDeCarga(cas, respuestas);     // after a window-free load
#include "formulario/declaracion/logica/calculos/entorno.h"
#include "formulario/declaracion/logica/casillas.h"

namespace declaracion {

// Box 224, the stability agreement's form number: the agreement's Si opens
// it, its No closes and empties it; no answer leaves it as it stands.
void ReglaCasilla224(Casillas& cas, calculo::SiNo convenio);

// Every rule above over the answers a load left.
void AplicaReglasDeCarga(Casillas& cas, const calculo::Respuestas& r);

}  // namespace declaracion
