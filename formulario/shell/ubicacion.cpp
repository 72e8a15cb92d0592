/*
 * Converts twip coordinates to pixels to place a window relative to the main window's frame, and
 * centres dialogs through one routine that CentrarForm calls with the main window.
 */
#include "formulario/shell/ubicacion.h"

#include <QWidget>

#include "formulario/controles/vb.h"
#include "formulario/controles/ventana.h"
#include "formulario/shell/mdifrm.h"

namespace ubicacion {

void UbicaForm(QWidget* Ventana, short Izquierda, short Arriba, short Alto, short Ancho) {
    Ventana->setWindowState(Ventana->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    using controles::TwipsAPixeles;
    // The positions were laid out with the main window at the screen's
    // origin: they start where it stands.
    QPoint origen;
    // With no main window, a hidden one, or when it is the very window being placed, origen stays
    // at 0,0 and the position counts from the screen's origin.
    if (const MDIFrm* principal = MDIFrm::Existente();
        principal && principal != Ventana && principal->isVisible())
        origen = principal->frameGeometry().topLeft();
    Ventana->move(origen + QPoint(TwipsAPixeles(Izquierda), TwipsAPixeles(Arriba)));
    Ventana->resize(Ventana->width(), TwipsAPixeles(Alto));
    Ventana->resize(TwipsAPixeles(Ancho), Ventana->height());
}

void CentrarPantalla(QWidget* Ventana, QWidget* Principal) {
    if (!Ventana || !Principal) return;
    controles::CentraEn(Ventana, Principal);
}

void CentrarForm(QWidget* Ventana) { CentrarPantalla(Ventana, MDIFrm::Instancia()); }

}  // namespace ubicacion
