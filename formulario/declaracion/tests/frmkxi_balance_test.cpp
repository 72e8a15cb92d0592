// The trial-balance tab on a form that is never shown: the plan click, the
// footers and boxes 240 to 243, the clear, the editor and import buttons,
// the text listing and what the validation and the save call.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

using namespace controles;
using namespace declaracion;

namespace {

// The namespace prueba is not opened in these tests, so its kRuc would need qualifying; this copy
// holds the same digits.
const QString kRuc = QStringLiteral("20100000001");

// Each test gets a new form that is built but not loaded: only a test that calls Carga runs the
// opening. Tests set the form's Contexto by hand, call its handlers or click its buttons, then
// check the working table TMPFKZABALANCE through SQL beside what the form shows.
class Pestana : public prueba::SuiteFormulario {
protected:
    void SetUp() override {
        // Goes first because the lines below already use suite_ and db().
        SuiteFormulario::SetUp();
        estado::RutaTemporal = suite_->temporal();
        estado::RutaReportes = suite_->reportes();
        ventanas::RegistraTodas();
        db().ejecuta("DELETE FROM FKXEMOV_IME");
        f = std::make_unique<FrmKXI>();
    }
    void TearDown() override {
        // The form is destroyed before the base tears down, while the database and the shell's
        // state it was built on are still in place.
        f.reset();
        // The function set by registraVentanas captures this fixture, so it must not outlive the
        // test.
        ventanas::EstableceMostrador({});
        SuiteFormulario::TearDown();
    }
    // The condition is pasted into the SQL as it stands; the default 1=1 counts the whole table.
    static int cuenta(const QString& donde = "1=1") {
        return db().escalar("SELECT count(*) FROM TMPFKZABALANCE WHERE " + donde).toInt();
    }
    // A column's name cannot be a bound parameter, so it is concatenated and only the code is
    // bound. A code without a row gives an empty string, the same as an empty amount.
    static QString valor(const QString& codigo, const QString& columna) {
        return db()
            .escalar("SELECT " + columna + " FROM TMPFKZABALANCE WHERE codigo = ?", {codigo})
            .toString();
    }
    GrillaDatos* grilla() { return f->Control<GrillaDatos>("grdBalanceAPP"); }
    // The four result boxes in order, 240 first, so that one comparison also catches an amount
    // landing in the wrong box.
    QStringList cajas() {
        QStringList r;
        for (int n = 240; n <= 243; ++n) r << f->txtValor[n].Text();
        return r;
    }
    void clic(const char* boton) { f->Control<BotonComando>(boton)->click(); }
    // The windows opened through the dispatcher, with what they were given.
    QStringList abiertas;
    // Each window adds two entries, its object name and then the RUC it received. Nothing is shown
    // and 0 is returned at once, so the handler that opened the window carries on as after a
    // closed one. Call it before the click under test.
    void registraVentanas() {
        ventanas::EstableceMostrador([this](Ventana* v) {
            abiertas << v->objectName() << v->Contexto.RucDeclarante;
            return 0;
        });
    }

