// The payment period grids of boxes 128, 130, 131 and 126 on their one frame:
// every grid through one table of cases (load, total, rows, the results of
// Aceptar and Cancelar, the header guarantee), then what only some have: 128's
// row totals and hidden column, blank cells, the import and its reload
// through a recording dispatcher, a sent declaration and a failing write.
#include "formulario/detalles/asistentes/periodos.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "comun/datos/datos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/tests/suplente_prueba.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"

namespace {

using namespace detalles;
using declaracion::prueba::Apertura;
using declaracion::prueba::Suplente;

// The declarant handed to every dialog here. The header test looks CAB up by this same number, so
// a save that wrote another RUC would find no row.
const QString kRuc = QStringLiteral("20100000001");

// One grid's expectations, so a single test body can run over all four. `crea` makes a fresh
// dialog per call, `clave` is the dispatcher's key for it, and `tipo` is the `tipo_asist` value
// its rows carry in TMPACTA. `otroTipo` is a value another grid of the table uses, for seeding a
// row this grid must neither show, sum nor delete.
struct Grilla {
    const char* nombre;
    std::function<AsistentePeriodos*()> crea;
    QString clave, casilla, tipo, otroTipo;
    QString rotuloTotal;
    bool credito;  // "(...)" result, else a number
};

// A function-local static, built on the first call, so the references the loops hold stay good for
// the whole run. 128 and 130 return their total as text in parentheses, 131 and 126 as a number;
// their tipos pair up as 4 with 8 and 9 with 7. Each `clave` must be known to the dispatcher,
// because Abre dereferences the lookup.
const std::vector<Grilla>& Grillas() {
    static const std::vector<Grilla> g = {
        {"128", [] { return new FrmAnexo128; }, "frmanexo128", "128", "4", "8",
         "Total importe :", true},
        {"130", [] { return new FrmAnexo130; }, "frmAnexo130", "130", "8", "4",
         "Total Casilla 130 :", true},
        {"131", [] { return new FrmAnexo131; }, "frmAnexo131", "131", "9", "7",
         "Total Casilla 131 :", false},
        {"126", [] { return new FrmAnexo126; }, "frmAnexo126", "126", "7", "9",
         "Total Casilla 126 :", false},
    };
    return g;
}

class Periodos : public detalles::prueba::RegistroPrueba {
protected:
    // The two tables a save can touch. The tests that loop over the grids also call `vacia`
    // themselves, since all four grids run inside one test body and would otherwise see each
    // other's rows.
    QStringList aVaciar() const override { return {"TMPACTA", "CAB"}; }

