#pragma once
// AnexoMovimiento: the dialog of the two fixed-asset movement annexes around
// their grid (grilla_movimiento.h), told apart by a description: the column
// table, the stored table and its history twin, the titles per casilla and
// the import mode. The casilla is estado::CasillaActual, set by the box that
// opens the annex.
//
// - Load: the casilla's ten rows (the sent declaration's, of its correlative,
//   from the history table), amounts grouped, retirements in parentheses,
//   the rate "##0.#0", the final balance as stored; a row whose class is not
//   1 to 10 is not shown. Help 1035 with the chart of accounts "1", else 1001.
// - Aceptar, in one all-or-nothing operation with the header guarantee: the
//   casilla's DET sub-casillas are deleted and, when the casilla total is not
//   empty, classes 1 to 9 written through the form's box-row writer (class 10
//   lives in its movement row only); the casilla's movement rows are deleted
//   and, with a total, ten rows written, empty classes too. The result is the
//   total's plain digits, "" without one.
// - Cancelar and the close box hand back the total as loaded, so the box
//   keeps the value its stored rows give it.
// - Importar: the detail importer in the annex's mode; when it answers true,
//   rows 1 to 10 of estado::ValoresImportados fill the typed columns.
// - A sent declaration: read-only, Aceptar hidden, Importar disabled.
#include <QString>
#include <functional>
#include <utility>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/activos/grilla_movimiento.h"
#include "formulario/detalles/marco/asistente.h"

namespace datos {
class Base;
}

namespace detalles {

struct DescripcionMovimiento {
    QString clase;  // the window class
    activos::Tabla tabla;
    QString tablaDatos;  // FKXEMOV_IME, FKXEMOVDA_IME
    QString tablaHistoria;
    QString modoImportacion;  // "6", "7"
    // Label2 and Label4 for the casilla.
    std::function<std::pair<QString, QString>(const QString& casilla)> titulos;
    bool activarCasillas = false;  // the load calls ActivarCasillas(False)
};

class AnexoMovimiento : public DialogoAsistente {
    Q_OBJECT
public:
    AnexoMovimiento(DescripcionMovimiento d, QWidget* padre = nullptr);

    activos::GrillaMovimiento* grilla = nullptr;
    controles::Etiqueta* Label2 = nullptr;  // the title
    controles::Etiqueta* Label4 = nullptr;  // its second line
    controles::Etiqueta* Label3 = nullptr;  // "Valor histórico al 31 de diciembre de "
    controles::BotonComando* cmdImportar = nullptr;

    QString Casilla() const { return casilla_; }
    // A box of the grid by array and class.
    controles::CajaTexto* Caja(const QString& arreglo, int fila) const {
        return grilla->Caja(arreglo, fila);
    }
    void cmdImportar_Click();

protected:
    bool Form_Load() override;

private:
    void carga();
    // The first box whose text its column cannot hold (no amount, too long),
    // named, with the box in `foco`; "" when all fit.
    QString noCabe(QWidget*& foco) const;
    void graba(datos::Base& base);

    DescripcionMovimiento d_;
    QString casilla_;
    QString cargado_;  // the total as loaded: the cancel path's result
};

}  // namespace detalles
