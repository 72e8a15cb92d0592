/*
 * Computes the balance sheet totals, each from a list of box numbers that Total hands to Suma.
 * Subtotals are read back from their boxes, not recomputed: 358 needs 342 and 356 up to date, and
 * 426 needs 412 and 425, so callers must run those first.
 */
#include "formulario/declaracion/logica/calculos/balance_general.h"

#include "formulario/declaracion/logica/calculos/motor.h"
#include "formulario/declaracion/logica/calculos/operandos.h"

namespace declaracion::calculo {

namespace {

// A total: `blancos` leaves it empty when every item box is exactly empty
// (a text of blanks is not).
void Total(const Casillas& cas, int total, Operandos ops, bool blancos, const char* mascara) {
    if (blancos) {
        bool vacias = true;
        // The sign of an operand is meant for Suma; the box it names is its absolute value, so
        // -303 tests box 303.
        for (int op : ops) vacias = vacias && cas.txtValor[std::abs(op)].Text().isEmpty();
        if (vacias) {
            cas.txtValor[total].setText(QString());
            return;
        }
    }
    cas.txtValor[total].setText(motor::formato(Suma(cas, ops, false), mascara));
}

}  // namespace

void Calcular330(Casillas& cas) {
    Total(cas, 330, {300, 301, 302, 304, -303, 305, 306, 307,  308,  310, 311,
                     313, 314, 315, 316, 317,  325, 327, -328, -326, 329},
          true, texto::MascaraConSigno);
}

void Calcular342(Casillas& cas) {
    Total(cas, 342, {331, 332, 333, 335, 336, 337, 338, 339, 340, 341}, true,
          texto::MascaraDisplay);
}

void Calcular356(Casillas& cas) {
    // With blancos false the total is written even when every item box is empty, whereas 342 would
    // be left empty in that case.
    Total(cas, 356, {344, 345, 346, 347, 348, 349, 350, 352, -353, 354, -355}, false,
          texto::MascaraConSigno);
}

void Calcular358(Casillas& cas) { Total(cas, 358, {342, 356}, false, texto::MascaraConSigno); }

void Calcular390(Casillas& cas) {
    Total(cas, 390,
          {359, 360,  361, 362, 363, 364, 365, 366, -367, 368, 369, 370,  371,  372, 373, 374,
           375, -376, 377, 378, 379, 380, 381, 382, -383, 384, 385, -386, -387, 388, 389},
          true, texto::MascaraConSigno);
}

void Calcular412(Casillas& cas) {
    // Blank when all eleven items are empty; Calcular426 then reads that empty box as one of its
    // two operands.
    Total(cas, 412, {401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411}, true,
          texto::MascaraDisplay);
}

void Calcular425(Casillas& cas) {
    Total(cas, 425, {414, 415, 416, -417, 418, 419, 420, 421, -422, 423, -424}, false,
          texto::MascaraConSigno);
}

void Calcular426(Casillas& cas) { Total(cas, 426, {412, 425}, false, texto::MascaraConSigno); }

}  // namespace declaracion::calculo
