/*
 * Supplies the fixed rows of the assistant pages: the loss years with their boxes, the month
 * names, the three limit computations and the long list of income, cost and distribution lines.
 * The printing code walks each table in order and derives vertical positions from the entry count,
 * so adding, removing or moving an entry shifts what is printed below it. Labels are UTF-8
 * literals; those with accents must go through fromUtf8 when turned into a QString.
 */
#include "formulario/declaracion/logica/impresion/asistentes_det_tablas.h"

namespace impresion_declaracion::asistentes {

// Each entry is the year, its balance box and its compensation box. The numbers follow no single
// rule: 2002 pairs 881 with 885, 2006 pairs 889 with 890, and 2011 goes back to 861 and 862. They
// must therefore be listed, not computed. The length also fixes where the total row falls.
const AnioPerdida kAniosPerdida[16] = {
    {"2002", 881, 885}, {"2003", 882, 886}, {"2004", 883, 887}, {"2005", 884, 888},
    {"2006", 889, 890}, {"2007", 891, 892}, {"2008", 893, 894}, {"2009", 896, 897},
    {"2010", 898, 899}, {"2011", 861, 862}, {"2012", 863, 864}, {"2013", 865, 866},
    {"2014", 867, 868}, {"2015", 833, 834}, {"2016", 835, 836}, {"2017", 837, 838},
};

// Indexed from 0, so month 1 of the database is kMeses[0]. The order must stay that of the
// calendar because the bases are stored by the same index.
const char* const kMeses[12] = {"ENERO",     "FEBRERO", "MARZO",     "ABRIL",
                                "MAYO",      "JUNIO",   "JULIO",     "AGOSTO",
                                "SETIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// Printed under the monthly bases of item 539. Each limit table runs from the reference amount
// through the expense and its limit to the excess.
const Limite kLimiteDirectorio[4] = {
    {688, "Utilidad contable o Pérdida Contable"},
    {689, "Remuneraciones al directorio"},
    {690, "Límite del 6%"},
    {691, "Exceso al límite "},
};
// Printed under the monthly bases of item 731.
const Limite kLimiteRecreativos[4] = {
    {692, "Ingresos Netos"},
    {693, "Gastos de Recreativos"},
    {694, "(+) Límite del 0.5% o 40 UIT"},
    {695, "Exceso al límite "},
};
// Printed on the same page as the recreational table, below it. Two labels are identical in both,
// so the box numbers are what tells the rows apart.
const Limite kLimiteRepresentacion[4] = {
    {696, "Ingresos Netos"},
    {697, "Gastos de Representación"},
    {698, "(+) Límite del 0.5% o 40 UIT"},
    {699, "Exceso al límite "},
};

// The fields are class, label, box, earlier box, number text and page break, and those left out
// keep their defaults. A nonzero earlier box marks a row with a fallback, each 200 below its new
// number, such as 591 for 791. Box 758 gives 0 and nullptr just to reach the break flag. After
// that break 53 rows share one page, the last at 300 + 52 * 270 = 14340, so a new row there pushes
// the page further down.
const std::vector<Renglon>& Renglones() {
    // The goods block's other concepts write a blank in the number cell, the
    // manufacturing and services blocks an empty text.
    static const std::vector<Renglon> r{
        {Renglon::Titulo,
         "VI.- ASISTENTE DE LA CASILLA 461 (Ventas netas por  Ingresos o servicios)"},
        {Renglon::Item, "Fuente Peruana", 670},
        {Renglon::Item, "Fuente extranjera", 671},
        {Renglon::Titulo, "VII.- ASISTENTE DE LA CASILLA 464 (Costo de ventas)"},
        {Renglon::Item, "Inventario Inicial", 755},
        {Renglon::Item, "Compras", 756},
        {Renglon::Item, "Otros Conceptos", 791, 591, " "},
        {Renglon::Item, "Inventario Final", 757},
        {Renglon::Item, "COSTOS DE VENTAS DE EXISTENCIAS(755+756-757)", 758, 0, nullptr, true},
        {Renglon::Item, "Inventario Inicial de Materias Primas", 759},
        {Renglon::Item, "Compras de Materia Prima", 760},
        {Renglon::Item, "Otros Conceptos", 792, 592, ""},
        {Renglon::Item, "Inventario Final de Materia Prima", 761},
        {Renglon::Item, "Consumo de Materia Prima (759+760-761)", 762},
        {Renglon::Item, "Mano de Obra Directa", 763},
        {Renglon::Item, "Otros Gastos de Fabricación", 764},
        {Renglon::Item, "Otros Conceptos", 793, 593, ""},
        {Renglon::Item, "Costo  de Fabricación  (762+763+764)", 765},
        {Renglon::Item, "Inventario Inicial de Productos en Proceso", 766},
        {Renglon::Item, "Otros Conceptos", 794, 594, ""},
        {Renglon::Item, "Inventario Final de Productos en Proceso", 767},
        {Renglon::Item, "Costo de Productos Terminados    (765+766-767)", 768},
        {Renglon::Item, "Inventario Inicial de Productos Terminados", 769},
        {Renglon::Item, "Otros Conceptos", 795, 595, ""},
        {Renglon::Item, "Inventario Final de Productos Terminados", 770},
        {Renglon::Item, "Costo de Ventas de Productos Terminados  ( 768+769-770)", 771},
        {Renglon::Vacio},
        {Renglon::Item, "Inventario Inicial de Materiales y Suministros ", 772},
        {Renglon::Item, "Compra de Materiales y Suministros", 773},
        {Renglon::Item, "Otros Conceptos", 796, 596, ""},
        {Renglon::Item, "Inventario Final de Materiales y Suministros", 774},
        {Renglon::Item, "Consumo de Materiales (772+773-774)", 775},
        {Renglon::Item, "Mano de Obra directa", 776},
        {Renglon::Item, "Otros Gastos", 777},
        {Renglon::Item, "Otros Conceptos", 797, 597, ""},
        {Renglon::Item, "Costo de Servicios (775+776+777)", 778},
        {Renglon::Item, "Inventario Inicial de Servicios en Proceso", 511},
        {Renglon::Item, "Inventario Final de Servicios en Proceso", 512},
        {Renglon::Item, "Costo de Servicios en Proceso", 513},
        {Renglon::Item, "Inventario Inicial de Servicios Terminados", 514},
        {Renglon::Item, "Inventario Final de Servicios Terminados", 515},
        {Renglon::Item, "Costo de Ventas de Servicios", 516},
        {Renglon::Titulo, "VIII.- ASISTENTE DE LA CASILLA 473 (Ingresos financieros gravados)"},
        {Renglon::Item, "ingresos financieros gravados Fuente Peruana", 652},
        {Renglon::Item, "ingresos financieros gravados Fuente Extranjera", 653},
        {Renglon::Item, "Ganancia Neta por Diferencia de Cambio fuente per.", 654},
        {Renglon::Item, "Ganancia Neta por Diferencia de Cambio fuente ext.", 655},
        {Renglon::Titulo, "IX.- ASISTENTE DE LA CASILLA 475 (Otros Ingresos  gravados)"},
        {Renglon::Item, "Fuente Peruana", 672},
        {Renglon::Item, "Fuente extranjera", 673},
        {Renglon::Titulo, "X.- ASISTENTE DE LA CASILLA 476 (Otros Ingresos no gravados)"},
        {Renglon::Item, "Fuente Peruana", 674},
        {Renglon::Item, "Fuente extranjera", 675},
        {Renglon::Titulo,
         "XI.- ASISTENTE DE LA CASILLA 477 (Enajen. de val. y bienes del act. f.)"},
        {Renglon::Item, "Ingresos Afectos", 432},
        {Renglon::Item, "Ingresos exonerados", 433},
        {Renglon::Titulo, "XII.- ASISTENTE DE LA CASILLA 486 (Distribución Legal)"},
        {Renglon::Item, "Participación de los Trabajadores", 434},
        {Renglon::Item, "Participación Comunidad Laboral", 435},
        {Renglon::Item, "Participación Patrimonial de los Trabajadores", 436},
        {Renglon::Item, "Investigación Científica y Tecnológica", 437},
        {Renglon::Item, "Distribución Legal de la Renta Neta, ACM", 438},
    };
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return r;
}

}  // namespace impresion_declaracion::asistentes
