/*
 * Turns rows and their element tables into report lines, one rectangle, text or rule-shaped value
 * at a time. Escribe and EscribeBloque hand each element to escribeElemento; a value tries
 * AplicaAlineado first, then Aplica, and imprimeValor shrinks what would leave its cell.
 * Repeticion takes a second path: prepara stores the unchanging lines as bytes, and escribe
 * replays them with the page number and sends the rest through escribeElemento, so both paths must
 * agree on position, weight and order. Box values are read from the shared CasillasReporte at the
 * moment of writing, and a page break advances the shared PaginaReporte.
 */
#include "formulario/declaracion/logica/impresion/hoja.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/impresion/cortes.h"

namespace impresion_declaracion::hoja {

namespace {

// Built at the first call and then shared by the alignment and filling rules.
const utilitario::Utilitario& util() {
    static const utilitario::Utilitario u;
    return u;
}

QString enDieciseis(const QString& t) { return AlineaDerecha(t, 16); }

using FuncionRegla = std::optional<QString> (*)(const QString&);
// Aplica searches this table by rule. An empty optional means no line is written at all, while a
// blank or empty text still goes on to the printer as a line.
const std::pair<Regla, FuncionRegla> kReglas[] = {
    {Regla::Monto,
     [](const QString& v) -> std::optional<QString> {
         return AlineaDerecha(TextoMonto(v), AnchoMonto(v));
     }},
    {Regla::Coeficiente,
     [](const QString& v) -> std::optional<QString> {
         // The trimmed text serves for the test alone: a value that is not blank is aligned with
         // its own blanks kept.
         if (texto::Trim(v).isEmpty()) return std::nullopt;
         return enDieciseis(v);
     }},
    {Regla::Marca, [](const QString& v) -> std::optional<QString> { return AlineaDerecha(v, 5); }},
    {Regla::TalCual, [](const QString& v) -> std::optional<QString> { return enDieciseis(v); }},
    {Regla::SiNo,
     [](const QString& v) -> std::optional<QString> {
         return enDieciseis(v == "1" ? "SI" : "NO");
     }},
    {Regla::SiNoBlanco,
     [](const QString& v) -> std::optional<QString> {
         // The test is for an empty value, not a blank one: "" prints blanks, but " " falls
         // through to "NO".
         return enDieciseis(v.isEmpty() ? " " : v == "1" ? "SI" : "NO");
     }},
    {Regla::Regimen,
     [](const QString& v) -> std::optional<QString> {
         return enDieciseis(v == "1" ? "General" : "MYPE");
     }},
    {Regla::Moneda,
     [](const QString& v) -> std::optional<QString> {
         return enDieciseis(v == "1" ? "MONEDA NACIONAL" : v == "2" ? "MONEDA EXTRANJERA" : "");
     }},
    {Regla::Arrastre,
     [](const QString& v) -> std::optional<QString> {
         if (texto::Trim(v).isEmpty()) return std::nullopt;
         return enDieciseis(v == "1" ? "B" : "A");
     }},
    {Regla::Zona,
     [](const QString& v) -> std::optional<QString> {
         return enDieciseis(v.isEmpty() ? " " : v == "0" ? "ZONA 1" : "ZONA 2");
     }},
    {Regla::Fecha,
     [](const QString& v) -> std::optional<QString> {
         if (v.isEmpty()) return std::nullopt;
         // Cut by position, with Mid counting from 1: "20240315" gives "15", "03" and "2024", so
         // "15/03/2024". The value must already be yyyymmdd, as nothing here checks it.
         return enDieciseis(texto::Right(v, 2) + "/" + texto::Mid(v, 5, 2) + "/" +
                            texto::Left(v, 4));
     }},
    {Regla::Relleno80,
     [](const QString& v) -> std::optional<QString> { return util().RellenaTexto(v, 80); }},
    {Regla::Entero16,
     [](const QString& v) -> std::optional<QString> {
         return enDieciseis(Formato(v, "###,###,###,##0"));
     }},
    {Regla::Mes14,
     [](const QString& v) -> std::optional<QString> {
         return AlineaDerecha(Formato(v, "#,###,###,##0"), 14);
     }},
    {Regla::Digitos15,
     [](const QString& v) -> std::optional<QString> {
         return AlineaDerecha(Formato(v, "###,###,###,###"), 15);
     }},
    {Regla::Alicuota15,
     [](const QString& v) -> std::optional<QString> {
         // The mask has decimals, which the integer path of Formato does not take, so the value
         // goes straight to Format.
         return AlineaDerecha(texto::Format(QVariant(v), "###.#0"), 15);
     }},
};

// "%E" in a text reads the tax year.
QString conEjercicio(const esquema::ContextoDeclaracion& ctx, QString t) {
    if (t.contains(QLatin1String("%E"))) t.replace(QLatin1String("%E"), ctx.Ejercicio);
    return t;
}

// The record's value wins over the copy, and the copy over the boxes. Joined boxes are strung
// together as text, not added: casilla 100 with unidas 3 reads 100, 101 and 102 in that order.
QString valorFila(const Fila& f) {
    if (f.dato) return *f.dato;
    if (f.copia) return *f.copia;
    QString v = ValorCasilla(f.casilla);
    for (int i = 1; i < f.unidas; ++i) v += ValorCasilla(f.casilla + i);
    return v;
}

// These sources go through a rule and are fitted to their cell; the other texts are written at
// their own size.
bool esValor(Fuente f) { return f == Fuente::Valor || f == Fuente::Valor2 || f == Fuente::Casilla; }

// The value a value element reads and its rule; false: it reads none.
bool valorDe(const Elemento& e, const Fila* f, QString& valor, Regla& regla) {
    // The first two cases read the row, so f must not be null there. The default stands for
    // Fuente::Casilla, since escribeElemento asks esValor first; it takes box and rule from the
    // element and leaves f alone.
    switch (e.fuente) {
        case Fuente::Valor:
            valor = valorFila(*f);
            regla = f->regla;
            return true;
        case Fuente::Valor2:
            if (!f->casilla2) return false;
            valor = ValorCasilla(f->casilla2);
            regla = f->regla2;
            return true;
        default:
            valor = ValorCasilla(e.casilla);
            regla = e.regla;
            return true;
    }
}

// The text any other element writes on its row; none: nothing is written.
std::optional<QString> textoDe(const esquema::ContextoDeclaracion& ctx, const Elemento& e,
                               const Fila* f) {
    switch (e.fuente) {
        case Fuente::Fijo:
            return conEjercicio(ctx, QString::fromUtf8(e.texto));
        case Fuente::Etiqueta:
            return conEjercicio(ctx, f->etiqueta);
        case Fuente::Numero:
            // A row's own number text replaces the box number, even when that text is empty.
            if (f->numero) return *f->numero;
            return QString::number(f->casilla);
        case Fuente::Numero2:
            if (!f->casilla2) return std::nullopt;
            return QString::number(f->casilla2);
        case Fuente::Estado:
            // The element must carry a function here; the builder E sets it.
            return e.estado(ctx);
        default:
            return std::nullopt;  // the values, and the lines written line by line
    }
}

// The right side of the narrowest rectangle of the row that holds (x, y);
// none outside any.
std::optional<int> celda(const Tipo& tipo, int x, int y) {
    // Works in coordinates relative to the row's top. The left and top sides belong to a
    // rectangle, the right and bottom ones do not; a band has no bottom of its own, so only its
    // top is tested. In kLinea the value at (6500, 50) lies in 6400-8500 alone, which gives 8500.
    std::optional<int> r;
    for (const Elemento& c : tipo)
        if (c.cuadro && c.x <= x && x < c.x2 && c.y <= y && (c.banda || y < c.y2) &&
            (!r || c.x2 < *r))
            r = c.x2;
    return r;
}

// A box value prints whole inside the cell its first character stands in:
// one that would pass the cell's right side prints at a smaller size,
// without its blanks, from where its first character stands. The value's
// text is `blancos` blanks and t.
void imprimeValor(const Tipo& tipo, const Elemento& e, int top, int blancos, QStringView t,
                  int pagina) {
    // The blanks are counted rather than present in t, so the measure starts that many character
    // widths to the right of e.x.
    const std::optional<Tinta> tinta =
        TintaDe(t, e.x + blancos * AnchoCaracter(e.tamano), e.tamano);
    // The cell is looked up without `top`, because the rectangles of the table are relative to the
    // row as well.
    const std::optional<int> hasta = tinta ? celda(tipo, tinta->desde, e.y) : std::nullopt;
    // Without a measure there is no cell either, so tinta is read here only when it holds
    // something. A value outside any rectangle prints unchanged, however long it is.
    if (!hasta || tinta->hasta <= *hasta) {
        impresion::ImprimePosRellena(e.x, top + e.y, blancos, t, 0, e.negrita, e.tamano, pagina);
        return;
    }
    // The blanks are dropped from text and count alike, so the size is worked out for the visible
    // characters alone; printing from tinta->desde keeps the first one where it stood.
    const QStringView visible = t.trimmed();
    const int tamano = TamanoQueCabe(tinta->desde, int(visible.size()), *hasta, e.tamano);
    impresion::ImprimePosRellena(tinta->desde, top + e.y + BajaA(e.tamano, tamano), 0, visible, 0,
                                 e.negrita, tamano, pagina);
}

// Every text goes out as ImprimePos writes it (ImprimePosRellena with no
// blanks is that line), without a text built for its blanks.
void escribeElemento(const esquema::ContextoDeclaracion& ctx, const Tipo& tipo, const Elemento& e,
                     const Fila* f, int top, int pagina) {
    // Rectangles come first because the builder C leaves their source at Fijo: further down they
    // would be written as empty texts.
    if (e.cuadro) {
        // A band grows with its row: three lines make it 810 deep, the same 270 step by which the
        // lines themselves are written below.
        const int y2 = e.banda ? e.y + 270 * static_cast<int>(f->lineas.size()) : e.y2;
        impresion::ImprimeCuadro(e.x, top + e.y, e.x2, top + y2, pagina);
        return;
    }
    if (e.fuente == Fuente::Lineas) {
        int y = top + e.y;
        for (const QString& l : f->lineas) {
            impresion::ImprimePosRellena(e.x, y, 0, l, 0, e.negrita, e.tamano, pagina);
            y += 270;
        }
        return;
    }
    if (e.fuente == Fuente::Dato) {
        if (f->dato)
            impresion::ImprimePosRellena(e.x, top + e.y, 0, *f->dato, 0, e.negrita, e.tamano,
                                         pagina);
        return;
    }
    if (esValor(e.fuente)) {
        QString valor;
        Regla regla = Regla::Monto;
        // A second-column value without a second box writes nothing, not even blanks.
        if (!valorDe(e, f, valor, regla)) return;
        TextoAlineado alineado;
        // The aligned form keeps its blanks as a number and needs no QString. When it declines,
        // Aplica's text already holds its blanks, hence the 0 passed with it.
        if (AplicaAlineado(regla, valor, alineado)) {
            imprimeValor(tipo, e, top, alineado.blancos, alineado.vista(), pagina);
        } else if (const std::optional<QString> t = Aplica(regla, valor)) {
            imprimeValor(tipo, e, top, 0, *t, pagina);
        }
        return;
    }
    const std::optional<QString> t = textoDe(ctx, e, f);
    if (!t) return;
    // A label takes its x from the row, not from the element, and is bold when either of the two
    // says so. prepara repeats this choice for its stored lines, so the two must change together.
    const bool etiqueta = e.fuente == Fuente::Etiqueta;
    const int x = etiqueta ? f->xEtiqueta : e.x;
    const bool negrita = e.negrita || (etiqueta && f->etiquetaNegrita);
    impresion::ImprimePosRellena(x, top + e.y, 0, *t, 0, negrita, e.tamano, pagina);
}

void escribe(const esquema::ContextoDeclaracion& ctx, const Tipo& tipo, const Fila* f, int top,
             int pagina) {
    for (const Elemento& e : tipo) escribeElemento(ctx, tipo, e, f, top, pagina);
}

// Sixteen characters hold any 32-bit int (the longest, -2147483648, has 11), so to_chars does not
// run out of room.
void ponEntero(std::string& b, int n) {
    char d[16];
    b.append(d, std::to_chars(d, d + sizeof d, n).ptr);
}

// The rectangle line ImprimeCuadro writes, up to its page field.
void lineaCuadro(std::string& b, int x1, int y1, int x2, int y2) {
    // Ends on the separator, ready for the page number: a row cell at the top of the page gives
    // "pCuadro|150|0|11000|270|".
    b += "pCuadro|";
    for (int n : {x1, y1, x2, y2}) {
        ponEntero(b, n);
        b += '|';
    }
}

// A text ImprimePosRellena with no blanks writes as a positioned-text line
// of its characters one by one: no tag, not the page break, no surrogate.
bool esPlano(QStringView t) {
    // lineaTexto converts one UTF-16 unit at a time, which would split a surrogate pair; tags and
    // the page break word mean something else to the printer. Such texts are left to
    // ImprimePosRellena.
    if (t.startsWith(QLatin1String("<!")) || t == QLatin1String("pNuevaHoja")) return false;
    for (const QChar c : t)
        if (c.isSurrogate()) return false;
    return true;
}

// That line of a plain text, up to its page field.
void lineaTexto(std::string& b, int x, int y, QStringView t, bool negrita, int tamano) {
    b += "pPos|";
    ponEntero(b, x);
    b += '|';
    ponEntero(b, y);
    b += '|';
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u == u'|') {
            // The bar separates the fields of a line, so one inside the text is replaced or the
            // reader would count an extra field.
            b += '\xA6';
        } else if (u == u'\r' || u == u'\n') {
            // A line break inside the text would end the report line early. Each character becomes
            // one blank, so a CR LF pair leaves two.
            b += ' ';
        } else if (u < 0x80) {
            b += char(u);
        } else {
            char r[8];
            b.append(r, texto::Pon1252(r, QStringView(&c, 1)));
        }
    }
    b += negrita ? "|True|" : "|False|";
    ponEntero(b, tamano);
    b += '|';
}

