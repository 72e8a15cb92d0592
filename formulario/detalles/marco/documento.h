#pragma once
// The document block of the registers: a document-type list filled from
// PARAM "044" and the number box it governs. The list's items keep the
// fixed layout of the fillers (1-2 the code, 8-67 the name, 68-69 the
// number's length, 71 the data mark), and the block reads them back from
// there.
//
//   detalles::Documento doc(this, CmbTipDoc245, txtNumDoc, txtDescDoc,
//                            {.posicionUso = 89});
//   doc.Llena();
//   descripcion.bloques.push_back(doc.bloque());
//
// Choosing a type: the drop-down width, the number's MaxLength from the
// item, the number emptied, the name box shown; unless the dialog is
// clearing or loading (or clicMarca is off), the focus to the number and
// (marcaEnClic) the dialog modified (the option `marca` off: not modified,
// nor by the number's keys).
// Typing the number: with the guard and no type chosen, "Tipo de Documento
// Inválido" (critical, the caption as title), the key (Enter too) dropped
// and the focus to the list; otherwise the type's key rule, then upper case.
// The block owns the number box's KeyPress (set it before describe).
#include <QChar>
#include <QObject>
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/controles/marco/dialogo_fila.h"

namespace detalles {

// How the data mark (item character 71) chooses the number's key filter.
enum class ReglaTecla {
    DigitosConCinco,  // mark '5': FiltraTecla; any other: FiltraTecla2
    LetrasConCero,    // mark '0': FiltraTecla2; any other: FiltraTecla
    // The mark read as a number: 0 (a blank too, as the blank item) letters
    // and digits, any other digits only; nothing else passes.
    ValorCero,
};

struct OpcionesDocumento {
    int posicionUso = 89;  // the use position in "044" (88, 89, 97)
    bool blanco = false;   // the blank item first
    bool sin07 = false;    // LlenaComboTipDoc2: without "07" either
    int anchoLista = 40;   // drop-down width in characters (0: left as filled)
    ReglaTecla regla = ReglaTecla::DigitosConCinco;
    bool guarda = true;    // the message when a number is typed before a type
    int largoNumero = 15;  // the number's MaxLength before a type is chosen
    QString columnaTipo = QStringLiteral("tipo_doc");   // stored as a number
    QString columnaNumero = QStringLiteral("nro_doc");  // stored as typed
    bool esClave = true;      // both fields part of the key, locked after a load
    bool anchoEnClic = true;  // the click sets the drop-down width again
    bool clicMarca = true;    // the click moves the focus to the number and marks the dialog
    bool marcaEnClic = true;  // (with clicMarca) the user's choice marks the dialog modified
    bool marca = true;        // the choice and the number's keys raise Modificado
};

// The document of the person a record names (the shrinkage's and the
// impairment's preparer, the royalties' beneficiary): types of use position
// 89, the mark read as a number, no guard, the columns tip_documento and
// num_documento, nothing marking; the number's length before a type is
// chosen as the record's.
OpcionesDocumento OpcionesTercero(int largoNumero);

class Documento : public QObject {
    Q_OBJECT
public:
    // `nombre` (the type's name box) may be null.
    Documento(controles::DialogoFila* dialogo, controles::ListaDesplegable* lista,
              controles::CajaTexto* numero, controles::CajaTexto* nombre,
              OpcionesDocumento opciones);

    // Fills the list (emptied first) and sets its drop-down width.
    void Llena();
    // The same for the next row: nothing chosen now, the list filled again
    // when it is next read (its items kept when they are the same).
    void Rellena();
    // The block's fields for the register's description.
    controles::DialogoFila::Bloque bloque();

    // The chosen item's code (characters 1-2, trimmed), "" for none.
    QString Codigo() const;
    // The chosen item's data mark (character 71), a blank for none.
    QChar Marca() const;
    // The chosen item's number length (characters 68-69).
    int Largo() const;
    bool SinTipo() const { return Codigo().isEmpty(); }
    // Chooses the type of a stored code ("6" finds "06"), as a load does.
    void Selecciona(const QString& codigo);

    // The handlers, public for the register and its tests.
    void Lista_Click();
    void Numero_KeyPress(int& KeyAscii);

    const OpcionesDocumento& opciones() const { return o_; }
    const controles::DialogoFila& dialogo() const { return *dialogo_; }

private:
    bool callado() const;
    // Llena; with conserva, the items left stand when they are the same.
    void llena(bool conserva);
    // The guard: true when it dropped the key.
    bool avisaSinTipo(int& KeyAscii);

    controles::DialogoFila* dialogo_;
    controles::ListaDesplegable* lista_;
    controles::CajaTexto* numero_;
    controles::CajaTexto* nombre_;
    OpcionesDocumento o_;
};

}  // namespace detalles
