// The identification tab and the form's events on a form that is never
// shown: the stored answers brought back, help topics and the plan lock, the
// debt boxes, the taxpayer choice, the key rules, the accountant's lock, the
// rectified concepts and the ITF question, and a sent declaration's grid.
#include <gtest/gtest.h>

#include <memory>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/estado.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

using namespace controles;
using namespace declaracion;

namespace {

// The taxpayer whose declaration abre() opens in modes 1 and 2. kOtro is the second one, used
// where a test needs a taxpayer with no declaration yet.
const QString kRuc = QStringLiteral("20100000001");
const QString kOtro = QStringLiteral("20100000002");

// Fixture for every test below. It points the global state in estado at the suite's database and
// at its own members, and opens forms that are never shown, so tests drive them by setting control
// values or by calling the handlers directly.
class Identificacion : public pruebas::SuiteInstalada {
protected:
    // The user and the two taxpayers are added once for the whole suite, after the base class has
    // set itself up, since suite() comes from it. SetUp does not clear them, so tests may count on
    // finding both.
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        suite().agregaUsuario("USUARIO", "0");
        suite().agregaContribuyente(kRuc, "EMPRESA UNO SAC");
        suite().agregaContribuyente(kOtro, "EMPRESA DOS SAC");
    }

    // The reset comes first, so that it cannot undo the values assigned after it. The form takes
    // its period and database from this global state, so all of it must be in place before abre()
    // is called.
    void SetUp() override {
        estado::Reinicia();
        estado::BaseDatos = &db();
        estado::ArchivoBase = db().ruta();
        estado::Formulario = "0KZO";
        estado::Ejercicio = "2018";
        estado::UsuarioSistema = "USUARIO";
        estado::objUtilitario = &util;
        // The provider reads estado::BaseDatos at the moment of the call instead of capturing a
        // pointer, so it follows whatever the state holds then.
        InstalaProveedorBase([] { return estado::BaseDatos; });
        // Keeps the declaration rows one test inserts from reaching the next. PARAM is not in the
        // list: a test that needs certain rows there deletes the old ones itself.
        for (const char* t : {"CAB", "DET", "HCAB", "HDET", "HFKZANODOMIC"})
            db().ejecuta("DELETE FROM " + QString::fromLatin1(t));
    }
    // Undoes SetUp while the fixture's members still exist, since estado::objUtilitario points to
    // util, which is destroyed right after this. The provider goes before the state it reads from.
    void TearDown() override {
        InstalaProveedorBase(nullptr);
        estado::Reinicia();
    }

    // A form opened in a mode: 0 new, 1 stored, 2 sent.
    std::unique_ptr<FrmKXI> abre(int modo) {
        // Contexto has to be filled before Carga(), which loads the form according to it. In mode
        // 0 it keeps its defaults, and the taxpayer is then chosen by hand in CmbRuc.
        auto f = std::make_unique<FrmKXI>();
        if (modo > 0) {
            f->Contexto.ModoApertura = 1;
            f->Contexto.RucDeclarante = kRuc;
            f->Contexto.RazonSocial = "EMPRESA UNO SAC";
            f->Contexto.DesdeHistorico = modo == 2;
            if (modo == 2) f->Contexto.Correlativo = "002";
        }
        // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function
        // that returns void. A failed load is therefore reported, but the caller still gets the
        // form.
        EXPECT_TRUE(f->Carga());
        // Forgets the messages given during the load, so that the boxes a test counts come from
        // its own steps.
        esc.limpia();
        return f;
    }
    // Selects option i of a family through the control itself, so the form's own events run just
    // as they would for a user. The family must exist, as the pointer is not checked.
    static void elige(FrmKXI& f, const char* familia, int i) {
        (*f.Opciones(QString::fromLatin1(familia)))[i]->setValue(true);
    }
    // Gives false both for another selection and for a family that does not exist, so only a true
    // result proves that the family is there.
    static bool sel(FrmKXI& f, const char* familia, int i) {
        auto* o = f.Opciones(QString::fromLatin1(familia));
        return o && o->Seleccionado() == i;
    }
    static CasillaVerificacion* chk(FrmKXI& f, const char* n) {
        return f.Control<CasillaVerificacion>(QString::fromLatin1(n));
    }

    // Records the message boxes the form raises and supplies the answers queued with responde().
    arnes::Escenario esc;
    utilitario::Utilitario util;
};

// ------------------------------------------------------------ the restore

