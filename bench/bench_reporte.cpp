// The report job of the declaration printout on a declaration with many
// detail rows: box values, presence counts, annex counters and the report
// file with the main pages and 1,000 donation lines, beside plain sqlite3
// running the same selects.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "formulario/declaracion/logica/impresion/complementaria.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "piso.h"

namespace {

const QString kRuc = "20100000001";

// Detail rows go to the registers the job counts; the boxes to DET.
const char* const kRegistros[] = {
    "FKXECASEF",  "FKZECREDITOS", "FKZARTAFTEEXT", "FKZANODOMIC",  "FKXUDESUSO",
    "FKXESOCIOS", "FKXEMERMAS",   "FKXUOPERFIN",   "FKZAALQUILER", "FKZEvehic",
    "FKXUOTRAS",  "FKXODISLEG",   "FKYIDEMINH",    "FKYIMINERIA",  "FKZAEXPORTA",
};
constexpr int kDonaciones = 1000;
const int kCasillas[] = {361, 362, 364, 365, 367, 404, 405, 407, 408, 125, 136, 123, 129};

QVariant valorDe(const esquema::Columna& c, int i) {
    switch (c.tipo) {
        case esquema::Tipo::Byte:
        case esquema::Tipo::Entero:
        case esquema::Tipo::Largo:
        case esquema::Tipo::Booleano:
            return i % 2 + 1;
        case esquema::Tipo::Doble:
            return i + 0.5;
        case esquema::Tipo::Fecha:
            return QString("2018-03-%1").arg(i % 28 + 1, 2, 10, QChar('0'));
        default:
            return QString::number(i);
    }
}

struct Declaracion {
    QTemporaryDir dir;
    QString ruta = dir.filePath("bench.db");

