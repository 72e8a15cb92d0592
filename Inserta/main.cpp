// dbinstall: brings the suite database up to what form 0KZO needs. Takes no
// arguments; any command-line text is ignored.
#include <QCoreApplication>

#include "Inserta/instalador.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return inserta::Main();
}
