// The tax and the net income on a box model, without a window: the answers,
// questions and focus through the fake view of the form, the rows in a test
// suite's database.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/logica/calculos/impuesto.h"
#include "formulario/declaracion/logica/calculos/renta_neta.h"
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/tests/entorno_prueba.h"
#include "pruebas/suite_instalada.h"

using namespace declaracion;
using calculo::prueba::Entorno;

namespace {

// Shared ground for the tests below: a box model, the fake view and a trace of writes, built anew
// for each test, as gtest does with a fixture. Tests driven by a table of cases declare their own
// cas and e inside the loop, hiding these members, so that no text, answer or count passes from
// one case to the next; the members serve the single runs some tests make after their loop.
// Database rows are not renewed that way, so tests that store rows empty their tables first.
class Calculos : public pruebas::SuiteInstalada {
protected:
    void SetUp() override {
        SuiteInstalada::SetUp();
        // Only the member e is pointed at the suite's database here; an Entorno declared inside a
        // loop needs its own assignment before a calculation can read rows through it.
        e.base = &db();
        // The model is handed the vector's address, so writes made through pon while preparing a
        // test are recorded too; tests clear the trace just before the call they watch.
        cas.setRastro(&rastro);
    }
    static void vacia(const QString& tabla) { SuiteInstalada::vacia({tabla}); }
    QString t(int n) const { return cas.txtValor[n].Text(); }
    void pon(int n, const QString& v) { cas.txtValor[n].setText(v); }
    // The boxes written since the trace was last cleared, in order.
    std::vector<int> escritas() const {
        // A box written twice appears twice, which is how a test tells a provisional value from
        // the final one, as in 686, 686, 610.
        std::vector<int> r;
        for (const auto& w : rastro) r.push_back(w.casilla);
        return r;
    }
    std::vector<QString> textos(int n) const {
        std::vector<QString> r;
        for (const auto& w : rastro)
            if (w.casilla == n) r.push_back(w.nuevo);
        return r;
    }

