// dbinstall killed (SIGKILL) at a spread of moments of its first install and
// of an update run. After each kill the database must pass the engine's
// integrity check and hold either the state before the run or the complete
// result, and a following run must bring it to the contents of a clean
// install. The moments come from a fixed seed.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <random>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "pruebas/suite_prueba.h"

namespace {

// Each table's definition and a hash of its rows in a fixed order.
QString huella(const QString& archivo) {
    datos::Base b(archivo);
    QString s;
    auto tablas = b.abre(
        "SELECT name, sql FROM sqlite_master WHERE type IN ('table', 'index') ORDER BY name");
    for (tablas.primero(); !tablas.eof(); tablas.siguiente()) {
        s += tablas.texto(1) + "\n";
        if (tablas.texto(1).startsWith("CREATE INDEX") || tablas.texto(1).isEmpty()) continue;
        auto filas = b.abre("SELECT * FROM " + esquema::ident(tablas.texto(0)));
        QStringList l;
        for (filas.primero(); !filas.eof(); filas.siguiente()) {
            QStringList v;
            for (int i = 0; i < filas.columnas(); ++i) v << filas.valor(i).toString();
            l << v.join('\x1f');
        }
        l.sort();
        s += QCryptographicHash::hash(l.join('\x1e').toUtf8(), QCryptographicHash::Sha256).toHex() +
             "\n";
    }
    return s;
}

QString integridad(const QString& archivo) {
    datos::Base b(archivo);
    return b.escalar("PRAGMA integrity_check").toString();
}

QByteArray lee(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The database file as it was saved, with no journal beside it.
void restaura(const QString& archivo, const QByteArray& bytes) {
    for (const char* resto : {"-wal", "-shm", "-journal"}) QFile::remove(archivo + resto);
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Runs dbinstall; with a delay, kills it after that many microseconds.
// Returns the exit code (-1 when it was killed) and the time it ran.
int corre(qint64 microsegundos, qint64* duracion = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer reloj;
    reloj.start();
    p.start(DBINSTALL, {});
    if (!p.waitForStarted()) return -2;
    if (microsegundos >= 0) {
        QThread::usleep(static_cast<unsigned long>(microsegundos));
        p.kill();
    }
    p.waitForFinished(-1);
    if (duracion) *duracion = reloj.nsecsElapsed() / 1000;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

TEST(Choque, DbinstallMatadoDejaAntesOCompletoYLaSiguienteCorridaCompleta) {
    pruebas::SuitePrueba suite;
    suite.agregaContribuyente("20100066603", "EMPRESA S.A.");
    suite.cierraBase();
    const QString archivo = suite.archivoBase();
    const QByteArray nueva = lee(archivo);

    // The clean install: its contents and how long it takes.
    qint64 duracion = 0;
    ASSERT_EQ(corre(-1, &duracion), 0);
    RecordProperty("duracion_us", static_cast<int>(duracion));
    const QString completa = huella(archivo);
    const QString antesPrimera = [&] {
        restaura(archivo, nueva);
        return huella(archivo);
    }();
    ASSERT_NE(completa, antesPrimera);

    // An older or damaged installation for the update run.
    ASSERT_EQ(corre(-1), 0);
    {
        datos::Base b(archivo);
        b.ejecuta("DROP TABLE HFKXECASEF");
        b.ejecuta("DELETE FROM FKYABALCUEN WHERE rowid % 4 = 0");
        b.ejecuta("DELETE FROM PARAM WHERE Numero = '864'");
        b.ejecuta("UPDATE envio_t SET indice = 99");
        b.ejecuta("INSERT INTO TMPACTA (per_pag, tipo_asist) VALUES ('201801', '4')");
    }
    const QString antesActualizacion = huella(archivo);
    const QByteArray vieja = lee(archivo);
    ASSERT_EQ(corre(-1), 0);
    ASSERT_EQ(huella(archivo), completa) << "an update run gives a clean install's contents";

    std::mt19937 azar(20181231);
    std::uniform_int_distribution<qint64> momento(0, duracion + duracion / 10);
    struct Caso {
        const char* nombre;
        const QByteArray& base;
        const QString& antes;
    };
    int antes = 0, completas = 0;
    for (const Caso& c : {Caso{"primera instalación", nueva, antesPrimera},
                          Caso{"actualización", vieja, antesActualizacion}}) {
        for (int i = 0; i < 12; ++i) {
            restaura(archivo, c.base);
            const qint64 m = momento(azar);
            corre(m);
            SCOPED_TRACE(std::string(c.nombre) + ", muerto a los " + std::to_string(m) + " us");
            ASSERT_EQ(integridad(archivo), "ok");
            const QString ahora = huella(archivo);
            EXPECT_TRUE(ahora == c.antes || ahora == completa)
                << "a state between before and complete";
            (ahora == c.antes ? antes : completas)++;
            ASSERT_EQ(corre(-1), 0) << "the next run completes";
            EXPECT_EQ(huella(archivo), completa);
        }
    }
    // The kills fell on both sides of the commit.
    EXPECT_GT(antes, 0);
    RecordProperty("antes", antes);
    RecordProperty("completas", completas);
}
