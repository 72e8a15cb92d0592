/*
 * Pins the schema description: which tables exist, how a stored table relates to its working and
 * history twins, and how the SQL built from that description reads. The first tests work on the
 * in-memory tables alone, looked up by name in any letter case. The later ones open a fresh
 * database in a temporary directory, create tables from the description and check that keys, rows
 * and conditions agree with them. Many expected values are literal counts and positions, so a
 * change to the schema has to be matched here.
 */
#include "comun/esquema/esquema.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <set>

#include "comun/datos/datos.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/contexto.h"
#include "comun/esquema/filas.h"

using namespace esquema;

// The family sizes must add up to the same 119 as the flat list, so a table left out of its family
// or placed in two shifts the total.
TEST(Esquema, FormularioTiene119TablasEn45Familias) {
    EXPECT_EQ(tablasFormulario().size(), 119u);
    EXPECT_EQ(familias().size(), 45u);
    size_t total = 0;
    for (const auto& f : familias()) {
        ASSERT_FALSE(f.tablas.empty());
        // A family takes its name from its first table, so the order inside tablas matters.
        EXPECT_EQ(f.nombre, f.tablas.front()->nombre);
        total += f.tablas.size();
    }
    EXPECT_EQ(total, 119u);
    // Collected into a set because the order of the core tables is not part of what is checked,
    // only their names with their exact spelling.
    std::set<QString> nucleo;
    for (const Tabla* t : tablasNucleo()) nucleo.insert(t->nombre);
    EXPECT_EQ(nucleo,
              (std::set<QString>{"CONT", "CLAVES", "CAB", "HCAB", "DET", "HDET", "ACTA", "HACTA",
                                 "SPOOL", "PARAM", "ERROR", "Reportes", "envio_t"}));
}

TEST(Esquema, DetYSusGemelos) {
    const Tabla& det = tabla("det");
    EXPECT_EQ(
        det.nombresColumnas().join(','),
        "tip_doc_d,doc_id_d,periodo,formulario,semana,casilla,i_valor,idcasilla,estado,cnumero");
    // DET has ten columns and HDET eleven. The extra correl sits at index 4 counting from zero,
    // right after the four owner columns and before semana.
    const Tabla* hdet = historiaDe("DET");
    ASSERT_TRUE(hdet);
    EXPECT_EQ(hdet->nombre, "HDET");
    EXPECT_EQ(hdet->columnas.size(), det.columnas.size() + 1);
    EXPECT_EQ(hdet->posicionCorrel(), 4);
    const Tabla* tmp = trabajoDe("DET");
    ASSERT_TRUE(tmp);
    EXPECT_EQ(tmp->nombre, "TMPFKZEDET");
    EXPECT_EQ(tmp->nombresColumnas(), det.nombresColumnas());
    // The working twin has the same columns but a shorter key: casilla alone, without the owner
    // columns.
    EXPECT_EQ(tmp->clave, QStringList{"casilla"});
    EXPECT_EQ(almacenadaDe("tmpacta")->nombre, "ACTA");
}

