// The reference rows after dbinstall's update run on a test suite, and the
// send-table configuration loader on good and bad files.
#include "Inserta/referencia/referencia.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>

#include "Inserta/ejecutor.h"
#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "pruebas/suite_prueba.h"

namespace {

QString funcion(datos::Base& b, const QString& numero, const QString& argumento) {
    return datos::TextoDe(b.escalar("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?",
                                    {numero, argumento}));
}

QString correl(datos::Base& b, const QString& numero, const QString& argumento) {
    return datos::TextoDe(b.escalar(
        "SELECT Correl_param FROM PARAM WHERE Numero = ? AND Argumento = ?", {numero, argumento}));
}

// Selects the constant 1 so that the answer depends on the row being there and not on what its
// columns hold; a row with an empty Funcion still counts as present.
bool hay(datos::Base& b, const QString& numero, const QString& argumento) {
    return !b.abre("SELECT 1 FROM PARAM WHERE Numero = ? AND Argumento = ?", {numero, argumento})
                .vacio();
}

// Every row of the reference tables, as text, in key order.
QStringList filas(datos::Base& b) {
    // Rows of the four tables go into one list, one string per row with the columns joined by '|'.
    // The ORDER BY on the keys makes two listings equal whenever the contents are, whatever order
    // the rows were written in.
    QStringList r;
    for (const char* sql : {"SELECT * FROM PARAM ORDER BY Numero, Argumento",
                            "SELECT * FROM Reportes ORDER BY CodRep",
                            "SELECT * FROM FKYABALCUEN ORDER BY formulario, plan, codigo",
                            "SELECT * FROM envio_t ORDER BY formulario, tabla_o"}) {
        datos::Recordset rs = b.abre(sql);
        for (const auto& f : rs.filas()) {
            QStringList c;
            for (const QVariant& v : f) c << datos::TextoDe(v);
            r << c.join('|');
        }
    }
    return r;
}

// Each test of this fixture gets its own suite, which held a few old rows and has then been
// through one successful run. The suite is built without the instalar option so that SetUp can
// plant those rows first.
class ReferenciaInstalada : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows of an earlier edition that the run must replace, keep or remove.
        datos::Base& b = suite.base();
        b.ejecuta("INSERT INTO PARAM VALUES ('001', '160203', 'DISTRITO ANTIGUO', '000')");
        b.ejecuta("INSERT INTO PARAM VALUES ('044', '97', 'VIEJO', '999')");
        b.ejecuta("INSERT INTO PARAM VALUES ('856', '0KZO', '0.9 01/01/2018     700', '')");
        // The run writes no country with the key XX, so this row stays and the group counts 250
        // rows: 249 written and this one.
        b.ejecuta("INSERT INTO PARAM VALUES ('450', 'XX', 'OTRO', '')");
        // Only the description of this row is replaced. The 5 differs from the 1 that a new row
        // gets in Activo, so it shows whether the old value was kept.
        b.ejecuta("INSERT INTO Reportes VALUES ('RPJ097', 'Otra descripción', 5)");
        ASSERT_EQ(suite.instala(), 0) << suite.mensajesInstalacion().join('\n').toStdString();
        EXPECT_TRUE(suite.mensajesInstalacion().isEmpty())
            << suite.mensajesInstalacion().join('\n').toStdString();
    }
    pruebas::SuitePrueba suite;
};

}  // namespace

