// The clean-up of switched-off sections, run by real saves of a stored
// declaration: which stored box rows and working rows each combination of
// answers and tabs removes, and which boxes it leaves empty on the form
// (clearing runs the engine, so the boxes are read after the whole save).
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "comun/esquema/esquema.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/estado.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

using namespace controles;
using namespace declaracion;
using Fin = FrmKXI::FinGrabacion;

namespace {

const QString kRuc = QStringLiteral("20100000001");
const QString kOtro = QStringLiteral("20999999999");

// The rows of the fixture, "table:box" (TMPACTA by its kind).
const QStringList kFilas = {"DET:520",
                            "DET:554",
                            "DET:727",
                            "DET:590",
                            "DET:600",
                            "DET:833",
                            "DET:865",
                            "DET:861",
                            "DET:202",
                            "DET:203",
                            "TMPFKXEDETVAR:150",
                            "TMPFKZARTAFTEEXT:123",
                            "TMPFKZECREDITOS:105",
                            "TMPFKZECREDITOS:125",
                            "TMPFKZECREDITOS:136",
                            "TMPFKZECREDITOS:130",
                            "TMPACTA:4",
                            "TMPACTA:8",
                            "TMPACTA:9",
                            "TMPFKXUREOEMP:278"};

class Limpieza : public prueba::SuiteFormulario {
protected:
    // Every fixture row, plus the same box rows of another taxpayer.
    static void siembra() {
        for (const QString& f : kFilas) {
            const QString tabla = f.section(':', 0, 0), caja = f.section(':', 1);
            if (tabla == "TMPACTA") {
                fila(tabla, {{"per_pag", "20180" + caja}, {"tipo_asist", caja}});
                continue;
            }
            const QVariant c = tabla == "TMPFKZARTAFTEEXT" ? QVariant(caja.toInt()) : caja;
            QVariantMap v{{"casilla", c}};
            if (tabla == "DET") v["i_valor"] = "1";
            if (tabla == "TMPFKZECREDITOS") v["correl_norma"] = "1";
            if (tabla == "TMPFKXEDETVAR" || tabla == "TMPFKXUREOEMP") v["nro_ruc"] = kOtro;
            fila(tabla, v);
            // the working tables hold the open declaration only
            if (tabla != "DET") continue;
            v["doc_id_d"] = kOtro;
            fila(tabla, v);
        }
    }
    // The fixture rows of the declaration that are still there.
    static QStringList quedan() {
        QStringList r;
        for (const QString& f : kFilas) {
            const QString tabla = f.section(':', 0, 0), caja = f.section(':', 1);
            const QString sql = tabla == "TMPACTA"
                                    ? "SELECT count(*) FROM TMPACTA WHERE tipo_asist=?"
                                    : "SELECT count(*) FROM " + tabla +
                                          " WHERE casilla=? AND doc_id_d='" + kRuc + "'";
            const QVariant c = tabla == "TMPFKZARTAFTEEXT" ? QVariant(caja.toInt()) : caja;
            if (db().escalar(sql, {c}).toInt() > 0) r << f;
        }
        return r;
    }
    // The rows but those named, each of which must be one of them.
    static QStringList sin(QStringList filas, const QStringList& fuera) {
        for (const QString& f : fuera) EXPECT_TRUE(filas.removeOne(f)) << f.toStdString();
        return filas;
    }
    // A stored declaration open with the answers every save needs, plan 1.
    static std::unique_ptr<FrmKXI> abreConsistente(bool inafecto = false) {
        auto f = abre();
        elige(*f, "OptRectifica", 0);
        elige(*f, "OptITF", 0);
        elige(*f, "OptPlan", 1);
        if (inafecto) elige(*f, "OptInafectacion", 1);
        declaracion::prueba::Consistente(*f);
        return f;
    }
    static int otros() {
        return db().escalar("SELECT count(*) FROM DET WHERE doc_id_d='" + kOtro + "'").toInt();
    }

