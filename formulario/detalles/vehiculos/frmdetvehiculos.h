#pragma once
// The vehicle record: one row of TMPFKZEvehic (a vehicle assigned to
// direction, administration or representation), the answers whether it is
// identified for the deduction of its expenses (within 30 UIT of its cost
// and the quota of the income band) and whether it was substituted, with the
// reason and box 712, the booked expenses of the substituted vehicles.
//
// Box 712's field validates and stores the row at once, then opens the
// editor of the vehicle it replaced (frmDetVehiculosSus) on that row. A new
// vehicle thus stored stays this dialog's own: its accept updates it (moved
// to the key typed since, "_sus" columns and all), where any other row of
// the key typed is refused. A modification writes box 712 with the row, in
// one transaction.
//
// Opened through the dispatcher, key "frmDetVehiculos" (Accion 1 adds,
// 2 modifies the row CodCateg/DesPlaca; a row that is gone closes unseen).
#include <QString>
#include <optional>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"
#include "formulario/detalles/vehiculos/campos_vehiculo.h"
#include "formulario/detalles/vehiculos/limites_vehiculo.h"

namespace detalles {

class frmDetVehiculos : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetVehiculos(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    QString CodCateg, DesPlaca;  // the row to modify

    // The deduction answer (0 "No", 1 "Si") and the substitution answer.
    void OptGastos_Click(int Index);
    void optSustituido_Click(int Index);
    // Box 712's field: validate, store the row, open the substituted vehicle.
    void txtSustituido_Abre();
    // The row of the current key has a substituted vehicle's plate.
    bool ExisteSustituto() const;

    vehiculos::ControlesVehiculo c;
    controles::FamiliaOpciones* OptGastos = nullptr;
    controles::FamiliaOpciones* optSustituido = nullptr;
    controles::Marco* fraSustitucion = nullptr;
    controles::ListaDesplegable* cboSustitucion = nullptr;
    controles::Etiqueta* lblSustitucion = nullptr;
    controles::CajaTexto* txtSustituido = nullptr;

protected:
    bool Form_Load() override;
    void AlCargar(const datos::Fila& fila, bool hallada) override;
    void AlGrabar(datos::Fila& fila) override;

private:
    void construye();
    controles::DialogoFila::Descripcion descripcion_();
    vehiculos::ClaveVehiculo claveActual() const;
    // The vehicle left out of the count of identified ones: the opening
    // key when modifying, the row stored through box 712 when adding.
    std::optional<vehiculos::ClaveVehiculo> editado() const;
    controles::DialogoFila::Regla reglaDuplicado();
    esquema::ClaveDeclaracion claveDeclaracion() const;

    bool hallada_ = false;
    bool temprano_ = false;                           // the write under way is box 712's
    std::optional<vehiculos::ClaveVehiculo> propia_;  // stored by box 712 while adding
};

}  // namespace detalles
