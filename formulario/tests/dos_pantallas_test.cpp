// Two monitors side by side (the offscreen platform's configuration file):
// the windows the main window opens come up on the monitor it stands on.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include "formulario/controles/pruebas/arnes.h"
#include "formulario/shell/mdifrm.h"
#include "formulario/shell/ventanas.h"
#include "formulario/tests/dialogos_prueba.h"

namespace {

using namespace prueba_dialogos;

class DosPantallas : public Dialogos {
protected:
    void TearDown() override {
        delete MDIFrm::Existente();
        Dialogos::TearDown();
    }
};

// With the main window on either monitor, the form and the print chooser it
// opens come up inside that monitor's available area.
TEST_F(DosPantallas, LasVentanasAbrenEnElMonitorDeLaPrincipal) {
    const QList<QScreen*> pantallas = QGuiApplication::screens();
    ASSERT_EQ(pantallas.size(), 2) << "pantallas_dos.json";
    for (QScreen* monitor : pantallas) {
        SCOPED_TRACE(monitor->name().toStdString());
        const QRect util = monitor->availableGeometry();
        MDIFrm* principal = MDIFrm::Instancia();
        principal->move(util.topLeft() + QPoint(100, 60));
        arnes::Muestra(principal);
        ASSERT_TRUE(util.contains(principal->frameGeometry()));
        QStringList fuera;
        const auto revisa = [&](controles::Ventana* w) {
            const QRect f = w->frameGeometry();
            if (!util.contains(f))
                fuera << QStringLiteral("%1 en %2,%3 %4x%5")
                             .arg(w->objectName())
                             .arg(f.x())
                             .arg(f.y())
                             .arg(f.width())
                             .arg(f.height());
            w->Descarga();
        };
        arnes::Guion<controles::Ventana> guion;
        guion.pon({[](controles::Ventana* w) { arnes::Clic(arnes::Busca<QWidget>(w, "OKButton")); },
                   revisa, revisa});
        ventanas::EstableceMostrador(guion.mostrador());
        arnes::Busca<QAction>(principal, "mnuNueva")->trigger();
        arnes::Busca<QAction>(principal, "mnuImprimir")->trigger();
        EXPECT_EQ(guion.abiertas(), QStringList({"Dialog_Inicial", "FrmKXI", "FrmTipPrnR"}));
        EXPECT_TRUE(fuera.isEmpty()) << fuera.join("\n").toStdString();
        delete principal;
    }
}

}  // namespace
