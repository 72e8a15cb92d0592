/*
 * Changes an environment variable in the constructor and restores it in the destructor; only the
 * name's pointer is kept, so the name must outlive the object.
 */
#include "pruebas/entorno.h"

#include <QtGlobal>

namespace pruebas {

Entorno::Entorno(const char* nombre, const std::optional<QByteArray>& valor) : nombre_(nombre) {
    // qgetenv returns an empty array for unset and empty alike, hence the separate check.
    if (qEnvironmentVariableIsSet(nombre)) antes_ = qgetenv(nombre);
    if (valor)
        qputenv(nombre, *valor);
    else
        qunsetenv(nombre);
}

Entorno::~Entorno() {
    if (antes_)
        qputenv(nombre_, *antes_);
    else
        qunsetenv(nombre_);
}

}  // namespace pruebas
