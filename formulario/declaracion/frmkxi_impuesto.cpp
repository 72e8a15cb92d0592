// Exclusive box pairs, the taxable income, the income tax and the
// advance-payment coefficient.
#include <cmath>
#include <functional>
#include <iterator>

#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"

namespace declaracion {

void FrmKXI::pTemCasillas(int primera, int segunda) {
    const double a = std::fabs(casillas.Monto(primera));
    const double b = std::fabs(casillas.Monto(segunda));
    if (a == 0 || b == 0) return;
    const QString pregunta = QStringLiteral("Las casillas ") + QString::number(primera) +
                             QStringLiteral(" y ") + QString::number(segunda) +
                             QStringLiteral(" son excluyentes.") + QChar(10) +
                             QStringLiteral("¿Desea registrar información en la casilla ") +
                             QString::number(primera) + QStringLiteral("?.");
    if (mensajes::MsgBox(pregunta,
                         mensajes::vbYesNo + mensajes::vbQuestion + mensajes::vbDefaultButton1,
                         windowTitle()) == mensajes::vbYes) {
        txtValor[segunda].setText(QString());
        enfocaAlSalir(primera);
    } else {
        txtValor[primera].setText(QString());
        enfocaAlSalir(segunda);
    }
}

// ------------------------------------------------ taxable income and tax

namespace {

using texto::Moneda;

Moneda Tasa(const char* t) { return Moneda::Val(QString::fromLatin1(t)); }

// The tax-benefit code: the last 10 characters of the chosen item, trimmed.
QString CodigoBeneficio(const FrmKXI& f) {
    auto* l = f.Control<controles::ListaDesplegable>(QStringLiteral("cboBeneficiosTrib"));
    return l ? texto::Trim(texto::Right(l->Text(), 10)) : QString();
}

// Box 113 computed (typed by nobody) or open for typing.
void Calculada113(const Casillas::Caja& c) {
    c.setEnabled(true);
    c.setLocked(true);
    c.setBackColor(texto::vbButtonFace);
}
void Abierta113(const Casillas::Caja& c) {
    c.setEnabled(true);
    c.setLocked(false);
    c.setBackColor(texto::vbWhite);
}

// The rate text and the unrounded tax, exact in ten-thousandths.
struct Impuesto {
    Moneda base;  // amount of box 110
    Moneda tax;
};

}  // namespace

void FrmKXI::Calcular110y111() {
    if (Cargando) return;
    const auto c106 = txtValor[106], c107 = txtValor[107], c108 = txtValor[108];
    const auto c110 = txtValor[110], c111 = txtValor[111];
    if (c106.Text().isEmpty() && c108.Text().isEmpty()) {
        c110.setText(QString());
    } else {
        c110.setText(texto::Format(casillas.Monto(106) - std::fabs(casillas.Monto(108)),
                                   QString::fromLatin1(texto::MascaraDisplay)));
        if (texto::Val(c110.Text()) < 0) c110.setText(QStringLiteral("0"));
    }

    if (!(c106.Text().isEmpty() && c107.Text().isEmpty() && c108.Text().isEmpty())) {
        c111.setText(QString());
        Cede();
        const double s = texto::Monto(TxtTotalSaldo);
        auto F = [&](int n) { return casillas.FormateaCasillaEntero(n); };
        // Written as a plain number, then shown in parentheses.
        auto escribe111 = [&](double v) {
            c111.setText(texto::NumeroATexto(v));
            c111.setText(texto::Format(std::fabs(casillas.Monto(111)),
                                       QString::fromLatin1(texto::MascaraParentesis)));
        };
        double d = 0;
        if (!c106.Text().isEmpty() && !c108.Text().isEmpty())
            d = std::fabs(F(108)) - std::fabs(F(106));
        if (d < 0) {
            escribe111(std::fabs(s - std::fabs(F(108))));
        } else {
            if (!c106.Text().isEmpty() && F(106) > 0) escribe111(std::fabs(s - std::fabs(F(108))));
            if (!c107.Text().isEmpty() && F(107) > 0)
                escribe111(std::fabs(s) + std::fabs(F(107)) - std::fabs(F(120)));
            if (!c106.Text().isEmpty() && !c107.Text().isEmpty() && F(106) == 0 && F(107) == 0)
                c111.setText(c108.Text());
        }
    } else {
        c111.setText(QString());
    }
    Cede();
    Cede();
    Calcular113();
}

void FrmKXI::Calcular113() {
    const auto c113 = txtValor[113];
    const bool mype = opcion("OpRegRenta", 2);
    Impuesto imp{Moneda::DesdeDouble(casillas.Monto(110)), {}};
    auto aplica = [&](const char* tasaTexto, const char* tasa) {
        estado::TasaImpuesto = QString::fromLatin1(tasaTexto);
        imp.tax = imp.base * Tasa(tasa);
    };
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
        estado::TasaImpuesto = QStringLiteral("10.0");
        const Moneda u15 = Moneda::Val(parametros::ObtieneUIT(estado::Base(), estado::Ejercicio)) *
                           Moneda::DesdeEntero(15);
        imp.tax = imp.base <= u15 ? imp.base * Tasa("0.1")
                                  : u15 * Tasa("0.1") + (imp.base - u15) * Tasa("0.295");
    };
    auto sinImpuesto = [&] {
        imp.tax = Moneda();
        c113.setText(QStringLiteral("0"));
        Calculada113(c113);
    };
    auto beneficio = [&] { return opcion("OptBeneficiosTrib", 1); };
    const QString codigo = CodigoBeneficio(*this);

