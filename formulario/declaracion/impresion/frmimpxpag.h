#pragma once
// The page-range dialog of a preview: tells how many pages the report has,
// asks for a first and a last page and previews that range ("Vprevia"),
// staying open for further ranges until "&Cancelar".
#include "formulario/controles/ventana.h"

class QPlainTextEdit;

namespace controles {
class ArregloBotones;
class CajaTexto;
class Etiqueta;
class Marco;
}  // namespace controles

class frmImpxPag : public controles::Ventana {
    Q_OBJECT
public:
    explicit frmImpxPag(QWidget* padre = nullptr);

    void cmdAccion_Click(int Index);
    void txtPagina_KeyPress(int& KeyAscii);

    QPlainTextEdit* Text1;
    controles::CajaTexto* txtTotPaginas;
    controles::Marco* Frame1;
    controles::Etiqueta* Label2;
    controles::CajaTexto* txtPagDesde;
    controles::Etiqueta* Label1;
    controles::CajaTexto* txtPagHasta;
    controles::ArregloBotones* cmdAccion;

protected:
    bool Form_Load() override;
};
