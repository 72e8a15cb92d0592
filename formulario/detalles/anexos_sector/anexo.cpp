/*
 * Holds the definitions of two annexes, one per lot and one per concession, with the arithmetic,
 * text conversions and checks behind them. Box texts travel as strings keyed by box index, and a
 * missing index reads as empty. When a box changes, the definition's `cambio` gives the ordered
 * steps to run, and `calcula` turns one arithmetic step into index and text pairs for the caller
 * to write. Those writes land on boxes that have their own `cambio` entries, which is how a typed
 * amount reaches the final tax. Cargar, Vista, Edicion and Guardada convert a text between its
 * stored, shown and typed forms. Valida walks an ordered rule list and returns the first failure.
 */
#include "formulario/detalles/anexos_sector/anexo.h"

#include <QDate>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"

namespace detalles::sector::anexo {

namespace {

using calculo::Valor;

// Blank is not zero: "0" is not blank, and several rules below depend on that difference.
bool Blanco(const QString& t) { return texto::Trim(t).isEmpty(); }
// The magnitude of an amount, so that a deduction counts the same with or without its brackets;
// the formulas that use it put the sign in themselves.
std::int64_t A(const QString& t) { return std::llabs(Valor(t)); }
// Whole amounts pass through a double here, which is exact up to 2^53 and so covers twelve-digit
// boxes with a wide margin.
QString F(double v, const char* mascara) { return texto::Format(v, QString::fromLatin1(mascara)); }

// The text of a date box nobody has typed in. It is neither complete nor partial, so an untouched
// date passes the three date checks below.
const QString kVacia = QStringLiteral("__/__/____");
// Looks for the mask's underscore and nothing else, so a complete text may still be no date at
// all, such as "31/02/2020".
bool Completa(const QString& f) { return !f.contains(QLatin1Char('_')); }
// Some digits typed and some still missing, such as "12/0_/____".
bool Parcial(const QString& f) { return f.contains(QLatin1Char('_')) && f != kVacia; }
bool EsFecha(const QString& f) { return texto::FechaDesdeDisplay(f).isValid(); }

// The date rules of one date box: not a date, out of range, partly typed.
bool NoEsFecha(const QString& f) { return Completa(f) && !EsFecha(f); }
// Tests a text once it is complete and a real date, so a given text can fail at most one of
// NoEsFecha, FueraDeRango and ParcialInvalida, and each can have its own message. The upper end
// moves with the tax year: for "2020" it is 31/12/2020.
bool FueraDeRango(const QString& f, const QString& ejercicio, const utilitario::Utilitario& u) {
    return Completa(f) && EsFecha(f) && !u.ValidaFecha(f, "01/01/1950", "31/12/" + ejercicio);
}
// Being partial is not enough to fail here: a text with underscores that the date reader still
// accepts passes.
bool ParcialInvalida(const QString& f) { return Parcial(f) && !EsFecha(f); }

// Wraps a fixed message in the same function type as the messages computed from the record. The
// text is converted once and captured by value, so the returned function does not depend on the
// pointer it was given.
std::function<QString(const Registro&)> Texto(const char* s) {
    const QString t = texto::u(s);
    return [t](const Registro&) { return t; };
}

constexpr const char* kAdicionesLote =
    "Para ingresar a registrar las Adiciones debe primero ingresar el Número de Lote en "
    "Exploración y/o Explotación o Actividad";
// Shared by two assistants of the lot annex, boxes 19 and 14, so a change of wording shows in
// both.
constexpr const char* kDeduccionesLote =
    "Para ingresar a registrar las Deducciones debe primero ingresar el Número de Lote en "
    "Exploración y/o Explotación o Actividad";

// Uses find and not an insertion, so reading an absent box leaves the map as it was and gives the
// same empty text as a blank box.
QString T(const Textos& t, int i) {
    const auto it = t.find(i);
    return it == t.end() ? QString() : it->second;
}

// Copies the sparse map into the dense array the shared calculations take. A key beyond the
// array's size is left out, so a step that needs such a box has to read the map itself.
calculo::Cajas Arreglo(const Textos& t) {
    calculo::Cajas c;
    for (int i = 0; i < int(c.size()); ++i) c[i] = T(t, i);
    return c;
}

// The block's chain on the four steps of calculo.h.
Escrituras CalculaLote(Paso p, const Textos& t) {
    // The boxes are copied once per call and the results are returned, not applied. A later step
    // sees an earlier one's result only after the caller has written it and passes the updated
    // texts.
    const calculo::Cajas c = Arreglo(t);
    switch (p) {
        case Paso::Utilidad: {
            // Both boxes of the pair are returned each time, so when a profit turns into a loss
            // the old figure in the other box is replaced too.
            const calculo::Par r = calculo::UtilidadPerdida(c);
            return {{15, r.positivo}, {16, r.negativo}};
        }
        case Paso::Renta: {
            const calculo::Par r = calculo::RentaImponible(c);
            return {{20, r.positivo}, {21, r.negativo}};
        }
        case Paso::Neta:
            return {{24, calculo::RentaNeta(c)}};
        case Paso::Impuesto:
            return {{27, calculo::Impuesto(c)}};
        // Steps that are not arithmetic, such as ParExcluyente, Regla17, Regla23 and Sistema, give
        // no writes here; an empty result means there is nothing to change and is not an error.
        default:
            return {};
    }
}

// Two-part mask: the part after the semicolon formats negative amounts, so -1500 shows as
// "(1,500)" and 1500 as "1,500".
constexpr const char* kMontoSigno = "###,###,###,##0;(###,###,###,##0)";

// The concession's chain: the result as the block's, the taxable income
// with the other concessions' loss (27), the tax, and the credit frame.
Escrituras CalculaMina(Paso p, const Textos& t) {
    // Two readers of the same boxes: `a` drops the sign, for formulas that state it themselves,
    // and `n` keeps it, for boxes whose sign decides the case, such as the subtotal 31.
    const auto a = [&t](int i) { return A(T(t, i)); };
    const auto n = [&t](int i) { return Valor(T(t, i)); };
    switch (p) {
        // The lot's calculation serves here as well because boxes 8 to 14, whose changes call for
        // this step, have the same indexes in both annexes.
        case Paso::Utilidad: {
            const calculo::Par r = calculo::UtilidadPerdida(Arreglo(t));
            return {{15, r.positivo}, {16, r.negativo}};
        }
        case Paso::Renta: {
            // Box 27 is taken off along with the deductions. With 15 = 1,000, 16 = "(0)", 17 =
            // 200, 18 = "(300)" and 27 = "(100)" the result is 1,000 - 0 + 200 - 300 - 100 = 800,
            // so 19 gets "800" and 20 gets "(0)".
            const std::int64_t v = a(15) - a(16) + a(17) - a(18) - a(27);
            // The negated value is formatted because this mask adds the brackets itself. With 15 =
            // 0, 16 = "(500)" and 17 = 200 the result is -300, giving "0" in 19 and "(300)" in 20.
            // A result of exactly zero goes to the line below and gives "0" and "(0)".
            if (v < 0) return {{19, "0"}, {20, F(double(-v), "(###,###,###,##0)")}};
            return {{19, F(double(v), "###,###,###,##0")}, {20, "(0)"}};
        }
        case Paso::Neta: {
            // The net income stops at zero. With 19 = 800, 21 = 100 and 22 = 50 it is 650; with a
            // loss of 300 in 20, box 19 holds "0" and the sum of -300 shows as "0".
            const std::int64_t v = a(19) - a(20) - a(21) - a(22);
            return {{23, v < 0 ? QStringLiteral("0") : F(double(v), "###,###,###,##0")}};
        }
        case Paso::Impuesto:
            // The rate goes in as its text, so its decimals reach the calculation, while the net
            // income and the minimum tax go in as whole amounts.
            return {{26, F(double(calculo::Impuesto(T(t, 24), n(23), n(25))), "###,###,###,##0")}};
        case Paso::SubTotal: {
            // The credit in 270 can bring the tax down to zero but not below, whereas 28, 29 and
            // 30 can make the subtotal negative. A tax of 1,000 with 1,200 in 270 leaves 0; a
            // further 300 in 28 gives "(300)".
            const std::int64_t x = std::max<std::int64_t>(0, a(26) - a(270));
            return {{31, F(double(x - a(28) - a(29) - a(30)), kMontoSigno)}};
        }
        case Paso::SaldoITAN: {
            // Works out how much of the payments in 32 the subtotal does not absorb. A subtotal of
            // zero or less absorbs none, so all of 32 remains; 500 against 300 paid leaves "0";
            // 300 against 500 paid leaves "200".
            const std::int64_t s = n(31), q = n(32);
            if (s <= 0) return {{33, F(double(q), "###,###,###,##0")}};
            if (s - q > 0) return {{33, "0"}};
            return {{33, F(double(q - s), "###,###,###,##0")}};
        }
        case Paso::SaldoFavor: {
            // Reads box 33, the result of SaldoITAN, so that step has to be run and written first
            // whenever 31 or 32 changes.
            const std::int64_t s = n(31), q = n(32), i = n(33);
            // The subtotal exceeds the payments: 500 against 300 leaves 200 in 34 and clears 35 to
            // "(0)".
            if (std::llabs(s) > 0 && s - q > 0)
                return {{34, F(double(s - q), "###,###,###,##0")}, {35, "(0)"}};
            // A negative subtotal and the unabsorbed payments add up on the same side: a subtotal
            // of -300 with 200 in 33 gives -500, shown as "(500)" in 35.
            if (s <= 0) return {{34, "0"}, {35, F(double(s - i), kMontoSigno)}};
            // Here the subtotal is positive but no larger than the payments, so what is left over
            // is exactly box 33: 300 against 500 gives "(200)".
            return {{34, "0"}, {35, F(double(-i), kMontoSigno)}};
        }
        default:
            return {};
    }
}

}  // namespace

QString Registro::c(int i) const { return T(cajas, i); }

// Returns null when the box has no assistant, which is a normal answer that callers must test. The
// pointer leads into this description's own list and lasts as long as that list does.
const Detalle* Descripcion::detalle(int indice) const {
    for (const Detalle& x : detalles)
        if (x.caja == indice) return &x;
    return nullptr;
}

// Searches by index because a box's index is not its position in the list: 2 and 3 do not appear,
// and 270 comes before 28. An unknown index is treated as a programming error and throws, unlike
// detalle(), which returns null.
const Caja& Descripcion::caja(int indice) const {
    for (const Caja& c : cajas)
        if (c.indice == indice) return c;
    throw std::out_of_range("annex box " + std::to_string(indice));
}

const Descripcion& Hidrocarburos() {
    using C = Clase;
    using L = Carga;
    using O = Origen;
    // Built at the first call and then shared, so the reference stays valid for the rest of the
    // program, and so does the address of the rule list, itself a static object. The two dates are
    // not among the boxes; the rules read them from the record's `firma` and `vigencia`.
    static const Descripcion d{
        .caption = "Hidrocarburos - Anexo",
        .marco = "Anexo de Hidrocarburos",
        .ayuda = 1039,
        .tabla = "TMPFKXOHIDROCAR",
        .columnaNumero = "nro_lote",
        .regimen = "H",
        .cajas =
            {
                {0, "N°de Lote en Exploración y/o Explotación o Actividad", 15, C::Texto, L::Crudo,
                 O::Usuario, "nro_lote"},
                {1, "Descripción del Lote en Exploración y/o Explotación o Actividad", 40, C::Texto,
                 L::Crudo, O::Usuario, "des_activ_rel"},
                {4, "Plazo de Duración del Convenio (Años)", 2, C::Plazo, L::Crudo, O::Usuario,
                 "num_plazo_dura"},
                {5, "Total Activo", 12, C::Signo, L::Crudo, O::Usuario, "mto_tot_activo"},
                {6, "Total Pasivo", 12, C::Monto, L::Crudo, O::Usuario, "mto_tot_pasivo"},
                {7, "Total Patrimonio", 12, C::Signo, L::Signado, O::Usuario, "mto_tot_patrim"},
                {8, "Ventas Netas", 12, C::Monto, L::Crudo, O::Usuario, "mto_vtas_netas"},
                {9, "Costo de Ventas", 12, C::Paren, L::Paren, O::Usuario, "mto_cost_vntas"},
                {10, "Otros Ingresos", 12, C::Monto, L::Crudo, O::Usuario, "mto_otros_ingr"},
                {11, "REI del ejercicio positivo", 12, C::Monto, L::Crudo, O::Usuario,
                 "mto_rei_positi"},
                {12, "REI del ejercicio negativo", 12, C::Paren, L::Paren, O::Usuario,
                 "mto_rei_negati"},
                {13, "Otros Gastos", 12, C::Paren, L::Paren, O::Usuario, "mto_otros_gast"},
                {14, "Distribución Legal de la Renta", 12, C::Paren, L::Paren, O::Detalle,
                 "mto_dis_le_rta"},
                {15, "Resultado antes de Impto (Utilidad)", 12, C::Monto, L::Crudo, O::Bloqueada,
                 "mto_res_utilid"},
                {16, "Resultado antes de Impto (Pérdida)", 12, C::Paren, L::Paren, O::Bloqueada,
                 "mto_res_perdid"},
                {17, "Pérdida de otros contratos o activid. relacionad.", 12, C::Paren, L::Paren,
                 O::Usuario, "mto_per_ot_cnt"},
                {18, "Adiciones", 12, C::Monto, L::Crudo, O::Detalle, "mto_adiciones"},
                {19, "Deducciones", 12, C::Paren, L::Paren, O::Detalle, "mto_deduccione"},
                {20, "Total Renta Imponible", 12, C::Monto, L::Crudo, O::Calculada,
                 "mto_tot_renta"},
                {21, "Total Pérdida ", 12, C::Paren, L::Paren, O::Calculada, "mto_tot_perdida"},
                {22, "Pérdida de Ejercicios anteriores", 12, C::Paren, L::Paren, O::Usuario,
                 "mto_per_ejer_a"},
                {23, "Inversiones en la Amazonía", 12, C::Paren, L::Paren, O::Opcional,
                 "mto_inv_amazon"},
                {24, "Renta Neta Imponible", 12, C::Monto, L::Crudo, O::Bloqueada,
                 "mto_rta_neta_im"},
                {25, "Tasa del Impto a la Renta aplicada", 6, C::Tasa, L::Crudo, O::Usuario,
                 "tasa_imp_renta"},
                {26, "Impuesto Mínimo a la Renta", 12, C::Monto, L::Crudo, O::Usuario,
                 "mto_imp_min_renta"},
                {27, "Impuesto a la Renta", 12, C::Monto, L::Crudo, O::Calculada, "mto_imp_renta"},
            },
        .izquierda = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
        .derecha = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27},
        .ocultas = {},
        .titulos = {},
        .detalles = {{18, "DetAdicionesMH", false, kAdicionesLote, 18, Tecleo::DigitoAbre},
                     {19, "DetDeduccionesMH", false, kDeduccionesLote, 19, Tecleo::DigitoAbre},
                     {14, "frmpergan", true, kDeduccionesLote, 14, Tecleo::Libre}},
        .textoExiste =
            "Ya se registró este Número de Lote en Exploración y/o Explotación o Actividad",
        .textoDuplicado = "Ya se registró este lote.",
        .signoQuince = false,
        .cambio = [](int i) -> std::vector<Paso> {
            using P = Paso;
            // The steps must run in the order listed. The lists link up through the boxes the
            // steps write: 8 leads to 15 and 16, these to 20 and 21, these to 24, and 24 to 27,
            // which has no entry and ends the chain.
            switch (i) {
                case 8:
                case 9:
                case 10:
                case 13:
                case 14:
                    return {P::Utilidad};
                case 11:
                case 12:
                    // ParExcluyente comes first so that the result is worked out once the pair 11
                    // and 12 has been settled.
                    return {P::ParExcluyente, P::Utilidad};
                case 15:
                case 16:
                    return {P::Regla17, P::Renta};
                case 17:
                case 18:
                case 19:
                    return {P::Renta};
                case 20:
                    return {P::Regla23, P::Neta};
                case 21:
                    // A change in the loss, unlike one in the taxable income, also calls for
                    // Sistema, as do the prior losses in 22 and the term in 4.
                    return {P::Regla23, P::Sistema, P::Neta};
                case 22:
                    return {P::Sistema, P::Neta};
                case 23:
                    return {P::Neta};
                case 24:
                case 25:
                case 26:
                    return {P::Impuesto};
                case 4:
                    return {P::Sistema};
                default:
                    return {};
            }
        },
        .calcula = CalculaLote,
        .reglas = &ReglasHidrocarburos()};
    return d;
}

