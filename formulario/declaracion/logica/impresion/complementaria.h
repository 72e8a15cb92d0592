#pragma once
// The closing pages of every printed copy: the complementary information
// page, then the listings of the detail registers that hold rows, in a fixed
// order of seventeen entries, each under its presence flag
// (impresion/estado_impresion.h). The running page index starts after the
// general data pages (PaginaReporte + 1) and ends, in PaginaReporte, on the
// last page written.
#include <vector>

#include "comun/esquema/contexto.h"

namespace impresion_declaracion {

// One entry of the sequence: its flag and what it writes, the running page
// index by reference (raised for every page it begins).
struct EntradaComplementaria {
    const bool* bandera;
    void (*escribe)(const esquema::ContextoDeclaracion& ctx, int& pagina);
};

// The seventeen entries in their printing order.
const std::vector<EntradaComplementaria>& EntradasComplementarias();

// The information page with its page index (portrait, 55 rows).
void HojaInformacion(const esquema::ContextoDeclaracion& ctx, int pagina);

// The page, then every entry whose flag is set; DeclaracionEnviada is the
// context's.
void HojaInfComplementaria(const esquema::ContextoDeclaracion& ctx);

}  // namespace impresion_declaracion
