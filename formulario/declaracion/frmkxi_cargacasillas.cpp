// The stored box values of an opened declaration back into the form: the
// box model reads each row (carga_casillas.h), the form applies what the row
// puts outside the boxes at once; then the header's payment data.
#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/carga_casillas.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace declaracion {

ClaveCasillas FrmKXI::claveCasillas(const QString& ruc) const {
    const bool historico = DesdeHistorico();
    return {texto::Trim(ruc), estado::Ejercicio, estado::Formulario, historico,
            historico ? Correlativo() : QString()};
}

void FrmKXI::aplicaCarga(const CargaCasillas& c) {
    if (c.calcula505) Calcular505_138y139();
    for (const auto& [n, v] : c.identificacion) ValoresIdentificacion[n] = v;
    for (const auto& [n, v] : c.correo) CorreoCasillas[n] = v;
    if (auto it = c.opciones.find(QStringLiteral("OptRectifica")); it != c.opciones.end())
        if (auto* o = Opciones(it->first)) (*o)[it->second]->setValue(true);
    for (const auto& [nombre, valor] : c.verificaciones)
        if (auto* k = Control<controles::CasillaVerificacion>(nombre)) k->setValue(valor);
    for (const auto& [nombre, codigo] : c.listas)
        if (auto* l = Control<controles::ListaDesplegable>(nombre))
            llenado::SeleccionaComboDer(*l, codigo, 1);
    if (c.ubigeoCodigoZona) estado::UbigeoCodigoZona = *c.ubigeoCodigoZona;
    for (const auto& [nombre, t] : c.textos)
        if (auto* k = Control<controles::CajaTexto>(nombre)) k->setText(t);
    if (c.formaPago) FormaDePagoQVR1.formapago = *c.formaPago;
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
        if (auto* m = Control<controles::CajaTexto>(QStringLiteral("txtmail")))
            m->setText(ValoresIdentificacion[580] + ValoresIdentificacion[581] +
                       ValoresIdentificacion[582]);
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
