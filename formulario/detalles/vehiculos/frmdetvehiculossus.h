#pragma once
// The vehicle a registered vehicle replaced: the "_sus" columns of that
// vehicle's row of TMPFKZEvehic (category, plate, date and cost, condition,
// activity, booked expenses), with ind_sustitucion "1". No deduction answers,
// no cost limit, no quota; the replaced vehicle must differ from the
// registered one. Accept validates, saves and closes; Salir asks about
// unsaved changes.
//
// Opened by the vehicle record's box 712 field through the dispatcher, key
// "frmDetVehiculosSus", on the row that editor has just stored (CodCateg,
// DesPlaca); a row that is gone meanwhile is added again under that key.
#include <QString>

#include "formulario/detalles/marco/registro.h"
#include "formulario/detalles/vehiculos/campos_vehiculo.h"

namespace detalles {

class frmDetVehiculosSus : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetVehiculosSus(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    QString CodCateg, DesPlaca;  // the registered vehicle

    vehiculos::ControlesVehiculo c;

protected:
    bool Form_Load() override;
    void AlCargar(const datos::Fila& fila, bool hallada) override;

private:
    controles::DialogoFila::Descripcion descripcion_();
};

}  // namespace detalles
