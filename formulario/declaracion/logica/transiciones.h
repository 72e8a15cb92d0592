#pragma once
// The identification's answers as transitions: one per answer's click, each
// running the reaction's steps in their order over the answers model, the
// switched parts and questions (ModeloIdentificacion), the box model and
// the identification's rules. A selection a step makes runs that answer's
// own transition right there when it was not the answer already, and a
// deselection runs nothing; the order is the behaviour (the Amazon page,
// for one, is only switched on by some answers in some orders, so it stays
// as the last transition left it).
//
// What a step does outside the models (a calculation, a notice, a list or
// a label of the window, the reactions the window keeps) it asks of its
// Efectos, at that step; the window-free default does nothing.
//
//   TransicionesIdentificacion t{respuestas, identificacion, casillas, efectos};
//   respuestas.Elige(calculo::Pregunta::Exonerado, 1);
//   t.Exonerado(1);
#include <QString>
#include <functional>
#include <initializer_list>
#include <variant>

#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/identificacion.h"
#include "formulario/declaracion/logica/respuestas.h"

namespace declaracion {

// The transitions, by the answer they follow.
enum class Reaccion {
    Rectifica,
    Renta,       // the rectification's income-tax check
    ItfMarcada,  // the rectification's ITF check
    Itf,         // the ITF balance question
    Exonerado,
    Inafecto,
    Beneficio,
    ListaBeneficio,
    Convenio,
    Domiciliado,
    MarcosDomicilio,  // the domicile's first look: the questions' frames
    Mineria,
    Hidrocarburos,
    DomicilioAmazonia,
    UbicadoAmazonia,
    LeyAmazonia,
    Region,  // the Amazon regime's frames, opened or closed
    BaseLegalExonera,
    BaseLegalInafecta,
};

// The identification's pages beside the Amazon page, and the seven
// complementary pages a non-taxable taxpayer does not fill.
enum class PaginaIdentificacion { Exoneraciones, Sectores, Amazonia, Reorganizacion };

class EfectosIdentificacion {
public:
    virtual ~EfectosIdentificacion() = default;
    virtual bool Cargando() const { return false; }
    virtual void Calcula113() {}
    virtual void Calcula505() {}
    virtual void Refresca() {}
    virtual void Modificado() {}
    virtual void AvisoRectificacion() {}
    // a reaction the window keeps (donations, reorganisation, ITAN)
    virtual void Reaccion(ModeloRespuestas::Familia, int) {}
    // a nested run whose answers delete no rows
    virtual void SinBorrado(const std::function<void()>& cuerpo) { cuerpo(); }
    // a page of the identification, or the complementary pages, enabled
    // or shown; the financial statements' mining (4) and hydrocarbons (5)
    virtual void Pagina(PaginaIdentificacion, bool) {}
    virtual void Muestra(PaginaIdentificacion, bool) {}
    virtual void Complementarias(bool) {}
    virtual void PaginaSector(calculo::Sector, bool) {}
    // a list of the window opened, or closed (and its choice cleared)
    virtual void AbreLista(ModeloRespuestas::Lista) {}
    virtual void CierraLista(ModeloRespuestas::Lista) {}
    // the enabling of the rectification's checks, of zone 2's button, of
    // the ITF question's and the trial balance question's frames
    virtual void Verificaciones(bool) {}
    virtual void MarcoItf(bool) {}
    virtual void MarcoBalance(bool) {}
    virtual void ZonaDos(bool) {}
    // the loss carry-forward frame shown, the period's carry-forward frame
    // enabled
    virtual void Arrastre(bool) {}
    virtual void ArrastrePeriodo(bool) {}
    // a text box of the window opened or closed (its text emptied)
    virtual void AbreTexto(ModeloRespuestas::Texto) {}
    virtual void CierraTexto(ModeloRespuestas::Texto) {}
    // the zone's location: the code kept beside the form forgotten, or shown
    // in its box; the zone's button enabled
    virtual void OlvidaUbigeo() {}
    virtual void MuestraUbigeo() {}
    virtual void BotonZona(bool) {}
    // a carry-forward frame shown (Arrastre2005, ArrastreMineria,
    // ArrastreHidrocarburos); the vehicles' register locked
    virtual void MuestraArrastre(ModeloRespuestas::Familia) {}
    virtual void BloqueaVehiculos() {}
    // the trial balance's page of the financial statements: hidden for a
    // moment, then switched
    virtual void OcultaBalance() {}
    virtual void PaginaBalance(bool) {}
    // the window's look once the transition's steps ran (labels, frames)
    virtual void Mira(declaracion::Reaccion, int) {}
};

class TransicionesIdentificacion {
public:
    TransicionesIdentificacion(ModeloRespuestas& r, ModeloIdentificacion& m, Casillas& cas,
                               EfectosIdentificacion& e)
        : r_(r), m_(m), cas_(cas), e_(e) {}

