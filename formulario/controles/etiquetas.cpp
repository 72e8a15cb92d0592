#include "formulario/controles/etiquetas.h"

#include <QMouseEvent>

namespace controles {

Etiqueta::Etiqueta(const QString& caption, QWidget* parent) : ControlVB(parent) {
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

QString Etiqueta::TextoMostrado(const QString& caption) {
    QString r;
    r.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                r += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        r += caption.at(i);
    }
    return r;
}

void Etiqueta::setCaption(const QString& c) {
    caption_ = c;
    setText(TextoMostrado(c));
}

void Etiqueta::setBackColor(ColorVB c) {
    backColor_ = c;
    aplicaColores();
}

void Etiqueta::setForeColor(ColorVB c) {
    foreColor_ = c;
    aplicaColores();
}

void Etiqueta::aplicaColores() { PintaFondo(this, backColor_, foreColor_); }

void Etiqueta::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

Marco::Marco(const QString& caption, QWidget* parent) : ControlVB(caption, parent) {}

void Marco::setBackColor(ColorVB c) {
    backColor_ = c;
    PintaFondo(this, c);
}

void Marco::mouseReleaseEvent(QMouseEvent* e) {
    QGroupBox::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

void Marco::mouseMoveEvent(QMouseEvent* e) {
    // Only over the frame itself: moves over the controls inside it (those
    // that track no moves hand them up) are theirs.
    if (!childAt(e->position().toPoint()))
        emit MouseMove(BotonesRatonDe(e->buttons()), EstadoShiftDe(e->modifiers()),
                       int(e->position().x()), int(e->position().y()));
    QGroupBox::mouseMoveEvent(e);
}

}  // namespace controles
