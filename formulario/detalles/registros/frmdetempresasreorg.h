#pragma once
// One company taking part in a reorganisation (box 278): a row of
// TMPFKXUREOEMP with casilla "278", keyed by the company's RUC. A number
// starting with "20" is a company, recorded by its business name; any other
// is a person, recorded by surnames and given names.
//
// Opened by frmListaDetEmpReorg through the dispatcher, key
// "frmDetEmpresasReorg": Accion 1 adds one company after another, 2 changes
// the row of NroRuc (the RUC box then locked).
#include <array>
#include <functional>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmDetEmpresasReorg : public RegistroFila {
    Q_OBJECT
public:
    explicit frmDetEmpresasReorg(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The RUC of the row to change; empty when adding.
    QString NroRuc;

    controles::Marco* Frame1 = nullptr;  // "Empresa"
    controles::Etiqueta* Label1 = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::Marco* Franombres = nullptr;
    std::array<controles::Etiqueta*, 3> lblNombre{};
    std::array<controles::CajaTexto*, 3> txtNombre{};  // paternal, maternal, given names
    controles::Marco* frarazon = nullptr;
    controles::Etiqueta* lblRazon = nullptr;
    controles::CajaTexto* TxtRazon = nullptr;

    // A company's number: recorded by its business name.
    static bool EsEmpresa(const QString& ruc);

protected:
    bool Form_Load() override;
    void AlGrabar(datos::Fila& fila) override;

private:
    void txtNumDoc_Change();
    QString ruc() const;
};

}  // namespace detalles