    // The first matching case decides; false from a case ends the procedure.
    struct Caso {
        const char* nombre;
        std::function<bool()> condicion;
        std::function<bool()> efecto;
    };
    const Caso casos[] = {
        {"a", [&] { return opcion("OptTipoCont", 1) || Exonerado == QLatin1String("1"); },
         [&] {
             estado::TasaImpuesto = QStringLiteral("0");
             sinImpuesto();
             return true;
         }},
        {"b", [&] { return opcion("OptInafectacion", 1) || Inafecto == QLatin1String("1"); },
         [&] {
             sinImpuesto();
             return true;
         }},
        {"c",
         [&] { return opcion("OptConvEstab", 1) || ConvenioEstabilidad == QLatin1String("1"); },
         [&] {
             if (!DesdeHistorico()) Abierta113(c113);
             return false;
         }},
        {"d", [&] { return beneficio() && txtValor[201].Enabled(); },
         [&] {
             if (!DesdeHistorico()) {
                 Abierta113(c113);
                 CoeficienteDesde113();
             }
             return false;
         }},
        {"e", [&] { return opcion("OptDomiciliado", 0) || EsDomiciliado == QLatin1String("0"); },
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
        {"h", [&] { return SSTab2->TabEnabled(4); },
         [&] {
             if (opcion("OptUbicAmazonia", 0) && opcion("OptLeyAmazonia", 0)) {
                 tasaRegimen();
                 Calculada113(c113);
             } else if (opcion("OptUbicAmazonia", 1) || opcion("OptLeyAmazonia", 1)) {
                 if (opcion("OptDomFiscal", 1)) {
                     if (opcion("OptZona", 0)) {
                         aplica("10", "0.1");
                         Calculada113(c113);
                     } else if (opcion("OptZona", 1)) {
                         aplica("5", "0.05");
                         Calculada113(c113);
                     }
                 } else if (opcion("OptDomFiscal", 0)) {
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

    c113.setText(
        texto::Format(imp.tax.redondea(0).aDouble(), QString::fromLatin1(texto::MascaraDisplay)));
    if (imp.tax > Moneda()) {
        CalcularCoef686();
        CalcularCoef();
    } else {
        txtValor[686].setText(QStringLiteral("0"));
        CalcularCoef686();
        CalcularCoef();
    }
    // A loss year pays no minimum percentage inside the Amazon.
    if (casillas.FormateaCasillaEntero(107) < 0) {
        const bool amazonia =
            (UbicadoAmazonia == QLatin1String("1") || AcogidoLeyAmazonia == QLatin1String("1")) &&
            DomicilioAmazonia == QLatin1String("1");
        txtValor[610].setText(amazonia ? QStringLiteral("0.0") : QStringLiteral("1.5"));
    }
}

// -------------------------------------- advance-payment coefficient and rate

void FrmKXI::CoeficienteDesde113() {
    if (casillas.FormateaCasillaEntero(113) <= 0) txtValor[686].setText(QStringLiteral("0"));
    CalcularCoef686();
    CalcularCoef();
}

void FrmKXI::CalcularCoef686() {
    const auto c686 = txtValor[686];
    if (opcion("OptTipoCont", 1)) {
        c686.setText(QStringLiteral("0"));
        return;
    }
    bool vacias = true;
    for (int n : {113, 463, 473, 475, 477, 481}) vacias = vacias && txtValor[n].Text().isEmpty();
    if (vacias) {
        c686.setText(QString());
        return;
    }
    const double t = std::fabs(casillas.Monto(113));
    // Box 477's own amount does not count: only its stored component 432.
    const double n = std::fabs(casillas.Monto(463)) + std::fabs(casillas.Monto(473)) +
                     std::fabs(casillas.Monto(475)) +
                     std::fabs(texto::Monto(estado::DetalleCasillas430(477, 432))) +
                     std::fabs(casillas.Monto(481));
    if (n > 0)
        c686.setText(
            texto::Format(t / n, QStringLiteral("###,###,###,##0.###0;(###,###,###,##0.###0)")));
    else
        c686.setText(QStringLiteral("0"));
}

void FrmKXI::CalcularCoef() {
    struct Piso {
        std::function<bool()> condicion;
        const char* tasa;
        const char* texto;
    };
    const QString codigo = CodigoBeneficio(*this);
    const Piso pisos[] = {
        {[&] { return codigo == QLatin1String("1"); }, "0.008", "0.8"},
        {[&] { return codigo == QLatin1String("3"); }, "0.005", "0.5"},
        {[&] { return opcion("OptZona", 0); }, "0.005", "0.5"},
        {[&] { return opcion("OptZona", 1); }, "0.003", "0.3"},
        {[] { return true; }, "0.015", "1.5"},
    };
    const Piso* piso = pisos;
    while (!piso->condicion()) ++piso;
    const bool ultimo = piso == &pisos[std::size(pisos) - 1];

    // An empty or unreadable coefficient counts as 0: the floor applies.
    Moneda c;
    if (!Moneda::Convierte(txtValor[686].Text(), &c)) c = Moneda();
    const auto c610 = txtValor[610];
    if (c > Tasa(piso->tasa))
        c610.setText(
            texto::Format((c * Moneda::DesdeEntero(100)).aDouble(), QStringLiteral("##0.#0")));
    else
        c610.setText(QString::fromLatin1(piso->texto));
    if (ultimo && opcion("OptTipoCont", 1)) c610.setText(QStringLiteral("0"));
}

void FrmKXI::Casilla113_LostFocus() {
    if (txtValor[113].Locked()) return;
    CoeficienteDesde113();
}

}  // namespace declaracion
