#include "comun/impresion/escritor.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/avance.h"
#include "comun/texto/texto.h"

namespace impresion {

namespace {

// The report file and the room its positioned lines are written in: room
// taken in the file's buffer for many lines at once and handed back (what
// was written kept) only when another writer comes, it runs out or the
// report closes. A line more is then a pointer moved.
struct Reporte {
    texto::Archivo1252 archivo;
    char* q = nullptr;  // the next line's place; none: no room taken
    char* fin = nullptr;
    bool fallo = false;  // a hand-back failed: the file's write did

    bool devuelve() {
        if (q) {
            char* const hasta = q;
            q = fin = nullptr;
            if (!archivo.anade(hasta)) fallo = true;
        }
        return !fallo;
    }
    ~Reporte() { devuelve(); }
};

// One object of the file's lifetime: a line asks for it twice.
Reporte gReporte;
inline Reporte& estado() { return gReporte; }

// The file, every room handed back: for any writer but the lines'.
texto::Archivo1252& reporte() {
    Reporte& r = estado();
    r.devuelve();
    return r.archivo;
}

// Room for one line of at most n bytes; `escrito` says where it ended.
constexpr qsizetype kSitio = 16384;
char* lugarNuevo(qsizetype n) {
    Reporte& r = estado();
    r.devuelve();
    const qsizetype m = std::max(n, kSitio);
    r.q = r.archivo.reserva(m);
    r.fin = r.q + m;
    return r.q;
}

inline char* lugar(qsizetype n) {
    const Reporte& r = estado();
    if (r.q && r.fin - r.q >= n) [[likely]]
        return r.q;
    return lugarNuevo(n);
}

inline bool escrito(char* fin) {
    Reporte& r = estado();
    r.q = fin;
    return !r.fallo;
}

bool& falloReporte() {
    static bool f = false;
    return f;
}
texto::Archivo1252& listado() {
    static texto::Archivo1252 a;
    return a;
}

const QString* gEjercicio = nullptr;
const QString* gFormulario = nullptr;

bool agrega(const QString& linea) {
    if (!reporte().abierto()) {
        falloReporte() = true;
        return false;
    }
    return reporte().escribeLinea(linea);
}

bool esEtiqueta(const QString& t) { return t.startsWith(QLatin1String("<!")); }

char* pon(char* q, QLatin1String t) {
    std::memcpy(q, t.data(), size_t(t.size()));
    return q + t.size();
}

// Digits written in place: every positioned text writes four numbers,
// mostly a coordinate of up to five digits, written by pairs.
constexpr char kPares[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* ponNumero(char* q, long long n) {
    if (n < 0 || n >= 100000) return std::to_chars(q, q + 24, n).ptr;
    unsigned v = unsigned(n);
    const int largo = v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : v < 10000 ? 4 : 5;
    char* p = q + largo;
    while (v >= 100) {
        const unsigned par = (v % 100) * 2;
        v /= 100;
        *--p = kPares[par + 1];
        *--p = kPares[par];
    }
    if (v >= 10) {
        *--p = kPares[v * 2 + 1];
        *--p = kPares[v * 2];
    } else {
        *--p = char('0' + v);
    }
    return q + largo;
}

// The text field cannot carry the separator nor a line end: "¦" and a
// blank stand for them. Only those characters give those bytes, so an
// ASCII character is written by a table in one pass and any other through
// the Windows-1252 encoder.
struct CampoAscii {
    char b[128];
    constexpr CampoAscii() : b() {
        for (int i = 0; i < 128; ++i) b[i] = static_cast<char>(i);
        b[int('|')] = '\xA6';
        b[int('\r')] = ' ';
        b[int('\n')] = ' ';
    }
};
constexpr CampoAscii kCampoAscii;

char* ponCampo(char* q, QStringView t) {
    const char16_t* p = t.utf16();
    const char16_t* const fin = p + t.size();
    while (p < fin) {
#ifdef __SSE2__
        // Eight plain characters at a time: ASCII, none a separator or a
        // line end, narrowed at once.
        if (fin - p >= 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i especial =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('|')),
                                          _mm_cmpeq_epi16(v, _mm_set1_epi16('\r'))),
                             _mm_cmpeq_epi16(v, _mm_set1_epi16('\n')));
            const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF80))),
                                                  _mm_setzero_si128());
            if (_mm_movemask_epi8(_mm_andnot_si128(especial, ascii)) == 0xFFFF) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(q), _mm_packus_epi16(v, v));
                q += 8;
                p += 8;
                continue;
            }
        }
