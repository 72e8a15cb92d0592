// summaryrep run as the host runs it, on a test suite folder: exit status,
// standard error, the spool row and every file; the page and the rendition
// byte for byte in-process with a fixed clock.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

#include "Reporte/resumen.h"
#include "comun/config/instancia.h"
#include "comun/datos/datos.h"
#include "comun/envio/programa.h"
#include "comun/envio/tests/corrida.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "pruebas/disco_que_falla.h"
#include "pruebas/sincronia_que_falla.h"
#include "pruebas/suite_prueba.h"

namespace {

const QString kRuc = "20100047218";
// The argument is fixed-width: type "06" at 1-2, the number padded to 15 at 3-17, form 0KZO at
// 18-21, year 2018 at 22-25, month 00, week 0, and the host value AB12CD34 at 29-36. Without the
// padding every later position would shift.
const QString kArgumento = "06" + kRuc.leftJustified(15) + "0KZO2018000AB12CD34";
// Positions 18-36 of the argument, which the run uses as the base name of the rendition, its
// ".txt" and the copy in TMP.
const QString kBase = "0KZO2018000AB12CD34";

using envio::pruebas::Corrida;
// Runs the built program as a separate process, so a test sees its exit status and standard error.
// A clock or message recorder installed in the test process does not reach it.
Corrida corre(const QStringList& argumentos) {
    return envio::pruebas::Corre(SUMMARYREP, argumentos);
}
const auto lee = envio::pruebas::Lee;
const auto lineas = envio::pruebas::Lineas;

// Each test gets a fresh fixture, and with it its own suite folder and database, which is why
// spool numbering starts at 000001 and 00000001.PRN wherever a test inserts no rows of its own.
// The constructor adds the taxpayer and the two lookup rows; the declaration itself is left to
// cabecera and casilla, so a test can also run without one.
class Resumen : public ::testing::Test {
protected:
    // The blanks around the user name are deliberate: the spool row must keep them.
    Resumen() : suite_({.usuario = " CONTADOR "}) {
        suite_.agregaContribuyente(kRuc, "COMERCIAL ANDINA DEL SUR S.A.");
        datos::Base& b = suite_.base();
        // The short name of the document type follows a 31-character description. The summary must
        // show RUC-CORTO without the 40 blanks after it.
        b.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', '6', ?)",
                  {QString("REGISTRO UNICO DE CONTRIBUYENTE").leftJustified(31) + "RUC-CORTO" +
                   QString(40, ' ')});
        // Here the bank's short name comes after 37 characters and has blanks on both sides; the
        // summary prints it as CONTINENT.
        b.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', '011', ?)",
                  {QString("BANCO CONTINENTAL").leftJustified(37) + "  CONTINENT  "});
    }
    // Adds the declaration's header row. The bank code and cheque number carry blanks that the
    // summary has to drop, and a default QVariant stores a null. The period is the lookup key: the
    // bare year for an annual declaration, year and month for a monthly one.
    void cabecera(const QVariant& efectivo, const QVariant& cheque, const QVariant& rectifica,
                  const QString& periodo = "2018") {
        suite_.base().ejecuta(
            "INSERT INTO CAB (tip_doc_d, doc_id_d, periodo, formulario, bcolibrad, nrocheque, "
            "cheque, Efectivo, rectifica) VALUES (6, ?, ?, '0KZO', ' 011', ' 0001234 ', ?, ?, ?)",
            {kRuc, periodo, cheque, efectivo, rectifica});
    }
    // Adds one amount as text, so a test can also store something that is not a number. A casilla
    // without a row counts as 0 in the summary.
    void casilla(const QString& c, const QString& v, const QString& periodo = "2018") {
        suite_.base().ejecuta(
            "INSERT INTO DET (tip_doc_d, doc_id_d, periodo, formulario, casilla, i_valor) "
            "VALUES (6, ?, ?, '0KZO', ?, ?)",
            {kRuc, periodo, c, v});
    }
    int filasSpool() { return suite_.base().escalar("SELECT COUNT(*) FROM SPOOL").toInt(); }
    QStringList archivos(const QString& carpeta) {
        return QDir(carpeta).entryList(QDir::Files, QDir::Name);
    }

    pruebas::SuitePrueba suite_;
};

