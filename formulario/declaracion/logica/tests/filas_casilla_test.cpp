/*
 * Checks how the text of a box becomes a row of DET or of the working table TMPFKZEDET, and how
 * such rows are read back and deleted. The tests write mostly through the fixture's graba, then
 * read the tables with SQL, so the stored text, the key columns and the control number are all
 * compared as they ended up in the database. The batch writer is held to the rows that box-by-box
 * writing leaves, so a change to the value rules has to reach both paths. Several tests count rows
 * from zero and so need both tables empty when they start.
 */
#include "formulario/declaracion/logica/filas_casilla.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

// GoogleTest finds this by argument-dependent lookup, so it stays in QString's own (global)
// namespace; inside the anonymous namespace below it would not be picked up.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace declaracion;

namespace {

const QString kRuc = "20100000001";

class FilasCasilla : public pruebas::SuiteInstalada {
protected:
    // Both destinations of graba are listed, because tests such as FilasDeTrabajoDeLosAsistentes
    // expect exact row counts in one table and none in the other.
    QStringList aVaciar() const override { return {"DET", "TMPFKZEDET"}; }
    bool graba(const QString& c, const QString& v, DestinoCasilla d = DestinoCasilla::Declaracion) {
        // The RUC and the year go in padded with blanks on purpose: the tests then find them
        // stored as kRuc and "2018", so every write made here also exercises the trimming of the
        // keys.
        return GrabaCasilla(db(), c, v, " " + kRuc + " ", "2018 ", "0KZO", d);
    }
    datos::Recordset filas(const QString& tabla = "DET") {
        return db().abre("SELECT * FROM " + tabla + " ORDER BY casilla");
    }
};

TEST_F(FilasCasilla, ValoresVaciosNoEscribenNiTocanLaFila) {
    ASSERT_TRUE(graba("100", "500"));
    // A single TAB or line break counts as empty, and so does a run of underscores, with or
    // without blanks around it.
    for (const QString v : {"", " ", "   ", "\t", "\n", "\r", "________", " ________ "}) {
        EXPECT_FALSE(graba("100", v)) << v.toStdString();
        // Box 100 already has a row, which must keep its 500; box 101 has none, and none may
        // appear. The count of 1 below covers both.
        EXPECT_FALSE(graba("101", v)) << v.toStdString();
    }
    auto rs = filas();
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.texto("i_valor"), "500");
    // two TABs are a value: written, unchanged since it is no number
    EXPECT_TRUE(graba("102", "\t\t"));
    EXPECT_EQ(db().escalar("SELECT i_valor FROM DET WHERE casilla='102'").toString(), "\t\t");
}

TEST_F(FilasCasilla, ReglaDelValorPorCasilla) {
    struct Caso {
        const char *casilla, *valor, *guardado, *idcasilla;
    };
    // Ordinary boxes lose their thousands commas, turn parentheses into a minus sign and round
    // halves away from zero: "12.5" gives 13 and "-12.5" gives -13. Text that is no number is
    // kept. The exceptions go by the box's text and not its number: "015" keeps " 1,234 "
    // untouched, while "15" stores 1234. Box 610 keeps the decimals that turn into 0 in box 106.
    const Caso casos[] = {
        {"100", "1,234", "1234", "01"},
        {"101", "(1,234)", "-1234", "01"},
        {"103", "12.5", "13", "01"},
        {"104", "-12.5", "-13", "01"},
        {"105", "abc", "abc", "01"},
        {"106", "0.0070", "0", "01"},
        {"610", "0.0070", "0.0070", "01"},
        {"015", " 1,234 ", " 1,234 ", "01"},
        {"15", "1,234", "1234", "01"},
        {"180", "7", "7", "05"},
        {"181", "8", "8", "05"},
        {"182", "9", "9", "01"},
        {"790", "11/03/2019", "11/03/2019", "01"},
        {"871", "01", "01", "01"},
        // the telephone keeps its leading 0
        {"028", "014445566", "014445566", "01"},
        // the "specify" texts are no amounts
        {"201", "0123", "0123", "01"},
        {"216", "1.5", "1.5", "01"},
        {"222", "12.5", "12.5", "01"},
    };
    // All the boxes are written before any is read, so a write that disturbed another box's row
    // would show up in the second loop.
    for (const Caso& c : casos) ASSERT_TRUE(graba(c.casilla, c.valor)) << c.casilla;
    for (const Caso& c : casos) {
        auto rs = db().abre("SELECT * FROM DET WHERE casilla=?", {c.casilla});
        ASSERT_EQ(rs.cuenta(), 1) << c.casilla;
        EXPECT_EQ(rs.texto("i_valor"), c.guardado) << c.casilla;
        EXPECT_EQ(rs.texto("idcasilla"), c.idcasilla) << c.casilla;
        EXPECT_EQ(rs.texto("doc_id_d"), kRuc);
        EXPECT_EQ(rs.texto("periodo"), "2018");
        EXPECT_EQ(rs.valor("tip_doc_d").toInt(), 6);
        EXPECT_TRUE(rs.valor("semana").isNull());
        EXPECT_TRUE(rs.valor("estado").isNull());
        // The control number is recomputed from the row as read back, so it must have been taken
        // from the final column values.
        EXPECT_EQ(rs.texto("cnumero"), datos::CalculaControl(rs, 6)) << c.casilla;
    }
}

