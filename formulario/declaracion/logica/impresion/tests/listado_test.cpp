/*
 * Checks the listings that print a declaration's registers page by page, together with their
 * helpers for dates, amounts, text limits and code descriptions. The database tests describe a
 * listing, let Escribe or AnexoDetVarios write it into a report file and compare the lines read
 * back. Several tests hold a fast path against a plain one: stored-value columns against value
 * functions, byte conversions against text ones, limits found at once against one by one, indexed
 * lookups against unindexed. Random inputs come from fixed seeds, and the database tests share the
 * imp globals, which are reset around each of them.
 */
#include "formulario/declaracion/logica/impresion/listado.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "comun/datos/datos.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/cortes.h"
#include "formulario/declaracion/logica/impresion/descripciones.h"
#include "formulario/declaracion/logica/impresion/detalle_varios.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

namespace {

using namespace impresion_declaracion;
using namespace impresion_declaracion::listado;
namespace imp = impresion;

const QString kRuc = "20100000001";

// Fixture over the installed database. The address abbreviations of groups 058 and 059 are written
// once for the whole suite; the registers most tests fill are emptied before each one.
class Listados : public pruebas::SuiteInstalada {
protected:
    static void SetUpTestSuite() {
        // Has to come first, since the suite's database is used right after it.
        SuiteInstalada::SetUpTestSuite();
        datos::Base& db = suite().base();
        db.ejecuta("DELETE FROM PARAM WHERE Numero IN ('058', '059')");
        // The codes "01" and "1" are different entries of one group, "ca" is in lower case and one
        // text starts with a blank. The lookup test at the end relies on each of these.
        const QStringList filas[] = {
            {"058", "01", "AV. AVENIDA"},      {"058", "1", "JR JIRON"},
            {"058", "ca", "CALLE LARGA"},      {"059", "01", "URB URBANIZACION"},
            {"059", "02", " PJ PUEBLO JOVEN"},
        };
        for (const QStringList& f : filas)
            db.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {f[0], f[1], f[2]});
    }
    void SetUp() override {
        imp::ReiniciaEstado();
        for (const char* t : {"FKXEREGALIAS", "HFKXEREGALIAS", "FKZACOLCAB", "HFKZACOLCAB"})
            base().ejecuta(QString("DELETE FROM ") + t);
    }
    void TearDown() override { imp::ReiniciaEstado(); }
    static datos::Base& base() { return db(); }
    static esquema::ContextoDeclaracion ctx(const QString& correl = QString()) {
        return esquema::ContextoDeclaracion::Para(base(), kRuc, "2018", "0KZO", correl);
    }
    // The lines the call writes into a report of its own, without CRLF.
    static QStringList Lineas(const std::function<void()>& escribe) {
        // The same file serves every call, and it is read only after CierraReporte, when the whole
        // report stands under its name. Empty pieces from the split are dropped, so an empty
        // report gives an empty list.
        const QString ruta = suite().reportes() + "/listado.PRN";
        EXPECT_TRUE(imp::AbreReporte(ruta));
        imp::gnHojaLinea = 1;
        escribe();
        EXPECT_TRUE(imp::CierraReporte());
        QStringList l = QString::fromLatin1(pruebas::LeeArchivo(ruta)).split("\r\n");
        l.removeAll(QString());
        return l;
    }
    // Row i has the document "N" plus four digits, and the amount i + 1. With `desde` 9 the single
    // row is N0009 with amount 10, which tests use to place rows out of order. A correlative sends
    // the rows to the history table.
    static void Regalias(int n, const QString& correl = QString(), int desde = 0) {
        for (int i = desde; i < desde + n; ++i) {
            QVariantMap f{{"tip_documento", 6},
                          {"num_documento", QString("N%1").arg(i, 4, 10, QChar('0'))},
                          {"des_ape_nom", QString("NOMBRE %1").arg(i)},
                          {"fec_contrato", "2018-01-02"},
                          {"mto_regalia", QString::number(i + 1)}};
            if (!correl.isEmpty()) f["correl"] = correl;
            pruebas::InsertaFila(base(), correl.isEmpty() ? "FKXEREGALIAS" : "HFKXEREGALIAS", f);
        }
    }
};

// A small listing over the royalties register: two rows a page, a title on
// every page, the amount summed into the end block.
bool gBandera = true;
Listado Prueba() {
    Listado l;
    // The listing holds a pointer, so the flag is read when the listing is written; changing
    // gBandera affects listings built earlier as well.
    l.bandera = &gBandera;
    l.tabla = "FKXEREGALIAS";
    l.primera.encabezado = {hoja::T(250, 80, "TITULO", true), hoja::C(200, 300, 11200, 840)};
    // The y of the first row. Rows are 270 apart, so the two rows of a page stand at 890 and 1160.
    l.primera.primeraFila = 890;
    l.primera.capacidad = 2;
    l.siguientes = l.primera;
    l.columnas = {
        {190,
         [](const FilaListado& f) -> std::optional<QString> { return f.texto("num_documento"); },
         Ajuste::Rellena, 8},
        {9300,
         [](const FilaListado& f) -> std::optional<QString> { return f.texto("mto_regalia"); },
         Ajuste::Derecha, 5},
    };
    // Called for each row printed; the total goes to the end block's function.
    l.sumando = [](const FilaListado& f) { return f.valor("mto_regalia").toDouble(); };
    // The first number of each entry is its distance below the previous line. After a last row at
    // 1160 the legend stands at 1700 and the sum at 1970; with no rows the distance is taken from
    // 620, one step above the first row, which gives 1160 and 1430.
    l.final = {{540, 190, "LEYENDA"},
               {270, 300, "", [](double s) { return "SUMA " + QString::number(s); }}};
    return l;
}

