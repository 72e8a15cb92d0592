#pragma once
// Exact amounts: the platform's Currency type, a 64-bit integer counting
// ten-thousandths (range about +-922,337,203,685,477.5807). Sums and
// comparisons of amounts go through it, so 0.10 + 0.20 is exactly 0.30.
#include <QString>
#include <QVariant>
#include <cstdint>

namespace texto {

class Moneda {
public:
    static constexpr std::int64_t kEscala = 10000;

    constexpr Moneda() = default;

    // From ten-thousandths.
    static constexpr Moneda DesdeUnidades(std::int64_t diezmilesimos) {
        Moneda m;
        m.v_ = diezmilesimos;
        return m;
    }
    static constexpr Moneda DesdeEntero(std::int64_t entero) {
        return DesdeUnidades(entero * kEscala);
    }
    // CCur of a Double: the 15-significant-digit decimal form rounded to four
    // decimals, half to even; out of range gives an overflowed value.
    static Moneda DesdeDouble(double valor);
    // Val of the text read exactly (no binary fraction on the way): leading
    // blanks, blanks inside the digits ignored, "." the decimal point,
    // reading stops at the first other character; no number is 0. Digits
    // past the fourth decimal round half to even. "&H"/"&O" literals and
    // exponents are read through Val.
    static Moneda Val(const QString& s);
    // CCur of a text, the platform's conversion: true when the whole text is
    // a number in the system's format (EsNumerico: "," thousands, "." decimals,
    // a sign or brackets); "1,500" is 1500, "abc", "" and " " are no number.
    static bool Convierte(const QString& s, Moneda* m);
    // A stored value: integers and decimal texts exactly, doubles by CCur,
    // Null and anything unreadable as 0.
    static Moneda DesdeVariant(const QVariant& v);

    constexpr std::int64_t unidades() const { return v_; }
    double aDouble() const { return static_cast<double>(v_) / kEscala; }
    // Plain decimal text as Str writes a Currency: "1234.5", "-3", "0.25".
    QString aTexto() const;
    // The same text written into destino, whose buffer is reused when it
    // has room (a writer of many rows keeps one text per column).
    void aTexto(QString& destino) const;
    // The same text as bytes, written backwards to end at `fin` (kLargoTexto
    // bytes of room); returns where it starts.
    static constexpr int kLargoTexto = 32;
    char* aTexto(char* fin) const;

    // True when a result left the type's range; the value is then meaningless.
    constexpr bool desbordada() const { return desborde_; }

    // Half away from zero at `decimales` (0..4) decimals.
    Moneda redondea(int decimales = 0) const;
    constexpr Moneda abs() const {
        Moneda m = *this;
        if (m.v_ < 0) m.v_ = -m.v_;
        return m;
    }
    constexpr bool esCero() const { return v_ == 0; }

    Moneda& operator+=(const Moneda& o);
    Moneda& operator-=(const Moneda& o);
    friend Moneda operator+(Moneda a, const Moneda& b) { return a += b; }
    friend Moneda operator-(Moneda a, const Moneda& b) { return a -= b; }
    friend constexpr Moneda operator-(Moneda a) {
        a.v_ = -a.v_;
        return a;
    }
    // Product rounded to four decimals, half to even.
    friend Moneda operator*(const Moneda& a, const Moneda& b);

    friend constexpr bool operator==(const Moneda& a, const Moneda& b) { return a.v_ == b.v_; }
    friend constexpr auto operator<=>(const Moneda& a, const Moneda& b) { return a.v_ <=> b.v_; }

private:
    std::int64_t v_ = 0;
    bool desborde_ = false;
};

// ---------------------------------------------------------------- boxes
// Amounts of the declaration's boxes: how a box's text reads as a number and
// the masks its edit and display forms and the calculations' results use.
// Masks of the boxes.
inline constexpr const char* MascaraEdicion = "###########0";            // a box with the focus
inline constexpr const char* MascaraDisplay = "###,###,###,##0";         // a box without it
inline constexpr const char* MascaraDisplayLarga = "#####,###,###,##0";  // same output
inline constexpr const char* MascaraConSigno = "###,###,###,##0;(###,###,###,##0)";
inline constexpr const char* MascaraParentesis = "(###,###,###,##0)";
inline constexpr const char* MascaraEntero = "##############0";  // FormateaCasillaEntero
// Readings without a required digit (zero gives the empty text).
inline constexpr const char* MascaraDigitos11 = "###########";
inline constexpr const char* MascaraDigitos12 = "############";
inline constexpr const char* MascaraDigitos13 = "#############";
inline constexpr const char* MascaraDigitos15 = "###############";
inline constexpr const char* MascaraDigitos16 = "################";
inline constexpr const char* MascaraDosDigitos = "#0";
inline constexpr const char* MascaraDecimal = "####.#0";

// The amount of a box: the text formatted with the edit mask and the number
// at the start of the result taken ("1,234" 1234, "(1,234)" -1234, "12.5"
// 13, "12abc" 12, "" 0).
double Monto(const QString& t);
// The same reading through another mask ("#############", "####.#0", ...).
double Monto(const QString& t, const QString& mascara);
// FormateaCasillaEntero of a text: 0 when empty or only blanks, otherwise
// the number at the start of the text formatted with "##############0".
double EnteroCasilla(const QString& t);
// Str of a number: a blank in the place of the sign of a number that is not
// negative (" 500", "-3", " 1500.5"), as rule texts embed numbers.
QString Str(double valor);
// A multiple of the tax unit as the identification tab and its checks write
// it: veces x the UIT text's value with "#,###,###" (300 x "4150" gives
// "1,245,000").
QString MontoEnUIT(const QString& uit, int veces);
// A value that stores no box row: null, blank after the blanks-only trim,
// exactly one TAB, LF or CR, or "________" after the trim.
bool ValorVacio(const QVariant& v);

}  // namespace texto
