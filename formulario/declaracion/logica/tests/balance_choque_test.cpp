// The trial-balance import killed midway: a child process (this test program
// again) runs the import of a file with rejected lines and is killed, either
// by itself from a statement counter on the connection after its k-th
// statement (every k, on a chart cut to a few accounts), or by the parent
// with SIGKILL after a random delay (a fixed seed; the whole chart and 40,000
// rejected lines). The working table is as before or whole; the error
// listing is the older one beside the table as before, the whole listing
// beside the whole table, or absent: never cut, never a listing of a run
// that was rolled back.
//
// BALANCE_CHOQUE_MUERTES sets the random kills (default 25).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/balance/importacion_balance.h"
#include "pruebas/archivos.h"
#include "pruebas/hijos.h"

using namespace balance;

namespace {

const QString kRuc = QStringLiteral("20100000001");
const char* const kBase = "BALANCE_CHOQUE_BASE";
const char* const kCarpeta = "BALANCE_CHOQUE_CARPETA";
const char* const kMuerte = "BALANCE_CHOQUE_K";
const QByteArray kViejo = "listado de otra importación\r\n";

QString Archivo(const QString& carpeta) { return carpeta + "/0KZO" + kRuc + "2018.TXT"; }
QString Listado(const QString& carpeta) { return carpeta + "/RPT/0KZO" + kRuc + "2018.Err"; }

QString Contenido(datos::Base& base) {
    QStringList filas;
    for (const auto& r : base.abre("SELECT * FROM TMPFKZABALANCE ORDER BY rowid")) {
        QStringList c;
        for (int i = 0; i < r.fila().cuenta(); ++i) c << r.texto(i);
        filas << c.join(u'|');
    }
    return filas.join(u'\n');
}

// The folder's state before the child runs: a table and a listing of an
// earlier import, the file; `cuentas` > 0 cuts the chart to that many.
// Returns the table as it is.
QString Prepara(const QString& carpeta, int cuentas, int rechazadas) {
    datos::Base base(carpeta + "/kolpa.db");
    if (cuentas > 0)
        base.ejecuta(
            "DELETE FROM FKYABALCUEN WHERE codigo <> '101' AND rowid NOT IN (SELECT rowid FROM "
            "FKYABALCUEN WHERE formulario = '0KZO' AND plan = '2' ORDER BY codigo LIMIT ?)",
            {cuentas});
    base.ejecuta("DELETE FROM TMPFKZABALANCE");
    base.ejecuta("INSERT INTO TMPFKZABALANCE (codigo, saldos_ini_d) VALUES ('101', '7')");
    QByteArray bytes = "101|100||50|20|||||\r\n";
    for (int i = 0; i < rechazadas; ++i) bytes += "999" + QByteArray::number(i) + "|1||1||||||\r\n";
    bytes += "101|||5||||||\r\n";
    pruebas::EscribeArchivo(Archivo(carpeta), bytes);
    pruebas::EscribeArchivo(Listado(carpeta), kViejo);
    return Contenido(base);
}

// How a run left the folder.
struct Estado {
    QString tabla;
    QByteArray listado;  // "<ninguno>" when absent
    QStringList otros;   // the report folder's other files
};
Estado Lee(const QString& carpeta) {
    datos::Base base(carpeta + "/kolpa.db");
    Estado e{Contenido(base), "<ninguno>", {}};
    if (QFile::exists(Listado(carpeta))) e.listado = pruebas::LeeArchivo(Listado(carpeta));
    for (const QString& a : QDir(carpeta + "/RPT").entryList(QDir::Files | QDir::Hidden))
        if (carpeta + "/RPT/" + a != Listado(carpeta)) e.otros << a;
    return e;
}

class Hijos : public pruebas::Hijos {
public:
    Hijos() : pruebas::Hijos("BalanceChoque.Hijo", {kBase, kCarpeta, kMuerte}) {}
};

// Before, whole, or whole but its listing not named yet; nothing else.
enum class Fin { Antes, SinListado, Entera };
Fin Juzga(const Estado& e, const QString& antes, const Estado& entera) {
    EXPECT_TRUE(e.otros.isEmpty()) << e.otros.join(' ').toStdString();
    if (e.tabla == antes) {
        EXPECT_TRUE(e.listado == kViejo || e.listado == "<ninguno>")
            << "a listing beside the table as it was: " << e.listado.left(200).toStdString();
        return Fin::Antes;
    }
    EXPECT_EQ(e.tabla, entera.tabla) << "the table neither as it was nor whole";
    if (e.listado == "<ninguno>") return Fin::SinListado;
    EXPECT_EQ(e.listado, entera.listado) << "a listing not the whole run's";
    return Fin::Entera;
}

}  // namespace