#endif
        if (*p < 0x80) {
            *q++ = kCampoAscii.b[*p++];
            continue;
        }
        const qsizetype n =
            QChar::isHighSurrogate(*p) && p + 1 < fin && QChar::isLowSurrogate(p[1]) ? 2 : 1;
        q = texto::Pon1252(q, QStringView(p, n));
        p += n;
    }
    return q;
}

// ponCampo of ASCII bytes: eight at a time while none is a separator, a
// line end or above 127.
char* ponCampoAscii(char* q, std::string_view t) {
    const char* p = t.data();
    const char* const fin = p + t.size();
    constexpr uint64_t kUnos = 0x0101010101010101ULL;
    constexpr uint64_t kAltos = 0x8080808080808080ULL;
    auto hay = [](uint64_t w, unsigned char c) {
        const uint64_t x = w ^ (kUnos * c);
        return (x - kUnos) & ~x & kAltos;
    };
    while (fin - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if ((w & kAltos) || hay(w, '|') || hay(w, '\r') || hay(w, '\n')) break;
        std::memcpy(q, &w, 8);
        q += 8;
        p += 8;
    }
    while (p < fin) *q++ = kCampoAscii.b[static_cast<unsigned char>(*p++) & 0x7F];
    return q;
}

char* ponBlancos(char* q, int n) {
    if (n > 0) std::memset(q, ' ', size_t(n));
    return q + std::max(n, 0);
}

char* ponTamano(char* q, double tamano) {
    // Every caller passes a whole number: its plain digits, as the platform writes it.
    if (tamano == std::floor(tamano) && std::fabs(tamano) < 1e9)
        return ponNumero(q, static_cast<long long>(tamano));
    return pon(q, QLatin1String(texto::NumeroATexto(tamano).toLatin1().left(32)));
}

// A line's end after its text: "|bold|size|page|" and CRLF.
char* ponFin(char* q, QLatin1String negrita, double tamano, int pagina) {
    *q++ = '|';
    q = pon(q, negrita);
    *q++ = '|';
    q = ponTamano(q, tamano);
    *q++ = '|';
    q = ponNumero(q, pagina);
    return pon(q, QLatin1String("|\r\n"));
}

// The bold field as the writers spell it.
constexpr QLatin1String kVerdadero("True");
constexpr QLatin1String kFalso("False");
QLatin1String negritaDe(bool negrita) { return negrita ? kVerdadero : kFalso; }

// ponFin through the last end written with the writers' own spelling of
// the bold field, kept as its bytes: a listing's lines share theirs page
// after page. The room of a line has more than its 64 bytes after the text.
char* ponFinVisto(char* q, QLatin1String negrita, double tamano, int pagina) {
    struct Visto {
        const char* negrita = nullptr;  // kVerdadero's or kFalso's; none kept
        double tamano = 0;
        int pagina = 0;
        char bytes[64] = {};  // '|', the bold field, 32 for the size, 11 for the page, "|\r\n"
        qsizetype n = 0;
    };
    static Visto v;
    if (negrita.data() == v.negrita && tamano == v.tamano && pagina == v.pagina) {
        std::memcpy(q, v.bytes, sizeof v.bytes);
        return q + v.n;
    }
    if (negrita.data() != kVerdadero.data() && negrita.data() != kFalso.data())
        return ponFin(q, negrita, tamano, pagina);
    v.n = ponFin(v.bytes, negrita, tamano, pagina) - v.bytes;
    v.negrita = negrita.data();
    v.tamano = tamano;
    v.pagina = pagina;
    std::memcpy(q, v.bytes, sizeof v.bytes);
    return q + v.n;
}

