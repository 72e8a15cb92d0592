#pragma once
// Rows made up for a table: a value of each column's type for row i, and n
// rows written through one prepared insert in one transaction (the
// benchmarks' suites and the tests that need every register filled).
//
//   pruebas::Llena(base, "FKXESOCIOS", 1000, duenos);
#include <QDate>
#include <QString>
#include <QVariant>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/datos/fila.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"

namespace pruebas {

// A value of the column's type for row i: integers i (a byte i % 256, a
// flag i % 2), a double i + 0.25, a date of 2018, text the row number within
// the column's width (its last digits when wider).
inline QVariant Valor(const esquema::Columna& c, int i) {
    switch (c.tipo) {
        case esquema::Tipo::Byte:
            return i % 256;
        case esquema::Tipo::Entero:
        case esquema::Tipo::Largo:
            return i;
        case esquema::Tipo::Booleano:
            return i % 2;
        case esquema::Tipo::Doble:
            return i + 0.25;
        case esquema::Tipo::Fecha:
            return QDate(2018, 1, 1).addDays(i % 365).toString(Qt::ISODate);
        case esquema::Tipo::Texto:
        case esquema::Tipo::Memo:
            break;
    }
    const QString s = QString::number(i);
    return c.ancho > 0 && s.size() > c.ancho ? s.right(c.ancho) : s;
}

// n rows of the table: every column from Valor, the key columns the row
// number in full (so that each row's key is its own, past a narrow column's
// width: SQLite keeps the value as given), and the columns of `fijos` as
// given. Throws std::runtime_error when a row was not written (a key that
// `fijos` makes the same for every row).
inline void Llena(datos::Base& db, const QString& tabla, int n, const datos::Fila& fijos = {}) {
    const esquema::Tabla& t = esquema::tablaEscritura(tabla);
    const esquema::Insercion ins(t.nombre, t.nombresColumnas());
    for (const QString& c : fijos.columnas())
        if (!t.columna(c)) throw datos::ElementoNoEncontrado(t.nombre + "." + c);
    datos::Transaccion tr(db);
    int escritas = 0;
    datos::Parametros valores(qsizetype(t.columnas.size()));
    for (int i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < t.columnas.size(); ++k) {
            const esquema::Columna& c = t.columnas[k];
            valores[qsizetype(k)] = fijos.contiene(c.nombre)         ? fijos.valor(c.nombre)
                                    : !t.esClave(c.nombre)           ? Valor(c, i)
                                    : c.tipo == esquema::Tipo::Texto ? QVariant(QString::number(i))
                                                                     : QVariant(i);
        }
        escritas += ins.inserta(db, valores);
    }
    tr.confirma();
    if (escritas != n)
        throw std::runtime_error(QString("%1: %2 filas escritas de %3")
                                     .arg(t.nombre)
                                     .arg(escritas)
                                     .arg(n)
                                     .toStdString());
}

}  // namespace pruebas
