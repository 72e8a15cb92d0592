#include "formulario/controles/cajatexto.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDate>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QList>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <QWindow>
#include <utility>

#include "comun/texto/texto.h"

namespace controles {

namespace {

bool esPegado(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) return true;
    const auto m = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_Insert && m == Qt::ShiftModifier) return true;
    if (e->key() == Qt::Key_V && m == Qt::ControlModifier) return true;
    return false;
}

// A mouse press that would take the focus away from a box first asks the
// box's Validate reaction, as the toolkit does before the focus moves.
class FiltroValidacion : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // Caught at the window, before the click hands the focus on.
        if (e->type() != QEvent::MouseButtonPress || !o->isWindowType()) return false;
        auto* caja = qobject_cast<CajaTexto*>(QApplication::focusWidget());
        if (!caja || !caja->Validate) return false;
        QWidget* ventana = caja->window();
        if (static_cast<QObject*>(ventana->windowHandle()) != o) return false;
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        QWidget* w = ventana->childAt(p);
        if (!w || w == caja || caja->isAncestorOf(w) || w->window() != caja->window()) return false;
        QWidget* destino = w->focusProxy() ? w->focusProxy() : w;
        if (!(destino->focusPolicy() & Qt::ClickFocus) || !destino->isEnabled()) return false;
        return !caja->validaSalida();  // swallow the click when cancelled
    }
};

// The first focus a window gets after it is shown, whoever gives it (the
// window's activation, its own load or activation reaction, a Tab it sends):
// the window is marked when it shows and the mark is handed to the control
// its first focus reaches, before that control sees the focus.
constexpr const char* kSinFoco = "kolpaSinFoco";

class FiltroPrimerFoco : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::Show && !e->spontaneous() && w->isWindow()) {
            w->setProperty(kSinFoco, true);
        } else if (e->type() == QEvent::FocusIn && w->hasFocus()) {
            // (a dialog showing sends its focus widget, or itself, a focus-in
            // that gives it no focus)
            QWidget* ventana = w->window();
            if (!ventana->property(kSinFoco).toBool()) return false;
            ventana->setProperty(kSinFoco, QVariant());
            if (auto* caja = qobject_cast<CajaTexto*>(w)) CajaTexto::PrimerFocoDeVentana(caja);
        }
        return false;
    }
};

void instalaFiltroValidacion() {
    static bool instalado = false;
    if (instalado || !qApp) return;
    instalado = true;
    qApp->installEventFilter(new FiltroValidacion(qApp));
    qApp->installEventFilter(new FiltroPrimerFoco(qApp));
}

}  // namespace

CajaTexto::CajaTexto(QWidget* parent, const QString& nombre) : ControlVB(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &CajaTexto::textoCambiado);
    instalaFiltroValidacion();
    aplicaColores();
}

void CajaTexto::setText(const QString& t) {
    // The same text where setting it resets nothing (cursor at the end, no
    // selection, nothing to undo or redo, not modified) is left as it is.
    if (t == text() && inputMask().isEmpty() && cursorPosition() == t.size() &&
        !hasSelectedText() && !isUndoAvailable() && !isRedoAvailable() && !isModified())
        return;
    QLineEdit::setText(t);
}

void CajaTexto::textoCambiado() {
    const QString t = Text();
    if (t == ultimo_) return;
    ultimo_ = t;
    emit Change();
}

void CajaTexto::setBackColor(ColorVB c) {
    backColor_ = c;
    aplicaColores();
}

void CajaTexto::setForeColor(ColorVB c) {
    foreColor_ = c;
    aplicaColores();
}

void CajaTexto::aplicaColores() {
    PintaColores(this, {{QPalette::Base, QPalette::Text, backColor_, foreColor_}});
}

void CajaTexto::changeEvent(QEvent* e) {
    ControlVB::changeEvent(e);
    if (e->type() == QEvent::ApplicationPaletteChange) aplicaColores();
}

