#pragma once
// A file's bytes, read or written whole; both throw std::runtime_error
// naming the file when it cannot be opened.
#include <QByteArray>
#include <QString>

namespace pruebas {

QByteArray LeeArchivo(const QString& ruta);
void EscribeArchivo(const QString& ruta, const QByteArray& bytes);

}  // namespace pruebas
