#include "formulario/controles/pestanas.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QToolTip>
#include <algorithm>
#include <vector>

namespace controles {

namespace {

// A tab bar whose tabs wrap onto rows instead of scrolling. QTabBar keeps
// the selection, the keys and the focus; this class places, paints and hits
// the headers itself.
class BarraFilas : public QTabBar {
public:
    explicit BarraFilas(QWidget* parent) : QTabBar(parent) {
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
        setExpanding(false);
    }

    QRect rect(int i) const {
        const std::vector<QRect>& r = rects(width());
        return i >= 0 && i < int(r.size()) ? r[i] : QRect();
    }

    // The next tab a user may open, `paso` ahead of the open one; -1 when
    // none. The toolkit's own walk opens hidden tabs too.
    int siguiente(int paso, bool vuelta) const {
        int i = currentIndex();
        for (int n = 0; n < count(); ++n) {
            i += paso;
            if (vuelta) i = (i + count()) % count();
            if (i < 0 || i >= count()) return -1;
            if (isTabEnabled(i) && isTabVisible(i)) return i;
        }
        return -1;
    }

    QSize sizeHint() const override {
        const int ancho = disponible();
        const std::vector<std::vector<int>> f = reparte(ancho);
        if (f.size() == 1) return QSize(anchoNatural(), altoFila());
        if (ancho > 0) return QSize(ancho, int(f.size()) * altoFila());
        // before it is shown: as wide as its widest row
        int mayor = 0;
        for (const std::vector<int>& fila : f) {
            int w = 0;
            for (int i : fila) w += tabSizeHint(i).width();
            mayor = std::max(mayor, w);
        }
        return QSize(mayor, int(f.size()) * altoFila());
    }

    void porFila(int n) {
        porFila_ = std::max(0, n);
        anchoCache_ = -1;
        updateGeometry();
        update();
    }

    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right) {
            QTabBar::keyPressEvent(e);
            return;
        }
        const bool atras = (e->key() == Qt::Key_Left) != isRightToLeft();
        const int i = siguiente(atras ? -1 : 1, false);
        if (i >= 0) setCurrentIndex(i);
    }

    QSize minimumSizeHint() const override {
        int mayor = 0;
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i)) mayor = std::max(mayor, tabSizeHint(i).width());
        const int ancho = disponible();
        const int n = filas(ancho > 0 ? std::max(ancho, mayor) : 0);
        return QSize(mayor, n * altoFila());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        const std::vector<QRect>& r = rects(width());
        const QPoint raton = mapFromGlobal(QCursor::pos());
        auto pinta = [&](int i) {
            QStyleOptionTab o;
            initStyleOption(&o, i);
            o.rect = r[i];
            o.position = posicion(i, r);
            o.selectedPosition = QStyleOptionTab::NotAdjacent;
            // a tab switched off reads as such: its caption in the disabled colour
            if (!isTabEnabled(i)) o.palette.setCurrentColorGroup(QPalette::Disabled);
            if (underMouse() && r[i].contains(raton) && isTabEnabled(i))
                o.state |= QStyle::State_MouseOver;
            else
                o.state &= ~QStyle::State_MouseOver;
            p.drawControl(QStyle::CE_TabBarTab, o);
        };
        // The open tab last, so that its raised edge is drawn over its
        // neighbours.
        for (int i = 0; i < count(); ++i)
            if (i != currentIndex() && isTabVisible(i)) pinta(i);
        if (currentIndex() >= 0 && isTabVisible(currentIndex())) pinta(currentIndex());
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) {
            e->ignore();
            return;
        }
        const int i = indice(e->position().toPoint());
        if (i >= 0 && isTabEnabled(i)) setCurrentIndex(i);
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }

    bool event(QEvent* e) override {
        switch (e->type()) {
            case QEvent::HoverEnter:
            case QEvent::HoverMove:
            case QEvent::HoverLeave:
                update();
                return true;
            case QEvent::ToolTip: {
                auto* h = static_cast<QHelpEvent*>(e);
                const int i = indice(h->pos());
                if (i >= 0 && !tabToolTip(i).isEmpty())
                    QToolTip::showText(h->globalPos(), tabToolTip(i), this);
                else
                    QToolTip::hideText();
                return true;
            }
            case QEvent::Shortcut:
                // a tab's access key takes the focus first, as a click on it does
                if (isVisible() && isEnabled()) setFocus(Qt::ShortcutFocusReason);
                return QTabBar::event(e);
            default:
                return QTabBar::event(e);
        }
    }

    void tabLayoutChange() override {
        QTabBar::tabLayoutChange();
        updateGeometry();
        update();
    }
    void resizeEvent(QResizeEvent* e) override {
        QTabBar::resizeEvent(e);
        update();
    }

