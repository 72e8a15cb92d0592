// The partners import's floor checks lines as the import does: on the fuzz
// corpus, its regression inputs and a table of lines that fail each check,
// against the installed reference rows and a few stored partners, the same
// verdict, the same rewritten fields and the same report lines.
#include "socios_piso.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/escritores.h"
#include "formulario/importacion/validadores.h"
#include "formulario/shell/validaciones.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

namespace {

// The same number owns the stored rows and goes to the writer and to the context, so the partners
// inserted below belong to the taxpayer being imported. Two lines of the table also carry it as
// the partner's own document.
const QString kRuc = "20100000009";

// Lines that fail each check, alone or together, and lines that pass.
const char* const kLineas[] = {
    "01|1|41234568|PEREZ ROJAS JUAN|15/03/1970||20|01/01/2010|",
    "1|01|41234567|PEREZ|15/03/1970||20|01/01/2010|",
    "||||||||",
    "9|6|20100000009|EMPRESA|||10|01/01/2010|",
    "4|6|X1|ACME INC|01/01/1970|9249|10|01/01/2010|",
    "04||X1|ACME INC||9249|10|01/01/2010|",
    "04||X1|ACME INC||ZZZZ|10|01/01/2010|",
    "04||X1|ACME INC|||10|01/01/2010|",
    "02|6A|20600000005|ACME SA|||10|01/01/2010|",
    "02|6|20600000006|ACME SA|||10|01/01/2010|",
    "02|1|41234567|ACME SA|15/03/1970||10|01/01/2010|",
    "02|0 6|20600000005|ACME SA|||10|01/01/2010|",
    "02|2|20600000005|ACME SA|||10|01/01/2010|",
    "01|1|4123456|JUAN|15/03/1970||10|01/01/2010|",
    "01|1|4123456912345678|JUAN|15/03/1970||10|01/01/2010|",
    "01|1|41234569|JUAN|31/02/1970||10|01/01/2010|",
    "01|1|41234569|JUAN|29/02/1972||10|01/01/2010|",
    "01|1|41234569|JUAN|1/3/1970||10|1/1/2010|",
    "01|1|41234569|JUAN|15/03/1849||10|01/01/2010|",
    "01|1|41234569|JUAN|||10|01/01/2010|",
    "01|1|41234569|JUAN|15/03/2011||10|01/01/2010|",
    "01|1|41234569|JUAN|15/03/1970||10|01/01/2019|",
    "01|1|41234569|JUAN|15/03/1970||10|31/12/1899|",
    "01|1|41234569|JUAN|15/03/1970||10||",
    "01|1|41234569|JUAN|15-03-1970||10|01/01/2010|",
    "03|1|41234569|JUAN|15/03/1970|ZZZZ|10|01/01/2010|",
    "03|1|41234569|JUAN|15/03/1970||10|01/01/2010|",
    "03|1|41234569|JUAN|15/03/1970|9589|10|01/01/2010|",
    "07|6|20600000005|X SA||PE|10|01/01/2010|",
    "02|6|20600000005|X SA|01/01/1990||10|01/01/2010|",
    "02|6|20600000005|EMPRESA <SA>|||10|01/01/2010|",
    "02|6|20600000005|ÑANDÚ & CÍA. S.A.C.|||10|01/01/2010|",
    "02|6|20600000005|EMPRESA CON UN NOMBRE MUCHO MAS LARGO QUE CUARENTA|||10|01/01/2010|",
    "02|6|20600000005|ACME SA||||01/01/2010|",
    "02|6|20600000005|ACME SA|||0|01/01/2010|",
    "02|6|20600000005|ACME SA|||-5|01/01/2010|",
    "02|6|20600000005|ACME SA|||100.5|01/01/2010|",
    "02|6|20600000005|ACME SA|||10.125|01/01/2010|",
    "02|6|20600000005|ACME SA|||1234567|01/01/2010|",
    "02|6|20600000005|ACME SA|||0.5|01/01/2010|",
    "02|6|20600000005|ACME SA|||39.99|01/01/2010|",
    "02|6|20600000005|ACME SA|||40.02|01/01/2010|",
    "01|1|41234568|PEREZ|15/03/1970||40|01/01/2010|",
    "01|1|41234568|PEREZ|15/03/1970||40.01|01/01/2010|",
    "01|1|41234568|JUAN|15/03/1970||12345678901234567890|01/01/2010|",
    "01|1|41234568|JUAN|15/03/1970||-12345678901234567890|01/01/2010|",
    "5||||||15|01/01/2010|",
    "5|6|20100000009|X|||15||",
    "01|20600000005|41234567|Ana|15/03/1970||10|01/01/2010|",
    "02|6|1060000000|ACME SA|||10|01/01/2010|",
    " 02 | 6 | 20600000005 | ACME SA |||  10 | 01/01/2010 |",
    "02|6|20600000005|ACME SA|||10|01/01/2010",
    "02|6|20600000005|",
};

// Every line of the files in a folder, as bytes.
void leeCarpeta(const QString& carpeta, std::vector<std::string>& lineas) {
    for (const QString& nombre : QDir(carpeta).entryList(QDir::Files)) {
        QFile f(carpeta + "/" + nombre);
        // ASSERT returns from this helper only, so on a file that does not open the test is marked
        // failed but goes on with the lines gathered so far.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
        // The split works on raw bytes and nothing is decoded, so a byte that is not valid UTF-8
        // reaches both sides unchanged.
        for (QByteArray l : f.readAll().split('\n')) {
            if (l.endsWith('\r')) l.chop(1);
            // A file that ends in a line end leaves an empty last piece, and a blank CRLF line is
            // empty once its CR is gone; neither is a line to compare.
            if (!l.isEmpty()) lineas.push_back(l.toStdString());
        }
    }
}

// Both sides work on one database: the import through its queries and writer, the floor through
// the native handle and a copy of the stored partners read once. Rows must therefore be inserted
// before that copy is taken. Each line is then cut and checked by both, and the outcomes are
// compared.
TEST(SociosPiso, ComoLaImportacion) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& base = suite.base();
    // Country codes that lines of the table use; ZZZZ, used there too, is not added here.
    for (const char* pais : {"9249", "9589"})
        pruebas::InsertaFila(base, "PARAM",
                             {{"Numero", "976"}, {"Argumento", pais}, {"Funcion", "PAIS"}});
    // The partners already stored: one of them is a line's own.
    const struct {
        const char *tipo, *numero, *porcentaje;
        // The percentages sit next to a limit of 100: beside the other partner's 60, the lines for
        // 20600000005 with 39.99 and 40.02 make 99.99 and 100.02.
        int doc;
    } guardados[] = {{"01", "41234568", "60", 1}, {"02", "20600000005", "39.99", 6}};
    for (const auto& g : guardados) {
        pruebas::InsertaFila(base, "TMPFKXESOCIOS",
                             {{"doc_id_d", kRuc},
                              {"tipo_socio", g.tipo},
                              {"tipo_doc_socio", g.doc},
                              {"nro_doc_socio", g.numero},
                              {"Porcentaje", g.porcentaje}});
    }