// A whole run paid in cash: the spool row, the three files in the report folder, the copy in TMP
// and the trace. Casilla 181 is left out, so the ITF payment must read 0.
TEST_F(Resumen, EfectivoEntregadoEnTmp) {
    cabecera("X", QVariant(), QVariant());
    casilla("146", "1234567.4");
    casilla("180", "-1000");
    // 12.5 shows as 13, a half being rounded away from zero. The total is 1234567.4 + 12.5 =
    // 1234579.9, shown as 1,234,580.
    casilla("165", "12.5");
    const Corrida r = corre({kArgumento});
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.error, "");

    datos::Recordset s = suite_.base().abre("SELECT * FROM SPOOL");
    ASSERT_EQ(s.cuenta(), 1);
    EXPECT_EQ(s.texto("CodRep"), "RPJ097");
    EXPECT_EQ(s.texto("Secuencia"), "000001");
    EXPECT_EQ(s.texto("Archivo"), "00000001.PRN");
    EXPECT_EQ(s.texto("Usuario"), " CONTADOR ");
    // The number is stored padded to 15 characters, as it stands in the argument.
    EXPECT_EQ(s.texto("Doc_id_d"), kRuc.leftJustified(15));
    EXPECT_EQ(s.valor("TIP_DOC_D").toInt(), 6);

    const QString rpt = suite_.reportes() + "/";
    EXPECT_EQ(archivos(rpt), QStringList({"00000001.PRN", kBase + ".PRN", kBase + ".txt"}));
    const QStringList pagina = lineas(rpt + "00000001.PRN");
    ASSERT_EQ(pagina.size(), 19);
    EXPECT_EQ(pagina[13], "pPos|300|3250|RECTIFICATORIA  : NO|False|10|0|");
    // After "Renta " the page right-aligns its two amounts in 21 and 18 characters: 12 blanks and
    // the 9 of 1,234,567, then 12 blanks and the 6 of -1,000. The rendition uses 17 and 16.
    EXPECT_EQ(pagina[15], "pPos|300|4000|Renta " + QString(12, ' ') + "1,234,567" +
                              QString(12, ' ') + "-1,000|False|10|0|");

    const QStringList texto = lineas(suite_.temporal() + kBase + ".TXT");
    // Thirteen lines is the shortest rendition: one payment line and no bank or cheque number.
    // Paying by cheque adds two lines, paying both ways three.
    ASSERT_EQ(texto.size(), 13);
    EXPECT_EQ(texto[0], "DOCUMENTO      : RUC-CORTO  20100047218");
    EXPECT_EQ(texto[4], "FORMA DE PAGO  : EFECTIVO");
    EXPECT_EQ(texto[6], " ");
    EXPECT_EQ(texto[8], "Renta " + QString(8, ' ') + "1,234,567" + QString(10, ' ') + "-1,000");
    EXPECT_EQ(texto[9], "ITF   " + QString(15, ' ') + "13" + QString(15, ' ') + "0");
    EXPECT_EQ(texto[10], "TOTAL " + QString(8, ' ') + "1,234,580" + QString(10, ' ') + "-1,000");
    EXPECT_EQ(lee(suite_.temporal() + kBase + ".TXT"), lee(rpt + kBase + ".txt"));

    const QStringList traza = lineas(suite_.carpeta() + "Trace.txt");
    EXPECT_EQ(traza, QStringList(2,
                                 "SELECT * FROM CAB WHERE TIP_DOC_D = ? AND DOC_ID_D = ? AND "
                                 "PERIODO = ? AND FORMULARIO = ?"));
    // The trace holds the statement with its placeholders, so the taxpayer's number must not turn
    // up in it.
    EXPECT_FALSE(lee(suite_.carpeta() + "Trace.txt").contains(kRuc.toUtf8()));
}

