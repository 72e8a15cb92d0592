// The hydrocarbon block's annex: its forms and rules without a window, then
// the record offscreen on an installed suite: adding two blocks in one
// opening, modifying one, the chain as the user types, the exit's three
// answers with the clean-up of the details, and the assistants opened from
// the detail boxes (stand-ins answer through the window table's shower).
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
#include "formulario/detalles/anexos_sector/anexo.h"
#include "formulario/detalles/anexos_sector/frmdetallehidrocarburos.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_programa.h"

namespace {

using namespace detalles;
namespace an = sector::anexo;

// Shared by the window's arguments in Abre and the key columns in Fila, so the rows a test plants
// and the dialog it opens carry the same number.
const QString kRuc = QStringLiteral("20100000001");
using texto::u;

// ------------------------------------------------------- without a window

TEST(AnexoSinVentana, FormasDeUnaCaja) {
    using C = an::Clase;
    // The class decides the stored form: brackets turn into a leading minus, thousands separators
    // go, and a rate is padded to two decimals, so 29.5 is kept as 29.50.
    EXPECT_EQ(an::Guardada("(400)", C::Paren), "-400");
    EXPECT_EQ(an::Guardada("1,234", C::Monto), "1234");
    EXPECT_EQ(an::Guardada("", C::Monto), "") << "an empty box is never stored as 0";
    EXPECT_EQ(an::Guardada("29.5", C::Tasa), "29.50");
    EXPECT_EQ(an::Guardada("LOTE 8", C::Texto), "LOTE 8");

    // One load case: the stored value, the way it is loaded, and the text and length limit that
    // must come back.
    struct Carga {
        QVariant guardado;
        an::Carga carga;
        QString texto;
        int largo;
    };
    // Signado brackets only a negative, so -300 shows as (300) while 12345 only gets its
    // separator. Paren drops the sign, which is why -400 and 400 both load as (400). An empty text
    // and a null both load as an empty box, and Crudo leaves the digits as stored.
    for (const Carga& c :
         {Carga{"-300", an::Carga::Signado, "(300)", 17},
          Carga{"12345", an::Carga::Signado, "12,345", 17},
          Carga{"-400", an::Carga::Paren, "(400)", 17}, Carga{"400", an::Carga::Paren, "(400)", 17},
          Carga{"", an::Carga::Paren, "", 0}, Carga{QVariant(), an::Carga::Paren, "", 0},
          Carga{"1500", an::Carga::Crudo, "1500", 0}}) {
        const an::Cargada k = an::Cargar(c.guardado, c.carga);
        EXPECT_EQ(k.texto, c.texto) << c.guardado.toString().toStdString();
        EXPECT_EQ(k.largo, c.largo) << c.guardado.toString().toStdString();
    }

    // Edicion undoes what Vista does when the box takes the focus. A Signo box gets its minus
    // back, since there the sign is data; a Paren box gets bare digits, since there the brackets
    // are only its look.
    EXPECT_EQ(an::Edicion("(1,234)", C::Signo), "-1234");
    EXPECT_EQ(an::Edicion("(1,234)", C::Paren), "1234");
    EXPECT_EQ(an::Edicion("29.5", C::Tasa), "29.50");
    EXPECT_EQ(an::Edicion("", C::Monto), "");
    EXPECT_EQ(an::Vista("-1234", C::Signo).texto, "(1,234)");
    EXPECT_EQ(an::Vista("1234", C::Signo).texto, "1,234");
    EXPECT_EQ(an::Vista("1234", C::Paren).texto, "(1,234)");
    // The length limit that comes with the view depends on the content: 15 for a filled amount, 12
    // for an empty one.
    EXPECT_EQ(an::Vista("1234", C::Monto).largo, 15);
    EXPECT_EQ(an::Vista("29.5", C::Tasa).texto, "29.50");
    EXPECT_EQ(an::Vista("", C::Monto).largo, 12);
    EXPECT_EQ(an::Vista("1,250", C::Paren).texto, "(1,250)") << "an assistant's total";

    // Year, month and day in that order let dates be compared as plain text. An underscore sorts
    // after the digits, so an empty mask comes after every real date.
    EXPECT_EQ(an::OrdenFecha("15/06/2005"), "20050615");
    EXPECT_EQ(an::OrdenFecha("__/__/____"), "________");
}

// A block that passes every rule: the chain's results as the dialog shows them.
an::Registro Valido() {
    an::Registro r;
    auto& c = r.cajas;
    c[0] = "L57";
    c[1] = "LOTE NORTE";
    c[5] = "1,000";
    c[6] = "700";
    c[7] = "300";
    c[8] = "1,000";
    c[9] = "(400)";
    c[15] = "600";
    c[16] = "(0)";
    c[20] = "600";
    c[21] = "(0)";
    c[24] = "600";
    c[25] = "29.50";
    c[27] = "177";
    r.firma = "01/02/2000";
    r.vigencia = "01/03/2000";
    return r;
}

// Number 0 means that no rule failed. Valida reports a single failure, so a case reaches its own
// rule only if the rules before it still pass; that is why each one starts from the valid record.
TEST(AnexoSinVentana, ReglasDelLoteEnOrdenConTextoYFoco) {
    const utilitario::Utilitario util;
    EXPECT_EQ(an::Valida(an::ReglasHidrocarburos(), Valido(), util).numero, 0);
    // The change is a plain function pointer, so the lambdas in the table cannot capture anything.
    // The focus is an index into the boxes, or -1 where the failure points to none of them, as
    // with the dates.
    struct Caso {
        const char* nombre;
        void (*cambia)(an::Registro&);
        int numero;
        const char* mensaje;
        int foco;
    };
    // The texts are compared whole, so the trailing and double spaces in them count. In the first
    // case a single space counts as no description, and the focus goes to box 0, the number,
    // although box 1 is the blank one.
    const std::vector<Caso> casos = {
        {"sin descripción", [](an::Registro& r) { r.cajas[1] = " "; }, 1,
         "Debe registrar el N°de Lote en Exploración y/o Explotación o Actividad y la "
         "Descripción del Lote en Exploración y/o Explotación o Actividad.",
         0},
        {"firma imposible", [](an::Registro& r) { r.firma = "31/02/2010"; }, 2,
         "La Fecha de firma del contrato no es Válida", -1},
        {"firma antes de 1950", [](an::Registro& r) { r.firma = "31/12/1949"; }, 3,
         "La Fecha de firma del contrato no es válida ", -1},
        {"firma a medias", [](an::Registro& r) { r.firma = "01/0_/____"; }, 4,
         "La Fecha de firma del contrato no es válida ", -1},
        {"vigencia imposible", [](an::Registro& r) { r.vigencia = "30/02/2010"; }, 5,
         "La Fecha de vigencia del contrato no es Válida", -1},
        {"vigencia tras el ejercicio", [](an::Registro& r) { r.vigencia = "01/01/2019"; }, 6,
         "La Fecha de vigencia No es Válida ", -1},
        {"vigencia a medias", [](an::Registro& r) { r.vigencia = "1_/__/____"; }, 7,
         "La Fecha de vigencia del contrato no es válida ", -1},
        {"vigencia sin firma", [](an::Registro& r) { r.firma = "__/__/____"; }, 8,
         "La fecha de vigencia debe ser mayor a la de firma.", -1},
        {"vigencia antes de la firma", [](an::Registro& r) { r.vigencia = "31/01/2000"; }, 8,
         "La fecha de vigencia debe ser mayor a la de firma.", -1},
        {"plazo 0", [](an::Registro& r) { r.cajas[4] = "0"; }, 9,
         "El Plazo de Duración del Convenio (Años) debe ser entre 1 y 99.", 4},
        {"sin ganancias y pérdidas",
         [](an::Registro& r) {
             r.cajas[8] = "";
             r.cajas[9] = "";
         },
         10, "Debe registrar Información en el Estado de Ganancias y Pérdidas.", -1},
        {"Amazonía 201 de 1,000",
         [](an::Registro& r) {
             // The limit is 20 % of box 20: for 1,000 that is 200, so 201 is one too many. The
             // bracketed amount is taken by its size, not as a negative.
             r.cajas[20] = "1,000";
             r.cajas[23] = "(201)";
         },
         11,
         "El valor de Inversión en la Amazonía no debe ser  mayor al 20% del Total de la Renta "
         "Imponible.",
         -1},
        {"sin tasa", [](an::Registro& r) { r.cajas[25] = ""; }, 12,
         "Debe registrar la tasa del impuesto a la renta aplicada.", 25},
        {"tasa 100.5", [](an::Registro& r) { r.cajas[25] = "100.50"; }, 13,
         "La tasa del Tasa del Impto a la Renta aplicada no puede ser mayor a 100", 25},
        {"sin impuesto", [](an::Registro& r) { r.cajas[27] = ""; }, 14,
         "Debe registrar datos en el balance.", 27},
        {"sin pasivo", [](an::Registro& r) { r.cajas[6] = ""; }, 15,
         "Debe registrar Activo, pasivo y patrimonio.", 5},
        {"activo distinto", [](an::Registro& r) { r.cajas[6] = "701"; }, 16,
         "El Activo debe ser igual al pasivo más patrimonio.", 5},
        {"pérdida menor que la de otros contratos",
         [](an::Registro& r) {
             // The loss in box 17 (150) exceeds the one in box 21 (50), and the 100 quoted in the
             // message is the difference, 150 - 50.
             r.cajas[17] = "(150)";
             r.cajas[21] = "(50)";
             r.cajas[20] = "0";
         },
         17, "La Pérdida de otros contratos o activid. Relacionada no puede ser mayor S/  100", 17},
        {"pérdida propia con otros contratos",
         [](an::Registro& r) {
             // Here box 17 (30) is smaller than box 21 (50), so the other rule answers and its
             // message quotes zero instead of a difference.
             r.cajas[17] = "(30)";
             r.cajas[21] = "(50)";
             r.cajas[20] = "0";
         },
         18,
         "Debe considerar las pérdidas de otros contratos o activid. Relacionadas como cero S/  "
         "0.00",
         17},
    };
    // A fresh valid record for each case keeps one case's change from reaching the next.
    for (const Caso& c : casos) {
        an::Registro r = Valido();
        c.cambia(r);
        const an::Falla f = an::Valida(an::ReglasHidrocarburos(), r, util);
        EXPECT_EQ(f.numero, c.numero) << c.nombre;
        EXPECT_EQ(f.mensaje, u(c.mensaje)) << c.nombre;
        EXPECT_EQ(f.foco, c.foco) << c.nombre;
    }
    // What passes: 200 of 1,000 in the Amazon, an empty term, equal dates,
    // no validity date, equity in brackets against liabilities above assets.
    const std::vector<void (*)(an::Registro&)> pasan = {
        [](an::Registro& r) {
            // Box 24 stays at 600 although box 20 rises to 1,000, and the record still passes: the
            // rules do not work the chain out again, they take the results as given.
            r.cajas[20] = "1,000";
            r.cajas[23] = "(200)";
        },
        [](an::Registro& r) { r.cajas[4] = ""; },
        [](an::Registro& r) { r.vigencia = r.firma; },
        [](an::Registro& r) { r.vigencia = "__/__/____"; },
        [](an::Registro& r) {
            // Here the brackets do count as a minus: 1,300 - 300 equals the assets of 1,000.
            r.cajas[6] = "1,300";
            r.cajas[7] = "(300)";
        },
    };
    for (auto cambia : pasan) {
        an::Registro r = Valido();
        cambia(r);
        EXPECT_EQ(an::Valida(an::ReglasHidrocarburos(), r, util).numero, 0);
    }
}

// ------------------------------------------------------------ the record

class Hidrocarburos : public pruebas::SuitePrograma {
protected:
    // The tests compare the full list of stored blocks and count detail rows, so anything left by
    // an earlier test in these tables would upset them.
    QStringList aVaciar() const override {
        return {"TMPFKXOHIDROCAR", "TMPFKYIMINERIA", "TMPFKXODISLEG", "TMPFKZAOTRGAS",
                "TMPFKYIADMINH",   "TMPFKYIDEMINH",  "TMPFKXUOTRAS"};
    }
    void SetUp() override {
        SuitePrograma::SetUp();
        // The windows are registered before a test opens anything, because Abre looks the dialog
        // up by its key.
        ventanas::RegistraTodas();
        // The assistants are stand-ins: each call is noted and answered.
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            // No assistant is really shown: its object name is noted, the current answer is placed
            // where the caller reads the result, and the call reports acceptance. A test must
            // therefore set the answer before the key that opens the assistant.
            abiertas.push_back(v->objectName());
            v->Contexto.Resultado = respuesta;
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override {
        ventanas::EstableceMostrador({});
        SuitePrograma::TearDown();
    }
    // Action 1 adds and 2 modifies. When adding, the annex is the last one in use, so "1" opens as
    // Anexo 2 and the lot is empty; when modifying, it is the annex of the stored row and the lot
    // names it. The two flags turn on the boxes 11, 12 and 17.
    std::unique_ptr<frmDetalleHidrocarburos> Abre(short accion, const QString& anexo,
                                                  const QString& lote, bool rei = true,
                                                  bool otros = true) {
        auto v = std::make_unique<frmDetalleHidrocarburos>();
        const despachador::Argumentos a{
            .Ruc = kRuc,
            .Modo = accion,
            .Clave = "frmDetalleHidrocarburos",
            .Parametros = {anexo, lote, rei ? "1" : "0", otros ? "1" : "0"}};
        // The arguments travel through the dispatcher's own lookup and conversion, and they are
        // delivered before the window is shown.
        despachador::Entrega(*v, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
        arnes::Muestra(v.get());
        return v;
    }
    static controles::CajaTexto* C(frmDetalleHidrocarburos& v, int i) { return v.Caja(i); }
    // Typing adds to what the box already holds: " ñú" after "LOTE 5" gives "LOTE 5 NU". A test
    // that wants to replace a text must empty the box first.
    static void Escribe(frmDetalleHidrocarburos& v, int i, const QString& t) {
        arnes::Escribe(C(v, i), t);
    }
    // A block that passes every rule, typed by the user.
    static void Completa(frmDetalleHidrocarburos& v, const QString& lote) {
        Escribe(v, 0, lote);
        Escribe(v, 1, "LOTE NORTE");
        arnes::Escribe(v.mkeFecFirma, "01022000");
        arnes::Escribe(v.mkeFecVigencia, "01032000");
        Escribe(v, 5, "1000");
        Escribe(v, 6, "700");
        Escribe(v, 7, "300");
        Escribe(v, 8, "1000");
        Escribe(v, 9, "400");
        Escribe(v, 13, "100");
        Escribe(v, 25, "29.5");
    }
    // Adds the columns that tie a row to this declaration. They are set after the caller's own
    // values, so they win if a name appears in both.
    static void Fila(const QString& tabla, const QString& numero, const QVariantMap& mas) {
        QVariantMap m = mas;
        m["tip_doc_d"] = 6;
        m["doc_id_d"] = kRuc;
        m["periodo"] = "2018";
        m["formulario"] = "0KZO";
        fila(tabla, m);
        (void)numero;
    }
    // Each block reads as annex=lot, in annex order, so one comparison checks the numbering, the
    // lots and that there are no further rows.
    static QStringList Lotes() {
        QStringList r;
        for (const auto& f :
             db().abre("SELECT nro_anexo, nro_lote FROM TMPFKXOHIDROCAR ORDER BY 1"))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    // Gives an empty row when the lot is not stored, so a missing block shows up as a failed
    // comparison of its texts.
    static datos::Fila Lote(const QString& lote) {
        const datos::Recordset rs =
            db().abre("SELECT * FROM TMPFKXOHIDROCAR WHERE nro_lote = ?", {lote});
        return rs.vacio() ? datos::Fila{} : (*rs.begin()).fila();
    }
    // A table name cannot be a bound parameter, so it is joined into the text; the number is
    // bound.
    static int Cuenta(const QString& tabla, const QString& numero) {
        return db()
            .escalar("SELECT count(*) FROM " + tabla + " WHERE num_conc_lote = ?", {numero})
            .toInt();
    }
    // One row in each of the two detail tables. Their annex, 9, matches none of the blocks in
    // these tests: what links a detail to its block is the number in num_conc_lote.
    static void Detalles(const QString& numero) {
        for (const char* t : {"TMPFKYIADMINH", "TMPFKYIDEMINH"})
            Fila(t, numero, {{"nro_anexo", 9}, {"num_conc_lote", numero}});
    }

    // Collects the texts of the messages and answers them. The texts pile up until limpia is
    // called, and an answer has to be given before the action that asks.
    arnes::Escenario esc;
    QStringList abiertas;
    QVariant respuesta;
};

// Follows the amounts from sales to tax: 1,000 - 400 - 100 = 500 in box 15, with additions of 50
// and deductions of 20 it becomes 530 in box 20, less 100 it is 430 in box 24, and 29.5 % of 430
// is 126.85, shown as 127.
TEST_F(Hidrocarburos, LaCadenaLlevaCadaMontoHastaElImpuesto) {
    auto v = Abre(1, "0", "");
    EXPECT_EQ(v->windowTitle(), "Hidrocarburos - Anexo");
    EXPECT_EQ(v->HelpContextID, 1039);
    EXPECT_EQ(v->lblTab2->Caption(), "Anexo 1") << "the first block of an empty list";
    EXPECT_FALSE(v->fraSistema->isVisibleTo(v.get()));
    Escribe(*v, 8, "1000");
    Escribe(*v, 9, "400");
    Escribe(*v, 13, "100");
    EXPECT_EQ(C(*v, 15)->Text(), "500");
    EXPECT_EQ(C(*v, 16)->Text(), "(0)");
    // Without a lot number the details would have nothing to hang from, so the box answers with a
    // message and no assistant opens.
    Escribe(*v, 18, "5");
    EXPECT_EQ(esc.textos(),
              QStringList{u("Para ingresar a registrar las Adiciones debe primero ingresar el "
                            "Número de Lote en Exploración y/o Explotación o Actividad")});
    EXPECT_TRUE(abiertas.isEmpty());
    esc.limpia();
    Escribe(*v, 0, "L57");
    respuesta = "50";
    // Return and a typed digit both open the assistant. The box then shows the assistant's total,
    // in brackets for the deductions of box 19.
    arnes::Tecla(C(*v, 18), Qt::Key_Return);
    respuesta = "20";
    arnes::Escribe(C(*v, 19), "7");
    EXPECT_EQ((QStringList{"DetAdicionesMH", "DetDeduccionesMH"}), abiertas);
    EXPECT_EQ(C(*v, 19)->Text(), "(20)") << "the digit is consumed";
    EXPECT_FALSE(C(*v, 0)->isEnabled()) << "the number is frozen";
    EXPECT_EQ(C(*v, 20)->Text(), "530");
    Escribe(*v, 22, "100");
    EXPECT_EQ(C(*v, 24)->Text(), "430");
    Escribe(*v, 25, "29.5");
    EXPECT_EQ(C(*v, 27)->Text(), "127");
    // The 200 in box 26 replaces the calculated 127 in box 27; they are not added up, which would
    // give 327.
    Escribe(*v, 26, "200");
    EXPECT_EQ(C(*v, 27)->Text(), "200");
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();

    // A loss before tax: box 17 empties and locks, box 23 too.
    Escribe(*v, 17, "10");
    Escribe(*v, 9, "");
    arnes::Escribe(C(*v, 9), "3000");
    // Costs now exceed the sales of 1,000, so the profit side ends at 0 instead of going negative
    // and the later base in box 24 falls to 0 with it. The 10 typed in box 17 beforehand is what
    // makes its emptying visible.
    EXPECT_EQ(C(*v, 15)->Text(), "0");
    EXPECT_EQ(C(*v, 17)->Text(), "");
    EXPECT_FALSE(C(*v, 17)->isEnabled());
    EXPECT_FALSE(C(*v, 23)->isEnabled());
    EXPECT_EQ(C(*v, 24)->Text(), "0");
}

// A lot's legal distribution (box 14) takes typed digits, unlike a
// concession's.
TEST_F(Hidrocarburos, LaDistribucionLegalTomaDigitosEscritos) {
    auto v = Abre(1, "0", "");
    Escribe(*v, 0, "L57");
    arnes::Escribe(C(*v, 14), "55");
    EXPECT_EQ(C(*v, 14)->Text(), "55");
    EXPECT_TRUE(abiertas.isEmpty());
}

// When adding, a good save does not close the window: it clears the form, moves on to the next
// annex and unlocks the number, ready for another block. The stored L1 is annex 1, so the two new
// ones must take 2 and 3.
TEST_F(Hidrocarburos, ElUsuarioAgregaDosLotesEnUnaApertura) {
    Fila("TMPFKXOHIDROCAR", "L1", {{"nro_anexo", 1}, {"nro_lote", "L1"}});
    auto v = Abre(1, "1", "");
    EXPECT_EQ(v->lblTab2->Caption(), "Anexo 2");
    Completa(*v, "L57");
    arnes::Clic(v->BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(v->lblTab2->Caption(), "Anexo 3");
    EXPECT_TRUE(C(*v, 0)->isEnabled());
    EXPECT_EQ(C(*v, 0)->Text(), "");
    EXPECT_EQ(v->mkeFecFirma->Text(), "__/__/____");
    EXPECT_FALSE(v->Modificado);
    Completa(*v, "L58");
    arnes::Clic(v->BotonAceptar());
    EXPECT_EQ(Lotes(), (QStringList{"1=L1", "2=L57", "3=L58"}));
    const datos::Fila f = Lote("L57");
    EXPECT_EQ(f.texto("des_activ_rel"), "LOTE NORTE");
    // Only the first ten characters are compared, which leaves out any time after the date.
    EXPECT_EQ(f.texto("fec_firma_conv").left(10), "2000-02-01");
    EXPECT_EQ(f.texto("mto_cost_vntas"), "-400");
    // The results are stored as the chain left them: 500 before tax, and 29.5 % of it, 147.5,
    // rounded up to 148.
    EXPECT_EQ(f.texto("mto_res_utilid"), "500");
    EXPECT_EQ(f.texto("mto_adiciones"), "") << "an empty box is stored empty";
    EXPECT_EQ(f.texto("tasa_imp_renta"), "29.50");
    EXPECT_EQ(f.texto("mto_imp_renta"), "148");
    EXPECT_EQ(f.texto("cnumero"), "000000");

    // A third with a stored number is refused, and so is its assistant.
    esc.limpia();
    Completa(*v, "L57");
    arnes::Clic(v->BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{u("Ya se registró este lote.")});
    esc.limpia();
    // The refused save leaves the typed block in place, so box 0 still holds L57 and the assistant
    // meets the same repeated number, with a message of its own.
    arnes::Tecla(C(*v, 18), Qt::Key_Return);
    EXPECT_EQ(esc.textos(),
              QStringList{u("Ya se registró este Número de Lote en Exploración y/o Explotación o "
                            "Actividad")});
    EXPECT_TRUE(abiertas.isEmpty());
}

// The stored row satisfies the rules on its own (1,000 = 1,300 - 300, and 29.50 % of 600 is 177),
// so after adding a validity date it can be saved without touching any amount.
TEST_F(Hidrocarburos, ModificarCargaConSusFormasYReescribeSinTocarLaClave) {
    Fila("TMPFKXOHIDROCAR", "L57",
         {{"nro_anexo", 4},
          {"nro_lote", "L57"},
          {"des_activ_rel", "LOTE"},
          {"fec_firma_conv", "2000-02-01"},
          {"mto_tot_activo", "1000"},
          {"mto_tot_pasivo", "1300"},
          {"mto_tot_patrim", "-300"},
          {"mto_vtas_netas", "1000"},
          {"mto_cost_vntas", "-400"},
          {"mto_res_utilid", "600"},
          {"mto_res_perdid", "0"},
          {"mto_tot_renta", "600"},
          {"mto_tot_perdida", "0"},
          {"mto_rta_neta_im", "600"},
          {"tasa_imp_renta", "29.50"},
          {"mto_imp_renta", "177"},
          {"ind_sistema", "B"}});
    auto v = Abre(2, "4", "L57");
    EXPECT_EQ(v->lblTab2->Caption(), "Anexo 4");
    EXPECT_FALSE(C(*v, 0)->isEnabled());
    EXPECT_EQ(C(*v, 7)->Text(), "(300)");
    EXPECT_EQ(C(*v, 8)->Text(), "1000") << "loaded without separators";
    EXPECT_EQ(C(*v, 9)->Text(), "(400)");
    // The limit set on loading leaves room for separators and brackets; it is the same 17 that
    // Cargar returns for a bracketed amount.
    EXPECT_EQ(C(*v, 9)->MaxLength(), 17);
    EXPECT_EQ(C(*v, 16)->Text(), "(0)");
    EXPECT_EQ(C(*v, 20)->Text(), "600");
    EXPECT_EQ(C(*v, 27)->Text(), "177");
    EXPECT_EQ(v->optSistema->Seleccionado(), 1) << "the stored system is loaded last";
    EXPECT_FALSE(v->Modificado) << "the load is no change";
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    arnes::Escribe(v->mkeFecVigencia, "01032000");
    arnes::Clic(v->BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    // Unlike adding, a good save of a stored block closes the window.
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(Lotes(), QStringList{"4=L57"});
    const datos::Fila f = Lote("L57");
    EXPECT_EQ(f.texto("mto_tot_patrim"), "-300");
    EXPECT_EQ(f.texto("fec_vigen_conv").left(10), "2000-03-01");
    EXPECT_EQ(f.texto("mto_imp_renta"), "177");
    EXPECT_EQ(f.texto("ind_sistema"), "") << "leaving the validity date decided it again";
    // The box shows (0), but the row gets a plain 0 and not -0.
    EXPECT_EQ(f.texto("mto_res_perdid"), "0");
}

TEST_F(Hidrocarburos, SalirConCadaRespuestaYLaLimpiezaDeLosDetalles) {
    // Cancel stays; No on a new block takes the details it left.
    {
        Detalles("L90");
        auto v = Abre(1, "0", "");
        Escribe(*v, 0, "L90");
        // The answer is queued before the click, because the question is asked and answered within
        // it.
        esc.responde(mensajes::vbCancel);
        arnes::Clic(v->BotonSalir());
        EXPECT_TRUE(v->isVisible());
        esc.responde(mensajes::vbNo);
        arnes::Clic(v->BotonSalir());
        EXPECT_FALSE(v->isVisible());
        EXPECT_EQ(Cuenta("TMPFKYIADMINH", "L90") + Cuenta("TMPFKYIDEMINH", "L90"), 0);
    }
    // No on a stored block keeps the details whose box shows a total.
    {
        // Box 18 will load a total of 50 and box 19 will stay empty, so on leaving with No the
        // additions row survives and the deductions row is deleted.
        Fila("TMPFKXOHIDROCAR", "L57",
             {{"nro_anexo", 1}, {"nro_lote", "L57"}, {"mto_adiciones", "50"}});
        Detalles("L57");
        auto v = Abre(2, "1", "L57");
        // Any edit will do: it marks the form as changed, so that leaving asks the question.
        Escribe(*v, 8, "1");
        esc.responde(mensajes::vbNo);
        arnes::Clic(v->BotonSalir());
        EXPECT_FALSE(v->isVisible());
        EXPECT_EQ(Cuenta("TMPFKYIADMINH", "L57"), 1);
        EXPECT_EQ(Cuenta("TMPFKYIDEMINH", "L57"), 0);
    }
    // Yes on a new block runs the rules and the existence test.
    {
        // The messages of the blocks above are dropped first, because the check below goes by
        // position: text 0 is the question on leaving and text 1 the refusal.
        esc.limpia();
        auto v = Abre(1, "1", "");
        Completa(*v, "L57");
        esc.responde(mensajes::vbYes);
        arnes::Clic(v->BotonSalir());
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(esc.textos().value(1), u("Ya se registró este lote."));
        // The box is emptied first, or L58 would be added after L57. The failed attempt used up no
        // annex, so the new block is stored as 2.
        C(*v, 0)->setText("");
        Escribe(*v, 0, "L58");
        esc.responde(mensajes::vbYes);
        arnes::Clic(v->BotonSalir());
        EXPECT_FALSE(v->isVisible());
        EXPECT_EQ(Lotes(), (QStringList{"1=L57", "2=L58"}));
    }
}

// Boxes 11 and 12 cannot both hold an amount. Answering Yes while typing in the second empties the
// first and lets the digit in. With both flags off, the pair and box 17 are disabled from the
// start.
TEST_F(Hidrocarburos, ElParExcluyenteDelREIYLasCajasApagadas) {
    {
        auto v = Abre(1, "0", "");
        Escribe(*v, 11, "10");
        esc.responde(mensajes::vbYes);
        Escribe(*v, 12, "5");
        ASSERT_EQ(esc.textos().size(), 1);
        EXPECT_EQ(esc.textos()[0],
                  u("Las casillas REI del ejercicio negativo y REI del ejercicio positivo son "
                    "excluyentes.\n¿Desea registrar información en la casilla REI del ejercicio "
                    "negativo?."));
        EXPECT_EQ(C(*v, 11)->Text(), "");
        EXPECT_EQ(C(*v, 12)->Text(), "5");
    }
    {
        auto v = Abre(1, "0", "", false, false);
        for (int i : {11, 12, 17}) EXPECT_FALSE(C(*v, i)->isEnabled()) << i;
    }
}

TEST_F(Hidrocarburos, LasTeclasDeCadaClaseDeCaja) {
    auto v = Abre(1, "0", "");
    Escribe(*v, 8, "x");
    EXPECT_TRUE(v->Modificado) << "a dropped key marks too";
    EXPECT_EQ(C(*v, 8)->Text(), "");
    // The number takes letters and digits and raises them to capitals; the hyphen is dropped
    // without stopping the keys after it. The description also keeps spaces.
    Escribe(*v, 0, "l5-7");
    EXPECT_EQ(C(*v, 0)->Text(), "L57");
    Escribe(*v, 1, "lote 5!");
    EXPECT_EQ(C(*v, 1)->Text(), "LOTE 5");
    Escribe(*v, 1, u(" ñú"));
    EXPECT_EQ(C(*v, 1)->Text(), "LOTE 5 NU") << "A to Z only, unlike a mining concession's name";
    Escribe(*v, 8, "1a2");
    EXPECT_EQ(C(*v, 8)->Text(), "12");
    // The minus of a signed box goes to the front, once.
    Escribe(*v, 7, "1234");
    Escribe(*v, 7, "-");
    EXPECT_EQ(C(*v, 7)->Text(), "-1234");
    Escribe(*v, 7, "-");
    EXPECT_EQ(C(*v, 7)->Text(), "-1234");
    // Moving to another box formats the one left behind, and coming back turns it into the plain
    // number to edit.
    arnes::Enfoca(C(*v, 8));
    EXPECT_EQ(C(*v, 7)->Text(), "(1,234)");
    arnes::Enfoca(C(*v, 7));
    EXPECT_EQ(C(*v, 7)->Text(), "-1234") << "focused, the signed plain number";
    // The rate: three characters without a point, six with it.
    Escribe(*v, 25, "2995");
    EXPECT_EQ(C(*v, 25)->Text(), "299");
    C(*v, 25)->setText("");
    // The second point is dropped and the digit after it still goes in, giving 29.51.
    Escribe(*v, 25, "29.5.1");
    EXPECT_EQ(C(*v, 25)->Text(), "29.51");
    arnes::Enfoca(C(*v, 26));
    EXPECT_EQ(C(*v, 25)->Text(), "29.51");
    // Set from code, the text skips the key filter; entering and leaving the box is what pads it
    // to two decimals.
    C(*v, 25)->setText("29.5");
    arnes::Enfoca(C(*v, 25));
    arnes::Enfoca(C(*v, 26));
    EXPECT_EQ(C(*v, 25)->Text(), "29.50");
}

// Every accented letter, capital or not, and Ñ typed key by key into the
// lot's number and description come back as their plain letters A to Z:
// nothing typed as a letter is lost, and the row keeps what the boxes show.
TEST_F(Hidrocarburos, LasLetrasAcentuadasQuedanComoSuLetraSinAcento) {
    auto v = Abre(1, "0", "");
    // The lot number is converted too, so the row is stored and later found as NO1, not as typed.
    Completa(*v, u("Ñó1"));
    EXPECT_EQ(C(*v, 0)->Text(), "NO1");
    C(*v, 1)->setText("");
    Escribe(*v, 1, u("Exploración ÁÉÍÓÚÜÑ áéíóúüñ"));
    EXPECT_EQ(C(*v, 1)->Text(), "EXPLORACION AEIOUUN AEIOUUN");
    arnes::Clic(v->BotonAceptar());
    ASSERT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(Lote("NO1").texto("des_activ_rel"), "EXPLORACION AEIOUUN AEIOUUN");
}

// The detail tables serve concessions and lots alike, linked by number alone. Opening an assistant
// for a new number first clears rows left under it, unless a stored concession uses that number:
// L90 loses its rows and L91 keeps them.
TEST_F(Hidrocarburos, UnNumeroNuevoNoHeredaDetallesYNoPasaDelAnexo255) {
    Detalles("L90");
    Detalles("L91");
    fila("TMPFKYIMINERIA", {{"tip_doc_d", 6},
                            {"doc_id_d", kRuc},
                            {"periodo", "2018"},
                            {"formulario", "0KZO"},
                            {"nro_anexo", 1},
                            {"nro_concesion", "L91"}});
    {
        auto v = Abre(1, "0", "");
        Escribe(*v, 0, "L90");
        arnes::Tecla(C(*v, 18), Qt::Key_Return);
        EXPECT_EQ(Cuenta("TMPFKYIADMINH", "L90") + Cuenta("TMPFKYIDEMINH", "L90"), 0)
            << "the rows a block left unsaved";
    }
    {
        auto v = Abre(1, "0", "");
        Escribe(*v, 0, "L91");
        arnes::Tecla(C(*v, 18), Qt::Key_Return);
        EXPECT_EQ(Cuenta("TMPFKYIADMINH", "L91"), 1) << "a concession holds that number";
    }
    // The limit applies on saving, not on opening: the window comes up as Anexo 256 and can be
    // filled in, but accepting it is refused and nothing is written.
    auto v = Abre(1, "255", "");
    EXPECT_EQ(v->lblTab2->Caption(), "Anexo 256");
    Completa(*v, "L92");
    arnes::Clic(v->BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{u("No se puede registrar más de 255 anexos.")});
    EXPECT_TRUE(Lotes().isEmpty());
}

}  // namespace
