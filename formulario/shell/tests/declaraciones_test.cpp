// The stored and sent declaration lists and the restore window, driven as a
// user drives them on a suite database; the windows they open are recorded.
#include <gtest/gtest.h>

#include <QPointer>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/frmcontabrir.h"
#include "formulario/shell/frmcontabrirenv.h"
#include "formulario/shell/frmrecuperar.h"
#include "formulario/shell/ventanas.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

namespace {

// The tests tell the three taxpayers apart by these numbers. The first two belong to the user the
// tests run as, and sort in this order in the lists.
const QString kUno = "20100000001";
const QString kDos = "20200000002";
const QString kAjeno = "20300000003";  // another user's taxpayer
const QString kEliminar = "¿Confirma que va a eliminar la declaración seleccionada?";

// What the recorder keeps of a window that would have opened. The context is a copy, so it can
// still be read after the list has disposed of the window.
struct Abierta {
    QString clase;
    controles::ContextoDialogo contexto;
};

class Declaraciones : public pruebas::SuiteInstalada {
protected:
    // Runs once for the whole suite, so the tests share these taxpayers. The trailing blanks in
    // the first name are deliberate: the question box, the context and the restore window must all
    // show "EMPRESA UNO SAC" without them.
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        suite().agregaContribuyente(kUno, "EMPRESA UNO SAC  ");
        suite().agregaContribuyente(kDos, "EMPRESA DOS SA");
        suite().agregaContribuyente(kAjeno, "DE OTRO USUARIO", "OTRO");
    }
    // Puts the globals and the tables back to one known state before each test. The globals are
    // set after Reinicia, which would otherwise come last and could undo them.
    void SetUp() override {
        estado::Reinicia();
        estado::BaseDatos = &db();
        estado::ArchivoBase = suite().archivoBase();
        // The lists show the declarations of this year, which is why the 2017 rows added below
        // must not appear in them.
        estado::Ejercicio = "2018";
        estado::Formulario = "0KZO";
        estado::UsuarioSistema = "USUARIO";
        utilitario_.estableceBase(&db());
        estado::objUtilitario = &utilitario_;
        // The database outlives each test, so whatever the previous one stored, restored or
        // deleted has to go before the fresh rows are added.
        for (const char* t : {"CAB", "DET", "HCAB", "HDET", "HACTA", "CLAVES"})
            db().ejecuta(QString("DELETE FROM ") + t);
        // kDos goes in before kUno, while the lists are expected to give kUno, kDos. The order
        // seen in the grid is therefore not the order of insertion.
        for (const QString& ruc : {kDos, kUno, kAjeno}) {
            // No periodo is given here, and the tests count these rows as 2018 ones. With the 2017
            // row below, CAB starts with four rows, three of them of 2018, and DET with the same.
            pruebas::InsertaFila(db(), "CAB", {{"doc_id_d", ruc}, {"estado", 1}});
            pruebas::InsertaFila(db(), "DET", {{"doc_id_d", ruc}, {"casilla", "100"}});
        }
        // The same taxpayer in another year: a list or a deletion that looked at doc_id_d alone
        // and forgot periodo would show up here.
        pruebas::InsertaFila(db(), "CAB", {{"doc_id_d", kUno}, {"periodo", "2017"}});
        pruebas::InsertaFila(db(), "DET", {{"doc_id_d", kUno}, {"periodo", "2017"}});
        // Two sendings of kUno, one of kDos.
        const struct {
            QString ruc, correl, fecha;
        } envios[] = {
            {kUno, "001", "2019-03-01"}, {kUno, "002", "2019-04-15"}, {kDos, "001", "2019-03-20"}};
        // The values are derived from correl so that each sending can be recognised later: "002"
        // gives norden 702, cnumero "CN002" and i_valor "1002". The control value starts with a
        // blank, which the opened context must not have.
        for (const auto& e : envios) {
            pruebas::InsertaFila(db(), "HCAB",
                                 {{"doc_id_d", e.ruc},
                                  {"correl", e.correl},
                                  {"estado", 0},
                                  {"norden", 700 + e.correl.toInt()},
                                  {"fec_env", e.fecha},
                                  {"control", " CTRL" + e.correl},
                                  {"cnumero", "CN" + e.correl}});
            pruebas::InsertaFila(db(), "HDET",
                                 {{"doc_id_d", e.ruc},
                                  {"correl", e.correl},
                                  {"casilla", "100"},
                                  {"i_valor", "1" + e.correl}});
        }
        // Registra hands back the factory that was there, kept so that TearDown can restore it. A
        // bare window is enough for the declaration form, as the tests look only at the context it
        // is given.
        anterior_ = ventanas::Registra("FrmKXI", [] { return new controles::Ventana; });
        ventanas::Registra("FrmRecuperar", [] { return new FrmRecuperar; });
        // Takes the place of showing a window. It notes the window and returns Accepted at once,
        // so the list carries on as if the user had closed the form. The bare window has no object
        // name, hence the fallback to "FrmKXI".
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            abiertas_.push_back(
                {v->objectName().isEmpty() ? "FrmKXI" : v->objectName(), v->Contexto});
            return int(QDialog::Accepted);
        });
    }
    // Undoes SetUp while the fixture is still alive: the recorder captures this and objUtilitario
    // points at a member, so neither may stay behind once the object is destroyed.
    void TearDown() override {
        ventanas::EstableceMostrador({});
        ventanas::Registra("FrmKXI", anterior_);
        ventanas::Libera("FrmRecuperar");
        ventanas::Registra("FrmRecuperar", {});
        // Deleting through data() does nothing when no declaration form was left open.
        delete estado::FrmDeclaracion.data();
        estado::objUtilitario = nullptr;
        estado::Reinicia();
    }

    int cuenta(const QString& sql, const datos::Parametros& p = {}) {
        return db().escalar(sql, p).toInt();
    }
    // Reads one column as the user sees it, top to bottom, so a single comparison checks the text,
    // the number of rows and their order.
    static QStringList columna(const controles::GrillaDatos& g, int c) {
        QStringList r;
        for (int i = 0; i < g.Filas(); ++i) r << g.TextoCelda(i, c);
        return r;
    }
    // The buttons are a control array: 0 carries out the list's main action, 1 closes it, and 2 is
    // Visualizar on the sent list.
    static controles::BotonComando* boton(controles::DialogoLista& v, int i) {
        return (*v.cmdAccion)[i];
    }

    // Records the message boxes and answers them. An answer queued with responde is used for the
    // next box; without one the box takes its default button.
    arnes::Escenario esc_;
    utilitario::Utilitario utilitario_;
    std::vector<Abierta> abiertas_;
    ventanas::Fabrica anterior_;
};

