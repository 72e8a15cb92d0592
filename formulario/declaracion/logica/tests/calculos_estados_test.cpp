// The income statement and the balance sheet on a box model alone: per case
// the operand boxes, the step, and the writes it makes, in their order.
#include <gtest/gtest.h>

#include "formulario/declaracion/logica/calculos/balance_general.h"
#include "formulario/declaracion/logica/calculos/estado_resultados.h"
#include "formulario/declaracion/logica/tests/entorno_prueba.h"

using namespace declaracion;
using Cajas = std::vector<std::pair<int, QString>>;

namespace {

// The steps here need only the boxes, so a plain function pointer is enough and no form answers
// are prepared.
struct Caso {
    const char* nombre;
    void (*calcula)(Casillas&);
    Cajas antes;       // operand boxes (and results already shown)
    Cajas escrituras;  // the stored writes, in order
};

// The operands go in before the trace starts, so the list compared holds the step's writes alone.
// An extra, missing or reordered write fails the case.
void Corre(const Caso& c) {
    SCOPED_TRACE(c.nombre);
    calculo::prueba::Entorno e;
    for (const auto& [n, t] : c.antes) e.pon(n, t);
    e.rastrea();
    c.calcula(e.cas);
    EXPECT_EQ(e.escrituras(), c.escrituras);
}

}  // namespace

// Each result has a profit box and a loss box, and both get a text: the side that does not apply
// shows "0" or "(0)". The next step reads both, so a loss carries on: 467 at "(400)" with no
// expenses gives 471 "(400)".
TEST(EstadoResultados, CadaPasoEscribeSuParUtilidadAntesQuePerdida) {
    using namespace calculo;
    // Sales and expenses count by magnitude, so -300 in 468 is taken off like 300: 1,000 - 300 -
    // 200 gives "500". In "ingresos suman y gastos restan" the operands net to -1,000, hence 9,000
    // from 10,000. Calcular487y489 writes four boxes, its own pair first and then the copies in
    // 100 and 101, so a loss of 1,500 with 500 more in 486 puts "(2,000)" in both 489 and 101.
    const Caso casos[] = {
        {"ventas netas nunca negativas",
         Calcular463,
         {{461, "1,000"}, {462, "1,500"}},
         {{463, "0"}}},
        {"operandos por su magnitud",
         Calcular463,
         {{461, "(1,000)"}, {462, "-200"}},
         {{463, "800"}}},
        {"sin operandos", Calcular463, {}, {{463, "0"}}},
        {"utilidad bruta",
         Calcular466y467,
         {{463, "1,500"}, {464, "1,000"}},
         {{466, "500"}, {467, "(0)"}}},
        {"perdida bruta",
         Calcular466y467,
         {{463, "1,500"}, {464, "2,000"}},
         {{466, "0"}, {467, "(500)"}}},
        {"resultado cero",
         Calcular466y467,
         {{463, "700"}, {464, "700"}},
         {{466, "0"}, {467, "(0)"}}},
        {"gasto negativo resta igual",
         Calcular470y471,
         {{466, "1,000"}, {467, "(0)"}, {468, "-300"}, {469, "200"}},
         {{470, "500"}, {471, "(0)"}}},
        {"perdida de la etapa anterior",
         Calcular470y471,
         {{466, "0"}, {467, "(400)"}},
         {{470, "0"}, {471, "(400)"}}},
        {"ingresos suman y gastos restan",
         Calcular484y485,
         {{470, "10,000"},
          {472, "1,000"},
          {473, "200"},
          {475, "300"},
          {476, "400"},
          {477, "500"},
          {478, "600"},
          {480, "700"},
          {481, "(800)"},
          {483, "900"}},
         {{484, "9,000"}, {485, "(0)"}}},
        {"perdida con separadores",
         Calcular484y485,
         {{470, "0"}, {471, "(1,000)"}, {483, "1,234,567"}},
         {{484, "0"}, {485, "(1,235,567)"}}},
        {"perdida antes del impuesto copiada a 100 y 101",
         Calcular487y489,
         {{484, "0"}, {485, "(1,500)"}, {486, "500"}},
         {{487, "0"}, {489, "(2,000)"}, {100, "0"}, {101, "(2,000)"}}},
        {"utilidad antes del impuesto copiada a 100 y 101",
         Calcular487y489,
         {{484, "2,300"}, {486, "300"}},
         {{487, "2,000"}, {489, "(0)"}, {100, "2,000"}, {101, "(0)"}}},
        {"perdida del ejercicio",
         Calcular492y493,
         {{487, "0"}, {489, "(2,000)"}, {490, "100"}},
         {{492, "0"}, {493, "(2,100)"}}},
        {"utilidad del ejercicio",
         Calcular492y493,
         {{487, "2,000"}, {489, "(0)"}, {490, "500"}},
         {{492, "1,500"}, {493, "(0)"}}},
        // a text equal to the box's is not written again
        {"solo lo que cambia",
         Calcular466y467,
         {{466, "500"}, {463, "1,500"}, {464, "1,000"}},
         {{467, "(0)"}}},
    };
    // Each case runs on its own boxes, so a step sees only the operands its case lists and the
    // order of the table does not matter.
    for (const Caso& c : casos) Corre(c);
}