TEST_F(FilasCasilla, UnaFilaPorCasillaQueConservaSusColumnas) {
    // This row carries values in semana and estado that the writer leaves null in a new row;
    // finding them afterwards proves the row was updated, not deleted and inserted again.
    pruebas::InsertaFila(db(), "DET",
                         {{"casilla", "100"}, {"i_valor", "1"}, {"semana", 3}, {"estado", 2}});
    ASSERT_TRUE(graba("100", "500"));
    ASSERT_TRUE(graba("100", "700"));
    auto rs = filas();
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.texto("i_valor"), "700");
    EXPECT_EQ(rs.valor("semana").toInt(), 3);
    EXPECT_EQ(rs.valor("estado").toInt(), 2);
    EXPECT_EQ(rs.texto("cnumero"), datos::CalculaControl(rs, 6));
}

TEST_F(FilasCasilla, FilasDeTrabajoDeLosAsistentes) {
    // Working rows keep two decimals where DET rounds to whole numbers: "12.345" is stored as
    // 12.35. The second write to 703 replaces its 12.5 with -1000, hence three rows from four
    // accepted writes.
    ASSERT_TRUE(graba("702", "12.345", DestinoCasilla::Trabajo));
    ASSERT_TRUE(graba("703", "12.5", DestinoCasilla::Trabajo));
    ASSERT_TRUE(graba("181", "5", DestinoCasilla::Trabajo));
    ASSERT_TRUE(graba("703", "(1,000)", DestinoCasilla::Trabajo));
    EXPECT_FALSE(graba("704", " ", DestinoCasilla::Trabajo));
    auto rs = filas("TMPFKZEDET");
    ASSERT_EQ(rs.cuenta(), 3);
    // Listed in box order, since the loop walks the recordset in step with this array.
    const char* esperados[][2] = {{"181", "5"}, {"702", "12.35"}, {"703", "-1000"}};
    for (const auto& e : esperados) {
        EXPECT_EQ(rs.texto("casilla"), e[0]);
        EXPECT_EQ(rs.texto("i_valor"), e[1]);
        // Box 181 gets "01" here, though the same box in DET gets "05".
        EXPECT_EQ(rs.texto("idcasilla"), "01");
        EXPECT_EQ(rs.valor("semana").toInt(), 0);
        EXPECT_EQ(rs.texto("estado"), "0");
        EXPECT_EQ(rs.texto("cnumero"), datos::CalculaControl(rs, 6));
        rs.siguiente();
    }
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM DET").toInt(), 0);
}

