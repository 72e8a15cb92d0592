// Box 464's assistant: the three schedules' recomputation and checks as
// tables, then on an installed suite the load (a negative "Otros Conceptos"
// stored earlier under its number - 200), the box formats, Aceptar's rows column by
// column and result, Cancelar and the close box, a sent declaration and a
// failing write rolled back.
#include <gtest/gtest.h>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/asistentes/frmcostos.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "pruebas/suite_programa.h"

namespace {

using namespace detalles;

const QString kRuc = QStringLiteral("20100000001");

// The tables are looked up by box number. CajaDe gives back a pointer, null for a number outside
// the 37 (700), so a caller has to test it before reading tipo. The caption keeps its trailing
// space.
TEST(TablaCostos, TreintaYSieteCajas) {
    EXPECT_EQ(costos::Cajas().size(), 37u);
    EXPECT_EQ(costos::Pestanas()[2].caption, std::string("&Costo de Servicios "));
    EXPECT_EQ(costos::CajaDe(757)->tipo, costos::Tipo::Final);
    EXPECT_EQ(costos::CajaDe(516)->tipo, costos::Tipo::Calculada);
    EXPECT_EQ(costos::CajaDe(700), nullptr);
}

// Recalcula takes the texts and the number of the box just changed, and returns the calculated
// boxes of that box's block and no others. First row: 1000 + 500 - 200 - 300 = 1000. The final
// inventory is subtracted by its absolute value, so "(300)" and "300" give the same, and both
// "-200" and "(200)" count as negative. Results come as plain text, with no separators and a minus
// sign.
TEST(RecalculoCostos, Bloques) {
    struct Caso {
        const char* nombre;
        costos::Textos entradas;
        int cambiada;
        costos::Textos calculadas;
    };
    // In the production chain each subtotal feeds the next: 762 = 100 + 50 + 5 - 30 = 125, 765 =
    // 125 + 10 + 1 - 1 = 135, 768 = 135 + 7 - 2 = 140, 771 = 140 + 3 + 1 - 4 = 140. In services
    // 513 = 12 + 6 - 2 = 16 and 516 = 16 + 1 - 9 = 8. A calculated box is never read as input: the
    // 5 given for 762 is dropped and the chain restarts from 0. Naming 758, itself calculated, as
    // the changed box returns nothing.
    const std::vector<Caso> casos = {
        {"existencias, final con o sin signo",
         {{755, "1,000"}, {756, "500"}, {791, "-200"}, {757, "(300)"}},
         757,
         {{758, "1000"}}},
        {"final escrito positivo",
         {{755, "1000"}, {756, "500"}, {791, "(200)"}, {757, "300"}},
         755,
         {{758, "1000"}}},
        {"negativo en texto plano", {{757, "1500"}}, 757, {{758, "-1500"}}},
        {"producción en cadena",
         {{759, "100"},
          {760, "50"},
          {761, "30"},
          {792, "5"},
          {763, "10"},
          {764, "1"},
          {793, "-1"},
          {766, "7"},
          {767, "(2)"},
          {794, "0"},
          {769, "3"},
          {770, "4"},
          {795, "1"}},
         770,
         {{762, "125"}, {765, "135"}, {768, "140"}, {771, "140"}}},
        {"servicios",
         {{772, "10"},
          {773, "5"},
          {774, "3"},
          {796, "1"},
          {776, "2"},
          {777, "1"},
          {797, "-4"},
          {511, "6"},
          {512, "2"},
          {514, "1"},
          {515, "9"}},
         515,
         {{775, "13"}, {778, "12"}, {513, "16"}, {516, "8"}}},
        {"un calculado no es operando",
         {{758, "999"}, {762, "5"}},
         763,
         {{762, "0"}, {765, "0"}, {768, "0"}, {771, "0"}}},
        {"fuera de bloque", {{755, "1"}}, 758, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(costos::Recalcula(c.entradas, c.cambiada), c.calculadas);
    }
}

// Incumplida reads the calculated texts, so RecalculaTodo has to run first. Here 757 = 10 alone
// makes 758 = -10, while the -1 handed in for 762 is overwritten with 0 and raises nothing.
TEST(RecalculoCostos, ChequeosYTotal) {
    costos::Textos t = costos::RecalculaTodo({{757, "10"}, {762, "-1"}});
    EXPECT_EQ(costos::Incumplida(t),
              QString("Los costos de ventas de existencias no pueden ser negativo "));
    // 758 = 1 - 1 = 0 passes, as zero is not negative, and 762 = -10 is the one reported.
    t = costos::RecalculaTodo({{761, "10"}, {757, "-1"}, {755, "1"}});
    EXPECT_EQ(costos::Incumplida(t),
              QString::fromUtf8("El Consumo de Materia Prima no puede ser negativo "));
    t = costos::RecalculaTodo({{515, "10"}});
    EXPECT_EQ(costos::Incumplida(t), std::nullopt) << "513 and 516 unchecked";
    // The total adds the closing box of each schedule: 758 = 20000, 771 = 4000 and 516 = 1000.
    // With nothing but blanks it is an empty text, not "0".
    t = costos::RecalculaTodo({{755, "20,000"}, {769, "4000"}, {514, "1000"}});
    EXPECT_EQ(costos::Total(t), "25000");
    EXPECT_EQ(costos::Total({{755, ""}, {756, " "}}), "");
    EXPECT_EQ(costos::Forma("-200"), "(200)");
    EXPECT_EQ(costos::Forma("1500"), "1,500");
    EXPECT_EQ(costos::Forma("x"), "");
}

// Rows go in through tmp, Abre hands the window its arguments and shows it, and Filas reads back
// what was stored. The exact lists compared below hold only if both tables start empty. The
// message boxes gather in esc, which lasts for the whole test.
class Asistente464 : public pruebas::SuitePrograma {
protected:
    QStringList aVaciar() const override { return {"TMPFKZEDET", "CAB"}; }
    static void tmp(const QString& casilla, const QString& valor, const QString& ruc = kRuc) {
        fila("TMPFKZEDET", {{"doc_id_d", ruc}, {"casilla", casilla}, {"i_valor", valor}});
    }
    // Lists the rows of kRuc alone, as "casilla=valor" in box order, so a row of another
    // declaration has to be counted separately.
    static QStringList Filas() {
        QStringList r;
        for (const auto& f : db().abre(
                 "SELECT casilla, i_valor FROM TMPFKZEDET WHERE doc_id_d = ? ORDER BY casilla",
                 {kRuc}))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    // Follows the dispatcher's own route: the key finds the entry, Convierte turns the arguments
    // into what the window takes, and Entrega delivers them before the window is shown. The RUC
    // carries a trailing blank on purpose: the stored rows have none, yet they must be found and
    // written under the bare number. The value and the text of the box travel separately because
    // Cancelar returns the text.
    static void Abre(frmcostos& v, double valor, const QString& texto, bool enviada = false) {
        const despachador::Argumentos a{.Ruc = kRuc + " ",
                                        .Modo = 1,
                                        .Clave = "frmcostos",
                                        .DesdeHistorico = enviada,
                                        .Correlativo = enviada ? "002" : "",
                                        .Parametros = {valor, QString(), texto}};
        despachador::Entrega(v, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
        arnes::Muestra(&v);
    }
    arnes::Escenario esc;
};

TEST_F(Asistente464, CargaYFormatos) {
    tmp("755", "1000");
    tmp("757", "-300");
    tmp("592", "-200");
    tmp("758", "55");  // recomputed
    // A number that is not in the table is passed over on loading, and so is the next row, which
    // belongs to another RUC.
    tmp("700", "1");
    tmp("756", "9", "20999999999");
    frmcostos v;
    Abre(v, 1500, "1,500");
    EXPECT_EQ(v.windowTitle(), "Costos de Ventas - Casilla 464");
    EXPECT_EQ(v.sstabCosto->TabCaption(1), "&Costo de Produccion");
    // On opening, the result already holds the value received, as plain text without the separator
    // of "1,500".
    EXPECT_EQ(v.Contexto.Resultado, QVariant("1500"));
    EXPECT_EQ(v.txtmonto[755]->Text(), "1000");  // it opens with the focus
    EXPECT_EQ(v.txtmonto[757]->Text(), "(300)");
    EXPECT_EQ(v.txtmonto[792]->Text(), "(200)");
    EXPECT_EQ(v.txtmonto[756]->Text(), "");
    // 1000 - 300 = 700, so the stored 55 is not used.
    EXPECT_EQ(v.txtmonto[758]->Text(), "700");
    // The -200 stored under 592 went to 792 and from there into this subtotal. A calculated box
    // shows a plain minus, where 792 itself shows parentheses.
    EXPECT_EQ(v.txtmonto[762]->Text(), "-200");
    EXPECT_TRUE(v.txtmonto[758]->Locked());
    EXPECT_EQ(v.txtmonto[758]->BackColor(), controles::vbButtonFace);

    // Focus: the plain, absolute final inventory; leaving: the display forms.
    arnes::Enfoca(v.txtmonto[757]);
    EXPECT_EQ(v.txtmonto[757]->Text(), "300");
    v.txtmonto[757]->setText("0");
    arnes::Enfoca(v.txtmonto[792]);
    EXPECT_EQ(v.txtmonto[757]->Text(), "0");
    // With the focus this box keeps its sign, unlike the final inventory 757, which drops it.
    EXPECT_EQ(v.txtmonto[792]->Text(), "-200");
    arnes::Enfoca(v.txtmonto[755]);
    EXPECT_EQ(v.txtmonto[792]->Text(), "(200)");
    EXPECT_EQ(v.txtmonto[755]->Text(), "1000");
    // The final inventory is now 0, so 758 rises from 700 to 1000.
    EXPECT_EQ(v.txtmonto[758]->Text(), "1000");
    v.txtmonto[755]->setText("1234567");
    arnes::Enfoca(v.txtmonto[756]);
    EXPECT_EQ(v.txtmonto[755]->Text(), "1,234,567");
}

// Aceptar replaces the assistant's own rows: the old 757 is rewritten and the one under 591
// disappears, while box 100 is left alone.
TEST_F(Asistente464, AceptarEscribeLasFilas) {
    tmp("757", "5");
    tmp("591", "-1");
    tmp("100", "77");  // another box stays
    frmcostos v;
    Abre(v, 0, "");
    v.txtmonto[755]->setText("1,000");
    v.txtmonto[756]->setText("500");
    v.txtmonto[791]->setText("(200)");
    v.txtmonto[757]->setText("(300)");
    // A tab and a run of underscores count as blank, so neither 769 nor 772 gets a row.
    v.txtmonto[769]->setText("\t");
    v.txtmonto[772]->setText("________");
    v.txtmonto[514]->setText("4000");
    arnes::Clic(v.CmdGrabar);
    ASSERT_FALSE(v.isVisible()) << esc.textos().join("|").toStdString();
    // 758 = 1000 + 500 - 200 - 300 = 1000, 771 = 0 and 516 = 4000, which add up to 5000.
    EXPECT_EQ(v.Contexto.Resultado, QVariant("5000"));
    // All nine calculated boxes are written, zeros included, whereas blank entry boxes are not.
    // The negative 791 is stored under its own number, not under 591.
    EXPECT_EQ(Filas(), (QStringList{"100=77", "513=0", "514=4000", "516=4000", "755=1000",
                                    "756=500", "757=-300", "758=1000", "762=0", "765=0", "768=0",
                                    "771=0", "775=0", "778=0", "791=-200"}));
    const datos::Recordset rs = db().abre("SELECT * FROM TMPFKZEDET WHERE casilla = '757'", {});
    ASSERT_FALSE(rs.vacio());
    EXPECT_EQ(rs.valor("tip_doc_d").toInt(), 6);
    EXPECT_EQ(rs.texto("doc_id_d"), kRuc);
    EXPECT_EQ(rs.texto("periodo"), "2018");
    EXPECT_EQ(rs.texto("formulario"), "0KZO");
    EXPECT_EQ(rs.valor("semana").toInt(), 0);
    EXPECT_EQ(rs.texto("idcasilla"), "01");
    EXPECT_EQ(rs.valor("estado").toInt(), 0);
    // The control number is computed again from the stored row over the table's control columns,
    // so it must be derived from the values as written.
    EXPECT_EQ(rs.texto("cnumero"),
              datos::CalculaControl(rs, esquema::tabla("TMPFKZEDET").columnasControl));
    EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), 0);

    frmcostos otra;  // loaded back
    Abre(otra, 5000, "5000");
    EXPECT_EQ(otra.txtmonto[791]->Text(), "(200)");
    EXPECT_EQ(otra.txtmonto[757]->Text(), "(300)");
}

TEST_F(Asistente464, VaciasYNegativos) {
    {
        SCOPED_TRACE("todo vacío");
        tmp("755", "5", "20999999999");  // another declaration's row stays
        frmcostos v;
        Abre(v, 5, "5");
        // With no row of its own to load, the calculated box stays blank instead of showing 0, and
        // accepting then returns an empty text and writes nothing.
        EXPECT_EQ(v.txtmonto[758]->Text(), "");
        arnes::Clic(v.CmdGrabar);
        ASSERT_FALSE(v.isVisible());
        EXPECT_EQ(v.Contexto.Resultado, QVariant(""));
        EXPECT_TRUE(Filas().isEmpty());
        EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPFKZEDET").toInt(), 1);
    }
    {
        SCOPED_TRACE("758 negativo");
        // The blocks share one database, so the row left by the block above has to go first.
        vacia({"TMPFKZEDET"});
        tmp("755", "5");
        frmcostos v;
        Abre(v, 5, "5");
        // 758 = 5 - 10 = -5, which is refused: the window stays open and the stored row is
        // untouched.
        v.txtmonto[757]->setText("10");
        arnes::Clic(v.CmdGrabar);
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(esc.textos(),
                  QStringList{"Los costos de ventas de existencias no pueden ser negativo "});
        EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Critico);
        EXPECT_NE(esc.cajas()[0].titulo, v.windowTitle());
        EXPECT_EQ(Filas(), QStringList{"755=5"});
        v.Cancela();
    }
    {
        SCOPED_TRACE("516 negativo pasa");
        vacia({"TMPFKZEDET"});
        frmcostos v;
        Abre(v, 0, "");
        // 516 = -10 is not checked, so it is stored and becomes the total.
        v.txtmonto[515]->setText("10");
        arnes::Clic(v.CmdGrabar);
        ASSERT_FALSE(v.isVisible());
        EXPECT_EQ(v.Contexto.Resultado, QVariant("-10"));
        EXPECT_TRUE(Filas().contains("516=-10"));
    }
}

// Opened, it takes the amounts typed at once into its first box, and Enter
// goes on to the next one.
TEST_F(Asistente464, LoTecleadoAlAbrirVaALaPrimeraCaja) {
    frmcostos v;
    Abre(v, 0, "");
    arnes::Usuario u(&v);
    u.EscribeAlFoco("1500");
    u.TeclaAlFoco(Qt::Key_Return);
    arnes::Procesa();
    u.EscribeAlFoco("200");
    arnes::Procesa();
    EXPECT_EQ(v.txtmonto[755]->Text(), "1,500");
    EXPECT_EQ(v.txtmonto[756]->Text(), "200");
    // 1500 + 200 = 1700 while 756 still has the focus: the recomputation follows the typing,
    // whereas the display form waits until the box is left.
    EXPECT_EQ(v.txtmonto[758]->Text(), "1700");
}

// Cancelar and the close box must do the same. The pair 1500 and "(1,500)" tells the text apart
// from the value, since what comes back is the text exactly as received, and the 9 typed is
// dropped.
TEST_F(Asistente464, CancelarDevuelveElTextoDeLaCasilla) {
    for (bool cierre : {false, true})
        for (const auto& [valor, texto] :
             std::vector<std::pair<double, QString>>{{1500, "(1,500)"}, {25, "25"}, {0, ""}}) {
            SCOPED_TRACE(texto.toStdString() + (cierre ? " cierre" : " cancelar"));
            frmcostos v;
            Abre(v, valor, texto);
            v.txtmonto[755]->setText("9");
            if (cierre)
                v.close();
            else
                arnes::Clic(v.CmdCancelar);
            EXPECT_FALSE(v.isVisible());
            EXPECT_EQ(v.Contexto.Resultado, QVariant(texto));
            EXPECT_TRUE(Filas().isEmpty());
        }
}

TEST_F(Asistente464, EnviadaNoEscribe) {
    tmp("755", "5");
    frmcostos v;
    Abre(v, 5, "5", true);
    EXPECT_EQ(v.txtmonto[755]->Text(), "5");
    EXPECT_FALSE(v.CmdGrabar->isEnabled());
    // Acepta is called directly because a disabled button does not cover other callers: the method
    // itself has to refuse a sent declaration.
    EXPECT_FALSE(v.Acepta());
    arnes::Clic(v.CmdCancelar);
    EXPECT_EQ(v.Contexto.Resultado, QVariant("5"));
    EXPECT_EQ(Filas(), QStringList{"755=5"});
}

TEST_F(Asistente464, UnaEscrituraFallidaDeshaceTodo) {
    tmp("755", "5");
    frmcostos v;
    Abre(v, 5, "5");
    // In SQLite, RAISE(ABORT) undoes just the failing statement. What the save wrote before box
    // 756 is undone only if the whole save runs in one transaction that is rolled back.
    db().ejecuta(
        "CREATE TEMP TRIGGER falla BEFORE INSERT ON TMPFKZEDET WHEN NEW.casilla = '756' BEGIN "
        "SELECT RAISE(ABORT, 'no'); END");
    v.txtmonto[756]->setText("20");
    arnes::Clic(v.CmdGrabar);
    // Dropped before the checks, so that a failed one cannot leave the trigger on the connection
    // for a later test.
    db().ejecuta("DROP TRIGGER falla");
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(esc.textos().size(), 1);
    EXPECT_EQ(Filas(), QStringList{"755=5"});
    // The result is still the value received on opening, so a failed save hands no new total to
    // the caller.
    EXPECT_EQ(v.Contexto.Resultado, QVariant("5"));
}

}  // namespace
