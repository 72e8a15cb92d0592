/*
 * Keeps one program-wide waiting flag and mirrors it in at most one Qt override cursor, with a
 * count of live scopes deciding when the last one clears it.
 */
#include "formulario/controles/puntero.h"

#include <QApplication>
#include <QCursor>

namespace controles {

namespace {
bool enEspera = false;
bool cursorPuesto = false;
int scopes = 0;

void aplica(bool espera) {
    if (espera == enEspera) return;
    enEspera = espera;
    // Exactly one override cursor while waiting, never a stack of them.
    if (espera) {
        // The flag is already set, so the state reads as waiting even without a QApplication;
        // `cursorPuesto` stays false and nothing is restored later.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        cursorPuesto = true;
    } else if (cursorPuesto) {
        QApplication::restoreOverrideCursor();
        cursorPuesto = false;
    }
}
}  // namespace

void PunteroEspera() { aplica(true); }
void PunteroNormal() { aplica(false); }
bool PunteroEnEspera() { return enEspera; }

PunteroOcupado::PunteroOcupado() {
    ++scopes;
    aplica(true);
}

PunteroOcupado::~PunteroOcupado() {
    // With two nested scopes, the inner end leaves 1 and the hourglass stays.
    if (--scopes == 0) aplica(false);
}

int PunteroOcupado::vivos() { return scopes; }

PunteroSuspendido::PunteroSuspendido() : estaba_(enEspera) { aplica(false); }
PunteroSuspendido::~PunteroSuspendido() {
    if (estaba_) aplica(true);
}

}  // namespace controles
