// Printouts killed midway: a child process (this test program again) runs the
// print's report job (its folder held, its SPOOL row registered, its report
// written) and is killed, either by itself after its k-th statement (every
// k) or by the parent with SIGKILL after a random delay (a fixed seed). No
// kill may leave a report under its own name that is not whole; the next
// print removes what the killed one left, so that every SPOOL row of the
// printout names a whole report and no partial file stays.
//
// IMPRESION_CHOQUE_MUERTES sets the random kills (default 40).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "comun/datos/datos.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/spool/spool.h"
#include "formulario/declaracion/logica/impresion/secuencia.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "pruebas/archivos.h"
#include "pruebas/hijos.h"
#include "pruebas/suite_prueba.h"

namespace {

using namespace impresion_declaracion;
namespace imp = impresion;

const QString kRuc = QStringLiteral("20100000001");
const char* const kBase = "IMPRESION_CHOQUE_BASE";
const char* const kCarpeta = "IMPRESION_CHOQUE_CARPETA";
const char* const kMuerte = "IMPRESION_CHOQUE_K";

// A printout of about 400 KB: its first page holds 16,000 lines.
void PaginasLargas() {
    RestableceHojas();
    Paginas().HojaDeterminacion = nullptr;
    Paginas().HojaDatosGenerales = nullptr;
    Paginas().HojaInfComplementaria = nullptr;
    Paginas().HojaPatrimonio = nullptr;
    Paginas().HojaActivo = [](const esquema::ContextoDeclaracion&) {
        for (int i = 0; i < 16000; ++i)
            imp::ImprimePos(300, 500 + i % 5000, "Linea " + QString::number(i), false, 10, 0);
    };
}

// The print as the chooser runs it: the folder held, the row, the report.
bool Imprime(datos::Base& base, const QString& carpeta) {
    imp::ModoReporte = 2;
    imp::RucReporte = kRuc;
    const QString rpt = carpeta + "/RPT";
    spool::ReporteEnCurso enCurso(base, rpt);
    const QString archivo = enCurso.registra("RPJ096", 6, kRuc, "USUARIO");
    return ImprimeReporte(Programa{base, false, "2018", "0KZO", rpt, archivo});
}

// What a whole report holds (the printout's bytes do not depend on its name).
QByteArray& Entero() {
    static QByteArray e;
    return e;
}

struct Carpeta {
    QStringList cortados;    // under their own name, not whole
    QStringList sinFila;     // under their own name, no row names them
    QStringList sinReporte;  // rows naming no report
    QStringList parciales;   // partial files
};

Carpeta Revisa(datos::Base& base, const QString& carpeta) {
    Carpeta r;
    const QDir rpt(carpeta + "/RPT");
    QStringList nombrados;
    for (const auto& f : base.abre("SELECT Archivo FROM SPOOL")) {
        nombrados << f.texto(0);
        if (!rpt.exists(f.texto(0))) r.sinReporte << f.texto(0);
    }
    for (const QString& a : rpt.entryList(QDir::Files | QDir::Hidden)) {
        if (a.endsWith(".parcial")) {
            r.parciales << a;
            continue;
        }
        if (!nombrados.contains(a)) r.sinFila << a;
        if (pruebas::LeeArchivo(rpt.filePath(a)) != Entero())
            r.cortados << a + " (" + QString::number(QFileInfo(rpt.filePath(a)).size()) + ")";
    }
    return r;
}

// The children, and the whole run's report they are measured against.
class Hijos : public pruebas::Hijos {
public:
    Hijos() : pruebas::Hijos("ImpresionChoque.Hijo", {kBase, kCarpeta, kMuerte}) {}
    void entera() {
        QProcess p;
        const QString c = carpeta("entera");
        inicia(p, c, -1);
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
        Entero() = pruebas::LeeArchivo(c + "/RPT/00000001.PRN");
        ASSERT_GT(Entero().size(), 300000);
    }
};

// After a kill: nothing cut under its own name; the next print leaves every
// row with its whole report and no partial file.
void Siguiente(const QString& carpeta) {
    datos::Base base(carpeta + "/kolpa.db");
    const Carpeta muerta = Revisa(base, carpeta);
    EXPECT_TRUE(muerta.cortados.isEmpty()) << muerta.cortados.join(' ').toStdString();
    EXPECT_TRUE(muerta.sinFila.isEmpty()) << muerta.sinFila.join(' ').toStdString();
    ASSERT_TRUE(Imprime(base, carpeta));
    const Carpeta despues = Revisa(base, carpeta);
    EXPECT_TRUE(despues.cortados.isEmpty()) << despues.cortados.join(' ').toStdString();
    EXPECT_TRUE(despues.sinFila.isEmpty()) << despues.sinFila.join(' ').toStdString();
    EXPECT_TRUE(despues.sinReporte.isEmpty()) << despues.sinReporte.join(' ').toStdString();
    EXPECT_TRUE(despues.parciales.isEmpty()) << despues.parciales.join(' ').toStdString();
}

class ImpresionChoque : public ::testing::Test {
protected:
    void SetUp() override {
        imp::ReiniciaEstado();
        PaginasLargas();
    }
    void TearDown() override {
        RestableceHojas();
        imp::ReiniciaEstado();
    }
};

}  // namespace

