#pragma once
// The vehicle deduction limits without a window: the acquisition cost
// against 30 UIT of its year, the quota of identified vehicles by the net
// income band, the income the quota rests on, and the days of activity that
// choose between boxes 705 and 706. Errors of the database reach the caller.
#include <QString>
#include <QtGlobal>
#include <optional>

#include "comun/esquema/clave.h"

namespace datos {
class Base;
}

namespace detalles::vehiculos {

// True when the cost exceeds 30 UIT of the year (four digits); an
// acquisition before July 1993 uses 1350. A cost of exactly 30 UIT passes.
bool ValidaMontoMaximo(datos::Base& base, const QString& anio, int mes, double costo);

// True when a vehicle acquired on `fecha` ("dd/mm/yyyy") at `costo` (as
// typed: separators allowed, empty counts 0) may be identified as far as its
// cost goes. Dates outside 01/01/1992 to today, or no dates, are not tested.
bool ValidaDedGastos(datos::Base& base, const QString& fecha, const QString& costo);

// The quota, 1 to 5, for a net income, in UIT of the year before the tax
// year (3950 when PARAM '404' holds none); band edges fall in the lower band.
int CntMaxVeh(datos::Base& base, const QString& ejercicio, double ingreso);

// A vehicle's key in TMPFKZEvehic.
struct ClaveVehiculo {
    QString categoria, placa;
};
// The declaration's identified vehicles (ind_ded_gasto "1"), leaving out
// `fuera` when given.
int CuentaIdentificados(datos::Base& base, const esquema::ClaveDeclaracion& clave,
                        const std::optional<ClaveVehiculo>& fuera = std::nullopt);

// The days from `fecha` ("dd/mm/yyyy") to 31 December of the tax year, both
// included; none for a text that is no date from 01/01/1850 to 01/01/2500.
std::optional<qint32> DiasActividad(const QString& fecha, const QString& ejercicio);
// The income box those days select: 705 from 731 days on, else 706.
int CasillaDeDias(qint32 dias);

// The income the quota rests on: the box box 713's days select; without a
// 713 row (or with no date in it), 705 when it has a row, else 706. A
// missing row or a text that is no number counts 0.
double IngresoAplicable(datos::Base& base, const esquema::ClaveDeclaracion& clave);

// True when one more vehicle may be identified: none identified yet (other
// than `fuera`), or fewer than the quota of the applicable income.
bool CalculaMaxVehPer(datos::Base& base, const esquema::ClaveDeclaracion& clave,
                      const std::optional<ClaveVehiculo>& fuera = std::nullopt);

}  // namespace detalles::vehiculos
