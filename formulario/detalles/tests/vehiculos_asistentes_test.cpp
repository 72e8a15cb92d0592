// The vehicle income assistants offscreen on an installed suite: what each
// way out leaves in the working box rows and hands back, the refusals with
// their texts and focus, a sent declaration and a write failing midway.
#include <gtest/gtest.h>

#include <QDialog>
#include <memory>

#include "comun/datos/datos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/detalles/vehiculos/frmvehcas705.h"
#include "formulario/detalles/vehiculos/frmvehcas706.h"
#include "formulario/detalles/vehiculos/frmvehingresosnetos.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"

namespace {

using namespace detalles;

// Drives three vehicle income dialogs as a user would and checks what they show, hand back and
// leave in the tables. A test stores rows where it needs them, builds the dialog, gives it its
// arguments through despachador, and lets arnes focus, type and click. It then compares
// Contexto.Resultado, the rows and the recorded message boxes. The fixtures for box 706 and for
// net income also replace the factories of the windows their dialog opens, so the dialog runs
// without its real children. Those replacements answer with the fixture's devuelve, which a test
// must set before the click that opens one.
const QString kRuc = QStringLiteral("20100000001");

class Vehiculos705 : public detalles::prueba::RegistroPrueba {
protected:
    // The tests compare the complete contents of TMPFKZEDET, so a row surviving from an earlier
    // test would make a later comparison fail.
    QStringList aVaciar() const override { return {"TMPFKZEDET", "CAB"}; }

