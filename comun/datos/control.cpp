#include "comun/datos/control.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <type_traits>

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

QString textoColumna(const QVariant& v) {
    if (v.isNull()) return QString();
    if (esEntero(v)) return QString::number(v.toLongLong());
    switch (v.typeId()) {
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

// A text of digits with at most one point between them and 15 digits in
// all, read exactly: n / 10^k is the nearest double to it, as the general
// parse gives.
template <typename Caracter>
bool decimalSimple(const Caracter* t, qsizetype largo, double& valor) {
    static constexpr double kPotencias[16] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (largo == 0 || largo > 16) return false;
    auto cifra = [t](qsizetype i) { return t[i] >= '0' && t[i] <= '9'; };
    qint64 n = 0;
    qsizetype i = 0;
    for (; i < largo && cifra(i); ++i) n = n * 10 + (t[i] - '0');
    int decimales = 0;
    if (i < largo) {
        // one point with digits on both sides, then nothing but digits
        if (t[i] != '.' || i == 0 || i == largo - 1) return false;
        const qsizetype punto = i++;
        for (; i < largo && cifra(i); ++i) n = n * 10 + (t[i] - '0');
        if (i < largo) return false;
        decimales = static_cast<int>(largo - punto - 1);
    }
    if (largo - (decimales > 0 ? 1 : 0) > 15) return false;
    valor = decimales > 0 ? static_cast<double>(n) / kPotencias[decimales] : static_cast<double>(n);
    return true;
}

bool decimalSimple(const QString& t, double& valor) {
    return decimalSimple(t.utf16(), t.size(), valor);
}

// A text that no number rule reads as one: a character that is neither a
// digit, a sign, a separator, an exponent letter nor a blank, and no "&"
// (the radix prefixes) to make letters digits.
template <typename Caracter>
bool nuncaNumero(const Caracter* t, qsizetype largo) {
    bool ajeno = false;
    for (qsizetype i = 0; i < largo; ++i) {
        const auto c = t[i];
        if (c == '&' || static_cast<std::make_unsigned_t<Caracter>>(c) >= 0x80) return false;
        if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '+' || c == '-' || c == '(' ||
            c == ')' || c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == ' ' ||
            (c >= '\t' && c <= '\r'))
            continue;
        ajeno = true;
    }
    return ajeno;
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
    if (nuncaNumero(t.utf16(), t.size())) return 0;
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
int tresDigitos(double suma) {
    // Below 10^15 the rounding works on a decimal form within a unit of its
    // last (15th) digit of the sum, a * 10^-14 at most: a whole number, or a
    // fraction farther than that from a half, rounds as the sum itself.
    const double a = std::fabs(suma);
    const double entera = std::floor(a);
    const double fraccion = a - entera;
    const double redondeada = a < 1e15 && (fraccion == 0 || std::fabs(fraccion - 0.5) > a * 1e-14)
                                  ? entera + (fraccion > 0.5 ? 1 : 0)
                                  : std::fabs(texto::Redondea(suma));
    // a whole number below 2^63 keeps its last digits as an integer
    if (redondeada < 9e18) return static_cast<int>(static_cast<qint64>(redondeada) % 1000);
    return static_cast<int>(std::fmod(redondeada, 1000.0));
}

// The six characters of the value.
void seisCaracteres(double numerica, qint64 caracteres, char t[6]) {
    const int a = tresDigitos(numerica), c = static_cast<int>(caracteres % 1000);
    t[0] = char('0' + a / 100);
    t[1] = char('0' + a / 10 % 10);
    t[2] = char('0' + a % 10);
    t[3] = char('0' + c / 100);
    t[4] = char('0' + c / 10 % 10);
    t[5] = char('0' + c % 10);
}

}  // namespace

QString CalculaControl(const QVariantList& fila, int n) {
    const int columnas = static_cast<int>(fila.size());
    if (n < 0 || n > columnas) throw ElementoNoEncontrado();

    double numerica = 0;
    for (int i = 0; i < n; ++i) numerica += valorNumerico(fila[i]);

    qint64 caracteres = 0;
    for (int i = n; i <= columnas - 2; ++i) caracteres += sumaCaracteres(textoColumna(fila[i]));
    char t[6];
    seisCaracteres(numerica, caracteres, t);
    return QString::fromLatin1(t, 6);
}

QString CalculaControl(const Recordset& rs, int n) {
    QVariantList fila;
    for (int i = 0; i < rs.columnas(); ++i) fila << rs.valor(i);
    return CalculaControl(fila, n);
}

// ---- the same routine over the values of a row being written (SQLite's)

namespace {

// A value as the layer reads a column into a row (Recordset).
QVariant variante(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                              sqlite3_value_bytes(v)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)),
                                       sqlite3_value_bytes(v)));
        default:
            return QVariant();
    }
}

// The column's text as textoColumna gives it, read in place when the value
// is a plain ASCII text (the common one); false for any other value.
struct TextoAscii {
    const char* p = nullptr;
    int n = 0;
    char fecha[8];
};

