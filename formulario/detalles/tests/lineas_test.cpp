// The line assistants' calculations and rows, without a window: a line's
// amount, the legal limit, the monthly totals and 716's average, and the rows
// of TMPFKYAADICDEDUC and TMPFKYUDETBAS column by column, on an installed
// suite.
#include "formulario/detalles/adiciones/lineas.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "comun/datos/datos.h"
#include "pruebas/suite_instalada.h"

using namespace detalles::adiciones;

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Fills from January on; months beyond the list stay empty and entries after the twelfth are
// ignored. {"100.6"} therefore means January alone.
Meses DeLista(const QStringList& l) {
    Meses m;
    for (int i = 0; i < 12 && i < l.size(); ++i) m[size_t(i)] = l[i];
    return m;
}
Meses Todos(const QString& v) { return DeLista(QStringList(12, v)); }

// The amount is the size of the difference between the bases, without sign: 0 and 100 give 100,
// and -200 and 300 give 500. With both present the result has thousands separators; with one blank
// it is the other base in plain digits. Halves round up, 100.5 to 101, and two blanks give a
// blank, not zero.
TEST(Lineas, MontoDeLasDosBases) {
    struct Caso {
        const char *cont, *trib, *monto;
    };
    for (const Caso& c : std::vector<Caso>{{"500", "500", "0"},
                                           {"0", "100", "100"},
                                           {"2,000", "500", "1,500"},
                                           {"-200", "300", "500"},
                                           {"", "1,500", "1500"},
                                           {"1,234", "", "1234"},
                                           {"100.6", "", "101"},
                                           {"100.5", "0", "101"},
                                           {"", "", ""}}) {
        SCOPED_TRACE(std::string(c.cont) + " / " + c.trib);
        EXPECT_EQ(CalcularMonto(c.cont, c.trib), c.monto);
    }
}

// Past the fixed-point type's range (15 digits) the figures and the stored
// forms stay exact, never through a double.
TEST(Lineas, ImportesDeQuinceCifrasExactos) {
    EXPECT_EQ(CalcularMonto("999,999,999,999,999", "1"), "999,999,999,999,998");
    EXPECT_EQ(CalcularMonto("", "999999999999999"), "999999999999999");
    EXPECT_EQ(ValorAlCancelar("-999,999,999,999,999"), "-999999999999999");
    // Two months at the fifteen-digit maximum push the total to sixteen digits. The average
    // divides by those two months, not twelve, and the annual figure is that average times 12.
    Meses dos = Todos("");
    dos[0] = dos[5] = "999,999,999,999,999";
    EXPECT_EQ(TotalMeses(dos), "1,999,999,999,999,998");
    const Promedio p = Promedios(dos);
    EXPECT_EQ(p.promedio, "999,999,999,999,999");
    EXPECT_EQ(p.anual, "11,999,999,999,999,988");
    // Covers the stored form: parentheses mean a negative, 2.5 rounds to 3, and the flag decides
    // whether a zero is stored as empty or as "0". The last figure has eighteen digits, which a
    // double could not hold exactly.
    for (const auto& [texto, ceroVacio, guardado] : std::vector<std::tuple<QString, bool, QString>>{
             {"(1,234)", false, "-1234"},
             {"2.5", false, "3"},
             {"0", true, ""},
             {"0", false, "0"},
             {" ", false, ""},
             {"123456789012345678", false, "123456789012345678"}})
        EXPECT_EQ(Guardado(texto, ceroVacio), guardado) << texto.toStdString();
}

// Cancelling hands back the incoming value without separators but with its sign. A zero stays "0",
// while blanks of any length become empty, so the two remain distinct.
TEST(Lineas, CancelarDevuelveElValorEntranteEnDigitosConSuSigno) {
    for (const auto& [entra, sale] : std::vector<std::pair<QString, QString>>{{"1,234", "1234"},
                                                                              {"-200", "-200"},
                                                                              {"-1,500", "-1500"},
                                                                              {"0", "0"},
                                                                              {"", ""},
                                                                              {"   ", ""}})
        EXPECT_EQ(ValorAlCancelar(entra), sale) << entra.toStdString();
}

