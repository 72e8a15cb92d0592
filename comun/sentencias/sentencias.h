#pragma once
// The programs' statement runner and the suite queries they share, on a
// connection the caller gives (declform's is estado::Base(), logic's the
// declaration context's). QtCore only: messages go through `mensajes`.
#include <QString>

#include "comun/datos/datos.h"

namespace sentencias {

// The runner's error text: "Error Número : " + number + "\n" + description.
QString TextoError(int numero, const QString& descripcion);
QString TextoError(const datos::ErrorBase& e);

// The runner's failure message: TextoError, critical, titled "Error al
// Ejecutar Sentencia SQL".
void MuestraErrorSQL(const datos::ErrorBase& e);

// Runs one action statement by the rule of datos::EjecutaEscritura: outside
// an all-or-nothing operation it skips the rows it cannot change (key
// collisions, constraint failures) without a word; inside one (datos::TodoONada)
// such a row fails the statement. A failure shows MuestraErrorSQL (held back
// until the operation has ended) and returns false; the caller rolls back.
bool EjecutaSQL(datos::Base& base, const QString& sql, const datos::Parametros& parametros = {});

// CLAVES.tipo of the user; "1" when he has no row. "0" sees every taxpayer.
QString TipoUsuario(datos::Base& base, const QString& usuario);

// DescError of the ERROR row whose CodError is the number formatted "0000";
// "" when there is none.
QString MensajeError(datos::Base& base, short numero);

// A query and the values bound to it.
struct Consulta {
    QString sql;
    datos::Parametros parametros;
};

// The taxpayers that the user may choose for a declaration of the form code:
// every column of CONT, document type 6 (11-character numbers when group
// '044' says so), income type 2 for "0KQA", the user's own taxpayers unless
// his type is "0" (his name bound, never spliced), ordered by document.
Consulta SqlContribuyentes(datos::Base& base, const QString& formulario, const QString& usuario);

// Deletes a declaration's rows of one of the schema's tables through
// EjecutaSQL: a working table (name beginning "TMP", any case) is emptied
// whole, as it holds the open declaration only; any other table loses the rows
// of TIP_DOC_D 6 and the taxpayer, period and form code. A name outside the
// schema is reported as the runner reports an unknown table. False on failure.
bool BorraTemporal(datos::Base& base, const QString& tabla, const QString& ruc,
                   const QString& periodo, const QString& formulario);

}  // namespace sentencias
