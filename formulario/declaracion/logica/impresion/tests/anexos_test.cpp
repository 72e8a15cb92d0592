// The annex pages of the printed declaration: the assistant pages against
// their files in tests/paginas (KOLPA_REESCRIBE_PAGINAS=1 rewrites them), and
// the rules that a page file does not explain.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/montos.h"
#include "formulario/declaracion/logica/impresion/asistentes_det.h"
#include "formulario/declaracion/logica/impresion/hoja.h"
#include "formulario/declaracion/logica/impresion/marco_anexos.h"
#include "formulario/declaracion/logica/impresion/secuencia.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

namespace {

using namespace impresion_declaracion;
namespace imp = impresion;

// ImprimeReporte takes this number from imp::RucReporte and the direct calls take it from ctx().
// Both must hold the same number, or the two ways of printing would look at different
// declarations.
const QString kRuc = "20100000001";
// Being set is what counts, not the value: KOLPA_REESCRIBE_PAGINAS=0 also rewrites the files. In
// that mode ComparaConArchivos compares nothing, so only the other expectations of a test can
// still fail.
const bool kReescribe = qEnvironmentVariableIsSet("KOLPA_REESCRIBE_PAGINAS");
// The main pages of a declaration without boxes: 0 to 4.
constexpr int kPrimeraAnexo = 5;

// Fixture for the annex tests. The printout takes much of its input from the global variables of
// impresion and the rest from the suite's database, so each test starts with both emptied and then
// fills only what it needs. Tests either print a whole report with Imprime and look at its pages,
// or run the assistant pages alone with Asistentes and look up single texts with TextoEn.
class Anexos : public pruebas::SuiteInstalada {
protected:
    // Runs once for the suite. The base class goes first because suite().base() is used right
    // after it. The PARAM rows of the three tables are replaced, so that the names on the pages
    // depend on the rows below and not on what the installed database holds.
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        datos::Base& db = suite().base();
        db.ejecuta("DELETE FROM PARAM WHERE Numero IN ('833', '605', '976')");
        // Trailing blanks and overlong names are deliberate. The name of 605 comes out cut after
        // 21 characters, as "PASAPORTE EXTRANJERO " with its final blank, which
        // EnviadaConDecimalesYNegativos looks for.
        const QStringList filas[] = {
            {"833", "1", "DECRETO SUPREMO     "},
            {"833", "2", "RESOLUCION DE SUPERINTENDENCIA X"},
            {"605", "01", "PASAPORTE EXTRANJERO Y MAS"},
            {"976", "US", "ESTADOS UNIDOS DE AMERICA"},
            {"976", "CL", "CHILE"},
        };
        for (const QStringList& f : filas)
            db.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {f[0], f[1], f[2]});
    }
    // The report variables are assigned after ReiniciaEstado, since they belong to the state it
    // resets. A test that needs a correlative sets CorrelReporte itself.
    void SetUp() override {
        imp::ReiniciaEstado();
        RestableceHojas();
        // Each table goes with its H twin: stored declarations are read from the first and sent
        // ones from the second. A table that a new test fills has to be added here, or its rows
        // stay for the tests that run later.
        for (const char* t : {"CAB", "HCAB", "DET", "HDET", "SPOOL", "FKYUDETBAS", "HFKYUDETBAS",
                              "FKZECREDITOS", "HFKZECREDITOS", "FKZARTAFTEEXT", "HFKZARTAFTEEXT"})
            base().ejecuta(QString("DELETE FROM ") + t);
        imp::RucReporte = kRuc;
        imp::ModoReporte = 2;
        imp::ConAnexos = true;
    }
    // The sheets and the print state are global to the process, so they are put back here too and
    // not only before the next test of this fixture.
    void TearDown() override {
        RestableceHojas();
        imp::ReiniciaEstado();
    }
    static datos::Base& base() { return db(); }
    static esquema::ContextoDeclaracion ctx() {
        return esquema::ContextoDeclaracion::Para(base(), kRuc, "2018", "0KZO");
    }
    // Adds one row for each box and value. The correlative is given for the H tables only; when it
    // is empty the field is left out of the row altogether, as the stored tables are filled
    // without it.
    static void Casillas(const QString& tabla, const std::vector<std::pair<int, QString>>& v,
                         const QString& correl = QString()) {
        for (const auto& [c, valor] : v) {
            QVariantMap f{{"casilla", QString::number(c)}, {"i_valor", valor}};
            if (!correl.isEmpty()) f["correl"] = correl;
            pruebas::InsertaFila(base(), tabla, f);
        }
    }
    // Splits a printout at its page breaks. The break line opens the page that follows it, so item
    // 0 is what stands before the first break, and a file with n breaks gives n + 1 items. Empty
    // pieces, such as the one after the last line end, are dropped.
    static QList<QByteArray> Divide(const QByteArray& todo) {
        QList<QByteArray> paginas{QByteArray()};
        for (const QByteArray& l : todo.split('\n')) {
            if (l.isEmpty()) continue;
            // The split at the line feed leaves the carriage return on each line. That is why it
            // is part of the comparison here, and why adding only '\n' below gives back the exact
            // bytes.
            if (l == "pNuevaHoja\r") paginas << QByteArray();
            paginas.last() += l + '\n';
        }
        return paginas;
    }
    // Prints the whole declaration and returns its pages. The flag says whether it is a sent one;
    // for that case the test must have set imp::CorrelReporte before. The file name is the same in
    // each call, so a later printout replaces the earlier one.
    static QList<QByteArray> Imprime(bool enviada) {
        const QString archivo = "00000001.PRN";
        Programa p{base(), enviada, "2018", "0KZO", suite().reportes(), archivo};
        // The recorder has to exist before ImprimeReporte runs, so that the messages of the
        // printout land in it. A normal printout must give none.
        mensajes::GrabadoraInstalada grabadora;
        EXPECT_TRUE(ImprimeReporte(p));
        EXPECT_TRUE(grabadora->textos().isEmpty()) << grabadora->textos().join("|").toStdString();
        return Divide(pruebas::LeeArchivo(suite().reportes() + "/" + archivo));
    }
    // The annex pages equal their files, byte for byte.
    static void ComparaConArchivos(const QString& nombre, const QList<QByteArray>& paginas) {
        const QDir dir(CARPETA_PAGINAS);
        // Starts at page 5: the main pages before it are compared by hojas_test.cpp, and a change
        // in them does not touch the annex files. The file number is the page's index in the whole
        // printout, so one more main page would shift all the names.
        for (int i = kPrimeraAnexo; i < paginas.size(); ++i) {
            const QString ruta = dir.filePath(QString("%1.hoja%2.prn").arg(nombre).arg(i));
            // Rewriting saves the page as it was printed, whether right or wrong, so the new files
            // have to be read before they are kept.
            if (kReescribe) {
                QFile f(ruta);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(paginas[i]);
                continue;
            }
            EXPECT_EQ(pruebas::LeeArchivo(ruta), paginas[i]) << ruta.toStdString();
        }
        // The loop above goes over printed pages only and would not notice a lost last page. With
        // 22 pages, 0 to 21, a file for page 22 means that the printout became shorter. Rewriting
        // does not delete such a file, so it has to be removed by hand.
        if (!kReescribe) {
            EXPECT_FALSE(QFile::exists(
                dir.filePath(QString("%1.hoja%2.prn").arg(nombre).arg(paginas.size()))));
        }
    }
    // Every text and rectangle names the page it stands on: the count of
    // breaks before it.
    static void PaginasConsecutivas(const QList<QByteArray>& paginas) {
        // This also works while the files are being rewritten, when the byte comparison is
        // skipped.
        for (int i = 0; i < paginas.size(); ++i)
            for (const QByteArray& l : paginas[i].split('\n')) {
                // Only these two kinds of line carry a page number. Breaks and orientation tags do
                // not.
                if (!l.startsWith("pPos|") && !l.startsWith("pCuadro|")) continue;
                const QList<QByteArray> campos = l.split('|');
                // The number is counted from the end because texts and rectangles have different
                // numbers of fields. In "pPos|250|890|ABC|False|8|9|" the last piece is the
                // carriage return after the final bar, and the one before it is the page, 9.
                ASSERT_EQ(campos.value(campos.size() - 2).toInt(), i) << l.toStdString();
            }
        // PaginaReporte is left at the index of the last page, which counts from 0: after 22 pages
        // it must be 21.
        EXPECT_EQ(imp::PaginaReporte + 1, paginas.size());
    }
    // The lines the assistant pages write for the box values set, from the
    // first annex page on (0 here).
    static QStringList Asistentes(const esquema::ContextoDeclaracion& c) {
        // Runs ReporteAsistentesDet alone, without the main pages. The box values come from
        // imp::CasillasReporte and from the rows in DET, so a test sets either before it calls
        // this. The same file is written anew in each call.
        const QString ruta = suite().reportes() + "/asistentes.PRN";
        EXPECT_TRUE(imp::AbreReporte(ruta));
        // Set back in each call, so that a test that prints several times finds the same cell on
        // the same page number each time.
        imp::PaginaReporte = 0;
        Paginas().AnexoDetVarios = {};  // the pages' indexes without sections III and IV
        ReporteAsistentesDet(c);
        // The report is closed before it is read, so that the file holds all that was written.
        EXPECT_TRUE(imp::CierraReporte());
        QStringList lineas;
        // The file has one byte for each character, hence Latin-1. The carriage return is taken
        // off so that a line ends in its page number and a bar, which TextoEn relies on.
        for (const QByteArray& l : pruebas::LeeArchivo(ruta).split('\n'))
            lineas << QString::fromLatin1(l).chopped(l.endsWith('\r') ? 1 : 0);
        return lineas;
    }
    // The text written at (x, y) on a page; none: no such line.
    static std::optional<QString> TextoEn(const QStringList& lineas, int x, int y, int pagina) {
        // The bar after y belongs to the prefix; without it, y 305 would also match 3050.
        const QString inicio = QString("pPos|%1|%2|").arg(x).arg(y);
        const QString fin = QString("|%1|").arg(pagina);
        for (const QString& l : lineas) {
            if (!l.startsWith(inicio) || !l.endsWith(fin)) continue;
            // What remains is the text, its bold mark, the size and the page. "ABC|False|8|9|" is
            // cut at the last "|False|", at position 3, which gives "ABC". An empty text gives an
            // empty string, which differs from the nullopt of a line that was not written; the
            // tests use both.
            const QString resto = l.mid(inicio.size());
            return resto.left(resto.lastIndexOf(QRegularExpression("\\|(True|False)\\|")));
        }
        return std::nullopt;
    }
};

