#pragma once
// The fillers of the drop-down lists and of the grids' value lists from the
// parameter table, the selection of an item by its code, and the widths of
// the drop-down lists. They read BaseDatos and use objUtilitario (one of
// their own while the program has none); the item layouts are parametros'
// (comun/parametros/listas.h), so that the callers can read the codes back
// from fixed positions. A failing read throws datos::ErrorBase and the
// control keeps the items added so far.
#include <QString>

#include "comun/parametros/listas.h"
#include "comun/parametros/parametros.h"

class QWidget;

namespace controles {
class GrillaDatos;
class ListaDesplegable;
}  // namespace controles

namespace llenado {

using parametros::Condicion;

// Cleared, the blank item (75 blanks) first when asked, then the document
// types allowed at the use position (59-103 of the "044" layout) in display
// order, without "02" and "03": short names, long names, and long names
// without "07" as well.
void LlenaComboTipDocCorto(controles::ListaDesplegable& combo, int posicionUso, bool blanco);
void LlenaComboTipDoc(controles::ListaDesplegable& combo, int posicionUso, bool blanco);
void LlenaComboTipDoc2(controles::ListaDesplegable& combo, int posicionUso, bool blanco);
// LlenaComboTipDoc (LlenaComboTipDoc2 with sin07) for a list filled before:
// its items stand when they are the ones the fill gives and none is chosen.
void RellenaComboTipDoc(controles::ListaDesplegable& combo, int posicionUso, bool blanco,
                        bool sin07);

// Cleared, the blank item when asked, then the rows of the group that meet
// the condition, ordered by the sort column (1 code, 2 description): code at
// the right (the description filled to 170, then the code) or at the left
// (the code filled to 15, five blanks, the description).
void LlenaComboParam(controles::ListaDesplegable& combo, const QString& numero,
                     const Condicion& condicion, int largo, int inicio, int codigoDerecha,
                     int blanco, int orden);
// The same; code at the left as the description, 300 blanks and the code.
void LlenaComboParam2(controles::ListaDesplegable& combo, const QString& numero,
                      const Condicion& condicion, int largo, int inicio, int codigoDerecha,
                      int blanco, int orden);
// Cleared, the blank item when asked, then the rows whose code matches the
// pattern ("*" every code): the code filled to 12, five blanks, the description.
void LlenaComboParamLike(controles::ListaDesplegable& combo, const QString& numero,
                         const QString& patron, int largo, int inicio, int blanco, int orden);
// Not cleared: an empty item, then the rows that pass the filter (see
// parametros::ItemsParamFiltro). A sort column of 0 means 2.
void LlenaComboParamFiltro(controles::ListaDesplegable& combo, const QString& numero,
                           const QString& filtro, int inicio, int largo, int posicionFiltro,
                           int largoFiltro, int orden);
// Not cleared: every row of the group by code, "code slice".
void LlenaListaParam(controles::ListaDesplegable& combo, const QString& numero, int largo,
                     int inicio);

// Chooses item 0, then each item in turn (its Click runs for each change)
// until the first whose first `caracteres` characters, trimmed, equal the
// trimmed code; with none, the last item stays chosen. An empty list is left
// as it is.
void SeleccionaCombo(controles::ListaDesplegable& combo, const QString& codigo, int caracteres);
// The same, comparing the first `caracteres` characters of the item's last
// ten characters, trimmed.
void SeleccionaComboDer(controles::ListaDesplegable& combo, const QString& codigo, int caracteres);

// The average width of the program's standard font in pixels (the same for
// every window): the 52 letters measured, divided by 52.
long AnchoPromedioCaracter(QWidget* formulario);
// The drop-down width: (longest item's characters - 2) average characters.
// A width not above the box's own leaves the list as wide as the box.
void AjustaAnchoCombo(QWidget* formulario, controles::ListaDesplegable& combo);
// The drop-down width: (caracteres - 2) average characters.
void AnchoListaCombo(QWidget* formulario, controles::ListaDesplegable& combo, int caracteres);

// Append to the value list of the grid column whose data field is
// `columna` (never cleared): the document types (code's number, short name),
// the location codes used in a table of the schema with their names, or the
// rows of a group (the code's number or the code as read, and the slice of
// Funcion). CargaTablaParam reads the group only when `leer` is set. A
// column the grid lacks throws std::invalid_argument.
void CargaTablaTipDoc(controles::GrillaDatos& grilla, const QString& columna);
void CargaUbigeos(controles::GrillaDatos& grilla, const QString& columna, const QString& tabla);
void CargaTablaParam(controles::GrillaDatos& grilla, const QString& columna, const QString& numero,
                     int inicio, int largo, bool numerico, bool leer);
// The same with the entries read beforehand (parametros::Entradas*).
void AgregaValores(controles::GrillaDatos& grilla, const QString& columna,
                   const parametros::EntradasValor& entradas);

}  // namespace llenado
