// Exports (mode "5"): shipment date, DAM number and amount, invoice number
// and amount; DAM and invoice are the row's key.
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/validadores.h"

namespace importacion {

// Runs its checks one after another without stopping, so a line with several errors leaves a
// report line for each, and any one of them clears aceptada. The fields are changed in place: the
// import hands the same c to the writer's graba once this returns.
Veredicto ValidaExportaciones(Campos& c, const ContextoLinea& ctx) {
    Veredicto v;
    const auto& util = ctx.consultas.util();
    auto falla = [&](const QString& mensaje) {
        v.aceptada = false;
        v.lineas << Compone(ctx, {{c[0], 14}, {c[1], 20}}, mensaje);
    };
    if (c[0].isEmpty()) falla("La Fecha de embarque está en blanco");
    // The declaration's own year, as the export row editor takes it.
    if (!util.ValidaFecha(c[0], "01/01/" + ctx.ejercicio, "31/12/" + ctx.ejercicio))
        falla("La Fecha de embarque no es válida.");
    if (!util.ValidaNumeroDoc2(c[1])) falla("El número de DAM solo puede tener caracter numericos");
    if (c[1].size() != 18)
        falla("La longitud del número de DAM debe ser de 18 caracteres numericos");
    if (ConFraccion(c[2])) falla("El importe de la DAM debe ser un numero entero.");
    if (texto::Val(c[2]) <= 0) falla("El importe de la DAM debe ser mayor a cero.");
    if (!util.ValidaNumeroDoc2(c[3]))
        falla("El número de factura solo puede tener caracteres numericos");
    // The padding comes before the length check and the duplicate question, so both see the number
    // as it will be written: 123 becomes 00000123, while nine digits stay nine and are refused.
    c[3] = texto::Format(QVariant(c[3]), "00000000");
    if (c[3].size() != 8)
        falla("La longitud del número de Factura debe ser de 8 caracteres numericos");
    if (ConFraccion(c[4])) falla("El importe de la factura debe ser un numero entero.");
    if (texto::Val(c[4]) <= 0) falla("El importe de la factura debe ser mayor a cero.");
    // The message counts fields from 1, so c[2] is reported as field 3.
    if (c[2].size() > 15) falla(MensajeAncho(3, 15));
    if (c[4].size() > 15) falla(MensajeAncho(5, 15));
    // Asked only of an accepted line, because the question about an existing key may itself add
    // the row.
    if (v.aceptada)
        MarcaDuplicado(v, ctx, c, [&] {
            return Compone(ctx, {{c[0], 12}, {"  ", -1}, {c[1], 20}},
                           " Ya existe la DAM y Factura. Se está actualizando el existente");
        });
    return v;
}

}  // namespace importacion
