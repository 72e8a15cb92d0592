// kelvoran: the stand-in for the suite host (suite/ventana_kelvoran.h). With
// --declform it starts declform once its window is up.
#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include "suite/ventana_kelvoran.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
