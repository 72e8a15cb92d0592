// The rule tables: general data, the accountant's contact, the rectification
// concept, the casilla details, the trial-balance question, the contracts,
// exonerations and agreements, mining and hydrocarbons, reorganisation and
// ITAN, domicile and the Amazon regime, the trial balance and the loss
// compensation. Repeated shapes use the generic readings of validacion.h;
// a lambda only where a rule is its own.
#include "formulario/declaracion/logica/validacion_reglas.h"

#include <cmath>

#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/validacion_consultas.h"

namespace declaracion::validacion {

using texto::Trim;

namespace {

// A copy private to this file, like the one beside the gate's rows: a change to the spelling of
// control names has to be made in both.
QString Op(const char* familia, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(familia)).arg(i);
}
QString N(const char* nombre) { return QString::fromLatin1(nombre); }

// Section names that go in front of the rule texts. Each of the seven ends in a colon and a blank,
// so the text is joined on without a separator.
constexpr const char* kGeneral = "Información complementaria - Información General : ";
constexpr const char* kExonera = "Identificación - Exoneraciones y convenios : ";
constexpr const char* kMineria = "Identificación - Minería e Hidrocarburos : ";
constexpr const char* kReorg = "Identificación - Reorganización de Sociedades / ITAN : ";
constexpr const char* kAmazonia = "Identificación-Régimen de la Amazonía y Frontera : ";
constexpr const char* kBalance = "Balance de comprobación: ";
constexpr const char* kResultados = "Balance de Comprobación - Resultados del ejercicio : ";

using texto::u;

// ---------------------------------------------------------------- e-mail
bool FormaCorreoMal(const QString& t) {
    // An empty box is not a mistake: the contact's mail may be left out.
    if (t.isEmpty()) return false;
    const int arroba = texto::InStr(t, QStringLiteral("@"));
    const int punto = texto::InStr(t, QStringLiteral("."));
    // Positions count from 1 and 0 means not found. "@x.pe" has the sign at 1 and "ana@" has it at
    // 4, the length, so both are wrong; "ana@x." fails because its dot is at 6 of 6. A text with
    // no dot gives 0 and passes here, which leaves it to ValidaCorreo in the next rule.
    return arroba == 0 || arroba == 1 || arroba == t.size() || punto == t.size();
}

// One mail box is checked in two steps, the shape and then ValidaCorreo. Both carry the same text,
// so the user is not told which step failed.
Nodo Correo(const char* clave, int i) {
    const QString caja = Op("txtcorreo", i);
    const QString t = u(kGeneral) + u("Información de correo incorrecta, corregir ");
    return Cadena(clave,
                  {Regla(
                       "forma", [caja](const Corrida& c) { return FormaCorreoMal(c.Texto(caja)); },
                       [t](const Corrida&) { return t; }),
                   Regla(
                       "direccion",
                       [caja](const Corrida& c) {
                           // Text made only of blanks is not sent to ValidaCorreo: it has already
                           // failed the rule before, as it is not empty and has no @ sign.
                           const QString v = c.Texto(caja);
                           return !Trim(v).isEmpty() && !c.procs().ValidaCorreo(v);
                       },
                       [t](const Corrida&) { return t; })});
}

// A fixed text built from pieces.
Texto Fijo(const QString& t) {
    // For texts known when the tree is built. One that names the year, a box value or a total
    // needs its own lambda, or it would keep what was read at building time for the later runs.
    return [t](const Corrida&) { return t; };
}

// ----------------------------------------------------- casilla details
Nodo Detalles(const char* clave, int casilla, int d1, int d2) {
    // Ties a box to two detail lines: 461, 670 and 671 compare box 461 with the details 670 and
    // 671, and the same three numbers fill the text. The numbers are captured by value because the
    // rule runs after this function has returned.
    return Regla(
        clave,
        [=](const Corrida& c) {
            // ComparaCasAsis answers with a text, and an empty one means that the amounts agree;
            // hence the negation.
            return !ComparaCasAsis(c.Casilla(casilla), c.procs().Detalle(464, casilla, d1),
                                   c.procs().Detalle(464, casilla, d2))
                        .isEmpty();
        },
        Fijo(QStringLiteral("Estados Financieros: El valor de la casilla %1 no coincide con "
                            "la suma de la casilla %2 y %3")
                 .arg(casilla)
                 .arg(d1)
                 .arg(d2)));
}

// ------------------------------------------------- questions unanswered
Nodo Pregunta(const char* clave, const char* familia, int habilitado, const char* prefijo,
              const char* texto, std::vector<int> elementos = {0, 1}) {
    // The index "habilitado" names the option whose enabled state decides whether the question is
    // asked, so it must exist in the family. For OptDecPagMonExt, numbered 1 and 2, both that
    // index and the list of elements are given; the default list would look at an element 0.
    return Regla(clave, SinRespuesta(N(familia), std::move(elementos), Op(familia, habilitado)),
                 Fijo(u(prefijo) + u(texto)));
}

// Chosen, then the box or list blank (and enabled, when asked).
Nodo ElegidoEnBlanco(const char* clave, const QString& opcion, const QString& control,
                     bool habilitado, const QString& texto) {
    // With "habilitado" true, a blank control that is switched off raises nothing. The free text
    // boxes 216, 222 and 227 are asked that way; the lists are asked with false, so for them being
    // blank is enough.
    return Regla(clave,
                 Y(Elegido(opcion), habilitado ? EnBlancoHabilitado(control) : EnBlanco(control)),
                 Fijo(texto));
}

// ------------------------------------------------------- trial balance
Nodo Totales(const char* clave, int a, int b, Texto texto) {
    // Reads positions of c.Totales, which the step "totales" fills. A rule of this kind must stand
    // after that step in its block, or it compares the totals of an earlier state. There is no
    // tolerance: the smallest difference fails.
    return Regla(
        clave, [=](const Corrida& c) { return c.Totales[a] != c.Totales[b]; }, std::move(texto));
}

QString Plano(const texto::Moneda& m) { return m.aTexto(); }

// Brings a box to the type of the totals, so both can be added and compared exactly and not as
// doubles.
texto::Moneda V15(const Corrida& c, int n) {
    return texto::Moneda::DesdeDouble(c.Monto(n, texto::MascaraDigitos15));
}

// ------------------------------------------------- box 279 (three cases)
// The text of the failing case, "" when box 279 agrees.
QString Caso279(const Corrida& c) {
    // Box 279 depends on 131 and 506, and the three amounts are read through the same mask so that
    // they compare on equal terms. The result serves twice, as the test (not empty means failure)
    // and as the text shown, so the two cannot disagree.
    const double a131 = c.Monto(131, texto::MascaraDigitos13);
    const double a279 = c.Monto(279, texto::MascaraDigitos13);
    const double a506 = c.Monto(506, texto::MascaraDigitos13);
    // First case: box 506 covers 131. With 506 at 1000 and 131 at 800 nothing is left over, and
    // 279 must be 0. Equal amounts also land here.
    if (a506 > 0 && std::fabs(a131) <= a506)
        return a279 != 0 ? QStringLiteral("El valor de la casilla 279 debe ser 0 .") : QString();
    if (a506 > 0) {
        // Second case: 131 exceeds 506 and the excess must be in 279. With 131 at 1500 and 506 at
        // 1000, d is 500; 279 may hold 500 or -500, since its sign is dropped.
        const double d = std::fabs(a131) - a506;
        return std::fabs(a279) != d
                   ? QStringLiteral(
                         "El valor de la casilla 279 debe ser igual a la casilla 506 - "
                         "131 : ") +
                         texto::Str(d)
                   : QString();
    }
    // Third case: 506 is zero or negative and takes no part, so 279 must equal 131 apart from the
    // sign.
    return std::fabs(a279) != std::fabs(a131)
               ? QStringLiteral("El valor de la casilla 279 debe ser igual a la casilla 131.")
               : QString();
}

// --------------------------------------------------- loss compensation
constexpr const char* kMascara10 = "##########";
// The result can be empty, so the compensation rules look at the text before they take its value.
QString T106(const Corrida& c) {
    return texto::Format(QVariant(c.Casilla(106)), QString::fromLatin1(kMascara10));
}
// Chooses between the two compensation rules below: 0 leads to "compensacion-a", 1 to
// "compensacion-b", and another value to neither.
double Sistema(const Corrida& c) { return texto::Val(c.procs().SistemaArrastre()); }

// One "Si" is enough, to the law or to the location. Four guards of the Amazon block rest on this,
// so a declaration that claims neither is not asked for domicile, zone, ubigeo or registry data.
bool Reclama(const Corrida& c) {
    return c.Elegido(QStringLiteral("OptLeyAmazonia(1)")) ||
           c.Elegido(QStringLiteral("OptUbicAmazonia(1)"));
}

}  // namespace