// Two rows alike in all a row's fixed lines read but the label.
bool mismaForma(const Fila& a, const Fila& b) {
    // The value sources (copia, dato, unidas and the two rules) are left out on purpose: elements
    // that read them are never stored as bytes. A new row field that a fixed line reads must be
    // added here, or old bytes would be replayed. The row kind is compared by address, so its
    // table must stay alive and unchanged between calls.
    return a.top == b.top && a.tipo == b.tipo && a.casilla == b.casilla &&
           a.casilla2 == b.casilla2 && a.xEtiqueta == b.xEtiqueta &&
           a.etiquetaNegrita == b.etiquetaNegrita && a.salto == b.salto && a.numero == b.numero &&
           a.lineas == b.lineas;
}

// The digits of a mask's section: "#" and "," between them, at most a
// final "0". Grouped when a "," stands between two of them.
bool seccionEntera(std::string_view m, bool& agrupa, bool& cero) {
    if (m.empty() || m.front() == ',' || m.back() == ',') return false;
    agrupa = false;
    // Tells whether a zero value shows as "0"; the "0" is accepted in the last place alone.
    cero = m.back() == '0';
    for (std::size_t i = 0; i < m.size(); ++i) {
        const char c = m[i];
        if (c == ',') {
            // Reading one further stays inside the mask, since a final "," was refused above.
            if (m[i + 1] == ',') return false;
            agrupa = true;
        } else if (c != '#' && !(c == '0' && i + 1 == m.size())) {
            return false;
        }
    }
    return true;
}

