/*
 * Puts a counting layer between SQLite and its default VFS, plus a trace and a progress hook on
 * connections, so that a chosen write, sync or statement fails. Fallas creates the single Estado
 * that the callbacks share; Abre wraps an opened file in an Archivo, whose methods count or fail
 * and otherwise forward to the real file. arma zeroes the counters and sets the target before the
 * operation under test runs. Huellas, Diferentes and Integridad then show what that operation left
 * in the database.
 */
#include "pruebas/fallas.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <cstring>
#include <stdexcept>

#include "comun/datos/datos.h"

namespace pruebas {

namespace {

// Counters are raised before they are compared with objetivo, so points start at 1 and an objetivo
// of 0 never matches.
struct Estado {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods metodos{};
    Falla tipo = Falla::Lleno;
    long objetivo = 0;
    long escrituras = 0;
    long sincronias = 0;
    long sentencias = 0;
    bool disparada = false;
    bool roto = false;        // DiscoRoto's disk, once it broke
    bool interrumpe = false;  // the current statement stops at its next check
};
Estado* estado = nullptr;

// SQLite hands over a sqlite3_file pointer that Real casts back to Archivo, so base must stay the
// first member.
struct Archivo {
    sqlite3_file base;
    sqlite3_file* real;  // right after this struct
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f)->real; }

// Writes count whatever tipo is, which lets a count-only run measure them. With objetivo 3, writes
// 1 and 2 reach the real file and the third returns its error without touching it.
int Escribe(sqlite3_file* f, const void* datos, int n, sqlite3_int64 desde) {
    Estado& e = *estado;
    ++e.escrituras;
    const bool escritas =
        e.tipo == Falla::Lleno || e.tipo == Falla::Disco || e.tipo == Falla::DiscoRoto;
    if (escritas && e.escrituras == e.objetivo) {
        e.disparada = true;
        // Only DiscoRoto latches; after Lleno or Disco the fourth write goes through again.
        e.roto = e.tipo == Falla::DiscoRoto;
        return e.tipo == Falla::Lleno ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    }
    if (e.roto) return SQLITE_IOERR_WRITE;
    return Real(f)->pMethods->xWrite(Real(f), datos, n, desde);
}

// Truncations are not counted, so they are never the target themselves and fail only once the disk
// is broken.
int Trunca(sqlite3_file* f, sqlite3_int64 s) {
    if (estado->roto) return SQLITE_IOERR_TRUNCATE;
    return Real(f)->pMethods->xTruncate(Real(f), s);
}

int Sincroniza(sqlite3_file* f, int flags) {
    Estado& e = *estado;
    ++e.sincronias;
    if (e.tipo == Falla::Sincronia && e.sincronias == e.objetivo) {
        e.disparada = true;
        // The target sync is refused before the real file sees it.
        return SQLITE_IOERR_FSYNC;
    }
    if (e.roto) return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}

int Cierra(sqlite3_file* f) {
    const int rc = Real(f)->pMethods->xClose(Real(f));
    // Null pMethods is how SQLite recognises a file that is not open.
    f->pMethods = nullptr;
    return rc;
}

// Fills the shared method table once, from the first file opened; a nonzero iVersion marks it as
// ready. The wrappers look up the real file's own table on each call, so files whose real tables
// differ can share this one.
void PreparaMetodos(const sqlite3_io_methods* r) {
    sqlite3_io_methods& m = estado->metodos;
    if (m.iVersion) return;
    m = *r;  // every method forwards the real file, through the wrappers below
    m.xClose = Cierra;
    m.xWrite = Escribe;
    m.xRead = [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), d, n, o);
    };
    m.xTruncate = Trunca;
    m.xSync = Sincroniza;
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
        return Real(f)->pMethods->xFileSize(Real(f), s);
    };
    m.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* r) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* a) {
        return Real(f)->pMethods->xFileControl(Real(f), op, a);
    };
    m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    // Shared-memory methods exist from version 2 of the table and the fetch pair from version 3;
    // iVersion, copied above, tells SQLite which it may call.
    if (r->iVersion >= 2) {
        m.xShmMap = [](sqlite3_file* f, int i, int t, int w, void volatile** p) {
            return Real(f)->pMethods->xShmMap(Real(f), i, t, w, p);
        };
        m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
            return Real(f)->pMethods->xShmLock(Real(f), o, n, fl);
        };
        m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int b) {
            return Real(f)->pMethods->xShmUnmap(Real(f), b);
        };
    }
    if (r->iVersion >= 3) {
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return Real(f)->pMethods->xFetch(Real(f), o, n, p);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), o, p);
        };
    }
}

