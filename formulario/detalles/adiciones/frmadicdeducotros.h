#pragma once
// frmAdicDeducOtros: the assistant of the two addition lines with a legal
// limit, boxes 540 (representation expenses, typed) and 731 (recreational
// expenses, the total of the monthly bases): income, expense, the limit of
// 0.5 % of the income and 40 UIT and the excess, recomputed on every change;
// the excess becomes the line's addition, temporary or permanent. Aceptar
// writes the line's row of TMPFKYAADICDEDUC, gives the line's monthly rows
// its kind and keeps the four sub-box texts (692-695 or 696-699) in the
// declaration's store of assistant boxes.
#include <QString>
#include <array>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/adiciones/asistente_linea.h"

namespace detalles {

class frmAdicDeducOtros : public AsistenteLinea {
    Q_OBJECT
public:
    // Its Anexo is "103", its txtmonto[2] the addition.
    explicit frmAdicDeducOtros(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    QString MontoBase;  // the income the annex hands over
    QString ValorUIT;   // the UIT of the tax year
    // Passed for box 539 only, whose line is frmAdicDeduc's: kept, unused.
    QString MontoBaseAlterno;

    controles::Marco* Frame1 = nullptr;
    // Income, expense, limit, excess.
    std::array<controles::Etiqueta*, 4> lblEti{};
    std::array<controles::Etiqueta*, 4> lblcosto{};
    std::array<controles::CajaMonto*, 4> txtmonto1{};

protected:
    bool Form_Load() override;

private:
    void construye();
    bool es731() const;
    int primeraCasilla() const { return es731() ? 692 : 696; }
    bool aceptable();
    void calculaLimite();
    void cambioInferior();
    void clic(int indice);
    void teclaGasto(int& KeyAscii);
    void abreBases();

    bool calculando_ = false;
    bool silencio_ = false;
};

}  // namespace detalles
