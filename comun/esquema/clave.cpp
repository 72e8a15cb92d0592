#include "comun/esquema/clave.h"

#include <QStringList>

namespace esquema {

namespace {

QString condicionCon(const QString& p, bool correl) {
    QStringList c{p + "TIP_DOC_D = ?", p + "DOC_ID_D = ?", p + "PERIODO = ?", p + "FORMULARIO = ?"};
    if (correl) c << p + "CORREL = ?";
    return c.join(" AND ");
}

}  // namespace

QString ClaveDeclaracion::condicion(const QString& alias) const {
    if (alias.isEmpty()) {
        // every copy's statement asks for it: built once
        static const QString sinCorrel = condicionCon(QString(), false);
        static const QString conCorrel = condicionCon(QString(), true);
        return enviada() ? conCorrel : sinCorrel;
    }
    return condicionCon(alias + '.', enviada());
}

QVariantList ClaveDeclaracion::parametros() const {
    QVariantList v{tipDoc, docId, periodo, formulario};
    if (enviada()) v << correl;
    return v;
}

}  // namespace esquema