// Two rules differ from total to total. 330, 342 and 390 stay blank without operands, while 356
// and 358 give "0". Negative results take parentheses in 330 and 426 but a minus sign in 342 and
// 412, so the expected texts cannot be swapped between them.
TEST(BalanceGeneral, TotalesConYSinReglaDeBlancos) {
    using namespace calculo;
    // Deductions count by magnitude: 5,000 - 1,000 - 234 - 5,000 gives "(1,234)" in 330, and 390
    // takes 1,500 off 10,000 and adds 1 for "8,501". 418 keeps its sign, so 1,000 - 100 - 100 - 50
    // - 50 gives "700" in 425. For 412 a text of spaces is an operand worth 0, not a blank. The
    // "9" already shown in the blank cases makes the clearing a visible write.
    const Caso casos[] = {
        {"330 vacio sin partidas", Calcular330, {{330, "9"}}, {{330, ""}}},
        {"330 con un cero", Calcular330, {{300, "0"}}, {{330, "0"}}},
        {"303 resta su magnitud", Calcular330, {{300, "1,000"}, {303, "(500)"}}, {{330, "500"}}},
        {"303 negativo resta igual", Calcular330, {{300, "1,000"}, {303, "-500"}}, {{330, "500"}}},
        {"300 con su signo", Calcular330, {{300, "-500"}, {301, "200"}}, {{330, "(300)"}}},
        {"330 depreciacion y amortizacion",
         Calcular330,
         {{329, "5,000"}, {328, "1,000"}, {326, "(234)"}, {327, "-5,000"}},
         {{330, "(1,234)"}}},
        {"342 vacio sin partidas", Calcular342, {{342, "9"}}, {{342, ""}}},
        {"342 negativo con signo menos", Calcular342, {{331, "(1,234)"}}, {{342, "-1,234"}}},
        {"356 sin regla de blancos", Calcular356, {}, {{356, "0"}}},
        {"356 resultados negativos",
         Calcular356,
         {{344, "5,000"}, {353, "(2,000)"}, {355, "500"}},
         {{356, "2,500"}}},
        {"358 lee 342 vacio como 0", Calcular358, {{356, "1,000"}}, {{358, "1,000"}}},
        {"358 sin operandos", Calcular358, {}, {{358, "0"}}},
        {"390 vacio sin partidas", Calcular390, {{390, "9"}}, {{390, ""}}},
        {"390 resta sus cinco estimaciones",
         Calcular390,
         {{359, "10,000"},
          {367, "100"},
          {376, "(200)"},
          {383, "300"},
          {386, "-400"},
          {387, "500"},
          {389, "1"}},
         {{390, "8,501"}}},
        {"412 un texto de espacios no es blanco", Calcular412, {{405, "  "}}, {{412, "0"}}},
        {"412 negativo con signo menos", Calcular412, {{401, "-1,234"}}, {{412, "-1,234"}}},
        {"425 suma 418 con su signo",
         Calcular425,
         {{414, "1,000"}, {417, "100"}, {418, "(100)"}, {422, "-50"}, {424, "50"}},
         {{425, "700"}}},
        {"426 en parentesis", Calcular426, {{412, "-1,234"}}, {{426, "(1,234)"}}},
    };
    for (const Caso& c : casos) Corre(c);
}
