// The detail lists opened on a large working table.
//
// ListaDetalle/N: the donations list of box 227 opened on the N rows of the
// declaration in TMPFKZIDONAC (its load: the grid's value lists from PARAM,
// the data control's count and first block, the sum of the amounts) and
// painted offscreen, its total checked. ListaDetallePiso/N: plain sqlite3
// reading the same rows, every column of each, and the sum of their
// amounts, in one transaction.
//
// ListaCreditos/N: the credits list of box 136 created, loaded (the norm
// types' value list, its rows and their total), shown offscreen and closed
// with Salir, on N credit rows of TMPFKZECREDITOS under casilla 136.
// ListaCreditosPiso/N: plain sqlite3 reading the same N rows (the list's
// columns, each value touched) and their sum, in one transaction.
//
// ListaCasillaEF/N: the counterparts list of box 301 opened on N rows of
// TMPFKXECASEF (the document types' value list, the rows, the sum of the
// balances) and painted offscreen, its total checked. ListaCasillaEFPiso/N:
// plain sqlite3 reading the same rows, every column of each, and the sum of
// their balances, in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <memory>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/detalles/estados/frmasiscasillasef.h"
#include "formulario/detalles/listas/frmlstdetallecredreinvers.h"
#include "formulario/detalles/registros/frmlistdetdonaciones.h"
#include "formulario/shell/estado.h"
#include "generador.h"
#include "pareja.h"
#include "piso.h"

namespace donaciones {
namespace {

const QString kRuc = "20100070970";
const char* const kFilas =
    "SELECT tip_doc_d, doc_id_d, periodo, formulario, tip_documento, num_documento, "
    "des_nom_razon, fec_donacion, strftime('%d/%m/%Y', fec_donacion) AS fecha, mto_donacion, "
    "tip_donacion, tip_modalidad FROM TMPFKZIDONAC WHERE tip_doc_d = 6 AND doc_id_d = ? AND "
    "periodo = '2018' AND formulario = '0KZO'";

struct Suite {
    generador::Suite g;
    mensajes::GrabadoraInstalada grabadora;
    int filas = -1;
    double suma = 0;

    datos::Base& base() { return g.base(); }

