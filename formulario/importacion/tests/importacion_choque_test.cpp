// Imports killed midway: a child process (this test program again) runs a
// detail import or the partners import and is killed, either by itself from
// a statement counter on the connection after its k-th statement (every k),
// or by the parent with SIGKILL after a random delay (a fixed seed). No kill
// may leave a report under its own name that no SPOOL row names, nor half
// the lines; the next job's clean-up gives a report whose row was
// committed its name and removes one whose row was not.
//
// IMPORTACION_CHOQUE_MUERTES sets the random kills per import (default 25).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "comun/datos/datos.h"
#include "comun/spool/spool.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/importador.h"
#include "formulario/importacion/modos.h"
#include "formulario/shell/validaciones.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"
#include "pruebas/hijos.h"
#include "pruebas/suite_prueba.h"

using namespace importacion;

namespace {

const QString kRuc = QStringLiteral("20100000009");
const char* const kBase = "IMPORTACION_CHOQUE_BASE";
const char* const kCarpeta = "IMPORTACION_CHOQUE_CARPETA";
const char* const kMuerte = "IMPORTACION_CHOQUE_K";
const char* const kClase = "IMPORTACION_CHOQUE_CLASE";

using pruebas::Ruc;

// What an import of one kind reads and writes.
struct Clase {
    const Modo& modo;
    QString tabla;       // where its accepted lines go
    QStringList lineas;  // the file
    int aceptadas;       // rows its whole run leaves
};

// Mode 3 with a refused line, so that the report has a body.
Clase Gastos(int n) {
    QStringList l{"|malo|1|"};
    for (int i = 0; i < n; ++i)
        l << Ruc(2060000000LL + i) + "|Cliente " + QString::number(i) + "|" +
                 QString::number(100 + i) + "|";
    return {*BuscaModo("3"), "TMPFKYUGASREP", l, n};
}

// Partners of 1% each, and a refused line.
Clase Socios(int n) {
    QStringList l{"02|6|20600000005|||||01/01/2010|"};
    for (int i = 0; i < n; ++i)
        l << "02|6|" + Ruc(2070000000LL + i) + "|Socio " + QString::number(i) + "|||1|01/01/2010|";
    return {ModoSocios(), "TMPFKXESOCIOS", l, n};
}

Clase DeNombre(const QString& nombre) {
    if (nombre == "socios") return Socios(50);
    if (nombre == "gastos-grande") return Gastos(20000);
    return Gastos(2);
}

Resultado Importa(datos::Base& base, const QString& carpeta, const Clase& c) {
    utilitario::Utilitario util;
    ConsultasBase consultas(base, util, comunes::ValidaDireccion);
    const QString nombre = NombreTexto(c.modo, "0KZO", kRuc, QString());
    const QString ruta = carpeta + "/" + nombre;
    if (!QFileInfo::exists(ruta)) {
        QByteArray bytes;
        for (const QString& l : c.lineas) bytes += texto::A1252(l) + "\r\n";
        pruebas::EscribeArchivo(ruta, bytes);
    }
    const Dueno dueno{kRuc, "2018", "0KZO", QString()};
    Peticion p{.modo = c.modo,
               .carpeta = carpeta,
               .seleccionado = nombre,
               .dueno = dueno,
               .usuario = "USUARIO",
               .rutaReportes = carpeta + "/RPT",
               .uit = "4150"};
    if (&c.modo == &ModoSocios()) p.admite = LimiteSocios(base, dueno, 100);
    return ImportarArchivo(base, consultas, p);
}

// The report folder's files that no SPOOL row names.
QStringList Huerfanos(datos::Base& base, const QString& carpeta) {
    QStringList nombrados;
    for (const auto& f : base.abre("SELECT Archivo FROM SPOOL")) nombrados << f.texto(0);
    QStringList huerfanos;
    for (const QString& a : QDir(carpeta + "/RPT").entryList(QDir::Files | QDir::Hidden))
        if (!nombrados.contains(a)) huerfanos << a;
    return huerfanos;
}

QStringList SinTemporales(const QStringList& archivos) {
    QStringList r;
    for (const QString& a : archivos)
        if (!a.endsWith(".tmp")) r << a;
    return r;
}

// The SPOOL rows whose report is missing or empty.
QStringList SinReporte(datos::Base& base, const QString& carpeta) {
    QStringList r;
    for (const auto& f : base.abre("SELECT Archivo FROM SPOOL"))
        if (QFileInfo(carpeta + "/RPT/" + f.texto(0)).size() == 0) r << f.texto(0);
    return r;
}

// The children, each told which import it runs.
class Hijos : public pruebas::Hijos {
public:
    Hijos() : pruebas::Hijos("ImportacionChoque.Hijo", {kBase, kCarpeta, kMuerte}) {}
    void inicia(QProcess& p, const QString& carpeta, const QString& clase, long k) {
        pruebas::Hijos::inicia(p, carpeta, k, {{kClase, clase}});
    }
};

}  // namespace

