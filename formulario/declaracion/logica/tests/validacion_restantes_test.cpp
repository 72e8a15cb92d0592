// The rule blocks after the loss compensation and the closing checks on the
// fake view: state in, exact lines out.
#include <gtest/gtest.h>

#include "formulario/declaracion/logica/tests/validacion_falsa.h"

using namespace declaracion::validacion;
using namespace declaracion::validacion::prueba;
using pruebas::InsertaFila;

namespace {

// Expected lines are spelled out to the character, so the trailing blank here and the double
// spaces and uneven separators further down are part of what the tests demand. Tidying a text here
// makes its cases fail unless the rule's own text changes with it.
const QString kActivo = "Estados Financieros - Activo : Debe registrar valores en el Activo ";
const QString kPasivo =
    "Estados Financieros - Pasivo y Patrimonio : Debe registrar valores en el Pasivo y "
    "Patrimonio ";
const QString kTotales =
    "Estados Financieros-Pasivo y Patrimonio : El Total Activo debe ser igual a Total Pasivo + "
    "Patrimonio  (Histórico)";
// Two texts for one rule: plan 1 reports 354 and 355 through this one, plan 2 reports 423 and 424
// through the next. Each is expected together with kGanancias when 461 is blank.
const QString kResultado354 =
    "Estados Financieros-Pasivo y Patrimonio : Si existe la casilla 354 ó 355 debe existir "
    "información en el Estado de Ganancias y Perdidas";
const QString kResultado423 =
    "Estados Financieros-Pasivo y Patrimonio : Si existe la casilla 423 ó 424 debe existir "
    "información en el Estado de Ganancias y Perdidas";
const QString k348 =
    "Estados Financieros-Pasivo y Patrimonio : No debe existir información en la Casilla 348";
// The boxes named here are the ones looked up under plan 1. kContra2 belongs to plan 2 and also
// serves a state with no plan chosen.
const QString kContra1 =
    "Estados Financieros - Revisar los asistentes de las casillas 301, 303, 304, 335, 337. "
    "Existe información ingresada que debe ser mayor a 3 UIT.";
const QString kContra2 =
    "Estados Financieros - Revisar los asistentes de las casillas 361, 362, 364, 365, 367, 404, "
    "405, 407, 408. Existe información ingresada que debe ser mayor a 3 UIT.";
const QString kGanancias =
    "Estados Financieros - Debe ingresar algún valor en Estado de Ganancias y Pérdidas";
const QString k113 = "Impuesto a la Renta : Debe ingresar valor en la casilla 113";

const QString kFormaPago = "Determinación de la Deuda : Indique la forma de pago.";
const QString k180 = "Determinación de la Deuda : Ingrese el importe a pagar (casilla 180)";
const QString k181 = "Determinación de la Deuda : Ingrese el importe a pagar (casilla 181)";
const QString kRepresentante =
    "Información Complementaria : Ingrese los datos del Representante Legal";
const QString k137 =
    "Determinación de la Deuda : Tiene saldo a favor, indique la opción en la casilla 137";
const QString k477 =
    "Estados Financieros-Estado de Ganancias y Pérdidas : Si ingresa información en las casilla "
    "478 debe ingresar también la casilla 477.";

const QString kInvestigacion =
    "Información complementaria - Gastos de Investigación: Si indica que ha realizado gastos en "
    "proyectos de investigación científica, tecnológica e innovación tecnológica debe "
    "registrarlas ";
const QString kDerivados =
    "Información complementaria - Información General : Si ha  marcado que ha obtenido Pérdida "
    "del ejercicio por instrumentos financieros derivados con fines distintos a los de cobertura "
    "debe seleccionar el arrastre de pérdidas del ejercicio 2018.";
// Shared prefix without a separator, because the lines built on it differ there: some go on with "
// : " and others with ": ". Constants in one source file are initialised in the order they are
// written, so it has to stay above the lines that append to it.
const QString kVeh = "Información Complementaria - Identificación de Vehículos";
const QString kPreguntaVeh = kVeh +
                             " : Indique si está deduciendo gastos de vehículos a que se refiere "
                             "el inciso w) del Art. 37° de la Ley.";
const QString k876 = kVeh + " : Debe ingresar los Ingresos Netos Anuales del ejercicio anterior.";
const QString k877 = kVeh + ": Debe ingresar la identificación de vehículos.";
// Ends in its own separator, unlike kVeh, so the texts below are appended directly. It also has to
// be defined before them.
const QString kSoc = "Información Complementaria - 100 Principales Socios,asociados y otros : ";
const QString kSinSocios = kSoc +
                           "Debe consignar información de los principales socios, asociados, "
                           "participacionistas y otros.";
const QString kCien = kSoc +
                      "El Porcentaje de participación sobre el capital debe ser 100% en "
                      "información de los principales socios, asociados, participacionistas y "
                      "otros.";
const QString kConsolidado = kSoc +
                             "Sr. Contribuyente, debe registrar de manera obligatoria a los 100 "
                             "principales socios o a quienes representen el 80% de la "
                             "participación.";

const QString k155 =
    "ITF: Debe ingresar Monto total de pagos realizados en el ejercicio gravable (Cas 155).";
const QString k156 =
    "ITF: Debe Ingresar Monto de pagos realiz. en el ejercicio gravable - utilizando dinero en "
    "efectivo o Medios de Pago (Cas 156).";
const QString k156Mayor =
    "ITF: El monto ingresado en la casilla 156 no puede ser mayor que la casilla 155.";
const QString kPagar180 =
    "Determinación de la deuda: El  importe a pagar (casilla 180) , no puede ser mayor al saldo "
    "de la deuda tributaria (casilla 146).";
const QString kPagar181 =
    "Determinación de la deuda: El  importe a pagar (casilla 181) , no puede ser mayor al saldo "
    "de la deuda tributaria (casilla 165).";
const QString kRucContador = "Información Complementaria : Debe ingresar el RUC del contador.";
const QString kRucContadorMalo = "Información General : El RUC del Contador no es Válido.";
const QString kDniLargo = "Información Complementaria - El DNI del contador debe ser de 8 dígitos.";
const QString kDni = "Información Complementaria - Debe ingresar el DNI del contador.";
const QString kNombre =
    "Información Complementaria - Debe ingresar el nombre y el apellido del contador";
const QString kTipoContador =
    "Información Complementaria - Debe ingresar el tipo de documento del contador";

// Wraps the closing rules in one block, since the helpers run a node. The static is built on the
// first call, after the namespace constants of this file are ready, and the returned reference
// stays valid for all the tests that share it.
const Nodo& Finales() {
    static const Nodo n = Bloque("finales", {}, ReglasFinales());
    return n;
}

// A new state on top of the consistent one.
template <class... F>
std::function<void(Falsa&)> Con(F... pasos) {
    // The steps are copied into the closure and run left to right by the comma fold, so a later
    // step sees and may overwrite what an earlier one did. Order matters: filas({}) followed by an
    // insert leaves one row, while the reverse would delete it. Con() with no steps does nothing
    // and leaves the consistent state as it is. The closure is not mutable, so each step must be
    // callable as const.
    return [=](Falsa& v) { (pasos(v), ...); };
}
// Keeps only the pointer, not a copy of the text. Callers pass string literals, which outlive the
// case table; a pointer into a temporary string would dangle by the time the step runs. Pon,
// PonTexto and Marca have the same precondition.
auto Elige(const char* o) {
    return [o](Falsa& v) { v.elige(o); };
}
auto Pon(int n, const char* t) {
    return [n, t](Falsa& v) { v.casilla(n, t); };
}
auto PonTexto(const char* control, const char* t) {
    return [control, t](Falsa& v) { v.pon(control, t); };
}
// Writes the 1 straight into the value map instead of going through elige. It is used for the
// check boxes that say which part a rectification covers, and is combined with
// Elige("OptRectifica(1)").
auto Marca(const char* n) {
    return [n](Falsa& v) { v.valores[n] = 1; };
}

// A balance sheet with assets, liabilities and equity.
std::function<void(Falsa&)> Plan(int p) {
    if (p == 1) return Con(Elige("OptPlan(1)"), Pon(300, "1"), Pon(331, "1"), Pon(344, "1"));
    return Con(Elige("OptPlan(2)"), Pon(359, "1"), Pon(401, "1"), Pon(414, "1"));
}

// The table name is joined into the statement because SQL cannot bind an identifier, so pass only
// literal names. There is no WHERE clause: rows of other taxpayers go too.
void Vacia(datos::Base& db, const char* tabla) { db.ejecuta(QString("DELETE FROM ") + tabla); }

}  // namespace

