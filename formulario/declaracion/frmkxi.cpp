#include "formulario/declaracion/frmkxi.h"

namespace declaracion {

FrmKXI::FrmKXI(QWidget* padre) : controles::Ventana(padre) {
    setObjectName(QStringLiteral("FrmKXI"));
    construyeControles();
    construyePago();
    enlazaCasillas();
    conectaMotor();
    conectaGrabacion();
    conectaCancelar();
    conectaValidacion();
    conectaBalance();
    conectaLanzadores();
    conectaConcesiones();
    conectaEventos();
    conectaIdentificacion();
    conectaRespuestas();
    conectaSecciones();
}

FrmKXI::~FrmKXI() {
    // The widgets go before the model: nothing mirrors into a dead form.
    casillas.MuestraTexto = nullptr;
    casillas.MuestraAspecto = nullptr;
    casillas.Change = nullptr;
}

controles::FamiliaOpciones* FrmKXI::Opciones(const QString& nombre) const {
    auto it = familias_.find(nombre);
    return it == familias_.end() ? nullptr : it->second;
}

controles::ControlDatos* FrmKXI::Datos(const QString& nombre) const {
    auto it = datos_.find(nombre);
    return it == datos_.end() ? nullptr : it->second;
}

controles::ArregloBotones* FrmKXI::Botones(const QString& nombre) const {
    auto it = arreglosBotones_.find(nombre);
    return it == arreglosBotones_.end() ? nullptr : it->second;
}

void FrmKXI::EnfocaCasilla(int n) {
    const FilaCasilla* f = FilaDeCasilla(n);
    controles::CajaTexto* caja = cajasValor.elemento(n);
    if (!f || !caja) return;
    const QString tira = QString::fromLatin1(f->tira);
    if (tira == QLatin1String("SSTab1")) {
        SSTab1->setTab(f->pagina);
    } else if (auto* interior = Control<controles::Pestanas>(tira)) {
        // The inner strip's own page of SSTab1.
        for (QWidget* w = interior->parentWidget(); w; w = w->parentWidget()) {
            const int i = SSTab1->indexOf(w);
            if (i >= 0) {
                SSTab1->setTab(i);
                break;
            }
        }
        interior->setTab(f->pagina);
    }
    caja->setFocus(Qt::OtherFocusReason);
}

}  // namespace declaracion
