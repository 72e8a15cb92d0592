/*
 * Holds the constant layout data of the sector annexes: which label goes with which column and,
 * for the annex pages, how its value prints. A row of the page table carries one line for
 * hydrocarbons and one for mining, so both annexes follow a single order and differ just where a
 * row says so. The additions table gives print order and page breaks separately from the column
 * numbers. The vectors are filled during static initialization, so a static object elsewhere must
 * not read them while it is being built.
 */
#include "formulario/declaracion/logica/impresion/anexos_sector_tablas.h"

namespace impresion_declaracion::sector {

namespace {

// A line both annexes print alike.
LineaSector ambas(const char* etiqueta, const char* columna, Clase clase) {
    // The pointers are stored, not the text, so the arguments must be string literals or otherwise
    // outlive the table.
    return {{etiqueta, columna, clase}, {etiqueta, columna, clase}};
}
// An amount line shared by both annexes, where a Null leaves the value text out. The three balance
// totals are written out in full because hydrocarbons prints the empty amount there.
LineaSector monto(const char* etiqueta, const char* columna) {
    return ambas(etiqueta, columna, Clase::AN);
}

}  // namespace

// Row order is print order. An empty second half, as in the losses of other contracts, means
// mining has no such line. The class can differ within a row: a Null fec_firma_conv prints the
// empty text for hydrocarbons (F) and no value text for mining (FN).
const std::vector<LineaSector> kLineasSector{
    {{"N° de Lote en Exploración y/o Explotación", "nro_lote", Clase::L},
     {"N° de Código de la Inversión Estabilizada o UEA ", "nro_concesion", Clase::L}},
    ambas("Descripción de la actividad relacionada:", "des_activ_rel", Clase::T),
    {{"Fecha de firma del convenio", "fec_firma_conv", Clase::F},
     {"Fecha de firma del convenio", "fec_firma_conv", Clase::FN}},
    {{"Fecha de vigencia del convenio", "fec_vigen_conv", Clase::F},
     {"Fecha de vigencia del convenio", "fec_vigen_conv", Clase::FN}},
    {{"Plazo de duración del convenio (Años)", "num_plazo_dura", Clase::F},
     {"Plazo de duración del convenio (Años)", "num_plazo_dura", Clase::FN}},
    ambas("I.-BALANCE GENERAL", nullptr, Clase::Seccion),
    {{"Total Activo", "mto_tot_activo", Clase::A}, {"Total Activo", "mto_tot_activo", Clase::AN}},
    {{"Total Pasivo", "mto_tot_pasivo", Clase::A}, {"Total Pasivo", "mto_tot_pasivo", Clase::AN}},
    {{"Total Patrimonio", "mto_tot_patrim", Clase::A},
     {"Total Patrimonio", "mto_tot_patrim", Clase::AN}},
    ambas("II.-ESTADO GANANCIAS Y PERDIDAS", nullptr, Clase::Seccion),
    monto("Ventas Netas", "mto_vtas_netas"),
    monto("Costo de Ventas", "mto_cost_vntas"),
    monto("Otros Ingresos", "mto_otros_ingr"),
    monto("REI del ejercicio positivo", "mto_rei_positi"),
    monto("REI del ejercicio negativo", "mto_rei_negati"),
    monto("Otros Gastos", "mto_otros_gast"),
    monto("Distribución Legal de la renta", "mto_dis_le_rta"),
    monto("Resultado antes de Impto. (Utilidad)", "mto_res_utilid"),
    monto("Resultado antes de Impto. (Pérdida)", "mto_res_perdid"),
    {{"Pérdida de otros contratos o actividades", "mto_per_ot_cnt", Clase::AN}, {}},
    monto("Adiciones", "mto_adiciones"),
    monto("Deducciones", "mto_deduccione"),
    monto("Total renta imponible", "mto_tot_renta"),
    monto("Total pérdida", "mto_tot_perdida"),
    monto("Pérdida de ejercicios anteriores", "mto_per_ejer_a"),
    monto("Inversiones en la Amazonía", "mto_inv_amazon"),
    monto("Renta Neta imponible", "mto_rta_neta_im"),
    ambas("Tasa del Impto. a la Renta aplicada", "tasa_imp_renta", Clase::Tasa),
    {{"Impuesto Minimo a la Renta", "mto_imp_min_renta", Clase::AN},
     {"Impuesto Mínimo a la Renta (de corresponder)", "mto_imp_min_renta", Clase::AN}},
    monto("Impuesto a la Renta", "mto_imp_renta"),
};

// Items 40-42, 45, 48 and 49 have no column; each of the 44 columns once.
const std::vector<ItemAdicion> kItemsAdicion{
    {1, 17},  {2, 29},  {3, 30},  {4, 31},        {5, 2},   {6, 3},   {7, 18},  {8, 19},  {9, 32},
    {10, 33}, {11, 20}, {12, 34}, {13, 35},       {14, 21}, {15, 22}, {16, 36}, {17, 37}, {18, 38},
    {19, 39}, {20, 23}, {21, 7},  {22, 8, true},  {23, 9},  {24, 10}, {25, 11}, {26, 12}, {27, 5},
    {28, 13}, {29, 40}, {30, 14}, {31, 15},       {32, 1},  {33, 41}, {34, 42}, {35, 43}, {36, 44},
    {37, 16}, {38, 24}, {39, 25}, {43, 26, true}, {44, 28}, {46, 6},  {47, 4},  {50, 27},
};

// The size must match the extern declaration. With fewer entries the rest would hold null label
// and column pointers.
const LineaDistribucion kDistribucion[5] = {
    {"Participación de los Trabajadores", "mto_tra"},
    {"Participación Comunidad Laboral", "mto_com"},
    {"Participación Patrimonial de los Trabajadores", "mto_pat"},
    {"Investigación Científica y Tecnológica", "mto_inv"},
    {"Distribución Legal de la Renta Neta, ACM", "mto_dis"},
};

}  // namespace impresion_declaracion::sector
