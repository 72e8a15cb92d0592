#include "formulario/shell/recuperar.h"

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/copiador.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/shell/comunes.h"

namespace recuperar {

namespace {

const char* const kDeclaracion =
    "doc_id_d = ? AND tip_doc_d = 6 AND periodo = ? AND formulario = ?";

// One table of the sending: the stored rows of the declaration replaced by
// the history rows of the correlative, by column name (correl, and the
// header's order number, date and control value, have no stored column); the
// restored header is marked 9, cNumero kept as sent.
esquema::DescripcionCopia Copia(const QString& tabla) {
    esquema::DescripcionCopia d{.tabla = tabla, .control = esquema::Control::Conserva};
    if (tabla.compare("CAB", Qt::CaseInsensitive) == 0)
        d.reglas.push_back(esquema::ReglaColumna::literal("estado", 9));
    return d;
}

}  // namespace

QStringList TablasEnvio(datos::Base& base, const QString& formulario, QStringList* omitidas) {
    QStringList tablas;
    const datos::Recordset rs =
        base.abre("SELECT tabla_o FROM envio_t WHERE formulario = ?", {formulario});
    for (const QVariantList& fila : rs.filas()) {
        const QString nombre = datos::TextoDe(fila.value(0)).trimmed();
        if (nombre.compare("CONTROL", Qt::CaseInsensitive) == 0) continue;
        const esquema::Tabla* t = esquema::busca(nombre);
        if (t && t->clase == esquema::Clase::Almacenada && esquema::tieneHistoria(t->nombre) &&
            t->tieneDueno())
            tablas << t->nombre;
        else if (omitidas)
            *omitidas << nombre;
    }
    return tablas;
}

bool RecuperaDeclaracion(datos::Base& base, const QString& formulario, const QString& ruc,
                         const QString& periodo, const QString& correl) {
    const datos::Parametros clave{ruc, periodo, formulario};
    QStringList omitidas;
    try {
        const QVariant hay = base.escalar(
            QStringLiteral("SELECT COUNT(*) FROM CAB WHERE %1").arg(kDeclaracion), clave);
        if (hay.toInt() > 0 &&
            mensajes::MsgBox("Periodo destino ya tiene una declaración activa. ¿Desea "
                             "sobreescribirla?",
                             mensajes::vbYesNo | mensajes::vbQuestion | mensajes::vbDefaultButton1,
                             "Recuperar") != mensajes::vbYes)
            return false;
        std::vector<esquema::DescripcionCopia> copias;
        for (const QString& nombre : TablasEnvio(base, formulario, &omitidas))
            copias.push_back(Copia(nombre));
        datos::TodoONada todo(base);
        // Another program may have deleted the sending since its list was
        // read: with no header to restore, the declaration is not emptied.
        const QVariant enviada = base.escalar(
            QStringLiteral("SELECT COUNT(*) FROM HCAB WHERE %1 AND correl = ?").arg(kDeclaracion),
            datos::Parametros(clave) << correl);
        if (enviada.toInt() == 0) {
            todo.deshace();
            mensajes::MsgBox("No existe el envío a recuperar.", mensajes::vbExclamation,
                             "Recuperar");
            return false;
        }
        esquema::Copiador(
            esquema::ContextoDeclaracion::Para(base, ruc, periodo, formulario, correl))
            .copia(copias, esquema::Sentido::Restauracion);
        todo.confirma();
    } catch (const datos::ErrorBase& e) {
        comunes::MuestraErrorSQL(e);
        return false;
    }
    if (!omitidas.isEmpty())
        mensajes::MsgBox(
            "No se recuperaron las tablas de la configuración de envío que no "
            "tienen tabla histórica: " +
                omitidas.join(", "),
            mensajes::vbExclamation, "Recuperar");
    return true;
}

}  // namespace recuperar
