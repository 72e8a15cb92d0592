#include "formulario/controles/marco/dialogo_lista.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

#include "comun/mensajes/mensajes.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/puntero.h"

namespace controles {

DialogoLista::DialogoLista(const Nombres& nombres, QWidget* padre) : Ventana(padre) {
    dtaLista = new ControlDatos(this, nombres.datos);
    grdLista = new GrillaDatos(this, nombres.grilla);
    grdLista->setDataSource(dtaLista);
    cmdAccion = new ArregloBotones(nombres.botones, this);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(grdLista, 1);
    capa->addLayout(new QHBoxLayout);
    connect(cmdAccion, &ArregloBotones::Click, this, &DialogoLista::ejecuta);
    connect(dtaLista, &ControlDatos::Reposicionado, this, [this] { actualizaBotones(); });
    connect(grdLista, &GrillaDatos::DblClick, this, [this] {
        for (size_t i = 0; i < botones_.size(); ++i)
            if (botones_[i].deFila) {
                BotonComando* b = (*cmdAccion)[int(i)];
                if (b->isEnabled()) b->click();
            }
    });
    grdLista->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != vbKeyReturn) return;
        KeyAscii = 0;
        for (size_t i = 0; i < botones_.size(); ++i)
            if (botones_[i].deFila && (*cmdAccion)[int(i)]->isEnabled())
                (*cmdAccion)[int(i)]->click();
    };
}

void DialogoLista::defineConsulta(datos::Base* base, const QString& sql,
                                  const datos::Parametros& p) {
    dtaLista->setBase(base);
    dtaLista->setRecordSource(sql, p);
}

void DialogoLista::defineBotones(std::vector<Boton> botones) {
    botones_ = std::move(botones);
    auto* fila = qobject_cast<QHBoxLayout*>(layout()->itemAt(1)->layout());
    fila->addStretch(1);
    for (size_t i = 0; i < botones_.size(); ++i) {
        BotonComando* b = cmdAccion->agrega(int(i), botones_[i].caption, this);
        fila->addWidget(b);
        if (!botones_[i].escribe) PermiteEnSoloLectura(b);
    }
}

bool DialogoLista::Form_Load() {
    PunteroOcupado ocupado;
    Recarga();
    return true;
}

void DialogoLista::Form_Activate() { Recarga(); }

void DialogoLista::Recarga() {
    const int antes = dtaLista->AbsolutePosition();
    dtaLista->Refresh();
    grdLista->setEnabled(dtaLista->RecordCount() > 0 || SoloLectura());
    SeleccionaFila(antes);
}

void DialogoLista::SeleccionaFila(int posicion) {
    if (dtaLista->RecordCount() > 0)
        dtaLista->setAbsolutePosition(posicion < 0 ? 0
                                                   : qMin(posicion, dtaLista->RecordCount() - 1));
    actualizaBotones();
}

void DialogoLista::actualizaBotones() {
    const bool hayFila = dtaLista->AbsolutePosition() >= 0;
    for (size_t i = 0; i < botones_.size(); ++i) {
        const Boton& b = botones_[i];
        if (SoloLectura() && b.escribe) continue;  // the read-only rule holds them
        if (b.pideFila) (*cmdAccion)[int(i)]->setEnabled(hayFila);
    }
    if (SoloLectura()) AplicaSoloLectura();
}

void DialogoLista::ejecuta(int indice) {
    if (indice < 0 || size_t(indice) >= botones_.size()) return;
    const Boton& b = botones_[size_t(indice)];
    if (b.pideFila && dtaLista->AbsolutePosition() < 0) return;
    if (b.accion) b.accion();
    if (isVisible()) Recarga();
}

bool DialogoLista::ConfirmaYElimina(const Confirmacion& c, const std::function<void()>& elimina) {
    if (mensajes::MsgBox(c.texto, c.estilo, c.titulo.isEmpty() ? windowTitle() : c.titulo) !=
        mensajes::vbYes)
        return false;
    elimina();
    return true;
}

QString DialogoLista::TextoFila(const QString& columna) const {
    return dtaLista->AbsolutePosition() < 0 ? QString() : dtaLista->Texto(columna);
}

int DialogoLista::FilaActual() const { return dtaLista->AbsolutePosition(); }

}  // namespace controles

namespace controles {
// Transitional: the register list's options are being written.
void DialogoLista::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
}
}  // namespace controles
