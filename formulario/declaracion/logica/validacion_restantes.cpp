// The places of the rule set still to be filled: the financial statements,
// the tax determination, the complementary registers and the closing checks.
#include "formulario/declaracion/logica/validacion_reglas.h"

namespace declaracion::validacion {

std::vector<Nodo> ReglasTrasCompensacion() { return {}; }
std::vector<Nodo> ReglasFinales() { return {}; }
std::vector<Nodo> ReglasDeCierre() { return {}; }

}  // namespace declaracion::validacion
