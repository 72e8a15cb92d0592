// The line checks of every import family on tables of lines, against the
// reference rows dbinstall loads ('044', '001', '404').
#include "formulario/importacion/validadores.h"

#include <gtest/gtest.h>

#include <QSet>
#include <memory>
#include <ostream>

#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/modos.h"
#include "formulario/shell/validaciones.h"
#include "pruebas/suite_instalada.h"

// Runs the line validators of the import modes over tables of sample lines and compares every
// report text, its column padding and three verdict flags exactly. Each test builds its expected
// report lines with a small local lambda, then hands a mode code and a table to the fixture's
// corre, which splits the line, calls that mode's validator and checks the verdict. The query
// object is shared by the whole suite, while the set of already stored keys belongs to one test
// and must be filled before corre is called. Rental addresses are also checked directly, without
// passing through a mode.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace importacion;

namespace {

// The context passes this number as the declarant, so a line carrying it as counterparty in mode 3
// is refused. kRucMalo below differs from kOtro just in its last digit, which is enough for the
// number check to fail.
const QString kRuc = "20100000009";   // the declarant
const QString kOtro = "20600000005";  // a counterparty
const QString kRucMalo = "20600000006";

// Pads with spaces up to the width but does not cut: a text longer than ancho comes back whole and
// pushes the rest of the report line to the right.
QString P(const QString& s, int ancho) { return s.leftJustified(ancho, u' '); }

// One line and its expected verdict. The flags default to false, so a case that gives just a line
// and messages expects a refusal with neither nueva nor modificada. The order in a braced case is
// aceptada, nueva, modificada.
struct Caso {
    // Borrowed pointer: the bytes must outlive the corre call, which is why tests that build lines
    // at run time keep them in named QByteArrays.
    const char* linea;
    QStringList lineas;  // the report lines, in order
    bool aceptada = false;
    bool nueva = false;
    bool modificada = false;
};

// The static members are built once for all tests, since they need the installed database.
// GoogleTest creates a new fixture object per test, so existentes starts empty each time.
class Validadores : public pruebas::SuiteInstalada {
protected:
    static void SetUpTestSuite() {
        // The base class goes first because db() is used two lines later, and util_ comes before
        // consultas_, whose constructor receives it.
        SuiteInstalada::SetUpTestSuite();
        util_ = new utilitario::Utilitario;
        consultas_ = new ConsultasBase(db(), *util_, comunes::ValidaDireccion);
    }
    static void TearDownTestSuite() {
        // Reverse of the set-up order: the query object goes before the utility it was given, and
        // both before the suite that provides the database.
        delete consultas_;
        delete util_;
        SuiteInstalada::TearDownTestSuite();
    }

    // Runs a table against one mode. The year is fixed at 2018 and the tax unit defaults to 4150,
    // so the dates, periods and balance limits in the tables depend on these two values. The
    // failing ASSERT_NE leaves corre, not the calling test.
    void corre(const QString& modo, const std::vector<Caso>& casos, const QString& uit = "4150") {
        // The detail of a casilla is not looked up by code like the other modes; it has its own
        // descriptor, chosen here by the name CASEF.
        const Modo* m = modo == "CASEF" ? &ModoCasillaDetalle() : BuscaModo(modo);
        ASSERT_NE(m, nullptr);
        ContextoLinea ctx{.consultas = *consultas_,
                          .modo = modo,
                          .ruc = kRuc,
                          .ejercicio = "2018",
                          .uit = uit,
                          .existe = [this](const Campos& c) {
                              // Builds the key from fields 1, 2 and 4, so the validator must hand
                              // over at least four fields. In mode 3 the fourth piece is what
                              // follows the last separator, an empty text, and the key ends in a
                              // bar: 20500000008|Ya|.
                              return existentes.contains(c[0] + "|" + c[1] + "|" + c[3]);
                          }};
        for (const Caso& caso : casos) {
            // Adds the mode and the line to any failure message; without it a mismatch inside the
            // loop would not tell which case broke.
            SCOPED_TRACE(std::string("modo ") + modo.toStdString() + ": " + caso.linea);
            Campos c = Corta(QString::fromUtf8(caso.linea), m->separadores);
            const Veredicto v = m->validador(c, ctx);
            // The lists are compared whole, so a missing, extra or reordered message fails the
            // case. EXPECT is used so that all four parts of a verdict are reported together.
            EXPECT_EQ(v.lineas, caso.lineas);
            EXPECT_EQ(v.aceptada, caso.aceptada);
            EXPECT_EQ(v.nueva, caso.nueva);
            EXPECT_EQ(v.modificada, caso.modificada);
        }
    }

