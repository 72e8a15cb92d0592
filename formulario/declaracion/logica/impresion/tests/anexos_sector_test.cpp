// The box assistant pages (fixed assets, payments), the box detail annex and
// the sector annexes: whole printouts against their files in tests/paginas
// (KOLPA_REESCRIBE_PAGINAS=1 rewrites them), and the rules a page file does
// not explain.
#include "formulario/declaracion/logica/impresion/anexos_sector.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <set>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/logica/impresion/anexo_casilla.h"
#include "formulario/declaracion/logica/impresion/anexos_sector_tablas.h"
#include "formulario/declaracion/logica/impresion/asistente.h"
#include "formulario/declaracion/logica/impresion/hoja.h"
#include "formulario/declaracion/logica/impresion/secuencia.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

namespace {

using namespace impresion_declaracion;
namespace imp = impresion;

// Fills the suite's database with rows, runs the annex page writers and checks the print commands
// they leave in the report file. Two tests print a whole declaration through ImprimeReporte, split
// it at its page breaks and compare the annex pages byte for byte with stored files. The others
// write pages through Lineas and look up cells by position with TextoEn, or call the text helpers
// directly. The print state in impresion is global and the database is shared, so SetUp resets the
// state and empties the tables before each fixture test.
const QString kRuc = "20100000001";
// Only the presence of the variable counts: set to 0 it still rewrites the files.
const bool kReescribe = qEnvironmentVariableIsSet("KOLPA_REESCRIBE_PAGINAS");
// The main pages, the information page among them: 0 to 4.
constexpr int kPrimeraAnexo = 5;

// Expected cells are compared with their padding, so d("0", 14) demands 13 blanks before the zero,
// and a cell of another width fails.
QString d(const QString& t, int n) { return hoja::AlineaDerecha(t, n); }

class AnexosSector : public pruebas::SuiteInstalada {
protected:
    // The base class has to set up first, since the database used here comes from it. These
    // parameter rows are written once for the suite, as SetUp does not empty PARAM.
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        datos::Base& db = suite().base();
        // The installed rows go first, so that the names the pages print depend only on the rows
        // below.
        db.ejecuta("DELETE FROM PARAM WHERE Numero IN ('833', '044')");
        // Group 833 names the kinds of norm and 044 the kinds of document. A negative width pads
        // on the right: the abbreviation starts after 31 blanks, fills 50 places, and the "1"
        // follows at offset 81. The second name of 833 is longer than 20 characters so that its
        // cut can be seen.
        const QStringList filas[] = {
            {"833", "1", "DECRETO SUPREMO     "},
            {"833", "2", "RESOLUCION DE SUPERINTENDENCIA X"},
            {"044", "01", QString("%1%2%3").arg("", -31).arg("DNI", -50).arg("1")},
            {"044", "06", QString("%1%2%3").arg("", -31).arg("RUC", -50).arg("1")},
        };
        for (const QStringList& f : filas)
            db.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {f[0], f[1], f[2]});
    }
    void SetUp() override {
        imp::ReiniciaEstado();
        RestableceHojas();
        // Each name stands for two tables, the plain one and its H twin, such as DET and HDET, so
        // rows of a sent declaration do not reach the next test either.
        for (const char* t :
             {"CAB", "DET", "ACTA", "FKXEMOV_IME", "FKXEMOVDA_IME", "FKXECASEF", "FKXOHIDROCAR",
              "FKYIMINERIA", "FKYIADMINH", "FKYIDEMINH", "FKXODISLEG", "FKXUOTRAS"}) {
            base().ejecuta(QString("DELETE FROM ") + t);
            base().ejecuta(QString("DELETE FROM H") + t);
        }
        base().ejecuta("DELETE FROM SPOOL");
        imp::RucReporte = kRuc;
        imp::ModoReporte = 2;
        // Without this flag the sequence leaves out the annex section, and the whole printouts
        // would lose the pages compared here.
        imp::ConAnexos = true;
    }
    // Puts back the page table and the print state, both global, so tests outside this fixture do
    // not inherit them.
    void TearDown() override {
        RestableceHojas();
        imp::ReiniciaEstado();
    }
    static datos::Base& base() { return db(); }
    // A correlative also switches the context to the history; an empty one means the stored
    // declaration.
    static esquema::ContextoDeclaracion ctx(const QString& correl = QString()) {
        esquema::ContextoDeclaracion c =
            esquema::ContextoDeclaracion::Para(base(), kRuc, "2018", "0KZO", correl);
        c.DesdeHistorico = !correl.isEmpty();
        return c;
    }
    // With a correlative the row gets that column and goes to the H table: DET becomes HDET, while
    // HDET stays as it is. This works because no plain table used here begins with H. The map is
    // taken by value, so the caller's copy keeps its columns.
    static void Fila(const QString& tabla, QVariantMap f, const QString& correl = QString()) {
        if (correl.isEmpty()) return pruebas::InsertaFila(base(), tabla, f);
        f["correl"] = correl;
        pruebas::InsertaFila(base(), tabla.startsWith('H') ? tabla : "H" + tabla, f);
    }
    // Splits a report into pages. The break command opens the page it starts and stays as its
    // first line, so page files from 1 on begin with it and can be joined without a separator.
    // Splitting at the line feed leaves the carriage return on the line, hence the "\r" in the
    // comparison.
    static QList<QByteArray> Divide(const QByteArray& todo) {
        QList<QByteArray> paginas{QByteArray()};
        for (const QByteArray& l : todo.split('\n')) {
            if (l.isEmpty()) continue;
            if (l == "pNuevaHoja\r") paginas << QByteArray();
            paginas.last() += l + '\n';
        }
        return paginas;
    }
    static QList<QByteArray> Imprime(bool enviada, const QString& archivo) {
        Programa p{base(), enviada, "2018", "0KZO", suite().reportes(), archivo};
        // The recorder must be in place before printing, because an error of a page is reported as
        // a message; any recorded text fails the test and is shown.
        mensajes::GrabadoraInstalada grabadora;
        EXPECT_TRUE(ImprimeReporte(p));
        EXPECT_TRUE(grabadora->textos().isEmpty()) << grabadora->textos().join("|").toStdString();
        return Divide(pruebas::LeeArchivo(suite().reportes() + "/" + archivo));
    }
    static void ComparaConArchivos(const QString& nombre, const QList<QByteArray>& paginas) {
        const QDir dir(CARPETA_PAGINAS);
        // The main pages, 0 to 4, are skipped: these tests own only the annex page files.
        for (int i = kPrimeraAnexo; i < paginas.size(); ++i) {
            const QString ruta = dir.filePath(QString("%1.hoja%2.prn").arg(nombre).arg(i));
            // A rewriting run stores what was printed and compares nothing, so the new files have
            // to be read before they are kept.
            if (kReescribe) {
                QFile f(ruta);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(paginas[i]);
                continue;
            }
            EXPECT_EQ(pruebas::LeeArchivo(ruta), paginas[i]) << ruta.toStdString();
        }
        // No file may exist for the page after the last one: a printout of 36 pages must not find
        // a hoja36 file. This catches lost pages, which the loop above cannot see. Rewriting
        // deletes nothing, so leftovers of a longer printout must be removed by hand.
        if (!kReescribe) {
            EXPECT_FALSE(QFile::exists(
                dir.filePath(QString("%1.hoja%2.prn").arg(nombre).arg(paginas.size()))));
        }
    }
    // Checks that each positioned text and box carries the number of the page it stands on. That
    // number is the last field before the closing bar, so counting from the end gives it even if
    // the text holds a bar. The last check reads the global page counter, so this must run right
    // after Imprime.
    static void PaginasConsecutivas(const QList<QByteArray>& paginas) {
        for (int i = 0; i < paginas.size(); ++i)
            for (const QByteArray& l : paginas[i].split('\n')) {
                if (!l.startsWith("pPos|") && !l.startsWith("pCuadro|")) continue;
                const QList<QByteArray> campos = l.split('|');
                ASSERT_EQ(campos.value(campos.size() - 2).toInt(), i) << l.toStdString();
            }
        EXPECT_EQ(imp::PaginaReporte + 1, paginas.size());
    }
    // The lines one page writer writes from page 0 on.
    template <class F>
    static QStringList Lineas(F&& escribe) {
        const QString ruta = suite().reportes() + "/pagina.PRN";
        EXPECT_TRUE(imp::AbreReporte(ruta));
        // The counter is set after opening, so the first page a writer starts is number 1. It
        // keeps its value after closing, and the tests read it as the number of pages written.
        imp::PaginaReporte = 0;
        escribe();
        // The report must be closed before it is read, or the file may still lack its last lines.
        EXPECT_TRUE(imp::CierraReporte());
        QStringList lineas;
        // The file is read as Latin-1, one byte for each accented letter, and the carriage return
        // is cut so that lines compare as plain text.
        for (const QByteArray& l : pruebas::LeeArchivo(ruta).split('\n'))
            if (!l.isEmpty()) lineas << QString::fromLatin1(l).chopped(l.endsWith('\r') ? 1 : 0);
        return lineas;
    }
    static int Saltos(const QStringList& lineas) {
        return static_cast<int>(lineas.count("pNuevaHoja"));
    }
    // The text at (x, y) on a page; none: no such line.
    static std::optional<QString> TextoEn(const QStringList& lineas, int x, int y, int pagina) {
        // Position and page are matched as text at the two ends of the line, and the first match
        // wins. A missing line gives nullopt, a printed blank cell gives its blanks, and the tests
        // rely on that difference.
        const QString inicio = QString("pPos|%1|%2|").arg(x).arg(y);
        const QString fin = QString("|%1|").arg(pagina);
        for (const QString& l : lineas) {
            if (!l.startsWith(inicio) || !l.endsWith(fin)) continue;
            const QString resto = l.mid(inicio.size());
            // The text ends at the last True or False flag, so bars inside it survive:
            // "pPos|300|350|Otros|True|3|" gives "Otros".
            return resto.left(resto.lastIndexOf(QRegularExpression("\\|(True|False)\\|")));
        }
        return std::nullopt;
    }

    // ------------------------------------------------------ fixtures

    static void Movimientos(const QString& tabla, const QString& casilla, const QString& correl,
                            const std::vector<std::pair<const char*, QVariantMap>>& clases) {
        // The week stays 1 for every class; a row that needs another week brings its own value.
        int semana = 1;
        for (const auto& [clase, valores] : clases) {
            QVariantMap f = valores;
            f["casilla"] = casilla;
            f["claseact"] = clase;
            if (!f.contains("semana")) f["semana"] = semana;
            Fila(tabla, f, correl);
        }
    }
    // Stores one payment row. In these tests type 7 feeds page 126, type 4 page 128 and type 9
    // page 131.
    static void Pago(const char* tipo, const QString& periodo, QVariantMap f,
                     const QString& correl = QString()) {
        f["tipo_asist"] = tipo;
        f["per_pag"] = periodo;
        Fila("ACTA", f, correl);
    }
    // Adds n lotes and n concessions, with one row each in the additions, deductions and
    // distribution tables.
    static void Sector(const QString& correl, int n) {
        for (int i = 0; i < n; ++i) {
            // The numbers run 10, 9, 12, 13, 14. As text 10 sorts before 9, so the printed order
            // shows that concessions are ordered as text.
            const QString num = QString::number(i == 0 ? 10 : i == 1 ? 9 : 10 + i);
            // The values cover the cell rules: a rounded amount, a negative, an empty text and a
            // zero. Only the first lote has dates and a term; the others store null there.
            QVariantMap lote{
                {"nro_lote", "LOTE-" + num},
                {"des_activ_rel",
                 i == 0 ? QString("Exploracion del lote numero diez y mas") : QString("Corta")},
                {"fec_firma_conv", i == 0 ? QVariant("2010-03-15") : QVariant()},
                {"fec_vigen_conv", i == 0 ? QVariant("2010-04-01") : QVariant()},
                {"num_plazo_dura", i == 0 ? QVariant("30") : QVariant()},
                {"mto_tot_activo", "1234567.6"},
                {"mto_tot_pasivo", "-2500"},
                {"mto_tot_patrim", ""},
                {"mto_vtas_netas", "0"},
                {"mto_per_ot_cnt", "777"},
                {"tasa_imp_renta", "29.5"},
                {"mto_imp_renta", "-10"}};
            Fila("FKXOHIDROCAR", lote, correl);
            QVariantMap mina = lote;
            // The mining table has its own key and loss column, so the two lote columns are taken
            // out before the insert.
            mina.remove("nro_lote");
            mina.remove("mto_per_ot_cnt");
            mina["nro_concesion"] = "UEA-" + num;
            mina["mto_perdid_con"] = "888";
            Fila("FKYIMINERIA", mina, correl);
            // The stored total, 999, is deliberately not the sum of the columns, so the page shows
            // which of the two it prints.
            QVariantMap adi{{"num_conc_lote", num}, {"mto_adicion_tot", "999"}};
            // Each column holds a thousand times its number plus the row index, so a printed
            // amount names its source: 17,000 is column 17 of the first row. Column 3 stays empty,
            // and 27 is replaced below by a negative with decimals.
            for (int c = 1; c <= 44; ++c)
                adi[QString("mto_adicion_%1").arg(c)] =
                    c == 3 ? QString() : QString::number(c * 1000 + i);
            adi["mto_adicion_27"] = "-1234.5";
            Fila("FKYIADMINH", adi, correl);
            QVariantMap ded{{"num_conc_lote", num}, {"mto_deduc_tot", "5"}};
            for (int c = 1; c <= 10; ++c) ded[QString("mto_deduc_%1").arg(c)] = "";
            // The first concession adds up to 1000 + 250 - 0.6, printed as 1,249, far from the
            // stored total of 5, so a printed 5 would mean the stored total was used.
            ded["mto_deduc_1"] = "1000";
            ded["mto_deduc_8"] = "250";
            ded["mto_deduc_9"] = i == 0 ? "-0.6" : "";
            Fila("FKYIDEMINH", ded, correl);
            Fila("FKXODISLEG",
                 {{"num_conc_lote", num},
                  {"mto_tra", "1500"},
                  {"mto_com", "-20"},
                  {"mto_pat", ""},
                  {"mto_inv", "0"},
                  {"mto_dis", "1480"},
                  {"mto_tot", "12345"}},
                 correl);
        }
    }
};

