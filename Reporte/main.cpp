// summaryrep: writes the summary of a generated declaration and hands it
// over in TMP. Its one argument names the declaration (comun/envio/argumento.h).
#include <QCoreApplication>

#include "Reporte/resumen.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return reporte::Main(app.arguments().mid(1));
}
