#pragma once
// Single instance of a program per user: a lock file in the user's runtime
// folder, held while the program runs. The lock is an advisory lock on the
// open file, so it dies with its process however that ends: a file left by a
// program that died (empty or not) is simply taken over.
#include <QString>

namespace config {

// The lock file of a program for the current user.
QString RutaInstancia(const QString& programa);

// Whether a running process holds the program's lock (the installer asks it
// of declform).
bool EnEjecucion(const QString& programa);

// The process id written in the program's lock file; 0 when none is readable.
qint64 PidInstancia(const QString& programa);

// The program's own lock, held until the object is destroyed.
class Instancia {
public:
    explicit Instancia(const QString& programa);
    ~Instancia();
    Instancia(const Instancia&) = delete;
    Instancia& operator=(const Instancia&) = delete;

    // True once the lock is held. False when another running instance holds
    // it, or when the lock file cannot be created or written (error() then
    // says why, naming the file).
    bool adquiere();
    // Empty unless the last adquiere() failed for a reason other than a
    // running instance.
    const QString& error() const { return error_; }
    const QString& ruta() const { return ruta_; }

private:
    QString ruta_;
    QString error_;
    int fd_ = -1;
};

}  // namespace config
