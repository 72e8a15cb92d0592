/*
 * Checks the six-digit control number of a row: three digits from a sum of its first n columns and
 * three from the weighted characters of the columns that follow, the last column left out. Fixed
 * rows pin down known results first. Then a slow version built on the text routines is compared
 * with CalculaControl over many combinations of awkward values. The same rows are finally passed
 * through the SQL function, which must agree with the C++ call.
 */
#include "comun/datos/control.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "comun/texto/texto.h"

using namespace datos;

// The row ends with its control column, which is not part of either half. The n columns on the
// left give the first three digits, and those between n and the last give the other three.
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
    // Asking for three numeric columns from a row of two is an error, not a sum of what there is.
    EXPECT_THROW(CalculaControl(QVariantList{1, 2}, 3), ErrorBase);
}

TEST(CalculaControl, FilaDeUnRecordset) {
    QTemporaryDir dir;
    Base base(dir.filePath("c.db"), true);
    base.ejecuta("CREATE TABLE t (a INTEGER, b TEXT, c REAL, d TEXT, cnumero TEXT)");
    base.ejecuta("INSERT INTO t VALUES (6, '20100000001', 2.5, ?, NULL)", {QDate(2018, 12, 31)});
    base.ejecuta("INSERT INTO t VALUES (1, ' x ', NULL, 'zz', NULL)");
    Recordset rs = base.abre("SELECT * FROM t ORDER BY a DESC");
    // The numeric half takes a, b and c and the character half only d, stored as 2018-12-31 and
    // weighed as 20181231; cnumero is left out.
    const QString primero = CalculaControl(rs, 3);
    EXPECT_EQ(primero, CalculaControl(QVariantList{6, "20100000001", 2.5, "20181231", ""}, 3));
    EXPECT_EQ(primero, CalculaControl(rs, 3));
    // The calculation reads the current row without moving the cursor, which is why the two calls
    // above agree.
    EXPECT_EQ(rs.posicion(), 0);
    rs.siguiente();
    EXPECT_EQ(CalculaControl(rs, 1), CalculaControl(QVariantList{1, "x", QVariant(), "zz", ""}, 1));
    rs.siguiente();
    // Past the last row there is nothing to sum, and the call must fail rather than give 000000.
    EXPECT_THROW(CalculaControl(rs, 1), ErrorBase);
}

namespace {

// The rule written plainly through the text routines, to hold the shortcuts
// of CalculaControl to the values the rule gives.
QString textoDeRegla(const QVariant& v) {
    if (v.isNull()) return QString();
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QString::number(v.toLongLong());
        case QMetaType::Double:
            return texto::NumeroATexto(v.toDouble());
        case QMetaType::QString: {
            const QString s = v.toString();
            // Only a whole text matches, so ' 2018-01-01' with its leading space is no date here
            // and keeps its hyphens; a time, when present, is dropped.
            static const QRegularExpression fecha(
                R"(^(\d{4})-(\d{2})-(\d{2})( \d{2}:\d{2}:\d{2})?$)");
            const QRegularExpressionMatch m = fecha.match(s);
            return m.hasMatch() ? m.captured(1) + m.captured(2) + m.captured(3) : texto::Trim(s);
        }
        default:
            return QString();
    }
}

QString controlDeRegla(const QVariantList& fila, int n) {
    double suma = 0;
    for (int i = 0; i < n; ++i) {
        const QString t = textoDeRegla(fila[i]);
        // Integers are added as they are; other values go through their text and add nothing if
        // that text is not numeric.
        if (fila[i].typeId() == QMetaType::Int || fila[i].typeId() == QMetaType::LongLong)
            suma += fila[i].toDouble();
        else if (texto::EsNumerico(t))
            suma += texto::Val(t);
    }
    qint64 caracteres = 0;
    for (int i = n; i < fila.size() - 1; ++i) {
        const QByteArray b = texto::A1252(textoDeRegla(fila[i]));
        // The weight follows the position inside the column's own text and starts again at the
        // next column. The cast matters: ñ is 241, which a signed char would make negative.
        for (qsizetype p = 0; p < b.size(); ++p)
            caracteres += static_cast<unsigned char>(b[p]) * PesosControl[p % 10];
    }
    // The sign goes and the last three digits stay: -1234 gives 234, and 1234.5 rounds to 1235 and
    // gives 235.
    const int resto = static_cast<int>(std::fmod(std::fabs(texto::Redondea(suma)), 1000.0));
    return QString::number(resto).rightJustified(3, '0') +
           QString::number(caracteres % 1000).rightJustified(3, '0');
}

}  // namespace

