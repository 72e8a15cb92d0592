/*
 * Turns the texts and boxes of a report into painting, on the screen or on a print device. Both
 * ways share one drawer, which converts twips to dots and remembers the last font set. The page
 * picture keeps its elements and replays them at each paint, calling its reader first if they are
 * not loaded. The print canvas keeps nothing: it draws each element on the current sheet as it
 * arrives, so a sheet must be started before its elements. Once a sheet fails to start, it ignores
 * whatever follows and termina gives false.
 */
#include "formulario/impresion/lienzos.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintEvent>
#include <QPainter>

#include "formulario/controles/vb.h"

namespace impresion {

QString FamiliaReporte() { return QStringLiteral("Liberation Mono"); }

QFont FuenteReporte(bool negrita, int tamano) {
    QFont f(FamiliaReporte());
    f.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    f.setFixedPitch(true);
    f.setKerning(false);
    f.setBold(negrita);
    // Qt rejects point sizes of zero or less, so 1 is the floor.
    f.setPointSize(std::max(1, tamano));
    return f;
}

Dibujante::Dibujante(QPainter& pintor, double dpiX, double dpiY)
    : p_(pintor), dpiX_(dpiX), dpiY_(dpiY) {}

void Dibujante::texto(int x, int y, const QString& t, bool negrita, int tamano) {
    // The font is set again only when weight or size changes, so nothing else may change the
    // painter's font meanwhile. hayFuente_ forces the first setting, even for values equal to the
    // members' initial ones.
    if (!hayFuente_ || negrita != negrita_ || tamano != tamano_) {
        QFont f = FuenteReporte(negrita, tamano);
        p_.setFont(f);
        ascenso_ = QFontMetricsF(f, p_.device()).ascent();
        hayFuente_ = true;
        negrita_ = negrita;
        tamano_ = tamano;
    }
    p_.setPen(Qt::black);
    // drawText takes the baseline, hence the ascent added to the top of the cell.
    p_.drawText(QPointF(aX(x), aY(y) + ascenso_), t);
}

void Dibujante::cuadro(int x1, int y1, int x2, int y2) {
    // The platform's draw width 1 is one screen dot: 1/96 inch on any device.
    QPen pluma(Qt::black, std::max(1.0, dpiX_ / 96.0));
    // Square caps run half a pen width past each end, which closes the corners where the four
    // separate lines meet.
    pluma.setCapStyle(Qt::SquareCap);
    p_.setPen(pluma);
    const QPointF a(aX(x1), aY(y1)), b(aX(x2), aY(y2));
    p_.drawLine(QPointF(a.x(), a.y()), QPointF(a.x(), b.y()));
    p_.drawLine(QPointF(b.x(), a.y()), QPointF(b.x(), b.y()));
    p_.drawLine(QPointF(a.x(), a.y()), QPointF(b.x(), a.y()));
    p_.drawLine(QPointF(a.x(), b.y()), QPointF(b.x(), b.y()));
}

PaginaPrevia::PaginaPrevia(QWidget* padre) : QWidget(padre) {
    setFixedSize(controles::TwipsAPixeles(kAnchoPaginaTwips),
                 controles::TwipsAPixeles(kAltoPaginaTwips));
    // Qt no longer erases the background, so paintEvent has to fill the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaginaPrevia::ponFondo(quint32 color) {
    fondo_ = color;
    update();
}

void PaginaPrevia::agrega(ElementoPagina e) {
    elementos_.push_back(std::move(e));
    // During a reading no repaint is requested: the paint or query that started it uses the
    // elements as soon as it ends.
    if (!leyendo_) update();
}

void PaginaPrevia::limpia() {
    lector_ = {};
    leida_ = false;
    elementos_.clear();
    update();
}

void PaginaPrevia::ponLector(std::function<void()> lector) {
    elementos_.clear();
    lector_ = std::move(lector);
    leida_ = false;
    update();
}

void PaginaPrevia::suelta() {
    // Elements added without a reader could not be recovered, so only a drawing that was read is
    // let go.
    if (!lector_ || !leida_) return;
    leida_ = false;
    // The swap frees the memory; clear() would keep the vector's capacity.
    std::vector<ElementoPagina>().swap(elementos_);
}

void PaginaPrevia::carga() const {
    // leyendo_ stops a reader that asks for the elements from starting itself again.
    if (!lector_ || leida_ || leyendo_) return;
    leyendo_ = true;
    elementos_.clear();
    lector_();
    leyendo_ = false;
    leida_ = true;
}

const std::vector<ElementoPagina>& PaginaPrevia::elementos() const {
    carga();
    return elementos_;
}

void PaginaPrevia::paintEvent(QPaintEvent* e) {
    carga();
    QPainter p(this);
    p.fillRect(e->rect(), controles::AQColor(fondo_));
    p.setRenderHint(QPainter::TextAntialiasing);
    const double dpi = controles::PuntosPorPulgada();
    Dibujante d(p, dpi, dpi);
    for (const ElementoPagina& el : elementos_) {
        if (el.esCuadro)
            d.cuadro(el.x, el.y, el.x2, el.y2);
        else
            d.texto(el.x, el.y, el.texto, el.negrita, el.tamano);
    }
}

LienzoImpresora::LienzoImpresora(QPagedPaintDevice& impresora)
    : impresora_(impresora), pintor_(new QPainter) {}

LienzoImpresora::~LienzoImpresora() {
    // The drawer refers to the painter, so it goes first. The device must outlive this canvas,
    // since a painter still active is ended here.
    delete dibujante_;
    if (pintor_->isActive()) pintor_->end();
    delete pintor_;
}

void LienzoImpresora::nuevaHoja(int hoja, Orientacion orientacion, quint32) {
    if (fallo_) return;
    impresora_.setPageOrientation(orientacion == Orientacion::Horizontal ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    // begin() already opens the first page, so newPage() is only for later ones. An inactive
    // painter also begins here, whatever the sheet's number.
    if (hoja == 0 || !pintor_->isActive()) {
        if (!pintor_->begin(&impresora_)) {
            fallo_ = true;
            return;
        }
        delete dibujante_;
        const double dpi = impresora_.logicalDpiX();
        // A new drawer starts without a remembered font, as begin() resets the painter's.
        dibujante_ = new Dibujante(*pintor_, dpi, dpi);
    } else if (!impresora_.newPage()) {
        fallo_ = true;
    }
}

void LienzoImpresora::texto(int, int x, int y, const QString& t, bool negrita, int tamano) {
    if (!fallo_ && dibujante_) dibujante_->texto(x, y, t, negrita, tamano);
}

void LienzoImpresora::cuadro(int, int x1, int y1, int x2, int y2) {
    if (!fallo_ && dibujante_) dibujante_->cuadro(x1, y1, x2, y2);
}

bool LienzoImpresora::termina() {
    // With no sheet begun this is true, unless begin() itself failed.
    if (!pintor_->isActive()) return !fallo_;
    const bool ok = pintor_->end();
    return ok && !fallo_;
}

}  // namespace impresion
