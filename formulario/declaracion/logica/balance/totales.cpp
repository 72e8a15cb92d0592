/*
 * Reads the chart of accounts, seeds and clears the working trial balance with it, and totals its
 * columns. LeeCatalogo gathers what RecorreCatalogo streams row by row, and LimpiaBalance passes
 * that list to SiembraBalance. Both sum functions follow the column order of Nombres(), so index k
 * always means column k + 1; SumasBalance gives the array that ResultadoEjercicio turns into the
 * four boxes.
 */
#include "formulario/declaracion/logica/balance/totales.h"

#include <cmath>

#include "comun/datos/cambios.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/filas.h"
#include "comun/texto/texto.h"

namespace balance {

using texto::Moneda;

void RecorreCatalogo(datos::Base& base, const QString& formulario, const QString& plan,
                     bool conResultado, const std::function<void(const datos::Lectura&)>& fila) {
    const QString resultado = conResultado ? QString() : CuentaResultado(plan);
    datos::Lectura lee(base,
                       "SELECT codigo, descrip, indica FROM FKYABALCUEN WHERE formulario = ? "
                       "AND plan = ? AND codigo <> ? ORDER BY codigo",
                       {formulario, plan, resultado});
    while (lee.siguiente()) fila(lee);
}

std::vector<Cuenta> LeeCatalogo(datos::Base& base, const QString& formulario, const QString& plan,
                                bool conResultado) {
    std::vector<Cuenta> cuentas;
    // Read row by row, each text taken as it is: a chart has a thousand
    // accounts and more.
    RecorreCatalogo(base, formulario, plan, conResultado, [&](const datos::Lectura& lee) {
        QString descrip = texto::Trim(lee.texto(1));
        // Cut after trimming, so surrounding blanks do not use up any of the 80 characters.
        if (descrip.size() > 80) descrip.truncate(80);
        cuentas.push_back({lee.texto(0), std::move(descrip), lee.texto(2)});
    });
    return cuentas;
}

void SiembraBalance(datos::Base& base, const std::vector<Cuenta>& cuentas) {
    for (const Cuenta& c : cuentas)
        esquema::inserta(base, "TMPFKZABALANCE", {{"codigo", c.codigo}, {"descrip", c.descrip}});
}

void LimpiaBalance(datos::Base& base, const QString& formulario, const QString& plan) {
    // The result account is left out (false), so after a clear the table has no row for it, unlike
    // the table an import builds.
    const std::vector<Cuenta> cuentas = LeeCatalogo(base, formulario, plan, false);
    // as the import: a table without a key, every row of it counting anyway
    datos::CambiosNetos::Pausa pausa(base);
    // The delete and the seeding stand or fall together: an exception before confirma() brings the
    // old rows back instead of leaving a half-seeded table.
    datos::TodoONada t(base);
    datos::EjecutaEscritura(base, "DELETE FROM TMPFKZABALANCE");
    SiembraBalance(base, cuentas);
    t.confirma();
}

Totales SumaColumnas(datos::Base& base) {
    Totales s{};
    const datos::Recordset rs =
        base.abre("SELECT " + Nombres().join(", ") + " FROM TMPFKZABALANCE");
    for (const auto& r : rs)
        for (int k = 0; k < kColumnas; ++k) s[k] += Moneda::Val(r.texto(k));
    // Overflow is asked once, after the last row, which relies on Moneda keeping its mark through
    // later additions.
    for (const Moneda& m : s)
        if (m.desbordada()) throw datos::ErrorBase(6, QStringLiteral("Desbordamiento"));
    return s;
}

Sumas SumasBalance(datos::Base& base) {
    // Most cells of a chart are empty: they add the 0.0 val('') gives
    // without a call into the platform's number reading, and a row with no
    // amount at all is not summed.
    QStringList sumas;
    for (const QString& c : Nombres())
        sumas << "sum(CASE WHEN " + c + " IS NULL OR " + c + " = '' THEN 0.0 ELSE val(" + c +
                     ") END)";
    const datos::Recordset rs =
        base.abre("SELECT " + sumas.join(", ") + " FROM TMPFKZABALANCE WHERE coalesce(" +
                  Nombres().join(", ") + ") IS NOT NULL");
    Sumas s{};
    // When the filter leaves no row, SQL still returns one row of NULL sums, which become 0.0
    // here.
    if (!rs.vacio())
        for (int k = 0; k < kColumnas; ++k)
            s[k] = rs.valor(k).isNull() ? 0.0 : rs.valor(k).toDouble();
    return s;
}

std::array<QString, 4> ResultadoEjercicio(const Sumas& s) {
    const QString cero = QStringLiteral("0");
    // s[10] is S11 and s[11] is S12. With 500 and 300 the difference 200 goes to r[1] and r[0]
    // gets "0"; equal totals take the else branch, where the difference itself is 0.
    const QString balance = texto::NumeroATexto(std::fabs(s[11] - s[10]));
    const QString resultados = texto::NumeroATexto(std::fabs(s[12] - s[13]));
    std::array<QString, 4> r;
    if (s[10] > s[11]) {
        r[0] = cero;
        r[1] = balance;
    } else {
        r[0] = balance;
        r[1] = cero;
    }
    if (s[12] > s[13]) {
        r[2] = cero;
        r[3] = resultados;
    } else {
        r[2] = resultados;
        r[3] = cero;
    }
    return r;
}

bool BalanceConDatos(datos::Base& base) {
    QStringList condiciones;
    // A NULL cell makes its comparison NULL, not true, so it needs no test of its own.
    for (const Columna& c : Tabla())
        if (c.ingresada) condiciones << QString::fromLatin1(c.nombre) + " <> ''";
    return !base.escalar("SELECT 1 FROM TMPFKZABALANCE WHERE " + condiciones.join(" OR ") +
                         " LIMIT 1")
                .isNull();
}

}  // namespace balance
