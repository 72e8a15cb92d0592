#include "comun/texto/texto.h"

#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace texto {

namespace {

bool esBlanco(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

double aDoble(const QString& s, bool* ok = nullptr) {
    bool bien = false;
    const double v = QLocale::c().toDouble(s, &bien);
    if (ok) *ok = bien;
    return bien ? v : 0.0;
}

// Digits of a "&H"/"&O" literal as the platform reads them: up to four hex
// (six octal) digits are a 16-bit integer, longer ones a 32-bit integer.
double valorRadix(const QString& digitos, int base) {
    if (digitos.isEmpty()) return 0.0;
    bool ok = false;
    const quint64 v = digitos.toULongLong(&ok, base);
    if (!ok) return 0.0;
    const bool corto = base == 16 ? digitos.size() <= 4 : v <= 0xFFFF;
    if (corto) return static_cast<double>(static_cast<qint16>(static_cast<quint16>(v)));
    return static_cast<double>(static_cast<qint32>(static_cast<quint32>(v)));
}

// Plain digits, or digits on both sides of one point, in at most 15
// characters: at most 15 digits and 14 places make the whole digits and the
// power of ten exact doubles, so their one rounded division is the correctly
// rounded value, the one the general parse gives. False for any other text.
template <typename Vista>
bool numeroSimple(Vista s, double& valor) {
    const qsizetype n = s.size();
    if (n == 0 || n > 15) return false;
    qint64 v = 0;
    qsizetype i = 0, punto = -1;
    for (; i < n; ++i) {
        const QChar c(s[i]);
        if (c >= u'0' && c <= u'9')
            v = v * 10 + (c.unicode() - u'0');
        else if (c == u'.' && punto < 0 && i > 0 && i + 1 < n)
            punto = i;
        else
            return false;
    }
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    valor = punto < 0 ? double(v) : double(v) / kPotencias[n - 1 - punto];
    return true;
}

}  // namespace

// ---------------------------------------------------------------- Val

bool ValSimple(QLatin1StringView s, double& valor) { return numeroSimple(s, valor); }

double Val(const QString& s) {
    // The common cases, plain digits (imports read one per field) and
    // stored amounts, are read exactly without the general parse.
    double v;
    if (numeroSimple(QStringView(s), v)) return v;
    // Blanks, tabs and line feeds are skipped wherever they are; a carriage
    // return is not one of them and ends the number.
    QString t;
    t.reserve(s.size());
    for (QChar c : s)
        if (c != u' ' && c != u'\t' && c != u'\n') t.append(c);

    if (t.size() >= 2 && t[0] == u'&') {
        const QChar p = t[1].toUpper();
        int base = 0;
        int i = 2;
        if (p == u'H')
            base = 16;
        else if (p == u'O')
            base = 8;
        else if (p.isDigit()) {
            base = 8;
            i = 1;
        }
        if (base) {
            QString dig;
            for (; i < t.size(); ++i) {
                const QChar c = t[i];
                const bool vale = base == 16 ? isxdigit(c.toLatin1()) && c.unicode() < 128
                                             : (c >= u'0' && c <= u'7');
                if (!vale) break;
                dig.append(c);
            }
            return valorRadix(dig, base);
        }
        return 0.0;
    }

    QString n;
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) n.append(t[i++]);
    bool digitos = false, punto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            n.append(c);
            digitos = true;
        } else if (c == u'.' && !punto) {
            n.append(c);
            punto = true;
        } else
            break;
    }
    if (!digitos) return 0.0;
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e' || t[i] == u'D' || t[i] == u'd')) {
        QString e = QStringLiteral("e");
        int j = i + 1;
        if (j < t.size() && (t[j] == u'-' || t[j] == u'+')) e.append(t[j++]);
        bool hay = false;
        for (; j < t.size() && t[j] >= u'0' && t[j] <= u'9'; ++j) {
            e.append(t[j]);
            hay = true;
        }
        if (hay) n.append(e);
    }
    if (n.endsWith(u'.')) n.chop(1);
    return aDoble(n);
}

// ---------------------------------------------------------------- numbers in text

namespace {

// A box's shown amount: digits grouped by commas from the first digit on,
// with at most 15 digits in all and, after one point, digits only. Read as
// the general parse below reads it (the commas skipped), exactly as
// numeroSimple reads its digits. False for any other text.
bool numeroConComas(const QString& s, double& valor) {
    const qsizetype n = s.size();
    if (n == 0 || s[0] < u'0' || s[0] > u'9') return false;
    qint64 v = 0;
    int digitos = 0, lugares = 0;
    bool punto = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            if (++digitos > 15) return false;
            v = v * 10 + (c.unicode() - u'0');
            if (punto) ++lugares;
        } else if (c == u',' && !punto)
            continue;
        else if (c == u'.' && !punto && i + 1 < n)
            punto = true;
        else
            return false;
    }
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    valor = lugares == 0 ? double(v) : double(v) / kPotencias[lugares];
    return true;
}

