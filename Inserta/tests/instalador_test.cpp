/*
 * Exercises the installer from its startup checks to a finished update, and checks that a run
 * which is refused or fails on a statement leaves the database as it was. Each test builds its own
 * suite, brings options or tables into a starting state, and runs the work through
 * suite.instala(), inserta::Main() or a narrower function. Results are read from the recorded
 * messages, from volcado dumps taken before and after, and from esquema::diferencias, which
 * compares a table with its declared schema. After suite.instala() the tests take suite.base()
 * again and do not go on with the earlier reference.
 */
#include "Inserta/instalador.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Inserta/creatablas.h"
#include "Inserta/ejecutor.h"
#include "Inserta/pasos.h"
#include "comun/config/instancia.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "pruebas/archivos.h"
#include "pruebas/fallas_operacion.h"
#include "pruebas/suite_prueba.h"

using pruebas::SuitePrueba;

namespace {

// Every table's definition and rows, in a fixed order, to tell whether a run
// changed anything.
QString volcado(datos::Base& b, const QString& solo = QString()) {
    // A given solo limits the dump to one table; the name is bound twice because the condition
    // first tests it and then compares it. Only tables are read, so views, indexes and triggers
    // that a test adds do not show.
    QString s;
    auto tablas = b.abre(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND (? = '' OR name = ?) "
        "ORDER BY name",
        {solo, solo});
    for (tablas.primero(); !tablas.eof(); tablas.siguiente()) {
        s += tablas.texto(1) + "\n";
        auto filas = b.abre("SELECT * FROM " + esquema::ident(tablas.texto(0)));
        QStringList l;
        for (filas.primero(); !filas.eof(); filas.siguiente()) {
            QStringList v;
            for (int i = 0; i < filas.columnas(); ++i) v << filas.texto(i);
            l << v.join('|');
        }
        // The SELECT has no ORDER BY, so its order is not guaranteed; sorting the row texts makes
        // two dumps differ only when the contents do.
        l.sort();
        s += l.join('\n') + "\n";
    }
    return s;
}

// The suite's ACTA as it comes from the suite: key PrimaryKey without the
// assistant type.
QString actaDeLaSuite(const QString& nombre, const QString& clave) {
    // Starts from the schema's own CREATE statement and cuts off everything from the table
    // constraint to the two closing parentheses, the first of which ends the key's column list and
    // the second the table. Only the second is put back, after clave if there is one; with an
    // empty clave the table has no key.
    QString sql = esquema::sqlCrea(esquema::tabla(nombre));
    sql.replace(QRegularExpression(", CONSTRAINT .*\\)\\)$"),
                (clave.isEmpty() ? "" : ", " + clave) + ")");
    return sql;
}

}  // namespace

// An empty SysPath and one of blanks are the same case, and the recorder is created inside the
// loop so that each run is counted on its own. FKZIDONAC is absent from a suite that was not
// installed, so here and in later tests its absence shows that the run did not reach, or did not
// keep, the schema work.
TEST(Arranque, SinSysPathPideInstalarElQvr) {
    SuitePrueba suite;
    for (const char* valor : {"", "    "}) {
        suite.escribeOpcion("SysPath", valor);
        mensajes::GrabadoraInstalada g;
        EXPECT_EQ(inserta::Main(), 1);
        ASSERT_EQ(g->cajas().size(), 1u);
        EXPECT_EQ(g->cajas()[0].texto, "Debe instalar primero el QVR ");
        EXPECT_EQ(g->cajas()[0].titulo, "Mensaje");
        EXPECT_EQ(g->cajas()[0].estilo, mensajes::vbInformation);
    }
    EXPECT_FALSE(suite.base().existeTabla("FKZIDONAC"));
}