// ====================================================== general data
Nodo ReglasDatosGenerales() {
    // General data has no guard of its own, so it is checked whatever the rectification answers
    // are. In the first block the tax is recalculated before the income limit is tested. A Paso
    // receives a Corrida that it may change, while the tests of the rules receive a const one, so
    // work with effects belongs in steps.
    return Bloque(
        "datos-generales", {},
        {Bloque(
             "mype", Elegido(QStringLiteral("OpRegRenta(2)")),
             {Paso("impuesto", [](Corrida& c) { c.procs().Calcular113(); }),
              ReglaRapida(
                  "ingresos-1700-uit",
                  [](const Corrida& c) {
                      // With a UIT of 5,000 the limit is 8,500,000. The UIT is read at each run.
                      const double limite = 1700 * texto::Val(c.procs().UIT());
                      // The signs are dropped before adding, so a negative amount does not offset
                      // a positive one: 5,000,000 and -4,000,000 count as 9,000,000 and go over
                      // the limit of the example.
                      const double s = std::fabs(c.Monto(463)) + std::fabs(c.Monto(473)) +
                                       std::fabs(c.Monto(475)) +
                                       std::fabs(texto::Monto(c.procs().Detalle(430, 477, 432))) +
                                       std::fabs(c.Monto(481));
                      // Strictly greater: income of exactly 1700 UIT may stay in this regime.
                      return s > limite;
                  },
                  "Sus ingresos superan las 1700 UIT, usted debe declarar en el Régimen General.",
                  "Identificación - Datos generales : Sus ingresos superan las 1700 UIT, usted "
                  "debe declarar en el Régimen General.")}),
         Regla("telefono-fijo", LargoEntre(Op("txtTelCon", 0), 1, 5),
               Fijo(u(kGeneral) +
                    u("Ingrese correctamente el número de teléfono fijo del contador"))),
         Regla("celular", LargoEntre(Op("txtTelCon", 1), 1, 8),
               Fijo(u(kGeneral) + u("Ingrese correctamente el número de celular del contador"))),
         Correo("correo-1", 0), Correo("correo-2", 1),
         Regla(
             "concepto-rectificacion",
             [](const Corrida& c) {
                 // Either tick will do. The rule is guarded by OptRectifica(1), so a declaration
                 // that does not rectify may have both at 0.
                 return c.Valor(QStringLiteral("ChkRenta")) == 0 &&
                        c.Valor(QStringLiteral("ChkITF")) == 0;
             },
             "Identificación-Rectificatoria : Indique el concepto que está rectificando. ",
             Elegido(QStringLiteral("OptRectifica(1)")))});
}