// Reads a whole text as a number the way the platform converts a text for
// Format and IsNumeric: surrounding blanks, a leading sign or brackets for a
// negative, "," anywhere among the whole digits, "." decimals, an exponent,
// or a "&H"/"&O" literal.
bool numeroDeTexto(const QString& s, double& valor) {
    if (numeroSimple(s, valor) || numeroConComas(s, valor)) return true;
    int a = 0, b = s.size();
    while (a < b && esBlanco(s[a])) ++a;
    while (b > a && esBlanco(s[b - 1])) --b;
    if (a == b) return false;
    QString t = s.mid(a, b - a);

    if (t.startsWith(u'&')) {
        if (t.size() < 3) return false;
        const QChar p = t[1].toUpper();
        const int base = p == u'H' ? 16 : p == u'O' ? 8 : 0;
        if (!base) return false;
        const QString dig = t.mid(2);
        for (QChar c : dig) {
            const bool vale = base == 16 ? (c.unicode() < 128 && isxdigit(c.toLatin1()))
                                         : (c >= u'0' && c <= u'7');
            if (!vale) return false;
        }
        valor = valorRadix(dig, base);
        return true;
    }

    bool negativo = false;
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negativo = true;
        t = t.mid(1, t.size() - 2).trimmed();
    } else if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t[0] == u'-';
        t = t.mid(1).trimmed();
    }
    QString n;
    int i = 0;
    bool digitos = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            n.append(c);
            digitos = true;
        } else if (c == u',' && digitos)
            continue;
        else
            break;
    }
    if (i < t.size() && t[i] == u'.') {
        n.append(u'.');
        for (++i; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
            n.append(t[i]);
            digitos = true;
        }
    }
    if (!digitos) return false;
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e' || t[i] == u'D' || t[i] == u'd')) {
        n.append(u'e');
        ++i;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) n.append(t[i++]);
        bool hay = false;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
            n.append(t[i]);
            hay = true;
        }
        if (!hay) return false;
    }
    if (i != t.size()) return false;
    if (n.endsWith(u'.')) n.chop(1);
    bool ok = false;
    const double v = aDoble(n, &ok);
    if (!ok) return false;
    valor = negativo ? -v : v;
    return true;
}

}  // namespace

bool EsNumerico(const QString& s) {
    // Plain digits between blanks, the common field, need no conversion.
    qsizetype a = 0, b = s.size();
    while (a < b && esBlanco(s[a])) ++a;
    while (b > a && esBlanco(s[b - 1])) --b;
    if (b > a && b - a <= 15) {
        qsizetype i = a;
        while (i < b && s[i] >= u'0' && s[i] <= u'9') ++i;
        if (i == b) return true;
    }
    double v;
    return numeroDeTexto(s, v);
}

// ---------------------------------------------------------------- rounding

namespace {

// A non-negative number as its decimal digits rounded to `decimales`
// places: `entero` without leading zeros ("" for zero), `fraccion` with
// exactly max(decimales, 0) digits. Works on the 15-significant-digit form.
struct Decimal {
    QString entero;
    QString fraccion;
    bool cero() const {
        for (QChar c : entero)
            if (c != u'0') return false;
        for (QChar c : fraccion)
            if (c != u'0') return false;
        return true;
    }
};

Decimal redondeaDecimal(double absoluto, int decimales, bool par) {
    Decimal r;
    const int nf = std::max(decimales, 0);
    if (!(absoluto > 0) || !std::isfinite(absoluto)) {
        r.fraccion = QString(nf, u'0');
        return r;
    }
    if (decimales >= 0 && absoluto < 1e15 && std::floor(absoluto) == absoluto) {
        // a whole number's 15-digit form is its own digits: nothing to round
        r.entero = QString::number(static_cast<qint64>(absoluto));
        r.fraccion = QString(nf, u'0');
        return r;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", absoluto);
    // buf: d.dddddddddddddde[+-]XX
    std::string dig;
    dig.push_back(buf[0]);
    dig.append(buf + 2, 14);
    const int exp = std::atoi(buf + 17);
    // dig represents 0.d1d2... x 10^(exp+1); keep the digits before the cut.
    int guarda = exp + 1 + decimales;
    int puntoEn = exp + 1;  // digits before the decimal point in dig
    if (guarda < 15) {
        bool sube = false;
        if (guarda >= 0) {
            const char siguiente = dig[guarda];
            if (siguiente > '5')
                sube = true;
            else if (siguiente == '5') {
                bool resto = false;
                for (size_t k = guarda + 1; k < dig.size(); ++k)
                    if (dig[k] != '0') resto = true;
                if (!par || resto)
                    sube = true;
                else
                    sube = guarda > 0 && ((dig[guarda - 1] - '0') % 2 == 1);
            }
            dig.resize(guarda);
        } else {
            dig.clear();
        }
        if (guarda < 0) {
            // Every kept digit lies left of the first significant one.
            dig.clear();
            guarda = 0;
        }
        // Carry.
        if (sube) {
            int k = static_cast<int>(dig.size()) - 1;
            while (k >= 0 && dig[k] == '9') {
                dig[k] = '0';
                --k;
            }
            if (k >= 0)
                ++dig[k];
            else {
                dig.insert(dig.begin(), '1');
                ++puntoEn;
            }
        }
        if (dig.empty()) {
            r.fraccion = QString(nf, u'0');
            return r;
        }
        // Fill the digits dropped to the left of the point with zeros.
        const int hasta = puntoEn;  // length needed for the whole part
        while (static_cast<int>(dig.size()) < hasta) dig.push_back('0');
    }
    // Now split dig at puntoEn (may be <= 0 or beyond the digits).
    std::string ent, frac;
    if (puntoEn <= 0) {
        frac = std::string(-puntoEn, '0') + dig;
    } else if (puntoEn >= static_cast<int>(dig.size())) {
        ent = dig + std::string(puntoEn - dig.size(), '0');
    } else {
        ent = dig.substr(0, puntoEn);
        frac = dig.substr(puntoEn);
    }
    if (static_cast<int>(frac.size()) < nf)
        frac.append(nf - frac.size(), '0');
    else
        frac.resize(nf);
    size_t z = 0;
    while (z < ent.size() && ent[z] == '0') ++z;
    r.entero = QString::fromLatin1(ent.substr(z));
    r.fraccion = QString::fromLatin1(frac);
    return r;
}

double redondea(double valor, int decimales, bool par) {
    if (!std::isfinite(valor) || valor == 0) return valor;
    // Below 1e14 a whole number or a half has an exact 15-digit form: a
    // whole number stays, a half goes to the whole number the rule says.
    const double absoluto = std::fabs(valor);
    if (decimales >= 0 && absoluto < 1e14) {
        const double entero = std::floor(absoluto);
        if (entero == absoluto) return valor;
        if (decimales == 0 && absoluto - entero == 0.5) {
            const double r = par && std::fmod(entero, 2.0) == 0 ? entero : entero + 1;
            return r == 0 ? 0.0 : std::copysign(r, valor);
        }
    }
    const Decimal d = redondeaDecimal(std::fabs(valor), decimales, par);
    if (d.cero()) return 0.0;
    QString s = (valor < 0 ? QStringLiteral("-") : QString()) +
                (d.entero.isEmpty() ? QStringLiteral("0") : d.entero);
    if (!d.fraccion.isEmpty()) s += u'.' + d.fraccion;
    return aDoble(s);
}

}  // namespace

double Redondea(double valor, int decimales) { return redondea(valor, decimales, false); }
double RedondeaPar(double valor, int decimales) { return redondea(valor, decimales, true); }

// ---------------------------------------------------------------- Str / CStr

QString NumeroATexto(double valor) {
    if (std::isnan(valor)) return QStringLiteral("NaN");
    if (std::isinf(valor)) return valor < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (valor == 0) return QStringLiteral("0");
    // A whole number of up to 15 digits is written as its digits either way
    // (codes, counts, correlatives): no formatting pass.
    if (std::fabs(valor) < 1e15 && valor == std::trunc(valor))
        return QString::number(static_cast<qint64>(valor));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(valor));
    std::string dig;
    dig.push_back(buf[0]);
    dig.append(buf + 2, 14);
    const int exp = std::atoi(buf + 17);
    while (dig.size() > 1 && dig.back() == '0') dig.pop_back();
    std::string s = valor < 0 ? "-" : "";
    if (exp >= 15 || exp < -15) {
        // Exponent form as the platform writes it: 1.5E+16, 2E-17.
        s += dig.substr(0, 1);
        if (dig.size() > 1) s += "." + dig.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        s += e;
    } else if (exp < 0) {
        s += "0." + std::string(-exp - 1, '0') + dig;
    } else if (exp + 1 >= static_cast<int>(dig.size())) {
        s += dig + std::string(exp + 1 - dig.size(), '0');
    } else {
        s += dig.substr(0, exp + 1) + "." + dig.substr(exp + 1);
    }
    return QString::fromLatin1(s);
}

