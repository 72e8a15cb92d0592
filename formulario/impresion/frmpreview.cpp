/*
 * Shows a report file page by page in a scrollable window and prints it from the toolbar.
 * Desencripta reads the file through RecorrePrevia, with Lienzo turning the drawing calls into
 * page pictures laid over one another on picFondo, then gives each picture a function that draws
 * its page again from the kept file and index. pMostrar leaves one picture visible, and the scroll
 * bars move it by giving it negative coordinates. Reading does not refresh the label or hide the
 * other pictures, so pMostrar(0) has to follow it, as in Form_Load. Printing passes the file's
 * path to ImprimeReporte and leaves the pictures alone.
 */
#include "formulario/impresion/frmpreview.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "comun/impresion/estado_impresion.h"
#include "comun/impresion/lector.h"
#include "comun/mensajes/avance.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/barra.h"
#include "formulario/controles/mensajesqt.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/impresion/impresora.h"
#include "formulario/impresion/lienzos.h"

using impresion::PaginaPrevia;

// The page pictures of the window as the reader's canvas.
class frmPreview::Lienzo : public impresion::Lienzo {
public:
    explicit Lienzo(frmPreview& v) : v_(v) {}
    void nuevaHoja(int hoja, impresion::Orientacion, quint32 fondo) override {
        // Pages are appended strictly in order, so that a page's number is its index in picPrevia.
        // With 3 pictures only page 3 adds one; page 0, which the constructor made, and any number
        // that skips ahead add nothing.
        if (hoja != v_.CantidadHojas()) return;
        auto* p = new PaginaPrevia(v_.picFondo);
        p->setObjectName(controles::NombreElemento(QStringLiteral("picPrevia"), hoja));
        // Starts where page 0 lies and hidden; muestraSolo places it when its turn comes.
        p->move(v_.picPrevia[0]->pos());
        p->ponFondo(fondo);
        p->hide();
        v_.picPrevia.push_back(p);
    }
    void fondo(int hoja, quint32 color) override {
        if (PaginaPrevia* p = pagina(hoja)) p->ponFondo(color);
    }
    void texto(int hoja, int x, int y, const QString& t, bool negrita, int tamano) override {
        if (PaginaPrevia* p = pagina(hoja)) {
            impresion::ElementoPagina e;
            e.x = x;
            e.y = y;
            e.texto = t;
            e.negrita = negrita;
            e.tamano = tamano;
            p->agrega(std::move(e));
        }
    }
    void cuadro(int hoja, int x1, int y1, int x2, int y2) override {
        if (PaginaPrevia* p = pagina(hoja)) {
            impresion::ElementoPagina e;
            e.esCuadro = true;
            e.x = x1;
            e.y = y1;
            e.x2 = x2;
            e.y2 = y2;
            p->agrega(std::move(e));
        }
    }

private:
    // Null for a page without a picture, so the drawing calls for it are dropped instead of
    // indexing outside picPrevia.
    PaginaPrevia* pagina(int hoja) {
        if (hoja < 0 || hoja >= v_.CantidadHojas()) return nullptr;
        return v_.picPrevia[static_cast<size_t>(hoja)];
    }
    frmPreview& v_;
};

