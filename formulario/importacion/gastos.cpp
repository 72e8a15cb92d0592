// Representation expenses (mode "3"): the counterparty's RUC, its business
// name and the annual amount.
#include <cmath>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/validadores.h"

namespace importacion {

// Checks the document, the name and the amount independently, so one line can collect a message
// from each group. Within the document the tests are chained: a blank or unacceptable number gets
// a single message, and only one that passes DatosTipoDoc goes on to the RUC check and the
// comparison with the declarant's own.
Veredicto ValidaGastos(Campos& c, const ContextoLinea& ctx) {
    Veredicto v;
    const auto& util = ctx.consultas.util();
    const QString tipo = ctx.consultas.DescTipoDocumento(QStringLiteral("6"), 2);
    auto falla = [&](const QString& mensaje) {
        v.aceptada = false;
        v.lineas << Compone(ctx, {{tipo, 17}, {c[0], 20}}, mensaje);
    };
    if (c[0].isEmpty()) {
        falla("El número de documento está en blanco");
    } else if (!ctx.consultas.DatosTipoDoc(QStringLiteral("6"), c[0])) {
        falla("El número de documento es inválido");
    } else {
        if (!util.ValidaRuc(c[0])) falla("El número de RUC es inválido");
        if (c[0] == texto::Trim(ctx.ruc))
            falla("El RUC no puede ser igual al RUC del Contribuyente.");
    }
    if (c[1].isEmpty())
        falla(" Falta ingresar la Razón Social.");
    else if (!util.ValidaCaracteres(c[1], true))
        falla("La Razón Social tiene caracteres no válidos.");
    const double importe = texto::Val(c[2]);
    // The fraction is what truncation removes: 150.5 leaves 0.5 and is refused, while -3 leaves 0
    // and is caught by the next test, as is a blank amount, which reads as 0.
    if (importe - std::trunc(importe) != 0) falla("El importe de gasto debe ser un numero entero.");
    if (importe <= 0) falla("El importe de gasto debe ser mayor a cero.");
    if (c[2].size() > 15) falla(MensajeAncho(3, 15));
    // A refused line must not get here, since asking whether its key exists may already add the
    // row.
    if (v.aceptada)
        MarcaDuplicado(v, ctx, c, [&] {
            return Compone(ctx, {{tipo, 17}, {c[0], 20}}, kYaExisteDocumento);
        });
    AvisaCortes(v, ctx, c, [&](const QString& m) {
        return Compone(ctx, {{tipo, 17}, {c[0], 20}}, m);
    });
    return v;
}

}  // namespace importacion
