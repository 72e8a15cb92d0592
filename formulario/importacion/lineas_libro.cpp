/*
 * Turns worksheet rows into the "|"-separated lines of a text import, steered by a table. Each
 * entry of Tipos() gives a kind's cell range, its columns in line order and the rule that cuts
 * each one. EscribeLineasLibro finds the kind, fetches one sheet row at a time through the
 * caller's function, has Linea build the text and asks SeEscribe whether it goes out. A cell that
 * cannot be used comes back through the two optionals of Linea and ends the walk. Nothing but the
 * table outlives a call.
 */
#include "formulario/importacion/lineas_libro.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "comun/texto/texto.h"

namespace importacion {

using namespace texto;

namespace {

enum class Regla {
    Texto,     // the cell's text
    Primeros,  // its first n characters
    Numero,    // a number written back without trailing zeros
    Periodo,   // "mm/yyyy" as "yyyymm"
    BanderaC,  // kind 4: the flag and column C, two fields
};

// `n` counts only for Primeros. The column must lie inside the kind's range, because Linea can
// reach no cell outside it.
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
    // In most kinds this is the length of an empty row's line: "|||" is 3 for kind 3, and kind 4
    // has 8 separators plus the flag "1", so 9. Kinds 9 and 10 use 8, so that a period without an
    // amount, "202301||", is left out while "202301|5|" goes out. With -1 every row is written.
    int largoMinimo;  // a line is written when it is longer than this
    std::vector<Campo> campos;
};

Campo T(char c) { return {c, Regla::Texto}; }
Campo P(char c, int n) { return {c, Regla::Primeros, n}; }
Campo N(char c) { return {c, Regla::Numero}; }

// The separators a kind writes equal `separadores` of the mode whose tipoExcel names it: kind 8
// writes the month and five fields, 6 in all. A field added here has to be added there too.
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

// Takes either case, as the ranges mix them: 'h' and 'H' both give 7.
int Columna(QChar letra) { return letra.toUpper().unicode() - 'A'; }

// "A4:h104": first column and row, last column and row, 0-based.
struct Rango {
    int col1, fila1, col2, fila2;
};

// "A4:h104" gives columns 0 to 7 and rows 3 to 103. The column is a single letter; everything
// after it is read as the row number.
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
    // A numeric cell gives its stored value and not its shown text, which may be rounded by the
    // cell's format. Text that reads as a number is converted; any other text becomes an empty
    // field.
    if (c.esNumero) return NumeroATexto(c.numero);
    if (EsNumerico(t)) return NumeroATexto(Val(t));
    return QString();
}

QString Item(int fila) {
    // Rows 1 and 2 are items 1 and 2, row 3 is item 10, rows 4 to 10 items 3 to 9.
    if (fila == 3) return QStringLiteral("10");
    return QString::number(fila < 3 ? fila : fila - 1);
}

// Rows past the twelfth run on into the next year: for 2023, row 3 is "202303" and row 13 is
// "202401".
QString Mes(int fila, const QString& ejercicio) {
    const int anio = static_cast<int>(Val(ejercicio));
    if (fila <= 12) return QString::number(anio) + Format(fila, "00");
    return QString::number(anio + 1) + Format(fila - 12, "00");
}

bool TieneSeparador(const QString& campo) {
    return campo.contains('|') || campo.contains('\r') || campo.contains('\n');
}

// The kind's line for one row; `celda(col)` gives the cell of a column letter.
// A field that would hold a separator leaves its column in `mala`, a cell
// read that holds an error value its column in `error`.
template <typename FnCelda>
QString Linea(const Tipo& tipo, int fila, const QString& ejercicio, FnCelda celda,
              std::optional<char>& mala, std::optional<char>& error) {
    QString linea;
    auto agrega = [&](char columna, const QString& campo) {
        // The first offending column is kept, so that the report names the leftmost one in the
        // line.
        if (TieneSeparador(campo) && !mala) mala = columna;
        linea += campo + "|";
    };
    if (tipo.prefijo == Prefijo::Item) linea += Item(fila) + "|";
    if (tipo.prefijo == Prefijo::Mes) linea += Mes(fila, ejercicio) + "|";
    // Every cell goes through here, so an error value in a column the kind does not use goes
    // unnoticed. The first one read wins; in kind 4 that can be F ahead of D, as the flag looks at
    // F early.
    auto lee = [&](char columna) -> const Celda& {
        const Celda& c = celda(columna);
        if (!c.error.isEmpty() && !error) error = columna;
        return c;
    };
    for (const Campo& campo : tipo.campos) {
        const Celda& c = lee(campo.columna);
        switch (campo.regla) {
            case Regla::Texto:
                agrega(campo.columna, Trim(c.texto));
                break;
            case Regla::Primeros:
                // The cut comes before the trim, so a leading blank uses up one of the characters:
                // " 12" cut to 2 gives "1".
                agrega(campo.columna, Trim(Left(c.texto, campo.n)));
                break;
            case Regla::Numero:
                agrega(campo.columna, Numero(c));
                break;
            case Regla::Periodo: {
                const QString t = Trim(c.texto);
                // "03/2023" becomes "202303"; the month must have its two digits. An empty cell
                // gives an empty field.
                agrega(campo.columna, Right(t, 4) + Left(t, 2));
                break;
            }
            case Regla::BanderaC: {
                const QString f = Trim(lee('F').texto);
                const QString cc = Trim(c.texto);
                const bool cdeVacias = cc.isEmpty() && Trim(lee('D').texto).isEmpty() &&
                                       Trim(lee('E').texto).isEmpty();
                // The flag is "0" when F is filled while C, D and E are all empty, and "1"
                // otherwise, on an empty row too.
                QString bandera = (!f.isEmpty() && cdeVacias) ? "0" : "1";
                QString valorC = cc;
                // A code starting with "99" overrides that: the flag is "0" and C keeps its first
                // two characters, so "12345" in C gives "0|12|".
                if (Left(Trim(lee('A').texto), 2) == "99") {
                    bandera = "0";
                    valorC = Trim(Left(c.texto, 2));
                }
                linea += bandera + "|";
                agrega(campo.columna, valorC);
                break;
            }
        }
    }
    return linea;
}

