#pragma once
// Failures injected under the data layer, as SQLite's own tests inject them:
// a VFS over the default one counts the writes and the syncs of every file
// (database, journal, WAL) and makes the n-th write fail with SQLITE_FULL or
// SQLITE_IOERR, or every write from the n-th on (a disk that stays broken),
// or the n-th sync fail with SQLITE_IOERR; a statement counter on every
// connection makes the n-th statement stop with SQLITE_INTERRUPT (a progress
// handler). While a Fallas lives it is the default VFS and is installed on
// every connection opened; engancha() adds a connection opened before.
//
//   pruebas::Fallas f;
//   f.arma(pruebas::Falla::Lleno, 0);   // count only
//   Operacion();
//   for (long n = 1; n <= f.cuenta(Falla::Lleno); ++n) { ...copy...; f.arma(Falla::Lleno, n); ... }
#include <QString>
#include <map>
#include <vector>

struct sqlite3;

namespace datos {
class Base;
}

namespace pruebas {

enum class Falla {
    Lleno,         // the n-th write: SQLITE_FULL
    Disco,         // the n-th write: SQLITE_IOERR
    DiscoRoto,     // the n-th write and every write, truncation and sync after it: SQLITE_IOERR
    Sincronia,     // the n-th sync: SQLITE_IOERR
    Interrupcion,  // the n-th statement: SQLITE_INTERRUPT
};
inline constexpr Falla TodasLasFallas[] = {Falla::Lleno, Falla::Disco, Falla::DiscoRoto,
                                           Falla::Sincronia, Falla::Interrupcion};
const char* NombreFalla(Falla f);

class Fallas {
public:
    Fallas();
    ~Fallas();
    Fallas(const Fallas&) = delete;
    Fallas& operator=(const Fallas&) = delete;

    // Counts from zero again; the n-th write, sync or statement from now
    // fails as `tipo` says. n 0: only count.
    void arma(Falla tipo, long n);
    void desarma() { arma(Falla::Lleno, 0); }
    void engancha(datos::Base& base);
    long escrituras() const;
    long sincronias() const;
    long sentencias() const;
    // What the points of `tipo` count since arma(): writes, syncs or statements.
    long cuenta(Falla tipo) const;
    // Whether the armed failure happened.
    bool disparada() const;
    // A spread of at most `maximo` points of 1..total, the first and the last among them.
    static std::vector<long> Muestra(long total, long maximo = 50);
};

// A column left out of a database's hashes; whoever leaves it out says why.
struct Omitida {
    QString tabla;
    QString columna;
};

// A database's whole content by table, each table's rows sorted, hashed:
// equal when every row of every table is (but for the columns left out).
std::map<QString, QByteArray> Huellas(datos::Base& base, const std::vector<Omitida>& omitidas = {});
std::map<QString, QByteArray> Huellas(const QString& ruta,
                                      const std::vector<Omitida>& omitidas = {});
// The tables whose hash differs between two takes.
QStringList Diferentes(const std::map<QString, QByteArray>& a,
                       const std::map<QString, QByteArray>& b);
// PRAGMA integrity_check's answer ("ok" for a whole file).
QString Integridad(const QString& ruta);

}  // namespace pruebas
