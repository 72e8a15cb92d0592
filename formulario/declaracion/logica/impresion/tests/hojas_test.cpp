/*
 * Checks the main pages of the printed declaration, its donation pages and the information page,
 * and the cell and number rules they are built on. The page tests put rows in the database and
 * values in the global print state, print to a file and compare each page with a stored one or
 * look for certain lines in it. Since that state outlives a test, the fixture resets it before and
 * after each one. The later tests need no database: they compare the quick ways of writing a
 * number or code with the general ones, which must give the same text. Code that changes a rule
 * and a page has to satisfy both groups.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "comun/datos/datos.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/complementaria.h"
#include "formulario/declaracion/logica/impresion/descripciones.h"
#include "formulario/declaracion/logica/impresion/hoja.h"
#include "formulario/declaracion/logica/impresion/paginas.h"
#include "formulario/declaracion/logica/impresion/secuencia.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

namespace {

using namespace impresion_declaracion;
namespace imp = impresion;

// The fixture copies it into imp::RucReporte and ctx() passes it on, so that whole printouts and
// direct calls to a page look at the same declaration.
const QString kRuc = "20100000001";
// KOLPA_REESCRIBE_PAGINAS=1 rewrites the page files from what the printout writes.
const bool kReescribe = qEnvironmentVariableIsSet("KOLPA_REESCRIBE_PAGINAS");

// Fixture for the page tests. Imprime runs a whole report and gives its pages; other tests open a
// report themselves, call one page function and read the file. In both ways the input is the
// tables, the variables of impresion and the box values in imp::CasillasReporte.
class Hojas : public pruebas::SuiteInstalada {
protected:
    // Runs once for the suite, after the base class, whose database it changes. The code tables
    // are emptied first, so that the names printed are the ones below.
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        datos::Base& db = suite().base();
        db.ejecuta(
            "DELETE FROM PARAM WHERE Numero IN ('004', '030', '031', '001', '044', '862', '863')");
        // Some of these texts are fixed columns in one string. A bank row has its long name and
        // then, at a fixed place, the short one that DescBanco returns: "CREDITO" for 02. The
        // document types do the same, with the short name after 31 characters. The province is
        // longer than the 25 characters that are printed of it.
        const QStringList filas[] = {
            {"004", "02", "BANCO DE CREDITO DEL PAIS            CREDITO     15"},
            {"004", "11", "BANCO CONTINENTAL                    CONTINENTAL 15"},
            {"030", "15", "LIMA"},
            {"031", "1501", "PROVINCIA DE LIMA METROPOLITANA CON NOMBRE LARGO"},
            {"001", "150101", "LIMA CERCADO"},
            {"044", "6", "REG. UNICO DE CONTRIBUYENTES   RUC"},
            {"044", "1", "DOC. NACIONAL DE IDENTIDAD     DNI"},
            {"044", "0", "OTROS TIPOS DE DOCUMENTOS      OTROS"},
            {"862", "1", "DINERO"},
            {"862", "2", "BIENES"},
            {"862", "4", "SERVICIOS"},
            {"863", "1", "GOBIERNO"},
            {"863", "2", "ENTIDADES"},
        };
        for (const QStringList& f : filas)
            db.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {f[0], f[1], f[2]});
        // Document types the listings name: flagged at character 82.
        for (const auto& [codigo, nombre] : {std::pair{"4", "CARNET EXT."}, {"7", "PASAPORTE"}})
            db.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', ?, ?)",
                       {codigo, QString("DOCUMENTO").leftJustified(31) +
                                    QString(nombre).leftJustified(50) + "1"});
    }
    // The report variables come after ReiniciaEstado, which resets the state they are part of.
    // Tables are emptied in pairs, the stored one and its H twin for sent declarations; a table
    // used by a new test has to be added to the list.
    void SetUp() override {
        imp::ReiniciaEstado();
        RestableceHojas();
        for (const char* t :
             {"CAB", "HCAB", "DET", "HDET", "SPOOL", "FKZIDONAC", "HFKZIDONAC", "FKXEDESMEDROS",
              "HFKXEDESMEDROS", "FKXEREGALIAS", "HFKXEREGALIAS", "FKXUREOEMP", "HFKXUREOEMP"})
            base().ejecuta(QString("DELETE FROM ") + t);
        imp::RucReporte = kRuc;
        imp::RazonSocialReporte = "EMPRESA DE PRUEBA S.A.";
        imp::ModoReporte = 2;
    }
    // Puts the global sheets and print state back, so that tests outside this fixture do not meet
    // this one's values.
    void TearDown() override {
        RestableceHojas();
        imp::ReiniciaEstado();
    }
    static datos::Base& base() { return db(); }
    // Context for calling page functions directly. Without a correlative it stands for the stored
    // declaration.
    static esquema::ContextoDeclaracion ctx(const QString& correl = QString()) {
        return esquema::ContextoDeclaracion::Para(base(), kRuc, "2018", "0KZO", correl);
    }
    // Adds one row for each box and value. With an empty correlative the field is left out of the
    // row, as in the tables of stored declarations.
    static void Casillas(const QString& tabla, const std::vector<std::pair<int, QString>>& v,
                         const QString& correl = QString()) {
        for (const auto& [c, valor] : v) {
            QVariantMap f{{"casilla", QString::number(c)}, {"i_valor", valor}};
            if (!correl.isEmpty()) f["correl"] = correl;
            pruebas::InsertaFila(base(), tabla, f);
        }
    }
    // Writes the report and gives it split into pages (at the page breaks).
    static QList<QByteArray> Imprime(bool enviada) {
        // One file name for all printouts: each call replaces the file of the one before, so the
        // pages are read at once and returned as a copy.
        const QString archivo = "00000001.PRN";
        Programa p{base(), enviada, "2018", "0KZO", suite().reportes(), archivo};
        // Created before the printout so that its messages are caught. There must be none when it
        // succeeds.
        mensajes::GrabadoraInstalada grabadora;
        EXPECT_TRUE(ImprimeReporte(p));
        EXPECT_TRUE(grabadora->textos().isEmpty()) << grabadora->textos().join("|").toStdString();
        return Paginas(pruebas::LeeArchivo(suite().reportes() + "/" + archivo));
    }
    // The break line is the first line of the page it opens, and item 0 is what comes before the
    // first break. The carriage return stays on each line after the split, so the pages keep their
    // exact bytes. Inside this class the name hides the Paginas() that anexos_test.cpp uses for
    // the page indexes.
    static QList<QByteArray> Paginas(const QByteArray& todo) {
        QList<QByteArray> paginas{QByteArray()};
        for (const QByteArray& l : todo.split('\n')) {
            if (l.isEmpty()) continue;
            if (l == "pNuevaHoja\r") paginas << QByteArray();
            paginas.last() += l + '\n';
        }
        return paginas;
    }
    // Each page equals its file, byte for byte.
    static void ComparaConArchivos(const QString& nombre, const QList<QByteArray>& paginas) {
        const QDir dir(CARPETA_PAGINAS);
        // All the pages are compared here, from the first one. When the files are rewritten, each
        // page is saved as printed and nothing is compared, so the new files have to be read
        // before they are kept.
        for (int i = 0; i < paginas.size(); ++i) {
            const QString ruta = dir.filePath(QString("%1.hoja%2.prn").arg(nombre).arg(i));
            if (kReescribe) {
                QFile f(ruta);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(paginas[i]);
                continue;
            }
            EXPECT_EQ(pruebas::LeeArchivo(ruta), paginas[i]) << ruta.toStdString();
        }
        // A printout with fewer pages would pass the loop, which goes over the printed ones only.
        // With 5 pages, 0 to 4, a file for page 5 shows that one was lost. Rewriting does not
        // delete it.
        if (!kReescribe) {
            EXPECT_FALSE(QFile::exists(
                dir.filePath(QString("%1.hoja%2.prn").arg(nombre).arg(paginas.size()))));
        }
    }
};

// A stored declaration of the first chart, paid in cash.
TEST_F(Hojas, PlanUnoAlmacenadaEnEfectivo) {
    // The null bank is what makes it a cash payment: LeeChequeBanco finds a cheque only when there
    // is a bank.
    pruebas::InsertaFila(base(), "CAB", {{"bcolibrad", QVariant()}});
    // Among the values are amounts of 13 digits, which with their separators need 17 characters or
    // more and do not fit a cell of 16, texts that are empty or blank, negatives, and a
    // coefficient with its own decimals. Box 870 is 1 here and 2 in the next test.
    Casillas("DET", {{870, "1"},
                     {300, "1500"},
                     {301, "-1500"},
                     {302, "0"},
                     {309, "999"},  // not printed in chart 1
                     {317, "1234567890123"},
                     {330, "-1234567890123"},
                     {334, "77"},
                     {342, "250000"},
                     {358, "1250000"},
                     {466, "300"},
                     {467, ""},
                     {100, "120000"},
                     {113, "35400"},
                     {137, "1"},
                     {138, "-20"},
                     {610, "0.0150"},
                     {686, "  "},
                     {142, "15"},
                     {505, "35415"},
                     {565, "12"},
                     {180, "35415"},
                     {181, "12"},
                     {155, "1000"},
                     {213, "1"},
                     {803, "1"},
                     {816, "1"},
                     {880, "1"},
                     {810, ""},
                     {809, "0"},
                     {811, "0"},
                     {812, "150101"},
                     {223, "1500"},
                     {819, "0"}});
    // Box 819 is "0", so this donation must not print. If it did, there would be a sixth page.
    pruebas::InsertaFila(base(), "FKZIDONAC", {{"tip_donacion", "1"}, {"mto_donacion", "10"}});
    const auto paginas = Imprime(false);
    EXPECT_EQ(paginas.size(), 5);
    EXPECT_EQ(imp::PaginaReporte, 4);
    ComparaConArchivos("plan1_efectivo", paginas);
}

// A sent declaration of the second chart, paid by cheque, whose donations
// take a second page, with letter types.
TEST_F(Hojas, PlanDosEnviadaConChequeYDonaciones) {
    // The bank is there but the cheque number is null, so the pages are made for a cheque without
    // a number.
    pruebas::InsertaFila(base(), "HCAB",
                         {{"correl", "003"},
                          {"bcolibrad", "02"},
                          {"nrocheque", QVariant()},
                          {"norden", 987654},
                          {"control", "CTRL-77"}});
    // Another sending with another bank. If the reading did not keep to the correlative,
    // CONTINENTAL could take the place of CREDITO.
    pruebas::InsertaFila(base(), "HCAB", {{"correl", "001"}, {"bcolibrad", "11"}});
    Casillas("HDET", {{870, "2"},    {359, "800"},  {390, "-15"}, {401, "5"},  {412, "5"},
                      {426, "795"},  {464, "-100"}, {493, "7"},   {146, "10"}, {165, "3"},
                      {156, "4500"}, {160, "-1"},   {213, "2"},   {816, "2"},  {880, "0"},
                      {810, "1"},    {811, "1"},    {812, "  "},  {819, "1"},  {227, "5500"}},
             "003");
    // Box 359 again, with a text that would show at once in place of 800.
    Casillas("HDET", {{359, "otra"}}, "001");
    // Both must be set before printing, and they match the row added above, "003" with its
    // control. The other sending has neither.
    imp::CorrelReporte = "003";
    imp::ControlReporte = "CTRL-77";
    // 40 donations: 38 fill the first page and 2 go on the second. The pages are then 0 to 3,
    // donations on 4 and 5, and the information page 6, which is 7 in all.
    for (int i = 0; i < 40; ++i) {
        // Even rows have the letter type B1 and odd ones the digit 1. In a sent declaration
        // CodigoModalidad treats the two differently.
        const bool letra = i % 2 == 0;
        // Modality 12 falls on every fourth row, and the even rows between have 2, so B1 meets
        // both. Document type 6 comes on each third row and 1 on the others, row 5 has no name,
        // and the month runs from 01 to 12. The amounts go from 235567 to 274567, so a row out of
        // place changes the bytes.
        QVariantMap f{
            {"correl", "003"},
            {"tip_donacion", letra ? "B1" : "1"},
            {"tip_modalidad", i % 4 == 0 ? 12 : 2},
            {"tip_documento", i % 3 == 0 ? 6 : 1},
            {"num_documento", QString("2060%1").arg(i, 7, 10, QChar('0'))},
            {"des_nom_razon", i == 5 ? QVariant() : QString("DONATARIO NUMERO %1").arg(i)},
            {"fec_donacion", QString("2018-%1-15").arg(i % 12 + 1, 2, 10, QChar('0'))},
            {"mto_donacion", QString::number(1000 * (i + 1) + 234567)}};
        pruebas::InsertaFila(base(), "HFKZIDONAC", f);
    }
    const auto paginas = Imprime(true);
    EXPECT_EQ(paginas.size(), 7);
    EXPECT_EQ(imp::PaginaReporte, 6);
    // The test does not set this variable. The printout fills it from norden in the HCAB row, a
    // number that comes out as text.
    EXPECT_EQ(imp::NumeroOrden, "987654");
    ComparaConArchivos("plan2_cheque_enviada", paginas);
}

// A declaration without box rows nor header.
TEST_F(Hojas, SinCasillas) {
    // SetUp has emptied the tables, so all the cells take their form for an empty value. The
    // donation pages are missing, as they need box 819.
    const auto paginas = Imprime(false);
    EXPECT_EQ(paginas.size(), 5);
    ComparaConArchivos("sin_casillas", paginas);
}

// A sent declaration with the information boxes filled, 51 impairment rows
// (two pages), royalties and reorganised companies; rows of another
// correlative and of another box stay out.
TEST_F(Hojas, EnviadaConDesmedrosRegaliasYReorganizadas) {
    // The rows are stored under "002", and those under "001" must stay out.
    const QString correl = "002";
    pruebas::InsertaFila(base(), "HCAB", {{"correl", correl}, {"bcolibrad", QVariant()}});
    // 823 holds " 1" with a blank, which is not the "1" that counts as yes. Boxes 252 to 256 hold
    // one mail address in pieces, which the page puts together. 239 is a date without separators.
    Casillas("HDET", {{870, "1"},       {822, "1"},     {820, "0"},        {823, " 1"},
                      {228, "3"},       {233, "1"},     {239, "20180315"}, {278, "4"},
                      {824, "SI"},      {815, "PEREZ"}, {814, "JUAN"},     {207, "12345678"},
                      {211, "04-1234"}, {252, "conta"}, {253, "dor@"},     {254, "empresa"},
                      {255, ".com"},    {256, ".pe"},   {250, "4411234"},  {661, "1"},
                      {662, "1500"},    {293, "2"},     {701, "5"},        {702, "0.25"},
                      {713, "20100101"}},
             correl);
    // One row more than fits on a page, so the 51st must open a second one.
    for (int i = 0; i < 51; ++i) {
        // The first rows carry one case each: row 1 a long court name, row 2 an amount of 0, row 3
        // no name. The document type runs through 4, 7 and 0; only the first two have the flag
        // that gives them a name in the listings.
        QVariantMap f{{"correl", correl},
                      {"num_corr_desm", i + 1},
                      {"ind_destruccion", i % 2 + 1},
                      {"tip_documento", i % 3 == 0   ? 4
                                        : i % 3 == 1 ? 7
                                                     : 0},
                      {"num_documento", QString("D%1").arg(i, 8, 10, QChar('0'))},
                      {"des_ape_nom", i == 3 ? QVariant() : QString("RESPONSABLE %1").arg(i)},
                      {"id_juzg_paz", i == 1 ? "JUZGADO DE PAZ 12345" : "J" + QString::number(i)},
                      {"fec_com_vorka", "2018-02-01"},
                      {"fec_destruccion", QString("2018-%1-10").arg(i % 12 + 1, 2, 10, QChar('0'))},
                      {"mto_desmedro", i == 2 ? "0" : QString::number(1500 + i * 1000)}};
        // A null date, in a row whose other fields are filled.
        if (i == 4) f["fec_com_vorka"] = QVariant();
        pruebas::InsertaFila(base(), "HFKXEDESMEDROS", f);
    }
    // Same table, other correlative: its name would show in the listing if the filter were lost.
    pruebas::InsertaFila(base(), "HFKXEDESMEDROS",
                         {{"correl", "001"}, {"num_corr_desm", 1}, {"des_ape_nom", "OTRO ENVIO"}});
    // Again types 4, 7 and 0, with a name of 41 characters, a null one, and amounts with decimals
    // and below one.
    const std::tuple<int, const char*, QVariant, const char*> regalias[] = {
        {4, "R1", "BENEFICIARIO CON UN NOMBRE DE CUARENTA CA", "1500.25"},
        {7, "R2", QVariant(), "0.5"},
        {0, "R3", "OTRO", "1500"},
    };
    for (const auto& [tipo, doc, nombre, monto] : regalias)
        pruebas::InsertaFila(base(), "HFKXEREGALIAS",
                             {{"correl", correl},
                              {"tip_documento", tipo},
                              {"num_documento", doc},
                              {"des_ape_nom", nombre},
                              {"fec_contrato", "2018-06-30"},
                              {"mto_regalia", monto}});
    // Names of the companies. The first row has both a company name and a person's names, whose
    // text says that they are not to be printed. The second and third have a blank and a null
    // company name, so the person's names stand in, one of them without the second surname. The
    // fourth has no name at all, and the last belongs to box 279.
    const std::tuple<const char*, const char*, QVariant, QVariant, QVariant, QVariant> reorg[] = {
        {"278", "20111111111", "EMPRESA ABSORBIDA S.A.", "NO", "SE", "IMPRIME"},
        {"278", "10222222222", "   ", "GARCIA", "LOPEZ", "MARIA ELENA"},
        {"278", "10333333333", QVariant(), "QUISPE", QVariant(), "ANA"},
        {"278", "10444444444", QVariant(), QVariant(), QVariant(), QVariant()},
        {"279", "20555555555", "DE OTRA CASILLA", QVariant(), QVariant(), QVariant()},
    };
    for (const auto& [cas, ruc, razon, pat, mat, nom] : reorg)
        pruebas::InsertaFila(base(), "HFKXUREOEMP",
                             {{"correl", correl},
                              {"casilla", cas},
                              {"nro_ruc", ruc},
                              {"des_razon", razon},
                              {"des_ape_pat", pat},
                              {"des_ape_mat", mat},
                              {"des_nombres", nom}});
    // Set after the rows but before Imprime, which reads it to choose the sending.
    imp::CorrelReporte = correl;
    const auto paginas = Imprime(true);
    // Pages 0-3, the information page 4, impairment 5-6, royalties 7,
    // reorganised companies 8.
    EXPECT_EQ(paginas.size(), 9);
    // The last index of 9 pages that count from 0.
    EXPECT_EQ(imp::PaginaReporte, 8);
    // The test does not set this one either; the printout takes it from the flag in Programa.
    EXPECT_TRUE(imp::DeclaracionEnviada);
    ComparaConArchivos("enviada_desmedros_regalias", paginas);
}

// The first index is the one after the general data pages: 4, or after
// the last donations page.
TEST_F(Hojas, LaHojaComplementariaSigueALosDatosGenerales) {
    // Box 819, the number of donations and the index of the information page that follows from
    // them.
    struct Caso {
        QString cas819;
        int donaciones;
        int pagina;
    };
    // Without donation pages the information page is 4. One donation takes page 4 and moves it to
    // 5. With 39 there are two pages, 38 rows and 1, so it moves to 6.
    const Caso casos[] = {{"", 0, 4}, {"1 ", 0, 4}, {"01", 0, 4}, {"1", 1, 5}, {"1", 39, 6}};
    for (const Caso& c : casos) {
        // The cases run in one test, so SetUp does not clean between them and the rows of the last
        // case have to go here.
        base().ejecuta("DELETE FROM DET");
        base().ejecuta("DELETE FROM FKZIDONAC");
        Casillas("DET", {{819, c.cas819}});
        for (int i = 0; i < c.donaciones; ++i)
            pruebas::InsertaFila(base(), "FKZIDONAC", {{"num_documento", QString::number(i)}});
        const auto paginas = Imprime(false);
        EXPECT_EQ(imp::PaginaReporte, c.pagina) << c.cas819.toStdString() << c.donaciones;
        const QByteArray& ultima = paginas.last();
        // The information page must set its own orientation, V, because the first donation page
        // switches to H and the following pages would keep it.
        EXPECT_TRUE(ultima.startsWith("pNuevaHoja\r\n<!Orientacion!>V<!/Orientacion!>\r\n"));
        // The number at the end of the line has to be the moved index as well, and not a fixed 4.
        EXPECT_TRUE(ultima.contains("|MINERIA E HIDROCARBUROS|True|8|" +
                                    QByteArray::number(c.pagina) + "|"));
    }
}

// Rows written again on other pages with other values give Escribe's bytes:
// fixed texts and boxes made once, labels that change, texts the writer
// writes otherwise (tags, the page break, separators, line ends, accents, a
// surrogate), values that shrink to fit, page breaks after a row, and row
// lists of another shape in between.
TEST_F(Hojas, RepeticionComoEscribe) {
    using hoja::Fila;
    using hoja::Fuente;
    // A cell computed from the context. The bar in its text is on purpose: it is the field
    // separator of the file, so the writer has to change it.
    const auto estado = [](const esquema::ContextoDeclaracion& c) { return "E|" + c.Ejercicio; };
    // The cells of an item row, with its lines, value and extra datum. The places are relative to
    // the top of the row, so the same cells serve for rows at any height.
    const hoja::Tipo bloque{hoja::F(Fuente::Lineas, 300, 50), hoja::B(150, 0, 11000),
                            hoja::F(Fuente::Valor, 9000, 50), hoja::B(8900, 0, 11000),
                            hoja::F(Fuente::Dato, 7000, 50)};
    // The header row mixes cells that stay the same on each page, such as the frame, with ones
    // that change with the row or the box values. A cell taken for fixed by mistake would keep the
    // text of an earlier page.
    const hoja::Tipo cabecera{hoja::F(Fuente::Etiqueta, 300, 50, true, 9),
                              hoja::C(150, 0, 11000, 270),
                              hoja::T(9400, 320, "Monto %E", true),
                              hoja::F(Fuente::Numero, 8550, 50),
                              hoja::F(Fuente::Numero2, 8600, 50),
                              hoja::F(Fuente::Valor2, 9000, 50),
                              hoja::E(estado, 100, 60),
                              hoja::V(5, hoja::Regla::Monto, 9900, 50),
                              hoja::F(Fuente::Dato, 7000, 50)};
    // Index 4 is box 5, which the header cell V(5, ...) reads. Index 6 is box 7, which the header
    // row names only when salto is set.
    imp::CasillasReporte[4] = "1234.5";
    imp::CasillasReporte[6] = "-77";
    // A block of rows: its header's label, its lines, its values, its top.
    const auto filas = [&](const QString& etiqueta, const QStringList& lineas, const QString& valor,
                           int top, bool salto) {
        std::vector<Fila> r;
        // The last number is 7 or 0, so from one block to the next the header's second number
        // changes between a box and none.
        r.push_back({top, &cabecera, etiqueta, 12, salto ? 7 : 0});
        // The item starts 540 below the header. Its amount follows Entero16, while the datum
        // beside it is the same text unformatted.
        Fila item{top + 540, &bloque, {}, 0, 0, hoja::Regla::Entero16};
        item.dato = valor;
        item.lineas = lineas;
        item.salto = salto;
        r.push_back(item);
        // The value gets a 9 at its end, so this row differs from the item: "1500" becomes
        // "15009". Its label has %E, which is filled with the year.
        Fila otro{top + 1080, &hoja::kCasilla, "Línea %E fija", 33};
        otro.dato = valor + "9";
        otro.numero = "N|" + valor.left(1);  // the number text differs too
        r.push_back(otro);
        Fila sinTipo{top + 1350, nullptr};  // a page break alone
        sinTipo.salto = salto;
        r.push_back(sinTipo);
        return r;
    };
    // The second line has a bar, a carriage return and a line feed, characters that would break
    // the line format if they were written as they are.
    const QStringList dos{"Primera línea", "Segunda | con\rfin\nde línea"};
    // The order matters, since the repeated rows build on the block before. First only label and
    // value change, then come texts that look like tags or like the page break, a surrogate pair,
    // the same label twice, another top, and finally lists with one line or none, after which
    // nothing kept from two lines may remain.
    const std::vector<Fila> bloques[] = {
        filas("CONCESION : C-1", dos, "1500", 300, false),
        filas("CONCESION : C-2", dos, "-1,234.5", 300, false),
        filas("CONCESIÓN %E ¦ Ñ", dos, "123456789012345", 300, false),
        filas("<!font!>Courier<!/font!>", dos, "abc", 300, true),
        filas("pNuevaHoja", {"pNuevaHoja", "<!x!>"}, "", 300, false),
        filas("CONCESION : C-3", dos, "7", 300, true),
        filas("CONCESION : C-3", {QString::fromUtf8("cara \xF0\x9F\x98\x80"), "b"}, "8", 300,
              false),
        filas("CONCESION : C-4", dos, "99999999999999", 900, false),
        filas("CONCESION : C-5", dos, "0", 300, false),
        filas("CONCESION : C-5", {"otra"}, "0.5", 300, false),
        filas("CONCESION : C-6", {}, "5", 300, true),
        filas("CONCESION : C-7", {}, "6", 300, true),
    };
    const QString ruta = suite().reportes() + "/repeticion.PRN";
    // Writes all the blocks either row by row or through Repeticion and returns the bytes with the
    // last page index. Both use the same file, so it is read before the second call replaces it.
    const auto escribe = [&](bool repite) {
        EXPECT_TRUE(imp::AbreReporte(ruta));
        imp::PaginaReporte = 3;
        // It lives for the whole run, outside the loops, because what it keeps from one block to
        // the next is what is being tested.
        hoja::Repeticion repeticion;
        // In the second round the first block follows the last one, so a shape comes back after
        // others have been written.
        for (int vuelta = 0; vuelta < 2; ++vuelta)
            for (const std::vector<Fila>& b : bloques) {
                // Each block opens its own page. A block with salto then moves PaginaReporte on by
                // itself, so the index for the next block has to be read from it again.
                hoja::NuevaHoja(++imp::PaginaReporte);
                if (repite)
                    repeticion.escribe(ctx(), b, imp::PaginaReporte);
                else
                    hoja::Escribe(ctx(), b, imp::PaginaReporte);
            }
        EXPECT_TRUE(imp::CierraReporte());
        return std::pair{pruebas::LeeArchivo(ruta), imp::PaginaReporte};
    };
    // The plain writing comes first and is the reference. It also has to be looked at itself
    // below, since two equal outputs prove little if the special cases did not occur.
    const auto [llano, paginas] = escribe(false);
    const auto [repetido, paginasRepetidas] = escribe(true);
    EXPECT_EQ(repetido, llano);
    EXPECT_EQ(paginasRepetidas, paginas);
    // The cases reach what they are for: shrunk values, the writer's own
    // spellings and page breaks after rows.
    EXPECT_TRUE(llano.contains("|Segunda \xA6 con fin de l\xEDnea|"));
    // %E in the header's fixed text has become the year of the context.
    EXPECT_TRUE(llano.contains("|Monto 2018|True|8|"));
    // The item row of a block with top 300 starts at 840, and its cells stand 50 lower, at 890.
    // The datum keeps the text "-1,234.5" without rounding.
    EXPECT_TRUE(llano.contains("pPos|7000|890|-1,234.5|False|8|"));  // a value as it is
    EXPECT_TRUE(llano.contains("\r\n<!font!>Courier<!/font!>\r\n"));
    // The normal size is 8, so a size from 1 to 7 before the page number shows a text that was
    // made smaller to fit its cell.
    const QRegularExpression menor("\\|[1-7]\\|\\d+\\|\r\n");
    EXPECT_TRUE(menor.match(QString::fromLatin1(llano)).hasMatch());
    // 12 blocks in two rounds open 24 pages, which takes the index from 3 to 27. A higher one
    // proves that rows with salto added pages too.
    EXPECT_GT(paginas, 3 + 2 * int(std::size(bloques)));
    for (auto& v : imp::CasillasReporte) v.clear();
}

// The rows of the information page by kind.
TEST_F(Hojas, FilasDeLaHojaComplementaria) {
    // The page reads these values directly, and the counts below hold only if the other boxes are
    // empty.
    for (auto& v : imp::CasillasReporte) v.clear();
    // The values include near misses for yes, " 1" and "SI", and a mail address in three boxes.
    const std::pair<int, const char*> casillas[] = {
        {822, "1"},     {820, "0"},  {823, " 1"},  {824, "SI"},  {228, "7"},  {239, "20180315"},
        {815, "PEREZ"}, {252, "ab"}, {253, "c@d"}, {257, ".pe"}, {662, "99"}, {713, "X"},
    };
    // Box numbers start at 1 and the array at 0.
    for (const auto& [c, v] : casillas) imp::CasillasReporte[c - 1] = v;
    const QString ruta = suite().reportes() + "/info.PRN";
    // ASSERT, since without an open report there would be nothing to look at in the rest of the
    // test.
    ASSERT_TRUE(imp::AbreReporte(ruta));
    imp::gnHojaLinea = 1;
    HojaInformacion(ctx(), 9);
    ASSERT_TRUE(imp::CierraReporte());
    const QString todo = QString::fromLatin1(pruebas::LeeArchivo(ruta));
    const auto d = [](const char* t) { return hoja::AlineaDerecha(t, 16); };
    // Each entry gives the exact lines of one kind of row, some with the rectangles that must
    // follow. Only an exact "1" prints SI. The date 20180315 is turned into 15/03/2018, the pieces
    // of the mail address are joined and filled with blanks to 80, and the address that is not
    // given is 80 blanks. The year in the labels is the one of the context.
    const QString esperadas[] = {
        "pPos|9000|890|" + d("SI") + "|False|8|9|",
        "pPos|9000|1970|" + d("NO") + "|False|8|9|",
        "pPos|9000|3320|" + d("NO") + "|False|8|9|",
        "pPos|9000|4670|" + d("NO") + "|False|8|9|",
        "pPos|8550|1160|228|False|8|9|\r\npCuadro|8500|1110|8900|1380|9|\r\n"
        "pPos|9000|1160|" +
            d("7") + "|False|8|9|\r\npCuadro|8900|1110|11000|1380|9|",
        "pPos|9000|3860|" + d("15/03/2018") + "|False|8|9|",
        "pPos|8950|6560|" + d("PEREZ") + "|False|8|9|\r\npCuadro|8900|6510|11000|6780|9|",
        "pPos|300|7910|Correo Electrónico 1 |False|8|9|\r\npCuadro|150|7860|11000|8130|9|\r\n"
        "pPos|9000|7910|" +
            QString("abc@d.pe").leftJustified(80) +  // filled
            "|False|8|9|\r\n"
            "pPos|300|8180|",
        "pPos|9000|8180|" + QString(80, ' ') + "|False|8|9|",
        "pPos|300|10880|Arrastre de pérdidas del ejercicio 2018|False|8|9|\r\n"
        "pCuadro|150|10830|11000|11100|9|\r\npPos|9000|10880|" +
            d("99") + "|False|8|9|",
        "durante el 2018?|False|8|9|",
        "pPos|300|5750|7.-  INFORMACIÓN COMPLEMENTARIA|True|9|9|",
        "pPos|300|6290|Datos del Contador|False|8|9|",
        "pPos|300|8990|Datos del Representante Legal|True|8|9|",
        "pPos|8550|14930|713|False|8|9|",
        "pPos|9000|14930|" + d("X") + "|False|8|9|\r\npCuadro|8900|14880|11000|15150|9|",
    };
    for (const QString& e : esperadas) EXPECT_TRUE(todo.contains(e)) << e.toStdString();
    // Of the bold texts on the page only the main title has size 9; the headings within it have 8.
    EXPECT_EQ(todo.count("|True|9|"), 1);
    // Rectangles that start at x 150 are the label cells at the left edge, so the count changes
    // when a row is added or lost.
    EXPECT_EQ(todo.count("\r\npCuadro|150|"), 55);
    // All lines end with the page number but two, the page break and the orientation tag.
    EXPECT_EQ(todo.count("|9|\r\n"), todo.count("\r\n") - 2);
    // Index 238 is box 239, the date. The report is then written again to the same file with only
    // this change.
    imp::CasillasReporte[238].clear();
    ASSERT_TRUE(imp::AbreReporte(ruta));
    HojaInformacion(ctx(), 9);
    ASSERT_TRUE(imp::CierraReporte());
    // An empty date: its number and cells, no value.
    EXPECT_TRUE(QString::fromLatin1(pruebas::LeeArchivo(ruta))
                    .contains("pPos|8550|3860|239|False|8|9|\r\npCuadro|8500|3810|8900|4080|9|\r\n"
                              "pCuadro|8900|3810|11000|4080|9|\r\n"));
}

TEST_F(Hojas, DescripcionDeLaUbicacion) {
    struct Caso {
        QString codigo, descripcion;
    };
    // The code is read in steps: 15 gives the department, 1501 the province and 150101 the
    // district, joined with " - ". The province is cut to 25 characters, "PROVINCIA DE LIMA
    // METROPO". An unknown code still gives the two separators around empty names, while a blank
    // one gives nothing.
    const Caso casos[] = {
        {"150101", "LIMA - PROVINCIA DE LIMA METROPO - LIMA CERCADO"},
        {"999999", " -  - "},
        {"   ", ""},
        {"", ""},
    };
    for (const Caso& c : casos) {
        // Index 811 is box 812.
        imp::CasillasReporte[811] = c.codigo;
        EXPECT_EQ(DescripcionUbicacion(ctx()), c.descripcion) << c.codigo.toStdString();
    }
}

TEST_F(Hojas, ChequeSoloConBanco) {
    struct Caso {
        QVariant banco;
        bool cheque;
    };
    // A null, a blank and an empty bank all mean that there is no cheque, although the row has a
    // cheque number each time.
    const Caso casos[] = {{QVariant(), false}, {" ", false}, {"", false}, {"02", true}};
    for (const Caso& c : casos) {
        base().ejecuta("DELETE FROM CAB");
        pruebas::InsertaFila(base(), "CAB", {{"bcolibrad", c.banco}, {"nrocheque", "77"}});
        // The variable outlives the call, so the bank of an earlier case must not be there when
        // the next one is read.
        imp::BancoReporte.clear();
        EXPECT_EQ(LeeChequeBanco(ctx()), c.cheque) << c.banco.toString().toStdString();
        // The number is taken over only together with a bank; otherwise the variable stays empty.
        // It is emptied again after each case for the same reason as the bank.
        EXPECT_EQ(imp::ChequeReporte, c.cheque ? "77" : "");
        imp::ChequeReporte.clear();
    }
    // The short name from the fixed columns, without the blanks around it. A code without a PARAM
    // row gives an empty text.
    EXPECT_EQ(DescBanco(ctx(), "02"), "CREDITO");
    EXPECT_EQ(DescBanco(ctx(), "99"), "");
}

TEST_F(Hojas, DonacionesEnPaginasDe38Lineas) {
    struct Caso {
        int filas;
        int ultimaPagina;
    };
    // This copy of box 819 is set by hand because the page function is called directly, without
    // ImprimeReporte before it.
    imp::CopiaCas819 = "1";
    // Full pages at 38 rows: 38 still end on page 4, 39 need page 5, and 77 = 2 * 38 + 1 need page
    // 6. With no rows at all page 4 is printed nevertheless.
    for (const Caso& c : {Caso{0, 4}, Caso{38, 4}, Caso{39, 5}, Caso{77, 6}}) {
        base().ejecuta("DELETE FROM FKZIDONAC");
        for (int i = 0; i < c.filas; ++i)
            pruebas::InsertaFila(base(), "FKZIDONAC",
                                 {{"num_documento", QString::number(i)}, {"mto_donacion", "1"}});
        const QString ruta = suite().reportes() + "/donaciones.PRN";
        ASSERT_TRUE(imp::AbreReporte(ruta));
        imp::gnHojaLinea = 1;
        HojaDatosGenerales(ctx());
        ASSERT_TRUE(imp::CierraReporte());
        EXPECT_EQ(imp::PaginaReporte, c.ultimaPagina) << c.filas;
        // Item 0 is empty, item 1 is page 3 and item 2 is page 4. For a last page of 4 that makes
        // 3 items, hence the index less one.
        const QList<QByteArray> paginas = Paginas(pruebas::LeeArchivo(ruta));
        // Before the first break nothing (no font tag here), then page 3, then 4 on.
        EXPECT_EQ(paginas.size(), c.ultimaPagina - 1);
        for (int p = 4; p <= c.ultimaPagina; ++p) {
            // The same shift: page p is item p - 2. If it is missing, value() gives an empty page
            // and the expectations fail instead of reading past the list.
            const QByteArray& hoja = paginas.value(p - 2);
            EXPECT_TRUE(hoja.contains("|DETALLE DE DONACIONES|True|8|" + QByteArray::number(p)));
            // Only the first donation page changes the orientation; the next ones go on with it.
            EXPECT_EQ(hoja.contains("<!Orientacion!>H"), p == 4);
            // Lines are 270 apart, so the first one too many would stand at 11150 + 270 = 11420.
            EXPECT_FALSE(hoja.contains("|11420|")) << "a line past 11150";
        }
    }
    // The 77 rows of the last case are still in the table. They are not printed because " 1" is
    // not the exact "1", and the general data end on page 3.
    imp::CopiaCas819 = " 1";
    HojaDatosGenerales(ctx());
    EXPECT_EQ(imp::PaginaReporte, 3);
}

// ------------------------------------------------------------- cell rules

TEST(ReglasCelda, TablaDeCasos) {
    using hoja::Aplica;
    using hoja::Regla;
    // An expected nullopt means that the rule gives no text at all, which is not the same as a
    // text of blanks.
    struct Caso {
        Regla regla;
        QString valor;
        std::optional<QString> esperado;
    };
    const auto d = [](const char* t) { return hoja::AlineaDerecha(t, 16); };
    // Cells are 16 wide, and a text that is longer is given whole: 1,234,567,890,123 has 17
    // characters. Negative amounts take 17 so that the closing parenthesis stands after the column
    // of the last digit. Empty values differ by rule: blanks for Monto, nothing for Coeficiente,
    // NO for SiNo and MYPE for Regimen.
    const Caso casos[] = {
        {Regla::Monto, "", QString(16, ' ')},
        {Regla::Monto, "0", d("0")},
        {Regla::Monto, "1500", d("1,500")},
        {Regla::Monto, "-1500", hoja::AlineaDerecha("(1,500)", 17)},
        {Regla::Monto, "1234567890123", "1,234,567,890,123"},
        {Regla::Monto, "-1234567890123", "(1,234,567,890,123)"},
        {Regla::Coeficiente, "", std::nullopt},
        {Regla::Coeficiente, "   ", std::nullopt},
        {Regla::Coeficiente, " 0.015", d(" 0.015")},
        {Regla::Marca, "1", "    1"},
        {Regla::Marca, "", "     "},
        {Regla::TalCual, "1500", d("1500")},
        {Regla::SiNo, "1", d("SI")},
        {Regla::SiNo, "", d("NO")},
        {Regla::SiNo, " 1", d("NO")},
        {Regla::SiNoBlanco, "", d(" ")},
        {Regla::SiNoBlanco, "1", d("SI")},
        {Regla::SiNoBlanco, "0", d("NO")},
        {Regla::Regimen, "1", d("General")},
        {Regla::Regimen, "", d("MYPE")},
        {Regla::Moneda, "1", d("MONEDA NACIONAL")},
        {Regla::Moneda, "2", "MONEDA EXTRANJERA"},
        {Regla::Moneda, "3", QString(16, ' ')},
        {Regla::Arrastre, " ", std::nullopt},
        {Regla::Arrastre, "1", d("B")},
        {Regla::Arrastre, "0", d("A")},
        {Regla::Zona, "", d(" ")},
        {Regla::Zona, "0", d("ZONA 1")},
        {Regla::Zona, "2", d("ZONA 2")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Aplica(c.regla, c.valor), c.esperado)
            << static_cast<int>(c.regla) << " '" << c.valor.toStdString() << "'";
}

// The printout's integer masks write what Format writes, for the plain
// numbers they round and group at once and for every other value.
TEST(Formato, ComoFormat) {
    // Masks with and without grouping, with a forced zero or none, with a second section for
    // negatives and with decimals. A whole-number mask may take the quick way, and the others show
    // that it is not used where it would give another text.
    const char* const mascaras[] = {"###,###,###,##0",
                                    "#,###,###,##0",
                                    "###,###,###,###",
                                    "###,###,##0",
                                    "######,###,###",
                                    "############",
                                    "#########0",
                                    "0",
                                    "###,###,###,##0;(###,###,###,##0)",
                                    "###,##0.00",
                                    "##0.#0",
                                    "###,###,###,###.#0"};
    // Chosen around the points where a quick way could go wrong: fifteen digits and sixteen,
    // halves on both sides of zero, leading zeros, negative zero, separators in unusual places,
    // and texts that only a general reader takes as numbers, such as 1e3. The right answer is not
    // written here; it is whatever texto::Format gives for the same value and mask.
    const char* const valores[] = {"0",
                                   "5",
                                   "-5",
                                   "12",
                                   "123",
                                   "1234",
                                   "-1234",
                                   "1000",
                                   "1234567",
                                   "-1234567",
                                   "001234",
                                   "-0",
                                   "0000",
                                   "-00012",
                                   "999999999999999",
                                   "-999999999999999",
                                   "1234567890123456",
                                   "",
                                   " 12",
                                   "12 ",
                                   "12.5",
                                   "-12.5",
                                   "0.4",
                                   "0.5",
                                   "-0.4",
                                   "-0.5",
                                   "00.5",
                                   "9.5",
                                   "99999.5",
                                   "12345.49",
                                   "-12.51",
                                   "19.99999999",
                                   "0.0",
                                   "1.",
                                   ".5",
                                   "1..5",
                                   "99999999999999.5",
                                   "999999999999999.5",
                                   "1234567.123456789",
                                   "1,234",
                                   "-1,234",
                                   "1,234,567",
                                   "1,,2",
                                   "1234,",
                                   ",12",
                                   "-,5",
                                   "1,234.5",
                                   "-1,234.5",
                                   "1,234.49",
                                   "1,234.",
                                   "1.2,3",
                                   "-0,000",
                                   "0,000,012",
                                   "12,34",
                                   "999,999,999,999,999",
                                   "9,999,999,999,999,999",
                                   "0000000000000000012",
                                   "abc",
                                   "+5",
                                   "-",
                                   "1e3",
                                   "&H10",
                                   "\xd9\xa3"};
    for (const char* m : mascaras)
        for (const char* v : valores)
            EXPECT_EQ(hoja::Formato(QString::fromUtf8(v), m),
                      texto::Format(QVariant(QString::fromUtf8(v)), QString::fromLatin1(m)))
                << m << " '" << v << "'";
}

// The amounts written as blanks and a body are the rule's text, for every
// value the rules of whole amounts format at once.
TEST(ReglasCelda, AlineadoComoAplica) {
    using hoja::Regla;
    // Whole-amount rules stand beside TalCual and Alicuota15, so that a rule which declines the
    // short way is tried too.
    const Regla reglas[] = {Regla::Monto,     Regla::Entero16, Regla::Mes14,
                            Regla::Digitos15, Regla::TalCual,  Regla::Alicuota15};
    const char* const valores[] = {"0",
                                   "7",
                                   "-7",
                                   "1500",
                                   "-1500",
                                   "1,234",
                                   "-1,234.5",
                                   "1234.6",
                                   "-0.4",
                                   "-0.5",
                                   "0.5",
                                   "999.5",
                                   "-0",
                                   "",
                                   "abc",
                                   " 12",
                                   "12345678901234",
                                   "-123456789012345",
                                   "999999999999999.5",
                                   "1,234,567,890,123,456",
                                   "1e3"};
    // Counts the values that took the short way. Without it the test would also pass if
    // AplicaAlineado declined each one, since nothing would then be compared.
    int alineados = 0;
    for (Regla r : reglas)
        for (const char* v : valores) {
            const QString valor = QString::fromUtf8(v);
            hoja::TextoAlineado t;
            // False means that the value is left to the general rule, which is allowed for any
            // value, so it is not a failure.
            if (!hoja::AplicaAlineado(r, valor, t)) continue;
            ++alineados;
            // The result comes in two parts, a number of blanks and the text after them. Put
            // together they must be the rule's text: for "1500" in a cell of 16 that is 11 blanks
            // and "1,500".
            EXPECT_EQ(QString(t.blancos, u' ') + t.vista().toString(), hoja::Aplica(r, valor))
                << static_cast<int>(r) << " '" << v << "'";
        }
    // The plain amounts of the four rules all take the short way.
    EXPECT_GE(alineados, 4 * 12);
}

// A code's two-digit form is Format's "00" of the trimmed code, for the
// plain digits it writes at once and for every other code.
TEST(CodigoDosDigitos, ComoFormat) {
    // 6.5 and 7.5 are both here because they tell two ways of rounding apart: halves to even would
    // give 6 and 8, halves away from zero 7 and 8. The others try blanks and a tab around the
    // digit, one to three digits with leading zeros, letters, and lengths around fifteen digits.
    const char* const codigos[] = {"",
                                   " ",
                                   "0",
                                   "00",
                                   "000",
                                   "7",
                                   "07",
                                   "007",
                                   " 7 ",
                                   "10",
                                   "010",
                                   "99",
                                   "100",
                                   "0100",
                                   "-7",
                                   "7.5",
                                   "6.5",
                                   "1e2",
                                   "A",
                                   "B1",
                                   "ÑA",
                                   "1 2",
                                   "	7",
                                   "+7",
                                   "&H10",
                                   "1,5",
                                   "123456789012345",
                                   "0000000000000001",
                                   "1234567890123456"};
    // The code is trimmed for Format only; CodigoDosDigitos gets it with its blanks and has to
    // remove them itself.
    for (const char* c : codigos)
        EXPECT_EQ(CodigoDosDigitos(QString::fromUtf8(c)),
                  texto::Format(QVariant(texto::Trim(QString::fromUtf8(c))), QStringLiteral("00")))
            << "'" << c << "'";
}

// The modality code changes only when the declaration is sent and the donation type begins with a
// letter. In the other cases it is the stored number as text.
TEST(ModalidadDonacion, SoloEnviadasConTipoDeLetra) {
    struct Caso {
        bool enviada;
        QString tipo;
        QVariant modalidad;
        QString codigo;
    };
    // With a letter type 2 becomes "4" and 9 becomes "3", while 1 and 12 stay as they are. The
    // blanks around " E " do not matter. The same B1 with 2 gives "2" when the declaration is not
    // sent, and a null modality gives an empty code.
    const Caso casos[] = {
        {true, "B1", 2, "4"},        {true, " E ", 9, "3"}, {true, "A", 1, "1"},
        {false, "B1", 2, "2"},       {true, "1", 2, "2"},   {true, "B", 12, "12"},
        {true, "C", QVariant(), ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CodigoModalidad(c.enviada, c.tipo, c.modalidad), c.codigo)
            << c.tipo.toStdString();
}

}  // namespace
