// captura_ventanas CARPETA: writes pictures of windows as a user first sees
// them, for a person to look at: the account editor and the import dialog of
// the trial balance (T-frmDetalleBalance.png, T-frmTransferencia.png) and the
// identification page of a new and of a stored declaration
// (I1-nueva-identificacion.png, I1-guardada-identificacion.png), the line
// assistants of the annexes of additions and deductions and the annexes of
// boxes 103 (pages 1 and 4) and 105 (A1-*.png), the assistant of box 108
// under systems A and B and the period grids of boxes 128, 130, 131 and 126
// (A2-*.png), the printout's pages of box 317, box 128, a hydrocarbon lote
// and a concession's additions in the preview (N2-*.png), the detail lists
// of box 123 and of the credits with their editors (D2-*.png), the
// special-operations registers with a row typed (C2-*.png, the projects in
// both sections and both kinds of execution), the counterparty registers
// (C1-*.png), the donations list of box 227 and the records of partners,
// donations, shrinkage, royalties and impairment, filled as a user would
// (D1-*.png), every page of the declaration form new and stored, the
// consistency viewer and the stored list (U1-*.png), each on a suite of its own in a temporary
// folder. What shows over a window (an open list, the note beside an amount
// box, a picker's frame) is taken from the screen around it: the donation
// types open (D1-frmDetalleDonaciones-tipo-abierta.png), a point typed in
// the account editor (T-frmDetalleBalance-centimos.png), the location
// picker as the rentals register opens it (T-frmUbigeo-alquileres.png); the
// trial balance and the rentals grid of a stored declaration at the form's
// opening size (T-pestana-balance-nombres.png, T-pestana-alquileres.png).
// Without a display:
//   QT_QPA_PLATFORM=offscreen build/herramientas/captura_ventanas /tmp
// It runs on the test support (installed suite, window harness) and on every
// layer, hence its folder outside them.
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTabWidget>
#include <QThread>
#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/balance/frmdetallebalance.h"
#include "formulario/balance/frmtransferencia.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/carpetas.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/ubigeo.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/frmkxi_tablas.h"
#include "formulario/declaracion/impresion/frmimpxpag.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "formulario/detalles/activos/frmanexo317a.h"
#include "formulario/detalles/activos/frmanexo328b.h"
#include "formulario/detalles/adiciones/frmadicdeduc.h"
#include "formulario/detalles/adiciones/frmadicdeducotros.h"
#include "formulario/detalles/adiciones/frmanexo103.h"
#include "formulario/detalles/adiciones/frmanexo105.h"
#include "formulario/detalles/adiciones/frmexesorem.h"
#include "formulario/detalles/anexos_sector/detadicmh.h"
#include "formulario/detalles/anexos_sector/frmdetallehidrocarburos.h"
#include "formulario/detalles/anexos_sector/frmdetallemineras.h"
#include "formulario/detalles/anexos_sector/frmpergan.h"
#include "formulario/detalles/asistentes/frmanexo108.h"
#include "formulario/detalles/asistentes/frmcostos.h"
#include "formulario/detalles/asistentes/frmpergan2015.h"
#include "formulario/detalles/asistentes/frmsaldofavorejercant.h"
#include "formulario/detalles/asistentes/periodos.h"
#include "formulario/detalles/contrapartes/direccion.h"
#include "formulario/detalles/contrapartes/frmcabempresarial.h"
#include "formulario/detalles/contrapartes/frmcolabempresarial.h"
#include "formulario/detalles/contrapartes/frmdetallealquileres.h"
#include "formulario/detalles/contrapartes/frmdetalleexportaciones.h"
#include "formulario/detalles/contrapartes/frmdetallegastopresentacion.h"
#include "formulario/detalles/contrapartes/frmnodomic.h"
#include "formulario/detalles/estados/frmasiscasillasef.h"
#include "formulario/detalles/estados/frmasiscasillasefing.h"
#include "formulario/detalles/listas/frmdetallecredreinversing.h"
#include "formulario/detalles/listas/frmdetallefuenteext.h"
#include "formulario/detalles/listas/frmlstdetallecredreinvers.h"
#include "formulario/detalles/listas/frmlstdetfuenteext.h"
#include "formulario/detalles/operaciones/frmdetalledesuso.h"
#include "formulario/detalles/operaciones/frmdetalledirecto.h"
#include "formulario/detalles/operaciones/frmoperacfinancieras.h"
#include "formulario/detalles/operaciones/frmperdidasextraord.h"
#include "formulario/detalles/operaciones/frmrentainternacional.h"
#include "formulario/detalles/registros/frmdetalledesmedros.h"
#include "formulario/detalles/registros/frmdetalledonaciones.h"
#include "formulario/detalles/registros/frmdetallemermas.h"
#include "formulario/detalles/registros/frmdetalleregalias.h"
#include "formulario/detalles/registros/frmdetallesocios.h"
#include "formulario/detalles/registros/frmdetempresasreorg.h"
#include "formulario/detalles/registros/frmlistadetempreorg.h"
#include "formulario/detalles/registros/frmlistdetdonaciones.h"
#include "formulario/detalles/vehiculos/frmdetvehiculos.h"
#include "formulario/detalles/vehiculos/frmdetvehiculossus.h"
#include "formulario/detalles/vehiculos/frmvehcas705.h"
#include "formulario/detalles/vehiculos/frmvehcas706.h"
#include "formulario/detalles/vehiculos/frmvehiculos.h"
#include "formulario/detalles/vehiculos/frmvehingresosnetos.h"
#include "formulario/importacion/frmimportarsocios.h"
#include "formulario/impresion/frmpreview.h"
#include "formulario/impresion/lienzos.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/frmconsist.h"
#include "formulario/shell/frmcontabrir.h"
#include "formulario/shell/frmcontabrirenv.h"
#include "formulario/shell/frmubigeo.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/archivos.h"
#include "pruebas/estado_programa.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"
#include "suite/datos_demo.h"
#include "suite/demo.h"

namespace {

// The declarant of most scenes below. The same number goes into the owner column doc_id_d of the
// seeded rows, into Contexto.RucDeclarante or the dispatcher's Ruc argument, and into the names of
// the files to import, so a scene that changes it has to change it in each of those places.
// capturaReorg and the rentals register of capturaAlquileres use other declarants.
const QString kRuc = "20100000001";

// Writes to stderr and returns 1, so that main can leave with `return falla(...)`. The standard
// output is left to the list of pictures written, which another program can then read without
// sorting messages out of it.
int falla(const QString& texto) {
    std::fprintf(stderr, "captura_ventanas: %s\n", qPrintable(texto));
    return 1;
}

// Saves the window's picture; false when it cannot.
bool graba(QWidget& v, const QString& ruta, QStringList& escritas) {
    // QWidget::grab paints the widget and its children into a pixmap, without reading the screen.
    // Other windows over it never come into the picture, and neither does an open list or a
    // floating note, because those are windows of their own; grabaPantalla is for those cases.
    const QImage img = v.grab().toImage();
    // Qt takes the picture format from the file suffix, here .png. A widget of no size gives a
    // null image, which is refused before trying to save. The path joins `escritas` after a
    // successful save, so that list names files that were really written.
    if (img.isNull() || !img.save(ruta)) return false;
    escritas << ruta;
    return true;
}

// The screen around a window and what shows over it (an open list, a note),
// once the display has drawn them; false when it cannot be saved.
bool grabaPantalla(QWidget& v, const std::vector<QWidget*>& encima, const QString& ruta,
                   QStringList& escritas) {
    // Five rounds of 60 ms, about 300 ms in all. Handling the events once is enough for Qt to send
    // its drawing, but the picture is read back from the display, which needs some time of its own
    // to show the window and what lies over it.
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(60);
    }
    // Starts from the window with its frame and grows to take in what shows over it. Null and
    // hidden entries are skipped, so a caller can pass a note that may not be there. The
    // rectangles are joined as screen coordinates, so `encima` must hold top-level windows and not
    // child controls, whose geometry is relative to their parent.
    QRect r = v.frameGeometry();
    for (QWidget* w : encima)
        if (w && w->isVisible()) r = r.united(w->frameGeometry());
    // Four pixels of surroundings on each side, cut at the screen's edge. A window at (100, 50) of
    // 300x200 gives a picture from (96, 46) of 308x208; one that touches the left edge just loses
    // the margin on that side.
    r = r.adjusted(-4, -4, 4, 4).intersected(v.screen()->geometry());
    // Window number 0 stands for the whole screen, so the rectangle is copied with whatever
    // windows are drawn in it at that moment. This is why the events and the waits above come
    // first.
    const QImage img = v.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    if (img.isNull() || !img.save(ruta)) return false;
    escritas << ruta;
    return true;
}

// The pages of the strips around a control made current, outermost first.
void AbrePaginaDe(QWidget* control) {
    // Collects pairs of strip and page number while climbing from the control to its window. The
    // climb meets the innermost strip first, and each one found is put at the front, so the vector
    // ends up with the outermost first. The strips are changed after the climb, not during it.
    std::vector<std::pair<QTabWidget*, int>> tiras;
    for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget()) {
        QWidget* pila = w->parentWidget();
        // QTabWidget keeps its pages in an inner stack, so a page's parent is the stack and its
        // grandparent is the strip. For a widget that is no page the cast gives null, or indexOf
        // gives -1, and the climb goes on. The loop condition already ensures that `pila` is not
        // null.
        auto* tira = qobject_cast<QTabWidget*>(pila->parentWidget());
        if (tira && tira->indexOf(w) >= 0) tiras.insert(tiras.begin(), {tira, tira->indexOf(w)});
    }
    // Outer strips are turned first, with the events handled after each, so that an inner page is
    // chosen when the page that holds it is already the current one. For a grid on page 2 of a
    // strip that lies on page 1 of another, the order is page 1 of the outer strip and then page 2
    // of the inner one.
    for (const auto& [tira, i] : tiras) {
        tira->setCurrentIndex(i);
        arnes::Procesa();
    }
}

// The account editor on account 101 and the import dialog with a file to
// import, on the installer's chart of accounts.
QString capturaBalance(const QDir& salida, QStringList& escritas) {
    // The declaration order matters here and in the scenes that follow: suite, database, message
    // recorder and key filter come before the windows, which live in inner blocks. The windows are
    // thus destroyed first, while the database and the filter they use still exist, and the suite
    // goes last.
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();  // opened while KOLPA_INI names the suite
    // Every message box recorded, none waiting for a click.
    arnes::Escenario esc;
    utilitario::Utilitario util;  // the boxes' key filter
    // The `estado` variables are shared by the whole program and hold the addresses of this
    // function's locals. They are reset before being filled, so nothing of the previous scene
    // counts, and again before returning, so the next scene does not find pointers to objects that
    // no longer exist.
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::objUtilitario = &util;
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::PlanContable = "2";
    estado::RutaReportes = suite.reportes();
    // Clears the work table first, so that the accounts in it are the three inserted below,
    // whatever the installed suite brought.
    db.ejecuta("DELETE FROM TMPFKZABALANCE");
    // Takes the map by value because it adds the account code to it before inserting. Columns left
    // out of the map are not mentioned in the row at all, as with account 102, which has just a
    // name.
    auto fila = [&](const QString& codigo, QVariantMap v) {
        v["codigo"] = codigo;
        pruebas::InsertaFila(db, "TMPFKZABALANCE", v);
    };
    fila("101", {{"descrip", "Caja"}, {"saldos_ini_d", "1500"}, {"mov_ejerci_d", "10"}});
    fila("102", {{"descrip", "Fondos fijos"}});
    fila("6011", {{"descrip", QString::fromUtf8("Mercaderías")}, {"mov_ejerci_d", "300"}});
    QString error;
    {
        balance::frmDetalleBalance v;
        // The account is chosen before the window is shown; 101 is the first row seeded above, the
        // one with amounts in two columns.
        v.CuentaBalanceActual = "101";
        arnes::Muestra(&v);
        if (!graba(v, salida.filePath("T-frmDetalleBalance.png"), escritas))
            error = "no se pudo grabar T-frmDetalleBalance.png";
        // a point typed: refused, and the help line's words beside the box
        auto* caja = arnes::Busca<QWidget>(&v, "txtSaldoIni(1)");
        // Goes through the harness's typing and not through setText, since what the picture is
        // after is the box's reaction to a point among the keys. The note that comes out is a
        // window apart, hence the screen capture that follows.
        arnes::Escribe(caja, "12.50");
        // Testing `error` first keeps the first failure as the one reported and leaves out the
        // later pictures. The same pattern is repeated in the saving lambdas of the other scenes.
        if (error.isEmpty() &&
            !grabaPantalla(v, {controles::AvisoSinCentimosVisible()},
                           salida.filePath("T-frmDetalleBalance-centimos.png"), escritas))
            error = "no se pudo grabar T-frmDetalleBalance-centimos.png";
    }
    if (error.isEmpty()) {
        // The import folder is made inside the suite's own folder, so it belongs to this scene and
        // the dialog lists just the file written there. The file name is made of the form code,
        // the declarant and the year, the same values that are set in `estado` and in the dialog's
        // context.
        const QString carpeta = QDir(suite.carpeta()).filePath("importa");
        QDir().mkpath(carpeta);
        pruebas::EscribeArchivo(carpeta + "/0kzo" + kRuc + "2018.txt", "101|100||050|20|||||\r\n");
        balance::frmTransferencia v;
        v.Contexto.RucDeclarante = kRuc;
        // The inputs are built by a lambda called on the spot, because `agrega` adds to an object
        // that already exists. They are handed over before the window is shown, as the dispatcher
        // does in the scenes that go through despachador::Entrega.
        v.RecibeEntradas([] {
            despachador::Valores x;
            x.agrega("RazonSocial", "EMPRESA SAC");
            return x;
        }());
        arnes::Muestra(&v);
        // The folder is set once the dialog is on show, and the events are handled afterwards so
        // that the file list has followed the change when the picture is taken.
        v.DirDirectorio->setPath(carpeta);
        arnes::Procesa();
        if (!graba(v, salida.filePath("T-frmTransferencia.png"), escritas))
            error = "no se pudo grabar T-frmTransferencia.png";
    }
    estado::Reinicia();
    return error;
}

