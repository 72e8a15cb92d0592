// The statement runner and the suite queries, on a connection given to them
// and without a QApplication.
#include "comun/sentencias/sentencias.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDate>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

using mensajes::Caja;

namespace {

// Gives each test a suite database of its own and a recorder that keeps the message boxes, so a
// test can count them and read their text, title and style. GoogleTest builds a new fixture for
// every test, so neither rows nor boxes carry over.
class Sentencias : public ::testing::Test {
protected:
    pruebas::SuitePrueba suite;
    mensajes::GrabadoraInstalada grabadora;

    datos::Base& base() { return suite.base(); }
    void creaTablas(const QStringList& nombres) {
        for (const QString& n : nombres) esquema::creaSiFalta(base(), esquema::tabla(n));
    }
    QString cuenta(const QString& sql) { return base().escalar(sql).toString(); }
};

}  // namespace

TEST(TextoError, NumeroSaltoYDescripcion) {
    EXPECT_EQ(sentencias::TextoError(3075, "falta"), "Error Número : 3075\nfalta");
    // The line break stays even when the description is empty, and a negative number keeps its
    // sign.
    EXPECT_EQ(sentencias::TextoError(datos::ErrorBase(-5, "")), "Error Número : -5\n");
}

TEST_F(Sentencias, EjecutaSQLMuestraElErrorYDevuelveElFallo) {
    // The statement is malformed on purpose, which the runner must report as 3075, while the
    // unknown table further down must give 3078.
    EXPECT_FALSE(sentencias::EjecutaSQL(base(), "UPDATE PARAM SET WHERE"));
    ASSERT_EQ(grabadora->cajas().size(), 1u);
    const Caja& c = grabadora->cajas()[0];
    EXPECT_TRUE(c.texto.startsWith("Error Número : 3075\n")) << c.texto.toStdString();
    // Longer than the bare prefix, so some description must follow the number; its wording is left
    // open.
    EXPECT_GT(c.texto.size(), QString("Error Número : 3075\n").size());
    EXPECT_EQ(c.titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(c.estilo, mensajes::vbCritical);

    // Without this the first box would still be counted and the check for exactly one box below
    // would fail.
    grabadora->limpia();
    EXPECT_FALSE(sentencias::EjecutaSQL(base(), "DELETE FROM NOEXISTE"));
    ASSERT_EQ(grabadora->cajas().size(), 1u);
    EXPECT_TRUE(grabadora->cajas()[0].texto.startsWith("Error Número : 3078\n"));
}

TEST_F(Sentencias, EjecutaSQLSaltaLasFilasQueNoPuedeCambiar) {
    for (const char* k : {"001|01", "001|02", "002|01"}) {
        const QStringList p = QString(k).split('|');
        ASSERT_TRUE(sentencias::EjecutaSQL(
            base(), "INSERT INTO PARAM (Numero, Argumento) VALUES (?, ?)", {p[0], p[1]}));
    }
    // Both rows of 001 are to move to 002. 001|01 would collide with the existing 002|01 and stays
    // as it was, while 001|02 becomes 002|02. The statement still counts as done, with no box.
    EXPECT_TRUE(sentencias::EjecutaSQL(base(), "UPDATE PARAM SET Numero = ? WHERE Numero = ?",
                                       {"002", "001"}));
    EXPECT_TRUE(grabadora->cajas().empty());
    // The inner query sorts the rows first, so that the joined text can be compared with a fixed
    // string.
    EXPECT_EQ(cuenta("SELECT group_concat(Numero || Argumento, ' ') FROM "
                     "(SELECT * FROM PARAM ORDER BY Numero, Argumento)"),
              "00101 00201 00202");
}

// Detail rows written through the runner are stored as plain SQLite stores
// the same values bound by their type: each column's storage class and bytes,
// row after row, as a text grows, shrinks, empties or stops being ASCII, and
// as a parameter changes type or becomes NULL.
TEST_F(Sentencias, EjecutaSQLGuardaCadaValorComoSQLiteLoGuarda) {
    const esquema::Tabla& det = esquema::tabla("DET");
    esquema::creaSiFalta(base(), det);
    base().ejecuta("DELETE FROM DET");
    // The reference table is created from the same definition as DET, so both have the same column
    // types and a difference in the stored values can only come from how they were written.
    base().ejecuta(esquema::sqlCrea(det, "DETPLANO"));
    const QStringList columnas = det.nombresColumnas();
    // Each row below lists ten values by position, so a change in the number of columns must stop
    // the test here.
    ASSERT_EQ(columnas.size(), 10);
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i) marcas << "?";
    const QString valores = " (" + columnas.join(", ") + ") VALUES (" + marcas.join(",") + ")";
    const QString sql = "INSERT INTO DET" + valores;

    const QDate fecha(2018, 12, 31);
    // Read down a column to see what changes between rows. The second value goes from 11
    // characters to 10 and back to 11. The seventh is a short text, an empty one, a non-ASCII one,
    // a double and a longer text. The fifth passes from int to bool to an integer beyond 32 bits
    // (1 << 40) and back to int.
    const std::vector<datos::Parametros> filas = {
        {6, QString("20100070901"), QString("2018"), QString("0KZO"), 0, QString("001"),
         QString("37"), QString("01"), 1, QString("000001")},
        {6, QString("2010007090"), QString("2018"), QString("0KZO"), 0, QString("002"), QString(""),
         QString("1"), 1, QString("000001")},
        {qlonglong(6), QString("20100070902"), QString("2018"), QString("0KZO"), true,
         QString("003"), QString("Peña ñ €"), QVariant(), 2.5, 7},
        {6, QString("20100070903"), fecha, QString("0KZO"), qlonglong(1) << 40, QString("004"),
         -0.125, QString("01"), false, QString("Peña")},
        {6, QString("20100070901"), QString("2018"), QString("0KZO"), 0, QString("005"),
         QString("99999999999"), QString("01"), 1, QString("000001")},
    };
    sqlite3* db = base().nativo();
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, ("INSERT INTO DETPLANO" + valores).toUtf8().constData(), -1,
                                 &st, nullptr),
              SQLITE_OK);
    // The row goes into DET through the runner and into DETPLANO through one prepared statement
    // used for all rows. sqlite3_reset keeps old bindings, so every parameter is bound again each
    // time, NULL included.
    for (const datos::Parametros& fila : filas) {
        ASSERT_TRUE(sentencias::EjecutaSQL(base(), sql, fila));
        std::vector<QByteArray> textos;
        textos.reserve(size_t(fila.size()));
        for (int i = 0; i < fila.size(); ++i) {
            const QVariant& v = fila[i];
            // Sets out the expected storage by type: bool as an integer (true is 1), a date as the
            // text "2018-12-31", an invalid QVariant as NULL.
            switch (v.typeId()) {
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::Bool:
                    // SQLite numbers parameters from 1, the list from 0.
                    sqlite3_bind_int64(st, i + 1, v.toLongLong());
                    break;
                case QMetaType::Double:
                    sqlite3_bind_double(st, i + 1, v.toDouble());
                    break;
                case QMetaType::QDate:
                case QMetaType::QString:
                    textos.push_back(v.typeId() == QMetaType::QDate
                                         ? v.toDate().toString("yyyy-MM-dd").toUtf8()
                                         : v.toString().toUtf8());
                    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the bytes
                    // must stay alive in textos until the step has run. For an empty text
                    // constData still gives a non-null pointer, which binds an empty text; a null
                    // pointer would bind NULL.
                    sqlite3_bind_text(st, i + 1, textos.back().constData(),
                                      int(textos.back().size()), SQLITE_STATIC);
                    break;
                default:
                    sqlite3_bind_null(st, i + 1);
            }
        }
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        // A statement that has been stepped must be reset before SQLite accepts new bindings for
        // the next row.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    EXPECT_TRUE(grabadora->cajas().empty());

    QStringList forma;
    // hex alone cannot tell the integer 1 from the text "1", as both give 31; typeof in front
    // separates them. hex of NULL is an empty text, so a NULL column does not turn the whole
    // joined line into NULL.
    for (const QString& c : columnas) forma << "typeof(" + c + ") || ':' || hex(" + c + ")";
    auto guardado = [&](const QString& tabla) {
        QStringList r;
        // Both tables got their rows in the same order, so sorting by rowid lines them up for the
        // comparison.
        for (const auto& f : base().abre("SELECT " + forma.join(" || ' ' || ") + " FROM " + tabla +
                                         " ORDER BY rowid"))
            r << f.texto(0);
        return r;
    };
    const QStringList esperado = guardado("DETPLANO");
    ASSERT_EQ(esperado.size(), int(filas.size()));
    EXPECT_EQ(guardado("DET"), esperado);
    // An empty text has no hex digits, so its "text:" is followed directly by the separating
    // space.
    EXPECT_TRUE(esperado[1].contains("text: ")) << "an empty text stays a text";
    EXPECT_TRUE(esperado[2].contains("null:")) << "NULL stays NULL";
}

