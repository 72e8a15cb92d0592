/*
 * Reads or writes a file whole through a local QFile, which closes when the function returns or
 * throws.
 */
#include "pruebas/archivos.h"

#include <QFile>
#include <stdexcept>

namespace pruebas {

QByteArray LeeArchivo(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("no se pudo leer " + ruta).toStdString());
    return f.readAll();
}

void EscribeArchivo(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    // A count short of the whole array throws too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error(("no se pudo escribir " + ruta).toStdString());
}

}  // namespace pruebas
