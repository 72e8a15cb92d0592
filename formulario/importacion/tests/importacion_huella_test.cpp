// The whole outcome of the detail imports — counts, report bytes, the rows
// written in their order, the annexes' values — on the demonstration
// suite's files and on files of repeated, re-imported and refused lines,
// compared with the outcome recorded in tests/esperado/importaciones.txt.
// A change in how the importer finds repeated lines or checks them must
// leave every byte of it as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/importador.h"
#include "formulario/importacion/modos.h"
#include "formulario/shell/validaciones.h"
#include "pruebas/archivos.h"
#include "pruebas/suite_prueba.h"
#include "suite/demo.h"

using namespace importacion;

namespace {

// The number that escribeEImporta puts into the fixed file name and importa gives to Dueno by
// default. The two must agree, and one gastos line below repeats it as the customer's own number.
const QString kRuc = "20100000009";

// Names the tables to dump after a mode, separated by commas when the mode writes two, as 12 does.
// Modes 6 to 10 fall through to TMPACTA, so a new mode with a table of its own needs a line here
// or its rows go unrecorded.
const char* TablaDe(const QString& modo) {
    if (modo == "3") return "TMPFKYUGASREP";
    if (modo == "5") return "TMPFKZAEXPORTA";
    if (modo == "11") return "TMPFKZAALQUILER";
    if (modo == "12") return "TMPFKZACOLCAB,TMPFKZACOLDET";
    if (modo == "CASEF") return "TMPFKXECASEF";
    if (modo == "SOCIOS") return "TMPFKXESOCIOS";
    return "TMPACTA";
}

// Each import appends its outcome to `salida`, and one comparison at the end judges the whole
// text. The imports share one database, so rows left by one are part of what the next one meets
// and prints.
class Huella : public ::testing::Test {
protected:
    Huella()
        : consultas(suite.base(), util, comunes::ValidaDireccion),
          carpeta(suite.carpeta() + "datos") {
        QDir().mkpath(carpeta);
        // The report's heading carries the date and the time, so a running clock would change the
        // recorded bytes at every run.
        texto::EstableceReloj([] { return QDateTime(QDate(2019, 4, 1), QTime(9, 30, 5)); });
    }
    // Withdraws the fixed clock, so that it does not outlast the fixture into tests run later by
    // the same program.
    ~Huella() override { texto::EstableceReloj({}); }

    // CASEF and SOCIOS have functions of their own. Any other code must be one that BuscaModo
    // finds, because its result is dereferenced at once.
    const Modo& modo(const QString& m) {
        if (m == "CASEF") return ModoCasillaDetalle();
        if (m == "SOCIOS") return ModoSocios();
        return *BuscaModo(m);
    }

