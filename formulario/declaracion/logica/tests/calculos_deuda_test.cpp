// The debt and the financial-transactions tax on a box model alone, with
// the form's answers from a table: per case the boxes and answers, the step,
// the writes it makes in their order, and the boxes it opens or closes.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "formulario/declaracion/logica/calculos/deuda.h"
#include "formulario/declaracion/logica/tests/entorno_prueba.h"

using namespace declaracion;
using calculo::prueba::Entorno;
using Cajas = std::vector<std::pair<int, QString>>;

namespace {

using Paso = std::function<void(calculo::Calculo&)>;
// Wraps a step that needs only the boxes in the signature Corre calls, so both kinds of step fit
// in one table.
template <void (*F)(Casillas&)>
const Paso deCasillas = [](calculo::Calculo& c) { F(c.cas); };

// The members after the writes have defaults, so a short case can stop there. Boxes missing from
// both sets are not checked, so an empty set says nothing about their state.
struct Caso {
    const char* nombre;
    Paso calcula;
    Cajas antes;
    Cajas escrituras;
    std::function<void(Entorno&)> prepara = {};
    std::set<int> abiertas = {}, cerradas = {};
};

// Open means enabled and white together. A box with only one of the two is neither open nor
// closed, so a step that changes half the state fails either check.
bool Abierta(const Entorno& e, int n) {
    return e.cas.txtValor[n].Enabled() && e.cas.txtValor[n].BackColor() == texto::vbWhite;
}
bool Cerrada(const Entorno& e, int n) {
    return !e.cas.txtValor[n].Enabled() && e.cas.txtValor[n].BackColor() == texto::vbButtonFace;
}

// Runs one case: it sets the form, fills the boxes, starts the trace, runs the step and compares.
// The order matters, because whatever is written before the trace starts is not counted as the
// step's.
void Corre(const Caso& c) {
    SCOPED_TRACE(c.nombre);
    Entorno e;
    if (c.prepara) c.prepara(e);
    for (const auto& [n, t] : c.antes) e.pon(n, t);
    e.rastrea();
    // The step takes its context by non-const reference, so it needs a named object and not a
    // temporary.
    auto calc = e.calculo();
    c.calcula(calc);
    EXPECT_EQ(e.escrituras(), c.escrituras);
    for (int n : c.abiertas) EXPECT_TRUE(Abierta(e, n)) << n;
    for (int n : c.cerradas) EXPECT_TRUE(Cerrada(e, n)) << n;
    // Holds for every case of these tables: the step asks the user nothing and moves no focus.
    EXPECT_TRUE(e.preguntas.empty());
    EXPECT_TRUE(e.focos.empty());
}

// Boxes 137, 141, 144 and 145 closed, so a case shows which ones the step opens.
void CierraPagos(Entorno& e) {
    // Colour and enabled state change together because Cerrada asks for both; a box only disabled
    // would fail the cases that expect it to stay closed.
    for (int n : {137, 141, 144, 145}) {
        e.cas.txtValor[n].setEnabled(false);
        e.cas.txtValor[n].setBackColor(texto::vbButtonFace);
    }
}

// Builds the preparation of a mining case with the given total. The hydrocarbons total is always
// filled with 700, so a step that read the wrong sector would give a visibly different result.
const auto Mineria = [](const char* total) {
    return [total](Entorno& e) {
        e.elige("OptMineria", 1);
        e.sectores[calculo::Sector::Mineria] = total;
        e.sectores[calculo::Sector::Hidrocarburos] = "700";
    };
};

}  // namespace

