#pragma once
// The partners' line checks as plain code, for the import's floor: the
// document types and the countries read once with sqlite3 into tables, each
// field of a line checked by hand-written code (lengths, digits, the RUC check
// digit, dates, the percentage) and the report lines built as Windows-1252
// bytes. The checks, their order and their messages are the import's.
#include <sqlite3.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace socios_piso {

// A UTF-8 text of the source as Windows-1252 bytes (the messages' letters
// are all below U+0100).
inline std::string Bytes(std::string_view u) {
    std::string r;
    for (size_t i = 0; i < u.size(); ++i) {
        const auto c = static_cast<unsigned char>(u[i]);
        if (c >= 0xC0 && i + 1 < u.size()) {
            r += char(((c & 0x1F) << 6) | (static_cast<unsigned char>(u[++i]) & 0x3F));
        } else {
            r += char(c);
        }
    }
    return r;
}

// A document type's row: its short name and its rule for the number.
struct TipoDoc {
    std::string corto;     // positions 32-42
    bool socios = false;   // position 97 holds "1"
    int largo = 0;         // positions 46-47
    bool exacto = false;   // position 130 not "0": exactly that long
    bool digitos = false;  // position 128 not "0": digits only
};

inline bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// The leading number of a text: a sign, digits, a point, digits; 0 without
// digits.
inline double Numero(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    const bool menos = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const size_t desde = i;
    bool digitos = false;
    while (i < s.size() && EsDigito(s[i])) ++i, digitos = true;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && EsDigito(s[i]); ++i) digitos = true;
    if (!digitos) return 0;
    double v = 0;
    std::from_chars(s.data() + desde, s.data() + i, v);
    return menos ? -v : v;
}

// Digits only, at least one.
inline bool SoloDigitos(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!EsDigito(c)) return false;
    return true;
}

// Codes compare as the key compares them: ASCII letters in either case.
inline std::string Minusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return r;
}

// Positions a to a + n - 1 (from 1) of a row's text, shorter past its end.
inline std::string_view Tramo(std::string_view f, size_t a, size_t n) {
    return a - 1 < f.size() ? f.substr(a - 1, n) : std::string_view();
}

struct Listas {
    std::unordered_map<std::string, TipoDoc> tipos;
    std::unordered_set<std::string> paises;

    explicit Listas(sqlite3* db) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT Numero, Argumento, Funcion FROM PARAM WHERE Numero IN "
                           "('044', '976')",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto texto = [&](int i) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                return std::string(p ? p : "", size_t(sqlite3_column_bytes(st, i)));
            };
            const std::string codigo = Minusculas(texto(1));
            if (texto(0) == "976") {
                paises.insert(codigo);
                continue;
            }
            const std::string f = Bytes(texto(2));
            TipoDoc t;
            t.corto = std::string(Tramo(f, 32, 11));
            t.socios = Tramo(f, 97, 1) == "1";
            t.largo = int(Numero(Tramo(f, 46, 2)));
            t.exacto = Numero(Tramo(f, 130, 1)) != 0;
            t.digitos = Numero(Tramo(f, 128, 1)) != 0;
            tipos.emplace(codigo, std::move(t));
        }
        sqlite3_finalize(st);
    }
    const TipoDoc* tipo(const std::string& codigo) const {
        const auto it = tipos.find(codigo);
        return it == tipos.end() ? nullptr : &it->second;
    }
};

// The eight fields of a line, blanks trimmed; missing ones empty.
using Campos = std::array<std::string_view, 8>;

inline Campos Corta(std::string_view linea) {
    Campos c;
    size_t desde = 0;
    for (std::string_view& campo : c) {
        const size_t barra = linea.find('|', desde);
        if (barra == std::string_view::npos) break;
        size_t a = desde, b = barra;
        while (a < b && linea[a] == ' ') ++a;
        while (b > a && linea[b - 1] == ' ') --b;
        campo = linea.substr(a, b - a);
        desde = barra + 1;
    }
    return c;
}

// dd/mm/yyyy (one or two digits for the day and the month) as yyyymmdd;
// 0 when it is no date of the calendar.
inline int Fecha(std::string_view f) {
    int parte[3] = {};
    size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        const size_t desde = i;
        while (i < f.size() && EsDigito(f[i])) parte[k] = parte[k] * 10 + (f[i++] - '0');
        const size_t n = i - desde;
        if (k < 2 ? (n < 1 || n > 2 || i >= f.size() || f[i++] != '/') : n != 4) return 0;
    }
    if (i != f.size()) return 0;
    const int d = parte[0], m = parte[1], a = parte[2];
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisiesto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
    if (a < 1 || m < 1 || m > 12 || d < 1 || d > dias[m - 1] + (m == 2 && bisiesto)) return 0;
    return a * 10000 + m * 100 + d;
}

