// The closing listings of the detail registers: the printed pages against
// their files in tests/paginas (KOLPA_REESCRIBE_PAGINAS=1 rewrites them),
// and the row rules, page capacities and the table-driven listing's page
// contract that the files do not explain.
#include "formulario/declaracion/logica/impresion/listados.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/logica/impresion/anexo_tabla.h"
#include "formulario/declaracion/logica/impresion/complementaria.h"
#include "formulario/declaracion/logica/impresion/descripciones.h"
#include "formulario/declaracion/logica/impresion/secuencia.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

namespace {

using namespace impresion_declaracion;
using namespace impresion_declaracion::listado;
namespace imp = impresion;

const QString kRuc = "20100000001";
// Read once, at static initialisation, and only for being set: an empty value or 0 in
// KOLPA_REESCRIBE_PAGINAS counts as a request to rewrite too. To compare again the variable has to
// be unset.
const bool kReescribe = qEnvironmentVariableIsSet("KOLPA_REESCRIBE_PAGINAS");
// The closing pages begin after the four main pages.
constexpr int kPrimeraComplementaria = 4;

// The registers that have a history twin named with an H in front. SetUp empties each table here
// together with its twin, and the long-text test widens the columns of the same list, so a
// register that gets rows in a test of this fixture belongs here; otherwise its rows stay for the
// next test and change that test's page count.
const char* const kRegistros[] = {"FKZANODOMIC", "FKXUDESUSO",  "FKXEPEREXTRA", "FKXESOCIOS",
                                  "FKXEMERMAS",  "FKXUOPERFIN", "FKZAALQUILER", "FKZAEXPORTA",
                                  "FKZACOLDET",  "FKZACOLCAB",  "FKYUGASREP",   "FKZEvehic",
                                  "FKZEGASINV",  "FKZIIDERTA"};

// Fixture of the printed listings. The code lists in PARAM are loaded once for the suite, while
// the declaration's tables and the global print state are reset around each test. A test fills
// registers with the row helpers, then either prints the whole report with Imprime or runs a
// single listing with Corre or Lineas and looks at the markup lines by their x.
class Listados : public pruebas::SuiteInstalada {
protected:
    // Hides the base class's static function of the same name, so it has to call it itself, and
    // first: the database used below comes from the suite. The lists the expected texts depend on
    // are emptied before they are filled, which keeps the installed descriptions out of the
    // comparisons.
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        datos::Base& db = suite().base();
        db.ejecuta(
            "DELETE FROM PARAM WHERE Numero IN ('044', '058', '059', '604', '976', '848', '836', "
            "'030', '031', '001', '864', '450', '865')");
        // Each row is the list number, the code and its text. The codes that hold a single quote
        // check that a code reaches a query as a value. Lists 030, 031 and 001 hold the same place
        // at three lengths of code, 15, 1501 and 150101, which is how the rental's 150101 comes
        // out as LIMA-LIMA-LIMA CERCADO. Changing a text here changes the page files and the
        // literals in the tests.
        const QStringList filas[] = {
            {"058", "01", "AV. AVENIDA"},
            {"058", "'", "QT. COMILLA"},
            {"059", "01", "URB URBANIZACION"},
            {"604", "01", "REGALIAS POR USO DE MARCA"},
            {"604", "02", "ASISTENCIA TECNICA"},
            {"976", "US", "ESTADOS UNIDOS DE AMERICA DEL NORTE"},
            {"976", "CL", "CHILE"},
            {"976", "O'", "PAIS DE COMILLA"},
            {"848", "01", "MAQUINARIA Y EQUIPO INDUSTRIAL"},
            {"848", "02", "VEHICULOS"},
            {"836", "1", "Juzgado Civil"},
            {"836", "3", "Corte superior"},
            {"030", "15", "LIMA"},
            {"031", "1501", "LIMA"},
            {"001", "150101", "LIMA CERCADO"},
            {"864", "01", "DIVIDENDOS"},
            {"864", "02", "INTERESES POR PRESTAMOS DEL EXTERIOR"},
            {"450", "US", "ESTADOS UNIDOS DE AMERICA"},
            {"865", "001", "SI"},
            {"865", "002", "NO"},
        };
        for (const QStringList& f : filas)
            db.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {f[0], f[1], f[2]});
        // The text of list 044 is laid out by position: 31 characters of description, the short
        // name in the next 50, then a 1. The partners' listing prints the short name, so a
        // different padding would shift what it cuts out.
        for (const auto& [codigo, nombre] :
             {std::pair{"6", "RUC"}, {"4", "CARNET EXT."}, {"7", "PASAPORTE"}})
            db.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', ?, ?)",
                       {codigo, QString("DOCUMENTO").leftJustified(31) +
                                    QString(nombre).leftJustified(50) + "1"});
    }
    // The print state is global to the process, so a test cannot rely on what the previous one
    // left. The RUC, the name and the mode are assigned after the reset so that the reset cannot
    // undo them. PARAM is not touched here, so a test that changes it has to put it back.
    void SetUp() override {
        imp::ReiniciaEstado();
        RestableceHojas();
        for (const char* t :
             {"CAB", "HCAB", "DET", "HDET", "SPOOL", "FKZIDONAC", "FKXECASEF", "FKZARTAFTEEXT",
              "FKZECREDITOS", "FKXOHIDROCAR", "FKYIMINERIA", "FKYIADMINH", "FKYIDEMINH",
              "FKXODISLEG", "FKXUOTRAS", "FKXEDESMEDROS", "FKXEREGALIAS", "FKXUREOEMP"})
            base().ejecuta(QString("DELETE FROM ") + t);
        // Both tables are emptied because a test may have written rows with or without a
        // correlative, and Fila chooses the table by that.
        for (const char* t : kRegistros) {
            base().ejecuta(QString("DELETE FROM ") + t);
            base().ejecuta(QString("DELETE FROM H") + t);
        }
        imp::RucReporte = kRuc;
        imp::RazonSocialReporte = "EMPRESA DE PRUEBA S.A.";
        imp::ModoReporte = 2;
    }
    // Resets again after the test, so that sheets and flags changed by one test do not reach code
    // that runs after this fixture.
    void TearDown() override {
        RestableceHojas();
        imp::ReiniciaEstado();
    }
    static datos::Base& base() { return db(); }
    // The declaration the rows belong to: a fixed RUC, year and form. Without a correlative it
    // stands for the stored declaration, and with one for the sent declaration of that number.
    // Imprime passes the same year and form, and the two have to stay equal for the full printouts
    // and the single listings to read the same rows.
    static esquema::ContextoDeclaracion ctx(const QString& correl = QString()) {
        return esquema::ContextoDeclaracion::Para(base(), kRuc, "2018", "0KZO", correl);
    }
    // A row of the declaration in the stored table, or in its history twin
    // for a correlative.
    static void Fila(const QString& tabla, QVariantMap f, const QString& correl = QString()) {
        // The map is taken by value, so the correlative is added to a copy and the caller's row
        // can be used again for the other table.
        if (!correl.isEmpty()) f["correl"] = correl;
        pruebas::InsertaFila(base(), correl.isEmpty() ? tabla : "H" + tabla, f);
    }

    // ---- the registers' rows

    static void NoDomiciliados(int n, const QString& correl = QString()) {
        // Values vary with the row index so that one loop covers several rules. The income type
        // alternates, the country is US on rows 0, 3, 6 and so on, and the amount is 1000 plus the
        // index plus .6 except on row 1, where it is 0. The document number is padded with zeros
        // to five digits, so its text order is also the insertion order: P00009 comes before
        // P00010.
        for (int i = 0; i < n; ++i) {
            QVariantMap f{{"Semana", 1},
                          {"tipo_doc", "07"},
                          {"nro_doc", QString("P%1").arg(i, 5, 10, QChar('0'))},
                          {"tip_renta", i % 2 ? "02" : "01"},
                          {"cod_pais", i % 3 == 0 ? QVariant("US") : QVariant()},
                          {"referencia", "PROVEEDOR DEL EXTERIOR CON NOMBRE MUY LARGO"},
                          {"mto_tasa", "30"},
                          {"mto_no_retencion", i == 1 ? "0" : QString::number(1000 + i) + ".6"}};
            if (i == 0) {
                // The long address that runs past the sheet.
                f["tip_via"] = "01";
                f["des_via"] = "LOS PINOS DE LA MOLINA";
                f["tip_zona"] = "01";
                f["des_zona"] = "SANTA PATRICIA";
                f["numero"] = "123";
                f["interior"] = "4";
                f["lote"] = "12";
            }
            if (i == 2) {
                // A quote in imported codes is a value like any other.
                f["tip_via"] = "'";
                f["des_via"] = "O'HIGGINS";
                f["cod_pais"] = "O'";
            }
            Fila("FKZANODOMIC", f, correl);
        }
    }
    // The asset code alternates between the padded 01 and the unpadded 2, which both have a
    // description in list 848. Row 0 has no professional number and row 1 a zero amount; the
    // others grow by 1000, so rows 0, 2 and 4 give the 15,000, 17,000 and 19,000 that the PDF test
    // looks for in one column.
    static void Desuso(int n) {
        for (int i = 0; i < n; ++i)
            Fila("FKXUDESUSO", {{"cod_activo", i % 2 ? "2" : "01"},
                                {"num_inf_tecnico", QString("INF-%1").arg(i, 3, 10, QChar('0'))},
                                {"fec_inf_tecnico", "2018-03-15"},
                                {"tip_documento", 6},
                                {"num_documento", "20123456789"},
                                {"des_nom_razon", "PERITOS ASOCIADOS DEL PERU SOCIEDAD ANONIMA"},
                                {"num_colegiatura", i == 0 ? QVariant() : QVariant("CIP-1234")},
                                {"fec_desuso", "2018-12-31"},
                                {"mto_bien", i == 1 ? "0" : QString::number(15000 + i * 1000)}});
    }
    // Three losses that between them cover the cases of an indicator: 1, 0, empty, null and a 2
    // that is neither yes nor no. The first has only the first amount, the second only the other,
    // the third both. The second names court 9, which list 836 lacks, and the third names none.
    static void Perdidas(const QString& correl = QString()) {
        const std::tuple<QVariant, QVariant, QVariant, QVariant, QVariant, QVariant, QVariant>
            filas[] = {
                {"1", "0", "1", "2018-05-02", "3", "25000.5", QVariant()},
                {"0", "", QVariant(), QVariant(), "9", QVariant(), "1200"},
                {"2", "1", "0", "2018-07-01", QVariant(), "100", "200"},
            };
        // Numbers the losses 1, 2 and 3 as they are inserted.
        int n = 0;
        for (const auto& [cub, inut, delic, res, juz, fort, comet] : filas)
            Fila("FKXEPEREXTRA",
                 {{"num_corr_perd", ++n},
                  {"fec_perd_extra", "2018-04-10"},
                  {"ind_perd_cub", cub},
                  {"ind_hech_inut", inut},
                  {"ind_hech_delic", delic},
                  {"fec_res_judic", res},
                  {"ind_ident_juz", juz},
                  {"mto_caso_fort", fort},
                  {"mto_del_comet", comet}},
                 correl);
    }
    // Three kinds of partner: a person with a foreigner's card, a company identified by RUC
    // without birth date or country, and the consolidated line with document type 99 and partner
    // type 05, for which TextoTipoSocio has no text. The shares are stored with two decimals, and
    // the last with one, to show that the listing prints them as stored.
    static void Socios(const QString& correl = QString()) {
        Fila("FKXESOCIOS",
             {{"tipo_socio", "01"},
              {"tipo_doc_socio", 4},
              {"nro_doc_socio", "CE123456"},
              {"des_nom_razon", "SOCIO PRINCIPAL CON UN NOMBRE DE CUARENTA"},
              {"fec_nac_socio", "1970-01-05"},
              {"cod_pais", "US"},
              {"porcentaje", "100.00"},
              {"fec_cosnt_socio", "2010-02-01"}},
             correl);
        Fila("FKXESOCIOS",
             {{"tipo_socio", "02"},
              {"tipo_doc_socio", 6},
              {"nro_doc_socio", "20111111111"},
              {"des_nom_razon", "INVERSIONES S.A."},
              {"fec_nac_socio", QVariant()},
              {"cod_pais", QVariant()},
              {"porcentaje", "25.50"},
              {"fec_cosnt_socio", "2012-03-04"}},
             correl);
        Fila("FKXESOCIOS",
             {{"tipo_socio", "05"},
              {"tipo_doc_socio", 99},
              {"nro_doc_socio", "000000000000"},
              {"des_nom_razon", "CONSOLIDADO OTROS SOCIOS"},
              {"cod_pais", "CL"},
              {"porcentaje", "4.5"},
              {"fec_cosnt_socio", QVariant()}},
             correl);
    }
    // The second row leaves the report's date, the name and the professional number null, so the
    // page file also fixes how a loss without them is laid out.
    static void Mermas() {
        Fila("FKXEMERMAS", {{"ind_inf_tecnico", 1},
                            {"num_inf_tecnico", "M-001"},
                            {"fec_inf_tecnico", "2018-06-30"},
                            {"tip_documento", 6},
                            {"num_documento", "10456789012"},
                            {"des_nom_razon", "INGENIERO QUIMICO COLEGIADO DE LA CIUDAD"},
                            {"num_colegiatura", "CIP-99"},
                            {"mto_merma", "1500.6"}});
        Fila("FKXEMERMAS", {{"ind_inf_tecnico", 2},
                            {"num_inf_tecnico", "M-002"},
                            {"fec_inf_tecnico", QVariant()},
                            {"tip_documento", 6},
                            {"num_documento", "20456789012"},
                            {"des_nom_razon", QVariant()},
                            {"num_colegiatura", QVariant()},
                            {"mto_merma", "1500"}});
    }
    // The operation type decides the listing: the first two contracts go to ListadoOperFin(1) and
    // the third to ListadoOperFin(2), which is why a full printout gives them two pages. Between
    // them the rows have the term indicator as 1, 0 and null, and one contract has no end date.
    static void OperFin(const QString& correl = QString()) {
        const std::tuple<int, int, QVariant, QVariant> filas[] = {
            {1, 1, "1", QVariant()}, {1, 2, "0", "2019-12-31"}, {2, 3, QVariant(), "2018-08-31"}};
        for (const auto& [tipo, n, plazo, fin] : filas)
            Fila("FKXUOPERFIN",
                 {{"ind_tipo_oper", tipo},
                  {"correl_cont", n},
                  {"ind_plazo", plazo},
                  {"tip_documento", 6},
                  {"num_documento", QString("2010000000%1").arg(n)},
                  {"des_nom_razon", "BANCO ADMINISTRADOR DE FONDOS DEL PERU SA"},
                  {"fec_ini_contrato", "2018-01-01"},
                  {"fec_fin_contrato", fin}},
                 correl);
    }
    // One rental for each value 1, 2 and 3 of tip_bien. Only the one with 2 prints an address, so
    // the street NO SE IMPRIME on the second row must not appear in the listing. The location code
    // of the first row starts with a blank and is still found. The same des_bien 1 prints as a
    // vehicle under tip_bien 1 and as a mining concession under 3.
    static void Alquileres() {
        Fila("FKZAALQUILER", {{"correl_pred", 1},
                              {"tipo_doc", 6},
                              {"nro_doc", "20999999999"},
                              {"mto_alquiler", "1234567"},
                              {"tip_bien", 2},
                              {"cod_ubigeo", " 150101"},
                              {"tip_via", "01"},
                              {"des_via", "AVENIDA JAVIER PRADO ESTE"},
                              {"tip_zona", "01"},
                              {"des_zona", "LAS MAGNOLIAS DEL SUR"},
                              {"numero", "1234"},
                              {"kilometro", "3"},
                              {"manzana", "B2"},
                              {"interior", "501"},
                              {"departamento", "12"},
                              {"lote", "15"}});
        Fila("FKZAALQUILER", {{"correl_pred", 2},
                              {"tipo_doc", 4},
                              {"nro_doc", "CE1"},
                              {"mto_alquiler", "0"},
                              {"tip_bien", 1},
                              {"des_bien", "1"},
                              {"des_identificacion", "PLACA ABC-123 CAMIONETA"},
                              {"tip_via", "01"},
                              {"des_via", "NO SE IMPRIME"}});
        Fila("FKZAALQUILER", {{"correl_pred", 3},
                              {"tipo_doc", 6},
                              {"nro_doc", "20888888888"},
                              {"mto_alquiler", "2500"},
                              {"tip_bien", 3},
                              {"des_bien", "1"},
                              {"des_identificacion", QVariant()}});
    }
    static void Exportaciones() {
        Fila("FKZAEXPORTA", {{"num_dam", "118-2018-40-000123"},
                             {"num_factura", "F001-12"},
                             {"fec_embarque", "2018-03-05"},
                             {"mto_dam", "1234567"},
                             {"mto_factura", "0"}});
        Fila("FKZAEXPORTA", {{"num_dam", "118-2018-40-000124"},
                             {"num_factura", "F001-13"},
                             {"fec_embarque", "2018-11-20"},
                             {"mto_dam", "500"},
                             {"mto_factura", "500"}});
    }
    // A contract takes two rows that share its code: the participant in FKZACOLDET and the
    // description in FKZACOLCAB, which the listing brings together on one line. The participant
    // type follows the code: odd codes get 01, printed PARTICIPE, and even ones get 2, printed
    // OPERADOR, one padded and the other not. The share of 33.333 prints as 33.33.
    static void Contratos(const QStringList& codigos, const QString& correl = QString()) {
        for (const QString& c : codigos) {
            Fila("FKZACOLDET",
                 {{"semana", 1},
                  {"cod_contrato", c},
                  {"tipo_doc", 6},
                  {"nro_doc", "20" + c.rightJustified(9, '0')},
                  {"tipo", c.toInt() % 2 ? "01" : "2"},
                  {"des_razon", "CONSORCIO " + c},
                  {"por_participacion", "33.333"}},
                 correl);
            Fila("FKZACOLCAB",
                 {{"semana", 1}, {"cod_contrato", c}, {"des_contrato", "OBRA VIAL TRAMO " + c}},
                 correl);
        }
    }
    // Rows for the remaining table-driven listings, chosen for their value rules: a null amount
    // beside a zero one in the vehicle, a second project with most columns missing, and an income
    // whose country code 999 takes its name from des_pais, with blanks around it to be trimmed.
    // ReglasDeLasDisposiciones checks the printed result of these values one by one.
    static void Tablas() {
        Fila("FKYUGASREP", {{"semana", 1},
                            {"tipo_doc", 6},
                            {"nro_doc", "20100000002"},
                            {"des_razon", "RESTAURANTE EL BUEN GUSTO S.A.C."},
                            {"mto_anual", "12345.6"}});
        Fila("FKZEvehic", {{"semana", 1},
                           {"cod_categ", "A3"},
                           {"des_placa", "ABC-123"},
                           {"fec_ing", "2017-05-20"},
                           {"mto_adq", "45000"},
                           {"cod_condicion", "1"},
                           {"cod_actividad", "2"},
                           {"mto_alquiler", QVariant()},
                           {"mto_dep", "9000"},
                           {"mto_com", "3200.4"},
                           {"mto_otros", "0"},
                           {"mto_gasto", "12200"},
                           {"des_placa_sus", "XYZ-9"},
                           {"mto_gasto_sus", "100"}});
        Fila("FKZEGASINV", {{"correl_proyecto", 1},
                            {"ind_beneficio", 1},
                            {"tip_proyecto", 2},
                            {"ind_vinculo", 1},
                            {"num_ruc", "20555555555"},
                            {"des_razon", "CENTRO DE INVESTIGACION"},
                            {"num_concytec", "C-77"},
                            {"des_centro", "UNIVERSIDAD NACIONAL DE INGENIERIA"},
                            {"des_proyecto", "PROYECTO DE ENERGIA SOLAR"},
                            {"fec_calificacion", "2018-02-01"},
                            {"fec_autorizacion", "2018-02-15"},
                            {"mto_total", "1500000"},
                            {"mto_deducible", "1000000"},
                            {"mto_no_deducible", "500000"},
                            // The long value that runs past the sheet.
                            {"mto_por_beneficio", "175.00"},
                            {"mto_beneficio", "123456789012"}});
        Fila("FKZEGASINV", {{"correl_proyecto", 2},
                            {"tip_proyecto", 3},
                            {"ind_vinculo", 0},
                            {"mto_por_beneficio", "50"},
                            {"mto_beneficio", "2500"}});
        Fila("FKZIIDERTA", {{"semana", 1},
                            {"correl_rta", 1},
                            {"cod_renta", "02"},
                            {"cod_pais", "999"},
                            {"des_pais", "  ISLAS LEJANAS  "},
                            {"ind_convenio", "1"},
                            {"mto_renta", "98765.4"}});
        Fila("FKZIIDERTA", {{"semana", 1},
                            {"correl_rta", 2},
                            {"cod_renta", "01"},
                            {"cod_pais", "US"},
                            {"ind_convenio", "2"},
                            {"mto_renta", "0"}});
    }

    // ---- writing

    // A stored declaration with rows in every register.
    static void EnCadaRegistro(int noDomiciliados, int desuso, const QStringList& contratos) {
        // The declaration's own row. The counts that follow are parameters only for the registers
        // that a test wants to spread over a chosen number of pages; the other registers have
        // fixed rows that fit on one page each.
        pruebas::InsertaFila(base(), "CAB", {{"bcolibrad", QVariant()}});
        NoDomiciliados(noDomiciliados);
        Desuso(desuso);
        Perdidas();
        Socios();
        Mermas();
        OperFin();
        Alquileres();
        Exportaciones();
        Contratos(contratos);
        Tablas();
    }
    // Prints the whole report to a file and cuts it into pages, so that the position in the
    // returned list is the page's index in the markup. It also requires that printing shows no
    // message, since the recorder would otherwise hold the text of one.
    static QList<QByteArray> Imprime(bool enviada) {
        const QString archivo = "00000001.PRN";
        Programa p{base(), enviada, "2018", "0KZO", suite().reportes(), archivo};
        mensajes::GrabadoraInstalada grabadora;
        EXPECT_TRUE(ImprimeReporte(p));
        EXPECT_TRUE(grabadora->textos().isEmpty()) << grabadora->textos().join("|").toStdString();
        // Starts with one empty page because the report's first page has no pNuevaHoja line before
        // it. From there each such line opens the next page and is kept as that page's own first
        // line.
        QList<QByteArray> paginas{QByteArray()};
        for (const QByteArray& l :
             pruebas::LeeArchivo(suite().reportes() + "/" + archivo).split('\n')) {
            // The split leaves an empty piece after the last line feed; skipping it keeps an extra
            // line out of the last page. The carriage return stays on each piece and the line feed
            // is put back, so the pages hold the same bytes as the report.
            if (l.isEmpty()) continue;
            if (l == "pNuevaHoja\r") paginas << QByteArray();
            paginas.last() += l + '\n';
        }
        return paginas;
    }
    // Every text and rectangle of a page carries that page's index.
    static void PaginasConsecutivas(const QList<QByteArray>& paginas) {
        // The information page and the listings share one running index, and a listing that raised
        // it once too often or too rarely would put its texts on another sheet. The main pages
        // before index 4 are not looked at.
        for (int i = kPrimeraComplementaria; i < paginas.size(); ++i)
            for (const QByteArray& l : paginas[i].split('\n')) {
                if (!l.startsWith("pPos|") && !l.startsWith("pCuadro|")) continue;
                const QList<QByteArray> campos = l.split('|');
                // The lines end in a separator, so the last piece of the split is empty and the
                // page index is the one before it. Counting from the end also keeps a separator
                // inside a text from moving the field. In pPos|300|80|X|False|8|11| the split
                // gives eight pieces, and piece six is 11. A failed ASSERT leaves this helper
                // only, not the test that called it.
                ASSERT_EQ(campos.value(campos.size() - 2).toInt(), i) << l.toStdString();
            }
        // PaginaReporte is the zero-based index of the last page, so after a printout of 22 pages
        // it has to be 21.
        EXPECT_EQ(imp::PaginaReporte + 1, paginas.size());
    }
    // The closing pages equal their files, byte for byte.
    static void ComparaConArchivos(const QString& nombre, const QList<QByteArray>& paginas) {
        // In rewriting mode the files are written from the present output and nothing is compared,
        // so such a run says nothing about the pages; the new files have to be looked at before
        // they are kept. The listados_almacenada and listados_largos files are also the input of
        // the PDF test.
        const QDir dir(CARPETA_PAGINAS);
        for (int i = kPrimeraComplementaria; i < paginas.size(); ++i) {
            const QString ruta = dir.filePath(QString("%1.hoja%2.prn").arg(nombre).arg(i));
            if (kReescribe) {
                QFile f(ruta);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(paginas[i]);
                continue;
            }
            EXPECT_EQ(pruebas::LeeArchivo(ruta), paginas[i]) << ruta.toStdString();
        }
        // A file just after the last page means that the printout has become shorter, which the
        // loop above cannot notice since it runs over the printed pages only. Rewriting does not
        // delete files, so when a page disappears its old file has to be removed by hand.
        if (!kReescribe) {
            EXPECT_FALSE(QFile::exists(
                dir.filePath(QString("%1.hoja%2.prn").arg(nombre).arg(paginas.size()))));
        }
    }
    // The lines a call writes into a report of its own, without CRLF.
    static QStringList Lineas(const std::function<void()>& escribe) {
        // The report is closed before it is read, so that what was written is in the file. The
        // file name is not the one Imprime uses.
        const QString ruta = suite().reportes() + "/listados.PRN";
        EXPECT_TRUE(imp::AbreReporte(ruta));
        imp::gnHojaLinea = 1;
        // A named object, so it lives until the end of this function and covers the whole call; a
        // temporary would already be gone when the listing is written.
        const LecturasUnaVez lecturas;
        escribe();
        EXPECT_TRUE(imp::CierraReporte());
        QStringList l = QString::fromLatin1(pruebas::LeeArchivo(ruta)).split("\r\n");
        // Removes the empty piece after the last line end and any other empty line, so the
        // positions tested in the result count only lines with content.
        l.removeAll(QString());
        return l;
    }
    // Writes one listing alone, without the main pages or the information page. The page index
    // comes in as the last page already used and goes out as the last one the listing wrote:
    // starting from 4, a listing of one page leaves 5.
    static QStringList Corre(const listado::Listado& l, int& pagina,
                             const QString& correl = QString()) {
        return Lineas([&] { Escribe(ctx(correl), l, pagina); });
    }
    // The texts written at x (the page index kept), in order.
    static QStringList En(const QStringList& lineas, int x) {
        // The separator after the number belongs to the prefix; without it, x 300 would also pick
        // up 3000 and 3400. Headings placed at the same x are returned too, which is why several
        // tests skip the first entries.
        QStringList r;
        const QString inicio = QString("pPos|%1|").arg(x);
        for (const QString& l : lineas)
            if (l.startsWith(inicio)) r << l.section('|', 3, 3);
        return r;
    }
    // "y|page" of the texts written at x.
    static QStringList Posiciones(const QStringList& lineas, int x) {
        // Counting from the right, section -1 is the empty piece after the final separator and
        // section -2 the page index. For pPos|300|2510|TOTALES|False|8|5| the result is 2510|5.
        QStringList r;
        const QString inicio = QString("pPos|%1|").arg(x);
        for (const QString& l : lineas)
            if (l.startsWith(inicio)) r << l.section('|', 2, 2) + "|" + l.section('|', -2, -2);
        return r;
    }
};

