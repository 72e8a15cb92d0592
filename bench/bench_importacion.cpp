// Importing a detail file of N lines (representation expenses, mode 3, and
// rentals of real estate, mode 11) through the importer's scan: format pass,
// line checks with their lookups, SPOOL row, report and writer in one
// transaction. The floor is plain sqlite3 inserting the same rows in one
// transaction. The partners' file (100 accepted, the rest refused) beside a
// plain importer of it (ImportaSociosPisoArchivo).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/importador.h"
#include "formulario/importacion/lineas.h"
#include "formulario/importacion/modos.h"
#include "formulario/importacion/validadores.h"
#include "formulario/shell/validaciones.h"
#include "piso.h"
#include "pruebas/filas.h"
#include "socios_piso.h"

namespace {

using piso::Comprueba;
using piso::EnlazaTexto;

// The declarant of every benchmark here. It is part of the names of the files Suite writes and the
// owner of the rows inserted and read back, so the importers find their file only while they use
// this same value.
const QString kRuc = "20100000009";

using pruebas::Ruc;

QString LineaGastos(int i) {
    return Ruc(2060000000LL + i) + "|Cliente numero " + QString::number(i) + "|" +
           QString::number(100 + i) + "|";
}

QString LineaAlquiler(int i) {
    return "6|" + Ruc(2060000000LL + i) + "|" + QString::number(1000 + i) +
           "|2|||160701|||1|Avenida " + QString::number(i) + "|" + QString::number(i % 9000 + 1) +
           "||||||Cerca|";
}

// The first 100 partners with 1% each; the rest with 0%, refused.
QString LineaSocio(int i) {
    // Eight fields, the fifth and sixth empty, the percentage seventh and the date eighth. A
    // hundred partners of 1% come to exactly 100, so the accepted lines fill both the percentage
    // and the limit of partners that the benchmarks pass.
    return "02|6|" + Ruc(2060000000LL + i) + "|Socio numero " + QString::number(i) + "|||" +
           (i < 100 ? "1" : "0") + "|01/01/2010|";
}

// A database and its import files in a temporary directory that goes away with the object. dir has
// to stay the first member: the other paths are built from it when they are initialised. The
// benchmarks declare their Suite before their connections, so these are closed before the
// directory is removed.
struct Suite {
    QTemporaryDir dir;
    QString base = dir.filePath("bench.db");
    QString datos = dir.filePath("datos");
    QString rpt = dir.filePath("RPT");

