// The identification answers that carry their consequences through the form,
// on a form that is never shown: each reaction from a start state to an end
// state, the cascades that run one another, and the ITAN answers with the
// assistant rows they delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/estado.h"
#include "pruebas/filas.h"

using namespace controles;
using namespace declaracion;

namespace {

// Adds short readers to the shared test form, so a case reads as answers given and states
// expected. Choosing an answer goes through the inherited elige, which takes a family and an
// index.
struct Forma : prueba::Forma {
    // Another name for the inherited form, not a second one.
    FrmKXI& f = form;
    // Tells whether option i is the chosen one; a family that does not exist gives false instead
    // of a crash.
    bool sel(const char* familia, int i) const {
        auto* o = f.Opciones(QString::fromLatin1(familia));
        return o && o->Seleccionado() == i;
    }
    // Index of the chosen option, or -1 when the question is unanswered. The family must exist,
    // since the pointer is not checked.
    int elegido(const char* familia) const {
        return f.Opciones(QString::fromLatin1(familia))->Seleccionado();
    }
    bool hab(const QString& nombre) const { return HabilitadoPropio(f.Control(nombre)); }
    // Elements are found by their indexed name: family OptZona with 1 is looked up as
    // "OptZona(1)".
    bool habElem(const char* familia, int i) const {
        return hab(NombreElemento(QString::fromLatin1(familia), i));
    }
    bool etq(int n) const { return HabilitadoPropio(f.Label1.at(n)); }
    // A parameter item whose last ten characters carry the code, chosen.
    void lista(const char* nombre, const QString& codigo) {
        // For code "5" the text is "Item" padded to 60 characters, then nine spaces and the 5: 70
        // characters, with the code in the last ten.
        auto* l = f.Control<ListaDesplegable>(QString::fromLatin1(nombre));
        l->AddItem(QString("Item").leftJustified(60) + codigo.rightJustified(10));
        // Chooses the item just added, which is the last. Calling this twice on one list therefore
        // leaves two items and moves the choice to the newer one.
        l->setListIndex(l->ListCount() - 1);
    }
    CasillaVerificacion* chk(int i) {
        return f.Control<CasillaVerificacion>(NombreElemento("chkItanPagos", i));
    }
    // The start of an ordinary domiciled taxpayer: every question "No".
    void ordinario() {
        // OptDonaciones is not among the questions answered here.
        for (const char* o :
             {"OptBeneficiosTrib", "OptConvEstab", "OptTipoCont", "OptInafectacion"})
            elige(o, 0);
        // Answering marks the form as modified, so the flag is cleared to let a case see its own
        // changes.
        f.Modificado = false;
    }
};

// Gives each case the engine, the global state the form reads and empty tables. Forms are local to
// the test bodies, so they are gone before the engine and the utilities held here.
class Respuestas : public ::testing::Test {
protected:
    void SetUp() override {
        estado::ArchivoBase = s.suite.base().ruta();
        // The global keeps a plain pointer to a member of this fixture, so it is good just while
        // the fixture lives.
        estado::objUtilitario = &util;
        // The database is read from the global each time the provider is called, not captured now.
        InstalaProveedorBase([] { return estado::BaseDatos; });
        // The row counts below are absolute, so no row from elsewhere may remain in these tables.
        for (const char* t : {"TMPACTA", "TMPFKZIDONAC", "TMPFKXUREOEMP", "DET", "CAB", "ACTA"})
            s.suite.base().ejecuta("DELETE FROM " + QString::fromLatin1(t));
    }
    // Takes the provider out again, so controls built later do not inherit this one.
    void TearDown() override { InstalaProveedorBase(nullptr); }
    // The condition is pasted into the SQL as it stands; "1=1" counts the whole table.
    int cuenta(const QString& donde) {
        return s.suite.base().escalar("SELECT count(*) FROM TMPACTA WHERE " + donde).toInt();
    }
    // One assistant row with amount 10. The cases below use types '7' and '9', which go with boxes
    // 126 and 131.
    void asistente(const char* tipo, const char* periodo) {
        s.fila("TMPACTA", {{"per_pag", periodo}, {"tipo_asist", tipo}, {"saluti", "10"}});
    }
    prueba::SuiteMotor s;
    utilitario::Utilitario util;
};

// ------------------------------------------------------------ exoneration

TEST_F(Respuestas, ExoneracionSiCierraLasOtrasPreguntas) {
    // The consequences on questions and pages are the same with and without loading; the modified
    // flag and box 610 are where the two runs differ.
    for (bool cargando : {false, true}) {
        SCOPED_TRACE(cargando);
        Forma p;
        p.ordinario();
        // A value other than 0, so that the reset of 610 below can be noticed.
        p.pon(610, "1.5");
        p.f.Cargando = cargando;
        p.elige("OptTipoCont", 1);
        // never marked modified while loading (the load's end takes what
        // it left as the stored state)
        EXPECT_EQ(p.f.Modificado, !cargando);
        p.f.Cargando = false;
        // The answer is also kept as text, under its own number in this array.
        EXPECT_EQ(p.f.ValoresIdentificacion[803], "1");
        EXPECT_TRUE(p.hab("cboBaseLegalExonera"));
        EXPECT_EQ(p.f.Control<ListaDesplegable>("cboBaseLegalExonera")->BackColor(),
                  texto::vbWhite);
        // Unanswered and locked are separate facts: the choice is removed and both options are
        // disabled.
        for (const char* o :
             {"OptInafectacion", "OptDonaciones", "OptConvEstab", "OptBeneficiosTrib"}) {
            EXPECT_EQ(p.elegido(o), -1) << o;
            EXPECT_FALSE(p.habElem(o, 0) || p.habElem(o, 1)) << o;
        }
        EXPECT_FALSE(p.hab("Frame14"));
        EXPECT_FALSE(p.hab("Frame15"));
        // Visibility and enabling are two flags of a page, and the Yes must turn off both.
        EXPECT_FALSE(p.f.SSTab2->TabVisible(4));
        EXPECT_FALSE(p.f.SSTab2->TabEnabled(4));
        EXPECT_FALSE(VisiblePropio(p.f.Marco("FrameArrastre2005")));
        EXPECT_EQ(p.t(113), "0");  // exonerated: no tax
        // Resetting 610 belongs to a live answer, so the loading run makes no claim about it here.
        if (!cargando) {
            EXPECT_EQ(p.t(610), "0");
        }
    }
}

// A No after a Yes unlocks the four questions but does not bring back the answers that the Yes
// removed.
TEST_F(Respuestas, ExoneracionSiYLuegoNoDejaLasPreguntasSinResponder) {
    Forma p;
    p.ordinario();
    p.elige("OptTipoCont", 1);
    p.elige("OptTipoCont", 0);
    EXPECT_EQ(p.f.ValoresIdentificacion[803], "0");
    EXPECT_FALSE(p.hab("cboBaseLegalExonera"));
    for (const char* o :
         {"OptInafectacion", "OptDonaciones", "OptConvEstab", "OptBeneficiosTrib"}) {
        EXPECT_TRUE(p.habElem(o, 0) && p.habElem(o, 1)) << o;
        EXPECT_EQ(p.elegido(o), -1) << o;
    }
    // the four questions unanswered: the region page stays as the Yes left it
    EXPECT_FALSE(p.f.SSTab2->TabVisible(4));
    EXPECT_FALSE(p.f.SSTab2->TabEnabled(4));

    // a No from an ordinary taxpayer shows the region page
    Forma q;
    // The page is turned off by hand first; finding it on afterwards can then come from the No
    // alone.
    q.ordinario();
    q.f.SSTab2->setTabVisible(4, false);
    q.f.SSTab2->setTabEnabled(4, false);
    // ordinario already chose option 0, so the handler is called directly instead of counting on a
    // change of choice.
    q.f.OptTipoCont_Click(0);
    EXPECT_TRUE(q.f.SSTab2->TabVisible(4));
    EXPECT_TRUE(q.f.SSTab2->TabEnabled(4));
}

// With the agreement at Yes, an exoneration No empties a typed 113 in live use, and leaves "5,000"
// alone while loading.
TEST_F(Respuestas, ExoneracionNoConConvenioVaciaLa113) {
    for (bool cargando : {false, true}) {
        Forma p;
        p.ordinario();
        p.elige("OptConvEstab", 1);
        p.pon(113, "5,000");
        p.f.Cargando = cargando;
        p.f.OptTipoCont_Click(0);
        p.f.Cargando = false;
        // the agreement keeps 113 open for typing: emptied, not recomputed
        EXPECT_EQ(p.t(113), cargando ? "5,000" : "") << cargando;
    }
}

// Each list has one code here that opens its free text, and the codes differ: "5" opens box 216
// for the exoneration list, while the non-taxability list needs "6" for box 222.
TEST_F(Respuestas, ListasDeBaseLegalAbrenSuTextoLibre) {
    struct Caso {
        const char* lista;
        const char* codigo;
        int casilla;
        int etiqueta;
        bool abre;
    } casos[] = {
        {"cboBaseLegalExonera", "5", 216, 15, true},   {"cboBaseLegalExonera", "3", 216, 15, false},
        {"cboBaseLegalExonera", "6", 216, 15, false},  {"cboBaseLegalInafecta", "6", 222, 34, true},
        {"cboBaseLegalInafecta", "5", 222, 34, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.lista) + " " + c.codigo);
        Forma p;
        // Starts from another code, so that the second choice is a real change and runs the
        // reaction.
        p.lista(c.lista, "1");
        // The box is forced open and filled before the choice under test, so a closed and empty
        // box at the end is the work of that choice.
        p.f.txtValor[c.casilla].setEnabled(true);
        p.pon(c.casilla, "TEXTO");
        p.lista(c.lista, c.codigo);
        EXPECT_EQ(p.f.txtValor[c.casilla].Enabled(), c.abre);
        EXPECT_EQ(p.etq(c.etiqueta), c.abre);
        // A code that opens the box also keeps its text; a code that closes it wipes the text.
        EXPECT_EQ(p.t(c.casilla), c.abre ? "TEXTO" : "");
        // clearing the choice closes and empties it
        p.pon(c.casilla, "TEXTO");
        // Index -1 is no choice at all, and it must close the box even after a code that had
        // opened it.
        p.f.Control<ListaDesplegable>(c.lista)->setListIndex(-1);
        EXPECT_FALSE(p.f.txtValor[c.casilla].Enabled());
        EXPECT_EQ(p.t(c.casilla), "");
    }
}

