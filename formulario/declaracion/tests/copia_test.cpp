// The copy-back of the working detail tables on a form that is never shown:
// which stored tables receive their working rows under which answers (and a
// save, a reopening and a second save leave them as they were), the trial
// balance's result account, the annex numbers, the column rules, the refusal
// before any write and a failing table rolling the whole save back.
#include <gtest/gtest.h>

#include <QApplication>
#include <map>
#include <memory>
#include <set>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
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

// Both numbers are used with the same document type, period and form, so a delete or copy that
// left the taxpayer number out of its condition would show up in the counts taken under kOtro.
const QString kRuc = QStringLiteral("20100000001");
const QString kOtro = QStringLiteral("20100000002");

// The stored tables of the copy-back.
const char* const kTablas[] = {
    "FKXECASEF",     "FKZIDONAC",    "FKXEGNDOMRRTA", "FKZABALANCE",   "FKXEDETVAR", "FKYIMINERIA",
    "FKXOHIDROCAR",  "FKYIADMINH",   "FKXODISLEG",    "FKYAADICDEDUC", "FKXUOTRAS",  "FKZAOTRGAS",
    "FKYIDEMINH",    "FKXUDESUSO",   "FKXUREOEMP",    "FKZECREDITOS",  "FKXESOCIOS", "FKXEMERMAS",
    "FKXEDESMEDROS", "FKXEREGALIAS", "FKXEPEREXTRA",  "FKXUOPERFIN",   "FKYUGASREP", "FKYUDETBAS"};

// Takes exactly one bound value, the taxpayer number. The header table CAB and the table DET are
// read through it too, so a table passed to cuenta() or filas() must have these four key columns.
const QString kClave = QStringLiteral(
    "TIP_DOC_D=6 AND DOC_ID_D=? AND PERIODO='2018' AND "
    "FORMULARIO='0KZO'");

// The loops inside the tests call SetUp() again for each case, because the expected counts hold
// only if the rows and answers of the previous case are gone. Stored rows have to be in place
// before the form is opened; working rows are changed after opening and answering, since answers
// can empty them.
class Copia : public prueba::SuiteFormulario {
protected:
    static int cuenta(const QString& tabla, const QString& ruc = kRuc) {
        return db()
            .escalar("SELECT count(*) FROM " + esquema::ident(tabla) + " WHERE " + kClave, {ruc})
            .toInt();
    }
    // Counts rows under any key. It is used on working tables, where a row may carry another
    // taxpayer's number and still be copied.
    static int cuentaTodo(const QString& tabla) {
        return db().escalar("SELECT count(*) FROM " + esquema::ident(tabla)).toInt();
    }
    // The declaration's stored rows of a table as texts, sorted.
    static QStringList filas(const QString& tabla, const QString& columnas = "*") {
        // The query has no ORDER BY, so the sorted texts are what makes two readings comparable.
        // Expected lists must be in text order as well: "10|..." comes before "2|...".
        QStringList r;
        for (const auto& f :
             db().abre("SELECT " + columnas + " FROM " + esquema::ident(tabla) + " WHERE " + kClave,
                       {kRuc})) {
            QStringList v;
            for (int i = 0; i < f.fila().cuenta(); ++i) v << f.texto(i);
            r << v.join('|');
        }
        r.sort();
        return r;
    }
    // Holds the rows under kRuc and nothing else. Rows of kOtro and the tables CAB and DET are
    // outside it, so tests that care about those read them separately.
    static std::map<QString, QStringList> foto() {
        std::map<QString, QStringList> f;
        for (const char* t : kTablas) f[t] = filas(t);
        return f;
    }

