// The line assistants of the annexes of additions and deductions, opened
// through the dispatcher as an annex line opens them, on an installed suite:
// the line assistant (a plain line and box 539's monthly-base line), the
// assistant of the limited additions (540 and 731) and the monthly bases;
// their rules with the exact messages, the rows column by column, Cancelar
// and the close box, a sent declaration.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/adiciones/frmadicdeduc.h"
#include "formulario/detalles/adiciones/frmadicdeducotros.h"
#include "formulario/detalles/adiciones/frmexesorem.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"

using controles::CajaMonto;
using detalles::frmAdicDeduc;
using detalles::frmAdicDeducOtros;
using detalles::frmExesoRem;

namespace {

// The save writes this number to doc_id_d, the last of the six values FilaLinea returns.
const QString kRuc = "20100000001";
using texto::u;

const QString kEtiqueta539 =
    u("Exceso de remuneraciones al Directorio (6% de la utilidad comercial).\nBase Legal : Inc. "
      "m) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. l) del Artículo 21 "
      "del Reglamento");

// A test registers a script per window class with Al, opens a window with Adic, Otros or Linea,
// and then checks the returned value, the recorded message boxes and the table rows read by
// FilaLinea and Bases. The script has to be registered before the window is opened, because the
// opening call runs it and comes back with the window closed.
class Adiciones : public detalles::prueba::RegistroPrueba {
protected:
    QStringList aVaciar() const override { return {"TMPFKYAADICDEDUC", "TMPFKYUDETBAS"}; }
    void SetUp() override {
        RegistroPrueba::SetUp();
        // The store is global state outside the fixture, and the assistant of the limited
        // additions loads its boxes from it. It is emptied before and after the test so that
        // amounts kept by one test don't show up in the next.
        estado::DetalleCasillas464.Vacia();
        // The name is recorded before the script runs, so abiertas keeps the opening order even
        // when a script makes its window open another one, which enters this function again. A
        // window with no script is shown and closed straight away.
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            abiertas.push_back(v->objectName());
            arnes::Muestra(v);
            if (auto it = guion.find(v->objectName()); it != guion.end()) it.value()(*v);
            // A window the script left open is closed by its close box.
            if (v->isVisible()) v->close();
            return 0;
        });
    }
    void TearDown() override {
        estado::DetalleCasillas464.Vacia();
        RegistroPrueba::TearDown();
    }

    // What an annex line passes its assistant.
    QVariant Linea(const QString& clave, const QString& casilla, const QString& texto,
                   const QVariantList& parametros, bool enviada = false) {
        // Parametros is read by position: annex, caption and, for the limited additions, income
        // and uit. A sent declaration sets DesdeHistorico and a correlative together; otherwise
        // the flag is false and the correlative empty.
        return despachador::AbreFormulario({.Ruc = kRuc,
                                            .Modo = 1,
                                            .Clave = clave,
                                            .Texto = texto,
                                            .Casilla = casilla,
                                            .DesdeHistorico = enviada,
                                            .Correlativo = enviada ? "001" : "",
                                            .Parametros = parametros});
    }
    // texto is the value the annex line holds on opening. It matters when the window is cancelled,
    // since that is what comes back.
    QVariant Adic(const QString& casilla, const QString& texto = {}, const QString& anexo = "103",
                  bool enviada = false) {
        return Linea("frmAdicDeduc", casilla, texto, {anexo, "Linea " + casilla}, enviada);
    }
    // The default income of 200000 gives a limit of 1,000, which is 0.5% of it; the expected
    // excesses below rest on that figure.
    QVariant Otros(const QString& casilla, const QString& texto = {},
                   const QVariant& ingreso = 200000.0, const QString& uit = "4150") {
        return Linea("frmAdicDeducOtros", casilla, texto,
                     {"103", "Linea " + casilla, ingreso, uit});
    }

    // The script of a window class while it is shown.
    template <class V>
    void Al(const QString& clase, std::function<void(V&)> f) {
        // The cast is unchecked, so clase must be the object name of a window that really is a V.
        // Registering the same name again replaces the script; until then it serves each later
        // opening, also across several calls in one test.
        guion[clase] = [f](controles::Ventana& v) { f(static_cast<V&>(v)); };
    }

    // No row gives an empty list, which is how the tests recognise a deleted line. Two rows would
    // give twelve values, so comparing the whole list also shows that a save replaced the row and
    // did not add a second one.
    static QStringList FilaLinea(const QString& casilla, const QString& anexo = "103") {
        QStringList r;
        for (const auto& f : db().abre("SELECT tipo, mto_base_cont, mto_base_trib, mto_adic_deduc, "
                                       "cnumero, doc_id_d FROM TMPFKYAADICDEDUC WHERE "
                                       "casilla = ? AND anexo = ?",
                                       {casilla, anexo}))
            for (int i = 0; i < 6; ++i) r << f.texto(i);
        return r;
    }
    // v takes kind, accounting base, tax base and amount, in the order FilaLinea returns them, and
    // must hold all four. doc_id_d is not set here, which is why rows seeded this way are compared
    // by their first four values.
    static void PonLinea(const QString& casilla, const QStringList& v,
                         const QString& anexo = "103") {
        fila("TMPFKYAADICDEDUC", {{"anexo", anexo},
                                  {"casilla", casilla},
                                  {"tipo", v[0]},
                                  {"mto_base_cont", v[1]},
                                  {"mto_base_trib", v[2]},
                                  {"mto_adic_deduc", v[3]},
                                  {"cnumero", "0"}});
    }
    // "mes:tipo:monto" of a box's monthly rows.
    static QStringList Bases(const QString& casDet, const QString& casAdi = "103") {
        // The order by month lets callers index the result: item 0 is January and item 11
        // December. The default annex is 103; the rows of boxes 715 and 716 are found under 706.
        QStringList r;
        for (const auto& f : db().abre("SELECT mes_base, tipo, mto_base_mes FROM TMPFKYUDETBAS "
                                       "WHERE cas_adi = ? AND cas_det = ? ORDER BY mes_base",
                                       {casAdi, casDet}))
            r << f.texto(0) + ":" + f.texto(1) + ":" + f.texto(2);
        return r;
    }
    // Writes months 1 to 12 with the same amount. Box 716 also keeps rows 13 and 14, which a test
    // has to add itself.
    static void PonMeses(const QString& casDet, const QString& tipo, const QString& monto,
                         const QString& casAdi = "103") {
        for (int mes = 1; mes <= 12; ++mes)
            fila("TMPFKYUDETBAS", {{"cas_adi", casAdi},
                                   {"cas_det", casDet},
                                   {"mes_base", mes},
                                   {"tipo", tipo},
                                   {"mto_base_mes", monto}});
    }

    QMap<QString, std::function<void(controles::Ventana&)>> guion;
    QStringList abiertas;
    // Collects the message boxes with their text, style and title. Loops that count boxes per case
    // call limpia() first, or the messages of an earlier case would be counted too.
    arnes::Escenario esc;
};

