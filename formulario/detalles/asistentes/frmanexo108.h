#pragma once
// FrmAnexo108: box 108's assistant. The balance and the compensation of each
// loss year 2002 to 2017 under carry-forward system A or B; accepting checks
// the years, stores the boxes as the open declaration's working box rows
// (and box 781, the system) and hands box 108 the compensable loss. The
// rules and rows are perdidas.h's; this window lays them out and runs them.
#include <QString>
#include <array>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/asistentes/perdidas.h"
#include "formulario/detalles/marco/asistente.h"

namespace detalles {

class FrmAnexo108 : public DialogoAsistente {
    Q_OBJECT
public:
    explicit FrmAnexo108(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The accept's rules: shows each failing one (critical, the caption as
    // title); true when the boxes may be saved.
    bool valida();

    double ImporteCasilla106 = 0;
    double ImporteCasilla107 = 0;

    perdidas::Sistema sistema() const;
    perdidas::Textos Textos() const;

    std::array<controles::CajaMonto*, perdidas::kCajas> txtmonto{};
    controles::FamiliaOpciones* optsisAnt = nullptr;
    controles::Etiqueta* Label1 = nullptr;
    controles::Etiqueta* Label2 = nullptr;
    controles::Etiqueta* lblSaldo = nullptr;  // lbl117(10), the balance heading
    controles::Marco* fraDeduccion = nullptr;
    controles::CajaTexto* TxtTotal = nullptr;
    controles::CajaTexto* TxtTotalCP = nullptr;

protected:
    bool Form_Load() override;

private:
    void construye();
    perdidas::Cajas cajas() const;
    perdidas::Casillas casillas() const;
    void totaliza();
    void recalcula();
    void cambiaSistema(int indice);
    esquema::ClaveDeclaracion clave() const;
};

}  // namespace detalles
