// The per-block assistants of the sector annexes: the box forms and the
// total without a window, then each dialog offscreen through the
// dispatcher's row: the breakdown cells of boxes 477 and 486, a block's
// distribution row and a concession's other expenses (found by the number
// whatever their annex), Aceptar, Cancelar and a sent declaration.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QScrollBar>
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/detalles/anexos_sector/asistente_bloque.h"
#include "formulario/detalles/anexos_sector/calculo.h"
#include "formulario/detalles/anexos_sector/detadicmh.h"
#include "formulario/detalles/anexos_sector/familia.h"
#include "formulario/detalles/anexos_sector/frmpergan.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_programa.h"

namespace {

using namespace detalles;

// Used both for the seeded rows and for the dispatcher's arguments; the dialogs look rows up by
// taxpayer, so the two must agree.
const QString kRuc = QStringLiteral("20100000001");

TEST(FamiliaSinVentana, FormasYTotal) {
    struct Caso {
        QVariant guardado;
        QString cargada;
    };
    // Loading drops the sign in either notation, groups the thousands, and keeps an empty or null
    // value apart from a real zero.
    for (const Caso& c : {Caso{"1500", "1,500"}, Caso{"-400", "400"}, Caso{"(2,000)", "2,000"},
                          Caso{"", ""}, Caso{QVariant(), ""}, Caso{"0", "0"}})
        EXPECT_EQ(sector::Cargada(c.guardado), c.cargada) << c.guardado.toString().toStdString();
    // Saving goes the other way: commas are removed and parentheses become a minus sign, so a sign
    // typed in a box survives in the table.
    EXPECT_EQ(sector::Guardada("1,250"), "1250");
    EXPECT_EQ(sector::Guardada("(400)"), "-400");
    EXPECT_EQ(sector::Guardada(""), "");
    EXPECT_EQ(sector::Guardada("  "), "");
    EXPECT_EQ(sector::Numero("12,345"), 12345);
    EXPECT_EQ(sector::Numero(""), 0);
    EXPECT_EQ(sector::Total({"1,000", "", "250"}, "#,###,###,##0"), "1,250");
    EXPECT_EQ(sector::Total({"", " "}, "#,###,###,##0"), "") << "blank counts as empty";
    // A typed zero gives a total of 0 while blanks give an empty total. The dialogs depend on that
    // difference when they choose the text to hand back.
    EXPECT_EQ(sector::Total({"0"}, "#,###,###,##0"), "0");
    EXPECT_EQ(sector::Total({"1234567", "1"}, "####,###,###,##0"), "1,234,568");
}

// ------------------------------------------------ the block's computation

TEST(CalculoHidrocarburos, CadenaDeUnBloque) {
    namespace k = sector::calculo;
    // Indexed by box number. The test copies each result into the boxes the next step reads, so an
    // error in one step shows in the following ones.
    k::Cajas c;
    c[8] = "1,000";
    c[9] = "(400)";
    c[13] = "100";
    // 1,000 - 400 - 100 = 500. The side that does not apply comes back as (0), not as an empty
    // text.
    auto p = k::UtilidadPerdida(c);
    EXPECT_EQ(p.positivo, "500");
    EXPECT_EQ(p.negativo, "(0)");
    c[15] = p.positivo;
    c[16] = p.negativo;
    c[18] = "50";
    c[19] = "(20)";
    // 500 + 50 - 20 = 530, taking the profit carried over in box 15.
    p = k::RentaImponible(c);
    EXPECT_EQ(p.positivo, "530");
    EXPECT_EQ(p.negativo, "(0)");
    c[20] = p.positivo;
    c[21] = p.negativo;
    c[22] = "(100)";
    // 530 - 100 = 430.
    EXPECT_EQ(k::RentaNeta(c), "430");
    c[24] = k::RentaNeta(c);
    c[25] = "29.5";
    // 430 at 29.5 % is 126.85, rounded to 127. Box 26 then acts as a floor: with 200 in it the
    // result is 200.
    EXPECT_EQ(k::Impuesto(c), "127");
    c[26] = "200";
    EXPECT_EQ(k::Impuesto(c), "200");

    // A loss before tax carries through to a zero net income.
    k::Cajas l;
    l[8] = "100";
    // Written without parentheses this time and still subtracted: 100 - 300 = -200, so the amount
    // in box 9 counts by its absolute value.
    l[9] = "300";
    p = k::UtilidadPerdida(l);
    EXPECT_EQ(p.positivo, "0");
    EXPECT_EQ(p.negativo, "(200)");
    l[15] = p.positivo;
    l[16] = p.negativo;
    p = k::RentaImponible(l);
    EXPECT_EQ(p.positivo, "0");
    EXPECT_EQ(p.negativo, "(200)");
    l[20] = p.positivo;
    l[21] = p.negativo;
    // The loss of 200 gives a net income of zero, never a negative one.
    EXPECT_EQ(k::RentaNeta(l), "0");
    l[24] = "0";
    l[25] = "29.50";
    EXPECT_EQ(k::Impuesto(l), "0");
    // With no income to tax, the minimum of 35 is still due.
    l[26] = "35";
    EXPECT_EQ(k::Impuesto(l), "35");
    EXPECT_EQ(k::Valor("(1,234)"), -1234);
    EXPECT_EQ(k::Valor(""), 0);
    // Halves round up, from 12.5 to 13.
    EXPECT_EQ(k::Valor("12.5"), 13);
}

TEST(CalculoHidrocarburos, ImpuestoEnCentesimos) {
    struct Caso {
        const char* tasa;
        std::int64_t renta, minimo, impuesto;
    };
    // The rate arrives as text and the amounts as whole numbers. The cases pin the rounding at the
    // half, the comparison with the minimum, and a blank rate, which yields no tax.
    for (const Caso& c :
         {Caso{"10", 5, 0, 1},                              // exactly .5 rounds up
          Caso{"10", 4, 0, 0},                              // .4 down
          Caso{"29.5", 430, 0, 127},                        // 126.85
          Caso{"29.5", 430, 127, 127},                      // the minimum above 126.85
          Caso{"30", 1000, 300, 300},                       // equal: the tax
          Caso{"30", 1000, -5, 300},                        // compared signed
          Caso{"", 1000, 0, 0}, Caso{"-30", 1000, 0, 300},  // the rate's absolute value
          Caso{"0.01", 50, 0, 0},                           // 0.005 -> 0 (below .5)
          Caso{"0.01", 5000, 0, 1}})                        // 0.5 -> 1
        EXPECT_EQ(sector::calculo::Impuesto(c.tasa, c.renta, c.minimo), c.impuesto)
            << c.tasa << " " << c.renta << " " << c.minimo;
}

TEST(CalculoHidrocarburos, SistemaDePerdidas) {
    const utilitario::Utilitario u;
    struct Caso {
        const char *perdida, *anteriores, *plazo, *vigencia;
        bool aplica;
    };
    // With a current loss and none from before, a date from 31/12/2003 on is enough. An older date
    // needs the term to reach the year declared: 1990 + 28 = 2018 applies, 1990 + 20 = 2010 does
    // not. An unfilled date mask fails even with a term, and earlier losses alone fail with the
    // 2005 date.
    for (const Caso& c :
         {Caso{"(200)", "", "", "15/06/2005", true},
          Caso{"(200)", "0", "", "31/12/2003", true},  // the bound itself
          Caso{"(200)", "", "28", "15/06/1990", true}, Caso{"(200)", "", "20", "15/06/1990", false},
          Caso{"(200)", "", "28", "__/__/____", false}, Caso{"(0)", "", "28", "15/06/2005", false},
          Caso{"", "(500)", "28", "15/06/1990", true}, Caso{"", "(500)", "28", "15/06/2005", false},
          Caso{"(200)", "(500)", "", "15/06/1990", false}})
        EXPECT_EQ(sector::calculo::SistemaPerdidaAplica(c.perdida, c.anteriores, c.plazo,
                                                        c.vigencia, "2018", u),
                  c.aplica)
            << c.perdida << " " << c.anteriores << " " << c.plazo << " " << c.vigencia;
}

// Fixture for the dialogs. It gives each test empty tables and empty breakdown cells, opens a
// dialog the way the dispatcher does, and reads back what was written to the database.
class Sector : public pruebas::SuitePrograma {
protected:
    // The tables these tests leave rows in. A test that writes to another table has to empty it
    // itself, as the orphan test does with the two record tables.
    QStringList aVaciar() const override {
        return {"TMPFKXODISLEG", "TMPFKZAOTRGAS", "TMPFKYIADMINH", "TMPFKYIDEMINH", "TMPFKXUOTRAS"};
    }
    void SetUp() override {
        SuitePrograma::SetUp();
        // Needed before a dialog can be created from its dispatcher key, as the test over the
        // three families does.
        ventanas::RegistraTodas();
        // The cells are global state that outlives a dialog, so they are cleared both before and
        // after each test; otherwise one test's amounts would show up in the next one's boxes.
        estado::DetalleCasillas430.Vacia();
    }
    void TearDown() override {
        estado::DetalleCasillas430.Vacia();
        SuitePrograma::TearDown();
    }

