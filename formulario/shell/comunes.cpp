/*
 * Binds the shared statement functions to this program's open database and user, so that forms
 * need not pass them. Most functions here just forward with estado::Base() or
 * estado::UsuarioSistema added, which means the connection must be set up before they are called.
 */
#include "formulario/shell/comunes.h"

#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/vb.h"
#include "formulario/shell/estado.h"

namespace comunes {

bool EjecutaSQL(const QString& sql, const datos::Parametros& parametros) {
    return sentencias::EjecutaSQL(estado::Base(), sql, parametros);
}

void EnviaTab(const QString& tecla) {
    if (tecla == "TAB") controles::SiguienteCampo();
}

void RefrescaData(controles::ControlDatos& control, const QString& sql,
                  controles::GrillaDatos& grilla, const datos::Parametros& parametros) {
    // Query and database must be in place before the control refreshes, and the grid is redrawn
    // last, over the new rows. If the control's refresh throws, the grid is not redrawn.
    control.setRecordSource(sql, parametros);
    control.setDatabaseName(estado::ArchivoBase);
    // The control counts its rows when it refreshes, so the count is known
    // without a move to the last row and back.
    control.Refresh();
    grilla.Refresh();
}

QString TipoUsuario() { return sentencias::TipoUsuario(estado::Base(), estado::UsuarioSistema); }

QString MensajeError(short numero) { return sentencias::MensajeError(estado::Base(), numero); }

Consulta SqlContribuyentes(const QString& formulario) {
    return sentencias::SqlContribuyentes(estado::Base(), formulario, estado::UsuarioSistema);
}

bool BorraTemporal(const QString& tabla, const QString& ruc, const QString& periodo,
                   const QString& formulario) {
    return sentencias::BorraTemporal(estado::Base(), tabla, ruc, periodo, formulario);
}

}  // namespace comunes
