#include "comun/datos/escritura.h"

#include <unordered_map>

namespace datos {

namespace {

// Open all-or-nothing operations per connection (nested ones count).
std::unordered_map<const Base*, int>& abiertas() {
    static std::unordered_map<const Base*, int> m;
    return m;
}

}  // namespace

// The count rises only after tr_ has begun: if that throws, no destructor would run to lower it
// again.
TodoONada::TodoONada(Base& base) : base_(base), tr_(base) { ++abiertas()[&base_]; }

TodoONada::~TodoONada() {
    if (!activa_) return;
    termina();
    try {
        tr_.deshace();
    } catch (...) {
        // The transaction may already have ended with a failed commit.
    }
}

void TodoONada::termina() {
    activa_ = false;
    auto& m = abiertas();
    // With two nested operations the count goes from 2 to 1 and the entry stays; at 0 it is
    // erased, so an empty map means that none is open.
    if (auto it = m.find(&base_); it != m.end() && --it->second <= 0) m.erase(it);
}

void TodoONada::confirma() {
    if (!activa_) return;
    // The count is lowered before COMMIT, so a commit that throws leaves none behind, and the
    // rollback falls to tr_'s own destructor.
    termina();
    tr_.confirma();
}

void TodoONada::deshace() {
    if (!activa_) return;
    termina();
    tr_.deshace();
}

bool EnTodoONada(const Base& base) {
    // asked on every write: most run with no operation open at all
    const auto& m = abiertas();
    return !m.empty() && m.contains(&base);
}

int EjecutaEscritura(Base& base, const QString& sql, const Parametros& p) {
    return EnTodoONada(base) ? base.ejecuta(sql, p) : base.ejecutaSaltando(sql, p);
}

Secuencia& Secuencia::sentencia(const QString& sql, const Parametros& p) {
    pasos_.push_back({sql, [sql, p](Base& b) {
                          EjecutaEscritura(b, sql, p);
                          return true;
                      }});
    return *this;
}

Secuencia& Secuencia::paso(const QString& descripcion, Accion accion) {
    pasos_.push_back({descripcion, std::move(accion)});
    return *this;
}

Secuencia::Resultado Secuencia::ejecuta(Base& base) const {
    Resultado r;
    TodoONada op(base);
    auto falla = [&](int i, const QString& descripcion, std::optional<ErrorBase> e) {
        r.correcto = false;
        r.fallido = i;
        r.descripcion = descripcion;
        r.error = std::move(e);
    };
    for (int i = 0; i < cuenta(); ++i) {
        const Paso& p = pasos_[i];
        try {
            if (!p.accion(base)) {
                falla(i, p.descripcion, std::nullopt);
                break;
            }
        } catch (const ErrorBase& e) {
            // Only ErrorBase becomes a result; another exception leaves through op's destructor,
            // which rolls back.
            falla(i, p.descripcion, e);
            break;
        }
    }
    if (!r.correcto) {
        op.deshace();
        return r;
    }
    try {
        op.confirma();
    } catch (const ErrorBase& e) {
        falla(cuenta(), "COMMIT", e);
    }
    return r;
}

}  // namespace datos