    // A transition runs; the window's reactions to the selections it shows
    // are its own.
    bool EnCurso() const { return profundidad_ > 0; }

    void Rectifica(int indice);
    void Renta();       // ChkRenta's click, its value the answers model's
    void ItfMarcada();  // ChkITF's
    void Itf(int indice);
    void Exonerado(int indice);
    void Inafecto(int indice);
    void Beneficio(int indice);
    void ListaBeneficio();
    // a legal basis chosen in either list: "other" opens the box naming it
    void BaseLegal(ModeloRespuestas::Lista l);
    void Convenio(int indice);
    void Domiciliado(int indice);
    void Mineria(int indice);
    void Hidrocarburos(int indice);
    void DomicilioAmazonia(int indice);
    void UbicadoAmazonia(int indice);
    void LeyAmazonia(int indice);
    void Zona(int indice);
    void BalanceComprobacion(int indice);
    void MonedaExtranjera(int indice);
    void Instituciones(int indice);

    // The transition an answer's click runs, if it is one of these.
    bool Corre(calculo::Pregunta p, int indice);
    bool Corre(ModeloRespuestas::Familia f, int indice);

    // The loaded answers (`cargadas`) chosen in the order the load chooses
    // them, each running its transition as the load's selection does.
    void Reproduce(const ModeloRespuestas& cargadas);

private:
    struct Paso {
        explicit Paso(int& p) : p_(p) { ++p_; }
        ~Paso() { --p_; }
        int& p_;
    };
    void elige(calculo::Pregunta p, int indice);
    void elige(ModeloRespuestas::Familia f, int indice);
    void quita(calculo::Pregunta p, int indice);
    void quitaAmbas(calculo::Pregunta p);
    void quitaAmbas(ModeloRespuestas::Familia f);
    void cierraLista(ModeloRespuestas::Lista l);
    void abre(int casilla, bool celeste = false);
    void cierra(int casilla);
    void amazonia(bool encendida);
    bool domiciliadoYNo(std::initializer_list<calculo::Pregunta> preguntas,
                        bool domicilio = true) const;
    bool rectificaItf() const;
    void renta(bool marcada);
    void reaccionItf();
    void beneficiosApagados();
    void abreRegion();
    void abreRegistro(bool abre);
    void casilla142();

    ModeloRespuestas& r_;
    ModeloIdentificacion& m_;
    Casillas& cas_;
    EfectosIdentificacion& e_;
    int profundidad_ = 0;
};

// How a stored answer comes back when a declaration loads, in the load's
// order (earlier reactions may clear or lock later answers, which are then
// set from their own codes): the box whose kept code chooses it and the
// element each of its two codes selects (for a check box, its value).
struct Restauracion {
    int casilla;
    std::variant<calculo::Pregunta, ModeloRespuestas::Familia, ModeloRespuestas::Verificacion>
        respuesta;
    const char* codigo1;
    int elemento1;
    const char* codigo2;
    int elemento2;
};
// The load chooses them in three runs: the identification's, the
// carry-forward, rectification and vehicle answers after it, the last ones
// after the income tax.
enum class Tramo { Identificacion, Despues, Ultimo };

// The answers of a run chosen again in `r` from the kept codes of
// `codigos` (trimmed; a code that is neither of a row's two chooses
// nothing), each as the load's selection: `elegida` runs after each row a
// code chose, told whether the answer changed.
void RestauraRespuestas(
    const ModeloRespuestas& codigos, ModeloRespuestas& r, Tramo tramo,
    const std::function<void(const Restauracion&, const QString& codigo, bool cambio)>& elegida);

// What the load does with the kept codes once the box rows are in: the
// three runs of answers and, between them, the carry-forward choices with
// their frames, the rectification, box 137, the vehicles' answer (its
// register locked unless "Si"), box 113 worked out and the stored one shown
// over it; `elegida` as for RestauraRespuestas.
void CargaRespuestas(
    ModeloRespuestas& r, Casillas& cas, EfectosIdentificacion& e,
    const std::function<void(const Restauracion&, const QString& codigo, bool cambio)>& elegida);

// A declaration loaded without its window: what the load's transitions
// switch, replaying the loaded answers `m` in the load's order over a copy
// of them that starts as the form is built; the Amazon page is set on `m`.
void ReproduceCarga(ModeloRespuestas& m, ModeloIdentificacion& id);

}  // namespace declaracion