// The RUC: eleven digits, a known prefix and the modulus-11 check digit.
inline bool RucValido(std::string_view r) {
    if (r.size() != 11 || !SoloDigitos(r)) return false;
    const std::string_view p = r.substr(0, 2);
    if (p != "10" && p != "15" && p != "16" && p != "17" && p != "20") return false;
    static constexpr int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i) suma += (r[size_t(i)] - '0') * pesos[i];
    const int digito = (11 - suma % 11) % 10;
    return r[10] - '0' == digito;
}

// A name's characters: letters (with Ñ and the accented vowels), digits,
// blanks and the names' punctuation.
inline bool NombreValido(std::string_view s) {
    static const std::array<bool, 256> vale = [] {
        std::array<bool, 256> t{};
        for (int c = 'A'; c <= 'Z'; ++c) t[size_t(c)] = t[size_t(c + 32)] = true;
        for (int c = '0'; c <= '9'; ++c) t[size_t(c)] = true;
        for (unsigned char c : Bytes(" .,-/#&'()°:;@_ÑñÁÉÍÓÚÜáéíóúü")) t[c] = true;
        return t;
    }();
    for (char c : s)
        if (!vale[static_cast<unsigned char>(c)]) return false;
    return true;
}

// The number of a document for its type's row.
inline bool DocumentoValido(const TipoDoc& t, std::string_view n) {
    if (t.exacto ? int(n.size()) != t.largo : int(n.size()) > t.largo) return false;
    for (char c : n)
        if (!EsDigito(c) && (t.digitos || !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))))
            return false;
    return !n.empty();
}

// What a line's checks decided.
struct Resultado {
    bool aceptada = true;
    bool nueva = false;
    bool modificada = false;
    bool cortada = false;
};

// The key of a partner in the floor's own table of stored partners: the
// type's two digits, the document type's number and the number in lower case.
inline std::string Clave(std::string_view tipo, long long tipoDoc, std::string_view numero) {
    std::string k(tipo);
    k += '|';
    k += std::to_string(tipoDoc);
    k += '|';
    k += Minusculas(numero);
    return k;
}

// The declaration's stored partners: each key's ten-thousandths and their
// sum, read once and kept up to date as lines are written.
struct Guardados {
    std::unordered_map<std::string, long long> porClave;
    long long total = 0;
    int filas = 0;

    // The rows of a select of type, document type, number and percentage.
    void Lee(sqlite3_stmt* st) {
        porClave.clear();
        total = 0;
        filas = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const long long tipoDoc = sqlite3_column_int64(st, 1);
            const auto* numero = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            const long long p = std::llround(sqlite3_column_double(st, 3) * 10000);
            total += p;
            porClave[Clave(tipo ? tipo : "", tipoDoc, numero ? numero : "")] += p;
            ++filas;
        }
        sqlite3_reset(st);
    }
    // The other partners' sum.
    long long Suma(const std::string& clave) const {
        const auto it = porClave.find(clave);
        return total - (it == porClave.end() ? 0 : it->second);
    }
    bool Existe(const std::string& clave) const { return porClave.count(clave) > 0; }
};

class Revisor {
public:
    explicit Revisor(const Listas& listas, std::string_view ejercicio)
        : listas_(listas),
          inicio_("01/01/" + std::string(ejercicio)),
          tope_(Fecha("31/12/" + std::string(ejercicio))) {}