TEST_F(Respuestas, PreguntasSimples) {
    Forma p;
    p.elige("optIns", 1);
    EXPECT_TRUE(p.hab("fraArrPer"));
    // Gives the dependent question an answer, so the No that follows has something to clear.
    p.elige("optSistema", 1);
    p.elige("optIns", 0);
    EXPECT_EQ(p.elegido("optSistema"), -1);
    EXPECT_FALSE(p.hab("fraArrPer"));

    p.elige("OptContMonExt", 1);
    // The options of this dependent question are numbered 1 and 2, not from 0.
    EXPECT_TRUE(p.habElem("OptDecPagMonExt", 1) && p.habElem("OptDecPagMonExt", 2));
    p.elige("OptDecPagMonExt", 2);
    p.elige("OptContMonExt", 0);
    EXPECT_EQ(p.elegido("OptDecPagMonExt"), -1);
    EXPECT_FALSE(p.habElem("OptDecPagMonExt", 1) || p.habElem("OptDecPagMonExt", 2));

    // The page of SSTab3 follows the answer directly, shown by the Yes and hidden by the No.
    p.elige("OptActEco", 1);
    EXPECT_TRUE(p.f.SSTab3->TabVisible(3));
    EXPECT_EQ(p.f.ValoresIdentificacion[821], "1");
    p.elige("OptActEco", 0);
    EXPECT_FALSE(p.f.SSTab3->TabVisible(3));
    EXPECT_EQ(p.f.ValoresIdentificacion[821], "0");

    auto caption = [&](const char* n) { return p.f.Control<Etiqueta>(n)->Caption(); };
    p.elige("Optmetodo", 0);
    EXPECT_TRUE(caption("lblmetodoA")
                    .startsWith("Asignar a cada ejercicio gravable la renta bruta "
                                "que resulte de aplicar"));
    // The two methods have a label each, and choosing one empties the label of the other.
    p.elige("Optmetodo", 1);
    EXPECT_TRUE(caption("lblmetodob").endsWith("los costos correspondientes a tales trabajos"));
    EXPECT_EQ(caption("lblmetodoA"), "");
    // a double click deselects and leaves the description shown
    emit p.f.Opciones("Optmetodo")->DblClick(1);
    // Here the choice and its text part ways: nothing is selected, yet the description stays.
    EXPECT_EQ(p.elegido("Optmetodo"), -1);
    EXPECT_FALSE(caption("lblmetodob").isEmpty());
}

// ------------------------------------------------------------ non-taxability