// The expected text of an amount cell, 16 characters wide. The caller writes the thousands
// separators itself.
QString d16(const QString& t) { return hoja::AlineaDerecha(t, 16); }

// A stored declaration without any assistant row: every page with blank
// amounts and "0" totals.
TEST_F(Anexos, AlmacenadaSinFilas) {
    const auto paginas = Imprime(false);
    // Section I on three pages, the two monthly pages, II, III and IV with
    // their headings only, V with VI-VII, the rest; 380 to 383 and the
    // payment pages.
    EXPECT_EQ(paginas.size(), kPrimeraAnexo + 10 + 7);
    // The count above is 5 main pages, 10 assistant pages (3 + 2 for the months + II, III, IV, V
    // and the rest) and 7 more: 22.
    PaginasConsecutivas(paginas);
    ComparaConArchivos("anexos_sin_filas", paginas);
}

// A sent declaration: decimals, negatives, rows of another correlative.
TEST_F(Anexos, EnviadaConDecimalesYNegativos) {
    // The printout must take the rows of this correlative only. Rows of "001" are added to the
    // same tables as bait: if one got in, its value would change a page and the byte comparison
    // would fail.
    const QString correl = "003";
    pruebas::InsertaFila(base(), "HCAB", {{"correl", correl}});
    // The values cover rounding up (1234.6), a half (0.5), negatives, zero and an empty text.
    // Boxes 791 and 792 have their older counterparts 200 lower, 591 and 592: the first new box is
    // empty and the second holds "0", two cases that the printout tells apart.
    Casillas("HDET",
             {{536, "1234.6"}, {727, "-1500"}, {728, "0"},      {744, "1234567"}, {748, "100"},
              {749, "0.5"},    {546, "0.5"},   {551, "2500.5"}, {554, "-10"},     {751, "999"},
              {752, "999"},    {688, "1000"},  {689, "-250"},   {691, "0"},       {881, "1234.6"},
              {885, "-300"},   {837, "-2000"}, {108, "-1234"},  {670, "5000"},    {671, "-5000"},
              {791, ""},       {591, "77"},    {792, "0"},      {592, "88"},      {438, "-1"},
              {696, "15"},     {699, "-15"}},
             correl);
    // The same boxes under another correlative, with values that would be plain to see on the
    // page.
    Casillas("HDET", {{536, "999999"}, {551, "999999"}}, "001");
    // One monthly base row. The amount is a QVariant so that a null can be stored beside the
    // texts.
    struct Mes {
        int semana, mes;
        const char* casDet;
        QVariant base;
    };
    // Month 1 of 539 comes twice, in weeks 1 and 2, with 1234.567 and 5000. The rest are a
    // negative, a text that is no number, a null and an amount with a thousands separator.
    const Mes meses[] = {
        {1, 1, "539", "1234.567"}, {2, 1, "539", "5000"},  // only the first row of a month
        {1, 2, "539", "-2000"},    {1, 3, "539", "abc"},   {1, 12, "539", QVariant()},
        {1, 1, "731", "-100.5"},   {1, 6, "731", "1,500"},
    };
    for (const Mes& m : meses)
        pruebas::InsertaFila(base(), "HFKYUDETBAS",
                             {{"correl", correl},
                              {"semana", m.semana},
                              {"cas_adi", "103"},
                              {"cas_det", m.casDet},
                              {"mes_base", m.mes},
                              {"mto_base_mes", m.base}});
    // Month 4 of 539 exists only under "001", so its 777 would show in a cell that is otherwise
    // without a row.
    pruebas::InsertaFila(base(), "HFKYUDETBAS",
                         {{"correl", "001"},
                          {"semana", 1},
                          {"cas_adi", "103"},
                          {"cas_det", "539"},
                          {"mes_base", 4},
                          {"mto_base_mes", "777"}});
    // The "Otros" credits of 103 take two pages; 105's one.
    for (int i = 0; i < 53; ++i) {
        // Rows 0 to 50 go to box 546, which is 51 rows and enough for a second page. Rows 51 and
        // 52 go to box 554.
        const bool otros105 = i >= 51;
        // The first rows carry one special case each: row 0 has a detail longer than 100
        // characters, row 1 no type and row 2 no tax base. The norm type runs through 0, 1 and 2,
        // and the number is padded to three digits, as in DS-007-2018.
        QVariantMap f{{"correl", correl},
                      {"casilla", otros105 ? "554" : "546"},
                      {"correl_norma", QString::number(i)},
                      {"tip_norma", i % 3},
                      {"num_norma", QString("DS-%1-2018").arg(i, 3, 10, QChar('0'))},
                      {"tipo", i == 1 ? QVariant() : QVariant(" A ")},
                      {"mto_base_cont", QString::number(i * 1000)},
                      {"mto_base_trib", i == 2 ? QVariant() : QVariant("-1234.5")},
                      {"mto_credito", "0"},
                      {"det_credito", i == 0 ? QString(100, 'x') + "CORTADO" : "DETALLE"}};
        pruebas::InsertaFila(base(), "HFKZECREDITOS", f);
    }
    // One credit for each of three other boxes, with the type, the bases and the detail left out,
    // so that missing fields are printed too.
    for (const char* c : {"136", "125", "129"})
        pruebas::InsertaFila(base(), "HFKZECREDITOS",
                             {{"correl", correl},
                              {"casilla", c},
                              {"tip_norma", 1},
                              {"num_norma", QString("N-") + c},
                              {"mto_credito", "1500"}});
    pruebas::InsertaFila(base(), "HFKZECREDITOS",
                         {{"correl", "001"}, {"casilla", "546"}, {"num_norma", "OTRA"}});
    struct Exterior {
        int tipo;
        const char* doc;
        const char* pais;
        const char* impuesto;
        const char* alicuota;
    };
    // The first row finds its document type and country in PARAM, where type 1 is stored as "01".
    // The second has a type and a country without a PARAM row, and a tax of 0.
    for (const Exterior& e :
         {Exterior{1, "P-123", "US", "12345.6", "30"}, Exterior{4, "X-9", "ZZ", "0", "4.5"}})
        pruebas::InsertaFila(base(), "HFKZARTAFTEEXT",
                             {{"correl", correl},
                              {"casilla", 123},
                              {"tip_doc_ext", e.tipo},
                              {"doc_id_ext", e.doc},
                              {"cod_pais", e.pais},
                              {"mto_impuesto", e.impuesto},
                              {"mto_alicuota", e.alicuota}});
    // Has to be set before printing: it tells which sending the rows are read from.
    imp::CorrelReporte = correl;
    // 27 pages are expected: 5 main ones, 11 assistant pages (the 10 of the empty declaration and
    // a second one for III), 7 as in that case, and one for each of the four boxes with rows.
    const auto paginas = Imprime(true);
    // The assistant pages as above with III on two pages, 380 to 383 and the
    // payment pages, then 123, 136, 125, 129.
    EXPECT_EQ(paginas.size(), kPrimeraAnexo + 15 + 7);
    PaginasConsecutivas(paginas);
    ComparaConArchivos("anexos_enviada", paginas);
    // The foreign document's type ends before its rows' rule at x 2300.
    EXPECT_TRUE(paginas[paginas.size() - 4].contains("pPos|250|890|PASAPORTE EXTRANJERO |"));
}

