/*
 * Shows the validation listing in a read-only box and lets the user print or accept it. Form_Load
 * reads the file named by estado::ArchivoSpool, so the path must be set and the listing written
 * before the window is loaded. Only the accept button writes estado::CierreConsistencia here, so a
 * caller that emptied it beforehand can tell acceptance from any other way of closing.
 */
#include "formulario/shell/frmconsist.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/vb.h"
#include "formulario/impresion/lienzos.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/inconsistencias.h"

FrmConsist::FrmConsist(QWidget* padre) : Ventana(padre) {
    setObjectName("FrmConsist");
    setWindowTitle("Inconsistencias detectadas");
    Label1 =
        new QLabel("En su declaración se han detectado las siguientes inconsistencias :", this);
    Label1->setObjectName("Label1");
    TxtPreliminar = new QPlainTextEdit(this);
    TxtPreliminar->setObjectName("TxtPreliminar");
    TxtPreliminar->setReadOnly(true);
    // A rule's text runs to two hundred characters: it wraps at the window's
    // width, which the user can change.
    TxtPreliminar->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TxtPreliminar->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    TxtPreliminar->setFont(impresion::FuenteReporte(false, 9));
    controles::MarcoDeFoco(TxtPreliminar);
    cmdImprimir = new controles::BotonComando("&Imprimir", this);
    cmdImprimir->setObjectName("cmdImprimir");
    CmdGrabar = new controles::BotonComando("&Aceptar", this);
    CmdGrabar->setObjectName("CmdGrabar");
    connect(cmdImprimir, &controles::BotonComando::Click, this, &FrmConsist::cmdImprimir_Click);
    connect(CmdGrabar, &controles::BotonComando::Click, this, &FrmConsist::CmdGrabar_Click);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdImprimir);
    botones->addWidget(CmdGrabar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Label1);
    capa->addWidget(TxtPreliminar, 1);
    capa->addLayout(botones);
    resize(640, 400);
}

bool FrmConsist::Form_Load() {
    // The listing as the full check wrote it, in the system's character set.
    QFile f(estado::ArchivoSpool);
    // A file that cannot be opened is not treated as an error: the window still loads, with the
    // box empty.
    if (f.open(QIODevice::ReadOnly)) TxtPreliminar->setPlainText(texto::De1252(f.readAll()));
    return true;
}

void FrmConsist::cmdImprimir_Click() { ImprimeInconsistencias(); }

void FrmConsist::CmdGrabar_Click() {
    // Set before Descarga, so the answer is already in place when the window unloads and its
    // opener looks at it.
    estado::CierreConsistencia = "A";
    Descarga();
}
