/*
 * Works out the amounts of the movement grid from box texts alone, with no widget or database
 * access. Texts enter the sums through ValorCaja and results leave as grouped text, so one result
 * can feed the next: the rows' final balances go into TotalCasilla, whose text goes into
 * ResultadoCasilla. Amounts to be stored take another path, MontoExacto, which avoids doubles.
 * SubCasilla and RangosSubCasillas describe the same numbers twice and must change together.
 */
#include "formulario/detalles/activos/movimiento.h"

#include <cmath>

#include "comun/esquema/valores.h"
#include "comun/texto/texto.h"

namespace activos {

namespace {

const char* const kAgrupado = "##,###,###,##0";

bool TodasVacias(const QStringList& textos, bool recorta) {
    for (const QString& t : textos)
        if (!(recorta ? texto::Trim(t) : t).isEmpty()) return false;
    return true;
}

// Initial balance plus the middle columns, less the last one's (the
// retirements') absolute value; never below 0.
QString Saldo(const QStringList& textos, int retiros) {
    if (TodasVacias(textos, false)) return QString();
    double t = 0;
    // The retirements are the last texts: nine texts with 2 retirements subtract indices 7 and 8.
    // "1,000", "500" and a retirement "(200)" give "1,300", and so does a retirement typed "200".
    const int primeraBaja = int(textos.size()) - retiros;
    for (int i = 0; i < textos.size(); ++i) {
        const double v = ValorCaja(textos[i]);
        t += i < primeraBaja ? v : -std::fabs(v);
    }
    return texto::Format(t < 0 ? 0.0 : t, kAgrupado);
}

}  // namespace

double ValorCaja(const QString& t) {
    if (texto::Trim(t).isEmpty()) return 0;
    // Format takes out the grouping commas first, because Val stops at a comma and would read
    // "1,234" as 1.
    return texto::Val(texto::Format(QVariant(t), "##########0"));
}

QString CalcularTotalCosto(const QStringList& nueve) { return Saldo(nueve, 2); }

QString CalcularTotalDepreciacion(const QStringList& ocho) { return Saldo(ocho, 1); }

QString CalcularTotCarPer(const QStringList& seis) {
    if (TodasVacias(seis, false)) return QString();
    double s = 0;
    for (const QString& t : seis) s += ValorCaja(t);
    return texto::Format(s, kAgrupado);
}

QString TotalColumna(const QStringList& diez, bool retiro) {
    if (TodasVacias(diez, true)) return QString();
    double s = 0;
    for (const QString& t : diez) s += ValorCaja(t);
    return retiro ? texto::Format(std::fabs(s), "(##,###,###,##0)") : texto::Format(s, kAgrupado);
}

QString TotalCasilla(const QStringList& diez, bool recorta) {
    if (TodasVacias(diez, recorta)) return QString();
    double s = 0;
    for (const QString& t : diez) s += ValorCaja(t);
    return texto::Format(s < 0 ? 0.0 : s, kAgrupado);
}

QString ResultadoCasilla(const QString& totalCasilla) {
    return totalCasilla.isEmpty() ? QString()
                                  : texto::Format(QVariant(totalCasilla), "############0");
}

float IzquierdaMarco(int v, double ancho) {
    // At 0 the frame starts 23 hundredths of the width to the right; at 45 with a width of 10000
    // it stands at -4500.
    const double p = v == 0 ? -23 : v;
    return float(-(p / 100) * ancho);
}

int SubCasilla(const QString& casilla, int clase) {
    if (clase < 1 || clase > 9) return 0;
    const int c = int(texto::Val(casilla));
    switch (c) {
        case 317: {
            static const int k317[] = {318, 319, 321, 322, 323, 324, 395, 396, 397};
            return k317[clase - 1];
        }
        case 380:
            return 600 + clase;
        case 381:
            return 610 + clase;
        case 382:
            return 620 + clase;
        case 328:
            // Two separate runs: classes 1 to 5 give 555 to 559, classes 6 to 9 give 594 to 597.
            return clase <= 5 ? 554 + clase : 588 + clase;
        case 383:
            return 630 + clase;
        default:
            return 0;
    }
}

// Must cover exactly the numbers SubCasilla returns. The gaps matter: the one between 559 and 594
// holds 590, a line of the Adiciones annex, which a wider range would delete.
std::vector<std::pair<int, int>> RangosSubCasillas(const QString& casilla) {
    switch (int(texto::Val(casilla))) {
        case 317:
            return {{318, 319}, {321, 324}, {395, 397}};
        case 380:
            return {{601, 609}};
        case 381:
            return {{611, 619}};
        case 382:
            return {{621, 629}};
        case 328:
            return {{555, 559}, {594, 597}};
        case 383:
            return {{631, 639}};
        default:
            return {};
    }
}

std::optional<QString> MontoExacto(const QString& t, const QString& mascara) {
    if (texto::Trim(t).isEmpty()) return QString();
    const auto i = esquema::LeeImporte(t, true);
    if (!i) return std::nullopt;
    const qsizetype punto = mascara.indexOf(u'.');
    // The decimals are the characters after the point: "##0.#0" has 6 with the point at index 3,
    // so 2.
    return esquema::EscribeImporte(*i, punto < 0 ? 0 : int(mascara.size() - punto - 1));
}

QString MontoGuardado(const QString& t, const QString& mascara) {
    return MontoExacto(t, mascara).value_or(QString());
}

QString MontoCargado(const QString& guardado, bool retiro) {
    if (texto::Trim(guardado).isEmpty()) return QString();
    if (retiro) return texto::Format(std::fabs(ValorCaja(guardado)), "(##,###,###,##0)");
    return texto::Format(QVariant(guardado), kAgrupado);
}

}  // namespace activos