    Casillas cas;
    Entorno e;
    std::vector<Casillas::Escritura> rastro;
};

// The user is asked only when both boxes hold an amount other than zero. Yes keeps 352, empties
// 353 and puts the focus on 352; No does the reverse. A "0" facing an amount raises no question
// and stays as it was written, it is not emptied.
TEST_F(Calculos, ParExcluyentePreguntaCualSeQueda) {
    struct Caso {
        const char* nombre;
        const char *a352, *a353;
        // Answers queued before the call, because the calculation asks and goes on within the same
        // call.
        std::vector<mensajes::Respuesta> guion;
        bool pregunta;
        const char *c352, *c353;
        std::vector<int> focos;
    } casos[] = {
        {"una sola", "100", "", {}, false, "100", "", {}},
        {"la otra en cero", "100", "0", {}, false, "100", "0", {}},
        {"si", "100", "(50)", {mensajes::vbYes}, true, "100", "", {352}},
        {"no", "100", "(50)", {mensajes::vbNo}, true, "", "(50)", {353}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Casillas cas;
        Entorno e;
        for (auto r : c.guion) e.responde(r);
        cas.txtValor[352].setText(c.a352);
        cas.txtValor[353].setText(c.a353);
        calculo::pTemCasillas(e.calculo(cas), 352, 353);
        // Fatal on purpose: the checks that follow index preguntas[0], which must exist.
        ASSERT_EQ(e.preguntas.size(), c.pregunta ? 1u : 0u);
        if (c.pregunta) {
            EXPECT_EQ(e.preguntas[0].texto,
                      QString::fromUtf8("Las casillas 352 y 353 son excluyentes.\n"
                                        "¿Desea registrar información en la casilla 352?."));
            EXPECT_EQ(e.preguntas[0].estilo, mensajes::vbYesNo + mensajes::vbQuestion);
        }
        EXPECT_EQ(cas.txtValor[352].Text(), QString(c.c352));
        EXPECT_EQ(cas.txtValor[353].Text(), QString(c.c353));
        EXPECT_EQ(e.focos, c.focos);
    }
}

// The look of box 113 after a run. Calculada is enabled, locked and button-coloured; Abierta is
// enabled, unlocked and white. Igual is checked as being neither of the two, which holds for the
// look the test sets beforehand.
enum class Aspecto113 { Calculada, Abierta, Igual };

// Each row picks one rate case through the answers and follows it to the end: the rate handed
// back, the tax in 113, the look of that box, the coefficient in 686, the percentage in 610 and
// the order of the writes. In row "i", 100,000 at 29.5 % gives 29,500; over an income of 1,000,000
// that is 0.0295, or 2.95 %.
TEST_F(Calculos, ImpuestoPorCasoDeLaTasa) {
    struct Caso {
        const char* nombre;
        const char* c110;
        const char *tasa, *c113;
        Aspecto113 aspecto;
        const char *c686, *c610;
        const char* orden;  // the boxes written
        // Sets the answers that lead to the case. It runs after the starting look is set and
        // before the amounts are written, so a row may open other boxes, such as 201, but amounts
        // it gave 463, 113 or 110 would be overwritten.
        std::function<void(Entorno&, Casillas&)> prepara;
    } casos[] = {
        {"i", "100,000", "29.5", "29,500", Aspecto113::Igual, "0.0295", "2.95", "113 686 610",
         [](Entorno&, Casillas&) {}},
        {"110 vacia", "", "29.5", "0", Aspecto113::Igual, "0.0000", "1.5", "113 686 686 610",
         [](Entorno&, Casillas&) {}},
        {"a", "100,000", "0", "0", Aspecto113::Calculada, "0", "0", "113 686 610 610",
         [](Entorno& e, Casillas&) { e.elige("OptTipoCont", 1); }},
        // the answer code alone: the coefficient is worked out from no tax
        {"a por su codigo", "100,000", "0", "0", Aspecto113::Calculada, "0.0000", "1.5",
         "113 686 686 610", [](Entorno& e, Casillas&) { e.identificacion[803] = "1"; }},
        {"b mype", "100,000", "10.0", "0", Aspecto113::Calculada, "0.0000", "1.5",
         "113 686 686 610",
         [](Entorno& e, Casillas&) { e.elige("OpRegRenta", 2).identificacion[217] = "1"; }},
        {"c", "100,000", "29.5", "777", Aspecto113::Abierta, "", "", "",
         [](Entorno& e, Casillas&) { e.elige("OptConvEstab", 1); }},
        {"c enviada", "100,000", "29.5", "777", Aspecto113::Igual, "", "", "",
         [](Entorno& e, Casillas&) {
             // With historico set, the same case neither opens 113 nor writes any box, so the 777
             // already there and the starting look both survive.
             e.identificacion[804] = "1";
             e.historico = true;
         }},
        {"d", "100,000", "29.5", "777", Aspecto113::Abierta, "0.0008", "0.8", "686 610",
         [](Entorno& e, Casillas& cas) {
             // Benefit 1 gives a 15 % rate in row "f 1"; what turns it into an open box here is
             // that 201 is enabled. The 777 stays and still feeds the coefficient: 777 / 1,000,000
             // rounds to 0.0008, and its percentage lies under this benefit's floor, so 610 takes
             // 0.8.
             e.elige("OptBeneficiosTrib", 1).beneficio = "1";
             cas.txtValor[201].setEnabled(true);
         }},
        {"d enviada", "100,000", "29.5", "777", Aspecto113::Igual, "", "", "",
         [](Entorno& e, Casillas& cas) {
             // historico wins over the open box again, and this time the coefficient is left alone
             // as well: 686 and 610 stay empty.
             e.elige("OptBeneficiosTrib", 1).historico = true;
             cas.txtValor[201].setEnabled(true);
         }},
        {"e", "100,000", "29.5", "777", Aspecto113::Abierta, "", "", "",
         [](Entorno& e, Casillas&) { e.identificacion[807] = "0"; }},
        {"f 1", "100,000", "15", "15,000", Aspecto113::Calculada, "0.0150", "1.50", "113 686 610",
         [](Entorno& e, Casillas&) { e.elige("OptBeneficiosTrib", 1).beneficio = "1"; }},
        {"f 2", "100,000", "15", "15,000", Aspecto113::Calculada, "0.0150", "1.5", "113 686 610",
         [](Entorno& e, Casillas&) { e.elige("OptBeneficiosTrib", 1).beneficio = "2"; }},
        {"g", "100,000", "10", "10,000", Aspecto113::Calculada, "0.0100", "1.00", "113 686 610",
         [](Entorno& e, Casillas&) { e.elige("OptBeneficiosTrib", 1).beneficio = "3"; }},
        // a benefit code without the benefit answered
        {"codigo sin beneficio", "100,000", "29.5", "29,500", Aspecto113::Igual, "0.0295", "2.95",
         "113 686 610", [](Entorno& e, Casillas&) { e.beneficio = "2"; }},
        {"h sin amazonia", "100,000", "29.5", "29,500", Aspecto113::Calculada, "0.0295", "2.95",
         "113 686 610",
         [](Entorno& e, Casillas&) {
             // Both questions answered with option 0 keep the general rate, yet 113 takes the
             // computed look, unlike row "i", which reaches the same amounts and leaves the look
             // as it was.
             e.elige("OptUbicAmazonia", 0).elige("OptLeyAmazonia", 0).paginaAmazonia = true;
         }},
        // 15 UIT of 4,150 are 62,250: 6,225 + 37,750 x 29.5 % = 17,361.25
        {"h mype sobre 15 UIT", "100,000", "10.0", "17,361", Aspecto113::Calculada, "0.0174",
         "1.74", "113 686 610",
         [](Entorno& e, Casillas&) {
             // The rate handed back is still "10.0" although part of the income is taxed at 29.5
             // %, so a caller cannot get 113 back by multiplying 110 by tasa.
             e.elige("OpRegRenta", 2).elige("OptUbicAmazonia", 0).elige("OptLeyAmazonia", 0);
             // The two brackets depend on this flag. Without it, row "mype sin la pagina" taxes
             // the whole 100,000 at a flat 10 % and gets 10,000.
             e.paginaAmazonia = true;
         }},
        {"h mype bajo 15 UIT", "62,250", "10.0", "6,225", Aspecto113::Calculada, "0.0062", "1.5",
         "113 686 610",
         [](Entorno& e, Casillas&) {
             // Exactly 15 x 4,150, so nothing reaches the second bracket: 10 % of 62,250 is 6,225.
             // The coefficient 0.006225 shows as 0.0062, and its percentage is under the general
             // floor of 1.5.
             e.elige("OpRegRenta", 2).elige("OptUbicAmazonia", 0).elige("OptLeyAmazonia", 0);
             e.paginaAmazonia = true;
         }},
        {"h mype domicilio fuera", "100,000", "10.0", "17,361", Aspecto113::Calculada, "0.0174",
         "1.74", "113 686 610",
         [](Entorno& e, Casillas&) {
             // A zone is answered, but option 0 of OptDomFiscal denies its reduced rate, so the
             // income goes through the two brackets as if there were no zone.
             e.elige("OpRegRenta", 2).elige("OptUbicAmazonia", 1).elige("OptDomFiscal", 0);
             e.elige("OptZona", 1).paginaAmazonia = true;
         }},
        {"mype sin la pagina", "100,000", "10.0", "10,000", Aspecto113::Igual, "0.0100", "1.5",
         "113 686 610", [](Entorno& e, Casillas&) { e.elige("OpRegRenta", 2); }},
        {"h zona 1", "100,000", "10", "10,000", Aspecto113::Calculada, "0.0100", "1.00",
         "113 686 610",
         [](Entorno& e, Casillas&) {
             // Option indexes start at 0: OptZona 0 is zone 1, with 10 %, and OptZona 1 is zone 2,
             // with 5 %.
             e.elige("OptUbicAmazonia", 1).elige("OptDomFiscal", 1).elige("OptZona", 0);
             e.paginaAmazonia = true;
         }},
        {"h zona 2", "100,000", "5", "5,000", Aspecto113::Calculada, "0.0050", "0.50",
         "113 686 610",
         [](Entorno& e, Casillas&) {
             // Here OptLeyAmazonia opens the way to the zone's rate, while the row above gets
             // there through OptUbicAmazonia; either answer is enough. The result 0.50 stays
             // because zone 2 has a floor of only 0.3.
             e.elige("OptLeyAmazonia", 1).elige("OptDomFiscal", 1).elige("OptZona", 1);
             e.paginaAmazonia = true;
         }},
        {"h sin zona", "100,000", "29.5", "29,500", Aspecto113::Igual, "0.0295", "2.95",
         "113 686 610",
         [](Entorno& e, Casillas&) {
             // No zone chosen yet: the general rate applies and the look of 113 is not touched.
             e.elige("OptUbicAmazonia", 1).elige("OptDomFiscal", 1).paginaAmazonia = true;
         }},
        // a loss year: 610 overwritten after the coefficient's percentage
        {"perdida", "100,000", "29.5", "29,500", Aspecto113::Igual, "0.0295", "1.5",
         "113 686 610 610", [](Entorno&, Casillas& cas) { cas.txtValor[107].setText("(5,000)"); }},
        {"perdida en la amazonia", "100,000", "29.5", "29,500", Aspecto113::Igual, "0.0295", "0.0",
         "113 686 610 610",
         [](Entorno& e, Casillas& cas) {
             // The loss in 107 does not lower the tax, which comes from the 100,000 in 110; it
             // only affects the last write of 610.
             cas.txtValor[107].setText("(5,000)");
             // With 810 and 860 both "1", the value that overwrites 610 is "0.0" instead of the
             // 1.5 of the row above.
             e.identificacion[810] = "1";
             e.identificacion[860] = "1";
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Casillas cas;
        Entorno e;
        e.base = &db();
        // a look neither computed nor open
        const auto c113 = cas.txtValor[113];
        // Disabled, locked and white is a mix that neither Calculada nor Abierta has, so a
        // calculation that forgets to set one of the three properties cannot pass by chance.
        c113.setEnabled(false);
        c113.setLocked(true);
        c113.setBackColor(texto::vbWhite);
        c.prepara(e, cas);
        // 463 is fixed at 1,000,000 so that the coefficient can be read off the tax by moving the
        // decimal point, and 113 starts at 777 so that a row which must not write it shows that
        // number.
        for (auto [n, v] : {std::pair{463, "1,000,000"}, {113, "777"}, {110, c.c110}})
            cas.txtValor[n].setText(QString::fromLatin1(v));
        // Attached only now, so that orden holds the writes of Calcular113 and none of the
        // preparation.
        std::vector<Casillas::Escritura> rastro;
        cas.setRastro(&rastro);
        // A value no case returns: if the calculation left the rate unassigned, the comparison
        // would fail.
        QString tasa = "x";
        calculo::Calcular113(e.calculo(cas), tasa);
        EXPECT_EQ(tasa, QString(c.tasa));
        EXPECT_EQ(c113.Text(), QString(c.c113));
        const bool calculada =
            c113.Enabled() && c113.Locked() && c113.BackColor() == texto::vbButtonFace;
        const bool abierta = c113.Enabled() && !c113.Locked() && c113.BackColor() == texto::vbWhite;
        EXPECT_EQ(calculada, c.aspecto == Aspecto113::Calculada);
        EXPECT_EQ(abierta, c.aspecto == Aspecto113::Abierta);
        EXPECT_EQ(cas.txtValor[686].Text(), QString(c.c686));
        // The text also tells which way the value came. A computed percentage has two decimals,
        // while a floor is written as it stands: 15,000 gives "1.50" under benefit 1, above its
        // floor of 0.8, but "1.5" under benefit 2, where the percentage does not exceed the floor.
        EXPECT_EQ(cas.txtValor[610].Text(), QString(c.c610));
        QStringList orden;
        for (const auto& w : rastro) orden << QString::number(w.casilla);
        EXPECT_EQ(orden.join(' '), QString(c.orden));
        EXPECT_TRUE(e.preguntas.empty());
    }
}

// Box 110 is the year's profit less the losses compensated in 108, never left below zero. Box 111
// is the loss carried forward: with a loss in 107 it is that loss plus the earlier balance less
// box 120, as in 5,000 + 20,000 - 2,000 = 23,000; with a profit it is the balance less 108, as in
// 50,000 - 30,000 = 20,000.
TEST_F(Calculos, RentaImponibleYSaldoDePerdidas) {
    struct Caso {
        const char* nombre;
        const char *c106, *c107, *c108, *c120, *saldo;
        std::vector<QString> textos110;  // every write of 110, in order
        const char* c111;
        // How often the calculation yielded through the view: twice when the boxes are empty,
        // three times in the other rows.
        int cedidas;
    } casos[] = {
        {"vacias", "", "", "", "", "", {}, "", 2},
        // D = 30,000 >= 0: the negative result first, then "0"
        {"compensa de mas", "50,000", "", "(80,000)", "", "", {"-30,000", "0"}, "(80,000)", 3},
        // D < 0: the balance left after this year's compensation
        {"compensa de menos", "100,000", "", "(30,000)", "", "50000", {"70,000"}, "(20,000)", 3},
        {"perdida escrita en positivo", "", "5,000", "", "500", "1000", {}, "(5,500)", 3},
        {"ceros", "0", "0", "(7)", "", "", {"-7", "0"}, "(7)", 3},
        // A loss of the year, in parentheses: earlier losses plus this one,
        // less what box 120 takes.
        {"perdida del ejercicio", "0", "(5,000)", "", "", "", {"0"}, "(5,000)", 3},
        {"perdida y perdidas anteriores", "0", "(5,000)", "", "", "20000", {"0"}, "(25,000)", 3},
        {"perdida, anteriores y 120", "0", "(5,000)", "", "2,000", "20000", {"0"}, "(23,000)", 3},
        {"utilidad: la perdida en cero", "1,000", "(0)", "", "", "20000", {"1,000"}, "(20,000)", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Casillas cas;
        Entorno e;
        for (auto [n, v] : {std::pair{120, c.c120}, {106, c.c106}, {107, c.c107}, {108, c.c108}})
            cas.txtValor[n].setText(QString::fromLatin1(v));
        // Writing an equal text leaves no trace, so 110 starts with a text no result has;
        // otherwise a row whose answer is empty or "0" could hide a missing write.
        cas.txtValor[110].setText("x");
        std::vector<Casillas::Escritura> rastro;
        cas.setRastro(&rastro);
        QString tasa;
        // The earlier balance comes in as an argument, not from a box, and in plain digits such as
        // "50000".
        calculo::Calcular110y111(e.calculo(cas), QString::fromLatin1(c.saldo), tasa);
        std::vector<QString> textos110;
        // Writes that merely empty 110 are skipped, which is why a row can expect no texts at all
        // although the "x" is gone.
        for (const auto& w : rastro)
            if (w.casilla == 110 && !w.nuevo.isEmpty()) textos110.push_back(w.nuevo);
        EXPECT_EQ(textos110, c.textos110);
        EXPECT_EQ(cas.txtValor[111].Text(), QString(c.c111));
        EXPECT_EQ(e.cedidas, c.cedidas);
        EXPECT_EQ(tasa, "29.5");  // 113 has run
    }
    // Nothing while loading: no box, no yield, no rate.
    e.cargando = true;
    pon(106, "1");
    // Drops the write of 106 just made, so that an empty trace means the call wrote nothing.
    rastro.clear();
    QString tasa = "x";
    calculo::Calcular110y111(e.calculo(cas), "", tasa);
    EXPECT_TRUE(rastro.empty());
    EXPECT_EQ(e.cedidas, 0);
    EXPECT_EQ(tasa, "x");
}

// 686 is the tax in 113 over the income, to four decimals, and 610 is its percentage unless a
// floor is higher. The general floor is 1.5, benefit 1 has 0.8, zone 1 has 0.5 and zone 2 has 0.3;
// an unknown benefit code falls back to 1.5. So 79 / 10,000 = 0.0079 gives 0.79, which benefit 1
// raises to 0.8. Exempt contributors get 0 in both boxes, except that zone 2 still puts 0.3 in
// 610.
TEST_F(Calculos, CoeficienteYSusPisos) {
    struct Caso {
        const char* nombre;
        std::function<void(Entorno&)> prepara;
        const char *c113, *c463, *c477, *c432;
        const char *c686, *c610;
    } casos[] = {
        // no coefficient: the floor
        {"todo vacio", [](Entorno&) {}, "", "", "", "", "", "1.5"},
        {"sin ingresos", [](Entorno&) {}, "0", "", "", "", "0", "1.5"},
        {"en el piso", [](Entorno&) {}, "15", "1,000", "", "", "0.0150", "1.5"},
        {"sobre el piso", [](Entorno&) {}, "151", "10,000", "", "", "0.0151", "1.51"},
        {"beneficio 1", [](Entorno& e) { e.beneficio = "1"; }, "79", "10,000", "", "", "0.0079",
         "0.8"},
        {"beneficio 3", [](Entorno& e) { e.beneficio = "3"; }, "51", "10,000", "", "", "0.0051",
         "0.51"},
        {"otro beneficio", [](Entorno& e) { e.beneficio = "9"; }, "51", "10,000", "", "", "0.0051",
         "1.5"},
        {"zona 1", [](Entorno& e) { e.elige("OptZona", 0); }, "5", "1,000", "", "", "0.0050",
         "0.5"},
        {"zona 2", [](Entorno& e) { e.elige("OptZona", 1); }, "2", "1,000", "", "", "0.0020",
         "0.3"},
        {"division", [](Entorno&) {}, "1,000", "3", "", "", "333.3333", "33333.33"},
        // box 477 counts only as not empty; its stored component 432 adds
        {"477 sin 432", [](Entorno&) {}, "", "", "500", "", "0", "1.5"},
        {"432", [](Entorno&) {}, "300", "", "500", "10,000", "0.0300", "3.00"},
        {"exonerado", [](Entorno& e) { e.elige("OptTipoCont", 1); }, "300", "1,000", "", "", "0",
         "0"},
        {"exonerado en zona", [](Entorno& e) { e.elige("OptTipoCont", 1).elige("OptZona", 1); },
         "300", "1,000", "", "", "0", "0.3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Casillas cas;
        Entorno e;
        c.prepara(e);
        // 432 is not a box but a component stored under box 477, hence the pair as key. In row
        // "432" the divisor is its 10,000, not the 500 shown in 477: 300 / 10,000 = 0.0300.
        e.componentes[{477, 432}] = c.c432;
        for (auto [n, v] : {std::pair{463, c.c463}, {477, c.c477}, {113, c.c113}})
            cas.txtValor[n].setText(QString::fromLatin1(v));
        // 686 goes first because 610 is the percentage of the coefficient it holds.
        calculo::CalcularCoef686(e.calculo(cas));
        calculo::CalcularCoef(e.calculo(cas));
        EXPECT_EQ(cas.txtValor[686].Text(), QString(c.c686));
        EXPECT_EQ(cas.txtValor[610].Text(), QString(c.c610));
    }
    // A typed 113 of 0: 686 "0" first, then both.
    pon(463, "1,000");
    pon(113, "0");
    // Only the writes made by the call should count, not the two that prepare it.
    rastro.clear();
    calculo::CoeficienteDesde113(e.calculo(cas));
    EXPECT_EQ(escritas(), (std::vector<int>{686, 686, 610}));
    EXPECT_EQ(t(686), "0.0000");
    EXPECT_EQ(t(610), "1.5");
}

// The small company's limit: 1700 UIT of 4150 is 7,055,000; the income
// boxes and box 477's detail 432 count by their whole size, a loss too.
TEST_F(Calculos, LimiteDelRegimenMype) {
    struct Caso {
        const char* nombre;
        const char *c463, *c473, *c481, *c432;
        bool supera;
    } casos[] = {
        {"nada", "", "", "", "", false},
        {"en el limite", "7,000,000", "", "55,000", "", false},
        {"un sol encima", "7,000,000", "", "55,001", "", true},
        {"con el detalle", "7,000,000", "", "", "55,001", true},
        {"una perdida cuenta", "7,000,000", "(55,001)", "", "", true},
        {"decimales no", "7,000,000", "", "55,000.40", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Casillas cas;
        Entorno e;
        // Box 477 itself stays empty in this test, so the component alone is enough to take the
        // sum over the limit.
        e.componentes[{477, 432}] = c.c432;
        for (auto [n, v] : {std::pair{463, c.c463}, {473, c.c473}, {481, c.c481}})
            cas.txtValor[n].setText(QString::fromLatin1(v));
        EXPECT_EQ(calculo::SuperaLimiteMype(e.calculo(cas), QStringLiteral("4150")), c.supera);
    }
}

// ------------------------------------------------------------ net income

TEST_F(Calculos, AdicionesYDeduccionesDesdeSusFilas) {
    struct Fila {
        const char *tabla, *casilla, *valor;
        // Left null for rows of DET, so that the column is not set at all.
        const char* correl = nullptr;
    };
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        // When true, the amounts come from HDET and only from rows with the current correlativo.
        // The 5 in DET and the 9 under "004" must not appear, and with no deduction left 105 is
        // emptied.
        bool enviada;
        const char *c103, *c105;
    } casos[] = {
        {"sin filas", {}, false, "", ""},
        {"importe vacio", {{"DET", "520", ""}}, false, "0", ""},
        // 743 lies among the additions but is a deduction; 555 and 100 are neither
        {"conjuntos",
         {{"DET", "546", "1,000"},
          {"DET", "590", "10.5"},
          {"DET", "744", "-20"},
          {"DET", "743", "300"},
          {"DET", "600", "1"},
          {"DET", "752", "2"},
          {"DET", "555", "99"},
          {"DET", "100", "99"}},
         false,
         "991",
         "303"},
        {"enviada",
         {{"DET", "520", "5"}, {"HDET", "745", "70", "003"}, {"HDET", "746", "9", "004"}},
         true,
         "70",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both tables are emptied for every case, since rows of the previous one would otherwise
        // be added to this one's sums.
        vacia("DET");
        vacia("HDET");
        for (const Fila& f : c.filas) {
            QVariantMap v{{"casilla", f.casilla}, {"i_valor", f.valor}};
            if (f.correl) v["correl"] = f.correl;
            fila(f.tabla, v);
        }
        Casillas cas;
        Entorno e;
        e.base = &db();
        e.historico = c.enviada;
        e.correlativo = c.enviada ? "003" : "";
        // A new memory for each case, so that no amounts read for an earlier one can be reused.
        calculo::Memoria m;
        cas.txtValor[103].setText("x");
        cas.txtValor[105].setText("x");
        calculo::Calcular103105(e.calculo(cas), m, 103);
        calculo::Calcular103105(e.calculo(cas), m, 105);
        EXPECT_EQ(cas.txtValor[103].Text(), QString(c.c103));
        EXPECT_EQ(cas.txtValor[105].Text(), QString(c.c105));
    }
}

// The amounts read are kept in Memoria together with a stamp, and the table is read again only
// when the stamp differs. Replacing the source of the stamp lets the test hold it still while the
// data changes underneath.
TEST_F(Calculos, LoLeidoSeGuardaMientrasElSelloNoCambia) {
    vacia("DET");
    fila("DET", {{"casilla", "520"}, {"i_valor", "100"}});
    calculo::Memoria m;
    const Sello fijo = Sello::De(db());
    // Captures fijo by reference, so the constant has to outlive every calculation that uses this
    // function.
    m.sello = [&](datos::Base&) { return fijo; };
    calculo::Calcular103105(e.calculo(cas), m, 103);
    EXPECT_EQ(t(103), "100");
    db().ejecuta("UPDATE DET SET i_valor = '250' WHERE casilla = '520'");
    calculo::Calcular103105(e.calculo(cas), m, 103);
    EXPECT_EQ(t(103), "100");  // the stamp the form gave has not moved
    m.sello = nullptr;         // the database's own stamp sees the write
    calculo::Calcular103105(e.calculo(cas), m, 103);
    EXPECT_EQ(t(103), "250");
}

// A snapshot holds only the rows that belong to its box: 520 goes to 103, 547 to 105, while 800
// and 100 belong to neither and must come through the restoration untouched.
TEST_F(Calculos, InstantaneaDeLosDetallesYSuVuelta) {
    vacia("DET");
    for (auto [c, v] : {std::pair{"520", "100"}, {"547", "(50)"}, {"800", "7"}, {"100", "9"}})
        fila("DET", {{"casilla", c}, {"i_valor", v}});
    const esquema::ContextoDeclaracion ctx = e.Declaracion();
    // The stale entry shows that taking a snapshot replaces the contents of the map instead of
    // adding to them.
    std::map<int, QString> c103{{1, "viejo"}}, c105;
    calculo::InstantaneaDetalle(ctx, 103, c103);
    calculo::InstantaneaDetalle(ctx, 105, c105);
    EXPECT_EQ(c103, (std::map<int, QString>{{520, "100"}}));
    EXPECT_EQ(c105, (std::map<int, QString>{{547, "(50)"}}));
    // the dialogs' rows replaced; the snapshot puts the detail rows back
    db().ejecuta("DELETE FROM DET WHERE casilla = '520'");
    fila("DET", {{"casilla", "548"}, {"i_valor", "3"}});
    calculo::RestauraDetalles(ctx, c103, c105);
    const auto rs = db().abre("SELECT casilla, i_valor FROM DET ORDER BY casilla");
    QStringList filas;
    for (const auto& r : rs) filas << r.texto("casilla") + "=" + r.texto("i_valor");
    // 548, added after the snapshot, is gone and 520 is back. 547 returns as -50, not "(50)": the
    // amount is the same, but its text is rewritten with a plain sign.
    EXPECT_EQ(filas, (QStringList{"100=9", "520=100", "547=-50", "800=7"}));
}

// The four boxes are added with their signs: 5,000 + 1,000 - 2,000 = 4,000 goes to 106 and leaves
// "(0)" in 107, while -3,000 + 500 goes to 107 as "(2,500)" and leaves "0" in 106. Box 120 only
// makes sense with a loss, so a profit or a zero result empties and closes it.
TEST_F(Calculos, Casillas106Y107ConLa120) {
    // Box 120 starts open with an amount; Activar120 runs from the other look.
    struct Caso {
        const char* nombre;
        const char *c100, *c101, *c103, *c105;
        const char *c106, *c107, *c120;
        bool abierta120, trasActivar;
    } casos[] = {
        {"utilidad", "5,000", "", "1,000", "(2,000)", "4,000", "(0)", "", false, false},
        {"perdida", "", "(3,000)", "500", "", "0", "(2,500)", "7", true, true},
        {"cero", "", "(1,000)", "1,000", "", "0", "(0)", "", false, false},
        // four empty boxes: 120 left alone by both
        {"vacias", "", "", "", "", "", "", "7", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Casillas cas;
        Entorno e;
        cas.Habcasilla(120);
        cas.txtValor[120].setText("7");
        for (auto [n, v] : {std::pair{100, c.c100}, {101, c.c101}, {103, c.c103}, {105, c.c105}})
            cas.txtValor[n].setText(QString::fromLatin1(v));
        calculo::Calcular106y107(e.calculo(cas));
        EXPECT_EQ(cas.txtValor[106].Text(), QString(c.c106));
        EXPECT_EQ(cas.txtValor[107].Text(), QString(c.c107));
        EXPECT_EQ(cas.txtValor[120].Text(), QString(c.c120));
        EXPECT_EQ(cas.txtValor[120].Enabled(), c.abierta120);
        // Turns the look round before Activar120, so that a result which matches abierta120 can
        // only come from that call and not from the one before.
        if (c.abierta120)
            cas.Descasilla(120);
        else
            cas.Habcasilla(120);
        calculo::Activar120(e.calculo(cas));
        EXPECT_EQ(cas.txtValor[120].Enabled(), c.trasActivar);
    }
    // RefrescarPor empties 106 and 107 when the four boxes are, not while loading.
    pon(106, "1");
    pon(107, "(2)");
    e.cargando = true;
    calculo::RefrescarPor(e.calculo(cas));
    EXPECT_EQ(t(106), "1");
    e.cargando = false;
    calculo::RefrescarPor(e.calculo(cas));
    EXPECT_EQ(t(106), "");
    EXPECT_EQ(t(107), "");
    pon(106, "1");
    // One of the four boxes with text is enough for RefrescarPor to leave 106 as it is.
    pon(100, "5");
    calculo::RefrescarPor(e.calculo(cas));
    EXPECT_EQ(t(106), "1");
}

// Calcular108 adds up the stored balances of earlier losses and marks which years have one. Only
// with a loss in 107 does it also write 108 and set the pending rows to "0"; with "(0)" the box
// keeps "(2)" and 885 keeps its 3000.
TEST_F(Calculos, CompensacionDePerdidas) {
    struct Fila {
        const char *casilla, *valor;
    };
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        const char* c107;
        // In row "perdida" the sum is 10,000 + 5,000 - 500 + 1,234.5 = 15,734.5, rounded to
        // 15,735; the 3,000 of 885 and the 7 of 895 stay out of it.
        const char *c108, *total;
        std::vector<int> cargadas;
        std::vector<QString> pendientes;  // values of 885 and 838 after the run
    } casos[] = {
        {"sin filas", {}, "(1,234)", "(0)", "0", {}, {}},
        // 895 is no loss year's box; 0 and a negative balance are no balance
        {"perdida",
         {{"881", "10000"},
          {"837", "5000"},
          {"885", "3000"},
          {"895", "7"},
          {"882", "0"},
          {"883", "-500"},
          {"884", "1234.5"},
          {"838", "0"}},
         "(1,234)",
         "(15,735)",
         "15735",
         {0, 2, 3, 15},
         {"0", "0"}},
        // no loss this year: 108 and the rows stay, the total and flags follow
        {"sin perdida", {{"881", "10000"}, {"885", "3000"}}, "(0)", "(2)", "10000", {0}, {"3000"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia("TMPFKZEDET");
        for (const Fila& f : c.filas)
            fila("TMPFKZEDET", {{"casilla", f.casilla}, {"i_valor", f.valor}});
        Casillas cas;
        Entorno e;
        e.base = &db();
        calculo::Memoria m;
        cas.txtValor[107].setText(c.c107);
        cas.txtValor[108].setText("(2)");
        QString total = "x";
        bool cargada[16];
        // All flags start set, so the comparison of all sixteen also proves that the run clears
        // those of years without a balance.
        std::fill(std::begin(cargada), std::end(cargada), true);
        // The braces bundle the caller's own total and flags, which the calculation fills in.
        calculo::Calcular108(e.calculo(cas), m, {total, cargada});
        EXPECT_EQ(cas.txtValor[108].Text(), QString(c.c108));
        EXPECT_EQ(total, QString(c.total));
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(cargada[i], std::count(c.cargadas.begin(), c.cargadas.end(), i) > 0) << i;
        std::vector<QString> pendientes;
        // Descending order puts 885 before 838, the order in which pendientes lists them.
        for (const auto& r : db().abre("SELECT i_valor FROM TMPFKZEDET WHERE casilla IN "
                                       "('885', '838') ORDER BY casilla DESC"))
            pendientes.push_back(r.texto("i_valor"));
        EXPECT_EQ(pendientes, c.pendientes);
    }
    // Nothing while loading, not even the flags; Calcular108_2 runs anyway.
    e.cargando = true;
    // From here on the table still holds the rows of the last case, 881 with 10000 and 885 with
    // 3000, which is where the total of 10000 below comes from. Emptying the table after the loop
    // would break these checks.
    calculo::Memoria m;
    QString total = "x";
    bool cargada[16] = {false, true};
    calculo::Calcular108(e.calculo(cas), m, {total, cargada});
    EXPECT_EQ(total, "x");
    EXPECT_TRUE(cargada[1]);
    calculo::Calcular108_2(e.calculo(cas), m, {total, cargada});
    EXPECT_EQ(total, "10000");
    EXPECT_TRUE(cargada[0]);
    EXPECT_FALSE(cargada[1]);
}

}  // namespace
