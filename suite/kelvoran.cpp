// kelvoran: the stand-in for the suite host. Its window, titled exactly
// "Kelvoran", is what declform looks for; its button starts declform with the
// same KOLPA_INI. With --declform it starts declform once its window is up.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "comun/config/config.h"

namespace {

class Kelvoran : public QWidget {
public:
    Kelvoran() {
        setObjectName("Kelvoran");
        setWindowTitle("Kelvoran");
        auto* titulo = new QLabel("<b>Kelvoran</b> — integrador del QVR (demostración)", this);
        auto* ini = new QLabel("Configuración: " + config::RutaIni(), this);
        ini->setTextInteractionFlags(Qt::TextSelectableByMouse);
        boton_ = new QPushButton("Declaración Pago Anual Impuesto a la Renta 2018 (0KZO)", this);
        boton_->setObjectName("cmdDeclform");
        connect(boton_, &QPushButton::clicked, this, &Kelvoran::iniciaDeclform);
        auto* capa = new QVBoxLayout(this);
        capa->addWidget(titulo);
        capa->addWidget(ini);
        capa->addWidget(boton_);
        capa->addStretch();
        resize(460, 160);
    }

    void iniciaDeclform() {
        auto* p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        connect(p, &QProcess::finished, p, &QObject::deleteLater);
        connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                QMessageBox::critical(this, "Kelvoran", "No se pudo iniciar " + p->program());
        });
        p->start(QDir::cleanPath(QApplication::applicationDirPath() + "/../formulario/declform"),
                 {});
    }

private:
    QPushButton* boton_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Kelvoran ventana;
    // Beside declform's main window, which stands at the screen's origin.
    ventana.move(700, 40);
    ventana.show();
    if (app.arguments().contains("--declform")) {
        // declform looks for this window as it starts: wait until it is mapped.
        QElapsedTimer espera;
        espera.start();
        while ((!ventana.windowHandle() || !ventana.windowHandle()->isExposed()) &&
               espera.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        QApplication::sync();
        ventana.iniciaDeclform();
    }
    return app.exec();
}
