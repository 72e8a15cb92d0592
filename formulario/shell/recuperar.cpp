#include "formulario/shell/recuperar.h"

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/shell/comunes.h"

namespace recuperar {

namespace {

const char* const kDeclaracion =
    "doc_id_d = ? AND tip_doc_d = 6 AND periodo = ? AND formulario = ?";

// One table: the stored rows of the declaration deleted, the sending's
// history rows written in their place by column name.
void CopiaTabla(datos::Base& base, const esquema::Tabla& almacenada, const esquema::Tabla& historia,
                const datos::Parametros& clave, const QString& correl) {
    base.ejecuta(QStringLiteral("DELETE FROM %1 WHERE %2")
                     .arg(esquema::ident(almacenada.nombre), kDeclaracion),
                 clave);
    datos::Parametros p = clave;
    p.push_back(correl);
    const datos::Recordset rs = base.abre(QStringLiteral("SELECT * FROM %1 WHERE %2 AND correl = ?")
                                              .arg(esquema::ident(historia.nombre), kDeclaracion),
                                          p);
    if (rs.vacio()) return;
    const bool cabecera = almacenada.nombre.compare("CAB", Qt::CaseInsensitive) == 0;
    // The columns both tables share, in the history row's order.
    QStringList columnas;
    std::vector<int> origen;
    for (int i = 0; i < rs.columnas(); ++i) {
        const QString nombre = rs.nombreColumna(i);
        if (nombre.compare("correl", Qt::CaseInsensitive) == 0) continue;
        if (cabecera && nombre.compare("control", Qt::CaseInsensitive) == 0) continue;
        const esquema::Columna* c = almacenada.columna(nombre);
        if (!c) continue;
        columnas << esquema::ident(c->nombre);
        origen.push_back(i);
    }
    const int estado = cabecera ? almacenada.indice("estado") : -1;
    const QStringList marcas(columnas.size(), "?");
    const QString insercion =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(esquema::ident(almacenada.nombre), columnas.join(", "), marcas.join(", "));
    for (const QVariantList& fila : rs.filas()) {
        datos::Parametros valores;
        for (size_t k = 0; k < origen.size(); ++k) {
            const bool esEstado = estado >= 0 && rs.nombreColumna(origen[k]).compare(
                                                     "estado", Qt::CaseInsensitive) == 0;
            valores.push_back(esEstado ? QVariant(9) : fila.value(origen[k]));
        }
        base.ejecuta(insercion, valores);
    }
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
        const QStringList tablas = TablasEnvio(base, formulario, &omitidas);
        datos::Transaccion t(base);
        for (const QString& nombre : tablas)
            CopiaTabla(base, esquema::tabla(nombre), *esquema::historiaDe(nombre), clave, correl);
        t.confirma();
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