// =========================== under the first rectification condition
namespace {

std::vector<Nodo> Exoneraciones() {
    // The order follows the dependencies: a question comes before the rules on what its "Si"
    // requires. Those rules look at the chosen option themselves, so an unanswered question gives
    // its own text and not those of its follow-ups as well.
    return {
        Pregunta("beneficios", "OptBeneficiosTrib", 0, "",
                 "Identificación-Exoneración, Convenios, Otros : Indique si esta acogido o no a "
                 "Beneficios Tributarios "),
        Pregunta("exoneracion", "OptTipoCont", 1, kExonera,
                 "Indique si está exonerado totalmente del Impuesto a la Renta por alguna norma "
                 "legal."),
        ElegidoEnBlanco("base-exoneracion", Op("OptTipoCont", 1), N("cboBaseLegalExonera"), false,
                        u(kExonera) + u("Seleccione la base legal de la Exoneración.")),
        ElegidoEnBlanco("otra-base-exoneracion", Op("OptTipoCont", 1), Caja(216), true,
                        u(kExonera) + u("Especifique Otros tipos de base legal.")),
        Pregunta("inafectacion", "OptInafectacion", 1, kExonera,
                 "Indicar si está Inafecto al Impuesto a la Renta por alguna norma legal."),
        ElegidoEnBlanco("base-inafectacion", Op("OptInafectacion", 1), N("cboBaseLegalInafecta"),
                        false, u(kExonera) + u("Seleccione la base legal de inafectación.")),
        ElegidoEnBlanco("otra-base-inafectacion", Op("OptInafectacion", 1), Caja(222), true,
                        u(kExonera) + u("Especifique Otros tipos de base legal de inafectación.")),
        Pregunta("donaciones", "OptDonaciones", 0, kExonera,
                 "Indicar si está deduciendo gastos por concepto de donaciones según lo dispuesto "
                 "en el literal x) del artículo 37° del TUO del Impuesto a la Renta."),
        ElegidoEnBlanco("detalle-donaciones", Op("OptDonaciones", 1), Caja(227), true,
                        u(kExonera) + u("Registre información de detalle de Donaciones.")),
        Pregunta("convenio", "OptConvEstab", 0, kExonera,
                 "Indique si tiene o no convenio de estabilidad."),
        Regla("orden-convenio",
              Y(Elegido(Op("OptConvEstab", 1)),
                O(EnBlanco(Caja(224)), No(LargoEntre(Caja(224), 8, 10)))),
              Fijo(u(kExonera) + u("Registre correctamente el número de orden del formulario con "
                                   "el que comunicó el Convenio de Estabilidad."))),
        Pregunta("contabilidad-extranjera", "OptContMonExt", 0, kExonera,
                 "Indique si está autorizado a llevar Contabilidad en Moneda Extranjera."),
        Pregunta("declaracion-extranjera", "OptDecPagMonExt", 2, kExonera,
                 "Indique si está autorizado a presentar sus Declaraciones de Tributos en Moneda "
                 "Extranjera.",
                 {1, 2}),
        Pregunta("beneficios-2", "OptBeneficiosTrib", 0, kExonera,
                 "Indique si esta acogido o no a Beneficios Tributarios."),
        Regla("rubro-beneficio",
              Y(Elegido(Op("OptBeneficiosTrib", 1)), Vacio(N("cboBeneficiosTrib"))),
              Fijo(u(kExonera) + u("Selecciones el rubro del beneficio."))),
        Regla(
            "otro-rubro-beneficio",
            [](const Corrida& c) {
                // Same reading of the code as in the gate: the last ten characters without blanks,
                // so "9" matches and "19" does not.
                const QString codigo =
                    Trim(texto::Right(c.Texto(QStringLiteral("cboBeneficiosTrib")), 10));
                // Box 201 is asked for only while it is enabled; otherwise the user would be told
                // to fill in a box that cannot be reached. The guard below leaves out an empty
                // list, which the rule "rubro-beneficio" reports.
                return codigo == QLatin1String("9") && Trim(c.Casilla(201)).isEmpty() &&
                       c.Habilitado(Caja(201));
            },
            Fijo(u(kExonera) + u("Especifique Otros rubros del beneficio.")),
            Y(Elegido(Op("OptBeneficiosTrib", 1)), No(Vacio(N("cboBeneficiosTrib"))))),
    };
}

Nodo MineriaEHidrocarburos() {
    auto valor = [](const Corrida& c, int n) { return texto::Val(c.Casilla(n)); };
    // Captures "valor" by value, as the rules keep these lambdas after the function has returned;
    // a capture by reference would dangle.
    auto suma = [valor](const Corrida& c) { return valor(c, 275) + valor(c, 276) + valor(c, 277); };
    // True when one of the three boxes is empty. It is used as it stands for the rule that asks
    // for the boxes and negated for the block on their sum, so one incomplete set does not raise
    // both kinds of text.
    const Condicion hidroVacia = O(Vacio(Caja(275)), O(Vacio(Caja(276)), Vacio(Caja(277))));
    // None of this is asked without a stability agreement, OptConvEstab(1). "sector" reports both
    // questions unanswered; the next two rules report one missing answer when the other is "No". A
    // "Si" to one question lets the other go unanswered.
    return Bloque(
        "convenio-estabilidad", Elegido(Op("OptConvEstab", 1)),
        {Regla("sector", Y(SinRespuesta(N("OptMineria")), SinRespuesta(N("OptHidrocarburos"))),
               Fijo(u(kMineria) + u("Indique si tiene concesiones mineras o hidrocarburos."))),
         Regla("mineria", SinRespuesta(N("OptMineria")),
               Fijo(u(kMineria) + u("Indique si tiene concesiones mineras. ")),
               Elegido(Op("OptHidrocarburos", 0))),
         Regla("hidrocarburos", SinRespuesta(N("OptHidrocarburos")),
               Fijo(u(kMineria) + u("Indique si tiene concesiones de hidrocarburos. ")),
               Elegido(Op("OptMineria", 0))),
         Regla("casilla-228", Y(Elegido(Op("OptMineria", 1)), Vacio(Caja(228))),
               Fijo(u(kMineria) + u("Registre información en la casilla 228 ."))),
         Regla("casilla-238", Y(Elegido(Op("OptMineria", 1)), Vacio(Caja(238))),
               Fijo(u(kMineria) + u("Registre información en la casilla 238 ."))),
         Regla(
             "sin-convenio",
             [](const Corrida& c) { return c.procs().CuentaMineras(QStringLiteral("1")) == 0; },
             [](const Corrida& c) {
                 // The text is put together at the moment of failing because it quotes box 228 as
                 // it then stands.
                 return u(kMineria) + u("Debe registrar las concesiones sin convenio  ") +
                        c.Casilla(228);
             },
             [](const Corrida& c) {
                 // This guard compares text while the one of "228-cero" compares the value. With 3
                 // in box 228 and no rows of kind "1", this rule fails. With 3 in the box and two
                 // rows it passes, since the number itself is not compared.
                 const QString t = Trim(c.Casilla(228));
                 return c.Elegido(QStringLiteral("OptMineria(1)")) && !t.isEmpty() &&
                        t != QLatin1String("0");
             }),
         Regla(
             "228-cero",
             [](const Corrida& c) { return c.procs().CuentaMineras(QStringLiteral("1")) > 0; },
             Fijo(u(kMineria) + u("La casilla 228 es cero y tiene registradas concesiones de "
                                  "mineria sin convenio.  ")),
             [](const Corrida& c) {
                 const QString t = Trim(c.Casilla(228));
                 // The opposite mismatch: a 0 in the box while rows of kind "1" are on record. The
                 // rule before needs a count of 0 and this one a count above 0, so both cannot
                 // fail in the same run.
                 return c.Elegido(QStringLiteral("OptMineria(1)")) && !t.isEmpty() &&
                        texto::Val(t) == 0;
             }),
         Regla(
             "con-convenio",
             [valor](const Corrida& c) {
                 // Here the numbers must match exactly: 3 in box 238 with two rows of an annex
                 // other than 0 fails, and 0 with no rows passes. A blank box is kept out by the
                 // guard, as "casilla-238" covers the empty one.
                 return valor(c, 238) != c.procs().CuentaMineras(QStringLiteral("2"));
             },
             [](const Corrida& c) {
                 return u(kMineria) +
                        u("Debe registrar el mismo número de concesiones con convenio señaladas "
                          "en la casilla 238 : ") +
                        c.Casilla(238);
             },
             Y(Elegido(Op("OptMineria", 1)), No(EnBlanco(Caja(238))))),
         Regla("casillas-hidrocarburos", Y(Elegido(Op("OptHidrocarburos", 1)), hidroVacia),
               Fijo(u(kMineria) + u("Registre información en las casillas 275, 276 y 277."))),
         Bloque("contratos-hidrocarburos", Y(Elegido(Op("OptHidrocarburos", 1)), No(hidroVacia)),
                {Regla(
                     "suma-cero", [suma](const Corrida& c) { return suma(c) == 0; },
                     Fijo(u(kMineria) + u("El valor de la suma de las casillas 275, 276 y 277  "
                                          "debe ser mayor a 0."))),
                 Regla(
                     "registros",
                     [suma](const Corrida& c) {
                         // Boxes holding 1, 2 and 0 ask for three contracts in the grid. When the
                         // sum is 0 and the grid has no records the two numbers agree, which is
                         // why "suma-cero" is a rule apart.
                         return suma(c) != c.vista().Registros(QStringLiteral("dtaHidrocarburos"));
                     },
                     [suma](const Corrida& c) {
                         return u(kMineria) +
                                u("Debe registrar el mismo número de contratos señalados en las "
                                  "casillas 275, 276 y 277 : ") +
                                texto::Str(suma(c));
                     })})});
}

Nodo ReorganizacionEItan() {
    // A declaration with OptInafectacion(1) chosen skips this whole block, ITAN included. Inside
    // it, the checks on box 279 have a further guard and are left out when OptMineria(1) is
    // chosen.
    return Bloque(
        "reorganizacion-itan", NoElegido(Op("OptInafectacion", 1)),
        {Regla("reorganizacion",
               SinRespuesta(N("OptReorganizacion"), {0, 1}, Op("OptReorganizacion", 0)),
               [](const Corrida& c) {
                   return u(kReorg) +
                          u("Indicar si ha participado en un proceso de reorganización de "
                            "sociedades durante el ejercicio ") +
                          c.globales().Ejercicio;
               }),
         ElegidoEnBlanco("tipo-reorganizacion", Op("OptReorganizacion", 1),
                         N("cboTipoReorganizacion"), false,
                         u(kReorg) + u("Debe seleccionar el tipo de Reorganización.")),
         Regla(
             "fecha-reorganizacion",
             [](const Corrida& c) {
                 const QString t = c.Texto(QStringLiteral("mkeFechaReorganiza"));
                 const QString y = c.globales().Ejercicio;
                 // Stricter than the gate's row: beyond the year check and a readable date, the
                 // date is handed to ValidaFecha with the first and last day of the year,
                 // 01/01/2024 and 31/12/2024 for 2024. The last test catches the mask with nothing
                 // typed.
                 return !ValidaPer_Ann(t, y) || !texto::FechaDesdeDisplay(t).isValid() ||
                        !c.procs().ValidaFecha(t, QStringLiteral("01/01/") + y,
                                               QStringLiteral("31/12/") + y) ||
                        t == QLatin1String("__/__/____");
             },
             Fijo(u(kReorg) + u("Registre la fecha de reorganización correctamente.")),
             Elegido(Op("OptReorganizacion", 1))),
         Regla("empresas-participantes",
               Y(Elegido(Op("OptReorganizacion", 1)),
                 [](const Corrida& c) {
                     const QString t = c.Casilla(278);
                     // A 0 counts as not filled in: a reorganisation needs at least one company on
                     // record.
                     return t == QLatin1String("0") || t.isEmpty();
                 }),
               Fijo(u(kReorg) + u("Registre las empresas participantes en la reorganización."))),
         Pregunta("formulario-itan", "OptItan", 0, kReorg,
                  "Indicar si presentado el Formulario Virtual - QVR KWO del Impuesto Temporal a "
                  "los Activos Netos - ITAN."),
         Pregunta("anexo-itan", "OptItanAnexo", 0, kReorg,
                  "Indicar si presentó Anexo aprobado por el Reg. del Impuesto Temporal a los "
                  "Activos Netos - ITAN ( D.S.N° 025-2005 EF)."),
         Bloque("saldo-itan", NoElegido(Op("OptMineria", 1)),
                {Regla("casilla-279", Y(Elegido(Op("OptItanAnexo", 0)), Vacio(Caja(279))),
                       "Créditos contra el Imp. a la Renta - Casilla 279 : Registre el Saldo de "
                       "Itan NO aplicado como Crédito."),
                 Regla(
                     "saldo-279", [](const Corrida& c) { return !Caso279(c).isEmpty(); },
                     [](const Corrida& c) { return Caso279(c); })}),
         Regla("pagos-itan",
               Y(Elegido(Op("OptItanAnexo", 1)),
                 [](const Corrida& c) {
                     // The two uses do not exclude each other here; the rule fails only when
                     // neither is ticked.
                     return c.Valor(QStringLiteral("chkItanPagos(0)")) == 0 &&
                            c.Valor(QStringLiteral("chkItanPagos(1)")) == 0;
                 }),
               Fijo(u(kReorg) + u("Registre como son utilizados los pagos por concepto de "
                                  "Impuesto Temporal a los Activos Netos - ITAN.")))});
}

}  // namespace

