// A detail import killed after its k-th statement, for every k: a child
// process (this test program again) runs the import and sends itself SIGKILL
// from a statement counter on the connection. No report may be left without
// its SPOOL row, except by a kill between the report's rename and the commit,
// whose file the next import (which reuses the number) replaces; the next
// import also removes the reports left under their temporary names.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/importador.h"
#include "formulario/importacion/modos.h"
#include "formulario/shell/validaciones.h"
#include "pruebas/archivos.h"
#include "pruebas/suite_prueba.h"

using namespace importacion;

namespace {

const QString kRuc = QStringLiteral("20100000009");
const char* const kBase = "IMPORTACION_CHOQUE_BASE";
const char* const kCarpeta = "IMPORTACION_CHOQUE_CARPETA";
const char* const kMuerte = "IMPORTACION_CHOQUE_K";

long sentencias = 0;
long muerte = -1;

int Cuenta(unsigned, void*, void*, void*) {
    if (muerte >= 0 && sentencias >= muerte) raise(SIGKILL);
    ++sentencias;
    return 0;
}

// Mode 3 with a refused line, so that the report has a body.
const QStringList kLineas = {"20600000005|Uno|10|", "|malo|1|", "20500000008|Dos|20|"};

Resultado Importa(datos::Base& base, const QString& carpeta) {
    utilitario::Utilitario util;
    ConsultasBase consultas(base, util, comunes::ValidaDireccion);
    const Modo& m = *BuscaModo("3");
    const QString nombre = NombreTexto(m, "0KZO", kRuc, QString());
    QByteArray bytes;
    for (const QString& l : kLineas) bytes += texto::A1252(l) + "\r\n";
    pruebas::EscribeArchivo(carpeta + "/" + nombre, bytes);
    Peticion p{.modo = m,
               .carpeta = carpeta,
               .seleccionado = nombre,
               .dueno = {kRuc, "2018", "0KZO", QString()},
               .usuario = "USUARIO",
               .rutaReportes = carpeta + "/RPT",
               .uit = "4150"};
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

}  // namespace

TEST(ImportacionChoque, Hijo) {
    if (qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP() << "only as the child";
    datos::Base base(qEnvironmentVariable(kBase));
    muerte = qEnvironmentVariable(kMuerte).toLong();
    sqlite3_trace_v2(base.nativo(), SQLITE_TRACE_STMT, Cuenta, nullptr);
    const Resultado r = Importa(base, qEnvironmentVariable(kCarpeta));
    sqlite3_trace_v2(base.nativo(), 0, nullptr, nullptr);
    EXPECT_EQ(r.fin, Resultado::Fin::Terminada) << r.mensaje.toStdString();
    std::printf("sentencias=%ld\n", sentencias);
}

TEST(ImportacionChoque, CadaMuerteNoDejaReporteSinSuFila) {
    if (!qEnvironmentVariableIsEmpty(kBase)) GTEST_SKIP();
    pruebas::SuitePrueba suite({.instalar = true});
    suite.cierraBase();
    const QString plantilla = suite.archivoBase();
    QTemporaryDir trabajo;
    ASSERT_TRUE(trabajo.isValid());

    auto corre = [&](long k, bool& muerto) {
        const QString carpeta = trabajo.filePath(QString("k%1").arg(k));
        QDir().mkpath(carpeta + "/RPT");
        const QString base = carpeta + "/kolpa.db";
        EXPECT_TRUE(QFile::copy(plantilla, base));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kBase, base);
        env.insert(kCarpeta, carpeta);
        env.insert(kMuerte, QString::number(k));
        p.setProcessEnvironment(env);
        p.start(QFileInfo("/proc/self/exe").canonicalFilePath(),
                {"--gtest_filter=ImportacionChoque.Hijo"});
        p.waitForFinished(120000);
        muerto = p.exitStatus() == QProcess::CrashExit;
        return carpeta;
    };

    // The whole run, counted.
    bool muerto = false;
    {
        const QString carpeta = corre(-1, muerto);
        ASSERT_FALSE(muerto);
        datos::Base base(carpeta + "/kolpa.db");
        ASSERT_EQ(base.escalar("SELECT COUNT(*) FROM SPOOL").toInt(), 1);
        EXPECT_TRUE(Huerfanos(base, carpeta).isEmpty());
    }
    int conHuerfano = 0;
    for (long k = 0;; ++k) {
        SCOPED_TRACE(k);
        const QString carpeta = corre(k, muerto);
        if (!muerto) break;  // k is past the last statement
        datos::Base base(carpeta + "/kolpa.db");
        const QStringList huerfanos = Huerfanos(base, carpeta);
        QStringList finales;
        for (const QString& h : huerfanos)
            if (!h.endsWith(".tmp")) finales << h;
        // Only a kill at the commit itself, after the rename, leaves a named
        // report behind.
        if (!finales.isEmpty()) ++conHuerfano;
        EXPECT_LE(finales.size(), 1) << finales.join(' ').toStdString();

        // The next import: its report replaces the leftover and no
        // temporary file stays.
        const Resultado r = Importa(base, carpeta);
        ASSERT_EQ(r.fin, Resultado::Fin::Terminada) << r.mensaje.toStdString();
        EXPECT_TRUE(Huerfanos(base, carpeta).isEmpty())
            << Huerfanos(base, carpeta).join(' ').toStdString();
        QStringList l;
        EXPECT_TRUE(texto::LeeLineas1252(carpeta + "/RPT/" + r.archivoSpool, l));
        EXPECT_FALSE(l.isEmpty());
        ASSERT_LT(k, 1000);
    }
    EXPECT_LE(conHuerfano, 1);
}