    // Keys already in the working table: fields 1, 2 and 4 joined.
    QSet<QString> existentes;

    static utilitario::Utilitario* util_;
    static ConsultasBase* consultas_;
};

utilitario::Utilitario* Validadores::util_ = nullptr;
ConsultasBase* Validadores::consultas_ = nullptr;

}  // namespace

TEST_F(Validadores, GastosDeRepresentacion) {
    // Mode 3 layout: the document type fills 17 columns and the number 20, so the message starts
    // at column 38. Some messages bring a leading space of their own, which has to be kept.
    auto L = [](const QString& f1, const QString& m) { return P("RUC", 17) + P(f1, 20) + m; };
    existentes << "20500000008|Ya|";
    const QString o = kOtro;
    // Checks accumulate: a blank name and a zero amount give two messages in field order. An
    // amount of 150.50 is refused as not whole, while abc reads as zero and gets the zero message.
    // The sixteen-digit amount gets just the length message.
    corre(
        "3",
        {
            {"20600000005|Cliente SA|1500|", {}, true, true},
            // Only the leading number counts.
            {"20600000005|Cliente|12abc|", {}, true, true},
            {"|Cliente|10|", {L("", "El número de documento está en blanco")}},
            {"2060000000|Cliente|10|", {L("2060000000", "El número de documento es inválido")}},
            {"20600000006|Cliente|10|", {L(kRucMalo, "El número de RUC es inválido")}},
            {"20100000009|Cliente|10|",
             {L(kRuc, "El RUC no puede ser igual al RUC del Contribuyente.")}},
            {"20600000005||0|",
             {L(o, " Falta ingresar la Razón Social."),
              L(o, "El importe de gasto debe ser mayor a cero.")}},
            {"20600000005|A\x01|150.50|",
             {L(o, "La Razón Social tiene caracteres no válidos."),
              L(o, "El importe de gasto debe ser un numero entero.")}},
            {"20600000005|A|abc|", {L(o, "El importe de gasto debe ser mayor a cero.")}},
            {"20600000005|A|1234567890123456|",
             {L(o, "El campo 3 no puede tener más de 15 caracteres.")}},
            {"20500000008|Ya|100|",
             {L("20500000008",
                "Ya existe el tipo y número de documento. Se está actualizando el existente")},
             true,
             false,
             true},
            // A refused line is not looked up.
            {"20500000008|Ya|0|", {L("20500000008", "El importe de gasto debe ser mayor a cero.")}},
        });
}

TEST_F(Validadores, Exportaciones) {
    auto L = [](const QString& f1, const QString& f2, const QString& m) {
        return P(f1, 14) + P(f2, 20) + m;
    };
    const QString dam = "123456789012345678";
    // The stored invoice has eight digits while the line below says 123, so the duplicate is found
    // only if the lookup receives the number already padded with zeros.
    existentes << "15/06/2018|" + dam + "|00000123";
    // An empty line collects eight messages, two of them for the date, since a blank date is also
    // an invalid one. Likewise 12a is reported both as non-numeric and as not eight digits long,
    // whereas a short but numeric 1234 passes. The update notice pads the date to 12 and adds two
    // spaces, which lands on the same 14 columns as the other messages.
    corre("5",
          {
              {"15/06/2018|123456789012345678|1000|1234|500|", {}, true, true},
              {"||||",
               {L("", "", "La Fecha de embarque está en blanco"),
                L("", "", "La Fecha de embarque no es válida."),
                L("", "", "El número de DAM solo puede tener caracter numericos"),
                L("", "", "La longitud del número de DAM debe ser de 18 caracteres numericos"),
                L("", "", "El importe de la DAM debe ser mayor a cero."),
                L("", "", "El número de factura solo puede tener caracteres numericos"),
                L("", "", "La longitud del número de Factura debe ser de 8 caracteres numericos"),
                L("", "", "El importe de la factura debe ser mayor a cero.")}},
              // The declaration's own year.
              {"15/06/2015|123456789012345678|1|1|1|",
               {L("15/06/2015", dam, "La Fecha de embarque no es válida.")}},
              {"15/06/2018|12345678901234567|1|1|1|",
               {L("15/06/2018", "12345678901234567",
                  "La longitud del número de DAM debe ser de 18 caracteres numericos")}},
              {"15/06/2018|123456789012345678|1500.75|12a|-3|",
               {L("15/06/2018", dam, "El importe de la DAM debe ser un numero entero."),
                L("15/06/2018", dam, "El número de factura solo puede tener caracteres numericos"),
                L("15/06/2018", dam,
                  "La longitud del número de Factura debe ser de 8 caracteres numericos"),
                L("15/06/2018", dam, "El importe de la factura debe ser mayor a cero.")}},
              {"15/06/2018|123456789012345678|1234567890123456|1|1|",
               {L("15/06/2018", dam, "El campo 3 no puede tener más de 15 caracteres.")}},
              // 123 is the invoice 00000123 already stored.
              {"15/06/2018|123456789012345678|10|123|20|",
               {P("15/06/2018", 12) + "  " + P(dam, 20) +
                " Ya existe la DAM y Factura. Se está actualizando el existente"},
               true,
               false,
               true},
          });
}

