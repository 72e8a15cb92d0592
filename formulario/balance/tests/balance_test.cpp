// The account editor and the import dialog, offscreen, on a suite with the
// installer's chart of accounts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/balance/frmdetallebalance.h"
#include "formulario/balance/frmtransferencia.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/logica/balance/totales.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

using namespace balance;
using controles::CajaTexto;

namespace {

const QString kRuc = "20100000001";

// Base fixture for both dialogs. It points the global estado at the installed suite's database and
// starts each test with an empty TMPFKZABALANCE.
class Ventanas : public pruebas::SuiteInstalada {
protected:
    void SetUp() override {
        // Reset first, since the assignments that follow would be lost if it came after them.
        estado::Reinicia();
        estado::BaseDatos = &suite().base();
        estado::Formulario = "0KZO";
        estado::Ejercicio = "2018";
        estado::PlanContable = "2";
        estado::RutaReportes = suite().reportes();
        db().ejecuta("DELETE FROM TMPFKZABALANCE");
    }
    // The global pointer is cleared so that it does not outlive the test that set it.
    void TearDown() override { estado::BaseDatos = nullptr; }
    void Fila(const QString& codigo, const QVariantMap& montos = {}) {
        QVariantMap v = montos;
        // The code is set after the amounts are copied, so it wins over any "codigo" in the map.
        v["codigo"] = codigo;
        pruebas::InsertaFila(db(), "TMPFKZABALANCE", v);
    }
    // The column name is spliced into the SQL, so pass only literal names; the code is bound. A
    // NULL and an empty text both read back as "", so the tests cannot tell them apart.
    QString Valor(const QString& codigo, const QString& columna) {
        return db()
            .escalar("SELECT " + columna + " FROM TMPFKZABALANCE WHERE codigo = ?", {codigo})
            .toString();
    }
    // Finds a box by its array-style object name, such as "txtMovEjer(0)" for the debit and
    // "txtMovEjer(1)" for the credit.
    CajaTexto* Caja(QWidget* v, const QString& nombre) {
        return arnes::Busca<CajaTexto>(v, nombre);
    }

