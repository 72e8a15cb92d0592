// Box 127's assistant: the total as a table, then on an installed suite the
// load (stored or sent), accept (rows column by column, the header, the
// refusal), Salir and the close box with their results and the notice, and
// a failing write rolled back.
#include <gtest/gtest.h>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/asistentes/frmsaldofavorejercant.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "pruebas/suite_programa.h"

namespace {

using namespace detalles;

// The taxpayer of these tests. Abre() hands it over with a trailing space and the accept test
// reads it back from DET without one, so the padding has to be lost on the way.
const QString kRuc = QStringLiteral("20100000001");
// The double space in "no  aplicado" belongs to the text: the window title and the message boxes'
// title are compared with it character by character.
const QString kCaption =
    QString::fromUtf8("Detalle Casilla 127 - Saldo a favor no  aplicado del ejercicio anterior");
const QString kExcede =
    QStringLiteral(" La casilla 202 no puede ser menor a la suma de la casilla 203 + 204.");
// The years are worked out from the period: Aviso("2018") names 2017, the year before, as the
// source of the balance and 2019, the year after, as the one it was used in.
const QString kAviso = QString::fromUtf8(
    "Sr. Contribuyente, si usted ha utilizado el saldo a favor generado en la DJ anual 2017 en "
    "los periodos tributarios enero y febrero del 2019 deberá de consignar dichos montos en la "
    "casilla 204");

TEST(TotalSaldoFavor, Casos) {
    struct Caso {
        QString a, b, c, total;
    };
    // The first amount less the other two, never below zero and with thousands grouped: 1000 - 700
    // - 400 is -100 and gives "0". Three empty texts give an empty total, not "0", while text that
    // is no number, such as "abc", counts as zero. "(100)" is a negative amount, so it also ends
    // as "0".
    const std::vector<Caso> casos = {
        {"", "", "", ""},
        {"1000", "700", "300", "0"},
        {"1000", "700", "400", "0"},
        {"1000", "300", "", "700"},
        {"1234567", "", "", "1,234,567"},
        {"", "5", "", "0"},
        {"(100)", "", "", "0"},
        {"abc", " ", "", "0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(saldofavor::Total(c.a, c.b, c.c), c.total)
            << c.a.toStdString() << "|" << c.b.toStdString() << "|" << c.c.toStdString();
    EXPECT_EQ(saldofavor::Aviso("2018"), kAviso);
}

class Asistente127 : public pruebas::SuitePrograma {
protected:
    // The tables these tests fill or count. The row lists and the CAB counts are compared whole,
    // so a row left from another test would break them.
    QStringList aVaciar() const override { return {"DET", "HDET", "CAB"}; }

    // The RUC can be changed so that a test can plant a row of another taxpayer and see that it is
    // not picked up.
    static void det(const QString& casilla, const QString& valor, const QString& ruc = kRuc) {
        fila("DET", {{"doc_id_d", ruc}, {"casilla", casilla}, {"i_valor", valor}});
    }
    // Gives the taxpayer's rows as "202=1000", sorted by box, so a test can compare the whole
    // table at once whatever the order of the inserts.
    static QStringList Filas() {
        QStringList r;
        for (const auto& f : db().abre(
                 "SELECT casilla, i_valor FROM DET WHERE doc_id_d = ? ORDER BY casilla", {kRuc}))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    // Opens the form by way of the dispatcher: the arguments are converted for the key's entry,
    // delivered to the form, and then it is shown. A sent declaration sets both the history flag
    // and the correlative "002", which the HDET rows must match.
    static void Abre(frmSaldoFavorEjercAnt& v, const QString& texto, short modo = 1,
                     bool enviada = false) {
        const despachador::Argumentos a{.Ruc = kRuc + " ",
                                        .Modo = modo,
                                        .Clave = "frmAnexo127",
                                        .Texto = texto,
                                        .DesdeHistorico = enviada,
                                        .Correlativo = enviada ? "002" : ""};
        despachador::Entrega(v, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
        arnes::Muestra(&v);
    }
    arnes::Escenario esc;
};

TEST_F(Asistente127, CargaYCaptions) {
    // Four rows, of which two must reach the form: 205 has no field in it, and the 204 belongs to
    // another RUC, so that box stays empty.
    det("202", "1000");
    det("203", "300");
    det("205", "9");
    det("204", "50", "20999999999");
    frmSaldoFavorEjercAnt v;
    Abre(v, "700");
    EXPECT_EQ(v.windowTitle(), kCaption);
    EXPECT_EQ(v.HelpContextID, 1051);
    EXPECT_EQ(v.lblTab3B[0]->Caption(), "Saldo a favor del ejercicio 2017");
    EXPECT_EQ(v.lblTab3B[1]->Caption(),
              "( - ) Saldo a favor del ejercicio 2017 aplicado en el ejercicio 2018");
    EXPECT_EQ(v.lblTab3B[2]->Caption(),
              "( - ) Saldo a favor del ejercicio 2017 aplicado en el ejercicio 2019");
    EXPECT_EQ(v.txtValor[202]->Text(), "1000");
    EXPECT_EQ(v.txtValor[203]->Text(), "300");
    EXPECT_EQ(v.txtValor[204]->Text(), "");
    EXPECT_EQ(v.Total127->Text(), "700");
    EXPECT_EQ(v.CmdGrabar->Caption(), "Aceptar");
    EXPECT_EQ(v.CmdCancelar->Caption(), "&Salir");
    // A change of one box redoes the total at once: 2500 - 300 is 2,200.
    v.txtValor[202]->setText("2500");
    EXPECT_EQ(v.Total127->Text(), "2,200");
}

TEST_F(Asistente127, AceptarEscribeDetYDevuelveEntreParentesis) {
    det("204", "5");  // replaced by nothing
    det("100", "1");  // not one of the boxes
    frmSaldoFavorEjercAnt v;
    Abre(v, "0");
    // The comma is for display: DET receives "1000". The 204 with blanks writes no row, and its
    // old row with 5 goes away. The result is 1000 - 300 in parentheses, "(700)".
    v.txtValor[202]->setText("1,000");
    v.txtValor[203]->setText("300");
    v.txtValor[204]->setText("  ");
    arnes::Clic(v.CmdGrabar);
    ASSERT_FALSE(v.isVisible());
    EXPECT_EQ(v.Contexto.Resultado, QVariant("(700)"));
    EXPECT_EQ(Filas(), (QStringList{"100=1", "202=1000", "203=300"}));
    EXPECT_EQ(esc.textos(), QStringList{kAviso});
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].titulo, kCaption);
    EXPECT_EQ(esc.cajas()[0].icono(), mensajes::Icono::Critico);
    EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), 0) << "mode 1";
    const datos::Recordset rs = db().abre("SELECT * FROM DET WHERE casilla = '202'", {});
    ASSERT_FALSE(rs.vacio());
    EXPECT_EQ(rs.valor("tip_doc_d").toInt(), 6);
    EXPECT_EQ(rs.texto("doc_id_d"), kRuc);
    EXPECT_EQ(rs.texto("periodo"), "2018");
    EXPECT_EQ(rs.texto("formulario"), "0KZO");
    EXPECT_EQ(rs.texto("idcasilla"), "01");
    // The control number is calculated again from the row just read, over the columns the schema
    // lists, so the test needs no fixed number and fails if the row was stored with a stale one.
    EXPECT_EQ(rs.texto("cnumero"),
              datos::CalculaControl(rs, esquema::tabla("DET").columnasControl));
}

TEST_F(Asistente127, CasosDeAceptar) {
    struct Caso {
        const char* nombre;
        QString a, b, c;
        bool cierra;
        QVariant resultado;
        QStringList filas;
    };
    // 700 + 400 passes 1000 and is refused: the old row stays and the result is still the plain
    // "55" it came with. 700 + 300 equals 1000 and is accepted, with "(0)". Three empty boxes are
    // accepted too, remove the old row and return an empty text.
    const std::vector<Caso> casos = {
        {"excede", "1000", "700", "400", false, QVariant("55"), {"202=1"}},
        {"iguala", "1000", "700", "300", true, QVariant("(0)"), {"202=1000", "203=700", "204=300"}},
        {"vacías", "", "", "", true, QVariant(""), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The fixture lasts for the whole loop, so each case empties DET and the recorded messages
        // itself before it opens a new form.
        vacia({"DET"});
        det("202", "1");
        esc.limpia();
        frmSaldoFavorEjercAnt v;
        Abre(v, "55");
        v.txtValor[202]->setText(c.a);
        v.txtValor[203]->setText(c.b);
        v.txtValor[204]->setText(c.c);
        arnes::Clic(v.CmdGrabar);
        EXPECT_EQ(!v.isVisible(), c.cierra);
        EXPECT_EQ(Filas(), c.filas);
        EXPECT_EQ(esc.textos(), QStringList{c.cierra ? kAviso : kExcede});
        if (!c.cierra) {
            EXPECT_EQ(esc.cajas()[0].titulo, kCaption);
            EXPECT_EQ(v.Contexto.Resultado, QVariant("55"));
            // A refusal leaves the form open, so it is cancelled here before the next case.
            v.Cancela();
        } else {
            EXPECT_EQ(v.Contexto.Resultado, c.resultado);
        }
    }
}

TEST_F(Asistente127, CabeceraSoloDeUnaDeclaracionNueva) {
    for (short modo : {short(0), short(1)}) {
        vacia({"CAB"});
        frmSaldoFavorEjercAnt v;
        Abre(v, "", modo);
        v.txtValor[202]->setText("10");
        arnes::Clic(v.CmdGrabar);
        ASSERT_FALSE(v.isVisible());
        // Mode 0 writes one CAB row, with "0" as its control number; mode 1 writes none.
        EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), modo == 0 ? 1 : 0);
        if (modo == 0) {
            EXPECT_EQ(db().escalar("SELECT cnumero FROM CAB").toString(), "0");
        }
    }
}

