#pragma once
// Window placement in twips, as the program's windows are laid out.
class QWidget;

namespace ubicacion {

// Normal state (neither minimised nor maximised), then left, top, height and
// width, in that order.
void UbicaForm(QWidget* Ventana, short Izquierda, short Arriba, short Alto, short Ancho);
// Centres a dialog on a rectangle of the main window's size at the screen's
// origin (where the main window stands).
void CentrarForm(QWidget* Ventana);
// The same on the size of Principal.
void CentrarPantalla(QWidget* Ventana, QWidget* Principal);

}  // namespace ubicacion
