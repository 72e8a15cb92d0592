#pragma once
// What the floors share: plain sqlite3 calls, no layer of ours.
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace piso {

inline void Comprueba(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Runs a prepared statement to its end and makes it ready for the next run.
inline void Ejecuta(sqlite3* db, sqlite3_stmt* st) {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    Comprueba(db, rc);
    sqlite3_reset(st);
}

inline void EnlazaTexto(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

}  // namespace piso
