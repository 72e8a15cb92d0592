#include "fuzz/comun_fuzz.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "comun/mensajes/mensajes.h"

namespace fuzz {

QString carpeta() {
    // Kept for the whole run and removed when the process ends normally:
    // every run of a target used to leave its folder behind.
    static QTemporaryDir dir;
    return dir.path();
}

QString escribe(const QString& nombre, const QByteArray& bytes) {
    const QString ruta = carpeta() + "/" + nombre;
    // Written over and then cut to size: emptying the file first made the
    // filesystem's open and close a tenth of a fast target's time.
    QFile f(ruta);
    if (!f.open(QIODevice::ReadWrite) || f.write(bytes) != bytes.size() || !f.flush() ||
        !f.resize(bytes.size())) {
        std::fprintf(stderr, "no se puede escribir %s\n", qPrintable(ruta));
        std::abort();
    }
    return ruta;
}

void silencia() {
    static mensajes::Grabadora* g = [] {
        auto nueva = std::make_unique<mensajes::Grabadora>();
        mensajes::Grabadora* p = nueva.get();
        mensajes::instala(std::move(nueva));
        return p;
    }();
    g->limpia();
}

}  // namespace fuzz
