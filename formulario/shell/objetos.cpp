#include "formulario/shell/objetos.h"

#include <QDialog>
#include <QPointer>
#include <QtDebug>

#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"

namespace objetos {

namespace {
// The declaration form of the last call (it may have released itself).
QPointer<QDialog> ultimaDeclaracion;
}  // namespace

bool AbreDeclaracion(short Modo, const QVariantList& Parametros) {
    if (Modo == 1) {
        const bool enviada = Parametros.size() > 2 && Parametros.at(2).toBool();
        const qsizetype necesarias = enviada ? 5 : 3;
        if (Parametros.size() < necesarias) {
            qWarning("AbreDeclaracion: %lld entries given, %lld needed",
                     static_cast<long long>(Parametros.size()), static_cast<long long>(necesarias));
            return false;
        }
    }
    QDialog* form = ventanas::Crea("FrmKXI");
    if (!form) return false;
    delete ultimaDeclaracion.data();
    ultimaDeclaracion = form;
    estado::FrmDeclaracion = form;
    ventanas::Pon(form, "ModoApertura", static_cast<int>(Modo));
    if (Modo == 1) {
        ventanas::Pon(form, "RucDeclarante", Parametros.at(0).toString());
        ventanas::Pon(form, "RazonSocial", Parametros.at(1).toString());
        ventanas::Pon(form, "DesdeHistorico", Parametros.at(2).toBool());
        if (form->property("DesdeHistorico").toBool()) {
            ventanas::Pon(form, "Correlativo", Parametros.at(3).toString());
            ventanas::Pon(form, "ControlEnvio", Parametros.at(4).toString());
        }
    }
    ventanas::MuestraModal(form);
    return true;
}

void AbreImpresion(bool Modo) {
    QDialog* chooser = ventanas::Crea("FrmTipPrnR");
    if (!chooser) return;
    ventanas::Pon(chooser, "ImprimirEnviadas", Modo);
    ventanas::MuestraModal(chooser);
    delete chooser;
}

void AbreVistaPrevia(const QString& Archivo, const QString& Modo) {
    QDialog* vista = ventanas::Crea("frmPreview");
    if (!vista) return;
    ventanas::Pon(vista, "ArchivoSpool", Archivo);
    if (Modo == "Vprevia") {
        ventanas::MuestraModal(vista);
    } else if (auto* lector = dynamic_cast<LectorMarcas*>(vista)) {
        lector->pDesencripta(Archivo, Modo);
    } else {
        qWarning("frmPreview offers no markup reader");
    }
    delete vista;
}

}  // namespace objetos
