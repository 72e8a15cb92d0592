// The mining and hydrocarbon pages: what their record dialogs receive, the
// delete with the rows the assistants wrote, and the totals and the loss
// carry-forward frame after each click.
#include <gtest/gtest.h>

#include <functional>

#include "comun/datos/datos.h"
#include "comun/texto/colores.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/declaracion/tests/suplente_prueba.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"

using namespace declaracion;
using prueba::Apertura;
using prueba::Esperados;
using prueba::g_alAbrir;
using prueba::g_aperturas;
using prueba::kRuc;
using prueba::Suplente;

namespace {

// The four tables whose rows point to a concession or lot by num_conc_lote. The helpers below
// write and count over this list, so a number with all its rows counts 4.
const QStringList kDependientes = {"TMPFKYIADMINH", "TMPFKYIDEMINH", "TMPFKXUOTRAS",
                                   "TMPFKZAOTRGAS"};

// Drives the two pages by calling their click handlers on a real form and database, with both
// record dialogs replaced by Suplente. What a dialog received is read from aperturas, and alAbrir
// lets a test write rows while the dialog is open, as a save would.
struct Concesiones : ::testing::Test, prueba::SuiteMotor, prueba::Forma {
    std::vector<Apertura> aperturas;
    std::function<void()> alAbrir;
    // What Registra returned for each class, that is, the factory that was in place before.
    // TearDown registers these again so that other tests find their own dialogs.
    std::vector<std::pair<QString, ventanas::Fabrica>> previas;

    void SetUp() override {
        estado::ArchivoBase = db().ruta();
        controles::InstalaProveedorBase([] { return estado::BaseDatos; });
        // The globals point into this fixture, which gtest destroys after each test, so TearDown
        // must set them back to null.
        g_aperturas = &aperturas;
        g_alAbrir = &alAbrir;
        // The factory lambda captures the class name by value because it is called long after the
        // loop has ended. That name also becomes the object name of the window.
        for (const QString clase : {"frmDetalleMineras", "frmDetalleHidrocarburos"})
            previas.emplace_back(clase, ventanas::Registra(clase, [clase] {
                                     auto* v = new Suplente;
                                     v->setObjectName(clase);
                                     return v;
                                 }));
        // Answers Accepted at once instead of showing the window, so a click handler runs to its
        // end without a user.
        ventanas::EstableceMostrador([](controles::Ventana*) { return int(QDialog::Accepted); });
        enlaza();
    }
    void TearDown() override {
        ventanas::EstableceMostrador({});
        for (auto& [clase, f] : previas) ventanas::Registra(clase, f);
        g_aperturas = nullptr;
        g_alAbrir = nullptr;
        controles::InstalaProveedorBase(nullptr);
    }