TEST_F(Identificacion, RestauraLasRespuestasGuardadas) {
    struct Caso {
        int casilla;
        QString valor;
        const char* grupo;
        int elemento;  // -1: nothing selected
    };
    // Spaces around a stored answer are ignored, so " 0 " selects option 0, while "Si" or a number
    // past the last option selects nothing. Boxes 662 and 293 store letters, matched by case: "B"
    // gives option 1 and "b" gives none.
    const Caso casos[] = {
        {803, "1", "OptTipoCont", 1},     {803, " 0 ", "OptTipoCont", 0},
        {803, "Si", "OptTipoCont", -1},   {803, "3", "OptTipoCont", -1},
        {807, "0", "OptDomiciliado", 0},  {816, "2", "OptDecPagMonExt", 2},
        {816, "1", "OptDecPagMonExt", 1}, {213, "2", "OpRegRenta", 2},
        {662, "B", "optSistema", 1},      {662, "b", "optSistema", -1},
        {293, "A", "Optmetodo", 0},       {292, "1", "OptColab", 1},
        {878, "1", "OptITF", 1},          {805, "1", "OptRectifica", 1},
    };
    for (const Caso& c : casos) {
        auto f = abre(1);
        // Clears whatever the load selected, so that an option found afterwards can only come from
        // the stored value, and the rows expecting -1 are not met by a leftover selection.
        if (auto* o = f->Opciones(QString::fromLatin1(c.grupo))) o->Ninguno();
        f->ValoresIdentificacion[c.casilla] = c.valor;
        // Selecting an option raises the same events as a click. Cargando tells the form that the
        // change comes from stored data, which is why no question may appear in the check that
        // ends the loop.
        f->Cargando = true;
        short modo = 1;
        f->pCargaIdent(modo);
        f->Cargando = false;
        const auto* o = f->Opciones(QString::fromLatin1(c.grupo));
        ASSERT_TRUE(o) << c.grupo;
        EXPECT_EQ(o->Seleccionado(), c.elemento) << c.casilla << " " << c.valor.toStdString();
        EXPECT_TRUE(esc.textos().isEmpty()) << c.casilla;  // nothing asked while loading
    }
}

TEST_F(Identificacion, RestauraPlanZonaArrastreVehiculosY113) {
    auto f = abre(1);
    // Assigning the whole map drops any answer the load had put there, so the restore sees these
    // seven boxes and no others.
    f->ValoresIdentificacion = {{870, "2"}, {811, "1"},       {822, "1"}, {444, "1"},
                                {880, "0"}, {113, "1234567"}, {826, "1"}};
    f->Cargando = true;
    short modo = 1;
    f->pCargaIdent(modo);
    f->Cargando = false;
    // A stored plan is copied to the global state as well as selected, and both its options and
    // its frame are locked, so a declaration with a plan cannot change it.
    EXPECT_TRUE(sel(*f, "OptPlan", 2));
    EXPECT_EQ(estado::PlanContable, "2");
    EXPECT_FALSE(f->Control("OptPlan(1)")->isEnabled());
    EXPECT_FALSE(f->Marco("FraPlan")->isEnabled());
    EXPECT_TRUE(sel(*f, "OptZona", 1));
    EXPECT_TRUE(f->Control("CmdZona1")->isEnabled());
    // box 444 goes to the sector answered "Si" (the sectors exclude each other)
    EXPECT_TRUE(sel(*f, "optArrastreMin", 1));
    EXPECT_FALSE(sel(*f, "optArrastreHid", 1));
    // A child of a window that was never shown is not visible to Qt, whatever its own setting.
    // VisiblePropio is used because it can still answer true here.
    EXPECT_TRUE(VisiblePropio(f->Marco("FraArrastreMineria")));
    EXPECT_TRUE(sel(*f, "OptArrastre2005", 0));
    EXPECT_EQ(chk(*f, "chkItanPagos(0)")->Value(), 1);
    EXPECT_EQ(f->txtValor[113].Text(), "1,234,567");
    // no vehicle entry: the section is locked
    EXPECT_FALSE(f->Control("cmdVehiculos(0)")->isEnabled());
    EXPECT_FALSE(f->txtValor[876].Enabled());
    EXPECT_EQ(f->txtValor[877].BackColor(), texto::vbScrollBars);

    // a stored 113 of 0 stays "0"; mining "No" leaves its frame alone
    auto g = abre(1);
    // Hidden beforehand, so that a restore that showed the frame would be noticed. With 822 at
    // "0", the "1" in box 444 must not open it.
    g->Marco("FraArrastreMineria")->setVisible(false);
    g->ValoresIdentificacion = {{113, "0"}, {822, "0"}, {444, "1"}, {895, "1"}};
    g->Cargando = true;
    g->pCargaIdent(modo);
    g->Cargando = false;
    EXPECT_EQ(g->txtValor[113].Text(), "0");
    EXPECT_FALSE(VisiblePropio(g->Marco("FraArrastreMineria")));
    EXPECT_TRUE(sel(*g, "optAutos", 1));
}

TEST_F(Identificacion, NuevaDeclaracionListaContribuyentes) {
    auto f = abre(0);
    auto* cmb = f->Control<ListaDesplegable>("CmbRuc");
    ASSERT_GE(cmb->ListCount(), 2);
    QStringList items;
    for (int i = 0; i < cmb->ListCount(); ++i) items << cmb->List(i);
    // An item is the 11-digit number, seven spaces and the name. Code that cuts the number or the
    // name out of the item depends on these widths.
    EXPECT_TRUE(items.contains(kRuc + QString(7, ' ') + "EMPRESA UNO SAC"));
    EXPECT_TRUE(VisiblePropio(cmb));
    EXPECT_FALSE(VisiblePropio(f->Control("txtNumRUC")));
    EXPECT_TRUE(sel(*f, "OptLeyAmazonia", 0));
    EXPECT_TRUE(sel(*f, "OptUbicAmazonia", 0));
    EXPECT_FALSE(f->Label1.at(9)->isEnabled());
}