Nodo ReglasRectificacion() {
    // The position in this list is the order in which failures come out. "participacion" is a
    // Bucle because ContratosSinCien gives one text for each contract that fails, whereas a Regla
    // has a single text; an empty list means no failure.
    std::vector<Nodo> filas = {
        Detalles("detalle-461", 461, 670, 671),
        Detalles("detalle-475", 475, 672, 673),
        Detalles("detalle-476", 476, 674, 675),
        Regla("300-uit", SinRespuesta(N("OptActEco")), Texto300UIT()),
        Regla("contratos", SinRegistros(N("dtaColabEmpresarial")),
              "Identificación - Contratos de colaboración : Si ha seleccionado Si a la pregunta "
              "¿Forma parte de un contrato de colaboración empresarial sin contabilidad "
              "independiente?, debe registrar los contratos de colaboración empresarial.",
              Elegido(Op("OptColab", 1))),
        Bucle("participacion", [](Corrida& c) { return ContratosSinCien(c.Contexto()); }),
    };
    // The vector returned by Exoneraciones lives until the loop ends, so its nodes can be moved
    // out of it. They must come after the contracts and before mining to keep the order of the
    // texts.
    for (Nodo& n : Exoneraciones()) filas.push_back(std::move(n));
    filas.push_back(MineriaEHidrocarburos());
    filas.push_back(ReorganizacionEItan());
    // The guard covers the rows added by the loop and the two blocks after it. ReglasDomicilio and
    // ReglasCompensacion use the same condition, so the three open or close together.
    return Bloque("rectificacion", Rectificacion(), std::move(filas));
}