int Abre(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int flags, int* salida) {
    Archivo* a = reinterpret_cast<Archivo*>(f);
    // The real file's object occupies the extra bytes that szOsFile reserves after Archivo.
    a->real = reinterpret_cast<sqlite3_file*>(a + 1);
    f->pMethods = nullptr;
    const int rc = estado->real->xOpen(estado->real, nombre, a->real, flags, salida);
    // The test is on pMethods, not rc: SQLite calls xClose whenever xOpen sets it, even on
    // failure, and the real file must then get its close.
    if (a->real->pMethods) {
        PreparaMetodos(a->real->pMethods);
        f->pMethods = &estado->metodos;
    }
    return rc;
}

// SQLite sends this event when a statement starts running, not when it is prepared, and may send
// it for trigger programs too. Assigning interrumpe each time also drops a mark left by a
// statement that ended before any check.
int Traza(unsigned, void*, void*, void*) {
    Estado& e = *estado;
    ++e.sentencias;
    e.interrumpe = e.tipo == Falla::Interrupcion && e.sentencias == e.objetivo;
    return 0;
}

int Progreso(void*) {
    Estado& e = *estado;
    if (!e.interrumpe) return 0;
    // Cleared before stopping, so that only one statement is interrupted and a later ROLLBACK can
    // run. The nonzero return is what makes SQLite give SQLITE_INTERRUPT.
    e.interrumpe = false;
    e.disparada = true;
    return 1;
}

// The interval of 1 asks for a check at about every virtual machine instruction, so that short
// statements meet one too. Both calls replace a trace or progress handler the connection already
// had.
void Instala(sqlite3* db) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, Traza, nullptr);
    sqlite3_progress_handler(db, 1, Progreso, nullptr);
}

int AlAbrir(sqlite3* db, const char**, const sqlite3_api_routines*) {
    Instala(db);
    return SQLITE_OK;
}
using Extension = void (*)();

}  // namespace

const char* NombreFalla(Falla f) {
    switch (f) {
        case Falla::Lleno:
            return "SQLITE_FULL";
        case Falla::Disco:
            return "SQLITE_IOERR";
        case Falla::DiscoRoto:
            return "SQLITE_IOERR de ahí en adelante";
        case Falla::Sincronia:
            return "SQLITE_IOERR_FSYNC";
        case Falla::Interrupcion:
            return "SQLITE_INTERRUPT";
    }
    return "";
}

Fallas::Fallas() {
    // The callbacks reach their state through one global pointer, so a second instance would take
    // over the first one's counters.
    if (estado) throw std::logic_error("una sola inyección de fallas a la vez");
    estado = new Estado;
    estado->real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs& v = estado->vfs;
    // The copy brings over the version and the limits, such as the longest path name; the name,
    // file size and methods are replaced below.
    v = *estado->real;
    v.pNext = nullptr;
    v.zName = "kolpa_fallas";
    // With a 16-byte Archivo over a 120-byte real file, SQLite would set aside 136 bytes per file.
    v.szOsFile = int(sizeof(Archivo)) + estado->real->szOsFile;
    v.xOpen = Abre;
    // the rest forwards the default VFS, which reads its own state from itself
    v.xDelete = [](sqlite3_vfs*, const char* n, int s) {
        return estado->real->xDelete(estado->real, n, s);
    };
    v.xAccess = [](sqlite3_vfs*, const char* n, int fl, int* r) {
        return estado->real->xAccess(estado->real, n, fl, r);
    };
    v.xFullPathname = [](sqlite3_vfs*, const char* n, int t, char* s) {
        return estado->real->xFullPathname(estado->real, n, t, s);
    };
    v.xDlOpen = [](sqlite3_vfs*, const char* n) { return estado->real->xDlOpen(estado->real, n); };
    v.xDlError = [](sqlite3_vfs*, int n, char* s) { estado->real->xDlError(estado->real, n, s); };
    v.xDlSym = [](sqlite3_vfs*, void* h, const char* s) {
        return estado->real->xDlSym(estado->real, h, s);
    };
    v.xDlClose = [](sqlite3_vfs*, void* h) { estado->real->xDlClose(estado->real, h); };
    v.xRandomness = [](sqlite3_vfs*, int n, char* s) {
        return estado->real->xRandomness(estado->real, n, s);
    };
    v.xSleep = [](sqlite3_vfs*, int m) { return estado->real->xSleep(estado->real, m); };
    v.xCurrentTime = [](sqlite3_vfs*, double* t) {
        return estado->real->xCurrentTime(estado->real, t);
    };
    v.xGetLastError = [](sqlite3_vfs*, int n, char* s) {
        return estado->real->xGetLastError(estado->real, n, s);
    };
    if (v.iVersion >= 2)
        v.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) {
            return estado->real->xCurrentTimeInt64(estado->real, t);
        };
    if (v.iVersion >= 3) {
        // SQLite's core does not call these three, and those who do must accept null.
        v.xSetSystemCall = nullptr;
        v.xGetSystemCall = nullptr;
        v.xNextSystemCall = nullptr;
    }
    // The 1 makes this the default VFS, so connections that name no VFS open through it.
    sqlite3_vfs_register(&v, 1);
    sqlite3_auto_extension(reinterpret_cast<Extension>(AlAbrir));
}