TEST(ImportacionChoque, Hijo) {
    if (qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP() << "only as the child";
    const Clase c = DeNombre(qEnvironmentVariable(kClase));
    const QString carpeta = qEnvironmentVariable(kCarpeta);
    datos::Base base(qEnvironmentVariable(kBase));
    // the file first: the parent's delay counts from the import's start
    const QString nombre = NombreTexto(c.modo, "0KZO", kRuc, QString());
    QByteArray bytes;
    for (const QString& l : c.lineas) bytes += texto::A1252(l) + "\r\n";
    pruebas::EscribeArchivo(carpeta + "/" + nombre, bytes);
    pruebas::Muerte::en = qEnvironmentVariable(kMuerte).toLong();
    sqlite3_trace_v2(base.nativo(), SQLITE_TRACE_STMT, pruebas::Muerte::Cuenta, nullptr);
    std::printf("importa\n");
    std::fflush(stdout);
    const Resultado r = Importa(base, carpeta, c);
    std::printf("importado\n");
    std::fflush(stdout);
    sqlite3_trace_v2(base.nativo(), 0, nullptr, nullptr);
    EXPECT_EQ(r.fin, Resultado::Fin::Terminada) << r.mensaje.toStdString();
    std::printf("sentencias=%ld\n", pruebas::Muerte::sentencias);
}

TEST(ImportacionChoque, CadaSentenciaNoDejaReporteSinSuFila) {
    if (!qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP();
    Hijos hijos;
    auto corre = [&](long k, bool& muerto) {
        const QString carpeta = hijos.carpeta(QString("k%1").arg(k));
        QProcess p;
        hijos.inicia(p, carpeta, "gastos", k);
        p.waitForFinished(120000);
        muerto = p.exitStatus() == QProcess::CrashExit;
        return carpeta;
    };

    // The whole run.
    bool muerto = false;
    {
        const QString carpeta = corre(-1, muerto);
        ASSERT_FALSE(muerto);
        datos::Base base(carpeta + "/kolpa.db");
        ASSERT_EQ(base.escalar("SELECT COUNT(*) FROM SPOOL").toInt(), 1);
        EXPECT_TRUE(Huerfanos(base, carpeta).isEmpty());
    }
    for (long k = 0;; ++k) {
        SCOPED_TRACE(k);
        const QString carpeta = corre(k, muerto);
        if (!muerto) break;  // k is past the last statement
        datos::Base base(carpeta + "/kolpa.db");
        EXPECT_TRUE(SinTemporales(Huerfanos(base, carpeta)).isEmpty())
            << Huerfanos(base, carpeta).join(' ').toStdString();

        // The next import: its report has its row and no temporary file stays.
        const Resultado r = Importa(base, carpeta, Gastos(2));
        ASSERT_EQ(r.fin, Resultado::Fin::Terminada) << r.mensaje.toStdString();
        EXPECT_TRUE(Huerfanos(base, carpeta).isEmpty())
            << Huerfanos(base, carpeta).join(' ').toStdString();
        EXPECT_TRUE(SinReporte(base, carpeta).isEmpty());
        ASSERT_LT(k, 1000);
    }
}

// Kills at random moments of the whole run, the commit and the rename
// after it among them.
class MuertesAlAzar : public ::testing::TestWithParam<const char*> {};

TEST_P(MuertesAlAzar, NingunReporteSinSuFilaNiFilaSinSuReporte) {
    if (!qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP();
    const QString clase = QString::fromLatin1(GetParam());
    const Clase c = DeNombre(clase);
    const int muertes = qEnvironmentVariableIsSet("IMPORTACION_CHOQUE_MUERTES")
                            ? qEnvironmentVariableIntValue("IMPORTACION_CHOQUE_MUERTES")
                            : 25;
    Hijos hijos;

    // The import's length, measured on a whole run.
    qint64 duracion = 0;
    {
        QProcess p;
        hijos.inicia(p, hijos.carpeta("entera"), clase, -1);
        ASSERT_TRUE(pruebas::EsperaLinea(p, "importa"));
        QElapsedTimer reloj;
        reloj.start();
        ASSERT_TRUE(pruebas::EsperaLinea(p, "importado"));
        duracion = reloj.nsecsElapsed() / 1000;
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    }
    std::mt19937 azar(20181231);
    std::uniform_int_distribution<qint64> retraso(0, duracion + duracion / 10);
    int antes = 0, completadas = 0, terminadas = 0;
    for (int i = 0; i < muertes; ++i) {
        SCOPED_TRACE(i);
        const QString carpeta = hijos.carpeta(QString("m%1").arg(i));
        QProcess p;
        hijos.inicia(p, carpeta, clase, -1);
        ASSERT_TRUE(pruebas::EsperaLinea(p, "importa"));
        std::this_thread::sleep_for(std::chrono::microseconds(retraso(azar)));
        p.kill();
        p.waitForFinished(120000);

        datos::Base base(carpeta + "/kolpa.db");
        const int spool = base.escalar("SELECT COUNT(*) FROM SPOOL").toInt();
        const int filas = base.escalar("SELECT COUNT(*) FROM " + c.tabla).toInt();
        // All the lines with the report's row, or none of either.
        EXPECT_EQ(filas, spool == 1 ? c.aceptadas : 0) << spool;
        ASSERT_LE(spool, 1);
        const QStringList huerfanos = Huerfanos(base, carpeta);
        EXPECT_TRUE(SinTemporales(huerfanos).isEmpty()) << huerfanos.join(' ').toStdString();
        const bool temporal = !QDir(carpeta + "/RPT").entryList({"*.tmp"}).isEmpty();
        if (spool == 0)
            ++antes;
        else if (temporal)
            ++completadas;
        else
            ++terminadas;

        // the next job's clean-up
        { spool::ReporteEnCurso limpieza(base, carpeta + "/RPT"); }
        EXPECT_TRUE(Huerfanos(base, carpeta).isEmpty())
            << Huerfanos(base, carpeta).join(' ').toStdString();
        EXPECT_TRUE(SinReporte(base, carpeta).isEmpty())
            << SinReporte(base, carpeta).join(' ').toStdString();
    }
    std::printf(
        "%s: %d kills over %lld us: %d before the commit, %d between the commit and "
        "the rename, %d after it\n",
        GetParam(), muertes, static_cast<long long>(duracion), antes, completadas, terminadas);
}

INSTANTIATE_TEST_SUITE_P(Importaciones, MuertesAlAzar,
                         ::testing::Values("socios", "gastos-grande"));