    // A value of a stored column for row i (1-based), distinct per row.
    static QVariant valorDe(const esquema::Columna& c, int i) {
        // Row 2 gives 2 in whole-number columns, 2018-03-02 in dates, "2" in columns narrower than
        // three characters and "X2" in the rest. The date pattern writes a single digit after the
        // zero, so i has to stay between 1 and 9.
        switch (c.tipo) {
            case esquema::Tipo::Byte:
            case esquema::Tipo::Entero:
            case esquema::Tipo::Largo:
                return i;
            case esquema::Tipo::Fecha:
                return QStringLiteral("2018-03-0%1").arg(i);
            default:
                return c.ancho < 3 ? QString::number(i) : QStringLiteral("X%1").arg(i);
        }
    }
    // Three stored rows of the declaration and one of another taxpayer in
    // every table of the copy-back; the trial balance on accounts of the
    // chart of plan 2, the mining annexes 0, 0 and 4.
    static void declaracionGuardada() {
        // Account 89 is left out because it is the result account of plan 2, which the save writes
        // itself. With it among the seeds, the case of a missing result account would not be
        // reached through them. ASSERT_EQ can only be used in a function returning void, which is
        // why this one returns nothing.
        QStringList cuentas;
        for (const auto& r : db().abre("SELECT codigo FROM FKYABALCUEN WHERE plan='2' AND "
                                       "formulario='0KZO' AND codigo<>'89' ORDER BY codigo"))
            if (cuentas.size() < 3) cuentas << r.texto(0);
        ASSERT_EQ(cuentas.size(), 3);
        pruebas::InsertaFila(db(), "CAB", {{"estado", 0}, {"rectifica", "0"}});
        for (const char* nombre : kTablas) {
            const esquema::Tabla& t = esquema::tabla(nombre);
            const QString n = t.nombre.toUpper();
            for (int i = 1; i <= 4; ++i) {
                QVariantMap v;
                // Every column first gets a generic value; the key and the columns with rules of
                // their own are overwritten below. The order matters, because a generic key would
                // put the row outside kClave.
                for (const esquema::Columna& c : t.columnas) v[c.nombre] = valorDe(c, i);
                v["tip_doc_d"] = 6;
                v["doc_id_d"] = i == 4 ? kOtro : kRuc;
                v["periodo"] = "2018";
                v["formulario"] = "0KZO";
                // A fixed control value instead of a computed one. A copied row that passes
                // ControlesRecalculados() therefore had its control computed by the save, while a
                // row left in place still shows 000000.
                v["cnumero"] = "000000";
                if (n == "FKZABALANCE") {
                    // Row 4 asks for index 3 of a three-item list and so gets the default, "10".
                    v["codigo"] = cuentas.value(i - 1, "10");
                    v["indica"] = QVariant();
                } else if (n == "FKYIMINERIA") {
                    v["nro_anexo"] = QList<int>{0, 0, 4, 1}[i - 1];
                } else if (n == "FKXEDESMEDROS") {
                    // The save stores id_juzg_paz as "1" when ind_destruccion is 1 and keeps the
                    // text when it is 2, as ReglasDeColumnas checks. The seeds already follow that
                    // rule.
                    v["ind_destruccion"] = i == 1 ? 2 : 1;
                    v["id_juzg_paz"] = i == 1 ? QStringLiteral("JP") : QStringLiteral("1");
                } else if (n == "FKYUDETBAS") {
                    // Rows 1 to 3 get T, P and V, the types the save copies. Row 4 starts at the
                    // end of the text and gets an empty type.
                    v["tipo"] = QStringLiteral("TPV").mid(i - 1, 1);
                } else if (n == "FKZECREDITOS") {
                    v["det_credito"] = QString("detalle %1").arg(i);
                }
                pruebas::InsertaFila(db(), t.nombre, v);
            }
        }
    }