// Follows a stored declaration from the list to the context its form receives, then checks that
// the user's type widens the list.
TEST_F(Declaraciones, GuardadasParaModificarSoloLasDelUsuarioYAbreLaElegida) {
    FrmContAbrir v;
    // The option is set before the window is shown, because the title, the button text and the
    // help number depend on it.
    v.Contexto.Opcion = 1;
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Modificar Declaraciones");
    EXPECT_EQ(arnes::TextoDe(boton(v, 0)), "&Modificar");
    EXPECT_EQ(v.Label1->Caption(), "Seleccione la Declaración que desea modificar :");
    EXPECT_EQ(v.HelpContextID, 1039);
    EXPECT_EQ(boton(v, 0)->objectName(), "CmdOpciones(0)");
    EXPECT_EQ(columna(*v.grdContrib, 0), (QStringList{kUno, kDos})) << "2018, own taxpayers";

    v.grdContrib->setRow(1);
    // A Qt item view gets its mouse events on the viewport, and visualRect is in the viewport's
    // coordinates, so the double click has to be aimed there. Row 1 is kDos.
    arnes::DobleClicEn(
        v.grdContrib->Tabla()->viewport(),
        v.grdContrib->Tabla()->visualRect(v.grdContrib->Tabla()->model()->index(1, 1)).center());
    // One double click must open one window, not one for each of its two presses.
    ASSERT_EQ(abiertas_.size(), 1u);
    EXPECT_EQ(abiertas_[0].clase, "FrmKXI");
    EXPECT_EQ(abiertas_[0].contexto.ModoApertura, 1);
    EXPECT_EQ(abiertas_[0].contexto.RucDeclarante, kDos);
    EXPECT_EQ(abiertas_[0].contexto.RazonSocial, "EMPRESA DOS SA");
    EXPECT_FALSE(abiertas_[0].contexto.DesdeHistorico);
    EXPECT_EQ(v.PosicionActual, 1);
    EXPECT_EQ(v.FilaActual(), 1) << "the row opened stays selected";

    // A user of type "0" sees every taxpayer.
    suite().agregaUsuario("USUARIO", "0");
    // The list was read before the user's type was added, so it has to be read again for the third
    // taxpayer to appear.
    v.pCargadatos();
    EXPECT_EQ(columna(*v.grdContrib, 0), (QStringList{kUno, kDos, kAjeno}));
}