bool textoAscii(const char* s, int n, TextoAscii& t) {
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    auto d = [s](int i) { return s[i] >= '0' && s[i] <= '9'; };
    const bool fecha = (n == 10 || n == 19) && d(0) && d(1) && d(2) && d(3) && s[4] == '-' &&
                       d(5) && d(6) && s[7] == '-' && d(8) && d(9) &&
                       (n == 10 || (s[10] == ' ' && d(11) && d(12) && s[13] == ':' && d(14) &&
                                    d(15) && s[16] == ':' && d(17) && d(18)));
    if (fecha) {
        const char ymd[8] = {s[0], s[1], s[2], s[3], s[5], s[6], s[8], s[9]};
        std::copy(ymd, ymd + 8, t.fecha);
        t.p = t.fecha;
        t.n = 8;
        return true;
    }
    int a = 0, b = n;
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    t.p = s + a;
    t.n = b - a;
    return true;
}

// Whole numbers: the order of the additions does not matter, so the
// weights go ten characters at a time. `bits` gathers the bytes' bits, so a
// caller learns in the same pass whether all of them were ASCII.
qint64 sumaAscii(const char* p, int n, unsigned& bits) {
    qint64 suma = 0;
    unsigned b = 0;
    int i = 0;
    for (; i + 10 <= n; i += 10)
        for (int w = 0; w < 10; ++w) {
            const unsigned c = static_cast<unsigned char>(p[i + w]);
            b |= c;
            suma += c * PesosControl[w];
        }
    for (int w = 0; i < n; ++i, ++w) {
        const unsigned c = static_cast<unsigned char>(p[i]);
        b |= c;
        suma += c * PesosControl[w];
    }
    bits = b;
    return suma;
}

qint64 sumaAscii(const char* p, int n) {
    unsigned bits;
    return sumaAscii(p, n, bits);
}

// The character half of a plain ASCII text, read in place in one pass;
// false for any other text.
bool sumaTextoAscii(const char* s, int n, qint64& suma) {
    if (n == 10 || n == 19) {
        // a date's shape is all ASCII: the general reading settles it
        TextoAscii t;
        if (!textoAscii(s, n, t)) return false;
        suma = sumaAscii(t.p, t.n);
        return true;
    }
    int a = 0, b = n;
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    unsigned bits;
    suma = sumaAscii(s + a, b - a, bits);
    return bits < 0x80;
}

// A text value's bytes (its text first, then its length, as SQLite asks).
const char* bytesTexto(sqlite3_value* v, int& n) {
    const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    n = sqlite3_value_bytes(v);
    return s;
}

double valorNumerico(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_value_int64(v));
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            qint64 n;
            int k;
            if (decimalCorto(d, n, k)) return d;
            break;
        }
        case SQLITE_TEXT: {
            int n;
            const char* s = bytesTexto(v, n);
            double d;
            // digits and a point only: ASCII, no date, nothing to trim
            if (decimalSimple(s, n, d)) return d;
            if (n != 10 && n != 19) {
                // no date's length: the text trimmed of blanks, read in place
                int a = 0, b = n;
                while (a < b && s[a] == ' ') ++a;
                while (b > a && s[b - 1] == ' ') --b;
                if ((a > 0 || b < n) && decimalSimple(s + a, b - a, d)) return d;
                if (nuncaNumero(s + a, b - a)) return 0;
                break;
            }
            TextoAscii t;
            if (textoAscii(s, n, t)) {
                if (decimalSimple(t.p, t.n, d)) return d;
                if (nuncaNumero(t.p, t.n)) return 0;
            }
            break;
        }
        default:
            break;
    }
    return valorNumerico(variante(v));
}

qint64 sumaCaracteres(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER: {
            char b[24];
            const auto r = std::to_chars(b, b + sizeof b, sqlite3_value_int64(v));
            return sumaAscii(b, static_cast<int>(r.ptr - b));
        }
        case SQLITE_FLOAT:
            return sumaCaracteres(textoDoble(sqlite3_value_double(v)));
        case SQLITE_TEXT: {
            int n;
            const char* s = bytesTexto(v, n);
            if (qint64 suma; sumaTextoAscii(s, n, suma)) return suma;
            break;
        }
        default:
            break;
    }
    return sumaCaracteres(textoColumna(variante(v)));
}

// calculacontrol(n, column 1, ..., the column before cNumero).
void calculaControl(sqlite3_context* c, int argumentos, sqlite3_value** a) {
    if (argumentos < 1 || sqlite3_value_type(a[0]) != SQLITE_INTEGER)
        return sqlite3_result_error(c, "calculacontrol: falta el número de columnas", -1);
    // the row's columns are a[1] .. a[argumentos - 1], then cNumero (never read)
    const int columnas = argumentos;
    const sqlite3_int64 n = sqlite3_value_int64(a[0]);
    if (n < 0 || n > columnas)
        return sqlite3_result_error(c, "calculacontrol: demasiadas columnas numéricas", -1);
    double numerica = 0;
    for (int i = 0; i < n && i < columnas - 1; ++i) numerica += valorNumerico(a[1 + i]);
    qint64 caracteres = 0;
    for (int i = static_cast<int>(n); i <= columnas - 2; ++i)
        caracteres += sumaCaracteres(a[1 + i]);
    char t[6];
    seisCaracteres(numerica, caracteres, t);
    sqlite3_result_text(c, t, 6, SQLITE_TRANSIENT);
}

}  // namespace

void RegistraCalculaControl(sqlite3* db) {
    sqlite3_create_function_v2(db, "calculacontrol", -1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               calculaControl, nullptr, nullptr, nullptr);
}

}  // namespace datos
