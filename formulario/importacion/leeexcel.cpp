#include "formulario/importacion/leeexcel.h"

#include <freexl.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTemporaryFile>
#include <vector>

#include "comun/texto/texto.h"

namespace importacion {

using namespace texto;

ErrorExcel::ErrorExcel(const QString& mensaje) : std::runtime_error(mensaje.toStdString()) {}

TextoExcel::TextoExcel(std::unique_ptr<QTemporaryFile> archivo) : archivo_(std::move(archivo)) {}
TextoExcel::~TextoExcel() = default;
QString TextoExcel::ruta() const { return archivo_->fileName(); }

namespace {

// One cell as the spreadsheet hands it over: its shown text, and its value
// when it holds a number.
struct Celda {
    QString texto;
    bool esNumero = false;
    double numero = 0;
};

enum class Regla {
    Texto,     // the cell's text
    Primeros,  // its first n characters
    Numero,    // a number written back without trailing zeros
    Periodo,   // "mm/yyyy" as "yyyymm"
    BanderaC,  // kind 4: the flag and column C, two fields
};

struct Campo {
    char columna;
    Regla regla = Regla::Texto;
    int n = 0;
};

enum class Prefijo { Ninguno, Item, Mes };

struct Tipo {
    const char* codigo;
    const char* rango;
    Prefijo prefijo;
    int largoMinimo;  // a line is written when it is longer than this
    std::vector<Campo> campos;
};

Campo T(char c) { return {c, Regla::Texto}; }
Campo P(char c, int n) { return {c, Regla::Primeros, n}; }
Campo N(char c) { return {c, Regla::Numero}; }

const std::vector<Tipo>& Tipos() {
    static const std::vector<Tipo> tipos = {
        {"1",
         "A4:h104",
         Prefijo::Ninguno,
         8,
         {P('A', 2), P('B', 2), T('C'), T('D'), T('E'), P('F', 4), T('G'), T('H')}},
        {"3", "A4:C65535", Prefijo::Ninguno, 3, {T('A'), T('B'), N('C')}},
        {"4",
         "A4:h65535",
         Prefijo::Ninguno,
         9,
         {P('A', 2), T('B'), {'C', Regla::BanderaC}, T('D'), T('E'), T('F'), N('G')}},
        {"5", "A4:h65535", Prefijo::Ninguno, 5, {T('A'), T('B'), N('C'), T('D'), N('E')}},
        {"6",
         "B6:j15",
         Prefijo::Item,
         11,
         {N('B'), N('C'), N('D'), N('E'), N('F'), N('G'), N('H'), N('I'), N('J')}},
        {"7",
         "B6:l15",
         Prefijo::Item,
         11,
         {N('B'), N('C'), N('D'), N('E'), N('F'), N('G'), N('H'), N('I'), N('K')}},
        {"8", "B4:j19", Prefijo::Mes, -1, {T('B'), N('C'), N('D'), N('E'), N('F')}},
        {"9", "A4:B16", Prefijo::Ninguno, 8, {{'A', Regla::Periodo}, N('B')}},
        {"10", "A4:B13", Prefijo::Ninguno, 8, {{'A', Regla::Periodo}, N('B')}},
        {"11",
         "A4:R65535",
         Prefijo::Ninguno,
         18,
         {P('A', 2), T('B'), N('C'), P('D', 2), P('E', 2), T('F'), P('G', 6), P('H', 2), T('I'),
          P('J', 2), T('K'), T('L'), T('M'), T('N'), T('O'), T('P'), T('Q'), T('R')}},
        {"12",
         "A4:G65535",
         Prefijo::Ninguno,
         7,
         {T('A'), T('B'), P('C', 2), T('D'), T('E'), T('F'), P('G', 1)}},
    };
    return tipos;
}

int Columna(QChar letra) { return letra.toUpper().unicode() - 'A'; }

// "A4:h104": first column and row, last column and row, 0-based.
struct Rango {
    int col1, fila1, col2, fila2;
};

Rango LeeRango(const QString& rango) {
    const QStringList partes = rango.split(':');
    auto celda = [](const QString& c, int& col, int& fila) {
        col = Columna(c.at(0));
        fila = c.mid(1).toInt() - 1;
    };
    Rango r{};
    celda(partes.at(0), r.col1, r.fila1);
    celda(partes.at(1), r.col2, r.fila2);
    return r;
}

QString Numero(const Celda& c) {
    const QString t = Trim(c.texto);
    if (t.isEmpty()) return QString();
    if (c.esNumero) return NumeroATexto(c.numero);
    if (EsNumerico(t)) return NumeroATexto(Val(t));
    return QString();
}

QString Item(int fila) {
    // Rows 1 and 2 are items 1 and 2, row 3 is item 10, rows 4 to 10 items 3 to 9.
    if (fila == 3) return QStringLiteral("10");
    return QString::number(fila < 3 ? fila : fila - 1);
}

QString Mes(int fila, const QString& ejercicio) {
    const int anio = static_cast<int>(Val(ejercicio));
    if (fila <= 12) return QString::number(anio) + Format(fila, "00");
    return QString::number(anio + 1) + Format(fila - 12, "00");
}

// The kind's line for one row; `celda(col)` gives the cell of a column letter.
template <typename FnCelda>
QString Linea(const Tipo& tipo, int fila, const QString& ejercicio, FnCelda celda) {
    QString linea;
    if (tipo.prefijo == Prefijo::Item) linea += Item(fila) + "|";
    if (tipo.prefijo == Prefijo::Mes) linea += Mes(fila, ejercicio) + "|";
    for (const Campo& campo : tipo.campos) {
        const Celda& c = celda(campo.columna);
        switch (campo.regla) {
            case Regla::Texto:
                linea += Trim(c.texto) + "|";
                break;
            case Regla::Primeros:
                linea += Trim(Left(c.texto, campo.n)) + "|";
                break;
            case Regla::Numero:
                linea += Numero(c) + "|";
                break;
            case Regla::Periodo: {
                const QString t = Trim(c.texto);
                linea += Right(t, 4) + Left(t, 2) + "|";
                break;
            }
            case Regla::BanderaC: {
                const QString f = Trim(celda('F').texto);
                const QString cc = Trim(c.texto);
                const bool cdeVacias = cc.isEmpty() && Trim(celda('D').texto).isEmpty() &&
                                       Trim(celda('E').texto).isEmpty();
                QString bandera = (!f.isEmpty() && cdeVacias) ? "0" : "1";
                QString valorC = cc;
                if (Left(Trim(celda('A').texto), 2) == "99") {
                    bandera = "0";
                    valorC = Trim(Left(c.texto, 2));
                }
                linea += bandera + "|" + valorC + "|";
                break;
            }
        }
    }
    return linea;
}

bool SeEscribe(const Tipo& tipo, const QString& linea, const Celda& a) {
    if (linea.size() <= tipo.largoMinimo) return false;
    if (QString(tipo.codigo) == "4" && linea.startsWith("||")) return false;
    if (QString(tipo.codigo) == "5" && UCase(a.texto) == "TOTAL") return false;
    return true;
}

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

