// The identification checks of the tab gate: one table of refusal rows, in
// the order they run, cut into blocks where the gate returns early. The
// texts are the gate's own, shorter than the rule set's.
#include <utility>
#include <vector>

#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/validacion_reglas.h"

namespace declaracion::validacion {

using texto::Trim;

namespace {

// Builds the name of one element of a control family: OptITF and 1 give "OptITF(1)". The same
// spelling is used for asking about a control and for giving it the focus.
QString Op(const char* familia, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(familia)).arg(i);
}
// Reads the bytes as Latin-1, so it suits the plain ASCII names of controls; texts with accents
// must not go through it.
QString N(const char* nombre) { return QString::fromLatin1(nombre); }

// Has to be a value outside the tab numbers, because 0 is a real sub-tab: the domicile question
// sits on it.
constexpr int kSinSubpestana = -1;

// One row: applies, fails, sub-tab of SSTab2, text, focus ("" none), focus
// only while the control is enabled.
struct Previa {
    const char* clave;
    Condicion aplica;  // empty: always
    // True means refusal, so a row is written as the wrong state it looks for and not as the state
    // it wants.
    Condicion falla;
    int subpestana;
    Texto texto;
    const char* foco;
    // Left out in a row, it stays false and the focus does not depend on the control being
    // enabled. Three reorganisation rows set it to true.
    bool soloHabilitado = false;
};

// Turns the rows into nodes in the same order, which is the order in which they are asked. The
// list is taken by value, so its conditions and texts can be moved out without touching the
// caller's.
std::vector<Nodo> Filas(std::vector<Previa> filas) {
    std::vector<Nodo> nodos;
    nodos.reserve(filas.size());
    for (Previa& p : filas) {
        // A refusal carries the tabs to open, the outer one first. A row with sub-tab 2 gives
        // SSTab1 at 0 and then SSTab2 at 2; a general data row gives SSTab1 at 0 alone.
        std::vector<std::pair<QString, int>> pestanas = {{QStringLiteral("SSTab1"), 0}};
        if (p.subpestana != kSinSubpestana)
            pestanas.emplace_back(QStringLiteral("SSTab2"), p.subpestana);
        Nodo n = Rechazo(p.clave, std::move(p.falla), std::move(p.texto), std::move(pestanas),
                         N(p.foco), p.soloHabilitado);
        // The guard is not among the arguments of Rechazo, so it is set on the finished node.
        // Without this line a row would be asked even where it does not apply.
        n.aplica = std::move(p.aplica);
        nodos.push_back(std::move(n));
    }
    return nodos;
}

// Puts the nodes of b after those of a, which lets a row table be followed by blocks in one
// expression. The order of the arguments is the order of the questions.
std::vector<Nodo> Mas(std::vector<Nodo> a, std::vector<Nodo> b) {
    for (Nodo& n : b) a.push_back(std::move(n));
    return a;
}

// Holds while the view reports opening mode 0. The rows on choosing a taxpayer and on a
// declaration that already exists depend on it, so they are skipped in the other modes.
Condicion Nueva() {
    return [](const Corrida& c) { return c.vista().ModoApertura() == 0; };
}

// The gate reads ChkRenta as ticked for any value but 0 (the save's guard
// wants 1).
Condicion RectificaRenta() {
    // With neither option chosen this is false: the plan and 300-uit rows do not apply and the
    // whole renta block is closed. The row "rectifica" has no guard and catches the missing
    // answer.
    return [](const Corrida& c) {
        return c.Elegido(QStringLiteral("OptRectifica(0)")) ||
               (c.Elegido(QStringLiteral("OptRectifica(1)")) &&
                c.Valor(QStringLiteral("ChkRenta")) != 0);
    };
}

// The default fits families numbered 0 and 1. OpRegRenta, OptPlan and OptDecPagMonExt are asked
// with elements 1 and 2, so their rows must pass the list themselves.
Condicion SinContestar(const char* familia, std::vector<int> elementos = {0, 1}) {
    return SinRespuesta(N(familia), std::move(elementos));
}

// The year is read when the text is asked for, not when the tree is built, since the tree outlives
// a single run. With the year 2024 the Amazon row reads "al 31/12/2024 ubicados". The lambda keeps
// the bare pointers, so both pieces must be string literals or live as long.
Texto ConEjercicio(const char* antes, const char* despues) {
    return [=](const Corrida& c) {
        return QString::fromUtf8(antes) + c.globales().Ejercicio + QString::fromUtf8(despues);
    };
}

// Focus for refused questions that are answered with a group of options or ticks and so have no
// single box to go to.
constexpr const char* kCancelar = "CmdCancelar";
constexpr const char* kBaseLegal = "Seleccione la base legal.";
constexpr const char* kOtraBase = "Especifique Otros tipos de base legal.";

// ----------------------------------------------------- general data 1-8
std::vector<Nodo> DatosGenerales() {
    // General data lies outside SSTab2, so its rows name no sub-tab.
    const int t = kSinSubpestana;
    // In the telephone row the bounds 1 and 5 are the lengths refused, because LargoEntre is used
    // there as the failure itself. The agreement's order number further down negates the same
    // reading, so its 8 and 10 bound the accepted lengths. Swapping the two forms would turn the
    // check round.
    return Filas({
        {"contribuyente", Nueva(),
         [](const Corrida& c) {
             // The first 11 characters decide, the length of a RUC: text further along in the list
             // entry does not count as a chosen taxpayer.
             return Trim(texto::Left(c.Texto(QStringLiteral("CmbRuc")), 11)).isEmpty();
         },
         t, "Debe seleccionar un Contribuyente.", "CmbRuc"},
        {"itf",
         {},
         SinContestar("OptITF"),
         t,
         "Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar "
         "dinero en efectivo o Medios de Pago.",
         ""},
        {"regimen",
         {},
         SinContestar("OpRegRenta", {1, 2}),
         t,
         "Debe elegir el régimen de renta.",
         ""},
        {"telefono",
         {},
         LargoEntre(N("txtTelefono"), 1, 5),
         t,
         "Ingrese su número de teléfono o un número de referencia.",
         "txtTelefono"},
        {"plan", RectificaRenta(), SinContestar("OptPlan", {1, 2}), t,
         "Seleccione el Plan Contable utilizado.", kCancelar},
        {"existente", Nueva(),
         [](const Corrida& c) { return c.vista().RegistroPermitido() == QLatin1String("N"); }, t,
         "La declaración que desea registrar ya existe, elija la opción modificar declaración o "
         "elija otro contribuyente.",
         "CmbRuc"},
        {"rectifica",
         {},
         SinContestar("OptRectifica"),
         t,
         "Indique si la presente declaración rectifica o sustituye a otra.",
         kCancelar},
        {"300-uit", RectificaRenta(), SinContestar("OptActEco"), t, Texto300UIT(), kCancelar},
    });
}

// ------------------------------------ domicile and exonerations 9-24
std::vector<Nodo> Exoneraciones() {
    // The rows go in steps: the question, asked while one named option of its family is enabled;
    // then the list or box that a "Si" calls for; then the free text for another legal basis,
    // asked only while its box is enabled. A question that is switched off therefore raises no
    // refusal, and its follow-ups wait for option 1 to be chosen.
    return Filas({
        {"domicilio",
         {},
         SinContestar("OptDomiciliado"),
         0,
         "Indique la condición de domicilio.",
         kCancelar},
        {"exoneracion", Habilitado(Op("OptTipoCont", 1)), SinContestar("OptTipoCont"), 2,
         "Indique si está exonerado totalmente del Impuesto a la Renta por alguna norma legal.",
         kCancelar},
        {"base-exoneracion", Elegido(Op("OptTipoCont", 1)), EnBlanco(N("cboBaseLegalExonera")), 2,
         kBaseLegal, "cboBaseLegalExonera"},
        {"otra-base-exoneracion", Y(Elegido(Op("OptTipoCont", 1)), Habilitado(Caja(216))),
         EnBlanco(Caja(216)), 2, kOtraBase, "txtValor(216)"},
        {"inafectacion", Habilitado(Op("OptInafectacion", 1)), SinContestar("OptInafectacion"), 2,
         "Está Inafecto al Impuesto a la Renta por alguna norma legal.", kCancelar},
        {"base-inafectacion", Elegido(Op("OptInafectacion", 1)),
         EnBlanco(N("cboBaseLegalInafecta")), 2, kBaseLegal, "cboBaseLegalInafecta"},
        {"otra-base-inafectacion", Y(Elegido(Op("OptInafectacion", 1)), Habilitado(Caja(222))),
         EnBlanco(Caja(222)), 2, kOtraBase, "txtValor(222)"},
        {"donaciones", Habilitado(Op("OptDonaciones", 0)), SinContestar("OptDonaciones"), 2,
         "Debe seleccionar si está deduciendo gastos por concepto de donaciones según lo "
         "dispuesto en el literal x) del artículo 37° del TUO del Impuesto a la Renta.",
         kCancelar},
        {"detalle-donaciones", Y(Elegido(Op("OptDonaciones", 1)), Habilitado(Caja(227))),
         EnBlanco(Caja(227)), 2, "Registre información de detalle de Donaciones.", "txtValor(227)"},
        {"convenio", Habilitado(Op("OptConvEstab", 0)), SinContestar("OptConvEstab"), 2,
         "Indique si tiene o no convenio de estabilidad.", kCancelar},
        {"orden-convenio", Elegido(Op("OptConvEstab", 1)),
         O(EnBlanco(Caja(224)), No(LargoEntre(Caja(224), 8, 10))), 2,
         "Registre correctamente el número de orden del formulario con el que comunicó el "
         "Convenio de Estabilidad.",
         "txtValor(224)"},
        {"contabilidad-extranjera", Habilitado(Op("OptContMonExt", 0)),
         SinContestar("OptContMonExt"), 2,
         "Indique si está autorizado a llevar Contabilidad en Moneda Extranjera.", kCancelar},
        {"declaracion-extranjera", Habilitado(Op("OptDecPagMonExt", 2)),
         SinContestar("OptDecPagMonExt", {1, 2}), 2,
         "Indique si está autorizado a presentar sus Declaraciones de Tributos en Moneda "
         "Extranjera.",
         kCancelar},
        {"beneficios", Habilitado(Op("OptBeneficiosTrib", 0)), SinContestar("OptBeneficiosTrib"), 2,
         "Indique si esta acogido o no a Beneficios Tributarios", kCancelar},
        {"rubro-beneficio", Elegido(Op("OptBeneficiosTrib", 1)), Vacio(N("cboBeneficiosTrib")), 2,
         "Selecciones el rubro del beneficio.", "cboBeneficiosTrib"},
        {"otro-rubro-beneficio",
         Y(
             Elegido(Op("OptBeneficiosTrib", 1)),
             [](const Corrida& c) {
                 // The code sits in the last ten characters of the entry, padded with blanks. An
                 // entry ending in nine blanks and a 9 gives "9" and asks for box 201; one ending
                 // in 19 gives "19" and does not.
                 const QString t = c.Texto(QStringLiteral("cboBeneficiosTrib"));
                 // An empty list is the matter of the row "rubro-beneficio", just before this one.
                 return !t.isEmpty() && Trim(texto::Right(t, 10)) == QLatin1String("9");
             },
             Habilitado(Caja(201))),
         EnBlanco(Caja(201)), 2, "Especifique Otros rubros del beneficio.", "txtValor(201)"},
    });
}

// ------------------------------------------ mining and hydrocarbons 25-27
Condicion AlgunaHabilitada(std::vector<const char*> familias) {
    // Looks at elements 0 and 1 of each family and stops at the first one enabled. The lambda
    // holds its own copy of the list, as it runs long after the vector passed in is gone.
    return [familias](const Corrida& c) {
        for (const char* o : familias)
            for (int i : {0, 1})
                if (c.Habilitado(Op(o, i))) return true;
        return false;
    };
}

std::vector<Nodo> MineriaEHidrocarburos() {
    return Filas({
        // Asked only while one of its options can be chosen: a new
        // declaration starts with both questions switched off.
        {"concesiones", AlgunaHabilitada({"OptHidrocarburos", "OptMineria"}),
         [](const Corrida& c) {
             // One answer in either family is enough here: OptMineria(0) chosen with
             // OptHidrocarburos untouched passes. The row refuses only when the four options are
             // all unchosen.
             for (const char* o : {"OptHidrocarburos", "OptMineria"})
                 for (int i : {0, 1})
                     if (c.Elegido(Op(o, i))) return false;
             return true;
         },
         3, "Indique si tiene concesiones mineras o hidrocarburos.", kCancelar},
        {"hidrocarburos", Elegido(Op("OptHidrocarburos", 1)),
         O(Vacio(Caja(275)), O(Vacio(Caja(276)), Vacio(Caja(277)))), 3,
         "Registre información en las casillas 275, 276 y 277.", "txtValor(275)"},
        {"mineria", Elegido(Op("OptMineria", 1)), Vacio(Caja(228)), 3,
         "Registre información en la casillas 228.", "txtValor(228)"},
    });
}

// --------------------------------------------- reorganisation, ITAN 28-34
std::vector<Nodo> ReorganizacionEItan() {
    // The date, type and companies rows share this guard, so a "No" to the reorganisation leaves
    // the three of them out.
    const Condicion si = Elegido(Op("OptReorganizacion", 1));
    return Filas({
        {"reorganizacion", Habilitado(Op("OptReorganizacion", 0)),
         SinContestar("OptReorganizacion"), 5,
         ConEjercicio("Indicar si ha participado en un proceso de reorganización de sociedades "
                      "durante el ejercicio ",
                      "."),
         kCancelar},
        {"tipo-reorganizacion", si, Vacio(N("cboTipoReorganizacion")), 5,
         "Debe seleccionar el tipo de Reorganización", "cboTipoReorganizacion", true},
        {"fecha-reorganizacion", si,
         [](const Corrida& c) {
             // The text has to pass ValidaPer_Ann with the year and be readable as a date. The
             // bare mask is what the box holds when nothing was typed, and it is refused by name.
             const QString t = c.Texto(QStringLiteral("mkeFechaReorganiza"));
             return !ValidaPer_Ann(t, c.globales().Ejercicio) ||
                    !texto::FechaDesdeDisplay(t).isValid() || t == QLatin1String("__/__/____");
         },
         5, "Registre la fecha de reorganización correctamente.", "mkeFechaReorganiza", true},
        {"empresas-participantes", si, Vacio(Caja(278)), 5,
         "Registre las empresas participantes en la reorganización.", "txtValor(278)", true},
        {"formulario-itan", Habilitado(Op("OptItan", 0)), SinContestar("OptItan"), 5,
         "Indicar si presentado el Formulario Virtual - QVR KWO del Impuesto Temporal a los "
         "Activos Netos - ITAN.",
         kCancelar},
        {"anexo-itan", Habilitado(Op("OptItanAnexo", 0)), SinContestar("OptItanAnexo"), 5,
         "Indicar si presentó Anexo aprobado por el Reg. del Impuesto Temporal a los Activos "
         "Netos - ITAN ( D.S.N° 025-2005 EF).",
         kCancelar},
        {"pagos-itan", Elegido(Op("OptItanAnexo", 1)),
         [](const Corrida& c) {
             // One tick is enough; the row refuses when both are 0.
             return c.Valor(QStringLiteral("chkItanPagos(0)")) == 0 &&
                    c.Valor(QStringLiteral("chkItanPagos(1)")) == 0;
         },
         5,
         "Registre como son utilizados los pagos por concepto de Impuesto Temporal a los Activos "
         "Netos - ITAN.",
         kCancelar},
    });
}

// ------------------------------------------------------ Amazon 35-44
std::vector<Nodo> Amazonia() {
    // These two stay outside the block below because their answers open it. Their guards look at
    // the frames, not at an option.
    const std::vector<Nodo> preguntas = Filas({
        {"ley-amazonia", Habilitado(N("Frame19")), SinContestar("OptLeyAmazonia"), 4,
         "Señale si tiene acogimiento a la ley de amazonía.", kCancelar},
        {"ubicacion-amazonia", Habilitado(N("Frame21")), SinContestar("OptUbicAmazonia"), 4,
         "Señale si esta ubicado en la amazonía.", kCancelar},
    });
    const Condicion domicilio = Elegido(Op("OptDomFiscal", 1));
    std::vector<Nodo> enDomicilio = Filas({
        {"zona", domicilio, SinContestar("OptZona"), 4,
         "Señale la zona a la que corresponde su domicilio.", kCancelar},
        {"ubigeo", domicilio, Vacio(N("TxtUbigeo")), 4,
         "Señale el ubigeo al que corresponde su zona.", "CmdZona1"},
        {"oficina-registral", domicilio, Vacio(N("TxtOfReg")), 4, "Ingrese la oficina registral.",
         "TxtOfReg"},
        {"ficha", domicilio, Vacio(N("TxtFicha")), 4, "Ingrese el tomo o ficha.", "TxtFicha"},
        {"folio", domicilio, Vacio(N("TxtFolio")), 4, "Ingrese el folio.", "TxtFolio"},
        {"asiento", domicilio, Vacio(N("TxtAsiento")), 4, "Ingrese el asiento.", "TxtAsiento"},
        {"activos-amazonia", domicilio, Vacio(N("TxtActFijAmazonia")), 4,
         ConEjercicio("Monto de activos fijos al 31/12/", " ubicados en la Amazonia."),
         "TxtActFijAmazonia"},
    });
    // Together, guard and failure mean "not answered". With option 1 chosen the row does not
    // apply, with option 0 it applies and passes, and with neither it refuses.
    std::vector<Nodo> fueraDelDomicilio = Filas({
        {"domicilio-fiscal", No(domicilio), NoElegido(Op("OptDomFiscal", 0)), 4,
         "Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y coincide con el "
         "lugar donde tiene su administración y contabilidad.",
         kCancelar},
    });
    // "No" to both questions, or "Si" to neither: nothing more to ask.
    const Condicion acogido =
        O(Elegido(Op("OptLeyAmazonia", 1)), Elegido(Op("OptUbicAmazonia", 1)));
    // The two inner blocks have opposite guards, so one run enters just one of them: the registry
    // details when the domicile is option 1, otherwise the check that the question was answered.
    return Mas(
        preguntas,
        {Bloque("regimen-amazonia", acogido,
                {Bloque("en-domicilio", domicilio, std::move(enDomicilio)),
                 Bloque("fuera-del-domicilio", No(domicilio), std::move(fueraDelDomicilio))})});
}

}  // namespace

