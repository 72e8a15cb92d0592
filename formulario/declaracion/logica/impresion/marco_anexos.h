#pragma once
// What the annex pages of the printout share: the page cursor, the reader of
// the declaration's rows, the whole-unit reading of amounts, the row kinds
// of the assistant pages, the item table of the box-103 additions and the
// table of the box-105 deductions.
//
// A page is written as rows of hoja (hoja::Escribe) on the cursor's page;
// every page begins with nuevaHoja(), except the first annex page, which the
// print sequence opens.
//
//   marco::CursorPagina hoja;
//   hoja.nuevaHoja();
//   for (const auto& r : marco::LeeFilas(ctx, "DET", " AND VAL(CASILLA) = ?", {546}))
//       ...
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/esquema/contexto.h"
#include "formulario/declaracion/logica/impresion/hoja.h"

namespace impresion_declaracion::marco {

// The page being written: impresion::PaginaReporte itself, no copy.
class CursorPagina {
public:
    int pagina() const;
    // Raises the page and writes its break there.
    void nuevaHoja();
};

// The declaration's rows of a stored table (its history twin with the
// correlative for a sent declaration), with an extra condition (" AND ...",
// its values bound) in the table's key order.
datos::Recordset LeeFilas(const esquema::ContextoDeclaracion& ctx, const QString& almacenada,
                          const QString& extra = QString(), const datos::Parametros& valores = {});
// The same rows stepped through one at a time, none kept: for the pages
// of a table that may hold many rows. A page that reads many values of
// every row finds their columns once (columna(), by name without regard to
// case; throws as a row's value by name does when there is no such column).
class LecturaFilas {
public:
    LecturaFilas(const esquema::ContextoDeclaracion& ctx, const QString& almacenada,
                 const QString& extra = QString(), const datos::Parametros& valores = {});
    bool siguiente() { return lectura_.siguiente(); }
    int columna(const QString& nombre) const;
    QString texto(int i) const { return lectura_.texto(i); }
    // texto() into a text the caller keeps, its buffer reused row after row.
    void texto(int i, QString& destino) const { lectura_.texto(i, destino); }
    QVariant valor(int i) const { return lectura_.valor(i); }

private:
    LecturaFilas(datos::Base& base, const std::pair<QString, datos::Parametros>& select);
    datos::Lectura lectura_;
};
// An amount read in whole units, as "#########0" leaves it ("1234.6" 1235,
// "1,500" 1500, "" and a text that holds no number 0).
std::int64_t Unidades(const QString& valor);
// A sum of whole units as the text a mask reads.
QString TextoUnidades(std::int64_t unidades);

// The row kinds of the assistant pages.
// Item block: its lines at 300 (the first 50 below the top), the row box
// and the amount box over the band, the amount on the first line.
extern const hoja::Tipo kBloqueAdicion;    // 150-11700, amount box 10000-11700, amount 9800
extern const hoja::Tipo kBloqueDeduccion;  // 150-11000, amount box 8900-11000, amount 9000
// Wide box row with the boxes from the text's y: label 300, number 8550,
// value 9000; boxes 150-11000, 8500-8900, 8900-11000.
extern const hoja::Tipo kCasillaAlTexto;
// Section title of the box rows: bold 9 at 300, box 150-8500.
extern const hoja::Tipo kTituloSeccion;

// A listing's page header under a boxed section title: the title bold 9 at
// (300, 350) in its box from (200, 300) to (xDerecha, 570), and the header's
// elements 270 lower.
hoja::Tipo TituloRecuadrado(const char* titulo, int xDerecha, const hoja::Tipo& encabezado);

// An item of the box-103 additions: its text (description, blanks, legal
// basis) and its box.
struct Adicion {
    const char* texto;
    int casilla;
};
inline constexpr int kNumAdiciones = 50;
// The fifty items in page order.
extern const Adicion DescAdiciones[kNumAdiciones];

// The printed lines of an item's text: the description lines, then the
// legal basis (empty when the text has none). The text splits at its first
// "Base"; a description over 100 characters is cut at character 100 of the
// text, or, with tresCortes, one of 200 or more at 90 and 180.
QStringList PartesAdicion(const QString& texto, bool tresCortes);

// A deduction of box 105: its label lines, its box and the column of the
// per-concession deductions table ("" for none).
struct Deduccion {
    QStringList lineas;
    int casilla;
    const char* columna;
};
// The eleven deductions in page order.
const std::vector<Deduccion>& Deducciones();

}  // namespace impresion_declaracion::marco
