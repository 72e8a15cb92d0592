#pragma once
// declform's common procedures: the statement runner, the Enter key, the
// user's type, the suite's numbered messages, the taxpayer-list query, the
// grid refresh and the deletion of one declaration's rows of a table. They
// work on BaseDatos and read UsuarioSistema and ArchivoBase.
#include <QString>

#include "comun/datos/datos.h"

namespace controles {
class ControlDatos;
class GrillaDatos;
}  // namespace controles

namespace comunes {

// Runs one action statement on BaseDatos, skipping the rows it cannot change
// (key collisions, constraint failures) without a word. A failure of the whole
// statement shows "Error Número : " + number + "\n" + description (critical,
// titled "Error al Ejecutar Sentencia SQL") and returns false; statements that
// belong together run inside one datos::Transaccion that the caller rolls back.
bool EjecutaSQL(const QString& sql, const datos::Parametros& parametros = {});

// The runner's failure message, for callers that report a failure the same way.
void MuestraErrorSQL(const datos::ErrorBase& e);

// With "TAB" (exact) moves the focus to the next control in tab order once
// the current handler returns, as a posted Tab keystroke does.
void EnviaTab(const QString& tecla);

// CLAVES.tipo of UsuarioSistema; "1" when he has no row. "0" sees every
// taxpayer.
QString TipoUsuario();

// DescError of the ERROR row whose CodError is the number formatted "0000";
// "" when there is none.
QString MensajeError(short numero);

// A query and the values bound to it.
struct Consulta {
    QString sql;
    datos::Parametros parametros;
};

// The taxpayers that the user may choose for a declaration of the form code:
// every column of CONT, document type 6 (11-character numbers when group
// '044' says so), income type 2 for "0KQA", the user's own taxpayers unless
// his type is "0" (his name bound, never spliced), ordered by document.
Consulta SqlContribuyentes(const QString& formulario);

// Gives the data control the query (and its values) and ArchivoBase, runs it
// and redraws the grid, standing on the first row; the grid's enabled state
// is left alone. A failing query throws datos::ErrorBase to the caller.
void RefrescaData(controles::ControlDatos& control, const QString& sql,
                  controles::GrillaDatos& grilla, const datos::Parametros& parametros = {});

// Deletes a declaration's rows of one of the schema's tables through
// EjecutaSQL: a working table (name beginning "TMP", any case) is emptied
// whole, as it holds the open declaration only; any other table loses the rows
// of TIP_DOC_D 6 and the taxpayer, period and form code. A name outside the
// schema is reported as the runner reports an unknown table. False on failure.
bool BorraTemporal(const QString& tabla, const QString& ruc, const QString& periodo,
                   const QString& formulario);

}  // namespace comunes
