// The box rows of the open declaration: the writer's form members.
#include <QStringList>
#include <cmath>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/grabacion_casillas.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"

namespace declaracion {

bool FrmKXI::GrabaCasilla(const QString& casilla, const QString& valor, const QVariant& ruc,
                          const QVariant& periodo, DestinoCasilla destino) {
    controles::PunteroOcupado ocupado;
    return declaracion::GrabaCasilla(estado::Base(), casilla, valor, ruc, periodo,
                                     estado::Formulario, destino);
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

// ---------------------------------------------------- the save's box rows

namespace declaracion {

QString FrmKXI::textoControl(const QString& nombre) const {
    if (auto* t = Control<controles::CajaTexto>(nombre)) return t->Text();
    if (auto* l = Control<controles::ListaDesplegable>(nombre)) return l->Text();
    return QString();
}

RespuestasFilas FrmKXI::respuestasFilas() const {
    RespuestasFilas r;
    r.ruc = rucGrabacion_;
    r.ejercicio = estado::Ejercicio;
    r.sistemaArrastre108 = estado::SistemaArrastre108;
    if (FormaDePagoQVR1.control) {
        r.numCheque = FormaDePagoQVR1->numcheque();
        r.banco = FormaDePagoQVR1->banco();
    }
    auto* m = Marco(QStringLiteral("FrameArrastre2005"));
    r.arrastre2005 = m && controles::VisiblePropio(m);
    r.detalle464 = [](int f, int c) { return estado::DetalleCasillas464(f, c); };
    r.detalle430 = [](int f, int c) { return estado::DetalleCasillas430(f, c); };
    return r;
}

}  // namespace declaracion

namespace declaracion {

std::optional<Guardable> FrmKXI::guardable() const {
    if (Cargando) return std::nullopt;
    datos::Base& base = estado::Base();
    RespuestasFilas r = respuestasFilas();
    r.ruc = rucDeGrabacion();
    Guardable g;
    // the save's list, which the load gives ListaCasillas
    g.filas = FilasDeMontos(casillas, CasillasDeLista(), RectificacionDe(respuestas));
    // a box shown in parentheses holds its amount without the sign, in
    // either of its forms
    for (FilaDet& f : g.filas)
        if (Casillas::EnParentesis(f.casilla.toInt()) && texto::EsNumerico(f.valor))
            f.valor = texto::NumeroATexto(std::fabs(texto::Monto(f.valor)));
    FilasFijas fijas = FilasDeRespuestas(base, estado::Formulario, casillas, r, respuestas);
    for (auto* parte : {&fijas.antes, &fijas.despues})
        g.filas.insert(g.filas.end(), parte->begin(), parte->end());
    // each value as the writer stores it: a box's edit and display forms,
    // or a sign its look adds, are one stored value
    for (FilaDet& f : g.filas)
        f.valor = texto::ValorVacio(f.valor)
                      ? QString()
                      : ValorFilaCasilla(f.casilla, f.valor, DestinoCasilla::Declaracion);
    return g;
}

datos::Base* FrmKXI::baseMarca() { return &estado::Base(); }

}  // namespace declaracion
