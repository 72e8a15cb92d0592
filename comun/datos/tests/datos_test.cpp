/*
 * Exercises the SQLite layer on real files in a temporary directory: binding and reading,
 * snapshots, nested transactions, the statement cache, error numbers, locks and the SQL functions.
 * A fixture opens a fresh file for the test, and numeroDe turns a thrown ErrorBase into a number
 * to compare. Several tests open a second connection to the same file, to see what is committed or
 * to hold a lock. Others count prepared statements around a run, which shows whether the cache
 * served it. The last test sets the layer's bindings against plain SQLite calls on a second table.
 */
#include "comun/datos/datos.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "comun/datos/control.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/esquema.h"

using namespace datos;

namespace {

class Datos : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves base null, and GoogleTest then skips the test body, so the
        // tests can use base without checking it.
        ASSERT_TRUE(dir.isValid());
        // Set before the connection opens, and pointing into the test's own directory, where the
        // fixture writes no such file.
        qputenv("KOLPA_INI", dir.filePath("KOLPA.INI").toUtf8());
        ruta = dir.filePath("suite.db");
        base = std::make_unique<Base>(ruta, true);
    }

    // Number of the error a call throws; 0 when it throws none.
    template <class F>
    static int numeroDe(F f) {
        // Only ErrorBase is turned into a number; an exception of another type goes on up and
        // fails the test.
        try {
            f();
        } catch (const ErrorBase& e) {
            return e.numero();
        }
        return 0;
    }

    // Declared before base so that it is destroyed after it: the connection closes first and only
    // then is the directory removed.
    QTemporaryDir dir;
    QString ruta;
    std::unique_ptr<Base> base;
};

TEST_F(Datos, EnlazaYLeeCadaTipo) {
    base->ejecuta("CREATE TABLE t (n INTEGER, x TEXT, r REAL, f TEXT, fh TEXT, b INTEGER, z TEXT)");
    const QDate fecha(2018, 12, 31);
    const QDateTime fechaHora(fecha, QTime(23, 5, 9));
    // The shifted value, 2 to the 40th, does not fit in 32 bits, so a binder that narrowed
    // integers would show here.
    EXPECT_EQ(base->ejecuta("INSERT INTO t VALUES (?,?,?,?,?,?,?)",
                            {qlonglong(1) << 40, QString("Peña 'x'"), 2.5, fecha, fechaHora, true,
                             QVariant()}),
              1);
    // Two values that look alike in C++ part ways: the null QString is stored as an empty text,
    // while the invalid QDate becomes NULL.
    base->ejecuta("INSERT INTO t (n, x, r, f) VALUES (?,?,?,?)", {7, QString(), 0.1f, QDate()});

    // The descending order puts the row with the large n first and the one with 7 second. typeof()
    // is asked of SQLite itself, since reading a value back could hide how it was stored.
    Recordset rs = base->abre(
        "SELECT n, x, r, f, fh, b, z, typeof(f) AS tf, typeof(z) AS tz FROM t ORDER BY n DESC");
    ASSERT_EQ(rs.cuenta(), 2);
    EXPECT_EQ(rs.valor("n").toLongLong(), qlonglong(1) << 40);
    EXPECT_EQ(rs.valor("x").toString(), "Peña 'x'");
    EXPECT_EQ(rs.valor("r").toDouble(), 2.5);
    EXPECT_EQ(rs.texto("f"), "2018-12-31");
    EXPECT_EQ(rs.texto("fh"), "2018-12-31 23:05:09");
    EXPECT_EQ(rs.valor("b").toInt(), 1);
    EXPECT_TRUE(rs.valor("z").isNull());
    EXPECT_EQ(rs.texto("z"), "");
    EXPECT_EQ(rs.texto("tf"), "text");
    EXPECT_EQ(rs.texto("tz"), "null");

    rs.siguiente();
    EXPECT_EQ(rs.valor(0).toInt(), 7);
    EXPECT_EQ(rs.texto("x"), "");  // an empty text is stored, not NULL
    EXPECT_FALSE(rs.valor("x").isNull());
    EXPECT_TRUE(rs.valor("f").isNull());  // an invalid date is NULL
    // 0.1f widened to double is not the double 0.1, hence the tolerance instead of equality.
    EXPECT_NEAR(rs.valor("r").toDouble(), 0.1, 1e-7);
    rs.siguiente();
    EXPECT_TRUE(rs.eof());
    // After the last row a column that does exist still cannot be read: the error is the same as
    // for an unknown name.
    EXPECT_EQ(numeroDe([&] { rs.valor("n"); }), ErrCampoNoExiste);

    EXPECT_EQ(base->escalar("SELECT count(*) FROM t WHERE n = ?", {7}).toInt(), 1);
    // A typed variant without a value is NULL too.
    EXPECT_EQ(
        base->escalar("SELECT typeof(?) || typeof(?)", {QVariant(QMetaType::fromType<int>()),
                                                        QVariant(QMetaType::fromType<QString>())})
            .toString(),
        "nullnull");
    // A statement that creates something changes no rows and so returns 0.
    EXPECT_EQ(base->ejecuta("CREATE INDEX t_n ON t (n)"), 0);
    // A select without rows gives an invalid variant, which the caller can tell from a value.
    EXPECT_FALSE(base->escalar("SELECT n FROM t WHERE n = 99").isValid());
    // Two marks and one value fail instead of leaving the second one NULL; below, one mark and two
    // values fail as well.
    EXPECT_EQ(numeroDe([&] { base->ejecuta("INSERT INTO t (n, x) VALUES (?,?)", {1}); }),
              ErrFaltanParametros);
    EXPECT_NE(numeroDe([&] { base->ejecuta("INSERT INTO t (n) VALUES (?)", {1, 2}); }), 0);
}

// Whether a select gives a row, a row of NULLs too; it is read to its end,
// so a failure on a later row fails it as it fails the snapshot.
TEST_F(Datos, HayFilasDiceSiLaLecturaDaUnaFila) {
    base->ejecutaScript(
        "CREATE TABLE t (n INTEGER, x TEXT); INSERT INTO t VALUES (NULL, NULL), (2, 'b');");
    // The row found holds nothing but NULLs, so the answer comes from the row being there, not
    // from its content.
    EXPECT_TRUE(base->hayFilas("SELECT * FROM t WHERE n IS NULL"));
    EXPECT_TRUE(base->hayFilas("SELECT x FROM t WHERE n = ?", {2}));
    EXPECT_FALSE(base->hayFilas("SELECT x FROM t WHERE n = ?", {9}));
    // The first row gives NULL and the second fails, because abs() of the smallest 64-bit integer
    // overflows in SQLite. A check that stopped at the first row would answer true and miss the
    // error.
    const QString falla =
        "SELECT CASE WHEN n = 2 THEN abs(-9223372036854775807 - 1) END FROM t ORDER BY rowid";
    const int numero = numeroDe([&] { base->abre(falla); });
    EXPECT_NE(numero, 0);
    EXPECT_EQ(numeroDe([&] { base->hayFilas(falla); }), numero);
    EXPECT_TRUE(base->hayFilas("SELECT x FROM t WHERE n = ?", {2})) << "the statements ready";
}

