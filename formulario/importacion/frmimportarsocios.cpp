/*
 * Imports the partners through the shared window, adding a cap on how many are accepted. The
 * launcher's count arrives as text and is kept up to date after each run, while the cap itself is
 * built from the database and the declaration's key.
 */
#include "formulario/importacion/frmimportarsocios.h"

#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/importacion/modos.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/objetos.h"

frmImportarSocios::frmImportarSocios(QWidget* padre) : MarcoImportacion(padre) {
    setObjectName("frmImportarSocios");
}

void frmImportarSocios::RecibeEntradas(const despachador::Valores& valores) {
    sRegActuales = int(texto::Val(valores.texto(QStringLiteral("SociosRegistrados"))));
}

void frmImportarSocios::TrasImportar(const importacion::Resultado& r) {
    // A failed run is rolled back but still carries the counts it had reached, so adding them
    // without this test would include partners that were not stored.
    if (r.fin == importacion::Resultado::Fin::Terminada) sRegActuales += r.cuentas.adicionados;
}

const importacion::Modo* frmImportarSocios::modo() const { return &importacion::ModoSocios(); }

bool frmImportarSocios::Form_Load() {
    if (!PreparaVentana()) return false;
    HelpContextID = 1072;
    return true;
}

void frmImportarSocios::Form_Activate() { HelpContextID = 1072; }

std::function<bool(const importacion::Veredicto&, const importacion::Cuentas&)>
frmImportarSocios::limite() {
    // The import asks this of each accepted line before writing it, and the first refusal ends the
    // reading.
    return importacion::LimiteSocios(
        estado::Base(),
        {texto::Trim(Contexto.RucDeclarante), estado::Ejercicio, estado::Formulario, QString()},
        kMaximo);
}

void frmImportarSocios::MuestraFinal(const importacion::Resultado& r) {
    // Reaching the limit still commits the lines before it, so this notice is followed by the
    // usual result: a second message or the report.
    if (r.limitada)
        mensajes::MsgBox("Solo deben registrarse los 100 principales socios",
                         mensajes::vbExclamation, Titulo());
    if (r.cuentas.rechazados == 0 && r.cuentas.modificados == 0 && r.cuentas.cortadas == 0)
        mensajes::MsgBox("Carga satisfactoria ", mensajes::vbInformation, Titulo());
    else
        objetos::AbreVistaPrevia(r.archivoSpool, "Vprevia");
}
