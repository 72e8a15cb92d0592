/*
 * Turns texts, doubles and stored values into amounts counted in 64-bit ten-thousandths, and
 * writes them back as text. Products and long texts are worked out in __int128 and checked against
 * the 64-bit range before narrowing. A result that does not fit sets desborde_, which sums and
 * products carry along, so a caller can test desbordada once at the end of a chain. Reading and
 * products round half to even, while redondea rounds half away from zero. Box amounts, at the end,
 * are doubles: the text is formatted first and the number at its start is taken.
 */
#include "comun/texto/montos.h"

#include <cmath>
#include <limits>

#include "comun/texto/texto.h"

namespace texto {

namespace {

constexpr double kMaximo = 922337203685477.5807;

// Divides by 10^n rounding half to even (n >= 1).
std::int64_t divideParEntero(__int128 valor, std::int64_t divisor) {
    // Works on the magnitude, because % keeps the dividend's sign and a negative remainder would
    // fail the half test. With divisor 10000, 25000 is a tie on an even 2 and stays 2; 35000 goes
    // to 4 and -35000 to -4.
    const bool negativo = valor < 0;
    if (negativo) valor = -valor;
    __int128 q = valor / divisor;
    const __int128 r = valor % divisor;
    if (r * 2 > divisor || (r * 2 == divisor && (q & 1))) ++q;
    return static_cast<std::int64_t>(negativo ? -q : q);
}

bool cabe(__int128 v) {
    return v >= std::numeric_limits<std::int64_t>::min() &&
           v <= std::numeric_limits<std::int64_t>::max();
}

}  // namespace

Moneda Moneda::DesdeDouble(double valor) {
    Moneda m;
    // A NaN compares false with kMaximo, so without isfinite it would reach llround.
    if (!std::isfinite(valor) || std::fabs(valor) > kMaximo) {
        m.desborde_ = true;
        return m;
    }
    // Through the decimal form, so 0.1 is 1000 ten-thousandths and not the
    // binary neighbour's.
    const double r = RedondeaPar(valor, 4);
    m.v_ = std::llround(r * kEscala);
    return m;
}

Moneda Moneda::Val(const QString& s) {
    // Read in place: blanks, tabs and line feeds are skipped wherever they
    // are, as if taken out first.
    const QChar* p = s.constData();
    const qsizetype n = s.size();
    // The common case, a few plain digits (imports read one per field).
    if (n <= 14) {
        // Fourteen digits times 10000 stay under 10^18 and fit 64 bits; fifteen could pass the
        // limit. An empty text gives 0 here. Any other character leaves k short of n, and the full
        // reading below starts again from the beginning.
        std::int64_t v = 0;
        qsizetype k = 0;
        for (; k < n && p[k] >= u'0' && p[k] <= u'9'; ++k) v = v * 10 + (p[k].unicode() - u'0');
        if (k == n) return DesdeUnidades(v * kEscala);
    }
    qsizetype i = 0;
    auto salta = [&] {
        while (i < n && (p[i] == u' ' || p[i] == u'\t' || p[i] == u'\n')) ++i;
    };
    salta();
    if (i < n && p[i] == u'&') return DesdeDouble(texto::Val(s));

    bool negativo = false;
    if (i < n && (p[i] == u'-' || p[i] == u'+')) negativo = p[i++] == u'-';
    __int128 entero = 0;
    bool punto = false, desborde = false;
    int decimales = 0;
    // The digits past the fourth decimal: the first, and whether another is
    // not zero.
    QChar primera;
    bool hayResto = false, otraCifra = false;
    for (;; ++i) {
        salta();
        if (i >= n) break;
        const QChar c = p[i];
        if (c >= u'0' && c <= u'9') {
            if (!punto) {
                entero = entero * 10 + (c.unicode() - u'0');
                // The 2^100 limit leaves room for the four more steps of ten that the decimals
                // take, so entero cannot overflow. Digits are still walked after the flag is set,
                // to find whether an exponent follows.
                if (entero > static_cast<__int128>(1) << 100) desborde = true, entero = 0;
            } else if (decimales < 4) {
                entero = entero * 10 + (c.unicode() - u'0');
                ++decimales;
            } else if (!hayResto) {
                primera = c;
                hayResto = true;
            } else {
                otraCifra = otraCifra || c != u'0';
            }
        } else if (c == u'.' && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    // An exponent moves the point, so the digits gathered so far, and any desborde they set, are
    // dropped and the whole text is read again as a double.
    if (i < n && (p[i] == u'E' || p[i] == u'e' || p[i] == u'D' || p[i] == u'd'))
        return DesdeDouble(texto::Val(s));

    // Brings entero to ten-thousandths: "7.5" arrives as 75 with one decimal and leaves as 75000.
    for (; decimales < 4; ++decimales) entero *= 10;
    // Half to even on the dropped digits.
    if (hayResto) {
        // "0.00015" is a tie on an odd 1 and gives 2, "0.00005" a tie on 0 and stays 0; in
        // "0.000051" the later 1 lifts it over the half and gives 1.
        const bool masDeMedio = primera > u'5' || (primera == u'5' && otraCifra);
        const bool medio = primera == u'5' && !masDeMedio;
        if (masDeMedio || (medio && (entero & 1))) ++entero;
    }
    Moneda m;
    if (negativo) entero = -entero;
    if (desborde || !cabe(entero)) {
        m.desborde_ = true;
        return m;
    }
    m.v_ = static_cast<std::int64_t>(entero);
    return m;
}

// A text that EsNumerico refuses leaves *m as it was; a number too large also returns false, but
// with *m written and flagged.
bool Moneda::Convierte(const QString& s, Moneda* m) {
    if (!EsNumerico(s)) return false;
    QString t = s.trimmed();
    if (t.startsWith(u'&')) {
        *m = DesdeDouble(texto::Val(t));
        return !m->desbordada();
    }
    bool negativo = false;
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negativo = true;
        t = t.mid(1, t.size() - 2);
    }
    // Val stops at a comma, so "1,500" would read as 1 if it stayed.
    t.remove(u',');
    Moneda v = Val(t);
    if (negativo) v = -v;
    *m = v;
    return !v.desbordada();
}

Moneda Moneda::DesdeVariant(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool: {
            const __int128 e = static_cast<__int128>(v.toLongLong()) * kEscala;
            Moneda m;
            if (!cabe(e))
                m.desborde_ = true;
            else
                m.v_ = static_cast<std::int64_t>(e);
            return m;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return DesdeDouble(v.toDouble());
        default:
            return Val(v.toString());
    }
}

QString Moneda::aTexto() const {
    QString r;
    aTexto(r);
    return r;
}

void Moneda::aTexto(QString& destino) const {
    char b[kLargoTexto];
    char* fin = b + sizeof b;
    char* q = aTexto(fin);
    destino.resize(fin - q);
    for (QChar* d = destino.data(); q < fin; ++q, ++d) *d = QLatin1Char(*q);
}

char* Moneda::aTexto(char* fin) const {
    const bool negativo = v_ < 0;
    // Negated as unsigned, since the lowest int64 has no positive counterpart.
    unsigned long long a =
        negativo ? 0ULL - static_cast<unsigned long long>(v_) : static_cast<unsigned long long>(v_);
    // sign, up to 15 digits, ".", 4 decimals
    char* q = fin;
    unsigned long long f = a % kEscala;
    a /= kEscala;
    if (f) {
        // cifras keeps the zeros after the point: for -0.005, f is 50, becomes 5 with three digits
        // left, and is written as 005.
        int cifras = 4;
        while (f % 10 == 0) f /= 10, --cifras;
        for (; cifras > 0; --cifras, f /= 10) *--q = char('0' + f % 10);
        *--q = '.';
    }
    // Runs at least once, so 0.25 gets its leading "0" and zero itself is "0".
    do {
        *--q = char('0' + a % 10);
        a /= 10;
    } while (a);
    if (negativo) *--q = '-';
    return q;
}

Moneda Moneda::redondea(int decimales) const {
    if (decimales >= 4) return *this;
    if (decimales < 0) decimales = 0;
    // paso is the size of one kept unit: for two decimals 100, so 26750 (2.675) has quotient 267
    // and remainder 50, and goes up to 26800.
    std::int64_t paso = 1;
    for (int k = decimales; k < 4; ++k) paso *= 10;
    const bool negativo = v_ < 0;
    __int128 a = negativo ? -static_cast<__int128>(v_) : v_;
    __int128 q = a / paso;
    if ((a % paso) * 2 >= paso) ++q;
    __int128 r = q * paso;
    if (negativo) r = -r;
    // Copied from *this so that an earlier overflow stays flagged; rounding up near the top of the
    // range can set it too.
    Moneda m = *this;
    if (!cabe(r))
        m.desborde_ = true;
    else
        m.v_ = static_cast<std::int64_t>(r);
    return m;
}

Moneda& Moneda::operator+=(const Moneda& o) {
    // Once flagged, the || stops before the addition and v_ no longer changes.
    desborde_ = desborde_ || o.desborde_ || __builtin_add_overflow(v_, o.v_, &v_);
    return *this;
}

Moneda& Moneda::operator-=(const Moneda& o) {
    desborde_ = desborde_ || o.desborde_ || __builtin_sub_overflow(v_, o.v_, &v_);
    return *this;
}

Moneda operator*(const Moneda& a, const Moneda& b) {
    const __int128 p = static_cast<__int128>(a.v_) * b.v_;
    Moneda m;
    m.desborde_ = a.desborde_ || b.desborde_;
    const __int128 limite =
        static_cast<__int128>(std::numeric_limits<std::int64_t>::max()) * Moneda::kEscala;
    // Within this limit the rounded quotient fits 64 bits, so divideParEntero can narrow it
    // without a check.
    if (p > limite || p < -limite) {
        m.desborde_ = true;
        return m;
    }
    m.v_ = divideParEntero(p, Moneda::kEscala);
    return m;
}

// ---------------------------------------------------------------- boxes
double Monto(const QString& t) { return Monto(t, QString::fromLatin1(MascaraEdicion)); }

// Val alone would read "1,234" as 1 and "(1,234)" as 0; Format first removes the commas and turns
// brackets into a sign.
double Monto(const QString& t, const QString& mascara) { return Val(Format(QVariant(t), mascara)); }

double EnteroCasilla(const QString& t) {
    if (Trim(t).isEmpty()) return 0;
    return Monto(t, QString::fromLatin1(MascaraEntero));
}

bool ValorVacio(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return true;
    const QString s = v.toString();
    // Tested before Trim and only for a single character: Trim takes blanks alone, so two TABs
    // count as a value.
    if (s.size() == 1 && (s[0] == u'\t' || s[0] == u'\n' || s[0] == u'\r')) return true;
    const QString t = Trim(s);
    return t.isEmpty() || t == QLatin1String("________");
}

QString Str(double valor) {
    const QString t = NumeroATexto(valor);
    return t.startsWith(QLatin1Char('-')) ? t : QLatin1Char(' ') + t;
}

// The mask has no required digit, so an empty or zero UIT gives the empty text, not "0".
QString MontoEnUIT(const QString& uit, int veces) {
    return Format(Val(uit) * veces, QStringLiteral("#,###,###"));
}

}  // namespace texto