// ------------------------------------------------------------ frmAdicDeduc

TEST_F(Adiciones, LineaReglasDeAceptarMensajesYFila) {
    struct Caso {
        const char* nombre;
        const char* anexo;
        int tipo;  // -1 none, 0 Temporal, 1 Permanente
        const char *cont, *trib;
        QString mensaje{};  // empty: accepted
        QString resultado{};
        QStringList filaEsperada{};  // tipo, cont, trib, monto
    };
    // With Temporal the amount is the absolute difference of the bases: 2,000 and 500 give 1,500,
    // and 0 and 100 give 100. With Permanente it is the tax base itself. Equal bases are accepted,
    // returning "0" and storing an empty amount, but two zeros are refused. An accepted case with
    // no filaEsperada expects the row to be gone.
    const std::vector<Caso> casos = {
        {"nada elegido y todo vacio", "103", -1, "", "", "", "", {}},
        {"montos sin tipo", "103", -1, "", "100",
         u("Si ha ingresado algun monto debe elegir entre Temporal o Permanente")},
        {"temporal sin base contable", "103", 0, "", "100", "Debe ingresar Base Contable"},
        {"temporal sin base tributaria", "103", 0, "100", "", "Debe ingresar Base Tributaria"},
        {"temporal con bases cero", "103", 0, "0", "0", u("Monto Adición debe ser mayor a Cero")},
        {"deduccion con bases cero", "105", 0, "0", "0",
         u("Monto Deducción debe ser mayor a Cero")},
        {"temporal con bases iguales", "103", 0, "500", "500", "", "0", {"T", "500", "500", ""}},
        {"temporal con una base cero", "103", 0, "0", "100", "", "100", {"T", "0", "100", "100"}},
        {"temporal", "105", 0, "2,000", "500", "", "1,500", {"T", "2000", "500", "1500"}},
        {"permanente", "103", 1, "", "1,500", "", "1500", {"P", "", "1500", "1500"}},
        {"permanente sin base tributaria", "103", 1, "", "", "Debe ingresar Base Tributaria"},
        {"permanente con cero", "103", 1, "", "0", u("Monto Adición debe ser mayor a 0")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia({"TMPFKYAADICDEDUC"});
        // The seeded row serves both outcomes: a refusal must leave 9, 8 and 1 untouched, and
        // accepting an empty form must delete it.
        PonLinea("520", {"T", "9", "8", "1"}, c.anexo);
        esc.limpia();
        bool abierta = false;
        Al<frmAdicDeduc>("frmAdicDeduc", [&](frmAdicDeduc& v) {
            arnes::Clic(v.ChkElegir[0]);  // clears the loaded kind
            // For Temporal this is a second click on the box just cleared, which sets it again.
            // With -1 the form stays without a kind.
            if (c.tipo >= 0) arnes::Clic(v.ChkElegir[size_t(c.tipo)]);
            v.txtmonto[0]->setText(c.cont);
            v.txtmonto[1]->setText(c.trib);
            arnes::Clic(v.CmdGrabar);
            // Read before Cancelar closes the window; afterwards a refused Aceptar could not be
            // told from an accepted one.
            abierta = v.isVisible();
            if (abierta) arnes::Clic(v.CmdCancelar);
        });
        const QVariant r = Adic("520", "1", c.anexo);
        if (!c.mensaje.isEmpty()) {
            ASSERT_EQ(esc.cajas().size(), 1u);
            EXPECT_EQ(esc.textos()[0], c.mensaje);
            EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbExclamation);
            EXPECT_EQ(esc.cajas()[0].titulo, QString(c.anexo) == "103"
                                                 ? "Adiciones - Asistente Casilla 103"
                                                 : "Deducciones - Asistente Casilla 105");
            EXPECT_TRUE(abierta);
            EXPECT_EQ(FilaLinea("520", c.anexo).mid(0, 4), (QStringList{"T", "9", "8", "1"}));
            continue;
        }
        EXPECT_TRUE(esc.textos().isEmpty());
        EXPECT_FALSE(abierta);
        EXPECT_EQ(r.toString(), c.resultado);
        // A saved line also gets "0" in cnumero and the taxpayer's number. The empty list stays
        // empty, so that the comparison then checks the deletion.
        const QStringList esperada =
            c.filaEsperada.isEmpty() ? QStringList() : c.filaEsperada + QStringList{"0", kRuc};
        EXPECT_EQ(FilaLinea("520", c.anexo), esperada);
    }
}

