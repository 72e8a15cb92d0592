#pragma once
// The trial-balance import dialog: the folder of the file, the expected file
// listed, "&Aceptar" running the import (balance::ImportaBalance) with the
// counts shown as it goes, "&Salir" closing it (and ending a run, which then
// changes nothing).
//
// Opened by the declaration form through the dispatcher, key
// "frmTransferencia", with the taxpayer's name (RazonSocial); the taxpayer
// number is the Contexto's RucDeclarante and the plan estado::PlanContable.
#include "formulario/controles/botones.h"
#include "formulario/controles/carpetas.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/ventana.h"
#include "formulario/shell/despachador.h"

namespace balance {

class frmTransferencia : public controles::Ventana, public despachador::ConEntradas {
    Q_OBJECT
public:
    explicit frmTransferencia(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    controles::SelectorCarpeta* Drive1 = nullptr;
    controles::ListaCarpetas* DirDirectorio = nullptr;
    controles::ListaArchivos* flFiles = nullptr;
    controles::BotonComando* cmdTransferir = nullptr;
    controles::BotonComando* cmCancelar = nullptr;
    controles::Etiqueta* lblTransferidos = nullptr;
    controles::Etiqueta* lblRechazados = nullptr;

    QString RucReporte;
    QString RazonSocialReporte;
    QString RutaImportacion;
    QString ArchivoErrores;
    bool EnProceso = false;
    bool Cancelado = false;

    // The file's name: form code, taxpayer, year and ".TXT".
    QString NombreArchivo() const;

    void Drive1_Change();
    void DirDirectorio_Change();
    void cmCancelar_Click();
    void cmdTransferir_Click();

protected:
    bool Form_Load() override;

private:
    void construye();
    // The run; true when it went through the whole file.
    bool Transferencia(int& transferidos, int& rechazados);
    void ReiniciaEtiquetas();
    void Errores_Transferencia(int numero, const QString& descripcion);
};

}  // namespace balance
