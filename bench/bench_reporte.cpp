// The report job of the declaration printout on a declaration with many
// detail rows: box values, presence counts, annex counters and the report
// file with the main pages and 1,000 donation lines, beside plain sqlite3
// running the same selects and writing the same lines from one buffer; and the peak
// memory of the printout with annexes printed to PDF.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/logica/impresion/complementaria.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "formulario/impresion/impresora.h"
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

// The job's timed runs after one run outside the timing, as the floor's
// recording run is: every repetition compares warm runs on both sides.
void CorreTrabajo(benchmark::State& state, const impresion_declaracion::Programa& p) {
    if (!impresion_declaracion::ImprimeReporte(p)) state.SkipWithError("el reporte falló");
    for (auto _ : state)
        if (!impresion_declaracion::ImprimeReporte(p)) state.SkipWithError("el reporte falló");
}

void ReporteDeclaracion(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    datos::Base base(d.ruta);
    impresion::RucReporte = kRuc;
    impresion::ModoReporte = 2;
    impresion::ConAnexos = false;  // the annexes are timed by ReporteAnexos
    impresion_declaracion::Programa p{base, false, "2018", "0KZO", d.dir.path(), "00000001.PRN"};
    CorreTrabajo(state, p);
}

// --- the floor: plain sqlite3 ------------------------------------------------

// A connection opened as the programs open theirs.
struct Sqlite {
    sqlite3* db = nullptr;
    explicit Sqlite(const QString& ruta) : db(piso::Abre(ruta)) {}
    ~Sqlite() { sqlite3_close(db); }
};

const QString kCondicion =
    " WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = ?";

// What the job does, recorded from one run of it: each distinct select it
// ran with its values (as SQLite expanded them) and every line of its file.
struct Grabacion {
    std::vector<std::string> selects;
    std::set<std::string> vistos;
    QByteArray reporte;

    static int traza(unsigned, void* yo, void* p, void*) {
        auto* g = static_cast<Grabacion*>(yo);
        auto* st = static_cast<sqlite3_stmt*>(p);
        // Reads only: the job's own BEGIN and COMMIT are the floor's too.
        if (!sqlite3_stmt_readonly(st) || sqlite3_column_count(st) == 0) return 0;
        char* e = sqlite3_expanded_sql(st);
        if (e && g->vistos.insert(e).second) g->selects.emplace_back(e);
        sqlite3_free(e);
        return 0;
    }
};

// A line of the report as its fields: a plain writer's page table.
struct Linea {
    enum Tipo { Pos, Cuadro, Otra } tipo = Otra;
    int n[5] = {};
    std::string texto, negrita;
};

// A number and its "|" at the end of the buffer.
void numero(std::string& s, int n) {
    char b[16];
    char* const fin = std::to_chars(b, b + sizeof b, n).ptr;
    s.append(b, fin);
    s += '|';
}

std::vector<Linea> lineasDe(const QByteArray& reporte) {
    std::vector<Linea> r;
    for (const QByteArray& l : reporte.split('\n')) {
        if (l.isEmpty()) continue;
        const QByteArray sin = l.endsWith('\r') ? l.chopped(1) : l;
        const QList<QByteArray> c = sin.split('|');
        Linea x;
        if (c.value(0) == "pPos" && c.size() == 8) {
            x.tipo = Linea::Pos;
            x.n[0] = c[1].toInt(), x.n[1] = c[2].toInt(), x.n[2] = c[5].toInt();
            x.n[3] = c[6].toInt();
            x.texto = c[3].toStdString();
            x.negrita = c[4].toStdString();
        } else if (c.value(0) == "pCuadro" && c.size() == 7) {
            x.tipo = Linea::Cuadro;
            for (int i = 0; i < 5; ++i) x.n[i] = c[i + 1].toInt();
        } else {
            x.texto = sin.toStdString();
        }
        r.push_back(std::move(x));
    }
    return r;
}

