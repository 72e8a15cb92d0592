// The mining concession's annex: its chain with the credit frame never
// shown, its rules and loss-system choice without a window, then the record
// offscreen: annex 0 first, the linked concessions after it with their
// headings, a stored concession, and the four assistants of its boxes
// (stand-ins answer through the window table's shower).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/detalles/anexos_sector/anexo.h"
#include "formulario/detalles/anexos_sector/frmdetallemineras.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_programa.h"

namespace {

using namespace detalles;
namespace an = sector::anexo;

// Abre passes this number in the window's arguments and Inserta writes it into the row's doc_id_d;
// the two have to agree for a stored concession to be found.
const QString kRuc = QStringLiteral("20100000001");
using texto::u;

// ------------------------------------------------------- without a window

TEST(MinerasSinVentana, CadenaYMarcoDeCreditos) {
    const auto& d = an::Mineras();
    using P = an::Paso;
    // One step, the boxes it reads and the exact set of boxes it must write. The whole result is
    // compared, so a step that writes one box too many fails as well.
    struct Caso {
        P paso;
        an::Textos cajas;
        an::Escrituras esperado;
    };
    // Parentheses mark negatives, and a result is split over two boxes: 1,000 less 1,500 gives "0"
    // in box 15 and "(500)" in box 16. Neta has one box, so 100 less 200 stops at 0. In SubTotal,
    // credit 270 cannot push the tax below zero (100 against 500 gives 0), while box 29 can: 2,950
    // less 50 less 3,000 gives "(100)". SaldoITAN takes from box 32 what a positive box 31
    // absorbs: 140 less 100 leaves 40.
    const std::vector<Caso> casos = {
        {P::Utilidad, {{8, "1,000"}, {9, "(1,500)"}}, {{15, "0"}, {16, "(500)"}}},
        {P::Utilidad, {{8, "10,000"}}, {{15, "10,000"}, {16, "(0)"}}},
        {P::Renta, {{15, "1,000"}, {27, "(1,500)"}}, {{19, "0"}, {20, "(500)"}}},
        {P::Renta, {{15, "1,000"}, {17, "200"}, {18, "(100)"}}, {{19, "1,100"}, {20, "(0)"}}},
        {P::Neta, {{19, "1,000"}, {21, "(100)"}, {22, "(200)"}}, {{23, "700"}}},
        {P::Neta, {{19, "100"}, {21, "(200)"}}, {{23, "0"}}},
        {P::Impuesto, {{23, "10,000"}, {24, "29.50"}}, {{26, "2,950"}}},
        {P::Impuesto, {{23, "10,000"}, {24, "29.50"}, {25, "3,000"}}, {{26, "3,000"}}},
        {P::Impuesto, {{23, "10,000"}, {25, "500"}}, {{26, "500"}}},
        {P::Impuesto, {{23, "10,000"}}, {{26, "0"}}},
        {P::SubTotal, {{26, "(2,950)"}, {270, "50"}, {29, "(3,000)"}}, {{31, "(100)"}}},
        {P::SubTotal, {{26, "100"}, {270, "500"}}, {{31, "0"}}},
        {P::SaldoITAN, {{31, "(100)"}, {32, "40"}}, {{33, "40"}}},
        {P::SaldoITAN, {{31, "100"}, {32, "40"}}, {{33, "0"}}},
        {P::SaldoITAN, {{31, "100"}, {32, "140"}}, {{33, "40"}}},
        {P::SaldoFavor, {{31, "100"}, {32, "40"}}, {{34, "60"}, {35, "(0)"}}},
        {P::SaldoFavor, {{31, "(100)"}, {33, "40"}}, {{34, "0"}, {35, "(140)"}}},
        {P::SaldoFavor, {{31, "100"}, {32, "140"}, {33, "40"}}, {{34, "0"}, {35, "(40)"}}},
    };
    for (const Caso& c : casos) {
        const an::Escrituras e = d.calcula(c.paso, c.cajas);
        // The failure text prints the step as a number and the first box's text, so a case needs
        // at least one box: begin() is dereferenced without a check.
        EXPECT_EQ(e, c.esperado) << int(c.paso) << " " << c.cajas.begin()->second.toStdString();
    }
    // What each change runs, in order: the REI pair before the result.
    EXPECT_EQ(d.cambio(11), (std::vector<P>{P::ParExcluyente, P::Utilidad, P::Regla36}));
    // Box 27 is an input of Renta, so the result is worked out again before Regla27 judges it.
    EXPECT_EQ(d.cambio(27), (std::vector<P>{P::Renta, P::Regla27}));
    EXPECT_EQ(d.cambio(20), (std::vector<P>{P::Regla22, P::Sistema, P::Neta}));
    EXPECT_EQ(d.cambio(26), (std::vector<P>{P::SubTotal}));
    // SubTotal reads box 270, yet a change in that box sets off no step of its own.
    EXPECT_TRUE(d.cambio(270).empty());
}

// Builds a record that passes the rules, for the cases to break one thing at a time. Its figures
// agree with each other: 1,000 is 700 plus 300, and 10,000 at 29.50 percent is 2,950. The signing
// date equals the effective date, which is still accepted. It leaves vinculada at its default,
// under which the agreement's rules apply.
an::Registro Valida() {
    an::Registro r;
    r.cajas = {{0, "UEA01"},   {1, "MINA SUR"}, {5, "1,000"},  {6, "700"},     {7, "300"},
               {8, "10,000"},  {15, "10,000"},  {16, "(0)"},   {19, "10,000"}, {20, "(0)"},
               {23, "10,000"}, {24, "29.50"},   {26, "2,950"}, {31, "2,950"},  {34, "2,950"}};
    r.firma = "10/10/2010";
    r.vigencia = "10/10/2010";
    return r;
}

// Checks the number, the message and the focus of the failure that each broken record gives;
// number 0 means that the record passes.
TEST(MinerasSinVentana, ReglasDeLaConcesion) {
    const utilitario::Utilitario util;
    const auto& reglas = an::ReglasMineras();
    EXPECT_EQ(an::Valida(reglas, Valida(), util).numero, 0);
    struct Caso {
        const char* nombre;
        // A plain function pointer: the case lambdas must stay without captures to convert to it.
        void (*cambia)(an::Registro&);
        int numero;
        const char* mensaje;
        int foco;
    };
    // Each edit goes just past a limit where there is one: 09/10/2010 is one day before the
    // signing, 100.01 is over the rate's 100, and 2,001 is one over 20 percent of 10,000. The
    // texts are compared letter for letter, so their trailing and double spaces count. A foco of 0
    // or more is a box index; the date rules and the Amazonía rule expect -1.
    const std::vector<Caso> casos = {
        {"sin nombre", [](an::Registro& r) { r.cajas[1] = ""; }, 1,
         "Debe registrar el código y nombre de la Inversión Estabilizada", 0},
        {"firma de 1949", [](an::Registro& r) { r.firma = "10/10/1949"; }, 2,
         "La Fecha de firma del contrato no es Válida", -1},
        {"firma imposible", [](an::Registro& r) { r.firma = "31/02/2010"; }, 2,
         "La Fecha de firma del contrato no es Válida", -1},
        {"firma sin un dígito", [](an::Registro& r) { r.firma = "10/10/201_"; }, 3,
         "La Fecha de firma del contrato no es válida ", -1},
        {"vigencia de 2019", [](an::Registro& r) { r.vigencia = "01/01/2019"; }, 6,
         "La Fecha de vigencia No es Válida ", -1},
        {"vigencia antes de la firma", [](an::Registro& r) { r.vigencia = "09/10/2010"; }, 7,
         "La fecha de vigencia debe ser mayor a la de firma.", -1},
        {"plazo 0", [](an::Registro& r) { r.cajas[4] = "0"; }, 8,
         "El Plazo de Duración del Convenio (Años) debe ser entre 1 y 99.", 4},
        {"Amazonía 2,001 de 10,000", [](an::Registro& r) { r.cajas[22] = "(2,001)"; }, 10,
         "El valor de Inversión en la Amazonía no debe ser  mayor al 20% del Total de la Renta "
         "Imponible.",
         -1},
        {"tasa 100.01", [](an::Registro& r) { r.cajas[24] = "100.01"; }, 12,
         "La tasa del Tasa del Impto a la Renta aplicada no puede ser mayor a 100", 24},
        {"sin saldo del fisco", [](an::Registro& r) { r.cajas[34] = ""; }, 13,
         "Debe registrar datos en el balance.", 0},
        {"otras concesiones hacen la pérdida",
         [](an::Registro& r) {
             // The 500 loss in box 20 includes 1,500 from other concessions, so without them there
             // is a gain of 1,000, the ceiling that the message names.
             r.cajas[27] = "(1,500)";
             r.cajas[20] = "(500)";
         },
         16, "La pérdida de otras Concesiones Estabilizadas UEA no puede ser mayor S/  1000", 27},
        {"pérdida propia con otras concesiones",
         [](an::Registro& r) {
             // Here 1,300 less the 300 of other concessions leaves an own loss of 1,000, so box 27
             // has to be zero. The rule number is the same 16, and only the message tells the two
             // outcomes apart.
             r.cajas[27] = "(300)";
             r.cajas[20] = "(1,300)";
         },
         16,
         "Debe considerar las pérdidas de otras Concesiones Estabilizadas UEA como cero S/  0.00",
         27},
    };
    for (const Caso& c : casos) {
        // A fresh record for each case, so that one edit cannot leak into the next. The
        // unqualified Valida is the builder above, and an::Valida is the function under test.
        an::Registro r = Valida();
        c.cambia(r);
        const an::Falla f = an::Valida(reglas, r, util);
        EXPECT_EQ(f.numero, c.numero) << c.nombre;
        EXPECT_EQ(f.mensaje, u(c.mensaje)) << c.nombre;
        EXPECT_EQ(f.foco, c.foco) << c.nombre;
    }
    // Annex 0 skips the agreement's rules; a rate of 100 passes; the
    // credit frame's sub-total alone fills the income statement.
    an::Registro cero = Valida();
    // The same date and term fail as rules 2 and 8 in a linked record, so a 0 here shows that this
    // flag alone turns those rules off.
    cero.vinculada = false;
    cero.firma = "10/10/1949";
    cero.cajas[4] = "0";
    EXPECT_EQ(an::Valida(reglas, cero, util).numero, 0);
    an::Registro cien = Valida();
    cien.cajas[24] = "100";
    EXPECT_EQ(an::Valida(reglas, cien, util).numero, 0);
    an::Registro vacio = Valida();
    vacio.cajas[8] = "";
    EXPECT_EQ(an::Valida(reglas, vacio, util).numero, 0) << "box 31 holds a value";
    // The record still lacks box 8 from the step before. Boxes 15, 23, 26 and 34 keep their
    // amounts, yet rule 9 answers, so they do not count as a filled income statement.
    vacio.cajas[31] = "";
    EXPECT_EQ(an::Valida(reglas, vacio, util).numero, 9);
}

// Decides whether the loss system applies for exercise 2018. It takes a real loss in box 20 and an
// empty box 21: "(0)" does not count as a loss. An unlinked annex needs no date. A linked one
// does, and its term counts from there: 2000 plus 18 reaches 2018 and applies, while 2000 plus 10
// ends in 2010 and does not. The underscores are the empty date mask.
TEST(MinerasSinVentana, SistemaDeArrastre) {
    const utilitario::Utilitario util;
    struct Caso {
        an::Textos c;
        QString vigencia;
        bool noVinculada;
        bool aplica;
    };
    for (const Caso& k : std::vector<Caso>{
             {{{20, "(500)"}}, "__/__/____", true, true},
             {{{20, "(500)"}, {21, "(100)"}}, "__/__/____", true, false},
             {{{20, "(0)"}}, "__/__/____", true, false},
             {{{20, "(500)"}}, "15/06/2005", false, true},
             {{{20, "(500)"}, {4, "18"}}, "10/10/2000", false, true},
             {{{20, "(500)"}, {4, "10"}}, "10/10/2000", false, false},
             {{{20, "(500)"}}, "__/__/____", false, false},
         })
        EXPECT_EQ(an::SistemaMineras(k.c, k.vigencia, "2018", k.noVinculada, util), k.aplica)
            << k.vigencia.toStdString() << " " << k.noVinculada;
}

// ------------------------------------------------------------ the record

class Mineras : public pruebas::SuitePrograma {
protected:
    // TMPFKYIMINERIA has to start out empty: one test compares the whole table with two expected
    // rows, and the annex number shown after a save comes from a count.
    QStringList aVaciar() const override {
        return {"TMPFKXOHIDROCAR", "TMPFKYIMINERIA", "TMPFKXODISLEG", "TMPFKZAOTRGAS",
                "TMPFKYIADMINH",   "TMPFKYIDEMINH",  "TMPFKXUOTRAS"};
    }
    void SetUp() override {
        SuitePrograma::SetUp();
        ventanas::RegistraTodas();
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            abiertas.push_back(v->objectName());
            v->Contexto.Resultado = respuesta;
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override {
        ventanas::EstableceMostrador({});
        SuitePrograma::TearDown();
    }
    // Opens the record by the dispatcher's route: the key is looked up, the arguments are
    // converted and delivered, and only then is the window shown, so its load already finds them.
    // The tests use accion 1 for a new concession and 2 for a stored one. BuscaClave's result is
    // dereferenced unchecked, so the key must be registered.
    std::unique_ptr<frmDetalleMineras> Abre(short accion, const QVariant& anexo,
                                            const QString& concesion, bool noVinculada,
                                            bool rei = true) {
        auto v = std::make_unique<frmDetalleMineras>();
        const despachador::Argumentos a{
            .Ruc = kRuc,
            .Modo = accion,
            .Clave = "frmDetalleMineras",
            .Parametros = {anexo, concesion, rei ? "1" : "0", noVinculada}};
        despachador::Entrega(*v, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
        arnes::Muestra(v.get());
        return v;
    }
    static controles::CajaTexto* C(frmDetalleMineras& v, int i) { return v.Caja(i); }
    static void Escribe(frmDetalleMineras& v, int i, const QString& t) {
        arnes::Escribe(C(v, i), t);
    }
    // Types the least that the record needs to be accepted. The dates are typed as bare digits
    // into their masks, and only with acuerdo, because annex 0 hides them. Balance boxes 5, 6 and
    // 7 have to agree (1,000 is 700 plus 300). Totals such as box 26 are left to the window's own
    // chain.
    static void Completa(frmDetalleMineras& v, const QString& codigo, bool acuerdo) {
        Escribe(v, 0, codigo);
        Escribe(v, 1, "MINA SUR");
        if (acuerdo) {
            arnes::Escribe(v.mkeFecFirma, "10102010");
            arnes::Escribe(v.mkeFecVigencia, "10102010");
        }
        Escribe(v, 5, "1000");
        Escribe(v, 6, "700");
        Escribe(v, 7, "300");
        Escribe(v, 8, "10000");
        Escribe(v, 24, "29.5");
    }
    static QStringList Concesiones() {
        QStringList r;
        for (const auto& f :
             db().abre("SELECT nro_anexo, nro_concesion FROM TMPFKYIMINERIA ORDER BY 1"))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    // Returns an empty row when the code is not stored; the check comes first because begin() of
    // an empty set must not be dereferenced.
    static datos::Fila Concesion(const QString& codigo) {
        const datos::Recordset rs =
            db().abre("SELECT * FROM TMPFKYIMINERIA WHERE nro_concesion = ?", {codigo});
        return rs.vacio() ? datos::Fila{} : (*rs.begin()).fila();
    }
    // The four key columns are written last and replace any given by the caller, so the row
    // belongs to the declaration that the tests open.
    static void Inserta(const QVariantMap& mas) {
        QVariantMap m = mas;
        m["tip_doc_d"] = 6;
        m["doc_id_d"] = kRuc;
        m["periodo"] = "2018";
        m["formulario"] = "0KZO";
        fila("TMPFKYIMINERIA", m);
    }

    // Collects the message texts that come up and supplies the queued answers; textos() keeps
    // growing until limpia().
    arnes::Escenario esc;
    // Names of the assistants asked for, in opening order; repeats are kept.
    QStringList abiertas;
    QVariant respuesta;
};

// Saves three times in one window: accepting does not close it but moves it on to the next annex.
// The linked concessions are therefore entered only after annex 0 is stored.
TEST_F(Mineras, ElAnexoCeroPrimeroYLuegoLasConcesionesVinculadas) {
    auto v = Abre(1, 0, "", true);
    EXPECT_EQ(v->windowTitle(), "Mineras - Anexo");
    EXPECT_EQ(v->HelpContextID, 1039);
    EXPECT_EQ(v->NroAnexo, "0");
    EXPECT_EQ(v->lblTab2->Caption(),
              " Anexo de Concesiones no vinculadas con Inversiones Estabilizadas ");
    // isVisibleTo asks whether the box would show if the window did, so the check does not hang on
    // the window itself being on screen.
    EXPECT_FALSE(v->mkeFecFirma->isVisibleTo(v.get()));
    EXPECT_FALSE(C(*v, 4)->isVisibleTo(v.get()));
    EXPECT_FALSE(v->Frame2->isVisibleTo(v.get()));
    Completa(*v, "UEA00", false);
    // 10,000 at 29.5 percent is 2,950, worked out as the boxes were typed and before anything was
    // saved.
    EXPECT_EQ(C(*v, 26)->Text(), "2,950");
    EXPECT_EQ(C(*v, 34)->Text(), "2,950") << "the credit frame follows the tax";
    arnes::Clic(v->BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(v->NroAnexo, "1") << "CuentaTotMineras";
    EXPECT_FALSE(v->NoVinculada);
    EXPECT_EQ(v->lblTab2->Caption(), "Anexo 1 vinculadas con Inversiones estabilizadas.");
    EXPECT_TRUE(v->mkeFecFirma->isVisibleTo(v.get()));
    EXPECT_TRUE(C(*v, 0)->isEnabled());
    EXPECT_FALSE(v->Modificado);

    Completa(*v, "UEA01", true);
    arnes::Clic(v->BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(v->NroAnexo, "2");
    EXPECT_EQ(Concesiones(), (QStringList{"0=UEA00", "1=UEA01"}));
    const datos::Fila f = Concesion("UEA01");
    // Stored values drop the screen's format: the date is in ISO order, "2,950" loses its comma
    // and the rate is filled out to two decimals. The untouched loss box stays empty and does not
    // become 0.
    EXPECT_EQ(f.texto("fec_firma_conv").left(10), "2010-10-10");
    EXPECT_EQ(f.texto("mto_imp_renta"), "2950");
    EXPECT_EQ(f.texto("tasa_imp_renta"), "29.50");
    EXPECT_EQ(f.texto("mto_perdid_con"), "");
    EXPECT_TRUE(Concesion("UEA00").valor("fec_firma_conv").isNull());

    // The code is already stored under annex 1, so this save must be refused. The list was empty
    // until now, so this is also the only message.
    Completa(*v, "UEA01", true);
    arnes::Clic(v->BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{u("Ya se registró esta concesión.")});
}

// The concession's name keeps its accented letters and its Ñ, upper-cased,
// into the stored row; the code keeps only A to Z and the digits, an accented
// letter and Ñ as their plain letters.
TEST_F(Mineras, ElNombreDeLaConcesionConservaSusAcentos) {
    auto v = Abre(1, 0, "", true);
    arnes::Usuario a(v.get());
    // The hyphen is dropped, é and ñ lose their marks and the rest is upper-cased, so seven typed
    // characters leave six.
    EXPECT_TRUE(a.Escribe("txtValor(0)", u("uéa-0ñ1")));
    EXPECT_EQ(C(*v, 0)->Text(), "UEA0N1");
    EXPECT_TRUE(a.Escribe("txtValor(1)", u("Concesión Añañuca Norte, ü-1")));
    // The name keeps its spaces and accents, but the comma and the hyphen are dropped: "Norte,
    // ü-1" ends as "NORTE Ü1".
    EXPECT_EQ(C(*v, 1)->Text(), u("CONCESIÓN AÑAÑUCA NORTE Ü1"));
    for (auto [i, t] : {std::pair{5, "1000"}, {6, "700"}, {7, "300"}, {8, "10000"}, {24, "29.5"}})
        EXPECT_TRUE(a.Escribe(QStringLiteral("txtValor(%1)").arg(i), t));
    EXPECT_TRUE(a.Clic(v->BotonAceptar()));
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(Concesion("UEA0N1").texto("des_activ_rel"), u("CONCESIÓN AÑAÑUCA NORTE Ü1"));
}

TEST_F(Mineras, UnaConcesionGuardadaSeCargaYSeModifica) {
    // Sets both REI amounts, 100 and 50, which exclude each other; that is what raises the
    // question during the load.
    Inserta({{"nro_anexo", 3},
             {"nro_concesion", "UEA03"},
             {"des_activ_rel", "MINA"},
             {"mto_tot_patrim", "-800"},
             {"mto_cost_vntas", "1500"},
             {"mto_rei_positi", "100"},
             {"mto_rei_negati", "50"},
             {"ind_sistema", "B"}});
    // The answer has to be queued before Abre, because the question comes up while the window is
    // loading.
    esc.responde(mensajes::vbYes);
    auto v = Abre(2, 3, "UEA03", false);
    EXPECT_EQ(v->lblTab2->Caption(), "Anexo 3 Vinculadas  con Inversiones Estabilizadas");
    ASSERT_EQ(esc.textos().size(), 1) << "the REI question while loading";
    EXPECT_EQ(C(*v, 11)->Text(), "") << "Yes keeps the box that changed, 12";
    EXPECT_EQ(C(*v, 12)->Text(), "50") << "focused, it shows the plain number";
    EXPECT_EQ(C(*v, 7)->Text(), "(800)");
    // The cost is stored as a positive 1500 and still shown in parentheses, while the -800 of box
    // 7 gets its parentheses from its own sign.
    EXPECT_EQ(C(*v, 9)->Text(), "(1,500)");
    EXPECT_EQ(C(*v, 9)->MaxLength(), 17);
    EXPECT_FALSE(C(*v, 0)->isEnabled());
    // The record counts as changed straight after loading, which is why leaving asks about saving;
    // No closes the window.
    EXPECT_TRUE(v->Modificado);
    esc.limpia();
    esc.responde(mensajes::vbNo);
    arnes::Clic(v->BotonSalir());
    EXPECT_EQ(esc.textos(), QStringList{u("¿El formulario ha sido modificado, desea guardar los "
                                          "cambios?")});
    EXPECT_FALSE(v->isVisible());

    // A new record opened with annex 2 is headed as number 3. Its heading has two spaces after
    // "Anexo", unlike the one for a stored concession.
    auto w = Abre(1, 2, "", false);
    EXPECT_EQ(w->lblTab2->Caption(), "Anexo  3 Vinculadas  con Inversiones Estabilizadas");
}

TEST_F(Mineras, LasCuatroCajasDeDetalleAbrenSuAsistente) {
    auto v = Abre(1, 1, "", false);
    // Without a concession code the assistant must not open. The message is cleared afterwards so
    // that the later check for no messages holds.
    arnes::Tecla(C(*v, 13), Qt::Key_Return);
    EXPECT_EQ(esc.textos(),
              QStringList{u("Para ingresar a registrar otros gastos debe primero ingresar el "
                            "Número de Concesión ")});
    esc.limpia();
    Escribe(*v, 0, "UEA07");
    respuesta = "1,250";
    arnes::Tecla(C(*v, 13), Qt::Key_Return);
    respuesta = "300";
    // A typed digit is enough to open the assistant of box 17; boxes 13 and 18 are opened with
    // Return and box 14 with a double click.
    arnes::Escribe(C(*v, 17), "4");
    respuesta = "100";
    arnes::Tecla(C(*v, 18), Qt::Key_Return);
    respuesta = "40";
    arnes::DobleClic(C(*v, 14));
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(abiertas,
              (QStringList{"frmMinOtros", "DetAdicionesMH", "DetDeduccionesMH", "frmPerGan"}));
    // The code is locked once details have been entered under it.
    EXPECT_FALSE(C(*v, 0)->isEnabled());
    // Expenses of 1,250 and 40 make the loss of 1,290; adding 300 and taking off 100 brings it to
    // 1,090 in box 20.
    EXPECT_EQ(C(*v, 16)->Text(), "(1,290)");
    EXPECT_EQ(C(*v, 20)->Text(), "(1,090)");
    EXPECT_FALSE(C(*v, 27)->isEnabled()) << "a loss locks the other concessions' box";
}

// The legal distribution (box 14) is filled only from its assistant: typed
// digits stay out of it and open nothing; other expenses (box 13) take them.
TEST_F(Mineras, LaDistribucionLegalNoTomaDigitosEscritos) {
    auto v = Abre(1, 1, "", false);
    Escribe(*v, 0, "UEA07");
    arnes::Escribe(C(*v, 14), "55");
    EXPECT_EQ(C(*v, 14)->Text(), "");
    EXPECT_TRUE(abiertas.isEmpty());
    arnes::Escribe(C(*v, 13), "55");
    EXPECT_EQ(C(*v, 13)->Text(), "55");
    respuesta = "40";
    arnes::Tecla(C(*v, 14), Qt::Key_Return);
    // The list holds this one name, so the digits typed into box 13 did not open its assistant
    // either.
    EXPECT_EQ(abiertas, QStringList{"frmPerGan"});
    EXPECT_EQ(C(*v, 14)->Text(), "(40)");
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
}

}  // namespace