// Columns of one stored value write what their value functions write, on
// values of every kind: ASCII or not, separators, blanks, nulls, numbers
// stored as numbers, texts that are no date or amount, cut and shrunk texts.
TEST_F(Listados, CamposComoSusFunciones) {
    const QVariant nulo;
    // The separator and the line break matter most here: printed raw, they would split a report
    // line into more fields or more lines.
    const QVariantList nombres{"MUÑOZ ÁVILA JOSÉ", "A|B\r\nC", "   ", nulo, "NOMBRE LARGO", 17, ""};
    const QVariantList fechas{
        "2018-01-02", "2018-02-30", "15/03/2018", " ", "2018-03-15 10:00", "año 2018", ""};
    const QVariantList montos{"1234.5", "-0.4", "1.500,5", nulo, 12345.678, 7, "9999999999.995"};
    // One index walks the four lists, so they must keep the same length. Its multiple of 7 gives
    // every row another document type, and the row number fixes the y at which a value is
    // expected.
    for (int i = 0; i < int(nombres.size()); ++i)
        pruebas::InsertaFila(base(), "FKXEREGALIAS",
                             {{"tip_documento", i * 7},
                              {"num_documento", i == 0 ? QString("NÚM-0") : QString("N%1").arg(i)},
                              {"des_ape_nom", nombres[i]},
                              {"fec_contrato", fechas[i]},
                              {"mto_regalia", montos[i]}});
    using Valor = std::optional<QString>;
    // `corte` is set afterwards on a field column and given as the last member of its function
    // twin, so that both sides carry the same cut.
    Columna corte = Campo(2500, "des_ape_nom", Ajuste::Derecha, 9);
    corte.corte = 4;
    Columna corteFuncion{2500,
                         [](const FilaListado& f) -> Valor { return f.texto("des_ape_nom"); },
                         Ajuste::Derecha,
                         9,
                         0,
                         4};
    Listado campos = Prueba();
    // Room for all seven rows on one page, so a row's y is 890 plus 270 times its index.
    campos.primera.capacidad = 50;
    campos.columnas = {
        Campo(190, "num_documento", Ajuste::Rellena, 8),
        Campo(1500, "des_ape_nom", Ajuste::Rellena, 10, 0, 6),
        corte,
        CampoFecha(4000, "fec_contrato", Ajuste::Derecha, 11),
        CampoMonto(6000, "mto_regalia", "###,###,##0", Ajuste::Derecha, 12),
        CampoMonto(8000, "mto_regalia", "##0.#0", Ajuste::Rellena, 8, 270),
        Campo(11400, "des_ape_nom"),
        Campo(3500, "tip_documento", Ajuste::Derecha, 3),
        CampoMonto(5000, "tip_documento", "#,##0.00", Ajuste::TalCual, 0, 270),
    };
    // A copy in which only the columns are replaced: a difference in the output can come from the
    // columns alone.
    Listado funciones = campos;
    funciones.columnas = {
        {190, [](const FilaListado& f) -> Valor { return f.texto("num_documento"); },
         Ajuste::Rellena, 8},
        {1500, [](const FilaListado& f) -> Valor { return f.texto("des_ape_nom").left(6); },
         Ajuste::Rellena, 10},
        corteFuncion,
        {4000, [](const FilaListado& f) -> Valor { return Fecha(f.texto("fec_contrato")); },
         Ajuste::Derecha, 11},
        {6000,
         [](const FilaListado& f) -> Valor { return Monto(f.texto("mto_regalia"), "###,###,##0"); },
         Ajuste::Derecha, 12},
        {8000,
         [](const FilaListado& f) -> Valor { return Monto(f.texto("mto_regalia"), "##0.#0"); },
         Ajuste::Rellena, 8, 270},
        {11400, [](const FilaListado& f) -> Valor { return f.texto("des_ape_nom"); }},
        {3500, [](const FilaListado& f) -> Valor { return f.texto("tip_documento"); },
         Ajuste::Derecha, 3},
        {5000,
         [](const FilaListado& f) -> Valor { return Monto(f.texto("tip_documento"), "#,##0.00"); },
         Ajuste::TalCual, 0, 270},
    };
    int pagina = 0;
    const QStringList dados = Lineas([&] { Escribe(ctx(), campos, pagina); });
    // Escribe moves the counter on, and each line ends with its page number, so both runs must
    // start from the same page.
    pagina = 0;
    // Equal outputs could be wrong alike, so a few lines are also checked by hand. At 11400 the
    // twelve letters of NOMBRE LARGO have 506 units before the edge at 11906: size 4 needs 576 and
    // size 3 needs 432. They are therefore printed at size 3, and 83 lower than the row's 1970.
    EXPECT_EQ(dados, Lineas([&] { Escribe(ctx(), funciones, pagina); }));
    // The values as printed: the name at the edge smaller, the amounts rounded.
    for (const char* l :
         {"pPos|11400|2053|NOMBRE LARGO|False|3|1|", "pPos|6000|890|       1,235|False|8|1|",
          "pPos|6000|2510|10,000,000,000|False|8|1|", "pPos|5000|1430|7.00|False|8|1|",
          "pPos|1500|1160|A\xA6"
          "B  C    |False|8|1|"})
        EXPECT_TRUE(dados.contains(QString::fromLatin1(l))) << l;
}

using Valor = std::optional<QString>;
// The value functions the credits' and foreign tax's columns had.
QString desc(const FilaListado& f, const char* lista, const QString& codigo, int largo) {
    // Looks the code up in a PARAM group at every row, the slow way that the listing's own column
    // has to match.
    return parametros::DescParam(f.ctx.Base, lista, codigo, largo, 1);
}
// Formats the stored text without any shortcut for plain numbers, as the reference for the amount
// columns.
Valor monto(const FilaListado& f, const char* columna, const char* mascara) {
    return Monto(f.texto(columna), mascara);
}

