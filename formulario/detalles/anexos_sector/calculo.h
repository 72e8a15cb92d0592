#pragma once
// The computation of a hydrocarbon block's annex without a window: the
// value of a box, the four steps of the chain from the result before tax to
// the income tax, and whether the loss carry-forward choice applies. Each
// step reads the texts of its boxes and gives the texts of its result boxes;
// the record writes them, and each write runs the next step.
#include <QString>
#include <array>
#include <cstdint>

namespace utilitario {
class Utilitario;
}

namespace detalles::sector::calculo {

// A box's value: its text formatted "###########0" read as a whole number
// (separators understood, brackets negative, empty 0).
std::int64_t Valor(const QString& caja);

// The hydrocarbon record's boxes by txtValor index (2 and 3 unused).
using Cajas = std::array<QString, 28>;

struct Par {
    QString positivo;  // the profit or income box
    QString negativo;  // the loss box, in brackets
};
// U = |8| - |9| + |10| + |11| - |12| - |13| - |14|: boxes 15 and 16.
Par UtilidadPerdida(const Cajas& c);
// T = |15| - |16| - |17| + |18| - |19|: boxes 20 and 21.
Par RentaImponible(const Cajas& c);
// N = |20| - |21| - |22| - |23|: box 24 ("0" below zero).
QString RentaNeta(const Cajas& c);
// Box 27: the rate of box 25 in hundredths R times |24| = N, rounded half
// up to whole units, (R*N + 5000) div 10000; box 26 (signed) wins when it is
// above the exact tax (M*10000 > R*N).
QString Impuesto(const Cajas& c);
// The tax alone, for a rate text, a net income and a minimum.
std::int64_t Impuesto(const QString& tasa, std::int64_t renta, std::int64_t minimo);

// Whether the loss carry-forward choice applies (SistemaPerdida): by the
// total loss (21), the prior losses (22), the term in years (4), the
// validity date (dd/mm/yyyy) and the tax year.
bool SistemaPerdidaAplica(const QString& perdida, const QString& anteriores, const QString& plazo,
                          const QString& vigencia, const QString& ejercicio,
                          const utilitario::Utilitario& u);

}  // namespace detalles::sector::calculo
