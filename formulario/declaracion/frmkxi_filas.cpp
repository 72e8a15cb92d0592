// The box rows of the open declaration: the writer's form members.
#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/puntero.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"

namespace declaracion {

bool FrmKXI::GrabaCasilla(const QString& casilla, const QString& valor, const QVariant& ruc,
                          const QVariant& periodo, DestinoCasilla destino) {
    controles::PunteroOcupado ocupado;
    return declaracion::GrabaCasilla(estado::Base(), casilla, valor, ruc, periodo,
                                     estado::Formulario, destino);
}

void FrmKXI::LimpiaCasillas(int cuenta, int c1, int c2, int c3, int c4, int c5, int c6, int c7,
                            int c8, int c9, int c10, int c11, int c12) {
    const int cajas[12] = {c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12};
    for (int i = 0; i < cuenta && i < 12; ++i) txtValor[cajas[i]].setText(QString());
}

void FrmKXI::GrabaCasillasParam(const QString& clave, const QString& ruc, const QString& periodo) {
    controles::PunteroOcupado ocupado;
    declaracion::GrabaCasillasParam(estado::Base(), clave, ruc, periodo, estado::Formulario);
}

double FrmKXI::ObtengoCasilla(const QVariant& casilla) {
    return declaracion::ObtengoCasilla(estado::Base(), casilla.toString(), RucDeclarante(),
                                       estado::Ejercicio, estado::Formulario);
}

}  // namespace declaracion