// The form written to the table: a blank stays empty rather than becoming "0", so a reloaded box
// is still blank to the rules. Rates keep two decimals; amounts and terms are stored as whole
// numbers without separators, so "1,250" becomes "1250".
QString Guardada(const QString& t, Clase c) {
    if (Blanco(t)) return {};
    switch (c) {
        case Clase::Texto:
            return t;
        case Clase::Tasa:
            return texto::Format(QVariant(t), QStringLiteral("##0.00"));
        default:
            return texto::Format(QVariant(t), QStringLiteral("################0"));
    }
}

// Turns a column's value into the text of its box. A null reads as empty.
Cargada Cargar(const QVariant& v, Carga c) {
    const QString t = v.isNull() ? QString() : v.toString();
    // Returning here on an empty text keeps a column without a value from showing as "(0)".
    if (c == Carga::Crudo || t.isEmpty()) return {t, 0};
    const std::int64_t n = Valor(t);
    // Signado shows brackets for negatives alone, while Paren shows them whatever the stored sign:
    // 1250 and -1250 both become "(1,250)".
    if (c == Carga::Signado && n >= 0) return {F(double(n), "#######,###,###,##0"), 17};
    return {F(double(std::llabs(n)), "(#####,###,###,##0)"), 17};
}

// The text to type over, the reverse of Vista: separators and brackets go, so a Paren box showing
// "(1,250)" is edited as "1250".
QString Edicion(const QString& t, Clase c) {
    if (t.isEmpty()) return t;
    switch (c) {
        case Clase::Texto:
        case Clase::Plazo:
            return t;
        case Clase::Tasa:
            return texto::Format(QVariant(t), QStringLiteral("##0.00"));
        case Clase::Signo:
            // Keeps the sign, because for this class it is part of the value; Monto and Paren drop
            // it below, and Vista puts the brackets of a Paren box back.
            return QString::number(Valor(t));
        case Clase::Monto:
        case Clase::Paren:
            return QString::number(A(t));
    }
    return t;
}

