/*
 * Records a sending by copying a declaration's stored rows into their history tables under a new
 * correlative. RegistraEnvio checks the state, takes the next number and calls CopiaAHistoria for
 * each table that qualifies, all in one transaction. A rejected declaration returns early with
 * rechazo filled and the other fields empty. The check digits are computed after the commit, from
 * the control value and the order number.
 */
#include "suite/envio.h"

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"

namespace suite {

namespace {

// The two markers are filled in order by RUC and year, so each query that uses this text needs
// `clave` in that order. Any table it filters needs these four columns.
const char* const kDeclaracion =
    "tip_doc_d = 6 AND doc_id_d = ? AND periodo = ? AND formulario = '0KZO'";

// The stored rows of one table written into its history twin by column name.
void CopiaAHistoria(datos::Base& base, const esquema::Tabla& almacenada,
                    const esquema::Tabla& historia, const datos::Parametros& clave,
                    const QString& correl, const QString& control) {
    const datos::Recordset rs = base.abre(QStringLiteral("SELECT * FROM %1 WHERE %2")
                                              .arg(esquema::ident(almacenada.nombre), kDeclaracion),
                                          clave);
    // A table without rows for this declaration adds nothing to its twin.
    if (rs.vacio()) return;
    const bool cabecera = almacenada.nombre.compare("CAB", Qt::CaseInsensitive) == 0;
    QStringList columnas;
    std::vector<int> origen;
    for (int i = 0; i < rs.columnas(); ++i) {
        // Columns are paired by name, not position; one the twin lacks is dropped. `origen` keeps
        // the source index of each column kept, so values line up with `columnas`.
        const esquema::Columna* c = historia.columna(rs.nombreColumna(i));
        if (!c) continue;
        columnas << esquema::ident(c->nombre);
        origen.push_back(i);
    }
    columnas << "correl";
    if (cabecera)
        columnas << "fec_env"
                 << "control";
    const QStringList marcas(columnas.size(), "?");
    const QString insercion =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(esquema::ident(historia.nombre), columnas.join(", "), marcas.join(", "));
    for (const QVariantList& fila : rs.filas()) {
        datos::Parametros valores;
        for (int i : origen) valores.push_back(fila.value(i));
        valores.push_back(correl);
        // Same order as the two columns added above for the header.
        if (cabecera) valores << texto::Ahora().toString("yyyy-MM-dd HH:mm:ss") << control;
        base.ejecuta(insercion, valores);
    }
}

}  // namespace

EnvioRegistrado RegistraEnvio(datos::Base& base, const QString& ruc, const QString& ejercicio,
                              const QString& numero) {
    const datos::Parametros clave{ruc, ejercicio};
    EnvioRegistrado r;
    datos::Transaccion t(base);
    const QVariant estado =
        base.escalar(QStringLiteral("SELECT estado FROM CAB WHERE %1").arg(kDeclaracion), clave);
    // Leaving here without confirma() records nothing. A null estado passes the check.
    if (!estado.isNull() && estado.toInt() == 9) {
        r.rechazo = QStringLiteral(
            "la declaración está grabada con inconsistencias (estado 9); corríjala, grábela de "
            "nuevo y vuelva a enviarla.");
        return r;
    }
    // Read before the copies add their own rows. The cast compares numbers, since as text "999"
    // sorts above "1000". A highest "009" gives "010"; no earlier sending gives "001".
    const QVariant ultimo = base.escalar(
        QStringLiteral("SELECT MAX(CAST(correl AS INTEGER)) FROM HCAB WHERE %1").arg(kDeclaracion),
        clave);
    r.correlativo = texto::Format(ultimo.isNull() ? 1.0 : ultimo.toDouble() + 1, "000");
    // Number "12345678" with correlative "001" gives "KV12345678001". numero goes in as received,
    // while r.orden is trimmed.
    r.control = "KV" + numero + r.correlativo;
    for (const esquema::Tabla& almacenada : esquema::tablas()) {
        if (almacenada.clase != esquema::Clase::Almacenada || !almacenada.tieneDueno()) continue;
        const esquema::Tabla* historia = esquema::historiaDe(almacenada.nombre);
        if (!historia) continue;
        CopiaAHistoria(base, almacenada, *historia, clave, r.correlativo, r.control);
    }
    t.confirma();
    r.orden = texto::Trim(numero);
    r.verificador = utilitario::Utilitario::VerificadorOrden(r.control, r.orden);
    return r;
}

}  // namespace suite
