/*
 * Drives a window the way a user would, for tests: it shows it, focuses controls, types, clicks,
 * turns the wheel and reads back what a control displays. Typing goes through Enfoca and then to
 * whichever widget holds the window's focus, while clicks and wheel turns go to the native window,
 * which routes them by position. The input helpers end in Procesa, so reactions queued by the
 * event, such as the GotFocus of Pestanas, have run before the test looks at the result.
 */
#include "formulario/controles/pruebas/arnes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpontaneKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/vb.h"

namespace arnes {

Escenario::Escenario() {
    ini_.emplace("KOLPA_INI", ini().toUtf8());
    grabadora_ = std::make_unique<mensajes::GrabadoraInstalada>();
}

// Torn down explicitly in the reverse of the constructor's order, whatever order the members are
// declared in.
Escenario::~Escenario() {
    grabadora_.reset();
    ini_.reset();
}

void Muestra(QWidget* ventana) {
    ventana->show();
    ventana->activateWindow();
    ventana->raise();
    // Activation may never arrive, for instance on a desktop without a window manager; after two
    // seconds it is forced, since focus events need an active window.
    if (!QTest::qWaitForWindowActive(ventana, 2000)) QApplication::setActiveWindow(ventana);
    Procesa();
}

// The root is compared first because findChild searches descendants only. A missing name throws,
// so the result is never null.
QObject* BuscaObjeto(QObject* ventana, const QString& nombre) {
    if (ventana->objectName() == nombre) return ventana;
    QObject* o = ventana->findChild<QObject*>(nombre);
    if (!o) throw std::runtime_error(("no control named " + nombre).toStdString());
    return o;
}

void Procesa() { controles::DoEvents(); }

namespace {
// Looked up anew for each key: if one keystroke moves the focus, the next follows it, as on a real
// keyboard.
QWidget* destinoTeclas(QWidget* control) {
    QWidget* f = control->window()->focusWidget();
    return f ? f : control;
}
}  // namespace

void Enfoca(QWidget* control) {
    if (!control->window()->isActiveWindow()) Muestra(control->window());
    control->setFocus(Qt::MouseFocusReason);
    Procesa();
}

void Escribe(QWidget* control, const QString& texto) {
    Enfoca(control);
    for (QChar c : texto) {
        // Qt's key codes for Latin-1 letters are those of the capitals: "a" is sent as key 0x41
        // with the text "a". Characters beyond that range, or unprintable ones, carry only their
        // text.
        const char16_t u = c.toUpper().unicode();
        Qt::Key k = u < 0x100 && c.isPrint() ? Qt::Key(u) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, destinoTeclas(control), k, QString(c), Qt::NoModifier);
    }
    Procesa();
}

void Tecla(QWidget* control, Qt::Key tecla, Qt::KeyboardModifiers mod) {
    Enfoca(control);
    QTest::keyClick(destinoTeclas(control), tecla, mod);
    Procesa();
}

namespace {
QPoint puntoDeClic(QWidget* control) {
    // Option and check buttons answer on their indicator and caption.
    if (qobject_cast<QAbstractButton*>(control) && control->inherits("QRadioButton"))
        return QPoint(qMin(8, control->width() / 2), control->height() / 2);
    if (control->inherits("QCheckBox"))
        return QPoint(qMin(8, control->width() / 2), control->height() / 2);
    return control->rect().center();
}
}  // namespace

// Works from the innermost scroll area outwards, mapping the point again at each level because the
// inner scroll has just moved it.
void DesplazaHasta(QWidget* control, QPoint punto) {
    for (QWidget* a = control->parentWidget(); a; a = a->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(a);
            area && area->widget() && area->widget()->isAncestorOf(control)) {
            const QPoint en = control->mapTo(area->widget(), punto);
            area->ensureVisible(en.x(), en.y(), 16, 16);
        }
}

// Clicks go through the window, as the user's do (the window sees them
// before the clicked control takes the focus).
static void ClicEn(QWidget* control, Qt::MouseButton boton, QPoint p, bool doble) {
    if (!control->window()->isVisible()) Muestra(control->window());
    // a control scrolled out of its window's view is scrolled to first
    DesplazaHasta(control, p);
    QWindow* w = control->window()->windowHandle();
    // Mapped only after scrolling, or the click would land where the control used to be.
    const QPoint enVentana = control->mapTo(control->window(), p);
    QTest::mouseClick(w, boton, Qt::NoModifier, enVentana);
    if (doble) QTest::mouseDClick(w, boton, Qt::NoModifier, enVentana);
    Procesa();
}

void Clic(QWidget* control, Qt::MouseButton boton) {
    ClicEn(control, boton, puntoDeClic(control), false);
}

void DobleClic(QWidget* control) { ClicEn(control, Qt::LeftButton, puntoDeClic(control), true); }

void DobleClicEn(QWidget* control, QPoint punto) { ClicEn(control, Qt::LeftButton, punto, true); }

void Elige(controles::ListaDesplegable* lista, int indice) {
    Enfoca(lista);
    lista->showPopup();
    Procesa();
    QAbstractItemView* v = lista->view();
    // This only moves the highlight in the popup; the Return that follows commits the choice.
    v->setCurrentIndex(v->model()->index(indice, lista->modelColumn()));
    QTest::keyClick(v, Qt::Key_Return);
    Procesa();
}

// One notch is 120 units, so -2 gives -240, a turn towards the user. The window must already be
// shown, as its native handle is used.
void Rueda(QWidget* control, int muescas) {
    QWidget* ventana = control->window();
    const QPoint centro = control->rect().center();
    QWheelEvent e(QPointF(control->mapTo(ventana, centro)), QPointF(control->mapToGlobal(centro)),
                  QPoint(), QPoint(0, 120 * muescas), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // (sendEvent would take back the window system's mark)
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(ventana->windowHandle(), &e);
    Procesa();
}

void ClicPestana(QTabWidget* pestanas, int indice) {
    if (!pestanas->window()->isVisible()) Muestra(pestanas->window());
    QTabBar* bar = pestanas->tabBar();
    auto* propia = qobject_cast<controles::Pestanas*>(pestanas);
    // Pestanas wraps its headers onto rows of its own, which the toolkit's tabRect does not know
    // about.
    const QRect r = propia ? propia->RectPestana(indice) : bar->tabRect(indice);
    ClicEn(bar, Qt::LeftButton, r.center(), false);
}

// With the application inactive there is no global focus widget, so the one the window remembers
// is returned, possibly null.
QWidget* ConFoco(QWidget* ventana) {
    QWidget* f = QApplication::focusWidget();
    if (f && f->window() == ventana->window()) return f;
    return ventana->window()->focusWidget();
}

QString TextoDe(QWidget* control) {
    if (auto* c = qobject_cast<controles::CajaTexto*>(control)) return c->Text();
    if (auto* l = qobject_cast<QLineEdit*>(control)) return l->displayText();
    if (auto* l = qobject_cast<QComboBox*>(control)) return l->currentText();
    if (auto* l = qobject_cast<QLabel*>(control)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(control)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(control)) return g->title();
    if (control->isWindow()) return control->windowTitle();
    return QString();
}

}  // namespace arnes