TEST_F(Respuestas, InafectacionSiYLuegoNo) {
    Forma p;
    p.ordinario();
    // ITF starts at Yes so that the forced No further down is a visible change.
    p.elige("OptITF", 1);
    // Seven boxes get a value, so each one found empty later was emptied by the Yes.
    for (int n : {137, 138, 139, 505, 146, 180, 144}) p.pon(n, "9");
    // Cleared again after the preparation, so the flag checked at the end of the Yes belongs to
    // the Yes.
    p.f.Modificado = false;

    p.elige("OptInafectacion", 1);
    EXPECT_EQ(p.f.ValoresIdentificacion[217], "1");
    EXPECT_TRUE(p.hab("cboBaseLegalInafecta"));
    EXPECT_FALSE(p.f.txtValor[144].Enabled());
    for (int n : {137, 138, 139, 505, 146, 180, 144}) EXPECT_EQ(p.t(n), "") << n;
    // These two questions are answered No by the cascade, unlike the four below, which lose their
    // answer.
    EXPECT_TRUE(p.sel("OptReorganizacion", 0));
    EXPECT_TRUE(p.sel("OptITF", 0));
    EXPECT_FALSE(p.habElem("OptITF", 0) || p.habElem("OptITF", 1));
    for (const char* o : {"OptTipoCont", "OptDonaciones", "OptConvEstab", "OptBeneficiosTrib"}) {
        EXPECT_EQ(p.elegido(o), -1) << o;
        EXPECT_FALSE(p.habElem(o, 0) || p.habElem(o, 1)) << o;
    }
    for (const char* m : {"Frame12", "Frame14", "Frame15"}) EXPECT_FALSE(p.hab(m)) << m;
    // The Yes closes whole tabs at three levels: the main strip, the inner SSTab4 and single pages
    // of SSTab2.
    for (int t : {2, 3, 4}) EXPECT_FALSE(p.f.SSTab1->TabEnabled(t)) << t;
    for (int t : {1, 2, 3, 4, 7, 8, 9}) EXPECT_FALSE(p.f.SSTab4->TabEnabled(t)) << t;
    EXPECT_FALSE(p.f.SSTab2->TabEnabled(5));
    EXPECT_FALSE(p.f.SSTab2->TabVisible(4));
    EXPECT_FALSE(p.f.SSTab2->TabEnabled(4));
    // Box 113 ends at "0" and not empty, as it does after an exoneration Yes.
    EXPECT_EQ(p.t(113), "0");
    EXPECT_TRUE(p.f.Modificado);

    // The No reopens what the Yes closed but restores no data: 144 can be typed in again and is
    // still empty, and the four questions wait for an answer.
    p.elige("OptInafectacion", 0);
    EXPECT_EQ(p.f.ValoresIdentificacion[217], "0");
    EXPECT_FALSE(p.hab("cboBaseLegalInafecta"));
    EXPECT_TRUE(p.f.txtValor[144].Enabled());
    EXPECT_EQ(p.t(144), "");
    for (const char* o : {"OptTipoCont", "OptDonaciones", "OptConvEstab", "OptBeneficiosTrib"}) {
        EXPECT_TRUE(p.habElem(o, 0) && p.habElem(o, 1)) << o;
        EXPECT_EQ(p.elegido(o), -1) << o;
    }
    // ITF keeps the No that the cascade gave it; just its lock is lifted.
    EXPECT_TRUE(p.sel("OptITF", 0));
    EXPECT_TRUE(p.habElem("OptITF", 0) && p.habElem("OptITF", 1));
    for (int t : {2, 3, 4}) EXPECT_TRUE(p.f.SSTab1->TabEnabled(t)) << t;
    for (int t : {1, 2, 3, 4, 7, 8, 9}) EXPECT_TRUE(p.f.SSTab4->TabEnabled(t)) << t;
    EXPECT_TRUE(p.f.SSTab2->TabEnabled(5));
    // never shown again by the No right after a Yes
    EXPECT_FALSE(p.f.SSTab2->TabVisible(4));
}

// ------------------------------------------------------------ tax benefits

