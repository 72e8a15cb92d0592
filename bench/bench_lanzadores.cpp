// A section's "&Nuevo" whose row dialog closes at once, over N rows of the
// declaration (impairment section): the dispatcher opens the stand-in dialog,
// then the section's data control reads the N rows again and the grid is
// repainted, through the declaration form (offscreen). The floor is plain
// sqlite3 counting the rows and reading the first block, as the data
// control does.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <memory>

#include "comun/datos/datos.h"
#include "comun/esquema/clave.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/ventana.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "generador.h"
#include "pareja.h"
#include "piso.h"
#include "pruebas/suite_prueba.h"

namespace {

const esquema::ClaveDeclaracion kClave{"20100000001", "2018", "0KZO", ""};
const char* const kFuente = "SELECT * FROM TMPFKXEDESMEDROS";
int g_dialogos = 0;  // row dialogs created

struct Suite {
    generador::Suite g;  // the installed suite, the shell's state pointed at it
    pruebas::SuitePrueba& suite = g.suite;
    std::unique_ptr<declaracion::FrmKXI> form;
    int filas = -1;

    Suite() {
        // the row dialog: closed as soon as it is shown, having written nothing
        ventanas::Registra(despachador::BuscaClave("frmDetalleDesmedros")->dialogo, [] {
            ++g_dialogos;
            return new controles::Ventana;
        });
        ventanas::EstableceMostrador([](controles::Ventana*) { return int(QDialog::Accepted); });
        form = std::make_unique<declaracion::FrmKXI>();
        form->Contexto.RucDeclarante = kClave.docId;
    }

    // n rows of the declaration, shown in the section's grid.
    void llena(int n) {
        if (filas == n) return;
        datos::Base& b = suite.base();
        datos::Transaccion tr(b);
        b.ejecuta("DELETE FROM TMPFKXEDESMEDROS");
        for (int i = 0; i < n; ++i)
            b.ejecuta(
                "INSERT INTO TMPFKXEDESMEDROS (tip_doc_d, doc_id_d, periodo, formulario, "
                "num_corr_desm, ind_destruccion, tip_documento, num_documento, id_juzg_paz, "
                "des_ape_nom, mto_desmedro) VALUES (6, ?, '2018', '0KZO', ?, 1, 6, ?, 'J', "
                "'APELLIDOS Y NOMBRES', 1250)",
                {kClave.docId, i, QString::number(10000000 + i)});
        tr.confirma();
        comunes::RefrescaData(*form->Datos("dtaDesmedros"), kFuente,
                              *form->Control<controles::GrillaDatos>("grdDesmedros"));
        filas = n;
    }
};

std::unique_ptr<Suite> g_suite;

Suite& suite() {
    if (!g_suite) g_suite = std::make_unique<Suite>();
    return *g_suite;
}

void RefrescaSeccion(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    s.llena(n);
    controles::ControlDatos* dc = s.form->Datos("dtaDesmedros");
    for (auto _ : state) {
        const int antes = g_dialogos;
        s.form->Lanzador_Click("cmdDesmedros", 0);
        if (g_dialogos != antes + 1 || dc->RecordCount() != n) {
            state.SkipWithError("no dialog, or rows not read again");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The floor does what the section's data control does on a refresh: it
// counts the rows and reads the first block (16 rows, every column by its
// type); the rest stay unread until a grid asks for them.
void RefrescaSeccionPiso(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    s.llena(n);
    sqlite3* db = piso::Abre(s.suite.archivoBase());
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* cuenta = nullptr;
    sqlite3_stmt* bloque = nullptr;
    piso::Comprueba(
        db, sqlite3_prepare_v2(db, "SELECT count(*) FROM TMPFKXEDESMEDROS", -1, &cuenta, nullptr));
    piso::Comprueba(db, sqlite3_prepare_v2(db, "SELECT * FROM TMPFKXEDESMEDROS LIMIT 16 OFFSET 0",
                                           -1, &bloque, nullptr));
    const int columnas = sqlite3_column_count(bloque);
    for (auto _ : state) {
        int filas = 0;
        if (sqlite3_step(cuenta) == SQLITE_ROW) filas = sqlite3_column_int(cuenta, 0);
        sqlite3_reset(cuenta);
        while (sqlite3_step(bloque) == SQLITE_ROW) {
            for (int c = 0; c < columnas; ++c) {
                switch (sqlite3_column_type(bloque, c)) {
                    case SQLITE_INTEGER:
                        benchmark::DoNotOptimize(sqlite3_column_int64(bloque, c));
                        break;
                    case SQLITE_FLOAT:
                        benchmark::DoNotOptimize(sqlite3_column_double(bloque, c));
                        break;
                    case SQLITE_NULL:
                        break;
                    default:
                        benchmark::DoNotOptimize(sqlite3_column_text(bloque, c));
                        benchmark::DoNotOptimize(sqlite3_column_bytes(bloque, c));
                }
            }
        }
        sqlite3_reset(bloque);
        if (filas != n) {
            state.SkipWithError("rows not counted");
            break;
        }
    }
    sqlite3_finalize(cuenta);
    sqlite3_finalize(bloque);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

int main(int argc, char** argv) {
    return pareja::Corre(argc, argv, "RefrescaSeccion", RefrescaSeccion, RefrescaSeccionPiso,
                         {1000, 10000}, [] {
                             g_suite.reset();  // the form goes while the application still stands
                             ventanas::EstableceMostrador({});
                         });
}
