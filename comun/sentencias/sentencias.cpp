/*
 * Runs action statements and shared lookups on the caller's connection, and turns failed writes
 * into a message box and a false. EjecutaSQL catches the datos::ErrorBase of the write layer and
 * hands it to MuestraErrorSQL; BorraTemporal builds a DELETE and goes the same way. The lookups
 * catch nothing, so an error while reading reaches their caller as an exception. SqlContribuyentes
 * reads the user's type through TipoUsuario and returns text with its bound values, leaving the
 * caller to run the query.
 */
#include "comun/sentencias/sentencias.h"

#include "comun/datos/escritura.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"

namespace sentencias {

namespace {

// Stands in for the document-type row of group '044' for type 6 when the
// database has none.
const char* const RegistroRucDefecto =
    "REG. UNICO DE CONTRIBUYENTES   RUC           11 000110 01 000001000001100111011111"
    "                                           0 5 0";

}  // namespace

QString TextoError(int numero, const QString& descripcion) {
    return "Error Número : " + QString::number(numero) + "\n" + descripcion;
}

QString TextoError(const datos::ErrorBase& e) { return TextoError(e.numero(), e.descripcion()); }

void MuestraErrorSQL(const datos::ErrorBase& e) {
    mensajes::MsgBox(TextoError(e), mensajes::vbCritical, "Error al Ejecutar Sentencia SQL");
}

bool EjecutaSQL(datos::Base& base, const QString& sql, const datos::Parametros& parametros) {
    try {
        datos::EjecutaEscritura(base, sql, parametros);
        return true;
    } catch (const datos::ErrorBase& e) {
        MuestraErrorSQL(e);
        return false;
    }
}

QString TipoUsuario(datos::Base& base, const QString& usuario) {
    datos::Recordset rs = base.abre("SELECT tipo FROM CLAVES WHERE Usuario = ?", {usuario});
    if (rs.vacio()) return "1";
    return rs.texto("tipo");
}

QString MensajeError(datos::Base& base, short numero) {
    const QString codigo = texto::Format(static_cast<double>(numero), "0000");
    datos::Recordset rs = base.abre("SELECT DescError FROM ERROR WHERE CodError = ?", {codigo});
    if (rs.vacio()) return QString();
    return rs.texto("DescError");
}

Consulta SqlContribuyentes(datos::Base& base, const QString& formulario, const QString& usuario) {
    datos::Recordset tipo =
        base.abre("SELECT funcion FROM PARAM WHERE Numero = ? AND Argumento = ?",
                  {QStringLiteral("044"), QStringLiteral("6")});
    const QString registro =
        tipo.vacio() ? QString::fromLatin1(RegistroRucDefecto) : tipo.texto("funcion");

    Consulta c;
    c.sql = "SELECT * FROM CONT WHERE Tip_doc_d = 6";
    // Mid counts from 1: the length is read from characters 46 and 47, the flag from character
    // 130. Both must match, so a row with "11" but another flag adds no condition.
    if (texto::Val(texto::Mid(registro, 46, 2)) == 11 &&
        texto::Val(texto::Mid(registro, 130, 1)) == 1)
        c.sql += " AND length(trim(Doc_id_d)) = 11";
    if (formulario == "0KQA") c.sql += " AND Tipo_Ingreso = 2";
    // A user without a row in CLAVES gets type "1" and is therefore held to his own taxpayers.
    if (TipoUsuario(base, usuario) != "0") {
        c.sql += " AND Usuario = ?";
        c.parametros << usuario;
    }
    c.sql += " ORDER BY Tip_doc_d, doc_id_d";
    return c;
}

bool BorraTemporal(datos::Base& base, const QString& tabla, const QString& ruc,
                   const QString& periodo, const QString& formulario) {
    // A table name cannot be bound as a parameter, so only a name found in the schema gets into
    // the statement, in the schema's own spelling.
    const esquema::Tabla* t = esquema::busca(tabla);
    if (!t) {
        MuestraErrorSQL(datos::ErrorBase(datos::ErrTablaNoExiste,
                                         "No se encuentra la tabla o consulta '" + tabla + "'."));
        return false;
    }
    const QString borra = "DELETE FROM " + esquema::ident(t->nombre);
    // Returns before the key is built: ruc, periodo and formulario play no part for a working
    // table.
    if (t->nombre.startsWith("TMP", Qt::CaseInsensitive)) return EjecutaSQL(base, borra);
    esquema::ClaveDeclaracion clave;
    clave.docId = ruc;
    clave.periodo = periodo;
    clave.formulario = formulario;
    return EjecutaSQL(base, borra + " WHERE " + clave.condicion(), clave.parametros());
}

}  // namespace sentencias
