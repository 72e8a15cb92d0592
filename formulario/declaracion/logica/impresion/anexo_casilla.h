#pragma once
// Two annex listings on the listing engine: the counterparts behind a
// financial-statement box (AnexoCasilla) and the other additions and
// deductions of the mining concessions and hydrocarbon lotes
// (OtrasAdiDedMinHid). 50 rows a page, title and headings on every page;
// PaginaReporte ends on the last page written.
#include <QString>
#include <QVariant>

#include "comun/esquema/contexto.h"

namespace impresion_declaracion {

void AnexoCasilla(const esquema::ContextoDeclaracion& ctx, int casilla);
void OtrasAdiDedMinHid(const esquema::ContextoDeclaracion& ctx);

namespace anexo_casilla {

// The counterpart's name: a natural person's (tipo_des "1", blanks around
// it aside) surnames and given names joined by single blanks, cut at 30;
// anyone else's business name.
// tipo_des "1", blanks around it aside: a natural person.
bool EsPersona(const QString& tipoDes);
QString Nombre(const QString& tipoDes, const QString& paterno, const QString& materno,
               const QString& nombres, const QString& razon);
// "Adición" for kind 1, "Deducción" for any other.
QString TipoAdiDed(const QVariant& tipo);

}  // namespace anexo_casilla

}  // namespace impresion_declaracion
