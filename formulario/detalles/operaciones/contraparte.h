#pragma once
// The counterparty's document of the contracts and the assets out of use
// registers: its row as both lay it out, the document block as both use it
// (types of use position 89, digits unless the type's mark is "0", no
// guard, a click that neither moves the focus nor marks the dialog, the
// number trimmed) and its five checks.
#include <QString>
#include <functional>
#include <vector>

#include "formulario/controles/marco/dialogo_fila.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/marco/documento.h"

class QGridLayout;
class QWidget;

namespace detalles {

// Rows `fila` and `fila + 1` of `g`: the list narrow (only its code shows,
// the name in the box beside it), the number on white, 2,000 twips wide.
disposicion::PiezasDocumento FilaContraparte(QGridLayout* g, int fila, QWidget* padre);

OpcionesDocumento OpcionesContraparte();
// The block's fields: the type and the trimmed number, neither marking.
controles::DialogoFila::Bloque BloqueContraparte(Documento& documento);
// Type chosen, number given, number fit for the type, a RUC valid and not
// the declarant's (ruc() gives it when the checks run).
std::vector<controles::DialogoFila::Regla> ReglasContraparte(Documento& documento,
                                                             controles::ListaDesplegable* lista,
                                                             controles::CajaTexto* numero,
                                                             std::function<QString()> ruc);

}  // namespace detalles