    // Checks a line's fields (a consolidated row's are rewritten) and appends
    // a report line per failed check, with its prefix: the type's short name
    // in 15, the number in 20. `suma(clave)` is the ten-thousandths the other
    // partners hold, `existe(clave)` a stored partner of the key.
    template <class Suma, class Existe>
    Resultado Revisa(Campos& c, Suma&& suma, Existe&& existe, std::vector<std::string>& lineas) {
        Resultado r;
        auto falla = [&](const std::string& mensaje) {
            r.aceptada = false;
            lineas.push_back(Linea(c, mensaje));
        };
        const std::string_view f1 = c[0], f3 = c[2], f4 = c[3], f5 = c[4], f6 = c[5], f7 = c[6];
        const double t = Numero(f1);
        const std::string f2 = SinBlancos(c[1]);
        const double d = Numero(f2);
        const std::string codigo = Codigo(d);
        const TipoDoc* tipo = listas_.tipo(codigo);
        const bool t4 = t == 4, t5 = t == 5, extranjero = t == 3 || t == 4;

        if (f1.empty()) falla(m_.tipoBlanco);
        if (!f1.empty() && !(t == 1 || t == 2 || t == 3 || t == 4 || t == 5))
            falla(m_.tipoInvalido);
        if (t4 && !c[1].empty()) falla(m_.sinTipoDoc);
        if (!t4) {
            const bool permitido = codigo != "2" && codigo != "3" && tipo && tipo->socios;
            if (!((f2.empty() || SoloDigitos(f2)) && permitido))
                falla(m_.tipoDocInvalido);
            else if (t == 2 && d != 6)
                falla(m_.soloRuc);
        }
        if (!t5 && f3.empty()) falla(m_.numeroBlanco);
        if (!f3.empty()) {
            if (!tipo || !DocumentoValido(*tipo, f3)) {
                falla(m_.numeroInvalido);
            } else {
                if (d == 6 && !RucValido(f3)) falla(m_.rucInvalido);
                if (d == 1 && f3.size() != 8) falla(m_.dni);
            }
        }
        if (f3.size() > 15) falla(m_.ancho3);
        if (!t5 && f4.empty()) falla(m_.razon);
        if (!f4.empty() && !NombreValido(f4)) falla(m_.razon);
        const int nacimiento = f5.empty() ? 0 : Fecha(f5);
        if (d == 1 && f5.empty()) falla(m_.nacimientoFalta);
        if (d == 1 && !f5.empty() && !(nacimiento >= 18500101 && nacimiento <= 25000101))
            falla(m_.nacimientoInvalido);
        const bool sinNacimiento = t4 || d == 0 || d == 4 || d == 6 || d == 7 || d == 9;
        if (sinNacimiento && !f5.empty()) falla(m_.nacimientoSobra);
        if (d != 1 && !sinNacimiento && !f5.empty() && !nacimiento) falla(m_.nacimientoInvalido);
        if (extranjero && f6.empty()) falla(m_.paisFalta);
        if (extranjero && !f6.empty() && !listas_.paises.count(Minusculas(f6)))
            falla(m_.paisInvalido);
        if (f7.empty()) {
            falla(m_.porcentajeFalta);
        } else {
            const double p = Numero(f7);
            const double diez = std::round(p * 10000);
            const bool excede =
                std::fabs(diez) < 1e15
                    ? suma(ClaveDe(t, d, f3)) + static_cast<long long>(diez) > 100 * 10000
                    : diez > 0;
            if (excede) falla(m_.suma);
            if (p > 100) falla(m_.maximo);
            if (p < 0) falla(m_.negativo);
            if (p == 0) falla(m_.cero);
            const size_t punto = f7.find('.');
            if (p < 100 && punto != std::string_view::npos && f7.size() - punto - 1 > 2)
                falla(m_.decimales);
            if (f7.size() > 6) falla(m_.largo);
        }
        if (t5) {
            c[1] = "99";
            c[2] = "000000000000";
            c[3] = "CONSOLIDADO OTROS SOCIOS";
            c[4] = inicio_;
            c[5] = {};
            c[7] = inicio_;
        } else {
            const std::string_view f8 = c[7];
            const int constitucion = f8.empty() ? 0 : Fecha(f8);
            if (f8.empty()) falla(m_.constitucionFalta);
            if (!f8.empty() && !(constitucion >= 19000101 && constitucion <= tope_))
                falla(m_.constitucionInvalida);
            if (!f5.empty() && Ordenable(f5) > Ordenable(f8)) falla(m_.antesDeNacer);
        }
        if (r.aceptada) {
            if (existe(ClaveDe(t, Numero(SinBlancos(c[1])), c[2]))) {
                r.modificada = true;
                lineas.push_back(Linea(c, m_.existe));
            } else {
                r.nueva = true;
            }
            // The name is stored upper-cased ("ß" as "SS") and cut at 40.
            size_t largo = c[3].size();
            for (char x : c[3]) largo += x == '\xDF';
            if (largo > 40) {
                r.cortada = true;
                lineas.push_back(Linea(c, m_.corte4));
            }
        }
        return r;
    }

