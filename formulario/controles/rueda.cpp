#include "formulario/controles/rueda.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QTabBar>

namespace controles {

namespace {

// A control whose value or page a wheel turn changes; a scroll area's own
// bars take no focus and scroll their area.
bool GiraConLaRueda(const QWidget* w) {
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QTabBar*>(w))
        return true;
    const auto* barra = qobject_cast<const QAbstractSlider*>(w);
    return barra && barra->focusPolicy() != Qt::NoFocus;
}

bool TieneElFoco(const QWidget* w) {
    const QWidget* foco = QApplication::focusWidget();
    return foco && (foco == w || w->isAncestorOf(foco));
}

class RuedaDelFoco : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if ((t != QEvent::Wheel && t != QEvent::Polish) || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!GiraConLaRueda(w)) return false;
        if (t == QEvent::Polish) {
            // the toolkit would give the control the focus before its turn
            if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (!qobject_cast<QTabBar*>(w) && TieneElFoco(w)) return false;
        // ignored, the turn goes on to the control's parents
        e->ignore();
        return true;
    }
};

}  // namespace

void InstalaRuedaDelFoco() {
    static QPointer<RuedaDelFoco> filtro;
    if (filtro || !qApp) return;
    filtro = new RuedaDelFoco(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace controles
