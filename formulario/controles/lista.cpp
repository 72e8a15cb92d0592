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

#include "formulario/controles/rueda.h"
#include "formulario/controles/ventana.h"

namespace controles {

namespace {

// The open list's items show their shown parts.
class DelegadoVisible : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        o->text = ListaDesplegable::ParteVisible(o->text);
    }
};

}  // namespace

ListaDesplegable::ListaDesplegable(QWidget* parent, const QString& nombre) : ControlVB(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
    InstalaRuedaDelFoco();
    setEditable(false);
    // The style's menu-like items shorten a long text in its middle; plain
    // items are cut at the list's edge, as the design shows them.
    setItemDelegate(new DelegadoVisible(this));
    connect(this, &QComboBox::currentIndexChanged, this, &ListaDesplegable::indiceCambiado);
    QAbstractItemModel* m = model();
    for (auto senal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m, senal, this, &ListaDesplegable::anchoVisibleCambiado);
    connect(m, &QAbstractItemModel::dataChanged, this, &ListaDesplegable::anchoVisibleCambiado);
    connect(m, &QAbstractItemModel::modelReset, this, &ListaDesplegable::anchoVisibleCambiado);
    aplicaColores();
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
    aplicaAnchoVisible();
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
    aplicaAnchoVisible();  // the items have come at once: the box is as wide now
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
    fondoPropio_ = true;
    aplicaColores();
}

void ListaDesplegable::aplicaColores() {
    // Without a colour of its own the box is a button over a window's list.
    const ColorVB boton = fondoPropio_ ? backColor_ : vbButtonFace;
    PintaColores(this, {{QPalette::Base, QPalette::Text, backColor_, vbWindowText},
                        {QPalette::Button, QPalette::ButtonText, boton,
                         fondoPropio_ ? vbWindowText : vbButtonText},
                        {QPalette::Window, QPalette::WindowText, boton,
                         fondoPropio_ ? vbWindowText : vbButtonText}});
}

void ListaDesplegable::changeEvent(QEvent* e) {
    ControlVB::changeEvent(e);
    if (e->type() == QEvent::ApplicationPaletteChange) aplicaColores();
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        anchoVisibleCambiado();
        aplicaAnchoVisible();
    }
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

QString ListaDesplegable::ParteVisible(const QString& item) {
    // codes are figures: a name after the blanks (a code first, its name
    // further on) is shown
    static const QString blancos(8, u' ');
    const auto cifras = [&](qsizetype desde) {
        for (qsizetype i = desde; i < item.size(); ++i)
            if (!item[i].isDigit() && !QStringView(u" .,-()/").contains(item[i])) return false;
        return true;
    };
    qsizetype relleno = item.indexOf(blancos);
    while (relleno >= 0 && !cifras(relleno)) relleno = item.indexOf(blancos, relleno + 1);
    QString r = relleno < 0 ? item : item.left(relleno);
    while (!r.isEmpty() && r.back().isSpace()) r.chop(1);
    return r;
}

void ListaDesplegable::initStyleOption(QStyleOptionComboBox* o) const {
    QComboBox::initStyleOption(o);
    o->currentText = ParteVisible(o->currentText);
}

int ListaDesplegable::AnchoVisibleCaja() const {
    const QFontMetrics fm = fontMetrics();
    int mayor = 0;
    for (int i = 0; i < count(); ++i)
        mayor = qMax(mayor, fm.horizontalAdvance(ParteVisible(itemText(i))));
    if (mayor == 0) return 0;
    // the frame, the margins and the arrow around the label
    QStyleOptionComboBox o;
    initStyleOption(&o);
    const QSize todo = style()->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(0, 0), this);
    const QRect campo =
        style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this);
    return mayor + 2 + qMax(todo.width(), o.rect.width() - campo.width());
}

void ListaDesplegable::anchoVisibleCambiado() {
    // items come one by one: measured once they have come
    if (anchoPendiente_) return;
    anchoPendiente_ = true;
    if (isVisible())
        QMetaObject::invokeMethod(
            this, [this] { aplicaAnchoVisible(); }, Qt::QueuedConnection);
}

void ListaDesplegable::aplicaAnchoVisible() {
    if (!anchoPendiente_) return;
    anchoPendiente_ = false;
    // no wider than its window can be on the screen, as far in from the
    // right as the box stands from the left: past that the open list, as
    // wide as the screen, shows the rest
    const int desde = window() == this ? 0 : mapTo(window(), QPoint(0, 0)).x();
    const int ancho = std::min(AnchoVisibleCaja(), CabeEnPantalla(this).width() - 2 * desde);
    if (ancho > maximumWidth()) setMaximumWidth(ancho);
    if (ancho > minimumWidth()) setMinimumWidth(ancho);
    // a box placed by hand, with no layout to take the new minimum
    if (ancho > width() && parentWidget() && !parentWidget()->layout()) resize(ancho, height());
}

bool ListaDesplegable::event(QEvent* e) {
    // measured before the window first lays itself out, and as shown
    if (e->type() == QEvent::Polish || e->type() == QEvent::Show) aplicaAnchoVisible();
    return ControlVB::event(e);
}

int ListaDesplegable::AnchoVisibleItems() const {
    llenaPendiente();
    const QFontMetrics fm(view()->font());
    int mayor = 0;
    for (int i = 0; i < count(); ++i)
        mayor = qMax(mayor, fm.horizontalAdvance(ParteVisible(itemText(i))));
    if (mayor == 0) return 0;
    // the item's margins, the frame and a scroll bar
    return mayor + 2 * view()->frameWidth() + 12 +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void ListaDesplegable::showPopup() {
    llenaPendiente();
    if (locked_) return;
    // As wide as the box, its set width or its items' shown texts, never as
    // its longest item: the codes the items carry past their blanks stay out
    // of sight, cut, not shortened with an ellipsis. Never wider than the
    // screen.
    const QScreen* pantalla = screen();
    const QRect util = pantalla ? pantalla->availableGeometry() : QRect();
    int ancho = std::max({anchoLista_, width(), AnchoVisibleItems()});
    // short of the screen's size: the window system may nudge it inwards
    constexpr int kHolgura = 8;
    if (util.isValid()) ancho = qMin(ancho, util.width() - kHolgura);
    view()->setTextElideMode(Qt::ElideNone);
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view()->setMinimumWidth(0);
    QComboBox::showPopup();
    QWidget* caja = view()->window();
    if (caja == window()) return;
    // The list starts under its box, as far as the screen lets it.
    QRect r = caja->geometry();
    r.setWidth(ancho);
    r.moveLeft(mapToGlobal(QPoint(0, 0)).x());
    if (util.isValid()) {
        // its frame on the screen too
        const QRect f = caja->frameGeometry();
        const QRect g = caja->geometry();
        const QRect dentro =
            util.marginsRemoved(QMargins(g.left() - f.left(), g.top() - f.top(),
                                         f.right() - g.right(), f.bottom() - g.bottom()));
        r.setWidth(std::min(r.width(), dentro.width() - kHolgura));
        r.setHeight(std::min(r.height(), dentro.height() - kHolgura));
        if (r.right() > dentro.right()) r.moveRight(dentro.right());
        if (r.left() < dentro.left()) r.moveLeft(dentro.left());
        if (r.bottom() > dentro.bottom()) r.moveBottom(dentro.bottom());
        if (r.top() < dentro.top()) r.moveTop(dentro.top());
    }
    if (r != caja->geometry()) caja->setGeometry(r);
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
    // (a list the user is not in never sees the turn, InstalaRuedaDelFoco)
    llenaPendiente();
    if (locked_) {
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
