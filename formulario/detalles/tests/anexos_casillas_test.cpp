// The annexes of additions (103) and deductions (105): their line tables,
// load, total and save without a window; then the window on an installed
// suite: locked lines, the international lines, paging, both ways out, a
// sent declaration, and each line's assistant through a stand-in.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QScrollBar>
#include <functional>
#include <set>
#include <vector>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/parametros/parametros.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/tests/suplente_prueba.h"
#include "formulario/detalles/adiciones/anexo_lineas.h"
#include "formulario/detalles/adiciones/frmanexo103.h"
#include "formulario/detalles/adiciones/frmanexo105.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "pruebas/suite_programa.h"

namespace {

using namespace detalles;
using declaracion::prueba::Apertura;
using declaracion::prueba::Suplente;

// The taxpayer that the row helpers use by default. Rows under any other number are there to show
// that reads, saves and deletes stay within one taxpayer.
const QString kRuc = QStringLiteral("20100047218");

// Base for the tests that touch the database. Its helpers write and read rows directly, so the
// code under test is checked against the tables and not against its own reader.
class Anexos : public pruebas::SuitePrograma {
protected:
    QStringList aVaciar() const override { return {"DET", "HDET", "CAB"}; }

    // The box number goes in as text exactly as given, so a test can store "0520" with its leading
    // zero. The row carries only the key and the amount; idcasilla and cnumero are left out.
    static void det(const QString& casilla, const QString& valor, const QString& ruc = kRuc) {
        fila("DET", {{"tip_doc_d", 6},
                     {"doc_id_d", ruc},
                     {"periodo", "2018"},
                     {"formulario", "0KZO"},
                     {"casilla", casilla},
                     {"i_valor", valor}});
    }
    // Same key as det plus a correlative, which lets one taxpayer and period hold several sent
    // declarations side by side. The taxpayer is fixed to kRuc.
    static void hdet(const QString& correl, const QString& casilla, const QString& valor) {
        fila("HDET", {{"tip_doc_d", 6},
                      {"doc_id_d", kRuc},
                      {"periodo", "2018"},
                      {"formulario", "0KZO"},
                      {"correl", correl},
                      {"casilla", casilla},
                      {"i_valor", valor}});
    }
    // The declaration's DET rows, "casilla=i_valor" by box.
    static QStringList Det(const QString& ruc = kRuc) {
        // The order is that of the text column, so the lists the tests expect are written in text
        // order of the box.
        QStringList r;
        for (const auto& f : db().abre(
                 "SELECT casilla, i_valor FROM DET WHERE doc_id_d = ? ORDER BY casilla", {ruc}))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    // Tells whether leaving the window wrote a header: the tests expect one row in mode 0 and none
    // in mode 1.
    static int Cabeceras() {
        return db().escalar("SELECT count(*) FROM CAB WHERE doc_id_d = ?", {kRuc}).toInt();
    }
    // With an empty correlative the lines are read from DET; with one, from HDET, restricted to
    // that correlative.
    static esquema::ClaveDeclaracion Clave(const QString& correl = QString()) {
        return {kRuc, "2018", "0KZO", correl};
    }
};

// ------------------------------------------------------------ the tables

TEST(TablasAnexos, LineasCasillasYPaginasSiguenSusReglas) {
    // What each annex's table must satisfy, stated apart from the table itself: the box as a
    // formula of the line number, and the boxes that are international, "Otros" or tied to an
    // income limit. -1 makes a line number beyond the last one fail.
    struct Caso {
        const anexos::Anexo& anexo;
        std::function<int(int)> casilla;  // the box of a line number
        std::vector<int> porPagina;
        std::set<int> internacionales, otros, limites;
    };
    const std::vector<Caso> casos = {
        {anexos::Adiciones(),
         [](int n) {
             return n <= 26 ? n + 520 : n == 27 ? 590 : n <= 46 ? n + 696 : n <= 52 ? n + 697 : -1;
         },
         {16, 14, 12, 8},
         {748, 749},
         {546},
         {540, 731}},
        {anexos::Deducciones(),
         [](int n) {
             return n <= 7 ? n + 547 : n == 8 ? 600 : n == 9 ? 743 : n <= 12 ? n + 740 : -1;
         },
         {13},
         {751, 752},
         {554},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.anexo.numero.toStdString());
        std::vector<int> porPagina(size_t(c.anexo.paginas), 0);
        std::set<int> lineas, casillas;
        for (const anexos::Linea& l : c.anexo.lineas) {
            SCOPED_TRACE(l.casilla);
            EXPECT_EQ(l.casilla, c.casilla(l.linea));
            // insert reports false for a number already in the set, so two rows sharing a line
            // number fail here.
            EXPECT_TRUE(lineas.insert(l.linea).second);
            casillas.insert(l.casilla);
            // Pages count from 1. A page of 0 or past the last makes at() throw instead of writing
            // outside the vector.
            ++porPagina.at(size_t(l.pagina - 1));
            EXPECT_TRUE(c.anexo.enRangos(l.casilla));
            // Compares addresses: the lookup has to return the table's own row. It also catches a
            // repeated box, since one lookup cannot return both rows.
            EXPECT_EQ(c.anexo.deCasilla(l.casilla), &l);
            EXPECT_EQ(l.internacional, c.internacionales.count(l.casilla) == 1);
            EXPECT_EQ(l.esOtros(), c.otros.count(l.casilla) == 1);
            // "Otros" is decided first, then the income-limit boxes, and what remains gets the
            // common assistant. So 546 expects frmAnexo136, 540 expects frmAdicDeducOtros and 520
            // expects frmAdicDeduc.
            const char* clave = l.esOtros()                      ? "frmAnexo136"
                                : c.limites.count(l.casilla) > 0 ? "frmAdicDeducOtros"
                                                                 : "frmAdicDeduc";
            EXPECT_STREQ(l.asistente->clave, clave);
        }
        EXPECT_EQ(porPagina, c.porPagina);
        // The ranges hold the lines' boxes and nothing else.
        for (const declaracion::RangoCasillas& r : c.anexo.rangos)
            for (int n = r.desde; n <= r.hasta; ++n) EXPECT_EQ(casillas.count(n), 1u) << n;
        // The save writes every line once.
        EXPECT_EQ(std::set<int>(c.anexo.ordenGrabacion.begin(), c.anexo.ordenGrabacion.end()),
                  lineas);
        // The set comparison above would hide a line listed twice in the save order; comparing the
        // sizes reveals it.
        EXPECT_EQ(c.anexo.ordenGrabacion.size(), lineas.size());
    }
    // Box 743 lies among the additions' numbers but is a deduction.
    EXPECT_FALSE(anexos::Adiciones().enRangos(743));
    EXPECT_EQ(anexos::Adiciones().ordenGrabacion.back(), 27);
}

TEST(TablasAnexos, EtiquetasYEntradasDeLosAsistentes) {
    const anexos::Anexo& a = anexos::Adiciones();
    // After the annex number come the net income, the gross income and the UIT. The two incomes
    // differ so that a mix-up between boxes 540 and 731 would show.
    const anexos::DatosAnexo d{"103", "5000", "7000", "4150"};
    const anexos::Linea& l539 = *a.deCasilla(539);
    // The label joins the description and the legal base with a line break. The irregular spacing
    // inside the literals belongs to the expected text; tidying it breaks the comparison.
    EXPECT_EQ(l539.etiqueta(),
              QString::fromUtf8("Exceso de remuneraciones al Directorio (6% de la utilidad "
                                "comercial).\nBase Legal : Inc. m) del Artículo 37 del TUO de la "
                                "Ley del Impuesto a la Renta  e Inc. l) del Artículo 21 del "
                                "Reglamento"));
    // A line without a legal base has a label of one line, with no trailing break.
    EXPECT_EQ(a.deCasilla(747)->etiqueta(),
              QString::fromUtf8("Adiciones por depreciación acelerada - Ley 30264"));
    EXPECT_TRUE(a.deCasilla(732)->etiqueta().contains("\nBase  Legal: inciso n)"));

    struct Caso {
        const anexos::Anexo& anexo;
        int casilla;
        QVariantList entradas;
    };
    // The deductions have no income or UIT to offer, so only the number is filled in.
    const anexos::DatosAnexo d105{"105", {}, {}, {}};
    // The first entry is the annex number and the second the label. Only the limit boxes add a
    // base, as a number, and the UIT, which stays text. The "Otros" lines, 546 and 554, pass
    // nothing at all.
    const std::vector<Caso> casos = {
        {a, 539, {"103", l539.etiqueta()}},
        {a, 540, {"103", a.deCasilla(540)->etiqueta(), 7000.0, "4150"}},  // gross income
        {a, 731, {"103", a.deCasilla(731)->etiqueta(), 5000.0, "4150"}},  // net income
        {a, 546, {}},
        {anexos::Deducciones(), 547, {"105", anexos::Deducciones().deCasilla(547)->etiqueta()}},
        {anexos::Deducciones(), 554, {}},
    };
    for (const Caso& c : casos) {
        const anexos::Linea& l = *c.anexo.deCasilla(c.casilla);
        EXPECT_EQ(l.asistente->entradas(l, c.anexo.numero == "103" ? d : d105), c.entradas)
            << c.casilla;
    }
    // The dispatcher turns the number back into text for the assistant.
    const anexos::Linea& l540 = *a.deCasilla(540);
    // BuscaClave's result is dereferenced directly, so the key has to exist in the dispatcher's
    // table. The designated initializers leave the other arguments at their defaults.
    const despachador::Valores v =
        despachador::Convierte(*despachador::BuscaClave("frmAdicDeducOtros"),
                               {.Clave = "frmAdicDeducOtros",
                                .Casilla = "540",
                                .Parametros = l540.asistente->entradas(l540, d)});
    // The base went in as 7000.0 and has to come out without decimals or thousands separator.
    EXPECT_EQ(v.texto("MontoBase"), "7000");
    EXPECT_EQ(v.texto("ValorUIT"), "4150");
}

// ----------------------------------------------- load, total, save

TEST_F(Anexos, CargaPorCasillaComoNumeroYTotal) {
    det("0520", "1500");
    det("590", "-200");
    det("747", "0");
    det("743", "300");  // a deduction
    det("751", "40");
    det("100", "999");                // no annex's box
    det("521", "77", "20999999999");  // another taxpayer
    // Two correlatives with the same box: asking for "002" must give 5,000 and not pick up the
    // 6,000 of "003".
    hdet("002", "521", "5000");
    hdet("003", "521", "6000");

    EXPECT_EQ(anexos::LeeLineas(db(), anexos::Adiciones(), Clave()),
              (anexos::Textos{{0, "1,500"}, {27, "-200"}, {50, "0"}}));
    EXPECT_EQ(anexos::LeeLineas(db(), anexos::Deducciones(), Clave()),
              (anexos::Textos{{9, "300"}, {11, "40"}}));
    EXPECT_EQ(anexos::LeeLineas(db(), anexos::Adiciones(), Clave("002")),
              (anexos::Textos{{1, "5,000"}}));

    struct Caso {
        anexos::Textos lineas;
        const char *total, *resultado;
    };
    // Nothing filled in totals "", whereas a single zero is enough to total "0"; the two must not
    // be merged. In the fourth case 1,500 - 200 + 0 gives 1,300. The last one passes the range of
    // a 32-bit integer, so the sum needs a wider type.
    const Caso casos[] = {
        {{}, "", ""},
        {{{0, ""}, {1, ""}}, "", ""},
        {{{0, "0"}, {1, ""}}, "0", "0"},
        {{{0, "1,500"}, {27, "-200"}, {50, "0"}}, "1,300", "1300"},
        {{{0, "1,500"}, {1, "-2,000"}}, "-500", "-500"},
        {{{0, "999,999,999,999"}, {1, "1"}}, "1,000,000,000,000", "1000000000000"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(anexos::Total(c.lineas), c.total);
        // The result handed back is the same total without separators: "1,300" becomes "1300", and
        // "" stays "".
        EXPECT_EQ(anexos::ResultadoTotal(anexos::Total(c.lineas)), c.resultado);
    }
}

TEST_F(Anexos, GrabarReescribeSoloLasCasillasDelAnexo) {
    det("0520", "1");  // the range goes by the number: deleted
    det("522", "2");   // emptied since the load: deleted
    det("743", "3");   // the deductions'
    det("100", "4");
    // Same box under another taxpayer: the delete that precedes the writing must leave it alone.
    det("520", "9", "20999999999");
    {
        datos::TodoONada op(db());
        anexos::GrabaLineas(
            db(), anexos::Adiciones(), "  " + kRuc + " ", "2018", "0KZO",
            {{0, "1,234"}, {2, ""}, {3, "________"}, {4, "0"}, {27, "-5"}, {52, "7"}});
        op.confirma();
    }
    // 743 survives because it is outside the additions' ranges, and 100 because it is in no annex.
    // The old 522=2 is gone, having been given empty.
    EXPECT_EQ(Det(), (QStringList{"100=4", "520=1234", "524=0", "590=-5", "743=3", "749=7"}));
    EXPECT_EQ(Det("20999999999"), QStringList{"520=9"});

    // A row column by column, its control value over the control columns.
    const datos::Recordset rs =
        db().abre("SELECT * FROM DET WHERE casilla = '590' AND doc_id_d = ?", {kRuc});
    // Stops the test here if the row is missing, since the checks below read its columns.
    ASSERT_FALSE(rs.vacio());
    EXPECT_EQ(rs.valor("tip_doc_d").toInt(), 6);
    EXPECT_EQ(rs.texto("doc_id_d"), kRuc);
    EXPECT_EQ(rs.texto("periodo"), "2018");
    EXPECT_EQ(rs.texto("formulario"), "0KZO");
    EXPECT_EQ(rs.texto("i_valor"), "-5");
    EXPECT_EQ(rs.texto("idcasilla"), "01");
    // The control value is recomputed from the row as it was read back, so it has to agree with
    // what the table stores and not merely with what the save was given.
    EXPECT_EQ(rs.texto("cnumero"),
              datos::CalculaControl(rs, esquema::tabla("DET").columnasControl));

    // The deductions keep the additions' rows.
    {
        datos::TodoONada op(db());
        anexos::GrabaLineas(db(), anexos::Deducciones(), kRuc, "2018", "0KZO", {{8, "10"}});
        op.confirma();
    }
    EXPECT_EQ(Det(), (QStringList{"100=4", "520=1234", "524=0", "590=-5", "600=10", "749=7"}));
}

// ------------------------------------------------------------ the window

// The assistants stood in: each opening recorded with the values the
// dispatcher converted, answering what the test says.
class VentanaAnexo : public Anexos {
protected:
    // The base prepares the suite first. Then the list of openings is connected, the assistants'
    // factories are replaced and the display function is set, so no assistant waits for a user.
    void SetUp() override {
        Anexos::SetUp();
        declaracion::prueba::g_aperturas = &aperturas;
        for (const char* c : {"frmAdicDeduc", "frmAdicDeducOtros"}) {
            const QString clase = QString::fromLatin1(c);
            // Registra returns the factory it replaces, kept here so that TearDown can put it
            // back. The inner lambda copies clase because it runs long after this loop's variable
            // is gone.
            previas.emplace_back(clase, ventanas::Registra(clase, [clase] {
                                     auto* v = new Suplente;
                                     v->setObjectName(clase);
                                     return v;
                                 }));
        }
        // Takes the place of showing the dialog: it copies the context, sets the answer and
        // reports acceptance. The copy comes first, so contextos holds what the assistant received
        // and not the answer. respuesta is read at each opening, which lets a test change it
        // midway.
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            contextos.push_back(v->Contexto);
            v->Contexto.Resultado = respuesta;
            return int(QDialog::Accepted);
        });
    }
    // The display function and the global pointer both refer to this fixture, so they are cleared
    // before it is destroyed; otherwise a later test would reach a dead object.
    void TearDown() override {
        ventanas::EstableceMostrador({});
        for (auto& [clase, f] : previas) ventanas::Registra(clase, f);
        declaracion::prueba::g_aperturas = nullptr;
        Anexos::TearDown();
    }

