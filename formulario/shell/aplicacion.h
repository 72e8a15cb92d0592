#pragma once
// declform's application object: an error that no handler trapped is shown
// and the program goes on, instead of unwinding through Qt's event loop
// (which would end the program and lose the declaration being typed).
#include <QApplication>

class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

    // The message shown for an untrapped error ("" for an unknown one).
    static void MuestraErrorNoAtrapado(const QString& descripcion, int numero = 0);
};
