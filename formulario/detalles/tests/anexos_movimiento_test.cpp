// The fixed-asset movement annexes on an installed suite: the grid's key,
// Enter, rate and scroll rules; the load and save of every casilla column by
// column (movement rows, DET sub-casillas, the header); the results of every
// way out; the import through a stand-in importer; a sent declaration; a
// failing write rolled back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <tuple>
#include <type_traits>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/tests/suplente_prueba.h"
#include "formulario/detalles/activos/frmanexo317a.h"
#include "formulario/detalles/activos/frmanexo328b.h"
#include "formulario/detalles/activos/movimiento.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "pruebas/fallas_operacion.h"

namespace {

using namespace detalles;
using controles::CajaTexto;

// The declaring number under which the annexes are opened. Abre hands it over with a trailing
// blank, while the stored doc_id_d must equal it without one.
const QString kRuc = QStringLiteral("20100000001");

// Shared ground for the annex tests: Abre opens an annex the way the dispatcher does, and Filas,
// Det and ControlCorrecto read back what it left in the base. Checks go through the stored rows as
// well as the boxes, so an error in the load cannot hide one in the save.
class Movimiento : public detalles::prueba::RegistroPrueba {
protected:
    // Current rows, history rows, sub-casillas and header. The tests that loop over cases empty
    // these again with vacia(aVaciar()), so that no case sees the rows of the one before.
    QStringList aVaciar() const override {
        return {"FKXEMOV_IME", "FKXEMOVDA_IME", "HFKXEMOV_IME", "HFKXEMOVDA_IME", "DET", "CAB"};
    }
    // Both values are global and outlive the annex, so they are cleared here; otherwise a plan or
    // casilla set by one test would reach the next.
    void TearDown() override {
        estado::PlanContable.clear();
        estado::CasillaActual.clear();
        RegistroPrueba::TearDown();
    }