TEST_F(Validadores, ActivosFijos) {
    auto L = [](const QString& f1, const QString& f2, const QString& m) {
        return P(f1, 14) + P(f2, 20) + m;
    };
    const QString clase = "El primer campo debe ser un número entero entre 1 y 10.";
    // The class must be a whole number from 1 to 10: 0, 11, 9.5 and blank share one message. From
    // this mode through mode 12 a refused line is still expected as nueva, unlike in modes 3, 5
    // and CASEF. Here -7.5 gets just the fraction message and -7 the negative one, and the second
    // column shows the offending amount instead of field 2.
    corre("6", {
                   {"1|100|0|0|0|0|0|0|2000|3000|", {}, true, true},
                   {"10|abc|||||||||", {}, true, true},
                   {"0|5|||||||||", {L("0", "5", clase)}, false, true},
                   {"11|5|||||||||", {L("11", "5", clase)}, false, true},
                   {"9.5|5|||||||||", {L("9.5", "5", clase)}, false, true},
                   {"|5|||||||||", {L("", "5", clase)}, false, true},
                   // A fraction is reported before the sign, each with its field.
                   {"1|5|-7.5|-7||||||3.5|",
                    {L("1", "-7.5", "El importe -7.5 no es valido."),
                     L("1", "-7", "El importe no puede ser negativo "),
                     L("1", "3.5", "El importe 3.5 no es valido.")},
                    false,
                    true},
               });
    // In mode 7 the third field is a percentage with an upper limit of 100: -20 and 12.5 pass, 150
    // does not. The second report column is uneven and has to stay so: the fraction 12.5 is listed
    // under field 2, here 10, but the negative amount under its own value, -3.
    corre("7", {
                   {"1|10|100|0|0|0|0|0|0|0|", {}, true, true},
                   {"1|10|-20|||||||", {}, true, true},
                   {"1|10|12.5|||||||", {}, true, true},
                   {"1|10|150|12.5|-3||||||",
                    {L("1", "10", "El porcentaje debe ser numérico menor o igual a 100"),
                     L("1", "10", "El importe 12.5 no es valido."),
                     L("1", "-3", "El importe no puede ser negativo ")},
                    false,
                    true},
               });
}

