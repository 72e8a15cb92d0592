/*
 * Converts box texts to stored amounts and back, adds them up, and keeps a block's row in each
 * working table. Escribe lays the items out by column position and passes them to Actualiza, which
 * looks the row up with Lee and then updates or inserts it. Lee, Actualiza and Borra share the key
 * built by Filtro, so they agree on which block they touch. BorraHuerfanos groups its deletes in
 * one operation; the other writers open none of their own.
 */
#include "formulario/detalles/anexos_sector/familia.h"

#include <cmath>
#include <utility>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/esquema/valores.h"
#include "comun/texto/texto.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles::sector {

namespace {

const QString kCnumero = QStringLiteral("000000");

// The declaration key and the block number as a filter.
datos::Fila Filtro(const QString& ruc, const QString& numero) {
    datos::Fila f = detalles::Duenos(ruc);
    f.pon(QStringLiteral("num_conc_lote"), numero);
    return f;
}

}  // namespace

QString Cargada(const QVariant& v) {
    if (v.isNull() || texto::Trim(v.toString()).isEmpty()) return {};
    // The sign is dropped on both paths: a stored -1250 shows as "1,250". Text that LeeImporte
    // cannot read takes the double path below.
    if (auto i = esquema::LeeImporte(v.toString(), true)) {
        i->negativo = false;
        return esquema::EscribeAgrupado(*i, 0);
    }
    return texto::Format(std::fabs(texto::Val(texto::Format(v, "###########0"))),
                         "#####,###,###,##0");
}

QString Guardada(const QString& caja) {
    if (texto::Trim(caja).isEmpty()) return {};
    // Unlike Cargada, this keeps the sign, so a negative typed in a box reaches the table as
    // negative.
    if (const auto i = esquema::LeeImporte(caja, true)) return esquema::EscribeImporte(*i, 0);
    return texto::Format(QVariant(caja), "###########0");
}

double Numero(const QString& caja) {
    if (texto::Trim(caja).isEmpty()) return 0;
    return texto::Val(texto::Format(QVariant(caja), "#########0"));
}

// Empty boxes are skipped, so "1,250", "" and "(400)" give 1250 - 400 = "850", while boxes that
// are all empty give "" and not "0".
QString Total(const std::vector<QString>& textos, const QString& mascara) {
    bool alguno = false, exacto = true;
    qint64 entera = 0;
    for (const QString& t : textos) {
        if (texto::Trim(t).isEmpty()) continue;
        alguno = true;
        bool ok = false;
        const qint64 n = Guardada(t).toLongLong(&ok);
        // Once a text fails to convert or the sum overflows, exacto stays false and the short
        // circuit stops further additions. The partial sum in entera is then dropped and the texts
        // are added again from the start as doubles.
        exacto = exacto && ok && !__builtin_add_overflow(entera, n, &entera);
    }
    if (!alguno) return QString();
    if (exacto) return esquema::EscribeAgrupado(*esquema::LeeImporte(QString::number(entera)), 0);
    // a box that is no amount or a sum past 64 bits: Aceptar refuses it
    double suma = 0;
    for (const QString& t : textos) suma += Numero(t);
    return texto::Format(suma, mascara);
}

// The four descriptors are function statics that live until the program ends, so a caller may hold
// a pointer to one, as DescripcionMH does.
const Almacen& Distribucion() {
    static const Almacen a{QStringLiteral("TMPFKXODISLEG"), QStringLiteral("mto_tot"), false};
    return a;
}
const Almacen& OtrosGastos() {
    static const Almacen a{QStringLiteral("TMPFKZAOTRGAS"), QStringLiteral("mto_tot"), false};
    return a;
}
const Almacen& Adiciones() {
    static const Almacen a{QStringLiteral("TMPFKYIADMINH"), QStringLiteral("mto_adicion_tot"),
                           true};
    return a;
}
const Almacen& Deducciones() {
    static const Almacen a{QStringLiteral("TMPFKYIDEMINH"), QStringLiteral("mto_deduc_tot"), true};
    return a;
}

