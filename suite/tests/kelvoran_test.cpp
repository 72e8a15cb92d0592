// The stand-in host end to end, on the run's X server: its window is the
// host, and with --declform it brings declform's main window up beside it.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <string>
#include <vector>

#include "comun/config/instancia.h"
#include "formulario/shell/cwindows.h"
#include "pruebas/omision.h"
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

// Whether the process holds the file open (a link of /proc/<pid>/fd names it),
// polled until it does or ms have passed.
bool esperaAbierto(qint64 pid, const QString& archivo, int ms = 30000) {
    const QString buscado = QFileInfo(archivo).canonicalFilePath();
    const QDir fd(QString("/proc/%1/fd").arg(pid));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        for (const QFileInfo& f : fd.entryInfoList(QDir::Files | QDir::System))
            if (f.symLinkTarget() == buscado) return true;
        QThread::msleep(100);
    }
    return false;
}

// Ends the host and the declform it started on every path out of the test,
// a failed assertion included: a declform left behind would hold the X
// server's next clients and the run up. One that comes up late is waited for
// a few seconds.
struct Limpieza {
    QProcess& kelvoran;
    ~Limpieza() {
        kelvoran.kill();
        kelvoran.waitForFinished();
        QElapsedTimer t;
        t.start();
        while (!config::EnEjecucion("declform") && t.elapsed() < 5000) QThread::msleep(100);
        // Only a lock still held names a live declform.
        const qint64 pid = config::EnEjecucion("declform") ? config::PidInstancia("declform") : 0;
        if (pid > 0) kill(static_cast<pid_t>(pid), SIGTERM);
    }
};

// Ends the processes a test started, on every path out of it.
struct Termina {
    std::vector<QProcess*> procesos;
    ~Termina() {
        for (QProcess* p : procesos) {
            p->kill();
            p->waitForFinished();
        }
    }
};

// On a Wayland session (CTest runs this on weston with XWayland too) the
// programs would take Wayland if Qt could: without its Wayland platform the
// case shows nothing.
bool QtTieneWayland() {
    const QDir d(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
    return !d.entryList({"*qwayland*"}, QDir::Files).isEmpty();
}

TEST(Kelvoran, SuVentanaArrancaDeclform) {
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland" && !QtTieneWayland())
        KOLPA_OMITE("Qt sin su plataforma Wayland (qt6-wayland)");
    pruebas::SuitePrueba suite;
    QProcess kelvoran;
    const Limpieza limpieza{kelvoran};
    kelvoran.setProcessChannelMode(QProcess::ForwardedChannels);
    kelvoran.start(KELVORAN, {"--declform"});
    ASSERT_TRUE(kelvoran.waitForStarted());
    EXPECT_TRUE(espera("Kelvoran"));
    EXPECT_TRUE(espera(kTituloDeclform)) << "la ventana principal de declform";
    EXPECT_TRUE(config::EnEjecucion("declform"));
    // declform outlives the host that started it: end it by the pid its lock holds.
    const qint64 pid = config::PidInstancia("declform");
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(esperaAbierto(pid, suite.archivoBase())) << "su carga abrió la base de la suite";
    EXPECT_FALSE(cWindows().CorreApp("Error de Conección"));
}

// Without the host, declform on a platform other than X's says on the
// console why it cannot see one, before its refusal; on X's it does not.
TEST(Kelvoran, OtraPlataformaSinAnfitrionLoDiceEnLaConsola) {
    const QString linea =
        "declform: QT_QPA_PLATFORM=offscreen: la ventana del Integrador se "
        "busca en el servidor X, que esa plataforma no usa; quite "
        "QT_QPA_PLATFORM o póngala en xcb\n";
    for (const char* plataforma : {"offscreen", ""}) {
        SCOPED_TRACE(plataforma);
        pruebas::SuitePrueba suite;
        QProcess declform;
        const Termina termina{{&declform}};
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        if (*plataforma)
            entorno.insert("QT_QPA_PLATFORM", plataforma);
        else
            entorno.remove("QT_QPA_PLATFORM");
        declform.setProcessEnvironment(entorno);
        declform.start(DECLFORM, {});
        ASSERT_TRUE(declform.waitForStarted());
        QString consola;
        QElapsedTimer t;
        t.start();
        // the refusal: its box on the X server, or the console's line
        while (t.elapsed() < 15000 && !consola.contains(linea) &&
               !cWindows().CorreApp("Error al ejecutar el módulo")) {
            declform.waitForReadyRead(100);
            consola += QString::fromUtf8(declform.readAllStandardError());
        }
        consola += QString::fromUtf8(declform.readAllStandardError());
        EXPECT_EQ(consola.contains(linea), *plataforma != 0) << consola.toStdString();
        if (!*plataforma) {
            EXPECT_TRUE(cWindows().CorreApp("Error al ejecutar el módulo"));
        }
    }
}

// A QT_QPA_PLATFORM that cannot start (Wayland with no compositor answering,
// a plugin that is not there) ends both programs with their one console line
// naming the variable and its mend, and the refusal's status, not in Qt.
TEST(Kelvoran, PlataformaQueNoArrancaLoDiceEnLaConsola) {
    const bool conWayland = QtTieneWayland();
    for (const char* programa : {"declform", "kelvoran"})
        for (const char* plataforma : {"wayland", "ninguna"}) {
            SCOPED_TRACE(std::string(programa) + " " + plataforma);
            if (QLatin1String(plataforma) == "wayland" && !conWayland) continue;
            pruebas::SuitePrueba suite;
            QProcess p;
            const Termina termina{{&p}};
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            entorno.insert("QT_QPA_PLATFORM", plataforma);
            // no compositor answers on this name, whatever the session
            entorno.insert("WAYLAND_DISPLAY", "kolpa-sin-compositor");
            p.setProcessEnvironment(entorno);
            p.start(QLatin1String(programa) == "declform" ? DECLFORM : KELVORAN, {});
            ASSERT_TRUE(p.waitForStarted());
            ASSERT_TRUE(p.waitForFinished(15000)) << "sigue abierto";
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), 1);
            EXPECT_EQ(p.readAllStandardError().toStdString(),
                      std::string(programa) + ": QT_QPA_PLATFORM=" + plataforma +
                          ": esa plataforma no se puede iniciar; quite QT_QPA_PLATFORM o "
                          "póngala en xcb\n");
        }
}

