#pragma once
// Control arrays: the elements of one name by index ("txtValor(113)"), with
// the toolkit's array events, each carrying the element's Index. One
// reaction per event serves the whole array, as on the toolkit:
//
//   ArregloCajas cajas("txtDato", this);
//   for (int n : {0, 1}) cajas.agrega(n, marco);
//   connect(&cajas, &ArregloCajas::Change, this, &Dialogo::txtDato_Change);
//   cajas.KeyPress = [this](int Index, int& KeyAscii) { ... };
//   cajas[1]->setText("0");
//
// The declaration form's boxes "txtValor(n)" are such an array bound to the
// box model (formulario/declaracion/logica/casillas.h): the model holds the
// texts and flags and runs the change reaction; the array mirrors it.
//   connect(&cajasValor, &ArregloCajas::Change, this,
//           [this](int n) { casillas.txtValor[n].setText(cajasValor[n]->Text()); });
//   casillas.MuestraTexto = [this](int n, const QString& t) { cajasValor[n]->setText(t); };
//   txtValor[113].setText("0");   // engine code writes the model, never the widget
//
// operator[] throws std::out_of_range for an index the array lacks (the
// toolkit's "control array element does not exist"); elemento() gives null.
// (The option buttons' array is FamiliaOpciones, botones.h.)
#include <QObject>
#include <functional>
#include <map>

#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"

namespace controles {

class ArregloCajas : public QObject {
    Q_OBJECT
public:
    explicit ArregloCajas(const QString& nombre, QObject* parent = nullptr);

    // Creates element `indice` (a CajaTexto named "nombre(indice)").
    CajaTexto* agrega(int indice, QWidget* parent);
    // Adopts a box (a FechaMascara, a subclass) as element `indice`.
    void agrega(int indice, CajaTexto* caja);

    // The element; one not made yet is asked of Falta first (null, or a
    // throw from operator[], when it still is not there).
    CajaTexto* operator[](int indice) const;
    CajaTexto* elemento(int indice) const;
    // The element if it is made, without asking Falta.
    CajaTexto* hecho(int indice) const;
    bool existe(int indice) const { return elementos_.count(indice) > 0; }
    const std::map<int, CajaTexto*>& elementos() const { return elementos_; }
    int LBound() const { return elementos_.empty() ? 0 : elementos_.begin()->first; }
    int UBound() const { return elementos_.empty() ? -1 : elementos_.rbegin()->first; }

    std::function<void(int Index, int& KeyAscii)> KeyPress;
    std::function<void(int Index, int& KeyCode, int Shift)> KeyDown;
    std::function<void(int Index, bool& Cancel)> Validate;
    // Makes element `Index` when its owner builds elements on demand.
    std::function<void(int Index)> Falta;

signals:
    void Change(int Index);
    void GotFocus(int Index);
    void LostFocus(int Index);
    void DblClick(int Index);
    void MouseDown(int Index, int Button, int Shift, int x, int y);
    void MouseMove(int Index, int Button, int Shift, int x, int y);

private:
    std::map<int, CajaTexto*> elementos_;
};

class ArregloBotones : public QObject {
    Q_OBJECT
public:
    explicit ArregloBotones(const QString& nombre, QObject* parent = nullptr);

    BotonComando* agrega(int indice, const QString& caption, QWidget* parent);
    void agrega(int indice, BotonComando* boton);

    BotonComando* operator[](int indice) const;
    BotonComando* elemento(int indice) const;
    const std::map<int, BotonComando*>& elementos() const { return elementos_; }
    // Enables or disables every element.
    void setEnabled(bool v);

signals:
    void Click(int Index);
    void GotFocus(int Index);
    void LostFocus(int Index);

private:
    std::map<int, BotonComando*> elementos_;
};

}  // namespace controles
