#include "formulario/declaracion/logica/sin_ventana.h"

#include "formulario/declaracion/logica/transiciones.h"

namespace declaracion {

void LlenaRespuestas(ModeloRespuestas& m, ModeloIdentificacion& id, const CargaCasillas& carga,
                     const QString& razon) {
    RespuestasDeCarga(m, carga, razon);
    ReproduceCarga(m, id);
}

void LlenaRespuestas(ModeloRespuestas& m, const CargaCasillas& carga, const QString& razon) {
    ModeloIdentificacion id;
    LlenaRespuestas(m, id, carga, razon);
}

QString OrigenSinVentana::Componente(int casilla, int columna) const {
    return r_.detalle430 ? r_.detalle430(casilla, columna) : QString();
}

esquema::ContextoDeclaracion OrigenSinVentana::Declaracion() const {
    esquema::ContextoDeclaracion ctx =
        esquema::ContextoDeclaracion::Para(base_, clave_.ruc, clave_.periodo, clave_.formulario,
                                           clave_.historico ? clave_.correl : QString());
    ctx.DesdeHistorico = clave_.historico;
    return ctx;
}

mensajes::Respuesta SinVentana::Pregunta(const QString& texto, int estilo) {
    preguntas.emplace_back(texto, estilo);
    return mensajes::Caja{texto, QStringLiteral("-"), estilo}.respuestaDefecto();
}

}  // namespace declaracion
