// Opening a declaration on a form that is never shown: the stages in order
// for the three modes, the working tables refilled from the stored or history
// rows, the grids with their value lists, the trial balance, the sent view,
// and a failing refill that leaves every working table as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <memory>

#include "comun/datos/datos.h"
#include "comun/esquema/copiador.h"
#include "comun/esquema/esquema.h"
#include "comun/parametros/parametros.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/ubigeo.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/copias_carga.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"
#include "formulario/shell/objetos.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

using namespace controles;
using namespace declaracion;

namespace {

// Opens the form in its three modes without showing it and compares the working tables, boxes,
// lists and grids with rows planted beforehand. Tests write stored or history rows, call abre,
// which runs Carga and keeps its result in ok and its stages in etapas, and then read the outcome
// from the form or by SQL. Working tables are not emptied between tests, so leftovers must be
// replaced by each load. Tests that alter shared tables, such as the chart of accounts, put them
// back before asserting, because a fatal assertion would leave at once and spoil later tests.
const QString kRuc = QStringLiteral("20100000001");

class Carga : public prueba::SuiteFormulario {
protected:
    // Only the stored and history rows go: the working tables keep what the
    // last opening left, which the next opening must replace.
    Carga() { vaciaTrabajo = false; }
    // The default condition is true for every row, so the WHERE stays valid when no filter is
    // given.
    static int cuenta(const QString& tabla, const QString& donde = "1=1") {
        return db().abre("SELECT count(*) FROM " + tabla + " WHERE " + donde).valor(0).toInt();
    }
    // Returns the first column of each row as text, so a whole result can be compared with a list
    // in one assertion. Without an ORDER BY the comparison depends on the order in which rows come
    // back.
    static QStringList columna(const QString& sql) {
        QStringList l;
        for (const auto& r : db().abre(sql)) l << r.texto(0);
        return l;
    }

    // A form opened in a mode: 0 new, 1 stored, 2 sent with its correlative.
    std::unique_ptr<FrmKXI> abre(int modo, const QString& correl = "002") {
        // The trace and the context are set before Carga, which reads both while it runs. The
        // result goes to ok because the method already returns the form.
        auto f = std::make_unique<FrmKXI>();
        f->setRastroCarga(&etapas);
        if (modo > 0) {
            f->Contexto.ModoApertura = 1;
            // The trailing blanks are deliberate: the loaded RucCarga is later compared with the
            // bare number, so the load has to trim them.
            f->Contexto.RucDeclarante = kRuc + "  ";
            f->Contexto.RazonSocial = "EMPRESA SAC";
            f->Contexto.DesdeHistorico = modo == 2;
            if (modo == 2) f->Contexto.Correlativo = correl;
        }
        ok = f->Carga();
        return f;
    }

