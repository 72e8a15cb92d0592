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

}  // namespace impresion_declaracion
