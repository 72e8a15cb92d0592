// Box 108's assistant: its rules as a table without a window, the boxes'
// states under each case of income, loss and system (after the load, the
// switch and a change), the load's cases, and accept and cancel on an
// installed suite: the stored rows column by column, the system, the result.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <set>
#include <vector>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/asistentes/frmanexo108.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "pruebas/fallas_operacion.h"
#include "pruebas/suite_programa.h"

namespace {

using namespace detalles;
using perdidas::Sistema;

const QString kRuc = QStringLiteral("20100000001");
const QString kCaption = QString::fromUtf8("Asistente de Cálculo de Casilla 108");
const QString kVacias = QString::fromUtf8(
    "Deberá ingresar información en todas las casillas. En caso no tener información que "
    "registrar, consigne cero (0)");
// The blank at the end belongs to the message: the tests compare the whole string, so trimming it
// here would fail them.
QString Excede(int anio) {
    return QString::fromUtf8("La Compensación de pérdidas consignadas para el año ") +
           QString::number(anio) +
           QString::fromUtf8(" no puede ser mayor que el saldo de pérdidas de dicho año ");
}
// Expected when 2002 has a balance and 2003's is zero. The trailing blank is part of the compared
// text here too.
const QString k2002 = QString::fromUtf8(
    "El saldo de las pérdidas del ejercicio 2002 no puede ser compensado luego de "
    "transcurrido cuatro (4) ejercicios posteriores a su generación, consigne 0. ");
const QString kRenta =
    QString::fromUtf8("El Total de Compensación de Pérdida NO puede ser mayor a la Renta Neta");

// Every balance and compensation "0".
perdidas::Textos Ceros() {
    perdidas::Textos t;
    t.fill(QStringLiteral("0"));
    return t;
}

// Walks the year table and checks that index and box number convert both ways. Collecting both in
// sets catches repeats: 32 different indexes with 31 as the highest, together with 32 different
// boxes, means no two entries share a position. A box outside the table gives -1. The table starts
// at 2002, so position 9 is 2011, whose balance sits at index 18.
TEST(TablaPerdidas, AniosYCasillas) {
    std::set<QString> casillas;
    std::set<int> indices;
    for (const perdidas::Anio& a : perdidas::Anios()) {
        EXPECT_TRUE(perdidas::EsSaldo(a.saldo));
        EXPECT_FALSE(perdidas::EsSaldo(a.compensacion));
        // Both halves of a year go through the same round trip, the balance first and its
        // compensation second.
        for (auto [i, c] : {std::pair{a.saldo, a.casillaSaldo},
                            std::pair{a.compensacion, a.casillaCompensacion}}) {
            EXPECT_EQ(perdidas::CasillaDe(i), c);
            EXPECT_EQ(perdidas::IndiceDe(c), i);
            casillas.insert(c);
            indices.insert(i);
        }
    }
    EXPECT_EQ(indices.size(), 32u);
    EXPECT_EQ(*indices.rbegin(), 31);
    EXPECT_EQ(casillas.size(), 32u);
    EXPECT_EQ(perdidas::IndiceDe("895"), -1);
    EXPECT_EQ(perdidas::IndiceDe("0881"), 0);  // compared as a number
    EXPECT_EQ(perdidas::Anios()[9].anio, 2011);
    EXPECT_EQ(perdidas::CasillaDe(18), "861");
}

// Checks the texts and also their order, since Incumplidas returns a list and the window shows the
// messages in that order. Up to three can come together: one from the year check, the 2002 rule
// and the net income rule.
TEST(ReglasPerdidas, MensajesEnOrden) {
    // One row of the table: the boxes that differ from the starting state, the system, the amounts
    // of boxes 106 and 107, and the messages expected. An empty list means that accepting may go
    // ahead.
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, QString>> cambios;  // on all "0"
        Sistema sistema;
        perdidas::Casillas casillas;
        QStringList mensajes;
        bool vacias = false;  // start from empty boxes
    };
    // The year check stops at the first year that fails. With index 12 at 6 against a zero
    // balance, 2005 is reported and the empty box of 2007 (index 14) is not; with 12 empty and 14
    // at 6, the empty box is reported and 2007's excess is not. System A starts at 2013, B and no
    // system at 2002. Limits are inclusive: 40 against 40 passes, 41 fails. When every balance is
    // empty no rule speaks, even with 507 of compensation against an income of 100.
    const std::vector<Caso> casos = {
        {"todo en cero", {}, Sistema::B, {}, {}},
        {"saldos vacíos pasan con compensaciones",
         {{9, "500"}, {31, "7"}},
         Sistema::B,
         {100, 0},
         {},
         true},
        {"primer año que falla", {{12, "6"}, {14, ""}}, Sistema::B, {}, {Excede(2005)}},
        {"una casilla vacía", {{12, ""}, {14, "6"}}, Sistema::B, {}, {kVacias}},
        {"igual al saldo pasa", {{24, "40"}, {25, "40"}}, Sistema::A, {}, {}},
        {"una unidad más falla", {{24, "40"}, {25, "41"}}, Sistema::A, {}, {Excede(2014)}},
        {"A no mira antes de 2013", {{12, "6"}, {3, ""}}, Sistema::A, {}, {}},
        {"A mira 2013", {{23, "1"}}, Sistema::A, {}, {Excede(2013)}},
        {"ninguno mira desde 2002", {{0, ""}}, Sistema::Ninguno, {}, {kVacias}},
        {"2002 sin 2003", {{0, "1"}}, Sistema::B, {}, {k2002}},
        {"2002 con 2003", {{0, "1"}, {1, "1"}}, Sistema::B, {}, {}},
        {"renta neta igual", {{30, "900"}, {31, "500"}}, Sistema::B, {500, 0}, {}},
        {"renta neta excedida", {{30, "900"}, {31, "501"}}, Sistema::B, {500, 0}, {kRenta}},
        {"con pérdida no se aplica", {{30, "900"}, {31, "501"}}, Sistema::B, {500, 3}, {}},
        {"tres mensajes",
         {{0, "1"}, {9, "2"}, {30, "900"}, {31, "700"}},
         Sistema::B,
         {500, 0},
         {Excede(2002), k2002, kRenta}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Empty boxes and boxes at "0" are different input: one empty balance among zeros is a
        // failure, while all the balances empty is accepted. That is why a case picks its starting
        // state.
        perdidas::Textos t = c.vacias ? perdidas::Textos{} : Ceros();
        for (const auto& [i, v] : c.cambios) t[size_t(i)] = v;
        EXPECT_EQ(perdidas::Incumplidas(t, c.sistema, c.casillas), c.mensajes);
    }
}

// The amount handed back to box 108 depends on boxes 106 and 107. With income and no loss it is
// the compensation total, here 300; with a loss, or with neither, it is the balance total, 1,000 -
// 100 = 900. Thousands separators and negative amounts both have to be read correctly for these
// sums.
TEST(ReglasPerdidas, TotalParaLaCasilla) {
    perdidas::Textos t = Ceros();
    t[24] = "1,000";
    t[25] = "300";
    t[30] = "-100";
    EXPECT_EQ(perdidas::TotalCasilla(t, {500, 0}), 300);  // income, no loss
    EXPECT_EQ(perdidas::TotalCasilla(t, {500, 2}), 900);
    EXPECT_EQ(perdidas::TotalCasilla(t, {0, 0}), 900);
    EXPECT_EQ(perdidas::Muestra(perdidas::TotalSaldos(t)), "900");
    // Text that is not a number and an empty box add nothing, so the total stays at 900 instead of
    // failing.
    t[26] = "abc";
    t[28] = "";
    EXPECT_EQ(perdidas::Muestra(perdidas::TotalSaldos(t)), "900");
}

// ---------------------------------------------------------------- window

class Asistente108 : public pruebas::SuitePrograma {
protected:
    // The tables that the tests below fill or whose rows they count. A test that starts over
    // halfway passes this same list to vacia.
    QStringList aVaciar() const override { return {"TMPFKZEDET", "HDET", "CAB"}; }
    void SetUp() override {
        SuitePrograma::SetUp();
        // A marker no system produces. It lets a test tell "never written" from "written as
        // empty", which is what accepting without a chosen system leaves.
        estado::SistemaArrastre108 = "sin tocar";
    }

