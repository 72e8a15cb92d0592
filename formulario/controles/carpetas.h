#pragma once
// The folder and file lists of the import windows.
//
// SelectorCarpeta takes the place of the toolkit's drive list: a box with
// the folder the caller gives (Drive), where a folder can also be typed
// (Enter or leaving the box sets Drive), and a button that opens a folder
// chooser starting there. Change() runs when Drive changes, by the user or
// by code. A reaction that finds the folder unreadable may put the old
// Drive back (setDrive) without raising Change again.
//
// ListaCarpetas (the folder list):
// - Path: the folder shown, absolute, with "/" separators. setPath of a
//   folder that does not exist throws ErrorRuta and leaves Path as it was.
// - The list holds ".." (unless Path is the root) and the sub-folders of
//   Path, without regard to case in their order. A double click or Enter on
//   an entry moves Path into it.
// - Change() runs whenever Path changes.
//
// ListaArchivos (the file list):
// - Path as on the folder list; Pattern: names separated by ";" with the
//   wildcards "*" and "?", compared without regard to case ("*.*" at first).
// - The list holds the files of Path that match, in name order, read again
//   on every change of Path or Pattern and on Refresh().
// - ListIndex, ListCount, List(i); FileName: the chosen file's name, "" with
//   none chosen.
// - Click() on a change of ListIndex, DblClick(), KeyPress/Enter, focus and
//   MouseMove as every control (control.h).
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <stdexcept>

#include "formulario/controles/control.h"

namespace controles {

// A folder that cannot be read ("No se encontró la ruta de acceso").
class ErrorRuta : public std::runtime_error {
public:
    explicit ErrorRuta(const QString& ruta);
    QString ruta;
};

// The folder an import window starts in: the folder of the last import of
// this run, else the suite's import folder (`carpetaSuite` + "IMPORTAR")
// when it exists, else the user's home folder.
QString CarpetaInicialImportacion(const QString& carpetaSuite);
void RecuerdaCarpetaImportacion(const QString& carpeta);

class SelectorCarpeta : public ControlVB<QWidget, SelectorCarpeta> {
    Q_OBJECT
public:
    explicit SelectorCarpeta(QWidget* parent = nullptr, const QString& nombre = QString());

    QString Drive() const { return carpeta_; }
    void setDrive(const QString& carpeta);

    // How the button asks for a folder (a QFileDialog unless a test puts its
    // own): the starting folder in, the chosen one out ("" when cancelled).
    using Elector = std::function<QString(QWidget* padre, const QString& desde)>;
    static Elector EstableceElector(Elector e);

    // What the button does.
    void Elige();

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void MouseMove(int Button, int Shift, int x, int y);

private:
    QLineEdit* texto_;
    QToolButton* boton_;
    QString carpeta_;
};

class ListaCarpetas : public ControlVB<QListWidget, ListaCarpetas> {
    Q_OBJECT
public:
    explicit ListaCarpetas(QWidget* parent = nullptr, const QString& nombre = QString());

    QString Path() const { return ruta_; }
    void setPath(const QString& ruta);
    int ListCount() const { return count(); }
    QString List(int i) const;
    // Re-reads the sub-folders of Path.
    void Refresh();

signals:
    void Change();
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void MouseMove(int Button, int Shift, int x, int y);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void entra(int fila);
    QString ruta_;
};

class ListaArchivos : public ControlVB<QListWidget, ListaArchivos> {
    Q_OBJECT
public:
    explicit ListaArchivos(QWidget* parent = nullptr, const QString& nombre = QString());

    QString Path() const { return ruta_; }
    void setPath(const QString& ruta);
    QString Pattern() const { return patron_; }
    void setPattern(const QString& patron);
    void Refresh();

    int ListIndex() const { return currentRow(); }
    void setListIndex(int i);
    int ListCount() const { return count(); }
    QString List(int i) const;
    QString FileName() const { return List(currentRow()); }

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void MouseMove(int Button, int Shift, int x, int y);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString ruta_;
    QString patron_ = QStringLiteral("*.*");
    int silencio_ = 0;
};

}  // namespace controles
