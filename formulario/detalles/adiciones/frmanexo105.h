#pragma once
// The annex of deductions behind box 105: its thirteen lines on one page
// (anexo_lineas.h), the window of anexo_ventana.h. Opened by the declaration
// form through the dispatcher, key "frmAnexo105"; its result is the total.
#include "formulario/detalles/adiciones/anexo_ventana.h"

namespace detalles {

class FrmAnexo105 : public DialogoAnexo {
    Q_OBJECT
public:
    explicit FrmAnexo105(QWidget* padre = nullptr);

protected:
    void LeeEntradas() override;
    anexos::DatosAnexo Datos() const override;
};

}  // namespace detalles