    // Adds one working row. The value is stored as given, without thousands separators, and box
    // 781 carries the system: "0" for A, "1" for B.
    static void tmp(const QString& casilla, const QString& valor, const QString& ruc = kRuc) {
        fila("TMPFKZEDET", {{"doc_id_d", ruc}, {"casilla", casilla}, {"i_valor", valor}});
    }
    // The declaration's working rows, "casilla=i_valor" by box.
    static QStringList Filas() {
        QStringList r;
        for (const auto& f :
             db().abre("SELECT casilla, i_valor FROM TMPFKZEDET WHERE doc_id_d = ? ORDER BY "
                       "casilla",
                       {kRuc}))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    // Opened as the dispatcher opens it, loaded and shown.
    static void Abre(FrmAnexo108& v, double c106, double c107, double c108 = 0, short modo = 1,
                     bool enviada = false) {
        // The taxpayer number carries two trailing blanks on purpose: Filas looks for the bare
        // number, so rows are found only if the window trims it before reading and writing. The
        // parameters go in the order 106, 107, 108. QString::number keeps six significant digits
        // of a double, so a larger test amount would arrive rounded and in exponent form.
        const despachador::Argumentos a{
            .Ruc = kRuc + "  ",
            .Modo = modo,
            .Clave = "frmAnexo108",
            .DesdeHistorico = enviada,
            .Correlativo = enviada ? "002" : "",
            .Parametros = {QString::number(c106), QString::number(c107), QString::number(c108)}};
        despachador::Entrega(v, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
        arnes::Muestra(&v);
    }
    // The boxes open to typing.
    static std::set<int> Abiertas(const FrmAnexo108& v) {
        // A box can be enabled and still locked, so both states have to be asked; either one alone
        // would count boxes that refuse typing.
        std::set<int> r;
        for (int i = 0; i < perdidas::kCajas; ++i)
            if (v.txtmonto[size_t(i)]->isEnabled() && !v.txtmonto[size_t(i)]->Locked()) r.insert(i);
        return r;
    }

    // Collects the message boxes raised during a test, so that their texts, titles and icons can
    // be checked afterwards. It lives as long as the test, so loops that look at the messages of
    // one pass must clear it or remember the count.
    arnes::Escenario esc;
};

// Takes the first set by value and returns the enlarged copy, leaving the shared constants below
// as they were.
std::set<int> Une(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}
// Indexes, not box numbers. Balances of 2002 to 2010 are 0 to 8 and their compensations 9 to 17;
// from 2011 on the two alternate, balance on the even index and compensation on the odd one.
const std::set<int> kSaldos = {0, 1, 2, 3, 4, 5, 6, 7, 8, 18, 20, 22, 24, 26, 28, 30};
// The balances system A opens start at index 24, which is 2014, although A's year check already
// looks at 2013.
const std::set<int> kSaldosA = {24, 26, 28, 30};
const std::set<int> kComp9a17 = {9, 10, 11, 12, 13, 14, 15, 16, 17};
// Here 11 and 17 are the years 2011 and 2017, while in the set above 9 and 17 are indexes.
const std::set<int> kComp11a17 = {19, 21, 23, 25, 27, 29, 31};

// Runs every case twice, loaded under A and under B, and looks at the open boxes three times:
// after the load, after switching to the other system, and after an amount changes. The three
// moments need separate checks because a switch and a recalculation do not always leave the same
// boxes open.
TEST_F(Asistente108, QueCajasAceptanEntradaSegunIngresoPerdidaYSistema) {
    // The sets a and b are what A and B leave open once settled. Having a loss closes the
    // compensations whether or not there is income too, so the second and fourth cases expect the
    // same.
    struct Caso {
        const char* nombre;
        double c106, c107;
        std::set<int> a, b;
        std::set<int> bTrasA;  // B just after a switch from A, before any change
    };
    const std::set<int> todas = Une(Une(kSaldos, kComp9a17), kComp11a17);
    const std::vector<Caso> casos = {
        {"ingreso", 500, 0, Une(kSaldosA, {25, 27, 29, 31}), todas, todas},
        {"pérdida", 0, 300, kSaldosA, kSaldos, kSaldos},
        // B opens 9-17 and, with every text already "0", nothing recalculates
        // until a change locks them again.
        {"ninguno", 0, 0, kSaldosA, Une(kSaldos, kComp11a17), todas},
        {"ingreso y pérdida", 500, 300, kSaldosA, kSaldos, kSaldos},
    };
    for (const Caso& c : casos) {
        for (const QString inicial : {"0", "1"}) {
            SCOPED_TRACE(std::string(c.nombre) + " desde " + inicial.toStdString());
            // Each pass needs its own 781 row; a leftover from the previous pass would decide the
            // system instead.
            vacia({"TMPFKZEDET"});
            tmp("781", inicial);
            tmp("867", "700");
            FrmAnexo108 v;
            Abre(v, c.c106, c.c107);
            // Option 0 of the group is A and option 1 is B, matching the stored "0" and "1". The
            // switch below picks the opposite of the loaded one.
            const bool desdeA = inicial == "0";
            EXPECT_EQ(Abiertas(v), desdeA ? c.a : c.b) << "al cargar";
            EXPECT_TRUE(v.fraDeduccion->isEnabled());
            // Open boxes are white (but B's compensations without income or
            // loss); a disabled one shows button-face unless income whitened it.
            for (int i = 0; i < perdidas::kCajas; ++i) {
                controles::CajaMonto* caja = v.txtmonto[size_t(i)];
                if (Abiertas(v).count(i)) {
                    // Without income or loss, B leaves the compensations of 2011 to 2017 enabled
                    // but grey, so white is demanded there of the balances alone.
                    if (c.c106 != 0 || c.c107 != 0 || perdidas::EsSaldo(i)) {
                        EXPECT_EQ(caja->BackColor(), controles::vbWindowBackground) << i;
                    }
                } else if (!caja->isEnabled() && c.c106 == 0) {
                    EXPECT_EQ(caja->BackColor(), controles::vbButtonFace) << i;
                }
            }
            (*v.optsisAnt)[desdeA ? 1 : 0]->setValue(true);
            EXPECT_EQ(Abiertas(v), desdeA ? c.bTrasA : c.a) << "tras el cambio de sistema";
            // Switching to A resets indexes 0 to 23, that is everything up to 2013, to "0".
            // Amounts loaded under A are not reset this way, as the load test shows with box 881.
            if (!desdeA) {
                for (int i = 0; i <= 23; ++i) EXPECT_EQ(v.txtmonto[size_t(i)]->Text(), "0") << i;
            }
            // Changing a balance triggers the recalculation. It refreshes the total and applies
            // the locks again, which is why the expectation goes back to the settled sets.
            v.txtmonto[24]->setText("900");
            EXPECT_EQ(Abiertas(v), desdeA ? c.b : c.a) << "tras un cambio";
            EXPECT_EQ(v.TxtTotal->Text(), "900");
            // Without income the recalculation leaves the compensations of 2002 to 2010 at "0";
            // those of 2011 to 2017 are required to be "0" as well when there is a loss.
            if (c.c106 == 0) {
                for (int i : Une(kComp9a17, c.c107 != 0 ? kComp11a17 : std::set<int>{}))
                    EXPECT_EQ(v.txtmonto[size_t(i)]->Text(), "0") << i;
            }
        }
    }
}

// Fixes the Tab order, which follows neither the index nor the years: after 8 comes 18, the two
// buttons sit between 19 and 20, and 23 comes before 22. Reordering how the widgets are created or
// chained can break it without any visible change.
TEST_F(Asistente108, OrdenDelFoco) {
    FrmAnexo108 v;
    Abre(v, 500, 0);
    std::vector<QWidget*> orden;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 18, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19})
        orden.push_back(v.txtmonto[size_t(i)]);
    orden.push_back(v.CmdGrabar);
    orden.push_back(v.CmdCancelar);
    for (int i : {20, 21, 23, 22, 24, 25}) orden.push_back(v.txtmonto[size_t(i)]);
    // The options are one stop, as every option group.
    for (int i : {0, 1})
        if ((*v.optsisAnt)[i]->focusPolicy() & Qt::TabFocus) orden.push_back((*v.optsisAnt)[i]);
    for (int i : {27, 26, 28, 29, 31, 30}) orden.push_back(v.txtmonto[size_t(i)]);
    // The next widget of the chain that Tab stops at.
    auto siguiente = [](QWidget* w) {
        // Skips widgets that Tab does not stop at. The chain is circular, so the loop ends as long
        // as the starting widget itself accepts Tab. Only the policy is asked, not whether the box
        // is enabled, so boxes closed for lack of a system still count.
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    for (size_t k = 1; k < orden.size(); ++k)
        EXPECT_EQ(siguiente(orden[k - 1]), orden[k]) << orden[k]->objectName().toStdString();
}

// Checks what the load takes and what it ignores: rows of other boxes, other taxpayers and other
// periods must not reach the window, and without a usable 781 no system is selected.
TEST_F(Asistente108, CargaSusFilasYNadaMas) {
    {
        SCOPED_TRACE("sin filas");
        FrmAnexo108 v;
        Abre(v, 500, 0, 1234);
        EXPECT_EQ(v.windowTitle(), kCaption);
        EXPECT_EQ(v.lblSaldo->Caption(), QString::fromUtf8(" Saldo de pérdidas  al 31/12/2018"));
        EXPECT_EQ(v.optsisAnt->Seleccionado(), -1);
        for (controles::CajaMonto* c : v.txtmonto) {
            EXPECT_EQ(c->Text(), "0");
            EXPECT_FALSE(c->isEnabled());
            EXPECT_EQ(c->BackColor(), controles::vbButtonFace);
        }
        EXPECT_EQ(v.TxtTotal->Text(), "0");
        EXPECT_FALSE(v.TxtTotal->isEnabled());
        EXPECT_EQ(v.HelpContextID, 1069);
        arnes::Clic(v.CmdCancelar);
        // Cancelling hands back the third parameter, the amount box 108 had when the assistant was
        // opened.
        EXPECT_EQ(v.Contexto.Resultado.toDouble(), 1234);
    }
    tmp("781", "0");
    tmp("881", "500");    // before 2013: A's "0" comes first, the amount stays
    tmp("837", "12345");  // 2017
    tmp("895", "9");      // not one of the boxes
    tmp("838", "70", "20999999999");
    // Same table but another period, so its 4 must not appear.
    fila("TMPFKZEDET", {{"casilla", "836"}, {"i_valor", "4"}, {"periodo", "2017"}});
    {
        FrmAnexo108 v;
        Abre(v, 500, 0);
        EXPECT_EQ(v.optsisAnt->Seleccionado(), 0);
        // The load keeps a stored amount from before 2014 even under A; the reset to "0" belongs
        // to the switch made by the user.
        EXPECT_EQ(v.txtmonto[0]->Text(), "500");
        EXPECT_EQ(v.txtmonto[30]->Text(), "12,345");
        EXPECT_EQ(v.txtmonto[31]->Text(), "0");
        EXPECT_EQ(v.txtmonto[29]->Text(), "0");
        // 500 + 12,345: balances that A keeps closed still count in the total.
        EXPECT_EQ(v.TxtTotal->Text(), "12,845");
        EXPECT_EQ(v.txtmonto[9]->BackColor(), controles::vbButtonFace);
    }
    // Anything other than "0" or "1" in 781, an empty value included, selects nothing, and then no
    // box accepts typing.
    for (const QString otro : {"7", ""}) {
        SCOPED_TRACE(otro.toStdString());
        vacia({"TMPFKZEDET"});
        tmp("781", otro);
        FrmAnexo108 v;
        Abre(v, 500, 0);
        EXPECT_EQ(v.optsisAnt->Seleccionado(), -1);
        EXPECT_TRUE(Abiertas(v).empty());
    }
    {
        SCOPED_TRACE("106 y 107 en cero");
        vacia({"TMPFKZEDET"});
        tmp("781", "1");
        tmp("885", "40");
        tmp("862", "30");
        FrmAnexo108 v;
        Abre(v, 0, 0);
        // With neither income nor loss under B the two groups of compensations are cleared but
        // closed differently: those of 2002 to 2010 are locked, while those of 2011 to 2017 turn
        // grey and stay enabled. A check on colour or on the enabled state alone would misread one
        // of them.
        for (int i : kComp9a17) {
            EXPECT_EQ(v.txtmonto[size_t(i)]->Text(), "0") << i;
            EXPECT_TRUE(v.txtmonto[size_t(i)]->Locked()) << i;
        }
        for (int i : kComp11a17) {
            EXPECT_EQ(v.txtmonto[size_t(i)]->Text(), "0") << i;
            EXPECT_EQ(v.txtmonto[size_t(i)]->BackColor(), controles::vbButtonFace) << i;
            EXPECT_TRUE(v.txtmonto[size_t(i)]->isEnabled()) << i;
        }
    }
}

// A sent declaration reads from HDET the rows of its own correlative number, 002 here, and neither
// the working rows nor those of 001. Nothing can be edited or stored, and leaving returns the
// incoming 77.
TEST_F(Asistente108, EnviadaMuestraSuHistoriaSoloParaVer) {
    tmp("837", "1");  // the working rows are not the sent declaration's
    for (const auto& [casilla, valor] :
         std::vector<std::pair<QString, QString>>{{"781", "1"}, {"837", "2500"}, {"838", "300"}})
        fila("HDET", {{"correl", "002"}, {"casilla", casilla}, {"i_valor", valor}});
    fila("HDET", {{"correl", "001"}, {"casilla", "833"}, {"i_valor", "9"}});
    FrmAnexo108 v;
    Abre(v, 500, 0, 77, 1, true);
    EXPECT_EQ(v.optsisAnt->Seleccionado(), 1);
    EXPECT_EQ(v.txtmonto[30]->Text(), "2,500");
    EXPECT_EQ(v.txtmonto[31]->Text(), "300");
    EXPECT_EQ(v.txtmonto[26]->Text(), "") << "no filling with 0";
    EXPECT_EQ(v.TxtTotal->Text(), "2,500");
    for (controles::CajaMonto* c : v.txtmonto) {
        EXPECT_FALSE(c->isEnabled());
        EXPECT_EQ(c->BackColor(), controles::vbButtonFace);
    }
    EXPECT_FALSE(v.fraDeduccion->isEnabled());
    EXPECT_FALSE(v.CmdGrabar->isEnabled());
    EXPECT_FALSE((*v.optsisAnt)[0]->isEnabled());
    EXPECT_TRUE(v.CmdCancelar->isEnabled());
    // Calling Acepta directly must be refused too; the disabled button is not the only barrier.
    EXPECT_FALSE(v.Acepta());
    arnes::Clic(v.CmdCancelar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.Contexto.Resultado.toDouble(), 77);
    EXPECT_EQ(Filas(), QStringList{"837=1"});
    EXPECT_EQ(estado::SistemaArrastre108, "sin tocar");
}

// The full path of accepting under A: rows replaced, system published, result returned. setText
// also reaches boxes closed to typing, which lets the test fill indexes 1 and 10 although A keeps
// them closed.
TEST_F(Asistente108, AceptarGuardaLasFilasYElSistema) {
    tmp("781", "0");  // A: the year check starts in 2013
    tmp("881", "10");
    tmp("895", "5");  // other boxes stay
    tmp("100", "77");
    FrmAnexo108 v;
    Abre(v, 500, 0, 0, 1);
    v.txtmonto[0]->setText("");  // an emptied box loses its row
    v.txtmonto[1]->setText("1,500");
    v.txtmonto[10]->setText("200");
    v.txtmonto[31]->setText("-3");
    arnes::Clic(v.CmdGrabar);
    ASSERT_FALSE(v.isVisible()) << esc.textos().join("|").toStdString();
    EXPECT_TRUE(esc.textos().isEmpty());
    // 200 - 3 = 197, within the income of 500, so the net income rule lets it through.
    EXPECT_EQ(v.Contexto.Resultado.toDouble(), 197) << "income: the compensation total";
    EXPECT_EQ(estado::SistemaArrastre108, "0");
    QStringList esperadas{"100=77", "781=0", "895=5"};
    // Starts at 1 because box 0 was emptied and has no row. The other 31 boxes are written even
    // when they hold "0", and "1,500" is stored without its separator.
    for (int i = 1; i < perdidas::kCajas; ++i) {
        const QString valor = i == 1 ? "1500" : i == 10 ? "200" : i == 31 ? "-3" : "0";
        esperadas << perdidas::CasillaDe(i) + "=" + valor;
    }
    // Filas comes ordered by box as text, so the expected list needs the same order before
    // comparing.
    esperadas.sort();
    EXPECT_EQ(Filas(), esperadas);
    EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), 0) << "mode 1";

