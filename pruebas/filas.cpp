/*
 * Fills a row in three passes and runs one insert: the owner values the table has columns for, the
 * caller's values, then zeros for key columns still missing. The zeros go last because they depend
 * on what the first two passes left out. The RUC helper stands apart and only does arithmetic.
 */
#include "pruebas/filas.h"

#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/datos/fila.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"

namespace pruebas {

void InsertaFila(datos::Base& base, const QString& tabla, const QVariantMap& valores) {
    const esquema::Tabla& t = esquema::tabla(tabla);
    datos::Fila fila;
    const datos::Fila dueno{
        {"tip_doc_d", 6}, {"doc_id_d", "20100000001"}, {"periodo", "2018"}, {"formulario", "0KZO"}};
    for (const auto& [columna, valor] : dueno)
        if (t.columna(columna)) fila.pon(columna, valor);
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        if (!t.columna(it.key()))
            throw std::invalid_argument((tabla + " no tiene la columna " + it.key()).toStdString());
        fila.pon(it.key(), it.value());
    }
    for (const QString& c : t.clave)
        if (!fila.contiene(c)) fila.pon(c, 0);
    // The row writer's statement, run so that a row the table refuses fails
    // the test instead of being skipped.
    const esquema::Sentencia s = esquema::sqlInserta(t.nombre, fila);
    base.ejecuta(s.sql, s.parametros);
}

// The weighted sum modulo 11 leaves d between 1 and 11, and 10 and 11 become 0 and 1. For
// 2010000000 the sum is 2*5 + 1*3 = 13, 13 % 11 is 2 and the digit is 9. A shorter base would
// index past its text.
QString Ruc(qint64 base) {
    const QString s = QString::number(base);
    const int pesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i) suma += s[i].digitValue() * pesos[i];
    int d = 11 - suma % 11;
    if (d == 10) d = 0;
    if (d == 11) d = 1;
    return s + QString::number(d);
}

}  // namespace pruebas
