#pragma once
// The print windows are placed in twips for the toolkit's small type; under a
// desktop's larger font their texts need more room than designed. These grow
// a designed row, and what holds it, to what its texts need: never smaller
// than designed, the designed gaps kept.
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <algorithm>
#include <initializer_list>

namespace impresion_ventanas {

// Left to right from the first's designed place, each widget at least its
// text's width (a box the least it can show in) and height; returns the
// row's right edge.
inline int CreceEnFila(std::initializer_list<QWidget*> fila) {
    int derecha = -1, derechaDisenada = -1;
    for (QWidget* w : fila) {
        const QRect d = w->geometry();
        const int x = derecha < 0 ? d.x() : std::max(d.x(), derecha + (d.x() - derechaDisenada));
        w->setGeometry(x, d.y(), std::max(d.width(), w->minimumSizeHint().width()),
                       std::max(d.height(), w->sizeHint().height()));
        derechaDisenada = d.x() + d.width();
        derecha = x + w->width();
    }
    return derecha;
}

// `padre`'s size grown to its shown children's reach and a margin.
inline QSize Alcance(const QWidget* padre, int margen) {
    QSize s = padre->size();
    for (const QWidget* w : padre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden())
            s = s.expandedTo(
                QSize(w->geometry().right() + 1 + margen, w->geometry().bottom() + 1 + margen));
    return s;
}

// The top of what a frame holds: below its title in the font in use.
inline int BajoElTitulo(const QGroupBox* marco) {
    QStyleOptionGroupBox o;
    o.initFrom(marco);
    o.text = marco->title();
    o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return marco->style()
               ->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, marco)
               .bottom() +
           1;
}

// `w` moved down, when needed, to stand `hueco` below `arriba`.
inline void Debajo(QWidget* w, const QWidget* arriba, int hueco) {
    w->move(w->x(), std::max(w->y(), arriba->geometry().bottom() + 1 + hueco));
}

}  // namespace impresion_ventanas