// The identification page of a new declaration (the last taxpayer chosen)
// and of a stored one with answers in its boxes.
QString capturaIdentificacion(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    // Two taxpayers are registered so that the new declaration has a list to choose from, and the
    // choice of its last item can be told from the first. The stored declaration belongs to the
    // first of them, kRuc.
    suite.agregaUsuario("USUARIO", "0");
    suite.agregaContribuyente(kRuc, "EMPRESA UNO SAC");
    suite.agregaContribuyente("20100000002", "EMPRESA DOS SAC");
    arnes::Escenario esc;
    datos::Base& db = suite.base();
    utilitario::Utilitario util;
    pruebas::ApuntaEstado(db, util);
    estado::UsuarioSistema = "USUARIO";
    // Answers by box number, stored in DET. They are there in both rounds of the loop below; what
    // makes a round a stored declaration is the context given to the form, with ModoApertura 1 and
    // the declarant, and not the presence of these rows.
    for (const auto& [c, v] : std::vector<std::pair<QString, QString>>{
             {"805", "1"}, {"871", "11"}, {"213", "2"}, {"870", "1"}, {"807", "1"}, {"878", "0"}})
        pruebas::InsertaFila(db, "DET", {{"casilla", c}, {"i_valor", v}});
    QString error;
    for (int modo : {0, 1}) {
        // A form for each round, destroyed at the end of it, so the stored declaration does not
        // inherit controls or answers from the new one.
        auto f = std::make_unique<declaracion::FrmKXI>();
        if (modo == 1) {
            f->Contexto.ModoApertura = 1;
            f->Contexto.RucDeclarante = kRuc;
            f->Contexto.RazonSocial = "EMPRESA UNO SAC";
        }
        // The context has to be complete before Carga, and the controls are looked up by name
        // after it. A failure leaves the loop with `break` instead of returning, so SueltaEstado
        // below still runs.
        if (!f->Carga()) {
            error = "la declaración no cargó";
            break;
        }
        if (modo == 0) {
            auto* cmb = f->Control<controles::ListaDesplegable>("CmbRuc");
            // The last item, whatever the list holds: with two items ListCount() - 1 is 1. An
            // empty list gives -1, which is the Visual Basic way of saying that nothing is chosen.
            cmb->setListIndex(cmb->ListCount() - 1);
        }
        f->resize(1000, 720);
        f->show();
        // Several rounds of events, because handling one can queue others, such as a new layout
        // after the resize. No waiting is needed, since graba paints the form itself and does not
        // read the screen.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QString nombre =
            modo == 0 ? "I1-nueva-identificacion.png" : "I1-guardada-identificacion.png";
        if (!graba(*f, salida.filePath(nombre), escritas)) {
            error = "no se pudo grabar " + nombre;
            break;
        }
        f->hide();
    }
    pruebas::SueltaEstado();
    return error;
}

// The line assistant on a plain line and on box 539, the limited additions
// on 540 and 731, the monthly bases of 539 and 716, with rows to show, as an
// annex line opens them.
QString capturaAsistentes(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    // One annex line: the accounting base, the tax base and the amount of the line. The amounts
    // seeded below agree with each other: 25000 - 18000 = 7000 for box 521, 120000 - 90000 = 30000
    // for 539 and 60000 - 50000 = 10000 for 731. They are also the texts passed in `tomas`.
    const auto linea = [&](const QString& casilla, const QString& tipo, const QString& cont,
                           const QString& trib, const QString& monto) {
        pruebas::InsertaFila(db, "TMPFKYAADICDEDUC",
                             {{"anexo", "103"},
                              {"casilla", casilla},
                              {"tipo", tipo},
                              {"mto_base_cont", cont},
                              {"mto_base_trib", trib},
                              {"mto_adic_deduc", monto}});
    };
    linea("521", "T", "25000", "18000", "7000");
    linea("539", "T", "120000", "90000", "30000");
    linea("731", "P", "60000", "50000", "10000");
    // Twelve monthly bases that add up to the accounting base of box 539 seeded above: 2 x 9000 +
    // 9500 + 4 x 10000 + 5 x 10500 = 120000. If one changes, the annex line and the monthly
    // assistant no longer show the same total.
    const int meses539[] = {9000,  9000,  9500,  10000, 10000, 10000,
                            10000, 10500, 10500, 10500, 10500, 10500};
    // The array counts from 0 and the months from 1, hence mes - 1. Both series use the same table
    // and are told apart by cas_adi, cas_det and tipo.
    for (int mes = 1; mes <= 12; ++mes) {
        pruebas::InsertaFila(db, "TMPFKYUDETBAS",
                             {{"cas_adi", "103"},
                              {"cas_det", "539"},
                              {"tipo", "T"},
                              {"mes_base", mes},
                              {"mto_base_mes", QString::number(meses539[mes - 1])}});
        // Box 716 has 4500 in ten months and a zero in months 2 and 8, so the picture shows both a
        // month with an amount and months stored as zero.
        pruebas::InsertaFila(db, "TMPFKYUDETBAS",
                             {{"cas_adi", "706"},
                              {"cas_det", "716"},
                              {"tipo", "V"},
                              {"mes_base", mes},
                              {"mto_base_mes", mes == 2 || mes == 8 ? "0" : "4500"}});
    }
    // These two amounts are not rows: they go to a store in memory, under the box and the detail
    // they belong to, and as text with thousands separators, the way a box shows them.
    estado::DetalleCasillas464.Pon(731, 692, "2,000,000");
    estado::DetalleCasillas464.Pon(731, 693, "60,000");
    const QString etiqueta = QString::fromUtf8(
        "Depreciaciones en exceso del activo fijo\nBase Legal: inciso f) del artículo 37º, "
        "39º y 40º del TUO de la Ley del Impuesto a la Renta.");
    const QString etiqueta539 = QString::fromUtf8(
        "Exceso de remuneraciones al Directorio (6% de la utilidad comercial).\nBase Legal : "
        "Inc. m) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. l) del "
        "Artículo 21 del Reglamento");
    const QString etiqueta540 = QString::fromUtf8(
        "Exceso de gastos de Representación (0.5  %  ingresos  brutos,  límite 40 UIT) .\nBase "
        "Legal: inciso q) del artículo 37º del TUO de la Ley del Impuesto a la Renta.");
    const QString etiqueta731 = QString::fromUtf8(
        "Exceso de gastos recreativos (0.5% de los ingresos netos; límite máximo de 40 "
        "UIT).\nBase Legal: inciso ll) del artículo 37º del TUO de la Ley del Impuesto a la "
        "Renta.");
    // One picture of this scene: the file to write, the dispatcher's key, what the caller would
    // pass, and an optional step to run on the window once it is shown. An empty `ajuste` means
    // that the window is pictured as it opens.
    struct Toma {
        const char* archivo;
        const char* clave;
        QString casilla, texto;
        QVariantList parametros;
        std::function<void(controles::Ventana&)> ajuste;
    };
    // The window class does not appear here; the loop below derives it from `clave`. A new key
    // therefore needs its branch there as well as its entry here.
    const std::vector<Toma> tomas = {
        {"A1-frmAdicDeduc-linea.png", "frmAdicDeduc", "521", "7,000", {"103", etiqueta}, {}},
        {"A1-frmAdicDeduc-539.png", "frmAdicDeduc", "539", "30,000", {"103", etiqueta539}, {}},
        {"A1-frmAdicDeduc-105.png",
         "frmAdicDeduc",
         "548",
         "",
         {"105", QStringLiteral("Deducciones por arrendamiento financiero")},
         {}},
        {"A1-frmAdicDeducOtros-540.png",
         "frmAdicDeducOtros",
         "540",
         "",
         {"103", etiqueta540, 1500000.0, "4150"},
         [](controles::Ventana& v) {
             // The cast is not checked at run time. It holds because this entry's key is
             // frmAdicDeducOtros, and the loop below builds that class for that key; the step must
             // not be copied to an entry with another key.
             auto& o = static_cast<detalles::frmAdicDeducOtros&>(v);
             o.txtmonto1[1]->setText("9,200");
             // Ticked after the amount is written, so that the picture shows the box's line both
             // filled and chosen.
             o.ChkElegir[1]->setValue(1);
         }},
        {"A1-frmAdicDeducOtros-731.png",
         "frmAdicDeducOtros",
         "731",
         "10,000",
         {"103", etiqueta731, 1800000.0, "4150"},
         {}},
        {"A1-frmExesoRem-539.png", "frmExesoRem", "539", "", {"103", "T"}, {}},
        {"A1-frmExesoRem-716.png", "frmExesoRem", "716", "", {"103", ""}, {}},
    };
    QString error;
    for (const Toma& t : tomas) {
        const despachador::Argumentos a{.Ruc = kRuc,
                                        .Modo = 1,
                                        .Clave = t.clave,
                                        .Texto = t.texto,
                                        .Casilla = t.casilla,
                                        .Parametros = t.parametros};
        // BuscaClave gives a pointer that is used below without a test, so the keys in `tomas`
        // must exist in the dispatcher's table. The row tells Convierte how to turn the loose
        // arguments into the window's named inputs.
        const despachador::Fila* fila = despachador::BuscaClave(t.clave);
        std::unique_ptr<controles::Ventana> v;
        // Two keys are compared and the rest falls to frmExesoRem, which here covers the pictures
        // of boxes 539 and 716. The comparison goes through QString because `clave` is a plain
        // character pointer, and comparing two of those would compare addresses.
        if (QString(t.clave) == "frmAdicDeduc")
            v = std::make_unique<detalles::frmAdicDeduc>();
        else if (QString(t.clave) == "frmAdicDeducOtros")
            v = std::make_unique<detalles::frmAdicDeducOtros>();
        else
            v = std::make_unique<detalles::frmExesoRem>();
        // The inputs come before Muestra, and the adjustment after it: the window opens with its
        // data, as when an annex line opens it, and is then changed as a user would change it.
        despachador::Entrega(*v, despachador::Convierte(*fila, a));
        arnes::Muestra(v.get());
        if (t.ajuste) t.ajuste(*v);
        arnes::Procesa();
        if (!graba(*v, salida.filePath(t.archivo), escritas)) {
            error = QString("no se pudo grabar ") + t.archivo;
            break;
        }
        // Hidden before the next one is made, so the windows do not pile up on the display. Each
        // is destroyed at the end of its round, when the unique_ptr goes out of scope.
        v->hide();
    }
    estado::Reinicia();
    return error;
}

// The annexes of additions (pages 1 and 4) and deductions of a stored
// declaration with some lines filled, the international option not chosen.
QString capturaAnexos(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();  // opened while KOLPA_INI names the suite
    arnes::Escenario esc;
    utilitario::Utilitario util;
    estado::Reinicia();
    estado::BaseDatos = &db;
    // Besides the open connection, the path of the database file is published in `estado`, for
    // code that works from the file and not from the connection.
    estado::ArchivoBase = db.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    // Amounts of some annex boxes, one of them negative (731), so the picture also shows how a
    // sign comes out. Boxes without a row show what the annex gives to an empty one.
    for (const auto& [c, v] : std::vector<std::pair<QString, QString>>{{"521", "12500"},
                                                                       {"540", "3200"},
                                                                       {"731", "-150"},
                                                                       {"523", "800"},
                                                                       {"748", "90"},
                                                                       {"547", "45000"},
                                                                       {"743", "1200"}})
        pruebas::InsertaFila(db, "DET", {{"casilla", c}, {"i_valor", v}});
    // Opens an annex the way the form does: the context first, then the dispatcher's inputs, then
    // the window on the screen. The key is looked up without a test, so it must be in the
    // dispatcher's table.
    auto abre = [&](controles::Ventana& v, const QString& clave, const QVariantList& p) {
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.ModoApertura = 1;
        despachador::Entrega(
            v, despachador::Convierte(*despachador::BuscaClave(clave),
                                      {.Ruc = kRuc, .Modo = 1, .Clave = clave, .Parametros = p}));
        arnes::Muestra(&v);
    };
    QString error;
    {
        detalles::FrmAnexo103 v;
        abre(v, "frmAnexo103", {0.0, "150000", "180000", "0", "0"});
        // Both pictures come from the same window, turned by its scroll bar, whose value is the
        // page number. The events are handled between the turn and the picture, since otherwise
        // the previous page could still be the one painted.
        for (int pagina : {1, 4}) {
            v.VScroll1->setValue(pagina);
            arnes::Procesa();
            const QString nombre = QStringLiteral("A1-FrmAnexo103-pagina%1.png").arg(pagina);
            if (!graba(v, salida.filePath(nombre), escritas)) error = "no se pudo grabar " + nombre;
        }
    }
    // The second annex is left out once something has failed. Its block, like the one above,
    // closes the window before the state it reads is reset at the end.
    if (error.isEmpty()) {
        detalles::FrmAnexo105 v;
        abre(v, "frmAnexo105", {"0"});
        if (!graba(v, salida.filePath("A1-FrmAnexo105.png"), escritas))
            error = "no se pudo grabar A1-FrmAnexo105.png";
    }
    estado::Reinicia();
    return error;
}

