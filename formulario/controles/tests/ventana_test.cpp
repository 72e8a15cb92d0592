#include "formulario/controles/ventana.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/controles.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"

using namespace controles;

namespace {

// A dialog of the kind the program has: a few editing controls, a button
// that writes and Salir; it records what the base ran.
class Prueba : public Ventana {
public:
    CajaTexto* txtNombre;
    ListaDesplegable* cboTipo;
    CasillaVerificacion* chkActivo;
    BotonOpcion* optUno;
    BotonComando* cmdGrabar;
    BotonComando* cmdSalir;
    Etiqueta* lblNombre;

    QStringList sucesos;
    bool cargaFalla = false;
    bool cancelaConsulta = false;
    bool cancelaDescarga = false;
    bool grabaPasa = true;

    Prueba() {
        setObjectName("frmPrueba");
        setWindowTitle("Detalle de Prueba");
        auto* l = new QVBoxLayout(this);
        lblNombre = new Etiqueta("Nombre", this);
        txtNombre = new CajaTexto(this, "txtNombre");
        cboTipo = new ListaDesplegable(this, "cboTipo");
        cboTipo->AddItem("01 UNO");
        chkActivo = new CasillaVerificacion("Activo", this);
        optUno = new BotonOpcion("Uno", this);
        cmdGrabar = new BotonComando("&Grabar", this);
        cmdGrabar->setObjectName("cmdGrabar");
        cmdSalir = new BotonComando("&Salir", this);
        cmdSalir->setObjectName("cmdSalir");
        for (QWidget* w : std::initializer_list<QWidget*>{lblNombre, txtNombre, cboTipo, chkActivo,
                                                          optUno, cmdGrabar, cmdSalir})
            l->addWidget(w);
        PermiteEnSoloLectura(cmdSalir);
        connect(cmdSalir, &BotonComando::Click, this, [this] { SalirConPregunta(); });
        connect(txtNombre, &CajaTexto::Change, this, [this] { Modificado = true; });
    }

protected:
    bool Form_Load() override {
        sucesos << "Load";
        HelpContextID = 1234;
        if (cargaFalla) return false;
        txtNombre->setText(Contexto.RucDeclarante);
        Modificado = false;
        return true;
    }
    void Form_Activate() override { sucesos << "Activate"; }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        sucesos << QStringLiteral("QueryUnload %1").arg(UnloadMode);
        if (cancelaConsulta) Cancel = 1;
    }
    void Form_Unload(int& Cancel) override {
        sucesos << "Unload";
        if (cancelaDescarga) Cancel = 1;
    }
    bool GrabaAlSalir() override {
        sucesos << "Graba";
        return grabaPasa;
    }
};

class VentanaBase : public ::testing::Test {
protected:
    arnes::Escenario esc_;
};

TEST_F(VentanaBase, CargaCorreUnaVezAntesDeMostrarse) {
    Prueba v;
    EXPECT_TRUE(v.sucesos.isEmpty());
    v.Contexto.RucDeclarante = "20100047218";
    arnes::Muestra(&v);
    EXPECT_EQ(v.sucesos, (QStringList{"Load", "Activate"}));
    EXPECT_EQ(v.txtNombre->Text(), "20100047218") << "la carga vio el contexto";
    EXPECT_FALSE(v.Modificado);
    v.hide();
    arnes::Muestra(&v);
    EXPECT_TRUE(v.Carga());
    EXPECT_EQ(v.sucesos.count("Load"), 1);
    EXPECT_TRUE(v.Cargada());
}

TEST_F(VentanaBase, CargaFallidaCierraLaVentanaSinMostrarla) {
    Prueba v;
    v.cargaFalla = true;
    EXPECT_EQ(v.exec(), Ventana::kCargaFallida);
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(v.CargaFallida());
    v.show();
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(v.Carga());
    EXPECT_EQ(v.sucesos, QStringList{"Load"});
}