// The positioned-text line written straight into the report's buffer: a
// report writes hundreds of thousands of them.
// The text may come with blanks before and after it (a fitted column);
// `campo` writes its `largo` characters.
template <class Campo>
bool agregaPosCon(int x, int y, int antes, qsizetype largo, int despues, QLatin1String negrita,
                  double tamano, int pagina, Campo campo) {
    if (!estado().archivo.abierto()) {
        falloReporte() = true;
        return false;
    }
    char* q = lugar(160 + std::max(antes, 0) + largo + std::max(despues, 0) + negrita.size());
    q = pon(q, QLatin1String("pPos|"));
    q = ponNumero(q, x);
    *q++ = '|';
    q = ponNumero(q, y);
    *q++ = '|';
    q = ponBlancos(q, antes);
    q = campo(q);
    q = ponBlancos(q, despues);
    q = ponFinVisto(q, negrita, tamano, pagina);
    return escrito(q);
}

bool agregaPos(int x, int y, int antes, QStringView t, int despues, QLatin1String negrita,
               double tamano, int pagina) {
    return agregaPosCon(x, y, antes, t.size(), despues, negrita, tamano, pagina,
                        [t](char* q) { return ponCampo(q, t); });
}

bool agregaPosAscii(int x, int y, int antes, std::string_view t, int despues, QLatin1String negrita,
                    double tamano, int pagina) {
    return agregaPosCon(x, y, antes, qsizetype(t.size()), despues, negrita, tamano, pagina,
                        [t](char* q) { return ponCampoAscii(q, t); });
}

// A tag is written only on the first line-mode page.
bool escribeEtiqueta(const QString& t) {
    if (gnHojaLinea > 1) return true;
    return agrega(t);
}

// The platform's Mid statement: overwrites from a 1-based position without
// making the text longer.
void sobreescribe(QString& s, int desde, const QString& t) {
    int i = desde - 1;
    if (i < 0 || i >= s.size()) return;
    int n = std::min<int>(t.size(), s.size() - i);
    s.replace(i, n, t.left(n));
}

// c blanks, 5 blanks, the text and c blanks, c = (W - length) / 2, filled to W.
QString centra(const QString& t, int ancho) {
    int c = std::max(0, (ancho - static_cast<int>(t.size())) / 2);
    QString r = QString(c + 5, QChar(' ')) + t + QString(c, QChar(' '));
    if (r.size() < ancho) r += QString(ancho - r.size(), QChar(' '));
    return r;
}

}  // namespace

bool AbreReporte(const QString& ruta) {
    if (reporte().abierto()) reporte().cierra();
    ReiniciaReporte();
    falloReporte() = false;
    estado().fallo = false;
    bool ok = reporte().abre(ruta, false);
    if (!ok) falloReporte() = true;
    return ok;
}

bool CierraReporte() {
    bool ok = !falloReporte();
    if (reporte().abierto()) {
        // a report is kept: it counts as written only once it reached the disk
        const bool sincronizado = reporte().sincroniza();
        ok = reporte().cierra() && sincronizado && ok;
    } else {
        ok = false;
    }
    falloReporte() = false;
    return ok;
}

bool ReporteAbierto() { return estado().archivo.abierto(); }

namespace {

bool imprimePos(int x, int y, const QString& t, QLatin1String negrita, double tamano, int pagina) {
    if (t == QLatin1String("pNuevaHoja")) {
        mensajes::Avance::Hoja();  // a long report shows its pages and may be cancelled
        return agrega(t);
    }
    if (esEtiqueta(t)) return escribeEtiqueta(t);
    return agregaPos(x, y, 0, t, 0, negrita, tamano, pagina);
}

}  // namespace

