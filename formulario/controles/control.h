#pragma once
// What every control of the layer does the same way, given once:
//
// - Enabled()/Visible() read the control's own flags (vb.h).
// - GotFocus/LostFocus run when the focus moves between controls (not when
//   the whole window loses or gets the activation).
// - MouseMove(Button, Shift, x, y) runs for every move over the control (the
//   mouse is tracked without a button held) and is the control's own: its
//   container's move reaction does not run.
// - DblClick() runs on a double click of the left button.
// - KeyPress(KeyAscii) and Enter for the controls that type nothing:
//   teclaDeControl() runs KeyPress, and Enter then presses the window's
//   default button or moves to the next field (EnterAvanza, on by default).
//
// A control derives from ControlVB<QtBase, Itself>; the signals it declares
// (GotFocus, LostFocus, MouseMove, DblClick) are the ones raised.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <type_traits>
#include <utility>

#include "formulario/controles/vb.h"

namespace controles {

template <class Base, class Derivado>
class ControlVB : public Base {
public:
    template <class... Args>
    requires std::is_constructible_v<Base, Args&&...>
    explicit ControlVB(Args&&... args) : Base(std::forward<Args>(args)...) {
        if constexpr (requires(Derivado * d) { d->MouseMove(0, 0, 0, 0); })
            this->setMouseTracking(true);
    }

    bool Enabled() const { return HabilitadoPropio(this); }
    bool Visible() const { return VisiblePropio(this); }

    std::function<void(int& KeyAscii)> KeyPress;
    bool EnterAvanza() const { return enterAvanza_; }
    void setEnterAvanza(bool v) { enterAvanza_ = v; }

protected:
    // KeyPress and Enter for a control that types nothing; true when the key
    // was used up.
    bool teclaDeControl(QKeyEvent* e) { return TeclaDeControl(this, e, KeyPress, enterAvanza_); }

    void focusInEvent(QFocusEvent* e) override {
        Base::focusInEvent(e);
        if constexpr (requires(Derivado * d) { d->GotFocus(); })
            if (EsFocoEntreControles(e)) emit yo()->GotFocus();
    }
    void focusOutEvent(QFocusEvent* e) override {
        Base::focusOutEvent(e);
        if constexpr (requires(Derivado * d) { d->LostFocus(); })
            if (EsFocoEntreControles(e)) emit yo()->LostFocus();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if constexpr (requires(Derivado * d) { d->MouseMove(0, 0, 0, 0); }) {
            emit yo()->MouseMove(BotonesRatonDe(e->buttons()), EstadoShiftDe(e->modifiers()),
                                 int(e->position().x()), int(e->position().y()));
            Base::mouseMoveEvent(e);
            e->accept();  // the control's own move: not its container's
        } else {
            Base::mouseMoveEvent(e);
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        Base::mouseDoubleClickEvent(e);
        if constexpr (requires(Derivado * d) { d->DblClick(); })
            if (e->button() == Qt::LeftButton) emit yo()->DblClick();
    }

    bool enterAvanza_ = true;

private:
    Derivado* yo() { return static_cast<Derivado*>(this); }
};

}  // namespace controles