// A failing statement is shown as the statement runner shows it; the list
// stays open and the deletion leaves every row.
TEST_F(Declaraciones, UnaSentenciaQueFallaSeInformaYLaListaQueda) {
    FrmContAbrir v;
    v.Contexto.Opcion = 3;
    arnes::Muestra(&v);
    v.grdContrib->setRow(0);
    esc_.responde(mensajes::vbYes);
    // Renamed after the list has loaded, so the load and the question work and the failure comes
    // from the deletion itself.
    db().ejecuta("ALTER TABLE DET RENAME TO DET_");
    arnes::Clic(boton(v, 0));
    // Put back before anything else reads DET, and before an assertion can end the test with the
    // table missing.
    db().ejecuta("ALTER TABLE DET_ RENAME TO DET");
    // The first box is the question answered Yes, the second the error.
    ASSERT_EQ(esc_.cajas().size(), 2u);
    EXPECT_TRUE(esc_.cajas()[1].texto.startsWith("Error Número : 3078\n"))
        << esc_.cajas()[1].texto.toStdString();
    EXPECT_EQ(esc_.cajas()[1].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_TRUE(v.isVisible());
    // All four CAB rows are still there: the failure on DET must not leave the declaration half
    // deleted.
    EXPECT_EQ(cuenta("SELECT count(*) FROM CAB"), 4);
    EXPECT_EQ(columna(*v.grdContrib, 0), (QStringList{kUno, kDos}));

    // The sent list that cannot be read opens empty, with the message of the
    // load and of the first activation, each reading the list.
    esc_.limpia();
    // This time the table is gone before the window exists, so its very first reading fails.
    db().ejecuta("ALTER TABLE HCAB RENAME TO HCAB_");
    FrmContAbrirEnv e;
    arnes::Muestra(&e);
    db().ejecuta("ALTER TABLE HCAB_ RENAME TO HCAB");
    ASSERT_EQ(esc_.cajas().size(), 2u);
    for (const mensajes::Caja& c : esc_.cajas()) {
        EXPECT_EQ(c.texto, "Error Número : 3078\nno such table: HCAB");
        EXPECT_EQ(c.titulo, "Error al Ejecutar Sentencia SQL");
    }
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.grdContrib->Filas(), 0);
}

// Goes through the deletion refused, accepted and repeated until the list is empty, counting rows
// in both tables after the first acceptance.
TEST_F(Declaraciones, GuardadasParaEliminarPreguntaConNoYBorraSoloEsaDeclaracion) {
    FrmContAbrir v;
    v.Contexto.Opcion = 3;
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Eliminar Declaraciones");
    EXPECT_EQ(arnes::TextoDe(boton(v, 0)), "&Eliminar");
    v.grdContrib->setRow(0);

    arnes::Clic(boton(v, 0));  // the default answer: No
    ASSERT_EQ(esc_.cajas().size(), 1u);
    // The name comes without the trailing blanks it was stored with; otherwise they would stand
    // before the question mark.
    EXPECT_EQ(esc_.cajas()[0].texto,
              "¿Confirma que va a eliminar la declaración de\n\nEMPRESA UNO SAC?");
    // The second button, No, is the default, so pressing Enter by mistake deletes nothing.
    EXPECT_EQ(esc_.cajas()[0].estilo,
              mensajes::vbYesNo + mensajes::vbQuestion + mensajes::vbDefaultButton2);
    EXPECT_EQ(esc_.cajas()[0].titulo, "Eliminar Declaraciones");
    EXPECT_EQ(cuenta("SELECT count(*) FROM CAB"), 4);

    esc_.responde(mensajes::vbYes);
    arnes::Clic(boton(v, 0));
    // Row 0 was kUno, so kDos moves up to be the whole list.
    EXPECT_EQ(columna(*v.grdContrib, 0), QStringList{kDos});
    EXPECT_EQ(cuenta("SELECT count(*) FROM CAB WHERE doc_id_d = ? AND periodo = '2018'", {kUno}),
              0);
    EXPECT_EQ(cuenta("SELECT count(*) FROM DET WHERE doc_id_d = ? AND periodo = '2018'", {kUno}),
              0);
    EXPECT_EQ(cuenta("SELECT count(*) FROM DET WHERE doc_id_d = ? AND periodo = '2017'", {kUno}), 1)
        << "another period keeps its rows";
    // Four detail rows less the one deleted: those of kDos and kAjeno for 2018 and kUno's for
    // 2017.
    EXPECT_EQ(cuenta("SELECT count(*) FROM DET"), 3);

    // The last one: the list empties and the main button does nothing.
    v.grdContrib->setRow(0);
    esc_.responde(mensajes::vbYes);
    arnes::Clic(boton(v, 0));
    EXPECT_EQ(v.grdContrib->Filas(), 0);
    // With no row left there is nothing to act on, so the main button is disabled, while the
    // closing one below still works.
    EXPECT_FALSE(boton(v, 0)->isEnabled());
    esc_.limpia();
    arnes::Clic(boton(v, 1));
    EXPECT_FALSE(v.isVisible());
}

