#pragma once
// The notice shown before a new declaration and before a modification.
#include "formulario/controles/ventana.h"

class QLabel;
class QPushButton;

class Dialog_Inicial : public controles::Ventana {
    Q_OBJECT
public:
    explicit Dialog_Inicial(QWidget* padre = nullptr);

    void OKButton_Click();

    QLabel* Picture1;
    QLabel* Label1;
    QPushButton* OKButton;

protected:
    bool Form_Load() override;
};
