/*
 * Checks the amount type and the box readings against tables of texts and expected results.
 * Expected amounts are mostly given as unidades, in ten-thousandths, so a wrong last digit shows
 * without passing through a double. The cases set side by side readings that are easy to confuse:
 * Val against Convierte, Val against Monto, and half to even against half away from zero. The mask
 * table fixes what Format gives for the masks, which Monto and EnteroCasilla depend on.
 */
#include "comun/texto/montos.h"

#include <gtest/gtest.h>

#include "comun/texto/texto.h"

using texto::Moneda;

// In binary doubles 0.1 + 0.2 is not equal to 0.3; here both routes add 1000 and 2000 units and
// compare with 3000. The loop would likewise show any error that grows with the number of
// additions.
TEST(Moneda, SumasExactas) {
    EXPECT_EQ(Moneda::Val("0.10") + Moneda::Val("0.20"), Moneda::Val("0.30"));
    EXPECT_EQ(Moneda::DesdeDouble(0.1) + Moneda::DesdeDouble(0.2), Moneda::DesdeDouble(0.3));
    Moneda s;
    for (int i = 0; i < 1000; ++i) s += Moneda::Val("0.01");
    EXPECT_EQ(s, Moneda::DesdeEntero(10));
    EXPECT_EQ((Moneda::Val("5") - Moneda::Val("7.5")).aTexto(), "-2.5");
}

// "1,500" gives 10000 units, that is 1, because Val stops at the comma; Convierte reads the same
// text as 1500. "1.2.3" stops at the second point and gives 1.2.
TEST(Moneda, LeeComoVal) {
    // The last rows: blanks anywhere, a second point, half to even on the
    // dropped digits.
    struct Caso {
        const char* texto;
        std::int64_t unidades;
    } casos[] = {
        {"", 0},          {"abc", 0},        {"  12", 120000},     {"1 234.5", 12345000},
        {"1,500", 10000}, {"-0.25", -2500},  {"12.34567", 123457}, {"0.00005", 0},
        {"0.00015", 2},   {"0.000051", 1},   {"1e3", 10000000},    {"&H10", 160000},
        {"+7.", 70000},   {"3.5abc", 35000}, {"0012", 120000},     {"- 1\t2\n3", -1230000},
        {"1.2.3", 12000}, {"0.00025", 2},    {"0.00035", 4},
    };
    for (const auto& c : casos) EXPECT_EQ(Moneda::Val(c.texto).unidades(), c.unidades) << c.texto;
    // Plain digits up to the longest exact fast read, and just past it.
    EXPECT_EQ(Moneda::Val("99999999999999").unidades(), 999999999999990000);
    // Fifteen digits skip the fast read and go through the full loop. This is the largest whole
    // amount that fits.
    EXPECT_EQ(Moneda::Val("922337203685477").unidades(), 9223372036854770000);
}

// redondea sends ties away from zero, so -2.5 gives -3; half to even would give -2.
TEST(Moneda, RedondeoYTexto) {
    EXPECT_EQ(Moneda::Val("2.5").redondea().aTexto(), "3");
    EXPECT_EQ(Moneda::Val("-2.5").redondea().aTexto(), "-3");
    EXPECT_EQ(Moneda::Val("2.675").redondea(2).aTexto(), "2.68");
    EXPECT_EQ(Moneda::Val("1234.4999").redondea().aTexto(), "1234");
    // The double nearest to 2.675 is not exactly 2.675, yet the amount must come out as 26750
    // units.
    EXPECT_EQ(Moneda::DesdeDouble(2.675).aTexto(), "2.675");
    // Less than one unit of money: the sign must come from the whole value, as the integer part is
    // 0.
    EXPECT_EQ(Moneda::Val("-0.005").aTexto(), "-0.005");
    EXPECT_EQ(Moneda::Val("1000").aTexto(), "1000");
    EXPECT_EQ(Moneda().aTexto(), "0");
    // 15000 x 15000 is 225000000, divided by the scale 22500, that is 2.25.
    EXPECT_EQ((Moneda::Val("1.5") * Moneda::Val("1.5")).aTexto(), "2.25");
    EXPECT_EQ(Moneda::Val("-3").abs(), Moneda::Val("3"));
    EXPECT_LT(Moneda::Val("-3"), Moneda::Val("2"));
}

