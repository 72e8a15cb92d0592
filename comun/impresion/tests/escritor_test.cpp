/*
 * Checks the report writer, together with its padding and page-length helpers, through the
 * counters it leaves in global state and the bytes that reach a file in a temporary directory. The
 * fixture opens a report before each test, and the tests then set globals such as gnHojaLinea, in
 * that order because opening a report puts the counters back to zero. Reading the lines back
 * closes the report, so it comes after a test's last write. Expected output is either spelled out
 * in full or built by a plainer route, such as whole texts against padded ones, and the two are
 * compared.
 */
#include "comun/impresion/escritor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "comun/impresion/estado_impresion.h"
#include "comun/impresion/tests/prueba_impresion.h"
#include "comun/texto/texto.h"

using namespace impresion;

namespace {

class Escritor : public ::testing::Test {
protected:
    // The program's two strings are handed over by address, so they are members of the fixture and
    // outlive the test body. The report is opened last, once the state has been reset and linked.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        qputenv("KOLPA_INI", dir_.filePath("KOLPA.INI").toUtf8());
        ReiniciaEstado();
        EnlazaPrograma(&ejercicio_, &formulario_);
        ruta_ = dir_.filePath("00000001.PRN");
        ASSERT_TRUE(AbreReporte(ruta_));
    }
    void TearDown() override {
        // A test that read its lines has already closed the report, and closing twice returns
        // false, hence the question first. The null links that follow replace the addresses of the
        // two members before the fixture is destroyed.
        if (ReporteAbierto()) CierraReporte();
        EnlazaPrograma(nullptr, nullptr);
        ReiniciaEstado();
    }
    // The file's lines; every line must end with CRLF.
    QStringList lineas() {
        // Closing comes first so that what the writer still holds is in the file when it is read.
        // A second call within a test would fail here, because no report is open any more.
        EXPECT_TRUE(CierraReporte());
        QFile f(ruta_);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray b = f.readAll();
        if (b.isEmpty()) return {};
        EXPECT_TRUE(b.endsWith("\r\n"));
        // Without dropping the final CRLF the split would yield one empty line too many at the
        // end. A CR or LF still found inside a piece is a line end that was not written as the
        // pair.
        b.chop(2);
        QStringList r;
        for (const QString& l : texto::De1252(b).split(QStringLiteral("\r\n"))) {
            EXPECT_FALSE(l.contains('\r') || l.contains('\n')) << l.toStdString();
            r << l;
        }
        return r;
    }

    QTemporaryDir dir_;
    QString ruta_;
    // These two values reappear in the page header: the title reads "RENTA 2018 - 0KZO" and the
    // period line "/2018".
    QString ejercicio_ = QStringLiteral("2018");
    QString formulario_ = QStringLiteral("0KZO");
};

// A text that is exactly pNuevaHoja becomes a bare page-break line, its position, size and page
// dropped. A bold given as an integer follows the -1 convention, so 1 gives False, while a bold
// given as a string is written in the caller's spelling. CR and LF turn into one blank each, so a
// CRLF leaves two. PaginaReporte stays at 4 because the page field comes from the argument alone.
TEST_F(Escritor, ImprimePosYCuadroCaracterPorCaracter) {
    PaginaReporte = 4;
    ImprimePos(1, 2, QStringLiteral("pNuevaHoja"), true, 10, 7);
    ImprimePos(300, 350, QStringLiteral("ACTIVO"), true, 10, 0);
    ImprimePos(300, 350, QStringLiteral("ACTIVO"), 1, 10, 0);  // only -1 is True
    ImprimePos(300, 350, QStringLiteral("ACTIVO"), -1, 10, 0);
    ImprimePos(-50, 900, QString(), false, 8, 2);
    ImprimePos(10, 20, QStringLiteral("  Total  "), false, 8.5, 1);
    ImprimePosNegrita(300, 600, QStringLiteral("12:00:00"), QStringLiteral("false"), 10, 0);
    ImprimeCuadro(100, 200, 11000, 900, 3);
    ImprimePos(0, 0, QStringLiteral("AÑO | ACCIÓN\r\nS.A."), false, 8, 0);
    ImprimePos(0, 0, QStringLiteral("0123456789|abcdefgh\r\nijklmnopqrstuvwxÑ0123456789abcdefg\n"),
               false, 8, 0);
    EXPECT_EQ(PaginaReporte, 4);
    EXPECT_EQ(lineas(), (QStringList{
                            "pNuevaHoja",
                            "pPos|300|350|ACTIVO|True|10|0|",
                            "pPos|300|350|ACTIVO|False|10|0|",
                            "pPos|300|350|ACTIVO|True|10|0|",
                            "pPos|-50|900||False|8|2|",
                            "pPos|10|20|  Total  |False|8.5|1|",
                            "pPos|300|600|12:00:00|false|10|0|",
                            "pCuadro|100|200|11000|900|3|",
                            QStringLiteral("pPos|0|0|AÑO ¦ ACCIÓN  S.A.|False|8|0|"),
                            QStringLiteral("pPos|0|0|0123456789¦abcdefgh  "
                                           "ijklmnopqrstuvwxÑ0123456789abcdefg |False|8|0|"),
                        }));
    // lineas() decodes the file, which would hide the encoding, so the raw bytes are looked at
    // too: Ñ is D1, ¦ is A6 and Ó is D3, one byte each where UTF-8 would need two.
    QFile f(ruta_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("A\xD1O \xA6 ACCI\xD3N"));  // single-byte text
}