// The shown form of a typed text. A twelve-digit amount takes 15 characters with its three commas
// and 17 with brackets as well, which are the numbers returned with those masks; an empty text
// returns 12, room for the bare digits.
Cargada Vista(const QString& t, Clase c) {
    if (t.isEmpty()) return {t, 12};
    // An assistant's total comes with separators ("1,250"): read whole, not
    // cut at the first comma.
    const double v = c == Clase::Tasa ? texto::Val(t) : double(Valor(t));
    switch (c) {
        case Clase::Texto:
        case Clase::Plazo:
            return {t, 0};
        case Clase::Tasa:
            return {F(v, "###0.00"), 12};
        case Clase::Monto:
            return {F(v, "###,###,###,##0"), 15};
        case Clase::Paren:
            // Brackets mark the kind of box here and not the sign, so 1250 and -1250 look alike.
            return {F(std::abs(v), "(###,###,###,##0)"), 17};
        case Clase::Signo:
            // The negative is turned positive before formatting because the mask supplies the
            // brackets: -1250 shows as "(1,250)" and 1250 as "1,250".
            return {v < 0 ? F(-v, "(###,###,###,##0)") : F(v, "###,###,###,##0"), 17};
    }
    return {t, 0};
}

// Reorders dd/mm/yyyy to yyyymmdd so that comparing texts compares dates: "15/03/2020" becomes
// "20200315". Positions count from 1. An untouched mask becomes eight underscores, which sort
// after digits, and two untouched masks compare equal.
QString OrdenFecha(const QString& f) {
    return texto::Right(f, 4) + texto::Mid(f, 4, 2) + texto::Mid(f, 1, 2);
}

