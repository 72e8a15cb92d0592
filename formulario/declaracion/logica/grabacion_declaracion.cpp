// The declaration's save without its window.
#include "formulario/declaracion/logica/grabacion_declaracion.h"

#include <vector>

#include "comun/texto/texto.h"

namespace declaracion {

namespace {

// A check: it runs when `corre` holds and fails when `falla` holds.
struct Chequeo {
    std::function<bool()> corre;
    std::function<bool()> falla;
    const char* mensaje;
    int pestana;
    bool pestana4;
    const char* control;
    int casilla;
    bool soloHabilitada;
};

}  // namespace

std::optional<ChequeoFallido> PrimerChequeoFallido(const EntradaChequeos& e,
                                                   const RespuestasFilas& r, const Casillas& cas) {
    const auto siempre = [] { return true; };
    const auto esNueva = [&e] { return e.nueva; };
    const auto guarda = [&r] { return r.rectificacion.GuardaRenta(); };
    const auto rucInvalido = [&e](const QString& t) {
        if (texto::Trim(t).isEmpty()) return false;
        return !e.rucValido(t);
    };
    const auto sinItf = [&r] { return !r.Opcion("OptITF", 0) && !r.Opcion("OptITF", 1); };
    const std::vector<Chequeo> chequeos = {
        {esNueva, [&r] { return r.ruc.isEmpty(); }, "Debe seleccionar un Contribuyente.", 0, false,
         "CmbRuc", 0, false},
        {esNueva, sinItf,
         "Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar "
         "dinero en efectivo o Medios de Pago.",
         0, false, nullptr, 0, false},
        {esNueva, [&r] { return !r.Opcion("OptPlan", 1) && !r.Opcion("OptPlan", 2); },
         "Seleccione el Plan Contable utilizado.", 0, false, nullptr, 0, false},
        {esNueva, [&e] { return e.existe; },
         "La declaración que desea registrar ya existe, elija la opción modificar declaración o "
         "elija otro contribuyente.",
         0, false, "CmbRuc", 0, false},
        {guarda, [&] { return rucInvalido(cas.txtValor[208].Text()); },
         "El RUC del contador no es Válido.", 5, true, nullptr, 208, false},
        {guarda,
         [&] {
             return e.tipoDocRepLegal == QLatin1String("06") &&
                    rucInvalido(cas.txtValor[226].Text());
         },
         "El RUC no es Válido.", 5, true, nullptr, 226, false},
        {guarda,
         [&] {
             return e.tipoDocRepLegal == QLatin1String("01") &&
                    cas.txtValor[226].Text().size() != 8;
         },
         "El DNI o LE debe ser de 8 dígitos.", 5, true, nullptr, 226, true},
        {siempre, sinItf, "Debe indicar si tiene saldo por regularizar del ITF", 0, false, nullptr,
         0, false},
        {[&r] { return r.rectificacion.si; },
         [&r] { return r.rectificacion.renta == 0 && r.rectificacion.itf == 0; },
         "Ingrese el concepto que está rectificando", 0, false, nullptr, 0, false},
        // without an answer the guard is false and a near-empty declaration would be stored
        {siempre, [&r] { return !r.rectificacion.si && !r.rectificacion.no; },
         "Indique si la presente declaración rectifica o sustituye a otra.", 0, false, nullptr, 0,
         false},
    };
    for (const Chequeo& c : chequeos) {
        if (!c.corre() || !c.falla()) continue;
        return ChequeoFallido{QString::fromUtf8(c.mensaje),
                              c.pestana,
                              c.pestana4,
                              c.control ? QString::fromLatin1(c.control) : QString(),
                              c.casilla,
                              c.soloHabilitada};
    }
    return std::nullopt;
}

}  // namespace declaracion
