/*
 * Swaps the message service for one that queues OK-only boxes, then puts the former one back and
 * replays the queue through it.
 */
#include "comun/mensajes/aplazados.h"

#include <QtGlobal>

namespace mensajes {

Respuesta Aplazador::muestra(const Caja& caja) {
    if (caja.botones() == vbOKOnly) {
        retenidas_.push_back(caja);
        return vbOK;
    }
    const Respuesta r = caja.respuestaDefecto();
    qWarning(
        "mensajes: pregunta dentro de una transacción de escritura, respondida con %d sin "
        "mostrarla: %s",
        static_cast<int>(r), qUtf8Printable(caja.texto));
    return r;
}

Aplazamiento::Aplazamiento() {
    // In a nested scope aplazador_ stays null, which makes its libera() do nothing.
    if (dynamic_cast<Aplazador*>(&servicio())) return;
    auto a = std::make_unique<Aplazador>();
    aplazador_ = a.get();
    anterior_ = instala(std::move(a));
}

Aplazamiento::~Aplazamiento() { libera(); }

void Aplazamiento::libera() {
    if (!aplazador_) return;
    // The queue is moved out first, because instala() hands back the Aplazador and dropping that
    // result destroys it.
    std::vector<Caja> cajas = aplazador_->toma();
    aplazador_ = nullptr;
    instala(std::move(anterior_));
    for (const Caja& c : cajas) servicio().muestra(c);
}

}  // namespace mensajes
