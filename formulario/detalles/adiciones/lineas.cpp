/*
 * Computes the amounts of the addition and deduction lines and keeps their rows and monthly rows
 * in the database. Amounts arrive as box texts. Differences, totals and averages are first tried
 * in exact 64-bit integers, then in the fixed-point Moneda when a text is no amount or a result
 * does not fit. Guardado turns a text into the whole number that is stored, while the other
 * functions return grouped texts for display. The row functions share one declaration key, whose
 * condition and parameters come first in their WHERE clauses. They open no transaction here.
 */
#include "formulario/detalles/adiciones/lineas.h"

#include <QVariant>
#include <limits>

#include "comun/datos/datos.h"
#include "comun/esquema/filas.h"
#include "comun/esquema/valores.h"
#include "comun/texto/texto.h"

namespace detalles::adiciones {

using texto::Moneda;

namespace {

bool EnBlanco(const QString& t) { return texto::Trim(t).isEmpty(); }

// Twelve times an average of at most this stays in 64 bits.
constexpr qint64 kMaximoAnual = std::numeric_limits<qint64>::max() / 12;

// A box's whole amount read exactly (half away from zero) while it fits 64
// bits: the figures of amounts past the fixed-point type's range stay exact.
// Nothing for a text that is no amount.
std::optional<qint64> Exacto(const QString& t) {
    const auto i = esquema::LeeImporte(t, true);
    if (!i) return std::nullopt;
    bool ok = false;
    const qint64 n = esquema::EscribeImporte(*i, 0).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The text read back is that of a plain integer, so the result is used without a check.
QString Agrupado(qint64 n) {
    return esquema::EscribeAgrupado(*esquema::LeeImporte(QString::number(n)), 0);
}

// The signed sum of the months that hold text, exactly; nothing when one is
// no amount or the sum leaves 64 bits.
std::optional<qint64> SumaExacta(const std::array<QString, 12>& meses) {
    qint64 s = 0;
    for (const QString& m : meses) {
        if (m.isEmpty()) continue;
        const auto n = Exacto(m);
        if (!n || __builtin_add_overflow(s, *n, &s)) return std::nullopt;
    }
    return s;
}

const QString kTablaLinea = QStringLiteral("TMPFKYAADICDEDUC");
const QString kTablaBases = QStringLiteral("TMPFKYUDETBAS");

// The key's parameters go first, so a statement using this must place clave.condicion() ahead of
// its own placeholders.
QVariantList Con(const esquema::ClaveDeclaracion& clave, const QVariantList& mas) {
    return clave.parametros() + mas;
}

}  // namespace

// A text that Convierte refuses is read by Val once its commas are gone, so that a grouped figure
// such as 1,234 counts whole.
Moneda Entero(const QString& t) {
    Moneda m;
    if (!Moneda::Convierte(texto::Trim(t), &m)) m = Moneda::Val(QString(t).remove(u','));
    return m.redondea(0);
}

// Rounds before formatting, so the mask decides the look of the figure and not its value.
QString Muestra(const Moneda& m, const QString& mascara) {
    return texto::Format(m.redondea(0).aDouble(), mascara);
}

QString Reformatea(const QString& t, const QString& mascara) {
    if (EnBlanco(t)) return QString();
    return Muestra(Entero(t), mascara);
}

// A blank text stays blank and a fraction is rounded: 250.4 is stored as 250. With ceroVacio a
// zero is stored as empty text; the mask without a final 0 does the same on the fallback path.
QString Guardado(const QString& t, bool ceroVacio) {
    if (EnBlanco(t)) return QString();
    if (const auto i = esquema::LeeImporte(t, true)) {
        const QString r = esquema::EscribeImporte(*i, 0);
        return ceroVacio && r == QLatin1String("0") ? QString() : r;
    }
    return Reformatea(t, ceroVacio ? QStringLiteral("##########") : QStringLiteral("#########0"));
}

// With both bases the result is their unsigned, grouped difference: 1000 and 1500 give 500. With
// one base it is that base, ungrouped and with its sign. With neither it is empty, which is not
// the same as 0, since GrabaLinea deletes the row for an empty amount.
QString CalcularMonto(const QString& baseContable, const QString& baseTributaria) {
    const bool hayCont = !baseContable.isEmpty(), hayTrib = !baseTributaria.isEmpty();
    const auto cont = Exacto(baseContable), trib = Exacto(baseTributaria);
    qint64 diferencia = 0;
    // The lowest 64-bit value is left out because it has no positive counterpart; that case and an
    // overflowing subtraction go on to the Moneda branch.
    if (hayCont && hayTrib && cont && trib && !__builtin_sub_overflow(*cont, *trib, &diferencia) &&
        diferencia != std::numeric_limits<qint64>::min())
        return Agrupado(diferencia < 0 ? -diferencia : diferencia);
    if (hayCont && !hayTrib && cont) return QString::number(*cont);
    if (hayTrib && !hayCont && trib) return QString::number(*trib);
    if (hayCont && hayTrib)
        return Muestra((Entero(baseContable) - Entero(baseTributaria)).abs(),
                       QStringLiteral("#,###,###,##0"));
    if (hayCont) return Muestra(Entero(baseContable), QStringLiteral("#########0"));
    if (hayTrib) return Muestra(Entero(baseTributaria), QStringLiteral("#########0"));
    return QString();
}

QString ValorAlCancelar(const QString& valorActual) { return Guardado(valorActual); }

// Two blank texts give an empty result, but one blank counts as 0: an expense of 8000 without
// income has limit 0 and is all excess. With income 1,000,000, expense 8000 and a UIT of 4000, the
// limit is the lower of 5000 and 160,000, so 3000 is the excess, 8000 the accounting base and 5000
// the tax base.
Limite CalculaLimite(const QString& ingreso, const QString& gasto, const QString& uit) {
    if (EnBlanco(ingreso) && EnBlanco(gasto)) return {};
    const Moneda i = Entero(ingreso), e = Entero(gasto);
    const Moneda p = i * Moneda::DesdeUnidades(50);  // 0.005
    const Moneda c = Moneda::Val(QString(uit).remove(u',')) * Moneda::DesdeEntero(40);
    const Moneda l = c < p ? c : p;
    // An expense within the limit gives an excess of 0, never a negative one.
    const Moneda x = e - l <= Moneda() ? Moneda() : e - l;
    Limite r;
    r.limite = Muestra(l, QStringLiteral("####,###,##0"));
    r.exceso = Muestra(x, QStringLiteral("####,###,##0"));
    r.baseContable = Muestra(e, QStringLiteral("###,###,###,##0"));
    // Subtracts the rounded excess, so the three whole figures agree. Income 1,000,060 gives a
    // limit of 5000.3 and, for an expense of 8000, an excess of 2999.7, shown as 3,000; the tax
    // base is then 5,000.
    r.baseTributaria = Muestra((e - Entero(r.exceso)).abs(), QStringLiteral("###,###,###,##0"));
    r.adicion = Muestra(x, QStringLiteral("###,###,###,##0"));
    return r;
}

bool MesesEnBlanco(const Meses& meses) {
    for (const QString& m : meses)
        if (!EnBlanco(m)) return false;
    return true;
}

namespace {
// The sign is dropped from the sum, not from the months, so a negative month reduces the total.
Moneda Suma(const Meses& meses) {
    Moneda s;
    for (const QString& m : meses)
        if (!m.isEmpty()) s += Entero(m);
    return s.abs();
}
}  // namespace

// Empty months add nothing, so twelve empty ones give 0; callers that need an empty answer ask
// MesesEnBlanco first.
QString TotalMeses(const Meses& meses) {
    if (const auto s = SumaExacta(meses); s && *s != std::numeric_limits<qint64>::min())
        return Agrupado(*s < 0 ? -*s : *s);
    return Muestra(Suma(meses), "#,###,###,##0");
}

// Divides by the number of months with an amount other than 0, and the annual total is twelve
// times the rounded average. Months of 100, 200 and 200 with nine zeros sum to 500; over 3 that is
// 166.6667, so the average is 167 and the annual total 2,004.
Promedio Promedios(const Meses& meses) {
    int cuenta = 0;
    for (const QString& m : meses) {
        if (m.isEmpty()) continue;
        const auto n = Exacto(m);
        if (n ? *n != 0 : !Entero(m).esCero()) ++cuenta;
    }
    // No month with income: returning here also avoids a division by zero.
    if (cuenta == 0) return {"0", "0"};
    // In 64 bits while every month is an amount: as below, past the range too.
    if (const auto s = SumaExacta(meses);
        s && *s > std::numeric_limits<qint64>::min() && (*s < 0 ? -*s : *s) <= kMaximoAnual) {
        // Scaled to four decimals like Moneda's units. A sum near kMaximoAnual times 10000 passes
        // 64 bits, hence the 128-bit type.
        const __int128 u = __int128(*s < 0 ? -*s : *s) * 10000;
        // The quotient is rounded at the fourth decimal and then to a whole number. Both steps are
        // kept so that this path and the Moneda one below agree.
        const __int128 q = u / cuenta + (2 * (u % cuenta) >= cuenta ? 1 : 0);
        const qint64 media = qint64((q + 5000) / 10000);
        return {Agrupado(media), Agrupado(media * 12)};
    }
    // The exact quotient, to four decimals, then the whole average.
    const Moneda s = Suma(meses);
    // unidades() counts ten-thousandths, so dividing it keeps four decimals; the remainder decides
    // whether the last one goes up.
    const std::int64_t u = s.unidades(), q = u / cuenta, resto = u % cuenta;
    const Moneda media = Moneda::DesdeUnidades(q + (2 * resto >= cuenta ? 1 : 0)).redondea(0);
    const Moneda anual = media * Moneda::DesdeEntero(12);
    return {Muestra(media, "#,###,###,##0"), Muestra(anual, "#,###,###,##0")};
}

// ---------------------------------------------------------------- rows

esquema::ClaveDeclaracion ClaveDe(const QString& ruc, const QString& periodo,
                                  const QString& formulario) {
    esquema::ClaveDeclaracion c;
    c.docId = ruc;
    c.periodo = periodo;
    c.formulario = formulario;
    return c;
}

// Returns on the first row found; nothing tells the caller that the line has not been stored,
// which differs from a row with empty fields.
std::optional<Linea> CargaLinea(datos::Base& base, const esquema::ClaveDeclaracion& clave,
                                const QString& anexo, const QString& casilla) {
    for (const auto& f :
         base.abre("SELECT tipo, mto_base_cont, mto_base_trib, mto_adic_deduc FROM " + kTablaLinea +
                       " WHERE " + clave.condicion() + " AND anexo = ? AND casilla = ?",
                   Con(clave, {texto::Trim(anexo), casilla})))
        return Linea{f.texto(0), f.texto(1), f.texto(2), f.texto(3)};
    return std::nullopt;
}

// Leaves one state per line: an empty amount deletes the row, otherwise the row is updated or
// inserted. An amount of 0 keeps the row but stores the amount as empty text, while bases of 0 are
// stored as 0.
void GrabaLinea(datos::Base& base, const esquema::ClaveDeclaracion& clave, const QString& anexo,
                const QString& casilla, const QString& tipo, const QString& baseContable,
                const QString& baseTributaria, const QString& monto) {
    const QString a = texto::Trim(anexo);
    const QVariantList p = Con(clave, {a, casilla});
    const QString donde = " WHERE " + clave.condicion() + " AND anexo = ? AND casilla = ?";
    if (monto.isEmpty()) {
        base.ejecuta("DELETE FROM " + kTablaLinea + donde, p);
        return;
    }
    datos::Fila valores{{"tipo", tipo},
                        {"mto_base_cont", Guardado(baseContable)},
                        {"mto_base_trib", Guardado(baseTributaria)},
                        {"mto_adic_deduc", Guardado(monto, true)},
                        {"cnumero", "0"}};
    if (base.escalar("SELECT count(*) FROM " + kTablaLinea + donde, p).toInt() > 0) {
        datos::Fila llave = clave.fila();
        llave.pon("anexo", a);
        llave.pon("casilla", casilla);
        esquema::actualiza(base, kTablaLinea, valores, llave);
        return;
    }
    // An insert needs the key columns among the values, whereas the update above takes them
    // separately to find its row.
    datos::Fila fila = clave.fila();
    fila.pon("anexo", a);
    fila.pon("casilla", casilla);
    for (const auto& [c, v] : valores) fila.pon(c, v);
    esquema::inserta(base, kTablaLinea, fila);
}

// The index is the month itself, 1 to 14, and slot 0 stays empty. filas must not pass 14, or a row
// could fall outside the array. Rows of another kind are not read, and a month without a row stays
// an empty text.
std::array<QString, 15> CargaBasesMes(datos::Base& base, const esquema::ClaveDeclaracion& clave,
                                      const Bases& b, int filas) {
    std::array<QString, 15> r;
    // Any semana: read last, the row the save writes (semana 0) wins.
    for (const auto& f : base.abre("SELECT mes_base, mto_base_mes FROM " + kTablaBases + " WHERE " +
                                       clave.condicion() +
                                       " AND cas_adi = ? AND cas_det = ? AND tipo = ? "
                                       "AND mes_base BETWEEN 1 AND ? ORDER BY semana DESC",
                                   Con(clave, {texto::Trim(b.casAdi), b.casDet, b.tipo, filas}))) {
        const int mes = f.valor(0).toInt();
        r[size_t(mes)] = f.texto(1);
    }
    return r;
}

// Twelve blank months delete the rows of this kind. Otherwise each month with text is updated or
// inserted under semana 0, and the average, if given, goes in as months 13 and 14.
void GrabaBasesMes(datos::Base& base, const esquema::ClaveDeclaracion& clave, const Bases& b,
                   const Meses& meses, const std::optional<Promedio>& promedio) {
    const QString casAdi = texto::Trim(b.casAdi);
    const QString donde = " WHERE " + clave.condicion() + " AND cas_adi = ? AND cas_det = ?";
    if (MesesEnBlanco(meses)) {
        base.ejecuta("DELETE FROM " + kTablaBases + donde + " AND tipo = ?",
                     Con(clave, {casAdi, b.casDet, b.tipo}));
        return;
    }
    const int filas = promedio ? 14 : 12;
    for (int mes = 1; mes <= filas; ++mes) {
        const QString valor = mes <= 12   ? meses[size_t(mes - 1)]
                              : mes == 13 ? promedio->promedio
                                          : promedio->anual;
        // An empty month writes nothing and leaves a row it may already have as it was;
        // frmExesoRem refuses a partly filled year before getting here.
        if (mes <= 12 && valor.isEmpty()) continue;
        const datos::Fila valores{
            {"tipo", b.tipo}, {"mto_base_mes", Guardado(valor)}, {"cnumero", "0"}};
        // The kind is not part of the lookup, so saving under another kind takes over the month's
        // existing row and changes its tipo.
        const QVariantList p = Con(clave, {casAdi, b.casDet, mes});
        const QString fila = donde + " AND semana = 0 AND mes_base = ?";
        datos::Fila llave = clave.fila();
        for (const auto& [c, v] : datos::Fila{
                 {"semana", 0}, {"cas_adi", casAdi}, {"cas_det", b.casDet}, {"mes_base", mes}})
            llave.pon(c, v);
        if (base.escalar("SELECT count(*) FROM " + kTablaBases + fila, p).toInt() > 0) {
            esquema::actualiza(base, kTablaBases, valores, llave);
        } else {
            for (const auto& [c, v] : valores) llave.pon(c, v);
            esquema::inserta(base, kTablaBases, llave);
        }
    }
}

// NULL needs its own test, because in SQL a comparison with NULL is not true and those rows would
// be left behind.
void BorraBasesDeOtroTipo(datos::Base& base, const esquema::ClaveDeclaracion& clave,
                          const Bases& b) {
    base.ejecuta("DELETE FROM " + kTablaBases + " WHERE " + clave.condicion() +
                     " AND cas_adi = ? AND cas_det = ? AND (tipo IS NULL OR tipo <> ?)",
                 Con(clave, {texto::Trim(b.casAdi), b.casDet, b.tipo}));
}

// Changes the kind and keeps the amounts, so the monthly window finds the rows again when it opens
// with the new kind. The kind comes first in the list because the SET placeholder precedes those
// of the WHERE clause.
void RetipaBases(datos::Base& base, const esquema::ClaveDeclaracion& clave, const Bases& b) {
    base.ejecuta("UPDATE " + kTablaBases + " SET tipo = ? WHERE " + clave.condicion() +
                     " AND cas_adi = ? AND cas_det = ? AND semana = 0",
                 QVariantList{b.tipo} + Con(clave, {texto::Trim(b.casAdi), b.casDet}));
}

// Stops at month 12, so the average and annual total in slots 13 and 14 do not enter the sum. The
// sign is kept; the caller drops it.
Moneda SumaMeses(const std::array<QString, 15>& filas) {
    Moneda s;
    for (int mes = 1; mes <= 12; ++mes)
        if (!filas[size_t(mes)].isEmpty()) s += Entero(filas[size_t(mes)]);
    return s;
}

}  // namespace detalles::adiciones
