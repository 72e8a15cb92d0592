// leelibro LIBRO TIPO EJERCICIO SALIDA: the workbook reader, a program of its
// own so that a malformed workbook can only break this process, never the
// program that imports (the spreadsheet library reads past its buffers on some
// files). It writes the kind's lines of the first worksheet to SALIDA
// (Windows-1252, CRLF) and ends with
//   0  the lines are written
//   1  the workbook cannot be read
//   2  a cell would add a field or a line; standard output holds its sheet
//      and cell, "<sheet>\t<cell>" in UTF-8
//   3  the text file cannot be written
//   64 wrong arguments
// The parent (LeeExcel) sets its time and memory limits.
#include <freexl.h>

#include <QFile>
#include <QString>
#include <cstdio>

#include "comun/texto/texto.h"
#include "formulario/importacion/lineas_libro.h"

using importacion::Celda;
using namespace texto;

namespace {

struct NoSeLee {};

QString FechaMostrada(const char* iso) {
    // FreeXL gives "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS"; the
    // spreadsheet shows dates as the system writes them.
    const QString t = QString::fromUtf8(iso);
    if (t.size() >= 10 && t.at(4) == '-') {
        const QString fecha = FechaADisplay(FechaDesdeIso(t.left(10)));
        return t.size() > 10 ? fecha + t.mid(10) : fecha;
    }
    return t;
}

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
            h_ = nullptr;
            falla();
        }
        unsigned int info = 0;
        if (freexl_get_info(h_, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK ||
            info != FREEXL_BIFF_PLAIN)
            falla();
        if (freexl_select_active_worksheet(h_, 0) != FREEXL_OK) falla();
        if (freexl_worksheet_dimensions(h_, &filas_, &columnas_) != FREEXL_OK) falla();
    }

    Celda celda(int fila, int col) const {
        Celda c;
        if (fila < 0 || col < 0 || static_cast<unsigned>(fila) >= filas_ ||
            static_cast<unsigned>(col) >= columnas_)
            return c;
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
            case FREEXL_CELL_SST_TEXT:
                c.texto = QString::fromUtf8(v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                c.texto = FechaMostrada(v.value.text_value);
                break;
            default:
                break;
        }
        return c;
    }

    // The sheet's name as the workbook stores it (UTF-8); "" when it has none.
    QString nombreHoja() const {
        const char* nombre = nullptr;
        if (freexl_get_worksheet_name(h_, 0, &nombre) != FREEXL_OK || !nombre) return QString();
        return QString::fromUtf8(nombre);
    }

    [[noreturn]] void falla() const { throw NoSeLee(); }

private:
    QString ruta_;
    const void* h_ = nullptr;
    unsigned int filas_ = 0;
    unsigned short columnas_ = 0;
};

int Corre(const QString& ruta, const QString& tipo, const QString& ejercicio,
          const QString& salida) {
    try {
        Libro hoja(ruta);
        hoja.abre();
        Archivo1252 texto;
        if (!texto.abre(salida)) return 3;
        const auto mala = importacion::EscribeLineasLibro(
            tipo, ejercicio, [&](int f, int c) { return hoja.celda(f, c); },
            [&](const QString& linea) { texto.escribeLinea(linea); });
        if (mala) {
            const QByteArray donde =
                (hoja.nombreHoja() + "\t" + importacion::NombreCelda(mala->fila, mala->columna))
                    .toUtf8();
            std::fwrite(donde.constData(), 1, static_cast<size_t>(donde.size()), stdout);
            return 2;
        }
        return texto.cierra() ? 0 : 3;
    } catch (const NoSeLee&) {
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("uso: leelibro LIBRO TIPO EJERCICIO SALIDA\n", stderr);
        return 64;
    }
    return Corre(QFile::decodeName(argv[1]), QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]),
                 QFile::decodeName(argv[4]));
}