// The recording floor of a report job: one run of the job recorded (its
// selects with their values and its file), then on every run the same
// selects, each prepared once, read column by column in one transaction, and
// the same lines built as bytes in one buffer and written with one fwrite; at the end the floor's
// file is checked byte for byte against the job's.
void PisoGrabado(benchmark::State& state, const QString& ruta, const QString& carpeta,
                 bool conAnexos) {
    Grabacion g;
    {
        datos::Base base(ruta);
        impresion::RucReporte = kRuc;
        impresion::ModoReporte = 2;
        impresion::ConAnexos = conAnexos;
        impresion_declaracion::Programa p{base, false, "2018", "0KZO", carpeta, "00000001.PRN"};
        sqlite3_trace_v2(base.nativo(), SQLITE_TRACE_STMT, &Grabacion::traza, &g);
        if (!impresion_declaracion::ImprimeReporte(p)) state.SkipWithError("el reporte falló");
        sqlite3_trace_v2(base.nativo(), 0, nullptr, nullptr);
        QFile f(carpeta + "/00000001.PRN");
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("sin reporte");
        g.reporte = f.readAll();
    }
    const std::vector<Linea> lineas = lineasDe(g.reporte);
    // The job's own functions are on its connection: the floor opens one
    // the same way and prepares every select once.
    datos::Base conexion(ruta);
    sqlite3* db = conexion.nativo();
    std::vector<sqlite3_stmt*> selects;
    for (const std::string& sql : g.selects) {
        sqlite3_stmt* st = nullptr;
        piso::Comprueba(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr));
        selects.push_back(st);
    }
    const QByteArray salida = QFile::encodeName(carpeta + "/piso.PRN");
    std::string texto;
    texto.reserve(size_t(g.reporte.size()));
    // One run of the floor outside the timing, as the job has its own: the
    // timed runs of both replace a report of the same size in the same
    // folder (the first run would create it, and a report truncated and
    // written again is flushed on its close) and start from warm buffers.
    const auto corre = [&] {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        long long t = 0;
        for (sqlite3_stmt* st : selects) {
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    switch (sqlite3_column_type(st, c)) {
                        case SQLITE_INTEGER:
                            t += sqlite3_column_int64(st, c);
                            break;
                        case SQLITE_FLOAT:
                            t += static_cast<long long>(sqlite3_column_double(st, c));
                            break;
                        case SQLITE_TEXT:
                        case SQLITE_BLOB:
                            t += sqlite3_column_bytes(st, c);
                            break;
                        default:
                            break;
                    }
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(t);
        // The whole file built in one buffer, its numbers by to_chars, and
        // written at once.
        texto.clear();
        for (const Linea& l : lineas) switch (l.tipo) {
                case Linea::Pos:
                    texto += "pPos|";
                    numero(texto, l.n[0]);
                    numero(texto, l.n[1]);
                    texto += l.texto;
                    texto += '|';
                    texto += l.negrita;
                    texto += '|';
                    numero(texto, l.n[2]);
                    numero(texto, l.n[3]);
                    texto += "\r\n";
                    break;
                case Linea::Cuadro:
                    texto += "pCuadro|";
                    for (int n : l.n) numero(texto, n);
                    texto += "\r\n";
                    break;
                case Linea::Otra:
                    texto += l.texto;
                    texto += "\r\n";
                    break;
            }
        // Synced before it counts as written, as the job's report is before
        // it takes its name.
        FILE* f = std::fopen(salida.constData(), "wb");
        const bool escrito = f && std::fwrite(texto.data(), 1, texto.size(), f) == texto.size() &&
                             std::fflush(f) == 0 && ::fdatasync(::fileno(f)) == 0;
        if (f) std::fclose(f);
        return escrito;
    };
    if (!corre()) state.SkipWithError("el piso no escribió");
    for (auto _ : state)
        if (!corre()) state.SkipWithError("el piso no escribió");
    for (sqlite3_stmt* st : selects) sqlite3_finalize(st);
    // The floor wrote what the job wrote, byte for byte.
    QFile f(QFile::decodeName(salida));
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != g.reporte)
        state.SkipWithError("el piso no escribe lo que escribe el trabajo");
    state.counters["selects"] = static_cast<double>(selects.size());
    state.counters["lineas"] = static_cast<double>(lineas.size());
}

void ReporteDeclaracionPiso(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    PisoGrabado(state, d.ruta, d.dir.path(), false);
}

