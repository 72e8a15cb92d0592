#pragma once
// The error report of an import: a print-markup file of positioned lines,
// 50 positions a page (the heading on positions 1 to 7), a page break right
// after position 50 and the heading again.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace importacion {

// What a page's heading holds (the mode's row gives it).
struct Cabecera {
    bool conHojas = true;  // the "<!nHojas!>1<!/nHojas!>" tag
    QString titulo;        // with its leading blanks
    QString ruc;
    QString columnas;
    QString guiones;
};

class Reporte {
public:
    // Opens the file for writing (a new file) with fresh counters and writes
    // the first page's heading; false when it cannot be opened.
    bool abre(const QString& ruta, const Cabecera& cabecera);
    // InsertaLineaRep: five blanks and the text at x 100, y 700 + 270 * line,
    // size 8, on the current page.
    void InsertaLineaRep(const QString& texto);
    // False when the file could not be written whole.
    bool cierra();
    int hoja() const { return hoja_; }

private:
    void CabeceraReporteImportacion();
    // The heading's date and time texts of the last second they were written.
    struct Instante {
        QDate fecha;
        QTime hora;
        QString texto;
    };
    Cabecera cabecera_;
    Instante fecha_, reloj_;
    int linea_ = 1;
    int hoja_ = 0;
};

}  // namespace importacion