    // Seeds one period's row. The factor defaults to 1.0 only when the caller gives no such key:
    // an explicit null, as in `{"factor", QVariant()}`, counts as given and is stored null. The
    // period and tipo arguments win over the same keys in `mas`.
    static void acta(const QString& periodo, const QString& tipo, const QVariantMap& mas) {
        QVariantMap v = mas;
        v["per_pag"] = periodo;
        v["tipo_asist"] = tipo;
        if (!v.contains("factor")) v["factor"] = 1.0;
        fila("TMPACTA", v);
    }
    static void acta(const QString& periodo, const QString& tipo, const QString& saluti) {
        acta(periodo, tipo, QVariantMap{{"saluti", saluti}});
    }
    // The kind's rows, "per_pag=saluti" in period order.
    static QStringList Filas(const QString& tipo) {
        // The amount is read as text exactly as stored, so a separator or a leading zero that
        // slipped into the table would show up in the comparison. Restricting to one tipo lets a
        // test check that another grid's rows survived.
        QStringList r;
        for (const auto& f :
             db().abre("SELECT per_pag, saluti FROM TMPACTA WHERE tipo_asist = ? ORDER BY per_pag",
                       {tipo}))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    static std::unique_ptr<AsistentePeriodos> Abre(const Grilla& g, short modo = 1,
                                                   bool enviada = false) {
        // The caller owns the dialog, which therefore outlives its own closing: the tests read
        // `Contexto.Resultado` and the visibility after Aceptar or Cancelar. `enviada` opens it as
        // a sent declaration, with DesdeHistorico set and correlativo 002.
        std::unique_ptr<AsistentePeriodos> v(g.crea());
        const despachador::Argumentos a{.Ruc = kRuc,
                                        .Modo = modo,
                                        .Clave = g.clave,
                                        .Texto = "x",
                                        .Casilla = g.casilla,
                                        .DesdeHistorico = enviada,
                                        .Correlativo = enviada ? "002" : ""};
        // The arguments take the dispatcher's own route, converted for the key and then delivered,
        // so the entry names of each dialog are tested too. Delivery comes before Muestra because
        // loading depends on the RUC, the mode and the sent flag.
        despachador::Entrega(*v, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
        arnes::Muestra(v.get());
        return v;
    }
    // The result a grid should return for one total: for 2250, the text "(2,250)" on 128 and 130,
    // the number 2250 on 131 and 126.
    static QVariant Credito(const Grilla& g, const QString& credito, double numero) {
        return g.credito ? QVariant(credito) : QVariant(numero);
    }

    // Records the message boxes and answers them. An empty `textos()` is how a test shows that
    // nothing was said to the user.
    arnes::Escenario esc;
};

// The helpers need no window. Row numbers run past December into the next year: 13 gives 201901
// and 16 gives 201904. A row total tells empty from blank: three empty cells give an empty text,
// while one holding a space gives "0". Text that is no number counts as 0, so 1,500 - 2,000 +
// "abc" is -500.
TEST(PeriodosSinVentana, PeriodosYRotulos) {
    EXPECT_EQ(periodos::Periodo("2018", 1), "201801");
    EXPECT_EQ(periodos::Periodo("2018", 12), "201812");
    EXPECT_EQ(periodos::Periodo("2018", 13), "201901");
    EXPECT_EQ(periodos::Periodo("2018", 16), "201904");
    EXPECT_EQ(periodos::RotuloPeriodo("2018", 14), "02 - 2019");
    EXPECT_EQ(periodos::TotalFila({"", "", ""}), "");
    EXPECT_EQ(periodos::TotalFila({" ", "", ""}), "0");
    EXPECT_EQ(periodos::TotalFila({"1,500", "-2,000", "abc"}), "-500");
}

// Runs load, edit, save and cancel in turn for each grid on one table. The second dialog opens on
// what the first one saved, so the order of the two halves matters.
TEST_F(Periodos, CadaGrillaCargaTotalizaGrabaYDevuelve) {
    for (const Grilla& g : Grillas()) {
        SCOPED_TRACE(g.nombre);
        vacia({"TMPACTA"});
        acta("201801", g.tipo, "1200");
        acta("201902", g.tipo, "300");
        acta("201712", g.tipo, "9");         // outside the sixteen
        acta("201803", g.otroTipo, "5000");  // another grid's
        auto v = Abre(*&g);
        const periodos::Descripcion& d = v->descripcionPeriodos();
        EXPECT_EQ(v->windowTitle(),
                  QString::fromUtf8("Asistente de Cálculo de Casilla ") + g.casilla);
        EXPECT_EQ(v->HelpContextID, 1051);
        // The total's label has another name in each grid, so it is found through the grid's own
        // description instead of a fixed member.
        EXPECT_EQ(arnes::TextoDe(arnes::Busca<controles::Etiqueta>(v.get(), d.nombreRotuloTotal)),
                  g.rotuloTotal);
        // The label list counts from 0 while `Caja` counts its rows from 1: label 0 and box 1 both
        // belong to 201801, and label 12 is January of the next year, the period of box 13.
        EXPECT_EQ(v->lblA131.at(d.etiquetaFila[0])->Caption(), "01 - 2018");
        EXPECT_EQ(v->lblA131.at(d.etiquetaFila[12])->Caption(), "01 - 2019");
        EXPECT_EQ(arnes::ConFoco(v.get()), v->Caja(0, d.filaFoco));
        arnes::Enfoca(v->Caja(0, 10));  // a box shows its separators without the focus
        EXPECT_EQ(v->Caja(0, 1)->Text(), "1,200");
        EXPECT_EQ(v->Caja(0, 14)->Text(), "300");
        EXPECT_EQ(v->Caja(0, 3)->Text(), "");
        // 1,200 + 300. The 9 of 201712 and the 5,000 of the other tipo would show here if the load
        // did not filter by period and by tipo.
        EXPECT_EQ(v->TxtTotal->Text(), "1,500");
        EXPECT_FALSE(v->TxtTotal->isEnabled());
        // A grid without an import has a null button, not a hidden one, so code shared by the
        // grids must test the pointer first.
        EXPECT_EQ(v->cmdImportar != nullptr, g.casilla == "128" || g.casilla == "131");

        // One period emptied, one given a negative amount and the last one filled; 201902 keeps
        // its 300. The total follows each change without a loss of focus: -50 + 300 + 2,000 =
        // 2,250.
        v->Caja(0, 1)->setText("");
        v->Caja(0, 5)->setText("-50");
        v->Caja(0, 16)->setText("2,000");
        EXPECT_EQ(v->TxtTotal->Text(), "2,250");
        arnes::Clic(v->CmdGrabar);
        EXPECT_FALSE(v->isVisible());
        EXPECT_EQ(v->Contexto.Resultado, Credito(g, "(2,250)", 2250));
        // The save replaces the rows of its tipo: the emptied 201801 is gone, and so is the seeded
        // 201712, which the grid never showed. Amounts are stored without separators, so 2,000
        // becomes 2000. The next check shows that the other tipo is left alone.
        EXPECT_EQ(Filas(g.tipo), (QStringList{"201805=-50", "201902=300", "201904=2000"}));
        EXPECT_EQ(Filas(g.otroTipo), QStringList{"201803=5000"});
        // each period's factor as the save writes it: 0 for the last
        EXPECT_EQ(db().escalar("SELECT count(*) FROM TMPACTA WHERE factor <> "
                               "CASE per_pag WHEN '201904' THEN 0 ELSE 1 END")
                      .toInt(),
                  0);
        EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), 0) << "mode 1";

        // Cancelar after typing: the rows as they stand, nothing written.
        auto w = Abre(g);
        // The 999 is only typed. Cancelar must return the total of the stored rows, still 2,250,
        // and not the one on screen.
        w->Caja(0, 2)->setText("999");
        arnes::Clic(w->CmdCancelar);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->Contexto.Resultado, Credito(g, "(2,250)", 2250));
        EXPECT_EQ(Filas(g.tipo), (QStringList{"201805=-50", "201902=300", "201904=2000"}));
        EXPECT_TRUE(esc.textos().isEmpty());
    }
}

