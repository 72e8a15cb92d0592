/*
 * Registers the sending of a stored declaration and checks what reaches the history tables. Rows
 * are put in CAB, DET and ACTA, RegistraEnvio copies them to HCAB, HDET and HACTA under a running
 * number, and the checks read those tables back. A declaration whose estado is 9 is refused
 * instead, and leaves HCAB and HDET empty.
 */
#include <gtest/gtest.h>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"
#include "suite/envio.h"

TEST(RegistraEnvio, CopiaLaDeclaracionAlHistoricoConElSiguienteCorrelativo) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    // A fixed clock makes fec_env predictable, and it has to be given back afterwards because it
    // outlives this call. Both sendings get the same time, so their controls cannot differ by the
    // hour.
    texto::EstableceReloj([] { return QDateTime(QDate(2019, 3, 28), QTime(10, 15, 0)); });
    pruebas::InsertaFila(db, "CAB", {{"estado", 1}, {"cnumero", "CN1"}});
    pruebas::InsertaFila(db, "DET", {{"casilla", "100"}, {"i_valor", "1500"}});
    pruebas::InsertaFila(db, "ACTA", {{"per_pag", "201801"}, {"saluti", "10"}});
    // Another taxpayer's declaration is not sent with it.
    pruebas::InsertaFila(db, "CAB", {{"doc_id_d", "20512345671"}});

    const suite::EnvioRegistrado primero =
        suite::RegistraEnvio(db, "20100000001", "2018", "12345678");
    // The same declaration goes out again with only the order number changed; it must get a new
    // number, not replace the first copy.
    const suite::EnvioRegistrado segundo =
        suite::RegistraEnvio(db, "20100000001", "2018", "12345679");
    texto::EstableceReloj({});
    EXPECT_EQ(primero.correlativo, "001");
    EXPECT_EQ(segundo.correlativo, "002");
    EXPECT_NE(primero.control, segundo.control);
    utilitario::Utilitario util;
    EXPECT_TRUE(util.VerificaControl(primero.control, primero.orden, primero.verificador));
    // The first sending's order and verifier must not accept the second's control, so a control is
    // tied to its own sending.
    EXPECT_FALSE(util.VerificaControl(segundo.control, primero.orden, primero.verificador));

    const datos::Recordset cab =
        db.abre("SELECT * FROM HCAB WHERE correl = '001' AND doc_id_d = '20100000001'");
    ASSERT_EQ(cab.cuenta(), 1);
    EXPECT_EQ(cab.texto("control"), primero.control);
    EXPECT_EQ(cab.texto("fec_env"), "2019-03-28 10:15:00");
    EXPECT_EQ(cab.texto("cnumero"), "CN1");
    EXPECT_TRUE(cab.valor("norden").isNull());
    // Two sendings of one header give 2; copying the other taxpayer's header as well would give
    // more.
    EXPECT_EQ(db.escalar("SELECT COUNT(*) FROM HCAB").toInt(), 2);
    EXPECT_EQ(
        db.escalar("SELECT i_valor FROM HDET WHERE correl = '002' AND casilla = '100'").toString(),
        "1500");
    EXPECT_EQ(db.escalar("SELECT COUNT(*) FROM HACTA").toInt(), 2);
    // The stored declaration stays as it was.
    EXPECT_EQ(db.escalar("SELECT COUNT(*) FROM CAB").toInt(), 2);
}

TEST(RegistraEnvio, UnaDeclaracionGrabadaConInconsistenciasNoSeRegistra) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    pruebas::InsertaFila(db, "CAB", {{"estado", 9}});
    pruebas::InsertaFila(db, "DET", {{"casilla", "100"}, {"i_valor", "1500"}});
    const suite::EnvioRegistrado e = suite::RegistraEnvio(db, "20100000001", "2018", "12345678");
    EXPECT_TRUE(e.rechazo.contains("inconsistencias")) << e.rechazo.toStdString();
    EXPECT_TRUE(e.correlativo.isEmpty());
    for (const char* t : {"HCAB", "HDET"})
        EXPECT_EQ(db.escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt(), 0) << t;
    // The refusal leaves the stored mark as it was.
    EXPECT_EQ(db.escalar("SELECT estado FROM CAB").toInt(), 9);
}
