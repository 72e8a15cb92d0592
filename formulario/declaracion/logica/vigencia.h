#pragma once
// A value worked out from the database, kept for as long as the database
// cannot have changed under it: this connection wrote no row (a rolled-back
// write counts) and no other connection committed. Schema changes are not
// looked for: the programs that keep values change no schema. Reading the
// stamp costs one small statement; the kept value saves the query and its
// working out.
//
//   Vigente<double> suma;
//   const double s = suma.valor(base, {sql, p}, [&] { return LeeSuma(base, sql, p); });
#include <QString>
#include <optional>
#include <utility>

#include "comun/datos/datos.h"

namespace declaracion {

// What the database was when a value was read from it.
struct Sello {
    const sqlite3* conexion = nullptr;
    qint64 escritas = -1;  // rows this connection has written
    qint64 version = -1;   // other connections' commits
    bool operator==(const Sello&) const = default;

    static Sello De(datos::Base& base);
    // Only the rows this connection has written: costs no statement.
    static qint64 Escritas(datos::Base& base);
};

// What a value was worked out from: the statement's text and its values.
struct Consulta {
    QString sql;
    datos::Parametros parametros;
    bool operator==(const Consulta&) const = default;
};

template <class V>
class Vigente {
public:
    // The kept value when it was worked out from `consulta` on this
    // database as it still is; otherwise `calcula()` again. A failing
    // `calcula` keeps nothing.
    template <class F>
    const V& valor(datos::Base& base, const Consulta& consulta, F&& calcula) {
        return valor(base, Sello::De(base), consulta, calcula);
    }
    // The same against a stamp the caller read (`ahora`, of this `base`).
    template <class F>
    const V& valor(datos::Base& base, const Sello& ahora, const Consulta& consulta, F&& calcula) {
        if (!guardado_ || !(sello_ == ahora) || !(consulta_ == consulta)) {
            guardado_.reset();
            guardado_.emplace(calcula());
            // a write made by calcula itself leaves nothing to keep
            sello_ = Sello::Escritas(base) == ahora.escritas ? ahora : Sello{};
            consulta_ = consulta;
        }
        return *guardado_;
    }
    void olvida() { guardado_.reset(); }

private:
    std::optional<V> guardado_;
    Sello sello_;
    Consulta consulta_;
};

}  // namespace declaracion
