/*
 * Builds the main window and routes menu entries, toolbar clicks and F1 to the program's dialogs.
 * MDIForm_Load must follow construction: it sets the form code and year, opens the configuration
 * and database, and then fills in the help path, status bar and version. Handlers pass their
 * choice to a dialog through fields of estado or the dialog's Contexto, so these are set before
 * the dialog is shown. Mouse moves over the toolbar and background go through one event filter
 * that decides when the taxpayer name is cleared. Closing the window releases the database, closes
 * the remaining windows and ends the application.
 */
#include "formulario/shell/mdifrm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "comun/config/config.h"
#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/barraestado.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/ventana.h"
#include "formulario/shell/conexion.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/objetos.h"
#include "formulario/shell/ubicacion.h"
#include "formulario/shell/ventanas.h"

namespace {

// Becomes null by itself when the window is destroyed, so Instancia() then builds a new one
// instead of returning a dangling pointer.
QPointer<MDIFrm> instancia;

// The setting of KOLPA.INI that names the maker's web server.
constexpr const char* kClaveHostVersion = "VersionHost";

void reloj() { controles::PunteroEspera(); }
void normal() { controles::PunteroNormal(); }

}  // namespace

MDIFrm* MDIFrm::Instancia() {
    // The pointer is assigned only after the constructor has returned. A call to Instancia() made
    // during construction would still find it null and start a second window.
    if (!instancia) instancia = new MDIFrm;
    return instancia;
}

MDIFrm* MDIFrm::Existente() { return instancia; }

QString MDIFrm::Titulo() {
    // mid(1) drops the first character of the form code: "0KZO" appears as "KZO". Both estado
    // fields must be set before the caption is built.
    return " " + estado::Formulario.mid(1) + " Declaración Pago Anual Impuesto a la Renta " +
           estado::Ejercicio + " 3ra. Categoría e ITF - v 1.0";
}

MDIFrm::MDIFrm() {
    setObjectName("MDIFrm");
    creaMenu();
    creaBarra();
    creaFondo();
    BarradeEstadoQVR1 = new controles::BarradeEstadoQVR(this, "BarradeEstadoQVR1");
    setStatusBar(BarradeEstadoQVR1);
    setMouseTracking(true);
    // The window filters its own events too, so moves over areas that no child covers reach
    // eventFilter.
    installEventFilter(this);
    AyudaConF1(this);
    // The program's windows: F1 opens the help file, centring is on this window.
    controles::Ventana::EstableceAyuda([](int) { AbreAyuda(); });
    // The window is looked up at each call, not captured, so the callback follows a replaced
    // instance and creates one when there is none.
    controles::Ventana::EstablecePrincipal([] { return static_cast<QWidget*>(Instancia()); });
}

MDIFrm::~MDIFrm() = default;

QAction* MDIFrm::entrada(QMenu* menu, const char* nombre, const QString& texto,
                         void (MDIFrm::*manejador)()) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(nombre);
    // The lambda drops the checked flag that triggered carries, since the handlers take no
    // arguments.
    connect(a, &QAction::triggered, this, [this, manejador] { (this->*manejador)(); });
    return a;
}

void MDIFrm::creaMenu() {
    auto separador = [](QMenu* m, const char* nombre) { m->addSeparator()->setObjectName(nombre); };
    QMenuBar* barra = menuBar();

    QMenu* m = barra->addMenu("&Declaraciones");
    m->setObjectName("mnuDeclara");
    entrada(m, "mnuNueva", "&Nueva", &MDIFrm::mnuNueva_Click);
    entrada(m, "mnuModificar", "&Modificar", &MDIFrm::mnuModificar_Click);
    entrada(m, "mnuEliminar", "&Eliminar", &MDIFrm::mnuEliminar_Click);
    separador(m, "rayita1");
    entrada(m, "mnuImprimir", "&Imprimir", &MDIFrm::mnuImprimir_Click);
    separador(m, "rayita");
    entrada(m, "mnuSalir", "&Salir", &MDIFrm::mnuSalir_Click);

    m = barra->addMenu("Declaraciones &Enviadas");
    m->setObjectName("mnuDeclarEnv");
    entrada(m, "mnuRegistrar", "&Registrar número de orden", &MDIFrm::mnuRegistrar_Click);
    entrada(m, "mnuEliminar1", "&Eliminar", &MDIFrm::mnuEliminar1_Click);
    separador(m, "Raya1");
    entrada(m, "Recuperar", "&Recuperar Declaración", &MDIFrm::Recuperar_Click);
    separador(m, "Raya2");
    entrada(m, "mnuImprimir1", "&Imprimir", &MDIFrm::mnuImprimir1_Click);

    m = barra->addMenu("&Consultas");
    m->setObjectName("mnuConsultas");
    entrada(m, "mnuDocIdent", "&Bancos", &MDIFrm::mnuDocIdent_Click);
    entrada(m, "mnupais", "&Paises", &MDIFrm::mnupais_Click);
    entrada(m, "mnuUIT", "&UIT", &MDIFrm::mnuUIT_Click);

    m = barra->addMenu("&Ayuda");
    m->setObjectName("mnuayuda");
    entrada(m, "mnuContenido", "&Contenido", &MDIFrm::mnuContenido_Click);
    separador(m, "rayita2");
    entrada(m, "mnuAcercade", "Acerca &de QVR", &MDIFrm::mnuAcercade_Click);
    entrada(m, "Verificar", "&Verificar Versión", &MDIFrm::Verificar_Click);
}