    std::unique_ptr<FrmKXI> f;
};

TEST_F(Pestana, ElPlanFijaElCatalogoYLaGrillaConSusPies) {
    // The handler is called directly, without selecting the option, so the index given is the only
    // input.
    f->OptPlan_Click(2);
    EXPECT_EQ(estado::PlanContable, "2");
    EXPECT_FALSE(f->Marco("FraPlan")->Enabled());
    EXPECT_FALSE(f->Opciones("OptPlan")->elemento(1)->Enabled());
    EXPECT_EQ(cuenta(), 1284);  // the chart less its result account
    EXPECT_EQ(cuenta("codigo = '89'"), 0);
    GrillaDatos* g = grilla();
    ASSERT_EQ(g->Columnas(), 18);
    EXPECT_EQ(g->Columna(0).Caption(), "Codigo");
    EXPECT_EQ(g->Columna(1).Caption(), "Cuentas");
    EXPECT_EQ(g->Columna(1).FooterText(), "Sub Total Cuentas de Balance");
    EXPECT_EQ(g->Columna(8).Caption(), "Saldos al 31/12/" + QString(16, ' ') + "Deudor");
    EXPECT_EQ(
        g->Columna(16).Caption(),
        QString::fromUtf8("Ajustes por adecuación o Implicancia NIIF") + QString(22, ' ') + "Debe");
    EXPECT_TRUE(g->ColumnFooters());
    EXPECT_EQ(g->Filas(), 1284);
    EXPECT_EQ(cajas(), (QStringList{"0", "0", "0", "0"}));
    // Another index keeps the plan but still rebuilds.
    db().ejecuta("DELETE FROM TMPFKZABALANCE");
    // The table was emptied just before, so finding 1284 rows again proves the rebuild, while
    // PlanContable still holds the "2" of the first call.
    f->OptPlan_Click(7);
    EXPECT_EQ(estado::PlanContable, "2");
    EXPECT_EQ(cuenta(), 1284);
}

TEST_F(Pestana, UnaDeclaracionAbiertaNoCambiaConElPlan) {
    f->Contexto.ModoApertura = 1;
    // A single row stands for the opened declaration's balance: a rebuild would leave 1284 rows
    // and a clear none, so a count of 1 shows that the click left the table alone.
    pruebas::InsertaFila(db(), "TMPFKZABALANCE", {{"codigo", "101"}});
    f->OptPlan_Click(1);
    EXPECT_EQ(estado::PlanContable, "");
    EXPECT_EQ(cuenta(), 1);
}

// Stored amounts of accounts the chart no longer holds are dropped by the
// rebuild: the opening says so once, naming them, never the result account.
TEST_F(Pestana, CuentasGrabadasFueraDelPlanSeAvisanUnaVez) {
    // One account of the chart, two outside it and the result account 89, which is dropped too but
    // must not be named in the notice.
    for (const char* c : {"101", "888888", "89", "999999"})
        pruebas::InsertaFila(db(), "FKZABALANCE", {{"codigo", c}, {"saldos_ini_d", "5"}});
    f->Contexto.ModoApertura = 1;
    f->Contexto.RucDeclarante = kRuc;
    f->Contexto.RazonSocial = "EMPRESA SAC";
    esc.limpia();
    ASSERT_TRUE(f->Carga());
    QStringList avisos;
    // Other messages of the opening are ignored; a repeated notice would make the list longer than
    // the one expected.
    for (const QString& t : esc.textos())
        if (t.startsWith("Las siguientes cuentas")) avisos << t;
    EXPECT_EQ(avisos, QStringList{"Las siguientes cuentas del balance grabado no existen en el "
                                  "plan de cuentas y no fueron cargadas: 888888, 999999"});
    EXPECT_EQ(valor("101", "saldos_ini_d"), "5");
    EXPECT_EQ(cuenta("codigo IN ('89', '888888', '999999')"), 0);
}

TEST_F(Pestana, PiesYCasillasDelResultado) {
    pruebas::InsertaFila(db(), "TMPFKZABALANCE",
                         {{"codigo", "101"},
                          {"cuenta_bal_a", "2000"},
                          {"result_nat_g", "700"},
                          {"saldos_ini_d", "1500.75"}});
    // Text that is not a clean number counts by its leading digits: "12abc" adds 12, so the column
    // totals 1500.75 + 12 = 1512.75, shown rounded as 1,513.
    pruebas::InsertaFila(db(), "TMPFKZABALANCE",
                         {{"codigo", "102"},
                          {"cuenta_bal_p", "500"},
                          {"result_nat_p", "100"},
                          {"saldos_ini_d", "12abc"}});
    f->RefrescaTotalesBalance();
    // shown in the columns' amount format; the totals kept are exact
    EXPECT_EQ(grilla()->Columna("saldos_ini_d")->FooterText(), "1,513");
    EXPECT_EQ(grilla()->Columna("cuenta_bal_a")->FooterText(), "2,000");
    // Assets over liabilities: the difference under "Pasivo"; gains over
    // losses: under "Pérdidas".
    EXPECT_EQ(cajas(), (QStringList{"0", "1500", "600", "0"}));
    f->TotalizaBalance();
    EXPECT_EQ(f->TotalesBalance[1].aTexto(), "1512.75");
    EXPECT_EQ(f->TotalesBalance[11].aTexto(), "2000");
    EXPECT_TRUE(f->BalanceConDatos());
}

TEST_F(Pestana, EliminarPreguntaYDejaElCatalogoEnCero) {
    clic("CmdEliminar");  // an empty grid: nothing asked
    EXPECT_TRUE(esc.textos().isEmpty());
    f->OptPlan_Click(2);
    // Every row gets an amount, so after the "No" all 1284 must still hold it.
    db().ejecuta("UPDATE TMPFKZABALANCE SET mov_ejerci_d = '5', cuenta_bal_a = '5'");
    f->RefrescaTotalesBalance();
    esc.responde(mensajes::vbNo);
    clic("CmdEliminar");
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].texto,
              QString::fromUtf8(
                  "¿Confirma que va a eliminar la información ingresada en el balance?\n\n"));
    EXPECT_EQ(esc.cajas()[0].botonDefecto(), 1);
    EXPECT_EQ(cuenta("mov_ejerci_d = '5'"), 1284);
    esc.responde(mensajes::vbYes);
    clic("CmdEliminar");
    EXPECT_EQ(cuenta(), 1284);
    // The rows stay and their amounts become NULL, not "0"; the footers and boxes still show 0.
    EXPECT_EQ(cuenta("mov_ejerci_d IS NOT NULL"), 0);
    EXPECT_EQ(grilla()->Columna("cuenta_bal_a")->FooterText(), "0");
    EXPECT_EQ(cajas(), (QStringList{"0", "0", "0", "0"}));
}

