#pragma once
// FrmAnexo328B: the accumulated depreciation movement of the ten fixed-asset
// classes behind box 328 or 383 (FKXEMOVDA_IME): the rate, the period's
// charges and their total, one retirement column.
#include "formulario/detalles/activos/anexo_movimiento.h"

namespace detalles {

// The annex's description: its column table, table, titles and import mode.
DescripcionMovimiento Movimiento328B();

class FrmAnexo328B : public AnexoMovimiento {
    Q_OBJECT
public:
    explicit FrmAnexo328B(QWidget* padre = nullptr);
};

}  // namespace detalles
