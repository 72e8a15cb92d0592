// The identification tab's gate: the tab changes of SSTab1 ask it before the
// user leaves the identification answers behind. It reads the form through
// the validation's view and records nothing.
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/frmkxi_validacion.h"
#include "formulario/declaracion/logica/validacion.h"
#include "formulario/declaracion/logica/validacion_reglas.h"

namespace declaracion {

bool FrmKXI::ValidaContForm1() {
    VistaFormulario vista(*this);
    validacion::Corrida corrida(vista, vista, GlobalesDelPrograma(), QString());
    return validacion::Comprueba(validacion::PreviasIdentificacion(), corrida);
}

}  // namespace declaracion
