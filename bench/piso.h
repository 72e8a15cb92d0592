#pragma once
// What the floors share: plain sqlite3 calls, no layer of ours.
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <stdexcept>
#include <string>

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

// A connection opened as the programs open theirs: one thread at a time (no
// per-call mutex), write-ahead log.
inline sqlite3* Abre(const QString& ruta, bool crear = false) {
    sqlite3* db = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (crear ? SQLITE_OPEN_CREATE : 0);
    Comprueba(db, sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, flags, nullptr));
    Comprueba(db, sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr));
    return db;
}

// Binds bytes that outlive the statement's step: no copy.
inline void EnlazaEstatico(sqlite3_stmt* st, int i, const QByteArray& u) {
    sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_STATIC);
}

inline void EnlazaTexto(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

// The whole file into texto, whose buffer is reused from run to run.
inline void LeeArchivo(const std::string& ruta, std::string& texto) {
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f) throw std::runtime_error("archivo");
    std::fseek(f, 0, SEEK_END);
    texto.resize(size_t(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    const bool leido = std::fread(texto.data(), 1, texto.size(), f) == texto.size();
    std::fclose(f);
    if (!leido) throw std::runtime_error("archivo");
}

}  // namespace piso
