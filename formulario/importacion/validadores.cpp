/*
 * Shared helpers for the line checks of the detail imports: they lay out report lines, word the
 * width and cut messages, and test or print numbers. The document checks hold no rules of their
 * own and pass the question to the context's Consultas. Nothing is kept between calls except
 * TextoNumero's table of texts.
 */
#include "formulario/importacion/validadores.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"

namespace importacion {

QString Compone(const ContextoLinea&, std::initializer_list<Columna> columnas,
                const QString& mensaje) {
    // One text written in place, each column filled with blanks as the suite
    // utility's RellenaTexto fills it: a refused line writes one or more.
    qsizetype n = mensaje.size();
    // Must count exactly what the loop below writes, since the buffer starts uninitialized: "ab"
    // with width 5 counts 5 (2 copied, 3 blanks), with width -1 it counts 2.
    for (const Columna& c : columnas) n += std::max<qsizetype>(c.texto.size(), c.ancho);
    QString r(n, Qt::Uninitialized);
    QChar* q = r.data();
    for (const Columna& c : columnas) {
        q = std::copy_n(c.texto.constData(), c.texto.size(), q);
        if (c.ancho > c.texto.size()) q = std::fill_n(q, c.ancho - c.texto.size(), u' ');
    }
    std::copy_n(mensaje.constData(), mensaje.size(), q);
    return r;
}

bool ConFraccion(const QString& s) {
    const double v = texto::Val(s);
    return v - std::trunc(v) != 0;
}

bool DocumentoValido(const ContextoLinea& ctx, const QString& codigo, const QString& numero) {
    return ctx.consultas.DatosTipoDoc(codigo, numero);
}

bool RucValido(const ContextoLinea& ctx, const QString& numero) {
    return ctx.consultas.util().ValidaRuc(numero);
}

QString TextoNumero(double v) {
    // The document types' codes, one or two digits: texts made once, shared.
    static const std::array<QString, 100> codigos = [] {
        std::array<QString, 100> t;
        for (int i = 0; i < 100; ++i) t[size_t(i)] = QString::number(i);
        return t;
    }();
    if (v >= 0 && v < 100 && v == std::trunc(v)) return codigos[size_t(v)];
    // The bound keeps the cast within qint64; larger values, fractions and NaN fall through to
    // NumeroATexto.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return texto::NumeroATexto(v);
}

int CifrasConSigno(qint64 v) {
    int n = v < 0 ? 2 : 1;
    // Negating as unsigned also holds for the lowest qint64, which has no positive counterpart.
    // For -120, n starts at 2 and two divisions make it 4.
    for (quint64 a = v < 0 ? 0 - quint64(v) : quint64(v); a >= 10; a /= 10) ++n;
    return n;
}

QString MensajeCorte(const Corte& c) {
    if (c.campos.size() == 1)
        return QStringLiteral("El campo %1 se grabó con sus primeros %2 caracteres.")
            .arg(c.campos.front())
            .arg(c.ancho);
    QStringList n;
    for (int k : c.campos) n << QString::number(k);
    // Needs a non-empty list; fields 7, 8, 9 read "7, 8 y 9".
    const QString ultimo = n.takeLast();
    return QStringLiteral("Los campos %1 y %2 se grabaron unidos con sus primeros %3 caracteres.")
        .arg(n.join(", "), ultimo)
        .arg(c.ancho);
}

QString MensajeAncho(int campo, int maximo) {
    return QStringLiteral("El campo %1 no puede tener más de %2 caracteres.")
        .arg(campo)
        .arg(maximo);
}

}  // namespace importacion