private:
    int altoFila() const {
        int alto = 0;
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i)) alto = std::max(alto, tabSizeHint(i).height());
        return alto > 0 ? alto : QTabBar::sizeHint().height();
    }
    int anchoNatural() const {
        int total = 0;
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i)) total += tabSizeHint(i).width();
        return total;
    }
    // The width the tab widget can give the bar; none before it is shown,
    // when its width means nothing yet.
    int disponible() const {
        const QWidget* w = parentWidget();
        return w && w->isVisible() ? w->width() - 4 : 0;
    }
    // The visible tabs in rows: at most porFila_ a row (0: no limit), a
    // row broken where the next tab does not fit `ancho` (0: any width).
    std::vector<std::vector<int>> reparte(int ancho) const {
        std::vector<std::vector<int>> fila(1);
        int x = 0;
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i)) continue;
            const int a = tabSizeHint(i).width();
            const bool llena = porFila_ > 0 && int(fila.back().size()) >= porFila_;
            if (!fila.back().empty() && (llena || (ancho > 0 && x + a > ancho))) {
                fila.emplace_back();
                x = 0;
            }
            fila.back().push_back(i);
            x += a;
        }
        return fila;
    }
    int filas(int ancho) const { return int(reparte(ancho).size()); }
    int indice(QPoint p) const {
        const std::vector<QRect>& r = rects(width());
        for (int i = 0; i < int(r.size()); ++i)
            if (isTabVisible(i) && r[i].contains(p)) return i;
        return -1;
    }
    static QStyleOptionTab::TabPosition posicion(int i, const std::vector<QRect>& r) {
        bool antes = false, despues = false;
        for (int j = 0; j < int(r.size()); ++j) {
            if (j == i || r[j].isNull() || r[j].top() != r[i].top()) continue;
            (j < i ? antes : despues) = true;
        }
        if (!antes && !despues) return QStyleOptionTab::OnlyOneTab;
        if (!antes) return QStyleOptionTab::Beginning;
        return despues ? QStyleOptionTab::Middle : QStyleOptionTab::End;
    }
    // Each tab's header (null when hidden): rows filled in order; wrapped
    // rows are widened to the bar's width so that they line up.
    const std::vector<QRect>& rects(int ancho) const {
        std::vector<int> anchos(count(), -1);
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i)) anchos[i] = tabSizeHint(i).width();
        if (anchos == anchosCache_ && ancho == anchoCache_ && currentIndex() == abiertaCache_)
            return cache_;
        anchosCache_ = anchos;
        anchoCache_ = ancho;
        abiertaCache_ = currentIndex();
        cache_.assign(count(), QRect());
        const int alto = altoFila();
        std::vector<std::vector<int>> fila = reparte(std::max(ancho, 1));
        // The row of the open tab moves next to the page, as on the desktop,
        // so that the open tab joins its page; the other rows keep their order.
        const int abierta = currentIndex();
        for (int f = 0; f < int(fila.size()) - 1; ++f)
            if (std::find(fila[f].begin(), fila[f].end(), abierta) != fila[f].end()) {
                std::rotate(fila.begin() + f, fila.begin() + f + 1, fila.end());
                break;
            }
        for (int f = 0; f < int(fila.size()); ++f) {
            int usado = 0;
            for (int i : fila[f]) usado += anchos[i];
            const int sobra = fila.size() > 1 ? std::max(0, ancho - usado) : 0;
            int xi = 0, repartido = 0, acumulado = 0;
            for (int i : fila[f]) {
                acumulado += anchos[i];
                const int extra = int(qint64(sobra) * acumulado / std::max(usado, 1)) - repartido;
                repartido += extra;
                cache_[i] = QRect(xi, f * alto, anchos[i] + extra, alto);
                xi += anchos[i] + extra;
            }
        }
        return cache_;
    }

    mutable std::vector<int> anchosCache_;
    mutable std::vector<QRect> cache_;
    mutable int anchoCache_ = -1;
    mutable int abiertaCache_ = -1;
    int porFila_ = 0;
};

// A page that, while the strip measures only the pages opened, has no size
// hints of its own until it is open or has been.
class PaginaMedida : public QWidget {
public:
    bool mideSiVista = false;