// An integer mask: its positive section's digits (seccionEntera) and, or
// not, "(...)" around the same digits for a negative.
struct MascaraEntera {
    bool agrupa = false, cero = false, parentesis = false;
};
bool mascaraEntera(std::string_view mascara, MascaraEntera& m) {
    // Without a ";" the position is npos and substr takes the whole mask as the positive section.
    const std::size_t punto = mascara.find(';');
    const std::string_view positiva = mascara.substr(0, punto);
    if (!seccionEntera(positiva, m.agrupa, m.cero)) return false;
    m.parentesis = false;
    if (punto != std::string_view::npos) {
        // Only "(...)" around the same digits.
        const std::string_view negativa = mascara.substr(punto + 1);
        // The size is compared first: the positive section is not empty here, so front, back and
        // substr have characters to read.
        if (negativa.size() != positiva.size() + 2 || negativa.front() != '(' ||
            negativa.back() != ')' || negativa.substr(1, positiva.size()) != positiva)
            return false;
        m.parentesis = true;
    }
    return true;
}

// Accepts the ASCII digits alone; digits of other scripts make the value go to Format.
template <class C>
bool esDigito(C c) {
    return c >= C('0') && c <= C('9');
}

// A value of ASCII digits, a digit first (after a minus or not), with ","
// among its whole digits or not (Format reads "1,234" as 1234), with a
// fraction or not (at most 15 digits in all, leading zeros aside: its
// double's 15-digit form, which Format rounds, is these digits): its whole
// digits without leading zeros, rounded half up as Format rounds a
// whole-number mask, in `digitos` (room for 16) and their count in `n`.
// Of UTF-16 texts and of ASCII bytes alike.
template <class C>
bool enteroSimple(const C* p, qsizetype largo, bool& negativo, C* digitos, qsizetype& n) {
    qsizetype i = 0;
    negativo = largo > 0 && p[0] == C('-');
    if (negativo) i = 1;
    // Refuses an empty value, a lone minus, and texts such as ".5" or ",5" that do not begin with
    // a digit.
    if (i == largo || !esDigito(p[i])) return false;
    // One place in front for a carry.
    C* d = digitos + 1;
    n = 0;
    for (; i < largo && p[i] != C('.'); ++i) {
        const C c = p[i];
        // Commas are skipped wherever they stand after the first digit, without checking groups of
        // three: "12,34" reads as 1234.
        if (c == C(',')) continue;
        if (!esDigito(c)) return false;
        // Leading zeros are neither stored nor counted toward the 15 digits.
        if (n == 0 && c == C('0')) continue;
        if (n == 15) return false;
        d[n++] = c;
    }
    // With nothing but zeros before the point, one "0" stands for the whole part, so "0.7" still
    // has a digit to round up to 1.
    if (n == 0) d[n++] = C('0');
    qsizetype fraccion = 0;
    if (i < largo) {
        fraccion = largo - i - 1;
        // A point with nothing after it ("12.") is refused, and so is a value whose kept whole
        // digits and decimals pass 15 together.
        if (fraccion < 1 || n + fraccion > 15) return false;
        for (qsizetype k = i + 1; k < largo; ++k)
            if (!esDigito(p[k])) return false;
    }
    digitos[0] = C('0');
    // The first decimal alone decides, on the digits without their sign. "999.5" turns its three
    // nines into zeros, finds no digit left to raise and puts the carry in front: "1000", n going
    // from 3 to 4. "-2.5" rounds to 3 and stays negative.
    if (fraccion > 0 && p[i + 1] >= C('5')) {
        qsizetype k = n - 1;
        for (; k >= 0 && d[k] == C('9'); --k) d[k] = C('0');
        if (k < 0)
            digitos[0] = C('1');
        else
            ++d[k];
    }
    if (digitos[0] == C('1')) {
        ++n;
    } else {
        // Without a carry the digits move one place down over the spare one. Going upward matters,
        // as each place is read before it is overwritten.
        for (qsizetype k = 0; k < n; ++k) digitos[k] = d[k];
    }
    // A negative that rounds to zero, such as "-0.3", is refused, so Format decides how its sign
    // is shown.
    return !(negativo && n == 1 && digitos[0] == C('0'));
}

