/*
 * Opens the one query window, FrmConsultas, in each of its modes and compares its title, column
 * captions and rows with known data. The mode is taken from estado::OpcionMenu and the database
 * from estado, so both are set before the window is built. The rows come from PARAM, which is
 * filled once for the whole suite.
 */
#include <gtest/gtest.h>

#include "comun/datos/datos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/frmconsultas.h"
#include "pruebas/suite_instalada.h"

namespace {

class Consultas : public pruebas::SuiteInstalada {
protected:
    // The base class goes first because it provides the database used here. The old rows of the
    // three lists are removed so that the expected rows are the full content of each grid.
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        datos::Base& base = db();
        base.ejecuta("DELETE FROM PARAM WHERE Numero IN ('004', '976', '404')");
        const QStringList filas[] = {
            {"004", "00", "NINGUNO"},
            {"004", "02", "BANCO DE CREDITO DEL PAIS CON UN NOMBRE MUY LARGO QUE SE CORTA"},
            {"004", "01", "BANCO DE LA NACION"},
            {"976", "9232", "URUGUAY"},
            {"976", "9028", "ALEMANIA"},
            {"404", "20170101", "4050"},
            {"404", "20180101", "4150.00"},
        };
        for (const QStringList& f : filas)
            base.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                         {f[0], f[1], f[2]});
    }
    void SetUp() override {
        // The database is only lent to estado: TearDown resets the state and does not close it,
        // since the next test uses it again.
        estado::BaseDatos = &db();
        estado::ArchivoBase = suite().archivoBase();
    }
    void TearDown() override { estado::Reinicia(); }

    // Joins the first two columns of each row, as in "9028|ALEMANIA", so a whole grid can be
    // compared as a list.
    static QStringList Filas(const controles::GrillaDatos& g) {
        QStringList r;
        for (int i = 0; i < g.Filas(); ++i) r << g.TextoCelda(i, 0) + "|" + g.TextoCelda(i, 1);
        return r;
    }
};

}  // namespace

TEST_F(Consultas, CadaConsultaConSuTituloColumnasYOrden) {
    struct Caso {
        short opcion;
        QString titulo, col0, col1;
        QStringList filas;
    };
    // The stored values differ from those shown: 20180101 appears as 01/01/2018 with the newest
    // first, 4150.00 as 4150, the long bank name is cut to 36 characters and the bank with code 00
    // is left out. Countries come by name, so ALEMANIA precedes URUGUAY although its row was
    // inserted later.
    const Caso casos[] = {
        {3, "UIT", "Fecha", "Valor", {"01/01/2018|4150", "01/01/2017|4050"}},
        // A fresh window after the UIT shows the usual captions again.
        {1,
         "Bancos",
         "Código",
         "Descripción",
         {"02|BANCO DE CREDITO DEL PAIS CON UN NOM", "01|BANCO DE LA NACION"}},
        {2, "Paises", "Código", "Descripción", {"9028|ALEMANIA", "9232|URUGUAY"}},
    };
    arnes::Escenario esc;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        estado::OpcionMenu = c.opcion;
        FrmConsultas v;
        arnes::Muestra(&v);
        EXPECT_EQ(v.windowTitle(), c.titulo);
        EXPECT_EQ(v.HelpContextID, 1036);
        EXPECT_EQ(v.grdBancos->Columna(0).Caption(), c.col0);
        EXPECT_EQ(v.grdBancos->Columna(1).Caption(), c.col1);
        QStringList filas = Filas(*v.grdBancos);
        QStringList esperadas = c.filas;
        // The banks come in the engine's order.
        if (c.opcion == 1) filas.sort(), esperadas.sort();
        EXPECT_EQ(filas, esperadas);
        EXPECT_TRUE(v.grdBancos->Enabled());
        arnes::Clic(v.CmdSalir);
        EXPECT_FALSE(v.isVisible());
    }
    EXPECT_TRUE(esc.textos().isEmpty());
}

TEST_F(Consultas, SinFilasLaGrillaQuedaDeshabilitada) {
    arnes::Escenario esc;
    // PARAM is not refilled between tests, so a test that needs the countries has to run before
    // this one.
    db().ejecuta("DELETE FROM PARAM WHERE Numero = '976'");
    estado::OpcionMenu = 2;
    FrmConsultas v;
    arnes::Muestra(&v);
    EXPECT_EQ(v.grdBancos->Filas(), 0);
    EXPECT_FALSE(v.grdBancos->Enabled());
    EXPECT_TRUE(esc.textos().isEmpty());
}
