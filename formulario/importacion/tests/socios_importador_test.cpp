// The partners import on an installed suite: the rows the writer leaves
// column by column, a registered partner updated, the limit of 100 partners
// and a failure midway rolled back. Every percentage sum the running total
// gives is checked against the table read afresh.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <ostream>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/importador.h"
#include "formulario/importacion/modos.h"
#include "formulario/shell/validaciones.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

// Runs partner files through ImportarArchivo on an installed base and compares what reaches
// TMPFKXESOCIOS, the counters and the report. Most tests hand lines to importa, which writes them
// as a Windows-1252 file and passes its name to corre; corre builds the request and starts the
// import. Tests that bring a workbook or their own bytes put the file in the folder and call corre
// themselves. Base, lookups and folder live as long as one test, so a second import in a test
// finds the rows of the first.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace importacion;

namespace {

const QString kRuc = "20100000009";

// The lookups, each percentage sum compared with the stored rows' own.
class ConsultasComparadas : public ConsultasBase {
public:
    // Keeps a second reference to the base so that the check can read the table itself; the base
    // has to outlive this object.
    ConsultasComparadas(datos::Base& base, const utilitario::Utilitario& util)
        : ConsultasBase(base, util, comunes::ValidaDireccion), base_(base) {}
    // The suite's own sum is asked first and is what the import receives, so the check never
    // changes a verdict. A difference only marks the test as failed and lets the import go on.
    qint64 PorcentajesSocios(const QString& ruc, const QString& ejercicio,
                             const QString& formulario, const QString& tipoSocio, int tipoDoc,
                             const QString& numero) override {
        const qint64 suma = ConsultasBase::PorcentajesSocios(ruc, ejercicio, formulario, tipoSocio,
                                                             tipoDoc, numero);
        qint64 leida = 0;
        // The NOT around the three key columns leaves out the one row the line would replace. Each
        // percentage becomes a whole number of ten-thousandths before it is added, 39.99 giving
        // 399900, so the two sums can be compared exactly. The clamp keeps the cast to qint64
        // defined: a stored 1E30 would give 1e34, far beyond its range, and at 1e15 a row a
        // hundred rows still add up without overflow.
        for (const auto& f : base_.abre(
                 "SELECT Porcentaje FROM TMPFKXESOCIOS WHERE TIP_DOC_D = 6 AND Doc_id_d = ? AND "
                 "periodo = ? AND Formulario = ? AND NOT (tipo_socio = ? AND tipo_doc_socio = ? "
                 "AND nro_doc_socio = ?)",
                 {ruc, ejercicio, formulario, tipoSocio, tipoDoc, numero}))
            leida +=
                qint64(std::clamp(texto::Redondea(texto::Val(f.texto(0)) * 10000), -1e15, 1e15));
        EXPECT_EQ(suma, leida) << tipoSocio.toStdString() << " " << tipoDoc << " "
                               << numero.toStdString();
        // Lets a test prove that the comparison really ran, and how many times.
        ++preguntas;
        return suma;
    }
    int preguntas = 0;

private:
    datos::Base& base_;
};

// Each test gets a new object of this class, and with it its own base and folder, so no test sees
// another's rows.
class ImportaSocios : public ::testing::Test {
protected:
    // The folder must exist before a file is written to it. Country 9249 is registered because the
    // lines of partner types 03 and 04 name it and would otherwise be refused.
    ImportaSocios() : consultas(suite.base(), util), carpeta(suite.carpeta() + "datos") {
        QDir().mkpath(carpeta);
        pruebas::InsertaFila(suite.base(), "PARAM",
                             {{"Numero", "976"}, {"Argumento", "9249"}, {"Funcion", "PAIS"}});
    }

