#include "formulario/controles/estilocajas.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace controles {

namespace {

bool EsFusion(const QStyle* s) {
    return s && s->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

// What a panel drawn over one ground left there.
struct Copia {
    QImage antes, despues;
};

// The ground kept (of the box at `caja` on the image) is what the image holds
// inside `zona`, row by row.
bool Igual(const QImage& guardada, const QImage& lienzo, const QRect& caja, const QRegion& zona) {
    for (const QRect& r : zona)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (std::memcmp(guardada.constScanLine(y - caja.top()) + (r.left() - caja.left()) * 4,
                            lienzo.constScanLine(y) + r.left() * 4, size_t(r.width()) * 4) != 0)
                return false;
    return true;
}

class Estilo : public QProxyStyle {
public:
    explicit Estilo(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p,
                       const QWidget* w) const override {
        QRegion zona;
        QImage* lienzo = e == PE_PanelLineEdit ? copiable(o, p, w, zona) : nullptr;
        if (!lienzo) {
            QProxyStyle::drawPrimitive(e, o, p, w);
            return;
        }
        const QPalette& pal = o->palette;
        const Clave clave{o->rect.width(),
                          o->rect.height(),
                          int(o->state),
                          pal.cacheKey(),
                          int(pal.currentColorGroup()),
                          int(p->renderHints()),
                          static_cast<const QStyleOptionFrame*>(o)->lineWidth,
                          int(lienzo->format())};
        const QRect enLienzo(p->deviceTransform().map(o->rect.topLeft()), o->rect.size());
        std::vector<Copia>& copias = copias_[clave];
        // each pixel drawn depends on its ground alone: where only a part of
        // the box is repainted, that part's ground tells
        for (const Copia& c : copias)
            if (Igual(c.antes, *lienzo, enLienzo, zona)) {
                p->save();
                p->setCompositionMode(QPainter::CompositionMode_Source);
                p->drawImage(o->rect.topLeft(), c.despues);
                p->restore();
                return;
            }
        if (zona != QRegion(enLienzo)) {
            QProxyStyle::drawPrimitive(e, o, p, w);
            return;
        }
        const QImage antes = lienzo->copy(enLienzo);
        QProxyStyle::drawPrimitive(e, o, p, w);
        // a few sizes, colours and grounds per form: a full cache starts anew
        if (copias.size() >= 16) copias.clear();
        if (++guardadas_ > 512) {
            // keys too: every palette met would otherwise stay
            guardadas_ = 1;
            copias_.clear();
        }
        copias_[clave].push_back({antes, lienzo->copy(enLienzo)});
    }

private:
    using Clave = std::tuple<int, int, int, qint64, int, int, int, int>;

    // The image drawn on, where the panel is drawn on it at whole pixels,
    // plainly (no opacity, blend mode, scale or clip of its own), and in
    // `zona` the part of the box repainted, on the image.
    static QImage* copiable(const QStyleOption* o, const QPainter* p, const QWidget* w,
                            QRegion& zona) {
        if (!w || !qstyleoption_cast<const QStyleOptionFrame*>(o) || o->rect.isEmpty())
            return nullptr;
        QPaintEngine* motor = p->paintEngine();
        if (!motor || motor->type() != QPaintEngine::Raster || !motor->paintDevice() ||
            motor->paintDevice()->devType() != QInternal::Image)
            return nullptr;
        auto* lienzo = static_cast<QImage*>(motor->paintDevice());
        if (lienzo->devicePixelRatio() != 1.0 ||
            (lienzo->format() != QImage::Format_RGB32 &&
             lienzo->format() != QImage::Format_ARGB32_Premultiplied))
            return nullptr;
        if (p->opacity() != 1.0 || p->compositionMode() != QPainter::CompositionMode_SourceOver)
            return nullptr;
        const QTransform t = p->deviceTransform();
        if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
            t.dy() != std::floor(t.dy()))
            return nullptr;
        const QRect enLienzo(t.map(o->rect.topLeft()), o->rect.size());
        if (!lienzo->rect().contains(enLienzo)) return nullptr;
        const QRegion sistema = motor->systemClip();
        zona = sistema.isEmpty() ? QRegion(enLienzo) : sistema & enLienzo;
        if (zona.isEmpty()) return nullptr;
        if (p->hasClipping()) return nullptr;
        if (o->palette.base().style() != Qt::SolidPattern) return nullptr;
        return lienzo;
    }

    mutable std::map<Clave, std::vector<Copia>> copias_;
    mutable int guardadas_ = 0;
};

}  // namespace

QStyle* EstiloCajas() {
    static QPointer<QStyle> estilo;
    if (estilo) return estilo;
    if (!qApp || !EsFusion(QApplication::style())) return nullptr;
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (!EsFusion(base)) {
        delete base;
        return nullptr;
    }
    estilo = new Estilo(base);
    estilo->setParent(qApp);
    return estilo;
}

}  // namespace controles