// A stored declaration with rows in every register: the listings in their
// order and orientation, non-domiciled, assets out of use and collaboration
// contracts each on two pages.
TEST_F(Listados, AlmacenadaConFilasEnCadaRegistro) {
    // The contracts are inserted from 24 down to 1, so the ascending order of the printed pages
    // cannot come from the order of insertion.
    QStringList codigos;
    for (int c = 24; c >= 1; --c) codigos << QString::number(c);
    // Each count is one more than the first page of its listing holds: 25 non-domiciled, 38 assets
    // out of use and 23 rows of a table-driven listing. The single row left over is what puts
    // those three on two pages.
    EnCadaRegistro(26, 39, codigos);
    const auto paginas = Imprime(false);
    // Information 4, non-domiciled 5-6, out of use 7-8, losses 9, partners
    // 10, shrinkage 11, contracts 12 and 13, rentals 14, collaboration
    // 15-16, representation 17, exports 18, vehicles 19, projects 20,
    // international income 21.
    ASSERT_EQ(paginas.size(), 22);
    PaginasConsecutivas(paginas);
    ComparaConArchivos("listados_almacenada", paginas);
    // Looks for the title's bytes in the page. The report is Latin-1 and this source is not, so
    // the titles either stop before their first accented letter or give it as a hexadecimal
    // escape.
    const auto empieza = [&](int p, const char* texto) {
        EXPECT_TRUE(paginas[p].contains(texto)) << p << " " << texto;
    };
    empieza(5, "GASTOS REALIZADOS CON NO DOMICILIADOS");
    empieza(7, "DESUSO U OBSOLESCENCIA");
    empieza(9, "DETALLE DE PERDIDAS EXTRAORDINARIAS");
    empieza(10, "REGISTRO DE PRINCIPALES SOCIOS");
    empieza(11, "DETALLE DE MERMAS");
    empieza(12, "OPERACIONES FINANCIERAS QUE LE HAN ADMINISTRADO");
    empieza(13, "OPERACIONES FINANCIERAS ADMINISTRADAS A TERCEROS");
    empieza(14, "ALQUILERES PAGADOS");
    empieza(15, "DETALLE DE CONTRATOS DE COLABORACI");
    empieza(17, "DETALLE DE GASTOS DE REPRESENTACI");
    empieza(18, "DETALLE DE LAS EXPORTACIONES EMBARCADAS");
    // The byte d3 is the accented O in Latin-1. The escape ends by itself before the N, which is
    // not a hexadecimal digit; a following letter from A to F would be read as part of it, and the
    // literal would have to be split there.
    empieza(19, "DECLARACI\xd3N DE IDENTIFICACI\xd3N DE VEHICULOS");
    empieza(20, "GASTOS DE INVESTIGACI");
    empieza(21, "RENTA INTERNACIONAL");
}

