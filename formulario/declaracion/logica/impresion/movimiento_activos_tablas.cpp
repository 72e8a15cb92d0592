/*
 * Keeps the fixed layout of two printed pages as data: header texts and boxes, table column names
 * with their x, box edges, class rows with their y, and the titles. A title entry ties a box
 * number to a page kind through its depreciacion flag; the page description then gives the columns
 * and the class rows give the heights, so an amount belongs where a column's x crosses a row's y.
 * The two pages share header blocks, which are joined when a page description is first asked for.
 * Coordinates are absolute and depend on one another, so moving an edge means moving the texts,
 * boxes and values that meet there.
 */
#include "formulario/declaracion/logica/impresion/movimiento_activos_tablas.h"

namespace impresion_declaracion::asistente {

using hoja::C;
using hoja::T;

// The boxes touch: top + alto is the next top, 2190 + 540 = 2730, and the 810 of class 3 puts
// class 4 at 3810 + 810 = 4620. valorSup is top + alto - 220, so class 1 has 2190 + 540 - 220 =
// 2510. valorInf is top + kBajaInferior + 50, the first label line, 2190 + 7020 + 50 = 9260; class
// 3 takes its third line, 540 lower, at 11420. Class 10 stands between 2 and 3, so the array index
// is not the class code.
const ClaseActivo kClases[10] = {
    {"1", {"Terrenos"}, {"Terrenos"}, 2190, 540, 2510, 9260},
    {"2",
     {"Edificios y", "otras construc."},
     {"Edificios y", "otras construc."},
     2730,
     540,
     3050,
     9800},
    {"10",
     {"Edificios y Otr", "const.Ley 30264"},
     {"Edificios y otr.", "const. Ley 30264"},
     3270,
     540,
     3590,
     10340},
    {"3",
     {"Maquinaria,", "Equipo y otras", "unid. de explot."},
     {"Maquinaria", "Equipo y otras", "unid. de explot."},
     3810,
     810,
     4400,
     11420},
    {"4", {"Unidades de", "Transporte"}, {"Unidades de", "Transporte"}, 4620, 540, 4940, 11690},
    {"5", {"Muebles y", "Enseres"}, {"Muebles y", "Enseres"}, 5160, 540, 5480, 12230},
    {"6", {"Equipos Diversos"}, {"Equipos Diversos"}, 5700, 540, 6020, 12770},
    {"7", {"Unidades de", "Reemplazo"}, {"Unidades de", "Reemplazo"}, 6240, 540, 6560, 13310},
    {"8", {"Unidades", "por recibir"}, {"Unidades", "por recibir"}, 6780, 540, 7100, 13850},
    {"9", {"Trabajos", "en curso"}, {"Trabajos", "en curso"}, 7320, 540, 7640, 14390},
};

namespace {

// The header texts keep their blanks: they center the words in the cells.
const hoja::Tipo kClaseFijo{T(350, 1430, "Clase de Activo"), T(350, 1700, "     Fijo"),
                            C(300, 1110, 2050, 2190)};
// The %E mark stays in the text here, since these blocks are only stored and joined, not filled
// in.
const hoja::Tipo kSaldosIniciales{T(2150, 1430, " Saldos inic."), T(2150, 1700, "al 01/01/%E"),
                                  C(2050, 1110, 3550, 2190)};

// Joins the blocks in argument order into a new list. The parts are copied, so the shared blocks
// stay unchanged for the other page.
hoja::Tipo une(std::initializer_list<hoja::Tipo> partes) {
    hoja::Tipo t;
    for (const hoja::Tipo& p : partes) t.insert(t.end(), p.begin(), p.end());
    return t;
}

// Starts at 8130 and ends at 9210, which is the upper header's bottom, 2190, plus kBajaInferior;
// the lower class rows begin right there. The second box from 8130 to 8400 runs on to 9550, so the
// band is closed even where a page adds no heading of its own.
const hoja::Tipo kInferiorComun{
    T(350, 8450, "Clase de Activo"), T(350, 8720, "     Fijo"),      C(300, 8130, 2050, 9210),
    T(2950, 8180, "ADICIONES"),      C(2050, 8130, 5050, 8400),      C(2050, 8130, 9550, 8400),
    T(2150, 8450, "Incremento "),    T(2150, 8720, "por revaluac."), T(2150, 8990, "voluntaria"),
    C(2050, 8400, 3550, 9210),       T(3650, 8990, "    Otras"),     C(2050, 8400, 5050, 9210),
};

// The spans overlap on purpose: together they draw edges at 300, 2050, 3550, 5050, 6550, 8050 and
// 9550, one label cell and five amounts. The cell from 6550 to 8050 has no span of its own; its
// sides come from {5050, 6550} and {5050, 8050}.
const Cajas kCajasMov{{300, 2050},  {2050, 3550}, {3550, 5050},
                      {5050, 6550}, {5050, 8050}, {300, 9550}};

}  // namespace

// Built on the first call and then shared, so the reference stays valid for the whole run. It
// copies the blocks above, so it must not be called while another unit's globals are being
// initialized, when those blocks may still be empty.
const PaginaMov& PaginaMovimiento() {
    static const PaginaMov p{
        "FKXEMOV_IME",
        une({kClaseFijo,
             kSaldosIniciales,
             {
                 T(5800, 1160, "ADICIONES"),
                 C(3550, 1110, 9550, 1380),
                 T(3650, 1700, "  Compras y  "),
                 T(3650, 1970, "   Mejoras  "),
                 T(5150, 1970, "   Aportes"),
                 C(5050, 1380, 6550, 2190),
                 T(6650, 1430, " Reorganiz. de Sociedades"),
                 C(6550, 1380, 9550, 1650),
                 T(6650, 1970, "    Costo"),
                 C(6550, 1650, 8050, 2190),
                 T(8150, 1700, " Incremento"),
                 T(8150, 1970, " Mayor valor"),
                 C(8050, 1650, 9550, 2190),
             }}),
        une({kInferiorComun,
             {
                 T(6100, 8180, "RETIROS"),
                 C(5050, 8130, 8050, 8400),
                 T(5150, 8990, "   Ventas"),
                 T(6650, 8990, "    Otros"),
                 C(6550, 8400, 8050, 9210),
                 T(8150, 8450, "  Saldos   "),
                 T(8150, 8720, " Finales al "),
                 T(8150, 8990, " 31/12/%E"),
                 C(8050, 8400, 9550, 9210),
             }}),
        {{"SaldoIni", 2050},
         {"AdiCompMej", 3550},
         {"AdiAportes", 5050},
         {"AdiCosto", 6500},
         {"AdiIncMayorVal", 8050}},
        {{"AdiIncRevVol", 2050},
         {"AdiOtras", 3550},
         {"RetVentas", 5050, Mascara::Retiro},
         {"RetOtros", 6500, Mascara::Retiro},
         {"SaldoFin", 8050}},
        kCajasMov,
        kCajasMov,
        true,
    };
    return p;
}

// Same shape as the movement page, but the upper table has six value columns and reaches 11000,
// while the lower one has five and stops at 9550, hence two separate lists of spans. The closing
// false makes the lower table repeat the upper class labels, which matters for classes 10 and 3,
// where the two sets differ.
const PaginaMov& PaginaDepreciacion() {
    static const PaginaMov p{
        "FKXEMOVDA_IME",
        une({kClaseFijo,
             kSaldosIniciales,
             {
                 T(8000, 1160, "ADICIONES"),
                 C(6550, 1110, 11000, 1380),
                 T(3650, 1970, "  % Deprec."),
                 C(3550, 1110, 5050, 2190),
                 T(5150, 1730, "De Saldos "),
                 T(5150, 1970, "Iniciales "),
                 C(5050, 1110, 6550, 2190),
                 T(8150, 1430, " Reorganiz. de Sociedades"),
                 T(6650, 1700, "Compras  Mej."),
                 T(6650, 1970, "y Aportes"),
                 C(6550, 1380, 8050, 2190),
                 C(8050, 1380, 11000, 1650),
                 T(8150, 1700, "   Costo   "),
                 C(9550, 1650, 11000, 2190),
                 T(9650, 1700, " Incremento"),
                 T(9650, 1970, " Mayor valor"),
             }}),
        une({kInferiorComun,
             {
                 T(5150, 8450, " Total"),
                 T(5150, 8720, "Cargos del"),
                 T(5150, 8990, " periodo"),
                 T(6650, 8450, " Retiros"),
                 T(6650, 8720, "por Ventas"),
                 T(6650, 8990, " y otros"),
                 C(6550, 8400, 8050, 9210),
                 T(8150, 8450, "  Saldos   "),
                 T(8150, 8720, " Finales al "),
                 T(8150, 8990, " 31/12/%E "),
                 C(8050, 8400, 9550, 9210),
             }}),
        {{"SaldoIni", 2050},
         {"Deprec", 3550, Mascara::Deprec},
         {"CarDPSaldoIni", 5050},
         {"CarDPCompMej", 6500},
         {"CarDPCosto", 8050},
         {"CarDPIncMayorVal", 9500}},
        {{"CarDPIncRevVol", 2050},
         {"CarDPOtras", 3550},
         {"CarDPTotCarPer", 5050},
         {"RetVentas", 6500, Mascara::Retiro},
         {"SaldoFin", 8050}},
        {{300, 2050},
         {2050, 3550},
         {3550, 5050},
         {5050, 6550},
         {5050, 8050},
         {5050, 9550},
         {300, 11000}},
        {{300, 2050}, {2050, 3550}, {3550, 5050}, {5050, 6550}, {5050, 8050}, {5050, 9550}},
        false,
    };
    return p;
}

// Boxes 317 and 328 stand at the heights of the tables above; the others are 270 higher, so their
// class 1 row starts at 2190 - 270 = 1920. The title of 382 has the same wording as that of 317
// apart from the number, so entries are told apart by casilla.
const TituloMov kTitulosMov[6] = {
    {"317", "IX.-  ASISTENTE DE LA CASILLA 317 (MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO)",
     false, 0},
    {"380", "IX.-  ASISTENTE DE LA CASILLA 380 (MOVIMIENTO DE INVERSIONES INMOBILIARIAS)", false,
     -270},
    {"381",
     "IX.-  ASISTENTE DE LA CASILLA 381 (MOVIMIENTO DE ACTIVOS ADQUIRIDOS EN ARRENDAMIENTO "
     "FINANCIERO)",
     false, -270},
    {"382", "IX.-  ASISTENTE DE LA CASILLA 382 (MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO)",
     false, -270},
    {"328",
     "X .-  ASISTENTE DE LA CASILLA 328 (MOV. DE LA DEPREC. ACUMULADA INMUEBLES, MAQUINARIA Y  "
     "EQUIPO)",
     true, 0},
    {"383",
     "X .-  ASISTENTE DE LA CASILLA 383 (MOV. DE LA DEPREC.INVER.INMOB, ACTIVOS ADQUIRIDOS EN "
     "ARREND. FINANC. E IME ACUM.)",
     true, -270},
};

}  // namespace impresion_declaracion::asistente
