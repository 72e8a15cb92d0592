#pragma once
// The window both import dialogs share: the folder and file pickers, the
// counts of the last import with its progress bar, and the two buttons. The
// dialogs say which mode they import and what they do at the end; the scan
// itself is importacion::ImportarArchivo.
#include <QString>
#include <functional>

#include "formulario/controles/ventana.h"
#include "formulario/importacion/importador.h"

namespace controles {
class BarraProgreso;
class BotonComando;
class Etiqueta;
class ListaArchivos;
class ListaCarpetas;
class Marco;
class SelectorCarpeta;
}  // namespace controles

namespace importacion {

class MarcoImportacion : public controles::Ventana {
    Q_OBJECT
public:
    explicit MarcoImportacion(QWidget* padre = nullptr);

    void Drive1_Change();
    void DirDirectorio_Change();
    void cmdTransferir_Click();
    void cmCancelar_Click();

    controles::Marco* Frame1;
    controles::SelectorCarpeta* Drive1;
    controles::ListaCarpetas* DirDirectorio;
    controles::ListaArchivos* flFiles;
    controles::Marco* Frame2;
    controles::Etiqueta* Label1;
    controles::Marco* Frame3;
    controles::Etiqueta* lblTransferidos;
    controles::Etiqueta* lblRechazados;
    controles::Etiqueta* lblModificados;
    controles::BarraProgreso* prgAvance;
    controles::BotonComando* cmdTransferir;
    controles::BotonComando* cmCancelar;

    // How the spreadsheet's reader runs (tests give a stand-in program); the
    // wait is always the window's own.
    LimitesLector limitesLector{};

protected:
    // The mode's row and the casilla of its file names; nullptr: nothing to
    // import (an unknown mode).
    virtual const Modo* modo() const = 0;
    virtual QString casilla() const = 0;
    // What follows a scan that ran (its result shown already).
    virtual void TrasImportar(const Resultado& r) = 0;
    // The end of a scan that ran to its end: the box or the preview.
    virtual void MuestraFinal(const Resultado& r) = 0;
    virtual QString uit() const { return QString(); }
    // A limit on the accepted lines of a run, asked for as the run starts
    // (none: no limit).
    virtual std::function<bool(const Veredicto&, const Cuentas&)> limite() { return {}; }

    // The pickers on the root folder, the caption and the file pattern.
    bool PreparaVentana();
    Resultado ImportarArchivo();
    QString Titulo() const;

private:
    void muestraCuentas(const Cuentas& c);
    // The reader's wait: the window stays responsive under a modal progress
    // box whose Cancelar gives the reading up; Transferir is off meanwhile.
    FinEspera esperaLector(QProcess& lector, int milisegundos);
    QString unidad_;
};

}  // namespace importacion
