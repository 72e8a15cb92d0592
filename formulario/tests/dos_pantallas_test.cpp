// Monitors side by side (the offscreen platform's configuration file): the
// windows the main window opens come up on the monitor it stands on. The
// preview is larger than the first monitor and the third.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <cstdlib>
#include <vector>

#include "comun/mensajes/avance.h"
#include "formulario/controles/avanceqt.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/impresion/frmpreview.h"
#include "formulario/shell/mdifrm.h"
#include "formulario/shell/ventanas.h"
#include "formulario/tests/dialogos_prueba.h"

namespace {

using namespace prueba_dialogos;

class DosPantallas : public Dialogos {
protected:
    QStringList aVaciar() const override { return {"CLAVES", "CONT", "CAB", "HCAB"}; }
    void TearDown() override {
        delete MDIFrm::Existente();
        Dialogos::TearDown();
    }
    // The main window shown near the corner of the monitor's available area.
    static MDIFrm* PrincipalEn(const QRect& util) {
        MDIFrm* principal = MDIFrm::Instancia();
        principal->move(util.topLeft() + QPoint(100, 60));
        arnes::Muestra(principal);
        return principal;
    }
};

// "name at x,y wxh" for a frame outside the area; empty inside it.
QString FueraDel(const QRect& util, const QString& nombre, const QRect& f) {
    if (util.contains(f)) return QString();
    return QStringLiteral("%1 en %2,%3 %4x%5")
        .arg(nombre)
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height());
}