    // Opens an annex without the modal loop: sets the current casilla, builds the window, delivers
    // the arguments converted for its key and shows it. The caller owns the window and can go on
    // reading its boxes after it closes. modo 1 is the default; enviada asks for the history with
    // correlativo 002.
    template <class Anexo>
    static std::unique_ptr<Anexo> Abre(const QString& casilla, short modo = 1,
                                       bool enviada = false) {
        // Set before the window is built, so the annex finds it whether it reads the global in its
        // constructor or later.
        estado::CasillaActual = casilla;
        auto v = std::make_unique<Anexo>();
        const QString clave =
            std::is_same_v<Anexo, FrmAnexo317A> ? QStringLiteral("frmanexo317A") : "frmanexo328B";
        // The blank after the number is deliberate: the cost test expects doc_id_d to equal kRuc,
        // which holds only if the blank is dropped on the way to the row.
        const despachador::Argumentos a{.Ruc = kRuc + " ",
                                        .Modo = modo,
                                        .Clave = clave,
                                        .Texto = casilla,
                                        .Casilla = casilla,
                                        .DesdeHistorico = enviada,
                                        .Correlativo = enviada ? "002" : ""};
        despachador::Entrega(*v, despachador::Convierte(*despachador::BuscaClave(clave), a));
        arnes::Muestra(v.get());
        return v;
    }
    // The casilla's movement rows, class by class: the named columns joined.
    static QStringList Filas(const QString& tabla, const QString& casilla,
                             const QStringList& columnas) {
        QStringList r;
        for (const auto& f :
             db().abre("SELECT * FROM " + tabla + " WHERE casilla = ? ORDER BY val(claseact)",
                       {casilla})) {
            QStringList celdas{f.texto("claseact")};
            for (const QString& c : columnas) celdas << f.texto(c);
            r << celdas.join("|");
        }
        return r;
    }
    // Reads the whole table and not one casilla, so a sub-casilla written by mistake or a stale
    // one left behind shows up in the comparison.
    static QStringList Det() {
        QStringList r;
        for (const auto& f :
             db().abre("SELECT casilla, i_valor FROM DET ORDER BY val(casilla)", {}))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    // Recomputes the control number of each stored row from all its columns in table order and
    // compares it with the stored cnumero. It guards against a save that changes a column without
    // refreshing the control. With no rows it fails and leaves the helper, but the calling test
    // goes on.
    static void ControlCorrecto(const QString& tabla, const QString& casilla) {
        const datos::Recordset rs =
            db().abre("SELECT * FROM " + tabla + " WHERE casilla = ?", {casilla});
        ASSERT_FALSE(rs.vacio());
        for (const auto& f : rs) {
            QVariantList valores;
            for (int i = 0; i < f.fila().cuenta(); ++i) valores << f.valor(i);
            EXPECT_EQ(f.texto("cnumero"), datos::CalculaControl(valores, 7));
        }
    }
    arnes::Escenario esc;
};

// Typed columns in grid order with the final balance last. The expected texts depend on this
// order: "1|1000|500||||||-200||1300" is the opening balance, the purchases, five blanks, the
// sales, a blank and the balance.
const QStringList kCostos = {"saldoini",       "AdiCompMej",   "AdiAportes", "AdiCosto",
                             "AdiIncMayorVal", "AdiIncRevVol", "AdiOtras",   "RetVentas",
                             "RetOtros",       "SaldoFin"};
// The rate Deprec comes second and is no amount; CarDPTotCarPer is the computed sum of the six
// charge columns before it. Both are stored, so both take a place in the expected texts.
const QStringList kDepreciacion = {"saldoini",       "Deprec",     "CarDPSaldoIni",
                                   "CarDPCompMej",   "CarDPCosto", "CarDPIncMayorVal",
                                   "CarDPIncRevVol", "CarDPOtras", "CarDPTotCarPer",
                                   "RetVentas",      "SaldoFin"};

// One round for each casilla the cost annex serves: load, edit, save, read the tables, reopen. The
// rules must be the same for all four, and just the title and the sub-casilla numbers differ.
TEST_F(Movimiento, CostoCargaGrabaYDevuelvePorCasilla) {
    struct Caso {
        QString casilla, titulo;
        // Sub-casillas in DET: sub1 receives the balance of class 1 and sub3 that of class 3. sub5
        // is filled beforehand and must be gone after the save, because its class has no balance.
        int sub1, sub3, sub5;
    };
    const QString inmuebles = "RESUMEN DEL MOVIMIENTO DE INMUEBLES, MAQUINARIA Y EQUIPO";
    const std::vector<Caso> casos = {
        {"317", inmuebles, 318, 321, 323},
        {"380", "RESUMEN DEL MOVIMIENTO DE INVERSIONES INMOBILIARIAS", 601, 603, 605},
        {"381", "RESUMEN DEL MOVIMIENTO DE ACTIVOS ADQUIRIDOS EN ARRENDAMIENTO FINANCIERO", 611,
         613, 615},
        {"382", inmuebles, 621, 623, 625},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.casilla.toStdString());
        vacia(aVaciar());
        fila("FKXEMOV_IME", {{"casilla", c.casilla},
                             {"claseact", "1"},
                             {"saldoini", "1000"},
                             {"AdiCompMej", "500"},
                             {"RetVentas", "-200"},
                             {"SaldoFin", "1300"}});
        fila("FKXEMOV_IME",
             {{"casilla", c.casilla}, {"claseact", "10"}, {"saldoini", "50"}, {"SaldoFin", "50"}});
        // Two rows that must stay out of the grid: class 11 is past the ten classes and casilla
        // 999 is another one. The opening balances add up to 1,050, which is 1000 + 50, without
        // the 9 or the 4.
        fila("FKXEMOV_IME", {{"casilla", c.casilla}, {"claseact", "11"}, {"saldoini", "9"}});
        fila("FKXEMOV_IME", {{"casilla", "999"}, {"claseact", "1"}, {"saldoini", "4"}});
        // A stale sub-casilla the save has to delete, then the main casilla's own value, which the
        // save has to leave as it is.
        fila("DET", {{"casilla", QString::number(c.sub5)}, {"i_valor", "77"}});
        fila("DET", {{"casilla", "317"}, {"i_valor", "5"}});
        // Mode 0, since the save is expected to create the header row further down.
        auto v = Abre<FrmAnexo317A>(c.casilla, 0);
        EXPECT_EQ(v->windowTitle(), " ");
        EXPECT_EQ(v->Label2->Caption(), c.titulo);
        EXPECT_EQ(v->grilla->Label1[0]->Caption(), "Total casilla " + c.casilla);
        EXPECT_FALSE(v->grilla->Label1[1]->isVisibleTo(v.get()));
        // The box with the focus shows bare digits ready for editing; the others show thousands
        // separators, and negatives in brackets, so a stored -200 reads (200).
        EXPECT_EQ(v->Caja("txtSaldoIni", 1)->Text(), "1000") << "it has the focus";
        EXPECT_EQ(v->Caja("TxtAdiCompMej", 1)->Text(), "500");
        EXPECT_EQ(v->Caja("TxtRetVentas", 1)->Text(), "(200)");
        EXPECT_EQ(v->Caja("TxtRetOtros", 1)->Text(), "");
        EXPECT_EQ(v->Caja("TxtTotal", 1)->Text(), "1,300");
        EXPECT_EQ(v->Caja("TxtTotal", 10)->Text(), "50");
        // Index 0 is the foot of each column, the sum over the classes. A column with no amounts
        // has a blank foot and not a 0.
        EXPECT_EQ(v->Caja("txtSaldoIni", 0)->Text(), "1,050");
        EXPECT_EQ(v->Caja("TxtRetVentas", 0)->Text(), "(200)");
        EXPECT_EQ(v->Caja("TxtAdiAportes", 0)->Text(), "");
        EXPECT_EQ(v->grilla->TxtTotalCas->Text(), "1,350");

        // Setting the text is enough to recompute the class and the feet, with no change of focus.
        // 2,000 - 2,500 is -500, and a class balance below zero shows as 0.
        v->Caja("txtSaldoIni", 3)->setText("2,000");
        v->Caja("TxtRetOtros", 3)->setText("(2,500)");
        EXPECT_EQ(v->Caja("TxtTotal", 3)->Text(), "0");
        EXPECT_EQ(v->Caja("TxtRetOtros", 0)->Text(), "(2,500)");
        // The foot of the balance column works from the column feet, where nothing is cut at zero:
        // 3,050 + 500 - 200 - 2,500 = 850. The casilla total adds the class balances after the
        // cut, 1,300 + 0 + 50 = 1,350, and that is the amount returned. The two differ whenever a
        // class falls below zero.
        EXPECT_EQ(v->Caja("TxtTotal", 0)->Text(), "850");
        arnes::Clic(v->CmdGrabar);
        ASSERT_FALSE(v->isVisible());
        // The result is the plain number with no separator, ready for the casilla that opened the
        // annex.
        EXPECT_EQ(v->Contexto.Resultado, QVariant("1350"));
        // Class 3 writes its 0 because a zero balance is still a balance. Blank classes write
        // nothing, the stale sub5 is gone, and the 50 of class 10 gets no sub-casilla here.
        EXPECT_EQ(Det(), (QStringList{"317=5", QString::number(c.sub1) + "=1300",
                                      QString::number(c.sub3) + "=0"}));
        const QStringList filas = Filas("FKXEMOV_IME", c.casilla, kCostos);
        // The save replaces all the rows of the casilla with one per class, blank ones included.
        // Ten rows also prove that the old class 11 row was deleted.
        ASSERT_EQ(filas.size(), 10);
        EXPECT_EQ(filas[0], "1|1000|500||||||-200||1300");
        EXPECT_EQ(filas[1], "2||||||||||");
        EXPECT_EQ(filas[2], "3|2000||||||||-2500|0");
        EXPECT_EQ(filas[9], "10|50|||||||||50");
        // The delete is limited to the annex's own casilla.
        EXPECT_EQ(Filas("FKXEMOV_IME", "999", {"saldoini"}), QStringList{"1|4"});
        ControlCorrecto("FKXEMOV_IME", c.casilla);
        // Asked in SQL, so that a null cannot pass for an empty text.
        EXPECT_EQ(db().escalar("SELECT count(*) FROM FKXEMOV_IME WHERE (AdiAportes IS NULL OR "
                               "RetOtros IS NULL) AND casilla = ?",
                               {c.casilla})
                      .toInt(),
                  0)
            << "a blank box is the empty text";
        // CAB was empty, so the save created the header, with a control number of 0.
        EXPECT_EQ(db().escalar("SELECT cnumero FROM CAB").toString(), "0");
        // The key columns, which do not come from any box: document type and number, period, form
        // and week. Class 3 had no row before, so these values were written by this save.
        const datos::Recordset rs = db().abre("SELECT * FROM FKXEMOV_IME WHERE claseact = '3'", {});
        EXPECT_EQ(rs.valor("tip_doc_d").toInt(), 6);
        EXPECT_EQ(rs.texto("doc_id_d"), kRuc);
        EXPECT_EQ(rs.texto("periodo"), "2018");
        EXPECT_EQ(rs.texto("formulario"), "0KZO");
        EXPECT_EQ(rs.valor("semana").toInt(), 0);

        // Reopened: the box follows the stored rows.
        auto otra = Abre<FrmAnexo317A>(c.casilla);
        // Class 3 now comes from the base and not from typing, so the brackets here prove that
        // -2500 was stored with its sign.
        EXPECT_EQ(otra->Caja("TxtRetOtros", 3)->Text(), "(2,500)");
        EXPECT_EQ(otra->grilla->TxtTotalCas->Text(), "1,350");
        arnes::Clic(otra->CmdCancelar);
        EXPECT_EQ(otra->Contexto.Resultado, QVariant("1350"));
    }
}

// The same round for the depreciation annex, which adds a rate column and a computed total of the
// period's charges. Here a header already exists and must survive the save.
TEST_F(Movimiento, DepreciacionCargaGrabaYDevuelvePorCasilla) {
    struct Caso {
        QString casilla, titulo, segunda;
        int sub1, sub2;
    };
    const std::vector<Caso> casos = {
        {"328",
         "RESUMEN DEL MOVIMIENTO DE LA DEPRECIACION ACUMULADA DE INMUEBLES, MAQUINARIA Y EQUIPO",
         "", 555, 556},
        {"383",
         "RESUMEN DEL MOVIMIENTO DE LA DEPRECIACION DE INVER INMOBILIARIAS, ACTIVOS ADQUIRIDOS",
         "EN ARRENDAMIENTO FINANCIERO E IME ACUMULADOS", 631, 632},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.casilla.toStdString());
        vacia(aVaciar());
        fila("FKXEMOVDA_IME", {{"casilla", c.casilla},
                               {"claseact", "2"},
                               {"saldoini", "10000"},
                               {"Deprec", "10"},
                               {"CarDPSaldoIni", "100"},
                               {"CarDPCompMej", "200"},
                               {"CarDPTotCarPer", "999"},
                               {"RetVentas", "-500"},
                               {"SaldoFin", "9800"}});
        // A stale sub-casilla of this annex with no balance behind it; the exact comparison of DET
        // below fails if it stays.
        fila("DET", {{"casilla", c.casilla == "328" ? "594" : "639"}, {"i_valor", "8"}});
        fila("CAB", {{"cnumero", "123456"}});
        auto v = Abre<FrmAnexo328B>(c.casilla, 0);
        EXPECT_EQ(v->Label2->Caption(), c.titulo);
        EXPECT_EQ(v->Label4->Caption(), c.segunda);
        EXPECT_EQ(v->grilla->Label1[0]->Caption(), "Total casilla " + c.casilla);
        EXPECT_EQ(v->Caja("TxtDeprec", 2)->Text(), "10.00");
        EXPECT_EQ(v->Caja("TxtCarDPTotCarPer", 2)->Text(), "300") << "recomputed";
        EXPECT_EQ(v->Caja("TxtRetVentas", 2)->Text(), "(500)");
        EXPECT_EQ(v->Caja("TxtTotal", 2)->Text(), "9,800");
        // The button colour marks the box as computed and not for typing.
        EXPECT_EQ(v->Caja("TxtCarDPTotCarPer", 2)->BackColor(), controles::vbButtonFace);
        EXPECT_EQ(v->grilla->TxtTotalCas->Text(), "9,800");

        v->Caja("TxtDeprec", 5)->setText("12.5");  // a rate alone: no final balance
        EXPECT_EQ(v->Caja("TxtTotal", 5)->Text(), "");
        // Class 1 runs through both sums: charges 200 + 50 = 250, then 1,000 + 250 - 1,500 = -250,
        // which shows as 0. The casilla total therefore stays at the 9,800 of class 2.
        v->Caja("txtSaldoIni", 1)->setText("1000");
        v->Caja("TxtCarDPCompMej", 1)->setText("200");
        v->Caja("TxtCarDPCosto", 1)->setText("50");
        v->Caja("TxtRetVentas", 1)->setText("(1,500)");
        EXPECT_EQ(v->Caja("TxtCarDPTotCarPer", 1)->Text(), "250");
        EXPECT_EQ(v->Caja("TxtTotal", 1)->Text(), "0");
        arnes::Clic(v->CmdGrabar);
        ASSERT_FALSE(v->isVisible());
        EXPECT_EQ(v->Contexto.Resultado, QVariant("9800"));
        EXPECT_EQ(Det(),
                  (QStringList{QString::number(c.sub1) + "=0", QString::number(c.sub2) + "=9800"}));
        const QStringList filas = Filas("FKXEMOVDA_IME", c.casilla, kDepreciacion);
        ASSERT_EQ(filas.size(), 10);
        EXPECT_EQ(filas[0], "1|1000|||200|50||||250|-1500|0");
        EXPECT_EQ(filas[1], "2|10000|10.00|100|200|||||300|-500|9800");
        // A rate alone is kept with its row, formatted to two decimals, though the class has no
        // balance.
        EXPECT_EQ(filas[4], "5||12.50|||||||||");
        EXPECT_EQ(filas[9], "10|||||||||||");
        ControlCorrecto("FKXEMOVDA_IME", c.casilla);
        EXPECT_EQ(db().escalar("SELECT cnumero FROM CAB").toString(), "123456")
            << "an existing header is left alone";
    }
}

