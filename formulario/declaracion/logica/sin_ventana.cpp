/*
 * Answers from loaded rows, the models and the database what a calculation or a validation would
 * otherwise ask of the form's widgets. LlenaRespuestas goes first, since ControlesSinVentana takes
 * its list codes and payment form from the model it fills. OrigenSinVentana and
 * ControlesSinVentana keep references and read through them at each call, so a later change in the
 * rows, the boxes or the model shows in the next answer, and those objects must outlive them.
 * SinVentana stands in for the person and never waits for one.
 */
#include "formulario/declaracion/logica/sin_ventana.h"

#include "comun/datos/datos.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/declaracion/logica/balance/totales.h"
#include "formulario/declaracion/logica/grabacion_declaracion.h"
#include "formulario/declaracion/logica/transiciones.h"
#include "formulario/declaracion/logica/validacion_consultas.h"

namespace declaracion {

void LlenaRespuestas(ModeloRespuestas& m, ModeloIdentificacion& id, const CargaCasillas& carga,
                     const QString& razon) {
    // ReproduceCarga is not given `carga`, so what it needs of the load must already be in `m`
    // when it runs.
    RespuestasDeCarga(m, carga, razon);
    ReproduceCarga(m, id);
}

// For callers that need only the answers: the identification the transitions switch is dropped on
// return.
void LlenaRespuestas(ModeloRespuestas& m, const CargaCasillas& carga, const QString& razon) {
    ModeloIdentificacion id;
    LlenaRespuestas(m, id, carga, razon);
}

QString OrigenSinVentana::Componente(int casilla, int columna) const {
    return r_.detalle430 ? r_.detalle430(casilla, columna) : QString();
}

// The order number goes in only for a historical declaration; otherwise an empty one is passed,
// even if the key carries a number.
esquema::ContextoDeclaracion OrigenSinVentana::Declaracion() const {
    esquema::ContextoDeclaracion ctx =
        esquema::ContextoDeclaracion::Para(base_, clave_.ruc, clave_.periodo, clave_.formulario,
                                           clave_.historico ? clave_.correl : QString());
    ctx.DesdeHistorico = clave_.historico;
    return ctx;
}

// The question is recorded before it is answered, so `preguntas` keeps the order in which they
// were asked.
mensajes::Respuesta SinVentana::Pregunta(const QString& texto, int estilo) {
    preguntas.emplace_back(texto, estilo);
    return mensajes::Caja{texto, QStringLiteral("-"), estilo}.respuestaDefecto();
}

}  // namespace declaracion

namespace declaracion {

int ControlesSinVentana::Valor(const QString&) const { return 0; }

// Lists answer with their code, not with a visible item text. A name that matches nothing reads as
// empty, the same as a list with nothing chosen.
QString ControlesSinVentana::Texto(const QString& nombre) const {
    if (nombre == QLatin1String("CmbRuc") || nombre == QLatin1String("txtNumRUC")) return r_.ruc;
    if (nombre == QLatin1String("cboContador")) return texto::Trim(cas_.txtValor[687].Text());
    if (nombre == QLatin1String("cboTipDocRepLegal")) return texto::Trim(cas_.txtValor[225].Text());
    for (int l = 0; l < ModeloRespuestas::kListas; ++l)
        if (nombre == QLatin1String(ControlDe(ModeloRespuestas::Lista(l))))
            return m_.CodigoLista(ModeloRespuestas::Lista(l));
    return QString();
}

// Partners are counted in the database for this taxpayer, year and form; a name missing from
// `registros` counts 0.
int ControlesSinVentana::Registros(const QString& datos) const {
    if (datos == QLatin1String("dtaSocios"))
        return base_
            .escalar(QStringLiteral("SELECT COUNT(*) FROM TMPFKXESOCIOS WHERE tip_doc_d = 6 AND "
                                    "doc_id_d = ? AND periodo = ? AND formulario = ?"),
                     {r_.ruc, r_.ejercicio, formulario})
            .toInt();
    const auto it = registros.find(datos);
    return it == registros.end() ? 0 : it->second;
}

QString ControlesSinVentana::UIT() { return parametros::ObtieneUIT(base_, r_.ejercicio); }

int ControlesSinVentana::CuentaMineras(const QString& tipo) {
    return validacion::CuentaMineras(base_, tipo);
}

bool ControlesSinVentana::BalanceConDatos() { return balance::BalanceConDatos(base_); }

// The sums count from 0 and the validation's totals from 1: s[0] lands in t[1], and t[0] keeps its
// initial value.
validacion::TotalesBalance ControlesSinVentana::TotalizaBalance() {
    const balance::Totales s = balance::SumaColumnas(base_);
    validacion::TotalesBalance t{};
    for (size_t k = 0; k < s.size(); ++k) t[k + 1] = s[k];
    return t;
}

bool ControlesSinVentana::ValidaFecha(const QString& fecha, const QString& inferior,
                                      const QString& superior) {
    return utilitario::Utilitario().ValidaFecha(fecha, inferior, superior);
}

// Any table number other than 430 reads the 464 detail.
QString ControlesSinVentana::Detalle(int tabla, int casilla, int detalle) {
    const auto& f = tabla == 430 ? r_.detalle430 : r_.detalle464;
    return f ? f(casilla, detalle) : QString();
}

// The prefix is added only to a real notice, so an empty result still means there is nothing to
// report.
QString ControlesSinVentana::MensajeVehiculos(const QString&) {
    const QString aviso = AvisoGastosVehiculos(base_, r_.ruc, r_.ejercicio, formulario, m_);
    return aviso.isEmpty() ? QString() : QStringLiteral("Impuesto a la Renta : ") + aviso;
}

bool ControlesSinVentana::DatosTipoDoc(const QString& codigo, const QString& numero) {
    return parametros::DatosTipoDoc(base_, utilitario::Utilitario(), codigo, numero);
}

bool ControlesSinVentana::ValidaRuc(const QString& ruc) {
    return utilitario::Utilitario().ValidaRuc(ruc);
}

}  // namespace declaracion
