#pragma once
// The reading leelibro does in its own process: the kind's lines of the
// first worksheet of a .xls workbook, its cells read by FreeXL and, for what
// FreeXL leaves out (formula results, error values, days before the first),
// from the workbook's own stream (valores_libro.h). leelibro's exit status is
// the reading's end; LeeExcel, in the importing program, reads it back.
#include <QByteArray>
#include <QString>

namespace importacion {

enum FinLectura : int {
    kLeido = 0,      // the lines are written
    kIlegible = 1,   // the workbook cannot be read
    kSeparador = 2,  // a cell would add a field or a line
    kNoEscribe = 3,  // the text file cannot be written
    kConError = 4,   // a cell of the range holds an error value
};

struct Lectura {
    FinLectura fin = kLeido;
    // kSeparador: "<sheet>\t<cell>"; kConError: "<sheet>\t<cell>\t<error>"
    // (UTF-8).
    QByteArray donde;
};

// Writes the kind's lines of `libro` to `salida` (Windows-1252, CRLF).
Lectura LeeLibro(const QString& libro, const QString& tipo, const QString& ejercicio,
                 const QString& salida);

}  // namespace importacion
