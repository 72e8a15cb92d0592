#include "comun/config/instancia.h"

#include <QDir>
#include <QStandardPaths>

namespace config {

QString RutaInstancia(const QString& programa) {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty()) carpeta = QDir::tempPath();
    QDir().mkpath(carpeta);
    return carpeta + "/" + programa + ".lock";
}

bool EnEjecucion(const QString& programa) {
    QLockFile prueba(RutaInstancia(programa));
    if (prueba.tryLock(0)) {
        prueba.unlock();
        return false;
    }
    return prueba.error() == QLockFile::LockFailedError;
}

Instancia::Instancia(const QString& programa) : bloqueo_(RutaInstancia(programa)) {
    // Never treat a live holder's lock as stale by age.
    bloqueo_.setStaleLockTime(0);
}

bool Instancia::adquiere() { return bloqueo_.isLocked() || bloqueo_.tryLock(0); }

}  // namespace config