    datos::Base& db() { return suite.base(); }
    // The default condition "1" is true for every row, so filas(tabla) counts the whole table.
    int filas(const QString& tabla, const QString& donde = "1") {
        return db().escalar("SELECT COUNT(*) FROM " + tabla + " WHERE " + donde).toInt();
    }
    // The result is dereferenced unchecked: the name must be that of a grid on the form. The same
    // holds for the other control helpers.
    controles::GrillaDatos& grilla(const char* g) {
        return *form.Control<controles::GrillaDatos>(g);
    }
    controles::ControlDatos& dc(const char* d) { return *form.Datos(d); }
    // Runs both page queries again. Rows seeded straight into the tables need this before the
    // entries or a click can see them. Neither query has an ORDER BY, and the tests count on rows
    // coming back in the order they were inserted.
    void enlaza() {
        comunes::RefrescaData(dc("dtaMineria"), "SELECT * FROM TMPFKYIMINERIA",
                              grilla("grdMineria"));
        comunes::RefrescaData(dc("dtaHidrocarburos"), "SELECT * FROM TMPFKXOHIDROCAR",
                              grilla("grdHidrocarburos"));
    }
    // The annex and the number are set after the amounts are copied, so they win over equal keys
    // in montos. Amounts not given are left out of the insert.
    void mina(int anexo, const QString& numero, const QVariantMap& montos = {}) {
        QVariantMap v = montos;
        v["nro_anexo"] = anexo;
        v["nro_concesion"] = numero;
        fila("TMPFKYIMINERIA", v);
    }
    void lote(int anexo, const QString& numero, const QVariantMap& montos = {}) {
        QVariantMap v = montos;
        v["nro_anexo"] = anexo;
        v["nro_lote"] = numero;
        fila("TMPFKXOHIDROCAR", v);
    }
    // One row of every dependent table for a number (under any annex).
    void dependientes(const QString& numero, int anexo) {
        for (const QString& t : kDependientes)
            fila(t, {{"nro_anexo", anexo}, {"num_conc_lote", numero}});
    }
    // Adds up the four tables for one number, whatever the annex: 4 means all rows are there, 0
    // that all went, 1 that a single table kept its row.
    int dependientesDe(const QString& numero) {
        int n = 0;
        for (const QString& t : kDependientes) n += filas(t, "num_conc_lote = '" + numero + "'");
        return n;
    }
    controles::CajaTexto& caja(const char* nombre) {
        return *form.Control<controles::CajaTexto>(nombre);
    }
    bool marcoAbierto(const char* marco) { return form.Control(marco)->isEnabled(); }
    // Index of the chosen option of the family, or -1 when none is chosen.
    int arrastre(const char* familia) { return form.Opciones(familia)->Seleccionado(); }
};

// The annex 0 record is proposed only when box 228 holds "3" and no such record exists yet. In the
// other cases the new number is the count of records without the annex 0 one.
TEST_F(Concesiones, UnaMinaNuevaRecibeSuNumeroDeAnexoPorLaCasilla228YElAnexo0) {
    struct Caso {
        QString casilla228;
        bool anexo0;
        int otras;  // records besides the annex 0 one
        // Integer 0 for the annex 0 record, otherwise the count as text. With C0, C1 and C2
        // stored, box 228 at "3" gives "2".
        QVariant entrada0;
        bool sinConvenio;
    };
    const std::vector<Caso> casos = {
        {"3", false, 0, 0, true},     // the first record is the annex 0 one
        {"3", false, 2, 0, true},     // still missing: it comes now
        {"3", true, 2, "2", false},   // two numbered besides annex 0
        {"0", true, 2, "2", false},   //
        {"", true, 0, "0", false},    //
        {"0", false, 2, "2", false},  // without concessions outside an agreement
        {"", false, 0, "0", false},   //
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.casilla228 + (c.anexo0 ? " anexo0 " : " ") + QString::number(c.otras))
                         .toStdString());
        // All cases share one form and one database, so each starts by emptying the table and ends
        // its seeding with enlaza.
        db().ejecuta("DELETE FROM TMPFKYIMINERIA");
        if (c.anexo0) mina(0, "C0");
        for (int i = 1; i <= c.otras; ++i) mina(i, QString("C%1").arg(i));
        enlaza();
        pon(228, c.casilla228);
        // Order of the entries: annex number, concession number (empty for a new record), the
        // currency mark, and the flag that is true for the annex 0 record.
        const QVariantList e{c.entrada0, QString(), "0", c.sinConvenio};
        EXPECT_EQ(form.EntradasMineria(0), e);
        // Openings pile up from case to case. Without this the size check and index 0 would look
        // at an earlier case.
        aperturas.clear();
        form.cmdMineria_Click(0);
        ASSERT_EQ(aperturas.size(), 1u);
        EXPECT_EQ(aperturas[0].dialogo, "frmDetalleMineras");
        // The action the dialog receives is 1 for a new record and 2 for a change.
        EXPECT_EQ(aperturas[0].accion, 1);
        EXPECT_EQ(aperturas[0].valores, Esperados("frmDetalleMineras", 1, e));
    }
}

