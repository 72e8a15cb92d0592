// The validation on the declaration form itself, never shown: the names the
// rule tables read, the run's yes/no answer, the validate button's paths and
// the notices after a save or a validation.
#include <gtest/gtest.h>

#include <QApplication>

#include "comun/datos/datos.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/puntero.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/frmkxi_validacion.h"
#include "formulario/declaracion/logica/validacion_reglas.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

using namespace controles;
using namespace declaracion;
using pruebas::InsertaFila;

namespace {

// The payment control's kind, bank (by its code) and cheque number.
void Pago(FrmKXI& form, const char* forma, const char* banco, const char* cheque) {
    // The fields are set straight on the control, so a case can give a kind, code or number that
    // no user choice backs, such as bank "XX", which the fixture never adds to the list.
    form.FormaDePagoQVR1.formapago = forma;
    form.FormaDePagoQVR1.banco = banco;
    form.FormaDePagoQVR1.numcheque = cheque;
}

// Besides being the expected box of a clean run, this text marks the passing cases in the table of
// button checks, where it decides which save state and icon are expected.
const QString kSinInconsistencias = "La información de la declaración no presenta inconsistencias.";
// The line that the short number "123" in txtTelCon(0) produces. Tests use it whenever they need
// one ordinary failure in the list.
const QString kFijo =
    "Información complementaria - Información General : Ingrese correctamente el número de "
    "teléfono fijo del contador";

// Fixture with a form that is loaded with a consistent declaration but never shown. The members,
// the form among them, are built before the constructor body runs, so the program state set there
// comes after the form's construction. Each test then breaks one thing and checks the boxes, the
// lines of Mens.txt, the viewers asked for and the save state.
class ValidacionFormulario : public pruebas::SuiteInstalada {
protected:
    ValidacionFormulario() {
        // The reset has to come before the assignments below, which would otherwise be lost.
        estado::Reinicia();
        ventanas::RegistraTodas();
        estado::BaseDatos = &db();
        estado::RutaSistema = suite().carpeta();
        estado::Ejercicio = "2018";
        estado::Formulario = "0KZO";
        // The database belongs to the suite, so rows left by one test would reach the next. For
        // example, the vehicle tests insert box 736 in DET, and one of them first expects that no
        // such row exists.
        for (const char* t : {"TMPFKZACOLCAB", "TMPFKZACOLDET", "TMPFKYIMINERIA", "TMPFKZABALANCE",
                              "TMPFKZEDET", "DET"})
            db().ejecuta(QString("DELETE FROM ") + t);
        // Windows are not opened: their object name is noted and they count as accepted, so a
        // viewer cannot block the run. The lambda holds this fixture, which is why the destructor
        // must put the former function back.
        anterior_ = ventanas::EstableceMostrador([this](Ventana* v) {
            visores << v->objectName();
            return int(QDialog::Accepted);
        });
        form.setWindowTitle("Formulario 0KZO");
        // Without a chosen taxpayer the validate button stops at its first notice and no rule
        // runs.
        auto* ruc = form.Control<ListaDesplegable>("CmbRuc");
        ruc->AddItem("20100000001 EMPRESA DEMO");
        ruc->setListIndex(0);
        prueba::Consistente(form);
        // Gives the code "02" used by the cheque cases an entry to match; a list that already has
        // banks is left alone.
        if (form.FormaDePagoQVR1->cboBanco->ListCount() == 0)
            form.FormaDePagoQVR1->cboBanco->AddItem("02 BANCO DE PRUEBA");
    }
    ~ValidacionFormulario() override {
        // Done in the destructor body, while the members that the replaced function uses are still
        // alive.
        ventanas::EstableceMostrador(anterior_);
        estado::Reinicia();
    }

    // Takes a name such as "OptRectifica(1)" apart into its array and index and sets that option
    // directly. The form's reactions to the answer still run and may show messages, so tests that
    // count boxes clear them afterwards.
    void elige(const QString& nombre) {
        (*form.Opciones(ArregloDeNombre(nombre)))[IndiceDeNombre(nombre)]->setValue(true);
    }
    void marca(const QString& nombre, int v = 1) {
        form.Control<CasillaVerificacion>(nombre)->setValue(v);
    }

