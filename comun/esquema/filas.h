#pragma once
// Rows written by column name: the statement is built from the schema's
// names of the table, in the table's column order, and every value is bound.
// A column that the table lacks is refused, never spliced. The writes follow
// the rule of datos::EjecutaEscritura (they fail on a collision inside an
// all-or-nothing operation and skip the colliding rows outside one).
//
//   esquema::inserta(base, "TMPFKXESOCIOS", fila);
//   esquema::actualiza(base, "TMPFKXESOCIOS", fila, fila.solo(tabla.clave));
#include <QString>
#include <QStringList>

#include "comun/datos/datos.h"
#include "comun/datos/fila.h"

namespace esquema {

struct Tabla;

// The INSERT of the row's columns and their values in statement order.
// Throws ErrorBase: ErrTablaNoExiste for a table outside the schema,
// ErrCampoNoExiste for a column outside the table.
struct Sentencia {
    QString sql;
    datos::Parametros parametros;
};
Sentencia sqlInserta(const QString& tabla, const datos::Fila& fila);
// The same for a table of the schema already found (a dialog's, looked up
// once): only the columns are checked.
Sentencia sqlInserta(const Tabla& tabla, const datos::Fila& fila);
// UPDATE of the row's columns on the rows whose columns equal the values of
// clave (at least one); refused as sqlInserta refuses.
Sentencia sqlActualiza(const QString& tabla, const datos::Fila& fila, const datos::Fila& clave);

// The WHERE of the rows whose columns equal a key row's values, in the row's
// order: " WHERE a = ? AND b IS NULL ..." (a null value binds nothing) and the
// values bound; empty for an empty row. The owner clause of every register:
//
//   const esquema::Sentencia d = esquema::sqlDonde("TMPFKXESOCIOS", Duenos());
//   base.escalar("SELECT count(*) FROM TMPFKXESOCIOS" + d.sql, d.parametros);
//
// Names from the schema; refused as sqlInserta refuses.
Sentencia sqlDonde(const Tabla& tabla, const datos::Fila& clave);
Sentencia sqlDonde(const QString& tabla, const datos::Fila& clave);

// Run them; the rows changed.
int inserta(datos::Base& base, const QString& tabla, const datos::Fila& fila);
int inserta(datos::Base& base, const Tabla& tabla, const datos::Fila& fila);
int actualiza(datos::Base& base, const QString& tabla, const datos::Fila& fila,
              const datos::Fila& clave);

// One INSERT of a fixed list of columns, checked and built once and run for
// every row with that row's values bound in the list's order: the writer of
// many rows of one shape (imports, a chart of accounts). The rule of
// EjecutaEscritura applies to each row as to inserta.
//
//   esquema::Insercion ins("TMPFKZABALANCE", {"codigo", "descrip"});
//   for (const Cuenta& c : cuentas) ins.inserta(base, {c.codigo, c.descrip});
class Insercion {
public:
    // Throws ErrorBase as sqlInserta refuses, and ErrCampoExiste for a
    // column named twice.
    Insercion(const QString& tabla, const QStringList& columnas);
    // One row; `valores` in the order of columnas(), one per column.
    int inserta(datos::Base& base, const datos::Parametros& valores) const;
    const QStringList& columnas() const { return columnas_; }
    const QString& sql() const { return sql_; }

private:
    QStringList columnas_;
    QString sql_;
};

// The schema's table of that name; throws ErrorBase(ErrTablaNoExiste) with the
// runner's text when there is none.
const Tabla& tablaEscritura(const QString& nombre);

}  // namespace esquema