    // One row column by column.
    const datos::Recordset rs = db().abre("SELECT * FROM TMPFKZEDET WHERE casilla = '882'", {});
    // Stops the test here if the row is missing, before the reads below touch an empty recordset.
    ASSERT_FALSE(rs.vacio());
    EXPECT_EQ(rs.valor("tip_doc_d").toInt(), 6);
    EXPECT_EQ(rs.texto("doc_id_d"), kRuc) << "trimmed";
    EXPECT_EQ(rs.texto("periodo"), "2018");
    EXPECT_EQ(rs.texto("formulario"), "0KZO");
    EXPECT_EQ(rs.valor("semana").toInt(), 0);
    EXPECT_EQ(rs.texto("i_valor"), "1500");
    EXPECT_EQ(rs.texto("idcasilla"), "01");
    EXPECT_EQ(rs.valor("estado").toInt(), 0);
    // The control number has to match one computed from the row as stored, over the control
    // columns the schema names for this table.
    EXPECT_EQ(rs.texto("cnumero"),
              datos::CalculaControl(rs, esquema::tabla("TMPFKZEDET").columnasControl));
}

// With no system chosen, accepting still writes the 32 boxes but leaves 781 as it was, which makes
// 33 rows, and publishes an empty system. Mode 0 makes sure there is one CAB row, adding it when
// missing and keeping an existing one; mode 1 adds none.
TEST_F(Asistente108, SinSistemaNoEscribe781YLasCabeceras) {
    struct Caso {
        short modo;
        bool cabeceraPrevia;
        int cabeceras;
    };
    for (const Caso c : {Caso{0, false, 1}, Caso{0, true, 1}, Caso{1, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.modo) + (c.cabeceraPrevia ? " con CAB" : ""));
        vacia({"TMPFKZEDET", "CAB"});
        tmp("781", "7");  // selects nothing and stays
        if (c.cabeceraPrevia) fila("CAB", {{"cnumero", "123456"}});
        FrmAnexo108 v;
        Abre(v, 0, 300, 0, c.modo);
        arnes::Clic(v.CmdGrabar);
        ASSERT_FALSE(v.isVisible());
        EXPECT_EQ(estado::SistemaArrastre108, "");
        EXPECT_TRUE(Filas().contains("781=7"));
        EXPECT_EQ(Filas().size(), 33);
        EXPECT_EQ(v.Contexto.Resultado.toDouble(), 0);
        EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), c.cabeceras);
        if (c.cabeceraPrevia) {
            EXPECT_EQ(db().escalar("SELECT cnumero FROM CAB").toString(), "123456");
        }
    }
}

