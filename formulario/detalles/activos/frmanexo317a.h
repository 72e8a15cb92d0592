#pragma once
// FrmAnexo317A: the cost movement of the ten fixed-asset classes behind box
// 317, 380, 381 or 382 (FKXEMOV_IME), with the column totals in row 0.
#include "formulario/detalles/activos/anexo_movimiento.h"

namespace detalles {

// The annex's description: its column table, table, titles and import mode.
DescripcionMovimiento Movimiento317A();

class FrmAnexo317A : public AnexoMovimiento {
    Q_OBJECT
public:
    explicit FrmAnexo317A(QWidget* padre = nullptr);
};

}  // namespace detalles
