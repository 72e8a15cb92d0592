#pragma once
// ListaDesplegable: the toolkit's pick-only drop-down list (combo style 2).
//
// - Items are plain texts addressed from 0; the callers keep codes inside the
//   texts at fixed positions and read them back from Text() or List(i), so
//   texts are kept character for character (blanks included).
// - ListIndex: the chosen item, -1 for none (shown empty). Adding items
//   never chooses one.
// - Click() runs whenever ListIndex changes, by the user or by code
//   (setListIndex, including -1); Clear() and RemoveItem() raise nothing.
//   There is no text-change event.
// - BackColor: the box and its open list; the texts read on it in every
//   state, whatever the desktop's colours.
// - ItemData: a number per item (0 unless set).
// - Sorted: AddItem places each item in text order without regard to case
//   (after the items that compare equal), whatever index it is given.
// - The open list is as wide as the box, or as set when wider: setAnchoLista
//   (pixels), AnchoListaCaracteres (a number of average characters) or
//   AjustaAnchoLista (the longest item), and at least as its items' shown
//   parts (ParteVisible: a text up to the blanks that pad its codes out of
//   sight); no wider than the screen, and on it. Past that width a text is
//   cut, without an ellipsis.
// - The box and the open list show each item's shown part only; the codes
//   stay in the texts the callers read. The box is at least as wide as the
//   widest shown part of its items at its font (AnchoVisibleCaja), whatever
//   width the design gave it.
// - LlenaAlLeer: the items come when the list is first read, changed, shown
//   or keyed, not now; every reader answers as if the fill had run at once.
//   The fill must choose no item (adding never chooses), so the choice of a
//   list with none chosen is read without filling it.
// - KeyPress(KeyAscii) as on text boxes; Enter, when not refused, moves to
//   the next field (EnterAvanza) unless the window has a default button.
// - GotFocus, LostFocus and MouseMove as every control (control.h); a click
//   opens the list, so there is no double click.
#include <QComboBox>
#include <functional>

#include "formulario/controles/control.h"

namespace controles {

class ListaDesplegable : public ControlVB<QComboBox, ListaDesplegable> {
    Q_OBJECT
public:
    explicit ListaDesplegable(QWidget* parent = nullptr, const QString& nombre = QString());

    // A fill chooses nothing: with none chosen, the choice is read without it.
    int ListIndex() const {
        if (currentIndex() >= 0) llenaPendiente();
        return currentIndex();
    }
    void setListIndex(int i);
    int ListCount() const {
        llenaPendiente();
        return count();
    }
    QString Text() const {
        if (currentIndex() < 0) return QString();
        llenaPendiente();
        return currentIndex() < 0 ? QString() : itemText(currentIndex());
    }
    QString List(int i) const {
        llenaPendiente();
        return itemText(i);
    }
    void setList(int i, const QString& t) {
        llenaPendiente();
        setItemText(i, t);
    }

    // Adds at the end, or before item `indice`.
    void AddItem(const QString& t, int indice = -1);
    // The same as AddItem of each text in turn, in one insertion.
    void AddItems(const QStringList& textos);
    void RemoveItem(int indice);
    void Clear();
    bool Sorted() const { return ordenada_; }
    void setSorted(bool v) {
        llenaPendiente();
        ordenada_ = v;
    }
    long ItemData(int i) const;
    void setItemData(int i, long v);
    // The list holds these items in this order, none with data: what a fill
    // of them would leave.
    bool TieneItems(const QStringList& items) const;

    // `llena` fills the list when it is first needed (a fill still waiting
    // runs first). A list that many openings never look at costs nothing.
    using Llenado = std::function<void(ListaDesplegable&)>;
    void LlenaAlLeer(Llenado llena);
    // The same in place of a fill still waiting, for a fill that sets all
    // the waiting one would have set.
    void CambiaLlenado(Llenado llena) { pendiente_ = std::move(llena); }
    bool LlenadoPendiente() const { return bool(pendiente_); }

    bool Locked() const { return locked_; }
    void setLocked(bool v) { locked_ = v; }

    ColorVB BackColor() const { return backColor_; }
    void setBackColor(ColorVB c);

    // Width of the drop-down list in pixels (at least the box's width).
    int AnchoLista() const {
        llenaPendiente();
        return anchoLista_;
    }
    void setAnchoLista(int pixeles);
    // The width of `caracteres` average characters of the list's font.
    void AnchoListaCaracteres(int caracteres);
    // Wide enough for the longest item.
    void AjustaAnchoLista();
    // The average character width of the list's font, in pixels.
    int AnchoPromedioCaracter() const;
    // An item's shown part: its text up to the eight blanks that pad the
    // codes it carries out of sight (figures only from there on).
    static QString ParteVisible(const QString& item);
    // The box's width that shows every item's shown part whole.
    int AnchoVisibleCaja() const;
    // The open list's width that shows every item's shown part.
    int AnchoVisibleItems() const;

    void showPopup() override;
    // The toolkit's size for a box of no minimum contents with an icon's
    // room, worked out without making the drop-down list before it is
    // needed; the items' shown parts widen the box through its minimum
    // width once they have come.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void MouseMove(int Button, int Shift, int x, int y);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    void initStyleOption(QStyleOptionComboBox* o) const override;

private:
    void indiceCambiado(int i);
    void aplicaColores();
    // Runs the waiting fill, if any (readers are const: the fill is not a
    // change the caller can see).
    void llenaPendiente() const {
        if (pendiente_) const_cast<ListaDesplegable*>(this)->llena();
    }
    void llena();
    // The box widened to its items' shown parts once the items settle.
    void anchoVisibleCambiado();
    void aplicaAnchoVisible();
    bool anchoPendiente_ = false;
    Llenado pendiente_;
    int silencio_ = 0;  // > 0 while the list changes its items
    int ultimo_ = -1;
    bool locked_ = false;
    bool ordenada_ = false;
    int anchoLista_ = 0;
    ColorVB backColor_ = vbWindowBackground;
    bool fondoPropio_ = false;  // a BackColor was set
};

}  // namespace controles
