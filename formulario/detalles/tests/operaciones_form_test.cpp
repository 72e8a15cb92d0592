// The special-operations registers opened from their sections of the
// declaration form, on an installed suite with the demo taxpayers: a user
// adds and modifies rows and sees them in the sections' grids.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "comun/datos/datos.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/detalles/operaciones/frmdetalledesuso.h"
#include "formulario/detalles/operaciones/frmdetalledirecto.h"
#include "formulario/detalles/operaciones/frmoperacfinancieras.h"
#include "formulario/detalles/operaciones/frmperdidasextraord.h"
#include "formulario/detalles/operaciones/frmrentainternacional.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "suite/demo.h"

using controles::ListaDesplegable;

namespace {

// Number of the first demo taxpayer. The test takes the name from the same index, so both must
// keep pointing at one entry.
const QString kDeclarante = suite::Contribuyentes()[0].ruc;

// Returns the index of the first entry whose code equals codigo, or -1 when none does. The code is
// read from the first three characters or, with alFinal, from the last ten, trimmed in both cases.
// A code longer than three characters can therefore be matched only with alFinal.
int Item(ListaDesplegable* l, const QString& codigo, bool alFinal = false) {
    for (int i = 0; i < l->ListCount(); ++i) {
        const QString t = l->List(i);
        if ((alFinal ? t.right(10).trimmed() : t.left(3).trimmed()) == codigo) return i;
    }
    return -1;
}

// Fixture for the five registers that the declaration form opens. The steps drive the dialogs,
// while the checks read the form's grids and the temporary tables.
class SeccionesOperaciones : public detalles::prueba::RegistroEnFecha {
protected:
    // Names two tables per register, the TMP one and its namesake without the prefix. The test
    // needs them empty at the start, because it expects exact row counts and numbers that begin at
    // 1.
    QStringList aVaciar() const override {
        return {"TMPFKXEPEREXTRA", "FKXEPEREXTRA", "TMPFKXUOPERFIN", "FKXUOPERFIN",
                "TMPFKXUDESUSO",   "FKXUDESUSO",   "TMPFKZEGASINV",  "FKZEGASINV",
                "TMPFKZIIDERTA",   "FKZIIDERTA"};
    }
    // The window the dispatcher opens next runs the step, shown.
    void Paso(std::function<void(controles::Ventana*)> paso) { Guion({std::move(paso)}); }
    // Counts the rows in the form's grid, not in the table, so a section that saved but did not
    // refresh would fail.
    int Filas(declaracion::FrmKXI& f, const char* grilla) {
        return f.Control<controles::GrillaDatos>(QString::fromLatin1(grilla))->Filas();
    }
    arnes::Escenario esc;
};

// One form goes through the sections in sequence, and the last check compares the whole list of
// opened windows. A new opening anywhere needs its entry in that list, at the same position.
TEST_F(SeccionesOperaciones, CadaSeccionAgregaYModificaSusFilasYLasMuestra) {
    declaracion::FrmKXI form;
    form.Contexto.RucDeclarante = kDeclarante;
    form.Contexto.RazonSocial = suite::Contribuyentes()[0].nombre;
    form.Contexto.ModoApertura = 1;
    ASSERT_TRUE(form.Carga()) << esc.textos().join(" | ").toStdString();
    // Drops whatever the load reported, so that the check for no messages at the end judges the
    // steps alone.
    esc.limpia();

    // Two losses in one opening, then the first one modified.
    Paso([](controles::Ventana* w) {
        auto& v = *qobject_cast<detalles::frmPerdidasExtraord*>(w);
        // Accepting an added loss leaves the dialog open and cleared, which lets the second turn
        // type into the same window.
        for (const char* fecha : {"10052018", "11052018"}) {
            arnes::Escribe(v.mkePerdidaExtraord, fecha);
            arnes::Clic((*v.OptPerdidaExtraorIndem)[0]);
            // Answering yes here closes the question about judicial proof, so the loss is complete
            // with two answers and one amount.
            arnes::Clic((*v.OptPerdExtraorHInutil)[1]);
            arnes::Escribe((*v.txtValor)[0], "900");
            arnes::Clic(v.BotonAceptar());
        }
        arnes::Clic(v.BotonSalir());
    });
    // The step has to be registered before this click, because the click opens the window that
    // consumes it. Index 0 adds a row and index 1, used below, modifies one.
    form.Lanzador_Click("cmdPerdidasExtraord", 0);
    EXPECT_EQ(Filas(form, "grdPerdidasExtraord"), 2);
    Paso([](controles::Ventana* w) {
        auto& v = *qobject_cast<detalles::frmPerdidasExtraord*>(w);
        EXPECT_EQ(v.Contexto.Accion, 2);
        // No row was picked in the grid, so the modification opens on the first loss.
        EXPECT_EQ(v.mkePerdidaExtraord->Text(), "10/05/2018");
        // The key goes after the loaded amount instead of replacing it: "900" becomes "9005".
        arnes::Escribe((*v.txtValor)[0], "5");
        // When modifying, the accept also closes the dialog, so no click on the exit follows.
        arnes::Clic(v.BotonAceptar());
    });
    form.Lanzador_Click("cmdPerdidasExtraord", 1);
    // The inner query sorts by loss number before the amounts are joined. The first loss shows its
    // new amount and the second keeps 900.
    EXPECT_EQ(db().escalar("SELECT group_concat(mto_caso_fort) FROM (SELECT mto_caso_fort FROM "
                           "TMPFKXEPEREXTRA ORDER BY num_corr_perd)")
                  .toString(),
              "9005,900");

    // Both kinds of contracts, each in its grid.
    for (const char* boton : {"cmdOperAdminis", "cmdAdministradorOper"}) {
        Paso([](controles::Ventana* w) {
            auto& v = *qobject_cast<detalles::frmOperacFinancieras*>(w);
            arnes::Elige(v.cboTipoDoc, Item(v.cboTipoDoc, "01"));
            arnes::Escribe(v.txtNumDoc, "12345678");
            // The button decides IndTipoOper. Putting it in the name lets the query below prove
            // that each contract was saved under its own kind.
            arnes::Escribe(v.txtDesNomRazon, "PEREZ " + v.IndTipoOper);
            arnes::Escribe(v.mkeFecContrato, "01012018");
            arnes::Clic((*v.optPlazoDuracion)[1]);
            arnes::Clic(v.BotonAceptar());
            arnes::Clic(v.BotonSalir());
        });
        form.Lanzador_Click(boton, 0);
    }
    // The table now holds two contracts, yet each grid shows one, so each section filters by its
    // kind.
    EXPECT_EQ(Filas(form, "grdOperAdministradas"), 1);
    EXPECT_EQ(Filas(form, "grdAdmistOperaciones"), 1);
    // Both contracts carry correlative 1, so the numbering restarts for each kind.
    EXPECT_EQ(db().escalar("SELECT group_concat(ind_tipo_oper || ':' || correl_cont || ':' || "
                           "des_nom_razon) FROM TMPFKXUOPERFIN")
                  .toString(),
              "1:1:PEREZ 1,2:1:PEREZ 2");

    // An asset out of use: the grid shows the document type's short name.
    Paso([](controles::Ventana* w) {
        auto& v = *qobject_cast<detalles::frmDetalleDesuso*>(w);
        // This list keeps its code at the end of the text, unlike the document types below, which
        // have it at the front.
        arnes::Elige(v.cboInformeElabPor, Item(v.cboInformeElabPor, "4", true));
        arnes::Escribe(v.txtNumInforme, "INF1");
        arnes::Escribe(v.mkeFecInfTecnico, "01022019");
        arnes::Elige(v.cboTipoDoc, Item(v.cboTipoDoc, "01"));
        arnes::Escribe(v.txtNumDoc, "12345678");
        arnes::Escribe(v.txtDesNomRazon, "PEREZ");
        arnes::Escribe(v.txtNumColegiatura, "C1");
        arnes::Escribe(v.txtBien, "700");
        arnes::Escribe(v.mkeFecDesuso, "01062018");
        arnes::Clic(v.BotonAceptar());
        arnes::Clic(v.BotonSalir());
    });
    form.Lanzador_Click("cmdDistribucion", 0);
    EXPECT_EQ(Filas(form, "grdDesuso"), 1);
    EXPECT_EQ(form.Control<controles::GrillaDatos>("grdDesuso")->Texto("tip_documento").trimmed(),
              "DNI");

    // A project on each page, from one counter.
    Paso([](controles::Ventana* w) {
        auto& v = *qobject_cast<detalles::frmDetalleDirecto*>(w);
        EXPECT_EQ(v.IndBeneficio, "1");
        arnes::Clic((*v.optVinculo)[1]);
        arnes::Escribe(v.txtDesProyecto, "UNO");
        for (int i : {0, 1, 2}) arnes::Escribe((*v.txtMonto)[i], "10");
        arnes::Clic(v.BotonAceptar());
        arnes::Clic(v.BotonSalir());
    });
    form.Lanzador_Click("cmdDirecto", 0);
    Paso([](controles::Ventana* w) {
        auto& v = *qobject_cast<detalles::frmDetalleDirecto*>(w);
        EXPECT_EQ(v.IndBeneficio, "2");
        // The first project was saved from the other page and took number 1. Unlike the contracts,
        // the projects share their numbering across both kinds.
        EXPECT_EQ(v.CorrelProyecto, "2");
        arnes::Clic((*v.optRealizo)[1]);
        arnes::Clic((*v.optVinculo)[2]);
        arnes::Escribe(v.txtDesProyecto, "DOS");
        for (int i : {0, 1, 2, 3}) arnes::Escribe((*v.txtMonto)[i], "10");
        arnes::Elige(v.cboBeneficio, 0);
        arnes::Clic(v.BotonAceptar());
        arnes::Clic(v.BotonSalir());
    });
    form.Lanzador_Click("cmdIndirecto", 0);
    EXPECT_EQ(Filas(form, "grdDirecto"), 1);
    EXPECT_EQ(Filas(form, "grdIndirecto"), 1);

    // An international income: the dialog closes on its accept.
    Paso([](controles::Ventana* w) {
        auto& v = *qobject_cast<detalles::frmRentaInternacional*>(w);
        EXPECT_EQ(v.CorrelRenta, "1");
        // These lists are reached by key, not by position. Item trims the three characters it
        // reads, which is what lets the two-letter code "ZA" match.
        arnes::Elige(v.cboInternacional.at(864), Item(v.cboInternacional.at(864), "003"));
        arnes::Elige(v.cboInternacional.at(450), Item(v.cboInternacional.at(450), "ZA"));
        arnes::Elige(v.cboInternacional.at(865), Item(v.cboInternacional.at(865), "002"));
        arnes::Escribe((*v.txtDes)[0], "2500");
        arnes::Clic(v.BotonAceptar());
    });
    form.Lanzador_Click("cmdInternacional", 0);
    EXPECT_EQ(Filas(form, "grdInternacional"), 1);

    // Covers every step since the messages were cleared, so a warning in any dialog fails here
    // even if its row was saved.
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join(" | ").toStdString();
    // Eight openings in order: two for losses, two for contracts, one for the asset, two for
    // projects and one for the income.
    EXPECT_EQ(abiertas_,
              (QStringList{"frmPerdidasExtraord", "frmPerdidasExtraord", "frmOperacFinancieras",
                           "frmOperacFinancieras", "frmDetalleDesuso", "frmDetalleDirecto",
                           "frmDetalleDirecto", "frmRentaInternacional"}));
}

}  // namespace
