// sendcheck run as the host runs it, on a test suite folder: exit status,
// standard error, the report and the declaration file; the report's layout
// in-process with a fixed clock.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <optional>

#include "Balanceo/verificacion.h"
#include "comun/config/config.h"
#include "comun/config/instancia.h"
#include "comun/datos/datos.h"
#include "comun/envio/programa.h"
#include "comun/envio/tests/corrida.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "pruebas/disco_que_falla.h"
#include "pruebas/filas.h"
#include "pruebas/sincronia_que_falla.h"
#include "pruebas/suite_instalada.h"
#include "pruebas/suite_prueba.h"

namespace {

using envio::pruebas::Corrida;
// Runs the program and hands back what the tests look at: estado, the exit status, and error, the
// text on standard error. The rows and files a test needs must be in place before the call.
Corrida corre(const QStringList& argumentos) {
    return envio::pruebas::Corre(SENDCHECK, argumentos);
}
const auto lee = envio::pruebas::Lee;
const auto lineas = envio::pruebas::Lineas;

// The argument has fixed positions: two for the document type, fifteen for the number, four for
// the form, four for the year and three more. An eleven-digit number is padded with four blanks,
// 28 characters in all; without them the form and the year would sit at the wrong positions.
QString argumento(const QString& ruc) { return "06" + ruc.leftJustified(15) + "0KZO2018000"; }
// The same data without the blanks, the name of the report and declaration files: 20990000001
// gives 06209900000010KZO2018000.
QString clave(const QString& ruc) { return "06" + ruc + "0KZO2018000"; }

// Rows of one declaration, its header first; key columns not given get
// values of their own.
class Declaracion {
public:
    // Each declaration built here starts with its CAB row, because Main refuses one without it;
    // the tests of a missing header call InsertaFila themselves. base is kept by reference and
    // must outlive the object.
    Declaracion(datos::Base& base, const QString& ruc) : base_(base), ruc_(ruc) { fila("CAB", {}); }

    // Adds one row and returns the object so that calls can be chained. doc_id_d is set here over
    // any value the caller gives, so the row stays with this taxpayer number.
    Declaracion& fila(const QString& nombre, QVariantMap valores) {
        const esquema::Tabla& t = esquema::tabla(nombre);
        valores.insert("doc_id_d", ruc_);
        for (const QString& c : t.clave) {
            bool dado = false;
            // Names are compared without regard to case, since callers write both casilla and
            // Casilla; an exact lookup in the map could miss a key column already given and add a
            // second value for it.
            for (auto i = valores.cbegin(); i != valores.cend(); ++i)
                dado = dado || i.key().compare(c, Qt::CaseInsensitive) == 0;
            // These columns say which declaration a row belongs to, so they get no serial value: a
            // number in periodo would put the row outside the declaration being checked. Apart
            // from doc_id_d they are left to InsertaFila unless the caller gives them.
            const bool dueno =
                QStringList{"tip_doc_d", "doc_id_d", "periodo", "formulario"}.contains(
                    c, Qt::CaseInsensitive);
            // The series runs on across the object's tables, so repeated rows without keys, such
            // as the FKYIMINERIA ones, do not collide.
            if (!dado && !dueno) valores.insert(c, ++serie_);
        }
        pruebas::InsertaFila(base_, nombre, valores);
        return *this;
    }
    // Stores the value as given. A null QVariant makes a row with a null value, which the check
    // treats differently from a box with no row.
    Declaracion& casilla(const QString& c, const QVariant& valor) {
        return fila("DET", {{"casilla", c}, {"i_valor", valor}});
    }
    Declaracion& acta(const QString& tipo, const QVariantMap& valores) {
        QVariantMap v = valores;
        v.insert("tipo_asist", tipo);
        return fila("ACTA", v);
    }

private:
    datos::Base& base_;
    QString ruc_;
    int serie_ = 0;
};

class SendcheckTest : public pruebas::SuiteInstalada {
protected:
    // A taxpayer number of its own for each declaration.
    static QString nuevoRuc() { return QString("2099%1").arg(++rucs_, 7, 10, QChar('0')); }

