/*
 * Plays a user against a window through Qt mouse and key events. A named action resolves its
 * control, clicks open the tab pages around it, scrolls it into view and asks whether anything
 * blocks the click point; only then is an event sent. Obstacles travel as text, where empty means
 * the way is clear, and `falla` turns a reason into a test failure plus false. Widgets can be
 * destroyed while events run, so pointers that must outlive event processing are often QPointers.
 * `Abre` works apart from any instance: it watches the application's top-level windows while an
 * action runs and deals with the first new one.
 */
#include "formulario/controles/pruebas/usuario.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <utility>
#include <vector>

#include "formulario/controles/pestanas.h"
#include "formulario/controles/pruebas/arnes.h"

namespace arnes {

// Accepts null, so messages can be built straight from lookups such as focusWidget() or childAt()
// that may find nothing.
QString Nombre(const QObject* o) {
    if (!o) return QStringLiteral("(nothing)");
    if (!o->objectName().isEmpty()) return o->objectName();
    return QString::fromLatin1(o->metaObject()->className());
}

namespace {

// Waits up to a second for the window system, then sets Qt's own active window if no activation
// came. Pending events run last, so focus changes are delivered before the caller goes on.
void activa(QWidget* ventana) {
    ventana->activateWindow();
    if (!QTest::qWaitForWindowActive(ventana, 1000)) QApplication::setActiveWindow(ventana);
    Procesa();
}

// The result is false in every case, so an action can report and leave with `return falla(...)`.
bool falla(const QString& que, const QString& porque) {
    ADD_FAILURE() << "the user cannot act on " << que.toStdString() << ": " << porque.toStdString();
    return false;
}

// The strip and page index that hold `w` as one of their pages, if any.
std::pair<QTabWidget*, int> paginaDe(QWidget* w) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so the strip is the grandparent of a
    // page. A widget deeper inside a page yields {nullptr, -1}; callers therefore walk up the
    // parents.
    auto* pila = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* tira = pila ? qobject_cast<QTabWidget*>(pila->parentWidget()) : nullptr;
    if (!tira) return {nullptr, -1};
    return {tira, tira->indexOf(w)};
}

QRect rectPestana(QTabWidget* tira, int i) {
    if (auto* p = qobject_cast<controles::Pestanas*>(tira)) return p->RectPestana(i);
    return tira->tabBar()->tabRect(i);
}

QString describePestana(QTabWidget* tira, int i) {
    // The title and the strip's name go in with one arg() call, so a title that itself contains
    // "%3" is not substituted again.
    return QStringLiteral("tab %1 \"%2\" of %3").arg(i).arg(tira->tabText(i), Nombre(tira));
}

// The text travels beside the key code because the code has no case: "a" and "A" are both Key_A
// and differ only in `texto`.
void teclaA(QWidget* w, Qt::Key k, const QString& texto, Qt::KeyboardModifiers mod) {
    QTest::sendKeyEvent(QTest::Press, w, k, texto, mod);
    if (w) QTest::sendKeyEvent(QTest::Release, w, k, texto, mod);
}

}  // namespace

Usuario::Usuario(QWidget* ventana, Buscador buscador)
    : ventana_(ventana), buscador_(std::move(buscador)) {}

// Needs a live window, which `Control` checks before its first call. The window's own name is
// compared apart because findChild() looks only at descendants.
QWidget* Usuario::hecho(const QString& nombre) const {
    return ventana_->objectName() == nombre ? ventana_.data()
                                            : ventana_->findChild<QWidget*>(nombre);
}

// A widget that already exists is returned as it is, with no page opened; only a placeholder from
// the finder leads to clicks here.
QWidget* Usuario::Control(const QString& nombre) {
    if (!ventana_) {
        ADD_FAILURE() << "the window is gone, looking for " << nombre.toStdString();
        return nullptr;
    }
    QWidget* w = hecho(nombre);
    if (!w && buscador_) w = buscador_(nombre);
    // The finder's answer is told apart by name: a widget with another object name is the place,
    // not the control.
    if (w && w->objectName() != nombre) {
        // not made yet: the user opens the page it stands on, which makes it
        const QPointer<QWidget> lugar(w);
        // The reason is not reported here. If the place is returned below, the action that
        // receives it meets the same obstacle and reports it.
        const QString porque = abrePaginas(lugar);
        w = hecho(nombre);
        if (!w && !lugar) {
            ADD_FAILURE() << "the place of " << nombre.toStdString()
                          << " went, and nothing took it";
            return nullptr;
        }
        // The pages opened and the place is on view, so the window had its chance to make the
        // control.
        if (!w && porque.isEmpty() && lugar->isVisible()) {
            ADD_FAILURE() << "opening " << Nombre(lugar).toStdString() << " did not make "
                          << nombre.toStdString();
            return nullptr;
        }
        if (!w) return lugar;
    }
    if (!w) ADD_FAILURE() << "no control named " << nombre.toStdString();
    return w;
}

