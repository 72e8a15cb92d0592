#pragma once
// The annex of additions behind box 103: its fifty lines on four pages
// (anexo_lineas.h), the window of anexo_ventana.h. Opened by the declaration
// form through the dispatcher, key "frmAnexo103"; its result is the total.
// The income totals go to the assistants of boxes 540 (gross) and 731 (net).
#include "formulario/detalles/adiciones/anexo_ventana.h"

namespace detalles {

class FrmAnexo103 : public DialogoAnexo {
    Q_OBJECT
public:
    explicit FrmAnexo103(QWidget* padre = nullptr);

    // The dispatcher's values; boxes 100 and 101 are kept, never used.
    QString ValorCasilla100, ValorCasilla101;
    QString BaseLimite1;  // the net income total
    QString BaseLimite2;  // the gross income total

protected:
    void LeeEntradas() override;
    anexos::DatosAnexo Datos() const override;
};

}  // namespace detalles