// The row-by-row read hands the same values as the snapshot, in order, and
// leaves the statement ready: a failed callback or a second run.
TEST_F(Datos, RecorreLeeFilaPorFila) {
    base->ejecutaScript(
        "CREATE TABLE t (n INTEGER, x TEXT); INSERT INTO t VALUES (2, 'dos'), (1, NULL), (3, '');");
    const QString sql = "SELECT n, x FROM t WHERE n > ? ORDER BY n";
    auto lee = [&] {
        QStringList filas;
        base->recorre(sql, {0}, [&](const QVariantList& v) {
            // NULL and the empty text are written differently, as "1=NULL" and "3=", so a read
            // that mixed them up would fail the comparison.
            filas << v[0].toString() + (v[1].isNull() ? "=NULL" : "=" + v[1].toString());
        });
        return filas.join(" ");
    };
    EXPECT_EQ(lee(), "1=NULL 2=dos 3=");
    // The callback's own exception reaches the caller with its type unchanged, not wrapped in
    // ErrorBase.
    EXPECT_THROW(
        base->recorre(sql, {0}, [](const QVariantList&) { throw std::runtime_error("x"); }),
        std::runtime_error);
    // The same text runs again after being cut short at its first row, and must start from the top
    // with all three rows.
    EXPECT_EQ(lee(), "1=NULL 2=dos 3=");
    EXPECT_EQ(numeroDe([&] { base->recorre("SELECT * FROM nada", {}, [](auto&) {}); }),
              ErrTablaNoExiste);
}

// A read gives each column's text as the recordset does, lets other
// statements (the same text among them) run between its rows, and keeps
// its prepared statement for the next read.
TEST_F(Datos, LecturaLeeComoElRecordsetEntreOtrasSentencias) {
    base->ejecutaScript(
        "CREATE TABLE t (n INTEGER, x TEXT, r REAL, b BLOB);"
        "INSERT INTO t VALUES (3, 'Peña', 2.5, x'6162'), (1, NULL, 0.1, NULL),"
        " (2, '', 1e20, NULL), (-4, '7', -0.5, x'');");
    const QString sql = "SELECT n, x, r, b FROM t WHERE n < ? ORDER BY n";
    // The snapshot is the reference for the comparisons below; the limit of 9 lets in all four
    // rows, ordered -4, 1, 2, 3.
    const Recordset rs = base->abre(sql, {9});
    int fila = 0;
    {
        Lectura l(*base, sql, {9});
        ASSERT_EQ(l.columnas(), 4);
        // Column names are found without regard to case, and a missing one gives -1 instead of an
        // error.
        EXPECT_EQ(l.indice("R"), 2);
        EXPECT_EQ(l.indice("nada"), -1);
        EXPECT_THROW(l.texto(0), ErrorBase);  // before the first row
        while (l.siguiente()) {
            for (int c = 0; c < 4; ++c) {
                // A NULL reads as an empty text through texto(), so nulo() is the way to tell it
                // from ''.
                EXPECT_EQ(l.texto(c), rs.filas()[size_t(fila)][c].isNull()
                                          ? QString("")
                                          : TextoDe(rs.filas()[size_t(fila)][c]))
                    << fila << " " << c;
                EXPECT_EQ(l.valor(c), rs.filas()[size_t(fila)][c]);
                EXPECT_EQ(l.nulo(c), rs.filas()[size_t(fila)][c].isNull());
            }
            // The bytes of every column at once: two numbers do not share a buffer.
            std::string_view bytes[4];
            // The four views are taken before any is read. Were n and r written into one shared
            // buffer, the later number would overwrite the earlier one and the next loop would see
            // it.
            for (int c = 0; c < 4; ++c) bytes[c] = l.utf8(c);
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(QString::fromUtf8(bytes[c].data(), qsizetype(bytes[c].size())),
                          l.texto(c))
                    << fila << " " << c;
            // Runs the very text that l is halfway through. It must get a statement of its own, or
            // it would reset l and the outer loop would not give its four rows.
            EXPECT_EQ(base->abre(sql, {2}).cuenta(), 2);
            EXPECT_EQ(base->escalar("SELECT count(*) FROM t").toInt(), 4);
            ++fila;
        }
        // Column 4 lies outside 0 to 3, and by now there is no current row either.
        EXPECT_THROW(l.texto(4), ErrorBase);
    }
    EXPECT_EQ(fila, 4);
    {
        // Integers' bytes as texto() writes them, at both ends of their range.
        Lectura l(*base,
                  "SELECT 0, -1, 10, 9223372036854775807, -9223372036854775807 - 1, "
                  "-9223372036854775807");
        ASSERT_TRUE(l.siguiente());
        for (int c = 0; c < l.columnas(); ++c) {
            const std::string_view b = l.utf8(c);
            EXPECT_EQ(QString::fromUtf8(b.data(), qsizetype(b.size())), l.texto(c)) << c;
        }
    }
    // Counted once the earlier reads of this text have ended, so its statement is back and the
    // next Lectura must reuse it without preparing another.
    const qint64 antes = base->sentenciasPreparadas();
    {
        Lectura l(*base, sql, {2});
        ASSERT_TRUE(l.siguiente());
        EXPECT_EQ(l.texto(0), "-4");
    }
    EXPECT_EQ(base->sentenciasPreparadas(), antes);
    EXPECT_EQ(numeroDe([&] { Lectura l(*base, "SELECT * FROM nada"); }), ErrTablaNoExiste);
    // The text has a mark and no value is given; the constructor itself throws, so no object is
    // left to give the statement back.
    EXPECT_EQ(numeroDe([&] { Lectura l(*base, sql); }), ErrFaltanParametros);
    // The statement is back after a failed bind: the next read works.
    Lectura l(*base, sql, {0});
    ASSERT_TRUE(l.siguiente());
    EXPECT_EQ(l.texto(0), "-4");
    // Only -4 is below 0, so the second step is already the end.
    EXPECT_FALSE(l.siguiente());
}

// A column's text read into a text the caller keeps is texto()'s, row after
// row, longer and shorter, ASCII or not; a copy the caller took before stays
// as it was.
TEST_F(Datos, LecturaEnUnTextoGuardado) {
    base->ejecutaScript(
        "CREATE TABLE u (k INTEGER, x);"
        "INSERT INTO u VALUES (1, 'abc'), (2, 'x'), (3, NULL), (4, ''),"
        " (5, 'ñandú'), (6, "
        "'ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOP'),"
        " (7, 'yz'), (8, 12), (9, 2.5), (10, 'q'), (11, 1e20), (12, 0.1), (13, x'6162'), (14, "
        "100.0), (15, 1e15);");
    Lectura l(*base, "SELECT k, x FROM u ORDER BY k");
    // One text serves the whole loop, so its storage may be written over from row to row. The row
    // lengths go up and down to catch characters left from a longer value.
    QString guardado;
    QString copia;
    while (l.siguiente()) {
        const QString antes = copia;
        // Built from the characters and the length, this copy owns its storage. antes may share
        // its storage with guardado, so comparing the two afterwards shows whether the read wrote
        // over a shared buffer.
        const QString profunda(antes.constData(), antes.size());
        // On rows after an odd k the buffer is shared with antes and must not be changed in place;
        // after an even k guardado is its only owner.
        l.texto(1, guardado);
        EXPECT_EQ(guardado, l.texto(1)) << l.texto(0).toStdString();
        EXPECT_EQ(antes, profunda) << l.texto(0).toStdString();
        // Every other row the caller keeps what it read.
        copia = l.texto(0).toInt() % 2 ? guardado : QString();
    }
}

// A job's reads see one state of the file while another connection writes,
// and a snapshot inside the caller's transaction leaves it open.
TEST_F(Datos, InstantaneaLeeUnEstadoYRespetaLaTransaccionAjena) {
    base->ejecutaScript("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);");
    // A second connection to the same file, needed because a connection sees its own uncommitted
    // writes and could not show isolation.
    Base otra(ruta);
    {
        const Instantanea lectura(*base);
        EXPECT_TRUE(base->enTransaccion());
        EXPECT_EQ(base->escalar("SELECT count(*) FROM t").toInt(), 1);
        // Committed at once by the other connection while the snapshot is open; the count below
        // must still be 1.
        otra.ejecuta("INSERT INTO t VALUES (2)");
        EXPECT_EQ(base->escalar("SELECT count(*) FROM t").toInt(), 1);
    }
    EXPECT_FALSE(base->enTransaccion());
    // With the snapshot over, the next read sees the row that the other connection wrote.
    EXPECT_EQ(base->escalar("SELECT count(*) FROM t").toInt(), 2);
    {
        Transaccion t(*base);
        base->ejecuta("INSERT INTO t VALUES (3)");
        { const Instantanea lectura(*base); }
        // The inner snapshot has ended, but the transaction was the caller's and must still be
        // open, or the insert of 3 would already be settled.
        EXPECT_TRUE(base->enTransaccion());
        t.confirma();
    }
    // Read from the other connection, so it proves that confirma() really committed: rows 1, 2 and
    // 3.
    EXPECT_EQ(otra.escalar("SELECT count(*) FROM t").toInt(), 3);
}