// The family rules and each exception the schema states.
TEST(Esquema, ReglasDeFamilia) {
    for (const Tabla* t : tablasFormulario()) {
        SCOPED_TRACE(t->nombre.toStdString());
        if (t->clase != Clase::Historia) continue;
        const Tabla* a = busca(t->base);
        ASSERT_TRUE(a);
        // stored columns plus correl Text(3), in the same order and widths
        ASSERT_GE(t->posicionCorrel(), 0);
        EXPECT_EQ(t->columnas[t->posicionCorrel()].ancho, 3);
        QStringList sin = t->nombresColumnas();
        // Taking correl out of a copy must leave exactly the stored table's list, which checks
        // order and spelling in one comparison.
        sin.removeAt(t->posicionCorrel());
        EXPECT_EQ(sin, a->nombresColumnas());
        for (const auto& c : a->columnas) {
            EXPECT_EQ(t->columna(c.nombre)->ancho, c.ancho);
            EXPECT_EQ(t->columna(c.nombre)->tipo, c.tipo);
        }
        // The key is handled apart from the columns because correl may stand at another position
        // in it.
        QStringList clave = t->clave;
        clave.removeAt(t->posicionCorrelClave());
        EXPECT_EQ(clave, a->clave);
    }
    // Both positions count from zero, one in the column list and one in the key. In HFKZAOTRGAS
    // correl is column 4 but key part 6, so neither can be derived from the other.
    struct Caso {
        const char* tabla;
        int correl, correlClave;
    } casos[] = {{"HFKZAALQUILER", 5, 4}, {"HFKZAOTRGAS", 4, 6}, {"HFKZACOLDET", 5, 4},
                 {"HFKZACOLCAB", 5, 6},   {"HFKXUDESUSO", 4, 2}, {"HFKZIIDERTA", 5, 5},
                 {"HFKXEMOV_IME", 5, 5},  {"HFKZIDONAC", 4, 4}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        EXPECT_EQ(tabla(c.tabla).posicionCorrel(), c.correl);
        EXPECT_EQ(tabla(c.tabla).posicionCorrelClave(), c.correlClave);
    }
    EXPECT_EQ(tabla("FKYIADMINH").columnas.size(), 52u);
    EXPECT_EQ(tabla("FKYIDEMINH").columnas.size(), 18u);
    // The history twin is the stored table plus correl: 52 + 1 = 53.
    EXPECT_EQ(tabla("HFKYIADMINH").columnas.size(), 53u);
    EXPECT_FALSE(tabla("TMPFKZABALANCE").tieneDueno());
    EXPECT_FALSE(tabla("TMPFKZABALANCE").tieneClave());
    EXPECT_FALSE(tabla("TMPACTA").tieneDueno());
    EXPECT_FALSE(tabla("TMPACTA").tieneCnumero());
    EXPECT_EQ(tabla("TMPACTA").columnas.size(), 9u);
    // These working tables lack cnumero yet keep the whole key of their stored table, unlike
    // TMPFKZEDET above.
    for (const char* t : {"TMPFKZAOTRGAS", "TMPFKXODISLEG", "TMPFKXUOTRAS"}) {
        EXPECT_FALSE(tabla(t).tieneCnumero()) << t;
        EXPECT_EQ(tabla(t).clave, almacenadaDe(t)->clave) << t;
    }
    EXPECT_EQ(tabla("TMPFKXECASEF").indice("des_nom_razon"), 9);
    // The same column is key part 6 in the working table and 5 in the stored one, so key positions
    // can't be carried from one twin to the other.
    EXPECT_EQ(tabla("TMPFKZIDONAC").clave.indexOf("tip_modalidad"), 6);
    EXPECT_EQ(tabla("FKZIDONAC").clave.indexOf("tip_modalidad"), 5);
    EXPECT_FALSE(tieneHistoria("FKYABALCUEN"));
    // Twins are independent of each other: FKXEMOV_IME has a history table but no working one.
    EXPECT_FALSE(trabajoDe("FKXEMOV_IME"));
    EXPECT_TRUE(tieneHistoria("fkxemov_ime"));
    EXPECT_EQ(tabla("fkzevehic").nombre, "FKZEvehic");
    EXPECT_EQ(tabla("FKZARTAFTEEXT").columna("casilla")->tipo, Tipo::Entero);
    EXPECT_EQ(tabla("FKXEGNDOMRRTA").columna("tipo_doc")->ancho, 15);
    EXPECT_EQ(tabla("FKXECASEF").clave[5], "Casilla");  // spelled as the column
    EXPECT_EQ(busca("NOEXISTE"), nullptr);
    // blanks around are trimmed; any other white space is part of the name
    EXPECT_EQ(busca("  cab ")->nombre, "CAB");
    for (const char* otro : {"CAB\t", "CAB\u00A0", "CAB\v", "CAB\f", "\nCAB", "CA B"})
        EXPECT_EQ(busca(QString::fromUtf8(otro)), nullptr) << otro;
}

// A quote inside the name is written twice and the whole is wrapped in quotes: a"b becomes "a""b".
// The third case starts with a quote, hence three in a row at the start of the result.
TEST(Esquema, IdentificadorDoblaLasComillas) {
    EXPECT_EQ(ident("CAB"), "\"CAB\"");
    EXPECT_EQ(ident("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(ident("\"; DROP TABLE CAB; --"), "\"\"\"; DROP TABLE CAB; --\"");
}

TEST(Esquema, SentenciaDeCreacion) {
    EXPECT_EQ(sqlCrea(tabla("ERROR")),
              "CREATE TABLE \"ERROR\" (\"CodError\" TEXT(4) NOT NULL COLLATE NOCASE, "
              "\"DescError\" TEXT(255) COLLATE NOCASE, "
              "CONSTRAINT \"PK_ERROR\" PRIMARY KEY (\"CodError\"))");
    // A table without a key gets no constraint clause at all, rather than an empty one.
    EXPECT_EQ(sqlCrea(tabla("TMPFKZABALANCE")).count("CONSTRAINT"), 0);
}

