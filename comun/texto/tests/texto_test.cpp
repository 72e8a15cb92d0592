#include "comun/texto/texto.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace texto;

TEST(Val, TablaDeCasos) {
    struct Caso {
        const char* texto;
        double valor;
    } casos[] = {
        {"", 0},           {"abc", 0},         {"  123", 123},     {"1 2 3", 123},
        {"12abc", 12},     {"1,234", 1},       {"-5", -5},         {"- 5", -5},
        {"+7", 7},         {"3.14.15", 3.14},  {".5", 0.5},        {"-.5", -0.5},
        {"12.", 12},       {".", 0},           {"-", 0},           {"1e3", 1000},
        {"1E+2x", 100},    {"2d2", 200},       {"1.5e-1", 0.15},   {"1e", 1},
        {"1e+", 1},        {"&H10", 16},       {"&hFF", 255},      {"&HFFFF", -1},
        {"&H10000", 65536}, {"&O17", 15},      {"&HZ", 0},         {"\t 42\n", 42},
        {"(3,000)", 0},    {"0039", 39},       {"  -1 234.5 kg", -1234.5},
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

TEST(EsNumerico, TablaDeCasos) {
    struct Caso {
        const char* texto;
        bool numerico;
    } casos[] = {
        {"", false},       {"  ", false},      {"0", true},        {" 12 ", true},
        {"-12", true},     {"+12", true},      {"1,234,567", true}, {"1,234.50", true},
        {"(3,000)", true}, {"12.5", true},     {".5", true},       {"5.", true},
        {"1e5", true},     {"1e", false},      {"12a", false},     {"abc", false},
        {"1 2", false},    {"&H1F", true},     {"&HZZ", false},    {".", false},
        {",5", false},     {"--5", false},     {"(5", false},      {"000", true},
    };
    for (const auto& c : casos) EXPECT_EQ(EsNumerico(QString::fromUtf8(c.texto)), c.numerico) << c.texto;
}

TEST(Cadenas, MidLeftRightInStr) {
    const QString s = QStringLiteral("añoé€x");
    EXPECT_EQ(Mid(s, 2, 3), QStringLiteral("ñoé"));
    EXPECT_EQ(Mid(s, 5), QStringLiteral("€x"));
    EXPECT_EQ(Mid(s, 6, 10), QStringLiteral("x"));
    EXPECT_EQ(Mid(s, 7, 1), QString());
    EXPECT_EQ(Mid(s, 0, 2), QStringLiteral("a"));
    EXPECT_EQ(Mid(s, 0), s);
    EXPECT_EQ(Mid(s, 2, 0), QString());
    EXPECT_EQ(Left(s, 2), QStringLiteral("añ"));
    EXPECT_EQ(Left(s, -1), QString());
    EXPECT_EQ(Left(s, 99), s);
    EXPECT_EQ(Right(s, 2), QStringLiteral("€x"));
    EXPECT_EQ(Right(s, 0), QString());

    EXPECT_EQ(InStr(s, QStringLiteral("é")), 4);
    EXPECT_EQ(InStr(QStringLiteral("abcabc"), QStringLiteral("bc"), 3), 5);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QStringLiteral("B")), 0);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QStringLiteral("zz")), 0);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QString(), 2), 2);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QString(), 4), 0);
    EXPECT_EQ(InStr(QString(), QString()), 0);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QStringLiteral("c"), 9), 0);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QStringLiteral("a"), 0), 1);
}