// ---------------------------------------------------------------- Format

namespace {

// One section of a number mask, split into its tokens.
struct Token {
    enum Tipo { Literal, Digito, Punto } tipo;
    QChar marca;      // '#' or '0' for Digito
    QString literal;  // for Literal
};

struct Seccion {
    std::vector<Token> entero;    // tokens before the decimal point
    std::vector<Token> fraccion;  // tokens after it
    bool punto = false;
    bool miles = false;
    bool porcentaje = false;
    int nEntero = 0, nFraccion = 0;
    int minEntero = 0, minFraccion = 0;
    bool vacia = true;
};

QStringList separaSecciones(const QString& m) {
    QStringList r;
    QString actual;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == u'\\' && i + 1 < m.size()) {
            actual += c;
            actual += m[++i];
        } else if (c == u'"') {
            const int fin = m.indexOf(u'"', i + 1);
            const int hasta = fin < 0 ? m.size() - 1 : fin;
            actual += m.mid(i, hasta - i + 1);
            i = hasta;
        } else if (c == u';') {
            r << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    r << actual;
    return r;
}

Seccion analiza(const QString& m) {
    Seccion s;
    s.vacia = m.isEmpty();
    auto lista = [&]() -> std::vector<Token>& { return s.punto ? s.fraccion : s.entero; };
    auto literal = [&](const QString& t) {
        auto& l = lista();
        if (!l.empty() && l.back().tipo == Token::Literal)
            l.back().literal += t;
        else
            l.push_back({Token::Literal, QChar(), t});
    };
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == u'#' || c == u'0') {
            lista().push_back({Token::Digito, c, QString()});
        } else if (c == u'.' && !s.punto) {
            s.punto = true;
        } else if (c == u',' && !s.punto) {
            s.miles = true;
        } else if (c == u'\\' && i + 1 < m.size()) {
            literal(QString(m[++i]));
        } else if (c == u'"') {
            const int fin = m.indexOf(u'"', i + 1);
            const int hasta = fin < 0 ? m.size() : fin;
            literal(m.mid(i + 1, hasta - i - 1));
            i = hasta;
        } else {
            if (c == u'%') s.porcentaje = true;
            literal(QString(c));
        }
    }
    int primerCero = -1, k = 0;
    for (const Token& t : s.entero)
        if (t.tipo == Token::Digito) {
            if (t.marca == u'0' && primerCero < 0) primerCero = k;
            ++k;
        }
    s.nEntero = k;
    s.minEntero = primerCero < 0 ? 0 : k - primerCero;
    k = 0;
    for (const Token& t : s.fraccion)
        if (t.tipo == Token::Digito) {
            ++k;
            if (t.marca == u'0') s.minFraccion = k;
        }
    s.nFraccion = k;
    return s;
}

QString agrupa(const QString& d) {
    QString r;
    const int n = d.size();
    r.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += u',';
        r += d[i];
    }
    return r;
}