// For a change, the entries come from the current row of the page's data control, so moving that
// control changes the record named.
TEST_F(Concesiones, LaModificacionNombraElRegistroConLaMonedaYLosContratos) {
    mina(0, "C0");
    mina(1, "C1");
    lote(1, "L1");
    enlaza();
    // entry 2: "1" only when the foreign-currency answer is "No"
    EXPECT_EQ(form.EntradasMineria(1)[2], "0");
    // No answer and option 1 both give "0". Option 0 gives "1", on the mining and the hydrocarbon
    // page alike.
    elige("OptContMonExt", 1);
    EXPECT_EQ(form.EntradasMineria(1)[2], "0");
    elige("OptContMonExt", 0);
    EXPECT_EQ(form.EntradasHidrocarburos(0)[2], "1");

    const QVariantList anexo0 = form.EntradasMineria(1);
    EXPECT_EQ(anexo0, (QVariantList{0, "C0", "1", true}));
    form.cmdMineria_Click(1);
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].accion, 2);
    EXPECT_EQ(aperturas[0].valores, Esperados("frmDetalleMineras", 2, anexo0));
    // Positions count from 0, so 1 is the second row, C1. Its last entry is false because its
    // annex is not 0.
    dc("dtaMineria").setAbsolutePosition(1);
    EXPECT_EQ(form.EntradasMineria(1), (QVariantList{1, "C1", "1", false}));

    // Hydrocarbons: the count of lots for a new one, "1" with contracts.
    EXPECT_EQ(form.EntradasHidrocarburos(0), (QVariantList{"1", QString(), "1", "0"}));
    // With box 276 at "2" the last entry goes from "0" to "1", and entry 0 becomes the lot's own
    // annex instead of the count.
    pon(276, "2");
    EXPECT_EQ(form.EntradasHidrocarburos(1), (QVariantList{1, "L1", "1", "1"}));
    form.cmdHidrocarburos_Click(1);
    ASSERT_EQ(aperturas.size(), 2u);
    EXPECT_EQ(aperturas[1].dialogo, "frmDetalleHidrocarburos");
    EXPECT_EQ(aperturas[1].accion, 2);
    EXPECT_EQ(aperturas[1].valores,
              Esperados("frmDetalleHidrocarburos", 2, form.EntradasHidrocarburos(1)));

    // The double click modifies, except on a sent declaration.
    emit grilla("grdHidrocarburos").DblClick();
    form.grdMineria_DblClick();
    // Two openings from the buttons plus two from the double clicks. One grid is tried by its
    // signal and the other by its handler, and the pair is swapped below.
    EXPECT_EQ(aperturas.size(), 4u);
    form.Contexto.DesdeHistorico = true;
    emit grilla("grdMineria").DblClick();
    form.grdHidrocarburos_DblClick();
    EXPECT_EQ(aperturas.size(), 4u);
}

// With no records, modify and delete each show a single notice and open no dialog, yet the totals
// and the frame are still brought up to date.
TEST_F(Concesiones, UnaPaginaVaciaAvisaYRecalculaIgual) {
    for (const bool m : {true, false}) {
        SCOPED_TRACE(m ? "mineria" : "hidrocarburos");
        const auto click = [&](int i) {
            m ? form.cmdMineria_Click(i) : form.cmdHidrocarburos_Click(i);
        };
        for (int i : {1, 2}) {
            esc.limpia();
            // A false total and a chosen option are planted so that the recalculation shows: they
            // must turn into "0" and -1.
            caja(m ? "txtTotalImpuestoRenta" : "txtTotalHidrocar").setText("9");
            form.Opciones(m ? "optArrastreMin" : "optArrastreHid")->elemento(1)->setValue(true);
            click(i);
            const QString que = i == 1 ? "modificar." : "eliminar.";
            EXPECT_EQ(esc.textos(), QStringList{QString(m ? "No existen concesiones para "
                                                          : "No existen lotes para ") +
                                                que});
            EXPECT_EQ(caja(m ? "txtTotalImpuestoRenta" : "txtTotalHidrocar").Text(), "0");
            EXPECT_EQ(arrastre(m ? "optArrastreMin" : "optArrastreHid"), -1);
        }
        EXPECT_TRUE(aperturas.empty());
    }
    // Box 504 gets its "0" from the mining clicks.
    EXPECT_EQ(t(504), "0");
}