TEST(Lineas, LimiteDelMedioPorCientoYCuarentaUIT) {
    struct Caso {
        const char *ingreso, *gasto, *uit;
        Limite esperado;
    };
    // The limit is the lower of 0.5 % of income and 40 UIT: for 50,000,000 that is 250,000 against
    // 40 x 4,150 = 166,000. A blank expense with blank income leaves the whole result empty. In
    // the 100,100 case the limit and the excess both round up, to 501 and 500, yet the tax base is
    // 500, so that base and addition still sum to the expense of 1,000.
    const std::vector<Caso> casos = {
        {"", " ", "4150", {}},
        // Income missing: no limit, the whole expense is excess.
        {"", "1,000", "4150", {"0", "1,000", "1,000", "0", "1,000"}},
        // Expense equal to the limit.
        {"200,000", "1000", "4150", {"1,000", "0", "1,000", "1,000", "0"}},
        // 0.5 % over 40 UIT: the cap is 166,000, not 250,000.
        {"50,000,000", "200,000", "4150", {"166,000", "34,000", "200,000", "166,000", "34,000"}},
        // Decimals are taken whole before the limit is computed.
        {"199,999.6", "999.5", "4150", {"1,000", "0", "1,000", "1,000", "0"}},
        // The exact limit 500.5 and the excess 499.5 round half away.
        {"100,100", "1000", "4150", {"501", "500", "1,000", "500", "500"}},
        // No UIT for the year: the limit is 0.
        {"200,000", "700", "", {"0", "700", "700", "0", "700"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ingreso) + " / " + c.gasto + " / " + c.uit);
        const Limite l = CalculaLimite(c.ingreso, c.gasto, c.uit);
        EXPECT_EQ(l.limite, c.esperado.limite);
        EXPECT_EQ(l.exceso, c.esperado.exceso);
        EXPECT_EQ(l.baseContable, c.esperado.baseContable);
        EXPECT_EQ(l.baseTributaria, c.esperado.baseTributaria);
        EXPECT_EQ(l.adicion, c.esperado.adicion);
    }
}