// The first chart, stored: 317 and 328, the payments, 51 counterparts of box
// 301 and two concessions and two lotes in every sector table.
TEST_F(AnexosSector, PlanUnoAlmacenada) {
    // Box 870 chooses the chart: 1 here, 2 in the next test.
    Fila("DET", {{"casilla", "870"}, {"i_valor", "1"}});
    Fila("DET", {{"casilla", "203"}, {"i_valor", "-500"}});
    Fila("DET", {{"casilla", "202"}, {"i_valor", "1200"}});
    Movimientos("FKXEMOV_IME", "317", {},
                {{"1",
                  {{"saldoini", "1234.5"},
                   {"AdiCompMej", "-1500"},
                   {"RetVentas", "-500"},
                   {"RetOtros", "0"},
                   {"SaldoFin", "1234.5"}}},
                 {"10", {{"AdiOtras", "7"}, {"RetOtros", "1,500"}, {"SaldoFin", "100"}}},
                 {"3", {{"SaldoFin", "-5000"}, {"AdiIncRevVol", "12"}}},
                 {"9", {{"SaldoFin", "1"}}}});
    // Only a class's first row in key order: week 1.
    Movimientos("FKXEMOV_IME", "317", {}, {{"9", {{"semana", 2}, {"SaldoFin", "99999"}}}});
    // A box of the other chart: with 870 at 1 it must add no page, and the page count below would
    // show it.
    Movimientos("FKXEMOV_IME", "380", {}, {{"1", {{"SaldoFin", "5"}}}});
    Movimientos(
        "FKXEMOVDA_IME", "328", {},
        {{"2",
          {{"Deprec", "12.5"}, {"CarDPSaldoIni", "10"}, {"RetVentas", "800"}, {"SaldoFin", "300"}}},
         {"10", {{"Deprec", "10"}, {"CarDPIncMayorVal", "-3"}, {"SaldoFin", "20"}}}});
    // 201801 and 201903 are periods 1 and 15 of the 16 that a payment page lists, so both years
    // are covered.
    Pago("7", "201801", {{"saluti", "1234.6"}});
    Pago("7", "201903", {{"saluti", "-50"}});
    // Every part of this payment is filled, and they add up to 1,488.
    Pago("4", "201802",
         {{"saluti", "100"},
          {"compen", "-20"},
          {"otrcre", "5"},
          {"pago_r", "1000"},
          {"pago_iean", "3"},
          {"pago_iean_r", "400"}});
    Pago("4", "201905", {{"saluti", "777"}});  // not one of the 16 periods
    Pago("8", "201812", {{"saluti", "-900"}});
    Pago("9", "201904", {{"saluti", "60"}});
    // 51 rows are one more than a page holds, so box 301 takes a second page. Every third row is a
    // person, with blanks around the type to show that they are ignored; row 3 lacks the second
    // surname, row 1 has a zero balance and row 2 a large negative one.
    for (int i = 0; i < 51; ++i) {
        const bool persona = i % 3 == 0;
        Fila("FKXECASEF", {{"casilla", "301"},
                           {"tipo_doc", persona ? 1 : 6},
                           {"nro_doc", QString("%1").arg(10000000 + i)},
                           {"tipo_des", persona ? " 1 " : "2"},
                           {"des_apellido_p", "PEREZ"},
                           {"des_apellido_m", i == 3 ? QString() : QString("GOMEZ DE LA TORRE")},
                           {"des_nombres", "JUAN CARLOS"},
                           {"des_razon", QString("EMPRESA %1 S.A.").arg(i)},
                           {"saldo", i == 1   ? "0"
                                     : i == 2 ? "-1234567"
                                              : QString::number(i * 100)}});
    }
    // Document type 99 has no row in group 044, so this covers a kind without a name.
    Fila("FKXECASEF", {{"casilla", "304"}, {"tipo_doc", 99}, {"nro_doc", "X"}, {"saldo", "5"}});
    Sector({}, 2);
    // The rows go in out of order, so the page file also fixes the order by concession and type.
    for (const auto& [num, tipo, norma] : {std::tuple{"9", 2, "B"}, std::tuple{"9", 1, "A"},
                                           std::tuple{"10", 2, "C"}, std::tuple{"10", 1, "D"}})
        Fila("FKXUOTRAS", {{"num_conc_lote", num},
                           {"tip_adi_ded", tipo},
                           {"tip_norma", 1},
                           {"num_norma", norma},
                           {"mto_credito", tipo == 1 ? "1500" : "0"}});
    const auto paginas = Imprime(false, "00000011.PRN");
    // 10 assistant pages; 317, 328, 126, 128, 131; 301 on two, 304; two
    // lotes, two concessions, six additions pages, one each of deductions,
    // distribution and other items.
    EXPECT_EQ(paginas.size(), kPrimeraAnexo + 10 + 5 + 3 + 4 + 6 + 3);
    PaginasConsecutivas(paginas);
    ComparaConArchivos("plan1_anexos", paginas);
}

