// The debt section of the declaration form: credits, the balance for or
// against the taxpayer, the debt and the amount to pay, and the
// financial-transactions tax column, driven on a form that is never shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/estado.h"

using namespace controles;
using namespace declaracion;

namespace {

struct Forma : prueba::Forma {
    void total(const char* control, const QString& v) {
        form.Control<CajaTexto>(QString::fromLatin1(control))->setText(v);
    }
    // Closed means disabled and grey, open means enabled and white. The two are not opposites: a
    // disabled white box is neither, so a failed cerrada does not mean that the box is open.
    bool cerrada(int n) const {
        return !form.txtValor[n].Enabled() && form.txtValor[n].BackColor() == texto::vbButtonFace;
    }
    bool abierta(int n) const {
        return form.txtValor[n].Enabled() && form.txtValor[n].BackColor() == texto::vbWhite;
    }
};

// The fixture is itself a form; tests with a table of cases make a new Forma for each, so that
// options and closed boxes do not carry over.
struct Deuda : ::testing::Test, prueba::SuiteMotor, Forma {};

TEST_F(Deuda, CreditosSinYConDevolucion) {
    EXPECT_EQ(t(504), "");
    pon(113, "1,000");
    EXPECT_EQ(t(504), "1,000");
    EXPECT_EQ(t(506), "1,000");
    // The sign of a credit is ignored: 1,000 - 600 - 500 = -100, which 504 shows as 0.
    pon(123, "(600)");
    pon(125, "500");  // credits by their magnitude, never below 0
    EXPECT_EQ(t(504), "0");
    pon(125, "");
    pon(123, "");
    pon(113, "");
    EXPECT_EQ(t(504), "");
    EXPECT_EQ(t(506), "0");  // never blank
    // Box 506 has no floor, unlike 504: 100 - 300 shows as (200).
    pon(113, "100");
    pon(124, "300");
    EXPECT_EQ(t(506), "(200)");
}

// A chosen sector replaces 113 as the base of 504 by its own total. The amounts typed in 113 serve
// to start the cascade. An empty mining total gives an empty 504, without falling back to the 700
// or to 113.
TEST_F(Deuda, SectoresUsanSusTotales) {
    total("txtTotalHidrocar", "700");
    total("txtTotalImpuestoRenta", "2,000");
    elige("OptHidrocarburos", 1);
    pon(113, "50");
    EXPECT_EQ(t(504), "700");
    elige("OptMineria", 1);
    pon(113, "60");
    EXPECT_EQ(t(504), "2,000");  // the mining total wins
    total("txtTotalImpuestoRenta", "");
    pon(113, "70");
    EXPECT_EQ(t(504), "");
}

TEST_F(Deuda, SaldoAFavorDelFiscoODelContribuyente) {
    struct Caso {
        const char* nombre;
        std::function<void(Forma&)> prepara;
        const char *c113, *c124, *c142, *c137;
        const char *c138, *c139, *c505;
        // False means that the state of 137 is not checked, not that it must be open.
        bool c137cerrada;
    } casos[] = {
        {"a favor del fisco", [](Forma&) {}, "2,500", "", "40", "", "0", "2,500", "2,540", true},
        {"ceros", [](Forma&) {}, "0", "", "", "", "0", "0", "0", true},
        {"a favor del contribuyente", [](Forma&) {}, "0", "700", "", "", "(700)", "0", "0", false},
        {"devolucion", [](Forma&) {}, "0", "700", "", "1", "(700)", "0", "0", false},
        {"aplicacion", [](Forma&) {}, "0", "700", "", "2", "(700)", "0", "0", false},
        {"convenio", [](Forma& p) { p.elige("OptConvEstab", 1); }, "0", "700", "5", "2", "(700)",
         "0", "5", false},
        {"inafecto", [](Forma& p) { p.form.Inafecto = "1"; }, "2,500", "", "", "", "", "", "0",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Forma p;
        // The options and the Inafecto mark have to be in place before the amounts, whose cascades
        // read them. With 2,500 in 113 and 40 in 142, 139 is 2,500 and 505 is 2,540; with 124 at
        // 700 the balance turns to (700) in 138 and 505 keeps just what 142 holds.
        c.prepara(p);
        p.pon(142, c.c142);
        p.pon(137, c.c137);
        p.pon(113, c.c113);
        p.pon(124, c.c124);
        EXPECT_EQ(p.t(138), c.c138);
        EXPECT_EQ(p.t(139), c.c139);
        EXPECT_EQ(p.t(505), c.c505);
        if (c.c137cerrada) {
            EXPECT_TRUE(p.cerrada(137));
            EXPECT_EQ(p.t(137), "");
        }
    }
}

TEST_F(Deuda, InafectoCierraLosPagos) {
    // Typed before the option is chosen, so that the test sees amounts already present being
    // emptied.
    pon(144, "10");
    pon(145, "20");
    elige("OptInafectacion", 1);
    pon(113, "900");
    for (int n : {138, 139, 141, 144, 145}) EXPECT_EQ(t(n), "") << n;
    for (int n : {141, 144, 145}) EXPECT_TRUE(cerrada(n)) << n;
    EXPECT_EQ(t(505), "0");
}

TEST_F(Deuda, SaldoDeLaDeudaYPago) {
    pon(113, "1,000");
    EXPECT_EQ(t(505), "1,000");
    pon(141, "300");
    // Box 141 and 144 subtract and 145 adds: 1,000 - 300 - 900 + 50 = -150. With 144 at 100 the
    // same sum gives 650.
    pon(144, "900");
    pon(145, "50");
    EXPECT_EQ(t(146), "0");  // -150 floors at 0
    pon(144, "100");
    EXPECT_EQ(t(146), "650");

    EXPECT_EQ(form.SaldoDeudaTrib(), "");
    pon(180, "1200");
    EXPECT_EQ(form.SaldoDeudaTrib(), "1,200");
    EXPECT_EQ(form.FormaDePagoQVR1.importe, "1,200");
    // The payment amount is 180 plus 181, and typing in 181 refreshes it without another call to
    // SaldoDeudaTrib.
    pon(181, "5");
    EXPECT_EQ(form.FormaDePagoQVR1.importe, "1,205");
}

TEST_F(Deuda, CargandoSoloCreditos) {
    form.Cargando = true;
    pon(113, "1,000");  // the whole row of 113 waits for the load's end
    EXPECT_EQ(t(504), "");
    // During the load 123 still updates the credits, 1,000 - 100 = 900, while the debt boxes after
    // them stay empty.
    pon(123, "100");
    EXPECT_EQ(t(504), "900");
    EXPECT_EQ(t(506), "900");
    EXPECT_EQ(t(139), "");
    EXPECT_EQ(t(505), "");
    EXPECT_EQ(t(146), "");
}

// 157 is 155 less 156, 158 is 15% of 155, and 159 is 157 less 158, with both differences floored
// at 0. For 1,000,001 that is 150,000 and 850,001, and 160 takes one ten-thousandth, 85. An empty
// 155 leaves 158 empty, not 0.
TEST_F(Deuda, ImpuestoALasTransacciones) {
    struct Caso {
        const char *c155, *c156;
        const char *c157, *c158, *c159, *c160, *c161, *c565, *c165;
    } casos[] = {
        {"1,000,000", "800,000", "200,000", "150,000", "50,000", "5", "5", "5", "5"},
        {"1,000", "2,000", "0", "150", "0", "0", "0", "0", "0"},
        {"", "2,000", "0", "", "0", "0", "0", "0", "0"},
        {"1,000,001", "", "1,000,001", "150,000", "850,001", "85", "85", "85", "85"},
        {"", "", "", "", "", "", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.c155);
        Forma p;
        p.pon(155, c.c155);
        p.pon(156, c.c156);
        EXPECT_EQ(p.t(157), c.c157);
        EXPECT_EQ(p.t(158), c.c158);
        EXPECT_EQ(p.t(159), c.c159);
        EXPECT_EQ(p.t(160), c.c160);
        EXPECT_EQ(p.t(161), c.c161);
        EXPECT_EQ(p.t(565), c.c565);
        EXPECT_EQ(p.t(165), c.c165);
    }
    pon(159, "12,345");
    EXPECT_EQ(t(160), "1");  // 1.2345
    pon(159, "5,000");
    EXPECT_EQ(t(160), "1");  // 0.5, half away from zero
    pon(163, "10");
    EXPECT_EQ(t(165), "0");
    // 1 - 10 + 20 = 11: the sum starts again from the boxes, not from the 0 shown before, which
    // would give 20.
    pon(164, "20");
    EXPECT_EQ(t(165), "11");
}

TEST_F(Deuda, AbreYCierraCadaImpuesto) {
    pon(160, "7");
    ASSERT_EQ(t(565), "7");
    pon(181, "30");
    // Closing puts 181 to 0 but blanks 565. Opening again does not bring the 30 back, and 161
    // stays disabled.
    form.HabilitaCasillasITF(false);
    EXPECT_EQ(t(181), "0");
    EXPECT_EQ(t(565), "");
    for (int n : {161, 163, 181, 143, 164}) EXPECT_TRUE(cerrada(n)) << n;
    form.HabilitaCasillasITF(true);
    EXPECT_EQ(t(181), "0");
    for (int n : {163, 181, 143, 164}) EXPECT_TRUE(abierta(n)) << n;
    EXPECT_FALSE(form.txtValor[161].Enabled());

    pon(113, "400");
    ASSERT_EQ(t(505), "400");
    // The same pattern for income tax: 180 goes to 0, 505 is blanked, and 139 remains closed after
    // reopening.
    form.HabilitaCasillasRenta(false);
    EXPECT_EQ(t(505), "");
    EXPECT_EQ(t(180), "0");
    for (int n : {137, 138, 139, 144, 180, 141, 145}) EXPECT_TRUE(cerrada(n)) << n;
    form.HabilitaCasillasRenta(true);
    for (int n : {144, 180, 141, 145}) EXPECT_TRUE(abierta(n)) << n;
    EXPECT_TRUE(cerrada(139));
}

}  // namespace
