#pragma once
// declform's common procedures on the program's open database
// (estado::Base()) and its user (estado::UsuarioSistema): the statement
// runner and the suite queries of comun/sentencias, the Enter key, and the
// grid refresh on ArchivoBase.
#include <QString>

#include "comun/datos/datos.h"
#include "comun/sentencias/sentencias.h"

namespace controles {
class ControlDatos;
class GrillaDatos;
}  // namespace controles

namespace comunes {

using sentencias::Consulta;
using sentencias::MuestraErrorSQL;

// sentencias::EjecutaSQL on the program's database.
bool EjecutaSQL(const QString& sql, const datos::Parametros& parametros = {});

// With "TAB" (exact) moves the focus to the next control in tab order once
// the current handler returns, as a posted Tab keystroke does.
void EnviaTab(const QString& tecla);

// sentencias::TipoUsuario of UsuarioSistema.
QString TipoUsuario();

// sentencias::MensajeError on the program's database.
QString MensajeError(short numero);

// sentencias::SqlContribuyentes for UsuarioSistema.
Consulta SqlContribuyentes(const QString& formulario);

// Gives the data control the query (and its values) and ArchivoBase, runs it
// and redraws the grid, standing on the first row; the grid's enabled state
// is left alone. A failing query throws datos::ErrorBase to the caller.
void RefrescaData(controles::ControlDatos& control, const QString& sql,
                  controles::GrillaDatos& grilla, const datos::Parametros& parametros = {});

// sentencias::BorraTemporal on the program's database.
bool BorraTemporal(const QString& tabla, const QString& ruc, const QString& periodo,
                   const QString& formulario);

}  // namespace comunes
