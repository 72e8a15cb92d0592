/*
 * Checks recuperar::RecuperaDeclaracion, which copies a past sending from the history tables
 * (HCAB, HDET, HACTA) over the stored declaration (CAB, DET, ACTA). The tests fix its order: ask
 * if a declaration is stored, refuse if the sending has no header, then replace the rows as one
 * unit that a failure undoes. A message recorder answers the boxes and keeps their texts, so a run
 * is judged by its return value, the boxes shown and the rows left. The last test repeats the
 * restore under injected failures on its own database.
 */
#include "formulario/shell/recuperar.h"

#include <gtest/gtest.h>

#include <ostream>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "pruebas/fallas_operacion.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"
#include "pruebas/suite_prueba.h"

// Lets googletest print QString values in its failures. It stays outside the unnamed namespace
// because argument-dependent lookup searches QString's own, the global one.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kRuc = "20100000001";
const QString kPregunta =
    "Periodo destino ya tiene una declaración activa. ¿Desea sobreescribirla?";

// SetUp empties the stored and history tables, so rows left by one test do not reach the next,
// then writes two sendings whose values tell them apart: casilla 100 holds 1001 in sending 001 and
// 1002 in 002.
class Recuperar : public pruebas::SuiteInstalada {
protected:
    void SetUp() override {
        for (const char* t : {"CAB", "DET", "ACTA", "HCAB", "HDET", "HACTA"})
            db().ejecuta(QString("DELETE FROM ") + t);
        // Two sendings of the period: 001 and 002.
        for (const char* correl : {"001", "002"}) {
            const QString c = correl;
            pruebas::InsertaFila(db(), "HCAB",
                                 {{"correl", c},
                                  {"estado", 1},
                                  {"norden", 100 + c.toInt()},
                                  {"fec_env", "2019-03-0" + c.right(1)},
                                  {"control", "CTRL" + c},
                                  {"cnumero", "CN" + c}});
            pruebas::InsertaFila(db(), "HDET",
                                 {{"correl", c}, {"casilla", "100"}, {"i_valor", "1" + c}});
            pruebas::InsertaFila(db(), "HDET",
                                 {{"correl", c}, {"casilla", "101"}, {"i_valor", "2" + c}});
        }
        // Sending 001 alone has an assistant row, so restoring 002 must leave ACTA empty.
        pruebas::InsertaFila(db(), "HACTA", {{"correl", "001"}, {"per_pag", "201801"}});
    }
    int Cuenta(const QString& tabla) {
        return db().escalar("SELECT COUNT(*) FROM " + tabla).toInt();
    }
    QString Valor(const QString& casilla) {
        return db().escalar("SELECT i_valor FROM DET WHERE casilla = ?", {casilla}).toString();
    }
    bool Recupera(const QString& correl) {
        return recuperar::RecuperaDeclaracion(db(), "0KZO", kRuc, "2018", correl);
    }
};

}  // namespace

TEST_F(Recuperar, SinDeclaracionGuardadaCopiaElEnvioSinPreguntar) {
    mensajes::GrabadoraInstalada g;
    EXPECT_TRUE(Recupera("002"));
    EXPECT_TRUE(g->textos().isEmpty());
    const datos::Recordset cab = db().abre("SELECT * FROM CAB");
    ASSERT_EQ(cab.cuenta(), 1);
    // The restored header takes state 9, not the 1 kept in the sending.
    EXPECT_EQ(cab.filas()[0].value(cab.indice("estado")).toInt(), 9);
    EXPECT_EQ(cab.texto("cnumero"), "CN002");
    // norden is a column of HCAB that CAB lacks, so the copy has to leave it out.
    EXPECT_EQ(cab.indice("norden"), -1);
    EXPECT_EQ(Valor("100"), "1002");
    EXPECT_EQ(Valor("101"), "2002");
    // The chosen sending has no assistant rows: the table is left empty.
    EXPECT_EQ(Cuenta("ACTA"), 0);
    // The history stays as it was.
    EXPECT_EQ(Cuenta("HCAB"), 2);
    EXPECT_EQ(Cuenta("HDET"), 4);
    EXPECT_EQ(Cuenta("HACTA"), 1);
}