// The credits' and the foreign tax's listings write through their columns
// of one stored value and their descriptions by code what their value
// functions wrote: nulls, empty texts, blanks, non-ASCII texts, details
// over 100 characters, amounts negative, zero, huge, stored as numbers or
// no numbers, codes seen before and not.
TEST_F(Listados, DetallesVariosComoSusFunciones) {
    // The fixture does not empty these two registers, and the expected output depends on exactly
    // the rows inserted below.
    for (const char* t : {"FKZECREDITOS", "FKZARTAFTEEXT"})
        base().ejecuta(QString("DELETE FROM ") + t);
    base().ejecuta("DELETE FROM PARAM WHERE Numero IN ('833', '605', '976')");
    for (const QStringList& f : {QStringList{"833", "1", "LEY GENERAL DE CREDITOS TRIBUTARIOS"},
                                 {"833", "2", "DECRETO SUPREMO"},
                                 {"833", "3", "RESOLUCIÓN"},
                                 {"605", "03", "PASAPORTE DEL EXTERIOR"},
                                 {"605", "0", "SIN DOCUMENTO"},
                                 {"976", "US", "ESTADOS UNIDOS DE AMERICA DEL NORTE"},
                                 {"976", "ÑA", "PAÍS"}})
        base().ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {f[0], f[1], f[2]});
    const QVariant nulo;
    // 9 times 14 characters make 126, and the next text has 15 times 8, that is 120. Both pass the
    // cut at 100, one in ASCII and the other not.
    const QString largo = QString("DETALLE LARGO ").repeated(9);
    const QString largoNoAscii = QString("CRÉDITO ").repeated(15);
    const QVariantList textos{nulo, "", "   ", " A ", "Ñ", "B", "x|y", largo, largoNoAscii, 7};
    const QVariantList montos{"-1234",
                              "0",
                              "-0",
                              "999999999999999",
                              "12345678901234567890",
                              "abc",
                              nulo,
                              "",
                              "  12",
                              -7,
                              "1.5",
                              "-0.004",
                              "12.345",
                              "1,000"};
    // The key's columns hold no nulls.
    const QVariantList normas{1, 2, 3, "", " 1", 1, 2};
    const QVariantList numeros{"", "   ", " N-1 ", "NÚM-1", "DS-001-2018-EFX", "x|y", 7};
    const QVariantList paises{"US", "ÑA", "", "US ", "XX"};
    const int n = int(montos.size());
    // The lists have different lengths and are read with different offsets, so that null, empty,
    // blank and odd values meet in ever new combinations. In row 6, for example, a null amount
    // stands beside the text "x|y".
    for (int i = 0; i < n; ++i) {
        const QVariant& t = textos[i % textos.size()];
        const QVariant& u = textos[(i + 3) % textos.size()];
        // The row number in correl_norma keeps the keys apart, although the other values repeat.
        pruebas::InsertaFila(base(), "FKZECREDITOS",
                             {{"casilla", "129"},
                              {"correl_norma", QString::number(i)},
                              {"tip_norma", normas[i % normas.size()]},
                              {"num_norma", numeros[i % numeros.size()]},
                              {"tipo", u},
                              {"mto_base_cont", montos[i]},
                              {"mto_base_trib", montos[(i + 5) % n]},
                              {"mto_credito", montos[(i + 9) % n]},
                              {"det_credito", t}});
        // Document types are mostly 3, otherwise the row number when it is a multiple of 3. Rows
        // therefore repeat a code already looked up, "03", and also bring codes such as "06" and
        // "012" that group 605 does not have.
        pruebas::InsertaFila(base(), "FKZARTAFTEEXT",
                             {{"casilla", 123},
                              {"tip_doc_ext", i % 3 ? QVariant(3) : QVariant(i)},
                              {"doc_id_ext", numeros[i % numeros.size()]},
                              {"cod_pais", paises[i % paises.size()]},
                              {"mto_impuesto", montos[i]},
                              {"mto_alicuota", montos[(i + 7) % n]}});
    }
    // Everything but the columns stays as the real listing defines it, so the comparison covers
    // the columns only.
    Listado creditos = ListadoDetVarios(129);
    creditos.columnas = {
        {250,
         [](const FilaListado& f) -> Valor { return desc(f, "833", f.texto("tip_norma"), 20); },
         Ajuste::Rellena, 20},
        {2500, [](const FilaListado& f) -> Valor { return f.texto("num_norma"); }, Ajuste::Rellena,
         15},
        {3500,
         [](const FilaListado& f) -> Valor {
             // A null writes no line at all, whereas an empty text still goes through the column.
             // The detail column further down makes the same distinction.
             if (f.valor("tipo").isNull()) return std::nullopt;
             return texto::Trim(f.texto("tipo"));
         }},
        {4100, [](const FilaListado& f) { return monto(f, "mto_base_cont", "###,###,###,###"); },
         Ajuste::Derecha, 15},
        {6100, [](const FilaListado& f) { return monto(f, "mto_base_trib", "###,###,###,###"); },
         Ajuste::Derecha, 15},
        {8100, [](const FilaListado& f) { return monto(f, "mto_credito", "###,###,###,###"); },
         Ajuste::Derecha, 15},
        {10100,
         [](const FilaListado& f) -> Valor {
             if (f.valor("det_credito").isNull()) return std::nullopt;
             return f.texto("det_credito").left(100);
         },
         Ajuste::TalCual, 0, 0, kCorteDetalleCredito},
    };
    Listado exterior = ListadoDetVarios(123);
    exterior.columnas = {
        {250,
         [](const FilaListado& f) -> Valor {
             // The stored type has no leading zero and the codes of group 605 do: type 3 is looked
             // up as "03".
             return desc(f, "605", "0" + f.texto("tip_doc_ext"), 20);
         },
         Ajuste::Rellena, 30, 0, kCorteDocumentoExterior},
        {2500, [](const FilaListado& f) -> Valor { return f.texto("doc_id_ext"); }, Ajuste::Rellena,
         20},
        {4800,
         [](const FilaListado& f) -> Valor { return desc(f, "976", f.texto("cod_pais"), 21); },
         Ajuste::Rellena, 30},
        {7900, [](const FilaListado& f) { return monto(f, "mto_impuesto", "###,###,###,###"); },
         Ajuste::Derecha, 15},
        {9400, [](const FilaListado& f) { return monto(f, "mto_alicuota", "###.#0"); },
         Ajuste::Derecha, 15},
    };
    // The real annex is printed first and then its twin built on functions, for credits and for
    // foreign tax.
    for (const auto& caso : {std::pair{129, &creditos}, {123, &exterior}}) {
        // named copies: clang before 16 cannot capture structured bindings
        const int casilla = caso.first;
        const auto* funciones = caso.second;
        int ultima = 0;
        const QStringList dados = Lineas([&] {
            // AnexoDetVarios keeps its page number in this global, while Escribe uses the counter
            // passed to it. Both start at 0 and have to end on the same page.
            imp::PaginaReporte = 0;
            AnexoDetVarios(ctx(), casilla);
            ultima = imp::PaginaReporte;
        });
        int pagina = 0;
        EXPECT_EQ(dados, Lineas([&] { Escribe(ctx(), *funciones, pagina); })) << casilla;
        EXPECT_EQ(ultima, pagina);
        // Guards against two outputs that agree because almost nothing was printed: 14 rows must
        // give more than 42 lines.
        EXPECT_GT(dados.size(), 3 * n);
    }
}

