// Writing declaration detail rows the way the programs do (the runner
// sentencias::EjecutaSQL, which outside an all-or-nothing operation skips the
// rows that cannot be written) and, as the floor, plain sqlite3 running the
// same INSERT OR IGNORE text; both in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/sentencias/sentencias.h"
#include "piso.h"

namespace {

using piso::Comprueba;
using piso::EnlazaTexto;

// DET as the schema creates it; rows of ten declarations of up to 1000
// casillas each.
const esquema::Tabla& det() { return esquema::tabla("DET"); }

QString inserta(const QString& verbo) {
    const QStringList columnas = det().nombresColumnas();
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i) marcas << "?";
    return verbo + " INTO DET (" + columnas.join(", ") + ") VALUES (" + marcas.join(",") + ")";
}

QString ruc(int i) { return QString("201000709%1").arg(i / 1000, 2, 10, QChar('0')); }
QString casilla(int i) { return QString::number(i % 1000).rightJustified(3, u'0'); }
QString valor(int i) { return QString::number(i * 37 % 100000); }

void Detalle(benchmark::State& state) {
    QTemporaryDir dir;
    datos::Base base(dir.filePath("bench.db"), true);
    base.ejecuta(esquema::sqlCrea(det()));
    const int n = static_cast<int>(state.range(0));
    const QString sql = inserta("INSERT");
    for (auto _ : state) {
        state.PauseTiming();
        base.ejecuta("DELETE FROM DET");
        state.ResumeTiming();
        datos::Transaccion tr(base);
        for (int i = 0; i < n; ++i)
            if (!sentencias::EjecutaSQL(base, sql,
                                        {6, ruc(i), QString("2018"), QString("0KZO"), 0, casilla(i),
                                         valor(i), QString("01"), 1, QString("000001")}))
                state.SkipWithError("fila no escrita");
        tr.confirma();
    }
    if (base.escalar("SELECT count(*) FROM DET").toInt() != n)
        state.SkipWithError("cuenta de filas errada");
    state.SetItemsProcessed(state.iterations() * n);
}

// The floor as one writes it by hand: the connection opened as the programs
// open it, the statement prepared once, the constant columns bound once, each
// row's texts bound without a copy from buffers that outlive the step.
void DetallePiso(benchmark::State& state) {
    QTemporaryDir dir;
    sqlite3* db = piso::Abre(dir.filePath("bench.db"), true);
    Comprueba(db, sqlite3_exec(db, esquema::sqlCrea(det()).toUtf8().constData(), nullptr, nullptr,
                               nullptr));
    sqlite3_stmt* st = nullptr;
    Comprueba(db, sqlite3_prepare_v2(db, inserta("INSERT OR IGNORE").toUtf8().constData(), -1, &st,
                                     nullptr));
    sqlite3_bind_int(st, 1, 6);
    sqlite3_bind_text(st, 3, "2018", 4, SQLITE_STATIC);
    sqlite3_bind_text(st, 4, "0KZO", 4, SQLITE_STATIC);
    sqlite3_bind_int(st, 5, 0);
    sqlite3_bind_text(st, 8, "01", 2, SQLITE_STATIC);
    sqlite3_bind_int(st, 9, 1);
    sqlite3_bind_text(st, 10, "000001", 6, SQLITE_STATIC);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Comprueba(db, sqlite3_exec(db, "DELETE FROM DET", nullptr, nullptr, nullptr));
        state.ResumeTiming();
        Comprueba(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        for (int i = 0; i < n; ++i) {
            const QByteArray r = ruc(i).toUtf8(), c = casilla(i).toUtf8(), v = valor(i).toUtf8();
            piso::EnlazaEstatico(st, 2, r);
            piso::EnlazaEstatico(st, 6, c);
            piso::EnlazaEstatico(st, 7, v);
            Comprueba(db, sqlite3_step(st));
            sqlite3_reset(st);
        }
        Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * n);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(Detalle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(DetallePiso)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
