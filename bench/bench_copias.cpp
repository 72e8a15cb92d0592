// Copying a declaration between the twins of its registers: stored ->
// working (the load) and working -> stored with the row control value
// computed (the save), through esquema::Copiador and, as the floor, through
// plain sqlite3 running the same statements in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <stdexcept>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/esquema/copiador.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "piso.h"
#include "pruebas/llenado.h"

namespace {

using piso::Comprueba;
using piso::Ejecuta;
using piso::EnlazaTexto;

using esquema::Tabla;

// The one declaration that the rows are filled for and that the floor's statements bind. The
// contexts built in the benchmarks repeat its period and form as literals, so a change here must
// be made there as well, or the copier would be asked for a declaration nobody filled.
const esquema::ClaveDeclaracion kClave{"20100000001", "2018", "0KZO", ""};

// Registers with a stored table that carries the key and a working twin.
std::vector<const Tabla*> registros() {
    // Keeps the schema's order and holds pointers to its tables. A table enters only when
    // trabajoDe finds its twin, which is why callers dereference trabajoDe(...) without a null
    // check.
    std::vector<const Tabla*> l;
    for (const Tabla* t : esquema::tablasFormulario())
        if (t->clase == esquema::Clase::Almacenada && t->tieneDueno() &&
            esquema::trabajoDe(t->nombre))
            l.push_back(t);
    return l;
}

// A suite database whose stored registers hold n rows of the declaration,
// spread over them (the benchmarks' generator's rows, without the installed
// suite this copy does not read).
struct Declaracion {
    // Declared before ruta, whose initializer uses it. The directory and the database in it go
    // when this object does, so each benchmark creates it before its connections, which are then
    // closed first.
    QTemporaryDir dir;
    QString ruta = dir.filePath("bench.db");

    explicit Declaracion(int n) {
        datos::Base base(ruta, true);
        for (const Tabla* t : esquema::tablasFormulario()) esquema::creaSiFalta(base, *t);
        const auto rs = registros();
        // The first resto registers take one row more, so the sum is exactly n: 1000 rows over 7
        // registers give cada 142 and resto 6, six registers of 143 and one of 142. The list must
        // not be empty, as its size is the divisor.
        const int cada = n / int(rs.size()), resto = n % int(rs.size());
        for (std::size_t k = 0; k < rs.size(); ++k) {
            const Tabla& t = *rs[k];
            datos::Fila fijos = kClave.fila();
            // Every filled row starts with the same constant control value; it is the save that
            // computes one.
            if (t.tieneCnumero()) fijos["cnumero"] = "000000";
            pruebas::Llena(base, t.nombre, cada + (int(k) < resto), fijos);
        }
    }
};

// One description per register, in the order of registros(). Only a save into a stored table whose
// working twin lacks the key columns needs more: the key then comes from rules built from clave,
// and the source is marked as taken whole, since it has no key to filter by.
std::vector<esquema::DescripcionCopia> descripciones(esquema::Control control,
                                                     const esquema::ClaveDeclaracion& clave) {
    std::vector<esquema::DescripcionCopia> l;
    for (const Tabla* t : registros()) {
        esquema::DescripcionCopia d{.tabla = t->nombre, .control = control};
        if (control == esquema::Control::Calcula && !esquema::trabajoDe(t->nombre)->tieneDueno()) {
            d.reglas = esquema::ReglasDeClave(clave);
            d.origenEntero = true;
        }
        l.push_back(d);
    }
    return l;
}

void CopiaCarga(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    datos::Base base(d.ruta);
    const auto ctx = esquema::ContextoDeclaracion::Para(base, kClave.docId, "2018", "0KZO");
    esquema::Copiador copiador(ctx);
    const auto ds = descripciones(esquema::Control::Conserva, ctx.Clave);
    int filas = 0;
    // Only the last pass's count is kept. It must equal the rows filled, otherwise the benchmark
    // is reported as an error instead of a time.
    for (auto _ : state) filas = copiador.copia(ds, esquema::Sentido::Carga);
    if (filas != state.range(0)) state.SkipWithError("filas copiadas de menos");
    state.SetItemsProcessed(state.iterations() * filas);
}

void CopiaGrabacion(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    datos::Base base(d.ruta);
    const auto ctx = esquema::ContextoDeclaracion::Para(base, kClave.docId, "2018", "0KZO");
    esquema::Copiador copiador(ctx);
    // An untimed load first, so that the working tables have rows for the save to read.
    copiador.copia(descripciones(esquema::Control::Conserva, ctx.Clave), esquema::Sentido::Carga);
    const auto ds = descripciones(esquema::Control::Calcula, ctx.Clave);
    int filas = 0;
    for (auto _ : state) filas = copiador.copia(ds, esquema::Sentido::Grabacion);
    if (filas != state.range(0)) state.SkipWithError("filas copiadas de menos");
    state.SetItemsProcessed(state.iterations() * filas);
}

// --- the floor: plain sqlite3 ------------------------------------------------

struct Sqlite {
    sqlite3* db = nullptr;
    explicit Sqlite(const QString& ruta) {
        Comprueba(db, sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db,
                                      SQLITE_OPEN_READWRITE, nullptr));
        // The journal mode is set once here, outside the timed loops.
        Comprueba(db, sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr));
    }
    // sqlite3_close refuses to close while prepared statements remain, so the benchmarks finalize
    // theirs before this object is destroyed.
    ~Sqlite() { sqlite3_close(db); }
    // The caller owns the returned statement and must finalize it.
    sqlite3_stmt* prepara(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        Comprueba(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr));
        return st;
    }
    void exec(const char* sql) { Comprueba(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }
};