TEST_F(Listados, PaginasDeCapacidadN) {
    struct Caso {
        int filas;
        QStringList lineas;
    };
    // The orientation follows the page break on the first page only; the second page repeats just
    // the title and the rectangle. The last field is the page number, 5 and then 6, as the counter
    // starts at 4.
    const QStringList cabecera1{"pNuevaHoja", "<!Orientacion!>V<!/Orientacion!>",
                                "pPos|250|80|TITULO|True|8|5|", "pCuadro|200|300|11200|840|5|"};
    const QStringList cabecera2{"pNuevaHoja", "pPos|250|80|TITULO|True|8|6|",
                                "pCuadro|200|300|11200|840|6|"};
    // Two rows fill a page exactly and open no second one. The third row starts page 6 at the top
    // again, where the end block follows with the sum of both pages, 1 + 2 + 3. Without rows the
    // header and a sum of 0 are still printed.
    const Caso casos[] = {
        {0, cabecera1 +
                QStringList{"pPos|190|1160|LEYENDA|False|8|5|", "pPos|300|1430|SUMA 0|False|8|5|"}},
        {2, cabecera1 +
                QStringList{"pPos|190|890|N0000   |False|8|5|", "pPos|9300|890|    1|False|8|5|",
                            "pPos|190|1160|N0001   |False|8|5|", "pPos|9300|1160|    2|False|8|5|",
                            "pPos|190|1700|LEYENDA|False|8|5|", "pPos|300|1970|SUMA 3|False|8|5|"}},
        {3,
         cabecera1 +
             QStringList{"pPos|190|890|N0000   |False|8|5|", "pPos|9300|890|    1|False|8|5|",
                         "pPos|190|1160|N0001   |False|8|5|", "pPos|9300|1160|    2|False|8|5|"} +
             cabecera2 +
             QStringList{"pPos|190|890|N0002   |False|8|6|", "pPos|9300|890|    3|False|8|6|",
                         "pPos|190|1430|LEYENDA|False|8|6|", "pPos|300|1700|SUMA 6|False|8|6|"}},
    };
    for (const Caso& c : casos) {
        // Regalias numbers from N0000 each time, and the sums count on no other rows being there.
        base().ejecuta("DELETE FROM FKXEREGALIAS");
        Regalias(c.filas);
        int pagina = 4;
        EXPECT_EQ(Lineas([&] { Escribe(ctx(), Prueba(), pagina); }), c.lineas) << c.filas;
        EXPECT_EQ(pagina, c.filas > 2 ? 6 : 5) << c.filas;
    }
}

// A text that would reach the next text of its line, a rule of its row or
// the sheet's edge prints whole at a smaller size, without its blanks,
// from where its first character stood, lowered onto the same line; the
// blanks of a right-aligned neighbour are room, another line is no bound.
TEST_F(Listados, UnTextoQueNoCabeSeImprimeMasChico) {
    struct Caso {
        const char* nombre;
        QString documento, monto;
        int xMonto, dyMonto;
        Ajuste ajusteDocumento;
        hoja::Tipo rectangulos;
        // Each text is given as x, y, text and size; a rectangle only as its name.
        QStringList lineas;
    };
    // Fifteen characters take 96 units each at size 8, so from 190 the text would reach 1630,
    // beyond the neighbour at 1000.
    const QString largo = "ABCDEFGHIJKLMNO";
    const Ajuste tal = Ajuste::TalCual;
    // The room decides the size, at 12 units per character and point. Against "    1" the ink
    // begins at 1384, leaving 1194: size 7 needs 1260, size 6 needs 1080, so 6. Against "12345"
    // only 810 are left, so size 4 with 720. The rule at 1200 leaves 1010, so size 5 with 900. In
    // the padded case three blanks move the start from 190 to 478, and the 422 units up to 900
    // take five characters at size 7.
    const Caso casos[] = {
        {"fits", "N0000", "1", 1000, 0, tal, {}, {"190|890|N0000|8", "1000|890|    1|8"}},
        {"to the neighbour's first character",
         largo,
         "1",
         1000,
         0,
         tal,
         {},
         {"190|923|" + largo + "|6", "1000|890|    1|8"}},
        {"to a neighbour without blanks",
         largo,
         "12345",
         1000,
         0,
         tal,
         {},
         {"190|956|" + largo + "|4", "1000|890|12345|8"}},
        {"neighbour on the second line",
         largo,
         "12345",
         1000,
         270,
         tal,
         {},
         {"190|890|" + largo + "|8", "1000|1160|12345|8"}},
        {"to a rule of the row",
         largo,
         "1",
         1000,
         0,
         tal,
         {hoja::C(1200, -50, 1300, 220)},
         {"pCuadro", "190|939|" + largo + "|5", "1000|890|    1|8"}},
        {"to the sheet's edge",
         "N0000",
         "123456789012345",
         11000,
         0,
         tal,
         {},
         {"190|890|N0000|8", "11000|939|123456789012345|5"}},
        {"a padded text from its first character",
         "N0000",
         "12345",
         900,
         0,
         Ajuste::Derecha,
         {},
         {"478|906|N0000|7", "900|890|12345|8"}},
    };
    for (const Caso& c : casos) {
        base().ejecuta("DELETE FROM FKXEREGALIAS");
        pruebas::InsertaFila(base(), "FKXEREGALIAS",
                             {{"num_documento", c.documento}, {"mto_regalia", c.monto}});
        // Header, orientation and end block are removed, so that the lines left to compare are
        // those of the single row.
        Listado l = Prueba();
        l.primera.encabezado.clear();
        l.siguientes.encabezado.clear();
        l.orientacion = Orientacion::Ninguna;
        l.final.clear();
        l.columnas[0].ajuste = c.ajusteDocumento;
        l.columnas[1].x = c.xMonto;
        l.columnas[1].dy = c.dyMonto;
        l.elementosFila = c.rectangulos;
        int pagina = 4;
        QStringList lineas;
        for (const QString& s : Lineas([&] { Escribe(ctx(), l, pagina); })) {
            const QStringList f = s.split('|');
            // Takes x, y, text and size, leaving out the bold mark and the page number, which no
            // case varies.
            if (s.startsWith("pPos|")) lineas << QStringList{f[1], f[2], f[3], f[5]}.join('|');
            if (s.startsWith("pCuadro|")) lineas << "pCuadro";
        }
        EXPECT_EQ(lineas, c.lineas) << c.nombre;
    }
}

TEST_F(Listados, BanderaApagadaNoEscribeNada) {
    // Rows are present, so an empty output can only be due to the flag. The page counter must not
    // move either, or the next listing would skip a number.
    Regalias(3);
    gBandera = false;
    int pagina = 7;
    EXPECT_TRUE(Lineas([&] { Escribe(ctx(), Prueba(), pagina); }).isEmpty());
    // The flag is global and the other tests expect it raised.
    gBandera = true;
    EXPECT_EQ(pagina, 7);
}