// The second chart, sent: 380 to 383 with rows of two correlatives and 61
// other additions and deductions.
TEST_F(AnexosSector, PlanDosEnviada) {
    const QString correl = "003";
    // A sent declaration is read from the H tables, so its header and boxes go there too.
    Fila("HCAB", {}, correl);
    Fila("HDET", {{"casilla", "870"}, {"i_valor", "2"}}, correl);
    for (const char* c : {"380", "381", "382"}) {
        Movimientos("FKXEMOV_IME", c, correl,
                    {{"1", {{"saldoini", QString(c) + "00"}, {"SaldoFin", "-1"}}},
                     {"10", {{"AdiAportes", "10.5"}, {"RetVentas", "-3"}, {"SaldoFin", "1000"}}}});
        // The same boxes under another correlative: a query that forgets to filter by it would
        // print 666,666.
        Movimientos("FKXEMOV_IME", c, "001", {{"1", {{"saldoini", "666666"}}}});
    }
    Movimientos("FKXEMOVDA_IME", "383", correl,
                {{"10", {{"Deprec", "33.333"}, {"CarDPTotCarPer", "50"}, {"SaldoFin", "-7"}}}});
    Movimientos("FKXEMOVDA_IME", "383", "001", {{"10", {{"Deprec", "99"}}}});
    Pago("4", "201801", {{"saluti", "1"}}, correl);
    Pago("4", "201801", {{"saluti", "555"}}, "001");
    Fila("HFKXECASEF",
         {{"casilla", "361"},
          {"tipo_doc", 6},
          {"nro_doc", "20"},
          {"des_razon", "UNA"},
          {"saldo", "10"}},
         correl);
    Fila("HFKXOHIDROCAR", {{"nro_lote", "Z-1"}, {"mto_tot_activo", "1"}}, correl);
    // This lote belongs to the other correlative; if it were read, the printout would have one
    // page more.
    Fila("HFKXOHIDROCAR", {{"nro_lote", "Z-2"}}, "001");
    // Concessions, item types and kinds of norm repeat every 7, 2 and 3 rows, so they mix. Kind 3
    // has no row in group 833. The last row, N-60, is an addition of -600.
    for (int i = 0; i < 61; ++i)
        Fila("HFKXUOTRAS",
             {{"num_conc_lote", QString::number(i % 7)},
              {"tip_adi_ded", 1 + i % 2},
              {"tip_norma", 1 + i % 3},
              {"num_norma", QString("N-%1").arg(i, 2, 10, QChar('0'))},
              {"mto_credito", QString::number(-i * 10)}},
             correl);
    // The correlative to print travels in this global, not in the arguments of Imprime, so it must
    // be set before the call.
    imp::CorrelReporte = correl;
    const auto paginas = Imprime(true, "00000012.PRN");
    // 10 assistant pages; 380-383, 126, 128, 131; 361; one lote; other items
    // on two.
    EXPECT_EQ(paginas.size(), kPrimeraAnexo + 10 + 7 + 1 + 1 + 2);
    PaginasConsecutivas(paginas);
    ComparaConArchivos("plan2_anexos_enviada", paginas);
}