// The same rows with every free text (names, descriptions, addresses,
// numbers that are no key) as long as its column holds, each one word:
// the files that the PDF test reads for words over words.
TEST_F(Listados, TextosLargosEnCadaRegistro) {
    EnCadaRegistro(3, 2, {"1", "2"});
    // Printed with the annexes: the donations, a box's detail annex, the
    // foreign-source tax, the credits' annexes (the "Otros" items of the
    // box-103 and box-105 assistants are the credits of boxes 546 and 554)
    // and the sector annexes of a lote and a concession.
    imp::ConAnexos = true;
    // The rows from here on hold short values whose only purpose is to have the column filled: the
    // loop over the tables below replaces texts that are neither null nor empty. A column left out
    // here stays empty on the page and is not tested at full length.
    Fila("DET", {{"casilla", "819"}, {"i_valor", "1"}});
    Fila("FKZIDONAC", {{"tip_donacion", "1"},
                       {"tip_documento", 6},
                       {"num_documento", "201000000091234"},
                       {"des_nom_razon", "DONATARIO"},
                       {"mto_donacion", "10"}});
    Fila("FKXECASEF", {{"casilla", "361"},
                       {"tipo_doc", 6},
                       {"nro_doc", "201000000031234"},
                       {"tipo_des", "2"},
                       {"des_razon", "CLIENTE"},
                       {"saldo", "1234567"}});
    Fila("FKZARTAFTEEXT", {{"casilla", 123},
                           {"tip_doc_ext", 3},
                           {"doc_id_ext", "P-1234567890123456789"},
                           {"cod_pais", "US"},
                           {"mto_impuesto", "12345"},
                           {"mto_alicuota", "30"}});
    for (const char* casilla : {"136", "546", "554"})
        Fila("FKZECREDITOS", {{"casilla", casilla},
                              {"tip_norma", 1},
                              {"num_norma", "DS-001-2018-EFX"},
                              {"tipo", "A"},
                              {"mto_base_cont", "1"},
                              {"mto_base_trib", "2"},
                              {"mto_credito", "1500"},
                              {"det_credito", "DETALLE"}});
    // The columns that the lote and the concession tables have in common; each copy then gets the
    // number column of its own table. The same concession number is repeated in num_conc_lote of
    // the additions, deductions and other sector rows, which ties those rows to the concession.
    const QVariantMap sector{{"nro_anexo", 1},
                             {"des_activ_rel", "ACTIVIDAD"},
                             {"fec_firma_conv", "2010-03-15"},
                             {"fec_vigen_conv", "2010-04-01"},
                             {"num_plazo_dura", "30"},
                             {"mto_tot_activo", "1"},
                             {"mto_imp_renta", "1"}};
    QVariantMap lote = sector;
    lote["nro_lote"] = "LOTE-Z-12345678";
    Fila("FKXOHIDROCAR", lote);
    QVariantMap concesion = sector;
    concesion["nro_concesion"] = "UEA-CONCESION-1";
    Fila("FKYIMINERIA", concesion);
    QVariantMap adiciones{{"nro_anexo", 1}, {"num_conc_lote", "UEA-CONCESION-1"}};
    // The amounts are numbered columns, 44 additions here and 10 deductions below, filled in a
    // loop so that no amount on those annexes is left blank.
    for (int c = 1; c <= 44; ++c) adiciones[QString("mto_adicion_%1").arg(c)] = "1";
    adiciones["mto_adicion_tot"] = "1";
    Fila("FKYIADMINH", adiciones);
    QVariantMap deducciones{{"nro_anexo", 1}, {"num_conc_lote", "UEA-CONCESION-1"}};
    for (int c = 1; c <= 10; ++c) deducciones[QString("mto_deduc_%1").arg(c)] = "1";
    Fila("FKYIDEMINH", deducciones);
    Fila("FKXODISLEG", {{"nro_anexo", 1},
                        {"num_conc_lote", "UEA-CONCESION-1"},
                        {"mto_tra", "1"},
                        {"mto_com", "1"},
                        {"mto_pat", "1"},
                        {"mto_inv", "1"},
                        {"mto_dis", "1"}});
    Fila("FKXUOTRAS", {{"nro_anexo", 1},
                       {"num_conc_lote", "UEA-CONCESION-1"},
                       {"tip_adi_ded", 1},
                       {"tip_norma", 1},
                       {"num_norma", "DS-001-2018-EFX"},
                       {"mto_credito", "1"}});
    // The impairment, royalties and reorganised companies' listings that
    // follow the information page.
    Fila("FKXEDESMEDROS", {{"num_corr_desm", 1},
                           {"ind_destruccion", 1},
                           {"tip_documento", 6},
                           {"num_documento", "201000000051234"},
                           {"des_ape_nom", "RESPONSABLE"},
                           {"id_juzg_paz", "JUZGADO"},
                           {"fec_com_vorka", "2018-02-01"},
                           {"fec_destruccion", "2018-03-10"},
                           {"mto_desmedro", "1"}});
    Fila("FKXEREGALIAS", {{"tip_documento", 6},
                          {"num_documento", "201000000061234"},
                          {"des_ape_nom", "BENEFICIARIO"},
                          {"fec_contrato", "2018-06-30"},
                          {"mto_regalia", "1"}});
    Fila("FKXUREOEMP", {{"casilla", "278"},
                        {"nro_ruc", "20100000007"},
                        {"des_razon", "ABSORBIDA"},
                        {"des_ape_pat", "PATERNO"},
                        {"des_ape_mat", "MATERNO"},
                        {"des_nombres", "NOMBRES"}});
    // Every free text as long as its column, every amount of 15 digits.
    const QStringList fijos{"mto_",     "fec_",   "cod_",   "tip",      "ind_",    "por",
                            "num_corr", "correl", "semana", "cnumero",  "periodo", "formulario",
                            "doc_id_d", "saldo",  "tasa_",  "num_plazo"};
    QStringList tablas{"FKZIDONAC",    "FKXECASEF",   "FKZARTAFTEEXT", "FKZECREDITOS",
                       "FKXOHIDROCAR", "FKYIMINERIA", "FKYIADMINH",    "FKYIDEMINH",
                       "FKXODISLEG",   "FKXUOTRAS",   "FKXEDESMEDROS", "FKXEREGALIAS",
                       "FKXUREOEMP"};
    // Adds the registers of the fixture, so the widening covers the annexes and the listings with
    // the same rule.
    for (const char* t : kRegistros) tablas << t;
    for (const QString& t : tablas) {
        const esquema::Tabla& tabla = esquema::tabla(t);
        for (const esquema::Columna& c : tabla.columnas) {
            const QString n = c.nombre.toLower();
            // Only text columns that are no key are widened. A changed key would part rows that
            // refer to each other, and where two rows differ only in the key it would make them
            // equal.
            if (c.tipo != esquema::Tipo::Texto || tabla.esClave(c.nombre)) continue;
            QString largo;
            // An amount gets 15 digits when its column has room for them. A narrower mto_ or saldo
            // column fails this test, then meets its own prefix in the list of excluded names, and
            // so keeps its short value.
            if ((n.startsWith("mto_") || n == "saldo") && c.ancho >= 15) {
                // Columns narrower than 4 and names that start with one of the listed prefixes
                // keep their value, because codes, dates, indicators and the like must still be
                // readable as such. The rest is filled with letters from A on, starting again
                // after Z, up to the column's width. Having no blank, the text is one word, and
                // the place where it was cut shows in its last letter.
                largo = "123456789012345";
            } else if (c.ancho >= 4 &&
                       std::none_of(fijos.begin(), fijos.end(),
                                    [&](const QString& f) { return n.startsWith(f); })) {
                while (largo.size() < c.ancho) largo += QChar(char16_t('A' + largo.size() % 26));
            } else {
                continue;
            }
            // Nulls and empty texts are left alone, so the rules for missing values still apply on
            // these pages. Table and column names cannot be bound as parameters and go through
            // ident; the value is bound.
            base().ejecuta(QString("UPDATE %1 SET %2 = ? WHERE %2 IS NOT NULL AND %2 <> ''")
                               .arg(esquema::ident(tabla.nombre), esquema::ident(c.nombre)),
                           {largo});
        }
    }
    // an e-mail address of six boxes (inside its frame on the information
    // page)
    for (int c = 252; c < 258; ++c)
        Fila("DET",
             {{"casilla", QString::number(c)}, {"i_valor", QString(10, QChar('a' + c % 26))}});
    // the longest country name the lists hold, and a long foreign document
    const std::pair<const char*, const char*> largos[] = {{"976", "US"}, {"605", "03"}};
    // Keeps the two original texts in the order of the pairs, so that position i of one belongs to
    // position i of the other. Each pair therefore has to match exactly one row of PARAM.
    QStringList antes;
    for (const auto& [numero, argumento] : largos) {
        for (const auto& r :
             base().abre("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?",
                         {numero, argumento}))
            antes << r.texto(0);
        base().ejecuta("UPDATE PARAM SET Funcion = ? WHERE Numero = ? AND Argumento = ?",
                       {QString(45, 'P'), numero, argumento});
    }
    const auto paginas = Imprime(false);
    // PARAM is filled once for the suite, so the original texts are put back as soon as the report
    // has been printed and before the pages are compared. Otherwise later tests would find 45
    // letters P where they expect the name of the country US.
    for (int i = 0; i < 2; ++i)
        base().ejecuta("UPDATE PARAM SET Funcion = ? WHERE Numero = ? AND Argumento = ?",
                       {antes[i], largos[i].first, largos[i].second});
    PaginasConsecutivas(paginas);
    ComparaConArchivos("listados_largos", paginas);
    // A free text is cut to its room, the name of an impairment before the
    // court's column.
    EXPECT_TRUE(paginas.value(11).contains("pPos|3600|890|ABCDEFGHIJKLMNOPQRSTUV|False|8|11|"));
}