// A declaration of the first chart printed "Con Anexos", in the preview:
// the box-317 movement page, the box-128 page, a hydrocarbon lote's page and
// the first additions page of a concession.
QString capturaPaginasAnexo(const QDir& salida, QStringList& escritas) {
    // This scene takes another way from the rest: it prints the declaration to a spool file, opens
    // that file in the preview and saves single sheets. The printing gets its data through the
    // Programa structure, so the `estado` variables are not filled here.
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    const auto fila = [&](const QString& tabla, const QVariantMap& v) {
        pruebas::InsertaFila(db, tabla, v);
    };
    for (const auto& [c, v] : std::vector<std::pair<QString, QString>>{
             {"870", "1"}, {"202", "15000"}, {"203", "-4000"}, {"204", "2500"}})
        fila("DET", {{"casilla", c}, {"i_valor", v}});
    const char* clases[] = {"1", "2", "10", "3", "4", "5", "6", "7", "8", "9"};
    // Ten rows whose amounts grow with the index, with gaps placed by remainders so that filled
    // and empty cells alternate. For i = 4 the opening balance is 750000, the addition 50000 and
    // the closing balance 800000; that row also has a stored "0" in RetOtros, where the others
    // have an empty text, so both can be compared on paper.
    for (int i = 0; i < 10; ++i)
        fila("FKXEMOV_IME", {{"casilla", "317"},
                             {"claseact", clases[i]},
                             {"saldoini", QString::number(150000 * (i + 1))},
                             {"AdiCompMej", QString::number(12500 * i)},
                             {"AdiCosto", i % 3 ? "" : "4000"},
                             {"RetVentas", i % 2 ? "-2500" : ""},
                             {"RetOtros", i == 4 ? "0" : ""},
                             {"SaldoFin", QString::number(150000 * (i + 1) + 12500 * i)}});
    // One payment per month. The period is built with two digits for the month, so month 3 gives
    // 201803, with 8000 + 150 x 3 = 8450 paid. The first two months also have an amount in saluti,
    // and June has one in pago_iean_r.
    for (int mes = 1; mes <= 12; ++mes)
        fila("ACTA", {{"per_pag", QString("2018%1").arg(mes, 2, 10, QChar('0'))},
                      {"tipo_asist", "4"},
                      {"saluti", mes < 3 ? "1200" : ""},
                      {"compen", "300"},
                      {"pago_r", QString::number(8000 + 150 * mes)},
                      {"pago_iean_r", mes == 6 ? "95" : ""}});
    // A second row for April under another tipo_asist, so that period has two rows that differ in
    // the kind and not in the date.
    fila("ACTA", {{"per_pag", "201804"}, {"tipo_asist", "8"}, {"saluti", "3500"}});
    fila("FKXOHIDROCAR", {{"nro_lote", "Z-2B"},
                          {"des_activ_rel", "Explotación de hidrocarburos en el zócalo norte"},
                          {"fec_firma_conv", "1999-11-30"},
                          {"fec_vigen_conv", "2000-01-01"},
                          {"num_plazo_dura", "30"},
                          {"mto_tot_activo", "15800000"},
                          {"mto_tot_pasivo", "-6200000"},
                          {"mto_tot_patrim", "9600000"},
                          {"mto_vtas_netas", "22400000"},
                          {"mto_cost_vntas", "14100000"},
                          {"mto_res_utilid", "5200000"},
                          {"mto_rta_neta_im", "5350000"},
                          {"tasa_imp_renta", "29.5"},
                          {"mto_imp_renta", "1578250"}});
    // Forty-four columns, of which those with a number divisible by 4 have an amount: column 4
    // gets 1000, column 8 gets 2000 and column 44 gets 11000. The others get a null QString, so
    // the printed page has empty lines between the filled ones.
    QVariantMap adiciones{{"num_conc_lote", "010203-01"}, {"mto_adicion_tot", "91000"}};
    for (int c = 1; c <= 44; ++c)
        adiciones[QString("mto_adicion_%1").arg(c)] = c % 4 ? QString() : QString::number(c * 250);
    fila("FKYIADMINH", adiciones);

    // The print settings are variables shared by the whole program. They are reset before being
    // filled and again at the end, so a later print or preview does not start with this
    // declaration's number or its choice of annexes.
    impresion::ReiniciaEstado();
    impresion::RucReporte = kRuc;
    impresion::ModoReporte = 2;
    impresion::ConAnexos = true;
    // The same name serves twice: the printing writes the file under the reports folder, and the
    // preview is given that folder and this name to find it.
    const QString archivo = "00000001.PRN";
    const impresion_declaracion::Programa p{db, false, "2018", "0KZO", suite.reportes(), archivo};
    if (!impresion_declaracion::ImprimeReporte(p)) return "la declaración no se imprimió";
    // The page of each picture: the first page that holds its text.
    QList<QByteArray> paginas{QByteArray()};
    // Rebuilds the pages from the spool text: a line that begins with pNuevaHoja opens a new one,
    // and what comes before the first such line is page 0. The position in `paginas` is then used
    // as the number of the preview's sheet, so this cut must follow the preview's own way of
    // starting sheets.
    for (const QByteArray& l : pruebas::LeeArchivo(suite.reportes() + "/" + archivo).split('\n')) {
        if (l.startsWith("pNuevaHoja")) paginas << QByteArray();
        paginas.last() += l;
    }
    // The preview is created after the printing, since the file has to be complete when Carga
    // reads it.
    frmPreview v;
    v.Contexto.RutaReportes = suite.reportes();
    v.Contexto.ArchivoSpool = archivo;
    if (!v.Carga()) return "la presentación preliminar no cargó";
    // Each mark is a text expected on the page wanted. Pages are found by content because their
    // numbers move with the annexes that have data; if a heading is reworded in the printout, its
    // mark has to follow.
    const std::pair<const char*, const char*> tomas[] = {
        {"N2-movimiento-317.png", "ASISTENTE DE LA CASILLA 317"},
        {"N2-pagos-128.png", "ASISTENTE DE LA CASILLA 128"},
        {"N2-hidrocarburos.png", "Anexo de Hidrocarburos"},
        {"N2-adiciones-concesion.png", "ADICIONES CONCESION :"},
    };
    QString error;
    for (const auto& [nombre, marca] : tomas) {
        // Finds the first page with the mark. Without one, `i` ends at the number of pages, and
        // the comparison with the preview's sheet count turns that into a message instead of an
        // index past the last picture.
        int i = 0;
        while (i < paginas.size() && !paginas[i].contains(marca)) ++i;
        if (i >= v.CantidadHojas()) return QString("no hay página para ") + nombre;
        const QString ruta = salida.filePath(nombre);
        // Grabs the sheet's own widget and not the preview window, so the picture is the page
        // without tool bar or frame. graba is not used here, so the path is added to the list by
        // hand.
        if (!v.picPrevia[i]->grab().toImage().save(ruta)) return "no se pudo grabar " + ruta;
        escritas << ruta;
    }
    impresion::ReiniciaEstado();
    return error;
}

// Box 108's assistant under A (income) and B (loss), and the four period
// grids, each with a few stored rows.
QString capturaPerdidasYPeriodos(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::ArchivoBase = db.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    for (const auto& [c, v] : std::vector<std::pair<QString, QString>>{
             {"867", "40000"}, {"868", "15000"}, {"833", "25000"}, {"837", "9000"}})
        pruebas::InsertaFila(db, "TMPFKZEDET", {{"casilla", c}, {"i_valor", v}});
    // Period, kind of assistant and amount. The rows of the four grids share one table and are
    // separated by tipo_asist: 4, 7, 8 and 9. Two of the periods, 201902 and 201903, lie outside
    // the year declared, so the grids have dates after December to show.
    for (const auto& [p, t, v] :
         std::vector<std::tuple<QString, QString, QString>>{{"201801", "4", "1200"},
                                                            {"201802", "4", "1350"},
                                                            {"201812", "4", "980"},
                                                            {"201903", "4", "400"},
                                                            {"201804", "8", "560"},
                                                            {"201809", "8", "610"},
                                                            {"201804", "9", "3000"},
                                                            {"201805", "9", "3000"},
                                                            {"201801", "7", "700"},
                                                            {"201902", "7", "250"}})
        pruebas::InsertaFila(db, "TMPACTA",
                             {{"per_pag", p}, {"tipo_asist", t}, {"saluti", v}, {"factor", 1.0}});
    // A row with a compensation and a payment in place of the amount in saluti, so that the
    // columns the rows above leave out have something in them too.
    pruebas::InsertaFila(db, "TMPACTA",
                         {{"per_pag", "201806"},
                          {"tipo_asist", "4"},
                          {"compen", "300"},
                          {"pago_r", "2500"},
                          {"factor", 1.0}});
    // Shared by the five windows of this scene. The box number is passed on its own because three
    // of the grids receive it, while boxes 108 and 128 are opened with an empty one.
    auto abre = [&](controles::Ventana& v, const QString& clave, const QString& casilla,
                    const QVariantList& p) {
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.ModoApertura = 1;
        despachador::Entrega(
            v, despachador::Convierte(
                   *despachador::BuscaClave(clave),
                   {.Ruc = kRuc, .Modo = 1, .Clave = clave, .Casilla = casilla, .Parametros = p}));
        arnes::Muestra(&v);
    };
    QString error;
    // Once a save has failed, the windows that follow still open but write nothing, and the
    // message stays that of the first failure.
    auto guarda = [&](QWidget& v, const QString& nombre) {
        if (error.isEmpty() && !graba(v, salida.filePath(nombre), escritas))
            error = "no se pudo grabar " + nombre;
    };
    // The system and the two amounts change together: system "0" goes with 120000 in the first
    // parameter and nothing in the second, system "1" with 35000 in the second. The file name, A
    // or B, follows from the system.
    for (const auto& [sistema, c106, c107] : std::vector<std::tuple<QString, QString, QString>>{
             {"0", "120000", "0"}, {"1", "0", "35000"}}) {
        // Box 781 holds the system for the window about to open. The row of the previous round is
        // deleted first, so that the second round does not leave two rows for the same box.
        db.ejecuta("DELETE FROM TMPFKZEDET WHERE casilla = '781'");
        pruebas::InsertaFila(db, "TMPFKZEDET", {{"casilla", "781"}, {"i_valor", sistema}});
        detalles::FrmAnexo108 v;
        abre(v, "frmAnexo108", {}, {c106, c107, "0"});
        guarda(v, sistema == "0" ? "A2-FrmAnexo108-A.png" : "A2-FrmAnexo108-B.png");
    }
    {
        detalles::FrmAnexo128 v;
        abre(v, "frmanexo128", {}, {});
        guarda(v, "A2-FrmAnexo128.png");
    }
    {
        detalles::FrmAnexo130 v;
        abre(v, "frmAnexo130", "130", {});
        guarda(v, "A2-FrmAnexo130.png");
    }
    {
        detalles::FrmAnexo131 v;
        abre(v, "frmAnexo131", "131", {});
        guarda(v, "A2-FrmAnexo131.png");
    }
    {
        detalles::FrmAnexo126 v;
        abre(v, "frmAnexo126", "126", {});
        guarda(v, "A2-FrmAnexo126.png");
    }
    estado::Reinicia();
    return error;
}

// The per-block assistants of the sector annexes: box 477's two rows, box
// 486's distribution, a concession's other expenses, the three pages of a
// block's additions and the deductions, each with a few stored amounts.
QString capturaAsistentesBloque(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::ArchivoBase = db.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    // Adds the columns that say whose row it is and for which form and year, so the calls below
    // give just the data. The map comes by value because it is completed here. The values must
    // match the declarant, year and form set in `estado` above.
    const auto fila = [&](const QString& tabla, QVariantMap v) {
        v["tip_doc_d"] = 6;
        v["doc_id_d"] = kRuc;
        v["periodo"] = "2018";
        v["formulario"] = "0KZO";
        pruebas::InsertaFila(db, tabla, v);
    };
    // The total is the sum of the two expenses, 12500 + 4300 = 16800, and the same figure is
    // passed as text when the window is opened below.
    fila("TMPFKZAOTRGAS", {{"nro_anexo", "1"},
                           {"num_conc_lote", "010203-01"},
                           {"mto_ventas", "850000"},
                           {"mto_gas_dir", "12500"},
                           {"mto_gas_ind", "4300"},
                           {"mto_tot", "16800"}});
    // The columns with a number divisible by 5 have an amount: 5 gets 1250, 10 gets 2500 and 40
    // gets 10000. Spread like this over the 44 columns, they leave something to see on each of the
    // three pages pictured below.
    QVariantMap adiciones{{"nro_anexo", "1"}, {"num_conc_lote", "Z-2B"}};
    for (int c = 1; c <= 44; ++c)
        adiciones[QString("mto_adicion_%1").arg(c)] = c % 5 ? QString() : QString::number(c * 250);
    adiciones["mto_adicion_tot"] = "49500";
    fila("TMPFKYIADMINH", adiciones);
    // The two deductions add up to the stored total: 18000 + 2400 = 20400.
    fila("TMPFKYIDEMINH", {{"nro_anexo", "1"},
                           {"num_conc_lote", "Z-2B"},
                           {"mto_deduc_1", "18000"},
                           {"mto_deduc_5", "2400"},
                           {"mto_deduc_tot", "20400"}});
    // Amounts kept in memory by box and detail. Those of box 477 add up to 48,200 and those of box
    // 486 to 13,500, the totals passed to the two windows below; the parts and the total travel by
    // separate ways and have to be changed together.
    estado::DetalleCasillas430.Pon(477, 432, "45,000");
    estado::DetalleCasillas430.Pon(477, 433, "3,200");
    estado::DetalleCasillas430.Pon(486, 434, "12,000");
    estado::DetalleCasillas430.Pon(486, 437, "1,500");
    auto abre = [&](controles::Ventana& v, const QString& clave, const QString& texto,
                    const QVariantList& p) {
        despachador::Entrega(
            v, despachador::Convierte(
                   *despachador::BuscaClave(clave),
                   {.Ruc = kRuc, .Modo = 1, .Clave = clave, .Texto = texto, .Parametros = p}));
        arnes::Muestra(&v);
    };
    QString error;
    auto guarda = [&](QWidget& v, const QString& nombre) {
        if (error.isEmpty() && !graba(v, salida.filePath(nombre), escritas))
            error = "no se pudo grabar " + nombre;
    };
    {
        // The same class serves both boxes, and the text input says which one it is. A window is
        // made for each box, so the second starts without the amounts of the first.
        detalles::frmPerGan v;
        abre(v, "frmpergan", "477", {"48,200", "", "", ""});
        guarda(v, "B1-frmPerGan-477.png");
    }
    {
        detalles::frmPerGan v;
        abre(v, "frmpergan", "486", {"13,500", "", "", ""});
        guarda(v, "B1-frmPerGan-486.png");
    }
    {
        detalles::frmMinOtros v;
        abre(v, "frmMinOtros", "", {"16,800", "1", "010203-01"});
        guarda(v, "B1-frmMinOtros.png");
    }
    {
        detalles::DetAdicionesMH v;
        abre(v, "DetAdicionesMH", "", {"1", "Z-2B", "H"});
        // The three pages belong to one window, and the scroll bar's value is the page number,
        // from 1. The events are handled after each turn, so the picture shows the new page.
        for (int p = 1; p <= 3; ++p) {
            v.VScroll1->setValue(p);
            arnes::Procesa();
            guarda(v, QString("B1-DetAdicionesMH-%1.png").arg(p));
        }
    }
    {
        detalles::DetDeduccionesMH v;
        abre(v, "DetDeduccionesMH", "", {"1", "Z-2B", "H"});
        guarda(v, "B1-DetDeduccionesMH.png");
    }
    // The store of box amounts is shared by the whole program. It is emptied here explicitly, next
    // to the reset of `estado`, so that the amounts of boxes 477 and 486 do not turn up in a later
    // scene.
    estado::DetalleCasillas430.Vacia();
    estado::Reinicia();
    return error;
}

