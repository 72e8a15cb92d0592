// Fixed-asset annexes (modes "6" cost, "7" depreciation): the class row 1 to
// 10 and nine amounts; in mode "7" the third field is a percentage.
#include "comun/texto/texto.h"
#include "formulario/importacion/validadores.h"

namespace importacion {

Veredicto ValidaActivos(Campos& c, const ContextoLinea& ctx) {
    Veredicto v;
    v.nueva = true;
    auto falla = [&](const QString& segunda, const QString& mensaje) {
        v.aceptada = false;
        v.lineas << Compone(ctx, {{c[0], 14}, {segunda, 20}}, mensaje);
    };
    // The writer takes the class as the row: anything but a whole 1 to 10 is
    // refused here rather than failing the whole import there.
    const double clase = texto::Val(c[0]);
    if (!texto::EsNumerico(c[0]) || ConFraccion(c[0]) || clase < 1 || clase > 10)
        falla(c[1], "El primer campo debe ser un número entero entre 1 y 10.");
    const bool depreciacion = ctx.modo == "7";
    for (int k = 1; k <= 9; ++k) {
        const QString& f = c[k];
        if (depreciacion && k == 2) {
            if (texto::EsNumerico(f) && texto::Val(f) > 100)
                falla(c[1], "El porcentaje debe ser numérico menor o igual a 100");
            continue;
        }
        if (ConFraccion(f))
            falla(depreciacion ? c[1] : f, "El importe " + f + " no es valido.");
        else if (texto::Val(f) < 0)
            falla(f, "El importe no puede ser negativo ");
    }
    return v;
}

}  // namespace importacion