    [[noreturn]] void falla() const {
        throw ErrorExcel(QStringLiteral("No se pudo leer el libro ") +
                         QDir::toNativeSeparators(ruta_));
    }

private:
    QString ruta_;
    const void* h_ = nullptr;
    unsigned int filas_ = 0;
    unsigned short columnas_ = 0;
};

}  // namespace

std::unique_ptr<TextoExcel> LeeExcel(const QString& libro, const QString& tipo,
                                     const QString& ejercicio) {
    auto salida = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/leeexcel_XXXXXX.txt");
    if (!salida->open())
        throw ErrorExcel(QStringLiteral("No se pudo crear el archivo de trabajo de ") +
                         QDir::toNativeSeparators(libro));
    salida->close();

    Libro hoja(libro);
    hoja.abre();

    Archivo1252 texto;
    if (!texto.abre(salida->fileName()))
        throw ErrorExcel(QStringLiteral("No se pudo crear el archivo de trabajo de ") +
                         QDir::toNativeSeparators(libro));
    for (const Tipo& t : Tipos()) {
        if (tipo != t.codigo) continue;
        const Rango r = LeeRango(t.rango);
        // The cells of one row, by column letter; only the range's columns.
        std::vector<Celda> fila(r.col2 - r.col1 + 1);
        for (int f = r.fila1; f <= r.fila2; ++f) {
            for (int c = r.col1; c <= r.col2; ++c) fila[c - r.col1] = hoja.celda(f, c);
            auto celda = [&](char letra) -> const Celda& { return fila[Columna(letra) - r.col1]; };
            const QString linea = Linea(t, f - r.fila1 + 1, ejercicio, celda);
            if (SeEscribe(t, linea, fila[0])) texto.escribeLinea(linea);
        }
    }
    if (!texto.cierra())
        throw ErrorExcel(QStringLiteral("No se pudo escribir el archivo de trabajo de ") +
                         QDir::toNativeSeparators(libro));
    return std::make_unique<TextoExcel>(std::move(salida));
}

}  // namespace importacion