TEST_F(Respuestas, RubroDelBeneficio) {
    // The heading decides two things apart from each other. Code "9" opens box 201 with or without
    // the ordinary condition, but shows the region page only with it; codes "1" and "2" do
    // neither.
    struct Caso {
        const char* nombre;
        bool ordinario;
        const char* codigo;
        bool region;  // region page visible and enabled at the end
        bool abre201;
    } casos[] = {
        {"agrario", true, "1", false, false},
        {"acuicultura", true, "2", false, false},
        {"frontera", true, "3", true, false},
        {"otros", true, "9", true, true},
        {"otros sin condicion", false, "9", false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Forma p;
        if (c.ordinario)
            p.ordinario();
        else
            (*p.f.Opciones("OptConvEstab"))[0]->setValue(false);
        p.elige("OptBeneficiosTrib", 1);
        // Answering the benefit question may itself show the page, so it is turned off here and
        // the heading alone decides the end state.
        p.f.SSTab2->setTabVisible(4, false);
        p.f.SSTab2->setTabEnabled(4, false);
        p.lista("cboBeneficiosTrib", c.codigo);
        EXPECT_EQ(p.f.SSTab2->TabVisible(4), c.region);
        EXPECT_EQ(p.f.SSTab2->TabEnabled(4), c.region);
        EXPECT_EQ(p.f.txtValor[201].Enabled(), c.abre201);
        // Label 36 goes with box 201 and must open and close with it.
        EXPECT_EQ(p.etq(36), c.abre201);
    }
}

TEST_F(Respuestas, FronteraConAmazoniaCierraLaZona2) {
    Forma p;
    // Heading 3 clashes with option 1 of OptZona when the law answer is Yes, so that option is
    // chosen first to see it both cleared and locked.
    p.elige("OptLeyAmazonia", 1);
    p.elige("OptDomFiscal", 1);
    p.elige("OptZona", 1);
    p.lista("cboBeneficiosTrib", "3");
    EXPECT_EQ(p.elegido("OptZona"), -1);
    EXPECT_FALSE(p.habElem("OptZona", 1));
    // another heading leaves Zona 2 as it was
    p.lista("cboBeneficiosTrib", "9");
    // Only the lock is checked: moving from heading 3 to 9 does not undo what 3 did.
    EXPECT_FALSE(p.habElem("OptZona", 1));
    // the law answered No: heading 3 opens Zona 2 again
    Forma q;
    q.elige("OptUbicAmazonia", 1);
    q.elige("OptDomFiscal", 1);
    q.lista("cboBeneficiosTrib", "3");
    EXPECT_TRUE(q.habElem("OptZona", 1));
}

TEST_F(Respuestas, BeneficiosSiYNo) {
    // Yes with no heading shows the region page even for a non-domiciled taxpayer
    Forma p;
    // A non-domiciled taxpayer has the benefit question locked, so the handler is called directly
    // below.
    p.elige("OptDomiciliado", 0);
    p.f.SSTab2->setTabVisible(4, false);
    p.f.OptBeneficiosTrib_Click(1);
    EXPECT_TRUE(p.hab("cboBeneficiosTrib"));
    EXPECT_TRUE(p.f.SSTab2->TabVisible(4));
    EXPECT_TRUE(p.f.SSTab2->TabEnabled(4));

    // No under the ordinary condition: list and 201 closed, region page on,
    // the reorganisation page untouched
    Forma q;
    q.ordinario();
    // Builds the state the No has to undo: heading 9 chosen, box 201 open and filled.
    q.elige("OptBeneficiosTrib", 1);
    q.lista("cboBeneficiosTrib", "9");
    q.pon(201, "OTRO");
    q.f.SSTab2->setTabVisible(4, false);
    q.f.SSTab2->setTabEnabled(4, false);
    // Page 5 is disabled on purpose. If the No touched it, it would come back enabled and the last
    // check of this form would notice.
    q.f.SSTab2->setTabEnabled(5, false);
    q.elige("OptBeneficiosTrib", 0);
    EXPECT_FALSE(q.hab("cboBeneficiosTrib"));
    // The heading itself is dropped, not merely hidden behind a disabled list.
    EXPECT_EQ(q.f.Control<ListaDesplegable>("cboBeneficiosTrib")->ListIndex(), -1);
    EXPECT_EQ(q.t(201), "");
    EXPECT_FALSE(q.f.txtValor[201].Enabled());
    EXPECT_TRUE(q.f.SSTab2->TabVisible(4));
    EXPECT_TRUE(q.f.SSTab2->TabEnabled(4));
    EXPECT_FALSE(q.f.SSTab2->TabEnabled(5));

    // while loading nothing marks the declaration modified
    Forma r;
    // Both the Yes and the choice of a heading run under the flag, since each has a reaction that
    // could mark the form.
    r.f.Cargando = true;
    r.elige("OptBeneficiosTrib", 1);
    r.lista("cboBeneficiosTrib", "1");
    r.f.Cargando = false;
    EXPECT_FALSE(r.f.Modificado);
}

// ------------------------------------------------------------ stability agreement

TEST_F(Respuestas, ConvenioSi) {
    // The amounts are the part that depends on loading: live, 113 is emptied and 610 becomes "0";
    // while loading, the stored "2,950" and "2.95" must survive.
    for (bool cargando : {false, true}) {
        SCOPED_TRACE(cargando);
        Forma p;
        p.ordinario();
        p.pon(113, "2,950");
        p.pon(610, "2.95");
        p.f.Cargando = cargando;
        p.elige("OptConvEstab", 1);
        p.f.Cargando = false;
        EXPECT_EQ(p.f.ValoresIdentificacion[804], "1");
        EXPECT_EQ(p.t(113), cargando ? "2,950" : "");
        EXPECT_EQ(p.t(610), cargando ? "2.95" : "0");
        EXPECT_FALSE(p.f.txtValor[113].Locked());  // typed under the agreement
        EXPECT_TRUE(p.f.txtValor[224].Enabled());
        EXPECT_TRUE(p.habElem("OptContMonExt", 0) && p.habElem("OptContMonExt", 1));
        // The agreement swaps pages: the region page goes and page 3 of SSTab2 comes. The two
        // sector pages of SSTab3 stay hidden until a sector is answered Yes.
        EXPECT_FALSE(p.f.SSTab2->TabVisible(4));
        EXPECT_FALSE(p.f.SSTab3->TabVisible(4));
        EXPECT_FALSE(p.f.SSTab3->TabVisible(5));
        EXPECT_TRUE(p.f.SSTab2->TabVisible(3) && p.f.SSTab2->TabEnabled(3));
        // Of the two sector questions, hydrocarbons opens unanswered while mining stays locked.
        EXPECT_TRUE(p.habElem("OptHidrocarburos", 0) && p.habElem("OptHidrocarburos", 1));
        EXPECT_EQ(p.elegido("OptHidrocarburos"), -1);
        EXPECT_FALSE(p.habElem("OptMineria", 0) || p.habElem("OptMineria", 1));
        // The benefit question loses the No that ordinario gave it, and is locked.
        EXPECT_EQ(p.elegido("OptBeneficiosTrib"), -1);
        EXPECT_FALSE(p.habElem("OptBeneficiosTrib", 1));
    }
}

TEST_F(Respuestas, ConvenioNoTrasUnSectorSi) {
    for (bool domiciliado : {true, false}) {
        SCOPED_TRACE(domiciliado);
        Forma p;
        p.ordinario();
        p.elige("OptConvEstab", 1);
        // A sector at Yes with a value in 275 gives the agreement's No something to unwind, as
        // does the order number in 224.
        p.elige("OptHidrocarburos", 1);
        p.pon(275, "2");
        p.pon(224, "123");
        // Becoming non-domiciled already clears the agreement answer, so the No is then run
        // through its handler and not through the option.
        if (!domiciliado) p.elige("OptDomiciliado", 0);
        p.f.OptConvEstab_Click(0);
        // the hydrocarbon No ran before the questions were locked
        EXPECT_EQ(p.t(275), "");
        EXPECT_FALSE(p.f.txtValor[275].Enabled());
        // The sector's Yes had closed this tab; it must open again once the sector is undone.
        EXPECT_TRUE(p.f.SSTab1->TabEnabled(2));
        for (const char* o : {"OptHidrocarburos", "OptMineria"}) {
            EXPECT_EQ(p.elegido(o), -1) << o;
            EXPECT_FALSE(p.habElem(o, 0) || p.habElem(o, 1)) << o;
        }
        EXPECT_FALSE(p.f.SSTab2->TabVisible(3) || p.f.SSTab2->TabEnabled(3));
        EXPECT_TRUE(p.f.SSTab2->TabVisible(4) && p.f.SSTab2->TabEnabled(4));
        EXPECT_EQ(p.t(224), "");
        EXPECT_FALSE(p.habElem("OptContMonExt", 0));
        // only a domiciled taxpayer gets the benefit question, list and 201 back
        EXPECT_EQ(p.habElem("OptBeneficiosTrib", 1), domiciliado);
        // The list and box 201 open along with the question, although the question itself is still
        // unanswered.
        EXPECT_EQ(p.hab("cboBeneficiosTrib"), domiciliado);
        EXPECT_EQ(p.f.txtValor[201].Enabled(), domiciliado);
        EXPECT_EQ(p.elegido("OptBeneficiosTrib"), -1);
    }
}

// ------------------------------------------------------------ domicile

TEST_F(Respuestas, DomicilioFiscal) {
    Forma p;
    // The law answer comes first because it opens the fiscal domicile question that the rest
    // depends on.
    p.elige("OptLeyAmazonia", 1);
    p.elige("OptDomFiscal", 1);
    EXPECT_EQ(p.f.ValoresIdentificacion[860], "1");
    EXPECT_TRUE(p.habElem("OptZona", 0) && p.habElem("OptZona", 1));
    // The zone button waits for a zone: being able to answer OptZona is not enough to open it.
    EXPECT_FALSE(p.hab("CmdZona1"));
    for (const char* c : {"TxtOfReg", "TxtFicha", "TxtFolio", "TxtAsiento", "TxtActFijAmazonia"}) {
        EXPECT_TRUE(p.hab(c)) << c;
        p.f.Control<CajaTexto>(c)->setText("X");
    }
    p.elige("OptZona", 0);
    // The zone code lives in two places, this global and the text box. Both are filled so that the
    // No can be seen to empty both.
    estado::UbigeoCodigoZona = "160101";
    p.f.Control<CajaTexto>("TxtUbigeo")->setText("160101");

    p.elige("OptDomFiscal", 0);
    EXPECT_EQ(p.f.ValoresIdentificacion[860], "0");
    EXPECT_EQ(estado::UbigeoCodigoZona, "");
    EXPECT_EQ(p.f.Control<CajaTexto>("TxtUbigeo")->Text(), "");
    // Closing these boxes also wipes them, so no text stays behind a disabled control.
    for (const char* c : {"TxtOfReg", "TxtFicha", "TxtFolio", "TxtAsiento", "TxtActFijAmazonia"}) {
        EXPECT_FALSE(p.hab(c)) << c;
        EXPECT_EQ(p.f.Control<CajaTexto>(c)->Text(), "") << c;
    }
    // The zone depends on the fiscal domicile, so its answer and its options go together with it.
    EXPECT_EQ(p.elegido("OptZona"), -1);
    EXPECT_FALSE(p.habElem("OptZona", 0));
    // the question's own label is disabled, its options stay enabled
    EXPECT_FALSE(p.etq(13));
    EXPECT_TRUE(p.habElem("OptDomFiscal", 0) && p.habElem("OptDomFiscal", 1));
}

TEST_F(Respuestas, NoDomiciliadoYLuegoDomiciliado) {
    for (bool cargando : {false, true}) {
        SCOPED_TRACE(cargando);
        Forma p;
        p.ordinario();
        // The agreement and then the foreign-currency question are answered Yes, to show the
        // cascade reaching a question that hangs from another one.
        p.elige("OptConvEstab", 1);
        p.elige("OptContMonExt", 1);
        p.pon(113, "1,000");
        p.f.Cargando = cargando;
        p.elige("OptDomiciliado", 0);
        p.f.Cargando = false;
        EXPECT_EQ(p.f.ValoresIdentificacion[807], "0");
        // A non-domiciled taxpayer has these questions cleared and locked in both runs, loading or
        // not.
        for (const char* o :
             {"OptTipoCont", "OptConvEstab", "OptBeneficiosTrib", "OptReorganizacion"}) {
            EXPECT_EQ(p.elegido(o), -1) << o;
            EXPECT_FALSE(p.habElem(o, 0) || p.habElem(o, 1)) << o;
        }
        EXPECT_EQ(p.elegido("OptContMonExt"), -1);
        EXPECT_FALSE(p.habElem("OptInafectacion", 0) || p.habElem("OptInafectacion", 1));
        EXPECT_FALSE(p.f.SSTab2->TabVisible(4) || p.f.SSTab2->TabEnabled(4));
        // the non-domiciled tax is typed; emptied first after loading
        EXPECT_EQ(p.t(113), cargando ? "1,000" : "");
        EXPECT_FALSE(p.f.txtValor[113].Locked());

        // Coming back to domiciled opens frames and questions, but the earlier answers are not
        // remembered.
        p.elige("OptDomiciliado", 1);
        EXPECT_TRUE(p.hab("Frame12") && p.hab("Frame14") && p.hab("Frame15"));
        for (const char* o : {"OptTipoCont", "OptConvEstab", "OptBeneficiosTrib", "OptInafectacion",
                              "OptReorganizacion"})
            EXPECT_TRUE(p.habElem(o, 0) && p.habElem(o, 1)) << o;
        // the questions are unanswered: the region page stays off
        EXPECT_FALSE(p.f.SSTab2->TabVisible(4));
    }
}

TEST_F(Respuestas, DomiciliadoConConvenioMuestraLaRegion) {
    Forma p;
    // The order matters: the other answers are set while non-domiciled, so the final change to
    // domiciled finds all four in place.
    p.elige("OptDomiciliado", 0);
    p.elige("OptConvEstab", 1);
    for (const char* o : {"OptTipoCont", "OptBeneficiosTrib", "OptInafectacion"}) p.elige(o, 0);
    p.elige("OptDomiciliado", 1);
    // The agreement's own Yes hides this page, so it is the domicile answer that turns it on,
    // having found the questions answered.
    EXPECT_TRUE(p.f.SSTab2->TabVisible(4) && p.f.SSTab2->TabEnabled(4));
}

// ------------------------------------------------------------ Amazon region and zone

TEST_F(Respuestas, RegionAmazonia) {
    Forma p;
    // Being located in the region closes the law question and opens the fiscal domicile one by
    // itself.
    p.elige("OptUbicAmazonia", 1);
    EXPECT_EQ(p.f.ValoresIdentificacion[809], "1");
    EXPECT_EQ(p.elegido("OptLeyAmazonia"), -1);
    EXPECT_FALSE(p.habElem("OptLeyAmazonia", 0) || p.hab("Frame19"));
    EXPECT_TRUE(p.hab("Frame20") && p.habElem("OptDomFiscal", 1));
    p.f.Control<CajaTexto>("TxtOfReg")->setText("LIMA");
    p.elige("OptUbicAmazonia", 0);
    // the law question reopens unanswered, the region keeps its data
    EXPECT_TRUE(p.habElem("OptLeyAmazonia", 0) && p.hab("Frame19"));
    EXPECT_EQ(p.elegido("OptLeyAmazonia"), -1);
    EXPECT_TRUE(p.hab("Frame20"));
    EXPECT_EQ(p.f.Control<CajaTexto>("TxtOfReg")->Text(), "LIMA");

    // the law No empties the region, also while loading; heading 3 locks commerce
    for (bool cargando : {false, true}) {
        Forma q;
        // Heading 3 is set before the law answer because the outcome for OptUbicAmazonia depends
        // on it.
        q.lista("cboBeneficiosTrib", "3");
        q.elige("OptLeyAmazonia", 1);
        q.elige("OptDomFiscal", 1);
        q.f.Control<CajaTexto>("TxtFicha")->setText("12");
        // As in the domicile case, the global and the text box are filled together, to be emptied
        // by the law's No.
        estado::UbigeoCodigoZona = "160101";
        q.f.Control<CajaTexto>("TxtUbigeo")->setText("160101");
        q.f.Cargando = cargando;
        // Unlike the amounts of the agreement, this data is emptied even with the loading flag on,
        // so both runs expect the same.
        q.elige("OptLeyAmazonia", 0);
        q.f.Cargando = false;
        EXPECT_EQ(q.f.Control<CajaTexto>("TxtFicha")->Text(), "") << cargando;
        EXPECT_EQ(estado::UbigeoCodigoZona, "") << cargando;
        EXPECT_FALSE(q.hab("Frame20"));
        EXPECT_EQ(q.elegido("OptDomFiscal"), -1);
        EXPECT_FALSE(q.habElem("OptDomFiscal", 0));
        // The location is answered No for the user and locked, with the stored answer 809
        // following it.
        EXPECT_TRUE(q.sel("OptUbicAmazonia", 0));
        EXPECT_FALSE(q.habElem("OptUbicAmazonia", 0) || q.habElem("OptUbicAmazonia", 1));
        EXPECT_EQ(q.f.ValoresIdentificacion[809], "0");
    }
}

// Choosing a zone keeps the code if no zone was stored or if it is the same one. Going from "1" to
// zone 0 drops "160101", while "" to zone 1 keeps it.
TEST_F(Respuestas, ZonaGuardaElCodigoSoloDentroDeSuZona) {
    struct Caso {
        const char* antes;  // IndZona
        int zona;
        bool guarda;
    } casos[] = {{"", 0, true},  {"", 1, true},   {"0", 0, true},
                 {"1", 1, true}, {"1", 0, false}, {"0", 1, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + "->" + std::to_string(c.zona));
        Forma p;
        p.f.ValoresIdentificacion[811] = c.antes;
        estado::UbigeoCodigoZona = "160101";
        p.f.OptZona_Click(c.zona);
        EXPECT_EQ(estado::UbigeoCodigoZona, c.guarda ? "160101" : "");
        // The text box was never filled here, so finding the code in it shows that the handler
        // copies the global into the box.
        EXPECT_EQ(p.f.Control<CajaTexto>("TxtUbigeo")->Text(), c.guarda ? "160101" : "");
        EXPECT_EQ(p.f.ValoresIdentificacion[811], c.zona == 0 ? "0" : "1");
        EXPECT_TRUE(p.hab("CmdZona1"));
    }
}

TEST_F(Respuestas, LaZonaRecalcula106Y107SoloFueraDeLaCarga) {
    for (bool cargando : {false, true}) {
        Forma p;
        p.pon(106, "5");
        p.pon(107, "5");
        p.f.Cargando = cargando;
        // Live, the click refreshes the boxes that depend on the zone, and the "5" in 106 gives
        // way to the recomputed empty value. Under loading the stored figure stays.
        p.f.OptZona_Click(0);
        p.f.Cargando = false;
        // boxes 100, 101, 103 and 105 empty: RefrescarPor empties 106 and 107
        EXPECT_EQ(p.t(106), cargando ? "5" : "") << cargando;
    }
}

// ------------------------------------------------------------ mining and hydrocarbons

TEST_F(Respuestas, SectoresSeExcluyen) {
    Forma p;
    // The agreement is what opens the sector questions.
    p.elige("OptConvEstab", 1);
    p.elige("OptHidrocarburos", 1);
    for (int n : {275, 276, 277}) p.pon(n, "1");
    // The benefit question is given an answer here so that its clearing by the mining Yes shows.
    p.elige("OptBeneficiosTrib", 0);
    p.pon(142, "50");
    // Opened by hand, so that finding 142 closed below is the effect of the sector answer.
    p.f.txtValor[142].setEnabled(true);
    // The second sector undoes the first: the hydrocarbon boxes are emptied and closed before
    // mining is left as the one sector in force.
    p.elige("OptMineria", 1);
    for (int n : {275, 276, 277}) {
        EXPECT_EQ(p.t(n), "") << n;
        EXPECT_FALSE(p.f.txtValor[n].Enabled()) << n;
    }
    EXPECT_TRUE(p.f.txtValor[228].Enabled() && p.f.txtValor[238].Enabled());
    EXPECT_FALSE(p.habElem("OptHidrocarburos", 0) || p.habElem("OptHidrocarburos", 1));
    EXPECT_EQ(p.elegido("OptHidrocarburos"), -1);
    EXPECT_TRUE(p.habElem("OptMineria", 1));
    // Page 4 belongs to mining and page 5 to hydrocarbons, and one of them at most is on show.
    EXPECT_TRUE(p.f.SSTab3->TabVisible(4));
    EXPECT_FALSE(p.f.SSTab3->TabVisible(5));
    EXPECT_FALSE(p.f.SSTab1->TabEnabled(2));
    EXPECT_EQ(p.elegido("OptBeneficiosTrib"), -1);
    EXPECT_FALSE(p.habElem("OptBeneficiosTrib", 0) || p.etq(6));
    EXPECT_EQ(p.t(142), "");
    EXPECT_FALSE(p.f.txtValor[142].Enabled());

    // Filled again so that the No can be seen to empty the sector's own box.
    p.pon(228, "3");
    p.elige("OptMineria", 0);
    EXPECT_EQ(p.t(228), "");
    EXPECT_FALSE(p.f.SSTab3->TabVisible(4));
    EXPECT_TRUE(p.f.SSTab1->TabEnabled(2) && p.f.SSTab1->TabEnabled(3));
    EXPECT_TRUE(p.habElem("OptHidrocarburos", 0));
    // the benefit question stays off after the No
    EXPECT_FALSE(p.habElem("OptBeneficiosTrib", 0));
}

TEST_F(Respuestas, Casilla142SeQuedaConREIOCargando) {
    // Either condition alone keeps box 142: case 0 has the global flag set and is not loading,
    // case 1 is loading without the flag. With neither, a sector's Yes empties and closes it.
    for (int caso : {0, 1}) {
        Forma p;
        p.pon(142, "50");
        p.f.txtValor[142].setEnabled(true);
        if (caso == 0) estado::HayReiHidrocarburos = true;
        p.f.Cargando = caso == 1;
        p.f.OptHidrocarburos_Click(1);
        p.f.Cargando = false;
        EXPECT_EQ(p.t(142), "50") << caso;
        EXPECT_TRUE(p.f.txtValor[142].Enabled()) << caso;
        // The flag is global and outlives the form, so it is lowered before the next case.
        estado::HayReiHidrocarburos = false;
    }
}

TEST_F(Respuestas, ArrastreAvisaLaEleccion) {
    Forma p;
    // Option 1 announces system B and option 0 system A; one box is expected for each choice.
    p.elige("OptArrastre2005", 1);
    p.elige("OptArrastre2005", 0);
    ASSERT_EQ(p.esc.cajas().size(), 2u);
    EXPECT_EQ(p.esc.textos().at(0), "Usted está optando por el sistema de arrastre B");
    EXPECT_EQ(p.esc.textos().at(1), "Usted está optando por el sistema de arrastre A");
    EXPECT_EQ(p.esc.cajas().at(0).estilo, mensajes::vbInformation);
    // the check's own choice of A, made as the declaration opens, is not the
    // user's: it is made without the notice
    Forma q;
    // A carried amount in 107 is what makes the check below settle on system A.
    q.pon(107, "(1,000)");
    q.f.verificaarrastre();
    EXPECT_TRUE(q.sel("OptArrastre2005", 0));
    EXPECT_EQ(q.esc.textos(), QStringList{});
}

// ------------------------------------------------------------ ITAN

TEST_F(Respuestas, ItanCasillasYFilas) {
    // Each case prepares the answers, then adds rows and gives one more answer. The table states
    // the question expected, the rows left of each type and which boxes end open.
    struct Caso {
        const char* nombre;
        // Runs before the rows exist, so these answers delete nothing.
        std::function<void(Forma&)> prepara;
        std::function<void(Forma&)> responde;
        const char* pregunta;  // "" asks nothing
        int quedan7, quedan9;
        bool abierta126, abierta131;
        int abierta279;  // -1: not touched
    } casos[] = {
        {"retorno no", [](Forma& p) { p.elige("OptItan", 1); },
         [](Forma& p) { p.elige("OptItan", 0); },
         "Usted tiene registrado detalle de las casillas 126 y 131. Si selecciona NO se eliminarán "
         "los registros. ¿Desea continuar?",
         0, 0, false, false, 0},
        {"retorno si", [](Forma&) {}, [](Forma& p) { p.elige("OptItan", 1); }, "", 2, 1, true, true,
         -1},
        {"anexo si", [](Forma& p) { p.elige("OptItan", 1); },
         [](Forma& p) { p.elige("OptItanAnexo", 1); },
         "Usted tiene registrado detalle de la casilla 131. Si continúa se eliminarán los "
         "registros. ¿Desea continuar?",
         2, 0, true, false, 0},
        {"anexo no", [](Forma& p) { p.elige("OptItan", 1); },
         [](Forma& p) { p.elige("OptItanAnexo", 0); },
         "Usted tiene registrado detalle de la casilla 126. Si selecciona NO se eliminarán los "
         "registros. ¿Desea continuar?",
         0, 1, false, true, 1},
        {"gasto con credito",
         [](Forma& p) {
             // The annex Yes would delete type '9' rows, but they are added later; that is why one
             // is still expected at the end of this case.
             p.elige("OptItan", 1);
             p.elige("OptItanAnexo", 1);
             p.chk(1)->setValue(1);
         },
         [](Forma& p) { p.chk(0)->setValue(1); }, "", 2, 1, true, false, 0},
        {"credito quitado con gasto",
         [](Forma& p) {
             // With both use boxes ticked, unticking chk(1) asks about 126, deletes the two '7'
             // rows and closes the box, leaving the '9' row alone.
             p.elige("OptItan", 1);
             p.elige("OptItanAnexo", 1);
             p.chk(0)->setValue(1);
             p.chk(1)->setValue(1);
         },
         [](Forma& p) { p.chk(1)->setValue(0); },
         "Usted tiene registrado detalle de la casilla 126. Si continúa se eliminarán los "
         "registros. ¿Desea continuar?",
         0, 1, false, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        s.suite.base().ejecuta("DELETE FROM TMPACTA");
        Forma p;
        c.prepara(p);
        // Two rows of type '7' and one of '9', each for 10, which agree with the 20 and 10 typed
        // into boxes 126 and 131.
        asistente("7", "201801");
        asistente("7", "201802");
        asistente("9", "201801");
        p.pon(126, "20");
        p.pon(131, "10");
        // Forgets what the preparation showed, so the question compared next comes from the answer
        // under test.
        p.esc.limpia();
        // No reply is queued for the box, and the deletions expected show that it then counts as a
        // yes.
        c.responde(p);
        EXPECT_EQ(p.esc.textos(), *c.pregunta ? QStringList{c.pregunta} : QStringList{});
        if (!p.esc.cajas().empty()) {
            EXPECT_EQ(p.esc.cajas().at(0).estilo, mensajes::vbYesNo + mensajes::vbQuestion);
        }
        EXPECT_EQ(cuenta("tipo_asist='7'"), c.quedan7);
        EXPECT_EQ(cuenta("tipo_asist='9'"), c.quedan9);
        EXPECT_EQ(p.f.txtValor[126].Enabled(), c.abierta126);
        EXPECT_EQ(p.f.txtValor[131].Enabled(), c.abierta131);
        // With -1 the case makes no claim about 279; 0 and 1 demand it closed or open.
        if (c.abierta279 >= 0) {
            EXPECT_EQ(p.f.txtValor[279].Enabled(), c.abierta279 == 1);
        }
        // An open box also has its own colour: cyan for 126 and 131, white for 279.
        if (c.abierta126) {
            EXPECT_EQ(p.f.txtValor[126].BackColor(), texto::vbCyan);
        }
        if (c.abierta131) {
            EXPECT_EQ(p.f.txtValor[131].BackColor(), texto::vbCyan);
        }
        if (c.abierta279 == 1) {
            EXPECT_EQ(p.f.txtValor[279].BackColor(), texto::vbWhite);
        }
        // A closed 126 must be empty as well, or the amount would outlive its detail.
        if (!c.abierta126) {
            EXPECT_EQ(p.t(126), "");
        }
    }
}

TEST_F(Respuestas, ItanNoDevuelveLasCasillasDeUsoYElAnexo) {
    Forma p;
    p.elige("OptItan", 1);
    p.elige("OptItanAnexo", 1);
    p.chk(0)->setValue(1);
    p.chk(1)->setValue(1);
    // Opened by hand so that the No has to close it.
    p.f.txtValor[279].setEnabled(true);
    // The No runs down the chain: annex, use boxes and 279 are reset and locked, with no rows to
    // ask about.
    p.elige("OptItan", 0);
    EXPECT_EQ(p.elegido("OptItanAnexo"), -1);
    EXPECT_FALSE(p.habElem("OptItanAnexo", 0) || p.habElem("OptItanAnexo", 1) || p.etq(68));
    for (int i : {0, 1}) {
        EXPECT_EQ(p.chk(i)->Value(), 0) << i;
        EXPECT_FALSE(p.chk(i)->Enabled()) << i;
    }
    EXPECT_FALSE(p.f.txtValor[279].Enabled());
    // another index changes nothing
    p.elige("OptItan", 1);
    // These indexes match no option, and the handlers must leave the open boxes as they are.
    p.f.OptItan_Click(2);
    p.f.OptItanAnexo_Click(5);
    EXPECT_TRUE(p.f.txtValor[126].Enabled() && p.f.txtValor[131].Enabled());
}

TEST_F(Respuestas, ItanRechazadoGuardaLasFilasYLaRespuesta) {
    Forma p;
    p.elige("OptItan", 1);
    asistente("7", "201801");
    asistente("9", "201801");
    // The reply is queued before the answer, because the question is asked while elige is still
    // running.
    p.esc.responde(mensajes::vbNo);
    p.elige("OptItan", 0);
    EXPECT_EQ(cuenta("1=1"), 2);
    // A refusal restores the previous choice along with its open boxes, so the screen still agrees
    // with the rows kept.
    EXPECT_TRUE(p.sel("OptItan", 1));
    EXPECT_TRUE(p.f.txtValor[126].Enabled() && p.f.txtValor[131].Enabled());

    // a cleared check box is ticked again, its reaction not run
    p.elige("OptItanAnexo", 1);  // no '9' rows left? it asks and deletes them
    p.chk(1)->setValue(1);
    // The annex answer above showed a box of its own; it is dropped so that the count at the end
    // sees one question.
    p.esc.limpia();
    p.esc.responde(mensajes::vbNo);
    p.chk(1)->setValue(0);
    EXPECT_EQ(p.chk(1)->Value(), 1);
    EXPECT_EQ(cuenta("tipo_asist='7'"), 1);
    // A single box: ticking the check again does not start a second round of questions.
    EXPECT_EQ(p.esc.cajas().size(), 1u);
}

TEST_F(Respuestas, ItanConBorradoFallidoVuelveALaRespuestaAnterior) {
    Forma p;
    p.elige("OptItan", 1);
    asistente("7", "201801");
    asistente("9", "201801");
    // Makes any DELETE on the table abort. Being TEMP, the trigger belongs to this connection and
    // is not written to the database file.
    s.suite.base().ejecuta(
        "CREATE TEMP TRIGGER no_borra BEFORE DELETE ON TMPACTA BEGIN SELECT RAISE(ABORT, 'no'); "
        "END");
    p.esc.limpia();
    p.elige("OptItan", 0);
    // Dropped before the checks, because a failed ASSERT leaves the function at once and would
    // skip it.
    s.suite.base().ejecuta("DROP TRIGGER no_borra");
    // the question, then the runner's one message
    ASSERT_EQ(p.esc.cajas().size(), 2u);
    EXPECT_TRUE(p.esc.textos().at(1).startsWith("Error Número : "));
    // The deletion covers both types in one operation, so a failure leaves both rows.
    EXPECT_EQ(cuenta("1=1"), 2);
    // "Si" again, with its boxes open
    EXPECT_TRUE(p.sel("OptItan", 1));
    EXPECT_TRUE(p.f.txtValor[126].Enabled() && p.f.txtValor[131].Enabled());
    EXPECT_TRUE(p.habElem("OptItanAnexo", 1));
}

TEST_F(Respuestas, InafectacionSiPreguntaPorLasFilasDelItan) {
    Forma p;
    p.ordinario();
    p.elige("OptItan", 1);
    // Just a '9' row exists, so the question speaks of box 131 alone, not of 126 and 131.
    asistente("9", "201801");
    p.esc.limpia();
    p.esc.responde(mensajes::vbNo);
    p.elige("OptInafectacion", 1);
    EXPECT_EQ(p.esc.textos(),
              QStringList{"Usted tiene registrado detalle de la casilla 131. Si selecciona NO se "
                          "eliminarán los registros. ¿Desea continuar?"});
    // refused: nothing ran, the answer is back at No
    EXPECT_TRUE(p.sel("OptInafectacion", 0));
    EXPECT_EQ(cuenta("1=1"), 1);
    // The Yes would have locked this question; finding it open shows that the cascade never
    // started.
    EXPECT_TRUE(p.habElem("OptTipoCont", 1));

    // the rectified income-tax concept applies the Yes again: nothing asked or deleted
    Forma q;
    q.ordinario();
    q.elige("OptItan", 1);
    // Answered while there are no rows, so nothing is asked; the row added next is the one at risk
    // when the Yes is applied again.
    q.elige("OptInafectacion", 1);
    asistente("7", "201802");
    q.elige("OptRectifica", 1);
    q.esc.limpia();
    // Ticking the concept runs the stored Yes again. The row survives and the region page remains
    // disabled.
    q.f.Control<CasillaVerificacion>("ChkRenta")->setValue(1);
    EXPECT_TRUE(q.esc.cajas().empty());
    EXPECT_EQ(cuenta("tipo_asist='7'"), 1);
    EXPECT_FALSE(q.f.SSTab2->TabEnabled(4));
}

// A stored declaration with the return "Si", the annex "Si" and both use boxes
// ticked keeps its assistant rows: nothing is deleted while it opens.
TEST_F(Respuestas, GuardadaConAmbasCasillasDeUsoConservaSusFilas) {
    // Stored box values, written straight to the tables as a saved declaration would have them.
    // The form is not involved until it loads.
    for (const auto& [c, v] : std::vector<std::pair<const char*, const char*>>{
             {"824", "1"}, {"825", "1"}, {"826", "1"}, {"828", "1"}, {"126", "300"}})
        s.fila("DET", {{"casilla", c}, {"i_valor", v}});
    // Rows go into ACTA, while the counts read TMPACTA: the load is what carries them from one to
    // the other.
    s.fila("ACTA", {{"per_pag", "201801"}, {"tipo_asist", "7"}, {"saluti", "300"}});
    s.fila("ACTA", {{"per_pag", "201801"}, {"tipo_asist", "9"}, {"saluti", "40"}});
    // The form is built directly, without the helper struct, so the message scenario is set up
    // here.
    arnes::Escenario esc;
    FrmKXI f;
    f.Contexto.ModoApertura = 1;
    // Has to be the taxpayer the stored rows belong to, or the load would not find them.
    f.Contexto.RucDeclarante = prueba::kRuc;
    f.Contexto.RazonSocial = "EMPRESA SAC";
    ASSERT_TRUE(f.Carga());
    // By hand, an annex Yes deletes the '9' rows. While opening, the same answer is put back and
    // both types must remain.
    EXPECT_EQ(cuenta("tipo_asist='7'"), 1);
    EXPECT_EQ(cuenta("tipo_asist='9'"), 1);
    EXPECT_TRUE(f.Opciones("OptItanAnexo")->elemento(1)->Value());
    EXPECT_EQ(f.Control<CasillaVerificacion>("chkItanPagos(0)")->Value(), 1);
    EXPECT_EQ(f.Control<CasillaVerificacion>("chkItanPagos(1)")->Value(), 1);
    EXPECT_TRUE(f.txtValor[126].Enabled());
    // Restoring the answers runs their reactions too, and none of them may leave the declaration
    // marked as changed.
    EXPECT_FALSE(f.Modificado);
}

}  // namespace