// The annex records of the sector pages: a stored hydrocarbon block, a
// stored linked mining concession and a new annex 0.
QString capturaRegistrosSector(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::ArchivoBase = db.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    // Amounts that agree as in a real annex, with costs stored as negatives so that they are
    // simply added: 1250000 - 640000 + 15000 - 35000 - 12000 = 578000; with 49500 of additions and
    // 20400 of deductions, 607100; and 29.50 % of that is 179094.5, rounded to 179095. Assets less
    // liabilities give the 700000 of net worth.
    pruebas::InsertaFila(db, "TMPFKXOHIDROCAR",
                         {{"tip_doc_d", 6},
                          {"doc_id_d", kRuc},
                          {"periodo", "2018"},
                          {"formulario", "0KZO"},
                          {"nro_anexo", 1},
                          {"nro_lote", "Z-2B"},
                          {"des_activ_rel", "EXPLOTACION ZOCALO NORTE"},
                          {"fec_firma_conv", "1999-11-30"},
                          {"fec_vigen_conv", "2000-01-01"},
                          {"num_plazo_dura", "30"},
                          {"mto_tot_activo", "2500000"},
                          {"mto_tot_pasivo", "1800000"},
                          {"mto_tot_patrim", "700000"},
                          {"mto_vtas_netas", "1250000"},
                          {"mto_cost_vntas", "-640000"},
                          {"mto_otros_ingr", "15000"},
                          {"mto_otros_gast", "-35000"},
                          {"mto_dis_le_rta", "-12000"},
                          {"mto_res_utilid", "578000"},
                          {"mto_res_perdid", "0"},
                          {"mto_adiciones", "49500"},
                          {"mto_deduccione", "-20400"},
                          {"mto_tot_renta", "607100"},
                          {"mto_tot_perdida", "0"},
                          {"mto_rta_neta_im", "607100"},
                          {"tasa_imp_renta", "29.50"},
                          {"mto_imp_renta", "179095"}});
    QString error;
    {
        detalles::frmDetalleHidrocarburos v;
        // The annex number and the block passed here are the key of the row inserted above. Modo 2
        // goes with a stored record in this function, and 1 with a new one.
        despachador::Entrega(
            v, despachador::Convierte(*despachador::BuscaClave("frmDetalleHidrocarburos"),
                                      {.Ruc = kRuc,
                                       .Modo = 2,
                                       .Clave = "frmDetalleHidrocarburos",
                                       .Parametros = {"1", "Z-2B", "1", "1"}}));
        arnes::Muestra(&v);
        if (!graba(v, salida.filePath("B1-frmDetalleHidrocarburos.png"), escritas))
            error = "no se pudo grabar B1-frmDetalleHidrocarburos.png";
    }
    // Here too the figures follow from one another: 3100000 - 1900000 - 16800 = 1183200, and 29.50
    // % of it is 349044. The net worth is 4200000 - 2600000 = 1600000.
    QVariantMap mina{{"tip_doc_d", 6},
                     {"doc_id_d", kRuc},
                     {"periodo", "2018"},
                     {"formulario", "0KZO"},
                     {"nro_anexo", 1},
                     {"nro_concesion", "UEA-0147"},
                     {"des_activ_rel", "UNIDAD MINERA SAN JUAN"},
                     {"fec_firma_conv", "2004-05-12"},
                     {"fec_vigen_conv", "2005-01-01"},
                     {"num_plazo_dura", "15"},
                     {"mto_tot_activo", "4200000"},
                     {"mto_tot_pasivo", "2600000"},
                     {"mto_tot_patrim", "1600000"},
                     {"mto_vtas_netas", "3100000"},
                     {"mto_cost_vntas", "-1900000"},
                     {"mto_otros_gast", "-16800"},
                     {"mto_res_utilid", "1183200"},
                     {"mto_res_perdid", "0"},
                     {"mto_tot_renta", "1183200"},
                     {"mto_tot_perdida", "0"},
                     {"mto_rta_neta_im", "1183200"},
                     {"tasa_imp_renta", "29.50"},
                     {"mto_imp_renta", "349044"}};
    pruebas::InsertaFila(db, "TMPFKYIMINERIA", mina);
    // Opens the mining record twice with different inputs: as the stored concession, found by
    // annex 1 and its number, and as a new annex 0 with no concession. The last parameter changes
    // as well, from false to true.
    const auto mineras = [&](short modo, const QVariantList& p, const QString& nombre) {
        detalles::frmDetalleMineras v;
        despachador::Entrega(
            v, despachador::Convierte(
                   *despachador::BuscaClave("frmDetalleMineras"),
                   {.Ruc = kRuc, .Modo = modo, .Clave = "frmDetalleMineras", .Parametros = p}));
        arnes::Muestra(&v);
        if (error.isEmpty() && !graba(v, salida.filePath(nombre), escritas))
            error = "no se pudo grabar " + nombre;
    };
    mineras(2, {"1", "UEA-0147", "1", false}, "B1-frmDetalleMineras.png");
    mineras(1, {"0", "", "1", true}, "B1-frmDetalleMineras-anexo0.png");
    estado::Reinicia();
    return error;
}

// Box 127's balance in favour, box 464's cost of sales on its three tabs and
// the income breakdown of boxes 461 and 473, each with a few amounts.
QString capturaSaldoCostosIngresos(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::ArchivoBase = db.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    // Three boxes from which the text passed to the first window follows: 15000 - 6000 - 2500 =
    // 6500.
    for (const auto& [c, v] : std::vector<std::pair<QString, QString>>{
             {"202", "15000"}, {"203", "6000"}, {"204", "2500"}})
        pruebas::InsertaFila(db, "DET", {{"casilla", c}, {"i_valor", v}});
    // Costs of the three tabs, with signs as stored: the negative ones are those that reduce the
    // cost, so the pictures show both kinds.
    for (const auto& [c, v] : std::vector<std::pair<QString, QString>>{{"755", "120000"},
                                                                       {"756", "450000"},
                                                                       {"591", "-3500"},
                                                                       {"757", "-95000"},
                                                                       {"759", "80000"},
                                                                       {"760", "210000"},
                                                                       {"761", "-40000"},
                                                                       {"763", "65000"},
                                                                       {"764", "23000"},
                                                                       {"772", "12000"},
                                                                       {"773", "30000"},
                                                                       {"774", "-8000"},
                                                                       {"776", "41000"}})
        pruebas::InsertaFila(db, "TMPFKZEDET", {{"casilla", c}, {"i_valor", v}});
    // The breakdown of the income boxes is read from memory and not from the tables, so it is
    // placed there: two parts for box 461 and four for box 473, in the format with thousands
    // separators.
    estado::DetalleCasillas464.Pon(461, 670, "1,250,000");
    estado::DetalleCasillas464.Pon(461, 671, "85,000");
    for (const auto& [d, v] : std::vector<std::pair<int, QString>>{
             {652, "42,000"}, {653, "3,500"}, {654, "7,800"}, {655, "1,200"}})
        estado::DetalleCasillas464.Pon(473, d, v);
    // Two of the arguments can carry the box: as text and as box number. The windows below differ
    // in which one they are given, and the income breakdown receives both.
    auto abre = [&](controles::Ventana& v, const QString& clave, const QString& texto,
                    const QString& casilla, const QVariantList& p) {
        despachador::Entrega(
            v, despachador::Convierte(*despachador::BuscaClave(clave), {.Ruc = kRuc,
                                                                        .Modo = 1,
                                                                        .Clave = clave,
                                                                        .Texto = texto,
                                                                        .Casilla = casilla,
                                                                        .Parametros = p}));
        arnes::Muestra(&v);
    };
    QString error;
    auto guarda = [&](QWidget& v, const QString& nombre) {
        if (error.isEmpty() && !graba(v, salida.filePath(nombre), escritas))
            error = "no se pudo grabar " + nombre;
    };
    {
        detalles::frmSaldoFavorEjercAnt v;
        // The dispatcher's key is frmAnexo127 although the class has another name. The key is what
        // selects the conversion of the arguments, so it must go with the class declared just
        // above.
        abre(v, "frmAnexo127", "6500", "", {});
        guarda(v, "A3-frmSaldoFavorEjercAnt.png");
    }
    {
        detalles::frmcostos v;
        abre(v, "frmcostos", "", "", {0, QString(), QString()});
        // The tabs count from 0 and the files from 1, so tab 0 is written as A3-frmcostos-1.png.
        // One window serves for the three.
        for (int t = 0; t < 3; ++t) {
            v.sstabCosto->setTab(t);
            guarda(v, QString("A3-frmcostos-%1.png").arg(t + 1));
        }
    }
    // One window per box, with the four amounts passed empty, so what the picture shows comes from
    // the parts stored above for 461 and 473.
    for (const QString casilla : {"461", "473"}) {
        detalles::frmPerGan2015 v;
        abre(v, "frmpergan2015", casilla, casilla, {"", "", "", ""});
        guarda(v, "A3-frmPerGan2015-" + casilla + ".png");
    }
    {
        // The partners' importer after a run on a file with one refused line.
        const QString carpeta = suite.carpeta() + "socios";
        // The folder has to exist before the file is opened for writing, since QFile does not
        // create folders.
        QDir().mkpath(carpeta);
        // The file name repeats the form and the declarant given to the importer. It is kept in a
        // variable because it is used again to find the file in the dialog's list.
        const QString nombre = "0KZO" + kRuc + "SOCIOS.txt";
        QFile f(carpeta + "/" + nombre);
        if (f.open(QIODevice::WriteOnly)) {
            // Three records: a person, a company and a line whose document number is a single
            // digit, the one meant to be refused. The text is plain ASCII, so no conversion to
            // code page 1252 is needed.
            f.write(
                "01|1|41234567|Juan Perez|15/03/1970||20|01/01/2010|\r\n"
                "02|6|20600000005|Acme SAC|||30|01/01/2013|\r\n"
                "01|1|1|Mal||||01/01/2010|\r\n");
            f.close();
        }
        estado::RutaReportes = suite.reportes();
        estado::UsuarioSistema = "USUARIO";
        ventanas::EstableceMostrador([](controles::Ventana*) { return int(QDialog::Accepted); });
        frmImportarSocios v;
        abre(v, "frmImportarSocios", "", "", {0});
        v.DirDirectorio->setPath(carpeta);
        // The file is found by its name and not by its position, so the scene does not depend on
        // the order of the list or on what else is in the folder.
        for (int i = 0; i < v.flFiles->ListCount(); ++i)
            if (v.flFiles->List(i) == nombre) v.flFiles->setListIndex(i);
        // Calls the button's handler directly. The import has ended when it returns, and the
        // picture below then shows the importer with the outcome of the run.
        v.cmdTransferir_Click();
        ventanas::EstableceMostrador({});
        guarda(v, "A3-frmImportarSocios.png");
    }
    estado::DetalleCasillas464.Vacia();
    estado::Reinicia();
    return error;
}

// The lists of box 123 and of box 136 with a few rows, the foreign-source
// record of one of them, and the credits record in its three layouts: a
// credit (136), a credit with its description (125) and an other addition
// (546) with its bases.
QString capturaListas(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();  // opened while KOLPA_INI names the suite
    arnes::Escenario esc;
    utilitario::Utilitario util;
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::ArchivoBase = db.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    // Country names for the codes used by the rows below. Each name is padded with blanks to 45
    // characters, the fixed width of the parameter table, so ALEMANIA gets 37 blanks;
    // capturaRegistros does the same through texto::CampoIzquierda. OR REPLACE lets a code that is
    // already there be written again.
    for (const auto& [codigo, nombre] : std::vector<std::pair<QString, QString>>{
             {"9001", "ALEMANIA"}, {"9002", "BRASIL"}, {"9003", "ESTADOS UNIDOS DE AMERICA"}})
        db.ejecuta("INSERT OR REPLACE INTO PARAM (Numero, Argumento, Funcion) VALUES ('976', ?, ?)",
                   {codigo, nombre.leftJustified(45)});
    // The owner columns shared by the rows of both tables. The lambdas below copy this map and add
    // their own columns, so the original stays the same from one row to the next.
    const QVariantMap dueno{
        {"tip_doc_d", 6}, {"doc_id_d", kRuc}, {"periodo", "2018"}, {"formulario", "0KZO"}};
    auto fuente = [&](const QString& pais, int tipo, const QString& numero, const QString& monto,
                      const QString& alicuota) {
        QVariantMap v = dueno;
        v.insert({{"casilla", 123},
                  {"cod_pais", pais},
                  {"tip_doc_ext", tipo},
                  {"doc_id_ext", numero},
                  {"mto_impuesto", monto},
                  {"mto_alicuota", alicuota},
                  {"cnumero", "000000"}});
        pruebas::InsertaFila(db, "TMPFKZARTAFTEEXT", v);
    };
    fuente("9003", 1, "98-7654321", "15000", "21");
    fuente("9002", 3, "CPF 123.456.789-09", "2350", "27.5");
    // A credit row. The number that orders the credits is stored as text, so it is converted here,
    // and the rest of the columns are fixed for box 136, the box whose list is opened below.
    auto credito = [&](int correl, int tipo, const QString& numero, const QString& monto) {
        QVariantMap v = dueno;
        v.insert({{"casilla", "136"},
                  {"correl_norma", QString::number(correl)},
                  {"tip_norma", tipo},
                  {"num_norma", numero},
                  {"mto_credito", monto},
                  {"det_credito", "0"},
                  {"cnumero", "000000"}});
        pruebas::InsertaFila(db, "TMPFKZECREDITOS", v);
    };
    credito(1, 4, "DL 882", "10000");
    credito(2, 1, "27360", "2345");
    QString error;
    // The events are handled here and not in the callers, because the record of credits is changed
    // after being shown, and those changes have to be laid out before the picture.
    auto guarda = [&](QWidget& v, const QString& nombre) {
        arnes::Procesa();
        if (error.isEmpty() && !graba(v, salida.filePath(nombre), escritas))
            error = "no se pudo grabar " + nombre;
    };
    auto valores = [](const QString& clave, const despachador::Argumentos& a) {
        return despachador::Convierte(*despachador::BuscaClave(clave), a);
    };
    {
        detalles::frmLstDetFuenteExt v;
        despachador::Entrega(v, valores("frmAnexo123", {.Ruc = kRuc, .Clave = "frmAnexo123"}));
        arnes::Muestra(&v);
        guarda(v, "D2-frmLstDetFuenteExt.png");
    }
    {
        detalles::frmDetalleFuenteExt v;
        // Country, kind of document and number identify the second row seeded above, the one of
        // country 9002, and the window opens on it with Modo 2. If that row changes, these
        // parameters must change with it, or there is no record to show.
        despachador::Entrega(v, valores("frmDetalleFuenteExt",
                                        {.Ruc = kRuc,
                                         .Modo = 2,
                                         .Clave = "frmDetalleFuenteExt",
                                         .Parametros = {"", "9002", "3", "CPF 123.456.789-09"}}));
        arnes::Muestra(&v);
        guarda(v, "D2-frmDetalleFuenteExt.png");
    }
    {
        detalles::frmLstDetalleCredReinvers v;
        despachador::Entrega(
            v, valores("frmAnexo136", {.Ruc = kRuc, .Clave = "frmAnexo136", .Casilla = "136"}));
        arnes::Muestra(&v);
        guarda(v, "D2-frmLstDetalleCredReinvers.png");
    }
    // The same class takes a different layout according to the box, which goes in the text input.
    // A window is made for each one, so no layout is left over from the previous box.
    for (const char* casilla : {"136", "125", "546"}) {
        detalles::frmDetalleCredReinversIng v;
        despachador::Entrega(
            v, valores("frmDetalleCredReinversIng", {.Ruc = kRuc,
                                                     .Modo = 1,
                                                     .Clave = "frmDetalleCredReinversIng",
                                                     .Texto = casilla,
                                                     .Parametros = {"", "", "", ""}}));
        arnes::Muestra(&v);
        // What is typed depends on the layout: bases, amounts and a description for 546, a
        // description alone for 125, and nothing for 136, which is pictured as it opens.
        if (QString(casilla) == "546") {
            v.ChkElegir[0]->setValue(1);
            v.txtmonto[0]->setText("1,000");
            v.txtmonto[1]->setText("1,500");
            v.txtDetCre->setText("PROVISION NO DEDUCIBLE");
        } else if (QString(casilla) == "125") {
            v.txtDetCre->setText("CREDITO POR DONACIONES");
        }
        guarda(v, QStringLiteral("D2-frmDetalleCredReinversIng-%1.png").arg(casilla));
    }
    estado::Reinicia();
    return error;
}