TEST_F(Resumen, UnUsuarioLargoSeCortaASuColumnaYUnoConNuloSeRehusa) {
    cabecera("X", QVariant(), QVariant());
    // 10,000 characters: the file gives 254 of them, the spool row its 20
    suite_.escribeOpcion("SysUser", " " + QString(9999, u'U'));
    ASSERT_EQ(corre({kArgumento}).estado, 0);
    EXPECT_EQ(suite_.base().escalar("SELECT Usuario FROM SPOOL").toString(),
              " " + QString(19, u'U'));

    // A null character inside the value makes the run fail before it registers anything: the one
    // row counted below belongs to the first run.
    suite_.escribeOpcion("SysUser", QString("ANA") + QChar(u'\0') + "OTRO");
    const Corrida r = corre({kArgumento});
    EXPECT_EQ(r.estado, 1);
    EXPECT_TRUE(
        r.error.contains("El valor de SysUser en " + suite_.ini() + " contiene un carácter nulo."))
        << r.error.toStdString();
    EXPECT_EQ(filasSpool(), 1);
}

// Null means the form of payment is not used, while an amount such as 500 or 100 marks it as used.
// The second run covers both forms at once, with a bank code that the lookup table lacks.
TEST_F(Resumen, ChequeYAmbasFormasDePago) {
    cabecera(QVariant(), "500", "1");
    ASSERT_EQ(corre({kArgumento}).estado, 0);
    QStringList texto = lineas(suite_.temporal() + kBase + ".TXT");
    ASSERT_EQ(texto.size(), 15);
    EXPECT_EQ(texto.mid(4, 4),
              QStringList({"FORMA DE PAGO  : CHEQUE", "BANCO          : 011 - CONTINENT",
                           "NUMERO CHEQUE  : 0001234", "RECTIFICATORIA : SI"}));

    suite_.base().ejecuta("UPDATE CAB SET Efectivo = '100', bcolibrad = '999'");
    ASSERT_EQ(corre({kArgumento}).estado, 0);
    texto = lineas(suite_.temporal() + kBase + ".TXT");
    ASSERT_EQ(texto.size(), 16);
    // An unknown bank does not stop the run: its code is printed with an empty short name, and the
    // blank after the dash stays.
    EXPECT_EQ(texto.mid(4, 4),
              QStringList({"FORMA DE PAGO  : EFECTIVO", "FORMA DE PAGO  : CHEQUE",
                           "BANCO          : 999 - ", "NUMERO CHEQUE  : 0001234"}));
    // The first run's row took 00000001.PRN, so this page is 00000002.PRN. Cash and cheque share
    // the height 2500 on the page, whereas the rendition gives each its own line.
    const QStringList pagina = lineas(suite_.reportes() + "/00000002.PRN");
    EXPECT_EQ(pagina.mid(12, 2),
              QStringList({"pPos|300|2500|FORMA DE PAGO   : EFECTIVO|False|10|0|",
                           "pPos|300|2500|FORMA DE PAGO   : CHEQUE|False|10|0|"}));
    EXPECT_EQ(suite_.base().escalar("SELECT MAX(Secuencia) FROM SPOOL").toString(), "000002");
}

// The two numbers of a spool row are counted differently. Secuencia continues within the report
// code, from 000007 to 000008, while Archivo continues over all codes, from 00000041 to 00000042,
// so two reports cannot claim the same file.
TEST_F(Resumen, NumeracionDelSpoolYPeriodoMensual) {
    datos::Base& b = suite_.base();
    b.ejecuta(
        "INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES ('RPJ096', '000050', "
        "'00000041.PRN')");
    b.ejecuta(
        "INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES ('RPJ097', '000007', "
        "'00000003.PRN')");
    // whole reports: a row whose report is missing is one a killed run left
    for (const char* a : {"00000041.PRN", "00000003.PRN"})
        envio::ReemplazaArchivo(suite_.reportes() + "/" + a, {"pNuevaHoja"});
    cabecera("X", QVariant(), "0", "201805");
    // Month 05 and week 0 give "050" after the year. The header row must then be stored under
    // 201805, not 2018, to be found.
    const QString mensual = "06" + kRuc.leftJustified(15) + "0KZO2018050AB12CD34";
    ASSERT_EQ(corre({mensual}).estado, 0);
    EXPECT_EQ(b.escalar("SELECT Secuencia || ' ' || Archivo FROM SPOOL WHERE Secuencia = '000008'")
                  .toString(),
              "000008 00000042.PRN");
    const QStringList texto = lineas(suite_.temporal() + "0KZO2018050AB12CD34.TXT");
    ASSERT_GE(texto.size(), 4);
    EXPECT_EQ(texto[3], "PERIODO        : 05/2018");
    EXPECT_EQ(texto[2], "FORMULARIO     : 0KZO-QVR RENTA TERCERA CATEGORIA 2018");
}

