// Collaboration contracts (mode "12"): one participant a line, with the
// correlative and description of its contract.
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/validadores.h"

namespace importacion {

// Checks one participant and gathers every fault it meets; only a blank document type ends the
// checks early. Fields are read up to c[6].
Veredicto ValidaColaboracion(Campos& c, const ContextoLinea& ctx) {
    Veredicto v;
    v.nueva = true;
    const auto& util = ctx.consultas.util();
    const double tipoDoc = texto::Val(c[2]);
    const QString codigo = TextoNumero(tipoDoc);
    const QString nombre = ctx.consultas.DescTipoDocumento(codigo, 2);
    // The columns show correlative, contract, document type and number, enough to find the
    // participant's line in the report. AvisaCortes below repeats the same list, so both must
    // change together.
    auto falla = [&](const QString& mensaje) {
        v.aceptada = false;
        v.lineas << Compone(
            ctx, {{c[0], 5}, {c[1], 20}, {" ", -1}, {nombre, 8}, {" ", -1}, {c[3], -1}, {" ", -1}},
            mensaje);
    };
    if (c[0].isEmpty()) falla("El correlativo esta en blanco");
    if (!texto::EsNumerico(c[0])) falla("El correlativo debe ser númerico");
    if (c[0].size() > 10) falla(MensajeAncho(1, 10));
    if (c[1].isEmpty())
        falla(" Debe registrar la descripción del contrato.");
    else if (!util.ValidaCaracteres(c[1], true))
        falla(" Debe registrar correctamente la descripción del contrato.");
    // The accepted types are fixed here, without asking TipoDocPermitido as the other validators
    // do. A blank type reads as 0 and passes this test, hence its own test next.
    if (tipoDoc != 0 && tipoDoc != 1 && tipoDoc != 4 && tipoDoc != 6)
        falla("El tipo de documento no es válido.");
    if (c[2].isEmpty()) {
        falla("El tipo de documento esta en blanco");
        return v;
    }
    // Needs a type that was really given, so it stays after the return for a blank one.
    RevisaDocumento(ctx, tipoDoc, codigo, c[3], falla);
    if (c[4].isEmpty())
        falla(" Debe registrar el nombre o razón social del participante.");
    else if (!util.ValidaCaracteres(c[4], true))
        falla(" Debe registrar correctamente el nombre o razón social del participante.");
    if (c[5].isEmpty()) {
        falla("Debe registrar el Porcentaje de participación.");
    } else {
        const double p = texto::Val(c[5]);
        if (p > 100) falla("La cantidad ingresada supera el máximo permitido.");
        if (p < 0) falla("El Porcentaje no puede ser negativo.");
        if (p == 0) falla("El Porcentaje no puede ser 0.");
        // Counts the characters after the point: "33.33" has 2 and passes, "33.333" has 3 and is
        // refused. From 100 up the decimals are not counted; "100.00" just fits the 6 characters
        // allowed below.
        const auto punto = c[5].indexOf(u'.');
        if (p < 100 && punto >= 0 && c[5].size() - punto - 1 > 2)
            falla("El Porcentaje debe tener máximo 2 decimales.");
        if (c[5].size() > 6) falla("El Porcentaje ingresado debe tener memos de 6 caracteres.");
    }
    // An empty role reads as 0 and is accepted as such.
    const double rol = texto::Val(c[6]);
    if (c[6].size() > 1 || (rol != 0 && rol != 1))
        falla("El tipo debe ser   0 Operador o 1 Participe.");
    AvisaCortes(v, ctx, c, [&](const QString& m) {
        return Compone(
            ctx, {{c[0], 5}, {c[1], 20}, {" ", -1}, {nombre, 8}, {" ", -1}, {c[3], -1}, {" ", -1}},
            m);
    });
    return v;
}

}  // namespace importacion