    // The value is given as the dialogs store it: plain digits without separators, and a minus
    // sign for a deduction.
    static void casilla(const QString& c, const QString& v) {
        fila("TMPFKZEDET", {{"semana", 0}, {"casilla", c}, {"i_valor", v}});
    }
    // "casilla=i_valor" of every working box row, in box order.
    static QStringList Filas() {
        // The fixed order lets a test compare the list as a whole, which also catches a row too
        // many. With 705=4500 and 710=3 stored, the result is {"705=4500", "710=3"}.
        QStringList r;
        for (const auto& f : db().abre("SELECT casilla, i_valor FROM TMPFKZEDET ORDER BY 1"))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    // Loaded and shown (only loaded: as the load leaves the boxes, before the
    // window's first focus edits one).
    static std::unique_ptr<frmvehcas705> Abre(const QString& valor, bool enviada = false,
                                              bool muestra = true) {
        auto v = std::make_unique<frmvehcas705>();
        // enviada sets two arguments together, the history flag and a correlative, to open the
        // dialog as on a sent declaration. The designated names must keep the member order of
        // Argumentos. The one parameter is the amount the caller already holds, which Cancelar
        // hands back.
        const despachador::Argumentos a{.Ruc = " " + kRuc + " ",
                                        .Modo = 1,
                                        .Clave = "frmvehcas705",
                                        .DesdeHistorico = enviada,
                                        .Correlativo = enviada ? "002" : "",
                                        .Parametros = {valor}};
        // Delivery comes before loading because the load needs the arguments. The lookup result is
        // dereferenced directly, so the key has to be a registered one. When the window is not
        // shown, Carga is called by hand; its check is an EXPECT because ASSERT cannot be used in
        // a function that returns a value.
        despachador::Entrega(*v, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
        if (muestra)
            arnes::Muestra(v.get());
        else
            EXPECT_TRUE(v->Carga());
        return v;
    }
    // Typed into a box and left, as a user does.
    static void Teclea(frmvehcas705& v, int c, const QString& t) {
        // The order matters: focusing a box rewrites its text in plain form, so the text is set
        // after that, and moving the focus away brings back separators and parentheses.
        // CmdCancelar only receives the focus here, it is not clicked.
        arnes::Enfoca(v.txtValor[c]);
        v.txtValor[c]->setText(t);
        arnes::Enfoca(v.CmdCancelar);
    }

    // Records the message boxes a dialog raises and supplies their answers, so a test can go on
    // without a user.
    arnes::Escenario esc;
};

TEST_F(Vehiculos705, CalculaGrabaYDevuelve) {
    casilla("710", "3");  // another dialog's box stays
    auto v = Abre("777");
    EXPECT_EQ(v->windowTitle(), "Detalle de la casilla 705");
    // The 777 passed in is not shown: the boxes are filled from stored rows, and none of this
    // dialog's boxes has one yet.
    EXPECT_EQ(v->txtValor[705]->Text(), "");
    Teclea(*v, 707, "10000");
    EXPECT_EQ(v->txtValor[707]->Text(), "10,000");
    EXPECT_EQ(v->txtValor[705]->Text(), "10,000");
    Teclea(*v, 708, "3000");
    EXPECT_EQ(v->txtValor[708]->Text(), "(3,000)");
    Teclea(*v, 709, "2,500");
    EXPECT_EQ(v->txtValor[709]->Text(), "(2,500)");
    // 10,000 - 3,000 - 2,500 = 4,500. Deductions are typed without a sign, with or without a
    // separator, and the dialog does the subtracting.
    EXPECT_EQ(v->txtValor[705]->Text(), "4,500");
    // The deduction is edited plain and shown again in parentheses.
    arnes::Enfoca(v->txtValor[708]);
    EXPECT_EQ(v->txtValor[708]->Text(), "3000");
    // One move of the focus causes two rewrites: 708 is left and returns to parentheses, 705 is
    // entered and loses its separator.
    arnes::Enfoca(v->txtValor[705]);
    EXPECT_EQ(v->txtValor[708]->Text(), "(3,000)");
    EXPECT_EQ(v->txtValor[705]->Text(), "4500") << "plain while focused";
    arnes::Enfoca(v->CmdCancelar);
    EXPECT_EQ(v->txtValor[705]->Text(), "4500") << "until the next computation";

    arnes::Clic(v->CmdGrabar);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->Contexto.Resultado, QVariant("4500"));
    // Deductions typed as positive amounts are stored negative, 3000 as -3000, and neither
    // separators nor parentheses reach the table.
    EXPECT_EQ(Filas(), (QStringList{"705=4500", "707=10000", "708=-3000", "709=-2500", "710=3"}));
    EXPECT_TRUE(esc.textos().isEmpty());

    // Reloaded: the stored amounts, deductions in parentheses, the stored total.
    db().ejecuta("UPDATE TMPFKZEDET SET i_valor = '4400' WHERE casilla = '705'");
    // The stored 4400 does not match 10,000 - 3,000 - 2,500, so the checks can tell a loaded total
    // from a computed one. The window is not shown yet because its first focus would already
    // compute the total again.
    auto w = Abre("4500", false, false);
    EXPECT_EQ(w->txtValor[707]->Text(), "10,000");
    EXPECT_EQ(w->txtValor[708]->Text(), "(3,000)");
    EXPECT_EQ(w->txtValor[709]->Text(), "(2,500)");
    EXPECT_EQ(w->txtValor[705]->Text(), "4,400");
    // Shown, its first box takes the focus and its edit form, whose rewrite
    // computes the total again, as entering it by Tab does.
    arnes::Muestra(w.get());
    EXPECT_EQ(w->txtValor[707]->Text(), "10000");
    EXPECT_EQ(w->txtValor[705]->Text(), "4,500");
}

TEST_F(Vehiculos705, NuncaNegativoYCeroSinParentesis) {
    struct Caso {
        // c707 to c709 are typed, c705 is the total as shown and resultado the same amount handed
        // back plain. In the first case 1000 - 3000 = -2000 is raised to 0. In the last one a
        // deduction typed with a minus counts like one without: 1,234,567 - 1,000 = 1,233,567.
        const char *c707, *c708, *c709, *c705, *resultado;
    } casos[] = {
        {"1000", "3000", "0", "0", "0"},
        {"-5000", "0", "0", "0", "0"},
        {"5000", "0", "0", "5,000", "5000"},
        {"1,234,567", "0", "-1,000", "1,233,567", "1233567"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.c707);
        // The next round's dialog would load the rows just saved, so each round starts from an
        // empty table. The last round's rows stay for the check after the loop.
        vacia({"TMPFKZEDET"});
        auto v = Abre("");
        Teclea(*v, 707, c.c707);
        Teclea(*v, 708, c.c708);
        Teclea(*v, 709, c.c709);
        EXPECT_EQ(v->txtValor[708]->Text(), QString(c.c708) == "0" ? "0" : "(3,000)");
        EXPECT_EQ(v->txtValor[705]->Text(), c.c705);
        arnes::Clic(v->CmdGrabar);
        EXPECT_EQ(v->Contexto.Resultado, QVariant(c.resultado));
    }
    // A zero deduction is stored as "0" with no minus, and the one typed as -1,000 keeps a single
    // minus.
    EXPECT_EQ(Filas(), (QStringList{"705=1233567", "707=1234567", "708=0", "709=-1000"}));
    // A negative income is shown in parentheses once stored.
    vacia({"TMPFKZEDET"});
    casilla("707", "-5000");
    // Loaded without showing, since the first focus would rewrite 707 in its edit form. No 705 row
    // exists, so the 0 checked below is not a stored total.
    auto w = Abre("0", false, false);
    EXPECT_EQ(w->txtValor[707]->Text(), "(5,000)");
    EXPECT_EQ(w->txtValor[705]->Text(), "0");
}

TEST_F(Vehiculos705, RehusaSinMontosYCancelarNoToca) {
    casilla("707", "100");
    casilla("705", "100");
    auto v = Abre("100");
    v->txtValor[707]->setText("");
    EXPECT_EQ(v->txtValor[705]->Text(), "") << "all three blank";
    struct Paso {
        // llena is the box filled with "0" before the try, 0 meaning none; falta is the box the
        // refusal must name and focus. Filling is cumulative: once 707 holds its 0, 708 is the
        // next one missing. A typed 0 counts as an amount, a blank does not.
        int llena;
        const char* falta;
    } pasos[] = {{0, "707"}, {707, "708"}, {708, "709"}};
    for (const Paso& p : pasos) {
        if (p.llena) v->txtValor[p.llena]->setText("0");
        // Recorded boxes pile up over the loop; clearing them makes the count of one refer to this
        // click.
        esc.limpia();
        arnes::Clic(v->CmdGrabar);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto,
                  QString::fromUtf8("Debe ingresar algún valor en la casilla ") + p.falta + " ");
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
        EXPECT_EQ(esc.cajas()[0].titulo, mensajes::tituloPrograma());
        EXPECT_EQ(arnes::ConFoco(v.get()), v->txtValor[QString(p.falta).toInt()]);
        EXPECT_TRUE(v->isVisible());
    }
    v->txtValor[707]->setText("999");
    arnes::Clic(v->CmdCancelar);
    EXPECT_FALSE(v->isVisible());
    // Cancelar hands back the amount received on opening, and the typed 999 reaches neither the
    // result nor the table.
    EXPECT_EQ(v->Contexto.Resultado, QVariant("100"));
    EXPECT_EQ(Filas(), (QStringList{"705=100", "707=100"}));
    // The close box is Cancelar.
    auto w = Abre("55");
    w->txtValor[707]->setText("1");
    w->close();
    // 55 differs from the stored 705=100, so the result can only be the argument passed in, not
    // the row.
    EXPECT_EQ(w->Contexto.Resultado, QVariant("55"));
    EXPECT_EQ(Filas(), (QStringList{"705=100", "707=100"}));
}

TEST_F(Vehiculos705, EnviadaNoEscribeYFalloDeshaceTodo) {
    casilla("707", "100");
    auto v = Abre("100", true);
    // On a sent declaration saving and typing are disabled, but Cancelar must still work, as it
    // closes the window and returns the amount.
    EXPECT_FALSE(v->CmdGrabar->isEnabled());
    EXPECT_FALSE(v->txtValor[707]->isEnabled());
    arnes::Clic(v->CmdCancelar);
    EXPECT_EQ(v->Contexto.Resultado, QVariant("100"));
    EXPECT_EQ(Filas(), QStringList{"707=100"});

    // In SQLite, ABORT undoes the refused insert alone and keeps what the same transaction did
    // before it. The old 707=100 therefore comes back only if the dialog rolls back its whole
    // save, including the delete of the earlier rows.
    db().ejecuta(
        "CREATE TRIGGER rehusa BEFORE INSERT ON TMPFKZEDET WHEN NEW.casilla = '705' "
        "BEGIN SELECT RAISE(ABORT, 'rehusada'); END");
    auto w = Abre("100");
    Teclea(*w, 707, "900");
    Teclea(*w, 708, "0");
    Teclea(*w, 709, "0");
    arnes::Clic(w->CmdGrabar);
    // Dropped before the checks; left in place, the trigger would refuse any later 705 row in this
    // database.
    db().ejecuta("DROP TRIGGER rehusa");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(esc.cajas().size(), 1u) << "the failure, once";
    EXPECT_EQ(Filas(), QStringList{"707=100"}) << "the delete and the writes rolled back";
    // The typed amount stays in the open window, so the user can try again without retyping.
    EXPECT_EQ(w->txtValor[707]->Text(), "900");
}

}  // namespace

