#pragma once
// The location window: the user picks a location code with the suite's
// picker. Address mode (UbigeoDireccion) exchanges UbigeoCodigo and
// UbigeoDescripcion, zone mode UbigeoCodigoZona with the zone settings of
// UbigeoZona ("1", "2"). Accepting an empty pick shows the agency's text 39
// and leaves the caller's code as it was; Cancelar changes nothing.
#include "formulario/controles/ventana.h"

namespace controles {
class ArregloBotones;
class UbigeoQVR;
}  // namespace controles

class frmUbigeo : public controles::Ventana {
    Q_OBJECT
public:
    explicit frmUbigeo(QWidget* padre = nullptr);

    void cmdAccion_Click(int Index);

    controles::UbigeoQVR* UbigeoQVR1;
    controles::ArregloBotones* cmdAccion;

protected:
    bool Form_Load() override;
};
