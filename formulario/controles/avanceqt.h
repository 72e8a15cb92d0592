#pragma once
// The progress service of declform (mensajes::Avance): an operation that
// runs longer than the wait (about a second) shows the window "frmAvance"
// over the window the user works in, with its count of pages and a Cancelar
// button (the close box and Escape cancel too); the window is modal, so the
// rest of the program takes no input while it is up, and it repaints as the
// operation goes on. Before it shows, the program's windows repaint too.
//
// declform installs it at start-up:
//   mensajes::instalaAvance(std::make_unique<controles::AvanceQt>());
#include "comun/mensajes/avance.h"

namespace controles {

class AvanceQt : public mensajes::ServicioAvance {
public:
    explicit AvanceQt(int esperaMs = 1000) : esperaMs_(esperaMs) {}
    std::unique_ptr<mensajes::Indicador> inicia(const QString& titulo,
                                                const QString& texto) override;

private:
    int esperaMs_;
};

}  // namespace controles
