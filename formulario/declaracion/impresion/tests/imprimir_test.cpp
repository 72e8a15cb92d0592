/*
 * Drives the print chooser and its page-range dialog over a small set of declarations, and checks
 * what they leave in the SPOOL table, the reports folder, the global print state and the message
 * boxes. A click in the chooser writes a report and then reaches a preview, which is a recording
 * fake except in the tests of the PDF, the print dialog and the progress window, where the
 * registered one is put back. Windows the program opens pass through a hook that notes their names
 * and acts inside them. Print state, window factories, printer service and progress are globals
 * shared by the whole process, so each replacement has to be undone before the next test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <functional>

#include "comun/datos/datos.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/avance.h"
#include "comun/mensajes/mensajes.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/avanceqt.h"
#include "formulario/controles/barraestado.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/controles/rotulos.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/impresion/frmimpxpag.h"
#include "formulario/declaracion/impresion/frmtipprnr.h"
#include "formulario/declaracion/logica/impresion/secuencia.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/importador.h"
#include "formulario/importacion/modos.h"
#include "formulario/impresion/impresora.h"
#include "formulario/impresion/lector_marcas.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/mdifrm.h"
#include "formulario/shell/validaciones.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/pdf.h"
#include "pruebas/suite_instalada.h"

namespace {

namespace imp = impresion;

// KOLPA_CAPTURAS=folder keeps a picture of the windows as the tests show them.
void Captura(QWidget* w, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("KOLPA_CAPTURAS");
    // With the variable unset or empty nothing is written, and a failed save is ignored, so
    // pictures cannot decide a test.
    if (!carpeta.isEmpty()) w->grab().save(carpeta + "/" + nombre + ".png");
}

// The preview as the chooser and the range dialog reach it: what it was
// asked for, with the range in force at that moment.
struct Pedido {
    QString archivo, modo;
    bool porRango;
    int desde, hasta;
};
// Global because the program creates the fake preview through a factory and the tests hold no
// pointer to it. SetUp empties it, and a test that loops over cases must empty it between them.
std::vector<Pedido> pedidos;

// Both bases are needed: Ventana lets the window factory create it and the hook show it, and
// LectorMarcas is the interface through which a report is handed over. The object name is what
// ends up in mostradas_.
class VistaFalsa : public controles::Ventana, public impresion::LectorMarcas {
public:
    VistaFalsa() { setObjectName("frmPreview"); }
    void pDesencripta(const QString& Archivo, const QString& Modo) override {
        // The range is copied at the moment of the call because the flag does not last: after a
        // preview the tests find ImprimirPorRango false again, while the copy kept here still says
        // true.
        pedidos.push_back({Archivo, Modo, imp::ImprimirPorRango, imp::PagDesde, imp::PagHasta});
    }
};

// The suite and its declarations are set up once and shared by the tests, so a test must not
// change CAB, HCAB or DET. SPOOL, CLAVES and the global state start afresh in SetUp.
class Imprimir : public pruebas::SuiteInstalada {
protected:
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        // Read while KOLPA_INI still names the suite (each test's scenario moves it).
        archivoBase_ = suite().archivoBase();
        // The trailing blanks are deliberate data: the status bar and the PDF title are expected
        // without them, the print state with them. The second taxpayer carries "OTRO" instead of
        // the tests' "USUARIO", and is expected in the list just for a user of type "0".
        suite().agregaContribuyente("20100000001", "EMPRESA UNO  ");
        suite().agregaContribuyente("20100000002", "EMPRESA DOS", "OTRO");
        datos::Base& db = suite().base();
        for (const char* ruc : {"20100000001", "20100000002"})
            pruebas::InsertaFila(db, "CAB", {{"doc_id_d", ruc}});
        // A declaration of another period. It must stay out of the lists, which are opened with
        // Ejercicio 2018; if the period were ignored, 20100000001 would appear twice.
        pruebas::InsertaFila(db, "CAB", {{"doc_id_d", "20100000001"}, {"periodo", "2017"}});
        // The dates tell the list's order apart. By date alone, the February sending of
        // 20100000002 would fall between the March and January ones of 20100000001; the expected
        // list keeps a taxpayer's sendings together, 002 before 001.
        const QVariantMap enviadas[] = {
            {{"correl", "001"}, {"fec_env", "2019-01-10"}, {"control", "C1"}, {"norden", 11}},
            {{"correl", "002"}, {"fec_env", "2019-03-01"}, {"control", "C2"}, {"norden", 12}},
            {{"doc_id_d", "20100000002"}, {"correl", "001"}, {"fec_env", "2019-02-01"}},
        };
        for (const QVariantMap& v : enviadas) pruebas::InsertaFila(db, "HCAB", v);
        pruebas::InsertaFila(db, "DET", {{"casilla", "101"}, {"i_valor", "2500"}});
    }

    void SetUp() override {
        // The resets go before the assignments, so that every test starts from the same user,
        // period and form, with no print state left from the previous one.
        estado::Reinicia();
        imp::ReiniciaEstado();
        estado::BaseDatos = &db();
        estado::ArchivoBase = archivoBase_;
        estado::RutaReportes = suite().reportes();
        estado::UsuarioSistema = "USUARIO";
        estado::Ejercicio = "2018";
        estado::Formulario = "0KZO";
        // Report numbers follow the rows of SPOOL, so an empty table makes the next print
        // 00000001.PRN, a name several tests expect. CLAVES is emptied because each test chooses
        // its own user type.
        db().ejecuta("DELETE FROM SPOOL");
        db().ejecuta("DELETE FROM CLAVES");
        pedidos.clear();
        ventanas::RegistraTodas();
        // This must follow RegistraTodas, which would otherwise put its own factory over the fake.
        // The factory it replaces is kept, both for TearDown and for the tests that need the
        // registered preview.
        vistaAnterior_ = ventanas::Registra("frmPreview", [] { return new VistaFalsa; });
        // Takes the place of showing a window: it notes the name, plays the user's part at once
        // and answers Accepted. Nothing waits for input, so a window opened from inside another is
        // noted after it.
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            mostradas_ << v->objectName();
            if (auto* r = qobject_cast<frmImpxPag*>(v)) {
                // Caption, total and flag are read before enRango_ runs, since what the test does
                // in the dialog may change them, and the dialog may be gone once the click
                // returns.
                captionRango_ = r->windowTitle();
                totalRango_ = r->txtTotPaginas->Text();
                porRangoAbierto_ = imp::ImprimirPorRango;
                if (enRango_) enRango_(r);
            } else if (auto* f = dynamic_cast<VistaFalsa*>(v)) {
                // The "Vprevia" mode in the recorded requests comes from this call. A direct print
                // does not come through this hook: the program calls pDesencripta itself, with
                // mode "xx", and mostradas_ stays empty.
                f->pDesencripta(v->Contexto.ArchivoSpool, "Vprevia");
            }
            return int(QDialog::Accepted);
        });
    }
    // The hook goes first because it captures this fixture and would outlive it. The database
    // pointer is cleared so that no global keeps pointing at the suite's base between tests.
    void TearDown() override {
        ventanas::EstableceMostrador({});
        ventanas::Registra("frmPreview", vistaAnterior_);
        // Undoes the page function that the failed-job test replaces; left in place, it would make
        // the prints of later tests fail.
        impresion_declaracion::RestableceHojas();
        // Most tests create no main window; deleting a null pointer does nothing.
        delete MDIFrm::Existente();
        estado::BaseDatos = nullptr;
        estado::Reinicia();
        imp::ReiniciaEstado();
    }

    // One string per grid row, the chosen columns joined by "|": columns 0 and 7 of a sent
    // declaration give "20100000001|002", and an empty cell leaves its separator, as in
    // "20100000001|".
    static QStringList Filas(const controles::GrillaDatos& g, std::initializer_list<int> cols) {
        QStringList r;
        for (int i = 0; i < g.Filas(); ++i) {
            QStringList celdas;
            for (int c : cols) celdas << g.TextoCelda(i, c);
            r << celdas.join("|");
        }
        return r;
    }
    // Ordered by file name, so that expected lists can be written in number order whatever order
    // the rows were inserted in. Columns without a value come out empty: "RPJ100|00000003.PRN||".
    static QStringList Spool() {
        QStringList r;
        for (const auto& f : db().abre("SELECT CodRep, Archivo, Doc_id_d, Usuario FROM SPOOL "
                                       "ORDER BY Archivo"))
            r << f.texto(0) + "|" + f.texto(1) + "|" + f.texto(2) + "|" + f.texto(3);
        return r;
    }
    // Index 0 is the preview, 1 prints the whole file and 2 closes the chooser.
    controles::BotonComando* Boton(FrmTipPrnR& v, int i) { return (*v.CmdImprimir)[i]; }
    // The user ticks "Con Anexos".
    static void MarcaAnexos(FrmTipPrnR& v) {
        // A click toggles the box, so this is meant for a chooser whose box is still unticked; the
        // check below catches a second call.
        arnes::Clic(v.ChkAnexo);
        EXPECT_EQ(v.ChkAnexo->Value(), 1);
    }
    // The reports folder, without the other cases' files.
    static QString ReportesVacios() {
        // The suite's folder is shared, so a test that compares the whole file list has to start
        // here. Subfolders are left alone.
        const QString reportes = suite().reportes();
        for (const QString& f : QDir(reportes).entryList(QDir::Files))
            QFile::remove(reportes + "/" + f);
        return reportes;
    }

    static inline QString archivoBase_;
    // Gathers the message boxes the program raises. An empty textos() therefore means that nothing
    // was reported, and limpia() starts the count again within a test.
    arnes::Escenario esc_;
    ventanas::Fabrica vistaAnterior_;
    QStringList mostradas_;
    QString captionRango_, totalRango_;
    bool porRangoAbierto_ = false;
    // What the user does inside the range dialog. Left empty, the dialog is answered Accepted with
    // no button of it pressed, so no preview follows.
    std::function<void(frmImpxPag*)> enRango_;
};

// The page count stands in its gap of the notice, over none of its letters.
TEST_F(Imprimir, ElTotalDePaginasNoTapaElAviso) {
    frmImpxPag v;
    v.txtTotPaginas->setText("125");
    arnes::Muestra(&v);
    QTextCursor c = v.Text1->document()->find(QString::fromUtf8("páginas"));
    ASSERT_FALSE(c.isNull());
    // The gap runs from the end of "contiene" to the start of "páginas". A found text is a
    // selection, so the cursor is collapsed to the end that borders the gap before its rectangle
    // is asked for.
    c.setPosition(c.selectionStart());
    const QRect letra = v.Text1->cursorRect(c);
    // Cursor rectangles are relative to the text's viewport and the count box to the dialog, so
    // the positions are mapped to the dialog before they are compared.
    const int pagina = v.Text1->viewport()->mapTo(&v, letra.topLeft()).x();
    c = v.Text1->document()->find("contiene");
    c.setPosition(c.selectionEnd());
    const int hueco = v.Text1->viewport()->mapTo(&v, v.Text1->cursorRect(c).topLeft()).x();
    const QRect caja = v.txtTotPaginas->geometry();
    EXPECT_LE(caja.right(), pagina);
    EXPECT_GE(caja.left(), hueco);
    EXPECT_GE(caja.width(), v.txtTotPaginas->fontMetrics().horizontalAdvance("125"));
}

TEST_F(Imprimir, ListaPorModoYTipoDeUsuario) {
    struct Caso {
        bool enviadas;
        const char* tipo;   // "" no CLAVES row
        QStringList filas;  // RUC|Corr
    };
    // A user without a CLAVES row sees what type "1" sees, just the first taxpayer; type "0" sees
    // both. Stored declarations have no sending number, so their second part is empty.
    const Caso casos[] = {
        {false, "", {"20100000001|"}},
        {false, "0", {"20100000001|", "20100000002|"}},
        {true, "1", {"20100000001|002", "20100000001|001"}},
        {true, "0", {"20100000001|002", "20100000001|001", "20100000002|001"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.enviadas ? "enviadas " : "registradas ") + c.tipo);
        // The user row of the previous case would otherwise still be there and decide the type for
        // this one.
        db().ejecuta("DELETE FROM CLAVES");
        if (*c.tipo) suite().agregaUsuario("USUARIO", c.tipo);
        FrmTipPrnR v;
        // Set before the window is shown, as the load takes list, titles, width and help number
        // from it.
        v.Contexto.ImprimirEnviadas = c.enviadas;
        arnes::Muestra(&v);
        EXPECT_EQ(Filas(*v.grdContrib, {0, 7}), c.filas) << esc_.textos().join("\n").toStdString();
        EXPECT_EQ(v.HelpContextID, c.enviadas ? 1040 : 1039);
        if (*c.tipo == '0') Captura(&v, c.enviadas ? "FrmTipPrnR_enviadas" : "FrmTipPrnR");
        EXPECT_EQ(v.windowTitle(),
                  c.enviadas ? "Imprimir Declaraciones Enviadas" : "Imprimir Declaraciones");
        EXPECT_EQ(v.Frame1->title(),
                  c.enviadas ? "Declaraciones Enviadas" : "Declaraciones Registradas");
        EXPECT_EQ(v.width(), controles::TwipsAPixeles(c.enviadas ? 8985 : 7000));
        // Columns 4 to 7 hold data of the sending, so they show in the list of sent declarations
        // and are hidden in the other.
        for (int i = 4; i < 8; ++i) EXPECT_EQ(v.grdContrib->Columna(i).Visible(), c.enviadas);
        // The first row is the latest sending, 2019-03-01 in the table, shown with the day first:
        // 01/03/2019.
        if (c.enviadas)
            EXPECT_EQ(v.grdContrib->TextoCelda(0, 5), "01/03/2019");
        else
            EXPECT_EQ(v.grdContrib->Columna(1).Width(), 3300);
    }
}

TEST_F(Imprimir, ImprimirRegistraElSpoolEscribeElReporteYLoImprime) {
    suite().agregaUsuario("USUARIO", "0");
    MDIFrm::Instancia();  // the status bar the chooser fills
    FrmTipPrnR v;
    arnes::Muestra(&v);
    // Moving the data control is enough to refresh the status bar, without touching the grid. Row
    // 1 is the second taxpayer, listed because the user is of type "0".
    v.Dta1->setAbsolutePosition(1);
    EXPECT_EQ(MDIFrm::Instancia()->BarradeEstadoQVR1->numdoc(), "20100000002");
    arnes::Clic(Boton(v, 1));
    v.Dta1->setAbsolutePosition(0);
    EXPECT_EQ(MDIFrm::Instancia()->BarradeEstadoQVR1->razonsocial(), "EMPRESA UNO");
    MarcaAnexos(v);
    arnes::Clic(Boton(v, 1));

    // The report code depends on the annexes: RPJ096 without them, RPJ098 once the box is ticked.
    // The numbers follow the order of printing, not that of the list.
    EXPECT_EQ(Spool(), (QStringList{"RPJ096|00000001.PRN|20100000002|USUARIO",
                                    "RPJ098|00000002.PRN|20100000001|USUARIO"}));
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].archivo, "00000001.PRN");
    EXPECT_EQ(pedidos[1].modo, "xx");
    EXPECT_FALSE(pedidos[1].porRango);
    EXPECT_TRUE(mostradas_.isEmpty());
    EXPECT_EQ(imp::RucReporte, "20100000001");
    // The state keeps the name exactly as stored, blanks included, although the status bar showed
    // it trimmed a moment ago. The sending number and control stay empty for a declaration that
    // was not sent.
    EXPECT_EQ(imp::RazonSocialReporte, "EMPRESA UNO  ");
    EXPECT_EQ(imp::CorrelReporte, "");
    EXPECT_EQ(imp::ControlReporte, "");
    EXPECT_TRUE(imp::ConAnexos);
    EXPECT_EQ(imp::CodReporte, "RPJ098");
    EXPECT_EQ(imp::DestinoImpresion, "ARCHIVO");
    EXPECT_EQ(estado::ArchivoSpool, "00000002.PRN");
    EXPECT_EQ(v.FilaRecordada(), 0);
    const QByteArray archivo = pruebas::LeeArchivo(suite().reportes() + "/00000002.PRN");
    // The closing marks hold the sheet count, so finding them at the end also shows that the
    // report was written to its last line. The parts add up as 4 + 1 + 10 + 4 + 3 = 22.
    EXPECT_TRUE(archivo.startsWith("<!font!>Courier New<!/font!>\r\n"));
    // The four main pages, the information page, the ten assistant pages
    // of a declaration without rows, 380 to 383 and the three payment pages.
    EXPECT_TRUE(archivo.endsWith("<!nHojas!>22<!/nHojas!>\r\n<!Color!>&H00FFFFC0&<!/Color!>\r\n"))
        << archivo.toStdString();
    EXPECT_TRUE(esc_.textos().isEmpty()) << esc_.textos().join("\n").toStdString();

    // Closing the chooser also clears the taxpayer from the status bar, which belongs to the main
    // window and outlives it.
    arnes::Clic(Boton(v, 2));
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(MDIFrm::Instancia()->BarradeEstadoQVR1->numdoc(), "");
}

// By the keyboard alone: the arrows choose the row in the list the chooser
// opens on, Tab leaves it for "Con Anexos", Space ticks it, and Tab and Space
// on "&Imprimir" print the declaration with its annexes.
TEST_F(Imprimir, ConAnexosPorTeclado) {
    suite().agregaUsuario("USUARIO", "0");
    FrmTipPrnR v;
    arnes::Muestra(&v);
    arnes::Usuario u(&v);
    // The steps below send keys to whatever has the focus, so the test stops here if the grid did
    // not take it on opening.
    ASSERT_EQ(u.Foco(), v.grdContrib->Tabla());
    // Down moves from row 0 to row 1, and the data control has to follow the grid: the print below
    // takes its taxpayer from that row.
    u.TeclaAlFoco(Qt::Key_Down);
    EXPECT_EQ(v.Dta1->AbsolutePosition(), 1);
    ASSERT_TRUE(u.TabHasta(v.ChkAnexo));
    u.TeclaAlFoco(Qt::Key_Space);
    EXPECT_EQ(v.ChkAnexo->Value(), 1);
    ASSERT_TRUE(u.TabHasta(Boton(v, 1)));
    u.TeclaAlFoco(Qt::Key_Space);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].modo, "xx");
    EXPECT_TRUE(imp::ConAnexos);
    EXPECT_EQ(imp::RucReporte, "20100000002");
    EXPECT_EQ(Spool(), QStringList{"RPJ098|" + pedidos[0].archivo + "|20100000002|USUARIO"});
}

// What a killed print left, a row whose report was being written or not
// begun, goes at the next print; an import's report stays.
TEST_F(Imprimir, LaSiguienteImpresionQuitaLoQueDejoUnaMatada) {
    suite().agregaUsuario("USUARIO", "0");
    const QString reportes = ReportesVacios();
    // Three cases in one: 1 has a half-written report, 2 has no file at all, and 3 is an import
    // with its report complete.
    db().ejecuta(
        "INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES ('RPJ096', '000001', "
        "'00000001.PRN'), ('RPJ098', '000001', '00000002.PRN'), ('RPJ100', '000001', "
        "'00000003.PRN')");
    pruebas::EscribeArchivo(reportes + "/00000001.PRN.parcial", "<!font!>Cour");
    pruebas::EscribeArchivo(reportes + "/00000003.PRN", "importado");
    FrmTipPrnR v;
    arnes::Muestra(&v);
    arnes::Clic(Boton(v, 1));
    // The new number follows the surviving 3. The rows of the two dead prints are gone, and the
    // import's row keeps its empty columns.
    EXPECT_EQ(Spool(),
              (QStringList{"RPJ100|00000003.PRN||", "RPJ096|00000004.PRN|20100000001|USUARIO"}));
    EXPECT_EQ(QDir(reportes).entryList(QDir::Files), (QStringList{"00000003.PRN", "00000004.PRN"}));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].archivo, "00000004.PRN");
    EXPECT_TRUE(esc_.textos().isEmpty()) << esc_.textos().join("\n").toStdString();
}

// An import killed before its commit left its temporary report, under the
// number the next print takes: the print's report stays whole through the
// next import, and the leftover is gone.
TEST_F(Imprimir, ElRestoDeUnaImportacionMatadaNoTapaElReporte) {
    suite().agregaUsuario("USUARIO", "0");
    const QString reportes = ReportesVacios();
    db().ejecuta(
        "INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES ('RPJ101', '000001', "
        "'00000001.PRN')");
    pruebas::EscribeArchivo(reportes + "/00000001.PRN", "importado");
    // With 1 taken in SPOOL the print gets number 2, the one this leftover carries.
    pruebas::EscribeArchivo(reportes + "/00000002.PRN.tmp", "<!font!>Courier New<!/font!>\r\n");
    FrmTipPrnR v;
    arnes::Muestra(&v);
    arnes::Clic(Boton(v, 1));
    ASSERT_EQ(pedidos.size(), 1u);
    const QString impreso = reportes + "/" + pedidos[0].archivo;
    // Read before the import runs, to be compared byte by byte afterwards. The check of its last
    // line makes sure that a whole report is being compared.
    const QByteArray reporte = pruebas::LeeArchivo(impreso);
    ASSERT_TRUE(reporte.endsWith("<!Color!>&H00FFFFC0&<!/Color!>\r\n"));

    const QString carpeta = suite().carpeta() + "datos";
    QDir().mkpath(carpeta);
    const importacion::Modo& modo = *importacion::BuscaModo("3");
    const QString nombre = importacion::NombreTexto(modo, "0KZO", "20100000001", QString());
    // One complete line and one whose first field is empty; the faulty line does not stop the
    // import, which still ends as Terminada.
    pruebas::EscribeArchivo(carpeta + "/" + nombre, "20600000005|Cliente|1500|\r\n|malo|1|\r\n");
    utilitario::Utilitario util;
    importacion::ConsultasBase consultas(db(), util, comunes::ValidaDireccion);
    const importacion::Resultado r =
        importacion::ImportarArchivo(db(), consultas,
                                     {.modo = modo,
                                      .carpeta = carpeta,
                                      .seleccionado = nombre,
                                      .dueno = {"20100000001", "2018", "0KZO", QString()},
                                      .usuario = "USUARIO",
                                      .rutaReportes = reportes,
                                      .uit = "4150"});
    ASSERT_EQ(r.fin, importacion::Resultado::Fin::Terminada) << r.mensaje.toStdString();
    EXPECT_EQ(pruebas::LeeArchivo(impreso), reporte);
    EXPECT_EQ(QDir(reportes).entryList({"*.tmp", "*.parcial"}, QDir::Files), QStringList());
    // The earlier import's report, the print's and the one this import wrote.
    EXPECT_EQ(QDir(reportes).entryList(QDir::Files).size(), 3);
}

TEST_F(Imprimir, PreliminarAbreElRangoYLaVistaDelRango) {
    suite().agregaUsuario("USUARIO", "1");
    FrmTipPrnR v;
    v.Contexto.ImprimirEnviadas = true;
    estado::ImprimirEnviadas = true;
    arnes::Muestra(&v);
    // The later sending is listed first, so 001 is at position 1.
    v.Dta1->setAbsolutePosition(1);  // 001, the older sending
    // Runs inside the hook, before the chooser's click returns. Carga is called by hand because
    // the hook does not show the dialog, and the first page is filled in by loading. Button 0 then
    // opens the preview from within, which is why frmPreview is noted second.
    enRango_ = [](frmImpxPag* r) {
        r->Carga();
        EXPECT_EQ(r->txtPagDesde->Text(), "1");
        EXPECT_EQ(r->HelpContextID, 1040);
        r->txtPagHasta->setText("1");
        r->cmdAccion_Click(0);
    };
    arnes::Clic(Boton(v, 0));
    EXPECT_EQ(mostradas_, (QStringList{"frmImpxPag", "frmPreview"}));
    EXPECT_EQ(captionRango_, "Impresión de 5 páginas");
    EXPECT_EQ(totalRango_, "5");
    EXPECT_TRUE(porRangoAbierto_);
    // The range flag is on while the dialog is open and off once the chooser has finished, so a
    // later direct print covers the whole file. The recorded request keeps the value it had during
    // the preview.
    EXPECT_FALSE(imp::ImprimirPorRango);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].modo, "Vprevia");
    EXPECT_TRUE(pedidos[0].porRango);
    EXPECT_EQ(pedidos[0].desde, 1);
    EXPECT_EQ(pedidos[0].hasta, 1);
    EXPECT_EQ(imp::CorrelReporte, "001");
    EXPECT_EQ(imp::ControlReporte, "C1");
    EXPECT_TRUE(imp::DeclaracionEnviada);
    // The list is back on the row printed, not on the first one.
    EXPECT_EQ(v.FilaRecordada(), 1);
    EXPECT_EQ(v.Dta1->AbsolutePosition(), 1);

    // Double click and Enter take the preview path too.
    enRango_ = nullptr;
    mostradas_.clear();
    v.grdContrib_DblClick();
    // The handler takes the key by reference, so it needs a variable; 13 is the Enter key.
    int enter = 13;
    v.grdContrib_KeyPress(enter);
    // With no action set, the dialog closes without a preview. Each of the two still registered
    // its report beforehand, so SPOOL holds three rows with the first.
    EXPECT_EQ(mostradas_, (QStringList{"frmImpxPag", "frmImpxPag"}));
    EXPECT_EQ(Spool().size(), 3);
}

TEST_F(Imprimir, ListaVaciaOTrabajoFallidoNoOfrecenNada) {
    suite().agregaUsuario("USUARIO", "1");
    const QString reportes = ReportesVacios();
    // No declaration was stored for 2016, so the chooser opens on an empty list.
    estado::Ejercicio = "2016";
    {
        FrmTipPrnR v;
        arnes::Muestra(&v);
        EXPECT_FALSE(v.grdContrib->Enabled());
        arnes::Clic(Boton(v, 0));
        // Called directly as well as by a click, so the handler itself has to refuse an empty
        // list, whatever state the button is in.
        v.CmdImprimir_Click(1);
        EXPECT_TRUE(Spool().isEmpty());
        EXPECT_TRUE(mostradas_.isEmpty());
    }
    estado::Ejercicio = "2018";
    // A page of the report fails with a database error halfway through the job. The chooser must
    // show its text, withdraw the SPOOL row and leave no partial file, for the preview and the
    // direct print alike.
    impresion_declaracion::Paginas().HojaActivo = [](const esquema::ContextoDeclaracion&) {
        throw datos::ErrorBase(3078, "No se encuentra la tabla.");
    };
    FrmTipPrnR v;
    arnes::Muestra(&v);
    for (int i : {0, 1}) v.CmdImprimir_Click(i);
    EXPECT_EQ(esc_.textos(),
              (QStringList{"No se encuentra la tabla.", "No se encuentra la tabla."}));
    EXPECT_TRUE(Spool().isEmpty());
    EXPECT_TRUE(mostradas_.isEmpty());
    EXPECT_TRUE(pedidos.empty());
    EXPECT_EQ(QDir(reportes).entryList(QDir::Files), QStringList());
}

TEST_F(Imprimir, RangoDePaginasSeVerificaEnOrden) {
    struct Caso {
        QString desde, hasta;
        QString mensaje;  // "" accepted
        int pagDesde = 0, pagHasta = 0;
    };
    // The report has 3 pages. The first page is checked against that total, so 4 is refused, but
    // the last one is not, so 2 to 9 is accepted. Blanks are dropped from the numbers, "1 0"
    // giving 10, while a box with nothing but blanks counts as empty, and 0.5 fails for being
    // under 1.
    const Caso casos[] = {
        {"", "2", "Ingrese página de inicio."},
        {"  ", "2", "Ingrese página de inicio."},
        {"0", "2", "Página inicial debe ser a partir de 1."},
        {"0.5", "2", "Página inicial debe ser a partir de 1."},
        {"4", "5", "Página inicial no debe ser mayor a total de páginas del reporte."},
        {"1", "", "Ingrese página de Fin."},
        {"1", "2.5", "Página final debe ser un número entero."},
        {"2", "1", "Página final no debe ser menor a la página inicial."},
        {"2", "2", "", 2, 2},
        {"2", "9", "", 2, 9},
        {"1 ", "1 0", "", 1, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.desde + "-" + c.hasta).toStdString());
        esc_.limpia();
        // The list outlasts each dialog, so a request accepted in an earlier case would be counted
        // in this one.
        pedidos.clear();
        frmImpxPag r;
        r.setWindowTitle("Impresión de 3 páginas");
        r.txtTotPaginas->setText("3");
        r.Contexto.ArchivoSpool = "00000009.PRN";
        arnes::Muestra(&r);
        r.txtPagDesde->setText(c.desde);
        r.txtPagHasta->setText(c.hasta);
        arnes::Clic((*r.cmdAccion)[0]);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(esc_.textos().isEmpty());
            ASSERT_EQ(pedidos.size(), 1u);
            EXPECT_EQ(pedidos[0].archivo, "00000009.PRN");
            EXPECT_EQ(imp::PagDesde, c.pagDesde);
            EXPECT_EQ(imp::PagHasta, c.pagHasta);
            // An accepted range leaves the dialog open, ready for another one.
            EXPECT_TRUE(r.isVisible());
        } else {
            EXPECT_EQ(esc_.textos(), QStringList{c.mensaje});
            EXPECT_EQ(esc_.cajas()[0].titulo, "Impresión de 3 páginas");
            EXPECT_EQ(esc_.cajas()[0].estilo, mensajes::vbCritical);
            EXPECT_TRUE(pedidos.empty());
        }
    }
}

TEST_F(Imprimir, LasCajasDePaginaSoloAceptanNumeros) {
    frmImpxPag r;
    r.setWindowTitle("Impresión de 3 páginas");
    r.txtTotPaginas->setText("3");
    arnes::Muestra(&r);
    Captura(&r, "frmImpxPag");
    EXPECT_EQ(r.HelpContextID, 1039);
    r.txtPagDesde->setText("");
    // Digits, blanks and the point get through; the letter and the hyphen are dropped as they are
    // typed. Whether the result is a valid page is checked later, by the button.
    arnes::Escribe(r.txtPagDesde, "1a 0.-");
    EXPECT_EQ(r.txtPagDesde->Text(), "1 0.");
    // Return moves on to the next box and leaves the text as typed. Pending events are run before
    // the focus is read, as the move may still be queued.
    arnes::Tecla(r.txtPagDesde, Qt::Key_Return);
    arnes::Procesa();
    EXPECT_EQ(arnes::ConFoco(&r), r.txtPagHasta);
    EXPECT_EQ(r.txtPagDesde->Text(), "1 0.");
    arnes::Clic((*r.cmdAccion)[1]);
    EXPECT_FALSE(r.isVisible());
}

// The labels' access keys take the focus to their boxes, from wherever it is.
TEST_F(Imprimir, LasTeclasDeAccesoDeLosRotulosLlevanASusCajas) {
    frmImpxPag r;
    r.setWindowTitle("Impresión de 3 páginas");
    r.txtTotPaginas->setText("3");
    arnes::Muestra(&r);
    arnes::Usuario u(&r);
    // Alt+H comes twice so that each box is also reached from the other one, and not just from
    // where the dialog opens.
    for (auto [tecla, caja] : {std::pair{Qt::Key_H, r.txtPagHasta},
                               {Qt::Key_D, r.txtPagDesde},
                               {Qt::Key_H, r.txtPagHasta}}) {
        u.TeclaAlFoco(tecla, Qt::AltModifier);
        arnes::Procesa();
        EXPECT_EQ(arnes::ConFoco(&r), caja) << QKeySequence(tecla).toString().toStdString();
    }
    EXPECT_EQ(controles::RotuloDe(r.txtPagDesde), "Desde");
}

// No printer: the PDF goes beside the report, under the declaration's name,
// and the message is the chooser's, where the user pressed Imprimir.
struct SinImpresora : impresion::ServicioImpresora {
    // With no printer reported, a direct print is turned into a PDF.
    bool hayImpresora() override { return false; }
};

TEST_F(Imprimir, SinImpresoraElAvisoEsDeLaVentanaYElPdfLlevaLaDeclaracion) {
    suite().agregaUsuario("USUARIO", "0");
    // The PDF is written by the registered preview, so the fake gives way to it here.
    ventanas::Registra("frmPreview", vistaAnterior_);
    auto anterior = impresion::instalaServicioImpresora(std::make_unique<SinImpresora>());
    FrmTipPrnR v;
    arnes::Muestra(&v);
    arnes::Clic(Boton(v, 1));
    // Put back before the first ASSERT, which leaves the test on failure and would otherwise keep
    // this service installed for the tests that follow.
    impresion::instalaServicioImpresora(std::move(anterior));
    const QString pdf = suite().reportes() + "/00000001.pdf";
    ASSERT_EQ(esc_.cajas().size(), 1u) << esc_.textos().join("\n").toStdString();
    EXPECT_EQ(esc_.cajas()[0].titulo, "Imprimir Declaraciones");
    EXPECT_EQ(esc_.textos()[0],
              "No hay una impresora instalada. El reporte se guardó en el archivo " +
                  QDir::toNativeSeparators(pdf) + ".");
    // The title joins form, period, taxpayer and annexes. The name is trimmed here: the blanks
    // stored after it would show before the hyphen.
    EXPECT_EQ(pruebas::pdf::Info(pdf, "Title"), "0KZO 2018 - 20100000001 EMPRESA UNO - Sin Anexos");
}

// Records the progress windows shown while it lives: their titles and,
// given a clock, its time at each.
class VistasAvance : public QObject {
public:
    explicit VistasAvance(const qint64* reloj = nullptr) : reloj_(reloj) {
        // Installed on the application, the filter sees the events of every object in it, so the
        // progress window is caught without knowing when or by whom it is created.
        qApp->installEventFilter(this);
    }
    ~VistasAvance() override { qApp->removeEventFilter(this); }
    QStringList vistas;
    std::vector<qint64> cuando;

protected:
    virtual void alMostrar(QWidget*) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        // The result is false in every path: the filter just watches, and the window still
        // receives its event.
        if (e->type() != QEvent::Show || !w || w->objectName() != "frmAvance") return false;
        vistas << w->windowTitle();
        if (reloj_) cuando.push_back(*reloj_);
        alMostrar(w);
        return false;
    }

private:
    const qint64* reloj_;
};

// Presses Cancelar in the progress window once its text begins with the
// given one (the step under way).
class PulsaCancelar : public VistasAvance {
public:
    explicit PulsaCancelar(const QString& texto) : texto_(texto) {}

protected:
    void alMostrar(QWidget* w) override {
        // The window shows before the awaited step begins, so its text is polled each time the
        // event loop is idle. The timer belongs to the window and goes with it.
        auto* mira = new QTimer(w);
        mira->setInterval(0);
        // The lambda uses this object's text, so the object has to outlive the window; the tests
        // keep it in a block around the whole click.
        QObject::connect(mira, &QTimer::timeout, w, [this, w, mira] {
            if (!arnes::Busca<QLabel>(w, "lblAvance")->text().startsWith(texto_)) return;
            // Stopped before the click, since events run during the click could fire the timer
            // again and press the button twice.
            mira->stop();
            Captura(w, "frmAvance");
            arnes::Clic(arnes::Busca<QPushButton>(w, "cmdCancelar"));
        });
        mira->start();
    }

private:
    QString texto_;
};

// Cancelled while the report is written, nothing of it stays; cancelled
// while it is printed, the report stays and no PDF is left. Both in the one
// window of the click.
TEST_F(Imprimir, CancelarEnElAvanceNoDejaNadaDeLoCancelado) {
    suite().agregaUsuario("USUARIO", "0");
    ventanas::Registra("frmPreview", vistaAnterior_);
    auto anterior = impresion::instalaServicioImpresora(std::make_unique<SinImpresora>());
    // A delay of 0 makes the progress show at once. With a longer one, a quick print could end
    // before there was a window to cancel.
    auto avanceAnterior = mensajes::instalaAvance(std::make_unique<controles::AvanceQt>(0));
    const QString reportes = ReportesVacios();
    FrmTipPrnR v;
    arnes::Muestra(&v);
    MarcaAnexos(v);
    {
        PulsaCancelar pulsa("Páginas escritas: ");
        // The first cancel falls while the report is being written: its file and SPOOL row go, and
        // the user is told.
        arnes::Clic(Boton(v, 1));
        EXPECT_EQ(pulsa.vistas, QStringList{"Imprimir Declaraciones"});
    }
    EXPECT_EQ(esc_.textos(), QStringList{"La Impresión ha sido Cancelada."});
    EXPECT_TRUE(Spool().isEmpty());
    EXPECT_TRUE(QDir(reportes).entryList(QDir::Files).isEmpty())
        << QDir(reportes).entryList(QDir::Files).join(" ").toStdString();
    esc_.limpia();
    {
        PulsaCancelar pulsa("Páginas escritas en el PDF: ");
        arnes::Clic(Boton(v, 1));
        EXPECT_EQ(pulsa.vistas, QStringList{"Imprimir Declaraciones"});
    }
    EXPECT_TRUE(esc_.textos().isEmpty()) << esc_.textos().join("\n").toStdString();
    // The second cancel falls in the PDF, after the report was finished, so row and file stay and
    // no message appears. The number is 00000001 again because the cancelled print left no row
    // behind.
    EXPECT_EQ(Spool(), QStringList{"RPJ098|00000001.PRN|20100000001|USUARIO"});
    EXPECT_EQ(QDir(reportes).entryList(QDir::Files), QStringList{"00000001.PRN"});
    // No window of it stays; the chooser is used again.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "frmAvance" && w->isVisible());
    EXPECT_TRUE(v.isEnabled());
    mensajes::instalaAvance(std::move(avanceAnterior));
    impresion::instalaServicioImpresora(std::move(anterior));
}

// One progress from the click on Imprimir to the end of the PDF: it shows a
// second after the click, whichever step is under way then, and stays the
// same window through the report and its sheets; the sheets count out of
// the report's pages. The clock moves 100 ms a page.
TEST_F(Imprimir, UnAvanceDesdeElClicConElTotalDePaginas) {
    suite().agregaUsuario("USUARIO", "0");
    ventanas::Registra("frmPreview", vistaAnterior_);
    auto anterior = impresion::instalaServicioImpresora(std::make_unique<SinImpresora>());
    qint64 ahora = 0;
    QStringList textos;  // what the window read at each page, once shown
    // The clock doubles as a probe: the progress asks it for the time, and at each call the
    // window's text is noted if it changed, then the time moves on 100 ms. No real waiting is
    // involved.
    auto reloj = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmAvance" && w->isVisible()) {
                const QString t = arnes::Busca<QLabel>(w, "lblAvance")->text();
                if (textos.isEmpty() || textos.back() != t) textos << t;
            }
        return ahora += 100;
    };
    auto avanceAnterior =
        mensajes::instalaAvance(std::make_unique<controles::AvanceQt>(1000, reloj));
    FrmTipPrnR v;
    arnes::Muestra(&v);
    MarcaAnexos(v);
    // The clock may already have moved while the chooser was opening, so times are measured from
    // here.
    const qint64 clic = ahora;
    VistasAvance vista(&ahora);
    arnes::Clic(Boton(v, 1));
    // The progress holds a clock that refers to local variables of this test, so it is replaced
    // before they go, and ahead of the ASSERTs that could leave early.
    mensajes::instalaAvance(std::move(avanceAnterior));
    impresion::instalaServicioImpresora(std::move(anterior));

    const int paginas = imp::TotalPaginas;
    ASSERT_GT(paginas, 3);
    ASSERT_GT(ahora - clic, 2000) << "too short a printout to see its progress";
    EXPECT_EQ(vista.vistas, QStringList{"Imprimir Declaraciones"});
    ASSERT_EQ(vista.cuando.size(), 1u);
    // The 1000 ms of delay plus one clock step of 100 ms, the most by which a check can come late.
    EXPECT_LE(vista.cuando[0] - clic, 1100);
    const QString deTotal = " de " + QString::number(paginas);
    // With 22 pages, for instance, "1 de 22" and "21 de 22" must have been read, so the count runs
    // over the whole PDF.
    EXPECT_TRUE(textos.contains("Páginas escritas en el PDF: 1" + deTotal))
        << textos.join(" | ").toStdString();
    EXPECT_TRUE(
        textos.contains("Páginas escritas en el PDF: " + QString::number(paginas - 1) + deTotal))
        << textos.join(" | ").toStdString();
    // Texts of the PDF step must carry the total; those of the steps before it must not, as the
    // number of pages is not yet known while the report is written.
    for (const QString& t : textos)
        EXPECT_TRUE(t.startsWith("Páginas escritas en el PDF: ") ? t.endsWith(deTotal)
                                                                 : !t.contains(" de "))
            << t.toStdString();
    EXPECT_EQ(esc_.textos().size(), 1u);  // where the PDF went
}

// The print dialog comes up alone: the click's progress, shown while the
// report was written, steps aside for it. Closed with Cancelar, the report
// and its spool row stay.
struct DialogoMira : impresion::ServicioImpresora {
    bool hayImpresora() override { return true; }
    // Plays the user who closes the print dialog with Cancelar, counting the progress windows
    // visible at that moment.
    bool eligeImpresora(QPrinter&, QWidget*) override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmAvance" && w->isVisible()) ++avancesVisibles;
        ++dialogos;
        return false;
    }
    bool envia(const QPrinter&, const QString&) override { return false; }
    int dialogos = 0, avancesVisibles = 0;
};

TEST_F(Imprimir, ElDialogoDeImpresionNoQuedaDetrasDelAvance) {
    suite().agregaUsuario("USUARIO", "0");
    ventanas::Registra("frmPreview", vistaAnterior_);
    auto servicio = std::make_unique<DialogoMira>();
    // Ownership passes to the installed service in the next line; the plain pointer is kept to
    // read the counts and to check that the same object comes back.
    DialogoMira* dialogo = servicio.get();
    auto anterior = impresion::instalaServicioImpresora(std::move(servicio));
    auto avanceAnterior = mensajes::instalaAvance(std::make_unique<controles::AvanceQt>(0));
    const QString reportes = ReportesVacios();
    FrmTipPrnR v;
    arnes::Muestra(&v);
    VistasAvance vistas;
    arnes::Clic(Boton(v, 1));
    mensajes::instalaAvance(std::move(avanceAnterior));
    // The service handed back is the test's: its counts are read while it lives.
    const auto devuelto = impresion::instalaServicioImpresora(std::move(anterior));
    ASSERT_EQ(devuelto.get(), dialogo);
    EXPECT_EQ(vistas.vistas, QStringList{"Imprimir Declaraciones"});  // it did show
    EXPECT_EQ(dialogo->dialogos, 1);
    // Together with the count of one dialog, this shows that the progress was hidden while the
    // dialog was up, and not that the dialog failed to appear.
    EXPECT_EQ(dialogo->avancesVisibles, 0);
    EXPECT_TRUE(esc_.textos().isEmpty()) << esc_.textos().join("\n").toStdString();
    EXPECT_EQ(Spool(), QStringList{"RPJ096|00000001.PRN|20100000001|USUARIO"});
    // Closing the dialog gives no message and leaves no PDF beside the report.
    EXPECT_EQ(QDir(reportes).entryList(QDir::Files), QStringList{"00000001.PRN"});
}

}  // namespace
