/*
 * Decides which calculations and rules run when a box changes, and in what order. Filas() is the
 * table of box ranges with their steps, FilaPorCasilla() turns it into a direct index by box
 * number, and CambiaCasilla looks up the row, checks the plan option and runs the steps from left
 * to right. Steps share state through the Cascada object: the memory, losses and rate it holds are
 * passed to the calculations that need them, so the order within a row matters.
 */
#include "formulario/declaracion/logica/calculos/cascada.h"

#include <array>
#include <cassert>
#include <utility>
#include <vector>

#include "formulario/declaracion/logica/calculos/activo_fijo.h"
#include "formulario/declaracion/logica/calculos/balance_general.h"
#include "formulario/declaracion/logica/calculos/creditos.h"
#include "formulario/declaracion/logica/calculos/deuda.h"
#include "formulario/declaracion/logica/calculos/estado_resultados.h"
#include "formulario/declaracion/logica/calculos/impuesto.h"
#include "formulario/declaracion/logica/calculos/reglas.h"

namespace declaracion::calculo {

namespace {

// One step of a row: a calculation or rule with its argument, or a marker.
// Its name is the one the step trace shows.
struct Paso {
    // Llamada runs its action. SiNoCargando ends the row while the declaration is loading, and
    // SoloCasilla restricts just the step after it.
    enum Clase { Llamada, SiNoCargando, SoloCasilla };
    Clase clase;
    const char* nombre;
    // Null in the two marker kinds, which CambiaCasilla must handle before it reaches the call.
    void (*accion)(const Calculo&, Cascada&, int box);
    int casilla = 0;  // SoloCasilla: the next step runs only for this box
};

// The boxes that share one list of steps. A box may belong to one row at most, even across plan
// options, because the index keeps a single row per box.
struct FilaCambio {
    std::vector<std::pair<int, int>> rangos;  // inclusive
    int plan;                                 // 0 any, 1 or 2: only with that plan option
    std::vector<Paso> pasos;
};

// Builds a calling step from an expression that may use c, e and box. The lambda captures nothing,
// which is what lets it convert to the plain function pointer in Paso; the void casts quiet
// warnings for parameters an expression leaves unused.
#define PASO(nombre, expr)                                                 \
    Paso {                                                                 \
        Paso::Llamada, nombre, [](const Calculo& c, Cascada& e, int box) { \
            (void)c;                                                       \
            (void)e;                                                       \
            (void)box;                                                     \
            expr;                                                          \
        }                                                                  \
    }
constexpr Paso kSiNoCargando{Paso::SiNoCargando, "if not loading", nullptr};
Paso Solo(int n) { return Paso{Paso::SoloCasilla, "only", nullptr, n}; }

// The other box of a pair, in either direction: 352 gives 353 and 353 gives 352. It gives 0 for a
// box without a pair, but each box in the rows that use PAR has one.
int Pareja(int box) {
    static const std::array<std::pair<int, int>, 5> pares{
        {{352, 353}, {354, 355}, {416, 417}, {421, 422}, {423, 424}}};
    for (const auto& [a, b] : pares) {
        if (box == a) return b;
        if (box == b) return a;
    }
    return 0;
}

// The steps the rows share.
#define C103 PASO("Calcular103105(\"103\")", Calcular103105(c, e.memoria, 103))
#define C105 PASO("Calcular103105(\"105\")", Calcular103105(c, e.memoria, 105))
#define C106 PASO("Calcular106y107()", Calcular106y107(c))
#define C108 PASO("Calcular108(\"108\")", Calcular108(c, e.memoria, e.perdidas))
// Takes the loss balance and the rate from the shared state; in the rows that also hold C108, that
// step comes before it.
#define C110 PASO("Calcular110y111()", Calcular110y111(c, e.perdidas.totalSaldo, e.tasa))
#define C113 PASO("Calcular113()", Calcular113(c, e.tasa))
#define C504 PASO("Calcular504()", Calcular504(c))
#define C506 PASO("Calcular506()", Calcular506(c.cas))
#define C505 PASO("Calcular505_138y139()", Calcular505_138y139(c))
#define C146 PASO("Calcular146()", Calcular146(c))
// For calculations that need only the boxes; the function's own name becomes the trace text, such
// as "Calcular330()".
#define CAS(f) PASO(#f "()", f(c.cas))
#define PAR PASO("pTemCasillas(box, Pareja(box))", pTemCasillas(c, box, Pareja(box)))
#define PARENTESIS PASO("ReglaParentesis(box)", ReglaParentesis(c.cas, box))

// The order of steps carries meaning. A change in box 106 runs C108, C110 and C108 again before
// ReglaArrastre; a change in 331 runs 342 and 356 before 358, which adds them. The place of the
// loading marker matters too: box 124 runs C506 even while loading but not C505 or C146, while box
// 113 runs nothing then.
const std::vector<FilaCambio>& Filas() {
    static const std::vector<FilaCambio> filas{
        {{{100, 101}, {103, 103}, {105, 105}}, 0, {C103, C105, C106, C108, C110}},
        {{{106, 108}},
         0,
         {C108, C110, C108, PASO("ReglaArrastre()", ReglaArrastre(c, e.perdidas.cargada))}},
        {{{110, 110}}, 0, {C113}},
        {{{113, 113}}, 0, {kSiNoCargando, C504, C506, C505, C146}},
        {{{120, 120}}, 0, {C110}},
        {{{123, 123}, {125, 125}, {134, 134}, {136, 136}}, 0, {C504, C506}},
        {{{126, 126}}, 0, {PASO("Calcular126(126)", Calcular126(c, 126)), C504, C506}},
        {{{124, 124}, {127, 127}, {129, 129}}, 0, {C506, kSiNoCargando, C505, C146}},
        {{{128, 128}},
         0,
         {PASO("Calcular128(128)", Calcular128(c, 128)), C506, kSiNoCargando, C505, C146}},
        {{{130, 130}},
         0,
         {PASO("Calcular130(130)", Calcular130(c, 130)), C506, kSiNoCargando, C505, C146}},
        {{{131, 131}, {140, 142}, {144, 145}, {504, 504}},
         0,
         {PASO("ReglaCreditos(box)", ReglaCreditos(c, box))}},
        {{{137, 137}}, 0, {PASO("ReglaSaldoFavor()", ReglaSaldoFavor(c))}},
        {{{138, 139}, {505, 505}}, 0, {C146}},
        {{{143, 143}, {161, 161}, {163, 164}, {565, 565}}, 0, {CAS(Calcular165)}},
        {{{155, 155}}, 0, {CAS(Calcular157), CAS(Calcular158)}},
        {{{156, 156}}, 0, {CAS(Calcular157)}},
        {{{157, 158}}, 0, {CAS(Calcular159)}},
        {{{159, 159}}, 0, {CAS(Calcular160)}},
        {{{160, 160}}, 0, {CAS(Calcular161)}},
        {{{180, 181}}, 0, {PASO("ReglaFormaPago()", ReglaFormaPago(c))}},
        {{{208, 208}, {226, 226}}, 0, {PASO("ReglaRuc(box)", ReglaRuc(c, box))}},
        {{{300, 308}, {310, 311}, {313, 317}, {325, 329}},
         1,
         {CAS(Calcular330),
          PASO("Calcular317417(\"317\")", Calcular317417(c, QStringLiteral("317"))),
          PASO("Calcular328428(\"328\")", Calcular328428(c, QStringLiteral("328"))), Solo(303),
          PARENTESIS}},
        {{{331, 333}, {335, 341}}, 1, {CAS(Calcular342), CAS(Calcular356), CAS(Calcular358)}},
        {{{344, 350}}, 1, {CAS(Calcular356), CAS(Calcular358)}},
        {{{352, 355}}, 1, {PAR, CAS(Calcular356), CAS(Calcular358)}},
        {{{359, 389}},
         2,
         {CAS(Calcular390),
          PASO("Calcular317417(\"380\")", Calcular317417(c, QStringLiteral("380"))),
          PASO("Calcular317417(\"381\")", Calcular317417(c, QStringLiteral("381"))),
          PASO("Calcular317417(\"382\")", Calcular317417(c, QStringLiteral("382"))),
          PASO("Calcular328428(\"383\")", Calcular328428(c, QStringLiteral("383"))), Solo(367),
          PARENTESIS}},
        {{{401, 411}}, 2, {CAS(Calcular412), CAS(Calcular425), CAS(Calcular426)}},
        {{{414, 415}, {418, 420}}, 2, {CAS(Calcular425), CAS(Calcular426)}},
        {{{416, 417}, {421, 424}}, 2, {PAR, CAS(Calcular425), CAS(Calcular426)}},
        {{{461, 462}}, 0, {CAS(Calcular463)}},
        {{{463, 464}},
         0,
         {CAS(Calcular466y467), PASO("ReglaBalanceComprobacion()", ReglaBalanceComprobacion(c))}},
        {{{466, 469}}, 0, {CAS(Calcular470y471)}},
        {{{470, 472}, {476, 478}, {480, 480}}, 0, {CAS(Calcular484y485)}},
        {{{473, 473}, {475, 475}},
         0,
         {CAS(Calcular484y485), PASO("ReglaBalanceComprobacion()", ReglaBalanceComprobacion(c))}},
        {{{481, 481}, {483, 483}}, 0, {PASO("ReglaRei(box)", ReglaRei(c, box))}},
        {{{484, 486}}, 0, {CAS(Calcular487y489)}},
        {{{487, 487}, {489, 490}}, 0, {CAS(Calcular492y493)}},
        {{{506, 506}}, 0, {PASO("Regla279()", Regla279(c))}},
    };
    return filas;
}

#undef C103
#undef C105
#undef C106
#undef C108
#undef C110
#undef C113
#undef C504
#undef C506
#undef C505
#undef C146
#undef CAS
#undef PAR
#undef PARENTESIS
#undef PASO

// The row of every box number, found once.
const std::array<const FilaCambio*, 1000>& FilaPorCasilla() {
    // Built on the first call. The pointers stay valid because the vector in Filas() is static and
    // const; a box that no row names, such as 102, keeps a null pointer.
    static const std::array<const FilaCambio*, 1000> tabla = [] {
        std::array<const FilaCambio*, 1000> t{};
        for (const FilaCambio& f : Filas())
            for (const auto& [desde, hasta] : f.rangos)
                for (int n = desde; n <= hasta; ++n) {
                    // Catches two rows claiming the same box; with asserts disabled the later row
                    // would silently win. The ranges in the table must also stay below 1000, the
                    // size of this array.
                    assert(!t[n]);
                    t[n] = &f;
                }
        return t;
    }();
    return tabla;
}

}  // namespace

void CambiaCasilla(const Calculo& c, Cascada& e, int casilla) {
    // Box numbers outside the index are treated like boxes without a row: nothing runs.
    const FilaCambio* fila = casilla >= 0 && casilla < 1000 ? FilaPorCasilla()[casilla] : nullptr;
    // A row tied to a plan runs only under that option, so a change in box 359 does nothing when
    // the answer is 1.
    if (!fila || (fila->plan != 0 && c.respuestas.Eleccion(Pregunta::Plan) != fila->plan)) return;
    // The box the next step is limited to; 0 means no limit.
    int solo = 0;
    for (const Paso& p : fila->pasos) {
        if (p.clase == Paso::SiNoCargando) {
            // Leaves the whole row, so the steps before the marker have run and those after it do
            // not.
            if (c.origen.Cargando()) break;
            continue;
        }
        if (p.clase == Paso::SoloCasilla) {
            solo = p.casilla;
            continue;
        }
        // Skips this one step and lifts the limit. In the row of boxes 300 to 329, Solo(303) lets
        // ReglaParentesis run for 303, while 304 gets the three calculations and skips it.
        if (solo && solo != casilla) {
            solo = 0;
            continue;
        }
        solo = 0;
        // Recorded before the call, so a step that throws still appears in the trace. The name is
        // fixed text: box 303 gives "303:ReglaParentesis(box)".
        if (e.pasos)
            e.pasos->append(QString::number(casilla) + u':' + QString::fromLatin1(p.nombre));
        p.accion(c, e, casilla);
    }
}

}  // namespace declaracion::calculo
