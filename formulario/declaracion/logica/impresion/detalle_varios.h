#pragma once
// The detail annexes of a box: the foreign-source tax by document and
// country (123), the credits by legal norm (125, 136, 129) and the "Otros"
// details of the box-103 and box-105 assistants (sections III and IV, the
// credits of boxes 546 and 554). 50 rows a page, title and headings on
// every page; PaginaReporte ends on the last page written.
#include "comun/esquema/contexto.h"
#include "formulario/declaracion/logica/impresion/listado.h"

namespace impresion_declaracion {

void AnexoDetVarios(const esquema::ContextoDeclaracion& ctx, int casilla);
// The listing AnexoDetVarios writes: its descriptions are looked up while
// AnexoDetVarios runs.
listado::Listado ListadoDetVarios(int casilla);

}  // namespace impresion_declaracion
