#pragma once
// What the save asks of its form, for a declaration loaded without its
// window: the answers as the load left them (and as the save's steps empty
// them), every page of the identification on, the Amazonía tab as the
// answers leave it.
#include <QString>
#include <QStringList>

#include "comun/datos/datos.h"
#include "formulario/declaracion/logica/balance/totales.h"
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/grabacion_casillas.h"
#include "formulario/declaracion/logica/grabacion_declaracion.h"
#include "formulario/declaracion/logica/respuestas.h"

namespace declaracion::prueba {

struct FormularioSinVentana : FormularioGrabacion {
    datos::Base& base;
    Casillas& cas;
    RespuestasFilas& r;
    const ModeloRespuestas& modelo;
    // the quick validation reads the window's controls (validacion::Vista):
    // the caller says how it ends
    bool rapida = false;
    QStringList avisos;

    FormularioSinVentana(datos::Base& base, Casillas& cas, RespuestasFilas& r,
                         const ModeloRespuestas& m)
        : base(base), cas(cas), r(r), modelo(m) {}

    RespuestasFilas Respuestas() const override { return r; }
    bool Opcion(const char* familia, int boton) const override {
        return r.Opcion(QString::fromLatin1(familia), boton);
    }
    int Verificacion(const char* control) const override {
        return r.Verificacion(QString::fromLatin1(control));
    }
    bool PestanaApagada(int) const override { return false; }
    // the trial balance's page, whose cross-check only gives notices
    bool PaginaEncendida(int) const override { return false; }
    bool AmazoniaApagada() const override { return !modelo.PaginaAmazonia(); }
    QString PlanContable() const override {
        return r.Opcion(QStringLiteral("OptPlan"), 2) ? QStringLiteral("2") : QStringLiteral("1");
    }
    bool BotonHabilitado(const char*, int) const override { return true; }
    void RefrescaTotalesBalance() override {
        const auto resultado = balance::ResultadoEjercicio(balance::SumasBalance(base));
        for (int i = 0; i < 4; ++i) cas.txtValor[240 + i].setText(resultado[size_t(i)]);
    }
    bool ValidaRapida() override { return rapida; }
    void LimpiaAmazonia() override {
        for (const char* o : {"OptLeyAmazonia", "OptUbicAmazonia", "OptDomFiscal", "OptZona"})
            r.opciones.erase(QString::fromLatin1(o));
        for (const char* t :
             {"TxtUbigeo", "TxtOfReg", "TxtFicha", "TxtFolio", "TxtAsiento", "TxtActFijAmazonia"})
            r.textos.erase(QString::fromLatin1(t));
    }
    // the window's memory of the assistants between saves
    void Instantaneas() override {}
    QStringList Saldos() override { return {}; }
    void Avisa(const QString& texto, bool) override { avisos << texto; }
};

}  // namespace declaracion::prueba