void MDIFrm::creaBarra() {
    tlbMenu = addToolBar("tlbMenu");
    tlbMenu->setObjectName("tlbMenu");
    tlbMenu->setMovable(false);
    tlbMenu->setFloatable(false);
    tlbMenu->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Without mouse tracking Qt reports moves only while a button is held down, and passing over
    // the toolbar would not clear the name.
    tlbMenu->setMouseTracking(true);
    tlbMenu->installEventFilter(this);

    // imgMenu: the seven images of the buttons.
    QStyle* s = style();
    const QIcon imgMenu[7] = {
        s->standardIcon(QStyle::SP_FileIcon),
        s->standardIcon(QStyle::SP_DialogOpenButton),
        s->standardIcon(QStyle::SP_TrashIcon),
        s->standardIcon(QStyle::SP_FileDialogDetailedView),
        s->standardIcon(QStyle::SP_FileDialogInfoView),
        s->standardIcon(QStyle::SP_DialogCloseButton),
        s->standardIcon(QStyle::SP_DialogHelpButton),
    };
    struct Boton {
        const char* texto;
        int imagen;  // 1-based; 0 a placeholder
    };
    // Row i is toolbar position i + 1, and the image number is independent of it: "Salir" is
    // position 5 but uses image 6, that is imgMenu[5]. Moving a row also means changing the switch
    // in tlbMenu_ButtonClick and the list in tlbMenu_MouseMove.
    const Boton tabla[10] = {{"Nueva", 1}, {"Modificar", 2}, {"Eliminar", 3},   {"Imprimir", 4},
                             {"Salir", 6}, {nullptr, 0},     {"Num. Orden", 5}, {nullptr, 0},
                             {nullptr, 0}, {"Ayuda", 7}};
    for (int i = 0; i < 10; ++i) {
        const int posicion = i + 1;
        QWidget* w;
        if (tabla[i].imagen == 0) {
            w = new QWidget(tlbMenu);
            w->setFixedWidth(12);
            tlbMenu->addWidget(w);
        } else {
            QAction* a = tlbMenu->addAction(imgMenu[tabla[i].imagen - 1], tabla[i].texto);
            a->setToolTip(tabla[i].texto);
            connect(a, &QAction::triggered, this,
                    [this, posicion] { tlbMenu_ButtonClick(posicion); });
            // The toolbar creates the button for an action itself; it is fetched here so that
            // buttons and placeholders get the same name pattern, tracking and filter.
            w = tlbMenu->widgetForAction(a);
        }
        w->setObjectName(QString("tlbMenu(%1)").arg(posicion));
        w->setMouseTracking(true);
        w->installEventFilter(this);
        // Placeholders are stored too, which keeps position p at index p - 1.
        botones.push_back(w);
    }
}

