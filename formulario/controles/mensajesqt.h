#pragma once
// The message service of declform: each box is a modal QMessageBox over the
// active window, with the Caja's icon, buttons (Spanish captions, in the
// toolkit's order), default button and title. Esc answers Cancel where the
// box offers it (OK on an OK-only box); Yes/No and Abort/Retry/Ignore boxes
// must be answered with a button. The busy pointer gives way to the arrow
// while the box is up.
//
// declform installs it at start-up:
//   mensajes::instala(std::make_unique<controles::MensajesQt>());
#include "comun/mensajes/mensajes.h"

class QWidget;

namespace controles {

class MensajesQt : public mensajes::Servicio {
public:
    mensajes::Respuesta muestra(const mensajes::Caja& caja) override;
};

// The width a box needs for the window manager's title bar to show `titulo` whole.
int AnchoParaTitulo(const QString& titulo);

// The window the user works in, which a box or a progress window belongs
// to: the modal window on top, else the active one (see mensajesqt.cpp).
QWidget* VentanaEnUso();

// The text as a box shows it: a word holding a path separator ("/" or "\\")
// is never broken across lines.
QString TextoEnCaja(const QString& texto);

// The caption of each answer's button ("Aceptar", "Cancelar", "&Sí", ...).
QString TextoBoton(mensajes::Respuesta r);

}  // namespace controles
