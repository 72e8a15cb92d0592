// The partners' line checks on tables of lines against dbinstall's reference
// rows ('044', '976') and a few registered partners: exact report lines, the
// consolidated rewrite, the percentage sum and the registered-partner test.
#include <gtest/gtest.h>

#include <QSet>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/validadores.h"
#include "formulario/shell/validaciones.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

// Puts single lines through the partner checks without running an import: Corta cuts a line into
// eight fields, and ValidaSocios returns the report lines and the verdict and may rewrite the
// fields. ClaveDeSocio, ExcedePorcentaje and the lookups' percentage sum are also called directly.
// One installed base and one lookups object serve all the tests, so the partners table is emptied
// before each. Whether a partner is registered is answered from the set existentes, not from the
// table, while the percentage sum does read the table.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace importacion;

namespace {

const QString kRuc = "20100000009";

// Fills with blanks up to the width but never cuts, so a longer text would push the next column to
// the right.
QString P(const QString& s, int ancho) { return s.leftJustified(ancho, u' '); }

// One line and what its check must give. The flags start as false, so a refused line needs only
// its report lines.
struct Caso {
    const char* linea;
    QStringList lineas;
    bool aceptada = false;
    bool nueva = false;
    bool modificada = false;
};

class Socios : public pruebas::SuiteInstalada {
protected:
    // The base class goes first because the lookups are built on its db(). Only the two countries
    // added here are known besides those installed.
    static void SetUpTestSuite() {
        SuiteInstalada::SetUpTestSuite();
        util_ = new utilitario::Utilitario;
        consultas_ = new ConsultasBase(db(), *util_, comunes::ValidaDireccion);
        for (const char* pais : {"9249", "9589"})
            fila("PARAM", {{"Numero", "976"}, {"Argumento", pais}, {"Funcion", "PAIS"}});
    }
    // The reverse of the set-up: the lookups hold on to util_ and the base, so they go first.
    static void TearDownTestSuite() {
        delete consultas_;
        delete util_;
        SuiteInstalada::TearDownTestSuite();
    }
    // The lookups object outlives each test, so its running total has to notice this delete;
    // otherwise a test would count the partners of the one before.
    void SetUp() override { db().ejecuta("DELETE FROM TMPFKXESOCIOS"); }

    static void socio(const QString& tipo, int doc, const QString& numero, const QString& pct) {
        pruebas::InsertaFila(db(), "TMPFKXESOCIOS",
                             {{"doc_id_d", kRuc},
                              {"tipo_socio", tipo},
                              {"tipo_doc_socio", doc},
                              {"nro_doc_socio", numero},
                              {"Porcentaje", pct}});
    }
    // The existence test captures this object, so the context must not outlive the test. It reads
    // existentes at each call, and keys added later are found.
    ContextoLinea ctx() {
        return {.consultas = *consultas_,
                .modo = "SOCIOS",
                .ruc = kRuc,
                .ejercicio = "2018",
                .uit = QString(),
                .formulario = "0KZO",
                .existe = [this](const Campos& c) {
                    // The key is the normalised one, not the text of the line: type 1 with
                    // document 01 becomes 01 and 1, and so finds the entry 01|1|41234567.
                    const ClaveSocio k = ClaveDeSocio(c);
                    return existentes.contains(k.tipoSocio + "|" + QString::number(k.tipoDoc) +
                                               "|" + k.numero);
                }};
    }
    // Each case cuts its line anew, since the check may rewrite the fields. A failed comparison
    // doesn't stop the table; the trace names the line it came from.
    void corre(const std::vector<Caso>& casos) {
        const ContextoLinea x = ctx();
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.linea);
            Campos c = Corta(QString::fromUtf8(caso.linea), 8);
            const Veredicto v = ValidaSocios(c, x);
            EXPECT_EQ(v.lineas, caso.lineas);
            EXPECT_EQ(v.aceptada, caso.aceptada);
            EXPECT_EQ(v.nueva, caso.nueva);
            EXPECT_EQ(v.modificada, caso.modificada);
        }
    }

    // Keys as type, document type and number joined by bars, with the type in two digits and the
    // document type as a plain number. It starts empty in each test.
    QSet<QString> existentes;
    // Static because they are made once for all the tests of the class, before any object of it
    // exists.
    static utilitario::Utilitario* util_;
    static ConsultasBase* consultas_;
};

utilitario::Utilitario* Socios::util_ = nullptr;
ConsultasBase* Socios::consultas_ = nullptr;

// Builds a report line as the checks write it: 15 columns for the description of the document
// type, 20 for the number, then the message. Here tipo is that description and not the partner
// type.
QString L(const QString& tipo, const QString& numero, const char* m) {
    return P(tipo, 15) + P(numero, 20) + QString::fromUtf8(m);
}

}  // namespace