TEST_F(Validadores, PagosMensuales) {
    auto L = [](const QString& f1, const QString& f2, const QString& m) {
        return P(f1, 14) + P(f2, 20) + m;
    };
    const QString pv = "El periodo no es valido";
    // With the year 2018 the accepted edges are 201800, 201812, 201900 and 201904; 201813, 201905
    // and 201712 fall outside. Periods of the wrong length or with a letter get the same message.
    // A negative amount passes, and 12x is refused here although mode 3 accepts 12abc by its
    // leading number.
    corre("8", {
                   {"201800|1|||||", {}, true, true},
                   {"201812|1|||||", {}, true, true},
                   {"201900|1|||||", {}, true, true},
                   {"201904|1|||||", {}, true, true},
                   {"201805|100||-20|0|5|", {}, true, true},
                   {"201813|1|||||", {L("201813", "1", pv)}, false, true},
                   {"201905|1|||||", {L("201905", "1", pv)}, false, true},
                   {"201712|1|||||", {L("201712", "1", pv)}, false, true},
                   {"2018011|1|||||", {L("2018011", "1", pv)}, false, true},
                   {"2018|1|||||", {L("2018", "1", pv)}, false, true},
                   {"20180a|1|||||", {L("20180a", "1", pv)}, false, true},
                   {"201805|1|2|7.5|12x|1234567890123456|",
                    {L("201805", "1", "El importe 7.5 no es valido."),
                     L("201805", "1", "El importe 12x no es valido."),
                     L("201805", "1", "El campo 6 no puede tener más de 15 caracteres.")},
                    false,
                    true},
                   {"201813|7.5|||||",
                    {L("201813", "7.5", pv), L("201813", "7.5", "El importe 7.5 no es valido.")},
                    false,
                    true},
               });
    // The window of mode 9 starts in April: 201804 and 201904 pass, 201803 and 201905 do not. A
    // blank amount is refused, and the empty value between the words leaves two spaces in the
    // message.
    corre("9", {
                   {"201804|10|", {}, true, true},
                   {"201904|10|", {}, true, true},
                   {"201803|10|", {L("201803", "10", pv)}, false, true},
                   {"201905|10|", {L("201905", "10", pv)}, false, true},
                   {"201805||", {L("201805", "", "El importe  no es valido.")}, false, true},
               });
    // Mode 10 ends with the year itself, so 201812 passes and 201901 does not, and 201803 is too
    // early. A blank amount is accepted here, in contrast to mode 9.
    corre("10", {
                    {"201812|10|", {}, true, true},
                    {"201805||", {}, true, true},
                    {"201901|10|", {L("201901", "10", pv)}, false, true},
                    {"201803|10|", {L("201803", "10", pv)}, false, true},
                });
}

namespace {

// A rental line from its 18 fields.
QString Alquiler(std::initializer_list<const char*> campos) {
    // Missing trailing fields become empty ones and the line closes with a bar, giving 18
    // separators. A test can therefore list just the fields up to the last one it cares about; a
    // longer list would not be cut.
    QStringList l;
    for (const char* c : campos) l << QString::fromUtf8(c);
    while (l.size() < 18) l << QString();
    return l.join(u'|') + u'|';
}

}  // namespace