// 504 is the tax less the credits, each by its magnitude and with a floor of 0: 1,000 - 600 - 500
// gives "0", and "(1,000)" less 100 and 50 gives "850". A sector's total takes the place of 113,
// so with hydrocarbons 700 - 100 gives "600" and the 50 in 113 is ignored.
TEST(Deuda, CreditosSinDevolucionSegunSector) {
    const Paso c504 = calculo::Calcular504;
    const Caso casos[] = {
        {"creditos por su magnitud, nunca bajo 0",
         c504,
         {{113, "1,000"}, {123, "(600)"}, {125, "500"}},
         {{504, "0"}}},
        {"impuesto menos creditos",
         c504,
         {{113, "(1,000)"}, {126, "100"}, {134, "-50"}},
         {{504, "850"}}},
        {"todo en blanco", c504, {{504, "9"}}, {{504, ""}}},
        {"hidrocarburos: el total de los lotes",
         c504,
         {{113, "50"}, {136, "100"}},
         {{504, "600"}},
         [](Entorno& e) {
             // Only the hydrocarbons option is chosen here, which is what makes its total replace
             // 113.
             e.elige("OptHidrocarburos", 1);
             e.sectores[calculo::Sector::Hidrocarburos] = "700";
         }},
        // the lots' total is never written when mining is chosen too
        {"ambos sectores: el de mineria",
         c504,
         {{113, "50"}},
         {{504, "2,000"}},
         [](Entorno& e) {
             // The factory's result is called at once so that the second option can be added to
             // the mining form. The expected 2,000, and not 700, shows which total wins.
             Mineria("2,000")(e);
             e.elige("OptHidrocarburos", 1);
         }},
        {"mineria con creditos", c504, {{123, "500"}}, {{504, "1,500"}}, Mineria("2,000")},
        {"mineria sin total: blanco aunque haya creditos",
         c504,
         {{504, "9"}, {123, "500"}},
         {{504, ""}},
         Mineria(" ")},
    };
    for (const Caso& c : casos) Corre(c);
}

// 506 takes the second group of credits from 504 and, unlike 504, may go negative: 100 - 300 gives
// "(200)". 504 keeps its own sign while the credits lose theirs, so -100 - 10 - 20 - 30 - 40 is
// also "(200)".
TEST(Deuda, CreditosConDevolucion) {
    const Paso c506 = deCasillas<calculo::Calcular506>;
    const Caso casos[] = {
        {"nunca en blanco", c506, {}, {{506, "0"}}},
        {"negativo en parentesis", c506, {{504, "100"}, {124, "300"}}, {{506, "(200)"}}},
        {"504 con su signo, creditos por su magnitud",
         c506,
         {{504, "-100"}, {127, "(10)"}, {128, "20"}, {129, "30"}, {130, "40"}},
         {{506, "(200)"}}},
    };
    for (const Caso& c : casos) Corre(c);
}