// 748 and 749 print nothing but count; totals add the rounded row values.
TEST_F(Anexos, TotalesSobreValoresRedondeados) {
    // The amounts are chosen so that the order of rounding and adding shows. The first four add up
    // to 1000.6, which would round to 1,001, while rounding first gives 1 + 1 + 1000 + 0.
    Casillas("DET", {{520, "0.5"},
                     {521, "0.5"},
                     {748, "1000"},
                     {749, "-0.4"},
                     {547, "0.5"},
                     {548, "0.5"},
                     {751, "5"}});
    const QStringList l = Asistentes(ctx());
    EXPECT_EQ(TextoEn(l, 10100, 3050, 2), d16("1,002"));  // 1 + 1 + 1000 + 0
    // 0.5 and 0.5 round to 1 each and give 2; rounding their sum would give 1. If 751 were added,
    // it would be 7.
    EXPECT_EQ(TextoEn(l, 9000, 8180, 5), d16("2"));       // 751 not read
    for (const QString& t : l) EXPECT_FALSE(t.contains("Renta Internacional")) << t.toStdString();
}

// 594 to 597 are box 328's classes 6 to 9 but for a negative amount.
TEST_F(Anexos, OtrosConceptosNuevosOAntiguos) {
    // A new box and its older counterpart, 200 lower, with the text that the cell must show.
    struct Caso {
        int casilla;
        QString nueva, antigua, impreso;
    };
    // For 791 the old amount stands in only when the new text is empty: "0" and a single blank
    // count as filled. For 794 an empty new box lets the old one through only if it is negative.
    // Negatives go in parentheses and 17 wide, so that the last digit stays in column 16 and the
    // closing sign stands outside.
    const Caso casos[] = {
        {791, "", "500", d16("500")},
        {791, "0", "500", d16("0")},
        {791, "-7", "500", hoja::AlineaDerecha("(7)", 17)},
        {791, " ", "500", d16(" ")},
        {791, "", "", d16("")},
        {794, "", "500", d16("")},
        {794, "", "-500", hoja::AlineaDerecha("(500)", 17)},
        {794, "-7", "1000", hoja::AlineaDerecha("(7)", 17)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.casilla);
        // CasillasReporte is indexed by box number less one, so these are boxes 791, 591, 794 and
        // 594. They are emptied because the array keeps its values from one case to the next.
        for (int n : {790, 590, 793, 593}) imp::CasillasReporte[n].clear();
        imp::CasillasReporte[c.casilla - 1] = c.nueva;
        // 200 lower and one less for the index: 791 gives 590, which is box 591.
        imp::CasillasReporte[c.casilla - 201] = c.antigua;
        const QStringList l = Asistentes(ctx());
        EXPECT_EQ(c.casilla == 791 ? TextoEn(l, 6500, 7370, 6) : TextoEn(l, 6500, 3050, 7),
                  c.impreso)
            << c.nueva.toStdString() << " " << c.antigua.toStdString();
        EXPECT_EQ(TextoEn(l, 6050, 7370, 6), " ");  // the goods block's number cell
        EXPECT_EQ(TextoEn(l, 6050, 890, 7), "");    // manufacturing's
    }
}

