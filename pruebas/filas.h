#pragma once
// A test row in a table of the schema: the values given by column name, the
// owner columns the table has taken from the declaration key unless given
// (6, "20100000001", "2018", "0KZO"), and the rest of the table's key filled
// with 0. A column the table does not have throws std::invalid_argument.
//
//   pruebas::InsertaFila(db, "TMPDET", {{"casilla", "113"}, {"valor", "1200"}});
#include <QString>
#include <QVariantMap>

namespace datos {
class Base;
}

namespace pruebas {

void InsertaFila(datos::Base& base, const QString& tabla, const QVariantMap& valores = {});

// A valid RUC from a ten-digit base: the base and its check digit.
QString Ruc(qint64 base);

}  // namespace pruebas
