// suite-init DIR: creates the demo suite in DIR and runs dbinstall on it.
// KOLPA.INI appears only once the suite is complete, so that an interrupted
// run is started again.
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
    const QString dbinstall = app.applicationDirPath() + "/../Inserta/dbinstall";
    if (!suite::EjecutaDbinstall(trabajo, QDir::cleanPath(dbinstall), &error)) return falla(error);
    if (!existe && !QFile::rename(trabajo, ini)) return falla("No se puede crear " + ini);
    std::printf("Suite de demostración en %s\nKOLPA_INI=%s\n", carpeta.toUtf8().constData(),
                ini.toUtf8().constData());
    return 0;
}
