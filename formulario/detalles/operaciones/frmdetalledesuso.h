#pragma once
// The assets out of use register: one row of TMPFKXUDESUSO, an asset retired
// for disuse or obsolescence in the tax year, with its technical report,
// the document, name and registration number that go with the report, the
// asset's value and the date of disuse. The row is keyed by the asset
// class, the report number and the document.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class Documento;

class frmDetalleDesuso : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleDesuso(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The key of the row to modify; empty when adding.
    QString CodActivo;
    QString NumInfTecnico;
    QString TipDocumento;
    QString NumDocumento;

    controles::ListaDesplegable* cboInformeElabPor = nullptr;
    controles::CajaTexto* txtNumInforme = nullptr;
    controles::FechaMascara* mkeFecInfTecnico = nullptr;
    controles::ListaDesplegable* cboTipoDoc = nullptr;
    controles::CajaTexto* txtDescDoc = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::CajaTexto* txtDesNomRazon = nullptr;
    controles::CajaTexto* txtNumColegiatura = nullptr;
    controles::CajaTexto* txtBien = nullptr;
    controles::FechaMascara* mkeFecDesuso = nullptr;
    Documento* documento = nullptr;

protected:
    bool Form_Load() override;

private:
    void construye();
    controles::DialogoFila::Descripcion descripcion_();
};

}  // namespace detalles
