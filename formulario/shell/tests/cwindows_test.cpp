// The host check against a real X server (run under xvfb-run).
#include "formulario/shell/cwindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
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

TEST_F(CWindows, TituloNoAsciiSeComparaComoTexto) {
    Window w = crea();
    netWmName(w, QString("Declaración").toUtf8());
    wmName(w, QString("Declaración").toLatin1());
    muestra(w);
    XSync(d_, 0);
    EXPECT_TRUE(cWindows().CorreApp("Declaración"));
    EXPECT_FALSE(cWindows().CorreApp("Declaracion"));
}

TEST_F(CWindows, VentanaQtTituladaKelvoran) {
    QWidget ventana;
    ventana.setWindowTitle("Kelvoran");
    ventana.show();
    QApplication::processEvents();
    QApplication::sync();
    EXPECT_TRUE(host());
    ventana.hide();
    QApplication::sync();
    EXPECT_FALSE(host());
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
