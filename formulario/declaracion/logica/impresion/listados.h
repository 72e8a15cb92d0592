#pragma once
// The listings written by the listing engine (listado.h): the donations of
// the general data pages and the detail registers of the closing pages.
#include "formulario/declaracion/logica/impresion/listado.h"

namespace impresion_declaracion {

// Landscape, 38 donations a page under the same heading, from y 1160.
const listado::Listado& ListadoDonaciones();
// Portrait, 50 rows a page under their headers (CabDesmedros, CabRegalias,
// CabReorganizacion); impairment closes with the legend of its first column;
// reorganised companies are box 278's.
const listado::Listado& ListadoDesmedros();
const listado::Listado& ListadoRegalias();
const listado::Listado& ListadoReorganizacion();

// Expenses with non-domiciled persons: portrait without an orientation tag,
// its header on the first page only, two lines a row, 25 rows on the first
// page and 28 on each later one (the second line of a page's last row at y
// 15470, the totals at most at 16010, on the A4 sheet), the sum of the
// rounded amounts closing it.
const listado::Listado& ListadoNoDomiciliados();
// Assets out of use: landscape, 38 rows a page (the last at 10880, on the A4
// landscape sheet).
const listado::Listado& ListadoDesuso();
// Portrait, 50 rows a page; shrinkage closes with the legend of its first
// column.
const listado::Listado& ListadoPerdidasExtra();
const listado::Listado& ListadoSocios();
const listado::Listado& ListadoMermas();
// Financial contracts of kind 1 or 2: landscape, 30 rows a page, the title
// of the kind, the rows of the kind only.
const listado::Listado& ListadoOperFin(int tipo);
// Rented assets: landscape, 38 rows a page, the header writing its own
// landscape tag on every page.
const listado::Listado& ListadoAlquileres();
// Exports: portrait, 40 rows a page.
const listado::Listado& ListadoExportaciones();

// Row rules the listings share.
// "SI" for "1", "NO" for "0", two blanks for anything else.
QString SiNoIndicador(const QString& valor);
// The printed partner type: "PN Dom.", "PJ Dom.", "PN No Dom.", "PJ No Dom."
// for "01" to "04", else "".
QString TextoTipoSocio(const QString& tipo);
// An address from the ten columns tip_via ... lote: a non-blank type gives
// its prefix (the '058' / '059' abbreviation and a blank, or nothing), its
// name as stored and a blank; a non-blank number, kilometre, block,
// interior, flat or lot gives "NUM. ", "KIL. ", ..., its value as stored
// and a blank.
enum class PrefijoTipo { Abreviatura, Ninguno };
QString Direccion(const listado::FilaListado& f, PrefijoTipo prefijo);

}  // namespace impresion_declaracion