    // Filled by the form through the pointer given to setRastroCarga. It accumulates over
    // openings, so a test that compares it clears it before each one.
    QStringList etapas;
    // Result of the latest opening; with several forms alive in one test it says nothing about the
    // earlier ones.
    bool ok = false;
};

// Checks the load's copy descriptions against the schema without opening a form: each one must
// resolve to a working table, and each column rule must name a column that the table has.
TEST_F(Carga, CadaCopiaCoincideConSuTablaDeTrabajo) {
    std::vector<const RegistroCarga*> todos;
    for (const auto* lista : {&RegistrosCabecera(), &RegistrosSegundaPasada(), &RegistrosDetalle()})
        for (const RegistroCarga& r : *lista) todos.push_back(&r);
    int copias = 0;
    for (const RegistroCarga* r : todos) {
        // Registers without a table have no copy description, so they are passed over and not
        // counted.
        if (!r->tabla) continue;
        // The same register is described twice, once reading from the stored table and once from
        // the history table.
        for (bool historico : {false, true}) {
            const esquema::DescripcionCopia d = DescripcionCarga(r->tabla, historico);
            const esquema::Tabla& a = esquema::Copiador::destino(d, esquema::Sentido::Carga);
            EXPECT_NO_THROW(esquema::Copiador::origen(d, esquema::Sentido::Carga, historico))
                << r->tabla;
            EXPECT_EQ(a.clase, esquema::Clase::Trabajo) << r->tabla;
            // A working table holds one declaration at a time, so the sending's correlative has no
            // column there.
            EXPECT_EQ(a.indice("correl"), -1) << a.nombre.toStdString();
            for (const auto& regla : d.reglas)
                EXPECT_GE(a.indice(regla.columna), 0) << a.nombre.toStdString();
        }
        ++copias;
    }
    // the box rows go through CopiaCasillasDET, the trial balance is built
    EXPECT_EQ(copias, 2 + 2 + 31);
    EXPECT_EQ(esquema::trabajoDe("DET")->nombre, "TMPFKZEDET");
    ASSERT_TRUE(esquema::historiaDe("DET"));
    // A value list needs both its grid and its column, as the load has nothing to attach it to
    // otherwise.
    for (const RegistroCarga* r : todos)
        for (const ListaCarga& l : r->listas) EXPECT_TRUE(l.grilla && l.columna);
}

// NombreRazon returns the business name for type "0", even when it is empty, and otherwise builds
// the name from its parts. The separators stay when parts are missing: "A", Null and "B" give "A"
// + " " + "" + ", " + "B", that is "A , B".
TEST_F(Carga, ReglasDeColumna) {
    struct Caso {
        const char *tipo, *razon, *ap, *am, *nom, *esperado;
    } casos[] = {{"0", "ACME SAC", "PEREZ", "LOPEZ", "ANA", "ACME SAC"},
                 {"0", "", "PEREZ", "", "", ""},
                 {"1", "ACME", "PEREZ", "LOPEZ", "ANA", "PEREZ LOPEZ, ANA"},
                 {"", "", "", "", "", " , "},
                 {nullptr, nullptr, "A", nullptr, "B", "A , B"}};
    // Keeps Null apart from the empty string: a null pointer becomes an invalid QVariant, while ""
    // becomes an empty text.
    auto v = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
    for (const Caso& c : casos)
        EXPECT_EQ(NombreRazon(v(c.tipo), v(c.razon), v(c.ap), v(c.am), v(c.nom)), c.esperado)
            << c.esperado;
    // The full name would have 30 + 1 + 30 + 2 + 1 = 64 characters, so the 60 checked here shows
    // that it is cut.
    EXPECT_EQ(NombreRazon("2", {}, QString(30, 'A'), QString(30, 'B'), "C").size(), 60);
}

// All three modes must go through the same seven stages in the same order and end unmodified, on
// the first page and with the normal pointer. The mode changes what the stages do, not their
// sequence.
TEST_F(Carga, EtapasEnOrdenParaLosTresModos) {
    const QStringList orden{"CargaPreparacion",   "CargaCabecera",  "CargaIdentificacion",
                            "CargaSegundaPasada", "CargaRegistros", "CargaBalance",
                            "CargaFinal"};
    for (int modo : {0, 1, 2}) {
        etapas.clear();
        auto f = abre(modo);
        EXPECT_TRUE(ok) << modo << esc.textos().join("|").toStdString();
        EXPECT_EQ(etapas, orden) << modo;
        EXPECT_FALSE(f->Cargando);
        EXPECT_FALSE(f->Modificado);
        EXPECT_EQ(f->HelpContextID, 1063);
        EXPECT_EQ(f->SSTab1->Tab(), 0);
        EXPECT_FALSE(PunteroEnEspera());
        EXPECT_EQ(f->RucCarga, modo == 0 ? QString() : kRuc);
        EXPECT_EQ(f->ListaCasillas.size(), 218u);
        // A position in this list is not simply its box number: position 142 holds box 120, while
        // position 143 holds 143.
        EXPECT_EQ(f->ListaCasillas[142], 120);
        EXPECT_EQ(f->ListaCasillas[143], 143);
        // The form is never shown, so isVisible would be false for every child. Asking about
        // visibility relative to the form, or about an explicit hide, tells what the load decided.
        EXPECT_EQ(f->Control<QWidget>("fraNOrden")->isVisibleTo(f.get()) ||
                      !f->Control<QWidget>("fraNOrden")->isHidden(),
                  modo == 2);
    }
    // Checked after the loop, so it covers the three openings together.
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
}

// Opens a new declaration and checks what needs no stored rows: the payment control, the title,
// the text with the UIT threshold, the accountant's list, the closed pages and the zero totals.
TEST_F(Carga, ModoNuevoPreparaTextosYListas) {
    db().ejecuta(
        "INSERT OR REPLACE INTO PARAM (Numero, Argumento, Funcion) VALUES "
        "('004', '99', 'BANCO DE PRUEBA')");
    auto f = abre(0);
    ASSERT_TRUE(ok);
    // the payment control under the debt boxes, with the banks of PARAM 004
    auto* pago = f->Control<FormaDePagoQVR>("FormaDePagoQVR1");
    ASSERT_TRUE(pago);
    // The control found by name and the one held by the form's member must be the same object,
    // since code reaches it by either route.
    EXPECT_EQ(pago, f->FormaDePagoQVR1.control);
    EXPECT_TRUE(f->Frame1[4]->isAncestorOf(pago));
    EXPECT_EQ(pago->formapago(), "X");
    EXPECT_GT(pago->cboBanco->ListCount(), 0);
    // Writes through the form's member and reads from the control, which proves that the member
    // passes the value on and does not keep a copy of its own.
    f->FormaDePagoQVR1.importe = "1,200";
    EXPECT_EQ(pago->importe(), "1,200");
    EXPECT_EQ(f->windowTitle(),
              " KZO Declaración Pago Anual Impuesto a la Renta 2018 3ra. Categoría e ITF - v 1.0");
    EXPECT_EQ(f->UITPeriodo, "4150");
    // The threshold is worked out from the year's UIT: 4,150 x 300 = 1,245,000.
    EXPECT_TRUE(
        f->Label1[25]->Caption().contains("iguales o superiores a S/  1,245,000 ( 300 UIT)"));
    auto* contador = f->Control<ListaDesplegable>("cboContador");
    ASSERT_EQ(contador->ListCount(), 3);
    // The visible text takes 16 characters, the padding 51 and the codes at the end 6, which makes
    // the same 73 characters as the first item. Code that cuts the item by position depends on
    // that width.
    EXPECT_EQ(contador->List(2), "99  -  SIN DATOS" + QString(51, ' ') + "08 5 1");
    EXPECT_EQ(contador->List(0).size(), 73);
    EXPECT_FALSE(f->SSTab3->TabEnabled(3));
    EXPECT_FALSE(f->SSTab2->TabEnabled(3));
    EXPECT_FALSE(f->SSTab2->TabEnabled(6));
    EXPECT_EQ(f->FormaDePagoQVR1.formapago, "X");
    EXPECT_EQ(f->Control<CajaTexto>("txtTotalImpuestoRenta")->Text(), "0");
    EXPECT_EQ(f->Control<CajaTexto>("txtTotalHidrocar")->Text(), "0");
    // box 142 closed: no REI anywhere
    EXPECT_FALSE(f->txtValor[142].Enabled());
}

TEST_F(Carga, SinUitElUmbralQuedaVacio) {
    // Chooses a year for which no UIT is found. The load must still succeed and leave the amount
    // blank in the sentence instead of showing a zero.
    estado::Ejercicio = "1900";
    auto f = abre(0);
    ASSERT_TRUE(ok);
    EXPECT_EQ(f->UITPeriodo, "");
    EXPECT_TRUE(f->Label1[25]->Caption().contains("iguales o superiores a S/   ( 300 UIT) y se"));
}

// Plants stored, history and leftover rows and opens the three modes one after another. Each
// opening must replace what the previous one put in the working tables: stored rows for mode 1,
// the rows of one sending for mode 2 and nothing for mode 0.
TEST_F(Carga, TablasDeTrabajoDesdeAlmacenadasOHistoria) {
    db().ejecuta(
        "INSERT OR REPLACE INTO PARAM (Numero, Argumento, Funcion) VALUES "
        "('976', '9589', 'PAIS DE PRUEBA')");
    const QVariantMap socio{{"tipo_socio", "01"}, {"tipo_doc_socio", 6}, {"cod_pais", "9589"}};
    QVariantMap s = socio;
    s["nro_doc_socio"] = "A";
    s["cnumero"] = "123456";
    // The leading blank has to survive the copy, so a load that normalised the text would be
    // noticed.
    s["porcentaje"] = " 01.50";
    fila("FKXESOCIOS", s);
    s["nro_doc_socio"] = "OTRO";
    // The same partner row for another taxpayer, which the load of kRuc must not bring in.
    s["doc_id_d"] = "20999999999";
    fila("FKXESOCIOS", s);
    // Both sendings get rows that tell them apart, "H001" and "H002", so opening "002" shows
    // whether the correlative filters the history.
    for (const char* correl : {"001", "002"}) {
        QVariantMap h = socio;
        h["correl"] = correl;
        h["nro_doc_socio"] = QString("H") + correl;
        fila("HFKXESOCIOS", h);
        fila("HACTA", {{"correl", correl},
                       {"per_pag", "201801"},
                       {"tipo_asist", QString(correl).right(1)},
                       {"tip_doc_d", 1}});
    }
    // Of these two stored rows the load takes the one without tip_doc_d. The history rows above do
    // carry it and are loaded all the same, so the filter applies to the stored source alone.
    fila("ACTA", {{"per_pag", "201801"}, {"tipo_asist", "4"}, {"saluti", "100"}});
    fila("ACTA", {{"per_pag", "201802"}, {"tipo_asist", "4"}, {"tip_doc_d", 1}});
    // With type "1" the name is composed from its parts; the second surname is missing, so "PEREZ"
    // and "ANA" become "PEREZ , ANA". The cnumero of this table is not copied either: 999999
    // arrives as 000000.
    fila("FKXECASEF", {{"casilla", "301"},
                       {"tipo_des", "1"},
                       {"des_apellido_p", "PEREZ"},
                       {"des_nombres", "ANA"},
                       {"cnumero", "999999"}});
    fila("DET", {{"casilla", "101"}, {"i_valor", "500"}});
    fila("HDET", {{"correl", "002"}, {"casilla", "102"}, {"i_valor", "7"}});
    // Three rows for the rule on id_juzg_paz: it is kept where ind_destruccion is 2 and emptied
    // where it is 1 or absent.
    fila("FKXEDESMEDROS", {{"ind_destruccion", 1}, {"id_juzg_paz", "JUZ"}, {"num_corr_desm", 1}});
    fila("FKXEDESMEDROS", {{"ind_destruccion", 2}, {"id_juzg_paz", "PAZ"}, {"num_corr_desm", 2}});
    fila("FKXEDESMEDROS", {{"id_juzg_paz", "SIN"}, {"num_corr_desm", 3}});
    fila("FKXEGNDOMRRTA", {{"nro_doc", "X"}, {"cnumero", "777777"}});
    // left by an earlier load of another taxpayer
    fila("TMPFKXESOCIOS", {{"doc_id_d", "20888888888"}, {"nro_doc_socio", "VIEJO"}});

    {
        // The braces destroy each form before the next one opens, so two forms do not work on the
        // same tables at once.
        auto f = abre(1);
        ASSERT_TRUE(ok);
        EXPECT_EQ(columna("SELECT nro_doc_socio FROM TMPFKXESOCIOS"), QStringList{"A"});
        EXPECT_EQ(columna("SELECT cnumero || '|' || porcentaje FROM TMPFKXESOCIOS"),
                  QStringList{"123456| 01.50"});
        EXPECT_EQ(columna("SELECT per_pag FROM TMPACTA"), QStringList{"201801"});
        EXPECT_EQ(columna("SELECT des_nom_razon || '|' || cnumero FROM TMPFKXECASEF"),
                  QStringList{"PEREZ , ANA|000000"});
        EXPECT_EQ(columna("SELECT casilla FROM TMPFKZEDET"), QStringList{"101"});
        // Asks for the type as well as the value, because the emptied column must be an empty text
        // and not Null.
        EXPECT_EQ(columna("SELECT typeof(id_juzg_paz) || ':' || id_juzg_paz FROM "
                          "TMPFKXEDESMEDROS ORDER BY num_corr_desm"),
                  (QStringList{"text:", "text:PAZ", "text:"}));
        EXPECT_EQ(columna("SELECT cnumero FROM TMPFKXEGNDOMRRTA"), QStringList{"000000"});
        // the grid shows the working rows, coded columns through their lists
        auto* g = f->Control<GrillaDatos>("grdPricipalesSocios");
        ASSERT_EQ(g->Filas(), 1);
        // The table holds the code 6; the grid must show the text from its value list instead.
        EXPECT_TRUE(g->Texto("tipo_doc_socio").startsWith("RUC"))
            << g->Texto("tipo_doc_socio").toStdString();
        EXPECT_NE(g->Texto("tipo_socio"), "01");
        EXPECT_EQ(g->Texto("cod_pais"), "PAIS DE PRUEBA");
    }
    {
        auto f = abre(2, "002");
        ASSERT_TRUE(ok);
        EXPECT_EQ(columna("SELECT nro_doc_socio FROM TMPFKXESOCIOS"), QStringList{"H002"});
        // history assistant rows whatever their document type
        EXPECT_EQ(columna("SELECT tipo_asist FROM TMPACTA"), QStringList{"2"});
        EXPECT_EQ(columna("SELECT casilla FROM TMPFKZEDET"), QStringList{"102"});
        // No history rows were planted for this table, so the three rows of the previous opening
        // must have been removed.
        EXPECT_EQ(cuenta("TMPFKXEDESMEDROS"), 0);
    }
    {
        auto f = abre(0);
        ASSERT_TRUE(ok);
        for (const char* t : {"TMPFKXESOCIOS", "TMPACTA", "TMPFKXECASEF", "TMPFKZEDET"})
            EXPECT_EQ(cuenta(t), 0) << t;
    }
}

// The rentals grid's "Dirección del predio": a property's address as the
// rentals listing builds it from the stored row's columns (a road or zone by
// its name after its type, the other parts labelled, blanks trimmed), a
// movable good none; the table stores no such column.
TEST_F(Carga, LaDireccionDelPredioSeLeeEnLaGrilla) {
    fila("FKZAALQUILER", {{"tip_bien", 2},
                          {"correl_pred", 1},
                          {"tip_via", "01"},
                          {"des_via", "LOS PINOS"},
                          {"tip_zona", "02"},
                          {"des_zona", "LAS FLORES"},
                          {"numero", "123"},
                          {"interior", "4"},
                          {"lote", " "}});
    // a name without its type is not printed, a kilometre is
    fila("FKZAALQUILER", {{"tip_bien", 2},
                          {"correl_pred", 2},
                          {"des_via", "SIN TIPO"},
                          {"kilometro", "12"},
                          {"manzana", "B"}});
    fila("FKZAALQUILER", {{"tip_bien", 1}, {"des_bien", "1"}, {"correl_pred", 3}});
    auto f = abre(1);
    ASSERT_TRUE(ok);
    auto* g = f->Control<GrillaDatos>("grdAlquileres");
    ASSERT_EQ(g->Filas(), 3);
    EXPECT_EQ(g->Columna(3).Caption(), "Dirección del predio");
    QStringList direcciones;
    for (int i = 0; i < 3; ++i) direcciones << g->TextoCelda(i, 3);
    // Sorted because this test is about the text of each address, not the order of the rows. The
    // movable good's empty text comes first.
    direcciones.sort();
    EXPECT_EQ(direcciones,
              (QStringList{"", "KIL. 12 MAN. B", "LOS PINOS LAS FLORES NUM. 123 INT. 4"}));
    EXPECT_EQ(esquema::tabla("TMPFKZAALQUILER").columna("des_direccion"), nullptr);
}

// Checks the query behind several grids: the order of the contracts, a column filled by a value
// list and the split of one table over two grids by ind_beneficio.
TEST_F(Carga, FuentesDeLasGrillas) {
    for (const char* c : {"10", "2", "9"})
        fila("FKZACOLCAB", {{"cod_contrato", c}, {"des_contrato", QString("C") + c}});
    fila("FKZAALQUILER", {{"tip_bien", "1"}, {"des_bien", "1"}, {"correl_pred", 1}});
    fila("FKZAALQUILER", {{"tip_bien", "2"}, {"correl_pred", 2}});
    // The count plus one gives the projects the numbers 1, 2 and 3. One has benefit 1 and two have
    // benefit 2, which are the row counts expected of the two grids.
    for (int b : {1, 2, 2})
        fila("FKZEGASINV", {{"ind_beneficio", b}, {"correl_proyecto", cuenta("FKZEGASINV") + 1}});
    auto f = abre(1);
    ASSERT_TRUE(ok);
    auto* colab = f->Control<GrillaDatos>("grdColabEmpresarial");
    ASSERT_EQ(colab->Filas(), 3);
    QStringList orden;
    for (int i = 0; i < 3; ++i) orden << colab->TextoCelda(i, 0);
    // The codes are stored as text, where "10" would come before "2"; the grid must sort them as
    // numbers.
    EXPECT_EQ(orden, (QStringList{"2", "9", "10"}));
    auto* alq = f->Control<GrillaDatos>("grdAlquileres");
    ASSERT_EQ(alq->Filas(), 2);
    QStringList tip;
    for (int i = 0; i < 2; ++i) tip << alq->TextoCelda(i, 22);
    tip.sort();
    // The good with type 1 shows the name of its class, and the property, which has no des_bien,
    // shows a single blank.
    EXPECT_EQ(tip, (QStringList{" ", "Vehículos"}));
    EXPECT_EQ(f->Control<GrillaDatos>("grdDirecto")->Filas(), 1);
    EXPECT_EQ(f->Control<GrillaDatos>("grdIndirecto")->Filas(), 2);
    EXPECT_EQ(f->Datos("dtaIndirecto")->RecordSource(),
              "SELECT * FROM TMPFKZEGASINV WHERE ind_beneficio=2 ");
}

// The working balance is built from the chart of accounts, with the declaration's amounts laid
// over it. Accounts without amounts still get a row, while account 89 and codes the chart lacks
// get none.
TEST_F(Carga, BalanceDeComprobacion) {
    const QStringList plan = columna(
        "SELECT codigo FROM FKYABALCUEN WHERE plan='2' AND formulario='0KZO' AND "
        "codigo<>'89' ORDER BY codigo");
    ASSERT_GE(plan.size(), 2);
    fila("FKZABALANCE", {{"codigo", plan[0]},
                         {"cuenta_bal_a", "1000"},
                         {"result_nat_p", "500"},
                         {"indica", "X"},
                         {"cnumero", "111111"}});
    fila("FKZABALANCE", {{"codigo", plan[1]}, {"cuenta_bal_p", "700"}, {"result_nat_g", "800"}});
    fila("FKZABALANCE", {{"codigo", "89"}, {"cuenta_bal_a", "5"}});
    fila("FKZABALANCE", {{"codigo", "ZZ99"}, {"cuenta_bal_a", "9999"}});
    auto f = abre(1);
    ASSERT_TRUE(ok);
    EXPECT_EQ(columna("SELECT codigo FROM TMPFKZABALANCE"), plan);
    // Joining with Null gives Null in SQL, so each part is wrapped in ifnull. The result "1000-"
    // says that the amount was copied and that the stored "X" in indica was not.
    EXPECT_EQ(columna("SELECT ifnull(cuenta_bal_a,'-') || ifnull(indica,'-') FROM "
                      "TMPFKZABALANCE WHERE codigo='" +
                      plan[0] + "'"),
              QStringList{"1000-"});
    EXPECT_EQ(f->txtValor[240].Text(), "0");
    // The balance columns give 1000 - 700 = 300 here, and the results by nature give 800 - 500 =
    // 300 in box 242. The 5 of account 89 and the 9999 of ZZ99 take no part.
    EXPECT_EQ(f->txtValor[241].Text(), "300");
    EXPECT_EQ(f->txtValor[242].Text(), "300");
    EXPECT_EQ(f->txtValor[243].Text(), "0");
    auto* g = f->Control<GrillaDatos>("grdBalanceAPP");
    EXPECT_EQ(g->Filas(), plan.size());
    EXPECT_EQ(g->Columna("cuenta_bal_a")->FooterText(), "1,000");  // shown as its amounts
    EXPECT_EQ(g->Columna("saldos_ini_d")->FooterText(), "0");
    EXPECT_EQ(g->Columna(4).Caption(),
              "   Movimiento del" + QString(16, ' ') + "Ejercicio" + QString(9, ' ') + "Debe");
    // a sent declaration takes its own correlative's amounts
    fila("HFKZABALANCE", {{"correl", "002"}, {"codigo", plan[1]}, {"cuenta_bal_a", "50"}});
    // An amount in the other sending; if it were taken too, box 241 would show 120 instead of 50.
    fila("HFKZABALANCE", {{"correl", "001"}, {"codigo", plan[0]}, {"cuenta_bal_a", "70"}});
    auto e = abre(2, "002");
    ASSERT_TRUE(ok);
    EXPECT_EQ(cuenta("TMPFKZABALANCE", "cuenta_bal_a IS NOT NULL"), 1);
    EXPECT_EQ(e->txtValor[241].Text(), "50");
    // rebuilt for another taxpayer: the chart without amounts
    e->ConstruyeBalance("20999999999");
    EXPECT_EQ(cuenta("TMPFKZABALANCE", "cuenta_bal_a IS NOT NULL"), 0);
    EXPECT_EQ(cuenta("TMPFKZABALANCE"), plan.size());
    EXPECT_EQ(e->txtValor[241].Text(), "0");
}

// The chart's descriptions lose their blanks (only blanks) and keep 80
// characters; none gives an empty one.
TEST_F(Carga, BalanceTomaLasDescripcionesDelPlan) {
    const QString donde = "plan='2' AND formulario='0KZO' AND codigo<>'89'";
    const QStringList plan = columna("SELECT codigo FROM FKYABALCUEN WHERE " + donde +
                                     " ORDER BY codigo COLLATE BINARY LIMIT 3");
    ASSERT_EQ(plan.size(), 3);
    // Keeps the original descriptions, since the test overwrites them in the shared chart and has
    // to put them back.
    const QStringList antes = columna("SELECT descrip FROM FKYABALCUEN WHERE " + donde +
                                      " ORDER BY codigo COLLATE BINARY LIMIT 3");
    auto pon = [&](int i, const QVariant& v) {
        db().ejecuta("UPDATE FKYABALCUEN SET descrip = ? WHERE " + donde + " AND codigo = ?",
                     {v, plan[i]});
    };
    pon(0, "  Caja y bancos  ");
    // A tab, an "A" and 99 letters make 101 characters. Cut to 80 they leave the tab, the "A" and
    // 78 letters; the tab stays because blanks alone are trimmed.
    pon(1, "\tA" + QString(99, u'ñ'));
    pon(2, QVariant());
    auto f = abre(0);
    // Restored before the first assertion, so a failed load does not leave the altered chart to
    // other tests.
    for (int i = 0; i < 3; ++i) pon(i, antes[i]);
    ASSERT_TRUE(ok);
    const QStringList descripciones =
        columna("SELECT descrip FROM TMPFKZABALANCE WHERE codigo IN ('" + plan.join("','") +
                "') ORDER BY codigo COLLATE BINARY");
    EXPECT_EQ(descripciones, (QStringList{"Caja y bancos", "\tA" + QString(78, u'ñ'), ""}));
    // Read without an ORDER BY on purpose: the rows themselves must come back in the chart's code
    // order.
    EXPECT_EQ(columna("SELECT codigo FROM TMPFKZABALANCE LIMIT 3"), plan);
}

// A new declaration's load builds the chart twice (its own step and the
// plan's click); a stored account the chart lacks is told once.
TEST_F(Carga, CuentasQueFaltanSeAvisanUnaVez) {
    // The empty doc_id_d is the key a new declaration loads with, as it has no taxpayer yet, so
    // this row reaches its balance.
    fila("FKZABALANCE", {{"doc_id_d", ""}, {"codigo", "ZZ99"}, {"cuenta_bal_a", "9"}});
    auto f = abre(0);
    ASSERT_TRUE(ok);
    const QStringList avisos = esc.textos().filter("no existen en el plan de cuentas");
    ASSERT_EQ(avisos.size(), 1) << avisos.join('\n').toStdString();
    EXPECT_TRUE(avisos[0].endsWith(": ZZ99"));
    // a rebuild after the load tells it again
    esc.limpia();
    f->OptPlan_Click(2);
    EXPECT_EQ(esc.textos().filter("no existen en el plan de cuentas").size(), 1);
}

TEST_F(Carga, BalanceSinPlan) {
    // Moves the chart to another form code, so the load finds no accounts. It is moved back right
    // after the opening, before anything is asserted.
    db().ejecuta("UPDATE FKYABALCUEN SET formulario='XXXX' WHERE formulario='0KZO'");
    auto f = abre(0);
    db().ejecuta("UPDATE FKYABALCUEN SET formulario='0KZO' WHERE formulario='XXXX'");
    ASSERT_TRUE(ok);
    EXPECT_EQ(cuenta("TMPFKZABALANCE"), 0);
    // With no accounts the totals must still be written as "0" and not left blank.
    for (int n = 240; n <= 243; ++n) EXPECT_EQ(f->txtValor[n].Text(), "0") << n;
}

// A sent declaration opens for reading, with one thing left to enter: its order number. That is
// why the save button and the order box stay enabled while the validate button and other controls
// are closed.
TEST_F(Carga, DeclaracionEnviadaSoloLectura) {
    fila("HCAB", {{"correl", "002"}, {"norden", 12345}});
    fila("HCAB", {{"correl", "003"}, {"norden", 0}});
    auto f = abre(2, "002");
    ASSERT_TRUE(ok);
    EXPECT_EQ(f->Control<CajaTexto>("TxtNumOrdenE(0)")->Text(), "12345");
    EXPECT_FALSE(f->Modificado);
    // Locked but enabled: the box refuses changes and can still be focused and read.
    EXPECT_TRUE(f->txtValor[100].Locked());
    EXPECT_TRUE(f->txtValor[100].Enabled());
    EXPECT_TRUE(f->txtValor[300].Locked());
    EXPECT_FALSE(f->txtValor[113].Enabled());
    EXPECT_FALSE(f->CmdValidar->isEnabled());
    EXPECT_TRUE(f->CmdGrabar->isEnabled());
    EXPECT_TRUE(f->Control<QWidget>("TxtNumOrdenE(0)")->isEnabled());
    EXPECT_FALSE(f->Control<QWidget>("Frame17")->isEnabled());
    auto g = abre(2, "003");
    // A stored order of 0 means that none has been registered, so the box is left empty.
    EXPECT_EQ(g->Control<CajaTexto>("TxtNumOrdenE(0)")->Text(), "");
    // In recovery mode not even the order number can be entered, so the save button is closed as
    // well.
    estado::ModoRecuperar = true;
    auto h = abre(2, "002");
    EXPECT_FALSE(h->CmdGrabar->isEnabled());
    EXPECT_FALSE(h->Control<QWidget>("TxtNumOrdenE(0)")->isEnabled());
}

// Makes a late copy fail and checks that the earlier ones are undone too: the rows present before
// the opening must still be there, and the user must see a single error box.
TEST_F(Carga, UnaCargaFallidaDejaTodoComoEstaba) {
    fila("FKXESOCIOS", {{"nro_doc_socio", "NUEVO"}});
    fila("TMPFKXESOCIOS", {{"nro_doc_socio", "VIEJO"}});
    // Two leftovers from different steps of the load, the partners' copy and the box rows, to show
    // that the undoing covers both.
    fila("TMPFKZEDET", {{"casilla", "999"}});
    // the last register's stored table is missing
    db().ejecuta("ALTER TABLE FKXEGNDOMRRTA RENAME TO FKXEGNDOMRRTA_X");
    auto f = abre(1);
    db().ejecuta("ALTER TABLE FKXEGNDOMRRTA_X RENAME TO FKXEGNDOMRRTA");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(f->CargaFallida());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(columna("SELECT nro_doc_socio FROM TMPFKXESOCIOS"), QStringList{"VIEJO"});
    EXPECT_EQ(columna("SELECT casilla FROM TMPFKZEDET"), QStringList{"999"});
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_TRUE(esc.textos().at(0).startsWith("Error Número : "));
    EXPECT_EQ(esc.cajas().at(0).titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_FALSE(PunteroEnEspera());
}

// Every opening writes only to boxes the form has: a write to a missing box
// is a fault and is warned about.
static QStringList avisos;
TEST_F(Carga, NingunaAperturaEscribeEnCasillasQueNoExisten) {
    for (int modo : {0, 1, 2}) {
        SCOPED_TRACE(modo);
        avisos.clear();
        // The lambda captures nothing because Qt takes a plain function pointer here, so it
        // collects the texts in the static list.
        const QtMessageHandler previo =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
                if (m.contains("no existe esa casilla")) avisos << m;
            });
        auto f = abre(modo);
        // The handler is global to the process, so the earlier one is put back before the
        // assertions.
        qInstallMessageHandler(previo);
        EXPECT_TRUE(ok);
        EXPECT_EQ(avisos, QStringList());
    }
}