// A stored line the boxes show as it stands: more digits than its column
// holds is refused on Aceptar naming the box by its heading, the row kept;
// fifteen digits, past the fixed-point range, are figured and stored exactly.
TEST_F(Adiciones, LineaConUnImporteQueNoCabe) {
    const QString largo = "1234567890123456", quince = "999999999999999";
    PonLinea("520", {"P", "", largo, largo});
    bool abierta = false;
    Al<frmAdicDeduc>("frmAdicDeduc", [&](frmAdicDeduc& v) {
        arnes::Clic(v.CmdGrabar);
        abierta = v.isVisible();
        if (abierta) arnes::Clic(v.CmdCancelar);
    });
    Adic("520", "1");
    EXPECT_TRUE(abierta);
    EXPECT_EQ(esc.textos(),
              QStringList{"El campo BASE TRIBUTARIA admite como máximo 15 caracteres."});
    EXPECT_EQ(FilaLinea("520").mid(0, 4), (QStringList{"P", "", largo, largo}));

    esc.limpia();
    vacia({"TMPFKYAADICDEDUC"});
    // 999,999,999,999,999 - 1 must be right to the last digit: it comes back grouped and is stored
    // without commas. The script does not cancel, so if Aceptar were refused, the close box would
    // return the incoming "1" and the check on the result would fail.
    PonLinea("520", {"T", quince, "1", ""});
    Al<frmAdicDeduc>("frmAdicDeduc", [&](frmAdicDeduc& v) { arnes::Clic(v.CmdGrabar); });
    EXPECT_EQ(Adic("520", "1"), QVariant("999,999,999,999,998"));
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(FilaLinea("520").mid(0, 4), (QStringList{"T", quince, "1", "999999999999998"}));
}

TEST_F(Adiciones, LineaAbreConSuFilaYSeCancelaConElValorEntrante) {
    PonLinea("521", {"T", "500", "500", ""});
    PonLinea("551", {"P", "", "1500", "1500"}, "105");
    Al<frmAdicDeduc>("frmAdicDeduc", [&](frmAdicDeduc& v) {
        EXPECT_EQ(v.windowTitle(), "Adiciones - Asistente Casilla 103");
        EXPECT_EQ(v.lblBienes->Caption(), "Linea 521");
        EXPECT_EQ(v.Label1[2]->Caption(), "MONTO ADICION");
        EXPECT_EQ(v.Label1[3]->Caption(),
                  "                ELEGIR                Temporal / Permanente");
        EXPECT_EQ(v.ChkElegir[0]->Value(), 1);
        EXPECT_EQ(v.txtmonto[2]->Text(), "0") << "a stored empty amount of equal bases";
        v.txtmonto[0]->setText("900");
        arnes::Clic(v.CmdCancelar);
    });
    // Cancelar returns the incoming text without its commas, "1,234" as "1234", and not the amount
    // worked out in the window. The 900 typed in the script must not reach the row either.
    EXPECT_EQ(Adic("521", "1,234"), QVariant("1234"));
    EXPECT_EQ(FilaLinea("521").mid(0, 4), (QStringList{"T", "500", "500", ""}));

    Al<frmAdicDeduc>("frmAdicDeduc", [&](frmAdicDeduc& v) {
        EXPECT_EQ(v.windowTitle(), "Deducciones - Asistente Casilla 105");
        EXPECT_EQ(v.Label1[2]->Caption(), "MONTO DEDUCCION");
        EXPECT_EQ(v.ChkElegir[1]->Value(), 1);
        EXPECT_FALSE(v.txtmonto[0]->isEnabled());
        EXPECT_EQ(v.txtmonto[2]->Text(), "1500");
        // From Permanente to Temporal in one click.
        arnes::Clic(v.ChkElegir[0]);
        // The two check boxes behave as one choice: setting one clears the other. Leaving
        // Permanente enables the accounting base again, which that kind does not use on an
        // ordinary line.
        EXPECT_EQ(v.ChkElegir[1]->Value(), 0);
        EXPECT_TRUE(v.txtmonto[0]->isEnabled());
        EXPECT_EQ(v.sTipo, "T");
    });
    // The close box is Cancelar: the incoming value with its sign.
    EXPECT_EQ(Adic("551", "-200", "105"), QVariant("-200"));
    // The same script runs a second time. Its checks on a loaded Permanente hold again only if the
    // first closing stored nothing, although the script had switched the line to Temporal.
    EXPECT_EQ(Adic("551", "", "105"), QVariant(""));
    EXPECT_EQ(FilaLinea("551", "105").mid(0, 4), (QStringList{"P", "", "1500", "1500"}));
}

TEST_F(Adiciones, LineasInternacionalesSoloPermanentesYDeclaracionEnviada) {
    for (const char* casilla : {"748", "749", "751", "752"}) {
        SCOPED_TRACE(casilla);
        Al<frmAdicDeduc>("frmAdicDeduc", [&](frmAdicDeduc& v) {
            // On these four boxes Permanente is set on opening and Temporal can't be chosen, so
            // the script enters the tax base and accepts without picking a kind.
            EXPECT_FALSE(v.ChkElegir[0]->isEnabled());
            EXPECT_EQ(v.ChkElegir[1]->Value(), 1);
            EXPECT_FALSE(v.txtmonto[0]->isEnabled());
            v.txtmonto[1]->setText("300");
            arnes::Clic(v.CmdGrabar);
        });
        // Comparing as text is enough here because the box numbers all have three digits: 748 and
        // 749 are additions, 751 and 752 deductions.
        const QString anexo = QString(casilla) < "750" ? "103" : "105";
        EXPECT_EQ(Adic(casilla, "", anexo), QVariant("300"));
        EXPECT_EQ(FilaLinea(casilla, anexo).mid(0, 4), (QStringList{"P", "", "300", "300"}));
    }
    // Sent: looked at, only cancelled, nothing written.
    PonLinea("522", {"T", "100", "40", "60"});
    Al<frmAdicDeduc>("frmAdicDeduc", [&](frmAdicDeduc& v) {
        EXPECT_FALSE(v.CmdGrabar->isEnabled());
        EXPECT_FALSE(v.ChkElegir[1]->isEnabled());
        EXPECT_FALSE(v.txtmonto[1]->isEnabled());
        EXPECT_TRUE(v.CmdCancelar->isEnabled());
        EXPECT_EQ(v.txtmonto[2]->Text(), "60");
        // Called directly because the button is disabled and a click on it would prove nothing:
        // the accepting method itself must refuse on a sent declaration.
        EXPECT_FALSE(v.Acepta());
        arnes::Clic(v.CmdCancelar);
    });
    EXPECT_EQ(Adic("522", "60", "103", true), QVariant("60"));
    EXPECT_EQ(FilaLinea("522").mid(0, 4), (QStringList{"T", "100", "40", "60"}));
}

