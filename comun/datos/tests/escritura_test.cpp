/*
 * Tests all-or-nothing writes against a real database file created anew for each test. A sequence
 * of steps, or a scoped operation object, either keeps its changes or leaves the tables as they
 * were, and message boxes raised meanwhile are held back until the transaction has ended. The
 * fixture supplies the database, a helper that reads the rows back as text, and a recorder that
 * captures the boxes so their order and timing can be checked.
 */
#include "comun/datos/escritura.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "comun/mensajes/mensajes.h"

using namespace datos;

namespace {

class Escritura : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs with a null base.
        ASSERT_TRUE(dir.isValid());
        base = std::make_unique<Base>(dir.filePath("suite.db"), true);
        base->ejecuta("CREATE TABLE det (casilla TEXT PRIMARY KEY, v TEXT NOT NULL)");
        base->ejecuta("CREATE TABLE cab (n INTEGER)");
    }
    QStringList filas() {
        QStringList l;
        // The ORDER BY makes the list comparable with a fixed one; a row ('101', 'a') becomes
        // "101=a".
        for (const auto& r : base->abre("SELECT casilla, v FROM det ORDER BY casilla"))
            l << r.texto(0) + "=" + r.texto(1);
        return l;
    }

    // Declared before base so that it is destroyed after it: the database object goes first, then
    // the directory holding its file.
    QTemporaryDir dir;
    std::unique_ptr<Base> base;
    mensajes::GrabadoraInstalada grabadora;
};

TEST_F(Escritura, SecuenciaSeDetieneEnElPrimerFalloYDeshaceTodo) {
    base->ejecuta("INSERT INTO det VALUES ('100', 'antes')");
    bool corrioElUltimo = false;
    Secuencia s;
    s.sentencia("DELETE FROM det")
        .sentencia("INSERT INTO det VALUES (?, ?)", {"101", "a"})
        .paso("cabecera", [](Base& b) { return b.ejecuta("INSERT INTO cab VALUES (1)") == 1; })
        .sentencia("INSERT INTO det VALUES (?, ?)", {"101", "otra vez"})
        .paso("último", [&](Base&) { return corrioElUltimo = true; });
    const Secuencia::Resultado r = s.ejecuta(*base);
    EXPECT_FALSE(r);
    // Steps count from zero: DELETE is 0, the first insert 1, "cabecera" 2, and the repeated key
    // '101' fails at 3.
    EXPECT_EQ(r.fallido, 3);
    EXPECT_EQ(r.descripcion, "INSERT INTO det VALUES (?, ?)");
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->numero(), ErrClaveDuplicada);
    EXPECT_FALSE(corrioElUltimo);
    EXPECT_EQ(filas(), QStringList{"100=antes"});
    EXPECT_EQ(base->escalar("SELECT count(*) FROM cab").toInt(), 0);
    EXPECT_FALSE(base->enTransaccion());
    EXPECT_FALSE(EnTodoONada(*base));
}

TEST_F(Escritura, SecuenciaQueTerminaConfirmaYUnPasoFalsoLaDetiene) {
    Secuencia s;
    s.sentencia("INSERT INTO det VALUES ('101', 'a')")
        .sentencia("INSERT INTO det VALUES ('102', 'b')");
    EXPECT_TRUE(s.ejecuta(*base));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(filas(), (QStringList{"101=a", "102=b"}));

    Secuencia t;
    t.sentencia("DELETE FROM det").paso("informa su propio fallo", [](Base&) { return false; });
    const auto r = t.ejecuta(*base);
    EXPECT_EQ(r.fallido, 1);
    EXPECT_EQ(r.descripcion, "informa su propio fallo");
    // A step that returns false stops the sequence without a database error, so only the index and
    // description identify it.
    EXPECT_FALSE(r.error.has_value());
    EXPECT_EQ(filas(), (QStringList{"101=a", "102=b"}));
}

// Boxes shown inside the operation come after the rollback (or the commit),
// in the order they were shown.
TEST_F(Escritura, DentroDeTodoONadaEsParteDeLaOperacionAbierta) {
    // alone: an operation of its own, undone unless confirmed
    {
        DentroDeTodoONada op(*base);
        EXPECT_TRUE(EnTodoONada(*base));
        base->ejecuta("INSERT INTO det VALUES ('100', 'sola')");
    }
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_FALSE(base->enTransaccion());
    // inside an operation, left unconfirmed as a failure leaves it: the
    // operation's end decides
    for (const bool confirmada : {false, true}) {
        base->ejecuta("DELETE FROM det");
        {
            TodoONada fuera(*base);
            {
                DentroDeTodoONada op(*base);
                base->ejecuta("INSERT INTO det VALUES ('101', 'dentro')");
            }
            // Unlike the standalone case above, ending the inner scope unconfirmed undoes nothing;
            // the row stays visible until fuera ends.
            EXPECT_EQ(filas(), QStringList{"101=dentro"});
            if (confirmada) fuera.confirma();
        }
        EXPECT_EQ(filas(), confirmada ? QStringList{"101=dentro"} : QStringList{});
        EXPECT_FALSE(base->enTransaccion());
    }
}

TEST_F(Escritura, LosAvisosSeMuestranTrasElFinDeLaTransaccion) {
    Secuencia s;
    s.paso("aviso", [&](Base&) {
         mensajes::MsgBox("primero");
         return true;
     }).paso("falla", [&](Base& b) {
        mensajes::MsgBox("segundo", mensajes::vbCritical);
        // nothing has reached the user while the transaction is open
        EXPECT_TRUE(grabadora->cajas().empty());
        EXPECT_TRUE(b.enTransaccion());
        return false;
    });
    EXPECT_FALSE(s.ejecuta(*base));
    EXPECT_EQ(grabadora->textos(), (QStringList{"primero", "segundo"}));
    EXPECT_FALSE(base->enTransaccion());

    // Drops the two earlier boxes, which would otherwise appear in the final comparison.
    grabadora->limpia();
    {
        TodoONada op(*base);
        mensajes::MsgBox("guardado");
        base->ejecuta("INSERT INTO det VALUES ('1', 'x')");
        op.confirma();
        // Confirming is not enough to release the box; it appears once op leaves its scope.
        EXPECT_TRUE(grabadora->cajas().empty());
    }
    EXPECT_EQ(grabadora->textos(), QStringList{"guardado"});
}

}  // namespace