// The special-operations registers as a user fills them: a proven loss, a
// contract with an end date, an asset out of use, the projects without the
// benefit and with it (directly, and through a centre attached to an
// entity), an income of a typed country.
QString capturaOperaciones(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    using texto::u;
    // Gives the position of the item with a code, or -1 when there is none. The lists keep the
    // code in one of two places: among the last ten characters, behind the visible text, or in the
    // first three. An item beginning with "06 " gives "06" in the second case, because the blank
    // is trimmed before comparing.
    const auto item = [](controles::ListaDesplegable* l, const QString& codigo, bool alFinal) {
        for (int i = 0; i < l->ListCount(); ++i) {
            const QString t = l->List(i);
            const QString c = alFinal ? t.right(10).trimmed() : t.left(3).trimmed();
            if (c == codigo) return i;
        }
        return -1;
    };
    QString error;
    // The frame of each picture in this scene: context, window shown, filling, events, save and
    // hide. The filling is a function run after Muestra, because keys and clicks need a window
    // that is already on show. After a failure the remaining windows are not even opened.
    const auto toma = [&](controles::Ventana& v, const QString& archivo,
                          const std::function<void()>& llena) {
        if (!error.isEmpty()) return;
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.Accion = 1;
        arnes::Muestra(&v);
        llena();
        arnes::Procesa();
        if (!graba(v, salida.filePath(archivo), escritas)) error = "no se pudo grabar " + archivo;
        v.hide();
    };
    {
        detalles::frmPerdidasExtraord v;
        toma(v, "C2-frmPerdidasExtraord.png", [&] {
            // Dates are typed as eight digits, day first, without separators: 10052018 is 10 May
            // 2018. The scenes that use setText on such boxes write the slashes themselves,
            // because there the whole text is replaced instead of being typed key by key.
            arnes::Escribe(v.mkePerdidaExtraord, "10052018");
            arnes::Clic((*v.OptPerdidaExtraorIndem)[1]);
            arnes::Clic((*v.OptPerdExtraorHInutil)[0]);
            arnes::Clic((*v.OptPerdidaExtraorHecho)[1]);
            arnes::Escribe(v.mkeFecResolJudic, "01092018");
            // The code is searched in the last ten characters of the items, hence the `true`. The
            // position found goes to arnes::Elige, so a code that is not in the list would pass
            // -1.
            arnes::Elige(v.cboIdentifJuzgado, item(v.cboIdentifJuzgado, "2", true));
            arnes::Escribe((*v.txtValor)[1], "35000");
        });
    }
    {
        detalles::frmOperacFinancieras v;
        // Members such as this one are the window's inputs, filled by its caller, so they are set
        // before `toma` shows it and not inside the filling.
        v.IndTipoOper = "1";
        toma(v, "C2-frmOperacFinancieras.png", [&] {
            arnes::Elige(v.cboTipoDoc, item(v.cboTipoDoc, "06", false));
            arnes::Escribe(v.txtNumDoc, "20600000005");
            arnes::Escribe(v.txtDesNomRazon, "BANCO DEL NORTE SAA");
            arnes::Escribe(v.mkeFecContrato, "01032015");
            // The kind of term is clicked before the end date is typed, in the order a user would
            // follow: the end date goes with a contract of fixed length.
            arnes::Clic((*v.optPlazoDuracion)[0]);
            arnes::Escribe(v.mkeFecFinContrato, "31122020");
        });
    }
    {
        detalles::frmDetalleDesuso v;
        toma(v, "C2-frmDetalleDesuso.png", [&] {
            arnes::Elige(v.cboInformeElabPor, item(v.cboInformeElabPor, "3", true));
            arnes::Escribe(v.txtNumInforme, "INF-2018-07");
            arnes::Escribe(v.mkeFecInfTecnico, "15102018");
            arnes::Elige(v.cboTipoDoc, item(v.cboTipoDoc, "01", false));
            arnes::Escribe(v.txtNumDoc, "12345678");
            arnes::Escribe(v.txtDesNomRazon, "PEREZ GOMEZ JUAN");
            arnes::Escribe(v.txtNumColegiatura, "CIP-45120");
            arnes::Escribe(v.txtBien, "12500");
            arnes::Escribe(v.mkeFecDesuso, "20102018");
        });
    }
    // The part of a project common to the record without the benefit and to those with it. The
    // amounts agree, 80000 + 10000 = 90000, the first box being the total. It is called from
    // inside `toma`, when the window is already shown.
    const auto proyecto = [&](detalles::frmDetalleDirecto& v) {
        arnes::Clic((*v.optVinculo)[1]);
        arnes::Escribe(v.txtDesProyecto, "SENSOR DE HUMEDAD PARA RIEGO");
        arnes::Escribe((*v.txtMonto)[0], "90000");
        arnes::Escribe((*v.txtMonto)[1], "80000");
        arnes::Escribe((*v.txtMonto)[2], "10000");
    };
    {
        detalles::frmDetalleDirecto v;
        v.CorrelProyecto = "1";
        v.IndBeneficio = "1";
        v.TipProyecto = "0";
        toma(v, "C2-frmDetalleDirecto-sinbeneficio.png", [&] { proyecto(v); });
    }
    // The three states of the section with benefit: 0 leaves the kind of execution unanswered, 1
    // is the direct one and 2 the one through a centre. The value is used as the index of the
    // option too, so it cannot be renumbered without looking at optRealizo.
    for (int tipo : {0, 1, 2}) {
        detalles::frmDetalleDirecto v;
        v.CorrelProyecto = "1";
        v.IndBeneficio = "2";
        v.TipProyecto = "0";
        const QString nombre = tipo == 0   ? "C2-frmDetalleDirecto-beneficio-sintipo.png"
                               : tipo == 1 ? "C2-frmDetalleDirecto-beneficio-directo.png"
                                           : "C2-frmDetalleDirecto-beneficio-centro.png";
        toma(v, nombre, [&] {
            // Nothing is typed in the first state: the picture is the window just as it opens,
            // before the kind of execution has been chosen.
            if (tipo == 0) return;
            arnes::Clic((*v.optRealizo)[tipo]);
            // The entity's data belongs to the execution through a centre, so it is typed for that
            // kind alone, after its option has been clicked and before the data common to both.
            if (tipo == 2) {
                arnes::Clic((*v.optParte)[1]);
                arnes::Escribe(v.txtNumDoc, "20100070970");
                arnes::Escribe((*v.txtDesNomRazon)[0], u("UNIVERSIDAD NACIONAL"));
                arnes::Escribe((*v.txtDesNomRazon)[1], "CTY-0077");
                arnes::Escribe((*v.txtDesNomRazon)[2], "LABORATORIO NORTE");
            }
            proyecto(v);
            arnes::Escribe(v.mkeFecCalificacion, "01022018");
            arnes::Escribe(v.mkeFecAutorizacion, "01032018");
            // Chosen by position and not by code, unlike the other lists in this scene: the second
            // item, whatever it is.
            arnes::Elige(v.cboBeneficio, 1);
            arnes::Escribe((*v.txtMonto)[3], "60000");
        });
    }
    {
        detalles::frmRentaInternacional v;
        v.CorrelRenta = "1";
        toma(v, "C2-frmRentaInternacional.png", [&] {
            arnes::Elige(v.cboInternacional.at(864),
                         item(v.cboInternacional.at(864), "002", false));
            // Code 999 goes together with a country written by hand in the box typed next. The
            // list is chosen first, since the text completes that choice.
            arnes::Elige(v.cboInternacional.at(450),
                         item(v.cboInternacional.at(450), "999", false));
            arnes::Escribe((*v.txtDes)[450], u("ATLANTIDA"));
            arnes::Elige(v.cboInternacional.at(865),
                         item(v.cboInternacional.at(865), "001", false));
            arnes::Escribe((*v.txtDes)[0], "1500000");
            // Moves the focus away from the amount just typed, so that its box is left as when a
            // user goes on to another field, and the picture starts from the first list.
            arnes::Enfoca(v.cboInternacional.at(864));
        });
    }
    estado::Reinicia();
    return error;
}

// The counterparty registers as a user fills them: representation expenses,
// exports, a non-domiciled payment, a contract with two parties and a party.
QString capturaContrapartes(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();  // opened while KOLPA_INI names the suite
    arnes::Escenario esc;
    utilitario::Utilitario util;
    // The utility object is also given the connection here, something the scenes that fill
    // `estado` by hand do not do in general. Its address is that of a local, as with the other
    // pointers, and the windows that use it are closed first.
    util.estableceBase(&db);
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::ArchivoBase = db.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    // Loads the demonstration data before the windows open. Their lists are filled from the
    // tables, and a code chosen below, such as country 9005, is not among the rows this function
    // inserts itself.
    suite::EscribeDatosSuite(db);
    // As the search in capturaOperaciones, but with the code at the left and a width given by the
    // caller: two characters for documents and streets, four for countries. It gives -1 when no
    // item has the code.
    const auto item = [](controles::ListaDesplegable* l, const QString& codigo, int largo) {
        for (int i = 0; i < l->ListCount(); ++i)
            if (l->List(i).left(largo).trimmed() == codigo) return i;
        return -1;
    };
    // Two parties of contract 1 whose shares add up to 100: a company with 60 and a person with
    // 40. The first one is opened again further down, by its document.
    for (const auto& [tipo, nro, tipoParte, pct, nombre] :
         {std::tuple{6, "20600000005", "0", "60", "CONSTRUCTORA ANDINA SAC"},
          std::tuple{1, "44123456", "1", "40", "PEREZ GARCIA LUIS"}})
        pruebas::InsertaFila(db, "TMPFKZACOLDET",
                             {{"doc_id_d", kRuc},
                              {"cod_contrato", "1"},
                              {"tipo_doc", tipo},
                              {"nro_doc", nro},
                              {"tipo", tipoParte},
                              {"des_razon", nombre},
                              {"por_participacion", pct}});
    QString error;
    // Unlike the function of the same name in capturaOperaciones, this one neither shows nor fills
    // the window: each block below has done so already. It only handles the events, saves and
    // hides.
    auto toma = [&](controles::Ventana& v, const char* archivo) {
        arnes::Procesa();
        if (error.isEmpty() && !graba(v, salida.filePath(archivo), escritas))
            error = QString("no se pudo grabar ") + archivo;
        v.hide();
    };
    {
        detalles::frmDetalleGastoPresentacion v;
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.Accion = 1;
        arnes::Muestra(&v);
        v.txtNumDoc->setText("20600000005");
        v.txtDesNomRazon->setText("RESTAURANTES DEL SUR SAC");
        v.txtgasto->setText("15000");
        toma(v, "C1-frmDetalleGastoPresentacion.png");
    }
    {
        detalles::frmDetalleExportaciones v;
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.Accion = 1;
        arnes::Muestra(&v);
        v.mkeFecInfTecnico->setText("15/06/2018");
        (*v.txtNum)[0]->setText("118201840000012345");
        (*v.txtMontoMerma)[0]->setText("1,500,000");
        (*v.txtNum)[1]->setText("00000077");
        (*v.txtMontoMerma)[1]->setText("1,480,000");
        toma(v, "C1-frmDetalleExportaciones.png");
    }
    {
        // This window is given its declarant through the shared state and not through its context,
        // so the variable is set before the window is created.
        estado::RucNoDomic = kRuc;
        detalles::frmNoDomic v;
        v.Contexto.Accion = 0;
        arnes::Muestra(&v);
        v.CboTipDocND->setListIndex(item(v.CboTipDocND, "03", 2));
        v.txtNumDocND->setText("TX998877");
        v.cboTipoRenta->setListIndex(item(v.cboTipoRenta, "01", 2));
        v.cboPais->setListIndex(item(v.cboPais, "9005", 4));
        // The address is a group of controls of its own, with the boxes reached by their numbers.
        // capturaAlquileres fills the same group with the same numbers, so a change in them
        // touches both scenes.
        auto& d = *v.direccion;
        (*d.txtValor)[117]->setText("ACME CORPORATION");
        d.cbocasilla.at(107)->setListIndex(item(d.cbocasilla.at(107), "01", 2));
        (*d.txtValor)[108]->setText("LOS PINOS");
        d.cbocasilla.at(109)->setListIndex(item(d.cbocasilla.at(109), "02", 2));
        (*d.txtValor)[110]->setText("LAS FLORES");
        (*d.txtValor)[111]->setText("123");
        v.txtSinRetencion->setText("25,000");
        toma(v, "C1-frmNoDomic.png");
    }
    {
        detalles::frmcabEmpresarial v;
        v.Contexto.RucDeclarante = kRuc;
        // Here the action is 2, with the contract's code and description given, so the window
        // opens on the contract whose two parties were inserted above; the registers filled from
        // nothing in this scene use 1.
        v.Contexto.Accion = 2;
        v.CodContrato = "1";
        v.DesContrato = "CONSORCIO VIAL NORTE";
        arnes::Muestra(&v);
        toma(v, "C1-frmcabEmpresarial.png");
    }
    {
        detalles::frmColabEmpresarial v;
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.Accion = 2;
        // The four values repeat the row of the company inserted above: contract, number, kind of
        // document and kind of party. They are the key the window looks it up by, so they must be
        // kept equal to it.
        v.CodContrato = "1";
        v.NroDoc = "20600000005";
        v.TipoDoc = "6";
        v.Tipo = "0";
        arnes::Muestra(&v);
        toma(v, "C1-frmColabEmpresarial.png");
    }
    estado::Reinicia();
    return error;
}

// The first item whose code (at the left, or in the last ten characters)
// is `codigo`, chosen as a user would.
void EligeCodigo(controles::ListaDesplegable* l, const QString& codigo, bool derecha = false) {
    // When no item has the code the loop just ends: nothing is chosen, and no error is reported.
    // The list keeps whatever it had, which then shows in the picture.
    for (int i = 0; i < l->ListCount(); ++i) {
        const QString it = l->List(i);
        // The text is trimmed before its last ten characters are taken, so blanks at the end do
        // not push the code out of them. At the left the code is two characters wide, and trimming
        // lets a one-digit code such as "7" match an item that begins with "7 ".
        const QString c = derecha ? texto::Trim(texto::Right(texto::Trim(it), 10))
                                  : texto::Trim(texto::Left(it, 2));
        if (c == codigo) return arnes::Elige(l, i);
    }
}

// A short name for the harness's typing, which is used on nearly every line of the records below.
void Teclea(controles::CajaTexto* c, const QString& t) { arnes::Escribe(c, t); }

