#pragma once
// The account row editor: every row of the working trial balance in a
// sorted list of fixed-width items, the sixteen amount boxes of the chosen
// account (open or closed by its type, derived ones following the typing
// through balance::EditorCuenta), "&Aceptar" writing the boxes into the
// account's first row and moving to the next account. It writes only
// TMPFKZABALANCE.
//
// Opened by the declaration form through the dispatcher, key
// "frmDetalleBalance", with the account to preselect (CuentaBalanceActual);
// the plan is estado::PlanContable.
#include <array>

#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/ventana.h"
#include "formulario/declaracion/logica/balance/aritmetica.h"
#include "formulario/shell/despachador.h"

namespace balance {

class frmDetalleBalance : public controles::Ventana, public despachador::ConEntradas {
    Q_OBJECT
public:
    explicit frmDetalleBalance(QWidget* padre = nullptr);

    QString CuentaBalanceActual;
    void RecibeEntradas(const despachador::Valores& valores) override;

    controles::Marco* Frame1 = nullptr;
    controles::Marco* Frame2 = nullptr;
    controles::ListaDesplegable* cboCuentas = nullptr;
    controles::BotonComando* CmdGrabar = nullptr;
    controles::BotonComando* cmdCerrar = nullptr;
    controles::Etiqueta* lblSaldo = nullptr;  // heading of the closing balances
    // The sixteen boxes by column position ("txtSaldoIni(0)" ... "txtniif(1)").
    std::array<controles::CajaTexto*, kColumnas> cajas{};

    // Accounts in the list (16-bit on the designed system; no limit here).
    int NumCuentas = 0;

    void CargaCuentas();
    QString IndicaCuenta(const QString& codigo);
    void cboCuentas_Click();
    void CmdGrabar_Click();
    void cmdCerrar_Click();

    const EditorCuenta& editor() const { return editor_; }

protected:
    bool Form_Load() override;

private:
    void construye();
    void abre(int pos, bool abierta);
    EditorCuenta editor_;
    int espejo_ = 0;  // > 0 while a model write is mirrored into a box
};

}  // namespace balance
