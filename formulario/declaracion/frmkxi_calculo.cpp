// The box calculations' view of the form, over its widgets and services.
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"

namespace declaracion {

bool FrmKXI::EntornoCalculo::Opcion(const char* familia, int indice) const {
    return f_.opcion(familia, indice);
}

QString FrmKXI::EntornoCalculo::Identificacion(int casilla) const {
    auto it = f_.ValoresIdentificacion.find(casilla);
    return it == f_.ValoresIdentificacion.end() ? QString() : it->second;
}

QString FrmKXI::EntornoCalculo::CodigoBeneficio() const {
    auto* l = f_.Control<controles::ListaDesplegable>(QStringLiteral("cboBeneficiosTrib"));
    return l ? texto::Trim(texto::Right(l->Text(), 10)) : QString();
}

bool FrmKXI::EntornoCalculo::PaginaAmazonia() const { return f_.SSTab2->TabEnabled(4); }

QString FrmKXI::EntornoCalculo::ImpuestoSector(calculo::Sector s) const {
    return f_.textoControl(s == calculo::Sector::Mineria ? "txtTotalImpuestoRenta"
                                                         : "txtTotalHidrocar");
}

bool FrmKXI::EntornoCalculo::AbiertoPorSi() const { return f_.abiertoPorSi(); }

bool FrmKXI::EntornoCalculo::CondicionRectifica() const { return f_.condicionRectifica(); }

bool FrmKXI::EntornoCalculo::Cargando() const { return f_.Cargando; }

QString FrmKXI::EntornoCalculo::Componente(int casilla, int columna) const {
    return estado::DetalleCasillas430(casilla, columna);
}

esquema::ContextoDeclaracion FrmKXI::EntornoCalculo::Declaracion() const {
    esquema::ContextoDeclaracion ctx = esquema::ContextoDeclaracion::Para(
        estado::Base(), texto::Trim(f_.RucDeclarante()), estado::Ejercicio, estado::Formulario,
        f_.DesdeHistorico() ? f_.Correlativo() : QString());
    // The form's flag, as its history tables are chosen by it, even for a
    // sent declaration opened without its correlative.
    ctx.DesdeHistorico = f_.DesdeHistorico();
    return ctx;
}

bool FrmKXI::EntornoCalculo::DesdeHistorico() const { return f_.DesdeHistorico(); }

mensajes::Respuesta FrmKXI::EntornoCalculo::Pregunta(const QString& texto, int estilo) {
    return mensajes::MsgBox(texto, estilo, f_.windowTitle());
}

void FrmKXI::EntornoCalculo::EnfocaAlSalir(int casilla) { f_.enfocaAlSalir(casilla); }

void FrmKXI::EntornoCalculo::Cede() { FrmKXI::Cede(); }

}  // namespace declaracion
