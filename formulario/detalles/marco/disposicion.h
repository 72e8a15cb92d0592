#pragma once
// Layout pieces every register shares: a label with its control name, a
// width in average characters, a box that only shows, a list locked with its
// key, the framed body of a register and its labelled rows, the tab order,
// the rows of buttons at the foot of a dialog, and the document row (type
// list, its name, the number) the document block governs.
//
//   const disposicion::Cuerpo c = disposicion::CuerpoEnMarco(this, "Merma");
//   int f = 0;
//   disposicion::Renglon(c.grilla, f, "Fecha :", "Label1", mkeFecha, 12);
//   const disposicion::PiezasDocumento d = disposicion::FilaDocumento(c.grilla, f, c.marco);
//   cboTipoDoc = d.lista; txtDescDoc = d.nombre; txtNumDoc = d.numero;
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "formulario/controles/adelantos.h"

class QBoxLayout;
class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace utilitario {
class Utilitario;
}

namespace detalles::disposicion {

// A label on one line, named (a label no code reads may go unnamed).
controles::Etiqueta* Rotulo(const QString& texto, QWidget* padre, const QString& nombre = {});
// The width of `caracteres` average characters of the widget's font.
void Ancho(QWidget* w, int caracteres);
// A box that only shows: disabled on the button face.
void SoloMuestra(controles::CajaTexto* caja);
// A list locked with its key: disabled on the button face.
void BloqueaLista(controles::ListaDesplegable* lista);
// The accept and exit buttons on a row under `capa`, at its right or
// centred, the exit after the accept in the tab order.
void Botones(controles::DialogoFila& dialogo, QBoxLayout* capa, bool centrada = false);
// The accept and exit buttons at their designed places, in pixels: the
// accept's left edge `izquierda` from the dialog's (its margin taken off),
// `entre` between the two, each at least `ancho` wide; the exit after the
// accept in the tab order.
struct SitioBotones {
    int izquierda = 0, entre = 6, ancho = 0;
};
void Botones(controles::DialogoFila& dialogo, QBoxLayout* capa, const SitioBotones& sitio);
// A row of buttons under `capa`, at its right or centred; the tab order is
// left as it is.
void FilaBotones(QBoxLayout* capa, const std::vector<QWidget*>& botones, bool centrada = false);
// The tab order: each widget after the one before it.
void OrdenTab(const std::vector<QWidget*>& orden);

// A register's body: the dialog's column and, first in it, the frame
// "Frame1" with its caption and its grid.
struct Cuerpo {
    QVBoxLayout* raiz = nullptr;
    controles::Marco* marco = nullptr;
    QGridLayout* grilla = nullptr;
};
Cuerpo CuerpoEnMarco(QWidget* dialogo, const QString& titulo);
// A labelled row of a grid at row `fila`, which moves on: the label (a
// sibling of the control) in column 0, the control from column 1 over
// `columnas` columns. A control given a width in average characters keeps it
// at the left; one without fills its columns.
void Renglon(QGridLayout* g, int& fila, const QString& rotulo, const QString& nombreRotulo,
             QWidget* control, int ancho = 0, int columnas = 1);

// One row of a register's grid as its table gives it: a control the row
// makes (a box, a date box or a list, with its name) and puts where the
// register keeps it, its label and the label's name, the width in average
// characters (0: it fills its columns) and the columns; an amount box is
// right-aligned. Or the document row (FilaDocumento) with its options, its
// pieces where the register keeps them.
struct FilaDoc;
struct PiezasDocumento;
struct Linea {
    Linea(controles::CajaTexto** caja, const char* nombre, const QString& rotulo,
          const char* nombreRotulo, int ancho = 0, int columnas = 1, bool monto = false);
    Linea(controles::FechaMascara** fecha, const char* nombre, const QString& rotulo,
          const char* nombreRotulo, int ancho = 0);
    Linea(controles::ListaDesplegable** lista, const char* nombre, const QString& rotulo,
          const char* nombreRotulo, int ancho = 0, int columnas = 1);
    Linea(PiezasDocumento* documento, const FilaDoc& opciones);

    std::function<QWidget*(QWidget* padre)> crea;  // the control, for a labelled row
    QString rotulo, nombreRotulo;
    int ancho = 0, columnas = 1;
    PiezasDocumento* documento = nullptr;
    std::shared_ptr<const FilaDoc> opciones;
};
// The rows of the table from row 0 of `g`, their controls children of
// `padre`; the next row.
int Lineas(QGridLayout* g, QWidget* padre, const std::vector<Linea>& lineas);

// The document row: the type's label, list and name box on one row of a
// grid, the number's label and box on the next, each at its width.
struct FilaDoc {
    QString lista = QStringLiteral("cboTipoDoc");  // the controls' names
    QString cajaNombre = QStringLiteral("txtDescDoc"), cajaNumero = QStringLiteral("txtNumDoc");
    QString rotuloTipo = QStringLiteral("lblTipoDoc"), rotuloNumero = QStringLiteral("lblNumDoc");
    QString textoTipo = QStringLiteral("Tipo de Documento :");
    QString textoNumero = QString::fromUtf8("Número de Documento :");
    // A label between the list and the name box (the name one column on).
    QString textoNombre{}, rotuloNombre{};
    // The list and its name side by side in column 1 (the name growing);
    // otherwise the list in column 1 and the name in column 2.
    bool juntos = false;
    // The type's label on a row of its own, the list and its name under it
    // from column 0: three rows instead of two.
    bool tipoEncima = false;
    bool nombre = true;                         // the name box
    bool listaLlena = false;                    // the list fills its columns, not kept at the left
    int columnasLista = 1, columnasNumero = 1;  // the grid columns each spans
    // Average characters (the name's least when juntos); 0: the register sets it.
    int anchoLista = 8, anchoNombre = 34, anchoNumero = 18;
};
struct PiezasDocumento {
    controles::ListaDesplegable* lista = nullptr;
    controles::CajaTexto* nombre = nullptr;  // none without FilaDoc::nombre
    controles::CajaTexto* numero = nullptr;
    int filas = 2;  // the grid rows it took
};
// Rows from `fila` of `g`, the controls children of `padre`.
PiezasDocumento FilaDocumento(QGridLayout* g, int fila, QWidget* padre, const FilaDoc& o = {});

// The key filter of report numbers: upper case, "-" always, else FiltraTecla2.
int FiltroCodigoGuion(const utilitario::Utilitario& util, int tecla);
// "dd/mm/yyyy" of an ISO text, or the text as it is.
QString FechaIso(const QString& ddmmyyyy);

}  // namespace detalles::disposicion
