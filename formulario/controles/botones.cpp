/*
 * Implements the option, check and command buttons on top of Qt's own, turning Qt's state changes
 * and clicks into the toolkit's events. An option reports each toggle to its family, which turns
 * the others off, moves the single Tab stop and tells the new selection before Click goes out. The
 * check box raises Click from its state change, so code and user take the same path. The command
 * button sends Enter, Escape and setValue(true) through click(), and an application-wide filter
 * keeps Escape from the cancel button while a popup is open.
 */
#include "formulario/controles/botones.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace controles {

BotonOpcion::BotonOpcion(const QString& caption, QWidget* parent) : ControlVB(caption, parent) {
    setAutoExclusive(false);  // the family keeps exclusivity, and allows none
    connect(this, &QAbstractButton::toggled, this, &BotonOpcion::alternado);
}

void BotonOpcion::setBackColor(ColorVB c) {
    backColor_ = c;
    PintaFondo(this, c);
}

// With Qt's exclusivity off, the default step would turn an option that is on off again at a
// second click.
void BotonOpcion::nextCheckState() {
    if (!isChecked()) setChecked(true);
}

void BotonOpcion::keyPressEvent(QKeyEvent* e) {
    if (teclaDeControl(e)) return;
    const int k = e->key();
    const bool flecha =
        k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right;
    if (flecha && familia_ && !(e->modifiers() & ~Qt::KeypadModifier)) {
        // Arrows move to the next usable element of the family and turn it
        // on (wrapping round), as in an option group of the toolkit.
        e->accept();
        const bool adelante = k == Qt::Key_Down || k == Qt::Key_Right;
        // The search starts after this element and wraps. With 0, 1, 2 and Down on 2, (2 + 1) % 3
        // gives 0; for Up on 0 the list is reversed to 2, 1, 0, so the same sum gives element 2.
        // It ends before coming back to this element.
        std::vector<BotonOpcion*> orden;
        for (const auto& [i, b] : familia_->elementos_) orden.push_back(b);
        if (!adelante) std::reverse(orden.begin(), orden.end());
        auto it = std::find(orden.begin(), orden.end(), this);
        for (size_t n = 1; it != orden.end() && n < orden.size(); ++n) {
            BotonOpcion* b = orden[(size_t(it - orden.begin()) + n) % orden.size()];
            if (b->isEnabled() && b->isVisible()) {
                b->setFocus(Qt::TabFocusReason);
                b->setChecked(true);
                return;
            }
        }
        // With no other usable element the arrow is still consumed, so Qt does not move the focus
        // with it.
        return;
    }
    QRadioButton::keyPressEvent(e);
}

// Runs again, nested, for each element that encendido() turns off. With 0 on, turning 2 on first
// sends alternado(false) to 0, whose avisaSeleccion() already finds 2 and emits Seleccion(2); the
// outer call then finds nothing new, and Click comes last.
void BotonOpcion::alternado(bool on) {
    if (familia_) familia_->actualizaParadas();
    if (!on) {
        if (familia_) familia_->avisaSeleccion();
        return;
    }
    if (familia_) {
        // Must precede avisaSeleccion(): Seleccionado() gives the lowest index that is on, so with
        // 0 still on the move to 2 would not be seen.
        familia_->encendido(this);
        familia_->avisaSeleccion();
    }
    emit Click();
    if (familia_) emit familia_->Click(indice_);
}

void BotonOpcion::changeEvent(QEvent* e) {
    QRadioButton::changeEvent(e);
    // A stop that is disabled must hand its place to another element, or Tab could not enter the
    // family.
    if (e->type() == QEvent::EnabledChange && familia_) familia_->actualizaParadas();
}

void BotonOpcion::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    o.palette = PaletaIndicador(this);
    p.drawControl(QStyle::CE_RadioButton, o);
}

void BotonOpcion::mouseDoubleClickEvent(QMouseEvent* e) {
    ControlVB::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && familia_) emit familia_->DblClick(indice_);
}

// ---------------------------------------------------------------------------

FamiliaOpciones::FamiliaOpciones(const QString& nombre, QObject* parent) : QObject(parent) {
    setObjectName(nombre);
}

BotonOpcion* FamiliaOpciones::agrega(int indice, const QString& caption, QWidget* parent) {
    auto* b = new BotonOpcion(caption, parent);
    agrega(indice, b);
    return b;
}

void FamiliaOpciones::agrega(int indice, BotonOpcion* b) {
    b->familia_ = this;
    b->indice_ = indice;
    if (!objectName().isEmpty()) b->setObjectName(NombreElemento(objectName(), indice));
    elementos_[indice] = b;
    // An element that arrives already on wins over the one chosen before, and Seleccion may go out
    // from here, though no Click does.
    if (b->isChecked()) encendido(b);
    actualizaParadas();
    avisaSeleccion();
}

BotonOpcion* FamiliaOpciones::elemento(int indice) const {
    auto it = elementos_.find(indice);
    return it == elementos_.end() ? nullptr : it->second;
}

BotonOpcion* FamiliaOpciones::operator[](int indice) const {
    if (BotonOpcion* b = elemento(indice)) return b;
    throw std::out_of_range(
        ("control array element does not exist: " + NombreElemento(objectName(), indice))
            .toStdString());
}

int FamiliaOpciones::Seleccionado() const {
    for (const auto& [i, b] : elementos_)
        if (b->isChecked()) return i;
    return -1;
}

// Raises no Click, but turning off the element that was on sends Seleccion(-1) through
// alternado().
void FamiliaOpciones::Ninguno() {
    for (const auto& [i, b] : elementos_) b->setChecked(false);
}

