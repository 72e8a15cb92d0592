#include "formulario/declaracion/logica/sin_ventana.h"

#include "comun/texto/texto.h"

namespace declaracion {

bool RespuestasDeLaCarga::Opcion(const char* familia, int indice) const {
    return r_.Opcion(QString::fromLatin1(familia), indice);
}

QString RespuestasDeLaCarga::Identificacion(int casilla) const {
    const auto it = carga_.identificacion.find(casilla);
    return it == carga_.identificacion.end() ? QString() : it->second;
}

QString RespuestasDeLaCarga::CodigoBeneficio() const {
    return texto::Trim(texto::Right(r_.Texto(QStringLiteral("cboBeneficiosTrib")), 10));
}

// The Amazon page opens for a domiciled taxpayer who answered No to the
// benefits, the stability agreement, the exoneration and the
// non-taxability (the state the form's answer reactions leave it in).
bool RespuestasDeLaCarga::PaginaAmazonia() const {
    const auto no = [&](const char* f) { return Opcion(f, 0) && !Opcion(f, 1); };
    return Opcion("OptDomiciliado", 1) && no("OptBeneficiosTrib") && no("OptConvEstab") &&
           no("OptTipoCont") && no("OptInafectacion");
}

QString RespuestasDeLaCarga::ImpuestoSector(calculo::Sector s) const {
    const auto it = sectores.find(s);
    return it == sectores.end() ? QString() : it->second;
}

bool RespuestasDeLaCarga::AbiertoPorSi() const {
    return !r_.rectificacion.si || r_.rectificacion.renta == 1;
}

bool RespuestasDeLaCarga::CondicionRectifica() const {
    return r_.rectificacion.no || r_.rectificacion.renta == 1;
}

QString RespuestasDeLaCarga::Componente(int casilla, int columna) const {
    return r_.detalle430 ? r_.detalle430(casilla, columna) : QString();
}

esquema::ContextoDeclaracion RespuestasDeLaCarga::Declaracion() const {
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

QString SinVentana::TotalOculto(calculo::Oculto o) const {
    const auto it = ocultos.find(o);
    return it == ocultos.end() ? QString() : it->second;
}

}  // namespace declaracion