TEST(Arranque, UnValorConNuloSeRehusaNombrandoSuClave) {
    SuitePrueba suite;
    suite.escribeOpcion("DBName", QString("kolpa.db") + QChar(u'\0') + "otra.db");
    mensajes::GrabadoraInstalada g;
    EXPECT_EQ(inserta::Main(), 1);
    ASSERT_EQ(g->cajas().size(), 1u);
    EXPECT_EQ(g->cajas()[0].texto,
              "El valor de DBName en " + suite.ini() + " contiene un carácter nulo.");
    EXPECT_EQ(g->cajas()[0].estilo, mensajes::vbCritical);
    suite.escribeOpcion("DBName", "kolpa.db");
    EXPECT_FALSE(suite.base().existeTabla("FKZIDONAC"));
}

TEST(Arranque, SysPathConDosBarrasYSinDbPath) {
    // the database is SysPath + DBName when DBPath is empty; "//" counts as one
    SuitePrueba suite;
    // carpeta() already ends in a slash, so this gives the doubled one. The taxpayer is read back
    // from CONT after the run to show that the path led to the suite's own database.
    suite.escribeOpcion("SysPath", suite.carpeta() + "/");
    suite.escribeOpcion("DBPath", "");
    suite.agregaContribuyente("20100066603", "EMPRESA S.A.");
    EXPECT_EQ(suite.instala(), 0);
    EXPECT_TRUE(suite.base().existeTabla("FKZIDONAC"));
    EXPECT_EQ(suite.base().escalar("SELECT Nombre FROM CONT").toString(), "EMPRESA S.A.");
}

TEST(Arranque, ErroresDeConexion) {
    SuitePrueba suite;
    {
        // no file of that name: the engine's text, a line feed and the number
        suite.escribeOpcion("DBName", "falta.db");
        mensajes::GrabadoraInstalada g;
        EXPECT_EQ(inserta::Main(), 1);
        ASSERT_EQ(g->cajas().size(), 1u);
        EXPECT_TRUE(g->cajas()[0].texto.endsWith("\n 3024")) << g->cajas()[0].texto.toStdString();
        EXPECT_EQ(g->cajas()[0].titulo, "Error de Conección");
        EXPECT_EQ(g->cajas()[0].estilo, mensajes::vbOKOnly);
        EXPECT_FALSE(QFile::exists(suite.carpeta() + "falta.db"));
    }
    {
        // DBPath empty: SysPath + DBName (here a file that is not there)
        suite.escribeOpcion("DBPath", "");
        suite.escribeOpcion("DBName", "");
        mensajes::GrabadoraInstalada g;
        EXPECT_EQ(inserta::Main(), 1);
        ASSERT_EQ(g->cajas().size(), 1u);
        EXPECT_EQ(g->cajas()[0].titulo, "Error de Conección");
    }
}

TEST(Arranque, BaseBloqueada) {
    SuitePrueba suite;
    const QString archivo = suite.archivoBase();
    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open(archivo.toUtf8().constData(), &otro), SQLITE_OK);
    // In WAL journal mode BEGIN EXCLUSIVE alone would still let others read; with the exclusive
    // locking mode this second connection shuts out readers too.
    ASSERT_EQ(sqlite3_exec(otro, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        mensajes::GrabadoraInstalada g;
        EXPECT_EQ(inserta::Main(), 1);
        ASSERT_EQ(g->cajas().size(), 1u);
        EXPECT_EQ(g->cajas()[0].texto, " 3051- Base de datos esta bloqueda");
        EXPECT_EQ(g->cajas()[0].titulo, "Error de Conección");
    }
    // In exclusive locking mode the end of the transaction does not give up the lock; closing the
    // connection does. Both have to come before suite.base() reads the file.
    sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otro);
    EXPECT_FALSE(suite.base().existeTabla("FKZIDONAC"));
}