TEST_F(Anexos, TotalDeCompensacionEsLaCasilla108) {
    struct Caso {
        QString valor;
        std::optional<QString> impreso;
    };
    // The total drops its sign and is rounded, and an empty or blank box gives "0". A text that is
    // no number leaves the cell out, so no line is found there.
    const Caso casos[] = {
        {"", d16("0")},           {"  ", d16("0")},      {"-1234", d16("1,234")},
        {"1234.6", d16("1,235")}, {"abc", std::nullopt}, {"0", d16("0")},
    };
    // Boxes 881 and 882 hold -1500 and 499.5. The second rounds to 500 before it is added, so the
    // total is -1000, printed as 1,000; adding first would give 1,001. It must stay the same
    // whatever box 108 holds.
    imp::CasillasReporte[880] = "-1500";  // the balances' total prints without sign
    imp::CasillasReporte[881] = "499.5";
    for (const Caso& c : casos) {
        imp::CasillasReporte[107] = c.valor;
        const QStringList l = Asistentes(ctx());
        EXPECT_EQ(TextoEn(l, 8100, 5210, 6), c.impreso) << c.valor.toStdString();
        EXPECT_EQ(TextoEn(l, 5150, 5210, 6), d16("1,000"));
    }
}

// A failing read ends the printout: one message, no file.
TEST_F(Anexos, LecturaFallidaUnMensajeSinArchivo) {
    // Without the table, the query for the monthly bases fails while the report is being written.
    base().ejecuta("DROP TABLE HFKYUDETBAS");
    imp::CorrelReporte = "003";
    const QString archivo = "00000002.PRN";
    Programa p{base(), true, "2018", "0KZO", suite().reportes(), archivo};
    {
        mensajes::GrabadoraInstalada grabadora;
        // These are EXPECT and not ASSERT, so that a failure still reaches the last line, which
        // puts the table back.
        EXPECT_FALSE(ImprimeReporte(p));
        EXPECT_EQ(grabadora->textos().size(), 1) << grabadora->textos().join("|").toStdString();
    }
    EXPECT_FALSE(QFile::exists(suite().reportes() + "/" + archivo));
    // The suite shares one database. SetUp deletes from this table before each test, so it has to
    // exist again when this one ends.
    esquema::creaSiFalta(base(), esquema::tabla("HFKYUDETBAS"));
}