TEST(Moneda, DesdeValorGuardado) {
    EXPECT_EQ(Moneda::DesdeVariant(QVariant()).unidades(), 0);
    EXPECT_EQ(Moneda::DesdeVariant(QVariant(qlonglong(42))).aTexto(), "42");
    // A stored double goes through its decimal form, so 0.1 is 1000 units exactly.
    EXPECT_EQ(Moneda::DesdeVariant(QVariant(0.1)).unidades(), 1000);
    EXPECT_EQ(Moneda::DesdeVariant(QVariant(QString("17.25"))).aTexto(), "17.25");
}

TEST(Moneda, Desborde) {
    // The last amount in range; the next line's whole number is 9223372036854780000 units, just
    // past the int64 maximum.
    EXPECT_FALSE(Moneda::Val("922337203685477.5807").desbordada());
    EXPECT_TRUE(Moneda::Val("922337203685478").desbordada());
    EXPECT_TRUE(Moneda::DesdeDouble(1e300).desbordada());
    // Each operand fits by itself and only the sum leaves the range.
    EXPECT_TRUE((Moneda::Val("922337203685477") + Moneda::Val("1")).desbordada());
    // Each factor is 10^18 units and fits; the flag must come from the product. The exponent sends
    // both texts through the double reading.
    EXPECT_TRUE((Moneda::Val("1e14") * Moneda::Val("1e14")).desbordada());
}
using namespace texto;

