#include "comun/datos/control.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

using namespace datos;

TEST(CalculaControl, TablaDeFilas) {
    const struct {
        QVariantList fila;  // cNumero last
        int n;
        const char* control;
    } casos[] = {
        // n = columns - 1: no character half
        {{1, 2, "000000"}, 2, "003000"},
        // n = 0: no numeric half; 'A' 65 x 3 + 'B' 66 x 7 = 657
        {{"AB", "c"}, 0, "000657"},
        {{"  AB  ", "c"}, 0, "000657"},
        {{"AB", QVariant(), "c"}, 0, "000657"},
        // 1234.5 rounds to 1235
        {{1000, "234.5", "c"}, 2, "235000"},
        {{999, "c"}, 1, "999000"},
        {{1000, "c"}, 1, "000000"},
        {{" 7 ", "c"}, 1, "007000"},
        {{12.5, "c"}, 1, "013000"},
        {{-1234, "c"}, 1, "234000"},
        {{"abc", QVariant(), "", true, "1,5x", "c"}, 5, "000000"},
        // a date: 20180101 as a number, "20180101" as characters
        {{QDate(2018, 1, 1), "c"}, 1, "101000"},
        {{"2018-01-01", "c"}, 1, "101000"},
        {{"2018-01-01", "c"}, 0, "000025"},
        {{QDate(2018, 1, 1), "c"}, 0, "000025"},
        {{"2018-01-01 10:20:30", "c"}, 0, "000025"},
        // the weights repeat every ten characters: 65 x 193
        {{"AAAAAAAAAAA", "c"}, 0, "000545"},
        // Windows-1252 code of "ñ" is 241
        {{QString::fromUtf8("ñ"), "c"}, 0, "000723"},
        // a box row: 6 + 20100000001 + 2018 + 0 ("0KZO") + 100 + 1500 = ...625;
        // "01": '0' 48 x 3 + '1' 49 x 7 = 487
        {{6, "20100000001", "2018", "0KZO", "100", "1500", "01", "000000"}, 6, "625487"},
    };
    for (const auto& c : casos) EXPECT_EQ(CalculaControl(c.fila, c.n), c.control) << c.control;
    EXPECT_THROW(CalculaControl(QVariantList{1, 2}, 3), ErrorBase);
}

TEST(CalculaControl, FilaDeUnRecordset) {
    QTemporaryDir dir;
    Base base(dir.filePath("c.db"), true);
    base.ejecuta("CREATE TABLE t (a INTEGER, b TEXT, c REAL, d TEXT, cnumero TEXT)");
    base.ejecuta("INSERT INTO t VALUES (6, '20100000001', 2.5, ?, NULL)", {QDate(2018, 12, 31)});
    base.ejecuta("INSERT INTO t VALUES (1, ' x ', NULL, 'zz', NULL)");
    Recordset rs = base.abre("SELECT * FROM t ORDER BY a DESC");
    const QString primero = CalculaControl(rs, 3);
    EXPECT_EQ(primero, CalculaControl(QVariantList{6, "20100000001", 2.5, "20181231", ""}, 3));
    EXPECT_EQ(primero, CalculaControl(rs, 3));
    EXPECT_EQ(rs.posicion(), 0);
    rs.siguiente();
    EXPECT_EQ(CalculaControl(rs, 1), CalculaControl(QVariantList{1, "x", QVariant(), "zz", ""}, 1));
    rs.siguiente();
    EXPECT_THROW(CalculaControl(rs, 1), ErrorBase);
}