TEST_F(ImpresionChoque, Hijo) {
    if (qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP() << "only as the child";
    datos::Base base(qEnvironmentVariable(kBase));
    pruebas::Muerte::en = qEnvironmentVariable(kMuerte).toLong();
    sqlite3_trace_v2(base.nativo(), SQLITE_TRACE_STMT, pruebas::Muerte::Cuenta, nullptr);
    std::printf("imprime\n");
    std::fflush(stdout);
    const bool impreso = Imprime(base, qEnvironmentVariable(kCarpeta));
    std::printf("impreso\n");
    std::fflush(stdout);
    sqlite3_trace_v2(base.nativo(), 0, nullptr, nullptr);
    EXPECT_TRUE(impreso);
    std::printf("sentencias=%ld\n", pruebas::Muerte::sentencias);
}

TEST_F(ImpresionChoque, CadaSentenciaDejaReportesEnteros) {
    if (!qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP();
    Hijos hijos;
    ASSERT_NO_FATAL_FAILURE(hijos.entera());
    for (long k = 0;; ++k) {
        SCOPED_TRACE(k);
        const QString carpeta = hijos.carpeta(QString("k%1").arg(k));
        QProcess p;
        hijos.inicia(p, carpeta, k);
        p.waitForFinished(120000);
        if (p.exitStatus() != QProcess::CrashExit) break;  // k is past the last statement
        Siguiente(carpeta);
        ASSERT_LT(k, 1000);
    }
}

// Kills at random moments of the whole job, the report's writing, its sync
// and its naming among them.
TEST_F(ImpresionChoque, MuertesAlAzarDejanReportesEnteros) {
    if (!qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP();
    const int muertes = qEnvironmentVariableIsSet("IMPRESION_CHOQUE_MUERTES")
                            ? qEnvironmentVariableIntValue("IMPRESION_CHOQUE_MUERTES")
                            : 40;
    Hijos hijos;
    ASSERT_NO_FATAL_FAILURE(hijos.entera());

    // The job's length, measured on a whole run.
    qint64 duracion = 0;
    {
        QProcess p;
        hijos.inicia(p, hijos.carpeta("medida"), -1);
        ASSERT_TRUE(pruebas::EsperaLinea(p, "imprime"));
        QElapsedTimer reloj;
        reloj.start();
        ASSERT_TRUE(pruebas::EsperaLinea(p, "impreso"));
        duracion = reloj.nsecsElapsed() / 1000;
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    }
    std::mt19937 azar(20181231);
    std::uniform_int_distribution<qint64> retraso(0, duracion + duracion / 10);
    int antes = 0, escribiendo = 0, nombrados = 0;
    for (int i = 0; i < muertes; ++i) {
        SCOPED_TRACE(i);
        const QString carpeta = hijos.carpeta(QString("m%1").arg(i));
        QProcess p;
        hijos.inicia(p, carpeta, -1);
        ASSERT_TRUE(pruebas::EsperaLinea(p, "imprime"));
        std::this_thread::sleep_for(std::chrono::microseconds(retraso(azar)));
        p.kill();
        p.waitForFinished(120000);
        {
            datos::Base base(carpeta + "/kolpa.db");
            const Carpeta c = Revisa(base, carpeta);
            if (base.escalar("SELECT COUNT(*) FROM SPOOL").toInt() == 0)
                ++antes;
            else if (c.sinReporte.isEmpty())
                ++nombrados;
            else
                ++escribiendo;
        }
        Siguiente(carpeta);
    }
    std::printf(
        "%d kills over %lld us: %d before the row, %d while its report was written, %d after "
        "it had its name\n",
        muertes, static_cast<long long>(duracion), antes, escribiendo, nombrados);
}
