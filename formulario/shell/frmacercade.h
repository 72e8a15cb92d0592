/*
 * Declares the window with its controls as public pointers, which the constructor creates and
 * Form_Load partly fills with the year and version texts.
 */
#pragma once
// The about box.
#include "formulario/controles/ventana.h"

class QLabel;
class QFrame;
class QPushButton;

class frmAcercade : public controles::Ventana {
    Q_OBJECT
public:
    explicit frmAcercade(QWidget* padre = nullptr);

    void cmdAceptar_Click();

    QFrame* SSPanel1;
    QLabel* Image1;
    QLabel* Text2;
    QLabel* Text1;
    QLabel* txtVersion;
    QLabel* Text3;
    QLabel* Text4;
    QFrame* Line1;
    QPushButton* cmdAceptar;

protected:
    bool Form_Load() override;
};
