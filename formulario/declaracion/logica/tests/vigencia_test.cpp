// A kept value is worked out again whenever the database may have changed
// under it, and never kept from a failed or writing working out.
#include "formulario/declaracion/logica/vigencia.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

using namespace declaracion;

namespace {

// Two connections share one database file, so a change can come from the caching connection or
// from outside it. dir is declared first because both connections need its path, and it is
// destroyed after them.
struct Vigencia : ::testing::Test {
    QTemporaryDir dir;
    datos::Base base{dir.filePath("v.db"), true};
    datos::Base otra{dir.filePath("v.db")};
    Vigente<int> suma;
    int lecturas = 0;
    const Consulta consulta{"SELECT SUM(n) FROM T WHERE g = ?", {1}};

    Vigencia() {
        base.ejecutaScript(
            "CREATE TABLE T (g INTEGER, n INTEGER); CREATE TABLE U (x INTEGER);"
            "INSERT INTO T VALUES (1, 2), (1, 3), (2, 100)");
    }
    // Counts how often the value is really worked out; a kept value leaves lecturas untouched.
    int lee(const Consulta& c) {
        return suma.valor(base, c, [&] {
            ++lecturas;
            return base.escalar(c.sql, c.parametros).toInt();
        });
    }
};

TEST_F(Vigencia, SeLeeOtraVezCuandoLaBasePudoCambiar) {
    struct Caso {
        const char* nombre;
        std::function<void()> entre;  // between two reads
        // Expected workings out after entre. The cases build on each other's rows: the sum starts
        // at 2 + 3 = 5, becomes 15 with the inserted 10, then 25 when that 10 turns into 20.
        int lecturas, valor;
    } casos[] = {
        {"nada", [] {}, 0, 5},
        {"otra lectura", [&] { otra.escalar("SELECT COUNT(*) FROM T"); }, 0, 5},
        {"fila propia", [&] { base.ejecuta("INSERT INTO T VALUES (1, 10)"); }, 1, 15},
        {"otra tabla propia", [&] { base.ejecuta("INSERT INTO U VALUES (1)"); }, 1, 15},
        {"fila de otra conexion", [&] { otra.ejecuta("UPDATE T SET n = 20 WHERE n = 10"); }, 1, 25},
        {"escritura deshecha",
         [&] {
             // The rows end up as they were, yet the value is worked out again, because a write
             // did take place.
             base.ejecuta("SAVEPOINT s");
             base.ejecuta("DELETE FROM T");
             base.ejecuta("ROLLBACK TO s");
             base.ejecuta("RELEASE s");
         },
         1, 25},
        {"otra consulta",
         [&] {
             // One Vigente keeps one query: asking for group 2 replaces the kept sum, so group 1
             // is read again, two workings out in all.
             EXPECT_EQ(lee({consulta.sql, {2}}), 100);
         },
         2, 25},
    };
    EXPECT_EQ(lee(consulta), 5);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        lecturas = 0;
        c.entre();
        EXPECT_EQ(lee(consulta), c.valor);
        EXPECT_EQ(lecturas, c.lecturas);
    }
}

TEST_F(Vigencia, NadaSeGuardaDeUnCalculoQueFallaOQueEscribe) {
    EXPECT_THROW(suma.valor(base, consulta, []() -> int { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(lee(consulta), 5);
    EXPECT_EQ(lecturas, 1);
    // Drops the kept 5; otherwise the next call would return it without running the writing
    // lambda.
    suma.olvida();
    suma.valor(base, consulta, [&] {
        base.ejecuta("INSERT INTO T VALUES (1, 1)");
        return -1;
    });
    // The -1 was not kept, since its lambda wrote to the database. The new reading finds 2 + 3 + 1
    // = 6.
    EXPECT_EQ(lee(consulta), 6);
    EXPECT_EQ(lecturas, 2);
}

}  // namespace
