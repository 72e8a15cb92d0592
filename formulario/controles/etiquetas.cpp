#include "formulario/controles/etiquetas.h"

#include <qdrawutil.h>

#include <QMouseEvent>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <algorithm>

namespace controles {

Etiqueta::Etiqueta(const QString& caption, QWidget* parent) : ControlVB(parent) {
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

QString Etiqueta::TextoMostrado(const QString& caption) {
    QString r;
    r.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                r += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        r += caption.at(i);
    }
    return r;
}

void Etiqueta::setCaption(const QString& c) {
    caption_ = c;
    // Qt's label reads the mark only while it has a buddy; without one it
    // would show the "&".
    setText(buddy() ? c : TextoMostrado(c));
}

void Etiqueta::setBuddy(QWidget* buddy) {
    QLabel::setBuddy(buddy);
    setCaption(caption_);
}

void Etiqueta::setBackColor(ColorVB c) {
    backColor_ = c;
    aplicaColores();
}

void Etiqueta::setForeColor(ColorVB c) {
    foreColor_ = c;
    aplicaColores();
}

void Etiqueta::aplicaColores() { PintaFondo(this, backColor_, foreColor_); }

void Etiqueta::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

void AnchoFijoEnvuelto(QLabel* e, int ancho) {
    e->setWordWrap(true);
    e->setFixedWidth(ancho);
    e->setMinimumHeight(e->heightForWidth(ancho));
}

Marco::Marco(const QString& caption, QWidget* parent) : ControlVB(caption, parent) {}

void Marco::setBackColor(ColorVB c) {
    backColor_ = c;
    PintaFondo(this, c);
}

bool Marco::DibujaMarcoFusion(QPainter* p, const QStyleOption& marco, const QWidget* w) {
    QStyle* estilo = w ? w->style() : nullptr;
    if (!estilo || estilo->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return false;
    static const QString clave = QStringLiteral("controles::Marco");
    QPixmap imagen;
    if (!QPixmapCache::find(clave, &imagen)) {
        imagen.load(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
        // a Qt without that image: the style draws the frame
        if (imagen.isNull()) return false;
        QPixmapCache::insert(clave, imagen);
    }
    // the style's own margin above the frame: a small one without a title
    // or check box, else room for the title
    constexpr int kMargen = 3;
    const auto* caja = qobject_cast<const QGroupBox*>(w);
    const int arriba = caja && !caja->isCheckable() && caja->title().isEmpty()
                           ? kMargen
                           : qMax(estilo->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight),
                                  marco.fontMetrics.height()) +
                                 kMargen;
    qDrawBorderPixmap(p, marco.rect.adjusted(0, arriba, 0, 0), QMargins(6, 6, 6, 6), imagen);
    return true;
}

void Marco::paintEvent(QPaintEvent* e) {
    QStylePainter p(this);
    QStyleOptionGroupBox o;
    initStyleOption(&o);
    if (o.subControls & QStyle::SC_GroupBoxFrame) {
        QStyleOptionFrame f;
        f.QStyleOption::operator=(o);
        f.features = o.features;
        f.lineWidth = o.lineWidth;
        f.midLineWidth = o.midLineWidth;
        f.rect = style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, this);
        if (!DibujaMarcoFusion(&p, f, this)) {
            p.end();
            QGroupBox::paintEvent(e);
            return;
        }
        // the frame drawn, the style draws the title and the check box; they
        // sit in a band at the top, so a repaint below it (a box inside
        // the frame) leaves them as they are, and measuring the title costs
        o.subControls &= ~QStyle::SC_GroupBoxFrame;
        const int banda = 2 * (std::max({style()->pixelMetric(QStyle::PM_IndicatorHeight),
                                         style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight),
                                         fontMetrics().height()}) +
                               3);
        if (e->region().boundingRect().top() >= banda) return;
    }
    p.drawComplexControl(QStyle::CC_GroupBox, o);
}

void Marco::mouseReleaseEvent(QMouseEvent* e) {
    QGroupBox::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

void Marco::mouseMoveEvent(QMouseEvent* e) {
    // Only over the frame itself: moves over the controls inside it (those
    // that track no moves hand them up) are theirs.
    if (!childAt(e->position().toPoint()))
        emit MouseMove(BotonesRatonDe(e->buttons()), EstadoShiftDe(e->modifiers()),
                       int(e->position().x()), int(e->position().y()));
    QGroupBox::mouseMoveEvent(e);
}

}  // namespace controles
