#pragma once
// An all-or-nothing operation run once per failure point of each kind of
// Falla: the n-th write fails with SQLITE_FULL, then with SQLITE_IOERR, then
// every write from the n-th on (a disk that stays broken), the n-th sync
// fails and the n-th statement stops with SQLITE_INTERRUPT, each n from the
// first to the last (or an even spread of at most `maximo` of them), each on
// a fresh copy of the database.
// After each run the file is whole and either the operation stood, its rows
// those of a clean run (a failure it tells then is of a later step), or it
// failed and said so, every row as before, and the next run completes.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "pruebas/fallas.h"

namespace pruebas {

struct Intento {
    bool completa = false;  // the operation said it stood
    bool fallida = false;   // it told the user it failed
};

struct OperacionConFallas {
    QString plantilla;  // the database before; never written
    QString carpeta;    // where the copies go
    // Runs the operation on the database at `ruta` and says how it ended;
    // it calls `arma` right before the operation proper (what comes before,
    // an opening, a load, neither counts nor fails).
    std::function<Intento(const QString& ruta, const std::function<void()>& arma)> corre;
    // What is compared; by default every row of every table.
    std::function<std::map<QString, QByteArray>(const QString& ruta)> foto = [](const QString& r) {
        return Huellas(r);
    };
    // Further checks of a run (its reports, its files), once it ended.
    std::function<void(const QString& ruta, const Intento& i)> revisa;
    long maximo = 50;
    // The kinds run, in this order; a test may split them among its cases.
    std::vector<Falla> tipos{std::begin(TodasLasFallas), std::end(TodasLasFallas)};
};

inline QString CopiaBase(const QString& plantilla, const QString& ruta) {
    for (const char* s : {"", "-wal", "-shm", "-journal"}) QFile::remove(ruta + s);
    EXPECT_TRUE(QFile::copy(plantilla, ruta));
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    return ruta;
}

// A template of an open database as it stands (its log written into the file).
inline QString Plantilla(datos::Base& base, const QString& ruta) {
    base.ejecuta("PRAGMA wal_checkpoint(TRUNCATE)");
    return CopiaBase(base.ruta(), ruta);
}

// Whether a box of the runner's failure came after the first `desde`.
inline bool DijoErrorSQL(const std::vector<mensajes::Caja>& cajas, size_t desde = 0) {
    for (size_t k = desde; k < cajas.size(); ++k)
        if (cajas[k].titulo == QLatin1String("Error al Ejecutar Sentencia SQL")) return true;
    return false;
}

// Runs it all; each kind must make some run fail.
inline void PruebaConFallas(const OperacionConFallas& o) {
    const auto antes = o.foto(o.plantilla);
    Fallas f;
    f.arma(Falla::Interrupcion, -1);  // nothing counts yet
    Falla tipo = Falla::Lleno;
    long punto = 0;
    const auto arma = [&] { f.arma(tipo, punto); };
    std::map<Falla, long> cuentas;
    const auto sinFallas = [&](const QString& ruta) {
        punto = 0;
        const Intento i = o.corre(ruta, arma);
        for (const Falla t : TodasLasFallas) cuentas[t] = f.cuenta(t);
        f.arma(Falla::Interrupcion, -1);
        return i;
    };
    const QString limpia = CopiaBase(o.plantilla, o.carpeta + "/limpia.db");
    const Intento entera = sinFallas(limpia);
    ASSERT_TRUE(entera.completa && !entera.fallida) << "la corrida sin fallas no terminó";
    const auto despues = o.foto(limpia);
    ASSERT_NE(despues, antes) << "la operación no escribe nada";
    const std::map<Falla, long> totales = cuentas;
    for (const Falla t : o.tipos) {
        tipo = t;
        const long total = totales.at(tipo);
        ASSERT_GT(total, 0) << NombreFalla(tipo);
        int fallidas = 0;
        for (const long n : Fallas::Muestra(total, o.maximo)) {
            SCOPED_TRACE(std::string(NombreFalla(tipo)) + " n=" + std::to_string(n) + " de " +
                         std::to_string(total));
            const QString ruta = CopiaBase(o.plantilla, o.carpeta + "/falla.db");
            punto = n;
            const Intento i = o.corre(ruta, arma);
            f.arma(Falla::Interrupcion, -1);
            EXPECT_EQ(Integridad(ruta), "ok");
            EXPECT_FALSE(i.completa && i.fallida);
            const auto foto = o.foto(ruta);
            if (o.revisa) o.revisa(ruta, i);
            if (foto == despues) {
                // it stood; a failure told then is of a step after the commit
                // (what the window reads next)
                EXPECT_TRUE(i.completa || i.fallida) << "no dijo nada";
                continue;
            }
            EXPECT_FALSE(i.completa)
                << "dijo que terminó: " << Diferentes(foto, despues).join(' ').toStdString();
            EXPECT_TRUE(i.fallida) << "no dijo que falló";
            ++fallidas;
            EXPECT_TRUE(foto == antes) << Diferentes(foto, antes).join(' ').toStdString();
            // the next run completes
            const Intento otra = sinFallas(ruta);
            EXPECT_TRUE(otra.completa && !otra.fallida) << "la corrida siguiente no terminó";
        }
        EXPECT_GT(fallidas, 0) << NombreFalla(tipo) << ": ninguna corrida falló";
    }
}

}  // namespace pruebas