// EjecutaSQL has three outcomes to tell apart: done; an error it tolerates (object already there,
// or missing on a drop), which returns true and is not counted; and a failure, which returns
// false, shows one box and adds to fallos().
TEST(Ejecutor, ErroresSilenciososYErroresMostrados) {
    SuitePrueba suite;
    datos::Base& b = suite.base();
    inserta::Ejecutor e(b);
    mensajes::GrabadoraInstalada g;
    EXPECT_TRUE(e.EjecutaSQL("CREATE TABLE T1 (a INTEGER)"));
    // already there, or dropped when missing: no box
    EXPECT_TRUE(e.EjecutaSQL("CREATE TABLE t1 (a INTEGER)"));
    EXPECT_TRUE(e.EjecutaSQL("DROP TABLE NOHAY"));
    EXPECT_TRUE(e.EjecutaSQL("CREATE INDEX I1 ON T1 (a)"));
    EXPECT_TRUE(e.EjecutaSQL("CREATE INDEX I1 ON T1 (a)"));
    EXPECT_TRUE(e.EjecutaSQL("DROP INDEX NOHAY"));
    EXPECT_TRUE(g->cajas().empty());
    EXPECT_EQ(e.fallos(), 0);
    // two failures, two boxes, each with its own number; the run goes on
    EXPECT_FALSE(e.EjecutaSQL("CREATE TABLE T2 (a INTEGER"));
    EXPECT_FALSE(e.EjecutaSQL("INSERT INTO NOHAY VALUES (1)"));
    EXPECT_TRUE(e.EjecutaSQL("INSERT INTO T1 VALUES (?)", {7}));
    ASSERT_EQ(g->cajas().size(), 2u);
    EXPECT_TRUE(g->cajas()[0].texto.startsWith("Error Número : 3075\n"));
    EXPECT_TRUE(g->cajas()[1].texto.startsWith("Error Número : 3078\n"));
    EXPECT_EQ(g->cajas()[0].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(g->cajas()[0].estilo, mensajes::vbCritical);
    EXPECT_EQ(e.fallos(), 2);
    EXPECT_EQ(b.escalar("SELECT a FROM T1").toInt(), 7);
}

TEST(Actualizacion, DosVecesNoCambiaNadaYTerminaBien) {
    SuitePrueba suite;
    datos::Base& b0 = suite.base();
    b0.ejecuta(
        "INSERT INTO ACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, tipo_asist) "
        "VALUES (6, '20100066603', '2018', '0KZO', '201801', '4')");
    EXPECT_EQ(suite.instala(), 0) << suite.mensajesInstalacion().join('\n').toStdString();
    datos::Base& b = suite.base();
    // TMPACTA has to be empty when the dump is taken: a run recreates it without rows, and a row
    // left here would make the two dumps differ.
    b.ejecuta("INSERT INTO TMPACTA (per_pag, tipo_asist) VALUES ('201801', '4')");
    b.ejecuta("DELETE FROM TMPACTA");
    const QString antes = volcado(b);
    EXPECT_EQ(suite.instala(), 0);
    EXPECT_TRUE(suite.mensajesInstalacion().isEmpty());
    EXPECT_EQ(volcado(suite.base()), antes);
    EXPECT_EQ(suite.base().escalar("SELECT COUNT(*) FROM ACTA").toInt(), 1);
}

TEST(Actualizacion, GemeloPerdidoSeCreaDeNuevo) {
    SuitePrueba suite({.instalar = true});
    datos::Base& b = suite.base();
    for (const char* t : {"HFKXECASEF", "TMPFKXESOCIOS", "TMPFKZEDET", "HFKXEMOV_IME"})
        b.ejecuta(QString("DROP TABLE ") + t);
    b.ejecuta(
        "INSERT INTO FKXECASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, Casilla, "
        "tipo_doc, nro_doc) VALUES (6, '20100066603', '2018', '0KZO', 0, '350', 6, '1')");
    suite.instala();
    for (const char* t : {"HFKXECASEF", "TMPFKXESOCIOS", "TMPFKZEDET", "HFKXEMOV_IME"})
        EXPECT_EQ(esquema::diferencias(suite.base(), esquema::tabla(t)), QStringList()) << t;
    EXPECT_EQ(suite.base().escalar("SELECT COUNT(*) FROM FKXECASEF").toInt(), 1);
}

TEST(Actualizacion, LosIndicesSeCreanAlInstalarYAlActualizar) {
    SuitePrueba suite({.instalar = true});
    // Indexes that SQLite makes by itself for keys have a null sql and are filtered out. Ordered
    // by name, the one ending in CORREL comes first and the one ending in DIRECCION is creados[1],
    // which is why the address expression is looked for there.
    auto indices = [&] {
        QStringList r;
        for (const auto& f : suite.base().abre(
                 "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                 "'TMPFKZAALQUILER' AND sql IS NOT NULL ORDER BY name"))
            r << f.texto(0) + ": " + f.texto(1);
        return r;
    };
    const QStringList creados = indices();
    ASSERT_EQ(creados.size(), 2) << creados.join('\n').toStdString();
    EXPECT_TRUE(creados[1].contains(esquema::expresionDireccion() + " COLLATE BINARY"))
        << creados[1].toStdString();
    // A database installed before them gets them on its next run.
    suite.base().ejecuta("DROP INDEX IX_TMPFKZAALQUILER_DIRECCION");
    suite.base().ejecuta("DROP INDEX IX_TMPFKZAALQUILER_CORREL");
    EXPECT_EQ(suite.instala(), 0) << suite.mensajesInstalacion().join('\n').toStdString();
    EXPECT_EQ(indices(), creados);
}

TEST(Actualizacion, TmpActaSeVaciaYRecreaEnCadaCorrida) {
    SuitePrueba suite({.instalar = true});
    datos::Base& b = suite.base();
    b.ejecuta("DROP TABLE TMPACTA");
    // The wrong columns matter as much as the row: a run that created TMPACTA only when missing,
    // or merely emptied it, would leave this shape behind.
    b.ejecuta("CREATE TABLE TMPACTA (per_pag TEXT, otra TEXT)");
    b.ejecuta("INSERT INTO TMPACTA VALUES ('201801', 'x')");
    suite.instala();
    EXPECT_EQ(esquema::diferencias(suite.base(), esquema::tabla("TMPACTA")), QStringList());
    EXPECT_EQ(suite.base().escalar("SELECT COUNT(*) FROM TMPACTA").toInt(), 0);
}

TEST(Actualizacion, RechazaMientrasCorreDeclform) {
    SuitePrueba suite({.instalar = true});
    suite.base().ejecuta("INSERT INTO TMPACTA (per_pag, tipo_asist) VALUES ('201801', '4')");
    suite.base().ejecuta("DROP TABLE HFKXECASEF");
    // The test holds declform's instance lock itself, in the part of a running declform. The
    // planted row and the dropped table are two signs of a run that went ahead: it would empty
    // TMPACTA and bring HFKXECASEF back.
    config::Instancia declform("declform");
    ASSERT_TRUE(declform.adquiere());
    EXPECT_EQ(suite.instala(), 1);
    ASSERT_EQ(suite.mensajesInstalacion().size(), 1);
    EXPECT_TRUE(suite.mensajesInstalacion()[0].contains("declform"));
    // nothing changed: the open declaration keeps its working rows
    EXPECT_EQ(suite.base().escalar("SELECT COUNT(*) FROM TMPACTA").toInt(), 1);
    EXPECT_FALSE(suite.base().existeTabla("HFKXECASEF"));
}

TEST(Actualizacion, UnaSegundaInstalacionSeRechazaPorSuNombre) {
    SuitePrueba suite;
    config::Instancia otra("dbinstall");
    ASSERT_TRUE(otra.adquiere());
    EXPECT_EQ(suite.instala(), 1);
    EXPECT_EQ(suite.mensajesInstalacion(),
              QStringList{"La instalación (dbinstall) ya está en ejecución."});
    EXPECT_FALSE(suite.base().existeTabla("FKZIDONAC"));
}

TEST(Actualizacion, UnBloqueoQueNoSePuedeCrearSeInformaConSuArchivo) {
    for (const char* programa : {"dbinstall", "declform"}) {
        SuitePrueba suite;
        const QString ruta = config::RutaInstancia(programa);
        // A directory cannot be opened as the lock file, so the lock fails for a reason other than
        // another process holding it. The message has to name the path and must not claim that a
        // program is running.
        ASSERT_TRUE(QDir().mkpath(ruta));  // a folder in the file's place
        EXPECT_EQ(suite.instala(), 1);
        ASSERT_EQ(suite.mensajesInstalacion().size(), 1);
        const QString m = suite.mensajesInstalacion()[0];
        EXPECT_TRUE(m.contains(ruta)) << m.toStdString();
        EXPECT_FALSE(m.contains("en ejecución")) << m.toStdString();
        EXPECT_FALSE(suite.base().existeTabla("FKZIDONAC"));
    }
}

TEST(Reclave, ActaDeLaSuiteRecibeSuClave) {
    SuitePrueba suite;
    datos::Base& b = suite.base();
    // ACTA is rebuilt with a key of five columns, without tipo_asist. The two rows differ in
    // per_pag, the last of the five, so they are valid under the old key and under the new one.
    b.ejecuta("DROP TABLE ACTA");
    b.ejecuta(actaDeLaSuite("ACTA",
                            "CONSTRAINT PrimaryKey PRIMARY KEY (tip_doc_d, doc_id_d, "
                            "periodo, formulario, per_pag)"));
    b.ejecuta(
        "INSERT INTO ACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, tipo_asist, "
        "saluti, factor, cnumero) VALUES (6, '20100066603', '2018', '0KZO', '201801', '4', "
        "'150', 1.5, '123456'), (6, '20100066603', '2018', '0KZO', '201802', '4', '', 1, '1')");
    EXPECT_EQ(suite.instala(), 0);
    datos::Base& d = suite.base();
    EXPECT_EQ(esquema::diferencias(d, esquema::tabla("ACTA")), QStringList());
    EXPECT_EQ(d.escalar("SELECT COUNT(*) FROM ACTA").toInt(), 2);
    EXPECT_EQ(d.escalar("SELECT saluti || '/' || factor || '/' || cnumero FROM ACTA "
                        "WHERE per_pag = '201801'")
                  .toString(),
              "150/1.5/123456");
    // rows that differ only in the assistant type now fit
    d.ejecuta(
        "INSERT INTO ACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, tipo_asist) "
        "VALUES (6, '20100066603', '2018', '0KZO', '201801', '7')");
    const QString sql = d.escalar("SELECT sql FROM sqlite_master WHERE name = 'ACTA'").toString();
    EXPECT_EQ(suite.instala(), 0);  // key right: the table is left alone
    EXPECT_EQ(suite.base().escalar("SELECT sql FROM sqlite_master WHERE name = 'ACTA'").toString(),
              sql);
}

TEST(Reclave, ClavesRepetidasDejanLaTablaComoEstaba) {
    SuitePrueba suite;
    datos::Base& b = suite.base();
    b.ejecuta("DROP TABLE HACTA");
    // Without a key the two rows can share all seven key values; they differ only in saluti, which
    // also lets the test pick one of them out later.
    b.ejecuta(actaDeLaSuite("HACTA", ""));  // no key at all
    b.ejecuta(
        "INSERT INTO HACTA (tip_doc_d, doc_id_d, periodo, formulario, correl, per_pag, "
        "tipo_asist, saluti) VALUES (6, '20100066603', '2018', '0KZO', '001', '201801', '4', "
        "'1'), (6, '20100066603', '2018', '0KZO', '001', '201801', '4', '2')");
    const QString antes = volcado(b, "HACTA");
    // The run returns 1 but is not undone: HACTA keeps its rows and its lack of a key, while ACTA
    // and FKXUREOEMP are in place. The message carries the repeated key value by value. A failed
    // statement is different, since it takes the whole run back.
    EXPECT_EQ(suite.instala(), 1);
    const QStringList m = suite.mensajesInstalacion().filter("HACTA");
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains("6, 20100066603, 2018, 0KZO, 001, 201801, 4")) << m[0].toStdString();
    datos::Base& d = suite.base();
    EXPECT_TRUE(esquema::claveEnBase(d, "HACTA").isEmpty());
    EXPECT_EQ(volcado(d, "HACTA"), antes);
    // the rest of the schema is in place
    EXPECT_EQ(esquema::diferencias(d, esquema::tabla("ACTA")), QStringList());
    EXPECT_TRUE(d.existeTabla("FKXUREOEMP"));
    EXPECT_FALSE(d.existeTabla("HACTA__copia"));
    // once the rows are set right, the next run gives the key
    d.ejecuta("UPDATE HACTA SET per_pag = '201802' WHERE saluti = '2'");
    EXPECT_EQ(suite.instala(), 0);
    EXPECT_EQ(esquema::diferencias(suite.base(), esquema::tabla("HACTA")), QStringList());
}

TEST(Donaciones, CorrigeDatosDosVecesDaLasMismasFilas) {
    SuitePrueba suite;
    datos::Base& b = suite.base();
    const esquema::Tabla& t = esquema::tabla("FKZIDONAC");
    b.ejecuta(esquema::sqlCrea(t));
    auto fila = [&](const char* form, const char* tipo, int modalidad, const char* doc) {
        b.ejecuta(
            "INSERT INTO FKZIDONAC (tip_doc_d, doc_id_d, periodo, formulario, tip_donacion, "
            "tip_modalidad, tip_documento, num_documento, fec_donacion) "
            "VALUES (6, '20100066603', '2018', ?, ?, ?, 6, ?, '2018-05-01')",
            {form, tipo, modalidad, doc});
    };
    // By document number: D/2 becomes 1/4, B1/1 with its outer blanks becomes 4/1 and lower-case
    // c/8 becomes 6/2, which are the 3 changes counted. B/3, E/5 and 1/4 stay as they are, and so
    // does D/2 in document 7, because its form is 0KZA.
    fila("0KZO", "D", 2, "1");
    fila("0KZO", " B1 ", 1, "2");
    fila("0KZO", "c", 8, "3");
    fila("0KZO", "B", 3, "4");
    fila("0KZO", "E", 5, "5");
    fila("0KZO", "1", 4, "6");
    fila("0KZA", "D", 2, "7");
    EXPECT_EQ(inserta::CorrigeDatos(b, "FKZIDONAC"), 3);
    const QString una = volcado(b);
    EXPECT_EQ(inserta::CorrigeDatos(b, "FKZIDONAC"), 0);
    EXPECT_EQ(volcado(b), una);
    auto rs = b.abre("SELECT tip_donacion, tip_modalidad FROM FKZIDONAC ORDER BY num_documento");
    QStringList l;
    for (rs.primero(); !rs.eof(); rs.siguiente()) l << rs.texto(0) + "/" + rs.texto(1);
    EXPECT_EQ(l, (QStringList{"1/4", "4/1", "6/2", "B/3", "E/5", "1/4", "D/2"}));
}

TEST(Donaciones, LaTablaAntiguaRecibeLaClaveConLaModalidad) {
    SuitePrueba suite;
    datos::Base& b = suite.base();
    QString sql = esquema::sqlCrea(esquema::tabla("FKZIDONAC"));
    // The text being removed has a comma right after the name, so it matches in the key's column
    // list and the column definition stays.
    sql.replace("\"tip_modalidad\", ", "");  // the old key, without the modality
    b.ejecuta(sql);
    b.ejecuta(
        "INSERT INTO FKZIDONAC (tip_doc_d, doc_id_d, periodo, formulario, tip_donacion, "
        "tip_modalidad, tip_documento, num_documento, fec_donacion) "
        "VALUES (6, '20100066603', '2018', '0KZO', 'D', 2, 6, '1', '2018-05-01')");
    EXPECT_EQ(suite.instala(), 0);
    datos::Base& d = suite.base();
    EXPECT_EQ(esquema::diferencias(d, esquema::tabla("FKZIDONAC")), QStringList());
    EXPECT_EQ(d.escalar("SELECT tip_donacion || '/' || tip_modalidad FROM FKZIDONAC").toString(),
              "1/4");
    // This row matches the corrected one in every key value but the modality, 5 against 4, so it
    // can be inserted only if the modality is in the key.
    d.ejecuta(
        "INSERT INTO FKZIDONAC (tip_doc_d, doc_id_d, periodo, formulario, tip_donacion, "
        "tip_modalidad, tip_documento, num_documento, fec_donacion) "
        "VALUES (6, '20100066603', '2018', '0KZO', '1', 5, 6, '1', '2018-05-01')");
    const QString antes = volcado(d);
    EXPECT_EQ(suite.instala(), 0);
    EXPECT_EQ(volcado(suite.base()), antes);
}

TEST(Actualizacion, UnFalloDelEsquemaLoDeshaceEntero) {
    // SQLite refuses DROP TABLE on a view, and the executor does not tolerate that error as it
    // does a missing table, so the tables the run creates must not remain.
    SuitePrueba suite;
    suite.base().ejecuta("CREATE VIEW TMPACTA AS SELECT 1 AS x");  // DROP TABLE fails on it
    EXPECT_EQ(suite.instala(), 1);
    EXPECT_FALSE(suite.mensajesInstalacion().filter("Error Número").isEmpty());
    EXPECT_FALSE(suite.base().existeTabla("FKZIDONAC"));
    EXPECT_FALSE(suite.base().existeTabla("FKXUREOEMP"));
}

TEST(Actualizacion, UnaSentenciaFallidaDeshaceLaCorridaEntera) {
    {
        // first install: the chart of accounts cannot be written, so not even
        // the schema stays
        SuitePrueba suite;
        datos::Base& b = suite.base();
        // The chart table is created beforehand because a trigger needs its table to exist. The
        // trigger rejects the first account, and the equal dumps show that no table of the run was
        // kept.
        b.ejecuta(esquema::sqlCrea(esquema::tabla("FKYABALCUEN")));
        b.ejecuta(
            "CREATE TRIGGER falla BEFORE INSERT ON FKYABALCUEN BEGIN SELECT RAISE(ABORT, "
            "'lleno'); END");
        const QString antes = volcado(b);
        EXPECT_EQ(suite.instala(), 1);
        EXPECT_FALSE(suite.mensajesInstalacion().filter("Error Número").isEmpty());
        EXPECT_EQ(volcado(suite.base()), antes);
    }
    {
        // update run stopped in the middle of the chart: it keeps all its accounts
        SuitePrueba suite({.instalar = true});
        datos::Base& b = suite.base();
        const int cuentas = b.escalar("SELECT COUNT(*) FROM FKYABALCUEN").toInt();
        ASSERT_GT(cuentas, 1000);
        // With the old accounts cleared, the trigger lets the first 992 new ones in and stops the
        // next. Only the rollback can then bring the full chart back. The check above that there
        // are more than 1000 accounts ensures that the run meets this limit.
        b.ejecuta(
            "CREATE TRIGGER falla BEFORE INSERT ON FKYABALCUEN WHEN (SELECT COUNT(*) FROM "
            "FKYABALCUEN) >= 992 BEGIN SELECT RAISE(ABORT, 'lleno'); END");
        b.ejecuta("DROP TABLE HFKXECASEF");
        const QString antes = volcado(b);
        EXPECT_EQ(suite.instala(), 1);
        EXPECT_EQ(volcado(suite.base()), antes);
        EXPECT_EQ(suite.base().escalar("SELECT COUNT(*) FROM FKYABALCUEN").toInt(), cuentas);
    }
}

TEST(Arranque, ArchivoVacioOAjenoNoSeModifica) {
    SuitePrueba suite;
    const QString vacio = suite.carpeta() + "vacio.db";
    // Opening for writing creates the file with no bytes, and the temporary QFile closes it at
    // once. SQLite takes a zero-length file for a valid empty database, so the refusal has to rest
    // on the contents and not on a failed open.
    QFile(vacio).open(QIODevice::WriteOnly);
    const QString ajeno = suite.carpeta() + "ajeno.db";
    {
        datos::Base otra(ajeno, true);
        otra.ejecuta("CREATE TABLE notas (texto TEXT)");
    }
    for (const QString& archivo : {vacio, ajeno}) {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        suite.escribeOpcion("DBName", QFileInfo(archivo).fileName());
        EXPECT_EQ(suite.instala(), 1);
        EXPECT_EQ(suite.mensajesInstalacion(),
                  QStringList{"El archivo " + archivo +
                              " no es la base de datos del QVR; no se modificó."});
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes) << archivo.toStdString();
        EXPECT_FALSE(QFile::exists(archivo + "-wal"));
    }
}

// An installed suite's database with pages 3 to 11 overwritten, its header
// whole: refused as the damaged file it is, and not a byte of it written.
TEST(Arranque, BaseDanadaNoSeModifica) {
    SuitePrueba suite({.instalar = true});
    const QString archivo = suite.archivoBase();
    const int pagina = suite.base().escalar("PRAGMA page_size").toInt();
    suite.cierraBase();
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 11 * pagina);
    QByteArray basura(9 * pagina, '\0');
    for (qsizetype i = 0; i < basura.size(); ++i) basura[i] = char((i * 131 + 7) % 251);
    // SQLite numbers pages from 1, so page 3 starts at offset 2 * pagina. With pages of 4096 bytes
    // the nine pages run from 8192 up to 45056, and the size check above ensures that they lie
    // inside the file.
    ASSERT_TRUE(f.seek(2 * pagina));
    ASSERT_EQ(f.write(basura), basura.size());
    f.close();
    const QByteArray antes = pruebas::LeeArchivo(archivo);

    EXPECT_EQ(suite.instala(), 1);
    EXPECT_EQ(suite.mensajesInstalacion(),
              QStringList{"El archivo de la base de datos está dañado.\n 3343"});
    EXPECT_TRUE(pruebas::LeeArchivo(archivo) == antes);
}