// Binds the four key values to consecutive parameters from desde on: with 1 they fill ?1 to ?4.
// The order has to match the placeholders of kClave.condicion() and, in the save, those standing
// for the first four stored columns.
void EnlazaClave(sqlite3_stmt* st, int desde) {
    sqlite3_bind_int(st, desde, kClave.tipDoc);
    EnlazaTexto(st, desde + 1, kClave.docId);
    EnlazaTexto(st, desde + 2, kClave.periodo);
    EnlazaTexto(st, desde + 3, kClave.formulario);
}

// Names shared by both tables, quoted and in the order of destino. The same list serves the INSERT
// and the SELECT, so values meet their columns by position even if the tables order them
// differently.
QStringList comunes(const Tabla& destino, const Tabla& origen) {
    QStringList l;
    for (const auto& c : destino.columnas)
        if (origen.indice(c.nombre) >= 0) l << esquema::ident(c.nombre);
    return l;
}

void CopiaCargaPiso(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    Sqlite s(d.ruta);
    struct Par {
        sqlite3_stmt* borra;
        sqlite3_stmt* copia;
    };
    // Prepared once before the loop, so the passes time execution and not the parsing of SQL.
    std::vector<Par> pares;
    for (const Tabla* a : registros()) {
        const Tabla& w = *esquema::trabajoDe(a->nombre);
        const QString cols = comunes(w, *a).join(", ");
        pares.push_back({s.prepara("DELETE FROM " + esquema::ident(w.nombre)),
                         s.prepara("INSERT INTO " + esquema::ident(w.nombre) + " (" + cols +
                                   ") SELECT " + cols + " FROM " + esquema::ident(a->nombre) +
                                   " WHERE " + kClave.condicion())});
    }
    for (auto _ : state) {
        s.exec("BEGIN IMMEDIATE");
        for (const Par& p : pares) {
            // The working table is emptied whole, with no key to bind, before it is refilled;
            // without this each pass would insert the same rows again.
            Ejecuta(s.db, p.borra);
            EnlazaClave(p.copia, 1);
            Ejecuta(s.db, p.copia);
        }
        s.exec("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (const Par& p : pares) {
        sqlite3_finalize(p.borra);
        sqlite3_finalize(p.copia);
    }
}

// working -> stored: one INSERT ... SELECT per register, as the copier
// writes it: every stored column from the working column of its name (the
// key bound where the working table has none), cNumero computed inside
// SQLite by the same calculacontrol function, registered on this connection.
void CopiaGrabacionPiso(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    {
        // Fills the working tables through the copier. The block closes that connection before the
        // plain one opens, leaving a single connection during the timing.
        datos::Base base(d.ruta);
        const auto ctx = esquema::ContextoDeclaracion::Para(base, kClave.docId, "2018", "0KZO");
        esquema::Copiador(ctx).copia(descripciones(esquema::Control::Conserva, ctx.Clave),
                                     esquema::Sentido::Carga);
    }
    Sqlite s(d.ruta);
    // Must come before the statements are prepared: SQLite resolves function names while preparing
    // and would reject calculacontrol.
    datos::RegistraCalculaControl(s.db);
    struct Copia {
        sqlite3_stmt* borra;
        sqlite3_stmt* copia;
    };
    std::vector<Copia> copias;
    for (const Tabla* a : registros()) {
        const Tabla& w = *esquema::trabajoDe(a->nombre);
        const bool conDueno = w.tieneDueno();
        QStringList cols, expresiones;
        for (int i = 0; i < static_cast<int>(a->columnas.size()); ++i) {
            const QString& nombre = a->columnas[i].nombre;
            cols << esquema::ident(nombre);
            // Relies on the first four stored columns being the key, in the order EnlazaClave
            // binds them.
            if (!conDueno && i < 4)
                expresiones << QStringLiteral("?%1").arg(i + 1);
            else if (w.indice(nombre) >= 0)
                expresiones << esquema::ident(nombre);
            else
                expresiones << QStringLiteral("NULL");
        }
        // The control value must be the last stored column, as its expression is the one replaced.
        // The function gets columnasControl and then every other expression in column order: with
        // ?1, ?2, ?3, ?4 and a column x before it, the call is calculacontrol(k, ?1, ?2, ?3, ?4,
        // x).
        if (a->tieneCnumero())
            expresiones.last() = "calculacontrol(" + QString::number(a->columnasControl) + ", " +
                                 expresiones.mid(0, expresiones.size() - 1).join(", ") + ")";
        // The delete is limited to the key because a stored table can hold several declarations.
        // The SELECT filters by key only where the working table has those columns; otherwise it
        // reads every row.
        copias.push_back(
            {s.prepara("DELETE FROM " + esquema::ident(a->nombre) + " WHERE " + kClave.condicion()),
             s.prepara("INSERT INTO " + esquema::ident(a->nombre) + " (" + cols.join(", ") +
                       ") SELECT " + expresiones.join(", ") + " FROM " + esquema::ident(w.nombre) +
                       (conDueno ? " WHERE " + kClave.condicion() : QString()))});
    }
    for (auto _ : state) {
        s.exec("BEGIN IMMEDIATE");
        for (const Copia& c : copias) {
            EnlazaClave(c.borra, 1);
            Ejecuta(s.db, c.borra);
            // One binding serves both forms of the statement: ?1 to ?4 are either the selected key
            // columns or the values of the WHERE.
            EnlazaClave(c.copia, 1);
            Ejecuta(s.db, c.copia);
        }
        s.exec("COMMIT");
    }
    // Counted after the timing and without a key filter, which works because the database holds
    // just this declaration; the registers together must add up to the rows filled.
    int filas = 0;
    for (const Tabla* a : registros()) {
        sqlite3_stmt* cuenta = s.prepara("SELECT COUNT(*) FROM " + esquema::ident(a->nombre));
        if (sqlite3_step(cuenta) == SQLITE_ROW) filas += sqlite3_column_int(cuenta, 0);
        sqlite3_finalize(cuenta);
    }
    if (filas != state.range(0)) state.SkipWithError("filas copiadas de menos");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (const Copia& c : copias) {
        sqlite3_finalize(c.borra);
        sqlite3_finalize(c.copia);
    }
}

}  // namespace

// The argument is the total of rows over all registers, not rows per register. Each copy and its
// floor use the same sizes, so their times compare directly.
BENCHMARK(CopiaCarga)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CopiaCargaPiso)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CopiaGrabacion)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CopiaGrabacionPiso)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