int CajaTexto::AnchoPara(const QString& texto) const {
    const QFontMetrics& fm = fontMetrics();
    return fm.horizontalAdvance(texto) + sizeHint().width() -
           17 * fm.horizontalAdvance(QLatin1Char('x'));
}

int CajaTexto::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void CajaTexto::setSelStart(int n) {
    deselect();
    setCursorPosition(qBound(0, n, text().size()));
}

int CajaTexto::SelLength() const { return hasSelectedText() ? selectedText().size() : 0; }

void CajaTexto::setSelLength(int n) {
    const int inicio = SelStart();
    n = qBound(0, n, text().size() - inicio);
    if (n == 0)
        setSelStart(inicio);
    else
        setSelection(inicio, n);
}

bool CajaTexto::cabe(int n) const {
    if (maxLength_ <= 0) return true;
    return text().size() - selectedText().size() + n <= maxLength_;
}

bool CajaTexto::validaSalida() {
    if (!Validate) return true;
    bool cancel = false;
    Validate(cancel);
    return !cancel;
}

void CajaTexto::focusInEvent(QFocusEvent* e) {
    const bool primero = std::exchange(primerFoco_, false);
    const Qt::FocusReason razon = e->reason();
    QPointer<CajaTexto> yo(this);
    ControlVB::focusInEvent(e);
    // Given by the activation of the window just opened, the first focus is
    // still the box's arrival: it takes its edit form.
    if (yo && primero && razon == Qt::ActiveWindowFocusReason) emit GotFocus();
    if (!yo || !hasFocus() || !inputMask().isEmpty()) return;
    // Entered by the keyboard, given the focus by the program (a strip
    // leading into its page, a check sending the user back, a window
    // handing the focus on) or first in its window, the box offers its whole
    // text as the reaction left it, so that typing replaces it; a click
    // keeps the caret where it fell, and so does the window's return.
    const bool entrada = razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason ||
                         razon == Qt::ShortcutFocusReason || razon == Qt::OtherFocusReason;
    if (entrada || (primero && razon != Qt::MouseFocusReason && razon != Qt::PopupFocusReason))
        selectAll();
}

bool CajaTexto::focusNextPrevChild(bool next) {
    if (hasFocus() && !validaSalida()) return true;
    return QLineEdit::focusNextPrevChild(next);
}