// Every collection reports a missing item with the one error and text.
TEST_F(Datos, ElementoNoEncontradoMismoTextoEnCadaColeccion) {
    base->ejecutaScript("CREATE TABLE e (a TEXT); INSERT INTO e VALUES ('x');");
    Recordset rs = base->abre("SELECT a FROM e");
    // Returns the error's text, checking its number on the way; "(nada)" stands for no throw and
    // matches none of the expected texts.
    auto descripcion = [](auto f) -> QString {
        try {
            f();
        } catch (const ErrorBase& e) {
            EXPECT_EQ(e.numero(), ErrCampoNoExiste);
            return e.descripcion();
        }
        return "(nada)";
    };
    EXPECT_EQ(descripcion([&] { rs.valor("b"); }), "Elemento no encontrado en esta colección: b");
    EXPECT_EQ(descripcion([&] { rs.valor(3); }), "Elemento no encontrado en esta colección: 3");
    // The count of columns is what is wrong here, so there is no item to name and the text ends
    // without one.
    EXPECT_EQ(descripcion([&] {
                  CalculaControl({1, 2}, 5);
              }),
              "Elemento no encontrado en esta colección.");
    EXPECT_EQ(descripcion([] { throw ElementoNoEncontrado("T.c"); }),
              "Elemento no encontrado en esta colección: T.c");
}

TEST_F(Datos, ColumnasSinMayusculasYTextoSinMayusculas) {
    // Both key columns compare without regard to case; the lookup with 'aBC' and the refused 'ABC'
    // below depend on that.
    base->ejecutaScript(
        "CREATE TABLE PARAM (Numero TEXT COLLATE NOCASE NOT NULL, Argumento TEXT COLLATE NOCASE "
        "NOT NULL, Funcion TEXT, PRIMARY KEY (Numero, Argumento));"
        "INSERT INTO PARAM VALUES ('044', 'Abc', 'uno');");
    Recordset rs = base->abre("SELECT * FROM param WHERE argumento = ?", {QString("aBC")});
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.texto("FUNCION"), "uno");
    EXPECT_EQ(rs["funcion"].toString(), "uno");
    EXPECT_EQ(rs.indice("argumento"), 1);
    EXPECT_EQ(rs.indice("otra"), -1);
    EXPECT_EQ(numeroDe([&] { rs.valor("otra"); }), ErrCampoNoExiste);
    // 'ABC' equals the stored 'Abc' under the key's collation, so this is a duplicate.
    EXPECT_EQ(numeroDe([&] { base->ejecuta("INSERT INTO PARAM VALUES ('044', 'ABC', 'dos')"); }),
              ErrClaveDuplicada);
    EXPECT_TRUE(base->existeTabla("Param"));
    EXPECT_FALSE(base->existeTabla("PARAMX"));
    // The names come back as they were declared, whatever case the table was asked for in.
    EXPECT_EQ(base->columnasDe("param"), (QStringList{"Numero", "Argumento", "Funcion"}));

    Recordset vacio = base->abre("SELECT * FROM PARAM WHERE Numero = '999'");
    EXPECT_TRUE(vacio.vacio());
    // With no rows the cursor is at both ends at once, and the columns are still known.
    EXPECT_TRUE(vacio.eof());
    EXPECT_TRUE(vacio.bof());
    EXPECT_EQ(vacio.columnas(), 3);

    // A table changed meanwhile: the same reads name its columns as they are
    // now, beside their values.
    base->ejecutaScript("CREATE TABLE t (a TEXT, b TEXT, c TEXT); INSERT INTO t VALUES (1, 2, 3)");
    auto lee = [&] {
        QStringList r;
        const Recordset rs = base->abre("SELECT * FROM t");
        for (int i = 0; i < rs.columnas(); ++i) r << rs.nombreColumna(i) + "=" + rs.texto(i);
        return r;
    };
    // The added WHERE 1 makes this a different text from the one in lee, so the two reads do not
    // share a cached statement.
    auto recorre = [&] {
        QStringList r;
        base->recorre("SELECT * FROM t WHERE 1", {}, [&](const QVariantList& v) {
            for (const QVariant& x : v) r << x.toString();
        });
        return r;
    };
    EXPECT_EQ(lee(), (QStringList{"a=1", "b=2", "c=3"}));
    EXPECT_EQ(recorre(), (QStringList{"1", "2", "3"}));
    // The changes build on one another: b becomes d, d is dropped, e is added. SQLite prepares a
    // statement again by itself when the schema changes, so names or a column count kept from an
    // earlier run would be stale.
    for (const auto& [cambio, esperado] :
         {std::pair{"ALTER TABLE t RENAME COLUMN b TO d", QStringList{"a=1", "d=2", "c=3"}},
          std::pair{"ALTER TABLE t DROP COLUMN d", QStringList{"a=1", "c=3"}},
          std::pair{"ALTER TABLE t ADD COLUMN e TEXT DEFAULT 5",
                    QStringList{"a=1", "c=3", "e=5"}}}) {
        base->ejecutaScript(cambio);
        EXPECT_EQ(recorre().size(), esperado.size()) << cambio;
        // The first read meets the change and the second one follows with nothing altered; both
        // must agree with the table as it is.
        EXPECT_EQ(lee(), esperado) << cambio;
        EXPECT_EQ(lee(), esperado) << cambio << ", again";
    }
}