// The average divides by the months that are not zero, and the annual figure multiplies the
// rounded average: 301 / 3 gives 100, then 1,200 and not 1,204.
TEST(Lineas, TotalDeLosMesesYPromedioDeLos716) {
    struct Caso {
        const char* nombre;
        Meses meses;
        const char *total, *promedio, *anual;
    };
    // Eleven months of 100 and one of -1,500 sum to -400, shown as 400 without its sign. The
    // negative month counts as a month with income, so 400 / 12 gives 33 and the annual figure is
    // 396.
    QStringList negativo(12, "100");
    negativo[3] = "-1,500";
    const std::vector<Caso> casos = {
        {"mil cada mes", Todos("1000"), "12,000", "1,000", "12,000"},
        {"tres meses con ingresos",
         DeLista({"100", "100", "101", "0", "0", "0", "0", "0", "0", "0", "0", "0"}), "301", "100",
         "1,200"},
        {"todo cero", Todos("0"), "0", "0", "0"},
        {"un mes negativo", DeLista(negativo), "400", "33", "396"},
        {"una fraccion", DeLista({"100.6"}), "101", "101", "1,212"},
        {"en blanco", Meses{}, "0", "0", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(TotalMeses(c.meses), c.total);
        const Promedio p = Promedios(c.meses);
        EXPECT_EQ(p.promedio, c.promedio);
        EXPECT_EQ(p.anual, c.anual);
    }
    // Spaces count as blank but a typed zero does not. The difference matters when saving: twelve
    // blank months delete the rows, while zeros are stored.
    EXPECT_TRUE(MesesEnBlanco(DeLista({" ", ""})));
    EXPECT_FALSE(MesesEnBlanco(DeLista({"", "0"})));
}

class FilasLineas : public pruebas::SuiteInstalada {
protected:
    // Both tables are named because the tests count rows and compare complete lists, which
    // leftovers would upset.
    QStringList aVaciar() const override { return {"TMPFKYAADICDEDUC", "TMPFKYUDETBAS"}; }
    const esquema::ClaveDeclaracion clave = ClaveDe("20100000001", "2018", "0KZO");

    // Filters by box alone, so rows from several annexes would come back one after another, eleven
    // values each. An extra row therefore shows up as a longer list.
    static QStringList Linea(const QString& casilla) {
        QStringList r;
        for (const auto& f : db().abre(
                 "SELECT tip_doc_d, doc_id_d, periodo, formulario, anexo, casilla, tipo, "
                 "mto_base_cont, mto_base_trib, mto_adic_deduc, cnumero FROM TMPFKYAADICDEDUC "
                 "WHERE casilla = ?",
                 {casilla}))
            for (int i = 0; i < 11; ++i) r << f.texto(i);
        return r;
    }
    // "mes:tipo:monto" of a box's monthly rows, by month; `escritas` counts
    // those with the written control value.
    static inline int escritas = 0;
    // Also checks semana and the RUC on each row it reads, which holds for seeded rows as well as
    // saved ones.
    static QStringList Bases(const QString& casAdi, const QString& casDet) {
        QStringList r;
        for (const auto& f :
             db().abre("SELECT mes_base, tipo, mto_base_mes, semana, cnumero, doc_id_d FROM "
                       "TMPFKYUDETBAS WHERE cas_adi = ? AND cas_det = ? ORDER BY mes_base",
                       {casAdi, casDet})) {
            EXPECT_EQ(f.texto(3), "0");
            EXPECT_EQ(f.texto(5), "20100000001");
            r << f.texto(0) + ":" + f.texto(1) + ":" + f.texto(2);
            if (f.texto(4) == "0") ++escritas;
        }
        return r;
    }
    // Seeds one month's row directly, bypassing GrabaBasesMes, so that a test can prepare kinds
    // and months that a save would replace.
    static void Mes(const QString& casDet, int mes, const QString& tipo, const QString& monto,
                    const QString& casAdi = "103") {
        fila("TMPFKYUDETBAS", {{"cas_adi", casAdi},
                               {"cas_det", casDet},
                               {"mes_base", mes},
                               {"tipo", tipo},
                               {"mto_base_mes", monto}});
    }
};

TEST_F(FilasLineas, LaLineaSeAgregaSeReescribeYSeBorraConElMontoVacio) {
    // The annex arrives with spaces and the figures with commas; both are expected clean in the
    // table.
    GrabaLinea(db(), clave, " 103 ", "520", "T", "2,000", "500", "1,500");
    EXPECT_EQ(Linea("520"), (QStringList{"6", "20100000001", "2018", "0KZO", "103", "520", "T",
                                         "2000", "500", "1500", "0"}));
    // Equal bases: a zero amount is stored empty; a permanent line without
    // an accounting base stores it empty.
    GrabaLinea(db(), clave, "103", "520", "T", "500", "500", "0");
    // mid(6) skips the six key columns and leaves kind, both bases, amount and control value. The
    // exact length also proves that the second save replaced the row.
    EXPECT_EQ(Linea("520").mid(6), (QStringList{"T", "500", "500", "", "0"}));
    GrabaLinea(db(), clave, "103", "520", "P", "", "1,500", "1500");
    EXPECT_EQ(Linea("520").mid(6), (QStringList{"P", "", "1500", "1500", "0"}));
    const auto leida = CargaLinea(db(), clave, "103", "520");
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->tipo, "P");
    EXPECT_EQ(leida->baseTributaria, "1500");
    EXPECT_FALSE(CargaLinea(db(), clave, "105", "520")) << "another annex";

    // Box 520 now exists in two annexes, so the checks below count by annex instead of using
    // Linea.
    GrabaLinea(db(), clave, "105", "520", "P", "", "9", "9");
    // An empty amount deletes the line, whereas the "0" saved earlier kept it with an empty
    // amount. The row in annex 105 must survive.
    GrabaLinea(db(), clave, "103", "520", "", "", "", "");
    EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPFKYAADICDEDUC WHERE anexo = '103'").toInt(), 0);
    EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPFKYAADICDEDUC WHERE anexo = '105'").toInt(), 1);
}