namespace {

using namespace detalles;

// Box 706 over a stand-in monthly detail that hands back a set amount.
class Vehiculos706 : public detalles::prueba::RegistroPrueba {
protected:
    QStringList aVaciar() const override { return {"TMPFKZEDET", "TMPFKYUDETBAS"}; }

    void SetUp() override {
        RegistroPrueba::SetUp();
        // Registra returns the factory it replaces, which is kept so that TearDown can put it
        // back.
        previa_ = ventanas::Registra("frmExesoRem", [] {
            auto* v = new SuplenteMensual;
            v->setObjectName("frmExesoRem");
            return v;
        });
        // Instead of showing the child window, this notes the box it was opened for and answers at
        // once. devuelve is read at that moment, so a test can change it between two openings.
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            abiertas.push_back(v->Contexto.Casilla);
            v->Contexto.Resultado = devuelve;
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override {
        // Without this the next SetUp would take the substitute for the previous factory and keep
        // it for good.
        ventanas::Registra("frmExesoRem", previa_);
        RegistroPrueba::TearDown();
    }
    // Drops its inputs: the tests look only at the box that opened it and at the amount it hands
    // back.
    struct SuplenteMensual : controles::Ventana, despachador::ConEntradas {
        void RecibeEntradas(const despachador::Valores&) override {}
    };

    static void casilla(const QString& c, const QString& v) {
        fila("TMPFKZEDET", {{"semana", 0}, {"casilla", c}, {"i_valor", v}});
    }
    // Each month row carries the same amount, because these tests check which box still has months
    // and not what they add up to.
    static void mes(const QString& c, int m) {
        fila("TMPFKYUDETBAS", {{"semana", 0},
                               {"cas_adi", "706"},
                               {"cas_det", c},
                               {"tipo", "V"},
                               {"mes_base", m},
                               {"mto_base_mes", "10"}});
    }
    static QStringList Filas() {
        QStringList r;
        for (const auto& f : db().abre("SELECT casilla, i_valor FROM TMPFKZEDET ORDER BY 1"))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    // DISTINCT folds the months into one entry per box, so the list tells which years still have
    // detail.
    static QStringList Meses() {
        QStringList r;
        for (const auto& f : db().abre("SELECT DISTINCT cas_det FROM TMPFKYUDETBAS ORDER BY 1"))
            r << f.texto(0);
        return r;
    }
    static std::unique_ptr<frmvehcas706> Abre(qint32 dias, const QString& valor) {
        auto v = std::make_unique<frmvehcas706>();
        // The parameters are positional: first the days of activity as qint32, then the amount the
        // caller holds for box 706.
        const despachador::Argumentos a{
            .Ruc = kRuc, .Modo = 1, .Clave = "frmvehcas706", .Parametros = {dias, valor}};
        despachador::Entrega(*v, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
        arnes::Muestra(v.get());
        return v;
    }

    arnes::Escenario esc;
    // The amount the next child window hands back. It keeps its value between openings until a
    // test sets another.
    QVariant devuelve;
    QStringList abiertas;
    ventanas::Fabrica previa_;
};

TEST_F(Vehiculos706, LosDosAniosYElQueGana) {
    auto v = Abre(500, "7");
    // The captions and not the member names tell the year: chk2015 stands for 2017 and goes with
    // box 715, chk2016 for 2018 and goes with box 716.
    EXPECT_EQ(v->chk2015->Caption(), "2017");
    EXPECT_EQ(v->chk2016->Caption(), "2018");
    EXPECT_TRUE(v->Activa(715));
    EXPECT_TRUE(v->Activa(716));
    devuelve = "12,000";
    // The detail opens by double click here and by an ordinary key below. The box shows the
    // child's answer exactly as returned, with or without a separator.
    arnes::DobleClic(v->txtValor[715]);
    devuelve = "30000";
    arnes::Tecla(v->txtValor[716], Qt::Key_A);
    EXPECT_EQ(abiertas, (QStringList{"715", "716"}));
    EXPECT_EQ(v->txtValor[715]->Text(), "12,000");
    EXPECT_EQ(v->txtValor[716]->Text(), "30000");
    arnes::Clic(v->CmdGrabar);
    EXPECT_FALSE(v->isVisible());
    // Box 706 gets 12000, the amount of 715, and not the sum of 42000. The separator of "12,000"
    // is gone from the result and from the rows.
    EXPECT_EQ(v->Contexto.Resultado, QVariant("12000"));
    EXPECT_EQ(Filas(), (QStringList{"706=12000", "715=12000", "716=30000"}));

    // Reopened with both years: the one read last (716) wins and empties 715.
    mes("715", 1);
    mes("716", 14);
    auto w = Abre(500, "12000");
    EXPECT_EQ(w->chk2016->Value(), 1);
    EXPECT_EQ(w->chk2015->Value(), 0);
    EXPECT_EQ(w->txtValor[715]->Text(), "");
    EXPECT_FALSE(w->Activa(715));
    EXPECT_EQ(w->txtValor[716]->Text(), "30,000");
    arnes::Clic(w->CmdGrabar);
    EXPECT_EQ(w->Contexto.Resultado, QVariant("30000"));
    // Accepting makes the table follow the boxes: 715, emptied on loading, loses its stored row,
    // and 706 changes from 12000 to 30000.
    EXPECT_EQ(Filas(), (QStringList{"706=30000", "716=30000"}));
    EXPECT_EQ(Meses(), QStringList{"716"}) << "the emptied year's months are gone";
}

TEST_F(Vehiculos706, AnioMarcadoSinMontoYSinNingunMonto) {
    casilla("706", "900");
    auto v = Abre(500, "900");
    arnes::Clic(v->chk2015);
    EXPECT_EQ(v->chk2015->Value(), 1);
    // A ticked year needs an amount. Box 715 is still blank, so the save stops with a message
    // naming the year of the caption.
    arnes::Clic(v->CmdGrabar);
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].texto, "Ingrese el detalle de ingresos del 2017");
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
    EXPECT_EQ(esc.cajas()[0].titulo, v->windowTitle());
    EXPECT_TRUE(v->isVisible());
    // Unticked: the box is inactive but keeps what it holds.
    arnes::Clic(v->chk2015);
    EXPECT_FALSE(v->Activa(715));
    arnes::Clic(v->CmdCancelar);
    EXPECT_EQ(v->Contexto.Resultado, QVariant("900"));
    EXPECT_EQ(Filas(), QStringList{"706=900"});

    // Neither year nor amount: 706's row goes too, "0" is handed back.
    mes("716", 3);
    auto w = Abre(500, "900");
    // The only trace of a year is a 716 month row with no amount stored for it. Accepting removes
    // it together with the 706 row.
    arnes::Clic(w->CmdGrabar);
    EXPECT_EQ(w->Contexto.Resultado, QVariant("0"));
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_TRUE(Meses().isEmpty());
}

TEST_F(Vehiculos706, UnAnioDeActividadSoloUsaElEjercicio) {
    casilla("715", "5000");
    mes("715", 2);
    // 365 is the count for a start on 01/01/2018, so no activity falls in 2017. Box 715 is off and
    // blank although 5000 is stored for it.
    auto v = Abre(365, "5000");
    EXPECT_FALSE(v->Activa(715));
    EXPECT_FALSE(v->chk2015->isEnabled());
    EXPECT_EQ(v->txtValor[715]->Text(), "");
    devuelve = "111";
    arnes::DobleClic(v->txtValor[715]);
    EXPECT_TRUE(abiertas.isEmpty()) << "an inactive box opens nothing";
    arnes::Clic(v->CmdCancelar);
    EXPECT_EQ(Filas(), QStringList{"715=5000"}) << "nothing deleted by opening or Cancelar";
    EXPECT_EQ(Meses(), QStringList{"715"});

    auto w = Abre(365, "5000");
    // devuelve still holds "111" from the first half. Only when this is accepted does 715=5000
    // give way to 716=111 and 706=111.
    arnes::DobleClic(w->txtValor[716]);
    arnes::Clic(w->CmdGrabar);
    EXPECT_EQ(w->Contexto.Resultado, QVariant("111"));
    EXPECT_EQ(Filas(), (QStringList{"706=111", "716=111"}));
    EXPECT_TRUE(Meses().isEmpty()) << "715's months go on Aceptar";
}

}  // namespace

namespace {

using namespace detalles;

// The net income dialog over stand-ins for the two box assistants.
class IngresosNetos : public detalles::prueba::RegistroPrueba {
protected:
    QStringList aVaciar() const override { return {"TMPFKZEDET", "TMPFKYUDETBAS"}; }

