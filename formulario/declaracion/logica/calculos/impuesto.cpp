/*
 * Settles the taxable base, the income tax and the advance-payment percentage. Calcular110y111
 * writes the base and the loss balance, then calls Calcular113, which picks a rate by the
 * taxpayer's answers and writes the tax. From there CalcularCoef686 turns tax and income into a
 * coefficient, and CalcularCoef turns that into the percentage in 610, so those two must run in
 * that order. CoeficienteDesde113 joins the same path when the tax is typed. Two side checks stand
 * apart: one clears one of two exclusive boxes, the other tests the small-company income limit.
 */
#include "formulario/declaracion/logica/calculos/impuesto.h"

#include <cmath>
#include <functional>
#include <iterator>

#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"

namespace declaracion::calculo {

void pTemCasillas(const Calculo& c, int primera, int segunda) {
    const double a = std::fabs(c.cas.Monto(primera));
    const double b = std::fabs(c.cas.Monto(segunda));
    // Blank or zero on either side means no conflict. This also stops a second question when
    // clearing one of the boxes runs this check again.
    if (a == 0 || b == 0) return;
    const QString pregunta = QStringLiteral("Las casillas ") + QString::number(primera) +
                             QStringLiteral(" y ") + QString::number(segunda) +
                             QStringLiteral(" son excluyentes.") + QChar(10) +
                             QStringLiteral("¿Desea registrar información en la casilla ") +
                             QString::number(primera) + QStringLiteral("?.");
    // Yes keeps the first box and empties the second; any other reply does the opposite. The focus
    // goes to the box that was kept.
    if (c.usuario.Pregunta(pregunta, mensajes::vbYesNo + mensajes::vbQuestion +
                                         mensajes::vbDefaultButton1) == mensajes::vbYes) {
        c.cas.txtValor[segunda].setText(QString());
        c.usuario.EnfocaAlSalir(primera);
    } else {
        c.cas.txtValor[primera].setText(QString());
        c.usuario.EnfocaAlSalir(segunda);
    }
}

// ------------------------------------------------ taxable income and tax

namespace {

using texto::Moneda;

// Rates come from text because values such as 0.295 have no exact double.
Moneda Tasa(const char* t) { return Moneda::Val(QString::fromLatin1(t)); }

// Box 113 computed (typed by nobody) or open for typing.
void Calculada113(const Casillas::Caja& c) {
    // The box stays enabled in both states; the lock and the colour are what tell them apart.
    c.setEnabled(true);
    c.setLocked(true);
    c.setBackColor(texto::vbButtonFace);
}
void Abierta113(const Casillas::Caja& c) {
    c.setEnabled(true);
    c.setLocked(false);
    c.setBackColor(texto::vbWhite);
}

// The amount taxed and the unrounded tax, exact in ten-thousandths.
struct Impuesto {
    Moneda base;  // amount of box 110
    Moneda tax;
};

}  // namespace

void Calcular110y111(const Calculo& c, const QString& totalSaldo, QString& tasa) {
    if (c.origen.Cargando()) return;
    Casillas& cas = c.cas;
    const auto c106 = cas.txtValor[106], c107 = cas.txtValor[107], c108 = cas.txtValor[108];
    const auto c110 = cas.txtValor[110], c111 = cas.txtValor[111];
    // 1,000 in 106 and 300 in 108 give a base of 700. A loss larger than the income gives 0, and
    // the base is blank only when both texts are empty.
    if (c106.Text().isEmpty() && c108.Text().isEmpty()) {
        c110.setText(QString());
    } else {
        c110.setText(texto::Format(cas.Monto(106) - std::fabs(cas.Monto(108)),
                                   QString::fromLatin1(texto::MascaraDisplay)));
        if (texto::Val(c110.Text()) < 0) c110.setText(QStringLiteral("0"));
    }

    if (!(c106.Text().isEmpty() && c107.Text().isEmpty() && c108.Text().isEmpty())) {
        // Emptied before Cede so that the window does not show the old balance while the new one
        // is worked out.
        c111.setText(QString());
        c.usuario.Cede();
        const double s = texto::Monto(totalSaldo);
        auto F = [&](int n) { return cas.FormateaCasillaEntero(n); };
        // Written as a plain number, then shown in parentheses.
        auto escribe111 = [&](double v) {
            c111.setText(texto::NumeroATexto(v));
            c111.setText(texto::Format(std::fabs(cas.Monto(111)),
                                       QString::fromLatin1(texto::MascaraParentesis)));
        };
        double d = 0;
        // d is negative only when both boxes are filled and the income exceeds the loss applied;
        // with either one blank it stays 0.
        if (!c106.Text().isEmpty() && !c108.Text().isEmpty())
            d = std::fabs(F(108)) - std::fabs(F(106));
        if (d < 0) {
            // The stored balance less the part applied: 500 with 300 in 108 leaves 200.
            escribe111(std::fabs(s - std::fabs(F(108))));
        } else {
            // These tests are not exclusive, so the last one that holds decides the text. A
            // balance of 500, a loss of 200 in 107 and 50 in 120 give 650.
            if (!c106.Text().isEmpty() && F(106) > 0) escribe111(std::fabs(s - std::fabs(F(108))));
            // The loss shows in parentheses and reads negative: any loss of
            // the year counts, as the carry-forward frame counts it.
            if (!c107.Text().isEmpty() && F(107) != 0)
                escribe111(std::fabs(s) + std::fabs(F(107)) - std::fabs(F(120)));
            if (!c106.Text().isEmpty() && !c107.Text().isEmpty() && F(106) == 0 && F(107) == 0)
                c111.setText(c108.Text());
        }
    } else {
        c111.setText(QString());
    }
    c.usuario.Cede();
    c.usuario.Cede();
    // Runs even when the base was left blank, so the tax, the coefficient and the rate text follow
    // each change of the base.
    Calcular113(c, tasa);
}

bool SuperaLimiteMype(const Calculo& c, const QString& uit) {
    // The separator-free format gives Val plain digits to read, in whole units and without sign.
    auto entero = [](const QString& t) {
        return std::fabs(texto::Val(texto::Format(QVariant(t), "###########0")));
    };
    double ingresos = entero(c.origen.Componente(477, 432));
    for (int n : {463, 473, 475, 481}) ingresos += entero(c.cas.txtValor[n].Text());
    // The limit itself is still within the regime: with a tax unit of 5,000 it is 8,500,000, and
    // only a larger income returns true.
    return ingresos > 1700 * texto::Val(uit);
}

void Calcular113(const Calculo& c, QString& tasa) {
    Casillas& cas = c.cas;
    const Respuestas& r = c.respuestas;
    const auto c113 = cas.txtValor[113];
    const bool mype = c.respuestas.Regimen() == RegimenRenta::Mype;
    Impuesto imp{Moneda::DesdeDouble(cas.Monto(110)), {}};
    auto aplica = [&](const char* tasaTexto, const char* t) {
        tasa = QString::fromLatin1(tasaTexto);
        imp.tax = imp.base * Tasa(t);
    };
    // The flat rate is a starting value. It stands for the last case and for Amazon answers that
    // settle nothing; other cases replace it.
    if (mype)
        aplica("10.0", "0.1");
    else
        aplica("29.5", "0.295");

    // The regime's own rate: the small-company regime pays 10 % on the
    // first 15 tax units and the general rate on the rest.
    auto tasaRegimen = [&] {
        if (!mype) {
            aplica("29.5", "0.295");
            return;
        }
        // The rate text stays at 10.0 even when part of the base pays the general rate.
        tasa = QStringLiteral("10.0");
        const esquema::ContextoDeclaracion ctx = c.origen.Declaracion();
        const Moneda u15 =
            Moneda::Val(parametros::ObtieneUIT(ctx.Base, ctx.Ejercicio)) * Moneda::DesdeEntero(15);
        // With a tax unit of 5,000 the first stretch is 75,000. A base of 100,000 pays 7,500 on it
        // plus 7,375 on the other 25,000, in all 14,875.
        imp.tax = imp.base <= u15 ? imp.base * Tasa("0.1")
                                  : u15 * Tasa("0.1") + (imp.base - u15) * Tasa("0.295");
    };
    auto sinImpuesto = [&] {
        imp.tax = Moneda();
        c113.setText(QStringLiteral("0"));
        Calculada113(c113);
    };
    auto beneficio = [&] { return r.Beneficio() == SiNo::Si; };
    const QString codigo = r.CodigoBeneficio();

    // The first matching case decides; false from a case ends the procedure.
    struct Caso {
        const char* nombre;
        std::function<bool()> condicion;
        std::function<bool()> efecto;
    };
    // Row order is precedence: an exempt taxpayer with a benefit stops at the first row and does
    // not reach the benefit rates. Moving a row changes the tax of whoever matches two.
    const Caso casos[] = {
        {"a", [&] { return c.respuestas.Exonerado() == SiNo::Si || c.Si(803); },
         [&] {
             tasa = QStringLiteral("0");
             sinImpuesto();
             return true;
         }},
        {"b", [&] { return c.respuestas.Inafecto() == SiNo::Si || c.Si(217); },
         [&] {
             sinImpuesto();
             return true;
         }},
        {"c", [&] { return c.respuestas.ConvenioEstabilidad() == SiNo::Si || c.Si(804); },
         [&] {
             // Leaving with false skips the write of 113 below, so a typed amount survives. A
             // declaration from the history also keeps the box's state.
             if (!c.origen.DesdeHistorico()) Abierta113(c113);
             return false;
         }},
        {"d", [&] { return beneficio() && cas.txtValor[201].Enabled(); },
         [&] {
             // Box 201 being enabled is what separates this case from the fixed benefit rates
             // further down. The typed tax stands, and the coefficient is worked out again from
             // it.
             if (!c.origen.DesdeHistorico()) {
                 Abierta113(c113);
                 CoeficienteDesde113(c);
             }
             return false;
         }},
        {"e",
         [&] { return r.Domiciliado() == SiNo::No || r.Identificacion(807) == QLatin1String("0"); },
         [&] {
             Abierta113(c113);
             return false;
         }},
        {"f",
         [&] {
             return beneficio() && (codigo == QLatin1String("1") || codigo == QLatin1String("2"));
         },
         [&] {
             aplica("15", "0.15");
             Calculada113(c113);
             return true;
         }},
        {"g", [&] { return beneficio() && codigo == QLatin1String("3"); },
         [&] {
             aplica("10", "0.1");
             Calculada113(c113);
             return true;
         }},
        {"h", [&] { return r.PaginaAmazonia(); },
         [&] {
             // The ordinary regime needs an explicit No to both questions, while one Yes is enough
             // for the Amazon branch. One No with the other unanswered fits neither, so the
             // starting rate and the box's state remain.
             if (r.UbicadoAmazonia() == SiNo::No && r.LeyAmazonia() == SiNo::No) {
                 tasaRegimen();
                 Calculada113(c113);
             } else if (r.UbicadoAmazonia() == SiNo::Si || r.LeyAmazonia() == SiNo::Si) {
                 if (r.DomicilioAmazonia() == SiNo::Si) {
                     // The zone's rate applies to the whole base under either regime, without the
                     // small-company stretches.
                     if (c.respuestas.Zona() == ZonaAmazonia::Uno) {
                         aplica("10", "0.1");
                         Calculada113(c113);
                     } else if (c.respuestas.Zona() == ZonaAmazonia::Dos) {
                         aplica("5", "0.05");
                         Calculada113(c113);
                     }
                 } else if (r.DomicilioAmazonia() == SiNo::No) {
                     // Being in the region without the tax domicile there brings no reduced rate.
                     tasaRegimen();
                     Calculada113(c113);
                 }
             }
             return true;
         }},
        {"i", [] { return true; }, [] { return true; }},
    };
    for (const Caso& caso : casos) {
        if (!caso.condicion()) continue;
        if (!caso.efecto()) return;
        break;
    }

    // Rounded only here, so the test below still sees the exact tax: a base of 1 at 29.5 % shows 0
    // in 113 but counts as positive.
    c113.setText(
        texto::Format(imp.tax.redondea(0).aDouble(), QString::fromLatin1(texto::MascaraDisplay)));
    if (imp.tax > Moneda()) {
        CalcularCoef686(c);
        CalcularCoef(c);
    } else {
        cas.txtValor[686].setText(QStringLiteral("0"));
        CalcularCoef686(c);
        CalcularCoef(c);
    }
    // A loss year pays no minimum percentage inside the Amazon.
    if (cas.FormateaCasillaEntero(107) < 0) {
        // Overwrites the percentage CalcularCoef has just written, so it must come after it. The
        // Amazon zero needs 860 together with 809 or 810; otherwise a loss year gets 1.5.
        const bool amazonia = (c.Si(809) || c.Si(810)) && c.Si(860);
        cas.txtValor[610].setText(amazonia ? QStringLiteral("0.0") : QStringLiteral("1.5"));
    }
}

// -------------------------------------- advance-payment coefficient and rate

void CoeficienteDesde113(const Calculo& c) {
    // FormateaCasillaEntero reads the tax from the box, so this needs 113 already written.
    // Resetting 686 comes first because the calls below rewrite it and then read it.
    if (c.cas.FormateaCasillaEntero(113) <= 0) c.cas.txtValor[686].setText(QStringLiteral("0"));
    CalcularCoef686(c);
    CalcularCoef(c);
}

void CalcularCoef686(const Calculo& c) {
    Casillas& cas = c.cas;
    const auto c686 = cas.txtValor[686];
    if (c.respuestas.Exonerado() == SiNo::Si) {
        c686.setText(QStringLiteral("0"));
        return;
    }
    // Blank only when the tax and all five income boxes are empty. The text of 477 counts for this
    // test, though its amount is left out of the divisor.
    bool vacias = true;
    for (int n : {113, 463, 473, 475, 477, 481})
        vacias = vacias && cas.txtValor[n].Text().isEmpty();
    if (vacias) {
        c686.setText(QString());
        return;
    }
    const double t = std::fabs(cas.Monto(113));
    // Box 477's own amount does not count: only its stored component 432.
    const double n =
        std::fabs(cas.Monto(463)) + std::fabs(cas.Monto(473)) + std::fabs(cas.Monto(475)) +
        std::fabs(texto::Monto(c.origen.Componente(477, 432))) + std::fabs(cas.Monto(481));
    // A tax of 29,500 on an income of 1,000,000 gives 0.0295. Without income the coefficient is 0,
    // which avoids dividing by zero.
    if (n > 0)
        c686.setText(
            texto::Format(t / n, QStringLiteral("###,###,###,##0.###0;(###,###,###,##0.###0)")));
    else
        c686.setText(QStringLiteral("0"));
}

void CalcularCoef(const Calculo& c) {
    struct Piso {
        std::function<bool()> condicion;
        const char* tasa;
        const char* texto;
    };
    const QString codigo = c.respuestas.CodigoBeneficio();
    // The first row that holds sets the minimum, so a benefit code goes before the zone. The rate
    // is compared as a fraction and the text is the same value as a percentage.
    const Piso pisos[] = {
        {[&] { return codigo == QLatin1String("1"); }, "0.008", "0.8"},
        {[&] { return codigo == QLatin1String("3"); }, "0.005", "0.5"},
        {[&] { return c.respuestas.Zona() == ZonaAmazonia::Uno; }, "0.005", "0.5"},
        {[&] { return c.respuestas.Zona() == ZonaAmazonia::Dos; }, "0.003", "0.3"},
        {[] { return true; }, "0.015", "1.5"},
    };
    // The search has no bound of its own: the last row must keep its always-true condition or it
    // would run off the table.
    const Piso* piso = pisos;
    while (!piso->condicion()) ++piso;
    const bool ultimo = piso == &pisos[std::size(pisos) - 1];

    // An empty or unreadable coefficient counts as 0: the floor applies.
    Moneda m;
    if (!Moneda::Convierte(c.cas.txtValor[686].Text(), &m)) m = Moneda();
    const auto c610 = c.cas.txtValor[610];
    // A coefficient of 0.0295 against 0.015 writes 2.95; 0.01, or exactly 0.015, writes the
    // minimum 1.5.
    if (m > Tasa(piso->tasa))
        c610.setText(
            texto::Format((m * Moneda::DesdeEntero(100)).aDouble(), QStringLiteral("##0.#0")));
    else
        c610.setText(QString::fromLatin1(piso->texto));
    // Exemption brings the percentage to 0 only on the general row; a taxpayer matched by code or
    // zone keeps that row's result.
    if (ultimo && c.respuestas.Exonerado() == SiNo::Si) c610.setText(QStringLiteral("0"));
}

}  // namespace declaracion::calculo
