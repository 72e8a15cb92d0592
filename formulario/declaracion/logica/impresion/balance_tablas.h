#pragma once
// The boxes of the financial-statement pages by chart and section.
#include <vector>

namespace impresion_declaracion::balance {

const std::vector<int>& Activo(bool planUno);
const std::vector<int>& Pasivo(bool planUno);
const std::vector<int>& Patrimonio(bool planUno);
const std::vector<int>& Resultados();

}  // namespace impresion_declaracion::balance