TEST_F(Resumen, UnFalloNoDejaNada) {
    // What each failed run must leave: exit status 1, exactly this message, no spool row, an empty
    // report folder and in TMP just envKZO.txt.
    auto sinRastro = [&](const Corrida& r, const QString& error) {
        EXPECT_EQ(r.estado, 1);
        EXPECT_EQ(r.error, error);
        EXPECT_EQ(filasSpool(), 0);
        EXPECT_EQ(archivos(suite_.reportes()), QStringList());
        EXPECT_EQ(archivos(suite_.temporal()), QStringList({"envKZO.txt"}));
    };
    // An older hand-over copy goes too.
    envio::ReemplazaArchivo(suite_.temporal() + kBase + ".TXT", {"ANTERIOR"});
    // No header row exists yet, so the run stops at the lookup. The older copy in TMP must be gone
    // even though this run never got as far as writing one.
    sinRastro(corre({kArgumento}),
              "Presentación Telemática: No se encontró la declaración a resumir.\n");

    // A broken rendition: a name with a directive that never closes.
    suite_.base().ejecuta("UPDATE CONT SET Nombre = 'ANDINA <!bold S.A.'");
    // With the header row in place the run gets past the lookup and fails only when the rendition
    // is rendered. By then the row and files are registered, so this case exercises their removal.
    cabecera("X", QVariant(), QVariant());
    sinRastro(corre({kArgumento}),
              "Impresión: Error Técnico : ( 5) Llamada a procedimiento o argumento no válido\n");

    // The name is repaired first, so that the unreadable amount is the one cause of the next
    // failure.
    suite_.base().ejecuta("UPDATE CONT SET Nombre = 'ANDINA'");
    casilla("146", "abc");
    sinRastro(corre({kArgumento}),
              "Error de Ejecución: No se pudo leer el valor de la casilla 146.\n");

    suite_.base().ejecuta("DELETE FROM DET");
    // The total would be 1,800,000,000,000,000. The run must end with the overflow error, not
    // print a wrong total.
    casilla("146", "900000000000000");
    casilla("165", "900000000000000");
    sinRastro(corre({kArgumento}), "Error de Ejecución: Error 6\nDesbordamiento\n");

    suite_.base().ejecuta("DELETE FROM DET");
    // Without the report folder the page cannot be created, although its spool row is already
    // committed; the row has to be taken back. The file is still number 00000001 because the
    // failed runs before it left no rows. This case comes last because the folder is gone
    // afterwards.
    QDir(suite_.reportes()).removeRecursively();
    const Corrida r = corre({kArgumento});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.error, "Presentación Telemática: No se pudo crear el archivo " + suite_.carpeta() +
                           "RPT/00000001.PRN.\n");
    EXPECT_EQ(filasSpool(), 0);
    EXPECT_EQ(archivos(suite_.temporal()), QStringList({"envKZO.txt"}));
}