    // Imports the file and adds its whole outcome to `salida`.
    void importa(const QString& m, const QString& nombre, const QString& casilla,
                 const QString& ruc = kRuc) {
        const Modo& md = modo(m);
        const Dueno dueno{ruc, "2018", "0KZO", casilla};
        Peticion p{.modo = md,
                   .carpeta = carpeta,
                   .seleccionado = nombre,
                   .dueno = dueno,
                   .usuario = "USUARIO",
                   .rutaReportes = suite.reportes(),
                   .uit = "4150",
                   .valores = valores};
        // Partners are the one mode given an admission check, made afresh from the database before
        // each run.
        if (m == "SOCIOS") p.admite = LimiteSocios(suite.base(), dueno, 5);
        const Resultado r = ImportarArchivo(suite.base(), consultas, p);
        salida << "== " + m + " " + nombre;
        // `fin` is printed as its number, so reordering the enumerators of Fin changes the
        // recorded text even when no import behaves differently.
        salida << QString(
                      "fin %1 adicionados %2 rechazados %3 modificados %4 leidas %5 total %6 "
                      "limitada %7")
                      .arg(int(r.fin))
                      .arg(r.cuentas.adicionados)
                      .arg(r.cuentas.rechazados)
                      .arg(r.cuentas.modificados)
                      .arg(r.cuentas.leidas)
                      .arg(r.cuentas.total)
                      .arg(r.limitada);
        if (!r.mensaje.isEmpty()) salida << "mensaje " + r.mensaje;
        if (!r.archivoSpool.isEmpty()) {
            QFile f(suite.reportes() + "/" + r.archivoSpool);
            // A report that cannot be opened fails here and the run goes on: it is then recorded
            // with 0 bytes, so the final comparison shows it too.
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << r.archivoSpool.toStdString();
            // the bytes as they are, each line shown
            const QByteArray bytes = f.readAll();
            // The size counts the line ends, and splitting at LF leaves the CR on each line:
            // "a\r\nb\r\n" gives 6 bytes and three lines, the last one empty. Latin-1 maps each
            // byte to the character of the same number, so no two bytes look alike.
            salida << QString("reporte %1 bytes").arg(bytes.size());
            for (const QByteArray& l : bytes.split('\n')) salida << "| " + QString::fromLatin1(l);
        }
        for (const QString& t : QString(TablaDe(m)).split(u',')) {
            // Ordered by rowid and showing it, so a change in the order of writing is seen even
            // when the rows themselves are equal.
            const datos::Recordset rs =
                suite.base().abre("SELECT rowid, * FROM " + t + " ORDER BY rowid");
            salida << "-- " + t;
            // The type name goes before the value, so a text 1500 and a number 1500 print
            // differently, and a null differs from an empty text. The inner parentheses matter:
            // without them a `const char*` plus ':' would be pointer arithmetic.
            for (const auto& f : rs) {
                QStringList c;
                for (int i = 0; i < rs.columnas(); ++i)
                    c << (f.valor(i).isNull() ? QStringLiteral("<nulo>")
                                              : f.valor(i).typeName() + (':' + f.texto(i)));
                salida << c.join(u'|');
            }
        }
        // Prints the filled cells alone, with both indexes from 0. The cell's text goes in by the
        // last `arg`, so a percent sign in it cannot be taken for a placeholder.
        for (int i = 0; i < int(r.valores.size()); ++i)
            for (int k = 0; k < int(r.valores[size_t(i)].size()); ++k)
                if (!r.valores[size_t(i)][size_t(k)].isEmpty())
                    salida << QString("valor %1 %2 %3")
                                  .arg(i)
                                  .arg(k)
                                  .arg(r.valores[size_t(i)][size_t(k)]);
    }

    // Writes the mode's text file (Windows-1252, CRLF) and imports it.
    void escribeEImporta(const QString& m, const QStringList& lineas,
                         const QString& casilla = QString()) {
        const QString nombre = NombreTexto(modo(m), "0KZO", kRuc, casilla);
        QByteArray bytes;
        for (const QString& l : lineas) bytes += texto::A1252(l) + "\r\n";
        // The same mode and casilla give the same name, so a later call with them replaces the
        // earlier file.
        pruebas::EscribeArchivo(carpeta + "/" + nombre, bytes);
        importa(m, nombre, casilla);
    }

