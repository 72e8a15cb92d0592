/*
 * Gives the frames' dialogs what they need from the program: the utility, parameter texts, the
 * opening of row editors, refusal messages and the value lists of grids. Both constructors hand
 * these over as callbacks, which read the context and the database when they run, not when the
 * dialog is built. Duenos and BaseDe give the registers their owner key and their database.
 */
#include "formulario/detalles/marco/registro.h"

#include "comun/esquema/clave.h"
#include "comun/parametros/parametros.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/grilla.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace detalles {

// Only the taxpayer, the period and the form are set here; the other parts of the key keep the
// defaults of ClaveDeclaracion. The period and form are those of the moment of the call.
datos::Fila Duenos(const QString& ruc) {
    esquema::ClaveDeclaracion clave;
    clave.docId = ruc;
    clave.periodo = estado::Ejercicio;
    clave.formulario = estado::Formulario;
    return clave.fila();
}

// A null pointer means the program's own database, so a register can be run on another one by
// giving it in the services.
datos::Base& BaseDe(datos::Base* base) { return base ? *base : estado::Base(); }

datos::Base& BaseDe(const controles::DialogoFila& dialogo) {
    return BaseDe(dialogo.servicios().base);
}

RegistroFila::RegistroFila(QWidget* padre) : controles::DialogoFila(padre) {
    estableceServicios({.util = estado::objUtilitario,
                        .textoParametro = [this](const QString& grupo, const QString& codigo) {
                            // Base() is asked on each call, so a database put in the services
                            // after construction is used here too.
                            return parametros::DescParam(Base(), grupo, codigo, 100, 1).trimmed();
                        }});
}

RegistroLista::RegistroLista(QWidget* padre) : RegistroLista(Nombres{}, padre) {}

// Both ways of building a list end here, so the services are set in one place.
RegistroLista::RegistroLista(const Nombres& nombres, QWidget* padre)
    : controles::DialogoLista(nombres, padre) {
    estableceServicios({.util = estado::objUtilitario,
                        .abreEditor =
                            [this](const Apertura& a) {
                                // The taxpayer and the correlative come from this list's context
                                // at the time the editor is opened; the rest comes from the
                                // request.
                                despachador::AbreFormulario({.Ruc = Contexto.RucDeclarante,
                                                             .Modo = a.accion,
                                                             .Clave = a.editor,
                                                             .Texto = a.texto,
                                                             .Casilla = a.casilla,
                                                             .DesdeHistorico = a.desdeHistorico,
                                                             .Correlativo = Contexto.Correlativo,
                                                             .Parametros = a.parametros});
                            },
                        .rehusa = [this](const QString& texto) { Util().Mensaje(texto, "Error"); },
                        .cargaTablaParam =
                            [](controles::GrillaDatos& g, const QString& columna,
                               const QString& grupo, int inicio, int largo, bool numerico) {
                                llenado::CargaTablaParam(g, columna, grupo, inicio, largo, numerico,
                                                         true);
                            }});
}

}  // namespace detalles
