#pragma once
// The rows of box 464's cost of sales and its seven "Otros Conceptos" (791 to
// 797), which are stored under their own numbers whatever their sign. A
// declaration stored earlier kept a negative one under its number less 200:
// 591 to 593 belong to no one else, but 594 to 597 are also box 328's asset
// classes 6 to 9, whose final balances are never negative, so a row there is
// an other concept only when it is negative.
#include <QString>
#include <QVariantList>

namespace declaracion {

// The other concept (791 to 797) a stored row of `casilla` holding `valor`
// stands for; 0 when it is none.
int OtroConceptoDe(int casilla, double valor);

// The condition on casilla and i_valor of the cost of sales' rows of a
// declaration (755 to 778, 511 to 516, 791 to 797 and the earlier rows of the
// other concepts), and its values; the same in DET and TMPFKZEDET.
QString CondicionFilasCostos();
QVariantList ParametrosFilasCostos();

}  // namespace declaracion
