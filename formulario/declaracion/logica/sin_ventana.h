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
#include <map>
#include <utility>
#include <vector>

#include "formulario/declaracion/logica/calculos/entorno.h"
#include "formulario/declaracion/logica/carga_casillas.h"
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/grabacion_casillas.h"
#include "formulario/declaracion/logica/identificacion.h"
#include "formulario/declaracion/logica/respuestas.h"
#include "formulario/declaracion/logica/validacion.h"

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

// What the validation reads at no window besides the models
// (VistaModelos): the taxpayer's number the save's, the lists' texts their
// codes (the accountant's and the legal representative's document kinds
// those of boxes 687 and 225, as the opening chooses them), the other strips' pages and the frames
// as the form is built (shown and enabled), the payment control's bank and cheque as the load left
// them; no act shows anything. Its procedures read the database; those of other parts of the
// program the caller gives (none: the check passes, the calculation does nothing).
class ControlesSinVentana : public validacion::Vista, public validacion::Procedimientos {
public:
    ControlesSinVentana(datos::Base& base, const RespuestasFilas& r, const ModeloRespuestas& m,
                        const Casillas& cas)
        : base_(base), r_(r), m_(m), cas_(cas) {}

    QString formulario = QStringLiteral("0KZO");
    short modo = 1;  // a stored declaration opened
    // the other data controls' rows than the partners' (counted in their
    // working table), by name (none listed: none)
    std::map<QString, int> registros;
    std::function<void()> calcula113;
    std::function<bool(const QString&)> validaCorreo;
    std::function<bool()> vehiculosCuadran;
    // the financial statements' pages of SSTab3 shown and on (none: all)
    std::function<bool(int)> paginaEncendida;

    int Valor(const QString& nombre) const override;
    bool Habilitado(const QString&) const override { return true; }
    QString Texto(const QString& nombre) const override;
    bool Bloqueado(const QString&) const override { return false; }
    bool PestanaVisible(const QString& tira, int i) const override { return pagina(tira, i); }
    bool PestanaHabilitada(const QString& tira, int i) const override { return pagina(tira, i); }
    int PestanaActual(const QString&) const override { return 0; }
    int Registros(const QString& datos) const override;
    QString FormaPago() const override { return m_.FormaPago(); }
    QString Banco() const override { return r_.banco; }
    QString NumCheque() const override { return r_.numCheque; }
    QString Caption() const override { return QStringLiteral("Formulario ") + formulario; }
    short ModoApertura() const override { return modo; }
    QString RegistroPermitido() const override { return QStringLiteral("S"); }
    void setTab(const QString&, int) override {}
    void SetFocus(const QString&) override {}
    void PunteroNormal() override {}

    void Calcular113() override {
        if (calcula113) calcula113();
    }
    QString UIT() override;
    int CuentaMineras(const QString& tipo) override;
    bool BalanceConDatos() override;
    validacion::TotalesBalance TotalizaBalance() override;
    // the trial balance's cross-check, which only the full validation shows
    QStringList CalculaSaldos() override { return {}; }
    bool ValidaCorreo(const QString& correo) override {
        return !validaCorreo || validaCorreo(correo);
    }
    bool ValidaFecha(const QString& fecha, const QString& inferior,
                     const QString& superior) override;
    QString Detalle(int tabla, int casilla, int detalle) override;
    QString SistemaArrastre() override { return r_.sistemaArrastre108; }
    datos::Base& Base() override { return base_; }
    QString UITPeriodo() override { return UIT(); }
    QString MensajeVehiculos(const QString&) override;
    bool cntVehVal() override { return !vehiculosCuadran || vehiculosCuadran(); }
    bool DatosTipoDoc(const QString& codigo, const QString& numero) override;
    bool ValidaRuc(const QString& ruc) override;

private:
    bool pagina(const QString& tira, int i) const {
        return tira != QLatin1String("SSTab3") || !paginaEncendida || paginaEncendida(i);
    }
    datos::Base& base_;
    const RespuestasFilas& r_;
    const ModeloRespuestas& m_;
    const Casillas& cas_;
};

}  // namespace declaracion