TEST_F(Adiciones, Linea539TomaLaBaseContableDeLosMeses) {
    // Rows of another kind and amount, there to show that saving the months replaces them: the box
    // must end with twelve rows, not twenty-four.
    PonMeses("539", "P", "50");
    QStringList tipos;
    Al<frmExesoRem>("frmExesoRem", [&](frmExesoRem& v) {
        tipos << v.TipoBase;
        EXPECT_EQ(v.CasillaAdicion, "103");
        // The boxes are indexed by month number from 1 to 12, hence the loop bounds. Twelve times
        // 1000 returns "12,000", which the line puts in its accounting base.
        for (int mes = 1; mes <= 12; ++mes) v.TxtMontoBase[size_t(mes)]->setText("1000");
        arnes::Clic(v.CmdGrabar);
    });
    Al<frmAdicDeduc>("frmAdicDeduc", [&](frmAdicDeduc& v) {
        EXPECT_EQ(v.ChkElegir[0]->Value(), 0);
        EXPECT_EQ(v.ChkElegir[1]->Value(), 0);
        EXPECT_TRUE(v.ChkElegir[0]->isEnabled());
        // Before any choice the months open with an empty kind.
        arnes::DobleClic(v.txtmonto[0]);
        EXPECT_EQ(v.txtmonto[0]->Text(), "12,000");
        // Choosing a kind empties the base and deletes no monthly row.
        arnes::Clic(v.ChkElegir[0]);
        EXPECT_EQ(v.txtmonto[0]->Text(), "");
        EXPECT_EQ(v.txtmonto[0]->BackColor(), controles::RGB(0, 255, 255));
        EXPECT_TRUE(v.txtmonto[0]->Locked());
        EXPECT_TRUE(v.txtmonto[0]->isEnabled());
        EXPECT_EQ(Bases("539").size(), 12);
        arnes::Clic(v.ChkElegir[0]);  // cleared: the kind last chosen stays
        EXPECT_EQ(v.sTipo, "T");
        arnes::DobleClic(v.txtmonto[0]);
        EXPECT_EQ(v.txtmonto[0]->Text(), "12,000");
        // Setting Temporal again counts as choosing a kind and so empties the base once more. The
        // months have to be opened a third time before the tax base is entered, or the difference
        // would lack its 12,000.
        arnes::Clic(v.ChkElegir[0]);
        arnes::DobleClic(v.txtmonto[0]);
        v.txtmonto[1]->setText("10,000");
        // The amount follows the text of the bases at once, with no need to leave the box: 12,000
        // - 10,000 = 2,000.
        EXPECT_EQ(v.txtmonto[2]->Text(), "2,000");
        arnes::Clic(v.CmdGrabar);
    });
    EXPECT_EQ(Adic("539", "", "103"), QVariant("2,000"));
    // The second opening came while neither check box was set and still received "T". The months
    // take their kind from sTipo, which keeps the last choice, and not from the check boxes.
    EXPECT_EQ(tipos, (QStringList{"", "T", "T"}));
    EXPECT_EQ(abiertas, (QStringList{"frmAdicDeduc", "frmExesoRem", "frmExesoRem", "frmExesoRem"}));
    EXPECT_EQ(FilaLinea("539").mid(0, 4), (QStringList{"T", "12000", "10000", "2000"}));
    const QStringList meses = Bases("539");
    ASSERT_EQ(meses.size(), 12);
    EXPECT_EQ(meses[11], "12:T:1000");
}

TEST_F(Adiciones, Linea539ReglasPropiasYCancelarConservaLosMeses) {
    PonMeses("539", "P", "1000");
    // Temporal without the monthly total is stored at once.
    Al<frmAdicDeduc>("frmAdicDeduc", [&](frmAdicDeduc& v) {
        arnes::Clic(v.ChkElegir[0]);
        v.txtmonto[1]->setText("800");
        arnes::Clic(v.CmdGrabar);
    });
    // The ordinary line refuses Temporal without an accounting base, but box 539 accepts it. The
    // empty base counts as zero, so the amount is 0 against 800, that is 800, and the base is
    // stored empty.
    EXPECT_EQ(Adic("539"), QVariant("800"));
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_EQ(FilaLinea("539").mid(0, 4), (QStringList{"T", "", "800", "800"}));
    // The line was saved without an accounting base, so its twelve monthly rows went with it. They
    // are seeded again below for that reason.
    EXPECT_TRUE(Bases("539").isEmpty());

    // Permanente with a zero tax base is accepted on this line; Cancelar
    // instead keeps the monthly rows.
    PonMeses("539", "P", "1000");
    // The rows seeded as "P" are loaded because the kind matches, so accepting the window
    // unchanged already gives 12 * 1000 = 12,000.
    Al<frmExesoRem>("frmExesoRem", [&](frmExesoRem& v) {
        EXPECT_EQ(v.TipoBase, "P");
        arnes::Clic(v.CmdGrabar);
    });
    Al<frmAdicDeduc>("frmAdicDeduc", [&](frmAdicDeduc& v) {
        arnes::Clic(v.ChkElegir[1]);
        EXPECT_TRUE(v.txtmonto[1]->isEnabled());
        EXPECT_EQ(v.txtmonto[0]->BackColor(), controles::RGB(0, 255, 255));
        arnes::DobleClic(v.txtmonto[0]);
        v.txtmonto[1]->setText("0");
        // On box 539 Permanente also takes the difference of the bases, 12,000 - 0. An ordinary
        // line would give the tax base alone, here 0, and refuse it.
        EXPECT_EQ(v.txtmonto[2]->Text(), "12,000");
        arnes::Clic(v.CmdCancelar);
    });
    // The months were accepted in their own window before the line was cancelled. The line returns
    // the incoming 800, and the twelve rows are still there.
    EXPECT_EQ(Adic("539", "800"), QVariant("800"));
    EXPECT_EQ(Bases("539").size(), 12);
    Al<frmAdicDeduc>("frmAdicDeduc", [&](frmAdicDeduc& v) {
        arnes::Clic(v.ChkElegir[1]);
        arnes::DobleClic(v.txtmonto[0]);
        v.txtmonto[1]->setText("0");
        arnes::Clic(v.CmdGrabar);
    });
    EXPECT_EQ(Adic("539", "800"), QVariant("12,000"));
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_EQ(FilaLinea("539").mid(0, 4), (QStringList{"P", "12000", "0", "12000"}));
    EXPECT_EQ(Bases("539").size(), 12);

    // A zero total reads empty once the base is left.
    Al<frmAdicDeduc>("frmAdicDeduc", [&](frmAdicDeduc& v) {
        // The focus must enter the box first: the zero is cleared when the box is left, so setting
        // the text alone would not trigger it.
        arnes::Enfoca(v.txtmonto[0]);
        v.txtmonto[0]->setText("0");
        arnes::Enfoca(v.txtmonto[1]);
        EXPECT_EQ(v.txtmonto[0]->Text(), "");
    });
    Adic("539");
}

