#pragma once
// declform's configuration and database connection, run once while the main
// window loads: LeeIni first, then ConectaBase. Both report a failure in a
// message box and return false; the caller then ends the program.
#include <QString>

namespace comunes {

// Fills RutaSistema, RutaTemporal, ArchivoBase, RutaReportes and
// UsuarioSistema from KOLPA.INI and makes RutaSistema the current folder.
// False, after a message that names the key or the folder, when one of the
// four holds a NUL, or SysPath is empty or names no existing folder.
bool LeeIni();

// Writes SystemDB (RutaSistema + "KOLPA.MDW") to KOLPA.INI, also when the
// open then fails, and opens ArchivoBase into BaseDatos. On failure shows
// " 3051- Base esta bloqueda" for a locked database, otherwise the error's
// description, a line feed and its number after a blank, titled
// "Error de Conección", and returns false.
bool ConectaBase();

// Closes and releases BaseDatos (the connection owns it).
void CierraBase();

// Gives the location pickers their places from the program's database, read
// when a list fills (no database open: no places). ConectaBase installs it.
void InstalaConsultaUbigeo();

}  // namespace comunes