// --- the closing pages: n rows spread over the registers of every listing --

// Each listing's register and the cells a row prints.
const std::pair<const char*, int> kListados[] = {
    {"FKZANODOMIC", 8},  {"FKXUDESUSO", 9},    {"FKXEPEREXTRA", 8}, {"FKXESOCIOS", 8},
    {"FKXEMERMAS", 8},   {"FKXEDESMEDROS", 8}, {"FKXEREGALIAS", 5}, {"FKXUOPERFIN", 6},
    {"FKZAALQUILER", 6}, {"FKXUREOEMP", 2},    {"FKZACOLDET", 7},   {"FKYUGASREP", 3},
    {"FKZAEXPORTA", 5},  {"FKZEvehic", 13},    {"FKZEGASINV", 13},  {"FKZIIDERTA", 6}};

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
        // The codes the rows carry, in the groups the listings look up.
        for (const char* g : {"604", "976", "836", "848", "058", "059", "864", "450"})
            for (int c = 0; c < 3; ++c)
                base.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                             {g, QString::number(c), QString("DESCRIPCION %1 %2").arg(g).arg(c)});
        for (const auto& [g, c] : {std::pair{"030", "15"},
                                   {"031", "1501"},
                                   {"001", "150101"},
                                   {"865", "001"},
                                   {"865", "002"}})
            base.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                         {g, c, QString("NOMBRE ") + c});
        const datos::Fila dueno{
            {"tip_doc_d", 6}, {"doc_id_d", kRuc}, {"periodo", "2018"}, {"formulario", "0KZO"}};
        for (int i = 0; i < n; ++i) {
            const esquema::Tabla& t = esquema::tabla(kListados[i % std::size(kListados)].first);
            datos::Fila f = dueno;
            for (const auto& c : t.columnas)
                if (!f.contiene(c.nombre)) f[c.nombre] = valorDe(c, i % 3);
            for (const QString& k : t.clave)
                if (!dueno.contiene(k)) f[k] = valorDe(*t.columna(k), i);
            if (t.columna("casilla")) f["casilla"] = "278";
            if (t.columna("cod_ubigeo")) f["cod_ubigeo"] = "150101";
            if (t.columna("tip_bien")) f["tip_bien"] = i % 3 + 1;
            // A code of the key: the document number keeps the rows apart.
            if (t.columna("tip_renta")) f["tip_renta"] = QString::number(i % 3);
            esquema::inserta(base, t.nombre, f);
            if (t.nombre == "FKZACOLDET") {
                datos::Fila c = dueno;
                c["semana"] = f["semana"];
                c["cod_contrato"] = f["cod_contrato"];
                c["des_contrato"] = "CONTRATO DE COLABORACION";
                esquema::inserta(base, "FKZACOLCAB", c);
            }
        }
        tr.confirma();
    }
};