TEST_F(Validadores, Alquileres) {
    // The rental report uses two widths for the document type: 15 columns in messages about the
    // type or number itself, 17 in the others. Both appear for the same line in the cero6 case.
    const QString ruc = P("RUC", 15), ruc17 = P("RUC", 17);
    const QString dni17 = P("DNI", 17);
    // A property line: field 4 is 2, fields 5 and 6 stay empty, and the address starts with the
    // ubigeo in field 7. Kind 1 lines carry a vehicle or other goods, with the plate or
    // identification in field 6.
    const QString predio = Alquiler(
        {"6", "20600000005", "1200", "2", "", "", "160701", "", "", "1", "Las Flores", "123"});
    // The encoded lines are named variables because Caso keeps a bare pointer into them. The plate
    // here has seven characters, the most allowed; the next one has eight and is refused.
    const QByteArray vehiculo = Alquiler({"1", "12345678", "500", "1", "1", "ABC1234"}).toUtf8();
    const QByteArray placaLarga = Alquiler({"1", "12345678", "500", "1", "1", "ABC12345"}).toUtf8();
    // Fills the eighteenth field, the address reference, on a line that is not a property. That
    // single value is enough to get the line refused.
    const QByteArray conReferencia = Alquiler({"1", "12345678", "500", "1", "1", "ABC", "", "", "",
                                               "", "", "", "", "", "", "", "", "Cerca"})
                                         .toUtf8();
    const QByteArray sinTipo = Alquiler({"", "x", "abc", "9"}).toUtf8();
    const QByteArray tipo2 = Alquiler({"2", "12345", "100", "1", "1"}).toUtf8();
    // The type 06 is read as the number 6, so the RUC check still applies to it. The amount with
    // decimals and the kind 3, which is neither 1 nor 2, add one message each.
    const QByteArray cero6 = Alquiler({"06", "20600000006", "1500.50", "3", "3"}).toUtf8();
    // A property with fields 5 and 6 filled, the latter with 30 characters, and no ubigeo. It gets
    // four messages, one of them for passing 25 characters even though the field should be empty
    // anyway. The rent of 0 raises none.
    const QByteArray sinUbigeo =
        Alquiler({"6", "20600000005", "0", "2", "4", "123456789012345678901234567890"}).toUtf8();
    // The rent of -5 raises no message in this mode; the unknown ubigeo is the one thing reported.
    const QByteArray malUbigeo =
        Alquiler({"6", "20600000005", "-5", "2", "", "", "999999", "", "", "1", "V", "1"}).toUtf8();
    const QByteArray rentaLarga =
        Alquiler({"1", "12345678", "1234567890123456", "1", "1", "ABC"}).toUtf8();
    // Every line in this table expects nueva to be true, whether it is accepted or not. The first
    // case encodes its text in place; that temporary lasts until the end of the whole corre call,
    // so its pointer stays valid while the table runs.
    corre(
        "11",
        {
            {predio.toUtf8().constData(), {}, true, true},
            {vehiculo.constData(), {}, true, true},
            {placaLarga.constData(),
             {dni17 + P("12345678", 20) +
              "El número de placa no puede ser de más de 7 caracteres."},
             false,
             true},
            {conReferencia.constData(),
             {P("DNI", 17) + P("12345678", 20) +
              "Solo para Predios se debe ingresar datos de la direccion"},
             false,
             true},
            // An empty type reads as 0 (permitted) and stops the checks.
            {sinTipo.constData(),
             {P("OTROS", 15) + P("x", 20) + "El tipo de documento está en blanco"},
             false,
             true},
            // "2" is never a lessor's type; the other checks still run.
            {tipo2.constData(),
             {P("CARNET FFPP", 15) + P("12345", 20) + "El tipo de documento no es válido."},
             false,
             true},
            {cero6.constData(),
             {ruc + P(kRucMalo, 20) + "El número de RUC es inválido",
              ruc17 + P(kRucMalo, 20) + "El monto del alquiler debe ser un numero entero.",
              ruc17 + P(kRucMalo, 20) + "La descripción del bien debe ser 1 o 2 ."},
             false,
             true},
            {sinUbigeo.constData(),
             {ruc17 + P(kOtro, 20) + "Para predios no se debe ingresar datos en el  campo 'Bien'",
              ruc17 + P(kOtro, 20) + "Para predios no se debe ingresar este campo.",
              ruc17 + P(kOtro, 20) +
                  "Para otros la identificación no puede ser de más de 25 caracteres.",
              ruc17 + P(kOtro, 20) + "Ingrese el ubigeo del predio."},
             false,
             true},
            {malUbigeo.constData(),
             {ruc17 + P(kOtro, 20) + "El ubigeo del predio no existe."},
             false,
             true},
            {rentaLarga.constData(),
             {P("DNI", 17) + P("12345678", 20) + "El campo 3 no puede tener más de 15 caracteres."},
             false,
             true},
        });
}

TEST_F(Validadores, DireccionDelPredio) {
    // Takes the address parts by position and fills the rest up to twelve with empty texts. In the
    // cases below, position 0 is the ubigeo, 1 and 2 the zone type and name, 3 and 4 the street
    // type and name, 5 the number and 8 the kilometre.
    auto V = [](std::initializer_list<const char*> p) {
        QStringList l;
        for (const char* c : p) l << QString::fromUtf8(c);
        while (l.size() < 12) l << QString();
        return ValidaDetPredImportar(*consultas_, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7],
                                     l[8], l[9], l[10], l[11]);
    };
    // The result is one message, not a list, so the order of the checks matters. This address also
    // has a bad zone type and a bad number, yet the missing ubigeo is what comes back.
    EXPECT_EQ(V({"", "13", "", "", "", "12345"}), "Ingrese el ubigeo del predio.");
    EXPECT_EQ(V({"999999"}), "El ubigeo del predio no existe.");
    EXPECT_EQ(V({"160701", "13"}), "El tipo de zona no es válido");
    EXPECT_EQ(V({"160701", "0"}), "El tipo de zona no es válido");
    // The zone type 01 gets past its check, so a leading zero is accepted, and the street type AB
    // is the first fault found.
    EXPECT_EQ(V({"160701", "01", "Z", "AB", "V"}), "El tipo de vía no es válido");
    // Zone type 12 has no name here, but the format of the number is checked before types are
    // matched with names, so the five-digit number is reported. Swapping those steps would change
    // this answer.
    EXPECT_EQ(V({"160701", "12", "", "1", "V", "12345"}), "El número de la dirección no es válido");
    EXPECT_EQ(V({"160701", "", "", "1", "V", "", "", "", "12A"}), "El Km. no es válido");
    EXPECT_EQ(V({"160701", "1", ""}), "Ingrese el nombre de la zona.");
    // Type and name go in pairs for both zone and street: a type without a name and a name without
    // a type each have their own message, and each needs an otherwise valid address to be reached.
    EXPECT_EQ(V({"160701", "", "Z"}), "Debe ingresar la zona.");
    EXPECT_EQ(V({"160701", "", "", "1", ""}), "Ingrese el nombre de  la vía.");
    EXPECT_EQ(V({"160701", "", "", "", "V"}), "Debe ingresar el tipo de vía.");
    EXPECT_EQ(V({"160701", "", "", "", "", "1"}), "Debe ingresar la zona y/o  la vía.");
    EXPECT_EQ(V({"160701", "", "", "1", "V"}),
              "Obligatoriamente se debe consignar información al menos en una de las casillas "
              "correspondientes a número o  kilómetro o manzana");
    // SN counts as a number, so it gets past the rule above that asks for a number, kilometre or
    // block, but it then demands a reference. A plain 0 is refused.
    EXPECT_EQ(V({"160701", "", "", "1", "V", "SN"}),
              "La referencia es obligatoria si es que indicó SN en el número del predio.");
    EXPECT_EQ(V({"160701", "", "", "1", "V", "0"}), "Debe ingresar número distinto de 0");
    // An empty text means the address is accepted. A street with a number is enough, and so is a
    // street with just a kilometre.
    EXPECT_EQ(V({"160701", "", "", "1", "V", "12"}), "");
    EXPECT_EQ(V({"160701", "", "", "1", "V", "", "", "", "12"}), "");
}