// ------------------------------------------------------------ taxpayer choice

TEST_F(Identificacion, EligeContribuyenteRechazaElQueYaDeclaro) {
    pruebas::InsertaFila(db(), "CAB", {{"DOC_ID_D", kRuc}});
    auto f = abre(0);
    auto* cmb = f->Control<ListaDesplegable>("CmbRuc");
    // Finds an item by the number it starts with, so the test does not depend on the order of the
    // list. It gives -1 when the taxpayer is not listed.
    auto indice = [&](const QString& ruc) {
        for (int i = 0; i < cmb->ListCount(); ++i)
            if (cmb->List(i).startsWith(ruc)) return i;
        return -1;
    };
    f->SSTab1->setTab(2);
    // Drops any message the page change gave, so the single box counted below comes from choosing
    // the taxpayer.
    esc.limpia();
    cmb->setListIndex(indice(kRuc));
    EXPECT_EQ(f->NuevaDeclaracion, "N");
    EXPECT_EQ(f->RucDeclarante(), "");
    EXPECT_EQ(f->SSTab1->Tab(), 0);
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].texto,
              "La declaración que desea registrar ya existe, elija la opción modificar "
              "declaración o elija otro contribuyente.");
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
    // Three of the seven spaces stay in front of the name, as happens when the first 15 characters
    // of the item are cut: 11 digits and 4 spaces. The name is shown even though the choice was
    // refused.
    EXPECT_EQ(f->Control<CajaTexto>("TxtRazon")->Text(), "   EMPRESA UNO SAC");

    esc.limpia();
    cmb->setListIndex(indice(kOtro));
    EXPECT_EQ(f->NuevaDeclaracion, "S");
    EXPECT_EQ(f->RucDeclarante(), kOtro);
    EXPECT_TRUE(f->Modificado);
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_EQ(f->Control<CajaTexto>("TxtRazon")->Text(), "   EMPRESA DOS SAC");
}

TEST_F(Identificacion, SinContribuyenteNoSaleDeDatosGenerales) {
    auto f = abre(0);
    // The page change is refused from inside its own event, which puts both notebooks back on
    // their first page. Comparing the whole list of texts also proves that going back does not
    // repeat the message.
    f->SSTab2->setTab(3);
    EXPECT_EQ(f->SSTab2->Tab(), 0);
    EXPECT_EQ(f->SSTab1->Tab(), 0);
    EXPECT_EQ(esc.textos(), QStringList{"Debe seleccionar un Contribuyente."});
}

// ------------------------------------------------------------ help and plan

TEST_F(Identificacion, AyudaPorPestanaYManejador) {
    auto f = abre(1);
    prueba::PasaIdentificacion(*f);
    struct Caso {
        const char* accion;
        int tab;
        int ayuda;
    };
    const Caso casos[] = {
        {"SSTab1_Click", 0, 1065},     {"SSTab1_Click", 2, 1069},     {"SSTab1_Click", 6, 1070},
        {"SSTab2_Click", 1, 3002},     {"SSTab2_Click", 5, 1068},     {"SSTab3_Click", 5, 1067},
        {"SSTab3_GotFocus", 5, 1039},  {"SSTab3_Click", 0, 1001},     {"SSTab4_GotFocus", 3, 1060},
        {"SSTab4_GotFocus", 13, 3003}, {"SSTab4_GotFocus", 14, 4242}, {"SSTab3_Click", 1, 1047},
        {"SSTab3_Click", 2, 1056},
    };
    for (const Caso& c : casos) {
        const QString a = QString::fromLatin1(c.accion);
        // 4242 is a marker that shows whether the handler set a topic. The row that expects 4242
        // is a page for which the handler leaves the topic as it was.
        f->HelpContextID = 4242;
        if (a.startsWith("SSTab1")) {
            f->SSTab1->setTab(c.tab);
            f->SSTab1_Click(0);
        } else if (a.startsWith("SSTab2")) {
            f->SSTab2->setTab(c.tab);
            f->SSTab2_Click(0);
        } else if (a == "SSTab3_Click") {
            f->SSTab3->setTab(c.tab);
            f->SSTab3_Click(0);
        } else if (a == "SSTab3_GotFocus") {
            f->SSTab3->setTab(c.tab);
            f->SSTab3_GotFocus();
        } else {
            f->SSTab4->setTab(c.tab);
            // Changing the page of SSTab4 can set a topic by itself, so the marker is put back to
            // leave only the effect of the focus handler.
            f->HelpContextID = 4242;
            f->SSTab4_GotFocus();
        }
        EXPECT_EQ(f->HelpContextID, c.ayuda) << c.accion << " " << c.tab;
    }
    // SSTab2's focus follows SSTab1's page
    f->SSTab1->setTab(3);
    f->SSTab2_GotFocus();
    EXPECT_EQ(f->HelpContextID, 1064);
    f->SSTab6_Click(0);
    EXPECT_EQ(f->HelpContextID, 1074);
}

