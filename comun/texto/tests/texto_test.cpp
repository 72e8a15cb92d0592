/*
 * Pins down the texto helpers for parsing, formatting, rounding, dates, Windows-1252 files and
 * plain letters, largely through tables of input and expected result. Where a table is too small,
 * the expected value comes from an integer model of decimal rounding, or from the same helper sent
 * down its slower general route, so that short and general routes are held to one answer. The file
 * tests write through Archivo1252 in a temporary directory and read the bytes back only after it
 * has been closed or destroyed. The clock is state shared by the whole process, so the test that
 * replaces it must put it back.
 */
#include "comun/texto/texto.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <random>

using namespace texto;

// Val drops blanks, tabs and line feeds first, then reads the longest number at the start and
// ignores the rest: "  -1 234.5 kg" becomes "-1234.5kg" and gives -1234.5. A carriage return is
// kept and so ends the number, which is why "1\n2" is 12 but "1\r2" is 1. An exponent without
// digits is left out ("1e+" is 1). Up to four hex digits make a signed 16-bit value, so &HFFFF is
// -1, while the five digits of &H10000 make 65536.
TEST(Val, TablaDeCasos) {
    struct Caso {
        const char* texto;
        double valor;
    } casos[] = {
        {"", 0},
        {"abc", 0},
        {"  123", 123},
        {"1 2 3", 123},
        {"12abc", 12},
        {"1,234", 1},
        {"-5", -5},
        {"- 5", -5},
        {"+7", 7},
        {"3.14.15", 3.14},
        {".5", 0.5},
        {"-.5", -0.5},
        {"12.", 12},
        {".", 0},
        {"-", 0},
        {"1e3", 1000},
        {"1E+2x", 100},
        {"2d2", 200},
        {"1.5e-1", 0.15},
        {"1e", 1},
        {"1e+", 1},
        {"&H10", 16},
        {"&hFF", 255},
        {"&HFFFF", -1},
        {"&H10000", 65536},
        {"&O17", 15},
        {"&HZ", 0},
        {"\t 42\n", 42},
        {"(3,000)", 0},
        {"0039", 39},
        {"  -1 234.5 kg", -1234.5},
        {"1\n2", 12},
        {"1\r2", 1},
        {"\r5", 0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

// Unlike Val, the whole text must be used up: "12a" is 12 for Val but no number here, and "1e"
// fails for want of exponent digits. Commas count only after a first digit, so "1,234,567" passes
// and ",5" does not. One sign or one complete pair of brackets is taken off, which leaves "--5"
// and "(5" with a character that no number starts with.
TEST(EsNumerico, TablaDeCasos) {
    struct Caso {
        const char* texto;
        bool numerico;
    } casos[] = {
        {"", false},    {"  ", false},       {"0", true},        {" 12 ", true},    {"-12", true},
        {"+12", true},  {"1,234,567", true}, {"1,234.50", true}, {"(3,000)", true}, {"12.5", true},
        {".5", true},   {"5.", true},        {"1e5", true},      {"1e", false},     {"12a", false},
        {"abc", false}, {"1 2", false},      {"&H1F", true},     {"&HZZ", false},   {".", false},
        {",5", false},  {"--5", false},      {"(5", false},      {"000", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EsNumerico(QString::fromUtf8(c.texto)), c.numerico) << c.texto;
}

TEST(Cadenas, MidLeftRightInStr) {
    // Six characters, each a single UTF-16 unit, at positions 1 to 6. In UTF-8 the same text is
    // longer, so a count in bytes would shift the positions expected below.
    const QString s = QStringLiteral("añoé€x");
    EXPECT_EQ(Mid(s, 2, 3), QStringLiteral("ñoé"));
    EXPECT_EQ(Mid(s, 5), QStringLiteral("€x"));
    EXPECT_EQ(Mid(s, 6, 10), QStringLiteral("x"));
    // QString equality treats null and empty as the same, so these checks against QString() do not
    // tell which of the two comes back.
    EXPECT_EQ(Mid(s, 7, 1), QString());
    // Position 0 stands for a character that does not exist but still uses up length: the length 2
    // becomes 1 and the start becomes 1, which leaves "a".
    EXPECT_EQ(Mid(s, 0, 2), QStringLiteral("a"));
    EXPECT_EQ(Mid(s, 0), s);
    EXPECT_EQ(Mid(s, 2, 0), QString());
    EXPECT_EQ(Left(s, 2), QStringLiteral("añ"));
    EXPECT_EQ(Left(s, -1), QString());
    EXPECT_EQ(Left(s, 99), s);
    EXPECT_EQ(Right(s, 2), QStringLiteral("€x"));
    EXPECT_EQ(Right(s, 0), QString());

    EXPECT_EQ(InStr(s, QStringLiteral("é")), 4);
    // The start limits the search but the result still counts from the beginning of the text: from
    // position 3 the match lies at index 4, returned as 5.
    EXPECT_EQ(InStr(QStringLiteral("abcabc"), QStringLiteral("bc"), 3), 5);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QStringLiteral("B")), 0);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QStringLiteral("zz")), 0);
    // An empty search text is found at the start position itself, provided that position lies
    // within the text; 4 is past the end of "abc", so the next check gives 0.
    EXPECT_EQ(InStr(QStringLiteral("abc"), QString(), 2), 2);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QString(), 4), 0);
    // The empty text is tested before the empty search text, so this is "not found" and not
    // position 1.
    EXPECT_EQ(InStr(QString(), QString()), 0);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QStringLiteral("c"), 9), 0);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QStringLiteral("a"), 0), 1);
}