// The X platform chosen where no X server answers names the display it
// cannot open, as declform does without one, not a mend that cannot help.
TEST(Kelvoran, SinServidorXNombraLaPantalla) {
    for (const char* pantalla : {":59999", ""}) {
        SCOPED_TRACE(pantalla);
        pruebas::SuitePrueba suite;
        QProcess p;
        const Termina termina{{&p}};
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("QT_QPA_PLATFORM", "xcb");
        if (*pantalla)
            entorno.insert("DISPLAY", pantalla);
        else
            entorno.remove("DISPLAY");
        p.setProcessEnvironment(entorno);
        p.start(KELVORAN, {});
        ASSERT_TRUE(p.waitForStarted());
        ASSERT_TRUE(p.waitForFinished(15000)) << "sigue abierto";
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_EQ(p.readAllStandardError().toStdString(),
                  *pantalla ? "kelvoran: sin servidor X: no se puede abrir la pantalla :59999\n"
                            : "kelvoran: sin servidor X: DISPLAY no está definida\n");
    }
}

// i3 unmaps a window on another workspace or in its scratchpad (its
// minimise) and marks it Withdrawn: the host put there still counts, and
// declform started then comes up (CTest runs this case on i3's desktop).
TEST(KelvoranEnI3, AnfitrionEnOtroEspacioOApartado) {
    for (const char* orden : {"move scratchpad", "move container to workspace 2"}) {
        SCOPED_TRACE(orden);
        pruebas::SuitePrueba suite;
        QProcess kelvoran, declform;
        const Termina termina{{&declform, &kelvoran}};
        kelvoran.setProcessChannelMode(QProcess::ForwardedChannels);
        kelvoran.start(KELVORAN, {});
        ASSERT_TRUE(kelvoran.waitForStarted());
        ASSERT_TRUE(espera("Kelvoran"));
        QProcess i3;
        i3.start("i3-msg", {QStringLiteral("[title=\"^Kelvoran$\"] %1").arg(orden)});
        ASSERT_TRUE(i3.waitForFinished()) << "i3-msg";
        ASSERT_EQ(i3.exitCode(), 0) << i3.readAllStandardError().toStdString();
        ASSERT_TRUE(i3.readAllStandardOutput().contains("\"success\":true"));
        declform.setProcessChannelMode(QProcess::ForwardedChannels);
        declform.start(DECLFORM, {});
        ASSERT_TRUE(declform.waitForStarted());
        EXPECT_TRUE(espera(kTituloDeclform, 15000)) << "la ventana principal de declform";
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