// ============================================ financial statements

TEST_F(Validacion, EstadosFinancierosYResultadoDelEjercicio) {
    // Whether a box is filled and what it is worth are judged differently. A "0" in 329 counts as
    // filled while blanks do not, yet totals compare as numbers: "1,000" equals "1000", "(500)"
    // equals "-500" and an empty total equals 0. Missing liabilities, missing equity or both give
    // a single kPasivo. Box 348 is stricter: "0" passes but "0 " is reported. Cases expecting no
    // line rely on the consistent state filling 461, which others blank to provoke kGanancias.
    Comprueba(
        ReglasCompensacion(),
        {{"sin plan", Con(), {}},
         {"plan 1 vacío", Elige("OptPlan(1)"), {kActivo, kPasivo}},
         {"plan 2 vacío", Elige("OptPlan(2)"), {kActivo, kPasivo}},
         {"plan 1: un 0 cuenta como valor",
          Con(Elige("OptPlan(1)"), Pon(329, "0"), Pon(331, "1"), Pon(344, "1")),
          {}},
         {"plan 1: un blanco en el activo, el pasivo en blanco",
          Con(Elige("OptPlan(1)"), Pon(300, " "), Pon(331, "  "), Pon(344, "1")),
          {kPasivo}},
         {"plan 1: pasivo sin patrimonio, una línea",
          Con(Elige("OptPlan(1)"), Pon(300, "1"), Pon(341, "1")),
          {kPasivo}},
         {"plan 2: sólo el patrimonio vacío",
          Con(Elige("OptPlan(2)"), Pon(389, "1"), Pon(411, "1")),
          {kPasivo}},
         {"plan 1: pérdida sin estado de resultados (481 no cuenta)",
          Con(Plan(1), Pon(355, "(5)"), Pon(461, ""), Pon(481, "7")),
          {kResultado354, kGanancias}},
         {"plan 2: utilidad con el estado de resultados", Con(Plan(2), Pon(423, "5")), {}},
         {"plan 2: utilidad sin estado de resultados",
          Con(Plan(2), Pon(424, "5"), Pon(461, " ")),
          {kResultado423, kGanancias}},
         {"plan 1: 1,000 y 1000 cuadran", Con(Plan(1), Pon(330, "1,000"), Pon(358, "1000")), {}},
         {"plan 1: (500) y -500 cuadran", Con(Plan(1), Pon(330, "(500)"), Pon(358, "-500")), {}},
         {"plan 1: vacío y 0 cuadran", Con(Plan(1), Pon(358, "0")), {}},
         {"plan 2: 1000 y 1001 no cuadran",
          Con(Plan(2), Pon(390, "1000"), Pon(426, "1001")),
          {kTotales}},
         {"348 con 1, no domiciliado", Con(Elige("OptDomiciliado(0)"), Pon(348, "1")), {k348}},
         {"348 con 0 y un blanco, exonerado", Con(Elige("OptTipoCont(1)"), Pon(348, "0 ")), {k348}},
         {"348 con 0, inafecto", Con(Elige("OptInafectacion(1)"), Pon(348, "0")), {}},
         {"348 con 1, otro contribuyente", Pon(348, "1"), {}},
         {"113 en blanco", Pon(113, " "), {k113}},
         {"113 en blanco pero bloqueada",
          Con(Pon(113, ""), [](Falsa& v) { v.bloqueados.insert("txtValor(113)"); }),
          {}},
         {"113 en blanco con minería", Con(Pon(113, ""), Elige("OptMineria(1)")), {}},
         {"113 en blanco con hidrocarburos", Con(Pon(113, ""), Elige("OptHidrocarburos(1)")), {}},
         {"rectificatoria sin renta: nada",
          Con(Elige("OptRectifica(1)"), Marca("ChkITF"), Elige("OptPlan(1)"), Pon(461, ""),
              Pon(113, "")),
          {}},
         {"rectificatoria de renta",
          Con(Elige("OptRectifica(1)"), Marca("ChkRenta"), Pon(461, "")),
          {kGanancias}}});
}

