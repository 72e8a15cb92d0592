/*
 * Renumbers working rows for storage by their place in the reading order: NumeraMineria settles
 * the counter's start once for the whole table, and NumeraConsecutivo counts plainly from 1.
 */
#include "formulario/declaracion/logica/anexos.h"

#include <algorithm>

namespace declaracion::anexos {

int InicioMineria(int filasAnexoCero) { return filasAnexoCero > 0 ? 0 : 1; }

int AnexoMineria(int anexoTrabajo, int inicio, int posicion) {
    return anexoTrabajo == 0 ? 0 : inicio + posicion;
}

int AnexoConsecutivo(int posicion) { return posicion + 1; }

std::vector<int> NumeraMineria(const std::vector<int>& anexosTrabajo) {
    // The zeros are counted before any number is given, because the start applies to the first row
    // too.
    const int ceros = static_cast<int>(std::count(anexosTrabajo.begin(), anexosTrabajo.end(), 0));
    const int inicio = InicioMineria(ceros);
    std::vector<int> r;
    for (int i = 0; i < static_cast<int>(anexosTrabajo.size()); ++i)
        r.push_back(AnexoMineria(anexosTrabajo[i], inicio, i));
    return r;
}

std::vector<int> NumeraConsecutivo(int filas) {
    std::vector<int> r;
    for (int i = 0; i < filas; ++i) r.push_back(AnexoConsecutivo(i));
    return r;
}

}  // namespace declaracion::anexos
