#pragma once
// What the identification's answers switch on and off beside the answers
// themselves: the declaration's parts (the main strip's pages) and which
// questions may be answered. Each is a value with one notice per
// change, as the answers model's; the Amazon page is the answers model's own
// (the calculations read it) and the transitions set it there.
//
//   ModeloIdentificacion m;
//   m.Cambio = [&](const ModeloIdentificacion::Aviso& a) { ... };
//   m.Enciende(ModeloIdentificacion::Parte::Renta, false);
//   if (!m.Encendida(ModeloIdentificacion::Parte::Creditos)) ...
#include <array>
#include <functional>

#include "formulario/declaracion/logica/calculos/entorno.h"
#include "formulario/declaracion/logica/respuestas.h"

namespace declaracion {

class ModeloIdentificacion final {
public:
    // The main strip's pages an answer switches, in the strip's order from
    // its page 1.
    enum class Parte {
        EstadosFinancieros,
        Renta,
        Creditos,
        Deuda,
        Complementaria,
        Itf,
    };
    static constexpr int kPartes = int(Parte::Itf) + 1;
    // The page of the main strip that shows each part.
    static int PaginaDe(Parte p) { return int(p) + 1; }

    ModeloIdentificacion() {
        partes_.fill(true);
        habilitadas_.fill(true);
        familias_.fill(true);
        // as the form is designed: the sectors and the foreign currency are
        // asked once an agreement is, the domicile is fixed
        for (calculo::Pregunta p : {calculo::Pregunta::Mineria, calculo::Pregunta::Hidrocarburos,
                                    calculo::Pregunta::Domiciliado})
            habilitadas_[size_t(p)] = false;
        for (F f : {F::MonedaExtranjera, F::PagosMonedaExtranjera, F::ItanAnexo})
            familias_[size_t(f)] = false;
    }
    ModeloIdentificacion(const ModeloIdentificacion&) = delete;
    ModeloIdentificacion& operator=(const ModeloIdentificacion&) = delete;

    using F = ModeloRespuestas::Familia;
    enum class Dato { Parte, Pregunta, Familia };
    struct Aviso {
        Dato dato;
        Parte parte = {};
        calculo::Pregunta pregunta = {};
        F familia = {};
    };
    std::function<void(const Aviso&)> Cambio;

    bool Encendida(Parte p) const { return partes_[size_t(p)]; }
    void Enciende(Parte p, bool encendida) {
        if (partes_[size_t(p)] == encendida) return;
        partes_[size_t(p)] = encendida;
        if (Cambio) Cambio({.dato = Dato::Parte, .parte = p});
    }
    bool Habilitada(calculo::Pregunta p) const { return habilitadas_[size_t(p)]; }
    void Habilita(calculo::Pregunta p, bool habilitada) {
        if (habilitadas_[size_t(p)] == habilitada) return;
        habilitadas_[size_t(p)] = habilitada;
        if (Cambio) Cambio({.dato = Dato::Pregunta, .pregunta = p});
    }
    // a question of the other families
    bool Habilitada(F f) const { return familias_[size_t(f)]; }
    void Habilita(F f, bool habilitada) {
        if (familias_[size_t(f)] == habilitada) return;
        familias_[size_t(f)] = habilitada;
        if (Cambio) Cambio({.dato = Dato::Familia, .familia = f});
    }

private:
    std::array<bool, kPartes> partes_;
    std::array<bool, calculo::kPreguntas> habilitadas_;
    std::array<bool, ModeloRespuestas::kFamilias> familias_;
};

}  // namespace declaracion