void Complementaria(benchmark::State& state) {
    Listados d(static_cast<int>(state.range(0)));
    datos::Base base(d.ruta);
    impresion::ReiniciaEstado();
    impresion::RucReporte = kRuc;
    {
        // The flags as the report job sets them.
        using namespace impresion;
        for (bool* b :
             {&ConNoDomic, &ConDesuso, &ConPerExtra, &ConSocios, &ConMermas, &ConDesmedros,
              &ConRegalias, &ConOperFin1, &ConOperFin2, &ConAlquiler, &ConReoEmp, &ConColDet,
              &ConGasRep, &ConExporta, &ConVehic, &ConGasInv, &ConIdeRta})
            *b = true;
    }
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
    for (auto _ : state) {
        FILE* f = std::fopen(salida.constData(), "wb");
        sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& [t, celdas] : kListados) {
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = (QString("SELECT * FROM ") + t + kCondicion).toUtf8();
            sqlite3_prepare_v2(s.db, sql.constData(), -1, &st, nullptr);
            const QByteArray ruc = kRuc.toUtf8();
            sqlite3_bind_text(st, 1, ruc.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, "2018", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, "0KZO", -1, SQLITE_STATIC);
            int y = 890;
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 4; c < std::min(4 + celdas, sqlite3_column_count(st)); ++c) {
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
const char* const kCasillasMovimiento[] = {"380", "381", "382", "383"};
const char* const kTiposPago[] = {"7", "4", "8", "9"};
const int kCasillasEstados[] = {361, 362, 364, 365, 367, 404, 405, 407, 408};
constexpr int kContrapartes = 10000;
constexpr int kConcesiones = 1000;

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
        agregaAsistentesYSector(base, dueno);
        tr.confirma();
    }

    // The fixed-asset classes and the payment months of the second chart's
    // pages, 10,000 counterparts over its statement boxes and 1,000
    // concessions in every sector table.
    static void agregaAsistentesYSector(datos::Base& base, const datos::Fila& dueno) {
        for (const char* c : kCasillasMovimiento)
            for (int clase = 1; clase <= 10; ++clase) {
                datos::Fila f = dueno;
                f["semana"] = 1;
                f["casilla"] = c;
                f["claseact"] = QString::number(clase);
                for (const char* m : {"saldoini", "SaldoFin", "RetVentas"})
                    f[m] = QString::number(clase * 1000) + ".5";
                esquema::inserta(base, QString(c) == "383" ? "FKXEMOVDA_IME" : "FKXEMOV_IME", f);
            }
        for (const char* tipo : kTiposPago)
            for (int k = 0; k < 16; ++k) {
                datos::Fila f = dueno;
                f["per_pag"] =
                    QString("%1%2").arg(2018 + k / 12).arg(k % 12 + 1, 2, 10, QChar('0'));
                f["tipo_asist"] = tipo;
                f["saluti"] = QString::number(k * 100);
                esquema::inserta(base, "ACTA", f);
            }
        for (int i = 0; i < kContrapartes; ++i) {
            datos::Fila f = dueno;
            f["semana"] = 1;
            f["casilla"] = QString::number(kCasillasEstados[i % std::size(kCasillasEstados)]);
            f["tipo_doc"] = i % 2 ? 6 : 1;
            f["nro_doc"] = QString::number(10000000 + i);
            f["tipo_des"] = i % 2 ? "2" : "1";
            f["des_apellido_p"] = "GARCIA";
            f["des_apellido_m"] = "LOPEZ";
            f["des_nombres"] = "MARIA";
            f["des_razon"] = "EMPRESA CONTRAPARTE S.A.";
            f["saldo"] = QString::number(i * 13);
            esquema::inserta(base, "FKXECASEF", f);
        }
        for (int i = 0; i < kConcesiones; ++i) {
            datos::Fila f = dueno;
            f["nro_anexo"] = 1;
            const QString numero = QString("C-%1").arg(i, 4, 10, QChar('0'));
            datos::Fila m = f;
            m["nro_concesion"] = numero;
            m["des_activ_rel"] = "EXPLOTACION MINERA";
            m["fec_firma_conv"] = "2010-03-15";
            for (const char* c : {"mto_tot_activo", "mto_vtas_netas", "mto_imp_renta"})
                m[c] = QString::number(i * 1000);
            esquema::inserta(base, "FKYIMINERIA", m);
            f["num_conc_lote"] = numero;
            datos::Fila a = f;
            for (int c = 1; c <= 44; ++c)
                a[QString("mto_adicion_%1").arg(c)] = QString::number(c + i);
            a["mto_adicion_tot"] = QString::number(i);
            esquema::inserta(base, "FKYIADMINH", a);
            datos::Fila d = f;
            for (int c = 1; c <= 10; ++c)
                d[QString("mto_deduc_%1").arg(c)] = QString::number(c * i);
            esquema::inserta(base, "FKYIDEMINH", d);
            datos::Fila l = f;
            for (const char* c : {"mto_tra", "mto_com", "mto_pat", "mto_inv", "mto_dis"})
                l[c] = QString::number(i);
            esquema::inserta(base, "FKXODISLEG", l);
            datos::Fila o = f;
            o["tip_adi_ded"] = i % 2 + 1;
            o["tip_norma"] = 1;
            o["num_norma"] = QString("N-%1").arg(i);
            o["mto_credito"] = QString::number(i * 7);
            esquema::inserta(base, "FKXUOTRAS", o);
        }
    }
};