// With no casilla total the save becomes a delete: the rows and the annex's sub-casilla go,
// nothing is written in their place and the result is the empty text, not 0. Sub-casilla 598 has
// to stay as it was.
TEST_F(Movimiento, SinTotalBorraYDevuelveVacio) {
    fila("FKXEMOVDA_IME",
         {{"casilla", "328"}, {"claseact", "1"}, {"saldoini", "5"}, {"SaldoFin", "5"}});
    fila("DET", {{"casilla", "555"}, {"i_valor", "5"}});
    fila("DET", {{"casilla", "598"}, {"i_valor", "6"}});
    auto v = Abre<FrmAnexo328B>("328");
    EXPECT_EQ(v->grilla->TxtTotalCas->Text(), "5");
    v->Caja("txtSaldoIni", 1)->setText("");
    // The rate is the last value left in the grid. It gives no total, so it does not save the rows
    // from being deleted.
    v->Caja("TxtDeprec", 1)->setText("3");
    EXPECT_EQ(v->grilla->TxtTotalCas->Text(), "");
    arnes::Clic(v->CmdGrabar);
    ASSERT_FALSE(v->isVisible());
    EXPECT_EQ(v->Contexto.Resultado, QVariant(""));
    EXPECT_EQ(Det(), QStringList{"598=6"});
    EXPECT_TRUE(Filas("FKXEMOVDA_IME", "328", {}).isEmpty());
    EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), 0) << "mode 1";
}

