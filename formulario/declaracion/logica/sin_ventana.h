#pragma once
// A declaration's calculations without its window: the answers model filled
// as its load left the answers (the payment, the hidden totals and the REI
// mark that the rules keep are the model's too), the declaration read from
// its stored rows, and a person who takes every message box's default
// button and whose window acts are kept as values.
//
//   RespuestasFilas r = RespuestasDeCarga(carga, pago, ruc, ejercicio);
//   ModeloRespuestas respuestas;
//   ModeloIdentificacion identificacion;
//   LlenaRespuestas(respuestas, identificacion, carga, razon);
//   OrigenSinVentana origen(base, clave, r);
//   SinVentana persona;
//   calculo::Calculo c{cas, respuestas, persona, origen};
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "formulario/declaracion/logica/calculos/entorno.h"
#include "formulario/declaracion/logica/carga_casillas.h"
#include "formulario/declaracion/logica/grabacion_casillas.h"
#include "formulario/declaracion/logica/identificacion.h"
#include "formulario/declaracion/logica/respuestas.h"

namespace declaracion {

// The answers as the load and the opening left them (RespuestasDeCarga,
// `razon` the taxpayer's name), and what the load's transitions switched
// (ReproduceCarga): the parts and questions into `id`, the Amazon page
// into `m`.
void LlenaRespuestas(ModeloRespuestas& m, ModeloIdentificacion& id, const CargaCasillas& carga,
                     const QString& razon);
void LlenaRespuestas(ModeloRespuestas& m, const CargaCasillas& carga, const QString& razon);

// The declaration's stored rows, the caller's for as long as this lives.
class OrigenSinVentana : public calculo::Origen {
public:
    OrigenSinVentana(datos::Base& base, ClaveCasillas clave, const RespuestasFilas& r)
        : base_(base), clave_(std::move(clave)), r_(r) {}

    // The rows are being read (the caller sets it around a load that runs
    // the cascade).
    bool cargando = false;

    bool Cargando() const override { return cargando; }
    QString Componente(int casilla, int columna) const override;
    esquema::ContextoDeclaracion Declaracion() const override;
    bool DesdeHistorico() const override { return clave_.historico; }

private:
    datos::Base& base_;
    ClaveCasillas clave_;
    const RespuestasFilas& r_;
};

// The person at no window: each question kept and answered with its box's
// default button; the window's acts kept as the state they leave.
class SinVentana : public calculo::Interaccion {
public:
    std::vector<std::pair<QString, int>> preguntas;  // text, style
    std::vector<int> focos;
    bool marcoArrastre = false, arrastrePorDefecto = false;
    bool paginaBalance = false;
    // Checks a taxpayer number (none: every number passes).
    std::function<bool(const QString&)> validaRuc;

    mensajes::Respuesta Pregunta(const QString& texto, int estilo) override;
    void EnfocaAlSalir(int casilla) override { focos.push_back(casilla); }
    void MarcoArrastre(bool visible) override { marcoArrastre = visible; }
    void ArrastrePorDefecto() override { arrastrePorDefecto = true; }
    bool RucValido(const QString& ruc) const override { return !validaRuc || validaRuc(ruc); }
    void MuestraPaginaRuc(int) override {}
    void PaginaBalanceComprobacion(bool encendida) override { paginaBalance = encendida; }
};

}  // namespace declaracion
