#pragma once
// The vehicle dialogs' box rows (boxes 705 to 716 in TMPFKZEDET, one row per
// box) and the monthly income rows of boxes 715 and 716 in TMPFKYUDETBAS.
// One set of procedures for every dialog, told apart by the instance table:
// which boxes a dialog loads, in which display form, and which it deletes.
// The row itself is the form's one writer (declaracion::GrabaCasilla with
// the working destination). No widget; errors of the database reach the
// caller.
#include <QString>
#include <utility>
#include <vector>

#include "comun/esquema/clave.h"

namespace datos {
class Base;
}

namespace detalles::vehiculos {

enum class Dialogo { DetVehiculos, Vehiculos, IngresosNetos, Cas705, Cas706 };

// The display form of the loaded amounts.
inline constexpr const char* kFormatoCarga = "###,###,###,##0;(###,###,###,##0)";

struct Instancia {
    Dialogo dialogo;
    std::vector<int> carga;  // CargaCasillaDet's boxes
    // Their display form; empty: as stored. Box 713 always goes as a date.
    QString formato;
    std::vector<int> borra;  // BorrarCasillaDet's boxes
};
const Instancia& InstanciaDe(Dialogo d);

// The rows of the instance's boxes, each (box, text as shown), in the order
// read; a box without a row is absent (its control stays as it was).
std::vector<std::pair<int, QString>> CargaCasillaDet(datos::Base& base, const Instancia& i,
                                                     const esquema::ClaveDeclaracion& clave);
// Deletes the instance's boxes' rows, by box number alone (the working table
// holds the open declaration only).
void BorrarCasillaDet(datos::Base& base, const Instancia& i);
// Deletes one box's row, likewise.
void BorrarCasilla(datos::Base& base, int casilla);
// Writes one box's row; false, nothing written, for a blank value.
bool GrabaCasillaDet(datos::Base& base, const QString& casilla, const QString& valor,
                     const esquema::ClaveDeclaracion& clave);

// The annualised total (month 14) of a box's monthly income; 0 without it.
double Sumameses(datos::Base& base, const esquema::ClaveDeclaracion& clave, const QString& casilla);
// Deletes a box's monthly income rows (every month, the average and the total).
void borromeses(datos::Base& base, const esquema::ClaveDeclaracion& clave, const QString& casilla);

}  // namespace detalles::vehiculos