    // V must be the dialog class that the key stands for, and the key must exist, since the lookup
    // result is dereferenced unchecked. For frmpergan the parameters are, in order, the calling
    // box's value, the annex, the block number and the regime; the box number travels in texto.
    template <class V>
    static std::unique_ptr<V> Abre(const QString& clave, const QString& texto,
                                   const QVariantList& parametros, bool enviada = false) {
        auto v = std::make_unique<V>();
        // A sent declaration is simulated by two arguments together, the history flag and a
        // correlative number.
        const despachador::Argumentos a{.Ruc = kRuc,
                                        .Modo = 1,
                                        .Clave = clave,
                                        .Texto = texto,
                                        .DesdeHistorico = enviada,
                                        .Correlativo = enviada ? "002" : "",
                                        .Parametros = parametros};
        // Inputs go in before the window is shown, because loading reads them to choose what to
        // display.
        despachador::Entrega(*v, despachador::Convierte(*despachador::BuscaClave(clave), a));
        arnes::Muestra(v.get());
        return v;
    }
    static void Fila(const QString& tabla, const QString& anexo, const QString& numero,
                     QVariantMap mas) {
        // The map is taken by value, so the caller's copy is untouched; a key column already
        // present in it would be overwritten here.
        mas["tip_doc_d"] = 6;
        mas["doc_id_d"] = kRuc;
        mas["periodo"] = "2018";
        mas["formulario"] = "0KZO";
        mas["nro_anexo"] = anexo;
        mas["num_conc_lote"] = numero;
        fila(tabla, mas);
    }
    // "column=value" of the block's row, in the columns' order given.
    static QStringList De(const QString& tabla, const QString& numero, const QStringList& cols) {
        // A missing row gives an empty list, while a row with blank columns gives entries such as
        // mto_pat= with nothing after the sign. The tests use this to tell a deletion from an
        // emptied amount.
        QStringList r;
        for (const auto& f :
             db().abre("SELECT " + cols.join(", ") + " FROM " + tabla + " WHERE num_conc_lote = ?",
                       {numero}))
            for (int i = 0; i < cols.size(); ++i) r << cols[i] + "=" + f.texto(i);
        return r;
    }
    // Counts across all blocks and annexes, so it also reveals a row written or deleted under the
    // wrong number.
    static int Cuenta(const QString& tabla) {
        return db().escalar("SELECT count(*) FROM " + tabla).toInt();
    }