TEST(BalanceChoque, Hijo) {
    if (qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP() << "only as the child";
    const QString carpeta = qEnvironmentVariable(kCarpeta);
    datos::Base base(qEnvironmentVariable(kBase));
    texto::EstableceReloj([] { return QDateTime(QDate(2019, 3, 4), QTime(9, 5, 7)); });
    pruebas::Muerte::en = qEnvironmentVariable(kMuerte).toLong();
    sqlite3_trace_v2(base.nativo(), SQLITE_TRACE_STMT, pruebas::Muerte::Cuenta, nullptr);
    std::printf("importa\n");
    std::fflush(stdout);
    const ResultadoImportacion r = ImportaBalance(
        base, {Archivo(carpeta), Listado(carpeta), "0KZO", "2", "2018", kRuc, "EMPRESA SAC", {}});
    std::printf("importado\n");
    std::fflush(stdout);
    sqlite3_trace_v2(base.nativo(), 0, nullptr, nullptr);
    EXPECT_EQ(r.estado, EstadoImportacion::Completa);
    EXPECT_GT(r.rechazados, 0);
    std::printf("sentencias=%ld\n", pruebas::Muerte::sentencias);
}

TEST(BalanceChoque, CadaSentenciaDejaElListadoEnteroOAusente) {
    if (!qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP();
    Hijos hijos;
    QString antes;
    auto corre = [&](long k, bool& muerto) {
        const QString carpeta = hijos.carpeta(QString("k%1").arg(k));
        antes = Prepara(carpeta, 12, 3);
        QProcess p;
        hijos.inicia(p, carpeta, k);
        p.waitForFinished(120000);
        muerto = p.exitStatus() == QProcess::CrashExit;
        return carpeta;
    };
    bool muerto = false;
    const Estado entera = Lee(corre(-1, muerto));
    ASSERT_FALSE(muerto);
    ASSERT_NE(entera.tabla, antes);
    ASSERT_TRUE(entera.listado.startsWith("QVR Renta 2018\r\n")) << entera.listado.toStdString();
    int cuentas[3] = {};
    long k = 0;
    for (;; ++k) {
        SCOPED_TRACE(k);
        const QString carpeta = corre(k, muerto);
        if (!muerto) break;  // k is past the last statement
        ++cuentas[int(Juzga(Lee(carpeta), antes, entera))];
        ASSERT_LT(k, 100);
    }
    EXPECT_GT(cuentas[int(Fin::Antes)], 0);
    std::printf("%ld statements: %d kills left the table as it was, %d whole without its listing\n",
                k, cuentas[int(Fin::Antes)], cuentas[int(Fin::SinListado)]);
}

// Kills at random moments of the whole run: the listing's writing, the
// transaction, the commit and the listing's naming after it among them.
TEST(BalanceChoque, MuertesAlAzarDejanElListadoEnteroOAusente) {
    if (!qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP();
    const int muertes = qEnvironmentVariableIsSet("BALANCE_CHOQUE_MUERTES")
                            ? qEnvironmentVariableIntValue("BALANCE_CHOQUE_MUERTES")
                            : 25;
    Hijos hijos;

    // The import's length and outcome, measured on a whole run.
    qint64 duracion = 0;
    const QString carpetaEntera = hijos.carpeta("entera");
    const QString antes = Prepara(carpetaEntera, 0, 40000);
    {
        QProcess p;
        hijos.inicia(p, carpetaEntera, -1);
        ASSERT_TRUE(pruebas::EsperaLinea(p, "importa"));
        QElapsedTimer reloj;
        reloj.start();
        ASSERT_TRUE(pruebas::EsperaLinea(p, "importado"));
        duracion = reloj.nsecsElapsed() / 1000;
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    }
    const Estado entera = Lee(carpetaEntera);
    ASSERT_GT(entera.listado.size(), 40000 * 20);
    std::mt19937 azar(20181231);
    std::uniform_int_distribution<qint64> retraso(0, duracion + duracion / 10);
    int cuentas[3] = {};
    for (int i = 0; i < muertes; ++i) {
        SCOPED_TRACE(i);
        const QString carpeta = hijos.carpeta(QString("m%1").arg(i));
        EXPECT_EQ(Prepara(carpeta, 0, 40000), antes);
        QProcess p;
        hijos.inicia(p, carpeta, -1);
        ASSERT_TRUE(pruebas::EsperaLinea(p, "importa"));
        std::this_thread::sleep_for(std::chrono::microseconds(retraso(azar)));
        p.kill();
        p.waitForFinished(120000);
        ++cuentas[int(Juzga(Lee(carpeta), antes, entera))];
    }
    std::printf(
        "%d kills over %lld us: %d left the table as it was, %d whole without its listing, %d "
        "whole with it\n",
        muertes, static_cast<long long>(duracion), cuentas[0], cuentas[1], cuentas[2]);
}
