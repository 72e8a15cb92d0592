#pragma once
// frmAdicDeduc: the assistant of one line of the annexes of additions (103)
// and deductions (105): accounting base, tax base, their difference and its
// kind, "Temporal" or "Permanente"; one row of TMPFKYAADICDEDUC per line. On
// the line of box 539 the accounting base is the total of the monthly bases
// (frmExesoRem, on a double click of the box); Aceptar with a kind then also
// drops the line's monthly rows of any other kind.
#include <QString>

#include "formulario/detalles/adiciones/asistente_linea.h"

namespace detalles {

class frmAdicDeduc : public AsistenteLinea {
    Q_OBJECT
public:
    explicit frmAdicDeduc(QWidget* padre = nullptr);

    // The amount for the two bases as they stand.
    QString CalcularMonto() const;

protected:
    bool Form_Load() override;

private:
    void construye();
    // Label1(3) over the two check boxes, on its two designed lines.
    void centraElegir();
    int casilla() const;
    bool esMensual() const { return casilla() == 539; }
    QString clase() const;  // "Adición" or "Deducción"
    bool aceptable();
    void clicTemporal();
    void clicPermanente();
    void cambio();
    void pintaMensual();
    void abreBases();

    bool silencio_ = false;  // a tick cleared by the other runs no reaction
};

}  // namespace detalles
