#pragma once
// One inventory shrinkage backed by a technical report: a row of
// TMPFKXEMERMAS keyed by who prepared the report, its number and the
// preparer's document. A registered professional gives his registration
// number; a technical body none. One document stands under one kind of
// preparer: adding it under another is refused.
//
// Opened by the declaration form's shrinkage section through the
// dispatcher, key "frmDetalleMermas": Accion 1 adds rows one after another,
// 2 changes the row of the four key entries (its key fields then locked).
// Only the names, the amount and leaving the date mark it modified.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class Documento;

class frmDetalleMermas : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleMermas(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    QString IndInfTecnico, NumInfTecnico, TipDocumento, NumDocumento;

    // The chosen preparer's code ("" for none).
    QString CodigoElaborador() const;
    // The typed document is registered under another kind of preparer.
    bool ExisteMermaOtraElaboracion() const;
    void cboInformeElabPor_Click();

    controles::Marco* Frame1 = nullptr;  // "Merma"
    controles::ListaDesplegable* cboInformeElabPor = nullptr;
    controles::CajaTexto* txtNumInforme = nullptr;
    controles::FechaMascara* mkeFecInfTecnico = nullptr;
    controles::ListaDesplegable* cboTipoDoc = nullptr;
    controles::CajaTexto* txtDescDoc = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::CajaTexto* txtDesNomRazon = nullptr;
    controles::CajaTexto* txtNumColegiatura = nullptr;
    controles::CajaTexto* txtMontoMerma = nullptr;
    Documento* documento = nullptr;

protected:
    bool Form_Load() override;
    void AlCargar(const datos::Fila& fila, bool hallada) override;
};

}  // namespace detalles
