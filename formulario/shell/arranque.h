#pragma once
// declform's start: the utility component, the host window, the single
// instance, then the main window.
#include <QString>

namespace arranque {

// The host's main window title that declform needs beside it.
inline const QString TituloHost = "Kelvoran";

// Main: false when the program must end at once (no host window, another
// instance running, or the main window's load failed); true when the main
// window is up and the program lives in its event loop. Without a display the
// host check fails and its message goes to the installed message service; on
// a platform the user chose other than X's, the console says so first.
bool Main();

}  // namespace arranque
