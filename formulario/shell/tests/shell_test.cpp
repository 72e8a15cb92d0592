// The main window, its menus and toolbar, the openers and the shell's dialogs,
// with the windows they open replaced by recording ones.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "formulario/controles/barraestado.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/impresion/lector_marcas.h"
#include "formulario/shell/conexion.h"
#include "formulario/shell/dialog_inicial.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/frmacercade.h"
#include "formulario/shell/frmcontabrir.h"
#include "formulario/shell/mdifrm.h"
#include "formulario/shell/objetos.h"
#include "formulario/shell/ubicacion.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_prueba.h"

namespace {

// Stands in for a window opened by the shell: the context the shell gives
// stays in the window's Contexto; the preview's markup reader.
class Falsa : public controles::Ventana, public impresion::LectorMarcas {
    Q_OBJECT
public:
    // Static, so the record outlives the window that wrote it and can be read without a pointer to
    // the instance. It also survives from one test to the next, so a test that compares it must
    // clear it first.
    static inline QStringList impresos;
    // File and mode go into one string, such as "00000007.PRN|xx", so one comparison checks both
    // arguments and the order of the calls.
    void pDesencripta(const QString& archivo, const QString& modo) override {
        impresos << archivo + "|" + modo;
    }
};

// A window whose load fails (it has told the user why).
class SinCarga : public controles::Ventana {
protected:
    // With false here AbreDeclaracion returns false and the window never reaches the mostrador, so
    // nothing is recorded for it.
    bool Form_Load() override { return false; }
};

// SetUp registers a Falsa under each of these names and TearDown removes it. Dialog_Inicial and
// frmAcercade are not in the list, so the real dialogs are built, though they still pass through
// the recording mostrador.
const QStringList kFalsas = {"FrmKXI",       "FrmContAbrir", "FrmContAbrirEnv",
                             "FrmConsultas", "FrmTipPrnR",   "frmPreview"};

// What a modal show found.
struct Mostrada {
    // The dialog's objectName, which the tests compare with the name the window is registered
    // under.
    QString clase;
    short opcionMenu;
    // Copied while the dialog is being shown. The command puts this flag and imprimirEnviadas back
    // before it returns, so reading estado afterwards would miss them.
    bool modoRecuperar;
    bool imprimirEnviadas;
    QString nombreBarra;
    // Becomes null when the dialog is destroyed, which is how the tests tell a freed window from
    // one kept for reuse.
    QPointer<QDialog> ventana;
    // Stays at -1 for a dialog that is not a Falsa, such as Dialog_Inicial, which has no Contexto
    // to read through that cast.
    int opcion = -1;
};

// Records the URLs the desktop would open.
class Escritorio : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abiertas;
public slots:
    // QDesktopServices calls this slot by its name, given as text in SetUp, so renaming it or
    // changing its QUrl parameter breaks the link without a compile error.
    void abre(const QUrl& u) { abiertas << u; }
};

// Every test starts with the main window loaded over the suite's database and with modal shows
// replaced by a recorder. Since the shell keeps its state in globals, SetUp and TearDown both
// reset them, and what a test installs globally has to be undone in TearDown.
class VentanaMdi : public ::testing::Test {
protected:
    void SetUp() override {
        estado::Reinicia();
        suite_.escribeOpcion("VersionHost", "versiones.example");
        ventanas::RegistraTodas();
        // Must follow RegistraTodas: the later registration of a name replaces the earlier one, so
        // in the other order the real windows would open.
        for (const QString& f : kFalsas) ventanas::Registra(f, [] { return new Falsa; });
        // Takes the place of the modal loop. It records the dialog and answers Accepted at once,
        // so no test waits for a user and a command goes on to its next step, as mnuNueva does
        // from Dialog_Inicial to FrmKXI.
        ventanas::EstableceMostrador([this](QDialog* d) {
            Falsa* f = qobject_cast<Falsa*>(d);
            // Reads the status bar through principal_, so no dialog may be shown before principal_
            // is set further down.
            mostradas_.push_back({d->objectName(), estado::OpcionMenu, estado::ModoRecuperar,
                                  estado::ImprimirEnviadas, barra()->razonsocial(), d,
                                  f ? f->Contexto.Opcion : -1});
            return int(QDialog::Accepted);
        });
        // With these handlers openUrl calls escritorio_ for both schemes, and no browser or help
        // viewer starts on the machine that runs the tests.
        QDesktopServices::setUrlHandler("http", &escritorio_, "abre");
        QDesktopServices::setUrlHandler("file", &escritorio_, "abre");
        principal_ = MDIFrm::Instancia();
        principal_->MDIForm_Load();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // database without checking it again.
        ASSERT_NE(estado::BaseDatos, nullptr);
    }
    void TearDown() override {
        // The handlers are registered for the whole process and point to escritorio_, a member of
        // the fixture, so they have to go before the fixture is destroyed.
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("file");
        // The recorder captures this; left installed, it would write into a fixture that no longer
        // exists.
        ventanas::EstableceMostrador({});
        for (const QString& f : kFalsas) {
            // Frees an instance kept for reuse, such as the FrmContAbrir left by mnuModificar,
            // before its factory is removed, so the next test does not receive it.
            ventanas::Libera(f);
            ventanas::Registra(f, {});
        }
        // Existente gives null once a test has closed the main window, and deleting null does
        // nothing. Those tests hold their own pointer and delete the window themselves.
        delete MDIFrm::Existente();
        comunes::CierraBase();
        // Null when the test opened no declaration, and the delete then has no effect.
        delete estado::FrmDeclaracion.data();
        estado::Reinicia();
    }