// The totals skip blank and missing amounts and are shown without decimals: 4000.4 with two empty
// rows gives "4,000", and -2500 + 500 gives "-2,000".
TEST_F(Carga, TotalesDeMineriaEHidrocarburosYCasilla142) {
    fila("FKYIMINERIA", {{"nro_concesion", "1"}, {"mto_imp_renta", "4000.4"}});
    fila("FKYIMINERIA", {{"nro_concesion", "2"}, {"mto_imp_renta", "  "}});
    fila("FKYIMINERIA", {{"nro_concesion", "3"}});
    fila("FKXOHIDROCAR", {{"nro_lote", "1"}, {"mto_imp_renta", "-2500"}, {"mto_rei_positi", "0"}});
    fila("FKXOHIDROCAR", {{"nro_lote", "2"}, {"mto_imp_renta", "500"}});
    auto f = abre(1);
    ASSERT_TRUE(ok);
    EXPECT_EQ(f->Control<CajaTexto>("txtTotalImpuestoRenta")->Text(), "4,000");
    EXPECT_EQ(f->Control<CajaTexto>("txtTotalHidrocar")->Text(), "-2,000");
    // an REI text, "0" included, opens box 142
    EXPECT_TRUE(estado::HayReiHidrocarburos);
    EXPECT_TRUE(f->txtValor[142].Enabled());
    EXPECT_FALSE(f->txtValor[142].Locked());
}

