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
#include "formulario/declaracion/logica/respuestas.h"

namespace declaracion {

// Box 224, the stability agreement's form number: the agreement's Si opens
// it, its No closes and empties it; no answer leaves it as it stands.
void ReglaCasilla224(Casillas& cas, calculo::SiNo convenio);

// The ITF balance's boxes as an opening leaves them after the ITF answer
// (its button, -1 none): the No empties and closes them, the ITF payment
// box 181 too, and empties the totals; the Si opens the payments' boxes.
void ReglaCasillasItf(Casillas& cas, int itf);

// Every rule above over the answers a load left.
void AplicaReglasDeCarga(Casillas& cas, const ModeloRespuestas& r);

}  // namespace declaracion
