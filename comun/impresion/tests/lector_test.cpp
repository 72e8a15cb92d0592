/*
 * Checks the report reader from single lines up to whole files. CortaLinea cuts one markup line
 * into a class and its fields, RecorreReporte walks a list of lines onto a canvas for preview or
 * printing, and ArchivoReporte with RecorrePrevia does the preview from a file on disk. Drawing is
 * judged through LienzoGrabador, which logs one text per canvas call, so an expected log fixes
 * both content and order. The file-based tests take the in-memory reading as their reference, so a
 * change in the reader's rules has to reach both paths.
 */
#include "comun/impresion/lector.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "comun/impresion/tests/prueba_impresion.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"

using namespace impresion;
using Clase = LineaMarcado::Clase;

namespace {

// Size 8 and no bold keep the logs short, since the recorder leaves both out: pos(1, "c") is
// "pPos|0|0|c|False|8|1|" and logs "texto 1 0,0 [c]". The text is put in before the page, so a
// text holding a place mark such as %1 would be filled by the second arg().
QString pos(int pagina, const QString& t = QStringLiteral("t")) {
    return QStringLiteral("pPos|0|0|%1|False|8|%2|").arg(t).arg(pagina);
}

RangoPaginas sinRango() { return {}; }
// Ranges count pages from 1 while the page field counts from 0, so rango(2, 3) takes in page
// fields 1 and 2.
RangoPaginas rango(int desde, int hasta) { return {true, desde, hasta}; }

TEST(CortaLinea, ClaveYCampos) {
    LineaMarcado l = CortaLinea("pPos|10| 175|  Total  |false|8|0|");
    EXPECT_EQ(l.clase, Clase::Pos);
    EXPECT_EQ(l.clave, "pPos");
    EXPECT_EQ(l.x, 10);
    EXPECT_EQ(l.y, 175);
    EXPECT_EQ(l.texto, "  Total  ");
    EXPECT_FALSE(l.negrita);
    EXPECT_EQ(l.tamano, 8);
    EXPECT_EQ(l.pagina, 0);

    l = CortaLinea("<!Color!>&H00FFFFC0&<!/Color!>");
    EXPECT_EQ(l.clave, "<!Color!>");
    EXPECT_EQ(l.clase, Clase::Color);
    EXPECT_EQ(l.color, 0x00FFFFC0u);
    // The hexadecimal digits are kept as a full 32-bit value, so a set top bit has to survive the
    // parsing.
    EXPECT_EQ(CortaLinea("<!Color!>&H80000005&<!/Color!>").color, 0x80000005u);

    l = CortaLinea("pNuevaHoja");
    EXPECT_EQ(l.clave, "pNuevaHoja");
    EXPECT_EQ(l.clase, Clase::NuevaHoja);

    // Three outcomes are told apart: a known key with good fields gets its own class, a known key
    // with missing or bad fields is Ilegible, and a key the reader has no use for is Otra, which
    // is no error. The key comes back even from an unreadable line, without the blanks around it.
    struct Caso {
        const char* linea;
        const char* clave;
        Clase clase;
    } casos[] = {
        {"pPosVerti|1|2|ABC|TRUE|8|0|", "pPosVerti", Clase::PosVerti},
        {"pCuadro|100|200|11000|900|3|", "pCuadro", Clase::Cuadro},
        {"  pPos  |1|2|x|True|8|0|", "pPos", Clase::Pos},
        {"pNuevaHoja|1|", "pNuevaHoja", Clase::NuevaHoja},
        {"<!font!>Courier New<!/font!>", "<!font!>", Clase::Fuente},
        {"<!nHojas!>12<!/nHojas!>", "<!nHojas!>", Clase::NHojas},
        {"<!Orientacion!> H <!/Orientacion!>", "<!Orientacion!>", Clase::Orientacion},
        {"<!fontsize!>8<!/fontsize!>", "<!fontsize!>", Clase::Otra},
        {"<!bold!>", "<!bold!>", Clase::Otra},
        {"<!/bold!>", "<!/bold!>", Clase::Otra},
        {"<!font!>Arial", "<!font!>", Clase::Ilegible},         // no closing tag
        {"<!COLOR!>&H0&<!/COLOR!>", "<!COLOR!>", Clase::Otra},  // names keep their case
        {"<!Color!>verde&<!/Color!>", "<!Color!>", Clase::Ilegible},
        {"palabra suelta", "palabra suelta", Clase::Otra},
        {"", "", Clase::Otra},
        {"pPos", "pPos", Clase::Ilegible},
        {"pPos|1|2|x|True|8|", "pPos", Clase::Ilegible},    // page missing
        {"pPos|1|2|x|True|8|0", "pPos", Clase::Ilegible},   // last "|" missing
        {"pPos|a|2|x|True|8|0|", "pPos", Clase::Ilegible},  // not a number
        {"pPos||2|x|True|8|0|", "pPos", Clase::Ilegible},
        {"pPos|1|2|x|si|8|0|", "pPos", Clase::Ilegible},        // neither true nor false
        {"pPos|1|40000|x|True|8|0|", "pPos", Clase::Ilegible},  // outside 16 bits
        {"pCuadro|1|2|3|4|", "pCuadro", Clase::Ilegible},
    };
    for (const auto& c : casos) {
        LineaMarcado m = CortaLinea(QString::fromLatin1(c.linea));
        EXPECT_EQ(m.clave, QString::fromLatin1(c.clave)) << c.linea;
        EXPECT_EQ(m.clase, c.clase) << c.linea;
    }
    // A tag's value loses its surrounding blanks, unlike the text of a pPos.
    EXPECT_EQ(CortaLinea("<!Orientacion!> H <!/Orientacion!>").valor, "H");
}

// A number is read from its leading part, so "12abc" gives 12. Halves go to the even neighbour:
// 10.5 gives 10 but 11.5 gives 12, and 2.5 gives 2, where rounding halves up would give 11, 12 and
// 3. Both ends of the signed 16-bit range are still accepted.
TEST(CortaLinea, NumerosPorSuCifraInicial) {
    struct Caso {
        const char* campo;
        int valor;
    } casos[] = {{" 175", 175}, {"-50", -50},  {"10.5", 10},       {"11.5", 12},    {"2.5", 2},
                 {"-0.5", 0},   {"12abc", 12}, {"-32768", -32768}, {"32767", 32767}};
    for (const auto& c : casos) {
        LineaMarcado l = CortaLinea(QStringLiteral("pPos|%1|0||True|8|0|").arg(c.campo));
        // The value of x is worth checking only on a line read as Pos, so a wrong class ends the
        // test here.
        ASSERT_EQ(l.clase, Clase::Pos) << c.campo;
        EXPECT_EQ(l.x, c.valor) << c.campo;
        EXPECT_TRUE(l.negrita);
    }
    // The text keeps its blanks and may be empty; what follows the last field is left alone.
    LineaMarcado l = CortaLinea("pPos|1|2||False|10|3|sobra");
    EXPECT_EQ(l.clase, Clase::Pos);
    EXPECT_EQ(l.texto, "");
    EXPECT_EQ(l.tamano, 10);
    EXPECT_EQ(l.pagina, 3);
}

// The page field alone is enough to create pictures: those from 3 on come with no pNuevaHoja
// before them. The jump from 3 to 5 makes picture 4 on the way, left empty, which gives six
// pictures, 0 to 5. Picture 0 logs no "hoja" because it is there from the start. The late line for
// page 3 goes to its own picture and leaves paginaActual at 5.
TEST(Previa, PaginasYNavegacionDeImagenes) {
    LienzoGrabador g;
    ResultadoLectura r =
        RecorreReporte({pos(0, "a"), pos(0, "b"), "pNuevaHoja", pos(1, "c"), "pNuevaHoja",
                        pos(2, "d"), pos(3, "e"), pos(5, "f"), pos(3, "tarde")},
                       ModoLectura::Previa, sinRango(), g);
    EXPECT_EQ(r.cantidadHojas, 6);
    EXPECT_EQ(r.paginaActual, 5);
    // With no Color line read, new pictures get the background 00ffffc0.
    EXPECT_EQ(g.log, (QStringList{"texto 0 0,0 [a]", "texto 0 0,0 [b]", "hoja 1 V 00ffffc0",
                                  "texto 1 0,0 [c]", "hoja 2 V 00ffffc0", "texto 2 0,0 [d]",
                                  "hoja 3 V 00ffffc0", "texto 3 0,0 [e]", "hoja 4 V 00ffffc0",
                                  "hoja 5 V 00ffffc0", "texto 5 0,0 [f]", "texto 3 0,0 [tarde]"}));
}

// A Color line repaints picture 0 at once and sets the background of pictures created later;
// picture 1, made under 80000005, is not touched by the next change. The second of two equal Color
// lines adds no entry. Orientation has no effect in preview, so the pictures stay V in spite of
// the H.
TEST(Previa, ColorOrientacionYEtiquetasIgnoradas) {
    LienzoGrabador g;
    RecorreReporte({"<!Color!>&H80000005&<!/Color!>", "<!Orientacion!>H<!/Orientacion!>",
                    "<!fontsize!>8<!/fontsize!>", "<!bold!>", pos(0), pos(1),
                    "<!Color!>&H00FFFFC0&<!/Color!>", "<!Color!>&H00FFFFC0&<!/Color!>", pos(2)},
                   ModoLectura::Previa, sinRango(), g);
    EXPECT_EQ(g.log, (QStringList{"fondo 0 80000005", "texto 0 0,0 [t]", "hoja 1 V 80000005",
                                  "texto 1 0,0 [t]", "fondo 0 00ffffc0", "hoja 2 V 00ffffc0",
                                  "texto 2 0,0 [t]"}));
}

// Pictures are numbered from the start of the range: with rango(2, 3), page field 1 lands on
// picture 0 and page field 2 on picture 1. Lines outside the range draw nothing and create no
// picture, so p3 does not raise the count above 2.
TEST(Previa, ConRango) {
    const QStringList lineas = {pos(0, "p0"), "pNuevaHoja",  pos(1, "p1"), "pNuevaHoja",
                                pos(2, "p2"), pos(2, "p2b"), "pNuevaHoja", pos(3, "p3")};
    LienzoGrabador g;
    ResultadoLectura r = RecorreReporte(lineas, ModoLectura::Previa, rango(2, 3), g);
    EXPECT_EQ(r.cantidadHojas, 2);
    EXPECT_EQ(g.log, (QStringList{"texto 0 0,0 [p1]", "hoja 1 V 00ffffc0", "texto 1 0,0 [p2]",
                                  "texto 1 0,0 [p2b]"}));
    LienzoGrabador g1;
    r = RecorreReporte(lineas, ModoLectura::Previa, rango(1, 1), g1);
    EXPECT_EQ(r.cantidadHojas, 1);
    EXPECT_EQ(g1.log, QStringList{"texto 0 0,0 [p0]"});
    // A range is in force only when it is on.
    LienzoGrabador g2;
    r = RecorreReporte(lineas, ModoLectura::Previa, {false, 2, 3}, g2);
    EXPECT_EQ(r.cantidadHojas, 4);
}

// Vertical text becomes one call per letter, with y growing by 190 at size 10: 1000, 1190, 1380.
// The line for page -1 is dropped, and the count stays at 1 for picture 0.
TEST(Previa, TextoVerticalCuadroYPaginaNegativa) {
    LienzoGrabador g;
    ResultadoLectura r =
        RecorreReporte({"pPosVerti|500|1000|ABC|True|10|0|", "pCuadro|100|200|11000|900|0|",
                        "pPos|1|1|perdido|False|8|-1|"},
                       ModoLectura::Previa, sinRango(), g);
    EXPECT_EQ(r.cantidadHojas, 1);
    EXPECT_EQ(g.log, (QStringList{"texto 0 500,1000 [A] N 10pt", "texto 0 500,1190 [B] N 10pt",
                                  "texto 0 500,1380 [C] N 10pt", "cuadro 0 100,200 11000,900"}));
}

TEST(Previa, LineasIlegiblesSeSaltan) {
    LienzoGrabador g;
    ResultadoLectura r = RecorreReporte(
        {"pPos|1|2|", "pPos|x|2|a|True|8|0|", "pCuadro|1|2|3|", "<!Color!>&H00FF", "pPos",
         "pPos|1|2|bien|True|8|0|", QString(70000, 'x'), "pPos|1|2|a|quizas|8|0|"},
        ModoLectura::Previa, sinRango(), g);
    // Eight lines give six unreadable ones: "bien" is good, and the run of 70000 letters is an
    // unknown key, which is skipped without being counted. A bad line does not stop the pass, so
    // the good one is still drawn.
    EXPECT_EQ(r.lineasIlegibles, 6);
    EXPECT_EQ(g.log, QStringList{"texto 0 1,2 [bien] N"});
}

// The nHojas line sends paginaActual back to 0 but does not decide cantidadHojas: the second
// report announces 1 and ends with 3 pictures.
TEST(Previa, NHojasVuelvePaginaActualACero) {
    LienzoGrabador g;
    ResultadoLectura r = RecorreReporte({pos(0), pos(1), pos(2), "<!nHojas!>3<!/nHojas!>"},
                                        ModoLectura::Previa, sinRango(), g);
    EXPECT_EQ(r.paginaActual, 0);
    EXPECT_EQ(r.cantidadHojas, 3);
    // Lines after it still land on their own pictures, none created twice.
    LienzoGrabador g2;
    // The page 1 line comes when paginaActual is 0 again. Choosing by paginaActual whether to
    // create a picture would make picture 1 a second time.
    r = RecorreReporte({pos(0), pos(1), "<!nHojas!>1<!/nHojas!>", pos(1, "x"), pos(2)},
                       ModoLectura::Previa, sinRango(), g2);
    EXPECT_EQ(r.cantidadHojas, 3);
    EXPECT_TRUE(g2.log.contains("texto 1 0,0 [x]"));
}

// The result is the position, counted from 1, of the first line whose page goes more than one
// beyond the highest seen so far, or 0 if there is none. The highest starts at 0, so with pages 0,
// 1, 3 the third line is found because 3 is above 1 + 1. Going back is allowed, negative pages are
// ignored, and an unreadable line still takes up a position.
TEST(Previa, PaginaSalteada) {
    const struct {
        QStringList lineas;
        int linea;
    } casos[] = {
        {{}, 0},
        {{pos(0), pos(1), pos(1), pos(2), pos(0), pos(3)}, 0},
        {{pos(1), pos(2)}, 0},               // page 0 is always there
        {{"pPos|1|1|a|False|8|32767|"}, 1},  // one line, a far page
        {{pos(0), pos(1), pos(3)}, 3},
        {{pos(0), "pPos|1|2|", pos(2)}, 3},  // unreadable lines count no page
        {{pos(0), "pCuadro|1|2|3|4|5|"}, 2},
        {{pos(0), "pPosVerti|1|1|ABC|True|8|2|"}, 2},
        {{pos(0), "pPos|1|1|a|False|8|-5|", pos(1)}, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LineaPaginaSalteada(c.lineas), c.linea) << c.lineas.join(" / ").toStdString();
}

// In print mode a break takes effect only when the next element is drawn. The leading break, the
// two in a row and the trailing one therefore give no blank sheets. The Color line leaves no
// "fondo" entry, and "fin" comes last, from termina().
TEST(Impresion, HojasSoloAlDibujar) {
    LienzoGrabador g;
    ResultadoLectura r =
        RecorreReporte({"pNuevaHoja", pos(0, "a"), "pNuevaHoja", "pNuevaHoja", pos(1, "b"),
                        "pNuevaHoja", "<!Color!>&H00FFFFC0&<!/Color!>", "<!nHojas!>2<!/nHojas!>"},
                       ModoLectura::Impresion, sinRango(), g);
    EXPECT_EQ(r.hojasImpresas, 2);
    EXPECT_TRUE(r.terminado);
    EXPECT_EQ(g.log, (QStringList{"hoja 0 V 00000000", "texto 0 0,0 [a]", "hoja 1 V 00000000",
                                  "texto 1 0,0 [b]", "fin"}));
}

// The orientation is taken up when a sheet starts: the H read after "b" leaves sheet 1 as it is
// and shows on sheet 2. Lower-case v and the unknown X change nothing, so that H is still in force
// for "d".
TEST(Impresion, OrientacionTrasElSalto) {
    LienzoGrabador g;
    RecorreReporte(
        {"<!Orientacion!>H<!/Orientacion!>", pos(0, "a"), "pNuevaHoja",
         "<!Orientacion!>V<!/Orientacion!>", pos(1, "b"), "<!Orientacion!>H<!/Orientacion!>",
         pos(1, "c"), "pNuevaHoja", "<!Orientacion!>v<!/Orientacion!>",
         "<!Orientacion!>X<!/Orientacion!>", pos(2, "d")},
        ModoLectura::Impresion, sinRango(), g);
    EXPECT_EQ(g.log, (QStringList{"hoja 0 H 00000000", "texto 0 0,0 [a]", "hoja 1 V 00000000",
                                  "texto 1 0,0 [b]", "texto 1 0,0 [c]", "hoja 2 H 00000000",
                                  "texto 2 0,0 [d]", "fin"}));
}

// The range picks p1 and p2, and the break between them parts the two sheets. Sheets are numbered
// from 0 even though the range starts at page 2, and the breaks next to the pages left out add
// none.
TEST(Impresion, ConRangoSoloLosSaltosDelRango) {
    const QStringList lineas = {pos(0, "p0"), "pNuevaHoja", pos(1, "p1"), "pNuevaHoja",
                                pos(2, "p2"), "pNuevaHoja", pos(3, "p3"), "pNuevaHoja"};
    LienzoGrabador g;
    ResultadoLectura r = RecorreReporte(lineas, ModoLectura::Impresion, rango(2, 3), g);
    EXPECT_EQ(r.hojasImpresas, 2);
    EXPECT_EQ(g.log, (QStringList{"hoja 0 V 00000000", "texto 0 0,0 [p1]", "hoja 1 V 00000000",
                                  "texto 1 0,0 [p2]", "fin"}));
    // Page numbers play no other part: without a break, pages share a sheet.
    LienzoGrabador g2;
    r = RecorreReporte({pos(0), pos(1), pos(-1)}, ModoLectura::Impresion, sinRango(), g2);
    EXPECT_EQ(r.hojasImpresas, 1);
    // Five entries are one "hoja", three texts and "fin", so the line with page -1 is printed
    // here, while the preview drops it.
    EXPECT_EQ(g2.log.size(), 5);
}

TEST(Impresion, FalloDelLienzo) {
    LienzoGrabador g;
    // The recorder's termina() returns this flag, and terminado has to carry it back to the
    // caller.
    g.resultado = false;
    EXPECT_FALSE(RecorreReporte({pos(0)}, ModoLectura::Impresion, sinRango(), g).terminado);
}

TEST(CargaReporte, ArchivoInexistenteYLectura) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("KOLPA_INI", dir.filePath("KOLPA.INI").toUtf8());
    mensajes::GrabadoraInstalada grab;
    QStringList lineas;
    EXPECT_FALSE(CargaReporte(dir.filePath("00000009.PRN"), lineas));
    // A fatal check, because the lines below index the first box.
    ASSERT_EQ(grab->cajas().size(), 1u);
    EXPECT_EQ(grab->cajas()[0].texto, QStringLiteral("Archivo Físico del Reporte no Existe."));
    EXPECT_EQ(grab->cajas()[0].titulo, "Error al Imprimir");
    EXPECT_EQ(grab->cajas()[0].icono(), mensajes::Icono::Critico);

    QFile f(dir.filePath("00000001.PRN"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Byte D1 is the Ñ of Windows-1252, which the load must decode. The CRLF at the end closes the
    // second line and does not open an empty third one.
    f.write("pPos|10|175|A\xD1O|False|8|0|\r\npNuevaHoja\r\n");
    // QFile buffers what is written, so the file has to be closed before it is read by name.
    f.close();
    ASSERT_TRUE(CargaReporte(f.fileName(), lineas));
    EXPECT_EQ(lineas.size(), 2);
    EXPECT_EQ(CortaLinea(lineas[0]).texto, QStringLiteral("AÑO"));
    EXPECT_EQ(grab->cajas().size(), 1u);
}

// The file read a block at a time splits its lines as the whole file read at
// once does, also where a CRLF or a line straddles a block's end.
TEST(ArchivoReporte, LineasComoElArchivoEntero) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    mensajes::GrabadoraInstalada grab;
    // The contents are laid out around this size: after 65535 letters the CR is byte 65536, last
    // of the first block, and the LF opens the second. If the reader's block had another size, the
    // test could still pass without reaching that edge.
    const qsizetype bloque = 1 << 16;
    const QByteArray largo(3 * bloque, 'x');
    const QByteArray contenidos[] = {
        QByteArray(bloque - 1, 'a') + "\r\nb\r\n",  // CR last in the block, LF first in the next
        QByteArray(bloque - 1, 'a') + "\rb",        // a CR alone there
        "uno\ndos\r\rtres\r\n\ncuatro",             // mixed ends, empty lines, no final end
        largo + "\r\n" + largo,                     // lines longer than a block
        QByteArray(300, 'x') + "\n" + QByteArray(700, 'y') + "\r" + QByteArray(9, 'z') +
            "\r\n",  // ends far apart, each of one kind
        "A\xD1O\r\n",
        "",
    };
    int i = 0;
    for (const QByteArray& c : contenidos) {
        const QString ruta = dir.filePath(QString::number(++i) + ".PRN");
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c);
        f.close();
        QStringList esperadas;
        ASSERT_TRUE(texto::LeeLineas1252(ruta, esperadas));
        ArchivoReporte a;
        ASSERT_TRUE(a.abre(ruta));
        QStringList leidas;
        QString l;
        qint64 inicio = 0, fin = 0, anterior = 0;
        while (a.siguiente(l, &inicio, &fin)) {
            // Each line must start where the one before ended, its line end included, so the
            // offsets cover the file without gaps and the last one equals its size in bytes. The
            // AÑO content is a single line from 0 to 5.
            EXPECT_EQ(inicio, anterior) << i;
            anterior = fin;
            leidas << l;
        }
        EXPECT_EQ(anterior, c.size()) << i;
        EXPECT_EQ(leidas, esperadas) << i;
        // Back to a line's start, the same lines again from there.
        if (esperadas.size() > 1) {
            // The reader has already run to its end here, so vuelveA must also work from there. An
            // end given by siguiente serves as the start of the next line.
            a.vuelveA(0);
            a.siguiente(l, &inicio, &fin);
            a.vuelveA(fin);
            ASSERT_TRUE(a.siguiente(l));
            EXPECT_EQ(l, esperadas[1]) << i;
        }
    }
    EXPECT_TRUE(grab->cajas().empty());
}

// The preview read picture by picture draws what the whole reading draws:
// the same pictures, backgrounds and, on each picture, the same elements in
// the same order, with a range, pages out of order and unreadable lines.
TEST(ArchivoReporte, PreviaPorPaginasComoLaLecturaEntera) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    mensajes::GrabadoraInstalada grab;
    // The order is meant to be awkward for an index by picture: elements for pages 0 and 1 come
    // after later pages have begun, one line is unreadable, and the colour changes both midway and
    // after the last element.
    const QStringList lineas = {"<!font!>Courier New<!/font!>",
                                pos(0, "a"),
                                "pCuadro|1|2|3|4|0|",
                                "pNuevaHoja",
                                pos(1, "b"),
                                "<!Color!>&H80000005&<!/Color!>",
                                pos(1, "c"),
                                pos(0, "d"),  // back to an earlier page
                                "pPos|1|x|malo|False|8|1|",
                                pos(2, "e"),
                                "pPosVerti|5|5|VV|True|10|1|",
                                pos(3, "f"),
                                "<!nHojas!>4<!/nHojas!>",
                                "<!Color!>&H0000FF00&<!/Color!>"};
    const QString ruta = dir.filePath("00000001.PRN");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString& l : lineas) f.write(l.toLatin1() + "\r\n");
    f.close();
    // No range, a middle part, the first page alone, and a range beyond the last page, which no
    // line of this report falls into.
    for (const RangoPaginas& r : {sinRango(), rango(2, 3), rango(1, 1), rango(5, 9)}) {
        LienzoGrabador entero;
        const ResultadoLectura esperado = RecorreReporte(lineas, ModoLectura::Previa, r, entero);
        // Each picture's drawing apart, in the order it was drawn.
        std::map<int, QStringList> dibujos;
        QStringList creadas;
        for (const QString& e : entero.log) {
            // The picture number is the second word of an entry, so "texto 1 0,0 [b]" is filed
            // under 1. What remains, "hoja" and "fondo", is the work on the pictures themselves.
            if (e.startsWith("texto") || e.startsWith("cuadro"))
                dibujos[e.section(' ', 1, 1).toInt()] << e;
            else
                creadas << e;
        }
        ArchivoReporte a;
        ASSERT_TRUE(a.abre(ruta));
        LienzoGrabador previa;
        IndicePrevia indice;
        const ResultadoLectura leido = RecorrePrevia(a, r, previa, indice);
        EXPECT_EQ(indice.lineaSalteada, 0);
        // The indexing pass creates pictures and sets backgrounds but draws no element; those wait
        // for DibujaHojaPrevia.
        EXPECT_EQ(previa.log, creadas);
        EXPECT_EQ(leido.cantidadHojas, esperado.cantidadHojas);
        EXPECT_EQ(leido.paginaActual, esperado.paginaActual);
        EXPECT_EQ(leido.lineasIlegibles, esperado.lineasIlegibles);
        ASSERT_EQ(indice.tramos.size(), size_t(esperado.cantidadHojas));
        // Going from last to first shows that a picture can be drawn without the ones before it.
        // All calls share one open file, so each has to find its own place in it. For a picture
        // with no elements, dibujos[h] gives an empty list and the log must be empty too.
        for (int h = esperado.cantidadHojas - 1; h >= 0; --h) {
            LienzoGrabador hoja;
            DibujaHojaPrevia(a, indice, h, hoja);
            EXPECT_EQ(hoja.log, dibujos[h]) << h;
        }
    }
    // A page skipped: the pass stops at its line, as LineaPaginaSalteada finds it.
    QFile g(dir.filePath("00000002.PRN"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("pPos|0|0|a|False|8|0|\r\npPos|0|0|b|False|8|1|\r\npPos|0|0|c|False|8|3|\r\n");
    g.close();
    ArchivoReporte a;
    ASSERT_TRUE(a.abre(g.fileName()));
    LienzoGrabador l;
    IndicePrevia indice;
    RecorrePrevia(a, sinRango(), l, indice);
    // The pages are 0, 1 and 3, so the third line, counted from 1, is the one reported. The index
    // carries this result, and no message box is shown.
    EXPECT_EQ(indice.lineaSalteada, 3);
    EXPECT_TRUE(grab->cajas().empty());
}

}  // namespace
