// The vehicle box rows, box 712's sum and the deduction limits on a suite
// with dbinstall's parameter rows (UIT 1040 from 1992, 4050 in 2017, 4150 in
// 2018) and a fixed today.
#include "formulario/declaracion/logica/vehiculos.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <ostream>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "formulario/detalles/vehiculos/filas_vehiculo.h"
#include "formulario/detalles/vehiculos/limites_vehiculo.h"
#include "pruebas/suite_instalada.h"

// googletest finds this overload when an expectation fails, so a QString shows as quoted text
// instead of raw bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace detalles::vehiculos;

namespace {

const QString kRuc = "20100000001";
// The raw inserts in the fixture repeat this period and form as SQL literals, so a change here
// must be made there too or the functions under test stop finding those rows.
const esquema::ClaveDeclaracion kClave{kRuc, "2018", "0KZO", {}};

// The base class supplies the database, and the helpers below plant rows directly so that each
// test controls exactly what the functions read.
class Vehiculos : public pruebas::SuiteInstalada {
protected:
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        esquema::creaSiFalta(db(), esquema::tabla("TMPFKZEvehic"));
        esquema::creaSiFalta(db(), esquema::tabla("TMPFKYUDETBAS"));
    }
    // These are the three tables the tests write. Several tests start by expecting a sum or count
    // of zero, and plates are reused, so rows left by an earlier test would break them.
    QStringList aVaciar() const override { return {"TMPFKZEDET", "TMPFKZEvehic", "TMPFKYUDETBAS"}; }
    void SetUp() override {
        // Fixes today at 15/03/2019, the date on which the cost limit cases turn from checked to
        // unchecked.
        texto::EstableceReloj([] { return QDateTime(QDate(2019, 3, 15), QTime(10, 0)); });
        SuiteInstalada::SetUp();
    }
    void TearDown() override { texto::EstableceReloj({}); }
    // Goes through the real writer, so amounts are normalised before they are stored. A failed
    // ASSERT here leaves only this helper; the calling test carries on.
    void fila(const QString& casilla, const QString& valor) {
        ASSERT_TRUE(GrabaCasillaDet(db(), casilla, valor, kClave));
    }
    // Looks up by box alone, which is enough while a test holds one declaration. A missing row
    // gives a null QVariant.
    QVariant valor(const QString& casilla) {
        return db().escalar("SELECT i_valor FROM TMPFKZEDET WHERE casilla = ?", {casilla});
    }
    // The category is always A2, so the plate alone tells the vehicles apart, and a ClaveVehiculo
    // must say A2 to match one. An empty gastoSus stands for an amount left blank.
    void vehiculo(const QString& placa, const QString& dedGasto, const QString& sustituido,
                  const QString& gastoSus) {
        db().ejecuta(
            "INSERT INTO TMPFKZEvehic (tip_doc_d, doc_id_d, periodo, formulario, semana, "
            "cod_categ, des_placa, ind_ded_gasto, ind_sustitucion, mto_gasto_sus) "
            "VALUES (6, ?, '2018', '0KZO', 0, 'A2', ?, ?, ?, ?)",
            {kRuc, placa, dedGasto, sustituido, gastoSus});
    }
    void mes(const QString& casilla, int m, const QString& monto, const QString& adi = "706") {
        db().ejecuta(
            "INSERT INTO TMPFKYUDETBAS (tip_doc_d, doc_id_d, periodo, formulario, semana, "
            "cas_adi, cas_det, tipo, mes_base, mto_base_mes) "
            "VALUES (6, ?, '2018', '0KZO', 0, ?, ?, 'V', ?, ?)",
            {kRuc, adi, casilla, m, monto});
    }
};

