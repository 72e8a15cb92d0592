#pragma once
// The suite's configuration file KOLPA.INI and the suite folders it names.
//
// Private-profile semantics: section and key names compare without regard to
// case, the first matching section and the first matching key in it win, a
// value is the text after the first "=" up to the line end, cut to 254
// characters. Writing one key rewrites that line in place and keeps every
// other byte of the file; a missing key is added at the end of its section, a
// missing section at the end of the file. Comment lines begin with ";".
//
// The file is read as UTF-8, or as Windows-1252 when it is not valid UTF-8; a
// written value takes the file's own encoding and line ends.
#include <QString>
#include <QStringList>

namespace config {

// What the platform's profile functions return at most (a 255-character
// buffer with its terminator).
constexpr int LargoMaximoValor = 254;

// KOLPA.INI: $KOLPA_INI when set, otherwise $XDG_CONFIG_HOME/KOLPA.INI, otherwise
// ~/.config/KOLPA.INI. Every program and the suite stand-in use this lookup.
QString RutaIni();

// The value of a key, cut to LargoMaximoValor characters and not trimmed;
// `defecto` when the file, the section or the key is missing.
QString LeePerfil(const QString& seccion, const QString& clave, const QString& defecto,
                  const QString& archivo);
// Writes a key (creating the file and its folder when missing). False when the
// file cannot be written.
bool EscribePerfil(const QString& seccion, const QString& clave, const QString& valor,
                   const QString& archivo);

// Replaces a file (created when missing) with the given bytes: all of them,
// or, when any of them cannot be written, the file stays as it was.
bool ReemplazaArchivo(const QString& ruta, const QByteArray& contenido);

// The suite section of KOLPA.INI.
inline constexpr const char* SeccionOpciones = "Options";

// A key of section "Options" of KOLPA.INI read as the suite programs read it:
// missing gives "", cut to 254 characters, then trimmed of blanks.
QString LeeOpcion(const QString& clave);
bool EscribeOpcion(const QString& clave, const QString& valor);

// The first of `claves` of section "Options" whose value holds a NUL; ""
// when none does. A NUL is no text a column or a path can hold: each program
// refuses it where it reads its keys, naming the key (MensajeNulo).
QString ClaveConNulo(const QStringList& claves);
QString MensajeNulo(const QString& clave);

// A configured path with "\" written as "/".
QString RutaConfigurada(const QString& valor);

// The suite configuration shared by the four programs.
struct Suite {
    QString RutaSistema;     // SysPath, trimmed; names are appended directly
    QString RutaTemporal;    // RutaSistema + "TMP/"
    QString ArchivoBase;     // DBPath + DBName, each trimmed, nothing between
    QString RutaReportes;    // RutaSistema + "RPT" (no trailing separator)
    QString UsuarioSistema;  // SysUser, trimmed
    QString claveConNulo;    // the first of the four whose value holds a NUL, or ""

    // RutaSistema names an existing folder.
    bool carpetaSistemaExiste() const;
};

// Reads SysPath, DBPath, DBName and SysUser of KOLPA.INI.
Suite LeeSuite();

}  // namespace config