    // Builds the schema and the reference rows and writes the three files with n lines each,
    // whichever benchmark asked for them. The connection b ends with the constructor; each
    // benchmark opens its own.
    explicit Suite(int n) {
        QDir().mkpath(datos);
        QDir().mkpath(rpt);
        datos::Base b(base, true);
        esquema::creaNucleo(b);
        for (const esquema::Tabla* t : esquema::tablasFormulario()) esquema::creaSiFalta(b, *t);
        // The reference rows the checks read: RUC and DNI types, one district.
        const QString ruc = QString("REG. UNICO DE CONTRIBUYENTES   RUC           11 000110 01 ")
                                .leftJustified(129, u'1') +
                            "1";
        // leftJustified fills the text with '1' up to 129 characters and one more is added, 130 in
        // all. The argument '6' is the document type that the rentals' and partners' lines carry.
        b.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', '6', ?)", {ruc});
        // The same district code that LineaAlquiler writes in its seventh field; change one and
        // the other has to follow, or the look-up has no row to find.
        b.ejecuta(
            "INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('001', '160701', "
            "'BARRANCA')");
        // The plain importers put these names together again by hand, so a change here has to be
        // made there too. Upper and lower case count where the file system tells them apart: the
        // partners' file ends in ".txt", the other two in ".TXT".
        escribe("0KZO" + kRuc + "GASTOSREP.TXT", n, LineaGastos);
        escribe("0KZO" + kRuc + "ALQUILERES.TXT", n, LineaAlquiler);
        escribe("0KZO" + kRuc + "SOCIOS.txt", n, LineaSocio);
    }
    // linea is a plain function pointer called with 0 to n - 1, so a line depends on nothing but
    // its number and every run gets the same file. A file that can't be opened throws, which keeps
    // a benchmark from timing a missing one.
    void escribe(const QString& nombre, int n, QString (*linea)(int)) {
        texto::Archivo1252 f;
        if (!f.abre(datos + "/" + nombre)) throw std::runtime_error("archivo");
        for (int i = 0; i < n; ++i) f.escribeLinea(linea(i));
        f.cierra();
    }
};

// Anything but 3 is taken as the rentals' mode, so a further mode needs its own case here, in
// Limpia and in ColumnasArchivo.
const char* Tabla(int modo) { return modo == 3 ? "TMPFKYUGASREP" : "TMPFKZAALQUILER"; }

// The rentals' correlative is an Integer: a row of another declaration as
// low as needed for the n rows imported after it to end at 32767 at most.
void Limpia(datos::Base& b, int modo, int n) {
    // With n = 1000 the extra rental row gets min(0, 31767) = 0 and the imported ones end at 1000;
    // with n = 65532 it gets -32765 and they end at -32765 + 65532 = 32767. The table must be
    // emptied first, or an older row with a higher number would spoil the start.
    b.ejecuta(QString("DELETE FROM ") + Tabla(modo));
    // The import writes SPOOL rows besides the details, so these go too and every pass starts from
    // the same state.
    b.ejecuta("DELETE FROM SPOOL");
    if (modo == 11)
        pruebas::InsertaFila(b, "TMPFKZAALQUILER",
                             {{"Doc_id_d", "OTRO"}, {"correl_pred", std::min(0, 32767 - n)}});
}

// Times whole imports, one per iteration, each into emptied tables. The suite, the connection and
// the request are made once, before the loop, and so stay out of the measured time.
void ImportaDetalle(benchmark::State& state) {
    const int modo = int(state.range(0));
    const int n = int(state.range(1));
    Suite s(n);
    datos::Base b(s.base);
    utilitario::Utilitario util;
    importacion::ConsultasBase consultas(b, util, comunes::ValidaDireccion);
    const importacion::Modo& m = *importacion::BuscaModo(QString::number(modo));
    // Nothing in the request changes between passes, so one serves them all. NombreTexto must give
    // the name under which Suite wrote this mode's file.
    const importacion::Peticion p{.modo = m,
                                  .carpeta = s.datos,
                                  .seleccionado = importacion::NombreTexto(m, "0KZO", kRuc, ""),
                                  .dueno = {kRuc, "2018", "0KZO", ""},
                                  .usuario = "USUARIO",
                                  .rutaReportes = s.rpt,
                                  .uit = {}};
    for (auto _ : state) {
        // Emptying the tables costs time in proportion to n and is no part of the import, so the
        // clock stands still for it. Without it the second pass would meet the rows of the first.
        state.PauseTiming();
        Limpia(b, modo, n);
        state.ResumeTiming();
        const auto r = importacion::ImportarArchivo(b, consultas, p);
        // Reaching the end isn't enough: the file holds only acceptable lines, so fewer than n
        // added rows means that less work was timed than the figure claims.
        if (r.fin != importacion::Resultado::Fin::Terminada || r.cuentas.adicionados != n)
            state.SkipWithError(("import failed: " + r.mensaje).toStdString().c_str());
    }
    // Gives lines per second, which lets sizes be compared with each other.
    state.SetItemsProcessed(state.iterations() * n);
}

// The lowest floor: rows made in memory, with no file read, no fields cut and no checks. Limpia
// works through a second connection, so its deletions have to be finished before BEGIN IMMEDIATE
// asks for the write lock on this one.
void ImportaDetallePiso(benchmark::State& state) {
    const int modo = int(state.range(0));
    const int n = int(state.range(1));
    Suite s(n);
    datos::Base limpieza(s.base);
    sqlite3* db = nullptr;
    Comprueba(db, sqlite3_open(QFile::encodeName(s.base).constData(), &db));
    // The parameters are numbered by position. In mode 3 they are owner, document number, name and
    // amount; in mode 11 owner, correlative, document number, rent, street and street number.
    // Moving a "?" moves the bindings in the loop below. Texts are given in upper case already, as
    // the other floor stores them after converting.
    const char* sql =
        modo == 3
            ? "INSERT INTO TMPFKYUGASREP (tip_doc_d, doc_id_d, periodo, formulario, semana, "
              "tipo_doc, nro_doc, des_razon, mto_anual, cnumero) VALUES (6, ?, '2018', '0KZO', 0, "
              "6, ?, ?, ?, '000000')"
            : "INSERT INTO TMPFKZAALQUILER (tip_doc_d, doc_id_d, periodo, formulario, correl_pred, "
              "tipo_doc, nro_doc, mto_alquiler, tip_bien, des_bien, des_identificacion, "
              "cod_ubigeo, tip_zona, des_zona, tip_via, des_via, numero, departamento, interior, "
              "kilometro, manzana, lote, referencia, cnumero) VALUES (6, ?, '2018', '0KZO', ?, 6, "
              "?, ?, 2, '', '', '160701', '', '', '1', ?, ?, '', '', '', '', '', 'CERCA', "
              "'000000')";
    sqlite3_stmt* st = nullptr;
    Comprueba(db, sqlite3_prepare_v2(db, sql, -1, &st, nullptr));
    for (auto _ : state) {
        state.PauseTiming();
        Limpia(limpieza, modo, n);
        state.ResumeTiming();
        // One transaction for all n rows, so that SQLite makes them durable once at COMMIT instead
        // of once per row. IMMEDIATE takes the write lock now rather than at the first insert.
        Comprueba(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        for (int i = 0; i < n; ++i) {
            EnlazaTexto(st, 1, kRuc);
            if (modo == 3) {
                EnlazaTexto(st, 2, Ruc(2060000000LL + i));
                EnlazaTexto(st, 3, "CLIENTE NUMERO " + QString::number(i));
                EnlazaTexto(st, 4, QString::number(100 + i));
            } else {
                // Numbers from 1 up; the row that Limpia leaves in the table belongs to the owner
                // "OTRO" and not to this declaration.
                sqlite3_bind_int(st, 2, i + 1);
                EnlazaTexto(st, 3, Ruc(2060000000LL + i));
                EnlazaTexto(st, 4, QString::number(1000 + i));
                EnlazaTexto(st, 5, "AVENIDA " + QString::number(i));
                EnlazaTexto(st, 6, QString::number(i % 9000 + 1));
            }
            Comprueba(db, sqlite3_step(st));
            // Makes the statement ready for the next row. The reset keeps the old bindings, so
            // every parameter that changes has to be bound again on each turn.
            sqlite3_reset(st);
        }
        Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    // Statements are finalized before their connection: sqlite3_close refuses to close while one
    // is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

// The plain importer of the same file: the bytes read at once, split at the
// line ends and at "|", the texts upper-cased in place and every field bound
// without a copy to one prepared insert (the owner bound once) on a
// connection opened as the programs open theirs, in one transaction.
struct ColumnaArchivo {
    // Goes into the text of the INSERT as it stands, so it has to be a column of the mode's table.
    const char* columna;
    int campo;  // from 1
    bool entero = false;
    bool mayusculas = false;
};

// Pairs each column with the field that feeds it. The order fixes the parameter numbers, and the
// last entry must have the highest campo, because the importer takes it as the least number of
// fields a line needs. The lists are built on the first call and returned by reference.
const std::vector<ColumnaArchivo>& ColumnasArchivo(int modo) {
    static const std::vector<ColumnaArchivo> gastos = {
        {"nro_doc", 1}, {"des_razon", 2, false, true}, {"mto_anual", 3}};
    // Only the fields marked as integers are converted; the others, the rent among them, are bound
    // as text and left to the column's affinity.
    static const std::vector<ColumnaArchivo> alquileres = {{"tipo_doc", 1, true},
                                                           {"nro_doc", 2, false, true},
                                                           {"mto_alquiler", 3},
                                                           {"tip_bien", 4, true},
                                                           {"des_bien", 5},
                                                           {"des_identificacion", 6, false, true},
                                                           {"cod_ubigeo", 7},
                                                           {"tip_zona", 8},
                                                           {"des_zona", 9, false, true},
                                                           {"tip_via", 10},
                                                           {"des_via", 11, false, true},
                                                           {"numero", 12, false, true},
                                                           {"departamento", 13, false, true},
                                                           {"interior", 14, false, true},
                                                           {"kilometro", 15, false, true},
                                                           {"manzana", 16, false, true},
                                                           {"lote", 17, false, true},
                                                           {"referencia", 18, false, true}};
    return modo == 3 ? gastos : alquileres;
}

// Unlike ImportaDetallePiso, this floor also reads the file and cuts it into fields inside the
// timing, but it still checks nothing beyond the number of fields.
void ImportaDetallePisoArchivo(benchmark::State& state) {
    const int modo = int(state.range(0));
    const int n = int(state.range(1));
    Suite s(n);
    datos::Base limpieza(s.base);
    sqlite3* db = piso::Abre(s.base);
    const std::vector<ColumnaArchivo>& columnas = ColumnasArchivo(modo);
    // owner ?1, then the mode's own columns, then each field
    std::string sql = std::string("INSERT INTO ") + Tabla(modo) +
                      " (tip_doc_d, doc_id_d, periodo, formulario, cnumero, " +
                      (modo == 3 ? "semana, tipo_doc" : "correl_pred");
    // Grows side by side with the column list in sql, so both must get their entries in the same
    // order. Parameter 2 is the rentals' correlative; in mode 3 the statement doesn't use it and
    // the numbers go from ?1 to ?3.
    std::string valores =
        "6, ?1, '2018', '0KZO', '000000', " + std::string(modo == 3 ? "0, 6" : "?2");
    // The first field's parameter in both modes, whether ?2 is used or not, so that one binding
    // loop serves both.
    const int primero = 3;
    // Column k takes parameter 3 + k: expenses use ?3 to ?5, rentals ?3 to ?20.
    for (size_t k = 0; k < columnas.size(); ++k) {
        sql += std::string(", ") + columnas[k].columna;
        valores += ", ?" + std::to_string(primero + int(k));
    }
    sql += ") VALUES (" + valores + ")";
    sqlite3_stmt* st = nullptr;
    Comprueba(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr));
    // Bound without a copy, so this buffer has to live, unchanged, until the last step of the
    // statement. One binding is enough, since a reset doesn't clear it.
    const QByteArray ruc = kRuc.toUtf8();
    piso::EnlazaEstatico(st, 1, ruc);
    const std::string ruta = QFile::encodeName(s.datos + "/" +
                                               (modo == 3 ? "0KZO" + kRuc + "GASTOSREP.TXT"
                                                          : "0KZO" + kRuc + "ALQUILERES.TXT"))
                                 .toStdString();
    // Holds the whole file while its fields are bound by pointer. Declared outside the loop, like
    // campos, so that later passes can reuse the memory; the next reading makes the old pointers
    // useless.
    std::string texto;
    std::vector<std::pair<char*, int>> campos;
    for (auto _ : state) {
        state.PauseTiming();
        Limpia(limpieza, modo, n);
        state.ResumeTiming();
        piso::LeeArchivo(ruta, texto);
        Comprueba(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        char* p = texto.data();
        char* const fin = p + texto.size();
        int filas = 0;
        while (p < fin) {
            // A last line without a line end runs to the end of the text.
            char* eol = static_cast<char*>(std::memchr(p, '\n', size_t(fin - p)));
            if (!eol) eol = fin;
            // Drops the carriage return of a CR LF end. The test eol > p comes first, so that an
            // empty line doesn't look at the byte before it.
            char* finLinea = eol > p && eol[-1] == '\r' ? eol - 1 : eol;
            campos.clear();
            // A field counts only when a bar closes it: "a|b|c" gives two fields and the "c" is
            // left out. This is also what guarantees the bar that ends a number below.
            for (char* c = p; c < finLinea;) {
                char* barra = static_cast<char*>(std::memchr(c, '|', size_t(finLinea - c)));
                if (!barra) break;
                campos.emplace_back(c, int(barra - c));
                c = barra + 1;
            }
            // Needs 3 fields for expenses and 18 for rentals; after this test every index into
            // campos below is within range. The break leaves only the loop over the lines, so the
            // transaction is still committed.
            if (campos.size() < size_t(columnas.back().campo)) {
                state.SkipWithError("línea corta");
                break;
            }
            if (modo != 3) sqlite3_bind_int(st, 2, filas + 1);
            for (size_t k = 0; k < columnas.size(); ++k) {
                const ColumnaArchivo& c = columnas[k];
                // campo counts from 1 and campos from 0. The name texto here is the start of one
                // field and hides the file's buffer of the same name.
                auto [texto, largo] = campos[size_t(c.campo - 1)];
                const int i = primero + int(k);
                // An empty field converts to 0, since strtol meets the bar at once; "6|" gives 6.
                if (c.entero) {
                    // the number ends at its "|"
                    sqlite3_bind_int(st, i, int(std::strtol(texto, nullptr, 10)));
                    continue;
                }
                // Works on single bytes and changes none of the lengths, so the pointers already
                // cut stay right. The cast matters: toupper isn't defined for the negative values
                // that bytes above 127 have where char is signed.
                if (c.mayusculas)
                    for (int j = 0; j < largo; ++j)
                        texto[j] = char(std::toupper(static_cast<unsigned char>(texto[j])));
                // The length is given because no null byte ends a field, only its bar.
                // SQLITE_STATIC holds as long as the row is stepped before texto is read again,
                // which happens a few lines on.
                sqlite3_bind_text(st, i, texto, largo, SQLITE_STATIC);
            }
            Comprueba(db, sqlite3_step(st));
            sqlite3_reset(st);
            ++filas;
            p = eol + 1;
        }
        Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        if (filas != n) state.SkipWithError("filas de menos");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

// Here most lines are refused, so the time is mainly that of the checks and of reporting their
// failures, not of inserting rows.
void ImportaSocios(benchmark::State& state) {
    const int n = int(state.range(0));
    Suite s(n);
    datos::Base b(s.base);
    utilitario::Utilitario util;
    importacion::ConsultasBase consultas(b, util, comunes::ValidaDireccion);
    const importacion::Modo& m = importacion::ModoSocios();
    const importacion::Dueno dueno{kRuc, "2018", "0KZO", ""};
    for (auto _ : state) {
        state.PauseTiming();
        b.ejecuta("DELETE FROM TMPFKXESOCIOS");
        b.ejecuta("DELETE FROM SPOOL");
        state.ResumeTiming();
        // Made anew in each pass, after the emptying, because LimiteSocios is handed the
        // connection and the owner. It falls inside the timing, as the reading of the stored
        // partners does in the plain importer.
        const importacion::Peticion p{.modo = m,
                                      .carpeta = s.datos,
                                      .seleccionado = importacion::NombreTexto(m, "0KZO", kRuc, ""),
                                      .dueno = dueno,
                                      .usuario = "USUARIO",
                                      .rutaReportes = s.rpt,
                                      .uit = {},
                                      .admite = importacion::LimiteSocios(b, dueno, 100)};
        // With n = 20000 the result has to be 100 added and 19900 refused; any other split means
        // that the checks decided differently from what LineaSocio lays out.
        const auto r = importacion::ImportarArchivo(b, consultas, p);
        if (r.fin != importacion::Resultado::Fin::Terminada || r.cuentas.adicionados != 100 ||
            r.cuentas.rechazados != n - 100)
            state.SkipWithError(("import failed: " + r.mensaje).toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// A date of the line as the column keeps it (yyyy-mm-dd), "" when blank.
std::string FechaIso(std::string_view f) {
    // Takes the date as one number, year first: 20180315 gives 2018, then 201803 % 100 = 3, then
    // 15. Zero yields an empty text, the same as a blank field.
    const int d = f.empty() ? 0 : socios_piso::Fecha(f);
    if (!d) return {};
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", d / 10000, d / 100 % 100, d % 100);
    return b;
}

// SQLite makes its own copy, which the callers need: FechaIso returns a temporary that is gone at
// the end of the binding line, well before the step.
void EnlazaBytes(sqlite3_stmt* st, int i, std::string_view s) {
    sqlite3_bind_text(st, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// The plain importer of the partners' file: the bytes read at once, split
// at the line ends and at "|", each line through plain checks of its fields
// (socios_piso.h: the document types and countries read once), the
// declaration's stored partners read once into a map of key to
// ten-thousandths (their sum left without the line's own key, the map kept
// up to date as lines are written), the limit of 100 partners, one prepared
// upsert on a connection opened as the programs open theirs, one
// transaction, and a report line per failed check, the report built in one
// buffer and written at once.
void ImportaSociosPisoArchivo(benchmark::State& state) {
    const int n = int(state.range(0));
    Suite s(n);
    datos::Base b(s.base);
    sqlite3* db = piso::Abre(s.base);
    const socios_piso::Listas listas(db);
    socios_piso::Revisor revisor(listas, "2018");
    sqlite3_stmt* lee = nullptr;
    sqlite3_stmt* graba = nullptr;
    Comprueba(db, sqlite3_prepare_v2(
                      db,
                      "SELECT tipo_socio, tipo_doc_socio, nro_doc_socio, Porcentaje FROM "
                      "TMPFKXESOCIOS WHERE TIP_DOC_D = 6 AND Doc_id_d = ?1 AND periodo = '2018' "
                      "AND Formulario = '0KZO'",
                      -1, &lee, nullptr));
    // A key already stored is updated instead of failing, and the numbered parameters let the
    // update reuse the values of the insert. nullif turns the empty birth date, which arrives as
    // an empty text, into NULL.
    Comprueba(db, sqlite3_prepare_v2(
                      db,
                      "INSERT INTO TMPFKXESOCIOS (TIP_DOC_D, Doc_id_d, periodo, Formulario, "
                      "tipo_socio, tipo_doc_socio, nro_doc_socio, des_nom_razon, fec_nac_socio, "
                      "cod_pais, Porcentaje, fec_cosnt_socio, cNumero) VALUES (6, ?1, '2018', "
                      "'0KZO', ?2, ?3, ?4, ?5, nullif(?6, ''), ?7, ?8, ?9, '000000') ON CONFLICT "
                      "DO UPDATE SET des_nom_razon = ?5, fec_nac_socio = nullif(?6, ''), "
                      "cod_pais = ?7, Porcentaje = ?8, fec_cosnt_socio = ?9",
                      -1, &graba, nullptr));
    const QByteArray ruc = kRuc.toUtf8();
    piso::EnlazaEstatico(lee, 1, ruc);
    piso::EnlazaEstatico(graba, 1, ruc);
    const std::string ruta =
        QFile::encodeName(s.datos + "/0KZO" + kRuc + "SOCIOS.txt").toStdString();
    const std::string reporte = QFile::encodeName(s.rpt + "/piso.txt").toStdString();
    socios_piso::Guardados socios;
    // Both lambdas hold socios by reference, so the checks of one line see the partners written by
    // the lines before it.
    auto suma = [&](const std::string& k) { return socios.Suma(k); };
    auto existe = [&](const std::string& k) { return socios.Existe(k); };
    std::string texto, salida;
    std::vector<std::string> lineas;
    for (auto _ : state) {
        state.PauseTiming();
        b.ejecuta("DELETE FROM TMPFKXESOCIOS");
        state.ResumeTiming();
        piso::LeeArchivo(ruta, texto);
        salida.clear();
        Comprueba(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        // Read after BEGIN IMMEDIATE, so no other connection can change the stored partners
        // between this count and the writes. The map is filled again on each pass because the
        // table was emptied under it.
        socios.Lee(lee);
        const int guardados = socios.filas;
        std::string_view resto(texto);
        int adicionados = 0, rechazados = 0;
        while (!resto.empty()) {
            // find gives npos when no line end is left, and min turns that into the length of the
            // rest. The same care when removing the line keeps the prefix from going past the end:
            // "ab" without an end gives eol = 2 and removes 2, not 3.
            const size_t eol = std::min(resto.find('\n'), resto.size());
            std::string_view linea = resto.substr(0, eol);
            resto.remove_prefix(std::min(eol + 1, resto.size()));
            if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
            socios_piso::Campos c = socios_piso::Corta(linea);
            const double tipoLeido = socios_piso::Numero(c[0]);
            // Emptied for each line, or the messages of the previous one would be reported again.
            lineas.clear();
            const socios_piso::Resultado v = revisor.Revisa(c, suma, existe, lineas);
            for (const std::string& l : lineas) (salida += l) += '\n';
            if (!v.aceptada) {
                ++rechazados;
                continue;
            }
            // Only a new key can exceed the limit; an accepted line for a stored partner replaces
            // its row. With none stored and 100 added, the next new one makes 101 and ends the
            // reading, while the rows already written are still committed.
            if (v.nueva && guardados + adicionados + 1 > 100) break;
            const std::string clave =
                socios_piso::Revisor::ClaveDe(tipoLeido, socios_piso::Numero(c[1]), c[2]);
            // A view into clave, which therefore has to outlive it.
            const std::string_view tipo = std::string_view(clave).substr(0, 2);
            const bool sinPais = tipo == "01" || tipo == "02" || tipo == "05";
            EnlazaBytes(graba, 2, tipo);
            sqlite3_bind_int64(graba, 3, static_cast<long long>(socios_piso::Numero(c[1])));
            EnlazaBytes(graba, 4, c[2]);
            // The name upper-cased in the stored text, cut at 40.
            piso::EnlazaTexto(
                graba, 5,
                QString::fromLatin1(c[3].data(), qsizetype(c[3].size())).toUpper().left(40));
            EnlazaBytes(graba, 6, FechaIso(c[4]));
            // A default string_view has a null pointer, which SQLite binds as NULL, so these types
            // store no country at all; an empty text would be a different value.
            EnlazaBytes(graba, 7, sinPais ? std::string_view() : c[5]);
            EnlazaBytes(graba, 8, c[6]);
            EnlazaBytes(graba, 9, FechaIso(c[7]));
            Comprueba(db, sqlite3_step(graba));
            sqlite3_reset(graba);
            // the written row's percentage replaces its key's
            long long& anterior = socios.porClave[clave];
            // Whole ten-thousandths keep the sum exact: 1% is 10000, and the hundred partners make
            // 1000000. The total takes the difference before the old value is overwritten, so
            // going from 1% to 0.5% subtracts 5000, and a key not yet there counts from 0.
            const long long nuevo = std::llround(socios_piso::Numero(c[6]) * 10000);
            socios.total += nuevo - anterior;
            anterior = nuevo;
            // Replaced rows aren't counted, which keeps guardados + adicionados equal to the
            // number of partners stored.
            if (v.nueva) ++adicionados;
        }
        Comprueba(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        // The report is part of the timed work, as it is in the import. An empty one passes the
        // test too, since zero bytes written equals its size.
        std::FILE* rpt = std::fopen(reporte.c_str(), "wb");
        if (!rpt || std::fwrite(salida.data(), 1, salida.size(), rpt) != salida.size())
            throw std::runtime_error("reporte");
        std::fclose(rpt);
        if (adicionados != 100 || rechazados != n - 100) {
            state.SkipWithError("lines not imported");
            break;
        }
    }
    sqlite3_finalize(lee);
    sqlite3_finalize(graba);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

// The line checks alone over the partners' file: the import's own (its
// lines cut into fields and through ValidaSocios, its look-ups on the
// suite's lists, in one transaction as the import runs them) beside the
// plain ones (ValidaLineaSocioPiso). No partner is stored.
void ValidaLineaSocio(benchmark::State& state) {
    // Reads the file before the loop, so only the cutting into fields and the checks are timed.
    // The existe given to the checks says false for each key, so every line is treated as a new
    // partner.
    const int n = int(state.range(0));
    Suite s(n);
    datos::Base b(s.base);
    utilitario::Utilitario util;
    importacion::ConsultasBase consultas(b, util, comunes::ValidaDireccion);
    QStringList lineas;
    if (!texto::LeeLineas1252(s.datos + "/0KZO" + kRuc + "SOCIOS.txt", lineas))
        throw std::runtime_error("archivo");
    const importacion::ContextoLinea ctx{
        .consultas = consultas,
        .modo = importacion::ModoSocios().codigo,
        .ruc = kRuc,
        .ejercicio = "2018",
        .uit = {},
        .formulario = "0KZO",
        .existe = [](const importacion::Campos&) { return false; }};
    datos::Transaccion tr(b);
    for (auto _ : state) {
        int rechazadas = 0;
        for (const QString& l : lineas) {
            // Cut again on every pass, as the import does it, into the eight fields that
            // LineaSocio writes.
            importacion::Campos c = importacion::CortaEnLinea(l, 8);
            rechazadas += !importacion::ValidaSocios(c, ctx).aceptada;
        }
        if (rechazadas != n - 100) state.SkipWithError("checks differ");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Needs the database only to fill listas, so the connection is closed before the first check. That
// order requires listas to hold what it read and not go back to the connection.
void ValidaLineaSocioPiso(benchmark::State& state) {
    const int n = int(state.range(0));
    Suite s(n);
    sqlite3* db = piso::Abre(s.base);
    const socios_piso::Listas listas(db);
    sqlite3_close(db);
    socios_piso::Revisor revisor(listas, "2018");
    std::string texto;
    piso::LeeArchivo(QFile::encodeName(s.datos + "/0KZO" + kRuc + "SOCIOS.txt").toStdString(),
                     texto);
    std::vector<std::string_view> lineasArchivo;
    // Splits the file into lines outside the timing, like the list that ValidaLineaSocio reads.
    // The views point into texto, which mustn't change from here on.
    for (std::string_view r(texto); !r.empty();) {
        const size_t eol = std::min(r.find('\n'), r.size());
        std::string_view l = r.substr(0, eol);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lineasArchivo.push_back(l);
        r.remove_prefix(std::min(eol + 1, r.size()));
    }
    // Stands for a declaration without stored partners: the sum of the others is 0 and no key
    // exists, so each percentage is judged alone.
    auto ninguno = [](const std::string&) { return 0LL; };
    auto nuevo = [](const std::string&) { return false; };
    std::vector<std::string> lineas;
    for (auto _ : state) {
        int rechazadas = 0;
        for (std::string_view l : lineasArchivo) {
            socios_piso::Campos c = socios_piso::Corta(l);
            lineas.clear();
            rechazadas += !revisor.Revisa(c, ninguno, nuevo, lineas).aceptada;
        }
        // The same count that ValidaLineaSocio demands, so the two times are comparable only when
        // both sets of checks refuse the same number of lines.
        if (rechazadas != n - 100) state.SkipWithError("checks differ");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// Each import is registered next to its floor with the same size, so the two results can be
// divided. Sizes below 100 would break the expected counts of 100 accepted and n - 100 refused.
BENCHMARK(ImportaSocios)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportaSociosPisoArchivo)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidaLineaSocio)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidaLineaSocioPiso)->Arg(20000)->Unit(benchmark::kMillisecond);

// Rentals up to 65,536 lines: their correlatives' range.
BENCHMARK(ImportaDetalle)
    ->Args({3, 1000})
    ->Args({3, 65532})
    ->Args({3, 100000})
    ->Args({11, 1000})
    ->Args({11, 65532})
    ->Unit(benchmark::kMillisecond);
// The same pairs of mode and size as ImportaDetalle, first the mode and then the lines; keep the
// three lists alike, or a result loses its floor.
BENCHMARK(ImportaDetallePiso)
    ->Args({3, 1000})
    ->Args({3, 65532})
    ->Args({3, 100000})
    ->Args({11, 1000})
    ->Args({11, 65532})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ImportaDetallePisoArchivo)
    ->Args({3, 1000})
    ->Args({3, 65532})
    ->Args({3, 100000})
    ->Args({11, 1000})
    ->Args({11, 65532})
    ->Unit(benchmark::kMillisecond);

// Supplies the main that runs the benchmarks registered above.
BENCHMARK_MAIN();