// ------------------------------------------------------------ the pages

TEST_F(AnexosSector, TextoFueraDeLaTablaNoEscribe) {
    // The texts near a valid one show that the match is exact: "3170" and " 317" do not count as
    // 317.
    for (const char* t : {"", "130", "3170", " 317", "999"}) {
        // Set on purpose before each call: even a text without a page must leave this flag off,
        // though it writes nothing and starts no page.
        imp::DeclaracionEnviada = true;
        const QStringList l = Lineas([&] { ReporteAsistente(ctx(), t); });
        EXPECT_TRUE(l.isEmpty()) << t;
        EXPECT_EQ(imp::PaginaReporte, 0);
        EXPECT_FALSE(imp::DeclaracionEnviada);
    }
}

TEST_F(AnexosSector, MovimientoSinFilasYTotalNegativo) {
    // Without rows the page is still written, with blank cells and a total of 0; only the
    // retirement cells have no line at all.
    const QStringList vacia = Lineas([&] { ReporteAsistente(ctx(), "317"); });
    EXPECT_EQ(imp::PaginaReporte, 1);
    EXPECT_EQ(TextoEn(vacia, 2050, 2510, 1), d("", 14));     // an empty cell: 14 blanks
    EXPECT_EQ(TextoEn(vacia, 5050, 9260, 1), std::nullopt);  // no retirement line
    EXPECT_EQ(TextoEn(vacia, 7550, 14930, 1), d("0", 19));
    EXPECT_EQ(TextoEn(vacia, 4650, 14930, 1), "TOTAL Casilla 317");

    Movimientos(
        "FKXEMOV_IME", "382", {},
        {{"1", {{"SaldoFin", "-100"}}}, {"10", {{"SaldoFin", "40"}, {"RetOtros", "-0.4"}}}});
    const QStringList l = Lineas([&] { ReporteAsistente(ctx(), "382"); });
    // From this block on, page 382 stands one row, 270 units, higher than 317. The total is -100 +
    // 40 = -60, and a negative total prints as 0.
    EXPECT_EQ(TextoEn(l, 8050, 9260 - 270, 1), d("-100", 14));
    EXPECT_EQ(TextoEn(l, 8050, 10340 - 270, 1), d("40", 14));
    EXPECT_EQ(TextoEn(l, 6500, 10340 - 270, 1), d("()", 14));
    EXPECT_EQ(TextoEn(l, 7550, 14930 - 270, 1), d("0", 19));
}