    // Goes through principal_, so it may be called only while the main window exists.
    controles::BarradeEstadoQVR* barra() { return principal_->BarradeEstadoQVR1; }
    // Triggers the action as a click on the menu would. The slots run before trigger returns, so
    // estado and mostradas_ can be checked on the next line.
    void entrada(const QString& nombre) { arnes::Busca<QAction>(principal_, nombre)->trigger(); }
    QStringList clases() const {
        QStringList r;
        for (const Mostrada& m : mostradas_) r << m.clase;
        return r;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    pruebas::SuitePrueba suite_;
    mensajes::GrabadoraInstalada grabadora_;
    Escritorio escritorio_;
    // Not owned by this pointer: TearDown deletes the window through MDIFrm::Existente, and the
    // tests that close it do so through a QPointer.
    MDIFrm* principal_ = nullptr;
    std::vector<Mostrada> mostradas_;
};

TEST_F(VentanaMdi, CargaPoneTituloBarraDeEstadoVersionYAyuda) {
    EXPECT_EQ(principal_->windowTitle(),
              " KZO Declaración Pago Anual Impuesto a la Renta 2018 3ra. Categoría e ITF - v 1.0");
    EXPECT_EQ(estado::Formulario, "0KZO");
    EXPECT_EQ(estado::Ejercicio, "2018");
    EXPECT_EQ(barra()->esruc(), 1);
    EXPECT_EQ(barra()->numdoc(), "");
    EXPECT_EQ(barra()->razonsocial(), "");
    EXPECT_EQ(barra()->periodo_ejercicio(), "2018");
    EXPECT_EQ(barra()->formulario(), "0KZO");
    EXPECT_EQ(estado::NumVersion, "1.0");
    EXPECT_EQ(estado::FechaVersion, "01/01/2018");
    EXPECT_FALSE(estado::ModoRecuperar);
    // The folder is joined without a separator, so carpeta() has to end in one.
    EXPECT_EQ(principal_->ArchivoAyuda(), suite_.carpeta() + "0KZO/declform.hlp");
    // The main window can be closed but neither minimised nor maximised.
    EXPECT_FALSE(principal_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(principal_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(principal_->windowFlags() & Qt::WindowCloseButtonHint);
    // A normal load tells the user nothing; a message here would mean that a step of the load had
    // failed or warned.
    EXPECT_TRUE(grabadora_->textos().isEmpty());
}

// The menu bar is flattened into one list of "objectName:text", each top menu followed by its
// entries, so a single comparison covers names, captions and order. Separators have no text and
// appear as "rayita1:". The ampersands stay in the text because QAction::text returns them.
TEST_F(VentanaMdi, MenuConCadaEntradaEnOrdenSinAtajos) {
    const QStringList esperadas = {"mnuDeclara:&Declaraciones",
                                   "mnuNueva:&Nueva",
                                   "mnuModificar:&Modificar",
                                   "mnuEliminar:&Eliminar",
                                   "rayita1:",
                                   "mnuImprimir:&Imprimir",
                                   "rayita:",
                                   "mnuSalir:&Salir",
                                   "mnuDeclarEnv:Declaraciones &Enviadas",
                                   "mnuRegistrar:&Registrar número de orden",
                                   "mnuEliminar1:&Eliminar",
                                   "Raya1:",
                                   "Recuperar:&Recuperar Declaración",
                                   "Raya2:",
                                   "mnuImprimir1:&Imprimir",
                                   "mnuConsultas:&Consultas",
                                   "mnuDocIdent:&Bancos",
                                   "mnupais:&Paises",
                                   "mnuUIT:&UIT",
                                   "mnuayuda:&Ayuda",
                                   "mnuContenido:&Contenido",
                                   "rayita2:",
                                   "mnuAcercade:Acerca &de QVR",
                                   "Verificar:&Verificar Versión"};
    QStringList vistas;
    for (QAction* top : principal_->menuBar()->actions()) {
        vistas << top->menu()->objectName() + ":" + top->text();
        for (QAction* a : top->menu()->actions()) {
            vistas << a->objectName() + ":" + a->text();
            // Checked entry by entry, with the name in the failure message, since a shortcut would
            // not show up in the list of captions.
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        }
    }
    EXPECT_EQ(vistas, esperadas);
}

// Each entry: what it opens, OpcionMenu afterwards, whether it empties the
// status bar's name field.
TEST_F(VentanaMdi, EntradasDelMenuFijanLaOpcionYAbrenSuVentana) {
    struct Caso {
        const char* entrada;
        QStringList abre;
        short opcion;  // -1: unchanged
        bool vaciaNombre;
    };
    // Entries that open the same window are told apart by the option: mnuDocIdent, mnupais and
    // mnuUIT all show FrmConsultas, with 1, 2 and 3. The two print entries and mnuEliminar leave
    // OpcionMenu alone.
    const Caso casos[] = {
        {"mnuNueva", {"Dialog_Inicial", "FrmKXI"}, 0, true},
        {"mnuModificar", {"Dialog_Inicial", "FrmContAbrir"}, 1, true},
        {"mnuEliminar", {"FrmContAbrir"}, -1, true},
        {"mnuImprimir", {"FrmTipPrnR"}, -1, true},
        {"mnuRegistrar", {"FrmContAbrirEnv"}, 1, true},
        {"mnuEliminar1", {"FrmContAbrirEnv"}, 3, true},
        {"Recuperar", {"FrmContAbrirEnv"}, 1, false},
        {"mnuImprimir1", {"FrmTipPrnR"}, -1, true},
        {"mnuDocIdent", {"FrmConsultas"}, 1, true},
        {"mnupais", {"FrmConsultas"}, 2, true},
        {"mnuUIT", {"FrmConsultas"}, 3, true},
        {"mnuAcercade", {"frmAcercade"}, -1, false},
        {"Verificar", {}, -1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        // No entry sets 7, so finding it afterwards proves the entry did not touch the option. For
        // mnuNueva the row says 0 and 0 is expected; for mnuImprimir it says -1 and 7 is expected.
        estado::OpcionMenu = 7;
        // Filled again for every entry, because most of them empty it and the next check would
        // otherwise pass on an already empty field.
        barra()->setRazonsocial("EMPRESA");
        mostradas_.clear();
        entrada(c.entrada);
        EXPECT_EQ(clases(), c.abre);
        EXPECT_EQ(estado::OpcionMenu, c.opcion < 0 ? 7 : c.opcion);
        EXPECT_EQ(barra()->razonsocial(), c.vaciaNombre ? "" : "EMPRESA");
        // Holds for Recuperar too, which sets the flag only while its dialog is open.
        EXPECT_FALSE(estado::ModoRecuperar);
    }
    // Verificar is silent here because SetUp has configured a host; the address goes to
    // escritorio_.
    EXPECT_TRUE(grabadora_->textos().isEmpty()) << grabadora_->textos().join("\n").toStdString();
}

TEST_F(VentanaMdi, IndicadoresYPropiedadesComoLosVenLosDialogos) {
    entrada("Recuperar");
    ASSERT_EQ(mostradas_.size(), 1u);
    EXPECT_TRUE(mostradas_[0].modoRecuperar) << "puesto mientras el diálogo está abierto";
    EXPECT_FALSE(estado::ModoRecuperar) << "repuesto al cerrarse";
    EXPECT_EQ(mostradas_[0].opcionMenu, 1);

    mostradas_.clear();
    // The sent declarations are printed first, so the second show proves that the flag was put
    // back and not merely never set.
    entrada("mnuImprimir1");
    entrada("mnuImprimir");
    ASSERT_EQ(mostradas_.size(), 2u);
    EXPECT_TRUE(mostradas_[0].imprimirEnviadas);
    EXPECT_FALSE(mostradas_[1].imprimirEnviadas);
    EXPECT_FALSE(estado::ImprimirEnviadas);
    EXPECT_TRUE(mostradas_[0].ventana.isNull()) << "el selector de impresión se libera";

    // The notice comes before every modification, the dialog gets Opcion 1;
    // the delete entry reuses that instance with Opcion 3.
    mostradas_.clear();
    // Leaves OpcionMenu at 3, so the 1 found after the next two commands must come from
    // mnuModificar and not from an earlier value.
    entrada("mnuUIT");
    entrada("mnuModificar");
    entrada("mnuEliminar");
    ASSERT_EQ(clases(),
              (QStringList{"FrmConsultas", "Dialog_Inicial", "FrmContAbrir", "FrmContAbrir"}));
    // The recorder copied Opcion at each show. Both entries refer to the same window, whose
    // Contexto has since changed from 1 to 3, so reading it from the window now would give 3 for
    // both.
    EXPECT_EQ(mostradas_[2].opcion, 1);
    EXPECT_EQ(mostradas_[3].opcion, 3);
    EXPECT_EQ(mostradas_[2].ventana, mostradas_[3].ventana);
    EXPECT_EQ(estado::OpcionMenu, 1) << "la eliminación no toca OpcionMenu";
    // This second modification replaces the kept instance, which is what turns the earlier
    // QPointer null.
    entrada("mnuModificar");
    EXPECT_TRUE(mostradas_[2].ventana.isNull()) << "una instancia nueva para una modificación";

    // A new declaration: mode 0, nothing else set.
    mostradas_.clear();
    entrada("mnuNueva");
    // The opener leaves the new form in estado::FrmDeclaracion, and it stays alive after its show
    // has returned.
    auto* f = qobject_cast<Falsa*>(estado::FrmDeclaracion);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Contexto.ModoApertura, 0);
    EXPECT_TRUE(f->Contexto.RucDeclarante.isEmpty());
}

// A sent-declarations dialog that fails while it is made: the restore mode
// does not outlive the command (the next register or delete would run in it).
TEST_F(VentanaMdi, ModoRecuperarTerminaConElComandoAunSiFalla) {
    // The factory throws while the command is making the dialog, after the mode was set and before
    // anything is shown.
    ventanas::Registra("FrmContAbrirEnv",
                       []() -> controles::Ventana* { throw std::runtime_error("falla"); });
    // Called directly and not through entrada, because Qt does not support exceptions that cross
    // its signal and slot dispatch.
    EXPECT_THROW(principal_->Recuperar_Click(), std::runtime_error);
    EXPECT_FALSE(estado::ModoRecuperar);
    // The option keeps the value set before the failure; only the restore mode is undone.
    EXPECT_EQ(estado::OpcionMenu, 1);
    controles::PunteroNormal();  // the program's error handler does this
}

// The stored list closed after a modification, by its Salir or by the title
// bar: the delete command then shows a list captioned and acting for deleting,
// not the closed one as it was loaded.
TEST_F(VentanaMdi, EliminarTrasCerrarLaListaDeModificarAbreUnaParaEliminar) {
    // Puts the real list in place of the Falsa for this test, because captions and button texts
    // are what is checked.
    ventanas::Registra("FrmContAbrir", [] { return new FrmContAbrir; });
    // Both ways of closing are tried, each starting with a fresh modification.
    for (const bool porSalir : {true, false}) {
        SCOPED_TRACE(porSalir ? "Salir" : "barra de título");
        mostradas_.clear();
        entrada("mnuModificar");
        ASSERT_EQ(clases(), (QStringList{"Dialog_Inicial", "FrmContAbrir"}));
        auto* lista = qobject_cast<FrmContAbrir*>(mostradas_[1].ventana.data());
        ASSERT_NE(lista, nullptr);
        // The mostrador recorded the list without making it visible, so the test shows it itself
        // before it can be clicked or closed.
        arnes::Muestra(lista);
        EXPECT_EQ(lista->windowTitle(), "Modificar Declaraciones");
        if (porSalir)
            arnes::Clic(arnes::Busca<QAbstractButton>(lista, "CmdOpciones(1)"));
        else
            lista->close();
        ASSERT_FALSE(lista->isVisible());

        mostradas_.clear();
        // botones counts from 0 while tlbMenu_ButtonClick counts from 1, so index 2 is the third
        // button.
        arnes::Clic(principal_->botones[2]);  // Eliminar
        ASSERT_EQ(clases(), QStringList{"FrmContAbrir"});
        auto* eliminar = qobject_cast<FrmContAbrir*>(mostradas_[0].ventana.data());
        ASSERT_NE(eliminar, nullptr);
        arnes::Muestra(eliminar);
        // Had the list loaded for modifying been shown again, it would still carry the caption
        // "Modificar Declaraciones".
        EXPECT_EQ(eliminar->windowTitle(), "Eliminar Declaraciones");
        EXPECT_EQ(arnes::TextoDe(arnes::Busca<QAbstractButton>(eliminar, "CmdOpciones(0)")),
                  "&Eliminar");
        // Closed so that the second round does not begin with a visible list from the first.
        eliminar->close();
    }
}

TEST_F(VentanaMdi, BotonesDeLaBarraCorrenSusEntradas) {
    ASSERT_EQ(principal_->botones.size(), 10u);
    const QStringList textos = {"Nueva", "Modificar",  "Eliminar", "Imprimir", "Salir",
                                "",      "Num. Orden", "",         "",         "Ayuda"};
    for (int i = 0; i < 10; ++i) {
        auto* b = qobject_cast<QToolButton*>(principal_->botones[i]);
        // A slot that is not a QToolButton counts as an empty text. Positions 6, 8 and 9 are
        // expected to be empty, and the row below shows that they open nothing.
        EXPECT_EQ(b ? b->text() : QString(), textos[i]) << i + 1;
    }
    // Positions count from 1. 5 and 10 are left out because they open no window: 5 closes the
    // program's main window, which has its own test, and 10 is checked at the end of this one.
    const std::pair<int, QStringList> casos[] = {
        {1, {"Dialog_Inicial", "FrmKXI"}},
        {2, {"Dialog_Inicial", "FrmContAbrir"}},
        {3, {"FrmContAbrir"}},
        {4, {"FrmTipPrnR"}},
        {6, {}},
        {7, {"FrmContAbrirEnv"}},
        {8, {}},
        {9, {}},
    };
    for (const auto& [posicion, abre] : casos) {
        mostradas_.clear();
        principal_->tlbMenu_ButtonClick(posicion);
        EXPECT_EQ(clases(), abre) << posicion;
    }
    // A click on the button itself.
    mostradas_.clear();
    // Index 6 is position 7, Num. Orden, so the click has to give the same result as the direct
    // call with 7.
    arnes::Clic(principal_->botones[6]);
    EXPECT_EQ(clases(), QStringList{"FrmContAbrirEnv"});
    EXPECT_TRUE(grabadora_->textos().isEmpty());
    // Help: no file, a message naming it.
    principal_->tlbMenu_ButtonClick(10);
    ASSERT_EQ(grabadora_->textos().size(), 1);
    EXPECT_TRUE(grabadora_->textos()[0].contains(principal_->ArchivoAyuda()));
}

TEST_F(VentanaMdi, SalirDesdeLaBarraCierraLaBaseYLaVentana) {
    // Closing releases the shared instance but does not destroy the window, so the test needs its
    // own pointer to inspect it and to free it.
    QPointer<MDIFrm> p = principal_;
    principal_->tlbMenu_ButtonClick(5);
    EXPECT_EQ(estado::BaseDatos, nullptr);
    EXPECT_EQ(estado::objUtilitario, nullptr);
    EXPECT_EQ(MDIFrm::Existente(), nullptr) << "su instancia compartida liberada";
    ASSERT_FALSE(p.isNull());
    EXPECT_FALSE(p->isVisible());
    // TearDown can no longer find this window through Existente, so without this line it would
    // leak.
    delete p.data();
}

// Records the order in which windows are closed.
class Cierres : public QObject {
public:
    QStringList orden;
    // Returning false lets the event go on to the window, which then really closes; returning true
    // would swallow it and the window would stay open.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close) orden << o->objectName();
        return false;
    }
};

TEST_F(VentanaMdi, CerrarLaPrincipalCierraLasOtrasLaMasRecientePrimero) {
    Cierres cierres;
    QWidget primera, segunda, tercera;
    // Shown in this order, so the most recent window still open at the end is segunda.
    for (auto [w, nombre] :
         {std::pair{&primera, "primera"}, {&segunda, "segunda"}, {&tercera, "tercera"}}) {
        w->setObjectName(nombre);
        w->installEventFilter(&cierres);
        w->show();
    }
    // Hiding sends no Close event, so the filter records nothing for it here, and the closing that
    // follows must pass it over.
    tercera.hide();  // not open any more
    QPointer<MDIFrm> p = principal_;
    principal_->close();
    // Of primera, segunda and tercera the last is hidden, which leaves segunda and then primera.
    EXPECT_EQ(cierres.orden, (QStringList{"segunda", "primera"}));
    EXPECT_FALSE(primera.isVisible());
    EXPECT_EQ(estado::BaseDatos, nullptr);
    EXPECT_EQ(MDIFrm::Existente(), nullptr);
    delete p.data();
}

TEST_F(VentanaMdi, PunteroSobreLaBarraConservaElNombreSoloEnAlgunosBotones) {
    // The window is shown first so that the layout gives the buttons their final geometry, on
    // which the positions below depend.
    arnes::Muestra(principal_);
    for (int posicion = 1; posicion <= 10; ++posicion) {
        // Positions 5, 7, 9 and 10 empty the name field; the other six keep it.
        const bool protege = QList<int>{1, 2, 3, 4, 6, 8}.contains(posicion);
        const QRect g = principal_->botones[posicion - 1]->geometry();
        // Left edge, centre and one pixel past the last, since QRect::right is left + width - 1.
        // That third point can already be the left of the neighbour: between 4, which keeps the
        // name, and 5, which empties it, the result belongs to neither alone.
        for (int x : {g.left(), g.center().x(), g.left() + g.width()}) {
            barra()->setRazonsocial("EMPRESA");
            principal_->tlbMenu_MouseMove(x);
            // The right edge of one button is the left of the next: both decide.
            const bool otro = x == g.left() + g.width() && posicion < 10 &&
                              principal_->botones[posicion]->geometry().left() == x;
            // Shared edges are skipped. The test posicion < 10 comes before the look at the
            // neighbour, because botones has no element 10.
            if (!otro) {
                EXPECT_EQ(barra()->razonsocial(), protege ? "EMPRESA" : "")
                    << posicion << " x " << x;
            }
        }
    }
    // A real move over button 5, then over button 4.
    auto mueve = [&](QWidget* w) {
        // The event carries local and global positions and no pressed button, like a plain hover,
        // and it is sent to the widget without moving the real pointer.
        QMouseEvent e(QEvent::MouseMove, QPointF(w->rect().center()),
                      w->mapToGlobal(QPointF(w->rect().center())), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    barra()->setRazonsocial("EMPRESA");
    // Index 3 is position 4, which keeps the name; index 4 in the next move is position 5, which
    // empties it.
    mueve(principal_->botones[3]);
    EXPECT_EQ(barra()->razonsocial(), "EMPRESA");
    mueve(principal_->botones[4]);
    EXPECT_EQ(barra()->razonsocial(), "");
    barra()->setRazonsocial("EMPRESA");
    // The background counts as outside the protected buttons, so moving over it also empties the
    // field.
    mueve(principal_->imgFondo);
    EXPECT_EQ(barra()->razonsocial(), "");
}

TEST_F(VentanaMdi, DireccionDeLaPaginaDeVersionConConsultaYFragmento) {
    // Without a row for the form the version is 1.0 of 01/01/2018. The date loses its slashes,
    // giving 01012018, and the fragment is "p" followed by the form code without its leading 0.
    EXPECT_EQ(principal_->DireccionVersion(),
              "http://versiones.example/qvr/qvrdown/independientes/independientes.htm"
              "?p=0KZO&v=1.0&f=01012018#pKZO");
    // One text holds both values, separated by a space: "2.3 15/03/2019" becomes version 2.3 and
    // date 15/03/2019.
    estado::Base().ejecuta(
        "INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('856', '0KZO', ?)",
        {"2.3 15/03/2019"});
    // The load in SetUp ran before the row existed, so the version has to be read again.
    principal_->IniciaVersion();
    EXPECT_EQ(estado::NumVersion, "2.3");
    EXPECT_EQ(estado::FechaVersion, "15/03/2019");
    entrada("Verificar");
    ASSERT_EQ(escritorio_.abiertas.size(), 1);
    // Checked piece by piece on the parsed QUrl, so a query or fragment that had been escaped into
    // the path would be noticed.
    const QUrl u = escritorio_.abiertas[0];
    EXPECT_EQ(u.scheme(), "http");
    EXPECT_EQ(u.host(), "versiones.example");
    EXPECT_EQ(u.path(), "/qvr/qvrdown/independientes/independientes.htm");
    EXPECT_EQ(u.query(), "p=0KZO&v=2.3&f=15032019");
    EXPECT_EQ(u.fragment(), "pKZO");

    // Without a configured host: a message, nothing opened.
    suite_.escribeOpcion("VersionHost", "");
    entrada("Verificar");
    // Still the one address from the first call.
    EXPECT_EQ(escritorio_.abiertas.size(), 1);
    ASSERT_EQ(grabadora_->textos().size(), 1);
    EXPECT_TRUE(grabadora_->textos()[0].contains("VersionHost"));
}

TEST_F(VentanaMdi, AyudaAbreUnArchivoExistenteYNombraElQueFalta) {
    barra()->setRazonsocial("EMPRESA");
    entrada("mnuContenido");
    EXPECT_EQ(barra()->razonsocial(), "");
    ASSERT_EQ(grabadora_->textos().size(), 1);
    EXPECT_EQ(grabadora_->textos()[0],
              "No se encuentra el archivo de ayuda " + principal_->ArchivoAyuda());
    EXPECT_TRUE(escritorio_.abiertas.isEmpty());

    // QFile::open creates a file but not its folder, so the folder is made first.
    QDir().mkpath(suite_.carpeta() + "0KZO");
    QFile f(principal_->ArchivoAyuda());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An empty file is enough for the command to open it.
    f.close();
    entrada("mnuContenido");
    ASSERT_EQ(escritorio_.abiertas.size(), 1);
    EXPECT_EQ(escritorio_.abiertas[0], QUrl::fromLocalFile(principal_->ArchivoAyuda()));
    // The one message is that of the first attempt; the second adds none.
    EXPECT_EQ(grabadora_->textos().size(), 1);
}

TEST_F(VentanaMdi, VentanasQueElProgramaAunNoTieneSeAvisan) {
    // An empty factory leaves the name without a window, which the openers report with a message.
    for (const QString& f : kFalsas) ventanas::Registra(f, {});
    for (const char* e :
         {"mnuNueva", "mnuModificar", "mnuEliminar", "mnuImprimir", "mnuRegistrar", "mnuEliminar1",
          "Recuperar", "mnuImprimir1", "mnuDocIdent", "mnupais", "mnuUIT"}) {
        // Cleared for each entry so that the count of 1 belongs to that entry alone. mnuNueva and
        // mnuModificar also show their notice first, which goes through the mostrador and adds no
        // message.
        grabadora_->limpia();
        entrada(e);
        ASSERT_EQ(grabadora_->textos().size(), 1) << e;
        EXPECT_TRUE(grabadora_->textos()[0].contains("aún no está disponible")) << e;
    }
    objetos::AbreVistaPrevia("00000001.PRN", "Vprevia");
    EXPECT_TRUE(grabadora_->textos().last().contains("Vista Previa"));
    EXPECT_FALSE(estado::ModoRecuperar);
}

TEST_F(VentanaMdi, AperturaDeDeclaracionFijaSoloLoQueElModoNecesita) {
    auto abre = [&](short modo, const QVariantList& p) -> Falsa* {
        mostradas_.clear();
        // Gives null when the opener refuses, so the cases with missing entries can use the same
        // helper.
        if (!objetos::AbreDeclaracion(modo, p)) return nullptr;
        EXPECT_EQ(clases(), QStringList{"FrmKXI"});
        return qobject_cast<Falsa*>(estado::FrmDeclaracion);
    };
    Falsa* f = abre(0, {});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Contexto.ModoApertura, 0);
    EXPECT_TRUE(f->Contexto.RucDeclarante.isEmpty());
    // Watches the first form, so that the next opening can be seen to free it.
    QPointer<Falsa> anterior = f;

    // The list holds RUC, name, the historic flag, correlative and control, in that order. With
    // the flag false the last two are ignored even though they are given.
    f = abre(1, {"20100047218", "COMERCIAL", false, "001", "CTRL"});
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(anterior.isNull()) << "el formulario anterior se libera";
    EXPECT_EQ(f->Contexto.ModoApertura, 1);
    EXPECT_EQ(f->Contexto.RucDeclarante, "20100047218");
    EXPECT_EQ(f->Contexto.RazonSocial, "COMERCIAL");
    EXPECT_FALSE(f->Contexto.DesdeHistorico);
    EXPECT_TRUE(f->Contexto.Correlativo.isEmpty());
    EXPECT_TRUE(f->Contexto.ControlEnvio.isEmpty());

    f = abre(1, {"20100047218", "COMERCIAL", true, "002", "CTRL"});
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Contexto.DesdeHistorico);
    EXPECT_EQ(f->Contexto.Correlativo, "002");
    EXPECT_EQ(f->Contexto.ControlEnvio, "CTRL");

    // The same five entries as before, but mode 2 leaves the RUC empty.
    f = abre(2, {"20100047218", "COMERCIAL", true, "002", "CTRL"});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Contexto.ModoApertura, 2);
    EXPECT_TRUE(f->Contexto.RucDeclarante.isEmpty());

    // Entries missing: nothing shown.
    EXPECT_EQ(abre(1, {"20100047218", "COMERCIAL"}), nullptr);
    EXPECT_EQ(abre(1, {"20100047218", "COMERCIAL", true, "002"}), nullptr);
    // The helper clears the record before each call, so this speaks for the last refused call.
    EXPECT_TRUE(mostradas_.empty());

    // A form whose load fails is never shown and the opener says so.
    ventanas::Registra("FrmKXI", [] { return new SinCarga; });
    EXPECT_FALSE(objetos::AbreDeclaracion(0, {}));
    EXPECT_TRUE(mostradas_.empty());
}

TEST_F(VentanaMdi, VistaPreviaSeMuestraSoloEnSuModoSinoImprime) {
    // The list is shared by all instances and by all tests of the process.
    Falsa::impresos.clear();
    objetos::AbreVistaPrevia("00000007.PRN", "Vprevia");
    EXPECT_EQ(clases(), QStringList{"frmPreview"});
    EXPECT_TRUE(mostradas_[0].ventana.isNull()) << "liberada tras la llamada";
    EXPECT_TRUE(Falsa::impresos.isEmpty());
    // The mode is compared with its case: "vprevia" differs from "Vprevia" in one letter and is
    // therefore printed, just like "xx".
    for (const char* modo : {"vprevia", "xx"}) objetos::AbreVistaPrevia("00000007.PRN", modo);
    // Still the single show of the first call, so neither print displayed the window.
    EXPECT_EQ(clases(), QStringList{"frmPreview"});
    EXPECT_EQ(Falsa::impresos, (QStringList{"00000007.PRN|vprevia", "00000007.PRN|xx"}));
}

TEST_F(VentanaMdi, AcercaDeYAviso) {
    // Added after the main window loaded, so the date expected below can come only from the table,
    // not from the 01/01/2018 that the load left in estado.
    estado::Base().ejecuta(
        "INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('856', '0KZO', ?)",
        {"1.0 20/02/2019"});
    frmAcercade a;
    a.Carga();
    EXPECT_EQ(a.windowTitle(), "Acerca de Kelvoran ");
    EXPECT_EQ(a.Text2->text(), "Kelvoran");
    EXPECT_EQ(a.Text1->text(), "Renta Anual 2018 3ra Categoría e ITF");
    EXPECT_EQ(a.txtVersion->text(), "Versión 1.0");
    EXPECT_EQ(a.Text3->text(), "Actualización al 20/02/2019");
    EXPECT_EQ(a.cmdAceptar->text(), "&Aceptar");
    // Half the difference of the two frame sizes, without adding the main window's own position.
    // For frames 1000 and 400 wide the left would be 300.
    EXPECT_EQ(a.pos(),
              QPoint((principal_->frameGeometry().width() - a.frameGeometry().width()) / 2,
                     (principal_->frameGeometry().height() - a.frameGeometry().height()) / 2));
    estado::Base().ejecuta("DELETE FROM PARAM");
    frmAcercade b;
    b.Carga();
    // With the row gone the caption ends after its label; no default date is filled in.
    EXPECT_EQ(b.Text3->text(), "Actualización al ");

    Dialog_Inicial d;
    d.Carga();
    EXPECT_EQ(d.windowTitle(), principal_->windowTitle());
    EXPECT_EQ(
        d.Label1->text(),
        "Para  un  adecuado  registro  de   su  información,  le  sugerimos revisar previamente "
        "las ayudas del QVR, presionando la tecla F1.");
    EXPECT_EQ(d.OKButton->text(), "Aceptar");

    // F1, as the notice suggests: the help file (here missing, so named).
    arnes::Muestra(&d);
    // The key goes to the button and not to the dialog, so the help has to work from the control
    // that receives the key.
    arnes::Tecla(d.OKButton, Qt::Key_F1);
    EXPECT_EQ(grabadora_->textos(),
              QStringList{"No se encuentra el archivo de ayuda " + principal_->ArchivoAyuda()});
}

TEST_F(VentanaMdi, UbicacionEnTwips) {
    QWidget w;
    // Starts maximised because UbicaForm must first leave that state for the requested size to
    // apply.
    w.showMaximized();
    // The third argument is the height and the fourth the width, so 1440 and 2880 twips give a
    // window twice as wide as high. A twip is 1/1440 inch: at 96 dots per inch that is 192 by 96
    // pixels.
    ubicacion::UbicaForm(&w, 0, 0, 1440, 2880);
    EXPECT_FALSE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w.size(), QSize(controles::TwipsAPixeles(2880), controles::TwipsAPixeles(1440)));
}

}  // namespace

#include "shell_test.moc"
