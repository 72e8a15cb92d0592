#pragma once
// The property address block: the location code with its picker
// (fraUbigeo) and the address proper (fraDireccion), their key handlers, the
// checks ValidaDetPred and the repeated-address test DomRepetido. The block
// makes its own controls, named as the registers name them (the box array
// txtValor(106..117), the lists cbocasilla(107) and cbocasilla(109)); the
// host lays out the two frames, shows them when the row concerns a property
// and appends bloque() to its description.
//
//   direccion = new detalles::Direccion(this, {.correlativo = [this] { return CorrelPredio; }});
//   direccion->Llena();
//   d.bloques.push_back(direccion->bloque());
//   ...  if (propiedad && !direccion->ValidaDetPred()) return false;
//
// The variant without a location part (no code, no picker, no repeated
// address question) writes no cod_ubigeo and adds a suffix to
// ValidaDireccion's text.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "formulario/controles/adelantos.h"
#include "formulario/controles/marco/dialogo_fila.h"

namespace detalles {

struct OpcionesDireccion {
    bool ubigeo = true;         // the location part: its box, picker, rules and column
    bool repetido = true;       // the repeated-address question (needs ubigeo's table)
    QString sufijoDireccion{};  // after ValidaDireccion's message (" del predio.")
    QString tabla = QStringLiteral("TMPFKZAALQUILER");  // DomRepetido's rows
    // The correlative of the row being edited or added, left out of DomRepetido.
    std::function<QString()> correlativo{};
    QString etiquetaReferencia = QStringLiteral("Referencias:");
};

class Direccion : public QObject {
    Q_OBJECT
public:
    Direccion(controles::DialogoFila* dialogo, OpcionesDireccion opciones);

    // Fills both type lists (empty or as a clearing left them) and sets
    // their widths.
    void Llena();
    // The block's fields, checks, clearing and load for the description.
    controles::DialogoFila::Bloque bloque();

    // The checks in order; false at the first failing one (shown).
    bool ValidaDetPred();
    // Another row of the table (correl_pred other than the correlative) has
    // this address key, compared exactly.
    bool DomRepetido(const QString& direccion) const;
    // The address key of the fields: code, both type codes, then zone name,
    // via name, number, kilometre, block, interior, apartment and plot, each
    // trimmed, without separators.
    QString ClaveDireccion() const;
    // Empties the fields, leaves the lists with nothing chosen (filled again
    // as at load when next read) and empties the picker's exchange.
    void Limpia();

    // The handlers, public for the host and its tests.
    void cbocasilla_Click(int Index);
    void txtValor_KeyPress(int Index, int& KeyAscii);
    void txtValor_LostFocus(int Index);
    void cmdUbigeo_Click();

    controles::Marco* fraUbigeo = nullptr;  // null without the location part
    controles::Marco* fraDireccion = nullptr;
    controles::Marco* Frame21 = nullptr;
    controles::BotonComando* cmdUbigeo = nullptr;
    controles::Etiqueta* lblDesUbi = nullptr;
    controles::Etiqueta* lblTipZon = nullptr;
    controles::Etiqueta* LblTipVia = nullptr;
    controles::ArregloCajas* txtValor = nullptr;
    std::map<int, controles::ListaDesplegable*> cbocasilla;

    const OpcionesDireccion& opciones() const { return o_; }

private:
    void construye();
    QString texto(int indice) const;
    bool callado() const;
    void pide(controles::DialogoFila::Campo& c, int indice, const QString& columna) const;
    void ponLista(int indice, const QVariant& valor);
    // Limpia but for the boxes: the block's clearing, after its fields'.
    void limpiaResto();
    // One type list filled from its group and sized: the items it holds
    // replaced unless they are the group's.
    void llena(controles::ListaDesplegable& l, const char* grupo);

    std::vector<controles::DialogoFila::Regla> reglas_;  // ValidaDetPred's, made once
    mutable QString sqlRepetido_;                        // DomRepetido's statement

    controles::DialogoFila* dialogo_;
    OpcionesDireccion o_;
};

}  // namespace detalles
