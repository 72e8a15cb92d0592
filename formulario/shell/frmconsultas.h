#pragma once
// The lookup window: banks, countries or UIT values by date (OpcionMenu 1,
// 2, 3), read from the parameter table for viewing only.
#include "formulario/controles/ventana.h"

namespace controles {
class BotonComando;
class ControlDatos;
class GrillaDatos;
}  // namespace controles

class FrmConsultas : public controles::Ventana {
    Q_OBJECT
public:
    explicit FrmConsultas(QWidget* padre = nullptr);

    void CmdSalir_Click();

    controles::GrillaDatos* grdBancos;
    controles::ControlDatos* Dta1;
    controles::BotonComando* CmdSalir;

protected:
    bool Form_Load() override;
    void Form_Activate() override;
};