QString Usuario::abrePaginas(QWidget* control) {
    // a placeholder goes once the page that opens has made its control
    const QPointer<QWidget> vivo(control);
    QWidget* ventana = control->window();
    if (!ventana->isVisible()) Muestra(ventana);
    // Inserting at the front puts the outermost strip first. For a control on page 2 of an inner
    // strip that stands on page 1 of an outer one, the list is {outer, 1}, {inner, 2}. The inner
    // header cannot be clicked until the outer page is open.
    std::vector<std::pair<QTabWidget*, int>> paginas;
    for (QWidget* w = control; w && w != ventana; w = w->parentWidget())
        if (auto p = paginaDe(w); p.first) paginas.insert(paginas.begin(), p);
    for (auto [tira, i] : paginas) {
        if (tira->currentIndex() == i) continue;
        const QString pestana = describePestana(tira, i);
        // `bloqueo` looks at the tab bar as a whole, so the state of the single tab has to be
        // asked here.
        if (!tira->isTabVisible(i)) return pestana + " is hidden";
        if (!tira->isTabEnabled(i)) return pestana + " is switched off";
        QTabBar* barra = tira->tabBar();
        if (const QString b = bloqueo(barra); !b.isEmpty())
            return "the header of " + pestana + " is " + b;
        clicEn(barra, rectPestana(tira, i).center(), false);
        // The index is read again because a click alone does not prove that the page changed.
        if (tira->currentIndex() != i)
            return "a click on " + pestana + " did not open it (page " +
                   QString::number(tira->currentIndex()) + " is shown)";
    }
    // Once the placeholder is destroyed `control` dangles and must not be touched. The empty text
    // is no failure: `Control` looks the name up again.
    if (!vivo) return QString();
    // the user scrolls to it, the place he clicks in view (a control wider
    // than the view shows its start)
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(control);
    // Comes after the areas have scrolled, so the click point has the last word when the control
    // does not fit whole.
    DesplazaHasta(control, punto(control));
    Procesa();
    return QString();
}

// The order matters: `bloqueo` judges the present state, and a control on a closed page would
// count as hidden.
QString Usuario::alcanza(QWidget* control) {
    if (QString p = abrePaginas(control); !p.isEmpty()) return p;
    return bloqueo(control);
}

// Tests the same point that `Clic` and `DobleClic` later press, so the check and the click agree.
QString Usuario::bloqueo(QWidget* control) const { return bloqueo(control, punto(control)); }

// Gives the first obstacle found, the broadest first: modal window, visibility, enabled state,
// window bounds, covering widget. `en` is in the control's coordinates.
QString Usuario::bloqueo(QWidget* control, QPoint en) const {
    QWidget* ventana = control->window();
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && modal != ventana && !modal->isAncestorOf(control))
        return "behind the modal window " + Nombre(modal);
    if (!control->isVisible()) {
        // The loop runs to the top without stopping, so the outermost hidden ancestor is named.
        // isHidden() is true for a widget hidden itself, not for one merely inside a hidden
        // parent; a closed tab page is hidden by its stack, which lets `paginaDe` recognise it.
        QWidget* oculto = control;
        for (QWidget* w = control; w; w = w->parentWidget())
            if (w->isHidden()) oculto = w;
        if (auto [tira, i] = paginaDe(oculto); tira)
            return "hidden (on " + describePestana(tira, i) + ", not open)";
        return oculto == control ? QStringLiteral("hidden") : "hidden (" + Nombre(oculto) + " is)";
    }
    if (!control->isEnabled()) {
        // WA_ForceDisabled marks a widget switched off itself, while its children only inherit the
        // state. The nearest such widget is named, unlike the outermost one for hidden controls.
        QWidget* apagado = control;
        for (QWidget* w = control; w; w = w->parentWidget())
            if (w->testAttribute(Qt::WA_ForceDisabled)) {
                apagado = w;
                break;
            }
        if (auto [tira, i] = paginaDe(apagado); tira)
            return "disabled (on " + describePestana(tira, i) + ", switched off)";
        return apagado == control ? QStringLiteral("disabled")
                                  : "disabled (" + Nombre(apagado) + " is)";
    }
    const QPoint p = control->mapTo(ventana, en);
    if (!ventana->rect().contains(p))
        return QStringLiteral("outside the window (%1,%2 of a %3x%4 window)")
            .arg(p.x())
            .arg(p.y())
            .arg(ventana->width())
            .arg(ventana->height());
    // childAt() gives the deepest visible child, so a hit on an inner part, such as a list's
    // viewport, is accepted. If a parent clips the control away at this point, another widget or
    // null comes back and the control counts as blocked.
    QWidget* tocado = ventana->childAt(p);
    if (tocado != control && !control->isAncestorOf(tocado))
        return "covered by " + Nombre(tocado) + " at its middle";
    return QString();
}

