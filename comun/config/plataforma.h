#pragma once
// The window system's platform a windowed program starts on. Qt ends a
// program inside its application's constructor, with its own abort text,
// when the platform QT_QPA_PLATFORM names cannot start (no compositor for
// `wayland`, a plugin that is missing). While the application is made, the
// variable holds the user's platforms and then Qt's offscreen platform,
// which starts anywhere: a program that started there tells on the console
// which platform failed and how to mend it (the X platform: the display it
// cannot open), and ends.
//
//   config::ArranquePlataforma plataforma("xcb");
//   QApplication app(argc, argv);
//   if (!plataforma.Inicio(QGuiApplication::platformName(), "declform")) return 1;
#include <QByteArray>
#include <QString>

namespace config {

// The offscreen platform the start falls back on.
inline constexpr const char* kPlataformaDeReserva = "offscreen";

// The console line of a program that finds no X server on `pantalla` (the
// value of DISPLAY, empty when it is not set), without its line end.
QString LineaSinServidorX(const char* programa, const QByteArray& pantalla);

class ArranquePlataforma {
public:
    // Before the application is made. With QT_QPA_PLATFORM unset or empty the
    // program takes `propia` (empty: Qt's own choice) and no fallback: that
    // choice is the program's. Qt's messages are held until Inicio.
    explicit ArranquePlataforma(const QByteArray& propia);
    ~ArranquePlataforma();
    ArranquePlataforma(const ArranquePlataforma&) = delete;
    ArranquePlataforma& operator=(const ArranquePlataforma&) = delete;

    // After the application is made, with the platform it started on: the
    // variable is left as the user had it (unset when he had none), for what
    // the program starts. True when it started on a platform the user named
    // (or he named none): Qt's held messages are given out then. False when
    // only the fallback started: its messages are dropped and the console
    // line that names the variable and its mend is written for `programa`.
    bool Inicio(const QString& iniciada, const char* programa);

private:
    QByteArray usuario_;
    bool reserva_ = false;
    bool hecho_ = false;
};

}  // namespace config
