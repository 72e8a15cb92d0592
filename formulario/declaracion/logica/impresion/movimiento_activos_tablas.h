#pragma once
// The tables of the fixed-asset movement and accumulated-depreciation
// pages: the ten class rows and one page description per kind.
#include <utility>
#include <vector>

#include "formulario/declaracion/logica/impresion/hoja.h"

namespace impresion_declaracion::asistente {

// A class row, in page order, at its positions on the box-317 page. The
// lower table stands kBajaInferior lower.
struct ClaseActivo {
    const char* clase;
    std::vector<const char*> superior;  // label lines, one every 270
    std::vector<const char*> inferior;
    int top;
    int alto;      // 540, or 810 for the fourth row
    int valorSup;  // the upper values' y: 220 above the bottom
    int valorInf;  // the lower values' y: a label line
};
inline constexpr int kBajaInferior = 7020;
extern const ClaseActivo kClases[10];

enum class Mascara {
    Entero,  // "#,###,###,##0"
    Deprec,  // "###,##0.00"
    Retiro,  // "(n)" of the whole value; nothing when empty
};
struct ColumnaMov {
    const char* campo;
    int x;
    Mascara mascara = Mascara::Entero;
};
using Cajas = std::vector<std::pair<int, int>>;

struct PaginaMov {
    const char* tabla;
    hoja::Tipo cabeceraSup;
    hoja::Tipo cabeceraInf;
    std::vector<ColumnaMov> superior;
    std::vector<ColumnaMov> inferior;
    Cajas cajasSup;
    Cajas cajasInf;
    bool etiquetasInfPropias;  // else the lower table repeats the upper labels
};
const PaginaMov& PaginaMovimiento();
const PaginaMov& PaginaDepreciacion();

// The box's title, its page and its height (0, or -270: 270 higher).
struct TituloMov {
    const char* casilla;
    const char* titulo;
    bool depreciacion;
    int desplazamiento;
};
extern const TituloMov kTitulosMov[6];

}  // namespace impresion_declaracion::asistente