TEST(Cadenas, TrimYMayusculas) {
    // Only the blank is trimmed. The last blank goes, the tab then stops the trimming, and the
    // blank in front of the tab stays.
    EXPECT_EQ(Trim(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
    EXPECT_EQ(Space(3), QStringLiteral("   "));
    EXPECT_EQ(Space(-1), QString());
    EXPECT_EQ(String(3, u'*'), QStringLiteral("***"));
    // QString::toUpper on the whole text would turn "ß" into "SS" and make it one character
    // longer.
    EXPECT_EQ(UCase(QStringLiteral("peña straße")), QStringLiteral("PEÑA STRAßE"));
    EXPECT_EQ(LCase(QStringLiteral("ÁRBOL")), QStringLiteral("árbol"));
}

// For a positive width the result has exactly that many characters: short texts are padded on one
// side, long ones cut on the right in both functions. A width of zero or less gives an empty text.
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
    // Digits and part lengths are in order here; it is the calendar check of QDate that refuses
    // the day. The two cases after it fail earlier, on a character that is no digit and on a year
    // without exactly four digits.
    EXPECT_FALSE(FechaDesdeDisplay(QStringLiteral("31/02/2018")).isValid());
    EXPECT_FALSE(FechaDesdeDisplay(QStringLiteral("__/__/____")).isValid());
    EXPECT_FALSE(FechaDesdeDisplay(QStringLiteral("15/03/18")).isValid());
    EXPECT_FALSE(FechaDesdeDisplay(QString()).isValid());
    EXPECT_EQ(FechaADisplay(QDate(2018, 1, 2)), QStringLiteral("02/01/2018"));
    EXPECT_EQ(FechaADisplay(QDate()), QString());
    EXPECT_EQ(FechaDesdeIso(QStringLiteral("2018-12-31")), QDate(2018, 12, 31));
    // Just the first ten characters are read as the date; an eleventh must be a blank or a "T",
    // and what follows it is not checked.
    EXPECT_EQ(FechaDesdeIso(QStringLiteral("2018-12-31 10:20:30")), QDate(2018, 12, 31));
    EXPECT_FALSE(FechaDesdeIso(QStringLiteral("2018-13-01")).isValid());
    EXPECT_EQ(FechaAIso(QDate(2018, 3, 5)), QStringLiteral("2018-03-05"));
    EXPECT_EQ(FormatFecha(QDate(2018, 3, 5), QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("05/03/2018"));
    EXPECT_EQ(FormatFecha(QDate(2018, 3, 5), QStringLiteral("yyyymmdd")),
              QStringLiteral("20180305"));
    EXPECT_EQ(FormatFecha(QDate(2018, 3, 5), QStringLiteral("ddmmyyyy")),
              QStringLiteral("05032018"));
    // A single letter writes no leading zero, and a run of one or two "y" writes the last two
    // digits of the year.
    EXPECT_EQ(FormatFecha(QDate(2018, 3, 5), QStringLiteral("d/m/yy")), QStringLiteral("5/3/18"));
    EXPECT_EQ(Format(QVariant(QDate(2018, 3, 5)), QStringLiteral("yyyymmdd")),
              QStringLiteral("20180305"));
    const QDateTime m(QDate(2018, 3, 5), QTime(14, 7, 9));
    // "m" means minutes when the nearest letter before it is "h" or the nearest after it is "s",
    // with literals such as ":" skipped; otherwise it is the month. The combined mask further down
    // uses both meanings: its first "mm" gives 03 and its second 07.
    EXPECT_EQ(FormatFechaHora(m, QStringLiteral("hh:mm:ss")), QStringLiteral("14:07:09"));
    EXPECT_EQ(FormatFechaHora(m, QStringLiteral("dd/mm/yyyy hh:nn")),
              QStringLiteral("05/03/2018 14:07"));
    EXPECT_EQ(Format(QVariant(m), QStringLiteral("dd/mm/yyyy hh:mm:ss")),
              QStringLiteral("05/03/2018 14:07:09"));
    // A number under a date mask counts days from 30/12/1899: 43164 days lead to 05/03/2018, and
    // 0.5 x 86400 = 43200 seconds to 12:00.
    EXPECT_EQ(Format(43164.5, QStringLiteral("dd/mm/yyyy hh:mm")),
              QStringLiteral("05/03/2018 12:00"));
    // A text is tried as a number first, then as dd/mm/yyyy, then as an ISO date. The time of an
    // ISO text is read from its twelfth character on, with or without seconds, and is midnight
    // when neither form fits.
    EXPECT_EQ(Format(QVariant(QStringLiteral("15/03/2018")), QStringLiteral("yyyymmdd")),
              QStringLiteral("20180315"));
    EXPECT_EQ(Format(QVariant(QStringLiteral("2018-03-15 10:20:30")),
                     QStringLiteral("dd/mm/yyyy hh:mm:ss")),
              QStringLiteral("15/03/2018 10:20:30"));
    EXPECT_EQ(Format(QVariant(QStringLiteral("2018-03-15T10:20")), QStringLiteral("hh:mm")),
              QStringLiteral("10:20"));
    EXPECT_EQ(Format(QVariant(QStringLiteral("2018-03-15")), QStringLiteral("dd/mm/yyyy hh:mm")),
              QStringLiteral("15/03/2018 00:00"));
}

// Lines gathered in blocks reach the file whole and in order, the ones
// written in place among them.
TEST(Archivos1252, MuchasLineasEnBloques) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("b.txt"));
    // Built with the same conversion the file uses, so a difference here points at the buffering
    // or the order of the lines and not at the code page.
    QByteArray esperado;
    {
        Archivo1252 f;
        ASSERT_TRUE(f.abre(ruta));
        // Each line takes 10 bytes plus the digits of i, 288890 bytes in all. The buffer is
        // written out whenever it reaches 65536 bytes, so four blocks go out during the loop and
        // the rest on closing.
        for (int i = 0; i < 20000; ++i) {
            const QString l = QStringLiteral("línea %1 €").arg(i);
            if (i % 3) {
                ASSERT_TRUE(f.escribeLinea(l));
            } else {
                // reserva lengthens the pending buffer and returns where the new part begins. Each
                // UTF-16 unit yields at most one byte, so the text length plus 2 for CR and LF is
                // enough. The pointer holds only until the buffer next changes, and anade must
                // follow, since it cuts the buffer back to the last byte really written.
                char* q = Pon1252(f.reserva(l.size() + 2), l);
                *q++ = '\r';
                *q++ = '\n';
                ASSERT_TRUE(f.anade(q));
            }
            esperado += A1252(l) + "\r\n";
        }
        // Closing writes what is still pending and also reports any write that failed earlier,
        // because the error flag stays set until the next opening.
        ASSERT_TRUE(f.cierra());
    }
    QFile q(ruta);
    ASSERT_TRUE(q.open(QIODevice::ReadOnly));
    // Guards the test itself: with more than two blocks of 65536 bytes, the output cannot have
    // stayed in the buffer until the end.
    EXPECT_GT(esperado.size(), 1 << 17);
    EXPECT_EQ(q.readAll(), esperado);
}

