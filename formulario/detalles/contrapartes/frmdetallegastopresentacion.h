#pragma once
// The representation expenses register: one row of TMPFKYUGASREP per
// counterparty RUC, its name and the annual amount. The accept button holds
// the focus on opening; after each save from the accept button the dialog
// asks its launcher to read the declaration form's section again
// (dtaGastoPresentacion, grdgastosPresent), so an added row shows there
// while the dialog stays open.
#include <QString>
#include <functional>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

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
    // The launcher's refresh of the section (despachador::Argumentos::Refresca).
    std::function<void()> RefrescaSeccion;

    controles::Marco* Frame1 = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::CajaTexto* txtDesNomRazon = nullptr;
    controles::CajaTexto* txtgasto = nullptr;

protected:
    bool Form_Load() override;

private:
    // Any key typed marks the dialog, even one the filter drops.
    int marcaYFiltra(int filtrada);
};

}  // namespace detalles
