#pragma once
// The program's main window: menu, toolbar, background picture and the
// suite's status bar. Every window of the program is shown modally from it.
#include <QMainWindow>
#include <QString>
#include <vector>

namespace controles {
class BarradeEstadoQVR;
}
class QLabel;
class QToolBar;
class QMenu;
class QAction;

class MDIFrm : public QMainWindow {
    Q_OBJECT
public:
    // The shared instance, created when there is none.
    static MDIFrm* Instancia();
    // The shared instance, or nullptr.
    static MDIFrm* Existente();
    ~MDIFrm() override;

    // The second half of the start-up: caption, place, configuration and
    // database, help file, status bar, version.
    void MDIForm_Load();

    void MostrarHelp();
    // Opens the application's help file (the F1 key of the shell's windows);
    // a missing file is named in a message. The file format has no topics
    // the desktop could open, so a window's help context only names its topic.
    static void AbreAyuda();
    // F1 on the main window opens the help file (the other windows have it
    // from the window base).
    static void AyudaConF1(QWidget* ventana);
    void IniciaVersion();
    // The funcion text of the form's version row (PARAM group '856'); ""
    // when there is none.
    static QString FuncionVersion();
    // Closes every other open window, the most recent first, and releases
    // the shared instance.
    void FormLoaded();

    // The address of the version page for the configured host.
    QString DireccionVersion() const;
    // The application's help file, set by the load.
    QString ArchivoAyuda() const { return archivoAyuda_; }
    // The caption of the main window (also the notice dialog's title).
    static QString Titulo();

    // Empties the status bar's name field.
    void VaciaNombre();

    // Menu entries (objectName as the entry's name).
    void mnuNueva_Click();
    void mnuModificar_Click();
    void mnuEliminar_Click();
    void mnuImprimir_Click();
    void mnuSalir_Click();
    void mnuRegistrar_Click();
    void mnuEliminar1_Click();
    void Recuperar_Click();
    void mnuImprimir1_Click();
    void mnuDocIdent_Click();
    void mnupais_Click();
    void mnuUIT_Click();
    void mnuContenido_Click();
    void mnuAcercade_Click();
    void Verificar_Click();

    // Toolbar: positions 1 to 10.
    void tlbMenu_ButtonClick(int posicion);
    // Pointer at horizontal position x of the toolbar.
    void tlbMenu_MouseMove(int x);

    controles::BarradeEstadoQVR* BarradeEstadoQVR1 = nullptr;
    QToolBar* tlbMenu = nullptr;
    QWidget* Picture2 = nullptr;
    QLabel* imgFondo = nullptr;
    // The toolbar's ten positions (placeholders included).
    std::vector<QWidget*> botones;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    MDIFrm();
    void creaMenu();
    void creaBarra();
    void creaFondo();
    QAction* entrada(QMenu* menu, const char* nombre, const QString& texto,
                     void (MDIFrm::*manejador)());
    // A fresh modal instance of the window class.
    void fresca(const QString& clase);
    // The sent declarations dialog, or the lookup window, for a menu choice.
    void abreEnviadas(short opcion);
    void abreConsultas(short opcion);

    QString archivoAyuda_;
    bool cerrando_ = false;
};

// Fills the main window's status bar (creating the main window when there is
// none): esruc 1, numdoc, razonsocial, periodo_ejercicio and formulario.
void ActualizaBarraEstado(const QString& Ruc, const QString& Nombre, const QString& Periodo,
                          const QString& Formulario);
