// The scan of the import dialogs on a suite with dbinstall's reference rows:
// files refused whole, the pass writing and reporting, a failure midway
// rolled back, the report's bytes and its page break, and the writers.
#include "formulario/importacion/importador.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/modos.h"
#include "formulario/importacion/tests/libros_reales.h"
#include "formulario/shell/validaciones.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/sincronia_que_falla.h"
#include "pruebas/suite_prueba.h"
#include "suite/demo.h"

// GoogleTest finds this overload by the argument's type, so it must stand in the global namespace,
// where QString lives. Inside the unnamed namespace below it would not be found, and failed
// comparisons would not show the text as written here.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace importacion;
using Fin = Resultado::Fin;

namespace {

const QString kRuc = "20100000009";

// Most tests write a file under the mode's fixed name, import it through `corre`, and then look at
// the result, the tables and the report. The database lasts for one test, so several imports
// within a test see each other's rows, and a test that wants new rows each time empties the table
// first.
class Importador : public ::testing::Test {
protected:
    Importador()
        : consultas(suite.base(), util, comunes::ValidaDireccion),
          carpeta(suite.carpeta() + "datos") {
        QDir().mkpath(carpeta);
        // The expected headings below spell out this moment, 01/04/2019 and 09:30:05.
        texto::EstableceReloj([] { return QDateTime(QDate(2019, 4, 1), QTime(9, 30, 5)); });
    }
    // Withdraws the fixed clock, so that it does not stay set for tests that run later in the same
    // program.
    ~Importador() override { texto::EstableceReloj({}); }

    // Writes the mode's text file (Windows-1252, CRLF) and imports it.
    Resultado importa(const QString& modo, const QStringList& lineas,
                      const QString& casilla = QString()) {
        return escribeEImporta(modo, lineas, casilla, texto::A1252);
    }
    // The same in UTF-8, as a desktop editor writes it.
    Resultado importaUtf8(const QString& modo, const QStringList& lineas,
                          const QString& casilla = QString()) {
        return escribeEImporta(modo, lineas, casilla, [](const QString& l) { return l.toUtf8(); });
    }
    // The common path of both writers: `codifica` turns each line into bytes, and CRLF is added
    // after it, so the line ends are the same in either encoding. An empty list writes a file of
    // no bytes.
    Resultado escribeEImporta(const QString& modo, const QStringList& lineas,
                              const QString& casilla,
                              const std::function<QByteArray(const QString&)>& codifica) {
        const Modo& m = modo == "CASEF"    ? ModoCasillaDetalle()
                        : modo == "SOCIOS" ? ModoSocios()
                                           : *BuscaModo(modo);
        const QString nombre = NombreTexto(m, "0KZO", kRuc, casilla);
        QByteArray bytes;
        for (const QString& l : lineas) bytes += codifica(l) + "\r\n";
        pruebas::EscribeArchivo(carpeta + "/" + nombre, bytes);
        return corre(m, nombre, casilla);
    }

    // Imports a file that is already in `carpeta`, so tests with workbooks or hand-made bytes call
    // it directly. No admission check is set here, so partners are imported without the limit on
    // their shares.
    Resultado corre(const Modo& m, const QString& seleccionado, const QString& casilla) {
        // The request starts from the member `valores`; what the import adds comes back in the
        // result and leaves the member as it was. The progress callback keeps its latest counts in
        // `ultimas`.
        Peticion p{.modo = m,
                   .carpeta = carpeta,
                   .seleccionado = seleccionado,
                   .dueno = {kRuc, "2018", "0KZO", casilla},
                   .usuario = "USUARIO",
                   .rutaReportes = suite.reportes(),
                   .uit = "4150",
                   .valores = valores,
                   .progreso = [this](const Cuentas& c) { ultimas = c; }};
        return ImportarArchivo(suite.base(), consultas, p);
    }

    int cuenta(const QString& tabla) {
        return suite.base().escalar("SELECT COUNT(*) FROM " + tabla).toInt();
    }
    // Gives each row as its columns joined by a bar, in the order the query asks for. A query that
    // can return several rows needs an ORDER BY to be compared with a fixed list.
    QStringList filas(const QString& sql) {
        QStringList r;
        const datos::Recordset rs = suite.base().abre(sql);
        for (const auto& f : rs) {
            QStringList c;
            for (int i = 0; i < rs.columnas(); ++i) c << f.texto(i);
            r << c.join(u'|');
        }
        return r;
    }
    // Reads the report back as Windows-1252 without its line ends. A fatal assertion is not
    // allowed in a function that returns a value, so a failed read is noted and the lines read so
    // far are returned.
    QStringList reporte(const Resultado& r) {
        QStringList l;
        EXPECT_TRUE(texto::LeeLineas1252(suite.reportes() + "/" + r.archivoSpool, l));
        return l;
    }

    // `consultas` is built from `suite` and `util`, so both must be declared before it.
    pruebas::SuitePrueba suite{{.instalar = true}};
    utilitario::Utilitario util;
    ConsultasBase consultas;
    QString carpeta;
    TablaValores valores{};
    // The counts of the last progress call, to check that the window would have been told the
    // final figures.
    Cuentas ultimas;
};

QString Pos(int linea, const QString& t, int hoja = 0) {
    return QString("pPos|100|%1|     %2|False|8|%3|").arg(700 + 270 * linea).arg(t).arg(hoja);
}

}  // namespace

TEST_F(Importador, ArchivosRechazadosEnteros) {
    struct Caso {
        QStringList lineas;
        Fin fin;
        QString mensaje;
    };
    // Mode 3 wants three fields, each closed by a bar. The cases are a last field left open, an
    // empty line, two fields, four fields and no line at all. Where there are two or more lines
    // the first one is good, to show that the fault in a later line keeps it out too.
    const std::vector<Caso> casos = {
        {{"20600000005|A|1|", "20600000005|B|2"},
         Fin::Formato,
         "Cada línea del archivo debe terminar con el separador |"},
        {{"20600000005|A|1|", "", "20600000005|B|2|"},
         Fin::Formato,
         "Cada línea del archivo debe terminar con el separador |"},
        {{"20600000005|A|1|", "20600000005|A|"},
         Fin::CamposIncorrectos,
         "El archivo de Importación no tiene el número de campos correctos"},
        {{"20600000005|A|1|x|"},
         Fin::CamposIncorrectos,
         "El archivo de Importación no tiene el número de campos correctos"},
        {{}, Fin::Vacio, "El archivo a importar no contiene datos "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lineas.join("/").toStdString());
        const Resultado r = importa("3", c.lineas);
        EXPECT_EQ(r.fin, c.fin);
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(r.mensaje, c.mensaje);
        }
    }
    // Checked once after all the cases: no good first line was stored, and no report was numbered
    // or left on disk.
    EXPECT_EQ(cuenta("SPOOL"), 0);
    EXPECT_EQ(cuenta("TMPFKYUGASREP"), 0);
    EXPECT_TRUE(QDir(suite.reportes()).entryList(QDir::Files).isEmpty());
    // A name made of blanks counts as nothing chosen, which is a different ending from a file that
    // is not found.
    EXPECT_EQ(corre(*BuscaModo("3"), "  ", "").fin, Fin::SinSeleccion);
}

