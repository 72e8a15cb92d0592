/*
 * Derives the income-statement results in sequence, from net sales to the result after the last
 * deductions. Each step reads the pair written by the step before, subtracting the loss box, and
 * adds or subtracts its own item boxes. No step calls the next, so the chain depends on the change
 * reactions.
 */
#include "formulario/declaracion/logica/calculos/estado_resultados.h"

#include "formulario/declaracion/logica/calculos/motor.h"
#include "formulario/declaracion/logica/calculos/operandos.h"

namespace declaracion::calculo {

using motor::formato;

namespace {

// A profit box and its loss box: the profit first, then the magnitude of a
// loss in parentheses.
void EscribePar(const Casillas& cas, int utilidad, int perdida, double r) {
    // Zero counts as a profit. A result of -250 writes 0 in the profit box and (250) in the loss
    // box. The first write's reactions run while the loss box still holds its old text.
    if (r >= 0) {
        cas.txtValor[utilidad].setText(formato(r, texto::MascaraDisplay));
        cas.txtValor[perdida].setText(formato(0, "(#########0)"));
    } else {
        cas.txtValor[utilidad].setText(QStringLiteral("0"));
        cas.txtValor[perdida].setText(formato(std::fabs(r), texto::MascaraParentesis));
    }
}

}  // namespace

void Calcular463(Casillas& cas) {
    const double r = Suma(cas, {461, -462}, true);
    // Net sales have no loss box, so a negative result is written as 0.
    cas.txtValor[463].setText(r >= 0 ? formato(r, texto::MascaraDisplay) : QStringLiteral("0"));
}

void Calcular466y467(Casillas& cas) { EscribePar(cas, 466, 467, Suma(cas, {463, -464}, true)); }

void Calcular470y471(Casillas& cas) {
    EscribePar(cas, 470, 471, Suma(cas, {466, -467, -468, -469}, true));
}

void Calcular484y485(Casillas& cas) {
    EscribePar(cas, 484, 485,
               Suma(cas, {470, -471, -472, 473, 475, 476, 477, -478, -480, 481, -483}, true));
}

void Calcular487y489(Casillas& cas) {
    EscribePar(cas, 487, 489, Suma(cas, {484, -485, -486}, true));
    cas.txtValor[100].setText(cas.txtValor[487].Text());
    cas.txtValor[101].setText(cas.txtValor[489].Text());
}

void Calcular492y493(Casillas& cas) {
    EscribePar(cas, 492, 493, Suma(cas, {487, -489, -490}, true));
}

}  // namespace declaracion::calculo