// Ties go away from zero here, "12.5" to 13 and "-12.5" to -13, because the mask does the
// rounding.
TEST(Monto, LecturaDeUnaCasilla) {
    struct Caso {
        const char* texto;
        double monto;
    } casos[] = {
        {"1,234", 1234}, {"(1,234)", -1234}, {"12.5", 13},    {"-12.5", -13}, {"12abc", 12},
        {"", 0},         {"   ", 0},         {"abc", 0},      {" 77 ", 77},   {"-1,000", -1000},
        {"0", 0},        {"(0)", 0},         {"2,500", 2500},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(Monto(QString::fromUtf8(c.texto)), c.monto) << c.texto;
    // The raw leading number is another reading.
    EXPECT_DOUBLE_EQ(Val("1,234"), 1);
    // The bracket stops Val before any digit, hence 0 where Monto gives -1234.
    EXPECT_DOUBLE_EQ(Val("(1,234)"), 0);
}

TEST(Monto, OtrasMascaras) {
    EXPECT_DOUBLE_EQ(Monto("(1,234)", MascaraDigitos16), -1234);
    // This mask formats zero as the empty text, which must still read back as 0.
    EXPECT_DOUBLE_EQ(Monto("0", MascaraDigitos13), 0);
    EXPECT_DOUBLE_EQ(Monto("12.45", MascaraDecimal), 12.45);
    EXPECT_DOUBLE_EQ(Monto("12.455", MascaraDecimal), 12.46);
    EXPECT_DOUBLE_EQ(Monto("1,234.5", MascaraDigitos15), 1235);
}

// Blanks return 0 before any formatting. Brackets and thousands are understood only when the whole
// text is a number.
TEST(EnteroCasilla, VacioBlancosYNumeros) {
    EXPECT_DOUBLE_EQ(EnteroCasilla(""), 0);
    EXPECT_DOUBLE_EQ(EnteroCasilla("    "), 0);
    EXPECT_DOUBLE_EQ(EnteroCasilla("12.5"), 13);
    EXPECT_DOUBLE_EQ(EnteroCasilla("(3,000)"), -3000);
    EXPECT_DOUBLE_EQ(EnteroCasilla("4,150"), 4150);
    EXPECT_DOUBLE_EQ(EnteroCasilla("4,150x"), 4);  // not a number: its leading digits
}

// A lone TAB, LF or CR is empty, but " \t" is not: the trim removes the blank and leaves the TAB,
// and the single-character test looks at the untrimmed text. Underscores count only when there are
// exactly eight.
TEST(ValorVacio, TablaDeCasos) {
    EXPECT_TRUE(ValorVacio(QVariant()));
    struct Caso {
        const char* texto;
        bool vacio;
    } casos[] = {
        {"", true},
        {"   ", true},
        {"\t", true},
        {"\n", true},
        {"\r", true},
        {"________", true},
        {"  ________ ", true},
        {"\t\t", false},
        {" \t", false},
        {"\r\n", false},
        {"_______", false},
        {"0", false},
        {"__/__/____", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValorVacio(QString::fromUtf8(c.texto)), c.vacio) << '"' << c.texto << '"';
}

// The masks of the boxes' edit and display forms and of the results.
TEST(MascarasDeCasillas, Formatos) {
    // With one section the brackets are plain characters and the sign goes before them,
    // "-(1,234)"; a second section replaces the sign, "(1,234)". A "#" writes nothing for a
    // missing digit, so 0 can give "" and 0.5 gives ".50".
    struct Caso {
        const char* valor;
        const char* mascara;
        const char* salida;
    } casos[] = {
        {"1,234", MascaraEdicion, "1234"},
        {"", MascaraEdicion, ""},
        {"abc", MascaraEdicion, "abc"},
        {"1234", MascaraDisplay, "1,234"},
        {"1234", MascaraDisplayLarga, "1,234"},
        {"1234567890123", MascaraDisplayLarga, "1,234,567,890,123"},
        {"-1234", MascaraDisplay, "-1,234"},
        {"-1234", MascaraConSigno, "(1,234)"},
        {"1234", MascaraConSigno, "1,234"},
        {"-1234", MascaraParentesis, "-(1,234)"},
        {"3000", MascaraParentesis, "(3,000)"},
        {"0", MascaraParentesis, "(0)"},
        {"0", MascaraDigitos11, ""},
        {"12345678", MascaraDigitos11, "12345678"},
        {"0", MascaraDosDigitos, "0"},
        {"7", MascaraDosDigitos, "7"},
        {"(1,234)", MascaraDigitos16, "-1234"},
        {"0", MascaraDigitos12, ""},
        {"12.5", MascaraEntero, "13"},
        {"12.5", MascaraDecimal, "12.50"},
        {"0.5", MascaraDecimal, ".50"},
    };
    // The value is passed as text, as Monto does; a text that is no number, such as "abc", comes
    // back unchanged.
    for (const auto& c : casos)
        EXPECT_EQ(Format(QVariant(QString::fromUtf8(c.valor)), QString::fromLatin1(c.mascara)),
                  QString::fromUtf8(c.salida))
            << c.valor << " " << c.mascara;
}

// Unlike Val, the whole text must be a number: "12abc" is refused although Val reads 12 from it.
TEST(Moneda, ConvierteComoLaPlataforma) {
    struct Caso {
        const char* texto;
        bool numero;
        std::int64_t unidades;
    } casos[] = {
        {"1,500", true, 15000000}, {" -12.5 ", true, -125000}, {"(100)", true, -1000000},
        {"1e2", true, 1000000},    {"abc", false, 0},          {"", false, 0},
        {" ", false, 0},           {"12abc", false, 0},        {"0", true, 0},
    };
    for (const auto& c : casos) {
        Moneda m;
        EXPECT_EQ(Moneda::Convierte(c.texto, &m), c.numero) << c.texto;
        // A refused text leaves m untouched, so its units say nothing about the conversion.
        if (c.numero) {
            EXPECT_EQ(m.unidades(), c.unidades) << c.texto;
        }
    }
}

TEST(TextosDeRegla, StrYMontoEnUIT) {
    EXPECT_EQ(texto::Str(500), " 500");
    EXPECT_EQ(texto::Str(2), " 2");
    EXPECT_EQ(texto::Str(0), " 0");
    EXPECT_EQ(texto::Str(-3), "-3");
    EXPECT_EQ(texto::Str(1500.5), " 1500.5");
    EXPECT_EQ(texto::MontoEnUIT("4150", 300), "1,245,000");
    // The UIT is read as a number first, so its decimals do not show in the result.
    EXPECT_EQ(texto::MontoEnUIT("4150.00", 1700), "7,055,000");
    // No UIT reads as 0, and this mask writes 0 as the empty text.
    EXPECT_EQ(texto::MontoEnUIT("", 300), "");
}