TEST_F(ReferenciaInstalada, CadaGrupoTieneSusFilas) {
    datos::Base& b = suite.base();
    // Counts are collected per group and compared as whole maps, so a missing group, an extra
    // group and a wrong count all fail the one comparison.
    QMap<QString, int> cuenta;
    datos::Recordset rs = b.abre("SELECT Numero, COUNT(*) AS n FROM PARAM GROUP BY Numero");
    for (; !rs.eof(); rs.siguiente()) cuenta[rs.texto("Numero")] = rs.valor("n").toInt();
    const QMap<QString, int> esperado = {
        {"996", 90}, {"992", 1},  {"845", 2},  {"880", 1},  {"001", 15}, {"031", 1}, {"004", 4},
        {"404", 16}, {"842", 24}, {"918", 8},  {"919", 8},  {"926", 7},  {"927", 2}, {"861", 5},
        {"832", 6},  {"833", 6},  {"835", 5},  {"836", 4},  {"838", 2},  {"839", 2}, {"841", 5},
        {"849", 2},  {"860", 5},  {"044", 19}, {"847", 7},  {"848", 6},  {"856", 1}, {"600", 3},
        {"601", 3},  {"602", 4},  {"603", 2},  {"604", 45}, {"605", 5},  {"606", 3}, {"862", 9},
        {"863", 11}, {"864", 7},  {"865", 2},  {"450", 250}};
    EXPECT_EQ(cuenta, esperado);
    // The codes have equal length, so the text comparison of BETWEEN follows their numbers: RPJ096
    // to RPJ104 is 104 - 96 + 1 = 9 rows, the planted RPJ097 among them.
    EXPECT_EQ(b.escalar("SELECT COUNT(*) FROM Reportes WHERE CodRep BETWEEN 'RPJ096' AND 'RPJ104'")
                  .toInt(),
              9);
    EXPECT_EQ(b.escalar("SELECT COUNT(*) FROM FKYABALCUEN WHERE formulario = '0KZO' AND plan = '2'")
                  .toInt(),
              1285);
    // The three indica values split the chart without remainder: 849 + 435 + 1 = 1285. These
    // counts do not filter by formulario, so a row of another form with one of these values would
    // show here.
    for (const auto& [indica, n] :
         std::vector<std::pair<const char*, int>>{{"1", 849}, {"2", 435}, {"9", 1}})
        EXPECT_EQ(b.escalar("SELECT COUNT(*) FROM FKYABALCUEN WHERE indica = ?", {QString(indica)})
                      .toInt(),
                  n);
}