    // Records the message boxes shown. GoogleTest builds a new fixture for each test, so the
    // record starts empty.
    arnes::Escenario esc;
};

// ------------------------------------------------------------ account editor

TEST_F(Ventanas, ElEditorAbreLaCuentaDeBalanceYGrabaSuFila) {
    // The 7 in result_nat_p is put there although this type of account has no result, to prove
    // that saving empties it.
    Fila("101", {{"descrip", "Caja"}, {"mov_ejerci_d", "10"}, {"result_nat_p", "7"}});
    Fila("102", {{"descrip", "Fondos fijos"}});
    Fila("6011", {{"descrip", "Mercaderías"}});
    frmDetalleBalance v;
    v.CuentaBalanceActual = "101";
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Registro Datos Balance de Comprobación"));
    EXPECT_EQ(v.HelpContextID, 1055);
    ASSERT_EQ(v.cboCuentas->ListCount(), 3);
    EXPECT_EQ(v.cboCuentas->ListIndex(), 0);
    // Items have a fixed length, and CodigoDeItem and MontoDeItem further down read the code and
    // amounts back out of that text.
    EXPECT_EQ(v.cboCuentas->Text().size(), 418);
    EXPECT_EQ(Caja(&v, "txtMovEjer(0)")->Text(), "10");
    EXPECT_EQ(Caja(&v, "txtSumaMayor(0)")->Text(), "");  // the stored sum, written last
    EXPECT_TRUE(Caja(&v, "txtSaldoIni(0)")->Enabled());
    EXPECT_FALSE(Caja(&v, "txtSumaMayor(0)")->Enabled());
    EXPECT_FALSE(Caja(&v, "txtResultados(0)")->Enabled());
    EXPECT_EQ(Caja(&v, "txtResultados(0)")->Text(), "");
    EXPECT_TRUE(Caja(&v, "txtniif(1)")->Enabled());

    // Typing drives the derived boxes. The debit sum is 1000 + 10 = 1010, and less the credit of
    // 200 it leaves 810 on the debit side of the balance, which is saved in cuenta_bal_a.
    arnes::Escribe(Caja(&v, "txtSaldoIni(0)"), "1000");
    arnes::Escribe(Caja(&v, "txtMovEjer(1)"), "200");
    EXPECT_EQ(Caja(&v, "txtSumaMayor(0)")->Text(), "1010");
    EXPECT_EQ(Caja(&v, "txtCuentasBalance(0)")->Text(), "810");
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(Valor("101", "saldos_ini_d"), "1000");
    EXPECT_EQ(Valor("101", "suma_mayor_d"), "1010");
    EXPECT_EQ(Valor("101", "cuenta_bal_a"), "810");
    EXPECT_EQ(Valor("101", "result_nat_p"), "");  // emptied by the type
    EXPECT_EQ(Valor("101", "tran_cance_d"), "");  // an empty box stays empty
    // The next account is loaded; the list item keeps its place.
    EXPECT_EQ(v.cboCuentas->ListIndex(), 1);
    EXPECT_EQ(CodigoDeItem(v.cboCuentas->List(0)), "101");
    EXPECT_EQ(MontoDeItem(v.cboCuentas->List(0), SaldoIniD), "1000");
    // Account 102 has no opening balance, so an empty box shows that the 1000 typed for 101 did
    // not carry over.
    EXPECT_EQ(Caja(&v, "txtSaldoIni(0)")->Text(), "");
}

TEST_F(Ventanas, ElEditorCierraPorTipoYSeQuedaEnLaUltimaCuenta) {
    // This type closes the opening balance, so the stored 5 is dropped. The sum is then 300 rather
    // than 305, and the same 300 goes to the result box.
    Fila("6011", {{"descrip", "Mercaderías"}, {"saldos_ini_d", "5"}, {"mov_ejerci_d", "300"}});
    // Saving this account must lose the 9, whose box is closed, and keep the 4, whose box is open.
    Fila("ZZZ", {{"impli_niif_d", "4"}, {"mov_ejerci_d", "9"}});
    frmDetalleBalance v;
    v.CuentaBalanceActual = "6011";
    arnes::Muestra(&v);
    EXPECT_FALSE(Caja(&v, "txtSaldoIni(0)")->Enabled());
    EXPECT_EQ(Caja(&v, "txtSaldoIni(0)")->Text(), "");
    EXPECT_EQ(Caja(&v, "txtSumaMayor(0)")->Text(), "300");
    EXPECT_EQ(Caja(&v, "txtResultados(0)")->Text(), "300");
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(Valor("6011", "saldos_ini_d"), "");
    EXPECT_EQ(Valor("6011", "result_nat_p"), "300");
    ASSERT_EQ(v.cboCuentas->ListIndex(), 1);
    // An account the chart lacks: only the NIIF pair stays open.
    EXPECT_FALSE(Caja(&v, "txtMovEjer(0)")->Enabled());
    EXPECT_TRUE(Caja(&v, "txtniif(0)")->Enabled());
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(Valor("ZZZ", "mov_ejerci_d"), "");
    EXPECT_EQ(Valor("ZZZ", "impli_niif_d"), "4");
    EXPECT_EQ(v.cboCuentas->ListIndex(), 1);  // the last account stays chosen
}

TEST_F(Ventanas, ElEditorSinCuentaElegidaLoDice) {
    Fila("101");
    frmDetalleBalance v;
    // No row has this code, so nothing is preselected and ListIndex is -1.
    v.CuentaBalanceActual = "999";
    arnes::Muestra(&v);
    EXPECT_EQ(v.cboCuentas->ListIndex(), -1);
    // With no account chosen there is no type to close the boxes, so even the derived sum box
    // stays enabled.
    EXPECT_TRUE(Caja(&v, "txtSumaMayor(0)")->Enabled());
    arnes::Clic(v.CmdGrabar);
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].texto, "Tiene que seleccionar el registro a modificar.");
    EXPECT_EQ(esc.cajas()[0].titulo, "Error");
    // The refusal only shows its message; the editor stays open so that an account can be chosen.
    EXPECT_TRUE(v.isVisible());
}