// Any REI text of a row, a blank included, opens box 142; empty or none
// leaves it closed.
TEST_F(Carga, Casilla142SeAbreConCualquierTextoDeREI) {
    struct Caso {
        QVariant positivo, negativo;
        bool abierta;
    } casos[] = {{QVariant(), QVariant(), false},
                 {QString(""), QString(""), false},
                 {QString(" "), QVariant(), true},
                 {QVariant(), QString("0"), true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.abierta);
        // The base fixture prepares the tables once per test, so each case removes the rows of the
        // one before.
        db().ejecuta("DELETE FROM FKXOHIDROCAR");
        // A first row without REI forces the search to go on to the second row before it decides.
        fila("FKXOHIDROCAR", {{"nro_lote", "1"}});
        fila("FKXOHIDROCAR",
             {{"nro_lote", "2"}, {"mto_rei_positi", c.positivo}, {"mto_rei_negati", c.negativo}});
        auto f = abre(1);
        ASSERT_TRUE(ok);
        EXPECT_EQ(estado::HayReiHidrocarburos, c.abierta);
        EXPECT_EQ(f->txtValor[142].Enabled(), c.abierta);
    }
}

// Box 120 (the loss's compensation) keeps its stored amount however the
// opening's recalculations pass over it, and stays open for a loss.
TEST_F(Carga, Casilla120GuardadaVuelveAlTerminarLaCarga) {
    for (const auto& [c, v] : std::vector<std::pair<QString, QString>>{
             {"100", "1000"}, {"101", "5000"}, {"103", "0"}, {"105", "0"}, {"120", "3000"}})
        fila("DET", {{"casilla", c}, {"i_valor", v}});
    auto f = abre(1);
    ASSERT_TRUE(ok);
    EXPECT_EQ(f->txtValor[120].Text(), "3,000");
    EXPECT_TRUE(f->txtValor[120].Enabled());
    // The stored amount is kept as it was read, without separators, while the box shows it
    // formatted.
    EXPECT_EQ(f->Casilla120Cargada, "3000");
}

