// Copying a declaration between the twins of its registers: stored ->
// working (the load) and working -> stored with the row control value
// computed (the save), through esquema::Copiador and, as the floor, through
// plain sqlite3 running the same statements in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <stdexcept>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/esquema/copiador.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "piso.h"

namespace {

using piso::Comprueba;
using piso::Ejecuta;
using piso::EnlazaTexto;

using esquema::Tabla;

const esquema::ClaveDeclaracion kClave{"20100000001", "2018", "0KZO", ""};

// Registers with a stored table that carries the key and a working twin.
std::vector<const Tabla*> registros() {
    std::vector<const Tabla*> l;
    for (const Tabla* t : esquema::tablasFormulario())
        if (t->clase == esquema::Clase::Almacenada && t->tieneDueno() &&
            esquema::trabajoDe(t->nombre))
            l.push_back(t);
    return l;
}

QVariant valorDe(const esquema::Columna& c, int i) {
    switch (c.tipo) {
        case esquema::Tipo::Byte:
        case esquema::Tipo::Entero:
        case esquema::Tipo::Largo:
        case esquema::Tipo::Booleano:
            return i;
        case esquema::Tipo::Doble:
            return i + 0.25;
        case esquema::Tipo::Fecha:
            return QString("2018-03-%1").arg(i % 28 + 1, 2, 10, QChar('0'));
        default:
            return QString::number(i * 7919).right(std::max(1, std::min(c.ancho, 12)));
    }
}

// A suite database whose stored registers hold n rows of the declaration.
struct Declaracion {
    QTemporaryDir dir;
    QString ruta = dir.filePath("bench.db");

    explicit Declaracion(int n) {
        datos::Base base(ruta, true);
        for (const Tabla* t : esquema::tablasFormulario()) esquema::creaSiFalta(base, *t);
        const auto rs = registros();
        datos::Transaccion tr(base);
        for (int i = 0; i < n; ++i) {
            const Tabla& t = *rs[i % rs.size()];
            datos::Fila f;
            for (const auto& c : t.columnas)
                f[c.nombre] = t.esClave(c.nombre) && c.tipo == esquema::Tipo::Texto
                                  ? QVariant(QString::number(i))
                                  : valorDe(c, i);
            f["tip_doc_d"] = kClave.tipDoc;
            f["doc_id_d"] = kClave.docId;
            f["periodo"] = kClave.periodo;
            f["formulario"] = kClave.formulario;
            if (t.tieneCnumero()) f["cnumero"] = "000000";
            esquema::inserta(base, t.nombre, f);
        }
        tr.confirma();
    }
};

std::vector<esquema::DescripcionCopia> descripciones(esquema::Control control,
                                                     const esquema::ClaveDeclaracion& clave) {
    std::vector<esquema::DescripcionCopia> l;
    for (const Tabla* t : registros()) {
        esquema::DescripcionCopia d{.tabla = t->nombre, .control = control};
        if (control == esquema::Control::Calcula && !esquema::trabajoDe(t->nombre)->tieneDueno()) {
            d.reglas = esquema::ReglasDeClave(clave);
            d.origenEntero = true;
        }
        l.push_back(d);
    }
    return l;
}

void CopiaCarga(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    datos::Base base(d.ruta);
    const auto ctx = esquema::ContextoDeclaracion::Para(base, kClave.docId, "2018", "0KZO");
    esquema::Copiador copiador(ctx);
    const auto ds = descripciones(esquema::Control::Conserva, ctx.Clave);
    int filas = 0;
    for (auto _ : state) filas = copiador.copia(ds, esquema::Sentido::Carga);
    if (filas != state.range(0)) state.SkipWithError("filas copiadas de menos");
    state.SetItemsProcessed(state.iterations() * filas);
}

void CopiaGrabacion(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    datos::Base base(d.ruta);
    const auto ctx = esquema::ContextoDeclaracion::Para(base, kClave.docId, "2018", "0KZO");
    esquema::Copiador copiador(ctx);
    copiador.copia(descripciones(esquema::Control::Conserva, ctx.Clave), esquema::Sentido::Carga);
    const auto ds = descripciones(esquema::Control::Calcula, ctx.Clave);
    int filas = 0;
    for (auto _ : state) filas = copiador.copia(ds, esquema::Sentido::Grabacion);
    if (filas != state.range(0)) state.SkipWithError("filas copiadas de menos");
    state.SetItemsProcessed(state.iterations() * filas);
}

// --- the floor: plain sqlite3 ------------------------------------------------

struct Sqlite {
    sqlite3* db = nullptr;
    explicit Sqlite(const QString& ruta) {
        Comprueba(db, sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db,
                                      SQLITE_OPEN_READWRITE, nullptr));
        Comprueba(db, sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr));
    }
    ~Sqlite() { sqlite3_close(db); }
    sqlite3_stmt* prepara(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        Comprueba(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr));
        return st;
    }
    void exec(const char* sql) { Comprueba(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }
};

void EnlazaClave(sqlite3_stmt* st, int desde) {
    sqlite3_bind_int(st, desde, kClave.tipDoc);
    EnlazaTexto(st, desde + 1, kClave.docId);
    EnlazaTexto(st, desde + 2, kClave.periodo);
    EnlazaTexto(st, desde + 3, kClave.formulario);
}