// Builds the toolbar, the grey background with its first page, the bars and the layout. The order
// matters: the closing pMostrar(0) uses page 0, the three bars and the label, so all of them must
// exist by then.
frmPreview::frmPreview(QWidget* padre) : Ventana(padre) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Presentación Preliminar"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 720);

    tlbPrevia = new QToolBar(this);
    tlbPrevia->setObjectName(QStringLiteral("tlbPrevia"));
    tlbPrevia->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const struct {
        int indice;
        const char* texto;
        QStyle::StandardPixmap icono;
    } botones[] = {{2, "Pag Anterior", QStyle::SP_ArrowBack},
                   {3, "Pag Sgt", QStyle::SP_ArrowForward},
                   {4, "Imprimir", QStyle::SP_FileDialogDetailedView},
                   {5, "Salir", QStyle::SP_DialogCloseButton}};
    for (const auto& b : botones) {
        QIcon icono = style()->standardIcon(b.icono);
        // The desktop theme's printer icon is preferred; the style's icon stands in when the theme
        // has none.
        if (b.indice == 4) icono = QIcon::fromTheme(QStringLiteral("document-print"), icono);
        QAction* a = tlbPrevia->addAction(icono, QString::fromUtf8(b.texto));
        a->setObjectName(controles::NombreElemento(QStringLiteral("tlbPrevia"), b.indice));
        // The number is copied for the lambda, since b refers to a local array that is gone when
        // the button is pressed. It is the case that tlbPrevia_ButtonClick switches on.
        const int i = b.indice;
        connect(a, &QAction::triggered, this, [this, i] { tlbPrevia_ButtonClick(i); });
        // reached by Tab and pressed by Space, or by Enter (eventFilter)
        QWidget* boton = tlbPrevia->widgetForAction(a);
        boton->setFocusPolicy(Qt::TabFocus);
        boton->installEventFilter(this);
        botones_.push_back(boton);
    }
    tlbPrevia->addSeparator();
    lblPagina = new QLabel(tlbPrevia);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    tlbPrevia->addWidget(lblPagina);

    auto* fondo = new QFrame(this);
    fondo->setFrameShape(QFrame::StyledPanel);
    fondo->setFrameShadow(QFrame::Sunken);
    // Without this the frame would not paint the grey given to its palette's Window colour.
    fondo->setAutoFillBackground(true);
    QPalette pal = fondo->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    fondo->setPalette(pal);
    picFondo = fondo;
    picFondo->setObjectName(QStringLiteral("picFondo"));
    // A resize seen by the filter runs ajustaBarras, which needs page 0 and the bars; they are
    // created below, before the layout gives the frame its size.
    picFondo->installEventFilter(this);

    auto* primera = new PaginaPrevia(picFondo);
    primera->setObjectName(QStringLiteral("picPrevia(0)"));
    primera->move(0, 0);
    // Page 0 lasts as long as the window: reinicia empties it but never deletes it, so
    // picPrevia[0] can be used without a check.
    picPrevia.push_back(primera);

    for (int i = 0; i < 2; ++i) {
        vsbPic[i] = new controles::BarraDesplazamiento(Qt::Vertical, this);
        vsbPic[i]->setObjectName(controles::NombreElemento(QStringLiteral("vsbPic"), i));
        vsbPic[i]->setTracking(false);  // the value changes when the box is released
        connect(vsbPic[i], &QScrollBar::valueChanged, this, [this, i] { vsbPic_Change(i); });
    }
    HScroll1 = new controles::BarraDesplazamiento(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setTracking(false);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    // Tab stops as the window reads: the toolbar's buttons, then the bars,
    // whose arrows and page keys move the page as their clicks do.
    std::vector<QWidget*> orden = botones_;
    orden.insert(orden.end(), {vsbPic[0], vsbPic[1], HScroll1});
    // setTabOrder links two widgets at a time, so the whole chain is built from neighbouring
    // pairs.
    for (size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

    auto* rejilla = new QGridLayout;
    rejilla->setSpacing(0);
    rejilla->addWidget(vsbPic[0], 0, 0);
    rejilla->addWidget(picFondo, 0, 1);
    rejilla->addWidget(vsbPic[1], 0, 2);
    rejilla->addWidget(HScroll1, 1, 1);
    rejilla->setColumnStretch(1, 1);
    rejilla->setRowStretch(0, 1);
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    caja->addWidget(tlbPrevia);
    caja->addLayout(rejilla, 1);
    pMostrar(0);
}

frmPreview::~frmPreview() = default;

void frmPreview::showEvent(QShowEvent* e) {
    Ventana::showEvent(e);
    ajustaBarras();
}

// Watches two kinds of object: picFondo, whose new size changes how far the bars reach, and the
// toolbar's buttons, which Enter presses.
bool frmPreview::eventFilter(QObject* o, QEvent* e) {
    if (o == picFondo && e->type() == QEvent::Resize) ajustaBarras();
    if (e->type() == QEvent::KeyPress &&
        std::find(botones_.begin(), botones_.end(), o) != botones_.end()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // The keypad's Enter arrives with KeypadModifier, so that one is allowed; with Ctrl, Shift
        // or Alt the key goes on as usual. Returning true keeps the button from handling the same
        // key again.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !(k->modifiers() & ~Qt::KeypadModifier)) {
            static_cast<QAbstractButton*>(o)->click();
            return true;
        }
    }
    return Ventana::eventFilter(o, e);
}

// False only when the user cancels the reading. After any other failure the window still opens, on
// the one blank page that reinicia left.
bool frmPreview::Form_Load() {
    controles::PunteroOcupado ocupado;
    ModoVista = QStringLiteral("PresPrevia");
    pDesencripta(Contexto.ArchivoSpool, ModoVista);
    if (cancelada_) return false;  // the user stopped the reading: no window
    pMostrar(0);
    HelpContextID = impresion::DeclaracionEnviada ? 1040 : 1039;
    return true;
}

