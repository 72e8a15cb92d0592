#pragma once
// Single instance of a program per user: a lock file in the user's runtime
// folder, held while the program runs. A lock left by a program that died is
// taken over.
#include <QLockFile>
#include <QString>

namespace config {

// The lock file of a program for the current user.
QString RutaInstancia(const QString& programa);

// Whether a running process holds the program's lock (the installer asks it
// of declform).
bool EnEjecucion(const QString& programa);

// The program's own lock, held until the object is destroyed.
class Instancia {
public:
    explicit Instancia(const QString& programa);
    // False when another running instance holds the lock.
    bool adquiere();

private:
    QLockFile bloqueo_;
};

}  // namespace config
