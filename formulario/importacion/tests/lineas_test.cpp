// The import's reading of a text file, in blocks and without a copy per
// line, gives the lines the suite's whole-file reader gives: every line end,
// the letters of Windows-1252, and the ends that fall on a block's edge; and
// its cut of a line gives the fields the copying cut gives.
#include "formulario/importacion/lineas.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ostream>

#include "comun/texto/texto.h"
#include "pruebas/archivos.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(LineasDelArchivo, ComoElLectorDeLaSuite) {
    constexpr int kBloque = 1 << 15;
    // A line of n bytes, then the end given.
    auto relleno = [](int n, const char* fin) { return QByteArray(n, 'a') + fin; };
    const QByteArray casos[] = {
        "",
        "a|b|",
        "a|b|\r\n",
        "a|\r\nb|\nc|\rd|",
        "\r\n\r\n\n\r\r",
        "\n\r",
        "sin fin",
        "\x80\x81\x8A\x9F\xA6\xD1\xF1|\r\n\x9C|",
        "x\r\n" + relleno(kBloque - 4, "\r\ny\r\n"),  // CRLF across the edge
        relleno(kBloque - 1, "\r\nz"),                // CR the block's last byte
        relleno(kBloque - 1, "\rz\r"),
        relleno(kBloque, "\n"),
        relleno(3 * kBloque + 5, "\r") + relleno(kBloque - 2, "\r\n") + "fin",
        relleno(2 * kBloque, ""),  // no end in any block
    };
    QTemporaryDir dir;
    const QString ruta = dir.filePath("lineas.txt");
    for (const QByteArray& bytes : casos) {
        SCOPED_TRACE(bytes.left(40).toStdString() + " (" + std::to_string(bytes.size()) + ")");
        pruebas::EscribeArchivo(ruta, bytes);
        QStringList esperadas;
        ASSERT_TRUE(texto::LeeLineas1252(ruta, esperadas));
        QStringList trozos, lineas;
        ASSERT_TRUE(importacion::LeeLineasEn(ruta, trozos, lineas));
        EXPECT_EQ(lineas, esperadas);
    }
    QStringList trozos, lineas;
    EXPECT_FALSE(importacion::LeeLineasEn(dir.filePath("no existe"), trozos, lineas));
}

// The DOS end-of-file mark older programs write last is no part of the
// file, wherever the block's edge falls; any other 0x1A is.
TEST(LineasDelArchivo, SinLaMarcaFinalDeDos) {
    constexpr int kBloque = 1 << 15;
    const QByteArray a(kBloque - 3, 'a');
    const struct {
        QByteArray bytes;
        QStringList lineas;
    } casos[] = {
        {"\x1A", {}},
        {"a|\x1A", {"a|"}},
        {"a|\r\n\x1A", {"a|"}},
        {"a|\r\n\x1A\r\n", {"a|"}},
        {"a|\x1A\n", {"a|"}},
        {"a|\r\x1A\r", {"a|"}},
        {"a|\x1A\x1A", {"a|"}},  // the mark written twice
        {"a|\r\n\x1A\x1A\r\n", {"a|"}},
        {"a|\x1A\r\n\x1A", {"a|\x1A"}},
        {"\x1A\r\na|\r\n", {"\x1A", "a|"}},
        {"a|\x1A|\r\n", {"a|\x1A|"}},
        {a + "\x1A\r\n", {QString::fromLatin1(a)}},                   // the mark's line at the edge
        {a + "\x1A\r\nb|", {QString::fromLatin1(a) + "\x1A", "b|"}},  // and not the last
        {a + "\r\n\x1A", {QString::fromLatin1(a)}},
        {a + "\r\n\x1A\x1A", {QString::fromLatin1(a)}},
        {a + "\x1A\x1A\x1A\r\n", {QString::fromLatin1(a)}},
    };
    QTemporaryDir dir;
    const QString ruta = dir.filePath("lineas.txt");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bytes.right(20).toHex().toStdString());
        pruebas::EscribeArchivo(ruta, c.bytes);
        QStringList trozos, lineas, todas;
        ASSERT_TRUE(importacion::LeeLineasEn(ruta, trozos, lineas));
        EXPECT_EQ(lineas, c.lineas);
        ASSERT_TRUE(texto::LeeLineas1252(ruta, todas, true));
        EXPECT_EQ(todas, c.lineas);
    }
}

// The fields pointing into their line are the copied ones, wherever the
// separators fall in the eight characters the cut reads at a time.
TEST(LineasDelArchivo, CamposEnLaLineaComoLosCopiados) {
    const char* lineas[] = {
        "",
        "|",
        "||||||||",
        "a|b|c|",
        "  a  | b|c  |",
        "1234567|12345678|123456789|",
        "123456789012345|1234567890123456|x|",
        "sin barra",
        "0123456|",
        "01234567|",
        "       |        |",
        "ÑAÑA ñandú|¦|\u00e9|",
        "a|b|c|d|e|f|g|h|i|j|k|l|",
    };
    for (const char* l : lineas) {
        for (int cuantos : {3, 8, importacion::kCampos + 2}) {
            SCOPED_TRACE(std::string(l) + " / " + std::to_string(cuantos));
            const QString linea = QString::fromUtf8(l);
            const importacion::Campos en = importacion::CortaEnLinea(linea, cuantos);
            const importacion::Campos copiados = importacion::Corta(linea, cuantos);
            for (int k = 0; k < importacion::kCampos; ++k) {
                EXPECT_EQ(en[size_t(k)], copiados[size_t(k)]) << k;
                EXPECT_EQ(en[size_t(k)].isNull(), copiados[size_t(k)].isNull()) << k;
            }
        }
    }
}

}  // namespace