// The answers are set on the form before Carga, so the load has to respect them when it decides
// which boxes to close. With ITF element 1, a correction that does not tick ChkITF closes them:
// the third row is closed, the fourth is open.
TEST_F(Carga, CasillasDelItfYDeLaRectificatoria) {
    struct Caso {
        int itf;         // OptITF element selected before the load, -1 none
        bool rectifica;  // OptRectifica(1)
        int chkItf, chkRenta;
        bool cerradas155;  // boxes 155 and 181 end disabled
    } casos[] = {{0, false, 0, 0, true},
                 {1, false, 0, 0, false},
                 {1, true, 0, 0, true},
                 {1, true, 1, 0, false},
                 {1, true, 1, 1, false}};
    for (const Caso& c : casos) {
        // Built by hand because abre constructs and loads in one step, which leaves no moment to
        // set the answers.
        auto f = std::make_unique<FrmKXI>();
        (*f->Opciones("OptITF"))[c.itf]->setValue(true);
        if (c.rectifica) (*f->Opciones("OptRectifica"))[1]->setValue(true);
        f->Control<CasillaVerificacion>("ChkITF")->setValue(c.chkItf);
        f->Control<CasillaVerificacion>("ChkRenta")->setValue(c.chkRenta);
        f->txtValor[137].setText("1");
        ASSERT_TRUE(f->Carga());
        EXPECT_EQ(!f->txtValor[155].Enabled(), c.cerradas155) << c.itf << c.rectifica;
        EXPECT_EQ(!f->txtValor[164].Enabled(), c.cerradas155) << c.itf << c.rectifica;
        // The region answers of a new declaration compute the tax while it
        // loads; the finish finds box 113 computed.
        EXPECT_EQ(f->txtValor[113].Text(), "0") << c.itf << c.rectifica;
        EXPECT_FALSE(f->Modificado);
    }
}

