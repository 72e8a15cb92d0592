// kelvoran: the stand-in for the suite host (suite/ventana_kelvoran.h). With
// --declform it starts declform once its window is up.
#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include "comun/config/plataforma.h"
#include "suite/ventana_kelvoran.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace {

bool hayServidorX() {
    Display* d = XOpenDisplay(nullptr);
    if (d) XCloseDisplay(d);
    return d != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // declform finds this window among the X server's: on a Wayland session
    // with XWayland it is shown there, unless the user chose a platform (one
    // that cannot start is told); declform and the rest it starts choose for
    // themselves.
    const bool eligeX = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && hayServidorX();
    config::ArranquePlataforma plataforma(eligeX ? "xcb" : "");
    QApplication app(argc, argv);
    if (!plataforma.Inicio(QApplication::platformName(), "kelvoran")) return 1;
    suite::VentanaKelvoran ventana;
    ventana.Coloca();
    ventana.show();
    // Mapped, with the window manager's frame round it: placed again by its
    // whole size (declform looks for this window as it starts).
    QElapsedTimer espera;
    espera.start();
    while ((!ventana.windowHandle() || !ventana.windowHandle()->isExposed()) &&
           espera.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    QApplication::sync();
    ventana.Coloca();
    if (app.arguments().contains("--declform")) ventana.iniciaDeclform();
    return app.exec();
}