QStringList Items(datos::Base& base, const Almacen& a) {
    const QStringList c = base.columnasDe(a.tabla);
    // With cnumero and 44 items a table has 52 columns: fin is 50 and mid(6, 44) takes positions 6
    // to 49. A column added or moved in the table shifts which item lands where.
    const int fin = int(c.size()) - (a.cnumero ? 2 : 1);  // the total's position
    return fin > 6 ? c.mid(6, fin - 6) : QStringList{};
}

std::optional<datos::Fila> Lee(datos::Base& base, const Almacen& a, const QString& ruc,
                               const QString& numero) {
    const esquema::Sentencia d = esquema::sqlDonde(a.tabla, Filtro(ruc, numero));
    const datos::Recordset rs =
        base.abre("SELECT * FROM " + esquema::ident(a.tabla) + d.sql, d.parametros);
    if (rs.vacio()) return std::nullopt;
    return (*rs.begin()).fila();
}

void Escribe(datos::Base& base, const Almacen& a, const QString& ruc, const QString& nroAnexo,
             const QString& numero, const QStringList& items, const QString& total) {
    const QStringList columnas = Items(base, a);
    datos::Fila valores;
    // Columns beyond the given items are written empty, which clears old amounts on an update;
    // items beyond the columns are ignored.
    for (int i = 0; i < columnas.size(); ++i)
        valores.pon(columnas[i], i < items.size() ? items[i] : QString());
    valores.pon(a.total, total);
    if (a.cnumero) valores.pon(QStringLiteral("cnumero"), kCnumero);
    Actualiza(base, a, ruc, nroAnexo, numero, valores);
}

void Actualiza(datos::Base& base, const Almacen& a, const QString& ruc, const QString& nroAnexo,
               const QString& numero, const datos::Fila& valores) {
    const std::optional<datos::Fila> hallada = Lee(base, a, ruc, numero);
    if (hallada) {
        datos::Fila clave = Filtro(ruc, numero);
        // The stored annex number completes the key, so the update reaches the row Lee found even
        // when the caller's nroAnexo differs. That argument counts only for an insert.
        clave.pon(QStringLiteral("nro_anexo"), hallada->valor(QStringLiteral("nro_anexo")));
        esquema::actualiza(base, a.tabla, valores, clave);
        return;
    }
    datos::Fila fila = detalles::Duenos(ruc);
    fila.pon(QStringLiteral("nro_anexo"), texto::Trim(nroAnexo));
    fila.pon(QStringLiteral("num_conc_lote"), numero);
    for (const auto& [c, v] : valores) fila.pon(c, v);
    esquema::inserta(base, a.tabla, fila);
}

void Borra(datos::Base& base, const Almacen& a, const QString& ruc, const QString& numero) {
    const esquema::Sentencia d = esquema::sqlDonde(a.tabla, Filtro(ruc, numero));
    datos::EjecutaEscritura(base, "DELETE FROM " + esquema::ident(a.tabla) + d.sql, d.parametros);
}

bool BorraHuerfanos(datos::Base& base, const QString& ruc, const QString& numero) {
    // Either record is enough to keep the rows, and the check returns before the operation is
    // opened.
    for (const auto& [tabla, columna] :
         {std::pair<QString, QString>{"TMPFKXOHIDROCAR", "nro_lote"},
          std::pair<QString, QString>{"TMPFKYIMINERIA", "nro_concesion"}}) {
        datos::Fila clave = detalles::Duenos(ruc);
        clave.pon(columna, numero);
        const esquema::Sentencia d = esquema::sqlDonde(tabla, clave);
        if (!base.abre("SELECT 1 FROM " + esquema::ident(tabla) + d.sql, d.parametros).vacio())
            return false;
    }
    datos::DentroDeTodoONada op(base);
    for (const Almacen* a : {&Adiciones(), &Deducciones(), &OtrosGastos(), &Distribucion()})
        Borra(base, *a, ruc, numero);
    // Borra reads only the table name, so this temporary descriptor leaves the total column empty.
    Borra(base, Almacen{QStringLiteral("TMPFKXUOTRAS"), QString(), false}, ruc, numero);
    // Comes after the last delete, so the five tables are cleared together or not at all.
    op.confirma();
    return true;
}

}  // namespace detalles::sector
