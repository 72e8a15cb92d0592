// Monthly rows of the casilla assistants: mode "8" (casilla 128, five
// amounts), "9" (131) and "10" (126), one amount; the period yyyymm.
#include "comun/texto/texto.h"
#include "formulario/importacion/validadores.h"

namespace importacion {

namespace {

// Only the characters 0 to 9 pass, so a sign, a blank or a decimal point refuses the period before
// any of it is read as a number.
bool SeisDigitos(const QString& s) {
    if (s.size() != 6) return false;
    for (QChar ch : s)
        if (ch < u'0' || ch > u'9') return false;
    return true;
}

}  // namespace

// No check stops the next, so one line can gather a message for its period and more for its
// amounts; a single one is enough to refuse it.
Veredicto ValidaPagos(Campos& c, const ContextoLinea& ctx) {
    Veredicto v;
    v.nueva = true;
    auto falla = [&](const QString& mensaje) {
        v.aceptada = false;
        v.lineas << Compone(ctx, {{c[0], 14}, {c[1], 20}}, mensaje);
    };
    const QString& m = ctx.modo;
    const QString invalido = "El periodo no es valido";
    // The writer binds the period as the key of its row: six digits or nothing.
    if (!SeisDigitos(c[0])) {
        falla(invalido);
    } else {
        const QString anio = texto::Left(c[0], 4);
        const bool delAnio = anio == ctx.ejercicio;
        const bool siguiente = texto::Val(anio) == texto::Val(ctx.ejercicio) + 1;
        const double mes = texto::Val(texto::Right(c[0], 2));
        const double desde = m == "8" ? 0 : 4;
        // At most one of these three tests fires, since a year cannot be both the tax year and the
        // next. With 2018 as tax year, mode "9" takes 201804 but not 201803, and 201904 but not
        // 201905; mode "10" refuses any 2019 period.
        if (m == "10" ? !delAnio : !(delAnio || siguiente)) falla(invalido);
        if (delAnio && (mes < desde || mes > 12)) falla(invalido);
        if (m != "10" && siguiente && (mes < 0 || mes > 4)) falla(invalido);
    }
    const int ultimo = m == "8" ? 5 : 1;
    for (int k = 1; k <= ultimo; ++k) {
        const QString& f = c[k];
        const QString mensaje = "El importe " + f + " no es valido.";
        // The chain gives each amount one message at most. Mode "8" lets an empty amount past the
        // numeric test, as its five need not all be filled.
        if (ConFraccion(f))
            falla(mensaje);
        else if (m == "8" && !texto::EsNumerico(f) && !f.isEmpty())
            falla(mensaje);
        else if (m == "9" && !texto::EsNumerico(f))
            falla(mensaje);
    }
    if (m == "8") {
        // Widths are taken from the raw text here; k + 1 is the field's number in the line, the
        // period being field 1.
        for (int k = 1; k <= 5; ++k)
            if (c[k].size() > 15) falla(MensajeAncho(k + 1, 15));
    } else if (!c[1].isEmpty() && texto::Format(QVariant(c[1]), "#########0").size() > 15) {
        falla(MensajeAncho(2, 15));
    }
    return v;
}

}  // namespace importacion
