#pragma once
// What the stand-in host records when it sends a stored declaration: the
// stored rows of every table with a history twin copied into the twin under
// the next correlative of the declaration, the header with its sending date
// and control value, and the order number the suite issues for it.
#include <QString>

namespace datos {
class Base;
}

namespace suite {

struct EnvioRegistrado {
    QString correlativo;  // three digits, "001" for the first sending
    QString control;      // HCAB.control
    QString orden;        // the order number and its two check digits
    QString verificador;
    // Why nothing was recorded (empty: recorded); the declaration as it was.
    QString rechazo;
};

// In one transaction; throws datos::ErrorBase when a write fails (nothing is
// recorded then). numero: the host's number of the sending (up to 10 digits).
// A declaration saved with inconsistencies (estado 9) is not sent: nothing
// is recorded and `rechazo` says why.
EnvioRegistrado RegistraEnvio(datos::Base& base, const QString& ruc, const QString& ejercicio,
                              const QString& numero);

}  // namespace suite
