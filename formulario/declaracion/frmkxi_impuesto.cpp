// Exclusive box pairs, the taxable income and the income tax.
#include <cmath>

#include "comun/mensajes/mensajes.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"

namespace declaracion {

void FrmKXI::pTemCasillas(int primera, int segunda) {
    const double a = std::fabs(casillas.Monto(primera));
    const double b = std::fabs(casillas.Monto(segunda));
    if (a == 0 || b == 0) return;
    const QString pregunta = QStringLiteral("Las casillas ") + QString::number(primera) +
                             QStringLiteral(" y ") + QString::number(segunda) +
                             QStringLiteral(" son excluyentes.") + QChar(10) +
                             QStringLiteral("¿Desea registrar información en la casilla ") +
                             QString::number(primera) + QStringLiteral("?.");
    if (mensajes::MsgBox(pregunta,
                         mensajes::vbYesNo + mensajes::vbQuestion + mensajes::vbDefaultButton1,
                         windowTitle()) == mensajes::vbYes) {
        txtValor[segunda].setText(QString());
        enfocaAlSalir(primera);
    } else {
        txtValor[primera].setText(QString());
        enfocaAlSalir(segunda);
    }
}

void FrmKXI::Calcular110y111() {}
void FrmKXI::Calcular113() {}

// ----------------------------------------- hooks of the detail-backed boxes
// Additions and deductions, loss compensation, credits and debt, the
// financial-transactions tax and the fixed-asset totals.

void FrmKXI::Calcular103105(const QString& casilla) { (void)casilla; }
void FrmKXI::Calcular106y107() {}
void FrmKXI::Calcular108(const QString& casilla) { (void)casilla; }
void FrmKXI::Calcular504() {}
void FrmKXI::Calcular506() {}
void FrmKXI::Calcular505_138y139() {}
void FrmKXI::Calcular146() {}
QString FrmKXI::SaldoDeudaTrib() { return QString(); }
void FrmKXI::Calcular126(int casilla) { (void)casilla; }
void FrmKXI::Calcular128(int casilla) { (void)casilla; }
void FrmKXI::Calcular130(int casilla) { (void)casilla; }
void FrmKXI::Calcular131(int casilla) { (void)casilla; }
void FrmKXI::Calcular157() {}
void FrmKXI::Calcular158() {}
void FrmKXI::Calcular159() {}
void FrmKXI::Calcular160() {}
void FrmKXI::Calcular161() {}
void FrmKXI::Calcular165() {}
void FrmKXI::Calcular317417(const QString& casilla) { (void)casilla; }
void FrmKXI::Calcular328428(const QString& casilla) { (void)casilla; }

}  // namespace declaracion
