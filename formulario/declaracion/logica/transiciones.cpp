/*
 * Carries out what follows when an answer on the declaration's identification form is chosen.
 * elige stores the choice and hands it to Corre, which picks the reaction; reactions change
 * answers and codes through r_, enabled questions and lit parts through m_, boxes through cas_ and
 * the screen through e_. They call one another directly, so the order of steps matters: a later
 * line often undoes what a nested call has just opened. The load part restores answers from stored
 * codes in a fixed order, and Reproduce runs the transitions over that restore so a loaded
 * declaration ends in the state its answers imply.
 */
#include "formulario/declaracion/logica/transiciones.h"

#include <iterator>

#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/calculos/deuda.h"
#include "formulario/declaracion/logica/reglas_respuestas.h"

namespace declaracion {

using calculo::Pregunta;
using calculo::SiNo;
using Fa = ModeloRespuestas::Familia;
using Li = ModeloRespuestas::Lista;
using Ve = ModeloRespuestas::Verificacion;
using Parte = ModeloIdentificacion::Parte;
using Pg = PaginaIdentificacion;

namespace {

// The ITF boxes the "Si" opens, in order.
constexpr int kITFAbiertas[] = {155, 156, 163, 164, 143, 181};
// The income-tax debt boxes a cleared "Renta 3ra. categoría" empties, in order.
constexpr int kDeudaRenta[] = {137, 138, 139, 142, 505, 146, 141, 144, 145, 180};

}  // namespace

// ------------------------------------------------------------ steps

void TransicionesIdentificacion::elige(Pregunta p, int indice) {
    // Choosing the answer already held does nothing, so a reaction that needs its steps to run
    // regardless calls the other reaction directly instead of through elige. The choice is stored
    // before Corre because the reactions read it back from r_.
    if (r_.Eleccion(p) == indice) return;
    r_.Elige(p, indice);
    Corre(p, indice);
}

// Same steps for the families. One without a reaction in Corre just has its choice stored.
void TransicionesIdentificacion::elige(Fa f, int indice) {
    if (r_.Eleccion(f) == indice) return;
    r_.Elige(f, indice);
    Corre(f, indice);
}

// Clears the choice only when it is the given option, and runs no reaction.
void TransicionesIdentificacion::quita(Pregunta p, int indice) {
    if (r_.Eleccion(p) == indice) r_.Elige(p, -1);
}

// Leaves the question unanswered without running a reaction. Where the "No" must also take effect,
// callers run that reaction first and clear afterwards.
void TransicionesIdentificacion::quitaAmbas(Pregunta p) { r_.Elige(p, -1); }
void TransicionesIdentificacion::quitaAmbas(Fa f) { r_.Elige(f, -1); }

// A list closed has no choice; clearing one runs its reaction.
void TransicionesIdentificacion::cierraLista(Li l) {
    // Read before anything is closed, because the reaction is due only if a code was held. The
    // code is emptied before the reaction runs, so BaseLegal and ListaBeneficio see an empty code
    // and close their "other" box.
    const bool elegida = !r_.CodigoLista(l).isEmpty();
    e_.CierraLista(l);
    if (!elegida) return;
    r_.setCodigoLista(l, QString());
    if (l == Li::Beneficio)
        ListaBeneficio();
    else
        BaseLegal(l);
}

// Enables and colours the box but keeps its text, whereas cierra empties it as well.
void TransicionesIdentificacion::abre(int n, bool celeste) {
    const Casillas::Caja c = cas_.txtValor[n];
    c.setEnabled(true);
    c.setBackColor(celeste ? texto::vbCyan : texto::vbWhite);
}

void TransicionesIdentificacion::cierra(int n) {
    const Casillas::Caja c = cas_.txtValor[n];
    c.setText(QString());
    c.setEnabled(false);
    c.setBackColor(texto::vbButtonFace);
}

// Moves the visible page and the flag in r_ together. Some reactions set just one of the two, so
// the two calls are not interchangeable with this one.
void TransicionesIdentificacion::amazonia(bool encendida) {
    e_.Muestra(Pg::Amazonia, encendida);
    r_.setPaginaAmazonia(encendida);
}

// An ordinary domiciled taxpayer: domiciled (when asked) and each question
// answered "No".
bool TransicionesIdentificacion::domiciliadoYNo(std::initializer_list<Pregunta> preguntas,
                                                bool domicilio) const {
    // An unanswered question fails this test just as a "Si" does, so callers must ask before they
    // clear a choice with quitaAmbas. Passing domicilio as false skips the domicile check.
    if (domicilio && !r_.Elegido(Pregunta::Domiciliado, 1)) return false;
    for (Pregunta p : preguntas)
        if (!r_.Elegido(p, 0)) return false;
    return true;
}

// Whether the ITF part may be opened: in an original declaration, or in a rectification with its
// ITF check ticked. With the rectification question unanswered it is false.
bool TransicionesIdentificacion::rectificaItf() const {
    return r_.Elegido(Pregunta::Rectifica, 0) ||
           (r_.Marcada(Ve::Itf) && r_.Elegido(Pregunta::Rectifica, 1));
}

// Returns false for a question without a reaction here, such as Regimen or Plan.
bool TransicionesIdentificacion::Corre(Pregunta p, int indice) {
    switch (p) {
        case Pregunta::Rectifica:
            Rectifica(indice);
            return true;
        case Pregunta::Exonerado:
            Exonerado(indice);
            return true;
        case Pregunta::Inafecto:
            Inafecto(indice);
            return true;
        case Pregunta::Beneficio:
            Beneficio(indice);
            return true;
        case Pregunta::ConvenioEstabilidad:
            Convenio(indice);
            return true;
        case Pregunta::Domiciliado:
            Domiciliado(indice);
            return true;
        case Pregunta::Mineria:
            Mineria(indice);
            return true;
        case Pregunta::Hidrocarburos:
            Hidrocarburos(indice);
            return true;
        case Pregunta::DomicilioAmazonia:
            DomicilioAmazonia(indice);
            return true;
        case Pregunta::UbicadoAmazonia:
            UbicadoAmazonia(indice);
            return true;
        case Pregunta::LeyAmazonia:
            LeyAmazonia(indice);
            return true;
        case Pregunta::Zona:
            Zona(indice);
            return true;
        case Pregunta::BalanceComprobacion:
            BalanceComprobacion(indice);
            return true;
        default:
            return false;
    }
}

// Donaciones, Reorganizacion and Itan have no case here; their effects are asked for through
// e_.Reaccion, and elige on them merely stores the choice.
bool TransicionesIdentificacion::Corre(Fa f, int indice) {
    switch (f) {
        case Fa::Itf:
            Itf(indice);
            return true;
        case Fa::MonedaExtranjera:
            MonedaExtranjera(indice);
            return true;
        case Fa::Instituciones:
            Instituciones(indice);
            return true;
        default:
            return false;
    }
}

// ------------------------------------------------------------ rectification

void TransicionesIdentificacion::Rectifica(int indice) {
    Paso paso(profundidad_);
    // With neither option chosen the code is emptied, so box 805 never keeps an old answer.
    r_.setIdentificacion(805, indice == 1   ? QStringLiteral("1")
                              : indice == 0 ? QStringLiteral("0")
                                            : QString());
    if (indice == 1) {
        if (!e_.Cargando()) e_.AvisoRectificacion();
        e_.Verificaciones(true);
        // A rectification starts with the ITF and the trial balance locked. ItfMarcada and Renta
        // open them again when their checks are ticked.
        e_.MarcoItf(false);
        m_.Habilita(Fa::Itf, false);
        m_.Enciende(Parte::Itf, false);
        e_.Modificado();
        e_.MarcoBalance(false);
        m_.Habilita(Pregunta::BalanceComprobacion, false);
    } else if (indice == 0) {
        e_.Verificaciones(false);
        // The two checks mean something only in a rectification, so going back to "No" unticks
        // them without running their reactions.
        r_.setMarcada(Ve::Renta, false);
        r_.setMarcada(Ve::Itf, false);
        e_.MarcoItf(true);
        m_.Habilita(Fa::Itf, true);
        m_.Enciende(Parte::EstadosFinancieros, true);
        // Mining and hydrocarbons each keep the income-tax part dark, but only mining keeps the
        // credits dark. The same rule is repeated in renta and Renta, and the three must stay in
        // step.
        m_.Enciende(Parte::Renta,
                    !r_.Elegido(Pregunta::Mineria, 1) && !r_.Elegido(Pregunta::Hidrocarburos, 1));
        m_.Enciende(Parte::Creditos, !r_.Elegido(Pregunta::Mineria, 1));
        m_.Enciende(Parte::Complementaria, true);
        e_.Pagina(Pg::Exoneraciones, true);
        r_.setPaginaAmazonia(true);
        e_.Pagina(Pg::Reorganizacion, true);
        calculo::HabilitaCasillasRenta(cas_, true);
        // An ITF "Si" given earlier has its boxes enabled again; the part itself is lit only if
        // rectificaItf agrees, which it does once Rectifica is stored as "No".
        if (r_.Elegido(Fa::Itf, 1)) {
            calculo::HabilitaCasillasITF(cas_, true);
            if (rectificaItf()) m_.Enciende(Parte::Itf, true);
        }
        e_.Modificado();
        e_.MarcoBalance(true);
        m_.Habilita(Pregunta::BalanceComprobacion, true);
    }
}

void TransicionesIdentificacion::reaccionItf() {
    // Runs again the reaction of the answer already held, which elige would skip. Itf does not
    // change the answer, so at most one of the two calls runs; with no answer, none does.
    if (r_.Elegido(Fa::Itf, 1)) Itf(1);
    if (r_.Elegido(Fa::Itf, 0)) Itf(0);
}

// The income tax's pages as the rectification's income-tax check leaves them.
void TransicionesIdentificacion::renta(bool marcada) {
    // Sets pages and parts only. Unlike Renta it runs no other reaction and empties no debt box,
    // which lets ItfMarcada call it after its own steps.
    m_.Enciende(Parte::EstadosFinancieros, marcada);
    m_.Enciende(Parte::Renta, marcada && !r_.Elegido(Pregunta::Mineria, 1) &&
                                  !r_.Elegido(Pregunta::Hidrocarburos, 1));
    m_.Enciende(Parte::Creditos, marcada && !r_.Elegido(Pregunta::Mineria, 1));
    m_.Enciende(Parte::Complementaria, marcada);
    e_.Pagina(Pg::Exoneraciones, marcada);
    e_.Pagina(Pg::Sectores, marcada);
    r_.setPaginaAmazonia(marcada);
    e_.Pagina(Pg::Reorganizacion, marcada);
    calculo::HabilitaCasillasRenta(cas_, marcada);
    e_.MarcoBalance(marcada);
    m_.Habilita(Pregunta::BalanceComprobacion, marcada);
}

void TransicionesIdentificacion::Renta() {
    Paso paso(profundidad_);
    // Outside a rectification the check has no effect, so Rectifica must be stored as "Si" before
    // this is called.
    if (!r_.Elegido(Pregunta::Rectifica, 1)) return;
    // Applies the non-taxable state again when it is chosen, because the steps around it switch on
    // parts and pages that Inafecto(1) switches off.
    auto inafecto = [this] {
        if (r_.Elegido(Pregunta::Inafecto, 1)) e_.SinBorrado([this] { Inafecto(1); });
    };
    if (r_.RentaRectificada()) {
        m_.Enciende(Parte::EstadosFinancieros, true);
        m_.Enciende(Parte::Renta,
                    !r_.Elegido(Pregunta::Mineria, 1) && !r_.Elegido(Pregunta::Hidrocarburos, 1));
        m_.Enciende(Parte::Creditos, !r_.Elegido(Pregunta::Mineria, 1));
        m_.Enciende(Parte::Itf, true);
        e_.Pagina(Pg::Exoneraciones, true);
        e_.Pagina(Pg::Sectores, true);
        r_.setPaginaAmazonia(true);
        e_.Pagina(Pg::Reorganizacion, true);
        calculo::HabilitaCasillasRenta(cas_, true);
        reaccionItf();
        // Itf(1) returns at once when the ITF check is not ticked, so the part lit above would
        // stay lit without this line.
        if (!r_.Marcada(Ve::Itf)) m_.Enciende(Parte::Itf, false);
        inafecto();
        e_.MarcoBalance(true);
        m_.Habilita(Pregunta::BalanceComprobacion, true);
        m_.Enciende(Parte::Complementaria, true);
    } else {
        for (Parte p :
             {Parte::EstadosFinancieros, Parte::Renta, Parte::Creditos, Parte::Complementaria})
            m_.Enciende(p, false);
        e_.Pagina(Pg::Exoneraciones, false);
        e_.Pagina(Pg::Sectores, false);
        r_.setPaginaAmazonia(false);
        e_.Pagina(Pg::Reorganizacion, false);
        calculo::HabilitaCasillasRenta(cas_, false);
        reaccionItf();
        inafecto();
        e_.MarcoBalance(false);
        m_.Habilita(Pregunta::BalanceComprobacion, false);
        // Just the texts are emptied; enabling and disabling these boxes is left to the calls
        // above.
        for (int n : kDeudaRenta) cas_.txtValor[n].setText(QString());
    }
}

void TransicionesIdentificacion::ItfMarcada() {
    Paso paso(profundidad_);
    if (!r_.Elegido(Pregunta::Rectifica, 1)) return;
    if (!r_.Marcada(Ve::Itf)) {
        e_.MarcoItf(false);
        m_.Habilita(Fa::Itf, false);
        calculo::HabilitaCasillasITF(cas_, false);
        // With the check unticked rectificaItf is false, so a held "Si" makes Itf(1) return
        // without opening anything, while a held "No" closes the boxes again.
        reaccionItf();
        m_.Enciende(Parte::Itf, false);
    } else {
        reaccionItf();
        e_.MarcoItf(true);
        m_.Habilita(Fa::Itf, true);
        if (r_.Elegido(Fa::Itf, 1)) calculo::HabilitaCasillasITF(cas_, true);
    }
    // Brings the income-tax pages back in line with their own check. Inafecto(1) has to follow,
    // since renta may light the parts and pages that a non-taxable declaration keeps off.
    renta(r_.RentaRectificada());
    if (r_.Elegido(Pregunta::Inafecto, 1)) e_.SinBorrado([this] { Inafecto(1); });
}

void TransicionesIdentificacion::Itf(int indice) {
    Paso paso(profundidad_);
    if (indice == 1) {
        // Both "Si" paths, from elige and from reaccionItf, pass this guard, so in a rectification
        // without its ITF check the boxes are not opened.
        if (!rectificaItf()) return;
        m_.Enciende(Parte::Itf, true);
        for (int n : kITFAbiertas) abre(n);
    } else if (indice == 0) {
        // The "No" closes more than the "Si" opens: 157 to 160 are closed too. Boxes 161, 565 and
        // 165 lose their text but keep their enabled state and colour.
        for (int n : {155, 156, 157, 158, 159, 160, 163, 164, 143}) cierra(n);
        for (int n : {161, 565, 165}) cas_.txtValor[n].setText(QString());
        cierra(181);
        m_.Enciende(Parte::Itf, false);
    }
}

// ------------------------------------------------------------ exoneration

void TransicionesIdentificacion::Exonerado(int indice) {
    Paso paso(profundidad_);
    if (indice == 1) {
        r_.setIdentificacion(803, QStringLiteral("1"));
        e_.AbreLista(Li::BaseLegalExonera);
        e_.Muestra(Pg::Amazonia, false);
        // non-taxability
        elige(Pregunta::Inafecto, 0);
        // Comes after the "No" has run, and before the blocks below, because Inafecto(0) enables
        // the donations, agreement and benefit questions that those blocks then lock.
        quitaAmbas(Pregunta::Inafecto);
        m_.Habilita(Pregunta::Inafecto, false);
        // donations
        e_.Reaccion(Fa::Donaciones, 0);
        quitaAmbas(Fa::Donaciones);
        m_.Habilita(Fa::Donaciones, false);
        // stability agreement
        if (!e_.Cargando()) Convenio(0);
        // The choice is cleared during a load too, when Convenio(0) itself is skipped.
        quitaAmbas(Pregunta::ConvenioEstabilidad);
        m_.Habilita(Pregunta::ConvenioEstabilidad, false);
        // tax benefits
        Beneficio(0);
        quitaAmbas(Pregunta::Beneficio);
        // Has to follow Convenio(0), which enables the benefit question again for a domiciled
        // taxpayer.
        m_.Habilita(Pregunta::Beneficio, false);
        // Needed after the calls above, because Convenio(0) switches the region page on without
        // any condition.
        amazonia(false);
        e_.Arrastre(false);
        if (!e_.Cargando()) cas_.txtValor[610].setText(QStringLiteral("0"));
    } else if (indice == 0) {
        r_.setIdentificacion(803, QStringLiteral("0"));
        cierraLista(Li::BaseLegalExonera);
        // Either sign of an agreement will do, the held answer or code 804. Box 113 is then
        // emptied, except during a load, so that a stored amount is not wiped.
        if ((r_.Elegido(Pregunta::ConvenioEstabilidad, 1) ||
             r_.Identificacion(804) == QLatin1String("1")) &&
            !e_.Cargando())
            cas_.txtValor[113].setText(QString());
        if (domiciliadoYNo(
                {Pregunta::Beneficio, Pregunta::ConvenioEstabilidad, Pregunta::Inafecto}))
            amazonia(true);
        m_.Habilita(Pregunta::Inafecto, true);
        m_.Habilita(Fa::Donaciones, true);
        m_.Habilita(Pregunta::ConvenioEstabilidad, true);
        // Cleared only after domiciliadoYNo has read it. Cleared any earlier, the agreement's "No"
        // would be gone and the region page would not come back.
        quitaAmbas(Pregunta::ConvenioEstabilidad);
        m_.Habilita(Pregunta::Beneficio, true);
    }
    e_.Mira(declaracion::Reaccion::Exonerado, indice);
    e_.Calcula113();
    e_.Modificado();
}

void TransicionesIdentificacion::BaseLegal(Li l) {
    Paso paso(profundidad_);
    const bool exonera = l == Li::BaseLegalExonera;
    // Code "5" in the exoneration list and "6" in the non-taxability list open a box for free
    // text, 216 or 222. Any other code, an empty one included, closes that box and empties it.
    const bool otra = r_.CodigoLista(l) == QLatin1String(exonera ? "5" : "6");
    e_.Mira(exonera ? declaracion::Reaccion::BaseLegalExonera
                    : declaracion::Reaccion::BaseLegalInafecta,
            otra ? 1 : 0);
    if (otra)
        abre(exonera ? 216 : 222);
    else
        cierra(exonera ? 216 : 222);
}

// ------------------------------------------------------------ non-taxability

void TransicionesIdentificacion::Inafecto(int indice) {
    Paso paso(profundidad_);
    if (indice == 1) {
        e_.AbreLista(Li::BaseLegalInafecta);
        cierra(144);
        r_.setIdentificacion(217, QStringLiteral("1"));
        // The reaction is asked for separately because Corre has no case for Reorganizacion, so
        // the elige that follows only stores the "No".
        e_.Reaccion(Fa::Reorganizacion, 0);
        elige(Fa::Reorganizacion, 0);
        e_.Reaccion(Fa::Itan, 0);
        e_.Pagina(Pg::Reorganizacion, false);
        r_.setPaginaAmazonia(false);
        // exoneration
        Exonerado(0);
        // Exonerado(0) must run before the blocks below: it enables the donations, agreement and
        // benefit questions, which are locked one by one afterwards.
        quitaAmbas(Pregunta::Exonerado);
        m_.Habilita(Pregunta::Exonerado, false);
        // donations
        e_.Reaccion(Fa::Donaciones, 0);
        quitaAmbas(Fa::Donaciones);
        m_.Habilita(Fa::Donaciones, false);
        // stability agreement
        Convenio(0);
        quitaAmbas(Pregunta::ConvenioEstabilidad);
        m_.Habilita(Pregunta::ConvenioEstabilidad, false);
        // tax benefits
        Beneficio(0);
        quitaAmbas(Pregunta::Beneficio);
        m_.Habilita(Pregunta::Beneficio, false);
        // ITF
        Itf(0);
        elige(Fa::Itf, 0);
        m_.Habilita(Fa::Itf, false);
        // Put out this late because Convenio(0) runs Hidrocarburos(0) and Mineria(0), which light
        // the income-tax and credit parts.
        m_.Enciende(Parte::Renta, false);
        m_.Enciende(Parte::Creditos, false);
        for (int n : {137, 138, 139, 505, 146, 180}) cas_.txtValor[n].setText(QString());
        m_.Enciende(Parte::Deuda, false);
        e_.Complementarias(false);
        // Undoes the region page that Convenio(0) switched on.
        amazonia(false);
    } else if (indice == 0) {
        r_.setIdentificacion(217, QStringLiteral("0"));
        cierraLista(Li::BaseLegalInafecta);
        // cierraLista reaches BaseLegal only when a code was held, so the box is closed here for
        // the case of an empty list.
        cierra(222);
        if ((r_.Elegido(Pregunta::ConvenioEstabilidad, 1) ||
             r_.Identificacion(804) == QLatin1String("1")) &&
            !e_.Cargando())
            cas_.txtValor[113].setText(QString());
        if (domiciliadoYNo(
                {Pregunta::Beneficio, Pregunta::ConvenioEstabilidad, Pregunta::Exonerado}))
            amazonia(true);
        abre(144);
        m_.Habilita(Pregunta::Exonerado, true);
        m_.Habilita(Fa::Donaciones, true);
        m_.Habilita(Pregunta::ConvenioEstabilidad, true);
        // As in Exonerado, the agreement's choice is dropped only after the region page test above
        // has used it.
        quitaAmbas(Pregunta::ConvenioEstabilidad);
        m_.Habilita(Pregunta::Beneficio, true);
        e_.Pagina(Pg::Reorganizacion, true);
        m_.Habilita(Fa::Itf, true);
        for (Parte p : {Parte::Renta, Parte::Creditos, Parte::Deuda}) m_.Enciende(p, true);
        e_.Complementarias(true);
    }
    e_.Mira(declaracion::Reaccion::Inafecto, indice);
    e_.Calcula113();
    e_.Modificado();
}

// ------------------------------------------------------------ tax benefits

void TransicionesIdentificacion::ListaBeneficio() {
    Paso paso(profundidad_);
    const QString codigo = r_.CodigoLista(Li::Beneficio);
    if (codigo == QLatin1String("9"))
        abre(201);
    else
        cierra(201);
    // Codes "1" and "2" rule the region page out. For the rest, the page is switched on if the
    // taxpayer is domiciled and the three questions are "No"; otherwise it stays as it was.
    if (codigo == QLatin1String("1") || codigo == QLatin1String("2"))
        amazonia(false);
    else if (domiciliadoYNo(
                 {Pregunta::ConvenioEstabilidad, Pregunta::Exonerado, Pregunta::Inafecto}))
        amazonia(true);
    e_.Mira(declaracion::Reaccion::ListaBeneficio, codigo == QLatin1String("9") ? 1 : 0);
    e_.Calcula113();
    if (codigo == QLatin1String("3")) {
        // Under code "3", a "Si" to both LeyAmazonia and DomicilioAmazonia takes away the second
        // zone option: it is cleared if chosen and then withdrawn. If either "Si" is absent the
        // option is offered. DomicilioAmazonia applies the same rule when its own answer changes.
        if (r_.Elegido(Pregunta::LeyAmazonia, 1) && r_.Elegido(Pregunta::DomicilioAmazonia, 1)) {
            quita(Pregunta::Zona, 1);
            e_.ZonaDos(false);
        } else {
            e_.ZonaDos(true);
        }
    }
    if (!e_.Cargando()) e_.Refresca();
    e_.Modificado();
}

void TransicionesIdentificacion::Beneficio(int indice) {
    Paso paso(profundidad_);
    if (indice == 1) {
        e_.AbreLista(Li::Beneficio);
        e_.Modificado();
        amazonia(r_.CodigoLista(Li::Beneficio) != QLatin1String("1"));
    } else if (indice == 0) {
        e_.Modificado();
        cierraLista(Li::Beneficio);
        // Closed here as well, because cierraLista runs ListaBeneficio only if a benefit had been
        // chosen.
        cierra(201);
        // the region page, as the list's own reaction shows it
        if (domiciliadoYNo(
                {Pregunta::ConvenioEstabilidad, Pregunta::Exonerado, Pregunta::Inafecto}))
            amazonia(true);
    }
    e_.Mira(declaracion::Reaccion::Beneficio, indice);
    e_.Calcula113();
    if (!e_.Cargando()) e_.Refresca();
}

// ------------------------------------------------------------ stability agreement

void TransicionesIdentificacion::Convenio(int indice) {
    Paso paso(profundidad_);
    // Emptied first, so that an index other than 0 or 1 leaves no code behind.
    r_.setIdentificacion(804, QString());
    if (indice == 1) {
        r_.setIdentificacion(804, QStringLiteral("1"));
        ReglaCasilla224(cas_, SiNo::Si);
        m_.Habilita(Fa::MonedaExtranjera, true);
        e_.Muestra(Pg::Amazonia, false);
        if (!e_.Cargando()) e_.Calcula505();
        // Box 113 is emptied unless the taxpayer is exonerated, by answer or by code 803, and not
        // while loading.
        if (!(r_.Elegido(Pregunta::Exonerado, 1) || r_.Identificacion(803) == QLatin1String("1")) &&
            !e_.Cargando())
            cas_.txtValor[113].setText(QString());
        // The agreement opens the hydrocarbon question unanswered and locks mining. Choices are
        // cleared without reactions, so the two sector pages are switched off explicitly.
        m_.Habilita(Pregunta::Hidrocarburos, true);
        quitaAmbas(Pregunta::Hidrocarburos);
        e_.PaginaSector(calculo::Sector::Hidrocarburos, false);
        m_.Habilita(Pregunta::Mineria, false);
        quitaAmbas(Pregunta::Mineria);
        e_.PaginaSector(calculo::Sector::Mineria, false);
        e_.Muestra(Pg::Sectores, true);
        e_.Pagina(Pg::Sectores, true);
        amazonia(false);
        // The region page stays off through this call, since both Beneficio(0) and the list's
        // reaction require the agreement to be "No" before showing it.
        Beneficio(0);
        quitaAmbas(Pregunta::Beneficio);
        m_.Habilita(Pregunta::Beneficio, false);
        e_.Modificado();
        if (!e_.Cargando()) cas_.txtValor[610].setText(QStringLiteral("0"));
    } else if (indice == 0) {
        r_.setIdentificacion(804, QStringLiteral("0"));
        ReglaCasilla224(cas_, SiNo::No);
        m_.Habilita(Fa::MonedaExtranjera, false);
        quitaAmbas(Fa::MonedaExtranjera);
        // quitaAmbas runs no reaction, so MonedaExtranjera's own "No" does not lock the question
        // that depends on it; that is done here.
        m_.Habilita(Fa::PagosMonedaExtranjera, false);
        quitaAmbas(Fa::PagosMonedaExtranjera);
        if (!e_.Cargando()) e_.Calcula505();
        // both sector "No"s run before either question is locked: the
        // mining "No" opens the hydrocarbon question again
        Hidrocarburos(0);
        Mineria(0);
        m_.Habilita(Pregunta::Hidrocarburos, false);
        quitaAmbas(Pregunta::Hidrocarburos);
        e_.PaginaSector(calculo::Sector::Hidrocarburos, false);
        m_.Habilita(Pregunta::Mineria, false);
        quitaAmbas(Pregunta::Mineria);
        e_.PaginaSector(calculo::Sector::Mineria, false);
        e_.Pagina(Pg::Sectores, false);
        e_.Muestra(Pg::Sectores, false);
        // Switched on without asking about domicile or the other answers. Exonerado, Inafecto and
        // Domiciliado rely on switching it off again after they have run this branch.
        amazonia(true);
        e_.Modificado();
        Beneficio(0);
        quitaAmbas(Pregunta::Beneficio);
        m_.Habilita(Pregunta::Beneficio, false);
        // The benefit question was just cleared and locked; a domiciled taxpayer gets it back
        // unanswered, with its list and box 201 open.
        if (r_.Elegido(Pregunta::Domiciliado, 1)) {
            m_.Habilita(Pregunta::Beneficio, true);
            e_.AbreLista(Li::Beneficio);
            abre(201);
        }
    }
    e_.Mira(declaracion::Reaccion::Convenio, indice);
    e_.Calcula113();
}

// ------------------------------------------------------------ domicile

void TransicionesIdentificacion::Domiciliado(int indice) {
    Paso paso(profundidad_);
    // The three questions a taxpayer who is not domiciled cannot answer. Inafecto is handled
    // apart, because its "No" has to run first.
    constexpr Pregunta kPreguntas[] = {Pregunta::Exonerado, Pregunta::ConvenioEstabilidad,
                                       Pregunta::Beneficio};
    if (indice == 1) {
        r_.setIdentificacion(807, QStringLiteral("1"));
        e_.Mira(declaracion::Reaccion::MarcosDomicilio, 1);
        e_.Mira(declaracion::Reaccion::Domiciliado, 1);
        for (Pregunta p : kPreguntas) m_.Habilita(p, true);
        m_.Habilita(Pregunta::Inafecto, true);
        // Domicile need not be asked, as this is its "Si" branch. The agreement is not among the
        // questions tested here.
        if (domiciliadoYNo({Pregunta::Beneficio, Pregunta::Exonerado, Pregunta::Inafecto}, false))
            amazonia(true);
        m_.Habilita(Fa::Reorganizacion, true);
        // Runs again the reaction of whichever reorganization answer is held; with none held,
        // nothing runs.
        if (r_.Elegido(Fa::Reorganizacion, 0))
            e_.Reaccion(Fa::Reorganizacion, 0);
        else if (r_.Elegido(Fa::Reorganizacion, 1))
            e_.Reaccion(Fa::Reorganizacion, 1);
    } else if (indice == 0) {
        r_.setIdentificacion(807, QStringLiteral("0"));
        // Called directly, so it runs even if the answer is already "No". It enables all three
        // questions of kPreguntas, which is why they are locked further down.
        Inafecto(0);
        e_.Muestra(Pg::Amazonia, false);
        e_.Mira(declaracion::Reaccion::MarcosDomicilio, 0);
        for (Pregunta p : kPreguntas) elige(p, 0);
        // A separate loop after the choices: Exonerado(0) enables the agreement and benefit
        // questions, so locking each question inside the first loop could be undone by a later
        // reaction.
        for (Pregunta p : kPreguntas) m_.Habilita(p, false);
        quitaAmbas(Fa::MonedaExtranjera);
        e_.Mira(declaracion::Reaccion::Domiciliado, 0);
        for (Pregunta p : kPreguntas) quitaAmbas(p);
        if (!e_.Cargando()) cas_.txtValor[113].setText(QString());
        e_.Reaccion(Fa::Reorganizacion, 0);
        m_.Habilita(Fa::Reorganizacion, false);
        quitaAmbas(Fa::Reorganizacion);
        // Locked here because Exonerado(0), which the loop above may have run, enables this
        // question.
        m_.Habilita(Pregunta::Inafecto, false);
        amazonia(false);
    }
    e_.Calcula113();
}

// ------------------------------------------------------------ mining and hydrocarbons

void TransicionesIdentificacion::beneficiosApagados() {
    // Switches the benefit off for either sector without running Beneficio(0). If a code was held,
    // cierraLista still runs the list's reaction, with the answer already cleared.
    quitaAmbas(Pregunta::Beneficio);
    m_.Habilita(Pregunta::Beneficio, false);
    cierraLista(Li::Beneficio);
    cierra(201);
}

void TransicionesIdentificacion::casilla142() {
    // Otherwise the same effect as cierra(142), but skipped while loading and when
    // ReiHidrocarburos is set, so the box keeps its text in those cases.
    if (e_.Cargando() || r_.ReiHidrocarburos()) return;
    const Casillas::Caja c = cas_.txtValor[142];
    c.setEnabled(false);
    c.setText(QString());
    c.setBackColor(texto::vbButtonFace);
}

void TransicionesIdentificacion::Mineria(int indice) {
    Paso paso(profundidad_);
    if (indice == 1) {
        abre(228);
        abre(238);
        // The two sectors exclude each other. The "Si" of one runs the "No" of the other, and
        // neither "No" calls back, so the nesting stops there.
        Hidrocarburos(0);
        m_.Habilita(Pregunta::Hidrocarburos, false);
        quitaAmbas(Pregunta::Hidrocarburos);
        e_.PaginaSector(calculo::Sector::Mineria, true);
        e_.PaginaSector(calculo::Sector::Hidrocarburos, false);
        beneficiosApagados();
        // After Hidrocarburos(0), which lights this part.
        m_.Enciende(Parte::Renta, false);
        casilla142();
    } else if (indice == 0) {
        cierra(228);
        cierra(238);
        m_.Habilita(Pregunta::Hidrocarburos, true);
        e_.PaginaSector(calculo::Sector::Mineria, false);
        m_.Enciende(Parte::Renta, true);
        m_.Enciende(Parte::Creditos, true);
    }
    e_.Mira(declaracion::Reaccion::Mineria, indice);
}

void TransicionesIdentificacion::Hidrocarburos(int indice) {
    Paso paso(profundidad_);
    if (indice == 1) {
        for (int n : {275, 276, 277}) abre(n);
        Mineria(0);
        // Mineria(0) has just run, and a "Si" to hydrocarbons leaves the mining question locked
        // and unanswered until its own "No" enables it again.
        m_.Habilita(Pregunta::Mineria, false);
        quitaAmbas(Pregunta::Mineria);
        e_.PaginaSector(calculo::Sector::Mineria, false);
        e_.PaginaSector(calculo::Sector::Hidrocarburos, true);
        beneficiosApagados();
        // Lit by the Mineria(0) above, so it can be put out only after that call.
        m_.Enciende(Parte::Renta, false);
        casilla142();
    } else if (indice == 0) {
        for (int n : {275, 276, 277}) cierra(n);
        m_.Habilita(Pregunta::Mineria, true);
        e_.PaginaSector(calculo::Sector::Hidrocarburos, false);
        m_.Enciende(Parte::Renta, true);
    }
    e_.Mira(declaracion::Reaccion::Hidrocarburos, indice);
}

// ------------------------------------------------------------ the Amazon region

namespace {

constexpr ModeloRespuestas::Texto kRegistro[] = {
    ModeloRespuestas::Texto::OficinaRegistral, ModeloRespuestas::Texto::Ficha,
    ModeloRespuestas::Texto::Folio, ModeloRespuestas::Texto::Asiento,
    ModeloRespuestas::Texto::ActivoFijoAmazonia};

}  // namespace

// The registry entry and the fixed assets in the region: opened, or closed
// and emptied.
void TransicionesIdentificacion::abreRegistro(bool abre) {
    // Opening keeps the texts already held; closing also empties them in r_.
    for (ModeloRespuestas::Texto t : kRegistro) {
        if (abre) {
            e_.AbreTexto(t);
            continue;
        }
        e_.CierraTexto(t);
        r_.setTexto(t, QString());
    }
}

// The "Si" of either region question opens the regime's frame.
void TransicionesIdentificacion::abreRegion() {
    e_.Mira(declaracion::Reaccion::Region, 1);
    // The questions open step by step: domicile in the region becomes available, unanswered, while
    // the zone stays locked until that domicile is answered "Si".
    quitaAmbas(Pregunta::DomicilioAmazonia);
    m_.Habilita(Pregunta::DomicilioAmazonia, true);
    quitaAmbas(Pregunta::Zona);
    e_.BotonZona(false);
    m_.Habilita(Pregunta::Zona, false);
    // Kept during a load, where the text may be the stored one.
    if (!e_.Cargando()) r_.setTexto(ModeloRespuestas::Texto::Ubigeo, QString());
    abreRegistro(true);
}

void TransicionesIdentificacion::DomicilioAmazonia(int indice) {
    Paso paso(profundidad_);
    r_.setIdentificacion(860, QString());
    if (indice == 1) {
        r_.setIdentificacion(860, QStringLiteral("1"));
        e_.Mira(declaracion::Reaccion::DomicilioAmazonia, 1);
        quitaAmbas(Pregunta::Zona);
        e_.BotonZona(false);
        m_.Habilita(Pregunta::Zona, true);
        abreRegistro(true);
        e_.Modificado();
        // Same rule for code "3" as in ListaBeneficio. It is tested here too, because either the
        // list or this answer may be the last to change.
        if (r_.CodigoLista(Li::Beneficio) == QLatin1String("3") &&
            r_.Elegido(Pregunta::DomicilioAmazonia, 1) && r_.Elegido(Pregunta::LeyAmazonia, 1)) {
            quita(Pregunta::Zona, 1);
            e_.ZonaDos(false);
        } else {
            e_.ZonaDos(true);
        }
    } else if (indice == 0) {
        r_.setIdentificacion(860, QStringLiteral("0"));
        // The "No" drops the location even during a load, unlike abreRegion, which spares it.
        e_.OlvidaUbigeo();
        r_.setTexto(ModeloRespuestas::Texto::Ubigeo, QString());
        e_.Mira(declaracion::Reaccion::DomicilioAmazonia, 0);
        quitaAmbas(Pregunta::Zona);
        e_.BotonZona(false);
        m_.Habilita(Pregunta::Zona, false);
        abreRegistro(false);
        e_.Modificado();
    }
    e_.Calcula113();
}

void TransicionesIdentificacion::UbicadoAmazonia(int indice) {
    Paso paso(profundidad_);
    r_.setIdentificacion(809, QString());
    if (indice == 1) {
        r_.setIdentificacion(809, QStringLiteral("1"));
        // UbicadoAmazonia and LeyAmazonia exclude each other: the "Si" of one clears and locks the
        // other, and the "No" unlocks it.
        quitaAmbas(Pregunta::LeyAmazonia);
        m_.Habilita(Pregunta::LeyAmazonia, false);
        e_.Mira(declaracion::Reaccion::UbicadoAmazonia, 1);
        abreRegion();
        e_.Modificado();
    } else if (indice == 0) {
        r_.setIdentificacion(809, QStringLiteral("0"));
        m_.Habilita(Pregunta::LeyAmazonia, true);
        e_.Mira(declaracion::Reaccion::UbicadoAmazonia, 0);
        e_.Modificado();
    }
    e_.Calcula113();
}

void TransicionesIdentificacion::LeyAmazonia(int indice) {
    Paso paso(profundidad_);
    r_.setIdentificacion(810, QString());
    if (indice == 1) {
        r_.setIdentificacion(810, QStringLiteral("1"));
        e_.Mira(declaracion::Reaccion::LeyAmazonia, 1);
        quitaAmbas(Pregunta::UbicadoAmazonia);
        m_.Habilita(Pregunta::UbicadoAmazonia, false);
        abreRegion();
        e_.Modificado();
    } else if (indice == 0) {
        r_.setIdentificacion(810, QStringLiteral("0"));
        e_.Mira(declaracion::Reaccion::LeyAmazonia, 0);
        m_.Habilita(Pregunta::UbicadoAmazonia, true);
        // Unlike the "No" of UbicadoAmazonia, this one closes the whole regime: location,
        // domicile, zone and registry entry.
        e_.OlvidaUbigeo();
        r_.setTexto(ModeloRespuestas::Texto::Ubigeo, QString());
        e_.Mira(declaracion::Reaccion::Region, 0);
        quitaAmbas(Pregunta::DomicilioAmazonia);
        m_.Habilita(Pregunta::DomicilioAmazonia, false);
        quitaAmbas(Pregunta::Zona);
        e_.BotonZona(false);
        m_.Habilita(Pregunta::Zona, false);
        abreRegistro(false);
        e_.Modificado();
        if (r_.CodigoLista(Li::Beneficio) == QLatin1String("3")) {
            // Under benefit code "3" the other region question becomes "No" as well. elige runs
            // UbicadoAmazonia(0) unless that is already the answer, and the question is then
            // locked, undoing the unlocking above.
            elige(Pregunta::UbicadoAmazonia, 0);
            quita(Pregunta::UbicadoAmazonia, 1);
            m_.Habilita(Pregunta::UbicadoAmazonia, false);
        }
    }
    e_.Calcula113();
}

void TransicionesIdentificacion::Zona(int indice) {
    Paso paso(profundidad_);
    // Read before it is overwritten: the location is forgotten only when the zone really changes.
    // With "1" stored, choosing option 0 forgets it; a load that restores option 1 from code "1"
    // keeps it.
    const QString antes = r_.Identificacion(811);
    if (indice == 0) {
        if (antes == QLatin1String("1")) e_.OlvidaUbigeo();
        r_.setIdentificacion(811, QStringLiteral("0"));
    } else if (indice == 1) {
        if (antes == QLatin1String("0")) e_.OlvidaUbigeo();
        r_.setIdentificacion(811, QStringLiteral("1"));
    }
    if (indice == 0 || indice == 1) {
        e_.MuestraUbigeo();
        e_.BotonZona(true);
    }
    e_.Calcula113();
    if (!e_.Cargando()) e_.Refresca();
}

// ------------------------------------------------------------ the simple answers

void TransicionesIdentificacion::BalanceComprobacion(int indice) {
    Paso paso(profundidad_);
    // the opening switches the page off: the untouched "No" is this "No"
    if (indice == 1) {
        e_.OcultaBalance();
        r_.setIdentificacion(821, QStringLiteral("1"));
        e_.PaginaBalance(true);
    } else if (indice == 0) {
        r_.setIdentificacion(821, QStringLiteral("0"));
        e_.PaginaBalance(false);
    }
}

void TransicionesIdentificacion::MonedaExtranjera(int indice) {
    Paso paso(profundidad_);
    if (indice == 1) {
        m_.Habilita(Fa::PagosMonedaExtranjera, true);
    } else if (indice == 0) {
        // The question about payments depends on this one, so the "No" locks it and clears its
        // choice.
        m_.Habilita(Fa::PagosMonedaExtranjera, false);
        quitaAmbas(Fa::PagosMonedaExtranjera);
    }
}

void TransicionesIdentificacion::Instituciones(int indice) {
    Paso paso(profundidad_);
    if (indice == 1) {
        e_.ArrastrePeriodo(true);
    } else if (indice == 0) {
        // The system of carry-forward is dropped with the "No"; a "Si" leaves the held choice
        // alone.
        quitaAmbas(Fa::Sistema);
        e_.ArrastrePeriodo(false);
    }
}

// ------------------------------------------------------------ the load

namespace {

using P = Pregunta;
// In the load's order.
const Restauracion kRestauracion[] = {
    {803, P::Exonerado, "0", 0, "1", 1},
    {780, Fa::Tecnologia, "0", 0, "1", 1},
    {804, P::ConvenioEstabilidad, "0", 0, "1", 1},
    {807, P::Domiciliado, "0", 0, "1", 1},
    {821, P::BalanceComprobacion, "0", 0, "1", 1},
    {810, P::LeyAmazonia, "0", 0, "1", 1},
    {809, P::UbicadoAmazonia, "0", 0, "1", 1},
    {860, P::DomicilioAmazonia, "0", 0, "1", 1},
    {811, P::Zona, "0", 0, "1", 1},
    {829, Fa::Alquileres, "0", 0, "1", 1},
    {840, Fa::RentasInternacionales, "0", 0, "1", 1},
    {217, P::Inafecto, "0", 0, "1", 1},
    {819, Fa::Donaciones, "0", 0, "1", 1},
    {813, Fa::MonedaExtranjera, "0", 0, "1", 1},
    {816, Fa::PagosMonedaExtranjera, "2", 2, "1", 1},
    {802, P::Beneficio, "0", 0, "1", 1},
    {822, P::Mineria, "0", 0, "1", 1},
    {820, P::Hidrocarburos, "0", 0, "1", 1},
    {823, Fa::Reorganizacion, "0", 0, "1", 1},
    {824, Fa::Itan, "0", 0, "1", 1},
    {825, Fa::ItanAnexo, "0", 0, "1", 1},
    {826, Ve::ItanPagos0, "0", 0, "1", 1},
    {828, Ve::ItanPagos1, "0", 0, "1", 1},
    {874, Fa::Mermas, "0", 0, "1", 1},
    {873, Fa::Desmedros, "0", 0, "1", 1},
    {875, Fa::Regalias, "0", 0, "1", 1},
    {827, Fa::PerdidaExtraordinaria, "0", 0, "1", 1},
    {878, Fa::Itf, "0", 0, "1", 1},
    {213, P::Regimen, "1", 1, "2", 2},
    {870, P::Plan, "1", 1, "2", 2},
    {218, Fa::OperacionesFinAdmin, "0", 0, "1", 1},
    {219, Fa::OperacionesAdminFin, "0", 0, "1", 1},
    // after the carry-forward, rectification and vehicle steps
    {661, Fa::Instituciones, "0", 0, "1", 1},
    {662, Fa::Sistema, "A", 0, "B", 1},
    {830, Fa::Desuso, "0", 0, "1", 1},
    // after the income tax
    {292, Fa::Colaboracion, "1", 1, "0", 0},
    {293, Fa::Metodo, "A", 0, "B", 1},
};
// Row numbers where each stretch of kRestauracion begins, closed by the table's size: rows 0 to
// 31, 32 to 34, and 35 to 36. A row added or removed in one stretch must shift the bounds after
// it.
constexpr int kTramos[] = {0, 32, 35, int(std::size(kRestauracion))};

}  // namespace

namespace {

// A row's answer chosen from its code, as the load's selection.
void Elige(const ModeloRespuestas& codigos, ModeloRespuestas& r, const Restauracion& fila,
           const std::function<void(const Restauracion&, const QString&, bool)>& elegida) {
    const QString v = texto::Trim(codigos.Identificacion(fila.casilla));
    // A code matching neither of the row's two leaves the answer untouched and elegida uncalled;
    // an empty one ends that way for the rows here. Element and code need not follow each other:
    // "A" in box 662 gives element 0.
    int elemento = -1;
    if (v == QLatin1String(fila.codigo1))
        elemento = fila.elemento1;
    else if (v == QLatin1String(fila.codigo2))
        elemento = fila.elemento2;
    if (elemento < 0) return;
    // Compared before the new choice is stored, otherwise it would always come out false.
    bool cambio = false;
    if (const auto* p = std::get_if<Pregunta>(&fila.respuesta)) {
        cambio = r.Eleccion(*p) != elemento;
        r.Elige(*p, elemento);
    } else if (const auto* f = std::get_if<Fa>(&fila.respuesta)) {
        cambio = r.Eleccion(*f) != elemento;
        r.Elige(*f, elemento);
    } else {
        const Ve ve = std::get<Ve>(fila.respuesta);
        cambio = r.Marcada(ve) != (elemento == 1);
        r.setMarcada(ve, elemento == 1);
    }
    // Called even if the answer did not change; cambio lets the callback tell the two cases apart.
    if (elegida) elegida(fila, v, cambio);
}

bool EsCodigo(const QString& v) { return v == QLatin1String("0") || v == QLatin1String("1"); }

}  // namespace

void RestauraRespuestas(
    const ModeloRespuestas& codigos, ModeloRespuestas& r, Tramo tramo,
    const std::function<void(const Restauracion&, const QString& codigo, bool cambio)>& elegida) {
    // Tramo indexes kTramos, so its values have to follow the order of the stretches.
    for (int i = kTramos[int(tramo)]; i < kTramos[int(tramo) + 1]; ++i)
        Elige(codigos, r, kRestauracion[i], elegida);
}

void CargaRespuestas(
    ModeloRespuestas& r, Casillas& cas, EfectosIdentificacion& e,
    const std::function<void(const Restauracion&, const QString& codigo, bool cambio)>& elegida) {
    auto codigo = [&r](int casilla) { return texto::Trim(r.Identificacion(casilla)); };
    // r is both source and target, so a transition run by the callback can change a code that a
    // later row reads. For example, Domiciliado(0) writes "0" to 217, and the 217 row comes after
    // the 807 row.
    RestauraRespuestas(r, r, Tramo::Identificacion, elegida);
    // loss carry-forward systems; mining and hydrocarbons share box 444
    if (EsCodigo(codigo(880))) {
        e.MuestraArrastre(Fa::Arrastre2005);
        Elige(r, r, {880, Fa::Arrastre2005, "0", 0, "1", 1}, elegida);
    }
    if (EsCodigo(codigo(444)))
        for (const auto& [sector, familia] :
             {std::pair{P::Mineria, Fa::ArrastreMineria},
              std::pair{P::Hidrocarburos, Fa::ArrastreHidrocarburos}})
            if (r.Elegido(sector, 1)) {
                // Depends on the mining and hydrocarbon answers restored above. With mining "Si"
                // and code "1", ArrastreMineria gets element 1 and the hydrocarbon family is left
                // alone; if neither sector is "Si", the code goes unused.
                e.MuestraArrastre(familia);
                Elige(r, r, {444, familia, "0", 0, "1", 1}, elegida);
            }
    // Taken before the row is restored, since the callback may run Rectifica, which writes box 805
    // itself.
    const QString rectifica = codigo(805);
    Elige(r, r, {805, P::Rectifica, "0", 0, "1", 1}, elegida);
    if (rectifica == QLatin1String("0") && r.Eleccion(P::Beneficio) < 0)
        e.Mira(declaracion::Reaccion::Beneficio, 0);
    if (const QString v = codigo(137); v == QLatin1String("1") || v == QLatin1String("2"))
        cas.txtValor[137].setText(v);
    const QString vehiculos = codigo(895);
    Elige(r, r, {895, Fa::Vehiculos, "0", 0, "1", 1}, elegida);
    // A missing code counts as "No", so the vehicle boxes are emptied and locked in that case too.
    // They take the scroll-bar colour, not the one cierra gives.
    if (vehiculos.isEmpty() || vehiculos == QLatin1String("0")) {
        e.BloqueaVehiculos();
        for (int n : {876, 877}) {
            const Casillas::Caja c = cas.txtValor[n];
            c.setText(QString());
            c.setEnabled(false);
            c.setBackColor(texto::vbScrollBars);
        }
    }
    RestauraRespuestas(r, r, Tramo::Despues, elegida);
    e.Calcula113();
    // the stored tax stands over the one just computed
    const QString impuesto = codigo(113);
    cas.txtValor[113].setText(impuesto);
    // Shows the amount with grouped thousands: 1234567 becomes 1,234,567.
    cas.txtValor[113].setText(texto::Format(QVariant(impuesto), "###,###,###,##0"));
    RestauraRespuestas(r, r, Tramo::Ultimo, elegida);
}

// Expects r_ to hold the stored codes already, while cargadas supplies the lists, the
// rectification and its checks.
void TransicionesIdentificacion::Reproduce(const ModeloRespuestas& cargadas) {
    // the box rows, in their order: the lists (199 the benefit's, whose
    // choice runs its reaction, 210, 221), then the rectification (871)
    // with its two checks, each clicked when it comes ticked
    for (Li l : {Li::Beneficio, Li::BaseLegalExonera, Li::BaseLegalInafecta}) {
        const QString codigo = cargadas.CodigoLista(l);
        if (codigo == r_.CodigoLista(l)) continue;
        r_.setCodigoLista(l, codigo);
        if (l == Li::Beneficio) ListaBeneficio();
    }
    // Must precede the two checks, because Renta and ItfMarcada return at once unless the
    // rectification is "Si".
    if (const int i = cargadas.Eleccion(Pregunta::Rectifica); i >= 0) elige(Pregunta::Rectifica, i);
    if (cargadas.RentaRectificada() && !r_.RentaRectificada()) {
        // Set before Renta runs, which reads the check from r_ to decide between opening and
        // closing.
        r_.setRentaRectificada(true);
        Renta();
    }
    if (cargadas.Marcada(Ve::Itf) && !r_.Marcada(Ve::Itf)) {
        r_.setMarcada(Ve::Itf, true);
        ItfMarcada();
    }
    // then the restore of the answers, each choice running its transition
    CargaRespuestas(r_, cas_, e_, [this](const Restauracion& fila, const QString&, bool cambio) {
        // An unchanged answer runs nothing, matching elige. Corre is called directly because the
        // restore has already stored the choice, so elige would take it as unchanged and return.
        // Rows that restore a check run no transition.
        if (!cambio) return;
        if (const auto* p = std::get_if<Pregunta>(&fila.respuesta))
            Corre(*p, r_.Eleccion(*p));
        else if (const auto* f = std::get_if<Fa>(&fila.respuesta))
            Corre(*f, r_.Eleccion(*f));
    });
}

namespace {

// Reports that a load is under way, which makes the transitions skip steps such as setting box 610
// to "0" or emptying box 113. The remaining effects are those of the base class.
struct EfectosDeCarga final : EfectosIdentificacion {
    bool Cargando() const override { return true; }
};

}  // namespace

void ReproduceCarga(ModeloRespuestas& m, ModeloIdentificacion& id) {
    // Works on a copy so that the caller's answers are not altered by the transitions. The choices
    // set below are the starting point against which a change is judged: code 803 "1" differs from
    // the built "No" and runs Exonerado(1), while "0" runs nothing.
    ModeloRespuestas copia;
    // the answers as the form is built
    for (const auto& [p, i] :
         {std::pair{Pregunta::Rectifica, 0}, std::pair{Pregunta::Domiciliado, 1},
          std::pair{Pregunta::BalanceComprobacion, 0}, std::pair{Pregunta::Exonerado, 0},
          std::pair{Pregunta::Inafecto, 0}, std::pair{Pregunta::ConvenioEstabilidad, 0},
          std::pair{Pregunta::Plan, 2}})
        copia.Elige(p, i);
    copia.setPaginaAmazonia(true);
    // what the rows bring before any answer is chosen
    for (const auto& [n, codigo] : m.Identificaciones()) copia.setIdentificacion(n, codigo);
    copia.setReiHidrocarburos(m.ReiHidrocarburos());
    // Scratch boxes: what the transitions write here is discarded, while their changes to id stay.
    Casillas cas;
    EfectosDeCarga efectos;
    TransicionesIdentificacion t(copia, id, cas, efectos);
    t.Reproduce(m);
    // The region page flag is the one result copied back into m.
    m.setPaginaAmazonia(copia.PaginaAmazonia());
}

}  // namespace declaracion