// ------------------------------------------------------------ the frame

TEST(PartesAdicion, LineasDeLasAdicionesLargas) {
    struct Caso {
        int item;
        QStringList lineas;
    };
    // Expected description lines for each item, without the legal basis. Spelling, double blanks
    // and odd breaks are part of what is printed: item 40 breaks after "tant", within a word, and
    // its third line holds what is left.
    const Caso casos[] = {
        {12,
         {"Exceso de valor de mercado de remuneraciones que corresponde a titular de "
          "EIRL,accionista,",
          "socios o asociados."}},
        {13,
         {"Exceso de valor de mercado de cónyuge, concubino o parientes hasta 4to. grado "
          "consanguinidad",
          "/2do. afinidad."}},
        {17,
         {"Gastos o costos de segunda, cuarta o quinta categoría que no cumplen condiciones",
          "establecidas en la LIR y en el Rglamto."}},
        {18,
         {"Gastos incurridos en vehículos de las categorías A2, A3 y A4 que no cumplen condiciones",
          "establecidas en la LIR y en el Rglmto."}},
        {19,
         {"Exceso de gastos por donaciones otorgadas al SPN y entidades sin fines de lucro (máximo "
          "10%",
          "de la renta neta de 3ra.)"}},
        {23,
         {"Multas, recargos, intereses moratorios previstos en el Código Tributario y sanciones",
          "aplicadas por  el Sector Público"}},
        {27,
         {"Amortización de llaves, marcas, patentes, procedimientos de fabricación, juanillos y "
          "otros",
          "activos  intangibles similares."}},
        {30,
         {"Gastos cuya documentación sustentatoria no cumpla con requisitos y características",
          "establecidas en  Reg. Comp. Pago."}},
        {33,
         {"Gastos provenientes de operaciones efectuadas con sujetos residentes de países o "
          "territorios",
          "de baja o nula imposición."}},
        {34,
         {"Pérdidas originadas en la venta de acciones recibidas por reexpresión de capital "
          "producto",
          "del ajuste por inflación."}},
        {35,
         {"Pérdidas de capital originadas en la enajenación de valores mobiliarios conforme a los",
          "supuestos establecidos en la LIR."}},
        {36,
         {"Gastos por la diferencia entre el valor nominal del crédito originado entre vinculados "
          "y el",
          "valor de transferencia a 3ros. que asuman el riesgo crediticio del deudor."}},
        {40,
         {"Toda suma o entrega en especie que resulte renta gravable de la tercera categoría, en "
          "tant",
          "o signifique una disposición indirecta de dicha renta no susceptible de posterior "
          "control",
          "tributario, incluyendo las sumas cargadas a gastos e ingresos no declarados"}},
        // One description line, and the items without a legal basis.
        {1,
         {"La parte de los intereses que no excede el monto de los ingresos por intereses "
          "exonerados"}},
        {45, {"Adiciones por depreciación acelerada – Ley 30264"}},
        {50, {"Otros"}},
    };
    for (const Caso& c : casos) {
        // Items are numbered from 1 and the table from 0.
        const QString t = QString::fromUtf8(marco::DescAdiciones[c.item - 1].texto);
        const qsizetype base = t.indexOf("Base");
        QStringList esperado = c.lineas;
        // The last element is the legal basis, from "Base" to the end. For an item without one it
        // is an empty string, so the basis is found in the last place in both cases.
        esperado << (base < 0 ? QString() : t.mid(base).trimmed());
        EXPECT_EQ(marco::PartesAdicion(t, true), esperado) << c.item;
    }
    // Cut at 100 only: a long description gives two lines.
    const QString t40 = QString::fromUtf8(marco::DescAdiciones[39].texto);
    const QStringList dos = marco::PartesAdicion(t40, false);
    // Two description lines and the basis. It is an ASSERT because the elements are read by index
    // below.
    ASSERT_EQ(dos.size(), 3);
    EXPECT_EQ(dos[0], t40.left(100).trimmed());
    EXPECT_TRUE(dos[1].endsWith("ingresos no declarados"));
    // Only "Base" with that case splits.
    EXPECT_EQ(marco::PartesAdicion("Texto  base legal", true),
              QStringList({"Texto  base legal", ""}));
}

