// The box assistants' saves, without their windows.
//
// GrabaAnexo/N: the annex of additions storing N lines (N up to 50, its
// lines), each with an amount: the delete of the annex's box ranges of the
// declaration and the rows through the box-row writer, in one all-or-nothing
// operation, on a declaration that also holds 500 rows of other boxes.
// GrabaAnexoPiso/N: plain sqlite3 doing the same range delete and N prepared
// inserts of finished rows in one transaction.
//
// GrabaPerdidas/33: box 108's assistant storing its 32 loss-year boxes and
// box 781 in TMPFKZEDET (the delete of the 32 boxes and the rows through the
// box-row writer), in one all-or-nothing operation, among 500 rows of other
// boxes. GrabaPerdidasPiso/33: plain sqlite3 deleting the same 33 boxes and
// inserting them as finished rows in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <memory>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/texto/texto.h"
#include "formulario/detalles/adiciones/anexo_lineas.h"
#include "formulario/detalles/asistentes/perdidas.h"
#include "generador.h"
#include "pareja.h"
#include "piso.h"

namespace {

const QString kRuc = "20100000001";

struct Suite {
    generador::Suite g;

    Suite() {
        // The rest of the declaration: boxes outside every annex range and
        // outside the loss years.
        datos::TodoONada op(g.base());
        for (int i = 0; i < 500; ++i) {
            datos::Fila f = generador::Suite::dueno(kRuc);
            f.pon("casilla", QString::number(i < 400 ? 100 + i : 400 + i));
            f.pon("i_valor", QString::number(i));
            f.pon("idcasilla", "01");
            f.pon("cnumero", "000000");
            esquema::inserta(g.base(), "DET", f);
            f.pon("casilla", QString::number(i < 400 ? 100 + i : 500 + i));
            f.pon("semana", 0);
            f.pon("estado", 0);
            esquema::inserta(g.base(), "TMPFKZEDET", f);
        }
        op.confirma();
    }
    datos::Base& base() { return g.base(); }
};

std::unique_ptr<Suite> g_suite;

Suite& suite() {
    if (!g_suite) g_suite = std::make_unique<Suite>();
    return *g_suite;
}

// The first n lines of the annex of additions in its write order, each with
// an amount of its own as the line shows it ("1,500").
detalles::anexos::Textos Lineas(int n) {
    detalles::anexos::Textos r;
    const auto& orden = detalles::anexos::Adiciones().ordenGrabacion;
    for (int i = 0; i < n && i < int(orden.size()); ++i)
        r[orden[size_t(i)]] = texto::Format(1000.0 * (i + 1) + 500, "####,###,###,##0");
    return r;
}

void GrabaAnexo(benchmark::State& state) {
    Suite& s = suite();
    const int n = int(state.range(0));
    const detalles::anexos::Textos lineas = Lineas(n);
    for (auto _ : state) {
        datos::TodoONada op(s.base());
        detalles::anexos::GrabaLineas(s.base(), detalles::anexos::Adiciones(), kRuc, "2018", "0KZO",
                                      lineas);
        op.confirma();
    }
    const int filas =
        s.base().escalar("SELECT count(*) FROM DET WHERE doc_id_d = ?", {kRuc}).toInt();
    if (filas != 500 + n) state.SkipWithError("rows not written");
    state.SetItemsProcessed(state.iterations() * n);
}

void GrabaAnexoPiso(benchmark::State& state) {
    Suite& s = suite();
    const int n = int(state.range(0));
    sqlite3* db = nullptr;
    piso::Comprueba(db, sqlite3_open(QFile::encodeName(s.g.suite.archivoBase()).constData(), &db));
    sqlite3_busy_timeout(db, 5000);
    const char* borra =
        "DELETE FROM DET WHERE doc_id_d = ?1 AND tip_doc_d = 6 AND periodo = '2018' AND "
        "formulario = '0KZO' AND (CAST(casilla AS INTEGER) BETWEEN 520 AND 546 OR "
        "CAST(casilla AS INTEGER) = 590 OR CAST(casilla AS INTEGER) BETWEEN 727 AND 742 OR "
        "CAST(casilla AS INTEGER) BETWEEN 744 AND 749)";
    const char* inserta =
        "INSERT INTO DET (tip_doc_d, doc_id_d, periodo, formulario, casilla, i_valor, idcasilla, "
        "cnumero) VALUES (6, ?1, '2018', '0KZO', ?2, ?3, '01', ?4)";
    sqlite3_stmt* b = nullptr;
    sqlite3_stmt* i = nullptr;
    piso::Comprueba(db, sqlite3_prepare_v2(db, borra, -1, &b, nullptr));
    piso::Comprueba(db, sqlite3_prepare_v2(db, inserta, -1, &i, nullptr));
    std::vector<QByteArray> casillas, valores;
    for (const auto& [linea, texto] : Lineas(n)) {
        casillas.push_back(
            QByteArray::number(detalles::anexos::Adiciones().deLinea(linea)->casilla));
        valores.push_back(texto.toUtf8().replace(",", ""));
    }
    const QByteArray ruc = kRuc.toUtf8();
    for (auto _ : state) {
        piso::Comprueba(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        sqlite3_bind_text(b, 1, ruc.constData(), int(ruc.size()), SQLITE_STATIC);
        piso::Ejecuta(db, b);
        for (size_t k = 0; k < casillas.size(); ++k) {
            sqlite3_bind_text(i, 1, ruc.constData(), int(ruc.size()), SQLITE_STATIC);
            sqlite3_bind_text(i, 2, casillas[k].constData(), int(casillas[k].size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(i, 3, valores[k].constData(), int(valores[k].size()), SQLITE_STATIC);
            sqlite3_bind_text(i, 4, "000000", 6, SQLITE_STATIC);
            piso::Ejecuta(db, i);
        }
        piso::Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    sqlite3_finalize(b);
    sqlite3_finalize(i);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

// The loss years as box 108's assistant holds them ("1,500").
detalles::perdidas::Textos Perdidas() {
    detalles::perdidas::Textos t;
    for (int i = 0; i < detalles::perdidas::kCajas; ++i)
        t[size_t(i)] = texto::Format(1000.0 * (i + 1) + 500, "#,###,###,##0");
    return t;
}

void GrabaPerdidas(benchmark::State& state) {
    Suite& s = suite();
    const detalles::perdidas::Textos t = Perdidas();
    const esquema::ClaveDeclaracion clave{kRuc, "2018", "0KZO", {}};
    for (auto _ : state) {
        datos::TodoONada op(s.base());
        detalles::perdidas::Graba(s.base(), clave, t, detalles::perdidas::Sistema::B);
        op.confirma();
    }
    const int filas =
        s.base().escalar("SELECT count(*) FROM TMPFKZEDET WHERE doc_id_d = ?", {kRuc}).toInt();
    if (filas != 500 + int(state.range(0))) state.SkipWithError("rows not written");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void GrabaPerdidasPiso(benchmark::State& state) {
    Suite& s = suite();
    sqlite3* db = nullptr;
    piso::Comprueba(db, sqlite3_open(QFile::encodeName(s.g.suite.archivoBase()).constData(), &db));
    sqlite3_busy_timeout(db, 5000);
    const char* borra =
        "DELETE FROM TMPFKZEDET WHERE doc_id_d = ?1 AND tip_doc_d = 6 AND periodo = '2018' AND "
        "formulario = '0KZO' AND (CAST(casilla AS INTEGER) BETWEEN 881 AND 899 AND "
        "CAST(casilla AS INTEGER) <> 895 OR CAST(casilla AS INTEGER) BETWEEN 861 AND 868 OR "
        "CAST(casilla AS INTEGER) BETWEEN 833 AND 838 OR CAST(casilla AS INTEGER) = 781)";
    const char* inserta =
        "INSERT INTO TMPFKZEDET (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla, "
        "i_valor, idcasilla, estado, cnumero) VALUES (6, ?1, '2018', '0KZO', 0, ?2, ?3, '01', 0, "
        "?4)";
    sqlite3_stmt* b = nullptr;
    sqlite3_stmt* i = nullptr;
    piso::Comprueba(db, sqlite3_prepare_v2(db, borra, -1, &b, nullptr));
    piso::Comprueba(db, sqlite3_prepare_v2(db, inserta, -1, &i, nullptr));
    std::vector<QByteArray> casillas, valores;
    const detalles::perdidas::Textos t = Perdidas();
    for (int k = 0; k < detalles::perdidas::kCajas; ++k) {
        casillas.push_back(detalles::perdidas::CasillaDe(k).toUtf8());
        valores.push_back(t[size_t(k)].toUtf8().replace(",", ""));
    }
    casillas.push_back("781");
    valores.push_back("1");
    const QByteArray ruc = kRuc.toUtf8();
    for (auto _ : state) {
        piso::Comprueba(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        sqlite3_bind_text(b, 1, ruc.constData(), int(ruc.size()), SQLITE_STATIC);
        piso::Ejecuta(db, b);
        for (size_t k = 0; k < casillas.size(); ++k) {
            sqlite3_bind_text(i, 1, ruc.constData(), int(ruc.size()), SQLITE_STATIC);
            sqlite3_bind_text(i, 2, casillas[k].constData(), int(casillas[k].size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(i, 3, valores[k].constData(), int(valores[k].size()), SQLITE_STATIC);
            sqlite3_bind_text(i, 4, "000000", 6, SQLITE_STATIC);
            piso::Ejecuta(db, i);
        }
        piso::Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    sqlite3_finalize(b);
    sqlite3_finalize(i);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
    // Box 108's pair beside the annex's (registered before the run starts).
    benchmark::RegisterBenchmark("GrabaPerdidas", GrabaPerdidas)
        ->Arg(33)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GrabaPerdidasPiso", GrabaPerdidasPiso)
        ->Arg(33)
        ->Unit(benchmark::kMillisecond);
    return pareja::Corre(argc, argv, "GrabaAnexo", GrabaAnexo, GrabaAnexoPiso, {50},
                         [] { g_suite.reset(); });
}
