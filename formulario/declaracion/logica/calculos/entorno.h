#pragma once
// What a box calculation reads besides the boxes, and what it asks of the
// person at the form. The form answers both from its widgets and its message
// boxes; a test answers from a table and records what was asked.
//
//   calculo::Calculo c{casillas, respuestas, usuario};
//   calculo::Calcular463(c);
#include <QString>

#include "comun/esquema/contexto.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/logica/casillas.h"

namespace declaracion::calculo {

// The totals the form keeps without a box.
enum class Oculto {
    SaldoFavorContribuyente,  // the taxpayer's balance in favour
    SaldoItanNoAplicado,      // the net-assets tax paid and not applied
};

// The person at the form.
class Interaccion {
public:
    virtual ~Interaccion() = default;
    // A message box in the given style (mensajes::Estilo, summed), under the
    // form's title; the button pressed.
    virtual mensajes::Respuesta Pregunta(const QString& texto, int estilo) = 0;
    // The focus goes to box n once the change being handled has ended.
    virtual void EnfocaAlSalir(int casilla) = 0;
    // The window draws what changed before the calculation goes on (nothing
    // without a window).
    virtual void Cede() {}

    // What the cascade's rules do to the form beside the boxes.
    // The loss carry-forward frame is shown or hidden.
    virtual void MarcoArrastre(bool visible) = 0;
    // The carry-forward question takes its first answer when it has none:
    // the rule's choice, not the user's, so no reaction follows.
    virtual void ArrastrePorDefecto() = 0;
    // A total the form keeps without a box ("" none).
    virtual QString TotalOculto(Oculto o) const = 0;
    // The payment control's form of payment and amount.
    virtual void FormaDePago(const QString& forma) = 0;
    virtual void ImporteDePago(const QString& importe) = 0;
    // A taxpayer number passes the program's check.
    virtual bool RucValido(const QString& ruc) const = 0;
    // The identification page of a taxpayer-number box (208 the declarant's,
    // 226 the legal representative's) comes to the front.
    virtual void MuestraPaginaRuc(int casilla) = 0;
    // The program's mark that the REI opened box 142 (the hydrocarbon page
    // and the opening set and clear it too): a REI gone back to 0 leaves the
    // box open.
    virtual bool ReiHidrocarburos() const = 0;
    virtual void MarcaReiHidrocarburos() = 0;
    // The trial-balance tab is switched on (shown and selectable) or off.
    virtual void PaginaBalanceComprobacion(bool encendida) = 0;
};

enum class Sector { Mineria, Hidrocarburos };

// The form's answers and switches that a calculation reads.
class Respuestas {
public:
    virtual ~Respuestas() = default;
    // Button `indice` of the option family `familia` ("OptPlan", 1) is chosen.
    virtual bool Opcion(const char* familia, int indice) const = 0;
    // The identification's answer code kept under box n ("1", "0", "" none).
    virtual QString Identificacion(int casilla) const = 0;
    // The chosen tax benefit's code: its list item's last ten characters,
    // trimmed ("" none).
    virtual QString CodigoBeneficio() const = 0;
    // The identification's Amazon page can be opened.
    virtual bool PaginaAmazonia() const = 0;
    // The income tax the sector's section works out, as its total box shows it.
    virtual QString ImpuestoSector(Sector s) const = 0;
    // The income-tax check box of a rectification is ticked, or the
    // rectification question reads "No" or is unanswered.
    virtual bool AbiertoPorSi() const = 0;
    // The declaration is an original, or the income-tax check box is ticked.
    virtual bool CondicionRectifica() const = 0;
    // A stored declaration is being loaded into the boxes: the totals that
    // chain from other boxes wait for the load to end.
    virtual bool Cargando() const = 0;
    // A stored component of a box of the income statement (box 477's 432).
    virtual QString Componente(int casilla, int columna) const = 0;
    // The declaration open in the form: connection, key, tax year, history.
    virtual esquema::ContextoDeclaracion Declaracion() const = 0;
    // The declaration is a sent one, read from the history tables (without
    // opening the connection that Declaracion hands).
    virtual bool DesdeHistorico() const { return Declaracion().DesdeHistorico; }
};

// One run of a calculation: the boxes it reads and writes (whose writes run
// the next change reactions at once), the answers and the person.
struct Calculo {
    Casillas& cas;
    const Respuestas& respuestas;
    Interaccion& usuario;

    bool Opcion(const char* familia, int indice) const {
        return respuestas.Opcion(familia, indice);
    }
    // An answer of the identification reads "1".
    bool Si(int casilla) const { return respuestas.Identificacion(casilla) == QLatin1String("1"); }
};

}  // namespace declaracion::calculo
