/*
 * Reads the working tables with SELECT statements and hands the validation plain answers: texts, a
 * count, an amount, a yes or no, or an optional sum. Apart from the count of mining rows, the
 * queries are narrowed to one declaration by the three owner values that Duenos takes from the
 * context. Further values are appended to that list in the order of their question marks. No
 * function keeps state or writes to the tables, so the calls need no order among themselves.
 */
#include "formulario/declaracion/logica/validacion_consultas.h"

#include <cmath>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"

namespace declaracion::validacion {

namespace {

// The order is tied to the SQL: the first three question marks of a query that uses this list must
// stand for doc_id_d, periodo and formulario.
datos::Parametros Duenos(const esquema::ContextoDeclaracion& ctx) {
    return {ctx.Clave.docId, ctx.Ejercicio, ctx.Formulario};
}

}  // namespace

QStringList ContratosSinCien(const esquema::ContextoDeclaracion& ctx) {
    // Every contract with its participants' sum in one grouped query: the
    // participants are met through the whole key, the contract's semana
    // included, so the check grows with the contracts, not their square.
    // Read row by row by column position: no recordset of variants.
    datos::Lectura contratos(
        ctx.Base,
        QStringLiteral(
            "SELECT c.cod_contrato AS contrato, MAX(d.cod_contrato) AS COD_CONTRATO, "
            "COUNT(d.cod_contrato) AS partes, SUM(val(d.por_participacion)) AS total "
            "FROM TMPFKZACOLCAB c LEFT JOIN TMPFKZACOLDET d ON d.tip_doc_d = c.tip_doc_d "
            "AND d.doc_id_d = c.doc_id_d AND d.periodo = c.periodo AND d.formulario = "
            "c.formulario AND d.semana = c.semana AND d.cod_contrato = c.cod_contrato "
            "WHERE c.tip_doc_d = 6 AND c.doc_id_d = ? AND c.periodo = ? AND c.formulario = ? "
            "GROUP BY c.semana, c.cod_contrato ORDER BY c.semana, c.cod_contrato"),
        Duenos(ctx));
    // Positions of the four columns in the SELECT; a column moved or added there must be moved or
    // added here too.
    enum { kContrato, kCodContrato, kPartes, kTotal };
    QStringList fallos;
    while (contratos.siguiente()) {
        QString codigo;
        // A contract with no match in the LEFT JOIN still gives one row, with a count of 0 and
        // nulls in the columns of d, so its code is taken from c.
        if (contratos.valor(kPartes).toInt() == 0) {
            codigo = contratos.texto(kContrato);
        } else {
            // Participants exist but their sum is null: the contract is passed over without a
            // text.
            if (contratos.nulo(kTotal)) continue;
            // "####0.00" and a comparison of the text with 100: whole hundredths.
            const double centesimos = texto::Redondea(contratos.valor(kTotal).toDouble(), 2) * 100;
            // Three shares of 33.33 sum to 99.99, which gives 9999 and is reported; 99.996 rounds
            // to 100.00, gives 10000 and passes. llround drops the binary remainder that the
            // product by 100 can leave.
            if (std::llround(centesimos) == 10000) continue;
            codigo = contratos.texto(kCodContrato);
        }
        fallos << QStringLiteral("Identificación - Contrato de colaboración : Para el contrato ") +
                      codigo + QStringLiteral(" el Porcentaje de participación debe ser 100% ");
    }
    return fallos;
}

int CuentaMineras(datos::Base& base, const QString& tipo) {
    const QString sql =
        tipo == QLatin1String("1")
            ? QStringLiteral("SELECT COUNT(*) FROM TMPFKYIMINERIA WHERE nro_anexo = 0")
            : QStringLiteral("SELECT COUNT(*) FROM TMPFKYIMINERIA WHERE nro_anexo <> 0");
    return base.escalar(sql).toInt();
}

double ImporteCasilla(const esquema::ContextoDeclaracion& ctx, const QString& tabla,
                      const QString& casilla) {
    // Only the two box tables: the name never comes from outside.
    const QString t =
        tabla == QLatin1String("DET") ? QStringLiteral("DET") : QStringLiteral("TMPFKZEDET");
    datos::Parametros p = Duenos(ctx);
    p << casilla;
    double importe = 0;
    for (const auto& fila :
         ctx.Base.abre(QStringLiteral("SELECT i_valor FROM ") + t +
                           QStringLiteral(" WHERE doc_id_d = ? AND tip_doc_d = 6 AND periodo = ? "
                                          "AND formulario = ? AND casilla = ?"),
                       p))
        importe = texto::Val(fila.texto(QStringLiteral("i_valor")));
    return importe;
}

}  // namespace declaracion::validacion

namespace declaracion::validacion {

bool ExisteCasilla(const esquema::ContextoDeclaracion& ctx, const QString& tabla,
                   const QString& casilla) {
    const QString t =
        tabla == QLatin1String("DET") ? QStringLiteral("DET") : QStringLiteral("TMPFKZEDET");
    datos::Parametros p = Duenos(ctx);
    p << casilla;
    // The SELECT gives the constant 1, so the answer depends on a row being there and not on its
    // contents. A box saved with 0 exists here, while ImporteCasilla gives 0 for it and for a
    // missing one alike.
    return ctx.Base
        .escalar(QStringLiteral("SELECT 1 FROM ") + t +
                     QStringLiteral(" WHERE doc_id_d = ? AND tip_doc_d = 6 AND periodo = ? AND "
                                    "formulario = ? AND casilla = ? LIMIT 1"),
                 p)
        .isValid();
}

bool ContraparteBajo(const esquema::ContextoDeclaracion& ctx, const QStringList& casillas,
                     double umbral) {
    // With no boxes there would be nothing between the parentheses of IN, so the answer is given
    // without a query.
    if (casillas.isEmpty()) return false;
    datos::Parametros p = Duenos(ctx);
    QString marcas;
    for (const QString& c : casillas) {
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        p << c;
    }
    // Its mark comes last in the statement: two boxes make three owner values, two codes and the
    // threshold, six values for six marks.
    p << umbral;
    // The first row under the threshold is enough: one line at most.
    return ctx.Base
        .escalar(QStringLiteral("SELECT 1 FROM TMPFKXECASEF WHERE tip_doc_d = 6 AND doc_id_d = ? "
                                "AND periodo = ? AND formulario = ? AND casilla IN (") +
                     marcas + QStringLiteral(") AND tipo_doc <> 99 AND val(saldo) < ? LIMIT 1"),
                 p)
        .isValid();
}

std::optional<double> SumaParticipacion(const esquema::ContextoDeclaracion& ctx,
                                        const QString& tipoSocio) {
    datos::Parametros p = Duenos(ctx);
    QString sql = QStringLiteral(
        "SELECT SUM(val(porcentaje)) AS Total FROM TMPFKXESOCIOS WHERE tip_doc_d = 6 AND "
        "doc_id_d = ? AND periodo = ? AND formulario = ?");
    if (!tipoSocio.isEmpty()) {
        sql += QStringLiteral(" AND tipo_socio = ?");
        p << tipoSocio;
    }
    const QVariant total = ctx.Base.escalar(sql, p);
    if (!total.isValid() || total.isNull()) return std::nullopt;
    return total.toDouble();
}

}  // namespace declaracion::validacion
