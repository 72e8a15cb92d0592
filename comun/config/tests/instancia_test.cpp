/*
 * Exercises the instance lock between real processes. The fixture turns the runtime folder to a
 * temporary one before a path is asked for; forked children hold the lock until killed, while the
 * test process looks at it from outside or tries to take it.
 */
#include "comun/config/instancia.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class BloqueoInstancia : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        anterior_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", dir_.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", anterior_); }

    // A child process that takes the lock and waits; its pid.
    pid_t otroProceso(const QString& programa) {
        int tubo[2];
        if (pipe(tubo) != 0) return -1;
        pid_t pid = fork();
        if (pid == 0) {
            config::Instancia i(programa);
            char c = i.adquiere() ? 's' : 'n';
            (void)!write(tubo[1], &c, 1);
            // Keeps the child, and with it the lock, alive until termina() kills it.
            pause();
            _exit(0);
        }
        // Blocks until the child has tried the lock, so the caller never looks too early.
        char c = 0;
        (void)!read(tubo[0], &c, 1);
        close(tubo[0]);
        close(tubo[1]);
        EXPECT_EQ(c, 's');
        return pid;
    }
    static void termina(pid_t pid) {
        // SIGKILL lets no destructor run: the lock goes because the kernel closes the descriptors.
        // The wait makes sure that has happened before the next check.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }

    QTemporaryDir dir_;
    QByteArray anterior_;
};

TEST_F(BloqueoInstancia, BloqueoEnLaCarpetaDeEjecucionDelUsuarioPorPrograma) {
    EXPECT_EQ(QFileInfo(config::RutaInstancia("declform")).absolutePath(),
              QFileInfo(dir_.path()).absoluteFilePath());
    EXPECT_NE(config::RutaInstancia("declform"), config::RutaInstancia("dbinstall"));
}

TEST_F(BloqueoInstancia, SegundaInstanciaSeRechazaMientrasCorreLaPrimera) {
    EXPECT_FALSE(config::EnEjecucion("declform"));
    pid_t primero = otroProceso("declform");
    EXPECT_TRUE(config::EnEjecucion("declform"));
    EXPECT_FALSE(config::EnEjecucion("otro"));
    config::Instancia segunda("declform");
    EXPECT_FALSE(segunda.adquiere());
    termina(primero);
    // The dead holder's lock is taken over.
    EXPECT_FALSE(config::EnEjecucion("declform"));
    EXPECT_TRUE(segunda.adquiere());
    // The holder is this very process: flock sets separate opens of a file against each other even
    // within one process.
    EXPECT_TRUE(config::EnEjecucion("declform"));
}

TEST_F(BloqueoInstancia, BloqueoSeLiberaConElObjeto) {
    {
        config::Instancia i("declform");
        ASSERT_TRUE(i.adquiere());
        // Answered from the descriptor already held; a fresh open would be refused by the object's
        // own lock.
        EXPECT_TRUE(i.adquiere()) << "pedirlo de nuevo lo conserva";
    }
    EXPECT_FALSE(config::EnEjecucion("declform"));
}

TEST_F(BloqueoInstancia, BloqueosAbandonadosSeTomanUnoVivoSeRespeta) {
    // What a kill can leave: an empty file, or the id of a process that is gone.
    const QString ruta = config::RutaInstancia("declform");
    for (const QByteArray& contenido : {QByteArray(), QByteArray("999999999\nhost\ndeclform\n")}) {
        {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(contenido);
        }
        EXPECT_FALSE(config::EnEjecucion("declform"));
        config::Instancia i("declform");
        EXPECT_TRUE(i.adquiere()) << contenido.constData();
        EXPECT_TRUE(i.error().isEmpty());
        EXPECT_EQ(config::PidInstancia("declform"), static_cast<qint64>(getpid()));
    }
    // Forked once each earlier Instancia is gone: a child would inherit its open descriptor and
    // find the lock taken.
    pid_t vivo = otroProceso("declform");
    // The lock is advisory, so the id can be read while another process holds it.
    EXPECT_EQ(config::PidInstancia("declform"), static_cast<qint64>(vivo));
    config::Instancia segunda("declform");
    EXPECT_FALSE(segunda.adquiere());
    EXPECT_TRUE(segunda.error().isEmpty()) << "estar en ejecución no es un error";
    termina(vivo);
}

TEST_F(BloqueoInstancia, BloqueoQueNoSePuedeCrearEsUnErrorQueLoNombra) {
    const QString ruta = config::RutaInstancia("dbinstall");
    ASSERT_TRUE(QDir().mkpath(ruta));  // a folder where the file should be
    config::Instancia i("dbinstall");
    EXPECT_FALSE(i.adquiere());
    EXPECT_TRUE(i.error().contains(ruta)) << i.error().toStdString();
    // A folder can be opened for reading and locked, so the probe finds nobody holding it.
    EXPECT_FALSE(config::EnEjecucion("dbinstall"));
}

}  // namespace
