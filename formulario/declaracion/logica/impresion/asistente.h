#pragma once
// The box assistant pages of the annex section: the fixed-asset movement
// and accumulated-depreciation pages (boxes 317 and 328, or 380 to 383) and
// the monthly payment pages (126, 128 with the box-130 table and the
// balances in favour, 131). One call writes at most one page, opened by its
// own break; a text that names no page writes nothing and leaves the page
// index. Errors pass to the print sequence.
#include <QString>
#include <optional>

#include "comun/esquema/contexto.h"

namespace impresion_declaracion {

void ReporteAsistente(const esquema::ContextoDeclaracion& ctx, const QString& casilla);

namespace asistente {

// The pages behind ReporteAsistente.
void Movimiento(const esquema::ContextoDeclaracion& ctx, const QString& casilla);
void Pagos(const esquema::ContextoDeclaracion& ctx, const QString& casilla);

// A retirement cell as printed: "(n)" of its whole value without sign or
// separators, "()" for zero; none for an empty cell (no line).
std::optional<QString> TextoRetiro(const QString& celda);
// The 16 periods of the payment tables, k from 1: the months of the tax
// year and January to April of the next. Code "yyyymm", label "mm-yyyy".
inline constexpr int kPeriodos = 16;
QString CodigoPeriodo(const QString& ejercicio, int k);
QString EtiquetaPeriodo(const QString& ejercicio, int k);

}  // namespace asistente

}  // namespace impresion_declaracion
