#pragma once
// Registers every window class of the program with the window table
// (ventanas.h). main() calls it once; tests that open real windows too.
namespace ventanas {
void RegistraTodas();
}