    // The answers that decide the blocks.
    struct Respuestas {
        const char* nombre = "";
        int rectifica = 0, renta = 0, itf = 0;
        int mineria = 0, hidrocarburos = 0;  // 1 "Si", 0 "No"
        // Disables the button after the answer has been given. In the case that uses it
        // FKXOHIDROCAR is not copied although hidrocarburos is 1, yet the tables shared with
        // mining, such as FKYIADMINH and FKZAOTRGAS, still are.
        bool hidrocarburosInhabilitado = false;
        int donaciones = 0;
        // FKZIDONAC is expected only with donaciones at 1 and this box both filled and enabled:
        // "100" copies it, two spaces do not, and neither does "100" in a disabled box.
        const char* casilla227 = "";
        bool inhabilita227 = false;
        // 1 makes the save copy the trial balance and write its result account; with 0 FKZABALANCE
        // ends without rows of the declaration.
        int actEco = 0;
        // stored tables that receive the working rows; the others end
        // without rows of the declaration, but for those kept
        std::set<QString> copiadas{};
        // Tables whose stored rows are neither deleted nor replaced. They keep the three seeded
        // rows with their old control value.
        std::set<QString> conservadas{};
    };
    // The order of the answers is part of the setup. Mining comes before hydrocarbons, and
    // controls are disabled after they have been given their value, so that the save meets a
    // filled but disabled control.
    void responde(FrmKXI& f, const Respuestas& r) {
        elige(f, "OptRectifica", r.rectifica);
        if (r.rectifica == 1) {
            f.Control<CasillaVerificacion>("ChkRenta")->setValue(r.renta);
            f.Control<CasillaVerificacion>("ChkITF")->setValue(r.itf);
        }
        elige(f, "OptITF", 0);
        elige(f, "OptPlan", 2);
        estado::PlanContable = "2";  // as the stored declaration's loader sets it
        // before the other answers: a "No" empties the section's working rows
        elige(f, "OptDonaciones", r.donaciones);
        // These sections are answered 1 in every case, so their tables take part in the copy
        // unless the whole income part is left out, as in the case that rectifies the ITF alone.
        for (const char* s : {"OptMermas", "OptDesmedros", "OptRegalias", "optDesuso",
                              "OptPerdidaExtraord", "OptOperFinAdmin", "OptOperAdminFin"})
            elige(f, s, 1);
        prueba::Consistente(f);
        elige(f, "OptMineria", r.mineria);
        // With mining at 1 the hydrocarbons question is left untouched and r.hidrocarburos has no
        // effect.
        if (r.mineria == 0) {
            // the hydrocarbons question as the other answers leave it open
            for (int i : {0, 1}) f.Control(NombreElemento("OptHidrocarburos", i))->setEnabled(true);
            elige(f, "OptHidrocarburos", r.hidrocarburos);
        }
        if (r.hidrocarburosInhabilitado) f.Control("OptHidrocarburos(1)")->setEnabled(false);
        f.txtValor[227].setText(QString::fromUtf8(r.casilla227));
        if (r.inhabilita227) f.txtValor[227].setEnabled(false);
        elige(f, "OptActEco", r.actEco);
    }

    // A form open on the suite as it stands, answered with r.
    std::unique_ptr<FrmKXI> abreRespondida(const Respuestas& r) {
        // Opening loads the stored rows into the working tables and the answers may then empty
        // some of them. A test that needs particular working rows must insert them after this
        // call, and stored ones before it.
        auto f = abre();
        responde(*f, r);
        return f;
    }

    utilitario::Utilitario util;
};

// Every stored row of the declaration carries the control value of its own
// columns.
void ControlesRecalculados(datos::Base& db, const QString& tabla) {
    // The values go to CalculaControl() in the order of t.columnas, next to the list of columns
    // that count. With no stored row under kRuc the loop checks nothing, so callers verify the
    // number of rows separately.
    const esquema::Tabla& t = esquema::tabla(tabla);
    for (const auto& r :
         db.abre("SELECT * FROM " + esquema::ident(t.nombre) + " WHERE " + kClave, {kRuc})) {
        QVariantList v;
        for (const auto& c : t.columnas) v << r.valor(c.nombre);
        EXPECT_EQ(r.texto("cnumero"), datos::CalculaControl(v, t.columnasControl))
            << t.nombre.toStdString();
    }
}

