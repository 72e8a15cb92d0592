// kelvoran: the stand-in for the suite host (suite/ventana_kelvoran.h). With
// --declform it starts declform once its window is up.
#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include "suite/ventana_kelvoran.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    suite::VentanaKelvoran ventana;
    // Beside declform's main window, which stands at the screen's origin.
    ventana.move(700, 40);
    ventana.show();
    if (app.arguments().contains("--declform")) {
        // declform looks for this window as it starts: wait until it is mapped.
        QElapsedTimer espera;
        espera.start();
        while ((!ventana.windowHandle() || !ventana.windowHandle()->isExposed()) &&
               espera.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        QApplication::sync();
        ventana.iniciaDeclform();
    }
    return app.exec();
}