// Long texts take the 16-character runs: every length, with a character
// outside ASCII (or a surrogate pair) at every place, against the text
// converted a character at a time.
TEST(Archivos1252, TextosLargosComoCaracterPorCaracter) {
    // One sample per outcome: "ñ" keeps its number as a byte, "€" goes through the table to 0x80,
    // U+0081 maps to the undefined byte of the same number, U+4E2D becomes "?", and the surrogate
    // pair becomes a single "?".
    for (const QString& raro : {QStringLiteral("ñ"), QStringLiteral("€"), QStringLiteral("\u0081"),
                                QStringLiteral("\u4E2D"), QStringLiteral("\U0001F600")}) {
        // Lengths up to 40 cover no run, one run and two runs of 16, each with every possible
        // remainder up to 8 or more characters.
        for (int largo = 0; largo <= 40; ++largo) {
            // The last round, with en equal to largo, leaves the text pure ASCII, so the runs are
            // also tested without interruption.
            for (int en = 0; en <= largo; ++en) {
                QString t;
                for (int i = 0; i < largo; ++i) t += QChar(u'a' + i % 26);
                if (en < largo) t.replace(en, 1, raro);
                QByteArray esperado;
                for (qsizetype i = 0; i < t.size(); ++i)
                    esperado += t[i].isHighSurrogate() && i + 1 < t.size() ? A1252(t.mid(i++, 2))
                                                                           : A1252(QString(t[i]));
                ASSERT_EQ(A1252(t), esperado) << largo << " " << en;
                QString leido;
                for (char c : esperado) leido += De1252(QByteArray(1, c));
                ASSERT_EQ(De1252(esperado), leido) << largo << " " << en;
            }
        }
    }
}

