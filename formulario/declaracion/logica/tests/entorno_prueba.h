#pragma once
// The box calculations' fake form: answers from fields, the person's
// questions and focus moves recorded, answers from a script (else the
// box's default button), and a box model with its write trace.
//
//   prueba::Entorno e;
//   e.respuestas.elige("OptMineria", 1);
//   e.respuestas.identificacion[217] = "1";
//   auto c = e.calculo();
//   calculo::Calcular504(c);
#include <QString>
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/logica/calculos/entorno.h"
#include "formulario/declaracion/logica/casillas.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace declaracion::calculo::prueba {

struct RespuestasPrueba : Respuestas {
    std::map<std::string, int> opciones;  // family -> chosen button (none: none chosen)
    std::map<int, QString> identificacion;
    QString beneficio;
    bool paginaAmazonia = false;
    QString mineria, hidrocarburos;  // the sectors' total boxes
    bool abiertoPorSi = true, condicionRectifica = true, cargando = false;
    std::map<std::pair<int, int>, QString> componentes;
    std::optional<esquema::ContextoDeclaracion> declaracion;

    RespuestasPrueba& elige(const char* familia, int indice) {
        opciones[familia] = indice;
        return *this;
    }

    bool Opcion(const char* familia, int indice) const override {
        auto it = opciones.find(familia);
        return it != opciones.end() && it->second == indice;
    }
    QString Identificacion(int casilla) const override {
        auto it = identificacion.find(casilla);
        return it == identificacion.end() ? QString() : it->second;
    }
    QString CodigoBeneficio() const override { return beneficio; }
    bool PaginaAmazonia() const override { return paginaAmazonia; }
    QString ImpuestoSector(Sector s) const override {
        return s == Sector::Mineria ? mineria : hidrocarburos;
    }
    bool AbiertoPorSi() const override { return abiertoPorSi; }
    bool CondicionRectifica() const override { return condicionRectifica; }
    bool Cargando() const override { return cargando; }
    QString Componente(int casilla, int columna) const override {
        auto it = componentes.find({casilla, columna});
        return it == componentes.end() ? QString() : it->second;
    }
    esquema::ContextoDeclaracion Declaracion() const override {
        if (!declaracion) throw std::logic_error("la prueba no abrió ninguna declaración");
        return *declaracion;
    }
};

struct UsuarioPrueba : Interaccion {
    struct Preguntada {
        QString texto;
        int estilo;
    };
    std::vector<Preguntada> preguntas;
    std::deque<mensajes::Respuesta> guion;  // the next answers, in order
    std::vector<int> enfoques;              // boxes given the focus on leaving
    int cedidas = 0;

    mensajes::Respuesta Pregunta(const QString& texto, int estilo) override {
        preguntas.push_back({texto, estilo});
        if (guion.empty()) return mensajes::Caja{texto, QString(), estilo}.respuestaDefecto();
        const mensajes::Respuesta r = guion.front();
        guion.pop_front();
        return r;
    }
    void EnfocaAlSalir(int casilla) override { enfoques.push_back(casilla); }
    void Cede() override { ++cedidas; }
};

// One box model with its answers and its person. The trace holds the
// stored writes once `rastrea` is called (the fixture's own writes before
// it are left out).
struct Entorno {
    Casillas cas;
    RespuestasPrueba respuestas;
    UsuarioPrueba usuario;
    std::vector<Casillas::Escritura> rastro;

    Calculo calculo() { return {cas, respuestas, usuario}; }
    Entorno& pon(int n, const QString& t) {
        cas.txtValor[n].setText(t);
        return *this;
    }
    QString t(int n) const { return cas.txtValor[n].Text(); }
    void rastrea() {
        rastro.clear();
        cas.setRastro(&rastro);
    }
    // The trace as (box, new text), in write order.
    std::vector<std::pair<int, QString>> escrituras() const {
        std::vector<std::pair<int, QString>> r;
        for (const auto& e : rastro) r.emplace_back(e.casilla, e.nuevo);
        return r;
    }
};

}  // namespace declaracion::calculo::prueba