TEST(Cadenas, TrimYMayusculas) {
    EXPECT_EQ(Trim(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
    EXPECT_EQ(Space(3), QStringLiteral("   "));
    EXPECT_EQ(Space(-1), QString());
    EXPECT_EQ(String(3, u'*'), QStringLiteral("***"));
    EXPECT_EQ(UCase(QStringLiteral("peña straße")), QStringLiteral("PEÑA STRAßE"));
    EXPECT_EQ(LCase(QStringLiteral("ÁRBOL")), QStringLiteral("árbol"));
}

TEST(Campos, AnchoFijoEnCaracteres) {
    EXPECT_EQ(CampoIzquierda(QStringLiteral("ñá"), 4), QStringLiteral("ñá  "));
    EXPECT_EQ(CampoIzquierda(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(CampoDerecha(QStringLiteral("€5"), 4), QStringLiteral("  €5"));
    EXPECT_EQ(CampoDerecha(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(CampoIzquierda(QStringLiteral("x"), 0), QString());
    EXPECT_EQ(CampoDerecha(QString(), 2), QStringLiteral("  "));
    // The length is in characters even where the bytes of UTF-8 are more.
    EXPECT_EQ(CampoIzquierda(QStringLiteral("ñ"), 10).size(), 10);
}

TEST(Fechas, DisplayEIso) {
    EXPECT_EQ(FechaDesdeDisplay(QStringLiteral("15/03/2018")), QDate(2018, 3, 15));
    EXPECT_EQ(FechaDesdeDisplay(QStringLiteral("5/3/2018")), QDate(2018, 3, 5));
    EXPECT_FALSE(FechaDesdeDisplay(QStringLiteral("31/02/2018")).isValid());
    EXPECT_FALSE(FechaDesdeDisplay(QStringLiteral("__/__/____")).isValid());
    EXPECT_FALSE(FechaDesdeDisplay(QStringLiteral("15/03/18")).isValid());
    EXPECT_FALSE(FechaDesdeDisplay(QString()).isValid());
    EXPECT_EQ(FechaADisplay(QDate(2018, 1, 2)), QStringLiteral("02/01/2018"));
    EXPECT_EQ(FechaADisplay(QDate()), QString());
    EXPECT_EQ(FechaDesdeIso(QStringLiteral("2018-12-31")), QDate(2018, 12, 31));
    EXPECT_EQ(FechaDesdeIso(QStringLiteral("2018-12-31 10:20:30")), QDate(2018, 12, 31));
    EXPECT_FALSE(FechaDesdeIso(QStringLiteral("2018-13-01")).isValid());
    EXPECT_EQ(FechaAIso(QDate(2018, 3, 5)), QStringLiteral("2018-03-05"));
    EXPECT_EQ(FormatFecha(QDate(2018, 3, 5), QStringLiteral("dd/mm/yyyy")), QStringLiteral("05/03/2018"));
    EXPECT_EQ(FormatFecha(QDate(2018, 3, 5), QStringLiteral("yyyymmdd")), QStringLiteral("20180305"));
    EXPECT_EQ(FormatFecha(QDate(2018, 3, 5), QStringLiteral("ddmmyyyy")), QStringLiteral("05032018"));
    EXPECT_EQ(FormatFecha(QDate(2018, 3, 5), QStringLiteral("d/m/yy")), QStringLiteral("5/3/18"));
    EXPECT_EQ(Format(QVariant(QDate(2018, 3, 5)), QStringLiteral("yyyymmdd")), QStringLiteral("20180305"));
    EXPECT_EQ(Format(QVariant(QStringLiteral("15/03/2018")), QStringLiteral("yyyymmdd")), QStringLiteral("20180315"));
}

TEST(Archivos1252, IdaYVueltaConCrlf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("a.txt"));
    const QString linea = QStringLiteral("ñáé€|Ž“”…");
    EXPECT_EQ(A1252(QStringLiteral("ñáé€")), QByteArray("\xF1\xE1\xE9\x80"));
    EXPECT_EQ(De1252(QByteArray("\xF1\xE1\xE9\x80\x81")), QStringLiteral("ñáé€\u0081"));
    EXPECT_EQ(A1252(QStringLiteral("a\u4E2Db\U0001F600c")), QByteArray("a?b?c"));
    EXPECT_EQ(De1252(A1252(linea)), linea);

    {
        Archivo1252 f;
        ASSERT_TRUE(f.abre(ruta));
        EXPECT_TRUE(f.abierto());
        EXPECT_TRUE(f.escribeLinea(linea));
        EXPECT_TRUE(f.escribe(QStringLiteral("x")));
        EXPECT_TRUE(f.escribeLinea(QString()));
        EXPECT_TRUE(f.cierra());
        EXPECT_FALSE(f.abierto());
    }
    {
        Archivo1252 f;
        ASSERT_TRUE(f.abre(ruta, true));
        EXPECT_TRUE(f.escribeLinea(QStringLiteral("fin")));
    }  // closed by the destructor
    QFile q(ruta);
    ASSERT_TRUE(q.open(QIODevice::ReadOnly));
    EXPECT_EQ(q.readAll(), A1252(linea) + "\r\nx\r\nfin\r\n");
    q.close();

    QStringList lineas;
    ASSERT_TRUE(LeeLineas1252(ruta, lineas));
    EXPECT_EQ(lineas, (QStringList{linea, QStringLiteral("x"), QStringLiteral("fin")}));

    // Replace mode empties the file first.
    {
        Archivo1252 f;
        ASSERT_TRUE(f.abre(ruta));
        f.escribe(QStringLiteral("a\nb\rc\r\n\r\nd"));
    }
    ASSERT_TRUE(LeeLineas1252(ruta, lineas));
    EXPECT_EQ(lineas, (QStringList{"a", "b", "c", "", "d"}));

    EXPECT_FALSE(LeeLineas1252(dir.filePath(QStringLiteral("no.txt")), lineas));
    EXPECT_TRUE(lineas.isEmpty());
    Archivo1252 g;
    EXPECT_FALSE(g.abre(dir.filePath(QStringLiteral("no/existe.txt"))));
    EXPECT_FALSE(g.escribeLinea(QStringLiteral("x")));
}
