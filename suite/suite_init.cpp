// suite-init DIR: creates the demo suite in DIR (or completes an existing
// one) and runs dbinstall on it. KOLPA.INI appears only once dbinstall has
// run, so that an interrupted run is started again. Exit status 0: done; 3:
// the suite is usable but dbinstall reported errors; 1: no suite.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "suite/demo.h"

namespace {
int falla(const QString& texto) {
    std::fprintf(stderr, "suite-init: %s\n", texto.toUtf8().constData());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) return falla("uso: suite-init CARPETA");
    const QString carpeta = QDir::cleanPath(QFileInfo(args.at(1)).absoluteFilePath());
    const QString ini = carpeta + "/KOLPA.INI";
    const bool existe = QFileInfo::exists(ini);
    const QString trabajo = existe ? ini : ini + ".nuevo";

    QString error;
    if (!suite::CreaSuite(carpeta, trabajo, &error)) return falla(error);
    const QString dbinstall = QDir::cleanPath(app.applicationDirPath() + "/../Inserta/dbinstall");
    if (!QFileInfo(dbinstall).isExecutable())
        return falla("No se encuentra dbinstall en " + dbinstall);
    // An installer run that reports errors still leaves a usable suite (the
    // core tables and what it did install): say so and let the caller decide.
    const bool instalado = suite::EjecutaDbinstall(trabajo, dbinstall, &error);
    if (!existe && !QFile::rename(trabajo, ini)) return falla("No se puede crear " + ini);
    // Sample files for the import windows, beside the program's workbook.
    if (!suite::EscribeImportaciones(carpeta, app.applicationDirPath() + "/demo/GASTOSREP.xls",
                                     nullptr, &error))
        return falla(error);
    std::printf("Suite de demostración en %s\nKOLPA_INI=%s\n", carpeta.toUtf8().constData(),
                ini.toUtf8().constData());
    if (instalado) return 0;
    std::fprintf(stderr,
                 "suite-init: %s; la suite queda creada pero incompleta. Ejecute de nuevo\n"
                 "  %s %s\npara completarla.\n",
                 error.toUtf8().constData(), app.applicationFilePath().toUtf8().constData(),
                 carpeta.toUtf8().constData());
    return 3;
}