// Covers a grid with nothing in it and one whose sum is below zero. On opening empty, 128 and 130
// show an empty total while 131 and 126 show 0. With -80 and 30 the sum is -50, and the total
// stops at 0.
TEST_F(Periodos, SinMontosYTotalesNegativos) {
    for (const Grilla& g : Grillas()) {
        SCOPED_TRACE(g.nombre);
        vacia({"TMPACTA"});
        auto v = Abre(g);
        EXPECT_EQ(v->TxtTotal->Text(), g.credito ? "" : "0");
        v->Caja(0, 3)->setText("-80");
        v->Caja(0, 4)->setText("30");
        EXPECT_EQ(v->TxtTotal->Text(), "0") << "clamped";
        v->Caja(0, 3)->setText("");
        v->Caja(0, 4)->setText(" ");  // counts 0, is not written
        EXPECT_EQ(v->TxtTotal->Text(), "0");
        arnes::Clic(v->CmdGrabar);
        // The lone space is enough to make this a zero total instead of no total, so the credit
        // grids return "(0)". Nothing was stored, so the dialog opened next starts with no amount
        // and returns an empty text.
        EXPECT_EQ(v->Contexto.Resultado, Credito(g, "(0)", 0));
        EXPECT_TRUE(Filas(g.tipo).isEmpty());
        if (g.credito) {
            auto w = Abre(g);
            arnes::Clic(w->CmdGrabar);
            EXPECT_EQ(w->Contexto.Resultado, QVariant(QString())) << "no amount: empty";
        }
    }
}

