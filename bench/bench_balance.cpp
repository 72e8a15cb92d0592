// Importing a trial balance of N lines, one per account of a chart of N
// accounts: file checks, line checks against the chart, the derived columns
// and the replacement of TMPFKZABALANCE in one transaction. The floor is a
// plain C++ importer doing the same work with sqlite3 alone (it reads the
// file and the chart, checks every line and derives the same columns), and
// it must leave the rows the job leaves.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "comun/datos/cambios.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/balance/importacion_balance.h"
#include "piso.h"

namespace {

const char* const kInserta =
    "INSERT INTO TMPFKZABALANCE (codigo, descrip, saldos_ini_d, saldos_ini_h, mov_ejerci_d, "
    "mov_ejerci_h, tran_cance_d, tran_cance_h, impli_niif_d, impli_niif_h, suma_mayor_d, "
    "suma_mayor_h, saldo_deudor, saldo_acreed, cuenta_bal_a, cuenta_bal_p, result_nat_p, "
    "result_nat_g) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
    "?16, ?17, ?18)";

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
    // as on the form's connection: the record of the declaration's changes
    datos::CambiosNetos netos(b);
    const balance::OpcionesImportacion o{s.archivo, s.errores,     "0KZO",    "2",
                                         "2018",    "20100000001", "EMPRESA", {}};
    for (auto _ : state) {
        const balance::ResultadoImportacion r = balance::ImportaBalance(b, o);
        if (r.transferidos != n) state.SkipWithError("lines refused");
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The whole table as text, to compare the floor's rows with the job's.
std::string Tabla(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    piso::Comprueba(db, sqlite3_prepare_v2(db, "SELECT * FROM TMPFKZABALANCE ORDER BY rowid", -1,
                                           &st, nullptr));
    std::string r;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* t = sqlite3_column_text(st, c);
            r += t ? reinterpret_cast<const char*>(t) : "<null>";
            r += '|';
        }
        r += '\n';
    }
    sqlite3_finalize(st);
    return r;
}

