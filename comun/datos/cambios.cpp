#include "comun/datos/cambios.h"

#include "comun/datos/datos.h"

// The system's SQLite declares its session functions only with these.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include <QByteArray>
#include <algorithm>
#include <utility>

namespace datos {

namespace {

[[noreturn]] void Falla(int rc) { throw ErrorBase(rc, QString::fromUtf8(sqlite3_errstr(rc)), rc); }

}  // namespace

CambiosNetos::CambiosNetos(Base& base, Omitida omitida)
    : base_(&base), omitida_(std::move(omitida)), inicio_(base.cambios()) {
    if (const int rc = sqlite3session_create(base.nativo(), "main", &sesion_); rc != SQLITE_OK)
        Falla(rc);
    sqlite3session_table_filter(sesion_, &CambiosNetos::anota, this);
    if (const int rc = sqlite3session_attach(sesion_, nullptr); rc != SQLITE_OK) {
        sqlite3session_delete(sesion_);
        Falla(rc);
    }
    base.netos_.push_back(this);
}

CambiosNetos::~CambiosNetos() {
    if (!base_) return;
    std::erase(base_->netos_, this);
    sqlite3session_delete(sesion_);
}

void CambiosNetos::suelta() {
    sqlite3session_delete(sesion_);
    sesion_ = nullptr;
    base_ = nullptr;
}

int CambiosNetos::anota(void* yo, const char* tabla) {
    static_cast<CambiosNetos*>(yo)->escritas_.insert(QString::fromUtf8(tabla));
    return 1;
}

// True when a change of the set counts: a row added or deleted, or a column
// changed that the caller does not leave out.
bool CambiosNetos::cuenta(const void* cambios, int largo) const {
    if (largo == 0) return false;
    if (!omitida_) return true;
    sqlite3_changeset_iter* it = nullptr;
    if (sqlite3changeset_start(&it, largo, const_cast<void*>(cambios)) != SQLITE_OK) return true;
    bool hay = false;
    while (!hay && sqlite3changeset_next(it) == SQLITE_ROW) {
        const char* tabla = nullptr;
        int columnas = 0, op = 0, indirecto = 0;
        sqlite3changeset_op(it, &tabla, &columnas, &op, &indirecto);
        if (op != SQLITE_UPDATE) {
            hay = true;
            break;
        }
        const QString nombre = QString::fromUtf8(tabla);
        for (int i = 0; i < columnas && !hay; ++i) {
            sqlite3_value* nuevo = nullptr;
            // an update carries a new value only for the columns it changed
            if (sqlite3changeset_new(it, i, &nuevo) == SQLITE_OK && nuevo && !omitida_(nombre, i))
                hay = true;
        }
    }
    return sqlite3changeset_finalize(it) != SQLITE_OK || hay;
}

// The set as SQLite writes it out, read each time it has doubled: the first
// change that counts stops the writing, so that many rows added (an import)
// cost what their first ones do. SQLite hands it on after whole changes (a
// part cut inside one would read as changed).
struct CambiosNetos::Lectura {
    explicit Lectura(const CambiosNetos& n) : netos(n) {}

    const CambiosNetos& netos;
    QByteArray cambios;
    qsizetype leidos = 0;
    bool hay = false;

    static int escribe(void* yo, const void* datos, int largo) {
        auto& l = *static_cast<Lectura*>(yo);
        l.cambios.append(static_cast<const char*>(datos), largo);
        if (l.cambios.size() < 2 * l.leidos) return SQLITE_OK;
        l.leidos = l.cambios.size();
        l.hay = l.netos.cuenta(l.cambios.constData(), int(l.cambios.size()));
        return l.hay ? SQLITE_ABORT : SQLITE_OK;
    }
};

CambiosNetos::Pausa::Pausa(Base& base) : base_(base), inicio_(base.cambiosEnPie()) {
    for (CambiosNetos* n : base_.netos_)
        if (n->pausas_++ == 0) sqlite3session_enable(n->sesion_, 0);
}

void CambiosNetos::Pausa::descuenta() { inicio_ = base_.cambiosEnPie(); }

CambiosNetos::Pausa::~Pausa() {
    // a rollback takes the standing rows below the start: none of it stands
    const bool escrito = base_.cambiosEnPie() > inicio_;
    // one begun under the pause is not paused: it kept what it saw
    for (CambiosNetos* n : base_.netos_) {
        if (n->pausas_ == 0) continue;
        n->enPausa_ = n->enPausa_ || escrito;
        if (--n->pausas_ == 0) sqlite3session_enable(n->sesion_, 1);
    }
}

bool CambiosNetos::hay() const {
    if (!base_ || enPausa_) return true;
    const qint64 ahora = base_->cambios();
    if (ahora == inicio_) return false;
    if (ahora == visto_) return hay_;
    bool hay = false;
    try {
        for (const QString& t : escritas_) {
            auto it = conClave_.find(t);
            if (it == conClave_.end())
                it = conClave_
                         .emplace(
                             t, base_->hayFilas(QStringLiteral("SELECT 1 FROM pragma_table_info(?) "
                                                               "WHERE pk > 0"),
                                                {t}))
                         .first;
            hay = hay || !it->second;
        }
    } catch (const ErrorBase&) {
        hay = true;
    }
    if (!hay) {
        Lectura l(*this);
        const int rc = sqlite3session_changeset_strm(sesion_, &Lectura::escribe, &l);
        hay = l.hay || rc != SQLITE_OK ||
              (l.leidos < l.cambios.size() && cuenta(l.cambios.constData(), int(l.cambios.size())));
    }
    visto_ = ahora;
    hay_ = hay;
    return hay;
}

}  // namespace datos
