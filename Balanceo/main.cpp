// sendcheck: checks a stored declaration before it is sent. Its one argument
// names the declaration (see comun/envio/argumento.h).
#include <QCoreApplication>

#include "Balanceo/verificacion.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return balanceo::Main(app.arguments().mid(1));
}