// 506 plus 131 decides the side. A positive balance goes to 139 and a negative one to 138, and 505
// adds 142 to 139: 2,500 + 40 gives "2,540". The choice in 137 then changes 138: from 506 = -1,000
// and 131 = 300, no choice gives "(700)", choice 1 "(1,300)" and choice 2 "(1,000)".
TEST(Deuda, SaldoParaElFiscoOElContribuyente) {
    const Paso c505 = calculo::Calcular505_138y139;
    // With 804 answered "1" the choice in 137 is applied in a single write of 138. Without it, 138
    // first gets "(700)" and then the chosen amount. 137 also stays closed here, but keeps its
    // text.
    const auto convenio = [](Entorno& e) {
        CierraPagos(e);
        e.identificacion[804] = "1";
    };
    // The writes are compared in order and with repeats, so passing values count too: "ceros"
    // expects 138 to be "(0)" before it is "0". A box that already holds the text gives no entry,
    // which is why "inafecto" lists no write for the blank 138 and 139.
    const Caso casos[] = {
        {"a favor del fisco",
         c505,
         {{506, "2,500"}, {142, "40"}, {137, "1"}},
         {{138, "0"}, {139, "2,500"}, {137, ""}, {505, "2,540"}},
         CierraPagos,
         {141, 144, 145},
         {137}},
        {"ceros: sin eleccion",
         c505,
         {{506, "0"}, {137, "2"}},
         {{138, "(0)"}, {138, "0"}, {139, "0"}, {137, ""}, {505, "0"}},
         CierraPagos,
         {144},
         {137, 141, 145}},
        {"a favor del contribuyente",
         c505,
         {{506, "(1,000)"}, {131, "300"}, {141, "5"}},
         {{138, "(700)"}, {139, "0"}, {141, ""}, {505, "0"}},
         CierraPagos,
         {137, 144},
         {141, 145}},
        {"devolucion",
         c505,
         {{506, "(1,000)"}, {131, "300"}, {137, "1"}},
         {{138, "(700)"}, {139, "0"}, {138, "(1,300)"}, {505, "0"}},
         CierraPagos,
         {137}},
        {"aplicacion",
         c505,
         {{506, "(1,000)"}, {131, "300"}, {137, "2"}, {142, "(15)"}},
         {{138, "(700)"}, {139, "0"}, {138, "(1,000)"}, {505, "(15)"}},
         CierraPagos,
         {137}},
        {"aplicacion con 506 positivo",
         c505,
         {{506, "100"}, {131, "-300"}, {137, "2"}},
         {{138, "(200)"}, {139, "0"}, {138, "(0)"}, {505, "0"}},
         CierraPagos,
         {137}},
        {"convenio: devolucion",
         c505,
         {{506, "(1,000)"}, {131, "300"}, {137, "1"}},
         {{138, "(1,300)"}, {139, "0"}, {505, "0"}},
         convenio,
         {144},
         {137, 141, 145}},
        {"convenio: aplicacion",
         c505,
         {{506, "(1,000)"}, {131, "300"}, {137, "2"}},
         {{138, "(1,000)"}, {139, "0"}, {505, "0"}},
         convenio,
         {},
         {137}},
        {"convenio por la opcion, sin eleccion",
         c505,
         {{506, "(1,000)"}, {131, "300"}},
         {{138, "(700)"}, {139, "0"}, {505, "0"}},
         [](Entorno& e) {
             // The option alone, with 804 unanswered, is enough to keep 137 closed. With no choice
             // made, 138 stays at the plain sum, "(700)".
             CierraPagos(e);
             e.elige("OptConvEstab", 1);
         },
         {},
         {137}},
        {"convenio a favor del fisco",
         c505,
         {{506, "500"}, {137, "1"}},
         {{138, "0"}, {139, "500"}, {505, "500"}},
         convenio,
         {141, 144, 145},
         {137}},
        // the balance comes from 506 as found; 504 and 506 are worked out again
        {"sector",
         c505,
         {{506, "(300)"}, {145, "7"}},
         {{504, "1,000"}, {506, "1,000"}, {138, "(300)"}, {139, "0"}, {145, ""}, {505, "0"}},
         Mineria("1,000"),
         {137, 141, 144},
         {145}},
        {"inafecto",
         c505,
         {{506, "2,500"}, {141, "1"}, {144, "2"}, {145, "3"}},
         {{141, ""}, {144, ""}, {145, ""}, {505, "0"}},
         [](Entorno& e) { e.identificacion[217] = "1"; },
         {},
         {141, 144, 145}},
        {"inafecto por la opcion",
         c505,
         {{138, "(5)"}, {139, "6"}, {142, "40"}},
         {{138, ""}, {139, ""}, {505, "40"}},
         [](Entorno& e) { e.elige("OptInafectacion", 1); },
         {},
         {141, 144, 145}},
        {"rectificacion que no abre",
         c505,
         {{506, "2,500"}},
         {{138, "0"}, {139, "2,500"}, {505, "2,500"}},
         [](Entorno& e) {
             // With both answers false the amounts are still written, but none of the four payment
             // boxes opens.
             CierraPagos(e);
             e.abiertoPorSi = false;
             e.condicionRectifica = false;
         },
         {},
         {137, 141, 144, 145}},
        {"rectificacion: el contribuyente no elige",
         c505,
         {{506, "(1,000)"}},
         {{138, "(1,000)"}, {139, "0"}, {505, "0"}},
         [](Entorno& e) {
             // Only the rectification condition is false here, so 144 opens while 137 stays closed
             // despite the balance in the taxpayer's favour.
             CierraPagos(e);
             e.condicionRectifica = false;
         },
         {144},
         {137, 141, 145}},
        {"cargando no escribe",
         c505,
         {{506, "2,500"}},
         {},
         [](Entorno& e) {
             // During a load the step must leave both texts and states alone; the boxes are closed
             // beforehand so that an opening would be noticed.
             CierraPagos(e);
             e.cargando = true;
         },
         {},
         {137, 141, 144, 145}},
    };
    for (const Caso& c : casos) Corre(c);
}