// ------------------------------------------------------- frmAdicDeducOtros

TEST_F(Adiciones, LimiteSigueAlIngresoYAlGastoYSeGraba) {
    Al<frmAdicDeducOtros>("frmAdicDeducOtros", [&](frmAdicDeducOtros& v) {
        EXPECT_EQ(v.windowTitle(), "Adiciones y Deducciones");
        EXPECT_EQ(v.lblEti[0]->Caption(), "696");
        EXPECT_EQ(v.lblcosto[0]->Caption(), "Ingresos Brutos");
        EXPECT_EQ(v.lblcosto[1]->Caption(), u("Gastos de Representación"));
        EXPECT_EQ(v.txtmonto1[0]->Text(), "200000");
        // An income of 200000 gives a limit of 1,000, and 1,500 - 1,000 leaves an excess of 500.
        // The three results pass to the bottom row as accounting base, tax base and amount. The
        // box being typed in keeps "1500" without a comma while it has the focus.
        arnes::Escribe(v.txtmonto1[1], "1500");
        EXPECT_EQ(v.txtmonto1[1]->Text(), "1500");
        EXPECT_EQ(v.txtmonto1[2]->Text(), "1,000");
        EXPECT_EQ(v.txtmonto1[3]->Text(), "500");
        EXPECT_EQ(v.txtmonto[0]->Text(), "1,500");
        EXPECT_EQ(v.txtmonto[1]->Text(), "1,000");
        EXPECT_EQ(v.txtmonto[2]->Text(), "500");
        // The first Aceptar is refused for lack of a kind and leaves the window open, so the same
        // script goes on, chooses one and accepts.
        arnes::Clic(v.CmdGrabar);
        EXPECT_EQ(esc.textos(),
                  QStringList{u("Si ha ingresado algun monto debe elegir entre Temporal o "
                                "Permanente")});
        EXPECT_EQ(esc.cajas()[0].titulo, "Adiciones y Deducciones");
        arnes::Clic(v.ChkElegir[1]);
        arnes::Clic(v.ChkElegir[0]);
        EXPECT_EQ(v.ChkElegir[1]->Value(), 0);
        EXPECT_EQ(v.sTipo, "T");
        arnes::Clic(v.CmdGrabar);
    });
    PonMeses("540", "P", "1");  // 540 has none of its own; retyped all the same
    EXPECT_EQ(Otros("540", "", 200000.0), QVariant("500"));
    EXPECT_EQ(FilaLinea("540"), (QStringList{"T", "1500", "1000", "500", "0", kRuc}));
    // The save changes the kind of the monthly rows from "P" to "T" and leaves their amount of 1
    // alone.
    EXPECT_EQ(Bases("540").first(), "1:T:1");
    EXPECT_EQ(estado::DetalleCasillas464(540, 696), "200000") << "as shown: never focused";
    // The store is keyed by box and sub-box: 696 to 699 are the income, expense, limit and excess
    // of box 540. It keeps the text as displayed, so the expense has its comma here, while the
    // table row holds "1500".
    EXPECT_EQ(estado::DetalleCasillas464(540, 697), "1,500");
    EXPECT_EQ(estado::DetalleCasillas464(540, 698), "1,000");
    EXPECT_EQ(estado::DetalleCasillas464(540, 699), "500");

    // Reopened: the store's income over the annex's, the stored bottom row.
    Al<frmAdicDeducOtros>("frmAdicDeducOtros", [&](frmAdicDeducOtros& v) {
        EXPECT_EQ(v.txtmonto1[0]->Text(), "200000");
        EXPECT_EQ(v.txtmonto1[1]->Text(), "1,500");
        EXPECT_EQ(v.ChkElegir[0]->Value(), 1);
        EXPECT_EQ(v.txtmonto[2]->Text(), "500");
        // Cancelar: nothing of the form is written.
        v.txtmonto1[1]->setText("900");
        arnes::Clic(v.CmdCancelar);
    });
    // The annex now passes an income of 7, yet the window must show the stored 200000. On Cancelar
    // the incoming "-500" comes back with its sign, and the 900 set in the script reaches neither
    // the store nor the row.
    EXPECT_EQ(Otros("540", "-500", 7.0), QVariant("-500"));
    EXPECT_EQ(estado::DetalleCasillas464(540, 697), "1,500");
    EXPECT_EQ(FilaLinea("540").mid(0, 4), (QStringList{"T", "1500", "1000", "500"}));
}

