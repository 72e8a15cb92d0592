// Pages 0 and 1: the heading, the balance sheet by chart and the income
// statement.
#include <QString>

#include "comun/impresion/estado_impresion.h"
#include "formulario/declaracion/logica/impresion/balance_tablas.h"
#include "formulario/declaracion/logica/impresion/hoja.h"
#include "formulario/declaracion/logica/impresion/paginas.h"

namespace impresion_declaracion {

using namespace hoja;

namespace {

// The heading's values come from the print state rather than from the context, which these
// functions take only to fit the table's signature.
QString ruc(const esquema::ContextoDeclaracion&) { return impresion::RucReporte; }
QString razon(const esquema::ContextoDeclaracion&) { return impresion::RazonSocialReporte; }
// The last three characters of the form's text; a text of three or fewer comes whole.
QString agencia(const esquema::ContextoDeclaracion& ctx) { return ctx.Formulario.right(3); }
QString control(const esquema::ContextoDeclaracion&) {
    return AlineaDerecha(impresion::ControlReporte, 10);
}
// Filled by CargaCasillas only for a declaration from the history, the same condition under which
// HojaActivo prints the block that uses it.
QString orden(const esquema::ContextoDeclaracion&) {
    return AlineaDerecha(impresion::NumeroOrden, 10);
}

// The heading of the form, in the order written.
const Tipo kCabecera{
    T(300, 350, "VORKA", true, 16),
    T(300, 750, "DECLARACIÓN"),
    T(550, 1100, "PAGO"),
    E(agencia, 550, 1330, true, 12),
    C(150, 300, 1700, 1640),
    T(3000, 400, "DECLARACIÓN PAGO ANUAL IMPUESTO A LA RENTA", true, 9),
    T(4100, 600, "TERCERA CATEGORIA", true, 11),
    T(4300, 850, "Ejercicio gravable %E", false, 7),
    C(1700, 300, 8500, 1100),
    T(1750, 1170, "RUC"),
    E(ruc, 3500, 1170, true),
    C(1700, 1100, 3400, 1370),
    C(3400, 1100, 8500, 1370),
    T(1750, 1450, "RAZON SOCIAL"),
    E(razon, 3500, 1450, true),
    C(1700, 1370, 3400, 1640),
    C(3400, 1370, 8500, 1640),
    T(9000, 400, "Copia para el"),
    T(9000, 700, "Contribuyente", false, 9),
    C(8500, 300, 11000, 1100),
    C(8500, 1100, 11000, 1640),
    C(8500, 1100, 11000, 1370),
};
// A sent declaration's control value and order number.
const Tipo kControl{
    T(8600, 2000, "Nro.Control:"), E(control, 9900, 2000),     T(8600, 2270, "Nro. Orden:"),
    E(orden, 9900, 2270),          C(8500, 2220, 11000, 2490), C(8500, 1950, 11000, 2220),
};
// The head ends at 2760, the top HojaActivo gives the first asset line; changing its height means
// changing that number too.
const Tipo kTitulosActivo{
    T(300, 1730, "1.-  ESTADOS FINANCIEROS", true, 9),
    C(150, 1680, 8500, 1950),
    T(300, 2000, "I.-Balance General "),
    C(150, 1950, 8500, 2220),
    T(2600, 2270, "ACTIVO"),
    C(150, 2220, 6000, 2760),
    T(6400, 2270, "Valor Histórico"),
    C(6000, 2220, 8500, 2760),
    T(6500, 2540, "Al 31 Dic. de %E"),
};
// The liabilities' head: two rows in chart 1, one in chart 2.
const Tipo kPasivoUno{
    T(2600, 50, "PASIVO"),
    C(150, 0, 6000, 540),
    T(6400, 50, "Valor Histórico"),
    C(6000, 0, 8500, 540),
    T(6500, 320, "Al 31 Dic. de %E"),
};
const Tipo kPasivoDos{
    T(2600, 50, "PASIVO"),
    C(150, 0, 6000, 270),
    T(6100, 50, "V.Histórico 31 Dic %E"),
    C(6000, 0, 8500, 270),
};
// Placed at offset 0 of its page, so these are absolute positions; the head's bottom, 840, is
// where the equity lines begin.
const Tipo kPatrimonio{
    T(2600, 350, "PATRIMONIO"), C(150, 300, 6000, 840),           T(6400, 350, "Valor Histórico"),
    C(6000, 300, 8500, 840),    T(6500, 620, "Al 31 Dic. de %E"),
};
// Fixed on the page instead of following the equity lines. That works because both charts have 13
// of them, ending at 840 + 13 * 270 = 4350; a fifteenth line would run into the frame at 4620.
const Tipo kResultados{
    T(300, 4670, "II.-Estado de Pérdidas y Ganancias-Valores Históricos"),
    C(150, 4620, 8500, 4890),
    T(6900, 4940, "Importe"),
    C(150, 4890, 6000, 5430),
    C(6000, 4890, 8500, 5430),
    T(6250, 5210, "Al 31 Dic. de %E"),
};

}  // namespace

void LineaBalance(const esquema::ContextoDeclaracion& ctx, int pagina, int yTexto, int yCuadro,
                  const QString& etiqueta, int casilla) {
    Escribe(ctx, {{yCuadro, &kLinea, etiqueta, casilla}}, pagina);
    (void)yTexto;  // always 50 below the box top
}

namespace {

// The lines of a section from a box top; the top after the last line.
int lineas(const esquema::ContextoDeclaracion& ctx, const std::vector<int>& casillas, int top,
           int pagina) {
    for (int c : casillas) {
        LineaBalance(ctx, pagina, top + 50, top, EtiquetaCasilla(c), c);
        top += 270;
    }
    return top;
}

}  // namespace

// Box n is kept at index n - 1, so this tests box 870. CargaCasillas must have run before; any
// text other than exactly "1", an empty one included, selects chart 2.
bool PlanUno() { return impresion::CasillasReporte[869] == "1"; }

// Also writes the liabilities, which share page 0 and start where the assets end, so a caller must
// not call HojaPasivo again.
void HojaActivo(const esquema::ContextoDeclaracion& ctx) {
    EscribeBloque(ctx, kCabecera, 0, 0);
    impresion::DeclaracionEnviada = ctx.DesdeHistorico;
    if (ctx.DesdeHistorico) EscribeBloque(ctx, kControl, 0, 0);
    EscribeBloque(ctx, kTitulosActivo, 0, 0);
    const int top = lineas(ctx, balance::Activo(PlanUno()), 2760, 0);
    HojaPasivo(ctx, top + 50, top);
}

// yCuadro is the bottom of the last asset line. In chart 1, 22 asset lines give 8700, the two-row
// head ends at 9240 and the 11 liability lines at 12210.
void HojaPasivo(const esquema::ContextoDeclaracion& ctx, int yTexto, int yCuadro) {
    (void)yTexto;
    const bool uno = PlanUno();
    EscribeBloque(ctx, uno ? kPasivoUno : kPasivoDos, yCuadro, 0);
    lineas(ctx, balance::Pasivo(uno), yCuadro + (uno ? 540 : 270), 0);
}

void HojaPatrimonio(const esquema::ContextoDeclaracion& ctx) {
    NuevaHoja(1);
    EscribeBloque(ctx, kPatrimonio, 0, 1);
    lineas(ctx, balance::Patrimonio(PlanUno()), 840, 1);
    EscribeBloque(ctx, kResultados, 0, 1);
    lineas(ctx, balance::Resultados(), 5430, 1);
    // Leaves the index of the last page written for whoever continues the numbering.
    impresion::PaginaReporte = 1;
}

}  // namespace impresion_declaracion
