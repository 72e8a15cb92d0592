#include "formulario/controles/rotulos.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <optional>
#include <vector>

#include "formulario/controles/botones.h"
#include "formulario/controles/etiquetas.h"

namespace controles {

namespace {

// As set: ComoNombreDeCampo resolves the access-key marks.
QString TextoDe(const QLabel* l) {
    if (const auto* e = qobject_cast<const Etiqueta*>(l)) return e->Caption();
    return l->text();
}

// What a neighbour says of the control: its name, nothing (a hidden label,
// another control: look no further), or nothing to go by (look outside).
using Hallazgo = std::optional<QString>;

Hallazgo DeVecino(const QWidget* w) {
    if (!w) return std::nullopt;
    const auto* l = qobject_cast<const QLabel*>(w);
    if (!l || l->isHidden()) return QString();
    return ComoNombreDeCampo(TextoDe(l));
}
// A label's place: the label itself, or in a grid's cell a layout that
// starts with one (a description over its legal basis).
const QLabel* RotuloEn(QLayoutItem* item, bool celda) {
    if (!item) return nullptr;
    if (const auto* l = qobject_cast<const QLabel*>(item->widget())) return l;
    if (QLayout* capa = item->layout(); celda && capa && capa->count() > 0)
        return RotuloEn(capa->itemAt(0), celda);
    return nullptr;
}

Hallazgo DeVecino(QLayoutItem* item, bool celda = false) {
    if (const QLabel* l = RotuloEn(item, celda)) return DeVecino(l);
    // another control, or a layout of controls
    return item && (item->widget() || item->layout()) ? Hallazgo(QString()) : std::nullopt;
}

// The layouts from `l` down to the one holding `objetivo` (a widget or a
// layout), each with the index of the next step; empty when it is not there.
bool Camino(QLayout* l, const QObject* objetivo, std::vector<std::pair<QLayout*, int>>& camino) {
    if (!l) return false;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        camino.emplace_back(l, i);
        if (item->widget() == objetivo || item->layout() == objetivo) return true;
        if (Camino(item->layout(), objetivo, camino)) return true;
        camino.pop_back();
    }
    return false;
}

// In a grid: the nearest label to its left on its row (past the controls
// between, a code list before its description); with none, the nearest
// item above it in its column, past controls of its own kind (a table's
// column of boxes under its heading).
Hallazgo EnGrilla(const QGridLayout* g, int indice) {
    int fila, col, filas, cols;
    g->getItemPosition(indice, &fila, &col, &filas, &cols);
    QLayoutItem* propioItem = g->itemAt(indice);
    const QWidget* propio = propioItem->widget();
    QLayoutItem* rotulo = nullptr;
    QLayoutItem* arriba = nullptr;
    bool algoALaIzquierda = false;
    int finRotulo = -1, finArriba = -1;
    for (int i = 0; i < g->count(); ++i) {
        if (i == indice) continue;
        int f, c, fs, cs;
        g->getItemPosition(i, &f, &c, &fs, &cs);
        QLayoutItem* item = g->itemAt(i);
        if (!item->widget() && !item->layout()) continue;  // a spacer
        if (f <= fila && fila < f + fs && c + cs <= col) {
            algoALaIzquierda = true;
            if (RotuloEn(item, true) && c + cs > finRotulo) {
                rotulo = item;
                finRotulo = c + cs;
            }
        }
        const QWidget* otro = item->widget();
        const bool mismaClase = propio && otro && otro->metaObject() == propio->metaObject();
        if (c <= col && col < c + cs && f + fs <= fila && f + fs > finArriba && !mismaClase) {
            arriba = item;
            finArriba = f + fs;
        }
    }
    if (rotulo) return DeVecino(rotulo, true);
    if (arriba) return DeVecino(arriba, true);
    return algoALaIzquierda ? Hallazgo(QString()) : std::nullopt;
}

// In a row or column of a box layout: the item just before it, past
// controls of its own kind (the other options of a row).
Hallazgo EnCaja(const QLayout* capa, int indice) {
    const QWidget* propio = capa->itemAt(indice)->widget();
    for (int i = indice - 1; i >= 0; --i) {
        QLayoutItem* item = capa->itemAt(i);
        if (!item->widget() && !item->layout()) continue;  // a stretch
        if (qobject_cast<const QAbstractButton*>(propio) && item->widget() &&
            item->widget()->metaObject() == propio->metaObject())
            continue;
        return DeVecino(item).value_or(QString());
    }
    return std::nullopt;
}

// Where `w` sits: its own layout level by level outwards, then the plain
// container that holds it (not a frame), the same way.
QString SegunCapas(const QWidget* w) {
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* padre = w->parentWidget();
        std::vector<std::pair<QLayout*, int>> camino;
        if (!padre || !Camino(padre->layout(), w, camino)) return QString();
        for (auto it = camino.rbegin(); it != camino.rend(); ++it) {
            const auto [capa, indice] = *it;
            Hallazgo h;
            if (const auto* g = qobject_cast<const QGridLayout*>(capa))
                h = EnGrilla(g, indice);
            else if (auto* f = qobject_cast<QFormLayout*>(capa)) {
                QLayoutItem* item = f->itemAt(indice);
                h = DeVecino(item->widget() ? f->labelForField(item->widget())
                                            : f->labelForField(item->layout()));
            } else if (qobject_cast<const QBoxLayout*>(capa))
                h = EnCaja(capa, indice);
            if (h) return *h;
        }
        // first in its frame: the frame's caption heads it
        if (const auto* m = qobject_cast<const QGroupBox*>(padre))
            return ComoNombreDeCampo(m->title());
    }
    return QString();
}

// An option family: as the window places its first element; else its
// options' captions.
QString DeFamilia(const FamiliaOpciones& f) {
    if (f.elementos().empty()) return QString();
    if (const QString r = SegunCapas(f.elementos().begin()->second); !r.isEmpty()) return r;
    QStringList opciones;
    for (const auto& [i, b] : f.elementos()) opciones << ComoNombreDeCampo(b->text());
    return opciones.join(QStringLiteral(" / "));
}

}  // namespace

QString ComoNombreDeCampo(const QString& caption) {
    QString t = Etiqueta::TextoMostrado(caption).simplified();
    while (t.endsWith(u':')) t = t.chopped(1).trimmed();
    bool numero = !t.isEmpty();
    for (QChar c : t) numero = numero && c.isDigit();
    return numero ? QStringLiteral("casilla ") + t : t;
}

QString RotuloDe(const QObject* control) {
    if (const auto* f = qobject_cast<const FamiliaOpciones*>(control)) return DeFamilia(*f);
    const auto* w = qobject_cast<const QWidget*>(control);
    if (!w) return QString();
    if (const auto* c = qobject_cast<const QCheckBox*>(w)) return ComoNombreDeCampo(c->text());
    if (const QWidget* ventana = w->window())
        for (const QLabel* l : ventana->findChildren<QLabel*>())
            if (l->buddy() == w && !ComoNombreDeCampo(TextoDe(l)).isEmpty())
                return ComoNombreDeCampo(TextoDe(l));
    return SegunCapas(w);
}

}  // namespace controles
