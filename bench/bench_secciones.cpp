// Answering "No" to a section question whose working table holds N rows of
// the declaration (impairment section, the user confirming): the rows are
// counted, deleted in one all-or-nothing run and the grid read again,
// through the declaration form (offscreen). The floor is plain sqlite3
// deleting the same rows in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <memory>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/esquema/clave.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"
#include "generador.h"
#include "pareja.h"
#include "piso.h"
#include "pruebas/suite_prueba.h"

namespace {

const esquema::ClaveDeclaracion kClave{"20100000001", "2018", "0KZO", ""};

// Answers every box with its default (Yes for the section's question).
class Callado : public mensajes::Servicio {
public:
    mensajes::Respuesta muestra(const mensajes::Caja& c) override {
        if (qEnvironmentVariableIsSet("BENCH_MENSAJES")) qWarning("%s", qPrintable(c.texto));
        return c.respuestaDefecto();
    }
};

struct Suite {
    generador::Suite g;  // the installed suite, the shell's state pointed at it
    pruebas::SuitePrueba& suite = g.suite;
    std::unique_ptr<declaracion::FrmKXI> form;

    Suite() {
        mensajes::instala(std::make_unique<Callado>());
        form = std::make_unique<declaracion::FrmKXI>();
        form->Contexto.RucDeclarante = kClave.docId;
    }

    // The section on, with n rows of the declaration shown in its grid.
    void llena(int n) {
        (*form->Opciones("OptDesmedros"))[1]->setValue(true);
        datos::Base& b = suite.base();
        datos::Transaccion tr(b);
        b.ejecuta("DELETE FROM TMPFKXEDESMEDROS");
        for (int i = 0; i < n; ++i)
            b.ejecuta(
                "INSERT INTO TMPFKXEDESMEDROS (tip_doc_d, doc_id_d, periodo, formulario, "
                "num_corr_desm, ind_destruccion, tip_documento, num_documento, id_juzg_paz) "
                "VALUES (6, ?, '2018', '0KZO', ?, 1, 6, ?, 'J')",
                {kClave.docId, i, QString::number(10000000 + i)});
        tr.confirma();
        comunes::RefrescaData(*form->Datos("dtaDesmedros"), "SELECT * FROM TMPFKXEDESMEDROS",
                              *form->Control<controles::GrillaDatos>("grdDesmedros"));
    }
    int filas() { return suite.base().escalar("SELECT COUNT(*) FROM TMPFKXEDESMEDROS").toInt(); }
};

std::unique_ptr<Suite> g_suite;

Suite& suite() {
    if (!g_suite) g_suite = std::make_unique<Suite>();
    return *g_suite;
}

void ApagaSeccion(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        s.llena(n);
        state.ResumeTiming();
        (*s.form->Opciones("OptDesmedros"))[0]->setValue(true);
        state.PauseTiming();
        if (s.filas() != 0 || s.form->Datos("dtaDesmedros")->RecordCount() != 0) {
            state.SkipWithError("rows left");
            return;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ApagaSeccionPiso(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    sqlite3* db = nullptr;
    piso::Comprueba(db, sqlite3_open_v2(QFile::encodeName(s.suite.archivoBase()).constData(), &db,
                                        SQLITE_OPEN_READWRITE, nullptr));
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* borra = nullptr;
    const QString sql = "DELETE FROM TMPFKXEDESMEDROS WHERE " + kClave.condicion();
    piso::Comprueba(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &borra, nullptr));
    for (auto _ : state) {
        state.PauseTiming();
        s.llena(n);
        state.ResumeTiming();
        piso::Comprueba(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        sqlite3_bind_int(borra, 1, kClave.tipDoc);
        piso::EnlazaTexto(borra, 2, kClave.docId);
        piso::EnlazaTexto(borra, 3, kClave.periodo);
        piso::EnlazaTexto(borra, 4, kClave.formulario);
        piso::Ejecuta(db, borra);
        piso::Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        state.PauseTiming();
        if (s.filas() != 0) {
            state.SkipWithError("rows left");
            break;
        }
        state.ResumeTiming();
    }
    sqlite3_finalize(borra);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

int main(int argc, char** argv) {
    return pareja::Corre(argc, argv, "ApagaSeccion", ApagaSeccion, ApagaSeccionPiso, {1000, 10000},
                         [] {
                             g_suite.reset();  // the form goes while the application still stands
                         });
}