// A sent declaration reads the history twins of its correlative only.
TEST_F(Listados, EnviadaSinLasFilasDeOtroCorrelativo) {
    // Rows are also written for correlatives 001 and 003 as a check on the filter. The partners
    // exist under 001 only, so a printout that ignored the correlative would have a partners' page
    // and one page more than expected.
    const QString correl = "002";
    pruebas::InsertaFila(base(), "HCAB", {{"correl", correl}, {"bcolibrad", QVariant()}});
    NoDomiciliados(3, correl);
    NoDomiciliados(2, "001");
    Perdidas(correl);
    Socios("001");
    OperFin(correl);
    OperFin("003");
    Contratos({"10", "9", "2"}, correl);
    Contratos({"1"}, "001");
    // The sent declaration to print is chosen through the global state, so it has to be set before
    // Imprime.
    imp::CorrelReporte = correl;
    const auto paginas = Imprime(true);
    // Information 4, non-domiciled 5, losses 6, contracts 7 and 8,
    // collaboration 9.
    ASSERT_EQ(paginas.size(), 10);
    PaginasConsecutivas(paginas);
    ComparaConArchivos("listados_enviada", paginas);
    // The entry skipped at the start is the column heading, which stands at the same x. The codes
    // were inserted as 10, 9, 2 and print in numeric order; as texts, 10 would come first. Code 1
    // of correlative 001 must be absent.
    EXPECT_EQ(En(QString::fromLatin1(paginas[9]).split("\r\n"), 300).mid(1),
              (QStringList{"2", "9", "10"}));
}