// Inside an all-or-nothing operation a colliding row fails the statement, and
// its box reaches the user only once the operation has rolled back.
TEST_F(Sentencias, EjecutaSQLDentroDeTodoONadaFallaYAvisaTrasDeshacer) {
    const QString inserta = "INSERT INTO PARAM (Numero, Argumento) VALUES (?, ?)";
    {
        // The block limits the life of op. Nothing in it commits, so leaving it undoes the first
        // insert too, although that one succeeded.
        datos::TodoONada op(base());
        ASSERT_TRUE(sentencias::EjecutaSQL(base(), inserta, {"001", "01"}));
        EXPECT_FALSE(sentencias::EjecutaSQL(base(), inserta, {"001", "01"}));
        EXPECT_TRUE(grabadora->cajas().empty()) << "no box while the database is held";
        // The failed statement does not end the transaction by itself; that happens when op is
        // destroyed.
        EXPECT_TRUE(base().enTransaccion());
    }
    EXPECT_FALSE(base().enTransaccion());
    EXPECT_EQ(cuenta("SELECT count(*) FROM PARAM"), "0") << "rolled back whole";
    ASSERT_EQ(grabadora->cajas().size(), 1u);
    // The box held back during the operation keeps the error of the colliding insert, 3022 for a
    // duplicate key.
    EXPECT_TRUE(grabadora->cajas()[0].texto.startsWith("Error Número : 3022\n"))
        << grabadora->cajas()[0].texto.toStdString();
    EXPECT_EQ(grabadora->cajas()[0].titulo, "Error al Ejecutar Sentencia SQL");
}

