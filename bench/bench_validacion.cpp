// The participation check of the collaboration contracts, the validation's
// heaviest query loop: a declaration with n contracts of three participants
// each, through the rule's own queries and, as the floor, through plain
// sqlite3 running the same sums in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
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

void ValidaContratos(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Contratos c(n);
    datos::Base base(c.ruta);
    const auto ctx = esquema::ContextoDeclaracion::Para(base, kRuc, "2018", "0KZO");
    qsizetype fallos = 0;
    for (auto _ : state) fallos = declaracion::validacion::ContratosSinCien(ctx).size();
    if (fallos != n / 10) state.SkipWithError("wrong number of failing contracts");
    state.SetItemsProcessed(state.iterations() * n);
}

void ValidaContratosPiso(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Contratos c(n);
    sqlite3* db = nullptr;
    Comprueba(db, sqlite3_open(c.ruta.toUtf8().constData(), &db));
    sqlite3_stmt* cab = nullptr;
    sqlite3_stmt* suma = nullptr;
    Comprueba(db, sqlite3_prepare_v2(db,
                                     "SELECT cod_contrato FROM TMPFKZACOLCAB WHERE tip_doc_d = 6 "
                                     "AND doc_id_d = ? AND periodo = ? AND formulario = ?",
                                     -1, &cab, nullptr));
    Comprueba(db, sqlite3_prepare_v2(db,
                                     "SELECT cod_contrato, SUM(CAST(por_participacion AS REAL)) "
                                     "FROM TMPFKZACOLDET WHERE tip_doc_d = 6 AND doc_id_d = ? AND "
                                     "periodo = ? AND formulario = ? AND cod_contrato = ? "
                                     "GROUP BY cod_contrato",
                                     -1, &suma, nullptr));
    int fallos = 0;
    for (auto _ : state) {
        fallos = 0;
        Comprueba(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
        sqlite3_reset(cab);
        for (int i : {1, 2, 3}) {
            const char* v = i == 1 ? kRuc : i == 2 ? "2018" : "0KZO";
            sqlite3_bind_text(cab, i, v, -1, SQLITE_STATIC);
            sqlite3_bind_text(suma, i, v, -1, SQLITE_STATIC);
        }
        while (sqlite3_step(cab) == SQLITE_ROW) {
            sqlite3_reset(suma);
            sqlite3_bind_text(suma, 4, reinterpret_cast<const char*>(sqlite3_column_text(cab, 0)),
                              -1, SQLITE_TRANSIENT);
            if (sqlite3_step(suma) != SQLITE_ROW || sqlite3_column_double(suma, 1) != 100) ++fallos;
        }
        Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    sqlite3_finalize(cab);
    sqlite3_finalize(suma);
    sqlite3_close(db);
    if (fallos != n / 10) state.SkipWithError("wrong number of failing contracts");
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(ValidaContratos)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidaContratosPiso)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
