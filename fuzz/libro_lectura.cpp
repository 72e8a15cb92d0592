// leelibro's own reading (lector_libro.h) in this process, so that the
// fuzzer sees the project's code it runs: the bytes are the workbook, their
// last byte picks the kind (the last sector's padding, which the reading
// never looks at). FreeXL and libgsf are Debian's builds, not instrumented;
// scripts/fuzz runs this target with -fork, so that a crash inside either
// (which leelibro's process keeps from the importing program) is kept as a
// finding while the run goes on.
//
// Invariants: the reading ends with one of its ends; written lines end with
// "|" and hold the kind's count of "|"; a refused cell is named
// "<sheet>\t<cell>", and "\t#…" after it for an error value.
#include <QFile>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "comun/texto/texto.h"
#include "formulario/importacion/lector_libro.h"
#include "fuzz/comun_fuzz.h"

namespace {

struct Clase {
    const char* tipo;
    int campos;
};

const Clase kClases[] = {{"1", 8}, {"3", 3}, {"4", 8},  {"5", 5},   {"6", 10}, {"7", 10},
                         {"8", 6}, {"9", 2}, {"10", 2}, {"11", 18}, {"12", 7}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    const Clase& clase = kClases[datos[largo - 1] % std::size(kClases)];
    const QString libro = fuzz::escribe(
        "libro.xls",
        QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo)));
    const QString salida = fuzz::carpeta() + "/lineas.txt";
    QFile::remove(salida);
    const importacion::Lectura l = importacion::LeeLibro(libro, clase.tipo, "2018", salida);
    const QStringList donde = QString::fromUtf8(l.donde).split('\t');
    switch (l.fin) {
        case importacion::kLeido: {
            FUZZ_EXIGE(l.donde.isEmpty());
            QStringList lineas;
            FUZZ_EXIGE(texto::LeeLineas1252(salida, lineas));
            for (const QString& linea : lineas) {
                FUZZ_EXIGE(linea.endsWith('|'));
                FUZZ_EXIGE(linea.count('|') == clase.campos);
            }
            break;
        }
        case importacion::kSeparador:
            FUZZ_EXIGE(donde.size() == 2 && !donde[1].isEmpty());
            break;
        case importacion::kConError:
            FUZZ_EXIGE(donde.size() == 3 && !donde[1].isEmpty() && donde[2].startsWith('#'));
            break;
        case importacion::kIlegible:
        case importacion::kNoEscribe:
            FUZZ_EXIGE(l.donde.isEmpty());
            break;
        default:
            FUZZ_EXIGE(false);
    }
    return 0;
}
