#pragma once
// The calculations' view of a form, for tests without one: the answers from
// fields, the questions recorded with their style and answered from a
// script (else the box's default button), the focus moves and the yields
// counted, and a box model of its own with its write trace.
//
//   prueba::Entorno e;
//   e.elige("OpRegRenta", 2).responde(mensajes::vbNo);
//   calculo::Calcular113(e.calculo(), tasa);
#include <QString>
#include <deque>
#include <map>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/logica/calculos/entorno.h"
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/respuestas.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace declaracion::calculo::prueba {

struct Preguntada {
    QString texto;
    int estilo;
};

class Entorno : public Respuestas, public Interaccion, public Origen {
public:
    // answers
    std::map<QString, int> elegidas;  // option family -> its button chosen
    std::map<int, QString> identificacion;
    QString beneficio;
    bool paginaAmazonia = false;
    std::map<Sector, QString> sectores;
    bool abiertoPorSi = true, condicionRectifica = true, rentaRectificada = false;
    bool cargando = false;
    std::map<std::pair<int, int>, QString> componentes;
    // the declaration: without a base, Declaracion() fails as the form's does
    datos::Base* base = nullptr;
    QString ruc = "20100000001", ejercicio = "2018", formulario = "0KZO", correlativo;
    bool historico = false;
    // the person
    std::vector<Preguntada> preguntas;
    std::deque<mensajes::Respuesta> guion;  // then each box's default answer
    std::vector<int> focos;
    int cedidas = 0;
    // the rest of the form, as the cascade's rules use it: its acts in
    // order ("marco 1", "pago E", "importe 100", "ruc 208", "rei", ...)
    std::vector<QString> actos;
    std::map<Oculto, QString> ocultos;
    bool rucValido = false, rei = false;

    Entorno& elige(const char* familia, int indice) {
        elegidas[QString::fromLatin1(familia)] = indice;
        return *this;
    }
    Entorno& responde(mensajes::Respuesta r) {
        guion.push_back(r);
        return *this;
    }
    Calculo calculo(Casillas& otras) { return {otras, *this, *this, *this}; }

    // its own boxes
    Casillas cas;
    std::vector<Casillas::Escritura> rastro;
    Calculo calculo() { return calculo(cas); }
    Entorno& pon(int n, const QString& t) {
        cas.txtValor[n].setText(t);
        return *this;
    }
    QString t(int n) const { return cas.txtValor[n].Text(); }
    // The trace holds the stored writes from here on (the case's own
    // writes before it are left out).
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

    int Eleccion(calculo::Pregunta p) const override {
        auto it = elegidas.find(QString::fromLatin1(FamiliaDe(p)));
        return it == elegidas.end() ? -1 : it->second;
    }
    QString Identificacion(int casilla) const override {
        auto it = identificacion.find(casilla);
        return it == identificacion.end() ? QString() : it->second;
    }
    QString CodigoBeneficio() const override { return beneficio; }
    bool PaginaAmazonia() const override { return paginaAmazonia; }
    QString ImpuestoSector(Sector s) const override {
        auto it = sectores.find(s);
        return it == sectores.end() ? QString() : it->second;
    }
    bool RentaRectificada() const override { return rentaRectificada; }
    bool AbiertoPorSi() const override { return abiertoPorSi; }
    bool CondicionRectifica() const override { return condicionRectifica; }
    bool Cargando() const override { return cargando; }
    QString Componente(int casilla, int columna) const override {
        auto it = componentes.find({casilla, columna});
        return it == componentes.end() ? QString() : it->second;
    }
    esquema::ContextoDeclaracion Declaracion() const override {
        if (!base) throw std::logic_error("el caso no abre la base");
        esquema::ContextoDeclaracion ctx =
            esquema::ContextoDeclaracion::Para(*base, ruc, ejercicio, formulario, correlativo);
        ctx.DesdeHistorico = historico;
        return ctx;
    }
    bool DesdeHistorico() const override { return historico; }

    mensajes::Respuesta Pregunta(const QString& texto, int estilo) override {
        preguntas.push_back({texto, estilo});
        if (guion.empty())
            return mensajes::Caja{texto, QStringLiteral("t"), estilo}.respuestaDefecto();
        const mensajes::Respuesta r = guion.front();
        guion.pop_front();
        return r;
    }
    void EnfocaAlSalir(int casilla) override { focos.push_back(casilla); }
    void Cede() override { ++cedidas; }

    void MarcoArrastre(bool visible) override { acto("marco", visible ? "1" : "0"); }
    void ArrastrePorDefecto() override { acto("arrastre"); }
    QString TotalOculto(Oculto o) const override {
        auto it = ocultos.find(o);
        return it == ocultos.end() ? QString() : it->second;
    }
    QString FormaPago() const override { return QString(); }
    void setFormaPago(const QString& forma) override { acto("pago", forma); }
    QString ImportePago() const override { return QString(); }
    void setImportePago(const QString& importe) override { acto("importe", importe); }
    bool RucValido(const QString&) const override { return rucValido; }
    void MuestraPaginaRuc(int casilla) override { acto("ruc", QString::number(casilla)); }
    bool ReiHidrocarburos() const override { return rei; }
    void MarcaReiHidrocarburos() override {
        rei = true;
        acto("rei");
    }
    void PaginaBalanceComprobacion(bool encendida) override {
        acto("balance", encendida ? "1" : "0");
    }

private:
    void acto(const char* que) { actos.push_back(QString::fromLatin1(que)); }
    void acto(const char* que, const QString& con) {
        actos.push_back(QString::fromLatin1(que) + u' ' + con);
    }
};

}  // namespace declaracion::calculo::prueba
