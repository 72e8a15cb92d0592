#pragma once
// The sector annexes of mining concessions and hydrocarbon lotes: a page
// per lote (AnexoHidrocarburos) or concession (AnexoMineria), the additions
// of each on three pages, their deductions two blocks a page, their legal
// distribution four blocks a page. Each page opens with its own break and
// PaginaReporte ends on the last page written; a table without rows writes
// nothing but the two annexes' title page. Errors pass to the print sequence.
#include <QString>
#include <QVariant>
#include <optional>

#include "comun/esquema/contexto.h"

namespace impresion_declaracion {

void AnexoHidrocarburos(const esquema::ContextoDeclaracion& ctx);
void AnexoMineria(const esquema::ContextoDeclaracion& ctx);
void AdicionesConcesion(const esquema::ContextoDeclaracion& ctx);
void DeduccionesConcesion(const esquema::ContextoDeclaracion& ctx);
void DistribucionLegalConc(const esquema::ContextoDeclaracion& ctx);

namespace sector {

// How a line of the lote and concession pages prints its column.
enum class Clase {
    Seccion,  // the label and the row box only
    L,        // as stored, right-aligned in 16; Null: the empty text
    T,        // the first 30 characters padded to 30 at 4700, no value box
    F,        // a date "dd/mm/yyyy" (a term as stored) in 16; Null: the empty text
    FN,       // as F; Null: no value text
    A,        // the amount convention; Null: the empty amount
    AN,       // as A; Null: no value text
    Tasa,     // "##0.00" in 16; Null: no value text
};
// The value text of a line; none: no value text is written.
std::optional<QString> TextoSector(Clase clase, const QVariant& valor);

// The additions column of a per-concession additions item (0: not printed).
int ColumnaAdicion(int item);

}  // namespace sector

}  // namespace impresion_declaracion