// An empty correl gives four conditions and four parameters; setting it adds a fifth of each, at
// the end. Placeholders are bound by position, so both lists must keep the same order.
TEST(Esquema, ClaveDeclaracion) {
    ClaveDeclaracion k{"20100066603", "2018", "0KZO", {}};
    EXPECT_EQ(k.condicion(), "TIP_DOC_D = ? AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ?");
    EXPECT_EQ(k.parametros().size(), 4);
    k.correl = "002";
    EXPECT_EQ(k.condicion("A"),
              "A.TIP_DOC_D = ? AND A.DOC_ID_D = ? AND A.PERIODO = ? AND A.FORMULARIO = ? AND "
              "A.CORREL = ?");
    EXPECT_EQ(k.parametros().back().toString(), "002");
}

// The owner columns of a row, the same whether the declaration was sent: a
// row written with them is the one its key's condition finds.
TEST(Esquema, FilaDeLaClaveEsLaDelDueno) {
    ClaveDeclaracion k{"20100066603", "2018", "0KZO", "002"};
    const datos::Fila f = k.fila();
    EXPECT_EQ(f.columnas(), QStringList({"tip_doc_d", "doc_id_d", "periodo", "formulario"}));
    // The key is built without a document type, so this 6 is supplied by fila() itself.
    EXPECT_EQ(f.valor("TIP_DOC_D"), QVariant(6));
    EXPECT_EQ(f.texto("doc_id_d"), "20100066603");
    EXPECT_FALSE(f.contiene("correl"));

    QTemporaryDir dir;
    datos::Base db(dir.filePath("c.db"), true);
    creaSiFalta(db, tabla("CAB"));
    // With correl still set, the condition would also ask for CORREL, a column that fila() does
    // not write.
    k.correl.clear();
    // The two owners differ only in the last digit of doc_id_d, so a count of 1 shows that the
    // condition tells them apart.
    for (const ClaveDeclaracion& c : {k, ClaveDeclaracion{"20100066604", "2018", "0KZO", {}}}) {
        datos::Fila fila = c.fila();
        fila.pon("estado", 0);
        inserta(db, "CAB", fila);
    }
    EXPECT_EQ(db.escalar("SELECT count(*) FROM CAB WHERE " + k.condicion(), k.parametros()),
              QVariant(1));
}

TEST(Esquema, ContextoConClaveCoherente) {
    QTemporaryDir dir;
    datos::Base db(dir.filePath("c.db"), true);
    const auto guardada = ContextoDeclaracion::Para(db, "20100066603", "2018", "0KZO");
    // The addresses are compared because the context must refer to the caller's database, not to
    // another object.
    EXPECT_EQ(&guardada.Base, &db);
    EXPECT_FALSE(guardada.DesdeHistorico);
    EXPECT_FALSE(guardada.Clave.enviada());
    EXPECT_EQ(guardada.Clave.periodo, "2018");
    EXPECT_EQ(guardada.Clave.formulario, "0KZO");
    // Giving a correlative is what turns the context to history. It is kept as text, so the
    // leading zeros of "0003" survive into the last parameter.
    const auto enviada = ContextoDeclaracion::Para(db, "20100066603", "2018", "0KZO", "0003");
    EXPECT_TRUE(enviada.DesdeHistorico);
    EXPECT_EQ(enviada.Correlativo, "0003");
    EXPECT_EQ(enviada.Clave.parametros().back().toString(), "0003");
}

TEST(Esquema, NucleoCreadoCoincideConLaDescripcion) {
    QTemporaryDir dir;
    datos::Base base(dir.filePath("suite.db"), true);
    creaNucleo(base);
    creaNucleo(base);  // a second time creates nothing
    for (const Tabla* t : tablasNucleo())
        EXPECT_EQ(diferencias(base, *t), QStringList()) << t->nombre.toStdString();
    // NOCASE keys: the same taxpayer in other letters collides
    base.ejecuta("INSERT INTO CLAVES (Usuario, tipo) VALUES ('ana', '0')");
    // tipo differs between the two rows, so the collision comes from Usuario alone.
    EXPECT_THROW(base.ejecuta("INSERT INTO CLAVES (Usuario, tipo) VALUES ('ANA', '1')"),
                 datos::ErrorBase);
    // A row without the key column is refused too, instead of being stored with a NULL key.
    EXPECT_THROW(base.ejecuta("INSERT INTO CLAVES (tipo) VALUES ('1')"), datos::ErrorBase);
}