// Leaving without saving, by the button or by the close box, returns the total as it was loaded
// and writes nothing. The caller puts the result in its casilla, so returning the edited total
// would leave it out of step with the rows.
TEST_F(Movimiento, CancelarYLaCajaDeCierreDevuelvenElTotalCargado) {
    // The row has a final balance but no opening one, so the 2500 returned is the stored balance
    // and not a sum of the columns.
    fila("FKXEMOV_IME", {{"casilla", "381"}, {"claseact", "4"}, {"SaldoFin", "2500"}});
    for (bool caja : {false, true})
        for (bool costo : {true, false}) {
            SCOPED_TRACE((caja ? "caja " : "cancelar ") + std::string(costo ? "317A" : "328B"));
            std::unique_ptr<AnexoMovimiento> v;
            if (costo)
                v = Abre<FrmAnexo317A>("381", 0);
            else
                v = Abre<FrmAnexo328B>("383", 0);
            // An edit that changes the total; without it the loaded and the current total would be
            // equal and the check below would prove nothing.
            v->Caja("txtSaldoIni", 2)->setText("700");
            EXPECT_FALSE(v->grilla->TxtTotalCas->Text().isEmpty());
            if (caja)
                v->close();
            else
                arnes::Clic(v->CmdCancelar);
            EXPECT_FALSE(v->isVisible());
            EXPECT_EQ(v->Contexto.Resultado, QVariant(costo ? "2500" : ""));
        }
    EXPECT_EQ(Filas("FKXEMOV_IME", "381", {"SaldoFin"}), QStringList{"4|2500"});
    EXPECT_TRUE(Det().isEmpty());
    EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), 0);
}

// A sent declaration reads the history rows of its own correlativo and can be looked at but not
// changed. Three rows in different classes tell the sources apart: 002 shows, while 001 and the
// current table must not.
TEST_F(Movimiento, EnviadaMuestraSuHistoriaYNoGraba) {
    fila("HFKXEMOV_IME", {{"correl", "002"},
                          {"casilla", "317"},
                          {"claseact", "2"},
                          {"saldoini", "800"},
                          {"SaldoFin", "800"}});
    fila("HFKXEMOV_IME",
         {{"correl", "001"}, {"casilla", "317"}, {"claseact", "3"}, {"saldoini", "9"}});
    fila("FKXEMOV_IME", {{"casilla", "317"}, {"claseact", "4"}, {"saldoini", "7"}});
    auto v = Abre<FrmAnexo317A>("317", 1, true);
    EXPECT_EQ(v->Caja("txtSaldoIni", 2)->Text(), "800");
    EXPECT_EQ(v->Caja("txtSaldoIni", 3)->Text(), "");
    EXPECT_EQ(v->Caja("txtSaldoIni", 4)->Text(), "");
    EXPECT_TRUE(v->Caja("TxtRetOtros", 2)->Locked());
    EXPECT_EQ(v->Caja("TxtRetOtros", 2)->BackColor(), controles::vbButtonFace);
    EXPECT_FALSE(v->CmdGrabar->isVisibleTo(v.get()));
    EXPECT_FALSE(v->cmdImportar->isEnabled());
    // The bar stays usable, since the right-hand columns could not be read without it.
    EXPECT_TRUE(v->grilla->HScroll1->isEnabled());
    // Hiding the button is not enough: Acepta can be called directly and must refuse by itself.
    EXPECT_FALSE(v->Acepta());
    arnes::Clic(v->CmdCancelar);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->Contexto.Resultado, QVariant("800"));
    EXPECT_EQ(Filas("FKXEMOV_IME", "317", {"saldoini"}), QStringList{"4|7"});

    // The depreciation annex reads its own history table. A rate alone is enough for the row to
    // load.
    fila("HFKXEMOVDA_IME",
         {{"correl", "002"}, {"casilla", "383"}, {"claseact", "1"}, {"Deprec", "20"}});
    auto d = Abre<FrmAnexo328B>("383", 1, true);
    EXPECT_EQ(d->Caja("TxtDeprec", 1)->Text(), "20.00");
    EXPECT_TRUE(d->Caja("TxtCarDPTotCarPer", 1)->Locked());
    EXPECT_TRUE(d->Caja("TxtDeprec", 1)->Locked());
}

// Plan "1" has its own help page; "2" and no plan at all share the other. The plan is set before
// opening because the annex is asked for its page straight away.
TEST_F(Movimiento, AyudaPorPlanContable) {
    for (const auto& [plan, ayuda] :
         std::vector<std::pair<QString, int>>{{"1", 1035}, {"2", 1001}, {"", 1001}}) {
        estado::PlanContable = plan;
        EXPECT_EQ(Abre<FrmAnexo317A>("317")->HelpContextID, ayuda);
        EXPECT_EQ(Abre<FrmAnexo328B>("328")->HelpContextID, ayuda);
    }
}

