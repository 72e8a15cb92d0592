// The workbook import's cell-to-line code on arbitrary cells, without a
// spreadsheet: the first byte picks the kind, the rest, cut at NUL bytes, are
// the texts of the range's cells row by row (a leading 0x01 makes a cell a
// number, a leading 0x02 an error value); the other cells are empty. Where
// the kind's empty rows write nothing (checked once per kind) the walk stops
// past the last row that holds a cell, so that an input is not walked to row
// 65,535.
//
// Invariants: every line ends with "|" and holds the kind's count of "|"; no
// line holds CR or LF; a cell can add neither a field nor a line: a cell
// holding "|", CR or LF either never reaches a written line or stops the
// writing with its row; a refused error value is the cell's own; told how
// many rows the source holds, the writing ends there with the same lines.
#include <QByteArrayList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "formulario/importacion/lineas_libro.h"
#include "fuzz/comun_fuzz.h"

namespace {

struct Clase {
    const char* tipo;
    int campos;       // "|" of a line
    int primeraFila;  // 0-based first row of the range
    int primeraCol;
    int columnas;
};

const std::vector<Clase> kClases = {
    {"1", 8, 3, 0, 8},  {"3", 3, 3, 0, 3},    {"4", 8, 3, 0, 8},  {"5", 5, 3, 0, 8},
    {"6", 10, 5, 1, 9}, {"7", 10, 5, 1, 11},  {"8", 6, 3, 1, 9},  {"9", 2, 3, 0, 2},
    {"10", 2, 3, 0, 2}, {"11", 18, 3, 0, 18}, {"12", 7, 3, 0, 7},
};

// Thrown by the cell source when the walk asks for a row past its last cell.
struct FinDeCeldas {};

// The lines of a kind's cells, the walk stopped after row `ultima`.
std::optional<importacion::CeldaRechazada> Escribe(
    const Clase& clase, int ultima, const std::function<importacion::Celda(int, int)>& celda,
    QStringList& lineas) {
    auto acotada = [&](int f, int c) {
        if (f > ultima) throw FinDeCeldas{};
        return celda(f, c);
    };
    try {
        return importacion::EscribeLineasLibro(clase.tipo, "2018", acotada,
                                               [&](const QString& l) { lineas << l; });
    } catch (const FinDeCeldas&) {
        return std::nullopt;
    }
}

// Per kind, whether a whole range of empty cells writes nothing: only then
// can the walk stop past the last cell and write what the whole walk would.
std::vector<bool> Acotables() {
    std::vector<bool> r;
    for (const Clase& clase : kClases) {
        bool escribe = false;
        const auto mala = importacion::EscribeLineasLibro(
            clase.tipo, "2018", [](int, int) { return importacion::Celda{}; },
            [&](const QString&) { escribe = true; });
        r.push_back(!mala && !escribe);
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static const std::vector<bool> acotables = Acotables();
    if (largo == 0) return 0;
    const size_t k = datos[0] % kClases.size();
    const Clase& clase = kClases[k];
    const QByteArrayList textos =
        QByteArray(reinterpret_cast<const char*>(datos) + 1, static_cast<qsizetype>(largo - 1))
            .split('\0');
    std::map<std::pair<int, int>, importacion::Celda> celdas;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        importacion::Celda c;
        QByteArray t = textos[i];
        if (t.startsWith('\x01')) {
            c.esNumero = true;
            c.numero = t.size() > 1 ? static_cast<signed char>(t[1]) / 4.0 : 0;
            t = t.mid(2);
        } else if (t.startsWith('\x02')) {
            c.error = QStringLiteral("#N/A");
            t = t.mid(1);
        }
        c.texto = QString::fromUtf8(t);
        const int fila = clase.primeraFila + static_cast<int>(i) / clase.columnas;
        const int col = clase.primeraCol + static_cast<int>(i) % clase.columnas;
        celdas[{fila, col}] = c;
    }
    auto celda = [&](int f, int c) {
        const auto it = celdas.find({f, c});
        return it == celdas.end() ? importacion::Celda{} : it->second;
    };
    const int ultima =
        acotables[k] ? clase.primeraFila + static_cast<int>(textos.size() - 1) / clase.columnas
                     : std::numeric_limits<int>::max();
    QStringList lineas;
    const auto mala = Escribe(clase, ultima, celda, lineas);
    if (acotables[k]) {
        QStringList contadas;
        const auto otra = importacion::EscribeLineasLibro(
            clase.tipo, "2018", celda, [&](const QString& l) { contadas << l; }, ultima + 1);
        FUZZ_EXIGE(contadas == lineas);
        FUZZ_EXIGE(otra.has_value() == mala.has_value());
        if (mala) FUZZ_EXIGE(otra->fila == mala->fila && otra->columna == mala->columna);
    }
    for (const QString& l : lineas) {
        FUZZ_EXIGE(l.endsWith('|'));
        FUZZ_EXIGE(l.count('|') == clase.campos);
        FUZZ_EXIGE(!l.contains('\r') && !l.contains('\n'));
    }
    if (mala && !mala->error.isEmpty()) {
        FUZZ_EXIGE(celda(mala->fila, mala->columna).error == mala->error);
    } else if (mala) {
        // The refused cell holds a separator and lies in the range.
        const QString t = celda(mala->fila, mala->columna).texto;
        FUZZ_EXIGE(t.contains('|') || t.contains('\r') || t.contains('\n'));
        FUZZ_EXIGE(mala->fila >= clase.primeraFila);
        FUZZ_EXIGE(importacion::NombreCelda(mala->fila, mala->columna).size() >= 2);
    }
    return 0;
}