// Broken rules must stop Aceptar before any write. The window is opened in mode 0, where a
// successful accept would have left a CAB row, so the count of zero proves something.
TEST_F(Asistente108, LasReglasHablanAntesDeEscribir) {
    tmp("781", "1");
    tmp("881", "10");
    FrmAnexo108 v;
    Abre(v, 500, 0, 42, 0);
    // 20 against a balance of 10 fails the year check, and 2003 at zero brings the 2002 rule as
    // well. The net income rule stays silent because 20 is within 500.
    v.txtmonto[9]->setText("20");  // over 2002's balance, and 2003 at 0
    arnes::Clic(v.CmdGrabar);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(esc.textos(), (QStringList{Excede(2002), k2002}));
    for (const mensajes::Caja& c : esc.cajas()) {
        EXPECT_EQ(c.titulo, kCaption);
        EXPECT_EQ(c.icono(), mensajes::Icono::Critico);
    }
    EXPECT_EQ(Filas(), (QStringList{"781=1", "881=10"}));
    EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), 0);
    // Cancel after typing: nothing written, the box's own amount back.
    arnes::Clic(v.CmdCancelar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.Contexto.Resultado.toDouble(), 42);
    EXPECT_EQ(Filas(), (QStringList{"781=1", "881=10"}));
}