TEST_F(Recuperar, SobreUnaDeclaracionGuardadaPreguntaYReemplazaTodo) {
    pruebas::InsertaFila(db(), "CAB", {{"estado", 1}});
    pruebas::InsertaFila(db(), "DET", {{"casilla", "999"}, {"i_valor", "viejo"}});
    pruebas::InsertaFila(db(), "ACTA", {{"per_pag", "201805"}});
    mensajes::GrabadoraInstalada g;
    g->responde(mensajes::vbNo);
    EXPECT_FALSE(Recupera("001"));
    EXPECT_EQ(g->textos(), QStringList{kPregunta});
    ASSERT_EQ(g->cajas().size(), 1u);
    EXPECT_EQ(g->cajas()[0].titulo, "Recuperar");
    EXPECT_EQ(g->cajas()[0].respuestaDefecto(), mensajes::vbYes);
    // After a No the old row is still there: nothing is deleted before the answer.
    EXPECT_EQ(Valor("999"), "viejo");

    // Yes (the default), twice: the same result.
    for (int vez = 0; vez < 2; ++vez) {
        g->limpia();
        EXPECT_TRUE(Recupera("001"));
        EXPECT_EQ(g->textos(), QStringList{kPregunta});
        EXPECT_EQ(Cuenta("CAB"), 1);
        // Two rows, not three: casilla 999 of the old declaration is gone, and the second pass
        // does not add to the first.
        EXPECT_EQ(Cuenta("DET"), 2);
        EXPECT_EQ(Valor("100"), "1001");
        EXPECT_EQ(Cuenta("ACTA"), 1);
        EXPECT_EQ(db().escalar("SELECT per_pag FROM ACTA").toString(), "201801");
    }
}

TEST_F(Recuperar, LaListaDeTablasSaleDeEnvioTSinControlNiNombresAjenos) {
    // The lower-case name shows that CONTROL is left out whatever its case; it is not reported in
    // omitidas either.
    db().ejecuta("UPDATE envio_t SET tabla_o = 'control' WHERE tabla_o = 'CONTROL'");
    db().ejecuta("INSERT INTO envio_t (formulario, tabla_o) VALUES ('0KZO', 'NOEXISTE')");
    db().ejecuta("INSERT INTO envio_t (formulario, tabla_o) VALUES ('0KZO', 'TMPDET')");
    QStringList omitidas;
    const QStringList tablas = recuperar::TablasEnvio(db(), "0KZO", &omitidas);
    EXPECT_TRUE(tablas.contains("CAB"));
    EXPECT_TRUE(tablas.contains("DET"));
    EXPECT_FALSE(tablas.contains("control", Qt::CaseInsensitive));
    EXPECT_EQ(omitidas, QStringList({"NOEXISTE", "TMPDET"}));

    mensajes::GrabadoraInstalada g;
    // Omitted names do not stop the restore: it returns true and tells them in one box, with no
    // question since CAB is empty.
    EXPECT_TRUE(Recupera("001"));
    ASSERT_EQ(g->textos().size(), 1);
    EXPECT_TRUE(g->textos()[0].endsWith("NOEXISTE, TMPDET"));
    // envio_t is not among the tables SetUp empties, so the added rows are taken out and the name
    // put back here.
    db().ejecuta("DELETE FROM envio_t WHERE tabla_o IN ('NOEXISTE', 'TMPDET')");
    db().ejecuta("UPDATE envio_t SET tabla_o = 'CONTROL' WHERE tabla_o = 'control'");
}