// One line of each outcome: a new customer, one already stored under week 3, and one without a
// number. The updated one is accepted and still gets a line in the report.
TEST_F(Importador, GastosEscribeInformaYActualiza) {
    pruebas::InsertaFila(suite.base(), "TMPFKYUGASREP",
                         {{"Doc_id_d", kRuc},
                          {"tipo_doc", 6},
                          {"nro_doc", "20500000008"},
                          {"Semana", 3},
                          {"des_razon", "ANTES"},
                          {"mto_anual", "1"}});
    const Resultado r = importa(
        "3", {"20600000005|Cliente ñandú|1500|", "20500000008|Nueva|200|", "|Sin numero|10|"});
    ASSERT_EQ(r.fin, Fin::Terminada) << r.mensaje.toStdString();
    EXPECT_EQ(r.cuentas.adicionados, 1);
    EXPECT_EQ(r.cuentas.modificados, 1);
    EXPECT_EQ(r.cuentas.rechazados, 1);
    // The last progress call already includes the refusal of the final line.
    EXPECT_EQ(ultimas.rechazados, 1);
    // The updated row keeps its week 3 while the new one gets week 0. Names are stored in
    // capitals, ñ and ú included.
    EXPECT_EQ(filas("SELECT tip_doc_d, doc_id_d, periodo, formulario, semana, tipo_doc, nro_doc, "
                    "des_razon, mto_anual, cnumero FROM TMPFKYUGASREP ORDER BY nro_doc"),
              QStringList({"6|20100000009|2018|0KZO|3|6|20500000008|NUEVA|200|000000",
                           "6|20100000009|2018|0KZO|0|6|20600000005|CLIENTE ÑANDÚ|1500|000000"}));
    EXPECT_EQ(filas("SELECT CodRep, Secuencia, Archivo, Usuario, TIP_DOC_D, Doc_id_d FROM SPOOL"),
              QStringList{"RPJ101|000001|00000001.PRN|USUARIO|6|20100000009"});
    // The type takes 17 columns and the number 20, so the message starts at column 38, under the
    // heading's third group: 14 dashes and 3 blanks, then 17 dashes and 3 blanks. The row without
    // a number keeps its 20 blanks to stay aligned.
    const QString ruc = QString("RUC").leftJustified(17);
    // The whole file: the heading's tags and seven positions, then the body.
    const QStringList esperado = {
        "<!font!>Courier New<!/font!>",
        "<!nHojas!>1<!/nHojas!>",
        "<!fontsize!>8<!/fontsize!>",
        "<!bold!>",
        Pos(1, "01/04/2019" + QString(90, u' ') + "Pag . 1"),
        Pos(2, "09:30:05"),
        Pos(3, QString(30, u' ') + "ERRORES AL IMPORTAR DETALLE DE GASTOS DE REPRESENTACIÓN"),
        Pos(4, "RUC :20100000009"),
        Pos(5, ""),
        Pos(6, "Tipo Documento   Número Documento    Descripción Error"),
        Pos(7, QString(14, u'-') + "   " + QString(17, u'-') + "   " + QString(77, u'-')),
        "<!/bold!>",
        Pos(8, ruc + QString("20500000008").leftJustified(20) +
                   "Ya existe el tipo y número de documento. Se está actualizando el existente"),
        Pos(9, ruc + QString(20, u' ') + "El número de documento está en blanco"),
    };
    EXPECT_EQ(reporte(r), esperado);
    // Windows-1252 bytes, CRLF.
    const QByteArray bytes = pruebas::LeeArchivo(suite.reportes() + "/" + r.archivoSpool);
    EXPECT_TRUE(bytes.startsWith("<!font!>Courier New<!/font!>\r\n"));
    // 0xFA is ú in Windows-1252; UTF-8 would write two bytes. The escape ends by itself at the m,
    // which is not a hexadecimal digit.
    EXPECT_TRUE(bytes.contains("N\xfamero Documento"));
}

