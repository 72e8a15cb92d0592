#pragma once
// The annex record of one hydrocarbon block (TMPFKXOHIDROCAR) on the annex
// kit: the block's description, its opening (annex number, REI, other
// contracts) and LimpiaLote, which clears it for the next block under the
// next annex number.
#include "formulario/detalles/anexos_sector/anexo_registro.h"

namespace detalles {

class frmDetalleHidrocarburos : public RegistroAnexo {
    Q_OBJECT
public:
    explicit frmDetalleHidrocarburos(QWidget* padre = nullptr);
    void RecibeEntradas(const despachador::Valores& valores) override;

    QString NroLote;
    bool ConOtrosContratos = false;

    bool ExisteLote() { return ExisteRegistro(); }
    void LimpiaLote() { LimpiaDatos(); }

protected:
    bool Form_Load() override;
    void AlLimpiar() override;
    QString NumeroCargado() const override { return NroLote; }
    bool AplicaSistema(const sector::anexo::Textos& c) const override;
    bool ConOtros() const override { return ConOtrosContratos; }

private:
    void rotula();
};

}  // namespace detalles
