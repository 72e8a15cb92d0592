#pragma once
// The reference-data steps of the update run (chart of accounts, countries,
// parameter rows, report catalogue, send-table configuration). Their loaders
// and data live in Inserta/referencia (namespace referencia).
#include <QString>

#include "Inserta/ejecutor.h"

namespace inserta {

// Step 4: InsertaPlanCuentas, then InsertaPlanCuentasAdic.
void PasoPlanCuentas(Ejecutor& e);
// Step 5: InsertaPaises.
void PasoPaises(Ejecutor& e);
// Step 6: InsertaParametros (parameter rows, report catalogue, then the
// send-table configuration from RutaSistema + "TMP/").
void PasoParametros(Ejecutor& e, const QString& rutaSistema);

}  // namespace inserta
