#pragma once
// The report job of the declaration printout: writes the report file of the
// spool row the chooser registered (font tag, body, page count, colour) in
// the report folder. All or nothing: a job that fails shows its message
// once, and neither the file nor its SPOOL row is left behind. The report is
// written under its partial name and named only once whole and synced; the
// caller holds its folder from before the row's registration
// (spool::ReporteEnCurso), so that a killed job's leftovers are the next
// report job's to settle.
//
//   impresion_declaracion::Programa p{db, enviadas, "2018", "0KZO", rutaRpt, archivo};
//   if (impresion_declaracion::ImprimeReporte(p)) preview(archivo);
#include <QString>

#include "comun/esquema/contexto.h"

namespace datos {
class Base;
}

namespace impresion_declaracion {

// The program's values the job reads besides the print state.
struct Programa {
    datos::Base& Base;
    bool ImprimirEnviadas = false;
    QString Ejercicio;
    QString Formulario;
    QString RutaReportes;  // no trailing separator
    QString ArchivoSpool;  // the spool row's Archivo
};

// The declaration the print state names: RucReporte, Ejercicio, Formulario,
// and CorrelReporte when sent declarations are printed.
esquema::ContextoDeclaracion ContextoReporte(const Programa& p);

// Runs the job of ModoReporte (2: the declaration). True when the report is
// complete; otherwise the failure has been shown, the file deleted and the
// SPOOL row of ArchivoSpool removed. A job its user cancels (its progress,
// mensajes::Avance) ends so too, with "La Impresión ha sido Cancelada."
bool ImprimeReporte(const Programa& p);

// Writes the report file. False when the sequence stopped on an error it
// showed; throws datos::ErrorBase for a database error and ErrorArchivo when
// the file cannot be opened, written or closed. TotalPaginas is set only at
// the end of a complete report.
bool GeneraReporte(const Programa& p);

struct ErrorArchivo {
    QString ruta;
};

// The job's message for a run-time error; empty for none.
QString MensajeError(int numero, const QString& descripcion);

}  // namespace impresion_declaracion
