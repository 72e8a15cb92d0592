#pragma once
// The declaration's save without its window: the checks before it, each
// failing one given back as a value for the form to show, and every write
// of the save in its order, inside the caller's all-or-nothing operation:
//
//   if (auto c = PrimerChequeoFallido(...)) { show it; stop; }
//   datos::TodoONada op(base);
//   const ResultadoGrabacion r = GrabaDeclaracion(base, entrada, cas, formulario);
//   op.confirma();
//   show MensajeCierre(r.inconsistente);
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/grabacion_casillas.h"
#include "formulario/declaracion/logica/identificacion.h"
#include "formulario/declaracion/logica/validacion.h"

namespace datos {
class Base;
}

namespace declaracion {

// What the checks read besides the answers and the boxes.
struct EntradaChequeos {
    bool nueva = false;   // the taxpayer was chosen from the list
    bool existe = false;  // a new declaration whose taxpayer already has one stored
    // the legal representative's document kind, its first two characters
    QString tipoDocRepLegal;
    // a taxpayer number of the register (asked only when a check gets to it)
    std::function<bool(const QString&)> rucValido;
};

// The first check that fails: its message, the tab of SSTab1 to show (and
// tab 0 of SSTab4 too), and the focus: a control by name or a box (only
// when enabled, if so marked); neither, no focus.
struct ChequeoFallido {
    QString mensaje;
    int pestana = 0;
    bool pestana4 = false;
    QString control;
    int casilla = 0;
    bool soloHabilitada = false;
};

// The save's checks in their order over the answers, the save's taxpayer
// number (`ruc`) and the boxes; none failing, nothing.
std::optional<ChequeoFallido> PrimerChequeoFallido(const EntradaChequeos& e, const QString& ruc,
                                                   const ModeloRespuestas& m, const Casillas& cas);

// A failure whose message the statement's runner has already shown.
struct FalloMostrado {};

// What the save asks of its form while it runs: the answers and what they
// switched as they stand when a step reads them (a box a step clears runs its change,
// which may change them), and the steps that act on the form's own widgets
// and state.
class FormularioGrabacion {
public:
    virtual ~FormularioGrabacion() = default;
    // the answers, as they stand (the form's widgets follow them)
    virtual ModeloRespuestas& Modelo() = 0;
    virtual const ModeloRespuestas& Modelo() const = 0;
    // what the answers switched on and off
    virtual const ModeloIdentificacion& Identificacion() const = 0;
    // the rest the rows are made of (their taxpayer number the save's)
    virtual RespuestasFilas Respuestas() const = 0;
    virtual bool PaginaEncendida(int tab) const = 0;  // SSTab3's tab shown and on
    // the chart of accounts in use ("1", "2"): the trial balance's result account
    virtual QString PlanContable() const = 0;
    // the trial balance's result boxes from the working trial balance
    virtual void RefrescaTotalesBalance() = 0;
    // what the quick validation the header row's state follows reads
    // besides the models (validacion::Vista: the controls no model holds),
    // the procedures it calls and the program's globals it writes
    virtual validacion::Vista& Controles() = 0;
    virtual validacion::Procedimientos& Procedimientos() = 0;
    virtual validacion::Globales Globales() = 0;
    // a switched-off Amazonía tab answers nothing: the model's Amazonía
    // answers emptied (ModeloRespuestas::VaciaAmazonia) and what the form
    // keeps beside them
    virtual void LimpiaAmazonia() = 0;
    // the snapshots of boxes 103 and 105's assistants, as now stored
    virtual void Instantaneas() = 0;
    // the trial balance's cross-check notices
    virtual QStringList Saldos() = 0;
    // a notice, shown (held back until the operation ends) as it comes;
    // with the window's title or none
    virtual void Avisa(const QString& texto, bool conTitulo) = 0;
};

// What the save is made of besides the box model and its form.
struct EntradaGrabacion {
    QString ruc;  // the save's one trimmed taxpayer number
    QString ejercicio, formulario;
    QString rucDeclarante;   // the opened declaration's taxpayer number, trimmed
    std::vector<int> lista;  // the amount boxes of the save's list
};

struct ResultadoGrabacion {
    bool inconsistente = false;  // stored with its state 9
};

// Every write of the save in its order: the clean-up of the switched-off
// sections, the header row, the box rows, the fixed-asset columns, the
// assistants' rows, the detail copy-back, the deletions of an ITF-only
// rectification, the late clean-up, the inconsistent state.
ResultadoGrabacion GrabaDeclaracion(datos::Base& base, const EntradaGrabacion& e, Casillas& cas,
                                    FormularioGrabacion& f);

// The assistants' payment rows (TMPACTA) as every save leaves them, and so
// as their windows write them: the factor of payment period k (1 to 16: the
// tax year's twelve months, then January to April of the next) is 1, and 0
// for the last; the amounts are stored as texts, "" for none, and a reopened
// declaration's rows hold them so.
inline double FactorPeriodoPago(int k) { return k == 16 ? 0.0 : 1.0; }
inline constexpr const char* kImportesActa[] = {"saluti", "compen",    "otrcre",
                                                "pago_r", "pago_iean", "pago_iean_r"};

// The last check before any write: the annex tables this save would copy
// hold no more numbers than the stored tables can and no key twice.
bool AnexosValidos(datos::Base& base, const EntradaGrabacion& e, const Casillas& cas,
                   const FormularioGrabacion& f);

// The stored header row marked inconsistent (state 9), its control value
// following; no header row, nothing.
void MarcaInconsistente(datos::Base& base, const QString& ruc, const QString& ejercicio,
                        const QString& formulario);

// The message the form closes a completed save with.
QString MensajeCierre(bool inconsistente);

// The notices of the save and of the validate button: an order of payment
// the agency may send for what the declaration leaves unpaid, and box 103's
// vehicles' expenses under box 704 (the taxpayer's rows read); "" none.
QString AvisoOrdenPago(const ModeloRespuestas& m, const Casillas& cas);
QString AvisoVehiculos(datos::Base& base, const QString& ruc, const QString& ejercicio,
                       const QString& formulario, const ModeloRespuestas& m);
// The validation's notice on the vehicles' expenses box 103's assistant
// holds (the taxpayer's stored rows read); "" none.
QString AvisoGastosVehiculos(datos::Base& base, const QString& ruc, const QString& ejercicio,
                             const QString& formulario, const ModeloRespuestas& m);

}  // namespace declaracion
