// A credit list opened on a large working table.
//
// ListaCreditos/N: the credits list of box 136 created, loaded (the norm
// types' value list, its rows and their total), shown offscreen and closed
// with Salir, on N credit rows of TMPFKZECREDITOS under casilla 136.
// ListaCreditosPiso/N: plain sqlite3 reading the same N rows (the list's
// columns, each value touched) and their sum, in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <memory>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/detalles/listas/frmlstdetallecredreinvers.h"
#include "formulario/shell/estado.h"
#include "generador.h"
#include "pareja.h"
#include "piso.h"

namespace {

// Times the same read twice: once through the dialog and once through sqlite3 alone. Both
// functions take their rows from one lazily built Suite, which refills the table only when the row
// count changes, so the pair runs on the same data. Each checks its own result and stops with an
// error if the list did not open cleanly or the rows read are not n. main passes both to
// pareja::Corre with the sizes 1000 and 10000.
const QString kRuc = "20100070970";

struct Suite {
    generador::Suite g;
    mensajes::GrabadoraInstalada grabadora;
    // -1 equals no row count, so the first llena fills the table.
    int filas = -1;

    datos::Base& base() { return g.base(); }
    // Replaces the whole table unless it already holds n rows: on a new suite, calls with 1000,
    // 1000 and 10000 fill it twice.
    void llena(int n) {
        if (filas == n) return;
        base().ejecuta("DELETE FROM TMPFKZECREDITOS");
        datos::Fila fijos = generador::Suite::dueno(kRuc);
        // Both readers filter on casilla 136, so each generated row must carry it.
        fijos.pon("casilla", "136");
        generador::Llena(base(), "TMPFKZECREDITOS", n, fijos);
        filas = n;
    }
};

std::unique_ptr<Suite> g_suite;

Suite& suite() {
    if (!g_suite) g_suite = std::make_unique<Suite>();
    return *g_suite;
}

void ListaCreditos(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    s.llena(n);
    for (auto _ : state) {
        // Built inside the loop, so construction and destruction are timed too.
        detalles::frmLstDetalleCredReinvers l;
        l.Contexto.RucDeclarante = kRuc;
        l.Contexto.Casilla = "136";
        l.show();
        // Runs the events show() queued, so their cost falls within the iteration.
        QApplication::processEvents();
        if (!l.isVisible() || l.lblTotal->Caption().isEmpty() || !s.grabadora->textos().isEmpty()) {
            state.SkipWithError(("the list did not open: " + s.grabadora->textos().join("|"))
                                    .toStdString()
                                    .c_str());
            break;
        }
        l.Salir();
        benchmark::DoNotOptimize(l.Contexto.Resultado);
    }
    // Counts rows, not openings: 50 iterations at n = 1000 give 50,000 items.
    state.SetItemsProcessed(state.iterations() * n);
}

void ListaCreditosPiso(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    s.llena(n);
    sqlite3* db = nullptr;
    piso::Comprueba(db, sqlite3_open_v2(QFile::encodeName(s.g.suite.archivoBase()).constData(), &db,
                                        SQLITE_OPEN_READONLY, nullptr));
    // Waits up to five seconds for another connection's lock instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    const char* filas =
        "SELECT tip_norma, num_norma, correl_norma, mto_credito, det_credito FROM "
        "TMPFKZECREDITOS WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = '2018' AND "
        "formulario = '0KZO' AND casilla = '136'";
    const char* suma =
        "SELECT sum(mto_credito) FROM TMPFKZECREDITOS WHERE tip_doc_d = 6 AND doc_id_d = ? AND "
        "periodo = '2018' AND formulario = '0KZO' AND casilla = '136'";
    sqlite3_stmt* lee = nullptr;
    sqlite3_stmt* total = nullptr;
    piso::Comprueba(db, sqlite3_prepare_v2(db, filas, -1, &lee, nullptr));
    piso::Comprueba(db, sqlite3_prepare_v2(db, suma, -1, &total, nullptr));
    for (auto _ : state) {
        piso::Comprueba(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
        piso::EnlazaTexto(lee, 1, kRuc);
        piso::EnlazaTexto(total, 1, kRuc);
        int leidas = 0;
        // An error ends this loop just as the last row does; the count check below catches a short
        // read.
        while (sqlite3_step(lee) == SQLITE_ROW) {
            for (int c = 0; c < 5; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(lee, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(lee, c));
            }
            ++leidas;
        }
        // A stepped statement must be reset before the next iteration can bind it again.
        sqlite3_reset(lee);
        if (sqlite3_step(total) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_double(total, 0));
        sqlite3_reset(total);
        piso::Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        if (leidas != n) {
            state.SkipWithError("rows not read");
            break;
        }
    }
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    sqlite3_finalize(lee);
    sqlite3_finalize(total);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

int main(int argc, char** argv) {
    return pareja::Corre(argc, argv, "ListaCreditos", ListaCreditos, ListaCreditosPiso,
                         {1000, 10000}, [] { g_suite.reset(); });
}
