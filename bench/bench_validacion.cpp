// The validation's heaviest queries, each through the rule's own code and, as
// the floor, through plain sqlite3 running the same selects in one
// transaction: the participation check of n collaboration contracts of three
// participants each (its floor one grouped query over all contracts); the counterpart check of the
// receivable and payable boxes over n counterpart rows at or above 3 UIT (every row visited); the
// two participation sums of n partners.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <cmath>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/esquema/contexto.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "formulario/declaracion/logica/validacion_consultas.h"
#include "piso.h"

namespace {

using piso::Comprueba;

const char* const kRuc = "20100000001";

// Contract headers with three participants each, written entirely within the constructor: base is
// local to it, so each benchmark opens the finished file by ruta on a connection of its own. dir
// comes before ruta because ruta is built from it.
struct Contratos {
    QTemporaryDir dir;
    QString ruta = dir.filePath("bench.db");

    explicit Contratos(int n) {
        datos::Base base(ruta, true);
        for (const char* t : {"FKZACOLCAB", "FKZACOLDET"})
            esquema::creaSiFalta(base, *esquema::trabajoDe(QString::fromLatin1(t)));
        datos::Transaccion tr(base);
        auto duenos = [](datos::Fila& f) {
            f["tip_doc_d"] = 6;
            f["doc_id_d"] = kRuc;
            f["periodo"] = "2018";
            f["formulario"] = "0KZO";
        };
        // Contracts 0, 10, 20 and so on end up at 50 + 30 + 10 = 90 and the rest at 100. For n a
        // multiple of ten that makes n / 10 failures, 25 of 250; with 255 there would be 26
        // against an expected 25.
        for (int i = 0; i < n; ++i) {
            datos::Fila c;
            duenos(c);
            c["semana"] = 0;
            c["cod_contrato"] = QString::number(i + 1);
            esquema::inserta(base, "TMPFKZACOLCAB", c);
            // One contract in ten does not reach 100%.
            const QStringList partes =
                i % 10 ? QStringList{"50", "30", "20"} : QStringList{"50", "30", "10"};
            int k = 0;
            for (const QString& p : partes) {
                datos::Fila d;
                duenos(d);
                d["semana"] = 0;
                d["cod_contrato"] = QString::number(i + 1);
                d["tipo_doc"] = 6;
                d["nro_doc"] = QString::number(++k);
                d["tipo"] = "01";
                d["por_participacion"] = p;
                esquema::inserta(base, "TMPFKZACOLDET", d);
            }
        }
        tr.confirma();
    }
};

// The context is built once before the loop, so only ContratosSinCien is timed. The count of the
// last run is checked afterwards, so a quick but wrong result is reported as an error instead of a
// time.
void ValidaContratos(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Contratos c(n);
    // Declared after c, so it is destroyed before c removes the directory with the file.
    datos::Base base(c.ruta);
    const auto ctx = esquema::ContextoDeclaracion::Para(base, kRuc, "2018", "0KZO");
    qsizetype fallos = 0;
    for (auto _ : state) fallos = declaracion::validacion::ContratosSinCien(ctx).size();
    if (fallos != n / 10) state.SkipWithError("wrong number of failing contracts");
    state.SetItemsProcessed(state.iterations() * n);
}

// The floor reads every contract's sum in one grouped query.
void ValidaContratosPiso(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Contratos c(n);
    sqlite3* db = nullptr;
    Comprueba(db, sqlite3_open(c.ruta.toUtf8().constData(), &db));
    sqlite3_stmt* suma = nullptr;
    Comprueba(db, sqlite3_prepare_v2(
                      db,
                      "SELECT c.cod_contrato, SUM(CAST(d.por_participacion AS REAL)) "
                      "FROM TMPFKZACOLCAB c LEFT JOIN TMPFKZACOLDET d ON d.tip_doc_d = "
                      "c.tip_doc_d AND d.doc_id_d = c.doc_id_d AND d.periodo = c.periodo AND "
                      "d.formulario = c.formulario AND d.semana = c.semana AND d.cod_contrato = "
                      "c.cod_contrato WHERE c.tip_doc_d = 6 AND c.doc_id_d = ? AND c.periodo = ? "
                      "AND c.formulario = ? GROUP BY c.semana, c.cod_contrato",
                      -1, &suma, nullptr));
    // Bound once for all runs, since sqlite3_reset keeps the bindings. SQLITE_STATIC fits because
    // the texts are literals that outlive the statement.
    sqlite3_bind_text(suma, 1, kRuc, -1, SQLITE_STATIC);
    sqlite3_bind_text(suma, 2, "2018", -1, SQLITE_STATIC);
    sqlite3_bind_text(suma, 3, "0KZO", -1, SQLITE_STATIC);
    int fallos = 0;
    for (auto _ : state) {
        fallos = 0;
        Comprueba(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
        sqlite3_reset(suma);
        // A contract with no participants would come out of the left join with a null sum and
        // counts as failing. Sums are compared in hundredths because adding REAL values may miss
        // 100 by a rounding error: 90 gives 9000 and fails, 99.999999 gives 10000 and passes.
        while (sqlite3_step(suma) == SQLITE_ROW)
            if (sqlite3_column_type(suma, 1) == SQLITE_NULL ||
                std::llround(sqlite3_column_double(suma, 1) * 100) != 10000)
                ++fallos;
        Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    // Finalized first, because sqlite3_close refuses to close a connection that still has
    // statements.
    sqlite3_finalize(suma);
    sqlite3_close(db);
    if (fallos != n / 10) state.SkipWithError("wrong number of failing contracts");
    state.SetItemsProcessed(state.iterations() * n);
}

// ------------------------------------------------------- counterparts

const QStringList kCasillasPlan2 = {"361", "362", "364", "365", "367", "404", "405", "407", "408"};
// 12450, used both to fill the rows and as the limit of the check, so the lowest saldo equals the
// limit and the floor's strict less-than does not match it.
constexpr double kTresUit = 3 * 4150.0;

// n counterpart rows of the plan-2 boxes, none under 3 UIT, and as many of
// another declaration.
struct Contrapartes {
    QTemporaryDir dir;
    QString ruta = dir.filePath("bench.db");

    explicit Contrapartes(int n) {
        datos::Base base(ruta, true);
        esquema::creaSiFalta(base, *esquema::trabajoDe(QStringLiteral("FKXECASEF")));
        datos::Transaccion tr(base);
        for (const char* ruc : {kRuc, "20999999999"})
            for (int i = 0; i < n; ++i) {
                datos::Fila f;
                f["tip_doc_d"] = 6;
                f["doc_id_d"] = ruc;
                f["periodo"] = "2018";
                f["formulario"] = "0KZO";
                f["semana"] = 0;
                f["casilla"] = kCasillasPlan2[i % kCasillasPlan2.size()];
                // One row in fifty gets type 99, which the floor's select leaves out: 200 of
                // 10,000.
                f["tipo_doc"] = i % 50 ? 6 : 99;
                f["nro_doc"] = QString::number(i);
                // Runs from 12450 to 13449: five digits, within the six that QString::number keeps
                // by default, so no saldo is rounded or written with an exponent.
                f["saldo"] = QString::number(kTresUit + i % 1000);
                esquema::inserta(base, "TMPFKXECASEF", f);
            }
        tr.confirma();
    }
};

void ValidaContrapartes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Contrapartes c(n);
    datos::Base base(c.ruta);
    const auto ctx = esquema::ContextoDeclaracion::Para(base, kRuc, "2018", "0KZO");
    // Starts as true, the failing answer, so the test after the loop passes only if a run really
    // returned false.
    bool bajo = true;
    for (auto _ : state)
        bajo = declaracion::validacion::ContraparteBajo(ctx, kCasillasPlan2, kTresUit);
    if (bajo) state.SkipWithError("a counterpart under 3 UIT");
    state.SetItemsProcessed(state.iterations() * n);
}

// The select asks for one row below the limit and the data has none, so LIMIT 1 never cuts the
// search short and each run has to go through all the candidate rows.
void ValidaContrapartesPiso(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Contrapartes c(n);
    sqlite3* db = nullptr;
    Comprueba(db, sqlite3_open(c.ruta.toUtf8().constData(), &db));
    sqlite3_stmt* st = nullptr;
    Comprueba(db, sqlite3_prepare_v2(
                      db,
                      "SELECT 1 FROM TMPFKXECASEF WHERE tip_doc_d = 6 AND doc_id_d = ? AND "
                      "periodo = ? AND formulario = ? AND casilla IN (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                      "AND tipo_doc <> 99 AND CAST(saldo AS REAL) < ? LIMIT 1",
                      -1, &st, nullptr));
    bool bajo = true;
    for (auto _ : state) {
        Comprueba(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
        // A statement that has been stepped must be reset before it takes new bindings, so this
        // comes ahead of the binding calls.
        sqlite3_reset(st);
        piso::EnlazaTexto(st, 1, kRuc);
        piso::EnlazaTexto(st, 2, "2018");
        piso::EnlazaTexto(st, 3, "0KZO");
        // The nine boxes fill markers 4 to 12, which leaves 13 for the limit. The select's list of
        // markers and the index 13 depend on the size of kCasillasPlan2 and change with it.
        for (int i = 0; i < kCasillasPlan2.size(); ++i)
            piso::EnlazaTexto(st, 4 + i, kCasillasPlan2[i]);
        sqlite3_bind_double(st, 13, kTresUit);
        bajo = sqlite3_step(st) == SQLITE_ROW;
        Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (bajo) state.SkipWithError("a counterpart under 3 UIT");
    state.SetItemsProcessed(state.iterations() * n);
}

// ------------------------------------------------------------ partners

// n partners: n - 1 principal ones and the consolidated row, 100% in all.
struct Socios {
    QTemporaryDir dir;
    QString ruta = dir.filePath("bench.db");

    explicit Socios(int n) {
        datos::Base base(ruta, true);
        esquema::creaSiFalta(base, *esquema::trabajoDe(QStringLiteral("FKXESOCIOS")));
        datos::Transaccion tr(base);
        for (int i = 0; i < n; ++i) {
            datos::Fila f;
            f["tip_doc_d"] = 6;
            f["doc_id_d"] = kRuc;
            f["periodo"] = "2018";
            f["formulario"] = "0KZO";
            f["tipo_socio"] = i + 1 < n ? "01" : "05";
            f["tipo_doc_socio"] = 6;
            f["nro_doc_socio"] = QString::number(i);
            // The last row takes what is missing to 100: with n = 101, a hundred partners at 0.8
            // make 80 and it gets 20. Beyond n = 125 nothing positive is left for it.
            f["porcentaje"] =
                i + 1 < n ? QStringLiteral("0.8") : QString::number(100 - 0.8 * (n - 1));
            esquema::inserta(base, "TMPFKXESOCIOS", f);
        }
        tr.confirma();
    }
};

void ValidaSocios(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Socios s(n);
    datos::Base base(s.ruta);
    const auto ctx = esquema::ContextoDeclaracion::Para(base, kRuc, "2018", "0KZO");
    double total = 0;
    for (auto _ : state) {
        // An absent sum becomes 0 and so fails the check of the total after the loop.
        total = declaracion::validacion::SumaParticipacion(ctx).value_or(0);
        // The consolidated row's sum is computed for its cost alone: DoNotOptimize keeps the
        // result in use, and its value is not checked.
        benchmark::DoNotOptimize(
            declaracion::validacion::SumaParticipacion(ctx, QStringLiteral("05")));
    }
    if (std::llround(total * 100) != 10000) state.SkipWithError("participations do not add up");
    state.SetItemsProcessed(state.iterations() * n);
}

void ValidaSociosPiso(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Socios s(n);
    sqlite3* db = nullptr;
    Comprueba(db, sqlite3_open(s.ruta.toUtf8().constData(), &db));
    sqlite3_stmt* todos = nullptr;
    sqlite3_stmt* consolidado = nullptr;
    const char* sql =
        "SELECT SUM(CAST(porcentaje AS REAL)) FROM TMPFKXESOCIOS WHERE tip_doc_d = 6 AND "
        "doc_id_d = ? AND periodo = ? AND formulario = ?";
    Comprueba(db, sqlite3_prepare_v2(db, sql, -1, &todos, nullptr));
    // The same select narrowed to the consolidated row. The joined text is a temporary that lives
    // until the call returns, which is enough because SQLite does not need it after preparing.
    Comprueba(db, sqlite3_prepare_v2(db, (QByteArray(sql) + " AND tipo_socio = '05'").constData(),
                                     -1, &consolidado, nullptr));
    double total = 0;
    for (auto _ : state) {
        Comprueba(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
        for (sqlite3_stmt* st : {todos, consolidado}) {
            sqlite3_reset(st);
            piso::EnlazaTexto(st, 1, kRuc);
            piso::EnlazaTexto(st, 2, "2018");
            piso::EnlazaTexto(st, 3, "0KZO");
            // A sum without GROUP BY yields exactly one row, so a single step is enough for each
            // select. Only the sum over all partners is kept for the check.
            if (sqlite3_step(st) == SQLITE_ROW && st == todos) total = sqlite3_column_double(st, 0);
        }
        Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    sqlite3_finalize(todos);
    sqlite3_finalize(consolidado);
    sqlite3_close(db);
    if (std::llround(total * 100) != 10000) state.SkipWithError("participations do not add up");
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// Sizes stay multiples of ten, as the expected n / 10 failures require.
BENCHMARK(ValidaContratos)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidaContratosPiso)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidaContrapartes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidaContrapartesPiso)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidaSocios)->Arg(101)->Unit(benchmark::kMicrosecond);
BENCHMARK(ValidaSociosPiso)->Arg(101)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
