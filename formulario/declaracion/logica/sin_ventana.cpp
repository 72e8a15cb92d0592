#include "formulario/declaracion/logica/sin_ventana.h"

namespace declaracion {

void LlenaRespuestas(ModeloRespuestas& m, const CargaCasillas& carga, const QString& razon) {
    RespuestasDeCarga(m, carga, razon);
    // The Amazon page opens for a domiciled taxpayer who answered No to the
    // benefits, the stability agreement, the exoneration and the
    // non-taxability: the state the form's answer reactions leave it in
    // after a load. Those reactions switch the page in the order the answers
    // are given (the same answers in another order can leave it otherwise),
    // so it is the load's end state, not a rule of the answers.
    using calculo::SiNo;
    m.setPaginaAmazonia(m.Domiciliado() == SiNo::Si && m.Beneficio() == SiNo::No &&
                        m.ConvenioEstabilidad() == SiNo::No && m.Exonerado() == SiNo::No &&
                        m.Inafecto() == SiNo::No);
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