    arnes::Escenario esc;
};

TEST_F(Sector, Casilla477DosFilasYCeldas) {
    // Only one of the two cells is seeded; the total of 1,000 expected below comes from this cell,
    // not from the value passed as the calling box's.
    estado::DetalleCasillas430.Pon(477, 432, "1,000");
    auto v = Abre<frmPerGan>("frmpergan", "477", {"1,000", "", "", ""});
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Enajenación de Valores y Bienes Muebles"));
    EXPECT_EQ(v->HelpContextID, 1056);
    EXPECT_EQ(v->lblCas[0]->Caption(), "432");
    EXPECT_EQ(v->lblCas[6]->Caption(), "Ingresos Exonerados");
    EXPECT_FALSE(v->txtmonto[2]->isVisible());
    EXPECT_FALSE(v->lblTip[0]->isVisible());
    EXPECT_EQ(v->TxtTotal->Text(), "1,000");
    v->txtmonto[1]->setText("250");
    v->txtmonto[2]->setText("9999");  // hidden: not counted
    EXPECT_EQ(v->TxtTotal->Text(), "1,250");
    arnes::Clic(v->CmdGrabar);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->Contexto.Resultado, QVariant("1,250"));
    EXPECT_EQ(estado::DetalleCasillas430(477, 433), "250");

    // Both emptied: the cells empty, the box gets "0".
    auto w = Abre<frmPerGan>("frmpergan", "477", {"1,250", "", "", ""});
    // The reopened dialog starts from what the first one saved, 1,000 and 250, so emptying the
    // boxes has to overwrite real content in the cells.
    w->txtmonto[0]->setText("");
    w->txtmonto[1]->setText("");
    EXPECT_EQ(w->TxtTotal->Text(), "");
    arnes::Clic(w->CmdGrabar);
    EXPECT_EQ(w->Contexto.Resultado, QVariant("0"));
    EXPECT_EQ(estado::DetalleCasillas430(477, 432), "");
    // With a blank regime the split lives in the cells alone; no distribution row may appear.
    EXPECT_EQ(Cuenta("TMPFKXODISLEG"), 0);
}

TEST_F(Sector, Casilla486CincoFilasYCancelar) {
    // Seeds the last cell of the five, so a shift in the pairing of boxes and cells would show.
    estado::DetalleCasillas430.Pon(486, 438, "70");
    auto v = Abre<frmPerGan>("frmpergan", "486", {"70", "", "", ""});
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Distribución Legal de la Renta"));
    EXPECT_EQ(v->lblCas[4]->Caption(), "438");
    EXPECT_EQ(v->lblCas[9]->Caption(),
              QString::fromUtf8("Distribución Legal de la Renta Neta, ACM "));
    EXPECT_TRUE(v->lblTip[1]->isVisible());
    v->txtmonto[0]->setText("100");
    v->txtmonto[1]->setText("200");
    v->txtmonto[4]->setText("");
    // 100 + 200, with the 70 that was loaded from cell 438 now gone.
    EXPECT_EQ(v->TxtTotal->Text(), "300");
    arnes::Clic(v->CmdGrabar);
    EXPECT_EQ(v->Contexto.Resultado, QVariant("300"));
    EXPECT_EQ(estado::DetalleCasillas430(486, 434), "100");
    EXPECT_EQ(estado::DetalleCasillas430(486, 435), "200");
    EXPECT_EQ(estado::DetalleCasillas430(486, 438), "");

    // Cancelar after typing: the calling box's value as it came, cells untouched.
    auto w = Abre<frmPerGan>("frmpergan", "486", {"(1,500)", "", "", ""});
    // Box index 2 belongs to cell 436, which is checked below to be still empty after cancelling.
    w->txtmonto[2]->setText("5");
    arnes::Clic(w->CmdCancelar);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->Contexto.Resultado, QVariant("(1,500)"));
    EXPECT_EQ(estado::DetalleCasillas430(486, 436), "");
    EXPECT_TRUE(esc.textos().isEmpty());
}

