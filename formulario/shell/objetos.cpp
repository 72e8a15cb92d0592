/*
 * Creates windows by class name, hands them their input through Contexto and shows them modally
 * or, for direct printing, not at all. The chooser and preview are deleted before returning, while
 * the declaration form is kept until a later call replaces it.
 */
#include "formulario/shell/objetos.h"

#include <QPointer>
#include <QtDebug>

#include "formulario/impresion/lector_marcas.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"

namespace objetos {

namespace {
// The declaration form of the last call (it may have released itself).
QPointer<controles::Ventana> ultimaDeclaracion;
}  // namespace

bool AbreDeclaracion(short Modo, const QVariantList& Parametros) {
    if (Modo == 1) {
        // The size is tested before entry 2 is read. Three entries suffice when the flag is false;
        // with true, five are needed and three are refused.
        const bool enviada = Parametros.size() > 2 && Parametros.at(2).toBool();
        const qsizetype necesarias = enviada ? 5 : 3;
        if (Parametros.size() < necesarias) {
            qWarning("AbreDeclaracion: %lld parámetros dados, %lld necesarios",
                     static_cast<long long>(Parametros.size()), static_cast<long long>(necesarias));
            return false;
        }
    }
    controles::Ventana* form = ventanas::Crea("FrmKXI");
    if (!form) return false;
    // The old form goes only once its replacement exists, so a failed call leaves it in place. If
    // it already destroyed itself, this deletes null.
    delete ultimaDeclaracion.data();
    ultimaDeclaracion = form;
    estado::FrmDeclaracion = form;
    controles::ContextoDialogo& c = form->Contexto;
    c.ModoApertura = Modo;
    if (Modo == 1) {
        c.RucDeclarante = Parametros.at(0).toString();
        c.RazonSocial = Parametros.at(1).toString();
        c.DesdeHistorico = Parametros.at(2).toBool();
        if (c.DesdeHistorico) {
            c.Correlativo = Parametros.at(3).toString();
            c.ControlEnvio = Parametros.at(4).toString();
        }
    }
    // Any result other than a failed load counts as success, including a cancelled form.
    return ventanas::MuestraModal(form) != controles::Ventana::kCargaFallida;
}

void AbreImpresion(bool Modo) {
    controles::Ventana* chooser = ventanas::Crea("FrmTipPrnR");
    if (!chooser) return;
    chooser->Contexto.ImprimirEnviadas = Modo;
    ventanas::MuestraModal(chooser);
    delete chooser;
}

void AbreVistaPrevia(const QString& Archivo, const QString& Modo) {
    controles::Ventana* vista = ventanas::Crea("frmPreview");
    if (!vista) return;
    vista->Contexto.RutaReportes = estado::RutaReportes;
    vista->Contexto.ArchivoSpool = Archivo;
    if (Modo == "Vprevia") {
        ventanas::MuestraModal(vista);
    } else if (auto* lector = dynamic_cast<impresion::LectorMarcas*>(vista)) {
        // Works on the hidden window, which is deleted right afterwards, so the reader must have
        // finished when it returns.
        lector->pDesencripta(Archivo, Modo);
    } else {
        qWarning("frmPreview no ofrece un lector de marcas");
    }
    delete vista;
}

}  // namespace objetos
