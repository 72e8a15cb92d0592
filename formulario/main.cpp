// declform: started by the suite host, beside its window "Kelvoran".
#include <memory>

#include "comun/mensajes/mensajes.h"
#include "formulario/controles/avanceqt.h"
#include "formulario/controles/mensajesqt.h"
#include "formulario/shell/aplicacion.h"
#include "formulario/shell/arranque.h"
#include "formulario/shell/cwindows.h"
#include "formulario/ventanas_programa.h"

int main(int argc, char** argv) {
    mensajes::estableceTituloPrograma("Declaración Pago Anual Impuesto a la Renta");
    // Without a display there is no host: Main's message goes to the console
    // before any window system is needed.
    if (!cWindows::HayPantalla()) return arranque::Main() ? 0 : 1;
    Aplicacion app(argc, argv);
    mensajes::instala(std::make_unique<controles::MensajesQt>());
    mensajes::instalaAvance(std::make_unique<controles::AvanceQt>());
    ventanas::RegistraTodas();
    if (!arranque::Main()) return 1;
    return app.exec();
}