TEST_F(Sector, DistribucionDeUnBloque) {
    // Stored under annex 3; the record hands annex 1 (the save renumbered it).
    Fila("TMPFKXODISLEG", "3", "L-57",
         {{"mto_tra", "1500"}, {"mto_inv", "-20"}, {"mto_tot", "1520"}});
    // A second block that must come through the loading, the saving and the deletion of L-57
    // unchanged.
    Fila("TMPFKXODISLEG", "2", "L-58", {{"mto_tra", "9"}});
    auto v = Abre<frmPerGan>("frmpergan", "", {"1,520", "1", "L-57", "H"});
    // For a block the numbers 434 to 438 are blank, and the descriptions remain.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v->lblCas[size_t(i)]->Caption(), "");
    EXPECT_EQ(v->lblCas[5]->Caption(), QString::fromUtf8("Participación de los Trabajadores"));
    EXPECT_EQ(v->txtmonto[0]->Text(), "1500") << "edited plain: the window's first focus";
    EXPECT_EQ(v->txtmonto[3]->Text(), "20") << "absolute";
    EXPECT_EQ(v->TxtTotal->Text(), "1,520");
    // 1,500 + 1,000 + 20 = 2,520. The stored -20 enters as 20 because the box shows the absolute
    // value.
    v->txtmonto[1]->setText("1000");
    arnes::Clic(v->CmdGrabar);
    EXPECT_EQ(v->Contexto.Resultado, QVariant("2,520"));
    // The annex stays 3 although 1 was handed in, and mto_inv comes back as 20, since saving takes
    // what the box shows.
    EXPECT_EQ(De("TMPFKXODISLEG", "L-57",
                 {"nro_anexo", "mto_tra", "mto_com", "mto_pat", "mto_inv", "mto_dis", "mto_tot"}),
              (QStringList{"nro_anexo=3", "mto_tra=1500", "mto_com=1000", "mto_pat=", "mto_inv=20",
                           "mto_dis=", "mto_tot=2520"}));

    // A new block: added with the handed annex; all emptied: deleted by number.
    auto n = Abre<frmPerGan>("frmpergan", "", {"", "4", "L-60", "H"});
    n->txtmonto[4]->setText("75");
    arnes::Clic(n->CmdGrabar);
    EXPECT_EQ(De("TMPFKXODISLEG", "L-60", {"nro_anexo", "mto_dis", "mto_tot"}),
              (QStringList{"nro_anexo=4", "mto_dis=75", "mto_tot=75"}));
    auto b = Abre<frmPerGan>("frmpergan", "", {"2,520", "1", "L-57", "H"});
    // The total follows the boxes to empty, and the result is then an empty text; the zero is
    // given for box 477 only.
    for (controles::CajaMonto* c : b->txtmonto) c->setText("");
    arnes::Clic(b->CmdGrabar);
    EXPECT_EQ(b->Contexto.Resultado, QVariant(""));
    EXPECT_TRUE(De("TMPFKXODISLEG", "L-57", {"mto_tot"}).isEmpty());
    // The two left are L-58, seeded at the start, and L-60, added by the second dialog.
    EXPECT_EQ(Cuenta("TMPFKXODISLEG"), 2) << "the other blocks stay";
}

TEST_F(Sector, DeclaracionEnviadaNoSeEdita) {
    Fila("TMPFKXODISLEG", "1", "L-57", {{"mto_tra", "1500"}, {"mto_tot", "1500"}});
    auto v = Abre<frmPerGan>("frmpergan", "", {"1,500", "1", "L-57", "H"}, true);
    EXPECT_FALSE(v->CmdGrabar->isEnabled());
    // Accepts either way of blocking the box, locked or disabled; what matters is that it cannot
    // be edited.
    EXPECT_TRUE(v->txtmonto[0]->Locked() || !v->txtmonto[0]->isEnabled());
    arnes::Clic(v->CmdCancelar);
    EXPECT_EQ(v->Contexto.Resultado, QVariant("1,500"));
    auto m = Abre<frmMinOtros>("frmMinOtros", "", {"", "1", "C-1"}, true);
    EXPECT_FALSE(m->CmdGrabar->isEnabled());
    // Called directly because a click on a disabled button never reaches the handler; the refusal
    // has to hold without the button.
    m->Acepta();
    EXPECT_EQ(Cuenta("TMPFKZAOTRGAS"), 0);
}

TEST_F(Sector, OtrosGastosDeUnaConcesion) {
    auto v = Abre<frmMinOtros>("frmMinOtros", "", {"", "2", "C-10"});
    EXPECT_EQ(v->windowTitle(), "Otros Gastos");
    EXPECT_EQ(v->lblCas[0]->Caption(), "a)\tImporte de ventas de sustancias mineras");
    v->txtmonto[0]->setText("50000");  // sales never count
    // The total stays empty, not zero, while neither of the two expenses has an amount.
    EXPECT_EQ(v->TxtTotal->Text(), "");
    v->txtmonto[1]->setText("1000");
    v->txtmonto[2]->setText("250");
    EXPECT_EQ(v->TxtTotal->Text(), "1,250");
    arnes::Clic(v->CmdGrabar);
    EXPECT_EQ(v->Contexto.Resultado, QVariant("1,250"));
    const QStringList cols{"nro_anexo", "mto_ventas", "mto_gas_dir", "mto_gas_ind", "mto_tot"};
    EXPECT_EQ(De("TMPFKZAOTRGAS", "C-10", cols),
              (QStringList{"nro_anexo=2", "mto_ventas=50000", "mto_gas_dir=1000", "mto_gas_ind=250",
                           "mto_tot=1250"}));

    // Only the sales: the row stays with an empty total, the box gets "".
    auto w = Abre<frmMinOtros>("frmMinOtros", "", {"1,250", "2", "C-10"});
    // Grouped here because the first focus is on the sales box; the focused box is the one edited
    // plain.
    EXPECT_EQ(w->txtmonto[1]->Text(), "1,000");
    EXPECT_EQ(w->TxtTotal->Text(), "1,250");
    // With the expenses gone the sales of 50,000 remain, and they are enough to keep the row from
    // being deleted.
    w->txtmonto[1]->setText("");
    w->txtmonto[2]->setText("");
    arnes::Clic(w->CmdGrabar);
    EXPECT_EQ(w->Contexto.Resultado, QVariant(""));
    EXPECT_EQ(De("TMPFKZAOTRGAS", "C-10", {"mto_ventas", "mto_tot"}),
              (QStringList{"mto_ventas=50000", "mto_tot="}));

    // Cancelar: the calling value as it came, nothing written.
    auto c = Abre<frmMinOtros>("frmMinOtros", "", {"(1,500)", "2", "C-10"});
    c->txtmonto[1]->setText("7");
    arnes::Clic(c->CmdCancelar);
    EXPECT_EQ(c->Contexto.Resultado, QVariant("(1,500)"));
    // Blank since the previous save emptied it, so the 7 typed before cancelling did not reach the
    // row.
    EXPECT_EQ(De("TMPFKZAOTRGAS", "C-10", {"mto_gas_dir"}), QStringList{"mto_gas_dir="});

    // All three emptied: the concession's row goes.
    auto d = Abre<frmMinOtros>("frmMinOtros", "", {"", "2", "C-10"});
    // Emptying this one box is enough: the two expenses were already saved as blank, so no amount
    // is left.
    d->txtmonto[0]->setText("");
    arnes::Clic(d->CmdGrabar);
    EXPECT_EQ(Cuenta("TMPFKZAOTRGAS"), 0);
}

