#pragma once
// The table-driven listing of five detail registers (collaboration
// contracts, representation expenses, vehicles, research projects,
// international income) on the listing engine: one layout per register,
// chosen by its exact stored table name. Every page is landscape and begins
// with the boxed title (size 13); the column headers (bold, 7) follow when
// the register holds rows; 23 rows a page.
#include <QString>
#include <vector>

#include "comun/esquema/contexto.h"
#include "formulario/declaracion/logica/impresion/listado.h"

namespace impresion_declaracion {

// A column of a layout: its header (none for a value without one) and its
// value rule, or its one stored value (listado::Columna::campo and after).
struct ColumnaAnexo {
    int xCabecera = 0;
    const char* cabecera = nullptr;
    int xValor = 0;
    std::optional<QString> (*valor)(const listado::FilaListado&) = nullptr;
    int corte = 0;  // listado::Columna::corte
    listado::Columna campo{};
};

struct DisposicionAnexo {
    int xTitulo = 0;
    int borde = 0;  // right edge of the boxes
    QString orden;  // ORDER BY terms before the key ("" : the key's order)
    std::vector<ColumnaAnexo> columnas;
};

// The layout of a table; nullptr for a name outside the five.
const DisposicionAnexo* DisposicionDe(const QString& tabla);

// The header elements of a layout at y, and the columns of its rows.
hoja::Tipo CabAnexoTabla(const DisposicionAnexo& d, int y);
std::vector<listado::Columna> DetAnexoTabla(const DisposicionAnexo& d);

// Writes the register's listing from page `pagina` (the caller raised it
// already) and leaves its last page in impresion::PaginaReporte. A table
// outside the five throws std::invalid_argument.
void AnexoTabla(const esquema::ContextoDeclaracion& ctx, const QString& tabla,
                const QString& titulo, int pagina);

}  // namespace impresion_declaracion
