#pragma once
// frmAdicDeduc: the assistant of one line of the annexes of additions (103)
// and deductions (105): accounting base, tax base, their difference and its
// kind, "Temporal" or "Permanente"; one row of TMPFKYAADICDEDUC per line. On
// the line of box 539 the accounting base is the total of the monthly bases
// (frmExesoRem, on a double click of the box); Aceptar with a kind then also
// drops the line's monthly rows of any other kind.
#include <QString>
#include <array>

#include "formulario/detalles/marco/asistente.h"

namespace controles {
class CajaMonto;
class CasillaVerificacion;
class Etiqueta;
class Marco;
}  // namespace controles

namespace detalles {

class frmAdicDeduc : public DialogoAsistente {
    Q_OBJECT
public:
    explicit frmAdicDeduc(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The amount for the two bases as they stand.
    QString CalcularMonto() const;

    QString ValorActual;         // the line's value when opened
    QString Anexo;               // "103" or "105"
    QString DescripcionCasilla;  // the line's label
    QString sTipo;               // the kind last chosen, "T" or "P"

    controles::Etiqueta* lblBienes = nullptr;
    controles::Marco* fraDeduccion = nullptr;
    std::array<controles::Etiqueta*, 4> Label1{};
    std::array<controles::CasillaVerificacion*, 2> ChkElegir{};  // Temporal, Permanente
    std::array<controles::CajaMonto*, 3> txtmonto{};  // accounting base, tax base, amount

protected:
    bool Form_Load() override;

private:
    void construye();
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
