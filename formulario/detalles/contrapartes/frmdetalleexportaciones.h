#pragma once
// The exports register: one row of TMPFKZAEXPORTA per DAM and invoice pair
// with the shipping date and both amounts. Salir closes at once, without
// asking; the invoice number is filled with zeros to 8 on leaving it.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmDetalleExportaciones : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleExportaciones(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The dispatcher's values: the key of the row to modify (empty when adding).
    QString NumDam;
    QString NumFactura;

    void txtNum_LostFocus(int Index);

    controles::Marco* Frame1 = nullptr;
    controles::FechaMascara* mkeFecInfTecnico = nullptr;
    controles::ArregloCajas* txtNum = nullptr;         // 0 the DAM, 1 the invoice
    controles::ArregloCajas* txtMontoMerma = nullptr;  // 0 the DAM's amount, 1 the invoice's

protected:
    bool Form_Load() override;
};

}  // namespace detalles