TEST_F(Identificacion, AvisoDeEstadosFinancierosYBloqueoDelPlan) {
    auto f = abre(0);
    elige(*f, "OptPlan", 1);
    prueba::PasaIdentificacion(*f);
    // Done twice to show that the warning comes on every move from the first page to the second,
    // not just on the first one.
    for (int vez = 0; vez < 2; ++vez) {
        esc.limpia();
        f->SSTab1->setTab(0);
        f->SSTab1->setTab(1);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_TRUE(esc.cajas()[0].texto.startsWith("La información del Resumen de los EEFF"));
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbExclamation);
    }
    EXPECT_EQ(f->HelpContextID, 1054);
    // locked for good once a page other than the identification is shown
    for (const char* n : {"OptPlan(1)", "OptPlan(2)", "FraPlan"})
        EXPECT_FALSE(f->Control(QString::fromLatin1(n))->isEnabled()) << n;
    f->SSTab1->setTab(0);
    EXPECT_FALSE(f->Control("OptPlan(1)")->isEnabled());
}

TEST_F(Identificacion, PrimerFocoNoRecalcula) {
    auto f = abre(1);
    QStringList pasos;
    f->PrimerCambioPestana = true;
    f->SSTab1->setTab(0);
    // Called by hand, because a form that is never shown receives no focus events. The first call
    // only uses up PrimerCambioPestana and sets the topic, and must not leave the wait pointer on.
    f->SSTab1_GotFocus();
    EXPECT_FALSE(f->PrimerCambioPestana);
    EXPECT_EQ(f->HelpContextID, 1063);
    EXPECT_FALSE(PunteroEnEspera());
}

// ------------------------------------------------------------ debt boxes

TEST_F(Identificacion, ReglasDeLaDeuda) {
    struct Caso {
        int mineria, hidro;  // 1 "Si"
        QString c138, c139;
        bool abre137, abre141, abre145;
    };
    // With either sector at "Si", 141 is open, 145 is shut, and 137 opens on an amount in 138:
    // "1,500" does it, "0" does not. With neither, 141 and 145 follow 139: "20" opens them and "0"
    // shuts them. A blank 138 is not the same as "0": with 139 at "0", the blank opens 137 and the
    // "0" does not.
    const Caso casos[] = {
        {1, 0, "", "", false, true, false},     {1, 0, "0", "", false, true, false},
        {1, 0, "1,500", "", true, true, false}, {0, 0, "", "20", false, true, true},
        {0, 0, "0", "0", false, false, false},  {0, 0, "", "0", true, false, false},
        {0, 1, "5", "", true, true, false},
    };
    for (const Caso& c : casos) {
        auto f = abre(1);
        elige(*f, "OptRectifica", 0);
        elige(*f, "OptMineria", c.mineria);
        elige(*f, "OptHidrocarburos", c.hidro);
        // Box 145 is filled before the rule runs, so that its being emptied can be seen in the
        // cases that shut it.
        f->txtValor[145].setText("7");
        f->txtValor[138].setText(c.c138);
        f->txtValor[139].setText(c.c139);
        f->ReglasDeuda();
        const std::string d = c.c138.toStdString() + "/" + c.c139.toStdString();
        EXPECT_EQ(f->txtValor[137].Enabled(), c.abre137) << d;
        EXPECT_EQ(f->txtValor[141].Enabled(), c.abre141) << d;
        EXPECT_EQ(f->txtValor[145].Enabled(), c.abre145) << d;
        if (!c.abre145) {
            EXPECT_EQ(f->txtValor[145].Text(), "") << d;
            EXPECT_EQ(f->txtValor[145].BackColor(), texto::vbButtonFace) << d;
        }
    }
    // box 145 is not emptied while loading
    auto f = abre(1);
    elige(*f, "OptMineria", 1);
    f->txtValor[138].setText("5");
    // The flag goes up before 145 is filled, so neither the change of text nor the rule may empty
    // it. The box is still locked: loading spares the text, not the lock.
    f->Cargando = true;
    f->txtValor[145].setText("7");
    f->ReglasDeuda();
    f->Cargando = false;
    EXPECT_EQ(f->txtValor[145].Text(), "7");
    EXPECT_FALSE(f->txtValor[145].Enabled());
}

// ------------------------------------------------------------ entry boxes

