#pragma once
// The declaration's rule set as one tree, in the order the rules run.
//
// The second rule set goes into two named places (validacion_restantes.cpp):
// the rows that follow inside the third evaluation of the rectification
// condition, the rows after it, and the closing checks.
#include <vector>

#include "formulario/declaracion/logica/validacion.h"

namespace declaracion::validacion {

// The whole rule set of ValidaDeclaracion.
const Nodo& ReglasDeclaracion();
// The closing checks (full mode, under the rectification condition).
const Nodo& CierreDeclaracion();

// The identification checks of the tab gate: refusal rows only, run
// without opening a run (Comprueba).
const Nodo& PreviasIdentificacion();
// The 300-UIT question's text, shared by the rule set and the gate.
Texto Texto300UIT();

// The blocks of the tree by themselves (tests run them one at a time).
Nodo ReglasDatosGenerales();  // income limit, accountant, rectification concept
Nodo ReglasRectificacion();   // casilla details, 300 UIT, contracts, exonerations, ITAN
Nodo ReglasDomicilio();       // domicile, Amazon regime, trial balance
Nodo ReglasCompensacion();    // loss compensation (inside the third evaluation)

// Filled by the second rule set.
std::vector<Nodo> ReglasTrasCompensacion();  // inside the third evaluation
std::vector<Nodo> ReglasFinales();           // after it
std::vector<Nodo> ReglasDeCierre();

}  // namespace declaracion::validacion