// One tab stop per family, as an option group of the toolkit: the element
// that is on, else the first enabled one; Tab and Enter leave the family.
void FamiliaOpciones::actualizaParadas() {
    BotonOpcion* parada = nullptr;
    for (const auto& [i, b] : elementos_)
        if (b->isChecked() && b->isEnabled()) parada = b;
    // Reached with no stop when nothing is on or the one that is on is disabled: with 0 disabled
    // and 1 and 2 enabled, 1 becomes the stop. If all are disabled there is none.
    for (auto it = elementos_.begin(); !parada && it != elementos_.end(); ++it)
        if (it->second->isEnabled()) parada = it->second;
    for (const auto& [i, b] : elementos_)
        b->setFocusPolicy(b == parada ? Qt::StrongFocus : Qt::ClickFocus);
}

void FamiliaOpciones::avisaSeleccion() {
    const int s = Seleccionado();
    if (s == seleccion_) return;
    // Stored before the signal, so a slot that changes the family again compares with the new
    // value.
    seleccion_ = s;
    emit Seleccion(s);
}

void FamiliaOpciones::setEnabled(bool v) {
    for (const auto& [i, b] : elementos_) b->setEnabled(v);
}

// Elements already off raise nothing, and alternado(false) never calls back here, so the recursion
// ends after one level.
void FamiliaOpciones::encendido(BotonOpcion* b) {
    for (const auto& [i, otro] : elementos_)
        if (otro != b) otro->setChecked(false);
}

// ---------------------------------------------------------------------------

CasillaVerificacion::CasillaVerificacion(const QString& caption, QWidget* parent)
    : ControlVB(caption, parent) {
    // stateChanged, unlike clicked, also fires for changes made by code; setting the same value
    // again raises nothing.
    connect(this, &QCheckBox::stateChanged, this, [this](int) { emit Click(); });
}

void CasillaVerificacion::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    o.palette = PaletaIndicador(this);
    p.drawControl(QStyle::CE_CheckBox, o);
}

int CasillaVerificacion::Value() const {
    switch (checkState()) {
        case Qt::Checked:
            return vbChecked;
        case Qt::PartiallyChecked:
            return vbGrayed;
        default:
            return vbUnchecked;
    }
}

// Any value but 1 and 2 unchecks the box, -1 included.
void CasillaVerificacion::setValue(int v) {
    setCheckState(v == vbChecked  ? Qt::Checked
                  : v == vbGrayed ? Qt::PartiallyChecked
                                  : Qt::Unchecked);
}

// Setting gray makes Qt's box tristate, and its own cycle would then let a click reach gray; here
// gray goes to checked, and checked to unchecked.
void CasillaVerificacion::nextCheckState() {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void CasillaVerificacion::keyPressEvent(QKeyEvent* e) {
    if (!teclaDeControl(e)) QCheckBox::keyPressEvent(e);
}

// ---------------------------------------------------------------------------

BotonComando::BotonComando(const QString& caption, QWidget* parent) : ControlVB(caption, parent) {
    setAutoDefault(false);  // only the Default button takes Enter
    connect(this, &QAbstractButton::clicked, this, [this] { emit Click(); });
}

// click() does nothing on a disabled button, so Click is not raised there either.
void BotonComando::setValue(bool v) {
    if (v) click();
}

// Clears only the buttons in the window at the time of the call, so the button should already be
// in its place.
void BotonComando::setDefault(bool v) {
    if (v)
        for (QPushButton* b : window()->findChildren<QPushButton*>())
            if (b != this && b->isDefault()) b->setDefault(false);
    QPushButton::setDefault(v);
}

namespace {

// While a popup is open (a list's, a menu), Escape is the popup's: it closes
// the popup and nothing else. A list's popup closes as the key is offered to
// the window's shortcuts, so the cancel button's would then fire; the key
// taken here is not offered to them at all.
class EscapeDelPopup : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
            QApplication::activePopupWidget())
            e->accept();
        // The event is only marked as accepted, not stopped: the key still travels on as an
        // ordinary key press.
        return false;
    }
};

void InstalaEscapeDelPopup() {
    // One filter serves all the cancel buttons. It belongs to the application, and the QPointer
    // turns null with it, so a later application object would get its own.
    static QPointer<EscapeDelPopup> filtro;
    if (filtro || !qApp) return;
    filtro = new EscapeDelPopup(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace

void BotonComando::setCancel(bool v) {
    if (!v) {
        delete cancel_;
        return;
    }
    if (cancel_) return;
    InstalaEscapeDelPopup();
    // The shortcut belongs to the window the button is in now; moving the button to another window
    // later does not move it. The QPointer covers the window deleting it first.
    cancel_ = new QShortcut(QKeySequence(Qt::Key_Escape), window());
    cancel_->setContext(Qt::WindowShortcut);
    connect(cancel_, &QShortcut::activated, this, [this] {
        if (!isEnabled() || !isVisibleTo(window())) return;
        // Moving the focus can run the left field's handlers, which may delete, disable or hide
        // this button, so everything is checked again before the click.
        QPointer<BotonComando> yo(this);
        if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
        if (yo && isEnabled() && isVisibleTo(window())) click();
    });
}

void BotonComando::keyPressEvent(QKeyEvent* e) {
    if (KeyPress) {
        int k = CodigoAsciiDe(e);
        if (k != 0) {
            // Only a zero has an effect: the key stops here, before it can press the button. Any
            // other new code is ignored and the original event goes on.
            KeyPress(k);
            if (k == 0) {
                e->accept();
                return;
            }
        }
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & ~Qt::KeypadModifier)) {
        // Accepted before the click, so Enter does not also reach the window's default button. The
        // explicit click is needed because QPushButton answers Enter only when it is default or
        // autoDefault; Space is left to Qt.
        e->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

}  // namespace controles
