#include "formulario/importacion/lineas.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// The lines of `n` bytes that end each in CR, LF or CRLF but for the last
// (which may end the file without one), decoded into one more text of
// `trozos`.
void AnadeLineas(const char* b, qsizetype n, QStringList& trozos, QStringList& lineas) {
    trozos << texto::De1252(QByteArray::fromRawData(b, n));
    const QChar* t = trozos.back().constData();
    qsizetype inicio = 0;
    while (inicio < n) {
        // the line ends at its first CR or LF
        const void* lf = std::memchr(b + inicio, '\n', size_t(n - inicio));
        qsizetype fin = lf ? static_cast<const char*>(lf) - b : n;
        if (const void* cr = std::memchr(b + inicio, '\r', size_t(fin - inicio)))
            fin = static_cast<const char*>(cr) - b;
        lineas << QString::fromRawData(t + inicio, fin - inicio);
        if (fin == n) break;
        inicio = fin + 1;
        if (b[fin] == '\r' && inicio < n && b[inicio] == '\n') ++inicio;
    }
}

}  // namespace

bool LeeLineasEn(const QString& ruta, QStringList& trozos, QStringList& lineas) {
    lineas.clear();
    trozos.clear();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
    // Read and decoded in blocks the allocator keeps from one import to the
    // next; a block ends after its last whole line, the rest carried on.
    constexpr qsizetype kBloque = 1 << 15;
    std::vector<char> b;
    qsizetype lleva = 0;
    for (;;) {
        b.resize(size_t(lleva + kBloque));
        const qint64 leidos = f.read(b.data() + lleva, kBloque);
        if (leidos < 0) return false;
        const qsizetype n = lleva + qsizetype(leidos);
        if (leidos == 0) {
            if (n > 0) AnadeLineas(b.data(), n, trozos, lineas);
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
        if (corte > 0) {
            AnadeLineas(b.data(), corte, trozos, lineas);
            std::memmove(b.data(), b.data() + corte, size_t(n - corte));
        }
        lleva = n - corte;
    }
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