void MDIFrm::creaFondo() {
    Picture2 = new QWidget(this);
    Picture2->setObjectName("Picture2");
    Picture2->setMouseTracking(true);
    Picture2->installEventFilter(this);
    auto* capa = new QVBoxLayout(Picture2);
    capa->setContentsMargins(0, 0, 0, 0);
    imgFondo = new QLabel(Picture2);
    imgFondo->setObjectName("imgFondo");
    imgFondo->setAlignment(Qt::AlignCenter);
    imgFondo->setMouseTracking(true);
    imgFondo->installEventFilter(this);
    // Needed for the label to paint the gradient set below as its Window brush.
    imgFondo->setAutoFillBackground(true);
    QPalette pal = imgFondo->palette();
    // The gradient spans a fixed 600 pixels; a taller label continues in the last colour.
    QLinearGradient g(0, 0, 0, 600);
    g.setColorAt(0, QColor(0, 70, 130));
    g.setColorAt(1, QColor(150, 190, 225));
    pal.setBrush(QPalette::Window, g);
    pal.setColor(QPalette::WindowText, Qt::white);
    imgFondo->setPalette(pal);
    imgFondo->setText(
        "<div style='font-size:26pt; font-weight:bold'>Kelvoran</div>"
        "<div style='font-size:12pt'>Renta Anual 3ra Categoría e ITF</div>");
    capa->addWidget(imgFondo);
    setCentralWidget(Picture2);
}

void MDIFrm::MDIForm_Load() {
    // Set first because the caption, help path, version query and default version date are all
    // derived from these two values.
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    setWindowTitle(Titulo());
    ubicacion::UbicaForm(this, 0, 0, 7320, 9720);
    // CustomizeWindowHint turns off the default decorations, so only the listed ones are requested
    // and there is no minimise or maximise button. Changing the flags hides a visible window, so
    // show() has to come afterwards.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    controles::DentroDePantalla(this);
    show();
    reloj();
    // The database is tried only if the configuration was read. On either failure the window stays
    // open, but the help path, status bar and version are not filled in by this load.
    if (!comunes::LeeIni() || !comunes::ConectaBase()) {
        normal();
        return;
    }
    if (estado::objUtilitario) estado::objUtilitario->estableceBase(estado::BaseDatos);
    // The parts are joined with no separator after RutaSistema, so that value must already end in
    // one.
    archivoAyuda_ = estado::RutaSistema + estado::Formulario + "/declform.hlp";
    ActualizaBarraEstado("", "", estado::Ejercicio, estado::Formulario);
    normal();
    IniciaVersion();
    estado::ModoRecuperar = false;
}

// Starts from defaults, "1.0" and, for 2018, "01/01/2018", and replaces both when the version row
// exists. The row's text holds three characters of version from position 1 and ten of date from
// position 5; position 4 is skipped.
void MDIFrm::IniciaVersion() {
    estado::NumVersion = "1.0";
    estado::FechaVersion = "01/01/" + estado::Ejercicio;
    const QString f = FuncionVersion();
    if (!f.isNull()) {
        estado::NumVersion = texto::Mid(f, 1, 3);
        estado::FechaVersion = texto::Mid(f, 5, 10);
    }
}

// A null string means no database or no row, while a row whose text is null gives an empty,
// non-null string. IniciaVersion relies on the difference: only null keeps its defaults.
QString MDIFrm::FuncionVersion() {
    if (!estado::BaseDatos) return {};
    const QString sql = "Select * from param where numero = '856'  and argumento=?";
    datos::Recordset r = estado::Base().abre(sql, {estado::Formulario});
    if (r.vacio()) return {};
    const QString f = r.texto("funcion");
    return f.isNull() ? QString("") : f;
}

// The date is sent without separators, 01/01/2018 as 01012018, or unchanged if it cannot be
// parsed. For form "0KZO" the fragment is "pKZO". An empty host is not checked here;
// Verificar_Click does that first.
QString MDIFrm::DireccionVersion() const {
    const QString host = config::LeeOpcion(kClaveHostVersion);
    const QDate fecha = texto::FechaDesdeDisplay(estado::FechaVersion);
    const QString f =
        fecha.isValid() ? texto::FormatFecha(fecha, "ddmmyyyy") : estado::FechaVersion;
    return "http://" + host +
           "/qvr/qvrdown/independientes/independientes.htm?p=" + estado::Formulario +
           "&v=" + estado::NumVersion + "&f=" + f + "#p" + texto::Right(estado::Formulario, 3);
}

void MDIFrm::VaciaNombre() { BarradeEstadoQVR1->setRazonsocial(""); }

void MDIFrm::MostrarHelp() {
    VaciaNombre();
    AbreAyuda();
}

void MDIFrm::AbreAyuda() {
    const QString archivo = Instancia()->archivoAyuda_;
    // Also catches the empty path left when the load stopped early, and a path that names a
    // directory.
    if (!QFileInfo(archivo).isFile()) {
        mensajes::MsgBox("No se encuentra el archivo de ayuda " + archivo, mensajes::vbExclamation);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(archivo));
}