// These rows live in a real table, not in the fake view, so the test has to manage their lifetime
// itself: each case rewrites the table and the last line empties it.
TEST_F(Validacion, ContrapartesDeAlMenosTresUit) {
    datos::Base& db = suite().base();
    // 3 UIT of 4150: 12450.
    auto filas = [&db](std::vector<std::tuple<const char*, int, const char*>> rs) {
        // The row list is copied into the closure because the step runs later, inside Comprueba,
        // when the argument is gone. The database is held by reference and outlives the table of
        // cases.
        return [&db, rs](Falsa&) {
            // Rows stay in the database from one case to the next, so without this delete a short
            // balance from an earlier case would still be reported in a later one.
            Vacia(db, "TMPFKXECASEF");
            int k = 0;
            // The running number gives each row of a case its own document number, so two rows
            // with the same box and type remain distinct.
            for (const auto& [casilla, tipo, saldo] : rs)
                InsertaFila(db, "TMPFKXECASEF",
                            {{"casilla", casilla},
                             {"tipo_doc", tipo},
                             {"nro_doc", QString::number(++k)},
                             {"saldo", saldo}});
        };
    };
    // The limit is strict: with 3 x 4150 = 12450, a balance of 12450 passes while 12449 and
    // 12449.99 fail. Type 99 rows are skipped, and only the boxes of the chosen plan are looked
    // up, so 361 is ignored under plan 1 and 301 when no plan is chosen. However many rows fall
    // short, one line results. With an empty UIT the limit becomes 0, and a balance of 1 is not
    // below it.
    Comprueba(ReglasCompensacion(),
              {{"igual a 3 UIT pasa", Con(Plan(1), filas({{"301", 6, "12450"}})), {}},
               {"uno menos falla",
                Con(Plan(1), filas({{"301", 6, "12450"}, {"337", 6, "12449"}})),
                {kContra1}},
               {"el consolidado 99 no cuenta", Con(Plan(1), filas({{"303", 99, "100"}})), {}},
               {"plan 1 no visita la 361", Con(Plan(1), filas({{"361", 6, "100"}})), {}},
               {"sin plan: casillas y texto del plan 2",
                filas({{"301", 6, "100"}, {"408", 1, "12449.99"}}),
                {kContra2}},
               {"tres bajo el umbral, una línea",
                filas({{"361", 6, "1"}, {"362", 6, "2"}, {"404", 6, "3"}}),
                {kContra2}},
               {"sin UIT del ejercicio el umbral es 0",
                Con(filas({{"361", 6, "1"}}), [](Falsa& v) { v.uitPeriodo = ""; }),
                {}},
               {"otro contribuyente no cuenta",
                Con(filas({}),
                    [&db](Falsa&) {
                        // Names another taxpayer's document explicitly, where the other inserts
                        // leave that column to InsertaFila. A balance of 1 in box 361 would give
                        // kContra2 if the query did not filter by declarant.
                        InsertaFila(db, "TMPFKXECASEF",
                                    {{"doc_id_d", "20999999999"},
                                     {"casilla", "361"},
                                     {"tipo_doc", 6},
                                     {"saldo", "1"}});
                    }),
                {}}});
    // The rule asks for the UIT of the tax year anew.
    f.llamadasUitPeriodo = 0;
    // The counter is zeroed just before, so it covers this single run. Exactly one call is
    // expected: zero would mean a value kept from the earlier cases.
    Lineas(ReglasCompensacion());
    EXPECT_EQ(f.llamadasUitPeriodo, 1);
    // The table outlives this test, so rows left here could add a kContra line to a later run of
    // the same rules.
    Vacia(db, "TMPFKXECASEF");
}

// ================================================= payment and debt

