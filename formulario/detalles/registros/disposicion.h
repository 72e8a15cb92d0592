#pragma once
// Layout pieces the records of this folder share: a label with its control
// name, a width in average characters, a box shown on the button face, the
// pair of buttons at the foot of a row editor.
#include <QString>

class QBoxLayout;
class QWidget;

namespace controles {
class CajaTexto;
class DialogoFila;
class Etiqueta;
}  // namespace controles

namespace detalles::disposicion {

controles::Etiqueta* Rotulo(const QString& texto, QWidget* padre, const QString& nombre);
// The width of `caracteres` average characters of the widget's font.
void Ancho(QWidget* w, int caracteres);
// A box that only shows: disabled on the button face.
void SoloMuestra(controles::CajaTexto* caja);
// The accept and exit buttons at the right of a row under `capa`.
void Botones(controles::DialogoFila& dialogo, QBoxLayout* capa);

}  // namespace detalles::disposicion

namespace controles {
class ListaDesplegable;
}

namespace detalles::disposicion {
// The key filter of report numbers: upper case, "-" always, else FiltraTecla2.
int FiltroCodigoGuion(int tecla);
// A list locked with its key: disabled on the button face.
void BloqueaLista(controles::ListaDesplegable* lista);
// "dd/mm/yyyy" of an ISO text, or the text as it is.
QString FechaIso(const QString& ddmmyyyy);
}  // namespace detalles::disposicion