TEST_F(Vehiculos, EscritorDeFilas) {
    struct Caso {
        const char *casilla, *valor, *guardado;
    } casos[] = {
        {"705", "1,234.5", "1235"},
        {"708", "-2.5", "-3"},
        {"709", "(1,000)", "-1000"},
        {"707", "10000", "10000"},
        {"713", "01/02/2017", "01/02/2017"},
        {"707", "12,000", "12000"},  // a second write edits the row
    };
    for (const Caso& c : casos) fila(c.casilla, c.valor);
    // Blank text and an unfilled mask of underscores are refused without leaving a row. The count
    // of 5 below confirms it: six writes, two of them to 707.
    for (const QString v : {" ", "\t", "\n", "\r", " ________ "})
        EXPECT_FALSE(GrabaCasillaDet(db(), "710", v, kClave));
    auto rs = db().abre("SELECT * FROM TMPFKZEDET ORDER BY casilla");
    ASSERT_EQ(rs.cuenta(), 5);
    const char* esperados[][2] = {
        {"705", "1235"}, {"707", "12000"}, {"708", "-3"}, {"709", "-1000"}, {"713", "01/02/2017"}};
    // The cursor advances in step with the expected list, which works only because the query sorts
    // by box.
    for (const auto& e : esperados) {
        EXPECT_EQ(rs.texto("casilla"), e[0]);
        EXPECT_EQ(rs.texto("i_valor"), e[1]);
        EXPECT_EQ(rs.texto("doc_id_d"), kRuc);
        EXPECT_EQ(rs.valor("semana").toInt(), 0);
        EXPECT_EQ(rs.texto("idcasilla"), "01");
        EXPECT_EQ(rs.texto("estado"), "0");
        // The stored control value must equal the one recomputed from the row as read back,
        // including for 707, which was edited after its first write.
        EXPECT_EQ(rs.texto("cnumero"), datos::CalculaControl(rs, 6));
        rs.siguiente();
    }
}

TEST_F(Vehiculos, TablaDeInstancias) {
    fila("707", "10000");
    fila("708", "-3000");
    fila("705", "4500");
    fila("713", "31/12/2016");
    fila("710", "1234");

    // Collecting into a map makes the comparison independent of the order in which boxes are
    // loaded.
    auto carga = [&](Dialogo d) {
        std::map<int, QString> r;
        for (const auto& [c, t] : CargaCasillaDet(db(), InstanciaDe(d), kClave)) r[c] = t;
        return r;
    };
    // The same stored box is shown differently by each dialog: 705 has a thousands separator here
    // and none in IngresosNetos. Negatives come back in parentheses.
    EXPECT_EQ(carga(Dialogo::Cas705),
              (std::map<int, QString>{{705, "4,500"}, {707, "10,000"}, {708, "(3,000)"}}));
    EXPECT_EQ(carga(Dialogo::IngresosNetos),
              (std::map<int, QString>{{705, "4500"}, {713, "31/12/2016"}}));
    EXPECT_EQ(carga(Dialogo::Vehiculos), (std::map<int, QString>{{710, "1,234"}}));
    EXPECT_TRUE(carga(Dialogo::DetVehiculos).empty());
    EXPECT_TRUE(carga(Dialogo::Cas706).empty());

    // A dialog deletes its own boxes only, whoever's rows they are.
    db().ejecuta("UPDATE TMPFKZEDET SET doc_id_d = '20999999999' WHERE casilla = '707'");
    // Removes 705, 707 and 708, including the 707 row just moved to another document number,
    // because the delete does not filter by declaration.
    BorrarCasillaDet(db(), InstanciaDe(Dialogo::Cas705));
    // Box 713 survives although this dialog loads it, so the boxes a dialog shows and the ones it
    // deletes are not the same set.
    BorrarCasillaDet(db(), InstanciaDe(Dialogo::IngresosNetos));  // deletes nothing
    EXPECT_EQ(db().escalar("SELECT group_concat(casilla) FROM (SELECT casilla FROM TMPFKZEDET "
                           "ORDER BY casilla)")
                  .toString(),
              "710,713");
    fila("707", "1");
    fila("708", "1");
    // Works on a single box, unlike the delete by dialog, so 708 has to remain.
    BorrarCasilla(db(), 707);
    EXPECT_TRUE(valor("707").isNull());
    EXPECT_EQ(valor("708").toString(), "1");
    EXPECT_EQ(valor("713").toString(), "31/12/2016");
}

// The total is read from the row stored as month 14, not added up from the months. Thirteen rows
// of 100 still give 0, and once month 14 holds 1200 the result is 1200.
TEST_F(Vehiculos, DetalleMensual) {
    EXPECT_EQ(Sumameses(db(), kClave, "716"), 0);
    for (int m = 1; m <= 12; ++m) mes("716", m, "100");
    mes("716", 13, "100");
    EXPECT_EQ(Sumameses(db(), kClave, "716"), 0);
    mes("716", 14, "1200");
    mes("715", 14, "900");
    mes("716", 14, "5", "103");  // another assistant's detail
    EXPECT_EQ(Sumameses(db(), kClave, "716"), 1200);
    EXPECT_EQ(Sumameses(db(), kClave, "715"), 900);

    // Deletes the rows of 716 under 706 only. The one left is the row filed under 103, and the
    // detail of 715 is untouched.
    borromeses(db(), kClave, "716");
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM TMPFKYUDETBAS WHERE cas_det='716'").toInt(), 1);
    EXPECT_EQ(Sumameses(db(), kClave, "715"), 900);
}