TEST_F(ReferenciaInstalada, LosTextosSeGuardanCaracterPorCaracter) {
    datos::Base& b = suite.base();
    // Each case is group, key and exact text. Runs of blanks, trailing blanks and the no-break
    // spaces in the ADR row are significant, so trimming or tidying a literal here changes what is
    // tested.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"996", "370", "FKXECASEF      R 1000   6"},
        {"996", "473", "HFKYOHIDROCAR  R 1000   6"},
        {"845", "0KZO 146 CO", "0- +505-141-144+145"},
        {"880", "0KZO", "1 20070601 20991231 20070301"},
        {"001", "211210",
         "SAN PEDRO DE PUTINA PUNCO      0213 03 03 05 ...... 021101 1000000000 0000000000"},
        {"001", "170204",
         "HUEPETUHE                                                  0100000000 0000000000"},
        {"031", "1607", "DATEM DEL MARAÑON         0100000000 0000000000"},
        {"004", "53", "HSBC BANK PERU S.A.                  HSBC        15 1 2 3 110"},
        {"842", "99",
         "OTROS                                                                              "},
        {"842", "16",
         "INTERESES CREDITOS EXTERNOS                                           100.00 004.99"},
        {"927", "01", "EMPRESA EMISORA O SOCIEDAD TITULIZADORA  "},
        {"861", "2",
         "Fundaciones afectas y  asociaciones sin fines de lucro (inc. b) del art. 19° del TUO de "
         "la Ley del Impuesto a la Renta)"},
        {"833", "2", "Decreto Ley "},
        {"863", "B1",
         "Se obtuvo Utilidad (10% de Renta Neta)- Artículo 37 inciso x.1) de la Ley del Impuesto a "
         "la Renta)"},
        {"863", "3",
         "Exceso de Mecenazgo Deportivo-Entidades Públicas y/o Sin Fines de Lucro. numeral 5.2 del "
         "artículo 5 del DS 217-2017-EF "},
        {"604", "17",
         "Enajenación de los ADR’s\u00a0 y GDR’s\u00a0 que tengan como subyacente acciones "
         "emitidas por empresas domiciliadas en el país. Art. 9° h)"},
        {"605", "03", "Doc. Identificación Local del país de origen"},
        {"864", "005", "Regalías"},
        {"450", "GB", "UNITED KINGDOM OF GREAT BRITAIN AND NORTHERN IRELAND (THE) 0"},
        {"450", "PE", "PERU                                                       0"},
        {"450", "VG", "VIRGIN ISLANDS (BRITISH)                                  10"},
        {"450", "CL", "CHILE                                                      1"},
        {"992", "0KZO", "1"},
        {"832", "2",
         "Fundac. establec.para fines de cultura,investig.superior,benefic.,Asist.social y "
         "hospit.y Benef.social.(inc.c)art.18°TUO Ley Impto.a la Rta."},
        {"835", "5", "Otras formas de Reorg. De Sociedades"},
        {"836", "3", "Corte superior"},
        {"838", "2", "Organismo Técnico Competente"},
        {"839", "1", "Notario Publico"},
        {"841", "04", "Persona Juridica No Domiciliado"},
        {"849", "0", "Operador"},
        {"860", "9", "Otros (Especificar)"},
        {"847", "2", "Acuicultura Ley N° 27460 Ley de Promoción y Desarrollo de la Acuicultura"},
        {"848", "3",
         "3. Maquinaria y equipo utilizados por las actividades minera, petrolera y de "
         "construcción; excepto muebles, enseres y equipo de oficina."},
        {"600", "3", "Cedido en Uso"},
        {"601", "1", "Dirección"},
        {"602", "4", "Otros"},
        {"603", "1", "Concesión Minera"},
        {"606", "01", "Vehículo dejo de ser depreciable"},
        {"862", "5", "En Bienes Muebles (distinto a Títulos Valores)"},
        {"865", "002", "NO"},
    };
    for (const auto& [g, k, t] : casos)
        EXPECT_EQ(funcion(b, g, k), QString::fromUtf8(t)) << g << " " << k;
    // The expected text is put together from its parts: the description in a field of 105
    // characters, then a 1, which makes 106. Groups 919 and 926 below use a field of 69 and two
    // further characters, 71 in all.
    EXPECT_EQ(
        funcion(b, "918", "02"),
        texto::CampoIzquierda("PARTICIPACION EN LA EMPRESA DEL EXTERIOR - ACCIONES", 105) + "1");
    EXPECT_EQ(funcion(b, "919", "07"),
              texto::CampoIzquierda("COMPRA DE VEHICULOS, AERONAVES O EMBARCACIONES", 69) + "11");
    EXPECT_EQ(funcion(b, "926", "03"),
              texto::CampoIzquierda(
                  "ACTIVOS MOBILIARIOS(CERTIFICADOS,ACCIONES O BONOS DE TITULIZACION)", 69) +
                  "11");
    EXPECT_EQ(correl(b, "880", "0KZO"), "000");
    EXPECT_EQ(correl(b, "001", "100111"), "");
    EXPECT_EQ(correl(b, "404", "20050101"), "012");
    EXPECT_EQ(correl(b, "600", "1"), "000");
    EXPECT_EQ(correl(b, "861", "1"), "");
    EXPECT_EQ(datos::TextoDe(b.escalar("SELECT DescRep FROM Reportes WHERE CodRep = 'RPJ096'")),
              QString::fromUtf8("Renta Persona Jurídica 2018 - Declaración"));
    EXPECT_EQ(datos::TextoDe(b.escalar("SELECT descrip FROM FKYABALCUEN WHERE codigo = '6598'")),
              " Rei Negativo");
}