// Dependent rows are found by number alone, so they may go only when no record of either sector
// still holds that number. C0 and C1 lose theirs; C2 keeps them because of the lot, and C3 because
// of the record of annex 5.
TEST_F(Concesiones, BorrarUnaConcesionSeLlevaLoQueSoloElLaUsaba) {
    mina(0, "C0");
    mina(1, "C1");
    mina(2, "C2");
    mina(3, "C3");
    lote(1, "C2");  // a lot with the number of a concession
    dependientes("C0", 0);
    dependientes("C1", 4);  // renumbered by a save: found by the number alone
    dependientes("C2", 2);
    dependientes("C3", 3);
    fila("TMPFKYIMINERIA", {{"nro_anexo", 5}, {"nro_concesion", "C3"}});  // same number, twice
    enlaza();

    struct Caso {
        int fila;  // of the mining grid
        QString numero;
        int quedanRegistros;  // with that number, of both sectors
        bool quedanDependientes;
    };
    // C0, then C1 at position 0 again, C2 (kept: the lot), C3 annex 3 (kept: annex 5).
    for (const Caso& c : std::vector<Caso>{
             {0, "C0", 0, false}, {0, "C1", 0, false}, {0, "C2", 1, true}, {0, "C3", 1, true}}) {
        SCOPED_TRACE(c.numero.toStdString());
        // After each delete the grid must stand on its first row again, as the next click deletes
        // the current record. A mismatch stops the test before it deletes the wrong one.
        ASSERT_EQ(grilla("grdMineria").Valor("nro_concesion").toString(), c.numero);
        esc.limpia();
        // The answer is queued before the click because the question is asked inside the handler.
        esc.responde(mensajes::vbYes);
        form.cmdMineria_Click(2);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto, "Desea eliminar los datos de la concesión ?");
        EXPECT_EQ(esc.cajas()[0].estilo, 292);
        const QString n = "'" + c.numero + "'";
        // Counts the number in both sectors. For C2 the mining row is gone and the lot remains, 0
        // + 1; for C3 the row of annex 5 remains, 1 + 0.
        EXPECT_EQ(filas("TMPFKYIMINERIA", "nro_concesion = " + n) +
                      filas("TMPFKXOHIDROCAR", "nro_lote = " + n),
                  c.quedanRegistros);
        EXPECT_EQ(dependientesDe(c.numero), c.quedanDependientes ? 4 : 0);
    }
    EXPECT_EQ(grilla("grdMineria").Filas(), 1) << "C3 of annex 5";

    // A lot's delete asks at once and leaves the mining-only expenses alone.
    esc.limpia();
    esc.responde(mensajes::vbYes);
    form.cmdHidrocarburos_Click(2);
    EXPECT_EQ(esc.textos(), QStringList{"Desea eliminar los datos del lote ?"});
    EXPECT_EQ(filas("TMPFKXOHIDROCAR"), 0);
    // The lot was the last record with number C2, so three of its four dependent rows go. The one
    // left is that of TMPFKZAOTRGAS, checked next.
    EXPECT_EQ(dependientesDe("C2"), 1);
    EXPECT_EQ(filas("TMPFKZAOTRGAS", "num_conc_lote = 'C2'"), 1);
}

