#pragma once
// The base of every window and dialog of the program.
//
// - Form_Load runs once, before the window is first shown (show, exec or
//   Carga(), whichever comes first). A load that returns false closes the
//   window unseen: it is never shown and exec returns kCargaFallida.
// - Form_Activate runs when the window becomes the active one after another
//   window of the program was (or on its first activation); a message box
//   closing, or the user coming back from another program, is no activation.
// - Closing (the title bar's button, Escape, accept, reject, close, Descarga)
//   runs Form_QueryUnload and then Form_Unload, each with a Cancel flag: a
//   reaction that sets it keeps the window open.
// - The focused control shows its focus frame from the window's opening,
//   before any Tab.
// - The wheel turns only the control the user is in (InstalaRuedaDelFoco).
// - F1 opens the help on HelpContextID through the handler the program
//   installs (EstableceAyuda); without one it does nothing.
// - CentrarForm centres the window on the program's main window (the one
//   EstablecePrincipal gives), else on the screen, with the size the window
//   shows at (CentraEn).
// - SalirConPregunta: with Modificado up, asks "¿El formulario ha sido
//   modificado, desea guardar los cambios?" (Yes/No/Cancel, question icon,
//   Yes the default, the caption as title); Yes saves through GrabaAlSalir.
// - A window whose context says DesdeHistorico (a sent declaration) is
//   read-only: after the load, and on each activation, every editing control
//   and every button is disabled, except the controls the window exempts
//   with PermiteEnSoloLectura (navigation, Salir).
// - A window grows to what its layout's texts need; one whose contents are
//   larger than its screen's available area scrolls them inside the area
//   (ContieneSuContenido). A window larger than the area opens maximised
//   there; one that fits opens wholly inside it (DentroDePantalla).
// - Resguarda is the handlers' error boundary: a datos::ErrorBase thrown by
//   the work it runs is shown as the statement runner shows a failure
//   ("Error Número : ...", titled "Error al Ejecutar Sentencia SQL") and the
//   window stays as it was, with its fields.
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <functional>

#include "formulario/controles/contexto_dialogo.h"

class QScrollArea;

namespace controles {

class Ventana : public QDialog {
    Q_OBJECT
public:
    explicit Ventana(QWidget* padre = nullptr);
    ~Ventana() override;

    // What exec returns when the load failed.
    static constexpr int kCargaFallida = -1;
    // The toolkit's UnloadMode values.
    enum ModoDescarga : int { vbFormControlMenu = 0, vbFormCode = 1 };

    // The opener's values and the result read back.
    ContextoDialogo Contexto;
    int HelpContextID = 0;
    bool Modificado = false;

    // Runs Form_Load unless it ran; false when the load failed (the window
    // is then closed and stays unseen).
    bool Carga();
    bool Cargada() const { return estado_ == Estado::Cargada; }
    bool CargaFallida() const { return estado_ == Estado::Fallida; }
    // Form_Load is running: what the window writes then is its own.
    bool EnCarga() const { return estado_ == Estado::Cargando; }
    // Closed by an unload (the close reactions passed) since it was loaded.
    bool Descargada() const { return descargada_; }

    // Unload Me: the unload reactions, then the window closes; false when a
    // reaction cancelled.
    bool Descarga();

    void CentrarForm();

    // The leaving question of a modified window; true when the window
    // closed (unmodified, No, or Yes with a save that succeeded).
    bool SalirConPregunta();

    // Runs a handler's work inside the error boundary; false when it threw.
    bool Resguarda(const std::function<void()>& trabajo);

    bool SoloLectura() const { return Contexto.DesdeHistorico; }
    // A control the read-only rule leaves as it is.
    void PermiteEnSoloLectura(QWidget* control);
    // Applies the read-only rule now (the base does after the load and on
    // each activation).
    void AplicaSoloLectura();

    int exec() override;
    void setVisible(bool visible) override;
    void done(int r) override;

    // The help handler of the program (the help context of the window asking).
    using Ayuda = std::function<void(int)>;
    static Ayuda EstableceAyuda(Ayuda ayuda);
    // The main window windows centre on.
    using Principal = std::function<QWidget*()>;
    static Principal EstablecePrincipal(Principal principal);

protected:
    // False when the window cannot be shown (it has told the user why).
    virtual bool Form_Load() { return true; }
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) {
        (void)Cancel;
        (void)UnloadMode;
    }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    // Yes to the leaving question: validates and saves; false keeps the
    // window open (the failing check has told the user).
    virtual bool GrabaAlSalir() { return true; }

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    enum class Estado { SinCargar, Cargando, Cargada, Fallida };
    bool corrioDescarga(int modo);
    void ayuda();

    Estado estado_ = Estado::SinCargar;
    bool descargando_ = false;  // the unload reactions passed; closing goes on
    bool descargada_ = false;
    int modoDescarga_ = vbFormControlMenu;
    QSet<QWidget*> permitidos_;
};

// Makes a top-level window built with layouts about to show hold its
// contents: grown to what its texts need (a wrapped text's lines included),
// and, when that is more than its screen's available area, with its contents
// in a scroll area the window holds at the size the screen has, its button
// row (the layout's last piece, push buttons only) kept outside in view; the
// focused control and the Tab order stay as they were, the area opens at its
// start and brings a control the focus moves to into view (whole when it
// fits, else its start), and the window follows its contents' size later as
// its layout made it do.
void ContieneSuContenido(QWidget* ventana);

// Brings the control the focus moves to inside `area`'s contents into its
// view, whole when it fits, else its start, however the focus came (the
// toolkit's own following sees only Tab between the area's controls, not
// Tab from the buttons outside, a click or a message's return); the window's
// activation, giving the focus back where it was, moves nothing.
void SigueAlFoco(QScrollArea* area);

// What of its screen's available area the inside of `ventana`'s window can
// take (less the frame the window manager draws around it).
QSize CabeEnPantalla(const QWidget* ventana);

// Keeps a top-level window about to show on its screen's available area:
// moved inside it when its frame fits, maximised when it does not.
void DentroDePantalla(QWidget* ventana);

// Centres `ventana` on `principal`'s frame where it stands (a main window the
// user moved to another monitor takes its windows there); on the primary
// screen's available area without one. Called before the window shows (in
// its load), it is centred again with the size it shows at, as the program
// resizes it while shown, and with the frame its manager draws; then its
// place is the user's.
void CentraEn(QWidget* ventana, QWidget* principal);

}  // namespace controles