TEST_F(VentanaBase, ActivacionSoloDesdeOtraVentanaDelPrograma) {
    Prueba a, b;
    arnes::Muestra(&a);
    arnes::Muestra(&b);
    EXPECT_EQ(a.sucesos.count("Activate"), 1);
    EXPECT_EQ(b.sucesos.count("Activate"), 1);
    arnes::Muestra(&a);
    EXPECT_EQ(a.sucesos.count("Activate"), 2);
    // A box of its own (a window that is no form of the program) coming and
    // going is no activation.
    QWidget caja;
    arnes::Muestra(&caja);
    caja.close();
    arnes::Muestra(&a);
    EXPECT_EQ(a.sucesos.count("Activate"), 2);
    // Hidden and shown again: a new activation.
    a.hide();
    a.show();
    QApplication::setActiveWindow(&a);  // the offscreen platform activates no window shown again
    arnes::Procesa();
    EXPECT_EQ(a.sucesos.count("Activate"), 3);
}

TEST_F(VentanaBase, DescargaCorreEnCadaSalidaYCancelConservaLaVentana) {
    struct Caso {
        const char* como;
        std::function<void(Prueba&)> cierra;
        int modo;
    };
    const std::vector<Caso> casos = {
        {"title bar", [](Prueba& v) { v.close(); }, Ventana::vbFormControlMenu},
        {"Descarga", [](Prueba& v) { v.Descarga(); }, Ventana::vbFormCode},
        {"accept", [](Prueba& v) { v.accept(); }, Ventana::vbFormCode},
        {"Escape", [](Prueba& v) { QTest::keyClick(&v, Qt::Key_Escape); }, Ventana::vbFormCode},
    };
    for (const Caso& c : casos) {
        for (int cancela = 0; cancela < 3; ++cancela) {
            Prueba v;
            arnes::Muestra(&v);
            v.sucesos.clear();
            v.cancelaConsulta = cancela == 1;
            v.cancelaDescarga = cancela == 2;
            c.cierra(v);
            arnes::Procesa();
            const QString consulta = QStringLiteral("QueryUnload %1").arg(c.modo);
            if (cancela == 1) {
                EXPECT_EQ(v.sucesos, QStringList{consulta}) << c.como;
            } else {
                EXPECT_EQ(v.sucesos, (QStringList{consulta, "Unload"})) << c.como;
            }
            EXPECT_EQ(v.isVisible(), cancela != 0) << c.como << " cancela " << cancela;
        }
    }
}

