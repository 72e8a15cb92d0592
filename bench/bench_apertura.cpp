// Opening a stored declaration whose registers hold N detail rows: the whole
// load of the declaration form (refill, grids, value lists, trial balance,
// finish) beside the floor, plain sqlite3 copying the same rows into the
// working tables (header registers, detail registers, boxes), reading the
// stored boxes and building the same trial balance in one transaction. CreaFormulario (no floor)
// is what the opening costs before and after its load: the form built, then shown offscreen until
// its first paint.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QEventLoop>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/copias_carga.h"
#include "formulario/shell/estado.h"
#include "generador.h"
#include "pareja.h"
#include "piso.h"
#include "pruebas/suite_prueba.h"

namespace {

using piso::Comprueba;
using piso::Ejecuta;

using esquema::Tabla;

const esquema::ClaveDeclaracion kClave{"20100000001", "2018", "0KZO", ""};

// The stored tables of the load's detail registers.
std::vector<const Tabla*> registros() {
    std::vector<const Tabla*> l;
    for (const declaracion::RegistroCarga& r : declaracion::RegistrosDetalle())
        if (r.tabla) l.push_back(&esquema::tabla(QString::fromLatin1(r.tabla)));
    return l;
}

// One installed suite, its stored registers holding n rows of the
// declaration in all, spread over them.
struct Suite {
    generador::Suite g;
    pruebas::SuitePrueba& suite = g.suite;
    int filas = -1;