    // Writes the file under the name NombreTexto gives but selects it in lower case, so each call
    // also exercises a selection whose case differs from the file's.
    Resultado importa(const QStringList& lineas, int maximo = 100) {
        const QString nombre = NombreTexto(ModoSocios(), "0KZO", kRuc, QString());
        QByteArray bytes;
        for (const QString& l : lineas) bytes += texto::A1252(l) + "\r\n";
        pruebas::EscribeArchivo(carpeta + "/" + nombre, bytes);
        return corre(nombre.toLower(), maximo);
    }
    // The same owner goes into the request and into the limit, so both speak of one declaration.
    // The limit is built again on each call, with the maximum of that call.
    Resultado corre(const QString& seleccionado, int maximo = 100) {
        const Dueno dueno{kRuc, "2018", "0KZO", QString()};
        Peticion p{.modo = ModoSocios(),
                   .carpeta = carpeta,
                   .seleccionado = seleccionado,
                   .dueno = dueno,
                   .usuario = "USUARIO",
                   .rutaReportes = suite.reportes(),
                   .uit = QString(),
                   .admite = LimiteSocios(suite.base(), dueno, maximo)};
        return ImportarArchivo(suite.base(), consultas, p);
    }
    // Gives each row as one text of nine columns. A null birth date is written as NULL to tell it
    // from an empty text, and the order is by type and number, so the order of the lines in the
    // file doesn't matter.
    QStringList filas() {
        QStringList r;
        for (const auto& f : suite.base().abre(
                 "SELECT tipo_socio, tipo_doc_socio, nro_doc_socio, des_nom_razon, "
                 "coalesce(fec_nac_socio, 'NULL'), cod_pais, Porcentaje, fec_cosnt_socio, "
                 "cNumero FROM TMPFKXESOCIOS ORDER BY tipo_socio, nro_doc_socio")) {
            QStringList c;
            for (int i = 0; i < 9; ++i) c << f.texto(i);
            r << c.join(u'|');
        }
        return r;
    }
    // The table's name is joined into the statement because SQL takes no parameter there; pass
    // fixed names only.
    int cuenta(const QString& tabla) {
        return suite.base().escalar("SELECT COUNT(*) FROM " + tabla).toInt();
    }

    // The order of these members matters: C++ builds them as declared, and consultas needs suite
    // and util, while carpeta needs suite.
    pruebas::SuitePrueba suite{{.instalar = true}};
    utilitario::Utilitario util;
    ConsultasComparadas consultas;
    QString carpeta;
};

}  // namespace

TEST_F(ImportaSocios, FilasDelEscritor) {
    // The five good percentages add up to 70, so the sum refuses none of them. The last line
    // fails, among other things, for its one-digit document, and the ninth field of the first is
    // ignored.
    const Resultado r = importa({
        "1|1|41234567|perez rojas juan de la cruz y otros apellidos|15/03/1970|9249|20|"
        "01/01/2010|extra|",
        "03|1|41234568|Smith John|01/02/1980|9249|10.5|01/01/2011|",
        "04||X12345|acme inc||9249|5|01/01/2012|",
        "02|6|20600000005|Acme SAC||9249|30|01/01/2013|",
        "05|||||9249|4.5|01/01/2010|",
        "01|1|1|mal||||01/01/2010|",
    });
    ASSERT_EQ(r.fin, Resultado::Fin::Terminada) << r.mensaje.toStdString();
    EXPECT_EQ(r.cuentas.adicionados, 5);
    EXPECT_EQ(r.cuentas.rechazados, 1);
    // The long name ends at APEL, its 40th character. The country stays only for types 03 and 04,
    // and type 04 without a document type is stored as 0. Type 05 comes out with document 99,
    // twelve zeros, a fixed name and the first day of 2018 for both dates.
    EXPECT_EQ(filas(),
              (QStringList{"01|1|41234567|PEREZ ROJAS JUAN DE LA CRUZ Y OTROS APEL|1970-03-15||20|"
                           "2010-01-01|000000",
                           "02|6|20600000005|ACME SAC|NULL||30|2013-01-01|000000",
                           "03|1|41234568|SMITH JOHN|1980-02-01|9249|10.5|2011-01-01|000000",
                           "04|0|X12345|ACME INC|NULL|9249|5|2012-01-01|000000",
                           "05|99|000000000000|CONSOLIDADO OTROS SOCIOS|2018-01-01||4.5|"
                           "2018-01-01|000000"}));
    // A finished import leaves one row in SPOOL, whatever the number of lines refused.
    EXPECT_EQ(cuenta("SPOOL"), 1);

    // Again, one partner changed: "1" finds "01", the row is updated.
    const Resultado s = importa({"1|01|41234567|Juan Perez|15/03/1970||25|01/01/2010|"});
    ASSERT_EQ(s.fin, Resultado::Fin::Terminada) << s.mensaje.toStdString();
    EXPECT_EQ(s.cuentas.adicionados, 0);
    EXPECT_EQ(s.cuentas.modificados, 1);
    // The other four partners hold 50, so 25 in place of the old 20 makes 75. Name and percentage
    // are replaced in the same row, and the count below stays at 5.
    EXPECT_EQ(filas()[0], "01|1|41234567|JUAN PEREZ|1970-03-15||25|2010-01-01|000000");
    EXPECT_EQ(cuenta("TMPFKXESOCIOS"), 5);
}