// The batch writes the rows the writer leaves writing box by box: new and
// stored rows, a box given twice, quotes, a NUL and other control
// characters, both tables; and a batch longer than one statement, whose
// later rows edit the rows of the earlier statement.
TEST_F(FilasCasilla, LoteIgualAlEscritorPorCasilla) {
    // Boxes run from 000 to 999 and then 000 to 199 again with new values: box 000 first gets 1
    // and later 7001, so the last write has to win.
    std::vector<std::pair<QString, QString>> largo;
    for (int k = 0; k < 1200; ++k)
        largo.emplace_back(QStringLiteral("%1").arg(k % 1000, 3, 10, QLatin1Char('0')),
                           QString::number(k * 7 + 1));
    // Boxes 100 and 200 come twice, and 103 and 201 carry empty values that must be refused. The
    // explicit length 3 keeps the text after the NUL, which would otherwise end the string.
    const std::pair<const char*, QString> escrituras[] = {
        {"100", "1,234"},
        {"101", "(1,234)"},
        {"015", " 1,234 "},
        {"180", "7"},
        {"181", "8"},
        {"702", "12.345"},
        {"102", "\t\t"},
        {"103", " "},
        {"801", "O\"Neil \\ Cía"},
        {"802", QString::fromUtf8("Año\x01ñ")},
        {"200", "5"},
        {"100", "700"},
        {"200", "9"},
        {"201", "________"},
        {"871", "01"},
        {"804", QString::fromUtf8("a\0b", 3)},
    };
    // Each pass starts from the same two stored rows, one with semana and estado filled and one
    // with a null value, so the batch is tested on updates as well as on inserts.
    auto prepara = [&] {
        db().ejecuta("DELETE FROM DET");
        db().ejecuta("DELETE FROM TMPFKZEDET");
        for (const char* t : {"DET", "TMPFKZEDET"}) {
            pruebas::InsertaFila(
                db(), t, {{"casilla", "200"}, {"i_valor", "1"}, {"semana", 3}, {"estado", 2}});
            pruebas::InsertaFila(db(), t, {{"casilla", "101"}, {"i_valor", QVariant()}});
        }
    };
    // Rows are taken in rowid order, so the batch must also insert in the same order as the single
    // writes. Nulls get a mark of their own to keep them apart from empty texts.
    auto foto = [&](const char* t) {
        QStringList filas;
        const datos::Recordset rs =
            db().abre(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t));
        for (const auto& r : rs) {
            QStringList v;
            for (int i = 0; i < rs.columnas(); ++i)
                v << (r.valor(i).isNull() ? "<null>" : r.valor(i).toString());
            filas << v.join('|');
        }
        return filas;
    };
    for (DestinoCasilla d : {DestinoCasilla::Declaracion, DestinoCasilla::Trabajo}) {
        const char* tabla = d == DestinoCasilla::Trabajo ? "TMPFKZEDET" : "DET";
        prepara();
        for (const auto& [c, v] : escrituras) graba(c, v, d);
        const QStringList esperadas = foto(tabla);
        prepara();
        LoteCasillas lote(d);
        int puestas = 0;
        for (const auto& [c, v] : escrituras) puestas += lote.pon(c, v) ? 1 : 0;
        // Sixteen writes less the two empty ones; repeated boxes still count as accepted.
        EXPECT_EQ(puestas, 14);
        lote.graba(db(), " " + kRuc + " ", "2018 ", "0KZO");
        // The same batch object is filled again below, so graba has to leave it empty or the first
        // rows would leak into the second run.
        EXPECT_TRUE(lote.vacio());
        EXPECT_EQ(foto(tabla), esperadas) << tabla;
        // The 14 accepted writes touch 12 different boxes, and the two rows put in by prepara are
        // among them.
        EXPECT_EQ(esperadas.size(), 12) << tabla;

        prepara();
        for (const auto& [c, v] : largo) graba(c, v, d);
        const QStringList esperadasLargo = foto(tabla);
        prepara();
        for (const auto& [c, v] : largo) lote.pon(c, v);
        lote.graba(db(), kRuc, "2018", "0KZO");
        EXPECT_EQ(foto(tabla), esperadasLargo) << tabla;
        EXPECT_EQ(esperadasLargo.size(), 1000) << tabla;
    }
}

TEST_F(FilasCasilla, CasillaDeLaVersion) {
    db().ejecuta("DELETE FROM PARAM WHERE Numero='856'");
    // With no PARAM row for the form, nothing is written.
    GrabaCasillasParam(db(), "0KZO", kRuc, "2018", "0KZO");
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM DET").toInt(), 0);
    db().ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('856', '0KZO', ?)",
                 {"1.0 11/03/2019     790"});
    // This text has a date but no box number at its end, so the call for 0KZX must leave DET
    // empty. It runs before the 0KZO call, which does write a row.
    db().ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('856', '0KZX', ?)",
                 {"1.0 11/03/2019        "});
    GrabaCasillasParam(db(), "0KZX", kRuc, "2018", "0KZO");
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM DET").toInt(), 0);
    GrabaCasillasParam(db(), "0KZO", kRuc, "2018", "0KZO");
    EXPECT_EQ(db().escalar("SELECT i_valor FROM DET WHERE casilla='790'").toString(), "11/03/2019");
}

