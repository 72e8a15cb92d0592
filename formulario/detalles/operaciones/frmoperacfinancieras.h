#pragma once
// The financial and administration contracts register: one row of
// TMPFKXUOPERFIN, of the kind the opener chose (1 the declarant's operations
// administered by another, 2 operations of third parties it administered):
// the counterparty's document and name, the start date and the end date or
// an indefinite term. A new row takes the next contract number of its kind
// when it is written, so there is no duplicate test.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class Documento;

class frmOperacFinancieras : public RegistroFila {
    Q_OBJECT
public:
    explicit frmOperacFinancieras(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The dispatcher's values: the kind ("1" or "2") and, when modifying,
    // the row's key (CorrelCont then holds the number of the last add).
    QString IndTipoOper;
    QString CorrelCont;
    QString TipDocumento;
    QString NumDocumento;

    // The highest contract number of the declaration and kind plus 1.
    long SiguienteNumero() const;

    void optPlazoDuracion_Click(int Index);

    controles::ListaDesplegable* cboTipoDoc = nullptr;
    controles::CajaTexto* txtDescDoc = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::CajaTexto* txtDesNomRazon = nullptr;
    controles::FechaMascara* mkeFecContrato = nullptr;
    controles::FamiliaOpciones* optPlazoDuracion = nullptr;
    controles::FechaMascara* mkeFecFinContrato = nullptr;
    Documento* documento = nullptr;

protected:
    bool Form_Load() override;
    void AlCargar(const datos::Fila& fila, bool hallada) override;
    void AlGrabar(datos::Fila& fila) override;

private:
    void construye();
    controles::DialogoFila::Descripcion descripcion_();
};

}  // namespace detalles
