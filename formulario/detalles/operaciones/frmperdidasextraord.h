#pragma once
// The extraordinary losses register: one row of TMPFKXEPEREXTRA, the date of
// the loss, three Si/No questions (covered by insurance, judicial action
// useless, offence proven in court), the court's resolution and the loss
// amount of one of two kinds. A new row takes the declaration's next loss
// number when it is written, so there is no duplicate test; the dialog stays
// open for the next loss.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmPerdidasExtraord : public RegistroFila {
    Q_OBJECT
public:
    explicit frmPerdidasExtraord(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The loss number of the row to modify; "" when adding, then the number
    // given to the last row added.
    QString NumCorrPerd;

    // The highest loss number of the declaration plus 1 (1 with none).
    long SiguienteNumero() const;

    // The reactions of the three questions (Index 1 "Si", 0 "No").
    void OptPerdidaExtraorIndem_Click(int Index);
    void OptPerdExtraorHInutil_Click(int Index);
    void OptPerdidaExtraorHecho_Click(int Index);
    // Both amounts locked while every question says "No".
    void BloqueoImportes();
    // One amount typed greys and empties the other.
    void txtValor_Change(int Index);

    controles::FechaMascara* mkePerdidaExtraord = nullptr;
    controles::FamiliaOpciones* OptPerdidaExtraorIndem = nullptr;
    controles::FamiliaOpciones* OptPerdExtraorHInutil = nullptr;
    controles::FamiliaOpciones* OptPerdidaExtraorHecho = nullptr;
    controles::FechaMascara* mkeFecResolJudic = nullptr;
    controles::ListaDesplegable* cboIdentifJuzgado = nullptr;
    controles::ArregloCajas* txtValor = nullptr;
    // Label1: 0 the loss date, 1-3 the questions, 4 the resolution date,
    // 5 the court, 6 the amounts' heading, 7 and 8 the amounts.
    controles::Etiqueta* Label1[9] = {};

protected:
    bool Form_Load() override;
    void AlLimpiar() override;
    void AlGrabar(datos::Fila& fila) override;

private:
    void construye();
    controles::DialogoFila::Descripcion descripcion_();
};

}  // namespace detalles
