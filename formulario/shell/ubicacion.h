#pragma once
// Window placement in twips, as the program's windows are laid out.
class QWidget;

namespace ubicacion {

// Normal state (neither minimised nor maximised), then left, top, height and
// width, in that order; another window's left and top count from where the
// main window's frame stands.
void UbicaForm(QWidget* Ventana, short Izquierda, short Arriba, short Alto, short Ancho);
// Centres a dialog on the main window's frame, where it stands.
void CentrarForm(QWidget* Ventana);
// The same on Principal's frame.
void CentrarPantalla(QWidget* Ventana, QWidget* Principal);

}  // namespace ubicacion
