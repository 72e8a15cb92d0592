#pragma once
// One list for seven amounts, chosen by Casilla: the credits of boxes 125,
// 129 and 136, the other additions and deductions of lines 546 and 554 (all
// TMPFKZECREDITOS rows under their casilla), and the other additions ("1")
// and deductions ("2") of one mining concession or hydrocarbon block
// (TMPFKXUOTRAS rows of NumConcLote, never selected by the annex number).
// The row editor frmDetalleCredReinversIng adds and changes rows; the list
// deletes them and hands back the sum: in parentheses for the credit boxes.
//
// Opened through the dispatcher, key "frmAnexo136"; another Casilla fails
// the load.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmLstDetalleCredReinvers : public RegistroLista {
    Q_OBJECT
public:
    // What differs between the seven lists.
    struct Variante {
        const char* casilla;
        bool bloque;  // TMPFKXUOTRAS rows of a block
        const char* titulo;
        const char* marco;
        const char* etiquetaTotal;
        const char* columnaMonto;
        const char* formatoResultado;
    };
    // The variant of a Casilla (trimmed); null for none of the seven.
    static const Variante* VarianteDe(const QString& casilla);

    explicit frmLstDetalleCredReinvers(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // A block list's annex, concession or block number and regime.
    QString NroAnexo, NumConcLote, Regimen;

    controles::Marco* fraGrid = nullptr;
    controles::Etiqueta* Label12 = nullptr;  // names the total
    controles::Etiqueta* lblTotal = nullptr;

protected:
    bool Form_Load() override;
};

}  // namespace detalles
