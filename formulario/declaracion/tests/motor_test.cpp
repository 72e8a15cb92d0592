// The box engine driven on a form that is never shown: the write trace, the
// step trace and the recording message service.
#include <gtest/gtest.h>

#include <QApplication>

#include "comun/utilitario/utilitario.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/estado.h"

using namespace controles;
using namespace declaracion;

namespace {

struct Motor : ::testing::Test, prueba::SuiteMotor, prueba::Forma {
    QStringList pasos;

    Motor() { form.setRastroPasos(&pasos); }
    // The net-assets tax payments: one assistant row, box 131 recomputed.
    void itan(const char* saluti) {
        suite.base().ejecuta("DELETE FROM TMPACTA WHERE tipo_asist = '9'");
        fila("TMPACTA", {{"per_pag", "201801"}, {"tipo_asist", "9"}, {"saluti", saluti}});
        form.Calcular131(131);
    }
};

TEST_F(Motor, CadenaDeResultados) {
    struct Caso {
        std::vector<std::pair<int, const char*>> entradas;
        std::vector<std::pair<int, const char*>> esperadas;
    } casos[] = {
        // Net sales never negative; every pair starts from 0 / (0).
        {{{461, "1,000"}, {462, "1,500"}},
         {{463, "0"},
          {466, "0"},
          {467, "(0)"},
          {487, "0"},
          {489, "(0)"},
          {100, "0"},
          {101, "(0)"}}},
        // Operands by their magnitude.
        {{{461, "(1,000)"}, {464, "-400"}}, {{463, "1,000"}, {466, "600"}, {467, "(0)"}}},
        {{{461, "1500"}, {464, "2000"}}, {{466, "0"}, {467, "(500)"}, {470, "0"}, {471, "(500)"}}},
        {{{461, "1500"}, {464, "1000"}, {468, "-300"}}, {{466, "500"}, {470, "200"}, {471, "(0)"}}},
        // A loss before tax of 2,000 and a tax of 100.
        {{{461, "0"}, {480, "2000"}, {490, "100"}},
         {{487, "0"},
          {489, "(2,000)"},
          {100, "0"},
          {101, "(2,000)"},
          {492, "0"},
          {493, "(2,100)"}}},
        // A profit of 2,000: 481 adds.
        {{{461, "2500"}, {481, "700"}, {480, "(1,200)"}, {490, "500"}},
         {{487, "2,000"},
          {489, "(0)"},
          {100, "2,000"},
          {101, "(0)"},
          {492, "1,500"},
          {493, "(0)"}}},
    };
    for (const Caso& c : casos) {
        for (int n = 461; n <= 493; ++n)
            if (form.casillas.Existe(n)) pon(n, QString());
        for (const auto& [n, v] : c.entradas) pon(n, QString::fromUtf8(v));
        for (const auto& [n, v] : c.esperadas) EXPECT_EQ(t(n), QString::fromUtf8(v)) << n;
    }
}

TEST_F(Motor, UnaTeclaRecorreLaCadena) {
    pon(461, "5");
    // Profit box before loss box at every step, 100 and 101 after 487 and 489.
    const std::vector<int> orden = escritas();
    auto pos = [&](int n) { return std::find(orden.begin(), orden.end(), n) - orden.begin(); };
    EXPECT_EQ(orden.front(), 461);
    EXPECT_LT(pos(463), pos(466));
    EXPECT_LT(pos(466), pos(467));
    EXPECT_LT(pos(487), pos(489));
    EXPECT_LT(pos(489), pos(100));
    EXPECT_LT(pos(100), pos(101));
    EXPECT_EQ(t(492), "5");
    EXPECT_TRUE(pasos.contains("461:Calcular463()"));
    EXPECT_TRUE(pasos.contains("463:ReglaBalanceComprobacion()"));
    EXPECT_TRUE(pasos.contains("100:Calcular110y111()"));
    EXPECT_TRUE(pasos.contains("110:Calcular113()") || t(110).isEmpty());
}

TEST_F(Motor, TotalesDelBalance) {
    elige("OptPlan", 1);
    EXPECT_EQ(t(330), "");
    pon(300, "0");
    EXPECT_EQ(t(330), "0");
    pon(303, "500");  // rewritten in parentheses, subtracted by magnitude
    EXPECT_EQ(t(303), "(500)");
    EXPECT_EQ(t(330), "(500)");
    pon(300, "-734");
    EXPECT_EQ(t(330), "(1,234)");
    pon(331, "-1,234");
    EXPECT_EQ(t(342), "-1,234");
    EXPECT_EQ(t(356), "0");
    EXPECT_EQ(t(358), "(1,234)");
    pon(331, "");
    EXPECT_EQ(t(342), "");
    pon(353, "(2,000)");
    EXPECT_EQ(t(356), "(2,000)");
    EXPECT_EQ(t(358), "(2,000)");
    // The other layout computes nothing under plan 1.
    pon(401, "5");
    EXPECT_EQ(t(412), "");

    elige("OptPlan", 2);
    pon(303, "1500");
    EXPECT_EQ(t(303), "1500");
    EXPECT_EQ(t(330), "(1,234)");
    pon(402, " ");
    pon(401, "");
    EXPECT_EQ(t(412), "0");  // spaces are not empty
    pon(401, "-1234");
    EXPECT_EQ(t(412), "-1,234");
    pon(367, "1500");
    EXPECT_EQ(t(367), "(1,500)");
    EXPECT_EQ(t(390), "(1,500)");
    pon(417, "300");
    EXPECT_EQ(t(425), "(300)");
    EXPECT_EQ(t(426), "(1,534)");
}

TEST_F(Motor, ModificadoFueraDeLaCarga) {
    form.Cargando = true;
    pon(207, "x");
    pon(461, "100");
    EXPECT_FALSE(form.Modificado);
    EXPECT_EQ(t(463), "100");  // the chain runs while loading
    form.Cargando = false;
    form.Modificado = false;  // the load's end
    pon(610, "1");
    EXPECT_TRUE(form.Modificado);
}

TEST_F(Motor, CondicionesDeFila) {
    // Box 128 shows the total of its assistant rows, whatever is typed.
    fila("TMPACTA", {{"per_pag", "201803"}, {"tipo_asist", "4"}, {"saluti", "5"}});
    auto valen = [&](std::initializer_list<std::pair<int, const char*>> esperadas) {
        for (const auto& [n, v] : esperadas) EXPECT_EQ(t(n), QString::fromLatin1(v)) << n;
    };
    // While loading, 128 still totals its rows and carries them into 506,
    // but the balance and its debt wait, and 113 runs nothing at all.
    form.Cargando = true;
    pon(128, "9");
    valen({{128, "(5)"}});
    pon(128, "(5)");
    valen({{128, "(5)"}, {506, "(5)"}});
    pon(113, "5");
    valen({{504, ""}, {506, "(5)"}, {138, ""}, {139, ""}, {505, ""}, {146, ""}});

    // Out of the load both rows run whole: the tax, 506, the balance, 146.
    form.Cargando = false;
    suite.base().ejecuta("UPDATE TMPACTA SET saluti = '6'");
    pon(128, "(6)");
    valen({{128, "(6)"}, {506, "(6)"}, {138, "(6)"}, {139, "0"}, {505, "0"}, {146, "0"}});
    pon(113, "20");
    valen({{504, "20"}, {506, "14"}, {138, "0"}, {139, "14"}, {505, "14"}, {146, "14"}});

    // The parentheses rule belongs to box 303 only.
    elige("OptPlan", 1);
    pon(304, "7");
    EXPECT_EQ(t(304), "7");
    pon(303, "7");
    EXPECT_EQ(t(303), "(7)");
}

TEST_F(Motor, ParesExcluyentes) {
    prueba::PasaIdentificacion(form);
    pon(481, "200");
    pon(483, "0");
    EXPECT_TRUE(esc.textos().isEmpty());
    escritas();
    esc.responde(mensajes::vbYes);
    pon(483, "50");
    // the focus moves to the financial statements, whose page shows its notice
    ASSERT_EQ(esc.cajas().size(), 2u);
    EXPECT_TRUE(esc.cajas()[1].texto.startsWith("La información del Resumen de los EEFF"));
    EXPECT_EQ(esc.cajas()[0].texto, QString("Las casillas 483 y 481 son excluyentes.") + QChar(10) +
                                        "¿Desea registrar información en la casilla 483?.");
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbYesNo + mensajes::vbQuestion);
    EXPECT_EQ(t(481), "");
    EXPECT_EQ(t(483), "50");
    // The cleared box's change runs inside the question's step.
    const std::vector<int> orden = escritas();
    ASSERT_GE(orden.size(), 2u);
    EXPECT_EQ(orden[0], 483);
    EXPECT_EQ(orden[1], 481);
    EXPECT_EQ(t(484), "0");
    EXPECT_EQ(t(485), "(50)");