// The donations list with three rows and the five records filled in.
QString capturaRegistros(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::ArchivoBase = db.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    pruebas::InsertaFila(db, "PARAM",
                         {{"Numero", "976"},
                          {"Argumento", "9001"},
                          {"Funcion", texto::CampoIzquierda("CHILE", 45)}});
    // In order: kind of donation, form, kind of document, number, name, date and amount. The
    // second and third are converted to integers when inserted; the date is written year first, as
    // the table stores it, while the windows take it day first.
    const char* donaciones[][7] = {
        {"1", "1", "1", "41234567", "JUAN PEREZ ROJAS", "2018-03-15", "2500"},
        {"2", "4", "6", "20512345671", "ASOCIACION LOS ANDES", "2018-06-30", "12000"},
        {"5", "8", "6", "20601234565", "BANCO DE ALIMENTOS PERU", "2018-11-02", "800"},
    };
    for (const auto& d : donaciones)
        pruebas::InsertaFila(db, "TMPFKZIDONAC",
                             {{"tip_doc_d", 6},
                              {"doc_id_d", kRuc},
                              {"periodo", "2018"},
                              {"formulario", "0KZO"},
                              {"tip_donacion", d[0]},
                              {"tip_modalidad", QString(d[1]).toInt()},
                              {"tip_documento", QString(d[2]).toInt()},
                              {"num_documento", d[3]},
                              {"des_nom_razon", d[4]},
                              {"fec_donacion", d[5]},
                              {"mto_donacion", d[6]},
                              {"cnumero", "000000"}});
    // Sets the context and nothing else. Each block then calls `entradas` to hand over the inputs
    // and Muestra to show the window, in that order.
    auto abre = [&](controles::Ventana& v, short accion) {
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.Accion = accion;
        v.Contexto.ModoApertura = 1;
    };
    // Hands over as many empty parameters as the window's key expects. A new record has no key to
    // look up, but the conversion works by position, so the count has to fit the dispatcher's row:
    // six for donations, three for partners, none for the list.
    auto entradas = [](controles::Ventana& v, const QString& clave, int n) {
        QVariantList p;
        for (int i = 0; i < n; ++i) p << QString();
        despachador::Entrega(
            v, despachador::Convierte(*despachador::BuscaClave(clave),
                                      {.Ruc = kRuc, .Modo = 1, .Clave = clave, .Parametros = p}));
    };
    QString error;
    auto guarda = [&](QWidget& v, const char* nombre) {
        arnes::Procesa();
        if (error.isEmpty() && !graba(v, salida.filePath(nombre), escritas))
            error = QStringLiteral("no se pudo grabar ") + nombre;
    };
    {
        detalles::frmListDetDonaciones v;
        abre(v, 0);
        entradas(v, "frmAnexo227", 0);
        arnes::Muestra(&v);
        guarda(v, "D1-frmListDetDonaciones.png");
    }
    {
        detalles::frmDetalleDonaciones v;
        abre(v, 1);
        entradas(v, "frmDetalleDonaciones", 6);
        arnes::Muestra(&v);
        // The kind of donation carries its code at the end of the item, hence the `true`; the form
        // and the document in the lines below carry it at the start.
        EligeCodigo(v.cboTipo, "2", true);
        EligeCodigo(v.cboModalidad, "7");
        Teclea(v.TxtModalidad, "equipos de computo");
        EligeCodigo(v.CmbTipDoc245, "6");
        Teclea(v.txtNumRUC, "20512345671");
        Teclea(v.txtNombres, "asociacion los andes");
        v.mkeFecDonacion->setText("30/06/2018");
        Teclea(v.txtMontoDonacion, "12000");
        guarda(v, "D1-frmDetalleDonaciones.png");
        // the donation types open: as wide as their box, no ellipsis
        arnes::Clic(v.cboTipo);
        // The open list is a window of its own, reached from its view, so the screen is
        // photographed with the rectangles of both joined. graba would give the record without the
        // list.
        if (error.isEmpty() &&
            !grabaPantalla(v, {v.cboTipo->view()->window()},
                           salida.filePath("D1-frmDetalleDonaciones-tipo-abierta.png"), escritas))
            error = "no se pudo grabar D1-frmDetalleDonaciones-tipo-abierta.png";
        // Closed before leaving the block, so the list is not open over a window that is being
        // destroyed, nor over the next one to be pictured.
        v.cboTipo->hidePopup();
    }
    {
        detalles::frmDetalleSocios v;
        abre(v, 1);
        entradas(v, "frmDetalleSocios", 3);
        arnes::Muestra(&v);
        EligeCodigo(v.cboTipoSocio240, "03", true);
        EligeCodigo(v.CmbTipDoc245, "07");
        Teclea(v.txtNumDoc, "p1234567");
        Teclea(v.TxtAccion10, "carlos mendez soto");
        // Takes the first country, whatever its code, and skips the step if the list is empty
        // instead of choosing an item that does not exist.
        if (v.cboPais260->ListCount() > 0) arnes::Elige(v.cboPais260, 0);
        Teclea(v.TxtValor265, "25.5");
        v.MaskEdBox2->setText("15/03/2012");
        guarda(v, "D1-frmDetalleSocios.png");
    }
    {
        detalles::frmDetalleMermas v;
        abre(v, 1);
        entradas(v, "frmDetalleMermas", 4);
        arnes::Muestra(&v);
        EligeCodigo(v.cboInformeElabPor, "1", true);
        Teclea(v.txtNumInforme, "IT-2018-045");
        v.mkeFecInfTecnico->setText("20/11/2018");
        EligeCodigo(v.cboTipoDoc, "01");
        Teclea(v.txtNumDoc, "41234567");
        Teclea(v.txtDesNomRazon, "luis quispe mamani");
        Teclea(v.txtNumColegiatura, "CIP-78912");
        Teclea(v.txtMontoMerma, "4350");
        guarda(v, "D1-frmDetalleMermas.png");
    }
    {
        detalles::frmDetalleRegalias v;
        abre(v, 1);
        entradas(v, "frmDetalleRegalias", 3);
        arnes::Muestra(&v);
        v.mkeFecContrato->setText("02/05/2018");
        EligeCodigo(v.cboTipoDoc, "06");
        Teclea(v.txtNumDoc, "20601234565");
        Teclea(v.txtNomBeneficiario, "inventos del sur sac");
        Teclea(v.txtMontoDevengado, "18000");
        guarda(v, "D1-frmDetalleRegalias.png");
    }
    {
        detalles::frmDetalleDesmedros v;
        abre(v, 1);
        entradas(v, "frmDetalleDesmedros", 5);
        arnes::Muestra(&v);
        EligeCodigo(v.cboDestruccionEfectuada, "1", true);
        Teclea(v.txtNumDoc, "20512345671");
        Teclea(v.txtNombres, "notaria gonzales");
        v.mkeFecComVorka->setText("01/12/2018");
        v.mkeFecDestrucc->setText("12/12/2018");
        Teclea(v.txtImporteDesmedro, "2700");
        guarda(v, "D1-frmDetalleDesmedros.png");
    }
    estado::Reinicia();
    return error;
}

// Every page and sub-page of the declaration form as a user opens them, on a
// new declaration and on a stored one of the general business plan: at the
// form's opening size and the top-level pages at 1366x768 too
// (U1-<declaración>-<tira><página>.png).
QString capturaFormulario(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    suite.agregaUsuario("USUARIO", "0");
    suite.agregaContribuyente(kRuc, "EMPRESA UNO SAC");
    arnes::Escenario esc;
    datos::Base& db = suite.base();
    utilitario::Utilitario util;
    pruebas::ApuntaEstado(db, util);
    estado::UsuarioSistema = "USUARIO";
    for (const auto& [c, v] : std::vector<std::pair<QString, QString>>{
             {"805", "1"}, {"871", "11"}, {"213", "2"}, {"870", "2"}, {"807", "1"}, {"878", "0"}})
        pruebas::InsertaFila(db, "DET", {{"casilla", c}, {"i_valor", v}});
    QString error;
    // The new declaration first and the stored one afterwards, with a form for each. The rows in
    // DET are the same in both rounds; the context set below is what makes the second one open as
    // stored.
    for (int modo : {0, 1}) {
        auto f = std::make_unique<declaracion::FrmKXI>();
        if (modo == 1) {
            f->Contexto.ModoApertura = 1;
            f->Contexto.RucDeclarante = kRuc;
            f->Contexto.RazonSocial = "EMPRESA UNO SAC";
        }
        if (!f->Carga()) return "la declaración no cargó";
        if (modo == 0) {
            auto* cmb = f->Control<controles::ListaDesplegable>("CmbRuc");
            // For the new declaration a taxpayer has to be chosen by hand, and the last item is
            // taken. The stored one already has its own from the context.
            cmb->setListIndex(cmb->ListCount() - 1);
        }
        // The answers the identification check asks for before other pages.
        for (const char* o :
             {"OptITF(0)", "OptDonaciones(0)", "OptBeneficiosTrib(0)", "OpRegRenta(1)",
              "OptReorganizacion(0)", "OptItan(0)", "OptUbicAmazonia(0)", "OptLeyAmazonia(0)"})
            arnes::Busca<controles::BotonOpcion>(f.get(), o)->setValue(true);
        // Keeps the pictures of the two rounds apart, since the rest of the name, made of strips
        // and page numbers, is the same in both.
        const QString prefijo = modo == 0 ? "U1-nueva-" : "U1-guardada-";
        f->show();
        arnes::Procesa();
        // A strip's pages, each with the strips inside it.
        std::function<void(controles::Pestanas*, const QString&)> recorre =
            [&](controles::Pestanas* tira, const QString& nombre) {
                // Stops at the first failure. As the function calls itself for the inner strips,
                // the condition also ends the loops of the outer ones.
                for (int i = 0; i < tira->Tabs() && error.isEmpty(); ++i) {
                    // Pages hidden in this declaration are passed over: a user could not open them
                    // either.
                    if (!tira->TabVisible(i)) continue;
                    tira->setTab(i);
                    arnes::Procesa();
                    // The name grows with the path: page 2 of SSTab1 gives SSTab12, and if that
                    // page holds a strip called SSTab3, the first page of it gives
                    // SSTab12-SSTab30. Names therefore do not collide between strips.
                    const QString aqui = nombre + tira->objectName() + QString::number(i);
                    bool anidada = false;
                    for (const declaracion::TiraDiseno& t : declaracion::TirasFrmKXI())
                        if (QString::fromLatin1(t.padre) ==
                            tira->objectName() + ':' + QString::number(i)) {
                            // The design table names the parent of each strip as strip and page
                            // joined by a colon, for example SSTab1:2. The search goes on after a
                            // match, so a page with two strips has both of them visited.
                            anidada = true;
                            recorre(f->Control<controles::Pestanas>(QString::fromLatin1(t.nombre)),
                                    aqui + '-');
                        }
                    // A page with strips inside is not pictured on its own: the pictures of its
                    // inner pages are of the whole form and already show it around them.
                    if (anidada) continue;
                    const QString archivo = prefijo + aqui + ".png";
                    if (!graba(*f, salida.filePath(archivo), escritas))
                        error = "no se pudo grabar " + archivo;
                }
            };
        recorre(f->SSTab1, QString());
        // Remembers the opening size, at which the pictures above were taken, to put it back after
        // the second series.
        const QSize apertura = f->size();
        f->resize(1366, 768);
        // The second series covers the pages of the outer strip alone, without going into the
        // inner ones, which stay on the page where the walk above left them.
        for (int i = 0; i < f->SSTab1->Tabs() && error.isEmpty(); ++i) {
            f->SSTab1->setTab(i);
            arnes::Procesa();
            const QString archivo = prefijo + "1366-SSTab1" + QString::number(i) + ".png";
            if (!graba(*f, salida.filePath(archivo), escritas))
                error = "no se pudo grabar " + archivo;
        }
        f->resize(apertura);
        f->hide();
        // Leaves the loop instead of returning, so the state is released below and the form is
        // destroyed before that happens.
        if (!error.isEmpty()) break;
    }
    pruebas::SueltaEstado();
    return error;
}

// The consistency viewer with a rule's long line and the list of stored
// declarations and the sent ones (U1-FrmConsist.png, U1-FrmContAbrir.png,
// U1-FrmContAbrirEnv.png).
QString capturaCompaneras(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    suite.agregaUsuario("USUARIO", "0");
    suite.agregaContribuyente(kRuc, "EMPRESA UNO SOCIEDAD ANONIMA CERRADA");
    arnes::Escenario esc;
    datos::Base& db = suite.base();
    utilitario::Utilitario util;
    pruebas::ApuntaEstado(db, util);
    estado::UsuarioSistema = "USUARIO";
    pruebas::InsertaFila(db, "CAB", {{"estado", 9}});
    // The viewer is given its file through the shared state, so the path is set before the window
    // is made. The file lives in the harness's temporary folder and not among the suite's reports.
    estado::ArchivoSpool = esc.carpeta() + "Mens.txt";
    const QString larga = QString::fromUtf8(
        " 12. El importe de la casilla 180 debe ser igual al saldo de la deuda tributaria de la "
        "casilla 146 menos los pagos realizados antes de presentar esta declaración, verifique "
        "sus datos.");
    pruebas::EscribeArchivo(estado::ArchivoSpool,
                            texto::A1252(larga + "\r\n  3. Falta el año\r\n"));
    QString error;
    {
        // Each of the three windows lives in its own block and is destroyed before the next opens;
        // the following ones are left out once there has been a failure.
        FrmConsist v;
        arnes::Muestra(&v);
        if (!graba(v, salida.filePath("U1-FrmConsist.png"), escritas))
            error = "no se pudo grabar U1-FrmConsist.png";
    }
    if (error.isEmpty()) {
        FrmContAbrir v;
        v.Contexto.Opcion = 1;
        arnes::Muestra(&v);
        if (!graba(v, salida.filePath("U1-FrmContAbrir.png"), escritas))
            error = "no se pudo grabar U1-FrmContAbrir.png";
    }
    if (error.isEmpty()) {
        // two sendings of the declaration, the latest first
        for (const auto& [correl, fecha] : {std::pair{"001", "2019-03-01"}, {"002", "2019-04-15"}})
            pruebas::InsertaFila(db, "HCAB",
                                 {{"doc_id_d", kRuc},
                                  {"correl", correl},
                                  {"estado", 0},
                                  {"norden", 700 + QString(correl).toInt()},
                                  {"fec_env", fecha}});
        // The menu option is read from the shared state, so it is set before the window is made
        // and put back to 0 after the picture. The two sendings inserted above have order numbers
        // 701 and 702, from 700 plus their sequence.
        estado::OpcionMenu = 1;
        FrmContAbrirEnv v;
        arnes::Muestra(&v);
        if (!graba(v, salida.filePath("U1-FrmContAbrirEnv.png"), escritas))
            error = "no se pudo grabar U1-FrmContAbrirEnv.png";
        estado::OpcionMenu = 0;
    }
    pruebas::SueltaEstado();
    return error;
}

