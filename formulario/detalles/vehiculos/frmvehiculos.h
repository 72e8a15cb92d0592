#pragma once
// Box 877's list: the declaration's vehicles (TMPFKZEvehic) in a grid whose
// codes show their texts, added, modified and deleted through the vehicle
// record (frmDetVehiculos), and the counts of boxes 710 (every vehicle the
// company owns or holds) and 711 (those assigned to direction,
// representation and administration). A delete rewrites box 712 in its own
// transaction; the counts are stored on Aceptar only, Cancelar leaves them.
//
// Opened by the declaration form through the dispatcher, key "frmVehiculos".
#include <QString>
#include <map>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmVehiculos : public RegistroLista {
    Q_OBJECT
public:
    explicit frmVehiculos(QWidget* padre = nullptr);

    // The checks before a new vehicle; false after telling the user why.
    bool ValidaNumeroVehiculos();
    // Boxes 710 and 711 rewritten from their boxes (a blank one has no row).
    void GrabaCasillas();
    void CmdGrabar_Click();
    void txtValor_KeyPress(int casilla, int& KeyAscii);
    void txtValor_LostFocus(int casilla);

    std::map<int, controles::CajaTexto*> txtValor;  // 710, 711
    controles::Marco* fraVehiculos = nullptr;
    controles::BotonComando* CmdGrabar = nullptr;
    controles::BotonComando* CmdCancelar = nullptr;

protected:
    bool Form_Load() override;

private:
    bool menor() const;  // box 710 below box 711
};

}  // namespace detalles
