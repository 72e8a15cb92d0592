/*
 * Runs the print sequence of a declaration through a table of page functions that other code fills
 * by way of Paginas(). The main pages come first, and the annexes follow if ConAnexos is set,
 * chosen by the chart of accounts and by the counters of presence. The sequence depends on the box
 * values and flags having been loaded before. Pages share the running page number PaginaReporte,
 * so the order of the calls is the order of the printout.
 */
#include "formulario/declaracion/logica/impresion/secuencia.h"

#include <QCoreApplication>
#include <exception>

#include "comun/datos/datos.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/logica/impresion/presencia.h"

namespace impresion_declaracion {

namespace {

Hojas& hojas() {
    static Hojas h;
    return h;
}

// The boxes that depend on the chart of accounts (box 870 exactly "1": the
// first chart).
struct PorPlan {
    QStringList asistentesActivo;
    std::vector<int> casillasEstados;
};
// Lists are printed in the order written here, and the box numbers must suit the chart: the two
// plans have none in common.
const PorPlan kPlan1{{"317", "328"}, {301, 304, 303, 335, 337}};
const PorPlan kPlan2{{"380", "381", "382", "383"}, {361, 362, 364, 365, 367, 404, 405, 407, 408}};
const QStringList kAsistentesPago{"126", "128", "131"};
// Detail annexes by box; 129's credit rows print with them.
const int kCasillasDetVarios[] = {123, 136, 125, 129};

// The sector annexes, each when its counter finds records.
struct Sector {
    // A pointer to member rather than a function, so the page is looked up when printing and a
    // later change through Paginas() takes effect.
    int (*contador)(const esquema::ContextoDeclaracion&);
    Hoja Hojas::*hoja;
};
const Sector kSectores[] = {
    {NroRegHidrocar, &Hojas::AnexoHidrocarburos},  {NroRegMineria, &Hojas::AnexoMineria},
    {NroRegAdMinH, &Hojas::AdicionesConcesion},    {NroRegDeMinH, &Hojas::DeduccionesConcesion},
    {NroRegDisLeg, &Hojas::DistribucionLegalConc}, {NroRegOtras, &Hojas::OtrasAdiDedMinHid},
};

template <class F, class... A>
void llama(const F& f, A&&... a) {
    // An unset page is skipped silently, so a missing registration shows up as a missing page, not
    // as an error.
    if (f) f(std::forward<A>(a)...);
}

void escribe(const esquema::ContextoDeclaracion& ctx) {
    const Hojas& h = hojas();
    for (Hoja Hojas::*p : {&Hojas::HojaActivo, &Hojas::HojaPatrimonio, &Hojas::HojaDeterminacion,
                           &Hojas::HojaDatosGenerales, &Hojas::HojaInfComplementaria})
        llama(h.*p, ctx);
    if (!impresion::ConAnexos) return;

    // The main pages leave PaginaReporte at the last page written, so it is raised before the
    // annex sheet starts.
    ++impresion::PaginaReporte;
    impresion::ImprimePos(0, 0, "pNuevaHoja", false, 0, impresion::PaginaReporte);
    impresion::ImprimeLinea("<!Orientacion!>V<!/Orientacion!>");
    llama(h.ReporteAsistentesDet, ctx);

    // CasillasReporte is indexed from zero, so box 870 is at 869. A blank or any other value takes
    // the second chart.
    const PorPlan& plan = impresion::CasillasReporte[869] == "1" ? kPlan1 : kPlan2;
    for (const QString& c : plan.asistentesActivo) llama(h.ReporteAsistente, ctx, c);
    for (const QString& c : kAsistentesPago) llama(h.ReporteAsistente, ctx, c);
    // One object serves both loops, so the boxes of the plan, all in one register, take a single
    // query.
    const PaginasCasilla paginas(ctx);
    for (int c : plan.casillasEstados)
        if (paginas(c) > 0) llama(h.AnexoCasilla, ctx, c);
    for (int c : kCasillasDetVarios)
        if (paginas(c) > 0) llama(h.AnexoDetVarios, ctx, c);
    for (const Sector& s : kSectores)
        if (s.contador(ctx) > 0) llama(h.*s.hoja, ctx);
}

void muestraError(int numero, const QString& descripcion) {
    const QString texto = (numero == 482 || numero == 484) ? "Error - " + descripcion : descripcion;
    mensajes::MsgBox(texto, mensajes::vbCritical);
}

}  // namespace

// User input stays queued while the other events run, so a click cannot start something new in the
// middle of a job. Without an application object it does nothing.
void Cede() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Hojas& Paginas() { return hojas(); }

// Assigns in place, so references obtained earlier from Paginas() stay valid and see the reset
// table.
void RestableceHojas() { hojas() = Hojas{}; }

bool ReporteDeclaracion(const esquema::ContextoDeclaracion& ctx) {
    try {
        // Thousands of small reads (lookups, listings) in one snapshot; the
        // events are let through only after it.
        const datos::Instantanea lectura(ctx.Base);
        escribe(ctx);
    } catch (const datos::ErrorBase& e) {
        // The snapshot object is already destroyed when a handler runs, so the message box does
        // not hold it open while it waits for the user.
        muestraError(e.numero(), e.descripcion());
        return false;
    } catch (const std::exception& e) {
        muestraError(0, QString::fromLocal8Bit(e.what()));
        return false;
    }
    Cede();
    Cede();
    return true;
}

}  // namespace impresion_declaracion
