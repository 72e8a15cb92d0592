#pragma once
// The reorganised companies behind box 278: the box's rows of TMPFKXUREOEMP
// in a grid, the row editor frmDetEmpresasReorg to add or change one, and
// the number of companies handed back to the box (not a sum).
//
// Opened by the declaration form through the dispatcher, key "frmAnexo278".
// The grid is grdLista ("grdDetalleCasilla"), its data control dtaLista
// ("dtaDatos").
#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmListaDetEmpReorg : public RegistroLista {
    Q_OBJECT
public:
    explicit frmListaDetEmpReorg(QWidget* padre = nullptr);

    controles::Marco* Frame1 = nullptr;  // "Empresas Registradas"
    controles::Etiqueta* Label1 = nullptr;
    controles::CajaTexto* TxtTotalEmpresas = nullptr;

protected:
    bool Form_Load() override;
};

}  // namespace detalles
