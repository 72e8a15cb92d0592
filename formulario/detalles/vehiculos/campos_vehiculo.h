#pragma once
// What the vehicle record and the vehicle it replaced share: the controls of
// one vehicle (category, plate, date, cost, condition and activity lists,
// the booked expenses and their total), their fields bound to the plain
// columns of TMPFKZEvehic or to the "_sus" ones, and the ordered rules every
// vehicle passes. Each editor adds its own controls, fields and rules.
//
//   vehiculos::ControlesVehiculo c = vehiculos::CreaControles(this, "txtMonto");
//   d.campos = vehiculos::Campos(c, "", vehiculos::Formatos::Registro, *this);
//   d.reglas = vehiculos::Reglas(c, {propias...}, *this);
#include <QString>
#include <vector>

#include "formulario/controles/adelantos.h"
#include "formulario/controles/marco/dialogo_fila.h"

class QWidget;

namespace detalles::vehiculos {

// The category options' codes, in option order (A2, A3, A4, B1.3, B1.4).
const QStringList& CodigosCategoria();
// The option of a stored category code; -1 for any other.
int OpcionDeCategoria(const QString& codigo);

// The entry boxes of the expenses, in tab order, and the total's index.
inline constexpr int kAlquiler = 1, kDepreciacion = 2, kOtros = 4, kCombustible = 5, kTotal = 6;
inline constexpr int kEntradas[] = {kAlquiler, kDepreciacion, kCombustible, kOtros};
// The order in which an empty entry is refused.
inline constexpr int kOrdenVacias[] = {kAlquiler, kDepreciacion, kOtros, kCombustible};

struct ControlesVehiculo {
    QWidget* cuerpo = nullptr;  // everything below, laid out
    controles::Marco* fraCategoria = nullptr;
    controles::FamiliaOpciones* optCategVeh = nullptr;
    controles::CajaTexto* txtPlaca = nullptr;
    controles::FechaMascara* mkeFecIng = nullptr;
    controles::CajaTexto* txtcosto = nullptr;
    controles::ListaDesplegable* cboCondicion = nullptr;
    controles::Etiqueta* lblCondicion = nullptr;
    controles::ListaDesplegable* cboActividad = nullptr;
    controles::Etiqueta* lblactividad = nullptr;
    controles::Marco* fraGastos = nullptr;
    controles::ArregloCajas* txtMonto = nullptr;  // kEntradas and kTotal
    controles::Etiqueta* lblgasto[7] = {};        // the entries' captions, by index
};

// The controls under `dialogo`, the amounts named `nombreMontos` ("txtMonto"
// or "txtmonto"); the lists echo their choice in their labels and every
// entry recomputes the total.
ControlesVehiculo CreaControles(QWidget* dialogo, const QString& nombreMontos);

// The lists from PARAM '600' and '601' (20 characters of the description)
// and their drop-down width.
void LlenaListas(QWidget* dialogo, ControlesVehiculo& c);

enum class Formatos {
    Registro,   // the entries edited "############0"
    Sustituto,  // edited "#############" (a zero shows empty)
};

// The fields, bound to the columns with `sufijo` ("" or "_sus"). With the
// plain columns the category and the plate are the key.
// The plate's filter and the date checks use the dialog's utility.
std::vector<controles::DialogoFila::Campo> Campos(const ControlesVehiculo& c, const QString& sufijo,
                                                  Formatos f,
                                                  const controles::DialogoFila& dialogo);

// The rules in order: category, plate, date (complete, a date, from 1950,
// not after the tax year, not after today), cost, condition, activity, then
// `medio`, then an empty entry and the total's length.
std::vector<controles::DialogoFila::Regla> Reglas(const ControlesVehiculo& c,
                                                  std::vector<controles::DialogoFila::Regla> medio,
                                                  const controles::DialogoFila& dialogo);

// What both editors' policy holds: closing after an add, the title bar's
// close as the exit, the buttons "&Aceptar" and "&Salir" of the array, the
// help topic.
void Politica(controles::DialogoFila::Politica& p);
// The vehicle's controls after its category options, in tab order: the
// plate, the date, the cost, the two lists and the expense entries.
std::vector<QWidget*> OrdenDatos(const ControlesVehiculo& c);

// The selected category's code, "" for none.
QString CategoriaElegida(const ControlesVehiculo& c);
// The total of the entries as the total box shows it.
void RecalculaTotal(const ControlesVehiculo& c);

}  // namespace detalles::vehiculos
