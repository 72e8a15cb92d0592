#pragma once
// One row as column name -> value. Names are looked up without regard to
// case and keep the order in which they were first set, so that statements
// built from a row read in a stable order.
//
//   datos::Fila f{{"casilla", "101"}, {"i_valor", "2500"}};
//   f["estado"] = 1;
//   for (const auto& r : base.abre("SELECT * FROM DET")) datos::Fila fila = r.fila();
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

namespace datos {

class Fila {
public:
    using Par = std::pair<QString, QVariant>;

    Fila() = default;
    Fila(std::initializer_list<Par> valores);
    // The pairs as given; their column names must be distinct (a table's
    // columns, for instance): no name is looked up.
    explicit Fila(std::vector<Par> valores) : valores_(std::move(valores)) {}

    // Sets a column's value (a null QVariant stores NULL).
    void pon(const QString& columna, const QVariant& valor);
    // The value slot of a column, added (null) when the row lacks it.
    QVariant& operator[](const QString& columna);
    // A column's value; a null QVariant when the row lacks it.
    QVariant valor(const QString& columna) const;
    QVariant operator[](const QString& columna) const { return valor(columna); }
    // Text of a value: NULL and a missing column give "".
    QString texto(const QString& columna) const;

    bool contiene(const QString& columna) const { return indice(columna) >= 0; }
    void quita(const QString& columna);
    int cuenta() const { return static_cast<int>(valores_.size()); }
    bool vacia() const { return valores_.empty(); }
    QStringList columnas() const;
    // The columns named, in the order given; those the row lacks are left out.
    Fila solo(const QStringList& columnas) const;

    const std::vector<Par>& pares() const { return valores_; }
    auto begin() const { return valores_.cbegin(); }
    auto end() const { return valores_.cend(); }

    // Same columns (without regard to case or order) and equal values.
    bool operator==(const Fila& otra) const;

private:
    int indice(const QString& columna) const;
    std::vector<Par> valores_;
};

}  // namespace datos