// A sent declaration reads the history twin of its correlative only; the
// filter is bound after the key; rows come in key order, whatever order
// they were stored in.
TEST_F(Listados, HistoriaFiltroYOrdenDeClave) {
    // Correlative 002 gets amounts 1, 2 and 10 in two calls; the row N0005 of 001 in between must
    // never show up.
    Regalias(2, "002");
    Regalias(1, "001", 5);
    Regalias(1, "002", 9);
    // The row stored last now has the smallest key, so key order and order of insertion give
    // different results.
    base().ejecuta("UPDATE HFKXEREGALIAS SET num_documento = 'A999' WHERE num_documento = 'N0009'");
    Listado l = Prueba();
    l.primera.capacidad = l.siguientes.capacidad = 50;
    // Needed for the helper below: the legend of the end block is printed at x 190 too and would
    // be taken for a document.
    l.final.clear();
    l.orientacion = Orientacion::Horizontal;
    // Collects the document column, recognised by its x of 190. The fourth field of the line is
    // the text, with the padding trimmed.
    const auto documentos = [&](const Listado& d) {
        int pagina = 0;
        QStringList docs;
        for (const QString& s : Lineas([&] { Escribe(ctx("002"), d, pagina); }))
            if (s.startsWith("pPos|190|")) docs << s.section('|', 3, 3).trimmed();
        return docs;
    };
    EXPECT_EQ(documentos(l), (QStringList{"A999", "N0000", "N0001"}));
    // Appended to the key condition, hence the leading AND. The value "1" fills the question mark
    // and removes N0000.
    l.filtro = " AND mto_regalia <> ?";
    l.valoresFiltro = {"1"};
    EXPECT_EQ(documentos(l), (QStringList{"A999", "N0001"}));
    // Amounts are texts: "2" sorts after "10".
    l.orden = "mto_regalia DESC";
    // With the filter still on, N0001 with "2" comes before A999 with "10".
    EXPECT_EQ(documentos(l), (QStringList{"N0001", "A999"}));
    // The filter and its values are cleared together, since each value belongs to a question mark
    // in the text.
    l.filtro.clear();
    l.valoresFiltro.clear();
    EXPECT_EQ(documentos(l), (QStringList{"N0001", "A999", "N0000"}));
}

// Two-line rows, first-page header only on the rows' presence, a header
// tag on every page, a title known at run time, row rectangles, a column
// that writes nothing.
TEST_F(Listados, FormasDeLasDescripciones) {
    Regalias(3);
    Listado l;
    // This listing sets no flag, and it is written all the same.
    l.tabla = "FKXEREGALIAS";
    l.orientacion = Orientacion::Ninguna;
    l.lineaEncabezado = "<!Orientacion!>H<!/Orientacion!>";
    l.etiqueta = "Anexo Casilla 301";
    // The title's x comes from here: the label element below is declared at x 0 and printed at
    // 4100.
    l.xEtiqueta = 4100;
    // The first list is printed on the page in any case, the second only when there are rows. Then
    // come the y of the first row and the rows per page, here 2, against 1 on the pages that
    // follow.
    l.primera = {{hoja::F(hoja::Fuente::Etiqueta, 0, 940, true, 13)},
                 {hoja::T(300, 1210, "Cab", true, 7)},
                 1550,
                 2};
    l.siguientes = {{hoja::F(hoja::Fuente::Etiqueta, 0, 2260, true, 13)}, {}, 2830, 1};
    // A row takes two lines of 270, so the second one starts 540 below the first, at 2090.
    l.lineasFila = 2;
    l.tamano = 7;
    // Measured from the row's own y: for the row at 1550 the rectangle runs from 1500 to 2040,
    // where the next one begins.
    l.elementosFila = {hoja::C(200, -50, 1500, 490)};
    // The middle column returns no value and leaves no line in the output. The last one is set 270
    // down, on the second line of its row.
    l.columnas = {
        {300,
         [](const FilaListado& f) -> std::optional<QString> { return f.texto("num_documento"); }},
        {500, [](const FilaListado&) -> std::optional<QString> { return std::nullopt; }},
        {600, [](const FilaListado& f) -> std::optional<QString> { return f.texto("des_ape_nom"); },
         Ajuste::TalCual, 0, 270},
    };
    int pagina = 11;
    const QStringList esperado{
        "pNuevaHoja",
        "<!Orientacion!>H<!/Orientacion!>",
        "pPos|4100|940|Anexo Casilla 301|True|13|12|",
        "pPos|300|1210|Cab|True|7|12|",
        "pCuadro|200|1500|1500|2040|12|",
        "pPos|300|1550|N0000|False|7|12|",
        "pPos|600|1820|NOMBRE 0|False|7|12|",
        "pCuadro|200|2040|1500|2580|12|",
        "pPos|300|2090|N0001|False|7|12|",
        "pPos|600|2360|NOMBRE 1|False|7|12|",
        "pNuevaHoja",
        "<!Orientacion!>H<!/Orientacion!>",
        "pPos|4100|2260|Anexo Casilla 301|True|13|13|",
        "pCuadro|200|2780|1500|3320|13|",
        "pPos|300|2830|N0002|False|7|13|",
        "pPos|600|3100|NOMBRE 2|False|7|13|",
    };
    // Two rows on page 12 and the third on page 13. The orientation tag is repeated on both pages,
    // unlike the one the listing writes by itself.
    EXPECT_EQ(Lineas([&] { Escribe(ctx(), l, pagina); }), esperado);
    EXPECT_EQ(pagina, 13);

    base().ejecuta("DELETE FROM FKXEREGALIAS");
    // Set back because the first run left it at 13. Without rows there remain the page break, the
    // tag and the title; the "Cab" header goes with the rows.
    pagina = 11;
    EXPECT_EQ(Lineas([&] { Escribe(ctx(), l, pagina); }), esperado.mid(0, 3) + QStringList());
}

TEST(AyudasListado, FechasYMontos) {
    // A null and an empty text both give an empty text. A date is recognised by its first ten
    // characters, and a time may follow after a blank or a T; other texts come back as they are
    // stored.
    EXPECT_EQ(Fecha(QVariant()), "");
    EXPECT_EQ(Fecha(QString("")), "");
    EXPECT_EQ(Fecha(QString("2018-03-15")), "15/03/2018");
    EXPECT_EQ(Fecha(QString("2018-03-15 00:00:00")), "15/03/2018");
    EXPECT_EQ(Fecha(QString("15.3.18")), "15.3.18");
    EXPECT_EQ(Fecha(QString("2018-03-15T10:20:00")), "15/03/2018");
    // No date by its digits: as stored.
    for (const char* t : {"2018-02-30", "2018-0a-15", "2018-03-15X", "+018-03-15", "2018-3-15"})
        EXPECT_EQ(Fecha(QString(t)), QString(t)) << t;
    // A 0 in the mask forces a digit and a # does not: 0.5 loses its leading zero, and a zero
    // under a mask of # alone prints nothing. Text that is no number passes through unchanged.
    EXPECT_EQ(Monto("1500", "###,###,###,###.#0"), "1,500.00");
    EXPECT_EQ(Monto("0.5", "###,###,###,###.#0"), ".50");
    EXPECT_EQ(Monto("0", "######,###,###"), "");
    EXPECT_EQ(Monto("abc", "###,###,##0"), "abc");
}