// The text of a value through an integer mask, in `r` (room for 32): its
// length, or -1 when Format must write it.
template <class C>
qsizetype formatoEntero(const C* valor, qsizetype largo, const MascaraEntera& m, C* r) {
    // The digits number 15 at most, even after a carry, because a value with decimals keeps no
    // more than 14 whole ones. With four commas and two parentheses that makes 21 characters,
    // inside the 32 of `r`. No terminator is written, so the returned length must be used.
    bool negativo = false;
    C d[16];
    qsizetype n = 0;
    if (!enteroSimple(valor, largo, negativo, d, n)) return -1;
    // A mask without a final "0" has no digit for zero; Format writes that case.
    if (n == 1 && d[0] == C('0') && !m.cero) return -1;
    // The text built at once: a listing formats every amount of every row.
    C* q = r;
    if (negativo) *q++ = m.parentesis ? C('(') : C('-');
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with six
        // left and one with three left, "1,234,567".
        if (m.agrupa && i > 0 && (n - i) % 3 == 0) *q++ = C(',');
        *q++ = d[i];
    }
    if (negativo && m.parentesis) *q++ = C(')');
    return q - r;
}

// A listing formats every row through the same few masks: the last ones
// read are kept with their text (the same address may hold another mask).
const MascaraEntera* mascaraLeida(const char* mascara) {
    // Masks that are not integer masks are kept too, with `entera` false, so they are turned down
    // without being read again.
    struct Leida {
        const char* direccion = nullptr;
        std::string texto;
        bool entera = false;
        MascaraEntera m;
    };
    // One set per thread, so no lock is needed. The slots are refilled in turn, which means a
    // returned pointer holds until its slot is reused; formatoEntero uses it at once and does not
    // keep it. The mask must not be null, as its text is copied.
    thread_local Leida leidas[4];
    thread_local unsigned proxima = 0;
    for (const Leida& l : leidas)
        if (l.direccion == mascara && l.texto == mascara) return l.entera ? &l.m : nullptr;
    Leida& l = leidas[proxima++ % std::size(leidas)];
    l.direccion = mascara;
    l.texto = mascara;
    l.entera = mascaraEntera(mascara, l.m);
    return l.entera ? &l.m : nullptr;
}