// Only the substitution flag decides what is summed: 1500 + 250 = 1750 includes BBB222, whose
// deduction flag is 0, and the blank amount of DDD444 adds nothing.
TEST_F(Vehiculos, GastoSustituidoEsLaCasilla712) {
    using declaracion::GrabaGastoSustituido;
    using declaracion::SumaGastoSustituido;
    EXPECT_EQ(SumaGastoSustituido(db(), " " + kRuc + " ", "2018", "0KZO"), 0);
    vehiculo("AAA111", "1", "1", "1500");
    vehiculo("BBB222", "0", "1", "250");
    vehiculo("CCC333", "1", "0", "9999");  // not substituted
    vehiculo("DDD444", "1", "1", "");
    EXPECT_EQ(SumaGastoSustituido(db(), kRuc, "2018", "0KZO"), 1750);
    GrabaGastoSustituido(db(), kRuc, "2018", "0KZO");
    EXPECT_EQ(valor("712").toString(), "1750");
    // With no substituted vehicle left, saving again must overwrite 1750 with 0 rather than leave
    // the old total in the box.
    db().ejecuta("DELETE FROM TMPFKZEvehic WHERE ind_sustitucion = '1'");
    GrabaGastoSustituido(db(), kRuc, "2018", "0KZO");
    EXPECT_EQ(valor("712").toString(), "0");
}

