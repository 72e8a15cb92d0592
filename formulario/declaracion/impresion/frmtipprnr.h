#pragma once
// The print chooser: the stored declarations of the period and form (CAB), or
// the sent ones (HCAB, Contexto.ImprimirEnviadas), each with its taxpayer.
// A chosen row is printed: the print state is set, a SPOOL row registered and
// the report file written; "&Preliminar" (and Enter or a double click on the
// grid) then opens the page-range dialog, "&Imprimir" prints the whole file.
#include "formulario/controles/ventana.h"

namespace controles {
class ArregloBotones;
class CasillaVerificacion;
class ControlDatos;
class Etiqueta;
class GrillaDatos;
class Marco;
}  // namespace controles

class FrmTipPrnR : public controles::Ventana {
    Q_OBJECT
public:
    explicit FrmTipPrnR(QWidget* padre = nullptr);

    void CmdImprimir_Click(int Index);
    void grdContrib_DblClick();
    void grdContrib_KeyPress(int& KeyAscii);
    void grdContrib_RowColChange();

    // The row on which the last print started (0-based, 0 until then).
    int FilaRecordada() const { return filaRecordada_; }

    controles::Marco* Frame1;
    controles::Etiqueta* Label1;
    controles::ControlDatos* Dta1;
    controles::GrillaDatos* grdContrib;
    controles::ArregloBotones* CmdImprimir;
    controles::CasillaVerificacion* ChkAnexo;

protected:
    bool Form_Load() override;
    void Form_Activate() override;

private:
    void refresca();
    void vuelveAFila();
    int filaRecordada_ = 0;
};
