// The rule tables after the loss compensation: the financial statements, the
// tax determination and payment, the complementary registers, research,
// derivatives, vehicles and partners, the ITF, the payment limits and the
// accountant; then the closing checks of the legal representative's document.
#include <cmath>

#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/validacion_consultas.h"
#include "formulario/declaracion/logica/validacion_reglas.h"

namespace declaracion::validacion {

using texto::Trim;

namespace {

using texto::u;
// Builds the name of one control of an indexed family: Op("OptPlan", 1) gives "OptPlan(1)", the
// same form the lambdas below write out by hand.
QString Op(const char* familia, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(familia)).arg(i);
}
// Turns a constant text into a Texto that ignores the run. The QString is captured by value, so
// the result stays valid after the argument is gone.
Texto Fijo(const QString& t) {
    return [t](const Corrida&) { return t; };
}

// ------------------------------------------------------------ box lists
struct Tramo {
    // Both ends are included, so a single box is written with the same number twice, as in {464,
    // 464}.
    int desde, hasta;
};
using Lista = std::vector<Tramo>;

// Expands the ranges into single box numbers in list order: {{344, 350}, {352, 355}} gives 344 to
// 350 and then 352 to 355, eleven boxes without 351. A range whose start is above its end adds
// nothing. The lists are namespace-level objects filled at start-up, so the tree must not be built
// from another source file's static initializer.
std::vector<int> Cajas(const Lista& l) {
    std::vector<int> r;
    for (const Tramo& t : l)
        for (int n = t.desde; n <= t.hasta; ++n) r.push_back(n);
    return r;
}

// Boxes read under plan 1. The gaps are deliberate input to the rules: a number left out, such as
// 309 or 330, does not count as a registered value. Box 330 is instead compared with 358 in
// "totales-1".
const Lista kActivo1 = {{300, 308}, {310, 311}, {313, 317}, {325, 329}};
const Lista kPasivo1 = {{331, 333}, {335, 341}};
const Lista kPatrimonio1 = {{344, 350}, {352, 355}};
// Boxes read under plan 2. The range stops at 389 because 390 takes part in "totales-2", where it
// is compared with 426.
const Lista kActivo2 = {{359, 389}};
const Lista kPasivo2 = {{401, 411}};
const Lista kPatrimonio2 = {{414, 424}};
// Shared by both plans and by "ganancias-y-perdidas", so a change here alters three rules at once.
const Lista kGanancias = {{461, 462}, {464, 464}, {468, 469}, {472, 473},
                          {475, 478}, {480, 480}, {486, 486}, {490, 490}};
// Box numbers as text, in the form ContraparteBajo takes them. The message of "contrapartes-3-uit"
// repeats both lists by hand, so a box added here must be added there too.
const QStringList kContrapartes1 = {"301", "303", "304", "335", "337"};
const QStringList kContrapartes2 = {"361", "362", "364", "365", "367", "404", "405", "407", "408"};

// Every box of the list empty (untrimmed) or blank (trimmed).
Condicion TodasVacias(const Lista& l) {
    // The list is expanded once, when the condition is built, and the numbers are kept inside the
    // lambda. A box holding only spaces counts as filled here.
    return [cajas = Cajas(l)](const Corrida& c) {
        for (int n : cajas)
            if (!c.Casilla(n).isEmpty()) return false;
        // Reached when no box had content; an empty list would also end here and count as all
        // empty.
        return true;
    };
}
Condicion TodasEnBlanco(const Lista& l) {
    // Same walk as above but trimmed, so a box holding only spaces is blank here. Swapping one
    // helper for the other changes which declarations are refused.
    return [cajas = Cajas(l)](const Corrida& c) {
        for (int n : cajas)
            if (!Trim(c.Casilla(n)).isEmpty()) return false;
        return true;
    };
}
Condicion CajaEnBlanco(int n) { return EnBlanco(Caja(n)); }
Condicion CajaVacia(int n) { return Vacio(Caja(n)); }

// The two-character code a document-type list's text begins with.
QString Codigo(const Corrida& c, const char* lista) {
    // A list text starting with "06" gives "06". A list without text gives an empty code, which
    // "tipo-documento-contador" relies on to detect a missing choice.
    return texto::Left(c.Texto(QString::fromLatin1(lista)), 2);
}
// The lambda copies the two pointers and not the characters behind them, so both arguments must
// outlive the tree. The callers pass string literals, which do.
Condicion CodigoEs(const char* lista, const char* codigo) {
    return [=](const Corrida& c) { return Codigo(c, lista) == QLatin1String(codigo); };
}

// A RUC box that is not blank and that the document list or the utility
// rejects.
Condicion RucInvalido(int caja) {
    // Holds when the box has content that fails either check. Presence is left to other rules,
    // such as "ruc-contador", so a blank box does not get a second line about validity.
    return [caja](const Corrida& c) {
        const QString t = c.Casilla(caja);
        if (Trim(t).isEmpty()) return false;
        // The document list receives the text as typed and ValidaRuc the trimmed one. ValidaRuc is
        // called only when the document list has accepted the number.
        return !c.procs().DatosTipoDoc(QStringLiteral("06"), t) || !c.procs().ValidaRuc(Trim(t));
    };
}

// Participations are compared as whole hundredths ("####0.00").
bool EsCien(double v) { return std::llround(texto::Redondea(v, 2) * 100) == 10000; }

// ================================================ financial statements
constexpr const char* kTextoActivo =
    "Estados Financieros - Activo : Debe registrar valores en el Activo ";
constexpr const char* kTextoPasivo =
    "Estados Financieros - Pasivo y Patrimonio : Debe registrar valores en el Pasivo y "
    "Patrimonio ";
constexpr const char* kTextoTotales =
    "Estados Financieros-Pasivo y Patrimonio : El Total Activo debe ser igual a Total Pasivo + "
    "Patrimonio  (Histórico)";

// The block has no condition of its own; each rule carries its plan. In a Regla the second
// argument is the condition that makes it fail, then comes the text, and the optional last
// argument says when the rule applies at all.
Nodo EstadosFinancieros() {
    // The plans are two separate options. With neither chosen, the rules tied to a plan are
    // skipped, but "contrapartes-3-uit" still runs, with the plan 2 list.
    const Condicion plan1 = Elegido(Op("OptPlan", 1));
    const Condicion plan2 = Elegido(Op("OptPlan", 2));
    // True when at least one of the two boxes has content, so filling 354 alone is enough to
    // demand an income statement.
    auto resultado = [](int a, int b) { return O(No(CajaEnBlanco(a)), No(CajaEnBlanco(b))); };
    // The amounts are compared exactly, with no tolerance: 100.00 against 100.01 is a mismatch.
    // The inner lambda copies a and b because it lives on in the tree after this call has
    // returned.
    auto descuadre = [](int a, int b) {
        return [=](const Corrida& c) { return c.Monto(a) != c.Monto(b); };
    };
    // Either empty half is enough to fail "pasivo-1" and "pasivo-2": liabilities filled and equity
    // blank gives the same single line as both blank.
    return Bloque(
        "estados-financieros", {},
        {Regla("activo-1", TodasVacias(kActivo1), kTextoActivo, plan1),
         Regla("activo-2", TodasVacias(kActivo2), kTextoActivo, plan2),
         // The equity list only when the liabilities passed: one line at most.
         Regla("pasivo-1", O(TodasEnBlanco(kPasivo1), TodasEnBlanco(kPatrimonio1)), kTextoPasivo,
               plan1),
         Regla("pasivo-2", O(TodasEnBlanco(kPasivo2), TodasEnBlanco(kPatrimonio2)), kTextoPasivo,
               plan2),
         Regla("resultado-1", TodasEnBlanco(kGanancias),
               "Estados Financieros-Pasivo y Patrimonio : Si existe la casilla 354 ó 355 debe "
               "existir información en el Estado de Ganancias y Perdidas",
               Y(plan1, resultado(354, 355))),
         Regla("resultado-2", TodasEnBlanco(kGanancias),
               "Estados Financieros-Pasivo y Patrimonio : Si existe la casilla 423 ó 424 debe "
               "existir información en el Estado de Ganancias y Perdidas",
               Y(plan2, resultado(423, 424))),
         Regla("totales-1", descuadre(330, 358), kTextoTotales, plan1),
         Regla("totales-2", descuadre(390, 426), kTextoTotales, plan2),
         Regla(
             "casilla-348",
             [](const Corrida& c) {
                 // The text is compared as typed, neither trimmed nor converted. An empty box and
                 // the exact text "0" pass; "0.00" counts as information and fails.
                 const QString t = c.Casilla(348);
                 return t != QLatin1String("0") && !t.isEmpty();
             },
             "Estados Financieros-Pasivo y Patrimonio : No debe existir información en la "
             "Casilla 348",
             O(Elegido(Op("OptTipoCont", 1)),
               O(Elegido(Op("OptInafectacion", 1)), Elegido(Op("OptDomiciliado", 0))))),
         Regla(
             "contrapartes-3-uit",
             [](const Corrida& c) {
                 // The limit is worked out on each run from the text UITPeriodo returns, so the
                 // tree holds no fixed amount. A returned "4000" would give a limit of 12000.
                 const double umbral = texto::Val(c.procs().UITPeriodo()) * 3;
                 // The list is picked here and the message in the next lambda, each by its own
                 // test of OptPlan(1). The two tests must stay alike, or the user is told to look
                 // at boxes of the other plan.
                 return ContraparteBajo(
                     c.Contexto(),
                     c.Elegido(QStringLiteral("OptPlan(1)")) ? kContrapartes1 : kContrapartes2,
                     umbral);
             },
             [](const Corrida& c) {
                 // Chosen when the message is needed and not when the tree is built, because the
                 // plan can differ from one run to the next.
                 return c.Elegido(QStringLiteral("OptPlan(1)"))
                            ? u("Estados Financieros - Revisar los asistentes de las casillas "
                                "301, 303, 304, 335, 337. Existe información ingresada que debe "
                                "ser mayor a 3 UIT.")
                            : u("Estados Financieros - Revisar los asistentes de las casillas "
                                "361, 362, 364, 365, 367, 404, 405, 407, 408. Existe información "
                                "ingresada que debe ser mayor a 3 UIT.");
             })});
}

// ====================================== income statement and box 113
std::vector<Nodo> DeterminacionBajoRectificacion() {
    // Neither rule tests the rectification condition, so they depend on ReglasTrasCompensacion
    // being placed under it. The first needs no box 354 or 355, so with plan 1, box 354 filled and
    // a blank income statement, both it and "resultado-1" fail. A blank box 113 is accepted while
    // it is blocked or when either of the two options is chosen.
    return {Regla("ganancias-y-perdidas", TodasEnBlanco(kGanancias),
                  "Estados Financieros - Debe ingresar algún valor en Estado de Ganancias y "
                  "Pérdidas"),
            Regla("impuesto-113", Y(CajaEnBlanco(113), No(Bloqueado(Caja(113)))),
                  "Impuesto a la Renta : Debe ingresar valor en la casilla 113",
                  Y(NoElegido(Op("OptHidrocarburos", 1)), NoElegido(Op("OptMineria", 1))))};
}

// ================================================ payment and debt
std::vector<Nodo> Pago() {
    // Shared by the form of payment and box 180. Box 181 does not use it: that rule depends on the
    // ITF condition and on the box being enabled.
    const Condicion afecto = NoElegido(Op("OptInafectacion", 1));
    // The "representante" block also holds two rules about other boxes, because they share its
    // condition. Box 137 is asked for when 138 is not zero, whatever its sign. The link between
    // 478 and 477 works one way: 478 filled requires 477, while 477 alone passes.
    return {
        Regla(
            "forma-pago",
            [](const Corrida& c) {
                // The comparison is exact and case-sensitive, so no choice, or any other code,
                // fails.
                const QString f = c.vista().FormaPago();
                return f != QLatin1String("C") && f != QLatin1String("E");
            },
            "Determinación de la Deuda : Indique la forma de pago.", afecto),
        Regla("importe-180", CajaEnBlanco(180),
              "Determinación de la Deuda : Ingrese el importe a pagar (casilla 180)",
              Y(Rectificacion(), afecto)),
        Regla("importe-181", CajaEnBlanco(181),
              "Determinación de la Deuda : Ingrese el importe a pagar (casilla 181)",
              Y(RectificacionITF(), Habilitado(Caja(181)))),
        Bloque("representante", Rectificacion(),
               {Regla("representante-legal", O(CajaEnBlanco(225), CajaEnBlanco(226)),
                      "Información Complementaria : Ingrese los datos del Representante Legal"),
                Regla("opcion-137", CajaEnBlanco(137),
                      "Determinación de la Deuda : Tiene saldo a favor, indique la opción en la "
                      "casilla 137",
                      [](const Corrida& c) { return std::fabs(c.Monto(138)) > 0; }),
                Regla("casilla-477", CajaVacia(477),
                      "Estados Financieros-Estado de Ganancias y Pérdidas : Si ingresa "
                      "información en las casilla 478 debe ingresar también la casilla 477.",
                      No(CajaVacia(478)))}),
    };
}

// ============================================ complementary registers
// Each text is its first piece, then the tax year and the closing piece
// (no year when the closing piece is null).
struct Registro {
    // Key of both rules of the register. The first register of a tab group also gives its key to
    // the enclosing block.
    const char* clave;
    // Neighbouring rows with the same number are put under one tab test, so moving a row can
    // change the blocks as well as the order.
    int pestana;  // of SSTab4
    // Family name without an index; ReglasRegistro adds "(1)" to get the "Si" option.
    const char* respuesta;
    const char* datos;
    const char* sinRespuesta;
    const char* sinRespuestaFin;
    const char* sinFilas;
    const char* sinFilasFin;
};

// In the order the rules run; registers side by side that share a tab share
// its test.
const Registro kRegistros[] = {
    {"mermas", 7, "OptMermas", "dtaMermas",
     "Información complementaria - Mermas : Indicar si ha deducido gastos por mermas en el "
     "ejercicio gravable ",
     ".",
     "Información complementaria - Mermas : Sí ha deducido gastos por mermas en el ejercicio "
     "gravable ",
     " debe registrarlos."},
    {"desmedros", 7, "OptDesmedros", "dtaDesmedros",
     "Información complementaria - Desmedros : Indicar si ha deducido gastos por desmedros en el "
     "ejercicio gravable ",
     ".",
     "Información complementaria - Desmedros : Sí ha deducido gastos por desmedros en el "
     "ejercicio gravable ",
     " debe registrarlos."},
    {"regalias", 9, "OptRegalias", "dtaRegalias",
     "Información complementaria - Regalías : Indicar si ha devengado Regalías a Beneficiarios "
     "domiciliados durante el ejercicio ",
     ".",
     "Información complementaria - Regalías : Si ha devengado Regalías a Beneficiarios "
     "domiciliados durante el ejercicio ",
     " debe registrarlas."},
    {"desuso", 1, "optDesuso", "dtaDesuso",
     "Información complementaria - desuso u obsolescencia : Indique si ha realizado deducciones "
     "por desuso u obsolescencia durante el ejercicio gravable ",
     ".",
     "Información complementaria - desuso u obsolescencia  : Si ha realizado deducciones por "
     "desuso u obsolescencia durante el ejercicio gravable ",
     " debe registrarlas."},
    {"perdidas-extraordinarias", 2, "OptPerdidaExtraord", "dtaPerdidasExtraord",
     "Información complementaria - Pérdidas Extraordinarias : Indique si ha sufrido pérdidas "
     "extraordinarias por caso fortuito, fuerza mayor o delitos cometidos en su perjuicio "
     "durante el ejercicio ",
     ".",
     "Información complementaria - Pérdidas Extraordinarias : Si ha sufrido pérdidas "
     "extraordinarias por caso fortuito, fuerza mayor o delitos cometidos en su perjuicio "
     "durante el ejercicio ",
     " debe registrarlas."},
    {"alquileres", 1, "OptAlquileres", "dtaAlquileres",
     "Información complementaria - Alquileres pagados : Indique si ha pagado alquiler por algún "
     "bien mueble o inmueble durante el ejercicio ",
     ".",
     "Información complementaria - Alquileres pagados : Si ha pagado alquiler por algún bien "
     "mueble o inmueble durante el ejercicio ",
     " debe registrarlos."},
    {"rentas-internacionales", 14, "optRentasInternacionales", "dtaInternacional",
     "Información complementaria - Rentas Internacionales : Debe informar si tiene RFE", nullptr,
     "Información complementaria - Rentas Internacionales : Debe declarar información (al menos "
     "un registro) de la RFE obtenida en el período",
     nullptr},
    {"operaciones-administradas", 8, "OptOperAdminFin", "dtaAdministradorOper",
     "Información complementaria - Operaciones Financieras :  Indique si durante el ",
     " ha administrado operaciones financieras que correspondan a terceros.",
     "Información complementaria - Operaciones Financieras :  Si durante el ",
     " ha administrado operaciones financieras que correspondan a terceros debe registrarlas."},
    {"operaciones-de-terceros", 8, "OptOperFinAdmin", "dtaOperAdministradas",
     "Información complementaria - Operaciones Financieras :  Indique si durante el ",
     " le han administrado sus operaciones financieras.",
     "Información complementaria - Operaciones Financieras :  Si durante el ",
     " le han administrado sus operaciones financieras debe registrarlas."},
};

// The year is read from the run when the text is made, so the same tree serves any tax year. With
// Ejercicio "2012", the first text of "mermas" ends in "ejercicio gravable 2012.".
Texto TextoRegistro(const char* inicio, const char* fin) {
    const QString a = u(inicio);
    // Must come before the closing piece is converted, since that pointer may be null, as in both
    // texts of "rentas-internacionales".
    if (!fin) return Fijo(a);
    const QString b = u(fin);
    return [a, b](const Corrida& c) { return a + c.globales().Ejercicio + b; };
}

// The pair of rules of one register: unanswered; "Si" without rows.
std::vector<Nodo> ReglasRegistro(const Registro& r) {
    // The two rules do not overlap. The first fails while the question is unanswered, and the
    // second applies only once option 1 is chosen. Any other answer passes without looking at the
    // rows.
    const QString respuesta = QString::fromLatin1(r.respuesta);
    return {
        Regla(r.clave, SinRespuesta(respuesta), TextoRegistro(r.sinRespuesta, r.sinRespuestaFin)),
        Regla(r.clave, SinRegistros(QString::fromLatin1(r.datos)),
              TextoRegistro(r.sinFilas, r.sinFilasFin),
              Elegido(QStringLiteral("%1(1)").arg(respuesta)))};
}

// Turns the table into one block for each stretch of neighbouring rows with the same tab. The tabs
// run 7, 7, 9, 1, 2, 1, 14, 8, 8 and give seven blocks: "mermas" holds "desmedros" too, while
// "desuso" and "alquileres" stay apart, though both are on tab 1, because tab 2 lies between them.
// Sorting the table would merge them and change the order of the messages.
std::vector<Nodo> Registros() {
    std::vector<Nodo> bloques;
    const int total = int(std::size(kRegistros));
    // The header has no increment because the inner loop moves i forward. That loop always takes
    // at least one row, as the tab it compares was read from row i itself, so the outer loop ends.
    for (int i = 0; i < total;) {
        const int pestana = kRegistros[i].pestana;
        const char* clave = kRegistros[i].clave;
        std::vector<Nodo> filas;
        for (; i < total && kRegistros[i].pestana == pestana; ++i)
            for (Nodo& n : ReglasRegistro(kRegistros[i])) filas.push_back(std::move(n));
        // The block tests the tab once for all its rows. The vector is moved away here, which is
        // fine because each pass starts with a new one.
        bloques.push_back(
            Bloque(clave, PestanaHabilitada(QStringLiteral("SSTab4"), pestana), std::move(filas)));
    }
    return bloques;
}

// The research rule is added after the registers and so runs last in this block. It fails only
// when both grids are without rows; one row in either is enough.
Nodo Complementaria() {
    std::vector<Nodo> filas = Registros();
    filas.push_back(Regla(
        "investigacion",
        Y(SinRegistros(QStringLiteral("dtaDirecto")), SinRegistros(QStringLiteral("dtaIndirecto"))),
        "Información complementaria - Gastos de Investigación: Si indica que ha realizado gastos "
        "en proyectos de investigación científica, tecnológica e innovación tecnológica debe "
        "registrarlas ",
        Y(PestanaHabilitada(QStringLiteral("SSTab4"), 13), Elegido(Op("Opttecno", 1)))));
    // This outer condition sits above the SSTab4 tests inside, so a register is checked only when
    // both its own tab and tab 5 of SSTab1 are enabled.
    return Bloque("complementaria", PestanaHabilitada(QStringLiteral("SSTab1"), 5),
                  std::move(filas));
}

// ===================================== derivatives, vehicles, partners
constexpr const char* kVehiculos = "Información Complementaria - Identificación de Vehículos";
constexpr const char* kSocios =
    "Información Complementaria - 100 Principales Socios,asociados y otros : ";
constexpr const char* kSociosConsolidado =
    "Sr. Contribuyente, debe registrar de manera obligatoria a los 100 principales socios o a "
    "quienes representen el 80% de la participación.";

// Counts rows of the grid, a consolidated row included. This is why both limits below use 101: it
// leaves room for 100 partners and one consolidated row.
int CuentaSocios(const Corrida& c) { return c.vista().Registros(QStringLiteral("dtaSocios")); }

// These two rules carry no rectification condition, unlike the other partner rules, which
// ReglasFinales puts inside a block that has it.
std::vector<Nodo> DerivadosYSocios() {
    return {
        Regla("sistema-derivados",
              Y(Elegido(Op("optIns", 1)), SinRespuesta(QStringLiteral("optSistema"))),
              [](const Corrida& c) {
                  return u("Información complementaria - Información General : Si ha  marcado "
                           "que ha obtenido Pérdida del ejercicio por instrumentos financieros "
                           "derivados con fines distintos a los de cobertura debe seleccionar el "
                           "arrastre de pérdidas del ejercicio ") +
                         c.globales().Ejercicio + QStringLiteral(".");
              }),
        Regla(
            "socios-100", [](const Corrida& c) { return CuentaSocios(c) > 101; },
            [](const Corrida& c) {
                // The number shown is the row count of the grid, so the message first appears with
                // 102.
                return u("Información complementaria - Socios :  Solo deben registrarse los 100 "
                         "principales socios. Estan registrados ") +
                       texto::Str(CuentaSocios(c));
            }),
    };
}

Nodo Vehiculos() {
    // The order matters: the question, then the assistant's notice, then the step that empties the
    // message, and last the box rules, which need option 1. The clearing step has to stay after
    // the notice it cleans up.
    return Bloque(
        "vehiculos", PestanaHabilitada(QStringLiteral("SSTab4"), 4),
        {Regla("pregunta-vehiculos", SinRespuesta(QStringLiteral("optAutos")),
               Fijo(u(kVehiculos) + u(" : Indique si está deduciendo gastos de vehículos a que se "
                                      "refiere el inciso w) del Art. 37° de la Ley."))),
         // The assistant's notice counts as a failure; the message is emptied
         // once the run goes on.
         Bucle("aviso-vehiculos",
               [](Corrida& c) {
                   const QString aviso = c.procs().MensajeVehiculos(
                       c.Rapida() ? QStringLiteral("2") : QStringLiteral("0"));
                   // An empty list means no failure. A notice with content is reported as
                   // received, not trimmed.
                   return Trim(aviso).isEmpty() ? QStringList() : QStringList{aviso};
               }),
         Paso("aviso-vehiculos-fin", [](Corrida& c) { c.globales().MensajeValidacion.clear(); }),
         Bloque("con-vehiculos", Elegido(Op("optAutos", 1)),
                {Regla("ingresos-netos", CajaEnBlanco(876),
                       Fijo(u(kVehiculos) + u(" : Debe ingresar los Ingresos Netos Anuales del "
                                              "ejercicio anterior."))),
                 Regla("identificacion", CajaEnBlanco(877),
                       Fijo(u(kVehiculos) + u(": Debe ingresar la identificación de vehículos."))),
                 Regla(
                     "cantidad", [](const Corrida& c) { return !c.procs().cntVehVal(); },
                     [](const Corrida& c) {
                         // Box 877 passes through Val and Str, so the message shows a number and
                         // not the raw text. The rule applies only when 877 has content; a blank
                         // box is left to "identificacion", and the two never fail together.
                         return u(kVehiculos) + u(": Debe ingresar  ") +
                                texto::Str(texto::Val(c.Casilla(877))) +
                                u(" vehículos A2,A3 y A4 asignados a actividades de dirección, "
                                  "representación y administración ");
                     },
                     No(CajaEnBlanco(877)))})});
}

// The duty to list partners applies to a RUC starting with "20". For other numbers an empty grid
// passes this rule, and the percentage rules judge whatever rows there are.
std::vector<Nodo> ReglasSocios() {
    return {
        Regla("socios", SinRegistros(QStringLiteral("dtaSocios")),
              Fijo(u(kSocios) + u("Debe consignar información de los principales socios, "
                                  "asociados, participacionistas y otros.")),
              [](const Corrida& c) { return c.Ruc().startsWith(QLatin1String("20")); }),
        Regla(
            "participacion-socios",
            [](const Corrida& c) {
                const auto total = SumaParticipacion(c.Contexto());
                // Without a total there is nothing to judge and the rule passes. The comparison is
                // in hundredths: 99.996 rounds to 100.00 and is accepted, while 99.99 gives 9999
                // and fails.
                return total && !EsCien(*total);
            },
            Fijo(u(kSocios) + u("El Porcentaje de participación sobre el capital debe ser 100% "
                                "en información de los principales socios, asociados, "
                                "participacionistas y otros."))),
        // One query for both: a consolidated row of 100% alone, or above 20%
        // without the 100 principal partners; one line at most.
        Bucle("socios-consolidado",
              [](Corrida& c) {
                  // The same sum as above, narrowed by the code "05". No value means no
                  // consolidated participation, so no line.
                  const auto v = SumaParticipacion(c.Contexto(), QStringLiteral("05"));
                  if (!v) return QStringList();
                  // A consolidated 100% is refused whatever the row count. At 25% it is refused
                  // with 60 rows and accepted with 101. Exactly 20% passes, since the limit is
                  // strict and tested on the unrounded value.
                  if (EsCien(*v) || (*v > 20 && CuentaSocios(c) < 101))
                      return QStringList{u(kSocios) + u(kSociosConsolidado)};
                  return QStringList();
              }),
    };
}

// ============================================== ITF and the accountant
std::vector<Nodo> ItfYContador() {
    // Strict and signed: paying exactly the balance passes, so 500 against 500 is accepted and 501
    // is not.
    auto mayor = [](int a, int b) {
        return [=](const Corrida& c) { return c.Monto(a) > c.Monto(b); };
    };
    // The accountant rules split by document code. "06" checks box 208, "01" checks box 207, and
    // both ask for the two name fields. An empty code reaches only the last rule, so a missing
    // type is not reported along with a missing number. The length rule for the DNI skips a blank
    // box, which the rule after it reports.
    return {
        Bloque(
            "itf", Y(Elegido(Op("OptITF", 1)), RectificacionITF()),
            {Cadena("itf-cajas",
                    {Regla("casilla-155", CajaEnBlanco(155),
                           "ITF: Debe ingresar Monto total de pagos realizados en el ejercicio "
                           "gravable (Cas 155)."),
                     Regla("casilla-156", CajaEnBlanco(156),
                           "ITF: Debe Ingresar Monto de pagos realiz. en el ejercicio gravable - "
                           "utilizando dinero en efectivo o Medios de Pago (Cas 156)."),
                     Regla(
                         "156-sobre-155",
                         [](const Corrida& c) {
                             // Compared by size without the sign, unlike the two payment limits
                             // below: -500 in box 156 against 300 in box 155 fails.
                             return std::fabs(c.Monto(156)) > std::fabs(c.Monto(155));
                         },
                         "ITF: El monto ingresado en la casilla 156 no puede ser mayor que la "
                         "casilla 155.")})}),
        Regla("pagar-180", mayor(180, 146),
              "Determinación de la deuda: El  importe a pagar (casilla 180) , no puede ser mayor "
              "al saldo de la deuda tributaria (casilla 146).",
              Rectificacion()),
        Regla("pagar-181", mayor(181, 165),
              "Determinación de la deuda: El  importe a pagar (casilla 181) , no puede ser mayor "
              "al saldo de la deuda tributaria (casilla 165).",
              RectificacionITF()),
        Bloque("contador-ruc", CodigoEs("cboContador", "06"),
               {Regla("ruc-contador", CajaEnBlanco(208),
                      "Información Complementaria : Debe ingresar el RUC del contador."),
                Regla("ruc-contador-valido", RucInvalido(208),
                      "Información General : El RUC del Contador no es Válido.")}),
        Bloque("contador-dni", CodigoEs("cboContador", "01"),
               {Regla("dni-contador-largo", No(LargoEntre(Caja(207), 8, 8)),
                      "Información Complementaria - El DNI del contador debe ser de 8 dígitos.",
                      No(CajaEnBlanco(207))),
                Regla("dni-contador", CajaEnBlanco(207),
                      "Información Complementaria - Debe ingresar el DNI del contador.")}),
        Regla("nombre-contador",
              O(EnBlanco(QStringLiteral("TxtNombreA")), EnBlanco(QStringLiteral("TxtNombreN"))),
              "Información Complementaria - Debe ingresar el nombre y el apellido del contador",
              O(CodigoEs("cboContador", "06"), CodigoEs("cboContador", "01"))),
        Regla(
            "tipo-documento-contador",
            [](const Corrida& c) { return Codigo(c, "cboContador").isEmpty(); },
            "Información Complementaria - Debe ingresar el tipo de documento del contador",
            O(Elegido(Op("OptRectifica", 0)),
              [](const Corrida& c) { return c.Valor(QStringLiteral("ChkRenta")) == 1; })),
    };
}

// Appends the nodes of b to a, keeping their order. The second vector is taken by value, so its
// nodes can be moved out without touching anything the caller still holds.
void Agrega(std::vector<Nodo>& a, std::vector<Nodo> b) {
    for (Nodo& n : b) a.push_back(std::move(n));
}

}  // namespace