// The counterparts of box 301 and their editor: person names, a business
// name and the consolidated row of type 99.
QString capturaEstados(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::ArchivoBase = db.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    // The document and description columns change from row to row; the owner columns are fixed.
    // `des` is "1" for the row with surnames and name, and "0" for the two with a single name.
    auto fila = [&](int tipo, const QString& numero, const QString& des, const QString& nombre,
                    const QString& saldo) {
        pruebas::InsertaFila(db, "TMPFKXECASEF",
                             {{"tip_doc_d", 6},
                              {"doc_id_d", kRuc},
                              {"periodo", "2018"},
                              {"formulario", "0KZO"},
                              {"semana", 0},
                              {"Casilla", "301"},
                              {"tipo_doc", tipo},
                              {"nro_doc", numero},
                              {"tipo_des", des},
                              {"des_nom_razon", nombre},
                              {"saldo", saldo},
                              {"cnumero", "000000"}});
    };
    fila(6, "20512345671", "0", "ASOCIACION LOS ANDES", "125000");
    fila(1, "41234567", "1", "PEREZ ROJAS, JUAN", "18450");
    fila(99, "000000000000", "0", "CONSOLIDADO SALDOS MENORES A 3 UIT", "7320");
    QString error;
    auto guarda = [&](QWidget& v, const QString& nombre) {
        arnes::Procesa();
        if (error.isEmpty() && !graba(v, salida.filePath(nombre), escritas))
            error = "no se pudo grabar " + nombre;
    };
    // Joins the lookup of the key and the conversion. The pointer is used without a test, so the
    // keys written below must be in the dispatcher's table, with the spelling it has there.
    auto valores = [](const QString& clave, const despachador::Argumentos& a) {
        return despachador::Convierte(*despachador::BuscaClave(clave), a);
    };
    {
        detalles::frmAsisCasillasEF v;
        despachador::Entrega(v,
                             valores("frasiscasillasef",
                                     {.Ruc = kRuc,
                                      .Clave = "frasiscasillasef",
                                      .Parametros = {"301", "Ingrese el Detalle de Clientes : "}}));
        arnes::Muestra(&v);
        guarda(v, "A4-frmAsisCasillasEF.png");
    }
    // One editor per kind of document, each in a new window. The filling is passed as a function
    // because the boxes that take part change with the kind.
    auto editor = [&](const char* tipo,
                      const std::function<void(detalles::frmAsisCasillasEFIng&)>& llena,
                      const QString& nombre) {
        detalles::frmAsisCasillasEFIng v;
        despachador::Entrega(v, valores("frasiscasillasefing", {.Ruc = kRuc,
                                                                .Modo = 1,
                                                                .Clave = "frasiscasillasefing",
                                                                .Parametros = {"301", "", ""}}));
        arnes::Muestra(&v);
        // The kind of document is chosen before typing, because it decides which boxes are filled:
        // surnames and name for 01, a business name for 06, and just the balance for 99, the
        // consolidated row.
        EligeCodigo(v.cboDocumento, tipo);
        llena(v);
        guarda(v, nombre);
    };
    editor(
        "01",
        [](detalles::frmAsisCasillasEFIng& v) {
            Teclea(v.txtNumDoc, "41234567");
            Teclea(v.TxtApePat, "perez");
            Teclea(v.txtApeMat, "rojas");
            Teclea(v.txtNombre1, "juan carlos");
            Teclea(v.txtSaldo, "18450");
        },
        "A4-frmAsisCasillasEFIng-nombres.png");
    editor(
        "06",
        [](detalles::frmAsisCasillasEFIng& v) {
            Teclea(v.txtNumDoc, "20512345671");
            Teclea(v.TxtRazon, "asociacion los andes");
            Teclea(v.txtSaldo, "125000");
        },
        "A4-frmAsisCasillasEFIng-razon.png");
    editor(
        "99", [](detalles::frmAsisCasillasEFIng& v) { Teclea(v.txtSaldo, "7320"); },
        "A4-frmAsisCasillasEFIng-99.png");
    estado::Reinicia();
    return error;
}

// The movement annexes on stored rows: 317A in its left and right views,
// 328B for box 383 with a rate and retirements.
QString capturaMovimientos(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    pruebas::ApuntaEstado(db, util);
    // Both movement tables are emptied first, so the grids show the ten rows of each inserted
    // below and nothing that came with the suite.
    db.ejecuta("DELETE FROM FKXEMOV_IME");
    db.ejecuta("DELETE FROM FKXEMOVDA_IME");
    const char* clases[] = {"1", "2", "10", "3", "4", "5", "6", "7", "8", "9"};
    // The closing balance follows the same conditions as the columns, so the rows add up. For i =
    // 3: 600000 + 37500 + 4000 - 2500 = 639000, because 3 is divisible by 3 and odd. A change to a
    // condition in a column has to be repeated in the sum.
    for (int i = 0; i < 10; ++i) {
        pruebas::InsertaFila(
            db, "FKXEMOV_IME",
            {{"casilla", "317"},
             {"claseact", clases[i]},
             {"saldoini", QString::number(150000 * (i + 1))},
             {"AdiCompMej", QString::number(12500 * i)},
             {"AdiCosto", i % 3 ? "" : "4000"},
             {"RetVentas", i % 2 ? "-2500" : ""},
             {"RetOtros", i == 4 ? "0" : ""},
             {"SaldoFin", QString::number(150000 * (i + 1) + 12500 * i + (i % 3 ? 0 : 4000) -
                                          (i % 2 ? 2500 : 0))}});
        // The second table for i = 5: opening 240000, earlier depreciation 12000, addition 350 and
        // retirement -1200, which give 252000 + 350 - 1200 = 251150. The rate goes through 5, 10,
        // 15 and 20, here 10, and the row with i = 2 has none, to show an empty rate.
        pruebas::InsertaFila(db, "FKXEMOVDA_IME",
                             {{"casilla", "383"},
                              {"claseact", clases[i]},
                              {"saldoini", QString::number(40000 * (i + 1))},
                              {"Deprec", i == 2 ? "" : QString::number(5 * (i % 4 + 1))},
                              {"CarDPSaldoIni", QString::number(2000 * (i + 1))},
                              {"CarDPCompMej", i % 2 ? "350" : ""},
                              {"CarDPTotCarPer", QString::number(2000 * (i + 1))},
                              {"RetVentas", i == 5 ? "-1200" : ""},
                              {"SaldoFin", QString::number(42000 * (i + 1) + (i % 2 ? 350 : 0) -
                                                           (i == 5 ? 1200 : 0))}});
    }
    QString error;
    auto guarda = [&](QWidget& v, const QString& nombre) {
        arnes::Procesa();
        if (error.isEmpty() && !graba(v, salida.filePath(nombre), escritas))
            error = "no se pudo grabar " + nombre;
    };
    auto abre = [&](controles::Ventana& v, const char* clave, const QString& casilla) {
        // These annexes learn which box they serve from the shared state and not from their
        // inputs, so it is set before Entrega. It is cleared at the end of the scene, after both
        // windows are closed.
        estado::CasillaActual = casilla;
        despachador::Entrega(v, despachador::Convierte(*despachador::BuscaClave(clave),
                                                       {.Ruc = kRuc, .Modo = 1, .Clave = clave}));
        arnes::Muestra(&v);
    };
    {
        detalles::FrmAnexo317A v;
        abre(v, "frmanexo317A", "317");
        guarda(v, "A4-FrmAnexo317A-izquierda.png");
        // Moves the grid to its right-hand columns; the same window then gives the second picture,
        // and guarda handles the events before taking it.
        v.grilla->HScroll1->setValue(45);
        guarda(v, "A4-FrmAnexo317A-derecha.png");
    }
    {
        detalles::FrmAnexo328B v;
        abre(v, "frmanexo328B", "383");
        guarda(v, "A4-FrmAnexo328B-383.png");
        v.grilla->HScroll1->setValue(45);
        guarda(v, "A4-FrmAnexo328B-383-derecha.png");
    }
    estado::CasillaActual.clear();
    pruebas::SueltaEstado();
    return error;
}

// The three windows of boxes 705 and 706 and of the net income, each opened on amounts inserted in
// the work table. The amounts of the first agree: 1250000 - 40000 - 15500 = 1194500, which is
// stored as box 705 and passed to the window as well.
QString capturaVehiculos(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::ArchivoBase = db.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    for (const auto& [casilla, valor] : std::vector<std::pair<QString, QString>>{
             {"707", "1250000"}, {"708", "-40000"}, {"709", "-15500"}, {"705", "1194500"}})
        pruebas::InsertaFila(db, "TMPFKZEDET",
                             {{"tip_doc_d", 6},
                              {"doc_id_d", kRuc},
                              {"periodo", "2018"},
                              {"formulario", "0KZO"},
                              {"semana", 0},
                              {"casilla", casilla},
                              {"i_valor", valor}});
    QString error;
    auto guarda = [&](QWidget& v, const QString& nombre) {
        if (error.isEmpty() && !graba(v, salida.filePath(nombre), escritas))
            error = "no se pudo grabar " + nombre;
    };
    {
        detalles::frmvehcas705 v;
        despachador::Entrega(
            v, despachador::Convierte(
                   *despachador::BuscaClave("frmvehcas705"),
                   {.Ruc = kRuc, .Modo = 1, .Clave = "frmvehcas705", .Parametros = {"1194500"}}));
        arnes::Muestra(&v);
        guarda(v, "B2-frmvehcas705.png");
    }
    {
        // Inserted between two windows, once the first is closed, so the first picture is taken
        // without it. The amount is the second parameter of the window that follows.
        pruebas::InsertaFila(db, "TMPFKZEDET",
                             {{"tip_doc_d", 6},
                              {"doc_id_d", kRuc},
                              {"periodo", "2018"},
                              {"formulario", "0KZO"},
                              {"semana", 0},
                              {"casilla", "716"},
                              {"i_valor", "864000"}});
        detalles::frmvehcas706 v;
        despachador::Entrega(v, despachador::Convierte(*despachador::BuscaClave("frmvehcas706"),
                                                       {.Ruc = kRuc,
                                                        .Modo = 1,
                                                        .Clave = "frmvehcas706",
                                                        .Parametros = {"500", "864000"}}));
        arnes::Muestra(&v);
        guarda(v, "B2-frmvehcas706.png");
    }
    {
        // The value column holds text, so here it carries a date, written day first, where the
        // other rows of the scene have amounts.
        pruebas::InsertaFila(db, "TMPFKZEDET",
                             {{"tip_doc_d", 6},
                              {"doc_id_d", kRuc},
                              {"periodo", "2018"},
                              {"formulario", "0KZO"},
                              {"semana", 0},
                              {"casilla", "713"},
                              {"i_valor", "15/03/2009"}});
        detalles::frmVehIngresosNetos v;
        despachador::Entrega(
            v, despachador::Convierte(*despachador::BuscaClave("frmVehIngresosNetos"),
                                      {.Ruc = kRuc, .Modo = 1, .Clave = "frmVehIngresosNetos"}));
        arnes::Muestra(&v);
        guarda(v, "B2-frmVehIngresosNetos.png");
    }
    estado::Reinicia();
    return error;
}

// Box 877's list with two vehicles and its counts, the vehicle record of the
// substituted one (its substitution frame open) and the vehicle it replaced.
QString capturaRegistroVehiculos(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    // The vehicles table is created from its definition if the suite does not have it yet; the
    // inserts below would fail without it.
    esquema::creaSiFalta(db, esquema::tabla("TMPFKZEvehic"));
    arnes::Escenario esc;
    utilitario::Utilitario util;
    estado::Reinicia();
    estado::BaseDatos = &db;
    estado::ArchivoBase = db.ruta();
    estado::Formulario = "0KZO";
    estado::Ejercicio = "2018";
    estado::objUtilitario = &util;
    // A vehicle starts from a complete set of columns, and `mas` changes or adds some. The
    // expenses of the base set agree: 19700 + 8400 + 3150 = 31250, the value of mto_gasto.
    auto vehiculo = [&](const QString& cat, const QString& placa, const QVariantMap& mas) {
        QVariantMap m{{"tip_doc_d", 6},       {"doc_id_d", kRuc},
                      {"periodo", "2018"},    {"formulario", "0KZO"},
                      {"semana", 0},          {"cod_categ", cat},
                      {"des_placa", placa},   {"fec_ing", "2016-04-12"},
                      {"mto_adq", "98500"},   {"cod_condicion", "1"},
                      {"cod_actividad", "1"}, {"mto_alquiler", "0"},
                      {"mto_dep", "19700"},   {"mto_com", "8400"},
                      {"mto_otros", "3150"},  {"mto_gasto", "31250"},
                      {"ind_ded_gasto", "1"}, {"ind_sustitucion", "0"},
                      {"cod_motivo", ""},     {"cnumero", "000000"}};
        // Copied over the base set after it is built, so a column present in both ends with the
        // value of `mas`: the second vehicle has ind_sustitucion "1" where the base set says "0".
        for (auto it = mas.begin(); it != mas.end(); ++it) m[it.key()] = it.value();
        pruebas::InsertaFila(db, "TMPFKZEvehic", m);
    };
    vehiculo("A3", "AXR-512", {});
    // The replaced vehicle is kept in the same row, in the columns ending in _sus. Its expenses
    // add up too, 6100 + 2300 + 900 = 9300, which is also the amount given to box 712 below.
    vehiculo("B.14", "BQF-208",
             {{"cod_actividad", "3"},
              {"ind_sustitucion", "1"},
              {"cod_motivo", "02"},
              {"cod_categ_sus", "B.13"},
              {"des_placa_sus", "C4K-771"},
              {"fec_ing_sus", "2012-09-03"},
              {"mto_adq_sus", "61000"},
              {"cod_condicion_sus", "1"},
              {"cod_actividad_sus", "3"},
              {"mto_alquiler_sus", "0"},
              {"mto_dep_sus", "6100"},
              {"mto_com_sus", "2300"},
              {"mto_otros_sus", "900"},
              {"mto_gasto_sus", "9300"}});
    for (const auto& [casilla, valor] :
         std::vector<std::pair<QString, QString>>{{"710", "5"}, {"711", "2"}, {"712", "9300"}})
        pruebas::InsertaFila(db, "TMPFKZEDET",
                             {{"tip_doc_d", 6},
                              {"doc_id_d", kRuc},
                              {"periodo", "2018"},
                              {"formulario", "0KZO"},
                              {"semana", 0},
                              {"casilla", casilla},
                              {"i_valor", valor}});
    QString error;
    auto guarda = [&](QWidget& v, const QString& nombre) {
        if (error.isEmpty() && !graba(v, salida.filePath(nombre), escritas))
            error = "no se pudo grabar " + nombre;
    };
    {
        // Opened with two empty parameters, since the list is not about one vehicle; the two
        // records below pass the category and the plate instead.
        detalles::frmVehiculos v;
        despachador::Entrega(
            v, despachador::Convierte(
                   *despachador::BuscaClave("frmVehiculos"),
                   {.Ruc = kRuc, .Modo = 1, .Clave = "frmVehiculos", .Parametros = {"", ""}}));
        arnes::Muestra(&v);
        guarda(v, "B2-frmVehiculos.png");
    }
    {
        detalles::frmDetVehiculos v;
        // Category and plate are the key of the second vehicle inserted above, the one with a
        // substitution. The window of the replaced vehicle is opened further down with that same
        // key and not with the old plate.
        despachador::Entrega(v, despachador::Convierte(*despachador::BuscaClave("frmDetVehiculos"),
                                                       {.Ruc = kRuc,
                                                        .Modo = 2,
                                                        .Clave = "frmDetVehiculos",
                                                        .Parametros = {"B.14", "BQF-208"}}));
        arnes::Muestra(&v);
        guarda(v, "B2-frmDetVehiculos.png");
    }
    {
        detalles::frmDetVehiculosSus v;
        despachador::Entrega(v,
                             despachador::Convierte(*despachador::BuscaClave("frmDetVehiculosSus"),
                                                    {.Ruc = kRuc,
                                                     .Modo = 1,
                                                     .Clave = "frmDetVehiculosSus",
                                                     .Parametros = {"B.14", "BQF-208"}}));
        arnes::Muestra(&v);
        guarda(v, "B2-frmDetVehiculosSus.png");
    }
    estado::Reinicia();
    return error;
}

}  // namespace