// Texts of up to 19 characters, mostly digits, the others any of `signos`
// after its ten digits.
QStringList azarosos(std::mt19937& azar, const QString& signos) {
    // At least three characters in four are digits, so many texts are real numbers and the rest
    // are near misses. `signos` must begin with the ten digits, because the common pick takes only
    // its first ten characters.
    QStringList r;
    for (int i = 0; i < 20000; ++i) {
        QString t;
        for (int n = int(azar() % 20); n > 0; --n)
            t += signos[int(azar() % (azar() % 4 == 0 ? signos.size() : 10))];
        r << t;
    }
    return r;
}

// The byte paths of the stored values print what the text paths print, or
// leave it to them: every mask of the listings over edge cases (rounding,
// carries, negatives, 15 digits and more, zeros, empties, no numbers) and
// random digits, signs, dots and blanks; dates valid, invalid and not dates.
TEST(AyudasListado, MontoYFechaAsciiComoSusTextos) {
    QStringList valores{"",
                        "0",
                        "-0",
                        "0.4",
                        "0.5",
                        "-0.4",
                        "-0.5",
                        "9.5",
                        "99.5",
                        "999.49",
                        "999.5",
                        "-999.5",
                        "1500",
                        "1500.5",
                        "00012",
                        "-00012.6",
                        "12.",
                        ".5",
                        "-",
                        "1e3",
                        "+7",
                        " 7",
                        "7 ",
                        "abc",
                        "1,500",
                        "12345678901234.5",
                        "99999999999999.5",
                        "999999999999999",
                        "1000000000000000",
                        "-999999999999999.4",
                        "123456789012345.6",
                        "5.55",
                        "2.5.1",
                        "--1",
                        "1-"};
    // A fixed seed, so that a failing text turns up again in the next run.
    std::mt19937 azar(2018);
    valores << azarosos(azar, "0123456789-. ");
    const char* const mascaras[] = {"###,###,##0",
                                    "###,###,###,###",
                                    "######,###,###",
                                    "############",
                                    "############,###",
                                    "##############0",
                                    "###,###,###,###.#0",
                                    "##0.#0",
                                    "###,##0.00",
                                    "#,##0;(#,##0)",
                                    "00",
                                    ",##0",
                                    ".00",
                                    "#.#",
                                    "000.000",
                                    "#,##0.0#",
                                    ",.##",
                                    "##0.#0%",
                                    "#.##.#",
                                    "0.00,0",
                                    "###.0000"};
    char b[32];
    // `n` receives the length of the text in `b`; `dados` counts the pairs that the byte path
    // accepted.
    int n = 0, dados = 0;
    for (const char* m : mascaras)
        for (const QString& v : valores)
            if (MontoAscii(v.toStdString(), m, b, n)) {
                // A refusal is no error, since the caller then uses the text path. Only accepted
                // values are compared.
                ++dados;
                EXPECT_EQ(QString::fromLatin1(b, n), Monto(v, m)) << m << " " << v.toStdString();
            }
    // Without this floor a MontoAscii that refused everything would pass. The 21 masks and more
    // than 20,000 values make over 420,000 pairs.
    EXPECT_GT(dados, 60000);
    // Declined only where the mask or the value is not a plain whole one.
    EXPECT_TRUE(MontoAscii("1234567.5", "###,###,##0", b, n));
    EXPECT_EQ(std::string(b, size_t(n)), "1,234,568");
    // Rounding carries through every digit: -999.5 becomes -1000, one digit longer than the number
    // it came from.
    EXPECT_TRUE(MontoAscii("-999.5", "############", b, n));
    EXPECT_EQ(std::string(b, size_t(n)), "-1000");
    // The text path prints nothing for a zero under this mask, and the byte path leaves that case
    // to it.
    EXPECT_FALSE(MontoAscii("0", "######,###,###", b, n));
    EXPECT_TRUE(MontoAscii("-1234.565", "###,###,###,###.#0", b, n));
    EXPECT_EQ(std::string(b, size_t(n)), "-1,234.57");
    // A percent sign in the mask is more than plain digits and separators, so it is refused
    // whatever the value.
    EXPECT_FALSE(MontoAscii("1500", "##0.#0%", b, n));

    QStringList fechas{"2018-03-15",
                       "2018-03-15 00:00:00",
                       "2018-03-15T10:20:00",
                       "2018-02-29",
                       "2016-02-29",
                       "2018-02-30",
                       "2018-0a-15",
                       "2018-03-15X",
                       "+018-03-15",
                       "2018-3-15",
                       "15.3.18",
                       "",
                       "2018-13-01",
                       "0000-01-01"};
    // The ranges run past the calendar on purpose: months from 0 to 13 and days from 0 to 32,
    // besides days that only some months have.
    for (int i = 0; i < 5000; ++i)
        fechas << QString("%1-%2-%3")
                      .arg(azar() % 3000, 4, 10, QChar('0'))
                      .arg(azar() % 14, 2, 10, QChar('0'))
                      .arg(azar() % 33, 2, 10, QChar('0'));
    for (const QString& f : fechas) {
        const bool fecha = FechaAscii(f.toStdString(), b);
        // On success `b` holds the ten characters of the date; on refusal the stored text stands,
        // which is what Fecha returns for a text that is no date.
        EXPECT_EQ(fecha ? QString::fromLatin1(b, 10) : f, Fecha(f)) << f.toStdString();
    }
}

// Numero reads every text as QString::toDouble does, to the bit (-0 too):
// edge cases, the whole amounts a mask writes of stored values, and random
// digits, signs and dots.
TEST(AyudasListado, NumeroComoToDouble) {
    // Near misses around plain whole numbers: 15 digits against 16, a sign alone, blanks, an
    // exponent, separators, digits that are not ASCII, and the names of infinity and NaN.
    QStringList textos{"",
                       "0",
                       "-0",
                       "-",
                       "00012",
                       "999999999999999",
                       "1000000000000000",
                       "-999999999999999",
                       "12.5",
                       "-3.",
                       ".5",
                       "1e3",
                       "+7",
                       " 7",
                       "7 ",
                       "(12)",
                       "1,500",
                       "abc",
                       "١٢",
                       "0x10",
                       "inf",
                       "nan"};
    // Texts as a mask really leaves them, including those it passes through unchanged, such as
    // "abc".
    for (const char* v : {"0", "0.5", "-0.4", "-0.5", "2.5", "-2.5", "12345678901234.5",
                          "99999999999999.9", "1e20", "-1500.49", "abc", ""})
        textos << Monto(v, "##############0");
    std::mt19937 azar(2018);
    textos << azarosos(azar, "0123456789-.");
    for (const QString& t : textos) {
        const double esperado = t.toDouble(), dado = Numero(t);
        // Compares the bytes because == would take -0 and 0 for equal and would never find a NaN
        // equal to itself.
        EXPECT_EQ(std::memcmp(&esperado, &dado, sizeof dado), 0) << t.toStdString();
        // The view points into a temporary string that lives until the end of this statement, long
        // enough for Numero to return its double.
        const double deBytes = Numero(std::string_view(t.toStdString()));
        EXPECT_EQ(std::memcmp(&esperado, &deBytes, sizeof deBytes), 0) << t.toStdString();
    }
}

