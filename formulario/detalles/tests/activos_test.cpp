// The movement annexes' figures as tables of the grid's texts.
#include <gtest/gtest.h>

#include "formulario/detalles/activos/movimiento.h"

namespace {

using namespace activos;

// Parentheses negate and grouping commas are dropped. Text with no leading digits counts as 0,
// while reading stops at the first letter, so "12a" gives 12. Decimals come back as a whole
// number: 1234.6 gives 1235.
TEST(Activos, ElValorDeUnaCaja) {
    const struct {
        const char* texto;
        double valor;
    } casos[] = {{"", 0},    {"  ", 0},   {"1,234", 1234}, {"(1,234)", -1234}, {"(0)", 0},
                 {"abc", 0}, {"12a", 12}, {"-15", -15},    {"1234.6", 1235}};
    for (const auto& c : casos) EXPECT_EQ(ValorCaja(c.texto), c.valor) << c.texto;
}

// Initial balance, six additions, two retirements; the charges of the
// depreciation annex, with its single retirement.
TEST(Activos, ElSaldoFinalDeUnaClase) {
    // Retirements lower the balance whether or not they carry parentheses: 1,000 + 500 - 200 - 100
    // gives 1,200, and plain 200 and 100 leave 700. A negative result is floored, so 100 - 1,000
    // gives "0". Nine blanks give a blank, but a single "0" among them is enough for "0".
    const struct {
        QStringList nueve;
        const char* saldo;
    } costo[] = {
        {{"", "", "", "", "", "", "", "", ""}, ""},
        {{"1,000", "500", "", "", "", "", "", "(200)", "(100)"}, "1,200"},
        {{"1,000", "", "", "", "", "", "", "200", "100"}, "700"},
        {{"100", "", "", "", "", "", "", "(1,000)", ""}, "0"},
        {{"", "", "", "", "", "", "", "", "0"}, "0"},
        {{"-50", "", "", "", "", "", "", "", ""}, "0"},
        {{"1,234,567", "1", "1", "1", "1", "1", "1", "", ""}, "1,234,573"},
    };
    for (const auto& c : costo)
        EXPECT_EQ(CalcularTotalCosto(c.nueve), c.saldo) << c.nueve.join("|").toStdString();
    // The same rules with eight texts, the last being the retirement: 10,000 + 100 + 200 - 500 =
    // 9,800, and 100 - 900 is floored to "0".
    const struct {
        QStringList ocho;
        const char* saldo;
    } depreciacion[] = {
        {{"", "", "", "", "", "", "", ""}, ""},
        {{"10,000", "100", "200", "", "", "", "", "(500)"}, "9,800"},
        {{"100", "", "", "", "", "", "", "(900)"}, "0"},
    };
    for (const auto& c : depreciacion)
        EXPECT_EQ(CalcularTotalDepreciacion(c.ocho), c.saldo) << c.ocho.join("|").toStdString();
    EXPECT_EQ(CalcularTotCarPer({"", "", "", "", "", ""}), "");
    EXPECT_EQ(CalcularTotCarPer({"1,000", "", "250", "", "", ""}), "1,250");
    EXPECT_EQ(CalcularTotCarPer({"-1,000", "", "250", "", "", ""}), "-750") << "no floor";
}

TEST(Activos, LosTotalesDeColumnaYDeCasilla) {
    // Ten texts, one per asset class. The flag marks a retirement column, whose total is written
    // in parentheses: 1,000 and 500 give "(1,500)".
    const QStringList vacias(10, QString());
    EXPECT_EQ(TotalColumna(vacias, false), "");
    EXPECT_EQ(TotalColumna(QStringList(10, " "), true), "") << "trimmed";
    QStringList retiros = vacias;
    retiros[0] = "(1,000)";
    retiros[4] = "(500)";
    EXPECT_EQ(TotalColumna(retiros, true), "(1,500)");
    QStringList montos = vacias;
    montos[2] = "2,000";
    montos[9] = "1";
    EXPECT_EQ(TotalColumna(montos, false), "2,001");

    EXPECT_EQ(TotalCasilla(vacias, false), "");
    EXPECT_EQ(TotalCasilla(QStringList(10, " "), false), "0") << "untrimmed on the cost annex";
    EXPECT_EQ(TotalCasilla(QStringList(10, " "), true), "") << "trimmed on the depreciation";
    EXPECT_EQ(TotalCasilla(montos, true), "2,001");
    // A negative box total is floored as well: -10 gives "0".
    QStringList negativos = vacias;
    negativos[0] = "-10";
    EXPECT_EQ(TotalCasilla(negativos, false), "0");
    EXPECT_EQ(ResultadoCasilla("1,234,567"), "1234567");
    EXPECT_EQ(ResultadoCasilla(""), "");
}

TEST(Activos, LaPosicionDelMarco) {
    // The first argument acts as a percentage of the width. At 0 the frame sits at 23% of it, 9495
    // * 0.23 = 2183.85; any other value tested moves it left by that share, 9495 * 0.45 = 4272.75.
    EXPECT_FLOAT_EQ(IzquierdaMarco(0, 9495), 2183.85f);
    EXPECT_FLOAT_EQ(IzquierdaMarco(45, 9495), -4272.75f);
    EXPECT_FLOAT_EQ(IzquierdaMarco(1, 9495), -94.95f);
    EXPECT_FLOAT_EQ(IzquierdaMarco(0, 9375), 2156.25f);
}

TEST(Activos, LasSubCasillas) {
    // Box 317 skips 320 and jumps from 324 to 395, and box 328 jumps from 559 to 594, so the
    // numbers can't be computed as a base plus the class.
    const struct {
        const char* casilla;
        std::vector<int> nueve;
    } casos[] = {
        {"317", {318, 319, 321, 322, 323, 324, 395, 396, 397}},
        {"380", {601, 602, 603, 604, 605, 606, 607, 608, 609}},
        {"381", {611, 612, 613, 614, 615, 616, 617, 618, 619}},
        {"382", {621, 622, 623, 624, 625, 626, 627, 628, 629}},
        {"328", {555, 556, 557, 558, 559, 594, 595, 596, 597}},
        {"383", {631, 632, 633, 634, 635, 636, 637, 638, 639}},
    };
    for (const auto& c : casos) {
        std::vector<int> r;
        for (int i = 1; i <= 9; ++i) r.push_back(SubCasilla(c.casilla, i));
        EXPECT_EQ(r, c.nueve) << c.casilla;
        EXPECT_EQ(SubCasilla(c.casilla, 10), 0) << "class 10 has no DET row";
        // Every sub-casilla lies in a range the save deletes.
        for (int s : c.nueve) {
            bool dentro = false;
            // A sub-box outside these ranges would keep its old row when the box is saved again.
            for (const auto& [a, b] : RangosSubCasillas(c.casilla)) dentro |= s >= a && s <= b;
            EXPECT_TRUE(dentro) << c.casilla << " " << s;
        }
    }
    EXPECT_EQ(SubCasilla("301", 1), 0);
    EXPECT_TRUE(RangosSubCasillas("301").empty());
}

// A blank stays blank instead of turning into zero, in both directions. Parentheses are stored as
// a minus sign; on loading, the flag puts them back whatever the stored sign, so "-1234" and
// "1234" both show "(1,234)".
TEST(Activos, LosMontosGuardadosYCargados) {
    EXPECT_EQ(MontoGuardado("", "#########0"), "");
    EXPECT_EQ(MontoGuardado("  ", "#########0"), "");
    EXPECT_EQ(MontoGuardado("1,234", "#########0"), "1234");
    EXPECT_EQ(MontoGuardado("(1,234)", "#########0"), "-1234");
    EXPECT_EQ(MontoGuardado("0", "##########0"), "0");
    EXPECT_EQ(MontoCargado("-1234", true), "(1,234)");
    EXPECT_EQ(MontoCargado("1234", true), "(1,234)");
    EXPECT_EQ(MontoCargado("1234", false), "1,234");
    EXPECT_EQ(MontoCargado(" ", true), "");
    EXPECT_EQ(MontoCargado("", false), "");
}

}  // namespace