// A stored amount the box shows as it stands that is no decimal number or
// holds a NUL is refused on Aceptar naming the box by its headings, the row
// and the list left as they were; twenty digits fit the column and are
// written as they stand, never through a double.
TEST_F(Ventanas, ElEditorRehusaUnImporteQueNoCabe) {
    // One refused amount: the column that stores it, its text, the message expected and the box
    // that must receive the focus.
    struct Caso {
        const char* columna;
        QString valor, mensaje;
        const char* caja;
    };
    // The amounts are a number beyond the range of a double, a text that is no number and a 12
    // followed by a NUL. The last one has a message of its own.
    const std::vector<Caso> casos = {
        {"saldos_ini_d", "1e400", "El campo Saldos Iniciales Debe debe ser un número.",
         "txtSaldoIni(0)"},
        {"mov_ejerci_h", "1; DROP TABLE CAB",
         "El campo Movimiento del Ejercicio Haber debe ser un número.", "txtMovEjer(1)"},
        {"tran_cance_d", QString("12") + QChar(u'\0'),
         "El campo Transferencias y Cancelaciones Debe contiene un carácter nulo.",
         "txtTransferCancela(0)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.columna);
        // Each case starts from an empty table and an empty message record, so the single box
        // counted below belongs to this case.
        db().ejecuta("DELETE FROM TMPFKZABALANCE");
        esc.limpia();
        Fila("101", {{"descrip", "Caja"}, {c.columna, c.valor}});
        frmDetalleBalance v;
        v.CuentaBalanceActual = "101";
        arnes::Muestra(&v);
        arnes::Clic(v.CmdGrabar);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, c.mensaje);
        EXPECT_EQ(esc.cajas()[0].titulo, "Error");
        // The row still holds the refused text exactly, so nothing was written before the check
        // failed.
        EXPECT_EQ(Valor("101", c.columna), c.valor);
        EXPECT_EQ(v.cboCuentas->ListIndex(), 0);
        // The focus lands on the offending box, which ties the message to the place to correct.
        EXPECT_EQ(arnes::ConFoco(&v), Caja(&v, c.caja));
    }
    db().ejecuta("DELETE FROM TMPFKZABALANCE");
    esc.limpia();
    // A double keeps about 15 to 17 significant digits, so these twenty would come back changed if
    // the value passed through one.
    Fila("101", {{"descrip", "Caja"}, {"impli_niif_d", "12345678901234567890"}});
    frmDetalleBalance v;
    v.CuentaBalanceActual = "101";
    arnes::Muestra(&v);
    arnes::Clic(v.CmdGrabar);
    EXPECT_TRUE(esc.cajas().empty());
    EXPECT_EQ(Valor("101", "impli_niif_d"), "12345678901234567890");
}

TEST_F(Ventanas, ElEditorDeUnaDeclaracionEnviadaNoEdita) {
    Fila("101", {{"mov_ejerci_d", "10"}});
    Fila("102");
    frmDetalleBalance v;
    // Set before the window is shown, so that the load already sees a declaration that was sent.
    v.Contexto.DesdeHistorico = true;
    v.CuentaBalanceActual = "101";
    arnes::Muestra(&v);
    EXPECT_FALSE(v.CmdGrabar->Enabled());
    EXPECT_FALSE(Caja(&v, "txtMovEjer(0)")->Enabled());
    EXPECT_FALSE(Caja(&v, "txtniif(0)")->Enabled());
    EXPECT_TRUE(v.cboCuentas->Enabled());
    // Choosing another account loads its boxes again, and that load must not reopen those its type
    // would normally allow.
    arnes::Elige(v.cboCuentas, 1);
    EXPECT_FALSE(Caja(&v, "txtSaldoIni(0)")->Enabled());
    EXPECT_TRUE(v.cmdCerrar->Enabled());
}