// A window without a Cancel button closes on Escape from its controls, a
// read-only box among them, as from its buttons; its key reactions still see
// the key first.
TEST_F(VentanaBase, EscapeCierraDesdeUnaCajaDeSoloLectura) {
    const struct {
        const char* como;
        std::function<QWidget*(Prueba&)> foco;
        bool bloqueada;
    } casos[] = {{"read-only box", [](Prueba& v) { return v.txtNombre; }, true},
                 {"button", [](Prueba& v) { return v.cmdGrabar; }, false},
                 {"check box", [](Prueba& v) { return v.chkActivo; }, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        Prueba v;
        v.txtNombre->setLocked(c.bloqueada);
        int teclas = 0;
        v.txtNombre->KeyPress = [&](int& k) { teclas += k == vbKeyEscape; };
        arnes::Muestra(&v);
        arnes::Tecla(c.foco(v), Qt::Key_Escape);
        arnes::Procesa();
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(teclas, c.bloqueada ? 1 : 0);
    }
}

TEST_F(VentanaBase, F1AbreLaAyudaEnElContextoDeLaVentana) {
    QList<int> pedidas;
    auto anterior = Ventana::EstableceAyuda([&](int id) { pedidas << id; });
    Prueba v;
    arnes::Muestra(&v);
    arnes::Tecla(v.txtNombre, Qt::Key_F1);
    EXPECT_EQ(pedidas, QList<int>{1234});
    Ventana::EstableceAyuda({});
    arnes::Tecla(v.txtNombre, Qt::Key_F1);  // no handler: nothing
    EXPECT_EQ(pedidas.size(), 1);
    Ventana::EstableceAyuda(anterior);
}

TEST_F(VentanaBase, SalirDeUnaVentanaModificadaPregunta) {
    const QString pregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";
    // Unmodified: closes without a question.
    {
        Prueba v;
        arnes::Muestra(&v);
        arnes::Clic(v.cmdSalir);
        EXPECT_FALSE(v.isVisible());
        EXPECT_TRUE(esc_.cajas().empty());
    }
    struct Caso {
        mensajes::Respuesta respuesta;
        bool grabaPasa;
        bool cerrada;
        bool graba;
    };
    for (const Caso& c :
         {Caso{mensajes::vbCancel, true, false, false}, Caso{mensajes::vbNo, true, true, false},
          Caso{mensajes::vbYes, false, false, true}, Caso{mensajes::vbYes, true, true, true}}) {
        esc_.limpia();
        Prueba v;
        v.grabaPasa = c.grabaPasa;
        arnes::Muestra(&v);
        arnes::Escribe(v.txtNombre, "X");
        EXPECT_TRUE(v.Modificado);
        esc_.responde(c.respuesta);
        arnes::Clic(v.cmdSalir);
        ASSERT_EQ(esc_.cajas().size(), 1u);
        EXPECT_EQ(esc_.cajas()[0].texto, pregunta);
        EXPECT_EQ(esc_.cajas()[0].estilo, 35);
        EXPECT_EQ(esc_.cajas()[0].titulo, "Detalle de Prueba");
        EXPECT_EQ(v.isVisible(), !c.cerrada) << c.respuesta;
        EXPECT_EQ(v.sucesos.contains("Graba"), c.graba) << c.respuesta;
    }
}

TEST_F(VentanaBase, DeclaracionEnviadaAbreSoloLectura) {
    Prueba v;
    v.Contexto.DesdeHistorico = true;
    arnes::Muestra(&v);
    for (QWidget* w : std::initializer_list<QWidget*>{v.txtNombre, v.cboTipo, v.chkActivo, v.optUno,
                                                      v.cmdGrabar})
        EXPECT_FALSE(HabilitadoPropio(w)) << w->objectName().toStdString();
    EXPECT_TRUE(HabilitadoPropio(v.cmdSalir));
    EXPECT_TRUE(HabilitadoPropio(v.lblNombre));
    EXPECT_TRUE(v.SoloLectura());
    // Code of the window that enables a control again is overruled on the
    // next activation.
    v.cmdGrabar->setEnabled(true);
    Prueba segunda;
    arnes::Muestra(&segunda);
    arnes::Muestra(&v);
    EXPECT_FALSE(HabilitadoPropio(v.cmdGrabar));
    // Salir still leaves.
    arnes::Clic(v.cmdSalir);
    EXPECT_FALSE(v.isVisible());

    Prueba abierta;  // a stored declaration: every control as the window left it
    arnes::Muestra(&abierta);
    for (QWidget* w : std::initializer_list<QWidget*>{abierta.txtNombre, abierta.cboTipo,
                                                      abierta.chkActivo, abierta.cmdGrabar})
        EXPECT_TRUE(HabilitadoPropio(w));
}

// The context an opener gives and the result it reads back, without a
// nested event loop.
class Asistente : public Ventana {
public:
    CajaTexto* txtTotal;
    BotonComando* cmdAceptar;
    QString casilla;
    Asistente() {
        txtTotal = new CajaTexto(this, "txtTotal");
        cmdAceptar = new BotonComando("&Aceptar", this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(txtTotal);
        l->addWidget(cmdAceptar);
        connect(cmdAceptar, &BotonComando::Click, this, [this] {
            Contexto.Resultado = txtTotal->Text();
            accept();
        });
    }

protected:
    bool Form_Load() override {
        casilla = Contexto.Casilla;
        txtTotal->setText(Contexto.Parametros.value(0).toString());
        return true;
    }
};

TEST_F(VentanaBase, ElContextoLlegaAlDialogoYVuelveSuResultado) {
    Asistente a;
    a.Contexto.Casilla = "539";
    a.Contexto.Parametros = {"1500"};
    EXPECT_TRUE(a.Carga());
    EXPECT_EQ(a.casilla, "539");
    EXPECT_EQ(a.txtTotal->Text(), "1500");
    EXPECT_FALSE(a.Contexto.Resultado.isValid()) << "vacío hasta que el diálogo lo pone";
    arnes::Muestra(&a);
    arnes::Tecla(a.txtTotal, Qt::Key_End);  // the first focus offers the whole text
    arnes::Escribe(a.txtTotal, "0");
    arnes::Clic(a.cmdAceptar);
    EXPECT_EQ(a.Contexto.Resultado.toString(), "15000");
    EXPECT_EQ(a.result(), QDialog::Accepted);

    // Through exec, as the openers show it.
    Asistente b;
    b.Contexto.Parametros = {"7"};
    QTimer::singleShot(0, &b, [&] { arnes::Clic(b.cmdAceptar); });
    EXPECT_EQ(b.exec(), QDialog::Accepted);
    EXPECT_EQ(b.Contexto.Resultado.toString(), "7");
}

// A handler whose statement fails: the failure is shown as the statement
// runner shows it, the window stays as the user left it, and the next
// handler runs as usual.
TEST_F(VentanaBase, ResguardaMuestraElErrorYLaVentanaSigue) {
    QTemporaryDir dir;
    datos::Base base(dir.filePath("v.db"), true);
    base.ejecuta("CREATE TABLE NOMBRES (nombre TEXT)");
    Prueba v;
    QString tabla = "NOMBRESS";
    std::vector<bool> resultados;
    QObject::connect(v.cmdGrabar, &BotonComando::Click, &v, [&] {
        resultados.push_back(v.Resguarda([&] {
            base.ejecuta("INSERT INTO " + tabla + " (nombre) VALUES (?)", {v.txtNombre->Text()});
        }));
    });
    arnes::Muestra(&v);
    arnes::Escribe(v.txtNombre, "ANA");
    arnes::Clic(v.cmdGrabar);
    EXPECT_EQ(resultados, std::vector<bool>{false});
    ASSERT_EQ(esc_.cajas().size(), 1u);
    EXPECT_EQ(esc_.cajas()[0].texto, "Error Número : 3078\nno such table: NOMBRESS");
    EXPECT_EQ(esc_.cajas()[0].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(esc_.cajas()[0].estilo, mensajes::vbCritical);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.txtNombre->Text(), "ANA");
    EXPECT_TRUE(v.Modificado);
    EXPECT_TRUE(v.sucesos.filter("Unload").isEmpty());

    esc_.limpia();
    tabla = "NOMBRES";
    arnes::Clic(v.cmdGrabar);
    EXPECT_EQ(resultados, (std::vector<bool>{false, true}));
    EXPECT_TRUE(esc_.textos().isEmpty());
    EXPECT_EQ(base.escalar("SELECT nombre FROM NOMBRES"), QVariant("ANA"));
}

TEST_F(VentanaBase, SeCentraEnLaVentanaPrincipal) {
    QWidget principal;
    principal.resize(900, 700);
    auto anterior = Ventana::EstablecePrincipal([&] { return &principal; });
    Prueba v;
    v.resize(300, 200);
    v.CentrarForm();
    EXPECT_EQ(v.pos(),
              QPoint((principal.frameGeometry().width() - v.frameGeometry().width()) / 2,
                     (principal.frameGeometry().height() - v.frameGeometry().height()) / 2));
    Ventana::EstablecePrincipal(anterior);
}

// A window larger than the screen scrolls its contents; what its load
// focused keeps the focus, Tab walks the order the window set (the scroll
// area is no stop of its own), a box the window's code focuses comes into
// view, and a frame shown or hidden later resizes a fixed-size window as it
// did before.
class Grande : public Ventana {
public:
    std::vector<CajaTexto*> cajas;
    QWidget* marco;
    CasillaVerificacion* chkMarco;

    explicit Grande(int ancho, int alto) {
        setObjectName("frmGrande");
        auto* l = new QVBoxLayout(this);
        l->setSizeConstraint(QLayout::SetFixedSize);
        for (int i = 0; i < 4; ++i) {
            cajas.push_back(new CajaTexto(this, QStringLiteral("txtCaja%1").arg(i)));
            l->addWidget(cajas.back());
        }
        chkMarco = new CasillaVerificacion("Marco", this);
        chkMarco->setObjectName("chkMarco");
        l->addWidget(chkMarco);
        // what makes the window larger than the screen
        auto* relleno = new QWidget(this);
        relleno->setFixedSize(ancho, alto);
        l->addWidget(relleno);
        marco = new QWidget(this);
        marco->setFixedHeight(150);
        marco->hide();
        l->addWidget(marco);
        // the last box past the filler, out of view when it scrolls
        auto* ultima = new CajaTexto(this, "txtUltima");
        cajas.push_back(ultima);
        l->addWidget(ultima);
        setTabOrder(cajas[0], cajas[2]);
        setTabOrder(cajas[2], cajas[1]);
        setTabOrder(cajas[1], cajas[3]);
        setTabOrder(cajas[3], chkMarco);
        setTabOrder(chkMarco, ultima);
        connect(chkMarco, &CasillaVerificacion::Click, this,
                [this] { marco->setVisible(chkMarco->Value() != 0); });
    }

protected:
    bool Form_Load() override {
        cajas[2]->setFocus();
        return true;
    }
};

TEST_F(VentanaBase, LaVentanaQueDesplazaSuContenidoConservaFocoYOrden) {
    const QSize util = QGuiApplication::primaryScreen()->availableGeometry().size();
    struct Caso {
        const char* nombre;
        QSize relleno;
    };
    const Caso casos[] = {
        {"too tall", QSize(100, util.height() + 200)},
        {"too wide", QSize(util.width() + 200, 100)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Grande v(c.relleno.width(), c.relleno.height());
        arnes::Usuario u(&v);
        arnes::Muestra(&v);
        auto* area = v.findChild<QScrollArea*>("contenido");
        ASSERT_NE(area, nullptr) << "the contents scroll";
        EXPECT_EQ(u.Foco(), v.cajas[2]) << "the load's focus stays";
        const QStringList orden{"txtCaja1",  "txtCaja3", "chkMarco",
                                "txtUltima", "txtCaja0", "txtCaja2"};
        QStringList visitados;
        for (int i = 0; i < orden.size(); ++i) {
            u.TeclaAlFoco(Qt::Key_Tab);
            visitados << (u.Foco() ? u.Foco()->objectName() : QString("nada"));
        }
        EXPECT_EQ(visitados, orden);

        // the window's own code focuses the last box: it is scrolled to
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        v.cajas.back()->setFocus();
        arnes::Procesa();
        const QRect vista = area->viewport()->rect();
        const QRect caja(v.cajas.back()->mapTo(area->viewport(), QPoint()), v.cajas.back()->size());
        EXPECT_TRUE(vista.intersects(caja)) << "the focused box is in view";

        if (c.relleno.height() < util.height()) {
            // room below: the window takes the frame's height and gives it back
            const int antes = v.height();
            EXPECT_TRUE(u.Clic("chkMarco"));
            EXPECT_GE(v.height(), antes + 150);
            EXPECT_TRUE(u.Clic("chkMarco"));
            EXPECT_EQ(v.height(), antes);
        }
    }
}

}  // namespace

// A window stays inside the screen's available area: designed wider than the
// screen though its contents fit, it is made no wider than the screen (not
// maximized: a window system may keep a maximized window at its own size);
// grown by its layout once shown at the screen's right edge, it is placed
// again.
TEST_F(VentanaBase, LaVentanaSigueDentroDeLaPantalla) {
    const QRect util = QGuiApplication::primaryScreen()->availableGeometry();
    {
        Prueba v;
        v.resize(util.width() + 40, 200);
        ContieneSuContenido(&v);
        EXPECT_EQ(v.findChild<QScrollArea*>("contenido"), nullptr) << "its contents fit";
        EXPECT_LE(v.width(), util.width()) << "designed wider";
    }
    Prueba v;
    arnes::Muestra(&v);
    v.move(util.right() - v.frameGeometry().width() + 1, util.top());
    arnes::Procesa();
    ASSERT_TRUE(util.contains(v.frameGeometry()));
    v.lblNombre->setMinimumWidth(v.width() + 100);
    arnes::Procesa();
    EXPECT_GE(v.width(), v.lblNombre->minimumWidth());
    EXPECT_TRUE(util.contains(v.frameGeometry())) << "grown once shown";
}

namespace {

// A page that scrolls, holding one control of each kind that takes the
// wheel between the box the user types in and a filler.
class Rodada : public Ventana {
public:
    CajaTexto* caja;
    ListaDesplegable* lista;
    QSpinBox* giro;
    BarraDesplazamiento* barra;
    Pestanas* tira;
    QScrollArea* pagina;

    Rodada() {
        auto* l = new QVBoxLayout(this);
        pagina = new QScrollArea(this);
        l->addWidget(pagina);
        auto* dentro = new QWidget;
        auto* d = new QVBoxLayout(dentro);
        caja = new CajaTexto(dentro, "txtNombre");
        lista = new ListaDesplegable(dentro, "cboTipo");
        for (const char* t : {"01 - DNI", "06 - RUC", "99 - SIN DATOS"}) lista->AddItem(t);
        lista->setListIndex(0);
        giro = new QSpinBox(dentro);
        giro->setObjectName("spnCopias");
        giro->setRange(0, 10);
        giro->setValue(5);
        barra = new BarraDesplazamiento(Qt::Horizontal, dentro);
        barra->setObjectName("HScroll1");
        barra->setRange(0, 10);
        tira = new Pestanas(dentro, "SSTab1");
        tira->agregaPestana("&Uno");
        tira->agregaPestana("&Dos");
        for (QWidget* w : std::initializer_list<QWidget*>{caja, lista, giro, barra, tira})
            d->addWidget(w);
        auto* relleno = new QWidget(dentro);
        relleno->setFixedHeight(2000);
        d->addWidget(relleno);
        pagina->setWidget(dentro);
        resize(400, 300);
    }
};

}  // namespace

// A wheel turn over a list, a spin box, a bar or a page strip the user is
// not in scrolls the page and changes nothing, nor takes the focus; the list,
// the spin box or the bar he is in turns; a page strip never turns its page.
TEST_F(VentanaBase, LaRuedaSoloGiraElControlDelUsuario) {
    Rodada v;
    arnes::Muestra(&v);
    struct Caso {
        const char* nombre;
        QWidget* control;
        std::function<int()> valor;
        bool gira;  // with the focus in it
    } casos[] = {
        {"list", v.lista, [&] { return v.lista->ListIndex(); }, true},
        {"spin box", v.giro, [&] { return v.giro->value(); }, true},
        {"bar", v.barra, [&] { return v.barra->value(); }, true},
        {"page strip", v.tira->tabBar(), [&] { return v.tira->Tab(); }, false},
    };
    QScrollBar* desplazada = v.pagina->verticalScrollBar();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        desplazada->setValue(0);
        arnes::Enfoca(v.caja);
        const int antes = c.valor();
        arnes::Rueda(c.control, -1);
        EXPECT_EQ(c.valor(), antes) << "turned without the focus";
        EXPECT_EQ(QApplication::focusWidget(), v.caja) << "the turn took the focus";
        EXPECT_GT(desplazada->value(), 0) << "the page did not scroll";

        desplazada->setValue(0);
        c.control->setFocus(Qt::TabFocusReason);
        arnes::Rueda(c.control, -1);
        if (c.gira)
            EXPECT_NE(c.valor(), antes) << "the control the user is in did not turn";
        else
            EXPECT_EQ(c.valor(), antes) << "a page strip turned its page";
    }
}
