#pragma once
// The scan of both import dialogs: the file (or the spreadsheet's text),
// the format pass, the empty-file test, the SPOOL row and the report's
// heading, the import pass with its counts, and the end.
//
// The import pass is one all-or-nothing operation, from the SPOOL row to the
// last line: refused lines are listed in the report and accepted ones are
// committed together. A run-time failure (the file, the spreadsheet, the
// database, a lookup) rolls everything back, the SPOOL row included, and
// deletes the report file. The scan shows nothing: the dialog shows its
// result's message after the operation has ended.
//
//   Peticion p{.modo = *BuscaModo("3"), .carpeta = dir, .seleccionado = nombre, ...};
//   Resultado r = ImportarArchivo(base, consultas, p);
#include <QString>
#include <functional>

#include "formulario/importacion/escritores.h"
#include "formulario/importacion/leeexcel.h"
#include "formulario/importacion/validadores.h"

namespace datos {
class Base;
}

namespace importacion {

class Consultas;
struct Modo;

struct Cuentas {
    int adicionados = 0;
    int rechazados = 0;
    int modificados = 0;
    int cortadas = 0;  // accepted lines with a value stored cut (in the report)
    int leidas = 0;    // lines of the import pass read so far
    int total = 0;     // of them
};

struct Peticion {
    const Modo& modo;
    QString carpeta;         // the folder chosen
    QString seleccionado;    // the file chosen in the list (decides text or spreadsheet)
    Dueno dueno;             // RUC, tax year, form code and casilla
    QString usuario;         // SPOOL's Usuario
    QString rutaReportes;    // the report folder, without a final "/"
    QString uit;             // the tax year's UIT (casilla detail)
    TablaValores valores{};  // the annexes' table before the import
    // The counts, at most ten times a second and at the end.
    std::function<void(const Cuentas&)> progreso{};
    // A limit on accepted lines: asked before each one with the counts so
    // far; false ends the reading there, that line neither written nor
    // counted (none: no limit).
    std::function<bool(const Veredicto&, const Cuentas&)> admite{};
    // How a spreadsheet's reader runs and is awaited.
    LimitesLector lector{};
};

struct Resultado {
    enum class Fin {
        SinSeleccion,       // "Debe seleccionar el archivo a importar"
        Formato,            // a line without its final "|"
        CamposIncorrectos,  // a line with another count of "|"
        Vacio,              // a file without lines (detail importer)
        Error,              // a run-time failure, rolled back
        Terminada,          // the pass ran to its end and committed
        Cancelada,          // the user gave up the spreadsheet's reading: no message
    };
    Fin fin = Fin::Terminada;
    QString mensaje;  // the box text of every end but Terminada
    Cuentas cuentas;
    QString archivoSpool;    // the report's file name in the report folder
    TablaValores valores{};  // modes "6", "7": the table after the import
    bool limitada = false;   // the limit ended the reading
};

Resultado ImportarArchivo(datos::Base& base, Consultas& consultas, const Peticion& p);

// The partners' limit: the declaration's rows as the run starts (read at its
// first accepted line, before any write) plus the new partners may not pass
// `maximo`, nor the lines of registered partners.
std::function<bool(const Veredicto&, const Cuentas&)> LimiteSocios(datos::Base& base,
                                                                   const Dueno& dueno, int maximo);

// The file of that name in the folder, found without regard to case: the
// chosen file when its name is that name in any case, else the exact
// spelling, else another; "" when there is none.
QString BuscaArchivo(const QString& carpeta, const QString& nombre,
                     const QString& elegido = QString());

}  // namespace importacion
