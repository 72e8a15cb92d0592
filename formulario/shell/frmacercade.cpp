/*
 * Builds the about box: a painted emblem in a raised panel, texts beside it, a distribution notice
 * below and a button that closes it. The constructor creates every control but leaves Text1,
 * txtVersion and Text3 empty. Form_Load fills them, so estado::Ejercicio must be set before the
 * window is loaded.
 */
#include "formulario/shell/frmacercade.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "comun/texto/texto.h"
#include "formulario/controles/puntero.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/mdifrm.h"

namespace {

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto = {}) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

// Paints the emblem in memory, so no image file is needed: a rounded square of 60 pixels, inset by
// 2 on each side of a transparent 64-pixel pixmap, with a centred letter.
QPixmap emblema() {
    QPixmap p(64, 64);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0, 70, 130));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(2, 2, 60, 60, 10, 10);
    // The pen was switched off to give the square no outline; drawText uses the pen, so it has to
    // be set again first.
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(40);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, "K");
    return p;
}

}  // namespace

frmAcercade::frmAcercade(QWidget* padre) : Ventana(padre) {
    setObjectName("frmAcercade");
    setWindowTitle("Acerca de Kelvoran ");
    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName("SSPanel1");
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    Image1 = etiqueta(SSPanel1, "Image1");
    Image1->setPixmap(emblema());
    (new QVBoxLayout(SSPanel1))->addWidget(Image1);

    Text2 = etiqueta(this, "Text2", "Kelvoran");
    QFont grande = Text2->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    Text2->setFont(grande);
    Text1 = etiqueta(this, "Text1");
    txtVersion = etiqueta(this, "txtVersion");
    Text3 = etiqueta(this, "Text3");
    Text4 = etiqueta(this, "Text4",
                     "Programa de libre distribución de la administración tributaria VORKA para la "
                     "presentación de declaraciones; su venta está prohibida.");
    Text4->setWordWrap(true);
    Line1 = new QFrame(this);
    Line1->setObjectName("Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    cmdAceptar = new QPushButton("&Aceptar", this);
    cmdAceptar->setObjectName("cmdAceptar");
    cmdAceptar->setDefault(true);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmAcercade::cmdAceptar_Click);

    auto* textos = new QVBoxLayout;
    // This list fixes the order on screen, top to bottom: heading, tax year, version, update date.
    for (QLabel* l : {Text2, Text1, txtVersion, Text3}) textos->addWidget(l);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(SSPanel1, 0, Qt::AlignTop);
    arriba->addLayout(textos, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba);
    capa->addWidget(Line1);
    capa->addWidget(Text4);
    capa->addWidget(cmdAceptar, 0, Qt::AlignRight);
    resize(400, 230);
}

bool frmAcercade::Form_Load() {
    CentrarForm();
    txtVersion->setText("Versión 1.0");
    Text1->setText("Renta Anual " + estado::Ejercicio + " 3ra Categoría e ITF");
    // Ten characters hold a date written like 01/01/2018. The start position depends on how
    // FuncionVersion lays out its text, so the two must change together.
    Text3->setText("Actualización al " + texto::Mid(MDIFrm::FuncionVersion(), 5, 10));
    controles::PunteroNormal();
    HelpContextID = 1037;
    return true;
}

void frmAcercade::cmdAceptar_Click() { accept(); }
