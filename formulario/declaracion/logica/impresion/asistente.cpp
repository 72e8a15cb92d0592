// The entry of the box assistant pages: the box text chooses the page.
#include "formulario/declaracion/logica/impresion/asistente.h"

#include <utility>

#include "comun/impresion/estado_impresion.h"

namespace impresion_declaracion {

namespace {

using Pagina = void (*)(const esquema::ContextoDeclaracion&, const QString&);
// The texts are matched exactly and in full, so "0126" would find no page. Each box may appear
// once; a second entry would never be reached.
const std::pair<const char*, Pagina> kPaginas[] = {
    {"317", asistente::Movimiento}, {"380", asistente::Movimiento}, {"381", asistente::Movimiento},
    {"382", asistente::Movimiento}, {"328", asistente::Movimiento}, {"383", asistente::Movimiento},
    {"126", asistente::Pagos},      {"128", asistente::Pagos},      {"131", asistente::Pagos},
};

}  // namespace

// Walks the table and hands over to the first match, passing the box on because several boxes
// share a page function.
void ReporteAsistente(const esquema::ContextoDeclaracion& ctx, const QString& casilla) {
    // Set before the lookup, so this shared flag changes even when no page matches.
    impresion::DeclaracionEnviada = ctx.DesdeHistorico;
    for (const auto& [texto, pagina] : kPaginas)
        if (casilla == QLatin1String(texto)) return pagina(ctx, casilla);
}

}  // namespace impresion_declaracion
