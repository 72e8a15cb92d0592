#pragma once
// One donation of box 227: a row of TMPFKZIDONAC keyed by its type,
// modality, the donee's document type and number and the date. The type
// chosen decides the modalities and document types offered (a table, as
// data); modality 7 ("Otros") asks for its own description.
//
// Opened by frmListDetDonaciones through the dispatcher, key
// "frmDetalleDonaciones": Accion 1 adds one donation after another, 2 changes
// the row of the five key entries (its key fields then locked). The load
// runs without Cargando, so a loaded row counts as changed.
#include <QString>
#include <QStringList>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmDetalleDonaciones : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleDonaciones(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The key of the row to change (empty when adding); FecDonacion dd/mm/yyyy.
    QString NumDocumento, FecDonacion, TipDonacion, TipDocumento, TipModalidad;

    // What a donation type allows: its modalities and donee document types
    // (the older letter codes as the numeric ones they became).
    struct Permitidos {
        QStringList modalidades, documentos;
    };
    static Permitidos PermitidosDe(const QString& tipo);

    // Empties the document's name, the modality's description and the number.
    void LimpioTexto();
    // The type code of the chosen item ("" for none).
    QString CodigoTipo() const;
    QString CodigoModalidad() const;
    QString CodigoDocumento() const;

    void cboTipo_Click();
    void cboModalidad_Click();
    void CmbTipDoc245_Click();

    controles::Marco* Frame1 = nullptr;
    controles::ListaDesplegable* cboTipo = nullptr;
    controles::CajaTexto* txttipo = nullptr;
    controles::ListaDesplegable* cboModalidad = nullptr;
    controles::CajaTexto* TxtModalidad = nullptr;
    controles::ListaDesplegable* CmbTipDoc245 = nullptr;
    controles::CajaTexto* txtDescDoc = nullptr;
    controles::CajaTexto* txtNumRUC = nullptr;
    controles::CajaTexto* txtNombres = nullptr;
    controles::FechaMascara* mkeFecDonacion = nullptr;
    controles::CajaTexto* txtMontoDonacion = nullptr;

protected:
    bool Form_Load() override;
    void AlGrabar(datos::Fila& fila) override;
    void AlCargar(const datos::Fila& fila, bool hallada) override;

private:
    bool callado() const { return Cargando() || Limpiando(); }
};

}  // namespace detalles
