#pragma once
// LeeExcel: turns one fixed cell range of a workbook's first worksheet (.xls)
// into the importers' pipe-separated text: one line per row, every field
// followed by "|", Windows-1252, CRLF. The range and the fields of a line
// depend on the import kind ("1", "3" to "12"; lineas_libro.h).
//
// The workbook is read by the program leelibro, in a process of its own with
// a time and a memory limit: a workbook that breaks the spreadsheet library,
// hangs it or makes it allocate without bound ends only that process, and
// the import is refused. The text goes to a private temporary file that lives
// as long as the returned object; the importer reads it by its path. External
// links of the workbook are never followed.
//
//   auto texto = LeeExcel(libro, "3", estado::Ejercicio);
//   LeeLineas1252(texto->ruta(), lineas);
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class QProcess;
class QTemporaryFile;

namespace importacion {

// A workbook that cannot be read, or a text file that cannot be written; the
// message names the workbook.
class ErrorExcel : public std::runtime_error {
public:
    explicit ErrorExcel(const QString& mensaje);
    QString mensaje() const { return QString::fromUtf8(what()); }
};

// The reading given up by the user while the reader ran.
class LecturaCancelada : public ErrorExcel {
public:
    LecturaCancelada();
};

// How the reader's end is awaited: Terminado when it ended within
// `milisegundos`; otherwise LeeExcel ends it.
enum class FinEspera { Terminado, Vencido, Cancelado };
using EsperaLector = std::function<FinEspera(QProcess& lector, int milisegundos)>;

class TextoExcel {
public:
    explicit TextoExcel(std::unique_ptr<QTemporaryFile> archivo);
    ~TextoExcel();
    TextoExcel(const TextoExcel&) = delete;
    TextoExcel& operator=(const TextoExcel&) = delete;
    // The text file; removed when the object goes.
    QString ruta() const;

private:
    std::unique_ptr<QTemporaryFile> archivo_;
};

// How the reader process runs. The defaults fit any workbook a kind can
// hold (65,535 rows); tests give a stand-in program or tighter limits.
struct LimitesLector {
    QString programa;                    // "" = leelibro (LectorLibros())
    int segundos = 60;                   // wall clock and processor time
    qint64 memoria = qint64(2) << 30;    // address space
    qint64 archivo = qint64(512) << 20;  // the text file
    // None: blocks (waitForFinished). A window waits in an event loop.
    EsperaLector espera{};
};

// leelibro beside the running program, else the one of this build.
QString LectorLibros();

// Reads the kind's range of the first worksheet and writes its lines; throws
// ErrorExcel: "No se pudo leer el libro <path>" for a workbook the reader
// could not read in its limits, or a message naming the sheet and cell that
// holds a separator "|" or a line break; LecturaCancelada when the wait was
// given up.
std::unique_ptr<TextoExcel> LeeExcel(const QString& libro, const QString& tipo,
                                     const QString& ejercicio, const LimitesLector& limites = {});

}  // namespace importacion
