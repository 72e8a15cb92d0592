// The monthly payment pages: 126, 128 with the box-130 table and the
// balances in favour, and 131. One reader of the 16 periods and one table
// description per box, written from its title's y.
#include <QHash>
#include <array>
#include <cstdint>
#include <vector>

#include "comun/impresion/escritor.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/declaracion/logica/impresion/asistente.h"
#include "formulario/declaracion/logica/impresion/hoja.h"
#include "formulario/declaracion/logica/impresion/marco_anexos.h"

namespace impresion_declaracion::asistente {

namespace {

using hoja::C;
using hoja::T;

// Cells are kept as text in this mask and the totals are added up again from that text through
// marco::Unidades, so a changed mask must still be readable there.
constexpr const char* kEntero = "#,###,###,##0";

// A cell of the table: a column of the row, or a derived cell.
enum class Derivada {
    // No column has a null campo, and the grand total then adds up the first column.
    Ninguna,
    Entero,    // the whole value of the first cell ("0" for a missing month)
    SumaFila,  // the row total of every cell, shown or not
};
// A column with visible false is still read and still counts in the derived cell; it is only left
// out of the printed row.
struct ColumnaPago {
    const char* campo;  // nullptr: the derived cell
    int x;
    bool visible = true;
};
// Picks the routine that pads the total's label to anchoTotal: AlineaDerecha or RellenaTexto.
enum class AjusteTotal { Derecha, Rellena };
// Only cabecera holds absolute y values, and they are shifted by the title's distance from 890.
// Rows and total take their y from the title, so the same description can be written at any
// height.
struct TablaPago {
    const char* tipo;  // tipo_asist
    std::vector<ColumnaPago> columnas;
    Derivada derivada;
    const char* titulo;
    const char* subtitulo;  // "%E": the tax year
    int finTitulo;          // x where the title boxes end
    hoja::Tipo cabecera;    // at a title's y of 890
    std::vector<std::pair<int, int>> cajasFila;
    const char* textoTotal;
    AjusteTotal ajusteTotal;
    int anchoTotal;
    int xTextoTotal;
    int xTotal;
    std::vector<std::pair<int, int>> cajasTotal;
};

// The amount is read in a hidden column and shown twice through the two derived cells: a saluti of
// 1,500 prints as 1,500 under both headings. The grand total takes one of the two, so nothing is
// counted twice.
const TablaPago k126{
    "7",
    {{"saluti", 0, false}, {nullptr, 1300}, {nullptr, 3250}},
    Derivada::Entero,
    "XI .-  ASISTENTE DE LA CASILLA 126 ",
    "(PAGOS A CUENTA DEL IMPUESTO A LA RENTA ACREDITADOS CONTRA EL ITAN) %E",
    11000,
    {T(350, 1430, " Mes de"), T(350, 1700, "  Pago"), C(300, 1380, 1250, 1920),
     T(1300, 1430, "Pago Efectivo"), T(3100, 1430, "Total "), C(2900, 1380, 4950, 1920),
     C(300, 1380, 4950, 1920)},
    {{300, 1250}, {2900, 4950}, {300, 4950}},
    "TOTAL IMPORTE ",
    AjusteTotal::Derecha,
    14,
    350,
    2700,
    {{300, 4950}},
};

// The hidden pago_iean_r is part of the row total. With saluti 100, compen 50, pago_r 200 and
// pago_iean_r 30, the row shows a total of 380 although the visible cells add up to 350.
const TablaPago k128{
    "4",
    {{"saluti", 1150},
     {"compen", 2600},
     {"pago_iean", 4050},
     {"otrcre", 5450},
     {"pago_r", 6900},
     {"pago_iean_r", 0, false},
     {nullptr, 8350}},
    Derivada::SumaFila,
    "XII.-  ASISTENTE DE LA CASILLA 128 (Pagos a cuenta mensuales del Ejercicio)",
    "PAGOS A CUENTA DEL IMPUESTO A LA RENTA DEL EJERCICIO %E",
    9800,
    {T(350, 1430, " Mes de"),       T(350, 1700, "  Pago"),         C(300, 1380, 1150, 1920),
     T(1250, 1430, "Utilización"),  T(1250, 1700, "saldo a favor"), C(1150, 1380, 2600, 1920),
     T(2700, 1430, "Compensación"), T(2700, 1700, "    SFMB"),      C(2600, 1380, 4050, 1920),
     T(4150, 1430, "Compensación"), T(4150, 1700, "    ITAN"),      C(4050, 1380, 5500, 1920),
     C(5500, 1380, 6900, 1920),     T(5600, 1430, "Otros "),        T(5800, 1700, "Créditos"),
     C(6900, 1380, 8400, 1920),     T(6950, 1430, "Monto"),         T(6950, 1700, "Pagado"),
     C(8400, 1380, 9800, 1920),     T(8950, 1430, "Total"),         C(300, 1380, 9800, 1920)},
    {{300, 1150}, {2600, 4050}, {5500, 6900}, {6900, 8400}, {8400, 9800}, {300, 9800}},
    "TOTAL IMPORTE",
    AjusteTotal::Derecha,
    14,
    7000,
    7820,
    {{300, 9800}},
};

// Without a derived cell a missing month stays blank instead of showing 0. The title boxes run to
// 9400 while the table itself ends at 2900.
const TablaPago k130{
    "8",
    {{"saluti", 1300}},
    Derivada::Ninguna,
    "ASISTENTE DE LA CASILLA 130",
    "Retenciones renta de tercera categoría",
    9400,
    {T(350, 1430, "  Mes"), T(335, 1700, "Retención"), C(300, 1380, 1250, 1920),
     T(1310, 1430, "  Monto de"), T(1310, 1700, " la Retención"), C(1250, 1380, 2900, 1920),
     C(300, 1380, 2900, 1920)},
    {{300, 1250}, {300, 2900}},
    "TOTAL",
    AjusteTotal::Rellena,
    8,
    400,
    770,
    {{300, 1250}, {300, 2900}},
};

// Laid out like k130, with its own type, texts and right edge, 3300, which here the title boxes
// share.
const TablaPago k131{
    "9",
    {{"saluti", 1300}},
    Derivada::Ninguna,
    "ASISTENTE DE LA CASILLA 131",
    "Pagos del ITAN",
    3300,
    {T(350, 1430, " Mes de"), T(335, 1700, "  Pago"), C(300, 1380, 1250, 1920),
     T(1310, 1430, "    Monto"), T(1310, 1700, "    Pago"), C(1250, 1380, 3300, 1920),
     C(300, 1380, 3300, 1920)},
    {{300, 1250}, {300, 3300}},
    "TOTAL",
    AjusteTotal::Rellena,
    8,
    400,
    770,
    {{300, 1250}, {300, 3300}},
};

// The rows 1080 below the title, the total 16 rows further.
constexpr int kFilas = 1080;
// Also the height of a row's box, from 50 above the text to 220 below it, so consecutive rows
// touch.
constexpr int kPaso = 270;
// With 16 periods this is 1080 + 270 * 16 = 5400: a title at 890 has its total at 6290.
constexpr int kTotal = kFilas + kPaso * kPeriodos;

using Celdas = std::vector<QString>;  // one per column, "" for a missing month

// The cells of the 16 periods: the period's row through the mask, then the
// derived cell.
std::array<Celdas, kPeriodos> leeTabla(const esquema::ContextoDeclaracion& ctx,
                                       const TablaPago& t) {
    // Maps a period code to its zero-based row: for 2023, k = 13 gives 202401 and row 12.
    QHash<QString, int> periodo;
    for (int k = 1; k <= kPeriodos; ++k) periodo.insert(CodigoPeriodo(ctx.Ejercicio, k), k - 1);
    std::array<Celdas, kPeriodos> celdas;
    // Sizing the cells first lets later code index any column, also in months without a row.
    for (Celdas& c : celdas) c.assign(t.columnas.size(), QString());
    std::array<bool, kPeriodos> leido{};
    // Every type's rows, this table's kept: the type follows the period in
    // the key.
    for (const auto& r : marco::LeeFilas(ctx, "ACTA")) {
        // LeeFilas brings the rows of all payment types, so those of the other tables are dropped
        // here.
        if (texto::Trim(r.texto("tipo_asist")) != QLatin1String(t.tipo)) continue;
        const auto it = periodo.constFind(texto::Trim(r.texto("per_pag")));
        // Periods outside the 16 are skipped, and of several rows for one period the first one
        // read wins; the later ones are not added to it.
        if (it == periodo.constEnd() || leido[*it]) continue;
        leido[*it] = true;
        for (std::size_t i = 0; i < t.columnas.size(); ++i)
            if (t.columnas[i].campo)
                celdas[*it][i] = texto::Format(QVariant(r.texto(t.columnas[i].campo)), kEntero);
    }
    // Runs over all periods, not just those read, which is how a missing month gets its 0 in a
    // derived cell.
    for (Celdas& c : celdas) {
        std::int64_t derivada = 0;
        bool hay = false;
        for (std::size_t i = 0; i < t.columnas.size(); ++i) {
            if (!t.columnas[i].campo) continue;
            // For Entero the sum stops after the first stored column; for SumaFila hay has no
            // effect and all stored columns are added, hidden ones included.
            if (t.derivada == Derivada::Entero && hay) break;
            derivada += marco::Unidades(c[i]);
            hay = true;
        }
        for (std::size_t i = 0; i < t.columnas.size(); ++i)
            if (!t.columnas[i].campo)
                c[i] = texto::Format(QVariant(marco::TextoUnidades(derivada)), kEntero);
    }
    return celdas;
}

// The grand total: the derived column, or the one amount.
std::int64_t total(const TablaPago& t, const std::array<Celdas, kPeriodos>& celdas) {
    // The last derived column is the one kept; with none, as in k130 and k131, the total falls on
    // column 0.
    std::size_t columna = 0;
    for (std::size_t i = 0; i < t.columnas.size(); ++i)
        if (!t.columnas[i].campo) columna = i;
    std::int64_t suma = 0;
    for (const Celdas& c : celdas) suma += marco::Unidades(c[columna]);
    // A negative grand total prints as 0, while negative months keep their sign in their own
    // cells: -80 and 30 give 0, not -50.
    return suma < 0 ? 0 : suma;
}

const utilitario::Utilitario& util() {
    static const utilitario::Utilitario u;
    return u;
}

// The table from its title's text y.
void escribeTabla(const esquema::ContextoDeclaracion& ctx, const TablaPago& t, int yTitulo,
                  int pagina) {
    // The whole table is read before its first text is written, so a read that throws leaves no
    // half-written table on the page.
    const std::array<Celdas, kPeriodos> celdas = leeTabla(ctx, t);
    const std::int64_t suma = total(t, celdas);
    const auto caja = [&](int x1, int y, int x2) {
        impresion::ImprimeCuadro(x1, y - 50, x2, y + 220, pagina);
    };
    QString subtitulo = QString::fromUtf8(t.subtitulo);
    subtitulo.replace(QLatin1String("%E"), ctx.Ejercicio);
    impresion::ImprimePos(350, yTitulo, QString::fromUtf8(t.titulo), true, 8, pagina);
    caja(300, yTitulo, t.finTitulo);
    impresion::ImprimePos(370, yTitulo + kPaso, subtitulo, true, 8, pagina);
    caja(300, yTitulo + kPaso, t.finTitulo);
    // The header was laid out for a title at 890. For box 130, with its title at 6830, the shift
    // is 5940, and the header's bottom moves from 1920 to 7860, where the first row's box begins.
    hoja::EscribeBloque(ctx, t.cabecera, yTitulo - 890, pagina);
    for (int k = 0; k < kPeriodos; ++k) {
        const int y = yTitulo + kFilas + kPaso * k;
        impresion::ImprimePos(400, y, EtiquetaPeriodo(ctx.Ejercicio, k + 1), false, 8, pagina);
        for (std::size_t i = 0; i < t.columnas.size(); ++i)
            if (t.columnas[i].visible)
                impresion::ImprimePos(t.columnas[i].x, y, hoja::AlineaDerecha(celdas[k][i], 14),
                                      false, 8, pagina);
        for (const auto& [x1, x2] : t.cajasFila) caja(x1, y, x2);
    }
    const int y = yTitulo + kTotal;
    const QString etiqueta = QString::fromUtf8(t.textoTotal);
    impresion::ImprimePos(t.xTextoTotal, y,
                          t.ajusteTotal == AjusteTotal::Derecha
                              ? hoja::AlineaDerecha(etiqueta, t.anchoTotal)
                              : util().RellenaTexto(etiqueta, t.anchoTotal),
                          true, 8, pagina);
    // The total is padded to 19 characters against 14 in the cells, so xTotal lies 530 to 550 left
    // of the column it closes, for example 7820 against 8350 in k128.
    impresion::ImprimePos(
        t.xTotal, y,
        hoja::AlineaDerecha(texto::Format(QVariant(marco::TextoUnidades(suma)), kEntero), 19), true,
        8, pagina);
    for (const auto& [x1, x2] : t.cajasTotal) caja(x1, y, x2);
}

// The balances in favour of the year before, below the box-130 table.
void saldos(const esquema::ContextoDeclaracion& ctx, int y, int pagina) {
    // The parameter y then moves on as a running position, one step before each row, so the first
    // balance stands 270 below this heading.
    impresion::ImprimePos(300, y, "Saldos a favor no aplicado del ejercicio anterior", true, 9,
                          pagina);
    impresion::ImprimeCuadro(150, y - 50, 11000, y + 220, pagina);
    const int anio = ctx.Ejercicio.toInt();
    const QString anterior = QString::number(anio - 1);
    const QString aplicado =
        "(-) Saldo a favor del ejercicio " + anterior + " aplicado en el ejercicio ";
    // For 2023 the texts name 2022 as the origin and 2023 and 2024 as the years of use. Box 127
    // closes the list without a description.
    const std::pair<QString, int> filas[] = {
        {"Saldo a favor del ejercicio " + anterior, 202},
        {aplicado + QString::number(anio), 203},
        {aplicado + QString::number(anio + 1), 204},
        {QString(), 127},
    };
    std::vector<hoja::Fila> f;
    for (const auto& [descripcion, casilla] : filas) {
        y += kPaso;
        f.push_back({y - 50, &hoja::kCasilla, descripcion, casilla});
    }
    hoja::Escribe(ctx, f, pagina);
}

}  // namespace

// Takes k from 1 to 16; 13 to 16 are the first four months of the next year, so 2023 gives 202301
// to 202312 and then 202401 to 202404. The month needs its leading zero, because leeTabla compares
// the code with per_pag as text.
QString CodigoPeriodo(const QString& ejercicio, int k) {
    const int anio = ejercicio.toInt() + (k > 12 ? 1 : 0);
    const int mes = k > 12 ? k - 12 : k;
    return QString::number(anio) + QString("%1").arg(mes, 2, 10, QChar('0'));
}

// Cuts the six-character code into month and year, 202401 into 01-2024, so it relies on a
// four-digit year.
QString EtiquetaPeriodo(const QString& ejercicio, int k) {
    const QString codigo = CodigoPeriodo(ejercicio, k);
    return codigo.right(2) + "-" + codigo.left(4);
}

// Any box other than 126 and 128 gets the table of 131. Box 128 puts three blocks on the same
// sheet: its own table at 890, box 130 at 890 + 5400 + 540 = 6830 and the balances at 6830 + 5400
// + 540 = 12770.
void Pagos(const esquema::ContextoDeclaracion& ctx, const QString& casilla) {
    const TablaPago* t = casilla == "126" ? &k126 : casilla == "128" ? &k128 : &k131;
    marco::CursorPagina cursor;
    cursor.nuevaHoja();
    escribeTabla(ctx, *t, 890, cursor.pagina());
    if (t != &k128) return;
    // The box-130 table and the balances, each 540 below the total before.
    const int y130 = 890 + kTotal + 540;
    escribeTabla(ctx, k130, y130, cursor.pagina());
    saldos(ctx, y130 + kTotal + 540, cursor.pagina());
}

}  // namespace impresion_declaracion::asistente