TEST_F(Asistente127, SalirYLaCajaDeCierreDevuelvenLaEntrada) {
    struct Caso {
        QString entrada;
        QVariant resultado;
    };
    // Both ways out drop the 999 just typed and return the entry in its final format: grouped and
    // in parentheses whatever its sign was, so "-30" becomes "(30)". An empty entry stays empty.
    for (bool caja : {false, true})
        for (const Caso& c : {Caso{"1250", "(1,250)"}, Caso{"(1,250)", "(1,250)"},
                              Caso{"-30", "(30)"}, Caso{"", ""}}) {
            SCOPED_TRACE(c.entrada.toStdString() + (caja ? " caja" : " salir"));
            esc.limpia();
            frmSaldoFavorEjercAnt v;
            Abre(v, c.entrada);
            v.txtValor[202]->setText("999");
            if (caja)
                v.close();
            else
                arnes::Clic(v.CmdCancelar);
            EXPECT_FALSE(v.isVisible());
            EXPECT_EQ(v.Contexto.Resultado, c.resultado);
            EXPECT_EQ(esc.textos(), QStringList{kAviso});
            EXPECT_TRUE(Filas().isEmpty());
        }
}

TEST_F(Asistente127, EnviadaLeeSuHistoriaYNoEscribe) {
    det("202", "1");
    fila("HDET", {{"correl", "002"}, {"casilla", "202"}, {"i_valor", "800"}});
    fila("HDET", {{"correl", "002"}, {"casilla", "204"}, {"i_valor", "100"}});
    // A row of another correlative, which must not fill 203. The total is then 800 - 100, and the
    // 202 in DET is ignored as well.
    fila("HDET", {{"correl", "001"}, {"casilla", "203"}, {"i_valor", "9"}});
    frmSaldoFavorEjercAnt v;
    Abre(v, "700", 1, true);
    EXPECT_EQ(v.txtValor[202]->Text(), "800");
    EXPECT_EQ(v.txtValor[203]->Text(), "");
    EXPECT_EQ(v.Total127->Text(), "700");
    EXPECT_FALSE(v.CmdGrabar->isEnabled());
    // Called directly because the button is disabled: the refusal must be in Acepta() too.
    EXPECT_FALSE(v.Acepta());
    arnes::Clic(v.CmdCancelar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.Contexto.Resultado, QVariant("(700)"));
    EXPECT_EQ(Filas(), QStringList{"202=1"});
}

TEST_F(Asistente127, UnaEscrituraFallidaDeshaceTodo) {
    det("202", "1");
    frmSaldoFavorEjercAnt v;
    Abre(v, "5", 0);
    // Makes each insert into DET fail. It is created after the form has loaded, and mode 0 is used
    // so that a header would be written as well; afterwards the old row must still be there and
    // CAB empty.
    db().ejecuta(
        "CREATE TEMP TRIGGER falla BEFORE INSERT ON DET BEGIN SELECT RAISE(ABORT, 'no'); END");
    v.txtValor[202]->setText("20");
    arnes::Clic(v.CmdGrabar);
    db().ejecuta("DROP TRIGGER falla");
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(esc.textos().size(), 1);
    EXPECT_EQ(Filas(), QStringList{"202=1"});
    EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), 0);
    EXPECT_EQ(v.Contexto.Resultado, QVariant("5"));
}

}  // namespace
