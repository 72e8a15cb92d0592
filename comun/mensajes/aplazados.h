#pragma once
// Boxes held back while a write transaction is open, so that no one waits on
// a user while the database is locked. A scope object installs the holding
// service; when it ends (after the commit, or after the rollback) the boxes
// held are shown in order on the service that was in use before.
//
//   {
//       mensajes::Aplazamiento avisos;   // before the transaction
//       datos::Transaccion tr(base);
//       ...                             // OK-only boxes are held
//   }                                   // rolled back or committed, then shown
//
// A box that asks a question has no place there: it is answered with its
// default button, without being shown, and logged as a fault.
#include <memory>
#include <vector>

#include "comun/mensajes/mensajes.h"

namespace mensajes {

class Aplazador : public Servicio {
public:
    Respuesta muestra(const Caja& caja) override;
    const std::vector<Caja>& retenidas() const { return retenidas_; }
    std::vector<Caja> toma() { return std::move(retenidas_); }

private:
    std::vector<Caja> retenidas_;
};

class Aplazamiento {
public:
    // Installs the holding service unless one is already in use (an inner
    // scope then leaves the showing to the outer one).
    Aplazamiento();
    // Shows what was held, unless libera() already did.
    ~Aplazamiento();
    Aplazamiento(const Aplazamiento&) = delete;
    Aplazamiento& operator=(const Aplazamiento&) = delete;

    // Puts the previous service back and shows on it the boxes held, in the
    // order they came. Later boxes are shown at once.
    void libera();
    bool activo() const { return aplazador_ != nullptr; }

private:
    Aplazador* aplazador_ = nullptr;
    std::unique_ptr<Servicio> anterior_;
};

}  // namespace mensajes