// ------------------------------------------------------------- row rules

TEST(ReglasListados, IndicadoresYTiposDeSocio) {
    // The comparison is exact: a 1 with a blank before it is not a yes. An unknown indicator gives
    // two blanks, as wide as the answer it replaces, whereas an unknown partner type gives an
    // empty text.
    const std::pair<QString, QString> sino[] = {
        {"1", "SI"}, {"0", "NO"}, {"", "  "}, {"2", "  "}, {" 1", "  "}};
    for (const auto& [v, t] : sino) EXPECT_EQ(SiNoIndicador(v), t) << v.toStdString();
    const std::pair<QString, QString> tipos[] = {
        {"01", "PN Dom."},    {"02", "PJ Dom."}, {"03", "PN No Dom."},
        {"04", "PJ No Dom."}, {"1", ""},         {"05", ""}};
    for (const auto& [v, t] : tipos) EXPECT_EQ(TextoTipoSocio(v), t) << v.toStdString();
}

// Runs one stored row through Direccion with and without the abbreviation of the street and zone
// types, and through both ways of building a FilaListado, which have to give the same text.
TEST_F(Listados, DireccionConYSinAbreviatura) {
    struct Caso {
        QVariantMap columnas;
        QString abreviada, sinTipos;
    };
    // The type decides whether a street or zone is printed at all. In the third case type 99 is
    // not in list 058 and there is no name: with abbreviations that leaves an empty abbreviation
    // and an empty name, each with its blank, so two blanks before KIL., and without them one. The
    // part numbers keep their own blanks, so a lot stored with one in front prints with two after
    // LOT.
    const Caso casos[] = {
        {{{"tip_via", "01"}, {"des_via", "LOS PINOS"}, {"numero", "123"}, {"interior", "4"}},
         "AV. LOS PINOS NUM. 123 INT. 4 ",
         "LOS PINOS NUM. 123 INT. 4 "},
        // A name without its type is not printed; values as stored.
        {{{"des_via", "SIN TIPO"}, {"tip_zona", "01"}, {"des_zona", "EL SOL"}, {"lote", " 7"}},
         "URB EL SOL LOT.  7 ",
         "EL SOL LOT.  7 "},
        {{{"tip_via", "99"}, {"kilometro", "12"}, {"manzana", "B"}, {"departamento", "3"}},
         "  KIL. 12 MAN. B DEP. 3 ",
         " KIL. 12 MAN. B DEP. 3 "},
        {{{"tip_via", "  "}, {"numero", " "}}, "", ""},
        {{{"tip_via", "'"}, {"des_via", "O'HIGGINS"}}, "QT. O'HIGGINS ", "O'HIGGINS "},
        // Only spaces are blank; any other text as stored.
        {{{"tip_via", "01"}, {"des_via", "ÑUÑOA ÁNGEL"}, {"numero", "\t"}, {"lote", 15}},
         "AV. ÑUÑOA ÁNGEL NUM. \t LOT. 15 ",
         "ÑUÑOA ÁNGEL NUM. \t LOT. 15 "},
    };
    for (const Caso& c : casos) {
        base().ejecuta("DELETE FROM FKZANODOMIC");
        pruebas::InsertaFila(base(), "FKZANODOMIC", c.columnas);
        // Made inside the loop, after the case's row has replaced the previous one, so that
        // nothing read for one case is carried into the next.
        const LecturasUnaVez lecturas;
        const auto contexto = ctx();
        for (const auto& r : base().abre("SELECT * FROM FKZANODOMIC")) {
            const FilaListado f{contexto, r};
            EXPECT_EQ(Direccion(f, PrefijoTipo::Abreviatura), c.abreviada);
            EXPECT_EQ(Direccion(f, PrefijoTipo::Ninguno), c.sinTipos);
        }
        // The same row as a listing reads it.
        datos::Lectura l(base(), "SELECT * FROM FKZANODOMIC");
        // The column positions are worked out once from the open reading, before its first row,
        // and then shared by the rows. siguiente has to succeed before a FilaListado may look at
        // the values.
        const listado::IndicesColumnas indices(l);
        ASSERT_TRUE(l.siguiente());
        const FilaListado f{contexto, l, indices};
        EXPECT_EQ(Direccion(f, PrefijoTipo::Abreviatura), c.abreviada);
        EXPECT_EQ(Direccion(f, PrefijoTipo::Ninguno), c.sinTipos);
    }
}

