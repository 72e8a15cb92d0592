/*
 * Checks how rows are held in memory and written to tables by column name. A Fila carries names
 * and values; the writers look the names up in the schema, refuse what the table lacks and bind
 * the values as parameters. The fixture gives each test a new database with one stored table, its
 * working and history twins, and one table without a key. Failures are compared by error number,
 * and collisions are tried both outside and inside an all-or-nothing operation, since the outcome
 * differs.
 */
#include "comun/esquema/filas.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"

using datos::ErrorBase;
using datos::Fila;

namespace {

class Filas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        base = std::make_unique<datos::Base>(dir.filePath("suite.db"), true);
        for (const char* t : {"FKXESOCIOS", "TMPFKXESOCIOS", "HFKXESOCIOS", "TMPFKZABALANCE"})
            esquema::creaSiFalta(*base, esquema::tabla(t));
    }

    // Runs f and turns a database error into its number. 0 means that nothing was thrown; an
    // exception of another type is not caught and fails the test.
    template <class F>
    static int numeroDe(F f) {
        try {
            f();
        } catch (const ErrorBase& e) {
            return e.numero();
        }
        return 0;
    }

    // A partner row of the declaration, its columns deliberately out of order.
    static Fila socio(const QString& doc, const QString& nombre) {
        // Names come in mixed case and include a date and an explicit NULL, so the writers have to
        // match names without case and convert values. Tests that need two distinct rows change
        // doc, which is part of the key.
        return Fila{{"des_nom_razon", nombre},
                    {"NRO_DOC_SOCIO", doc},
                    {"tipo_socio", "01"},
                    {"tip_doc_d", 6},
                    {"doc_id_d", "20100000001"},
                    {"periodo", "2018"},
                    {"formulario", "0KZO"},
                    {"tipo_doc_socio", 1},
                    {"fec_nac_socio", QDate(1970, 5, 2)},
                    {"cod_pais", "9589"},
                    {"porcentaje", "50.00"},
                    {"fec_cosnt_socio", QVariant()},
                    {"cnumero", "000000"}};
    }

    // Declared before base, so it is destroyed after it: the database object goes first and the
    // directory holding its file last.
    QTemporaryDir dir;
    std::unique_ptr<datos::Base> base;
};

TEST(Fila, NombresSinMayusculasOrdenYComparacion) {
    Fila f{{"Casilla", "101"}, {"i_valor", 5}};
    f["ESTADO"] = 1;
    // Writing to a name already present replaces the value but keeps the first spelling and
    // position, so "Casilla" stays first in the list below.
    f.pon("casilla", "102");
    EXPECT_EQ(f.columnas(), (QStringList{"Casilla", "i_valor", "ESTADO"}));
    EXPECT_EQ(f.texto("CASILLA"), "102");
    EXPECT_TRUE(f.valor("falta").isNull());
    EXPECT_EQ(f.texto("falta"), "");
    // The result follows the order asked for, with the row's own spelling, and a name the row
    // lacks is left out.
    EXPECT_EQ(f.solo({"estado", "nada", "casilla"}).columnas(), (QStringList{"ESTADO", "Casilla"}));
    // Equality ignores column order, letter case and the integer type: int 5 equals qlonglong 5.
    // The set of columns must still match.
    EXPECT_EQ(f, (Fila{{"estado", 1}, {"I_VALOR", qlonglong(5)}, {"casilla", "102"}}));
    EXPECT_NE(f, (Fila{{"estado", 1}, {"casilla", "102"}}));
    f.quita("i_valor");
    EXPECT_EQ(f.cuenta(), 2);
}

TEST_F(Filas, RecordsetEnRangoNoMueveElCursor) {
    base->ejecutaScript(
        "CREATE TABLE t (n INTEGER, x TEXT); INSERT INTO t VALUES (1, 'a'), (2, NULL), (3, 'c')");
    datos::Recordset rs = base->abre("SELECT n, x FROM t ORDER BY n");
    // The cursor is put on the last row first, so that a loop that moved it, or started from it,
    // would show in the checks below.
    rs.mueve(2);
    QStringList vistos;
    for (const auto& r : rs)
        vistos << QString("%1:%2:%3").arg(r.posicion()).arg(r.texto("N"), r.texto(1));
    // The NULL of the second row reads as empty text, hence "1:2:".
    EXPECT_EQ(vistos, (QStringList{"0:1:a", "1:2:", "2:3:c"}));
    EXPECT_EQ(rs.posicion(), 2);
    EXPECT_EQ(rs.fila(), (Fila{{"n", 3}, {"x", "c"}}));
    EXPECT_EQ(numeroDe([&] { (*rs.begin()).valor("nada"); }), datos::ErrCampoNoExiste);
    int vueltas = 0;
    // Each turn would add at least 1, so a sum of 0 proves that the body never ran.
    for (const auto& r : base->abre("SELECT n FROM t WHERE n > 9")) vueltas += r.posicion() + 1;
    EXPECT_EQ(vueltas, 0);
}