// Putting a title over a table header adds two cells in front, the title and its frame. The
// header's own cells move down by 270, the height of that frame, and keep their x.
TEST(TituloRecuadrado, LaCabeceraBaja270) {
    using hoja::C;
    using hoja::T;
    const hoja::Tipo t =
        marco::TituloRecuadrado("TITULO", 11200, {C(200, 300, 2300, 840), T(250, 350, "Columna")});
    ASSERT_EQ(t.size(), 4u);
    EXPECT_TRUE(!t[0].cuadro && t[0].x == 300 && t[0].y == 350 && t[0].negrita && t[0].tamano == 9);
    // The frame starts at the header's corner (200, 300), runs to the width given, 11200, and ends
    // at 300 + 270 = 570, where the moved header begins.
    EXPECT_TRUE(t[1].cuadro && t[1].x == 200 && t[1].y == 300 && t[1].x2 == 11200 &&
                t[1].y2 == 570);
    // The cell that went from 300 to 840 now goes from 570 to 1110, and the text at 350 is now at
    // 620.
    EXPECT_TRUE(t[2].cuadro && t[2].y == 570 && t[2].y2 == 1110 && t[2].x2 == 2300);
    EXPECT_TRUE(!t[3].cuadro && t[3].y == 620 && t[3].x == 250);
}