TEST_F(Resumen, ArgumentosRechazadosYSegundaInstancia) {
    cabecera("X", QVariant(), QVariant());
    // In order: two arguments that would fit the layout if joined by a blank, two arguments with a
    // number of dots, a slash in the host value, which becomes part of file names, a 37th
    // character, a letter O in the year, and an argument that ends at position 28.
    const QStringList casos[] = {
        {"0620100047218", "   0KZO2018000AB12CD34"}, {"06..", "0KZO2018000AB12CD34"},
        {"0620100047218    0KZO2018000AB12/D34"},    {"0620100047218    0KZO2018000AB12CD34X"},
        {"0620100047218    0KZO2O18000AB12CD34"},    {"0620100047218    0KZO2018000"},
    };
    for (const QStringList& a : casos) {
        const Corrida r = corre(a);
        EXPECT_EQ(r.estado, 1);
        EXPECT_TRUE(
            r.error.startsWith("Presentación Telemática: El argumento no es válido (posiciones "))
            << r.error.toStdString();
    }
    // The test process holds the program's own lock, so the run started next must refuse to work
    // as a second instance.
    config::Instancia otra("summaryrep");
    ASSERT_TRUE(otra.adquiere());
    const Corrida r = corre({kArgumento});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.error, "Presentación Telemática: La aplicación ya se encuentra en Ejecución\n");
    {
        // sendcheck's lock does not stop summaryrep.
        config::Instancia verificacion("sendcheck");
        ASSERT_TRUE(verificacion.adquiere());
    }
    // Neither the rejected arguments nor the refused instance may get as far as the database, the
    // trace or the report folder.
    EXPECT_EQ(filasSpool(), 0);
    EXPECT_FALSE(QFile::exists(suite_.carpeta() + "Trace.txt"));
    EXPECT_EQ(archivos(suite_.reportes()), QStringList());
}

// The converse of the lock check above: a complete run succeeds while the lock named sendcheck is
// held.
TEST_F(Resumen, SendcheckNoExcluyeAlResumen) {
    cabecera("X", QVariant(), QVariant());
    config::Instancia verificacion("sendcheck");
    ASSERT_TRUE(verificacion.adquiere());
    EXPECT_EQ(corre({kArgumento}).estado, 0);
}

// Runs the steps in this process, where the clock can be fixed, and compares page and rendition
// byte for byte. Cash is null and the cheque a single blank, yet the payment line must read
// EFECTIVO, with no bank or cheque lines.
TEST_F(Resumen, PaginaYTextoConRelojFijo) {
    cabecera(QVariant(), " ", QVariant());
    casilla("181", "7");
    texto::EstableceReloj([] { return QDateTime(QDate(2019, 3, 7), QTime(14, 5, 9)); });
    envio::Estado e;
    e.programa = envio::Cual::Resumen;
    // The program is set before the settings are read; the steps below rely on the report path and
    // database that e then holds.
    ASSERT_TRUE(envio::LeeIni(e));
    envio::Argumento arg;
    QString error;
    ASSERT_TRUE(envio::Argumento::Corta({kArgumento}, true, &arg, &error));
    reporte::Registro registro;
    EXPECT_EQ(reporte::GeneraResumen(e, arg, registro), kBase);
    QString salida;
    ASSERT_TRUE(reporte::ImprimePrn(e, kBase + ".PRN", &salida));
    texto::EstableceReloj({});
    EXPECT_EQ(salida, e.RutaReportes + kBase + ".txt");

    // The files are Latin-1 with CRLF line ends, so \xF3 is the one byte of "ó". The mixed "False"
    // and "false" are part of the expected bytes and must not be evened out.
    const QByteArray pagina =
        "<!font!>Courier New<!/font!>\r\n<!nHojas!>1<!/nHojas!>\r\n"
        "<!Orientacion!>V<!/Orientacion!>\r\n<!Color!>&H80000005&<!/Color!>\r\n"
        "pPos|300|350|07/03/2019|False|10|0|\r\npPos|5500|350|Pag. 01/01|False|10|0|\r\n"
        "pPos|300|600|14:05:09|false|10|0|\r\n"
        "pPos|1300|1100|Resumen de declaraci\xF3n generada - Formulario 0KZO|false|10|0|\r\n"
        "pPos|300|1500|DOCUMENTO       : RUC-CORTO  20100047218|False|10|0|\r\n"
        "pPos|300|1750|RAZON SOCIAL    : COMERCIAL ANDINA DEL SUR S.A.|False|10|0|\r\n"
        "pPos|300|2000|FORMULARIO      : 0KZO-QVR RENTA TERCERA CATEGORIA 2018|False|10|0|\r\n"
        "pPos|300|2250|PERIODO         : 2018|False|10|0|\r\n"
        "pPos|300|2500|FORMA DE PAGO   : EFECTIVO|False|10|0|\r\n"
        "pPos|300|3250|RECTIFICATORIA  : NO|False|10|0|\r\n"
        "pPos|300|3750|TRIBUTO          IMP.RESULT.     MONTO PAGO|False|10|0|\r\n"
        "pPos|300|4000|Renta " +
        QByteArray(20, ' ') + "0" + QByteArray(17, ' ') +
        "0|False|10|0|\r\n"
        "pPos|300|4250|ITF   " +
        QByteArray(20, ' ') + "0" + QByteArray(17, ' ') +
        "7|False|10|0|\r\n"
        "pPos|300|4500|TOTAL " +
        QByteArray(20, ' ') + "0" + QByteArray(17, ' ') +
        "7|False|10|0|\r\n"
        "pPos|300|5000|NC AB12CD34  Fec.Generaci\xF3n: 07/03/2019|False|10|0|\r\n";
    EXPECT_EQ(lee(e.RutaReportes + "00000001.PRN"), pagina);
    const QByteArray rendicion =
        "DOCUMENTO      : RUC-CORTO  20100047218\r\n"
        "RAZON SOCIAL   : COMERCIAL ANDINA DEL SUR S.A.\r\n"
        "FORMULARIO     : 0KZO-QVR RENTA TERCERA CATEGORIA 2018\r\n"
        "PERIODO        : 2018\r\n"
        "FORMA DE PAGO  : EFECTIVO\r\n"
        "RECTIFICATORIA : NO\r\n"
        " \r\n"
        "TRIBUTO    IMP.RESULT.     MONTO PAGO\r\n"
        "Renta " +
        QByteArray(16, ' ') + "0" + QByteArray(15, ' ') +
        "0\r\n"
        "ITF   " +
        QByteArray(16, ' ') + "0" + QByteArray(15, ' ') +
        "7\r\n"
        "TOTAL " +
        QByteArray(16, ' ') + "0" + QByteArray(15, ' ') +
        "7\r\n"
        " \r\n"
        "NC AB12CD34  Fec.Generaci\xF3n: 07/03/2019\r\n";
    EXPECT_EQ(lee(e.RutaReportes + kBase + ".PRN"), rendicion);
    // The rendition contains no directives, so rendering must reproduce it unchanged, including
    // the lines that are a single blank.
    EXPECT_EQ(lee(salida), rendicion);
}

