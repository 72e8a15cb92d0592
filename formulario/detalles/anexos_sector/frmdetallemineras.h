#pragma once
// The annex record of one mining concession (TMPFKYIMINERIA) on the annex
// kit: annex 0 holds the concessions not linked to stabilised investments
// (no agreement fields), the others one linked concession each. Its own
// part: the headings, the credit frame never shown (boxes 270 and 28-36,
// whose box 34 a rule reads) and NuevoRegistro, which clears it for the
// next concession; after annex 0 the next number is CuentaTotMineras.
#include "formulario/detalles/anexos_sector/anexo_registro.h"

namespace detalles {

class frmDetalleMineras : public RegistroAnexo {
    Q_OBJECT
public:
    explicit frmDetalleMineras(QWidget* padre = nullptr);
    void RecibeEntradas(const despachador::Valores& valores) override;

    QString NroConcesion;
    bool NoVinculada = false;
    mutable bool SistemaAplica = false;  // set by each run of the loss rule, read by nothing

    // The rows of the declaration in TMPFKYIMINERIA.
    int CuentaTotMineras() const;
    void NuevoRegistro() { LimpiaDatos(); }

protected:
    bool Form_Load() override;
    void AlLimpiar() override;
    QString NumeroCargado() const override { return NroConcesion; }
    bool AplicaSistema(const sector::anexo::Textos& c) const override;
    bool ExcluyentesAlCargar() const override { return true; }
    bool Vinculada() const override;

private:
    void acuerdo(bool visible);
};

}  // namespace detalles
