/*
 * Runs one dialog for several import modes, chosen by the code its launcher hands in.
 * RecibeEntradas has to come before Form_Load, which already depends on that code. After a run,
 * the counts decide the flag handed back to the launcher, and the mode's own settings decide
 * whether the section is refreshed and the dialog closed.
 */
#include "formulario/importacion/frmimportargastopresent.h"

#include "comun/mensajes/mensajes.h"
#include "formulario/importacion/modos.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/objetos.h"

frmImportarGastoPresent::frmImportarGastoPresent(QWidget* padre) : MarcoImportacion(padre) {
    setObjectName("frmImportarGastoPresent");
    setWindowTitle("Importar Detalle de Gastos de Presentación");
    PonImportado(false);
}

void frmImportarGastoPresent::RecibeEntradas(const despachador::Valores& valores) {
    CasillaImportacion = valores.texto("CasillaImportacion");
    ModoImportacion = valores.texto("ModoImportacion");
    RefrescaSeccion = valores.refresca();
}

const importacion::Modo* frmImportarGastoPresent::modo() const {
    return importacion::BuscaModo(ModoImportacion);
}

bool frmImportarGastoPresent::Form_Load() {
    PonImportado(false);
    if (!PreparaVentana()) return false;
    // The annexes load what this import leaves, nothing older.
    if (ModoImportacion == "6" || ModoImportacion == "7") estado::ValoresImportados = {};
    HelpContextID = 1072;
    return true;
}

void frmImportarGastoPresent::Form_Activate() { HelpContextID = 3000; }

void frmImportarGastoPresent::MuestraFinal(const importacion::Resultado& r) {
    // The table is kept even when some lines were refused; the flag below tells the launcher
    // whether the run was free of refused, modified or cut lines.
    if (ModoImportacion == "6" || ModoImportacion == "7") estado::ValoresImportados = r.valores;
    if (r.cuentas.rechazados == 0 && r.cuentas.modificados == 0 && r.cuentas.cortadas == 0) {
        PonImportado(true);
        mensajes::MsgBox("Carga satisfactoria", mensajes::vbInformation, Titulo());
    } else {
        PonImportado(false);
        objetos::AbreVistaPrevia(r.archivoSpool, "Vprevia");
    }
}

void frmImportarGastoPresent::TrasImportar(const importacion::Resultado& r) {
    // The flag outlives a run, so a True left by an earlier import is withdrawn when a later one
    // is cancelled or fails.
    if (r.fin != importacion::Resultado::Fin::Terminada) PonImportado(false);
    // ModoImportacion must hold a code BuscaModo knows, since its settings are read from here on.
    const importacion::Modo* m = modo();
    // The section behind the dialog shows the rows before the dialog closes.
    if (m->refresca && RefrescaSeccion) RefrescaSeccion();
    if (m->cierra) Descarga();
}