TEST_F(Copia, CadaRegistroSegunLasRespuestasYDeIdaYVuelta) {
    const std::set<QString> todas(std::begin(kTablas), std::end(kTablas));
    // Erasing a name that is not in the set does nothing, so a misspelt table would silently stay
    // among those expected to be copied.
    auto menos = [&](std::initializer_list<const char*> fuera) {
        std::set<QString> r = todas;
        for (const char* t : fuera) r.erase(t);
        return r;
    };
    // The cases are filled by position, so a new field in Respuestas shifts the values after it.
    // FKYAADICDEDUC works the opposite way to the sector tables: it is copied in the case without
    // a sector and left out where mining or hydrocarbons is answered 1.
    const std::vector<Respuestas> casos = {
        {"mineria",
         0,
         0,
         0,
         1,
         0,
         false,
         1,
         "100",
         false,
         1,
         menos({"FKXOHIDROCAR", "FKYAADICDEDUC"}),
         {}},
        {"hidrocarburos en una rectificatoria de renta",
         1,
         1,
         0,
         0,
         1,
         false,
         0,
         "",
         false,
         0,
         menos({"FKYIMINERIA", "FKYAADICDEDUC", "FKZIDONAC", "FKZABALANCE"}),
         {}},
        {"sin sector; 227 en blanco",
         0,
         0,
         0,
         0,
         0,
         false,
         1,
         "  ",
         false,
         1,
         menos({"FKYIMINERIA", "FKXOHIDROCAR", "FKYIADMINH", "FKXODISLEG", "FKXUOTRAS",
                "FKYIDEMINH", "FKZIDONAC", "FKZAOTRGAS"}),
         {"FKZAOTRGAS"}},
        {"hidrocarburos inhabilitado; 227 inhabilitada",
         0,
         0,
         0,
         0,
         1,
         true,
         1,
         "100",
         true,
         0,
         menos({"FKYIMINERIA", "FKXOHIDROCAR", "FKYAADICDEDUC", "FKZIDONAC", "FKZABALANCE"}),
         {}},
        {"rectifica solo el ITF", 1, 0, 1, 0, 0, false, 0, "", false, 0, {}, {}},
    };
    for (const Respuestas& r : casos) {
        SCOPED_TRACE(r.nombre);
        SetUp();
        declaracionGuardada();
        {
            // The inner block destroys the first form before the second is opened, so the second
            // can take its data from the stored tables and not from a form still alive.
            auto f = abre();
            responde(*f, r);
            esc.limpia();
            ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
            for (const char* t : kTablas) {
                SCOPED_TRACE(t);
                const QString trabajo = esquema::trabajoDe(t)->nombre;
                // Zero is a real expectation, not a skip: three rows were seeded, so a table that
                // is neither copied nor kept must have had them deleted by the save.
                int esperadas = 0;
                if (r.copiadas.count(t)) {
                    esperadas = cuentaTodo(trabajo);
                    // The comparison with 0 adds one when the working balance lacks account 89,
                    // because the save then inserts the result account: n working rows give n + 1
                    // stored ones.
                    if (QLatin1String(t) == "FKZABALANCE")
                        esperadas += db().escalar(
                                             "SELECT count(*) FROM TMPFKZABALANCE WHERE "
                                             "codigo='89'")
                                         .toInt() == 0;
                    // Working rows of another type or under another key are not copied, so the
                    // plain count of the table would be too high here.
                    if (QLatin1String(t) == "FKYUDETBAS")
                        esperadas = db().escalar(
                                            "SELECT count(*) FROM TMPFKYUDETBAS WHERE "
                                            "tipo IN ('T','P','V') AND " +
                                                kClave,
                                            {kRuc})
                                        .toInt();
                    // Guards against an empty working table, where 0 stored rows would match 0
                    // expected ones and prove nothing.
                    EXPECT_GT(esperadas, 0);
                } else if (r.conservadas.count(t)) {
                    esperadas = 3;
                }
                EXPECT_EQ(cuenta(t), esperadas);
                EXPECT_EQ(cuenta(t, kOtro), 1);  // another taxpayer's rows stay
                // Kept rows still carry the seeded 000000 and would fail this check.
                if (!r.conservadas.count(t)) ControlesRecalculados(db(), t);
            }
        }
        // reopened: every stored row back in the working tables; saving
        // again unedited changes no stored row
        const auto primera = foto();
        auto f = abre();
        for (const char* t : kTablas) {
            // The balance is skipped because its stored count can include the result account added
            // by the save. Tables not copied have no stored rows to bring back, or were kept as
            // they were.
            if (!r.copiadas.count(t) || QLatin1String(t) == "FKZABALANCE") continue;
            EXPECT_EQ(cuentaTodo(esquema::trabajoDe(t)->nombre), cuenta(t)) << t;
        }
        responde(*f, r);
        ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
        EXPECT_EQ(foto(), primera);
    }
}