TEST_F(Validadores, ContratosDeColaboracion) {
    auto L = [](const QString& f1, const QString& f2, const QString& tipo, const QString& f4,
                const QString& m) {
        // The participant's number is not padded, so the message column moves with its length: two
        // spaces surround it instead of a fixed width.
        return P(f1, 5) + P(f2, 20) + " " + P(tipo, 8) + " " + f4 + " " + m;
    };
    const QString ruc = P("RUC", 11);  // the short names are wider than their column
    // Varies just the percentage and the role on an otherwise valid line, so the messages expected
    // through E come from those two fields alone.
    auto R = [&](const char* f6, const char* f7) {
        return QString("1|Contrato|6|20600000005|Empresa|%1|%2|").arg(f6, f7).toUtf8();
    };
    auto E = [&](const QString& m) { return L("1", "Contrato", ruc, kOtro, m); };
    // The limits of the percentage: 100 passes and 100.5 does not. 12.345 has six characters and
    // breaks just the decimals rule, while 12.3456 has seven and also breaks the length rule. The
    // text abc reads as 0. The role is compared as text: 01 is refused, though 050 is fine as a
    // percentage.
    const QByteArray cien = R("100", "1"), ciento = R("100.5", "0"), cero = R("0", ""),
                     neg = R("-5", "1"), dec = R("12.345", "1"), dec4 = R("12.3456", "1"),
                     letras = R("abc", "1"), vacio = R("", "2"), rol = R("050", "01");
    // A zero percentage with a blank role gets one message, about the percentage. A blank
    // correlative gets two, blank and not numeric, while one of eleven digits gets just the length
    // message. Type 7 is refused, but the checks after it still run and report the missing
    // percentage.
    corre(
        "12",
        {
            {"1|Contrato A|6|20600000005|Empresa|50|1|", {}, true, true},
            {cien.constData(), {}, true, true},
            {ciento.constData(),
             {E("La cantidad ingresada supera el máximo permitido.")},
             false,
             true},
            {cero.constData(), {E("El Porcentaje no puede ser 0.")}, false, true},
            {neg.constData(), {E("El Porcentaje no puede ser negativo.")}, false, true},
            {dec.constData(), {E("El Porcentaje debe tener máximo 2 decimales.")}, false, true},
            {dec4.constData(),
             {E("El Porcentaje debe tener máximo 2 decimales."),
              E("El Porcentaje ingresado debe tener memos de 6 caracteres.")},
             false,
             true},
            {letras.constData(), {E("El Porcentaje no puede ser 0.")}, false, true},
            {vacio.constData(),
             {E("Debe registrar el Porcentaje de participación."),
              E("El tipo debe ser   0 Operador o 1 Participe.")},
             false,
             true},
            {rol.constData(), {E("El tipo debe ser   0 Operador o 1 Participe.")}, false, true},
            {"|Contrato|6|20600000005|Empresa|50|1|",
             {L("", "Contrato", ruc, kOtro, "El correlativo esta en blanco"),
              L("", "Contrato", ruc, kOtro, "El correlativo debe ser númerico")},
             false,
             true},
            {"12345678901|x|6|20600000005|Empresa|50|1|",
             {L("12345678901", "x", ruc, kOtro, "El campo 1 no puede tener más de 10 caracteres.")},
             false,
             true},
            // An empty type stops after the contract's own checks.
            {"A||||||9|",
             {L("A", "", P("OTROS", 11), "", "El correlativo debe ser númerico"),
              L("A", "", P("OTROS", 11), "", " Debe registrar la descripción del contrato."),
              L("A", "", P("OTROS", 11), "", "El tipo de documento esta en blanco")},
             false,
             true},
            {"1|C|7|AB123|Juan||1|",
             {L("1", "C", "PASAPORTE  ", "AB123", "El tipo de documento no es válido."),
              L("1", "C", "PASAPORTE  ", "AB123",
                "Debe registrar el Porcentaje de participación.")},
             false,
             true},
            {"1|C|1|1234567|||1|",
             {L("1", "C", P("DNI", 11), "1234567", "El número de documento es inválido"),
              L("1", "C", P("DNI", 11), "1234567",
                " Debe registrar el nombre o razón social del participante."),
              L("1", "C", P("DNI", 11), "1234567",
                "Debe registrar el Porcentaje de participación.")},
             false,
             true},
        });
}

