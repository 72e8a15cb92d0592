// Importing a trial balance of N lines, one per account of a chart of N
// accounts: file checks, line checks against the chart, the derived columns
// and the replacement of TMPFKZABALANCE in one transaction. The floor is
// plain sqlite3 replacing the same rows in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/balance/importacion_balance.h"

namespace {

QString Codigo(int i) { return QString::number(100000 + i); }
// Balance-sheet and results accounts in turn; the last one the result account.
QString Tipo(int i, int n) { return i == n - 1 ? "9" : (i % 2 ? "2" : "1"); }

QString Linea(int i, int n) {
    const QString m = QString::number(1000 + i);
    if (Tipo(i, n) == "1") return Codigo(i) + "|" + m + "||" + m + "|25|3||||";
    return Codigo(i) + "|||" + m + "|25|3||7||";
}

struct Suite {
    QTemporaryDir dir;
    QString base = dir.filePath("bench.db");
    QString archivo = dir.filePath("0KZO201000000012018.TXT");
    QString errores = dir.filePath("0KZO201000000012018.Err");

    explicit Suite(int n) {
        datos::Base b(base, true);
        esquema::creaNucleo(b);
        for (const esquema::Tabla* t : esquema::tablasFormulario()) esquema::creaSiFalta(b, *t);
        datos::Transaccion t(b);
        for (int i = 0; i < n; ++i)
            b.ejecuta(
                "INSERT INTO FKYABALCUEN (formulario, plan, codigo, descrip, indica) VALUES "
                "('0KZO', '2', ?, ?, ?)",
                {Codigo(i), "Cuenta numero " + QString::number(i), Tipo(i, n)});
        t.confirma();
        texto::Archivo1252 f;
        if (!f.abre(archivo)) throw std::runtime_error("archivo");
        for (int i = 0; i < n; ++i) f.escribeLinea(Linea(i, n));
        f.cierra();
    }
};

void ImportaBalance(benchmark::State& state) {
    const int n = int(state.range(0));
    Suite s(n);
    datos::Base b(s.base);
    const balance::OpcionesImportacion o{s.archivo, s.errores,     "0KZO",    "2",
                                         "2018",    "20100000001", "EMPRESA", {}};
    for (auto _ : state) {
        const balance::ResultadoImportacion r = balance::ImportaBalance(b, o);
        if (r.transferidos != n) state.SkipWithError("lines refused");
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ImportaBalancePiso(benchmark::State& state) {
    const int n = int(state.range(0));
    Suite s(n);
    sqlite3* db = nullptr;
    sqlite3_open(s.base.toUtf8().constData(), &db);
    const char* sql =
        "INSERT INTO TMPFKZABALANCE (codigo, descrip, saldos_ini_d, saldos_ini_h, mov_ejerci_d, "
        "mov_ejerci_h, suma_mayor_d, suma_mayor_h, saldo_deudor, saldo_acreed, tran_cance_d, "
        "tran_cance_h, cuenta_bal_a, cuenta_bal_p, result_nat_p, result_nat_g, impli_niif_d, "
        "impli_niif_h) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
        "?16, ?17, ?18)";
    std::vector<QByteArray> codigos, descrips, montos;
    for (int i = 0; i < n; ++i) {
        codigos.push_back(Codigo(i).toUtf8());
        descrips.push_back(("Cuenta numero " + QString::number(i)).toUtf8());
        montos.push_back(QByteArray::number(1000 + i));
    }
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM TMPFKZABALANCE;", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        for (int i = 0; i < n; ++i) {
            sqlite3_bind_text(st, 1, codigos[i].constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, descrips[i].constData(), -1, SQLITE_STATIC);
            for (int c = 3; c <= 18; ++c)
                sqlite3_bind_text(st, c, montos[i].constData(), -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(ImportaBalance)->Arg(1285)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportaBalancePiso)->Arg(1285)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