// The reorganised companies of box 278: the list with a company and a
// person, and the editor new and with a person's RUC and surname typed.
QString capturaReorg(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    pruebas::ApuntaEstado(db, util);
    // The declarant, the company and the person are taken from the demonstration taxpayers by
    // position, so their numbers are those of that data. The person is used twice: as a stored row
    // and as the number typed in the editor.
    const QString declarante = suite::Contribuyentes()[0].ruc;
    const QString persona = suite::Contribuyentes()[3].ruc;
    // Completes the row with its owner, the box and the number. The names come from the caller
    // because they go in different columns: one business name for a company, and surnames and
    // names for a person.
    const auto empresa = [&](const QString& ruc, QVariantMap v) {
        v["tip_doc_d"] = 6;
        v["doc_id_d"] = declarante;
        v["periodo"] = "2018";
        v["formulario"] = "0KZO";
        v["casilla"] = "278";
        v["nro_ruc"] = ruc;
        v["cnumero"] = "000000";
        pruebas::InsertaFila(db, "TMPFKXUREOEMP", v);
    };
    empresa(suite::Contribuyentes()[1].ruc, {{"des_razon", "INVERSIONES MIRAFLORES S.A.C."}});
    empresa(persona,
            {{"des_ape_pat", "QUISPE"}, {"des_ape_mat", "MAMANI"}, {"des_nombres", "JUAN CARLOS"}});
    QString error;
    auto guarda = [&](QWidget& v, const char* nombre) {
        arnes::Procesa();
        if (error.isEmpty() && !graba(v, salida.filePath(nombre), escritas))
            error = QStringLiteral("no se pudo grabar ") + nombre;
    };
    {
        detalles::frmListaDetEmpReorg l;
        l.Contexto.RucDeclarante = declarante;
        arnes::Muestra(&l);
        guarda(l, "T-frmListaDetEmpReorg.png");
    }
    {
        detalles::frmDetEmpresasReorg v;
        v.Contexto.RucDeclarante = declarante;
        v.Contexto.Accion = 1;
        despachador::Valores x;
        // An empty number tells the editor that there is no stored company to bring, in line with
        // the action 1 set above.
        x.agrega("NroRuc", QString());
        v.RecibeEntradas(x);
        arnes::Muestra(&v);
        guarda(v, "T-frmDetEmpresasReorg.png");
        // The number is typed before the surname, after the first picture: the second one shows
        // the editor with the boxes for a person's names in use.
        arnes::Escribe(v.txtNumDoc, persona);
        arnes::Escribe(v.txtNombre[0], "quispe");
        guarda(v, "T-frmDetEmpresasReorg-nombres.png");
    }
    pruebas::SueltaEstado();
    return error;
}

// The rentals register in both sizes: a movable good (the short dialog)
// and then a property with its address, its location through the picker.
QString capturaAlquileres(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    pruebas::ApuntaEstado(db, util);
    suite::EscribeDatosSuite(db);
    // The program's windows are registered because one of them, the location picker, is opened
    // from inside the register and not created here.
    ventanas::RegistraTodas();
    // The location control asks its questions through a function shared by its instances. It is
    // tied to this scene's database, and therefore taken off below before that database goes away.
    controles::UbigeoQVR::EstableceConsulta(controles::ConsultaUbigeoParam(db));
    const auto item = [](controles::ListaDesplegable* l, const QString& codigo) {
        for (int i = 0; i < l->ListCount(); ++i)
            if (texto::Trim(texto::Left(l->List(i), 2)) == codigo) return i;
        return -1;
    };
    QString error;
    auto guarda = [&](QWidget& v, const char* nombre) {
        arnes::Procesa();
        if (error.isEmpty() && !graba(v, salida.filePath(nombre), escritas))
            error = QStringLiteral("no se pudo grabar ") + nombre;
    };
    {
        detalles::frmDetalleAlquileres v;
        v.Contexto.RucDeclarante = "20100070970";
        v.Contexto.Accion = 1;
        v.CorrelPredio = "1";
        arnes::Muestra(&v);
        arnes::Elige(v.CmbTipDoc245, item(v.CmbTipDoc245, "06"));
        arnes::Escribe(v.txtNumDoc, "20600000005");
        arnes::Escribe(v.txtMontoAnual, "1500");
        // The same window is used for the two kinds of property: first option 1, the movable good,
        // and after its picture option 2. The second picture thus also shows that the window
        // changes its size on the way.
        arnes::Clic((*v.optbien)[1]);
        arnes::Elige(v.cboMueble, item(v.cboMueble, "1"));
        arnes::Escribe(v.txtDes, "ABC123");
        guarda(v, "T-frmDetalleAlquileres-mueble.png");
        arnes::Clic((*v.optbien)[2]);
        // The location picker answers as a user choosing Miraflores.
        ventanas::EstableceMostrador([&](controles::Ventana* w) {
            auto* p = dynamic_cast<frmUbigeo*>(w);
            if (!p) return 0;
            // The location is set before the picker is shown, so its picture has the choice made.
            // After the picture the handler of the accepting button is called, which leaves the
            // choice ready, and the 1 returned is the answer the register receives.
            p->UbigeoQVR1->setCodigoubigeo("150122");
            arnes::Muestra(p);
            if (error.isEmpty() &&
                !grabaPantalla(*p, {}, salida.filePath("T-frmUbigeo-alquileres.png"), escritas))
                error = "no se pudo grabar T-frmUbigeo-alquileres.png";
            p->cmdAccion_Click(0);
            return 1;
        });
        auto& d = *v.direccion;
        arnes::Clic(d.cmdUbigeo);
        ventanas::EstableceMostrador({});
        // The rest of the address is typed after the location, with the same box numbers as in
        // capturaContrapartes.
        arnes::Elige(d.cbocasilla.at(107), item(d.cbocasilla.at(107), "01"));
        arnes::Escribe((*d.txtValor)[108], "los pinos");
        arnes::Elige(d.cbocasilla.at(109), item(d.cbocasilla.at(109), "02"));
        arnes::Escribe((*d.txtValor)[110], "las flores");
        arnes::Escribe((*d.txtValor)[111], "123");
        arnes::Escribe((*d.txtValor)[117], "frente al parque");
        guarda(v, "T-frmDetalleAlquileres-predio.png");
    }
    // An empty function releases the lookup made above, which works on a database that is closed
    // when this scene ends.
    controles::UbigeoQVR::EstableceConsulta({});
    pruebas::SueltaEstado();
    return error;
}

// The trial-balance tab of a stored declaration with an account's amounts,
// the identification's questions answered so that the page can be left.
QString capturaPestanaBalance(const QDir& salida, QStringList& escritas) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    arnes::Escenario esc;
    utilitario::Utilitario util;
    pruebas::ApuntaEstado(db, util);
    estado::RutaTemporal = suite.temporal();
    estado::RutaReportes = suite.reportes();
    ventanas::RegistraTodas();
    // Empties the movements of box 317 that the installed suite may have, so the form opens with
    // the balance and the rentals inserted here as its data.
    db.ejecuta("DELETE FROM FKXEMOV_IME");
    pruebas::InsertaFila(db, "FKZABALANCE",
                         {{"codigo", "101"}, {"saldos_ini_d", "1500"}, {"mov_ejerci_h", "300"}});
    // amounts on the first accounts, whose names are the chart's longest
    for (const char* c : {"0111", "0112", "0121"})
        pruebas::InsertaFila(
            db, "FKZABALANCE",
            {{"codigo", c}, {"saldos_ini_d", "1234567"}, {"mov_ejerci_d", "25000000"}});
    // the rentals: a property with its address, a movable good
    const auto alquiler = [&](QVariantMap v) {
        // The map comes by value and is completed with the owner and the kind of document, the
        // same in both rows. The columns that describe the property are left to the caller,
        // because a building has an address and a movable good has an identification.
        v["tip_doc_d"] = 6;
        v["doc_id_d"] = kRuc;
        v["periodo"] = "2018";
        v["formulario"] = "0KZO";
        v["tipo_doc"] = 6;
        v["cnumero"] = "000000";
        pruebas::InsertaFila(db, "FKZAALQUILER", v);
    };
    alquiler({{"correl_pred", 1},
              {"nro_doc", "20600000005"},
              {"mto_alquiler", "18000"},
              {"tip_bien", 2},
              {"cod_ubigeo", "150122"},
              {"tip_via", "01"},
              {"des_via", "LOS PINOS"},
              {"tip_zona", "02"},
              {"des_zona", "LAS FLORES"},
              {"numero", "123"},
              {"interior", "4"}});
    alquiler({{"correl_pred", 2},
              {"nro_doc", "20512345671"},
              {"mto_alquiler", "2400"},
              {"tip_bien", 1},
              {"des_bien", "1"},
              {"des_identificacion", "ABC-123"}});
    QString error;
    {
        declaracion::FrmKXI f;
        // The context is complete before Carga, which is what makes the form open the stored
        // declaration and read the rows inserted above.
        f.Contexto.ModoApertura = 1;
        f.Contexto.RucDeclarante = kRuc;
        f.Contexto.RazonSocial = "EMPRESA SAC";
        if (!f.Carga()) error = "la declaración no cargó";
        if (error.isEmpty()) {
            // The trial balance is page 3 of the strip, counting from 0. It is made visible and
            // enabled by hand, so the picture does not depend on the answers that would bring it
            // up.
            f.SSTab3->setTabVisible(3, true);
            f.SSTab3->setTabEnabled(3, true);
            for (const char* o :
                 {"OptITF(0)", "OpRegRenta(1)", "OptPlan(1)", "OptRectifica(0)", "OptActEco(0)",
                  "OptDomiciliado(1)", "OptTipoCont(0)", "OptInafectacion(0)", "OptDonaciones(0)",
                  "OptConvEstab(0)", "OptContMonExt(0)", "OptDecPagMonExt(1)",
                  "OptBeneficiosTrib(0)", "OptMineria(0)", "OptReorganizacion(0)", "OptItan(0)",
                  "OptItanAnexo(0)", "OptLeyAmazonia(0)", "OptUbicAmazonia(0)"}) {
                const QString nombre = QString::fromLatin1(o);
                // An option's name carries its family and its number: OptITF(0) is number 0 of the
                // family OptITF. The family is needed to know whether one of its options is
                // already chosen.
                controles::FamiliaOpciones* familia =
                    f.Opciones(controles::ArregloDeNombre(nombre));
                // Answers a question only if nobody has done so and the option is enabled, so the
                // answers loaded with the declaration are respected.
                if (familia->Seleccionado() < 0 && controles::HabilitadoPropio(f.Control(nombre)))
                    (*familia)[controles::IndiceDeNombre(nombre)]->setValue(true);
            }
            // The form can refuse to leave the identification page. The strip is therefore asked
            // afterwards where it stands; if it is not on page 1 an answer is missing, and the
            // pictures would show the wrong page.
            f.SSTab1->setTab(1);
            if (f.SSTab1->Tab() != 1) error = "la identificación no dejó pasar";
        }
        if (error.isEmpty()) {
            // The opening size is read before enlarging the form. The first picture is taken at
            // 1100x800 and the next ones at the size a user finds.
            const QSize apertura = f.size();
            f.SSTab3->setTab(3);
            f.resize(1100, 800);
            f.show();
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            if (!graba(f, salida.filePath("T-pestana-balance.png"), escritas))
                error = "no se pudo grabar T-pestana-balance.png";
            // at the size the form opens with on this screen
            f.resize(apertura);
            // The events are handled after going back to the opening size, so the new layout is
            // finished. The pictures that follow are taken from the screen, which adds its own
            // waits.
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            if (error.isEmpty() &&
                !grabaPantalla(f, {}, salida.filePath("T-pestana-balance-nombres.png"), escritas))
                error = "no se pudo grabar T-pestana-balance-nombres.png";
            // The rentals grid may lie several strips deep, so the pages are opened starting from
            // the control itself and not from fixed page numbers.
            AbrePaginaDe(f.Control(QStringLiteral("grdAlquileres")));
            if (error.isEmpty() &&
                !grabaPantalla(f, {}, salida.filePath("T-pestana-alquileres.png"), escritas))
                error = "no se pudo grabar T-pestana-alquileres.png";
            f.hide();
        }
    }
    // Leaves the showing of windows as usual for the scenes that come after this one.
    ventanas::EstableceMostrador({});
    pruebas::SueltaEstado();
    return error;
}

// The print job's page-range dialog with a three-digit page count.
QString capturaRangoPaginas(const QDir& salida, QStringList& escritas) {
    // The one scene without a suite or a database: the dialog is filled directly, with 125 in the
    // box of the page count.
    frmImpxPag v;
    v.setWindowTitle(QString::fromUtf8("Impresión por rango de páginas"));
    v.txtTotPaginas->setText("125");
    arnes::Muestra(&v);
    arnes::Procesa();
    return graba(v, salida.filePath("U1-frmImpxPag.png"), escritas)
               ? QString()
               : QStringLiteral("no se pudo grabar U1-frmImpxPag.png");
}

int main(int argc, char** argv) {
    // Created before anything else, since widgets cannot exist without it. It also takes out its
    // own options, such as -platform, so what remains in `args` is the program and the folder.
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) return falla("uso: captura_ventanas CARPETA");
    // Made absolute at the start, so the paths printed at the end are complete and the pictures go
    // to the same folder even if something changes the current one meanwhile.
    const QDir salida(QDir(args[1]).absolutePath());
    // The folder must exist already: it is not created, so a mistyped name ends here instead of
    // after the first scene.
    if (!salida.exists()) return falla("no existe la carpeta " + args[1]);
    QStringList escritas;
    // The functions share one signature, so the list is a list of pointers and a new scene is
    // added by writing its name here. Each one installs its own suite and leaves the shared state
    // reset, so none relies on the data of the one before.
    for (auto captura : {capturaBalance,
                         capturaIdentificacion,
                         capturaAsistentes,
                         capturaAnexos,
                         capturaPerdidasYPeriodos,
                         capturaPaginasAnexo,
                         capturaListas,
                         capturaOperaciones,
                         capturaContrapartes,
                         capturaRegistros,
                         capturaFormulario,
                         capturaCompaneras,
                         capturaAsistentesBloque,
                         capturaRegistrosSector,
                         capturaEstados,
                         capturaVehiculos,
                         capturaRegistroVehiculos,
                         capturaSaldoCostosIngresos,
                         capturaReorg,
                         capturaAlquileres,
                         capturaPestanaBalance,
                         capturaMovimientos,
                         capturaRangoPaginas}) {
        // An empty text means that the scene went well. The first failure ends the program with 1;
        // the pictures saved until then stay in the folder, but their paths are not printed.
        const QString error = captura(salida, escritas);
        if (!error.isEmpty()) return falla(error);
    }
    // The list comes out at the end and just when everything went well, one path per line and in
    // the order in which the pictures were taken.
    for (const QString& r : escritas) std::printf("%s\n", qPrintable(r));
    return 0;
}