// The name is stored cut to its 40 characters, as ever, and the report says
// so under the partner's document.
TEST_F(ImportaSocios, ElNombreCortadoSeNombraEnElReporte) {
    // The second name has exactly 40 characters and fits whole, so only the first counts as cut.
    const Resultado r =
        importa({"01|1|41234567|" + QString(10000, u'n') + "|15/03/1970||20|01/01/2010|",
                 "01|1|41234568|" + QString(40, u'm') + "|15/03/1970||20|01/01/2010|"});
    ASSERT_EQ(r.fin, Resultado::Fin::Terminada) << r.mensaje.toStdString();
    EXPECT_EQ(r.cuentas.adicionados, 2);
    EXPECT_EQ(r.cuentas.cortadas, 1);
    EXPECT_EQ(suite.base()
                  .escalar("SELECT des_nom_razon FROM TMPFKXESOCIOS WHERE nro_doc_socio = "
                           "'41234567'")
                  .toString(),
              QString(40, u'N'));
    QStringList l;
    ASSERT_TRUE(texto::LeeLineas1252(suite.reportes() + "/" + r.archivoSpool, l));
    // Only the notice of a cut name is expected to hold this word and full stop, so one match also
    // shows that the second partner got none.
    const QStringList avisos = l.filter("caracteres.");
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains("41234567 ")) << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains("El campo 4 se grabó con sus primeros 40 caracteres."))
        << avisos[0].toStdString();
}

TEST_F(ImportaSocios, ElLimiteTerminaLaLectura) {
    // Three companies already take three of the five places. Their percentages are 1 each, so the
    // sum stays far from 100 and only the limit can stop the file.
    for (int i = 0; i < 3; ++i)
        pruebas::InsertaFila(suite.base(), "TMPFKXESOCIOS",
                             {{"doc_id_d", kRuc},
                              {"tipo_socio", "02"},
                              {"tipo_doc_socio", 6},
                              {"nro_doc_socio", QString("2060000000%1").arg(i)},
                              {"Porcentaje", "1"}});
    // A maximum of 5: two new partners fit, the third ends the reading.
    const Resultado r = importa(
        {
            "01|1|41234561|A|15/03/1970||1|01/01/2010|",
            "01|1|41234562|B|15/03/1970||1|01/01/2010|",
            "01|1|41234563|C|15/03/1970||1|01/01/2010|",
            "01|1|41234564|D|15/03/1970||1|01/01/2010|",
        },
        5);
    ASSERT_EQ(r.fin, Resultado::Fin::Terminada) << r.mensaje.toStdString();
    // Reaching the limit is no error: the import ends as Terminada and this flag alone tells that
    // lines were left unread.
    EXPECT_TRUE(r.limitada);
    EXPECT_EQ(r.cuentas.adicionados, 2);
    EXPECT_EQ(cuenta("TMPFKXESOCIOS"), 5);
    EXPECT_EQ(cuenta("SPOOL"), 1) << "what was read is committed";

    // Registered partners' lines count apart: the 6th update ends it.
    const Resultado s = importa(
        {
            "01|1|41234561|A|15/03/1970||1|01/01/2010|",
            "01|1|41234562|B|15/03/1970||1|01/01/2010|",
        },
        1);
    // With a maximum of 1 the first update goes through although five partners are stored, and the
    // second line ends the reading.
    EXPECT_TRUE(s.limitada);
    EXPECT_EQ(s.cuentas.modificados, 1);
}