TEST_F(Identificacion, ReglasDeTeclas) {
    struct Caso {
        const char* caja;
        int tecla;
        int resultado;
    };
    // A result of 0 means the key is refused. The name box takes spaces but no hyphen, and the
    // registry box the reverse. 0xF1 to 0xD1 is the Latin-1 small ñ turned into its capital, while
    // a plain 'a' is left as typed.
    const Caso casos[] = {
        {"TxtNombreA", 'a', 'a'},
        {"TxtNombreA", '-', 0},
        {"TxtNombreA", ' ', ' '},
        {"TxtNombreA", 0xF1, 0xD1},
        {"TxtNombreA", 13, 0},
        {"TxtOfReg", '-', '-'},
        {"TxtOfReg", ' ', 0},
        {"TxtOfReg", 0xD1, 0},
        {"TxtActFijAmazonia", '7', '7'},
        {"TxtActFijAmazonia", '.', 0},
        {"TxtActFijAmazonia", 22, 0},
        {"txtTelCon(0)", 'x', 0},
        {"txtTelCon(1)", '5', '5'},
        {"TxtNumOrdenE(0)", 'x', 0},
        {"txtcorreo(0)", ' ', 0},
        {"txtcorreo(0)", '_', '_'},
        {"txtcorreo(0)", '@', '@'},
        {"txtApellidoRL", 'Z', 'Z'},
    };
    auto f = abre(1);
    // a key alone marks nothing, kept, refused or Enter; the text it
    // changes does, being what the save stores
    for (const Caso& c : casos) {
        f->Modificado = false;
        auto* t = f->Control<CajaTexto>(QString::fromLatin1(c.caja));
        ASSERT_TRUE(t && t->KeyPress) << c.caja;
        int k = c.tecla;
        // The handler takes the key by reference and writes its decision back, so k is compared
        // after the call and has to be set again before another one.
        t->KeyPress(k);
        EXPECT_EQ(k, c.resultado) << c.caja << " " << c.tecla;
        EXPECT_FALSE(f->Modificado) << c.caja << " " << c.tecla;
    }
    for (const char* caja : {"TxtNombreA", "TxtOfReg", "txtTelCon(1)", "txtApellidoRL"}) {
        f->Modificado = false;
        auto* t = f->Control<CajaTexto>(QString::fromLatin1(caja));
        // Adding a character guarantees a text different from the current one, so the change event
        // is certain to have a reason to fire.
        t->setText(t->Text() + "5");
        EXPECT_TRUE(f->Modificado) << caja;
    }
    // a second "@" is refused; the other box's "@" does not count
    f->Control<CajaTexto>("txtcorreo(0)")->setText("a@b");
    int k = '@';
    f->Control<CajaTexto>("txtcorreo(0)")->KeyPress(k);
    EXPECT_EQ(k, 0);
    k = '@';
    f->Control<CajaTexto>("txtcorreo(1)")->KeyPress(k);
    EXPECT_EQ(k, '@');
    // no key marks the declaration modified while it loads
    f->Modificado = false;
    f->Cargando = true;
    k = 'a';
    f->Control<CajaTexto>("TxtNombreN")->KeyPress(k);
    f->Cargando = false;
    EXPECT_FALSE(f->Modificado);
}

TEST_F(Identificacion, SinCasillasGuardadasVaciaTodasMenosElActivo) {
    auto f = abre(1);
    f->txtValor[113].setText("5");
    f->txtValor[360].setText("9");
    // SetUp left DET empty, so the handler finds no stored boxes and clears 113 but keeps 360. The
    // row inserted further down for another box, 600, is enough to stop the clearing.
    f->TxtRazon_Change();
    EXPECT_EQ(f->txtValor[113].Text(), "");
    EXPECT_EQ(f->txtValor[360].Text(), "9");
    // with stored boxes nothing is emptied
    pruebas::InsertaFila(db(), "DET", {{"casilla", "600"}, {"i_valor", "7"}});
    f->txtValor[113].setText("5");
    f->TxtRazon_Change();
    EXPECT_EQ(f->txtValor[113].Text(), "5");
}

// ------------------------------------------------------------ accountant