// A missing control has already failed the test inside `Control`; the text is returned besides.
QString Usuario::Impedimento(const QString& nombre) {
    QWidget* w = Control(nombre);
    return w ? Impedimento(w) : QStringLiteral("missing");
}

QString Usuario::Impedimento(QWidget* control) { return alcanza(control); }

// Qt's option and check buttons ignore clicks beyond their indicator and label, so the middle of a
// wide one could miss. A button 100 wide is pressed at x = 8, one 10 wide at x = 5.
QPoint Usuario::punto(QWidget* control) const {
    // option and check buttons answer on their indicator
    if (control->inherits("QRadioButton") || control->inherits("QCheckBox"))
        return QPoint(qMin(8, control->width() / 2), control->height() / 2);
    return control->rect().center();
}

// Checks nothing itself; callers ask `bloqueo` first. The events go to the native window rather
// than to the control, so Qt picks the receiving widget by position as it does for a real mouse.
void Usuario::clicEn(QWidget* control, QPoint p, bool doble) {
    QWidget* ventana = control->window();
    // a click on a window that is not the active one activates it first, as
    // the window manager does
    if (!ventana->isActiveWindow()) activa(ventana);
    QWindow* w = ventana->windowHandle();
    const QPoint enVentana = control->mapTo(ventana, p);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, enVentana);
    if (doble) QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, enVentana);
    Procesa();
}

bool Usuario::Clic(QWidget* control) {
    // Null means that the lookup has already failed the test, so no second failure is added.
    if (!control) return false;
    if (const QString b = alcanza(control); !b.isEmpty()) return falla(Nombre(control), b);
    clicEn(control, punto(control), false);
    return true;
}

bool Usuario::Clic(const QString& nombre) { return Clic(Control(nombre)); }

bool Usuario::DobleClic(const QString& nombre) {
    QWidget* control = Control(nombre);
    if (!control) return false;
    if (const QString b = alcanza(control); !b.isEmpty()) return falla(nombre, b);
    clicEn(control, punto(control), true);
    return true;
}

bool Usuario::ClicFila(const QString& nombre, int fila, bool doble) {
    QWidget* control = Control(nombre);
    if (!control) return false;
    auto* vista = qobject_cast<QAbstractItemView*>(control);
    // A composite control is accepted too: the first item view inside it is used.
    if (!vista) vista = control->findChild<QAbstractItemView*>();
    if (!vista || !vista->model()) return falla(nombre, "not a list or grid");
    // `alcanza` is not used because it would test the control's middle; what counts here is the
    // row's own point, tested below.
    if (const QString b = abrePaginas(control); !b.isEmpty()) return falla(nombre, b);
    QAbstractItemModel* m = vista->model();
    if (fila < 0 || fila >= m->rowCount())
        return falla(nombre,
                     QStringLiteral("it shows no row %1 (%2 rows)").arg(fila).arg(m->rowCount()));
    // With columns 0 and 1 of four hidden, column 2 is clicked. The search stops at the last
    // column, so the index stays valid even if all are hidden.
    int columna = 0;
    if (auto* tabla = qobject_cast<QTableView*>(vista))
        while (columna < m->columnCount() - 1 && tabla->isColumnHidden(columna)) ++columna;
    const QModelIndex i = m->index(fila, columna);
    // visualRect() depends on the scroll position, so the row is scrolled into view and the events
    // run before it is measured.
    vista->scrollTo(i);
    Procesa();
    const QPoint p = vista->visualRect(i).center();
    if (const QString b = bloqueo(vista->viewport(), p); !b.isEmpty())
        return falla(nombre, QStringLiteral("row %1 is ").arg(fila) + b);
    clicEn(vista->viewport(), p, doble);
    return true;
}