// Retirements print as a rounded amount without sign or thousands comma, in parentheses. A zero,
// or an amount that rounds to zero, leaves "()", while an empty cell has no text at all.
TEST(Retiros, TextoEntreParentesis) {
    const std::pair<QString, std::optional<QString>> casos[] = {
        {"", std::nullopt},  {"0", "()"},    {"-500", "(500)"},    {"500", "(500)"},
        {"1,500", "(1500)"}, {"-0.4", "()"}, {"1234.5", "(1235)"},
    };
    for (const auto& [celda, texto] : casos)
        EXPECT_EQ(asistente::TextoRetiro(celda), texto) << celda.toStdString();
}

TEST(Periodos, CodigosYEtiquetas) {
    struct Caso {
        int k;
        const char *codigo, *etiqueta;
    };
    // Periods 1 to 12 are the months of the year and 13 to 16 run on into the next: 13 of 2018 is
    // 201901.
    for (const Caso& c : {Caso{1, "201801", "01-2018"}, Caso{12, "201812", "12-2018"},
                          Caso{13, "201901", "01-2019"}, Caso{14, "201902", "02-2019"},
                          Caso{16, "201904", "04-2019"}}) {
        EXPECT_EQ(asistente::CodigoPeriodo("2018", c.k), c.codigo);
        EXPECT_EQ(asistente::EtiquetaPeriodo("2018", c.k), c.etiqueta);
    }
}

