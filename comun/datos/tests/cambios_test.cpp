/*
 * Checks that a record of net changes, begun on an open connection, tells whether the writes made
 * since then left a row different. The tests fill a new database, start the record once the first
 * rows are in, write, and then ask hay(). The first test compares contents; the two on Pausa judge
 * a write by whether it stands, not by its values, and ask only after the pause has ended. The
 * last one asks after the connection is gone.
 */
#include "comun/datos/cambios.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "comun/datos/datos.h"

namespace {

// Writes after the record began, and whether they leave a row changed.
struct Caso {
    // Both the trace label and the name of the database file, so two cases of one table must not
    // share it.
    const char* nombre;
    const char* escrituras;  // ";" between statements
    bool hay;
};

// Table t starts as ('a', '10', 1), ('b', '20', 2) and m holds 2000 rows, k0 to k1999. Column 2,
// n, is declared not to count for t and m: setting n to 5 gives false, while v going from '10' to
// '9' as well gives true. Table s has no key, so a write to it counts even when its content ends
// the same.
const Caso kCasos[] = {
    {"nada", "", false},
    {"una lectura", "SELECT * FROM t", false},
    {"la misma fila otra vez", "UPDATE t SET v = '10' WHERE k = 'a'", false},
    {"borradas y escritas iguales",
     "DELETE FROM t; INSERT INTO t VALUES ('a', '10', 1), ('b', '20', 2)", false},
    {"agregada y borrada", "INSERT INTO t VALUES ('c', '1', 0); DELETE FROM t WHERE k = 'c'",
     false},
    {"cambiada y devuelta",
     "UPDATE t SET v = '11' WHERE k = 'a'; UPDATE t SET v = '10' WHERE k = 'a'", false},
    {"deshecha", "SAVEPOINT p; DELETE FROM t; ROLLBACK TO p; RELEASE p", false},
    {"un digito", "DELETE FROM t; INSERT INTO t VALUES ('a', '11', 1), ('b', '20', 2)", true},
    {"un nulo por un vacio", "UPDATE t SET v = NULL WHERE k = 'b'", true},
    {"una fila de menos", "DELETE FROM t WHERE k = 'b'", true},
    {"una fila de mas", "INSERT INTO t VALUES ('c', '1', 0)", true},
    {"solo una columna que no cuenta", "UPDATE t SET n = 5 WHERE k = 'a'", false},
    {"una que no cuenta y otra que si", "UPDATE t SET n = 5, v = '9' WHERE k = 'a'", true},
    {"borrada y escrita con otra que no cuenta",
     "DELETE FROM t WHERE k = 'a'; INSERT INTO t VALUES ('a', '10', 7)", false},
    {"una tabla sin clave, aunque quede igual", "DELETE FROM s; INSERT INTO s VALUES ('x')", true},
    // sets of many rows, read as SQLite writes them out
    {"muchas filas, solo la columna que no cuenta", "UPDATE m SET n = n + 1", false},
    {"muchas filas y un digito en una",
     "UPDATE m SET n = n + 1; UPDATE m SET v = v || '1' WHERE k = 'k1999'", true},
    {"muchas filas de mas", "INSERT INTO m SELECT 'j' || k, v, n FROM m", true},
    {"muchas borradas y escritas iguales",
     "CREATE TEMP TABLE c AS SELECT * FROM m; DELETE FROM m; INSERT INTO m SELECT * FROM c", false},
};

TEST(CambiosNetos, SoloCuentaLoQueQuedaDistinto) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        datos::Base base(dir.filePath(QString("%1.db").arg(c.nombre)), true);
        base.ejecutaScript(
            "CREATE TABLE t (k TEXT COLLATE NOCASE NOT NULL, v TEXT, n INTEGER, PRIMARY KEY (k));"
            "INSERT INTO t VALUES ('a', '10', 1), ('b', '20', 2);"
            "CREATE TABLE s (x TEXT); INSERT INTO s VALUES ('x');"
            "CREATE TABLE m (k TEXT NOT NULL, v TEXT, n INTEGER, PRIMARY KEY (k));"
            "INSERT INTO m WITH RECURSIVE i(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM i "
            "WHERE x < 1999) SELECT 'k' || x, 'valor ' || x, x FROM i");
        // t's and m's last column does not count
        datos::CambiosNetos netos(
            base, [](const QString& t, int i) { return (t == "t" || t == "m") && i == 2; });
        if (*c.escrituras) base.ejecutaScript(c.escrituras);
        EXPECT_EQ(netos.hay(), c.hay);
        // Asking must not use the record up: a second question with no write in between gives the
        // same answer.
        EXPECT_EQ(netos.hay(), c.hay) << "asked again";
    }
}

