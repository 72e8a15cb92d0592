// The rule engine and the rule blocks on a fake view of the form: state in,
// exact lines out.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <optional>

#include "formulario/declaracion/logica/tests/validacion_falsa.h"
#include "pruebas/archivos.h"
#include "pruebas/disco_que_falla.h"
#include "pruebas/sincronia_que_falla.h"

using namespace declaracion::validacion;
using namespace declaracion::validacion::prueba;
using pruebas::InsertaFila;

namespace {

// The trailing blank belongs to the text: the tests compare whole lines, so it has to match what
// the rule writes.
const QString kCorreo =
    "Información complementaria - Información General : Información de correo incorrecta, "
    "corregir ";
const QString kExo = "Identificación - Exoneraciones y convenios : ";
const QString kMin = "Identificación - Minería e Hidrocarburos : ";
const QString kReo = "Identificación - Reorganización de Sociedades / ITAN : ";
const QString kAmz = "Identificación-Régimen de la Amazonía y Frontera : ";
// The same sentence without its heading is the text of the box checked in the quick run further
// down, so a change of wording touches both places.
const QString k1700 =
    "Identificación - Datos generales : Sus ingresos superan las 1700 UIT, usted debe declarar en "
    "el Régimen General.";

}  // namespace

// ------------------------------------------------------------- the run

TEST_F(Validacion, ModoCompletoEscribeUnaLineaPorFallaYVaciaElArchivoEnCadaCorrida) {
    // Three digits are too few for the fixed phone and eight too few for the mobile, so both rules
    // fail and the full run has two lines to write.
    f.pon("txtTelCon(0)", "123").pon("txtTelCon(1)", "12345678");
    const QStringList dos = Lineas(ReglasDatosGenerales());
    // In full mode a valid result means the run reached its end, not that the form is clean: here
    // it is true with two failing lines. The caller learns of the failures from error.
    EXPECT_TRUE(resultado.valida);
    EXPECT_EQ(resultado.fin, Fin::Completa);
    EXPECT_EQ(dos.size(), 2);
    // Two lines still give 1, so error is a flag and not a count.
    EXPECT_EQ(error, 1);
    EXPECT_EQ(spool, carpeta() + "Mens.txt");
    QFile archivo(spool);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // Each line is closed with CR LF, the last one included; the mobile rule comes second, so its
    // text ends the list.
    EXPECT_TRUE(archivo.readAll().endsWith("contador\r\n"));
    archivo.close();

    // Empty phones are accepted, so this run finds nothing. The list of the run before must then
    // be emptied but not removed: the path stays in spool and the size drops to 0.
    f.pon("txtTelCon(0)", "").pon("txtTelCon(1)", "");
    EXPECT_EQ(Lineas(ReglasDatosGenerales()), QStringList());
    EXPECT_EQ(error, 0);
    EXPECT_EQ(QFileInfo(spool).size(), 0);
}

TEST_F(Validacion, ModoRapidoTerminaEnLaPrimeraFallaSinTocarElArchivo) {
    // The list and its path are cleared first, so that the checks at the end of the quick run can
    // tell whether it wrote a file or set the path.
    QFile::remove(carpeta() + "Mens.txt");
    spool.clear();
    f.pon("txtTelCon(0)", "123").pon("txtTelCon(1)", "12345678");
    Lineas(ReglasDatosGenerales(), "2");
    EXPECT_FALSE(resultado.valida);
    EXPECT_EQ(resultado.fin, Fin::Inconsistente);
    // Both phones are wrong again, but the quick run stops at the fixed phone, the first rule to
    // fail, and hands its text back in mensaje instead of in a list.
    EXPECT_EQ(mensaje,
              "Información complementaria - Información General : Ingrese correctamente el número "
              "de teléfono fijo del contador");
    // Quick mode leaves error at 0 even when a rule failed; its caller must look at valida and
    // mensaje.
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(spool.isEmpty());
    EXPECT_FALSE(QFile::exists(carpeta() + "Mens.txt"));

    f.pon("txtTelCon(0)", "").pon("txtTelCon(1)", "");
    Lineas(ReglasDatosGenerales(), "2");
    EXPECT_TRUE(resultado.valida);
}

TEST_F(Validacion, SinContribuyenteNoCorreNingunaRegla) {
    // The blanks take up all the characters that are read as the taxpayer number, so after
    // trimming it is empty although the combo itself is not.
    f.pon("CmbRuc", "           X");
    // A wrong phone is left on the form on purpose: if a rule ran despite the refusal, its line
    // would show up.
    f.pon("txtTelCon(0)", "1");
    for (const char* modo : {"0", "2"}) {
        grabadora->limpia();
        f.actos.clear();
        EXPECT_EQ(Lineas(ReglasDatosGenerales(), modo), QStringList()) << modo;
        EXPECT_FALSE(resultado.valida);
        EXPECT_EQ(resultado.fin, Fin::Rechazada);
        // A refusal is told by a box and by fin; it does not raise error, even in full mode.
        EXPECT_EQ(error, 0);
        EXPECT_EQ(grabadora->textos(), QStringList{"Debe seleccionar un Contribuyente."});
        EXPECT_EQ(grabadora->cajas()[0].titulo, "Formulario 0KZO");
        EXPECT_EQ(grabadora->cajas()[0].icono(), mensajes::Icono::Critico);
        // The order matters: first the tab that holds the control, then the focus on it, then the
        // pointer is restored.
        EXPECT_EQ(f.actos, (QStringList{"tab SSTab1 0", "foco CmbRuc", "puntero"}));
    }
    // An opened declaration takes its number from txtNumRUC and is never refused.
    f.modo = 1;
    // The recorder still holds the refusal of the last pass, which would make the check for no
    // boxes fail.
    grabadora->limpia();
    Lineas(ReglasDatosGenerales());
    EXPECT_EQ(resultado.fin, Fin::Completa);
    EXPECT_TRUE(grabadora->textos().isEmpty());
}

TEST_F(Validacion, ElContribuyenteDeLaCorridaSonLosOnceCaracteresRecortados) {
    // The run is built before the form is filled: the number is read when Abre is called, and a
    // second Abre reads it again from whichever control the mode then selects.
    Corrida c(f, f, {mensaje, error, spool, carpeta(), "2018", "0KZO"}, "2");
    // The cut comes before the trim. The leading blank uses one of the eleven places, so "
    // 2010000000" becomes the ten digits 2010000000; trimming first would have given 20100000001.
    f.pon("CmbRuc", " 2010000000199 EMPRESA");
    ASSERT_TRUE(c.Abre());
    EXPECT_EQ(c.Ruc(), "2010000000");
    f.modo = 1;
    f.pon("txtNumRUC", "20100000001  ");
    ASSERT_TRUE(c.Abre());
    EXPECT_EQ(c.Ruc(), "20100000001");
}