// With the main window on any monitor, the form and the print chooser it
// opens come up inside that monitor's available area.
TEST_F(DosPantallas, LasVentanasAbrenEnElMonitorDeLaPrincipal) {
    const QList<QScreen*> pantallas = QGuiApplication::screens();
    ASSERT_EQ(pantallas.size(), 3) << "pantallas_tres.json";
    for (QScreen* monitor : pantallas) {
        SCOPED_TRACE(monitor->name().toStdString());
        const QRect util = monitor->availableGeometry();
        MDIFrm* principal = PrincipalEn(util);
        ASSERT_TRUE(util.contains(principal->frameGeometry()));
        QStringList fuera;
        const auto revisa = [&](controles::Ventana* w) {
            if (const QString f = FueraDel(util, w->objectName(), w->frameGeometry()); !f.isEmpty())
                fuera << f;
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

// The dialogs the program centres on the main window, opened as its menus
// open them with the main window at a place of each of two monitors: each
// frame's centre on the main window's as the dialog first appears (its load
// done, its lists filled), and Escape at its first focus closes it (the
// restore dialog's is a read-only box).
TEST_F(DosPantallas, LosDialogosCentradosQuedanAlCentroDeLaPrincipal) {
    suite().agregaUsuario("USUARIO", "0");
    suite().agregaContribuyente("20100000001", "COMERCIALIZADORA ANDINA DEL SUR SAC", "USUARIO");
    pruebas::InsertaFila(db(), "CAB", {{"doc_id_d", "20100000001"}});
    pruebas::InsertaFila(
        db(), "HCAB", {{"doc_id_d", "20100000001"}, {"correl", "001"}, {"fec_env", "2019-01-10"}});
    const struct {
        const char* pantalla;
        QPoint lugar;  // from the monitor's corner
    } lugares[] = {{"Izquierda", {300, 150}}, {"Derecha", {900, 400}}};
    for (const auto& l : lugares) {
        SCOPED_TRACE(l.pantalla);
        QScreen* monitor = nullptr;
        for (QScreen* s : QGuiApplication::screens())
            if (s->name() == l.pantalla) monitor = s;
        ASSERT_TRUE(monitor) << "pantallas_tres.json";
        MDIFrm* principal = MDIFrm::Instancia();
        arnes::Muestra(principal);
        principal->resize(700, 500);
        principal->move(monitor->geometry().topLeft() + l.lugar);
        arnes::Procesa();
        ASSERT_EQ(principal->frameGeometry().topLeft(), monitor->geometry().topLeft() + l.lugar);
        QStringList fuera, abiertas;
        const auto mide = [&](controles::Ventana* w) {
            arnes::Procesa();
            const QPoint d = w->frameGeometry().center() - principal->frameGeometry().center();
            if (std::abs(d.x()) > 3 || std::abs(d.y()) > 3)
                fuera << QStringLiteral("%1: %2,%3").arg(w->objectName()).arg(d.x()).arg(d.y());
        };
        const auto escape = [&](controles::Ventana* w) {
            QWidget* foco = arnes::ConFoco(w);
            arnes::Tecla(foco ? foco : w, Qt::Key_Escape);
            arnes::Procesa();
            if (!w->isVisible()) return;
            abiertas << w->objectName() + " (" + (foco ? foco->objectName() : QString()) + ")";
            w->Descarga();
        };
        const auto centrada = [&](controles::Ventana* w) {
            mide(w);
            escape(w);
        };
        arnes::Guion<controles::Ventana> guion;
        guion.pon({// Modificar: the notice, then the stored declarations
                   [](controles::Ventana* w) { arnes::Clic(arnes::Busca<QWidget>(w, "OKButton")); },
                   centrada,
                   // Recuperar Declaración: the sent list, its Recuperar
                   [&](controles::Ventana* w) {
                       mide(w);
                       arnes::Usuario(w).Clic("CmdOpciones(0)");
                       escape(w);
                   },
                   centrada,  // the restore dialog
                   centrada, centrada, centrada});
        ventanas::EstableceMostrador(guion.mostrador());
        for (const char* menu :
             {"mnuModificar", "Recuperar", "mnuDocIdent", "mnuAcercade", "mnuImprimir"})
            arnes::Busca<QAction>(principal, menu)->trigger();
        EXPECT_EQ(guion.abiertas(),
                  QStringList({"Dialog_Inicial", "FrmContAbrir", "FrmContAbrirEnv", "FrmRecuperar",
                               "FrmConsultas", "frmAcercade", "FrmTipPrnR"}));
        EXPECT_TRUE(fuera.isEmpty()) << fuera.join("\n").toStdString();
        EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join("\n").toStdString();
        delete principal;
    }
}

// Every window shown while it lives, with its frame and whether it was
// maximised as it hides: where the user saw it.
class Mostradas : public QObject {
public:
    struct Mostrada {
        QString nombre;
        QRect marco;
        QSize tamano;
        bool maximizada;
    };
    Mostradas() { qApp->installEventFilter(this); }
    ~Mostradas() override { qApp->removeEventFilter(this); }
    std::vector<Mostrada> lista;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Hide || e->spontaneous() || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (w->isWindow())
            lista.push_back({w->objectName(), w->frameGeometry(), w->size(), w->isMaximized()});
        return false;
    }
};

// A stored declaration previewed from the chooser, the main window on
// another monitor than the first: the progress, the page-range window and
// the preview come up inside the main window's monitor, fitted for it: the
// preview at its own size where it fits, shrunk or maximised where not.
TEST_F(DosPantallas, LaVistaPreviaAbreEnElMonitorDeLaPrincipal) {
    suite().agregaUsuario("USUARIO", "0");
    suite().agregaContribuyente("20100000001", "EMPRESA UNO");
    pruebas::InsertaFila(db(), "CAB", {{"doc_id_d", "20100000001"}});
    auto avanceAnterior = mensajes::instalaAvance(std::make_unique<controles::AvanceQt>(0));
    const struct {
        const char* pantalla;
        bool cabe;  // the preview, at its own size
    } casos[] = {{"Derecha", true}, {"Chica", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pantalla);
        QScreen* monitor = nullptr;
        for (QScreen* s : QGuiApplication::screens())
            if (s->name() == c.pantalla) monitor = s;
        ASSERT_TRUE(monitor) << "pantallas_tres.json";
        const QRect util = monitor->availableGeometry();
        MDIFrm* principal = PrincipalEn(util);
        Mostradas mostradas;
        arnes::Guion<controles::Ventana> guion;
        guion.pon({[](controles::Ventana* w) {
                       arnes::Usuario u(w);
                       u.Clic("CmdImprimir(0)");  // Preliminar
                       u.Clic("CmdImprimir(2)");
                   },
                   [](controles::Ventana* w) {
                       arnes::Usuario u(w);
                       u.Escribe("txtPagHasta", "1");
                       u.Clic("cmdAccion(0)");
                       u.Clic("cmdAccion(1)");
                   },
                   [](controles::Ventana* w) {
                       auto* salir =
                           arnes::Busca<QToolBar>(w, "tlbPrevia")
                               ->widgetForAction(arnes::Busca<QAction>(w, "tlbPrevia(5)"));
                       arnes::Usuario(w).Clic(salir);
                   }});
        ventanas::EstableceMostrador(guion.mostrador());
        arnes::Busca<QAction>(principal, "mnuImprimir")->trigger();
        EXPECT_EQ(guion.abiertas(), QStringList({"FrmTipPrnR", "frmImpxPag", "frmPreview"}));
        QStringList nombres, fuera;
        for (const Mostradas::Mostrada& m : mostradas.lista) {
            nombres << m.nombre;
            if (const QString f = FueraDel(util, m.nombre, m.marco); !f.isEmpty()) fuera << f;
            if (m.nombre == "frmPreview" && c.cabe) {
                EXPECT_FALSE(m.maximizada);
                const QSize propio = frmPreview().size();
                EXPECT_EQ(m.tamano, propio) << m.tamano.width() << "x" << m.tamano.height();
            }
        }
        EXPECT_TRUE(nombres.contains("frmAvance")) << nombres.join(" ").toStdString();
        EXPECT_TRUE(nombres.contains("frmPreview")) << nombres.join(" ").toStdString();
        EXPECT_TRUE(fuera.isEmpty()) << fuera.join("\n").toStdString();
        delete principal;
    }
    mensajes::instalaAvance(std::move(avanceAnterior));
}

}  // namespace
