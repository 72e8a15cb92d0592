#pragma once
// The donations behind box 227: the declaration's rows of TMPFKZIDONAC in a
// grid whose code columns show their parameter texts, the row editor
// frmDetalleDonaciones to add or change one, the sum of the amounts handed
// back to the box, and on leaving one reminder of the deduction limit per
// donation type present.
//
// Opened by the declaration form through the dispatcher, key "frmAnexo227".
// The grid is grdLista ("grdDetalleCasilla"), its data control dtaLista
// ("dtaDatos").
#include <QString>
#include <QStringList>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmListDetDonaciones : public RegistroLista {
    Q_OBJECT
public:
    explicit frmListDetDonaciones(QWidget* padre = nullptr);

    // The reminder of a donation type's limit; "" for a type without one.
    static QString Recordatorio(const QString& tipo);
    // One reminder per distinct type of the declaration's rows, in code
    // order (information box, the caption as title).
    void mensajes();

    controles::Marco* Frame1 = nullptr;  // "Registro Detalle de Donaciones"
    controles::Etiqueta* lblDesTot = nullptr;
    controles::CajaTexto* txtTotalDonaciones = nullptr;

protected:
    bool Form_Load() override;
};

}  // namespace detalles