// The account follows estado::PlanContable: 891 for plan 1, 89 for plan 2 and none for an empty
// plan. Boxes 240 to 243 supply its last four amounts, whether the row is new or already in the
// working balance.
TEST_F(Copia, CuentaDeResultadoDelBalance) {
    struct Caso {
        const char* plan;
        bool cuentaEnTrabajo;  // the working trial balance holds the account
        const char* codigo;    // expected result account; "" none
    };
    for (const Caso& k : {Caso{"1", false, "891"}, Caso{"2", false, "89"}, Caso{"1", true, "891"},
                          Caso{"", false, ""}}) {
        SCOPED_TRACE(std::string(k.plan) + (k.cuentaEnTrabajo ? " con cuenta" : ""));
        SetUp();
        auto f = abreRespondida({.actEco = 1});
        // Emptied after opening, so that the expected list is exactly account 101 plus the result
        // account, whatever the opening loaded.
        db().ejecuta("DELETE FROM TMPFKZABALANCE");
        pruebas::InsertaFila(db(), "TMPFKZABALANCE",
                             {{"codigo", "101"}, {"descrip", "Caja"}, {"indica", "X"}});
        // An existing row is updated, not duplicated: its opening balance 7 survives, while
        // "viejo" gives way to the text of box 240.
        if (k.cuentaEnTrabajo)
            pruebas::InsertaFila(
                db(), "TMPFKZABALANCE",
                {{"codigo", k.codigo}, {"saldos_ini_d", "7"}, {"cuenta_bal_a", "viejo"}});
        // Has to follow abreRespondida(), which sets the plan to 2.
        estado::PlanContable = QString::fromLatin1(k.plan);
        // The comma, the parentheses, the blank box and the spaces around 9 must all arrive
        // unchanged, since the texts are stored as typed.
        f->txtValor[240].setText("1,234");
        f->txtValor[241].setText("");
        f->txtValor[242].setText("(5)");
        f->txtValor[243].setText(" 9 ");
        ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
        // Seven columns give six separators. The last one is empty although the working row had
        // indica "X": the save does not carry that mark over.
        QStringList esperadas = {"101||||||"};
        if (*k.codigo)
            esperadas << QStringLiteral("%1|%2|1,234||(5)| 9 |")
                             .arg(k.codigo, k.cuentaEnTrabajo ? "7" : "");
        esperadas.sort();
        EXPECT_EQ(filas("FKZABALANCE",
                        "codigo, saldos_ini_d, cuenta_bal_a, cuenta_bal_p, "
                        "result_nat_p, result_nat_g, indica"),
                  esperadas);
        ControlesRecalculados(db(), "FKZABALANCE");
    }
    // not declared: no row at all, the result account neither
    auto f = abreRespondida({});
    // There is no SetUp() before this part, so account 101 stored by the last case is still there.
    // Zero rows at the end means the save removed it as well as not copying the new one.
    pruebas::InsertaFila(db(), "TMPFKZABALANCE", {{"codigo", "101"}});
    ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
    EXPECT_EQ(cuenta("FKZABALANCE"), 0);
}

TEST_F(Copia, NumerosDeAnexo) {
    // Labels follow the order of insertion, so the stored pair tells which row received which
    // number: with {7, 3}, L1 is the row numbered 7 and L2 the one numbered 3.
    auto trabajo = [](const char* tabla, const char* columna, std::vector<int> anexos) {
        db().ejecuta("DELETE FROM " + QString::fromLatin1(tabla));
        int i = 0;
        for (int a : anexos)
            pruebas::InsertaFila(db(), tabla,
                                 {{"nro_anexo", a}, {columna, QStringLiteral("L%1").arg(++i)}});
    };
    struct Caso {
        std::vector<int> trabajo;
        QStringList guardados;  // nro_anexo|concession, sorted
    };
    // Rows are taken by ascending working number and renumbered without gaps. Without a zero the
    // count starts at 1, so {7, 3} gives 3 to 1 and 7 to 2. Zeros stay 0 but occupy a place: in
    // {0, 0, 4} the third row becomes 2.
    const Caso mineria[] = {
        {{0, 2, 5}, {"0|L1", "1|L2", "2|L3"}},
        {{7, 3}, {"1|L2", "2|L1"}},  // read by working number
        {{0, 0, 4}, {"0|L1", "0|L2", "2|L3"}},
    };
    for (const Caso& k : mineria) {
        SCOPED_TRACE(::testing::PrintToString(k.trabajo));
        SetUp();
        auto f = abreRespondida({.mineria = 1});
        trabajo("TMPFKYIMINERIA", "nro_concesion", k.trabajo);
        trabajo("TMPFKYIADMINH", "num_conc_lote", {3, 7});
        trabajo("TMPFKXUOTRAS", "num_conc_lote", {3, 7});
        ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
        EXPECT_EQ(filas("FKYIMINERIA", "nro_anexo, nro_concesion"), k.guardados);
        EXPECT_EQ(filas("FKYIADMINH", "nro_anexo, num_conc_lote"), (QStringList{"1|L1", "2|L2"}));
        // FKXUOTRAS keeps the working numbers 3 and 7, while FKYIADMINH, filled with the same
        // ones, is renumbered to 1 and 2.
        EXPECT_EQ(filas("FKXUOTRAS", "nro_anexo, num_conc_lote"), (QStringList{"3|L1", "7|L2"}));
        ControlesRecalculados(db(), "FKYIMINERIA");
        // the working rows keep their numbers
        EXPECT_EQ(db().escalar("SELECT group_concat(nro_anexo) FROM (SELECT nro_anexo FROM "
                               "TMPFKYIADMINH ORDER BY nro_anexo)")
                      .toString(),
                  "3,7");
    }
    SetUp();
    auto f = abreRespondida({.hidrocarburos = 1});
    trabajo("TMPFKXOHIDROCAR", "nro_lote", {9, 2, 5});
    ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
    // The labels carry 9, 2 and 5; in ascending order that is L2, L3, L1, stored as 1, 2 and 3.
    EXPECT_EQ(filas("FKXOHIDROCAR", "nro_anexo, nro_lote"), (QStringList{"1|L2", "2|L3", "3|L1"}));
}