TEST_F(Pestana, DetalleAbreElEditorEnLaCuentaElegida) {
    registraVentanas();
    clic("cmdDetalleBalance");  // no row
    EXPECT_EQ(esc.textos(), QStringList{"Tiene que seleccionar el registro a modificar."});
    EXPECT_TRUE(abiertas.isEmpty());
    f->OptPlan_Click(2);
    f->Datos("dtaBalanceAPP")->setAbsolutePosition(3);
    const QString codigo = f->Datos("dtaBalanceAPP")->Texto("codigo");
    // The amount is written behind the form's back, so box 241 can show 9 only if the handler
    // totals again after the editor returns.
    db().ejecuta("UPDATE TMPFKZABALANCE SET cuenta_bal_a = '9' WHERE codigo = ?", {codigo});
    f->Contexto.RucDeclarante = kRuc;
    clic("cmdDetalleBalance");
    EXPECT_EQ(abiertas, (QStringList{"frmDetalleBalance", kRuc}));
    EXPECT_EQ(estado::CuentaBalanceActual, codigo);
    EXPECT_EQ(f->txtValor[241].Text(), "9");  // refreshed when it closed
    // That refresh must also leave the user on the same account.
    EXPECT_EQ(f->Datos("dtaBalanceAPP")->AbsolutePosition(), 3);
    // A sent declaration's double click opens nothing.
    abiertas.clear();
    f->Contexto.DesdeHistorico = true;
    f->grdBalanceAPP_DblClick();
    EXPECT_TRUE(abiertas.isEmpty());
}

TEST_F(Pestana, ImportarPreguntaSiHayDatos) {
    registraVentanas();
    // The trailing blank checks that the window receives the RUC trimmed.
    f->Contexto.RucDeclarante = kRuc + " ";
    f->OptPlan_Click(2);
    clic("cmdImportar");  // nothing entered: no question
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_EQ(abiertas, (QStringList{"frmTransferencia", kRuc}));
    EXPECT_TRUE(f->BalanceImportado);
    // A second press asks even without amounts.
    abiertas.clear();
    esc.responde(mensajes::vbNo);
    // The amounts are still empty; what differs from the first press is BalanceImportado, now
    // true.
    clic("cmdImportar");
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].titulo, "Confirmar");
    EXPECT_TRUE(abiertas.isEmpty());
}