TEST_F(ReferenciaInstalada, LasDisposicionesDeColumnasFijas) {
    datos::Base& b = suite.base();
    // Document types: 130 characters, blanks where the layout has none.
    datos::Recordset rs = b.abre("SELECT Argumento, Funcion FROM PARAM WHERE Numero = '044'");
    ASSERT_EQ(rs.cuenta(), 19);
    for (; !rs.eof(); rs.siguiente()) {
        const QString f = rs.texto("Funcion");
        // The length check has to be fatal, because the next lines index up to position 129 and a
        // shorter text would be read past its end.
        ASSERT_EQ(f.size(), 130) << rs.texto("Argumento").toStdString();
        // Positions count from 1 as in texto::Mid, while QString indexes from 0, hence p - 1.
        // Position 31, for example, is f[30], the blank between the 30-character description and
        // the short name that starts at 32.
        for (int p : {31, 45, 48, 55, 58, 127, 129}) EXPECT_EQ(f[p - 1], ' ') << p;
        EXPECT_EQ(texto::Mid(f, 104, 22), QString(22, ' '));
    }
    // The slices below walk the layout from left to right: 1-30 the description, 32-43 the short
    // name, then 44, 46-47, 49-54, 56-57, 59-103 and single characters at 126, 128 and 130. The
    // blanks checked above fill the gaps.
    const QString dni = funcion(b, "044", "1");
    EXPECT_EQ(texto::Mid(dni, 1, 30).trimmed(), QString::fromUtf8("DOC. NACIONAL DE IDENTIDAD"));
    EXPECT_EQ(texto::Mid(dni, 32, 12).trimmed(), "DNI");
    EXPECT_EQ(texto::Mid(dni, 44, 1), "2");
    EXPECT_EQ(texto::Mid(dni, 46, 2), "08");
    EXPECT_EQ(texto::Mid(dni, 49, 6), "111110");
    EXPECT_EQ(texto::Mid(dni, 56, 2), "03");
    EXPECT_EQ(texto::Mid(dni, 59, 45), "111111111111111111111111110111110111111111011");
    EXPECT_EQ(texto::Mid(dni, 126, 1) + texto::Mid(dni, 128, 1) + texto::Mid(dni, 130, 1), "151");
    EXPECT_EQ(texto::Mid(funcion(b, "044", "10"), 32, 12), "AUTOGENERADO");
    // Row "97" existed and is replaced; "98" did not and is not added.
    EXPECT_EQ(texto::Mid(funcion(b, "044", "97"), 59, 45),
              "1111111111111111111111101101100101111001110  ");
    EXPECT_EQ(correl(b, "044", "97"), "000");
    EXPECT_FALSE(hay(b, "044", "98"));

    // Tax unit: eight integer digits, a point and two decimals.
    rs = b.abre("SELECT Argumento, Funcion FROM PARAM WHERE Numero = '404' ORDER BY Argumento");
    ASSERT_EQ(rs.cuenta(), 16);
    // The point at index 8 and the length of 11 together fix the layout: 00004150.00 is 8 + 1 + 2
    // characters. The 8-character keys are dates written yyyymmdd, so text order is date order.
    for (; !rs.eof(); rs.siguiente()) {
        EXPECT_EQ(rs.texto("Argumento").size(), 8);
        EXPECT_EQ(rs.texto("Funcion").size(), 11);
        EXPECT_EQ(rs.texto("Funcion")[8], '.');
    }
    EXPECT_EQ(funcion(b, "404", "19920101"), "00001040.00");
    EXPECT_EQ(funcion(b, "404", "20180101"), "00004150.00");
    EXPECT_FALSE(hay(b, "404", "20030101"));

    // The version row is replaced whatever it held.
    const QString v = funcion(b, "856", "0KZO");
    // Three characters, a blank, the date at 5-14, five blanks and the number at 20-22; the two
    // slices that follow name those positions.
    EXPECT_EQ(v, "1.0 11/03/2019     790");
    EXPECT_EQ(texto::Mid(v, 5, 10), "11/03/2019");
    EXPECT_EQ(texto::Mid(v, 20, 3), "790");

    // Countries: 60 characters, the class in the last two.
    rs = b.abre("SELECT Argumento, Funcion FROM PARAM WHERE Numero = '450' AND Argumento <> 'XX'");
    ASSERT_EQ(rs.cuenta(), 249);
    for (; !rs.eof(); rs.siguiente()) EXPECT_EQ(rs.texto("Funcion").size(), 60);
    EXPECT_EQ(funcion(b, "450", "XX"), "OTRO");  // a key this edition does not write stays

    // Districts: the named ones go, the province's six are there.
    EXPECT_FALSE(hay(b, "001", "160203"));
    for (const char* d : {"160701", "160702", "160703", "160704", "160705", "160706"})
        EXPECT_EQ(funcion(b, "001", d).size(), 80) << d;

    // The report catalogue keeps the third column of an existing row.
    rs = b.abre("SELECT * FROM Reportes WHERE CodRep = 'RPJ097'");
    ASSERT_FALSE(rs.vacio());
    EXPECT_EQ(rs.texto(1), "Resumen de declaración generada - 0KZO");
    EXPECT_EQ(rs.valor(2).toInt(), 5);
    EXPECT_EQ(b.escalar("SELECT Activo FROM Reportes WHERE CodRep = 'RPJ104'").toInt(), 1);
}

