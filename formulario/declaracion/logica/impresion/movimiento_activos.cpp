// The fixed-asset movement pages (317, 380, 381, 382) and the accumulated-
// depreciation pages (328, 383): one page description walked over the ten
// class rows, each class from its first row in the table's key order.
#include <QHash>
#include <array>
#include <cstdint>

#include "comun/impresion/escritor.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/asistente.h"
#include "formulario/declaracion/logica/impresion/marco_anexos.h"
#include "formulario/declaracion/logica/impresion/movimiento_activos_tablas.h"

namespace impresion_declaracion::asistente {

namespace {

// Characters to which a cell's amount is aligned on the right. A ten-digit amount with commas and
// a minus sign, "-9,999,999,999", fills it exactly.
constexpr int kAncho = 14;

// The cells of a class: its first row's columns through their masks; a
// class without a row keeps none.
using Celdas = QHash<QString, QString>;

// Depreciation columns keep two decimals, "1234.5" giving "1,234.50", and the rest are rounded to
// units. Retirements are masked like the rest here and get their parentheses in fila.
QString celda(const datos::Recordset::Registro& r, const ColumnaMov& c) {
    const char* mascara = c.mascara == Mascara::Deprec ? "###,##0.00" : "#,###,###,##0";
    return texto::Format(QVariant(r.texto(c.campo)), mascara);
}

// The result follows the order of kClases, so position i here and kClases[i] are the same class
// whatever order the rows come in.
std::array<Celdas, 10> leeClases(const esquema::ContextoDeclaracion& ctx, const PaginaMov& p,
                                 const QString& casilla) {
    QHash<QString, int> indice;
    for (int i = 0; i < 10; ++i) indice.insert(kClases[i].clase, i);
    std::array<Celdas, 10> celdas;
    std::array<bool, 10> leida{};
    // The declaration's rows of every box, this box's kept: a condition on
    // the box alone would leave the week before it in the key unbound.
    for (const auto& r : marco::LeeFilas(ctx, p.tabla)) {
        if (texto::Trim(r.texto("casilla")) != casilla) continue;
        const auto it = indice.constFind(texto::Trim(r.texto("claseact")));
        // Rows of a class not in kClases are passed over, and so is a second row of a class
        // already read: its amounts are not added to the first.
        if (it == indice.constEnd() || leida[*it]) continue;
        leida[*it] = true;
        // Both halves share one set of cells keyed by column name, so a column present in both
        // must carry the same mask or the lower half's text replaces the upper's.
        for (const auto* columnas : {&p.superior, &p.inferior})
            for (const ColumnaMov& c : *columnas) celdas[*it].insert(c.campo, celda(r, c));
    }
    return celdas;
}

void etiquetas(const std::vector<const char*>& lineas, int y, int pagina) {
    for (const char* l : lineas) {
        impresion::ImprimePos(350, y, QString::fromUtf8(l), false, 8, pagina);
        y += 270;
    }
}

// Boxes are drawn even for a class without a row, so the grid stays whole. The amounts have their
// own y, apart from the top of the boxes.
void fila(const std::vector<ColumnaMov>& columnas, const Cajas& cajas, const Celdas& celdas,
          int top, int alto, int y, int pagina) {
    for (const auto& [x1, x2] : cajas) impresion::ImprimeCuadro(x1, top, x2, top + alto, pagina);
    for (const ColumnaMov& c : columnas) {
        const QString valor = celdas.value(c.campo);
        std::optional<QString> t = valor;
        // An empty retirement cell yields no text and nothing is printed; other empty cells are
        // still written, as blanks.
        if (c.mascara == Mascara::Retiro) t = TextoRetiro(valor);
        if (t) impresion::ImprimePos(c.x, y, hoja::AlineaDerecha(*t, kAncho), false, 8, pagina);
    }
}

}  // namespace

// The cell is read back into units: "1,500" gives "(1500)", without the comma, while a zero keeps
// its empty parentheses.
std::optional<QString> TextoRetiro(const QString& celda) {
    if (celda.isEmpty()) return std::nullopt;
    const std::int64_t v = marco::Unidades(celda);
    if (v == 0) return QStringLiteral("()");
    // The minus sign is dropped, so -1500 and 1500 both print as "(1500)".
    return "(" + marco::TextoUnidades(v < 0 ? -v : v) + ")";
}

void Movimiento(const esquema::ContextoDeclaracion& ctx, const QString& casilla) {
    const TituloMov* titulo = nullptr;
    for (const TituloMov& t : kTitulosMov)
        if (casilla == QLatin1String(t.casilla)) titulo = &t;
    // An unknown box leaves before a page is opened, so it neither raises the counter nor prints a
    // blank sheet.
    if (!titulo) return;
    const PaginaMov& p = titulo->depreciacion ? PaginaDepreciacion() : PaginaMovimiento();
    // Shifts the whole page vertically: every y below adds it, and a new element must do so too.
    const int d = titulo->desplazamiento;

    marco::CursorPagina cursor;
    cursor.nuevaHoja();
    // Taken after nuevaHoja(), which changes the number.
    const int pagina = cursor.pagina();
    const std::array<Celdas, 10> celdas = leeClases(ctx, p, casilla);
    std::int64_t total = 0;
    // Adds the cells as masked, one row per class; a class without a row counts 0. SaldoFin must
    // be among the page's columns, or the total would stay at 0.
    for (const Celdas& c : celdas) total += marco::Unidades(c.value("SaldoFin"));
    // A negative total prints as 0: 300 and -500 add up to -200 and show "0".
    if (total < 0) total = 0;

    impresion::ImprimePos(350, 620 + d, QString::fromUtf8(titulo->titulo), true, 8, pagina);
    impresion::ImprimeCuadro(300, 570 + d, 11000, 840 + d, pagina);
    impresion::ImprimePos(370, 890 + d,
                          QString::fromUtf8("Valor Histórico al 31/12/") + ctx.Ejercicio, true, 8,
                          pagina);
    impresion::ImprimeCuadro(300, 840 + d, 11000, 1110 + d, pagina);

    hoja::EscribeBloque(ctx, p.cabeceraSup, d, pagina);
    for (const ClaseActivo& c : kClases) etiquetas(c.superior, c.top + 50 + d, pagina);
    for (int i = 0; i < 10; ++i) {
        const ClaseActivo& c = kClases[i];
        fila(p.superior, p.cajasSup, celdas[i], c.top + d, c.alto, c.valorSup + d, pagina);
    }
    hoja::EscribeBloque(ctx, p.cabeceraInf, d, pagina);
    // The lower half repeats the class bands kBajaInferior further down, with its own labels only
    // where the page asks for them.
    for (const ClaseActivo& c : kClases)
        etiquetas(p.etiquetasInfPropias ? c.inferior : c.superior, c.top + kBajaInferior + 50 + d,
                  pagina);
    for (int i = 0; i < 10; ++i) {
        const ClaseActivo& c = kClases[i];
        // Only the top is lowered by kBajaInferior; valorInf is already a position in the lower
        // half, and adding the drop to it would move the amounts out of their boxes.
        fila(p.inferior, p.cajasInf, celdas[i], c.top + kBajaInferior + d, c.alto, c.valorInf + d,
             pagina);
    }

    // "TOTAL Casilla 317" is 17 characters: the alignment never cuts it.
    impresion::ImprimePos(4650, 14930 + d, hoja::AlineaDerecha("TOTAL Casilla " + casilla, 14),
                          true, 8, pagina);
    // The sum goes through the mask as text: 1234567 becomes "1,234,567", with ten blanks before
    // it to fill the 19 characters.
    impresion::ImprimePos(
        7550, 14930 + d,
        hoja::AlineaDerecha(texto::Format(QVariant(marco::TextoUnidades(total)), "#,###,###,##0"),
                            19),
        true, 8, pagina);
    impresion::ImprimeCuadro(300, 14880 + d, 9550, 15150 + d, pagina);
}

}  // namespace impresion_declaracion::asistente