TEST_F(Identificacion, BloqueoDelContador) {
    auto f = abre(1);
    auto* l = f->Control<ListaDesplegable>("cboContador");
    auto indice = [&](const char* c) {
        for (int i = 0; i < l->ListCount(); ++i)
            if (l->List(i).startsWith(QString::fromLatin1(c))) return i;
        return -1;
    };
    // Without this check a missing code would give index -1, which clears the list and would look
    // like the refused choice tested below.
    ASSERT_GE(indice("99"), 0);
    // The document type decides which number box is open and how long it may be: "06" opens 208
    // with 11 characters and "01" opens 207 with 8. Box 687 keeps the code itself.
    l->setListIndex(indice("06"));
    EXPECT_TRUE(f->txtValor[208].Enabled());
    EXPECT_FALSE(f->txtValor[207].Enabled());
    EXPECT_EQ(f->txtValor[208].MaxLength(), 11);
    EXPECT_EQ(f->txtValor[687].Text(), "06");
    l->setListIndex(indice("01"));
    EXPECT_TRUE(f->txtValor[207].Enabled());
    EXPECT_FALSE(f->txtValor[208].Enabled());
    EXPECT_EQ(f->txtValor[207].MaxLength(), 8);
    EXPECT_EQ(f->txtValor[687].Text(), "01");

    f->Control<CajaTexto>("TxtNombreA")->setText("PEREZ");
    f->txtValor[211].setText("123");
    esc.limpia();
    // The answer is queued beforehand because the question is asked inside the list's change
    // event. "No" undoes the choice, blanks 687 and leaves the accountant's data as it was.
    esc.responde(mensajes::vbNo);
    l->setListIndex(indice("99"));
    EXPECT_EQ(
        esc.textos(),
        QStringList{"Sr. Contribuyente NO ha registrado Datos del Contador. ¿Desea continuar? "});
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbYesNo + mensajes::vbInformation);
    EXPECT_EQ(l->ListIndex(), -1);
    EXPECT_EQ(f->txtValor[687].Text(), "");
    EXPECT_TRUE(f->Control("TxtNombreA")->isEnabled());
    EXPECT_EQ(f->Control<CajaTexto>("TxtNombreA")->Text(), "PEREZ");

    esc.responde(mensajes::vbYes);
    l->setListIndex(indice("99"));
    EXPECT_EQ(f->txtValor[687].Text(), "99");
    for (const char* n : {"TxtNombreA", "TxtNombreN", "txtcorreo(0)", "txtcorreo(1)",
                          "txtTelCon(0)", "txtTelCon(1)"}) {
        auto* t = f->Control<CajaTexto>(QString::fromLatin1(n));
        EXPECT_FALSE(t->isEnabled()) << n;
        EXPECT_EQ(t->Text(), "") << n;
        EXPECT_EQ(t->BackColor(), texto::vbButtonFace) << n;
    }
    for (int n : {207, 208, 211}) {
        EXPECT_FALSE(f->txtValor[n].Enabled()) << n;
        EXPECT_EQ(f->txtValor[n].Text(), "") << n;
    }
    // unlocking brings no text back
    f->habilitacontador();
    EXPECT_TRUE(f->txtValor[211].Enabled());
    EXPECT_EQ(f->txtValor[211].BackColor(), texto::vbWhite);
    EXPECT_EQ(f->txtValor[211].Text(), "");

    // while loading the lock asks nothing
    esc.limpia();
    // Moves away from "99" first, so that choosing it again is a real change. No answer is queued
    // this time, as none should be asked for.
    l->setListIndex(indice("06"));
    f->Cargando = true;
    l->setListIndex(indice("99"));
    f->Cargando = false;
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_FALSE(f->Control("TxtNombreA")->isEnabled());
}

TEST_F(Identificacion, TipoDeDocumentoDelRepresentante) {
    auto f = abre(1);
    auto* l = f->Control<ListaDesplegable>("cboTipDocRepLegal");
    ASSERT_GE(l->ListCount(), 2);
    l->setListIndex(0);
    f->txtValor[226].setText("12345678");
    l->setListIndex(1);
    EXPECT_EQ(f->txtValor[226].Text(), "");
    EXPECT_EQ(f->txtValor[225].Text(), l->List(1).left(2));
    // The item carries its own limit: characters 68 and 69 hold the length allowed for that type,
    // so "08" there would give a MaxLength of 8. The first two characters are the code kept in box
    // 225.
    EXPECT_EQ(f->txtValor[226].MaxLength(), static_cast<int>(texto::Val(l->List(1).mid(67, 2))));
    f->txtValor[226].setText("999");
    f->cboTipDocRepLegal_Click();  // the same code again keeps the number
    EXPECT_EQ(f->txtValor[226].Text(), "999");
}

// ------------------------------------------------------------ concepts and ITF

TEST_F(Identificacion, RectificaYConceptos) {
    auto f = abre(1);
    auto* renta = chk(*f, "ChkRenta");
    auto* itf = chk(*f, "ChkITF");
    // "No": the check boxes do nothing
    elige(*f, "OptRectifica", 0);
    EXPECT_FALSE(renta->isEnabled());
    // Closed by hand, so that a check box acting while the answer is "No" would be seen opening
    // the tab again.
    f->SSTab1->setTabEnabled(1, false);
    renta->setValue(1);
    EXPECT_FALSE(f->SSTab1->TabEnabled(1));
    renta->setValue(0);

    esc.limpia();
    elige(*f, "OptRectifica", 1);
    EXPECT_EQ(f->ValoresIdentificacion[805], "1");
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_TRUE(esc.cajas()[0].texto.contains(QChar(10)));
    EXPECT_TRUE(renta->isEnabled());
    EXPECT_FALSE(f->Control("OptITF(1)")->isEnabled());
    EXPECT_FALSE(f->Marco("Frame4")->isEnabled());
    EXPECT_FALSE(f->SSTab1->TabEnabled(6));

    struct Paso {
        const char* control;
        int valor;
        bool tab1, tab2, tab3, tab5, tab6;
    };
    elige(*f, "OptMineria", 1);
    // The steps run on one form and build on each other. In the third, ChkRenta is cleared while
    // ChkITF is still ticked, and tabs 1 and 5 close, so the ITF tick does not hold them open.
    const Paso pasos[] = {
        // mining: tabs 2 and 3 stay closed by the income tax
        {"ChkRenta", 1, true, false, false, true, false},
        {"ChkITF", 1, true, false, false, true, false},  // the tail follows the sectors
        {"ChkRenta", 0, false, false, false, false, false},
        {"ChkITF", 0, false, false, false, false, false},
    };
    for (const Paso& p : pasos) {
        chk(*f, p.control)->setValue(p.valor);
        const std::string d = std::string(p.control) + "=" + std::to_string(p.valor);
        EXPECT_EQ(f->SSTab1->TabEnabled(1), p.tab1) << d;
        EXPECT_EQ(f->SSTab1->TabEnabled(2), p.tab2) << d;
        EXPECT_EQ(f->SSTab1->TabEnabled(3), p.tab3) << d;
        EXPECT_EQ(f->SSTab1->TabEnabled(5), p.tab5) << d;
        EXPECT_EQ(f->SSTab1->TabEnabled(6), p.tab6) << d;
    }
    // clearing the income tax empties its debt boxes
    renta->setValue(1);
    f->txtValor[144].setText("100");
    renta->setValue(0);
    EXPECT_EQ(f->txtValor[144].Text(), "");

    // "No" clears and locks both, reopens the questions
    itf->setValue(1);
    elige(*f, "OptRectifica", 0);
    EXPECT_EQ(f->ValoresIdentificacion[805], "0");
    EXPECT_EQ(renta->Value(), 0);
    EXPECT_EQ(itf->Value(), 0);
    EXPECT_FALSE(itf->isEnabled());
    EXPECT_TRUE(f->Control("OptITF(0)")->isEnabled());
    EXPECT_TRUE(f->Marco("Frame4")->isEnabled());
    EXPECT_FALSE(f->SSTab1->TabEnabled(2));  // mining "Si"
    EXPECT_FALSE(f->SSTab1->TabEnabled(3));
}