// PosicionActual remembers the row last opened. The two halves show when the list returns to it
// and when it starts from the top instead.
TEST_F(Declaraciones, LaActivacionVuelveALaFilaAbiertaYUnaEliminacionALaPrimera) {
    suite().agregaUsuario("USUARIO", "0");  // sees the three taxpayers
    FrmContAbrir modificar;
    modificar.Contexto.Opcion = 1;
    arnes::Muestra(&modificar);
    ASSERT_EQ(modificar.grdContrib->Filas(), 3);
    modificar.grdContrib->setRow(2);
    arnes::Clic(boton(modificar, 0));
    EXPECT_EQ(modificar.PosicionActual, 2);
    // The selection is moved away from the opened row, so that coming back to row 2 can only be
    // the work of the activation.
    modificar.grdContrib->setRow(0);
    controles::Ventana otra;  // the declaration form, say
    // Showing another window takes the activation away; showing the list again gives it back and
    // triggers the return to the opened row.
    arnes::Muestra(&otra);
    arnes::Muestra(&modificar);
    EXPECT_EQ(modificar.FilaActual(), 2) << "the row last opened, not the row left selected";

    FrmContAbrir eliminar;
    eliminar.Contexto.Opcion = 3;
    arnes::Muestra(&eliminar);
    // Row 1 is kDos, in the middle, so after the deletion a row remains at index 1 and a selection
    // of 0 is a real move.
    eliminar.grdContrib->setRow(1);
    esc_.responde(mensajes::vbYes);
    arnes::Clic(boton(eliminar, 0));
    ASSERT_EQ(columna(*eliminar.grdContrib, 0), (QStringList{kUno, kAjeno}));
    EXPECT_EQ(eliminar.FilaActual(), 0) << "the list starts again from its first row";
}

TEST_F(Declaraciones, EnviadasParaRegistrarElNumeroDeOrdenAbrenElEnvioElegido) {
    // The sent list takes its option from this global and not from its context, so it is set
    // before the window is built.
    estado::OpcionMenu = 1;
    FrmContAbrirEnv v;
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Registrar número de orden");
    EXPECT_EQ(arnes::TextoDe(boton(v, 0)), "&Registrar");
    EXPECT_EQ(v.HelpContextID, 1040);
    EXPECT_FALSE(boton(v, 2)->isVisible()) << "Visualizar only restores";
    // Column 7 holds the correlative. It is hidden from the user but still readable, and it tells
    // two sendings of one taxpayer apart.
    EXPECT_FALSE(v.grdContrib->Columna(7).Visible());
    // The rows go by taxpayer first and by date within each one: kUno's 1 March stands above
    // kDos's 20 March, which a list ordered by date alone would reverse.
    EXPECT_EQ(columna(*v.grdContrib, 7), (QStringList{"002", "001", "001"}))
        << "the latest sending first";
    EXPECT_EQ(columna(*v.grdContrib, 5), (QStringList{"15/04/2019", "01/03/2019", "20/03/2019"}));
    // The order numbers seeded as 700 plus the correlative: "002" gives 702.
    EXPECT_EQ(columna(*v.grdContrib, 4), (QStringList{"702", "701", "701"}));

    v.grdContrib->setRow(1);
    arnes::Clic(boton(v, 0));
    ASSERT_EQ(abiertas_.size(), 1u);
    const controles::ContextoDialogo& c = abiertas_[0].contexto;
    EXPECT_EQ(c.ModoApertura, 1);
    EXPECT_EQ(c.RucDeclarante, kUno);
    EXPECT_EQ(c.RazonSocial, "EMPRESA UNO SAC");
    EXPECT_TRUE(c.DesdeHistorico);
    EXPECT_EQ(c.Correlativo, "001");
    // Stored as " CTRL001"; the leading blank is gone.
    EXPECT_EQ(c.ControlEnvio, "CTRL001");
    EXPECT_TRUE(v.isEnabled()) << "enabled again after the form closed";
    EXPECT_EQ(v.FilaActual(), 1);
}