// The limit is inclusive and depends on the acquisition date: 30 UIT gives 30 x 4150 = 124500 in
// 2018 and 30 x 1040 = 31200 from 01/07/1993, while 40500 applies on 30/06/1993. Dates before
// 1992, after today or impossible, and an empty cost, are admitted without a check.
TEST_F(Vehiculos, LimiteDeCosto) {
    struct Caso {
        const char *fecha, *costo;
        bool admite;
    } casos[] = {
        {"15/05/2018", "124,500", true},   {"15/05/2018", "124501", false},
        {"30/06/1993", "40,500", true},    {"30/06/1993", "40501", false},
        {"01/07/1993", "31200", true},     {"01/07/1993", "31201", false},
        {"01/01/1992", "31201", false},    {"31/12/1991", "999999999", true},
        {"15/03/2019", "124501", false},   {"16/03/2019", "999999999", true},
        {"31/02/2018", "999999999", true}, {"__/__/____", "999999999", true},
        {"15/05/2018", "", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValidaDedGastos(db(), c.fecha, c.costo), c.admite) << c.fecha << " " << c.costo;
    // The sense is the reverse of ValidaDedGastos: true here means the amount exceeds the maximum,
    // so exactly 124500 gives false.
    EXPECT_FALSE(ValidaMontoMaximo(db(), "2018", 5, 124500));
    EXPECT_TRUE(ValidaMontoMaximo(db(), "2018", 5, 124500.01));
}

// Brackets are measured in the UIT of the year before the period, 4050 for 2018, and each upper
// bound is inclusive. The bounds are 3200, 16100, 24200 and 32300 UIT, so 3200 x 4050 = 12960000
// still allows one vehicle and one more unit of income allows two.
TEST_F(Vehiculos, CupoPorTramoDeIngresos) {
    struct Caso {
        double ingreso;
        int cupo;
    } casos[] = {
        {0, 1},        {12960000, 1}, {12960001, 2},  {65205000, 2},  {65205001, 3},
        {98010000, 3}, {98010001, 4}, {130815000, 4}, {130815001, 5}, {1e12, 5},
    };
    for (const Caso& c : casos) EXPECT_EQ(CntMaxVeh(db(), "2018", c.ingreso), c.cupo) << c.ingreso;
    // Without a UIT row for the year before, 3950.
    EXPECT_EQ(CntMaxVeh(db(), "1990", 3200.0 * 3950), 1);
    EXPECT_EQ(CntMaxVeh(db(), "1990", 3200.0 * 3950 + 1), 2);
}

// Days run from the start date to the end of the period, both included, so 31/12/2018 gives 1 and
// the day after gives 0. Box 705 applies from 731 days and 706 up to 730, which puts the change
// between 31/12/2016 and 01/01/2017.
TEST_F(Vehiculos, DiasDeActividadYCasilla) {
    struct Caso {
        const char* fecha;
        std::optional<qint32> dias;
        int casilla;
    } casos[] = {
        {"31/12/2016", 731, 705},   {"01/01/2017", 730, 706},   {"31/12/2017", 366, 706},
        {"01/01/2018", 365, 706},   {"31/12/2018", 1, 706},     {"01/01/2019", 0, 706},
        {"01/01/1900", 43464, 705}, {"01/01/1850", 61726, 705},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(DiasActividad(c.fecha, "2018"), c.dias) << c.fecha;
        EXPECT_EQ(CasillaDeDias(*c.dias), c.casilla) << c.fecha;
    }
    // Dates outside 01/01/1850 to 01/01/2500, impossible dates and blanks give an empty optional,
    // which callers must test before dereferencing.
    for (const char* f : {"31/12/1849", "02/01/2500", "__/__/____", "30/02/2018", ""})
        EXPECT_FALSE(DiasActividad(f, "2018")) << f;
}

// A valid date in 713 picks the box strictly, so if that box is missing the income is 0 even when
// the other has a value. Without a valid date 705 is preferred and 706 used only when 705 has no
// row; an unreadable 705 counts as 0 and does not fall back.
TEST_F(Vehiculos, CupoSobreLaCasillaQueAplica) {
    struct Caso {
        const char *c713, *c705, *c706;
        double ingreso;
    } casos[] = {
        {nullptr, nullptr, nullptr, 0},    {nullptr, "500", "900", 500},
        {nullptr, nullptr, "900", 900},    {"31/12/2016", "500", "900", 500},
        {"01/01/2017", "500", "900", 900}, {"01/01/2017", "500", nullptr, 0},
        {"31/12/2016", nullptr, "900", 0}, {"__/__/____", "500", "900", 500},
        {nullptr, "abc", "900", 0},
    };
    for (const Caso& c : casos) {
        db().ejecuta("DELETE FROM TMPFKZEDET");
        if (c.c713) fila("713", c.c713);
        // Inserted directly rather than through the writer, so that text such as abc reaches the
        // table as it is.
        if (c.c705)
            db().ejecuta(
                "INSERT INTO TMPFKZEDET (tip_doc_d, doc_id_d, periodo, "
                "formulario, semana, casilla, i_valor) VALUES "
                "(6, ?, '2018', '0KZO', 0, '705', ?)",
                {kRuc, c.c705});
        if (c.c706) fila("706", c.c706);
        EXPECT_EQ(IngresoAplicable(db(), kClave), c.ingreso)
            << (c.c713 ? c.c713 : "-") << " " << (c.c705 ? c.c705 : "-");
    }
}

TEST_F(Vehiculos, CuentaDeIdentificados) {
    EXPECT_TRUE(CalculaMaxVehPer(db(), kClave));  // none yet: always
    vehiculo("AAA111", "1", "0", "");
    vehiculo("BBB222", "0", "0", "");
    // BBB222 is left out because its deduction flag is 0.
    EXPECT_EQ(CuentaIdentificados(db(), kClave), 1);
    // The key given is excluded from the count, and it must match in both category and plate: A3
    // with the same plate excludes nothing.
    EXPECT_EQ(CuentaIdentificados(db(), kClave, ClaveVehiculo{"A2", "AAA111"}), 0);
    EXPECT_EQ(CuentaIdentificados(db(), kClave, ClaveVehiculo{"A3", "AAA111"}), 1);
    // Income 0: quota 1, so a second one is refused, but the stored one itself may be edited.
    EXPECT_FALSE(CalculaMaxVehPer(db(), kClave));
    EXPECT_TRUE(CalculaMaxVehPer(db(), kClave, ClaveVehiculo{"A2", "AAA111"}));
    // Income one above the first bracket raises the quota to 2, leaving room for one more until
    // CCC333 fills it.
    fila("705", "12960001");
    EXPECT_TRUE(CalculaMaxVehPer(db(), kClave));
    vehiculo("CCC333", "1", "0", "");
    EXPECT_FALSE(CalculaMaxVehPer(db(), kClave));
}

}  // namespace
