/*
 * Makes a scroll bar usable from the keyboard: it takes the focus by Tab, turns plain Left and
 * Right into single steps, and draws a focus frame over the normal bar.
 */
#include "formulario/controles/barra.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "formulario/controles/rueda.h"

namespace controles {

BarraDesplazamiento::BarraDesplazamiento(Qt::Orientation orientacion, QWidget* padre)
    : QScrollBar(orientacion, padre) {
    setFocusPolicy(Qt::TabFocus);
    InstalaRuedaDelFoco();
}

void BarraDesplazamiento::keyPressEvent(QKeyEvent* e) {
    // Qt's scroll bar inverts its controls for the vertical bar's sake, so
    // its horizontal arrows move it backwards.
    const bool izquierda = e->key() == Qt::Key_Left, derecha = e->key() == Qt::Key_Right;
    // Keypad arrows carry KeypadModifier, so that one is let through; any other modifier leaves
    // the key to Qt.
    if ((!izquierda && !derecha) || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QScrollBar::keyPressEvent(e);
        return;
    }
    // Left to right, Left gives true != false, a step down; in a right-to-left layout the two
    // arrows swap.
    const bool baja = izquierda != isRightToLeft();
    triggerAction(baja ? SliderSingleStepSub : SliderSingleStepAdd);
    e->accept();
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