// A save in mode 0 must leave exactly one CAB row, adding it only when there is none; mode 1 adds
// none. `previa` seeds a header beforehand, to show that it is neither doubled nor overwritten.
TEST_F(Periodos, CabeceraSoloParaUnaDeclaracionNueva) {
    struct Caso {
        short modo;
        bool previa;
        int cabeceras;
    };
    for (const Grilla& g : Grillas())
        for (const Caso c : {Caso{0, false, 1}, Caso{0, true, 1}, Caso{1, false, 0}}) {
            SCOPED_TRACE(std::string(g.nombre) + " modo " + std::to_string(c.modo));
            // Only the header table is emptied between cases. The period rows of the case before
            // may remain, which does not matter, as only CAB is checked.
            vacia({"CAB"});
            // The declaration saved since: its row keeps its control value.
            if (c.previa) fila("CAB", {{"cnumero", "123456"}});
            auto v = Abre(g, c.modo);
            v->Caja(0, 2)->setText("10");
            arnes::Clic(v->CmdGrabar);
            EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), c.cabeceras);
            if (c.previa) {
                EXPECT_EQ(db().escalar("SELECT cnumero FROM CAB").toString(), "123456");
            } else if (c.cabeceras == 1) {
                // A header the grid adds itself carries the control value 0, unlike the 123456 of
                // the seeded one, and is found by declarant, period and form.
                EXPECT_EQ(db().escalar("SELECT cnumero FROM CAB WHERE doc_id_d = ? AND "
                                       "periodo = '2018' AND formulario = '0KZO'",
                                       {kRuc})
                              .toString(),
                          "0");
            }
        }
}

// Traces the row and grand totals of 128. Row 1 is 100 + 20 + 5 = 125, row 2 is -400 with a blank
// beside it, row 3 is 7; the sum is -268, shown as 0. Once row 2 becomes 1,000,000 the total is
// 125 + 1,000,000 + 7 = 1,000,132. The clamp applies to the grand total only, as row 2 shows its
// -400.
TEST_F(Periodos, Pagos128SumaSusSeisColumnasPorFila) {
    acta("201801", "4", {{"saluti", "100"}, {"compen", "20"}, {"pago_iean_r", "5"}});
    acta("201802", "4", {{"saluti", " "}, {"pago_r", "-400"}});
    acta("201803", "4", {{"otrcre", "7"}, {"factor", QVariant()}});  // as the importer leaves it
    FrmAnexo128 v;
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.ModoApertura = 1;
    arnes::Muestra(&v);
    // This column is not shown to the user but still loads, counts in its row's total and is
    // written back: its 5 is part of the 125 and returns as `pago_iean_r` below.
    EXPECT_FALSE(v.Caja("TxtCompenLey", 1)->isVisible());
    EXPECT_EQ(v.Caja("TxtCompenLey", 1)->Text(), "5");
    EXPECT_EQ(v.TotalFila(1)->Text(), "125");
    EXPECT_EQ(v.Caja("TxtUtilSaldo", 2)->Text(), " ");
    EXPECT_EQ(v.TotalFila(2)->Text(), "-400");
    EXPECT_EQ(v.TotalFila(3)->Text(), "7");
    EXPECT_EQ(v.TotalFila(4)->Text(), "");
    EXPECT_EQ(v.TxtTotal->objectName(), "TxtTotalImp");
    EXPECT_EQ(v.TxtTotal->Text(), "0") << "-268 clamped";
    v.Caja("TxtPagos", 2)->setText("1,000,000");
    EXPECT_EQ(v.TotalFila(2)->Text(), "1,000,000");
    EXPECT_EQ(v.TxtTotal->Text(), "1,000,132");
    arnes::Clic(v.CmdGrabar);
    EXPECT_EQ(v.Contexto.Resultado, QVariant("(1,000,132)"));
    QStringList filas;
    for (const auto& f : db().abre("SELECT per_pag, saluti, compen, pago_iean, pago_iean_r, "
                                   "otrcre, pago_r, factor FROM TMPACTA ORDER BY per_pag",
                                   {})) {
        QStringList c;
        for (int i = 0; i < 8; ++i) c << f.texto(i);
        filas << c.join("|");
    }
    // A row is written for each period with an amount, and its empty columns go in as a single
    // space, not as null. The null factor of 201803 comes back as 1. Period 201804 had only empty
    // cells and gets no row.
    EXPECT_EQ(filas, (QStringList{"201801|100|20| |5| | |1", "201802| | | | | |1000000|1",
                                  "201803| | | | |7| |1"}));
}

