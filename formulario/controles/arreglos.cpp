/*
 * Groups text boxes or buttons under one name and an integer index, and repeats their events with
 * that index added. agrega names the control after the array and index, stores it in a map and
 * hooks its events. Lookups go through that map: elemento gives null for an absent index, while
 * operator[] throws.
 */
#include "formulario/controles/arreglos.h"

#include <stdexcept>

namespace controles {

namespace {
// Uses find rather than the map's operator[], which would insert a null entry for each missing
// index.
template <class T>
T* busca(const std::map<int, T*>& m, int indice) {
    auto it = m.find(indice);
    return it == m.end() ? nullptr : it->second;
}

// Marked noreturn so that operator[] can end with this call and no return value. The message names
// the element, which helps to find a wrong index.
[[noreturn]] void noExiste(const QObject* arreglo, int indice) {
    throw std::out_of_range(
        ("control array element does not exist: " + NombreElemento(arreglo->objectName(), indice))
            .toStdString());
}
}  // namespace

ArregloCajas::ArregloCajas(const QString& nombre, QObject* parent) : QObject(parent) {
    setObjectName(nombre);
}

CajaTexto* ArregloCajas::agrega(int indice, QWidget* parent) {
    auto* c = new CajaTexto(parent);
    agrega(indice, c);
    return c;
}

void ArregloCajas::agrega(int indice, CajaTexto* c) {
    c->setObjectName(NombreElemento(objectName(), indice));
    elementos_[indice] = c;
    // The array's handler is tested at each key press, not here, so the owner may assign it after
    // the boxes were added. KeyDown and Validate work the same way.
    c->KeyPress = [this, indice](int& k) {
        if (KeyPress) KeyPress(indice, k);
    };
    c->KeyDown = [this, indice](int& k, int s) {
        if (KeyDown) KeyDown(indice, k, s);
    };
    c->Validate = [this, indice](bool& cancel) {
        if (Validate) Validate(indice, cancel);
    };
    connect(c, &CajaTexto::Change, this, [this, indice] { emit Change(indice); });
    connect(c, &CajaTexto::GotFocus, this, [this, indice] { emit GotFocus(indice); });
    connect(c, &CajaTexto::LostFocus, this, [this, indice] { emit LostFocus(indice); });
    connect(c, &CajaTexto::DblClick, this, [this, indice] { emit DblClick(indice); });
    connect(c, &CajaTexto::MouseDown, this,
            [this, indice](int b, int s, int x, int y) { emit MouseDown(indice, b, s, x, y); });
    connect(c, &CajaTexto::MouseMove, this,
            [this, indice](int b, int s, int x, int y) { emit MouseMove(indice, b, s, x, y); });
}

// For a missing index it calls Falta, if set, which may add the box on first use. The second
// lookup picks that box up, or gives null if none was added.
CajaTexto* ArregloCajas::elemento(int indice) const {
    if (CajaTexto* c = busca(elementos_, indice)) return c;
    if (Falta) Falta(indice);
    return busca(elementos_, indice);
}

// Looks up without calling Falta, so asking whether a box exists does not create it.
CajaTexto* ArregloCajas::hecho(int indice) const { return busca(elementos_, indice); }

CajaTexto* ArregloCajas::operator[](int indice) const {
    if (CajaTexto* c = elemento(indice)) return c;
    noExiste(this, indice);
}

ArregloBotones::ArregloBotones(const QString& nombre, QObject* parent) : QObject(parent) {
    setObjectName(nombre);
}

BotonComando* ArregloBotones::agrega(int indice, const QString& caption, QWidget* parent) {
    auto* b = new BotonComando(caption, parent);
    agrega(indice, b);
    return b;
}

void ArregloBotones::agrega(int indice, BotonComando* b) {
    b->setObjectName(NombreElemento(objectName(), indice));
    elementos_[indice] = b;
    connect(b, &BotonComando::Click, this, [this, indice] { emit Click(indice); });
    connect(b, &BotonComando::GotFocus, this, [this, indice] { emit GotFocus(indice); });
    connect(b, &BotonComando::LostFocus, this, [this, indice] { emit LostFocus(indice); });
}

BotonComando* ArregloBotones::elemento(int indice) const { return busca(elementos_, indice); }

BotonComando* ArregloBotones::operator[](int indice) const {
    if (BotonComando* b = elemento(indice)) return b;
    noExiste(this, indice);
}

// Reaches only the buttons added so far; one added later keeps its own state.
void ArregloBotones::setEnabled(bool v) {
    for (const auto& [i, b] : elementos_) b->setEnabled(v);
}

}  // namespace controles
