/*
 * Keeps the declaration's data in plain fields and mirrors them in permanent labels. Each setter
 * stores its value and calls muestra(), which rewrites every label, so the order of the calls does
 * not matter.
 */
#include "formulario/controles/barraestado.h"

#include <QLabel>

namespace controles {

BarradeEstadoQVR::BarradeEstadoQVR(QWidget* parent, const QString& nombre) : QStatusBar(parent) {
    setObjectName(nombre);
    setSizeGripEnabled(false);
    lblDoc_ = campo(QStringLiteral("numdoc"), 0);
    // The only field with a stretch factor: the name takes the spare width, the others keep to
    // their content.
    lblRazon_ = campo(QStringLiteral("razonsocial"), 1);
    lblPeriodo_ = campo(QStringLiteral("periodo_ejercicio"), 0);
    lblFormulario_ = campo(QStringLiteral("formulario"), 0);
    lblSemana_ = campo(QStringLiteral("semana"), 0);
    // Comes last because muestra() writes to all five labels.
    muestra();
}

QLabel* BarradeEstadoQVR::campo(const QString& nombre, int estirar) {
    auto* l = new QLabel(this);
    l->setObjectName(nombre);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A name holding "<" or "&" shows as typed, never as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(estirar ? 200 : 90);
    addPermanentWidget(l, estirar);
    return l;
}

void BarradeEstadoQVR::muestra() {
    const QString doc = esruc_ == 1 ? QStringLiteral("RUC: ") : QStringLiteral("Doc.: ");
    lblDoc_->setText(doc + numdoc_);
    lblRazon_->setText(razonsocial_);
    lblPeriodo_->setText(QStringLiteral("Periodo: ") + periodo_);
    lblFormulario_->setText(QStringLiteral("Formulario: ") + formulario_);
    lblSemana_->setText(QStringLiteral("Semana: ") + QString::number(semana_));
    // Week 0 means not set: its label is hidden, though its text is still written.
    lblSemana_->setVisible(semana_ != 0);
}

void BarradeEstadoQVR::setEsruc(int v) {
    esruc_ = v;
    muestra();
}
void BarradeEstadoQVR::setNumdoc(const QString& v) {
    numdoc_ = v;
    muestra();
}
void BarradeEstadoQVR::setRazonsocial(const QString& v) {
    razonsocial_ = v;
    muestra();
}
void BarradeEstadoQVR::setPeriodo_ejercicio(const QString& v) {
    periodo_ = v;
    muestra();
}
void BarradeEstadoQVR::setFormulario(const QString& v) {
    formulario_ = v;
    muestra();
}
void BarradeEstadoQVR::setSemana(int v) {
    semana_ = v;
    muestra();
}

// Gives the text as shown, prefix included ("RUC: " before the number), and an empty string for an
// unknown name.
QString BarradeEstadoQVR::textoCampo(const QString& nombre) const {
    auto* l = findChild<QLabel*>(nombre, Qt::FindDirectChildrenOnly);
    return l ? l->text() : QString();
}

}  // namespace controles
