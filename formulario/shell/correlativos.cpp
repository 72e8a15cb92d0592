/*
 * Computes the next row number for detail tables by reading the current maximum through
 * estado::Base() and adding one. SigCorrelNorma narrows that by casilla; SigCorrelativo picks the
 * table and column by code from a fixed list. Nothing is reserved, so two calls without an insert
 * between them give the same number.
 */
#include "formulario/shell/correlativos.h"

#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/shell/estado.h"

namespace comunes {

namespace {

struct TablaCorrelativo {
    const char* codigo;
    const char* tabla;
    const char* expresion;  // "* 1" makes a text column compare as a number
};

constexpr TablaCorrelativo Tablas[] = {
    {"1", "TMPFKZACOLCAB", "COD_CONTRATO * 1"},
    {"2", "TMPFKZEGASINV", "correl_proyecto"},
    {"3", "TMPFKZAALQUILER", "correl_pred"},
    {"4", "TMPFKZIIDERTA", "correl_rta * 1"},
};

// The largest value as a whole number, 0 for no row or NULL, plus one.
double siguiente(const QString& sql, const datos::Parametros& p = {}) {
    const QVariant maximo = estado::Base().escalar(sql, p);
    if (maximo.isNull()) return 1;
    return texto::RedondeaPar(maximo.toDouble()) + 1;
}

}  // namespace

double SigCorrelNorma(const QString& casilla) {
    return siguiente("SELECT MAX(correl_norma * 1) FROM TMPFKZECREDITOS WHERE casilla = ?",
                     {casilla});
}

// Table and column names cannot be bound as parameters, so they are spliced in from Tablas; codigo
// itself never enters the SQL.
double SigCorrelativo(const QString& codigo) {
    for (const TablaCorrelativo& t : Tablas)
        if (codigo == QLatin1String(t.codigo))
            return siguiente(QStringLiteral("SELECT MAX(%1) FROM %2")
                                 .arg(QLatin1String(t.expresion), QLatin1String(t.tabla)));
    throw std::invalid_argument("SigCorrelativo: código de tabla desconocido: " +
                                codigo.toStdString());
}

}  // namespace comunes
