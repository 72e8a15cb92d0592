#pragma once
// What the save asks of its form, for a declaration loaded without its
// window: the answers as the load left them (and as the save's steps empty
// them), and what the load's transitions switched.
#include <QString>
#include <QStringList>

#include "comun/datos/datos.h"
#include "formulario/declaracion/logica/balance/totales.h"
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/grabacion_casillas.h"
#include "formulario/declaracion/logica/grabacion_declaracion.h"
#include "formulario/declaracion/logica/respuestas.h"
#include "formulario/declaracion/logica/sin_ventana.h"
#include "formulario/declaracion/logica/transiciones.h"

namespace declaracion::prueba {

struct FormularioSinVentana : FormularioGrabacion {
    datos::Base& base;
    Casillas& cas;
    RespuestasFilas& r;
    ModeloRespuestas& modelo;
    ModeloIdentificacion identificacion;
    ControlesSinVentana controles;
    QString mensajeValidacion, archivoSpool;
    short errorValidacion = 0;
    QStringList avisos;

    FormularioSinVentana(datos::Base& base, Casillas& cas, RespuestasFilas& r, ModeloRespuestas& m)
        : base(base), cas(cas), r(r), modelo(m), controles(base, r, m, cas) {
        ReproduceCarga(modelo, identificacion);
        controles.paginaEncendida = [this](int tab) { return PaginaEncendida(tab); };
    }

    ModeloRespuestas& Modelo() override { return modelo; }
    const ModeloRespuestas& Modelo() const override { return modelo; }
    const ModeloIdentificacion& Identificacion() const override { return identificacion; }
    RespuestasFilas Respuestas() const override { return r; }
    // the trial balance's page, whose cross-check only gives notices
    bool PaginaEncendida(int) const override { return false; }
    QString PlanContable() const override {
        return modelo.Plan() == calculo::PlanCuentas::Empresarial ? QStringLiteral("2")
                                                                  : QStringLiteral("1");
    }
    void RefrescaTotalesBalance() override {
        const auto resultado = balance::ResultadoEjercicio(balance::SumasBalance(base));
        for (int i = 0; i < 4; ++i) cas.txtValor[240 + i].setText(resultado[size_t(i)]);
    }
    validacion::Vista& Controles() override { return controles; }
    validacion::Procedimientos& Procedimientos() override { return controles; }
    validacion::Globales Globales() override {
        return {mensajeValidacion, errorValidacion,     archivoSpool, {},
                r.ejercicio,       controles.formulario};
    }
    void LimpiaAmazonia() override { modelo.VaciaAmazonia(); }
    // the window's memory of the assistants between saves
    void Instantaneas() override {}
    QStringList Saldos() override { return {}; }
    void Avisa(const QString& texto, bool) override { avisos << texto; }
};

}  // namespace declaracion::prueba
