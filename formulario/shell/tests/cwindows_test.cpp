// The host check against a real X server (run under xvfb-run).
#include "formulario/shell/cwindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>
#include <vector>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Top-level windows made with Xlib, destroyed with the fixture.
class CWindows : public ::testing::Test {
protected:
    void SetUp() override {
        d_ = XOpenDisplay(nullptr);
        ASSERT_NE(d_, nullptr) << "sin servidor X (DISPLAY)";
    }
    void TearDown() override {
        for (Window w : creadas_) XDestroyWindow(d_, w);
        XSync(d_, 0);
        XCloseDisplay(d_);
    }

    Window crea(Window padre = 0) {
        if (!padre) padre = DefaultRootWindow(d_);
        Window w = XCreateSimpleWindow(d_, padre, 10, 10, 100, 80, 0, 0, 0);
        creadas_.push_back(w);
        return w;
    }
    void netWmName(Window w, const QByteArray& utf8) {
        XChangeProperty(d_, w, XInternAtom(d_, "_NET_WM_NAME", 0),
                        XInternAtom(d_, "UTF8_STRING", 0), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.constData()), utf8.size());
    }
    void wmName(Window w, const QByteArray& latin1) {
        XChangeProperty(d_, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(latin1.constData()), latin1.size());
    }
    void wmState(Window w, long estado) {
        Atom a = XInternAtom(d_, "WM_STATE", 0);
        long datos[2] = {estado, 0};
        XChangeProperty(d_, w, a, a, 32, PropModeReplace, reinterpret_cast<unsigned char*>(datos),
                        2);
    }
    void muestra(Window w) { XMapWindow(d_, w); }
    bool host() {
        XSync(d_, 0);
        return cWindows().CorreApp("Kelvoran");
    }

    Display* d_ = nullptr;
    std::vector<Window> creadas_;
};

TEST_F(CWindows, VentanaVisibleConElTituloExactoEsElAnfitrion) {
    EXPECT_FALSE(host());
    Window w = crea();
    netWmName(w, "Kelvoran");
    wmName(w, "Kelvoran");
    muestra(w);
    EXPECT_TRUE(host());
}

TEST_F(CWindows, ElTituloDebeCoincidirExactamente) {
    // Letter case, a trailing blank, a leading blank, a longer title.
    for (const char* titulo : {"kelvoran", "KELVORAN", "Kelvoran ", " Kelvoran", "Kelvoran 2018"}) {
        Window w = crea();
        netWmName(w, titulo);
        wmName(w, titulo);
        muestra(w);
        EXPECT_FALSE(host()) << '"' << titulo << '"';
        XDestroyWindow(d_, w);
        creadas_.pop_back();
    }
}

TEST_F(CWindows, VentanaOcultaNoEsElAnfitrionUnaMinimizadaSi) {
    Window oculta = crea();
    netWmName(oculta, "Kelvoran");
    EXPECT_FALSE(host());
    // Withdrawn by its manager: still hidden.
    wmState(oculta, 0);
    EXPECT_FALSE(host());
    // Iconic: the manager unmapped it, the user sees it minimised.
    wmState(oculta, 3);
    EXPECT_TRUE(host());
}

TEST_F(CWindows, NetWmNamePrevaleceSobreWmName) {
    Window w = crea();
    wmName(w, "Kelvoran");
    muestra(w);
    EXPECT_TRUE(host()) << "solo WM_NAME";
    netWmName(w, "Otra");
    EXPECT_FALSE(host()) << "_NET_WM_NAME nombra otra ventana";
}

TEST_F(CWindows, VentanaClienteDentroDelMarcoDelGestor) {
    Window marco = crea();
    Window cliente = crea(marco);
    netWmName(cliente, "Kelvoran");
    wmState(cliente, 1);
    muestra(cliente);
    EXPECT_FALSE(host()) << "marco no mapeado";
    muestra(marco);
    EXPECT_TRUE(host());
}

// A manager's frame may carry a title of its own (i3's "[i3 con] container
// around ..."): the client's title is the window's, the frame's never counts.
TEST_F(CWindows, ElTituloDelMarcoNoCuenta) {
    struct Caso {
        const char* marco;
        const char* cliente;
        bool host;
    };
    const Caso casos[] = {{"[i3 con] container around 0x55d1c0a3e2f0", "Kelvoran", true},
                          {"Kelvoran", "Otra", false},
                          {"Kelvoran", "", false}};
    for (const Caso& c : casos) {
        Window marco = crea();
        Window cliente = crea(marco);
        netWmName(marco, c.marco);
        if (*c.cliente) netWmName(cliente, c.cliente);
        wmState(cliente, 1);
        muestra(cliente);
        muestra(marco);
        EXPECT_EQ(host(), c.host) << '"' << c.marco << "\" / \"" << c.cliente << '"';
        XDestroyWindow(d_, marco);
        creadas_.resize(creadas_.size() - 2);
    }
}

