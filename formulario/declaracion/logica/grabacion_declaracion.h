#pragma once
// The declaration's save without its window: the checks before it, each
// failing one given back as a value for the form to show.
#include <QString>
#include <functional>
#include <optional>

#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/grabacion_casillas.h"

namespace declaracion {

// What the checks read besides the answers and the boxes.
struct EntradaChequeos {
    bool nueva = false;   // the taxpayer was chosen from the list
    bool existe = false;  // a new declaration whose taxpayer already has one stored
    // the legal representative's document kind, its first two characters
    QString tipoDocRepLegal;
    // a taxpayer number of the register (asked only when a check gets to it)
    std::function<bool(const QString&)> rucValido;
};

// The first check that fails: its message, the tab of SSTab1 to show (and
// tab 0 of SSTab4 too), and the focus: a control by name or a box (only
// when enabled, if so marked); neither, no focus.
struct ChequeoFallido {
    QString mensaje;
    int pestana = 0;
    bool pestana4 = false;
    QString control;
    int casilla = 0;
    bool soloHabilitada = false;
};

// The save's checks in their order over the answers (`r.ruc` the save's
// taxpayer number) and the boxes; none failing, nothing.
std::optional<ChequeoFallido> PrimerChequeoFallido(const EntradaChequeos& e,
                                                   const RespuestasFilas& r, const Casillas& cas);

}  // namespace declaracion