TEST_F(Validacion, CadenaBucleAvisoYRechazo) {
    // Counts the runs of the last step, to show that neither the failing rules nor the notice ends
    // the block.
    int despues = 0;
    // One node of each kind in a single block. A chain gives at most the line of its first failing
    // rule, a loop gives a line for each text it returns, and a notice shows its texts in boxes
    // without adding them to the list.
    const Nodo arbol =
        Bloque("prueba", {},
               {Cadena("cadena", {Regla(
                                      "a", [](const Corrida&) { return true; }, "a"),
                                  Regla(
                                      "b", [](const Corrida&) { return true; }, "b")}),
                Bucle("bucle",
                      [](Corrida&) {
                          return QStringList{"c1", "c2"};
                      }),
                Aviso("aviso",
                      [](Corrida&) {
                          return QStringList{"parte 1", "  ", "parte 2"};
                      }),
                Paso("paso", [&](Corrida&) { ++despues; })});
    // Rule "b" would fail too, but "a" ended the chain; the notice's two parts are absent because
    // a notice is not a failure.
    EXPECT_EQ(Lineas(arbol), (QStringList{"a", "c1", "c2"}));
    EXPECT_EQ(mensaje, "parte 2");  // the notice's last text stays
    // The part made only of blanks opens no box.
    EXPECT_EQ(grabadora->textos(), (QStringList{"parte 1", "parte 2"}));
    EXPECT_EQ(grabadora->cajas()[0].icono(), mensajes::Icono::Informacion);
    EXPECT_EQ(despues, 1);

    // A refusal between two rules that both fail: what comes before it keeps its line and what
    // comes after it does not run.
    const Nodo rechazo =
        Bloque("r", {},
               {Regla(
                    "antes", [](const Corrida&) { return true; }, "antes"),
                Rechazo(
                    "alto", [](const Corrida&) { return true; }, "No puede seguir.",
                    {{"SSTab1", 0}, {"SSTab2", 6}}, "txtValor(226)"),
                Regla(
                    "nunca", [](const Corrida&) { return true; }, "nunca")});
    grabadora->limpia();
    f.actos.clear();
    EXPECT_EQ(Lineas(rechazo), QStringList{"antes"});
    EXPECT_EQ(resultado.fin, Fin::Rechazada);
    EXPECT_FALSE(resultado.valida);
    EXPECT_EQ(grabadora->textos(), QStringList{"No puede seguir."});
    // The tabs are selected in the order given, outer before inner, and only then does the control
    // get the focus.
    EXPECT_EQ(f.actos,
              (QStringList{"tab SSTab1 0", "tab SSTab2 6", "foco txtValor(226)", "puntero"}));
}

TEST_F(Validacion, ElCierreDecideSoloEnModoCompletoYBajoLaCondicionDeRectificacion) {
    // The closing checks are a separate node, passed by pointer to Ejecuta next to the rule tree.
    // This one refuses whenever it runs, so the outcome alone tells whether it ran.
    const Nodo cierre =
        Bloque("cierre", {},
               {Rechazo(
                   "doc", [](const Corrida&) { return true; }, "Documento.", {}, "txtValor(226)")});
    // Each call makes a new run over the same form with an empty rule block, so that only the
    // closing node can change the result.
    auto corre = [&](const QString& modo) {
        Corrida c(f, f, {mensaje, error, spool, carpeta(), "2018", "0KZO"}, modo);
        return Ejecuta(Bloque("vacio", {}, {}), c, &cierre);
    };
    // The closing refusal has its own outcome, apart from the Rechazada of a refusal inside the
    // rules. Quick mode skips the closing node and ends as Completa.
    EXPECT_EQ(corre("0").fin, Fin::CierreRechazado);
    EXPECT_EQ(corre("2").fin, Fin::Completa);
    f.elige("OptRectifica(1)");  // ChkRenta clear: the checks do not run
    EXPECT_EQ(corre("0").fin, Fin::Completa);
}

TEST_F(Validacion, UnaConsultaQueFallaOUnArchivoQueNoSeEscribeDanFalsoEnAmbosModos) {
    // The loop returns no lines, so judged by its result alone it would pass. The run has to
    // notice the failed query by itself and end in Error.
    const Nodo mala = Bucle("mala", [](Corrida& c) {
        c.procs().Base().abre("SELECT * FROM NO_EXISTE");
        return QStringList();
    });
    for (const char* modo : {"0", "2"}) {
        grabadora->limpia();
        Lineas(mala, modo);
        EXPECT_FALSE(resultado.valida) << modo;
        EXPECT_EQ(resultado.fin, Fin::Error);
        // Stops the test before cajas()[0] is read on an empty list, and also demands that the
        // failed query is shown once only.
        ASSERT_EQ(grabadora->cajas().size(), 1u);
        EXPECT_EQ(grabadora->cajas()[0].titulo, "Error al Ejecutar Sentencia SQL");
    }
    grabadora->limpia();
    // The folder does not exist, so the list cannot be created. The form has no failing rule here,
    // which leaves the file as the only cause of the Error.
    Corrida c(f, f, {mensaje, error, spool, carpeta() + "no/existe/", "2018", "0KZO"}, "0");
    EXPECT_EQ(Ejecuta(ReglasDatosGenerales(), c).fin, Fin::Error);
    EXPECT_EQ(grabadora->textos(),
              QStringList{"No se pudo escribir el archivo de inconsistencias " + carpeta() +
                          "no/existe/Mens.txt"});
    // Every line taken, the list's sync fails: so does the run.
    grabadora->limpia();
    pruebas::SincroniaQueFalla sincronia;
    Corrida s(f, f, {mensaje, error, spool, carpeta(), "2018", "0KZO"}, "0");
    EXPECT_EQ(Ejecuta(ReglasDatosGenerales(), s).fin, Fin::Error);
    // The run tries the sync once and does not retry after the failure.
    EXPECT_EQ(sincronia.veces, 1);
    EXPECT_EQ(
        grabadora->textos(),
        QStringList{"No se pudo escribir el archivo de inconsistencias " + carpeta() + "Mens.txt"});
}