// Amounts near a half and with decimals, texts of every shape the routine
// tells apart.
QVariantList Valores() {
    return {0.25,
            12.5,
            -12.5,
            0.1,
            1.0 / 3,
            2.675,
            1e-7,
            0.5,
            1e15,
            2.5e15,
            123456789.125,
            0.49999999,
            0.4999,
            99999999.995,
            -0.0,
            7,
            qlonglong(-3),
            "12.50",
            "0012",
            " 3.5 ",
            "1.",
            ".5",
            "1e3",
            "1,5",
            "-4.25",
            "0.0000001",
            "99999999999999999",
            "12345678901234.5",
            "123456789012345.6",
            "1.2.3",
            "2.5",
            "&H1F",
            "(12)",
            "0KZO",
            "12 34",
            "1d2",
            "\t7\t",
            QString::fromUtf8("-\u00a05"),
            QString::fromUtf8("-5\u00a0"),
            QString::fromUtf8("ñ"),
            "",
            QVariant()};
}

TEST(CalculaControl, ValoresCercanosAUnMedioYDecimales) {
    const QVariantList valores = Valores();
    // large sums put a near half within the last digits the rounding sees
    const QVariantList prefijos[] = {
        {}, {6, "20100000001"}, {20100000001.5}, {99999999}, {"1000000000000"}};
    int casos = 0;
    for (const QVariantList& prefijo : prefijos)
        for (const QVariant& x : valores)
            for (const QVariant& y : valores) {
                QVariantList fila = prefijo;
                fila << x << y << "c";
                // With n at 0 the row is weighed entirely as characters; with n at the size minus
                // 1 it is summed entirely as numbers. Pairs of 42 values, 5 prefixes and 2 splits
                // make 17640 checks.
                for (int n : {0, static_cast<int>(fila.size()) - 1}) {
                    ASSERT_EQ(CalculaControl(fila, n), controlDeRegla(fila, n))
                        << x.toString().toStdString() << " " << y.toString().toStdString() << " "
                        << n;
                    ++casos;
                }
            }
    EXPECT_GT(casos, 5000);
}

TEST(CalculaControl, FuncionSqlDaElMismoValor) {
    QTemporaryDir dir;
    Base base(dir.filePath("c.db"), true);
    std::vector<QVariantList> filas = {
        {6, "20100000001", "2018", "0KZO", "100", "1500", "01", QVariant()},
        {2.5, QVariant(), QString::fromUtf8(" ñandú "), "2018-03-05", qlonglong(7), QVariant()},
        {"2018-01-01 10:20:30", " 2018-01-01", "2018-01-01 ", QByteArray("12"), -45, QVariant()},
    };
    // As n goes from 0 to 4, x falls twice in the character half, then once in each, then twice in
    // the numeric one.
    for (const QVariant& x : Valores())
        filas.push_back({99999999, x, "20100000001", x, QVariant()});
    for (const QVariantList& fila : filas)
        for (int n = 0; n < fila.size(); ++n) {
            QStringList marcas;
            for (int i = 0; i + 1 < fila.size(); ++i) marcas << "?";
            // The SQL function takes n and then the columns without the control one, while
            // CalculaControl takes the whole row, so the last element is cut off here.
            const QVariantList parametros = QVariantList{n} + fila.mid(0, fila.size() - 1);
            EXPECT_EQ(
                base.escalar("SELECT calculacontrol(?, " + marcas.join(", ") + ")", parametros)
                    .toString(),
                CalculaControl(fila, n));
        }
    // An n larger than the number of columns passed must come back through SQLite as an error too.
    EXPECT_THROW(base.escalar("SELECT calculacontrol(5, 'a')"), ErrorBase);
}