// A mask of another form and a value that is not simple both come back as -1, so the caller needs
// a single fallback.
template <class C>
qsizetype formatoEntero(const C* valor, qsizetype largo, const char* mascara, C* r) {
    const MascaraEntera* m = mascaraLeida(mascara);
    return m ? formatoEntero(valor, largo, *m, r) : -1;
}

qsizetype formatoEntero(QStringView valor, const char* mascara, char16_t* r) {
    return formatoEntero(valor.utf16(), valor.size(), mascara, r);
}

}  // namespace

QString Formato(const QString& valor, const char* mascara) {
    char16_t r[32];
    if (const qsizetype n = formatoEntero(valor, mascara, r); n >= 0)
        return QString(reinterpret_cast<const QChar*>(r), n);
    // The printout formats every row through one of a few masks: each made
    // a text once.
    thread_local std::vector<std::pair<QByteArray, QString>> mascaras;
    const QString* m = nullptr;
    // Compared by text, so equal masks at different addresses share one entry.
    for (const auto& [bytes, texto] : mascaras)
        if (qstrcmp(bytes.constData(), mascara) == 0) m = &texto;
    if (!m) {
        // Keeps the list from growing without end when masks are built at run time; clearing it
        // merely costs converting them again.
        if (mascaras.size() >= 64) mascaras.clear();
        mascaras.emplace_back(QByteArray(mascara), QString::fromLatin1(mascara));
        // Taken after the insertion, which may move the entries.
        m = &mascaras.back().second;
    }
    return texto::Format(QVariant(valor), *m);
}