TEST_F(FilasLineas, LosMesesSeGrabanPorMesYTomanElTipoDado) {
    // A row of another kind is taken over; other boxes are left alone.
    Mes("539", 3, "T", "7");
    Mes("731", 1, "P", "5");
    GrabaBasesMes(db(), clave, {"103", "539", "P"}, Todos("1,000"));
    QStringList esperado;
    for (int mes = 1; mes <= 12; ++mes) esperado << QString::number(mes) + ":P:1000";
    escritas = 0;
    EXPECT_EQ(Bases("103", "539"), esperado);
    EXPECT_EQ(escritas, 12);
    EXPECT_EQ(Bases("103", "731"), QStringList{"1:P:5"});

    Meses meses = DeLista({"100", "100", "101", "0", "0", "0", "0", "0", "0", "0", "0", "100.6"});
    // The average and the annual figure go to rows 13 and 14, after the twelve months. They are
    // stored as given, not recalculated: these months would average 402 / 4 = 100.5.
    GrabaBasesMes(db(), clave, {"706", "716", "V"}, meses, Promedio{"100", "1,200"});
    const QStringList r = Bases("706", "716");
    ASSERT_EQ(r.size(), 14);
    // December's 100.6 is rounded to 101 on saving.
    EXPECT_EQ(r[11], "12:V:101");
    EXPECT_EQ(r[12], "13:V:100");
    EXPECT_EQ(r[13], "14:V:1200");

    // The result is indexed by month number, so 1 is January and 14 the annual row.
    const auto leidas = CargaBasesMes(db(), clave, {"706", "716", "V"}, 14);
    EXPECT_EQ(leidas[1], "100");
    EXPECT_EQ(leidas[14], "1200");
    // Only the twelve months are added: 100 + 100 + 101 + 101 = 402. Including rows 13 and 14
    // would give 1,702.
    EXPECT_EQ(SumaMeses(leidas), Entero("402"));
    EXPECT_TRUE(CargaBasesMes(db(), clave, {"103", "539", "T"}, 12)[1].isEmpty())
        << "the load keeps to its kind";
}

TEST_F(FilasLineas, DoceMesesEnBlancoBorranSoloLosDeEseTipo) {
    // Gives box 539 two rows of kind T and box 731 two of kind P; the extra P row in month 5 of
    // box 539 then shows whether the deletion respects the kind within one box.
    for (const char* tipo : {"T", "P"})
        for (int mes = 1; mes <= 2; ++mes)
            Mes(tipo == QString("T") ? "539" : "731", mes, tipo, "1");
    Mes("539", 5, "P", "2");
    GrabaBasesMes(db(), clave, {"103", "539", "T"}, Meses{});
    EXPECT_EQ(Bases("103", "539"), QStringList{"5:P:2"});
    EXPECT_EQ(Bases("103", "731").size(), 2);
}

TEST_F(FilasLineas, BorradoDeOtroTipoYCambioDeTipo) {
    Mes("539", 1, "T", "1");
    Mes("539", 2, "P", "2");
    // A row with an empty kind counts as another kind and is deleted together with the P row.
    Mes("539", 3, "", "3");
    Mes("731", 1, "P", "4");
    BorraBasesDeOtroTipo(db(), clave, {"103", "539", "T"});
    EXPECT_EQ(Bases("103", "539"), QStringList{"1:T:1"});
    // Changing the kind keeps the month and the amount: 1:P:4 becomes 1:T:4. That the row is still
    // here also shows that the deletion above did not reach box 731.
    RetipaBases(db(), clave, {"103", "731", "T"});
    EXPECT_EQ(Bases("103", "731"), QStringList{"1:T:4"});
    EXPECT_EQ(Bases("103", "539"), QStringList{"1:T:1"});
}

}  // namespace