// Accepting is one transaction: when an insert fails, the rows and sub-casillas return to what
// they were, one message is shown and the annex stays open with the edit.
TEST_F(Movimiento, UnaEscrituraFallidaDeshaceTodo) {
    fila("FKXEMOV_IME", {{"casilla", "317"}, {"claseact", "1"}, {"SaldoFin", "40"}});
    fila("DET", {{"casilla", "318"}, {"i_valor", "40"}});
    auto v = Abre<FrmAnexo317A>("317", 0);
    // The trigger fails the first insert of a movement row, so whatever the save did before that
    // point has to be undone. It is dropped before the checks to leave the table usable.
    db().ejecuta(
        "CREATE TEMP TRIGGER falla BEFORE INSERT ON FKXEMOV_IME BEGIN SELECT RAISE(ABORT, 'no'); "
        "END");
    v->Caja("txtSaldoIni", 1)->setText("60");
    arnes::Clic(v->CmdGrabar);
    db().ejecuta("DROP TRIGGER falla");
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(esc.textos().size(), 1);
    EXPECT_EQ(Det(), QStringList{"318=40"});
    EXPECT_EQ(Filas("FKXEMOV_IME", "317", {"SaldoFin"}), QStringList{"1|40"});
    EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), 0);
    // The failed save must not have replaced the loaded total: cancelling still returns 40 and not
    // the 60 that was typed.
    v->Cancela();
    EXPECT_EQ(v->Contexto.Resultado, QVariant("40"));
}

// A full disk, an I/O error and an interrupt at each point of Aceptar.
TEST_F(Movimiento, CadaFallaDeEscrituraDejaLasFilasComoEstaban) {
    fila("FKXEMOV_IME", {{"casilla", "317"}, {"claseact", "1"}, {"SaldoFin", "40"}});
    fila("DET", {{"casilla", "318"}, {"i_valor", "40"}});
    QTemporaryDir dir;
    pruebas::OperacionConFallas o;
    o.carpeta = dir.path();
    // Taken after the two rows are in, since each attempt starts from a copy of this file.
    o.plantilla = pruebas::Plantilla(db(), dir.filePath("plantilla.db"));
    // One attempt on a fresh copy of the base. The harness arms the fault through arma, and the
    // attempt reports whether the save went through or was refused with an SQL error.
    o.corre = [&](const QString& ruta, const std::function<void()>& arma) {
        pruebas::Intento i;
        {
            datos::Base base(ruta);
            // The program's state must point at the copy before the annex opens, or it would read
            // and write the fixture's own base.
            pruebas::ApuntaEstado(base, util);
            auto v = Abre<FrmAnexo317A>("317", 0);
            v->Caja("txtSaldoIni", 1)->setText("60");
            // Messages already shown are counted first, so that an old one is not taken for the
            // error of this attempt.
            const size_t antes = esc.cajas().size();
            // Armed once the annex is loaded and edited, so the faults fall on the save and not on
            // the opening.
            arma();
            arnes::Clic(v->CmdGrabar);
            // A closed window means saved. An open one counts as a proper failure when the SQL
            // error was also said, so a silent refusal is neither.
            i.completa = !v->isVisible();
            i.fallida = v->isVisible() && pruebas::DijoErrorSQL(esc.cajas(), antes);
        }
        // The copy is closed by now, so the state goes back to the fixture's base before anything
        // else uses it.
        pruebas::ApuntaEstado(db(), util);
        return i;
    };
    pruebas::PruebaConFallas(o);
}