// The order matters because Valida stops at the first failure: the dates are checked one by one
// before rule 8 compares them, and the blanks of rule 15 are caught before rule 16 adds the boxes
// up. The last value of each entry is the box to focus, or -1 when the fault lies in a date or in
// no single box.
const std::vector<Regla>& ReglasHidrocarburos() {
    using U = utilitario::Utilitario;
    static const std::vector<Regla> r{
        {1, [](const Registro& r, const U&) { return Blanco(r.c(0)) || Blanco(r.c(1)); },
         Texto("Debe registrar el N°de Lote en Exploración y/o Explotación o Actividad y la "
               "Descripción del Lote en Exploración y/o Explotación o Actividad."),
         0},
        {2, [](const Registro& r, const U&) { return NoEsFecha(r.firma); },
         Texto("La Fecha de firma del contrato no es Válida"), -1},
        {3, [](const Registro& r, const U& u) { return FueraDeRango(r.firma, r.ejercicio, u); },
         Texto("La Fecha de firma del contrato no es válida "), -1},
        {4, [](const Registro& r, const U&) { return ParcialInvalida(r.firma); },
         Texto("La Fecha de firma del contrato no es válida "), -1},
        {5, [](const Registro& r, const U&) { return NoEsFecha(r.vigencia); },
         Texto("La Fecha de vigencia del contrato no es Válida"), -1},
        {6, [](const Registro& r, const U& u) { return FueraDeRango(r.vigencia, r.ejercicio, u); },
         Texto("La Fecha de vigencia No es Válida "), -1},
        {7, [](const Registro& r, const U&) { return ParcialInvalida(r.vigencia); },
         Texto("La Fecha de vigencia del contrato no es válida "), -1},
        {8,
         [](const Registro& r, const U&) { return OrdenFecha(r.vigencia) < OrdenFecha(r.firma); },
         Texto("La fecha de vigencia debe ser mayor a la de firma."), -1},
        {9,
         [](const Registro& r, const U&) {
             // The term is optional: a blank passes, but a typed "0" fails, as does 100.
             if (Blanco(r.c(4))) return false;
             const std::int64_t p = Valor(r.c(4));
             return p == 0 || p > 99;
         },
         Texto("El Plazo de Duración del Convenio (Años) debe ser entre 1 y 99."), 4},
        {10,
         [](const Registro& r, const U&) {
             // One filled box is enough, and "0" counts as filled. The computed boxes 15, 16, 20,
             // 21 and 24 are not in the list, as they can hold a figure without the user entering
             // anything.
             for (int i : {8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 22, 23})
                 if (!Blanco(r.c(i))) return false;
             return true;
         },
         Texto("Debe registrar Información en el Estado de Ganancias y Pérdidas."), -1},
        {11,
         [](const Registro& r, const U&) {
             // Multiplying by five tests the 20 % limit in whole numbers, with no rounding: for an
             // income of 1,000, an investment of 200 gives 1,000 and passes, while 201 gives 1,005
             // and fails. Without a positive income the limit is not applied.
             const std::int64_t t = Valor(r.c(20)), a = A(r.c(23));
             return t > 0 && a != 0 && 5 * a > t;
         },
         Texto("El valor de Inversión en la Amazonía no debe ser  mayor al 20% del Total de la "
               "Renta Imponible."),
         -1},
        {12, [](const Registro& r, const U&) { return Blanco(r.c(25)); },
         Texto("Debe registrar la tasa del impuesto a la renta aplicada."), 25},
        {13, [](const Registro& r, const U&) { return texto::Val(texto::Trim(r.c(25))) > 100; },
         Texto("La tasa del Tasa del Impto a la Renta aplicada no puede ser mayor a 100"), 25},
        {14, [](const Registro& r, const U&) { return Blanco(r.c(27)); },
         Texto("Debe registrar datos en el balance."), 27},
        {15,
         [](const Registro& r, const U&) {
             // A typed zero is accepted here. This has to come before the balance check, where a
             // blank could pass for zero.
             return Blanco(r.c(5)) || Blanco(r.c(6)) || Blanco(r.c(7));
         },
         Texto("Debe registrar Activo, pasivo y patrimonio."), 5},
        {16,
         [](const Registro& r, const U&) { return Valor(r.c(5)) != Valor(r.c(6)) + Valor(r.c(7)); },
         Texto("El Activo debe ser igual al pasivo más patrimonio."), 5},
        {17,
         [](const Registro& r, const U&) { return Valor(r.c(21)) < 0 && A(r.c(17)) > A(r.c(21)); },
         [](const Registro& r) {
             // Shows by how much box 17 exceeds the loss: "(500)" against "(300)" reports 200.
             // When there is a loss, an amount within it, such as 100 against 300, passes this
             // rule and is stopped by the next one, which asks for zero.
             return texto::u(
                        "La Pérdida de otros contratos o activid. Relacionada no puede ser mayor "
                        "S/  ") +
                    QString::number(A(r.c(17)) - A(r.c(21)));
         },
         17},
        {18, [](const Registro& r, const U&) { return Valor(r.c(21)) < 0 && Valor(r.c(17)) != 0; },
         Texto("Debe considerar las pérdidas de otros contratos o activid. Relacionadas como "
               "cero S/  0.00"),
         17},
    };
    return r;
}