// When a write fails, the whole accept is undone: rows, header and published system stay as
// before, one message appears, and the window keeps the typed 20 so that the user can try again.
TEST_F(Asistente108, UnaEscrituraFallidaDeshaceTodoConUnMensaje) {
    tmp("781", "0");
    tmp("837", "10");
    FrmAnexo108 v;
    Abre(v, 500, 0, 42, 0);
    // Makes every insert into the working table fail. It is created after the load and the rows
    // above, which need to insert normally, and as a temporary trigger it belongs to this
    // connection alone.
    db().ejecuta(
        "CREATE TEMP TRIGGER falla BEFORE INSERT ON TMPFKZEDET BEGIN "
        "SELECT RAISE(ABORT, 'no'); END");
    v.txtmonto[30]->setText("20");
    arnes::Clic(v.CmdGrabar);
    db().ejecuta("DROP TRIGGER falla");
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(esc.textos().size(), 1);
    EXPECT_EQ(Filas(), (QStringList{"781=0", "837=10"}));
    EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), 0);
    EXPECT_EQ(estado::SistemaArrastre108, "sin tocar");
    EXPECT_EQ(v.txtmonto[30]->Text(), "20");
}

// A full disk, an I/O error and an interrupt at each point of Aceptar: the
// runner's box and every row as it was, the window open, or all written.
TEST_F(Asistente108, CadaFallaDeEscrituraDejaLasFilasComoEstaban) {
    tmp("781", "0");
    tmp("837", "10");
    QTemporaryDir dir;
    pruebas::OperacionConFallas o;
    o.carpeta = dir.path();
    o.plantilla = pruebas::Plantilla(db(), dir.filePath("plantilla.db"));
    // Runs one attempt on the database file it is given and reports how it ended. The captured
    // references are valid because the runner is called before this test returns.
    o.corre = [&](const QString& ruta, const std::function<void()>& arma) {
        pruebas::Intento i;
        {
            datos::Base base(ruta);
            // Points the program's shared state at this attempt's database. It must happen before
            // the window opens, or the load and the writes would go to the suite's own database.
            pruebas::ApuntaEstado(base, util);
            FrmAnexo108 v;
            Abre(v, 500, 0, 42, 0);
            v.txtmonto[30]->setText("20");
            // The message collector is shared by all attempts, so only boxes added after this
            // count belong to the present one.
            const size_t antes = esc.cajas().size();
            // Armed after loading and typing, so that the faults fall on the accept and not on the
            // preparation.
            arma();
            arnes::Clic(v.CmdGrabar);
            // A closed window means everything was written. An open one counts as a failure only
            // if an SQL error was also shown; an attempt that is neither leaves both flags false.
            i.completa = !v.isVisible();
            i.fallida = v.isVisible() && pruebas::DijoErrorSQL(esc.cajas(), antes);
        }
        // The attempt's database is destroyed at the brace above, after its window, so the shared
        // state has to go back to the suite's database before anything else uses it.
        pruebas::ApuntaEstado(db(), util);
        return i;
    };
    pruebas::PruebaConFallas(o);
}

