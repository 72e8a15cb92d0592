#pragma once
// The queries of the validation and of its notices, on the working tables of
// the one open declaration. Owner values reach them as bound parameters.
#include <QString>
#include <QStringList>
#include <optional>

#include "formulario/declaracion/logica/validacion.h"

namespace datos {
class Base;
}

namespace declaracion::validacion {

// One text per collaboration contract whose participants do not add up to
// 100% (no participants included), in the order the contracts are read.
QStringList ContratosSinCien(const esquema::ContextoDeclaracion& ctx);

// Mining concessions of the working table: kind "1" those without an annex
// (nro_anexo 0), any other kind those with one.
int CuentaMineras(datos::Base& base, const QString& tipo);

// i_valor of a box row of the declaration in TMPFKZEDET or DET read by Val
// (the last row read wins); 0 when there is none.
double ImporteCasilla(const esquema::ContextoDeclaracion& ctx, const QString& tabla,
                      const QString& casilla);

// Whether the declaration has a row of the box in TMPFKZEDET or DET.
bool ExisteCasilla(const esquema::ContextoDeclaracion& ctx, const QString& tabla,
                   const QString& casilla);

// Whether a counterpart row of the boxes (tipo_doc 99, the consolidated
// smaller balances, aside) has a balance under the threshold.
bool ContraparteBajo(const esquema::ContextoDeclaracion& ctx, const QStringList& casillas,
                     double umbral);

// Sum of the partners' participations (val of porcentaje), all partners or
// only those of one type; nothing when the register has no such row.
std::optional<double> SumaParticipacion(const esquema::ContextoDeclaracion& ctx,
                                        const QString& tipoSocio = QString());

}  // namespace declaracion::validacion