// ========================== under the second rectification condition
Nodo ReglasDomicilio() {
    std::vector<Nodo> registros;
    // The five registry rules differ only in key, control and text, so they come from a table; a
    // new registry box needs one more entry here. The keys and names must be literals, since
    // pointers are stored.
    const struct {
        const char* clave;
        const char* caja;
        const char* texto;
    } cajas[] = {
        {"oficina-registral", "TxtOfReg", "Ingrese la oficina registral de registros publicos"},
        {"tomo", "TxtFicha", "Ingrese el tomo o ficha de registros publicos"},
        {"folio", "TxtFolio", "Ingrese el folio de registros publicos"},
        {"asiento", "TxtAsiento", "Ingrese el asiento de registros publicos"},
        {"activos-fijos", "TxtActFijAmazonia",
         "Ingrese el monto de activos fijos ubicados en la amazonía"},
    };
    // The order of the table becomes the order of the texts. Fijo keeps its own copy of the joined
    // text, so nothing depends on the table once the loop is over.
    for (const auto& r : cajas)
        registros.push_back(Regla(r.clave, EnBlanco(N(r.caja)), Fijo(u(kAmazonia) + u(r.texto))));

    // Needs the Amazon sub-tab to be visible. The ubigeo is asked once a zone is chosen, and the
    // zone once the domicile is option 1. The registry block stays closed only for
    // OptDomFiscal(0), so it also applies while that question is unanswered.
    const Nodo amazonia = Bloque(
        "amazonia", PestanaVisible(QStringLiteral("SSTab2"), 4),
        {Regla("ubigeo",
               Y(O(Elegido(Op("OptZona", 0)), Elegido(Op("OptZona", 1))),
                 EnBlanco(QStringLiteral("TxtUbigeo"))),
               Fijo(u(kAmazonia) + u("Registre el Ubigeo")), Reclama),
         Regla("ubicado", SinRespuesta(N("OptUbicAmazonia")),
               Fijo(u(kAmazonia) + u("Señale si esta ubicado en la amazonía")),
               [](const Corrida& c) { return c.Habilitado(QStringLiteral("Frame21")); }),
         Regla("ley-amazonia",
               Y(Elegido(Op("OptUbicAmazonia", 0)), SinRespuesta(N("OptLeyAmazonia"))),
               Fijo(u(kAmazonia) + u("Señale si esta ubicado en la amazonia"))),
         Regla("domicilio-fiscal", SinRespuesta(N("OptDomFiscal")),
               Fijo(u(kAmazonia) + u("Indique si su domicilio fiscal se encuentra ubicado en la "
                                     "Amazonia y coincide con el lugar donde tiene su "
                                     "administración y contabilidad.")),
               Reclama),
         Regla("zona", SinRespuesta(N("OptZona")),
               Fijo(u(kAmazonia) +
                    u("Indique la zona a la que corresponde la ubicación de su domicilio.")),
               [](const Corrida& c) {
                   // Both domicile options must be enabled besides option 1 being chosen: an
                   // answer left behind in a question that has been switched off does not bring up
                   // the zone.
                   return Reclama(c) && c.Habilitado(QStringLiteral("OptDomFiscal(0)")) &&
                          c.Habilitado(QStringLiteral("OptDomFiscal(1)")) &&
                          c.Elegido(QStringLiteral("OptDomFiscal(1)"));
               }),
         Bloque("registros-publicos", Y(Reclama, NoElegido(Op("OptDomFiscal", 0))),
                std::move(registros))});

    // Gives a function, not a text: the totals do not exist yet when the tree is built and are
    // read when a rule fails.
    auto total = [](int i) { return [i](const Corrida& c) { return Plano(c.Totales[i]); }; };
    // Builds a text with two totals. For the opening balances, 1 and 2 print the debit and the
    // credit that "saldos-iniciales" has just compared. The indexes must repeat those given to
    // Totales, or the text would show figures other than the ones that failed.
    auto par = [total](const char* a, int i, const char* b, int j) {
        return [=](const Corrida& c) { return u(a) + total(i)(c) + u(b) + total(j)(c); };
    };
    // The order matters here. "sin-datos" comes first, then the step that fills c.Totales, then
    // the comparisons that read it. The notice comes last and does its calculation only outside
    // the quick run.
    const Nodo balance = Bloque(
        "balance",
        // switched on: shown and selectable, as the answer and its rule leave it
        Y(PestanaVisible(QStringLiteral("SSTab3"), 3),
          PestanaHabilitada(QStringLiteral("SSTab3"), 3)),
        {Regla(
             "sin-datos", [](const Corrida& c) { return !c.procs().BalanceConDatos(); },
             Fijo(u(kBalance) +
                  u("Debe ingresar información en el balance de comprobación histórico"))),
         Paso("totales", [](Corrida& c) { c.Totales = c.procs().TotalizaBalance(); }),
         Totales("saldos-iniciales", 1, 2,
                 par("Balance de comprobación: El total saldos iniciales no son iguales. Debe = ",
                     1, " y Haber = ", 2)),
         Totales("movimientos", 3, 4,
                 par("Balance de comprobación: Los totales de movimientos del ejercicio . Debe = ",
                     3, " y Haber = ", 4)),
         Totales("sumas-mayor", 5, 6,
                 par("Balance de comprobación: Los totales de sumas del mayor no son iguales. Debe "
                     "= ",
                     5, " y Haber = ", 6)),
         Totales("saldos", 7, 8,
                 [total](const Corrida& c) {
                     // Written out and not made with par because the year stands in the middle of
                     // the text.
                     return u("Balance de comprobación: Los totales de Saldos al 31/12/") +
                            c.globales().Ejercicio + u(" no son iguales. Deudor = ") + total(7)(c) +
                            u(" y Acreedor = ") + total(8)(c);
                 }),
         Totales("transferencias", 9, 10,
                 par("Balance de comprobación: El total transferencias y cancelaciones no son "
                     "iguales. Debe = ",
                     9, " Haber = ", 10)),
         Regla(
             "cuentas-balance",
             [](const Corrida& c) {
                 // The result for the year is added to each side before comparing. With assets of
                 // 1000 and liabilities of 900, a 0 in box 240 and 100 in box 241 bring both sides
                 // to 1000.
                 return c.Totales[11] + V15(c, 240) != c.Totales[12] + V15(c, 241);
             },
             [](const Corrida& c) {
                 // Repeats the sums of the test, so the figures shown are the ones that differ. A
                 // change to one has to be made in the other.
                 return u("Balance de comprobación: El sub-total cuentas de balance+ Resultados "
                          "del ejercicio no son iguales. Activo = ") +
                        Plano(c.Totales[11] + V15(c, 240)) + u(" Pasivo = ") +
                        Plano(c.Totales[12] + V15(c, 241));
             }),
         Regla(
             "resultados-naturaleza",
             [](const Corrida& c) {
                 // The same closing for the results by nature. Carrying on the example, losses of
                 // 400 plus 100 in box 242 equal gains of 500 plus 0 in box 243. The rules that
                 // follow tie the two halves together: 241 must equal 242, and 240 must equal 243.
                 return c.Totales[13] + V15(c, 242) != c.Totales[14] + V15(c, 243);
             },
             [](const Corrida& c) {
                 return u("Balance de comprobación: El sub-total Resultados por Naturaleza + "
                          "Resultados del ejercicio no son iguales. Pérdidas = ") +
                        Plano(c.Totales[13] + V15(c, 242)) + u(" Ganancias = ") +
                        Plano(c.Totales[14] + V15(c, 243));
             }),
         Regla(
             "pasivo-perdidas", [](const Corrida& c) { return V15(c, 241) != V15(c, 242); },
             Fijo(u(kResultados) + u("Cuentas de Balance-Pasivo debe ser igual a  Resultados por "
                                     "Naturaleza-Pérdidas."))),
         Regla(
             "pasivo-492", [](const Corrida& c) { return V15(c, 241) != V15(c, 492); },
             Fijo(u(kResultados) +
                  u("Cuentas de Balance-Pasivo debe ser igual a la Casilla 492 (Resultado del "
                    "ejercicio utilidad del Estado de Ganancias y de Pérdidas.)"))),
         Regla(
             "activo-ganancias", [](const Corrida& c) { return V15(c, 240) != V15(c, 243); },
             Fijo(u(kResultados) + u("Cuentas de Balance-Activo debe ser igual a  Resultados por "
                                     "Naturaleza-Ganancias."))),
         Regla(
             "activo-493", [](const Corrida& c) { return V15(c, 240).abs() != V15(c, 493).abs(); },
             Fijo(u(kResultados) +
                  u("Cuentas de Balance-Activo debe ser igual a la Casilla 493 (Resultado del "
                    "ejercicio pérdida del Estado de Ganancias y de Pérdidas)"))),
         // the save's quick run leaves the notice to the save, which shows it
         // once, over the rows it has just written
         Aviso("conciliacion",
               [](Corrida& c) { return c.Rapida() ? QStringList() : c.procs().CalculaSaldos(); })});

    // Domicile comes first and has no further guard, while the Amazon and balance blocks add their
    // own tab conditions. A hidden tab therefore raises no text that the user could not act on.
    return Bloque("domicilio", Rectificacion(),
                  {Regla("condicion-domicilio", SinRespuesta(N("OptDomiciliado")),
                         "Identificación- Datos generales : Indique la condición de domicilio."),
                   amazonia, balance});
}

