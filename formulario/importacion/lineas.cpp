#include "formulario/importacion/lineas.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "comun/esquema/valores.h"
#include "comun/texto/texto.h"

namespace importacion {

Formato RevisaFormato(const QStringList& lineas, int separadores, bool alMenos) {
    for (const QString& linea : lineas) {
        if (!texto::Trim(linea).endsWith(u'|')) return Formato::SinSeparadorFinal;
        const auto n = linea.count(u'|');
        if (alMenos ? n < separadores : n != separadores) return Formato::CamposIncorrectos;
    }
    return Formato::Correcto;
}

namespace {

// Only bytes below 0x80: the same text in every encoding the imports read.
bool SoloAscii(const char* b, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(b[i]) >= 0x80) return false;
    return true;
}

// Well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF):
// a Windows-1252 text with a letter beyond ASCII mostly fails at its first.
bool EsUtf8(const char* b, qsizetype n) {
    const auto* u = reinterpret_cast<const unsigned char*>(b);
    for (qsizetype i = 0; i < n;) {
        const unsigned c = u[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int siguen = 0;
        unsigned minimo = 0, valor = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            siguen = 1, minimo = 0x80, valor = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            siguen = 2, minimo = 0x800, valor = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            siguen = 3, minimo = 0x10000, valor = c & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= siguen; ++k) {
            if (i + k >= n || (u[i + k] & 0xC0) != 0x80) return false;
            valor = (valor << 6) | (u[i + k] & 0x3F);
        }
        if (valor < minimo || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF))
            return false;
        i += siguen + 1;
    }
    return true;
}

// UTF-8 with a character beyond ASCII: what the desktop's editors write for
// an accented text, read as such; any other line is Windows-1252.
bool EsUtf8NoAscii(const char* b, qsizetype n) { return !SoloAscii(b, n) && EsUtf8(b, n); }

// Calls `linea(inicio, fin)` for each line of `n` bytes: each ends in CR, LF
// or CRLF but for the last (which may end the file without one).
template <class Linea>
void CadaLinea(const char* b, qsizetype n, Linea&& linea) {
    qsizetype inicio = 0;
    while (inicio < n) {
        // the line ends at its first CR or LF
        const void* lf = std::memchr(b + inicio, '\n', size_t(n - inicio));
        qsizetype fin = lf ? static_cast<const char*>(lf) - b : n;
        if (const void* cr = std::memchr(b + inicio, '\r', size_t(fin - inicio)))
            fin = static_cast<const char*>(cr) - b;
        linea(inicio, fin);
        if (fin == n) break;
        inicio = fin + 1;
        if (b[fin] == '\r' && inicio < n && b[inicio] == '\n') ++inicio;
    }
}

// The lines of `n` bytes decoded into one more text of `trozos`; true when
// a line was UTF-8.
bool AnadeLineas(const char* b, qsizetype n, QStringList& trozos, QStringList& lineas) {
    bool utf8 = false;
    if (!SoloAscii(b, n))
        CadaLinea(b, n, [&](qsizetype inicio, qsizetype fin) {
            utf8 = utf8 || EsUtf8NoAscii(b + inicio, fin - inicio);
        });
    if (!utf8) {
        // a character a byte: the lines point into the text at their bytes' places
        trozos << texto::De1252(QByteArray::fromRawData(b, n));
        const QChar* t = trozos.back().constData();
        CadaLinea(b, n, [&](qsizetype inicio, qsizetype fin) {
            lineas << QString::fromRawData(t + inicio, fin - inicio);
        });
        return false;
    }
    // each line in its own encoding, one after the other in one text
    QString t;
    t.reserve(n);
    std::vector<std::pair<qsizetype, qsizetype>> tramos;
    CadaLinea(b, n, [&](qsizetype inicio, qsizetype fin) {
        const qsizetype desde = t.size();
        if (EsUtf8NoAscii(b + inicio, fin - inicio))
            t += QString::fromUtf8(b + inicio, fin - inicio);
        else
            t += texto::De1252(QByteArray::fromRawData(b + inicio, fin - inicio));
        tramos.emplace_back(desde, t.size() - desde);
    });
    trozos << t;
    const QChar* p = trozos.back().constData();
    for (const auto& [desde, largo] : tramos) lineas << QString::fromRawData(p + desde, largo);
    return true;
}

}  // namespace

