#pragma once
// The consistency viewer: the validation listing as written, a print
// button, and the accept button that leaves CierreConsistencia at "A".
#include "formulario/controles/ventana.h"

class QLabel;
class QPlainTextEdit;

namespace controles {
class BotonComando;
}

class FrmConsist : public controles::Ventana {
    Q_OBJECT
public:
    explicit FrmConsist(QWidget* padre = nullptr);

    void cmdImprimir_Click();
    void CmdGrabar_Click();

    QLabel* Label1;
    QPlainTextEdit* TxtPreliminar;
    controles::BotonComando* cmdImprimir;
    controles::BotonComando* CmdGrabar;

protected:
    bool Form_Load() override;
};
