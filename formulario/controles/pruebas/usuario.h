#pragma once
// The user at the keyboard and mouse, for the window tests: it finds a control
// by its name ("txtValor(113)", "cmdHidrocarburos(0)", "CmdGrabar"), opens its
// page as a user does (a click on the tab of every strip around it, the
// outermost first), scrolls it into view, and acts only through events on the
// widget shown: mouse clicks at its middle, double clicks, typed keys, Tab.
// It calls no window's handler; what it does to a window itself is what the
// window manager does: it activates a window before a click on it, and
// closes one through the window system, as its title bar's close button does.
//
// It refuses, failing the test with the reason, to act on a control the user
// could not reach: hidden (or on a hidden tab), disabled (or on a page or
// frame switched off), covered by another widget at the point clicked, or
// behind a modal window. Each action returns false then. Message boxes go
// through the scenario's recorder (arnes::Escenario): script their answers
// with responde() before the action, read them with textos() after it.
//
//   arnes::Usuario u(&form, [&](const QString& n) { return form.LugarDeControl(n); });
//   EXPECT_TRUE(u.Clic("OptHidrocarburos(1)"));
//   auto v = u.Abre([&] { u.Clic("cmdHidrocarburos(0)"); });   // what opened
//   EXPECT_EQ(v.nombre, "frmDetalleHidrocarburos");
//   u.Escribe("txtValor(113)", "1500");  u.Tecla("txtValor(113)", Qt::Key_Return);
//   EXPECT_EQ(u.Impedimento("cmdMineria(0)"), QString());        // reachable
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace arnes {

class Usuario {
public:
    // For a window that builds its widgets when their page first opens: the
    // control by its name, or, when it is not made yet, the widget it will
    // stand in (its frame or page, a placeholder); null when there is none.
    // It builds nothing: the driver opens the place's pages, as the user
    // does, and the window makes the control as that page opens. Without
    // one, only the widgets already made are found.
    using Buscador = std::function<QWidget*(const QString& nombre)>;

    explicit Usuario(QWidget* ventana, Buscador buscador = {});

    QWidget* ventana() const { return ventana_; }

    // The control by its name; null, with the test failed, when there is
    // none. One not made yet is looked for on the page the user opens for
    // it; when that page or its frame cannot be opened, the place is
    // returned, and acting on it fails with the reason.
    QWidget* Control(const QString& nombre);

    // Opens the control's pages and scrolls it into view as the user does;
    // then why the user could not act on it, or an empty text when he can.
    QString Impedimento(const QString& nombre);
    QString Impedimento(QWidget* control);

    // A left click at the control's middle (an option or check button: on
    // its indicator). Refused on an unreachable control.
    bool Clic(const QString& nombre);
    bool Clic(QWidget* control);
    bool DobleClic(const QString& nombre);
    // A click (or a double click) on row `fila` of a grid or list, on its
    // first visible column.
    bool ClicFila(const QString& nombre, int fila, bool doble = false);
    // A click at the header of tab `indice` of the strip (after opening the
    // strip's own pages); false when the page did not open.
    bool Pestana(const QString& tira, int indice);
    // Gives the control the focus by clicking it, unless it has it already.
    bool Enfoca(const QString& nombre);
    // Focuses the control, then types the text key by key.
    bool Escribe(const QString& nombre, const QString& texto);
    // Focuses the control, then presses the key.
    bool Tecla(const QString& nombre, Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier);
    // Keys to whatever has the focus now (Tab moves it on).
    void TeclaAlFoco(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier);
    void EscribeAlFoco(const QString& texto);
    // Tab, as often as it takes, until the control has the focus; refused
    // (the test failed, naming the round Tab made) when a round of the
    // window's stops passes it by.
    bool TabHasta(QWidget* control);
    // Opens the drop-down list with a click and walks it to item `indice`
    // with the arrow keys, then Enter.
    bool Elige(const QString& nombre, int indice);

    // The control that has the focus in the window (null if none).
    QWidget* Foco() const;

    // A window that opened during an action.
    struct Abierta {
        QString clase;   // its class, without namespace
        QString nombre;  // its object name
        QString titulo;  // its title
        bool modal = false;
        explicit operator bool() const { return !clase.isEmpty(); }
    };
    // What to do with the window that opened, while it is open (a modal one:
    // inside its own event loop). It may act on it with another Usuario; the
    // window is closed afterwards, as by its title bar's close button, if it
    // is still open; one that refuses to close fails the test.
    using Trato = std::function<void(QWidget* ventana)>;
    // Runs `accion`; the first window it opens (modal or not) is handed to
    // `trato`, then closed if still open. An empty result when none opened.
    static Abierta Abre(const std::function<void()>& accion, const Trato& trato = {});

private:
    // Each returns why the user cannot go on, or an empty text.
    QString abrePaginas(QWidget* control);
    QString alcanza(QWidget* control);
    QString bloqueo(QWidget* control) const;
    QString bloqueo(QWidget* control, QPoint en) const;
    QPoint punto(QWidget* control) const;
    QWidget* hecho(const QString& nombre) const;
    void clicEn(QWidget* control, QPoint p, bool doble);

    QPointer<QWidget> ventana_;
    Buscador buscador_;
};

// A widget by what a test message can show: its name, else its class.
QString Nombre(const QObject* o);

}  // namespace arnes
