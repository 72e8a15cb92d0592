/*
 * Builds the SQL that picks out one declaration and the values that go with it. condicion and
 * parametros must change together: both keep the order document type, document number, period,
 * form, and both add correl exactly when enviada() holds. A value out of step would be bound to
 * the wrong column.
 */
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
    // Alias "d" gives "d.TIP_DOC_D = ? AND d.DOC_ID_D = ?" and so on.
    return condicionCon(alias + '.', enviada());
}

// The type is a literal 6 and the others are numbered parameters, so the statement must bind
// number, period and form as 1, 2 and 3. Any other column gives a null string.
QString ValorDuenoEnSql(const QString& columna) {
    static const struct {
        QLatin1StringView columna;
        QLatin1StringView valor;
    } duenos[] = {{QLatin1StringView("tip_doc_d"), QLatin1StringView("6")},
                  {QLatin1StringView("doc_id_d"), QLatin1StringView("?1")},
                  {QLatin1StringView("periodo"), QLatin1StringView("?2")},
                  {QLatin1StringView("formulario"), QLatin1StringView("?3")}};
    for (const auto& d : duenos)
        if (columna.compare(d.columna, Qt::CaseInsensitive) == 0) return d.valor;
    return QString();
}

// correl is left out here even when enviada() holds.
datos::Fila ClaveDeclaracion::fila() const {
    return {{QStringLiteral("tip_doc_d"), tipDoc},
            {QStringLiteral("doc_id_d"), docId},
            {QStringLiteral("periodo"), periodo},
            {QStringLiteral("formulario"), formulario}};
}

QVariantList ClaveDeclaracion::parametros() const {
    QVariantList v{tipDoc, docId, periodo, formulario};
    if (enviada()) v << correl;
    return v;
}

}  // namespace esquema