// The importer stood in: recorded with its values, writing a row while open.
class ImportaPeriodos : public Periodos {
protected:
    void SetUp() override {
        Periodos::SetUp();
        declaracion::prueba::g_aperturas = &aperturas;
        declaracion::prueba::g_alAbrir = &alAbrir;
        previa = ventanas::Registra("frmImportarGastoPresent", [] {
            auto* v = new Suplente;
            v->setObjectName("frmImportarGastoPresent");
            return v;
        });
        ventanas::EstableceMostrador([](controles::Ventana* v) {
            v->Contexto.Resultado = false;  // lines refused: the grid reloads all the same
            return int(QDialog::Accepted);
        });
    }
    // The real factory goes back, and the two global pointers are cleared because they point at
    // members of this fixture, which is destroyed after the test.
    void TearDown() override {
        ventanas::Registra("frmImportarGastoPresent", previa);
        declaracion::prueba::g_aperturas = nullptr;
        declaracion::prueba::g_alAbrir = nullptr;
        Periodos::TearDown();
    }

    std::vector<Apertura> aperturas;
    std::function<void()> alAbrir;
    ventanas::Fabrica previa;
};

// The import writes straight to the table while the grid is open, so the reload has to merge: a
// period with a stored row shows the row, and one without keeps what was typed. Grids without an
// import button are skipped.
TEST_F(ImportaPeriodos, ImportarRecargaLaGrilla) {
    for (const Grilla& g : Grillas()) {
        if (g.casilla != "128" && g.casilla != "131") continue;
        SCOPED_TRACE(g.nombre);
        vacia({"TMPACTA"});
        aperturas.clear();
        acta("201801", g.tipo, "1200");
        // Runs while the importer is open, so the 777 is in the table before the grid reloads. The
        // row loaded at the start, 1200, is there as well.
        alAbrir = [&] { acta("201803", g.tipo, "777"); };
        auto v = Abre(g);
        v->Caja(0, 1)->setText("10");  // a period with a row: the row comes back
        v->Caja(0, 2)->setText("5");   // one without: kept
        arnes::Clic(v->cmdImportar);
        ASSERT_EQ(aperturas.size(), 1u);
        EXPECT_EQ(aperturas[0].dialogo, "frmImportarGastoPresent");
        // The expected entries are built by the dispatcher's own conversion, so the comparison
        // fails if the grid passes another mode, box number or parameter. Only the values are
        // compared, in their order.
        const despachador::Valores esperados =
            despachador::Convierte(*despachador::BuscaClave("frmImportarGastoPresent"),
                                   {.Ruc = kRuc,
                                    .Modo = 1,
                                    .Clave = "frmImportarGastoPresent",
                                    .Texto = g.casilla,
                                    .Parametros = {"", g.casilla == "128" ? "8" : "9"}});
        QVariantList valores;
        for (const auto& [n, valor] : esperados.todos()) valores << valor;
        EXPECT_EQ(aperturas[0].valores, valores);
        EXPECT_EQ(arnes::ConFoco(v.get()), v->Caja(0, v->descripcionPeriodos().filaFoco));
        arnes::Enfoca(v->Caja(0, 10));
        EXPECT_EQ(v->Caja(0, 1)->Text(), "1,200");
        EXPECT_EQ(v->Caja(0, 2)->Text(), "5");
        EXPECT_EQ(v->Caja(0, 3)->Text(), "777");
        // 1,200 from the row, 5 as typed and 777 from the import make 1,982. Cancelar then returns
        // 1,977, because the 5 was never stored.
        EXPECT_EQ(v->TxtTotal->Text(), "1,982");
        arnes::Clic(v->CmdCancelar);
        EXPECT_EQ(v->Contexto.Resultado, Credito(g, "(1,977)", 1977));
    }
}

