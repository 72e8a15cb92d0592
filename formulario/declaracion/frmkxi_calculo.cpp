// The box calculations' view of the form: the person at it (its message
// boxes and its focus) and the declaration it holds open. The answers they
// read are the form's answers model (frmkxi_modelo_respuestas.cpp).
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"

namespace declaracion {

bool FrmKXI::OrigenCalculo::Cargando() const { return f_.Cargando; }

QString FrmKXI::OrigenCalculo::Componente(int casilla, int columna) const {
    return estado::DetalleCasillas430(casilla, columna);
}

esquema::ContextoDeclaracion FrmKXI::OrigenCalculo::Declaracion() const {
    esquema::ContextoDeclaracion ctx = esquema::ContextoDeclaracion::Para(
        estado::Base(), texto::Trim(f_.RucDeclarante()), estado::Ejercicio, estado::Formulario,
        f_.DesdeHistorico() ? f_.Correlativo() : QString());
    // The form's flag, as its history tables are chosen by it, even for a
    // sent declaration opened without its correlative.
    ctx.DesdeHistorico = f_.DesdeHistorico();
    return ctx;
}

bool FrmKXI::OrigenCalculo::DesdeHistorico() const { return f_.DesdeHistorico(); }

mensajes::Respuesta FrmKXI::EntornoCalculo::Pregunta(const QString& texto, int estilo) {
    return mensajes::MsgBox(texto, estilo, f_.windowTitle());
}

void FrmKXI::EntornoCalculo::EnfocaAlSalir(int casilla) { f_.enfocaAlSalir(casilla); }
void FrmKXI::EntornoCalculo::DevuelveAlSalir(int casilla) { f_.enfocaAlSalir(casilla, true); }

void FrmKXI::EntornoCalculo::Cede() { FrmKXI::Cede(); }

}  // namespace declaracion