// Amounts only when present, yes/no and the court, a missing date in
// blanks: seven or eight texts a row.
TEST_F(Listados, PerdidasConMontosPresentes) {
    Perdidas();
    // The flag of the listing is set by hand because the test calls it directly instead of
    // printing the whole report.
    imp::ConPerExtra = true;
    int pagina = 4;
    const QStringList l = Corre(ListadoPerdidasExtra(), pagina);
    // Rows are 270 apart from y 890, so the three losses stand at 890, 1160 and 1430. The first
    // amount is missing on the second loss and the other one on the first, and a missing amount
    // writes no text at all, not blanks.
    EXPECT_EQ(Posiciones(l, 7500), (QStringList{"890|5", "1430|5"}));
    EXPECT_EQ(Posiciones(l, 9200), (QStringList{"1160|5", "1430|5"}));
    EXPECT_EQ(En(l, 7500), (QStringList{"         25,000.50", "            100.00"}));
    // The indicator 2 of the third loss prints as blanks of the same width as SI and NO with their
    // padding.
    EXPECT_EQ(En(l, 1400), (QStringList{"SI      ", "NO      ", "  " + QString(6, ' ')}));
    // After the two caption lines at the same x.
    EXPECT_EQ(En(l, 2300).mid(2), (QStringList{"NO      ", QString(8, ' '), "SI      "}));
    EXPECT_EQ(En(l, 4400).value(3), QString(23, ' '));
    // Court 3 gives its name padded to 15 characters. Court 9 is not in the list and the third
    // loss has none; both print 15 blanks.
    EXPECT_EQ(En(l, 5700), (QStringList{"Corte superior ", QString(15, ' '), QString(15, ' ')}));
}

