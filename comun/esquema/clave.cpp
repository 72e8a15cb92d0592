#include "comun/esquema/clave.h"

#include <QStringList>

namespace esquema {

QString ClaveDeclaracion::condicion(const QString& alias) const {
    const QString p = alias.isEmpty() ? QString() : alias + '.';
    QStringList c{p + "TIP_DOC_D = ?", p + "DOC_ID_D = ?", p + "PERIODO = ?", p + "FORMULARIO = ?"};
    if (enviada()) c << p + "CORREL = ?";
    return c.join(" AND ");
}

QVariantList ClaveDeclaracion::parametros() const {
    QVariantList v{tipDoc, docId, periodo, formulario};
    if (enviada()) v << correl;
    return v;
}

}  // namespace esquema
