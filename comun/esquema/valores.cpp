/*
 * Decides whether a value fits a column and reads, rounds and writes decimal amounts as strings of
 * digits. NoCabe sorts by column type and returns a message or an empty string; for text meant for
 * a Double column it relies on LeeImporte. LeeImporte splits a text into sign, whole part and
 * fraction, EscribeImporte rounds those digits, and EscribeAgrupado puts commas into that result.
 * No state is kept between calls.
 */
#include "comun/esquema/valores.h"

#include <limits>

#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"

namespace esquema {

namespace {

// ASCII digits only: QChar::isDigit would also accept the digits of other scripts.
bool Digito(QChar c) { return c >= u'0' && c <= u'9'; }

// A whole number in [minimo, maximo]: digits with an optional sign.
bool EnteroEn(const QString& s, qint64 minimo, qint64 maximo) {
    // toLongLong clears ok on overflow as well as on stray characters, so a number too long for 64
    // bits is refused before the range is compared.
    bool ok = false;
    const qint64 v = s.trimmed().toLongLong(&ok);
    return ok && v >= minimo && v <= maximo;
}

}  // namespace

QString MensajeImporte(const QString& campo) {
    return QStringLiteral("El campo %1 debe ser un número.").arg(campo);
}

QString MensajeNulo(const QString& campo) {
    return QStringLiteral("El campo %1 contiene un carácter nulo.").arg(campo);
}

QString MensajeNoRegistrable(int linea, int campo, char32_t caracter) {
    return QStringLiteral("Línea %1: el campo %2 tiene el carácter %3, que no se puede registrar.")
        .arg(linea)
        .arg(campo)
        .arg(texto::NombreCaracter(caracter));
}

QString NoCabe(const Columna& c, const QVariant& valor, const QString& campo) {
    if (valor.isNull() || !valor.isValid()) return QString();
    // Every value of a row written passes here: the name is made only for
    // a message, and a text is read in place.
    const QString& nombre = campo.isEmpty() ? c.nombre : campo;
    const int tipo = valor.typeId();
    const bool texto = tipo == QMetaType::QString || tipo == QMetaType::QByteArray;
    // Filled only for a byte array; for a QString it stays empty and nothing is copied. It has to
    // be a local of the function because s below may refer to it.
    const QString convertido = texto && tipo != QMetaType::QString ? valor.toString() : QString();
    const QString& s =
        tipo == QMetaType::QString ? *static_cast<const QString*>(valor.constData()) : convertido;
    // Done before the switch, so a NUL gets its own message whatever the column's type.
    if (texto && s.contains(QChar(u'\0'))) return MensajeNulo(nombre);
    switch (c.tipo) {
        case Tipo::Texto:
            // A width of 0 means no limit. A value that is not text is measured by the text it
            // converts to.
            if (c.ancho > 0 && (texto ? s.size() : valor.toString().size()) > c.ancho)
                return QStringLiteral("El campo %1 admite como máximo %2 caracteres.")
                    .arg(nombre)
                    .arg(c.ancho);
            return QString();
        case Tipo::Byte:
        case Tipo::Entero:
        case Tipo::Largo: {
            // Blank text counts as no value in a number column and therefore fits.
            if (texto && s.trimmed().isEmpty()) return QString();
            const qint64 maximo = c.tipo == Tipo::Byte     ? 255
                                  : c.tipo == Tipo::Entero ? 32767
                                                           : std::numeric_limits<qint32>::max();
            const qint64 minimo = c.tipo == Tipo::Byte     ? 0
                                  : c.tipo == Tipo::Entero ? -32768
                                                           : std::numeric_limits<qint32>::min();
            // Starts as true for the sake of Bool, which enters none of the branches below: its 0
            // or 1 fits all three ranges.
            bool ok = true;
            if (texto) {
                ok = EnteroEn(s, minimo, maximo);
            } else if (tipo == QMetaType::Double || tipo == QMetaType::Float) {
                const double d = valor.toDouble();
                ok = d == qint64(d) && d >= double(minimo) && d <= double(maximo);
            } else if (tipo == QMetaType::Int || tipo == QMetaType::LongLong) {
                // a dialog's key and codes: read in place, as toLongLong would
                const qint64 v = tipo == QMetaType::Int
                                     ? *static_cast<const int*>(valor.constData())
                                     : *static_cast<const qlonglong*>(valor.constData());
                ok = v >= minimo && v <= maximo;
            } else if (tipo != QMetaType::Bool) {
                // For the remaining types the conversion itself may fail, so its ok is combined
                // with the range and not overwritten by it.
                const qint64 v = valor.toLongLong(&ok);
                ok = ok && v >= minimo && v <= maximo;
            }
            if (!ok)
                return QStringLiteral("El campo %1 debe ser un número entero entre %2 y %3.")
                    .arg(nombre)
                    .arg(minimo)
                    .arg(maximo);
            return QString();
        }
        case Tipo::Doble:
            // Read without grouping, so "1,234" is refused here even though an amount box may show
            // it. Values that are not text skip this check.
            if (texto && !s.trimmed().isEmpty() && !LeeImporte(s)) return MensajeImporte(nombre);
            return QString();
        default:
            return QString();
    }
}

std::optional<Importe> LeeImporte(const QString& texto, bool agrupado) {
    QString s = texto.trimmed();
    Importe r;
    // Brackets mean a negative only in grouped text: "(1,234)" gives -1234. The size test keeps a
    // single character from being taken for both brackets.
    if (agrupado && s.size() >= 2 && s.startsWith(u'(') && s.endsWith(u')')) {
        s = s.mid(1, s.size() - 2).trimmed();
        r.negativo = true;
        // The brackets already give the sign, so "(-5)" is refused instead of being negated twice.
        if (s.startsWith(u'-') || s.startsWith(u'+')) return std::nullopt;
    } else if (s.startsWith(u'-') || s.startsWith(u'+')) {
        r.negativo = s.startsWith(u'-');
        // Not trimmed again, so "- 5" fails on its blank in the digit check.
        s = s.mid(1);
    }
    // Splits at the first point. A second one stays in the fraction and fails there: "1.2.3"
    // leaves "2.3".
    const qsizetype punto = s.indexOf(u'.');
    QString entero = punto < 0 ? s : s.left(punto);
    const QString fraccion = punto < 0 ? QString() : s.mid(punto + 1);
    if (agrupado && entero.contains(u',')) {
        // groups of three after the first, which has one to three
        const QStringList grupos = entero.split(u',');
        // "1,234,567" splits into 1, 234 and 567 and joins as 1234567. "1,23" fails on its last
        // group, and ",234" on its empty first one.
        if (grupos[0].isEmpty() || grupos[0].size() > 3) return std::nullopt;
        for (qsizetype i = 1; i < grupos.size(); ++i)
            if (grupos[i].size() != 3) return std::nullopt;
        entero = grupos.join(QString());
    }
    // Catches "", "-", "." and "()", which hold no digit at all. One side alone is enough: ".5"
    // and "5." are amounts.
    if (entero.isEmpty() && fraccion.isEmpty()) return std::nullopt;
    for (QChar c : entero)
        if (!Digito(c)) return std::nullopt;
    for (QChar c : fraccion)
        if (!Digito(c)) return std::nullopt;
    // Stops before the last digit, so "0012" becomes "12" but "000" keeps one "0".
    qsizetype ceros = 0;
    while (ceros + 1 < entero.size() && entero[ceros] == u'0') ++ceros;
    r.entero = entero.isEmpty() ? QStringLiteral("0") : entero.mid(ceros);
    r.fraccion = fraccion;
    return r;
}

QString EscribeImporte(const Importe& i, int decimales) {
    // The digits without their point, cut or padded with zeros to the decimals asked for: 2.5 with
    // two decimals is "250". decimales must not be negative.
    QString digitos = i.entero + i.fraccion.left(decimales).leftJustified(decimales, u'0');
    // half away from zero: the first digit dropped decides
    if (i.fraccion.size() > decimales && i.fraccion[decimales] >= u'5') {
        // Adds one from the right. For 999.995 with two decimals, "99999" turns to "00000", k
        // falls below 0 and a 1 is put in front: "100000", written as 1000.00.
        qsizetype k = digitos.size() - 1;
        while (k >= 0 && digitos[k] == u'9') digitos[k--] = u'0';
        if (k < 0)
            digitos.prepend(u'1');
        else
            digitos[k] = QChar(digitos[k].unicode() + 1);
    }
    QString entero = digitos.left(digitos.size() - decimales);
    qsizetype ceros = 0;
    while (ceros + 1 < entero.size() && entero[ceros] == u'0') ++ceros;
    entero = entero.mid(ceros);
    if (entero.isEmpty()) entero = QStringLiteral("0");
    const QString fraccion = digitos.right(decimales);
    bool cero = true;
    // Looks at the rounded digits, not at the amount read: -0.4 without decimals leaves "0" and so
    // loses its sign.
    for (QChar c : digitos) cero = cero && c == u'0';
    QString r = (i.negativo && !cero ? QStringLiteral("-") : QString()) + entero;
    if (decimales > 0) r += u'.' + fraccion;
    return r;
}

QString EscribeAgrupado(const Importe& i, int decimales) {
    // Rounding comes first because it can add a digit and so move every comma.
    const QString plano = EscribeImporte(i, decimales);
    const bool negativo = plano.startsWith(u'-');
    const qsizetype inicio = negativo ? 1 : 0;
    const qsizetype punto = plano.indexOf(u'.');
    const qsizetype fin = punto < 0 ? plano.size() : punto;
    QString r = plano.left(inicio);
    for (qsizetype k = inicio; k < fin; ++k) {
        // fin - k is the number of whole digits still to write. In "-1000" three remain after the
        // 1, so the comma goes there; k > inicio keeps "123456" from starting with one.
        if (k > inicio && (fin - k) % 3 == 0) r += u',';
        r += plano[k];
    }
    // The fraction, with its point, is appended without commas.
    return r + plano.mid(fin);
}

}  // namespace esquema