TEST_F(Adiciones, LimiteReglasDeAceptarYExcesoCero) {
    struct Caso {
        const char *casilla, *ingreso, *gasto;
        int tipo;
        QString mensaje{}, resultado{};
        QStringList filaEsperada{};
    };
    // The two boxes word their messages differently, so the missing amounts are tried on both. An
    // expense of 1,000 against the limit of 1,000 leaves no excess: the amount column is stored
    // empty although "0" is returned.
    const std::vector<Caso> casos = {
        {"731", "", "1000", 0, "Debe ingresar los ingresos brutos"},
        {"731", "200000", "", 0, "Debe ingresar los gastos recreativos"},
        {"540", "", "1000", 0, "Debe ingresar los gastos brutos"},
        {"540", "200000", "", 0, u("Debe ingresar los gastos de representación")},
        // Within the limit: no kind is still asked for.
        {"540", "200000", "1000", -1,
         u("Si ha ingresado algun monto debe elegir entre Temporal o Permanente")},
        // A zero excess writes the row and hands back "0", on either box.
        {"540", "200000", "1000", 1, "", "0", {"P", "1000", "1000", ""}},
        {"731", "200000", "1000", 1, "", "0", {"P", "1000", "1000", ""}},
        // Everything emptied, no kind: the row and the store entries go.
        {"540", "", "", -1, "", "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.casilla) + " " + c.ingreso + " / " + c.gasto);
        esc.limpia();
        vacia({"TMPFKYAADICDEDUC"});
        PonLinea(c.casilla, {"T", "1", "1", "1"});
        const int fila = QString(c.casilla) == "731" ? 731 : 540;
        // The upper boxes are 692 to 695 for box 731 and 696 to 699 for box 540. The expense is
        // the second of them, hence primera + 1 below.
        const int primera = fila == 731 ? 692 : 696;
        // A marker in the expense entry: a refused Aceptar must leave the 55, and an accepted one
        // must overwrite or remove it.
        estado::DetalleCasillas464.Pon(fila, primera + 1, "55");
        bool abierta = false;
        Al<frmAdicDeducOtros>("frmAdicDeducOtros", [&](frmAdicDeducOtros& v) {
            // Setting the text from code fills the expense directly, also on box 731, where typing
            // an amount would open the months instead.
            v.txtmonto1[0]->setText(c.ingreso);
            v.txtmonto1[1]->setText(c.gasto);
            arnes::Clic(v.ChkElegir[0]);  // clears the loaded kind
            if (c.tipo >= 0) arnes::Clic(v.ChkElegir[size_t(c.tipo)]);
            arnes::Enfoca(v.txtmonto[2]);
            arnes::Enfoca(v.txtmonto1[0]);  // the addition box left last
            arnes::Clic(v.CmdGrabar);
            abierta = v.isVisible();
            if (abierta) arnes::Clic(v.CmdCancelar);
        });
        const QVariant r = Otros(c.casilla, "1");
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(esc.textos(), QStringList{c.mensaje});
            EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbExclamation);
            EXPECT_TRUE(abierta);
            EXPECT_EQ(FilaLinea(c.casilla).mid(0, 4), (QStringList{"T", "1", "1", "1"}));
            EXPECT_EQ(estado::DetalleCasillas464(fila, primera + 1), "55");
            continue;
        }
        EXPECT_TRUE(esc.textos().isEmpty());
        EXPECT_EQ(r.toString(), c.resultado);
        EXPECT_EQ(FilaLinea(c.casilla).mid(0, 4), c.filaEsperada);
        // In the emptied case the expected text is "", so this also checks that the seeded 55 is
        // gone.
        EXPECT_EQ(estado::DetalleCasillas464(fila, primera + 1), c.gasto) << "as shown";
    }
}

TEST_F(Adiciones, Gasto731VieneDeLosMeses) {
    // The stored kind "P" is what the window of months receives as TipoBase below.
    PonLinea("731", {"P", "1", "1", "1"});
    Al<frmExesoRem>("frmExesoRem", [&](frmExesoRem& v) {
        EXPECT_EQ(v.windowTitle(), "Exceso de gastos recreativos ");
        EXPECT_EQ(v.Contexto.Casilla, "731");
        EXPECT_EQ(v.TipoBase, "P");
        // 12 * 500 = 6,000 becomes the expense. Against the limit of 1,000 for an income of
        // 200000, that leaves an excess of 5,000.
        for (int mes = 1; mes <= 12; ++mes) v.TxtMontoBase[size_t(mes)]->setText("500");
        arnes::Clic(v.CmdGrabar);
    });
    Al<frmAdicDeducOtros>("frmAdicDeducOtros", [&](frmAdicDeducOtros& v) {
        EXPECT_EQ(v.lblEti[3]->Caption(), "695");
        EXPECT_EQ(v.lblcosto[0]->Caption(), "Ingresos Netos");
        EXPECT_TRUE(v.txtmonto1[1]->Locked());
        EXPECT_EQ(v.txtmonto1[1]->BackColor(), controles::RGB(0, 255, 255));
        arnes::Escribe(v.txtmonto1[1], "5");  // opens the months; the "5" never shows
        EXPECT_EQ(v.txtmonto1[1]->Text(), "6,000");
        EXPECT_EQ(v.txtmonto1[2]->Text(), "1,000");
        EXPECT_EQ(v.txtmonto[2]->Text(), "5,000");
        // The kind is changed after the months were saved under "P", so accepting the line has to
        // update their rows too; otherwise they would not be shown when the months are next opened
        // for "T".
        arnes::Clic(v.ChkElegir[0]);
        arnes::Clic(v.CmdGrabar);
    });
    EXPECT_EQ(Otros("731"), QVariant("5,000"));
    // The months were opened once, by the typed digit. Moving on to the kind and accepting did not
    // open them again.
    EXPECT_EQ(abiertas, (QStringList{"frmAdicDeducOtros", "frmExesoRem"}));
    EXPECT_EQ(FilaLinea("731").mid(0, 4), (QStringList{"T", "6000", "1000", "5000"}));
    // The months written as "P" take the line's kind.
    const QStringList meses = Bases("731");
    ASSERT_EQ(meses.size(), 12);
    EXPECT_EQ(meses[0], "1:T:500");
    EXPECT_EQ(estado::DetalleCasillas464(731, 693), "6,000");
}