// Has no fallback of its own: on -1 the caller must go to Formato.
qsizetype FormatoEn(QStringView valor, const char* mascara, char16_t* r) {
    return formatoEntero(valor, mascara, r);
}

// The length travels with the view, so the bytes need no terminator. A byte above ASCII is not a
// digit and gives -1.
qsizetype FormatoEn(std::string_view valor, const char* mascara, char* r) {
    return formatoEntero(valor.data(), qsizetype(valor.size()), mascara, r);
}

bool AplicaAlineado(Regla regla, const QString& valor, TextoAlineado& t) {
    // The masks of the rules read once.
    struct Forma {
        MascaraEntera mascara;
        int ancho;
    };
    // The result of mascaraEntera is not looked at because the four masks below are all integer
    // masks; a mask of another form must not be added here.
    const auto forma = [](const char* m, int ancho) {
        Forma f{{}, ancho};
        mascaraEntera(m, f.mascara);
        return f;
    };
    // Masks and widths repeat those of kReglas and TextoMonto. They must change together, or one
    // value would print differently depending on which path takes it.
    static const std::pair<Regla, Forma> kFormas[] = {
        {Regla::Monto, forma("###,###,###,##0;(###,###,###,##0)", 16)},
        {Regla::Entero16, forma("###,###,###,##0", 16)},
        {Regla::Mes14, forma("#,###,###,##0", 14)},
        {Regla::Digitos15, forma("###,###,###,###", 15)},
    };
    const Forma* f = nullptr;
    for (const auto& [r, de] : kFormas)
        if (r == regla) f = &de;
    if (!f) return false;
    t.largo = formatoEntero(QStringView(valor).utf16(), valor.size(), f->mascara, t.cuerpo);
    // On this exit t.largo is -1, so t must not be read after a false.
    if (t.largo < 0) return false;
    // "-1234" gives "(1,234)", seven characters in a width of 17, so ten blanks. A body longer
    // than its width gets none and is not cut.
    const int ancho = regla == Regla::Monto ? AnchoMonto(valor) : f->ancho;
    t.blancos = std::max(0, ancho - int(t.largo));
    return true;
}

// A rule missing from the table acts like a blank cell: nothing is written.
std::optional<QString> Aplica(Regla regla, const QString& valor) {
    for (const auto& [r, f] : kReglas)
        if (r == regla) return f(valor);
    return std::nullopt;
}

// The amount is rounded to a whole number before grouping: "-1234.5" becomes "(1,235)".
QString TextoMonto(const QString& valor) {
    return Formato(valor, "###,###,###,##0;(###,###,###,##0)");
}

// The extra place for negatives is for the closing parenthesis: "1,234" in 16 and "(1,234)" in 17
// both have their last digit in place 16, so the amounts of a column line up.
int AnchoMonto(const QString& valor) { return texto::Val(valor) < 0 ? 17 : 16; }

QString AlineaDerecha(const QString& t, int ancho) { return util().AlineaDerecha(t, ancho); }

// Stores the pointer, not a copy, so the text must outlive the element, as a literal does. It is
// read as UTF-8 when written.
Elemento T(int x, int y, const char* texto, bool negrita, int tamano) {
    Elemento e;
    e.x = x;
    e.y = y;
    e.texto = texto;
    e.negrita = negrita;
    e.tamano = tamano;
    return e;
}

// y2 stays equal to y1 and is not used for a band: its depth comes from the row's lines at the
// moment of writing.
Elemento B(int x1, int y1, int x2) {
    Elemento e = C(x1, y1, x2, y1);
    e.banda = true;
    return e;
}

// The corners are relative to the row's top, and x2 is also the limit that celda gives to values
// inside the rectangle.
Elemento C(int x1, int y1, int x2, int y2) {
    Elemento e;
    e.cuadro = true;
    e.x = x1;
    e.y = y1;
    e.x2 = x2;
    e.y2 = y2;
    return e;
}