TEST_F(Sentencias, TipoUsuarioYConsultaDeContribuyentes) {
    for (const auto& [usuario, tipo] : std::initializer_list<std::pair<QString, QString>>{
             {"ADMIN", "0"}, {"ANA", "2"}, {"O'NEIL", "2"}})
        base().ejecuta("INSERT INTO CLAVES (Usuario, tipo) VALUES (?, ?)", {usuario, tipo});
    // Three rows stand out: 2010000003 has only ten characters, 12345678 is of document type 1 and
    // must never be listed, and 20100000005 belongs to OTRO, who has no row in CLAVES.
    const struct {
        int tipo;
        const char* ruc;
        const char* usuario;
        int ingreso;
    } contribuyentes[] = {
        {6, "20100000002", "ADMIN", 1}, {6, "20100000001", "ANA", 2},
        {6, "2010000003", "ANA", 1},    {6, "20100000004", "O'NEIL", 1},
        {1, "12345678", "ANA", 1},      {6, "20100000005", "OTRO", 1},
    };
    for (const auto& c : contribuyentes)
        base().ejecuta(
            "INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Tipo_Ingreso) VALUES (?, ?, ?, ?)",
            {c.tipo, c.ruc, c.usuario, c.ingreso});

    // Runs the query as a caller would and joins the document numbers in the order received, so
    // each check covers selection and order together. It also checks that the user's name is
    // absent from the SQL text.
    auto lista = [&](const QString& usuario, const QString& formulario = "0KZO") {
        const sentencias::Consulta q = sentencias::SqlContribuyentes(base(), formulario, usuario);
        EXPECT_FALSE(q.sql.contains(usuario));
        datos::Recordset rs = base().abre(q.sql, q.parametros);
        QStringList r;
        for (; !rs.eof(); rs.siguiente()) r << rs.texto("Doc_id_d");
        return r.join(' ');
    };

    EXPECT_EQ(sentencias::TipoUsuario(base(), "ADMIN"), "0");
    EXPECT_EQ(sentencias::TipoUsuario(base(), "OTRO"), "1");

    // Without the '044' row: no length condition.
    EXPECT_EQ(lista("ADMIN"), "20100000001 20100000002 20100000004 20100000005 2010000003");
    // The order is that of text, not of numbers: the shorter 2010000003 comes after 20100000001
    // because its tenth character is 3 against 0.
    EXPECT_EQ(lista("ANA"), "20100000001 2010000003");
    EXPECT_EQ(lista("OTRO"), "20100000005");
    // The apostrophe would end a quoted literal early; as a bound value it is plain data.
    EXPECT_EQ(lista("O'NEIL"), "20100000004");
    // Of ANA's two taxpayers only 20100000001 has income type 2, which the form code 0KQA asks
    // for.
    EXPECT_EQ(lista("ANA", "0KQA"), "20100000001");

    // The installer's row: exactly 11 characters.
    QString registro = QString(129, ' ') + "1";
    // replace counts from 0, so index 45 is the 46th character, where the query reads the length.
    // The 129 blanks before the "1" put the flag at character 130.
    registro.replace(45, 2, "11");
    base().ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', '6', ?)",
                   {registro});
    // ANA loses 2010000003, which has ten characters.
    EXPECT_EQ(lista("ANA"), "20100000001");
    EXPECT_EQ(lista("ADMIN"), "20100000001 20100000002 20100000004 20100000005");
}

