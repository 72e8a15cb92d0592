// A target as a plain program, for the ordinary build: its function runs on
// the empty input and then once on each file of the folders (or files)
// named, in name order, so that the tests replay every seed and every input
// that once broke the target. A broken invariant aborts as under libFuzzer.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz/comun_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo);

namespace {

// The bytes in a buffer of their exact size, so that a read past the end is
// a sanitizer's finding here as under libFuzzer.
bool corre(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no se puede leer %s\n", qPrintable(ruta));
        return false;
    }
    const QByteArray b = f.readAll();
    const std::vector<uint8_t> datos(b.begin(), b.end());
    std::fprintf(stderr, "%s (%zu bytes)\n", qPrintable(ruta), datos.size());
    static const uint8_t vacio = 0;
    LLVMFuzzerTestOneInput(datos.empty() ? &vacio : datos.data(), datos.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fuzz::repaso = true;
    static const uint8_t vacio = 0;
    LLVMFuzzerTestOneInput(&vacio, 0);
    int entradas = 0;
    for (int i = 1; i < argc; ++i) {
        const QString ruta = QString::fromLocal8Bit(argv[i]);
        QStringList archivos;
        if (QFileInfo(ruta).isDir()) {
            for (const QString& n : QDir(ruta).entryList(QDir::Files, QDir::Name))
                archivos << ruta + "/" + n;
        } else {
            archivos << ruta;
        }
        for (const QString& a : archivos) {
            if (!corre(a)) return 1;
            ++entradas;
        }
    }
    if (entradas == 0) {
        std::fprintf(stderr, "ninguna entrada\n");
        return 1;
    }
    std::fprintf(stderr, "%d entradas\n", entradas);
    return 0;
}
