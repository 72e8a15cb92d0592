// The user-level driver: it opens pages through their tabs, refuses what a
// user could not reach, and reports the window a click opens.
#include "formulario/controles/pruebas/usuario.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "formulario/controles/controles.h"
#include "formulario/controles/pruebas/arnes.h"

using namespace controles;

namespace {

// A dialog that refuses to close until it is allowed to.
struct Terca : QDialog {
    bool deja = false;
    int cierres = 0;
    using QDialog::QDialog;
    void closeEvent(QCloseEvent* e) override {
        ++cierres;
        if (deja)
            QDialog::closeEvent(e);
        else
            e->ignore();
    }
};

// Outer strip > inner strip > button; a button on a page switched off; a
// hidden one; one under a label; one that opens a modal dialog, and one
// that opens a dialog refusing to close.
struct Ventana : QWidget {
    Pestanas* fuera;
    Pestanas* dentro;
    CajaTexto* caja;
    int clics = 0;
    Terca* terca = nullptr;

    Ventana() {
        setObjectName("frmPrueba");
        resize(500, 400);
        auto* l = new QVBoxLayout(this);
        fuera = new Pestanas(this, "SSTab1");
        fuera->agregaPestana("Uno");
        QWidget* p2 = fuera->agregaPestana("Dos");
        l->addWidget(fuera);
        auto* l2 = new QVBoxLayout(p2);
        dentro = new Pestanas(p2, "SSTab3");
        dentro->agregaPestana("A");
        QWidget* b = dentro->agregaPestana("B");
        QWidget* c = dentro->agregaPestana("C");
        l2->addWidget(dentro);
        auto* boton = new BotonComando("&Ir", b);
        boton->setObjectName("cmdIr(0)");
        connect(boton, &BotonComando::Click, this, [this] { ++clics; });
        (new QVBoxLayout(b))->addWidget(boton);
        auto* apagado = new BotonComando("&Apagado", c);
        apagado->setObjectName("cmdApagado(0)");
        (new QVBoxLayout(c))->addWidget(apagado);
        dentro->setTabEnabled(2, false);
        auto* oculto = new BotonComando("&Oculto", this);
        oculto->setObjectName("cmdOculto");
        oculto->hide();
        auto* tapado = new BotonComando("&Tapado", this);
        tapado->setObjectName("cmdTapado");
        l->addWidget(tapado);
        auto* modal = new BotonComando("&Modal", this);
        modal->setObjectName("cmdModal");
        l->addWidget(modal);
        connect(modal, &BotonComando::Click, this, [this] {
            QDialog d(this);
            d.setObjectName("dlgHijo");
            d.setWindowTitle("Hijo");
            d.exec();
        });
        auto* terco = new BotonComando("T&erco", this);
        terco->setObjectName("cmdTerco");
        l->addWidget(terco);
        connect(terco, &BotonComando::Click, this, [this] {
            Terca d(this);
            terca = &d;
            d.setObjectName("dlgTerco");
            d.exec();
            terca = nullptr;
        });
        caja = new CajaTexto(this, "txtValor(5)");
        l->addWidget(caja);
        layout()->activate();
        auto* tapa = new QLabel("encima", this);
        tapa->setGeometry(tapado->geometry());
        tapa->raise();
    }
};

TEST(Usuario, AbrePaginasYRehusaLoInalcanzable) {
    Ventana v;
    arnes::Muestra(&v);
    arnes::Usuario u(&v);
    EXPECT_TRUE(u.Clic("cmdIr(0)"));
    EXPECT_EQ(v.clics, 1);
    EXPECT_EQ(v.fuera->Tab(), 1) << "the outer tab was clicked first";
    EXPECT_EQ(v.dentro->Tab(), 1);

    const struct {
        const char* nombre;
        const char* razon;
    } casos[] = {
        {"cmdApagado(0)", "tab 2 \"C\" of SSTab3 is switched off"},
        {"cmdOculto", "hidden"},
        {"cmdTapado", "covered by"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_TRUE(u.Impedimento(c.nombre).startsWith(QString::fromLatin1(c.razon)))
            << u.Impedimento(c.nombre).toStdString();
        EXPECT_NONFATAL_FAILURE(u.Clic(c.nombre), "the user cannot act on");
    }
    // a control disabled itself, and one not on the page the user opened
    u.Control("cmdIr(0)")->setEnabled(false);
    EXPECT_EQ(u.Impedimento("cmdIr(0)"), "disabled");
    EXPECT_NONFATAL_FAILURE(u.Clic("txtValor(9)"), "no control named txtValor(9)");
}

TEST(Usuario, EscribeYTrataLaVentanaQueAbre) {
    Ventana v;
    arnes::Muestra(&v);
    arnes::Usuario u(&v);
    EXPECT_TRUE(u.Escribe("txtValor(5)", "12a"));
    EXPECT_EQ(v.caja->Text(), "12a");
    EXPECT_EQ(u.Foco(), v.caja);
    // Tab goes round to a stop, and passes a hidden control by
    EXPECT_TRUE(u.TabHasta(u.Control("cmdTerco")));
    EXPECT_EQ(u.Foco(), u.Control("cmdTerco"));
    EXPECT_NONFATAL_FAILURE(u.TabHasta(u.Control("cmdOculto")), "Tab does not reach it");

    QString vista;
    const auto abierta = u.Abre([&] { EXPECT_TRUE(u.Clic("cmdModal")); },
                                [&](QWidget* w) { vista = w->windowTitle(); });
    EXPECT_EQ(abierta.nombre, "dlgHijo");
    EXPECT_EQ(abierta.clase, "QDialog");
    EXPECT_TRUE(abierta.modal);
    EXPECT_EQ(vista, "Hijo");
    // closed afterwards; nothing opens on a plain click
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(u.Abre([&] { u.Clic("cmdIr(0)"); }));
}

// A page that makes its button the first time it shows.
struct PaginaTardia : QObject {
    QWidget* pagina;
    bool hecha = false;
    explicit PaginaTardia(QWidget* p) : QObject(p), pagina(p) { p->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show && !hecha) {
            hecha = true;
            auto* b = new BotonComando("&Tarde", pagina);
            b->setObjectName("cmdTarde");
            (new QVBoxLayout(pagina))->addWidget(b);
            b->show();
        }
        return false;
    }
};

// A control not made yet is found through the page the user opens for it:
// the finder gives its place, and the page makes it as it opens; a page the
// user cannot open makes nothing, and the reason is the page's.
TEST(Usuario, LoQueNoEstaHechoSeBuscaAbriendoSuPagina) {
    QWidget v;
    v.setObjectName("frmTarde");
    v.resize(400, 300);
    auto* tira = new Pestanas(&v, "SSTab1");
    tira->agregaPestana("Uno");
    auto* tardia = new PaginaTardia(tira->agregaPestana("Dos"));
    auto* oculta = new PaginaTardia(tira->agregaPestana("Tres"));
    oculta->pagina->setObjectName("paginaOculta");
    tira->setTabVisible(2, false);
    (new QVBoxLayout(&v))->addWidget(tira);
    arnes::Muestra(&v);
    arnes::Usuario u(&v, [&](const QString& n) -> QWidget* {
        if (QWidget* w = v.findChild<QWidget*>(n)) return w;
        return n == "cmdTarde" ? tardia->pagina : n == "cmdOculto" ? oculta->pagina : nullptr;
    });
    EXPECT_FALSE(tardia->hecha);
    EXPECT_TRUE(u.Clic("cmdTarde"));
    EXPECT_TRUE(tardia->hecha);
    EXPECT_EQ(tira->Tab(), 1);
    EXPECT_EQ(u.Impedimento("cmdOculto"), "tab 2 \"Tres\" of SSTab1 is hidden");
    EXPECT_FALSE(oculta->hecha);
}

// The window is closed as by its title bar: it gets the close request and
// may refuse it, which fails the test (the user would be stuck with it).
TEST(Usuario, LaVentanaQueNoSeCierraEsUnaFalla) {
    Ventana v;
    arnes::Muestra(&v);
    arnes::Usuario u(&v);
    int cierres = -1;
    EXPECT_NONFATAL_FAILURE(u.Abre([&] { EXPECT_TRUE(u.Clic("cmdTerco")); },
                                   [&](QWidget*) { cierres = v.terca->cierres; }),
                            "the window dlgTerco \"\" did not close from its title bar");
    EXPECT_EQ(cierres, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "put away, so that the test goes on";
    // allowed, it closes on that request
    const auto abierta =
        u.Abre([&] { EXPECT_TRUE(u.Clic("cmdTerco")); }, [&](QWidget*) { v.terca->deja = true; });
    EXPECT_EQ(abierta.nombre, "dlgTerco");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
