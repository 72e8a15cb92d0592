// declform: started by the suite host, beside its window "Kelvoran".
#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "comun/config/plataforma.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/avanceqt.h"
#include "formulario/controles/mensajesqt.h"
#include "formulario/shell/aplicacion.h"
#include "formulario/shell/arranque.h"
#include "formulario/shell/cwindows.h"
#include "formulario/ventanas_programa.h"

int main(int argc, char** argv) {
    mensajes::estableceTituloPrograma("Declaración Pago Anual Impuesto a la Renta");
    // The host is looked for among the X server's windows: without one there
    // is no host, and Main's message goes to the console before any window
    // system is needed.
    if (!cWindows::HayPantalla()) {
        std::fprintf(
            stderr, "%s\n",
            config::LineaSinServidorX("declform", qgetenv("DISPLAY")).toUtf8().constData());
        return arranque::Main() ? 0 : 1;
    }
    // On a Wayland session Qt would take Wayland: the program speaks to the
    // X server the host's window is on (XWayland there), unless the user
    // chose; a platform he chose that cannot start is told, not aborted in Qt.
    config::ArranquePlataforma plataforma("xcb");
    Aplicacion app(argc, argv);
    if (!plataforma.Inicio(QGuiApplication::platformName(), "declform")) return 1;
    mensajes::instala(std::make_unique<controles::MensajesQt>());
    mensajes::instalaAvance(std::make_unique<controles::AvanceQt>());
    ventanas::RegistraTodas();
    if (!arranque::Main()) return 1;
    return app.exec();
}