TEST(Archivos1252, IdaYVueltaConCrlf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("a.txt"));
    const QString linea = QStringLiteral("ñáé€|Ž“”…");
    EXPECT_EQ(A1252(QStringLiteral("ñáé€")), QByteArray("\xF1\xE1\xE9\x80"));
    EXPECT_EQ(De1252(QByteArray("\xF1\xE1\xE9\x80\x81")), QStringLiteral("ñáé€\u0081"));
    // The pair makes six UTF-16 units turn into five bytes, so the result must be shortened to
    // what was written and not keep the length of the text.
    EXPECT_EQ(A1252(QStringLiteral("a\u4E2Db\U0001F600c")), QByteArray("a?b?c"));
    // Surrogates without their partner are converted one by one, each to its own "?", and do not
    // swallow the "x" between them.
    EXPECT_EQ(A1252(QString(QChar(0xD800)) + "x" + QChar(0xDC00)), QByteArray("?x?"));
    EXPECT_EQ(De1252(A1252(linea)), linea);

    {
        Archivo1252 f;
        ASSERT_TRUE(f.abre(ruta));
        EXPECT_TRUE(f.abierto());
        EXPECT_TRUE(f.escribeLinea(linea));
        EXPECT_TRUE(f.escribe(QStringLiteral("x")));
        // An empty line writes only CR and LF, which here end the "x" that escribe left open.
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
    // The CR and LF at the end of the file close "fin" and do not open a further empty line.
    EXPECT_EQ(lineas, (QStringList{linea, QStringLiteral("x"), QStringLiteral("fin")}));

    // Replace mode empties the file first.
    {
        Archivo1252 f;
        ASSERT_TRUE(f.abre(ruta));
        // LF, CR and the pair CR LF each count as one line end, so the second pair in a row
        // produces the empty line. "d" has no end of line and is still returned.
        f.escribe(QStringLiteral("a\nb\rc\r\n\r\nd"));
    }
    ASSERT_TRUE(LeeLineas1252(ruta, lineas));
    EXPECT_EQ(lineas, (QStringList{"a", "b", "c", "", "d"}));

    // The list is emptied before the file is opened, so a failed read does not leave the lines of
    // the previous one behind.
    EXPECT_FALSE(LeeLineas1252(dir.filePath(QStringLiteral("no.txt")), lineas));
    EXPECT_TRUE(lineas.isEmpty());
    Archivo1252 g;
    // The directory does not exist and opening does not create it. After the failure the object
    // holds no file, and the write that follows is refused.
    EXPECT_FALSE(g.abre(dir.filePath(QStringLiteral("no/existe.txt"))));
    EXPECT_FALSE(g.escribeLinea(QStringLiteral("x")));
}

namespace {
QString F(double v, const char* m) { return Format(v, QString::fromUtf8(m)); }
// Goes through the QVariant overload, which must first recognise the text as a number; F enters
// directly with a double.
QString FT(const char* t, const char* m) {
    return Format(QVariant(QString::fromUtf8(t)), QString::fromUtf8(m));
}
}  // namespace