    explicit Declaracion(int n) {
        datos::Base base(ruta, true);
        esquema::creaNucleo(base);
        for (const esquema::Tabla* t : esquema::tablasFormulario()) esquema::creaSiFalta(base, *t);
        datos::Transaccion tr(base);
        for (int c = 1; c < 900; ++c) {
            datos::Fila f{{"tip_doc_d", 6},
                          {"doc_id_d", kRuc},
                          {"periodo", "2018"},
                          {"formulario", "0KZO"},
                          {"casilla", QString::number(c)},
                          {"i_valor", QString::number(c * 100)}};
            esquema::inserta(base, "DET", f);
        }
        for (int i = 0; i < n; ++i) {
            const esquema::Tabla& t = esquema::tabla(kRegistros[i % std::size(kRegistros)]);
            datos::Fila f;
            for (const auto& c : t.columnas) f[c.nombre] = valorDe(c, i);
            for (const QString& k : t.clave)
                if (t.columna(k)->tipo == esquema::Tipo::Texto) f[k] = QString::number(i);
            if (t.columna("casilla"))
                f["casilla"] = QString::number(kCasillas[(i / 15) % std::size(kCasillas)]);
            f["tip_doc_d"] = 6;
            f["doc_id_d"] = kRuc;
            f["periodo"] = "2018";
            f["formulario"] = "0KZO";
            esquema::inserta(base, t.nombre, f);
        }
        for (int i = 0; i < kDonaciones; ++i)
            esquema::inserta(base, "FKZIDONAC",
                             {{"tip_doc_d", 6},
                              {"doc_id_d", kRuc},
                              {"periodo", "2018"},
                              {"formulario", "0KZO"},
                              {"tip_donacion", QString::number(i % 6 + 1)},
                              {"tip_modalidad", i % 9 + 1},
                              {"tip_documento", 6},
                              {"num_documento", QString::number(20600000000LL + i)},
                              {"des_nom_razon", "DONATARIO"},
                              {"fec_donacion", "2018-05-01"},
                              {"mto_donacion", QString::number(i * 10)}});
        tr.confirma();
    }
};

void ReporteDeclaracion(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    datos::Base base(d.ruta);
    impresion::RucReporte = kRuc;
    impresion::ModoReporte = 2;
    impresion::ConAnexos = true;
    impresion_declaracion::Programa p{base, false, "2018", "0KZO", d.dir.path(), "00000001.PRN"};
    for (auto _ : state)
        if (!impresion_declaracion::ImprimeReporte(p)) state.SkipWithError("el reporte falló");
}

// --- the floor: plain sqlite3 ------------------------------------------------

// Each select prepared once and kept, its key bound on every run, every
// column read by its type; the connection opened as the programs open theirs.
struct Sqlite {
    sqlite3* db = nullptr;
    std::map<QString, sqlite3_stmt*> preparadas;
    explicit Sqlite(const QString& ruta) : db(piso::Abre(ruta)) {}
    ~Sqlite() {
        for (auto& [sql, st] : preparadas) sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // Runs a select with the key bound and reads every row's columns.
    long long corre(const QString& sql, int extra = -1) {
        sqlite3_stmt*& st = preparadas[sql];
        if (!st && sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        static const QByteArray ruc = kRuc.toUtf8();
        piso::EnlazaEstatico(st, 1, ruc);
        sqlite3_bind_text(st, 2, "2018", 4, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, "0KZO", 4, SQLITE_STATIC);
        if (extra >= 0) sqlite3_bind_int(st, 4, extra);
        long long total = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        total += sqlite3_column_int64(st, c);
                        break;
                    case SQLITE_FLOAT:
                        total += static_cast<long long>(sqlite3_column_double(st, c));
                        break;
                    case SQLITE_TEXT:
                    case SQLITE_BLOB:
                        total += sqlite3_column_bytes(st, c);
                        break;
                    default:
                        break;
                }
        sqlite3_reset(st);
        return total;
    }
};

const QString kCondicion =
    " WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = ?";

void ReporteDeclaracionPiso(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    Sqlite s(d.ruta);
    const char* presencias[] = {"FKZANODOMIC", "FKXUDESUSO",    "FKXEPEREXTRA", "FKXESOCIOS",
                                "FKXEMERMAS",  "FKXEDESMEDROS", "FKXEREGALIAS", "FKXUOPERFIN",
                                "FKXUOPERFIN", "FKZAALQUILER",  "FKXUREOEMP",   "FKZEvehic",
                                "FKZEGASINV",  "FKZACOLDET",    "FKYUGASREP",   "FKZIIDERTA",
                                "FKZAEXPORTA"};
    const char* sectores[] = {"FKXOHIDROCAR", "FKYIMINERIA", "FKYIADMINH",
                              "FKYIDEMINH",   "FKXODISLEG",  "FKXUOTRAS"};
    const std::pair<const char*, int> casillas[] = {
        {"FKXECASEF", 361},   {"FKXECASEF", 362},     {"FKXECASEF", 364},    {"FKXECASEF", 365},
        {"FKXECASEF", 367},   {"FKXECASEF", 404},     {"FKXECASEF", 405},    {"FKXECASEF", 407},
        {"FKXECASEF", 408},   {"FKZARTAFTEEXT", 123}, {"FKZECREDITOS", 136}, {"FKZECREDITOS", 125},
        {"FKZECREDITOS", 129}};
    for (auto _ : state) {
        long long t =
            s.corre("SELECT Casilla, i_valor FROM DET" + kCondicion + " ORDER BY Casilla");
        for (const char* p : presencias)
            t += s.corre(QString("SELECT count(*) FROM ") + p + kCondicion);
        for (const auto& [tabla, c] : casillas)
            t += s.corre(QString("SELECT count(*) FROM ") + tabla + kCondicion +
                             " AND CAST(CASILLA AS INTEGER) = ?",
                         c);
        for (const char* p : sectores)
            t += s.corre(QString("SELECT count(*) FROM ") + p + kCondicion);
        benchmark::DoNotOptimize(t);
    }
}

// --- the closing pages: three listings of n rows each ------------------------

struct Listados {
    QTemporaryDir dir;
    QString ruta = dir.filePath("listados.db");

