#pragma once
// frmPerGan2015: the domestic and foreign source parts of boxes 461, 475 and
// 476 (one line each) and of box 473 (two lines by two sources, with line and
// column totals). The parts live in estado::DetalleCasillas464, which the
// declaration form fills on opening and writes as box rows on saving; the
// assistant reads them on loading, writes them back on Aceptar and touches
// no table. Cancelar and the close box hand back the incoming value plain.
#include <QString>
#include <array>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/asistente.h"

namespace detalles {

class frmPerGan2015 : public DialogoAsistente {
    Q_OBJECT
public:
    explicit frmPerGan2015(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    int CasillaDetalle = 0;
    QString ValorActual;

    std::array<controles::CajaMonto*, 4> txtmonto{};
    std::array<controles::CajaTexto*, 5> TxtTotal{};
    controles::Etiqueta* lblBienes = nullptr;
    controles::Etiqueta* Label1 = nullptr;            // "Total"
    std::array<controles::Etiqueta*, 7> lblCas{};     // 0, 1 numbers; 5, 6 captions
    std::array<controles::Etiqueta*, 3> lblTitulo{};  // 473's column headings
    std::array<controles::Etiqueta*, 6> lbl473{};     // 473's detail box numbers
    controles::Marco* fraDeduccion = nullptr;

protected:
    bool Form_Load() override;

private:
    void construye();
    void dispone();
    void totaliza();
    bool es473() const { return CasillaDetalle == 473; }
    void guarda();
};

}  // namespace detalles