TEST_F(Resumen, LecturaDeLaMarca) {
    envio::Estado e;
    e.programa = envio::Cual::Resumen;
    ASSERT_TRUE(envio::LeeIni(e));
    // Eight lines come out as five. The text around <!bold!> and the font name are dropped along
    // with their directives, and the lines left blank hold one space. The output is M.txt because
    // the name is cut at its first dot, not its last.
    envio::ReemplazaArchivo(
        e.RutaReportes + "M.X.PRN",
        {"uno", "<!np!>", "", "a <!bold!> b", "<!font!>Arial<!/font!>", "   ", "<!raro!>", "dos"});
    QString salida;
    ASSERT_TRUE(reporte::ImprimePrn(e, "M.X.PRN", &salida));
    EXPECT_EQ(salida, e.RutaReportes + "M.txt");
    EXPECT_EQ(lee(salida), "uno\r\n\x0F\r\n \r\n \r\ndos\r\n");

    // Catches the message boxes raised in this process, so their text can be compared.
    mensajes::GrabadoraInstalada grabadora;
    EXPECT_FALSE(reporte::ImprimePrn(e, "NOHAY.PRN", &salida));
    EXPECT_EQ(grabadora->textos(), QStringList({"Archivo Físico del Reporte no Existe"}));
    EXPECT_EQ(lee(salida), "");
    // A directive opened and not closed makes the markup broken, and rendering must report
    // failure.
    envio::ReemplazaArchivo(e.RutaReportes + "F.PRN", {"<!font!>Arial"});
    EXPECT_FALSE(reporte::ImprimePrn(e, "F.PRN", &salida));
}

