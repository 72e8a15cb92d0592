/*
 * Lets one instance of a program run per user by means of a non-blocking flock on the file
 * RutaInstancia names. adquiere() takes the exclusive lock, writes the process id and keeps the
 * descriptor, whose closing ends the lock. EnEjecucion() probes that file with a shared lock,
 * while PidInstancia() reads the id without looking at the lock, so an id alone does not prove
 * that its process runs.
 */
#include "comun/config/instancia.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace config {

namespace {

QString textoError(int numero) { return QString::fromLocal8Bit(std::strerror(numero)); }

}  // namespace

QString RutaInstancia(const QString& programa) {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty()) carpeta = QDir::tempPath();
    QDir().mkpath(carpeta);
    return carpeta + "/" + programa + ".lock";
}

bool EnEjecucion(const QString& programa) {
    const QByteArray ruta = QFile::encodeName(RutaInstancia(programa));
    const int fd = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool tomado = false;
    // A shared lock is refused only while someone holds the exclusive one, so two simultaneous
    // probes do not report each other.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        tomado = errno == EWOULDBLOCK;
    else
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return tomado;
}

qint64 PidInstancia(const QString& programa) {
    QFile f(RutaInstancia(programa));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    bool bien = false;
    const qint64 pid = f.readLine(32).trimmed().toLongLong(&bien);
    return bien && pid > 0 ? pid : 0;
}

Instancia::Instancia(const QString& programa) : ruta_(RutaInstancia(programa)) {}

Instancia::~Instancia() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
}

bool Instancia::adquiere() {
    error_.clear();
    if (fd_ >= 0) return true;
    const QByteArray ruta = QFile::encodeName(ruta_);
    // No O_TRUNC: the file may still carry a running holder's id. O_CLOEXEC keeps a program
    // started from this one from inheriting the lock.
    const int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ =
            "No se puede crear el archivo de bloqueo " + ruta_ + ": " + textoError(errno) + ".";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close() may change errno.
        const int numero = errno;
        ::close(fd);
        if (numero != EWOULDBLOCK)
            error_ = "No se puede bloquear el archivo " + ruta_ + ": " + textoError(numero) + ".";
        return false;
    }
    // The id is for whoever looks; the lock itself is the flock.
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + "\n";
    errno = ENOSPC;  // what a short write means
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.constData(), pid.size(), 0) != pid.size()) {
        error_ =
            "No se puede escribir el archivo de bloqueo " + ruta_ + ": " + textoError(errno) + ".";
        ::close(fd);
        return false;
    }
    // Kept only now: the failures above close their descriptor and leave fd_ at -1, so a later
    // call tries afresh.
    fd_ = fd;
    return true;
}

}  // namespace config
