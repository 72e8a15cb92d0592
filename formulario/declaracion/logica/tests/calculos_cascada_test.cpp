// The cascade's order on a box model alone: per row a keystroke, the steps
// its row and the rows it reaches run (the step trace), the writes they make
// in their order (the box model's trace) and what the rules do to the rest
// of the form.
#include <gtest/gtest.h>

#include <functional>

#include "formulario/declaracion/logica/calculos/cascada.h"
#include "formulario/declaracion/logica/tests/entorno_prueba.h"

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
    QStringList actos = {};
    std::function<void(Entorno&)> prepara = {};
};

void Corre(const Caso& c) {
    SCOPED_TRACE(c.nombre);
    Entorno e;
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
}

TEST(CascadaOrden, Filas) {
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
    };
    for (const Caso& c : casos) Corre(c);
}

}  // namespace