bool SeEscribe(const Tipo& tipo, const QString& linea, const Celda& a) {
    if (linea.size() <= tipo.largoMinimo) return false;
    // A and B both empty: the row is dropped however much its other columns hold.
    if (QString(tipo.codigo) == "4" && linea.startsWith("||")) return false;
    if (QString(tipo.codigo) == "5" && UCase(a.texto) == "TOTAL") return false;
    return true;
}

// The pointer leads into the static table, so it stays valid after the call.
const Tipo* BuscaTipo(const QString& tipo) {
    for (const Tipo& t : Tipos())
        if (tipo == t.codigo) return &t;
    return nullptr;
}

}  // namespace

QString NombreCelda(int fila, int columna) {
    QString letras;
    // Letters count from 1 with no zero digit, hence the c - 1 in both places: column 25 is "Z"
    // and column 26 is "AA".
    for (int c = columna + 1; c > 0; c = (c - 1) / 26) letras.prepend(QChar('A' + (c - 1) % 26));
    return letras + QString::number(fila + 1);
}

bool TipoLibroConocido(const QString& tipo) { return BuscaTipo(tipo) != nullptr; }

std::optional<CeldaRechazada> EscribeLineasLibro(const QString& tipo, const QString& ejercicio,
                                                 const std::function<Celda(int, int)>& celda,
                                                 const std::function<void(const QString&)>& escribe,
                                                 int filas) {
    const Tipo* t = BuscaTipo(tipo);
    // The same result as a complete run, so a caller that must tell them apart asks
    // TipoLibroConocido first.
    if (!t) return std::nullopt;
    const Rango r = LeeRango(t->rango);
    // The cells of one row, by column letter; only the range's columns.
    std::vector<Celda> fila(r.col2 - r.col1 + 1);
    int ultima = r.fila2;
    if (filas <= r.fila2 && t->prefijo == Prefijo::Ninguno) {
        // Past the sheet's rows every row is empty; where an empty row writes
        // nothing (every kind but those numbering their rows) the walk ends.
        std::optional<char> mala, error;
        const Celda vacia;
        const QString linea = Linea(
            *t, 1, ejercicio, [&](char) -> const Celda& { return vacia; }, mala, error);
        // With 50 rows in the sheet the last index is 49. A sheet that ends above the range leaves
        // `ultima` just before its first row, and the loop does not run. Numbered kinds stay out
        // of this because row 1 cannot speak for them all: in kinds 6 and 7 an empty item 1 is 11
        // characters long, but an empty item 10 is 12 and gets written.
        if (!SeEscribe(*t, linea, vacia)) ultima = std::max(filas - 1, r.fila1 - 1);
    }
    for (int f = r.fila1; f <= ultima; ++f) {
        for (int c = r.col1; c <= r.col2; ++c) fila[c - r.col1] = celda(f, c);
        auto deLetra = [&](char letra) -> const Celda& { return fila[Columna(letra) - r.col1]; };
        std::optional<char> mala, error;
        const QString linea = Linea(*t, f - r.fila1 + 1, ejercicio, deLetra, mala, error);
        if (error) return CeldaRechazada{f, Columna(*error), deLetra(*error).error};
        // A row left out cannot spoil the text; one written can.
        if (!SeEscribe(*t, linea, fila[0])) continue;
        if (mala) return CeldaRechazada{f, Columna(*mala), QString()};
        escribe(linea);
    }
    return std::nullopt;
}

}  // namespace importacion
