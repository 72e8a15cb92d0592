#pragma once
// Buttons with the Windows toolkit's behaviour.
//
// BotonOpcion and FamiliaOpciones: the option buttons of one question. A
// family may have no element on (a valid state: an unanswered question).
// Turning an element on, by the user or by code (setValue(true), or Qt's
// setChecked), turns the others of its family off and then raises Click() on
// the element and Click(Index) on the family; turning one off, or setting an
// element that is already on, raises nothing. A user's click on an element
// that is on leaves it on. A double click raises DblClick() separately. The
// arrow keys move to the next usable element of the family and turn it on;
// Tab (and Enter) stop at one element of a family only: the one that is on,
// else the first enabled one.
//
// CasillaVerificacion: Value 0 unchecked, 1 checked, 2 grayed (only code sets
// 2; a user's click on a grayed box checks it). Click() runs on every change
// of Value, by the user or by code.
//
// BotonComando: Click() on a click, on Space or Enter while it has the focus,
// on setValue(true) (the toolkit's "Value = True"), on Enter elsewhere in the
// window when it is the Default button, on Esc in the window when it is the
// Cancel button (as a mouse click: the focus comes to the button first, so
// the field left runs its LostFocus). While a popup is open (a list's, a
// menu), Esc only closes the popup.
//
// All of them: Enabled()/Visible() are the own flags (vb.h); Caption is the
// text with "&" before the access key.
#include <QCheckBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <functional>
#include <map>

#include "formulario/controles/control.h"

namespace controles {

class FamiliaOpciones;

class BotonOpcion : public ControlVB<QRadioButton, BotonOpcion> {
    Q_OBJECT
public:
    explicit BotonOpcion(const QString& caption = QString(), QWidget* parent = nullptr);

    bool Value() const { return isChecked(); }
    void setValue(bool v) { setChecked(v); }
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }

    ColorVB BackColor() const { return backColor_; }
    void setBackColor(ColorVB c);

    FamiliaOpciones* Familia() const { return familia_; }
    int Index() const { return indice_; }  // its index in the family, -1 alone

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void MouseMove(int Button, int Shift, int x, int y);

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Its indicator in the colours that read on what is behind it
    // (PaletaIndicador).
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // A click anywhere on the control turns it on, as on the desktop the
    // forms were designed for (a wide option is not only its indicator).
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    friend class FamiliaOpciones;
    void alternado(bool on);
    FamiliaOpciones* familia_ = nullptr;
    int indice_ = -1;
    ColorVB backColor_ = vbButtonFace;
};

// The elements of one option array, by index ("OptITF(0)", "OptITF(1)").
// Elements are exclusive within their family only, wherever they sit.
class FamiliaOpciones : public QObject {
    Q_OBJECT
public:
    // `nombre` names the array; added elements are named "nombre(index)".
    explicit FamiliaOpciones(const QString& nombre, QObject* parent = nullptr);

    // Adds an element (created when `b` is null) under a parent widget.
    BotonOpcion* agrega(int indice, const QString& caption, QWidget* parent);
    void agrega(int indice, BotonOpcion* b);

    // operator[] throws std::out_of_range for an unknown index, elemento()
    // gives null.
    BotonOpcion* operator[](int indice) const;
    BotonOpcion* elemento(int indice) const;
    const std::map<int, BotonOpcion*>& elementos() const { return elementos_; }

    // The index of the element that is on, -1 for none.
    int Seleccionado() const;
    // Turns every element off, raising nothing.
    void Ninguno();
    // Enables or disables every element.
    void setEnabled(bool v);

signals:
    void Click(int Index);
    void DblClick(int Index);
    void Seleccion(int Index);

private:
    friend class BotonOpcion;
    void encendido(BotonOpcion* b);
    void actualizaParadas();
    void avisaSeleccion();
    std::map<int, BotonOpcion*> elementos_;
    int seleccion_ = -1;  // the chosen element last told
};

class CasillaVerificacion : public ControlVB<QCheckBox, CasillaVerificacion> {
    Q_OBJECT
public:
    enum : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

    explicit CasillaVerificacion(const QString& caption = QString(), QWidget* parent = nullptr);

    int Value() const;
    void setValue(int v);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void MouseMove(int Button, int Shift, int x, int y);

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;  // as an option's
    // A click anywhere on the control toggles it (see BotonOpcion).
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class BotonComando : public ControlVB<QPushButton, BotonComando> {
    Q_OBJECT
public:
    explicit BotonComando(const QString& caption = QString(), QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }

    // "Value = True": presses the button from code (runs Click).
    void setValue(bool v);

    bool Default() const { return isDefault(); }
    void setDefault(bool v);  // only one default button per window
    bool Cancel() const { return cancel_ != nullptr; }
    void setCancel(bool v);  // call once the button sits in its window

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void MouseMove(int Button, int Shift, int x, int y);

protected:
    // KeyPress runs for a character key (0 swallows it); Enter presses the
    // button itself.
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPointer<QShortcut> cancel_;
};

}  // namespace controles
