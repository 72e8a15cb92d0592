/*
 * Builds the import window and drives one import from the click to the final message.
 * PreparaVentana points the pickers at a starting folder and filters the files by the mode's
 * names. The click handler then runs ImportarArchivo, which gathers the request, calls the
 * importer, shows its outcome and hands the result to the derived dialog. The scan runs inside the
 * click handler, so progress is painted by force, and the wait for the workbook reader spins an
 * event loop of its own. `unidad_` holds the last folder that worked.
 */
#include "formulario/importacion/marcoimportacion.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/carpetas.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/listasimple.h"
#include "formulario/controles/puntero.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/modos.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/validaciones.h"

namespace importacion {

namespace {

// Returns its argument with its own type, so that a control is created, named and stored in one
// expression.
template <class T>
T* Nombrado(T* control, const char* nombre) {
    control->setObjectName(nombre);
    return control;
}

}  // namespace

MarcoImportacion::MarcoImportacion(QWidget* padre) : Ventana(padre) {
    using namespace controles;
    Frame1 = Nombrado(new Marco("Directorio :", this), "Frame1");
    Drive1 = new SelectorCarpeta(Frame1, "Drive1");
    DirDirectorio = new ListaCarpetas(Frame1, "DirDirectorio");
    flFiles = new ListaArchivos(Frame1, "flFiles");
    Frame2 = Nombrado(new Marco(QString(), this), "Frame2");
    Label1 = Nombrado(
        new Etiqueta("Seleccione la unidad y el directorio desde el que se desea importar la "
                     "información :",
                     Frame2),
        "Label1");
    Frame3 = Nombrado(new Marco("Resultados de la Importación", this), "Frame3");
    lblTransferidos =
        Nombrado(new Etiqueta("0          Registros Transferidos", Frame3), "lblTransferidos");
    lblRechazados =
        Nombrado(new Etiqueta("0          Registros Rechazados", Frame3), "lblRechazados");
    lblModificados =
        Nombrado(new Etiqueta("0          Registros Modificados", Frame3), "lblModificados");
    prgAvance = Nombrado(new BarraProgreso(Frame3), "prgAvance");
    cmdTransferir = Nombrado(new BotonComando("&Aceptar", this), "cmdTransferir");
    cmCancelar = Nombrado(new BotonComando("&Salir", this), "cmCancelar");
    cmCancelar->setCancel(true);  // Escape leaves as Salir does

    connect(Drive1, &SelectorCarpeta::Change, this, &MarcoImportacion::Drive1_Change);
    connect(DirDirectorio, &ListaCarpetas::Change, this, &MarcoImportacion::DirDirectorio_Change);
    connect(cmdTransferir, &BotonComando::Click, this, &MarcoImportacion::cmdTransferir_Click);
    connect(cmCancelar, &BotonComando::Click, this, &MarcoImportacion::cmCancelar_Click);

    auto* listas = new QGridLayout(Frame1);
    // the folder box across both lists, so that a long path shows whole
    listas->addWidget(Drive1, 0, 0, 1, 2);
    listas->addWidget(DirDirectorio, 1, 0);
    listas->addWidget(flFiles, 1, 1);
    (new QVBoxLayout(Frame2))->addWidget(Label1);
    auto* cuentas = new QVBoxLayout(Frame3);
    cuentas->addWidget(lblTransferidos);
    cuentas->addWidget(lblRechazados);
    cuentas->addWidget(lblModificados);
    cuentas->addWidget(prgAvance);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdTransferir);
    botones->addWidget(cmCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Frame2);
    capa->addWidget(Frame1, 1);
    capa->addWidget(Frame3);
    capa->addLayout(botones);
    // Comes after the layouts, since the size hint is worked out from them; the window opens at
    // 560 by 430 or larger if its contents ask for more.
    resize(QSize(560, 430).expandedTo(sizeHint()));
}

QString MarcoImportacion::Titulo() const { return windowTitle(); }

// Kept apart from the constructor because modo() and casilla() are pure virtual and have no
// override to call until the derived dialog is being built. A false result means there is no mode,
// and ImportarArchivo must not be run then, as it dereferences modo().
bool MarcoImportacion::PreparaVentana() {
    const Modo* m = modo();
    if (!m) return false;
    // The last import's folder, else the suite's import folder, else home:
    // a Linux machine has no drive of the program.
    const QString raiz = controles::CarpetaInicialImportacion(estado::RutaSistema);
    unidad_ = raiz;
    Drive1->setDrive(raiz);
    DirDirectorio->setPath(raiz);
    flFiles->setPath(raiz);
    const QString ruc = Contexto.RucDeclarante;
    // Both names joined by ";", so the list offers the text file and the workbook of this
    // declarant and form.
    flFiles->setPattern(NombreTexto(*m, estado::Formulario, ruc, casilla()) + ";" +
                        NombreLibro(*m, estado::Formulario, ruc, casilla()));
    setWindowTitle(Caption(*m, casilla()));
    return true;
}

void MarcoImportacion::Drive1_Change() {
    try {
        DirDirectorio->setPath(Drive1->Drive());
        // Reached only when the list took the folder. If setPath throws, `unidad_` still holds the
        // previous folder and the handler puts the box back on it.
        unidad_ = Drive1->Drive();
    } catch (const controles::ErrorRuta& e) {
        mensajes::MsgBox(QString::fromUtf8(e.what()), mensajes::vbOKOnly, Titulo());
        Drive1->setDrive(unidad_);
    }
}

void MarcoImportacion::DirDirectorio_Change() {
    flFiles->setPath(DirDirectorio->Path());
    // the folder box follows the list
    unidad_ = DirDirectorio->Path();
    Drive1->setDrive(unidad_);
}