TEST_F(Validacion, FormaDePagoImportesYRepresentante) {
    // Sets the payment form as a field of the view, not as a box or control. The code is case
    // sensitive: "C" is accepted, "c" is treated like an empty one.
    auto pago = [](const char* p) { return [p](Falsa& v) { v.formaPago = p; }; };
    // What counts as blank depends on the box. In 180, 225 and 226 a lone space is blank, but in
    // 478 and 477 it counts as content, so 478 holding " " demands 477 and 477 holding " "
    // satisfies it. Box 138 asks for 137 whenever its number is not zero, so "(1,250)" triggers
    // the rule and "0" does not. A rectification narrows the rules to its part: the ITF one keeps
    // the payment form and 181, the income one keeps 180.
    Comprueba(Finales(),
              {{"consistente", Con(), {}},
               {"cheque", pago("C"), {}},
               {"minúscula", pago("c"), {kFormaPago}},
               {"sin forma de pago", pago(""), {kFormaPago}},
               {"inafecto: ni forma de pago ni 180",
                Con(pago(""), Elige("OptInafectacion(1)"), Pon(180, " ")),
                {}},
               {"180 en blanco", Pon(180, " "), {k180}},
               {"181 en blanco", Pon(181, ""), {k181}},
               {"181 en blanco e inhabilitada",
                Con(Pon(181, ""), [](Falsa& v) { v.deshabilitados.insert("txtValor(181)"); }),
                {}},
               {"rectificatoria del ITF: forma de pago y 181, no 180 ni representante",
                Con(Elige("OptRectifica(1)"), Marca("ChkITF"), pago(""), Pon(180, ""), Pon(181, ""),
                    Pon(225, ""), Pon(226, "")),
                {kFormaPago, k181}},
               {"rectificatoria de renta: 180, no 181",
                Con(Elige("OptRectifica(1)"), Marca("ChkRenta"), Pon(180, ""), Pon(181, "")),
                {k180}},
               {"representante: ambas en blanco, una línea",
                Con(Pon(225, " "), Pon(226, "")),
                {kRepresentante}},
               {"representante: sin número", Pon(226, " "), {kRepresentante}},
               {"saldo a favor negativo sin opción", Pon(138, "(1,250)"), {k137}},
               {"saldo a favor con opción", Con(Pon(138, "5"), Pon(137, "1")), {}},
               {"saldo 0 sin opción", Pon(138, "0"), {}},
               {"478 con un blanco, 477 vacía", Pon(478, " "), {k477}},
               {"477 con un blanco", Con(Pon(478, "5"), Pon(477, " ")), {}},
               {"478 vacía", Pon(477, ""), {}}});
}

// ===================================== the complementary registers

TEST_F(Validacion, RegistrosComplementarios) {
    // One row for each register that follows the same pattern: a yes/no question, then a grid that
    // must have rows if the answer is yes. The order of the rows is significant. It is the order
    // in which the lines are expected when nothing is answered, and the non-taxable case picks a
    // row by its index.
    const struct {
        const char* respuesta;
        const char* datos;
        // Page index within SSTab4. Some registers share a page, for instance Mermas and Desmedros
        // on 7, so disabling that page silences both.
        int pestana;
        // The first is expected when neither option is chosen, the second when the answer is yes
        // and the grid is empty. They exclude each other for one register.
        QString sinRespuesta, sinFilas;
    } registros[] = {
        {"OptMermas", "dtaMermas", 7,
         "Información complementaria - Mermas : Indicar si ha deducido gastos por mermas en el "
         "ejercicio gravable 2018.",
         "Información complementaria - Mermas : Sí ha deducido gastos por mermas en el ejercicio "
         "gravable 2018 debe registrarlos."},
        {"OptDesmedros", "dtaDesmedros", 7,
         "Información complementaria - Desmedros : Indicar si ha deducido gastos por desmedros en "
         "el ejercicio gravable 2018.",
         "Información complementaria - Desmedros : Sí ha deducido gastos por desmedros en el "
         "ejercicio gravable 2018 debe registrarlos."},
        {"OptRegalias", "dtaRegalias", 9,
         "Información complementaria - Regalías : Indicar si ha devengado Regalías a "
         "Beneficiarios domiciliados durante el ejercicio 2018.",
         "Información complementaria - Regalías : Si ha devengado Regalías a Beneficiarios "
         "domiciliados durante el ejercicio 2018 debe registrarlas."},
        {"optDesuso", "dtaDesuso", 1,
         "Información complementaria - desuso u obsolescencia : Indique si ha realizado "
         "deducciones por desuso u obsolescencia durante el ejercicio gravable 2018.",
         "Información complementaria - desuso u obsolescencia  : Si ha realizado deducciones por "
         "desuso u obsolescencia durante el ejercicio gravable 2018 debe registrarlas."},
        {"OptPerdidaExtraord", "dtaPerdidasExtraord", 2,
         "Información complementaria - Pérdidas Extraordinarias : Indique si ha sufrido pérdidas "
         "extraordinarias por caso fortuito, fuerza mayor o delitos cometidos en su perjuicio "
         "durante el ejercicio 2018.",
         "Información complementaria - Pérdidas Extraordinarias : Si ha sufrido pérdidas "
         "extraordinarias por caso fortuito, fuerza mayor o delitos cometidos en su perjuicio "
         "durante el ejercicio 2018 debe registrarlas."},
        {"OptAlquileres", "dtaAlquileres", 1,
         "Información complementaria - Alquileres pagados : Indique si ha pagado alquiler por "
         "algún bien mueble o inmueble durante el ejercicio 2018.",
         "Información complementaria - Alquileres pagados : Si ha pagado alquiler por algún bien "
         "mueble o inmueble durante el ejercicio 2018 debe registrarlos."},
        {"optRentasInternacionales", "dtaInternacional", 14,
         "Información complementaria - Rentas Internacionales : Debe informar si tiene RFE",
         "Información complementaria - Rentas Internacionales : Debe declarar información (al "
         "menos un registro) de la RFE obtenida en el período"},
        {"OptOperAdminFin", "dtaAdministradorOper", 8,
         "Información complementaria - Operaciones Financieras :  Indique si durante el 2018 ha "
         "administrado operaciones financieras que correspondan a terceros.",
         "Información complementaria - Operaciones Financieras :  Si durante el 2018 ha "
         "administrado operaciones financieras que correspondan a terceros debe registrarlas."},
        {"OptOperFinAdmin", "dtaOperAdministradas", 8,
         "Información complementaria - Operaciones Financieras :  Indique si durante el 2018 le "
         "han administrado sus operaciones financieras.",
         "Información complementaria - Operaciones Financieras :  Si durante el 2018 le han "
         "administrado sus operaciones financieras debe registrarlas."},
    };
    // Five cases are generated per register, followed by three that look at all the registers
    // together.
    std::vector<Caso> casos;
    QStringList todas;
    for (const auto& r : registros) {
        // Option (1) is yes and (0) is no. These strings are local to the iteration while the
        // cases run after the loop, so the closures below capture them by value.
        const QString si = QString(r.respuesta) + "(1)", no = QString(r.respuesta) + "(0)";
        const QString datos = r.datos;
        const QString familia = r.respuesta;
        // No answer means that neither option is set, so both are written as 0. Choosing one
        // through elige could not express this state.
        auto sinRespuesta = [familia](Falsa& v) {
            v.valores[familia + "(0)"] = 0;
            v.valores[familia + "(1)"] = 0;
        };
        casos.push_back({r.respuesta, sinRespuesta, {r.sinRespuesta}});
        casos.push_back({r.respuesta, [si](Falsa& v) { v.elige(si); }, {r.sinFilas}});
        casos.push_back({r.respuesta,
                         [si, datos](Falsa& v) {
                             v.elige(si);
                             // A single row is enough to satisfy the yes answer.
                             v.registros[datos] = 1;
                         },
                         {}});
        casos.push_back({r.respuesta,
                         [no, datos](Falsa& v) {
                             v.elige(no);
                             // Rows left in the grid after answering no are not reported: the rule
                             // looks at the grid only when the answer is yes.
                             v.registros[datos] = 3;
                         },
                         {}});
        // Its own tab disabled: neither rule.
        const int pestana = r.pestana;
        casos.push_back({r.respuesta,
                         [sinRespuesta, pestana](Falsa& v) {
                             sinRespuesta(v);
                             // The question is left unanswered on purpose. With the page enabled
                             // this state gives the first line, so the empty result can only come
                             // from the disabled page.
                             v.apagadas.insert({"SSTab4", pestana});
                         },
                         {}});
        // Collects the unanswered lines in table order for the combined case below.
        todas << r.sinRespuesta;
    }
    // Captures by reference, unlike the closures in the loop. That holds because the register
    // table lives until the end of the test, after Comprueba has run the cases.
    auto ninguna = [&](Falsa& v) {
        for (const auto& r : registros) {
            v.valores[QString(r.respuesta) + "(0)"] = 0;
            v.valores[QString(r.respuesta) + "(1)"] = 0;
        }
    };
    // Compares the full list, so it fixes the relative order of the rules as well as their
    // presence.
    casos.push_back({"todas sin respuesta, en orden", ninguna, todas});
    // Here the outer page, SSTab1 page 5, is disabled rather than a page of SSTab4. It has to
    // silence the unanswered registers and also the research rule, which Opttecno(1) without
    // projects would otherwise trigger.
    casos.push_back({"complementaria inhabilitada: ni registros ni investigación",
                     Con(ninguna, Elige("Opttecno(1)"),
                         [](Falsa& v) {
                             v.apagadas.insert({"SSTab1", 5});
                         }),
                     {}});
    // A non-taxable taxpayer's disabled tabs leave only the foreign-source
    // income asked.
    casos.push_back({"inafecto",
                     Con(ninguna,
                         [](Falsa& v) {
                             // The list covers the page of each register in the table except 14,
                             // the one of optRentasInternacionales. That register is at index 6,
                             // so inserting or moving rows above it means changing the index in
                             // the expected line.
                             for (int t : {1, 2, 3, 4, 7, 8, 9}) v.apagadas.insert({"SSTab4", t});
                         }),
                     {registros[6].sinRespuesta}});
    Comprueba(Finales(), casos);
}

