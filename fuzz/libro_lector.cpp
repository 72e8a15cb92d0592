// The workbook import's reader process on arbitrary bytes as the workbook,
// each run through the real leelibro. Faults of the spreadsheet library
// inside the child are expected there and end only the child.
//
// Invariants: the parent either gets the kind's text file, every line ending
// with "|" and holding the kind's count of "|", or refuses the workbook with
// one of its messages (unreadable, a separator or an error value in a cell);
// nothing else escapes, and no text file is left behind.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "comun/texto/texto.h"
#include "formulario/importacion/leeexcel.h"
#include "fuzz/comun_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString libro = fuzz::escribe(
        "libro.xls",
        QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo)));
    importacion::LimitesLector limites;
    limites.segundos = 5;
    const QStringList antes = QDir::temp().entryList({"leeexcel_*"});
    try {
        auto texto = importacion::LeeExcel(libro, "3", "2018", limites);
        QStringList lineas;
        FUZZ_EXIGE(texto::LeeLineas1252(texto->ruta(), lineas));
        for (const QString& l : lineas) {
            FUZZ_EXIGE(l.endsWith('|'));
            FUZZ_EXIGE(l.count('|') == 3);
        }
    } catch (const importacion::ErrorExcel& e) {
        const QString m = e.mensaje();
        const bool celda = m.startsWith("El libro " + libro + " no se puede importar: la celda ");
        FUZZ_EXIGE(m == "No se pudo leer el libro " + libro ||
                   (celda && m.endsWith(" contiene el separador \"|\" o un salto de línea.")) ||
                   (celda && m.contains(" contiene el error #") && m.endsWith(".")));
    }
    FUZZ_EXIGE(QDir::temp().entryList({"leeexcel_*"}) == antes);
    return 0;
}