// Writes a non-negative number (already scaled for "%" and rounded to the
// section's decimals) through a section.
QString aplicaDecimal(const Seccion& s, const Decimal& d) {
    QString ent = d.entero;
    if (ent.size() < s.minEntero) ent = QString(s.minEntero - ent.size(), u'0') + ent;
    QString frac = d.fraccion;
    while (frac.size() > s.minFraccion && frac.endsWith(u'0')) frac.chop(1);

    QString r;
    r.reserve(2 * ent.size() + frac.size() + 16);
    // Whole part.
    if (s.nEntero == 0) {
        // No whole-number marks: the whole digits, if any, go before the point.
        for (const Token& t : s.entero) r += t.literal;
        r += ent;
    } else if (s.miles) {
        // The digit run (with its grouping) replaces the marks between the
        // first and the last one; literals outside stay where they are.
        int primero = -1, ultimo = -1;
        for (int i = 0; i < static_cast<int>(s.entero.size()); ++i)
            if (s.entero[i].tipo == Token::Digito) {
                if (primero < 0) primero = i;
                ultimo = i;
            }
        for (int i = 0; i < primero; ++i) r += s.entero[i].literal;
        r += agrupa(ent);
        for (int i = ultimo + 1; i < static_cast<int>(s.entero.size()); ++i)
            r += s.entero[i].literal;
    } else {
        // Digits fill the marks from the right; any surplus goes to the first.
        int quedan = ent.size();
        std::vector<QString> salida(s.entero.size());
        int primero = -1;
        for (int i = static_cast<int>(s.entero.size()) - 1; i >= 0; --i) {
            const Token& t = s.entero[i];
            if (t.tipo != Token::Digito) {
                salida[i] = t.literal;
                continue;
            }
            primero = i;
            if (quedan > 0) salida[i] = ent.mid(--quedan, 1);
        }
        if (quedan > 0 && primero >= 0) salida[primero] = ent.left(quedan) + salida[primero];
        for (const QString& p : salida) r += p;
    }
    if (s.punto) r += u'.';
    int k = 0;
    for (const Token& t : s.fraccion) {
        if (t.tipo == Token::Literal)
            r += t.literal;
        else {
            if (k < frac.size()) r += frac[k];
            ++k;
        }
    }
    return r;
}

QString aplica(const Seccion& s, double absoluto) {
    return aplicaDecimal(s, redondeaDecimal(absoluto, s.nFraccion, false));
}

// For a mask of "#" and "0" marks alone, how many digits it shows at least
// (the marks from the first "0" on); -1 for any other mask.
int soloDigitos(const QString& m) {
    int minimo = 0;
    for (QChar c : m) {
        if (c == u'0')
            ++minimo;
        else if (c == u'#' && minimo == 0)
            continue;
        else if (c == u'#')
            ++minimo;
        else
            return -1;
    }
    return m.isEmpty() ? -1 : minimo;
}

bool esMascaraFecha(const QString& m) {
    bool letra = false;
    for (QChar c : m) {
        const QChar l = c.toLower();
        if (c == u'#' || c == u'0') return false;
        if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's')
            letra = true;
    }
    return letra;
}

// What a mask is, parsed once: listings format every row through the same
// few masks. Nothing formats while the table is in use.
struct Forma {
    bool fecha = false;
    int minimo = -1;           // digit marks only: the digits shown at least
    std::vector<Seccion> sec;  // any other number mask
};

const Forma& forma(const QString& mascara) {
    thread_local QHash<QString, Forma> vistas;
    auto it = vistas.constFind(mascara);
    if (it == vistas.constEnd()) {
        if (vistas.size() >= 64) vistas.clear();
        Forma f;
        f.fecha = esMascaraFecha(mascara);
        if (!f.fecha) f.minimo = soloDigitos(mascara);
        if (!f.fecha && f.minimo < 0)
            for (const QString& p : separaSecciones(mascara)) f.sec.push_back(analiza(p));
        it = vistas.insert(mascara, std::move(f));
    }
    return *it;
}

}  // namespace

QString Format(double valor, const QString& mascara) {
    if (mascara.isEmpty()) return NumeroATexto(valor);
    const Forma& f = forma(mascara);
    if (f.fecha)
        // A number is a date serial: whole days since 30/12/1899, the
        // fraction the time of day.
        return FormatFechaHora(QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                                   .addSecs(static_cast<qint64>(std::llround(valor * 86400.0))),
                               mascara);
    if (!std::isfinite(valor)) return NumeroATexto(valor);
    if (const int minimo = f.minimo; minimo >= 0) {
        // digit marks only: the rounded whole digits, zeros up to the "0"
        // marks, a "-" before a value that does not round to zero
        Decimal d = redondeaDecimal(std::fabs(valor), 0, false);
        const bool negativo = valor < 0 && !d.cero();
        if (d.entero.size() < minimo) d.entero.prepend(QString(minimo - d.entero.size(), u'0'));
        return negativo ? u'-' + d.entero : d.entero;
    }

    const std::vector<Seccion>& sec = f.sec;

    const Seccion& positiva = sec[0];
    auto escala = [](const Seccion& s, double v) { return s.porcentaje ? v * 100 : v; };
    // Sign and zero are judged on the value as the first section shows it,
    // so a value that rounds to zero is shown as zero, never as "-0".
    const Decimal comoPositiva =
        redondeaDecimal(std::fabs(escala(positiva, valor)), positiva.nFraccion, false);
    const bool cero = comoPositiva.cero();
    const bool negativo = valor < 0 && !cero;

    if (cero && sec.size() >= 3 && !sec[2].vacia) return aplica(sec[2], 0);
    if (negativo) {
        if (sec.size() >= 2 && !sec[1].vacia)
            return aplica(sec[1], std::fabs(escala(sec[1], valor)));
        return u'-' + aplicaDecimal(positiva, comoPositiva);
    }
    // The value as the first section shows it, rounded once.
    return aplicaDecimal(positiva, comoPositiva);
}

