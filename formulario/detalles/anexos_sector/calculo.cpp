/*
 * Computes the tax chain from box texts, with no window and no state: profit or loss, taxable
 * income, net income, then tax. Amounts are read as whole numbers, and a loss goes to a separate
 * bracketed text while the profit text becomes 0. A last rule decides from losses, validity date
 * and term whether the loss carry-forward choice applies.
 */
#include "formulario/detalles/anexos_sector/calculo.h"

#include <QDate>
#include <QVariant>
#include <cmath>
#include <cstdlib>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"

namespace detalles::sector::calculo {

namespace {

// Takes the magnitude, so a loss shown in brackets enters the formulas as a positive amount and
// the sign comes from the formula.
std::int64_t A(const QString& t) { return std::llabs(Valor(t)); }

// A value read with its decimals ("############0.#0" in the loss rule).
double ConDecimales(const QString& t) {
    if (texto::Trim(t).isEmpty()) return 0;
    return texto::Val(texto::Format(QVariant(t), "###########0.00"));
}

bool Blanco(const QString& t) { return texto::Trim(t).isEmpty(); }

QString F(std::int64_t v, const char* mascara) { return texto::Format(double(v), mascara); }

// The validity date plus the term falls in the tax year.
bool TerminaEnElEjercicio(const QString& vigencia, const QString& plazo, const QString& ejercicio,
                          const utilitario::Utilitario& u) {
    const QDate v = texto::FechaDesdeDisplay(vigencia);
    if (!v.isValid()) return false;
    // A term of 5 from 15/03/2000 ends on 15/03/2005; the int conversion drops a fraction of a
    // year.
    const QDate fin = v.addYears(int(texto::Val(plazo)));
    return u.ValidaFecha(fin.toString(QStringLiteral("dd/MM/yyyy")), "01/01/" + ejercicio,
                         "31/12/" + ejercicio);
}

}  // namespace

std::int64_t Valor(const QString& caja) {
    if (Blanco(caja)) return 0;
    return std::llround(texto::Val(texto::Format(QVariant(caja), "###########0")));
}

Par UtilidadPerdida(const Cajas& c) {
    const std::int64_t u = A(c[8]) - A(c[9]) + A(c[10]) + A(c[11]) - A(c[12]) - A(c[13]) - A(c[14]);
    if (u < 0) return {QStringLiteral("0"), F(-u, "(###,###,###,##0)")};
    return {F(u, "###,###,###,##0"), F(0, "(#########0)")};
}

Par RentaImponible(const Cajas& c) {
    const std::int64_t t = A(c[15]) - A(c[16]) - A(c[17]) + A(c[18]) - A(c[19]);
    if (t < 0) return {QStringLiteral("0"), F(-t, "(######,###,###,##0)")};
    return {F(t, "######,###,###,##0"), F(0, "(#########0)")};
}

QString RentaNeta(const Cajas& c) {
    const std::int64_t n = A(c[20]) - A(c[21]) - A(c[22]) - A(c[23]);
    return n < 0 ? QStringLiteral("0") : F(n, "###,###,###,##0");
}

std::int64_t Impuesto(const QString& tasa, std::int64_t renta, std::int64_t minimo) {
    const double t =
        Blanco(tasa) ? 0 : texto::Val(texto::Format(QVariant(tasa), "###########0.00"));
    const std::int64_t r = std::llround(std::fabs(t) * 100);
    const std::int64_t rn = r * std::llabs(renta);
    // Both sides are in ten-thousandths, so nothing is rounded before the comparison. A rate of 30
    // on 1,001 gives rn = 3,003,000: a minimum of 301 wins (3,010,000), while 300 does not and the
    // tax rounds to 300.
    if (minimo * 10000 > rn) return minimo;
    return (rn + 5000) / 10000;
}

QString Impuesto(const Cajas& c) {
    return F(Impuesto(c[25], Valor(c[24]), Valor(c[26])), "###,###,###,##0");
}

bool SistemaPerdidaAplica(const QString& perdida, const QString& anteriores, const QString& plazo,
                          const QString& vigencia, const QString& ejercicio,
                          const utilitario::Utilitario& u) {
    const bool l = !Blanco(perdida) && ConDecimales(perdida) != 0;
    const bool p0 = Blanco(anteriores) || ConDecimales(anteriores) == 0;
    const bool antigua = u.ValidaFecha(vigencia, "01/01/1950", "30/12/2003");
    // A current loss without prior ones: a date in the later range is enough by itself, while the
    // older range also needs the term to end in the tax year.
    if (l && p0) {
        if (u.ValidaFecha(vigencia, "31/12/2003", "01/01/2500")) return true;
        if (antigua) return TerminaEnElEjercicio(vigencia, plazo, ejercicio, u);
        return false;
    }
    // Reached with prior losses or without a current loss. A term, a non-zero prior loss and an
    // old date are needed together before the end of the term is tested.
    if (!Blanco(plazo) && (l || !Blanco(anteriores))) {
        if (antigua && ConDecimales(anteriores) != 0)
            return TerminaEnElEjercicio(vigencia, plazo, ejercicio, u);
        return false;
    }
    return false;
}

}  // namespace detalles::sector::calculo