void ReporteAnexos(benchmark::State& state) {
    DeclaracionAnexos d(static_cast<int>(state.range(0)));
    datos::Base base(d.ruta);
    impresion::RucReporte = kRuc;
    impresion::ModoReporte = 2;
    impresion::ConAnexos = true;
    impresion_declaracion::Programa p{base, false, "2018", "0KZO", d.dir.path(), "00000001.PRN"};
    CorreTrabajo(state, p);
}

// The recording floor, with the annex pages.
void ReporteAnexosPiso(benchmark::State& state) {
    DeclaracionAnexos d(static_cast<int>(state.range(0)));
    PisoGrabado(state, d.ruta, d.dir.path(), true);
}

// --- the annex printout to PDF: its peak memory ---------------------------------

// No printer on the machine: the print goes to a PDF beside the report.
class SinImpresora : public impresion::ServicioImpresora {
public:
    bool hayImpresora() override { return false; }
};

// The peak resident memory of this process so far, in kB (VmHWM).
long picoKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char linea[256];
    long kb = -1;
    while (std::fgets(linea, sizeof linea, f))
        if (std::sscanf(linea, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

constexpr const char* kOpcionPico = "--imprime-anexos-pdf=";

// The job in a process of its own, on a declaration already written: the
// report "Con Anexos" and its print to PDF; writes its peak and its pages.
int ImprimeAnexosPdfProceso(const QString& ruta, int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mensajes::GrabadoraInstalada cajas;
    auto anterior = impresion::instalaServicioImpresora(std::make_unique<SinImpresora>());
    const QString carpeta = QFileInfo(ruta).absolutePath();
    int hojas = 0;
    {
        datos::Base base(ruta);
        impresion::RucReporte = kRuc;
        impresion::ModoReporte = 2;
        impresion::ConAnexos = true;
        impresion_declaracion::Programa p{base, false, "2018", "0KZO", carpeta, "00000001.PRN"};
        if (!impresion_declaracion::ImprimeReporte(p) ||
            impresion::ImprimeReporte(carpeta + "/00000001.PRN", {}, nullptr, "Imprimir") !=
                impresion::ResultadoImpresion::GuardadoPdf) {
            std::fprintf(stderr, "%s\n", cajas->textos().join('\n').toLocal8Bit().constData());
            return 1;
        }
        hojas = impresion::TotalPaginas;
    }
    impresion::instalaServicioImpresora(std::move(anterior));
    std::printf("%ld %d\n", picoKb(), hojas);
    return 0;
}

// Each run starts this program again for the job alone, so that its peak is
// the job's and no other benchmark's.
void ImprimeAnexosPdf(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    char propio[4096];
    const ssize_t n = readlink("/proc/self/exe", propio, sizeof propio - 1);
    if (n <= 0) {
        state.SkipWithError("sin programa");
        return;
    }
    propio[n] = 0;
    const std::string orden = std::string("'") + propio + "' '" + kOpcionPico +
                              QFile::encodeName(d.ruta).toStdString() + "'";
    long kb = 0;
    int hojas = 0;
    for (auto _ : state) {
        std::FILE* hijo = popen(orden.c_str(), "r");
        const bool leido = hijo && std::fscanf(hijo, "%ld %d", &kb, &hojas) == 2;
        if (!hijo || pclose(hijo) != 0 || !leido || kb <= 0) {
            state.SkipWithError("el trabajo no imprimió");
            return;
        }
    }
    state.counters["PicoMB"] = static_cast<double>(kb) / 1024.0;
    state.counters["hojas"] = hojas;
}

}  // namespace

BENCHMARK(Complementaria)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ComplementariaPiso)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReporteDeclaracion)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReporteDeclaracionPiso)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReporteAnexos)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReporteAnexosPiso)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Not a timing: PicoMB is the peak of the job's own process.
BENCHMARK(ImprimeAnexosPdf)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], kOpcionPico, std::strlen(kOpcionPico)) == 0)
        return ImprimeAnexosPdfProceso(QFile::decodeName(argv[1] + std::strlen(kOpcionPico)), argc,
                                       argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