    // Keeps just the two inputs the tests compare, so others do not disturb the expected lists.
    // entradas must point to the fixture's list before delivery, because RecibeEntradas writes
    // through it.
    struct Suplente : controles::Ventana, despachador::ConEntradas {
        QVariantList* entradas = nullptr;
        void RecibeEntradas(const despachador::Valores& v) override {
            for (const auto& [nombre, valor] : v.todos())
                if (nombre == "DiasActividad" || nombre == "ValorActual") *entradas << valor;
        }
    };
    void SetUp() override {
        RegistroPrueba::SetUp();
        // Both assistants get the same substitute. clase is captured by value and points to a
        // literal, so it is still valid when the factory runs later; the object name tells the two
        // apart in abiertas.
        for (const char* clase : {"frmvehcas705", "frmvehcas706"})
            previas_.emplace_back(clase, ventanas::Registra(clase, [this, clase] {
                                      auto* v = new Suplente;
                                      v->setObjectName(clase);
                                      v->entradas = &entradas;
                                      return v;
                                  }));
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            // The substitute writes no box rows, so the rows of 705 and 706 change in these tests
            // only by what the dialog itself does.
            abiertas << v->objectName();
            v->Contexto.Resultado = devuelve;
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override {
        for (auto& [clase, f] : previas_) ventanas::Registra(clase, f);
        RegistroPrueba::TearDown();
    }
    static void casilla(const QString& c, const QString& v) {
        fila("TMPFKZEDET", {{"semana", 0}, {"casilla", c}, {"i_valor", v}});
    }
    static QStringList Filas() {
        QStringList r;
        for (const auto& f : db().abre("SELECT casilla, i_valor FROM TMPFKZEDET ORDER BY 1"))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    static std::unique_ptr<frmVehIngresosNetos> Abre() {
        auto v = std::make_unique<frmVehIngresosNetos>();
        // No parameters are given: the start date and the amounts come from stored rows, the date
        // from box 713.
        const despachador::Argumentos a{.Ruc = kRuc, .Modo = 1, .Clave = "frmVehIngresosNetos"};
        despachador::Entrega(*v, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
        arnes::Muestra(v.get());
        return v;
    }
    static void Fecha(frmVehIngresosNetos& v, const QString& f) {
        arnes::Enfoca(v.mkeFecIni);
        v.mkeFecIni->setText(f);
        arnes::Enfoca(v.CmdCancelar);
    }

    arnes::Escenario esc;
    QVariant devuelve;
    QStringList abiertas;
    QVariantList entradas;
    std::vector<std::pair<QString, ventanas::Fabrica>> previas_;
};

TEST_F(IngresosNetos, LaFechaEligeLaCasilla) {
    casilla("705", "4500");
    casilla("706", "800");
    casilla("713", "31/12/2016");
    // The month row holds 1200 and box 706 holds 800, so the checks can tell which of the two is
    // shown.
    fila("TMPFKYUDETBAS", {{"semana", 0},
                           {"cas_adi", "706"},
                           {"cas_det", "716"},
                           {"tipo", "V"},
                           {"mes_base", 14},
                           {"mto_base_mes", "1200"}});
    auto v = Abre();
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Determinación de Ingresos Netos Anuales"));
    EXPECT_EQ(v->mkeFecIni->Text(), "31/12/2016");
    // Both ends count: one day for 31/12/2016, 365 for 2017 and 365 for 2018 make 731.
    EXPECT_EQ(v->DiasActividad, 731);
    EXPECT_TRUE(v->txtValor[705]->isEnabled());
    EXPECT_FALSE(v->txtValor[706]->isEnabled());
    EXPECT_EQ(v->txtValor[705]->Text(), "4500");
    EXPECT_EQ(v->txtValor[706]->Text(), "") << "the other box is emptied";
    struct Caso {
        // dias runs to 31/12/2018, both ends counted, and activa is the enabled box. The limit
        // lies between 731 days, box 705, and 730, box 706. At 365 days box 706 shows the month
        // row's 1200, at 366 nothing. From 01/01/1900 there are 119 x 365 = 43435 days plus 29
        // leap days, 43464.
        const char* fecha;
        qint32 dias;
        int activa;
        const char* c706;
    } casos[] = {
        {"01/01/2017", 730, 706, ""},
        {"31/12/2017", 366, 706, ""},
        {"01/01/2018", 365, 706, "1200"},
        {"01/01/1900", 43464, 705, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha);
        Fecha(*v, c.fecha);
        EXPECT_EQ(v->DiasActividad, c.dias);
        EXPECT_EQ(v->txtValor[c.activa]->isEnabled(), true);
        EXPECT_EQ(v->txtValor[c.activa == 705 ? 706 : 705]->isEnabled(), false);
        EXPECT_EQ(v->txtValor[706]->Text(), c.c706);
    }
    // Outside 1850-2500 both boxes go grey and keep their texts.
    Fecha(*v, "01/01/2018");
    // The date before this one brings the 1200 back, since the 1900 case left the box blank. Only
    // then can the check show that the text is kept.
    Fecha(*v, "01/01/2501");
    EXPECT_FALSE(v->txtValor[705]->isEnabled());
    EXPECT_FALSE(v->txtValor[706]->isEnabled());
    EXPECT_EQ(v->txtValor[706]->Text(), "1200");
    arnes::Clic(v->CmdCancelar);
    // Cancelar hands back the text shown in box 706 and not the 800 stored for it.
    EXPECT_EQ(v->Contexto.Resultado, QVariant("1200"));
    EXPECT_EQ(Filas(), (QStringList{"705=4500", "706=800", "713=31/12/2016"}))
        << "nothing deleted or written by opening or Cancelar";
}

TEST_F(IngresosNetos, RechazosDeFechaYPreguntaSinIngreso) {
    auto v = Abre();
    struct Caso {
        const char *fecha, *mensaje;
    } casos[] = {
        {"", "Registre correctamente la fecha de inicio de actividades ."},
        {"12/05/20__", "Registre correctamente la fecha de inicio de actividades ."},
        {"31/02/2018", "La fecha de inicio de actividades no es Válida."},
        {"01/01/2019",
         "La Fecha de inicio de actividades no puede ser mayor al 31 de diciembre "
         "del ejercicio que corresponde la declaración."},
    };
    // One window serves all the cases, as a refusal leaves it open. The recorded boxes are cleared
    // after the date is typed, so only the message of the accept counts.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha);
        Fecha(*v, c.fecha);
        esc.limpia();
        arnes::Clic(v->CmdGrabar);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
        EXPECT_EQ(esc.cajas()[0].titulo, v->windowTitle());
        EXPECT_EQ(arnes::ConFoco(v.get()), v->mkeFecIni);
        EXPECT_TRUE(v->isVisible());
    }
    // Box 706 applies and is empty: the question; Cancel stays, OK hands back "0".
    Fecha(*v, "31/12/2017");
    esc.limpia();
    // The answer is set before the click because the question is asked during it. A start on
    // 31/12/2017 gives 366 days, so box 706 applies, and with no rows stored it is blank.
    esc.responde(mensajes::vbCancel);
    arnes::Clic(v->CmdGrabar);
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(
        esc.cajas()[0].texto,
        QString::fromUtf8("Estimado contribuyente no ha registrado ningún ingreso. ¿Está seguro de "
                          "continuar?"));
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbOKCancel | mensajes::vbInformation);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(Filas().isEmpty());
    esc.responde(mensajes::vbOK);
    arnes::Clic(v->CmdGrabar);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->Contexto.Resultado, QVariant("0"));
    // Only the date is saved; the "0" handed back gets no 706 row.
    EXPECT_EQ(Filas(), QStringList{"713=31/12/2017"});

