// From the income tax down to the debt, and the financial-transactions tax,
// by the form's names (logica/calculos/deuda.h); the two rectification switches
// those calculations read, from the form's answers.
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/calculos/deuda.h"

namespace declaracion {

// The rectification question and the income-tax check box: the two tests
// differ while the question is unanswered.
bool FrmKXI::abiertoPorSi() const { return respuestas.AbiertoPorSi(); }

QString FrmKXI::textoControl(const char* nombre) const {
    auto* c = Control<controles::CajaTexto>(QString::fromLatin1(nombre));
    return c ? c->Text() : QString();
}

// ------------------------------------------------------------ income tax

void FrmKXI::Calcular504() { calculo::Calcular504(calculo()); }

void FrmKXI::Calcular506() { calculo::Calcular506(casillas); }

void FrmKXI::Calcular505_138y139() { calculo::Calcular505_138y139(calculo()); }

void FrmKXI::Calcular146() { calculo::Calcular146(calculo()); }

QString FrmKXI::SaldoDeudaTrib() { return calculo::SaldoDeudaTrib(casillas); }

// ------------------------------------------- financial-transactions tax

void FrmKXI::Calcular157() { calculo::Calcular157(casillas); }
void FrmKXI::Calcular158() { calculo::Calcular158(casillas); }
void FrmKXI::Calcular159() { calculo::Calcular159(casillas); }
void FrmKXI::Calcular160() { calculo::Calcular160(casillas); }
void FrmKXI::Calcular161() { calculo::Calcular161(casillas); }
void FrmKXI::Calcular165() { calculo::Calcular165(casillas); }

// ---------------------------------------- opening and closing each tax

void FrmKXI::HabilitaCasillasITF(bool abre) { calculo::HabilitaCasillasITF(casillas, abre); }
void FrmKXI::HabilitaCasillasRenta(bool abre) { calculo::HabilitaCasillasRenta(casillas, abre); }

}  // namespace declaracion