    // n donations of the declaration, amount i each.
    void llena(int n) {
        if (filas == n) return;
        base().ejecuta("DELETE FROM TMPFKZIDONAC");
        generador::Llena(base(), "TMPFKZIDONAC", n, generador::Suite::dueno(kRuc));
        suma = 0;
        for (int i = 0; i < n; ++i) suma += i;
        filas = n;
    }
};

std::unique_ptr<Suite> g_suite;

Suite& suite() {
    if (!g_suite) g_suite = std::make_unique<Suite>();
    return *g_suite;
}

void ListaDetalle(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    s.llena(n);
    const QString esperado = texto::Format(s.suma, "##,###,###,###,##0");
    for (auto _ : state) {
        detalles::frmListDetDonaciones l;
        l.Contexto.RucDeclarante = kRuc;
        if (!l.Carga()) {
            state.SkipWithError("the list did not load");
            break;
        }
        l.resize(900, 400);
        l.show();
        benchmark::DoNotOptimize(l.grab());  // the visible rows painted
        if (l.dtaLista->RecordCount() != n || l.txtTotalDonaciones->Text() != esperado) {
            state.SkipWithError("rows or total not shown");
            break;
        }
        l.hide();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ListaDetallePiso(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    s.llena(n);
    sqlite3* db = nullptr;
    piso::Comprueba(db, sqlite3_open_v2(QFile::encodeName(s.g.suite.archivoBase()).constData(), &db,
                                        SQLITE_OPEN_READONLY, nullptr));
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* lee = nullptr;
    piso::Comprueba(db, sqlite3_prepare_v2(db, kFilas, -1, &lee, nullptr));
    const QByteArray ruc = kRuc.toUtf8();
    const int columnas = sqlite3_column_count(lee);
    for (auto _ : state) {
        piso::Comprueba(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
        sqlite3_bind_text(lee, 1, ruc.constData(), int(ruc.size()), SQLITE_STATIC);
        int leidas = 0;
        double suma = 0;
        while (sqlite3_step(lee) == SQLITE_ROW) {
            for (int c = 0; c < columnas; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(lee, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(lee, c));
            }
            suma += sqlite3_column_double(lee, 9);
            ++leidas;
        }
        sqlite3_reset(lee);
        piso::Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        benchmark::DoNotOptimize(suma);
        if (leidas != n || suma != s.suma) {
            state.SkipWithError("rows or sum not read");
            break;
        }
    }
    sqlite3_finalize(lee);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

// ---- the financial-statement counterparts

const char* const kFilasEF =
    "SELECT * FROM TMPFKXECASEF WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = '2018' AND "
    "formulario = '0KZO' AND Casilla = '301'";

// n counterparts of box 301, balance i each; their sum.
double LlenaEF(datos::Base& base, int n) {
    static int filas = -1;
    if (filas != n) {
        base.ejecuta("DELETE FROM TMPFKXECASEF");
        base.ejecuta(
            "INSERT INTO TMPFKXECASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, Casilla, "
            "tipo_doc, nro_doc, tipo_des, des_nom_razon, des_razon, saldo, cnumero) "
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
            "SELECT 6, ?, '2018', '0KZO', 0, '301', 6, printf('%011d', i), '0', "
            "'EMPRESA ' || i, 'EMPRESA ' || i, CAST(i AS TEXT), '000000' FROM n",
            {n, kRuc});
        filas = n;
    }
    return double(n) * (n - 1) / 2;
}

void ListaCasillaEF(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    const QString esperado = texto::Format(LlenaEF(s.base(), n), "##,###,###,###,##0");
    for (auto _ : state) {
        detalles::frmAsisCasillasEF l;
        l.Contexto.RucDeclarante = kRuc;
        l.Contexto.Casilla = "301";
        if (!l.Carga()) {
            state.SkipWithError("the list did not load");
            break;
        }
        l.resize(760, 400);
        l.show();
        benchmark::DoNotOptimize(l.grab());  // the visible rows painted
        if (l.dtaLista->RecordCount() != n || l.TxtTotalImp->Text() != esperado ||
            l.grdLista->TextoCelda(0, 5).trimmed() == "6") {
            state.SkipWithError("rows, type names or total not shown");
            break;
        }
        l.hide();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ListaCasillaEFPiso(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    const double esperada = LlenaEF(s.base(), n);
    sqlite3* db = nullptr;
    piso::Comprueba(db, sqlite3_open_v2(QFile::encodeName(s.g.suite.archivoBase()).constData(), &db,
                                        SQLITE_OPEN_READONLY, nullptr));
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* lee = nullptr;
    piso::Comprueba(db, sqlite3_prepare_v2(db, kFilasEF, -1, &lee, nullptr));
    const QByteArray ruc = kRuc.toUtf8();
    const int columnas = sqlite3_column_count(lee);
    int saldo = 0;
    while (saldo < columnas && QByteArray(sqlite3_column_name(lee, saldo)) != "saldo") ++saldo;
    for (auto _ : state) {
        piso::Comprueba(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
        sqlite3_bind_text(lee, 1, ruc.constData(), int(ruc.size()), SQLITE_STATIC);
        int leidas = 0;
        double suma = 0;
        while (sqlite3_step(lee) == SQLITE_ROW) {
            for (int c = 0; c < columnas; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(lee, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(lee, c));
            }
            suma += sqlite3_column_double(lee, saldo);
            ++leidas;
        }
        sqlite3_reset(lee);
        piso::Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        benchmark::DoNotOptimize(suma);
        if (leidas != n || suma != esperada) {
            state.SkipWithError("rows or sum not read");
            break;
        }
    }
    sqlite3_finalize(lee);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace
}  // namespace donaciones

namespace creditos {
namespace {

const QString kRuc = "20100070970";

struct Suite {
    generador::Suite g;
    mensajes::GrabadoraInstalada grabadora;
    int filas = -1;

    datos::Base& base() { return g.base(); }
    void llena(int n) {
        if (filas == n) return;
        base().ejecuta("DELETE FROM TMPFKZECREDITOS");
        datos::Fila fijos = generador::Suite::dueno(kRuc);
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
        detalles::frmLstDetalleCredReinvers l;
        l.Contexto.RucDeclarante = kRuc;
        l.Contexto.Casilla = "136";
        l.show();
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
    state.SetItemsProcessed(state.iterations() * n);
}

void ListaCreditosPiso(benchmark::State& state) {
    Suite& s = suite();
    const int n = static_cast<int>(state.range(0));
    s.llena(n);
    sqlite3* db = nullptr;
    piso::Comprueba(db, sqlite3_open_v2(QFile::encodeName(s.g.suite.archivoBase()).constData(), &db,
                                        SQLITE_OPEN_READONLY, nullptr));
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
        while (sqlite3_step(lee) == SQLITE_ROW) {
            for (int c = 0; c < 5; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(lee, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(lee, c));
            }
            ++leidas;
        }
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
    sqlite3_finalize(lee);
    sqlite3_finalize(total);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace
}  // namespace creditos

int main(int argc, char** argv) {
    return pareja::Corre(
        argc, argv,
        {{"ListaDetalle", donaciones::ListaDetalle, donaciones::ListaDetallePiso, {1000, 10000}},
         {"ListaCreditos", creditos::ListaCreditos, creditos::ListaCreditosPiso, {1000, 10000}},
         {"ListaCasillaEF", donaciones::ListaCasillaEF, donaciones::ListaCasillaEFPiso, {10000}}},
        [] {
            donaciones::g_suite.reset();
            creditos::g_suite.reset();
        });
}