// 146 is 505 less the payments in 141 and 144 plus the interest in 145, by magnitude: 1,000 - 300
// - 100 + 50 gives "650". With 900 in 144 the sum is -150 and the floor gives "0". A text of
// spaces counts as blank here.
TEST(Deuda, SaldoDeLaDeudaYMontoAPagar) {
    const Paso c146 = calculo::Calcular146;
    const Caso casos[] = {
        {"con su piso en 0",
         c146,
         {{505, "1,000"}, {141, "300"}, {144, "900"}, {145, "50"}},
         {{146, "0"}}},
        {"pagos e intereses por su magnitud",
         c146,
         {{505, "1,000"}, {141, "(300)"}, {144, "100"}, {145, "-50"}},
         {{146, "650"}}},
        {"todo en blanco", c146, {{146, "9"}, {505, " "}}, {{146, ""}}},
        {"cargando no escribe", c146, {{505, "1,000"}}, {}, [](Entorno& e) { e.cargando = true; }},
    };
    for (const Caso& c : casos) Corre(c);

    // SaldoDeudaTrib returns its text and writes no box, so it is checked outside the table. It
    // adds 180 and 181, a blank one counting as 0, and stays blank while both are blank.
    Entorno e;
    EXPECT_EQ(calculo::SaldoDeudaTrib(e.cas), "");
    e.pon(180, "1200");
    EXPECT_EQ(calculo::SaldoDeudaTrib(e.cas), "1,200");
    e.pon(181, "5");
    EXPECT_EQ(calculo::SaldoDeudaTrib(e.cas), "1,205");
}

