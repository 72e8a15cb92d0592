#include "formulario/importacion/lineas.h"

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

Campos CortaEnLinea(const QString& linea, int cuantos) {
    Campos c;
    const QStringView l(linea);
    const qsizetype n = l.size();
    qsizetype desde = 0;
    for (int k = 0; k < cuantos && k < kCampos; ++k) {
        // fields are short, many empty: a plain walk beats the search
        qsizetype hasta = desde;
        while (hasta < n && l[hasta] != u'|') ++hasta;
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
