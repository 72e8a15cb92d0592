// The register row editors' accept over a large working table.
//
// AceptaAlquiler/N: a property rental accepted through the rentals dialog's
// accept (its checks, the repeated-address test over the N rentals already
// in TMPFKZAALQUILER, the write and the clearing for the next rental), the
// dialog offscreen and never shown. The row written is taken out again
// between runs, outside the timing, so that every run sees N rows.
// AceptaAlquilerPiso/N: plain sqlite3 reading the address columns of the
// same N rows, each value touched.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <memory>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/detalles/contrapartes/direccion.h"
#include "formulario/detalles/contrapartes/frmdetallealquileres.h"
#include "formulario/shell/estado.h"
#include "generador.h"
#include "pareja.h"
#include "piso.h"
#include "suite/datos_demo.h"

namespace {

const QString kRuc = "20100070970";
const char* const kDirecciones =
    "SELECT cod_ubigeo, tip_zona, tip_via, des_zona, des_via, numero, kilometro, manzana, "
    "interior, departamento, lote FROM TMPFKZAALQUILER WHERE correl_pred IS NOT ?";

struct Suite {
    generador::Suite g;
    mensajes::GrabadoraInstalada grabadora;
    int filas = -1;

    Suite() { suite::EscribeDatosSuite(g.base()); }
    datos::Base& base() { return g.base(); }

    // n imported rentals of the declaration, correlatives 0 to n - 1, each
    // at an address of its own (every column its row's value).
    void llena(int n) {
        if (filas == n) return;
        base().ejecuta("DELETE FROM TMPFKZAALQUILER");
        generador::Llena(base(), "TMPFKZAALQUILER", n, generador::Suite::dueno(kRuc));
        filas = n;
    }
};

std::unique_ptr<Suite> g_suite;

Suite& suite() {
    if (!g_suite) g_suite = std::make_unique<Suite>();
    return *g_suite;
}

int Item(controles::ListaDesplegable* l, const QString& codigo) {
    for (int i = 0; i < l->ListCount(); ++i)
        if (texto::Trim(texto::Left(l->List(i), 2)) == codigo) return i;
    return -1;
}

// A property rental typed into the dialog, at an address no row has.
void Escribe(detalles::frmDetalleAlquileres& v) {
    v.CmbTipDoc245->setListIndex(Item(v.CmbTipDoc245, "06"));
    v.txtNumDoc->setText("20600000005");
    v.txtMontoAnual->setText("2400");
    (*v.optbien)[2]->setValue(true);
    detalles::Direccion& d = *v.direccion;
    (*d.txtValor)[106]->setText("150122");
    d.cbocasilla.at(107)->setListIndex(Item(d.cbocasilla.at(107), "01"));
    (*d.txtValor)[108]->setText("LOS PINOS");
    d.cbocasilla.at(109)->setListIndex(Item(d.cbocasilla.at(109), "02"));
    (*d.txtValor)[110]->setText("CALLE NUEVA");
    (*d.txtValor)[111]->setText("7");
}

void AceptaAlquiler(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    s.llena(n);
    datos::Base& b = s.base();
    const QString correl = QString::number(n);
    detalles::frmDetalleAlquileres v;
    v.Contexto.RucDeclarante = kRuc;
    v.Contexto.Accion = 1;
    v.CorrelPredio = correl;
    if (!v.Carga()) {
        state.SkipWithError("the dialog did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        b.ejecuta("DELETE FROM TMPFKZAALQUILER WHERE correl_pred = ?", {n});
        v.CorrelPredio = correl;
        Escribe(v);
        s.grabadora->limpia();
        state.ResumeTiming();
        const bool ok = v.Acepta();
        if (!ok || !s.grabadora->textos().isEmpty() || !v.txtNumDoc->Text().isEmpty()) {
            state.SkipWithError(
                ("not accepted: " + s.grabadora->textos().join("|")).toStdString().c_str());
            break;
        }
    }
    b.ejecuta("DELETE FROM TMPFKZAALQUILER WHERE correl_pred >= ?", {n});
    state.SetItemsProcessed(state.iterations() * n);
}

void AceptaAlquilerPiso(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    s.llena(n);
    sqlite3* db = nullptr;
    piso::Comprueba(db, sqlite3_open_v2(QFile::encodeName(s.g.suite.archivoBase()).constData(), &db,
                                        SQLITE_OPEN_READONLY, nullptr));
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* lee = nullptr;
    piso::Comprueba(db, sqlite3_prepare_v2(db, kDirecciones, -1, &lee, nullptr));
    for (auto _ : state) {
        sqlite3_bind_int64(lee, 1, n);
        int leidas = 0;
        while (sqlite3_step(lee) == SQLITE_ROW) {
            for (int c = 0; c < 11; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(lee, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(lee, c));
            }
            ++leidas;
        }
        sqlite3_reset(lee);
        if (leidas != n) {
            state.SkipWithError("rows not read");
            break;
        }
    }
    sqlite3_finalize(lee);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

int main(int argc, char** argv) {
    return pareja::Corre(argc, argv, "AceptaAlquiler", AceptaAlquiler, AceptaAlquilerPiso,
                         {1000, 65532}, [] { g_suite.reset(); });
}