    template <class V>
    static void Prepara(V& v, short modo = 1, bool enviada = false, const QString& inter = "0") {
        // Must run before the window is shown, as loading depends on this context. A sent
        // declaration gets correlative "002", the one the tests seed in HDET; a draft gets an
        // empty one.
        v.Contexto.RucDeclarante = kRuc;
        v.Contexto.ModoApertura = modo;
        v.Contexto.DesdeHistorico = enviada;
        v.Contexto.Correlativo = enviada ? "002" : "";
        despachador::Argumentos a{.Ruc = kRuc,
                                  .Modo = modo,
                                  .DesdeHistorico = enviada,
                                  .Correlativo = v.Contexto.Correlativo};
        const bool es103 = v.anexo().numero == "103";
        a.Clave = es103 ? "frmAnexo103" : "frmAnexo105";
        // Annex 103 takes its amounts and then the international option; 105 takes only the
        // option. "5000" is the net income and "7000" the gross, the same bases the limit lines
        // hand on to their assistants.
        a.Parametros =
            es103 ? QVariantList{100.0, "5000", "7000", "300", inter} : QVariantList{inter};
        despachador::Entrega(v, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
    }
    // What the dispatcher hands the assistant for these arguments.
    static QVariantList Esperadas(const despachador::Argumentos& a) {
        // Kept in a local: the loop must not walk a temporary's list.
        const despachador::Valores valores =
            despachador::Convierte(*despachador::BuscaClave(a.Clave), a);
        // Drops the names and keeps the values in the dispatcher's order, the form in which
        // Apertura records them.
        QVariantList r;
        for (const auto& [n, valor] : valores.todos()) r << valor;
        return r;
    }

    arnes::Escenario esc;
    std::vector<Apertura> aperturas;
    // One context per opening, in order, next to the converted values in aperturas.
    std::vector<controles::ContextoDialogo> contextos;
    std::vector<std::pair<QString, ventanas::Fabrica>> previas;
    QVariant respuesta = QString("2,500");
};

TEST_F(VentanaAnexo, CargaLineasInternacionalesYPaginas) {
    det("520", "1500");
    det("748", "100");  // international: loaded and counted either way
    for (const QString inter : {"0", "1"}) {
        SCOPED_TRACE(inter.toStdString());
        FrmAnexo103 v;
        Prepara(v, 1, false, inter);
        arnes::Muestra(&v);
        EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Asistente de Cálculo de Casilla 103"));
        EXPECT_FALSE(v.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(v.BaseLimite2, "7000");
        EXPECT_EQ(v.Linea(0)->Text(), "1,500");
        EXPECT_EQ(v.Linea(51)->Text(), "100");
        EXPECT_EQ(v.Linea(1)->Text(), "");
        EXPECT_EQ(v.TxtTotal->Text(), "1,600");
        EXPECT_EQ(v.Linea(51)->isEnabled(), inter == "1");
        EXPECT_EQ(v.Linea(52)->BackColor(),
                  inter == "1" ? controles::vbWindowBackground : controles::vbButtonFace);
        // The labels share the line numbers as index: 20 is box 540.
        EXPECT_EQ(v.lbl117[20]->Caption(), anexos::Adiciones().deCasilla(540)->etiqueta());
    }

    FrmAnexo103 v;
    Prepara(v);
    arnes::Muestra(&v);
    EXPECT_EQ(v.PaginaVisible(), 1);
    // The pages are visited out of order, so showing one cannot depend on having passed through
    // the one before it.
    for (int p : {4, 2, 3, 1}) {
        v.VScroll1->setValue(p);
        EXPECT_EQ(v.PaginaVisible(), p);
        int vistas = 0;
        // isVisibleTo asks whether the box would show with the window, which depends on its page
        // being shown. The counts must match those of the line table: 16, 14, 12 and 8.
        for (const auto& [n, caja] : v.txtmonto->elementos()) vistas += caja->isVisibleTo(&v);
        EXPECT_EQ(vistas, std::vector<int>({16, 14, 12, 8})[size_t(p - 1)]);
    }
    // Locked: neither typing nor Delete changes a line, and nothing opens.
    arnes::Escribe(v.Linea(0), "x");
    arnes::Tecla(v.Linea(0), Qt::Key_Delete);
    EXPECT_EQ(v.Linea(0)->Text(), "1500");  // its edit form while it has the focus
    EXPECT_TRUE(aperturas.empty());
    // Focus in and out: the plain and the separated form, 10 characters
    // while typed into (13 on "Otros"), 16 otherwise.
    EXPECT_EQ(v.Linea(0)->MaxLength(), 10);
    arnes::Enfoca(v.Linea(1));
    EXPECT_EQ(v.Linea(0)->Text(), "1,500");
    EXPECT_EQ(v.Linea(0)->MaxLength(), 16);
    v.VScroll1->setValue(4);
    arnes::Enfoca(v.Linea(26));
    EXPECT_EQ(v.Linea(26)->MaxLength(), 13);
}

TEST_F(VentanaAnexo, AceptarYCancelarGuardanLasLineasYDevuelvenElTotal) {
    struct Caso {
        bool aceptar;
        short modo;
    };
    // Both buttons in both modes: the lines are saved and the total returned whichever is pressed,
    // and only the mode decides whether a header is written.
    for (const Caso c : {Caso{true, 0}, Caso{false, 0}, Caso{true, 1}, Caso{false, 1}}) {
        SCOPED_TRACE(std::string(c.aceptar ? "Aceptar" : "Cancelar") + " modo " +
                     std::to_string(c.modo));
        // Each round starts from empty tables, since the one before it saved its own lines.
        vacia({"DET", "CAB"});
        det("520", "1500");
        det("521", "10");
        det("743", "3");
        det("748", "4");  // an international line, disabled: written back as loaded
        FrmAnexo103 v;
        Prepara(v, c.modo);
        arnes::Muestra(&v);
        // What the lines' assistants left.
        v.Linea(0)->setText("2,000");
        v.Linea(1)->setText("");
        v.Linea(27)->setText("-50");
        arnes::Clic(c.aceptar ? v.CmdGrabar : v.CmdCancelar);
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(v.Contexto.Resultado, QVariant("1954"));
        EXPECT_EQ(Det(), (QStringList{"520=2000", "590=-50", "743=3", "748=4"}));
        EXPECT_EQ(Cabeceras(), c.modo == 0 ? 1 : 0);
        EXPECT_TRUE(esc.textos().isEmpty());
    }
    // Every line emptied: the annex's rows go and the total is "".
    FrmAnexo105 v;
    det("547", "8");
    Prepara(v);
    arnes::Muestra(&v);
    EXPECT_EQ(v.TxtTotal->Text(), "11");
    v.Linea(0)->setText("");
    v.Linea(9)->setText("");
    // The total follows each change of a line's text, before any button is pressed.
    EXPECT_EQ(v.TxtTotal->Text(), "");
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(v.Contexto.Resultado, QVariant(""));
    EXPECT_EQ(Det(), (QStringList{"520=2000", "590=-50", "748=4"}));
}

// A stored line the box shows as it stands with more digits than the
// column holds is refused by either way out, which both write the lines,
// naming the line as the window labels it; nothing is written.
TEST_F(VentanaAnexo, UnaLineaQueNoCabeSeRehusaAlAceptarYAlCancelar) {
    const QString linea520 = QString::fromUtf8(
        "Mayor depreciación como consecuencia de revaluaciones voluntarias. Base legal: inciso "
        "l) del Articulo 44 del TUO de la Ley del impuesto a la Renta");
    for (const bool aceptar : {true, false}) {
        SCOPED_TRACE(aceptar ? "Aceptar" : "Cancelar");
        vacia({"DET", "CAB"});
        esc.limpia();
        // Sixteen digits, one more than the limit the message gives.
        det("520", "1234567890123456");
        FrmAnexo103 v;
        // Mode 0 is the one that writes a header, so the count of 0 below proves that the refusal
        // also holds that back.
        Prepara(v, 0);
        arnes::Muestra(&v);
        arnes::Clic(aceptar ? v.CmdGrabar : v.CmdCancelar);
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(esc.textos(),
                  QStringList{"El campo " + linea520 + " admite como máximo 15 caracteres."});
        EXPECT_EQ(Det(), QStringList{"520=1234567890123456"});
        EXPECT_EQ(Cabeceras(), 0);
        // The limit applies to the amount without separators: this text is 19 characters long but
        // holds 15 digits, so it is accepted.
        v.Linea(0)->setText("999,999,999,999,999");
        arnes::Clic(aceptar ? v.CmdGrabar : v.CmdCancelar);
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(Det(), QStringList{"520=999999999999999"});
    }
}

TEST_F(VentanaAnexo, EnviadaSoloDevuelveElTotalYEscapeEsCancelar) {
    // A draft row that must come through unchanged: the sent window reads HDET, and leaving it may
    // not touch DET.
    det("520", "1500");
    hdet("002", "547", "70");
    hdet("002", "751", "5");
    FrmAnexo105 v;
    Prepara(v, 1, true);
    arnes::Muestra(&v);
    EXPECT_EQ(v.Linea(0)->Text(), "70");
    // 70 from box 547 and 5 from box 751; the international line counts although it is disabled.
    EXPECT_EQ(v.TxtTotal->Text(), "75");
    EXPECT_FALSE(v.CmdGrabar->isEnabled());
    EXPECT_TRUE(v.CmdCancelar->isEnabled());
    EXPECT_TRUE(v.Linea(0)->isEnabled());
    EXPECT_FALSE(v.Linea(11)->isEnabled());  // international, the option not chosen
    EXPECT_EQ(v.Linea(0)->BackColor(), controles::vbButtonFace);

    // Its lines still open their assistants, with the sent flag and correlative.
    arnes::Tecla(v.Linea(0), Qt::Key_Return);
    ASSERT_EQ(contextos.size(), 1u);
    EXPECT_TRUE(contextos[0].DesdeHistorico);
    EXPECT_EQ(contextos[0].Correlativo, "002");
    EXPECT_EQ(v.Linea(0)->Text(), "2,500");

    // Escape on a line leaves through Cancelar, the window's only ways out
    // being its buttons.
    arnes::Tecla(v.Linea(0), Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.Contexto.Resultado, QVariant("2505"));
    EXPECT_EQ(Det(), QStringList{"520=1500"}) << "nothing written";
    EXPECT_EQ(Cabeceras(), 0);
}

TEST_F(VentanaAnexo, CadaLineaAbreSuAsistente) {
    det("532", "40");
    FrmAnexo103 v;
    Prepara(v);
    arnes::Muestra(&v);
    // Prepara gives the window no UIT, so the expected one is read from the parameters for the
    // declaration's year.
    const QString uit = parametros::ObtieneUIT(db(), "2018");
    // Builds the arguments a line should send, with its box looked up from the line number, so
    // that Esperadas can convert them just as the dispatcher does.
    auto argumentos = [&](const char* clave, int linea, const QString& texto,
                          const QVariantList& entradas) {
        return despachador::Argumentos{
            .Ruc = kRuc,
            .Modo = 1,
            .Clave = clave,
            .Texto = texto,
            .Casilla = QString::number(anexos::Adiciones().deLinea(linea)->casilla),
            .Correlativo = "",
            .Parametros = entradas};
    };
    auto etiqueta = [](int linea) { return anexos::Adiciones().deLinea(linea)->etiqueta(); };
    struct Caso {
        int linea;
        int tecla;  // a Qt key
        const char* clave;
        QVariantList entradas;
    };
    const std::vector<Caso> casos = {
        {1, Qt::Key_7, "frmAdicDeduc", {"103", etiqueta(1)}},
        {19, Qt::Key_Return, "frmAdicDeduc", {"103", etiqueta(19)}},
        {20, Qt::Key_Backspace, "frmAdicDeducOtros", {"103", etiqueta(20), 7000.0, uit}},
        {35, Qt::Key_0, "frmAdicDeducOtros", {"103", etiqueta(35), 5000.0, uit}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        aperturas.clear();
        arnes::Enfoca(v.Linea(c.linea));
        // Read after focusing, because a focused line shows its amount without separators and this
        // is the text the assistant is expected to receive.
        const QString antes = v.Linea(c.linea)->Text();
        arnes::Tecla(v.Linea(c.linea), Qt::Key(c.tecla));
        ASSERT_EQ(aperturas.size(), 1u);
        EXPECT_EQ(aperturas[0].dialogo, c.clave);
        EXPECT_EQ(aperturas[0].valores, Esperadas(argumentos(c.clave, c.linea, antes, c.entradas)));
        EXPECT_EQ(v.Linea(c.linea)->Text(), "2,500") << "the key typed nothing";
        // Pending events are processed before looking at the focus, so a move that was queued has
        // taken place.
        arnes::Procesa();
        EXPECT_NE(arnes::ConFoco(&v), v.Linea(c.linea)) << "the focus moved on";
    }
    // Four answers of 2,500 plus the 40 loaded in box 532.
    EXPECT_EQ(v.TxtTotal->Text(), "10,040");

    // 532 shows page 2 and keeps the focus; a double click acts as Enter.
    respuesta = QString("");
    v.VScroll1->setValue(2);
    arnes::DobleClic(v.Linea(12));
    arnes::Procesa();
    EXPECT_EQ(v.PaginaVisible(), 2);
    EXPECT_EQ(arnes::ConFoco(&v), v.Linea(12));
    EXPECT_EQ(v.Linea(12)->Text(), "") << "an empty answer empties the line";
    EXPECT_EQ(v.TxtTotal->Text(), "10,000");

    // A letter only meets the key filter; a disabled line opens nothing.
    aperturas.clear();
    arnes::Tecla(v.Linea(12), Qt::Key_A);
    v.VScroll1->setValue(4);
    arnes::DobleClic(v.Linea(51));
    EXPECT_TRUE(aperturas.empty());
    EXPECT_EQ(v.Linea(12)->Text(), "");

    // "Otros" asks for a dialog not built yet: told so, the line stays.
    v.Linea(26)->setText("15");
    // This assistant has no factory in the fixture, so the attempt ends in one message, and the
    // line and the list of openings stay as they were.
    arnes::Tecla(v.Linea(26), Qt::Key_Return);
    EXPECT_EQ(esc.textos().size(), 1);
    EXPECT_EQ(v.Linea(26)->Text(), "15");
    EXPECT_TRUE(aperturas.empty());
}

// By the keyboard alone: Tab reaches the page selector between the buttons,
// its keys turn the pages, and the last page's lines take their keys (box
// 525 on page 4 opens its assistant).
TEST_F(VentanaAnexo, ElTecladoLlegaALaUltimaPagina) {
    FrmAnexo103 v;
    Prepara(v);
    arnes::Muestra(&v);
    arnes::Usuario u(&v);
    ASSERT_TRUE(u.TabHasta(v.VScroll1));
    // Going back one step and forward again checks the selector's place right after Aceptar; the
    // Tab further down checks that Cancelar follows it.
    u.TeclaAlFoco(Qt::Key_Backtab);
    EXPECT_EQ(u.Foco(), v.CmdGrabar);
    u.TeclaAlFoco(Qt::Key_Tab);
    // Starting on page 1, each key moves one page except Home and End, which jump to the ends. The
    // second Down on page 4 stays there: the selector stops at its limit and does not wrap round.
    const struct {
        Qt::Key tecla;
        int pagina;
    } teclas[] = {{Qt::Key_PageDown, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 4}, {Qt::Key_Down, 4},
                  {Qt::Key_PageUp, 3},   {Qt::Key_Up, 2},   {Qt::Key_Home, 1}, {Qt::Key_End, 4}};
    for (const auto& t : teclas) {
        u.TeclaAlFoco(t.tecla);
        EXPECT_EQ(v.PaginaVisible(), t.pagina) << QKeySequence(t.tecla).toString().toStdString();
    }
    EXPECT_EQ(u.Foco(), v.VScroll1);
    u.TeclaAlFoco(Qt::Key_Tab);
    EXPECT_EQ(u.Foco(), v.CmdCancelar);
    ASSERT_TRUE(u.TabHasta(v.Linea(5)));
    u.EscribeAlFoco("7");
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(contextos.at(0).Casilla, "525");
    EXPECT_EQ(v.Linea(5)->Text(), "2,500");
    EXPECT_EQ(v.TxtTotal->Text(), "2,500");
}

TEST_F(VentanaAnexo, LasDeduccionesAbrenSuAsistenteConSuAnexo) {
    FrmAnexo105 v;
    Prepara(v, 0, false, "1");
    arnes::Muestra(&v);
    arnes::Tecla(v.Linea(12), Qt::Key_5);
    ASSERT_EQ(aperturas.size(), 1u);
    const anexos::Linea& l = *anexos::Deducciones().deLinea(12);
    // The window's mode, 0, must reach the assistant too, and the first entry must be "105"
    // although both annexes share this assistant.
    EXPECT_EQ(aperturas[0].valores, Esperadas({.Ruc = kRuc,
                                               .Modo = 0,
                                               .Clave = "frmAdicDeduc",
                                               .Casilla = "752",
                                               .Parametros = {"105", l.etiqueta()}}));
    EXPECT_EQ(v.TxtTotal->Text(), "2,500");
}

// A line whose assistant fails to load keeps its text, as the form's boxes do.
TEST_F(VentanaAnexo, UnAsistenteQueNoCargaDejaLaLinea) {
    det("521", "10");
    FrmAnexo103 v;
    Prepara(v);
    arnes::Muestra(&v);
    // The fixture's display function accepts every dialog without loading it, so it is removed to
    // let Form_Load run and fail.
    ventanas::EstableceMostrador({});
    const ventanas::Fabrica antes = ventanas::Registra("frmAdicDeduc", [] {
        struct Falla : controles::Ventana {
            bool Form_Load() override { return false; }
        };
        return new Falla;
    });
    arnes::Tecla(v.Linea(1), Qt::Key_Return);
    // Put back before the checks, so the failing factory does not outlive the one key press that
    // needs it.
    ventanas::Registra("frmAdicDeduc", antes);
    EXPECT_EQ(v.Linea(1)->Text(), "10");
    // After a failed load the focus stays on the line, whereas an answered assistant moves it on.
    EXPECT_EQ(arnes::ConFoco(&v), v.Linea(1));
}

}  // namespace