QStringList comunes(const Tabla& destino, const Tabla& origen) {
    QStringList l;
    for (const auto& c : destino.columnas)
        if (origen.indice(c.nombre) >= 0) l << esquema::ident(c.nombre);
    return l;
}

void CopiaCargaPiso(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    Sqlite s(d.ruta);
    struct Par {
        sqlite3_stmt* borra;
        sqlite3_stmt* copia;
    };
    std::vector<Par> pares;
    for (const Tabla* a : registros()) {
        const Tabla& w = *esquema::trabajoDe(a->nombre);
        const QString cols = comunes(w, *a).join(", ");
        pares.push_back({s.prepara("DELETE FROM " + esquema::ident(w.nombre)),
                         s.prepara("INSERT INTO " + esquema::ident(w.nombre) + " (" + cols +
                                   ") SELECT " + cols + " FROM " + esquema::ident(a->nombre) +
                                   " WHERE " + kClave.condicion())});
    }
    for (auto _ : state) {
        s.exec("BEGIN IMMEDIATE");
        for (const Par& p : pares) {
            Ejecuta(s.db, p.borra);
            EnlazaClave(p.copia, 1);
            Ejecuta(s.db, p.copia);
        }
        s.exec("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (const Par& p : pares) {
        sqlite3_finalize(p.borra);
        sqlite3_finalize(p.copia);
    }
}

QVariant Lee(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, i));
        case SQLITE_TEXT:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                  sqlite3_column_bytes(st, i)));
        default:
            return QVariant();
    }
}

void Enlaza(sqlite3_stmt* st, int i, const QVariant& v) {
    if (v.isNull()) {
        sqlite3_bind_null(st, i);
    } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        sqlite3_bind_int64(st, i, v.toLongLong());
    } else if (v.typeId() == QMetaType::Double) {
        sqlite3_bind_double(st, i, v.toDouble());
    } else {
        EnlazaTexto(st, i, v.toString());
    }
}

// working -> stored: every stored column from the working column of its name
// (the key from the declaration where the working table has none), cNumero
// computed over the stored row.
void CopiaGrabacionPiso(benchmark::State& state) {
    Declaracion d(static_cast<int>(state.range(0)));
    {
        datos::Base base(d.ruta);
        const auto ctx = esquema::ContextoDeclaracion::Para(base, kClave.docId, "2018", "0KZO");
        esquema::Copiador(ctx).copia(descripciones(esquema::Control::Conserva, ctx.Clave),
                                     esquema::Sentido::Carga);
    }
    Sqlite s(d.ruta);
    struct Copia {
        const Tabla* a;
        sqlite3_stmt* borra;
        sqlite3_stmt* lee;
        sqlite3_stmt* escribe;
        std::vector<int> desde;  // working column of each stored column; -1 none, -2 the key
        bool clave;              // the working table carries the key
    };
    std::vector<Copia> copias;
    for (const Tabla* a : registros()) {
        const Tabla& w = *esquema::trabajoDe(a->nombre);
        Copia c{
            a,
            s.prepara("DELETE FROM " + esquema::ident(a->nombre) + " WHERE " + kClave.condicion()),
            nullptr,
            nullptr,
            {},
            w.tieneDueno()};
        c.lee = s.prepara("SELECT * FROM " + esquema::ident(w.nombre) +
                          (c.clave ? " WHERE " + kClave.condicion() : QString()));
        QStringList cols, marcas;
        for (int i = 0; i < static_cast<int>(a->columnas.size()); ++i) {
            const int j = w.indice(a->columnas[i].nombre);
            c.desde.push_back(!c.clave && i < 4 ? -2 : j);
            cols << esquema::ident(a->columnas[i].nombre);
            marcas << "?";
        }
        c.escribe = s.prepara("INSERT INTO " + esquema::ident(a->nombre) + " (" + cols.join(", ") +
                              ") VALUES (" + marcas.join(", ") + ")");
        copias.push_back(c);
    }
    const QVariantList clave{kClave.tipDoc, kClave.docId, kClave.periodo, kClave.formulario};
    for (auto _ : state) {
        s.exec("BEGIN IMMEDIATE");
        for (const Copia& c : copias) {
            EnlazaClave(c.borra, 1);
            Ejecuta(s.db, c.borra);
            if (c.clave) EnlazaClave(c.lee, 1);
            const int n = static_cast<int>(c.desde.size());
            QVariantList fila(n);
            while (sqlite3_step(c.lee) == SQLITE_ROW) {
                for (int i = 0; i < n; ++i)
                    fila[i] = c.desde[i] == -2 ? clave[i]
                              : c.desde[i] < 0 ? QVariant()
                                               : Lee(c.lee, c.desde[i]);
                if (c.a->tieneCnumero())
                    fila[n - 1] = datos::CalculaControl(fila, c.a->columnasControl);
                for (int i = 0; i < n; ++i) Enlaza(c.escribe, i + 1, fila[i]);
                Ejecuta(s.db, c.escribe);
            }
            sqlite3_reset(c.lee);
        }
        s.exec("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (const Copia& c : copias) {
        sqlite3_finalize(c.borra);
        sqlite3_finalize(c.lee);
        sqlite3_finalize(c.escribe);
    }
}

}  // namespace

BENCHMARK(CopiaCarga)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CopiaCargaPiso)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CopiaGrabacion)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CopiaGrabacionPiso)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
