#pragma once
// The statements' operand rows: each box's amount read afresh on every call.
#include <cmath>
#include <initializer_list>

#include "formulario/declaracion/logica/casillas.h"

namespace declaracion::calculo {

// An operand: the box's amount added, or its absolute value subtracted
// (a negative box number).
using Operandos = std::initializer_list<int>;

// `absolutos` adds the added boxes by their magnitude too.
inline double Suma(const Casillas& cas, Operandos ops, bool absolutos) {
    double r = 0;
    for (int op : ops) {
        const double v = cas.Monto(std::abs(op));
        if (op < 0)
            r -= std::fabs(v);
        else
            r += absolutos ? std::fabs(v) : v;
    }
    return r;
}

}  // namespace declaracion::calculo