    explicit Listados(int n) {
        datos::Base base(ruta, true);
        esquema::creaNucleo(base);
        for (const esquema::Tabla* t : esquema::tablasFormulario()) esquema::creaSiFalta(base, *t);
        datos::Transaccion tr(base);
        for (int c = 0; c < 12; ++c)
            base.ejecuta(
                "INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', ?, ?)",
                {QString::number(c), QString("TIPO %1").arg(c).leftJustified(31) +
                                         QString("CORTO %1").arg(c).leftJustified(50) + "1"});
        const datos::Fila dueno{
            {"tip_doc_d", 6}, {"doc_id_d", kRuc}, {"periodo", "2018"}, {"formulario", "0KZO"}};
        for (int i = 0; i < n; ++i) {
            datos::Fila d = dueno;
            d["num_corr_desm"] = i;
            d["ind_destruccion"] = i % 2 + 1;
            d["tip_documento"] = i % 12;
            d["num_documento"] = QString::number(10000000 + i);
            d["des_ape_nom"] = "RESPONSABLE DE LA DESTRUCCION";
            d["id_juzg_paz"] = "JUZGADO DE PAZ NUMERO " + QString::number(i % 50);
            d["fec_com_vorka"] = "2018-02-01";
            d["fec_destruccion"] = "2018-03-15";
            d["mto_desmedro"] = QString::number(i * 37);
            esquema::inserta(base, "FKXEDESMEDROS", d);
            datos::Fila r = dueno;
            r["tip_documento"] = i % 12;
            r["num_documento"] = QString::number(20000000 + i);
            r["des_ape_nom"] = "BENEFICIARIO DOMICILIADO DE LA REGALIA";
            r["fec_contrato"] = "2018-06-30";
            r["mto_regalia"] = QString::number(i * 12.25);
            esquema::inserta(base, "FKXEREGALIAS", r);
            datos::Fila e = dueno;
            e["casilla"] = "278";
            e["nro_ruc"] = QString::number(20100000000LL + i);
            e["des_razon"] = i % 2 ? QVariant("EMPRESA REORGANIZADA S.A.") : QVariant();
            e["des_ape_pat"] = "GARCIA";
            e["des_ape_mat"] = "LOPEZ";
            e["des_nombres"] = "MARIA";
            esquema::inserta(base, "FKXUREOEMP", e);
        }
        tr.confirma();
    }
};

void Complementaria(benchmark::State& state) {
    Listados d(static_cast<int>(state.range(0)));
    datos::Base base(d.ruta);
    impresion::ReiniciaEstado();
    impresion::RucReporte = kRuc;
    impresion::ConDesmedros = impresion::ConRegalias = impresion::ConReoEmp = true;
    const auto ctx = esquema::ContextoDeclaracion::Para(base, kRuc, "2018", "0KZO");
    const QString reporte = d.dir.filePath("listados.PRN");
    for (auto _ : state) {
        if (!impresion::AbreReporte(reporte)) state.SkipWithError("sin archivo");
        impresion::gnHojaLinea = 1;
        impresion::PaginaReporte = 3;
        impresion_declaracion::HojaInfComplementaria(ctx);
        if (!impresion::CierraReporte()) state.SkipWithError("sin archivo");
    }
    impresion::ReiniciaEstado();
}

// The floor: the same rows read in one transaction, one line written per
// printed cell.
void ComplementariaPiso(benchmark::State& state) {
    Listados d(static_cast<int>(state.range(0)));
    Sqlite s(d.ruta);
    const QByteArray salida = QFile::encodeName(d.dir.filePath("piso.txt"));
    // Each table with the cells a row prints.
    const std::pair<const char*, int> tablas[] = {
        {"FKXEDESMEDROS", 8}, {"FKXEREGALIAS", 5}, {"FKXUREOEMP", 2}};
    for (auto _ : state) {
        FILE* f = std::fopen(salida.constData(), "wb");
        sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& [t, celdas] : tablas) {
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = (QString("SELECT * FROM ") + t + kCondicion).toUtf8();
            sqlite3_prepare_v2(s.db, sql.constData(), -1, &st, nullptr);
            const QByteArray ruc = kRuc.toUtf8();
            sqlite3_bind_text(st, 1, ruc.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, "2018", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, "0KZO", -1, SQLITE_STATIC);
            int y = 890;
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 4; c < 4 + celdas; ++c) {
                    const auto* v = sqlite3_column_text(st, c);
                    std::fprintf(f, "pPos|%d|%d|%s|False|8|5|\r\n", 190 + 1000 * c, y,
                                 v ? reinterpret_cast<const char*>(v) : "");
                }
                y += 270;
            }
            sqlite3_finalize(st);
        }
        sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
        std::fclose(f);
    }
}

// --- the annex pages ----------------------------------------------------------

// Every box in DET, the monthly bases of the limited additions and n credit
// rows spread over the boxes whose annexes list them.
const int kCasillasCredito[] = {546, 554, 136, 125, 129};

struct DeclaracionAnexos {
    QTemporaryDir dir;
    QString ruta = dir.filePath("anexos.db");

