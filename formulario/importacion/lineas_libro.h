#pragma once
// The cell-to-line part of the workbook import: which cells of the first
// worksheet a kind reads ("1", "3" to "12") and the pipe-separated line each
// row becomes, every field followed by "|". It knows no spreadsheet library:
// the cells come from a function, so that the reader program and its tests
// share one definition of the lines.
#include <QString>
#include <functional>
#include <limits>
#include <optional>

namespace importacion {

// One cell as the spreadsheet hands it over: its shown text, its value when
// it holds a number, and the error value it holds instead ("#DIV/0!").
struct Celda {
    QString texto;
    bool esNumero = false;
    double numero = 0;
    QString error;
};

// A cell, 0-based, that stops the writing: its text would add a field or a
// line ("|", CR or LF), or it holds an error value (`error`).
struct CeldaRechazada {
    int fila = 0;
    int columna = 0;
    QString error;  // "" for a separator
};

// "B7" for row 6, column 1.
QString NombreCelda(int fila, int columna);

// Whether the kind is one the workbook import knows.
bool TipoLibroConocido(const QString& tipo);

// Writes the kind's lines, reading the cells of its range by `celda(row,
// column)` (0-based). Stops at the first cell of a read column that holds an
// error value, whether its row is written or not (the spreadsheet's own
// reading fails on it), or whose field would hold a "|", CR or LF in a
// written line, and returns it; nothing after it is written. An unknown kind
// writes nothing. `filas`: the rows the source holds; every row from it on
// is empty.
std::optional<CeldaRechazada> EscribeLineasLibro(const QString& tipo, const QString& ejercicio,
                                                 const std::function<Celda(int, int)>& celda,
                                                 const std::function<void(const QString&)>& escribe,
                                                 int filas = std::numeric_limits<int>::max());

}  // namespace importacion