TEST_F(Sector, HuerfanosDeUnNumeroSinRegistro) {
    // One row per dependent table under the same number, five in all. It is a lambda because the
    // rows are seeded again after the first deletion.
    const auto siembra = [] {
        Fila("TMPFKYIADMINH", "1", "L-7", {{"mto_adicion_1", "5"}});
        Fila("TMPFKYIDEMINH", "1", "L-7", {{"mto_deduc_1", "5"}});
        Fila("TMPFKZAOTRGAS", "1", "L-7", {{"mto_ventas", "5"}});
        Fila("TMPFKXODISLEG", "1", "L-7", {{"mto_tra", "5"}});
        Fila("TMPFKXUOTRAS", "1", "L-7", {{"tip_adi_ded", 1}, {"mto_credito", "5"}});
    };
    // The control row. It makes the expected sums 1 after a deletion and 6, that is 5 + 1, while
    // the rows are kept.
    Fila("TMPFKXODISLEG", "1", "L-8", {{"mto_tra", "9"}});
    const QStringList tablas{"TMPFKYIADMINH", "TMPFKYIDEMINH", "TMPFKZAOTRGAS", "TMPFKXODISLEG",
                             "TMPFKXUOTRAS"};
    const auto total = [&] {
        int n = 0;
        for (const QString& t : tablas) n += Cuenta(t);
        return n;
    };
    siembra();
    EXPECT_TRUE(sector::BorraHuerfanos(db(), kRuc, "L-7"));
    EXPECT_EQ(total(), 1) << "only L-8's row stays";
    // A record of either sector holding the number keeps its rows.
    siembra();
    // The two record tables name their number column differently, so each pair carries the column
    // to fill. Either record alone must be enough to protect the rows.
    for (const auto& [tabla, columna] : {std::pair<QString, QString>{"TMPFKXOHIDROCAR", "nro_lote"},
                                         {"TMPFKYIMINERIA", "nro_concesion"}}) {
        // These tables are not in the fixture's list, so they are emptied here and again at the
        // end of the pass. Without that, the first sector's record would still protect the number
        // when the second is tried.
        vacia({tabla});
        fila(tabla, {{"tip_doc_d", 6},
                     {"doc_id_d", kRuc},
                     {"periodo", "2018"},
                     {"formulario", "0KZO"},
                     {"nro_anexo", 1},
                     {columna, "L-7"}});
        // False means that nothing was deleted, which the count of 6 confirms.
        EXPECT_FALSE(sector::BorraHuerfanos(db(), kRuc, "L-7")) << tabla.toStdString();
        EXPECT_EQ(total(), 6);
        vacia({tabla});
    }
}

// Every family that writes a block's row: a stored amount the box shows as
// it stands with more digits than the columns hold, or a total past them
// once another box is filled, is refused on Aceptar naming the box as the
// window labels it, and nothing is written; fifteen digits go back exactly.
TEST_F(Sector, UnImporteQueNoCabeSeRehusaEnCadaFamilia) {
    struct Familia {
        const char* clave;
        QVariantList parametros;
        QString tabla, primera, segunda, total;  // two counted items and the total
        int caja;                                // the first one's box
        QString rotulo, rotuloTotal;             // the labels of that box and of the total
    };
    // In frmMinOtros the first counted box is index 1, since index 0 holds the sales. Its label is
    // expected with a space after the letter, where the caption has a tab.
    const Familia familias[] = {
        {"frmpergan",
         {"", "1", "L-57", "H"},
         "TMPFKXODISLEG",
         "mto_tra",
         "mto_com",
         "mto_tot",
         0,
         "Participación de los Trabajadores",
         "Total"},
        {"frmMinOtros",
         {"", "1", "L-57"},
         "TMPFKZAOTRGAS",
         "mto_gas_dir",
         "mto_gas_ind",
         "mto_tot",
         1,
         "b) Importe de gastos atribuidos directamente.",
         "Total"},
        {"DetAdicionesMH",
         {"1", "L-57", "H"},
         "TMPFKYIADMINH",
         "mto_adicion_1",
         "mto_adicion_2",
         "mto_adicion_tot",
         0,
         "Mayor depreciación como consecuencia de revaluaciones voluntarias.",
         "Total Adiciones"},
    };
    for (const Familia& f : familias) {
        SCOPED_TRACE(f.clave);
        // Each call starts afresh: it clears the tables and the recorded messages, seeds one row
        // and opens the dialog on it. Emptying first matters because the same block number is
        // seeded three times per family.
        const auto abre = [&](const QString& primera, const QString& total) {
            vacia(aVaciar());
            esc.limpia();
            Fila(f.tabla, "1", "L-57", {{f.primera, primera}, {f.total, total}});
            // Created through the registry because the class varies with the key. Ownership then
            // passes to a pointer of the shared base, so a family added to the table must derive
            // from AsistenteBloque for the cast to succeed.
            std::unique_ptr<controles::Ventana> v(
                ventanas::Crea(despachador::BuscaClave(f.clave)->dialogo));
            const despachador::Argumentos a{
                .Ruc = kRuc, .Modo = 1, .Clave = f.clave, .Parametros = f.parametros};
            despachador::Entrega(*v, despachador::Convierte(*despachador::BuscaClave(f.clave), a));
            arnes::Muestra(v.get());
            return std::unique_ptr<AsistenteBloque>(dynamic_cast<AsistenteBloque*>(v.release()));
        };
        const QStringList columnas{f.primera, f.segunda, f.total};
        // Sixteen digits stored in one item.
        auto v = abre("1234567890123456", "1");
        // Nothing was typed: the refusal must also catch an amount that was already too long when
        // it was loaded.
        arnes::Clic(v->CmdGrabar);
        EXPECT_EQ(esc.textos(),
                  QStringList{"El campo " + f.rotulo + " admite como máximo 15 caracteres."});
        EXPECT_TRUE(v->isVisible());
        if (v->txtmonto[size_t(f.caja)]->isVisible()) {  // not on another page
            // After the refusal the focus is on the offending box, so the user can correct it at
            // once.
            EXPECT_EQ(arnes::ConFoco(v.get()), v->txtmonto[size_t(f.caja)]);
        }
        EXPECT_EQ(De(f.tabla, "L-57", columnas),
                  (QStringList{f.primera + "=1234567890123456", f.segunda + "=", f.total + "=1"}));
        // Two items that fit, their total not.
        v = abre("999999999999999", "999999999999999");
        // 999,999,999,999,999 + 1 needs sixteen digits. Both items fit their columns, so the
        // refusal names the total.
        v->txtmonto[size_t(f.caja) + 1]->setText("1");
        EXPECT_EQ(v->TxtTotal->Text(), "1,000,000,000,000,000");
        arnes::Clic(v->CmdGrabar);
        EXPECT_EQ(esc.textos(),
                  QStringList{"El campo " + f.rotuloTotal + " admite como máximo 15 caracteres."});
        EXPECT_TRUE(v->isVisible());
        // Index 2 is the total column, which still holds the seeded value.
        EXPECT_EQ(De(f.tabla, "L-57", columnas)[2], f.total + "=999999999999999");
        // Fifteen characters, shown grouped, stored as they were.
        v = abre("-99999999999999", "-99999999999999");
        // edited plain where it has the window's first focus
        EXPECT_EQ(v->txtmonto[size_t(f.caja)]->Text(),
                  arnes::ConFoco(v.get()) == v->txtmonto[size_t(f.caja)] ? "99999999999999"
                                                                         : "99,999,999,999,999");
        // The sign was lost on display, so it is typed again in parentheses. The text has twenty
        // characters, yet it is accepted: what is measured is the stored form, a minus and
        // fourteen digits, exactly fifteen.
        v->txtmonto[size_t(f.caja)]->setText("(99,999,999,999,999)");
        arnes::Clic(v->CmdGrabar);
        EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
        EXPECT_EQ(De(f.tabla, "L-57", columnas),
                  (QStringList{f.primera + "=-99999999999999", f.segunda + "=",
                               f.total + "=-99999999999999"}));
    }
}

