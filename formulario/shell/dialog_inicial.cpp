/*
 * Builds a notice with an information icon, a wrapped text that points to the F1 help, and one
 * default button. The constructor creates and lays out the controls; Form_Load sets the help topic
 * and takes the title from MDIFrm. The button ends the dialog through accept().
 */
#include "formulario/shell/dialog_inicial.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "formulario/shell/mdifrm.h"

Dialog_Inicial::Dialog_Inicial(QWidget* padre) : Ventana(padre) {
    setObjectName("Dialog_Inicial");
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setPixmap(style()->standardPixmap(QStyle::SP_MessageBoxInformation));
    Label1 = new QLabel(
        "Para  un  adecuado  registro  de   su  información,  le  sugerimos revisar previamente "
        "las ayudas del QVR, presionando la tecla F1.",
        this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    OKButton = new QPushButton("Aceptar", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &Dialog_Inicial::OKButton_Click);

    // The row layout is created without a parent; addLayout hands it to capa, which belongs to the
    // window, so neither needs a delete.
    auto* fila = new QHBoxLayout;
    fila->addWidget(Picture1, 0, Qt::AlignTop);
    fila->addWidget(Label1, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(fila);
    capa->addWidget(OKButton, 0, Qt::AlignRight);
    resize(420, 130);
}

bool Dialog_Inicial::Form_Load() {
    HelpContextID = 1022;
    setWindowTitle(MDIFrm::Titulo());
    return true;
}

void Dialog_Inicial::OKButton_Click() { accept(); }