// Shared with the rule set, which is why it stands outside the unnamed namespace. The year and the
// UIT are read at each call, so the same node serves whatever declaration is open; with a UIT of
// 5,000 the 300 UIT are 1,500,000.
Texto Texto300UIT() {
    return [](const Corrida& c) {
        return QStringLiteral("Indique si ha obtenido ingresos al 31 de diciembre del ") +
               c.globales().Ejercicio + QStringLiteral(" iguales o superiores a S/  ") +
               texto::MontoEnUIT(c.procs().UIT(), 300) +
               QStringLiteral(
                   " (300 UIT) y se encuentra obligado a declarar el Balance de "
                   "Comprobación según la Resolución que aprueba el presente "
                   "formulario.");
    };
}

// The tree is built on the first call and shared by later ones. That works because its nodes hold
// conditions and texts, not values: what they need of the declaration comes from the Corrida
// handed to them. General data has no guard; exonerations need the renta condition; mining and
// Amazon also need their sub-tab visible, and reorganisation needs OptInafectacion(1) not chosen.
const Nodo& PreviasIdentificacion() {
    // Each block is a place where the gate returns True when its guard fails.
    static const Nodo raiz = Bloque(
        "previas", {},
        Mas(DatosGenerales(),
            {Bloque("renta", RectificaRenta(),
                    Mas(Exoneraciones(),
                        {Bloque("mineria-hidrocarburos", PestanaVisible(N("SSTab2"), 3),
                                MineriaEHidrocarburos()),
                         Bloque("reorganizacion-itan", NoElegido(Op("OptInafectacion", 1)),
                                ReorganizacionEItan()),
                         Bloque("amazonia", PestanaVisible(N("SSTab2"), 4), Amazonia())}))}));
    // The reference stays good until the program ends, so callers may keep it.
    return raiz;
}

}  // namespace declaracion::validacion