Elemento F(Fuente f, int x, int y, bool negrita, int tamano) {
    Elemento e = T(x, y, "", negrita, tamano);
    e.fuente = f;
    return e;
}

// Box and rule are in the element itself, so it also works in a block, which has no row of its
// own.
Elemento V(int casilla, Regla regla, int x, int y) {
    Elemento e = F(Fuente::Casilla, x, y);
    e.casilla = casilla;
    e.regla = regla;
    return e;
}

// The function is called at each writing, also through Repeticion, so its text follows the state
// of that moment.
Elemento E(QString (*estado)(const esquema::ContextoDeclaracion&), int x, int y, bool negrita,
           int tamano) {
    Elemento e = F(Fuente::Estado, x, y, negrita, tamano);
    e.estado = estado;
    return e;
}

// Box numbers start at 1 and the array at 0: box 1 is entry 0. Box 0, the value of a row without a
// box, reads as an empty text.
QString ValorCasilla(int casilla) {
    if (casilla < 1 || casilla > impresion::kNumCasillasReporte) return {};
    return impresion::CasillasReporte[casilla - 1];
}

QString EtiquetaCasilla(int casilla) {
    const declaracion::FilaCasilla* f = declaracion::FilaDeCasilla(casilla);
    return f ? QString::fromUtf8(f->etiqueta) : QString();
}

// The value starts at 6500 in the cell ending at 8500, which is the limit imprimeValor shrinks
// long amounts to.
const Tipo kLinea{
    F(Fuente::Etiqueta, 300, 50), C(150, 0, 6000, 270),       F(Fuente::Numero, 6050, 50),
    C(6000, 0, 6400, 270),        F(Fuente::Valor, 6500, 50), C(6400, 0, 8500, 270),
};

void Escribe(const esquema::ContextoDeclaracion& ctx, const std::vector<Fila>& filas, int pagina) {
    for (const Fila& f : filas) {
        // A row without a kind writes nothing, but can still carry a page break.
        if (f.tipo) escribe(ctx, *f.tipo, &f, f.top, pagina);
        // The next page comes from PaginaReporte, not from the page received, and the break line
        // already carries the new number. The caller's own page variable is not changed.
        if (f.salto) NuevaHoja(pagina = ++impresion::PaginaReporte);
    }
}

void EscribeBloque(const esquema::ContextoDeclaracion& ctx, const Tipo& bloque, int top,
                   int pagina) {
    // Gives the elements a row to read, so that f is never null: a row label in a block comes out
    // as an empty text and a band has no depth.
    static const Fila vacia{0, nullptr};
    escribe(ctx, bloque, &vacia, top, pagina);
}

void NuevaHoja(int pagina) { impresion::ImprimePos(0, 0, "pNuevaHoja", false, 8, pagina); }

bool Repeticion::misma(const std::vector<Fila>& filas) const {
    // Also catches the first call with rows, when forma_ is still empty, and keeps the loop inside
    // both lists.
    if (filas.size() != forma_.size()) return false;
    for (std::size_t i = 0; i < filas.size(); ++i)
        if (!mismaForma(filas[i], forma_[i])) return false;
    return true;
}