TEST_F(AnexosSector, CeldasDerivadasDeLosPagos) {
    Pago("7", "201802", {{"saluti", "-10.6"}});
    // The month's total is 1 + 1000 - 2000 = -999, and that is what its row shows below.
    Pago("4", "201803", {{"saluti", "1"}, {"pago_iean_r", "1000"}, {"compen", "-2000"}});
    Pago("9", "201801", {{"saluti", "-5"}});
    // Month k stands at y = 1970 + 270 * (k - 1), so February is at 2240 and March at 2510; after
    // 16 months the total falls at 6290.
    const QStringList p126 = Lineas([&] { ReporteAsistente(ctx(), "126"); });
    EXPECT_EQ(TextoEn(p126, 1300, 1970, 1), d("0", 14));  // a missing month shows 0 twice
    EXPECT_EQ(TextoEn(p126, 3250, 1970, 1), d("0", 14));
    EXPECT_EQ(TextoEn(p126, 1300, 2240, 1), d("-11", 14));
    EXPECT_EQ(TextoEn(p126, 2700, 6290, 1), d("0", 19));  // a negative grand total
    EXPECT_EQ(TextoEn(p126, 350, 6290, 1), "TOTAL IMPORTE ");
    const QStringList p128 = Lineas([&] { ReporteAsistente(ctx(), "128"); });
    // On page 128 a missing month shows 0 in its sum, while its single cells stay blank.
    EXPECT_EQ(TextoEn(p128, 8350, 1970, 1), d("0", 14));
    EXPECT_EQ(TextoEn(p128, 1150, 1970, 1), d("", 14));
    EXPECT_EQ(TextoEn(p128, 8350, 2510, 1), d("-999", 14));  // the hidden pago_iean_r counts
    EXPECT_EQ(TextoEn(p128, 7820, 6290, 1), d("0", 19));
    EXPECT_EQ(TextoEn(p128, 7000, 6290, 1), " TOTAL IMPORTE");
    EXPECT_EQ(TextoEn(p128, 400, 12230, 1), "TOTAL   ");
    EXPECT_EQ(TextoEn(p128, 1300, 7910, 1), d("", 14));  // 130 leaves months blank
    // The years in these labels derive from the declaration's: 2018 gives 2017 for the balance and
    // 2019 for its later use.
    EXPECT_EQ(TextoEn(p128, 300, 13040, 1), "Saldo a favor del ejercicio 2017");
    EXPECT_EQ(TextoEn(p128, 300, 13580, 1),
              "(-) Saldo a favor del ejercicio 2017 aplicado en el ejercicio 2019");
    EXPECT_EQ(TextoEn(p128, 300, 13850, 1), "");
    // Page 131 leaves a missing month blank where 126 shows 0; its negative total still prints as
    // 0.
    const QStringList p131 = Lineas([&] { ReporteAsistente(ctx(), "131"); });
    EXPECT_EQ(TextoEn(p131, 1300, 1970, 1), d("-5", 14));
    EXPECT_EQ(TextoEn(p131, 1300, 2240, 1), d("", 14));
    EXPECT_EQ(TextoEn(p131, 770, 6290, 1), d("0", 19));
}

