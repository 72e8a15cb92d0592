/*
 * Choice and item handling for a list box over QListWidget, and a progress bar that holds its
 * value inside its range. Qt's row-change signal passes through filaCambiada, which compares the
 * row with the last one seen. Adding, removing and clearing raise the silencio_ counter first and
 * set ultimo_ to the resulting row before lowering it, so their side effects on the current row
 * are not announced as a choice.
 */
#include "formulario/controles/listasimple.h"

namespace controles {

ListaSimple::ListaSimple(QWidget* parent, const QString& nombre) : ControlVB(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
    MarcoDeFoco(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    viewport()->setMouseTracking(true);  // the moves over the items are the list's
    connect(this, &QListWidget::currentRowChanged, this, &ListaSimple::filaCambiada);
}

void ListaSimple::filaCambiada(int fila) {
    if (silencio_ > 0 || fila == ultimo_) {
        ultimo_ = fila;
        return;
    }
    ultimo_ = fila;
    emit Click();
}

void ListaSimple::setListIndex(int i) {
    if (i < -1 || i >= count()) i = -1;
    setCurrentRow(i);
    // Having no current row and having nothing selected are separate states in Qt; the highlight
    // is cleared too, so that -1 shows as no choice.
    if (i < 0) clearSelection();
}

QString ListaSimple::Text() const { return List(currentRow()); }

QString ListaSimple::List(int i) const {
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

void ListaSimple::setList(int i, const QString& t) {
    if (QListWidgetItem* it = item(i)) it->setText(t);
}

void ListaSimple::AddItem(const QString& t, int indice) {
    ++silencio_;
    if (indice < 0 || indice > count()) indice = count();
    const int antes = currentRow();
    insertItem(indice, t);
    if (antes < 0 && currentRow() >= 0) setCurrentRow(-1);  // adding never chooses
    // The chosen row may have moved without being chosen anew: with row 2 chosen, an insertion at
    // 0 makes it 3, which is recorded here without a Click.
    ultimo_ = currentRow();
    --silencio_;
}

void ListaSimple::RemoveItem(int indice) {
    if (indice < 0 || indice >= count()) return;
    ++silencio_;
    const bool eraElegido = indice == currentRow();
    // takeItem gives up ownership, so the item is deleted here. Qt moves the current row to a
    // neighbour when the chosen item goes, hence the reset to -1 that follows.
    delete takeItem(indice);
    if (eraElegido) setCurrentRow(-1);
    ultimo_ = currentRow();
    --silencio_;
}

void ListaSimple::Clear() {
    ++silencio_;
    clear();
    ultimo_ = -1;
    --silencio_;
}

long ListaSimple::ItemData(int i) const {
    const QListWidgetItem* it = item(i);
    return it ? long(it->data(Qt::UserRole).toLongLong()) : 0;
}

void ListaSimple::setItemData(int i, long v) {
    if (QListWidgetItem* it = item(i)) it->setData(Qt::UserRole, qlonglong(v));
}

void ListaSimple::keyPressEvent(QKeyEvent* e) {
    if (!teclaDeControl(e)) QListWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------------------

BarraProgreso::BarraProgreso(QWidget* parent, const QString& nombre) : ControlVB(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
    setRange(0, 100);
    QProgressBar::setValue(0);
}

// A new range keeps the value within it (Qt would reset it to below Min).
void BarraProgreso::setMin(int v) {
    const int antes = value();
    setMinimum(v);
    // Qt raises the maximum when the new minimum passes it, so the bounds given to qBound stay in
    // order.
    QProgressBar::setValue(qBound(minimum(), antes, maximum()));
}

void BarraProgreso::setMax(int v) {
    const int antes = value();
    setMaximum(v);
    QProgressBar::setValue(qBound(minimum(), antes, maximum()));
}

void BarraProgreso::setValue(int v) { QProgressBar::setValue(qBound(minimum(), v, maximum())); }

}  // namespace controles