// The limits of a row's texts found at once as one by one: edge cases
// (texts at one x, blank ones, on other lines, at a rule, past the edge)
// and random rows.
TEST(AyudasListado, LimitesComoUnoPorUno) {
    // One row of texts: where the ink of each begins and ends, the offset of its line, the rules
    // that cross the row and the sheet's edge. The three vectors of texts run in parallel.
    struct Fila {
        std::vector<int> desde, hasta, linea, reglas;
        int borde;
    };
    std::vector<Fila> filas{
        {{190, 190, 1500, 900}, {700, 400, 1600, 900}, {0, 0, 0, 0}, {1400, 2000}, 11906},
        {{190, 1500, 300}, {2000, 1700, 800}, {0, 270, 0}, {}, 11906},
        {{5000, 5000, 5000}, {5000, 6000, 5500}, {0, 0, 0}, {5000}, 5200},
        {{12000, 100}, {12500, 12100}, {0, 0}, {100, 12000}, 11906},
        {{}, {}, {}, {}, 11906},
        {{300}, {300}, {0}, {}, 11906},
    };
    std::mt19937 azar(2018);
    for (int i = 0; i < 3000; ++i) {
        Fila f;
        const int n = int(azar() % 40);
        for (int k = 0; k < n; ++k) {
            // Texts and rules share a grid of 300, so that equal positions, the delicate case for
            // a comparison of limits, come up often.
            const int d = int(azar() % 40) * 300;
            f.desde.push_back(d);
            // One text in five has no ink: its end equals its start. Others turn out so when the
            // random width is 0.
            f.hasta.push_back(azar() % 5 == 0 ? d : d + int(azar() % 20) * 200);
            f.linea.push_back(int(azar() % 3) * 270);
        }
        for (int r = int(azar() % 6); r > 0; --r) f.reglas.push_back(int(azar() % 40) * 300);
        // The rules are passed in ascending order, as in the rows written by hand.
        std::sort(f.reglas.begin(), f.reglas.end());
        f.borde = azar() % 2 ? 11906 : 16838;
        filas.push_back(f);
    }
    for (const Fila& f : filas) {
        const int n = int(f.desde.size());
        // The spare element keeps the buffer from being empty for a row without texts.
        std::vector<int> limites(size_t(n) + 1);
        Limites(f.desde.data(), f.hasta.data(), f.linea.data(), n, f.reglas, f.borde,
                limites.data());
        for (int k = 0; k < n; ++k) {
            // A blank text has nothing to shrink, so its limit is not compared.
            if (f.desde[size_t(k)] == f.hasta[size_t(k)]) continue;
            ASSERT_EQ(limites[size_t(k)], Limite(k, f.desde.data(), f.hasta.data(), f.linea.data(),
                                                 n, f.reglas, f.borde))
                << "text " << k << " of " << n;
        }
    }
    // By hand: the next ink on its line, the first rule after it, the edge.
    const Fila& a = filas[0];
    std::vector<int> l(4);
    Limites(a.desde.data(), a.hasta.data(), a.linea.data(), 4, a.reglas, a.borde, l.data());
    EXPECT_EQ(l[0], 1400);  // the rule before the next text
    EXPECT_EQ(l[1], 1400);
    EXPECT_EQ(l[2], 2000);
    const Fila& b = filas[1];
    Limites(b.desde.data(), b.hasta.data(), b.linea.data(), 3, b.reglas, b.borde, l.data());
    EXPECT_EQ(l[0], 300);  // the next text on its line, not the one below
    // Alone on its line and with no rules, this text may run to the edge.
    EXPECT_EQ(l[1], 11906);
}

// ------------------------------------------------------------- lookups

TEST_F(Listados, DescTipoDocPorCodigoDeDosDigitos) {
    base().ejecuta("DELETE FROM PARAM WHERE Numero = '044'");
    const auto fila = [](const QString& arg, const QString& corto, QChar marca) {
        // Lays out an entry by position: the long name in the first 31 characters, the short name
        // in the next 11 and the mark as character 82.
        QString f = QString("NOMBRE LARGO").leftJustified(31, ' ') + corto.leftJustified(11, ' ');
        f = f.leftJustified(81, ' ') + marca;
        base().ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', ?, ?)",
                       {arg, f});
    };
    fila("6", " RUC ", '1');
    // The mark is 0 and not 1, so this entry exists but its name must not be given.
    fila("1", "DNI", '0');
    fila("0", "CERO", '1');
    fila("99", "NOVENTA", '1');
    fila("A", "LETRA", '1');
    struct Caso {
        QString codigo, nombre;
    };
    // Codes match by number, so 6, 06 and a blank with 6 find the same entry. The bare texts "0"
    // and "99" have fixed names that win over the table, while "00" and "099" do reach their
    // entries.
    const Caso casos[] = {
        {"6", "RUC"},   {"06", "RUC"},         {" 6", "RUC"},      {"1", ""},
        {"7", ""},      {"0", "OTROS"},        {"00", "CERO"},     {" 0", "CERO"},
        {"A", "LETRA"}, {"99", "CONSOLIDADO"}, {"099", "NOVENTA"}, {"", ""},
    };
    LecturasUnaVez una;
    for (const Caso& c : casos)
        EXPECT_EQ(DescTipoDoc(ctx(), c.codigo), c.nombre) << c.codigo.toStdString();
}

