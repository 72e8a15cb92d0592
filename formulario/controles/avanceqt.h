#pragma once
// The progress service of declform (mensajes::Avance): an operation that
// runs longer than the wait (about a second) shows the window "frmAvance"
// over the window the user works in, with its count of pages and a Cancelar
// button (the close box and Escape cancel too); the window is modal, so the
// rest of the program takes no input while it is up, and it repaints as the
// operation goes on. Before it shows, the program's windows repaint too.
// The wait runs from the operation's start across its steps; a pause (a box,
// a dialog of the operation) hides the window, and after it the window comes
// back at the next page, or, not shown yet, the wait starts again. Where the
// step knows its total the count reads "535 de 894" over a filling bar.
//
// declform installs it at start-up:
//   mensajes::instalaAvance(std::make_unique<controles::AvanceQt>());
#include <QtGlobal>
#include <functional>

#include "comun/mensajes/avance.h"

namespace controles {

class AvanceQt : public mensajes::ServicioAvance {
public:
    // reloj: milliseconds of a steady clock (tests give their own).
    explicit AvanceQt(int esperaMs = 1000, std::function<qint64()> reloj = {});
    std::unique_ptr<mensajes::Indicador> inicia(const QString& titulo, const QString& texto,
                                                int total) override;

private:
    int esperaMs_;
    std::function<qint64()> reloj_;
};

}  // namespace controles