    // Reads Mens.txt again at each call, so the result reflects the latest run that wrote it and
    // must be taken before another validation.
    QStringList Lineas() {
        QStringList l;
        texto::LeeLineas1252(estado::RutaSistema + "Mens.txt", l);
        return l;
    }

    // Declared before the form so that it exists while the form is built and outlives it.
    arnes::Escenario esc;
    FrmKXI form;
    // Object names of the windows the program asked to show, in order.
    QStringList visores;
    ventanas::Mostrador anterior_;
};

}  // namespace

// Walks both rule tables over the real form, so a control renamed in the form or mistyped in a
// rule fails here and not in the middle of a user's validation.
TEST_F(ValidacionFormulario, CadaNombreDeLasTablasExisteEnElFormulario) {
    VistaFormulario vista(form);
    QString mensaje, spool;
    short error = 0;
    validacion::Corrida c(vista, vista,
                          {mensaje, error, spool, estado::RutaSistema, "2018", "0KZO"}, "0");
    // The run must be open before the tables are walked and is closed after the second one, so a
    // failure here ends the test.
    ASSERT_TRUE(c.Abre());
    // Every guard, test and text, whatever they answer: a missing name throws.
    EXPECT_NO_THROW(validacion::Recorre(validacion::ReglasDeclaracion(), c));
    EXPECT_NO_THROW(validacion::Recorre(validacion::CierreDeclaracion(), c));
    c.Cierra();
    // Shows that an unknown name really throws; without this the two walks above would prove
    // nothing. The next line does the same for a bad index of an array whose other indexes are in
    // use.
    EXPECT_THROW(vista.Valor("OptNoExiste(1)"), datos::ErrorBase);
    EXPECT_THROW(vista.Texto("txtValor(119)"), datos::ErrorBase);
}

TEST_F(ValidacionFormulario, UnaDeclaracionConsistenteDiceQueNoHayInconsistencias) {
    form.CmdValidar_Click();
    EXPECT_EQ(Lineas(), QStringList());
    EXPECT_EQ(esc.textos(), QStringList{kSinInconsistencias});
    EXPECT_EQ(esc.cajas()[0].titulo, "Formulario 0KZO");
    EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Exclamacion);
    EXPECT_TRUE(visores.isEmpty());
    // The button leaves 2 when its run gets to the end, with or without listed failures. A check
    // that stops it leaves the earlier value, which other tests set to 1 to tell the two apart.
    EXPECT_EQ(estado::EstadoGrabacion, 2);
    EXPECT_FALSE(PunteroEnEspera());
    EXPECT_TRUE(form.ValidaDeclaracion("2").valida);
}

// Two unrelated failures must come out as two lines in the order of the rules. The rectification
// is answered together with its tax, and adds no line of its own.
TEST_F(ValidacionFormulario, UnaDeclaracionConFallasLasMuestraEnElVisorEnOrden) {
    form.Control<CajaTexto>("txtTelCon(0)")->setText("123");
    form.Control<CajaTexto>("txtcorreo(1)")->setText("@x.pe");
    elige("OptRectifica(1)");
    marca("ChkITF");
    esc.limpia();                 // the rectification's reminder
    estado::EstadoGrabacion = 3;  // the viewer shows also while a save stores it
    form.SSTab1->setTab(5);
    form.CmdValidar_Click();
    const QStringList lineas = Lineas();
    EXPECT_EQ(lineas,
              (QStringList{kFijo,
                           "Información complementaria - Información General : Información de "
                           "correo incorrecta, corregir "}));
    EXPECT_EQ(visores, QStringList{"FrmConsist"});
    EXPECT_EQ(estado::ArchivoSpool, estado::RutaSistema + "Mens.txt");
    EXPECT_EQ(form.SSTab1->Tab(), 5);
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_EQ(estado::EstadoGrabacion, 2);

    // The save's quick answer: false, with the full run's first line.
    EXPECT_FALSE(form.ValidaDeclaracion("2").valida);
    // Both modes go through the rules in the same order, so the quick run's message is the first
    // line of the file.
    EXPECT_EQ(estado::MensajeValidacion, lineas.first());
}