TEST_F(Ventanas, ElDespachadorAbreAmbasVentanas) {
    ventanas::RegistraTodas();
    QStringList abiertas;
    // Replaces the display of windows: each one is loaded and noted but not shown. The casts give
    // null for the other class, so each window adds only its own data.
    auto antes = ventanas::EstableceMostrador([&](controles::Ventana* w) {
        w->Carga();
        abiertas << w->objectName();
        if (auto* d = qobject_cast<frmDetalleBalance*>(w)) abiertas << d->CuentaBalanceActual;
        if (auto* t = qobject_cast<frmTransferencia*>(w))
            abiertas << t->RucReporte + "/" + t->RazonSocialReporte;
        return 0;
    });
    despachador::AbreFormulario(
        {.Ruc = kRuc, .Clave = "frmDetalleBalance", .Parametros = {QString("101")}});
    // The blanks after the number and around the name check that both are trimmed on the way into
    // the dialog.
    despachador::AbreFormulario(
        {.Ruc = kRuc + " ", .Clave = "frmTransferencia", .Parametros = {QString(" EMPRESA ")}});
    // Put back before the check, because the replacement refers to the local list and must not
    // remain after this test.
    ventanas::EstableceMostrador(antes);
    EXPECT_EQ(abiertas,
              (QStringList{"frmDetalleBalance", "101", "frmTransferencia", kRuc + "/EMPRESA"}));
}

// ------------------------------------------------------------ import dialog

class Importar : public Ventanas {
protected:
    // The import folder lies inside the suite's own folder, which is what TearDown checks before
    // deleting it.
    void SetUp() override {
        carpeta_ = QDir(suite().carpeta()).filePath("importa");
        QDir().mkpath(carpeta_);
        Ventanas::SetUp();
    }
    void TearDown() override {
        // Never an empty name: QDir("") is the working folder.
        if (carpeta_.startsWith(suite().carpeta())) QDir(carpeta_).removeRecursively();
        // The error file is written to the reports folder, outside carpeta_, so it is removed on
        // its own. One left behind would break the tests that expect none.
        QFile::remove(errores());
        Ventanas::TearDown();
    }
    // Must match the name Transferencia builds: form, taxpayer and year, with ".Err" in the
    // reports folder.
    QString errores() const { return suite().reportes() + "/0KZO" + kRuc + "2018.Err"; }
    // The default name is in lower case while the dialog expects "0KZO" and ".TXT", so these
    // imports also prove that case is ignored.
    void Escribe(const QByteArray& bytes, const QString& nombre = "0kzo" + kRuc + "2018.txt") {
        pruebas::EscribeArchivo(carpeta_ + "/" + nombre, bytes);
    }
    // The order matters: the taxpayer number has to be there before Form_Load reads it, and the
    // folder is set after showing because Form_Load puts its own starting folder in the list.
    void Abre(frmTransferencia& v) {
        v.Contexto.RucDeclarante = kRuc;
        v.RecibeEntradas([] {
            despachador::Valores x;
            x.agrega("RazonSocial", "EMPRESA SAC");
            return x;
        }());
        arnes::Muestra(&v);
        v.DirDirectorio->setPath(carpeta_);
    }
    QString carpeta_;
};

TEST_F(Importar, UnaImportacionConLineasMalas) {
    Fila("101", {{"mov_ejerci_d", "1"}});
    Escribe("101|100||50|20|||||\r\n999|||1||||||\r\n6011|||0|300|||10||\r\n");
    frmTransferencia v;
    Abre(v);
    EXPECT_EQ(v.windowTitle(), "Importar");
    EXPECT_EQ(v.HelpContextID, 1059);
    EXPECT_EQ(v.lblTransferidos->Caption(), "0          Registros Transferidos");
    ASSERT_EQ(v.flFiles->ListCount(), 1);  // the name without regard to case
    arnes::Clic(v.cmdTransferir);
    EXPECT_EQ(v.lblTransferidos->Caption(), "2 Transferidos");
    EXPECT_EQ(v.lblRechazados->Caption(), "1 Rechazados");
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.textos()[0],
              "El archivo " + carpeta_ + "/0kzo" + kRuc +
                  "2018.txt tiene errores. Verifique los errores en: " + errores());
    EXPECT_EQ(esc.cajas()[0].titulo, "Importar");
    EXPECT_TRUE(QFile::exists(errores()));
    EXPECT_EQ(Valor("101", "cuenta_bal_a"), "130");
    EXPECT_EQ(Valor("6011", "result_nat_g"), "290");
    // One row was there before, so the import also adds rows for accounts the file does not name.
    EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPFKZABALANCE").toInt(), 1285);
    EXPECT_TRUE(v.cmdTransferir->Enabled());
    EXPECT_TRUE(v.isVisible());  // another run may follow
}