// The job's index of a group answers every code as the walk of its rows does.
TEST_F(Listados, DescTipoDocIndexadaComoSinIndice) {
    base().ejecuta("DELETE FROM PARAM WHERE Numero = '044'");
    for (const char* arg : {"6", "1", "0", "99", "A", "07", "7", "42", "100", "007", "5 "}) {
        // 31 characters and then 50 put the mark in the same place as above. Entries starting with
        // 1, here 1 and 100, get mark 0 and must give no name.
        const QString f = QString("NOMBRE").leftJustified(31, ' ') +
                          QString("T%1").arg(arg).leftJustified(50, ' ') +
                          (arg[0] == '1' ? '0' : '1');
        base().ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', ?, ?)",
                       {arg, f});
    }
    // Codes of 15 and 16 characters that still mean 7, together with blanks and letters, probe
    // where the index stops treating a code as a small number.
    QStringList codigos{"", "A", " 7", "7 ", "0A", QString(14, '0') + "7", QString(15, '0') + "7"};
    for (int c = 0; c <= 120; ++c)
        for (const char* ceros : {"", "0", "00"}) codigos << ceros + QString::number(c);
    QStringList sinIndice;
    // These answers must be taken before `una` exists, because from then on the lookups go through
    // the index.
    for (const QString& c : codigos) sinIndice << DescTipoDoc(ctx(), c);
    LecturasUnaVez una;
    for (qsizetype i = 0; i < codigos.size(); ++i)
        EXPECT_EQ(DescTipoDoc(ctx(), codigos[i]), sinIndice[i]) << codigos[i].toStdString();
    // Seven codes mean 7: "7", "07", "007", the two with a blank and the two long ones. All are
    // answered by the entry 007, which comes before 07 and 7 in text order.
    EXPECT_EQ(sinIndice.count("T007"), 7);
}

TEST_F(Listados, DescParam848058Y059) {
    base().ejecuta("DELETE FROM PARAM WHERE Numero = '848'");
    base().ejecuta(
        "INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('848', '3', ?), ('848', '12', ?)",
        {QString("  MAQUINARIA").leftJustified(40, 'x'), QString("EDIFICIOS")});
    // The text is two blanks, ten letters and 28 x. Its first 30 characters are kept and then
    // trimmed, which leaves 18 x after the name. The code matches by number: "03" finds "3".
    EXPECT_EQ(DescParam848(ctx(), "03"), "MAQUINARIA" + QString(18, 'x'));
    EXPECT_EQ(DescParam848(ctx(), " 12 "), "EDIFICIOS");
    EXPECT_EQ(DescParam848(ctx(), "4"), "");
    struct Caso {
        QString (*f)(const esquema::ContextoDeclaracion&, const QString&);
        QString codigo, abreviatura;
    };
    // The first three characters, trimmed: "JR JIRON" gives "JR", and " PJ PUEBLO JOVEN" gives
    // "PJ". Here codes are texts, so " 1" finds nothing, but case is ignored and "CA" finds "ca".
    // A quote as code is simply not found.
    const Caso casos[] = {
        {DescParam058, "01", "AV."}, {DescParam058, "1", "JR"}, {DescParam058, " 1", ""},
        {DescParam058, "CA", "CAL"}, {DescParam058, "02", ""},  {DescParam059, "01", "URB"},
        {DescParam059, "02", "PJ"},  {DescParam059, "'", ""},
    };
    for (const Caso& c : casos) {
        const QString r = c.f(ctx(), c.codigo);
        EXPECT_EQ(r, c.abreviatura) << c.codigo.toStdString();
        EXPECT_LE(r.size(), 3);
    }
}

TEST_F(Listados, DescContratoDeLaDeclaracion) {
    // The same contract code is stored for this declaration and for two sent ones, each with its
    // own name, so a lookup that ignored the correlative would return the wrong one.
    pruebas::InsertaFila(base(), "FKZACOLCAB",
                         {{"cod_contrato", "7"}, {"des_contrato", " CONSORCIO NORTE "}});
    pruebas::InsertaFila(base(), "FKZACOLCAB",
                         {{"cod_contrato", "O'8"}, {"des_contrato", "CON COMILLA"}});
    pruebas::InsertaFila(
        base(), "FKZACOLCAB",
        {{"doc_id_d", "20999999999"}, {"cod_contrato", "9"}, {"des_contrato", "DE OTRO"}});
    pruebas::InsertaFila(base(), "HFKZACOLCAB",
                         {{"correl", "002"}, {"cod_contrato", "7"}, {"des_contrato", "ENVIADO"}});
    pruebas::InsertaFila(
        base(), "HFKZACOLCAB",
        {{"correl", "001"}, {"cod_contrato", "7"}, {"des_contrato", "OTRO ENVIO"}});
    // The name comes back trimmed, and a code with a quote in it is found like any other. Contract
    // 9 exists only under another document number, so it has no name here.
    EXPECT_EQ(DescContrato(ctx(), "7"), "CONSORCIO NORTE");
    EXPECT_EQ(DescContrato(ctx(), "O'8"), "CON COMILLA");
    EXPECT_EQ(DescContrato(ctx(), "9"), "");
    EXPECT_EQ(DescContrato(ctx(), "8"), "");
    EXPECT_EQ(DescContrato(ctx("002"), "7"), "ENVIADO");
    // Nothing was stored for correlative 003, and the lookup does not fall back on the plain table
    // or on another correlative.
    EXPECT_EQ(DescContrato(ctx("003"), "7"), "");
}

TEST(DescripcionesFijas, TablaDeCasos) {
    struct Caso {
        QString obtenido, esperado;
    };
    // These lookups need no database and compare the whole text: lower case, a leading zero or a
    // trailing blank finds nothing. The asset class depends on both arguments, so "3" has a name
    // under "1" but none under "4". The outer blanks in the two rental texts belong to the result.
    const Caso casos[] = {
        {DescCategoriaVeh("A3"), "A3 : 1501 a 2000 cc"},
        {DescCategoriaVeh("A4"), "A4 : más de 2000 cc"},
        {DescCategoriaVeh("B.14"), "B.14"},
        {DescCategoriaVeh("a2"), ""},
        {DescCategoriaVeh("A1"), ""},
        {DescCategoriaVeh("A2 "), ""},
        {DescCondicionVeh("3"), "Cedido en uso"},
        {DescCondicionVeh("03"), ""},
        {DescTipoBienAlq("2"), "Predios "},
        {DescTipoBienAlq("3"), " Distinto a predios"},
        {DescTipoBienAlq(""), ""},
        {DescAsignacionVeh("1"), "Dirección"},
        {DescAsignacionVeh("4"), ""},
        {DescClaseBien("4", "1"), "Otros"},
        {DescClaseBien("1", "3"), "Concesión mínera"},
        {DescClaseBien("4", "3"), ""},
        {DescClaseBien("1", "2"), ""},
        {DescClaseBien("1", " 1"), ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtenido, c.esperado);
}

}  // namespace
