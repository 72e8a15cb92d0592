// The income breakdown assistant of boxes 461, 473, 475 and 476: layout and
// captions per box, totals as the user types, the shared array written back
// on Aceptar, the plain incoming value on Cancelar and the close box, and a
// sent declaration that only shows.
#include <gtest/gtest.h>

#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/asistentes/frmpergan2015.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"

namespace {

using detalles::frmPerGan2015;

// The amounts travel through a global array indexed by box and detail number. It is emptied before
// and after each test, so that cells written by one cannot feed another.
class Asistente461 : public ::testing::Test {
protected:
    void SetUp() override { estado::DetalleCasillas464.Vacia(); }
    void TearDown() override { estado::DetalleCasillas464.Vacia(); }

    // Opens the assistant through the dispatcher. The box number goes in both Texto and Casilla,
    // and the first parameter is the value the box already had; the amounts themselves come from
    // the shared array, so a test must fill that first.
    static void Abre(frmPerGan2015& v, int casilla, const QString& valor, bool enviada = false) {
        const despachador::Argumentos a{.Ruc = "20100000001",
                                        .Clave = "frmpergan2015",
                                        .Texto = QString::number(casilla),
                                        .Casilla = QString::number(casilla),
                                        .DesdeHistorico = enviada,
                                        .Parametros = {valor, "", "", ""}};
        despachador::Entrega(v, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
        arnes::Muestra(&v);
    }
    static QString Celda(int b, int d) { return estado::DetalleCasillas464(b, d); }

    arnes::Escenario esc;
};

// Boxes 461, 475 and 476 share a layout of one line with a Peruvian and a foreign amount. Each has
// its own caption, pair of detail numbers and help page; the second line and the column titles
// stay hidden.
TEST_F(Asistente461, UnaLineaPorCasilla) {
    struct Caso {
        int casilla;
        QString encabezado, dom, ext;
        int ayuda;
    };
    const std::vector<Caso> casos = {
        {461, "Ventas Netas o Ingresos Por Servicios.", "670", "671", 1056},
        {475, "Otros Ingresos Gravados", "672", "673", 1055},
        {476, "Otros Ingresos No Gravados", "674", "675", 1055},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.casilla);
        estado::DetalleCasillas464.Pon(c.casilla, int(c.dom.toInt()), "1,500");
        frmPerGan2015 v;
        Abre(v, c.casilla, "1,500");
        EXPECT_EQ(v.windowTitle(), "Detalle de la casilla " + QString::number(c.casilla));
        EXPECT_EQ(v.lblBienes->Caption(), c.encabezado);
        EXPECT_EQ(v.lblCas[0]->Caption(), c.dom);
        EXPECT_EQ(v.lblCas[1]->Caption(), c.ext);
        EXPECT_EQ(v.lblCas[5]->Caption(), "Fuente Peruana");
        EXPECT_EQ(v.lblCas[6]->Caption(), "Fuente extranjera");
        EXPECT_EQ(v.HelpContextID, c.ayuda);
        EXPECT_FALSE(v.txtmonto[2]->isVisible());
        EXPECT_FALSE(v.lblTitulo[0]->isVisible());
        EXPECT_EQ(v.txtmonto[0]->Text(), "1500") << "edited plain: the window's first focus";
        EXPECT_EQ(v.TxtTotal[0]->Text(), "1,500");
        v.txtmonto[1]->setText("250");
        EXPECT_EQ(v.TxtTotal[0]->Text(), "1,750");
        arnes::Clic(v.CmdGrabar);
        ASSERT_FALSE(v.isVisible());
        // The result is the formatted text of the total, 1,500 + 250, and not a number.
        EXPECT_EQ(v.Contexto.Resultado, QVariant("1,750"));
        // The box showed a plain 1500 while it had the focus, but the array gets the amount back
        // with its separator.
        EXPECT_EQ(Celda(c.casilla, c.dom.toInt()), "1,500");
        EXPECT_EQ(Celda(c.casilla, c.ext.toInt()), "250");
    }
}

// The total is blank while both amounts are empty and "0" as soon as one holds text, even text
// that is no number. Accepting with both empty returns "0" to the form but leaves the two cells
// empty.
TEST_F(Asistente461, VaciasDevuelvenCeroAlAceptar) {
    estado::DetalleCasillas464.Pon(461, 670, "9");
    frmPerGan2015 v;
    Abre(v, 461, "9");
    v.txtmonto[0]->setText("");
    EXPECT_EQ(v.TxtTotal[0]->Text(), "");
    v.txtmonto[1]->setText("abc");
    EXPECT_EQ(v.TxtTotal[0]->Text(), "0");
    v.txtmonto[1]->setText("");
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(v.Contexto.Resultado, QVariant("0"));
    EXPECT_EQ(Celda(461, 670), "");
    EXPECT_EQ(Celda(461, 671), "");
}

// Box 473 has two lines and two columns. The amount boxes are numbered by column, so index 1 is
// the second Peruvian line (654) and index 2 the first foreign one (653).
TEST_F(Asistente461, Casilla473DosLineasYTotales) {
    // Stored column totals stay until an amount changes.
    estado::DetalleCasillas464.Pon(473, 652, "100");
    // Deliberately different from the real sums: seeing 999 and 888 after the load proves that the
    // column totals were read and not calculated.
    estado::DetalleCasillas464.Pon(473, 657, "999");
    estado::DetalleCasillas464.Pon(473, 658, "888");
    frmPerGan2015 v;
    Abre(v, 473, "100");
    EXPECT_EQ(v.lblBienes->Caption(), "Ingresos financieros gravados");
    EXPECT_EQ(v.lblTitulo[0]->Caption(), "  Fuente Peruana");
    EXPECT_EQ(v.lblTitulo[1]->Caption(), " Fuente Extranjera");
    EXPECT_EQ(v.lblTitulo[2]->Caption(), "         Totales");
    EXPECT_EQ(v.lblCas[6]->Caption(), "Ganancia Neta por Diferencia de Cambio");
    EXPECT_EQ(v.HelpContextID, 1055);
    EXPECT_EQ(v.TxtTotal[0]->Text(), "999");
    EXPECT_EQ(v.TxtTotal[1]->Text(), "888");
    // The line total has no stored cell here, yet it shows 100, the amount of 652.
    EXPECT_EQ(v.TxtTotal[2]->Text(), "100");
    EXPECT_EQ(v.TxtTotal[4]->Text(), "100");
    v.txtmonto[2]->setText("20");  // 653, foreign
    v.txtmonto[1]->setText("5");   // 654
    v.txtmonto[3]->setText("7");   // 655
    // Columns first: 100 + 5 = 105 and 20 + 7 = 27. Then the lines: 100 + 20 = 120 and 5 + 7 = 12.
    // Last the grand total, 132, which is also the result.
    const QStringList totales{"105", "27", "120", "12", "132"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v.TxtTotal[size_t(i)]->Text(), totales[i]) << i;
    arnes::Clic(v.CmdGrabar);
    ASSERT_FALSE(v.isVisible());
    EXPECT_EQ(v.Contexto.Resultado, QVariant("132"));
    // Accepting writes the line totals (650, 651) and the column totals (657, 658) besides the
    // four amounts, replacing the stored 999 and 888.
    const std::vector<std::pair<int, QString>> celdas = {{650, "120"}, {651, "12"}, {652, "100"},
                                                         {653, "20"},  {654, "5"},  {655, "7"},
                                                         {657, "105"}, {658, "27"}};
    for (const auto& [d, t] : celdas) EXPECT_EQ(Celda(473, d), t) << d;

    frmPerGan2015 otra;  // reopened: the same amounts and totals
    Abre(otra, 473, "132");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(otra.TxtTotal[size_t(i)]->Text(), totales[i]) << i;
    EXPECT_EQ(otra.txtmonto[2]->Text(), "20");
}

// Typing and erasing forces a recalculation that ends with every amount empty. Here the totals
// show "0", unlike the one-line boxes, which go blank.
TEST_F(Asistente461, TodoVacio473DaCeros) {
    frmPerGan2015 v;
    Abre(v, 473, "");
    v.txtmonto[0]->setText("1");
    v.txtmonto[0]->setText("");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v.TxtTotal[size_t(i)]->Text(), "0") << i;
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(v.Contexto.Resultado, QVariant("0"));
}