TEST_F(Socios, ChequesEnOrden) {
    const QString dni = consultas_->DescTipoDocumento("1", 2);
    const QString ruc = consultas_->DescTipoDocumento("6", 2);
    const QString cero = consultas_->DescTipoDocumento("0", 2);
    // With an empty description the expected lines would hold blanks and could match a lookup that
    // finds nothing, so the test stops here.
    ASSERT_FALSE(dni.isEmpty());
    ASSERT_FALSE(ruc.isEmpty());
    existentes << "01|1|41234567";
    // The messages must come in the order of the checks, and one line can gather several. The
    // notice that a partner is being updated doesn't refuse the line, and it is absent when the
    // line fails: 41234567 without a birth date is registered too but gets only the date's
    // message. An empty document type is described as type 0. The constitution date is refused
    // when it falls after the year 2018, as 01/01/2019 does, or before the birth date.
    corre({
        {"01|1|41234568|PEREZ ROJAS JUAN|15/03/1970||20|01/01/2010|", {}, true, true},
        {"1|01|41234567|PEREZ|15/03/1970||20|01/01/2010|",
         {L(dni, "41234567",
            "Ya existe el tipo y número de documento. Se está actualizando el existente")},
         true,
         false,
         true},
        {"||||||||",
         {L(cero, "", "El tipo de socio está en blanco"),
          L(cero, "", "El número de documento está en blanco"),
          L(cero, "", " Debe registrar Razón Social o Apellidos y Nombres."),
          L(cero, "", "Debe registrar el Porcentaje de participación."),
          L(cero, "", "Debe registar la fecha en que se constituye como socio.")}},
        {"07|6|20600000005|X SA||PE|10|01/01/2010|",
         {L(ruc, "20600000005", "El tipo de socio no es válido.")}},
        {"04|6|X1|ACME INC|01/01/1970|9249|10|01/01/2010|",
         {L(ruc, "X1", "No debe Registrar Tipo de documento."),
          L(ruc, "X1", "El número de documento es inválido"),
          L(ruc, "X1",
            "Para este Tipo de persona/documento no debe registrar la fecha de "
            "nacimiento.")}},
        {"02|1|41234567|ACME SA|15/03/1970||10|01/01/2010|",
         {L(dni, "41234567",
            "El tipo de documento no es válido. Para Persona Juridica Domiciliado solo se debe "
            "registrar RUC")}},
        {"02|6A|20600000005|ACME SA|||10|01/01/2010|",
         {L(ruc, "20600000005", "El tipo de documento no es válido.")}},
        {"02|6|20600000006|ACME SA|||10|01/01/2010|",
         {L(ruc, "20600000006", "El número de RUC es inválido")}},
        {"01|1|41234567|JUAN|||10|01/01/2010|",
         {L(dni, "41234567", "Debe registar la fecha de Nacimiento.")}},
        {"01|1|41234569|JUAN|31/02/1970||10|01/01/2010|",
         {L(dni, "41234569", "La fecha de nacimiento no es válida.")}},
        {"01|1|41234569|JUAN|15/03/2011||10|01/01/2010|",
         {L(dni, "41234569",
            "La Fecha en que se constituye como socio, asociado, participacionista u otro no "
            "puede ser menor que la fecha de nacimiento.")}},
        {"01|1|41234569|JUAN|15/03/1970||10||",
         {L(dni, "41234569", "Debe registar la fecha en que se constituye como socio."),
          L(dni, "41234569",
            "La Fecha en que se constituye como socio, asociado, participacionista u otro no "
            "puede ser menor que la fecha de nacimiento.")}},
        {"01|1|41234569|JUAN|15/03/1970||10|01/01/2019|",
         {L(dni, "41234569", "La fecha en que se constituye como socio no es válida.")}},
        {"03|1|41234569|JUAN|15/03/1970||10|01/01/2010|",
         {L(dni, "41234569", "Debe registrar el país de Residencia.")}},
        {"03|1|41234569|JUAN|15/03/1970|ZZZZ|10|01/01/2010|",
         {L(dni, "41234569", "El código de país es inválido.")}},
        {"01|1|4123456912345678|JUAN|15/03/1970||10|01/01/2010|",
         {L(dni, "4123456912345678", "El número de documento es inválido"),
          L(dni, "4123456912345678", "El campo 3 no puede tener más de 15 caracteres.")}},
    });
}

