#pragma once
// The declaration key every row of a declaration carries: TIP_DOC_D (6 for
// the taxpayer number), DOC_ID_D, PERIODO, FORMULARIO, and CORREL for the
// rows of a sent declaration. Statements take it as bound values.
#include <QString>
#include <QVariantList>

#include "comun/datos/fila.h"

namespace esquema {

struct ClaveDeclaracion {
    QString docId;
    QString periodo;
    QString formulario;
    QString correl;  // empty: a stored declaration
    int tipDoc = 6;

    bool enviada() const { return !correl.isEmpty(); }
    // "TIP_DOC_D = ? AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ?"
    // (and "AND CORREL = ?" for a sent declaration), columns prefixed with
    // alias + "." when an alias is given.
    QString condicion(const QString& alias = QString()) const;
    // The values of condicion(), in its order.
    QVariantList parametros() const;
    // The four owner columns of a row (tip_doc_d, doc_id_d, periodo,
    // formulario) as a row's values; correl is not among them.
    datos::Fila fila() const;
};

// An owner column's value in a statement that binds the taxpayer number, the
// period and the form as ?1, ?2 and ?3 (the document type is 6); empty for
// any other column.
QString ValorDuenoEnSql(const QString& columna);

}  // namespace esquema
