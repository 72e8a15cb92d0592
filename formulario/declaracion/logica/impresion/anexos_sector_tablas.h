#pragma once
// The constant tables of the sector annexes.
#include <vector>

#include "formulario/declaracion/logica/impresion/anexos_sector.h"

namespace impresion_declaracion::sector {

// A line of one annex; no label: the annex has no such line.
struct LineaAnexo {
    const char* etiqueta = nullptr;
    const char* columna = nullptr;
    Clase clase = Clase::Seccion;
};
// One line of the page, for the hydrocarbons and the mining annex.
struct LineaSector {
    LineaAnexo hidrocarburos;
    LineaAnexo mineria;
};
extern const std::vector<LineaSector> kLineasSector;

// The per-concession additions items in print order: the item of the
// box-103 table and the column it prints; a page break after `salto`.
struct ItemAdicion {
    int item;
    int columna;
    bool salto = false;
};
extern const std::vector<ItemAdicion> kItemsAdicion;

// The legal-distribution lines: label and column.
struct LineaDistribucion {
    const char* etiqueta;
    const char* columna;
};
extern const LineaDistribucion kDistribucion[5];

}  // namespace impresion_declaracion::sector
