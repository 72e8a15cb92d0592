/*
 * Shows the stored declarations in a table, runs the check and summary on the chosen row, and
 * starts declform as a child process. The rows mirror declaraciones_ index for index: cargaLista
 * rebuilds both, seleccion turns the current row back into a record, and verifica works on that
 * record. The constructor fills the list once, and changeEvent refills it when the window becomes
 * active. The database is opened afresh for each load and each registration, so no connection is
 * kept between them.
 */
#include "suite/ventana_kelvoran.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFocusFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "comun/config/config.h"
#include "comun/datos/datos.h"
#include "suite/envio.h"

namespace suite {

VentanaKelvoran::VentanaKelvoran(QWidget* padre) : QWidget(padre) {
    setObjectName("Kelvoran");
    setWindowTitle("Kelvoran");
    auto* titulo = new QLabel("<b>Kelvoran</b> — integrador del QVR (demostración)", this);
    auto* ini = new QLabel("Configuración: " + config::RutaIni(), this);
    ini->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boton_ = new QPushButton("&Declaración Pago Anual Impuesto a la Renta 2018 (0KZO)", this);
    boton_->setObjectName("cmdDeclform");
    connect(boton_, &QPushButton::clicked, this, &VentanaKelvoran::iniciaDeclform);
    lista_ = new QTableWidget(0, 3, this);
    lista_->setObjectName("lstDeclaraciones");
    lista_->setHorizontalHeaderLabels({"RUC", "Razón social", "Ejercicio"});
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the buttons; the arrows walk the rows.
    lista_->setTabKeyNavigation(false);
    lista_->verticalHeader()->hide();

    // The name column takes whatever width is left; cargaLista fits column 0 to its contents after
    // each fill.
    lista_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    verificar_ = new QPushButton("&Verificar y generar resumen", this);
    verificar_->setObjectName("cmdVerificar");
    connect(verificar_, &QPushButton::clicked, this, &VentanaKelvoran::verifica);
    resultado_ = new QPlainTextEdit(this);
    resultado_->setObjectName("txtResultado");
    resultado_->setReadOnly(true);
    resultado_->setTabChangesFocus(true);
    resultado_->setFont(QFont("Liberation Mono", 9));
    // The style draws no focus on a table or a text: a frame round them
    // while they have it.
    auto* foco = new QFocusFrame(this);
    foco->hide();
    // the window's own members are not read: the focus also moves while the
    // window is being destroyed
    connect(qApp, &QApplication::focusChanged, foco,
            [lista = lista_, resultado = resultado_, foco](QWidget*, QWidget* ahora) {
                // lista and resultado are only compared as addresses here, so the test holds even
                // if those widgets are already gone. With foco as the connection's context, the
                // connection ends when the frame is destroyed.
                const bool marca = ahora == lista || ahora == resultado;
                if (marca) foco->setWidget(ahora);
                foco->setVisible(marca);
            });
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(titulo);
    capa->addWidget(ini);
    capa->addWidget(boton_);
    auto* rotulo = new QLabel("Declaraciones &guardadas:", this);
    rotulo->setBuddy(lista_);
    capa->addWidget(rotulo);
    capa->addWidget(lista_, 1);
    capa->addWidget(verificar_);
    capa->addWidget(resultado_, 1);
    resize(560, 520);
    // Comes last because it writes to lista_ and verificar_, and to resultado_ when the database
    // fails.
    cargaLista();
}

void VentanaKelvoran::Coloca() {
    const QScreen* pantalla = screen();
    if (!pantalla) return;
    const QRect util = pantalla->availableGeometry();
    const QRect f = frameGeometry(), g = geometry();
    // The frame's thickness on each side, zero while the window has no frame yet. It is subtracted
    // to find the room for the contents and added back to get the full size.
    const QMargins marco(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                         f.bottom() - g.bottom());
    const QSize cabe = util.size().shrunkBy(marco);
    if (width() > cabe.width() || height() > cabe.height()) resize(size().boundedTo(cabe));
    const QSize total = size().grownBy(marco);
    // declform's width follows the desktop's font (its toolbar's texts), so
    // the host keeps as far from it as the screen allows: its right edge.
    const int x = util.right() + 1 - total.width();
    // Forty pixels below the top, or less when the height is short: with 600 available and a frame
    // of 580, y is min(40, 20) = 20.
    const int y = std::min(util.top() + 40, util.bottom() + 1 - total.height());
    // a window's position is its frame's
    move(std::max(util.left(), x), std::max(util.top(), y));
}

void VentanaKelvoran::cargaLista() {
    // Copied before the clear below, since seleccion points into declaraciones_.
    const QString ruc = seleccion() ? seleccion()->ruc : QString();
    // Cleared before the read, so a database error leaves an empty list and a disabled button, not
    // old rows.
    declaraciones_.clear();
    try {
        datos::Base base(config::LeeSuite().ArchivoBase);
        declaraciones_ = DeclaracionesGuardadas(base);
    } catch (const datos::ErrorBase& e) {
        resultado_->setPlainText("Base de datos: " + e.descripcion());
    }
    lista_->setRowCount(static_cast<int>(declaraciones_.size()));
    for (int i = 0; i < lista_->rowCount(); ++i) {
        const auto& d = declaraciones_[static_cast<size_t>(i)];
        lista_->setItem(i, 0, new QTableWidgetItem(d.ruc));
        lista_->setItem(i, 1, new QTableWidgetItem(d.nombre));
        lista_->setItem(i, 2, new QTableWidgetItem(d.ejercicio));
        // The choice is restored by RUC, not by row number, as new declarations may have shifted
        // the rows.
        if (d.ruc == ruc) lista_->selectRow(i);
    }
    lista_->resizeColumnToContents(0);
    verificar_->setEnabled(!declaraciones_.empty());
    if (lista_->rowCount() > 0 && lista_->selectionModel()->selectedRows().isEmpty())
        lista_->selectRow(0);
}

// Null when no row is current or the row has no record. The pointer is good only until cargaLista
// next rebuilds the vector.
const DeclaracionGuardada* VentanaKelvoran::seleccion() const {
    const int fila = lista_ ? lista_->currentRow() : -1;
    if (fila < 0 || fila >= static_cast<int>(declaraciones_.size())) return nullptr;
    return &declaraciones_[static_cast<size_t>(fila)];
}

void VentanaKelvoran::verifica() {
    const DeclaracionGuardada* d = seleccion();
    if (!d) return;
    // The host numbers its sendings; eight digits of its own.
    const QString numero =
        QString::number(QDateTime::currentSecsSinceEpoch() % 100000000).rightJustified(8, u'0');
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoEnvio r =
        VerificaYResume(QDir::cleanPath(QApplication::applicationDirPath() + "/.."),
                        config::LeeSuite().RutaSistema, *d, numero);
    // Only a declaration that passed the check is sent.
    QString registro;
    // On any other result registro stays empty and the report has no sending line.
    if (r.verificacion == 0) {
        try {
            datos::Base base(config::LeeSuite().ArchivoBase);
            const EnvioRegistrado e = RegistraEnvio(base, d->ruc, d->ejercicio, numero);
            if (!e.rechazo.isEmpty())
                registro = "No se registró el envío: " + e.rechazo + "\n";
            else
                registro = "Envío registrado: correlativo " + e.correlativo + ", número de orden " +
                           e.orden + " - " + e.verificador +
                           "\nLa lista de enviadas muestra el número de orden cuando se registra "
                           "en declform: Declaraciones Enviadas > Registrar número de orden.\n";
        } catch (const datos::ErrorBase& e) {
            // A database failure becomes a line of the report, so the check's own result is still
            // shown.
            registro = "No se registró el envío: " + e.descripcion() + "\n";
        }
    }
    QApplication::restoreOverrideCursor();
    QString t = "Argumento: \"" + ArgumentoEnvio(d->ruc, d->ejercicio, numero) + "\"\n";
    t += registro;
    t += "sendcheck: " + QString::number(r.verificacion);
    // A negative resumen drops the second half: "sendcheck: 1" alone, against "sendcheck: 0,
    // summaryrep: 0".
    if (r.resumen >= 0) t += ", summaryrep: " + QString::number(r.resumen);
    t += "\n";
    if (!r.mensajes.isEmpty()) t += r.mensajes;
    if (!r.archivo.isEmpty()) t += "\n" + r.archivo + ":\n" + r.contenido;
    resultado_->setPlainText(t);
}

void VentanaKelvoran::changeEvent(QEvent* e) {
    // This event also comes when the window loses activation; only gaining it reloads, which picks
    // up what was stored in declform meanwhile.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) cargaLista();
    QWidget::changeEvent(e);
}

void VentanaKelvoran::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The focus frame shows from the opening, as in declform's windows.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void VentanaKelvoran::iniciaDeclform() {
    // Owned by the window and released early by deleteLater when the program ends. Destroying a
    // QProcess kills a program still running, so declform does not outlive this window.
    auto* p = new QProcess(this);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(p, &QProcess::finished, p, &QObject::deleteLater);
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        // errorOccurred also reports crashes and other errors; only a program that never started
        // brings up the message.
        if (e == QProcess::FailedToStart)
            QMessageBox::critical(this, "Kelvoran", "No se pudo iniciar " + p->program());
    });
    p->start(QDir::cleanPath(QApplication::applicationDirPath() + "/../formulario/declform"), {});
}

}  // namespace suite