// Leaving without accepting returns the incoming value without separators, parentheses or blanks:
// "(1,234)" comes back as "1234", with no sign. Closing the window has to give the same result as
// the cancel button.
TEST_F(Asistente461, CancelarYCierreDevuelvenLaEntradaPlana) {
    struct Caso {
        QString entrada, resultado;
    };
    for (bool cierre : {false, true})
        for (const Caso& c :
             {Caso{"1,234", "1234"}, Caso{"(1,234)", "1234"}, Caso{"  ", ""}, Caso{"", ""}}) {
            SCOPED_TRACE(c.entrada.toStdString() + (cierre ? " cierre" : " cancelar"));
            frmPerGan2015 v;
            Abre(v, 461, c.entrada);
            v.txtmonto[0]->setText("77");
            if (cierre)
                v.close();
            else
                arnes::Clic(v.CmdCancelar);
            EXPECT_FALSE(v.isVisible());
            EXPECT_EQ(v.Contexto.Resultado, QVariant(c.resultado));
            // The typed 77 never reaches the shared array; cells are written on accepting.
            EXPECT_EQ(Celda(461, 670), "");
        }
}

// For a sent declaration the accept button is hidden, the amounts are grey and closed, and Acepta
// itself refuses. Cancelling still works and returns the incoming value, with the stored cell
// unchanged.
TEST_F(Asistente461, EnviadaSoloMuestra) {
    estado::DetalleCasillas464.Pon(475, 672, "40");
    frmPerGan2015 v;
    Abre(v, 475, "40", true);
    EXPECT_FALSE(v.CmdGrabar->isVisible());
    EXPECT_TRUE(v.CmdCancelar->isEnabled());
    for (controles::CajaMonto* c : {v.txtmonto[0], v.txtmonto[1]}) {
        // Either way of closing the box is enough here; the test does not fix which one the window
        // uses.
        EXPECT_TRUE(c->Locked() || !c->isEnabled());
        EXPECT_EQ(c->BackColor(), controles::vbButtonFace);
    }
    EXPECT_FALSE(v.Acepta());
    arnes::Clic(v.CmdCancelar);
    EXPECT_EQ(v.Contexto.Resultado, QVariant("40"));
    EXPECT_EQ(Celda(475, 672), "40");
}

}  // namespace