TEST_F(Concesiones, UnBorradoFallidoOLaNegativaNoCambianNada) {
    mina(1, "C1", {{"mto_imp_renta", "500"}});
    dependientes("C1", 1);
    enlaza();
    // "X" is a mark no calculation writes. While it stays in the box, the totals have not been
    // recomputed.
    caja("txtTotalImpuestoRenta").setText("X");

    // No: nothing deleted, nothing recomputed.
    esc.responde(mensajes::vbNo);
    form.cmdMineria_Click(2);
    EXPECT_EQ(filas("TMPFKYIMINERIA"), 1);
    EXPECT_EQ(caja("txtTotalImpuestoRenta").Text(), "X");

    // A failing statement takes back the record's delete too.
    db().ejecuta(
        "CREATE TRIGGER falla BEFORE DELETE ON TMPFKXUOTRAS BEGIN "
        "SELECT RAISE(ABORT, 'bloqueado'); END");
    esc.limpia();
    esc.responde(mensajes::vbYes);
    form.cmdMineria_Click(2);
    // The trigger aborts on one dependent table only, yet the record and all four dependent rows
    // must still be there: the delete is all or nothing.
    EXPECT_EQ(filas("TMPFKYIMINERIA"), 1);
    EXPECT_EQ(dependientesDe("C1"), 4);
    // The first box is the question, the second the error.
    ASSERT_EQ(esc.cajas().size(), 2u);
    EXPECT_EQ(esc.cajas()[1].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(grilla("grdMineria").Filas(), 1);
    EXPECT_EQ(caja("txtTotalImpuestoRenta").Text(), "500") << "read again as after any delete";

    // No current concession: asked for one, nothing recomputed.
    caja("txtTotalImpuestoRenta").setText("X");
    // Moves past the only row, so the page has a record but none is current. This is a different
    // notice from that of an empty page.
    dc("dtaMineria").MoveNext();
    esc.limpia();
    form.cmdMineria_Click(2);
    EXPECT_EQ(esc.textos(), QStringList{"Tiene que seleccionar registro a eliminar."});
    EXPECT_EQ(caja("txtTotalImpuestoRenta").Text(), "X");
}

// The frame opens when tax and losses of previous years are both zero or empty and the loss of the
// year is not zero. Both pages follow the same rule.
TEST_F(Concesiones, ElMarcoDeArrastreSoloConImpuestoCeroYPerdidaDelEjercicio) {
    struct Caso {
        QString impuesto, anteriores, perdida;
        bool abierto;
    };
    const std::vector<Caso> casos = {
        {"0", "", "-1200", true},      //
        {"", "0", "800", true},        // a loss whatever its sign
        {"3500", "", "-1200", false},  // tax to pay
        {"0", "300", "-1200", false},  // losses of previous years
        {"0", "", "0", false},         // no loss
        {"", "", "", false},           //
    };
    for (const bool m : {true, false}) {
        const char* opciones = m ? "optArrastreMin" : "optArrastreHid";
        const char* marco = m ? "FraArrastreMineria" : "fraArrastreHidrocarburos";
        for (const Caso& c : casos) {
            SCOPED_TRACE(
                (QString(m ? "mina " : "lote ") + c.impuesto + "/" + c.anteriores + "/" + c.perdida)
                    .toStdString());
            db().ejecuta(m ? "DELETE FROM TMPFKYIMINERIA" : "DELETE FROM TMPFKXOHIDROCAR");
            const QVariantMap montos{{"mto_imp_renta", c.impuesto},
                                     {"mto_per_ejer_a", c.anteriores},
                                     {"mto_tot_perdida", c.perdida}};
            m ? mina(1, "A", montos) : lote(1, "A", montos);
            // A second record without amounts must not change the outcome of the first.
            m ? mina(2, "B") : lote(2, "B");
            enlaza();
            // Chosen before the click to see both effects: a frame that stays open keeps the
            // choice, index 1, and a closed one clears it to -1.
            form.Opciones(opciones)->elemento(1)->setValue(true);
            // Index 9 is none of add, modify or delete (0, 1 and 2), so only the recalculation
            // common to all clicks takes place.
            m ? form.cmdMineria_Click(9) : form.cmdHidrocarburos_Click(9);
            EXPECT_EQ(marcoAbierto(marco), c.abierto);
            EXPECT_EQ(arrastre(opciones), c.abierto ? 1 : -1);
        }
    }
    EXPECT_EQ(caja("txtTotalHidrocar").Text(), "0");
}

TEST_F(Concesiones, LaMinaEscribeSuTotalEnLaCasilla504) {
    mina(0, "C0", {{"mto_imp_renta", "2000"}});
    mina(1, "C1", {{"mto_imp_renta", "1500"}, {"mto_tot_perdida", "-10"}});
    enlaza();
    form.cmdMineria_Click(1);
    // 2000 + 1500, written with the thousands separator. The loss of 10 in C1 does not open the
    // frame because there is tax to pay.
    EXPECT_EQ(caja("txtTotalImpuestoRenta").Text(), "3,500");
    EXPECT_EQ(t(504), "3,500");
    EXPECT_FALSE(marcoAbierto("FraArrastreMineria"));

    // The first record of an empty page: the frame opens, nothing is chosen.
    db().ejecuta("DELETE FROM TMPFKYIMINERIA");
    enlaza();
    // Chosen beforehand so that the -1 below proves it was cleared. The frame opens here too, but
    // the page was empty before the click, unlike the cases where an open frame keeps its choice.
    form.Opciones("optArrastreMin")->elemento(0)->setValue(true);
    // Runs while the dialog is open and inserts the record as a save would, so the click finds it
    // when it reads the table again.
    alAbrir = [&] { mina(0, "C0", {{"mto_imp_renta", "0"}, {"mto_tot_perdida", "-10"}}); };
    form.cmdMineria_Click(0);
    EXPECT_EQ(grilla("grdMineria").Filas(), 1);
    EXPECT_EQ(t(504), "0");
    EXPECT_TRUE(marcoAbierto("FraArrastreMineria"));
    EXPECT_EQ(arrastre("optArrastreMin"), -1);
    // Hydrocarbon clicks leave box 504 alone.
    pon(504, "7");
    form.cmdHidrocarburos_Click(9);
    EXPECT_EQ(t(504), "7");
}

TEST_F(Concesiones, LaCasilla142SigueAlResultadoPorExposicionDeLosLotes) {
    // This copy still refers to the form's own box: later reads through it see what the clicks
    // change.
    const auto c142 = form.txtValor[142];
    // Open takes three things at once: enabled, not locked and with a white background. Closing
    // reverses all three and also empties the box, as the "40" below shows.
    const auto abierta = [&] {
        return c142.Enabled() && !c142.Locked() && c142.BackColor() == texto::vbWhite;
    };
    // Opened elsewhere before: without a result of any lot it closes.
    c142.setEnabled(true);
    c142.setText("40");
    // Flag and box start as if some lot had a result. L1 has none, so the click must reset both.
    estado::HayReiHidrocarburos = true;
    lote(1, "L1");
    enlaza();
    form.cmdHidrocarburos_Click(9);
    EXPECT_FALSE(estado::HayReiHidrocarburos);
    EXPECT_EQ(t(142), "");
    EXPECT_FALSE(c142.Enabled());
    EXPECT_TRUE(c142.Locked());
    EXPECT_EQ(c142.BackColor(), texto::vbButtonFace);

    // A lot added with a negative result opens it; the mining page does not touch it.
    alAbrir = [&] { lote(2, "L2", {{"mto_rei_negati", "-30"}}); };
    // L2 is written during the opening with a result of -30, so the recalculation after the dialog
    // already counts it.
    form.cmdHidrocarburos_Click(0);
    EXPECT_TRUE(estado::HayReiHidrocarburos);
    EXPECT_TRUE(abierta());
    alAbrir = {};
    // With no lots left, a recalculation of the hydrocarbon page would close the box. That it
    // stays open shows the mining click never runs that part.
    db().ejecuta("DELETE FROM TMPFKXOHIDROCAR");
    form.cmdMineria_Click(9);
    EXPECT_TRUE(abierta());
    EXPECT_TRUE(estado::HayReiHidrocarburos);
}

}  // namespace
