/*
 * Sums in SQL the working vehicle rows flagged as substituted and stores the total as box 712's
 * working row, reading the sum afresh on each write.
 */
#include "formulario/declaracion/logica/vehiculos.h"

#include "comun/datos/datos.h"
#include "comun/esquema/clave.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/filas_casilla.h"

namespace declaracion {

double SumaGastoSustituido(datos::Base& base, const QString& ruc, const QString& periodo,
                           const QString& formulario) {
    // Condition and bound values come from this one key, so they stay in step; the literal flag
    // adds no placeholder.
    const esquema::ClaveDeclaracion k{texto::Trim(ruc), periodo, formulario, {}};
    const QVariant suma = base.escalar("SELECT SUM(val(MTO_GASTO_SUS)) FROM TMPFKZEvehic WHERE " +
                                           k.condicion() + " AND IND_SUSTITUCION='1'",
                                       k.parametros());
    // SUM over no rows gives NULL, not zero.
    return suma.isNull() ? 0 : suma.toDouble();
}

void GrabaGastoSustituido(datos::Base& base, const QString& ruc, const QString& periodo,
                          const QString& formulario) {
    const double suma = SumaGastoSustituido(base, ruc, periodo, formulario);
    GrabaCasilla(base, QStringLiteral("712"), texto::NumeroATexto(suma), ruc, periodo, formulario,
                 DestinoCasilla::Trabajo);
}

}  // namespace declaracion