    // Cancelar with an empty date hands back "".
    auto w = Abre();
    w->mkeFecIni->setText("");
    arnes::Clic(w->CmdCancelar);
    EXPECT_EQ(w->Contexto.Resultado, QVariant(QString()));
}

TEST_F(IngresosNetos, AsistentesYBorradoAlAceptar) {
    casilla("707", "9000");
    casilla("708", "-1000");
    casilla("709", "0");
    casilla("705", "8000");
    casilla("710", "2");
    // With a start in 2018 the month rows of 716 must survive the accept and those of 715 must go.
    for (const char* c : {"715", "716"})
        fila("TMPFKYUDETBAS", {{"semana", 0},
                               {"cas_adi", "706"},
                               {"cas_det", c},
                               {"tipo", "V"},
                               {"mes_base", 14},
                               {"mto_base_mes", "0"}});
    auto v = Abre();
    EXPECT_FALSE(v->txtValor[706]->isEnabled()) << "no date: both grey";
    EXPECT_FALSE(v->txtValor[705]->isEnabled());
    Fecha(*v, "02/02/2018");
    // The 31 days of January and 1 February fall away: 365 - 32 = 333.
    EXPECT_EQ(v->DiasActividad, 333);
    EXPECT_EQ(v->txtValor[706]->Text(), "0");
    devuelve = "25000";
    arnes::Tecla(v->txtValor[706], Qt::Key_Return);
    EXPECT_EQ(abiertas, QStringList{"frmvehcas706"});
    EXPECT_EQ(entradas, (QVariantList{qint32(333), "0"}));
    EXPECT_EQ(v->txtValor[706]->Text(), "25000");
    arnes::Tecla(v->txtValor[706], Qt::Key_5);
    EXPECT_EQ(abiertas.size(), 1) << "only Enter opens it";
    EXPECT_EQ(v->txtValor[706]->Text(), "25000");
    arnes::Clic(v->CmdGrabar);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->Contexto.Resultado, QVariant("25000"));
    // With 706 in force, accepting deletes 705 and its parts 707 to 709, leaves the unrelated 710
    // and stores the date. 706 has no row because the substitute wrote none.
    EXPECT_EQ(Filas(), (QStringList{"710=2", "713=02/02/2018"}));
    EXPECT_EQ(db().escalar("SELECT group_concat(cas_det) FROM TMPFKYUDETBAS").toString(), "716");

    // Box 705 through a double click, once the date passes.
    casilla("705", "8000");
    db().ejecuta("UPDATE TMPFKZEDET SET i_valor = '10/10/2010' WHERE casilla = '713'");
    auto w = Abre();
    devuelve = "7500";
    entradas.clear();
    arnes::DobleClic(w->txtValor[705]);
    // abiertas still holds the first opening, hence last(); entradas was cleared and holds this
    // opening alone.
    EXPECT_EQ(abiertas.last(), "frmvehcas705");
    // Box 705 passes only its current amount; the days go to the assistant of box 706.
    EXPECT_EQ(entradas, QVariantList{"8000"});
    arnes::Clic(w->CmdGrabar);
    EXPECT_EQ(w->Contexto.Resultado, QVariant("7500"));
    EXPECT_EQ(Filas(), (QStringList{"705=8000", "710=2", "713=10/10/2010"}))
        << "the stand-in wrote nothing";
}

}  // namespace