QString Format(const QVariant& valor, const QString& mascara) {
    if (valor.isNull() || !valor.isValid()) {
        const QStringList partes = separaSecciones(mascara);
        // A fourth section is the text for a missing value.
        return partes.size() >= 4 ? aplica(analiza(partes[3]), 0) : QString();
    }
    switch (valor.typeId()) {
        case QMetaType::QDate:
            return esMascaraFecha(mascara) ? FormatFecha(valor.toDate(), mascara)
                                           : FechaADisplay(valor.toDate());
        case QMetaType::QDateTime:
            return esMascaraFecha(mascara) ? FormatFechaHora(valor.toDateTime(), mascara)
                                           : FechaADisplay(valor.toDateTime().date());
        case QMetaType::Bool:
            return Format(valor.toBool() ? -1.0 : 0.0, mascara);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return Format(valor.toDouble(), mascara);
        default:
            break;
    }
    const QString s = valor.toString();
    if (s.isEmpty()) return s;
    double v;
    if (numeroDeTexto(s, v)) return Format(v, mascara);
    if (esMascaraFecha(mascara)) {
        const QString t = s.trimmed();
        QDate d = FechaDesdeDisplay(t);
        if (d.isValid()) return FormatFecha(d, mascara);
        d = FechaDesdeIso(t);
        if (d.isValid()) {
            // A stored moment keeps its time of day.
            QTime h = QTime::fromString(t.mid(11), QStringLiteral("HH:mm:ss"));
            if (!h.isValid()) h = QTime::fromString(t.mid(11), QStringLiteral("HH:mm"));
            return FormatFechaHora(QDateTime(d, h.isValid() ? h : QTime(0, 0)), mascara);
        }
    }
    return s;
}

QString FormatFecha(const QDate& fecha, const QString& mascara) {
    // Only the day's fields are read: a local midnight would ask the zone
    // (a stat of its file) on every call.
    return FormatFechaHora(QDateTime(fecha, QTime(0, 0), Qt::UTC), mascara);
}

QString FormatFechaHora(const QDateTime& momento, const QString& mascara) {
    if (!momento.isValid()) return QString();
    const QDate fecha = momento.date();
    const QTime hora = momento.time();
    // Runs of one letter, or literal characters.
    struct Pieza {
        QChar letra;  // lower case; null for a literal
        int n;
        QString literal;
    };
    std::vector<Pieza> piezas;
    for (int i = 0; i < mascara.size();) {
        const QChar l = mascara[i].toLower();
        if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's') {
            int n = 1;
            while (i + n < mascara.size() && mascara[i + n].toLower() == l) ++n;
            piezas.push_back({l, n, QString()});
            i += n;
        } else if (mascara[i] == u'\\' && i + 1 < mascara.size()) {
            piezas.push_back({QChar(), 0, QString(mascara[i + 1])});
            i += 2;
        } else {
            piezas.push_back({QChar(), 0, QString(mascara[i])});
            ++i;
        }
    }
    auto dos = [](int v, int n) {
        return n >= 2 ? QString::number(v).rightJustified(2, u'0') : QString::number(v);
    };
    QString r;
    for (size_t k = 0; k < piezas.size(); ++k) {
        const Pieza& p = piezas[k];
        if (p.letra.isNull()) {
            r += p.literal;
            continue;
        }
        switch (p.letra.unicode()) {
            case u'd':
                r += dos(fecha.day(), p.n);
                break;
            case u'y':
                r += p.n >= 3 ? QString::number(fecha.year()).rightJustified(4, u'0')
                              : QString::number(fecha.year() % 100).rightJustified(2, u'0');
                break;
            case u'h':
                r += dos(hora.hour(), p.n);
                break;
            case u'n':
                r += dos(hora.minute(), p.n);
                break;
            case u's':
                r += dos(hora.second(), p.n);
                break;
            case u'm': {
                // Minutes right after hours or right before seconds, else month.
                auto vecina = [&](int paso) -> QChar {
                    for (int j = static_cast<int>(k) + paso;
                         j >= 0 && j < static_cast<int>(piezas.size()); j += paso)
                        if (!piezas[j].letra.isNull()) return piezas[j].letra;
                    return QChar();
                };
                const bool minutos = vecina(-1) == u'h' || vecina(1) == u's';
                r += dos(minutos ? hora.minute() : fecha.month(), p.n);
                break;
            }
        }
    }
    return r;
}

// ---------------------------------------------------------------- strings

QString Mid(const QString& s, int inicio, int largo) {
    // Positions before the first count as characters that do not exist.
    if (largo < 0)
        largo = s.size();
    else if (inicio < 1)
        largo += inicio - 1;
    if (inicio < 1) inicio = 1;
    if (largo <= 0) return QString();
    if (inicio > s.size()) return QString();
    return s.mid(inicio - 1, largo);
}

QString Left(const QString& s, int largo) { return largo <= 0 ? QString() : s.left(largo); }
QString Right(const QString& s, int largo) { return largo <= 0 ? QString() : s.right(largo); }

QString LTrim(const QString& s) {
    int a = 0;
    while (a < s.size() && s[a] == u' ') ++a;
    return s.mid(a);
}

QString RTrim(const QString& s) {
    int b = s.size();
    while (b > 0 && s[b - 1] == u' ') --b;
    return s.left(b);
}

bool IgualSinCasoMismoLargo(QStringView a, QStringView b) {
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y) continue;
        // a non-ASCII character may fold to an ASCII letter (the Kelvin sign)
        if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= u'A' && x <= u'Z') x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z') y += u'a' - u'A';
        if (x != y) return false;
    }
    return true;
}

QString Trim(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ') ++a;
    while (b > a && s[b - 1] == u' ') --b;
    return a == 0 && b == s.size() ? s : s.sliced(a, b - a);
}

