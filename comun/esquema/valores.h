#pragma once
// Values a program sets against the columns that store them: a text longer
// than its Text(n), a NUL, a number column given no number, an amount that
// is not a decimal number. The writers of values the user did not type (a
// row loaded from a table, a default, an import's values) refuse such a
// value with the message, naming the field, before anything is written.
//
// Amounts are read and rounded as decimal text, never through a double.
//
//   if (const QString m = esquema::NoCabe(*t.columna("des_nom_razon"), v, "Razón social");
//       !m.isEmpty()) ...
#include <QString>
#include <QVariant>
#include <optional>

namespace esquema {

struct Columna;

// Why the value does not fit the column, as a sentence naming the field
// (`campo`, the column's name when empty); "" when it fits. Null fits every
// column; a text holds no NUL and at most the width of a Text(n) column; a
// Byte, Integer or Long column a whole number in its range (or nothing); a
// Double one a finite number.
QString NoCabe(const Columna& c, const QVariant& valor, const QString& campo = QString());

// An amount's text read exactly: a sign, whole digits, fraction digits.
struct Importe {
    bool negativo = false;
    QString entero;    // at least one digit, no leading zeros but one "0"
    QString fraccion;  // as written
};
// Blanks around it; a "-" or "+"; digits with at most one "." and a digit on
// one side of it. With `agrupado`, "," between groups of three whole digits
// and brackets around a negative, as the amount boxes show them. Nothing
// else: no exponent, no "&H". Empty: no amount.
std::optional<Importe> LeeImporte(const QString& texto, bool agrupado = false);
// Rounded half away from zero to `decimales` and written plain ("1234",
// "-3", "12.50"); a value that rounds to zero has no "-".
QString EscribeImporte(const Importe& i, int decimales);
// The same with "," between groups of three whole digits ("-1,234,567"),
// as the boxes show a whole amount ("#,###,###,##0").
QString EscribeAgrupado(const Importe& i, int decimales);
// The message of an amount (or digits) field whose text is no decimal number.
QString MensajeImporte(const QString& campo);
// The message of a field whose text holds a NUL.
QString MensajeNulo(const QString& campo);
// An import's reason for a line whose field (from 1) holds a character no
// stored text can: "Línea 2: el campo 4 tiene el carácter U+0001, que no se
// puede registrar."
QString MensajeNoRegistrable(int linea, int campo, char32_t caracter);

}  // namespace esquema