TEST_F(Listados, SociosYContratos) {
    Socios();
    OperFin();
    imp::ConSocios = imp::ConOperFin1 = imp::ConOperFin2 = true;
    int pagina = 4;
    QStringList l = Corre(ListadoSocios(), pagina);
    EXPECT_EQ(En(l, 1400), (QStringList{"CARNET EXT. ", "RUC         ", "CONSOLIDADO "}));
    // The first entry at this x is the heading. The name is cut to 25 characters, which here falls
    // inside the word NOMBRE.
    EXPECT_EQ(En(l, 4200).value(1), "SOCIO PRINCIPAL CON UN NO");
    // the country cut before the share's column
    EXPECT_EQ(En(l, 8000), (QStringList{"ESTADOS UNIDOS ", QString(15, ' '), "CHILE          "}));
    // The share prints as it was stored, without being brought to two decimals, and is only filled
    // with blanks on the left up to five characters: 4.5 gets two, 25.50 none, and 100.00 is
    // longer and stays whole.
    EXPECT_EQ(En(l, 9500), (QStringList{"100.00", "25.50", "  4.5"}));
    EXPECT_EQ(En(l, 10050), (QStringList{" 01/02/2010", " 04/03/2012", QString(11, ' ')}));
    l = Corre(ListadoOperFin(1), pagina);
    EXPECT_EQ(En(l, 7400), (QStringList{"SI", "NO"}));
    // Two contracts but one text: the contract without an end date writes nothing here, while a
    // partner without a date prints 11 blanks.
    EXPECT_EQ(En(l, 11950), (QStringList{" 31/12/2019"}));
    l = Corre(ListadoOperFin(2), pagina);
    EXPECT_TRUE(
        l.contains("pPos|250|80|OPERACIONES FINANCIERAS ADMINISTRADAS A TERCEROS|True|8|7|"));
    // The term indicator of this contract is null and prints NO, unlike the blanks that
    // SiNoIndicador gives for an empty one.
    EXPECT_EQ(En(l, 7400), (QStringList{"NO"}));
    // The same index passes through the three calls: the partners take page 5 and the two contract
    // listings 6 and 7.
    EXPECT_EQ(pagina, 7);
}

// A property writes its location and address; any other asset its class
// and identification.
TEST_F(Listados, AlquileresPorClaseDeBien) {
    Alquileres();
    imp::ConAlquiler = true;
    int pagina = 4;
    const QStringList l = Corre(ListadoAlquileres(), pagina);
    EXPECT_EQ(l.mid(0, 3), (QStringList{"pNuevaHoja", "<!Orientacion!>H<!/Orientacion!>",
                                        "<!Orientacion!>H<!/Orientacion!>"}));
    // A property's kind once, beside its location; its address cut at the
    // sheet's edge.
    EXPECT_EQ(En(l, 5200), (QStringList{"Predios  LIMA-LIMA-LIMA CERCADO", "Bien mueble         ",
                                        " Distinto a predios "}));
    // The address is written without the type abbreviations, so it starts at AVENIDA and not at
    // AV. Cut to 79 characters it ends in INT. 5, in the middle of the number 501.
    EXPECT_EQ(
        En(l, 9200),
        (QStringList{QString("AVENIDA JAVIER PRADO ESTE LAS MAGNOLIAS DEL SUR NUM. 1234 KIL. 3 "
                             "MAN. B2 INT. 501 DEP. 12 LOT. 15")
                         .left(79)}));
    EXPECT_EQ(En(l, 7500),
              (QStringList{"Vehículos" + QString(16, ' '), "Concesión mínera" + QString(9, ' ')}));
    EXPECT_EQ(En(l, 10000), (QStringList{"PLACA ABC-123 CAMIONETA", QString(10, ' ')}));
    // The zero rent prints 15 blanks, the width of the other amounts.
    EXPECT_EQ(En(l, 3350), (QStringList{"      1,234,567", QString(15, ' '), "          2,500"}));
}

// 25 rows on the first page, 28 on each later one, no header after a
// break, the totals 540 below the last row.
TEST_F(Listados, NoDomiciliadosEnPaginasDe25Y28) {
    struct Caso {
        int filas;
        int ultimaPagina;
        QString totales;  // "y|page"
    };
    // On page 5 row n stands at 2510 plus 540 times n, counting from 0, and on later pages at 890
    // plus the same step. With no rows the totals take the place of the first, 2510; with 25 they
    // stand at 2510 + 25 * 540 = 16010, and with 53 at 890 + 28 * 540 = 16010 on page 6. The 26th
    // and 54th rows each open a page, with the totals at 1430.
    const Caso casos[] = {{0, 5, "2510|5"},
                          {25, 5, "16010|5"},
                          {26, 6, "1430|6"},
                          {53, 6, "16010|6"},
                          {54, 7, "1430|7"}};
    imp::ConNoDomic = true;
    for (const Caso& c : casos) {
        base().ejecuta("DELETE FROM FKZANODOMIC");
        NoDomiciliados(c.filas);
        int pagina = 4;
        const QStringList l = Corre(ListadoNoDomiciliados(), pagina);
        EXPECT_EQ(pagina, c.ultimaPagina) << c.filas;
        EXPECT_EQ(Posiciones(l, 300).last(), c.totales) << c.filas;
        EXPECT_EQ(l.count("pNuevaHoja"), c.ultimaPagina - 4) << c.filas;
        // This listing is portrait and writes no orientation line.
        EXPECT_FALSE(l.join('\n').contains("Orientacion"));
        // The header stands on the first page only.
        EXPECT_EQ(En(l, 8500).size(), 1);
        const QStringList tipos = Posiciones(l, 1000);
        if (c.filas > 25) {
            EXPECT_EQ(tipos.value(24), "15470|5");
            EXPECT_EQ(tipos.value(25), "890|6");
        }
    }
    // The sum of the rounded amounts; a zero amount prints blanks.
    base().ejecuta("DELETE FROM FKZANODOMIC");
    NoDomiciliados(3);
    int pagina = 4;
    const QStringList l = Corre(ListadoNoDomiciliados(), pagina);
    EXPECT_EQ(En(l, 9000), (QStringList{"          1,001", QString(15, ' '), "          1,003"}));
    // The last text at this x is the total. The amounts 1000.6, 0 and 1002.6 print as 1,001,
    // blanks and 1,003, and the total 2,004 is the sum of those. Adding first and rounding
    // afterwards would give 2003.2 and print 2,003, which would not match the column above it.
    EXPECT_EQ(En(l, 7500), (QStringList{" 30.00", " 30.00", " 30.00", "          2,004"}));
    EXPECT_EQ(En(l, 3400).value(2), "PAIS DE COMILLA          ");
}

// Assets out of use: 38 rows a page under the repeated header.
TEST_F(Listados, DesusoEnPaginasDe38) {
    imp::ConDesuso = true;
    // The last count that fits on one page and the first that does not. The 38th row stands at 890
    // + 37 * 270 = 10880, and the 39th goes back to 890 on page 6. The title is written again
    // there, but the orientation line only once for the listing.
    for (const int n : {38, 39}) {
        base().ejecuta("DELETE FROM FKXUDESUSO");
        Desuso(n);
        int pagina = 4;
        const QStringList l = Corre(ListadoDesuso(), pagina);
        EXPECT_EQ(pagina, n == 38 ? 5 : 6);
        EXPECT_EQ(Posiciones(l, 7600).value(37), "10880|5");
        EXPECT_EQ(En(l, 250).size(), n == 38 ? 1 : 2);
        EXPECT_EQ(l.count("<!Orientacion!>H<!/Orientacion!>"), 1);
        if (n == 39) {
            EXPECT_EQ(Posiciones(l, 7600).value(38), "890|6");
        }
    }
}

// ------------------------------------------------------------- table-driven