    QSize sizeHint() const override {
        if (mideSiVista && !vista_ && !abierta()) return QSize();
        return QWidget::sizeHint();
    }
    QSize minimumSizeHint() const override {
        // the toolkit measures a widget's whole hint to know its least size
        if (mideSiVista && !vista_ && !abierta()) return QSize();
        return QWidget::minimumSizeHint();
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Show && !vista_) {
            vista_ = true;
            if (mideSiVista) updateGeometry();
        }
        return QWidget::event(e);
    }

private:
    bool abierta() const {
        auto* pila = qobject_cast<QStackedWidget*>(parentWidget());
        return pila && pila->currentWidget() == this;
    }
    bool vista_ = false;
};

// Ctrl+Tab and Ctrl+shift+Tab turn the strip around the focused control
// before the control sees them: a list takes the key for a typed character,
// a button or a grid keeps it. One filter on the application serves every strip.
class GiroDeTiras : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) ||
            !(k->modifiers() & Qt::ControlModifier) || (k->modifiers() & Qt::AltModifier))
            return false;
        for (auto* w = static_cast<QWidget*>(o); w; w = w->parentWidget()) {
            if (auto* tira = qobject_cast<Pestanas*>(w)) {
                tira->PasaPagina(k->key() == Qt::Key_Backtab ||
                                 (k->modifiers() & Qt::ShiftModifier));
                return true;
            }
            if (w->isWindow()) break;  // a list's popup, another window
        }
        return false;
    }
};

}  // namespace

Pestanas::Pestanas(QWidget* parent, const QString& nombre) : QTabWidget(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
    static GiroDeTiras* giro = [] {
        auto* g = new GiroDeTiras(qApp);
        qApp->installEventFilter(g);
        return g;
    }();
    (void)giro;
    auto* barra = new BarraFilas(this);
    // connected before the strip's own switch, so it runs before the page shows
    connect(barra, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0) emit Abriendo(i);
    });
    setTabBar(barra);
    tabBar()->setFocusPolicy(Qt::StrongFocus);  // a click on a tab takes the focus
    tabBar()->installEventFilter(this);
    connect(this, &QTabWidget::currentChanged, this, &Pestanas::paginaCambiada);
}

QWidget* Pestanas::agregaPestana(const QString& caption) {
    auto* pagina = new PaginaMedida;
    pagina->mideSiVista = mideVistas_;
    addTab(pagina, caption);
    return pagina;
}

void Pestanas::setMideVistas(bool v) {
    mideVistas_ = v;
    for (int i = 0; i < count(); ++i)
        if (auto* p = dynamic_cast<PaginaMedida*>(widget(i))) p->mideSiVista = v;
    updateGeometry();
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
    const bool antes = isTabEnabled(i);
    if (v || i != actual) {
        QTabWidget::setTabEnabled(i, v);
    } else {
        // Switching off the page shown keeps it shown, as on the toolkit.
        const QSignalBlocker quieto(this);
        QTabWidget::setTabEnabled(i, false);
        setCurrentIndex(actual);
        anterior_ = actual;
    }
    if (isTabEnabled(i) != antes) emit Habilitada(i, isTabEnabled(i));
}

void Pestanas::setTabVisible(int i, bool v) {
    if (i < 0 || i >= count()) return;
    QTabWidget::setTabVisible(i, v);
}

void Pestanas::setPestanasPorFila(int n) { static_cast<BarraFilas*>(tabBar())->porFila(n); }

QRect Pestanas::RectPestana(int i) const {
    return static_cast<const BarraFilas*>(tabBar())->rect(i);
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

void Pestanas::PasaPagina(bool atras) {
    const int i = static_cast<BarraFilas*>(tabBar())->siguiente(atras ? -1 : 1, true);
    if (i >= 0) setCurrentIndex(i);
}

bool Pestanas::eventFilter(QObject* o, QEvent* e) {
    if (o == tabBar()) {
        // A tab's access key leads into its page as from any other control:
        // the strip that holds the focus already runs its focus reaction too.
        if (e->type() == QEvent::Shortcut && tabBar()->hasFocus()) {
            atras_ = false;
            avisaFoco();
        } else if (e->type() == QEvent::FocusIn &&
                   EsFocoEntreControles(static_cast<QFocusEvent*>(e))) {
            atras_ = static_cast<QFocusEvent*>(e)->reason() == Qt::BacktabFocusReason;
            avisaFoco();
        } else if (e->type() == QEvent::FocusOut &&
                   EsFocoEntreControles(static_cast<QFocusEvent*>(e)))
            emit LostFocus();
    }
    return QTabWidget::eventFilter(o, e);
}

}  // namespace controles