TEST_F(ImportaSocios, LaSumaSigueALasFilasGrabadas) {
    // The document type is a QVariant so that a row can hold a text there as well as a number.
    auto socio = [&](const char* tipo, const QVariant& doc, const char* numero, const char* pct) {
        pruebas::InsertaFila(suite.base(), "TMPFKXESOCIOS",
                             {{"doc_id_d", kRuc},
                              {"tipo_socio", tipo},
                              {"tipo_doc_socio", doc},
                              {"nro_doc_socio", numero},
                              {"Porcentaje", pct}});
    };
    // The four rows of this declaration add up to 110.49, already above 100. The first line can
    // pass only because its own 60 is taken off.
    socio("01", 1, "41234567", "60");
    socio("04", 0, "X12345", "10");
    socio("02", 6, "20600000005", "39.99");
    socio("03", "abc", "1", "0.5");  // a type no number equals
    // Another declaration's partner counts for none of these lines.
    pruebas::InsertaFila(suite.base(), "TMPFKXESOCIOS",
                         {{"doc_id_d", "20100000017"},
                          {"tipo_socio", "01"},
                          {"tipo_doc_socio", 1},
                          {"nro_doc_socio", "41234570"},
                          {"Porcentaje", "90"}});
    // After the second line the rows hold 75.49, and the fourth brings them to 100. The seventh
    // lowers them to 99.99, which leaves room for the last 0.01. A line refused must add nothing
    // to the running total, or the lines after it would fail too.
    const Resultado r = importa({
        "01|1|41234567|A|15/03/1970||20|01/01/2010|",      // its own 60 left out: 50.49 + 20
        "04||x12345|B||9249|15|01/01/2010|",               // the key of "X12345", any case
        "01|1|41234568|C|15/03/1970||29.52|01/01/2010|",   // 75.49 + 29.52: refused
        "01|1|41234569|D|15/03/1970||24.51|01/01/2010|",   // to 100 exactly
        "05|||||9249|0.01|01/01/2010|",                    // above 100
        "01|01|41234567|A|15/03/1970||20.01|01/01/2010|",  // 80 + 20.01
        "01|1|41234567|A|15/03/1970||19.99|01/01/2010|",
        "01|1|41234570|E|15/03/1970||0.01|01/01/2010|",
    });
    ASSERT_EQ(r.fin, Resultado::Fin::Terminada) << r.mensaje.toStdString();
    // One question for each line, those refused included.
    EXPECT_EQ(consultas.preguntas, 8);
    EXPECT_EQ(r.cuentas.adicionados, 2);
    EXPECT_EQ(r.cuentas.modificados, 3);
    EXPECT_EQ(r.cuentas.rechazados, 3);
    // These six add up to exactly 100. The 0.01 is that of 41234570, added as new because the row
    // with the same number belongs to another declaration.
    EXPECT_EQ(suite.base()
                  .escalar("SELECT group_concat(Porcentaje, ' ') FROM (SELECT Porcentaje FROM "
                           "TMPFKXESOCIOS WHERE doc_id_d = ? ORDER BY tipo_socio, nro_doc_socio)",
                           {kRuc})
                  .toString(),
              "19.99 24.51 0.01 39.99 0.5 15");
}

// The stored value times 10000 is beyond any qint64. Bounded, it still lies far above 100, so even
// a line of 0.01 is refused.
TEST_F(ImportaSocios, UnPorcentajeGuardadoEnormeSuperaElMaximo) {
    pruebas::InsertaFila(suite.base(), "TMPFKXESOCIOS",
                         {{"doc_id_d", kRuc},
                          {"tipo_socio", "01"},
                          {"tipo_doc_socio", 1},
                          {"nro_doc_socio", "41234567"},
                          {"Porcentaje", "1E30"}});
    const Resultado r = importa({"01|1|41234568|C|15/03/1970||0.01|01/01/2010|"});
    ASSERT_EQ(r.fin, Resultado::Fin::Terminada) << r.mensaje.toStdString();
    EXPECT_EQ(r.cuentas.rechazados, 1);
    EXPECT_EQ(r.cuentas.adicionados, 0);
}

TEST_F(ImportaSocios, UnFalloDeshaceTodo) {
    // A temporary trigger belongs to its connection, so it is made on the base the import uses. It
    // lets the first partner in and fails on the second, which leaves a row to undo.
    suite.base().ejecuta(
        "CREATE TEMP TRIGGER falla BEFORE INSERT ON TMPFKXESOCIOS WHEN NEW.nro_doc_socio = "
        "'41234562' BEGIN SELECT RAISE(ABORT, 'no'); END");
    const Resultado r = importa({
        "01|1|41234561|A|15/03/1970||1|01/01/2010|",
        "01|1|41234562|B|15/03/1970||1|01/01/2010|",
    });
    suite.base().ejecuta("DROP TRIGGER falla");
    EXPECT_EQ(r.fin, Resultado::Fin::Error);
    EXPECT_EQ(cuenta("TMPFKXESOCIOS"), 0);
    EXPECT_EQ(cuenta("SPOOL"), 0);
    // The report goes too: a failed import leaves neither its row in SPOOL nor its file.
    EXPECT_TRUE(QDir(suite.reportes()).entryList(QDir::Files).isEmpty());
}

