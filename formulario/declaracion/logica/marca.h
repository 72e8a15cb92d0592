#pragma once
// The declaration's modified mark, worked out when it is read (Salir's
// question, the form's activation): up when what a save would store differs
// from what the last load or save left, that is the box rows the save writes
// (amounts, answers, identification, the breakdowns' cells) or a row written
// through the form's connection since (a window's, an import's, a delete's)
// that holds other values than it held then; or when a reaction raised it
// itself (the taxpayer chosen for a new declaration, an answer clicked). A
// key, a box's change or a window's return never raises it: what they leave
// as it was marks nothing, a value typed back to the stored one counts as
// unchanged, and so do rows written again as they were (an annex that
// rewrites its lines on leaving).
//
//   MarcaDeclaracion Modificado{[this] { return guardable(); }, [] { return &base; }};
//   Modificado = false;        // the load's end, the save: this is stored
//   if (Modificado) ...        // compares
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "comun/datos/cambios.h"
#include "formulario/declaracion/logica/grabacion_casillas.h"

namespace declaracion {

// What a save would store of the boxes, as far as the mark compares it.
struct Guardable {
    std::vector<FilaDet> filas;  // the box rows, in the order they are written
    bool operator==(const Guardable&) const = default;
};

class MarcaDeclaracion {
public:
    // `lee` gives nothing while the form loads: what changes then is the
    // load's, never the user's. `base`: the connection whose writes count.
    MarcaDeclaracion(std::function<std::optional<Guardable>()> lee,
                     std::function<datos::Base*()> base)
        : lee_(std::move(lee)), base_(std::move(base)) {}
    MarcaDeclaracion(const MarcaDeclaracion&) = delete;
    // false: what there is now is what is stored; true: marked, whatever it
    // holds, until the next false.
    MarcaDeclaracion& operator=(bool marcada);
    // Not marked before the first false (a form still loading). A state that
    // cannot be read (a database error) counts as changed: Salir asks.
    operator bool() const;

private:
    std::function<std::optional<Guardable>()> lee_;
    std::function<datos::Base*()> base_;
    std::optional<Guardable> guardado_;
    std::unique_ptr<datos::CambiosNetos> netos_;  // none with guardado_: nothing to compare with
    bool marcada_ = false;
};

}  // namespace declaracion