// ============================ research, derivatives, vehicles, partners

TEST_F(Validacion, InvestigacionDerivadosYVehiculos) {
    // Sets only the row count that the view reports for a grid; no table rows are written.
    auto filas = [](const char* d, int n) { return [=](Falsa& v) { v.registros[d] = n; }; };
    // The trailing blanks are deliberate: the expected line repeats the notice verbatim, so
    // trimming it anywhere on the way would show up.
    auto aviso = [](Falsa& v) { v.avisoVehiculos = "Impuesto a la Renta : Aviso.  "; };
    // One row in either project grid, dtaIndirecto or dtaDirecto, satisfies the research rule. The
    // partner limit lets 101 rows through and stops at 102, which leaves room for 100 principals
    // plus a consolidated row. That limit holds in an ITF rectification too, although the same
    // rectification does not complain of an empty partner grid. The vehicle line prints 877 as a
    // number, so "x" appears as 0. Disabling page 4 of SSTab4 silences the assistant's notice
    // along with the vehicle rules.
    Comprueba(
        Finales(),
        {{"investigación sin proyectos", Elige("Opttecno(1)"), {kInvestigacion}},
         {"investigación con beneficio", Con(Elige("Opttecno(1)"), filas("dtaIndirecto", 1)), {}},
         {"investigación sin beneficio", Con(Elige("Opttecno(1)"), filas("dtaDirecto", 2)), {}},
         {"investigación con su pestaña inhabilitada",
          Con(Elige("Opttecno(1)"),
              [](Falsa& v) {
                  v.apagadas.insert({"SSTab4", 13});
              }),
          {}},
         {"derivados sin sistema", Elige("optIns(1)"), {kDerivados}},
         {"derivados con sistema B", Con(Elige("optIns(1)"), Elige("optSistema(1)")), {}},
         {"101 socios", filas("dtaSocios", 101), {}},
         {"102 socios, también en una rectificatoria del ITF",
          Con(filas("dtaSocios", 102), Elige("OptRectifica(1)"), Marca("ChkITF")),
          {"Información complementaria - Socios :  Solo deben registrarse los 100 principales "
           "socios. Estan registrados  102"}},
         {"vehículos sin respuesta",
          [](Falsa& v) { v.valores["optAutos(0)"] = 0; },
          {kPreguntaVeh}},
         {"aviso del asistente", aviso, {"Impuesto a la Renta : Aviso.  "}},
         {"vehículos: 876 y 877 en blanco", Elige("optAutos(1)"), {k876, k877}},
         {"vehículos: la cuenta no cuadra",
          Con(Elige("optAutos(1)"), Pon(876, "5"), Pon(877, "3"),
              [](Falsa& v) { v.vehiculosCuadran = false; }),
          {kVeh + ": Debe ingresar   3 vehículos A2,A3 y A4 asignados a actividades de "
                  "dirección, representación y administración "}},
         {"vehículos: 877 que no es número",
          Con(Elige("optAutos(1)"), Pon(876, "5"), Pon(877, "x"),
              [](Falsa& v) { v.vehiculosCuadran = false; }),
          {kVeh + ": Debe ingresar   0 vehículos A2,A3 y A4 asignados a actividades de "
                  "dirección, representación y administración "}},
         {"vehículos: la cuenta cuadra",
          Con(Elige("optAutos(1)"), Pon(876, "5"), Pon(877, "3")),
          {}},
         {"pestaña de vehículos inhabilitada",
          Con(Elige("optAutos(1)"), aviso,
              [](Falsa& v) {
                  v.apagadas.insert({"SSTab4", 4});
              }),
          {}},
         {"rectificatoria sin renta: ni vehículos ni socios",
          Con(Elige("OptRectifica(1)"), Marca("ChkITF"), Elige("optAutos(1)"), aviso,
              filas("dtaSocios", 0)),
          {}}});

    // The notice is asked with the run's mode and emptied once the run goes on.
    f = Falsa();
    // Assigning a new Falsa drops the database pointer, so it is set again before the consistent
    // state is built and the notice is put on top. Building the state after the notice could
    // overwrite it.
    f.base = &db();
    Consistente(f);
    aviso(f);
    // Cleared so that the list compared at the end holds the modes of the next two runs and
    // nothing earlier.
    f.modosAviso.clear();
    Lineas(Finales());
    EXPECT_TRUE(mensaje.isEmpty());
    // Same state, other mode. After the run in mode "0" the message is empty, while in mode "2" it
    // still carries the notice text for the caller.
    Lineas(Finales(), "2");
    EXPECT_EQ(mensaje, "Impuesto a la Renta : Aviso.  ");
    // One request per run, in order. The first run passes no mode, so the "0" here also fixes the
    // default that Lineas uses.
    EXPECT_EQ(f.modosAviso, (QStringList{"0", "2"}));
}

