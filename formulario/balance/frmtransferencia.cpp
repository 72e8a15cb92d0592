/*
 * Runs the dialog that imports a trial balance from a text file and reports the counts of lines
 * taken and rejected. RecibeEntradas stores the taxpayer's name and Form_Load the taxpayer number,
 * from which the expected file name follows. Folder changes end in DirDirectorio_Change, which
 * keeps RutaImportacion, the folder the import reads from. cmdTransferir_Click guards the run and
 * Transferencia packs the options, calls ImportaBalance and turns its outcome into messages.
 * During the run a progress callback processes events, so cmCancelar_Click can set Cancelado and
 * the next progress call asks the import to stop.
 */
#include "formulario/balance/frmtransferencia.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/carpetas.h"
#include "formulario/controles/puntero.h"
#include "formulario/declaracion/logica/balance/importacion_balance.h"
#include "formulario/shell/estado.h"

namespace balance {

using namespace mensajes;

namespace {
// Captions of an idle dialog, used when it is built and again by ReiniciaEtiquetas; a run replaces
// them with texts such as "2 Transferidos".
const char* kTransferidos = "0          Registros Transferidos";
const char* kRechazados = "0          Registros Rechazados";
}  // namespace

// Only builds the controls. The taxpayer number and the starting folder wait for Form_Load,
// because the caller fills Contexto after construction.
frmTransferencia::frmTransferencia(QWidget* padre) : controles::Ventana(padre) {
    setObjectName(QStringLiteral("frmTransferencia"));
    setWindowTitle(QStringLiteral("Importar"));
    HelpContextID = 1059;
    construye();
}

// Each control gets a Qt parent, directly or through its frame, so the dialog owns them all and
// nothing here is deleted by hand.
void frmTransferencia::construye() {
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new controles::Marco(
        QStringLiteral(
            "Seleccione el directorio donde se encuentra el archivo de datos a importar:"),
        this);
    marco->setObjectName(QStringLiteral("Frame1"));
    auto* lm = new QVBoxLayout(marco);
    auto* etiqueta = new controles::Etiqueta(QStringLiteral("Directorio :"), marco);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    lm->addWidget(etiqueta);
    Drive1 = new controles::SelectorCarpeta(marco, QStringLiteral("Drive1"));
    lm->addWidget(Drive1);
    auto* listas = new QHBoxLayout;
    DirDirectorio = new controles::ListaCarpetas(marco, QStringLiteral("DirDirectorio"));
    flFiles = new controles::ListaArchivos(marco, QStringLiteral("flFiles"));
    flFiles->setEnabled(false);  // display only
    listas->addWidget(DirDirectorio);
    listas->addWidget(flFiles);
    lm->addLayout(listas);
    raiz->addWidget(marco);

    auto* resultados =
        new controles::Marco(QString::fromUtf8("Resultados de la importación"), this);
    resultados->setObjectName(QStringLiteral("Frame2"));
    auto* lr = new QVBoxLayout(resultados);
    lblTransferidos = new controles::Etiqueta(kTransferidos, resultados);
    lblTransferidos->setObjectName(QStringLiteral("lblTransferidos"));
    lblRechazados = new controles::Etiqueta(kRechazados, resultados);
    lblRechazados->setObjectName(QStringLiteral("lblRechazados"));
    lr->addWidget(lblTransferidos);
    lr->addWidget(lblRechazados);
    raiz->addWidget(resultados);

    auto* botones = new QHBoxLayout;
    cmdTransferir = new controles::BotonComando(QStringLiteral("&Aceptar"), this);
    cmdTransferir->setObjectName(QStringLiteral("cmdTransferir"));
    cmCancelar = new controles::BotonComando(QStringLiteral("&Salir"), this);
    cmCancelar->setObjectName(QStringLiteral("cmCancelar"));
    cmCancelar->setCancel(true);  // Escape leaves as Salir does, cancelled
    botones->addStretch();
    botones->addWidget(cmdTransferir);
    botones->addWidget(cmCancelar);
    raiz->addLayout(botones);

    // The signals are tied to the dialog as context object, so Qt drops these connections when it
    // is destroyed.
    connect(Drive1, &controles::SelectorCarpeta::Change, this, [this] { Drive1_Change(); });
    connect(DirDirectorio, &controles::ListaCarpetas::Change, this,
            [this] { DirDirectorio_Change(); });
    connect(cmdTransferir, &controles::BotonComando::clicked, this,
            [this] { cmdTransferir_Click(); });
    connect(cmCancelar, &controles::BotonComando::clicked, this, [this] { cmCancelar_Click(); });
}

// Blanks around the name are cut, so " EMPRESA " is kept as "EMPRESA".
void frmTransferencia::RecibeEntradas(const despachador::Valores& valores) {
    RazonSocialReporte = texto::Trim(valores.texto(QStringLiteral("RazonSocial")));
}

// With form "0KZO", taxpayer "20100000001" and year "2018" it gives "0KZO201000000012018.TXT". It
// reads RucReporte, so it is complete only after Form_Load.
QString frmTransferencia::NombreArchivo() const {
    return estado::Formulario + RucReporte + estado::Ejercicio + ".TXT";
}

bool frmTransferencia::Form_Load() {
    controles::PunteroNormal();
    // The taxpayer of the open declaration, not the main window's status bar.
    RucReporte = texto::Trim(Contexto.RucDeclarante);
    // Must follow the assignment of RucReporte, or the pattern would lack the taxpayer number and
    // match no import file.
    flFiles->setPattern(NombreArchivo());
    // The last import's folder, else the suite's import folder, else home:
    // a Linux machine has no drive of the program.
    const QString raiz = controles::CarpetaInicialImportacion(estado::RutaSistema);
    Drive1->setDrive(raiz);
    DirDirectorio->setPath(raiz);
    flFiles->setPath(raiz);
    return true;
}

// Moves the folder list to the folder picked in the box. The old path is read first so that the
// box can go back to it if the list refuses the new one.
void frmTransferencia::Drive1_Change() {
    const QString antes = DirDirectorio->Path();
    try {
        DirDirectorio->setPath(Drive1->Drive());
    } catch (const controles::ErrorRuta&) {
        Drive1->setDrive(antes);  // an unreadable folder: the list stays
    }
}

// RutaImportacion is set before the file list is refreshed, so it follows the folder list even
// when the file list cannot open that folder.
void frmTransferencia::DirDirectorio_Change() {
    RutaImportacion = DirDirectorio->Path();
    try {
        flFiles->setPath(RutaImportacion);
    } catch (const controles::ErrorRuta&) {
    }
    Drive1->setDrive(RutaImportacion);  // the folder box follows the list
}

void frmTransferencia::cmCancelar_Click() {
    // Set before the window closes, since this click may arrive inside the progress callback of a
    // running import. The dialog object must therefore stay alive until Transferencia has
    // returned.
    Cancelado = true;
    Descarga();
}

void frmTransferencia::ReiniciaEtiquetas() {
    lblTransferidos->setCaption(kTransferidos);
    lblRechazados->setCaption(kRechazados);
}

void frmTransferencia::Errores_Transferencia(int numero, const QString& descripcion) {
    const MensajeError m = MensajeErrorTransferencia(numero, descripcion);
    MsgBox(m.texto, m.informacion ? vbInformation : vbCritical, m.titulo);
}

// Returns false on a database error, a refused file or a cancelled run. Rejected lines alone still
// give true, so the caller has to look at the counts too.
bool frmTransferencia::Transferencia(int& transferidos, int& rechazados) {
    transferidos = rechazados = 0;
    RazonSocialReporte = texto::Trim(RazonSocialReporte);
    const QString nombre = NombreArchivo();
    // Cuts the four characters of ".TXT", so the error file is named like
    // "0KZO201000000012018.Err" in the reports folder.
    ArchivoErrores = estado::RutaReportes + "/" + texto::Left(nombre, nombre.size() - 4) + ".Err";
    // With no folder chosen the file name stays empty, and the import answers with its own message
    // instead of a search being made.
    OpcionesImportacion o;
    // The file read is the one the list shows, whatever the case of its name.
    o.archivo = RutaImportacion.isEmpty() ? QString() : ArchivoEnCarpeta(RutaImportacion, nombre);
    o.archivoErrores = ArchivoErrores;
    o.formulario = estado::Formulario;
    o.plan = estado::PlanContable;
    o.ejercicio = estado::Ejercicio;
    o.ruc = RucReporte;
    o.razon = RazonSocialReporte;
    // Processing events repaints the labels and lets a click on Salir through; without it
    // Cancelado could not change until the run was over. Returning false asks the import to stop.
    o.avance = [this](int t, int r) {
        lblTransferidos->setCaption(QString::number(t) + " Transferidos");
        lblRechazados->setCaption(QString::number(r) + " Rechazados");
        QCoreApplication::processEvents();
        return !Cancelado;
    };
    ResultadoImportacion r;
    try {
        r = ImportaBalance(estado::Base(), o);
    } catch (const datos::ErrorBase& e) {
        // Shown after the rollback.
        Errores_Transferencia(e.numero(), e.descripcion());
        return false;
    }
    transferidos = r.transferidos;
    rechazados = r.rechazados;
    // The two format refusals put the idle captions back, while a cancelled run ends without a
    // message because the user asked for it.
    switch (r.estado) {
        case EstadoImportacion::CamposIncorrectos:
            MsgBox("El archivo de importación no tiene el número de campos correctos", vbCritical,
                   windowTitle());
            ReiniciaEtiquetas();
            return false;
        case EstadoImportacion::SinSeparadorFinal:
            MsgBox("Cada línea del archivo debe terminar con el separador |", vbCritical,
                   "Error en archivo a cargar");
            ReiniciaEtiquetas();
            return false;
        case EstadoImportacion::Cancelada:
            return false;
        case EstadoImportacion::Completa:
            break;
    }
    // Written again from the result, so the labels end on the final counts whatever the last
    // progress call showed.
    lblTransferidos->setCaption(QString::number(transferidos) + " Transferidos");
    lblRechazados->setCaption(QString::number(rechazados) + " Rechazados");
    if (rechazados > 0)
        MsgBox("El archivo " + o.archivo +
                   " tiene errores. Verifique los errores en: " + ArchivoErrores,
               vbCritical, windowTitle());
    return true;
}

void frmTransferencia::cmdTransferir_Click() {
    // The progress callback processes events, so a second request could arrive during a run; it is
    // dropped here.
    if (EnProceso) return;
    // Remembered before the run, so the folder is offered next time even if this import fails.
    controles::RecuerdaCarpetaImportacion(DirDirectorio->Path());
    // Has to be cleared before the run, or a true left from an earlier Salir would stop it at its
    // first progress call.
    Cancelado = false;
    EnProceso = true;
    cmdTransferir->setEnabled(false);
    int transferidos = 0, rechazados = 0;
    const bool completa = Transferencia(transferidos, rechazados);
    EnProceso = false;
    // After Salir the window has been closed, so the button is left disabled.
    if (!Cancelado) cmdTransferir->setEnabled(true);
    // Praise needs a whole run, at least one line taken and none rejected. Rejections were already
    // reported by Transferencia, and a run that took nothing gets no message here.
    if (completa && transferidos > 0 && rechazados == 0)
        MsgBox(QString::fromUtf8("La importación fue satisfactoria."), vbExclamation,
               windowTitle());
}

}  // namespace balance
