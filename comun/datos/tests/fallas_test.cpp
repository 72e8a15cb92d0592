// Writes and statements that fail under the data layer (a full disk, an I/O
// error, an interrupt): an all-or-nothing operation either stands whole or
// leaves the file as it was, even when its caller passes over a failed row;
// and what the user reads of such failures.
#include "pruebas/fallas.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include "comun/datos/escritura.h"

using namespace datos;
using pruebas::Falla;

namespace {

class Fallas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ruta = dir.filePath("fallas.db");
        Base b(ruta, true);
        b.ejecuta("CREATE TABLE det (casilla TEXT PRIMARY KEY, v TEXT NOT NULL)");
        b.ejecuta("INSERT INTO det VALUES ('000', 'antes')");
    }
    // 300 rows of 200 bytes each, one insert a row, every failed row passed
    // over (as a writer that asks first passes over its insert's failure),
    // then committed; the cache is small so that pages reach the file before
    // the commit.
    static bool Importa(Base& b) {
        b.ejecuta("PRAGMA cache_size = 8");
        TodoONada op(b);
        Preparada ins(b, "INSERT INTO det VALUES (?, ?)");
        for (int i = 1; i <= 300; ++i) {
            ins.texto(1, QString::number(i).rightJustified(3, '0'));
            ins.texto(2, QString(200, QChar('a' + i % 26)));
            try {
                ins.ejecuta();
            } catch (const ErrorBase&) {
                // a rejected row: the others go on
            }
        }
        op.confirma();
        return true;
    }

    QTemporaryDir dir;
    QString ruta;
};

// Each failure point in turn, for each kind: the operation either stands
// whole and said so, or failed, said so and left every row as it was; the
// file is whole and the next run completes.
TEST_F(Fallas, UnaOperacionQuePierdeSuTransaccionNoDejaNadaAMedias) {
    const auto antes = pruebas::Huellas(ruta);
    pruebas::Fallas f;
    QString despues;
    {
        const QString copia = dir.filePath("entera.db");
        ASSERT_TRUE(QFile::copy(ruta, copia));
        Base b(copia);
        f.arma(Falla::Lleno, 0);
        ASSERT_TRUE(Importa(b));
        despues = copia;
    }
    const auto entera = pruebas::Huellas(despues);
    ASSERT_NE(entera, antes);
    for (const Falla tipo : pruebas::TodasLasFallas) {
        f.arma(Falla::Interrupcion, 0);
        {
            const QString copia = dir.filePath("cuenta.db");
            QFile::remove(copia);
            ASSERT_TRUE(QFile::copy(ruta, copia));
            Base b(copia);
            Importa(b);
        }
        const long total = f.cuenta(tipo);
        // the syncs are the commit's and the closing's alone
        ASSERT_GT(total, tipo == Falla::Sincronia ? 1 : 20);
        int fallidas = 0, perdidas = 0;
        for (const long n : pruebas::Fallas::Muestra(total, 40)) {
            SCOPED_TRACE(std::string(pruebas::NombreFalla(tipo)) + " n=" + std::to_string(n));
            const QString copia = dir.filePath("falla.db");
            QFile::remove(copia);
            QFile::remove(copia + "-wal");
            QFile::remove(copia + "-shm");
            ASSERT_TRUE(QFile::copy(ruta, copia));
            bool completa = false;
            bool perdida = false;
            {
                Base b(copia);
                f.arma(tipo, n);
                try {
                    completa = Importa(b);
                } catch (const TransaccionPerdida&) {
                    perdida = true;
                } catch (const ErrorBase&) {
                }
                f.desarma();
                EXPECT_FALSE(b.enTransaccion());
                EXPECT_FALSE(b.transaccionPerdida());
            }
            EXPECT_EQ(pruebas::Integridad(copia), "ok");
            const auto foto = pruebas::Huellas(copia);
            if (completa) {
                EXPECT_EQ(foto, entera);
                continue;
            }
            ++fallidas;
            EXPECT_EQ(foto, antes) << pruebas::Diferentes(foto, antes).join(' ').toStdString();
            perdidas += perdida;
            Base b(copia);
            EXPECT_TRUE(Importa(b));
        }
        EXPECT_GT(fallidas, 0);
        EXPECT_GT(perdidas, 0);
    }
}

