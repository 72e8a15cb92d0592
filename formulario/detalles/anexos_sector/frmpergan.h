#pragma once
// Two per-block assistants of few rows:
// - frmPerGan: box 477's split into taxed and exempt income, and the legal
//   distribution of the income (box 486, or of one block or concession).
//   From the declaration form it reads and writes the breakdown cells of
//   estado::DetalleCasillas430 (rows 477 and 486); from a record, the
//   block's row of TMPFKXODISLEG.
// - frmMinOtros: a mining concession's sales and other expenses
//   (TMPFKZAOTRGAS); the total counts the two expenses only.
// Both hand the total box's text back; Cancelar returns the calling box's
// value as it came and writes nothing.
#include <QString>
#include <vector>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/anexos_sector/asistente_bloque.h"

namespace detalles {

class frmPerGan : public AsistenteBloque {
    Q_OBJECT
public:
    explicit frmPerGan(QWidget* padre = nullptr);
    void RecibeEntradas(const despachador::Valores& valores) override;

    int CasillaDetalle = 0;
    QString ValorActual, NroAnexo, NumConcLote, Regimen;

    std::vector<controles::Etiqueta*> lblCas;  // 0-4 box numbers, 5-9 texts
    std::vector<controles::Etiqueta*> lblTip;  // the two headings
    controles::Etiqueta* lblTotal = nullptr;
    controles::Marco* fraDeduccion = nullptr;

    bool Es477() const { return CasillaDetalle == 477; }
    bool DesdeRegistro() const;

protected:
    bool Form_Load() override;

private:
    bool graba(datos::Base& base);
    QString resultado() const;
};

class frmMinOtros : public AsistenteBloque {
    Q_OBJECT
public:
    explicit frmMinOtros(QWidget* padre = nullptr);
    void RecibeEntradas(const despachador::Valores& valores) override;

    int CasillaDetalle = 0;  // handed by the dispatcher, not used
    QString ValorActual, NroAnexo, NumConcLote;

    std::vector<controles::Etiqueta*> lblCas;  // the three rows' texts
    controles::Marco* fraDeduccion = nullptr;

protected:
    bool Form_Load() override;

private:
    bool graba(datos::Base& base);
};

}  // namespace detalles