// The trial-balance rules run only while the balance tab is shown: for a
// "Si" to the trial-balance question, never for a "No" (also after a "Si").
TEST_F(ValidacionFormulario, LasReglasDelBalanceSoloConLaPestanaDelBalance) {
    // Keeps only the lines of the trial balance, so the checks do not depend on what other rules
    // report.
    const auto balance = [&] { return Lineas().filter("Balance de comprobación: "); };
    EXPECT_FALSE(form.SSTab3->TabVisible(3));  // a new declaration's "No"
    form.CmdValidar_Click();
    EXPECT_TRUE(balance().isEmpty()) << Lineas().join("\n").toStdString();
    elige("OptActEco(1)");
    EXPECT_TRUE(form.SSTab3->TabVisible(3) && form.SSTab3->TabEnabled(3));
    form.CmdValidar_Click();
    // value(0) gives an empty string for an empty list, so a missing line fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(balance().value(0),
              "Balance de comprobación: Debe ingresar información en el "
              "balance de comprobación histórico");
    elige("OptActEco(0)");
    EXPECT_FALSE(form.SSTab3->TabVisible(3));
    // Drops the boxes of the earlier runs and of the answers, leaving only those of the last
    // click.
    esc.limpia();
    form.CmdValidar_Click();
    EXPECT_TRUE(balance().isEmpty()) << Lineas().join("\n").toStdString();
    EXPECT_EQ(esc.textos(), QStringList{kSinInconsistencias});
}

TEST_F(ValidacionFormulario, SinContribuyenteSoloElAviso) {
    form.Control<ListaDesplegable>("CmbRuc")->setListIndex(-1);
    // A value the button would overwrite if it went on; finding it unchanged shows that the run
    // stopped before the end.
    estado::EstadoGrabacion = 1;
    form.CmdValidar_Click();
    EXPECT_EQ(esc.textos(), QStringList{"Debe seleccionar un Contribuyente."});
    EXPECT_EQ(form.SSTab1->Tab(), 0);
    EXPECT_EQ(estado::EstadoGrabacion, 1);
    EXPECT_TRUE(visores.isEmpty());
    EXPECT_FALSE(form.ValidaDeclaracion("2").valida);
}

// Each case breaks one thing and expects one box and the tab the user is left on: 0 for the
// identification, 4 for the payment, 1 when nothing moved. A cheque numbered "0" counts as missing
// and "000" as invalid, while "12A" passes; with kind "E" neither bank nor number is looked at.
TEST_F(ValidacionFormulario, LasComprobacionesDelBotonDetienenEnSuOrden) {
    struct Caso {
        const char* nombre;
        std::function<void(FrmKXI&)> estado;
        QString mensaje;
        int pestana;
    } casos[] = {
        {"ITF sin respuesta", [](FrmKXI& form) { form.Opciones("OptITF")->Ninguno(); },
         "Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar "
         "dinero en efectivo o Medios de Pago.",
         0},
        {"régimen sin respuesta", [](FrmKXI& form) { form.Opciones("OpRegRenta")->Ninguno(); },
         "Debe elegir el régimen de renta.", 0},
        {"declaración existente", [](FrmKXI& form) { form.NuevaDeclaracion = "N"; },
         "La declaración que desea registrar ya existe, elija la opción modificar declaración o "
         "elija otro contribuyente.",
         0},
        {"cheque sin banco",
         [](FrmKXI& form) {
             Pago(form, "C", "XX", "123");
             // Disabled beforehand so that the check after the loop can show it enabled again.
             form.Frame1[4]->setEnabled(false);
         },
         "Ingrese el banco.", 4},
        {"cheque banco en blanco", [](FrmKXI& form) { Pago(form, "C", "  ", "123"); },
         "Ingrese el banco.", 4},
        {"cheque sin número", [](FrmKXI& form) { Pago(form, "C", "02", "0"); },
         "Debe ingresar el número de cheque.", 4},
        {"cheque 000", [](FrmKXI& form) { Pago(form, "C", "02", "000"); },
         "Número de cheque no es válido.", 4},
        {"cheque con letras pasa", [](FrmKXI& form) { Pago(form, "C", "02", "12A"); },
         kSinInconsistencias, 1},
        {"efectivo no mira el cheque", [](FrmKXI& form) { Pago(form, "E", "XX", ""); },
         kSinInconsistencias, 1},
    };
    // All cases share one form, so every round first undoes the previous one: the answers, the "N"
    // of the existing declaration and the payment.
    for (const Caso& k : casos) {
        prueba::Consistente(form);
        form.NuevaDeclaracion = "S";
        Pago(form, "", "", "");
        // Tab 1 is none of the tabs a failed check moves to, so staying and moving can be told
        // apart.
        form.SSTab1->setTab(1);
        estado::EstadoGrabacion = 1;
        esc.limpia();
        k.estado(form);
        form.CmdValidar_Click();
        EXPECT_EQ(esc.textos(), QStringList{k.mensaje}) << k.nombre;
        EXPECT_EQ(form.SSTab1->Tab(), k.pestana) << k.nombre;
        EXPECT_FALSE(PunteroEnEspera()) << k.nombre;
        EXPECT_EQ(estado::EstadoGrabacion, k.mensaje == kSinInconsistencias ? 2 : 1) << k.nombre;
        if (k.mensaje != kSinInconsistencias) {
            EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Critico) << k.nombre;
        }
    }
    EXPECT_TRUE(HabilitadoPropio(form.Frame1[4]));
    // An opened declaration skips the three questions of a new one.
    form.Contexto.ModoApertura = 1;
    form.Control<CajaTexto>("txtNumRUC")->setText("20100000001");
    // The same gap that stopped the first case above with a message now passes.
    form.Opciones("OptITF")->Ninguno();
    esc.limpia();
    form.CmdValidar_Click();
    EXPECT_EQ(esc.textos(), QStringList{kSinInconsistencias});
}