// The plain importer of the same file on a connection opened as the programs
// open theirs: the chart read once (codes upper-cased, descriptions trimmed
// and cut), the bytes read at once and split at the line ends and at "|",
// every line's fields trimmed, upper-cased in place and checked (the code in
// the chart, the movements' rule, digits only and at most 13), the sums and
// balances as 64-bit integers, and every account of the chart written in one
// transaction by one prepared insert, its texts bound without a copy.
void ImportaBalancePiso(benchmark::State& state) {
    const int n = int(state.range(0));
    Suite s(n);
    sqlite3* db = piso::Abre(s.base);
    const std::string ruta = QFile::encodeName(s.archivo).toStdString();
    struct Cuenta {
        std::string codigo, descrip;
        char indica;
    };
    std::vector<Cuenta> cuentas;
    std::unordered_map<std::string_view, int> indice;
    std::string texto;
    // per account: its columns' texts (no data: NULL), the derived amounts
    // written into its own buffers
    struct Fila {
        std::array<std::string_view, 16> columnas{};
        std::array<std::array<char, 24>, 8> derivados{};
    };
    std::vector<Fila> filas;
    auto trim = [](std::string_view v) {
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        return v;
    };
    for (auto _ : state) {
        piso::LeeArchivo(ruta, texto);
        // the lines, each checked for its nine "|" and its final one first
        std::vector<std::string_view> lineas;
        for (size_t p = 0; p < texto.size();) {
            size_t eol = texto.find('\n', p);
            if (eol == std::string::npos) eol = texto.size();
            std::string_view l(texto.data() + p, eol - p);
            if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
            if (std::count(l.begin(), l.end(), '|') != 9 || trim(l).back() != '|')
                state.SkipWithError("formato");
            lineas.push_back(l);
            p = eol + 1;
        }
        // the chart
        cuentas.clear();
        indice.clear();
        sqlite3_stmt* lee = nullptr;
        piso::Comprueba(db, sqlite3_prepare_v2(db,
                                               "SELECT codigo, descrip, indica FROM FKYABALCUEN "
                                               "WHERE formulario = ?1 AND plan = ?2 AND codigo "
                                               "<> ?3 ORDER BY codigo",
                                               -1, &lee, nullptr));
        sqlite3_bind_text(lee, 1, "0KZO", 4, SQLITE_STATIC);
        sqlite3_bind_text(lee, 2, "2", 1, SQLITE_STATIC);
        sqlite3_bind_text(lee, 3, "", 0, SQLITE_STATIC);
        while (sqlite3_step(lee) == SQLITE_ROW) {
            auto col = [&](int c) {
                return std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(lee, c)),
                                        size_t(sqlite3_column_bytes(lee, c)));
            };
            std::string_view d = trim(col(1));
            if (d.size() > 80) d = d.substr(0, 80);
            const std::string_view i = col(2);
            cuentas.push_back({std::string(col(0)), std::string(d), i.empty() ? ' ' : i[0]});
        }
        sqlite3_finalize(lee);
        for (size_t i = 0; i < cuentas.size(); ++i) {
            std::string& c = cuentas[i].codigo;
            for (char& ch : c) ch = char(std::toupper(static_cast<unsigned char>(ch)));
            indice.emplace(trim(c), int(i));
        }
        filas.assign(cuentas.size(), Fila{});
        // the lines: fields trimmed and upper-cased in place, then checked
        int transferidos = 0;
        for (std::string_view l : lineas) {
            std::array<std::string_view, 9> c;
            char* p = const_cast<char*>(l.data());
            for (int k = 0; k < 9; ++k) {
                char* barra = static_cast<char*>(std::memchr(p, '|', l.data() + l.size() - p));
                std::string_view v = trim(std::string_view(p, size_t(barra - p)));
                char* q = const_cast<char*>(v.data());
                for (size_t j = 0; j < v.size(); ++j)
                    q[j] = char(std::toupper(static_cast<unsigned char>(q[j])));
                c[size_t(k)] = v;
                p = barra + 1;
            }
            const auto it = indice.find(c[0]);
            if (it == indice.end()) continue;
            const char tipo = cuentas[size_t(it->second)].indica;
            if (std::all_of(c.begin() + 3, c.end(), [](std::string_view x) { return x.empty(); }))
                continue;  // no data
            if (tipo == '2' && (!c[1].empty() || !c[2].empty())) continue;
            bool ok = true;
            std::array<std::int64_t, 10> v{};
            for (int k = 1; k < 9 && ok; ++k) {
                if (tipo == '2' && k < 3) continue;
                if (c[size_t(k)].size() > 13) ok = false;
                for (char ch : c[size_t(k)]) {
                    if (ch < '0' || ch > '9') {
                        ok = false;
                        break;
                    }
                    v[size_t(k + 1)] = v[size_t(k + 1)] * 10 + (ch - '0');
                }
            }
            if (!ok) continue;
            ++transferidos;
            Fila& fila = filas[size_t(it->second)];
            fila = Fila{};
            if (tipo != '1' && tipo != '2') continue;  // the result account: no amounts
            auto numero = [&](int columna, std::int64_t x) {
                auto& b = fila.derivados[size_t(columna - 8)];
                fila.columnas[size_t(columna)] = std::string_view(
                    b.data(),
                    size_t(std::to_chars(b.data(), b.data() + b.size(), x).ptr - b.data()));
            };
            // columns 0-7 from fields 2-9; 8-15 the sums, the balance pair and
            // the net amount's pair (the balance sheet's or the results')
            std::int64_t d, h;
            if (tipo == '1') {
                for (int k = 2; k <= 9; ++k) fila.columnas[size_t(k - 2)] = c[size_t(k - 1)];
                d = v[2] + v[4];
                h = v[3] + v[5];
                numero(8, d);
                numero(9, h);
            } else {
                for (int k = 4; k <= 9; ++k) fila.columnas[size_t(k - 2)] = c[size_t(k - 1)];
                fila.columnas[8] = c[3];
                fila.columnas[9] = c[4];
                d = v[4];
                h = v[5];
            }
            const std::int64_t neto = d - h + v[6] - v[7] + v[8] - v[9];
            numero(10, d > h ? d - h : 0);
            numero(11, d > h ? 0 : h - d);
            const int activo = tipo == '1' ? 12 : 14;
            numero(activo, neto > 0 ? neto : 0);
            numero(activo + 1, neto > 0 ? 0 : -neto);
        }
        // the new table
        piso::Comprueba(db, sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM TMPFKZABALANCE;",
                                         nullptr, nullptr, nullptr));
        sqlite3_stmt* st = nullptr;
        piso::Comprueba(db, sqlite3_prepare_v2(db, kInserta, -1, &st, nullptr));
        for (size_t i = 0; i < cuentas.size(); ++i) {
            const Fila& fila = filas[i];
            sqlite3_bind_text(st, 1, cuentas[i].codigo.data(), int(cuentas[i].codigo.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(st, 2, cuentas[i].descrip.data(), int(cuentas[i].descrip.size()),
                              SQLITE_STATIC);
            for (int k = 0; k < 16; ++k) {
                const std::string_view v = fila.columnas[size_t(k)];
                if (v.data())
                    sqlite3_bind_text(st, 3 + k, v.data(), int(v.size()), SQLITE_STATIC);
                else
                    sqlite3_bind_null(st, 3 + k);
            }
            piso::Ejecuta(db, st);
        }
        sqlite3_finalize(st);
        piso::Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        if (transferidos != n) state.SkipWithError("lines refused");
    }
    // The floor writes the job's rows.
    const std::string piso = Tabla(db);
    {
        datos::Base b(s.base);
        balance::ImportaBalance(
            b, {s.archivo, s.errores, "0KZO", "2", "2018", "20100000001", "EMPRESA", {}});
    }
    if (Tabla(db) != piso) state.SkipWithError("the floor's rows differ from the job's");
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(ImportaBalance)->Arg(1285)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportaBalancePiso)->Arg(1285)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