// Every enabled option, check box and button clicked, every list's item
// chosen, every page shown, every detail box's Enter pressed and every box's
// change reaction run, on a new and on a stored declaration: no reaction
// asks for a name the form lacks (the lookups throw, the boundaries report
// it as a failure).
TEST_F(Carga, CadaReaccionEncuentraSusNombres) {
    ventanas::RegistraTodas();
    // Replaces the function that shows windows with one that returns 0 at once, so the launchers
    // pressed below do not wait for a user.
    ventanas::EstableceMostrador([](Ventana*) { return 0; });
    for (int modo : {0, 1}) {
        auto f = abre(modo);
        ASSERT_TRUE(ok) << modo;
        prueba::PasaIdentificacion(*f);
        // Each control is tested for being enabled just before it is pressed, because the
        // reactions to earlier clicks may have closed or opened it.
        for (auto* familia : f->findChildren<FamiliaOpciones*>())
            for (const auto& [i, b] : familia->elementos())
                if (HabilitadoPropio(b)) b->click();
        for (auto* c : f->findChildren<CasillaVerificacion*>())
            if (HabilitadoPropio(c)) c->click();
        for (auto* l : f->findChildren<ListaDesplegable*>())
            if (HabilitadoPropio(l) && l->ListCount() > 0) arnes::Elige(l, l->ListCount() - 1);
        // The launchers and the page's buttons; not the save, check and exit.
        for (auto* b : f->findChildren<BotonComando*>())
            if (HabilitadoPropio(b) && b != f->CmdGrabar && b != f->CmdValidar &&
                b != f->CmdCancelar)
                b->click();
        // Every page shown and every box with a detail opened by its Enter.
        for (auto* tira : f->findChildren<Pestanas*>())
            for (int i = 0; i < tira->count(); ++i)
                if (tira->isTabEnabled(i)) tira->setTab(i);
        for (int n : f->ListaCasillas)
            if (FrmKXI::EsCasillaDetalle(n) && f->txtValor[n].Enabled()) {
                // 13 is the code of the Enter key. The variable is new for each box, so a handler
                // that changed it could not affect the next call.
                int enter = 13;
                f->txtValor_KeyPress(n, enter);
            }
        // Every box's change reaction: every row of the change table once.
        for (int n : f->ListaCasillas) f->txtValor_Change(n);
        // The lookups' exceptions are caught at the form's boundaries and turned into messages, so
        // a missing name is looked for in the recorded texts.
        for (const QString& t : esc.textos())
            EXPECT_FALSE(t.contains(QString::fromUtf8("Elemento no encontrado")))
                << modo << " " << t.toStdString();
    }
    // Removes the replacement, which is global and would otherwise still be in force for later
    // tests.
    ventanas::EstableceMostrador({});
}