// The rendition and its ".txt" are each named only whole and synced: a disk
// that fails midway or a failing sync leaves nothing under the name (an
// older file goes too, and no temporary file stays), and the step says so.
TEST_F(Resumen, UnaRendicionQueNoSeEscribeEnteraNoQuedaBajoSuNombre) {
    cabecera("X", QVariant(), QVariant());
    envio::Estado e;
    e.programa = envio::Cual::Resumen;
    ASSERT_TRUE(envio::LeeIni(e));
    envio::Argumento arg;
    QString error;
    ASSERT_TRUE(envio::Argumento::Corta({kArgumento}, true, &arg, &error));
    const QString prn = e.RutaReportes + kBase + ".PRN";
    const QString txt = e.RutaReportes + kBase + ".txt";
    // One row per file and kind of failure. When the ".txt" fails, the rendition was already whole
    // and stays until the run is undone; when the rendition fails, nothing with the base name is
    // left.
    const struct {
        QString archivo;
        bool disco;  // else its sync fails
        QString error;
        QStringList quedan;  // of the base name
    } casos[] = {
        {prn, true, "No se pudo escribir el archivo " + prn + ".", {}},
        {prn, false, "No se pudo escribir el archivo " + prn + ".", {}},
        {txt, true, "Error Técnico : ( 57) Error de E/S en el dispositivo", {kBase + ".PRN"}},
        {txt, false, "Error Técnico : ( 57) Error de E/S en el dispositivo", {kBase + ".PRN"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo.toStdString() + (c.disco ? " disco" : " sincronía"));
        ASSERT_TRUE(envio::ReemplazaArchivo(c.archivo, {"ANTERIOR"}));
        const QString nombre = QFileInfo(c.archivo).fileName();
        // Only one of the two failures is installed per case, and it ends with the loop pass, so
        // it cannot reach the next case.
        std::optional<pruebas::EscrituraQueFalla> disco;
        std::optional<pruebas::SincroniaQueFalla> sincronia;
        if (c.disco)
            disco.emplace(nombre, 100);
        else
            sincronia.emplace(EIO, nombre);
        mensajes::GrabadoraInstalada grabadora;
        reporte::Registro registro;
        QString dicho;
        // The steps report failure in two ways: GeneraResumen throws a Fallo, while ImprimePrn
        // shows a message and returns false. Both end up in dicho for one comparison.
        try {
            reporte::GeneraResumen(e, arg, registro);
            QString salida;
            if (!reporte::ImprimePrn(e, kBase + ".PRN", &salida))
                dicho = grabadora->textos().join(u'|');
        } catch (const reporte::Fallo& f) {
            dicho = f.texto;
        }
        EXPECT_EQ(dicho, c.error);
        // The failure must have struck exactly once; otherwise the case could pass for an
        // unrelated reason.
        EXPECT_EQ(disco ? disco->veces : sincronia->veces, 1);
        EXPECT_FALSE(QFile::exists(c.archivo));
        EXPECT_EQ(QDir(e.RutaReportes).entryList({kBase + "*"}, QDir::Files | QDir::Hidden),
                  c.quedan);
        // Takes back the spool row and files of this pass, so the next case starts without them.
        registro.deshace(*e.base);
        QFile::remove(prn);
    }
}

TEST(ResumenTextos, MontosYRelleno) {
    using texto::Moneda;
    EXPECT_EQ(reporte::TextoMonto(Moneda::Val("1234567.4")), "1,234,567");
    // Halves go away from zero for negative amounts too: -2.5 gives -3, where rounding to even
    // would give -2.
    EXPECT_EQ(reporte::TextoMonto(Moneda::Val("-2.5")), "-3");
    EXPECT_EQ(reporte::SumaMontos(Moneda::Val("0.5"), Moneda::Val("0.1")), "1");
    EXPECT_EQ(reporte::RellenaIzquierda("1,234,567", 16), "       1,234,567");
    // The text has 19 characters, more than the width of 16, and must come back whole: a wide
    // amount may push its column out but may not lose digits.
    EXPECT_EQ(reporte::RellenaIzquierda("123,456,789,012,345", 16), "123,456,789,012,345");
    // Month 00 marks an annual declaration, whose key is the year alone.
    EXPECT_EQ(reporte::ClavePeriodo("201800"), "2018");
    EXPECT_EQ(reporte::TextoPeriodo("201805"), "05/2018");
}

}  // namespace