TEST_F(Copia, ReglasDeColumnas) {
    auto f = abreRespondida({});
    // A null det_credito is stored as empty text, whereas a null mto_credito stays null.
    pruebas::InsertaFila(db(), "TMPFKZECREDITOS",
                         {{"casilla", "131"}, {"det_credito", QVariant()}});
    pruebas::InsertaFila(
        db(), "TMPFKZECREDITOS",
        {{"casilla", "132"}, {"det_credito", "texto"}, {"mto_credito", QVariant()}});
    pruebas::InsertaFila(db(), "TMPFKXEDESMEDROS",
                         {{"num_corr_desm", 1}, {"ind_destruccion", 2}, {"id_juzg_paz", "JUEZ"}});
    // With ind_destruccion at 1 the stored text is "1" both for an empty value and for "OTRO";
    // only the row with 2 keeps what it had.
    pruebas::InsertaFila(db(), "TMPFKXEDESMEDROS",
                         {{"num_corr_desm", 2}, {"ind_destruccion", 1}, {"id_juzg_paz", ""}});
    pruebas::InsertaFila(db(), "TMPFKXEDESMEDROS",
                         {{"num_corr_desm", 3}, {"ind_destruccion", 1}, {"id_juzg_paz", "OTRO"}});
    int mes = 0;
    // The match is exact: lower-case t, X, empty and null are all dropped, leaving one row for
    // each of T, P and V.
    for (const QVariant& tipo : {QVariant("T"), QVariant("P"), QVariant("V"), QVariant("t"),
                                 QVariant("X"), QVariant(""), QVariant()})
        pruebas::InsertaFila(db(), "TMPFKYUDETBAS",
                             {{"cas_adi", "103"}, {"mes_base", ++mes}, {"tipo", tipo}});
    // This row must vanish. Had it been moved to the declaration's number, the list of types would
    // hold a second T; had it kept its own, the count under kOtro would not be 0.
    pruebas::InsertaFila(db(), "TMPFKYUDETBAS",
                         {{"doc_id_d", kOtro}, {"cas_adi", "103"}, {"mes_base", 1}, {"tipo", "T"}});
    pruebas::InsertaFila(db(), "TMPFKXEDETVAR",
                         {{"doc_id_d", kOtro}, {"casilla", "400"}, {"nro_ruc", "1"}});
    pruebas::InsertaFila(db(), "TMPFKXESOCIOS", {{"cnumero", "000000"}, {"doc_id_d", kOtro}});
    ASSERT_EQ(f->CmdGrabar_Click(), Fin::Completa);
    EXPECT_EQ(filas("FKZECREDITOS", "casilla, det_credito, mto_credito IS NULL"),
              (QStringList{"131||1", "132|texto|1"}));
    // Asked separately because the joined text of filas() does not tell a null from an empty text.
    EXPECT_EQ(db().escalar("SELECT count(*) FROM FKZECREDITOS WHERE det_credito IS NULL").toInt(),
              0);
    EXPECT_EQ(filas("FKXEDESMEDROS", "num_corr_desm, id_juzg_paz"),
              (QStringList{"1|JUEZ", "2|1", "3|1"}));
    EXPECT_EQ(filas("FKYUDETBAS", "tipo"), (QStringList{"P", "T", "V"}));
    EXPECT_EQ(cuenta("FKYUDETBAS", kOtro), 0);
    EXPECT_EQ(cuenta("FKXEDETVAR"), 1);  // under the declaration's number
    // the other registers keep the key their working rows carry
    EXPECT_EQ(cuenta("FKXESOCIOS", kOtro), 1);
    for (const char* t : {"FKZECREDITOS", "FKXEDESMEDROS", "FKYUDETBAS", "FKXESOCIOS"})
        ControlesRecalculados(db(), t);
}