TEST_F(Validacion, SociosYSusParticipaciones) {
    datos::Base& db = suite().base();
    auto socios = [&db](std::vector<std::pair<const char*, const char*>> rs, int grilla) {
        // Feeds two separate sources: the percentages go into the table and the partner count into
        // the view's grid. They need not agree, which lets a case claim 100 partners while
        // inserting two rows.
        return [&db, rs, grilla](Falsa& v) {
            Vacia(db, "TMPFKXESOCIOS");
            int k = 0;
            for (const auto& [tipo, porcentaje] : rs)
                InsertaFila(db, "TMPFKXESOCIOS",
                            {{"tipo_socio", tipo},
                             {"nro_doc_socio", QString::number(++k)},
                             {"porcentaje", porcentaje}});
            // The count is what the rules take as the number of partners, with the consolidated
            // row included.
            v.registros["dtaSocios"] = grilla;
        };
    };
    // The sum is rounded to cents before it is compared with 100: 99.999 becomes 100.00 and
    // passes, while 50 + 49.99 = 99.99 fails. A consolidated row (type 05) above 20 needs 100
    // principals beside it. With 25 percent, a grid of 100 leaves 99 principals and fails, 101
    // leaves 100 and passes; exactly 20 passes with a single principal. A taxpayer whose number
    // starts with 10 may have no partners at all.
    Comprueba(
        Finales(),
        {{"persona natural sin socios",
          Con(socios({}, 0), PonTexto("CmbRuc", "10100000001 PERSONA")),
          {}},
         {"empresa sin socios: las sumas vacías pasan", socios({}, 0), {kSinSocios}},
         {"33.33 + 33.33 + 33.34",
          socios({{"01", "33.33"}, {"01", "33.33"}, {"01", "33.34"}}, 3),
          {}},
         {"99.999 redondea a 100", socios({{"01", "99.999"}}, 1), {}},
         {"50 + 49.99", socios({{"01", "50"}, {"01", "49.99"}}, 2), {kCien}},
         {"un porcentaje que no es número cuenta 0", socios({{"01", "100"}, {"01", "x"}}, 2), {}},
         {"consolidado de 100 solo", socios({{"05", "100"}}, 1), {kConsolidado}},
         {"consolidado de 25 con 99 principales",
          socios({{"01", "75"}, {"05", "25"}}, 100),
          {kConsolidado}},
         {"consolidado de 25 con 100 principales", socios({{"01", "75"}, {"05", "25"}}, 101), {}},
         {"consolidado de 20 exacto", socios({{"01", "80"}, {"05", "20"}}, 2), {}},
         {"rectificatoria sin renta",
          Con(socios({{"05", "100"}}, 0), Elige("OptRectifica(1)")),
          {}}});
    // Besides keeping partners out of later runs, this gives
    // ConsultasDeContrapartesSociosYCasillaGuardada the empty table its first expectation needs.
    Vacia(db, "TMPFKXESOCIOS");
}

// ============================================= ITF and the accountant

