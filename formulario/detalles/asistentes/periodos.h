#pragma once
// The payment period grids of boxes 128, 130, 131 and 126: sixteen periods
// (the tax year's twelve months and January to April of the next), one row
// of TMPACTA per period and kind, on one frame. A description says what
// differs: the kind, the amount columns, the labels and captions, the row
// totals (128), the result's form, the import mode and the box focused on
// activation. The load, total and save are the same for all four.
//
// - Load: each period's row of the kind fills its boxes ("#,###,###,##0";
//   " " stays " "; a missing value leaves the box empty); a period without a
//   row leaves its boxes as they are (a reload after an import).
// - Total: the boxes' values (a box holding " " counts 0); a row total
//   (128) is empty when all its boxes are, and may be negative; the grand
//   total clamps at 0 and, for 128 and 130, is empty when every box is.
// - Aceptar: the header guarantee, every row of the kind deleted and one
//   row per period with any value ("#########0", " " for a blank cell, ""
//   for an amount the kind has not, the factor the save gives its period:
//   the row as a save leaves it), in one operation; the result in the
//   description's form.
// - Cancelar and the close box: the result of the kind's rows as they stand
//   (as opened, plus what an import wrote), in the same form.
// - Importar (128, 131): the detail importer in the description's mode;
//   the grid reloads afterwards, whatever it answers.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/asistente.h"

namespace datos {
class Base;
}

namespace detalles {

namespace periodos {

constexpr int kFilas = 16;

struct Columna {
    const char* arreglo;  // the control array, "TxtUtilSaldo"
    const char* columna;  // its TMPACTA column, "saluti"
    int etiqueta;         // lblA131 index of its heading
    QString rotulo;
    bool visible = true;
};

enum class FormaResultado {
    Credito,  // "(###,###,###,##0)", "" without amounts
    Numero,   // the total as a number
};

struct Descripcion {
    QString tipo;                   // tipo_asist
    QString casilla;                // the box ("128")
    std::vector<Columna> columnas;  // in their order on the screen
    int etiquetaPeriodos;           // lblA131 index over the periods
    QString rotuloPeriodos;
    std::array<int, kFilas> etiquetaFila;  // lblA131 index of each row's period
    QString caption;                       // empty: "Asistente de Cálculo de Casilla " + the box
    QString titulo;                        // Label1(5)
    QString nombreRotuloTotal;             // "Label1(0)", "Label2"
    QString rotuloTotal;
    QString nombreTotal;       // "TxtTotalImp" (with row totals), "TxtTotal"
    bool totalesFila = false;  // a total per row (TxtTotal(r))
    bool totalVacio = false;   // the total is empty when every box is
    FormaResultado resultado = FormaResultado::Credito;
    QString modoImportacion;    // "8", "9"; empty: no import
    int filaFoco = 1;           // the box given the focus on activation (first column)
    int anchoTwips = 0;         // a fixed window width (0: as laid out)
    int anchoColumnaTwips = 0;  // a fixed amount column width (0: as laid out)
};

const Descripcion& Pagos128();
const Descripcion& Retenciones130();
const Descripcion& Itan131();
const Descripcion& Acreditados126();

// The period of row 1 to 16, "yyyymm", and its label "mm - yyyy".
QString Periodo(const QString& ejercicio, int fila);
QString RotuloPeriodo(const QString& ejercicio, int fila);

// The boxes' texts: row 1 to 16 (index 0 unused), a text per column.
using Textos = std::array<QStringList, kFilas + 1>;
// The kind's rows as the boxes show them, by row; none where a period has no row.
std::array<std::optional<QStringList>, kFilas + 1> Lee(datos::Base& base, const Descripcion& d,
                                                       const QString& ejercicio);
// A row's total (128): "" when every box is empty.
QString TotalFila(const QStringList& celdas);
// The grand total as its box shows it.
QString Total(const Descripcion& d, const Textos& t);
// The dialog's result for the total shown.
QVariant Resultado(const Descripcion& d, const QString& total);
// The result the kind's rows give as they stand.
QVariant ResultadoDeFilas(datos::Base& base, const Descripcion& d, const QString& ejercicio);
// The save inside the caller's operation.
void Graba(datos::Base& base, const Descripcion& d, const QString& ejercicio, const Textos& t);

}  // namespace periodos

class AsistentePeriodos : public DialogoAsistente {
    Q_OBJECT
public:
    explicit AsistentePeriodos(const periodos::Descripcion& d, QWidget* padre = nullptr);

    const periodos::Descripcion& descripcionPeriodos() const { return d_; }
    // Box (fila 1-16) of column `columna` (its index in the description).
    controles::CajaMonto* Caja(int columna, int fila) const;
    controles::CajaMonto* Caja(const QString& arreglo, int fila) const;
    controles::CajaTexto* TotalFila(int fila) const { return totalesFila_[size_t(fila)]; }
    periodos::Textos Textos() const;

    // Runs the importer and reloads the grid.
    void Importa();
    // Recomputes row `fila`'s total (128) and the grand total.
    void CalcularTotal(int fila);

    controles::CajaTexto* TxtTotal = nullptr;  // the grand total (TxtTotalImp on 128)
    controles::BotonComando* cmdImportar = nullptr;
    std::map<int, controles::Etiqueta*> lblA131;

protected:
    bool Form_Load() override;
    void Form_Activate() override;

private:
    void construye();
    void carga();
    void enfoca();

    const periodos::Descripcion& d_;
    std::vector<std::array<controles::CajaMonto*, periodos::kFilas + 1>> cajas_;
    std::array<controles::CajaTexto*, periodos::kFilas + 1> totalesFila_{};
};

class FrmAnexo128 : public AsistentePeriodos {
    Q_OBJECT
public:
    explicit FrmAnexo128(QWidget* padre = nullptr);
};
class FrmAnexo130 : public AsistentePeriodos {
    Q_OBJECT
public:
    explicit FrmAnexo130(QWidget* padre = nullptr);
};
class FrmAnexo131 : public AsistentePeriodos {
    Q_OBJECT
public:
    explicit FrmAnexo131(QWidget* padre = nullptr);
};
class FrmAnexo126 : public AsistentePeriodos {
    Q_OBJECT
public:
    explicit FrmAnexo126(QWidget* padre = nullptr);
};

}  // namespace detalles