    // The key of a line's partner.
    static std::string ClaveDe(double tipo, double tipoDoc, std::string_view numero) {
        char dos[3] = "--";
        if (tipo >= 0 && tipo < 99.5) {
            const int t = int(std::round(tipo));
            dos[0] = char('0' + t / 10);
            dos[1] = char('0' + t % 10);
        }
        const bool cabe = tipoDoc > -2147483649.0 && tipoDoc < 2147483648.0;
        return Clave(dos, cabe ? static_cast<long long>(tipoDoc) : -1, numero);
    }

private:
    static std::string SinBlancos(std::string_view s) {
        std::string r;
        for (char c : s)
            if (c != ' ') r += c;
        return r;
    }
    // The document type's code: the number's digits ("06" is "6").
    static std::string Codigo(double d) {
        char b[32];
        const auto fin = std::abs(d) < 1e15 && d == std::trunc(d)
                             ? std::to_chars(b, b + sizeof b, static_cast<long long>(d)).ptr
                             : std::to_chars(b, b + sizeof b, d).ptr;
        return std::string(b, fin);
    }
    // yyyymmdd from the characters of dd/mm/yyyy, whatever they are.
    static std::string Ordenable(std::string_view f) {
        std::string r(Tramo(f, 7, 4));
        r += Tramo(f, 4, 2);
        r += Tramo(f, 1, 2);
        return r;
    }
    std::string Linea(const Campos& c, const std::string& mensaje) const {
        const TipoDoc* t = listas_.tipo(Codigo(Numero(SinBlancos(c[1]))));
        std::string l = t ? t->corto : std::string();
        if (l.size() < 15) l.append(15 - l.size(), ' ');
        l += c[2];
        if (c[2].size() < 20) l.append(20 - c[2].size(), ' ');
        return l += mensaje;
    }

    struct Mensajes {
        std::string tipoBlanco = Bytes("El tipo de socio está en blanco");
        std::string tipoInvalido = Bytes("El tipo de socio no es válido.");
        std::string sinTipoDoc = "No debe Registrar Tipo de documento.";
        std::string tipoDocInvalido = Bytes("El tipo de documento no es válido.");
        std::string soloRuc = Bytes(
            "El tipo de documento no es válido. Para Persona Juridica Domiciliado solo se debe "
            "registrar RUC");
        std::string numeroBlanco = Bytes("El número de documento está en blanco");
        std::string numeroInvalido = Bytes("El número de documento es inválido");
        std::string rucInvalido = Bytes("El número de RUC es inválido");
        std::string dni = Bytes("El Número de DNI debe ser de 8 dígitos");
        std::string ancho3 = Bytes("El campo 3 no puede tener más de 15 caracteres.");
        std::string razon = Bytes(" Debe registrar Razón Social o Apellidos y Nombres.");
        std::string nacimientoFalta = "Debe registar la fecha de Nacimiento.";
        std::string nacimientoInvalido = Bytes("La fecha de nacimiento no es válida.");
        std::string nacimientoSobra =
            "Para este Tipo de persona/documento no debe registrar la fecha de nacimiento.";
        std::string paisFalta = Bytes("Debe registrar el país de Residencia.");
        std::string paisInvalido = Bytes("El código de país es inválido.");
        std::string porcentajeFalta = Bytes("Debe registrar el Porcentaje de participación.");
        std::string suma = Bytes(
            "La sumatoria de los porcentajes ingresados de  todos los socios  supera el máximo "
            "permitido.");
        std::string maximo = Bytes("La cantidad ingresada supera el máximo permitido.");
        std::string negativo = "El Porcentaje no puede ser negativo.";
        std::string cero = "El Porcentaje no puede ser 0.";
        std::string decimales = Bytes("El Porcentaje debe tener máximo 2 decimales.");
        std::string largo = "El Porcentaje ingresado debe tener memos de 6 caracteres.";
        std::string constitucionFalta = "Debe registar la fecha en que se constituye como socio.";
        std::string constitucionInvalida =
            Bytes("La fecha en que se constituye como socio no es válida.");
        std::string antesDeNacer = Bytes(
            "La Fecha en que se constituye como socio, asociado, participacionista u otro no "
            "puede ser menor que la fecha de nacimiento.");
        std::string existe =
            Bytes("Ya existe el tipo y número de documento. Se está actualizando el existente");
        std::string corte4 = Bytes("El campo 4 se grabó con sus primeros 40 caracteres.");
    };

    const Listas& listas_;
    const std::string inicio_;
    const int tope_;
    const Mensajes m_;
};

}  // namespace socios_piso