void MDIFrm::AyudaConF1(QWidget* ventana) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), ventana);
    // The shortcut fires only while its own window is active, so several windows can each have an
    // F1 without ambiguity. It belongs to that window and goes with it.
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, ventana, &MDIFrm::AbreAyuda);
}

void MDIFrm::FormLoaded() {
    // The open windows in the order they were first shown: the window system
    // keeps its windows in creation order, and a widget gets its own when it
    // is first shown.
    const QWindowList orden = QGuiApplication::topLevelWindows();
    // The list is taken before anything is closed, and QPointer turns null if closing one window
    // destroys another that is still waiting in it.
    std::vector<std::pair<qsizetype, QPointer<QWidget>>> abiertas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->windowHandle())
            abiertas.emplace_back(orden.indexOf(w->windowHandle()), w);
    // Highest index first: windows at 2 and 5 are closed as 5, then 2. A window not found in orden
    // has index -1 and comes last.
    std::sort(abiertas.begin(), abiertas.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // A window that refuses to close is passed over.
    for (auto& [indice, w] : abiertas)
        if (w) w->close();
    // From here Existente() gives nullptr, although this object is not deleted here.
    if (instancia == this) instancia = nullptr;
}

void MDIFrm::closeEvent(QCloseEvent* e) {
    // After mnuSalir_Click these steps run a second time: the null pointer makes the delete do
    // nothing, and CierraBase must accept a repeated call. The other windows are closed after
    // this, so their close handling cannot count on objUtilitario.
    comunes::CierraBase();
    delete estado::objUtilitario;
    estado::objUtilitario = nullptr;
    FormLoaded();
    e->accept();
    QCoreApplication::quit();
}

bool MDIFrm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseMove) {
        // The cast holds because this filter is installed on widgets only.
        auto* w = static_cast<QWidget*>(o);
        if (w == tlbMenu || w->parentWidget() == tlbMenu) {
            // Converted to toolbar coordinates, which button geometry uses: 5 pixels into a button
            // that starts at 120 becomes 125.
            const QPoint p = w->mapTo(tlbMenu, static_cast<QMouseEvent*>(e)->position().toPoint());
            tlbMenu_MouseMove(p.x());
        } else if (o == Picture2 || o == imgFondo) {
            VaciaNombre();
        } else if (o == this) {
            // Moves that a child passed on (toolbar, status bar) are not
            // over the window's own area.
            if (!childAt(static_cast<QMouseEvent*>(e)->position().toPoint())) VaciaNombre();
        }
    }
    // The event is only observed here; the base class decides whether it goes on to its target.
    return QMainWindow::eventFilter(o, e);
}

void MDIFrm::tlbMenu_MouseMove(int x) {
    // Buttons 1 to 4 and the placeholders 6 and 8 keep the name shown.
    for (int posicion : {1, 2, 3, 4, 6, 8}) {
        const QWidget* b = botones.at(posicion - 1);
        const int izquierda = b->geometry().left();
        // Both ends count: a button at 100 with width 50 covers 100 to 150. Positions 5, 7, 9 and
        // 10, and space outside the listed ones, fall through to the clearing below.
        if (x >= izquierda && x <= izquierda + b->width()) return;
    }
    VaciaNombre();
}

// Buttons run the menu handlers, so both routes have the same effects. The placeholders 6, 8 and 9
// have no action and reach the default.
void MDIFrm::tlbMenu_ButtonClick(int posicion) {
    switch (posicion) {
        case 1:
            mnuNueva_Click();
            break;
        case 2:
            mnuModificar_Click();
            break;
        case 3:
            mnuEliminar_Click();
            break;
        case 4:
            mnuImprimir_Click();
            break;
        case 5:
            mnuSalir_Click();
            break;
        case 7:
            mnuRegistrar_Click();
            break;
        case 10:
            MostrarHelp();
            break;
        default:
            break;
    }
}

void MDIFrm::fresca(const QString& clase) {
    if (controles::Ventana* d = ventanas::Nueva(clase)) ventanas::MuestraModal(d);
}

namespace {
// Returns only when the notice has been dismissed, and then deletes it, so callers continue with
// their own dialog afterwards.
void muestraAviso() {
    if (controles::Ventana* d = ventanas::Crea("Dialog_Inicial")) {
        ventanas::MuestraModal(d);
        delete d;
    }
}
}  // namespace