bool LeeLineasEn(const QString& ruta, QStringList& trozos, QStringList& lineas, bool* utf8) {
    lineas.clear();
    bool alguna = false;
    trozos.clear();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
    // Read and decoded in blocks the allocator keeps from one import to the
    // next; a block ends after its last whole line, the rest carried on.
    constexpr qsizetype kBloque = 1 << 15;
    std::vector<char> b;
    qsizetype lleva = 0;
    bool primero = true;
    for (;;) {
        b.resize(size_t(lleva + kBloque));
        const qint64 leidos = f.read(b.data() + lleva, kBloque);
        if (leidos < 0) return false;
        qsizetype n = lleva + qsizetype(leidos);
        // the byte order mark a desktop editor may put first is no text
        if (primero && n >= 3 && std::memcmp(b.data(), "\xEF\xBB\xBF", 3) == 0) {
            std::memmove(b.data(), b.data() + 3, size_t(n - 3));
            n -= 3;
        }
        primero = false;
        if (leidos == 0) {
            n = texto::SinMarcaFinal(b.data(), n);
            if (n > 0) alguna = AnadeLineas(b.data(), n, trozos, lineas) || alguna;
            if (utf8) *utf8 = alguna;
            return true;
        }
        // after the last LF, else after a CR that does not end the block (an
        // LF may follow it)
        qsizetype corte = n;
        while (corte > 0 && b[size_t(corte - 1)] != '\n') --corte;
        if (corte == 0) {
            corte = n - 1;
            while (corte > 0 && b[size_t(corte - 1)] != '\r') --corte;
        }
        // a line ending in the end-of-file mark waits for the next block: only
        // the file's end tells whether the mark is its last
        if (corte > 0 && texto::SinMarcaFinal(b.data(), corte) < corte) {
            corte = texto::SinMarcaFinal(b.data(), corte);
            while (corte > 0 && b[size_t(corte - 1)] != '\n' && b[size_t(corte - 1)] != '\r')
                --corte;
        }
        if (corte > 0) {
            alguna = AnadeLineas(b.data(), corte, trozos, lineas) || alguna;
            std::memmove(b.data(), b.data() + corte, size_t(n - corte));
        }
        lleva = n - corte;
    }
}

QString NoRegistrable(const Campos& campos, int cuantos, int linea, bool utf8) {
    for (int k = 0; k < cuantos && k < kCampos; ++k) {
        const QString& f = campos[size_t(k)];
        for (qsizetype i = 0; i < f.size(); ++i) {
            char32_t u = f[i].unicode();
            if (!texto::EsControl(u) && (!utf8 || u < 0x80)) continue;
            if (f[i].isHighSurrogate() && i + 1 < f.size() && f[i + 1].isLowSurrogate())
                u = QChar::surrogateToUcs4(f[i], f[i + 1]);
            if (!texto::EsControl(u) && texto::En1252(u)) continue;
            return esquema::MensajeNoRegistrable(linea, k + 1, u);
        }
    }
    return QString();
}

Campos Corta(const QString& linea, int cuantos) {
    Campos c;
    qsizetype desde = 0;
    for (int k = 0; k < cuantos && k < kCampos; ++k) {
        const qsizetype hasta = linea.indexOf(u'|', desde);
        if (hasta < 0) break;
        c[k] = texto::Trim(linea.mid(desde, hasta - desde));
        desde = hasta + 1;
    }
    return c;
}

namespace {

// The first "|" from `desde`, `n` when none: eight characters a step, a
// field being mostly shorter than that.
qsizetype Barra(const char16_t* l, qsizetype desde, qsizetype n) {
#ifdef __SSE2__
    const __m128i barra = _mm_set1_epi16(short(u'|'));
    for (; desde + 8 <= n; desde += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + desde));
        if (const int m = _mm_movemask_epi8(_mm_cmpeq_epi16(v, barra)))
            return desde + (__builtin_ctz(unsigned(m)) >> 1);
    }
#endif
    while (desde < n && l[desde] != u'|') ++desde;
    return desde;
}

}  // namespace

Campos CortaEnLinea(const QString& linea, int cuantos) {
    Campos c;
    const QStringView l(linea);
    const qsizetype n = l.size();
    qsizetype desde = 0;
    for (int k = 0; k < cuantos && k < kCampos; ++k) {
        const qsizetype hasta = Barra(l.utf16(), desde, n);
        if (hasta == n) break;
        qsizetype a = desde, b = hasta;
        while (a < b && l[a] == u' ') ++a;
        while (b > a && l[b - 1] == u' ') --b;
        // an empty field is empty, not null, as Corta gives it
        c[k] = a == b ? QStringLiteral("") : QString::fromRawData(l.data() + a, b - a);
        desde = hasta + 1;
    }
    return c;
}

}  // namespace importacion