// Inside the third evaluation of the rectification condition.
std::vector<Nodo> ReglasTrasCompensacion() {
    // The financial statements come first, then the income statement and box 113. No condition is
    // added here; the caller has to hang these rows inside the third evaluation.
    std::vector<Nodo> filas = {EstadosFinancieros()};
    Agrega(filas, DeterminacionBajoRectificacion());
    return filas;
}

// After it, to the last rule.
std::vector<Nodo> ReglasFinales() {
    // The order of the calls is the order of the messages: payment, registers, derivatives and
    // partner count, vehicles and partners, then the ITF and the accountant.
    std::vector<Nodo> filas = Pago();
    filas.push_back(Complementaria());
    Agrega(filas, DerivadosYSocios());
    std::vector<Nodo> rectificacion = {Vehiculos()};
    Agrega(rectificacion, ReglasSocios());
    // Puts vehicles and partners under one rectification test. The vehicle block keeps its own tab
    // test inside, so both must hold for its rules to run.
    filas.push_back(Bloque("rectificacion-socios", Rectificacion(), std::move(rectificacion)));
    Agrega(filas, ItfYContador());
    return filas;
}

// The legal representative's document: full mode, under the rectification
// condition; a refusal ends the run.
std::vector<Nodo> ReglasDeCierre() {
    // Shared by both refusals, along with box 226: tab 5 of SSTab1 first, then tab 0 of SSTab4,
    // the same nesting of tabs that Complementaria uses.
    const std::vector<std::pair<QString, int>> pestanas = {{QStringLiteral("SSTab1"), 5},
                                                           {QStringLiteral("SSTab4"), 0}};
    // Both rows read the same list, which has one code at a time, so at most one can refuse. With
    // code "06" a blank box 226 is not refused here, because RucInvalido lets blanks through;
    // "representante-legal" is the rule that asks for it.
    return {Rechazo("ruc-representante", Y(CodigoEs("cboTipDocRepLegal", "06"), RucInvalido(226)),
                    "El RUC no es Válido.", pestanas, Caja(226)),
            Rechazo("dni-representante",
                    Y(CodigoEs("cboTipDocRepLegal", "01"), No(LargoEntre(Caja(226), 8, 8))),
                    "El DNI o LE del representante legal debe ser de 8 dígitos.", pestanas,
                    Caja(226), true)};
}

}  // namespace declaracion::validacion