int InStr(const QString& s, const QString& buscado, int inicio) {
    if (inicio < 1) inicio = 1;
    if (s.isEmpty() || inicio > s.size()) return 0;
    if (buscado.isEmpty()) return inicio;
    const int p = s.indexOf(buscado, inicio - 1, Qt::CaseSensitive);
    return p < 0 ? 0 : p + 1;
}

QString Space(int n) { return n <= 0 ? QString() : QString(n, u' '); }
QString String(int n, QChar c) { return n <= 0 ? QString() : QString(n, c); }

// Character by character, so that the length never changes ("ß" stays).
QString UCase(const QString& s) {
    // Most texts are upper case already: they are shared, not copied.
    const QChar* p = s.constData();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = p[i].unicode();
        if (u < 0x80 ? !(u >= u'a' && u <= u'z') : p[i].toUpper() == p[i]) continue;
        QString r = s;
        for (qsizetype j = i; j < r.size(); ++j) r[j] = r[j].toUpper();
        return r;
    }
    return s;
}

QString LCase(const QString& s) {
    QString r = s;
    for (QChar& c : r) c = c.toLower();
    return r;
}

// A text longer than the field keeps its first characters (LSet and RSet).
QString CampoIzquierda(const QString& s, int ancho) {
    if (ancho <= 0) return QString();
    return s.size() >= ancho ? s.left(ancho) : s + QString(ancho - s.size(), u' ');
}

QString CampoDerecha(const QString& s, int ancho) {
    if (ancho <= 0) return QString();
    return s.size() >= ancho ? s.left(ancho) : QString(ancho - s.size(), u' ') + s;
}

// ---------------------------------------------------------------- dates

QDate FechaDesdeDisplay(const QString& s) {
    // Read in place: imports check a date or two on every line.
    const QStringView t = QStringView(s).trimmed();
    int parte[3] = {};
    qsizetype i = 0;
    for (int k = 0; k < 3; ++k) {
        const qsizetype desde = i;
        for (; i < t.size() && t[i] != u'/'; ++i) {
            if (t[i] < u'0' || t[i] > u'9') return QDate();
            // more digits than a part takes fail below: no overflow to fear
            if (i - desde < 4) parte[k] = parte[k] * 10 + (t[i].unicode() - u'0');
        }
        const qsizetype n = i - desde;
        if (k < 2 ? (n < 1 || n > 2 || i == t.size()) : (n != 4 || i != t.size())) return QDate();
        ++i;
    }
    const QDate f(parte[2], parte[1], parte[0]);
    return f.isValid() ? f : QDate();
}

QString FechaADisplay(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate FechaDesdeIso(const QString& s) {
    const QString t = s.trimmed();
    if (t.size() < 10) return QDate();
    if (t.size() > 10 && t[10] != u' ' && t[10] != u'T') return QDate();
    return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString FechaAIso(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

namespace {
std::function<QDateTime()>& reloj() {
    static std::function<QDateTime()> r;
    return r;
}
}  // namespace

QDateTime Ahora() { return reloj() ? reloj()() : QDateTime::currentDateTime(); }
QDate Hoy() { return Ahora().date(); }

QDateTime AhoraAlSegundo() {
    if (reloj()) return reloj()();
    // A zone's offsets change on whole seconds: one second's local time
    // stands for all of it.
    thread_local qint64 segundo = std::numeric_limits<qint64>::min();
    thread_local QDateTime local;
    const qint64 s = QDateTime::currentSecsSinceEpoch();
    if (s != segundo) {
        segundo = s;
        local = QDateTime::fromSecsSinceEpoch(s);
    }
    return local;
}
void EstableceReloj(std::function<QDateTime()> r) { reloj() = std::move(r); }

// ---------------------------------------------------------------- Windows-1252

namespace {

// 0x80-0x9F; 0 where the code page leaves the byte undefined (such bytes
// map to the control character of the same number, as the system does).
constexpr char16_t k1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char byte1252(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i) {
        const char16_t m = k1252[i] ? k1252[i] : static_cast<char16_t>(0x80 + i);
        if (m == u && (k1252[i] || u == char32_t(0x80 + i))) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

namespace {

char* pon1252(char* q, QStringView s) {
    const auto* p = reinterpret_cast<const char16_t*>(s.utf16());
    const char16_t* const final = p + s.size();
#ifdef __SSE2__
    // Runs of 16 ASCII characters narrowed at once: most texts are ASCII.
    const __m128i alto = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i cero = _mm_setzero_si128();
    while (final - p >= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
        const __m128i fuera = _mm_and_si128(_mm_or_si128(a, b), alto);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(fuera, cero)) != 0xFFFF) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q), _mm_packus_epi16(a, b));
        p += 16;
        q += 16;
    }
#endif
    while (p < final) {
        char32_t u = *p++;
        if (QChar::isHighSurrogate(u) && p < final && QChar::isLowSurrogate(*p))
            u = QChar::surrogateToUcs4(char16_t(u), *p++);
        *q++ = byte1252(u);
    }
    return q;
}

void agrega1252(QByteArray& r, QStringView s, QLatin1String fin) {
    const qsizetype antes = r.size();
    r.resize(antes + s.size() + fin.size());
    char* q = pon1252(r.data() + antes, s);
    for (char c : fin) *q++ = c;
    r.resize(q - r.data());
}

// The text in Windows-1252 followed by `fin`, walked in place: a report
// writes this for every line.
QByteArray a1252(const QString& s, QLatin1String fin) {
    QByteArray r;
    agrega1252(r, s, fin);
    return r;
}

}  // namespace

void Agrega1252(QByteArray& destino, QStringView s) { agrega1252(destino, s, QLatin1String()); }

char* Pon1252(char* destino, QStringView s) { return pon1252(destino, s); }

QByteArray A1252(const QString& s) { return a1252(s, QLatin1String()); }

bool En1252(char32_t u) { return u == U'?' || byte1252(u) != '?'; }

namespace {

QString decodifica1252(const char* b, qsizetype n) {
    QString r(n, Qt::Uninitialized);
    auto* q = reinterpret_cast<char16_t*>(r.data());
    const auto* u = reinterpret_cast<const unsigned char*>(b);
    qsizetype i = 0;
#ifdef __SSE2__
    // Runs of 16 ASCII bytes widened at once: a file is mostly ASCII.
    const __m128i cero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
        if (_mm_movemask_epi8(v)) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q + i), _mm_unpacklo_epi8(v, cero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q + i + 8), _mm_unpackhi_epi8(v, cero));
    }