    void llena(int n) {
        if (filas == n) return;
        datos::Base& base = g.base();
        const auto rs = registros();
        const int cada = n / int(rs.size()), resto = n % int(rs.size());
        for (std::size_t k = 0; k < rs.size(); ++k) {
            const Tabla& t = *rs[k];
            base.ejecuta("DELETE FROM " + esquema::ident(t.nombre));
            datos::Fila fijos = kClave.fila();
            if (t.tieneCnumero()) fijos["cnumero"] = "000000";
            generador::Llena(base, t.nombre, cada + (int(k) < resto), fijos);
        }
        filas = n;
    }
};

Suite& suite() {
    static Suite s;
    return s;
}

int filasDeTrabajo() {
    int n = 0;
    for (const Tabla* t : registros())
        n += estado::Base()
                 .abre("SELECT count(*) FROM " +
                       esquema::ident(esquema::trabajoDe(t->nombre)->nombre))
                 .valor(0)
                 .toInt();
    return n;
}

// The trial balance of a declaration without a chosen plan: the second
// plan's chart, its result account left out.
const QByteArray kPlan = "2", kResultado = "89";
const char* const kImportes[] = {"saldos_ini_d", "saldos_ini_h", "mov_ejerci_d", "mov_ejerci_h",
                                 "suma_mayor_d", "suma_mayor_h", "saldo_deudor", "saldo_acreed",
                                 "tran_cance_d", "tran_cance_h", "cuenta_bal_a", "cuenta_bal_p",
                                 "result_nat_p", "result_nat_g", "impli_niif_d", "impli_niif_h"};

int cuentasDelBalance() {
    return estado::Base().escalar("SELECT count(*) FROM TMPFKZABALANCE").toInt();
}
int cuentasDelPlan() {
    return estado::Base()
        .escalar(
            "SELECT count(*) FROM FKYABALCUEN WHERE plan = ? AND formulario = ? AND codigo "
            "<> ?",
            {QString::fromLatin1(kPlan), kClave.formulario, QString::fromLatin1(kResultado)})
        .toInt();
}

void AbreDeclaracion(benchmark::State& state) {
    Suite& s = suite();
    s.llena(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The window is built before it is opened; the opening is its load.
        // What building it left pending (polish, layout requests) is part of
        // the building: handled here, the way the load's own first yield
        // would. The load still runs every yield of its own.
        state.PauseTiming();
        auto form_ = std::make_unique<declaracion::FrmKXI>();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        state.ResumeTiming();
        declaracion::FrmKXI& form = *form_;
        form.Contexto.ModoApertura = 1;
        form.Contexto.RucDeclarante = kClave.docId;
        form.Contexto.RazonSocial = "EMPRESA";
        if (!form.Carga()) {
            state.SkipWithError("la carga falló");
            return;
        }
        state.PauseTiming();
        form_.reset();
        state.ResumeTiming();
    }
    if (filasDeTrabajo() != state.range(0)) state.SkipWithError("filas copiadas de menos");
    if (cuentasDelBalance() != cuentasDelPlan()) state.SkipWithError("balance incompleto");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Building the form and showing it; the load between the two (of the
// declaration with 1,000 rows) is timed by AbreDeclaracion.
void CreaFormulario(benchmark::State& state) {
    Suite& s = suite();
    s.llena(1000);
    for (auto _ : state) {
        auto form = std::make_unique<declaracion::FrmKXI>();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        state.PauseTiming();
        form->Contexto.ModoApertura = 1;
        form->Contexto.RucDeclarante = kClave.docId;
        form->Contexto.RazonSocial = "EMPRESA";
        if (!form->Carga()) {
            state.SkipWithError("la carga falló");
            return;
        }
        state.ResumeTiming();
        form->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

// --- the floor: plain sqlite3 ------------------------------------------------

// Whether the load's copier writes the table OR FAIL: a table without
// triggers or conflict clauses, where SQLite keeps no statement journal.
bool SinJournal(sqlite3* db, const QString& tabla) {
    sqlite3_stmt* st = nullptr;
    Comprueba(db, sqlite3_prepare_v2(db,
                                     "SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE tbl_name = "
                                     "?1 COLLATE NOCASE AND (type = 'trigger' OR sql LIKE "
                                     "'%conflict%'))",
                                     -1, &st, nullptr));
    const QByteArray t = tabla.toUtf8();
    piso::EnlazaEstatico(st, 1, t);
    Comprueba(db, sqlite3_step(st));
    const bool salta = sqlite3_column_int(st, 0) != 0;
    sqlite3_finalize(st);
    return !salta;
}

// What the load's copy writes in place of a column of the stored row, in
// plain SQL: the name composed from its parts, the justice of the peace kept
// only for a destruction before one, the literal control value.
QString ExpresionCarga(const Tabla& a, const QString& columna) {
    const QString t = a.nombre.toUpper(), c = columna.toLower();
    const bool literal = t == QLatin1String("FKXECASEF") || t == QLatin1String("FKXEGNDOMRRTA");
    if (literal && c == QLatin1String("cnumero")) return QStringLiteral("'000000'");
    if (t == QLatin1String("FKXECASEF") && c == QLatin1String("des_nom_razon"))
        return "CASE WHEN coalesce(tipo_des, '') = '0' THEN coalesce(des_razon, '') ELSE "
               "substr(coalesce(des_apellido_p, '') || ' ' || coalesce(des_apellido_m, '') || "
               "', ' || coalesce(des_nombres, ''), 1, 60) END";
    if (t == QLatin1String("FKXEDESMEDROS") && c == QLatin1String("id_juzg_paz"))
        return "CASE WHEN CAST(ind_destruccion AS REAL) = 2 THEN id_juzg_paz ELSE '' END";
    return esquema::ident(columna);
}

// Every register's copy and the trial balance prepared once on a connection
// opened as the programs open theirs, the key bound once from buffers that outlive every
// step, each table written OR FAIL where the copier avoids the statement
// journal, the job's computed columns computed inside SQLite.
void AbreDeclaracionPiso(benchmark::State& state) {
    Suite& s = suite();
    s.llena(static_cast<int>(state.range(0)));
    sqlite3* db = piso::Abre(s.suite.archivoBase());
    const QByteArray docId = kClave.docId.toUtf8(), periodo = kClave.periodo.toUtf8(),
                     formulario = kClave.formulario.toUtf8();
    struct Par {
        sqlite3_stmt* borra;
        sqlite3_stmt* copia;
    };
    std::vector<Par> pares;
    auto prepara = [db](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        Comprueba(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr));
        return st;
    };
    auto copia = [&](const Tabla& a, const Tabla& w, bool soloVacia) {
        Par p{prepara("DELETE FROM " + esquema::ident(w.nombre)), nullptr};
        if (!soloVacia) {
            QStringList cols, expresiones;
            for (const auto& c : w.columnas)
                if (a.indice(c.nombre) >= 0) {
                    cols << esquema::ident(c.nombre);
                    expresiones << ExpresionCarga(a, c.nombre);
                }
            const QString verbo =
                SinJournal(db, w.nombre) ? "INSERT OR FAIL INTO " : "INSERT INTO ";
            p.copia = prepara(verbo + esquema::ident(w.nombre) + " (" + cols.join(", ") +
                              ") SELECT " + expresiones.join(", ") + " FROM " +
                              esquema::ident(a.nombre) + " WHERE " + kClave.condicion());
            sqlite3_bind_int(p.copia, 1, kClave.tipDoc);
            piso::EnlazaEstatico(p.copia, 2, docId);
            piso::EnlazaEstatico(p.copia, 3, periodo);
            piso::EnlazaEstatico(p.copia, 4, formulario);
        }
        pares.push_back(p);
    };
    // In the load's order: the header's registers, their second pass after
    // the identification, the detail registers, the declaration's boxes.
    for (const auto* lista :
         {&declaracion::RegistrosCabecera(), &declaracion::RegistrosSegundaPasada(),
          &declaracion::RegistrosDetalle()})
        for (const declaracion::RegistroCarga& r : *lista)
            if (r.tabla) {
                const Tabla& a = esquema::tabla(QString::fromLatin1(r.tabla));
                copia(a, *esquema::trabajoDe(a.nombre), r.soloVacia);
            }
    copia(esquema::tabla(QStringLiteral("DET")), esquema::tabla(QStringLiteral("TMPFKZEDET")),
          false);
    // The stored boxes read for the form, each by its type.
    sqlite3_stmt* casillas = prepara("SELECT casilla, i_valor FROM DET WHERE " +
                                     kClave.condicion() + " ORDER BY casilla");
    sqlite3_bind_int(casillas, 1, kClave.tipDoc);
    piso::EnlazaEstatico(casillas, 2, docId);
    piso::EnlazaEstatico(casillas, 3, periodo);
    piso::EnlazaEstatico(casillas, 4, formulario);
    // The trial balance the load builds: the chart's accounts of the plan in
    // text order of the code, then the stored amounts on the accounts the
    // chart holds (exact code), in one statement each.
    QStringList importes;
    for (const char* c : kImportes) importes << QString::fromLatin1(c) + " = s." + c;
    sqlite3_stmt* balanceBorra = prepara("DELETE FROM TMPFKZABALANCE");
    sqlite3_stmt* balanceCuentas = prepara(
        "INSERT INTO TMPFKZABALANCE (codigo, descrip) SELECT ifnull(codigo, ''), "
        "substr(trim(ifnull(descrip, ''), ' '), 1, 80) FROM FKYABALCUEN WHERE codigo <> "
        "?1 AND plan = ?2 AND formulario = ?3 ORDER BY codigo COLLATE BINARY");
    sqlite3_stmt* balanceMontos =
        prepara("UPDATE TMPFKZABALANCE SET " + importes.join(", ") +
                " FROM (SELECT * FROM FKZABALANCE WHERE " + kClave.condicion() +
                " AND codigo <> ?5) AS s WHERE TMPFKZABALANCE.codigo = s.codigo COLLATE BINARY");
    piso::EnlazaEstatico(balanceCuentas, 1, kResultado);
    piso::EnlazaEstatico(balanceCuentas, 2, kPlan);
    piso::EnlazaEstatico(balanceCuentas, 3, formulario);
    sqlite3_bind_int(balanceMontos, 1, kClave.tipDoc);
    piso::EnlazaEstatico(balanceMontos, 2, docId);
    piso::EnlazaEstatico(balanceMontos, 3, periodo);
    piso::EnlazaEstatico(balanceMontos, 4, formulario);
    piso::EnlazaEstatico(balanceMontos, 5, kResultado);
    for (auto _ : state) {
        Comprueba(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        for (const Par& p : pares) {
            Ejecuta(db, p.borra);
            if (p.copia) Ejecuta(db, p.copia);
        }
        qint64 leidas = 0;
        while (sqlite3_step(casillas) == SQLITE_ROW) {
            leidas += sqlite3_column_bytes(casillas, 0) + sqlite3_column_bytes(casillas, 1);
            benchmark::DoNotOptimize(sqlite3_column_text(casillas, 1));
        }
        sqlite3_reset(casillas);
        benchmark::DoNotOptimize(leidas);
        Ejecuta(db, balanceBorra);
        Ejecuta(db, balanceCuentas);
        Ejecuta(db, balanceMontos);
        Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    for (const Par& p : pares) {
        sqlite3_finalize(p.borra);
        sqlite3_finalize(p.copia);
    }
    sqlite3_finalize(casillas);
    for (sqlite3_stmt* st : {balanceBorra, balanceCuentas, balanceMontos}) sqlite3_finalize(st);
    sqlite3_close(db);
    if (filasDeTrabajo() != state.range(0)) state.SkipWithError("filas copiadas de menos");
    if (cuentasDelBalance() != cuentasDelPlan()) state.SkipWithError("balance incompleto");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("CreaFormulario", CreaFormulario)->Unit(benchmark::kMillisecond);
    return pareja::Corre(argc, argv, "AbreDeclaracion", AbreDeclaracion, AbreDeclaracionPiso,
                         {1000, 10000, 100000});
}
