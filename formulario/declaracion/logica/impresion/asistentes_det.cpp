/*
 * Prints the assistant pages by turning box values into lists of rows with absolute vertical
 * positions, which the sheet writer then draws from a block layout. The additions and deductions
 * are first read from DET into a map for the rows and a sum for the total line; the other sections
 * take their values from the form boxes or from the monthly table. Sections share a page cursor,
 * and their order matters: the additions use the page already open, and the last breakdowns
 * continue below the loss table.
 */
#include "formulario/declaracion/logica/impresion/asistentes_det.h"

#include <array>
#include <map>

#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/asistentes_det_tablas.h"
#include "formulario/declaracion/logica/impresion/hoja.h"
#include "formulario/declaracion/logica/impresion/marco_anexos.h"
#include "formulario/declaracion/logica/impresion/secuencia.h"
#include "formulario/declaracion/logica/otros_conceptos.h"

namespace impresion_declaracion {

using namespace hoja;
using namespace asistentes;

namespace {

// ------------------------------------------------------------ section I

const Tipo kCabeceraAdiciones{
    T(300, 350, "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible)",
      true, 9),
    C(150, 300, 11700, 570),
    C(150, 570, 11700, 570),
    T(10400, 620, "   Monto", true),
    C(10000, 570, 11700, 840),
};
// Offsets here count from the top of the row, while the header blocks are written at top 0 and so
// hold page positions.
const Tipo kTotalAdiciones{
    T(300, 50, "TOTAL ADICIONES"),
    C(150, 0, 11700, 540),
    F(Fuente::Valor, 10100, 50),
    C(10000, 0, 11700, 540),
};
// Items 48 and 49 are not printed; their amounts count in the total.
bool oculta(int item) { return item == 48 || item == 49; }
// Splits the additions over three pages: items 1 to 22, 23 to 43, and the rest.
bool saltoTras(int item) { return item == 22 || item == 43; }

// The rows of a box list in DET: each box's last value and the total of
// every row in whole units.
struct Montos {
    // A box without a row has no entry, so readers check with count() before at().
    std::map<int, QString> porCasilla;
    std::int64_t total = 0;
};
// A repeated box overwrites its printed value but still adds to the total: rows of 100 and 250 for
// one box print 250 and add 350.
Montos leeMontos(const esquema::ContextoDeclaracion& ctx, const QString& condicion,
                 const datos::Parametros& valores, const char* mascara) {
    Montos m;
    for (const auto& r : marco::LeeFilas(ctx, "DET", condicion, valores)) {
        const QString valor = r.texto("i_valor");
        const int casilla = static_cast<int>(texto::Val(r.texto("casilla")));
        // The mask changes the printed text alone; the total below is taken from the stored value.
        m.porCasilla[casilla] = mascara ? texto::Format(QVariant(valor), mascara) : valor;
        m.total += marco::Unidades(valor);
    }
    return m;
}

// Builds all rows first and writes them in one go, with the page breaks carried as flags on the
// rows.
void seccionAdiciones(const esquema::ContextoDeclaracion& ctx, marco::CursorPagina& cursor,
                      const Montos& montos) {
    EscribeBloque(ctx, kCabeceraAdiciones, 0, cursor.pagina());
    std::vector<Fila> filas;
    int top = 840;
    for (int i = 1; i <= marco::kNumAdiciones; ++i) {
        // Item numbers start at 1 and the table at 0.
        const marco::Adicion& a = marco::DescAdiciones[i - 1];
        // Skipped before top moves, so a hidden item leaves no gap.
        if (oculta(i)) continue;
        Fila f{top, &marco::kBloqueAdicion, {}, a.casilla, 0, Regla::Entero16};
        // An addition without a DET row still prints, with an empty value.
        f.dato = montos.porCasilla.count(a.casilla) ? montos.porCasilla.at(a.casilla) : QString();
        f.lineas = marco::PartesAdicion(QString::fromUtf8(a.texto), true);
        f.salto = saltoTras(i);
        filas.push_back(f);
        // After a break the next row starts at 300 on the new page. Otherwise top moves 270 per
        // text line: an item of three lines at 840 puts the next at 1650. The last item does not
        // move top, which is why the total adds its own 540.
        if (f.salto)
            top = 300;
        else if (i < marco::kNumAdiciones)
            top += 270 * static_cast<int>(f.lineas.size());
    }
    Fila total{top + 540, &kTotalAdiciones, {}, 0, 0, Regla::Entero16};
    total.dato = marco::TextoUnidades(montos.total);
    filas.push_back(total);
    Escribe(ctx, filas, cursor.pagina());
}

// ------------------------------------------------------ monthly detail

const Tipo kCabeceraMeses{
    T(350, 1350, " MES ", true),
    C(300, 1350, 1300, 1890),
    T(1350, 1350, "BASE CONTABLE", true),
    C(300, 1350, 3100, 1890),
};
// The box is 270 high, the same as the step between months, so the rows join into a grid.
const Tipo kMes{
    F(Fuente::Etiqueta, 400, 0),
    F(Fuente::Valor, 1300, 0),
    C(300, 0, 1300, 270),
    C(300, 0, 3100, 270),
};
const Tipo kTotalMeses{
    T(400, 0, "TOTAL  ", true),
    C(300, 0, 1300, 270),
    F(Fuente::Valor, 1300, 0, true),
    C(300, 0, 3100, 270),
};

// Four rows 270 apart: from 5670 they stand at 5670, 5940, 6210 and 6480. The array reference
// accepts exactly four entries, so a block of another length does not compile.
void agregaLimites(std::vector<Fila>& filas, const Limite (&bloque)[4], int top) {
    for (const Limite& l : bloque) {
        filas.push_back({top, &marco::kCasillaAlTexto, QString::fromUtf8(l.etiqueta), l.casilla});
        top += 270;
    }
}

// ------------------------------------------------------------ section II

const Tipo kCabeceraDeducciones{
    T(300, 350,
      "II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta Imponible)", true,
      9),
    C(150, 300, 11000, 570),
    C(150, 570, 11000, 570),
    T(9400, 620, "    Monto", true),
    C(8900, 570, 11000, 840),
};
const Tipo kTotalDeducciones{
    T(300, 50, "TOTAL DEDUCCIONES"),
    C(150, 0, 11000, 270),
    F(Fuente::Valor, 9000, 50),
    C(8900, 0, 11000, 270),
};

// Same scheme as the additions, but on a new page, without hidden items or breaks. Here top also
// moves past the last row, so the total follows it directly.
void seccionDeducciones(const esquema::ContextoDeclaracion& ctx, marco::CursorPagina& cursor,
                        const Montos& montos) {
    cursor.nuevaHoja();
    EscribeBloque(ctx, kCabeceraDeducciones, 0, cursor.pagina());
    std::vector<Fila> filas;
    int top = 840;
    for (const marco::Deduccion& d : marco::Deducciones()) {
        Fila f{top, &marco::kBloqueDeduccion, {}, d.casilla, 0, Regla::Entero16};
        f.dato = montos.porCasilla.count(d.casilla) ? montos.porCasilla.at(d.casilla) : QString();
        f.lineas = d.lineas;
        filas.push_back(f);
        top += 270 * static_cast<int>(d.lineas.size());
    }
    Fila total{top, &kTotalDeducciones, {}, 0, 0, Regla::Entero16};
    total.dato = marco::TextoUnidades(montos.total);
    filas.push_back(total);
    Escribe(ctx, filas, cursor.pagina());
}

// ------------------------------------------------------------- section V

const Tipo kCabeceraPerdidas{
    T(300, 350,
      "V.-  ASISTENTE DE LA CASILLA 108 (Pérdida Tributaria compensable de ejercicios anteriores)",
      true, 9),
    C(150, 300, 10000, 570),
    C(3400, 570, 10000, 840),
    T(3600, 620, "Saldo de pérdidas al 31/12/%E", true),
    C(150, 570, 10000, 570),
    T(7200, 620, "Compensación de Pérdidas", true),
    C(150, 570, 10000, 840),
    C(7000, 570, 10000, 840),
};
const Tipo kAnio{F(Fuente::Etiqueta, 300, 50), F(Fuente::Valor, 5150, 50),
                 F(Fuente::Valor2, 8100, 50)};
// The total row is split into two blocks drawn at the same top, so the compensation can be left
// out while the balance still prints.
const Tipo kTotalSaldo{F(Fuente::Etiqueta, 300, 50), F(Fuente::Valor, 5150, 50)};
const Tipo kTotalCompensacion{F(Fuente::Valor, 8100, 50)};

// Box 108 in the total row: "0" when blank, a number without its sign,
// anything else nothing.
std::optional<QString> compensacionTotal(const QString& valor) {
    // Tested before the conversion, so a blank box gives "0" whatever the conversion makes of an
    // empty text.
    if (texto::Trim(valor).isEmpty()) return QStringLiteral("0");
    texto::Moneda m;
    if (!texto::Moneda::Convierte(valor, &m)) return std::nullopt;
    return m.abs().aTexto();
}

// Sixteen years from 840 in steps of 270 put the total row at 840 + 4320 = 5160. The breakdowns
// that follow start at a fixed 5700, so adding a year here means moving that start too.
void seccionPerdidas(const esquema::ContextoDeclaracion& ctx, marco::CursorPagina& cursor) {
    cursor.nuevaHoja();
    EscribeBloque(ctx, kCabeceraPerdidas, 0, cursor.pagina());
    std::vector<Fila> filas;
    int top = 840;
    std::int64_t saldos = 0;
    for (const AnioPerdida& a : kAniosPerdida) {
        Fila f{top, &kAnio, a.anio, a.saldo, a.compensacion, Regla::Entero16};
        f.regla2 = Regla::Entero16;
        filas.push_back(f);
        // Only the balances are summed; the compensation total comes from box 108.
        saldos += marco::Unidades(ValorCasilla(a.saldo));
        top += 270;
    }
    Fila saldo{top, &kTotalSaldo, "Total", 0, 0, Regla::Entero16};
    // The sign is dropped after adding, so balances of -300 and 100 print 200, not 400.
    saldo.dato = marco::TextoUnidades(saldos < 0 ? -saldos : saldos);
    filas.push_back(saldo);
    if (const std::optional<QString> c = compensacionTotal(ValorCasilla(108))) {
        Fila f{top, &kTotalCompensacion, {}, 0, 0, Regla::Entero16};
        f.dato = *c;
        filas.push_back(f);
    }
    Escribe(ctx, filas, cursor.pagina());
}

// ------------------------------------------------------ sections VI-XII

void seccionesRenglones(const esquema::ContextoDeclaracion& ctx, marco::CursorPagina& cursor) {
    std::vector<Fila> filas;
    int top = 5700;  // two rows below the loss total
    // A row that is neither title nor item keeps a null block type but still takes its 270 of
    // height.
    for (const Renglon& r : Renglones()) {
        Fila f{top, nullptr, QString::fromUtf8(r.etiqueta), r.casilla};
        if (r.clase == Renglon::Titulo) f.tipo = &marco::kTituloSeccion;
        if (r.clase == Renglon::Item) f.tipo = &kLinea;
        if (r.antigua) {
            // the earlier number only where it holds this other concept
            const QString nueva = ValorCasilla(r.casilla);
            const QString antigua = ValorCasilla(r.antigua);
            const bool suya =
                declaracion::OtroConceptoDe(r.antigua, texto::Val(antigua)) == r.casilla;
            // The new box wins whenever it has text. With 791 empty, the amount in 591 prints if
            // OtroConceptoDe assigns it to 791; otherwise the row stays empty.
            f.dato = nueva.isEmpty() && suya ? antigua : nueva;
            f.numero = QString::fromUtf8(r.numero);
        }
        f.salto = r.salto;
        filas.push_back(f);
        // Box 758 carries the break: it is the ninth row, at 7860, and box 759 opens the next page
        // at 300.
        top = r.salto ? 300 : top + 270;
    }
    Escribe(ctx, filas, cursor.pagina());
}

// The page is a replaceable entry of the print sequence; while it is unset, nothing is written.
void anexoOtros(const esquema::ContextoDeclaracion& ctx, int casilla) {
    const HojaCasilla& anexo = Paginas().AnexoDetVarios;
    if (anexo) anexo(ctx, casilla);
}

}  // namespace

// Item 539 gets the directors' layout; any other item gets the recreational one with the
// representation limits below it.
void DetalleCas103(const esquema::ContextoDeclaracion& ctx, int casillaItem, int casillaAdicion) {
    marco::CursorPagina cursor;
    cursor.nuevaHoja();
    // Only a month's first row counts; the bases in hundredths.
    std::array<std::optional<QString>, 12> bases;
    std::int64_t centesimos = 0;
    for (const auto& r :
         marco::LeeFilas(ctx, "FKYUDETBAS", " AND cas_adi = ? AND cas_det = ?",
                         {QString::number(casillaAdicion), QString::number(casillaItem)})) {
        const int mes = r.valor("mes_base").toInt();
        // Months outside 1 to 12 are dropped before they can index the array. A month already
        // filled is skipped even if its first base was blank.
        if (mes < 1 || mes > 12 || bases[mes - 1]) continue;
        const QString base =
            texto::Format(QVariant(texto::Trim(r.texto("mto_base_mes"))), "#,###,###,##0.00");
        bases[mes - 1] = base;
        texto::Moneda m;
        // Moneda counts ten-thousandths, so 12.34 is 123400 units and adds 1234 hundredths. The
        // amount is read back from the formatted text, which keeps the total equal to the sum of
        // the printed bases.
        if (texto::Moneda::Convierte(base, &m)) centesimos += m.unidades() / 100;
    }
    // A negative sum prints as zero, though the monthly rows keep their signs.
    if (centesimos < 0) centesimos = 0;

    const bool directorio = casillaItem == 539;
    const int pagina = cursor.pagina();
    impresion::ImprimePos(
        350, 1080,
        directorio ? "DETALLE DE LA CASILLA 103 - EXCESO DE REMUNERACIONES DEL DIRECTORIO "
                   : "DETALLE DE LA CASILLA 103 - EXCESO DE GASTOS RECREATIVOS ",
        true, 8, pagina);
    EscribeBloque(ctx, kCabeceraMeses, 0, pagina);
    std::vector<Fila> filas;
    int top = 1620;
    for (int m = 0; m < 12; ++m) {
        Fila f{top, &kMes, kMeses[m], 0, 0, Regla::Mes14};
        f.xEtiqueta = 400;
        f.dato = bases[m].value_or(QString());
        filas.push_back(f);
        top += 270;
    }
    // Twelve months from 1620 leave top at 4860, clear of the limit rows fixed at 5670.
    Fila total{top, &kTotalMeses, {}, 0, 0, Regla::Mes14};
    total.dato = texto::Moneda::DesdeUnidades(centesimos * 100).aTexto();
    filas.push_back(total);
    agregaLimites(filas, directorio ? kLimiteDirectorio : kLimiteRecreativos, 5670);
    Escribe(ctx, filas, pagina);
    if (directorio) return;
    impresion::ImprimePos(350, 7290,
                          "DETALLE DE LA CASILLA 103 - EXCESO DE GASTOS DE REPRESENTACIÓN ", true,
                          8, pagina);
    // The rows already written must go, or the second Escribe would draw them again.
    filas.clear();
    agregaLimites(filas, kLimiteRepresentacion, 7830);
    Escribe(ctx, filas, pagina);
}

void ReporteAsistentesDet(const esquema::ContextoDeclaracion& ctx) {
    marco::CursorPagina cursor;
    // The parameters bind by position: boxes 520 to 546, 590, 727 to 742, and 744 to 749. Box 743
    // is left out because it is a deduction.
    const Montos adiciones =
        leeMontos(ctx,
                  " AND ((VAL(CASILLA) >= ? AND VAL(CASILLA) <= ?) OR VAL(CASILLA) = ?"
                  " OR (VAL(CASILLA) >= ? AND VAL(CASILLA) <= ?) OR (VAL(CASILLA) >= ? AND "
                  "VAL(CASILLA) <= ?))",
                  {520, 546, 590, 727, 742, 744, 749}, nullptr);
    seccionAdiciones(ctx, cursor, adiciones);
    // Boxes 547 to 554, 600, 743 and 750, none of which the additions also read. The mask formats
    // these values without decimals.
    const Montos deducciones = leeMontos(
        ctx,
        " AND ((VAL(CASILLA) >= ? AND VAL(CASILLA) <= ?) OR VAL(CASILLA) = ? OR VAL(CASILLA) = ?"
        " OR VAL(CASILLA) = ?)",
        {547, 554, 600, 743, 750}, "#,###,###,##0");
    DetalleCas103(ctx, 539, 103);
    DetalleCas103(ctx, 731, 103);
    seccionDeducciones(ctx, cursor, deducciones);
    anexoOtros(ctx, 103);
    anexoOtros(ctx, 105);
    seccionPerdidas(ctx, cursor);
    // Has to come straight after the loss section, since it opens no page and continues on that
    // one.
    seccionesRenglones(ctx, cursor);
}

}  // namespace impresion_declaracion
