/*
 * Posts failing events to an object and checks that an exception leaving its handler ends as one
 * recorded message box, after which the event loop goes on. The recorder g is created first in
 * each test, so the boxes are captured there. The second test also checks that a failure takes
 * down the hourglass.
 */
#include "formulario/shell/aplicacion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/puntero.h"

namespace {

// A handler that fails the way an untrapped statement error does.
class Fallador : public QObject {
public:
    int veces = 0;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        // The first user event throws a database error and later ones a plain runtime_error, so
        // two posts cover both forms of message.
        if (++veces == 1) throw datos::ErrorBase(3078, "no such table: TMPFKXECASEF");
        throw std::runtime_error("otro fallo");
    }
};

TEST(Aplicacion, UnErrorNoAtrapadoSeMuestraYElProgramaSigue) {
    mensajes::GrabadoraInstalada g;
    Fallador f;
    QCoreApplication::postEvent(&f, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&f, new QEvent(QEvent::User));
    // Delivers both posted events; veces reaches 2 only if the first exception did not end the
    // processing.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.veces, 2);
    ASSERT_EQ(g->cajas().size(), 2u);
    EXPECT_EQ(g->cajas()[0].texto, "Error Número : 3078\nno such table: TMPFKXECASEF");
    EXPECT_EQ(g->cajas()[0].icono(), mensajes::Icono::Critico);
    EXPECT_EQ(g->cajas()[1].texto, "otro fallo");
}

// A command that put up the hourglass and failed: the user is back in the
// program, with the default pointer.
TEST(Aplicacion, UnErrorNoAtrapadoDejaElPunteroNormal) {
    mensajes::GrabadoraInstalada g;
    Fallador f;
    controles::PunteroEspera();
    QCoreApplication::postEvent(&f, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ASSERT_EQ(g->cajas().size(), 1u);
    EXPECT_FALSE(controles::PunteroEnEspera());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    Aplicacion app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