TEST_F(Recuperar, UnaFallaDeshaceTodoYSeInformaUnaVez) {
    pruebas::InsertaFila(db(), "CAB", {{"estado", 1}});
    pruebas::InsertaFila(db(), "DET", {{"casilla", "999"}, {"i_valor", "viejo"}});
    // A stored table that cannot be written fails the restore.
    db().ejecuta("ALTER TABLE ACTA RENAME TO ACTA_APARTE");
    mensajes::GrabadoraInstalada g;
    const bool recuperada = Recupera("001");
    // Renamed back before the checks, so a failed assertion cannot leave the table missing.
    db().ejecuta("ALTER TABLE ACTA_APARTE RENAME TO ACTA");
    EXPECT_FALSE(recuperada);
    ASSERT_EQ(g->cajas().size(), 2u);
    EXPECT_EQ(g->cajas()[1].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(Cuenta("CAB"), 1);
    // State 1 is the old header's; a restored one would have 9.
    EXPECT_EQ(db().escalar("SELECT estado FROM CAB").toInt(), 1);
    EXPECT_EQ(Valor("999"), "viejo");
}

// A sending whose header is gone (its other rows left) and a correlative no
// sending has: refused before anything is deleted.
TEST_F(Recuperar, SinLaCabeceraDelEnvioNoTocaLaDeclaracion) {
    pruebas::InsertaFila(db(), "CAB", {{"estado", 1}});
    pruebas::InsertaFila(db(), "DET", {{"casilla", "999"}, {"i_valor", "viejo"}});
    pruebas::InsertaFila(db(), "ACTA", {{"per_pag", "201805"}});
    db().ejecuta("DELETE FROM HCAB WHERE correl = '001'");
    // 001 still has its HDET rows but no HCAB row; 009 has no rows at all. The missing header
    // decides in both cases, after the question has been answered with the default Yes.
    for (const char* correl : {"001", "009"}) {
        SCOPED_TRACE(correl);
        mensajes::GrabadoraInstalada g;
        EXPECT_FALSE(Recupera(correl));
        EXPECT_EQ(g->textos(), QStringList({kPregunta, "No existe el envío a recuperar."}));
        EXPECT_EQ(Cuenta("CAB"), 1);
        EXPECT_EQ(db().escalar("SELECT estado FROM CAB").toInt(), 1);
        EXPECT_EQ(Cuenta("DET"), 1);
        EXPECT_EQ(Valor("999"), "viejo");
        EXPECT_EQ(db().escalar("SELECT per_pag FROM ACTA").toString(), "201805");
        EXPECT_EQ(Cuenta("HDET"), 4);
    }
}

// A full disk, an I/O error and an interrupt at each point of the restore
// over a saved declaration: it is told in the runner's box and the stored
// declaration stays as it was, or the sending is restored whole.
TEST(RecuperarFallas, CadaFallaDejaLaDeclaracionComoEstaba) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    pruebas::InsertaFila(db, "CAB", {{"estado", 0}});
    pruebas::InsertaFila(db, "DET", {{"casilla", "100"}, {"i_valor", "5"}});
    pruebas::InsertaFila(db, "ACTA", {{"per_pag", "201801"}});
    pruebas::InsertaFila(db, "HCAB", {{"correl", "001"}, {"estado", 1}, {"cnumero", "CN001"}});
    // Forty rows, casillas 100 to 139 with values 1000 to 1039, against a single stored one: the
    // copy has many writes at which a failure can fall.
    for (int i = 0; i < 40; ++i)
        pruebas::InsertaFila(db, "HDET",
                             {{"correl", "001"},
                              {"casilla", QString::number(100 + i)},
                              {"i_valor", QString::number(1000 + i)}});
    // Moves the write-ahead log into the main file and empties it; a template taken from the main
    // file alone could otherwise lack the rows just written.
    db.ejecuta("PRAGMA wal_checkpoint(TRUNCATE)");
    pruebas::OperacionConFallas o;
    o.plantilla = suite.archivoBase();
    suite.cierraBase();
    o.carpeta = suite.temporal();
    o.corre = [&](const QString& ruta, const std::function<void()>& arma) {
        mensajes::GrabadoraInstalada g;
        datos::Base base(ruta);
        // Armed once the database is open, so the failures fall on the restore and not on the
        // opening.
        arma();
        const bool hecha = recuperar::RecuperaDeclaracion(base, "0KZO", kRuc, "2018", "001");
        bool dicho = false;
        for (const mensajes::Caja& c : g->cajas())
            dicho = dicho || c.titulo == "Error al Ejecutar Sentencia SQL";
        // A restore that returns false without the error box is neither completa nor fallida, so a
        // silent failure does not count as a reported one.
        return pruebas::Intento{.completa = hecha, .fallida = !hecha && dicho};
    };
    pruebas::PruebaConFallas(o);
}
