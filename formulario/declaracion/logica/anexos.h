#pragma once
// Annex numbers of the mining and hydrocarbon records as a save stores
// them. The working rows keep the numbers the dialogs gave them; the stored
// rows are numbered on the way in, in reading order, one rule per kind of
// table. The stored column is a byte: 255 at most.
#include <vector>

namespace declaracion::anexos {

inline constexpr int kMaximo = 255;

// Mining concessions (read by working annex number): the first number of
// the counter, 0 when some working row has annex 0, else 1.
int InicioMineria(int filasAnexoCero);
// The stored annex of the mining row read at `posicion` (0 for the first):
// annex 0 stays 0, any other takes the counter, which rises after every
// row (0, 0, 4 -> 0, 0, 2; 0, 2, 5 -> 0, 1, 2; 3, 7 -> 1, 2).
int AnexoMineria(int anexoTrabajo, int inicio, int posicion);
// Hydrocarbon lots and the per-record tables: 1, 2, 3 ... in reading order,
// whatever the working numbers.
int AnexoConsecutivo(int posicion);

// The stored numbers of working rows given in reading order.
std::vector<int> NumeraMineria(const std::vector<int>& anexosTrabajo);
std::vector<int> NumeraConsecutivo(int filas);

}  // namespace declaracion::anexos