// The connection refuses every statement of a lost transaction, its commit
// too, until the transaction's owner ends it; then it works again.
TEST_F(Fallas, TrasPerderLaTransaccionNadaCorreHastaQueSuDuenoLaTermina) {
    pruebas::Fallas f;
    Base b(ruta);
    {
        Transaccion fuera(b);
        b.ejecuta("INSERT INTO det VALUES ('001', 'x')");
        {
            Transaccion dentro(b);  // a savepoint
            f.arma(Falla::Interrupcion, 1);
            EXPECT_THROW(b.ejecuta("UPDATE det SET v = 'y'"), TransaccionPerdida);
            EXPECT_TRUE(f.disparada());
            EXPECT_FALSE(b.enTransaccion());
            EXPECT_TRUE(b.transaccionPerdida());
            // a caller that passed over the failure goes on: nothing runs
            EXPECT_THROW(b.ejecuta("INSERT INTO det VALUES ('002', 'z')"), TransaccionPerdida);
            EXPECT_THROW(b.abre("SELECT * FROM det"), TransaccionPerdida);
            EXPECT_THROW(Lectura(b, "SELECT * FROM det"), TransaccionPerdida);
            EXPECT_THROW(dentro.confirma(), TransaccionPerdida);
        }
        try {
            fuera.confirma();
            ADD_FAILURE() << "confirmada";
        } catch (const TransaccionPerdida& e) {
            // the failure that ended it, as it was told first
            EXPECT_EQ(e.codigoSqlite(), SQLITE_INTERRUPT);
            EXPECT_EQ(e.descripcion(), "La operación fue interrumpida.");
        }
    }
    EXPECT_FALSE(b.transaccionPerdida());
    EXPECT_EQ(b.escalar("SELECT group_concat(casilla || v) FROM det").toString(), "000antes");
    b.ejecuta("INSERT INTO det VALUES ('003', 'w')");
    EXPECT_EQ(b.escalar("SELECT count(*) FROM det").toInt(), 2);
}

