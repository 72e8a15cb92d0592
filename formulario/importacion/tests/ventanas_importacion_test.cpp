// The two import dialogs opened through the dispatcher on a suite: the
// values they receive, the pickers, the import button's ends (the box, the
// preview, the refusals) and the result handed back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <memory>

#include "comun/datos/datos.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/carpetas.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/importacion/frmimportarcasef.h"
#include "formulario/importacion/frmimportargastopresent.h"
#include "formulario/importacion/frmimportarsocios.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/archivos.h"
#include "pruebas/estado_programa.h"
#include "pruebas/fallas.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

namespace {

// Drives the import dialogs from the dispatcher call to the value it returns, against a freshly
// installed suite for each test. The fixture replaces the function that shows windows: a preview
// is just noted down, and an import dialog is shown and handed to the callback alMostrar, which
// plays the user. A test therefore writes its file, sets alMostrar, calls AbreFormulario and then
// looks at the boxes, previews, tables and result. Anything read from the dialog itself has to be
// copied out within the callback.
const QString kRuc = "20100000009";

// Holds the suite, the recorded message boxes and what the replaced display function observed.
// Windows and database are reached through process-wide state, so set-up and tear-down have to
// match.
class VentanasImportacion : public ::testing::Test {
protected:
    void SetUp() override {
        ventanas::RegistraTodas();
        pruebas::ApuntaEstado(suite.base(), util);
        estado::RutaReportes = suite.reportes();
        estado::UsuarioSistema = "USUARIO";
        carpeta = suite.carpeta() + "datos";
        QDir().mkpath(carpeta);
        // Stands in for the modal loop: the call returns as soon as the callback is done. Any
        // window other than the preview is cast to MarcoImportacion without a check, so a test
        // here must not open another kind.
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            if (v->objectName() == "frmPreview") {
                vistas << v->Contexto.ArchivoSpool;
                return int(QDialog::Accepted);
            }
            arnes::Muestra(v);
            if (alMostrar) alMostrar(*static_cast<importacion::MarcoImportacion*>(v));
            // Taken after the callback, so it tells whether the dialog closed itself on importing
            // or stayed open for another file.
            abierta = v->isVisible();
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override {
        // The installed function captures this fixture; it has to be removed before the fixture
        // goes, or a later window would call into a destroyed object.
        ventanas::EstableceMostrador({});
        pruebas::SueltaEstado();
    }

    // Points the pickers at the data folder, chooses the file and imports.
    void importa(importacion::MarcoImportacion& v, const QString& archivo) {
        // The folder is set first because that fills the file list searched below. If the name is
        // not listed, no selection is made and the click runs with whatever was chosen before.
        v.DirDirectorio->setPath(carpeta);
        for (int i = 0; i < v.flFiles->ListCount(); ++i)
            if (v.flFiles->List(i) == archivo) v.flFiles->setListIndex(i);
        arnes::Clic(v.cmdTransferir);
    }
    void escribe(const QString& nombre, const QByteArray& bytes) {
        pruebas::EscribeArchivo(carpeta + "/" + nombre, bytes);
    }
    int cuenta(const QString& tabla) {
        return suite.base().escalar("SELECT COUNT(*) FROM " + tabla).toInt();
    }

    // Created anew for every test along with the fixture, so counts of rows, boxes and previews
    // start from zero. The suite is declared before the folder and callback that rely on it, and
    // members are destroyed in reverse order.
    arnes::Escenario esc;
    pruebas::SuitePrueba suite{{.instalar = true}};
    utilitario::Utilitario util;
    QString carpeta;
    std::function<void(importacion::MarcoImportacion&)> alMostrar;
    QStringList vistas;
    bool abierta = false;
};

}  // namespace

TEST_F(VentanasImportacion, GastosCargaSatisfactoriaYCierra) {
    escribe("0KZO" + kRuc + "GASTOSREP.TXT", "20600000005|Cliente|1500|\r\n");
    // A file the dialog's pattern must leave out; the list checked below contains just the
    // declarant's file.
    escribe("otro.txt", "x");
    QStringList listados;
    QString titulo;
    alMostrar = [&](importacion::MarcoImportacion& v) {
        titulo = arnes::TextoDe(&v);
        // These values are set when the window becomes active, so they are read here, after it has
        // been shown, and not after the dispatcher returns.
        EXPECT_EQ(v.HelpContextID, 3000);  // active now
        EXPECT_EQ(v.DirDirectorio->Path(),
                  controles::CarpetaInicialImportacion(estado::RutaSistema));
        EXPECT_EQ(v.Drive1->Drive(), v.DirDirectorio->Path());
        v.DirDirectorio->setPath(carpeta);
        EXPECT_EQ(v.Drive1->Drive(), v.DirDirectorio->Path());  // the box follows the list
        for (int i = 0; i < v.flFiles->ListCount(); ++i) listados << v.flFiles->List(i);
        importa(v, "0KZO" + kRuc + "GASTOSREP.TXT");
    };
    // The second parameter selects the import mode, here 3. The result is true because every line
    // was accepted.
    const QVariant r = despachador::AbreFormulario(
        {.Ruc = kRuc, .Clave = "frmImportarGastoPresent", .Texto = "", .Parametros = {"", "3"}});
    EXPECT_EQ(titulo, "Importar Detalle de Gastos de Presentación");
    EXPECT_EQ(listados, QStringList{"0KZO" + kRuc + "GASTOSREP.TXT"});
    EXPECT_EQ(esc.textos(), QStringList{"Carga satisfactoria"});
    EXPECT_EQ(esc.cajas().at(0).titulo, titulo);
    EXPECT_FALSE(abierta);  // mode 3 closes after its import
    EXPECT_EQ(r, QVariant(true));
    EXPECT_EQ(cuenta("TMPFKYUGASREP"), 1);
    EXPECT_TRUE(vistas.isEmpty());
}

// A disk that fills up late in a large import: the run is undone whole, and
// the window's counts, which the scan had raised, say that nothing was kept.
TEST_F(VentanasImportacion, UnaImportacionDeshechaMuestraQueNadaQuedo) {
    const QString nombre = "0KZO" + kRuc + "GASTOSREP.TXT";
    // long enough for the window to show its counts while it reads
    constexpr int kLineas = 100000;
    // Each line has a different document number, so no line updates another and the clean run can
    // expect exactly 100000 rows. The amounts run from 100 to 100099, whole and above zero.
    QByteArray lineas;
    for (int i = 0; i < kLineas; ++i)
        lineas += (pruebas::Ruc(2060000000LL + i) + "|Cliente " + QString::number(i) + "|" +
                   QString::number(100 + i) + "|\r\n")
                      .toLatin1();
    escribe(nombre, lineas);
    // The dialog opens in the remembered folder, so the simulated user can click the first row of
    // the list without changing the path.
    controles::RecuerdaCarpetaImportacion(carpeta);
    pruebas::Fallas fallas;
    // the database opened again over the failing disk, and closed before it goes
    suite.cierraBase();
    estado::BaseDatos = &suite.base();
    // Declared after fallas and so run before it is destroyed: the database closes while the
    // failing disk still exists. The global pointer is cleared because the base it pointed to is
    // closed.
    const auto cierra = qScopeGuard([&] {
        suite.cierraBase();
        estado::BaseDatos = nullptr;
    });
    // a small cache: pages reach the file during the scan, as a large import's do
    suite.base().ejecuta("PRAGMA cache_size = 8");
    QString cuentas;
    // Unlike the fixture's method of the same name, this one works through clicks on named
    // controls. It copies the three counters into cuentas, which the second run overwrites with
    // the values that matter.
    const auto importa = [&](importacion::MarcoImportacion& v) {
        arnes::Usuario a(&v);
        EXPECT_TRUE(a.ClicFila("flFiles", 0));
        EXPECT_TRUE(a.Clic("cmdTransferir"));
        cuentas = v.lblTransferidos->Caption() + "/" + v.lblRechazados->Caption() + "/" +
                  v.lblModificados->Caption();
    };
    // a clean run counts the writes; its rows go again
    fallas.arma(pruebas::Falla::Lleno, 0);
    alMostrar = importa;
    despachador::AbreFormulario(
        {.Ruc = kRuc, .Clave = "frmImportarGastoPresent", .Parametros = {"", "3"}});
    ASSERT_EQ(cuenta("TMPFKYUGASREP"), kLineas) << esc.textos().join('|').toStdString();
    const long escrituras = fallas.escrituras();
    // The rows and report of the clean run must go, or the second run would update existing rows
    // and the final counts of 0 could not show that it was undone.
    suite.base().ejecuta("DELETE FROM TMPFKYUGASREP");
    suite.base().ejecuta("DELETE FROM SPOOL");
    esc.limpia();

    // part way through the disk is full
    fallas.arma(pruebas::Falla::Lleno, escrituras / 2);
    despachador::AbreFormulario(
        {.Ruc = kRuc, .Clave = "frmImportarGastoPresent", .Parametros = {"", "3"}});
    EXPECT_TRUE(fallas.disparada());
    // ASSERT is needed here because the next line reads the first text; with no box at all the
    // test stops instead of indexing an empty list.
    ASSERT_EQ(esc.textos().size(), 1);
    EXPECT_TRUE(esc.textos().at(0).startsWith("Error Número ")) << esc.textos().at(0).toStdString();
    EXPECT_EQ(cuentas,
              "0  Registros Adicionados./0  Registros Rechazados./0  Registros Modificados.");
    EXPECT_EQ(cuenta("TMPFKYUGASREP"), 0);
    EXPECT_EQ(cuenta("SPOOL"), 0);
}

// The form's modes read the section again through the refresh their
// launcher hands, before the dialog closes; the others never ask for it.
TEST_F(VentanasImportacion, RefrescaLaSeccionDelLanzador) {
    // Plays the launcher's data section. It is read once while the table is still empty, so a
    // count of 1 at the end proves that the refresh ran after the new row was visible.
    controles::ControlDatos datos(nullptr, "dtaExportaciones");
    datos.setBase(&suite.base());
    datos.setRecordSource("SELECT num_dam FROM TMPFKZAEXPORTA");
    datos.Refresh();
    escribe("0KZO" + kRuc + "EXPORTACIONES.TXT", "15/06/2018|123456789012345678|1|1|1|\r\n");
    escribe("0KZO" + kRuc + "128.TXT", "201805|10|||||\r\n");
    int refrescos = 0;
    QWidget* dialogo = nullptr;
    bool abiertoAlRefrescar = false;
    // Records whether the dialog was still on screen at the moment of the refresh, which a check
    // after the dispatcher returns could no longer tell.
    const auto refresca = [&] {
        ++refrescos;
        abiertoAlRefrescar = dialogo && dialogo->isVisible();
        datos.Refresh();
    };
    alMostrar = [&](importacion::MarcoImportacion& v) {
        dialogo = &v;
        importa(v, "0KZO" + kRuc + "EXPORTACIONES.TXT");
        // The dialog does not outlive the dispatcher call, so the pointer is cleared before a
        // later refresh could use it.
        dialogo = nullptr;
    };
    despachador::AbreFormulario({.Ruc = kRuc,
                                 .Clave = "frmImportarGastoPresent",
                                 .Parametros = {"", "5"},
                                 .Refresca = refresca});
    EXPECT_EQ(refrescos, 1);
    EXPECT_TRUE(abiertoAlRefrescar);
    EXPECT_EQ(datos.RecordCount(), 1);
    EXPECT_FALSE(abierta);

    alMostrar = [&](importacion::MarcoImportacion& v) { importa(v, "0KZO" + kRuc + "128.TXT"); };
    // The same refresh is handed over with mode 8, and the counter must stay at 1 from the first
    // import.
    despachador::AbreFormulario({.Ruc = kRuc,
                                 .Clave = "frmImportarGastoPresent",
                                 .Texto = "128",
                                 .Parametros = {"", "8"},
                                 .Refresca = refresca});
    EXPECT_EQ(refrescos, 1) << "the assistants reload their rows themselves";
}

TEST_F(VentanasImportacion, LineaRechazadaMuestraElReporteYDevuelveFalso) {
    // With the year 2018, period 201805 is valid and 201813 has no such month, so one line is
    // stored and the other is rejected.
    escribe("0KZO" + kRuc + "128.TXT", "201805|10|||||\r\n201813|1|||||\r\n");
    QString etiquetas;
    alMostrar = [&](importacion::MarcoImportacion& v) {
        EXPECT_EQ(arnes::TextoDe(&v), "Importar detalle de la casilla 128");
        importa(v, "0KZO" + kRuc + "128.TXT");
        etiquetas = v.lblTransferidos->Caption() + "/" + v.lblRechazados->Caption() + "/" +
                    v.lblModificados->Caption();
    };
    const QVariant r = despachador::AbreFormulario(
        {.Ruc = kRuc, .Clave = "frmImportarGastoPresent", .Texto = "128", .Parametros = {"", "8"}});
    // One rejected line makes the result false, although the accepted one has been stored. The
    // caller cannot take false to mean that nothing changed.
    EXPECT_EQ(r, QVariant(false));
    EXPECT_TRUE(abierta);  // the assistants' dialog stays
    EXPECT_EQ(vistas, QStringList{"00000001.PRN"});
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_EQ(etiquetas,
              "1  Registros Adicionados./1  Registros Rechazados./0  Registros Modificados.");
    EXPECT_EQ(cuenta("TMPACTA"), 1);  // the accepted line stays
}

TEST_F(VentanasImportacion, ArchivosRechazados) {
    // Two refusals in one visit: first with an empty folder, then with a file that appears in the
    // list after Refresh but is not selected. They give different messages, so the order of the
    // clicks matters.
    alMostrar = [&](importacion::MarcoImportacion& v) {
        v.DirDirectorio->setPath(carpeta);
        arnes::Clic(v.cmdTransferir);  // nothing to import in the folder
        escribe("0KZO" + kRuc + "COLABORA.TXT", "1|C|6|x|N|5|1\r\n");
        v.flFiles->Refresh();
        arnes::Clic(v.cmdTransferir);  // none chosen
    };
    const QVariant r = despachador::AbreFormulario(
        {.Ruc = kRuc, .Clave = "frmImportarGastoPresent", .Parametros = {"", "12"}});
    EXPECT_EQ(esc.textos(), QStringList({"En el directorio no existen archivos a importar.",
                                         "Debe seleccionar el archivo a importar"}));
    EXPECT_EQ(esc.cajas().at(0).icono(), mensajes::Icono::Critico);
    EXPECT_EQ(r, QVariant(false));
    // Forgets the two earlier boxes, so the next check sees just the message of the second visit.
    // There the line ends without its closing bar, and the file is refused before a report is
    // started.
    esc.limpia();
    alMostrar = [&](importacion::MarcoImportacion& v) {
        importa(v, "0KZO" + kRuc + "COLABORA.TXT");
    };
    despachador::AbreFormulario(
        {.Ruc = kRuc, .Clave = "frmImportarGastoPresent", .Parametros = {"", "12"}});
    EXPECT_EQ(esc.textos(), QStringList{"Cada línea del archivo debe terminar con el separador |"});
    EXPECT_EQ(cuenta("SPOOL"), 0);
}

TEST_F(VentanasImportacion, AnexosRecibenSusValores) {
    // The array is global and outlives any dialog, so an old value is planted to show that opening
    // the window empties it before the import fills it again.
    estado::ValoresImportados[5][5] = "viejo";
    escribe("0KZO" + kRuc + "317.TXT", "2|1|2|3|4|5|6|7|8|900|\r\n");
    alMostrar = [&](importacion::MarcoImportacion& v) {
        EXPECT_TRUE(estado::ValoresImportados[5][5].isEmpty());  // emptied by the load
        importa(v, "0KZO" + kRuc + "317.TXT");
    };
    const QVariant r = despachador::AbreFormulario(
        {.Ruc = kRuc, .Clave = "frmImportarGastoPresent", .Texto = "317", .Parametros = {"", "6"}});
    EXPECT_EQ(r, QVariant(true));
    // The first field picks the row and the following ones fill the columns: field 2 goes to
    // [2][1] and field 10 to [2][9]. The last amount, 900, comes back in parentheses as (900).
    EXPECT_EQ(estado::ValoresImportados[2][1], "1");
    EXPECT_EQ(estado::ValoresImportados[2][9], "(900)");
}

TEST_F(VentanasImportacion, DetalleDeCasilla) {
    // The file has a lower-case extension while the pattern says .TXT, so the list has to match
    // names without regard to case. The balance of 20000 is above 3 x 4150 = 12450 and passes.
    escribe("0KZO" + kRuc + "480.txt", "6|20600000005|0||||Empresa|20000|\r\n");
    QString patron, titulo, uit;
    int ayuda = 0;
    alMostrar = [&](importacion::MarcoImportacion& v) {
        titulo = arnes::TextoDe(&v);
        patron = v.flFiles->Pattern();
        ayuda = v.HelpContextID;
        // Read through the concrete class because the tax unit belongs to this dialog and not to
        // the common frame.
        uit = static_cast<frmImportarCasEF&>(v).UIT;
        importa(v, "0KZO" + kRuc + "480.txt");
    };
    const QVariant r = despachador::AbreFormulario(
        {.Ruc = kRuc, .Clave = "frasiscasillasefimp", .Parametros = {"480"}});
    // This dialog hands back an empty text where the one for the numbered modes returns true or
    // false, and it stays open after a successful import.
    EXPECT_EQ(r, QVariant(QString("")));
    EXPECT_EQ(titulo, "Importar Detalle de Casilla 480");
    EXPECT_EQ(patron, "0KZO" + kRuc + "480.TXT;0KZO" + kRuc + "480.xls");
    EXPECT_EQ(ayuda, 1057);
    EXPECT_EQ(uit, "4150");
    EXPECT_EQ(esc.textos(), QStringList{"Carga satisfactoria."});
    EXPECT_EQ(esc.cajas().at(0).icono(), mensajes::Icono::Exclamacion);
    EXPECT_TRUE(abierta);
    // The imported line does not carry the casilla, so the stored 480 has to come from outside it.
    EXPECT_EQ(suite.base().escalar("SELECT casilla FROM TMPFKXECASEF").toString(), "480");
}

TEST_F(VentanasImportacion, SociosCuentasYReporte) {
    const QString nombre = "0KZO" + kRuc + "SOCIOS.txt";
    escribe(nombre,
            "01|1|41234567|Juan Perez|15/03/1970||20|01/01/2010|\r\n"
            "02|6|20600000005|Acme SAC|||30|01/01/2013|\r\n");
    QString titulo, patron, transferidos;
    int ayuda = 0;
    alMostrar = [&](importacion::MarcoImportacion& v) {
        titulo = arnes::TextoDe(&v);
        patron = v.flFiles->Pattern();
        ayuda = v.HelpContextID;
        importa(v, nombre);
        // Copied before the second run, which would change the label.
        transferidos = v.lblTransferidos->Caption();
        // The dialog was opened with 1 and the import added two partners, 1 + 2 = 3.
        EXPECT_EQ(static_cast<frmImportarSocios&>(v).sRegActuales, 3);
        // A second run: both registered, a report in the preview.
        importa(v, nombre);
    };
    const QVariant r =
        despachador::AbreFormulario({.Ruc = kRuc, .Clave = "frmImportarSocios", .Parametros = {1}});
    EXPECT_EQ(r, QVariant(QString("")));
    EXPECT_EQ(titulo, "Importar Detalle de Socios");
    EXPECT_EQ(patron, "0KZO" + kRuc + "SOCIOS.txt;0KZO" + kRuc + "SOCIOS.XLS");
    EXPECT_EQ(ayuda, 1072);
    EXPECT_EQ(transferidos, "2  Registros Adicionados.");
    // A single box for two runs: the first ends in the success message, the second in the preview.
    // The table still holds two rows, since the repeated partners are not added again.
    EXPECT_EQ(esc.textos(), QStringList{"Carga satisfactoria "});
    EXPECT_EQ(esc.cajas().at(0).titulo, titulo);
    EXPECT_EQ(esc.cajas().at(0).icono(), mensajes::Icono::Informacion);
    EXPECT_EQ(vistas.size(), 1);
    EXPECT_EQ(cuenta("TMPFKXESOCIOS"), 2);
    EXPECT_TRUE(abierta);
}

// A name cut to its column, every line accepted and new: the report that
// names the cut is shown, not the success box.
TEST_F(VentanasImportacion, SociosConUnNombreCortadoMuestraElReporte) {
    const QString nombre = "0KZO" + kRuc + "SOCIOS.txt";
    // A name of 300 characters on an otherwise valid line. The row is still stored, so the report
    // here does not mean a rejection.
    escribe(nombre, "01|1|41234567|" + QByteArray(300, 'n') + "|15/03/1970||20|01/01/2010|\r\n");
    alMostrar = [&](importacion::MarcoImportacion& v) { importa(v, nombre); };
    despachador::AbreFormulario({.Ruc = kRuc, .Clave = "frmImportarSocios", .Parametros = {0}});
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join('\n').toStdString();
    EXPECT_EQ(vistas, QStringList{"00000001.PRN"});
    EXPECT_EQ(cuenta("TMPFKXESOCIOS"), 1);
}

// A reader that hangs: the window stays live under the modal "Leyendo el
// libro…" box with Transferir off. Cancelar, or the time limit, ends the
// reader and nothing is imported; only the limit says so.
TEST_F(VentanasImportacion, LectorColgadoSeCancelaOVenceSinImportar) {
    escribe("0KZO" + kRuc + "128.XLS", "cuelga");
    // Both endings share the same checks on the box and the button, and differ in who ends the
    // reader and whether a message follows.
    for (const bool cancela : {true, false}) {
        SCOPED_TRACE(cancela);
        QString texto;
        bool modal = false, apagado = false, encendidoDespues = false;
        alMostrar = [&](importacion::MarcoImportacion& v) {
            // Replaces the reader program for this dialog alone, and has to be set before the
            // import starts it. When cancelling, the limit is 60 seconds so that it does not
            // expire first; otherwise 1 second keeps the wait short.
            v.limitesLector.programa = QStringLiteral(LECTOR_SUPLENTE);
            v.limitesLector.segundos = cancela ? 60 : 1;
            // looks for the box while the window waits in its event loop
            std::function<void()> busca = [&] {
                QProgressDialog* d = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) d = p;
                if (!d) {
                    QTimer::singleShot(10, busca);
                    return;
                }
                texto = d->labelText();
                modal = QApplication::activeModalWidget() == d;
                apagado = !v.cmdTransferir->isEnabled();
                if (cancela) arnes::Clic(d->findChild<QPushButton*>());
            };
            // Scheduled before importa because that call does not return until the reader ends;
            // the timer fires from the event loop the window runs meanwhile.
            QTimer::singleShot(0, busca);
            importa(v, "0KZO" + kRuc + "128.XLS");
            // Read after the import has ended, to show that the button comes back after a
            // cancellation as well as after the time limit.
            encendidoDespues = v.cmdTransferir->isEnabled();
        };
        esc.limpia();
        despachador::AbreFormulario({.Ruc = kRuc,
                                     .Clave = "frmImportarGastoPresent",
                                     .Texto = "128",
                                     .Parametros = {"", "8"}});
        EXPECT_EQ(texto, "Leyendo el libro…");
        EXPECT_TRUE(modal);
        EXPECT_TRUE(apagado);
        EXPECT_TRUE(encendidoDespues);
        if (cancela) {
            EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join('\n').toStdString();
        } else {
            ASSERT_EQ(esc.textos().size(), 1);
            EXPECT_TRUE(esc.textos()[0].contains("No se pudo leer el libro"))
                << esc.textos()[0].toStdString();
        }
        // Common to both endings: no row, no report and no preview, so an interrupted read leaves
        // nothing behind.
        EXPECT_EQ(cuenta("TMPACTA"), 0);
        EXPECT_EQ(cuenta("SPOOL"), 0);
        EXPECT_TRUE(vistas.isEmpty());
    }
}