bool Usuario::Pestana(const QString& nombreTira, int indice) {
    auto* tira = qobject_cast<QTabWidget*>(Control(nombreTira));
    if (!tira) return falla(nombreTira, "not a tab strip");
    if (const QString p = abrePaginas(tira); !p.isEmpty()) return falla(nombreTira, p);
    const QString pestana = describePestana(tira, indice);
    // Qt also answers false for an index out of range, so such an index is refused here. A
    // disabled tab is still clicked, and the failure text below then adds that it is switched off.
    if (!tira->isTabVisible(indice)) return falla(nombreTira, pestana + " is hidden");
    if (const QString b = bloqueo(tira->tabBar()); !b.isEmpty())
        return falla(nombreTira, "its headers are " + b);
    clicEn(tira->tabBar(), rectPestana(tira, indice).center(), false);
    if (tira->currentIndex() != indice)
        return falla(
            nombreTira,
            "a click on " + pestana + " did not open it" +
                (tira->isTabEnabled(indice) ? QString() : QStringLiteral(" (switched off)")));
    return true;
}

// Focus in another window of the program counts as none.
QWidget* Usuario::Foco() const {
    QWidget* f = QApplication::focusWidget();
    return f && ventana_ && f->window() == ventana_->window() ? f : nullptr;
}

bool Usuario::Enfoca(const QString& nombre) {
    QWidget* control = Control(nombre);
    if (!control) return false;
    QWidget* f = QApplication::focusWidget();
    // A control made of several widgets has the focus when an inner one holds it. Returning early
    // avoids a second click, which could move the cursor or trigger something.
    if (f && (f == control || control->isAncestorOf(f)) && control->isVisible()) return true;
    if (!Clic(control)) return false;
    f = QApplication::focusWidget();
    if (f != control && !control->isAncestorOf(f))
        return falla(nombre, "a click did not give it the focus (" + Nombre(f) + " has it)");
    return true;
}

void Usuario::EscribeAlFoco(const QString& texto) {
    for (QChar c : texto) {
        // Qt's key codes match Latin-1 capitals: "a" becomes 0x41, Key_A. A character such as "€"
        // (0x20AC) is sent as Key_unknown and arrives through its text alone.
        const char16_t u = c.toUpper().unicode();
        const Qt::Key k = u < 0x100 && c.isPrint() ? Qt::Key(u) : Qt::Key_unknown;
        // Asked again for each character, since a key may move the focus; the rest of the text
        // then goes to the new widget, as from a keyboard.
        QWidget* f = QApplication::focusWidget();
        if (!f) {
            ADD_FAILURE() << "nothing has the focus to type " << texto.toStdString();
            return;
        }
        teclaA(f, k, QString(c), Qt::NoModifier);
        Procesa();
    }
}

// Uses the focus of the whole application, not `Foco`, so the key also reaches another window that
// holds it.
void Usuario::TeclaAlFoco(Qt::Key tecla, Qt::KeyboardModifiers mod) {
    QWidget* f = QApplication::focusWidget();
    if (!f) {
        ADD_FAILURE() << "nothing has the focus for a key";
        return;
    }
    QTest::keyClick(f, tecla, mod);
    Procesa();
}

bool Usuario::TabHasta(QWidget* control) {
    if (!control) return false;
    QStringList ronda;
    QList<QWidget*> vistos;
    // Ends in three ways: the control is reached, the focus leaves the window, or a widget comes
    // up twice. In a round A, B, C the third Tab returns to A and the message lists "A, B, C". The
    // control itself must take the focus; a child of it does not count.
    for (QWidget* f = Foco(); f != control; f = Foco()) {
        if (!f || vistos.contains(f))
            return falla(Nombre(control), "Tab does not reach it (" + ronda.join(", ") + ")");
        vistos << f;
        ronda << Nombre(f);
        TeclaAlFoco(Qt::Key_Tab);
    }
    return true;
}

