#pragma once
// ListaSimple: the toolkit's plain list box; BarraProgreso: its progress bar.
//
// ListaSimple:
// - Items are plain texts addressed from 0, kept character for character.
// - ListIndex: the chosen item, -1 for none. Adding items never chooses one.
// - Click() runs whenever ListIndex changes, by the user or by code;
//   Clear() and RemoveItem() raise nothing.
// - ItemData: a number per item (0 unless set).
// - DblClick() on an item, KeyPress(KeyAscii) and Enter, GotFocus/LostFocus
//   and MouseMove as every control (control.h).
//
// BarraProgreso:
// - Min, Max and Value as on the toolkit (0, 100 and 0 at first). A Value
//   outside Min..Max is held at the nearer end (the toolkit stops the
//   program with an error there; a progress display is not worth that).
#include <QListWidget>
#include <QProgressBar>

#include "formulario/controles/control.h"

namespace controles {

class ListaSimple : public ControlVB<QListWidget, ListaSimple> {
    Q_OBJECT
public:
    explicit ListaSimple(QWidget* parent = nullptr, const QString& nombre = QString());

    int ListIndex() const { return currentRow(); }
    void setListIndex(int i);
    int ListCount() const { return count(); }
    QString Text() const;
    QString List(int i) const;
    void setList(int i, const QString& t);

    // Adds at the end, or before item `indice`.
    void AddItem(const QString& t, int indice = -1);
    void RemoveItem(int indice);
    void Clear();
    long ItemData(int i) const;
    void setItemData(int i, long v);

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void MouseMove(int Button, int Shift, int x, int y);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void filaCambiada(int fila);
    int silencio_ = 0;
    int ultimo_ = -1;
};

class BarraProgreso : public ControlVB<QProgressBar, BarraProgreso> {
    Q_OBJECT
public:
    explicit BarraProgreso(QWidget* parent = nullptr, const QString& nombre = QString());

    int Min() const { return minimum(); }
    void setMin(int v);
    int Max() const { return maximum(); }
    void setMax(int v);
    int Value() const { return value(); }
    void setValue(int v);

signals:
    void MouseMove(int Button, int Shift, int x, int y);
};

}  // namespace controles