TEST_F(Socios, Porcentajes) {
    const QString dni = consultas_->DescTipoDocumento("1", 2);
    auto linea = [](const char* pct) {
        return QString("01|1|41234568|JUAN|15/03/1970||%1|01/01/2010|").arg(pct).toStdString();
    };
    std::vector<std::string> lineas;
    // The table is empty here, so the sum is the line's own percentage. At 100 it still passes,
    // while 100.5 exceeds both the sum and the limit of a single amount. 1234567 has seven
    // characters and adds the message on length.
    const std::vector<std::pair<const char*, QStringList>> casos = {
        {"12.345", {L(dni, "41234568", "El Porcentaje debe tener máximo 2 decimales.")}},
        {"100", {}},
        {"050", {}},
        {"100.5",
         {L(dni, "41234568",
            "La sumatoria de los porcentajes ingresados de  todos los socios  supera el máximo "
            "permitido."),
          L(dni, "41234568", "La cantidad ingresada supera el máximo permitido.")}},
        {"-5", {L(dni, "41234568", "El Porcentaje no puede ser negativo.")}},
        {"0", {L(dni, "41234568", "El Porcentaje no puede ser 0.")}},
        {"1234567",
         {L(dni, "41234568",
            "La sumatoria de los porcentajes ingresados de  todos los socios  supera el máximo "
            "permitido."),
          L(dni, "41234568", "La cantidad ingresada supera el máximo permitido."),
          L(dni, "41234568", "El Porcentaje ingresado debe tener memos de 6 caracteres.")}},
    };
    const ContextoLinea x = ctx();
    for (const auto& [pct, esperadas] : casos) {
        SCOPED_TRACE(pct);
        Campos c = Corta(QString::fromStdString(linea(pct)), 8);
        EXPECT_EQ(ValidaSocios(c, x).lineas, esperadas);
    }
    // Registered partners: 60 + 39.99; the line's own row is left out.
    socio("01", 1, "41234568", "60");
    socio("02", 6, "20600000005", "39.99");
    // The percentage under test is the last argument. The fields serve only to tell which stored
    // row is the line's own.
    Campos c = Corta(QString::fromStdString(linea("0.01")), 8);
    EXPECT_FALSE(ExcedePorcentaje(x, c, 0.01));
    EXPECT_FALSE(ExcedePorcentaje(x, c, 60.01));  // updates its own 60
    // Without its own 60 there remain 39.99, and 60.02 makes 100.01, just above the maximum; the
    // 60.01 before it makes exactly 100.
    EXPECT_TRUE(ExcedePorcentaje(x, c, 60.02));
    // No row has this number, so nothing is left out and the stored sum is 99.99: 0.01 still fits
    // and 0.02 doesn't.
    c[2] = "41234569";
    EXPECT_TRUE(ExcedePorcentaje(x, c, 0.02));
    EXPECT_FALSE(ExcedePorcentaje(x, c, 0.01));
}

TEST_F(Socios, NumerosFueraDeRangoSeConviertenConTope) {
    // Both lines once converted a double beyond the integer it went into.
    const QString dni = consultas_->DescTipoDocumento("1", 2);
    const char* exceso =
        "La sumatoria de los porcentajes ingresados de  todos los socios  supera el máximo "
        "permitido.";
    // 20600000005 is greater than an int can hold, so that document type has no description and
    // its column is blank. The long percentage times 10000 is beyond a qint64: the positive one
    // must count as excessive and the negative one as negative, with no change of sign on the way.
    corre({
        {"01|20600000005|41234567|Ana|15/03/1970||10|01/01/2010|",
         {L("", "41234567", "El tipo de documento no es válido."),
          L("", "41234567", "El número de documento es inválido")}},
        {"01|1|41234568|JUAN|15/03/1970||12345678901234567890|01/01/2010|",
         {L(dni, "41234568", exceso),
          L(dni, "41234568", "La cantidad ingresada supera el máximo permitido."),
          L(dni, "41234568", "El Porcentaje ingresado debe tener memos de 6 caracteres.")}},
        {"01|1|41234568|JUAN|15/03/1970||-12345678901234567890|01/01/2010|",
         {L(dni, "41234568", "El Porcentaje no puede ser negativo."),
          L(dni, "41234568", "El Porcentaje ingresado debe tener memos de 6 caracteres.")}},
    });
    const ContextoLinea x = ctx();
    Campos c = Corta("01|20600000005|41234567|Ana|15/03/1970||10|01/01/2010|", 8);
    // A document type outside the range of int gives -1, while the lowest int, tried next, still
    // fits and is kept.
    EXPECT_EQ(ClaveDeSocio(c).tipoDoc, -1);
    c[1] = "-2147483648";
    EXPECT_EQ(ClaveDeSocio(c).tipoDoc, std::numeric_limits<int>::min());
    // The sign must survive the bound: a huge value exceeds the maximum, a huge negative one
    // doesn't, and infinity is treated like the huge one.
    EXPECT_TRUE(ExcedePorcentaje(x, c, 1e20));
    EXPECT_FALSE(ExcedePorcentaje(x, c, -1e20));
    EXPECT_TRUE(ExcedePorcentaje(x, c, std::numeric_limits<double>::infinity()));
}