// Box 180 is compared with 146 for the income tax and 181 with 165 for the ITF. With 0 against
// 1,000 and 50 against 50 only the income tax falls short, so its text alone appears. In a
// rectification the notice comes only when both taxes are ticked.
TEST_F(ValidacionFormulario, AvisoDeOrdenDePago) {
    const QString kPrefijo = "La VORKA le podrá notificar una Orden de Pago por la diferencia ";
    // The runs of blanks differ among the three texts and are part of the exact comparison, so
    // they must not be tidied.
    const QString kAmbos =
        kPrefijo + "            de Renta de Tercera Categoría e ITF en su buzón ZAF.";
    const QString kRenta =
        kPrefijo + "               de Renta de Tercera Categoría en su buzón ZAF.";
    const QString kItf = kPrefijo + "             de ITF en su buzón ZAF.";
    struct Caso {
        const char* nombre;
        const char *c180, *c146, *c181, *c165;
        int rectifica;  // -1 no answer, 0, 1 renta, 2 itf, 3 both
        QStringList avisos;
    } casos[] = {
        {"ambos", "0", "1,000", "0", "50", 0, {kAmbos}},
        {"renta", "0", "1,000", "50", "50", 0, {kRenta}},
        {"itf", "1,000", "1,000", "0", "50", 0, {kItf}},
        {"iguales", "1,000", "1,000", "", "", 0, {}},
        {"vacías", "", "", "", "", 0, {}},
        {"rectificatoria de ambos", "0", "1,000", "0", "50", 3, {kAmbos}},
        {"rectificatoria de renta sola", "0", "1,000", "0", "50", 1, {}},
        {"rectificatoria de itf sola", "0", "1,000", "0", "50", 2, {}},
        {"sin respuesta", "0", "1,000", "0", "50", -1, {}},
    };
    for (const Caso& k : casos) {
        // the answers first: their reactions open, close and reset the debt boxes
        if (k.rectifica < 0)
            form.Opciones("OptRectifica")->Ninguno();
        else
            elige(k.rectifica == 0 ? "OptRectifica(0)" : "OptRectifica(1)");
        // The value is read as two bits: 1 ticks the income tax, 2 the ITF, 3 both. The -1 of "sin
        // respuesta" has both bits set, so both boxes are ticked there and only the missing answer
        // keeps the notice away.
        marca("ChkRenta", (k.rectifica & 1) ? 1 : 0);
        marca("ChkITF", (k.rectifica & 2) ? 1 : 0);
        form.txtValor[180].setText(k.c180);
        form.txtValor[146].setText(k.c146);
        form.txtValor[181].setText(k.c181);
        form.txtValor[165].setText(k.c165);
        // Removes what the answers themselves showed, such as the rectification's reminder.
        esc.limpia();
        form.AvisoOrdenPago();
        EXPECT_EQ(esc.textos(), k.avisos) << k.nombre;
        if (!k.avisos.isEmpty()) {
            EXPECT_EQ(esc.cajas()[0].titulo, "Formulario 0KZO");
            EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Informacion);
        }
    }
}

