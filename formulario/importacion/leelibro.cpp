// leelibro LIBRO TIPO EJERCICIO SALIDA: the workbook reader, a program of its
// own so that a malformed workbook can only break this process, never the
// program that imports (the spreadsheet library reads past its buffers on some
// files). It writes the kind's lines of the first worksheet to SALIDA
// (Windows-1252, CRLF) and ends with
//   0  the lines are written
//   1  the workbook cannot be read
//   2  a cell would add a field or a line; standard output holds its sheet
//      and cell, "<sheet>\t<cell>" in UTF-8
//   3  the text file cannot be written
//   4  a cell of the range holds an error value; standard output holds
//      "<sheet>\t<cell>\t<error>" in UTF-8
//   64 wrong arguments
// The parent (LeeExcel) sets its time and memory limits.
#include <QFile>
#include <QString>
#include <cstdio>

#include "formulario/importacion/lector_libro.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("uso: leelibro LIBRO TIPO EJERCICIO SALIDA\n", stderr);
        return 64;
    }
    const importacion::Lectura l =
        importacion::LeeLibro(QFile::decodeName(argv[1]), QString::fromUtf8(argv[2]),
                              QString::fromUtf8(argv[3]), QFile::decodeName(argv[4]));
    std::fwrite(l.donde.constData(), 1, static_cast<size_t>(l.donde.size()), stdout);
    return l.fin;
}
