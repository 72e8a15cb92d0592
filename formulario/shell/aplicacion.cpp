/*
 * Turns an exception that escapes an event handler into a critical message box and lets the event
 * loop go on. Events delivered by Qt pass through notify, which hands the error's text and number
 * to MuestraErrorNoAtrapado.
 */
#include "formulario/shell/aplicacion.h"

#include <exception>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/sentencias/sentencias.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/traducciones.h"

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {
    // A machine without Qt's catalogue keeps the toolkit's texts in English.
    controles::InstalaTraducciones(this);
}

void Aplicacion::MuestraErrorNoAtrapado(const QString& descripcion, int numero) {
    // The failed command never reached its own default pointer.
    controles::PunteroNormal();
    QString texto = numero != 0 ? sentencias::TextoError(numero, descripcion) : descripcion;
    if (texto.isEmpty()) texto = "Error inesperado.";
    mensajes::MsgBox(texto, mensajes::vbCritical);
}

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const datos::ErrorBase& e) {
        // Only this clause passes a number; the other two leave it at 0, which skips TextoError
        // and shows the description as it stands.
        MuestraErrorNoAtrapado(e.descripcion(), e.numero());
    } catch (const std::exception& e) {
        MuestraErrorNoAtrapado(QString::fromUtf8(e.what()));
    } catch (...) {
        // The empty text becomes "Error inesperado." in the message.
        MuestraErrorNoAtrapado(QString());
    }
    return false;
}
