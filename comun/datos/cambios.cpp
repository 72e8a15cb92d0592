#include "comun/datos/cambios.h"

#include "comun/datos/datos.h"

// The system's SQLite declares its session functions only with these.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include <algorithm>

namespace datos {

namespace {

[[noreturn]] void Falla(int rc) { throw ErrorBase(rc, QString::fromUtf8(sqlite3_errstr(rc)), rc); }

// The first bytes of a change stop the comparison: one is enough.
int Salida(void* hay, const void*, int n) {
    if (n <= 0) return SQLITE_OK;
    *static_cast<bool*>(hay) = true;
    return SQLITE_ABORT;
}

}  // namespace

CambiosNetos::CambiosNetos(Base& base) : base_(&base), inicio_(base.cambios()) {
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

bool CambiosNetos::hay() const {
    if (!base_) return true;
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
        const int rc = sqlite3session_changeset_strm(sesion_, Salida, &hay);
        hay = hay || rc != SQLITE_OK;
    }
    visto_ = ahora;
    hay_ = hay;
    return hay;
}

}  // namespace datos