// Compares the 500 of box 704 with the assistant's row for box 736. A missing row counts as less
// and brings the notice; an equal 500 does not.
TEST_F(ValidacionFormulario, AvisoDeVehiculos) {
    const QString kAviso =
        "Sr. Contribuyente, el importe del asistente de la casilla 103 correspondiente a gastos "
        "incurridos en vehículos de las categorías A2, A3 y A4 para determinar la renta imponible "
        "es menor a la informada en la casilla 704. Por favor verificar esta información para "
        "evitar inconsistencias.";
    form.Contexto.RucDeclarante = "20100000001 ";
    mensajes::estableceTituloPrograma("Programa");
    datos::Base& db = suite().base();
    InsertaFila(db, "TMPFKZEDET", {{"casilla", "704"}, {"i_valor", "500"}});

    form.AvisoVehiculos();  // no answer: nothing
    elige("optAutos(1)");
    form.AvisoVehiculos();  // no assistant row: the notice
    InsertaFila(db, "DET", {{"casilla", "736"}, {"i_valor", "500"}});
    form.AvisoVehiculos();  // equal: nothing
    // The boxes were not cleared between the three calls, so a single text proves that only the
    // second one spoke.
    EXPECT_EQ(esc.textos(), QStringList{kAviso});
    EXPECT_EQ(esc.cajas()[0].titulo, "Programa");
    // The both-taxes condition still holds here.
    db.ejecuta("UPDATE DET SET i_valor = '100'");
    // With 100 against 500 the notice would be due, so the silence below comes from rectifying the
    // income tax alone.
    elige("OptRectifica(1)");
    marca("ChkRenta");
    esc.limpia();
    form.AvisoVehiculos();
    EXPECT_TRUE(esc.textos().isEmpty());
}

TEST_F(ValidacionFormulario, LaConsultaQueFallaDetieneElBotonYLaGrabacionLaTomaPorInconsistente) {
    // Renaming the table makes a rule's query fail while keeping the table itself for later tests.
    db().ejecuta("ALTER TABLE TMPFKZACOLCAB RENAME TO TMPFKZACOLCAB_");
    form.CmdValidar_Click();
    EXPECT_FALSE(form.ValidaDeclaracion("2").valida);
    // Restored before the ASSERT, which would leave the test at once and pass the broken database
    // on to the rest of the suite.
    db().ejecuta("ALTER TABLE TMPFKZACOLCAB_ RENAME TO TMPFKZACOLCAB");
    ASSERT_EQ(esc.cajas().size(), 2u);
    EXPECT_EQ(esc.cajas()[0].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(estado::EstadoGrabacion, 0);
    EXPECT_TRUE(visores.isEmpty());
}

// The notice takes a different route in each mode: quick mode shows a box with the bare text, full
// mode writes a line with the section's prefix and shows nothing.
TEST_F(ValidacionFormulario, ElAvisoDelAsistenteDeVehiculosCuentaComoFalla) {
    const QString kAviso =
        "Sr. Contribuyente, Ud. ha ingresado información en el asistente de la Casilla 103 "
        "correspondiente a  Gastos incurridos en vehículos de las categorías A2, A3, y A4 para "
        "determinar la renta imponible. Por favor verificar esta información para evitar "
        "inconsistencias.  ";
    form.Contexto.RucDeclarante = "20100000001 ";
    mensajes::estableceTituloPrograma("Programa");
    form.SSTab4->setTabEnabled(4, true);
    datos::Base& db = suite().base();

    elige("optAutos(0)");
    EXPECT_EQ(form.Mensaje_Vehiculos2("2"), "");  // no stored row of box 736
    // An amount of 0 is enough: it is the presence of the row, together with the "No" on vehicles,
    // that brings the notice.
    InsertaFila(db, "DET", {{"casilla", "736"}, {"i_valor", "0"}});
    EXPECT_EQ(form.Mensaje_Vehiculos2("0"), "Impuesto a la Renta : " + kAviso);
    EXPECT_TRUE(esc.textos().isEmpty());
    elige("optAutos(1)");
    EXPECT_EQ(form.Mensaje_Vehiculos2("2"), "");
    EXPECT_TRUE(esc.textos().isEmpty());

    // Quick mode: the box (the program's title), then the save's "no".
    elige("optAutos(0)");
    EXPECT_FALSE(form.ValidaDeclaracion("2").valida);
    EXPECT_EQ(esc.textos(), QStringList{kAviso});
    EXPECT_EQ(esc.cajas()[0].titulo, "Programa");
    EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Informacion);
    EXPECT_EQ(estado::MensajeValidacion, "Impuesto a la Renta : " + kAviso);
    // Full mode: one line, no box, the message emptied after the rule.
    esc.limpia();
    // The answer is true although a line was written, so after a full run the failures have to be
    // looked for in Mens.txt and not in this flag.
    EXPECT_TRUE(form.ValidaDeclaracion("0").valida);
    EXPECT_EQ(Lineas(), QStringList{"Impuesto a la Renta : " + kAviso});
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_TRUE(estado::MensajeValidacion.isEmpty());

    // A rectification of the income tax alone: no notice.
    elige("OptRectifica(1)");
    marca("ChkRenta");
    // The "No" and the stored row are still in place, so only the rectification explains the empty
    // text.
    EXPECT_EQ(form.Mensaje_Vehiculos2("2"), "");
}

