#include "comun/config/plataforma.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <string>
#include <vector>

namespace config {

namespace {

constexpr const char* kVariable = "QT_QPA_PLATFORM";

// A message Qt gave while the application was being made.
struct Retenido {
    QtMsgType tipo;
    std::string archivo, funcion, categoria;
    int linea;
    QString texto;
};

QtMessageHandler previo = nullptr;
std::vector<Retenido>& retenidos() {
    static std::vector<Retenido> r;
    return r;
}

void Entrega(const Retenido& m) {
    const QMessageLogContext c(m.archivo.empty() ? nullptr : m.archivo.c_str(), m.linea,
                               m.funcion.empty() ? nullptr : m.funcion.c_str(),
                               m.categoria.empty() ? nullptr : m.categoria.c_str());
    if (previo)
        previo(m.tipo, c, m.texto);
    else
        std::fprintf(stderr, "%s\n", qPrintable(m.texto));
}

void EntregaRetenidos() {
    for (const Retenido& m : retenidos()) Entrega(m);
    retenidos().clear();
}

void Retiene(QtMsgType tipo, const QMessageLogContext& c, const QString& texto) {
    retenidos().push_back({tipo, c.file ? c.file : "", c.function ? c.function : "",
                           c.category ? c.category : "", c.line, texto});
    // Qt ends the program after a fatal one: nothing started, all is told.
    if (tipo == QtFatalMsg) EntregaRetenidos();
}

// The platforms a value of the variable names, without their options.
QStringList Nombres(const QByteArray& valor) {
    QStringList nombres;
    for (const QString& p : QString::fromLocal8Bit(valor).split(u';', Qt::SkipEmptyParts))
        nombres << p.section(u':', 0, 0).trimmed();
    return nombres;
}

// The console line for a value of the variable whose platforms did not start.
QString Linea(const char* programa, const QByteArray& valor) {
    return QString::fromUtf8(
               "%1: %2=%3: esa plataforma no se puede iniciar; quite %2 o póngala "
               "en xcb")
        .arg(QString::fromLocal8Bit(programa), QLatin1String(kVariable),
             QString::fromLocal8Bit(valor));
}

// Whether the X platform failed for want of its server: Qt says so of the
// display it could not open.
bool SinServidorX(const QByteArray& valor) {
    if (!Nombres(valor).contains(QLatin1String("xcb"))) return false;
    for (const Retenido& m : retenidos())
        if (m.categoria == "qt.qpa.xcb" && m.texto.startsWith(QLatin1String("could not connect")))
            return true;
    return false;
}

}  // namespace

QString LineaSinServidorX(const char* programa, const QByteArray& pantalla) {
    const QString p = QString::fromLocal8Bit(programa);
    if (pantalla.isEmpty())
        return QString::fromUtf8("%1: sin servidor X: DISPLAY no está definida").arg(p);
    return QString::fromUtf8("%1: sin servidor X: no se puede abrir la pantalla %2")
        .arg(p, QString::fromLocal8Bit(pantalla));
}

ArranquePlataforma::ArranquePlataforma(const QByteArray& propia) : usuario_(qgetenv(kVariable)) {
    if (usuario_.isEmpty()) {
        if (!propia.isEmpty()) qputenv(kVariable, propia);
    } else if (!Nombres(usuario_).contains(QLatin1String(kPlataformaDeReserva))) {
        reserva_ = true;
        qputenv(kVariable, usuario_ + ';' + kPlataformaDeReserva);
    }
    retenidos().clear();
    previo = qInstallMessageHandler(Retiene);
}

ArranquePlataforma::~ArranquePlataforma() {
    if (!hecho_) Inicio(QString(), "");
}

bool ArranquePlataforma::Inicio(const QString& iniciada, const char* programa) {
    if (hecho_) return true;
    hecho_ = true;
    qInstallMessageHandler(previo);
    if (usuario_.isEmpty())
        qunsetenv(kVariable);
    else
        qputenv(kVariable, usuario_);
    if (!reserva_ || iniciada != QLatin1String(kPlataformaDeReserva)) {
        EntregaRetenidos();
        return true;
    }
    // Only the fallback started: what Qt said of the user's platforms is
    // told in one line of the program's own; the X platform's reason is its
    // display.
    const QString linea = SinServidorX(usuario_) ? LineaSinServidorX(programa, qgetenv("DISPLAY"))
                                                 : Linea(programa, usuario_);
    retenidos().clear();
    std::fprintf(stderr, "%s\n", linea.toUtf8().constData());
    return false;
}

}  // namespace config