// A mask with only "#" and "0" has a short route; others are split at ";" into sections for
// positive, negative and zero. Sign and zero are judged after rounding: -0.4 shows as "0" by the
// first section, while -0.5 rounds to 1 and takes the second, "(1)". Without a second section, or
// with an empty one, a "-" goes before the first, hence "-(5)".
TEST(Format, MascarasDeImportes) {
    struct Caso {
        double valor;
        // The first "0" fixes the least number of whole digits, and the last "0" after the point
        // the least number of decimals: "0.0#" writes 1.5 and 1.25, "##0.#0" writes 2.00. Without
        // a whole "0", zero leaves nothing before the point (".50"). The point itself is always
        // written, as in "5.". Digits fill the marks from the right, so 1234 in "00-00" is
        // "12-34".
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {1234567, "###,###,###,##0", "1,234,567"},
        {0, "###,###,###,##0", "0"},
        {-1234, "###,###,###,##0", "-1,234"},
        {1234.5, "###,###,###,##0", "1,235"},
        {-1234.5, "###,###,###,##0", "-1,235"},
        {999999999999.0, "###,###,###,##0", "999,999,999,999"},
        {1234567890123456.0, "###,###,###,##0", "1,234,567,890,123,460"},
        {123, "#####,###,###,##0", "123"},
        {1234567, "#,###,###,##0", "1,234,567"},
        {12345678901234.0, "##,###,###,###,##0", "12,345,678,901,234"},
        {1234, "(###,###,###,##0)", "(1,234)"},
        {0, "(###,###,###,##0)", "(0)"},
        {-5, "(###,###,###,##0)", "-(5)"},
        {2500, "(#,###,###,##0)", "(2,500)"},
        {1234, "(####,###,###,##0)", "(1,234)"},
        {0, "(#########0)", "(0)"},
        {1234, "###,###,###,##0;(###,###,###,##0)", "1,234"},
        {-1234, "###,###,###,##0;(###,###,###,##0)", "(1,234)"},
        {0, "###,###,###,##0;(###,###,###,##0)", "0"},
        {-0.4, "###,###,###,##0;(###,###,###,##0)", "0"},
        {-0.4, "###,###,###,##0", "0"},
        {-0.5, "###,###,###,##0;(###,###,###,##0)", "(1)"},
        {1234567, "###########0", "1234567"},
        {-1234567, "###########0", "-1234567"},
        {12.5, "###########0", "13"},
        {0, "############", ""},
        {0.4, "############", ""},
        {25300, "############", "25300"},
        {0, "#", ""},
        {7, "#", "7"},
        {39, "0000", "0039"},
        {8, "0000", "0008"},
        {12345, "0000", "12345"},
        {1, "000000", "000001"},
        {12, "00000000", "00000012"},
        {5, "0#", "05"},
        {12, "0#", "12"},
        {3, "00", "03"},
        {1245000, "#,###,###", "1,245,000"},
        {0, "#,###,###", ""},
        {2.95, "##0.#0", "2.95"},
        {2, "##0.#0", "2.00"},
        {0.0295 * 100, "##0.#0", "2.95"},
        {100.5, "####0.00", "100.50"},
        {0.5, "####0.00", "0.50"},
        {12.345, "####.#0", "12.35"},
        {0.5, "####.#0", ".50"},
        {0.0295, "###,###,###,##0.###0;(###,###,###,##0.###0)", "0.0295"},
        {-0.5, "###,###,###,##0.###0;(###,###,###,##0.###0)", "(0.5000)"},
        {1234.56789, "###,###,###,##0.###0", "1,234.5679"},
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {5, "#.##", "5."},
        {5.25, ".00", "5.25"},
        {0.5, ".00", ".50"},
        {1234, "00-00", "12-34"},
        {0.256, "0%", "26%"},
        {7, "\\N\\o 0", "No 7"},
        {7, "\"Total \"0", "Total 7"},
        {0, "0;(0);\"cero\"", "cero"},
        {-3, "0;;\"cero\"", "-3"},
        {1234.5, "", "1234.5"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(F(c.valor, c.mascara), QString::fromUtf8(c.esperado))
            << c.valor << " " << c.mascara;
}

// For 2.675 the 15-digit form is 2.67500000000000. Two places keep the digits 267, the next digit
// is 5, and the half goes up to 2.68. Digits past the fifteenth become zeros, so
// 123456789012345678 ends in 6000.
TEST(Format, RedondeoSobreQuinceCifras) {
    // The binary values lie just below the half; the platform rounds the
    // 15-digit decimal form, so each goes up.
    struct Caso {
        double valor;
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.285, "0.00", "0.29"},
        {-2.675, "0.00", "-2.68"},
        {1.015, "####0.00", "1.02"},
        {8.345, "##0.#0", "8.35"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "###########0", "-3"},
        {4.35 * 100, "0", "435"},
        {1.45 * 3, "0.0", "4.4"},
        {0.1 + 0.2, "0.0000000000000000", "0.3000000000000000"},
        {2.4999999999999996, "0", "3"},
        {1e15 + 0.3, "0", "1000000000000000"},
        {123456789012345678.0, "0", "123456789012346000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(F(c.valor, c.mascara), QString::fromUtf8(c.esperado))
            << c.valor << " " << c.mascara;
}

// A text that is not wholly a number comes back untouched, blanks included: "12abc" stays "12abc"
// although Val would read 12. Brackets around a number make it negative, and the mask then decides
// how the sign is shown.
TEST(Format, TextosYValoresNulos) {
    struct Caso {
        const char* texto;
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {"1,234", "###########0", "1234"},
        {"(3,000)", "###########0", "-3000"},
        {"(2,500)", "################", "-2500"},
        {"-1,234", "###,###,###,##0;(###,###,###,##0)", "(1,234)"},
        {"12.5", "##############0", "13"},
        {" 7 ", "###########0", "7"},
        {"1234", "#####,###,###,##0", "1,234"},
        {"", "###########0", ""},
        {"   ", "###########0", "   "},
        {"abc", "###,###,###,##0", "abc"},
        {"12abc", "###########0", "12abc"},
        {"0", "(#########0)", "(0)"},
        {"4150", "#,###,###", "4,150"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FT(c.texto, c.mascara), QString::fromUtf8(c.esperado))
            << c.texto << " " << c.mascara;

    EXPECT_EQ(Format(QVariant(), QStringLiteral("###,###,###,##0")), QString());
    EXPECT_EQ(Format(QVariant(1234), QStringLiteral("###,###,###,##0")), QStringLiteral("1,234"));
    // The "-" is not counted among the four digits, so the result has five characters.
    EXPECT_EQ(Format(QVariant(qlonglong(-7)), QStringLiteral("0000")), QStringLiteral("-0007"));
    EXPECT_EQ(Format(QVariant(true), QStringLiteral("0")), QStringLiteral("-1"));
    // Reading an amount: Val of the text through the edit format.
    EXPECT_EQ(Val(FT("(1,234)", "###########0")), -1234);
    EXPECT_EQ(Val(FT("", "###########0")), 0);
}

// Fifteen significant digits without trailing zeros, which is how 0.1 + 0.2 comes out as "0.3".
// From 1E+15 on the exponent form is used; 123456789012345 is just below and keeps its digits.
// Negative zero loses its sign.
TEST(NumeroATexto, ComoStr) {
    struct Caso {
        double valor;
        const char* esperado;
    } casos[] = {
        {1234.5, "1234.5"}, {-3, "-3"},           {0.25, "0.25"},
        {0, "0"},           {-0.0, "0"},          {0.1 + 0.2, "0.3"},
        {100, "100"},       {1245000, "1245000"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},    {1.5e16, "1.5E+16"},  {0.001, "0.001"},
        {-0.05, "-0.05"},   {2.675, "2.675"},     {1.0 / 3, "0.333333333333333"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroATexto(c.valor), QString::fromUtf8(c.esperado)) << c.valor;
}

namespace {

// Rounds the exact decimal n / 10^escala to `dec` places with integer
// arithmetic and writes it as decimal text.
QString redondeoExacto(long long n, int escala, int dec, bool par) {
    const bool neg = n < 0;
    long long a = neg ? -n : n;
    // The divisor is 10^(escala - dec), so dec must not exceed escala. For 2675 with scale 3 and
    // two places it is 10, which gives q = 267 and r = 5.
    long long div = 1;
    for (int i = dec; i < escala; ++i) div *= 10;
    long long q = a / div, r = a % div;
    // Twice the remainder against the divisor finds the half without fractions. At a half, 2675
    // goes to 268 under both rules because 267 is odd; 2665 goes to 267, or stays at 266 when par
    // is set.
    if (2 * r > div || (2 * r == div && (!par || q % 2 == 1))) ++q;
    QString s = QString::number(q);
    if (dec > 0) {
        // Zeros are needed so that a digit stands before the point: q = 1 with two places becomes
        // "001" and then "0.01".
        if (s.size() <= dec) s = QString(dec - s.size() + 1, u'0') + s;
        s.insert(s.size() - dec, u'.');
    }
    // A negative that rounds to zero carries no sign, as Format also shows it.
    if (neg && q != 0) s.prepend(u'-');
    return s;
}

}  // namespace

TEST(Redondea, FuerzaBrutaContraAritmeticaDecimal) {
    // Every value k / 10^escala, for several scales, rounded to fewer places:
    // the double's 15-digit form is the exact decimal, so the result must be
    // that of exact decimal rounding.
    struct Serie {
        int escala, dec;
        // Both ends are included. The long ranges use strides such as 99991, about 20,000 values
        // from end to end; as the stride ends in 1 or 3, the last digit of k still runs through
        // all ten values.
        long long desde, hasta, paso;
    } series[] = {
        {3, 2, -30000, 30000, 1},
        {3, 0, -5000, 5000, 1},
        {2, 1, -20000, 20000, 1},
        {4, 2, -20000, 20000, 1},
        {3, 2, 99999000000LL, 99999020000LL, 1},
        {3, 2, 123456789012000LL, 123456789014000LL, 1},
        {1, 0, -1000000000, 1000000000, 99991},
        {5, 4, 100000000, 100020000, 1},
        {6, 3, -1000000000, 1000000000, 77773},
    };
    // Shared by all the series and the loop after them: at 20 failures the test stops trying, so a
    // broken rounding does not flood the output.
    int fallos = 0;
    for (const Serie& s : series) {
        long long pot = 1;
        for (int i = 0; i < s.escala; ++i) pot *= 10;
        const QString mascara =
            s.dec ? QStringLiteral("0.") + QString(s.dec, u'0') : QStringLiteral("0");
        for (long long k = s.desde; k <= s.hasta && fallos < 20; k += s.paso) {
            // Both operands are whole numbers a double holds exactly, so this single division
            // gives the double nearest to the decimal k / pot.
            const double x = static_cast<double>(k) / static_cast<double>(pot);
            const QString lejos = redondeoExacto(k, s.escala, s.dec, false);
            const QString par = redondeoExacto(k, s.escala, s.dec, true);
            // The expected text is parsed to its nearest double, the same last step the rounding
            // takes, so the results can be compared exactly and need no tolerance.
            const double rl = lejos.toDouble(), rp = par.toDouble();
            if (Redondea(x, s.dec) != rl || RedondeaPar(x, s.dec) != rp ||
                Format(x, mascara) != lejos) {
                ++fallos;
                ADD_FAILURE() << k << "/" << pot << " dec " << s.dec << ": Redondea "
                              << Redondea(x, s.dec) << " RedondeaPar " << RedondeaPar(x, s.dec)
                              << " Format " << Format(x, mascara).toStdString() << " expected "
                              << lejos.toStdString() << " / " << par.toStdString();
            }
        }
    }
    // Divisions by 200 and 8 (halves that are exact in binary).
    for (long long k = -20000; k <= 20000 && fallos < 20; ++k) {
        // With k = 201 the value is 1.005: the model gets 1005 with scale 3 and expects 1.01, or 1
        // under the even rule.
        const double x = static_cast<double>(k) / 200.0;  // k*5 / 1000
        if (Redondea(x, 2) != redondeoExacto(k * 5, 3, 2, false).toDouble() ||
            RedondeaPar(x, 2) != redondeoExacto(k * 5, 3, 2, true).toDouble()) {
            ++fallos;
            ADD_FAILURE() << k << "/200";
        }
        // With k = 20 the value is 2.5, a half that rounding to whole numbers settles on its short
        // route: the even rule gives 2.
        const double y = static_cast<double>(k) / 8.0;  // k*125 / 1000
        if (Redondea(y, 2) != redondeoExacto(k * 125, 3, 2, false).toDouble() ||
            RedondeaPar(y, 0) != redondeoExacto(k * 125, 3, 0, true).toDouble()) {
            ++fallos;
            ADD_FAILURE() << k << "/8";
        }
    }
}

TEST(Redondea, CasosSueltos) {
    EXPECT_EQ(Redondea(2.675, 2), 2.68);
    EXPECT_EQ(Redondea(-2.5), -3);
    EXPECT_EQ(RedondeaPar(2.5), 2);
    EXPECT_EQ(RedondeaPar(3.5), 4);
    EXPECT_EQ(RedondeaPar(-2.5), -2);
    EXPECT_EQ(RedondeaPar(0.125, 2), 0.12);
    // Negative places round to the left of the point: two of the four whole digits are kept, "12",
    // and zeros fill the dropped places up to 1200.
    EXPECT_EQ(Redondea(1234.5, -2), 1200);
    EXPECT_EQ(Redondea(1250, -2), 1300);
    // No digit is kept here, and the first one, 4, does not round up, so the result is zero and
    // not 100.
    EXPECT_EQ(Redondea(49, -2), 0);
    EXPECT_EQ(Redondea(0.0004, 3), 0);
    // Nothing is kept before the cut, yet the 5 carries into a new digit 1 in the third place.
    EXPECT_EQ(Redondea(0.0005, 3), 0.001);
    // The carry runs through all three kept nines and adds a digit in front, which moves the point
    // one place: 9.99 becomes 10.00.
    EXPECT_EQ(Redondea(9.995, 2), 10);
    EXPECT_EQ(Redondea(0), 0);
    EXPECT_EQ(Redondea(1e300, 2), 1e300);
}

TEST(Redondea, EnterosYMitades) {
    // The whole part ends in 9, an odd number, so the even rule goes up; the next case ends in 8
    // and stays.
    EXPECT_EQ(RedondeaPar(99999999999999.5), 1e14);
    EXPECT_EQ(RedondeaPar(99999999999998.5), 99999999999998.0);
    EXPECT_EQ(Redondea(99999999999998.5), 99999999999999.0);
    EXPECT_EQ(Redondea(-0.5), -1);
    EXPECT_EQ(RedondeaPar(-0.5), 0);
    // -0.0 equals 0 in a comparison, so the sign bit needs a check of its own.
    EXPECT_FALSE(std::signbit(RedondeaPar(-0.5)));
    EXPECT_EQ(RedondeaPar(-7.0, 2), -7.0);
    // Here the half is a sixteenth digit. It is gone from the 15-digit form before the even rule
    // could look at it.
    EXPECT_EQ(RedondeaPar(1e14 + 0.5), 1e14);
}

// The short routes for plain texts and digit-only masks give what the
// general ones give: a leading blank, or a second section that writes a
// negative the same way, sends the same input down the general route.
TEST(Format, RutasCortasComoLaGeneral) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 azar(7);
    for (int k = 0; k < 20000; ++k) {
        const int largo = 1 + int(azar() % 16);
        QString s;
        for (int i = 0; i < largo; ++i) s += QChar(u'0' + int(azar() % 10));
        // Two texts in three get a point, never in first place but possibly in last. The short
        // route refuses "123.", so such texts and those of 16 characters check the hand-over to
        // the general parse.
        if (largo > 1 && azar() % 3 != 0) s[1 + int(azar() % (largo - 1))] = u'.';
        ASSERT_EQ(Val(s), Val(u' ' + s)) << s.toStdString();
        for (const char* m : {"###########0", "##0.#0"})
            ASSERT_EQ(Format(QVariant(s), m), Format(QVariant(u' ' + s), m))
                << s.toStdString() << " " << m;
    }
    // shown amounts: commas among the digits, a point, up to 18 digits
    for (int k = 0; k < 20000; ++k) {
        const int largo = 1 + int(azar() % 24);
        QString s;
        for (int i = 0; i < largo; ++i) {
            // The first character is always a digit; later ones are a comma or a point one time in
            // eight each. Several points, or a comma after a point, therefore occur and must be
            // refused by both routes.
            const unsigned r = azar() % 8;
            s += i > 0 && r == 0   ? QChar(u',')
                 : i > 0 && r == 1 ? QChar(u'.')
                                   : QChar(u'0' + int(azar() % 10));
        }
        const bool numero = EsNumerico(u' ' + s);
        ASSERT_EQ(EsNumerico(s), numero) << s.toStdString();
        // a text that is no number is given back as it stands
        for (const char* m : {"###########0", "###,###,###,##0", "##0.#0"})
            ASSERT_EQ(Format(QVariant(s), m), numero ? Format(QVariant(u' ' + s), m) : s)
                << s.toStdString() << " " << m;
    }
    const double valores[] = {
        0,    -0.0, 0.4,  -0.4, 0.5,  -0.5,  1.5,  2.5,      -2.5, 7,     -7,
        12.5, 39,   1234, 1e14, 1e15, 2.675, -1e4, -1234.49, 1e18, 1e300, 99999999999999.5};
    // The second section starts with a literal "-", so the joined mask is no longer made of digit
    // marks alone: -7 under "0000;-0000" goes through the sections and must still give "-0007".
    for (const char* m : {"###########0", "0000", "############", "0#", "#", "0"})
        for (double v : valores)
            EXPECT_EQ(F(v, m), F(v, (QString(m) + ";-" + m).toUtf8().constData())) << v << " " << m;
}

TEST(Reloj, HoyFijadoPorLasPruebas) {
    EstableceReloj([] { return QDateTime(QDate(2019, 4, 1), QTime(9, 30, 0)); });
    EXPECT_EQ(Hoy(), QDate(2019, 4, 1));
    EXPECT_EQ(Ahora().time(), QTime(9, 30, 0));
    // An empty function brings back the system clock; without this, later tests in the same
    // process would go on seeing 2019.
    EstableceReloj({});
    EXPECT_EQ(Hoy(), QDate::currentDate());
}

// Every letter typed into a box of the letters A to Z comes out as its plain
// letters, in its case: none is dropped. A letter without plain letters, and
// what is no letter, give none.
TEST(LetrasLlanas, TablaDeLetras) {
    // Accents fall away by compatibility decomposition, which also splits a ligature such as "ﬃ"
    // into "ffi". Letters that do not decompose, such as "Ø" or "ß", come from a table, and
    // full-width forms may also yield digits and signs.
    const struct {
        const char* letras;
        const char* llanas;  // of each letter, one after the other
    } casos[] = {
        {"ÁÀÂÄÃÅĀĂĄ", "AAAAAAAAA"},
        {"áéíóúüç", "aeiouuc"},
        {"ÑñŃňŚşŽżĞğ", "NnNnSsZzGg"},
        {"ØøŁłĐđÐðĦħŦŧıĿŀ", "OoLlDdDdHhTtiLl"},
        {"ÆæŒœßẞÞþ", "AEaeOEoessSSTHth"},
        {"ĲĳǄǅǆǇǈǉǊǋǌ", "IJijDZDzdzLJLjljNJNjnj"},
        {"ﬀﬁﬂﬃﬄﬅﬆ", "fffiflffifflstst"},
        {"ＡＺａｚ０９－．／＋", "AZaz09-./+"},
        {"ſ", "s"},
    };
    for (const auto& c : casos) {
        QString todas;
        for (QChar l : QString::fromUtf8(c.letras)) {
            const QString llanas = LetrasLlanas(l.unicode(), false);
            EXPECT_FALSE(llanas.isEmpty()) << QString(l).toStdString();
            // LetraLlana returns one key code, so of several plain letters only the first comes
            // back: "Æ" gives "A" out of "AE".
            EXPECT_EQ(LetraLlana(l.unicode(), false), llanas.isEmpty() ? 0 : llanas.at(0).unicode())
                << QString(l).toStdString();
            EXPECT_FALSE(LetraSinLlanas(l.unicode())) << QString(l).toStdString();
            todas += llanas;
        }
        EXPECT_EQ(todas.toStdString(), c.llanas) << c.letras;
    }
    // a box that admits Ñ keeps it
    for (int k : {0xD1, 0xF1}) {
        // No replacement letters means the key stands as typed, which is why LetraLlana hands back
        // the same code.
        EXPECT_EQ(LetrasLlanas(k, true), QString());
        EXPECT_EQ(LetraLlana(k, true), k);
    }
    // letters without plain letters: refused, with a beep, by the boxes
    for (QChar l : QString::fromUtf8("ΩωЖжאع中ŉµªº")) {
        // "ŉ" decomposes into a modifier letter and "n"; one part outside A to Z refuses the
        // whole. "µ", "ª" and "º" lie below U+00C0, where no replacement is looked for, yet they
        // still count as letters.
        EXPECT_EQ(LetrasLlanas(l.unicode(), false), QString()) << QString(l).toStdString();
        EXPECT_EQ(LetraLlana(l.unicode(), false), l.unicode()) << QString(l).toStdString();
        EXPECT_TRUE(LetraSinLlanas(l.unicode())) << QString(l).toStdString();
    }
    // plain keys and what is no letter go as they are
    for (QChar l : QString::fromUtf8("Aa1 -\b\r€°¿½²①™　")) {
        // Being a letter is checked before decomposing, so "①" and "™" are not turned into "1" and
        // "TM". The code is printed as a number because some of these characters are controls.
        EXPECT_EQ(LetrasLlanas(l.unicode(), false), QString()) << int(l.unicode());
        EXPECT_EQ(LetraLlana(l.unicode(), false), l.unicode()) << int(l.unicode());
        EXPECT_FALSE(LetraSinLlanas(l.unicode())) << int(l.unicode());
    }
}
