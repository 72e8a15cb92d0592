// Rented assets (mode "11"): the lessor's document, the rent, the kind of
// asset with its identification and, for real estate, the address.
#include <cmath>

#include "comun/texto/texto.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/validadores.h"

namespace importacion {

namespace {

// Empty is let through because the caller judges presence later, together with the matching name.
// "12" passes; "13" fails by value and "012" by length.
bool TipoFueraDeRango(const QString& t) {
    if (t.isEmpty()) return false;
    const double v = texto::Val(t);
    return t.size() > 2 || v < 1 || v > 12;
}

}  // namespace

// Returns the message of the first rule broken, or an empty text when the address is accepted, so
// the order of the tests decides what the user sees. Lengths and codes come first, then the pairs
// of type and name, then the fields that must not all be empty, and last the common address rule.
QString ValidaDetPredImportar(Consultas& consultas, const QString& ubigeo, const QString& tipoZona,
                              const QString& zona, const QString& tipoVia, const QString& via,
                              const QString& numero, const QString& departamento,
                              const QString& interior, const QString& kilometro,
                              const QString& manzana, const QString& lote,
                              const QString& referencia) {
    using texto::Trim;
    // The tests work on trimmed copies, so a field of spaces counts as empty.
    const QString u = Trim(ubigeo), tz = Trim(tipoZona), z = Trim(zona), tv = Trim(tipoVia),
                  vi = Trim(via), nu = Trim(numero), de = Trim(departamento), in = Trim(interior),
                  km = Trim(kilometro), mz = Trim(manzana), lo = Trim(lote), re = Trim(referencia);
    if (u.isEmpty()) return "Ingrese el ubigeo del predio.";
    if (!consultas.ExisteUbigeo(u)) return "El ubigeo del predio no existe.";
    if (TipoFueraDeRango(tz)) return "El tipo de zona no es válido";
    if (TipoFueraDeRango(tv)) return "El tipo de vía no es válido";
    if (nu.size() > 4) return "El número de la dirección no es válido";
    if (km.size() > 4) return "El Km. no es válido";
    if (!km.isEmpty() && !texto::EsNumerico(km)) return "El Km. no es válido";
    if (mz.size() > 4) return "La manzana no es válida";
    if (in.size() > 4) return "El interior no es válido";
    if (de.size() > 4) return "El Dpto. no es válido";
    if (lo.size() > 4) return "El lote no es válido";
    // Type and name go together, for the zone and for the street alike. Past these four tests each
    // pair is either complete or wholly empty, which is why the next one need only look at the two
    // types.
    if (!tz.isEmpty() && z.isEmpty()) return "Ingrese el nombre de la zona.";
    if (tz.isEmpty() && !z.isEmpty()) return "Debe ingresar la zona.";
    if (!tv.isEmpty() && vi.isEmpty()) return "Ingrese el nombre de  la vía.";
    if (tv.isEmpty() && !vi.isEmpty()) return "Debe ingresar el tipo de vía.";
    if (tz.isEmpty() && tv.isEmpty()) return "Debe ingresar la zona y/o  la vía.";
    if (nu.isEmpty() && km.isEmpty() && mz.isEmpty())
        return "Obligatoriamente se debe consignar información al menos en una de las casillas "
               "correspondientes a número o  kilómetro o manzana";
    // ValidaDireccion takes the interior before the department, the reverse of this function's own
    // parameters. All are texts, so a swap would still compile. Its message is completed with "
    // del predio.", hence the test for empty first.
    const QString regla = consultas.ValidaDireccion(nu, km, mz, in, de, lo, re);
    if (!regla.isEmpty()) return regla + " del predio.";
    if (nu == "0") return "Debe ingresar número distinto de 0";
    return QString();
}

// Checks one line and gathers a message for each fault found, so one line can report several. Only
// a blank document type and address data on something other than real estate end the checks early.
// Fields are read up to c[17].
Veredicto ValidaAlquileres(Campos& c, const ContextoLinea& ctx) {
    Veredicto v;
    v.nueva = true;
    const double tipoDoc = texto::Val(c[0]);
    // The type goes through its number, so the lookups get one spelling of a code however the
    // field writes it.
    const QString codigo = TextoNumero(tipoDoc);
    const QString nombre = ctx.consultas.DescTipoDocumento(codigo, 2);
    // The document checks line up under a 15-character type column, the rest
    // under 17.
    int ancho = 15;
    // The width is captured by reference: the later change to 17 moves the columns of the messages
    // that follow without a second lambda.
    auto falla = [&](const QString& mensaje) {
        v.aceptada = false;
        v.lineas << Compone(ctx, {{nombre, ancho}, {c[1], 20}}, mensaje);
    };
    if (!ctx.consultas.TipoDocPermitido(codigo, 97)) falla("El tipo de documento no es válido.");
    if (c[0].isEmpty()) {
        falla("El tipo de documento está en blanco");
        return v;
    }
    // Takes falla itself, so its messages share these columns and refuse the line in the same way.
    // The width must still be 15 here.
    RevisaDocumento(ctx, tipoDoc, codigo, c[1], falla);
    ancho = 17;
    // The 1e15 test has to come before the conversion to qint64, which is undefined for a double
    // out of its range. The sign takes one of the 15 places: 999999999999999 fits, the same amount
    // with a minus needs 16.
    const double renta = texto::Val(c[2]);
    if (!texto::EsNumerico(c[2]) || renta != std::trunc(renta))
        falla("El monto del alquiler debe ser un numero entero.");
    else if (std::fabs(renta) >= 1e15 || CifrasConSigno(qint64(renta)) > 15)
        falla(MensajeAncho(3, 15));  // as the writer formats it: the digits and the sign
    // The kind steers everything below: 1 takes a description from 1 to 4, 2 is real estate and
    // takes an address instead of description and identification, 3 takes 1 or 2.
    const double bien = texto::Val(c[3]);
    const double desc = texto::Val(c[4]);
    if (c[3].size() > 2 || (bien != 1 && bien != 2 && bien != 3))
        falla("El tipo de bien debe ser 1, 2 o 3.");
    if (bien == 1 && (c[4].size() > 2 || desc < 1 || desc > 4 || desc != int(desc)))
        falla("La descripción del bien debe ser 1, 2, 3 o 4.");
    if (bien == 2 && !c[4].isEmpty())
        falla("Para predios no se debe ingresar datos en el  campo 'Bien'");
    if (bien == 3 && (c[4].size() > 2 || (desc != 1 && desc != 2)))
        falla("La descripción del bien debe ser 1 o 2 .");
    if (bien == 2 && !c[5].isEmpty()) falla("Para predios no se debe ingresar este campo.");
    // The length allowed hangs on kind and description together: for kind 1 it is 7, 10, 10 and 25
    // characters for descriptions 1 to 4, for kind 3 it is 50 with either. An empty identification
    // passes these length tests.
    const auto largo = c[5].size();
    if (bien == 1 && desc == 1 && largo > 7)
        falla("El número de placa no puede ser de más de 7 caracteres.");
    if (bien == 1 && (desc == 2 || desc == 3) && largo > 10)
        falla(
            "El número de matrícula de las naves o aeronaves no puede ser de más de 10 "
            "caracteres.");
    if ((bien == 1 || bien == 2) && desc == 4 && largo > 25)
        falla("Para otros la identificación no puede ser de más de 25 caracteres.");
    if (bien == 3 && desc == 1 && largo > 50)
        falla(
            "El número de Partida Registral de la concesión minera no puede ser de más de 50 "
            "caracteres.");
    if (bien == 3 && desc == 2 && largo > 50)
        falla("La descripción no puede ser de más de 50 caracteres.");
    if (bien != 2) {
        // The first filled address field is enough: returning here gives one message instead of up
        // to twelve, and leaves out the steps after the address.
        for (int k = 6; k <= 17; ++k) {
            if (!c[k].isEmpty()) {
                falla("Solo para Predios se debe ingresar datos de la direccion");
                return v;
            }
        }
    } else {
        // Fields 6 to 17 follow the parameter order of ValidaDetPredImportar, from ubigeo to
        // reference. A change in the layout of the line must be made in both places.
        const QString m = ValidaDetPredImportar(ctx.consultas, c[6], c[7], c[8], c[9], c[10], c[11],
                                                c[12], c[13], c[14], c[15], c[16], c[17]);
        if (!m.isEmpty()) falla(m);
    }
    // Last: a line refused already takes no number.
    if (v.aceptada && ctx.sinNumero)
        if (const QString m = ctx.sinNumero(); !m.isEmpty()) falla(m);
    // This lambda only composes the text; unlike falla it does not itself refuse the line.
    AvisaCortes(v, ctx, c, [&](const QString& m) {
        return Compone(ctx, {{nombre, ancho}, {c[1], 20}}, m);
    });
    return v;
}

}  // namespace importacion