// Hooks and VFS are withdrawn before estado is freed, since the registered vfs lives inside it.
// Connections holding the hooks or wrapped files must be closed earlier, because their callbacks
// still read estado.
Fallas::~Fallas() {
    sqlite3_cancel_auto_extension(reinterpret_cast<Extension>(AlAbrir));
    sqlite3_vfs_register(estado->real, 1);
    sqlite3_vfs_unregister(&estado->vfs);
    delete estado;
    estado = nullptr;
}

void Fallas::arma(Falla tipo, long n) {
    estado->tipo = tipo;
    estado->objetivo = n;
    estado->escrituras = 0;
    estado->sincronias = 0;
    estado->sentencias = 0;
    estado->disparada = false;
    estado->roto = false;
    estado->interrumpe = false;
}

// Adds the statement hooks alone: a connection keeps the VFS it was opened with, so one opened
// before this object has its writes and syncs uncounted.
void Fallas::engancha(datos::Base& base) { Instala(base.nativo()); }
long Fallas::escrituras() const { return estado->escrituras; }
long Fallas::sincronias() const { return estado->sincronias; }
long Fallas::sentencias() const { return estado->sentencias; }
// The three write failures share one counter, so a single counting run serves them all.
long Fallas::cuenta(Falla tipo) const {
    switch (tipo) {
        case Falla::Lleno:
        case Falla::Disco:
        case Falla::DiscoRoto:
            return escrituras();
        case Falla::Sincronia:
            return sincronias();
        case Falla::Interrupcion:
            return sentencias();
    }
    return 0;
}
bool Fallas::disparada() const { return estado->disparada; }

std::vector<long> Fallas::Muestra(long total, long maximo) {
    std::vector<long> r;
    if (total <= maximo) {
        for (long n = 1; n <= total; ++n) r.push_back(n);
        return r;
    }
    for (long i = 0; i < maximo; ++i) {
        // Integer division spreads the points: total 8 and maximo 4 give 1, 3, 5 and 8, the last i
        // always landing on total.
        const long n = 1 + i * (total - 1) / (maximo - 1);
        if (r.empty() || r.back() != n) r.push_back(n);
    }
    return r;
}

// Sorting the rows makes their storage order irrelevant. An empty table still gets an entry, so
// Diferentes can tell it from a missing one.
std::map<QString, QByteArray> Huellas(datos::Base& base, const std::vector<Omitida>& omitidas) {
    std::map<QString, QByteArray> r;
    QStringList tablas;
    for (const auto& t : base.abre("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                   "name NOT LIKE 'sqlite_%'"))
        tablas << t.texto(0);
    for (const QString& t : tablas) {
        QStringList filas;
        datos::Lectura l(base, "SELECT * FROM \"" + t + "\"");
        std::vector<bool> omite(l.columnas());
        for (const Omitida& o : omitidas)
            for (int i = 0; i < l.columnas(); ++i)
                if (!o.tabla.compare(t, Qt::CaseInsensitive) &&
                    !o.columna.compare(l.nombre(i), Qt::CaseInsensitive))
                    omite[i] = true;
        while (l.siguiente()) {
            QString f;
            // The mark after each value keeps "ab", "c" apart from "a", "bc", and \x01 keeps NULL
            // apart from empty text.
            for (int i = 0; i < l.columnas(); ++i)
                if (!omite[i]) f += (l.nulo(i) ? QStringLiteral("\x01") : l.texto(i)) + QChar(0x1f);
            filas << f;
        }
        filas.sort();
        r[t] =
            QCryptographicHash::hash(filas.join(QChar(0x1e)).toUtf8(), QCryptographicHash::Sha256);
    }
    return r;
}

std::map<QString, QByteArray> Huellas(const QString& ruta, const std::vector<Omitida>& omitidas) {
    datos::Base base(ruta);
    return Huellas(base, omitidas);
}

// The first loop finds tables changed or absent in b, the second those only in b, so no name comes
// out twice.
QStringList Diferentes(const std::map<QString, QByteArray>& a,
                       const std::map<QString, QByteArray>& b) {
    QStringList r;
    for (const auto& [t, h] : a)
        if (!b.contains(t) || b.at(t) != h) r << t;
    for (const auto& [t, h] : b)
        if (!a.contains(t)) r << t;
    return r;
}

QString Integridad(const QString& ruta) {
    datos::Base base(ruta);
    QStringList r;
    for (const auto& f : base.abre("PRAGMA integrity_check")) r << f.texto(0);
    return r.join('\n');
}

}  // namespace pruebas
