// The stored box values of an opened declaration back into the form: the
// box model reads each row (carga_casillas.h), the form applies what the row
// puts outside the boxes at once; then the header's payment data.
#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/carga_casillas.h"
#include "formulario/shell/estado.h"

namespace declaracion {

ClaveCasillas FrmKXI::claveCasillas(const QString& ruc) const {
    const bool historico = DesdeHistorico();
    return {texto::Trim(ruc), estado::Ejercicio, estado::Formulario, historico,
            historico ? Correlativo() : QString()};
}

void FrmKXI::aplicaCarga(const CargaCasillas& c) {
    if (c.calcula505) Calcular505_138y139();
    for (const auto& [n, v] : c.correo) CorreoCasillas[n] = v;
    // before the location's text, whose change reads it
    if (c.ubigeoCodigoZona) estado::UbigeoCodigoZona = *c.ubigeoCodigoZona;
    // the widgets follow the model (frmkxi_modelo_respuestas.cpp)
    EscribeRespuestasDeCarga(respuestas, c);
    for (const CargaCasillas::Celda& d : c.detalles)
        (d.tabla464 ? estado::DetalleCasillas464 : estado::DetalleCasillas430)
            .Pon(d.fila, d.columna, d.valor);
    if (c.sistemaArrastre108) estado::SistemaArrastre108 = *c.sistemaArrastre108;
    if (c.casilla120) Casilla120Cargada = *c.casilla120;
}

bool FrmKXI::CargaDeclaracion() {
    const bool hay = LeeCasillasGuardadas(estado::Base(), claveCasillas(RucDeclarante()), casillas,
                                          [this](const CargaCasillas& c) { aplicaCarga(c); });
    if (hay) {
        respuestas.setTexto(
            ModeloRespuestas::Texto::Correo,
            ValoresIdentificacion[580] + ValoresIdentificacion[581] + ValoresIdentificacion[582]);
    }
    const auto pago =
        LeePagoGuardado(estado::Base(), claveCasillas(textoControl(QStringLiteral("txtNumRUC"))));
    if (pago && FormaDePagoQVR1.control) {
        if (pago->banco) FormaDePagoQVR1->setBanco(*pago->banco);
        FormaDePagoQVR1->setNumcheque(pago->numCheque);
    }
    return hay;
}

void FrmKXI::FormateaCasillas(const QString& casilla, const QString& valor) {
    CargaCasillas c;
    LeeCasillaGuardada(casillas, casilla, valor, DesdeHistorico(), c);
    aplicaCarga(c);
}

}  // namespace declaracion
