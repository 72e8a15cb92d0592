// The credit boxes that total their assistants' rows, on a box model over a
// test suite's database, without a window.
#include <gtest/gtest.h>

#include <vector>

#include "comun/datos/datos.h"
#include "formulario/declaracion/logica/calculos/creditos.h"
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/tests/entorno_prueba.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

using namespace declaracion;

namespace {

TEST(CalculosCreditos, TotalesDeLosAsistentesPorPeriodo) {
    pruebas::SuitePrueba suite({.instalar = true});
    datos::Base& db = suite.base();
    // One assistant row. The last two amounts default to blank, so a case that names only the
    // first still inserts a full row.
    struct Fila {
        const char *periodo, *tipo, *saluti, *compen = "", *otrcre = "";
    };
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        // Expected texts, compared to the letter: a blank means no rows for that box, while "(0)"
        // means there were rows but their sum fell below zero, as -100 + 20 does.
        const char *c126, *c128, *c130, *c131;
        // The year decides which periods count: under 2019 the row of 201903 enters and that of
        // 201806 does not, so 128 shows "(5)" and not "(12)".
        const char* ejercicio = "2018";
    } casos[] = {
        {"sin filas", {}, "", "", "", ""},
        // 128 adds its six amounts; the others their first one
        {"seis columnas en 128", {{"201803", "4", "100", "20", "3"}}, "", "(123)", "", ""},
        {"un tipo por casilla",
         {{"201802", "7", "30", "1", "1"}, {"201802", "8", "4", "9", ""}},
         "(30)",
         "",
         "(4)",
         ""},
        {"total negativo", {{"201801", "4", "-100", "20"}}, "", "(0)", "", ""},
        // the year's twelve months and the next year's first four
        {"periodos",
         {{"201801", "9", "1"}, {"201904", "9", "5"}, {"201905", "9", "7"}, {"201712", "9", "9"}},
         "",
         "",
         "",
         "(6)"},
        // each period rounded before it adds
        {"redondeo", {{"201802", "8", "10.5"}, {"201803", "8", "-10.4"}}, "", "", "(1)", ""},
        {"otro ejercicio", {{"201903", "4", "5"}, {"201806", "4", "7"}}, "", "(5)", "", "", "2019"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database, so the rows of the case before must go first or they would
        // add to this one's totals.
        db.ejecuta("DELETE FROM TMPACTA");
        for (const Fila& f : c.filas)
            pruebas::InsertaFila(db, "TMPACTA",
                                 {{"per_pag", f.periodo},
                                  {"tipo_asist", f.tipo},
                                  {"saluti", f.saluti},
                                  {"compen", f.compen},
                                  {"otrcre", f.otrcre}});
        Casillas cas;
        calculo::prueba::Entorno e;
        e.base = &db;
        e.ejercicio = c.ejercicio;
        // The four boxes start with a text that is no total, so the blanks expected in "sin filas"
        // prove that the step cleared the box and did not just skip it.
        for (int n : {126, 128, 130, 131}) cas.txtValor[n].setText("x");
        // One context serves the four steps. Since each case checks the four boxes, a row counted
        // under the wrong type shows up: type 7 goes to 126, 4 to 128, 8 to 130 and 9 to 131.
        const calculo::Calculo calc = e.calculo(cas);
        calculo::Calcular126(calc, 126);
        calculo::Calcular128(calc, 128);
        calculo::Calcular130(calc, 130);
        calculo::Calcular131(calc, 131);
        EXPECT_EQ(cas.txtValor[126].Text(), QString(c.c126));
        EXPECT_EQ(cas.txtValor[128].Text(), QString(c.c128));
        EXPECT_EQ(cas.txtValor[130].Text(), QString(c.c130));
        EXPECT_EQ(cas.txtValor[131].Text(), QString(c.c131));
    }
}

}  // namespace
