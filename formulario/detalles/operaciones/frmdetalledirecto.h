#pragma once
// The research and innovation projects register: one row of TMPFKZEGASINV,
// a project without the additional deduction (IndBeneficio "1") or with it
// ("2"), the latter carried out directly or through a research centre. The
// layout follows the section and the kind of execution. A new project
// takes the table's next correlative, so the dialog stays open for the next
// one; there is no duplicate test and no dirty flag.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmDetalleDirecto : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetalleDirecto(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    QString CorrelProyecto;
    QString IndBeneficio;  // "1" without the benefit, "2" with it
    QString IndVinculo;    // not blank: a row is loaded
    QString TipProyecto;   // "0" without the benefit; 1 directly, 2 through a centre

    // The highest benefit of a project: 1335 times the tax unit given (its
    // text as ObtieneUIT gives it; "" counts 0), in whole units.
    static qint64 LimiteBeneficio(const QString& uit);

    void optRealizo_Click(int Index);
    void optParte_Click(int Index);

    controles::Marco* fraRealizo = nullptr;
    controles::FamiliaOpciones* optRealizo = nullptr;
    controles::Marco* fraIndirecto = nullptr;
    controles::FamiliaOpciones* optParte = nullptr;
    controles::Etiqueta* lblParte = nullptr;
    controles::Etiqueta* lblRuc = nullptr;
    controles::Etiqueta* lblRazon = nullptr;
    controles::Etiqueta* lblConcytec = nullptr;
    controles::Etiqueta* lblCentro = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::ArregloCajas* txtDesNomRazon = nullptr;  // 0 name, 1 CONCYTEC, 2 centre
    controles::Marco* fraDirecto = nullptr;
    controles::FamiliaOpciones* optVinculo = nullptr;
    controles::CajaTexto* txtDesProyecto = nullptr;
    controles::Etiqueta* lblFecCal = nullptr;
    controles::Etiqueta* lblFecAut = nullptr;
    controles::FechaMascara* mkeFecCalificacion = nullptr;
    controles::FechaMascara* mkeFecAutorizacion = nullptr;
    controles::ArregloCajas* txtMonto = nullptr;  // 0 total, 1 deductible, 2 not, 3 benefit
    controles::Marco* fraben = nullptr;
    controles::ListaDesplegable* cboBeneficio = nullptr;

protected:
    bool Form_Load() override;
    void AlCargar(const datos::Fila& fila, bool hallada) override;
    void AlGrabar(datos::Fila& fila) override;
    void TrasAlta() override;

private:
    void construye();
    controles::DialogoFila::Descripcion descripcion_();
    bool conBeneficio() const { return IndBeneficio != QLatin1String("1"); }
    void ajusta();
    // The kind of the row as loaded; -1 when none was.
    int tipoCargado_ = -1;
};

}  // namespace detalles
