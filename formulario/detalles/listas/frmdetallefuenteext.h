#pragma once
// One foreign payer behind box 123: a row of TMPFKZARTAFTEEXT with casilla
// 123, keyed by country, document type and document number, holding the
// tax paid abroad and the foreign income tax rate.
//
// Opened by frmLstDetFuenteExt through the dispatcher, key
// "frmDetalleFuenteExt": Accion 1 adds one row after another, 2 changes the
// row of CodPais, TipDocExt and DocIdExt (its key then locked). For a sent
// declaration it only shows the row: Aceptar hidden.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmDetalleFuenteExt : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleFuenteExt(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The row to change; all empty when adding.
    QString CodPais, TipDocExt, DocIdExt;

    // The rate as stored: rounded to two decimals, no trailing zeros
    // ("12.50" -> "12.5", "7" -> "7").
    static QString TextoAlicuota(const QString& escrito);

    controles::Marco* Frame1 = nullptr;  // "Identificación"
    controles::ListaDesplegable* CboTipDocND = nullptr;
    controles::Etiqueta* lblDoc = nullptr;
    controles::CajaTexto* txtNumDocND = nullptr;
    controles::Marco* fra001 = nullptr;  // "Detalle de la Inversión en el Extranjero"
    controles::ListaDesplegable* cboPais = nullptr;
    controles::CajaTexto* TxtMtoImpuesto = nullptr;
    controles::CajaTexto* txtmtoAlicuota = nullptr;

protected:
    bool Form_Load() override;
    void AlCargar(const datos::Fila& fila, bool hallada) override;

private:
    void CboTipDocND_Click();
    void txtmtoAlicuota_Change();
    QVariant tipoElegido() const;
    void ponTipo(const QVariant& v);

    // A stored document type its list lacks: the extra item and the code.
    QString extraTipo_, codigoExtraTipo_;
};

}  // namespace detalles
