// sendcheck's consistency check of one declaration with 10,000 detail rows
// over the rules' tables, against the floor: plain sqlite3 running the same
// selects (captured from the check itself) and reading every value.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Balanceo/verificacion.h"
#include "comun/datos/datos.h"
#include "comun/envio/programa.h"
#include "comun/esquema/contexto.h"
#include "comun/esquema/esquema.h"

namespace {

// llena writes this number into the rows and Banco::ctx builds the context from it; the period and
// the form are repeated as literals in both places and have to change together.
const QString kRuc = "20100047218";

// Table, share of the rows, the column that gets the amount and its filter.
struct Reparto {
    const char* tabla;
    // Applied with integer division in llena, so small sizes lose rows: 2 per cent of 10,000 is
    // 200 rows, but of 40 it is none.
    int parte;  // per cent
    const char* monto;
    const char* filtro;
    // Dealt out in turn by row index, modulo the size, so it must not be empty when filtro is set;
    // with a null filtro it is not read.
    std::vector<QVariant> filtros;
};

// The shares add up to 100, so at 10,000 the detail tables together hold exactly the row count
// reported as items.
const std::vector<Reparto>& reparto() {
    static const std::vector<Reparto> r = {
        {"FKXECASEF",
         30,
         "saldo",
         "Casilla",
         {"361", "362", "367", "364", "365", "404", "405", "407", "408"}},
        {"FKZECREDITOS", 15, "mto_credito", "casilla", {"136", "125", "129", "546", "554"}},
        {"FKZIDONAC", 10, "mto_donacion", nullptr, {}},
        {"FKZARTAFTEEXT", 10, "mto_impuesto", "casilla", {123}},
        {"FKYAADICDEDUC", 5, "mto_adic_deduc", "anexo", {"103", "105"}},
        {"FKXEMOV_IME", 10, "SaldoFin", "casilla", {"380", "381", "382"}},
        {"FKXEMOVDA_IME", 5, "SaldoFin", "casilla", {"383"}},
        {"FKYIADMINH", 5, "mto_adicion_7", nullptr, {}},
        {"FKYIDEMINH", 2, "mto_deduc_3", nullptr, {}},
        {"FKYIMINERIA", 2, "mto_adiciones", nullptr, {}},
        {"FKXOHIDROCAR", 2, "mto_adiciones", nullptr, {}},
        {"FKXUREOEMP", 2, "mto_total", nullptr, {}},
        {"ACTA", 2, "saluti", "tipo_asist", {"4", "8"}},
    };
    return r;
}

void llena(datos::Base& base, int filas) {
    QStringList creadas = {"DET"};
    for (const Reparto& r : reparto()) creadas << r.tabla;
    for (const QString& t : creadas) base.ejecuta(esquema::sqlCrea(esquema::tabla(t)));
    datos::Transaccion tr(base);
    // One counter for all tables and key columns: a value taken from it never repeats, so rows
    // whose key has such a column cannot collide.
    int serie = 0;
    for (const Reparto& r : reparto()) {
        const esquema::Tabla& t = esquema::tabla(r.tabla);
        const int n = filas * r.parte / 100;
        for (int i = 0; i < n; ++i) {
            QStringList columnas{"tip_doc_d", "doc_id_d", "periodo", "formulario", r.monto};
            // Amounts cycle from 0.25 to 996.25 and repeat after 997 rows: row 1000 gets 3.25.
            QVariantList valores{6, kRuc, "2018", "0KZO", QString::number(i % 997) + ".25"};
            if (r.filtro) {
                columnas << r.filtro;
                valores << r.filtros[static_cast<size_t>(i) % r.filtros.size()];
            }
            // Key columns not set above still need a value. Case is ignored because the same
            // column may be spelled differently here and in the schema, as reparto itself has both
            // Casilla and casilla.
            for (const QString& c : t.clave) {
                if (columnas.contains(c, Qt::CaseInsensitive)) continue;
                columnas << c;
                valores << (t.columna(c)->tipo == esquema::Tipo::Texto
                                ? QVariant(QString::number(++serie))
                                : QVariant(++serie));
            }
            QStringList nombres, marcas;
            for (const QString& c : columnas)
                nombres << esquema::ident(t.columna(c)->nombre), marcas << "?";
            base.ejecuta("INSERT INTO " + esquema::ident(t.nombre) + " (" + nombres.join(", ") +
                             ") VALUES (" + marcas.join(", ") + ")",
                         valores);
        }
    }
    // 115 boxes, 100 to 898 in steps of seven, each holding eleven times its number: box 100 gets
    // 1100. They come on top of filas and are not counted as items.
    for (int c = 100; c < 900; c += 7)
        base.ejecuta(
            "INSERT INTO DET (tip_doc_d, doc_id_d, periodo, formulario, casilla, i_valor) "
            "VALUES (6, ?, '2018', '0KZO', ?, ?)",
            {kRuc, QString::number(c), QString::number(c * 11)});
    tr.confirma();
}

struct Banco {
    // Declared before base, so it is destroyed after it: the database object goes before its
    // directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<datos::Base> base;
    explicit Banco(int filas) {
        base = std::make_unique<datos::Base>(dir.filePath("bench.db"), true);
        llena(*base, filas);
    }
    esquema::ContextoDeclaracion ctx() {
        return esquema::ContextoDeclaracion::Para(*base, kRuc, "2018", "0KZO");
    }
    // Builds a new context and opens and closes the report on each call, so those costs are part
    // of the measured time.
    bool verifica() {
        envio::Salida reporte;
        reporte.abre(dir.filePath("reporte.ERR"));
        const bool r = balanceo::VerificaConsistencia(ctx(), reporte);
        reporte.cierra();
        return r;
    }
};

void VerificaDeclaracion(benchmark::State& state) {
    Banco b(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(b.verifica());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Trace callback: p is the statement starting to run, destino the vector given at registration.
// The expanded text has the bound values written in, so it can be prepared again without binding
// anything.
int capturaSentencia(unsigned, void* destino, void* p, void*) {
    auto* st = static_cast<sqlite3_stmt*>(p);
    char* sql = sqlite3_expanded_sql(st);
    if (sql) {
        const std::string s(sql);
        // The check's own selects, not the engine's schema look-ups.
        if (s.rfind("SELECT", 0) == 0 && s.find("pragma_table_info") == std::string::npos)
            static_cast<std::vector<std::string>*>(destino)->push_back(s);
        sqlite3_free(sql);
    }
    return 0;
}

void VerificaDeclaracionPiso(benchmark::State& state) {
    Banco b(static_cast<int>(state.range(0)));
    std::vector<std::string> sentencias;
    sqlite3* db = b.base->nativo();
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, capturaSentencia, &sentencias);
    b.verifica();
    // Tracing stops before the replay; otherwise each replayed select would be appended to
    // sentencias and the callback's cost would count in the floor.
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    // A capture that came out short would leave the floor with too little work and make it look
    // fast.
    if (sentencias.size() < 40) throw std::runtime_error("no se capturaron las sentencias");

    std::vector<sqlite3_stmt*> preparadas;
    // Prepared once, outside the timing, with repeats kept: a select the check ran twice is
    // replayed twice.
    for (const std::string& s : sentencias) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, s.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        preparadas.push_back(st);
    }
    for (auto _ : state) {
        double suma = 0;
        for (sqlite3_stmt* st : preparadas) {
            // Typed reads: a number as a number, a text's bytes where they lie.
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    switch (sqlite3_column_type(st, c)) {
                        case SQLITE_INTEGER:
                            suma += static_cast<double>(sqlite3_column_int64(st, c));
                            break;
                        case SQLITE_FLOAT:
                            suma += sqlite3_column_double(st, c);
                            break;
                        case SQLITE_TEXT:
                            suma += sqlite3_column_bytes(st, c);
                            break;
                        default:
                            break;
                    }
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(suma);
    }
    // The statements belong to b's connection, so they are finalized while b still exists.
    for (sqlite3_stmt* st : preparadas) sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(VerificaDeclaracion)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(VerificaDeclaracionPiso)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