TEST_F(Sector, AbiertosPorElDespachador) {
    // Checks that each key leads to a dialog that has been built, without opening any of them.
    for (const char* clave :
         {"frmpergan", "frmMinOtros", "DetAdicionesMH", "DetDeduccionesMH", "frmAnexo136"})
        EXPECT_TRUE(despachador::DialogoConstruido(clave)) << clave;
}

// ------------------------------------------------ additions and deductions

TEST(FamiliaSinVentana, PaginasYFilasDeLasAdiciones) {
    // The item numbers of each page from top to bottom. The order on screen differs from the
    // numbering, which is the one tied to the table's columns; the pages hold 16, 14 and 14 items,
    // 44 together.
    const std::map<int, std::vector<int>> paginas = {
        {1, {17, 29, 30, 31, 2, 3, 18, 19, 32, 33, 20, 34, 35, 21, 22, 36}},
        {2, {37, 38, 39, 23, 7, 8, 9, 10, 11, 12, 5, 13, 40, 14}},
        {3, {15, 1, 41, 42, 43, 44, 16, 24, 25, 26, 28, 6, 4, 27}},
    };
    const DescripcionMH& d = detalles::Adiciones();
    // Stops the test here if the count differs, because item 26 is read by index further down.
    ASSERT_EQ(d.items.size(), 44u);
    for (const auto& [p, orden] : paginas) {
        std::vector<DescripcionMH::Item> en;
        for (const auto& it : d.items)
            if (it.pagina == p) en.push_back(it);
        // Items are listed by number, so they are sorted by row to compare them with the screen
        // order.
        std::sort(en.begin(), en.end(), [](auto& a, auto& b) { return a.fila < b.fila; });
        std::vector<int> numeros;
        for (size_t i = 0; i < en.size(); ++i) {
            numeros.push_back(en[i].numero);
            // Rows must run from 1 without gaps or repeats; two items on the same row would fail
            // here even if the sort happened to leave them in the expected order.
            EXPECT_EQ(en[i].fila, int(i) + 1) << "page " << p;
        }
        EXPECT_EQ(numeros, orden) << "page " << p;
    }
    const DescripcionMH& e = detalles::Deducciones();
    std::vector<int> filas;
    for (const auto& it : e.items) filas.push_back(it.fila);
    // Read the other way round from the additions: position is the item and value is its row, so
    // item 1 is on row 9 and item 10 on row 3.
    EXPECT_EQ(filas, (std::vector<int>{9, 8, 5, 6, 1, 2, 4, 10, 7, 3}));
    // Index 26 is item 27 and, for the deductions, index 7 is item 8. These are the columns
    // mto_adicion_27 and mto_deduc_8 that the tests below read for the amount kept in the separate
    // list.
    EXPECT_STREQ(d.items[26].descripcion, "Otros");
    EXPECT_STREQ(e.items[7].descripcion, "Otros");
}