// A text given with its blanks apart is written byte for byte as the text
// they make: a page break, tags, separators, line ends, characters outside
// Windows-1252 and surrogates alike.
TEST_F(Escritor, ImprimePosRellenaComoElTextoEntero) {
    struct Caso {
        int antes;
        QString texto;
        int despues;
    };
    // The blanks can change what a text counts as, so the special words come both bare and padded:
    // one blank before "<!a" means the whole text no longer begins with "<!", and one blank after
    // pNuevaHoja makes it a different text.
    const Caso casos[] = {
        {0, "ACTIVO", 3},
        {2, "x", 0},
        {0, "<!Orientacion!>H<!/Orientacion!>", 0},
        {0, "<!a", 2},
        {1, "<!a", 0},
        {0, "pNuevaHoja", 0},
        {0, "pNuevaHoja", 1},
        {3, "", 2},
        {0, "", 0},
        {0, QStringLiteral("AÑO | ACCIÓN\r\nS.A."), 1},
        {1, QStringLiteral("€ \U0001F600 ok \u2028"), 1},
        {0, QString(QChar(0xD800)) + "a" + QChar(0xDC00), 0},
    };
    auto escribe = [&](bool apartes) {
        // Opening the same path again starts the file afresh, so each run returns only its own
        // bytes. The sheet number is set after this, since opening resets it to 0; sheet 1 lets
        // tags through and sheet 2 drops them.
        EXPECT_TRUE(AbreReporte(ruta_));
        for (int hoja : {1, 2}) {
            gnHojaLinea = hoja;
            for (const Caso& c : casos) {
                if (apartes)
                    ImprimePosRellena(10, 20, c.antes, c.texto, c.despues, hoja == 2, 7, 3);
                else
                    ImprimePos(10, 20, QString(c.antes, ' ') + c.texto + QString(c.despues, ' '),
                               hoja == 2, 7, 3);
            }
        }
        EXPECT_TRUE(CierraReporte());
        QFile f(ruta_);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray entero = escribe(false);
    EXPECT_EQ(escribe(true), entero);
    // Guards against two outputs that agree but lack the blanks: the case with 3 before, an empty
    // text and 2 after must give five blanks, not bold on sheet 1.
    EXPECT_TRUE(entero.contains("pPos|10|20|     |False|7|3|"));
}

// An ASCII text given as bytes is written as the same text given as one.
TEST_F(Escritor, ImprimePosRellenaAsciiComoElTexto) {
    struct Caso {
        int antes;
        const char* texto;
        int despues;
    };
    // The negative counts go unchanged to both functions, which must treat them alike. The last
    // case holds the top of the ASCII range and a tab.
    const Caso casos[] = {
        {0, "ACTIVO", 3},      {2, "x", 0},          {0, "<!Orientacion!>H<!/Orientacion!>", 0},
        {0, "<!a", 2},         {1, "<!a", 0},        {0, "pNuevaHoja", 0},
        {0, "pNuevaHoja", 1},  {3, "", 2},           {0, "", 0},
        {0, "A | B\r\nC.", 1}, {-2, "1,234.50", -1}, {0, "~\x7F\t", 0},
    };
    // Both ways one after the other, each on both line-mode pages.
    for (bool bytes : {false, true})
        for (int hoja : {1, 2}) {
            gnHojaLinea = hoja;
            for (const Caso& c : casos) {
                if (bytes)
                    ImprimePosRellenaAscii(10, 20, c.antes, c.texto, c.despues, hoja == 2, 7, 3);
                else
                    ImprimePosRellena(10, 20, c.antes, QString::fromLatin1(c.texto), c.despues,
                                      hoja == 2, 7, 3);
            }
        }
    // Both ways wrote into one report, the text form first and the byte form second, so the first
    // half of the lines must equal the second. An odd total would already mean that one way wrote
    // a line more than the other.
    const QStringList l = lineas();
    ASSERT_EQ(l.size() % 2, 0);
    EXPECT_EQ(l.mid(l.size() / 2), l.mid(0, l.size() / 2));
    EXPECT_TRUE(l.contains(QString::fromLatin1("pPos|10|20|A \xA6 B  C. |False|7|3|")));
}

// Lines of every writer one after another, each line's end and numbers
// changing or not from the line before (the writers keep the last end and
// write the lines in room taken for many): the bytes of each line alone.
TEST_F(Escritor, LineasSeguidasComoCadaUnaSola) {
    QByteArray esperado;
    auto numero = [](long long n) { return QByteArray::number(n); };
    auto fin = [&](const QByteArray& negrita, const QByteArray& tamano, long long pagina) {
        return "|" + negrita + "|" + tamano + "|" + numero(pagina) + "|\r\n";
    };
    // A text field as the file carries it: "|" as "¦", a line end as a
    // blank; a byte above 127 given as ASCII is the caller's fault, read as
    // its low seven bits (a Latin-1 text keeps it).
    auto campo = [](QByteArray t, bool ascii) {
        // The mask has to come before the test for the separator: given as ASCII, byte FC becomes
        // 7C, which is "|" and must then turn into "¦". In the sample text C1 FC therefore reads
        // "A¦", while the Latin-1 route keeps both bytes.
        for (char& c : t) {
            if (ascii) c = char(static_cast<unsigned char>(c) & 0x7F);
            if (c == '|') c = '\xA6';
            if (c == '\r' || c == '\n') c = ' ';
        }
        return t;
    };
    // The values sit on both sides of a change in digit count, such as 9 and 10 or 99999 and
    // 100000, with a negative one as well.
    const long long numeros[] = {0, 9, 10, 99, 100, 9999, 99999, 100000, 123456789, -5};
    const double tamanos[] = {8, 8, 7, 7.5, 8};
    // A text of 40000 characters whose only separator is nine characters from the end, so the
    // replacement has to reach the tail of a very long line.
    std::string largo(40000, 'x');
    largo[39990] = '|';
    const std::string textos[] = {"ACTIVO",
                                  "A|B",
                                  "abcdefgh|",
                                  "|abcdefghijklmnop",
                                  "abcdefghijkl",
                                  "x\r\ny",
                                  "\xC1\xFC zabcdefgh",
                                  largo,
                                  "",
                                  "1,234.50 "};
    int k = 0;
    // Repeated pages and sizes make the line's end stay the same for a while and then change,
    // which tries both reusing the kept end and rebuilding it.
    for (int pagina : {0, 0, 3, 3, 12, 100000}) {
        for (const double tamano : tamanos) {
            const QByteArray tam = tamano == 7.5 ? QByteArray("7.5") : numero(qRound64(tamano));
            for (const std::string& t : textos) {
                const long long x = numeros[k % std::size(numeros)];
                const long long y = numeros[(k * 7 + 3) % std::size(numeros)];
                const bool negrita = k % 3 == 0;
                const QByteArray n = negrita ? "True" : "False";
                // Every text through every writer, in turn.
                const int escritor = (k + k / int(std::size(textos))) % 5;
                const QByteArray b = campo(QByteArray::fromStdString(t), escritor == 0);
                const QByteArray pos = "pPos|" + numero(x) + "|" + numero(y) + "|";
                ++k;
                switch (escritor) {
                    case 0:
                        ImprimePosRellenaAscii(int(x), int(y), 2, t, 1, negrita, tamano, pagina);
                        esperado += pos + "  " + b + " " + fin(n, tam, pagina);
                        break;
                    case 1:
                        ImprimePos(int(x), int(y),
                                   QString::fromLatin1(t.data(), qsizetype(t.size())), negrita,
                                   tamano, pagina);
                        esperado += pos + b + fin(n, tam, pagina);
                        break;
                    case 2:
                        // The caller's own spelling between the writers' own.
                        ImprimePosNegrita(int(x), int(y), "v", "false", tamano, pagina);
                        esperado += pos + "v" + fin("false", tam, pagina);
                        break;
                    case 3:
                        ImprimeCuadro(int(x), int(y), 5, 6, pagina);
                        esperado += "pCuadro|" + numero(x) + "|" + numero(y) + "|5|6|" +
                                    numero(pagina) + "|\r\n";
                        break;
                    default:
                        // A tag through the other writer.
                        ImprimeLinea("<!Orientacion!>V<!/Orientacion!>");
                        esperado += "<!Orientacion!>V<!/Orientacion!>\r\n";
                        break;
                }
            }
        }
    }
    ASSERT_TRUE(CierraReporte());
    QFile f(ruta_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray escrito = f.readAll();
    // Total size is compared first, then line by line, so that a failure names the line instead of
    // printing the whole file.
    ASSERT_EQ(escrito.size(), esperado.size());
    const QList<QByteArray> a = escrito.split('\n'), e = esperado.split('\n');
    for (qsizetype i = 0; i < e.size(); ++i) ASSERT_EQ(a[i], e[i]) << "line " << i;
}

// Tags reach the file on sheets 0 and 1 through either writer. On 2 and 3 they are dropped, yet
// the calls still return true, so a caller cannot tell a dropped tag from a written one.
TEST_F(Escritor, EtiquetasSoloEnLaPrimeraHojaDeLineas) {
    const QString tag = QStringLiteral("<!Orientacion!>H<!/Orientacion!>");
    for (int hoja : {0, 1, 2, 3}) {
        gnHojaLinea = hoja;
        EXPECT_TRUE(ImprimePos(0, 0, tag, false, 8, 0));
        EXPECT_TRUE(ImprimeLinea(tag + QString::number(hoja)));
    }
    EXPECT_EQ(gnLineasHoja, 0);  // tags are not lines of the page
    EXPECT_EQ(gnFilaLinea, 0);
    EXPECT_EQ(lineas(), (QStringList{tag, tag + "0", tag, tag + "1"}));
}

// The width is a target for the whole text, but at most 80 blanks are added: "AB" to 100 would
// need 98 and gets 80. A text already as long as the width, or a negative width, comes back
// unchanged and is never cut.
TEST_F(Escritor, RellenaDerIzq) {
    EXPECT_EQ(RellenaDer("AB", 5), "AB   ");
    EXPECT_EQ(RellenaDer("AB", 100), "AB" + QString(80, ' '));
    EXPECT_EQ(RellenaDer("ABCDE", 3), "ABCDE");
    EXPECT_EQ(RellenaDer("AB", 2), "AB");
    EXPECT_EQ(RellenaIzq("AB", 5), "   AB");
    EXPECT_EQ(RellenaIzq("AB", 100), QString(80, ' ') + "AB");
    EXPECT_EQ(RellenaIzq("ABCDE", 3), "ABCDE");
    EXPECT_EQ(RellenaIzq("", -4), "");
}

TEST_F(Escritor, LineasPorHojaSegunAncho) {
    // The widths lie on both sides of the two changes, 82 to 83 and 149 to 150.
    const std::pair<int, int> casos[] = {{0, 85},   {82, 85},  {83, 83}, {104, 83},
                                         {149, 83}, {150, 64}, {300, 64}};
    for (auto [ancho, lineas] : casos) EXPECT_EQ(LineasPorHoja(ancho), lineas) << ancho;
}

// The row advances by 175 before the line is written, so the first line lands at 175 and the
// second at 350. The page field is the sheet number less one, here 0.
TEST_F(Escritor, ImprimeLineaPrimeraLinea) {
    gnHojaLinea = 1;
    ImprimeLinea(QStringLiteral("texto"));
    EXPECT_EQ(gnFilaLinea, 175);
    EXPECT_EQ(gnLineasHoja, 1);
    ImprimeLinea(QStringLiteral("a|b"));
    EXPECT_EQ(lineas(), (QStringList{"pPos|10|175|texto|False|8|0|",
                                     QStringLiteral("pPos|10|350|a¦b|False|8|0|")}));
}

// The period and time lines carry the clock: they are compared with it masked.
QString sinReloj(QString l) {
    // Each mask is as long as the text it replaces, so a masked line keeps its length and its
    // columns.
    static const QRegularExpression fecha(QStringLiteral("\\d\\d/\\d\\d/\\d\\d\\d\\d"));
    static const QRegularExpression hora(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    return l.replace(fecha, QStringLiteral("dd/mm/yyyy")).replace(hora, QStringLiteral("hh:mm:ss"));
}

TEST_F(Escritor, SaltoDePaginaYCabecera) {
    gnAnchoRep = 104;
    gnHojaLinea = 1;
    // At width 104 a page holds 83 lines, so with 82 counted the next line fills it and triggers
    // the break and the new header.
    gnLineasHoja = 82;
    gnFilaLinea = 1000;
    gsMargenRep = QStringLiteral("  ");
    PaginaReporte = 0;
    RucReporte = QStringLiteral("20100070970");
    RazonSocialReporte = QStringLiteral("EMPRESA S.A.");
    ImprimeLinea(QStringLiteral("ULTIMA"));
    EXPECT_EQ(PaginaReporte, 1);
    EXPECT_EQ(gnHojaLinea, 2);
    EXPECT_EQ(gnAnchoRep, 82);
    EXPECT_EQ(gnLineasHoja, 13);
    EXPECT_EQ(gnFilaLinea, 2100);

    auto b = [](int n) { return QString(n, ' '); };
    auto pos = [](int y, const QString& t) {
        return QStringLiteral("pPos|10|%1|%2|False|8|1|").arg(y).arg(t);
    };
    // The line that fills the page is written before the break, on page 0 at 1000 + 175. The
    // header's twelve lines follow on page 1 with rows restarting at 175, up to 12 * 175 = 2100.
    // The label counts from 1 and so shows 2.
    const QStringList esperadas = {
        "pPos|10|1175|ULTIMA|False|8|0|",
        "pNuevaHoja",
        pos(175, ""),
        pos(350, ""),
        pos(525, ""),
        pos(700, "  VORKA" + b(30) + "QVR RENTA 2018 - 0KZO" + b(30) + b(5)),
        pos(875, "  dd/mm/yyyy" + b(10) + "REPORTE DE ERRORES DE TRANSFERENCIA - PERIODO /2018" +
                     b(14) + "Pag:2"),
        pos(1050, "  hh:mm:ss" + b(79)),
        pos(1225, ""),
        pos(1400, ""),
        pos(1575, "  CONTRIBUYENTE:  20100070970  EMPRESA S.A." + b(110 - 41)),
        pos(1750, b(15) + QString(91, '_')),
        pos(1925, b(20) + "PERIODO" + b(18) + "DESCRIPCION DEL ERROR" + b(2)),
        pos(2100, b(15) + QString(91, '_')),
    };
    QStringList escritas = lineas();
    for (QString& l : escritas) l = sinReloj(l);
    EXPECT_EQ(escritas, esperadas);
    // The page label ends on the last character of the period line.
    EXPECT_EQ(esperadas[6].section('|', 3, 3).size(), 2 + 90);
}

TEST_F(Escritor, CabeceraDeLaPrimeraHoja) {
    gnHojaLinea = 0;  // a report written without the report job
    texto::EstableceReloj([] { return QDateTime(QDate(2019, 4, 1), QTime(9, 30, 5)); });
    CabeceraReporte();
    // The fixed clock is taken away before the assertions, since a failed ASSERT leaves the test
    // at once and would otherwise leave it set for the tests that follow.
    texto::EstableceReloj({});
    QStringList l = lineas();
    EXPECT_TRUE(l.join('\n').contains("01/04/2019")) << l.join('\n').toStdString();
    EXPECT_TRUE(l.join('\n').contains("09:30:05")) << l.join('\n').toStdString();
    // Four tags, written only for the first sheet, plus the twelve header lines. With sheet number
    // 0 the page field becomes -1 and the label after "Pag:" stays empty.
    ASSERT_EQ(l.size(), 16);
    EXPECT_EQ(l.mid(0, 4),
              (QStringList{"<!font!>Courier New<!/font!>", "<!nHojas!>1<!/nHojas!>",
                           "<!Orientacion!>V<!/Orientacion!>", "<!Color!>&H80000005&<!/Color!>"}));
    EXPECT_TRUE(l[8].endsWith(QString(15, ' ') + "Pag:|False|8|-1|")) << l[8].toStdString();
    EXPECT_EQ(gnLineasHoja, 13);
}

TEST_F(Escritor, HojasLlenasSegunAncho) {
    // A page after a header takes 72 more lines at width 82: the 72nd breaks.
    gnHojaLinea = 1;
    CabeceraReporte();
    int salto = 0;
    // The limit of 80 ends the loop if no break ever comes; salto then stays 0 and the check
    // fails.
    for (int i = 1; i <= 80 && salto == 0; ++i) {
        ImprimeLinea(QStringLiteral("x"));
        if (gnHojaLinea != 1) salto = i;
    }
    // The header leaves the count at 13, and 13 + 72 reaches the 85 lines of a page at this width.
    EXPECT_EQ(salto, 72);
    EXPECT_EQ(PaginaReporte, 1);
}

// One report never inherits another's counters: many import error reports
// (tags only, pages of their own) in one session leave each file as it began.
TEST_F(Escritor, CadaReporteEmpiezaDeCero) {
    // Leftovers that would show if they were inherited: on sheet 5 the tags below would be
    // dropped. They are set once, so later rounds start from what the previous report left.
    gnHojaLinea = 5;
    gnLineasHoja = 84;
    PaginaReporte = 9;
    gsMargenRep = "  ";
    for (int r = 0; r < 30; ++r) {
        ASSERT_TRUE(AbreReporte(ruta_));
        EXPECT_EQ(gnHojaLinea, 0);
        EXPECT_EQ(gnLineasHoja, 0);
        EXPECT_EQ(PaginaReporte, 0);
        EXPECT_EQ(gsMargenRep, "");
        for (const char* t : {"<!font!>Courier New<!/font!>", "<!nHojas!>1<!/nHojas!>",
                              "<!fontsize!>8<!/fontsize!>", "<!bold!>"})
            ImprimeLinea(QString::fromLatin1(t));
        ImprimePos(100, 970, "     linea", false, 8, 0);
        ImprimeLinea("<!/bold!>");
    }
    QStringList l = lineas();
    // Thirty rounds wrote to the same path, but only the last one's six lines remain: five tags
    // and one positioned text.
    EXPECT_EQ(l.size(), 6);
    EXPECT_FALSE(l.contains("pNuevaHoja"));
}

TEST_F(Escritor, FallosDeArchivo) {
    EXPECT_TRUE(CierraReporte());
    EXPECT_FALSE(ImprimePos(0, 0, "x", false, 8, 0));  // no report open
    EXPECT_FALSE(CierraReporte());
    // The missing directory is not created, and the failed opening leaves no report open, so the
    // next write and the close return false as well.
    EXPECT_FALSE(AbreReporte(dir_.filePath("no/existe/00000002.PRN")));
    EXPECT_FALSE(ImprimeCuadro(0, 0, 1, 1, 0));
    EXPECT_FALSE(CierraReporte());

    const QString txt = dir_.filePath("balance.txt");
    EXPECT_FALSE(EscribeLinea("sin abrir"));
    ASSERT_TRUE(AbreArchivoTexto(txt));
    EXPECT_TRUE(EscribeLinea("CUENTA   DESCRIPCIÓN"));
    EXPECT_TRUE(EscribeLinea(""));
    EXPECT_TRUE(CierraArchivoTexto());
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The plain text file carries no markup: each line is its text in single bytes plus CRLF, and
    // an empty line is the CRLF alone.
    EXPECT_EQ(f.readAll(), QByteArray("CUENTA   DESCRIPCI\xD3N\r\n\r\n"));
    // A failed opening does not block later ones.
    ASSERT_TRUE(AbreReporte(ruta_));
}

}  // namespace