TEST(Actualizacion, DiscoLlenoDejaLaBaseComoEstaba) {
    for (int margen : {5, 60, 200}) {
        SuitePrueba suite;
        datos::Base& b = suite.base();
        const QString antes = volcado(b);
        const int paginas = b.escalar("PRAGMA page_count").toInt();
        // The page limit plays the part of a full disk. It belongs to the connection and is not
        // stored in the file, so the update runs on b through ActualizaTablas and not through
        // suite.instala(). The three margins allow different amounts of growth.
        b.escalar("PRAGMA max_page_count = " + QString::number(paginas + margen));
        inserta::Ejecutor e(b);
        mensajes::GrabadoraInstalada g;
        EXPECT_FALSE(inserta::ActualizaTablas(e, suite.carpeta())) << margen;
        // A transaction left open would let this same connection see its own unfinished changes in
        // the dump below.
        EXPECT_FALSE(b.enTransaccion());
        EXPECT_EQ(volcado(b), antes) << margen;
        EXPECT_EQ(b.escalar("PRAGMA integrity_check").toString(), "ok");
    }
}

// A full disk, an I/O error and an interrupt at spread points of an update
// run over an older installation: the run says it did not complete and the
// database stays as it was, or it completes; the next run completes.
TEST(Actualizacion, CadaFallaDejaLaBaseComoEstaba) {
    SuitePrueba suite({.instalar = true});
    {
        datos::Base& b = suite.base();
        b.ejecuta("DROP TABLE HFKXECASEF");
        b.ejecuta("DELETE FROM FKYABALCUEN WHERE rowid % 4 = 0");
        b.ejecuta("DELETE FROM PARAM WHERE Numero = '864'");
        // The main file by itself becomes the template, so everything still in the write-ahead log
        // has to be moved into it first.
        b.ejecuta("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    pruebas::OperacionConFallas o;
    o.plantilla = suite.archivoBase();
    suite.cierraBase();
    o.carpeta = suite.temporal();
    o.maximo = 25;
    o.corre = [&](const QString& ruta, const std::function<void()>& arma) {
        mensajes::GrabadoraInstalada g;
        datos::Base b(ruta);
        inserta::Ejecutor e(b);
        // Faults are armed once the database is open and the executor exists, so they fall on the
        // update and not on the opening.
        arma();
        const bool hecha = inserta::ActualizaTablas(e, suite.carpeta());
        EXPECT_FALSE(b.enTransaccion());
        // Success comes from the return value and failure from the message shown, so a run that
        // returns false without saying so has neither flag set.
        return pruebas::Intento{
            .completa = hecha,
            .fallida = g->textos().contains(
                "La actualización no se completó: la base de datos queda como estaba.")};
    };
    pruebas::PruebaConFallas(o);
}