TEST_F(Carga, ElAbridorDiceQueNoAbrio) {
    ventanas::RegistraTodas();
    db().ejecuta("ALTER TABLE FKXEGNDOMRRTA RENAME TO FKXEGNDOMRRTA_X");
    // Goes through the public opener and not abre, to check that a failed load reaches its caller
    // as false and is reported once.
    const bool abierta = objetos::AbreDeclaracion(1, {kRuc, "EMPRESA SAC", false});
    db().ejecuta("ALTER TABLE FKXEGNDOMRRTA_X RENAME TO FKXEGNDOMRRTA");
    EXPECT_FALSE(abierta);
    EXPECT_EQ(esc.cajas().size(), 1u);
}

// Saving one detail table replaces the rows of the taxpayer given: VIEJA becomes NUEVA while
// AJENA, which belongs to another, stays.
TEST_F(Carga, LaGrabacionSoloReemplazaLasFilasDeLaClave) {
    fila("FKZAEXPORTA", {{"num_dam", "VIEJA"}});
    fila("FKZAEXPORTA", {{"num_dam", "AJENA"}, {"doc_id_d", "20999999999"}});
    auto f = abre(1);
    ASSERT_TRUE(ok);
    db().ejecuta("UPDATE TMPFKZAEXPORTA SET num_dam='NUEVA'");
    f->CopiaTablaDetalle("FKZAEXPORTA", 2, kRuc);
    EXPECT_EQ(columna("SELECT num_dam FROM FKZAEXPORTA ORDER BY num_dam"),
              (QStringList{"AJENA", "NUEVA"}));
    // the box rows: only the set asked for
    fila("DET", {{"casilla", "701"}, {"i_valor", "1"}});
    fila("DET", {{"casilla", "100"}, {"i_valor", "1"}});
    // Empties the working box rows that the opening left, so the copy has just the two planted
    // below to choose from.
    db().ejecuta("DELETE FROM TMPFKZEDET");
    fila("TMPFKZEDET", {{"casilla", "702"}, {"i_valor", "2"}});
    fila("TMPFKZEDET", {{"casilla", "101"}, {"i_valor", "2"}});
    f->CopiaCasillasDET("TMPFKZEDET", 2, kRuc, FiltroCasillas::Vehiculos);
    // The Vehiculos filter applies on both sides: 701 is deleted and 702 copied, while 100 is not
    // deleted and 101 is not copied.
    EXPECT_EQ(columna("SELECT casilla FROM DET ORDER BY casilla"), (QStringList{"100", "702"}));
}

TEST_F(Carga, LaGrillaDeDesusoMuestraElNombreCortoDelTipo) {
    fila("FKXUDESUSO", {{"cod_activo", "2"},
                        {"num_inf_tecnico", "INF1"},
                        {"tip_documento", 1},
                        {"num_documento", "12345678"}});
    auto f = abre(1);
    ASSERT_TRUE(ok);
    auto* g = f->Control<GrillaDatos>("grdDesuso");
    ASSERT_EQ(g->Filas(), 1);
    EXPECT_EQ(g->Texto("tip_documento").trimmed(), "DNI");
    // The types of use position 88 appended once, after the columns were bound.
    const int tipos = db().escalar("SELECT count(*) FROM PARAM WHERE Numero = '044'").toInt();
    const int uso88 = db().escalar(
                              "SELECT count(*) FROM PARAM WHERE Numero = '044' AND "
                              "substr(Funcion, 88, 1) = '1'")
                          .toInt();
    // Rows whose Funcion has "1" at position 88 are counted twice, once among all the types and
    // once as appended. A larger count would mean that they were appended again.
    EXPECT_EQ(g->Columna(QStringLiteral("tip_documento"))->CuentaValores(), tipos + uso88);
}

