#pragma once
// The figures of the two fixed-asset movement annexes (the cost of box 317,
// 380, 381 and 382; the depreciation of 328 and 383) as functions of the
// grid's texts, so that the rules hold without a window: a class row's
// final balance, the period's charge total, the column totals of the cost
// annex's row 0, the casilla total, the sliding frame's position and what a
// save writes.
//
// A box's value: its text rendered through "##########0" and read by its
// leading number, so "1,234" counts 1234, "(1,234)" counts -1234 and an
// empty or non-numeric text counts 0.
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace activos {

double ValorCaja(const QString& texto);

// The cost annex's final balance of a class from its nine typed boxes
// (initial balance, six additions, two retirements): "" when all nine are
// empty, else the balance less the retirements' absolute values, never
// below 0, "##,###,###,##0".
QString CalcularTotalCosto(const QStringList& nueve);
// The depreciation annex's final balance from its eight boxes (initial
// balance, six period charges, retirements; not the rate nor the charge
// total): as the cost's.
QString CalcularTotalDepreciacion(const QStringList& ocho);
// The period's charge total from its six charges: "" when all are empty,
// else their sum, not floored, "##,###,###,##0".
QString CalcularTotCarPer(const QStringList& seis);

// Row 0 of a cost column from its ten class boxes: "" when all ten are
// empty (trimmed), else the sum "##,###,###,##0"; a retirement column the
// absolute sum "(##,###,###,##0)".
QString TotalColumna(const QStringList& diez, bool retiro);
// The casilla total from the ten final balances: "" when all are empty
// (`recorta`: trimmed first, as the depreciation annex tests), else the
// sum, a negative one 0, "##,###,###,##0".
QString TotalCasilla(const QStringList& diez, bool recorta);
// What the dialog hands back after Aceptar: the total's plain digits, "".
QString ResultadoCasilla(const QString& totalCasilla);

// Frame2's left edge in twips for the scroll value v (0 .. 45) and the
// dialog's inner width: -(p / 100) * ancho with p -23 at 0, v otherwise.
float IzquierdaMarco(int v, double ancho);

// The DET sub-casilla of a class (1 .. 9) under its casilla; 0 for class
// 10, which its movement row holds, or an unknown casilla.
int SubCasilla(const QString& casilla, int clase);
// The casilla's DET sub-casilla ranges that a save deletes.
std::vector<std::pair<int, int>> RangosSubCasillas(const QString& casilla);

// A stored amount from a box: "" when the trimmed text is empty, else the
// amount as the box shows it ("1,234", "(1,234)") written exactly, never
// through a double, with the decimals of `mascara` ("#########0",
// "##0.#0"); nullopt for a text that is no amount.
std::optional<QString> MontoExacto(const QString& texto, const QString& mascara);
// The same, "" for a text that is no amount.
QString MontoGuardado(const QString& texto, const QString& mascara);
// A loaded amount for its box: "##,###,###,##0"; a retirement the absolute
// value "(##,###,###,##0)"; "" stays "".
QString MontoCargado(const QString& guardado, bool retiro);

}  // namespace activos
