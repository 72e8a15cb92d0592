// The taxable income, the income tax at the rate the identification chooses
// and the advance-payment coefficient, driven on a form that is never shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "comun/datos/datos.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/estado.h"

using namespace controles;
using namespace declaracion;

namespace {

// Adds to the shared test form the answers this suite needs and two readings of how box 113 looks.
// The table tests build one per row, so no answer carries over from one row to the next.
struct Forma : prueba::Forma {
    // Chooses the benefit whose code ends the item.
    void beneficio(const QString& codigo) {
        // The yes answer goes in before the list is touched, then the benefit is picked from it.
        elige("OptBeneficiosTrib", 1);
        auto* l = form.Control<ListaDesplegable>("cboBeneficiosTrib");
        // The text is padded to 170 characters and the code right-aligned in 10 more, so the item
        // is 180 long and "9" sits in its last position.
        l->AddItem(QString("Beneficio").leftJustified(170) + codigo.rightJustified(10));
        // The new item was appended, so the last index selects it whatever the list already held.
        l->setListIndex(l->ListCount() - 1);
    }
    void amazonia(bool pestana) { form.SSTab2->setTabEnabled(4, pestana); }
    // Computed and open boxes are both enabled; the lock and the background tell them apart.
    // Computed means locked on button grey, open means unlocked on white.
    bool calculada113() const {
        const auto c = form.txtValor[113];
        return c.Enabled() && c.Locked() && c.BackColor() == texto::vbButtonFace;
    }
    bool abierta113() const {
        const auto c = form.txtValor[113];
        return c.Enabled() && !c.Locked() && c.BackColor() == texto::vbWhite;
    }
};

// Inherits a form of its own, so a test can call pon, t or form directly. SuiteMotor is listed
// before Forma, so it is built before that form and destroyed after it.
struct Impuesto : ::testing::Test, prueba::SuiteMotor, Forma {};

// Igual asks for no fixed look: enabled, lock and colour must equal what they were before the
// row's answers were given.
enum class Aspecto113 { Calculada, Abierta, Igual };

TEST_F(Impuesto, CasosDeLaTasa) {
    // One row per branch of the tax calculation: prepara gives the answers, c110 is the taxable
    // income and the rest is expected text. Box 463 holds 1,000,000, so a tax of 29,500 gives
    // 0.0295 and 2.95. An empty c686 or c610 means the box stays as cleared.
    struct Caso {
        const char* nombre;
        std::function<void(Forma&)> prepara;
        const char* c110;
        const char* tasa;
        const char* c113;
        Aspecto113 aspecto;
        const char* c686;
        const char* c610;
    } casos[] = {
        // Neither an answer nor the zone tab: the general rate, 113 keeps its look.
        {"i", [](Forma&) {}, "100,000", "29.5", "29,500", Aspecto113::Igual, "0.0295", "2.95"},
        // The exact product rounds half away from zero: 29.5 shows 30.
        {"i redondeo", [](Forma&) {}, "100", "29.5", "30", Aspecto113::Igual, "0.0000", "1.5"},
        {"a", [](Forma& p) { p.elige("OptTipoCont", 1); }, "100,000", "0", "0",
         Aspecto113::Calculada, "0", "0"},
        // The answer field alone: the coefficient is computed from a nil tax.
        {"a campo", [](Forma& p) { p.form.Exonerado = "1"; }, "100,000", "0", "0",
         Aspecto113::Calculada, "0.0000", "1.5"},
        {"b", [](Forma& p) { p.elige("OptInafectacion", 1); }, "100,000", "29.5", "0",
         Aspecto113::Calculada, "0.0000", "1.5"},
        {"b MYPE",
         [](Forma& p) {
             // The regime sets the rate to 10.0, yet the tax is still 0: the rate is recorded even
             // where the case does not apply it.
             p.elige("OpRegRenta", 2);
             p.form.Inafecto = "1";
         },
         "100,000", "10.0", "0", Aspecto113::Calculada, "0.0000", "1.5"},
        // Typed by the user: value and coefficient untouched.
        {"c", [](Forma& p) { p.elige("OptConvEstab", 1); }, "100,000", "29.5", "777",
         Aspecto113::Abierta, "", ""},
        {"c enviada",
         [](Forma& p) {
             // Differs from row c in look only: with DesdeHistorico set, box 113 keeps its state
             // instead of being opened. The typed 777 and the two cleared boxes stay as they are
             // in both.
             p.form.ConvenioEstabilidad = "1";
             p.form.Contexto.DesdeHistorico = true;
         },
         "100,000", "29.5", "777", Aspecto113::Igual, "", ""},
        // The coefficient from the typed 777.
        {"d",
         [](Forma& p) {
             p.beneficio("9");
             p.form.txtValor[201].setEnabled(true);
         },
         "100,000", "29.5", "777", Aspecto113::Abierta, "0.0008", "1.5"},
        // Case d before f: the benefit rate is not applied.
        {"d antes de f",
         [](Forma& p) {
             // Only the enabled box 201 separates this row from f. It keeps the 777 and the 29.5
             // rate, but benefit 1 still lowers the minimum percentage: 777 / 1,000,000 is about
             // 0.08 %, shown as 0.8 here and 1.5 in row d.
             p.beneficio("1");
             p.form.txtValor[201].setEnabled(true);
         },
         "100,000", "29.5", "777", Aspecto113::Abierta, "0.0008", "0.8"},
        {"e", [](Forma& p) { p.elige("OptDomiciliado", 0); }, "100,000", "29.5", "777",
         Aspecto113::Abierta, "", ""},
        {"f", [](Forma& p) { p.beneficio("1"); }, "100,000", "15", "15,000", Aspecto113::Calculada,
         "0.0150", "1.50"},
        {"f 2", [](Forma& p) { p.beneficio("2"); }, "100,000", "15", "15,000",
         Aspecto113::Calculada, "0.0150", "1.5"},
        {"g", [](Forma& p) { p.beneficio("3"); }, "100,000", "10", "10,000", Aspecto113::Calculada,
         "0.0100", "1.00"},
        {"h sin amazonia",
         [](Forma& p) {
             // The tab is on but both answers are no, so the general rate applies. Unlike a row
             // with the answers missing, box 113 takes the computed look.
             p.amazonia(true);
             p.elige("OptUbicAmazonia", 0);
             p.elige("OptLeyAmazonia", 0);
         },
         "100,000", "29.5", "29,500", Aspecto113::Calculada, "0.0295", "2.95"},
        {"h zona 1",
         [](Forma& p) {
             p.amazonia(true);
             p.elige("OptUbicAmazonia", 1);
             p.elige("OptDomFiscal", 1);
             p.elige("OptZona", 0);
         },
         "100,000", "10", "10,000", Aspecto113::Calculada, "0.0100", "1.00"},
        {"h zona 2",
         [](Forma& p) {
             // The law answer alone opens the zone rates, without the location answer used for
             // zone 1. Option index 1 gives 5 %, index 0 gives 10 %.
             p.amazonia(true);
             p.elige("OptLeyAmazonia", 1);
             p.elige("OptDomFiscal", 1);
             p.elige("OptZona", 1);
         },
         "100,000", "5", "5,000", Aspecto113::Calculada, "0.0050", "0.50"},
        {"h sin zona",
         [](Forma& p) {
             p.amazonia(true);
             p.elige("OptUbicAmazonia", 1);
             p.elige("OptDomFiscal", 1);
         },
         "100,000", "29.5", "29,500", Aspecto113::Igual, "0.0295", "2.95"},
        {"h domicilio fuera",
         [](Forma& p) {
             // A zone is chosen, but the fiscal domicile answer is no, so the zone's 5 % is not
             // applied and the tax stays at 29.5 %.
             p.amazonia(true);
             p.elige("OptUbicAmazonia", 1);
             p.elige("OptDomFiscal", 0);
             p.elige("OptZona", 1);
         },
         "100,000", "29.5", "29,500", Aspecto113::Calculada, "0.0295", "2.95"},
        {"h sin respuesta", [](Forma& p) { p.amazonia(true); }, "100,000", "29.5", "29,500",
         Aspecto113::Igual, "0.0295", "2.95"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Forma p;
        // Every row starts with the zone tab off; the h rows turn it on in prepara.
        p.amazonia(false);
        p.pon(463, "1,000,000");
        // A marker no calculation in the table produces: finding 777 afterwards shows that box 113
        // was not written with a computed tax.
        p.pon(113, "777");
        p.pon(686, "");
        p.pon(610, "");
        const auto antes = p.form.txtValor[113];
        // Copied into plain values before prepara runs, because the answers themselves may change
        // the look that Igual compares against.
        const bool habilitada = antes.Enabled(), bloqueada = antes.Locked();
        const texto::ColorVB fondo = antes.BackColor();
        c.prepara(p);
        // the answers' own reactions have run: start the tax from the same boxes
        p.pon(113, "777");
        p.pon(686, "");
        p.pon(610, "");
        p.pon(110, QString::fromLatin1(c.c110));
        // Writing box 110 already sets off the tax, as the bracket test below relies on. This call
        // runs it again, so the expected values must also hold when it is repeated over its own
        // result.
        p.form.Calcular113();
        // The rate is shared state outside the form and is compared as text: "10.0" from the
        // regime and "10" from a benefit or zone are different results.
        EXPECT_EQ(estado::TasaImpuesto, c.tasa);
        EXPECT_EQ(p.t(113), c.c113);
        switch (c.aspecto) {
            case Aspecto113::Calculada:
                EXPECT_TRUE(p.calculada113());
                break;
            case Aspecto113::Abierta:
                EXPECT_TRUE(p.abierta113());
                break;
            case Aspecto113::Igual:
                EXPECT_EQ(p.form.txtValor[113].Enabled(), habilitada);
                EXPECT_EQ(p.form.txtValor[113].Locked(), bloqueada);
                EXPECT_EQ(p.form.txtValor[113].BackColor(), fondo);
                break;
        }
        EXPECT_EQ(p.t(686), c.c686);
        EXPECT_EQ(p.t(610), c.c610);
    }
}

TEST_F(Impuesto, TramoMypeConLaUITDelEjercicio) {
    // The installer's UIT of 2018, 4,150: 15 UIT are 62,250.
    elige("OpRegRenta", 2);
    // The bracket needs the zone tab on with both answers no; the end of the test shows the flat
    // 10 % without the tab.
    amazonia(true);
    elige("OptUbicAmazonia", 0);
    elige("OptLeyAmazonia", 0);
    struct Caso {
        const char* c110;
        const char* c113;
    } casos[] = {
        {"100,000", "17,361"},  // 6,225 + 37,750 x 29.5 % = 17,361.25
        {"62,250", "6,225"},    // the whole of it at 10 %
        {"62,251", "6,225"},    // 6,225.295
        {"0", "0"},
    };
    for (const Caso& c : casos) {
        // No explicit Calcular113 here: the write to box 110 has to bring the tax up to date by
        // itself.
        pon(110, c.c110);
        EXPECT_EQ(t(113), c.c113) << c.c110;
        // The recorded rate stays at 10.0 even for 100,000, where the part above the limit pays
        // 29.5 %.
        EXPECT_EQ(estado::TasaImpuesto, "10.0");
        EXPECT_TRUE(calculada113());
    }
    // Without the zone tab the whole amount pays 10 %.
    amazonia(false);
    pon(110, "100,000");
    EXPECT_EQ(t(113), "10,000");
}

TEST_F(Impuesto, AnoDePerdidaFijaElPorcentaje) {
    pon(463, "1,000,000");
    // Parentheses mark a negative amount, here the loss that fixes the percentage. The coefficient
    // in box 686 is still the computed one, 29,500 / 1,000,000.
    pon(107, "(5,000)");
    pon(110, "100,000");  // a coefficient of 2.95 % is overwritten
    EXPECT_EQ(t(686), "0.0295");
    EXPECT_EQ(t(610), "1.5");
    // The fields are set directly, without the option buttons. With both at "1" the fixed
    // percentage is 0.0; a domicile of "0" is enough to bring back 1.5.
    form.UbicadoAmazonia = "1";
    form.DomicilioAmazonia = "1";
    form.Calcular113();
    EXPECT_EQ(t(610), "0.0");
    form.DomicilioAmazonia = "0";
    form.Calcular113();
    EXPECT_EQ(t(610), "1.5");
    // Not in the cases that end early.
    elige("OptDomiciliado", 0);
    // The marker goes in after the answer, whose own reactions could overwrite it. A non-domiciled
    // taxpayer ends the calculation early, so "x" must survive.
    pon(610, "x");
    form.Calcular113();
    EXPECT_EQ(t(610), "x");
}

TEST_F(Impuesto, RentaImponibleYSaldoDePerdidas) {
    // An empty saldo means no balance row, and a null c110 skips that check. In the third row,
    // 100,000 less 30,000 leaves 70,000, and the balance of 50,000 less the 30,000 used leaves
    // (20,000). In the fourth, 5,000 plus the 500 of box 120 gives (5,500).
    struct Caso {
        const char* nombre;
        const char *c106, *c107, *c108, *c120, *saldo;
        const char *c110, *c111;
    } casos[] = {
        {"vacias", "", "", "", "", "", "", ""},
        // Written negative first, then "0"; D = 30,000 >= 0.
        {"compensa de mas", "50,000", "", "(80,000)", "", "", "0", "(80,000)"},
        // D < 0: the balance left after this year's compensation.
        {"compensa de menos", "100,000", "", "(30,000)", "", "50000", "70,000", "(20,000)"},
        // Box 110 is left to the loss-compensation rows here.
        {"perdida escrita en positivo", "", "5,000", "", "500", "1000", nullptr, "(5,500)"},
        {"ceros", "0", "0", "(7)", "", "", "0", "(7)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Forma p;
        // The balance of earlier losses from a 2002 balance row.
        suite.base().ejecuta("DELETE FROM TMPFKZEDET");
        if (*c.saldo) fila("TMPFKZEDET", {{"casilla", "881"}, {"i_valor", c.saldo}});
        p.pon(120, c.c120);
        p.pon(106, c.c106);
        p.pon(107, c.c107);
        p.pon(108, c.c108);
        p.rastro.clear();
        p.form.Calcular110y111();
        if (c.c110) {
            EXPECT_EQ(p.t(110), c.c110);
        }
        EXPECT_EQ(p.t(111), c.c111);
    }
    // The negative result is written before "0", each running box 110's row.
    pon(106, "50,000");
    // Blanked before the trace is cleared, so the trace holds only what the next write to box 108
    // causes.
    pon(108, "");
    rastro.clear();
    pon(108, "(80,000)");
    std::vector<QString> textos110;
    for (const auto& e : rastro)
        if (e.casilla == 110) textos110.push_back(e.nuevo);
    // Stops the test here if there are fewer than two writes, since both are indexed next. Further
    // writes are allowed.
    ASSERT_GE(textos110.size(), 2u);
    EXPECT_EQ(textos110[0], "-30,000");
    EXPECT_EQ(textos110[1], "0");

    // Nothing while loading.
    form.Cargando = true;
    rastro.clear();
    // Neither the box's own reaction nor the direct call below may write while Cargando is set, so
    // box 110 keeps its earlier "0".
    pon(106, "1");
    form.Calcular110y111();
    EXPECT_EQ(escrituras(110), 0);
    EXPECT_EQ(escrituras(111), 0);
    EXPECT_EQ(t(110), "0");
}

TEST_F(Impuesto, CoeficienteYPorcentaje) {
    // Box 686 is the tax over income to four decimals, and box 610 the percentage with a minimum.
    // 15 / 1,000 is exactly 1.5 %, so the minimum's text "1.5" is shown; 151 / 10,000 exceeds it
    // and shows two decimals, "1.51". The minimum drops to 0.8 with benefit 1, 0.5 in zone 1 and
    // 0.3 in zone 2.
    struct Caso {
        const char* nombre;
        std::function<void(Forma&)> prepara;
        const char *c113, *c463, *c477, *c432;
        const char *c686, *c610;
    } casos[] = {
        // No coefficient: the floor text.
        {"todo vacio", [](Forma&) {}, "", "", "", "", "", "1.5"},
        {"sin ingresos", [](Forma&) {}, "0", "", "", "", "0", "1.5"},
        {"en el piso", [](Forma&) {}, "15", "1,000", "", "", "0.0150", "1.5"},
        {"sobre el piso", [](Forma&) {}, "151", "10,000", "", "", "0.0151", "1.51"},
        {"beneficio 1", [](Forma& p) { p.beneficio("1"); }, "79", "10,000", "", "", "0.0079",
         "0.8"},
        {"beneficio 3", [](Forma& p) { p.beneficio("3"); }, "51", "10,000", "", "", "0.0051",
         "0.51"},
        {"beneficio 9", [](Forma& p) { p.beneficio("9"); }, "51", "10,000", "", "", "0.0051",
         "1.5"},
        {"zona 1", [](Forma& p) { p.elige("OptZona", 0); }, "5", "1,000", "", "", "0.0050", "0.5"},
        {"zona 2", [](Forma& p) { p.elige("OptZona", 1); }, "2", "1,000", "", "", "0.0020", "0.3"},
        {"division", [](Forma&) {}, "1,000", "3", "", "", "333.3333", "33333.33"},
        // Box 477 counts only as not empty; its stored component 432 adds.
        {"477 sin 432", [](Forma&) {}, "", "", "500", "", "0", "1.5"},
        {"432", [](Forma&) {}, "300", "", "500", "10,000", "0.0300", "3.00"},
        {"exonerado", [](Forma& p) { p.elige("OptTipoCont", 1); }, "300", "1,000", "", "", "0",
         "0"},
        {"exonerado en zona",
         [](Forma& p) {
             // Exemption alone gives 0 in both boxes; with a zone chosen the coefficient is still
             // 0, but the percentage goes to that zone's minimum, 0.3.
             p.elige("OptTipoCont", 1);
             p.elige("OptZona", 1);
         },
         "300", "1,000", "", "", "0", "0.3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Forma p;
        c.prepara(p);
        p.pon(463, c.c463);
        p.pon(477, c.c477);
        // Kept in shared state rather than in the form, so it is written for every row, even when
        // empty, to replace the previous row's component.
        estado::DetalleCasillas430.Pon(477, 432, c.c432);
        // Written after the answers and the income boxes, so the tax divided is the row's own
        // whatever those earlier writes set off.
        p.pon(113, c.c113);
        p.form.CalcularCoef686();
        p.form.CalcularCoef();
        EXPECT_EQ(p.t(686), c.c686);
        EXPECT_EQ(p.t(610), c.c610);
    }
}

TEST_F(Impuesto, Casilla113PierdeElFoco) {
    pon(463, "1,000");
    elige("OptConvEstab", 1);
    form.Calcular113();
    // The rest depends on box 113 being open to typing, because the handler does nothing when it
    // is locked.
    ASSERT_TRUE(abierta113());
    pon(113, "20");
    pon(686, "x");
    // The handler must replace the "x": 20 / 1,000 gives 0.0200, which is 2.00 % and above the
    // minimum.
    form.casillas.txtValor_LostFocus(113);
    EXPECT_EQ(t(113), "20");  // not reformatted
    EXPECT_EQ(t(686), "0.0200");
    EXPECT_EQ(t(610), "2.00");
    // A nil tax writes "0" first, then the coefficient over it.
    pon(113, "0");
    rastro.clear();
    form.casillas.txtValor_LostFocus(113);
    // Guards the front() calls below, which are undefined on an empty trace.
    ASSERT_FALSE(rastro.empty());
    EXPECT_EQ(rastro.front().casilla, 686);
    EXPECT_EQ(rastro.front().nuevo, "0");
    EXPECT_EQ(t(686), "0.0000");
    EXPECT_EQ(t(610), "1.5");
    // Skipped while the box is computed.
    form.txtValor[113].setLocked(true);
    pon(686, "x");
    form.Casilla113_LostFocus();
    EXPECT_EQ(t(686), "x");
}

}  // namespace
