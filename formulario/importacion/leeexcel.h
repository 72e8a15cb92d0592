#pragma once
// LeeExcel: turns one fixed cell range of a workbook's first worksheet (.xls,
// read with FreeXL) into the importers' pipe-separated text: one line per
// row, every field followed by "|", Windows-1252, CRLF. The range and the
// fields of a line depend on the import kind ("1", "3" to "12").
//
// The text goes to a private temporary file that lives as long as the
// returned object; the importer reads it by its path. External links of the
// workbook are never followed.
//
//   auto texto = LeeExcel(libro, "3", estado::Ejercicio);
//   LeeLineas1252(texto->ruta(), lineas);
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class QTemporaryFile;

namespace importacion {

// A workbook that cannot be read, or a text file that cannot be written; the
// message names the workbook.
class ErrorExcel : public std::runtime_error {
public:
    explicit ErrorExcel(const QString& mensaje);
    QString mensaje() const { return QString::fromUtf8(what()); }
};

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

// Reads the kind's range of the first worksheet and writes its lines; throws
// ErrorExcel.
std::unique_ptr<TextoExcel> LeeExcel(const QString& libro, const QString& tipo,
                                     const QString& ejercicio);

}  // namespace importacion