void CajaTexto::keyPressEvent(QKeyEvent* e) {
    int codigo = CodigoTeclaDe(e);
    if (KeyDown && codigo != 0) {
        KeyDown(codigo, EstadoShiftDe(e->modifiers()));
        if (codigo == 0) {
            e->accept();
            return;
        }
    }
    if (esPegado(e)) {
        e->accept();
        return;
    }
    const int ascii = CodigoAsciiDe(e);
    // Alt with a character no access key took is no typing: the box's
    // filter never sees it, so it must not reach the line either.
    const Qt::KeyboardModifiers m = e->modifiers();
    if (ascii == 0 && (m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !e->text().isEmpty() &&
        e->text().at(0).isPrint()) {
        e->ignore();
        return;
    }
    if (ascii == 0) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    int k = ascii;
    if (KeyPress) KeyPress(k);
    // A read-only box has nothing to give up: Escape is its window's, which
    // closes on it as it does from its other controls.
    if (k == vbKeyEscape && isReadOnly()) {
        e->ignore();
        return;
    }
    e->accept();
    tecleaFiltrado(ascii, k, k == ascii ? e : nullptr);
}

// Types what the box's filter gave (k) for the character typed. A letter it
// refused that has no plain letters is refused with a beep. A letter the
// filter turned into the first of its plain letters (Æ into A) is typed as
// all of them, each after the first through the filter too, all or none
// within the typing limit.
void CajaTexto::tecleaFiltrado(int tecla, int k, QKeyEvent* original) {
    if (k == 0) {
        if (!isReadOnly() && texto::LetraSinLlanas(tecla)) Pita();
        return;
    }
    const QString llanas = texto::LetrasLlanas(tecla, false);
    if (llanas.size() < 2 || k == tecla || QChar(k).toUpper() != llanas.at(0).toUpper()) {
        tecleaCaracter(k, original);
        return;
    }
    QList<int> letras{k};
    for (qsizetype i = 1; i < llanas.size(); ++i) {
        int l = llanas.at(i).unicode();
        if (KeyPress) KeyPress(l);
        if (l == 0) return;
        letras << l;
    }
    if (isReadOnly()) return;
    if (!cabe(int(letras.size()))) {
        Pita();
        return;
    }
    for (int l : letras) tecleaCaracter(l, nullptr);
}

// Types character code k; `original` is the key event when k is what the
// user typed (so control keys keep their editing meaning).
void CajaTexto::tecleaCaracter(int k, QKeyEvent* original) {
    if (k == vbKeyReturn) {
        EnterEnControl(this, enterAvanza_);
        return;
    }
    if (k == vbKeyEscape) return;  // a cancel button takes Esc before the box
    if (k == vbKeyBack) {
        QKeyEvent bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QLineEdit::keyPressEvent(&bs);
        return;
    }
    if (k < 32) {
        if (original) QLineEdit::keyPressEvent(original);  // Ctrl+C, Ctrl+X, Ctrl+A
        return;
    }
    if (isReadOnly()) return;
    if (!cabe(1)) {
        Pita();
        return;
    }
    const QChar c(k);
    const char16_t u = c.toUpper().unicode();
    QKeyEvent ev(QEvent::KeyPress, u < 0x100 ? Qt::Key(u) : Qt::Key_unknown, Qt::NoModifier,
                 QString(c));
    QLineEdit::keyPressEvent(&ev);
}

void CajaTexto::inputMethodEvent(QInputMethodEvent* e) {
    const QString t = e->commitString();
    if (t.isEmpty() || (!KeyPress && maxLength_ <= 0)) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    // Composed characters pass the same filter and limit as typed ones.
    QInputMethodEvent sinTexto(e->preeditString(), e->attributes());
    QLineEdit::inputMethodEvent(&sinTexto);
    for (QChar c : t) {
        int k = c.unicode();
        if (KeyPress) KeyPress(k);
        tecleaFiltrado(c.unicode(), k, nullptr);
    }
}

void CajaTexto::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    const QString pegar = QLineEdit::tr("&Paste");
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste") || a->text().startsWith(pegar))
            a->setEnabled(false);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void CajaTexto::mousePressEvent(QMouseEvent* e) {
    emit MouseDown(BotonRatonDe(e->button()), EstadoShiftDe(e->modifiers()), int(e->position().x()),
                   int(e->position().y()));
    if (e->button() == Qt::MiddleButton) {  // the selection paste of X11
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void CajaTexto::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void CajaTexto::dragEnterEvent(QDragEnterEvent* e) { e->ignore(); }
void CajaTexto::dragMoveEvent(QDragMoveEvent* e) { e->ignore(); }
void CajaTexto::dropEvent(QDropEvent* e) { e->ignore(); }

// ---------------------------------------------------------------------------

FechaMascara::FechaMascara(QWidget* parent, const QString& nombre) : CajaTexto(parent, nombre) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setText(QString());
}

QString FechaMascara::Text() const { return displayText(); }

void FechaMascara::setText(const QString& t) {
    if (t.isEmpty() || t == QLatin1String(Vacia)) {
        QLineEdit::setText(QString());
        setCursorPosition(0);
    } else {
        QLineEdit::setText(t);
    }
}

void FechaMascara::focusInEvent(QFocusEvent* e) {
    CajaTexto::focusInEvent(e);
    if (Vacio()) setCursorPosition(0);  // typing starts at the first position
}

QDate FechaMascara::Fecha() const {
    if (!Completo()) return QDate();
    return QDate::fromString(Text(), QStringLiteral("dd/MM/yyyy"));
}

void FechaMascara::setFecha(const QDate& d) {
    setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

}  // namespace controles