#endif
    for (; i < n; ++i)
        q[i] = u[i] >= 0x80 && u[i] <= 0x9F && k1252[u[i] - 0x80] ? k1252[u[i] - 0x80]
                                                                  : char16_t(u[i]);
    return r;
}

}  // namespace

QString De1252(const QByteArray& b) { return decodifica1252(b.constData(), b.size()); }

qsizetype PrimerControl(QStringView s) {
    const auto* p = reinterpret_cast<const char16_t*>(s.utf16());
    const qsizetype n = s.size();
    qsizetype i = 0;
#ifdef __SSE2__
    // Eight characters a step: a line mostly holds none.
    const __m128i espacio = _mm_set1_epi16(0x20);
    const __m128i borrar = _mm_set1_epi16(0x7F);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // unsigned v < 0x20: the saturated difference 0x20 - v is not zero;
        // U+007F to U+009F: so is 0x21 - (v - 0x7F)
        const __m128i fuera =
            _mm_or_si128(_mm_subs_epu16(espacio, v),
                         _mm_subs_epu16(_mm_set1_epi16(0x21), _mm_sub_epi16(v, borrar)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(fuera, _mm_setzero_si128())) != 0xFFFF) break;
    }
#endif
    for (; i < n; ++i)
        if (EsControl(p[i])) return i;
    return -1;
}

QString NombreCaracter(char32_t u) {
    return "U+" + QString::number(uint(u), 16).toUpper().rightJustified(4, u'0');
}

namespace {

// The letters of the Latin alphabets that no decomposition gives plain
// letters for: each as the plain letters it is written with.
struct Llana {
    char16_t letra;
    const char* llanas;
};
constexpr Llana kSinDescomposicion[] = {
    {u'Æ', "AE"}, {u'æ', "ae"}, {u'Ð', "D"},  {u'ð', "d"}, {u'Ø', "O"},  {u'ø', "o"},
    {u'Þ', "TH"}, {u'þ', "th"}, {u'ß', "ss"}, {u'Đ', "D"}, {u'đ', "d"},  {u'Ħ', "H"},
    {u'ħ', "h"},  {u'ı', "i"},  {u'Ŀ', "L"},  {u'ŀ', "l"}, {u'Ł', "L"},  {u'ł', "l"},
    {u'Œ', "OE"}, {u'œ', "oe"}, {u'Ŧ', "T"},  {u'ŧ', "t"}, {u'ƀ', "b"},  {u'Ɨ', "I"},
    {u'Ƶ', "Z"},  {u'ƶ', "z"},  {u'Ƀ', "B"},  {u'ɨ', "i"}, {u'ẞ', "SS"},
};

bool EsAscii(QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }
bool EsLetraAscii(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

}  // namespace

QString LetrasLlanas(int tecla, bool conEnie) {
    // every letter with plain letters lies above U+00BF (ª and º are the
    // signs of an ordinal, not letters a user means as a and o)
    if (tecla < 0xC0 || tecla > 0xFFFF) return QString();
    const QChar c(static_cast<char16_t>(tecla));
    if (conEnie && (tecla == 0xD1 || tecla == 0xF1)) return QString();
    for (const Llana& l : kSinDescomposicion)
        if (l.letra == c.unicode()) return QString::fromLatin1(l.llanas);
    // the full-width forms are their ASCII twins, signs and digits too
    const bool ancho = tecla >= 0xFF01 && tecla <= 0xFF5E;
    if (!ancho && !c.isLetter()) return QString();
    // the letters of the decomposition, without its accents
    const QString d = QString(c).normalized(QString::NormalizationForm_KD);
    QString r;
    for (QChar p : d) {
        if (p.category() == QChar::Mark_NonSpacing) continue;
        if (ancho ? !EsAscii(p) : !EsLetraAscii(p)) return QString();
        r.append(p);
    }
    return r;
}

int LetraLlana(int tecla, bool conEnie) {
    const QString l = LetrasLlanas(tecla, conEnie);
    return l.isEmpty() ? tecla : l.at(0).unicode();
}

bool LetraSinLlanas(int tecla) {
    return tecla >= 0x80 && tecla <= 0xFFFF && QChar(static_cast<char16_t>(tecla)).isLetter() &&
           LetrasLlanas(tecla, false).isEmpty();
}

QString ControlesNombrados(const QString& s) {
    qsizetype i = PrimerControl(s);
    if (i < 0) return s;
    QString r = s.left(i);
    for (; i < s.size(); ++i) {
        if (EsControl(s[i].unicode()))
            r += '<' + NombreCaracter(s[i].unicode()) + '>';
        else
            r += s[i];
    }
    return r;
}

qsizetype SinMarcaFinal(const char* b, qsizetype n) {
    qsizetype fin = n;
    if (fin > 0 && b[fin - 1] == '\n') --fin;
    if (fin > 0 && b[fin - 1] == '\r') --fin;
    if (fin == 0 || b[fin - 1] != '\x1A') return n;
    while (fin > 0 && b[fin - 1] == '\x1A') --fin;
    return fin;
}

bool LeeLineas1252(const QString& ruta, QStringList& lineas, bool sinMarcaFinal) {
    lineas.clear();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray todo = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    // Split on the bytes (no other byte decodes to CR or LF), each line
    // decoded on its own.
    const char* t = todo.constData();
    const qsizetype n = sinMarcaFinal ? SinMarcaFinal(t, todo.size()) : todo.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (t[i] == '\r' || t[i] == '\n') {
            lineas << decodifica1252(t + inicio, i - inicio);
            if (t[i] == '\r' && i + 1 < n && t[i + 1] == '\n') ++i;
            inicio = i + 1;
        }
    }
    if (inicio < n) lineas << decodifica1252(t + inicio, n - inicio);
    return true;
}

