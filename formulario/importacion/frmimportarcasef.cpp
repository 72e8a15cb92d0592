/*
 * Supplies the shared import window with what the casilla detail needs: its mode, the UIT read
 * while loading, and the closing message. The UIT is read after the window is prepared, and a
 * database error there is shown and ends the load with false.
 */
#include "formulario/importacion/frmimportarcasef.h"

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "formulario/importacion/modos.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/objetos.h"

frmImportarCasEF::frmImportarCasEF(QWidget* padre) : MarcoImportacion(padre) {
    setObjectName("frmImportarCasEF");
}

const importacion::Modo* frmImportarCasEF::modo() const {
    return &importacion::ModoCasillaDetalle();
}

bool frmImportarCasEF::Form_Load() {
    if (!PreparaVentana()) return false;
    // LeeUITEjercicio: the last '404' year not after the tax year.
    try {
        // A blank answer becomes "0", so uit() does not hand on an empty text.
        const QString uit = parametros::ObtieneUIT(estado::Base(), estado::Ejercicio);
        UIT = uit.isEmpty() ? QStringLiteral("0") : uit;
    } catch (const datos::ErrorBase& e) {
        mensajes::MsgBox("Error Número " + QString::number(e.numero()) + " - " + e.descripcion(),
                         mensajes::vbCritical, Titulo());
        return false;
    }
    HelpContextID = 1057;
    return true;
}

void frmImportarCasEF::Form_Activate() { HelpContextID = 1057; }

void frmImportarCasEF::MuestraFinal(const importacion::Resultado& r) {
    // An empty file also ends normally in this mode with every count at zero, and then neither
    // branch shows anything.
    if (r.cuentas.rechazados > 0 || r.cuentas.modificados > 0 || r.cuentas.cortadas > 0)
        objetos::AbreVistaPrevia(r.archivoSpool, "Vprevia");
    else if (r.cuentas.adicionados > 0)
        mensajes::MsgBox("Carga satisfactoria.", mensajes::vbExclamation, Titulo());
}
