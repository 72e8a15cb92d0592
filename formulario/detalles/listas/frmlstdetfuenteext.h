#pragma once
// The foreign-source tax behind box 123: the box's rows of TMPFKZARTAFTEEXT
// (one per country, document type and number of a foreign payer), the row
// editor frmDetalleFuenteExt to add or change one, and the sum of the tax
// amounts handed back to the box in parentheses.
//
// Opened by the declaration form through the dispatcher, key "frmAnexo123".
// A sent declaration's rows still open on a double click, read-only.
#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmLstDetFuenteExt : public RegistroLista {
    Q_OBJECT
public:
    explicit frmLstDetFuenteExt(QWidget* padre = nullptr);

    // The box's total "##,###,###,###,##0" as the result: "(1,500)", "" when empty.
    static QString Resultado(const QString& total);

    controles::Marco* Frame1 = nullptr;  // "Registro Detalle Fuente Extranjera"
    controles::Etiqueta* lblDesTot = nullptr;
    controles::CajaTexto* TxtTotalEmpresas = nullptr;

protected:
    bool Form_Load() override;
};

}  // namespace detalles