// Stored, working and history twins: the row read back is the row written.
TEST_F(Filas, InsertaEnCadaGemeloPorNombre) {
    for (const QString t : {"FKXESOCIOS", "TMPFKXESOCIOS", "HFKXESOCIOS"}) {
        SCOPED_TRACE(t.toStdString());
        // The name carries a quote and SQL text. It has to come back letter for letter, which
        // holds only if it travels as a value and not as part of the statement.
        Fila f = socio("10203040", "Peña 'x'); DROP TABLE FKXESOCIOS; --");
        // Only the history twin has correl; given to the other two it would be refused as an
        // unknown column.
        if (t.startsWith('H')) f["correl"] = "001";
        EXPECT_EQ(esquema::inserta(*base, t, f), 1);
        datos::Recordset rs = base->abre("SELECT * FROM " + t);
        ASSERT_EQ(rs.cuenta(), 1);
        Fila leida = rs.fila();
        // what was not given is NULL; dates come back in their stored form
        f["fec_nac_socio"] = "1970-05-02";
        EXPECT_EQ(leida.cuenta(), static_cast<int>(esquema::tabla(t).columnas.size()));
        EXPECT_EQ(leida, f);
    }
    // a table without owner columns nor key
    EXPECT_EQ(esquema::inserta(*base, "tmpfkzabalance", {{"codigo", "101"}, {"indica", "1"}}), 1);
    EXPECT_EQ(base->escalar("SELECT codigo FROM TMPFKZABALANCE WHERE indica = '1'").toString(),
              "101");
}

TEST_F(Filas, RechazaTablasYColumnasAjenas) {
    EXPECT_EQ(numeroDe([&] {
                  esquema::inserta(*base, "NOHAY", {{"a", 1}});
              }),
              datos::ErrTablaNoExiste);
    Fila f = socio("1", "a");
    f["columna_ajena"] = 1;
    EXPECT_EQ(numeroDe([&] { esquema::inserta(*base, "FKXESOCIOS", f); }), datos::ErrCampoNoExiste);
    EXPECT_EQ(numeroDe([&] {
                  esquema::actualiza(*base, "FKXESOCIOS", {{"porcentaje", "1"}}, {{"ajena", 1}});
              }),
              datos::ErrCampoNoExiste);
    // An empty key row would mean an UPDATE without a condition, which touches the whole table, so
    // it is refused.
    EXPECT_EQ(numeroDe([&] {
                  esquema::actualiza(*base, "FKXESOCIOS", {{"porcentaje", "1"}}, {});
              }),
              datos::ErrFaltanParametros);
    // None of the refused calls above left a row behind.
    EXPECT_EQ(base->escalar("SELECT count(*) FROM FKXESOCIOS").toInt(), 0);
}

TEST_F(Filas, ActualizaSoloLaFilaDeLaClave) {
    const esquema::Tabla& t = esquema::tabla("TMPFKXESOCIOS");
    const Fila a = socio("111", "uno"), b = socio("222", "dos");
    esquema::inserta(*base, t.nombre, a);
    esquema::inserta(*base, t.nombre, b);
    // the key itself may change: the row is found by the key it had
    Fila cambio{{"nro_doc_socio", "333"}, {"porcentaje", "25.00"}};
    // The old key is taken from the row as it was. The condition therefore looks for "111" while
    // the new value "333" is being set.
    EXPECT_EQ(esquema::actualiza(*base, t.nombre, cambio, a.solo(t.clave)), 1);
    datos::Recordset rs = base->abre(
        "SELECT nro_doc_socio, porcentaje, des_nom_razon FROM TMPFKXESOCIOS "
        "ORDER BY nro_doc_socio");
    QStringList filas;
    for (const auto& r : rs) filas << r.texto(0) + "|" + r.texto(1) + "|" + r.texto(2);
    EXPECT_EQ(filas, (QStringList{"222|50.00|dos", "333|25.00|uno"}));
    // a NULL in the key is matched as NULL
    EXPECT_EQ(esquema::actualiza(*base, t.nombre, {{"cod_pais", "1"}},
                                 {{"nro_doc_socio", "222"}, {"fec_cosnt_socio", QVariant()}}),
              1);
}

// The owner clause: the key row's columns in its order, schema names, a NULL
// as IS NULL; no row, no clause; a column outside the table refused.
TEST_F(Filas, DondeDeLaFilaClave) {
    esquema::inserta(*base, "TMPFKXESOCIOS", socio("111", "uno"));
    esquema::inserta(*base, "TMPFKXESOCIOS", socio("222", "dos"));
    // A NULL takes no placeholder, so three key columns give only two parameters. Binding one for
    // the NULL would shift the value of nro_doc_socio.
    const esquema::Sentencia d = esquema::sqlDonde(
        "tmpfkxesocios",
        {{"DOC_ID_D", "20100000001"}, {"fec_cosnt_socio", QVariant()}, {"nro_doc_socio", "222"}});
    EXPECT_EQ(d.sql.toStdString(),
              R"( WHERE "doc_id_d" = ? AND "fec_cosnt_socio" IS NULL AND "nro_doc_socio" = ?)");
    EXPECT_EQ(d.parametros, (datos::Parametros{"20100000001", "222"}));
    EXPECT_EQ(base->escalar("SELECT des_nom_razon FROM TMPFKXESOCIOS" + d.sql, d.parametros),
              "dos");
    // An empty row gives an empty clause here, whereas actualiza refuses one. A caller that
    // appends this clause to a statement gets it unrestricted.
    EXPECT_TRUE(esquema::sqlDonde("TMPFKXESOCIOS", {}).sql.isEmpty());
    EXPECT_EQ(numeroDe([] {
                  esquema::sqlDonde("TMPFKXESOCIOS", {{"ajena", 1}});
              }),
              datos::ErrCampoNoExiste);
}

