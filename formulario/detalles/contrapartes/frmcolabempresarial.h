#pragma once
// A party of a collaboration contract: one row of TMPFKZACOLDET of the
// contract CodContrato, its document, name, percentage and kind (operator
// or participant). A save that would take the contract's percentages above
// 100 is refused. Opened only by the contract dialog (frmcabEmpresarial).
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class Documento;

class frmColabEmpresarial : public RegistroFila {
    Q_OBJECT
public:
    explicit frmColabEmpresarial(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The dispatcher's values: the contract and, modifying, the party's key.
    QString CodContrato;
    QString NroDoc;
    QString TipoDoc;
    QString Tipo;

    // The contract's cap: the typed percentage and the stored ones of the
    // contract (every party; or all but the party edited) above 100.
    bool SuperaPorcentaje() const;
    bool SuperaPorcentajeOtros() const;

    void txtPorcentaje_Change();

    controles::Marco* Frame1 = nullptr;
    controles::ListaDesplegable* cboTipoDoc = nullptr;
    controles::CajaTexto* txtDescDoc = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::CajaTexto* txtDesNomRazon = nullptr;
    controles::CajaTexto* txtPorcentaje = nullptr;
    controles::FamiliaOpciones* Optipopart = nullptr;
    Documento* documento = nullptr;

protected:
    bool Form_Load() override;
    void AlCargar(const datos::Fila& fila, bool hallada) override;

private:
    // The kind of party chosen ("0" operator, "1" participant, "" none).
    QString tipoElegido() const;
    // The typed percentage plus the contract's stored ones, in hundredths,
    // leaving out the party edited when `sinEsta`.
    bool supera(bool sinEsta) const;
    // The contract's percentages; and all but the party edited's.
    controles::ConsultaPorClave porcentajes_, porcentajesOtros_;
};

}  // namespace detalles
