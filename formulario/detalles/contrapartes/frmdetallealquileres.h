#pragma once
// The rentals register: one row of TMPFKZAALQUILER, the lessor's document,
// the annual rent, the kind of asset and either the asset and its
// identification or the property's address. A row is keyed by its
// correlative: a new row takes the table's next one, so there is no
// duplicate test, and the dialog stays open for the next rental.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class Direccion;
class Documento;

class frmDetalleAlquileres : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleAlquileres(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The dispatcher's values: the correlative of the row (the next free one
    // when adding) and, when modifying, the row's document.
    QString CorrelPredio;
    QString TipoDoc;
    QString NroDoc;

    // The largest correl_pred of the working table plus 1; 1 when empty.
    long GeneraCorrel() const;

    // The handlers.
    void optbien_Click(int Index);
    void cboMueble_Click();

    controles::Marco* fraDocumento = nullptr;
    controles::ListaDesplegable* CmbTipDoc245 = nullptr;
    controles::CajaTexto* txtDescDoc = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::CajaTexto* txtMontoAnual = nullptr;
    controles::Marco* Frame2 = nullptr;
    controles::FamiliaOpciones* optbien = nullptr;
    controles::Marco* frmBien = nullptr;
    controles::ListaDesplegable* cboMueble = nullptr;
    controles::Etiqueta* lblDes = nullptr;
    controles::Etiqueta* lblEtiqueta = nullptr;
    controles::CajaTexto* txtDes = nullptr;
    Documento* documento = nullptr;
    Direccion* direccion = nullptr;

protected:
    bool Form_Load() override;
    void AlLimpiar() override;
    void TrasAlta() override;

private:
    void construye();
    controles::DialogoFila::Descripcion descripcion_();
    void redimensiona();
    bool callado() const { return Limpiando() || Cargando(); }
};

}  // namespace detalles
