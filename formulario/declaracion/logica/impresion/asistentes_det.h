#pragma once
// The assistant pages of the annex section: the additions of box 103 with
// the monthly detail of its limited items, the deductions of box 105 with
// the "Otros" details of both, the loss compensation of box 108 and the
// income, cost and legal-distribution breakdowns. The first of them goes on
// the page the print sequence has opened; every later page begins with its
// own break, and PaginaReporte ends on the last page written. Errors pass to
// the print sequence.
#include "comun/esquema/contexto.h"

namespace impresion_declaracion {

void ReporteAsistentesDet(const esquema::ContextoDeclaracion& ctx);

// One page of an addition item's monthly bases and its limit computation
// (item 539 or 731 of addition 103).
void DetalleCas103(const esquema::ContextoDeclaracion& ctx, int casillaItem, int casillaAdicion);

}  // namespace impresion_declaracion