// Nothing is cleared first: the text goes in wherever the focus and cursor stand.
bool Usuario::Escribe(const QString& nombre, const QString& texto) {
    if (!Enfoca(nombre)) return false;
    EscribeAlFoco(texto);
    return true;
}

bool Usuario::Tecla(const QString& nombre, Qt::Key tecla, Qt::KeyboardModifiers mod) {
    if (!Enfoca(nombre)) return false;
    TeclaAlFoco(tecla, mod);
    return true;
}

bool Usuario::Elige(const QString& nombre, int indice) {
    auto* lista = qobject_cast<QComboBox*>(Control(nombre));
    if (!lista) return falla(nombre, "not a drop-down list");
    if (indice < 0 || indice >= lista->count())
        return falla(nombre, QStringLiteral("it has no item %1").arg(indice));
    if (!Clic(lista)) return false;
    QAbstractItemView* v = lista->view();
    if (!v->isVisible()) return falla(nombre, "a click did not open its list");
    // the open list ignores the release of the click that opened it for a
    // moment: the user walks it with the keys
    QTest::keyClick(v, Qt::Key_Home);
    // Home has put the walk on item 0, so item 3 takes three steps down and item 0 none.
    for (int i = 0; i < indice; ++i) QTest::keyClick(v, Qt::Key_Down);
    QTest::keyClick(v, Qt::Key_Return);
    Procesa();
    if (lista->currentIndex() != indice)
        return falla(nombre, QStringLiteral("a click on item %1 did not choose it").arg(indice));
    return true;
}

namespace {

// A new modal window comes first because it blocks the others. Popups and tooltips are passed
// over, so an opened drop-down list is not taken for a window.
QWidget* ventanaNueva(const QSet<QWidget*>& antes) {
    if (QWidget* m = QApplication::activeModalWidget(); m && !antes.contains(m)) return m;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType tipo = w->windowType();
        if (!w->isVisible() || antes.contains(w) || tipo == Qt::Popup || tipo == Qt::ToolTip ||
            tipo == Qt::Desktop)
            continue;
        return w;
    }
    return nullptr;
}

}  // namespace

// With a modal dialog `accion` does not return until it closes, so the timer must find it from
// inside the dialog's event loop. A window that leaves `accion` free to return can also be picked
// up after it.
Usuario::Abierta Usuario::Abre(const std::function<void()>& accion, const Trato& trato) {
    QPointer<QWidget> activa0 = QApplication::activeWindow();
    QSet<QWidget*> antes;
    // Only visible windows are noted, so one that existed hidden and is shown by the action counts
    // as new.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) antes.insert(w);
    Abierta r;
    // Never reset: it limits the call to one window and tells the check after `accion` that the
    // work is done.
    bool atendiendo = false;
    auto atiende = [&](QWidget* w) {
        atendiendo = true;
        // Keeps what follows the last "::", so "controles::Ventana" gives "Ventana". All fields
        // are filled before `trato` runs, as the window may be gone afterwards.
        r.clase =
            QString::fromLatin1(w->metaObject()->className()).section(QLatin1String("::"), -1);
        r.nombre = w->objectName();
        r.titulo = w->windowTitle();
        r.modal = QApplication::activeModalWidget() == w;
        QPointer<QWidget> vista(w);
        Procesa();
        if (trato && vista) trato(vista);
        // closed as by the close button of its title bar: the close request
        // comes from the window system
        if (vista && vista->isVisible() && vista->windowHandle()) {
            vista->windowHandle()->close();
            Procesa();
        }
        // a user would be stuck with a window that refuses to close; it is
        // hidden only so that the test goes on
        if (vista && vista->isVisible()) {
            ADD_FAILURE() << "the window " << Nombre(vista).toStdString() << " \""
                          << vista->windowTitle().toStdString()
                          << "\" did not close from its title bar";
            vista->hide();
        }
        Procesa();
    };
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (atendiendo) return;
        if (QWidget* w = ventanaNueva(antes)) {
            // Stopped first because `atiende` runs events, in which the timer could fire again.
            vigia.stop();
            atiende(w);
        }
    });
    vigia.start();
    accion();
    vigia.stop();
    if (!atendiendo)
        if (QWidget* w = ventanaNueva(antes)) atiende(w);
    // the window that was active is again, as when a dialog closes on a desktop
    if (activa0 && activa0->isVisible() && !activa0->isActiveWindow()) activa(activa0);
    return r;
}

}  // namespace arnes
