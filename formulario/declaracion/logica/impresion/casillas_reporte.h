#pragma once
// The box values of the declaration being printed, loaded once per printout
// into the print state (CasillasReporte, NumeroOrden, the CopiaCas copies)
// before any page is written. Values stay as stored: the pages format them.
#include "comun/esquema/contexto.h"

namespace impresion_declaracion {

// Empties the box state and BancoReporte, reads HCAB's norden for a sent
// declaration and the DET (HDET) rows by Casilla; the later row of a box
// wins, Null reads "", boxes below 1 and from 900 on are skipped. Database
// errors throw datos::ErrorBase, the state then partly loaded.
void CargaCasillas(const esquema::ContextoDeclaracion& ctx);

}  // namespace impresion_declaracion
