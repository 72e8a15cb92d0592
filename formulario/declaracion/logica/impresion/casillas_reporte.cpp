/*
 * Fills the shared print state from the database, so that the pages can read box values without
 * queries of their own. CargaCasillas first empties what an earlier printout left, then fetches
 * the order number of a sent declaration and finally streams the detail rows into CasillasReporte.
 * A row whose box is listed in kCopias is also stored in that box's separate variable. It has to
 * run before any page function that tests a box or a copy.
 */
#include "formulario/declaracion/logica/impresion/casillas_reporte.h"

#include <utility>

#include "comun/datos/datos.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/presencia.h"

namespace impresion_declaracion {

namespace {

using namespace impresion;

// The boxes the general-data and complementary pages test, kept apart.
const std::pair<int, QString*> kCopias[] = {
    {5, &CopiaCas5},     {661, &CopiaCas661}, {662, &CopiaCas662}, {802, &CopiaCas802},
    {803, &CopiaCas803}, {804, &CopiaCas804}, {809, &CopiaCas809}, {810, &CopiaCas810},
    {811, &CopiaCas811}, {813, &CopiaCas813}, {814, &CopiaCas814}, {815, &CopiaCas815},
    {816, &CopiaCas816}, {819, &CopiaCas819}, {820, &CopiaCas820}, {821, &CopiaCas821},
    {822, &CopiaCas822}, {823, &CopiaCas823}, {824, &CopiaCas824}, {825, &CopiaCas825},
    {826, &CopiaCas826}, {828, &CopiaCas828}, {860, &CopiaCas860}, {878, &CopiaCas878},
};

// Null means the box has no separate copy, which is the usual case and not an error.
QString* copiaDe(int n) {
    for (const auto& [casilla, copia] : kCopias)
        if (casilla == n) return copia;
    return nullptr;
}

}  // namespace

void CargaCasillas(const esquema::ContextoDeclaracion& ctx) {
    DeclaracionEnviada = ctx.DesdeHistorico;
    // The rows below overwrite only the boxes they contain, so without this a box absent from this
    // declaration would print the previous one's value.
    for (QString& c : CasillasReporte) c.clear();
    NumeroOrden.clear();
    for (const auto& c : kCopias) c.second->clear();
    BancoReporte.clear();

    if (DeclaracionEnviada) {
        const TablaLectura cab = TablaDeclaracion(ctx, "CAB");
        const datos::Recordset rs = ctx.Base.abre(
            "SELECT norden FROM " + cab.tabla + " WHERE " + cab.condicion, cab.valores);
        // Without a header row the number stays empty and the printout goes on.
        if (!rs.vacio()) NumeroOrden = rs.texto("norden");
    }

    // Every box of the declaration, read row by row into its own text: no
    // snapshot of hundreds of values made first.
    const TablaLectura det = TablaDeclaracion(ctx, "DET");
    datos::Lectura l(ctx.Base,
                     "SELECT Casilla, i_valor FROM " + det.tabla + " WHERE " + det.condicion +
                         " ORDER BY Casilla",
                     det.valores);
    QString casilla;
    while (l.siguiente()) {
        l.texto(0, casilla);
        const int n = static_cast<int>(texto::Val(casilla));
        // Guards the index below: box 1 goes to slot 0 and box 899 to slot 898, while box 0 would
        // index before the array.
        if (n < 1 || n >= 900) continue;
        QString& valor = CasillasReporte[n - 1];
        l.texto(1, valor);
        // Taken from the slot just filled, so the copy and the array agree after every row,
        // repeated boxes included.
        if (QString* copia = copiaDe(n)) *copia = valor;
    }
}

}  // namespace impresion_declaracion