// The list is named only whole and synced: a disk that fails midway or a
// failing sync leaves no list (an older one goes too, and no temporary file
// stays), and the run says so.
TEST_F(Validacion, UnaListaQueNoSeEscribeEnteraNoQuedaBajoSuNombre) {
    // Two lines, so that a write can break off with part of the list already out.
    const Nodo dos = Bucle("dos", [](Corrida&) { return QStringList{"uno", "dos"}; });
    const QString lista = carpeta() + "Mens.txt";
    // The same checks for both ways of failing: the write itself, and the sync that follows a
    // complete write.
    for (const bool disco : {true, false}) {
        SCOPED_TRACE(disco ? "disco" : "sincronía");
        // An earlier list is put in place first. Were it to survive the failed run, a reader would
        // take its old lines for the result of the new one.
        pruebas::EscribeArchivo(lista, "ANTERIOR\r\n");
        grabadora->limpia();
        // Optionals, so that each pass sets up only one of the two failures and drops it at the
        // end of the pass, before the next one writes its own files.
        std::optional<pruebas::EscrituraQueFalla> escritura;
        std::optional<pruebas::SincroniaQueFalla> sincronia;
        if (disco)
            escritura.emplace("Mens.txt", 4);
        else
            sincronia.emplace(EIO, "Mens.txt");
        Corrida c(f, f, {mensaje, error, spool, carpeta(), "2018", "0KZO"}, "0");
        EXPECT_EQ(Ejecuta(dos, c).fin, Fin::Error);
        EXPECT_EQ(disco ? escritura->veces : sincronia->veces, 1);
        EXPECT_EQ(grabadora->textos(),
                  QStringList{"No se pudo escribir el archivo de inconsistencias " + lista});
        EXPECT_FALSE(QFile::exists(lista));
        // The pattern takes every name that begins with Mens, hidden files too, so a temporary
        // file left beside the list would be found and not only the list itself.
        EXPECT_EQ(QDir(carpeta()).entryList({"Mens*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

// -------------------------------------------------- general data block

TEST_F(Validacion, DatosGenerales) {
    // Each row has a name, the changes made to the form and the exact lines expected, in rule
    // order. An empty list means the form passes, as the untouched form of the first row does.
    Comprueba(
        ReglasDatosGenerales(),
        {{"nada", [](Falsa&) {}, {}},
         {"mype en el límite",
          [](Falsa& v) {
              // 7,000,000 + 55,000 = 7,055,000, which is 1700 times 4,150, the unit that also
              // gives the 1,245,000 of the 300 UIT question. Reaching the limit passes; only going
              // over it fails.
              v.elige("OpRegRenta(2)").casilla(463, "(7,000,000)").casilla(481, "55,000");
          },
          {}},
         {"mype una unidad más",
          [](Falsa& v) {
              // The two boxes reach the limit exactly and the detail of -1 counts as 1, giving
              // 7,055,001 and one line. Added with its sign it would give 7,054,999 and pass, so
              // the row also fixes that signs are dropped.
              v.elige("OpRegRenta(2)").casilla(463, "7,000,000").casilla(481, "55,000");
              v.detalles[{430, 477, 432}] = "-1";
          },
          {k1700}},
         {"general no suma", [](Falsa& v) { v.casilla(463, "9,000,000"); }, {}},
         {"teléfonos",
          [](Falsa& v) { v.pon("txtTelCon(0)", "     ").pon("txtTelCon(1)", "123456789"); },
          {"Información complementaria - Información General : Ingrese correctamente el número de "
           "teléfono fijo del contador"}},
         {"teléfono de seis y celular de ocho",
          [](Falsa& v) { v.pon("txtTelCon(0)", "123456").pon("txtTelCon(1)", "12345678"); },
          {"Información complementaria - Información General : Ingrese correctamente el número de "
           "celular del contador"}},
         {"correos: @ primero; forma buena y dirección mala",
          [](Falsa& v) {
              // The first address is wrong by its form and is also in the list of bad ones, yet it
              // gives a single line. The second has a good form and fails only because of that
              // list.
              v.pon("txtcorreo(0)", "@a.pe").pon("txtcorreo(1)", "x.y@gmial.com");
              v.correosMalos = {"x.y@gmial.com", "@a.pe"};
          },
          {kCorreo, kCorreo}},
         {"correos: @ al final, punto al final, blancos",
          [](Falsa& v) { v.pon("txtcorreo(0)", "ab@").pon("txtcorreo(1)", "   "); },
          {kCorreo, kCorreo}},
         {"correo: primer punto último",
          [](Falsa& v) { v.pon("txtcorreo(1)", "a@b."); },
          {kCorreo}},
         {"rectificatoria sin concepto",
          [](Falsa& v) { v.elige("OptRectifica(1)"); },
          {"Identificación-Rectificatoria : Indique el concepto que está rectificando. "}},
         {"rectificatoria de ITF",
          [](Falsa& v) { v.elige("OptRectifica(1)").elige("ChkITF"); },
          {}}});
}

TEST_F(Validacion, ElLimiteMypeMuestraSuCajaSoloEnModoRapidoYCalculaElImpuestoSiempre) {
    // 8,000,000 in this box alone is above the 7,055,000 limit, so the rule fails in both modes
    // and only the way of telling it differs.
    f.elige("OpRegRenta(2)").casilla(473, "8,000,000");
    Lineas(ReglasDatosGenerales(), "0");
    // The full run puts the failure in the list, so a box as well would tell it twice; the quick
    // run has no list and shows it at once.
    EXPECT_TRUE(grabadora->textos().isEmpty());
    Lineas(ReglasDatosGenerales(), "2");
    EXPECT_EQ(grabadora->textos(),
              QStringList{"Sus ingresos superan las 1700 UIT, usted debe declarar en el Régimen "
                          "General."});
    EXPECT_EQ(grabadora->cajas()[0].icono(), mensajes::Icono::Critico);
    // One calculation for each of the two runs: it does not depend on the mode.
    EXPECT_EQ(f.calculos113, 2);
    f.elige("OpRegRenta(1)");
    Lineas(ReglasDatosGenerales(), "2");
    // With the other regime chosen the rule does not apply, so the count stays at 2 and the
    // calculation is not repeated.
    EXPECT_EQ(f.calculos113, 2);
}

// ------------------------------------------------ rectification block

TEST_F(Validacion, DetallesPreguntaDe300UitYContratos) {
    // The year and the amount are part of the expected text: 300 times 4,150 is 1,245,000. The
    // double blank after "S/" has to be kept as well.
    const QString k300 =
        "Indique si ha obtenido ingresos al 31 de diciembre del 2018 iguales o superiores a S/  "
        "1,245,000 (300 UIT) y se encuentra obligado a declarar el Balance de Comprobación según "
        "la "
        "Resolución que aprueba el presente formulario.";
    Comprueba(
        ReglasRectificacion(),
        {{"nada", [](Falsa&) {}, {}},
         {"461 con sus detalles en valor absoluto",
          [](Falsa& v) {
              // All three amounts lose their signs before the comparison: 100 against 60 + 40.
              // With signs it would be -100 against 20 and the row would fail.
              v.casilla(461, "-100");
              v.detalles[{464, 461, 670}] = "60";
              v.detalles[{464, 461, 671}] = "(40)";
          },
          {}},
         {"461 y 476 sin detalles",
          [](Falsa& v) { v.casilla(461, "5").casilla(475, "0").casilla(476, "1,000"); },
          {"Estados Financieros: El valor de la casilla 461 no coincide con la suma de la casilla "
           "670 y 671",
           "Estados Financieros: El valor de la casilla 476 no coincide con la suma de la casilla "
           "674 y 675"}},
         {"300 UIT sin respuesta", [](Falsa& v) { v.quita("OptActEco(0)"); }, {k300}},
         {"contratos sin registrar",
          [](Falsa& v) { v.elige("OptColab(1)"); },
          {"Identificación - Contratos de colaboración : Si ha seleccionado Si a la pregunta "
           "¿Forma parte de un contrato de colaboración empresarial sin contabilidad "
           "independiente?, debe registrar los contratos de colaboración empresarial."}},
         {"contratos registrados",
          [](Falsa& v) {
              v.elige("OptColab(1)");
              // One record is enough to answer the Yes; with none, the row above gets its line.
              v.registros["dtaColabEmpresarial"] = 1;
          },
          {}},
         {"rectificatoria sin renta salta todo",
          [](Falsa& v) { v.elige("OptRectifica(1)").casilla(461, "5").quita("OptActEco(0)"); },
          {}}});
}

TEST_F(Validacion, ParticipacionDeCadaContrato) {
    datos::Base& db = suite().base();
    // Writes one contract and one detail row for each percentage. The header row is written even
    // when the list is empty, so a contract without participants still reaches the rule.
    auto contrato = [&](const QString& codigo, QStringList porcentajes) {
        InsertaFila(db, "TMPFKZACOLCAB", {{"cod_contrato", codigo}});
        int i = 0;
        for (const QString& p : porcentajes)
            InsertaFila(db, "TMPFKZACOLDET",
                        {{"cod_contrato", codigo},
                         {"nro_doc", QString::number(++i)},
                         {"por_participacion", p}});
    };
    contrato("1", {"50", "49.996"});  // 99.996 -> 100.00
    // The sum is rounded to two decimals before it is compared: 100.004 becomes 100.00 and passes,
    // while the 99.99 of the next contract is already at two decimals and fails.
    contrato("2", {"100.004"});
    contrato("3", {"99.99"});
    // With no detail rows the sum is not 100, so the contract is reported and not skipped.
    contrato("4", {});
    // An empty percentage adds nothing and does not spoil the sum: 60 + 0 + 40 = 100.
    contrato("5", {"60", "", "40"});
    // A text that is not a number does not stop the check of the contract; it just leaves the sum
    // away from 100.
    contrato("6", {"abc"});
    auto texto = [](const char* c) {
        return QString(
                   "Identificación - Contrato de colaboración : Para el contrato %1 el "
                   "Porcentaje de participación debe ser 100% ")
            .arg(c);
    };
    // Whatever OptColab holds.
    EXPECT_EQ(Lineas(ReglasRectificacion()), (QStringList{texto("3"), texto("4"), texto("6")}));
    Lineas(ReglasRectificacion(), "2");
    // Contracts 3, 4 and 6 are all wrong, but the quick run keeps only the text of the first.
    EXPECT_EQ(mensaje, texto("3"));
}

TEST_F(Validacion, ExoneracionesYConvenios) {
    Comprueba(
        ReglasRectificacion(),
        {{"beneficios sin respuesta: dos líneas",
          [](Falsa& v) { v.quita("OptBeneficiosTrib(0)"); },
          {"Identificación-Exoneración, Convenios, Otros : Indique si esta acogido o no a "
           "Beneficios Tributarios ",
           kExo + "Indique si esta acogido o no a Beneficios Tributarios."}},
         {"preguntas deshabilitadas pasan sin respuesta",
          [](Falsa& v) {
              for (const char* o : {"OptBeneficiosTrib(0)", "OptTipoCont(0)", "OptInafectacion(0)",
                                    "OptDonaciones(0)", "OptConvEstab(0)", "OptContMonExt(0)",
                                    "OptDecPagMonExt(1)"})
                  v.quita(o);
              // The button disabled is not in each case the one cleared above: OptTipoCont(0) is
              // cleared and OptTipoCont(1) disabled. The rule looks at the state of one particular
              // button of the group, so the index matters here.
              for (const char* o : {"OptBeneficiosTrib(0)", "OptTipoCont(1)", "OptInafectacion(1)",
                                    "OptDonaciones(0)", "OptConvEstab(0)", "OptContMonExt(0)",
                                    "OptDecPagMonExt(2)"})
                  v.deshabilitados.insert(o);
          },
          {}},
         {"otras preguntas sin respuesta",
          [](Falsa& v) {
              // The same buttons are cleared but stay enabled, so every one of these questions
              // gives its line. The benefits question keeps its answer and stays out of the list.
              for (const char* o : {"OptTipoCont(0)", "OptInafectacion(0)", "OptDonaciones(0)",
                                    "OptConvEstab(0)", "OptContMonExt(0)", "OptDecPagMonExt(1)"})
                  v.quita(o);
          },
          {kExo + "Indique si está exonerado totalmente del Impuesto a la Renta por alguna norma "
                  "legal.",
           kExo + "Indicar si está Inafecto al Impuesto a la Renta por alguna norma legal.",
           kExo + "Indicar si está deduciendo gastos por concepto de donaciones según lo dispuesto "
                  "en el literal x) del artículo 37° del TUO del Impuesto a la Renta.",
           kExo + "Indique si tiene o no convenio de estabilidad.",
           kExo + "Indique si está autorizado a llevar Contabilidad en Moneda Extranjera.",
           kExo + "Indique si está autorizado a presentar sus Declaraciones de Tributos en Moneda "
                  "Extranjera."}},
         {"exonerado e inafecto sin base legal, otras en blanco",
          [](Falsa& v) {
              v.elige("OptTipoCont(1)").elige("OptInafectacion(1)").elige("OptDonaciones(1)");
              // Blanks count as nothing entered, the same as an empty box: 216 and 227 fail with
              // blanks just as 222 does when empty.
              v.casilla(216, "  ").casilla(222, "").casilla(227, " ");
          },
          {kExo + "Seleccione la base legal de la Exoneración.",
           kExo + "Especifique Otros tipos de base legal.",
           kExo + "Seleccione la base legal de inafectación.",
           kExo + "Especifique Otros tipos de base legal de inafectación.",
           kExo + "Registre información de detalle de Donaciones."}},
         {"otras cajas deshabilitadas",
          [](Falsa& v) {
              v.elige("OptTipoCont(1)").elige("OptInafectacion(1)").elige("OptDonaciones(1)");
              // With a legal basis chosen in both combos, only the free text boxes could still
              // fail, and being disabled they are not asked for.
              v.pon("cboBaseLegalExonera", "LEY 1          1").pon("cboBaseLegalInafecta", "X 2");
              v.deshabilitados = {Caja(216), Caja(222), Caja(227)};
          },
          {}},
         {"orden del convenio de 7 caracteres",
          [](Falsa& v) {
              // Seven characters are too few; the eight used in the mining test pass. Both sectors
              // are answered No because a stability agreement makes those questions compulsory,
              // and their lines would mix with this one.
              v.elige("OptConvEstab(1)").casilla(224, "1234567").elige("OptMineria(0)");
              v.elige("OptHidrocarburos(0)");
          },
          {kExo + "Registre correctamente el número de orden del formulario con el que comunicó el "
                  "Convenio de Estabilidad."}},
         {"orden de 10 pasa, de 11 no",
          [](Falsa& v) {
              // Eleven characters are too many and give the same line as seven. The sectors are
              // again answered No to keep them quiet.
              v.elige("OptConvEstab(1)").casilla(224, "12345678901").elige("OptMineria(0)");
              v.elige("OptHidrocarburos(0)");
          },
          {kExo + "Registre correctamente el número de orden del formulario con el que comunicó el "
                  "Convenio de Estabilidad."}},
         {"beneficio sin rubro",
          [](Falsa& v) { v.elige("OptBeneficiosTrib(1)"); },
          {kExo + "Selecciones el rubro del beneficio."}},
         {"rubro 9 sin especificar",
          [](Falsa& v) {
              // The code of the choice stands at the end of the combo text, after the padding.
              // Code 9 is the one that asks for the free text in box 201.
              v.elige("OptBeneficiosTrib(1)").pon("cboBeneficiosTrib", "OTROS             9");
          },
          {kExo + "Especifique Otros rubros del beneficio."}},
         {"rubro 9 con caja deshabilitada",
          [](Falsa& v) {
              v.elige("OptBeneficiosTrib(1)").pon("cboBeneficiosTrib", "OTROS             9");
              // As with the legal bases, a disabled box is not asked for, even though the choice
              // would need it.
              v.deshabilitados = {Caja(201)};
          },
          {}}});
}

TEST_F(Validacion, MineriaEHidrocarburos) {
    // The sector rules run only with a stability agreement. The order number has a valid length,
    // so that the agreement itself adds no line to these rows.
    auto convenio = [](Falsa& v) { v.elige("OptConvEstab(1)").casilla(224, "12345678"); };
    Comprueba(
        ReglasRectificacion(),
        {{"sin convenio no mira los sectores", [](Falsa&) {}, {}},
         {"ningún sector respondido",
          convenio,
          {kMin + "Indique si tiene concesiones mineras o hidrocarburos."}},
         {"hidrocarburos No, minería sin respuesta",
          [&](Falsa& v) {
              convenio(v);
              // An answer in one sector, even No, moves the check to the other one with its own
              // text; with both unanswered there is a single line for the two.
              v.elige("OptHidrocarburos(0)");
          },
          {kMin + "Indique si tiene concesiones mineras. "}},
         {"minería No, hidrocarburos sin respuesta",
          [&](Falsa& v) {
              convenio(v);
              v.elige("OptMineria(0)");
          },
          {kMin + "Indique si tiene concesiones de hidrocarburos. "}},
         {"minería sin casillas",
          [&](Falsa& v) {
              convenio(v);
              // A Yes needs both counts filled in, and each empty box gives its own line.
              v.elige("OptMineria(1)");
          },
          {kMin + "Registre información en la casilla 228 .",
           kMin + "Registre información en la casilla 238 ."}},
         {"228 en 2 sin concesiones, 238 en 3 con dos",
          [&](Falsa& v) {
              // Box 228 is compared with mineras[0], the concessions without agreement, and 238
              // with mineras[1], those with it. Here 2 meets none and 3 meets 2, so both lines
              // appear, each with the number declared.
              convenio(v);
              v.elige("OptMineria(1)").casilla(228, "2").casilla(238, "3");
              v.mineras[1] = 2;
          },
          {kMin + "Debe registrar las concesiones sin convenio  2",
           kMin + "Debe registrar el mismo número de concesiones con convenio señaladas en la "
                  "casilla 238 : 3"}},
         {"228 cero con concesiones sin convenio",
          [&](Falsa& v) {
              convenio(v);
              // Box 238 says 3 and three concessions are registered, so that half is right and the
              // only line comes from the zero in 228 against one registered concession.
              v.elige("OptMineria(1)").casilla(228, "0").casilla(238, "3");
              v.mineras[0] = 1;
              v.mineras[1] = 3;
          },
          {kMin + "La casilla 228 es cero y tiene registradas concesiones de mineria sin "
                  "convenio.  "}},
         {"228 cero sin concesiones pasa",
          [&](Falsa& v) {
              convenio(v);
              // A zero is an answer and an empty box is not: with nothing registered, zeros pass
              // where the empty boxes above failed.
              v.elige("OptMineria(1)").casilla(228, "0").casilla(238, "0");
          },
          {}},
         {"hidrocarburos con 276 vacía",
          [&](Falsa& v) {
              convenio(v);
              // Box 276 is left empty while the other two are filled; one missing box is enough
              // for the line, which names all three together.
              v.elige("OptHidrocarburos(1)").casilla(275, "1").casilla(277, "1");
          },
          {kMin + "Registre información en las casillas 275, 276 y 277."}},
         {"hidrocarburos 1+0+1 con dos registros",
          [&](Falsa& v) {
              convenio(v);
              // The three boxes are added, 1 + 0 + 1 = 2, and the sum is what has to match the two
              // records. A zero in one of them is fine.
              v.elige("OptHidrocarburos(1)").casilla(275, "1").casilla(276, "0").casilla(277, "1");
              v.registros["dtaHidrocarburos"] = 2;
          },
          {}},
         {"hidrocarburos 1+0+1 con tres registros",
          [&](Falsa& v) {
              convenio(v);
              v.elige("OptHidrocarburos(1)").casilla(275, "1").casilla(276, "0").casilla(277, "1");
              // Three records against a declared sum of 2; the line shows the declared sum, not
              // the number of records.
              v.registros["dtaHidrocarburos"] = 3;
          },
          {kMin + "Debe registrar el mismo número de contratos señalados en las casillas 275, 276 "
                  "y 277 :  2"}},
         {"hidrocarburos todo cero con un registro",
          [&](Falsa& v) {
              convenio(v);
              // Two separate rules fail: the sum must be above 0, and the one record does not
              // match the 0 declared.
              v.elige("OptHidrocarburos(1)").casilla(275, "0").casilla(276, "0").casilla(277, "0");
              v.registros["dtaHidrocarburos"] = 1;
          },
          {kMin + "El valor de la suma de las casillas 275, 276 y 277  debe ser mayor a 0.",
           kMin + "Debe registrar el mismo número de contratos señalados en las casillas 275, 276 "
                  "y 277 :  0"}}});
}

TEST_F(Validacion, ReorganizacionEItan) {
    const QString kFecha = kReo + "Registre la fecha de reorganización correctamente.";
    // Gives a form change where all but the date is right: a type is chosen and the participating
    // companies are filled in. The inner function keeps only the pointer, which is sound because
    // each caller passes a literal.
    auto reorg = [](const char* fecha) {
        return [=](Falsa& v) {
            v.elige("OptReorganizacion(1)").pon("cboTipoReorganizacion", "FUSION");
            v.pon("mkeFechaReorganiza", fecha).casilla(278, "3");
        };
    };
    Comprueba(
        ReglasRectificacion(),
        {{"reorganización sin respuesta",
          [](Falsa& v) { v.quita("OptReorganizacion(0)"); },
          {kReo + "Indicar si ha participado en un proceso de reorganización de sociedades "
                  "durante el ejercicio 2018"}},
         {"deshabilitada pasa",
          [](Falsa& v) {
              v.quita("OptReorganizacion(0)");
              v.deshabilitados = {"OptReorganizacion(0)"};
          },
          {}},
         {"inafecto salta 1 a 9",
          [](Falsa& v) {
              // The question is unanswered and would fail, but a taxpayer not subject to the tax
              // skips it. The legal basis is filled and box 222 disabled so that the rules for
              // that answer stay silent.
              v.quita("OptReorganizacion(0)").elige("OptInafectacion(1)");
              v.pon("cboBaseLegalInafecta", "X").deshabilitados = {Caja(222)};
          },
          {}},
         {"sin tipo, fecha intacta, empresas vacías",
          [](Falsa& v) { v.elige("OptReorganizacion(1)").pon("mkeFechaReorganiza", "__/__/____"); },
          {kReo + "Debe seleccionar el tipo de Reorganización.", kFecha,
           kReo + "Registre las empresas participantes en la reorganización."}},
         {"15/06/2018", reorg("15/06/2018"), {}},
         {"01/01/2018", reorg("01/01/2018"), {}},
         {"31/12/2018", reorg("31/12/2018"), {}},
         {"31/12/2017", reorg("31/12/2017"), {kFecha}},
         {"01/01/2019", reorg("01/01/2019"), {kFecha}},
         {"15/13/2018", reorg("15/13/2018"), {kFecha}},
         {"31/02/2018", reorg("31/02/2018"), {kFecha}},
         {"empresas 0",
          [&](Falsa& v) {
              // The good case is applied first and one box is then replaced; in the opposite order
              // the helper would put its 3 back.
              reorg("15/06/2018")(v);
              v.casilla(278, "0");
          },
          {kReo + "Registre las empresas participantes en la reorganización."}},
         {"empresas un blanco",
          [&](Falsa& v) {
              reorg("15/06/2018")(v);
              // Unlike the free text boxes, this one is not trimmed: a single blank counts as
              // filled, while "0" and an empty box fail.
              v.casilla(278, " ");
          },
          {}},
         {"ITAN sin respuestas",
          [](Falsa& v) { v.quita("OptItan(0)").quita("OptItanAnexo(1)"); },
          {kReo + "Indicar si presentado el Formulario Virtual - QVR KWO del Impuesto Temporal a "
                  "los Activos Netos - ITAN.",
           kReo + "Indicar si presentó Anexo aprobado por el Reg. del Impuesto Temporal a los "
                  "Activos Netos - ITAN ( D.S.N° 025-2005 EF)."}},
         {"anexo Si sin crédito ni gasto",
          [](Falsa& v) { v.quita("chkItanPagos(1)"); },
          {kReo + "Registre como son utilizados los pagos por concepto de Impuesto Temporal a los "
                  "Activos Netos - ITAN."}}});
}

TEST_F(Validacion, SaldoDeItanEnLaCasilla279) {
    // Which text applies depends on 506 against 131. With 506 positive and not below 131, box 279
    // must be 0 or empty; with 506 positive but below 131, it must hold the difference; with 506
    // empty, zero or negative, it must equal 131.
    const QString k0 = "El valor de la casilla 279 debe ser 0 .";
    const QString k131 = "El valor de la casilla 279 debe ser igual a la casilla 131.";
    // The arguments go in the order 506, 131, 279. For 1,000 and 1,500 the expected balance is
    // 500; "(500)" passes as well, since the sign of 279 is dropped.
    auto montos = [](const char* c506, const char* c131, const char* c279) {
        return [=](Falsa& v) { v.casilla(506, c506).casilla(131, c131).casilla(279, c279); };
    };
    Comprueba(ReglasRectificacion(),
              {{"506 1,000 y 131 400, 279 vacía", montos("1,000", "400", ""), {}},
               {"279 100", montos("1,000", "400", "100"), {k0}},
               {"131 igual a 506", montos("1,000", "1,000", "100"), {k0}},
               {"131 mayor: 500 pasa", montos("1,000", "1,500", "500"), {}},
               {"(500) pasa", montos("1,000", "1,500", "(500)"), {}},
               {"400 falla",
                montos("1,000", "1,500", "400"),
                {"El valor de la casilla 279 debe ser igual a la casilla 506 - 131 :  500"}},
               {"506 vacía, 1,500 pasa", montos("", "1,500", "1,500"), {}},
               {"506 negativa, 279 vacía", montos("(5)", "1,500", ""), {k131}},
               {"anexo No y 279 vacía: dos líneas",
                [&](Falsa& v) {
                    // The two lines come from different rules: answering No asks for the balance
                    // to be entered, and the empty 279 also differs from the 1,500 in 131.
                    v.elige("OptItanAnexo(0)");
                    montos("0", "1,500", "")(v);
                },
                {"Créditos contra el Imp. a la Renta - Casilla 279 : Registre el Saldo de Itan NO "
                 "aplicado como Crédito.",
                 k131}},
               {"minería Si salta 7 y 8",
                [&](Falsa& v) {
                    // The same amounts that gave two lines in the row above: the mining answer
                    // alone switches both rules off. Without a stability agreement it brings no
                    // mining lines of its own.
                    v.elige("OptItanAnexo(0)").elige("OptMineria(1)");
                    montos("0", "1,500", "")(v);
                },
                {}}});
}

// ------------------------------------ domicile, Amazon, trial balance

TEST_F(Validacion, DomicilioYAmazonia) {
    // Replaces the whole set of hidden tabs, leaving only SSTab3 3 hidden; with that the Amazon
    // rules run. The trial balance test does the reverse and leaves SSTab2 4 hidden, so each test
    // sees one block.
    auto amazonia = [](Falsa& v) {
        v.ocultas = {{"SSTab3", 3}};
        v.elige("OptLeyAmazonia(1)").elige("OptUbicAmazonia(1)").elige("OptDomFiscal(1)");
        v.elige("OptZona(0)").pon("TxtUbigeo", "150101");
    };
    auto registros = [](Falsa& v) {
        for (const char* c : {"TxtOfReg", "TxtFicha", "TxtFolio", "TxtAsiento"}) v.pon(c, "X");
        // Zero is accepted as an amount entered; only a missing one fails.
        v.pon("TxtActFijAmazonia", "0");
    };
    Comprueba(
        ReglasDomicilio(),
        {{"domicilio sin respuesta",
          [](Falsa& v) { v.quita("OptDomiciliado(1)").deshabilitados = {"OptDomiciliado(1)"}; },
          {"Identificación- Datos generales : Indique la condición de domicilio."}},
         {"rectificatoria sin renta salta todo",
          [](Falsa& v) { v.quita("OptDomiciliado(1)").elige("OptRectifica(1)"); },
          {}},
         {"pestaña oculta",
          [](Falsa& v) { v.elige("OptLeyAmazonia(1)").pon("TxtUbigeo", ""); },
          {}},
         {"todo respondido",
          [&](Falsa& v) {
              amazonia(v);
              registros(v);
          },
          {}},
         {"zona sin ubigeo",
          [&](Falsa& v) {
              amazonia(v);
              registros(v);
              // The zone is answered, so the location code is required, and blanks do not count as
              // one.
              v.pon("TxtUbigeo", "  ");
          },
          {kAmz + "Registre el Ubigeo"}},
         {"sin zona: ubigeo pasa, la zona falla",
          [&](Falsa& v) {
              amazonia(v);
              registros(v);
              // Without a zone the location code is not looked at, so the empty code adds nothing
              // and only the missing zone is reported.
              v.quita("OptZona(0)").pon("TxtUbigeo", "");
          },
          {kAmz + "Indique la zona a la que corresponde la ubicación de su domicilio."}},
         {"ubicado sin respuesta con Frame21 habilitado",
          [&](Falsa& v) {
              amazonia(v);
              registros(v);
              v.quita("OptUbicAmazonia(1)");
          },
          {kAmz + "Señale si esta ubicado en la amazonía"}},
         {"ubicado No y ley sin respuesta",
          [&](Falsa& v) {
              amazonia(v);
              // The text differs from the row above only in the accent of the last word: it comes
              // from another rule, the one that asks about the law. With No as the location, the
              // registry fields left empty here are not asked for.
              v.elige("OptUbicAmazonia(0)").quita("OptLeyAmazonia(1)");
          },
          {kAmz + "Señale si esta ubicado en la amazonia"}},
         {"domicilio fiscal sin respuesta: 16 a 20 siguen",
          [&](Falsa& v) {
              amazonia(v);
              // Leaving the question unanswered does not stop the registry rules: their five lines
              // follow its own. Only an explicit No, as in the next row, skips them.
              v.quita("OptDomFiscal(1)").pon("TxtOfReg", "   ");
          },
          {kAmz + "Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y coincide "
                  "con el lugar donde tiene su administración y contabilidad.",
           kAmz + "Ingrese la oficina registral de registros publicos",
           kAmz + "Ingrese el tomo o ficha de registros publicos",
           kAmz + "Ingrese el folio de registros publicos",
           kAmz + "Ingrese el asiento de registros publicos",
           kAmz + "Ingrese el monto de activos fijos ubicados en la amazonía"}},
         {"domicilio fiscal No: 15 a 20 no corren",
          [&](Falsa& v) {
              amazonia(v);
              // The zone is cleared as well, to show that the No also skips the zone rule.
              v.elige("OptDomFiscal(0)").quita("OptZona(0)");
          },
          {}},
         {"Frame21 deshabilitado",
          [&](Falsa& v) {
              amazonia(v);
              registros(v);
              v.quita("OptUbicAmazonia(1)");
              // The same missing answer that failed with the frame enabled passes now: the state
              // of the frame decides whether the question is asked.
              v.deshabilitados = {"Frame21"};
          },
          {}}});
}

TEST_F(Validacion, BalanceDeComprobacion) {
    // Leaves SSTab2 4 as the only hidden tab, which brings the trial balance rules in and keeps
    // the Amazon ones out.
    auto visible = [](Falsa& v) { v.ocultas = {{"SSTab2", 4}}; };
    auto m = [](const char* t) { return texto::Moneda::Val(t); };
    const QString kB = "Balance de comprobación: ";
    const QString kR = "Balance de Comprobación - Resultados del ejercicio : ";
    Comprueba(
        ReglasDomicilio(),
        {{"pestaña oculta", [](Falsa& v) { v.conDatos = false; }, {}},
         {"vacío: la regla 1, las sumas en cero pasan",
          [&](Falsa& v) {
              visible(v);
              // The totals that were not set count as zero and zero equals zero, so the lack of
              // data is reported once and the sum rules add nothing.
              v.conDatos = false;
          },
          {kB + "Debe ingresar información en el balance de comprobación histórico"}},
         {"pares distintos, con fracción",
          [&](Falsa& v) {
              // The totals go in pairs, debit then credit: 1 and 2, 3 and 4, up to 9 and 10. A
              // side not set counts as 0, so every pair here differs and gives one line, with the
              // amounts printed plainly, without thousands separators.
              visible(v);
              v.totales[1] = m("1500.5");
              v.totales[2] = m("1500");
              v.totales[3] = m("1");
              v.totales[6] = m("-2.25");
              v.totales[7] = m("7");
              v.totales[10] = m("10");
          },
          {kB + "El total saldos iniciales no son iguales. Debe = 1500.5 y Haber = 1500",
           kB + "Los totales de movimientos del ejercicio . Debe = 1 y Haber = 0",
           kB + "Los totales de sumas del mayor no son iguales. Debe = 0 y Haber = -2.25",
           kB + "Los totales de Saldos al 31/12/2018 no son iguales. Deudor = 7 y Acreedor = 0",
           kB + "El total transferencias y cancelaciones no son iguales. Debe = 0 Haber = 10"}},
         {"resultado del ejercicio cuadra",
          [&](Falsa& v) {
              // Totals 11 to 14 are assets, liabilities, losses and gains, completed by boxes 240,
              // 241, 242 and 243. Assets 1000 + 0 meet liabilities 400 + 600, and losses 400 + 600
              // meet gains 1000 + 0. Boxes 492 and 493 match as well, with "(0)" read as zero.
              visible(v);
              v.totales[11] = m("1000");
              v.totales[12] = m("400");
              v.totales[13] = m("400");
              v.totales[14] = m("1000");
              v.casilla(241, "600").casilla(242, "600").casilla(492, "600");
              v.casilla(240, "0").casilla(243, "0").casilla(493, "(0)");
          },
          {}},
         {"resultados que no cuadran",
          [&](Falsa& v) {
              visible(v);
              v.totales[11] = m("1000.5");
              // Box 240 agrees with 493 although one is 1,000 and the other (1,000): that
              // comparison drops the sign. Against 243 the sign counts, so the same pair of
              // amounts gives a line, and it also makes the gains -1000.
              v.casilla(240, "1,000").casilla(493, "(1,000)").casilla(243, "(1,000)");
              v.casilla(241, "5").casilla(242, "5");
          },
          {kB + "El sub-total cuentas de balance+ Resultados del ejercicio no son iguales. Activo "
                "= 2000.5 Pasivo = 5",
           kB + "El sub-total Resultados por Naturaleza + Resultados del ejercicio no son iguales. "
                "Pérdidas = 5 Ganancias = -1000",
           kR + "Cuentas de Balance-Pasivo debe ser igual a la Casilla 492 (Resultado del "
                "ejercicio utilidad del Estado de Ganancias y de Pérdidas.)",
           kR +
               "Cuentas de Balance-Activo debe ser igual a  Resultados por Naturaleza-Ganancias."}},
         {"pasivo distinto de pérdidas",
          [&](Falsa& v) {
              visible(v);
              // Chosen so that just one rule fails: liabilities are -5 + 5 = 0, like the assets,
              // and losses and gains are 5 each. Box 241 agrees with 492 but not with the empty
              // 242.
              v.totales[12] = m("-5");
              v.totales[13] = m("5");
              v.totales[14] = m("5");
              v.casilla(241, "5").casilla(492, "5");
          },
          {kR + "Cuentas de Balance-Pasivo debe ser igual a  Resultados por Naturaleza-Pérdidas."}},
         {"activo distinto de 493",
          [&](Falsa& v) {
              visible(v);
              // Again both sub-totals balance, 5 against 5 in each, and 240 agrees with 243. Only
              // the empty 493 differs from 240.
              v.totales[12] = m("5");
              v.totales[13] = m("5");
              v.casilla(240, "5").casilla(243, "5");
          },
          {kR + "Cuentas de Balance-Activo debe ser igual a la Casilla 493 (Resultado del "
                "ejercicio pérdida del Estado de Ganancias y de Pérdidas)"}}});
}

// Shown by Validar's full run; the save's quick run leaves it to the save,
// which shows it after its writes: once per save.
TEST_F(Validacion, ElAvisoDeConciliacionNoEsFallaYQuedaEnElMensaje) {
    f.ocultas = {{"SSTab2", 4}};
    f.saldos = {"Sr. Contribuyente, primera parte", "resto"};
    for (const char* modo : {"0", "2"}) {
        const bool completo = QString(modo) == "0";
        grabadora->limpia();
        // The full pass leaves "resto" in mensaje, which would spoil the check that the quick pass
        // writes nothing there.
        mensaje.clear();
        EXPECT_EQ(Lineas(ReglasDomicilio(), modo), QStringList());
        EXPECT_TRUE(resultado.valida);
        EXPECT_EQ(error, 0);
        // The full run shows both texts and the last one stays in mensaje, while the result is
        // still valid and error still 0.
        EXPECT_EQ(mensaje, completo ? "resto" : "") << modo;
        const QStringList vistos =
            completo ? QStringList{"Sr. Contribuyente, primera parte", "resto"} : QStringList();
        EXPECT_EQ(grabadora->textos(), vistos) << modo;
    }
}

TEST_F(Validacion, CompensacionDePerdidas) {
    const QString kA = "El Total de Compensación de Pérdida NO puede ser mayor a la Renta Neta";
    const QString kBb =
        "Impuesto a la Renta : El Total de Compensación de Pérdida NO puede ser mayor al 50% de la "
        "Renta Neta";
    // The order is system, 106, 108 and then 107, which comes last because most rows leave it
    // empty. Systems "0" and empty allow 108 up to the whole of 106, system "1" up to half, and
    // "2" sets no limit.
    auto caso = [](const char* sistema, const char* c106, const char* c108, const char* c107 = "") {
        return [=](Falsa& v) {
            v.sistema = sistema;
            v.casilla(106, c106).casilla(108, c108).casilla(107, c107);
        };
    };
    Comprueba(ReglasCompensacion(), {{"A: 108 igual a 106", caso("0", "1,000", "1,000"), {}},
                                     {"A: 108 mayor", caso("", "1,000", "1,001"), {kA}},
                                     {"A: 107 positiva", caso("0", "1,000", "1,001", "5"), {}},
                                     {"B: 500 pasa", caso("1", "1,000", "500"), {}},
                                     {"B: 501 falla", caso("1", "1,000", "501"), {kBb}},
                                     {"106 cero o vacía", caso("1", "0", "501"), {}},
                                     {"106 vacía en A", caso("0", "", "501"), {}},
                                     {"otro sistema", caso("2", "1,000", "5,000"), {}},
                                     {"minería",
                                      [&](Falsa& v) {
                                          // 5,000 against 1,000 would fail under system "0", so
                                          // the row passes only because the mining answer switches
                                          // the check off.
                                          caso("0", "1,000", "5,000")(v);
                                          v.elige("OptMineria(1)");
                                      },
                                      {}},
                                     {"rectificatoria sin renta",
                                      [&](Falsa& v) {
                                          // The same failing amounts again, now skipped because
                                          // the correction does not include income tax.
                                          caso("0", "1,000", "5,000")(v);
                                          v.elige("OptRectifica(1)");
                                      },
                                      {}}});
}

// ----------------------------------------------------- shared readings

TEST(LecturasCompartidas, ComparaCasAsisYValidaPerAnn) {
    // An empty or zero first amount ends the check at once: the details 1 and 2 do not add up to
    // it, and still there is no text.
    EXPECT_EQ(ComparaCasAsis("", "1", "2"), "");
    EXPECT_EQ(ComparaCasAsis("0", "1", "2"), "");
    EXPECT_EQ(ComparaCasAsis("-100", "60", "40"), "");
    // The text is filled with the very values passed in, and an empty one appears as 0.
    EXPECT_EQ(ComparaCasAsis("5", "", ""),
              "Estados Financieros: El valor de la casilla 5 no coincide con la suma de la casilla "
              "0 y 0");
    // This reading checks the ranges of day and month and the year, not the calendar: 31/02/2018
    // passes here, while the reorganization rule rejects it. Month 0, month 13 and an untouched
    // mask fail.
    struct {
        const char* fecha;
        bool pasa;
    } fechas[] = {{"15/06/2018", true},  {"01/01/2018", true},  {"31/12/2018", true},
                  {"31/02/2018", true},  {"31/12/2017", false}, {"01/01/2019", false},
                  {"15/13/2018", false}, {"__/__/____", false}, {"15/00/2018", false}};
    for (const auto& k : fechas) EXPECT_EQ(ValidaPer_Ann(k.fecha, "2018"), k.pasa) << k.fecha;
}

TEST_F(Validacion, ConsultasDeLasTablasDeTrabajo) {
    datos::Base& db = suite().base();
    // One concession for each nro_anexo 0, 1 and 2. The argument of CuentaMineras is not simply
    // matched against that column: "2" counts two rows, though only one of them holds a 2.
    InsertaFila(db, "TMPFKYIMINERIA", {{"nro_anexo", 0}, {"nro_concesion", "A"}});
    InsertaFila(db, "TMPFKYIMINERIA", {{"nro_anexo", 1}, {"nro_concesion", "B"}});
    InsertaFila(db, "TMPFKYIMINERIA", {{"nro_anexo", 2}, {"nro_concesion", "C"}});
    EXPECT_EQ(CuentaMineras(db, "1"), 1);
    EXPECT_EQ(CuentaMineras(db, "2"), 2);

    const auto ctx = esquema::ContextoDeclaracion::Para(db, "20100000001", "2018", "0KZO");
    // A box without a row reads as 0 and not as an error, so a rule can add or compare it
    // directly.
    EXPECT_EQ(ImporteCasilla(ctx, "DET", "736"), 0);
    InsertaFila(db, "DET", {{"casilla", "736"}, {"i_valor", "1200"}});
    InsertaFila(db, "TMPFKZEDET", {{"casilla", "704"}, {"i_valor", "99"}});
    EXPECT_EQ(ImporteCasilla(ctx, "DET", "736"), 1200);
    EXPECT_EQ(ImporteCasilla(ctx, "TMPFKZEDET", "704"), 99);
    // Box 736 has a row in DET only. The reading stays in the table it is given and does not fall
    // back on the other one.
    EXPECT_EQ(ImporteCasilla(ctx, "TMPFKZEDET", "736"), 0);
}