// A stored value the box shows as it stands (SQL text, an exponent, more
// digits than i_valor holds) is refused on Aceptar, naming the box, with
// nothing written; amounts go in as their exact whole numbers.
TEST_F(Asistente108, UnImporteQueNoCabeSeRehusaNombrandoLaCasilla) {
    struct Caso {
        const char* guardado;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"1; DROP TABLE DET", "El campo casilla 837 debe ser un número."},
        {"1e400", "El campo casilla 837 debe ser un número."},
        {"1234567890123456", "El campo casilla 837 admite como máximo 15 caracteres."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        vacia(aVaciar());
        // Drops the previous case's message, since the check below expects exactly one.
        esc.limpia();
        tmp("781", "0");
        FrmAnexo108 v;
        Abre(v, 500, 0, 42, 0);
        v.txtmonto[30]->setText(QString::fromUtf8(c.guardado));  // as a loaded row puts it
        arnes::Clic(v.CmdGrabar);
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(esc.textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(Filas(), QStringList{"781=0"});
        EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), 0);
        arnes::Clic(v.CmdCancelar);
    }
    // Fifteen digits fit and are stored exactly.
    vacia(aVaciar());
    esc.limpia();
    tmp("781", "0");
    FrmAnexo108 v;
    Abre(v, 500, 0, 42, 0);
    // Nineteen characters as typed, but fifteen digits once the separators are gone: the limit
    // applies to the stored form. A double also holds this whole number exactly, being below 2 to
    // the 53rd.
    v.txtmonto[30]->setText("999,999,999,999,999");
    v.txtmonto[31]->setText("0");
    arnes::Clic(v.CmdGrabar);
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_TRUE(Filas().contains("837=999999999999999")) << Filas().join(" ").toStdString();
}

}  // namespace
