#pragma once
// What FreeXL leaves out of the first worksheet of a .xls workbook, read from
// the workbook's own stream (libgsf opens the file's OLE container): the last
// result of every formula cell, the error values, and the numbers before the
// spreadsheet's first day whose date FreeXL cannot write, and the whole
// text of a text cell holding a NUL (FreeXL's ends there). Only the workbook
// stream of every spreadsheet since 1997 (BIFF8); an older workbook, or a
// file that is no OLE container, gives no values and FreeXL reads it alone.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

namespace importacion {

// How FreeXL shows a number of a cell's format.
enum class ClaseFormato { Numero, Fecha, FechaHora, Hora };

struct ValorCelda {
    enum class Tipo { Numero, Texto, Booleano, Error, Vacio };
    Tipo tipo = Tipo::Vacio;
    double numero = 0;  // a number; a boolean's 1 or 0
    QString texto;      // a text; an error's own name ("#DIV/0!")
    ClaseFormato clase = ClaseFormato::Numero;
    bool formula = false;
};

class ValoresLibro {
public:
    // std::nullopt: the container holds a workbook stream whose records do
    // not hold together.
    static std::optional<ValoresLibro> DeArchivo(const QString& ruta);
    static std::optional<ValoresLibro> DeBytes(const QByteArray& archivo);
    // The workbook stream itself.
    static std::optional<ValoresLibro> DeFlujo(const QByteArray& flujo);

    // The cell's value where FreeXL gives none or a wrong one, 0-based.
    const ValorCelda* celda(int fila, int columna) const;
    // Every cell, keyed by row << 16 | column.
    const QHash<quint32, ValorCelda>& todas() const { return celdas_; }
    // The whole text of a text cell that holds a NUL, where FreeXL's text
    // ends; null for any other cell.
    const QString* textoConNulo(int fila, int columna) const;

    // The text FreeXL would give a number of that class ("YYYY-MM-DD",
    // "YYYY-MM-DD HH:MM:SS", "HH:MM:SS"), the days before the first one
    // counted back from it; "" for a day outside the years 1 to 9999.
    QString fechaIso(double serie, ClaseFormato clase) const;

private:
    QHash<quint32, ValorCelda> celdas_;
    QHash<quint32, QString> conNulo_;
    bool desde1904_ = false;
};

}  // namespace importacion