    // Static, so the count goes on from one test of the fixture to the next. The first number is
    // 20990000001.
    static int rucs_;
};
int SendcheckTest::rucs_ = 0;

// datos fills a declaration that already has its header row.
struct Caso {
    const char* nombre;
    std::function<void(Declaracion&)> datos;
    QStringList lineas;  // the report's lines after its heading; none: every rule holds
};

// Starts at the parenthesis, so a case only puts the three-digit line number in front.
const QString kDetalle = ") El valor de la casilla %1 no coincide con el detalle.";

// Each case runs the program on a declaration of its own. The report's lines are compared as a
// whole list, so a rule that fails unexpectedly breaks the case just like one that should fail and
// does not.
TEST_F(SendcheckTest, FormasDeLasReglas) {
    auto detalle = [](const char* n, const char* c) { return QString(n) + kDetalle.arg(c); };
    const Caso casos[] = {
        {"sin filas", [](Declaracion&) {}, {}},
        {"exacta, valores absolutos",
         [](Declaracion& d) {
             // 1000 + 500 = 1500 equals the absolute value of -1500. The row of box 124 shows that
             // the filter by box keeps its 7 out of the sum.
             d.casilla("123", "-1500")
                 .fila("FKZARTAFTEEXT", {{"casilla", 123}, {"mto_impuesto", "1000"}})
                 .fila("FKZARTAFTEEXT", {{"casilla", 123}, {"mto_impuesto", "500"}})
                 .fila("FKZARTAFTEEXT", {{"casilla", 124}, {"mto_impuesto", "7"}});
         },
         {}},
        {"exacta, miles con coma",
         [](Declaracion& d) {
             // The comma must be read as a thousands separator; reading that stopped there would
             // give 1 and fail the rule.
             d.casilla("123", "1,500")
                 .fila("FKZARTAFTEEXT", {{"casilla", 123}, {"mto_impuesto", "1500"}});
         },
         {}},
        {"exacta, falla",
         [](Declaracion& d) {
             d.casilla("123", "1400")
                 .fila("FKZARTAFTEEXT", {{"casilla", 123}, {"mto_impuesto", "1500"}});
         },
         {detalle("001", "123")}},
        {"exacta, casilla vacía con detalle",
         [](Declaracion& d) {
             // Box 123 has no row in DET. An empty box fails as soon as its detail adds up to more
             // than zero.
             d.fila("FKZARTAFTEEXT", {{"casilla", 123}, {"mto_impuesto", "1"}});
         },
         {detalle("001", "123")}},
        {"exacta, céntimos sin error binario",
         [](Declaracion& d) {
             // 0.10 + 0.20 must equal 0.30 exactly, which binary floating point does not give. The
             // row with an empty amount is left out by the query.
             d.casilla("136", "0.30")
                 .fila("FKZECREDITOS", {{"casilla", "136"}, {"mto_credito", "0.10"}})
                 .fila("FKZECREDITOS", {{"casilla", "136"}, {"mto_credito", "0.20"}})
                 .fila("FKZECREDITOS", {{"casilla", "136"}, {"mto_credito", ""}});
         },
         {}},
        {"exacta, 1000.40 contra 1000",
         [](Declaracion& d) {
             // Box 136 is compared without rounding, so the 0.40 is enough to fail it.
             d.casilla("136", "1000")
                 .fila("FKZECREDITOS", {{"casilla", "136"}, {"mto_credito", "1000.40"}});
         },
         {detalle("001", "136")}},
        {"redondeada, 1000.40 contra 1000",
         [](Declaracion& d) {
             // 600.20 + 400.20 = 1000.40, which is rounded to 1000 before the comparison.
             d.casilla("227", "1000")
                 .fila("FKZIDONAC", {{"mto_donacion", "600.20"}})
                 .fila("FKZIDONAC", {{"mto_donacion", "400.20"}});
         },
         {}},
        {"redondeada, la mitad sube",
         [](Declaracion& d) {
             // 1000.50 goes up to 1001, not to the even number 1000, so the box does not match.
             d.casilla("227", "1000").fila("FKZIDONAC", {{"mto_donacion", "1000.50"}});
         },
         {detalle("001", "227")}},
        {"con créditos",
         [](Declaracion& d) {
             // Both credit rows belong to 546, the credit box of 103: -100 + 9 = -91, and 200 + 91
             // = 291 is not 300. Box 105 looks at 554, finds no credits and holds with 50 + 0 =
             // 50.
             d.casilla("103", "300")
                 .fila("FKYAADICDEDUC", {{"anexo", "103"}, {"mto_adic_deduc", "200"}})
                 .fila("FKZECREDITOS", {{"casilla", "546"}, {"mto_credito", "-100"}})
                 .casilla("105", "50")
                 .fila("FKYAADICDEDUC", {{"anexo", "105"}, {"mto_adic_deduc", "50"}})
                 .fila("FKZECREDITOS", {{"casilla", "546"}, {"mto_credito", "9"}});
         },
         {detalle("001", "103")}},
        {"con créditos, casilla vacía no mira los créditos",
         [](Declaracion& d) {
             // With 103 and 105 empty only the sum of FKYAADICDEDUC counts. It is zero, so the 100
             // in credits changes nothing.
             d.fila("FKZECREDITOS", {{"casilla", "554"}, {"mto_credito", "100"}});
         },
         {}},
        {"suma de casillas",
         [](Declaracion& d) {
             // A total of 0 ends the rule before the addends are compared, so 5 and 6 are not
             // reported.
             d.casilla("461", "0").casilla("670", "5").casilla("671", "6");
             // The addends count by their absolute values: 60 + 40 = 100.
             d.casilla("650", "100").casilla("652", "-60").casilla("653", "40");
             // Box 655 has no row and counts as zero, so 60 stands against 100 and the rule fails.
             d.casilla("651", "100").casilla("654", "60");
             d.casilla("672", "1");  // 475 empty: holds
         },
         {"001) El valor de la casilla 651 no coincide con la suma de la casilla 654 y 655"}},
        {"asistentes",
         [](Declaracion& d) {
             // Type 8 adds up saluti alone: 300 + 200 = 500 against the absolute value of -500.
             // The 999 in compen is ignored.
             d.casilla("130", "-500")
                 .acta("8", {{"per_pag", "201801"}, {"saluti", "300"}, {"compen", "999"}})
                 .acta("8", {{"per_pag", "201802"}, {"saluti", "200"}});
             // Type 4 adds up six columns: 100 + 200 + 300 = 600, and the null pago_r adds
             // nothing.
             d.casilla("128", "600")
                 .acta("4", {{"per_pag", "201801"},
                             {"saluti", "100"},
                             {"compen", "200"},
                             {"otrcre", "300"},
                             {"pago_r", QVariant()}});
         },
         {}},
        {"asistentes, el total no es absoluto y vacía con filas",
         [](Declaracion& d) {
             // Only the box is taken by its absolute value; the total stays at -500 and differs
             // from 500.
             d.casilla("130", "500").acta("8", {{"per_pag", "201801"}, {"saluti", "-500"}});
             // With box 128 empty the rows are counted instead of added, so one row is enough to
             // fail even though its amount is zero.
             d.acta("4", {{"per_pag", "201801"}, {"saluti", "0"}});
         },
         {"001) Las Retenciones renta de tercera categoría de la casilla 130 no coinciden con el "
          "detalle",
          "002) Los pagos a cuenta mensuales de la casilla 128 no coinciden con el detalle"}},
        {"minería, 228 y 238 contra cinco concesiones",
         [](Declaracion& d) {
             d.casilla("228", "2").casilla("238", "3");
             for (int i = 0; i < 5; ++i) d.fila("FKYIMINERIA", {});
         },
         {"001) Los valores de la casilla 228 y de la casilla 238 no coinciden con la cantidad "
          "de concesiones de mineria con convenio y sin convenio."}},
        {"minería, cuatro concesiones",
         [](Declaracion& d) {
             d.casilla("228", "2").casilla("238", "3");
             for (int i = 0; i < 4; ++i) d.fila("FKYIMINERIA", {});
         },
         {}},
        {"minería, 228 en cero",
         [](Declaracion& d) { d.casilla("228", "0").casilla("238", "3").fila("FKYIMINERIA", {}); },
         {"001) El valor de la casilla 238 no coincide con la cantidad de concesiones de "
          "mineria con convenio."}},
        {"minería, 822 sin 228 ni 238",
         [](Declaracion& d) { d.casilla("822", "1"); },
         {"001) No ha ingresado la cantidad de concesiones de mineria con convenio en la "
          "casilla 238",
          "002) No ha ingresado la cantidad de concesiones de mineria sin convenio en la "
          "casilla 228"}},
        {"empresas reorganizadas",
         [](Declaracion& d) { d.fila("FKXUREOEMP", {}).fila("FKXUREOEMP", {}); },
         {"001) El valor de la casilla 278 Cantidad de empresas participantes  no coincide con "
          "el detalle ingresado."}},
        {"empresas reorganizadas, coinciden",
         [](Declaracion& d) {
             d.casilla("278", "2").fila("FKXUREOEMP", {}).fila("FKXUREOEMP", {});
         },
         {}},
        {"adiciones y deducciones de la sección",
         [](Declaracion& d) {
             // The additions hold: 100 + 50.5 = 150.5, and the annexes give 100 + 50.5 by absolute
             // value. The deductions fail with 8 against 7. Box 275 is 1 to match the single
             // FKXOHIDROCAR row, which would otherwise fail the hydrocarbon count as well.
             d.fila("FKYIADMINH", {{"mto_adicion_1", "100"}, {"mto_adicion_44", "50.5"}})
                 .fila("FKXOHIDROCAR", {{"mto_adiciones", "100"}, {"mto_deduccione", "7"}})
                 .fila("FKYIMINERIA", {{"mto_adiciones", "-50.5"}})
                 .fila("FKYIDEMINH", {{"mto_deduc_10", "8"}})
                 .casilla("275", "1");
         },
         {"001) El valor de la suma de las deducciones no coincide en la sección de minerías o "
          "hidrocarburos."}},
        {"concesiones de hidrocarburos",
         [](Declaracion& d) {
             // The absolute values give 1 + 1 = 2, with box 276 empty as zero, against three rows.
             d.casilla("275", "1").casilla("277", "-1");
             for (int i = 0; i < 3; ++i) d.fila("FKXOHIDROCAR", {});
         },
         {"001) La suma de los valores de las casillas 275,276 y 277 no coincide con la "
          "cantidad de concesiones de hidrocarburos."}},
        {"estados financieros y activos",
         [](Declaracion& d) {
             d.casilla("361", "10").fila("FKXECASEF", {{"Casilla", "361"}, {"saldo", "10"}});
             d.casilla("408", "10");
             // Box 381 has no row in DET, so its balance of 3 alone makes it fail.
             d.fila("FKXEMOV_IME", {{"casilla", "381"}, {"SaldoFin", "3"}});
             d.casilla("383", "4").fila("FKXEMOVDA_IME", {{"casilla", "383"}, {"SaldoFin", "4"}});
             d.casilla("129", "1");
         },
         {detalle("001", "408"), detalle("002", "381"), detalle("003", "129")}},
        {"reglas 3 y 4 numeradas",
         [](Declaracion& d) { d.casilla("123", "1").casilla("461", "3").casilla("670", "1"); },
         {detalle("001", "123"),
          "002) El valor de la casilla 461 no coincide con la suma de la casilla 670 y 671"}},
        {"no se pueden verificar",
         [](Declaracion& d) {
             // A null in 228 stops the whole mining rule, so its line names all three boxes
             // although 238 has a value. The text abc cannot be converted to a number.
             d.casilla("123", "abc").casilla("228", QVariant()).casilla("238", "1");
             // A single blank is not an empty box: it goes to the conversion and fails there,
             // where an empty text would have held.
             d.casilla("130", QVariant()).casilla("227", " ");
         },
         {"001) No se pudo verificar la casilla 228, 238, 822.",
          "002) No se pudo verificar la casilla 123.", "003) No se pudo verificar la casilla 130.",
          "004) No se pudo verificar la casilla 227."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruc = nuevoRuc();
        Declaracion d(suite().base(), ruc);
        c.datos(d);
        const QString txt = suite().temporal() + clave(ruc) + ".TXT";
        const QString err = suite().temporal() + clave(ruc) + ".ERR";
        // Written before the run, so that a declaration left alone can be told from one replaced
        // by the error mark.
        envio::ReemplazaArchivo(txt, {"DECLARACION"});
        const Corrida r = corre({argumento(ruc)});
        if (c.lineas.isEmpty()) {
            EXPECT_EQ(r.estado, 0);
            EXPECT_EQ(r.error, "");
            EXPECT_FALSE(QFile::exists(err));
            EXPECT_EQ(lee(txt), "DECLARACION\r\n");
            continue;
        }
        EXPECT_EQ(r.estado, 1);
        EXPECT_EQ(r.error,
                  "Error en la información a enviar: Existen datos inconsistentes en la "
                  "información a enviar. Revisar el archivo " +
                      err + "\n");
        EXPECT_EQ(lee(txt), "0KZO ERROR\r\n");
        const QStringList l = lineas(err);
        ASSERT_GE(l.size(), 4);
        // The first line carries the current date and time and is skipped here;
        // ReporteConRelojFijo checks it.
        EXPECT_EQ(l.mid(1, 3),
                  QStringList({" ", " ",
                               QString(20, ' ') + "Resumen de Inconsistencias en Información a "
                                                  "Enviar - Formulario 0KZO"}));
        EXPECT_EQ(l.mid(4), c.lineas);
    }
}

// The schema still names the table and the column taken away here. Only the rules that need them
// may turn into unverifiable lines; the others must still run and hold.
TEST_F(SendcheckTest, TablasOColumnasQueFaltan) {
    const QString ruc = nuevoRuc();
    Declaracion(suite().base(), ruc).casilla("227", "5");
    datos::Base& b = suite().base();
    b.ejecuta("ALTER TABLE FKZIDONAC RENAME TO FKZIDONAC_APARTE");
    // The last of the ten columns the deductions rule adds up: one missing column makes that rule
    // unverifiable, while the additions rule holds.
    b.ejecuta("ALTER TABLE FKYIDEMINH DROP COLUMN mto_deduc_10");
    const Corrida r = corre({argumento(ruc)});
    // The tables are put back as soon as the run ends, ahead of the expectations.
    b.ejecuta("ALTER TABLE FKZIDONAC_APARTE RENAME TO FKZIDONAC");
    b.ejecuta("ALTER TABLE FKYIDEMINH ADD COLUMN mto_deduc_10 TEXT(15) COLLATE NOCASE");
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(lineas(suite().temporal() + clave(ruc) + ".ERR").mid(4),
              QStringList({"001) No se pudo verificar la casilla 227.",
                           "002) No se pudo verificar la suma de las deducciones en la sección "
                           "de minerías o hidrocarburos."}));
}

TEST_F(SendcheckTest, SinCabeceraNoSePuedeDecidir) {
    struct SinCabecera {
        const char* nombre;
        std::function<void(const QString& ruc)> datos;
    };
    datos::Base& b = suite().base();
    const SinCabecera casos[] = {
        {"ninguna fila", [](const QString&) {}},
        {"casillas y detalle sin cabecera",
         [&](const QString& ruc) {
             // Box and detail agree, 5 against 5, so the rules would find nothing wrong; only the
             // search for the header stops this declaration from passing with status 0.
             pruebas::InsertaFila(b, "DET",
                                  {{"doc_id_d", ruc}, {"casilla", "123"}, {"i_valor", "5"}});
             pruebas::InsertaFila(b, "FKZARTAFTEEXT",
                                  {{"doc_id_d", ruc}, {"casilla", 123}, {"mto_impuesto", "5"}});
         }},
        {"cabecera de otro ejercicio",
         [&](const QString& ruc) {
             // The year is part of the key: the argument asks for 2018, so this header is not
             // counted.
             pruebas::InsertaFila(b, "CAB", {{"doc_id_d", ruc}, {"periodo", "2017"}});
         }},
    };
    for (const SinCabecera& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruc = nuevoRuc();
        c.datos(ruc);
        const QString txt = suite().temporal() + clave(ruc) + ".TXT";
        const QString err = suite().temporal() + clave(ruc) + ".ERR";
        envio::ReemplazaArchivo(txt, {"DECLARACION"});
        const Corrida r = corre({argumento(ruc)});
        EXPECT_EQ(r.estado, 2);
        EXPECT_EQ(r.error,
                  "Error en la información a enviar: No se encontró la declaración a verificar (" +
                      clave(ruc) + ").\n");
        // Main opens the report before it looks for the header, so this also checks that
        // discarding it leaves no file under its name.
        EXPECT_FALSE(QFile::exists(err));
        EXPECT_EQ(lee(txt), "0KZO ERROR\r\n");
    }

    // A header table that cannot be read decides nothing either.
    const QString ruc = nuevoRuc();
    // The header row does exist. Renaming CAB makes the count itself fail, which must be told as a
    // failed reading and not as a declaration that was not found.
    Declaracion(b, ruc);
    b.ejecuta("ALTER TABLE CAB RENAME TO CAB_APARTE");
    const Corrida r = corre({argumento(ruc)});
    b.ejecuta("ALTER TABLE CAB_APARTE RENAME TO CAB");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.error,
              "Error en la información a enviar: No se pudo leer la declaración a verificar (" +
                  clave(ruc) + ").\n");
    EXPECT_FALSE(QFile::exists(suite().temporal() + clave(ruc) + ".ERR"));
}

TEST_F(SendcheckTest, ReporteConRelojFijo) {
    const QString ruc = nuevoRuc();
    Declaracion(suite().base(), ruc).casilla("822", "1");
    // The clock is replaced in this process only, so the check is called directly instead of
    // through corre().
    texto::EstableceReloj([] { return QDateTime(QDate(2019, 3, 7), QTime(14, 5, 9)); });
    const QString ruta = suite().temporal() + "fijo.ERR";
    envio::Salida reporte;
    ASSERT_TRUE(reporte.abre(ruta));
    const auto ctx = esquema::ContextoDeclaracion::Para(suite().base(), ruc, "2018", "0KZO");
    EXPECT_FALSE(balanceo::VerificaConsistencia(ctx, reporte));
    ASSERT_TRUE(reporte.cierra());
    texto::EstableceReloj({});
    // Compared as bytes: lines end in CR LF and ó is the single byte F3. The escape stops at the
    // n, which is not a hexadecimal digit.
    EXPECT_EQ(lee(ruta),
              "07/03/2019" + QByteArray(70, ' ') + "14:05:09\r\n \r\n \r\n" + QByteArray(20, ' ') +
                  "Resumen de Inconsistencias en Informaci\xF3n a Enviar - Formulario 0KZO\r\n"
                  "001) No ha ingresado la cantidad de concesiones de mineria con convenio en la "
                  "casilla 238\r\n"
                  "002) No ha ingresado la cantidad de concesiones de mineria sin convenio en la "
                  "casilla 228\r\n");
}

// The report is named only whole and synced: a disk that fails midway or a
// failing sync leaves no report (an older one goes too, and no temporary
// file stays), says so, and the declaration is marked as unchecked.
TEST_F(SendcheckTest, UnReporteQueNoSeEscribeEnteroNoQuedaBajoSuNombre) {
    for (const bool disco : {true, false}) {
        SCOPED_TRACE(disco ? "disco" : "sincronía");
        const QString ruc = nuevoRuc();
        Declaracion(suite().base(), ruc).casilla("822", "1");
        const QString err = suite().temporal() + clave(ruc) + ".ERR";
        const QString txt = suite().temporal() + clave(ruc) + ".TXT";
        // Both files are written before the failure is installed, because writing this .ERR could
        // run into it too.
        envio::ReemplazaArchivo(err, {"ANTERIOR"});
        envio::ReemplazaArchivo(txt, {"DECLARACION"});
        // Optionals, so that each pass installs only one of the two failures and lifts it when the
        // pass ends.
        std::optional<pruebas::EscrituraQueFalla> escritura;
        std::optional<pruebas::SincroniaQueFalla> sincronia;
        if (disco)
            escritura.emplace(".ERR", 100);
        else
            sincronia.emplace(EIO, ".ERR");
        mensajes::GrabadoraInstalada grabadora;
        // Main is called in this process, where the failure and the message recorder are
        // installed.
        EXPECT_EQ(balanceo::Main({argumento(ruc)}), 2);
        EXPECT_EQ(disco ? escritura->veces : sincronia->veces, 1);
        // There is a single message because the failures are tied to .ERR: the mark in the .TXT is
        // still written and has nothing to report.
        EXPECT_EQ(grabadora->textos(), QStringList{"No se pudo crear el archivo " + err + "."});
        EXPECT_FALSE(QFile::exists(err));
        EXPECT_EQ(QDir(suite().temporal()).entryList({clave(ruc) + "*"}, QDir::Files),
                  QStringList{clave(ruc) + ".TXT"});
        EXPECT_EQ(lee(txt), "0KZO ERROR\r\n");
    }
}

// SystemDB that cannot be written is told, and the check runs all the same.
TEST_F(SendcheckTest, UnSystemDbQueNoSeEscribeSeDiceYLaVerificacionSigue) {
    const QString ruc = nuevoRuc();
    Declaracion(suite().base(), ruc);
    const QString txt = suite().temporal() + clave(ruc) + ".TXT";
    envio::ReemplazaArchivo(txt, {"DECLARACION"});
    config::EscribeOpcion("SystemDB", "ANTES");
    {
        // Installed after ANTES has been written and gone at the end of the block, so it meets
        // only the write that Main makes.
        pruebas::SincroniaQueFalla sincronia(EIO, "KOLPA.INI");
        mensajes::GrabadoraInstalada grabadora;
        EXPECT_EQ(balanceo::Main({argumento(ruc)}), 0);
        EXPECT_EQ(sincronia.veces, 1);
        ASSERT_EQ(grabadora->cajas().size(), 1u);
        EXPECT_EQ(grabadora->cajas()[0].texto,
                  "No se pudo escribir el archivo " + config::RutaIni() + ".");
        EXPECT_EQ(grabadora->cajas()[0].titulo, "Presentación Telemática");
    }
    EXPECT_EQ(config::LeeOpcion("SystemDB"), "ANTES");
    EXPECT_FALSE(QFile::exists(suite().temporal() + clave(ruc) + ".ERR"));
    EXPECT_EQ(lee(txt), "DECLARACION\r\n");
}

TEST_F(SendcheckTest, ArgumentosRechazadosNoEscribenNada) {
    // In order: an argument split in two, path characters, a slash inside the number, characters
    // after the last position, a letter in the year, and no argument at all.
    const QStringList casos[] = {
        {"0620100047218", "   0KZO2018000"}, {"06../../../etc/0KZO2018000"},
        {"06201000/7218    0KZO2018000"},    {"0620100047218    0KZO2018000AB12CD345"},
        {"0620100047218    0KZO20A8000"},    {},
    };
    // A run that gets past the argument replaces this value, so finding it unchanged shows that
    // the program stopped before that write.
    config::EscribeOpcion("SystemDB", "NINGUNO");
    const QStringList antes = QDir(suite().temporal()).entryList(QDir::Files);
    for (const QStringList& a : casos) {
        const Corrida r = corre(a);
        EXPECT_EQ(r.estado, 2) << a.join("|").toStdString();
        EXPECT_TRUE(
            r.error.startsWith("Presentación Telemática: El argumento no es válido (posiciones "))
            << r.error.toStdString();
    }
    EXPECT_EQ(QDir(suite().temporal()).entryList(QDir::Files), antes);
    EXPECT_EQ(config::LeeOpcion("SystemDB"), "NINGUNO");
}

TEST(SendcheckArranque, SegundaInstanciaYBaseQueNoAbre) {
    pruebas::SuitePrueba suite;
    const QString arg = argumento("20100047218");
    {
        // The test process plays the first instance. The block's end releases the name, so the
        // next run gets as far as the base.
        config::Instancia otra("sendcheck");
        ASSERT_TRUE(otra.adquiere());
        const Corrida r = corre({arg});
        EXPECT_EQ(r.estado, 2);
        EXPECT_EQ(r.error, "Presentación Telemática: La aplicación ya se encuentra en Ejecución\n");
        // summaryrep is not excluded by it (it stops later, at the argument).
    }
    suite.escribeOpcion("DBName", "otra.db");
    const Corrida r = corre({arg});
    EXPECT_EQ(r.estado, 2);
    EXPECT_TRUE(r.error.startsWith("Error de Conección: ")) << r.error.toStdString();
    // SystemDB is written before the base is opened, so it is there even though the opening
    // failed.
    EXPECT_EQ(config::LeeOpcion("SystemDB"), suite.carpeta() + "KOLPA.MDW");
    // SQLite by default creates a database file that does not exist; opening must fail here
    // without leaving one behind.
    EXPECT_FALSE(QFile::exists(suite.carpeta() + "otra.db"));
}

TEST(SendcheckArranque, SinCarpetaTemporal) {
    pruebas::SuitePrueba suite;
    // Neither the report nor the mark can be written without the folder, so two messages come in
    // that order. No declaration is stored either, and the messages show that the report is opened
    // before the header is looked for.
    QDir(suite.temporal()).removeRecursively();
    const QString arg = argumento("20100047218");
    const Corrida r = corre({arg});
    EXPECT_EQ(r.estado, 2);
    const QString base = suite.temporal() + clave("20100047218");
    EXPECT_EQ(r.error,
              "Error en la información a enviar: No se pudo crear el archivo " + base +
                  ".ERR.\nError en la información a enviar: No se pudo escribir el archivo " +
                  base + ".TXT.\n");
}

TEST(SendcheckArranque, BaseBloqueada) {
    pruebas::SuitePrueba suite;
    datos::Base otra(suite.archivoBase());
    otra.ejecuta("PRAGMA locking_mode = EXCLUSIVE");
    // BEGIN EXCLUSIVE takes the lock at once instead of at the first write, so the base is already
    // locked when the program starts. The lock has to last until the run is over.
    otra.ejecuta("BEGIN EXCLUSIVE");
    const Corrida r = corre({argumento("20100047218")});
    otra.ejecuta("ROLLBACK");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.error, "Error de Conección:  3051- Base esta bloqueda\n");
}

}  // namespace