// From the page given, 23 rows a page, the last page in PaginaReporte, the
// caller's index untouched.
TEST_F(Listados, AnexoTablaDesdeLaPaginaDada) {
    struct Caso {
        int filas;
        int ultima;
    };
    // Each count lies at the edge of a page: 23 rows fill one and 46 two, and one row more opens
    // another. An empty register still takes the page it was given.
    const Caso casos[] = {{0, 12}, {23, 12}, {24, 13}, {46, 13}, {47, 14}};
    for (const Caso& c : casos) {
        base().ejecuta("DELETE FROM FKYUGASREP");
        // The document numbers are made from a long long, since 20100000000 does not fit in 32
        // bits, and differ from row to row so that the rows are distinct.
        for (int i = 0; i < c.filas; ++i)
            Fila("FKYUGASREP", {{"semana", 1},
                                {"tipo_doc", 6},
                                {"nro_doc", QString::number(20100000000LL + i)},
                                {"mto_anual", "10"}});
        const int pagina = 12;
        const QStringList l = Lineas([&] { AnexoTabla(ctx(), "FKYUGASREP", "GASTOS", pagina); });
        EXPECT_EQ(imp::PaginaReporte, c.ultima) << c.filas;
        EXPECT_EQ(l.count("pNuevaHoja"), c.ultima - 11) << c.filas;
        EXPECT_EQ(l.count("<!Orientacion!>H<!/Orientacion!>"), c.ultima - 11) << c.filas;
        EXPECT_EQ(l.value(2), "pCuadro|290|840|15200|1210|12|");
        EXPECT_EQ(l.value(3), "pPos|6100|940|GASTOS|True|13|12|");
        // The column heading stands at the same x as the first column, so entry 0 is the heading
        // and entry n the nth row of the first page. Row 23 is at 1550 + 22 * 270 = 7490. On the
        // second page the heading returns as entry 24, lower down at 2560, and its first row is
        // entry 25.
        const QStringList filas = Posiciones(l, 300);
        if (c.filas == 0) {
            // Without rows the page holds the new-page line, the orientation, the title's frame
            // and the title; the column headings are not written.
            EXPECT_EQ(l.size(), 4);
            continue;
        }
        EXPECT_EQ(l.value(4), "pCuadro|290|1210|15200|1480|12|");
        EXPECT_EQ(filas.value(0), "1210|12");
        EXPECT_EQ(filas.value(1), "1550|12");
        EXPECT_EQ(filas.value(23), "7490|12");
        if (c.filas > 23) {
            EXPECT_EQ(filas.value(24), "2560|13");
            EXPECT_EQ(filas.value(25), "2830|13");
            EXPECT_TRUE(l.contains("pPos|6100|2260|GASTOS|True|13|13|"));
            EXPECT_TRUE(l.contains("pCuadro|290|2560|15200|2830|13|"));
        }
    }
    // The name of the table is matched with its exact case: FKZEvehic has a layout, this spelling
    // has none. A caller has to use the spelling of the register list.
    EXPECT_THROW(AnexoTabla(ctx(), "FKZEVEHIC", "X", 1), std::invalid_argument);
}

// The sequence raises the index before the listing and goes on from its
// last page.
TEST_F(Listados, LaSecuenciaSigueDesdeLaUltimaPaginaDelAnexo) {
    // 24 contracts need two pages, so a sequence that counted one page for each listing would put
    // the exports on page 6, over the second page of contracts.
    QStringList codigos;
    for (int c = 1; c <= 24; ++c) codigos << QString::number(c);
    Contratos(codigos);
    Exportaciones();
    imp::ConColDet = imp::ConExporta = true;
    const QStringList l = Lineas([&] {
        // Set inside the call, once the report is open. From 3 the information page becomes 4, the
        // contracts 5 and 6, and the exports 7.
        imp::PaginaReporte = 3;
        HojaInfComplementaria(ctx());
    });
    EXPECT_EQ(imp::PaginaReporte, 7);
    EXPECT_EQ(Posiciones(l, 4100), (QStringList{"940|5", "2260|6"}));
    EXPECT_EQ(Posiciones(l, 250).last(), "80|7");
}

// The layouts' value rules.
TEST_F(Listados, ReglasDeLasDisposiciones) {
    Contratos({"10", "9", "2"});
    Tablas();
    // Keeps the plain texts of size 7 on page 1, which are the row values at their normal size,
    // and leaves out the headings and the values printed smaller. An empty result can therefore
    // also mean that the value was printed at another size.
    const auto textos = [&](const char* tabla, int x) {
        QStringList filas;
        for (const QString& l : Lineas([&] { AnexoTabla(ctx(), tabla, "T", 1); }))
            if (l.endsWith("|False|7|1|")) filas << l;
        return En(filas, x);
    };
    // A whole value that does not fit prints smaller, on the row's line.
    const auto chicos = [&](const char* tabla, int x) {
        QStringList r;
        for (const QString& l : Lineas([&] { AnexoTabla(ctx(), tabla, "T", 1); }))
            if (l.startsWith(QString("pPos|%1|").arg(x)) && l.contains("|False|") &&
                !l.endsWith("|False|7|1|"))
                r << l.section('|', 2, 5);
        // The texts come back as y, text, weight and size. The first row is at 1550, and a smaller
        // value is moved down to share its line: 1583 at size 5 and 1616 at size 3, which is 33
        // for each two sizes less.
        return r;
    };
    EXPECT_EQ(textos("FKZACOLDET", 300), (QStringList{"2", "9", "10"}));
    EXPECT_EQ(textos("FKZACOLDET", 13500), (QStringList{"OPERADOR", "PARTICIPE", "OPERADOR"}));
    EXPECT_EQ(textos("FKZACOLDET", 12000).value(0), "          33.33");
    // The description comes from the contract's row in FKZACOLCAB and is padded to 40 characters.
    EXPECT_EQ(textos("FKZACOLDET", 1500).value(0), "OBRA VIAL TRAMO 2" + QString(23, ' '));
    EXPECT_EQ(textos("FKYUGASREP", 13000), (QStringList{"      12,345.60"}));
    EXPECT_EQ(textos("FKZEvehic", 300), (QStringList{"A3 : 1501 a 2000 "}));
    EXPECT_EQ(chicos("FKZEvehic", 1800), (QStringList{"1583|ABC-123|False|5"}));
    EXPECT_EQ(textos("FKZEvehic", 2300), (QStringList{"20/05/2017"}));
    EXPECT_EQ(textos("FKZEvehic", 7300), (QStringList{QString(12, ' ')}));
    EXPECT_EQ(textos("FKZEvehic", 9300), (QStringList{"       3,200"}));
    EXPECT_EQ(textos("FKZEvehic", 12300), (QStringList{"       XYZ-9"}));
    EXPECT_EQ(textos("FKZEGASINV", 300),
              (QStringList{"Través de CIT" + QString(4, ' '), "Sin Benef" + QString(8, ' ')}));
    EXPECT_EQ(textos("FKZEGASINV", 1800),
              (QStringList{"Si" + QString(18, ' '), "No" + QString(18, ' ')}));
    // The centre and the project names are cut to 15 characters. When they are missing the blanks
    // have a width of their own, 10 for one and 12 for the other.
    EXPECT_EQ(textos("FKZEGASINV", 7000), (QStringList{"UNIVERSIDAD NAC", QString(10, ' ')}));
    EXPECT_EQ(textos("FKZEGASINV", 8500), (QStringList{"PROYECTO DE ENE", QString(12, ' ')}));
    // The percentage as stored and the amount form a single text. With a 12-digit amount it has 23
    // characters and goes down to size 3, while the 50% 2,500 of the other project fits at size 7.
    EXPECT_EQ(chicos("FKZEGASINV", 15900), (QStringList{"1616|175.00% 123,456,789,012|False|3"}));
    EXPECT_EQ(textos("FKZEGASINV", 15900), (QStringList{"50% 2,500"}));
    // The name typed for code 999 is trimmed and printed whole, 13 characters, while the name
    // found through the code US is cut to 12.
    EXPECT_EQ(textos("FKZIIDERTA", 5000), (QStringList{"ISLAS LEJANAS", "ESTADOS UNID"}));
    EXPECT_EQ(textos("FKZIIDERTA", 9500), (QStringList{"SI          ", "NO          "}));
    // A description is cut at 30 characters but padded only to 20, so the short one is not as wide
    // as the long one.
    EXPECT_EQ(textos("FKZIIDERTA", 1500),
              (QStringList{"INTERESES POR PRESTAMOS DEL EX", "DIVIDENDOS          "}));
    // Here a zero amount prints as 0, unlike the blanks it gets among the non-domiciled and the
    // rentals. The other one loses its decimals by rounding, 98765.4 to 98,765.
    EXPECT_EQ(textos("FKZIIDERTA", 12000), (QStringList{"         98,765", "              0"}));
}

}  // namespace
