/*
 * Ties the cost-of-sales rows to the numbers they are stored under: one function maps a single row
 * to its other concept, the others build the query's condition and its bound values.
 */
#include "formulario/declaracion/logica/otros_conceptos.h"

namespace declaracion {

int OtroConceptoDe(int casilla, double valor) {
    if (casilla >= 791 && casilla <= 797) return casilla;
    if (casilla >= 591 && casilla <= 593) return casilla + 200;
    // Box 594 holding -5 gives 794; holding 5 or 0 it gives 0.
    if (casilla >= 594 && casilla <= 597 && valor < 0) return casilla + 200;
    return 0;
}

QString CondicionFilasCostos() {
    return QStringLiteral(
        "(val(casilla) >= ? AND val(casilla) <= ?) OR (val(casilla) >= ? AND val(casilla) <= ?) "
        "OR (val(casilla) >= ? AND val(casilla) <= ?) OR (val(casilla) >= ? AND val(casilla) <= "
        "?) OR (val(casilla) >= ? AND val(casilla) <= ? AND val(i_valor) < 0)");
}

QVariantList ParametrosFilasCostos() { return {755, 778, 791, 797, 511, 516, 591, 593, 594, 597}; }

}  // namespace declaracion
