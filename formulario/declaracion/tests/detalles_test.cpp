// Boxes that follow rows: additions and deductions with their snapshot and
// restore, 106/107/120, the assistant totals, the loss compensation and the
// fixed-asset class totals, over rows seeded in working, stored and history
// tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "comun/datos/datos.h"
#include "formulario/declaracion/logica/tests/casos_activo_fijo.h"
#include "formulario/declaracion/tests/forma_prueba.h"

using namespace declaracion;
using prueba::kRuc;

namespace {

// The fixture is at once the database suite and one form. Tests that go through independent cases
// seed rows here and read them through a fresh local form, p, over the same database, so that no
// box keeps a value from the case before.
struct Detalles : ::testing::Test, prueba::SuiteMotor, prueba::Forma {
    datos::Base& db() { return suite.base(); }
    // A missing row and a stored empty amount both come back as "", so a check against "" does not
    // prove that a row is gone; counting with filas does.
    QString valor(const QString& tabla, const QString& casilla) {
        return db()
            .escalar("SELECT i_valor FROM " + tabla + " WHERE casilla = ?", {casilla})
            .toString();
    }
    int filas(const QString& tabla) {
        return db().escalar("SELECT COUNT(*) FROM " + tabla).toInt();
    }
    void vacia(const QString& tabla) { db().ejecuta("DELETE FROM " + tabla); }
};

TEST_F(Detalles, AdicionesYDeduccionesDesdeSusFilas) {
    struct Fila {
        const char* tabla;
        const char* casilla;
        const char* valor;
    };
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        const char *c103, *c105;
    } casos[] = {
        {"sin filas", {}, "", ""},
        {"importe vacio", {{"DET", "520", ""}}, "0", ""},
        {"conjuntos",
         {{"DET", "546", "1,000"},
          {"DET", "590", "10.5"},
          {"DET", "744", "-20"},
          {"DET", "743", "300"},
          {"DET", "600", "1"},
          {"DET", "752", "2"},
          {"DET", "555", "99"},
          {"DET", "100", "99"}},
         "991",
         "303"},
        {"suma negativa", {{"DET", "727", "-1234"}}, "-1,234", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia("DET");
        for (const Fila& f : c.filas) fila(f.tabla, {{"casilla", f.casilla}, {"i_valor", f.valor}});
        prueba::Forma p;
        // The "x" stands for old content: where the expected text is empty, the check passes only
        // if the calculation really blanked the box.
        p.pon(103, "x");
        p.pon(105, "x");
        p.form.Calcular103105("103");
        p.form.Calcular103105("105");
        EXPECT_EQ(p.t(103), c.c103);
        EXPECT_EQ(p.t(105), c.c105);
    }
    // A sent declaration reads its correlative's history rows only.
    vacia("DET");
    // Three rows compete and one may count: the 5 of the working table and the 9 of correlative
    // 004 must stay out, or 103 would show 75, 79 or 84 instead of 70.
    fila("DET", {{"casilla", "520"}, {"i_valor", "5"}});
    fila("HDET", {{"casilla", "745"}, {"i_valor", "70"}, {"correl", "003"}});
    fila("HDET", {{"casilla", "746"}, {"i_valor", "9"}, {"correl", "004"}});
    form.Contexto.DesdeHistorico = true;
    form.Contexto.Correlativo = "003";
    form.Calcular103105("103");
    EXPECT_EQ(t(103), "70");
}

// The result is profit or loss plus additions less deductions. 5,000 + 1,000 - 2,000 = 4,000 goes
// to 106, with 107 at (0); -3,000 + 500 = -2,500 goes to 107, with 106 at 0. An exact zero is no
// loss, so box 120 closes and empties as it does after a profit.
TEST_F(Detalles, Casillas106y107Y120) {
    struct Caso {
        const char* nombre;
        const char *a520, *a547, *c100, *c101;
        const char *c106, *c107;
        bool habilita120;
    } casos[] = {
        {"utilidad", "1000", "2000", "5,000", "", "4,000", "(0)", false},
        {"perdida", "500", nullptr, "", "(3,000)", "0", "(2,500)", true},
        {"cero", "1000", nullptr, "", "(1,000)", "0", "(0)", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia("DET");
        if (c.a520) fila("DET", {{"casilla", "520"}, {"i_valor", c.a520}});
        if (c.a547) fila("DET", {{"casilla", "547"}, {"i_valor", c.a547}});
        prueba::Forma p;
        p.pon(120, "9");
        p.pon(101, c.c101);
        p.pon(100, c.c100);
        EXPECT_EQ(p.t(106), c.c106);
        EXPECT_EQ(p.t(107), c.c107);
        EXPECT_EQ(p.form.txtValor[120].Enabled(), c.habilita120);
        if (!c.habilita120) {
            EXPECT_EQ(p.t(120), "");
        }
        // Box 120 alone follows the same result.
        p.form.txtValor[120].setEnabled(!c.habilita120);
        p.form.Activar120();
        EXPECT_EQ(p.form.txtValor[120].Enabled(), c.habilita120);
    }
    // All four empty: 106 and 107 empty, 120 keeps its state.
    vacia("DET");
    pon(100, "1");
    // This comes after the 1 typed in box 100 because a profit closes box 120. The empty result
    // that follows must then leave it open.
    form.txtValor[120].setEnabled(true);
    pon(100, "");
    EXPECT_EQ(t(106), "");
    EXPECT_EQ(t(107), "");
    EXPECT_TRUE(form.txtValor[120].Enabled());
    pon(106, "5");
    form.RefrescarPor();
    EXPECT_EQ(t(106), "");
    // The cascade of box 101 replaces this 5 before RefrescarPor runs, giving 0 and (1); the call
    // must then keep both.
    pon(106, "5");
    pon(101, "(1)");
    form.RefrescarPor();  // not all empty: nothing changes
    EXPECT_EQ(t(106), "0");
    EXPECT_EQ(t(107), "(1)");
}

// The snapshot keeps each amount's text as stored, indexed by box number. The restore puts the
// details back from it in plain signed form, so "(50)" returns as "-50". Box 521, added after the
// snapshot, goes away, and 110, outside both sets, is not touched.
TEST_F(Detalles, InstantaneaYRestauracion) {
    form.Contexto.ModoApertura = 1;
    fila("DET", {{"casilla", "520"}, {"i_valor", "100"}});
    fila("DET", {{"casilla", "547"}, {"i_valor", "(50)"}});
    fila("DET", {{"casilla", "530"}, {"i_valor", " "}});
    fila("DET", {{"casilla", "110"}, {"i_valor", "8"}});
    form.ObtengoCas103(kRuc);
    form.ObtengoCas105(kRuc);
    EXPECT_EQ(form.Cas103[520], "100");
    EXPECT_EQ(form.Cas105[547], "(50)");
    // The assistants change the stored details after the snapshot.
    db().ejecuta("DELETE FROM DET WHERE casilla IN ('520', '547')");
    fila("DET", {{"casilla", "521"}, {"i_valor", "7"}});
    form.CuadroCasilla103105(kRuc);
    EXPECT_EQ(valor("DET", "520"), "100");
    EXPECT_EQ(valor("DET", "547"), "-50");
    EXPECT_EQ(valor("DET", "521"), "");
    EXPECT_EQ(valor("DET", "530"), "");  // a blank entry is deleted, not written back
    EXPECT_EQ(valor("DET", "110"), "8");
    // The three are 520, 547 and 110. The count is needed because valor would also give "" for 521
    // or 530 if a blank row had stayed.
    EXPECT_EQ(filas("DET"), 3);
    EXPECT_TRUE(esc.textos().isEmpty());

    // A failure midway leaves the details as they were, told once.
    db().ejecuta("DELETE FROM DET WHERE casilla = '520'");
    // The trigger makes the restore fail at 547. With 520 deleted just before, a half-done restore
    // would show as 520 back or 547 lost, so deletes and inserts have to be undone together.
    db().ejecuta(
        "CREATE TRIGGER falla BEFORE INSERT ON DET WHEN NEW.casilla = '547' "
        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    form.CuadroCasilla103105(kRuc);
    EXPECT_EQ(valor("DET", "520"), "");
    EXPECT_EQ(valor("DET", "547"), "-50");
    EXPECT_EQ(esc.textos().size(), 1);
}

TEST_F(Detalles, TotalesDeLosAsistentes) {
    struct Fila {
        const char *periodo, *tipo, *saluti, *compen = "", *otrcre = "";
    };
    // Types 7, 4, 8 and 9 feed 126, 128, 130 and 131. Box 128 adds compen and otrcre to saluti
    // (100 + 20 + 3 = 123), but 126 leaves compen out (30, not 31). A negative total, -100 + 20,
    // becomes (0). For 131, period 201904 counts while 201905 and 201712 do not. In "redondeo"
    // rounding comes before adding: 11 - 10 = 1, where the sum 0.1 would round to 0.
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        const char *c126, *c128, *c130, *c131;
    } casos[] = {
        {"sin filas", {}, "", "", "", ""},
        {"seis columnas en 128", {{"201803", "4", "100", "20", "3"}}, "", "(123)", "", ""},
        {"total negativo", {{"201801", "4", "-100", "20", ""}}, "", "(0)", "", ""},
        {"periodos",
         {{"201904", "9", "5", "", ""}, {"201905", "9", "7", ""}, {"201712", "9", "9"}},
         "",
         "",
         "",
         "(5)"},
        {"redondeo",
         {{"201802", "8", "10.5", "", ""}, {"201803", "8", "-10.4", "", ""}},
         "",
         "",
         "(1)",
         ""},
        {"un tipo por casilla",
         {{"201802", "7", "30", "1", ""}, {"201802", "8", "4", "", ""}},
         "(30)",
         "",
         "(4)",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia("TMPACTA");
        for (const Fila& f : c.filas)
            fila("TMPACTA", {{"per_pag", f.periodo},
                             {"tipo_asist", f.tipo},
                             {"saluti", f.saluti},
                             {"compen", f.compen},
                             {"otrcre", f.otrcre}});
        prueba::Forma p;
        for (int n : {126, 128, 130, 131}) p.pon(n, "x");
        p.form.Calcular126(126);
        p.form.Calcular128(128);
        p.form.Calcular130(130);
        p.form.Calcular131(131);
        EXPECT_EQ(p.t(126), c.c126);
        EXPECT_EQ(p.t(128), c.c128);
        EXPECT_EQ(p.t(130), c.c130);
        EXPECT_EQ(p.t(131), c.c131);
    }
    // A typed amount is replaced at once by the rows' total.
    vacia("TMPACTA");
    // The row fills pago_iean_r alone, another of the columns that 128 adds; those left out add
    // nothing to the 8.
    fila("TMPACTA", {{"per_pag", "201806"}, {"tipo_asist", "4"}, {"pago_iean_r", "8"}});
    pon(128, "55");
    EXPECT_EQ(t(128), "(8)");
}

// The total is 10,000 + 5,000 - 500 + 1,234.5 = 15,734.5, rounded to 15,735. The pending 885, the
// 895 and this year's loss in 107 are not part of it. Typing the loss starts the cascade, which
// also puts 885 to 0 in the table and leaves 895 as it was.
TEST_F(Detalles, CompensacionDePerdidas) {
    fila("TMPFKZEDET", {{"casilla", "881"}, {"i_valor", "10000"}});
    fila("TMPFKZEDET", {{"casilla", "837"}, {"i_valor", "5000"}});
    fila("TMPFKZEDET", {{"casilla", "885"}, {"i_valor", "3000"}});
    fila("TMPFKZEDET", {{"casilla", "895"}, {"i_valor", "7"}});
    fila("TMPFKZEDET", {{"casilla", "882"}, {"i_valor", "0"}});
    fila("TMPFKZEDET", {{"casilla", "883"}, {"i_valor", "-500"}});
    fila("TMPFKZEDET", {{"casilla", "884"}, {"i_valor", "1234.5"}});
    pon(107, "(1,234)");
    EXPECT_EQ(t(108), "(15,735)");
    EXPECT_EQ(form.TxtTotalSaldo, "15735");
    // Flags 0 to 3 stand for boxes 881 to 884 and flag 15 for 837. A flag is set by an amount
    // other than zero, even a negative one such as 883's; the 0 of 882 leaves its flag down.
    bool esperadas[16] = {true, false, true, true};
    esperadas[15] = true;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(form.PerdidaCargada[i], esperadas[i]) << i;
    EXPECT_EQ(valor("TMPFKZEDET", "885"), "0");
    EXPECT_EQ(valor("TMPFKZEDET", "895"), "7");
    EXPECT_EQ(valor("TMPFKZEDET", "881"), "10000");

    // No loss this year: 108 and the rows stay, total and flags follow.
    db().ejecuta("UPDATE TMPFKZEDET SET i_valor = '3000' WHERE casilla = '885'");
    db().ejecuta("DELETE FROM TMPFKZEDET WHERE casilla = '837'");
    pon(107, "(0)");
    pon(108, "(2)");
    form.Calcular108("108");
    EXPECT_EQ(t(108), "(2)");
    // Without the 5,000 of 837 the total is 10,734.5, rounded to 10,735. It no longer matches box
    // 108, which keeps its typed (2) because there is no loss to compensate.
    EXPECT_EQ(form.TxtTotalSaldo, "10735");
    EXPECT_FALSE(form.PerdidaCargada[15]);
    EXPECT_EQ(valor("TMPFKZEDET", "885"), "3000");

    // Nothing while loading, not even the flags.
    form.Cargando = true;
    // This row would raise flag 15 if the calculation ran, so the flag staying down shows that it
    // stopped at once.
    fila("TMPFKZEDET", {{"casilla", "837"}, {"i_valor", "1"}});
    form.Calcular108("108");
    EXPECT_FALSE(form.PerdidaCargada[15]);
}

// What 103, 105 and 108 work out from rows is kept between keystrokes: a row
// written between two cascades, by the form's connection or another one, is
// seen by the next cascade.
TEST_F(Detalles, UnaFilaCambiadaEntreDosCascadasSeVeEnLaSiguiente) {
    fila("DET", {{"casilla", "520"}, {"i_valor", "100"}});
    fila("DET", {{"casilla", "547"}, {"i_valor", "40"}});
    fila("TMPFKZEDET", {{"casilla", "881"}, {"i_valor", "1000"}});
    pon(101, "(90,000)");  // a loss, so that 108 follows its rows
    // A second connection to the same database file. What it writes does not pass through the
    // form's own connection, so amounts kept from an earlier cascade must be dropped for these
    // changes too.
    datos::Base otra(db().ruta());
    // The cases build on each other and their order matters: the rows one leaves are the start of
    // the next. For example, 105 stays at 45 from "fila nueva" on, and 103 turns empty once 520,
    // its last row, is deleted.
    struct Caso {
        const char* nombre;
        std::function<void()> cambia;
        const char *c103, *c105, *c108, *total;
    } casos[] = {
        {"nada", [] {}, "100", "40", "(1,000)", "1000"},
        {"importe de esta conexion",
         [&] { db().ejecuta("UPDATE DET SET i_valor = '250' WHERE casilla = '520'"); }, "250", "40",
         "(1,000)", "1000"},
        {"fila nueva",
         [&] {
             fila("DET", {{"casilla", "548"}, {"i_valor", "5"}});
         },
         "250", "45", "(1,000)", "1000"},
        {"saldo de otra conexion",
         [&] { otra.ejecuta("UPDATE TMPFKZEDET SET i_valor = '3000' WHERE casilla = '881'"); },
         "250", "45", "(3,000)", "3000"},
        {"fila borrada por otra conexion",
         [&] { otra.ejecuta("DELETE FROM DET WHERE casilla = '520'"); }, "", "45", "(3,000)",
         "3000"},
        {"compensacion pendiente de otra conexion",
         [&] {
             pruebas::InsertaFila(otra, "TMPFKZEDET", {{"casilla", "885"}, {"i_valor", "700"}});
         },
         "", "45", "(3,000)", "3000"},
        {"saldo nuevo de esta conexion",
         [&] {
             fila("TMPFKZEDET", {{"casilla", "837"}, {"i_valor", "5"}});
         },
         "", "45", "(3,005)", "3005"},
    };
    int k = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.cambia();
        // A different amount each time, 1001 to 1007, so that the box really changes and starts a
        // cascade; all are small beside the 90,000 loss in 101.
        pon(100, QString::number(1000 + ++k));
        EXPECT_EQ(t(103), c.c103);
        EXPECT_EQ(t(105), c.c105);
        EXPECT_EQ(t(108), c.c108);
        EXPECT_EQ(form.TxtTotalSaldo, c.total);
        // Flag 15 follows 837, which the last case alone inserts, and (3,005) is the box 108 of
        // that case.
        EXPECT_EQ(form.PerdidaCargada[15], QString(c.c108) == "(3,005)");
        // a pending compensation is put to 0 by the cascade that follows it
        EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM TMPFKZEDET WHERE casilla = '885' AND "
                               "i_valor <> '0'")
                      .toInt(),
                  0);
    }
}

