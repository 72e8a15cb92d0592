/*
 * Checks the deletion of a declaration, and of one sent copy of it, across the many tables that
 * hold their rows. The table lists are tested first, then each deletion is run on a few sample
 * rows and the survivors are counted. Rows that differ in a single key column show that the whole
 * key is used, and a forced failure shows that a deletion happens completely or not at all.
 */
#include "formulario/shell/borrado.h"

#include <gtest/gtest.h>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

namespace {

using pruebas::InsertaFila;

// Empties the tables that the tests count, so that each count depends on the test's own rows
// alone.
class Borrado : public pruebas::SuiteInstalada {
protected:
    void SetUp() override {
        for (const char* t :
             {"CAB", "DET", "FKXEDETVAR", "FKYAADICDEDUC", "HCAB", "HDET", "HFKYAADICDEDUC"})
            db().ejecuta(QString("DELETE FROM ") + t);
        db().ejecuta("DELETE FROM " + trabajo());
    }
    // The work table's name comes from the schema, so the tests follow it if it changes.
    static QString trabajo() { return esquema::trabajoDe("ACTA")->nombre; }
    // The default condition "1" is true for every row, so without a second argument the whole
    // table is counted.
    int Cuenta(const QString& tabla, const QString& donde = "1") {
        return db().escalar("SELECT COUNT(*) FROM " + tabla + " WHERE " + donde).toInt();
    }
};

}  // namespace

TEST_F(Borrado, LasListasSiguenSuOrdenYLuegoElEsquema) {
    const QStringList guardadas = borrado::TablasDeclaracion();
    // Positions 0 to 31 have a fixed order and further tables follow. Since indexOf gives -1 for
    // an absent name, the check for 32 or more also proves that the table is listed.
    ASSERT_GT(guardadas.size(), 32);
    EXPECT_EQ(guardadas.mid(0, 3), QStringList({"FKXEGNDOMRRTA", "FKXECASEF", "FKXEMOV_IME"}));
    EXPECT_EQ(guardadas.indexOf("CAB"), 12);
    for (const char* t : {"FKXEDETVAR", "FKXEMERMAS", "FKXOHIDROCAR", "FKYUDETBAS"})
        EXPECT_GE(guardadas.indexOf(t), 32) << t;
    for (const QString& t : guardadas) EXPECT_FALSE(t.startsWith("TMP")) << t.toStdString();
    const QStringList enviadas = borrado::TablasEnvio();
    EXPECT_EQ(enviadas.mid(0, 3), QStringList({"HACTA", "HDET", "HCAB"}));
    for (const char* t : {"HFKYAADICDEDUC", "HFKZECREDITOS", "HFKZIIDERTA", "HFKXEDETVAR"})
        EXPECT_TRUE(enviadas.contains(t)) << t;
    for (const QString& t : enviadas) EXPECT_TRUE(t.startsWith("H")) << t.toStdString();
}

TEST_F(Borrado, BorraLaDeclaracionDeTodasLasTablasYNadaMas) {
    InsertaFila(db(), "CAB");
    InsertaFila(db(), "DET", {{"casilla", "100"}});
    InsertaFila(db(), "FKXEDETVAR");
    InsertaFila(db(), "FKYAADICDEDUC", {{"anexo", "103"}});
    InsertaFila(db(), "CAB", {{"periodo", "2017"}});
    InsertaFila(db(), "CAB", {{"doc_id_d", "20512345671"}});
    InsertaFila(db(), trabajo(), {{"per_pag", "201801"}});
    InsertaFila(db(), "HCAB", {{"correl", "001"}});
    mensajes::GrabadoraInstalada g;
    EXPECT_TRUE(borrado::BorraDeclaracion(db(), "20100000001", "2018", "0KZO"));
    EXPECT_TRUE(g->textos().isEmpty());
    // Three CAB rows went in; the ones for period 2017 and for the other doc_id_d stay, so 2
    // remain. The work row and the sent HCAB row also stay.
    EXPECT_EQ(Cuenta("CAB"), 2);
    EXPECT_EQ(Cuenta("DET"), 0);
    EXPECT_EQ(Cuenta("FKXEDETVAR"), 0);
    EXPECT_EQ(Cuenta("FKYAADICDEDUC"), 0);
    EXPECT_EQ(Cuenta(trabajo()), 1);
    EXPECT_EQ(Cuenta("HCAB"), 1);
}

// Two sent copies differ only in correl; deleting 001 must leave 002 and the unsent CAB row alone.
TEST_F(Borrado, BorraSoloElEnvioDeSuCorrelativo) {
    for (const char* c : {"001", "002"}) {
        InsertaFila(db(), "HCAB", {{"correl", c}});
        InsertaFila(db(), "HDET", {{"correl", c}, {"casilla", "100"}});
        InsertaFila(db(), "HFKYAADICDEDUC", {{"correl", c}, {"anexo", "103"}});
    }
    InsertaFila(db(), "CAB");
    EXPECT_TRUE(borrado::BorraEnvio(db(), "20100000001", "2018", "0KZO", "001"));
    for (const char* t : {"HCAB", "HDET", "HFKYAADICDEDUC"}) {
        EXPECT_EQ(Cuenta(t, "correl = '001'"), 0) << t;
        EXPECT_EQ(Cuenta(t, "correl = '002'"), 1) << t;
    }
    EXPECT_EQ(Cuenta("CAB"), 1);
}

TEST_F(Borrado, UnaFallaDeshaceElBorradoYSeInformaUnaVez) {
    InsertaFila(db(), "CAB");
    InsertaFila(db(), "DET", {{"casilla", "100"}});
    // With one listed table renamed, its DELETE fails and the whole deletion has to be undone.
    db().ejecuta("ALTER TABLE FKXODISLEG RENAME TO FKXODISLEG_APARTE");
    mensajes::GrabadoraInstalada g;
    // A local variable named borrado does not hide the namespace, because a name before :: is not
    // looked up among variables.
    const bool borrado = borrado::BorraDeclaracion(db(), "20100000001", "2018", "0KZO");
    // The name is put back before the first check, so that a failed ASSERT cannot leave the table
    // renamed for other tests.
    db().ejecuta("ALTER TABLE FKXODISLEG_APARTE RENAME TO FKXODISLEG");
    EXPECT_FALSE(borrado);
    ASSERT_EQ(g->cajas().size(), 1u);
    EXPECT_EQ(g->cajas()[0].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(Cuenta("CAB"), 1);
    EXPECT_EQ(Cuenta("DET"), 1);
}
