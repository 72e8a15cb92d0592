#pragma once
// Registers every window class of the program, of every layer, with the
// shell's window table (formulario/shell/ventanas.h). main() calls it once;
// tests that open real windows too. A new window adds its line in
// ventanas_programa.cpp.
namespace ventanas {
void RegistraTodas();
}
