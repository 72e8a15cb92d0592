// The stand-in host's run of sendcheck and summaryrep on a stored
// declaration, with the built programs.
#include "suite/presentacion.h"

#include <gtest/gtest.h>

#include <QFile>

#include "comun/datos/datos.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

namespace {

TEST(Presentacion, VerificaYEntregaElResumen) {
    pruebas::SuitePrueba suite({.instalar = true});
    suite.agregaContribuyente("20100047218", "COMERCIAL ANDINA DEL SUR S.A.");
    suite.agregaContribuyente("20512345671", "INVERSIONES MIRAFLORES S.A.C.");
    // Inserted with the higher ruc first, while the list below is expected with 20100047218 in
    // front, so the order cannot come from the insertion.
    for (const char* ruc : {"20512345671", "20100047218"})
        pruebas::InsertaFila(suite.base(), "CAB", {{"doc_id_d", ruc}, {"Efectivo", "1"}});
    // Only the second declaration gets this detail row, which is what makes it inconsistent in the
    // second run.
    pruebas::InsertaFila(suite.base(), "DET",
                         {{"doc_id_d", "20512345671"}, {"casilla", "822"}, {"i_valor", "1"}});

    const auto lista = suite::DeclaracionesGuardadas(suite.base());
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].ruc, "20100047218");
    EXPECT_EQ(lista[0].nombre, "COMERCIAL ANDINA DEL SUR S.A.");
    EXPECT_EQ(lista[0].ejercicio, "2018");
    // The eleven digits of the ruc are followed by four blanks, then form, year, three zeros and
    // the order number.
    EXPECT_EQ(suite::ArgumentoEnvio("20100047218", "2018", "00000042"),
              "0620100047218    0KZO2018000"
              "00000042");

    suite::ResultadoEnvio r =
        suite::VerificaYResume(PROGRAMAS, suite.carpeta(), lista[0], "00000042");
    EXPECT_EQ(r.verificacion, 0);
    EXPECT_EQ(r.resumen, 0);
    EXPECT_EQ(r.mensajes, "");
    // The name joins 0KZO, 2018, 000 and the order number 00000042.
    EXPECT_EQ(r.archivo, suite.temporal() + "0KZO201800000000042.TXT");
    EXPECT_TRUE(r.contenido.startsWith("DOCUMENTO      : RUC  20100047218\n"))
        << r.contenido.toStdString();
    EXPECT_EQ(
        pruebas::LeeArchivo(suite::ArchivoDeclaracion(suite.carpeta(), "20100047218", "2018")),
        "0KZO|20100047218|2018|\r\n");

    r = suite::VerificaYResume(PROGRAMAS, suite.carpeta(), lista[1], "00000043");
    EXPECT_EQ(r.verificacion, 1);
    // -1 stands for a summary that was not run: the verification ended with 1, and no summary file
    // is found at the end.
    EXPECT_EQ(r.resumen, -1);
    EXPECT_TRUE(
        r.mensajes.startsWith("Error en la información a enviar: Existen datos inconsistentes"));
    // After a failed verification, archivo and contenido carry the error report in place of the
    // summary.
    EXPECT_EQ(r.archivo, suite.temporal() + "06205123456710KZO2018000.ERR");
    EXPECT_TRUE(r.contenido.contains(
        "002) No ha ingresado la cantidad de concesiones de mineria sin convenio"));
    // The declaration file is still written, but holds an error mark where the first one had its
    // data line.
    EXPECT_EQ(
        pruebas::LeeArchivo(suite::ArchivoDeclaracion(suite.carpeta(), "20512345671", "2018")),
        "0KZO ERROR\r\n");
    EXPECT_FALSE(QFile::exists(suite.temporal() + "0KZO201800000000043.TXT"));
}

}  // namespace