void MDIFrm::mnuNueva_Click() {
    // Shown before the wait pointer is set, so the user does not answer the notice under an
    // hourglass.
    muestraAviso();
    reloj();
    estado::OpcionMenu = 0;
    VaciaNombre();
    objetos::AbreDeclaracion(0, {});
    normal();
}

void MDIFrm::mnuModificar_Click() {
    muestraAviso();
    VaciaNombre();
    estado::OpcionMenu = 1;
    if (controles::Ventana* d = ventanas::Nueva("FrmContAbrir")) {
        d->Contexto.Opcion = 1;
        ventanas::MuestraModal(d);
    }
    normal();
}

// Uses the same dialog class as mnuModificar_Click; Opcion 3 instead of 1 tells it to delete. It
// takes the shared instance, so Opcion must be set again at each opening.
void MDIFrm::mnuEliminar_Click() {
    VaciaNombre();
    if (controles::Ventana* d = ventanas::Compartida("FrmContAbrir")) {
        d->Contexto.Opcion = 3;
        ventanas::MuestraModal(d);
    }
    normal();
}

void MDIFrm::mnuImprimir_Click() {
    VaciaNombre();
    // The choice travels both in this global flag and in the argument that ends up in the
    // chooser's Contexto; the two must agree.
    estado::ImprimirEnviadas = false;
    objetos::AbreImpresion(false);
}

void MDIFrm::mnuSalir_Click() {
    comunes::CierraBase();
    delete estado::objUtilitario;
    estado::objUtilitario = nullptr;
    close();
}

void MDIFrm::abreEnviadas(short opcion) {
    // Set before the dialog is created, because fresca passes nothing but the class name. The menu
    // uses 1 to register and 3 to delete; Recuperar_Click also sends 1 and is told apart by
    // ModoRecuperar.
    estado::OpcionMenu = opcion;
    reloj();
    fresca("FrmContAbrirEnv");
    normal();
}

void MDIFrm::abreConsultas(short opcion) {
    estado::OpcionMenu = opcion;
    VaciaNombre();
    fresca("FrmConsultas");
}

void MDIFrm::mnuRegistrar_Click() {
    VaciaNombre();
    abreEnviadas(1);
}

void MDIFrm::mnuEliminar1_Click() {
    VaciaNombre();
    abreEnviadas(3);
}

void MDIFrm::Recuperar_Click() {
    estado::ModoRecuperar = true;
    // Off again however the dialog ends: left on, the next register or delete
    // of a sent declaration would run as a restore.
    const auto fin = qScopeGuard([] { estado::ModoRecuperar = false; });
    abreEnviadas(1);
}

void MDIFrm::mnuImprimir1_Click() {
    VaciaNombre();
    estado::ImprimirEnviadas = true;
    objetos::AbreImpresion(true);
}

// These codes select the lookup: 1 for the entry captioned Bancos, 2 for countries and 3 for UIT.
void MDIFrm::mnuDocIdent_Click() { abreConsultas(1); }
void MDIFrm::mnupais_Click() { abreConsultas(2); }
void MDIFrm::mnuUIT_Click() { abreConsultas(3); }

void MDIFrm::mnuContenido_Click() { MostrarHelp(); }

void MDIFrm::mnuAcercade_Click() {
    reloj();
    fresca("frmAcercade");
    normal();
}

void MDIFrm::Verificar_Click() {
    // Without a host the address would have an empty server part, so the missing key is reported
    // instead of opening the browser.
    if (config::LeeOpcion(kClaveHostVersion).isEmpty()) {
        mensajes::MsgBox(
            QString("La dirección de la página de versiones no está configurada (clave ") +
                kClaveHostVersion + " de KOLPA.INI).",
            mensajes::vbExclamation);
        return;
    }
    QDesktopServices::openUrl(QUrl(DireccionVersion()));
}

// Overwrites all the fields together, so an empty argument blanks its field, as the load does with
// number and name. It does not create the main window.
void ActualizaBarraEstado(const QString& Ruc, const QString& Nombre, const QString& Periodo,
                          const QString& Formulario) {
    // Dialogs driven without the main window (tests) have no bar to update.
    MDIFrm* principal = MDIFrm::Existente();
    if (!principal) return;
    controles::BarradeEstadoQVR* barra = principal->BarradeEstadoQVR1;
    barra->setEsruc(1);
    barra->setNumdoc(Ruc);
    barra->setRazonsocial(Nombre);
    barra->setPeriodo_ejercicio(Periodo);
    barra->setFormulario(Formulario);
}