void Repeticion::prepara(const esquema::ContextoDeclaracion& ctx, const std::vector<Fila>& filas) {
    // The rows are copied because the caller may change or drop its list before the next page.
    forma_ = filas;
    ejercicio_ = ctx.Ejercicio;
    pasos_.clear();
    bytes_.clear();
    cortes_.clear();
    // Fixed lines in a row make one step.
    const auto fija = [&](std::size_t fila) {
        // Joins the line to the last step only if that one is fixed and of the same row; a label
        // or value in between opens a new step, which keeps the order of the elements.
        if (pasos_.empty() || pasos_.back().clase != Paso::Fijas || pasos_.back().fila != fila)
            pasos_.push_back({Paso::Fijas, fila, nullptr, cortes_.size(), cortes_.size()});
        // Must run after the line's bytes are added, since it records where they end.
        cortes_.push_back(bytes_.size());
        pasos_.back().hasta = cortes_.size();
    };
    const auto otro = [&](Paso::Clase clase, std::size_t fila, const Elemento* e) {
        pasos_.push_back({clase, fila, e, cortes_.size(), cortes_.size()});
    };
    // A plain kCasilla row makes four steps: its label (cut 0), three fixed lines (cuts 1 to 3:
    // cell, number, cell), the value, which has no bytes, and a last fixed line (cut 4).
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        if (f.tipo)
            for (const Elemento& e : *f.tipo) {
                if (e.cuadro) {
                    const int y2 = e.banda ? e.y + 270 * static_cast<int>(f.lineas.size()) : e.y2;
                    lineaCuadro(bytes_, e.x, f.top + e.y, e.x2, f.top + y2);
                    fija(i);
                    continue;
                }
                if (e.fuente == Fuente::Lineas) {
                    // One line that is not plain sends the whole element to the ordinary writer,
                    // so its lines stay together and in order.
                    bool planas = true;
                    for (const QString& l : f.lineas) planas = planas && esPlano(l);
                    if (!planas) {
                        otro(Paso::Elemento, i, &e);
                        continue;
                    }
                    int y = f.top + e.y;
                    for (const QString& l : f.lineas) {
                        lineaTexto(bytes_, e.x, y, l, e.negrita, e.tamano);
                        fija(i);
                        y += 270;
                    }
                    continue;
                }
                const bool fijo = e.fuente == Fuente::Fijo || e.fuente == Fuente::Etiqueta ||
                                  e.fuente == Fuente::Numero || e.fuente == Fuente::Numero2;
                if (!fijo) {
                    otro(Paso::Elemento, i, &e);  // a value or a print-state text
                    continue;
                }
                const std::optional<QString> t = textoDe(ctx, e, &f);
                if (!t) continue;  // no second box: nothing, as long as the rows are alike
                if (!esPlano(*t)) {
                    otro(Paso::Elemento, i, &e);
                    continue;
                }
                const bool etiqueta = e.fuente == Fuente::Etiqueta;
                const int x = etiqueta ? f.xEtiqueta : e.x;
                const bool negrita = e.negrita || (etiqueta && f.etiquetaNegrita);
                lineaTexto(bytes_, x, f.top + e.y, *t, negrita, e.tamano);
                if (etiqueta) {
                    // The label's own step: the rows' labels may differ.
                    cortes_.push_back(bytes_.size());
                    // The label is kept as the row gives it, before "%E" is replaced: a change of
                    // year is caught apart, through ejercicio_.
                    pasos_.push_back(
                        {Paso::Etiqueta, i, &e, cortes_.size() - 1, cortes_.size(), f.etiqueta});
                } else {
                    fija(i);
                }
            }
        if (f.salto) otro(Paso::Salto, i, nullptr);
    }
}

void Repeticion::escribe(const esquema::ContextoDeclaracion& ctx, const std::vector<Fila>& filas,
                         int pagina) {
    // The year is compared apart from the rows because it enters the stored bytes through "%E".
    if (!misma(filas) || ejercicio_ != ctx.Ejercicio) prepara(ctx, filas);
    char numero[16];
    qsizetype largo = std::to_chars(numero, numero + sizeof numero, pagina).ptr - numero;
    salida_.clear();
    // Sends what has been gathered. It must run before anything is written directly, or those
    // lines would overtake the earlier ones in the report.
    const auto vacia = [&] {
        if (!salida_.empty()) impresion::ImprimeBytes(salida_);
        salida_.clear();
    };
    for (const Paso& p : pasos_) {
        // Taken from the rows of this call, not from forma_, so the values printed are the current
        // ones.
        const Fila& f = filas[p.fila];
        switch (p.clase) {
            case Paso::Etiqueta:
                // A different label is written for this page alone; the stored bytes stay as they
                // are and serve again when the first label returns.
                if (f.etiqueta != p.etiqueta) {
                    vacia();
                    escribeElemento(ctx, *f.tipo, *p.elemento, &f, f.top, pagina);
                    break;
                }
                [[fallthrough]];
            case Paso::Fijas:
                for (std::size_t k = p.desde; k < p.hasta; ++k) {
                    // Each line starts where the one before it ended, the first at 0. A stored
                    // "pCuadro|150|0|11000|270|" on page 3 becomes "pCuadro|150|0|11000|270|3|"
                    // and a line end.
                    const std::size_t desde = k ? cortes_[k - 1] : 0;
                    salida_.append(bytes_, desde, cortes_[k] - desde);
                    salida_.append(numero, std::size_t(largo));
                    salida_ += "|\r\n";
                }
                break;
            case Paso::Elemento:
                vacia();
                escribeElemento(ctx, *f.tipo, *p.elemento, &f, f.top, pagina);
                break;
            case Paso::Salto:
                vacia();
                NuevaHoja(pagina = ++impresion::PaginaReporte);
                // The lines after the break carry the new page, so its digits are made again
                // before any of them is added.
                largo = std::to_chars(numero, numero + sizeof numero, pagina).ptr - numero;
                break;
        }
    }
    // Sends the lines left after the last value or break.
    vacia();
}

}  // namespace impresion_declaracion::hoja
