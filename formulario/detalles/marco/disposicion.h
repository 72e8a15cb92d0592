#pragma once
// Layout pieces every register shares: a label with its control name, a
// width in average characters, a box that only shows, a list locked with its
// key, the pair of buttons at the foot of a row editor, and the document row
// (type list, its name, the number) the document block governs.
//
//   const disposicion::PiezasDocumento d = disposicion::FilaDocumento(g, 1, Frame1);
//   cboTipoDoc = d.lista; txtDescDoc = d.nombre; txtNumDoc = d.numero;
#include <QString>

class QBoxLayout;
class QGridLayout;
class QWidget;

namespace utilitario {
class Utilitario;
}

namespace controles {
class CajaTexto;
class DialogoFila;
class Etiqueta;
class ListaDesplegable;
}  // namespace controles

namespace detalles::disposicion {

controles::Etiqueta* Rotulo(const QString& texto, QWidget* padre, const QString& nombre);
// The width of `caracteres` average characters of the widget's font.
void Ancho(QWidget* w, int caracteres);
// A box that only shows: disabled on the button face.
void SoloMuestra(controles::CajaTexto* caja);
// A list locked with its key: disabled on the button face.
void BloqueaLista(controles::ListaDesplegable* lista);
// The accept and exit buttons at the right of a row under `capa`.
void Botones(controles::DialogoFila& dialogo, QBoxLayout* capa);

// The document row: the type's label, list and name box on one row of a
// grid, the number's label and box on the next, each at its width.
struct FilaDoc {
    QString lista = QStringLiteral("cboTipoDoc");  // the list's name
    QString rotuloTipo = QStringLiteral("lblTipoDoc"), rotuloNumero = QStringLiteral("lblNumDoc");
    QString textoTipo = QStringLiteral("Tipo de Documento :");
    QString textoNumero = QString::fromUtf8("Número de Documento :");
    // The list and its name side by side in column 1 (the name growing);
    // otherwise the list in column 1 and the name in column 2.
    bool juntos = false;
    bool nombre = true;  // the name box, txtDescDoc
    // Average characters (the name's least when juntos); 0: the register sets it.
    int anchoLista = 8, anchoNombre = 34, anchoNumero = 18;
};
struct PiezasDocumento {
    controles::ListaDesplegable* lista = nullptr;
    controles::CajaTexto* nombre = nullptr;  // none without FilaDoc::nombre
    controles::CajaTexto* numero = nullptr;  // txtNumDoc
};
// Rows `fila` and `fila + 1` of `g`, the controls children of `padre`.
PiezasDocumento FilaDocumento(QGridLayout* g, int fila, QWidget* padre, const FilaDoc& o = {});

// The key filter of report numbers: upper case, "-" always, else FiltraTecla2.
int FiltroCodigoGuion(const utilitario::Utilitario& util, int tecla);
// "dd/mm/yyyy" of an ISO text, or the text as it is.
QString FechaIso(const QString& ddmmyyyy);

}  // namespace detalles::disposicion