TEST_F(ValidacionFormulario, UnDocumentoDelRepresentanteMaloDetieneLaValidacionYLaListaSeMuestra) {
    auto* tipo = form.Control<ListaDesplegable>("cboTipDocRepLegal");
    // Added only when missing, since the form may already have loaded its own document types; the
    // cases then find them by text and not by position.
    for (const char* item : {"06 RUC", "01 DNI"})
        if (tipo->findText(item) < 0) tipo->AddItem(item);
    // An ordinary failure beside the bad document, so that there is a list to show when the
    // document stops the validation.
    form.Control<CajaTexto>("txtTelCon(0)")->setText("123");
    struct {
        const char* tipo;
        const char* numero;
        QString caja;
    } casos[] = {
        {"06 RUC", "12345", "El RUC no es Válido."},
        {"01 DNI", "1234567", "El DNI o LE del representante legal debe ser de 8 dígitos."}};
    for (const auto& k : casos) {
        tipo->setListIndex(tipo->findText(k.tipo));
        // "12345" is too short for a RUC, and "1234567" has 7 digits where a DNI needs 8.
        form.txtValor[226].setText(k.numero);
        form.SSTab1->setTab(1);
        esc.limpia();
        visores.clear();
        estado::EstadoGrabacion = 1;
        form.CmdValidar_Click();
        EXPECT_EQ(esc.textos(), QStringList{k.caja}) << k.tipo;
        EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Critico) << k.tipo;
        EXPECT_EQ(esc.cajas()[0].titulo, "Formulario 0KZO") << k.tipo;
        // The document's failure is told only by its box; the file holds just the telephone line.
        EXPECT_EQ(Lineas(), QStringList{kFijo}) << k.tipo;
        EXPECT_EQ(visores, QStringList{"FrmConsist"}) << k.tipo;
        EXPECT_EQ(form.SSTab1->Tab(), 5) << k.tipo;
        EXPECT_EQ(form.SSTab4->Tab(), 0) << k.tipo;
        // Unlike a run with ordinary failures, which ends with 2, this one counts as stopped even
        // though the viewer was shown.
        EXPECT_EQ(estado::EstadoGrabacion, 1) << k.tipo;
        // The save's quick run never meets the closing checks.
        esc.limpia();
        EXPECT_FALSE(form.ValidaDeclaracion("2").valida);
        EXPECT_EQ(estado::MensajeValidacion, kFijo);
        EXPECT_TRUE(esc.textos().isEmpty());
    }
}
