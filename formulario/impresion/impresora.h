#pragma once
// Printing a report file: the user's printer through the print dialog, or,
// with no printer installed, a PDF next to the report file.
#include <QString>
#include <functional>
#include <memory>

#include "comun/impresion/lector.h"

class QIODevice;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class QSaveFile;
class QWidget;

namespace impresion {

// Where a print goes. Tests install their own.
class ServicioImpresora {
public:
    virtual ~ServicioImpresora() = default;
    // A printer is installed on this machine.
    virtual bool hayImpresora();
    // The user's print dialog on the printer, offering no page range (the
    // report prints whole); false when he cancels it.
    virtual bool eligeImpresora(QPrinter& impresora, QWidget* padre);
    // Sends the print file (a PDF written for the printer chosen) to that
    // printer as one job: its name and its document's are the file's base
    // name; the paper (the job's media and the queue's page size), copies
    // and sides are the printer's settings. False when the print system
    // refused it.
    virtual bool envia(const QPrinter& impresora, const QString& archivo);
};

ServicioImpresora& servicioImpresora();
// Installs a service and returns the previous one (tests restore it).
std::unique_ptr<ServicioImpresora> instalaServicioImpresora(std::unique_ptr<ServicioImpresora> s);

enum class ResultadoImpresion {
    Impreso,      // the document reached the printer
    GuardadoPdf,  // no printer: the PDF was written
    Cancelado,    // the user closed the print dialog, or cancelled the print
    SinPaginas,   // nothing to print (empty report or range)
    SinArchivo,   // the report file is missing or unreadable
    Fallo,        // the document did not finish
};

// A PDF file written whole or not at all: its sheets go to a temporary file
// beside it, which takes the file's name only when the document ended and
// every byte reached the disk. One not kept leaves the folder as it was.
//
//   ArchivoPdf pdf(ruta, "0KZO 2018 - ...");
//   if (auto* hojas = pdf.hojas()) { ...draw on *hojas...; }
//   if (!pdf.guarda(terminado)) MsgBox(... + pdf.causa());
class ArchivoPdf {
public:
    ArchivoPdf(const QString& ruta, const QString& titulo);
    ~ArchivoPdf();
    ArchivoPdf(const ArchivoPdf&) = delete;
    ArchivoPdf& operator=(const ArchivoPdf&) = delete;
    // The A4 sheets at 1200 dots per inch, no margins; null when the
    // temporary file could not be made.
    QPagedPaintDevice* hojas();
    // Gives the file its name when the drawing ended well (terminado) and
    // was written whole and synced; otherwise drops it. True when it was kept.
    bool guarda(bool terminado);
    // Why the write failed, in the user's words; empty when not known.
    QString causa() const;

    // Tests: what the bytes go through on their way to the temporary file
    // (a device over it that fails as a full disk does). Returns the previous.
    using Filtro = std::function<std::unique_ptr<QIODevice>(QIODevice& archivo)>;
    static Filtro instalaFiltro(Filtro filtro);

private:
    class Salida;
    std::unique_ptr<QSaveFile> archivo_;
    std::unique_ptr<QIODevice> filtro_;
    std::unique_ptr<Salida> salida_;
    std::unique_ptr<QPdfWriter> escritor_;
    int sincronia_ = 0;  // the failed sync's errno
};

// The PDF written for a report file when there is no printer: the same
// name with ".pdf", in the same folder.
QString RutaPdf(const QString& rutaReporte);

// Writes the report's sheets into a PDF file (A4, an ArchivoPdf), without
// dialog or message. False when the file could not be written.
bool ReporteAPdf(const QStringList& lineas, const RangoPaginas& rango, const QString& pdf,
                 ResultadoLectura* resultado = nullptr);
// The same from the report file, read a line at a time.
bool ReporteAPdf(ArchivoReporte& archivo, const RangoPaginas& rango, const QString& pdf,
                 ResultadoLectura* resultado = nullptr);

// Prints the report file (the range when it is on), reading it a line at a
// time, on A4 sheets whatever the printer's default paper, as the document
// `documento` (the printer's job, the PDF's title), and tells the user what
// he must know under `titulo`: a missing file, where the PDF went, a print
// that failed, a report without pages. The success of a real print is the
// caller's to say. A long print shows its pages (mensajes::Avance, a step of
// the one its caller runs), out of `paginas` when the report's count is
// known; one its user cancels leaves no PDF and sends no job: Cancelado.
ResultadoImpresion ImprimeReporte(const QString& rutaReporte, const RangoPaginas& rango,
                                  QWidget* padre, const QString& titulo,
                                  const QString& documento = QString(), int paginas = 0);

// The pages a read of a report of `paginas` pages covers (0: not known).
int PaginasDeLectura(const RangoPaginas& rango, int paginas);

}  // namespace impresion
