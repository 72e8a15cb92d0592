// The stand-in host end to end, under xvfb-run: its window is the host, and
// with --declform it brings declform's main window up beside it.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "comun/config/instancia.h"
#include "formulario/shell/cwindows.h"
#include "pruebas/suite_prueba.h"

namespace {

const QString kTituloDeclform =
    " KZO Declaración Pago Anual Impuesto a la Renta 2018 3ra. Categoría e ITF - v 1.0";

bool espera(const QString& titulo, int ms = 30000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (cWindows().CorreApp(titulo)) return true;
        QThread::msleep(100);
    }
    return false;
}

TEST(KelvoranTest, HostWindowStartsDeclform) {
    pruebas::SuitePrueba suite;
    QProcess kelvoran;
    kelvoran.setProcessChannelMode(QProcess::ForwardedChannels);
    kelvoran.start(KELVORAN, {"--declform"});
    ASSERT_TRUE(kelvoran.waitForStarted());
    EXPECT_TRUE(espera("Kelvoran"));
    EXPECT_TRUE(espera(kTituloDeclform)) << "declform's main window";
    EXPECT_TRUE(config::EnEjecucion("declform"));
    QThread::msleep(500);
    EXPECT_FALSE(cWindows().CorreApp("Error de Conección")) << "its load ran to the end";
    // declform outlives the host that started it: end it by the pid its lock holds.
    const qint64 pid = config::PidInstancia("declform");
    ASSERT_GT(pid, 0);
    kill(static_cast<pid_t>(pid), SIGTERM);
    kelvoran.kill();
    kelvoran.waitForFinished();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