// What is written under a pause (one within another here) counts as changed
// unread, whatever it left; after the pauses the record goes on.
TEST(CambiosNetos, LoEscritoEnPausaCuentaComoCambio) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes the value the row already has; outside a pause the same text counts as no change,
    // under one it must count.
    const char* const kIgual = "UPDATE t SET v = '10' WHERE k = 'a'";
    const struct {
        // fuera runs under the outer pause alone, dentro with both open, and despues once both
        // have ended.
        const char* nombre;
        const char *fuera, *dentro, *despues;
        bool hay;
    } casos[] = {
        {"nada escrito", "", "", "", false},
        {"igual en pausa", kIgual, "", "", true},
        {"igual en la de dentro", "", kIgual, "", true},
        {"un cambio despues", "", "", "UPDATE t SET v = '11' WHERE k = 'a'", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        datos::Base base(dir.filePath(QString("%1.db").arg(c.nombre)), true);
        base.ejecutaScript(
            "CREATE TABLE t (k TEXT NOT NULL PRIMARY KEY, v TEXT); "
            "INSERT INTO t VALUES ('a', '10')");
        datos::CambiosNetos netos(base);
        {
            // The pauses end in reverse order at the closing brace, the inner one first, so
            // despues runs with neither of them open.
            datos::CambiosNetos::Pausa fuera(base);
            if (*c.fuera) base.ejecutaScript(c.fuera);
            datos::CambiosNetos::Pausa dentro(base);
            if (*c.dentro) base.ejecutaScript(c.dentro);
        }
        if (*c.despues) base.ejecutaScript(c.despues);
        EXPECT_EQ(netos.hay(), c.hay);
    }
}

// Under a pause only what stands counts: a rollback (of the transaction or
// of a savepoint) takes its rows back, and what the writer set apart before
// descuenta() (a report's row) is its own; what stands after it counts.
TEST(CambiosNetos, EnPausaSoloCuentaLoQueQueda) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kCambio = "UPDATE t SET v = v || '1'";
    using Escribe = std::function<void(datos::Base&, datos::CambiosNetos::Pausa&)>;
    const struct {
        const char* nombre;
        Escribe escribe;
        bool hay;
    } casos[] = {
        {"deshecha",
         [&](datos::Base& b, auto&) {
             // Not confirmed, so its destructor takes the update back as the lambda returns,
             // before the pause ends.
             datos::Transaccion t(b);
             b.ejecuta(kCambio);
         },
         false},
        {"un punto deshecho y otro confirmado",
         [&](datos::Base& b, auto&) {
             datos::Transaccion t(b);
             {
                 // Opened inside t, so it acts as a savepoint: leaving this block unconfirmed
                 // undoes its own update and keeps t open.
                 datos::Transaccion punto(b);
                 b.ejecuta(kCambio);
             }
             datos::Transaccion otro(b);
             b.ejecuta(kCambio);
             otro.confirma();
             t.confirma();
         },
         true},
        {"un punto deshecho dentro de una confirmada",
         [&](datos::Base& b, auto&) {
             datos::Transaccion t(b);
             {
                 datos::Transaccion punto(b);
                 b.ejecuta(kCambio);
             }
             t.confirma();
         },
         false},
        {"descontada y deshecha",
         [&](datos::Base& b, datos::CambiosNetos::Pausa& p) {
             datos::Transaccion t(b);
             b.ejecuta("INSERT INTO t VALUES ('r', 'reporte')");
             // Sets apart the row inserted so far. The update after it would count, but the
             // rollback of t takes both back.
             p.descuenta();
             b.ejecuta(kCambio);
         },
         false},
        {"descontada sola",
         [&](datos::Base& b, datos::CambiosNetos::Pausa& p) {
             datos::Transaccion t(b);
             b.ejecuta("INSERT INTO t VALUES ('r', 'reporte')");
             p.descuenta();
             t.confirma();
         },
         false},
        {"descontada y luego una fila",
         [&](datos::Base& b, datos::CambiosNetos::Pausa& p) {
             datos::Transaccion t(b);
             b.ejecuta("INSERT INTO t VALUES ('r', 'reporte')");
             p.descuenta();
             // Comes after descuenta(), so it is not set apart: it changes 'a' and the row 'r',
             // and once committed it counts.
             b.ejecuta(kCambio);
             t.confirma();
         },
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        datos::Base base(dir.filePath(QString("%1.db").arg(c.nombre)), true);
        base.ejecutaScript(
            "CREATE TABLE t (k TEXT NOT NULL PRIMARY KEY, v TEXT); "
            "INSERT INTO t VALUES ('a', '10')");
        datos::CambiosNetos netos(base);
        {
            datos::CambiosNetos::Pausa pausa(base);
            // The transactions opened in the lambda are over when it returns, while the pause is
            // still alive to learn how they ended.
            c.escribe(base, pausa);
        }
        EXPECT_EQ(netos.hay(), c.hay);
    }
}

TEST(CambiosNetos, SinConexionNoSabeYCuentaCambio) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Held by pointer so the connection can be closed while the record lives on; in the other
    // tests the record goes first.
    auto base = std::make_unique<datos::Base>(dir.filePath("b.db"), true);
    datos::CambiosNetos netos(*base);
    EXPECT_FALSE(netos.hay());
    base.reset();
    // With no connection to compare through, the answer turns to true instead of an error; the
    // same record said false just before.
    EXPECT_TRUE(netos.hay());
}

}  // namespace