TEST_F(Identificacion, PreguntaITF) {
    struct Caso {
        int rectifica;  // -1 unanswered
        int chkITF;
        bool abre;
    };
    // The ITF tab opens on "Si" when nothing is being rectified, or when the rectification
    // includes the ITF. An unanswered OptRectifica keeps it shut, so -1 is not treated like "No".
    const Caso casos[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}, {-1, 0, false}};
    for (const Caso& c : casos) {
        auto f = abre(1);
        if (c.rectifica >= 0)
            elige(*f, "OptRectifica", c.rectifica);
        else
            f->Opciones("OptRectifica")->Ninguno();
        chk(*f, "ChkITF")->setValue(c.chkITF);
        // "No" whatever the state
        f->SSTab1->setTabEnabled(6, true);
        f->txtValor[155].setText("100");
        f->txtValor[565].setText("5");
        f->OptITF_Click(0);
        EXPECT_FALSE(f->SSTab1->TabEnabled(6));
        for (int n : {155, 156, 157, 160, 163, 164, 143, 181}) {
            EXPECT_FALSE(f->txtValor[n].Enabled()) << n;
            EXPECT_EQ(f->txtValor[n].BackColor(), texto::vbButtonFace) << n;
        }
        EXPECT_EQ(f->txtValor[155].Text(), "");
        EXPECT_EQ(f->txtValor[565].Text(), "");
        f->OptITF_Click(1);
        EXPECT_EQ(f->SSTab1->TabEnabled(6), c.abre) << c.rectifica << c.chkITF;
        // Box 157 is not in this list because it stays locked even when the question opens the
        // others.
        for (int n : {155, 156, 163, 164, 143, 181})
            EXPECT_EQ(f->txtValor[n].Enabled(), c.abre) << n;
        EXPECT_FALSE(f->txtValor[157].Enabled());
    }
}

TEST_F(Identificacion, RegimenMype) {
    db().ejecuta("DELETE FROM PARAM WHERE Numero = '850'");
    auto f = abre(1);
    // The limit is worked out from the UIT the program itself reads, so the test holds for any
    // stored amount. A UIT of 0 would make the limit 0 and the cases meaningless, hence the fatal
    // check.
    const double uit = texto::Val(parametros::ObtieneUIT(db(), "2018"));
    ASSERT_GT(uit, 0);
    const QString limite = QString::number(static_cast<qint64>(1700 * uit));
    struct Caso {
        QString c463;
        QString c477;  // the breakdown assistant's kept amount
        QString m477;  // the box text (not counted)
        bool aviso;
    };
    // Exactly the limit gives no warning; it takes more. With a UIT of 4,000 the limit would be
    // 6,800,000, and the second case adds up to 6,799,990 + 11 = 6,800,001. In the third, the
    // large text in box 477 does not count, because only the kept breakdown does.
    const Caso casos[] = {{limite, "", "", false},
                          {QString::number(static_cast<qint64>(1700 * uit) - 10), "11", "", true},
                          {"0", "", "999999999", false}};
    for (const Caso& c : casos) {
        // The breakdown is global and outlives the form, so the 11 of the second case would
        // otherwise reach the third.
        estado::DetalleCasillas430.Vacia();
        f->txtValor[463].setText(c.c463);
        f->txtValor[477].setText(c.m477);
        if (!c.c477.isEmpty()) estado::DetalleCasillas430.Pon(477, 432, c.c477);
        esc.limpia();
        // Deselects first, so that choosing option 2 is a change in each case and the income check
        // runs again.
        f->Opciones("OpRegRenta")->Ninguno();
        elige(*f, "OpRegRenta", 2);
        EXPECT_EQ(!esc.textos().isEmpty(), c.aviso) << c.c463.toStdString();
        if (c.aviso) {
            EXPECT_EQ(
                esc.textos()[0],
                "Sus ingresos superan las 1700 UIT, usted debe declarar en el Régimen General.");
        }
    }
    esc.limpia();
    elige(*f, "OpRegRenta", 1);
    EXPECT_TRUE(esc.textos().isEmpty());
}