// The failure comes at the third line on purpose: by then one row has been inserted and one
// refusal has been met, so there is work of both kinds to undo.
TEST_F(Importador, FalloAMitadNoDejaNada) {
    suite.base().ejecuta(
        "CREATE TRIGGER falla BEFORE INSERT ON TMPFKYUGASREP WHEN NEW.nro_doc = '20500000008' "
        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    const Resultado r = importa(
        "3", {"20600000005|Uno|10|", "|malo|1|", "20500000008|Dos|20|", "10100000003|Tres|30|"});
    EXPECT_EQ(r.fin, Fin::Error);
    EXPECT_TRUE(r.mensaje.startsWith("Error Número ")) << r.mensaje.toStdString();
    EXPECT_TRUE(r.mensaje.contains(" - ")) << r.mensaje.toStdString();
    EXPECT_EQ(cuenta("TMPFKYUGASREP"), 0);
    EXPECT_EQ(cuenta("SPOOL"), 0);
    // Rolling back the database does not remove a file, so the report has to be checked apart from
    // its SPOOL row.
    EXPECT_TRUE(QDir(suite.reportes()).entryList(QDir::Files).isEmpty());
    // A transaction left open would take in whatever the connection does next.
    EXPECT_FALSE(suite.base().enTransaccion());
    // Nothing is left held: the next import runs and numbers its report from 1.
    suite.base().ejecuta("DROP TRIGGER falla");
    // The failed run used up no number, so this report gets the first one.
    const Resultado otra = importa("3", {"20600000005|Uno|10|"});
    EXPECT_EQ(otra.fin, Fin::Terminada);
    EXPECT_EQ(otra.archivoSpool, "00000001.PRN");
}

// Every line taken, the report's sync fails: the import did not stand.
TEST_F(Importador, UnReporteQueNoSeSincronizaNoDejaNada) {
    {
        // Lives only inside this block, so the checks after it look at the folder and the tables
        // with it gone.
        pruebas::SincroniaQueFalla sincronia;
        const Resultado r = importa("3", {"20600000005|Uno|10|", "|malo|1|"});
        EXPECT_EQ(r.fin, Fin::Error);
        EXPECT_TRUE(r.mensaje.contains("Error de acceso a la ruta o el archivo " +
                                       suite.reportes() + "/00000001.PRN"))
            << r.mensaje.toStdString();
        // One attempt and no second one: the import gives up at the first failed sync.
        EXPECT_EQ(sincronia.veces, 1);
    }
    // Both lines had been processed before the sync, so the accepted row has to go along with the
    // report.
    EXPECT_EQ(cuenta("TMPFKYUGASREP"), 0);
    EXPECT_EQ(cuenta("SPOOL"), 0);
    EXPECT_TRUE(QDir(suite.reportes()).entryList(QDir::Files).isEmpty());
}

// A control character in a field (a NUL would end the stored text there, any
// other would reach the printouts and the sending file; a tab too): every
// import refuses the line, naming it, the field and the character, before
// its own checks, stores nothing of it and copies no such byte into its
// report; the line before it stands. So with the C1 ones: the five bytes
// Windows-1252 leaves without a character, and U+0080 to U+009F from UTF-8.
TEST_F(Importador, UnCaracterDeControlEnUnCampoSeRehusaEnCadaImportacion) {
    // One line per mode that is accepted as it stands. `campo` must point at a field with text in
    // it, because the character is put after that field's first one.
    const struct {
        const char* modo;
        const char* casilla;
        QString linea;
        int campo;  // where the character goes, from 1
    } casos[] = {
        {"3", "", "20600000005|Cliente|1500|", 2},
        {"5", "", "15/06/2018|123456789012345678|1000|123|500|", 4},
        {"6", "317", "3|1|2|3|4|5|6|7|2000|1500|", 9},
        {"7", "328", "3|1|2|3|4|5|6|7|2000|1500|", 1},
        {"8", "128", "201805|10|20|30|40|50|", 3},
        {"9", "131", "201807|1500|", 2},
        {"10", "126", "201806|01234|", 2},
        {"11", "", "6|20600000005|1200|2|||160701|1|zona|1|VIA SUR|12|" + QString(6, u'|'), 11},
        {"12", "", "1|Contrato|6|20600000005|Uno|50|1|", 5},
        {"CASEF", "120", "6|20600000005|0||||Empresa sa|20000|", 7},
        {"SOCIOS", "", "01|1|41234567|Juan Perez|15/03/1970||60|01/01/2010|", 4},
    };
    // from a Windows-1252 file, and from a UTF-8 one
    std::vector<std::pair<char16_t, bool>> caracteres;
    // LF and CR are left out, since they would end the line instead of staying in the field. 0x1A
    // is here because inside a field it is not the end-of-file mark.
    for (char16_t u :
         {0x00, 0x01, 0x08, 0x09, 0x0B, 0x0C, 0x1A, 0x1B, 0x1F, 0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
        caracteres.push_back({u, false});
    // In Windows-1252 the bytes 0x80, 0x85 and 0x9F are printable characters, so as control
    // characters these can come only from a UTF-8 file.
    for (char16_t u : {0x80, 0x81, 0x85, 0x9D, 0x9F}) caracteres.push_back({u, true});
    // Stored texts holding a control character, in any working table.
    auto conControl = [&] {
        // Looks through every column of the tables whose name starts with TMP, not just the mode's
        // own, and names the table once per value found. PrimerControl gives a position, negative
        // when the text has no such character.
        QStringList r;
        for (const auto& t : suite.base().abre(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'TMP%'")) {
            const datos::Recordset rs = suite.base().abre("SELECT * FROM \"" + t.texto(0) + "\"");
            for (const auto& f : rs)
                for (int i = 0; i < rs.columnas(); ++i)
                    if (texto::PrimerControl(f.texto(i)) >= 0) r << t.texto(0);
        }
        return r;
    };
    // Eleven lines by twenty characters make 220 imports on one database.
    for (const auto& c : casos) {
        for (const auto& [u, utf8] : caracteres) {
            SCOPED_TRACE(std::string(c.modo) + " U+" + std::to_string(int(u)) +
                         (utf8 ? " UTF-8" : ""));
            QStringList campos = c.linea.split(u'|');
            // `campo` counts from 1 and the list from 0. "Cliente" with U+0009 becomes C, a tab
            // and "liente". Splitting keeps the empty text after the last bar, so joining restores
            // the closing bar.
            campos[c.campo - 1].insert(1, QChar(u));
            const QStringList lineas{c.linea, campos.join(u'|')};
            // The untouched line goes first and the spoiled one second, hence the "Línea 2"
            // expected below.
            const Resultado r =
                utf8 ? importaUtf8(c.modo, lineas, c.casilla) : importa(c.modo, lineas, c.casilla);
            ASSERT_EQ(r.fin, Fin::Terminada) << r.mensaje.toStdString();
            EXPECT_EQ(r.cuentas.rechazados, 1);
            // From the second round on, most modes find the good line's row and update it, while
            // the rentals add another, so only the sum is fixed at 1.
            EXPECT_EQ(r.cuentas.adicionados + r.cuentas.modificados, 1);
            // The code is written in capitals with at least four hexadecimal digits: 9 gives
            // U+0009 and 0x9F gives U+009F.
            const QString razon =
                QString(
                    "Línea 2: el campo %1 tiene el carácter U+%2, que no se "
                    "puede registrar.")
                    .arg(c.campo)
                    .arg(QString::number(int(u), 16).toUpper().rightJustified(4, u'0'));
            const QStringList l = reporte(r);
            // Exactly one report line gives the reason, so the refusal is neither lost nor
            // repeated by the mode's own checks.
            EXPECT_EQ(std::count_if(l.begin(), l.end(),
                                    [&](const QString& x) { return x.contains(razon); }),
                      1)
                << l.join(u'\n').toStdString();
            for (const QString& x : l) EXPECT_LT(texto::PrimerControl(x), 0) << x.toStdString();
            EXPECT_EQ(conControl(), QStringList());
            // Modes 6 and 7 return their figures here, so looking at the tables alone would miss
            // them.
            for (const auto& fila : r.valores)
                for (const QString& v : fila) EXPECT_LT(texto::PrimerControl(v), 0);
        }
    }
}

// Older Windows programs end a file with the DOS end-of-file mark: after the
// last line, or on a line of its own; the file is stored whole.
TEST_F(Importador, LaMarcaFinalDeDosNoEsUnaLinea) {
    // The text written ends in CR and each ending follows it. The first puts the mark after a lone
    // CR, the second adds a line end after the mark, and the third completes the CRLF and leaves
    // the mark on a line of its own.
    for (const QByteArray& fin :
         {QByteArray("\x1A"), QByteArray("\x1A\r\n"), QByteArray("\n\x1A")}) {
        SCOPED_TRACE(fin.toHex().toStdString());
        // Without this the second round would update the two rows and `adicionados` would be 0.
        suite.base().ejecuta("DELETE FROM TMPFKYUGASREP");
        const QString nombre = NombreTexto(*BuscaModo("3"), "0KZO", kRuc, QString());
        // Written byte by byte here, because `importa` would close every line with CRLF and could
        // not produce these endings.
        pruebas::EscribeArchivo(carpeta + "/" + nombre,
                                "20600000005|Uno|10|\r\n20100070970|Dos|20|\r" + fin);
        const Resultado r = corre(*BuscaModo("3"), nombre, QString());
        ASSERT_EQ(r.fin, Fin::Terminada) << r.mensaje.toStdString();
        // The total is 2 as well, so the mark is not counted as a line that was read and skipped.
        EXPECT_EQ(r.cuentas.total, 2);
        EXPECT_EQ(r.cuentas.adicionados, 2);
        EXPECT_EQ(r.cuentas.rechazados, 0);
    }
    // anywhere else it is a control character
    const Resultado r =
        importa("3", {"20600000005|Uno|10|", QString("\x1A"), "20100070970|Dos|20|"});
    // In the middle of the file the mark makes a line without the closing bar, so the whole file
    // is refused instead of that one line.
    EXPECT_EQ(r.fin, Fin::Formato);
}

// The heading takes positions 1 to 7, so the body starts at 8 and its 43rd line falls on position
// 50, the last of the page.
TEST_F(Importador, SaltoDePaginaTrasLaPosicionCincuenta) {
    QStringList lineas;
    // The number is blank, so each line is refused and gives one line in the report.
    for (int i = 0; i < 43; ++i) lineas << "|x|1|";
    const Resultado r = importa("3", lineas);
    ASSERT_EQ(r.fin, Fin::Terminada);
    const QStringList l = reporte(r);
    // 4 tags, 7 heading positions, the closing tag, 43 body lines; then the
    // break at once, even after the last line, and page 2's heading.
    ASSERT_EQ(l.size(), 12 + 43 + 1 + 12);
    // The first page has 12 lines of heading, indexes 0 to 11, so the 43rd body line is at index
    // 54. Its height is 700 + 270 * 50 = 14200.
    EXPECT_TRUE(l[54].startsWith("pPos|100|14200|")) << l[54].toStdString();
    EXPECT_EQ(l[55], "pNuevaHoja");
    EXPECT_EQ(l[56], "<!font!>Courier New<!/font!>");
    // The second page's heading starts at index 56 with four tags, so its first position is at 60.
    // The text says page 2 while the last field, counted from 0, says 1.
    EXPECT_EQ(l[60], Pos(1, "01/04/2019" + QString(90, u' ') + "Pag . 2", 1));
    // The new page has a heading and no body, so the report ends with the tag that closes it.
    EXPECT_EQ(l.last(), "<!/bold!>");
}

TEST_F(Importador, EscritoresPorModo) {
    // Exports: the invoice rewritten, the date in the schema's form.
    ASSERT_EQ(importa("5", {"15/06/2018|123456789012345678|1000|123|500|",
                            "16/06/2018|123456789012345678|2000|0000123|700|"})
                  .fin,
              Fin::Terminada);
    // Both lines carry the same first number, so the second replaces the row of the first. Its
    // invoice 0000123, seven digits, is filled with zeros to eight, and the date is stored year
    // first.
    EXPECT_EQ(filas("SELECT num_dam, num_factura, fec_embarque, mto_dam, mto_factura FROM "
                    "TMPFKZAEXPORTA"),
              QStringList{"123456789012345678|00000123|2018-06-16|2000|700"});

    // Rentals: numbered after the highest correlative, cut and upper-cased.
    pruebas::InsertaFila(suite.base(), "TMPFKZAALQUILER",
                         {{"Doc_id_d", "OTRO"}, {"correl_pred", 7}});
    // 32 characters, of which the first 25 stay: the cut falls inside "muy".
    const QString zona = "urbanizacion de nombre muy largo";
    // A rentals line has 18 fields. The property line writes 12 and these bars close the other
    // six; the vehicle line writes 6 and adds twelve bars.
    const QString vacios6 = QString(6, u'|');
    const Resultado alq =
        importa("11", {"1|12345678|500.0|1|1|abc1234|" + QString(12, u'|'),
                       "6|20600000005|1200|2|||160701|1|" + zona + "|1|via|12|" + vacios6});
    ASSERT_EQ(alq.fin, Fin::Terminada) << alq.mensaje.toStdString();
    EXPECT_EQ(alq.cuentas.adicionados, 2);
    // The highest number, 7, belongs to another owner, and this one's rows still get 8 and 9: the
    // numbering runs over the whole table. The amount 500.0 is stored as 500.
    EXPECT_EQ(
        filas("SELECT correl_pred, tipo_doc, nro_doc, mto_alquiler, tip_bien, "
              "des_identificacion, cod_ubigeo, des_zona, numero FROM TMPFKZAALQUILER WHERE "
              "doc_id_d = '20100000009' ORDER BY correl_pred"),
        QStringList({"8|1|12345678|500|1|ABC1234|||",
                     "9|6|20600000005|1200|2||160701|" + texto::UCase(zona.left(25)) + "|12"}));

    // Collaboration contracts: one header, the repeated participant updated.
    ASSERT_EQ(importa("12", {"1|Contrato a|6|20600000005|Uno|50|1|",
                             "1|Contrato b|06|20600000005|Uno bis|40|1|",
                             "1|Contrato c|1|12345678|Dos|60|0|"})
                  .fin,
              Fin::Terminada);
    // The three lines share one header and each rewrites its text, so the last description is the
    // one left.
    EXPECT_EQ(filas("SELECT cod_contrato, des_contrato, semana FROM TMPFKZACOLCAB"),
              QStringList{"1|CONTRATO C|0"});
    // Type 06 is the same as 6, so the second line updates the first participant, with the share
    // going from 50 to 40, instead of adding another.
    EXPECT_EQ(filas("SELECT cod_contrato, tipo_doc, nro_doc, tipo, des_razon, por_participacion "
                    "FROM TMPFKZACOLDET ORDER BY tipo_doc"),
              QStringList({"1|1|12345678|0|DOS|60", "1|6|20600000005|1|UNO BIS|40"}));
    // The file names are numbers filled with zeros, so sorting them gives the order of the runs,
    // and the last is the contracts' report.
    EXPECT_EQ(filas("SELECT CodRep FROM SPOOL ORDER BY Archivo").last(), "RPJ105");
}

// The texts a line writes, plain ASCII or not, upper-cased and cut as the
// column's rule says, and the amounts by their whole-number mask.
TEST_F(Importador, TextosYMontosComoLosDaLaRegla) {
    // The zones cover text shorter and longer than 25 characters, with accents before and after
    // the cut. The amounts cover leading zeros, a negative zero and a decimal part of zero.
    const struct {
        const char* zona;
        const char* monto;
        const char* guardado;
    } casos[] = {
        {"ñandú del sur", "0001200", "1200"},
        {"avenida de los próceres del norte largo", "-0", "0"},
        {"zona de nombre bastante largo con ñ al final", "1200.0", "1200"},
        {"Zona Ya MAYÚSCULA", "12", "12"},
    };
    QStringList lineas, esperadas;
    for (const auto& c : casos) {
        // The literals are UTF-8 bytes, so they are decoded before the line is encoded as
        // Windows-1252.
        const QString zona = QString::fromUtf8(c.zona);
        lineas << "6|20600000005|" + QString(c.monto) + "|2|||160701|1|" + zona + "|1|vía|12|" +
                      QString(6, u'|');
        // Capitals first and then the cut, so the limit counts the characters of the text as
        // stored.
        esperadas << texto::Left(texto::UCase(zona), 25) + "|" + c.guardado + "|VÍA";
    }
    const Resultado r = importa("11", lineas);
    ASSERT_EQ(r.fin, Fin::Terminada) << r.mensaje.toStdString();
    // The four lines name the same document and still make four rows: rentals are not matched by
    // document. Their numbers follow the lines, which lets the query below compare in order.
    EXPECT_EQ(r.cuentas.adicionados, 4);
    EXPECT_EQ(filas("SELECT des_zona, mto_alquiler, des_via FROM TMPFKZAALQUILER ORDER BY "
                    "correl_pred"),
              esperadas);
}

// The rentals' correlative is an Integer in every table of the register: a
// line that would number a row past 32767 is refused and named, as the row
// editor refuses it.
TEST_F(Importador, AlquilerNoNumeraMasAllaDelEntero) {
    // Leaves a single free number: the first line takes 32767 and the second would need 32768.
    pruebas::InsertaFila(suite.base(), "TMPFKZAALQUILER",
                         {{"Doc_id_d", kRuc}, {"correl_pred", 32766}});
    const QString vehiculo = "1|12345678|500|1|1|ABC1234|" + QString(12, u'|');
    const Resultado r = importa("11", {vehiculo, vehiculo});
    // Running out of numbers refuses the line and does not end the import, so the row written
    // before it stands.
    ASSERT_EQ(r.fin, Fin::Terminada) << r.mensaje.toStdString();
    EXPECT_EQ(r.cuentas.adicionados, 1);
    EXPECT_EQ(r.cuentas.rechazados, 1);
    EXPECT_EQ(filas("SELECT correl_pred FROM TMPFKZAALQUILER ORDER BY correl_pred"),
              QStringList({"32766", "32767"}));
    const QStringList l = reporte(r);
    // Twelve lines of heading and one refusal; the size is checked first because the last line is
    // then read as the refusal at position 8.
    ASSERT_EQ(l.size(), 13);
    EXPECT_EQ(l.last(),
              Pos(8, QString("DNI").leftJustified(17) + QString("12345678").leftJustified(20) +
                         "El campo correl_pred debe ser un número entero entre -32768 y 32767."));
}
// TMPACTA is shared by several modes, which `tipo_asist` keeps apart: 128 writes type 4 and 126
// type 7. The type 9 row of the same period is there to show that neither of them touches it.
TEST_F(Importador, PeriodosDeLosAsistentes) {
    suite.base().ejecuta(
        "INSERT INTO TMPACTA (per_pag, saluti, tipo_asist) VALUES ('201805', '1', '4'), "
        "('201805', '9', '9')");
    // The second line for 201805 replaces the whole row, so its blank fields clear the 20, 30 and
    // 50 that the first one wrote.
    ASSERT_EQ(importa("8", {"201805|10|20|30|40|50|", "201805|11|||-2||"}, "128").fin,
              Fin::Terminada);
    ASSERT_EQ(importa("10", {"201805||", "201806|01234|"}, "126").fin, Fin::Terminada);
    // For 126 a blank amount is stored as one space, 01234 loses its leading zero, and the factor
    // is 1. The type 4 row was already there and is updated, not doubled.
    EXPECT_EQ(filas("SELECT per_pag, tipo_asist, saluti, compen, pago_iean, otrcre, pago_r, factor "
                    "FROM TMPACTA ORDER BY tipo_asist, per_pag"),
              QStringList({"201805|4|11|||-2||", "201805|7| |||||1", "201806|7|1234|||||1",
                           "201805|9|9|||||"}));
}

// A line's first field chooses the row of the table and the following ones fill its columns from
// 1, so the eighth field of the line for row 3 ends in [3][7].
TEST_F(Importador, ValoresDeLosAnexos) {
    // Row 2 is not in the file, so this value must come through the import unchanged.
    valores[2][1] = "queda";
    const Resultado r = importa("6", {"3|1|2|3|4|5|6|7|2000|1500|", "0|1|||||||||"}, "317");
    ASSERT_EQ(r.fin, Fin::Terminada);
    // The line for row 0 is the one refused.
    EXPECT_EQ(r.cuentas.rechazados, 1);
    EXPECT_EQ(r.valores[2][1], "queda");
    EXPECT_EQ(r.valores[3][1], "1");
    EXPECT_EQ(r.valores[3][7], "7");
    // In 317 both of the last two columns are put in parentheses; in 328, below, just the last one
    // is.
    EXPECT_EQ(r.valores[3][8], "(2000)");
    EXPECT_EQ(r.valores[3][9], "(1500)");
    // Starts again from the member `valores`, not from the first import's result, so row 3 here
    // comes from this file alone.
    const Resultado d = importa("7", {"3|1|2|3|4|5|6|7|2000|1500|"}, "328");
    EXPECT_EQ(d.valores[3][8], "2000");
    EXPECT_EQ(d.valores[3][9], "(1500)");
    EXPECT_EQ(filas("SELECT CodRep FROM SPOOL"), QStringList({"RPJ103", "RPJ103"}));
}

// A company, the consolidated balance and a person, in that order. The third line has nine fields
// where the others have eight and is accepted, unlike mode 3, which refuses a file with a field
// too many.
TEST_F(Importador, DetalleDeCasilla) {
    const Resultado r = importa("CASEF",
                                {"6|20600000005|0||||Empresa sa|20000|", "99||0|||||500|",
                                 "1|12345678|1|perez|diaz|juan||30000|extra|"},
                                "120");
    ASSERT_EQ(r.fin, Fin::Terminada) << r.mensaje.toStdString();
    EXPECT_EQ(r.cuentas.adicionados, 3);
    // Type 99 brings no number and no name: it is stored under twelve zeros with a fixed
    // description. The person's full name is built from three fields, as in PEREZ DIAZ, JUAN.
    EXPECT_EQ(filas("SELECT casilla, tipo_doc, nro_doc, tipo_des, des_nom_razon, des_razon, "
                    "des_apellido_p, des_nombres, saldo FROM TMPFKXECASEF ORDER BY tipo_doc"),
              QStringList({"120|1|12345678|1|PEREZ DIAZ, JUAN||PEREZ|JUAN|30000",
                           "120|6|20600000005|0|EMPRESA SA|EMPRESA SA|||20000",
                           "120|99|000000000000|0|CONSOLIDADO SALDOS MENORES A 3 UIT|"
                           "CONSOLIDADO SALDOS MENORES A 3 UIT|||500"}));
    // This heading has no tag with the number of pages, so it has three tags before the positions
    // instead of four, and position 3 is found at index 5.
    const QStringList l = reporte(r);
    EXPECT_EQ(l.mid(0, 3), QStringList({"<!font!>Courier New<!/font!>",
                                        "<!fontsize!>8<!/fontsize!>", "<!bold!>"}));
    EXPECT_EQ(l[5], Pos(3, QString(10, u' ') +
                               "ERRORES AL IMPORTAR DETALLE DE CASILLAS EN ESTADOS FINANCIEROS - "
                               "CASILLA 120"));
    // The same file again: every line updates its row.
    const Resultado otra = importa("CASEF", {"6|20600000005|0||||Otra|25000|"}, "120");
    EXPECT_EQ(otra.cuentas.modificados, 1);
    EXPECT_EQ(otra.cuentas.adicionados, 0);
    // This mode's report shows the code of the document type where the gastos report writes RUC.
    EXPECT_EQ(reporte(otra).last(),
              Pos(8, "     6           " + QString("20600000005").leftJustified(20) +
                         "Ya existe el tipo y número de documento. Se está actualizando el "
                         "existente"));
    // A casilla-detail file without lines imports nothing and says nothing.
    EXPECT_EQ(importa("CASEF", {}, "121").fin, Fin::Terminada);
}

// A value the writer cuts to its column is named in the report, the line
// still accepted and the report shown; values that fit say nothing.
TEST_F(Importador, ElReporteNombraCadaCampoCortado) {
    // Two surnames and a name of 20 characters, joined by a blank and by a comma and a blank, make
    // 20 + 1 + 20 + 2 + 20 = 63, three over the column's 60. None of the three is too long by
    // itself.
    const QString veinte(20, u'a');
    struct Caso {
        const char* modo;
        QString casilla;
        QString linea;
        QString mensaje;  // "" none
    };
    // The lengths sit at the limit or past it: 100 fits and 101 is cut, 25 fits and 26 is cut, 40
    // fits and 41 is cut. A limit wrong by one would therefore show.
    const std::vector<Caso> casos = {
        {"3", "", "20600000005|" + QString(150, u'x') + "|10|",
         "El campo 2 se grabó con sus primeros 100 caracteres."},
        {"3", "", "20600000005|" + QString(100, u'x') + "|10|", ""},
        {"CASEF", "120", "1|12345678|1|" + veinte + "|" + veinte + "|" + veinte + "||30000|",
         "Los campos 4, 5 y 6 se grabaron unidos con sus primeros 60 caracteres."},
        {"CASEF", "120", "6|20600000005|0||||" + QString(41, u'e') + "|20000|",
         "El campo 7 se grabó con sus primeros 40 caracteres."},
        {"12", "", "1|" + QString(101, u'c') + "|6|20600000005|Uno|50|0|",
         "El campo 2 se grabó con sus primeros 100 caracteres."},
        // the rentals: a zone's name and a reference past their columns, and both fitting
        {"11", "",
         "6|20600000005|1200|2|||160701|1|" + QString(26, u'z') + "|1|via|12|" + QString(6, u'|'),
         "El campo 9 se grabó con sus primeros 25 caracteres."},
        {"11", "", "6|20600000005|1500|2|||160701|||1|Av. Uno|12||||||" + QString(41, u'r') + "|",
         "El campo 18 se grabó con sus primeros 40 caracteres."},
        {"11", "",
         "6|20600000005|1500|2|||160701|1|" + QString(25, u'z') + "|1|Av. Uno|12||||||" +
             QString(40, u'r') + "|",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea.toStdString());
        const Resultado r = importa(c.modo, {c.linea}, c.casilla);
        ASSERT_EQ(r.fin, Fin::Terminada) << r.mensaje.toStdString();
        EXPECT_EQ(r.cuentas.rechazados, 0);
        // Counts lines and not fields: the person whose three fields are cut together adds 1.
        EXPECT_EQ(r.cuentas.cortadas, c.mensaje.isEmpty() ? 0 : 1);
        // The cases repeat documents, so a report may also say that a row is being updated; the
        // filter keeps just the notices of a cut.
        const QStringList avisos = reporte(r).filter("caracteres.");
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
        } else {
            ASSERT_EQ(avisos.size(), 1);
            // The message must close the text of its printing line, followed directly by that
            // line's fixed tail.
            EXPECT_TRUE(avisos[0].endsWith(c.mensaje + "|False|8|0|")) << avisos[0].toStdString();
        }
    }
    // Both gastos cases have the same document, so a single row is left, and the last text fits
    // exactly.
    EXPECT_EQ(filas("SELECT length(des_razon) FROM TMPFKYUGASREP"), QStringList{"100"});
}

TEST_F(Importador, ArchivoSinRespetarMayusculas) {
    pruebas::EscribeArchivo(carpeta + "/0kzo20100000009gastosrep.txt", "20600000005|A|1|\r\n");
    const Resultado r = corre(*BuscaModo("3"), "0kzo20100000009gastosrep.txt", "");
    EXPECT_EQ(r.fin, Fin::Terminada) << r.mensaje.toStdString();
    EXPECT_EQ(cuenta("TMPFKYUGASREP"), 1);
    // Something was chosen but there is no such file, so this ends as an error with its number and
    // not as an empty selection.
    const Resultado falta = corre(*BuscaModo("5"), "x.txt", "");
    EXPECT_EQ(falta.fin, Fin::Error);
    EXPECT_TRUE(falta.mensaje.startsWith("Error Número 53 - ")) << falta.mensaje.toStdString();
}

// A detail file in UTF-8 stores the rows its Windows-1252 twin stores.
TEST_F(Importador, UnDetalleEnUtf8DaLasMismasFilasQueEn1252) {
    const QStringList lineas{"20600000005|Cliente ñandú Peña|1500|",
                             "10100000003|Ángel Ñahuí|200|"};
    // One name for both encodings, so the second file takes the place of the first and nothing but
    // its bytes tells the importer how to read it.
    const QString nombre = NombreTexto(*BuscaModo("3"), "0KZO", kRuc, "");
    QStringList porCodificacion[2];
    for (bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1252");
        // Otherwise the second round would update the first one's rows, and equal results would
        // prove little.
        suite.base().ejecuta("DELETE FROM TMPFKYUGASREP");
        QByteArray bytes;
        for (const QString& l : lineas) bytes += (utf8 ? l.toUtf8() : texto::A1252(l)) + "\r\n";
        pruebas::EscribeArchivo(carpeta + "/" + nombre, bytes);
        const Resultado r = corre(*BuscaModo("3"), nombre, "");
        ASSERT_EQ(r.fin, Fin::Terminada) << r.mensaje.toStdString();
        EXPECT_EQ(r.cuentas.rechazados, 0);
        // The flag is the index: 0 holds the rows from Windows-1252 and 1 those from UTF-8.
        porCodificacion[utf8] =
            filas("SELECT nro_doc, des_razon, mto_anual FROM TMPFKYUGASREP ORDER BY nro_doc");
    }
    EXPECT_EQ(porCodificacion[1], porCodificacion[0]);
    // Compared with the literal rows too, since both routes could agree on the same wrong text.
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(porCodificacion[0],
              (QStringList{"10100000003|ÁNGEL ÑAHUÍ|200", "20600000005|CLIENTE ÑANDÚ PEÑA|1500"}));
}

// Two spellings of the fixed name are two files where case matters: the one
// chosen is the one read, whichever the fixed name's own spelling is.
TEST_F(Importador, ElArchivoElegidoEsElLeido) {
    const QString libro = QStringLiteral(LIBROS_PRUEBA "/0KZO20100000009GASTOSREP.xls");
    const QString basura = QStringLiteral(LIBROS_PRUEBA "/noeslibro.xls");
    // the fixed spelling ("…GASTOSREP.xls") holds no workbook, the other one does
    ASSERT_TRUE(QFile::copy(basura, carpeta + "/0KZO20100000009GASTOSREP.xls"));
    // The names differ only in the case of the extension. QFile::copy does not overwrite, so where
    // the file system ignores case this copy fails and the test stops here.
    ASSERT_TRUE(QFile::copy(libro, carpeta + "/0KZO20100000009GASTOSREP.XLS"));
    const Resultado elegido = corre(*BuscaModo("3"), "0KZO20100000009GASTOSREP.XLS", "");
    EXPECT_EQ(elegido.fin, Fin::Terminada) << elegido.mensaje.toStdString();
    EXPECT_GT(cuenta("TMPFKYUGASREP"), 0);
    // The good workbook is still in the folder; the import must fail on the file asked for and not
    // turn to its neighbour.
    const Resultado fijo = corre(*BuscaModo("3"), "0KZO20100000009GASTOSREP.xls", "");
    EXPECT_EQ(fijo.fin, Fin::Error) << fijo.mensaje.toStdString();
}

namespace {

// Both routes of one file: the workbook (copied into the folder under its own
// name) and the text it stands for give the same rows.
struct Rutas {
    // `casilla` is empty for modes that have none. `consulta` picks the columns to compare and
    // fixes their order, as both routes are judged by its output.
    QString modo, casilla, libro;
    QStringList lineas;
    QString consulta;
};

}  // namespace

TEST_F(Importador, LibroYTextoDanLasMismasFilas) {
    // The text lines must show what the workbooks' cells hold. The first case includes a line
    // without a number, so the routes are compared on refusals as well.
    const std::vector<Rutas> casos = {
        {"3",
         "",
         "0KZO20100000009GASTOSREP.xls",
         {"20600000005|Cliente ñandú|1500|", "10100000003|Otro|200|", "|Sin numero|10|"},
         "SELECT nro_doc, des_razon, mto_anual FROM TMPFKYUGASREP ORDER BY nro_doc"},
        {"8",
         "128",
         "0KZO20100000009128.XLS",
         {"201801|100|20|||5|", "201904|40|||||"},
         "SELECT per_pag, saluti, compen, pago_iean, otrcre, pago_r FROM TMPACTA "
         "WHERE saluti <> '' ORDER BY per_pag"},
        {"CASEF",
         "480",
         "0KZO20100000009480.xls",
         {"06|20600000005|0||||Empresa SA|20000|", "01|12345678|1|Perez|Diaz|Juan||30000|"},
         "SELECT tipo_doc, nro_doc, tipo_des, des_nom_razon, saldo FROM TMPFKXECASEF "
         "ORDER BY tipo_doc"},
    };
    for (const Rutas& c : casos) {
        SCOPED_TRACE(c.libro.toStdString());
        const Modo& m = c.modo == "CASEF" ? ModoCasillaDetalle() : *BuscaModo(c.modo);
        QFile::copy(QStringLiteral(LIBROS_PRUEBA "/") + c.libro, carpeta + "/" + c.libro);
        const Resultado libro = corre(m, c.libro, c.casilla);
        ASSERT_EQ(libro.fin, Fin::Terminada) << libro.mensaje.toStdString();
        // The rows are read before the tables are emptied, and must not be empty, or two imports
        // that store nothing would pass as equal.
        const QStringList desdeLibro = filas(c.consulta);
        EXPECT_FALSE(desdeLibro.isEmpty());
        // Without this the text would find the workbook's rows in place, and the comparison would
        // hold even if its import wrote nothing.
        for (const char* t : {"TMPFKYUGASREP", "TMPACTA", "TMPFKXECASEF"})
            suite.base().ejecuta(QString("DELETE FROM ") + t);
        const Resultado textoR = importa(c.modo, c.lineas, c.casilla);
        ASSERT_EQ(textoR.fin, Fin::Terminada) << textoR.mensaje.toStdString();
        EXPECT_EQ(filas(c.consulta), desdeLibro);
        EXPECT_EQ(textoR.cuentas.rechazados, libro.cuentas.rechazados);
        // Only the workbook is left in the folder: its text copy is gone.
        EXPECT_EQ(QDir(carpeta).entryList({"*auxtmp*"}, QDir::Files), QStringList());
    }
}

// The workbooks saved by Calc and by Gnumeric, under the names the imports
// look for: each stores the rows, counts its lines and writes the report as
// the lines of text it shows do. The date before 1900 is refused, and the
// report names the day the cell holds.
TEST_F(Importador, LibrosDeCalcYGnumericComoSuTexto) {
    // Hides the fixture's member of the same name within this test; `corre` still uses the member.
    // A workbook of a mode without a query here makes `at` throw.
    const std::map<QString, QString> consultas = {
        {"3", "SELECT nro_doc, des_razon, mto_anual FROM TMPFKYUGASREP ORDER BY nro_doc"},
        {"5",
         "SELECT num_dam, num_factura, fec_embarque, mto_dam, mto_factura FROM "
         "TMPFKZAEXPORTA ORDER BY num_dam"},
        {"11",
         "SELECT correl_pred, tipo_doc, nro_doc, mto_alquiler, tip_bien, "
         "des_identificacion, cod_ubigeo, des_zona, des_via, numero FROM TMPFKZAALQUILER "
         "ORDER BY correl_pred"},
    };
    for (const auto& libro : pruebas_libros::LibrosReales()) {
        SCOPED_TRACE(libro.archivo.toStdString());
        const Modo& m = *BuscaModo(libro.modo);
        const QString nombre = NombreLibro(m, "0KZO", kRuc, "");
        // Several workbooks may belong to one mode and so take the same name, and QFile::copy does
        // not replace a file that exists.
        QFile::remove(carpeta + "/" + nombre);
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(LIBROS_PRUEBA "/") + libro.archivo, carpeta + "/" + nombre));
        const Resultado deLibro = corre(m, nombre, "");
        ASSERT_EQ(deLibro.fin, Fin::Terminada) << deLibro.mensaje.toStdString();
        const QStringList filasLibro = filas(consultas.at(libro.modo));
        EXPECT_FALSE(filasLibro.isEmpty());
        // Clears the three tables so that the text import adds rows as the workbook did; the
        // counts of added rows are compared too, and the rentals start numbering from the same
        // point.
        for (const char* t : {"TMPFKYUGASREP", "TMPFKZAEXPORTA", "TMPFKZAALQUILER"})
            suite.base().ejecuta(QString("DELETE FROM ") + t);
        const Resultado deTexto = importa(libro.modo, libro.lineas);
        ASSERT_EQ(deTexto.fin, Fin::Terminada) << deTexto.mensaje.toStdString();
        EXPECT_EQ(filas(consultas.at(libro.modo)), filasLibro);
        EXPECT_EQ(deLibro.cuentas.adicionados, deTexto.cuentas.adicionados);
        EXPECT_EQ(deLibro.cuentas.rechazados, deTexto.cuentas.rechazados);
        EXPECT_EQ(deLibro.cuentas.cortadas, deTexto.cuentas.cortadas);
        const QStringList reporteLibro = reporte(deLibro);
        // The whole reports can be compared, headings included, because the clock is fixed.
        EXPECT_EQ(reporteLibro, reporte(deTexto));
        if (libro.modo == "5") {
            // The two export workbooks hold dates one day apart, and the file's name tells which
            // one is being read.
            const QString dia = libro.archivo.contains("calc") ? "16/03/1899" : "15/03/1899";
            const QStringList fecha = reporteLibro.filter(dia);
            ASSERT_EQ(fecha.size(), 1) << reporteLibro.join('\n').toStdString();
            EXPECT_TRUE(fecha[0].contains("La Fecha de embarque no es válida."));
            // The day must not be shown as 01/01/1900, the start of the range, in place of the one
            // in the cell.
            EXPECT_TRUE(reporteLibro.filter("01/01/1900").isEmpty());
        }
        // Leaves the tables empty for the next workbook, which may be of the same mode.
        for (const char* t : {"TMPFKYUGASREP", "TMPFKZAEXPORTA", "TMPFKZAALQUILER"})
            suite.base().ejecuta(QString("DELETE FROM ") + t);
    }
}

TEST_F(Importador, LibroDeLosAnexos) {
    QFile::copy(QStringLiteral(LIBROS_PRUEBA "/0KZO20100000009317.XLS"),
                carpeta + "/0KZO20100000009317.XLS");
    const Resultado r = corre(*BuscaModo("6"), "0KZO20100000009317.XLS", "317");
    ASSERT_EQ(r.fin, Fin::Terminada) << r.mensaje.toStdString();
    // The filled rows, and class 10's (its line is always long enough).
    EXPECT_EQ(r.cuentas.adicionados, 3);
    // The first index is the class and not the worksheet's row. The last column comes back in
    // parentheses, as it does from a text file of this casilla.
    EXPECT_EQ(r.valores[1][1], "100");
    EXPECT_EQ(r.valores[1][9], "(108)");
    EXPECT_EQ(r.valores[3][1], "7");  // the worksheet's ninth row is class 3
}

// A workbook's text holding a NUL, which the spreadsheet library's text ends
// at, refuses its line as a text file's NUL does: a short shared string and
// one that goes on in the next record of the workbook's table.
TEST_F(Importador, UnNuloEnUnaCeldaRehusaSuLinea) {
    QFile::copy(QStringLiteral(LIBROS_PRUEBA "/nulo_GASTOSREP.xls"),
                carpeta + "/0KZO20100000009GASTOSREP.xls");
    const Resultado r = corre(*BuscaModo("3"), "0KZO20100000009GASTOSREP.xls", QString());
    ASSERT_EQ(r.fin, Fin::Terminada) << r.mensaje.toStdString();
    // Three lines in all: the first is stored and the two whose text holds the NUL are refused.
    EXPECT_EQ(r.cuentas.adicionados, 1);
    EXPECT_EQ(r.cuentas.rechazados, 2);
    const QStringList l = reporte(r);
    // Both refusals name the line's place in the workbook, so the accepted first line counts in
    // the numbering.
    for (int linea : {2, 3}) {
        const QString razon =
            QString("Línea %1: el campo 2 tiene el carácter U+0000, que no se puede registrar.")
                .arg(linea);
        EXPECT_EQ(
            std::count_if(l.begin(), l.end(), [&](const QString& x) { return x.contains(razon); }),
            1)
            << l.join(u'\n').toStdString();
    }
    // The refused texts are not stored in part either, cut where the NUL stands.
    EXPECT_EQ(filas("SELECT nro_doc, des_razon FROM TMPFKYUGASREP"),
              QStringList{"20600000005|CLIENTE UNO"});
}

TEST_F(Importador, LosArchivosDeLaSuiteDeDemostracionSeImportanSinRechazos) {
    QStringList escritos;
    QString error;
    ASSERT_TRUE(suite::EscribeImportaciones(
        suite.carpeta(), QStringLiteral(LIBROS_PRUEBA) + "/0KZO20100000009GASTOSREP.xls", &escritos,
        &error))
        << error.toStdString();
    // The sample files carry this taxpayer's number in their names, so the requests below are
    // built here with it and do not go through `corre`, which uses the fixture's own.
    const QString ruc = QString::fromLatin1(suite::Contribuyentes().front().ruc);
    const QString importar = suite.carpeta() + "IMPORTAR";
    const struct {
        const char* modo;
        const char* casilla;
    } casos[] = {{"3", ""},    {"11", ""},   {"12", ""},    {"6", "317"},
                 {"7", "328"}, {"8", "128"}, {"10", "126"}, {"CASEF", "120"}};
    for (const auto& c : casos) {
        const Modo& m = QString(c.modo) == "CASEF" ? ModoCasillaDetalle() : *BuscaModo(c.modo);
        const QString nombre = NombreTexto(m, "0KZO", ruc, c.casilla);
        // Asks for the name the importer would build itself, so a sample written under another
        // name is noticed before the import runs.
        EXPECT_TRUE(escritos.contains(importar + "/" + nombre)) << nombre.toStdString();
        Peticion p{.modo = m,
                   .carpeta = importar,
                   .seleccionado = nombre,
                   .dueno = {ruc, "2018", "0KZO", c.casilla},
                   .usuario = "USUARIO",
                   .rutaReportes = suite.reportes(),
                   .uit = "4150",
                   .valores = valores};
        const Resultado r = ImportarArchivo(suite.base(), consultas, p);
        EXPECT_EQ(r.fin, Fin::Terminada) << c.modo << " " << r.mensaje.toStdString();
        EXPECT_EQ(r.cuentas.rechazados, 0) << c.modo;
        // Having no refusals is not enough: a casilla detail without lines also finishes with
        // none, so at least one row must have been written.
        EXPECT_GT(r.cuentas.adicionados + r.cuentas.modificados, 0) << c.modo;
    }
    // the trial balance and the workbook, under the names their windows look for;
    // no sample of the exports, whose page the form hides
    EXPECT_TRUE(escritos.contains(importar + "/0KZO" + ruc + "2018.TXT"));
    EXPECT_FALSE(QFile::exists(importar + "/0KZO" + ruc + "EXPORTACIONES.TXT"));
    EXPECT_TRUE(escritos.contains(importar + "/0KZO" + ruc + "GASTOSREP.xls"));
    // a second run keeps what is there
    QStringList otra;
    // The source workbook named here does not exist, so the call can succeed only if it does not
    // need to copy it again. The list holds what this run wrote, which is nothing.
    ASSERT_TRUE(suite::EscribeImportaciones(suite.carpeta(), "no-existe.xls", &otra, &error));
    EXPECT_TRUE(otra.isEmpty());
}
