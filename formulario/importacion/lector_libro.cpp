/*
 * Collects the cells of a workbook's first worksheet from two sources and writes them as lines of
 * text, giving back how the reading ended. LeeLibro opens the workbook, then EscribeLineasLibro
 * asks for cells and hands over finished lines through two callbacks. A value that ValoresLibro
 * holds for a cell wins; FreeXL answers for the rest. Failures of the reading travel as an
 * exception that LeeLibro turns into kIlegible, and cells may be asked for only once abre has
 * succeeded.
 */
#include "formulario/importacion/lector_libro.h"

#include <freexl.h>

#include <QFile>
#include <algorithm>
#include <optional>

#include "comun/texto/texto.h"
#include "formulario/importacion/lineas_libro.h"
#include "formulario/importacion/valores_libro.h"

namespace importacion {

using namespace texto;

namespace {

struct NoSeLee {};

// "2024-03-05 10:30:00" has its first ten characters converted and " 10:30:00", blank included,
// put back behind them; "10:30:00" is shorter than ten and comes back unchanged.
QString FechaMostrada(const QString& iso) {
    // FreeXL gives "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS"; the
    // spreadsheet shows dates as the system writes them.
    if (iso.size() >= 10 && iso.at(4) == '-') {
        const QString fecha = FechaADisplay(FechaDesdeIso(iso.left(10)));
        return iso.size() > 10 ? fecha + iso.mid(10) : fecha;
    }
    return iso;
}

// Owns the FreeXL handle, which the destructor closes; copies are forbidden because two objects
// would close the same one.
class Libro {
public:
    explicit Libro(const QString& ruta) : ruta_(ruta) {}
    ~Libro() {
        if (h_) freexl_close(h_);
    }
    Libro(const Libro&) = delete;
    Libro& operator=(const Libro&) = delete;

    void abre() {
        const QByteArray nativa = QFile::encodeName(ruta_);
        const int rc = freexl_open(nativa.constData(), &h_);
        if (rc != FREEXL_OK) {
            // A file that cannot be opened leaves the library's workbook
            // allocated behind the handle; its other failures free it.
            if (rc == FREEXL_FILE_NOT_FOUND && h_) freexl_close(h_);
            // Cleared so that the destructor, which runs when falla throws, does not close a
            // handle already released.
            h_ = nullptr;
            falla();
        }
        unsigned int info = 0;
        if (freexl_get_info(h_, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK ||
            info != FREEXL_BIFF_PLAIN)
            falla();
        if (freexl_select_active_worksheet(h_, 0) != FREEXL_OK) falla();
        if (freexl_worksheet_dimensions(h_, &filas_, &columnas_) != FREEXL_OK) falla();
        valores_ = ValoresLibro::DeArchivo(ruta_);
        if (!valores_) falla();
    }

    Celda celda(int fila, int col) const {
        Celda c;
        if (fila < 0 || col < 0 || static_cast<unsigned>(fila) >= filas_ ||
            static_cast<unsigned>(col) >= columnas_)
            return c;
        // Asked before FreeXL, so that its entry wins for the same cell. A position outside the
        // sheet has already come back as an empty cell, not as a failure.
        if (const ValorCelda* v = valores_->celda(fila, col)) return deValor(*v);
        FreeXL_CellValue v;
        if (freexl_get_cell_value(h_, fila, static_cast<unsigned short>(col), &v) != FREEXL_OK)
            falla();
        switch (v.type) {
            case FREEXL_CELL_INT:
                c.esNumero = true;
                c.numero = v.value.int_value;
                c.texto = NumeroATexto(c.numero);
                break;
            case FREEXL_CELL_DOUBLE:
                c.esNumero = true;
                c.numero = v.value.double_value;
                c.texto = NumeroATexto(c.numero);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: {
                c.texto = QString::fromUtf8(v.value.text_value);
                // FreeXL's text ends at a NUL the cell holds: the line gets the
                // whole text, and the import refuses it as it refuses a NUL
                const QString* entero = valores_->textoConNulo(fila, col);
                // For "AB", a NUL and "C", FreeXL gives "AB": the part before the NUL matches, and
                // all four characters are taken. When it differs, FreeXL's text stays.
                if (entero && QStringView(*entero).left(entero->indexOf(QChar(u'\0'))) == c.texto)
                    c.texto = *entero;
                break;
            }
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                c.texto = FechaMostrada(QString::fromUtf8(v.value.text_value));
                break;
            default:
                break;
        }
        return c;
    }

    // The cap of 2^30 keeps the unsigned count within int, so the conversion cannot turn negative.
    int filas() const { return static_cast<int>(std::min<unsigned>(filas_, 1u << 30)); }

    // The sheet's name as the workbook stores it (UTF-8); "" when it has none.
    QString nombreHoja() const {
        const char* nombre = nullptr;
        if (freexl_get_worksheet_name(h_, 0, &nombre) != FREEXL_OK || !nombre) return QString();
        return QString::fromUtf8(nombre);
    }

    [[noreturn]] void falla() const { throw NoSeLee(); }

private:
    // A formula's result reads as the constant cell of that value would: a
    // boolean as FreeXL reads one, 1 or 0.
    Celda deValor(const ValorCelda& v) const {
        Celda c;
        switch (v.tipo) {
            case ValorCelda::Tipo::Numero:
                // A number with a date format that fechaIso answers with an empty text falls
                // through and is read as a plain number.
                if (v.clase != ClaseFormato::Numero) {
                    const QString iso = valores_->fechaIso(v.numero, v.clase);
                    if (!iso.isEmpty()) {
                        c.texto = FechaMostrada(iso);
                        break;
                    }
                }
                [[fallthrough]];
            case ValorCelda::Tipo::Booleano:
                c.esNumero = true;
                c.numero = v.numero;
                c.texto = NumeroATexto(c.numero);
                break;
            case ValorCelda::Tipo::Texto:
                c.texto = v.texto;
                break;
            case ValorCelda::Tipo::Error:
                // The text stays empty: the error travels apart, which is how LeeLibro tells
                // kConError from kSeparador.
                c.error = v.texto;
                break;
            case ValorCelda::Tipo::Vacio:
                break;
        }
        return c;
    }

    QString ruta_;
    const void* h_ = nullptr;
    unsigned int filas_ = 0;
    unsigned short columnas_ = 0;
    std::optional<ValoresLibro> valores_;
};

}  // namespace

Lectura LeeLibro(const QString& libro, const QString& tipo, const QString& ejercicio,
                 const QString& salida) {
    try {
        Libro hoja(libro);
        hoja.abre();
        Archivo1252 texto;
        // Opened only after the workbook has been accepted, so an unreadable one leaves this file
        // untouched.
        if (!texto.abre(salida)) return {kNoEscribe, {}};
        const auto mala = importacion::EscribeLineasLibro(
            tipo, ejercicio, [&](int f, int c) { return hoja.celda(f, c); },
            [&](const QString& linea) { texto.escribeLinea(linea); }, hoja.filas());
        if (mala) {
            // Joined by tabs because CeldaRechazada splits there and takes the fields by position:
            // sheet, cell, then the error if there is one.
            QString donde = hoja.nombreHoja() + "\t" + NombreCelda(mala->fila, mala->columna);
            if (!mala->error.isEmpty()) donde += "\t" + mala->error;
            return {mala->error.isEmpty() ? kSeparador : kConError, donde.toUtf8()};
        }
        return {texto.cierra() ? kLeido : kNoEscribe, {}};
    } catch (const NoSeLee&) {
        return {kIlegible, {}};
    }
}

}  // namespace importacion
