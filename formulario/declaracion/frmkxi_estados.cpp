// The income-statement chain and the balance-sheet totals, each step a row
// of operands read afresh from the boxes on every call.
#include <cmath>
#include <initializer_list>

#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"

namespace declaracion {

namespace {

// An operand: the box's amount added, or its absolute value subtracted
// (a negative box number).
using Operandos = std::initializer_list<int>;

double Suma(const Casillas& cas, Operandos ops, bool absolutos) {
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

QString Formato(double v, const char* mascara) {
    return texto::Format(v, QString::fromLatin1(mascara));
}

// A profit box and its loss box: the profit first, then the magnitude of a
// loss in parentheses.
void EscribePar(const Casillas& cas, int utilidad, int perdida, double r) {
    if (r >= 0) {
        cas.txtValor[utilidad].setText(Formato(r, texto::MascaraDisplay));
        cas.txtValor[perdida].setText(Formato(0, "(#########0)"));
    } else {
        cas.txtValor[utilidad].setText(QStringLiteral("0"));
        cas.txtValor[perdida].setText(Formato(std::fabs(r), texto::MascaraParentesis));
    }
}

// A balance-sheet total: `blancos` leaves the total empty when every item
// box is exactly empty.
void Total(const Casillas& cas, int total, Operandos ops, bool blancos, const char* mascara) {
    if (blancos) {
        bool vacias = true;
        for (int op : ops) vacias = vacias && cas.txtValor[std::abs(op)].Text().isEmpty();
        if (vacias) {
            cas.txtValor[total].setText(QString());
            return;
        }
    }
    cas.txtValor[total].setText(Formato(Suma(cas, ops, false), mascara));
}

}  // namespace

// ------------------------------------------------------ income statement

void FrmKXI::Calcular463() {
    const double r = Suma(casillas, {461, -462}, true);
    txtValor[463].setText(r >= 0 ? Formato(r, texto::MascaraDisplay) : QStringLiteral("0"));
}

void FrmKXI::Calcular466y467() {
    EscribePar(casillas, 466, 467, Suma(casillas, {463, -464}, true));
}

void FrmKXI::Calcular470y471() {
    EscribePar(casillas, 470, 471, Suma(casillas, {466, -467, -468, -469}, true));
}

void FrmKXI::Calcular484y485() {
    EscribePar(casillas, 484, 485,
               Suma(casillas, {470, -471, -472, 473, 475, 476, 477, -478, -480, 481, -483}, true));
}

void FrmKXI::Calcular487y489() {
    EscribePar(casillas, 487, 489, Suma(casillas, {484, -485, -486}, true));
    txtValor[100].setText(txtValor[487].Text());
    txtValor[101].setText(txtValor[489].Text());
}

void FrmKXI::Calcular492y493() {
    EscribePar(casillas, 492, 493, Suma(casillas, {487, -489, -490}, true));
}

// ------------------------------------------------------------ balance sheet

void FrmKXI::Calcular330() {
    Total(casillas, 330, {300, 301, 302, 304, -303, 305, 306, 307,  308,  310, 311,
                          313, 314, 315, 316, 317,  325, 327, -328, -326, 329},
          true, texto::MascaraConSigno);
}

void FrmKXI::Calcular342() {
    Total(casillas, 342, {331, 332, 333, 335, 336, 337, 338, 339, 340, 341}, true,
          texto::MascaraDisplay);
}

void FrmKXI::Calcular356() {
    Total(casillas, 356, {344, 345, 346, 347, 348, 349, 350, 352, -353, 354, -355}, false,
          texto::MascaraConSigno);
}

void FrmKXI::Calcular358() { Total(casillas, 358, {342, 356}, false, texto::MascaraConSigno); }

void FrmKXI::Calcular390() {
    Total(casillas, 390,
          {359, 360,  361, 362, 363, 364, 365, 366, -367, 368, 369, 370,  371,  372, 373, 374,
           375, -376, 377, 378, 379, 380, 381, 382, -383, 384, 385, -386, -387, 388, 389},
          true, texto::MascaraConSigno);
}

void FrmKXI::Calcular412() {
    Total(casillas, 412, {401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411}, true,
          texto::MascaraDisplay);
}

void FrmKXI::Calcular425() {
    Total(casillas, 425, {414, 415, 416, -417, 418, 419, 420, 421, -422, 423, -424}, false,
          texto::MascaraConSigno);
}

void FrmKXI::Calcular426() { Total(casillas, 426, {412, 425}, false, texto::MascaraConSigno); }

}  // namespace declaracion