    esc.limpia();
    esc.responde(mensajes::vbNo);
    pon(481, "(300)");
    EXPECT_EQ(esc.textos().size(), 1);
    EXPECT_EQ(t(481), "");
    EXPECT_EQ(t(483), "50");

    // Plan pairs only under their plan.
    esc.limpia();
    pon(352, "1");
    pon(353, "1");
    EXPECT_TRUE(esc.textos().isEmpty());
    elige("OptPlan", 1);
    pon(353, "2");
    EXPECT_EQ(esc.textos().size(), 1);
    EXPECT_EQ(t(352), "");
    EXPECT_EQ(t(356), "(2)");
}

TEST_F(Motor, Casilla142) {
    pon(481, "100");
    EXPECT_TRUE(form.txtValor[142].Enabled());
    EXPECT_FALSE(form.txtValor[142].Locked());
    EXPECT_TRUE(estado::HayReiHidrocarburos);
    pon(481, "");
    EXPECT_TRUE(form.txtValor[142].Enabled());
    estado::HayReiHidrocarburos = false;
    pon(481, "0");
    EXPECT_FALSE(form.txtValor[142].Enabled());
    EXPECT_TRUE(form.txtValor[142].Locked());
}

TEST_F(Motor, Casilla279) {
    // open, as the ITAN's "Si" with its annex's "No" leave it
    form.txtValor[279].setEnabled(true);
    pon(506, "300");
    itan("1000");
    EXPECT_EQ(t(131), "(1,000)");
    EXPECT_EQ(t(279), "700");
    pon(506, "250");
    EXPECT_EQ(t(279), "-750");
    pon(506, "0");
    EXPECT_EQ(t(279), "(1,000)");
    pon(506, "5000");
    EXPECT_EQ(t(279), "0");
    pon(279, "x");
    itan("900");
    EXPECT_EQ(t(279), "x");
    form.Cargando = true;
    pon(506, "(5)");
    EXPECT_EQ(t(279), "x");
    // closed (the ITAN not declared, or its annex), it is written by neither
    form.Cargando = false;
    pon(279, "");
    form.txtValor[279].setEnabled(false);
    itan("1000");
    pon(506, "300");
    pon(506, "0");
    EXPECT_EQ(t(279), "");
}

