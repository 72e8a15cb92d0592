#pragma once
// One royalty contract with a domiciled beneficiary: a row of
// TMPFKXEREGALIAS keyed by the beneficiary's document and the contract's
// date, so one beneficiary may hold contracts of several dates; the date
// may not pass the end of the tax year.
//
// Opened by the declaration form's royalties section through the
// dispatcher, key "frmDetalleRegalias": Accion 1 adds rows one after
// another, 2 changes the row of the three key entries (date, type and
// number then locked). Only the name, the amount and leaving the date mark
// it modified.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class Documento;

class frmDetalleRegalias : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleRegalias(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    QString TipDocumento, NumDocumento, FecContrato;  // FecContrato dd/mm/yyyy

    controles::Marco* Frame1 = nullptr;  // "Regalía a Beneficiario Domiciliado"
    controles::FechaMascara* mkeFecContrato = nullptr;
    controles::ListaDesplegable* cboTipoDoc = nullptr;
    controles::CajaTexto* txtDescDoc = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::CajaTexto* txtNomBeneficiario = nullptr;
    controles::CajaTexto* txtMontoDevengado = nullptr;
    Documento* documento = nullptr;

protected:
    bool Form_Load() override;
    void AlCargar(const datos::Fila& fila, bool hallada) override;
};

}  // namespace detalles