// The chain step by step: 157 is 155 less 156, 158 is 15 % of 155, 159 is 157 less 158 and 160
// comes from 159, each checked from given operands and not from the step before. In 160 the
// doubling comes before the rounding: 50,000 gives 2.5 twice, so "5", where rounding first would
// give 6.
TEST(ImpuestoTransacciones, CadaCasillaDeLaAnterior) {
    using namespace calculo;
    // The blank cases start from an old "9", so the expected blank is a real write. When 160 is
    // blank, 161 is cleared but 565 keeps its value; a negative 160 clears both. In "165 con
    // intereses", 5 - 10 + 20 - 1 gives "14".
    const Caso casos[] = {
        {"157",
         deCasillas<Calcular157>,
         {{155, "1,000,000"}, {156, "800,000"}},
         {{157, "200,000"}}},
        {"157 nunca negativo", deCasillas<Calcular157>, {{156, "2,000"}}, {{157, "0"}}},
        {"157 en blanco", deCasillas<Calcular157>, {{157, "9"}}, {{157, ""}}},
        {"158 el 15 %", deCasillas<Calcular158>, {{155, "1,000,000"}}, {{158, "150,000"}}},
        {"158 redondeado", deCasillas<Calcular158>, {{155, "1,000,001"}}, {{158, "150,000"}}},
        {"158 media unidad hacia arriba", deCasillas<Calcular158>, {{155, "10"}}, {{158, "2"}}},
        {"158 en blanco", deCasillas<Calcular158>, {{158, "9"}, {156, "5"}}, {{158, ""}}},
        {"159 el exceso",
         deCasillas<Calcular159>,
         {{157, "200,000"}, {158, "150,000"}},
         {{159, "50,000"}}},
        {"159 nunca negativo", deCasillas<Calcular159>, {{157, "0"}, {158, "150"}}, {{159, "0"}}},
        {"159 en blanco", deCasillas<Calcular159>, {{159, "9"}}, {{159, ""}}},
        {"160 dos veces 0.005 %", deCasillas<Calcular160>, {{159, "50,000"}}, {{160, "5"}}},
        {"160 redondeado", deCasillas<Calcular160>, {{159, "12,345"}}, {{160, "1"}}},
        {"160 media unidad hacia arriba", deCasillas<Calcular160>, {{159, "5,000"}}, {{160, "1"}}},
        {"160 de una base negativa: blanco",
         deCasillas<Calcular160>,
         {{159, "(10)"}, {160, "9"}},
         {{160, ""}}},
        {"161 y su copia en 565",
         deCasillas<Calcular161>,
         {{160, "85"}},
         {{161, "85"}, {565, "85"}}},
        {"161 negativo blanquea ambos",
         deCasillas<Calcular161>,
         {{160, "-3"}, {161, "9"}, {565, "9"}},
         {{161, ""}, {565, ""}}},
        {"161 en blanco deja 565", deCasillas<Calcular161>, {{161, "9"}, {565, "9"}}, {{161, ""}}},
        {"165 con su piso en 0", deCasillas<Calcular165>, {{565, "5"}, {163, "10"}}, {{165, "0"}}},
        {"165 con intereses",
         deCasillas<Calcular165>,
         {{565, "5"}, {163, "(10)"}, {164, "20"}, {143, "-1"}},
         {{165, "14"}}},
        {"165 en blanco", deCasillas<Calcular165>, {{165, "9"}}, {{165, ""}}},
    };
    for (const Caso& c : casos) Corre(c);
}

// Closing clears the debt box, 565 or 505, and sets the payment, 181 or 180, to "0". Opening does
// not undo this and gives back only some boxes: 161 stays closed for one tax, and 137 to 139 for
// the other.
TEST(ImpuestoTransacciones, AbreYCierraLosPagosDeCadaImpuesto) {
    // The flag is captured by value because the returned step runs after this call has ended.
    const auto itf = [](bool abre) {
        return [abre](calculo::Calculo& c) { calculo::HabilitaCasillasITF(c.cas, abre); };
    };
    const auto renta = [](bool abre) {
        return [abre](calculo::Calculo& c) { calculo::HabilitaCasillasRenta(c.cas, abre); };
    };
    // Uses the real closing step to prepare an opening case. It runs before the trace starts, so
    // its writes do not count against the empty list expected.
    const auto cerrado = [](void (*cierra)(Casillas&, bool)) {
        return [cierra](Entorno& e) { cierra(e.cas, false); };
    };
    // closing leaves nothing to pay and no debt; opening writes nothing
    const Caso casos[] = {
        {"cierra el ITF",
         itf(false),
         {{565, "7"}, {181, "30"}},
         {{565, ""}, {181, "0"}},
         {},
         {},
         {161, 163, 181, 143, 164}},
        {"abre el ITF",
         itf(true),
         {},
         {},
         cerrado(calculo::HabilitaCasillasITF),
         {163, 181, 143, 164},
         {161}},
        {"cierra la renta",
         renta(false),
         {{505, "400"}},
         {{505, ""}, {180, "0"}},
         {},
         {},
         {137, 138, 139, 144, 180, 141, 145}},
        {"abre la renta sin tocar 137 a 139",
         renta(true),
         {},
         {},
         cerrado(calculo::HabilitaCasillasRenta),
         {144, 180, 141, 145},
         {137, 138, 139}},
    };
    for (const Caso& c : casos) Corre(c);
}