TEST_F(Validacion, ItfLimitesDePagoYContador) {
    // The name rule applies as soon as an accountant has a RUC or DNI type, so cases about the
    // number include these two names to keep kNombre out of their expected lines.
    auto nombres = Con(PonTexto("TxtNombreA", "PEREZ"), PonTexto("TxtNombreN", "ANA"));
    // The ITF checks form a chain in which a blank 155 hides whatever 156 would give. That
    // comparison uses absolute values: "(1,500)" exceeds "1,000", and "-1000" equals it. The
    // payment limits keep the sign instead, so a 180 of 0 is greater than a 146 of "(5)". The
    // accountant's RUC is trimmed before lookup, but the DNI length is not: " 1234567" counts as
    // eight characters. Only the leading code of the document type matters, as "06" alone shows.
    Comprueba(
        Finales(),
        {{"ITF: 155 en blanco corta la cadena", Con(Elige("OptITF(1)"), Pon(156, "(9)")), {k155}},
         {"ITF: 156 en blanco", Con(Elige("OptITF(1)"), Pon(155, "1")), {k156}},
         {"ITF: 156 mayor en valor absoluto",
          Con(Elige("OptITF(1)"), Pon(155, "1,000"), Pon(156, "(1,500)")),
          {k156Mayor}},
         {"ITF: iguales", Con(Elige("OptITF(1)"), Pon(155, "1,000"), Pon(156, "-1000")), {}},
         {"ITF: rectificatoria de renta no lo pide",
          Con(Elige("OptITF(1)"), Elige("OptRectifica(1)"), Marca("ChkRenta")),
          {}},
         {"ITF: rectificatoria del ITF sí, y no el 180",
          Con(Elige("OptITF(1)"), Elige("OptRectifica(1)"), Marca("ChkITF"), Pon(180, "9"),
              Pon(146, "1")),
          {k155}},
         {"180 mayor a 146", Con(Pon(180, "2,500"), Pon(146, "2,000")), {kPagar180}},
         {"146 negativa y 180 en 0", Pon(146, "(5)"), {kPagar180}},
         {"180 y 146 vacías", Con(Pon(180, ""), Pon(146, "")), {k180}},
         {"181 mayor a 165 aunque el ITF sea No", Con(Pon(181, "3"), Pon(165, "2")), {kPagar181}},
         {"contador RUC en blanco",
          Con(PonTexto("cboContador", "06  -  RUC"), nombres),
          {kRucContador}},
         {"contador RUC rechazado por la utilidad",
          Con(PonTexto("cboContador", "06  -  RUC"), nombres, Pon(208, " 20100000001 "),
              [](Falsa& v) { v.rucsMalos.insert("20100000001"); }),
          {kRucContadorMalo}},
         {"contador RUC fuera de la lista de documentos",
          Con(PonTexto("cboContador", "06  -  RUC"), nombres, Pon(208, "2010"),
              [](Falsa& v) { v.documentosMalos.insert("2010"); }),
          {kRucContadorMalo}},
         {"contador RUC válido", Con(PonTexto("cboContador", "06"), nombres, Pon(208, "1")), {}},
         {"contador DNI: un blanco y siete dígitos",
          Con(PonTexto("cboContador", "01  -  DNI"), nombres, Pon(207, " 1234567")),
          {}},
         {"contador DNI: siete dígitos",
          Con(PonTexto("cboContador", "01  -  DNI"), nombres, Pon(207, "1234567")),
          {kDniLargo}},
         {"contador DNI en blanco", Con(PonTexto("cboContador", "01  -  DNI"), nombres), {kDni}},
         {"contador sin nombres",
          Con(PonTexto("cboContador", "01  -  DNI"), Pon(207, "12345678"),
              PonTexto("TxtNombreA", " ")),
          {kNombre}},
         {"contador sin datos no pide nombres", PonTexto("cboContador", "99"), {}},
         {"sin tipo de documento", PonTexto("cboContador", ""), {kTipoContador}},
         {"sin tipo en una rectificatoria de renta",
          Con(PonTexto("cboContador", ""), Elige("OptRectifica(1)"), Marca("ChkRenta")),
          {kTipoContador}},
         {"sin tipo en una rectificatoria del ITF",
          Con(PonTexto("cboContador", ""), Elige("OptRectifica(1)"), Marca("ChkITF")),
          {}}});
}

// ======================================================= closing checks

