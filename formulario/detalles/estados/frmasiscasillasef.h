#pragma once
// The counterparts behind one of the fourteen financial-statement boxes
// (receivables, provisions, payables): the box's rows of TMPFKXECASEF, the
// row editor frmAsisCasillasEFIng to add or change one, the importer of a
// casilla detail file, and the sum of the balances in TxtTotalImp, which
// the dispatcher hands back to the box however the dialog closes.
//
// Opened by the declaration form through the dispatcher, key
// "frasiscasillasef", with the box and its heading. A sent declaration's
// rows (already copied into the working table) are only shown.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmAsisCasillasEF : public RegistroLista {
    Q_OBJECT
public:
    explicit frmAsisCasillasEF(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The help topic of a box under a chart-of-accounts plan ("1" the
    // revised general plan); the row editor takes the list's.
    static int Ayuda(const QString& casilla, const QString& plan);

    QString DescripcionCasilla;

    controles::Etiqueta* lblTitulo = nullptr;
    controles::Etiqueta* lblDesTot = nullptr;
    controles::CajaTexto* TxtTotalImp = nullptr;

protected:
    bool Form_Load() override;
    void Form_Activate() override;

private:
    // The document types' short names as the grid's "tipo_doc" value list.
    void CargaTipoDocGrilla();
    void Importa();
};

}  // namespace detalles
