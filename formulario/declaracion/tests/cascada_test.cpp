// One keystroke's whole road through the engine on a form whose working,
// stored and assistant tables hold rows: every box on the way, the rows
// the cascade changes and the modified flag, and what the load leaves out.
#include <gtest/gtest.h>

#include <QApplication>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "formulario/declaracion/tests/forma_prueba.h"

using namespace declaracion;

namespace {

struct Cascada : ::testing::Test, prueba::SuiteMotor, prueba::Forma {
    Cascada() {
        fila("DET", {{"casilla", "520"}, {"i_valor", "1000"}});  // an addition
        fila("DET", {{"casilla", "547"}, {"i_valor", "500"}});   // a deduction
        fila("TMPACTA", {{"per_pag", "201803"}, {"tipo_asist", "4"}, {"saluti", "2000"}});
        fila("TMPACTA", {{"per_pag", "201904"}, {"tipo_asist", "9"}, {"saluti", "300"}});
        fila("TMPFKZEDET", {{"casilla", "881"}, {"i_valor", "10000"}});  // 2002 balance
        fila("TMPFKZEDET", {{"casilla", "885"}, {"i_valor", "3000"}});   // its compensation
        // The load's closing calculations.
        form.Calcular128(128);
        form.Calcular131(131);
        form.Modificado = false;
        rastro.clear();
    }
    QString fila885() {
        return suite.base()
            .escalar("SELECT i_valor FROM TMPFKZEDET WHERE casilla = '885'")
            .toString();
    }
    void comprueba(const std::vector<std::pair<int, const char*>>& esperadas) {
        for (const auto& [n, v] : esperadas) EXPECT_EQ(t(n), QString::fromUtf8(v)) << n;
    }
};

TEST_F(Cascada, UnaTeclaConUtilidad) {
    // box 279 open, as the ITAN's "Si" with its annex's "No" leave it
    form.txtValor[279].setEnabled(true);
    pon(461, "100,000");
    comprueba({{463, "100,000"}, {466, "100,000"}, {467, "(0)"},      {470, "100,000"},
               {471, "(0)"},     {484, "100,000"}, {485, "(0)"},      {487, "100,000"},
               {489, "(0)"},     {100, "100,000"}, {101, "(0)"},      {103, "1,000"},
               {105, "500"},     {106, "100,500"}, {107, "(0)"},      {120, ""},
               {108, ""},        {110, "100,500"}, {111, "(10,000)"}, {113, "29,648"},
               {686, "0.2965"},  {610, "29.65"},   {128, "(2,000)"},  {131, "(300)"},
               {504, "29,648"},  {506, "27,648"},  {138, "0"},        {139, "27,348"},
               {137, ""},        {505, "27,348"},  {146, "27,348"},   {279, "0"}});
    EXPECT_EQ(estado::TasaImpuesto, "29.5");
    EXPECT_EQ(form.TxtTotalSaldo, "10000");
    EXPECT_EQ(fila885(), "3000");  // no loss this year
    EXPECT_TRUE(form.Modificado);
    // Profit boxes before loss boxes, the statement before the tax.
    const std::vector<int> orden = escritas();
    auto pos = [&](int n) { return std::find(orden.begin(), orden.end(), n) - orden.begin(); };
    EXPECT_LT(pos(487), pos(100));
    EXPECT_LT(pos(103), pos(106));
    EXPECT_LT(pos(110), pos(113));
    EXPECT_LT(pos(113), pos(504));
    EXPECT_LT(pos(506), pos(139));
}

TEST_F(Cascada, UnaTeclaConPerdida) {
    pon(461, "100,000");
    pon(464, "150,000");
    comprueba({{463, "100,000"},
               {466, "0"},
               {467, "(50,000)"},
               {489, "(50,000)"},
               {100, "0"},
               {101, "(50,000)"},
               {106, "0"},
               {107, "(49,500)"},
               {108, "(10,000)"},
               {110, "0"},
               {113, "0"},
               {686, "0.0000"},
               {610, "1.5"},
               {504, "0"},
               {506, "(2,000)"},
               {138, "(2,300)"},
               {139, "0"},
               {505, "0"}});
    EXPECT_TRUE(form.txtValor[120].Enabled());
    EXPECT_TRUE(form.PerdidaCargada[0]);
    EXPECT_EQ(fila885(), "0");  // the compensations of a loss year are zeroed
}

TEST_F(Cascada, MientrasCargaSoloLoPermitido) {
    form.Cargando = true;
    pon(461, "100,000");
    comprueba({{463, "100,000"},
               {487, "100,000"},
               {100, "100,000"},
               {103, "1,000"},
               {105, "500"},
               {106, "100,500"},
               {107, "(0)"},
               {110, ""},
               {113, ""},
               {504, ""}});
    EXPECT_FALSE(form.Modificado);
    EXPECT_EQ(escrituras(110), 0);
    EXPECT_EQ(escrituras(113), 0);
    EXPECT_EQ(escrituras(139), 0);
    EXPECT_EQ(escrituras(146), 0);
    EXPECT_EQ(fila885(), "3000");
    // The load's end computes the rest.
    form.Cargando = false;
    form.Calcular110y111();
    EXPECT_EQ(t(113), "29,648");
    EXPECT_EQ(t(139), "27,348");
}

}  // namespace
