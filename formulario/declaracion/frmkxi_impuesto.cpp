// Exclusive box pairs, the taxable income, the income tax and the
// advance-payment coefficient: the form's side of logica/calculos/impuesto.
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/calculos/impuesto.h"
#include "formulario/shell/estado.h"

namespace declaracion {

void FrmKXI::pTemCasillas(int primera, int segunda) {
    calculo::pTemCasillas(calculo(), primera, segunda);
}

// The rate goes to the program's TasaImpuesto as the calculation chooses it.
void FrmKXI::Calcular110y111() {
    calculo::Calcular110y111(calculo(), TxtTotalSaldo, estado::TasaImpuesto);
}

void FrmKXI::Calcular113() { calculo::Calcular113(calculo(), estado::TasaImpuesto); }

void FrmKXI::CoeficienteDesde113() { calculo::CoeficienteDesde113(calculo()); }

void FrmKXI::CalcularCoef686() { calculo::CalcularCoef686(calculo()); }

void FrmKXI::CalcularCoef() { calculo::CalcularCoef(calculo()); }

void FrmKXI::Casilla113_LostFocus() {
    if (txtValor[113].Locked()) return;
    CoeficienteDesde113();
}

}  // namespace declaracion