// Outside an all-or-nothing operation a colliding row is passed over; inside
// one it fails the statement.
TEST_F(Filas, ColisionSaltaFueraYFallaDentroDeTodoONada) {
    const Fila a = socio("111", "uno");
    ASSERT_EQ(esquema::inserta(*base, "FKXESOCIOS", a), 1);
    // The return value is the number of rows written, so 0 is the only sign that the row was
    // passed over.
    EXPECT_EQ(esquema::inserta(*base, "FKXESOCIOS", a), 0);
    {
        // The operation ends with its block and nothing confirms it, so the row "222" inserted
        // inside is undone and the final count is 1, not 2.
        datos::TodoONada op(*base);
        EXPECT_TRUE(datos::EnTodoONada(*base));
        EXPECT_EQ(esquema::inserta(*base, "FKXESOCIOS", socio("222", "dos")), 1);
        EXPECT_EQ(numeroDe([&] { esquema::inserta(*base, "FKXESOCIOS", a); }),
                  datos::ErrClaveDuplicada);
    }
    EXPECT_FALSE(datos::EnTodoONada(*base));
    EXPECT_EQ(base->escalar("SELECT count(*) FROM FKXESOCIOS").toInt(), 1);
}

// Many rows through one prepared column list give the rows the per-row
// writer gives, and the list is checked once, when it is built.
TEST_F(Filas, InsercionPreparadaComoLaDeCadaFila) {
    const Fila a = socio("111", "uno"), b = socio("222", "dos");
    QStringList columnas;
    // The names are upper-cased to show that the list is matched without case. Values are given
    // later by position, so both loops walk the row in the same order.
    for (const auto& [c, v] : a) columnas << c.toUpper();
    const esquema::Insercion ins("tmpfkxesocios", columnas);
    // The same rows go to the working table through the prepared list and to the stored one
    // through the per-row writer. The twins share their columns, so the two results can be
    // compared whole.
    for (const Fila* f : {&a, &b}) {
        datos::Parametros valores;
        for (const auto& [c, v] : *f) valores << v;
        EXPECT_EQ(ins.inserta(*base, valores), 1);
        esquema::inserta(*base, "FKXESOCIOS", *f);
    }
    const QString orden = " ORDER BY nro_doc_socio";
    const datos::Recordset hecha = base->abre("SELECT * FROM TMPFKXESOCIOS" + orden);
    const datos::Recordset esperada = base->abre("SELECT * FROM FKXESOCIOS" + orden);
    EXPECT_EQ(hecha.filas(), esperada.filas());
    EXPECT_EQ(ins.columnas().first(), "des_nom_razon");  // the schema's spelling
    // a colliding row follows the writer's rule: skipped outside, fails inside
    datos::Parametros otra;
    for (const auto& [c, v] : a) otra << v;
    EXPECT_EQ(ins.inserta(*base, otra), 0);
    {
        datos::TodoONada op(*base);
        EXPECT_EQ(numeroDe([&] { ins.inserta(*base, otra); }), datos::ErrClaveDuplicada);
    }
    // One value for a list of thirteen columns: the count is checked on each call, as the list
    // alone can't tell.
    EXPECT_EQ(numeroDe([&] { ins.inserta(*base, {"solo uno"}); }), datos::ErrFaltanParametros);

    // "codigo" and "CODIGO" count as the same column, so the third case is a duplicate. In the
    // last one the whole text is looked up as a name and not found, so it never reaches a
    // statement.
    const struct {
        const char* tabla;
        QStringList columnas;
        int numero;
    } rechazos[] = {
        {"NOHAY", {"codigo"}, datos::ErrTablaNoExiste},
        {"TMPFKZABALANCE", {"codigo", "ajena"}, datos::ErrCampoNoExiste},
        {"TMPFKZABALANCE", {"codigo", "descrip", "CODIGO"}, datos::ErrCampoExiste},
        {"TMPFKZABALANCE", {"codigo); DROP TABLE FKXESOCIOS; --"}, datos::ErrCampoNoExiste},
    };
    // Only the constructor runs, without a database: these errors come from the schema
    // description.
    for (const auto& r : rechazos)
        EXPECT_EQ(numeroDe([&] { esquema::Insercion(r.tabla, r.columnas); }), r.numero)
            << r.tabla << " " << r.columnas.join(',').toStdString();
}

}  // namespace