TEST_F(Motor, SaldoAFavor137) {
    // Box 131 ends with the whole handling of 137.
    pon(506, "(300)");
    pon(139, "0");
    pon(137, "1");
    itan("100");
    EXPECT_EQ(t(138), "(400)");
    EXPECT_TRUE(form.txtValor[137].Enabled());
    pon(137, "2");
    EXPECT_EQ(t(138), "(300)");
    pon(506, "300");
    itan("500");
    pon(137, "1");
    EXPECT_EQ(t(138), "(200)");
    pon(137, "2");
    EXPECT_EQ(t(138), "(0)");
    pon(139, "1,5");
    pon(137, "1");
    EXPECT_EQ(t(137), "");
    EXPECT_FALSE(form.txtValor[137].Enabled());
}

TEST_F(Motor, ValidaRuc) {
    prueba::PasaIdentificacion(form);
    utilitario::Utilitario util;
    estado::objUtilitario = &util;
    pon(208, "2010000000");  // ten characters
    EXPECT_TRUE(esc.textos().isEmpty());
    pon(208, "20100000000");
    EXPECT_EQ(esc.textos(), QStringList{"El RUC no es Válido."});
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
    EXPECT_EQ(form.SSTab1->Tab(), 5);
    EXPECT_EQ(t(208), "20100000000");
    esc.limpia();
    pon(226, "20100000000");  // not a taxpayer-number document type
    EXPECT_TRUE(esc.textos().isEmpty());
    form.Cargando = true;
    pon(208, "20100000001");
    EXPECT_TRUE(esc.textos().isEmpty());
}

TEST_F(Motor, MarcoDeArrastreYBalanceDeComprobacion) {
    auto* marco = form.Marco("FrameArrastre2005");
    pon(107, "5,000");
    EXPECT_TRUE(marco->Visible());
    EXPECT_EQ(form.Opciones("OptArrastre2005")->Seleccionado(), 0);
    // A 2002 balance alone keeps it shown; one of 2010 hides it.
    fila("TMPFKZEDET", {{"casilla", "881"}, {"i_valor", "100"}});
    pon(107, "5,001");
    EXPECT_TRUE(form.PerdidaCargada[0]);
    EXPECT_TRUE(marco->Visible());
    fila("TMPFKZEDET", {{"casilla", "898"}, {"i_valor", "-500"}});
    pon(107, "5,002");
    EXPECT_TRUE(form.PerdidaCargada[8]);
    EXPECT_FALSE(marco->Visible());
    suite.base().ejecuta("DELETE FROM TMPFKZEDET WHERE casilla = '898'");
    elige("OptTipoCont", 1);
    pon(107, "5,003");
    EXPECT_FALSE(marco->Visible());

    pon(463, "1");
    EXPECT_FALSE(form.SSTab3->TabEnabled(3));
    elige("OptActEco", 1);
    pon(473, "1");
    EXPECT_TRUE(form.SSTab3->TabEnabled(3));
}

TEST_F(Motor, FormaDePago) {
    form.FormaDePagoQVR1.formapago = "C";
    pon(180, "");
    EXPECT_EQ(form.FormaDePagoQVR1.formapago, "C");
    EXPECT_EQ(form.FormaDePagoQVR1.importe, "");
}

}  // namespace
