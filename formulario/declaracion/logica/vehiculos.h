#pragma once
// The vehicle register's box 712: the booked expenses of the substituted
// vehicles, summed over the open declaration's working vehicle rows. Here,
// not with the vehicle dialogs, because the form's vehicle section rewrites
// it after a delete too. Errors of the database reach the caller.
#include <QString>

namespace datos {
class Base;
}

namespace declaracion {

// The sum of mto_gasto_sus over the rows whose ind_sustitucion is "1"
// (whatever their other answers); 0 when none. The taxpayer number is trimmed.
double SumaGastoSustituido(datos::Base& base, const QString& ruc, const QString& periodo,
                           const QString& formulario);

// Box 712's working row rewritten from that sum (a "0" row when nothing is
// substituted, so a deleted vehicle's expenses never stay).
void GrabaGastoSustituido(datos::Base& base, const QString& ruc, const QString& periodo,
                          const QString& formulario);

}  // namespace declaracion
