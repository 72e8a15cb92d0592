/*
 * Decides whether the program may run, then brings up its main window. The host's window is looked
 * for first, then the single instance is acquired, and only then is the main window created and
 * loaded. Each failed check shows its own message and returns false, so a refused start never
 * reaches MDIFrm.
 */
#include "formulario/shell/arranque.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "comun/config/instancia.h"
#include "comun/mensajes/mensajes.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/shell/cwindows.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/mdifrm.h"

namespace arranque {

bool Main() {
    estado::objUtilitario = new utilitario::Utilitario;
    auto ventanas = std::make_unique<cWindows>();
    if (!ventanas->CorreApp(TituloHost)) {
        // The host is looked for on the X server: a platform of the user's
        // choice puts both programs' windows elsewhere.
        const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
        // qApp is null when main calls this without a display, so it is tested before the platform
        // name is consulted.
        if (qApp && !plataforma.isEmpty() && QGuiApplication::platformName() != "xcb")
            std::fprintf(stderr,
                         "declform: QT_QPA_PLATFORM=%s: la ventana del Integrador se busca en el "
                         "servidor X, que esa plataforma no usa; quite QT_QPA_PLATFORM o póngala "
                         "en xcb\n",
                         plataforma.constData());
        mensajes::MsgBox("Debe ejecutar este módulo desde el Integrador del QVR",
                         mensajes::vbCritical + mensajes::vbOKOnly, "Error al ejecutar el módulo");
        return false;
    }
    // Held for the rest of the run.
    static std::unique_ptr<config::Instancia> instancia;
    // On a repeated call the earlier Instancia is destroyed before the new one is constructed.
    instancia.reset();
    instancia = std::make_unique<config::Instancia>("declform");
    if (!instancia->adquiere()) {
        // An error text means the acquisition itself failed; an empty one is taken as another copy
        // running.
        if (!instancia->error().isEmpty()) {
            mensajes::MsgBox(instancia->error(), mensajes::vbCritical,
                             "Declaración Pago Anual Impuesto a la Renta");
            return false;
        }
        mensajes::MsgBox("La Aplicación ya se encuentra en ejecución",
                         mensajes::vbInformation + mensajes::vbOKOnly,
                         "Declaración Pago Anual Impuesto a la Renta");
        return false;
    }
    MDIFrm* principal = MDIFrm::Instancia();
    principal->MDIForm_Load();
    // The load may leave principal no longer the existing window, so the pointers are compared
    // before isVisible dereferences it.
    return MDIFrm::Existente() == principal && principal->isVisible() && estado::BaseDatos;
}

}  // namespace arranque
