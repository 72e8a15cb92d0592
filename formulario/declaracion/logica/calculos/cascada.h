#pragma once
// The order in which a box's change runs the calculations: one table of
// rows (cascada.cpp), each a set of boxes with its ordered steps, the
// calculations of this folder and the rules of reglas.h. Every write of a
// box runs its row at once, nested inside the write (Casillas::Change); the
// cascade ends only because a write of the same text raises nothing.
//
//   calculo::Cascada e{memoria, {totalSaldo, perdidaCargada}, tasa};
//   cas.Change = [&](int n) { calculo::CambiaCasilla(c, e, n); };
#include <QString>
#include <QStringList>

#include "formulario/declaracion/logica/calculos/entorno.h"
#include "formulario/declaracion/logica/calculos/renta_neta.h"

namespace declaracion::calculo {

// What the steps keep beside the boxes, the caller's for as long as its
// boxes live.
struct Cascada {
    Memoria& memoria;   // 103, 105 and 108 against the stored rows
    Perdidas perdidas;  // the loss years' balances
    QString& tasa;      // the income-tax rate 110 and 113 choose
    // Optional trace of the steps run ("box:step"), for tests.
    QStringList* pasos = nullptr;
};

// Runs the row of box `casilla`, if it has one and its plan option holds:
// its steps in order, a "not while loading" marker ending it during a load
// and an "only" marker keeping the next step to one box of the row.
void CambiaCasilla(const Calculo& c, Cascada& e, int casilla);

}  // namespace declaracion::calculo
