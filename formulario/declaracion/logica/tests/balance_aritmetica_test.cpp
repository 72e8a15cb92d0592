/*
 * Checks the arithmetic of one account's row in the trial balance by writing boxes into an
 * EditorCuenta and reading back the ones it derives. A write through `pon` sets off the rules:
 * movements feed the two sums, the sums feed the debit or credit balance, and that balance, with
 * transfers and NIIF adjustments, feeds the balance-sheet or results columns according to the
 * account's type. Since each write can run further rules, the order of writes matters, and several
 * tests pin it down. The last ones cover the fixed-width list item from which an account is loaded
 * and to which it is saved.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/balance/aritmetica.h"

// GoogleTest finds this through QString's own namespace, so it has to stay outside the anonymous
// one below; failures then show the text itself.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace balance;

namespace {

struct Caso {
    const char* nombre;
    const char* tipo;
    std::vector<std::pair<int, const char*>> tecleo;  // typed in this order
    // Only the boxes listed here are compared; an expected "" means that no rule left a value
    // there.
    std::vector<std::pair<int, const char*>> espera;  // boxes afterwards
};

class Tecleo : public ::testing::TestWithParam<Caso> {};

// The type is set before the first write because the rules that run on each write depend on it.
TEST_P(Tecleo, LasColumnasDerivadasSiguenAlTecleo) {
    const Caso& c = GetParam();
    EditorCuenta e;
    e.tipo = c.tipo;
    for (const auto& [pos, t] : c.tecleo) e.pon(pos, QString::fromUtf8(t));
    for (const auto& [pos, t] : c.espera)
        EXPECT_EQ(e.texto(pos), QString::fromUtf8(t)) << "box " << pos;
}

// In Balance, 1000 + 500 against 200 leaves 1300 on the debit side. A result below zero changes
// side as a positive amount: 1300 less a transfer of 2000 gives 700 in CuentaBalP, and a movement
// of -100 becomes a credit balance of 100. Type 2 ignores the opening 999 and fills the results
// columns; type 9 gets zero sums and no balances. Text is read up to the first character that is
// no part of a number, so "1,500" counts as 1 and "abc" as 0, and the out-of-range 1E300 also
// counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, Tecleo,
    ::testing::Values(
        Caso{"Balance",
             "1",
             {{SaldoIniD, "1000"}, {MovEjerD, "500"}, {MovEjerH, "200"}},
             {{SumaMayorD, "1500"},
              {SumaMayorH, "200"},
              {SaldoDeudor, "1300"},
              {SaldoAcreedor, "0"},
              {CuentaBalA, "1300"},
              {CuentaBalP, "0"},
              {ResultadoP, ""},
              {ResultadoG, ""}}},
        Caso{"TransferenciaNegativa",
             "1",
             {{SaldoIniD, "1000"}, {MovEjerD, "500"}, {MovEjerH, "200"}, {TransferH, "2000"}},
             {{CuentaBalA, "0"}, {CuentaBalP, "700"}}},
        Caso{"SumasIguales",
             "1",
             {{MovEjerD, "500"}, {MovEjerH, "500"}},
             {{SaldoDeudor, "0"}, {SaldoAcreedor, "0"}, {CuentaBalA, "0"}, {CuentaBalP, "0"}}},
        Caso{"Resultados",
             "2",
             {{SaldoIniD, "999"}, {MovEjerD, "300"}, {MovEjerH, "1000"}},
             {{SumaMayorD, "300"},
              {SumaMayorH, "1000"},
              {SaldoDeudor, "0"},
              {SaldoAcreedor, "700"},
              {ResultadoP, "0"},
              {ResultadoG, "700"},
              {CuentaBalA, ""},
              {CuentaBalP, ""}}},
        Caso{"OtroTipo",
             "9",
             {{MovEjerD, "300"}, {TransferD, "50"}},
             {{SumaMayorD, "0"}, {SumaMayorH, "0"}, {SaldoDeudor, ""}, {CuentaBalA, ""}}},
        Caso{"Negativo",
             "1",
             {{MovEjerD, "-100"}},
             {{SumaMayorD, "-100"},
              {SumaMayorH, "0"},
              {SaldoDeudor, "0"},
              {SaldoAcreedor, "100"},
              {CuentaBalA, "0"},
              {CuentaBalP, "100"}}},
        Caso{"Niif",
             "1",
             {{MovEjerH, "100"}, {NiifD, "400"}},
             {{SaldoAcreedor, "100"}, {CuentaBalA, "300"}, {CuentaBalP, "0"}}},
        Caso{"Decimales",
             "1",
             {{MovEjerD, "12.5"}},
             {{SumaMayorD, "12.5"}, {SaldoDeudor, "12.5"}, {CuentaBalA, "12.5"}}},
        Caso{"TextoNoNumerico",
             "1",
             {{MovEjerD, "abc"}, {MovEjerH, "1,500"}},
             {{SumaMayorD, "0"}, {SumaMayorH, "1"}, {SaldoAcreedor, "1"}}},
        Caso{"FueraDeRango",
             "1",
             {{MovEjerD, "5"}, {MovEjerH, "1E300"}},
             {{SumaMayorD, "5"}, {SumaMayorH, "0"}, {CuentaBalA, "5"}}}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

TEST(EditorCuenta, LaSumaDelDebeCorreLaReglaDeSaldosConElHaberViejo) {
    // The nesting is visible in the writes: the debit sum runs the balances
    // rule before the credit sum is written.
    EditorCuenta e;
    e.tipo = "1";
    // Leaves a credit sum that no movement supports, so the old value can be told apart from the
    // recalculated one. It is written before Muestra is set, to keep it out of the record.
    e.pon(SumaMayorH, "50");
    QStringList escritos;
    e.Muestra = [&](int pos, const QString& t) { escritos << QString("%1=%2").arg(pos).arg(t); };
    e.pon(MovEjerD, "80");
    // With the old credit of 50 the first pass gives 80 - 50 = 30; then the credit sum is
    // rewritten as 0 and the second pass gives 80. Boxes 7 and 11 are missing from the second pass
    // because they already hold 0.
    EXPECT_EQ(escritos, (QStringList{"2=80", "4=80", "6=30", "7=0", "10=30", "11=0", "5=0", "6=80",
                                     "10=80"}));
}

TEST(EditorCuenta, AlSalirRedondeaYCorreLaRegla) {
    // Halves round away from zero, and an empty or blank box stays as it was instead of becoming
    // 0.
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"12.5", "13"}, {"-12.5", "-13"}, {"abc", "0"}, {"1,500", "1"},
        {"", ""},       {"  ", "  "},     {"007", "7"}};
    for (const auto& [antes, despues] : casos) EXPECT_EQ(TextoAlSalir(antes), despues) << antes;
    EditorCuenta e;
    e.tipo = "1";
    e.pon(MovEjerD, "12.5");
    // Leaving the box writes the rounded 13 back through the rules, so the sum follows from 12.5
    // to 13.
    e.pierdeFoco(MovEjerD);
    EXPECT_EQ(e.texto(MovEjerD), "13");
    EXPECT_EQ(e.texto(SumaMayorD), "13");
}

// Boxes not named stay empty, which is different from holding "0".
std::array<QString, kColumnas> Montos(std::initializer_list<std::pair<int, const char*>> v) {
    std::array<QString, kColumnas> m;
    for (const auto& [pos, t] : v) m[pos] = t;
    return m;
}

TEST(EditorCuenta, LaCargaDeUnaCuentaDeResultadosRecalculaDesdeLosMovimientos) {
    // Stored sums written after the movements; the clear of the opening
    // balances runs the sums rule once more.
    const QString item = ItemCuenta("6011", "Mercaderías",
                                    Montos({{SaldoIniD, "40"},
                                            {MovEjerD, "100"},
                                            {MovEjerH, "30"},
                                            {SumaMayorD, "140"},
                                            {SumaMayorH, "30"},
                                            {SaldoDeudor, "110"},
                                            {CuentaBalA, "110"}}),
                                    "2");
    ASSERT_EQ(item.size(), kLargoItem);
    EditorCuenta e;
    e.cargaItem(item);
    EXPECT_EQ(e.tipo, "2");
    // Type 2 takes no opening balance, so the stored 40 is cleared and the debit sum drops from
    // 140 to 100. The balance becomes 100 - 30 = 70 and moves to ResultadoP, while the stored 110
    // in CuentaBalA is emptied.
    EXPECT_EQ(e.texto(SaldoIniD), "");
    EXPECT_EQ(e.texto(SumaMayorD), "100");
    EXPECT_EQ(e.texto(SaldoDeudor), "70");
    EXPECT_EQ(e.texto(ResultadoP), "70");
    EXPECT_EQ(e.texto(CuentaBalA), "");
    EXPECT_FALSE(AbiertaPara(SaldoIniD, "2"));
    EXPECT_TRUE(AbiertaPara(MovEjerD, "2"));
    // The NIIF boxes stay open even for an unknown type, while the transfer boxes do not.
    EXPECT_TRUE(AbiertaPara(NiifH, "x"));
    EXPECT_FALSE(AbiertaPara(TransferD, "x"));
}

TEST(EditorCuenta, LaCargaSinCambioDeNiifConservaLosSaldosGuardados) {
    // Sums written last among the rule boxes keep the stored balances until
    // a NIIF box changes.
    const QString item = ItemCuenta(
        "101", "Caja",
        Montos({{MovEjerD, "100"}, {SumaMayorD, "100"}, {SaldoDeudor, "999"}, {CuentaBalA, "999"}}),
        "1");
    EditorCuenta e;
    e.cargaItem(item);
    EXPECT_EQ(e.texto(SumaMayorD), "100");
    // The 999 contradicts the movements on purpose: had a rule run after the stored balances were
    // written, it would read 100.
    EXPECT_EQ(e.texto(SaldoDeudor), "999");  // written after the rules ran
    EXPECT_EQ(e.texto(CuentaBalA), "999");
    const QString conNiif = ItemCuenta("101", "Caja",
                                       Montos({{MovEjerD, "100"},
                                               {SumaMayorD, "100"},
                                               {SaldoDeudor, "100"},
                                               {CuentaBalA, "5"},
                                               {NiifD, "20"}}),
                                       "1");
    EditorCuenta f;
    f.cargaItem(conNiif);
    // The NIIF amount is loaded after the stored balances and runs the rule again: 100 + 20 = 120
    // replaces the stored 5.
    EXPECT_EQ(f.texto(CuentaBalA), "120");
}

TEST(ItemCuenta, CamposDeAnchoExacto) {
    const QString largo = QString(100, u'x');
    const QString item = ItemCuenta("101", largo, Montos({{NiifH, "7"}}), "1");
    ASSERT_EQ(item.size(), kLargoItem);
    // The code is padded to 7 characters and the description cut at 81, so every later field
    // starts at a fixed position.
    EXPECT_EQ(item.left(7), "101    ");
    EXPECT_EQ(item.mid(7, 81), QString(81, u'x'));
    EXPECT_EQ(MontoDeItem(item, NiifH), "7");
    EXPECT_EQ(CodigoDeItem(item), "101");
    EXPECT_EQ(TipoDeItem(item), "1");
    std::array<QString, kColumnas> cajas = Montos({{MovEjerD, " 50 "}});
    // Saving replaces all the amounts with those of the boxes, trimmed: the old NiifH of 7 is lost
    // because its box is empty. The type is carried over from the old item.
    const QString nuevo = ItemGuardado(item, cajas);
    EXPECT_EQ(nuevo.size(), kLargoItem);
    EXPECT_EQ(MontoDeItem(nuevo, MovEjerD), "50");
    EXPECT_EQ(MontoDeItem(nuevo, NiifH), "");
    EXPECT_EQ(TipoDeItem(nuevo), "1");
}

}  // namespace