TEST(ReglasAnexos, MascarasYUnidades) {
    using hoja::Aplica;
    using hoja::Regla;
    struct Caso {
        Regla regla;
        QString valor, esperado;
    };
    const auto a = [](const char* t, int n) { return hoja::AlineaDerecha(t, n); };
    // The whole-amount rules round and group, and read an amount that is already grouped. The
    // rules differ on zero: Entero16 writes "0", Digitos15 leaves blanks and Alicuota15 writes
    // ".00" without a leading zero. A text that is no number passes through Entero16 unchanged.
    const Caso casos[] = {
        {Regla::Entero16, "", a("", 16)},
        {Regla::Entero16, "0", a("0", 16)},
        {Regla::Entero16, "1234.6", a("1,235", 16)},
        {Regla::Entero16, "-1500", a("-1,500", 16)},
        {Regla::Entero16, "abc", a("abc", 16)},
        {Regla::Mes14, "1,234.57", a("1,235", 14)},
        {Regla::Mes14, "-2,000.00", a("-2,000", 14)},
        {Regla::Mes14, "", a("", 14)},
        {Regla::Digitos15, "0", a("", 15)},
        {Regla::Digitos15, "1234567", a("1,234,567", 15)},
        {Regla::Digitos15, "-5", a("-5", 15)},
        {Regla::Alicuota15, "30", a("30.00", 15)},
        {Regla::Alicuota15, "0", a(".00", 15)},
        {Regla::Alicuota15, "4.5", a("4.50", 15)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Aplica(c.regla, c.valor), c.esperado)
            << static_cast<int>(c.regla) << " '" << c.valor.toStdString() << "'";

    struct Lectura {
        QString valor;
        std::int64_t unidades;
    };
    // Halves round away from zero, so -0.5 gives -1. Separators and outer blanks are accepted, and
    // an empty text or one that is no number counts as 0. The last value does not fit in 32 bits.
    const Lectura lecturas[] = {{"1234.6", 1235},
                                {"1,500", 1500},
                                {"-0.5", -1},
                                {"", 0},
                                {"abc", 0},
                                {" 12 ", 12},
                                {"999999999999", 999999999999}};
    for (const Lectura& l : lecturas)
        EXPECT_EQ(marco::Unidades(l.valor), l.unidades) << l.valor.toStdString();
    // The plain numbers read at once read as texto::Monto reads them.
    for (const char* v : {"0", "-0", "42", "-42", "1,234", "-1,234.5", "0.5", "-0.5", "9.5",
                          "999999999999999", "-999999999999999.5", "1234567890123456", "1e3"})
        EXPECT_EQ(marco::Unidades(v),
                  static_cast<std::int64_t>(texto::Monto(QString(v), "#########0")))
            << v;
}

}  // namespace