TEST_F(Socios, ConsolidadoSeReescribe) {
    const ContextoLinea x = ctx();
    // The type is given as 5, without its zero, and PE is a country the other types would have
    // checked; both must pass without a message.
    Campos c = Corta("5|||||PE|15|01/01/2010|", 8);
    const Veredicto v = ValidaSocios(c, x);
    EXPECT_TRUE(v.aceptada);
    EXPECT_TRUE(v.nueva);
    EXPECT_TRUE(v.lineas.isEmpty()) << v.lineas.join("|").toStdString();
    // Document, name, both dates and the country are replaced. The type stays as written and the
    // percentage is the line's own.
    const QStringList esperados{"5",          "99", "000000000000", "CONSOLIDADO OTROS SOCIOS",
                                "01/01/2018", "",   "15",           "01/01/2018"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(c[size_t(i)], esperados[i]) << i;
    // Rewritten after a failed check too; checks 24 to 26 skipped.
    Campos m = Corta("05|||||||31/02/1800|", 8);
    const Veredicto f = ValidaSocios(m, x);
    EXPECT_FALSE(f.aceptada);
    EXPECT_EQ(f.lineas.size(), 1);
    EXPECT_TRUE(f.lineas[0].endsWith("Debe registrar el Porcentaje de participación."));
    EXPECT_EQ(m[7], "01/01/2018");
    // The key comes from the rewritten fields, hence document type 99 although the line gave none.
    const ClaveSocio k = ClaveDeSocio(m);
    EXPECT_EQ(k.tipoSocio, "05");
    EXPECT_EQ(k.tipoDoc, 99);
}

// The running total tells most keys from a filter of the stored ones: its
// sums are the table's own for keys stored, in either case, and for keys not
// stored, read afresh and kept inside a transaction alike.
TEST_F(Socios, LaSumaDeCadaClaveEsLaDeLaTabla) {
    // Odd numbers get type 01 and even ones 04; the document type runs from 0 to 2 and the
    // percentage from 1 to 7. Together they make 794, far above 100, which does no harm because
    // the rows are inserted directly and only sums are compared.
    for (int i = 0; i < 200; ++i)
        socio(i % 2 ? "01" : "04", i % 3, (i % 4 ? "Ab" : "aB") + QString::number(i),
              QString::number(i % 7 + 1));
    struct Pregunta {
        QString tipo;
        int doc;
        QString numero;
    };
    std::vector<Pregunta> preguntas;
    // The last ten numbers, 200 to 209, were never stored, so for them nothing may be left out of
    // the sum. Each number is asked in capitals and in small letters, and neither form is spelled
    // as the stored one.
    for (int i = 0; i < 210; ++i)
        for (const QString& numero : {"AB" + QString::number(i), "ab" + QString::number(i)})
            preguntas.push_back({i % 2 ? "01" : "04", i % 3, numero});
    preguntas.push_back({"01", 1, "AB1"});  // another document type
    preguntas.push_back({"04", 1, "AB1"});  // another partner type
    // The reference sum, worked out by the database itself. Whether AB1 equals the stored Ab1 is
    // left to the comparison of the column. The percentages are whole numbers, so times 10000 they
    // need no rounding, and coalesce gives 0 when no row remains.
    auto tabla = [&](const Pregunta& p) {
        return db()
            .escalar(
                "SELECT coalesce(sum(Porcentaje * 10000), 0) FROM TMPFKXESOCIOS WHERE "
                "doc_id_d = ? AND NOT (tipo_socio = ? AND tipo_doc_socio = ? AND "
                "nro_doc_socio = ?)",
                {kRuc, p.tipo, p.doc, p.numero})
            .toLongLong();
    };
    // The same questions are asked twice, first outside a transaction and then inside one. Nothing
    // is written in either round, so the expected sums are the same.
    for (const bool enTransaccion : {false, true}) {
        // Declared inside the loop so that the transaction lasts until the end of its round, with
        // all the questions asked while it is open.
        std::optional<datos::Transaccion> tr;
        if (enTransaccion) tr.emplace(db());
        for (const Pregunta& p : preguntas) {
            SCOPED_TRACE(p.tipo.toStdString() + " " + std::to_string(p.doc) + " " +
                         p.numero.toStdString());
            EXPECT_EQ(consultas_->PorcentajesSocios(kRuc, "2018", "0KZO", p.tipo, p.doc, p.numero),
                      tabla(p));
        }
    }
}
