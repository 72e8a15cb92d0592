#pragma once
// Printing a report file: the user's printer through the print dialog, or,
// with no printer installed, a PDF next to the report file.
#include <QString>
#include <memory>

#include "comun/impresion/lector.h"

class QPrinter;
class QWidget;

namespace impresion {

// Where a print goes. Tests install their own.
class ServicioImpresora {
public:
    virtual ~ServicioImpresora() = default;
    // A printer is installed on this machine.
    virtual bool hayImpresora();
    // The user's print dialog on the printer; false when he cancels it.
    virtual bool eligeImpresora(QPrinter& impresora, QWidget* padre);
};

ServicioImpresora& servicioImpresora();
// Installs a service and returns the previous one (tests restore it).
std::unique_ptr<ServicioImpresora> instalaServicioImpresora(std::unique_ptr<ServicioImpresora> s);

enum class ResultadoImpresion {
    Impreso,      // the document reached the printer
    GuardadoPdf,  // no printer: the PDF was written
    Cancelado,    // the user closed the print dialog
    SinPaginas,   // nothing to print (empty report or range)
    SinArchivo,   // the report file is missing or unreadable
    Fallo,        // the document did not finish
};

// The PDF written for a report file when there is no printer: the same
// name with ".pdf", in the same folder.
QString RutaPdf(const QString& rutaReporte);

// Writes the report's sheets into a PDF file (A4), without dialog or message.
// False when the file could not be written.
bool ReporteAPdf(const QStringList& lineas, const RangoPaginas& rango, const QString& pdf,
                 ResultadoLectura* resultado = nullptr);
// The same from the report file, read a line at a time.
bool ReporteAPdf(ArchivoReporte& archivo, const RangoPaginas& rango, const QString& pdf,
                 ResultadoLectura* resultado = nullptr);

// Prints the report file (the range when it is on), reading it a line at a
// time, and tells the user what
// he must know: a missing file, where the PDF went, a print that failed, a
// report without pages. The success of a real print is the caller's to say.
ResultadoImpresion ImprimeReporte(const QString& rutaReporte, const RangoPaginas& rango,
                                  QWidget* padre, const QString& titulo);

}  // namespace impresion
