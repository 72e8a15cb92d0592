#pragma once
// The restore of a sent declaration: shows the sending chosen in the sent
// list (Contexto.Parametros: taxpayer number, name, order number, sending
// date, correlative) and, on Recuperar, makes it the stored declaration of
// its period (recuperar::RecuperaDeclaracion), saying whether it did.
#include "formulario/controles/ventana.h"

class QGroupBox;

namespace controles {
class BotonComando;
class CajaTexto;
}  // namespace controles

class FrmRecuperar : public controles::Ventana {
    Q_OBJECT
public:
    explicit FrmRecuperar(QWidget* padre = nullptr);

    void CmdGrabar_Click();
    void CmdCancelar_Click();

    QGroupBox* Frame1;
    controles::CajaTexto* TxtRuc;
    controles::CajaTexto* TxtRazon;
    controles::CajaTexto* TxtNOrden;
    controles::CajaTexto* TxtFechaE;
    controles::BotonComando* CmdGrabar;
    controles::BotonComando* CmdCancelar;

protected:
    bool Form_Load() override;

private:
    QString parametro(int i) const;
};