// A stored amount too long for its column (20 digits, which a double
// would round) or a box the program filled with no amount is refused on
// Aceptar, naming the column by its headings and the class; nothing is
// written.
TEST_F(Movimiento, UnImporteQueNoCabeSeRehusaSinEscribir) {
    struct Caso {
        QString saldo;   // the stored saldoini of class 1
        QString puesto;  // then set into TxtAdiCompMej(2) ("" none)
        QString mensaje;
    };
    const std::vector<Caso> casos = {
        {"12345678901234567890", "",
         "El campo SALDOS INICIALES al 01/01/2018 de Terrenos admite como máximo 15 caracteres."},
        {"40", "abc",
         "El campo ADICIONES - Compras y mejoras de Edificios y otras construcciones debe ser un "
         "número."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        vacia(aVaciar());
        // The messages are compared as a whole list, so those of the previous case have to go.
        esc.limpia();
        // The long amount is in two columns, yet just one message is expected: the check stops at
        // the opening balance.
        fila("FKXEMOV_IME",
             {{"casilla", "317"}, {"claseact", "1"}, {"saldoini", c.saldo}, {"SaldoFin", c.saldo}});
        auto v = Abre<FrmAnexo317A>("317", 0);
        // Setting the text goes past the key filter, which would drop the letters, and so reaches
        // the check made on accepting.
        if (!c.puesto.isEmpty()) v->Caja("TxtAdiCompMej", 2)->setText(c.puesto);
        arnes::Clic(v->CmdGrabar);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(esc.textos(), QStringList{c.mensaje});
        EXPECT_EQ(Filas("FKXEMOV_IME", "317", {"saldoini"}), QStringList{"1|" + c.saldo});
        EXPECT_TRUE(Det().isEmpty());
        v->Cancela();
    }
}

// The boxes' key opens the program's own annex and gets its total back.
TEST_F(Movimiento, ElDespachadorAbreLosAnexos) {
    // Takes the place of the modal loop: the dispatcher's window arrives here, is filled in and
    // accepted, and 1 or 0 is returned as the dialog's code.
    ventanas::EstableceMostrador([](controles::Ventana* w) {
        auto* v = dynamic_cast<AnexoMovimiento*>(w);
        if (!v) return 0;
        v->Caja("txtSaldoIni", 2)->setText("4,321");
        v->Acepta();
        return 1;
    });
    for (const auto& [clave, casilla, tabla] : std::vector<std::tuple<QString, QString, QString>>{
             {"frmanexo317A", "382", "FKXEMOV_IME"}, {"frmanexo328B", "328", "FKXEMOVDA_IME"}}) {
        estado::CasillaActual = casilla;
        const QVariant r = despachador::AbreFormulario(
            {.Ruc = kRuc, .Modo = 1, .Clave = clave, .Texto = casilla, .Casilla = casilla});
        EXPECT_EQ(r, QVariant("4321")) << clave.toStdString();
        // Position 1 is class 2, because blank classes are stored too. value() gives an empty text
        // when the row is missing, so the check fails instead of crashing.
        EXPECT_EQ(Filas(tabla, casilla, {"saldoini"}).value(1), "2|4321");
    }
}

// ---- the grid's rules, as the user types

TEST_F(Movimiento, TeclasYFormatos) {
    auto v = Abre<FrmAnexo317A>("317");
    CajaTexto* saldo = v->Caja("txtSaldoIni", 1);
    arnes::Escribe(saldo, "12-3.4,a5");
    EXPECT_EQ(saldo->Text(), "12345");
    arnes::Tecla(saldo, Qt::Key_Backspace);
    EXPECT_EQ(saldo->Text(), "1234");
    arnes::Enfoca(v->Caja("TxtRetVentas", 1));
    EXPECT_EQ(saldo->Text(), "1,234");
    CajaTexto* retiro = v->Caja("TxtRetVentas", 1);
    // In a withdrawal column the user types a plain amount and leaving the box turns it negative.
    // The sign comes from the column, not from a key.
    arnes::Escribe(retiro, "1000");
    arnes::Enfoca(v->Caja("TxtRetVentas", 2));
    EXPECT_EQ(retiro->Text(), "(1,000)");
    arnes::Escribe(v->Caja("TxtRetVentas", 2), "500");
    arnes::Enfoca(saldo);
    EXPECT_EQ(v->Caja("TxtRetVentas", 2)->Text(), "(500)");
    EXPECT_EQ(v->Caja("TxtRetVentas", 0)->Text(), "(1,500)");
    // 1,234 - 1,000 = 234. Class 2 has a withdrawal of 500 and nothing else, so its balance is cut
    // to 0.
    EXPECT_EQ(v->Caja("TxtTotal", 1)->Text(), "234");
    EXPECT_EQ(v->Caja("TxtTotal", 2)->Text(), "0");
    // Coming back removes brackets and separator to edit the bare digits; leaving again puts the
    // sign back. A bracketed zero is likewise edited as 0.
    arnes::Enfoca(retiro);
    EXPECT_EQ(retiro->Text(), "1000");
    retiro->setText("(0)");
    arnes::Enfoca(saldo);
    arnes::Enfoca(retiro);
    EXPECT_EQ(retiro->Text(), "0");
    // Enter types nothing and moves on.
    CajaTexto* aportes = v->Caja("TxtAdiAportes", 1);
    arnes::Tecla(v->Caja("TxtAdiCompMej", 1), Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(v.get()), aportes);
    EXPECT_EQ(v->Caja("TxtAdiCompMej", 1)->Text(), "");
}

// Enter and Tab follow different paths. Enter goes along the class and slides the view; Tab does
// the left-hand columns class by class and then starts the right-hand ones at class 1.
TEST_F(Movimiento, EnterYDesplazamiento) {
    auto v = Abre<FrmAnexo317A>("317");
    activos::GrillaMovimiento* g = v->grilla;
    const int ancho = g->width();
    // Rounds the position to a whole pixel just as a widget's x is whole, so the comparison can be
    // exact.
    auto izquierda = [&](int valor) {
        return int(std::lround(activos::IzquierdaMarco(valor, ancho)));
    };
    EXPECT_EQ(v->width(), ancho);
    EXPECT_EQ(g->Frame2->x(), izquierda(0));
    EXPECT_FALSE(g->Label1[0]->isVisibleTo(v.get()));

    // This is the last column of the left view, so Enter slides the frame to 45 before moving on.
    // The casilla total's caption shows on that side alone.
    arnes::Tecla(v->Caja("TxtAdiIncMayorVal", 4), Qt::Key_Return);
    EXPECT_EQ(g->HScroll1->value(), 45);
    EXPECT_EQ(g->Frame2->x(), izquierda(45));
    EXPECT_TRUE(g->Label1[0]->isVisibleTo(v.get()));
    EXPECT_EQ(arnes::ConFoco(v.get()), v->Caja("TxtAdiIncRevVol", 4));

    arnes::Tecla(v->Caja("TxtRetOtros", 2), Qt::Key_Return);
    EXPECT_EQ(g->HScroll1->value(), 0);
    EXPECT_EQ(arnes::ConFoco(v.get()), v->Caja("txtSaldoIni", 3)) << "over class 10";
    // After class 9 there is no next class, so Enter goes to the save button. Class 10 has its own
    // target, a box in its own row.
    arnes::Tecla(v->Caja("TxtRetOtros", 9), Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(v.get()), v->CmdGrabar);
    arnes::Tecla(v->Caja("TxtRetOtros", 10), Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(v.get()), v->Caja("TxtAdiCosto", 10));

    // Tab follows the order.
    arnes::Tecla(v->Caja("TxtAdiIncMayorVal", 9), Qt::Key_Tab);
    EXPECT_EQ(arnes::ConFoco(v.get()), v->Caja("TxtAdiIncRevVol", 1));
    arnes::Tecla(v->Caja("TxtAdiIncMayorVal", 3), Qt::Key_Tab);
    EXPECT_EQ(arnes::ConFoco(v.get()), v->Caja("txtSaldoIni", 4));

    auto d = Abre<FrmAnexo328B>("328");
    arnes::Tecla(d->Caja("TxtCarDPIncMayorVal", 10), Qt::Key_Return);
    EXPECT_EQ(d->grilla->HScroll1->value(), 45);
    EXPECT_EQ(arnes::ConFoco(d.get()), d->Caja("TxtCarDPIncRevVol", 10));
    arnes::Tecla(d->Caja("TxtRetVentas", 5), Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(d.get()), d->Caja("txtSaldoIni", 6));
    // The depreciation annex ends elsewhere: from class 9 the focus goes to the first balance and
    // not to the button.
    arnes::Tecla(d->Caja("TxtRetVentas", 9), Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(d.get()), d->Caja("TxtTotal", 1));
    // The period's charge total passes every key on.
    arnes::Escribe(d->Caja("TxtCarDPTotCarPer", 3), "7");
    EXPECT_EQ(arnes::ConFoco(d.get()), d->Caja("TxtRetVentas", 3));
    EXPECT_EQ(d->Caja("TxtCarDPTotCarPer", 3)->Text(), "");
}

// Where the box lies out of the part of the sliding frame that shows (under
// the class names or past the right edge): "" when it shows whole.
QString FueraDeVista(activos::GrillaMovimiento* g, QWidget* caja) {
    // Both rectangles are taken in the grid's coordinates, because the box moves with Frame2 while
    // the class names and the visible area stay put. The visible area is that of Frame2's parent.
    const QRect r(caja->mapTo(g, QPoint(0, 0)), caja->size());
    const QRect vista(g->Frame2->parentWidget()->mapTo(g, QPoint(0, 0)),
                      g->Frame2->parentWidget()->size());
    // Asked apart from the visible area: a box can lie inside the parent's rectangle and still be
    // covered by the class names.
    if (r.intersects(QRect(g->Frame1->mapTo(g, QPoint(0, 0)), g->Frame1->size())))
        return "bajo las clases";
    if (!vista.contains(r)) return "fuera del borde";
    return QString();
}

// With rows in both annexes, Tab and shift+Tab walk the whole round, from
// either view: every box the focus comes to shows whole, and the bar and the
// frame agree; Enter keeps its own views.
TEST_F(Movimiento, LaVistaSigueAlFoco) {
    for (const char* casilla : {"317", "328"}) {
        SCOPED_TRACE(casilla);
        vacia(aVaciar());
        const bool costo = QLatin1String(casilla) == QLatin1String("317");
        for (const char* clase : {"1", "10", "9"})
            fila(costo ? "FKXEMOV_IME" : "FKXEMOVDA_IME", {{"casilla", casilla},
                                                           {"claseact", clase},
                                                           {"saldoini", "1000"},
                                                           {"RetVentas", "-200"},
                                                           {"SaldoFin", "800"}});
        std::unique_ptr<AnexoMovimiento> v;
        if (costo)
            v = Abre<FrmAnexo317A>(casilla);
        else
            v = Abre<FrmAnexo328B>(casilla);
        activos::GrillaMovimiento* g = v->grilla;
        const int ancho = g->width();
        // Counts the boxes of the ten classes that accept the focus, leaving out the feet at index
        // 0. The walk is complete when it has been on this many.
        int enfocables = 0;
        for (int col = 0; col < g->Columnas(); ++col)
            for (int i = 1; i <= 10; ++i)
                enfocables += g->Caja(col, i)->focusPolicy() != Qt::NoFocus ? 1 : 0;
        arnes::Usuario u(v.get());
        for (const bool atras : {false, true}) {
            for (const int vista : {0, 45}) {
                SCOPED_TRACE(QStringLiteral("%1 desde %2")
                                 .arg(atras ? "shift+Tab" : "Tab")
                                 .arg(vista)
                                 .toStdString());
                // Focus first and view second: moving the focus may slide the frame, which would
                // undo the view chosen for the start.
                arnes::Enfoca(g->Caja(0, 1));
                g->HScroll1->setValue(vista);
                QSet<QWidget*> vistas;
                QStringList fallas;
                // The limit of 400 steps turns a focus that gets stuck, or a box that is never
                // reached, into a failed count instead of an endless loop.
                for (int paso = 0; paso < 400 && vistas.size() < enfocables; ++paso) {
                    QWidget* f = QApplication::focusWidget();
                    // the start shows the view set, not the box
                    if (paso > 0 && g->Frame2->isAncestorOf(f)) {
                        vistas << f;
                        const QString donde = FueraDeVista(g, f);
                        if (!donde.isEmpty())
                            fallas << arnes::Nombre(f) + " " + donde + " en " +
                                          QString::number(g->HScroll1->value());
                        if (g->Frame2->x() !=
                            int(std::lround(activos::IzquierdaMarco(g->HScroll1->value(), ancho))))
                            fallas << arnes::Nombre(f) + ": el marco no sigue a la barra";
                    }
                    if (atras)
                        u.TeclaAlFoco(Qt::Key_Backtab, Qt::ShiftModifier);
                    else
                        u.TeclaAlFoco(Qt::Key_Tab);
                }
                EXPECT_EQ(vistas.size(), enfocables);
                EXPECT_TRUE(fallas.isEmpty()) << fallas.join("\n").toStdString();
            }
        }
        // Enter's views: the right one from the higher value, the left from
        // the last typed column.
        const QString mayor = costo ? "TxtAdiIncMayorVal" : "TxtCarDPIncMayorVal";
        const QString ultima = costo ? "TxtRetOtros" : "TxtRetVentas";
        // Back to the left view, so that the 45 below can come just from Enter and not from where
        // the walk ended.
        g->HScroll1->setValue(0);
        arnes::Tecla(v->Caja(mayor, 4), Qt::Key_Return);
        EXPECT_EQ(g->HScroll1->value(), 45);
        arnes::Tecla(v->Caja(ultima, 4), Qt::Key_Return);
        EXPECT_EQ(g->HScroll1->value(), 0);
        EXPECT_EQ(arnes::ConFoco(v.get()), v->Caja("txtSaldoIni", 5));
        v->Cancela();
    }
}

// A box the accept's check sends the focus to is brought into view.
TEST_F(Movimiento, ElRechazoMuestraLaCaja) {
    // AdiOtras is in the right-hand columns and the annex opens on the left, so the refused box
    // starts out of sight.
    fila("FKXEMOV_IME", {{"casilla", "317"},
                         {"claseact", "2"},
                         {"AdiOtras", "12345678901234567890"},
                         {"SaldoFin", "1"}});
    auto v = Abre<FrmAnexo317A>("317", 0);
    activos::GrillaMovimiento* g = v->grilla;
    ASSERT_EQ(g->HScroll1->value(), 0);
    arnes::Clic(v->CmdGrabar);
    EXPECT_EQ(esc.textos().size(), 1);
    // Lets pending events run, so that the focus and the view have settled before they are read.
    arnes::Procesa();
    EXPECT_EQ(arnes::ConFoco(v.get()), v->Caja("TxtAdiOtras", 2));
    EXPECT_EQ(FueraDeVista(g, v->Caja("TxtAdiOtras", 2)), QString());
    EXPECT_EQ(g->HScroll1->value(), 45);
    v->Cancela();
}

// The rate's key rules: at most three whole digits and three decimals while typing, one point, no
// sign or letters, and anything above 100 becomes 100.00. So "0123" stops at 012, while "150" is
// cut at its last digit.
TEST_F(Movimiento, LaTasa) {
    auto v = Abre<FrmAnexo328B>("328");
    CajaTexto* tasa = v->Caja("TxtDeprec", 1);
    const struct {
        const char* teclas;
        const char* texto;
    } casos[] = {
        {"150", "100.00"},     {"0123", "012"}, {"12.5.", "12.5"},
        {"12.3456", "12.345"}, {"a-7", "7"},    {"100.00", "100.00"},
    };
    for (const auto& c : casos) {
        tasa->setText("");
        arnes::Escribe(tasa, c.teclas);
        EXPECT_EQ(tasa->Text(), c.texto) << c.teclas;
    }
    // Leaving the box writes the rate with two decimals and a leading zero.
    tasa->setText(".5");
    arnes::Enfoca(v->Caja("TxtDeprec", 2));
    EXPECT_EQ(tasa->Text(), "0.50");
    // The limit holds for a text set by the program too, before any key or change of focus.
    tasa->setText("250");
    EXPECT_EQ(tasa->Text(), "100.00");
    EXPECT_EQ(v->Caja("TxtTotal", 1)->Text(), "") << "the rate takes no part";
}

// The stand-in importer: its answer and the matrix it leaves.
class ImportaMovimiento : public Movimiento {
protected:
    void SetUp() override {
        Movimiento::SetUp();
        // Each window opened by the importer's key notes its arguments in this list, which belongs
        // to the fixture and must be unhooked before it is destroyed.
        declaracion::prueba::g_aperturas = &aperturas;
        // The former factory is kept to be put back in TearDown, since the register is shared by
        // the whole program.
        previa = ventanas::Registra("frmImportarGastoPresent", [] {
            auto* v = new declaracion::prueba::Suplente;
            v->setObjectName("frmImportarGastoPresent");
            return v;
        });
        // Leaves a matrix by class and typed column, both from 1, and then gives the answer. The
        // matrix is filled even for a refusal, so the annex has to go by the answer. respuesta is
        // read at each opening, which lets a test change it between two clicks.
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            estado::ValoresImportados = {};
            estado::ValoresImportados[1][1] = "1000";
            estado::ValoresImportados[1][9] = "(300)";
            estado::ValoresImportados[3][2] = "45";
            v->Contexto.Resultado = respuesta;
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override {
        ventanas::Registra("frmImportarGastoPresent", previa);
        declaracion::prueba::g_aperturas = nullptr;
        estado::ValoresImportados = {};
        Movimiento::TearDown();
    }

    std::vector<declaracion::prueba::Apertura> aperturas;
    ventanas::Fabrica previa;
    // -1 is the yes of the importer and false its no.
    QVariant respuesta = -1;
};

// A refusal leaves the grid alone; a yes replaces it whole. The class 10 row, absent from the
// matrix, tells the two apart: its 50 stays the first time and goes blank the second.
TEST_F(ImportaMovimiento, ImportarLlenaLaGrillaCuandoResponde) {
    fila("FKXEMOV_IME", {{"casilla", "380"}, {"claseact", "10"}, {"saldoini", "50"}});
    fila("FKXEMOVDA_IME", {{"casilla", "383"}, {"claseact", "10"}, {"saldoini", "50"}});
    for (bool costo : {true, false}) {
        SCOPED_TRACE(costo ? "317A" : "328B");
        aperturas.clear();
        respuesta = false;
        std::unique_ptr<AnexoMovimiento> v;
        if (costo)
            v = Abre<FrmAnexo317A>("380");
        else
            v = Abre<FrmAnexo328B>("383");
        arnes::Clic(v->cmdImportar);
        EXPECT_EQ(v->Caja("txtSaldoIni", 10)->Text(), "50") << "refused: unchanged";
        ASSERT_EQ(aperturas.size(), 1u);
        // The expected values come from the same conversion the dispatcher uses, so what is
        // checked is the casilla and the last parameter, 6 for cost and 7 for depreciation.
        const auto esperados =
            despachador::Convierte(*despachador::BuscaClave("frmImportarGastoPresent"),
                                   {.Ruc = kRuc,
                                    .Modo = 1,
                                    .Clave = "frmImportarGastoPresent",
                                    .Texto = costo ? "380" : "383",
                                    .Parametros = {"", costo ? "6" : "7"}});
        QVariantList valores;
        for (const auto& [n, valor] : esperados.todos()) valores << valor;
        EXPECT_EQ(aperturas[0].valores, valores);
        respuesta = -1;
        arnes::Clic(v->cmdImportar);
        EXPECT_EQ(v->Caja("txtSaldoIni", 10)->Text(), "");
        EXPECT_EQ(v->Caja("txtSaldoIni", 1)->Text(), "1000");
        // Column 9 of the matrix is the last typed one in both annexes. In the depreciation annex
        // the computed charge total takes no number, so sales come right after the eighth column.
        const QString ultima = costo ? "TxtRetOtros" : "TxtRetVentas";
        EXPECT_EQ(v->Caja(ultima, 1)->Text(), "(300)");
        EXPECT_EQ(v->Caja("TxtTotal", 1)->Text(), "700");
        if (costo) {
            EXPECT_EQ(v->Caja("TxtAdiCompMej", 3)->Text(), "45");
        } else {
            // Column 2 is the rate here, so the 45 that counts as a purchase in the cost annex
            // gives no balance.
            EXPECT_EQ(v->Caja("TxtDeprec", 3)->Text(), "45");
            EXPECT_EQ(v->Caja("TxtTotal", 3)->Text(), "");
        }
        arnes::Clic(v->CmdGrabar);
        ASSERT_FALSE(v->isVisible());
        // Cost adds 700 + 45 = 745; depreciation has just the 700 of class 1.
        EXPECT_EQ(v->Contexto.Resultado, QVariant(costo ? "745" : "700"));
    }
    EXPECT_EQ(Filas("FKXEMOV_IME", "380", {"saldoini", "RetOtros"})[0], "1|1000|-300");
    EXPECT_EQ(Filas("FKXEMOVDA_IME", "383", {"saldoini", "RetVentas"})[0], "1|1000|-300");
}

}  // namespace