TEST_F(Detalles, ActivoFijoPorClase) {
    for (const prueba::CasoActivoFijo& c : prueba::CasosActivoFijo()) {
        SCOPED_TRACE(c.nombre);
        prueba::SiembraActivoFijo(db(), c);
        prueba::Forma p;
        // A sent declaration has to be read from history under correlative 003, so both fields are
        // set before either total is calculated.
        p.form.Contexto.DesdeHistorico = c.enviada;
        p.form.Contexto.Correlativo = c.enviada ? "003" : "";
        p.form.Calcular317417("317");
        p.form.Calcular328428("328");
        EXPECT_EQ(p.t(317), c.c317);
        EXPECT_EQ(p.t(328), c.c328);
    }
    // Under the first plan a typed total is replaced by the rows'.
    for (const char* tb : {"FKXEMOV_IME", "FKXEMOVDA_IME", "HFKXEMOV_IME"}) vacia(tb);
    // One class 3 balance of 40 is enough to see the typed 1 replaced. Box 330 must show 40 as
    // well, so it has to be worked out from the replaced total and not from the typed one.
    fila("FKXEMOV_IME", {{"casilla", "317"}, {"claseact", "3"}, {"saldofin", "40"}});
    elige("OptPlan", 1);
    pon(317, "1");
    EXPECT_EQ(t(317), "40");
    EXPECT_EQ(t(330), "40");
}

}  // namespace