    utilitario::Utilitario util;
};

TEST_F(Limpieza, CadaBloqueBorraSusFilasYVaciaSusCasillas) {
    // Every fixture row but the hydrocarbon boxes, the kind '9' payments and
    // 278.
    const QStringList bloqueA =
        sin(kFilas, {"DET:727", "DET:590", "DET:600", "TMPACTA:9", "TMPFKXUREOEMP:278"});
    const QStringList bloqueB = {"DET:520", "DET:554", "DET:727",           "DET:590",
                                 "DET:600", "DET:861", "TMPFKXEDETVAR:150", "TMPFKZECREDITOS:105"};
    const QStringList bloqueC = bloqueB + QStringList{"DET:833", "DET:865"};
    struct Caso {
        const char* nombre;
        bool mineria, hidrocarburos, inafecto;
        bool tab2, tab3;  // enabled
        bool con278;
        QStringList borradas;
        std::vector<int> vacias;  // boxes left empty on the form
        std::vector<int> llenas;  // boxes that keep their text
    };
    const std::vector<Caso> casos = {
        {"todo encendido", false, false, false, true, true, true, {}, {}, {100, 123, 278}},
        {"sin 278", false, false, false, true, true, false, {"TMPFKXUREOEMP:278"}, {}, {100}},
        {"sin creditos",
         false,
         false,
         false,
         true,
         false,
         true,
         bloqueA,
         {100, 123, 128, 686},
         {278}},
        {"inafecto", false, false, true, true, true, true, bloqueA, {100, 128, 686}, {}},
        {"hidrocarburos", false, true, false, false, true, true, bloqueB, {100, 106}, {123}},
        {"mineria", true, false, false, false, true, true, bloqueC, {100, 106}, {123}},
        // block A runs too (tab 3 is off); D adds the kind '9' rows
        {"mineria sin creditos",
         true,
         false,
         false,
         true,
         false,
         true,
         bloqueA + QStringList{"TMPACTA:9"},
         {123, 128, 279},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        auto f = abreConsistente(c.inafecto);
        if (c.mineria) elige(*f, "OptMineria", 1);
        if (c.hidrocarburos) elige(*f, "OptHidrocarburos", 1);
        // after the load, which empties the working tables, and after the
        // answers, whose No empties their sections' working tables
        siembra();
        f->SSTab1->setTabEnabled(2, c.tab2);
        f->SSTab1->setTabEnabled(3, c.tab3);
        // (box 108 stays empty: its own assistant rows would replace the
        // detail rows of the fixture)
        for (int n : {100, 106, 123, 128, 686}) f->txtValor[n].setText("500");
        f->txtValor[278].setText(c.con278 ? "7" : "");
        ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);

        QStringList esperadas;
        for (const QString& r : kFilas)
            if (!c.borradas.contains(r)) esperadas << r;
        EXPECT_EQ(quedan(), esperadas);
        EXPECT_EQ(otros(), 10) << "another taxpayer's rows stay";
        for (int n : c.vacias) EXPECT_EQ(f->txtValor[n].Text(), "") << n;
        for (int n : c.llenas) EXPECT_NE(f->txtValor[n].Text(), "") << n;
        for (int n : c.vacias)
            EXPECT_EQ(db().escalar("SELECT count(*) FROM DET WHERE casilla=?",
                                   {QStringLiteral("%1").arg(n, 3, 10, QChar('0'))})
                          .toInt(),
                      0)
                << n;
    }
}

TEST_F(Limpieza, MineriaSinCreditosNoGuardaPagosACuenta) {
    // payment rows of kind '4' behind box 128: once the section is off,
    // neither the box nor its rows are stored
    auto f = abreConsistente();
    elige(*f, "OptMineria", 1);
    fila("TMPACTA", {{"per_pag", "201801"}, {"tipo_asist", "4"}, {"pago_iean_r", "300"}});
    fila("TMPACTA", {{"per_pag", "201802"}, {"tipo_asist", "4"}, {"pago_iean_r", "200"}});
    f->SSTab1->setTabEnabled(2, true);
    f->SSTab1->setTabEnabled(3, false);
    f->txtValor[128].setText("500");
    ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
    EXPECT_EQ(f->txtValor[128].Text(), "");
    EXPECT_EQ(db().escalar("SELECT count(*) FROM DET WHERE casilla='128'").toInt(), 0);
    EXPECT_EQ(db().escalar("SELECT count(*) FROM ACTA WHERE tipo_asist='4'").toInt(), 0);
    EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPACTA").toInt(), 0);
}

}  // namespace