TEST_F(Validacion, ComprobacionesDeCierreDelRepresentanteLegal) {
    const QString kRuc = "El RUC no es Válido.";
    const QString kDniRep = "El DNI o LE del representante legal debe ser de 8 dígitos.";
    // Acts expected on a rejection, in order: the outer page has to come forward before the inner
    // one that holds the representative's data.
    const QStringList pestanas = {"tab SSTab1 5", "tab SSTab4 0"};
    // The two document types treat a blank 226 differently: as a RUC it passes, as a DNI it is
    // rejected for not having eight digits. Cases that do not set the type get the DNI check from
    // the consistent state.
    const struct {
        const char* nombre;
        std::function<void(Falsa&)> estado;
        QString caja;  // "" when the run completes
        // True when the rejection should also put the focus on 226. It is false if that box is
        // disabled, although the message box still appears.
        bool foco;
    } casos[] = {
        {"consistente", Con(), "", false},
        {"RUC en blanco pasa", Con(PonTexto("cboTipDocRepLegal", "06 RUC"), Pon(226, " ")), "",
         false},
        {"RUC válido", Con(PonTexto("cboTipDocRepLegal", "06 RUC"), Pon(226, "20100000001")), "",
         false},
        {"RUC rechazado",
         Con(PonTexto("cboTipDocRepLegal", "06 RUC"), Pon(226, "20100000002 "),
             [](Falsa& v) { v.rucsMalos.insert("20100000002"); }),
         kRuc, true},
        {"DNI en blanco", Con(Pon(226, "")), kDniRep, true},
        {"DNI de 7 con la casilla inhabilitada: sin foco",
         Con(Pon(226, "1234567"), [](Falsa& v) { v.deshabilitados.insert("txtValor(226)"); }),
         kDniRep, false},
        {"rectificatoria sin renta: no corren", Con(Pon(226, ""), Elige("OptRectifica(1)")), "",
         false},
    };
    // Each state is run in both modes on the same view, first "0", where the closing checks apply,
    // then "2", where they must stay out.
    for (const auto& k : casos) {
        f = Falsa();
        f.base = &db();
        Consistente(f);
        k.estado(f);
        // Applied after the case's own state so that it cannot be undone. Box 225 blank gives the
        // representative line, and 478 without 477 gives the other. The closing checks are thus
        // shown to run even when the rules have already recorded errors.
        f.casilla(225, "").casilla(477, "").casilla(478, "1");  // two lines recorded before
        for (const char* modo : {"0", "2"}) {
            // Boxes and acts accumulate, so both records are cleared per mode. Otherwise a
            // rejection in mode "0" would make the next run look as if it had shown a box.
            grabadora->limpia();
            f.actos.clear();
            Corrida c(f, f, {mensaje, error, spool, carpeta(), "2018", "0KZO"}, modo);
            // The closing checks are handed over separately from the rule tree, and it is Ejecuta
            // that decides by mode whether to run them.
            const Resultado r = Ejecuta(Finales(), c, &CierreDeclaracion());
            // Wrapping one side in QString makes this a comparison of text; two plain char
            // pointers would compare addresses. The case name below is compared the same way.
            if (QString(modo) == "2") {
                // The save never meets the closing checks.
                EXPECT_NE(r.fin, Fin::CierreRechazado) << k.nombre;
                EXPECT_TRUE(grabadora->textos().isEmpty()) << k.nombre;
                continue;
            }
            QStringList lineas;
            texto::LeeLineas1252(spool, lineas);
            // The two lines come from the state forced above. In the rectification without income
            // neither of those rules applies, so nothing is recorded.
            EXPECT_EQ(lineas.size(),
                      k.nombre == QString("rectificatoria sin renta: no corren") ? 0 : 2)
                << k.nombre;
            // The error is a flag, not a count: two recorded lines still give 1.
            EXPECT_EQ(error, lineas.isEmpty() ? 0 : 1) << k.nombre;
            if (k.caja.isEmpty()) {
                EXPECT_EQ(r.fin, Fin::Completa) << k.nombre;
                // The result stays valid despite the recorded lines. Those are signalled through
                // error, while valida turns false here only when a closing check rejects.
                EXPECT_TRUE(r.valida) << k.nombre;
                EXPECT_TRUE(grabadora->textos().isEmpty()) << k.nombre;
                continue;
            }
            EXPECT_EQ(r.fin, Fin::CierreRechazado) << k.nombre;
            EXPECT_FALSE(r.valida) << k.nombre;
            // Compares the whole list, so exactly one box may appear: the first rejection ends the
            // checks.
            EXPECT_EQ(grabadora->textos(), QStringList{k.caja}) << k.nombre;
            EXPECT_EQ(grabadora->cajas()[0].titulo, "Formulario 0KZO") << k.nombre;
            EXPECT_EQ(grabadora->cajas()[0].icono(), mensajes::Icono::Critico) << k.nombre;
            QStringList actos = pestanas;
            // The focus act comes after both page changes and before "puntero", which closes the
            // sequence with or without focus.
            if (k.foco) actos << "foco txtValor(226)";
            actos << "puntero";
            EXPECT_EQ(f.actos, actos) << k.nombre;
        }
    }
}

// Exercises the queries directly on a context, without the rule tree, to fix what they return when
// rows are absent, blank or stored elsewhere.
TEST_F(Validacion, ConsultasDeContrapartesSociosYCasillaGuardada) {
    datos::Base& db = suite().base();
    const auto ctx = esquema::ContextoDeclaracion::Para(db, "20100000001", "2018", "0KZO");
    // With no rows the sum is an empty optional, not 0. The rules depend on the difference: a sum
    // of 0 would fail the 100 percent check, whereas a missing one passes it. The table must be
    // empty at this point.
    EXPECT_FALSE(SumaParticipacion(ctx).has_value());
    InsertaFila(db, "TMPFKXESOCIOS", {{"tipo_socio", "01"}, {"porcentaje", ""}});
    InsertaFila(db, "TMPFKXESOCIOS",
                {{"tipo_socio", "05"}, {"nro_doc_socio", "2"}, {"porcentaje", "12.5"}});
    // The blank percentage adds nothing, so the total is 0 + 12.5. That number is exact in binary
    // floating point, which makes plain equality reliable here.
    EXPECT_EQ(SumaParticipacion(ctx), 12.5);
    EXPECT_EQ(SumaParticipacion(ctx, "05"), 12.5);
    // Rows exist, but none of type 02, and again the answer is no value instead of 0.
    EXPECT_FALSE(SumaParticipacion(ctx, "02").has_value());

    EXPECT_FALSE(ExisteCasilla(ctx, "DET", "736"));
    InsertaFila(db, "DET", {{"casilla", "736"}, {"i_valor", "0"}});
    // Presence of the row is what counts: the stored value is "0" and the answer is still true.
    EXPECT_TRUE(ExisteCasilla(ctx, "DET", "736"));
    // The same box number in another table must not be found, so the table argument really selects
    // where to look.
    EXPECT_FALSE(ExisteCasilla(ctx, "TMPFKZEDET", "736"));
    // A value that would change the statement reaches it only as a value.
    const auto otro = esquema::ContextoDeclaracion::Para(db, "' OR '1'='1", "2018", "0KZO");
    // Row 736 is still in DET under the first taxpayer. If the number were pasted into the
    // statement text, its OR condition would hold for that row and the answer would be true; bound
    // as a value, it matches no declarant.
    EXPECT_FALSE(ExisteCasilla(otro, "DET", "736"));
    Vacia(db, "TMPFKXESOCIOS");
}