TEST_F(ReferenciaInstalada, UnaSegundaPasadaDejaLasMismasFilas) {
    const QStringList antes = filas(suite.base());
    // Chart rows of the form under another plan go; another form's rows stay.
    suite.base().ejecuta("INSERT INTO FKYABALCUEN VALUES ('0KZO', '1', '101', 'Caja', '1')");
    suite.base().ejecuta("INSERT INTO FKYABALCUEN VALUES ('0XYZ', '2', '101', 'Caja', '1')");
    ASSERT_EQ(suite.instala(), 0) << suite.mensajesInstalacion().join('\n').toStdString();
    datos::Base& b = suite.base();
    // The 0XYZ row is not in antes and the run leaves it alone, so the test takes it out itself
    // before comparing. The plan 1 row, by contrast, has to have been removed by the run.
    b.ejecuta("DELETE FROM FKYABALCUEN WHERE formulario = '0XYZ'");
    EXPECT_EQ(filas(b), antes);
    EXPECT_EQ(b.escalar("SELECT COUNT(*) FROM FKYABALCUEN WHERE plan = '1'").toInt(), 0);
}

TEST_F(ReferenciaInstalada, SinArchivoDeEnvioLosParametrosSeEscribenYElEstadoNoEsCero) {
    // Rows are deleted on both sides first: 863 from the parameters, CAB from the send table.
    // After the run the 863 rows are back, 11 as in the full count, while CAB is still missing,
    // which shows that the parameter work is kept even though the run ends with a non-zero status.
    QFile::remove(suite.archivoEnvio());
    suite.base().ejecuta("DELETE FROM PARAM WHERE Numero = '863'");
    suite.base().ejecuta("DELETE FROM envio_t WHERE tabla_o = 'CAB'");
    EXPECT_NE(suite.instala(), 0);
    EXPECT_TRUE(suite.mensajesInstalacion().join('\n').contains(suite.archivoEnvio()));
    EXPECT_EQ(suite.base().escalar("SELECT COUNT(*) FROM PARAM WHERE Numero = '863'").toInt(), 11);
    EXPECT_TRUE(suite.base().abre("SELECT 1 FROM envio_t WHERE tabla_o = 'CAB'").vacio());
}

namespace {

// Calls CargaEnvio directly on a suite that is already installed. grabadora is declared after
// suite, so it is constructed once the installation is over and its texts are those of the load
// alone.
class ConfiguracionEnvio : public ::testing::Test {
protected:
    // Gives the send file the listed lines as its contents. The assertions are fatal and therefore
    // need a void function; a failure leaves escribe but not the test that called it.
    void escribe(const QStringList& lineas) {
        texto::Archivo1252 f;
        ASSERT_TRUE(f.abre(suite.archivoEnvio()));
        for (const QString& l : lineas) f.escribeLinea(l);
        ASSERT_TRUE(f.cierra());
    }
    // Returns what CargaEnvio reports, which in these tests is the number of rejected lines, or 1
    // when the file is absent. Statement failures are counted apart by the Ejecutor and must be 0,
    // so a bad line has to be caught before a statement fails on it. e is declared before esc
    // because the lambda holds a reference to it.
    int carga() {
        inserta::Ejecutor e(suite.base());
        referencia::Escritor esc(
            suite.base(),
            [&e](const QString& sql, const datos::Parametros& p) { e.EjecutaSQL(sql, p); });
        const int n = referencia::CargaEnvio(esc, suite.carpeta());
        EXPECT_EQ(e.fallos(), 0) << e.resumen().join('\n').toStdString();
        return n;
    }
    // The row as text in column order, or an empty list when form 0KZO has none for that table.
    // Tests address columns by position: index 2 is the third field of a file line and index 4 the
    // first of its nine numbers.
    QStringList fila(const QString& tabla) {
        datos::Recordset rs = suite.base().abre(
            "SELECT * FROM envio_t WHERE formulario = '0KZO' AND tabla_o = ?", {tabla});
        if (rs.vacio()) return {};
        QStringList r;
        for (int i = 0; i < rs.columnas(); ++i) r << datos::TextoDe(rs.valor(i));
        return r;
    }
    int filas() { return suite.base().escalar("SELECT COUNT(*) FROM envio_t").toInt(); }

