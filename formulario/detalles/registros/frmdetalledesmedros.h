#pragma once
// One impairment of stock destroyed before a notary public or a justice of
// the peace: a row of TMPFKXEDESMEDROS named by its correlative within the
// declaration (the largest plus one; gaps are not reused). A notary's row
// carries his RUC and names; a justice's its identification, with document
// type 0 and fifteen "0". The destruction comes 8 days or more after its
// communication to the tax agency.
//
// Opened by the declaration form's impairment section through the
// dispatcher, key "frmDetalleDesmedros": Accion 1 adds rows one after
// another, 2 changes the row of the five key entries (only the dates and the
// amount can change).
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class Documento;

class frmDetalleDesmedros : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleDesmedros(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The key of the row to change; NumCorrDesm also takes a new row's number.
    QString IndDestruccion, TipDocumento, NumDocumento, IdJuzgPaz, NumCorrDesm;

    // The chosen entity's code ("1" notary, "2" justice of the peace; "" none).
    QString CodigoEntidad() const;
    // The declaration's largest correlative plus one (1 for the first row).
    long SiguienteCorrelativo() const;
    // A row of the same entity, document or identification and both dates.
    bool ExisteDesmedro() const;
    void cboDestruccionEfectuada_Click();

    controles::Marco* Frame1 = nullptr;  // "Desmedro"
    controles::ListaDesplegable* cboDestruccionEfectuada = nullptr;
    controles::ListaDesplegable* cboTipoDocumento = nullptr;
    controles::CajaTexto* txtDescDoc = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::CajaTexto* txtNombres = nullptr;
    controles::CajaTexto* txtJuzgado = nullptr;
    controles::FechaMascara* mkeFecComVorka = nullptr;
    controles::FechaMascara* mkeFecDestrucc = nullptr;
    controles::CajaTexto* txtImporteDesmedro = nullptr;
    Documento* documento = nullptr;

protected:
    bool Form_Load() override;
    void AlLimpiar() override;
    void AlCargar(const datos::Fila& fila, bool hallada) override;
    void AlGrabar(datos::Fila& fila) override;

private:
    // The check on leaving a date box: a complete impossible date is refused.
};

}  // namespace detalles
