#include "formulario/controles/lista.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>

namespace controles {

ListaDesplegable::ListaDesplegable(QWidget* parent, const QString& nombre) : ControlVB(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
    setEditable(false);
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

void ListaDesplegable::setListIndex(int i) {
    if (i < -1 || i >= count()) i = -1;
    setCurrentIndex(i);
}

void ListaDesplegable::AddItem(const QString& t, int indice) {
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
    if (indice < 0 || indice >= count()) return;
    ++silencio_;
    const bool eraElegido = indice == currentIndex();
    removeItem(indice);
    if (eraElegido) setCurrentIndex(-1);
    ultimo_ = currentIndex();
    --silencio_;
}

void ListaDesplegable::Clear() {
    ++silencio_;
    clear();
    ultimo_ = -1;
    --silencio_;
}

long ListaDesplegable::ItemData(int i) const { return itemData(i, Qt::UserRole).toLongLong(); }

void ListaDesplegable::setItemData(int i, long v) {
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

void ListaDesplegable::setAnchoLista(int pixeles) { anchoLista_ = pixeles < 0 ? 0 : pixeles; }

int ListaDesplegable::AnchoPromedioCaracter() const {
    QFontMetrics fm(view()->font());
    const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return fm.horizontalAdvance(letras) / 52;
}

void ListaDesplegable::AnchoListaCaracteres(int caracteres) {
    setAnchoLista(caracteres * AnchoPromedioCaracter());
}

void ListaDesplegable::AjustaAnchoLista() {
    QFontMetrics fm(view()->font());
    int mayor = 0;
    for (int i = 0; i < count(); ++i) mayor = qMax(mayor, fm.horizontalAdvance(itemText(i)));
    // room for the frame and a scroll bar
    setAnchoLista(mayor + 2 * view()->frameWidth() + 24);
}

void ListaDesplegable::showPopup() {
    if (locked_) return;
    view()->setMinimumWidth(qMax(anchoLista_, width()));
    QComboBox::showPopup();
}

void ListaDesplegable::keyPressEvent(QKeyEvent* e) {
    if (teclaDeControl(e)) return;
    if (locked_ && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void ListaDesplegable::wheelEvent(QWheelEvent* e) {
    if (locked_ || !hasFocus()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

}  // namespace controles
