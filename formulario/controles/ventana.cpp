#include "formulario/controles/ventana.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/sentencias/sentencias.h"
#include "formulario/controles/mensajesqt.h"
#include "formulario/controles/rueda.h"

namespace controles {

namespace {

Ventana::Ayuda& ayudaInstalada() {
    static Ventana::Ayuda a;
    return a;
}

Ventana::Principal& principalInstalada() {
    static Ventana::Principal p;
    return p;
}

// The window of the program that was activated last; a message box or
// another program taking the activation leaves it as it is.
QPointer<Ventana>& ultimaActiva() {
    static QPointer<Ventana> v;
    return v;
}

// The window a window opening is centred on: its parent's, else the one it
// is transient for (left to the toolkit), else the one the user works in.
QWidget* DuenaDe(const QWidget* v) {
    if (QWidget* p = v->parentWidget()) return p->window();
    if (v->windowHandle() && v->windowHandle()->transientParent()) return nullptr;
    QWidget* enUso = VentanaEnUso();
    return enUso && enUso != v && enUso->isVisible() ? enUso : nullptr;
}

// The screen a window is fitted for: the one it stands on; before a window
// the program gives no place shows, its owner's, where it will be centred.
QScreen* PantallaDe(const QWidget* v) {
    if (v->isWindow() && !v->isVisible() && !v->testAttribute(Qt::WA_Moved)) {
        if (const QWidget* d = DuenaDe(v)) return d->screen();
        if (const QWindow* w = v->windowHandle(); w && w->transientParent())
            return w->transientParent()->screen();
    }
    return v->screen();
}

// Centres a window the program centres (CentraEn), below.
bool Centra(QWidget* v);

// A widget the user edits or presses.
bool esControlDeEdicion(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// A piece of a compound widget (a combo box's line, a tab strip's arrows, a
// grid's cell editor): its owner is the control.
bool esParteDeOtro(const QWidget* w, const QWidget* ventana) {
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

}  // namespace

Ventana::Ventana(QWidget* padre) : QDialog(padre) {
    InstalaRuedaDelFoco();
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &Ventana::ayuda);
}

Ventana::~Ventana() = default;

bool Ventana::Carga() {
    switch (estado_) {
        case Estado::Cargada:
        case Estado::Cargando:  // a load that shows its own window
            return true;
        case Estado::Fallida:
            return false;
        case Estado::SinCargar:
            break;
    }
    estado_ = Estado::Cargando;
    if (!Form_Load()) {
        estado_ = Estado::Fallida;
        return false;
    }
    estado_ = Estado::Cargada;
    if (SoloLectura()) AplicaSoloLectura();
    return true;
}

int Ventana::exec() {
    if (!Carga()) return kCargaFallida;
    return QDialog::exec();
}

void Ventana::setVisible(bool visible) {
    if (visible && !Carga()) return;
    if (visible && isWindow() && !isVisible()) ContieneSuContenido(this);
    QDialog::setVisible(visible);
}

bool Ventana::corrioDescarga(int modo) {
    int Cancel = 0;
    Form_QueryUnload(Cancel, modo);
    if (Cancel) return false;
    Form_Unload(Cancel);
    return !Cancel;
}

void Ventana::done(int r) {
    if (!descargando_ && !corrioDescarga(vbFormCode)) return;
    const bool estaba = descargando_;
    descargando_ = true;
    QDialog::done(r);
    descargando_ = estaba;
    descargada_ = Cargada();
}

void Ventana::closeEvent(QCloseEvent* e) {
    if (!descargando_ && !corrioDescarga(modoDescarga_)) {
        e->ignore();
        return;
    }
    const bool estaba = descargando_;
    descargando_ = true;
    QDialog::closeEvent(e);
    descargando_ = estaba;
    if (e->isAccepted()) descargada_ = Cargada();
}

void Ventana::showEvent(QShowEvent* e) {
    descargada_ = false;
    // A window the program gives no place opens where the toolkit centres a
    // dialog, on its owner; it is fitted there first, so that one too large
    // is maximised on the owner's monitor, not on the one where it stood
    // unplaced. The toolkit's place is then kept as it was, and the window
    // is centred again when shown again.
    const bool propio = !e->spontaneous() && isWindow();
    const bool sinLugar = propio && !testAttribute(Qt::WA_Moved);
    QWidget* duena = sinLugar ? DuenaDe(this) : nullptr;
    if (sinLugar) adjustPosition(duena);
    if (propio) DentroDePantalla(this);
    if (sinLugar) adjustPosition(duena);
    QDialog::showEvent(e);
    if (sinLugar) setAttribute(Qt::WA_Moved, false);
    // The focus frame shows from the opening, as after a Tab, so that the
    // keyboard user sees where his first keys go (Qt clears it on showing).
    if (isWindow()) setAttribute(Qt::WA_KeyboardFocusChange);
}

void Ventana::hideEvent(QHideEvent* e) {
    // Shown again later, it is activated anew.
    if (ultimaActiva() == this) ultimaActiva() = nullptr;
    QDialog::hideEvent(e);
}

bool Ventana::Descarga() {
    modoDescarga_ = vbFormCode;
    const bool cerrada = close();
    modoDescarga_ = vbFormControlMenu;
    return cerrada;
}

bool Ventana::event(QEvent* e) {
    // Grown by its layout once shown (a list widening to its items, the
    // system's frame known at last), the window is placed again: the system
    // keeps it where its old size had it.
    if (e->type() == QEvent::Resize && !e->spontaneous() && isWindow() && isVisible())
        QTimer::singleShot(0, this, [this] {
            if (!Centra(this)) DentroDePantalla(this);
        });
    if (e->type() == QEvent::WindowActivate && ultimaActiva() != this && Cargada()) {
        ultimaActiva() = this;
        Form_Activate();
        if (SoloLectura()) AplicaSoloLectura();
    }
    return QDialog::event(e);
}

void Ventana::ayuda() {
    if (ayudaInstalada()) ayudaInstalada()(HelpContextID);
}

Ventana::Ayuda Ventana::EstableceAyuda(Ayuda a) {
    Ayuda anterior = std::move(ayudaInstalada());
    ayudaInstalada() = std::move(a);
    return anterior;
}

Ventana::Principal Ventana::EstablecePrincipal(Principal p) {
    Principal anterior = std::move(principalInstalada());
    principalInstalada() = std::move(p);
    return anterior;
}

void Ventana::CentrarForm() {
    CentraEn(this, principalInstalada() ? principalInstalada()() : nullptr);
}

bool Ventana::SalirConPregunta() {
    if (Modificado) {
        const int r = mensajes::MsgBox(
            QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?"),
            mensajes::vbYesNoCancel + mensajes::vbQuestion, windowTitle());
        if (r == mensajes::vbCancel) return false;
        if (r == mensajes::vbYes && !GrabaAlSalir()) return false;
    }
    return Descarga();
}

bool Ventana::Resguarda(const std::function<void()>& trabajo) {
    try {
        trabajo();
        return true;
    } catch (const datos::ErrorBase& e) {
        sentencias::MuestraErrorSQL(e);
        return false;
    }
}

void Ventana::PermiteEnSoloLectura(QWidget* control) { permitidos_.insert(control); }

void Ventana::AplicaSoloLectura() {
    for (QWidget* w : findChildren<QWidget*>()) {
        if (permitidos_.contains(w) || !esControlDeEdicion(w) || esParteDeOtro(w, this)) continue;
        w->setEnabled(false);
    }
}

namespace {

// A window without a frame, or on the offscreen platform (whose frame is
// made up), keeps the frame Qt gives it.
bool SinMarcoDelGestor(const QWidget* v) {
    return (v->windowFlags() & Qt::FramelessWindowHint) ||
           QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The frame the window system draws round a shown window, as Qt reads it
// (the manager's _NET_FRAME_EXTENTS, or where its frame window places the
// window); none while it is not known: not shown, or the manager's frame
// not there yet (the window still a child of the root, or in a frame the
// manager has not sized yet: i3's first is 10x10 px).
std::optional<QMargins> MarcoReal(const QWidget* v) {
    const QWindow* w = v->windowHandle();
    if (!v->isVisible() || !w || SinMarcoDelGestor(v)) return std::nullopt;
    const QMargins m = w->frameMargins();
    if (m.isNull() || m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return std::nullopt;
    return m;
}

// The largest frame of the program's shown windows; none while no frame is
// known.
std::optional<QMargins> MarcoConocido() {
    std::optional<QMargins> r;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        const std::optional<QMargins> m = MarcoReal(w);
        if (!m) continue;
        r = r ? QMargins(std::max(r->left(), m->left()), std::max(r->top(), m->top()),
                         std::max(r->right(), m->right()), std::max(r->bottom(), m->bottom()))
              : *m;
    }
    return r;
}

// The window system's frame around a window: its own once known, else the
// largest its program's shown windows have (a manager draws them alike),
// else the frame it had when last shown; before any frame is known, a
// title bar and borders of the style's size stand for it.
QMargins MarcoDe(const QWidget* v) {
    const QRect dentro = v->geometry();
    const QRect fuera = v->frameGeometry();
    const QMargins m(dentro.left() - fuera.left(), dentro.top() - fuera.top(),
                     fuera.right() - dentro.right(), fuera.bottom() - dentro.bottom());
    if (SinMarcoDelGestor(v)) return m;
    if (const std::optional<QMargins> real = MarcoReal(v)) return *real;
    if (const std::optional<QMargins> conocido = MarcoConocido()) return *conocido;
    if (!m.isNull()) return m;
    const int borde = v->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, v);
    const int titulo = v->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, v);
    return QMargins(borde, titulo + borde, borde, borde);
}

// What of the screen's available area a window's inside can take.
QSize CabeEn(const QWidget* ventana) {
    const QScreen* pantalla = PantallaDe(ventana);
    return pantalla ? pantalla->availableGeometry().size().shrunkBy(MarcoDe(ventana))
                    : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// The control a focused widget belongs to (a list's line, a grid's editor);
// inside a scroll area of its own, that area, which shows the rest.
QWidget* ControlDe(QWidget* w, const QWidget* hasta) {
    for (QWidget* p = w->parentWidget(); p && p != hasta; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
            qobject_cast<QAbstractItemView*>(p) || qobject_cast<QScrollArea*>(p))
            w = p;
    return w;
}

// The value that brings [desde, desde + largo) into a view of `vista` at
// `valor`: the whole span when it fits, else its start.
int Trae(int valor, int vista, int desde, int largo) {
    if (largo > vista || desde < valor) return desde;
    if (desde + largo > valor + vista) return desde + largo - vista;
    return valor;
}

// The focus moved from `antes` to `ahora`: `area` brings its control into
// view when it is among the area's contents.
void Sigue(QScrollArea* area, QWidget* antes, QWidget* ahora) {
    QWidget* contenido = area->widget();
    // the window's activation gives the focus back where it was
    if (!ahora || !antes || antes->window() != area->window() || !contenido ||
        !contenido->isAncestorOf(ahora))
        return;
    QWidget* control = ControlDe(ahora, contenido);
    const QRect r(control->mapTo(contenido, QPoint(0, 0)), control->size());
    const QSize v = area->viewport()->size();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* w = area->verticalScrollBar();
    h->setValue(Trae(h->value(), v.width(), r.left(), r.width()));
    w->setValue(Trae(w->value(), v.height(), r.top(), r.height()));
}

}  // namespace

void SigueAlFoco(QScrollArea* area) {
    // The focus also moves while the area is being destroyed, its children
    // going after the area's own part: by then it is a scroll area no more.
    QObject::connect(qApp, &QApplication::focusChanged, area,
                     [objeto = static_cast<QObject*>(area)](QWidget* antes, QWidget* ahora) {
                         if (auto* a = qobject_cast<QScrollArea*>(objeto)) Sigue(a, antes, ahora);
                     });
}

namespace {

// The scroll area a window's contents move into. It asks for what they need,
// as far as the screen goes (less the button row kept outside it), and
// follows them when they change later (a frame shown or hidden): a window
// whose layout fixed its size keeps it fixed at that, as it did before, any
// other grows to it. It opens at its start; a focus moving inside the window
// brings its control into view, whole when it fits, else its start (a text
// box by its rectangle, not its caret).
class AreaContenido : public QScrollArea {
public:
    AreaContenido(QWidget* ventana, bool fija, QLayout* pie)
        : QScrollArea(ventana), fija_(fija), pie_(pie) {
        setObjectName(QStringLiteral("contenido"));
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        SigueAlFoco(this);
    }
    void recibe(QWidget* contenido) {
        setWidget(contenido);
        contenido->installEventFilter(this);
        window()->installEventFilter(this);
    }
    // What the window has for the area.
    QSize cabe() const {
        QSize c = CabeEn(window());
        if (!pie_) return c;
        const QSize p = pie_->sizeHint();
        if (qobject_cast<QBoxLayout*>(window()->layout()) &&
            static_cast<QBoxLayout*>(window()->layout())->direction() == QBoxLayout::LeftToRight)
            c.rwidth() -= p.width();
        else
            c.rheight() -= p.height();
        return c;
    }
    QSize sizeHint() const override {
        const QWidget* c = widget();
        if (!c) return QScrollArea::sizeHint();
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const QSize necesita =
            fija_ ? c->sizeHint().expandedTo(c->minimumSizeHint()) : c->minimumSizeHint();
        const QSize lugar = cabe();
        // a bar only in the direction that needs one
        QSize s = necesita;
        if (necesita.height() > lugar.height()) s.rwidth() += barra;
        if (necesita.width() > lugar.width()) s.rheight() += barra;
        return s.boundedTo(lugar);
    }
    // The window's frame changed: the area asks for what the screen now
    // has, and the window takes it.
    void reajusta() {
        updateGeometry();
        if (QLayout* capa = window()->layout()) capa->activate();
        if (!fija_) window()->resize(TamanoVentana(window()));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == window() && e->type() == QEvent::Show) {
            horizontalScrollBar()->setValue(0);
            verticalScrollBar()->setValue(0);
        }
        if (o == widget() && e->type() == QEvent::LayoutRequest) {
            // the contents' layout answers first; the window's then takes
            // the new size
            if (QLayout* capa = widget()->layout()) capa->activate();
            updateGeometry();
            if (!fija_ && !(window()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                window()->resize(window()->size().expandedTo(TamanoVentana(window())));
        }
        return QScrollArea::eventFilter(o, e);
    }

public:
    // The window's size for its layout, as far as its screen goes.
    static QSize TamanoVentana(QWidget* v) {
        auto* a =
            v->findChild<AreaContenido*>(QStringLiteral("contenido"), Qt::FindDirectChildrenOnly);
        QSize s = a->sizeHint();
        if (a->pie_) {
            const QSize p = a->pie_->sizeHint();
            if (static_cast<QBoxLayout*>(v->layout())->direction() == QBoxLayout::LeftToRight)
                s = QSize(s.width() + p.width(), std::max(s.height(), p.height()));
            else
                s = QSize(std::max(s.width(), p.width()), s.height() + p.height());
        }
        return s.boundedTo(CabeEn(v));
    }

private:
    bool fija_;
    QLayout* pie_;
};

// Only push buttons (and the room between them).
bool SoloBotones(QLayout* l) {
    int botones = 0;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->spacerItem()) continue;
        if (!it->widget() || !qobject_cast<QPushButton*>(it->widget())) return false;
        ++botones;
    }
    return botones > 0;
}

// The row of command buttons on the window's bottom edge (or the column on
// its right edge): the last piece of its layout, when it holds buttons only.
int FilaDeBotones(QLayout* capa) {
    auto* caja = qobject_cast<QBoxLayout*>(capa);
    if (!caja || (caja->direction() != QBoxLayout::TopToBottom &&
                  caja->direction() != QBoxLayout::LeftToRight))
        return -1;
    for (int i = caja->count() - 1; i >= 0; --i) {
        QLayoutItem* it = caja->itemAt(i);
        if (it->spacerItem()) continue;
        return it->layout() && SoloBotones(it->layout()) ? i : -1;
    }
    return -1;
}

// The frame each window was fitted to the screen for, and whether its
// manager has placed it since it was last shown.
struct Ajuste {
    QMargins marco;
    bool colocada = false;
};
QHash<const QObject*, Ajuste>& Ajustes() {
    static QHash<const QObject*, Ajuste> a;
    return a;
}

// A frame moved as little as it takes into an area it fits in.
QRect DentroDe(QRect r, const QRect& util) {
    if (r.right() > util.right()) r.moveRight(util.right());
    if (r.bottom() > util.bottom()) r.moveBottom(util.bottom());
    if (r.left() < util.left()) r.moveLeft(util.left());
    if (r.top() < util.top()) r.moveTop(util.top());
    return r;
}

// Puts the window system's frame of a window (`m` round its inside) with its
// corner at `esquina`. A frame just arrived may be newer than the one the
// widget last heard of: the inside is placed by the frame read here.
void PonMarcoEn(QWidget* v, const QPoint& esquina, const QMargins& m) {
    if (MarcoReal(v)) {
        if (esquina != v->geometry().topLeft() - QPoint(m.left(), m.top()))
            v->windowHandle()->setPosition(esquina + QPoint(m.left(), m.top()));
    } else if (esquina != v->frameGeometry().topLeft()) {
        v->move(esquina);
    }
}

// The windows the program centres, each on its main window (or, without
// one, on the primary screen's available area), until its manager has
// placed it: centred as it shows, with the size its load and layout gave
// it, and again as its layout grows or shrinks it before the user has it.
struct Centro {
    QPointer<QWidget> principal;
    bool enPantalla = false;
};
QHash<const QObject*, Centro>& Centradas() {
    static QHash<const QObject*, Centro> c;
    return c;
}

// True when it placed the window: centred, moved no more than it takes into
// the screen's available area. The place comes from the main window's frame
// and the window's size alone, never from where the window system last said
// the window was (an answer to an earlier move may still be on its way).
bool Centra(QWidget* v) {
    const auto it = Centradas().constFind(v);
    if (it == Centradas().constEnd() ||
        (v->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return false;
    QRect p;
    if (it->principal) {
        p = it->principal->frameGeometry();
    } else if (const QScreen* s = QGuiApplication::primaryScreen(); s && it->enPantalla) {
        p = s->availableGeometry();
    } else {
        return false;
    }
    // the frame it will have, before the manager has drawn it
    const QMargins m = MarcoDe(v);
    QRect r(QPoint(), v->size().grownBy(m));
    r.moveTo(p.left() + (p.width() - r.width()) / 2, p.top() + (p.height() - r.height()) / 2);
    // Wider or taller than the main window, it may stand out of the screen.
    const QScreen* s = QGuiApplication::screenAt(p.center());
    if (!s) s = v->screen();
    const QRect util = s ? s->availableGeometry() : QRect();
    const bool cabe = s && r.width() <= util.width() && r.height() <= util.height();
    if (cabe) r = DentroDe(r, util);
    PonMarcoEn(v, r.topLeft(), m);
    return cabe;
}

// From then on its place is the user's (shown again, it stays where it was).
void OlvidaCentro(QWidget* v) { Centradas().remove(v); }

class Centrador : public QObject {
public:
    using QObject::QObject;
    static Centrador* Uno() {
        static QPointer<Centrador> c;
        if (!c) c = new Centrador(qApp);
        return c;
    }
    void olvida(QObject* o) { Centradas().remove(o); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // the program's own, not the window system's answers
        if (!o->isWidgetType() || e->spontaneous()) return false;
        auto* v = static_cast<QWidget*>(o);
        if (e->type() == QEvent::Show || (e->type() == QEvent::Resize && v->isVisible()))
            Centra(v);
        else if (e->type() == QEvent::Hide)
            OlvidaCentro(v);
        return false;
    }
};

void Coloca(QWidget* v);

// Watches a fitted window until its manager has placed it: by then its real
// frame is known (it arrives with a move of the manager's own, xfwm4, or by
// the time the window is mapped, i3) and its place is the one the manager
// chose, not always the one asked for (fvwm puts a window's inside where its
// frame was asked to go). From then on the place and the size are the
// user's: a maximise, a restore or a move changes nothing here.
class Vigia : public QObject {
public:
    using QObject::QObject;
    static Vigia* Una() {
        static QPointer<Vigia> v;
        if (!v) v = new Vigia(qApp);
        return v;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        QWidget* v = nullptr;
        if (o->isWidgetType()) {
            v = static_cast<QWidget*>(o);
            // hidden by the program, it is placed again when shown (a
            // minimise hides it too, by the window system)
            if (e->type() == QEvent::Hide) {
                if (!e->spontaneous() && Ajustes().contains(v)) Ajustes()[v].colocada = false;
                return false;
            }
            if (e->type() != QEvent::Move && e->type() != QEvent::Resize) return false;
        } else if (e->type() == QEvent::Expose) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->windowHandle() == o) v = w;
        }
        // Before it is mapped its place is not the manager's yet (a window
        // being reparented into its frame reports the frame's first place).
        if (!v || !Ajustes().contains(v) || Ajustes().value(v).colocada ||
            !v->windowHandle()->isExposed() || !MarcoReal(v))
            return false;
        Ajustes()[v].colocada = true;
        QTimer::singleShot(0, v, [v] { Coloca(v); });
        return false;
    }
};

void Anota(QWidget* v, const QMargins& m) {
    if (!qApp || SinMarcoDelGestor(v)) return;
    QHash<const QObject*, Ajuste>& a = Ajustes();
    if (!a.contains(v)) {
        v->installEventFilter(Vigia::Una());
        QObject::connect(v, &QObject::destroyed, [](QObject* o) { Ajustes().remove(o); });
    }
    // its system window, made as it first shows, is exposed once mapped
    if (QWindow* w = v->windowHandle(); w && !w->property("kolpaVigilada").toBool()) {
        w->installEventFilter(Vigia::Una());
        w->setProperty("kolpaVigilada", true);
    }
    a[v].marco = m;
}

// Where its manager put it, with the frame it drew: fitted for another frame,
// a scrolled window takes what the screen has for it now, another shrinks as
// far as its layout lets it; and a frame outside the screen's available area
// is moved inside.
void Coloca(QWidget* v) {
    const std::optional<QMargins> m = MarcoReal(v);
    if (!m) return;
    const bool otro = *m != Ajustes().value(v).marco;
    Anota(v, *m);
    if (v->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        OlvidaCentro(v);
        return;
    }
    if (otro) {
        if (auto* a = v->findChild<AreaContenido*>(QStringLiteral("contenido"),
                                                   Qt::FindDirectChildrenOnly)) {
            a->reajusta();
        } else {
            QSize minimo = v->minimumSize();
            if (const QLayout* capa = v->layout())
                minimo = minimo.expandedTo(capa->totalMinimumSize());
            const QSize s = v->size().boundedTo(CabeEn(v)).expandedTo(minimo);
            if (s != v->size()) v->resize(s);
        }
    }
    // a centred window, centred by the frame its manager drew
    const bool centrada = Centra(v);
    OlvidaCentro(v);
    if (!centrada) DentroDePantalla(v);
}

}  // namespace

void ContieneSuContenido(QWidget* ventana) {
    QLayout* capa = ventana->layout();
    if (!capa ||
        ventana->findChild<QScrollArea*>(QStringLiteral("contenido"), Qt::FindDirectChildrenOnly))
        return;
    ventana->ensurePolished();
    capa->activate();
    Anota(ventana, MarcoDe(ventana));
    const QSize cabe = CabeEn(ventana);
    // A wrapped text's lines need the height they take at the window's
    // width: the toolkit leaves a window the height it was given.
    const auto alto = [capa](QSize s) {
        if (capa->hasHeightForWidth())
            s.setHeight(std::max(s.height(), capa->totalHeightForWidth(s.width())));
        return s;
    };
    const QSize designado = ventana->size();
    const QSize minimo = alto(
        capa->totalMinimumSize().expandedTo(QSize(std::min(designado.width(), cabe.width()), 0)));
    if (minimo.width() <= cabe.width() && minimo.height() <= cabe.height()) {
        // a designed size wider than the screen gives way to it
        const QSize s =
            alto(designado.expandedTo(minimo).boundedTo(cabe).expandedTo(minimo)).boundedTo(cabe);
        if (s != designado) ventana->resize(s);
        return;
    }
    // Larger than the screen: the window's contents scroll inside it, at
    // the size they need, and the window takes what the screen has; its
    // button row stays outside, always in view. They move under parents
    // inside the window, never through a window of their own, so the focus
    // the load gave and the Tab order stay.
    QWidget* foco = ventana->focusWidget();
    const bool fija = capa->sizeConstraint() == QLayout::SetFixedSize;
    const auto* raiz = static_cast<QBoxLayout*>(capa);
    const int indicePie = FilaDeBotones(capa);
    QLayout* fila = indicePie < 0 ? nullptr : capa->takeAt(indicePie)->layout();
    QSet<QWidget*> botones;
    if (fila)
        for (int i = 0; i < fila->count(); ++i)
            if (QWidget* b = fila->itemAt(i)->widget()) botones.insert(b);
    QBoxLayout* pie = nullptr;
    if (fila) {
        const QMargins m = capa->contentsMargins();
        const int espacio = std::max(capa->spacing(), 0);
        pie = new QBoxLayout(raiz->direction());
        if (raiz->direction() == QBoxLayout::TopToBottom)
            pie->setContentsMargins(m.left(), espacio, m.right(), m.bottom());
        else
            pie->setContentsMargins(espacio, m.top(), m.right(), m.bottom());
        pie->addLayout(fila);
    }
    auto* area = new AreaContenido(ventana, fija, pie);
    auto* contenido = new QWidget(ventana);
    const QBoxLayout::Direction sentido = fila ? raiz->direction() : QBoxLayout::TopToBottom;
    contenido->setLayout(capa);  // takes the widgets the layout holds
    for (QWidget* w : ventana->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w != contenido && w != area && !botones.contains(w))
            w->setParent(contenido);
    area->recibe(contenido);
    ventana->setMinimumSize(0, 0);
    ventana->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* nueva = new QBoxLayout(sentido, ventana);
    nueva->setContentsMargins(0, 0, 0, 0);
    nueva->setSpacing(0);
    if (fija) nueva->setSizeConstraint(QLayout::SetFixedSize);
    nueva->addWidget(area, 1);
    if (pie) nueva->addLayout(pie);
    if (foco && ventana->focusWidget() != foco) foco->setFocus();
    ventana->resize(AreaContenido::TamanoVentana(ventana));
}

QSize CabeEnPantalla(const QWidget* ventana) { return CabeEn(ventana->window()); }

void DentroDePantalla(QWidget* ventana) {
    if (!ventana || !ventana->isWindow() ||
        (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    QScreen* pantalla = QGuiApplication::screenAt(ventana->geometry().center());
    if (!pantalla) pantalla = ventana->screen();
    if (!pantalla) return;
    const QRect util = pantalla->availableGeometry();
    const QMargins m = MarcoDe(ventana);
    // once its own frame is known, only its arrival fits the window again
    if (!MarcoReal(ventana)) Anota(ventana, m);
    const QSize marco = ventana->size().grownBy(m);
    if (marco.width() > util.width() || marco.height() > util.height()) {
        ventana->setWindowState(ventana->windowState() | Qt::WindowMaximized);
        return;
    }
    // Until it is mapped, a window the program moved has its frame where it
    // asked (Qt sets the frame there): its inside is not placed yet.
    const QPoint esta = MarcoReal(ventana) || ventana->testAttribute(Qt::WA_Mapped)
                            ? ventana->geometry().topLeft() - QPoint(m.left(), m.top())
                            : ventana->frameGeometry().topLeft();
    PonMarcoEn(ventana, DentroDe(QRect(esta, marco), util).topLeft(), m);
}

void CentraEn(QWidget* ventana, QWidget* principal) {
    if (!ventana || !ventana->isWindow()) return;
    // once for a window however often it is centred (a form loaded anew)
    ventana->installEventFilter(Centrador::Uno());
    QObject::connect(ventana, &QObject::destroyed, Centrador::Uno(), &Centrador::olvida,
                     Qt::UniqueConnection);
    Centradas()[ventana] = {principal, principal == nullptr};
    // the program's place: the toolkit does not centre it again as it shows
    ventana->setAttribute(Qt::WA_Moved);
    Centra(ventana);
}

}  // namespace controles
