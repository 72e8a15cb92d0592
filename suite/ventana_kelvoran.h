#pragma once
// The stand-in host's window, titled exactly "Kelvoran" (declform looks for
// it). Its button starts declform with the same KOLPA_INI; its list holds the
// stored declarations, and "Verificar y generar resumen" runs sendcheck and
// summaryrep on the one chosen, as the host does around a sending. The
// programs are looked for beside the folder of the running executable.
#include <QWidget>
#include <vector>

#include "suite/presentacion.h"

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace suite {

class VentanaKelvoran : public QWidget {
public:
    explicit VentanaKelvoran(QWidget* padre = nullptr);

    // Places the window within its screen's available area, against its
    // right edge: clear of declform's main window (which opens at the area's
    // origin) wherever both fit; never larger than the area. Called again
    // once shown, when the window manager's frame is known.
    void Coloca();

    void iniciaDeclform();
    // The declarations stored in declform since the last look.
    void cargaLista();
    void verifica();

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    const DeclaracionGuardada* seleccion() const;

    QPushButton* boton_ = nullptr;
    QTableWidget* lista_ = nullptr;
    QPushButton* verificar_ = nullptr;
    QPlainTextEdit* resultado_ = nullptr;
    std::vector<DeclaracionGuardada> declaraciones_;
};

}  // namespace suite