void MarcoImportacion::cmdTransferir_Click() {
    if (flFiles->ListCount() == 0) {
        mensajes::MsgBox("En el directorio no existen archivos a importar.", mensajes::vbCritical,
                         Titulo());
        return;
    }
    // Done before the run, so the folder is remembered even when the import fails or is cancelled.
    controles::RecuerdaCarpetaImportacion(DirDirectorio->Path());
    const Resultado r = ImportarArchivo();
    // Called for every outcome, cancelled and failed runs included; the dialog has to look at
    // `r.fin` before it acts.
    TrasImportar(r);
}

void MarcoImportacion::cmCancelar_Click() { Descarga(); }

void MarcoImportacion::muestraCuentas(const Cuentas& c) {
    lblTransferidos->setCaption(QString::number(c.adicionados) + "  Registros Adicionados.");
    lblRechazados->setCaption(QString::number(c.rechazados) + "  Registros Rechazados.");
    lblModificados->setCaption(QString::number(c.modificados) + "  Registros Modificados.");
    // A total of 0 becomes 1, so that the bar does not get an empty range. The maximum goes first,
    // so that the value is set against this run's total.
    prgAvance->setMax(c.total > 0 ? c.total : 1);
    prgAvance->setValue(c.leidas);
    // Paints at once. An update() would wait for the event loop, which does not turn while the
    // scan is running.
    Frame3->repaint();
}

// Waits until the reader ends, the user cancels or the time runs out, whichever comes first, and
// says which. It does not stop the process itself: after Cancelado or Vencido that is left to the
// caller.
FinEspera MarcoImportacion::esperaLector(QProcess& lector, int milisegundos) {
    if (lector.state() == QProcess::NotRunning) return FinEspera::Terminado;
    FinEspera fin = FinEspera::Terminado;
    QEventLoop bucle;
    // A range from 0 to 0 shows a busy bar, as the reading has no known length.
    QProgressDialog dialogo(QString::fromUtf8("Leyendo el libro…"), QStringLiteral("Cancelar"), 0,
                            0, this);
    dialogo.setObjectName(QStringLiteral("dlgLeyendoLibro"));
    dialogo.setWindowTitle(Titulo());
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.setMinimumDuration(0);
    dialogo.setAutoClose(false);
    dialogo.setAutoReset(false);
    // Inside this function the name hides the window's limite() method.
    QTimer limite;
    limite.setSingleShot(true);
    // The loop is the receiver here and the context of the lambdas below, so these connections go
    // when it is destroyed and cannot touch `fin` after the return. `fin` keeps Terminado unless
    // one of the lambdas changes it.
    connect(&lector, &QProcess::finished, &bucle, &QEventLoop::quit);
    connect(&dialogo, &QProgressDialog::canceled, &bucle, [&] {
        fin = FinEspera::Cancelado;
        bucle.quit();
    });
    connect(&limite, &QTimer::timeout, &bucle, [&] {
        fin = FinEspera::Vencido;
        bucle.quit();
    });
    // The earlier state is restored at the end instead of simply enabling the button, in case it
    // was off already.
    const bool habilitado = cmdTransferir->isEnabled();
    cmdTransferir->setEnabled(false);
    {
        // the user needs the arrow to reach Cancelar
        controles::PunteroSuspendido flecha;
        limite.start(milisegundos);
        dialogo.show();
        // Asked again because a quit() before exec() has no effect: a reader that had already
        // ended would leave the loop waiting for the time limit.
        if (lector.state() != QProcess::NotRunning) bucle.exec();
    }
    cmdTransferir->setEnabled(habilitado);
    return fin;
}

Resultado MarcoImportacion::ImportarArchivo() {
    Resultado r;
    {
        // Lives in this inner block so that the busy pointer is gone before the message boxes
        // below.
        controles::PunteroOcupado ocupado;
        muestraCuentas({});
        Peticion p{
            .modo = *modo(),
            .carpeta = DirDirectorio->Path(),
            .seleccionado = flFiles->FileName(),
            .dueno = {Contexto.RucDeclarante, estado::Ejercicio, estado::Formulario, casilla()},
            .usuario = estado::UsuarioSistema,
            .rutaReportes = estado::RutaReportes,
            .uit = uit(),
            .valores = estado::ValoresImportados,
            .progreso = [this](const Cuentas& c) { muestraCuentas(c); },
            .admite = limite(),
            .lector = limitesLector};
        // Set after limitesLector has been laid in, so it replaces any wait given there.
        p.lector.espera = [this](QProcess& lector, int ms) { return esperaLector(lector, ms); };
        try {
            ConsultasBase consultas(estado::Base(), *estado::objUtilitario,
                                    comunes::ValidaDireccion);
            // The qualifier is needed: inside the class the bare name finds this method and not
            // the free function.
            r = importacion::ImportarArchivo(estado::Base(), consultas, p);
        } catch (const datos::ErrorBase& e) {
            r.fin = Resultado::Fin::Error;
            r.mensaje = "Error Número " + QString::number(e.numero()) + " - " + e.descripcion();
        }
    }
    using F = Resultado::Fin;
    // There is no default, so a new Fin value shows nothing until it gets a case here.
    switch (r.fin) {
        case F::Cancelada:
            break;
        case F::SinSeleccion:
            mensajes::MsgBox(r.mensaje, mensajes::vbInformation);
            break;
        case F::Formato:
        case F::CamposIncorrectos:
        case F::Vacio:
        case F::Error:
            // the run was undone whole: the scan's counts name rows no longer there
            muestraCuentas({});
            mensajes::MsgBox(r.mensaje, mensajes::vbCritical, Titulo());
            break;
        case F::Terminada:
            muestraCuentas(r.cuentas);
            MuestraFinal(r);
            break;
    }
    return r;
}

}  // namespace importacion
