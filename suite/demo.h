#pragma once
// The demo suite of the stand-in host: a suite folder with KOLPA.INI, TMP/,
// RPT/, the database with the suite's core tables, demo users and taxpayers
// and the send-table file, ready for dbinstall.
#include <QString>
#include <QStringList>
#include <vector>

namespace suite {

struct Usuario {
    const char* usuario;
    const char* nombre;
    const char* tipo;  // "0" sees every taxpayer
};

struct Contribuyente {
    const char* ruc;
    const char* nombre;
    const char* usuario;  // the suite user who owns him
};

const std::vector<Usuario>& Usuarios();
const std::vector<Contribuyente>& Contribuyentes();

// The suite user written to SysUser.
inline constexpr const char* UsuarioDemo = "CONTADOR";
// The database file name written to DBName.
inline constexpr const char* NombreBase = "kolpa.db";

// The send-table file in TMP/: "env", the edition code "KZO", ".txt".
QString ArchivoEnvio(const QString& carpetaSuite);
// Its lines: one per stored table of a declaration that has a history twin,
// and the CONTROL row; 13 fields each ended by "|".
QStringList LineasEnvio();
// Writes those lines (Windows-1252, CRLF) in place of the file; false when any
// of it cannot be written, the flush at the end included.
bool EscribeEnvio(const QString& archivo);

// Creates the demo suite in carpeta, or completes it (existing rows are
// kept), its configuration written to the file ini. False with *error set
// when something cannot be written.
bool CreaSuite(const QString& carpeta, const QString& ini, QString* error);

// One sample file of each import the form offers, for the first demo
// taxpayer, in carpeta/IMPORTAR under the names the import windows look
// for: the trial balance, the detail modes, the casilla detail (text, made
// here) and the workbook `libro` (a spreadsheet of the expenses mode) copied
// under its name. A file already there is kept. The names written, or
// false with *error set.
bool EscribeImportaciones(const QString& carpeta, const QString& libro, QStringList* escritos,
                          QString* error);

// Runs dbinstall with KOLPA_INI naming ini; false with *error set when it
// cannot be started or ends with a failure.
bool EjecutaDbinstall(const QString& ini, const QString& programa, QString* error);

}  // namespace suite
