// declform's start against a real X server (run under xvfb-run): the host
// window, the single instance and the main window, in that order.
#include "formulario/shell/arranque.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <cstdio>
#include <thread>

#include "comun/config/instancia.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/shell/conexion.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/mdifrm.h"
#include "pruebas/suite_prueba.h"

namespace {

// The texts are compared whole, so a changed accent or blank in either refusal fails the tests.
const QString kHost = "Debe ejecutar este módulo desde el Integrador del QVR";
const QString kInstancia = "La Aplicación ya se encuentra en ejecución";

// Runs arranque::Main() with a recorder for its messages and, where a test asks for it, a second
// process that holds the lock. The state in estado is global, so it is reset on both sides of each
// test.
class Arranque : public ::testing::Test {
protected:
    void SetUp() override {
        estado::Reinicia();
        // Windows of the previous test are gone from the server.
        arnes::Procesa();
        QApplication::sync();
    }
    void TearDown() override {
        if (otro_.state() != QProcess::NotRunning) {
            otro_.kill();
            otro_.waitForFinished();
        }
        // The window goes before the database is closed, and objUtilitario is deleted before
        // Reinicia resets the state that holds its pointer. After a refused start there is no main
        // window, and deleting null does nothing.
        delete MDIFrm::Existente();
        comunes::CierraBase();
        delete estado::objUtilitario;
        estado::Reinicia();
    }

    // Another declform: a process holding declform's lock.
    void otraInstancia() {
        // Starts this same executable again; main() sees --bloquea and becomes the lock holder.
        // Its stdout stays readable here for the ready line, while its errors go to the test's own
        // output.
        otro_.setProgram(QApplication::applicationFilePath());
        otro_.setArguments({"--bloquea"});
        otro_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        otro_.start();
        ASSERT_TRUE(otro_.waitForStarted());
        // It says so once it holds the lock.
        ASSERT_TRUE(otro_.waitForReadyRead(60000));
        ASSERT_TRUE(config::EnEjecucion("declform"));
    }
    void host(QWidget& w) {
        w.setWindowTitle("Kelvoran");
        w.show();
        arnes::Procesa();
        QApplication::sync();
    }

    pruebas::SuitePrueba suite_;
    mensajes::GrabadoraInstalada grabadora_;
    QProcess otro_;
};

// Both obstacles are present, no host and a lock already held, yet just the host message appears:
// the host is checked first.
TEST_F(Arranque, SinAnfitrionSoloSuMensaje) {
    otraInstancia();
    EXPECT_FALSE(arranque::Main());
    ASSERT_EQ(grabadora_->cajas().size(), 1u);
    const mensajes::Caja& c = grabadora_->cajas()[0];
    EXPECT_EQ(c.texto, kHost);
    EXPECT_EQ(c.titulo, "Error al ejecutar el módulo");
    EXPECT_EQ(c.icono(), mensajes::Icono::Critico);
    EXPECT_EQ(c.respuestas(), std::vector<mensajes::Respuesta>{mensajes::vbOK});
    EXPECT_EQ(MDIFrm::Existente(), nullptr);
    EXPECT_NE(estado::objUtilitario, nullptr) << "creado antes que nada";
}

// One trailing blank in the title is enough for the window not to count as the host.
TEST_F(Arranque, VentanaConOtroTituloNoEsAnfitrion) {
    QWidget casi;
    host(casi);
    casi.setWindowTitle("Kelvoran ");
    arnes::Procesa();
    QApplication::sync();
    EXPECT_FALSE(arranque::Main());
    EXPECT_EQ(grabadora_->textos(), QStringList{kHost});
}

// The host is there this time, so the start gets as far as the lock and is refused by it.
TEST_F(Arranque, SegundaInstanciaSeRechaza) {
    QWidget h;
    host(h);
    otraInstancia();
    EXPECT_FALSE(arranque::Main());
    ASSERT_EQ(grabadora_->cajas().size(), 1u);
    const mensajes::Caja& c = grabadora_->cajas()[0];
    EXPECT_EQ(c.texto, kInstancia);
    EXPECT_EQ(c.titulo, "Declaración Pago Anual Impuesto a la Renta");
    EXPECT_EQ(c.icono(), mensajes::Icono::Informacion);
    EXPECT_EQ(c.respuestas(), std::vector<mensajes::Respuesta>{mensajes::vbOK});
    EXPECT_EQ(MDIFrm::Existente(), nullptr);
}

TEST_F(Arranque, ConAnfitrionYSinOtraCopiaApareceLaPrincipal) {
    QWidget h;
    host(h);
    ASSERT_TRUE(arranque::Main());
    EXPECT_TRUE(grabadora_->textos().isEmpty()) << grabadora_->textos().join("\n").toStdString();
    ASSERT_NE(MDIFrm::Existente(), nullptr);
    EXPECT_TRUE(MDIFrm::Existente()->isVisible());
    EXPECT_NE(estado::BaseDatos, nullptr);
    EXPECT_TRUE(config::EnEjecucion("declform")) << "el bloqueo se mantiene mientras corre";
}

}  // namespace

int main(int argc, char** argv) {
    // Handled before QApplication and the test framework, so the child runs no tests. It prints
    // after taking the lock and flushes, because stdout to a pipe is buffered and the parent waits
    // for that line. The sleep keeps the lock until TearDown kills the child, and ends it after
    // 120 seconds otherwise.
    if (argc == 2 && QByteArray(argv[1]) == "--bloquea") {
        config::Instancia i("declform");
        if (!i.adquiere()) return 1;
        std::printf("bloqueado\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::seconds(120));
        return 0;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