// Rules are tried in list order and the first that fails decides the number, message and box to
// focus. A message is built for the failing rule alone, so a computed one can rely on its own
// condition being true.
Falla Valida(const std::vector<Regla>& reglas, const Registro& r, const utilitario::Utilitario& u) {
    for (const Regla& g : reglas)
        if (g.falla(r, u)) return {g.numero, g.mensaje(r), g.foco};
    // A default Falla means that no rule failed.
    return {};
}

const Descripcion& Mineras() {
    using C = Clase;
    using L = Carga;
    using O = Origen;
    // Same structure as the lot's, but the indexes shift from 17 on: additions are 17 here and 18
    // there, so box numbers cannot be carried from one annex to the other. `derecha` places 27
    // right after 16 although it is listed after 26. The hidden boxes, 270 and 28 to 36, have a
    // null column, which code walking the list must expect, yet several still feed the steps and
    // rules.
    static const Descripcion d{
        .caption = "Mineras - Anexo",
        .marco = "",
        .ayuda = 1039,
        .tabla = "TMPFKYIMINERIA",
        .columnaNumero = "nro_concesion",
        .regimen = "M",
        .cajas =
            {
                {0, "Nro. Código de la Inversión Estabilizada o U.E.A.", 15, C::Texto, L::Crudo,
                 O::Usuario, "nro_concesion"},
                {1, "Nombre de la Inversión Estabilizada o U.E.A.", 40, C::Texto, L::Crudo,
                 O::Usuario, "des_activ_rel"},
                {4, "Plazo Duración del Convenio (Años)", 2, C::Plazo, L::Crudo, O::Usuario,
                 "num_plazo_dura"},
                {5, "Total Activo", 12, C::Signo, L::Crudo, O::Usuario, "mto_tot_activo"},
                {6, "Total Pasivo", 12, C::Monto, L::Crudo, O::Usuario, "mto_tot_pasivo"},
                {7, "Total Patrimonio", 12, C::Signo, L::Signado, O::Usuario, "mto_tot_patrim"},
                {8, "Ventas Netas", 12, C::Monto, L::Crudo, O::Usuario, "mto_vtas_netas"},
                {9, "Costo de Ventas", 12, C::Paren, L::Paren, O::Usuario, "mto_cost_vntas"},
                {10, "Otros Ingresos", 12, C::Monto, L::Crudo, O::Usuario, "mto_otros_ingr"},
                {11, "REI del ejercicio positivo", 12, C::Monto, L::Crudo, O::Usuario,
                 "mto_rei_positi"},
                {12, "REI del ejercicio negativo", 12, C::Paren, L::Paren, O::Usuario,
                 "mto_rei_negati"},
                {13, "Otros Gastos", 19, C::Paren, L::Paren, O::Detalle, "mto_otros_gast", 19, 20},
                {14, "Distribución Legal de la Renta", 12, C::Paren, L::Paren, O::Detalle,
                 "mto_dis_le_rta"},
                {15, "Resultado antes de Impto (Utilidad)", 12, C::Monto, L::Crudo, O::Bloqueada,
                 "mto_res_utilid"},
                {16, "Resultado antes de Impto (Pérdida)", 12, C::Paren, L::Paren, O::Bloqueada,
                 "mto_res_perdid"},
                {17, "Adiciones", 12, C::Monto, L::Crudo, O::Detalle, "mto_adiciones"},
                {18, "Deducciones", 12, C::Paren, L::Paren, O::Detalle, "mto_deduccione"},
                {19, "Total Renta Imponible", 12, C::Monto, L::Crudo, O::Bloqueada,
                 "mto_tot_renta"},
                {20, "Total Pérdida ", 12, C::Paren, L::Paren, O::Bloqueada, "mto_tot_perdida"},
                {21, "Pérdida de Ejercicios anteriores", 12, C::Paren, L::Paren, O::Usuario,
                 "mto_per_ejer_a"},
                {22, "Inversiones en la Amazonía", 12, C::Paren, L::Paren, O::Opcional,
                 "mto_inv_amazon"},
                {23, "Renta Neta Imponible", 12, C::Monto, L::Crudo, O::Bloqueada,
                 "mto_rta_neta_im"},
                {24, "Tasa del Impto a la Renta aplicada  (%)", 6, C::Tasa, L::Crudo, O::Usuario,
                 "tasa_imp_renta", 6, 6},
                {25, "Impuesto Mínimo a la Renta (de corresponder)", 12, C::Monto, L::Crudo,
                 O::Usuario, "mto_imp_min_renta"},
                {26, "Impuesto a la Renta", 12, C::Paren, L::Crudo, O::Bloqueada, "mto_imp_renta"},
                {27, "Pérdida de otras Concesiones Estab. UEA", 12, C::Paren, L::Paren, O::Usuario,
                 "mto_perdid_con"},
                {270, "Otros Créditos s/der.Devolución", 12, C::Monto, L::Crudo, O::Oculta,
                 nullptr},
                {28, "Saldo a favor del ejercicio anterior", 12, C::Paren, L::Crudo, O::Oculta,
                 nullptr},
                {29, "Pagos a cuenta", 12, C::Paren, L::Crudo, O::Oculta, nullptr},
                {30, "Otros Créditos c/der.Devolución", 12, C::Paren, L::Crudo, O::Oculta, nullptr},
                {31, "Sub - total", 12, C::Monto, L::Crudo, O::Oculta, nullptr},
                {32, "Pagos ITAN contra impto regularización", 12, C::Monto, L::Crudo, O::Oculta,
                 nullptr},
                {33, "Saldo de ITAN no aplicado como crédito ", 12, C::Monto, L::Crudo, O::Oculta,
                 nullptr},
                {34, "Saldo a favor del Fisco", 12, C::Paren, L::Crudo, O::Oculta, nullptr},
                {35, "Saldo a favor del Contribuyente", 12, C::Monto, L::Crudo, O::Oculta, nullptr},
                {36, "Actualización del Saldo", 12, C::Monto, L::Crudo, O::Oculta, nullptr},
            },
        .izquierda = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
        .derecha = {15, 16, 27, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26},
        .ocultas = {270, 28, 29, 30, 31, 32, 33, 34, 35, 36},
        .titulos = {{5, "I - BALANCE GENERAL"}, {8, "II - ESTADO GANANCIAS Y PERDIDAS "}},
        .detalles =
            {{17, "DetAdicionesMH", false,
              "Para ingresar a registrar las Adiciones debe primero ingresar el Número de "
              "Concesión ",
              17, Tecleo::DigitoAbre},
             {18, "DetDeduccionesMH", false,
              "Para ingresar a registrar las Deducciones debe primero ingresar el Número de "
              "Concesión ",
              18, Tecleo::DigitoAbre},
             {14, "frmpergan", true,
              "Para ingresar a registrar las Deducciones debe primero ingresar el Número de "
              "Concesión ",
              14, Tecleo::Bloqueada},
             {13, "frmMinOtros", true,
              "Para ingresar a registrar otros gastos debe primero ingresar el Número de "
              "Concesión ",
              14, Tecleo::Libre}},
        .textoExiste = "Ya se registró este Número de Concesión ",
        .textoDuplicado = "Ya se registró esta concesión.",
        .signoQuince = true,
        .nombreAcentuado = true,
        .cambio = [](int i) -> std::vector<Paso> {
            using P = Paso;
            // The chain is longer than the lot's: 8 leads to 15 and 16, these to 19 and 20, then
            // 23, 26 and 31, and from there to the balances in 33, 34 and 35.
            switch (i) {
                case 8:
                case 9:
                case 10:
                case 13:
                case 14:
                    return {P::Utilidad, P::Regla36};
                case 11:
                case 12:
                    return {P::ParExcluyente, P::Utilidad, P::Regla36};
                case 15:
                case 16:
                case 17:
                case 18:
                case 27:
                    // Box 27 is grouped with the result, additions and deductions because the
                    // Renta step subtracts it together with them.
                    return {P::Renta, P::Regla27};
                case 19:
                    return {P::Regla22, P::Neta};
                case 20:
                    return {P::Regla22, P::Sistema, P::Neta};
                case 21:
                    return {P::Sistema, P::Neta};
                case 22:
                    return {P::Neta};
                case 23:
                case 24:
                case 25:
                    return {P::Impuesto};
                case 26:
                case 28:
                case 29:
                case 30:
                    return {P::SubTotal};
                case 31:
                case 32:
                    // SaldoITAN goes first because SaldoFavor reads the box 33 it writes. A change
                    // in 33 runs SaldoFavor alone, whose boxes 34 and 35 have no entries, so the
                    // chain ends instead of looping.
                    return {P::SaldoITAN, P::SaldoFavor};
                case 33:
                    return {P::SaldoFavor};
                case 4:
                    // The term enters no amount; it matters to the loss system, which
                    // SistemaMineras decides with box 4 among its inputs.
                    return {P::Sistema};
                default:
                    return {};
            }
        },
        .calcula = CalculaMina,
        .reglas = &ReglasMineras()};
    return d;
}