// Fixture for the additions and deductions. It replaces the showing of child dialogs with a stub
// that records the context it gets and answers with respuesta, so the list behind the item Otros
// never really opens.
class AdicionesMH : public Sector {
protected:
    void SetUp() override {
        Sector::SetUp();
        // Reports acceptance, so the caller takes the answer as if a user had confirmed it. A test
        // must set respuesta before triggering the list.
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            contextos.push_back(v->Contexto);
            v->Contexto.Resultado = respuesta;
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override {
        // The stub captures this fixture, so it has to be removed before the fixture is destroyed;
        // a later dialog would otherwise call into a dead object.
        ventanas::EstableceMostrador({});
        Sector::TearDown();
    }
    std::vector<controles::ContextoDialogo> contextos;
    QVariant respuesta;
};

TEST_F(AdicionesMH, CargaAceptaYBorra) {
    Fila("TMPFKYIADMINH", "2", "L-57", {{"mto_adicion_5", "1500"}, {"mto_adicion_tot", "1500"}});
    auto v = Abre<DetAdicionesMH>("DetAdicionesMH", "", {"1", "L-57", "H"});
    EXPECT_EQ(v->windowTitle(),
              QString::fromUtf8("Hidrocarburos - Asistente de Cálculo de Adiciones - Anexo 1"));
    EXPECT_EQ(v->HelpContextID, 1069);
    // Box index 4 shows mto_adicion_5: indexes start at 0 and column numbers at 1.
    EXPECT_EQ(v->txtmonto[4]->Text(), "1,500");
    EXPECT_EQ(v->TxtTotal->Text(), "1,500");
    EXPECT_EQ(v->PaginaVisible(), 1);
    arnes::Clic(v->CmdGrabar);
    // These dialogs hand back the plain number, 1500, where frmPerGan returns the grouped text
    // 1,500.
    EXPECT_EQ(v->Contexto.Resultado, QVariant("1500"));
    EXPECT_EQ(De("TMPFKYIADMINH", "L-57",
                 {"nro_anexo", "mto_adicion_5", "mto_adicion_1", "mto_adicion_tot", "cnumero"}),
              (QStringList{"nro_anexo=2", "mto_adicion_5=1500",
                           "mto_adicion_1=", "mto_adicion_tot=1500", "cnumero=000000"}));

    // Typed in two pages: the total follows; then every box emptied deletes.
    auto w = Abre<DetAdicionesMH>("DetAdicionesMH", "", {"1", "L-57", "M"});
    EXPECT_TRUE(w->windowTitle().startsWith("Mineras - "));
    // Item 44, on the last page. The total counts boxes that are not on the visible page: 1,500 +
    // 1,000,000 = 1,001,500.
    w->txtmonto[43]->setText("1000000");
    EXPECT_EQ(w->TxtTotal->Text(), "1,001,500");
    arnes::Clic(w->CmdGrabar);
    EXPECT_EQ(w->Contexto.Resultado, QVariant("1001500"));
    auto b = Abre<DetAdicionesMH>("DetAdicionesMH", "", {"1", "L-57", "H"});
    for (controles::CajaMonto* c : b->txtmonto) c->setText("");
    EXPECT_EQ(b->TxtTotal->Text(), "");
    arnes::Clic(b->CmdGrabar);
    EXPECT_EQ(b->Contexto.Resultado, QVariant(""));
    EXPECT_EQ(Cuenta("TMPFKYIADMINH"), 0);
}

TEST_F(AdicionesMH, CancelarRetotalizaConLosOtros) {
    // No row and no "Otros": nothing written, the box gets "".
    auto v = Abre<DetDeduccionesMH>("DetDeduccionesMH", "", {"3", "C-9", "M"});
    // With no stored row and nothing in Otros, cancelling must not create a row out of this
    // amount.
    v->txtmonto[0]->setText("999");
    arnes::Clic(v->CmdCancelar);
    EXPECT_EQ(v->Contexto.Resultado, QVariant(""));
    EXPECT_EQ(Cuenta("TMPFKYIDEMINH"), 0);

    // A stored row: what was typed is dropped, "Otros" and the total kept in line.
    Fila("TMPFKYIDEMINH", "3", "C-9",
         {{"mto_deduc_1", "100"},
          {"mto_deduc_8", "5"},
          {"mto_deduc_10", "-40"},
          {"mto_deduc_tot", "65"}});
    auto w = Abre<DetDeduccionesMH>("DetDeduccionesMH", "", {"3", "C-9", "M"});
    EXPECT_EQ(w->txtmonto[9]->Text(), "40");
    // The stored 65 is 100 + 5 - 40. Adding what the boxes show would give 145, because the -40
    // appears as 40.
    EXPECT_EQ(w->TxtTotal->Text(), "65") << "the stored total";
    w->txtmonto[0]->setText("999");
    w->Otros()->setText("12,345");
    arnes::Clic(w->CmdCancelar);
    // 100 + 12,345 - 40 = 12,405: the total is rebuilt from the stored amounts with their signs
    // plus the new Otros, without the 999 that was typed.
    EXPECT_EQ(w->Contexto.Resultado, QVariant("12405"));
    EXPECT_EQ(
        De("TMPFKYIDEMINH", "C-9", {"mto_deduc_1", "mto_deduc_8", "mto_deduc_tot", "cnumero"}),
        (QStringList{"mto_deduc_1=100", "mto_deduc_8=12345", "mto_deduc_tot=12405",
                     "cnumero=000000"}));

    // No row but a list total: the row is added with the key and "Otros".
    auto n = Abre<DetAdicionesMH>("DetAdicionesMH", "", {"4", "L-1", "H"});
    // The amount of the list survives cancelling even when there was no row to hold it.
    n->Otros()->setText("700");
    arnes::Clic(n->CmdCancelar);
    EXPECT_EQ(n->Contexto.Resultado, QVariant("700"));
    EXPECT_EQ(De("TMPFKYIADMINH", "L-1", {"nro_anexo", "mto_adicion_27", "mto_adicion_tot"}),
              (QStringList{"nro_anexo=4", "mto_adicion_27=700", "mto_adicion_tot=700"}));
}

TEST_F(AdicionesMH, OtrosAbreLaListaYTeclasDePagina) {
    auto v = Abre<DetAdicionesMH>("DetAdicionesMH", "", {"2", "L-57", "M"});
    respuesta = QStringLiteral("12,345");
    v->MuestraPagina(3);
    arnes::Enfoca(v->Otros());
    // A digit typed in Otros opens the list instead of being entered; the box takes the amount the
    // list returns.
    arnes::Tecla(v->Otros(), Qt::Key_7);
    ASSERT_EQ(contextos.size(), 1u);
    EXPECT_EQ(contextos[0].Casilla, "1");
    EXPECT_EQ(v->Otros()->Text().remove(','), "12345") << "the 7 is not typed";
    EXPECT_EQ(v->TxtTotal->Text(), "12,345");
    arnes::Clic(v->CmdGrabar);
    EXPECT_EQ(De("TMPFKYIADMINH", "L-57", {"mto_adicion_27", "mto_adicion_tot"}),
              (QStringList{"mto_adicion_27=12345", "mto_adicion_tot=12345"}));

    // Enter in item 13 turns to page 2 and keeps the focus there.
    auto w = Abre<DetAdicionesMH>("DetAdicionesMH", "", {"2", "L-57", "H"});
    w->VScroll1->setValue(2);
    EXPECT_EQ(w->PaginaVisible(), 2);
    // Back to page 1 first, so that MuestraPagina(2) has a page to turn and the selector has to
    // follow it.
    w->VScroll1->setValue(1);
    w->MuestraPagina(2);
    arnes::Enfoca(w->txtmonto[12]);
    // Item 13 is an ordinary one, so Enter must not open the list; the recorded contexts stay at
    // one.
    arnes::Tecla(w->txtmonto[12], Qt::Key_Return);
    EXPECT_EQ(w->VScroll1->value(), 2);
    EXPECT_EQ(arnes::ConFoco(w.get()), w->txtmonto[12]);
    EXPECT_TRUE(contextos.size() == 1u);

    // The deductions hand box "2" to the list.
    auto d = Abre<DetDeduccionesMH>("DetDeduccionesMH", "", {"2", "L-57", "H"});
    arnes::Enfoca(d->Otros());
    arnes::Tecla(d->Otros(), Qt::Key_Return);
    ASSERT_EQ(contextos.size(), 2u);
    EXPECT_EQ(contextos[1].Casilla, "2");
}

// By the keyboard alone: Tab reaches the page selector between the buttons,
// its keys turn the pages, and the last page's boxes take typing.
TEST_F(AdicionesMH, ElTecladoLlegaALaUltimaPagina) {
    auto v = Abre<DetAdicionesMH>("DetAdicionesMH", "", {"2", "L-57", "H"});
    arnes::Usuario u(v.get());
    // Stops here if the selector cannot be reached, since the keys below are sent to whatever
    // holds the focus.
    ASSERT_TRUE(u.TabHasta(v->VScroll1));
    // Going back and forth once pins the order of the focus: Aceptar, the page selector, Cancelar.
    u.TeclaAlFoco(Qt::Key_Backtab);
    EXPECT_EQ(u.Foco(), v->CmdGrabar);
    u.TeclaAlFoco(Qt::Key_Tab);
    // The rows depend on each other, as each key starts from the page the previous one left: 1, 2,
    // 3, then 3 again because Down stops at the last page, 2, 1 and 3. The last one must end on
    // page 3 for the typing that follows.
    const struct {
        Qt::Key tecla;
        int pagina;
    } teclas[] = {{Qt::Key_Down, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_Down, 3},
                  {Qt::Key_Up, 2},   {Qt::Key_Home, 1},     {Qt::Key_End, 3}};
    for (const auto& t : teclas) {
        u.TeclaAlFoco(t.tecla);
        EXPECT_EQ(v->PaginaVisible(), t.pagina) << QKeySequence(t.tecla).toString().toStdString();
    }
    u.TeclaAlFoco(Qt::Key_Tab);
    EXPECT_EQ(u.Foco(), v->CmdCancelar);
    // item 15, the first of page 3
    ASSERT_TRUE(u.TabHasta(v->txtmonto[14]));
    u.EscribeAlFoco("1234");
    // Leaving the box is what groups the typed digits, from 1234 to 1,234.
    u.TeclaAlFoco(Qt::Key_Tab);
    EXPECT_EQ(v->txtmonto[14]->Text(), "1,234");
    EXPECT_EQ(v->TxtTotal->Text(), "1,234");
}

TEST_F(AdicionesMH, EnviadaNoEscribeNiAlCancelar) {
    Fila("TMPFKYIADMINH", "1", "L-57", {{"mto_adicion_2", "80"}, {"mto_adicion_tot", "80"}});
    auto v = Abre<DetAdicionesMH>("DetAdicionesMH", "", {"1", "L-57", "H"}, true);
    EXPECT_FALSE(v->CmdGrabar->isEnabled());
    // Filled in by code, since the user cannot edit a sent declaration.
    v->Otros()->setText("500");
    arnes::Clic(v->CmdCancelar);
    // 80 + 500 = 580 is handed back, although the row below keeps its total of 80 and a blank
    // Otros.
    EXPECT_EQ(v->Contexto.Resultado, QVariant("580"));
    EXPECT_EQ(De("TMPFKYIADMINH", "L-57", {"mto_adicion_27", "mto_adicion_tot"}),
              (QStringList{"mto_adicion_27=", "mto_adicion_tot=80"}));
}

}  // namespace
