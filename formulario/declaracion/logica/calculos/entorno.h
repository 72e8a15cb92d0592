#pragma once
// What a box calculation reads besides the boxes, and what it asks of the
// person at the form. The form answers from its answers model (respuestas.h),
// its message boxes and the declaration it holds open; a test answers from a
// table and records what was asked.
//
//   calculo::Calculo c{casillas, respuestas, usuario, origen};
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
    // Box n's value is refused: the focus goes back to it once the change
    // has ended, its whole text offered for a new one even where it kept the
    // focus.
    virtual void DevuelveAlSalir(int casilla) { EnfocaAlSalir(casilla); }
    // The window draws what changed before the calculation goes on (nothing
    // without a window).
    virtual void Cede() {}

    // What the cascade's rules do to the form beside the boxes.
    // The loss carry-forward frame is shown or hidden.
    virtual void MarcoArrastre(bool visible) = 0;
    // The carry-forward question takes its first answer when it has none:
    // the rule's choice, not the user's, so no reaction follows.
    virtual void ArrastrePorDefecto() = 0;
    // A taxpayer number passes the program's check.
    virtual bool RucValido(const QString& ruc) const = 0;
    // The identification page of a taxpayer-number box (208 the declarant's,
    // 226 the legal representative's) comes to the front.
    virtual void MuestraPaginaRuc(int casilla) = 0;
    // The trial-balance tab is switched on (shown and selectable) or off.
    virtual void PaginaBalanceComprobacion(bool encendida) = 0;
};

enum class Sector { Mineria, Hidrocarburos };

// The questions of the identification a calculation reads, each answered by
// choosing one of its buttons (none chosen: unanswered).
enum class Pregunta {
    Regimen,              // the income-tax regime: 1 general, 2 small company
    Exonerado,            // exempt from the income tax
    Inafecto,             // outside the income tax
    ConvenioEstabilidad,  // under a tax-stability agreement
    Domiciliado,          // domiciled in the country
    Mineria,              // a mining company
    Hidrocarburos,        // a hydrocarbon company
    Beneficio,            // under a tax benefit
    UbicadoAmazonia,      // located in the Amazon region
    LeyAmazonia,          // under the Amazon law
    DomicilioAmazonia,    // tax domicile, management and books in the region
    Zona,                 // the zone of that domicile: 0 zone 1, 1 zone 2
    Plan,                 // the plan of accounts: 1 revised, 2 business (PCGE)
    Rectifica,            // the declaration rectifies an earlier one
    BalanceComprobacion,  // the trial balance is declared
};
inline constexpr int kPreguntas = int(Pregunta::BalanceComprobacion) + 1;

// A yes/no question's answer (button 0 "No", 1 "Si").
enum class SiNo { SinRespuesta, No, Si };
enum class PlanCuentas { SinElegir, Revisado, Empresarial };
enum class RegimenRenta { SinElegir, General, Mype };
enum class ZonaAmazonia { SinElegir, Uno, Dos };

// The declaration's answers and switches that a calculation reads, and the
// state beside the boxes its rules keep.
class Respuestas {
public:
    virtual ~Respuestas() = default;
    // The button chosen for the question (-1 none).
    virtual int Eleccion(Pregunta p) const = 0;
    // The identification's answer code kept under box n ("1", "0", "" none).
    virtual QString Identificacion(int casilla) const = 0;
    // The chosen tax benefit's code ("" none).
    virtual QString CodigoBeneficio() const = 0;
    // The identification's Amazon page can be opened.
    virtual bool PaginaAmazonia() const = 0;
    // The income tax the sector's section works out, as its total shows it.
    virtual QString ImpuestoSector(Sector s) const = 0;
    // A rectification covers the income tax (its check box is ticked).
    virtual bool RentaRectificada() const = 0;

    // The declaration's state beside the boxes that the cascade's rules
    // keep (the form mirrors it on its widgets and the program's mark).
    // A total kept without a box ("" none).
    virtual QString TotalOculto(Oculto o) const = 0;
    // The payment's form ("C" cheque, "E" cash, "" none chosen) and amount.
    virtual QString FormaPago() const = 0;
    virtual void setFormaPago(const QString& forma) = 0;
    virtual QString ImportePago() const = 0;
    virtual void setImportePago(const QString& importe) = 0;
    // The REI opened box 142 (the hydrocarbon page and the opening set and
    // clear the mark too): a REI gone back to 0 leaves the box open.
    virtual bool ReiHidrocarburos() const = 0;
    virtual void MarcaReiHidrocarburos() = 0;

    SiNo Exonerado() const { return siNo(Pregunta::Exonerado); }
    SiNo Inafecto() const { return siNo(Pregunta::Inafecto); }
    SiNo ConvenioEstabilidad() const { return siNo(Pregunta::ConvenioEstabilidad); }
    SiNo Domiciliado() const { return siNo(Pregunta::Domiciliado); }
    SiNo Mineria() const { return siNo(Pregunta::Mineria); }
    SiNo Hidrocarburos() const { return siNo(Pregunta::Hidrocarburos); }
    SiNo Beneficio() const { return siNo(Pregunta::Beneficio); }
    SiNo UbicadoAmazonia() const { return siNo(Pregunta::UbicadoAmazonia); }
    SiNo LeyAmazonia() const { return siNo(Pregunta::LeyAmazonia); }
    SiNo DomicilioAmazonia() const { return siNo(Pregunta::DomicilioAmazonia); }
    SiNo Rectifica() const { return siNo(Pregunta::Rectifica); }
    SiNo BalanceComprobacion() const { return siNo(Pregunta::BalanceComprobacion); }
    RegimenRenta Regimen() const {
        const int i = Eleccion(Pregunta::Regimen);
        return i == 1   ? RegimenRenta::General
               : i == 2 ? RegimenRenta::Mype
                        : RegimenRenta::SinElegir;
    }
    PlanCuentas Plan() const {
        const int i = Eleccion(Pregunta::Plan);
        return i == 1   ? PlanCuentas::Revisado
               : i == 2 ? PlanCuentas::Empresarial
                        : PlanCuentas::SinElegir;
    }
    ZonaAmazonia Zona() const {
        const int i = Eleccion(Pregunta::Zona);
        return i == 0 ? ZonaAmazonia::Uno : i == 1 ? ZonaAmazonia::Dos : ZonaAmazonia::SinElegir;
    }

    // The income-tax boxes of a rectification open on "Si": the declaration
    // rectifies nothing (or is unanswered), or covers the income tax.
    virtual bool AbiertoPorSi() const { return Rectifica() != SiNo::Si || RentaRectificada(); }
    // The declaration is an original, or covers the income tax.
    virtual bool CondicionRectifica() const {
        return Rectifica() == SiNo::No || RentaRectificada();
    }

private:
    SiNo siNo(Pregunta p) const {
        const int i = Eleccion(p);
        return i == 1 ? SiNo::Si : i == 0 ? SiNo::No : SiNo::SinRespuesta;
    }
};

// The declaration open in the form: where its stored rows are, and whether
// they are being loaded.
class Origen {
public:
    virtual ~Origen() = default;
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
// the next change reactions at once), the answers and the state kept beside
// the boxes, the person and the declaration open.
struct Calculo {
    Casillas& cas;
    Respuestas& respuestas;
    Interaccion& usuario;
    const Origen& origen;

    // An answer of the identification reads "1".
    bool Si(int casilla) const { return respuestas.Identificacion(casilla) == QLatin1String("1"); }
};

}  // namespace declaracion::calculo
