#include "formulario/controles/barra.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace controles {

BarraDesplazamiento::BarraDesplazamiento(Qt::Orientation orientacion, QWidget* padre)
    : QScrollBar(orientacion, padre) {
    setFocusPolicy(Qt::TabFocus);
}

void BarraDesplazamiento::paintEvent(QPaintEvent* e) {
    QScrollBar::paintEvent(e);
    if (!hasFocus()) return;
    QStylePainter p(this);
    QStyleOptionFocusRect marco;
    marco.initFrom(this);
    marco.rect = rect().adjusted(1, 1, -1, -1);
    marco.backgroundColor = palette().color(QPalette::Window);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, marco);
}

}  // namespace controles
