#include "formulario/shell/cwindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace {

constexpr long kIconico = 3;  // IconicState of WM_STATE

// A window may close while the list is walked: its errors are passed over
// instead of ending the program (Xlib's default handler exits).
int ignoraError(Display*, XErrorEvent*) { return 0; }

struct Conexion {
    Display* d = XOpenDisplay(nullptr);
    XErrorHandler anterior = d ? XSetErrorHandler(ignoraError) : nullptr;
    ~Conexion() {
        if (!d) return;
        XSync(d, False);
        XSetErrorHandler(anterior);
        XCloseDisplay(d);
    }
};

std::vector<Window> hijas(Display* d, Window w) {
    Window raiz = 0, padre = 0;
    Window* lista = nullptr;
    unsigned int n = 0;
    std::vector<Window> r;
    if (XQueryTree(d, w, &raiz, &padre, &lista, &n) && lista) {
        r.assign(lista, lista + n);
        XFree(lista);
    }
    return r;
}

// WM_STATE of a client window; -1 when it carries none.
long estadoWm(Display* d, Window w) {
    Atom wmState = XInternAtom(d, "WM_STATE", False);
    Atom tipo = 0;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char* datos = nullptr;
    long estado = -1;
    if (XGetWindowProperty(d, w, wmState, 0, 2, False, wmState, &tipo, &formato, &n, &resto,
                           &datos) == Success &&
        datos) {
        if (tipo == wmState && formato == 32 && n >= 1) estado = reinterpret_cast<long*>(datos)[0];
        XFree(datos);
    }
    return estado;
}

// With a reparenting window manager a child of the root is the manager's
// frame; the program's own window is the descendant marked with WM_STATE.
Window cliente(Display* d, Window w, int profundidad = 0) {
    if (estadoWm(d, w) >= 0) return w;
    if (profundidad > 3) return 0;
    for (Window h : hijas(d, w))
        if (Window c = cliente(d, h, profundidad + 1)) return c;
    return 0;
}

std::vector<Window> ventanasDe(Display* d, Window w, const char* propiedad) {
    Atom tipo = 0;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char* datos = nullptr;
    std::vector<Window> r;
    if (XGetWindowProperty(d, w, XInternAtom(d, propiedad, False), 0, 1 << 16, False, XA_WINDOW,
                           &tipo, &formato, &n, &resto, &datos) == Success &&
        datos) {
        if (tipo == XA_WINDOW && formato == 32) {
            const auto* v = reinterpret_cast<const unsigned long*>(datos);
            r.assign(v, v + n);
        }
        XFree(datos);
    }
    return r;
}

// A window manager runs: it holds the screen's WM_Sn selection, or its
// check window names itself.
bool hayGestor(Display* d) {
    const QByteArray seleccion = "WM_S" + QByteArray::number(DefaultScreen(d));
    if (XGetSelectionOwner(d, XInternAtom(d, seleccion.constData(), False)) != None) return true;
    const std::vector<Window> w = ventanasDe(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK");
    if (w.size() != 1) return false;
    const std::vector<Window> propia = ventanasDe(d, w[0], "_NET_SUPPORTING_WM_CHECK");
    return propia.size() == 1 && propia[0] == w[0];
}

bool visible(Display* d, Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a)) return false;
    // A minimised window is still a visible one (its manager unmaps it).
    return a.map_state == IsViewable || estadoWm(d, w) == kIconico;
}

QString textoPropiedad(Display* d, const XTextProperty& p) {
    if (!p.value || p.nitems == 0) return {};
    const char* bytes = reinterpret_cast<const char*>(p.value);
    const int largo = static_cast<int>(p.nitems);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    if (p.encoding == utf8) return QString::fromUtf8(bytes, largo);
    if (p.encoding == XA_STRING) return QString::fromLatin1(bytes, largo);
    char** lista = nullptr;
    int n = 0;
    QString r;
    XTextProperty copia = p;
    if (Xutf8TextPropertyToTextList(d, &copia, &lista, &n) >= Success && lista) {
        if (n > 0) r = QString::fromUtf8(lista[0]);
        XFreeStringList(lista);
    }
    return r;
}

}  // namespace

bool cWindows::HayPantalla() { return Conexion().d != nullptr; }

QString cWindows::TextoVentana(void* pantalla, unsigned long ventana) {
    Display* d = static_cast<Display*>(pantalla);
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    XTextProperty p{};
    QString titulo;
    if (XGetTextProperty(d, ventana, &p, netName) && p.value) {
        titulo = textoPropiedad(d, p);
        XFree(p.value);
    }
    if (!titulo.isEmpty()) return titulo;
    p = XTextProperty{};
    if (XGetWMName(d, ventana, &p) && p.value) {
        titulo = textoPropiedad(d, p);
        XFree(p.value);
    }
    return titulo;
}

bool cWindows::CorreApp(const QString& Titulo) {
    Conexion x;
    if (!x.d) return false;
    Display* d = x.d;
    // The programs' own windows: the one inside each frame a manager made (a
    // frame's title is the manager's, "[i3 con] container around ..."), or
    // those its client list names; a child of the root stands for itself
    // only where no manager frames windows.
    // A client the manager lists is shown wherever it keeps it (another
    // workspace, a scratchpad, minimised: i3 unmaps those and marks them
    // Withdrawn); a window its program hid leaves the list.
    const bool gestor = hayGestor(d);
    const std::vector<Window> listados = ventanasDe(d, DefaultRootWindow(d), "_NET_CLIENT_LIST");
    std::vector<Window> clientes;
    for (Window w : hijas(d, DefaultRootWindow(d))) {
        if (Window c = cliente(d, w))
            clientes.push_back(c);
        else if (!gestor)
            clientes.push_back(w);
    }
    std::erase_if(clientes, [d](Window c) { return !visible(d, c); });
    clientes.insert(clientes.begin(), listados.begin(), listados.end());
    for (Window c : clientes) {
        const QString titulo = TextoVentana(d, c);
        if (titulo.isEmpty()) continue;
        if (titulo == Titulo) return true;
    }
    return false;
}