// One taxpayer has two sendings, so the deletion must match the correlative as well as the
// taxpayer.
TEST_F(Declaraciones, EnviadasParaEliminarBorranSoloEseCorrelativo) {
    estado::OpcionMenu = 3;
    FrmContAbrirEnv v;
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Eliminar Declaraciones Enviadas");
    v.grdContrib->setRow(0);  // kUno, 002
    arnes::Clic(boton(v, 0));
    ASSERT_EQ(esc_.textos(), QStringList{kEliminar});
    EXPECT_EQ(esc_.cajas()[0].estilo,
              mensajes::vbYesNo + mensajes::vbQuestion + mensajes::vbDefaultButton2);
    EXPECT_EQ(cuenta("SELECT count(*) FROM HCAB"), 3) << "No is the default";

    esc_.responde(mensajes::vbYes);
    arnes::Clic(boton(v, 0));
    // Both sendings left are "001", one of kUno and one of kDos.
    EXPECT_EQ(columna(*v.grdContrib, 7), (QStringList{"001", "001"}));
    EXPECT_EQ(cuenta("SELECT count(*) FROM HDET WHERE doc_id_d = ? AND correl = '002'", {kUno}), 0);
    EXPECT_EQ(cuenta("SELECT count(*) FROM HDET"), 2);
    EXPECT_EQ(cuenta("SELECT count(*) FROM CAB"), 4) << "stored rows untouched";
}

// The host stores a sending's moment, its time after the date: the list shows
// the date alone, still ordered by the moment, newest first, and the restore
// window takes that date.
TEST_F(Declaraciones, EnviadasMuestranSuFechaSinLaHora) {
    // Two more sendings on the day of "002", which was stored without a time. Newest first, they
    // give 004 at 20:37, 003 at 08:05 and then 002.
    for (auto [correl, momento] :
         {std::pair{"003", "2019-04-15 08:05:00"}, {"004", "2019-04-15 20:37:19"}})
        pruebas::InsertaFila(db(), "HCAB",
                             {{"doc_id_d", kUno},
                              {"correl", correl},
                              {"estado", 0},
                              {"norden", 750},
                              {"fec_env", momento},
                              {"control", "CTRL"}});
    estado::OpcionMenu = 1;
    estado::ModoRecuperar = true;
    FrmContAbrirEnv v;
    arnes::Muestra(&v);
    EXPECT_EQ(columna(*v.grdContrib, 7), (QStringList{"004", "003", "002", "001", "001"}));
    EXPECT_EQ(columna(*v.grdContrib, 5),
              (QStringList{"15/04/2019", "15/04/2019", "15/04/2019", "01/03/2019", "20/03/2019"}));
    arnes::Usuario u(&v);
    // Rows 0 and 1 are the two sendings stored with a time, the ones whose date could carry it
    // into the restore window.
    for (int fila : {0, 1}) {
        SCOPED_TRACE(fila);
        // Cleared so that the count of one below refers to this pass alone.
        abiertas_.clear();
        ASSERT_TRUE(u.ClicFila("grdContrib", fila));
        EXPECT_EQ(v.FilaActual(), fila);
        ASSERT_TRUE(u.Clic(boton(v, 0)));
        ASSERT_EQ(abiertas_.size(), 1u);
        // The recorder shows nothing, so the restore window is built here and given the context
        // the list prepared.
        FrmRecuperar r;
        r.Contexto = abiertas_[0].contexto;
        arnes::Muestra(&r);
        EXPECT_EQ(arnes::TextoDe(r.TxtFechaE), "15/04/2019");
    }
    // A long name shows whole, from its start.
    const QString nombre = "COMERCIAL ANDINA DEL SUR SOCIEDAD ANONIMA CERRADA DE LA SELVA";
    FrmRecuperar r;
    // The window reads its four boxes from these entries in order: taxpayer, name, order number
    // and date.
    r.Contexto.Parametros = {kUno, nombre, "701", "15/04/2019"};
    arnes::Muestra(&r);
    // A line edit scrolls to keep its cursor in view, so a cursor left at the end could hide the
    // start of a long name.
    EXPECT_EQ(r.TxtRazon->cursorPosition(), 0);
    EXPECT_GT(r.TxtRazon->width(), r.TxtRazon->fontMetrics().horizontalAdvance(nombre));
}