TEST_F(FilasCasilla, ValorGuardadoDeUnaCasilla) {
    EXPECT_EQ(ObtengoCasilla(db(), "528", kRuc, "2018", "0KZO"), 0);
    // A missing row, a null value and another RUC's declaration all read as 0, so a caller cannot
    // tell them apart from a stored zero.
    pruebas::InsertaFila(db(), "DET", {{"casilla", "528"}, {"i_valor", QVariant()}});
    EXPECT_EQ(ObtengoCasilla(db(), "528", kRuc, "2018", "0KZO"), 0);
    ASSERT_TRUE(graba("528", "-1,500"));
    EXPECT_EQ(ObtengoCasilla(db(), "528", " " + kRuc + " ", "2018", "0KZO"), -1500);
    EXPECT_EQ(ObtengoCasilla(db(), "528", "20100000002", "2018", "0KZO"), 0);
}

TEST_F(FilasCasilla, BorradoPorRangosDeCasillas) {
    // Box texts as val reads them: blanks, zeros, decimals, no number.
    const QStringList casillas{"100", "519", "520",   "0530", " 546", "547", "590", "590.0",
                               "600", "727", "742.5", "744",  "749",  "750", "abc"};
    const std::vector<RangoCasillas> rangos{{520, 546}, {590, 590}, {727, 742}, {744, 749}};
    // Boxes are matched by numeric value: " 546" is 546, "0530" is 530 and "590.0" is 590. "742.5"
    // stays out, as it lies past 742 and before 744; cutting it to 742 would delete it wrongly.
    const QStringList dentro{" 546", "0530", "520", "590", "590.0", "727", "744", "749"};
    auto quedan = [&] {
        QStringList r;
        for (const auto& f : db().abre("SELECT casilla FROM DET WHERE doc_id_d = ? ORDER BY "
                                       "casilla",
                                       {kRuc}))
            r << f.texto("casilla");
        return r;
    };
    auto llena = [&] {
        db().ejecuta("DELETE FROM DET");
        for (const QString& c : casillas) {
            pruebas::InsertaFila(db(), "DET", {{"casilla", c}, {"i_valor", "1"}});
            // another declaration's rows stay
            pruebas::InsertaFila(db(), "DET",
                                 {{"casilla", c}, {"i_valor", "1"}, {"doc_id_d", "20100000002"}});
        }
    };
    QStringList fuera = casillas, todas = casillas;
    for (const QString& c : dentro) fuera.removeOne(c);
    // Sorted because quedan returns its rows ordered by the box text, and the lists are compared
    // element by element.
    fuera.sort();
    QStringList sinFuera = dentro;
    sinFuera.sort();
    struct Caso {
        std::vector<RangoCasillas> rangos;
        bool fuera;
        QStringList quedan;
    };
    todas.sort();
    QStringList sin520 = todas;
    sin520.removeOne("520");
    // With fuera false the boxes inside the ranges go; with true, those outside. So an empty list
    // of ranges deletes nothing in the first case and the whole declaration in the second.
    for (const Caso& k : std::vector<Caso>{{rangos, false, fuera},
                                           {rangos, true, sinFuera},
                                           {{{520, 520}}, false, sin520},
                                           {{}, false, todas},
                                           {{}, true, {}}}) {
        llena();
        BorraCasillasDeRangos(db(), kRuc, "2018", "0KZO", k.rangos, k.fuera);
        EXPECT_EQ(quedan(), k.quedan) << k.rangos.size() << " " << k.fuera;
        // Whatever the ranges, the second RUC must keep all of its rows, even when the first one
        // loses every row.
        EXPECT_EQ(db().escalar("SELECT count(*) FROM DET WHERE doc_id_d = '20100000002'").toInt(),
                  casillas.size());
    }
}

}  // namespace
