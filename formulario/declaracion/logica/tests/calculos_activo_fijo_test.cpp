// The fixed-asset class totals on a box model over a test suite's database,
// without a window.
#include <gtest/gtest.h>

#include <vector>

#include "comun/datos/datos.h"
#include "formulario/declaracion/logica/calculos/activo_fijo.h"
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/tests/entorno_prueba.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

using namespace declaracion;

namespace {

TEST(CalculosActivoFijo, TotalPorClase) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    struct Fila {
        const char *tabla, *casilla, *clase, *saldo;
        const char* correl = nullptr;
    };
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        bool enviada;
        const char *c317, *c328;
    } casos[] = {
        {"sin filas", {}, false, "", ""},
        {"ceros",
         {{"FKXEMOV_IME", "317", "1", "0"}, {"FKXEMOVDA_IME", "328", "1", ""}},
         false,
         "0",
         "(0)"},
        // classes 1 to 10 add; 11 to 15 are read and left out; 16 counts nothing
        {"clases",
         {{"FKXEMOV_IME", "317", "1", "1234.5"},
          {"FKXEMOV_IME", "317", "10", "1,233,332"},
          {"FKXEMOV_IME", "317", "11", "500"},
          {"FKXEMOV_IME", "317", "16", "500"},
          {"FKXEMOVDA_IME", "328", "2", "1234567"},
          {"FKXEMOV_IME", "380", "2", "9"}},
         false,
         "1,234,567",
         "(1,234,567)"},
        // only the history rows of its correlative
        {"enviada",
         {{"FKXEMOV_IME", "317", "1", "5"},
          {"HFKXEMOV_IME", "317", "1", "6", "003"},
          {"HFKXEMOV_IME", "317", "2", "7", "004"}},
         true,
         "6",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* t : {"FKXEMOV_IME", "FKXEMOVDA_IME", "HFKXEMOV_IME"})
            db.ejecuta(QStringLiteral("DELETE FROM ") + t);
        for (const Fila& f : c.filas) {
            QVariantMap v{{"casilla", f.casilla}, {"claseact", f.clase}, {"saldofin", f.saldo}};
            if (f.correl) v["correl"] = f.correl;
            pruebas::InsertaFila(db, f.tabla, v);
        }
        Casillas cas;
        calculo::prueba::Entorno e;
        e.base = &db;
        e.historico = c.enviada;
        e.correlativo = c.enviada ? "003" : "";
        cas.txtValor[317].setText("x");
        cas.txtValor[328].setText("x");
        calculo::Calcular317417(e.calculo(cas), "317");
        calculo::Calcular328428(e.calculo(cas), "328");
        EXPECT_EQ(cas.txtValor[317].Text(), QString(c.c317));
        EXPECT_EQ(cas.txtValor[328].Text(), QString(c.c328));
    }
}

}  // namespace