TEST_F(Datos, TransaccionDeshaceAlFallarYAnida) {
    base->ejecuta("CREATE TABLE t (k TEXT PRIMARY KEY)");
    try {
        // No explicit rollback is written: the exception unwinds the block, and the destructor
        // undoes what was not confirmed.
        Transaccion tr(*base);
        base->ejecuta("INSERT INTO t VALUES ('a')");
        throw std::runtime_error("falla");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(base->enTransaccion());
    EXPECT_EQ(base->escalar("SELECT count(*) FROM t").toInt(), 0);

    {
        Transaccion externa(*base);
        base->ejecuta("INSERT INTO t VALUES ('a')");
        {
            // A transaction within another is undone on its own: 'b' goes, while 'a' from the
            // outer one stays.
            Transaccion interna(*base);
            base->ejecuta("INSERT INTO t VALUES ('b')");
        }  // not confirmed: only 'b' goes
        {
            Transaccion interna(*base);
            base->ejecuta("INSERT INTO t VALUES ('c')");
            interna.confirma();
        }
        // Confirming the inner one does not commit the outer one, which is still open until
        // externa.confirma().
        EXPECT_TRUE(base->enTransaccion());
        externa.confirma();
    }
    EXPECT_FALSE(base->enTransaccion());
    // A separate connection sees only what is committed, so "ac" proves that both the outer row
    // and the confirmed inner one reached the file.
    Base otra(ruta);
    EXPECT_EQ(
        otra.escalar("SELECT group_concat(k, '') FROM (SELECT k FROM t ORDER BY k)").toString(),
        "ac");
}

TEST_F(Datos, EjecutaSaltandoPasaPorAltoLasFilasQueChocan) {
    base->ejecutaScript(
        "CREATE TABLE det (casilla TEXT COLLATE NOCASE PRIMARY KEY, v TEXT NOT NULL);"
        "INSERT INTO det VALUES ('100', 'a'), ('101', 'b'), ('102', 'c'), ('101x', 'd');");
    // Picks 100, 101 and 102. The key ignores case, so 101 would become '101X' and clash with the
    // stored '101x', while the other two are free.
    const QString sql = "UPDATE det SET casilla = casilla || 'X' WHERE length(casilla) = 3";
    // All or nothing: the collision of 101 stops the whole statement.
    EXPECT_EQ(numeroDe([&] { base->ejecuta(sql); }), ErrClaveDuplicada);
    // Only the original '101x' ends in x: the row changed before the clash was put back too.
    EXPECT_EQ(base->escalar("SELECT count(*) FROM det WHERE casilla LIKE '%x'").toInt(), 1);

    // Leading blanks and lower case must not stop the layer from recognising an UPDATE. Two rows
    // change and 101 is passed over.
    EXPECT_EQ(base->ejecutaSaltando("  " + sql.toLower()), 2);
    EXPECT_EQ(base->escalar("SELECT group_concat(casilla, ',') FROM "
                            "(SELECT casilla FROM det ORDER BY casilla)")
                  .toString(),
              "100x,101,101x,102x");

    // The clash gives 0 changed rows and no error, so a caller that needs the row written has to
    // look at the count.
    EXPECT_EQ(base->ejecutaSaltando("INSERT INTO det (casilla, v) VALUES (?, ?)",
                                    {QString("101"), QString("z")}),
              0);
    // The same text run all or nothing is not the skipping statement.
    EXPECT_EQ(numeroDe([&] {
                  base->ejecuta("INSERT INTO det (casilla, v) VALUES (?, ?)",
                                {QString("101"), QString("z")});
              }),
              ErrClaveDuplicada);
    // The four rows there now, 100x, 101, 101x and 102x, give four new keys without a clash.
    EXPECT_EQ(base->ejecutaSaltando("insert into det select casilla || 'y', v from det"), 4);
    // A statement with its own conflict clause keeps it.
    EXPECT_EQ(base->ejecutaSaltando("INSERT OR REPLACE INTO det VALUES ('101', 'r')"), 1);
    EXPECT_EQ(base->escalar("SELECT v FROM det WHERE casilla = '101'").toString(), "r");
    // A missing value for a NOT NULL column is passed over too, not only a repeated key.
    EXPECT_EQ(base->ejecutaSaltando("INSERT INTO det (casilla) VALUES ('sin v')"), 0);
    EXPECT_EQ(base->ejecutaSaltando("DELETE FROM det WHERE casilla LIKE '%y'"), 4);
    EXPECT_EQ(base->escalar("SELECT count(*) FROM det").toInt(), 4);

    // Skipping covers rows that break a constraint; a malformed text or an unknown table still
    // raises its error.
    EXPECT_EQ(numeroDe([&] { base->ejecutaSaltando("UPDATE det SET v = WHERE 1"); }), ErrSintaxis);
    EXPECT_EQ(numeroDe([&] { base->ejecutaSaltando("UPDATE detx SET v = 1"); }), ErrTablaNoExiste);
}

// Opening a declaration copies its stored rows into the working tables;
// saving copies them back; both through the statements the programs run.
// A writer's prepared statement: values bound once stay for every row, the
// texts of each type land as the runner stores them, the changed rows are
// counted as ejecuta counts them and a refused row fails as it does.
TEST_F(Datos, PreparadaEnlazaUnaVezYFallaComoEjecuta) {
    base->ejecuta("CREATE TABLE t (k TEXT PRIMARY KEY, n INTEGER, x TEXT, f TEXT, d TEXT)");
    const QString sql = "INSERT INTO t (k, n, x, f, d) VALUES (?, ?, ?, ?, ?)";
    {
        Preparada p(*base, sql);
        // Bound once, before the loop, and found in column d of all five rows at the end, the one
        // after a failure among them.
        p.texto(5, u"fijo");
        const char* claves[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            p.utf8(1, claves[i], 1);
            p.entero(2, i);
            // An empty view is stored as an empty text, not NULL; tx below is "text" in every row.
            // NULL has its own call, nulo().
            p.texto(3, i == 1 ? QStringView(u"Peña") : QStringView());
            if (i == 2)
                p.nulo(4);
            else
                p.valor(4, QDate(2018, 1, 1 + i));
            EXPECT_EQ(p.ejecuta(), 1);
        }
        // A length of 0 gives an empty key, not NULL. The fourth value is not bound again, so this
        // row keeps the NULL of the one before.
        p.utf8(1, "", 0);
        EXPECT_EQ(p.ejecuta(), 1);
        p.utf8(1, "a", 1);
        EXPECT_EQ(numeroDe([&] { p.ejecuta(); }), ErrClaveDuplicada);
        // The fifth position is the last one; the sixth brings back SQLite's own range code.
        EXPECT_EQ(numeroDe([&] { p.entero(6, 1); }), SQLITE_RANGE);
        p.utf8(1, "e", 1);
        EXPECT_EQ(p.ejecuta(), 1);  // after a failure, the constant still bound
    }
    {
        // The third argument asks for the skipping form: the repeated 'a' gives 0 instead of the
        // error seen above.
        Preparada p(*base, sql, true);  // as ejecutaSaltando: the clash passes over
        p.utf8(1, "a", 1);
        EXPECT_EQ(p.ejecuta(), 0);
    }
    Recordset rs =
        base->abre("SELECT k, n, x, typeof(x) AS tx, f, typeof(f) AS tf, d FROM t ORDER BY k");
    ASSERT_EQ(rs.cuenta(), 5);
    const char* esperado[][5] = {{"", "text", "", "null", "fijo"},
                                 {"a", "text", "2018-01-01", "text", "fijo"},
                                 {"b", "text", "2018-01-02", "text", "fijo"},
                                 {"c", "text", "", "null", "fijo"},
                                 {"e", "text", "", "null", "fijo"}};
    for (int i = 0; i < 5; ++i, rs.siguiente()) {
        EXPECT_EQ(rs.texto("k"), esperado[i][0]);
        EXPECT_EQ(rs.texto("tx"), esperado[i][1]);
        EXPECT_EQ(rs.texto("f"), esperado[i][2]);
        EXPECT_EQ(rs.texto("tf"), esperado[i][3]);
        EXPECT_EQ(rs.texto("d"), esperado[i][4]);
    }
    // Positions count from 0. Ordered by k the rows are '', a, b, c and e, so 2 is b, the one with
    // "Peña".
    rs.mueve(2);
    EXPECT_EQ(rs.texto("x"), "Peña");
    // The unknown table is reported when the object is built, before any value is bound.
    EXPECT_EQ(numeroDe([&] { Preparada(*base, "INSERT INTO nada VALUES (1)"); }), ErrTablaNoExiste);
}

// Counts the statements prepared by two identical rounds of copying; the tables stay empty, since
// only the texts matter here. A text that changed from round to round, or a cache too small for
// the set, would raise the second count.
TEST_F(Datos, UnaSegundaGrabacionNoPreparaSentencias) {
    esquema::ClaveDeclaracion clave;
    clave.docId = "20100070970";
    clave.periodo = "2018";
    clave.formulario = "0KZO";
    std::vector<std::pair<const esquema::Tabla*, const esquema::Tabla*>> familias;
    for (const esquema::Tabla* t : esquema::tablasFormulario()) {
        const esquema::Tabla* trabajo = esquema::trabajoDe(t->nombre);
        // Keeps the pairs in which a stored table has a working one and both have an owner, as the
        // copy filters the two by the same key.
        if (t->clase != esquema::Clase::Almacenada || !trabajo || !t->tieneDueno() ||
            !trabajo->tieneDueno())
            continue;
        if (!base->existeTabla(t->nombre)) base->ejecuta(esquema::sqlCrea(*t));
        if (!base->existeTabla(trabajo->nombre)) base->ejecuta(esquema::sqlCrea(*trabajo));
        familias.emplace_back(t, trabajo);
    }
    auto copia = [&](const esquema::Tabla& de, const esquema::Tabla& a) {
        QStringList comunes;
        // Only columns present on both sides are copied, in the source's order, so the insert and
        // the select name the same list.
        for (const QString& c : de.nombresColumnas())
            if (a.columna(c)) comunes << c;
        const QString columnas = comunes.join(", ");
        // The target's rows for this key go first; otherwise the insert would clash with them and,
        // being the skipping form, leave the old ones in place.
        base->ejecutaSaltando("DELETE FROM " + a.nombre + " WHERE " + clave.condicion(),
                              clave.parametros());
        base->ejecutaSaltando("INSERT INTO " + a.nombre + " (" + columnas + ") SELECT " + columnas +
                                  " FROM " + de.nombre + " WHERE " + clave.condicion(),
                              clave.parametros());
    };
    auto abreYGraba = [&] {
        Transaccion tr(*base);
        // The stored tables are copied to the working ones before the second loop copies them
        // back; the other way round, the rows stored would be replaced by whatever the working
        // tables held.
        for (const auto& [almacenada, trabajo] : familias) copia(*almacenada, *trabajo);
        for (const auto& [almacenada, trabajo] : familias) copia(*trabajo, *almacenada);
        tr.confirma();
    };
    const qint64 antes = base->sentenciasPreparadas();
    abreYGraba();
    const qint64 primera = base->sentenciasPreparadas() - antes;
    // Makes sure the round is large enough to mean something: a round of a few texts would pass
    // even with a small cache.
    EXPECT_GT(primera, 64);
    abreYGraba();
    EXPECT_EQ(base->sentenciasPreparadas() - antes, primera);
}

TEST_F(Datos, LaCacheDejaLaSentenciaUsadaHaceMasTiempo) {
    auto consulta = [&](int i) { base->escalar(QString("SELECT %1").arg(i)); };
    // Gives how many statements one query prepares: 1 when the text was not in the cache, 0 when
    // it was.
    auto prepara = [&](int i) {
        const qint64 antes = base->sentenciasPreparadas();
        consulta(i);
        return base->sentenciasPreparadas() - antes;
    };
    EXPECT_EQ(prepara(0), 1);
    // Together with 0 this makes 512 different texts, which is what the cache holds.
    for (int i = 1; i < 512; ++i) consulta(i);
    EXPECT_EQ(prepara(0), 0);  // full, and 0 the most recent
    // One text too many: to make room the cache drops 1, since 0 was used again on the line
    // before.
    EXPECT_EQ(prepara(512), 1);
    EXPECT_EQ(prepara(0), 0);
    EXPECT_EQ(prepara(2), 0);
    EXPECT_EQ(prepara(1), 1);  // the least recently used went for 512
}

// A cached statement is the one of the text run now: a text changed in place
// by its caller, one of the same length, a run that failed, the table
// rebuilt or widened under it, the connection opened again.
TEST_F(Datos, LaCacheDaLaSentenciaDelTextoDeAhora) {
    base->ejecuta("CREATE TABLE t (a TEXT NOT NULL, b INTEGER)");
    QString sql = "INSERT INTO t (a, b) VALUES (?, ?)";
    EXPECT_EQ(base->ejecuta(sql, {QString("uno"), 1}), 1);
    // Swaps the names in place, keeping the length. A cache that held on to the caller's
    // characters, or compared lengths alone, would run the old statement and put 2 in column a.
    sql.replace("(a, b)", "(b, a)");  // the cache's copy keeps its own characters
    EXPECT_EQ(base->ejecuta(sql, {2, QString("dos")}), 1);
    QString igual = "INSERT INTO t (b, a) VALUES (?, ?)";
    // Turns "(b, a)" into "(a, b)", so igual ends up equal to the first text while living in
    // another buffer; the match has to be by content.
    igual[15] = 'a';
    igual[18] = 'b';
    EXPECT_EQ(base->ejecuta(igual, {QString("tres"), 3}), 1);
    EXPECT_EQ(base->escalar("SELECT group_concat(a || b, ' ') FROM t").toString(),
              "uno1 dos2 tres3");

    // A failed run leaves the statement ready with nothing of its values.
    EXPECT_EQ(numeroDe([&] { base->ejecuta(igual, {QVariant(), 4}); }), ErrCampoNulo);
    EXPECT_EQ(numeroDe([&] { base->ejecuta(igual, {QString("cinco")}); }), ErrFaltanParametros);
    EXPECT_EQ(base->ejecuta(igual, {QString("seis"), 6}), 1);

    // Rebuilt with other columns, then widened: the same text fails as on a
    // fresh connection, then writes the table as it is now.
    base->ejecutaScript("DROP TABLE t; CREATE TABLE t (a TEXT, c TEXT)");
    auto falla = [&](Base& b) {
        try {
            b.ejecuta(igual, {QString("x"), 7});
        } catch (const ErrorBase& e) {
            // Number and description are joined so that one comparison covers both.
            return QString::number(e.numero()) + " " + e.descripcion();
        }
        return QString();
    };
    // A connection that has never run this text shows what a fresh prepare reports; the cached
    // statement must fail with the same words.
    Base otra(ruta);
    const QString fresca = falla(otra);
    EXPECT_TRUE(fresca.contains("no column named b")) << fresca.toStdString();
    EXPECT_EQ(falla(*base), fresca);
    base->ejecutaScript(
        "ALTER TABLE t ADD COLUMN b INTEGER; ALTER TABLE t ADD COLUMN d DEFAULT 'd'");
    // The text that has just failed works now that b exists again, so the failure was not
    // remembered.
    EXPECT_EQ(base->ejecuta(igual, {QString("siete"), 7}), 1);
    // Column c was not written and shows as '-', while d takes its default: 'siete', '-', 7 and
    // 'd'.
    EXPECT_EQ(base->escalar("SELECT a || ifnull(c, '-') || b || d FROM t").toString(), "siete-7d");

    // Opened again, the connection prepares its own.
    base.reset();
    base = std::make_unique<Base>(ruta);
    const qint64 antes = base->sentenciasPreparadas();
    EXPECT_EQ(base->ejecuta(igual, {QString("ocho"), 8}), 1);
    EXPECT_EQ(base->ejecuta(igual, {QString("nueve"), 9}), 1);
    // Two runs and one preparation: the first run prepares the statement and the second finds it
    // in the cache.
    EXPECT_EQ(base->sentenciasPreparadas() - antes, 1);
    EXPECT_EQ(base->escalar("SELECT count(*) FROM t").toInt(), 3);
}

TEST_F(Datos, ErroresConElNumeroDelMotor) {
    base->ejecutaScript("CREATE TABLE t (a TEXT NOT NULL, b TEXT); CREATE INDEX t_a ON t (a);");
    // Some pairs are easy to mix up. An index named like a table gives the table's error, a
    // missing table has one number when dropped and another when read, and an unknown column is
    // reported as a missing parameter.
    const struct {
        const char* sql;
        int numero;
    } casos[] = {
        {"CREATE TABLE t (x TEXT)", ErrTablaExiste},
        {"CREATE TABLE T (x TEXT)", ErrTablaExiste},
        {"CREATE INDEX t_a ON t (b)", ErrIndiceExiste},
        {"CREATE INDEX t ON t (b)", ErrTablaExiste},
        {"DROP INDEX nada", ErrIndiceNoExiste},
        {"DROP TABLE nada", ErrTablaNoExisteBorrar},
        {"SELECT * FROM nada", ErrTablaNoExiste},
        {"DELETE FROM nada", ErrTablaNoExiste},
        {"ALTER TABLE t ADD COLUMN b TEXT", ErrCampoExiste},
        {"SELECT c FROM t", ErrFaltanParametros},
        {"SELECT nada(a) FROM t", ErrFuncionNoDefinida},
        {"SELECT FROM t WHERE", ErrSintaxis},
        {"SELECT 'a", ErrSintaxis},
        {"INSERT INTO t (b) VALUES ('x')", ErrCampoNulo},
        {"SELECT 1; SELECT 2", ErrCaracteresTrasFin},
        {"", ErrSintaxis},
    };
    for (const auto& c : casos)
        EXPECT_EQ(numeroDe([&] { base->ejecuta(c.sql); }), c.numero) << c.sql;
    // The statement that failed and the ones before it stay as they were.
    EXPECT_EQ(
        numeroDe([&] { base->ejecutaScript("INSERT INTO t (a) VALUES ('1'); DROP TABLE x"); }),
        ErrTablaNoExisteBorrar);
    // The script is not one unit: its insert ran before the failing DROP and is still there.
    EXPECT_EQ(base->escalar("SELECT count(*) FROM t").toInt(), 1);
    // Blanks and a comment after the semicolon are not a second statement, unlike "SELECT 1;
    // SELECT 2" in the table above.
    EXPECT_NO_THROW(base->ejecuta("SELECT 1;  -- fin"));

    EXPECT_EQ(numeroDe([&] { Base b(dir.filePath("no-esta.db")); }), ErrNoAbre);
    // Without the flag to create, a failed opening must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("no-esta.db")));
    EXPECT_EQ(numeroDe([&] { Base b(dir.path()); }), ErrNoAbre);
    // Creating covers the file alone: the directory 'falta' does not exist and is not made.
    EXPECT_EQ(numeroDe([&] { Base b(dir.filePath("falta/otra.db"), true); }), ErrNoAbre);
    QFile ajeno(dir.filePath("ajeno.db"));
    ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
    // A SQLite file begins with a fixed header, so a page full of 'x' opens as a file but not as a
    // database.
    ajeno.write(QByteArray(4096, 'x'));
    ajeno.close();
    EXPECT_EQ(numeroDe([&] { Base b(ajeno.fileName()); }), ErrFormatoNoReconocido);
}

TEST_F(Datos, BaseBloqueadaPorOtraConexion) {
    base->ejecuta("CREATE TABLE t (k TEXT)");
    // The rest depends on this mode, in which readers and one writer work side by side.
    EXPECT_EQ(base->escalar("PRAGMA journal_mode").toString(), "wal");
    {
        Base otra(ruta);
        // Shortens the wait for a lock, so the refused writes below fail soon.
        otra.esperaBloqueo(20);
        EXPECT_TRUE(otra.puedeEscribir());
        {
            Transaccion tr(*base);
            base->ejecuta("INSERT INTO t VALUES ('a')");
            // The holder of the lock is told that it can write, although it has a transaction
            // open; only the other connection is refused.
            EXPECT_TRUE(base->puedeEscribir());
            EXPECT_FALSE(otra.puedeEscribir());
            // Reading goes on beside the writer; writing waits and then fails.
            EXPECT_EQ(otra.escalar("SELECT count(*) FROM t").toInt(), 0);
            EXPECT_EQ(numeroDe([&] { otra.ejecuta("INSERT INTO t VALUES ('b')"); }), ErrBloqueada);
            // The constructor itself fails, so a transaction takes its place as writer when it
            // opens and not at its first write.
            EXPECT_EQ(numeroDe([&] { Transaccion t2(otra); }), ErrBloqueada);
            tr.confirma();
        }
        EXPECT_TRUE(otra.puedeEscribir());
        EXPECT_EQ(otra.ejecuta("INSERT INTO t VALUES ('b')"), 1);
    }
    // Closed first, because an exclusive lock cannot be taken while another connection has the
    // file open in this mode.
    base.reset();

    // A program that holds the file exclusively: opening it fails as locked.
    sqlite3* exclusiva = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &exclusiva,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // In exclusive locking mode the COMMIT does not release the lock; it is held until the
    // connection closes.
    ASSERT_EQ(sqlite3_exec(exclusiva,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT INTO t VALUES ('c'); COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    int numero = 0;
    try {
        // The wait goes in as the third argument because the constructor already meets the lock,
        // before esperaBloqueo could be called.
        Base b(ruta, false, 20);
    } catch (const ErrorBase& e) {
        numero = e.numero();
    }
    EXPECT_EQ(numero, ErrBloqueada);
    sqlite3_close(exclusiva);
    // Opens once the lock is gone and counts 'a', 'b' and the 'c' written by the exclusive
    // connection.
    EXPECT_EQ(Base(ruta).escalar("SELECT count(*) FROM t").toInt(), 3);
}

TEST_F(Datos, FuncionesDelMotor) {
    const struct {
        const char* expresion;
        // The type of this value picks the check: invalid wants NULL, a double wants a double of
        // the same value, and the rest is compared as text.
        QVariant esperado;  // invalid: NULL
    } casos[] = {
        {"val('  12 34abc')", 1234.0},
        {"val('1.5E2')", 150.0},
        {"val('-0.25')", -0.25},
        {"val('&H1F')", 31.0},
        {"val('abc')", 0.0},
        {"val('')", 0.0},
        {"val(NULL)", 0.0},
        {"val(NULL || '')", 0.0},
        {"val(7)", 7.0},
        // a stored amount read from the bytes, and the texts next to it that are not
        {"val('0012.50')", 12.5},
        {"val('123456789012345')", 123456789012345.0},
        {"val('1234567890123456')", 1234567890123456.0},
        {"val('1.')", 1.0},
        {"val('.5')", 0.5},
        {"val('1.2.3')", 1.2},
        {"val('１2')", 0.0},
        {"mid('ABCDEF', 2, 3)", "BCD"},
        {"mid('ABCDEF', 4)", "DEF"},
        {"mid('ABC', 5, 2)", ""},
        {"mid('ABC', 2, 10)", "BC"},
        {"mid('ñandú', 2, 3)", "and"},
        {"mid(12345, 2, 2)", "23"},
        {"mid(3.0, 1, 5)", "3"},
        {"mid(NULL, 1, 2)", QVariant()},
        {"mid('ABC', NULL, 2)", QVariant()},
        {"left('ABCDEF', 2)", "AB"},
        {"left('AB', 5)", "AB"},
        {"right('ABCDEF', 2)", "EF"},
        {"RIGHT ('ABCDEF', 2) || Left('x', 1) || 'left(' || \"left\"('yz', 1)", "EFxleft(y"},
        {"len('ñandú')", 5},
        {"len(NULL)", QVariant()},
        {"trim('  a b  ')", "a b"},
        {"ltrim('  a ')", "a "},
        {"rtrim('  a ')", "  a"},
        {"ucase('peña')", "PEÑA"},
        {"lcase('PEÑA')", "peña"},
        {"format(trim(' 6'), '00')", "06"},
        {"format(39, '0000')", "0039"},
        {"format(1234567, '###,###,###,##0')", "1,234,567"},
        {"format(NULL, '00')", QVariant()},
        {"mid('20181231', 7, 2) || '/' || mid('20181231', 5, 2) || '/' || left('20181231', 4)",
         "31/12/2018"},
    };
    for (const auto& c : casos) {
        const QVariant v = base->escalar(QString("SELECT ") + c.expresion);
        if (!c.esperado.isValid()) {
            EXPECT_TRUE(v.isNull()) << c.expresion << " = " << v.toString().toStdString();
        } else if (c.esperado.typeId() == QMetaType::Double) {
            // The type is checked as well, since val(7) must give the real 7.0 and not the integer
            // it was handed.
            EXPECT_EQ(v.typeId(), QMetaType::Double) << c.expresion;
            EXPECT_EQ(v.toDouble(), c.esperado.toDouble()) << c.expresion;
        } else {
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.expresion;
        }
    }

    // The statements' own shapes: a sum over text amounts with NULLs, and
    // casilla ranges compared by number.
    base->ejecutaScript(
        "CREATE TABLE b (casilla TEXT, monto TEXT);"
        "INSERT INTO b VALUES ('755', '10'), ('76', ' 5'), ('778', NULL), ('1000', '2x');");
    // 10 plus 5 plus 0 plus 2 is 17: the blank before the 5 is ignored, NULL joined to '' stays
    // NULL and counts as 0, and '2x' gives 2.
    EXPECT_EQ(base->escalar("SELECT sum(val(monto || '')) FROM b").toDouble(), 17.0);
    // By number only 755 and 778 are in range. Compared as text, '76' would fall between them and
    // the count would be 3.
    EXPECT_EQ(base->escalar("SELECT count(*) FROM b WHERE val(casilla) >= 755 AND "
                            "val(casilla) <= 778")
                  .toInt(),
              2);
    EXPECT_EQ(base->escalar("SELECT group_concat(casilla, ',') FROM "
                            "(SELECT casilla FROM b ORDER BY val(casilla))")
                  .toString(),
              "76,755,778,1000");
    // LEFT is also the name of a function here, so this checks that the join is still read as a
    // join.
    EXPECT_EQ(
        base->escalar("SELECT count(*) FROM b LEFT JOIN b AS c ON c.casilla = b.casilla").toInt(),
        4);
}

}  // namespace

// --- values left bound from one run to the next ------------------------------

// A stored or read value exactly: its SQLite type and its bytes (a double's
// bits, so 0.0 and -0.0 differ).
struct Guardado {
    // Part of the comparison, so the integer 1 and the real 1.0 differ, and so do NULL and an
    // empty text, whose bytes are equally none.
    int tipo;
    QByteArray bytes;
    bool operator==(const Guardado&) const = default;
};

Guardado GuardadoDe(sqlite3_stmt* st, int i) {
    // Asked before the value is read, because SQLite's column calls may convert the value and
    // leave the type undefined.
    const int tipo = sqlite3_column_type(st, i);
    if (tipo == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_column_int64(st, i);
        return {tipo, QByteArray(reinterpret_cast<const char*>(&n), sizeof n)};
    }
    if (tipo == SQLITE_FLOAT) {
        const double d = sqlite3_column_double(st, i);
        return {tipo, QByteArray(reinterpret_cast<const char*>(&d), sizeof d)};
    }
    // Text and blob are both read as raw bytes. For NULL the pointer is null and the length 0,
    // which gives an empty array; tipo keeps it apart.
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
    return {tipo, QByteArray(p, sqlite3_column_bytes(st, i))};
}

// Every row of a select, each column as its typeof(), hex() and value.
std::vector<std::vector<Guardado>> FilasDe(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    // A failed prepare marks the test as failed but does not stop it; the function then returns no
    // rows.
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::vector<std::vector<Guardado>> filas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<Guardado> f;
        for (int i = 0; i < sqlite3_column_count(st); ++i) f.push_back(GuardadoDe(st, i));
        filas.push_back(std::move(f));
    }
    sqlite3_finalize(st);
    return filas;
}

// The plain way: every value bound afresh by its type.
void EnlazaPlano(sqlite3_stmt* st, const QVariantList& valores) {
    // Removes whatever the last row left, so nothing here depends on earlier values; this is the
    // reference the layer is measured against.
    sqlite3_clear_bindings(st);
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores[i];
        // SQLite numbers its parameters from 1, the list from 0.
        const int p = i + 1;
        if (!v.isValid()) {
            sqlite3_bind_null(st, p);
            continue;
        }
        switch (v.typeId()) {
            case QMetaType::QString: {
                const QByteArray u = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which it must, since u is
                // gone at the end of this case.
                sqlite3_bind_text(st, p, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                sqlite3_bind_blob(st, p, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::Double:
                sqlite3_bind_double(st, p, v.toDouble());
                break;
            default:
                // Takes the integers of both widths and the booleans: true is stored as the
                // integer 1.
                sqlite3_bind_int64(st, p, v.toLongLong());
        }
    }
}

// Rows of values for (k, a, b, c, d), each changing from the row before in
// the ways that must bind again, or not at all; and the events that may take
// what a statement holds bound: a failed row, a value SQLite refuses, its
// table dropped and made again, the connection opened again.
struct PasoEnlace {
    // Fila must be written; Falla clashes on the key; FallaEnlace is refused while binding; Borra
    // deletes a key; Rehace drops and makes the table again; Reabre opens a new connection.
    enum Tipo { Fila, Falla, FallaEnlace, Borra, Rehace, Reabre } tipo;
    QVariantList valores = {};
};

std::vector<PasoEnlace> PasosEnlace() {
    // SQLite stores a NaN as NULL, and NaN is not equal to itself, so a check for "same value as
    // before" made with == would misjudge it.
    const double nan = std::nan("");
    // The integer whose 64 bits are those of 1.5. Placed after or before 1.5 in the same column,
    // it catches a comparison that looks at the bits and forgets the type.
    const qint64 bits15 = [] {
        const double d = 1.5;
        qint64 b;
        std::memcpy(&b, &d, sizeof b);
        return b;
    }();
    using P = PasoEnlace;
    const QVariant nulo;
    QString enSuSitio = "abcd";
    QVariantList antes{20, enSuSitio};
    // antes holds the text as it was, so this write gives enSuSitio a buffer of its own: rows 17
    // and 18 carry "abcd" and "abce".
    enSuSitio[3] = u'e';  // the same length, changed in place
    return {
        {P::Fila, {1, 6, QString("2018"), 0.0, nulo}},
        {P::Fila, {2, 6, QString("2018"), 0.0, nulo}},
        {P::Fila, {3, qlonglong(6), QString("2019"), -0.0, QString("")}},
        {P::Fila, {4, 6.0, QString("2019"), -0.0, QString("")}},
        {P::Fila, {5, 6.0, QString(""), 0.0, nulo}},
        {P::Fila, {6, true, nulo, 0.0, QString("")}},
        {P::Fila, {7, 1, QString(""), nan, QByteArray("")}},
        {P::Fila, {8, 1.0, QByteArray(""), nan, QByteArray("x")}},
        {P::Fila,
         {9, INT_MIN, QString("x"), std::numeric_limits<double>::infinity(), QByteArray("y")}},
        {P::Fila, {10, qlonglong(INT_MIN), QByteArray("x"), 1.5, QString("y")}},
        {P::Fila, {11, std::numeric_limits<qlonglong>::min(), QString("x"), bits15, 1.5}},
        // "Peñ" and "PeÃ±": the characters of one are the UTF-8 bytes of the other
        {P::Fila, {12, std::numeric_limits<qlonglong>::max(), QString("Peñ"), 1.5, bits15}},
        {P::Fila, {13, INT_MAX, QString("Peñ"), 1.5, bits15}},
        {P::Fila,
         {14, qlonglong(INT_MAX) + 1, QString::fromLatin1("Pe\xc3\xb1"), 2.5, QString("2018")}},
        {P::Fila,
         {15, qlonglong(INT_MAX) + 1, QString::fromLatin1("Pe\xc3\xb1"), 2.5, QString("2018")}},
        {P::Fila, {16, 0, QString::fromUtf8("Pe\xc3\xb1"), 2.5, QString("2018")}},
        {P::Fila, {17, 0, antes[1], -0.0, QString("2018")}},
        {P::Fila, {18, 0, enSuSitio, -0.0, QString("2018")}},
        // a key that clashes fails; the same values then, with the clash gone
        {P::Fila, {19, 7, QString("fijo"), 3.5, QString("z")}},
        {P::Falla, {1, 8, QString("otro"), 4.5, nulo}},
        {P::Borra, {1}},
        {P::Fila, {1, 8, QString("otro"), 4.5, nulo}},
        {P::Fila, {20, 8, QString("otro"), 4.5, nulo}},
        {P::Rehace},
        {P::Fila, {21, 8, QString("otro"), 4.5, nulo}},
        {P::Fila, {22, 9, QString("otra"), 4.5, QString("")}},
        {P::Reabre},
        {P::Fila, {23, 9, QString("otra"), 4.5, QString("")}},
        {P::Fila, {24, 10, QString("otrb"), -4.5, nulo}},
        // refused while binding: the values bound before it may be gone
        {P::FallaEnlace, {25, 10, QString(300, u'x'), -4.5, nulo}},
        {P::Fila, {26, 10, QString("otrb"), -4.5, nulo}},
    };
}

// What the layer writes and reads, by each of its three binders (the cached
// statement of ejecuta, a Preparada, a Lectura), is what binding every value
// afresh gives, every column's type and bytes.
TEST_F(Datos, LoQueQuedaEnlazadoEsLoQueSeEnlazaria) {
    // The columns a to d have no declared type, so SQLite does not convert what is bound and
    // typeof() shows what the binder passed.
    const char* crea = "CREATE TABLE %1 (k INTEGER UNIQUE, a, b, c, d)";
    sqlite3* plano = nullptr;
    // A plain connection to the same file, outside the layer. It fills u with the same rows that
    // the layer writes to t.
    ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &plano, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // Two connections write to one file in turn, so a short lock is waited out instead of failing
    // the step.
    sqlite3_busy_timeout(plano, 3000);
    for (const char* tabla : {"t", "u"}) base->ejecuta(QString(crea).arg(tabla));
    const QString inserta = "INSERT INTO t VALUES (?, ?, ?, ?, ?)";
    const QString lee = "SELECT ?, ?, ?, ?, ?";
    std::vector<std::vector<Guardado>> leido, leidoPlano;
    auto leePlano = [&](const QVariantList& v) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(plano, lee.toUtf8().constData(), -1, &st, nullptr);
        EnlazaPlano(st, v);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        std::vector<Guardado> f;
        for (int i = 0; i < 5; ++i) f.push_back(GuardadoDe(st, i));
        leidoPlano.push_back(std::move(f));
        sqlite3_finalize(st);
    };
    // 0 is ejecuta with its cached statement, 1 is a Preparada kept through the rounds, and 2 is a
    // Lectura.
    for (int binder = 0; binder < 3; ++binder) {
        SCOPED_TRACE(binder);
        base->ejecuta("DELETE FROM t");
        ASSERT_EQ(sqlite3_exec(plano, "DELETE FROM u", nullptr, nullptr, nullptr), SQLITE_OK);
        leido.clear();
        leidoPlano.clear();
        auto preparada = std::make_unique<Preparada>(*base, inserta);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(plano, "INSERT INTO u VALUES (?, ?, ?, ?, ?)", -1, &st, nullptr),
            SQLITE_OK);
        auto escribe = [&](const QVariantList& v) {
            if (binder == 0) {
                base->ejecuta(inserta, v);
            } else if (binder == 1) {
                // All the positions are handed over again for each row; whether SQLite is called
                // for an unchanged one is the layer's affair, and the result must not show it.
                for (int i = 0; i < v.size(); ++i) preparada->valor(i + 1, v[i]);
                preparada->ejecuta();
            } else {
                Lectura l(*base, lee, v);
                ASSERT_TRUE(l.siguiente());
                std::vector<Guardado> f;
                for (int i = 0; i < 5; ++i) {
                    // the read's value back into SQLite's terms
                    const QVariant x = l.valor(i);
                    // Sends the variant back through a plain SELECT ?, so both sides are compared
                    // as SQLite type and bytes and not as Qt values.
                    sqlite3_stmt* eco = nullptr;
                    sqlite3_prepare_v2(plano, "SELECT ?", -1, &eco, nullptr);
                    EnlazaPlano(eco, {x});
                    sqlite3_step(eco);
                    f.push_back(GuardadoDe(eco, 0));
                    sqlite3_finalize(eco);
                }
                leido.push_back(std::move(f));
                leePlano(v);
                // A SELECT cannot clash on a key, so this insert raises the error that Falla
                // expects and fills t for the comparison at the end.
                base->ejecuta(inserta, v);  // the read's failure case needs a write
            }
        };
        for (const PasoEnlace& p : PasosEnlace()) {
            SCOPED_TRACE(p.valores.value(0).toInt());
            switch (p.tipo) {
                case PasoEnlace::Fila:
                    escribe(p.valores);
                    EnlazaPlano(st, p.valores);
                    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
                    // Without the reset SQLite would refuse to bind the next row's values.
                    sqlite3_reset(st);
                    break;
                case PasoEnlace::Falla:
                    // Nothing goes into u for this step, because the refused row must leave
                    // nothing in t either.
                    EXPECT_EQ(numeroDe([&] { escribe(p.valores); }), ErrClaveDuplicada);
                    break;
                case PasoEnlace::FallaEnlace: {
                    // Lowers the longest value allowed to 200 bytes, so the text of 300 is refused
                    // while binding. The call returns the old limit, which is put back below.
                    const int limite = sqlite3_limit(base->nativo(), SQLITE_LIMIT_LENGTH, 200);
                    EXPECT_NE(numeroDe([&] { escribe(p.valores); }), 0);
                    sqlite3_limit(base->nativo(), SQLITE_LIMIT_LENGTH, limite);
                    break;
                }
                case PasoEnlace::Borra:
                    // This step's list holds only the key, 1, which is the row the failed step
                    // clashed with; its values can now be written.
                    base->ejecuta("DELETE FROM t WHERE k = ?", p.valores);
                    ASSERT_EQ(
                        sqlite3_exec(plano, "DELETE FROM u WHERE k = 1", nullptr, nullptr, nullptr),
                        SQLITE_OK);
                    break;
                case PasoEnlace::Rehace:
                    // under the cached statements; the other connection's copy too
                    EXPECT_EQ(FilasDe(base->nativo(), "SELECT * FROM t ORDER BY k"),
                              FilasDe(plano, "SELECT * FROM u ORDER BY k"));
                    // Comes after the comparison above, since the rows written so far are lost
                    // here. u is only emptied, as its statement st stays in use.
                    base->ejecuta("DROP TABLE t");
                    base->ejecuta(QString(crea).arg("t"));
                    ASSERT_EQ(sqlite3_exec(plano, "DELETE FROM u", nullptr, nullptr, nullptr),
                              SQLITE_OK);
                    break;
                case PasoEnlace::Reabre:
                    // Released before its connection is replaced, because it holds a statement of
                    // that connection.
                    preparada.reset();
                    base = std::make_unique<Base>(ruta);
                    preparada = std::make_unique<Preparada>(*base, inserta);
                    break;
            }
        }
        // Finalized with the rounds over; sqlite3_close at the end refuses to close a connection
        // with statements left.
        sqlite3_finalize(st);
        preparada.reset();
        const char* compara =
            "SELECT typeof(k), hex(k), typeof(a), hex(a), typeof(b), hex(b), typeof(c), hex(c), "
            "typeof(d), hex(d), * FROM %1 ORDER BY k";
        const auto escritas =
            FilasDe(base->nativo(), QString(compara).arg("t").toUtf8().constData());
        // Since the table was made again, keys 21, 22, 23, 24 and 26 were written and 25 was
        // refused. The count also keeps two empty results from passing as equal.
        EXPECT_EQ(escritas.size(), 5u);
        EXPECT_EQ(escritas, FilasDe(plano, QString(compara).arg("u").toUtf8().constData()));
        // Filled only by the Lectura round; in the other two both lists are empty.
        EXPECT_EQ(leido, leidoPlano);
    }
    sqlite3_close(plano);
}
