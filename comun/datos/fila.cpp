/*
 * Holds a row as a vector of name and value pairs and finds a column by scanning it, which keeps
 * the order of insertion. Reads and writes both locate their column through indice, so they ignore
 * case alike.
 */
#include "comun/datos/fila.h"

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"

namespace datos {

Fila::Fila(std::initializer_list<Par> valores) {
    // Going through pon merges repeated names: {"a", 1}, {"A", 2} leaves one column, spelled "a",
    // with the value 2.
    for (const auto& [c, v] : valores) pon(c, v);
}

int Fila::indice(const QString& columna) const {
    for (size_t i = 0; i < valores_.size(); ++i)
        if (texto::IgualSinCaso(valores_[i].first, columna)) return static_cast<int>(i);
    return -1;
}

void Fila::pon(const QString& columna, const QVariant& valor) { (*this)[columna] = valor; }

QVariant& Fila::operator[](const QString& columna) {
    const int i = indice(columna);
    if (i >= 0) return valores_[i].second;
    // The reference returned lasts until a column is added or removed, since either may move the
    // elements.
    valores_.emplace_back(columna, QVariant());
    return valores_.back().second;
}

QVariant Fila::valor(const QString& columna) const {
    const int i = indice(columna);
    return i < 0 ? QVariant() : valores_[i].second;
}

QString Fila::texto(const QString& columna) const { return TextoDe(valor(columna)); }

void Fila::quita(const QString& columna) {
    const int i = indice(columna);
    if (i >= 0) valores_.erase(valores_.begin() + i);
}

QStringList Fila::columnas() const {
    QStringList l;
    for (const auto& p : valores_) l << p.first;
    return l;
}

Fila Fila::solo(const QStringList& columnas) const {
    Fila f;
    for (const QString& c : columnas) {
        const int i = indice(c);
        // Copies the stored pair, so the row's own spelling of the name is kept, not the caller's.
        if (i >= 0) f.valores_.push_back(valores_[i]);
    }
    return f;
}

bool Fila::operator==(const Fila& otra) const {
    if (cuenta() != otra.cuenta()) return false;
    for (const auto& [c, v] : valores_) {
        // With equal counts and distinct names, finding this row's columns in the other is enough;
        // no second pass is needed.
        const int i = otra.indice(c);
        if (i < 0 || otra.valores_[i].second != v) return false;
    }
    return true;
}

}  // namespace datos