void frmPreview::pDesencripta(const QString& Archivo, const QString& Modo) {
    Desencripta(Archivo, Modo);
}

// Any mode but "PresPrevia" prints, and the result is then true only if the report was printed. In
// preview it is true once the whole file has been read and its pages can be drawn; every failure
// after reinicia leaves a single blank page.
bool frmPreview::Desencripta(const QString& Archivo, const QString& Modo) {
    const bool previa = Modo == QLatin1String("PresPrevia");
    if (!previa) ModoVista = QStringLiteral("IMPRIMIR");
    const QString ruta = Contexto.RutaReportes + QStringLiteral("/") + Archivo;
    const impresion::RangoPaginas rango{impresion::ImprimirPorRango, impresion::PagDesde,
                                        impresion::PagHasta};
    // Cleared on each call, so that an earlier cancellation is not taken for one of this reading.
    cancelada_ = false;
    if (!previa) {
        // The pages on screen stay as they are: printing reads the file anew.
        // Unseen (the chooser's Imprimir), the print belongs to the window
        // the user pressed it in: its dialog and its messages.
        QWidget* ventana = isVisible() ? this : controles::VentanaEnUso();
        if (!ventana) ventana = this;
        const impresion::ResultadoImpresion r = impresion::ImprimeReporte(
            ruta, rango, ventana, ventana->windowTitle(), impresion::NombreDocumento(Archivo),
            impresion::PaginasDocumento(Archivo));
        return r == impresion::ResultadoImpresion::Impreso;
    }
    controles::PunteroOcupado ocupado;
    reinicia();
    // File and index stay local until the reading has passed every check, so a failed one never
    // reaches archivo_ or indice_.
    auto archivo = std::make_unique<impresion::ArchivoReporte>();
    if (!archivo->abre(ruta)) return false;
    Lienzo lienzo(*this);
    impresion::IndicePrevia indice;
    impresion::ResultadoLectura r;
    try {
        // The progress lives inside the try block and is gone before any message below is shown.
        // Cancelling it arrives as the Cancelado exception.
        mensajes::Avance avance(
            windowTitle(), QStringLiteral("Páginas leídas: %1"),
            impresion::PaginasDeLectura(rango, impresion::PaginasDocumento(Archivo)));
        r = impresion::RecorrePrevia(*archivo, rango, lienzo, indice);
    } catch (const mensajes::Cancelado&) {
        reinicia();
        cancelada_ = true;
        return false;
    }
    if (!archivo->compruebaLectura()) {
        reinicia();
        return false;
    }
    // One page picture per page up to the highest: a file that skips pages
    // is not a report of the system.
    if (const int n = indice.lineaSalteada) {
        // Zero means no skipped page; otherwise n is the offending line, quoted in the message.
        reinicia();
        mensajes::MsgBox(QStringLiteral("El archivo del reporte ") + ruta +
                             QStringLiteral(" no es válido: la línea ") + QString::number(n) +
                             QStringLiteral(" salta a una página que no sigue a las anteriores."),
                         mensajes::vbCritical, QStringLiteral("Error al Imprimir"));
        return false;
    }
    // Moved into the members because the functions given to the pages below read them later, each
    // time a page has to be drawn.
    archivo_ = std::move(archivo);
    indice_ = std::move(indice);
    for (int i = 0; i < CantidadHojas(); ++i)
        picPrevia[static_cast<size_t>(i)]->ponLector([this, i] {
            Lienzo l(*this);
            impresion::DibujaHojaPrevia(*archivo_, indice_, i, l);
        });
    PaginaActual = r.paginaActual;
    return true;
}

// Back to one blank page and no file. The extra pictures go before archivo_ is released, since
// their drawing functions use it.
void frmPreview::reinicia() {
    while (picPrevia.size() > 1) {
        delete picPrevia.back();
        picPrevia.pop_back();
    }
    picPrevia[0]->limpia();
    picPrevia[0]->ponFondo(impresion::kFondoPrevia);
    archivo_.reset();
    indice_ = {};
    PaginaActual = 0;
}

void frmPreview::muestraSolo(int indice) {
    for (int i = 0; i < CantidadHojas(); ++i) {
        PaginaPrevia* p = picPrevia[static_cast<size_t>(i)];
        if (i == indice) {
            // The horizontal position stays as the scroll bar has it.
            p->move(-HScroll1->value(), 0);
            p->show();
        } else {
            p->hide();
            p->suelta();
        }
    }
}

