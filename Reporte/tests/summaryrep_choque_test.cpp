// summaryrep killed midway: a child (this test program again, running the
// program's Main) kills itself after its k-th SQLite statement, for every k,
// and the built program is killed with SIGKILL after a random delay (a fixed
// seed). No kill may leave a summary report, its rendition, the rendition's
// ".txt" or the hand-over copy under its own name that is not whole; the next
// run removes what the killed one left, so that every row of the summary
// names a whole report and no partial file stays.
//
// SUMMARYREP_CHOQUE_MUERTES sets the random kills (default 30).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "Reporte/resumen.h"
#include "comun/datos/datos.h"
#include "comun/envio/tests/corrida.h"
#include "pruebas/hijos.h"
#include "pruebas/suite_prueba.h"

namespace {

const QString kRuc = "20100047218";
const QString kArgumento = "06" + kRuc.leftJustified(15) + "0KZO2018000AB12CD34";
const QString kBase = "0KZO2018000AB12CD34";
const char* const kMuerte = "SUMMARYREP_CHOQUE_K";

// Every connection the run opens counts its statements.
int Traza(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, pruebas::Muerte::Cuenta, nullptr);
    return SQLITE_OK;
}

// The report without the moment it was written.
QByteArray SinHora(const QByteArray& reporte) {
    static const QRegularExpression fecha(R"(\d\d/\d\d/\d{4}|\d\d:\d\d:\d\d)");
    return QString::fromLatin1(reporte).replace(fecha, "#").toLatin1();
}

struct Carpeta {
    QStringList cortados;     // under their own name, not whole
    QStringList sinFila;      // under their own name, no row names them
    QStringList sinReporte;   // rows naming no report
    QStringList parciales;    // partial files
    QStringList rendiciones;  // the rendition's files under their names, not whole
};

class ResumenChoque : public ::testing::Test {
protected:
    ResumenChoque() {
        suite_.agregaContribuyente(kRuc, "COMERCIAL ANDINA DEL SUR S.A.");
        suite_.base().ejecuta(
            "INSERT INTO CAB (tip_doc_d, doc_id_d, periodo, formulario, Efectivo) "
            "VALUES (6, ?, '2018', '0KZO', 'X')",
            {kRuc});
        suite_.base().ejecuta(
            "INSERT INTO DET (tip_doc_d, doc_id_d, periodo, formulario, casilla, i_valor) "
            "VALUES (6, ?, '2018', '0KZO', '146', '1234567')",
            {kRuc});
    }

    // A whole run of the program, whose report every other must equal.
    void entera() {
        ASSERT_EQ(envio::pruebas::Corre(SUMMARYREP, {kArgumento}).estado, 0);
        const QString primero = suite_.base().escalar("SELECT Archivo FROM SPOOL").toString();
        entero_ = SinHora(envio::pruebas::Lee(suite_.reportes() + "/" + primero));
        ASSERT_GT(entero_.size(), 500);
        for (const QString& r : rendiciones()) rendiciones_ << SinHora(envio::pruebas::Lee(r));
        filas_ = 1;
    }
    QStringList rendiciones() const {
        return {suite_.reportes() + "/" + kBase + ".PRN", suite_.reportes() + "/" + kBase + ".txt",
                suite_.temporal() + kBase + ".TXT"};
    }

    Carpeta revisa() {
        Carpeta r;
        const QDir rpt(suite_.reportes());
        QStringList nombrados;
        for (const auto& f : suite_.base().abre("SELECT Archivo FROM SPOOL WHERE CodRep = ?",
                                                {QString::fromLatin1(reporte::CodigoReporte)})) {
            nombrados << f.texto(0);
            if (!rpt.exists(f.texto(0))) r.sinReporte << f.texto(0);
        }
        static const QRegularExpression spool(R"(^\d{8}\.PRN$)");
        for (const QString& a : rpt.entryList(QDir::Files | QDir::Hidden)) {
            if (a.endsWith(".parcial")) r.parciales << a;
            if (!spool.match(a).hasMatch()) continue;
            if (!nombrados.contains(a)) r.sinFila << a;
            const QByteArray b = envio::pruebas::Lee(rpt.filePath(a));
            if (SinHora(b) != entero_) r.cortados << a + " (" + QString::number(b.size()) + ")";
        }
        const QStringList rutas = rendiciones();
        for (int i = 0; i < rutas.size(); ++i) {
            const QByteArray b = envio::pruebas::Lee(rutas[i]);
            if (QFile::exists(rutas[i]) && SinHora(b) != rendiciones_[i])
                r.rendiciones << rutas[i] + " (" + QString::number(b.size()) + ")";
        }
        return r;
    }