TEST_F(Importar, UnaImportacionSinErroresLoCelebra) {
    Escribe("101|||1||||||\r\n");
    frmTransferencia v;
    Abre(v);
    arnes::Clic(v.cmdTransferir);
    EXPECT_EQ(esc.textos(), QStringList{QString::fromUtf8("La importación fue satisfactoria.")});
    EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Exclamacion);
    // A run with no rejected lines leaves no error file.
    EXPECT_FALSE(QFile::exists(errores()));
}

TEST_F(Importar, UnArchivoRechazadoNoTocaNada) {
    Fila("101", {{"mov_ejerci_d", "1"}});
    // Eight separators where an accepted line has nine, so the whole file is refused for its
    // number of fields.
    Escribe("101|||1|||||\r\n");
    frmTransferencia v;
    Abre(v);
    arnes::Clic(v.cmdTransferir);
    EXPECT_EQ(esc.textos(),
              QStringList{QString::fromUtf8(
                  "El archivo de importación no tiene el número de campos correctos")});
    // The idle caption is back, not "0 Rechazados", because a refused file resets the labels.
    EXPECT_EQ(v.lblRechazados->Caption(), "0          Registros Rechazados");
    EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPFKZABALANCE").toInt(), 1);
    esc.limpia();
    // Nine separators but an "x" after the last one, which leads to the other refusal. The same
    // dialog is used, so this also shows that it can run again after a refusal.
    Escribe("101|||1||||||x\r\n");
    arnes::Clic(v.cmdTransferir);
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].titulo, "Error en archivo a cargar");
    EXPECT_FALSE(QFile::exists(errores()));
    EXPECT_EQ(Valor("101", "mov_ejerci_d"), "1");
}

TEST_F(Importar, SinArchivoOSinCarpeta) {
    // The folder exists but no file is written to it, so the run ends in the message for a missing
    // file.
    frmTransferencia v;
    Abre(v);
    arnes::Clic(v.cmdTransferir);
    EXPECT_EQ(esc.textos(),
              QStringList{"En la ruta indicada, no se encuentra el archivo a transferir, verifique "
                          "la ruta"});
    EXPECT_TRUE(v.cmdTransferir->Enabled());
    esc.limpia();
    // Emptied directly, without moving the folder list, to reach the branch of Transferencia that
    // passes an empty file name.
    v.RutaImportacion.clear();
    arnes::Clic(v.cmdTransferir);
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].titulo, "Mensaje");
    EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Informacion);
}

TEST_F(Importar, SalirDuranteLaCorridaNoCambiaNada) {
    Fila("101", {{"mov_ejerci_d", "1"}});
    QByteArray lineas;
    // Repeated lines for one account give the run enough work for a cancellation to arrive before
    // it ends.
    for (int i = 0; i < 50; ++i) lineas += "101|||5||||||\r\n";
    Escribe(lineas);
    frmTransferencia v;
    Abre(v);
    // A zero timer fires only when events are processed, so the click on Salir can arrive through
    // the progress callback while the import is running.
    QTimer::singleShot(0, &v, [&] { arnes::Clic(v.cmCancelar); });
    arnes::Clic(v.cmdTransferir);
    EXPECT_TRUE(v.Cancelado);
    EXPECT_FALSE(v.isVisible());
    // Neither a refusal nor praise is shown after a cancelled run.
    EXPECT_TRUE(esc.textos().isEmpty());
    // The seeded row is still the only one and keeps its amount, so the cancelled import left no
    // partial result.
    EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPFKZABALANCE").toInt(), 1);
    EXPECT_EQ(Valor("101", "mov_ejerci_d"), "1");
}

}  // namespace