TEST_F(ImportaSocios, ElLibroDaLasMismasFilas) {
    const QString libro = "0KZO" + kRuc + "SOCIOS.XLS";
    // LIBROS_PRUEBA is a text given by the build, joined to the slash at compile time. The import
    // works on a copy, so the workbook of the tests stays as it is.
    QFile::copy(QStringLiteral(LIBROS_PRUEBA "/") + libro, carpeta + "/" + libro);
    // Selected in any case: the workbook's own name is read.
    const Resultado r = corre(libro.toLower());
    ASSERT_EQ(r.fin, Resultado::Fin::Terminada) << r.mensaje.toStdString();
    EXPECT_EQ(r.cuentas.adicionados, 2);
    EXPECT_EQ(r.cuentas.rechazados, 1);
    const QStringList desdeLibro = filas();
    // No working file with auxtmp in its name may stay behind in the user's folder.
    EXPECT_EQ(QDir(carpeta).entryList({"*auxtmp*"}, QDir::Files), QStringList());
    // Without this the text file would find the workbook's partners and update them, and equal
    // rows would prove nothing.
    suite.base().ejecuta("DELETE FROM TMPFKXESOCIOS");
    const Resultado t = importa({"01|1|41234567|Juan Perez|15/03/1970||20|01/01/2010|",
                                 "03|1|41234568|John Smith|01/02/1980|9249|10.5|01/01/2011|",
                                 "01|1|1|Mal||||01/01/2010|"});
    ASSERT_EQ(t.fin, Resultado::Fin::Terminada) << t.mensaje.toStdString();
    EXPECT_EQ(filas(), desdeLibro);
    // Two empty lists would be equal as well, so the size is checked.
    EXPECT_EQ(desdeLibro.size(), 2);
}

// A partners file written by a desktop editor in UTF-8 stores what the same
// file in Windows-1252 stores; a character no single byte stands for refuses
// its line, and the report names the field and the character.
TEST_F(ImportaSocios, UnArchivoEnUtf8DaLasMismasFilasQueEn1252) {
    const QStringList lineas{"01|1|41234567|JOSÉ ÁNGEL PEÑA ÑAHUÍ|15/03/1970||20|01/01/2010|",
                             "03|1|41234568|Müller Ñandú|01/02/1980|9249|10.5|01/01/2011|"};
    const QString nombre = NombreTexto(ModoSocios(), "0KZO", kRuc, QString());
    QStringList porCodificacion[2];
    for (bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1252");
        suite.base().ejecuta("DELETE FROM TMPFKXESOCIOS");
        // These three bytes are the UTF-8 byte order mark, which must not become part of the first
        // field.
        QByteArray bytes = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        for (const QString& l : lineas) bytes += (utf8 ? l.toUtf8() : texto::A1252(l)) + "\n";
        pruebas::EscribeArchivo(carpeta + "/" + nombre, bytes);
        const Resultado r = corre(nombre);
        ASSERT_EQ(r.fin, Resultado::Fin::Terminada) << r.mensaje.toStdString();
        EXPECT_EQ(r.cuentas.rechazados, 0);
        // The bool serves as index: 0 holds the rows from Windows-1252, 1 those from UTF-8.
        porCodificacion[utf8] = filas();
    }
    EXPECT_EQ(porCodificacion[1], porCodificacion[0]);
    // Stops the test before the first row is read from a list that might be empty.
    ASSERT_EQ(porCodificacion[0].size(), 2);
    EXPECT_TRUE(porCodificacion[0][0].contains("JOSÉ ÁNGEL PEÑA ÑAHUÍ"))
        << porCodificacion[0][0].toStdString();

    suite.base().ejecuta("DELETE FROM TMPFKXESOCIOS");
    // The letter ő has no place in Windows-1252. This file carries no byte order mark, and its
    // second line, the same name with a plain o, shows that only the line with the letter is
    // refused.
    pruebas::EscribeArchivo(carpeta + "/" + nombre,
                            QString("01|1|41234567|Juan Győri|15/03/1970||20|01/01/2010|\r\n"
                                    "01|1|41234569|Juan Gyori|15/03/1970||20|01/01/2010|\r\n")
                                .toUtf8());
    const Resultado r = corre(nombre);
    ASSERT_EQ(r.fin, Resultado::Fin::Terminada) << r.mensaje.toStdString();
    EXPECT_EQ(r.cuentas.rechazados, 1);
    EXPECT_EQ(r.cuentas.adicionados, 1);
    QStringList reporte;
    ASSERT_TRUE(texto::LeeLineas1252(suite.reportes() + "/" + r.archivoSpool, reporte));
    EXPECT_TRUE(reporte.join('\n').contains(
        "Línea 1: el campo 4 tiene el carácter U+0151, que no se puede registrar."))
        << reporte.join('\n').toStdString();
}