    pruebas::SuitePrueba suite{{.instalar = true}};
    mensajes::GrabadoraInstalada grabadora;
};

}  // namespace

TEST_F(ConfiguracionEnvio, UnArchivoBuenoSeCargaPorClave) {
    suite.base().ejecuta("DELETE FROM envio_t");
    suite.base().ejecuta("INSERT INTO envio_t VALUES ('0XYZ','CAB','x','',1,1,1,1,1,1,1,1,1)");
    suite.base().ejecuta(
        "INSERT INTO envio_t VALUES ('0KZO','FKZAVEHIC','viejo','',9,9,9,9,9,9,9,9,9)");
    // Names lose their outer blanks, the 0ABC line is still stored under 0KZO, what follows the
    // thirteenth field is ignored, a repeated key takes the later line, and a line of blanks ends
    // the reading.
    escribe({"0KZO| CAB |CAB| HCAB |1|1|1|2|4|3|0|0|0|",
             "0ABC|FKXECASEF|||2|0|1|2.5|4|3|0|0|7|extra|",
             "0KZO|FKZAVEHIC|  | |3|1|1|2|4|3|0|0|0|", "0KZO|CONTROL|CTRL||4|0|0|0|0|0|0|0|0|",
             "0KZO|FKZAVEHIC|nuevo||5|1|1|2|4|3|0|0|0|", "   ",
             "0KZO|FKZANODOMIC|X||6|1|1|2|4|3|0|0|0|"});
    EXPECT_EQ(carga(), 0);
    EXPECT_TRUE(grabadora->textos().isEmpty()) << grabadora->textos().join('\n').toStdString();
    EXPECT_EQ(fila("CAB"), QStringList({"0KZO", "CAB", "CAB", "HCAB", "1", "1", "1", "2", "4", "3",
                                        "0", "0", "0"}));
    // An empty third field is stored as one blank while an empty fourth stays empty, and 2.5 keeps
    // its decimals.
    EXPECT_EQ(fila("FKXECASEF"), QStringList({"0KZO", "FKXECASEF", " ", "", "2", "0", "1", "2.5",
                                              "4", "3", "0", "0", "7"}));
    EXPECT_EQ(fila("FKZAVEHIC").mid(2, 3), QStringList({"nuevo", "", "5"}));
    EXPECT_FALSE(fila("CONTROL").isEmpty());
    EXPECT_TRUE(fila("FKZANODOMIC").isEmpty());  // after the blank line
    EXPECT_EQ(filas(), 5);                       // the other form's row stays
    // Loading again changes nothing.
    const QStringList antes = fila("FKXECASEF");
    EXPECT_EQ(carga(), 0);
    EXPECT_EQ(fila("FKXECASEF"), antes);
    EXPECT_EQ(filas(), 5);
}

TEST_F(ConfiguracionEnvio, UnArchivoAusenteSeInformaConSuNombre) {
    QFile::remove(suite.archivoEnvio());
    // An absent file counts as one rejection with one message, and the number of rows already in
    // envio_t must not change.
    const int antes = filas();
    EXPECT_EQ(carga(), 1);
    ASSERT_EQ(grabadora->textos().size(), 1);
    EXPECT_TRUE(grabadora->textos()[0].contains(suite.archivoEnvio()));
    EXPECT_EQ(filas(), antes);
}