// PARAM's lists and the banks wait for their first reader; read then, each
// holds what filling it during the load gave. One that cannot be read then is
// told, and the list stands without its items.
TEST_F(Carga, LasListasDeParamSeLlenanAlPrimerUso) {
    db().ejecuta(
        "INSERT OR REPLACE INTO PARAM (Numero, Argumento, Funcion) VALUES "
        "('004', '99', 'BANCO DE PRUEBA')");
    auto f = abre(1);
    ASSERT_TRUE(ok);
    // Settings for each list: the PARAM number, the text length given to the filler and the width
    // given to the drop-down. They must match those the form uses, or the comparison below fails.
    struct Lista {
        const char* nombre;
        const char* numero;
        int largo;
        int ancho;
    };
    const Lista listas[] = {{"cboBaseLegalExonera", "861", 150, 93},
                            {"cboBaseLegalInafecta", "832", 160, 90},
                            {"cboBeneficiosTrib", "847", 130, 85},
                            {"cboTipoReorganizacion", "835", 40, 40}};
    // Puts the selected index, the width and the texts into one list, so a single comparison
    // covers all three. Counting the items is also the first read, which triggers the pending
    // fill.
    const auto items = [](ListaDesplegable& l) {
        QStringList r{QString::number(l.ListIndex()), QString::number(l.AnchoLista())};
        for (int i = 0; i < l.ListCount(); ++i) r << l.List(i);
        return r;
    };
    auto* bancos = f->Control<FormaDePagoQVR>("FormaDePagoQVR1")->cboBanco;
    // Must be asked before anything reads the list, because the first read fills it.
    EXPECT_TRUE(bancos->LlenadoPendiente());
    for (const Lista& l : listas) {
        SCOPED_TRACE(l.nombre);
        auto* combo = f->Control<ListaDesplegable>(l.nombre);
        ASSERT_TRUE(combo);
        EXPECT_TRUE(combo->LlenadoPendiente());
        // A second combo filled on the spot serves as the reference for what the delayed fill must
        // give.
        ListaDesplegable ahora;
        const QString numero = QString::fromLatin1(l.numero);
        llenado::LlenaComboParam(ahora, numero,
                                 numero == "847"
                                     ? parametros::Condicion::Excluye({"2", "5", "6", "7"})
                                     : parametros::Condicion::Ninguna(),
                                 l.largo, 1, 1, 1, 1);
        llenado::AnchoListaCombo(f.get(), ahora, l.ancho);
        EXPECT_GT(ahora.ListCount(), 1);
        EXPECT_EQ(items(*combo), items(ahora));
    }
    QStringList esperados;
    for (const Opcion& o : ConsultaBancosParam(db())()) esperados << o.codigo;
    QStringList leidos;
    // The code is the first word of the item, so the comparison covers which banks there are and
    // their order, not how the item is laid out.
    for (int i = 0; i < bancos->ListCount(); ++i) leidos << bancos->List(i).section(' ', 0, 0);
    EXPECT_EQ(leidos, esperados);
    EXPECT_TRUE(esperados.contains("99"));
    // Filling the list late must not choose a bank: the value held before the first read stays.
    EXPECT_EQ(f->FormaDePagoQVR1.banco, "XX");
    // the document-type lists wait too when no stored type chooses an item
    for (const char* nombre : {"cboTipDocRepLegal", "cboContador"}) {
        auto* l = f->Control<ListaDesplegable>(nombre);
        EXPECT_TRUE(l->LlenadoPendiente()) << nombre;
        EXPECT_EQ(l->ListIndex(), -1) << nombre;
        EXPECT_GT(l->ListCount(), 2) << nombre;
    }
    {
        // stored types choose their items during the load
        fila("DET", {{"casilla", "225"}, {"i_valor", "01"}});
        fila("DET", {{"casilla", "687"}, {"i_valor", "06"}});
        auto t = abre(1);
        ASSERT_TRUE(ok);
        EXPECT_EQ(t->Control<ListaDesplegable>("cboTipDocRepLegal")->Text().left(2), "01");
        EXPECT_EQ(t->Control<ListaDesplegable>("cboContador")->Text().left(2), "06");
        // Removes the stored types, so the next opening again leaves the document-type lists
        // waiting and unread.
        db().ejecuta("DELETE FROM DET WHERE casilla IN ('225', '687')");
    }

    auto g = abre(1);
    ASSERT_TRUE(ok);
    // Renamed after the load and before the first read, so the failure falls within the delayed
    // fill and not within the opening.
    db().ejecuta("ALTER TABLE PARAM RENAME TO PARAM_X");
    const int listados = g->Control<ListaDesplegable>("cboBaseLegalExonera")->ListCount();
    const int deBancos = g->Control<FormaDePagoQVR>("FormaDePagoQVR1")->cboBanco->ListCount();
    db().ejecuta("ALTER TABLE PARAM_X RENAME TO PARAM");
    EXPECT_EQ(listados, 1) << "the blank item only";
    EXPECT_EQ(deBancos, 0);
    // One box for each of the two lists read while the table was missing; the load itself added
    // none.
    ASSERT_EQ(esc.cajas().size(), 2u);
    for (const auto& caja : esc.cajas()) EXPECT_EQ(caja.titulo, "Error al Ejecutar Sentencia SQL");
}

}  // namespace

// The plan's frames, shown by the load while the form is still hidden, are
// laid out when the form shows them: each as a layout worked out again puts
// it.
TEST_F(Carga, LosMarcosDelPlanSeOrdenanAlMostrarse) {
    auto f = abre(1);
    ASSERT_TRUE(ok);
    auto* plan = f->Opciones("OptPlan");
    // At least one of the two plan options must be chosen, otherwise there would be no frame to
    // measure.
    ASSERT_TRUE(plan && (plan->elemento(1)->Value() || plan->elemento(2)->Value()));
    arnes::Muestra(f.get());
    int vistos = 0;
    for (int pagina : {0, 1}) {
        prueba::PaginaSinClick(f->SSTab1, 1);
        prueba::PaginaSinClick(f->SSTab3, pagina);
        arnes::Procesa();
        for (int i : {1, 5, 6, 9}) {
            QWidget* marco = f->Frame1.at(i);
            // The frames of the unselected plan and those on the other page are not visible, so
            // they are passed over.
            if (!marco->isVisible()) continue;
            ++vistos;
            ASSERT_TRUE(marco->layout());
            std::vector<QRect> antes;
            // Takes direct children alone, since they are the ones whose geometry this frame's
            // layout sets.
            for (QWidget* w : marco->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isVisible()) antes.push_back(w->geometry());
            ASSERT_FALSE(antes.empty()) << i;
            for (const QRect& r : antes) EXPECT_FALSE(r.isEmpty()) << i;
            EXPECT_TRUE(marco->layout()->isEnabled()) << i;
            marco->layout()->setEnabled(true);
            // Invalidating drops the cached sizes and activating lays the frame out again at once,
            // which gives the positions that the earlier ones are compared with.
            marco->layout()->invalidate();
            marco->layout()->activate();
            std::vector<QRect> despues;
            for (QWidget* w : marco->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isVisible()) despues.push_back(w->geometry());
            EXPECT_EQ(antes, despues) << i;
        }
    }
    // Guards against an empty pass: if no frame were visible, the loops would compare nothing and
    // still succeed.
    EXPECT_EQ(vistos, 2);
}