namespace {
constexpr qsizetype kBloque = 1 << 16;

Sincronia& sincronia() {
    static Sincronia s;
    return s;
}

Disco& disco() {
    static Disco d;
    return d;
}
}  // namespace

bool Sincroniza(QFileDevice& f) {
    if (!f.flush()) {
        if (errno == 0) errno = EIO;
        return false;
    }
    int error = 0;
    if (sincronia())
        error = sincronia()(f);
    else if (::fdatasync(f.handle()) != 0)
        error = errno;
    errno = error;
    return error == 0;
}

Sincronia InstalaSincronia(Sincronia s) {
    Sincronia anterior = std::move(sincronia());
    sincronia() = std::move(s);
    return anterior;
}

bool GuardaEntero(QSaveFile& f) {
    if (!Sincroniza(f)) {
        f.cancelWriting();  // the temporary file goes with it
        return false;
    }
    return f.commit();
}

Disco InstalaDisco(Disco d) {
    Disco anterior = std::move(disco());
    disco() = std::move(d);
    return anterior;
}

Archivo1252::Archivo1252() = default;

// A file kept whole that was not closed is not known whole.
Archivo1252::~Archivo1252() {
    if (entero_)
        descarta();
    else
        cierra();
}

bool Archivo1252::abre(const QString& ruta, bool anexar) {
    return abreEn(new QFile(ruta), ruta, false, anexar);
}

bool Archivo1252::abreEntero(const QString& ruta) {
    return abreEn(new QSaveFile(ruta), ruta, true, false);
}

bool Archivo1252::abreEn(QFileDevice* f, const QString& ruta, bool entero, bool anexar) {
    cierra();
    error_ = false;
    entero_ = entero;
    ruta_ = ruta;
    f_ = f;
    // Our own block buffer stands in for the file's; a file kept whole is
    // always new.
    QIODevice::OpenMode modo = QIODevice::WriteOnly | QIODevice::Unbuffered;
    if (!entero) modo |= anexar ? QIODevice::Append : QIODevice::Truncate;
    if (!f_->open(modo)) {
        delete f_;
        f_ = nullptr;
        return false;
    }
    if (disco()) disco_ = disco()(*f_);
    pendiente_.reserve(kBloque + 4096);
    return true;
}

void Archivo1252::suelta() {
    disco_.reset();
    delete f_;  // a QSaveFile not committed drops its temporary file
    f_ = nullptr;
    pendiente_.resize(0);
}

void Archivo1252::descarta() {
    if (!f_) return;
    if (!entero_) f_->close();
    suelta();
    QFile::remove(ruta_);
}

bool Archivo1252::vacia() {
    if (pendiente_.isEmpty()) return !error_;
    const bool ok = (disco_ ? *disco_ : *f_).write(pendiente_) == pendiente_.size();
    if (!ok) error_ = true;
    pendiente_.resize(0);  // keeps its capacity
    return ok;
}

bool Archivo1252::escribe(const QString& textoSinFin) {
    if (!f_) return false;
    agrega1252(pendiente_, textoSinFin, QLatin1String());
    return !error_ && (pendiente_.size() < kBloque || vacia());
}

bool Archivo1252::escribe1252(const QByteArray& b) { return escribeBytes(b.constData(), b.size()); }

bool Archivo1252::escribeBytes(const char* bytes, qsizetype n) {
    if (!f_) return false;
    pendiente_.append(bytes, n);
    return !error_ && (pendiente_.size() < kBloque || vacia());
}

char* Archivo1252::reserva(qsizetype n) {
    const qsizetype antes = pendiente_.size();
    pendiente_.resize(antes + n);
    return pendiente_.data() + antes;
}

bool Archivo1252::anade(const char* fin) {
    pendiente_.resize(fin - pendiente_.constData());
    if (!f_) {
        pendiente_.resize(0);
        return false;
    }
    return !error_ && (pendiente_.size() < kBloque || vacia());
}

bool Archivo1252::escribeLinea(const QString& linea) {
    if (!f_) return false;
    agrega1252(pendiente_, linea, QLatin1String("\r\n"));
    return !error_ && (pendiente_.size() < kBloque || vacia());
}

bool Archivo1252::cierra() {
    if (!f_) return !error_;
    vacia();
    if (entero_) {
        if (error_ || !GuardaEntero(*static_cast<QSaveFile*>(f_))) error_ = true;
        suelta();
        if (error_) QFile::remove(ruta_);
        return !error_;
    }
    if (!f_->flush()) error_ = true;
    f_->close();
    if (f_->error() != QFileDevice::NoError) error_ = true;
    disco_.reset();
    delete f_;
    f_ = nullptr;
    return !error_;
}

bool Archivo1252::sincroniza() {
    if (!f_) return false;
    if (!vacia() || !Sincroniza(*f_)) error_ = true;
    return !error_;
}

bool Archivo1252::abierto() const { return f_ != nullptr; }

}  // namespace texto