TEST_F(ConfiguracionEnvio, LasLineasMalasSeRechazanYElRestoSeCarga) {
    suite.base().ejecuta("DELETE FROM envio_t");
    escribe({"0KZO|CAB|CAB||1|1|1|2|4|3|0|0|0|",
             "0KZO|FKXECASEF|FKXECASEF||1|1|1|2|4|3|0|0|",  // twelve fields
             "0KZO|NOEXISTE|NOEXISTE||1|1|1|2|4|3|0|0|0|",  // not in the schema
             "0KZO|TMPFKXECASEF|X||1|1|1|2|4|3|0|0|0|",     // a working table
             "0KZO|PARAM|X||1|1|1|2|4|3|0|0|0|",            // no history twin
             "0KZO|FKZAVEHIC|X||300|1|1|2|4|3|0|0|0|",      // byte out of range
             "0KZO|FKZANODOMIC|X||1|1|1|dos|4|3|0|0|0|",    // not a number
             "0KZO|FKZAGASINV|FKZAGASINV||1|1|1|2|4|3|0|0|0|"});
    EXPECT_EQ(carga(), 6);
    const QStringList m = grabadora->textos();
    ASSERT_EQ(m.size(), 6);
    const int lineas[] = {2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(m[i].contains(suite.archivoEnvio())) << m[i].toStdString();
        EXPECT_TRUE(m[i].contains(QString("línea %1:").arg(lineas[i]))) << m[i].toStdString();
    }
    EXPECT_TRUE(m[1].contains("NOEXISTE"));
    EXPECT_EQ(filas(), 2);
    EXPECT_FALSE(fila("CAB").isEmpty());
    EXPECT_FALSE(fila("FKZAGASINV").isEmpty());
}

TEST_F(ConfiguracionEnvio, NombresConOtrosEspaciosONumerosIncompletosSeRechazan) {
    suite.base().ejecuta("DELETE FROM envio_t");
    const QString largo(80, 'X');
    // Only plain blanks are dropped from the ends of a name, so a tab, a no-break space, a
    // vertical tab, a form feed or a control character gets the line rejected. Numbers have to be
    // well formed too: (5), 5x, &H1 and 1 2 are refused, and the fifth field takes neither a
    // fraction nor a negative value.
    escribe({"0KZO|cab|CAB||1|1|1|2|4|3|0|0|0|",  // the schema's spelling is stored
             "0KZO|CAB\t|CAB||1|1|1|2|4|3|0|0|0|", "0KZO|CAB\u00A0|CAB||1|1|1|2|4|3|0|0|0|",
             "0KZO|\vCAB|CAB||1|1|1|2|4|3|0|0|0|", "0KZO|CAB\f|CAB||1|1|1|2|4|3|0|0|0|",
             "0KZO|CA\u0001B|CAB||1|1|1|2|4|3|0|0|0|", "0KZO|" + largo + "|X||1|1|1|2|4|3|0|0|0|",
             "0KZO|FKZAVEHIC|X||1|1|1|(5)|4|3|0|0|0|", "0KZO|FKZAVEHIC|X||1|1|1|5x|4|3|0|0|0|",
             "0KZO|FKZAVEHIC|X||1.5|1|1|2|4|3|0|0|0|", "0KZO|FKZAVEHIC|X||-1|1|1|2|4|3|0|0|0|",
             "0KZO|FKZAVEHIC|X||&H1|1|1|2|4|3|0|0|0|", "0KZO|FKZAVEHIC|X||1|1|1|2|4|3|0|0|1 2|",
             "0KZO|FKZAGASINV|G|| 7 |0|0|1,000|-2.5|1e2|0|0|0|"});
    EXPECT_EQ(carga(), 12);
    const QStringList m = grabadora->textos();
    ASSERT_EQ(m.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(m[i].contains(QString("línea %1:").arg(i + 2))) << m[i].toStdString();
    EXPECT_TRUE(m[5].contains(QString(60, 'X') + "…\"")) << m[5].toStdString();
    EXPECT_FALSE(m[5].contains(QString(61, 'X')));
    EXPECT_EQ(filas(), 2);
    EXPECT_EQ(suite.base().escalar("SELECT tabla_o FROM envio_t WHERE tabla_o = 'CAB'").toString(),
              "CAB");
    // From the fifth column on: the blanks around 7 are dropped, 1,000 is read with its comma as a
    // thousands separator, -2.5 may be negative in its column, and 1e2 becomes 100.
    EXPECT_EQ(fila("FKZAGASINV").mid(4),
              QStringList({"7", "0", "0", "1000", "-2.5", "100", "0", "0", "0"}));
}