// =========================== under the third rectification condition
Nodo ReglasCompensacion() {
    // Reads boxes 107 and 108 through the same ten-digit mask as box 106, so the three compare on
    // equal terms.
    auto v10 = [](const Corrida& c, int n) { return c.Monto(n, kMascara10); };
    // The two compensation rules are left out as soon as mining or hydrocarbons is answered "Si".
    // What is appended after this block is not subject to that condition.
    std::vector<Nodo> filas = {Bloque(
        "sin-sector", Y(NoElegido(Op("OptMineria", 1)), NoElegido(Op("OptHidrocarburos", 1))),
        {Regla(
             "compensacion-a",
             [v10](const Corrida& c) {
                 // With 500 in box 106 and -800 in box 108, 500 is less than 800 and the rule
                 // fails, unless box 107 is above 0. Equal amounts pass.
                 return texto::Val(T106(c)) < std::fabs(v10(c, 108)) && !(v10(c, 107) > 0);
             },
             "El Total de Compensación de Pérdida NO puede ser mayor a la Renta Neta",
             [](const Corrida& c) {
                 const QString t = T106(c);
                 // Applies with system 0 and a loss above zero in box 106. An empty or zero 106
                 // leaves the rule out, whatever box 108 holds.
                 return Sistema(c) == 0 && !t.isEmpty() && texto::Val(t) > 0;
             }),
         Regla(
             "compensacion-b",
             [v10](const Corrida& c) { return texto::Val(T106(c)) * 0.5 < std::fabs(v10(c, 108)); },
             "Impuesto a la Renta : El Total de Compensación de Pérdida NO puede ser mayor al 50% "
             "de la Renta Neta",
             [](const Corrida& c) {
                 const QString t = T106(c);
                 // Under system 1 half of box 106 is the limit: 1000 allows up to 500 in box 108,
                 // and 600 fails. Unlike the rule before, a 0 written in 106 does not leave this
                 // one out, so an amount in 108 then fails.
                 return Sistema(c) == 1 && !t.isEmpty() && !(texto::Val(t) < 0);
             })})};
    // Added beside the block and not inside it, so these rules also apply to mining and
    // hydrocarbons.
    for (Nodo& n : ReglasTrasCompensacion()) filas.push_back(std::move(n));
    return Bloque("compensacion", Rectificacion(), std::move(filas));
}

const Nodo& ReglasDeclaracion() {
    // The list has to be filled by a loop before it is handed to Bloque, so a lambda called on the
    // spot does the work. It runs on the first call, and later runs share the tree; nodes must
    // therefore not keep values of a declaration.
    static const Nodo raiz = [] {
        std::vector<Nodo> filas = {ReglasDatosGenerales(), ReglasRectificacion(), ReglasDomicilio(),
                                   ReglasCompensacion()};
        // The final rules stand at the top level, after the three blocks under the rectification
        // condition, so they are reached even when that condition closes those blocks.
        for (Nodo& n : ReglasFinales()) filas.push_back(std::move(n));
        return Bloque("declaracion", {}, std::move(filas));
    }();
    return raiz;
}

// A second tree, separate from ReglasDeclaracion, so that a caller can run the closing rules on
// their own. It too is built once and returned by reference.
const Nodo& CierreDeclaracion() {
    static const Nodo cierre = Bloque("cierre", {}, ReglasDeCierre());
    return cierre;
}

}  // namespace declaracion::validacion