// Numbers are looked up as four digits: 39 finds "0039" and 8 finds "0008", while 7 has no row and
// gives an empty text. The row '-039' is there to show that -39 is not padded to four characters
// with the sign counted in.
TEST_F(Sentencias, MensajeErrorBuscaElNumeroConCuatroCifras) {
    base().ejecuta(
        "INSERT INTO ERROR VALUES ('0039', 'Debe seleccionar un ubigeo'), ('0008', 'ocho'), "
        "('-039', 'no')");
    EXPECT_EQ(sentencias::MensajeError(base(), 39), "Debe seleccionar un ubigeo");
    EXPECT_EQ(sentencias::MensajeError(base(), 8), "ocho");
    EXPECT_EQ(sentencias::MensajeError(base(), 7), "");
    EXPECT_EQ(sentencias::MensajeError(base(), -39), "");
}

// Both tables get the same four rows: two of the declaration being deleted, one of another
// taxpayer and one of another period. What is left shows which rule was applied to each table.
TEST_F(Sentencias, BorraTemporalVaciaLasDeTrabajoYBorraLaDeclaracionDeLasDemas) {
    creaTablas({"TMPFKZEDET"});
    for (const char* t : {"DET", "TMPFKZEDET"}) {
        pruebas::InsertaFila(base(), t, {{"casilla", "100"}});
        pruebas::InsertaFila(base(), t, {{"casilla", "101"}});
        pruebas::InsertaFila(base(), t, {{"doc_id_d", "20100000002"}, {"casilla", "102"}});
        pruebas::InsertaFila(base(), t, {{"periodo", "2017"}, {"casilla", "103"}});
    }
    // The name is given in lower case and must still find DET. Casillas 100 and 101 go; the row of
    // 2017 and the one of 20100000002 stay.
    EXPECT_TRUE(sentencias::BorraTemporal(base(), "det", "20100000001", "2018", "0KZO"));
    EXPECT_EQ(cuenta("SELECT group_concat(k, ' ') FROM "
                     "(SELECT doc_id_d || periodo AS k FROM DET ORDER BY k)"),
              "201000000012017 201000000022018");
    // No row belongs to taxpayer 20100000009, so a delete by key would remove nothing; the empty
    // table shows that the key is ignored for working tables.
    EXPECT_TRUE(sentencias::BorraTemporal(base(), "tmpFKZEdet", "20100000009", "2018", "0KZO"));
    EXPECT_EQ(cuenta("SELECT count(*) FROM TMPFKZEDET"), "0");
    EXPECT_TRUE(grabadora->cajas().empty());

    // The whole string is looked up as one table name and not found, so no statement is run: the
    // result is false, one box with 3078, and CONT still there.
    EXPECT_FALSE(sentencias::BorraTemporal(base(), "DET; DROP TABLE CONT", "x", "2018", "0KZO"));
    ASSERT_EQ(grabadora->cajas().size(), 1u);
    EXPECT_TRUE(grabadora->cajas()[0].texto.startsWith("Error Número : 3078\n"));
    EXPECT_TRUE(base().existeTabla("CONT"));
}