// The failures of the file and the machine a user may meet, in Spanish, with
// the numbers the programs test for.
TEST_F(Fallas, LasFallasDelArchivoSeDicenEnCastellano) {
    struct Caso {
        const char* nombre;
        std::function<void(Base&)> provoca;
        int numero;
        QString descripcion;
    };
    const QString ocupada = dir.filePath("ocupada.db");
    {
        Base b(ocupada, true);
        b.ejecuta("CREATE TABLE t (a)");
    }
    pruebas::Fallas f;
    const std::vector<Caso> casos = {
        {"otro programa la tiene",
         [&](Base&) {
             Base otra(ocupada, false, 0);
             Base duena(ocupada);
             duena.ejecutaScript("BEGIN EXCLUSIVE");
             otra.ejecuta("INSERT INTO t VALUES (1)");
         },
         ErrBloqueada,
         "La base de datos está bloqueada: otro programa la está usando. Intente nuevamente."},
        {"solo lectura",
         [](Base& b) {
             b.ejecuta("PRAGMA query_only = 1");
             b.ejecuta("INSERT INTO det VALUES ('9', '9')");
         },
         ErrSoloLectura, "La base de datos es de solo lectura: no se puede escribir en ella."},
        {"disco lleno",
         [&](Base& b) {
             f.arma(Falla::Lleno, 1);
             b.ejecuta("INSERT INTO det VALUES ('9', '9')");
         },
         SQLITE_FULL, "El disco está lleno: no hay espacio para escribir en la base de datos."},
        {"error de disco",
         [&](Base& b) {
             f.arma(Falla::Disco, 1);
             b.ejecuta("INSERT INTO det VALUES ('9', '9')");
         },
         ErrDisco, "Error de disco al leer o escribir la base de datos."},
        {"el disco no asienta lo escrito",
         [&](Base& b) {
             f.arma(Falla::Sincronia, 1);
             b.ejecuta("INSERT INTO det VALUES ('9', '9')");
         },
         ErrDisco, "Error de disco al leer o escribir la base de datos."},
        {"no es una base",
         [&](Base&) {
             const QString texto = dir.filePath("texto.db");
             QFile a(texto);
             ASSERT_TRUE(a.open(QIODevice::WriteOnly));
             a.write(QByteArray(4096, 'x'));
             a.close();
             Base otra(texto);
         },
         ErrFormatoNoReconocido, "El archivo no es una base de datos."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Base b(ruta);
        try {
            c.provoca(b);
            ADD_FAILURE() << "no falló";
        } catch (const ErrorBase& e) {
            EXPECT_EQ(e.numero(), c.numero);
            EXPECT_EQ(e.descripcion(), c.descripcion);
        }
        f.desarma();
    }
}

// A disk that broke stays broken until disarmed; an I/O error of one write
// or a failed sync passes. What failed is not stored, what followed is.
TEST_F(Fallas, UnDiscoRotoSigueRotoYLaSincroniaFallidaNoGuarda) {
    struct Caso {
        Falla tipo;
        bool siguenFallando;
    };
    pruebas::Fallas f;
    for (const Caso c :
         {Caso{Falla::Disco, false}, Caso{Falla::DiscoRoto, true}, Caso{Falla::Sincronia, false}}) {
        SCOPED_TRACE(pruebas::NombreFalla(c.tipo));
        const QString copia = dir.filePath(QStringLiteral("roto%1.db").arg(int(c.tipo)));
        ASSERT_TRUE(QFile::copy(ruta, copia));
        {
            Base b(copia);
            f.arma(c.tipo, 1);
            EXPECT_THROW(b.ejecuta("INSERT INTO det VALUES ('001', 'x')"), ErrorBase);
            EXPECT_TRUE(f.disparada());
            bool fallo = false;
            try {
                b.ejecuta("INSERT INTO det VALUES ('002', 'y')");
            } catch (const ErrorBase&) {
                fallo = true;
            }
            EXPECT_EQ(fallo, c.siguenFallando);
            f.desarma();
            b.ejecuta("INSERT INTO det VALUES ('003', 'z')");
        }
        Base b(copia);
        EXPECT_EQ(b.escalar("SELECT group_concat(casilla, ' ') FROM det").toString(),
                  c.siguenFallando ? "000 003" : "000 002 003");
    }
}

// A damaged page is told as such, whatever SQLite found wrong in it.
TEST_F(Fallas, UnaPaginaDanadaSeDiceEnCastellano) {
    {
        Base b(ruta);
        for (int i = 0; i < 200; ++i)
            b.ejecuta("INSERT INTO det VALUES (?, ?)",
                      {QString::number(1000 + i), QString(100, 'v')});
        b.ejecuta("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    QFile a(ruta);
    ASSERT_TRUE(a.open(QIODevice::ReadWrite));
    const qint64 pagina = 4096;
    ASSERT_GT(a.size(), 4 * pagina);
    for (qint64 p = 2; p * pagina < a.size(); ++p) {
        a.seek(p * pagina);
        a.write(QByteArray(64, '\xff'));
    }
    a.close();
    Base b(ruta);
    try {
        b.abre("SELECT * FROM det ORDER BY v, casilla");
        ADD_FAILURE() << "no falló";
    } catch (const ErrorBase& e) {
        EXPECT_EQ(e.numero(), ErrFormatoNoReconocido);
        EXPECT_EQ(e.descripcion(), "El archivo de la base de datos está dañado.");
    }
}

}  // namespace
