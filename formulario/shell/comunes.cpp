#include "formulario/shell/comunes.h"

#include "comun/esquema/clave.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/vb.h"
#include "formulario/shell/estado.h"

namespace comunes {

namespace {

// Stands in for the document-type row of group '044' for type 6 when the
// database has none.
const char* const RegistroRucDefecto =
    "REG. UNICO DE CONTRIBUYENTES   RUC           11 000110 01 000001000001100111011111"
    "                                           0 5 0";

}  // namespace

void MuestraErrorSQL(const datos::ErrorBase& e) {
    mensajes::MsgBox("Error Número : " + QString::number(e.numero()) + "\n" + e.descripcion(),
                     mensajes::vbCritical, "Error al Ejecutar Sentencia SQL");
}

bool EjecutaSQL(const QString& sql, const datos::Parametros& parametros) {
    try {
        estado::BaseDatos->ejecutaSaltando(sql, parametros);
        return true;
    } catch (const datos::ErrorBase& e) {
        MuestraErrorSQL(e);
        return false;
    }
}

void EnviaTab(const QString& tecla) {
    if (tecla == "TAB") controles::SiguienteCampo();
}

void RefrescaData(controles::ControlDatos& control, const QString& sql,
                  controles::GrillaDatos& grilla, const datos::Parametros& parametros) {
    control.setRecordSource(sql, parametros);
    control.setDatabaseName(estado::ArchivoBase);
    // The control reads every row at once, so the count is known without
    // the original's move to the last row and back.
    control.Refresh();
    grilla.Refresh();
}

QString TipoUsuario() {
    datos::Recordset rs = estado::BaseDatos->abre("SELECT tipo FROM CLAVES WHERE Usuario = ?",
                                                  {estado::UsuarioSistema});
    if (rs.vacio()) return "1";
    return rs.texto("tipo");
}

QString MensajeError(short numero) {
    const QString codigo = texto::Format(static_cast<double>(numero), "0000");
    datos::Recordset rs =
        estado::BaseDatos->abre("SELECT DescError FROM ERROR WHERE CodError = ?", {codigo});
    if (rs.vacio()) return QString();
    return rs.texto("DescError");
}

Consulta SqlContribuyentes(const QString& formulario) {
    datos::Recordset tipo =
        estado::BaseDatos->abre("SELECT funcion FROM PARAM WHERE Numero = ? AND Argumento = ?",
                                {QStringLiteral("044"), QStringLiteral("6")});
    const QString registro =
        tipo.vacio() ? QString::fromLatin1(RegistroRucDefecto) : tipo.texto("funcion");

    Consulta c;
    c.sql = "SELECT * FROM CONT WHERE Tip_doc_d = 6";
    if (texto::Val(texto::Mid(registro, 46, 2)) == 11 &&
        texto::Val(texto::Mid(registro, 130, 1)) == 1)
        c.sql += " AND length(trim(Doc_id_d)) = 11";
    if (formulario == "0KQA") c.sql += " AND Tipo_Ingreso = 2";
    if (TipoUsuario() != "0") {
        c.sql += " AND Usuario = ?";
        c.parametros << estado::UsuarioSistema;
    }
    c.sql += " ORDER BY Tip_doc_d, doc_id_d";
    return c;
}

bool BorraTemporal(const QString& tabla, const QString& ruc, const QString& periodo,
                   const QString& formulario) {
    const esquema::Tabla* t = esquema::busca(tabla);
    if (!t) {
        MuestraErrorSQL(datos::ErrorBase(datos::ErrTablaNoExiste,
                                         "No se encuentra la tabla o consulta '" + tabla + "'."));
        return false;
    }
    const QString borra = "DELETE FROM " + esquema::ident(t->nombre);
    if (t->nombre.startsWith("TMP", Qt::CaseInsensitive)) return EjecutaSQL(borra);
    esquema::ClaveDeclaracion clave;
    clave.docId = ruc;
    clave.periodo = periodo;
    clave.formulario = formulario;
    return EjecutaSQL(borra + " WHERE " + clave.condicion(), clave.parametros());
}

}  // namespace comunes