// A sent declaration can be read but not changed: boxes, Aceptar and import are off, and only
// Cancelar works. It still returns the stored total, so the box that opened the grid keeps its
// value.
TEST_F(Periodos, EnviadaSoloParaVer) {
    for (const Grilla& g : Grillas()) {
        SCOPED_TRACE(g.nombre);
        vacia({"TMPACTA"});
        acta("201806", g.tipo, "640");
        auto v = Abre(g, 1, true);
        EXPECT_EQ(v->Caja(0, 6)->Text(), "640");
        EXPECT_FALSE(v->Caja(0, 6)->isEnabled());
        EXPECT_EQ(v->Caja(0, 6)->BackColor(), controles::vbButtonFace);
        EXPECT_FALSE(v->CmdGrabar->isEnabled());
        if (v->cmdImportar) {
            EXPECT_FALSE(v->cmdImportar->isEnabled());
        }
        EXPECT_TRUE(v->CmdCancelar->isEnabled());
        // Called directly, past the disabled button: the accept itself has to refuse.
        EXPECT_FALSE(v->Acepta());
        arnes::Clic(v->CmdCancelar);
        EXPECT_FALSE(v->isVisible());
        EXPECT_EQ(v->Contexto.Resultado, Credito(g, "(640)", 640));
        EXPECT_EQ(Filas(g.tipo), QStringList{"201806=640"});
    }
}

// A save both removes and inserts rows. When the insert fails, the old row must be there again and
// no header may remain, although mode 0 would add one.
TEST_F(Periodos, UnaEscrituraFallidaDeshaceTodoConUnMensaje) {
    acta("201806", "8", "640");
    FrmAnexo130 v;
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.ModoApertura = 0;
    arnes::Muestra(&v);
    // The trigger makes every insert into TMPACTA abort on this connection, after the dialog has
    // loaded. It is dropped right after the click, before the checks, so that it cannot disturb
    // later work on the same database.
    db().ejecuta(
        "CREATE TEMP TRIGGER falla BEFORE INSERT ON TMPACTA BEGIN "
        "SELECT RAISE(ABORT, 'no'); END");
    v.Caja(0, 7)->setText("10");
    arnes::Clic(v.CmdGrabar);
    db().ejecuta("DROP TRIGGER falla");
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(esc.textos().size(), 1);
    EXPECT_EQ(Filas("8"), QStringList{"201806=640"});
    EXPECT_EQ(db().escalar("SELECT count(*) FROM CAB").toInt(), 0);
    // The typed amount stays in its box, so the user can try again without entering it a second
    // time.
    EXPECT_EQ(v.Caja(0, 7)->Text(), "10");
}

// A stored amount the box shows as it stands with more digits than its
// column holds is refused on Aceptar naming the box by its column's heading
// and its period; nothing is written.
TEST_F(Periodos, UnImporteQueNoCabeSeNombraPorSuColumnaYSuPeriodo) {
    acta("201806", "8", "1234567890123456");
    FrmAnexo130 v;
    v.Contexto.RucDeclarante = kRuc;
    arnes::Muestra(&v);
    arnes::Clic(v.CmdGrabar);
    EXPECT_TRUE(v.isVisible());
    // The stored amount has 16 digits, one more than the column holds. The period appears in the
    // message as the row's label writes it, 06 - 2018, and not as the 201806 of the table.
    EXPECT_EQ(esc.textos(), QStringList{"El campo Monto de la Retención de 06 - 2018 admite como "
                                        "máximo 15 caracteres."});
    EXPECT_EQ(Filas("8"), QStringList{"201806=1234567890123456"});
}

}  // namespace
