#include "comun/impresion/escritor.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/avance.h"
#include "comun/texto/texto.h"

namespace impresion {

namespace {

texto::Archivo1252& reporte() {
    static texto::Archivo1252 a;
    return a;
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

// Digits written in place: every positioned text writes four numbers.
char* ponNumero(char* q, long long n) { return std::to_chars(q, q + 24, n).ptr; }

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

// ponCampo of ASCII bytes.
char* ponCampoAscii(char* q, std::string_view t) {
    for (const char c : t) *q++ = kCampoAscii.b[static_cast<unsigned char>(c) & 0x7F];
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

// The positioned-text line written straight into the report's buffer: a
// report writes hundreds of thousands of them.
// The text may come with blanks before and after it (a fitted column);
// `campo` writes its `largo` characters.
template <class Campo>
bool agregaPosCon(int x, int y, int antes, qsizetype largo, int despues, QLatin1String negrita,
                  double tamano, int pagina, Campo campo) {
    texto::Archivo1252& a = reporte();
    if (!a.abierto()) {
        falloReporte() = true;
        return false;
    }
    char* q = a.reserva(160 + std::max(antes, 0) + largo + std::max(despues, 0) + negrita.size());
    q = pon(q, QLatin1String("pPos|"));
    q = ponNumero(q, x);
    *q++ = '|';
    q = ponNumero(q, y);
    *q++ = '|';
    q = ponBlancos(q, antes);
    q = campo(q);
    q = ponBlancos(q, despues);
    *q++ = '|';
    q = pon(q, negrita);
    *q++ = '|';
    q = ponTamano(q, tamano);
    *q++ = '|';
    q = ponNumero(q, pagina);
    q = pon(q, QLatin1String("|\r\n"));
    return a.anade(q);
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
    bool ok = reporte().abre(ruta, false);
    if (!ok) falloReporte() = true;
    return ok;
}

bool CierraReporte() {
    bool ok = !falloReporte();
    if (reporte().abierto())
        ok = reporte().cierra() && ok;
    else
        ok = false;
    falloReporte() = false;
    return ok;
}

bool ReporteAbierto() { return reporte().abierto(); }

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
    return agregaPos(x, y, antes, t, despues,
                     negrita ? QLatin1String("True") : QLatin1String("False"), tamano, pagina);
}

bool ImprimePosRellenaAscii(int x, int y, int antes, std::string_view t, int despues, bool negrita,
                            double tamano, int pagina) {
    const bool etiqueta = t.size() >= 2 && t[0] == '<' && t[1] == '!';
    if (antes <= 0 && (etiqueta || (despues <= 0 && t == "pNuevaHoja")))
        return ImprimePosRellena(x, y, antes, QString::fromLatin1(t.data(), qsizetype(t.size())),
                                 despues, negrita, tamano, pagina);
    return agregaPosAscii(x, y, antes, t, despues,
                          negrita ? QLatin1String("True") : QLatin1String("False"), tamano, pagina);
}

bool ImprimePosNegrita(int x, int y, const QString& t, const QString& negrita, double tamano,
                       int pagina) {
    // Only the summary's spellings reach here; anything else keeps its bytes.
    const QByteArray b = texto::A1252(negrita);
    return imprimePos(x, y, t, QLatin1String(b), tamano, pagina);
}

bool ImprimePos(int x, int y, const QString& t, bool negrita, double tamano, int pagina) {
    return imprimePos(x, y, t, negrita ? QLatin1String("True") : QLatin1String("False"), tamano,
                      pagina);
}

bool ImprimePos(int x, int y, const QString& t, int negrita, double tamano, int pagina) {
    return ImprimePos(x, y, t, negrita == -1, tamano, pagina);
}

bool ImprimeCuadro(int x1, int y1, int x2, int y2, int pagina) {
    texto::Archivo1252& a = reporte();
    if (!a.abierto()) {
        falloReporte() = true;
        return false;
    }
    char* q = a.reserva(160);
    q = pon(q, QLatin1String("pCuadro|"));
    for (int n : {x1, y1, x2, y2, pagina}) {
        q = ponNumero(q, n);
        *q++ = '|';
    }
    q = pon(q, QLatin1String("\r\n"));
    return a.anade(q);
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
    bool ok = agregaPos(10, gnFilaLinea, 0, t, 0, QLatin1String("False"), 8, gnHojaLinea - 1);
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