bool ImprimePosRellena(int x, int y, int antes, QStringView t, int despues, bool negrita,
                       double tamano, int pagina) {
    // Only the bare text can be a page break or a tag.
    const bool etiqueta = t.size() >= 2 && t[0] == u'<' && t[1] == u'!';
    const bool salto = t.size() == 10 && t[0] == u'p' && t == QLatin1String("pNuevaHoja");
    if (antes <= 0 && (etiqueta || (despues <= 0 && salto)))
        return ImprimePos(x, y, t.toString() + QString(std::max(despues, 0), u' '), negrita, tamano,
                          pagina);
    return agregaPos(x, y, antes, t, despues, negritaDe(negrita), tamano, pagina);
}

bool ImprimePosRellenaAscii(int x, int y, int antes, std::string_view t, int despues, bool negrita,
                            double tamano, int pagina) {
    const bool etiqueta = t.size() >= 2 && t[0] == '<' && t[1] == '!';
    if (antes <= 0 && (etiqueta || (despues <= 0 && t == "pNuevaHoja")))
        return ImprimePosRellena(x, y, antes, QString::fromLatin1(t.data(), qsizetype(t.size())),
                                 despues, negrita, tamano, pagina);
    return agregaPosAscii(x, y, antes, t, despues, negritaDe(negrita), tamano, pagina);
}

bool ImprimePosNegrita(int x, int y, const QString& t, const QString& negrita, double tamano,
                       int pagina) {
    // Only the summary's spellings reach here; anything else keeps its bytes.
    const QByteArray b = texto::A1252(negrita);
    return imprimePos(x, y, t, QLatin1String(b), tamano, pagina);
}

bool ImprimePos(int x, int y, const QString& t, bool negrita, double tamano, int pagina) {
    return imprimePos(x, y, t, negritaDe(negrita), tamano, pagina);
}

bool ImprimePos(int x, int y, const QString& t, int negrita, double tamano, int pagina) {
    return ImprimePos(x, y, t, negrita == -1, tamano, pagina);
}

bool ImprimeCuadro(int x1, int y1, int x2, int y2, int pagina) {
    if (!estado().archivo.abierto()) {
        falloReporte() = true;
        return false;
    }
    char* q = lugar(160);
    q = pon(q, QLatin1String("pCuadro|"));
    for (int n : {x1, y1, x2, y2, pagina}) {
        q = ponNumero(q, n);
        *q++ = '|';
    }
    q = pon(q, QLatin1String("\r\n"));
    return escrito(q);
}

bool ImprimeBytes(std::string_view lineas) {
    texto::Archivo1252& a = reporte();
    if (!a.abierto()) {
        falloReporte() = true;
        return false;
    }
    return a.escribeBytes(lineas.data(), qsizetype(lineas.size()));
}

int LineasPorHoja(int anchoRep) {
    if (anchoRep < 83) return 85;
    if (anchoRep < 150) return 83;
    return 64;
}

bool ImprimeLinea(const QString& t) {
    if (esEtiqueta(t)) return escribeEtiqueta(t);
    gnFilaLinea += 175;
    bool ok = agregaPos(10, gnFilaLinea, 0, t, 0, kFalso, 8, gnHojaLinea - 1);
    ++gnLineasHoja;
    if (gnLineasHoja < LineasPorHoja(gnAnchoRep)) return ok;
    ++PaginaReporte;
    gnLineasHoja = 0;
    ++gnHojaLinea;
    mensajes::Avance::Hoja();
    ok = agrega(QStringLiteral("pNuevaHoja")) && ok;
    CabeceraReporte();
    return ok;
}