TEST_F(Pestana, UnaDeclaracionEnviadaNoImportaNiElimina) {
    // Both flags are set before the plan click, as the buttons are checked after it. The listing
    // stays available for a sent declaration.
    f->Contexto.ModoApertura = 1;
    f->Contexto.DesdeHistorico = true;
    f->OptPlan_Click(2);
    EXPECT_FALSE(f->Control<BotonComando>("cmdImportar")->Enabled());
    EXPECT_FALSE(f->Control<BotonComando>("CmdEliminar")->Enabled());
    EXPECT_TRUE(f->Control<BotonComando>("cmdArchivo")->Enabled());
}

TEST_F(Pestana, GenerarArchivoEscribeElListado) {
    clic("cmdArchivo");  // an empty grid: no file, no message
    EXPECT_TRUE(esc.textos().isEmpty());
    f->OptPlan_Click(2);
    db().ejecuta("UPDATE TMPFKZABALANCE SET mov_ejerci_h = '1500' WHERE codigo = '101'");
    f->Contexto.ModoApertura = 1;
    f->Contexto.RucDeclarante = kRuc;
    f->Control<CajaTexto>("txtNumRUC")->setText(kRuc);
    // A position other than the first, so that the check after the export shows the grid's row was
    // kept.
    f->Datos("dtaBalanceAPP")->setAbsolutePosition(2);
    clic("cmdArchivo");
    const QString ruta = suite_->temporal() + "QVR0KZO_" + kRuc + ".txt";
    ASSERT_TRUE(QFile::exists(ruta));
    EXPECT_EQ(esc.textos(),
              QStringList{QString::fromUtf8("La declaración se encuentra en el directorio ") +
                          suite_->temporal() + " con el nombre: QVR0KZO_" + kRuc + ".txt"});
    const QStringList l = texto::De1252(pruebas::LeeArchivo(ruta)).split("\r\n");
    // Of the 1284 accounts only those with amounts are listed, otherwise the file would be far
    // longer; account 101 is on the seventh line.
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l[2], "     RUC : " + kRuc);
    EXPECT_EQ(l[6].left(10), "   101    ");
    // The listing has fixed-width columns, so a changed width before this one moves the amount
    // away from offset 66.
    EXPECT_EQ(l[6].mid(66, 4), "1500");
    EXPECT_EQ(f->Datos("dtaBalanceAPP")->AbsolutePosition(), 2);
    QFile::remove(ruta);
}

TEST_F(Pestana, CruceYCasillaGrabada) {
    f->Contexto.RucDeclarante = kRuc + " ";
    pruebas::InsertaFila(db(), "DET", {{"casilla", "528"}, {"i_valor", "10"}});
    EXPECT_EQ(f->ObtengoCasilla(QString("528")), 10);
    // A box with no stored row reads as 0.
    EXPECT_EQ(f->ObtengoCasilla(QString("529")), 0);
    pruebas::InsertaFila(db(), "TMPFKZABALANCE", {{"codigo", "5011"}, {"cuenta_bal_p", "100"}});
    pruebas::InsertaFila(db(), "TMPFKZABALANCE", {{"codigo", "65921"}, {"result_nat_p", "10"}});
    // Box 414 agrees with the 100 of account 5011, so no difference is reported; lowering it to 99
    // below gives exactly one message, which names the box.
    f->txtValor[414].setText("100");
    EXPECT_TRUE(f->CalculaSaldos().isEmpty());
    f->txtValor[414].setText("99");
    const QStringList r = f->CalculaSaldos();
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].contains("casilla 414"));
}

}  // namespace