TEST_F(Copia, AnexosQueNoCabenNoGrabanNada) {
    struct Caso {
        const char* tabla;
        const char* columna;
        int mineria, hidrocarburos, filas;
        bool graba;
    };
    // The limit lies between the cases: annexes numbered 1 to 255 are saved and 256 are refused.
    // The last case has 256 rows too, but with both sectors at 0 the table is not part of the
    // copy.
    for (const Caso& k : {Caso{"TMPFKYIMINERIA", "nro_concesion", 1, 0, 256, false},
                          Caso{"TMPFKXOHIDROCAR", "nro_lote", 0, 1, 256, false},
                          Caso{"TMPFKZAOTRGAS", "num_conc_lote", 1, 0, 256, false},
                          Caso{"TMPFKYIDEMINH", "num_conc_lote", 0, 1, 255, true},
                          // not copied under these answers: nothing to refuse
                          Caso{"TMPFKYIMINERIA", "nro_concesion", 0, 0, 256, true}}) {
        SCOPED_TRACE(std::string(k.tabla) + " " + std::to_string(k.filas));
        SetUp();
        pruebas::InsertaFila(db(), "CAB", {{"estado", 0}, {"rectifica", "0"}});
        // Gives the stored tables a row before the save, so that comparing the two snapshots can
        // reveal a deletion as well as an insertion.
        pruebas::InsertaFila(db(), "FKXESOCIOS", {});
        auto f = abreRespondida({.mineria = k.mineria, .hidrocarburos = k.hidrocarburos});
        for (int i = 1; i <= k.filas; ++i)
            pruebas::InsertaFila(db(), k.tabla,
                                 {{"nro_anexo", i}, {k.columna, QStringLiteral("L%1").arg(i)}});
        const auto antes = foto();
        const QStringList cab = filas("CAB");
        // Starts away from tab 0, so that finding the form there afterwards shows the refusal
        // moved it to the annexes.
        f->SSTab1->setTab(2);
        esc.limpia();
        const Fin fin = f->CmdGrabar_Click();
        if (k.graba) {
            EXPECT_EQ(fin, Fin::Completa);
            continue;
        }
        EXPECT_EQ(fin, Fin::Detenida);
        EXPECT_EQ(foto(), antes);
        EXPECT_EQ(filas("CAB"), cab);
        ASSERT_EQ(esc.textos().size(), 1u);
        EXPECT_EQ(esc.textos()[0],
                  "No se puede grabar la declaración: revise los anexos de minería e "
                  "hidrocarburos (más de 255 registros o claves repetidas).");
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
        EXPECT_EQ(esc.cajas()[0].titulo, f->windowTitle());
        EXPECT_EQ(f->SSTab1->Tab(), 0);
        EXPECT_EQ(f->SSTab2->Tab(), 3);
    }
}

TEST_F(Copia, UnaTablaQueFallaDeshaceLaGrabacionEntera) {
    declaracionGuardada();
    auto f = abreRespondida({.mineria = 1});
    // Makes the working rows differ from the stored ones in the table that is going to fail.
    db().ejecuta("UPDATE TMPFKXEMERMAS SET mto_merma='1'");
    const auto antes = foto();
    // Both tables lie outside foto(), yet a half-finished save could have changed them.
    const QStringList cab = filas("CAB"), det = filas("DET");
    // In SQLite, RAISE(ABORT) undoes the failing statement and leaves earlier changes of the
    // transaction in place, so the save itself has to roll those back. Any table already rewritten
    // would differ from the snapshot, at least in its seeded 000000 control values.
    db().ejecuta(
        "CREATE TRIGGER falla BEFORE INSERT ON FKXEMERMAS BEGIN "
        "SELECT RAISE(ABORT, 'sin espacio'); END");
    esc.limpia();
    const Fin fin = f->CmdGrabar_Click();
    // Dropped right after the save, so the trigger is in force for that one call.
    db().ejecuta("DROP TRIGGER falla");
    EXPECT_EQ(fin, Fin::Fallida);
    EXPECT_EQ(foto(), antes);
    EXPECT_EQ(filas("CAB"), cab);
    EXPECT_EQ(filas("DET"), det);
}

}  // namespace
