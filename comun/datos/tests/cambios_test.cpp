#include "comun/datos/cambios.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "comun/datos/datos.h"

namespace {

// Writes after the record began, and whether they leave a row changed.
struct Caso {
    const char* nombre;
    const char* escrituras;  // ";" between statements
    bool hay;
};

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
            "CREATE TABLE s (x TEXT); INSERT INTO s VALUES ('x')");
        // t's last column does not count
        datos::CambiosNetos netos(base, [](const QString& t, int i) { return t == "t" && i == 2; });
        if (*c.escrituras) base.ejecutaScript(c.escrituras);
        EXPECT_EQ(netos.hay(), c.hay);
        EXPECT_EQ(netos.hay(), c.hay) << "asked again";
    }
}

TEST(CambiosNetos, SinConexionNoSabeYCuentaCambio) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto base = std::make_unique<datos::Base>(dir.filePath("b.db"), true);
    datos::CambiosNetos netos(*base);
    EXPECT_FALSE(netos.hay());
    base.reset();
    EXPECT_TRUE(netos.hay());
}

}  // namespace
