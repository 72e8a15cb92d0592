#include "comun/texto/montos.h"

#include <gtest/gtest.h>

using texto::Moneda;

TEST(Moneda, SumasExactas) {
    EXPECT_EQ(Moneda::Val("0.10") + Moneda::Val("0.20"), Moneda::Val("0.30"));
    EXPECT_EQ(Moneda::DesdeDouble(0.1) + Moneda::DesdeDouble(0.2), Moneda::DesdeDouble(0.3));
    Moneda s;
    for (int i = 0; i < 1000; ++i) s += Moneda::Val("0.01");
    EXPECT_EQ(s, Moneda::DesdeEntero(10));
    EXPECT_EQ((Moneda::Val("5") - Moneda::Val("7.5")).aTexto(), "-2.5");
}

TEST(Moneda, LeeComoVal) {
    struct Caso {
        const char* texto;
        std::int64_t unidades;
    } casos[] = {
        {"", 0},          {"abc", 0},        {"  12", 120000},     {"1 234.5", 12345000},
        {"1,500", 10000}, {"-0.25", -2500},  {"12.34567", 123457}, {"0.00005", 0},
        {"0.00015", 2},   {"0.000051", 1},   {"1e3", 10000000},    {"&H10", 160000},
        {"+7.", 70000},   {"3.5abc", 35000},
    };
    for (const auto& c : casos) EXPECT_EQ(Moneda::Val(c.texto).unidades(), c.unidades) << c.texto;
}

TEST(Moneda, RedondeoYTexto) {
    EXPECT_EQ(Moneda::Val("2.5").redondea().aTexto(), "3");
    EXPECT_EQ(Moneda::Val("-2.5").redondea().aTexto(), "-3");
    EXPECT_EQ(Moneda::Val("2.675").redondea(2).aTexto(), "2.68");
    EXPECT_EQ(Moneda::Val("1234.4999").redondea().aTexto(), "1234");
    EXPECT_EQ(Moneda::DesdeDouble(2.675).aTexto(), "2.675");
    EXPECT_EQ((Moneda::Val("1.5") * Moneda::Val("1.5")).aTexto(), "2.25");
    EXPECT_EQ(Moneda::Val("-3").abs(), Moneda::Val("3"));
    EXPECT_LT(Moneda::Val("-3"), Moneda::Val("2"));
}

TEST(Moneda, DesdeValorGuardado) {
    EXPECT_EQ(Moneda::DesdeVariant(QVariant()).unidades(), 0);
    EXPECT_EQ(Moneda::DesdeVariant(QVariant(qlonglong(42))).aTexto(), "42");
    EXPECT_EQ(Moneda::DesdeVariant(QVariant(0.1)).unidades(), 1000);
    EXPECT_EQ(Moneda::DesdeVariant(QVariant(QString("17.25"))).aTexto(), "17.25");
}

TEST(Moneda, Desborde) {
    EXPECT_FALSE(Moneda::Val("922337203685477.5807").desbordada());
    EXPECT_TRUE(Moneda::Val("922337203685478").desbordada());
    EXPECT_TRUE(Moneda::DesdeDouble(1e300).desbordada());
    EXPECT_TRUE((Moneda::Val("922337203685477") + Moneda::Val("1")).desbordada());
    EXPECT_TRUE((Moneda::Val("1e14") * Moneda::Val("1e14")).desbordada());
}