    // After a kill: nothing cut under its own name; the next run leaves every
    // row with its whole report and no partial file. Counts where it died.
    void siguiente() {
        const Carpeta muerta = revisa();
        const int filas = suite_.base().escalar("SELECT COUNT(*) FROM SPOOL").toInt();
        if (filas == filas_)
            ++antes;
        else if (muerta.sinReporte.isEmpty() && muerta.parciales.isEmpty())
            ++nombrados;
        else
            ++escribiendo;
        EXPECT_EQ(muerta.cortados, QStringList());
        EXPECT_EQ(muerta.sinFila, QStringList());
        EXPECT_EQ(muerta.rendiciones, QStringList());
        ASSERT_EQ(envio::pruebas::Corre(SUMMARYREP, {kArgumento}).estado, 0);
        const Carpeta despues = revisa();
        EXPECT_EQ(despues.cortados, QStringList());
        EXPECT_EQ(despues.sinFila, QStringList());
        EXPECT_EQ(despues.sinReporte, QStringList());
        EXPECT_EQ(despues.parciales, QStringList());
        EXPECT_EQ(despues.rendiciones, QStringList());
        filas_ = suite_.base().escalar("SELECT COUNT(*) FROM SPOOL").toInt();
    }
    void cuenta(const char* muertes) const {
        std::printf(
            "%s: %d before the row, %d while its report was written, %d after it had its "
            "name\n",
            muertes, antes, escribiendo, nombrados);
    }

    pruebas::SuitePrueba suite_;
    QByteArray entero_;
    QList<QByteArray> rendiciones_;  // as a whole run leaves them
    int filas_ = 0;
    int antes = 0, escribiendo = 0, nombrados = 0;
};

TEST(ResumenChoqueHijo, Hijo) {
    if (qEnvironmentVariableIsEmpty(kMuerte)) GTEST_SKIP() << "only as the child";
    pruebas::Muerte::en = qEnvironmentVariable(kMuerte).toLong();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(Traza));
    reporte::Main({kArgumento});
}

TEST_F(ResumenChoque, CadaSentenciaDejaReportesEnteros) {
    ASSERT_NO_FATAL_FAILURE(entera());
    for (long k = 0;; ++k) {
        SCOPED_TRACE(k);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kMuerte, QString::number(k));
        p.setProcessEnvironment(env);
        p.start(QFileInfo("/proc/self/exe").canonicalFilePath(),
                {"--gtest_filter=ResumenChoqueHijo.Hijo"});
        ASSERT_TRUE(p.waitForFinished(60000));
        if (p.exitStatus() != QProcess::CrashExit) break;  // k is past the last statement
        ASSERT_NO_FATAL_FAILURE(siguiente());
        ASSERT_LT(k, 500);
    }
    cuenta("kills after each statement");
}

// Kills of the built program at random moments of its run, the report's
// writing, its sync and its naming among them.
TEST_F(ResumenChoque, MuertesAlAzarDejanReportesEnteros) {
    const int muertes = qEnvironmentVariableIsSet("SUMMARYREP_CHOQUE_MUERTES")
                            ? qEnvironmentVariableIntValue("SUMMARYREP_CHOQUE_MUERTES")
                            : 30;
    ASSERT_NO_FATAL_FAILURE(entera());
    // The run's length, measured on a whole run.
    QElapsedTimer reloj;
    reloj.start();
    ASSERT_EQ(envio::pruebas::Corre(SUMMARYREP, {kArgumento}).estado, 0);
    const qint64 duracion = reloj.nsecsElapsed() / 1000;
    std::mt19937 azar(20181231);
    std::uniform_int_distribution<qint64> retraso(0, duracion);
    for (int i = 0; i < muertes; ++i) {
        SCOPED_TRACE(i);
        QProcess p;
        p.start(SUMMARYREP, {kArgumento});
        ASSERT_TRUE(p.waitForStarted(60000));
        std::this_thread::sleep_for(std::chrono::microseconds(retraso(azar)));
        p.kill();
        p.waitForFinished(60000);
        ASSERT_NO_FATAL_FAILURE(siguiente());
    }
    cuenta("random kills");
}

}  // namespace