TEST(Sector, ClasesDeValor) {
    using sector::Clase;
    using sector::TextoSector;
    struct Caso {
        Clase clase;
        QVariant valor;
        std::optional<QString> texto;
    };
    const QVariant nulo;
    // nullopt means that no line is written, which is not the same as a blank cell. The FN and AN
    // classes skip a null, but AN still prints blanks for an empty text. Negatives get 17 places
    // instead of 16, so the parenthesis hangs out and the digits stay aligned. Class F passes on
    // text that is no date, such as "30".
    const Caso casos[] = {
        {Clase::L, "L-1", d("L-1", 16)},
        {Clase::L, nulo, d("", 16)},
        {Clase::T, QString(35, 'x'), QString(30, 'x')},
        {Clase::T, "corta", QString("corta").leftJustified(30)},
        {Clase::T, nulo, QString(30, ' ')},
        {Clase::F, "2010-03-15", d("15/03/2010", 16)},
        {Clase::F, "30", d("30", 16)},
        {Clase::F, nulo, d("", 16)},
        {Clase::FN, nulo, std::nullopt},
        {Clase::FN, "2010-03-15", d("15/03/2010", 16)},
        {Clase::A, "-2500", d("(2,500)", 17)},
        {Clase::A, "0", d("0", 16)},
        {Clase::A, "", d("", 16)},
        {Clase::A, nulo, d("", 16)},
        {Clase::AN, nulo, std::nullopt},
        {Clase::AN, "", d("", 16)},
        {Clase::AN, "1234567.6", d("1,234,568", 16)},
        {Clase::Tasa, "29.5", d("29.50", 16)},
        {Clase::Tasa, "30", d("30.00", 16)},
        {Clase::Tasa, nulo, std::nullopt},
        {Clase::Seccion, "x", std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoSector(c.clase, c.valor), c.texto)
            << static_cast<int>(c.clase) << " " << c.valor.toString().toStdString();
}

TEST(Sector, CadaColumnaDeAdicionUnaVez) {
    // A multiset keeps repeats, so a column listed twice counts 2 and one left out counts 0; the
    // size check then rules out numbers beyond 1 to 44.
    std::multiset<int> columnas;
    for (const sector::ItemAdicion& i : sector::kItemsAdicion) columnas.insert(i.columna);
    for (int c = 1; c <= 44; ++c) EXPECT_EQ(columnas.count(c), 1u) << c;
    EXPECT_EQ(columnas.size(), 44u);
    // Items without a column give 0. The others do not follow their own number: item 1 reads
    // column 17 and item 50 column 27.
    for (int item : {40, 41, 42, 45, 48, 49}) EXPECT_EQ(sector::ColumnaAdicion(item), 0) << item;
    EXPECT_EQ(sector::ColumnaAdicion(50), 27);
    EXPECT_EQ(sector::ColumnaAdicion(1), 17);
}

TEST_F(AnexosSector, BloquesPorPagina) {
    // Five concessions leave the last block alone at the top of its page in every layout: three
    // pages each for additions make 15, two deduction blocks a page make 3, four distribution
    // blocks a page make 2. That is why all the titles are looked for at y 350.
    Sector({}, 5);
    struct Caso {
        const char* nombre;
        void (*pagina)(const esquema::ContextoDeclaracion&);
        int saltos;
        int y;  // the last title's text y
    };
    const Caso casos[] = {
        {"additions", AdicionesConcesion, 15, 350},
        {"deductions", DeduccionesConcesion, 3, 350},
        {"distribution", DistribucionLegalConc, 2, 350},
        {"lotes", AnexoHidrocarburos, 5, 350},
        {"concessions", AnexoMineria, 5, 350},
    };
    for (const Caso& c : casos) {
        const QStringList l = Lineas([&] { c.pagina(ctx()); });
        EXPECT_EQ(Saltos(l), c.saltos) << c.nombre;
        EXPECT_EQ(imp::PaginaReporte, c.saltos) << c.nombre;
        EXPECT_TRUE(TextoEn(l, 300, c.y, c.saltos)) << c.nombre;
    }
    // Two deduction blocks a page, the second title 8100 lower; four
    // distribution blocks, 1890 apart.
    const QStringList ded = Lineas([&] { DeduccionesConcesion(ctx()); });
    // The second block's title stands at 350 + 8100 = 8450.
    EXPECT_TRUE(TextoEn(ded, 300, 8450, 1)->startsWith("DEDUCCIONES CONCESION :"));
    EXPECT_EQ(TextoEn(ded, 300, 16010, 1), "TOTAL DEDUCCIONES");
    EXPECT_EQ(TextoEn(ded, 9000, 7910, 1), d("1,249", 16));  // 1000 + 250 - 1: not the stored 5
    EXPECT_EQ(TextoEn(ded, 9000, 6830, 1), d("1,000", 16));
    const QStringList dis = Lineas([&] { DistribucionLegalConc(ctx()); });
    // The fourth block's title stands at 350 + 3 * 1890 = 6020.
    EXPECT_TRUE(TextoEn(dis, 300, 6020, 1)->startsWith("DISTRIBUCIÓN LEGAL"));
    EXPECT_EQ(TextoEn(dis, 6050, 620, 1), std::nullopt);
    EXPECT_EQ(TextoEn(dis, 6500, 890, 1), d("(20)", 17));
    // Additions: item 50 ("Otros") shows column 27; the total is the stored one.
    const QStringList adi = Lineas([&] { AdicionesConcesion(ctx()); });
    // Concession 10 comes before 9, as the numbers are ordered as text.
    EXPECT_EQ(TextoEn(adi, 300, 350, 1), "ADICIONES CONCESION :10");
    EXPECT_EQ(TextoEn(adi, 300, 1970, 3), "Otros");
    EXPECT_EQ(TextoEn(adi, 10100, 1970, 3), d("-1,235", 16));
    EXPECT_EQ(TextoEn(adi, 10100, 2510, 3), d("999", 16));
    EXPECT_EQ(TextoEn(adi, 10100, 890, 1), d("17,000", 16));
    EXPECT_EQ(TextoEn(adi, 10100, 11420, 2), d("26,000", 16));  // item 43
}

TEST_F(AnexosSector, SinFilasNoEscribe) {
    for (auto* pagina :
         {AdicionesConcesion, DeduccionesConcesion, DistribucionLegalConc, OtrasAdiDedMinHid}) {
        const QStringList l = Lineas([&] { pagina(ctx()); });
        // The page of other items is written even without rows, so the counter reaches 1; the
        // other three write nothing and leave it at 0.
        EXPECT_EQ(imp::PaginaReporte, pagina == OtrasAdiDedMinHid ? 1 : 0);
        if (pagina != OtrasAdiDedMinHid) {
            EXPECT_TRUE(l.isEmpty());
        }
    }
    // The lote and concession annexes write their title page all the same.
    const QStringList l = Lineas([&] { AnexoMineria(ctx()); });
    EXPECT_EQ(imp::PaginaReporte, 1);
    EXPECT_EQ(TextoEn(l, 300, 350, 1), QString::fromUtf8("Anexo de Minería"));
    EXPECT_EQ(TextoEn(l, 300, 620, 1), std::nullopt);
}

// A concession's name as its dialog keeps it, accents and Ñ, prints as it is.
TEST_F(AnexosSector, ElNombreDeLaConcesionConAcentos) {
    const QString nombre = QString::fromUtf8("CONCESIÓN AÑAÑUCA NORTE Ü1");
    Fila("FKYIMINERIA", {{"nro_concesion", "UA01"}, {"des_activ_rel", nombre}}, {});
    const QStringList l = Lineas([&] { AnexoMineria(ctx()); });
    // The file is read as Latin-1, so the name is found only if each accented letter was written
    // as its one Latin-1 byte, and it must be printed exactly once.
    EXPECT_EQ(l.filter(nombre).size(), 1) << l.join('\n').toStdString();
}

TEST_F(AnexosSector, OtrasPorConcesionComoTextoYTipo) {
    // The rows go in unsorted and include types 0 and 3, which are neither addition nor deduction;
    // the page labels both "Deducción".
    for (const auto& [num, tipo] : {std::pair{"9", 2}, std::pair{"9", 1}, std::pair{"10", 3},
                                    std::pair{"10", 1}, std::pair{"2", 0}})
        Fila("FKXUOTRAS", {{"num_conc_lote", num},
                           {"tip_adi_ded", tipo},
                           {"tip_norma", 2},
                           {"num_norma", "N"},
                           {"mto_credito", "-5"}});
    const QStringList l = Lineas([&] { OtrasAdiDedMinHid(ctx()); });
    // Concessions sort as text, so 10 comes before 2 and 2 before 9; within one concession the
    // rows follow the type.
    const QString c[] = {"10", "10", "2", "9", "9"};
    const char* t[] = {"Adición", "Deducción", "Deducción", "Adición", "Deducción"};
    for (int i = 0; i < 5; ++i) {
        const int y = 1160 + 270 * i;
        EXPECT_EQ(TextoEn(l, 250, y, 1), c[i].leftJustified(15)) << i;
        EXPECT_EQ(TextoEn(l, 2400, y, 1), QString::fromUtf8(t[i]).leftJustified(9)) << i;
    }
    // The kind's name is cut to 20 characters.
    EXPECT_EQ(TextoEn(l, 4000, 1160, 1), "RESOLUCION DE SUPERI");
    EXPECT_EQ(TextoEn(l, 9400, 1160, 1), d("-5", 15));
    EXPECT_EQ(TextoEn(l, 300, 350, 1), "OTRAS ADICIONES Y DEDUCCIONES DE MINERIA E HIDROCARBUROS");
}

TEST(AnexoCasilla, NombreDeLaContraparte) {
    using anexo_casilla::Nombre;
    // The type is compared without its blanks. An empty second surname keeps both separators,
    // hence the two blanks in the result.
    EXPECT_EQ(Nombre(" 1 ", "PEREZ", "", "ANA", "R"), "PEREZ  ANA");
    // The joined name is cut to 30 characters, here in the middle of "TORRE"; the given name no
    // longer fits.
    EXPECT_EQ(Nombre("1", "PEREZ GUTIERREZ", "GOMEZ DE LA TORRE", "JUAN", "R"),
              "PEREZ GUTIERREZ GOMEZ DE LA TO");
    EXPECT_EQ(Nombre("2", "PEREZ", "GOMEZ", "ANA", "RAZON"), "RAZON");
    EXPECT_EQ(Nombre("", "PEREZ", "GOMEZ", "ANA", "RAZON"), "RAZON");
    EXPECT_EQ(anexo_casilla::TipoAdiDed(1), QString::fromUtf8("Adición"));
    EXPECT_EQ(anexo_casilla::TipoAdiDed(2), QString::fromUtf8("Deducción"));
    // Only type 1 is an addition; even a null counts as a deduction.
    EXPECT_EQ(anexo_casilla::TipoAdiDed(QVariant()), QString::fromUtf8("Deducción"));
}

TEST_F(AnexosSector, CincuentaContrapartesPorPagina) {
    for (int i = 0; i < 51; ++i)
        Fila("FKXECASEF", {{"casilla", "335"},
                           {"tipo_doc", 0},
                           {"nro_doc", QString::number(100 + i)},
                           {"des_razon", "R"},
                           {"saldo", i == 0 ? "0" : "-1500"}});
    const QStringList l = Lineas([&] { AnexoCasilla(ctx(), 335); });
    EXPECT_EQ(imp::PaginaReporte, 2);
    EXPECT_EQ(TextoEn(l, 250, 80, 2), "Anexo Casilla 335");
    EXPECT_EQ(TextoEn(l, 9100, 350, 2), "Saldo al 31/12/2018");
    // The 51st row, number 150, opens page 2 at y 890. The 50th, number 149, closes page 1 at 890
    // + 49 * 270 = 14120.
    EXPECT_EQ(TextoEn(l, 2500, 890, 2), QString("150").leftJustified(15));
    EXPECT_EQ(TextoEn(l, 2500, 14120, 1), QString("149").leftJustified(15));
    EXPECT_EQ(TextoEn(l, 9400, 890, 1), d("", 15));  // a zero balance prints blank
    EXPECT_EQ(TextoEn(l, 9400, 1160, 1), d("-1,500", 15));
    // Document type 0 has no row in group 044 here, and the page prints "OTROS" for it.
    EXPECT_EQ(TextoEn(l, 250, 890, 1), QString("OTROS").leftJustified(12));
}

TEST(Esquema, DeduccionNueveDelHistoricoEsTexto15) {
    const esquema::Tabla* h = esquema::historiaDe("FKYIDEMINH");
    ASSERT_TRUE(h);
    const auto c =
        std::find_if(h->columnas.begin(), h->columnas.end(),
                     [](const esquema::Columna& c) { return c.nombre == "mto_deduc_9"; });
    // This must stop the test when the column is missing, because the next line reads through the
    // iterator.
    ASSERT_NE(c, h->columnas.end());
    EXPECT_EQ(c->ancho, 15);
}

}  // namespace
