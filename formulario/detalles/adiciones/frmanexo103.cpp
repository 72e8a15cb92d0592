/*
 * Opens the annex window on the list of additions and hands its lines both income totals and the
 * UIT they need for their limits.
 */
#include "formulario/detalles/adiciones/frmanexo103.h"

#include "comun/parametros/parametros.h"
#include "formulario/shell/estado.h"

namespace detalles {

FrmAnexo103::FrmAnexo103(QWidget* padre) : DialogoAnexo(anexos::Adiciones(), padre) {
    setObjectName(QStringLiteral("FrmAnexo103"));
}

void FrmAnexo103::LeeEntradas() {
    ValorCasilla100 = Entrada(QStringLiteral("ValorCasilla100"));
    BaseLimite1 = Entrada(QStringLiteral("BaseLimite1"));
    BaseLimite2 = Entrada(QStringLiteral("BaseLimite2"));
    ValorCasilla101 = Entrada(QStringLiteral("ValorCasilla101"));
    RentasInternacionales = Entrada(QStringLiteral("RentasInternacionales"));
}

// Relies on LeeEntradas for the bases; the UIT is looked up for the current tax year.
anexos::DatosAnexo FrmAnexo103::Datos() const {
    return {anexo().numero, BaseLimite1, BaseLimite2,
            parametros::ObtieneUIT(Base(), estado::Ejercicio)};
}

}  // namespace detalles
