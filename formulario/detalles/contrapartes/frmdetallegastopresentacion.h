#pragma once
// The representation expenses register: one row of TMPFKYUGASREP per
// counterparty RUC, its name and the annual amount. The accept button holds
// the focus on opening; after a save the dialog refreshes the declaration
// form's section (dtaGastoPresentacion, grdgastosPresent) itself.
#include <QString>

#include "formulario/detalles/marco/registro.h"

namespace controles {
class CajaTexto;
class Etiqueta;
class Marco;
}  // namespace controles

namespace detalles {

class frmDetalleGastoPresentacion : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleGastoPresentacion(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The dispatcher's values: the counterparty RUC of the row to modify
    // (empty when adding) and its document type (always 6).
    QString NroDoc;
    QString TipoDoc;

    controles::Marco* Frame1 = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::CajaTexto* txtDesNomRazon = nullptr;
    controles::CajaTexto* txtgasto = nullptr;

protected:
    bool Form_Load() override;

private:
    // The section's data control and grid of the declaration form, read again.
    static void RefrescaSeccion();
    // Any key typed marks the dialog, even one the filter drops.
    int marcaYFiltra(int filtrada);
};

}  // namespace detalles