    utilitario::Utilitario util;
    importacion::ConsultasBase consultas(base, util, comunes::ValidaDireccion);
    // The import's own writer answers whether a key is stored and what it cuts.
    auto escritor = importacion::CreaEscritor(importacion::TipoEscritor::Socios, "SOCIOS", base,
                                              {kRuc, "2018", "0KZO", ""});
    // The year and the ruc repeat what the writer was given, and the year is also the one passed
    // to the floor's reviewer; change them together. The two lambdas hold the writer by reference,
    // so it must outlive this context.
    const importacion::ContextoLinea ctx{
        .consultas = consultas,
        .modo = "SOCIOS",
        .ruc = kRuc,
        .ejercicio = "2018",
        .uit = {},
        .formulario = "0KZO",
        .existe = [&](const importacion::Campos& c) { return escritor->existe(c); },
        .cortes = [&](const importacion::Campos& c) { return escritor->cortes(c); }};

    const socios_piso::Listas listas(base.nativo());
    socios_piso::Revisor revisor(listas, "2018");
    sqlite3_stmt* lee = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(base.nativo(),
                                 "SELECT tipo_socio, tipo_doc_socio, nro_doc_socio, Porcentaje "
                                 "FROM TMPFKXESOCIOS",
                                 -1, &lee, nullptr),
              SQLITE_OK);
    socios_piso::Guardados piso;
    piso.Lee(lee);
    // From here on the partners are asked for sums and keys without the statement, so Lee must
    // have taken all it needs from it.
    sqlite3_finalize(lee);
    // Stops the test here unless exactly the two partners were read, since the comparisons that
    // depend on stored rows would mean nothing.
    ASSERT_EQ(piso.filas, 2);

    std::vector<std::string> lineas(std::begin(kLineas), std::end(kLineas));
    // Runs before the folders are added, because their lines are already bytes. The loop below
    // decodes every line as Windows-1252, where Ñ is the single byte D1 and not the two bytes of
    // UTF-8.
    for (auto& l : lineas) l = socios_piso::Bytes(l);
    leeCarpeta(FUZZ_DIR "/corpus/lineas", lineas);
    leeCarpeta(FUZZ_DIR "/regresion/lineas", lineas);

    datos::Transaccion tr(base);
    int rechazadas = 0;
    for (const std::string& linea : lineas) {
        // The checks below do not stop the loop, so a failure message needs the line it came from.
        SCOPED_TRACE(linea);
        const QString texto = texto::De1252(QByteArray::fromStdString(linea));
        // Both sides cut their own copy into fields and may rewrite it while checking, so the
        // fields are compared only after both have run.
        importacion::Campos c = importacion::CortaEnLinea(texto, 8);
        const importacion::Veredicto v = importacion::ValidaSocios(c, ctx);
        socios_piso::Campos p = socios_piso::Corta(linea);
        std::vector<std::string> reporte;
        // The two callbacks answer from the partners read before the loop. Accepted lines are not
        // added to them, so the order of the lines does not matter.
        const socios_piso::Resultado r = revisor.Revisa(
            p, [&](const std::string& k) { return piso.Suma(k); },
            [&](const std::string& k) { return piso.Existe(k); }, reporte);
        EXPECT_EQ(r.aceptada, v.aceptada);
        EXPECT_EQ(r.nueva, v.nueva);
        EXPECT_EQ(r.modificada, v.modificada);
        EXPECT_EQ(r.cortada, v.cortada);
        std::vector<std::string> esperado;
        // The import reports in Unicode and the floor in bytes, so the import's text is encoded
        // before comparing. Comparing whole vectors also checks the number and order of the report
        // lines.
        for (const QString& l : v.lineas) esperado.push_back(texto::A1252(l).toStdString());
        EXPECT_EQ(reporte, esperado);
        // Fields are compared for rejected lines too, so a rewrite made before a rejection must
        // match as well.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(std::string(p[size_t(k)]), texto::A1252(c[size_t(k)]).toStdString())
                << "campo " << k + 1;
        rechazadas += !v.aceptada;
    }
    // The table reaches both verdicts.
    EXPECT_GT(rechazadas, 0);
    // Strictly fewer rejections than lines means at least one was accepted; the count includes the
    // lines from the folders.
    EXPECT_LT(rechazadas, int(lineas.size()));
}

}  // namespace
