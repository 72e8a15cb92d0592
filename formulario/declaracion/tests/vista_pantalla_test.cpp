// The declaration form on a 1366x768 screen (the run's offscreen screen has
// that size): it opens inside the screen, its first page shows whole without
// a scroll bar and every top-level tab reads whole, for a new declaration
// and for stored ones of both plans; the trial balance's account names read
// whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <QToolTip>

#include "comun/datos/datos.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/usuario_forma.h"
#include "formulario/shell/estado.h"
#include "pruebas/estado_programa.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

using namespace controles;
using namespace declaracion;

namespace {

const QString kRuc = QStringLiteral("20100000001");

class Pantalla : public pruebas::SuiteInstalada, public ::testing::WithParamInterface<int> {
protected:
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        suite().agregaUsuario("USUARIO", "0");
        suite().agregaContribuyente(kRuc, "EMPRESA UNO SAC");
    }

    void SetUp() override {
        pruebas::ApuntaEstado(db(), util);
        estado::UsuarioSistema = "USUARIO";
        for (const char* t : {"CAB", "DET"}) db().ejecuta("DELETE FROM " + QString::fromLatin1(t));
    }
    void TearDown() override { pruebas::SueltaEstado(); }

    arnes::Escenario esc;
    utilitario::Utilitario util;
};

TEST_P(Pantalla, PrimeraPaginaEnteraSinBarraYPestanasEnteras) {
    const QSize pantalla = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_EQ(pantalla, QSize(1366, 768)) << "the run's screen is not the one this test needs";
    const int plan = GetParam();
    if (plan > 0)
        for (const auto& [c, v] : std::vector<std::pair<QString, QString>>{
                 {"805", "0"}, {"213", "1"}, {"870", QString::number(plan)}, {"878", "0"}})
            pruebas::InsertaFila(db(), "DET", {{"casilla", c}, {"i_valor", v}});
    FrmKXI f;
    if (plan > 0) {
        f.Contexto.ModoApertura = 1;
        f.Contexto.RucDeclarante = kRuc;
        f.Contexto.RazonSocial = "EMPRESA UNO SAC";
    }
    ASSERT_TRUE(f.Carga());
    arnes::Muestra(&f);
    arnes::Procesa();

    EXPECT_LE(f.width(), pantalla.width());
    EXPECT_LE(f.height(), pantalla.height());
    ASSERT_EQ(f.SSTab1->Tab(), 0);
    ASSERT_EQ(f.SSTab2->Tab(), 0);
    auto* desliza = qobject_cast<QScrollArea*>(
        f.findChild<QWidget*>("SSTab2_pagina0")->parentWidget()->parentWidget());
    ASSERT_TRUE(desliza);
    EXPECT_FALSE(desliza->verticalScrollBar()->isVisible());
    EXPECT_FALSE(desliza->horizontalScrollBar()->isVisible());

    for (Pestanas* tira : {f.SSTab1, f.SSTab2}) {
        const QTabBar* bar = tira->tabBar();
        // the strip's tabs are all inside the window and inside their bar
        EXPECT_TRUE(f.rect().contains(QRect(bar->mapTo(&f, QPoint()), bar->size())));
        for (int i = 0; i < tira->Tabs(); ++i) {
            if (!tira->TabVisible(i)) continue;
            SCOPED_TRACE((tira->objectName() + QString::number(i)).toStdString());
            const QRect r = tira->RectPestana(i);
            EXPECT_TRUE(bar->rect().contains(r));
            EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(tira->TabCaption(i)));
        }
    }
    // the top strip's seven pages on one row
    EXPECT_EQ(f.SSTab1->tabBar()->height(), f.SSTab1->RectPestana(0).height());
}

INSTANTIATE_TEST_SUITE_P(NuevaYPlanes, Pantalla, ::testing::Values(0, 1, 2));

// The trial balance of the installed chart at the form's opening size: the
// names' column takes the grid's room beside the code, so that every name
// of the chart shows whole; a name wider still (an account of 80 wide
// letters, the working table's longest) shows whole in the cell's tool tip.
class PantallaBalance : public declaracion::prueba::FormaUsuario {
protected:
    void TearDown() override {
        estado::Base().ejecuta("DELETE FROM FKYABALCUEN WHERE codigo = '999999'");
        FormaUsuario::TearDown();
    }
};

TEST_F(PantallaBalance, LasCuentasSeLeenEnteras) {
    const QString ancha(80, QLatin1Char('W'));
    pruebas::InsertaFila(
        estado::Base(), "FKYABALCUEN",
        {{"formulario", "0KZO"}, {"plan", "2"}, {"codigo", "999999"}, {"descrip", ancha}});
    const QSize apertura = FrmKXI().size();  // the form's size on this screen
    nueva();
    form->resize(apertura);
    ASSERT_TRUE(u->Clic("OptActEco(1)"));
    pasaIdentificacion();
    ASSERT_TRUE(u->Clic("grdBalanceAPP"));
    arnes::Procesa();
    auto* g = form->Control<GrillaDatos>("grdBalanceAPP");
    QTableView* t = g->Tabla();
    const int nombres = g->Columna(QStringLiteral("descrip"))->Index();
    ASSERT_GT(g->Filas(), 900) << "the chart's accounts";
    EXPECT_EQ(t->columnViewportPosition(nombres) + t->columnWidth(nombres), t->viewport()->width())
        << "the room beside the code";
    int ancho = -1;
    QStringList cortados;
    for (int r = 0; r < g->Filas(); ++r) {
        const QString nombre = g->TextoCelda(r, nombres);
        if (nombre == ancha)
            ancho = r;
        else if (t->fontMetrics().horizontalAdvance(nombre) + 8 > t->columnWidth(nombres))
            cortados << nombre;
    }
    EXPECT_TRUE(cortados.isEmpty())
        << cortados.size() << " cut, the first: " << cortados.value(0).toStdString();
    ASSERT_GE(ancho, 0);
    ASSERT_LT(t->columnWidth(nombres), t->fontMetrics().horizontalAdvance(ancha) + 8);
    t->scrollTo(t->model()->index(ancho, nombres));
    arnes::Procesa();
    const QPoint medio = t->visualRect(t->model()->index(ancho, nombres)).center();
    QHelpEvent encima(QEvent::ToolTip, medio, t->viewport()->mapToGlobal(medio));
    QApplication::sendEvent(t->viewport(), &encima);
    EXPECT_EQ(QToolTip::text(), ancha);
}

}  // namespace
