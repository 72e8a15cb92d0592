/*
 * Checks the argument cutter, the line writer, and the start-up and file functions, comparing
 * exact messages and file bytes. The argument tests work on strings alone, and the writer test on
 * a temporary folder. The last test runs LeeIni on a test suite folder and uses the paths it
 * yields for all its later steps, so their order matters: files written early are the ones that
 * must survive the failed syncs at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "comun/envio/argumento.h"
#include "comun/envio/programa.h"
#include "comun/envio/tests/corrida.h"
#include "pruebas/sincronia_que_falla.h"
#include "pruebas/suite_prueba.h"

namespace {

// A missing file reads as "<ausente>", so the byte comparisons below fail on it instead of
// matching an empty text.
const auto lee = envio::pruebas::Lee;

TEST(Argumento, CortaLasPosiciones) {
    envio::Argumento a;
    QString error;
    // 2 + 15 + 4 + 7 + 8 = 36 characters; the number's 11 digits carry four blanks to fill
    // positions 3-17.
    ASSERT_TRUE(envio::Argumento::Corta({"0620100047218    0KZO2018000AB12CD34"}, true, &a, &error))
        << error.toStdString();
    EXPECT_EQ(a.tipoDoc(), "06");
    EXPECT_EQ(a.tipoDocNumero(), 6);
    EXPECT_EQ(a.numero(), "20100047218    ");
    EXPECT_EQ(a.numeroSinBlancos(), "20100047218");
    EXPECT_EQ(a.formulario(), "0KZO");
    EXPECT_EQ(a.ejercicio(), "2018");
    EXPECT_EQ(a.periodo(), "201800");
    EXPECT_EQ(a.semana(), "0");
    EXPECT_EQ(a.valorHost(), "AB12CD34");
    EXPECT_EQ(a.claveArchivo(), "06201000472180KZO2018000");
    // sendcheck takes no host value: a short argument is padded.
    ASSERT_TRUE(envio::Argumento::Corta({"06  20100047218  0KZO2018000"}, false, &a, &error));
    // 28 characters were given and eight blanks added. The number has two blanks on each side, so
    // the trim must work at both ends.
    EXPECT_EQ(a.texto().size(), 36);
    EXPECT_EQ(a.numeroSinBlancos(), "20100047218");
}

// Each case names the positions of the first check that fails, so the table also fixes the order
// of the checks. The one followed by "X" has a valid first element and is refused by the element
// count alone; the one ending in "345" has 37 characters and is refused before any field is cut.
TEST(Argumento, RechazaLoQueNoEsValido) {
    struct Caso {
        QStringList argumentos;
        bool conValorHost;
        const char* posiciones;
    } casos[] = {
        {{"0620100047218", "   0KZO2018000AB12CD34"}, true, "18-21"},  // split by a shell
        {{"0620100047218    0KZO2018000AB12CD34", "X"}, true, "1-36"},
        {{"06../../etc/pas0KZO2018000AB12CD34"}, true, "3-17"},
        {{"06201000/7218    0KZO2018000AB12CD34"}, true, "3-17"},
        {{"06201 00047218   0KZO2018000AB12CD34"}, true, "3-17"},
        {{"06               0KZO2018000AB12CD34"}, true, "3-17"},
        {{"0620100047218    0KZO2018000AB12CD345"}, true, "1-36"},
        {{"0620100047218    0KZO20A8000AB12CD34"}, true, "22-28"},
        {{"6 20100047218    0KZO2018000AB12CD34"}, true, "1-2"},
        {{"0620100047218    0K.O2018000AB12CD34"}, true, "18-21"},
        {{"0620100047218    0KZO2018000AB1.CD34"}, true, "29-36"},
        {{"0620100047218    0KZO2018000"}, true, "29-36"},
        {{}, false, "1-2"},
    };
    for (const Caso& c : casos) {
        envio::Argumento a;
        QString error;
        // Expectations rather than assertions, so that one failing case does not hide the rest;
        // the joined arguments tell which it was.
        EXPECT_FALSE(envio::Argumento::Corta(c.argumentos, c.conValorHost, &a, &error))
            << c.argumentos.join("|").toStdString();
        EXPECT_EQ(error, QString("El argumento no es válido (posiciones %1).").arg(c.posiciones))
            << c.argumentos.join("|").toStdString();
    }
}

TEST(Salida, LineasEnBlancoYPaginaPendiente) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("salida.txt");
    envio::Salida s;
    ASSERT_TRUE(s.abre(ruta));
    s.SalidaLinea("");
    s.SalidaLinea("   ");
    s.SalidaLinea("Año");
    // The mark is written before the next line, even a blank one, and just once: "x" follows
    // without another.
    s.paginaPendiente = true;
    s.SalidaLinea("");
    s.SalidaLinea("x");
    ASSERT_TRUE(s.cierra());
    // Empty and all-blank lines both become one blank, and the ñ is the single byte F1 of
    // Windows-1252.
    EXPECT_EQ(lee(ruta), QByteArray(" \r\n \r\nA\xF1o\r\n\x0F\r\n \r\nx\r\n"));
}

TEST(Programa, ArchivosYCarpetas) {
    pruebas::SuitePrueba suite;
    envio::Estado e;
    e.programa = envio::Cual::Resumen;
    ASSERT_TRUE(envio::LeeIni(e));
    EXPECT_EQ(e.RutaReportes, suite.carpeta() + "RPT/");
    EXPECT_EQ(e.RutaTemporal, suite.carpeta() + "TMP/");
    // The current folder is reported with links resolved, so the expected path is made canonical
    // too.
    EXPECT_EQ(QDir::currentPath() + "/", QDir(suite.carpeta()).canonicalPath() + "/");

    EXPECT_TRUE(envio::ExisteArchivo(suite.archivoEnvio()));
    EXPECT_FALSE(envio::ExisteArchivo(suite.temporal() + "nada.TXT"));
    EXPECT_FALSE(envio::ExisteArchivo(suite.carpeta() + "NOHAY/nada.TXT"));
    // A folder that exists is still not a file.
    EXPECT_FALSE(envio::ExisteArchivo(suite.temporal()));

    EXPECT_TRUE(envio::EnCarpetasDeTrabajo(e, e.RutaTemporal + "x.TXT"));
    EXPECT_TRUE(envio::EnCarpetasDeTrabajo(e, e.RutaReportes + "x.PRN"));
    EXPECT_FALSE(envio::EnCarpetasDeTrabajo(e, e.RutaTemporal + "../x.TXT"));
    EXPECT_FALSE(envio::EnCarpetasDeTrabajo(e, e.RutaTemporal + "NOHAY/x.TXT"));
    // The link lies inside TMP but leads to the system folder: a comparison of the path's text
    // would accept it, the resolved folder does not.
    QFile::link(suite.carpeta(), e.RutaTemporal + "enlace");
    EXPECT_FALSE(envio::EnCarpetasDeTrabajo(e, e.RutaTemporal + "enlace/x.TXT"));

    const QString destino = e.RutaTemporal + "marca.TXT";
    ASSERT_TRUE(envio::ReemplazaArchivo(destino, {"0KZO ERROR"}));
    EXPECT_EQ(lee(destino), "0KZO ERROR\r\n");
    ASSERT_TRUE(envio::CopiaArchivo(destino, e.RutaReportes + "copia.TXT"));
    EXPECT_EQ(lee(e.RutaReportes + "copia.TXT"), "0KZO ERROR\r\n");
    // The folder is missing, so the temporary file cannot be opened.
    EXPECT_FALSE(envio::ReemplazaArchivo(e.RutaTemporal + "NOHAY/x.TXT", {"x"}));

    // A sync that fails is a write that failed: the file before stays, and
    // the line writer's file is not taken as written.
    {
        pruebas::SincroniaQueFalla sincronia;
        EXPECT_FALSE(envio::ReemplazaArchivo(destino, {"otra"}));
        EXPECT_FALSE(envio::CopiaArchivo(destino, e.RutaReportes + "copia.TXT"));
        envio::Salida salida;
        ASSERT_TRUE(salida.abre(e.RutaTemporal + "x.ERR"));
        EXPECT_TRUE(salida.SalidaLinea("linea"));
        EXPECT_FALSE(salida.cierra());
        // One sync for each replacement and one for the writer's close; opening and writing a line
        // ask for none.
        EXPECT_EQ(sincronia.veces, 3);
    }
    EXPECT_EQ(lee(destino), "0KZO ERROR\r\n");
    EXPECT_EQ(lee(e.RutaReportes + "copia.TXT"), "0KZO ERROR\r\n");
    // The failed replacement must leave no temporary file behind; QSaveFile names its own after
    // the target, so the pattern would find it.
    EXPECT_EQ(QDir(e.RutaTemporal).entryList({"marca*"}, QDir::Files), QStringList{"marca.TXT"});
}

}  // namespace
