// The income-statement chain and the balance-sheet totals, by the form's
// names (logica/calculos/estado_resultados.h, balance_general.h).
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/calculos/balance_general.h"
#include "formulario/declaracion/logica/calculos/estado_resultados.h"

namespace declaracion {

// ------------------------------------------------------ income statement

void FrmKXI::Calcular463() { calculo::Calcular463(casillas); }
// These wrappers hand over casillas alone, not the calculo() context that the income-tax ones such
// as Calcular504 pass, so they add no other form state to the sums.
void FrmKXI::Calcular466y467() { calculo::Calcular466y467(casillas); }
void FrmKXI::Calcular470y471() { calculo::Calcular470y471(casillas); }
void FrmKXI::Calcular484y485() { calculo::Calcular484y485(casillas); }
void FrmKXI::Calcular487y489() { calculo::Calcular487y489(casillas); }
void FrmKXI::Calcular492y493() { calculo::Calcular492y493(casillas); }

// ------------------------------------------------------------ balance sheet

void FrmKXI::Calcular330() { calculo::Calcular330(casillas); }
// No wrapper here calls another. The order of the totals is therefore not fixed at this level: a
// caller that changes a box feeding several of them has to ask for each one, in the order it
// needs.
void FrmKXI::Calcular342() { calculo::Calcular342(casillas); }
void FrmKXI::Calcular356() { calculo::Calcular356(casillas); }
void FrmKXI::Calcular358() { calculo::Calcular358(casillas); }
void FrmKXI::Calcular390() { calculo::Calcular390(casillas); }
void FrmKXI::Calcular412() { calculo::Calcular412(casillas); }
void FrmKXI::Calcular425() { calculo::Calcular425(casillas); }
void FrmKXI::Calcular426() { calculo::Calcular426(casillas); }

}  // namespace declaracion
