// The fixed-asset class totals on a box model over a test suite's database,
// without a window.
#include <gtest/gtest.h>

#include "comun/datos/datos.h"
#include "formulario/declaracion/logica/calculos/activo_fijo.h"
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/tests/casos_activo_fijo.h"
#include "formulario/declaracion/logica/tests/entorno_prueba.h"
#include "pruebas/suite_prueba.h"

using namespace declaracion;

namespace {

TEST(CalculosActivoFijo, TotalPorClase) {
    // The database is set up once for the whole table of cases; the boxes and the environment are
    // new in each pass, so no box text carries over.
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    for (const prueba::CasoActivoFijo& c : prueba::CasosActivoFijo()) {
        SCOPED_TRACE(c.nombre);
        prueba::SiembraActivoFijo(db, c);
        Casillas cas;
        calculo::prueba::Entorno e;
        e.base = &db;
        // A sent case is worked out as historical, under correlative "003"; the others go with an
        // empty correlative.
        e.historico = c.enviada;
        e.correlativo = c.enviada ? "003" : "";
        // The "x" shows whether the step wrote at all: without it, a total left unwritten would
        // look the same as one written blank.
        cas.txtValor[317].setText("x");
        cas.txtValor[328].setText("x");
        calculo::Calcular317417(e.calculo(cas), "317");
        calculo::Calcular328428(e.calculo(cas), "328");
        EXPECT_EQ(cas.txtValor[317].Text(), QString(c.c317));
        EXPECT_EQ(cas.txtValor[328].Text(), QString(c.c328));
    }
}

}  // namespace