// Rules 2 to 8, on the dates and the term, apply to linked records alone; an unlinked one goes
// from the first rule straight to the check for entered figures. Unlike the lot's, rules 3 and 4
// reject any partly typed date without asking whether it could still be read as one.
const std::vector<Regla>& ReglasMineras() {
    using U = utilitario::Utilitario;
    static const std::vector<Regla> r{
        {1, [](const Registro& r, const U&) { return Blanco(r.c(0)) || Blanco(r.c(1)); },
         Texto("Debe registrar el código y nombre de la Inversión Estabilizada"), 0},
        {2,
         [](const Registro& r, const U& u) {
             // Two faults share this message: a complete text that is no date, and a real date
             // outside the range.
             return r.vinculada && (NoEsFecha(r.firma) || FueraDeRango(r.firma, r.ejercicio, u));
         },
         Texto("La Fecha de firma del contrato no es Válida"), -1},
        {3, [](const Registro& r, const U&) { return r.vinculada && Parcial(r.firma); },
         Texto("La Fecha de firma del contrato no es válida "), -1},
        {4, [](const Registro& r, const U&) { return r.vinculada && Parcial(r.vigencia); },
         Texto("La Fecha de vigencia del contrato no es válida "), -1},
        {5, [](const Registro& r, const U&) { return r.vinculada && NoEsFecha(r.vigencia); },
         Texto("La Fecha de vigencia del contrato no es Válida"), -1},
        {6,
         [](const Registro& r, const U& u) {
             return r.vinculada && FueraDeRango(r.vigencia, r.ejercicio, u);
         },
         Texto("La Fecha de vigencia No es Válida "), -1},
        {7,
         [](const Registro& r, const U&) {
             // By this point each date is either complete and in range or untouched, since the
             // rules above have stopped the rest, so the reordered texts can be compared.
             return r.vinculada && OrdenFecha(r.vigencia) < OrdenFecha(r.firma);
         },
         Texto("La fecha de vigencia debe ser mayor a la de firma."), -1},
        {8,
         [](const Registro& r, const U&) {
             // Unlinked records skip the check whatever the box holds, and a blank term passes for
             // linked ones.
             if (!r.vinculada || Blanco(r.c(4))) return false;
             const std::int64_t p = Valor(r.c(4));
             return p == 0 || p > 99;
         },
         Texto("El Plazo de Duración del Convenio (Años) debe ser entre 1 y 99."), 4},
        {9,
         [](const Registro& r, const U&) {
             // The hidden boxes 28 to 32 count too, so a figure in one of them is enough to pass.
             for (int i : {8, 9, 10, 11, 12, 13, 14, 17, 18, 21, 22, 27, 28, 29, 30, 31, 32})
                 if (!Blanco(r.c(i))) return false;
             return true;
         },
         Texto("Debe registrar Información en el Estado de Ganancias y Pérdidas."), -1},
        {10,
         [](const Registro& r, const U&) {
             // The same whole-number test of the 20 % limit as for the lot, on boxes 19 and 22:
             // 300 of 1,500 passes and 301 fails.
             const std::int64_t t = Valor(r.c(19)), a = A(r.c(22));
             return t > 0 && a > 0 && 5 * a > t;
         },
         Texto("El valor de Inversión en la Amazonía no debe ser  mayor al 20% del Total de la "
               "Renta Imponible."),
         -1},
        {11, [](const Registro& r, const U&) { return Blanco(r.c(24)); },
         Texto("Debe registrar la tasa del impuesto a la renta aplicada."), 24},
        {12,
         [](const Registro& r, const U&) {
             // The rate is rounded to two decimals before the comparison, so 100.004 counts as
             // 100.00 and passes, while 100.01 fails.
             return texto::Val(texto::Format(QVariant(r.c(24)), "###########0.00")) > 100;
         },
         Texto("La tasa del Tasa del Impto a la Renta aplicada no puede ser mayor a 100"), 24},
        {13, [](const Registro& r, const U&) { return Blanco(r.c(34)); },
         Texto("Debe registrar datos en el balance."), 0},
        {14,
         [](const Registro& r, const U&) {
             return Blanco(r.c(5)) || Blanco(r.c(6)) || Blanco(r.c(7));
         },
         Texto("Debe registrar Activo, pasivo y patrimonio."), 5},
        {15,
         [](const Registro& r, const U&) { return Valor(r.c(5)) != Valor(r.c(6)) + Valor(r.c(7)); },
         Texto("El Activo debe ser igual al pasivo más patrimonio."), 5},
        {16,
         [](const Registro& r, const U&) {
             // Magnitudes are compared, so brackets do not affect the outcome. The entry after
             // this one has the same number, 16, so the two can be told apart by their message and
             // not by their number.
             return Valor(r.c(20)) < 0 && A(r.c(27)) - A(r.c(20)) > 0;
         },
         [](const Registro& r) {
             return texto::u(
                        "La pérdida de otras Concesiones Estabilizadas UEA no puede ser mayor S/ "
                        " ") +
                    QString::number(A(r.c(27)) - A(r.c(20)));
         },
         27},
        {16, [](const Registro& r, const U&) { return Valor(r.c(20)) < 0 && A(r.c(27)) != 0; },
         Texto("Debe considerar las pérdidas de otras Concesiones Estabilizadas UEA como cero "
               "S/  0.00"),
         27},
    };
    return r;
}

// Decides whether the loss system applies. Linked records use the shared test, which also needs
// the term, the start date and the tax year; unlinked ones are judged on boxes 20 and 21 alone.
bool SistemaMineras(const Textos& c, const QString& vigencia, const QString& ejercicio,
                    bool noVinculada, const utilitario::Utilitario& u) {
    if (!noVinculada)
        return calculo::SistemaPerdidaAplica(T(c, 20), T(c, 21), T(c, 4), vigencia, ejercicio, u);
    // Annex 0: a loss without prior losses.
    const auto decimales = [](const QString& t) {
        // A blank counts as zero without being formatted. Other texts are rounded to two decimals,
        // and the result is only compared with zero, so its sign has no effect.
        return Blanco(t) ? 0.0 : texto::Val(texto::Format(QVariant(t), "###########0.00"));
    };
    const bool perdida = !Blanco(T(c, 20)) && decimales(T(c, 20)) != 0;
    const bool anteriores = !Blanco(T(c, 21)) && decimales(T(c, 21)) != 0;
    // A loss of 300 with 21 blank or zero gives true; the same loss with 100 in 21 gives false, as
    // does having no loss.
    return perdida && !anteriores;
}

}  // namespace detalles::sector::anexo