TEST_F(Adiciones, Gasto731TeclasQueAbrenLosMesesYDeclaracionEnviada) {
    int veces = 0;
    Al<frmExesoRem>("frmExesoRem", [&](frmExesoRem& v) {
        ++veces;
        // Cancelling with no rows loaded returns an empty text, so the expense stays empty and the
        // check on the box below holds for the keys that open the window too.
        arnes::Clic(v.CmdCancelar);
    });
    struct Caso {
        const char* nombre;
        std::function<void(CajaMonto*)> tecla;
        int abre;
    };
    // Enter, Backspace and a double click open the months, as a digit does in the test above. A
    // letter is swallowed and opens nothing.
    const std::vector<Caso> casos = {
        {"Enter", [](CajaMonto* c) { arnes::Tecla(c, Qt::Key_Return); }, 1},
        {"Retroceso", [](CajaMonto* c) { arnes::Tecla(c, Qt::Key_Backspace); }, 1},
        {"doble clic", [](CajaMonto* c) { arnes::DobleClic(c); }, 1},
        {"letra", [](CajaMonto* c) { arnes::Escribe(c, "x"); }, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        veces = 0;
        Al<frmAdicDeducOtros>("frmAdicDeducOtros", [&](frmAdicDeducOtros& v) {
            arnes::Enfoca(v.txtmonto1[1]);
            c.tecla(v.txtmonto1[1]);
            EXPECT_EQ(v.txtmonto1[1]->Text(), "") << "the key never reaches the box";
        });
        Otros("731");
        EXPECT_EQ(veces, c.abre);
    }
    // Sent: only looked at; the expense opens nothing.
    veces = 0;
    Al<frmAdicDeducOtros>("frmAdicDeducOtros", [&](frmAdicDeducOtros& v) {
        EXPECT_FALSE(v.CmdGrabar->isEnabled());
        EXPECT_FALSE(v.txtmonto1[0]->isEnabled());
        EXPECT_FALSE(v.txtmonto1[1]->isEnabled());
        EXPECT_FALSE(v.ChkElegir[0]->isEnabled());
        arnes::Clic(v.CmdCancelar);
    });
    // The incoming "2,500" comes back without its comma, and no row is created for a line that had
    // none.
    EXPECT_EQ(
        Linea("frmAdicDeducOtros", "731", "2,500", {"103", "Linea 731", 1000.0, "4150"}, true),
        QVariant("2500"));
    EXPECT_EQ(veces, 0);
    EXPECT_TRUE(FilaLinea("731").isEmpty());
}

// ------------------------------------------------------------- frmExesoRem

QVariant Meses(const QString& casilla, const QString& anexo, const QString& tipo,
               bool enviada = false) {
    // Opens the months directly, with no line assistant around them. Texto is set to a word that
    // must not come back: Cancelar returns the sum loaded from the rows and not the incoming text.
    return despachador::AbreFormulario({.Ruc = kRuc,
                                        .Modo = 1,
                                        .Clave = "frmExesoRem",
                                        .Texto = "ignorado",
                                        .Casilla = casilla,
                                        .DesdeHistorico = enviada,
                                        .Correlativo = enviada ? "001" : "",
                                        .Parametros = {anexo, tipo}});
}

TEST_F(Adiciones, MesesSeGrabanYDanSuTotal) {
    // casAdi and tipoFila are what the rows must be stored under, which may differ from the annex
    // and kind passed. A filas of 14 marks box 716, the one with the extra panel and two
    // additional rows.
    struct Caso {
        const char *casilla, *tipo;
        QStringList meses;
        QString titulo, encabezado, resultado, casAdi, tipoFila;
        int filas;
        QString enero;  // as stored
    };
    // Three months with income add up to 301. Their average, 100.33, is rounded to 100 before it
    // is multiplied by 12, which gives 1,200; without that rounding the total would be 1,204.
    QStringList tres(12, "0");
    tres[0] = tres[1] = "100";
    tres[2] = "101";
    // Box 539 keeps the annex and kind it is given, while 715 and 716 are stored under 706 with
    // "V" although 103 and "X" are passed. Months are rounded before adding: 100.6 is stored as
    // 101, so the total is 12 * 101 = 1,212 and not 1,207.
    const std::vector<Caso> casos = {
        {"539", "T", QStringList(12, "1000"), "Exceso de remuneraciones al Directorio ",
         "BASE CONTABLE", "12,000", "103", "T", 12, "1000"},
        {"716", "X", tres, "Detalle de ingresos ", "Importe de Ingresos", "1,200", "706", "V", 14,
         "100"},
        {"715", "X", QStringList(12, "100.6"), "Detalle de ingresos ", "Importe de Ingresos",
         "1,212", "706", "V", 12, "101"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.casilla);
        Al<frmExesoRem>("frmExesoRem", [&](frmExesoRem& v) {
            EXPECT_EQ(v.windowTitle(), c.titulo);
            EXPECT_EQ(v.lblImporte->Caption(), c.encabezado);
            EXPECT_EQ(v.fraPro->isVisible(), c.filas == 14);
            for (int mes = 1; mes <= 12; ++mes) {
                // Taking the focus from month to month makes each box but the last be left after
                // it is filled, which is when a reformatting would show. January must still read
                // as it was entered.
                arnes::Enfoca(v.TxtMontoBase[size_t(mes)]);
                v.TxtMontoBase[size_t(mes)]->setText(c.meses[mes - 1]);
            }
            EXPECT_EQ(v.TxtMontoBase[1]->Text(), c.meses[0]) << "never reformatted";
            arnes::Clic(v.CmdGrabar);
        });
        EXPECT_EQ(Meses(c.casilla, "103", c.tipo), QVariant(c.resultado));
        const QStringList filas = Bases(c.casilla, c.casAdi);
        ASSERT_EQ(filas.size(), c.filas);
        EXPECT_EQ(filas[0], "1:" + c.tipoFila + ":" + c.enero);
        if (c.filas == 14) {
            // Row 13 holds the rounded average and row 14 the annual total, after the twelve
            // months.
            EXPECT_EQ(filas[12], "13:V:100");
            EXPECT_EQ(filas[13], "14:V:1200");
        }
    }
}

TEST_F(Adiciones, MesesEnBlancoCancelarYEnviada) {
    // One month blank: the box's message, critical, the program's title.
    for (const char* casilla : {"539", "715"}) {
        esc.limpia();
        bool abierta = false;
        Al<frmExesoRem>("frmExesoRem", [&](frmExesoRem& v) {
            // December stays blank. A partly filled year is refused, whereas twelve blanks are
            // accepted further down as a deletion. The window is still open after the refusal, and
            // the presenter closes it.
            for (int mes = 1; mes <= 11; ++mes) v.TxtMontoBase[size_t(mes)]->setText("1");
            arnes::Clic(v.CmdGrabar);
            abierta = v.isVisible();
        });
        Meses(casilla, "103", "T");
        EXPECT_TRUE(abierta);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.textos()[0], QString(casilla) == "539"
                                       ? "Debe ingresar la base contable para todos los meses"
                                       : "Debe ingresar importe de ingresos en todos los meses, "
                                         "en caso contrario consigne 0.");
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
        EXPECT_EQ(esc.cajas()[0].titulo, mensajes::tituloPrograma());
    }
    EXPECT_TRUE(Bases("539").isEmpty());

    // Loaded rows of another kind do not show; saving takes them over.
    PonMeses("539", "T", "1,000");
    Al<frmExesoRem>("frmExesoRem", [&](frmExesoRem& v) {
        EXPECT_EQ(v.TxtMontoBase[1]->Text(), "");
        // The months add up to -1,200, but the total is shown and returned as 1,200. The rows keep
        // the sign, so January is stored as -100.
        for (int mes = 1; mes <= 12; ++mes) v.TxtMontoBase[size_t(mes)]->setText("-100");
        EXPECT_EQ(v.TxtTotal->Text(), "1,200") << "the total is absolute";
        arnes::Clic(v.CmdGrabar);
    });
    EXPECT_EQ(Meses("539", "103", "P"), QVariant("1,200"));
    EXPECT_EQ(Bases("539")[0], "1:P:-100");

    // Cancelar and the close box: the absolute sum as loaded, digits only.
    Al<frmExesoRem>("frmExesoRem", [&](frmExesoRem& v) {
        EXPECT_EQ(v.TxtMontoBase[1]->Text(), "-100");
        // With this 5 the months would add up to -1,095, yet Cancelar returns 1200: the sum is
        // taken when the rows are loaded and ignores later changes.
        v.TxtMontoBase[1]->setText("5");
        arnes::Clic(v.CmdCancelar);
    });
    EXPECT_EQ(Meses("539", "103", "P"), QVariant("1200"));
    guion.clear();
    // With the scripts cleared the window is closed by its close box. The stored rows are of kind
    // "P", so opening for "T" loads none and the sum is empty instead of 0.
    EXPECT_EQ(Meses("539", "103", "T"), QVariant("")) << "nothing loaded";
    EXPECT_EQ(Bases("539")[0], "1:P:-100");

    // Twelve blank months delete the box's rows of that kind only.
    PonMeses("731", "P", "3");
    Al<frmExesoRem>("frmExesoRem", [&](frmExesoRem& v) {
        for (int mes = 1; mes <= 12; ++mes) v.TxtMontoBase[size_t(mes)]->setText("");
        arnes::Clic(v.CmdGrabar);
    });
    EXPECT_EQ(Meses("539", "103", "P"), QVariant(""));
    EXPECT_TRUE(Bases("539").isEmpty());
    EXPECT_EQ(Bases("731").size(), 12);

    // 716: Cancelar gives the annual total as loaded; sent: only looked at.
    PonMeses("716", "V", "100", "706");
    // The two rows PonMeses does not write: the average of 100 and the annual total of 1200,
    // consistent with twelve months of 100.
    fila("TMPFKYUDETBAS", {{"cas_adi", "706"},
                           {"cas_det", "716"},
                           {"mes_base", 13},
                           {"tipo", "V"},
                           {"mto_base_mes", "100"}});
    fila("TMPFKYUDETBAS", {{"cas_adi", "706"},
                           {"cas_det", "716"},
                           {"mes_base", 14},
                           {"tipo", "V"},
                           {"mto_base_mes", "1200"}});
    Al<frmExesoRem>("frmExesoRem", [&](frmExesoRem& v) {
        EXPECT_EQ(v.txtTotalProIng->Text(), "1200");
        EXPECT_EQ(v.Contexto.ModoApertura, 1);
        EXPECT_EQ(v.Contexto.Correlativo, "001");
        EXPECT_FALSE(v.CmdGrabar->isEnabled());
        EXPECT_FALSE(v.TxtMontoBase[1]->isEnabled());
        // Text set from code gets into the disabled box, but Cancelar still returns the loaded
        // annual total. The rows are found although annex 103 and an empty kind are passed,
        // because this box reads from 706 and "V".
        v.TxtMontoBase[1]->setText("700");
        arnes::Clic(v.CmdCancelar);
    });
    EXPECT_EQ(Meses("716", "103", "", true), QVariant("1200"));
    EXPECT_EQ(Bases("716", "706")[0], "1:V:100");
}

}  // namespace
