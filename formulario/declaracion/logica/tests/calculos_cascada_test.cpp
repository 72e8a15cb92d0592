// The cascade's order on a box model alone: per row a keystroke, the steps
// its row and the rows it reaches run (the step trace), the writes they make
// in their order (the box model's trace) and what the rules do to the rest
// of the form.
#include <gtest/gtest.h>

#include <functional>

#include "formulario/declaracion/logica/calculos/cascada.h"
#include "formulario/declaracion/logica/tests/entorno_prueba.h"
#include "pruebas/suite_prueba.h"

using namespace declaracion;
using calculo::prueba::Entorno;
using Cajas = std::vector<std::pair<int, QString>>;

namespace {

struct Caso {
    const char* nombre;
    int casilla;
    QString texto;
    QStringList pasos;
    Cajas escrituras;
    std::function<void(Entorno&)> prepara = {};
    QStringList actos = {};
    QStringList preguntas = {};
    std::vector<int> focos = {};
};

void Corre(const Caso& c, datos::Base& base) {
    SCOPED_TRACE(c.nombre);
    Entorno e;
    e.base = &base;
    calculo::Memoria memoria;
    QString totalSaldo, tasa;
    bool cargada[16] = {};
    QStringList pasos;
    calculo::Cascada cascada{memoria, {totalSaldo, cargada}, tasa, &pasos};
    e.cas.Change = [&](int n) { calculo::CambiaCasilla(e.calculo(), cascada, n); };
    if (c.prepara) c.prepara(e);
    e.rastrea();
    e.pon(c.casilla, c.texto);
    EXPECT_EQ(pasos, c.pasos);
    EXPECT_EQ(e.escrituras(), c.escrituras);
    EXPECT_EQ(QStringList(e.actos.begin(), e.actos.end()), c.actos);
    QStringList preguntas;
    for (const auto& p : e.preguntas) preguntas << p.texto;
    EXPECT_EQ(preguntas, c.preguntas);
    EXPECT_EQ(e.focos, c.focos);
}

void Plan1(Entorno& e) { e.elige("OptPlan", 1); }
void Carga(Entorno& e) { e.cargando = true; }

TEST(CascadaOrden, Filas) {
    // the fixed-asset totals of the balance rows read the database
    pruebas::SuitePrueba suite({.instalar = true});
    const Caso casos[] = {
        // Each write runs its row at once, nested: 157's whole chain down to
        // 165 before 155's second step writes 158, which runs it again.
        {"anidada",
         155,
         "100,000",
         {"155:Calcular157()", "157:Calcular159()", "159:Calcular160()", "160:Calcular161()",
          "161:Calcular165()", "565:Calcular165()", "155:Calcular158()", "158:Calcular159()",
          "159:Calcular160()", "160:Calcular161()", "161:Calcular165()", "565:Calcular165()"},
         {{155, "100,000"},
          {157, "100,000"},
          {159, "100,000"},
          {160, "10"},
          {161, "10"},
          {565, "10"},
          {165, "10"},
          {158, "15,000"},
          {159, "85,000"},
          {160, "9"},
          {161, "9"},
          {565, "9"},
          {165, "9"}}},
        // A balance row runs only under its plan.
        {"otro plan", 300, "100", {}, {{300, "100"}}, [](Entorno& e) { e.elige("OptPlan", 2); }},
        // The parentheses step is 303's alone, and its rewrite runs the row again.
        {"solo 303",
         303,
         "500",
         {"303:Calcular330()", "303:Calcular317417(\"317\")", "303:Calcular328428(\"328\")",
          "303:ReglaParentesis(box)", "303:Calcular330()", "303:Calcular317417(\"317\")",
          "303:Calcular328428(\"328\")", "303:ReglaParentesis(box)"},
         {{303, "500"}, {330, "(500)"}, {303, "(500)"}},
         Plan1},
        {"no 304",
         304,
         "500",
         {"304:Calcular330()", "304:Calcular317417(\"317\")", "304:Calcular328428(\"328\")"},
         {{304, "500"}, {330, "500"}},
         Plan1},
        // A load ends the row at its marker; the nested row of 506 runs whole.
        {"cargando",
         124,
         "10",
         {"124:Calcular506()", "506:Regla279()"},
         {{124, "10"}, {506, "(10)"}},
         Carga},
        {"sin cargar",
         124,
         "10",
         {"124:Calcular506()", "506:Regla279()", "124:Calcular505_138y139()", "138:Calcular146()",
          "139:Calcular146()", "505:Calcular146()", "124:Calcular146()"},
         {{124, "10"}, {506, "(10)"}, {138, "(10)"}, {139, "0"}, {505, "0"}, {146, "0"}}},
        // The rules' acts on the form, in their order.
        {"arrastre",
         107,
         "(5,000)",
         {"107:Calcular108(\"108\")", "107:Calcular110y111()", "107:Calcular108(\"108\")",
          "107:ReglaArrastre()"},
         {{107, "(5,000)"}},
         Carga,
         {"marco 1", "arrastre"}},
        {"pago", 180, "0", {"180:ReglaFormaPago()"}, {{180, "0"}}, {}, {"pago E", "importe 0"}},
        {"ruc",
         208,
         "20100000002",
         {"208:ReglaRuc(box)"},
         {{208, "20100000002"}},
         {},
         {"ruc 208"},
         {"El RUC no es Válido."},
         {208}},
    };
    for (const Caso& c : casos) Corre(c, suite.base());
}

}  // namespace