void CabeceraReporte() {
    gnAnchoRep = 82;
    const int w = gnAnchoRep;
    const QDateTime ahora = texto::Ahora();
    const QString fecha = ahora.toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = ahora.toString(QStringLiteral("HH:mm:ss"));
    const QString pagina =
        QStringLiteral("Pag:") + texto::Format(gnHojaLinea, QStringLiteral("##"));
    const QString ejercicio = gEjercicio ? *gEjercicio : QString();
    const QString formulario = gFormulario ? *gFormulario : QString();
    gnFilaLinea = 0;

    ImprimeLinea(QStringLiteral("<!font!>Courier New<!/font!>"));
    ImprimeLinea(QStringLiteral("<!nHojas!>1<!/nHojas!>"));
    ImprimeLinea(QStringLiteral("<!Orientacion!>V<!/Orientacion!>"));
    ImprimeLinea(QStringLiteral("<!Color!>&H80000005&<!/Color!>"));
    gnLineasHoja = 1;

    for (int i = 0; i < 3; ++i) ImprimeLinea(QString());

    QString titulo =
        centra(QStringLiteral("QVR RENTA ") + ejercicio + QStringLiteral(" - ") + formulario, w);
    sobreescribe(titulo, 1, QStringLiteral("VORKA"));
    ImprimeLinea(gsMargenRep + titulo + QString(5, QChar(' ')));

    QString periodo =
        centra(QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA - PERIODO ") +
                   texto::Mid(ejercicio, 5, 2) + QStringLiteral("/") + texto::Mid(ejercicio, 1, 4),
               w);
    sobreescribe(periodo, 1, fecha);
    periodo += QString(4, QChar(' '));
    sobreescribe(periodo, w - static_cast<int>(pagina.size()) + 9, pagina);
    ImprimeLinea(gsMargenRep + periodo);

    QString linHora = centra(QString(), w);
    sobreescribe(linHora, 1, hora);
    ImprimeLinea(gsMargenRep + linHora);

    ImprimeLinea(QString());
    ImprimeLinea(QString());

    QString contribuyente =
        QStringLiteral("CONTRIBUYENTE:  ") + RucReporte + QStringLiteral("  ") + RazonSocialReporte;
    if (contribuyente.size() < 110)
        contribuyente += QString(110 - contribuyente.size(), QChar(' '));
    ImprimeLinea(gsMargenRep + contribuyente);

    const QString regla = QString(15, QChar(' ')) + QString(91, QChar('_'));
    ImprimeLinea(regla);
    ImprimeLinea(QString(20, QChar(' ')) + QStringLiteral("PERIODO") + QString(18, QChar(' ')) +
                 QStringLiteral("DESCRIPCION DEL ERROR") + QString(2, QChar(' ')));
    ImprimeLinea(regla);
}

void EnlazaPrograma(const QString* ejercicio, const QString* formulario) {
    gEjercicio = ejercicio;
    gFormulario = formulario;
}

bool AbreArchivoTexto(const QString& ruta) {
    if (listado().abierto()) listado().cierra();
    return listado().abre(ruta, false);
}

bool CierraArchivoTexto() { return listado().abierto() && listado().cierra(); }

bool EscribeLinea(const QString& t) { return listado().abierto() && listado().escribeLinea(t); }

// One text built in place: the annexes fit every amount so.
QString RellenaDer(const QString& t, int ancho) {
    const int n = std::min(ancho - static_cast<int>(t.size()), 80);
    if (n <= 0) return t;
    QString r(t.size() + n, Qt::Uninitialized);
    std::copy_n(t.constData(), t.size(), r.data());
    std::fill_n(r.data() + t.size(), n, QChar(u' '));
    return r;
}

QString RellenaIzq(const QString& t, int ancho) {
    const int n = std::min(ancho - static_cast<int>(t.size()), 80);
    if (n <= 0) return t;
    QString r(t.size() + n, Qt::Uninitialized);
    std::fill_n(r.data(), n, QChar(u' '));
    std::copy_n(t.constData(), t.size(), r.data() + n);
    return r;
}

}  // namespace impresion
