/*
 * Compares the trial balance in TMPFKZABALANCE with the declaration's boxes and builds the
 * warnings for what does not agree. CalculaSaldos walks the table of Pruebas and Falla judges each
 * row: Suma adds one column over the row's accounts, SumaActivo supplies the fixed-asset side
 * where the row asks for it, and the row's Compara decides. A sum that finds no rows lets the
 * check pass. One failure returns its own message, while several are joined by AvisoCombinado and,
 * when long, cut in two by PartesAviso.
 */
#include "formulario/declaracion/logica/balance/cruce.h"

#include <cmath>
#include <optional>
#include <vector>

#include "comun/texto/texto.h"

namespace balance {

namespace {

// The first three fail on a difference in either direction, the last two in one direction only.
enum class Compara {
    Caja,      // the sum differs from the box
    Activo,    // the sum differs from the box's fixed-asset movement rows
    Absoluta,  // the sum differs from the box's absolute value
    Donacion,  // the box (not blank) is greater than the sum
    Multas,    // the stored box is less than the sum
};

// One check as data. The casilla picks the declared box and, for Activo, also filters the movement
// rows. Column names go into the SQL text as they are, so they must be literal column names. An
// empty devoluciones means nothing is subtracted. The aviso is shown when this check fails alone,
// the item when it is listed with others.
struct Prueba {
    int casilla;
    std::vector<const char*> cuentas;
    const char* columna;  // summed over the accounts
    Compara compara;
    const char* columnaActivo;              // FKXEMOV_IME column (Activo)
    std::vector<const char*> devoluciones;  // subtracted, over result_nat_p
    const char* aviso;
    const char* item;
};

// The account lists of boxes 380, 381 and 382 are named because two rows each use them: the
// initial-balance and the closing-balance check must add the same accounts.
const std::vector<const char*> k380 = {"31111", "31112", "31113", "31121", "31122",
                                       "31123", "31211", "31212", "31213", "31214"};
const std::vector<const char*> k381 = {"3211", "3212", "3221", "3222", "3223",
                                       "3224", "3225", "3226", "3227"};
const std::vector<const char*> k382 = {
    "33111", "33112", "33211", "33212", "33213", "33221", "33222", "33223", "33231", "33232",
    "33233", "33241", "33242", "33243", "33311", "33312", "33313", "33411", "33412", "33421",
    "33422", "33511", "33512", "33521", "33522", "33611", "33612", "33621", "33622", "33631",
    "33632", "33691", "33692", "33711", "33712", "33721", "33722", "3381",  "3382",  "3383",
    "3386",  "3387",  "3391",  "3392",  "3393",  "3394",  "33971", "33981", "33982", "3399"};

const std::vector<Prueba>& Pruebas() {
    // Built once, at the first call. The order of the rows is the order in which the failures are
    // listed to the user. Boxes 380, 381 and 382 have two rows each, so one box can appear twice
    // in a warning.
    static const std::vector<Prueba> p = {
        {368,
         {"20111", "20112", "202", "2031", "2032", "204", "208"},
         "cuenta_bal_a",
         Compara::Caja,
         "",
         {},
         "Sr. Contribuyente, la sumatoria de las divisionarias de mercaderías del balance de "
         "comprobación no pueden ser diferentes al importe de la casilla 368. Por favor verificar "
         "esta información para evitar inconsistencias",
         "368 Información de mercaderías-Detalle del Activo del Estado Financiero-Balance de "
         "Situación financiera"},
        {380,
         k380,
         "saldos_ini_d",
         Compara::Activo,
         "saldoini",
         {},
         "Sr. Contribuyente, el importe de la sumatoria de saldos iniciales declarados en el "
         "asistente de la casilla 380, es diferente  a los importes de las divisionarias de "
         "inversiones inmobiliarias del balance de comprobación. Por favor verificar esta "
         "información para evitar inconsistencias.",
         "380 Información del saldo inicial de Inversiones Inmobiliarias-Detalle del Activo del "
         "Estado Financiero-Balance de Situación financiera"},
        {380,
         k380,
         "saldo_deudor",
         Compara::Activo,
         "saldofin",
         {},
         "Sr. Contribuyente, el importe de la sumatoria de saldos finales declarados en el "
         "asistente de la casilla 380, es diferente a los importes de las divisionarias de "
         "inversiones inmobiliarias del balance de comprobación. Por favor verificar esta "
         "información para evitar inconsistencias.",
         "380 Información del saldo final de Inversiones Inmobiliarias-Detalle del Activo del "
         "Estado Financiero-Balance de Situación financiera"},
        {381,
         k381,
         "saldos_ini_d",
         Compara::Activo,
         "saldoini",
         {},
         "Sr. Contribuyente, el importe de la sumatoria de saldos iniciales declarados en el "
         "asistente de la casilla 381, es diferente a los importes de las divisionarias de "
         "activos adquiridos en arrendamiento financiero del balance de comprobación. Por favor "
         "verificar esta información para evitar inconsistencias.",
         "381 Información del saldo inicial de Acti. adq. en arrendamiento finan.-Detalle del "
         "Activo del Estado Financiero-Balance de Situación financiera"},
        {381,
         k381,
         "saldo_deudor",
         Compara::Activo,
         "saldofin",
         {},
         "Sr. Contribuyente, el importe de la sumatoria de saldos finales declarados en el "
         "asistente de la casilla 381, es diferente a los importes de las divisionarias de "
         "activos adquiridos en arrendamiento financiero del balance de comprobación. Por favor "
         "verificar esta información para evitar inconsistencias.",
         "381 Información del saldo final de Acti. adq. en arrendamiento finan.-Detalle del "
         "Activo del Estado Financiero-Balance de Situación financiera"},
        {382,
         k382,
         "saldos_ini_d",
         Compara::Activo,
         "saldoini",
         {},
         "Sr. Contribuyente, el importe de la sumatoria de saldos iniciales declarados en el "
         "asistente de la casilla 382, es diferente a los importes de las divisionarias de "
         "inmueble, maquinaria y equipo del balance de comprobación. Por favor verificar esta "
         "información para evitar inconsistencias.",
         "382 Información del saldo inicial de Inmuebles, maquinaria y equipo-Detalle del Activo "
         "del Estado Financiero-Balance de Situación financiera"},
        {382,
         k382,
         "saldo_deudor",
         Compara::Activo,
         "saldofin",
         {},
         "Sr. Contribuyente, el importe de la sumatoria de saldos finales declarados en el "
         "asistente de la casilla 382, es diferente a los importes de las divisionarias de "
         "inmueble, maquinaria y equipo del balance de comprobación. Por favor verificar esta "
         "información para evitar inconsistencias",
         "382 Información del saldo final de Inmuebles, maquinaria y equipo-Detalle del Activo "
         "del Estado Financiero-Balance de Situación financiera"},
        {414,
         {"5011", "5012", "502"},
         "cuenta_bal_p",
         Compara::Caja,
         "",
         {},
         "Sr. Contribuyente, el importe de la casilla 414, es diferente a los importes de las "
         "divisionarias de capital del balance de comprobación. Por favor verificar esta "
         "información para evitar inconsistencias.",
         "414 Información de capital-Detalle del Patrimonio del Estado Financiero-Balance de "
         "Situación financiera"},
        {461,
         {"70111", "70112", "70121", "70122", "70131", "70132", "70141", "70142", "70151",
          "70152", "70211", "70212", "70221", "70222", "70231", "70232", "70241", "70242",
          "70251", "70252", "70311", "70312", "70321", "70322", "7041",  "7042"},
         "result_nat_g",
         Compara::Caja,
         "",
         {"70911", "70912", "70913", "70914", "70915", "70921", "70922", "70923",
          "70924", "70925", "70931", "70932", "70933", "70934", "70935", "70941",
          "70942", "70943", "70944", "70945", "70951", "70952", "70961", "70962"},
         "Sr. Contribuyente, el importe de la casilla 461 es diferente a las divisionarias de "
         "ventas netas e ingresos por servicios del balance de comprobación. Por favor verificar "
         "esta información para evitar inconsistencias",
         "461 Información de las Ventas netas o ingr. por servicios-Estado Financiero Ganancias y "
         "Pérdidas"},
        {462,
         {"7411", "7412"},
         "result_nat_p",
         Compara::Absoluta,
         "",
         {},
         "Sr. Contribuyente, la sumatoria de las divisionarias de descuentos, rebajas y "
         "bonificaciones concedidas del balance de comprobación, no pueden ser diferentes  al "
         "importe de la casilla 462. Por favor verificar esta información para evitar "
         "inconsistencias.",
         "462 Información de Des. rebajas y bonif. concedidas-Estado Financiero Ganancias y "
         "Pérdidas"},
        {227,
         {"6591"},
         "result_nat_p",
         Compara::Donacion,
         "",
         {},
         "Sr. Contribuyente, el importe de la divisionaria de donaciones del balance de "
         "comprobación es menor  al importe de la donación registrada en la casilla 227. Por "
         "favor verificar esta información para evitar inconsistencias.",
         "227 Importe de Donaciones registrado en la pestaña exonerac. y otros benef. De la "
         "pestaña de identificación."},
        {528,
         {"65921", "65922", "65929"},
         "result_nat_p",
         Compara::Multas,
         "",
         {},
         "Sr. Contribuyente, el importe de multas, recargos, intereses moratorios y sanciones del "
         "asistente de la casilla 103 es diferente al importe registrado por sanciones "
         "administrativas del balance de comprobación. Por favor verificar esta información para "
         "evitar inconsistencias.",
         "Casilla 103  Sanciones de Adiciones del Impuesto a la Renta y el Importe de multas, "
         "recargos, intereses moratorios y sanciones."},
    };
    return p;
}

// Sum of a column's values over the accounts; none when no row matches.
std::optional<double> Suma(datos::Base& base, const char* columna,
                           const std::vector<const char*>& cuentas) {
    // Each account adds one mark and one parameter in the same pass, which keeps the two in step:
    // "7411" and "7412" give IN (?, ?). The column cannot be a bound parameter, so it is placed in
    // the text.
    QStringList marcas;
    datos::Parametros p;
    for (const char* c : cuentas) {
        marcas << "?";
        p << QString::fromLatin1(c);
    }
    const QVariant v = base.escalar(QStringLiteral("SELECT sum(val(coalesce(%1, ''))) FROM "
                                                   "TMPFKZABALANCE WHERE codigo IN (%2)")
                                        .arg(QLatin1String(columna), marcas.join(", ")),
                                    p);
    // SQL's sum over no rows is NULL, which is kept apart from 0: accounts that are present but
    // add up to zero must still be compared. The coalesce hands a NULL amount to val as an empty
    // text.
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

std::optional<double> SumaActivo(datos::Base& base, const DatosCruce& d, const char* columna,
                                 int casilla) {
    // The parameters follow the order of the question marks: taxpayer, year, form, box. The box
    // number is passed as text.
    const QVariant v = base.escalar(
        QStringLiteral("SELECT sum(val(coalesce(%1, ''))) FROM FKXEMOV_IME WHERE TIP_DOC_D = 6 "
                       "AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ? AND CASILLA = ?")
            .arg(QLatin1String(columna)),
        {d.ruc, d.ejercicio, d.formulario, QString::number(casilla)});
    // No movement rows for this box gives no value, and the caller then has nothing to compare.
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

// True when the check fails.
bool Falla(datos::Base& base, const DatosCruce& d, const Prueba& p) {
    // Tested before any query. A 227 holding only blanks skips the donation check, whereas a typed
    // "0" goes on to the comparison.
    if (p.compara == Compara::Donacion && texto::Trim(d.texto227).isEmpty()) return false;
    std::optional<double> suma = Suma(base, p.columna, p.cuentas);
    if (!p.devoluciones.empty()) {
        const std::optional<double> menos = Suma(base, "result_nat_p", p.devoluciones);
        // Sales of 1000 less returns of 200 leave 800 to compare with box 461. If either group of
        // accounts has no rows the result is empty, and the check passes below.
        suma = (suma && menos) ? std::optional<double>(*suma - *menos) : std::nullopt;
    }
    // Accounts that do not appear in the trial balance raise no warning, whatever the box holds.
    if (!suma) return false;
    switch (p.compara) {
        case Compara::Caja:
            // The doubles are compared exactly, with no tolerance: a sum of 1500.5 against a box
            // of 1500 fails.
            return *suma != d.casilla(p.casilla);
        case Compara::Activo: {
            const std::optional<double> activo = SumaActivo(base, d, p.columnaActivo, p.casilla);
            // Both sides must exist: a box without movement rows passes even when its accounts
            // carry amounts.
            return activo && *suma != *activo;
        }
        case Compara::Absoluta:
            // Only the box loses its sign: a box of -700 agrees with a sum of 700, but not with a
            // sum of -700.
            return *suma != std::fabs(d.casilla(p.casilla));
        case Compara::Donacion:
            // A box of 500 against accounts of 400 fails; accounts of 600 pass, since the books
            // may hold more than the box declares.
            return d.casilla(p.casilla) > *suma;
        case Compara::Multas:
            // Reads the stored value from the data, not casilla(528). Stored 100 against accounts
            // of 150 fails, and stored 200 passes.
            return d.almacenada528 < *suma;
    }
    // Every Compara value returns inside the switch; a new one without a case would end here and
    // never fail.
    return false;
}

}  // namespace

QString AvisoCombinado(const QStringList& items) {
    // The introduction and each item end in a line break and the closing sentence does not, so n
    // items give n + 1 breaks. PartesAviso counts those breaks to find its cut, so the layout must
    // not change alone.
    QString t = QString::fromUtf8(
                    "Sr. Contribuyente, existen diferencias entre la información reportada entre "
                    "las divisionarias correspondientes del balance de comprobación y las "
                    "siguientes casillas: ") +
                "\n";
    for (const QString& i : items) t += i + "\n";
    return t +
           QString::fromUtf8("Por favor verificar esta información para evitar inconsistencias.");
}

QStringList PartesAviso(const QString& combinado) {
    // Trimming serves only to measure: up to 1024 characters the text is returned whole, with its
    // outer blanks.
    if (texto::Trim(combinado).size() < 1025) return {combinado};
    int corte = -1;
    // Looks for the sixth line break, which ends the introduction and five items. With eight items
    // the second part holds the last three and the closing sentence. With fewer breaks the cut
    // falls after the last one found.
    for (int i = 0, n = 0; i < combinado.size() && n < 6; ++i)
        if (combinado[i] == u'\n') {
            corte = i;
            ++n;
        }
    // The break stays with the first part, so the two parts joined give back the whole text.
    return {combinado.left(corte + 1), combinado.mid(corte + 1)};
}

QStringList CalculaSaldos(datos::Base& base, const DatosCruce& d) {
    QStringList items;
    QString unico;
    for (const Prueba& p : Pruebas()) {
        if (!Falla(base, d, p)) continue;
        // Overwritten by each failure, so it holds the last one's message; it is used only when
        // there is exactly one, and then it is the right one.
        unico = QString::fromUtf8(p.aviso);
        items << QString::fromUtf8(p.item);
    }
    // An empty list tells the caller that no check failed.
    if (items.isEmpty()) return {};
    if (items.size() == 1) return {texto::Trim(unico)};
    // Several failures drop their own messages and show only their items, as one text or two, so
    // the caller must be ready to show more than one.
    return PartesAviso(AvisoCombinado(items));
}

}  // namespace balance
