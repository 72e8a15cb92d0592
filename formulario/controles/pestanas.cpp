#include "formulario/controles/pestanas.h"

#include <QEvent>
#include <QFocusEvent>
#include <QTabBar>

namespace controles {

Pestanas::Pestanas(QWidget* parent, const QString& nombre) : QTabWidget(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
    tabBar()->setFocusPolicy(Qt::StrongFocus);  // a click on a tab takes the focus
    tabBar()->installEventFilter(this);
    connect(this, &QTabWidget::currentChanged, this, &Pestanas::paginaCambiada);
}

QWidget* Pestanas::agregaPestana(const QString& caption) {
    auto* pagina = new QWidget;
    addTab(pagina, caption);
    return pagina;
}

void Pestanas::setTab(int i) {
    if (i < 0 || i >= count()) return;
    setCurrentIndex(i);
}

void Pestanas::paginaCambiada(int i) {
    const int previa = anterior_;
    anterior_ = i;
    if (previa >= 0 && previa != i) emit Click(previa);
}

void Pestanas::setTabEnabled(int i, bool v) {
    if (i < 0 || i >= count()) return;
    const int actual = currentIndex();
    // The same state again changes nothing but repaints the whole strip: a
    // keystroke's cascade sets it on every change of a box.
    if (isTabEnabled(i) == v && (!v || actual < 0 || isTabVisible(actual))) return;
    if (v || i != actual) {
        QTabWidget::setTabEnabled(i, v);
        return;
    }
    // Switching off the page shown keeps it shown, as on the toolkit.
    const QSignalBlocker quieto(this);
    QTabWidget::setTabEnabled(i, false);
    setCurrentIndex(actual);
    anterior_ = actual;
}

void Pestanas::setTabVisible(int i, bool v) {
    if (i < 0 || i >= count()) return;
    QTabWidget::setTabVisible(i, v);
}

void Pestanas::SetFocus() { tabBar()->setFocus(Qt::OtherFocusReason); }

void Pestanas::avisaFoco() {
    if (focoPendiente_) return;
    focoPendiente_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            focoPendiente_ = false;
            emit GotFocus();
        },
        Qt::QueuedConnection);
}

bool Pestanas::eventFilter(QObject* o, QEvent* e) {
    if (o == tabBar()) {
        if (e->type() == QEvent::FocusIn && EsFocoEntreControles(static_cast<QFocusEvent*>(e)))
            avisaFoco();
        else if (e->type() == QEvent::FocusOut &&
                 EsFocoEntreControles(static_cast<QFocusEvent*>(e)))
            emit LostFocus();
    }
    return QTabWidget::eventFilter(o, e);
}

}  // namespace controles
