#pragma once
// Text boxes with the Windows toolkit's behaviour, and masked dates.
//
// CajaTexto (a QLineEdit):
// - Change() runs on every change of the text, by the user or by code
//   (setText), at once and nested, and only when the text really differs.
// - Enabled and Visible are the box's own flags (vb.h): setEnabled/setVisible
//   as in Qt, read back with Enabled()/Visible().
// - Locked: read-only but enabled (the text can be selected, key reactions
//   still run: a locked box may open a dialog on a key). Escape its KeyPress
//   leaves goes on to the window, which closes on it.
// - MaxLength limits typing only; code may set a longer text, which is kept.
//   0 means no limit. (It replaces QLineEdit's truncating maxLength: always
//   call it through CajaTexto.)
// - BackColor/ForeColor take the system's colour values (vb.h); the text
//   reads on the background in every state, whatever the desktop's colours.
// - KeyDown(KeyCode, Shift) runs first for every key; setting KeyCode to 0
//   swallows the key. KeyPress(KeyAscii) runs for every character key
//   (vb.h: CodigoAsciiDe); setting it to 0 refuses the character, another
//   value types that character instead. A filter that turns a letter into
//   the first of its plain letters (texto::LetraLlana: Æ into A) has the box
//   type all of them (AE), each after the first through KeyPress too, all
//   or none within MaxLength. A letter refused that has no plain letters (Ω)
//   is refused with a beep (vb.h: Pita), as a key past MaxLength is.
// - Enter: after KeyPress (when not refused) the default button of the
//   window is pressed when there is one, otherwise the focus moves to the
//   next field (EnterAvanza, on by default). A KeyPress reaction that opens a
//   dialog on Enter sets KeyAscii to 0; one that also sends a Tab on Enter
//   (EnviaTab) still moves one field only.
// - GotFocus/LostFocus run when the focus moves between controls; the
//   focus leaving or coming back with the whole window (a message box, a
//   modal dialog, another program) raises neither, as on the toolkit. The
//   first focus of a window just shown is an arrival: GotFocus runs.
// - Entered by Tab, shift+Tab or an access key, given the focus by code
//   (setFocus, a page opening), or as the first focus of a window just
//   shown, a box without an input mask has its whole text selected after
//   GotFocus rewrote it, so typing replaces it; a click puts the caret where
//   it fell, and the focus coming back with its window leaves it as it was.
// - Validate(Cancel) runs before the focus leaves for another control by
//   Tab, Enter or a mouse click; Cancel keeps the focus in the box, and
//   LostFocus does not run.
// - Paste guards: Ctrl+V, Shift+Insert, the context menu (right button or
//   the context-menu key: its paste entry is disabled), the middle button and
//   drag and drop put nothing into the box. The user's clipboard is left as
//   it is, so KeyDown/MouseDown reactions never empty it.
// - MouseDown(Button, Shift, x, y), MouseMove(...), DblClick() as signals;
//   Button is 1 left, 2 right, 4 middle; x, y in pixels.
#include <QDate>
#include <QLineEdit>
#include <functional>

#include "formulario/controles/control.h"

namespace controles {

class CajaTexto : public ControlVB<QLineEdit, CajaTexto> {
    Q_OBJECT
public:
    explicit CajaTexto(QWidget* parent = nullptr, const QString& nombre = QString());

    // Text as the toolkit reads it (a masked box gives its prompt characters).
    virtual QString Text() const { return text(); }
    virtual void setText(const QString& t);

    bool Locked() const { return isReadOnly(); }
    void setLocked(bool v) { setReadOnly(v); }

    int MaxLength() const { return maxLength_; }
    void setMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }

    ColorVB BackColor() const { return backColor_; }
    void setBackColor(ColorVB c);
    ColorVB ForeColor() const { return foreColor_; }
    void setForeColor(ColorVB c);

    // Selection: SelStart is the caret position (0-based), SelLength the
    // selected characters from it; setting SelStart clears the selection.
    int SelStart() const;
    void setSelStart(int n);
    int SelLength() const;
    void setSelLength(int n);
    QString SelText() const { return selectedText(); }

    // The width that shows `texto` whole, the box's frame and margins
    // included (the toolkit's own hint is seventeen x's wide).
    int AnchoPara(const QString& texto) const;

    // Reactions with by-reference arguments (one each, as on the toolkit;
    // KeyPress comes with the control, control.h).
    std::function<void(int& KeyCode, int Shift)> KeyDown;
    std::function<void(bool& Cancel)> Validate;

    // Runs Validate as a move of the focus would (the layer's focus filter
    // calls it); true when the focus may leave.
    bool validaSalida();

    // The focus about to reach the box is the first of its window since it
    // was shown (the layer's focus filter tells it).
    static void PrimerFocoDeVentana(CajaTexto* caja) { caja->primerFoco_ = true; }

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void DblClick();
    void MouseDown(int Button, int Shift, int x, int y);
    void MouseMove(int Button, int Shift, int x, int y);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* e) override;

    // Whether `n` more typed characters fit the typing limit.
    virtual bool cabe(int n) const;
    void aplicaColores();

private:
    void textoCambiado();
    void tecleaFiltrado(int tecla, int k, QKeyEvent* original);
    void tecleaCaracter(int k, QKeyEvent* original);

    QString ultimo_;
    int maxLength_ = 0;
    bool primerFoco_ = false;
    ColorVB backColor_ = vbWindowBackground;
    ColorVB foreColor_ = vbWindowText;
};

// A masked date "##/##/####" with the prompt character "_": an untouched box
// reads "__/__/____", a typed one "dd/mm/yyyy" with "_" where digits are
// missing. setText("") and setText("__/__/____") empty it.
class FechaMascara : public CajaTexto {
    Q_OBJECT
public:
    static constexpr const char* Vacia = "__/__/____";

    explicit FechaMascara(QWidget* parent = nullptr, const QString& nombre = QString());

    QString Text() const override;
    void setText(const QString& t) override;

    bool Vacio() const { return Text() == QLatin1String(Vacia); }
    bool Completo() const { return !Text().contains(QLatin1Char('_')); }
    // The date typed; invalid when incomplete or not a calendar date.
    QDate Fecha() const;
    void setFecha(const QDate& d);  // an invalid date empties the box

protected:
    bool cabe(int) const override { return true; }
    void focusInEvent(QFocusEvent* e) override;
};

}  // namespace controles