// ------------------------------------------------------------ events

TEST_F(Identificacion, ActivacionLineaDeAyudaYArreglos) {
    auto f = abre(1);
    prueba::PasaIdentificacion(*f);
    estado::UbigeoCodigoZona = "150101";
    // Made visible so that Form_Activate has something to hide.
    f->SSTab2->setTabVisible(6, true);
    f->Modificado = true;
    f->Form_Activate();
    EXPECT_FALSE(f->SSTab2->TabVisible(6));
    EXPECT_FALSE(f->SSTab4->TabVisible(12));
    EXPECT_TRUE(f->SSTab4->TabVisible(14));
    EXPECT_EQ(f->Control<CajaTexto>("TxtUbigeo")->Text(), "150101");
    // The zone code travels both ways: activation copies it from the global state to the box, and
    // editing the box writes it back without the surrounding spaces.
    f->Control<CajaTexto>("TxtUbigeo")->setText(" 150102 ");
    EXPECT_EQ(estado::UbigeoCodigoZona, "150102");

    f->AyudaPorDefecto();
    EXPECT_EQ(f->TxtAyuda->Text(), "Anotar los importes en soles sin considerar céntimos.");
    EXPECT_EQ(f->TxtAyuda1->Text(), "");
    EXPECT_EQ(f->TxtAyuda->ForeColor(), texto::vbBlack);
    f->SSTab1->setTab(5);
    f->AyudaPorDefecto();
    EXPECT_EQ(f->TxtAyuda->Text(), "El registro de esta información es de caracter obligatorio");
    EXPECT_EQ(f->TxtAyuda1->Text(), "en los conceptos que le correspondan.");

    estado::DetalleCasillas430.Pon(477, 432, "5");
    estado::DetalleCasillas464.Pon(461, 464, "5");
    f->CorreoCasillas[252] = "x";
    f->Control<CajaTexto>("txtTelCon(0)")->setText("123");
    // Clears both the breakdowns held in the global state, which would otherwise survive the form,
    // and the form's own entries.
    f->BorrarArray();
    EXPECT_EQ(estado::DetalleCasillas430(477, 432), "");
    EXPECT_EQ(estado::DetalleCasillas464(461, 464), "");
    EXPECT_EQ(f->CorreoCasillas[252], "");
    EXPECT_EQ(f->Control<CajaTexto>("txtTelCon(0)")->Text(), "");
}

TEST_F(Identificacion, EnviadaListaSusPagosNoDomiciliados) {
    db().ejecuta("DELETE FROM PARAM WHERE Numero = '976'");
    // The country name takes 25 characters and ZZZ starts past the thirtieth, so the cut to 30
    // expected below keeps the name with five spaces and drops the rest.
    pruebas::InsertaFila(db(), "PARAM",
                         {{"Numero", "976"},
                          {"Argumento", "US"},
                          {"Funcion", "ESTADOS UNIDOS DE AMERICA                 ZZZ"}});
    // Adds a payment to the table of sent declarations. Only the document, the country and the
    // sending vary, so these alone decide which rows are listed.
    auto pago = [&](const QString& doc, const QString& pais, const QString& correl) {
        pruebas::InsertaFila(db(), "HFKZANODOMIC",
                             {{"correl", correl},
                              {"Semana", 0},
                              {"tipo_doc", "07"},
                              {"nro_doc", doc},
                              {"tip_renta", "01"},
                              {"cod_pais", pais}});
    };
    pago("A1", "US", "002");
    pago("A2", "XX", "002");  // no country row: not listed
    pago("A3", "US", "003");  // another sending
    auto f = abre(2);
    // Goes to the first page before the fourth, so that the page change which fills the grid does
    // take place.
    f->SSTab4->setTab(0);
    f->SSTab4->setTab(3);
    auto* d = f->Datos("dtaNoDomiciliados");
    ASSERT_EQ(d->RecordCount(), 1);
    EXPECT_EQ(d->Texto("nro_doc"), "A1");
    EXPECT_EQ(d->Texto("PAIS"), QString("ESTADOS UNIDOS DE AMERICA                 ZZZ").left(30));
    EXPECT_EQ(f->HelpContextID, 1055);
    // The button answers Enter only while its page is shown, and leaving the page takes that away
    // again.
    EXPECT_TRUE(f->Botones("cmdNoDomic")->elemento(0)->Default());
    f->SSTab4->setTab(0);
    EXPECT_EQ(f->HelpContextID, 1038);
    EXPECT_FALSE(f->Botones("cmdNoDomic")->elemento(0)->Default());

    // a declaration being prepared keeps the working copy's grid
    auto g = abre(1);
    g->SSTab4->setTab(3);
    EXPECT_EQ(g->HelpContextID, 1060);
    EXPECT_FALSE(g->Datos("dtaNoDomiciliados")->RecordSource().contains("HFKZANODOMIC"));
}

}  // namespace