    // The order of these members matters: `consultas` is built from `suite` and `util`, and is
    // destroyed before them.
    pruebas::SuitePrueba suite{{.instalar = true}};
    utilitario::Utilitario util;
    ConsultasBase consultas;
    // The folder both read from and written to; the test points it at the demonstration files for
    // a while and then back.
    QString carpeta;
    // Handed to each import and not updated from its result, so the annex values printed come from
    // that import's file alone.
    TablaValores valores{};
    QStringList salida;
};

// The order of the steps is part of the record: moving or adding an import changes the row numbers
// and the rows already present for those after it.
TEST_F(Huella, ElResultadoDeCadaImportacionEsElRegistrado) {
    // the demonstration suite's files, each imported twice (the second run
    // finds every line's row)
    QStringList escritos;
    QString error;
    ASSERT_TRUE(suite::EscribeImportaciones(
        suite.carpeta(), QStringLiteral(LIBROS_PRUEBA) + "/0KZO20100000009GASTOSREP.xls", &escritos,
        &error))
        << error.toStdString();
    // The demonstration files are named after this taxpayer, so the calls below pass the number
    // instead of relying on the default.
    const QString ruc = QString::fromLatin1(suite::Contribuyentes().front().ruc);
    carpeta = suite.carpeta() + "IMPORTAR";
    // the exports' sample the suite once had, beside them (no window offers it)
    pruebas::EscribeArchivo(carpeta + "/0KZO" + ruc + "EXPORTACIONES.TXT",
                            "15/06/2018|123456789012345678|1000|123|500|\r\n");
    const struct {
        const char* modo;
        const char* casilla;
    } demo[] = {{"3", ""},    {"5", ""},    {"11", ""},    {"12", ""},      {"6", "317"},
                {"7", "328"}, {"8", "128"}, {"10", "126"}, {"CASEF", "120"}};
    // All nine files go in once before any is repeated. Modes 8 and 10 both dump TMPACTA, so the
    // second round of 8 also shows the rows 10 left in the first.
    for (int vez = 0; vez < 2; ++vez)
        for (const auto& c : demo)
            importa(c.modo, NombreTexto(modo(c.modo), "0KZO", ruc, c.casilla), c.casilla, ruc);
    importa("3", "0KZO" + ruc + "GASTOSREP.xls", "", ruc);
    carpeta = suite.carpeta() + "datos";

    // rows the registers wrote before, under other weeks
    datos::Base& b = suite.base();
    // 20600000005 stands under weeks 3 and 1, the higher one inserted first, so the record shows
    // which of them an import updates. 20100113610 belongs here to another owner and must not be
    // taken for this one's row.
    b.ejecuta(
        "INSERT INTO TMPFKYUGASREP (tip_doc_d, doc_id_d, periodo, formulario, semana, tipo_doc, "
        "nro_doc, des_razon, mto_anual, cnumero) VALUES (6, ?, '2018', '0KZO', 3, 6, "
        "'20600000005', 'ANTES TRES', '7', '000000'), (6, ?, '2018', '0KZO', 1, 6, "
        "'20600000005', 'ANTES UNO', '8', '000000'), (6, ?, '2018', '0KZO', 2, 6, "
        "'20100070970', 'OTRO', '9', '000000'), (6, '20999999999', '2018', '0KZO', 0, 6, "
        "'20100113610', 'OTRO DUENO', '9', '000000')",
        {kRuc, kRuc, kRuc});
    b.ejecuta(
        "INSERT INTO TMPFKZACOLCAB (tip_doc_d, doc_id_d, periodo, formulario, semana, "
        "cod_contrato, des_contrato, cnumero) VALUES (6, ?, '2018', '0KZO', 4, '7', 'ANTES', "
        "'000000')",
        {kRuc});
    // repeated lines, keys in other case, refused lines between them
    escribeEImporta("3", {"20600000005|Nuevo nombre|100|", "20100070970|Segundo|200|",
                          "20100113610|Tercero ñandú|300|", "20100113610|Repetido|301|",
                          "12345678901|Malo|1|", "20100113610|Sin importe|0|",
                          "20100000009|Mismo ruc|5|", "20100113610|Otra vez|302|"});
    // The rows of the run before are now in the table, and the two keys come in the opposite
    // order.
    escribeEImporta("3", {"20100113610|Tercera corrida|400|", "20600000005|Otra|1|"});
    // Two lines share a first number and differ in the other data, the third has a new one, and
    // the last leaves it blank.
    escribeEImporta("5",
                    {"15/06/2018|123456789012345678|1000|123|500|",
                     "16/06/2018|123456789012345678|1001|123|501|",
                     "17/06/2018|123456789012345679|1002|124|502|", "17/06/2018||1002|124|502|"});
    // Two identical rentals, then the same vehicle twice, the second time with a document one
    // digit shorter.
    escribeEImporta("11", {"6|20600000005|1500|2|||160701|||1|Av. Uno|12||||||cerca|",
                           "6|20600000005|1500|2|||160701|||1|Av. Uno|12||||||cerca|",
                           "1|12345678|500|1|1|abc1234|" + QString(12, u'|'),
                           "1|1234567|500|1|1|abc1234|" + QString(12, u'|')});
    // Contract 7 comes in two spellings and names 20600000005 twice; contract 8 repeats its
    // participant with another last field. Both tables of the mode are dumped.
    escribeEImporta(
        "12", {"7|Contrato siete|6|20600000005|Socio uno|50|1|",
               "7|Contrato SIETE|6|20100070970|Socio dos|50|1|",
               "7|Contrato siete|6|20600000005|Socio uno bis|40|1|",
               "8|Otro|6|20600000005|Socio uno|100|1|", "8|Otro|6|20600000005|Socio uno|100|2|",
               "9|Malo|6|12345678901|Socio|100|1|"});
    // Repeats an ordinary document and the numberless type 99, and ends with a document of four
    // digits.
    escribeEImporta(
        "CASEF",
        {"6|20600000005|0||||Empresa sa|20000|", "6|20600000005|0||||Empresa dos|20001|",
         "1|12345678|1|perez|diaz|juan||30000|", "99||||||||1000|", "99||||||||1001|",
         "1|1234|1|x|y|z||5|"},
        "120");
    // The first partner's share goes from 10 to 15. Added to the next one's 90 it makes 100 if the
    // first line counts and 105 if the second does.
    escribeEImporta("SOCIOS", {"02|6|20600000005|Socio uno|||10|01/01/2010|",
                               "02|6|20600000005|Socio uno otra vez|||15|01/01/2010|",
                               "02|6|20100070970|Socio dos|||90|01/01/2010|",
                               "02|6|20100113610|Socio tres|||1|01/01/2010|",
                               "01|1|12345678|Persona|01/01/1980|604|1|02/02/2011|"});
    escribeEImporta("8", {"201805|10|20|30|40|50|", "201805|11|21|31|41|51|"}, "128");
    escribeEImporta("9", {"201807|5|", "201807|6|", "201808|x|"}, "129");
    // a row the database refuses: the import ends there, rolled back
    b.ejecuta(
        "CREATE TEMP TRIGGER rechaza BEFORE INSERT ON TMPFKYUGASREP WHEN NEW.nro_doc = "
        "'20100070970' BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END");
    // Emptied so that 20100070970 has to be inserted: an update of a row left by the imports above
    // would not fire the trigger.
    b.ejecuta("DELETE FROM TMPFKYUGASREP");
    escribeEImporta("3", {"20600000005|Primero|100|", "20100070970|Rechazado|200|",
                          "20100113610|Tercero|300|"});
    b.ejecuta("DROP TRIGGER rechaza");

    const QString actual = salida.join(u'\n') + u'\n';
    // Opened without text mode, because the recorded lines keep the CR of the reports. Converting
    // the line ends of that file would make the comparison fail.
    QFile esperado(QStringLiteral(ESPERADO_IMPORTACIONES));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly)) << ESPERADO_IMPORTACIONES;
    const QString registrado = QString::fromUtf8(esperado.readAll());
    if (actual != registrado) {
        // the outcome beside the recorded one, for a diff
        const QString ruta = QDir::temp().filePath("importaciones_huella.txt");
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly)) f.write(actual.toUtf8());
        const QStringList a = actual.split(u'\n'), e = registrado.split(u'\n');
        // Stops at the first difference or at the end of the shorter text. If the record has one
        // line more, `i` equals `a.size()` and the message shows an empty text as the one got.
        int i = 0;
        while (i < a.size() && i < e.size() && a[i] == e[i]) ++i;
        ADD_FAILURE() << "line " << i + 1 << ": got \""
                      << (i < a.size() ? a[i] : QString()).toStdString() << "\", recorded \""
                      << (i < e.size() ? e[i] : QString()).toStdString() << "\" (whole outcome in "
                      << ruta.toStdString() << ")";
    }
}

}  // namespace
