#include "comun/datos/control.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

#include "comun/texto/texto.h"

namespace datos {

namespace {

// A double that is the nearest one to a decimal of at most 15 significant
// digits and 6 places: n / 10^k. Its text (Str's, 15 significant digits) is
// that decimal, and reading the text back gives the double itself, so the
// common amounts need neither the text nor its parse.
bool decimalCorto(double d, qint64& n, int& k) {
    static constexpr double kPotencias[7] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (!(std::fabs(d) < 1e8)) return false;
    for (k = 0; k <= 6; ++k) {
        const double e = d * kPotencias[k];
        const double r = std::nearbyint(e);
        if (std::fabs(r) >= 1e15) return false;
        if (r / kPotencias[k] == d) {
            n = static_cast<qint64>(r);
            return true;
        }
    }
    return false;
}

// The text Str writes for n / 10^k: no exponent, no trailing zeros.
QString textoDecimal(qint64 n, int k) {
    if (n == 0) return QStringLiteral("0");
    const bool negativo = n < 0;
    QString digitos = QString::number(negativo ? -n : n);
    while (k > 0 && digitos.endsWith(u'0')) {
        digitos.chop(1);
        --k;
    }
    if (k > 0) {
        if (digitos.size() <= k) digitos.prepend(QString(k - digitos.size() + 1, u'0'));
        digitos.insert(digitos.size() - k, u'.');
    }
    return negativo ? u'-' + digitos : digitos;
}

QString textoDoble(double d) {
    qint64 n;
    int k;
    if (decimalCorto(d, n, k)) return textoDecimal(n, k);
    return texto::NumeroATexto(d);
}

QString textoColumna(const QVariant& v) {
    if (v.isNull()) return QString();
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::SChar:
            return QString::number(v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return textoDoble(v.toDouble());
        case QMetaType::QDate:
            return v.toDate().toString("yyyyMMdd");
        case QMetaType::QDateTime:
            return v.toDateTime().date().toString("yyyyMMdd");
        case QMetaType::QString: {
            static const QRegularExpression fechaIso(
                R"(^(\d{4})-(\d{2})-(\d{2})( \d{2}:\d{2}:\d{2})?$)");
            const QString s = v.toString();
            // only a text of a date's length and shape can be one
            if ((s.size() != 10 && s.size() != 19) || s[4] != u'-') return texto::Trim(s);
            const QRegularExpressionMatch m = fechaIso.match(s);
            if (m.hasMatch()) return m.captured(1) + m.captured(2) + m.captured(3);
            return texto::Trim(s);
        }
        default:
            return QString();
    }
}

bool esEntero(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::SChar:
            return true;
        default:
            return false;
    }
}

// A text of digits with at most one point between them and 15 digits in
// all, read exactly: n / 10^k is the nearest double to it, as the general
// parse gives.
bool decimalSimple(const QString& t, double& valor) {
    static constexpr double kPotencias[16] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype largo = t.size();
    if (largo == 0 || largo > 16) return false;
    qint64 n = 0;
    int cifras = 0, decimales = -1;
    for (qsizetype i = 0; i < largo; ++i) {
        const char16_t c = t[i].unicode();
        if (c == u'.') {
            if (decimales >= 0 || i == 0 || i == largo - 1) return false;
            decimales = 0;
            continue;
        }
        if (c < u'0' || c > u'9') return false;
        n = n * 10 + (c - u'0');
        ++cifras;
        if (decimales >= 0) ++decimales;
    }
    if (cifras > 15) return false;
    valor = decimales > 0 ? static_cast<double>(n) / kPotencias[decimales] : static_cast<double>(n);
    return true;
}

// The value a column adds to the numeric half: an integer as it is, a text
// of digits alone read directly, anything else by the number rules.
double valorNumerico(const QVariant& v) {
    if (v.isNull()) return 0;
    if (esEntero(v)) return static_cast<double>(v.toLongLong());
    if (v.typeId() == QMetaType::Double) {
        qint64 n;
        int k;
        const double d = *static_cast<const double*>(v.constData());
        if (decimalCorto(d, n, k)) return d;
    }
    const QString t = textoColumna(v);
    if (double d; decimalSimple(t, d)) return d;
    return texto::EsNumerico(t) ? texto::Val(t) : 0;
}

// The character half of one column: plain ASCII read as it is, any other
// text through its Windows-1252 bytes.
qint64 sumaCaracteres(const QString& t) {
    qint64 suma = 0;
    bool ascii = true;
    for (qsizetype p = 0; p < t.size(); ++p) {
        const char16_t c = t[p].unicode();
        if (c >= 0x80) {
            ascii = false;
            break;
        }
        suma += c * PesosControl[p % 10];
    }
    if (ascii) return suma;
    suma = 0;
    const QByteArray b = texto::A1252(t);
    for (qsizetype p = 0; p < b.size(); ++p)
        suma += static_cast<unsigned char>(b[p]) * PesosControl[p % 10];
    return suma;
}

// Last three digits of the rounded absolute value.
QString tresDigitos(double suma) {
    // Below 10^15 the rounding works on a decimal form within a unit of its
    // last (15th) digit of the sum, a * 10^-14 at most: a whole number, or a
    // fraction farther than that from a half, rounds as the sum itself.
    const double a = std::fabs(suma);
    const double entera = std::floor(a);
    const double fraccion = a - entera;
    const double redondeada = a < 1e15 && (fraccion == 0 || std::fabs(fraccion - 0.5) > a * 1e-14)
                                  ? entera + (fraccion > 0.5 ? 1 : 0)
                                  : std::fabs(texto::Redondea(suma));
    const double resto = std::fmod(redondeada, 1000.0);
    return QString::number(static_cast<int>(resto)).rightJustified(3, '0');
}

}  // namespace

QString CalculaControl(const QVariantList& fila, int n) {
    const int columnas = static_cast<int>(fila.size());
    if (n < 0 || n > columnas) throw ElementoNoEncontrado();

    double numerica = 0;
    for (int i = 0; i < n; ++i) numerica += valorNumerico(fila[i]);

    qint64 caracteres = 0;
    for (int i = n; i <= columnas - 2; ++i) caracteres += sumaCaracteres(textoColumna(fila[i]));
    return tresDigitos(numerica) + QString::number(caracteres % 1000).rightJustified(3, '0');
}

QString CalculaControl(const Recordset& rs, int n) {
    QVariantList fila;
    for (int i = 0; i < rs.columnas(); ++i) fila << rs.valor(i);
    return CalculaControl(fila, n);
}

}  // namespace datos
