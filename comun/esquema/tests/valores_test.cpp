/*
 * Checks the reading and writing of decimal amounts as text, and the test of whether a value fits
 * its column. Amounts go through a read and a write, so each case covers parsing, rounding and
 * sign together. Column checks compare the exact message, and integers are tried in each form a
 * caller may hold them in, which must agree.
 */
#include "comun/esquema/valores.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "comun/esquema/esquema.h"

namespace {

// The amount read and written back with `decimales`; "no" when it is none.
QString Lee(const QString& t, bool agrupado, int decimales) {
    const auto i = esquema::LeeImporte(t, agrupado);
    return i ? esquema::EscribeImporte(*i, decimales) : QStringLiteral("no");
}

TEST(Valores, ImportesExactosSinDouble) {
    struct Caso {
        const char* texto;
        bool agrupado;
        int decimales;
        const char* escrito;
    };
    // 999.995 with two decimals carries through all its digits to 1000.00, and -0.4 loses its sign
    // because it rounds to zero. The twenty-digit amount is beyond what a double or a 64-bit
    // integer holds exactly. "1,234" is an amount only when grouping is allowed, and "1,23" not
    // even then.
    const Caso casos[] = {
        {"1234", false, 0, "1234"},
        {" -0012.50 ", false, 2, "-12.50"},
        {"12345678901234567890", false, 0, "12345678901234567890"},
        {"2.5", false, 0, "3"},
        {"-2.5", false, 0, "-3"},
        {"999.995", false, 2, "1000.00"},
        {"-0.4", false, 0, "0"},
        {".5", false, 0, "1"},
        {"1,234,567", true, 0, "1234567"},
        {"(1,234)", true, 0, "-1234"},
        {"1,234", false, 0, "no"},
        {"1,23", true, 0, "no"},
        {"1e400", false, 0, "no"},
        {"&H10", false, 0, "no"},
        {"1; DROP TABLE DET", false, 0, "no"},
        {"", false, 0, "no"},
        {"-", false, 0, "no"},
        {"1.2.3", false, 0, "no"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Lee(QString::fromUtf8(c.texto), c.agrupado, c.decimales), c.escrito) << c.texto;
    // grouped as the boxes show a whole amount
    for (const auto& [texto, agrupado] : std::vector<std::pair<const char*, const char*>>{
             {"0", "0"},
             {"-999.5", "-1,000"},
             {"123456", "123,456"},
             {"12345678901234567890", "12,345,678,901,234,567,890"}})
        EXPECT_EQ(esquema::EscribeAgrupado(*esquema::LeeImporte(texto), 0), agrupado) << texto;
}

TEST(Valores, CadaTipoDeColumnaRehusaLoQueNoCabe) {
    const esquema::Columna texto{"des_nom_razon", esquema::Tipo::Texto, 40};
    const esquema::Columna byte{"tipo_doc", esquema::Tipo::Byte};
    const esquema::Columna doble{"factor", esquema::Tipo::Doble};
    struct Caso {
        // A reference, so the three columns above must outlive the table of cases.
        const esquema::Columna& columna;
        QVariant valor;
        const char* mensaje;  // "" fits
    };
    // An empty text fits a number column, since it stands for no value, but "6A" does not. 40
    // characters fill a width of 40 exactly and are accepted.
    const Caso casos[] = {
        {texto, QString(40, u'a'), ""},
        {texto, QString(10000, u'a'), "El campo Razón admite como máximo 40 caracteres."},
        {texto, QString("AB") + QChar(u'\0') + "C", "El campo Razón contiene un carácter nulo."},
        {texto, QVariant(), ""},
        {byte, 6, ""},
        {byte, "6", ""},
        {byte, "", ""},
        {byte, 256, "El campo Razón debe ser un número entero entre 0 y 255."},
        {byte, "6A", "El campo Razón debe ser un número entero entre 0 y 255."},
        {doble, "1.5", ""},
        {doble, "1e400", "El campo Razón debe ser un número."},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(esquema::NoCabe(c.columna, c.valor, "Razón"), QString::fromUtf8(c.mensaje))
            << c.valor.toString().left(20).toStdString();
    // An integer held as int or qlonglong is read in place: it fits exactly
    // when the same number does as text or as a wider integer type.
    const esquema::Columna entero{"correl", esquema::Tipo::Entero};
    const esquema::Columna largo{"correl_pred", esquema::Tipo::Largo};
    // Each range is tried at both ends and one step beyond: for the Byte column -1, 0, 255 and
    // 256. 1 << 40 is outside all three ranges and too wide for an int.
    for (const auto& [columna, minimo, maximo] :
         {std::tuple{&byte, 0LL, 255LL}, std::tuple{&entero, -32768LL, 32767LL},
          std::tuple{&largo, -2147483648LL, 2147483647LL}})
        for (const qlonglong n : {minimo - 1, minimo, qlonglong(0), qlonglong(6), maximo,
                                  maximo + 1, qlonglong(1) << 40}) {
            // The text form is checked against the range first and then serves as the reference
            // for the other forms, message included.
            const QString comoTexto = esquema::NoCabe(*columna, QString::number(n), "Razón");
            EXPECT_EQ(comoTexto.isEmpty(), n >= minimo && n <= maximo) << n;
            EXPECT_EQ(esquema::NoCabe(*columna, QVariant(n), "Razón"), comoTexto) << n;
            // Without this guard the cast to int would change numbers such as 2147483648, and
            // another value would be compared.
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
                EXPECT_EQ(esquema::NoCabe(*columna, QVariant(int(n)), "Razón"), comoTexto) << n;
            }
        }
    // Without a field name, the column's.
    EXPECT_EQ(esquema::NoCabe(texto, QString(41, u'a')),
              "El campo des_nom_razon admite como máximo 40 caracteres.");
}

}  // namespace