// 0 goes to the first page, -2 to the previous and -1 to the next. At either end the page stays
// the same but still returns to its top.
void frmPreview::pMostrar(int n) {
    if (n == 0) {
        PaginaActual = 0;
        muestraSolo(0);
    } else if (n == -2) {
        if (PaginaActual > 0) muestraSolo(--PaginaActual);
    } else if (n == -1) {
        if (PaginaActual < CantidadHojas() - 1) muestraSolo(++PaginaActual);
    }
    for (QScrollBar* b : vsbPic) b->setValue(0);
    if (PaginaActual >= 0 && PaginaActual < CantidadHojas()) {
        PaginaPrevia* p = picPrevia[static_cast<size_t>(PaginaActual)];
        // A bar already at 0 sends no valueChanged, so the page is also moved to the top directly.
        p->move(p->x(), 0);
    }
    // PaginaActual counts from 0: index 2 of 5 pages reads "Página 3 de 5".
    lblPagina->setText(
        QStringLiteral("Página %1 de %2").arg(PaginaActual + 1).arg(CantidadHojas()));
}

// Keeps the left and right bars equal; 1 - indice is the other one. Its signals are blocked while
// it is set, or it would call back here.
void frmPreview::vsbPic_Change(int indice) {
    const int v = vsbPic[indice]->value();
    QScrollBar* otra = vsbPic[1 - indice];
    if (otra->value() != v) {
        QSignalBlocker bloqueo(otra);
        otra->setValue(v);
    }
    if (PaginaActual < 0 || PaginaActual >= CantidadHojas()) return;
    PaginaPrevia* p = picPrevia[static_cast<size_t>(PaginaActual)];
    // A bar at 300 puts the page at y = -300, hiding its top 300 pixels above the frame.
    p->move(p->x(), -v);
}

// Scrolls along the axis that turned more, vertical on a tie. Moving vsbPic[0] is enough, as
// vsbPic_Change brings the other bar along.
void frmPreview::wheelEvent(QWheelEvent* e) {
    const QPoint giro = e->angleDelta();
    const bool vertical = std::abs(giro.y()) >= std::abs(giro.x());
    QScrollBar* barra = vertical ? vsbPic[0] : HScroll1;
    const int muescas = vertical ? giro.y() : giro.x();
    if (muescas == 0) return Ventana::wheelEvent(e);
    // A wheel notch is 120 units: at 3 lines per notch, one gives 3 lines, or 60 pixels with a
    // step of 20. A touchpad's 15 units would round down to 0, so at least one line is moved.
    const int lineas = std::max(1, QApplication::wheelScrollLines() * std::abs(muescas) / 120);
    // A positive turn is away from the user and lowers the value; setValue keeps the result inside
    // the bar's range.
    barra->setValue(barra->value() + (muescas > 0 ? -lineas : lineas) * barra->singleStep());
    e->accept();
}

void frmPreview::HScroll1_Change() {
    if (PaginaActual < 0 || PaginaActual >= CantidadHojas()) return;
    PaginaPrevia* p = picPrevia[static_cast<size_t>(PaginaActual)];
    // Only the visible page moves; muestraSolo applies the bar's value to the others when they are
    // shown.
    p->move(-HScroll1->value(), p->y());
}

// Each range is the part of the page that does not fit: 1100 pixels in a 700 pixel view give 0 to
// 400, and a page that fits gives 0. Page 0's size serves for all pages. When a range shrinks
// below the current value, the bar lowers it and its signal moves the page.
void frmPreview::ajustaBarras() {
    const QSize pagina = picPrevia[0]->size();
    const QSize vista = picFondo->size();
    for (QScrollBar* b : vsbPic) {
        b->setRange(0, std::max(0, pagina.height() - vista.height()));
        b->setPageStep(std::max(1, vista.height()));
        b->setSingleStep(20);
    }
    HScroll1->setRange(0, std::max(0, pagina.width() - vista.width()));
    HScroll1->setPageStep(std::max(1, vista.width()));
    HScroll1->setSingleStep(20);
}

void frmPreview::tlbPrevia_ButtonClick(int indice) {
    switch (indice) {
        case 2:
            pMostrar(-2);
            break;
        case 3:
            pMostrar(-1);
            break;
        case 4:
            ModoVista = QStringLiteral("IMPRIMIR");
            if (Desencripta(Contexto.ArchivoSpool, ModoVista))
                mensajes::MsgBox(QStringLiteral("Reporte se imprimió satisfactoriamente."),
                                 mensajes::vbInformation, windowTitle());
            // With a page range set, the window closes after the attempt, whatever its result.
            if (impresion::ImprimirPorRango) close();
            break;
        case 5:
            close();
            break;
        default:
            break;
    }
}