TEST_F(Validadores, DetalleDeCasilla) {
    auto L = [](const QString& f1, const QString& f2, const QString& m) {
        // Five leading spaces, then the type in 12 columns and the number in 20, so the message
        // starts at column 38.
        return "     " + P(f1, 12) + P(f2, 20) + m;
    };
    // Field 4, the first surname, is empty for a company, hence the closing bar of the key.
    existentes << "6|20500000008|";
    // The balance must exceed three times the tax unit: 3 x 4150 = 12450, so 12451 passes and
    // 12450 is refused. Type 99 is exempt from that limit, and 500 passes, but not 0. For type 1 a
    // third field of 0 is refused even with the names filled in. A blank or decimal balance is
    // also reported as below the limit.
    corre("CASEF",
          {
              {"6|20600000005|0||||Empresa SA|20000|", {}, true, true},
              {"6|20600000005|0||||Empresa SA|12451|", {}, true, true},
              {"6|20600000005|0||||Empresa SA|12450|",
               {L("6", kOtro, "El Saldo debe ser Mayor a 3 UIT")}},
              {"99||0|||||500|", {}, true, true},
              {"99||||||| 0|",
               {L("99", "", "Para CONSOLIDADOS (Tipo 99) registrar 0 en el tercer campo"),
                L("99", "", "El Saldo no puede ser 0")}},
              {"1|12345678|0|PEREZ||JUAN||20000|", {L("1", "12345678", "Debe consignar Nombres")}},
              {"1|12345678|0|||||20000|",
               {L("1", "12345678", "Debe consignar Nombres"),
                L("1", "12345678",
                  "Si el tipo de documento es diferente de RUC debe registrar por lo menos "
                  "Apellido Paterno y Nombres.")}},
              {"||||||| 5|",
               {L("", "", "El tipo de documento está en blanco"),
                L("", "", "El Saldo debe ser Mayor a 3 UIT")}},
              {"6|20600000005|2||||X|1.5|",
               {L("6", kOtro,
                  "Debe registrar 1 o 0 según vaya a consignar : 1=Nombres  0=Razón Social"),
                L("6", kOtro,
                  "El Saldo debe ser Numérico de hasta 12 posiciones sin Decimales ni comas"),
                L("6", kOtro, "El Saldo debe ser Mayor a 3 UIT")}},
              {"6|20600000005|0|||||",
               {L("6", kOtro, "Si indicó 0 debe registrar Razón Social."),
                L("6", kOtro,
                  "Debe registar el Saldo. Numérico de hasta 12 posiciones sin Decimales ni comas"),
                L("6", kOtro, "El Saldo debe ser Mayor a 3 UIT")}},
              // A ninth "|" and what follows are ignored.
              {"6|20500000008|0||||Otra|99999|resto|",
               {L("6", "20500000008",
                  "Ya existe el tipo y número de documento. Se está actualizando el existente")},
               true,
               false,
               true},
          });
}
