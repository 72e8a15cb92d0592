/*
 * Opens the annex window on the list of deductions, whose lines get no limit bases and no UIT,
 * hence the empty values.
 */
#include "formulario/detalles/adiciones/frmanexo105.h"

namespace detalles {

FrmAnexo105::FrmAnexo105(QWidget* padre) : DialogoAnexo(anexos::Deducciones(), padre) {
    setObjectName(QStringLiteral("FrmAnexo105"));
}

void FrmAnexo105::LeeEntradas() {
    RentasInternacionales = Entrada(QStringLiteral("RentasInternacionales"));
}

anexos::DatosAnexo FrmAnexo105::Datos() const { return {anexo().numero, {}, {}, {}}; }

}  // namespace detalles