// The option is the same as for registering an order number; ModoRecuperar alone changes the
// title, the label and the Visualizar button.
TEST_F(Declaraciones, RecuperarAbreLaVentanaDelEnvioYEstaLoCopiaALasGuardadas) {
    estado::OpcionMenu = 1;
    estado::ModoRecuperar = true;
    FrmContAbrirEnv v;
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), "Recuperar Declaraciones Enviadas");
    EXPECT_EQ(v.Label1->Caption(), "Seleccione la Declaración que desea recuperar :");
    EXPECT_TRUE(boton(v, 2)->isVisible());

    v.grdContrib->setRow(1);  // kUno, 001
    arnes::Clic(boton(v, 2));
    ASSERT_EQ(abiertas_.size(), 1u);
    EXPECT_EQ(abiertas_[0].clase, "FrmKXI") << "Visualizar opens the sending";
    EXPECT_TRUE(abiertas_[0].contexto.DesdeHistorico);

    arnes::Clic(boton(v, 0));
    ASSERT_EQ(abiertas_.size(), 2u);
    EXPECT_EQ(abiertas_[1].clase, "FrmRecuperar");
    EXPECT_EQ(v.PosicionActual, 1);

    // The restore window on what the list handed it.
    FrmRecuperar r;
    r.Contexto = abiertas_[1].contexto;
    arnes::Muestra(&r);
    EXPECT_EQ(r.windowTitle(), "Recuperar Declaración");
    EXPECT_EQ(arnes::TextoDe(r.TxtRuc), kUno);
    EXPECT_EQ(arnes::TextoDe(r.TxtRazon), "EMPRESA UNO SAC");
    EXPECT_EQ(arnes::TextoDe(r.TxtNOrden), "701");
    EXPECT_EQ(arnes::TextoDe(r.TxtFechaE), "01/03/2019");
    EXPECT_TRUE(r.TxtRuc->Locked());

    // kUno has a stored 2018 declaration: the overwrite question (Yes the default).
    arnes::Clic(r.CmdGrabar);
    // No answer was queued, so the question takes its default, Yes, and the copy goes ahead.
    ASSERT_EQ(
        esc_.textos(),
        (QStringList{"Periodo destino ya tiene una declaración activa. ¿Desea sobreescribirla?",
                     "Se termino de recuperar la información satisfactoriamente."}));
    EXPECT_EQ(esc_.cajas()[1].estilo, mensajes::vbExclamation);
    EXPECT_EQ(esc_.cajas()[1].titulo, "Recuperar Declaración");
    // The seeds have estado 1 in CAB and 0 in HCAB, so 9 comes from neither: the restore sets it
    // itself.
    EXPECT_EQ(db().escalar("SELECT estado FROM CAB WHERE doc_id_d = ? AND periodo = '2018'", {kUno})
                  .toInt(),
              9);
    // "1001" is the seeded "1" plus correl "001", so the chosen sending was copied and not "002",
    // whose value is "1002". A second value for the declaration would appear after a comma.
    EXPECT_EQ(db().escalar("SELECT group_concat(i_valor) FROM DET WHERE doc_id_d = ? AND "
                           "periodo = '2018'",
                           {kUno})
                  .toString(),
              "1001");
    EXPECT_EQ(cuenta("SELECT count(*) FROM HCAB"), 3) << "the sendings stay";

    // Again, declining the question: nothing changes.
    esc_.limpia();
    esc_.responde(mensajes::vbNo);
    arnes::Clic(r.CmdGrabar);
    // value(1) gives an empty string when there is no second message, so a missing one fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(esc_.textos().value(1), "No se recupero la información.");
    arnes::Clic(r.CmdCancelar);
    EXPECT_FALSE(r.isVisible());
}

}  // namespace
