#pragma once
// The program's windows by class name: each window file registers how it is
// created, the shell opens windows by name. A window that is not part of the
// program yet is reported to the user instead of opened.
//
// Shared instances: a window class reached through one instance per program,
// as the menu commands use them (a fresh one is the shared instance closed,
// released and created again).
//
// Every window derives from the window base; an opener gives it its values in
// its Contexto before showing it.
#include <QString>
#include <functional>

#include "formulario/controles/ventana.h"

namespace ventanas {

using controles::Ventana;
using Fabrica = std::function<Ventana*()>;

// Registers the creator of a window class; returns the previous one (tests
// put it back). An empty Fabrica removes the class.
Fabrica Registra(const QString& clase, Fabrica fabrica);
bool Disponible(const QString& clase);

// A new instance, owned by the caller; nullptr when the class is not available
// (the user has been told).
Ventana* Crea(const QString& clase);

// The shared instance, created when there is none or it has been unloaded
// (an open one is kept).
Ventana* Compartida(const QString& clase);
// The shared instance closed and released, and a new one created.
Ventana* Nueva(const QString& clase);
// Closes and releases the shared instance, if any.
void Libera(const QString& clase);

// Loads the window, shows it modally and returns when it has been closed;
// Ventana::kCargaFallida, with nothing shown, when its load failed.
int MuestraModal(Ventana* ventana);
// A window without a parent belongs to the one the user works in (the modal
// window on top, else the active one): a window manager then keeps it over
// that window and raises no other window of the program with it.
void AsignaDuena(Ventana* ventana);

// What MuestraModal does after the load: exec unless a test puts its own
// (which records the window and returns at once). An empty one puts exec back.
using Mostrador = std::function<int(Ventana*)>;
Mostrador EstableceMostrador(Mostrador mostrador);

// The user-facing name of a window class, for the message of a window that is
// not part of the program yet.
QString Descripcion(const QString& clase);

}  // namespace ventanas
