#include "formulario/controles/lista.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>

namespace controles {

ListaDesplegable::ListaDesplegable(QWidget* parent, const QString& nombre) : ControlVB(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
    setEditable(false);
    // The style's menu-like items shorten a long text in its middle; plain
    // items are cut at the list's edge, as the design shows them.
    setItemDelegate(new QStyledItemDelegate(this));
    connect(this, &QComboBox::currentIndexChanged, this, &ListaDesplegable::indiceCambiado);
}

QSize ListaDesplegable::sizeHint() const {
    const QSize icono = iconSize();
    QSize t(icono.width() + 4, std::max(qCeil(QFontMetricsF(fontMetrics()).height()), 14) + 2);
    t.setHeight(std::max(t.height(), icono.height() + 2));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, t, this);
}

QSize ListaDesplegable::minimumSizeHint() const { return sizeHint(); }

void ListaDesplegable::indiceCambiado(int i) {
    if (silencio_ > 0 || i == ultimo_) {
        ultimo_ = i;
        return;
    }
    ultimo_ = i;
    emit Click();
}

void ListaDesplegable::LlenaAlLeer(Llenado llena) {
    llenaPendiente();
    pendiente_ = std::move(llena);
}

void ListaDesplegable::llena() {
    // taken first: the fill's own Clear and AddItem find nothing waiting
    const Llenado f = std::move(pendiente_);
    pendiente_ = nullptr;
    f(*this);
}

void ListaDesplegable::setListIndex(int i) {
    llenaPendiente();
    if (i < -1 || i >= count()) i = -1;
    setCurrentIndex(i);
}

void ListaDesplegable::AddItem(const QString& t, int indice) {
    llenaPendiente();
    ++silencio_;
    const int antes = currentIndex();
    if (ordenada_) {
        int bajo = 0, alto = count();
        while (bajo < alto) {
            const int medio = (bajo + alto) / 2;
            if (itemText(medio).compare(t, Qt::CaseInsensitive) <= 0)
                bajo = medio + 1;
            else
                alto = medio;
        }
        indice = bajo;
    } else if (indice < 0 || indice > count()) {
        indice = count();
    }
    insertItem(indice, t);
    if (antes < 0 && currentIndex() >= 0) setCurrentIndex(-1);  // adding never chooses
    ultimo_ = currentIndex();
    --silencio_;
}

void ListaDesplegable::AddItems(const QStringList& textos) {
    llenaPendiente();
    if (ordenada_) {
        for (const QString& t : textos) AddItem(t);
        return;
    }
    if (textos.isEmpty()) return;
    ++silencio_;
    const int antes = currentIndex();
    insertItems(count(), textos);
    if (antes < 0 && currentIndex() >= 0) setCurrentIndex(-1);  // adding never chooses
    ultimo_ = currentIndex();
    --silencio_;
}

void ListaDesplegable::RemoveItem(int indice) {
    llenaPendiente();
    if (indice < 0 || indice >= count()) return;
    ++silencio_;
    const bool eraElegido = indice == currentIndex();
    removeItem(indice);
    if (eraElegido) setCurrentIndex(-1);
    ultimo_ = currentIndex();
    --silencio_;
}

void ListaDesplegable::Clear() {
    // what the fill sets besides its items (the list's width) stays
    llenaPendiente();
    ++silencio_;
    clear();
    ultimo_ = -1;
    --silencio_;
}

long ListaDesplegable::ItemData(int i) const {
    llenaPendiente();
    return itemData(i, Qt::UserRole).toLongLong();
}

bool ListaDesplegable::TieneItems(const QStringList& items) const {
    if (ListCount() != items.size()) return false;
    for (int i = 0; i < items.size(); ++i)
        if (itemText(i) != items[i] || itemData(i, Qt::UserRole).toLongLong() != 0) return false;
    return true;
}

void ListaDesplegable::setItemData(int i, long v) {
    llenaPendiente();
    QComboBox::setItemData(i, qlonglong(v), Qt::UserRole);
}

void ListaDesplegable::setBackColor(ColorVB c) {
    backColor_ = c;
    QPalette p = palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, AQColor(c));
        p.setColor(g, QPalette::Button, AQColor(c));
    }
    setPalette(p);
}

void ListaDesplegable::setAnchoLista(int pixeles) {
    llenaPendiente();
    anchoLista_ = pixeles < 0 ? 0 : pixeles;
}

int ListaDesplegable::AnchoPromedioCaracter() const {
    QFontMetrics fm(view()->font());
    const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return fm.horizontalAdvance(letras) / 52;
}

void ListaDesplegable::AnchoListaCaracteres(int caracteres) {
    setAnchoLista(caracteres * AnchoPromedioCaracter());
}

void ListaDesplegable::AjustaAnchoLista() {
    llenaPendiente();
    QFontMetrics fm(view()->font());
    int mayor = 0;
    for (int i = 0; i < count(); ++i) mayor = qMax(mayor, fm.horizontalAdvance(itemText(i)));
    // room for the frame and a scroll bar
    setAnchoLista(mayor + 2 * view()->frameWidth() + 24);
}

void ListaDesplegable::showPopup() {
    llenaPendiente();
    if (locked_) return;
    // As wide as the box or its set width, never as its longest item: the
    // codes the items carry past that width stay out of sight, cut, not
    // shortened with an ellipsis.
    const int ancho = qMax(anchoLista_, width());
    view()->setTextElideMode(Qt::ElideNone);
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view()->setMinimumWidth(0);
    QComboBox::showPopup();
    QWidget* caja = view()->window();
    if (caja == window() || caja->width() == ancho) return;
    // Qt placed its own width, wider, moved left to fit the screen: the
    // list starts under its box again.
    QRect r = caja->geometry();
    r.setWidth(ancho);
    r.moveLeft(mapToGlobal(QPoint(0, 0)).x());
    if (const QScreen* pantalla = screen()) {
        const QRect util = pantalla->availableGeometry();
        if (r.right() > util.right()) r.moveRight(util.right());
        if (r.left() < util.left()) r.moveLeft(util.left());
    }
    caja->setGeometry(r);
}

void ListaDesplegable::keyPressEvent(QKeyEvent* e) {
    llenaPendiente();
    if (teclaDeControl(e)) return;
    if (locked_ && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void ListaDesplegable::wheelEvent(QWheelEvent* e) {
    llenaPendiente();
    if (locked_ || !hasFocus()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

void ListaDesplegable::inputMethodEvent(QInputMethodEvent* e) {
    // a pick-only list searches its items with the composed text
    llenaPendiente();
    QComboBox::inputMethodEvent(e);
}

}  // namespace controles