// With a manager running (it holds WM_S0), a child of the root it did not
// frame is none of the programs' windows; the client list the manager keeps
// names its clients wherever they are in the tree.
TEST_F(CWindows, ConGestorCuentanSusClientes) {
    Window gestor = crea();
    XSetSelectionOwner(d_, XInternAtom(d_, "WM_S0", 0), gestor, CurrentTime);
    Window suelta = crea();
    netWmName(suelta, "Kelvoran");
    muestra(suelta);
    EXPECT_FALSE(host()) << "sin marco de un gestor que corre";
    Window w = crea();
    muestra(w);
    for (int i = 0; i < 5; ++i) {
        w = crea(w);
        muestra(w);
    }
    netWmName(w, "Kelvoran");
    wmState(w, 1);
    EXPECT_FALSE(host()) << "más hondo de lo que se busca";
    const Window raiz = DefaultRootWindow(d_);
    const Atom lista = XInternAtom(d_, "_NET_CLIENT_LIST", 0);
    XChangeProperty(d_, raiz, lista, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&w), 1);
    EXPECT_TRUE(host()) << "nombrada por la lista del gestor";
    XDeleteProperty(d_, raiz, lista);
}

// A manager keeps its clients where the user put them: i3 unmaps a window on
// another workspace or in its scratchpad and marks it Withdrawn, and still
// lists it. A window its program hid is gone from the list.
TEST_F(CWindows, ListadoPorElGestorCuentaAunqueNoSeVea) {
    Window gestor = crea();
    XSetSelectionOwner(d_, XInternAtom(d_, "WM_S0", 0), gestor, CurrentTime);
    Window marco = crea();
    Window w = crea(marco);
    netWmName(w, "Kelvoran");
    wmState(w, 0);
    const Window raiz = DefaultRootWindow(d_);
    const Atom lista = XInternAtom(d_, "_NET_CLIENT_LIST", 0);
    EXPECT_FALSE(host()) << "retirada, fuera de la lista";
    XChangeProperty(d_, raiz, lista, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&w), 1);
    EXPECT_TRUE(host()) << "retirada por el gestor, en su lista";
    XDeleteProperty(d_, raiz, lista);
}

TEST_F(CWindows, TituloNoAsciiSeComparaComoTexto) {
    Window w = crea();
    netWmName(w, QString("Declaración").toUtf8());
    wmName(w, QString("Declaración").toLatin1());
    muestra(w);
    XSync(d_, 0);
    EXPECT_TRUE(cWindows().CorreApp("Declaración"));
    EXPECT_FALSE(cWindows().CorreApp("Declaracion"));
}

// A Qt window as the host, under the run's window manager when there is
// one (CTest runs this on i3's and xfwm4's desktops too, whose frames are
// windows of their own, i3's titled): the check reads the window's own
// title, exactly, and counts it shown or minimised, never hidden.
TEST_F(CWindows, VentanaQtTituladaKelvoran) {
    enum Estado { Mostrada, Minimizada, Oculta };
    struct Caso {
        const char* titulo;
        Estado estado;
        bool host;
    };
    const Caso casos[] = {{"Kelvoran", Mostrada, true},  {"Kelvoran", Minimizada, true},
                          {"Kelvoran", Oculta, false},   {"Kelvoran ", Mostrada, false},
                          {"kelvoran", Mostrada, false}, {"KELVORAN", Minimizada, false}};
    // the check's answer once the manager has done what was asked
    const auto espera = [](const QString& titulo, bool esperado) {
        QElapsedTimer t;
        t.start();
        bool r = !esperado;
        while ((r = cWindows().CorreApp(titulo)) != esperado && t.elapsed() < 5000)
            QTest::qWait(50);
        return r;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.titulo) + (c.estado == Mostrada     ? " mostrada"
                                              : c.estado == Minimizada ? " minimizada"
                                                                       : " oculta"));
        QWidget ventana;
        ventana.setWindowTitle(c.titulo);
        ventana.resize(200, 100);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        EXPECT_TRUE(espera(c.titulo, true)) << "shown, found by its own title";
        if (c.estado == Minimizada) {
            ventana.showMinimized();
            // a manager without minimising (i3) leaves it shown
            (void)QTest::qWaitFor([&] { return !ventana.windowHandle()->isExposed(); }, 2000);
        } else if (c.estado == Oculta) {
            ventana.hide();
            EXPECT_FALSE(espera(c.titulo, false)) << "hidden";
        }
        QTest::qWait(100);
        EXPECT_EQ(cWindows().CorreApp("Kelvoran"), c.host);
    }
}

TEST(CWindowsSinPantalla, SinPantallaNoHayAnfitrion) {
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    EXPECT_FALSE(cWindows::HayPantalla());
    EXPECT_FALSE(cWindows().CorreApp("Kelvoran"));
    qputenv("DISPLAY", display);
    EXPECT_TRUE(cWindows::HayPantalla());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
