#pragma once
// Host window search: is a visible top-level window with exactly this title
// open on the X server? Without a display there is no host.
#include <QString>

class cWindows {
public:
    // True when a visible top-level window's title is exactly Titulo
    // (case and blanks included). The top-level windows are the programs'
    // own (the clients a window manager frames), never its frames; visible
    // is listed by the manager as its client (on any workspace, minimised or
    // put aside), else mapped or minimised.
    bool CorreApp(const QString& Titulo);

    // Whether an X display can be opened at all (DISPLAY set and reachable).
    static bool HayPantalla();

private:
    // The window's title: _NET_WM_NAME, else WM_NAME; "" when it has none.
    QString TextoVentana(void* pantalla, unsigned long ventana);
};
