/*
 * Turns rows of named values into INSERT, UPDATE and WHERE text with a ? for each bound value, and
 * runs the writes on a datos::Base. Calls that take a table name resolve it through
 * tablaEscritura, and column names are checked against that table before they reach the SQL.
 * inserta and actualiza build a Sentencia and pass it to datos::EjecutaEscritura, while Insercion
 * keeps its text and takes new values on each call. sqlInserta remembers statements per thread
 * under the table's address, so a Tabla given to it must stay in place and unchanged while that
 * thread keeps inserting.
 */
#include "comun/esquema/filas.h"

#include <QStringList>
#include <algorithm>
#include <unordered_map>

#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"

namespace esquema {

namespace {

// The row's columns in the table's order, checked against the table.
std::vector<const Columna*> columnasDe(const Tabla& t, const datos::Fila& fila) {
    // The row's names are checked first because the loop below walks the table's columns and would
    // silently drop a name the table lacks.
    for (const QString& c : fila.columnas())
        if (t.indice(c) < 0) throw datos::ElementoNoEncontrado(t.nombre + "." + c);
    std::vector<const Columna*> l;
    for (const Columna& c : t.columnas)
        if (fila.contiene(c.nombre)) l.push_back(&c);
    return l;
}

}  // namespace

const Tabla& tablaEscritura(const QString& nombre) {
    const Tabla* t = busca(nombre);
    if (!t)
        throw datos::ErrorBase(datos::ErrTablaNoExiste,
                               "No se encuentra la tabla o consulta '" + nombre + "'.");
    return *t;
}

Sentencia sqlInserta(const QString& tabla, const datos::Fila& fila) {
    return sqlInserta(tablaEscritura(tabla), fila);
}

Sentencia sqlInserta(const Tabla& t, const datos::Fila& fila) {
    // A writer of many rows names the same columns every time: the statement
    // and the order of the row's values in it are worked out once per shape
    // (the row's names as spelt, in its order).
    struct Forma {
        std::vector<QString> columnas;
        QString sql;
        // With table columns a, b, c and a row (c=3, a=1) this is {1, 0}: the statement names a, c
        // and the values bind as 1, 3.
        std::vector<int> posiciones;  // of the row's pairs, in statement order
    };
    // One store per thread needs no lock. It grows by one Forma for each new shape and is searched
    // in a straight line, which suits writers with few shapes.
    thread_local std::unordered_map<const Tabla*, std::vector<Forma>> formas;
    std::vector<Forma>& deLaTabla = formas[&t];
    // Names are compared exactly, so the same columns in another order or letter case get a Forma
    // of their own. The size test comes first and keeps the index inside the row's pairs.
    const auto mismas = [&fila](const Forma& f) {
        if (f.columnas.size() != size_t(fila.cuenta())) return false;
        for (size_t i = 0; i < f.columnas.size(); ++i)
            if (f.columnas[i] != fila.pares()[i].first) return false;
        return true;
    };
    auto it = std::find_if(deLaTabla.begin(), deLaTabla.end(), mismas);
    if (it == deLaTabla.end()) {
        Forma f;
        for (const auto& [columna, valor] : fila) f.columnas.push_back(columna);
        QStringList nombres, marcas;
        // A column outside the table throws here, before the push_back, so a refused row leaves no
        // Forma behind.
        for (const Columna* c : columnasDe(t, fila)) {
            nombres << ident(c->nombre);
            marcas << "?";
            // The search has no end test: it relies on columnasDe returning only columns that the
            // row contains.
            int i = 0;
            while (fila.pares()[size_t(i)].first.compare(c->nombre, Qt::CaseInsensitive) != 0) ++i;
            f.posiciones.push_back(i);
        }
        f.sql = nombres.isEmpty() ? "INSERT INTO " + ident(t.nombre) + " DEFAULT VALUES"
                                  : "INSERT INTO " + ident(t.nombre) + " (" + nombres.join(", ") +
                                        ") VALUES (" + marcas.join(", ") + ")";
        deLaTabla.push_back(std::move(f));
        // push_back may move the vector's storage, so the iterator is taken again.
        it = deLaTabla.end() - 1;
    }
    Sentencia s;
    s.sql = it->sql;
    s.parametros.reserve(static_cast<qsizetype>(it->posiciones.size()));
    for (int i : it->posiciones) s.parametros << fila.pares()[size_t(i)].second;
    return s;
}

Sentencia sqlActualiza(const QString& tabla, const datos::Fila& fila, const datos::Fila& clave) {
    const Tabla& t = tablaEscritura(tabla);
    // Without a key sqlDonde would return no WHERE and the UPDATE would reach every row of the
    // table.
    if (clave.vacia())
        throw datos::ErrorBase(datos::ErrFaltanParametros,
                               "Falta la clave de la fila que se actualiza en " + t.nombre + ".");
    Sentencia s;
    QStringList asigna;
    for (const Columna* c : columnasDe(t, fila)) {
        asigna << ident(c->nombre) + " = ?";
        s.parametros << fila.valor(c->nombre);
    }
    // The key's values go after the assigned ones, since the ? marks of SET come before those of
    // WHERE.
    const Sentencia d = sqlDonde(t, clave);
    s.sql = "UPDATE " + ident(t.nombre) + " SET " + asigna.join(", ") + d.sql;
    s.parametros += d.parametros;
    return s;
}

Sentencia sqlDonde(const Tabla& t, const datos::Fila& clave) {
    Sentencia s;
    QStringList donde;
    for (const auto& [columna, valor] : clave) {
        const Columna* c = t.columna(columna);
        if (!c) throw datos::ElementoNoEncontrado(t.nombre + "." + columna);
        // In SQL "= NULL" matches no row, so a null key value needs IS NULL and adds no parameter.
        if (valor.isNull()) {
            donde << ident(c->nombre) + " IS NULL";
        } else {
            donde << ident(c->nombre) + " = ?";
            s.parametros << valor;
        }
    }
    if (!donde.isEmpty()) s.sql = " WHERE " + donde.join(" AND ");
    return s;
}

Sentencia sqlDonde(const QString& tabla, const datos::Fila& clave) {
    return sqlDonde(tablaEscritura(tabla), clave);
}

Insercion::Insercion(const QString& tabla, const QStringList& columnas) {
    const Tabla& t = tablaEscritura(tabla);
    QStringList nombres, marcas;
    for (const QString& c : columnas) {
        const Columna* col = t.columna(c);
        if (!col) throw datos::ElementoNoEncontrado(t.nombre + "." + c);
        // The table's own spelling is compared, so two spellings that resolve to one column count
        // as a repeat.
        if (columnas_.contains(col->nombre))
            throw datos::ErrorBase(datos::ErrCampoExiste,
                                   "La columna " + t.nombre + "." + c + " se nombra dos veces.");
        columnas_ << col->nombre;
        nombres << ident(col->nombre);
        marcas << QStringLiteral("?");
    }
    sql_ = nombres.isEmpty() ? "INSERT INTO " + ident(t.nombre) + " DEFAULT VALUES"
                             : "INSERT INTO " + ident(t.nombre) + " (" + nombres.join(", ") +
                                   ") VALUES (" + marcas.join(", ") + ")";
}

int Insercion::inserta(datos::Base& base, const datos::Parametros& valores) const {
    return datos::EjecutaEscritura(base, sql_, valores);
}

int inserta(datos::Base& base, const QString& tabla, const datos::Fila& fila) {
    return inserta(base, tablaEscritura(tabla), fila);
}

int inserta(datos::Base& base, const Tabla& tabla, const datos::Fila& fila) {
    const Sentencia s = sqlInserta(tabla, fila);
    return datos::EjecutaEscritura(base, s.sql, s.parametros);
}

int actualiza(datos::Base& base, const QString& tabla, const datos::Fila& fila,
              const datos::Fila& clave) {
    // SET needs at least one column. An empty row therefore changes nothing and never reaches the
    // database, but an unknown table is still refused.
    if (fila.vacia()) {
        tablaEscritura(tabla);
        return 0;
    }
    const Sentencia s = sqlActualiza(tabla, fila, clave);
    return datos::EjecutaEscritura(base, s.sql, s.parametros);
}

}  // namespace esquema
