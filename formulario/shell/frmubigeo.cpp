/*
 * Lets the user pick a location and exchanges it with the caller through the shell's state instead
 * of through arguments. Form_Load seeds the picker from the variables of the current mode, and
 * cmdAccion_Click writes the pick back before unloading. UbigeoDireccion selects the mode and is
 * read at both moments, so it has to keep its value while the window is open.
 */
#include "formulario/shell/frmubigeo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/mensajes/mensajes.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/ubigeo.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/conexion.h"
#include "formulario/shell/estado.h"

frmUbigeo::frmUbigeo(QWidget* padre) : Ventana(padre) {
    setObjectName("frmUbigeo");
    setWindowTitle(" ");
    // The picker fills its departments as it is made.
    comunes::InstalaConsultaUbigeo();
    UbigeoQVR1 = new controles::UbigeoQVR(this, "UbigeoQVR1");
    cmdAccion = new controles::ArregloBotones("cmdAccion", this);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAccion->agrega(0, "&Aceptar", this));
    botones->addWidget(cmdAccion->agrega(1, "&Cancelar", this));
    connect(cmdAccion, &controles::ArregloBotones::Click, this, &frmUbigeo::cmdAccion_Click);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(UbigeoQVR1);
    capa->addLayout(botones);
}

bool frmUbigeo::Form_Load() {
    if (estado::UbigeoDireccion) {
        UbigeoQVR1->setCodigoubigeo(estado::UbigeoCodigo);
        return true;
    }
    // Zones "1" and "2" differ in which of the first two mask positions is set; any other value
    // leaves the picker's zone settings as they were built.
    const QString zona = estado::UbigeoZona;
    if (zona == "1" || zona == "2") {
        const QString mascara = zona == "1" ? "1000000000" : "0100000000";
        UbigeoQVR1->setZonafrontera(mascara);
        UbigeoQVR1->setRegionamazonia(mascara);
        UbigeoQVR1->setSelfrontera("A");
        UbigeoQVR1->setSelamazonia(zona == "1" ? "T" : "A");
    }
    // Set after the zone settings; an empty code is not passed on, so the picker keeps its initial
    // state.
    if (!estado::UbigeoCodigoZona.isEmpty()) UbigeoQVR1->setCodigoubigeo(estado::UbigeoCodigoZona);
    return true;
}

void frmUbigeo::cmdAccion_Click(int Index) {
    // Every index but 0 leaves without writing to the shell's state.
    if (Index != 0) {
        Descarga();
        return;
    }
    const QString codigo = UbigeoQVR1->codigoubigeo();
    if (codigo.isEmpty()) {
        // The caller's code stays: its code box and its label keep agreeing.
        mensajes::MsgBox(comunes::MensajeError(39), mensajes::vbCritical, windowTitle());
        return;
    }
    // Only address mode hands back the description as well; zone mode returns the code alone.
    if (estado::UbigeoDireccion) {
        estado::UbigeoCodigo = codigo;
        estado::UbigeoDescripcion = UbigeoQVR1->descripcionubigeo();
    } else {
        estado::UbigeoCodigoZona = codigo;
    }
    Descarga();
}
