#include "formulario/controles/ventana.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/sentencias/sentencias.h"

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
    if (!e->spontaneous() && isWindow()) DentroDePantalla(this);
    QDialog::showEvent(e);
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

// The window system's frame around a window; before its first showing the
// system has told none, and a title bar and borders of the style's size
// stand for it.
QMargins MarcoDe(const QWidget* v) {
    const QRect dentro = v->geometry();
    const QRect fuera = v->frameGeometry();
    const QMargins m(dentro.left() - fuera.left(), dentro.top() - fuera.top(),
                     fuera.right() - dentro.right(), fuera.bottom() - dentro.bottom());
    if (!m.isNull() || (v->windowFlags() & Qt::FramelessWindowHint) ||
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return m;
    const int borde = v->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, v);
    return QMargins(borde, v->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, v) + borde,
                    borde, borde);
}

// What of the screen's available area a window's inside can take.
QSize CabeEn(const QWidget* ventana) {
    const QScreen* pantalla = ventana->screen();
    return pantalla ? pantalla->availableGeometry().size().shrunkBy(MarcoDe(ventana))
                    : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// The scroll area a window's contents move into. It asks for what they need,
// as far as the screen goes, and follows them when they change later (a
// frame shown or hidden): a window whose layout fixed its size keeps it
// fixed at that, as it did before, any other grows to it. A control the
// window's code focuses out of view is scrolled to.
class AreaContenido : public QScrollArea {
public:
    AreaContenido(QWidget* ventana, bool fija) : QScrollArea(ventana), fija_(fija) {
        setObjectName(QStringLiteral("contenido"));
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
            if (ahora && widget() && widget()->isAncestorOf(ahora)) ensureWidgetVisible(ahora);
        });
    }
    void recibe(QWidget* contenido) {
        setWidget(contenido);
        contenido->installEventFilter(this);
    }
    QSize sizeHint() const override {
        const QWidget* c = widget();
        if (!c) return QScrollArea::sizeHint();
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const QSize s =
            (fija_ ? c->sizeHint().expandedTo(c->minimumSizeHint()) : c->minimumSizeHint())
                .grownBy(QMargins(0, 0, barra, barra));
        return s.boundedTo(CabeEn(window()));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == widget() && e->type() == QEvent::LayoutRequest) {
            // the contents' layout answers first; the window's then takes
            // the new size
            if (QLayout* capa = widget()->layout()) capa->activate();
            updateGeometry();
            if (!fija_ && !(window()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                window()->resize(window()->size().expandedTo(sizeHint()));
        }
        return QScrollArea::eventFilter(o, e);
    }

private:
    bool fija_;
};

}  // namespace

void ContieneSuContenido(QWidget* ventana) {
    QLayout* capa = ventana->layout();
    if (!capa ||
        ventana->findChild<QScrollArea*>(QStringLiteral("contenido"), Qt::FindDirectChildrenOnly))
        return;
    ventana->ensurePolished();
    capa->activate();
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
        const QSize s = alto(designado.expandedTo(minimo));
        if (s != designado) ventana->resize(s);
        return;
    }
    // Larger than the screen: the window's contents scroll inside it, at
    // the size they need, and the window takes what the screen has. They
    // move under parents inside the window, never through a window of
    // their own, so the focus the load gave and the Tab order stay.
    QWidget* foco = ventana->focusWidget();
    const bool fija = capa->sizeConstraint() == QLayout::SetFixedSize;
    auto* area = new AreaContenido(ventana, fija);
    auto* contenido = new QWidget(ventana);
    contenido->setLayout(capa);  // takes the widgets the layout holds
    for (QWidget* w : ventana->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w != contenido && w != area) w->setParent(contenido);
    area->recibe(contenido);
    ventana->setMinimumSize(0, 0);
    ventana->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* nueva = new QVBoxLayout(ventana);
    nueva->setContentsMargins(0, 0, 0, 0);
    if (fija) nueva->setSizeConstraint(QLayout::SetFixedSize);
    nueva->addWidget(area);
    if (foco && ventana->focusWidget() != foco) foco->setFocus();
    ventana->resize(area->sizeHint());
}

void DentroDePantalla(QWidget* ventana) {
    if (!ventana || !ventana->isWindow() ||
        (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    QScreen* pantalla = QGuiApplication::screenAt(ventana->geometry().center());
    if (!pantalla) pantalla = ventana->screen();
    if (!pantalla) return;
    const QRect util = pantalla->availableGeometry();
    const QMargins m = MarcoDe(ventana);
    const QSize marco = ventana->size().grownBy(m);
    if (marco.width() > util.width() || marco.height() > util.height()) {
        ventana->setWindowState(ventana->windowState() | Qt::WindowMaximized);
        return;
    }
    QRect r(ventana->geometry().topLeft() - QPoint(m.left(), m.top()), marco);
    if (r.right() > util.right()) r.moveRight(util.right());
    if (r.bottom() > util.bottom()) r.moveBottom(util.bottom());
    if (r.left() < util.left()) r.moveLeft(util.left());
    if (r.top() < util.top()) r.moveTop(util.top());
    if (r.topLeft() != ventana->frameGeometry().topLeft()) ventana->move(r.topLeft());
}

void CentraEn(QWidget* ventana, QWidget* principal) {
    if (!ventana) return;
    QSize p;
    if (principal) {
        p = principal->frameGeometry().size();
    } else if (const QScreen* s = QGuiApplication::primaryScreen()) {
        p = s->availableGeometry().size();
    } else {
        return;
    }
    const QSize v = ventana->frameGeometry().size();
    ventana->move((p.width() - v.width()) / 2, (p.height() - v.height()) / 2);
}

}  // namespace controles