    explicit DeclaracionAnexos(int n) {
        datos::Base base(ruta, true);
        esquema::creaNucleo(base);
        for (const esquema::Tabla* t : esquema::tablasFormulario()) esquema::creaSiFalta(base, *t);
        datos::Transaccion tr(base);
        const datos::Fila dueno{
            {"tip_doc_d", 6}, {"doc_id_d", kRuc}, {"periodo", "2018"}, {"formulario", "0KZO"}};
        for (int c = 1; c < 900; ++c) {
            datos::Fila f = dueno;
            f["casilla"] = QString::number(c);
            f["i_valor"] = QString::number(c * 100) + ".5";
            esquema::inserta(base, "DET", f);
        }
        for (const char* det : {"539", "731"})
            for (int m = 1; m <= 12; ++m) {
                datos::Fila f = dueno;
                f["semana"] = 1;
                f["cas_adi"] = "103";
                f["cas_det"] = det;
                f["mes_base"] = m;
                f["mto_base_mes"] = QString::number(m * 1000) + ".25";
                esquema::inserta(base, "FKYUDETBAS", f);
            }
        for (int i = 0; i < n; ++i) {
            datos::Fila f = dueno;
            f["casilla"] = QString::number(kCasillasCredito[i % std::size(kCasillasCredito)]);
            f["correl_norma"] = QString::number(i);
            f["tip_norma"] = i % 3 + 1;
            f["num_norma"] = QString("N-%1").arg(i);
            f["tipo"] = "A";
            f["mto_base_cont"] = QString::number(i * 10);
            f["mto_base_trib"] = QString::number(i * 9);
            f["mto_credito"] = QString::number(i);
            f["det_credito"] = QString("CREDITO %1").arg(i);
            esquema::inserta(base, "FKZECREDITOS", f);
        }
        tr.confirma();
    }
};

void ReporteAnexos(benchmark::State& state) {
    DeclaracionAnexos d(static_cast<int>(state.range(0)));
    datos::Base base(d.ruta);
    impresion::RucReporte = kRuc;
    impresion::ModoReporte = 2;
    impresion::ConAnexos = true;
    impresion_declaracion::Programa p{base, false, "2018", "0KZO", d.dir.path(), "00000001.PRN"};
    for (auto _ : state)
        if (!impresion_declaracion::ImprimeReporte(p)) state.SkipWithError("el reporte falló");
}

// The selects of the annex pages, besides the job's box load.
void ReporteAnexosPiso(benchmark::State& state) {
    DeclaracionAnexos d(static_cast<int>(state.range(0)));
    Sqlite s(d.ruta);
    const QString adiciones =
        " AND ((CAST(CASILLA AS INTEGER) BETWEEN 520 AND 546) OR CAST(CASILLA AS INTEGER) = 590"
        " OR (CAST(CASILLA AS INTEGER) BETWEEN 727 AND 742)"
        " OR (CAST(CASILLA AS INTEGER) BETWEEN 744 AND 749))";
    const QString deducciones =
        " AND ((CAST(CASILLA AS INTEGER) BETWEEN 547 AND 554)"
        " OR CAST(CASILLA AS INTEGER) IN (600, 743, 750))";
    for (auto _ : state) {
        long long t =
            s.corre("SELECT Casilla, i_valor FROM DET" + kCondicion + " ORDER BY Casilla");
        t += s.corre("SELECT * FROM DET" + kCondicion + adiciones + " ORDER BY casilla");
        t += s.corre("SELECT * FROM DET" + kCondicion + deducciones + " ORDER BY casilla");
        for (const char* det : {"539", "731"})
            t += s.corre("SELECT * FROM FKYUDETBAS" + kCondicion +
                         " AND cas_adi = '103' AND cas_det = '" + det +
                         "' ORDER BY semana, cas_adi, cas_det, mes_base");
        for (int c : kCasillasCredito)
            t += s.corre("SELECT * FROM FKZECREDITOS" + kCondicion +
                             " AND CAST(CASILLA AS INTEGER) = ?" +
                             " ORDER BY casilla, correl_norma, tip_norma, num_norma",
                         c);
        benchmark::DoNotOptimize(t);
    }
}

}  // namespace

BENCHMARK(Complementaria)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ComplementariaPiso)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReporteDeclaracion)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReporteDeclaracionPiso)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReporteAnexos)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReporteAnexosPiso)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
