#pragma once
// What the line assistants of the annexes compute and store, without a
// window: a line's amount from its two bases, the legal limit of the
// representation and recreational expenses, the monthly bases' total and
// average, and the rows of TMPFKYAADICDEDUC and TMPFKYUDETBAS as values in,
// rows out. Amounts are exact (texto::Moneda, and the stored forms decimal
// text); a half unit rounds away from zero. The statements run on the base given; errors reach the
// caller.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "comun/esquema/clave.h"
#include "comun/texto/montos.h"

namespace datos {
class Base;
}

namespace detalles::adiciones {

// A box's text as a whole amount: separators, a sign or brackets read, a
// fraction rounded half away from zero; an empty text or one that is no
// number reads as Val does (0 when it begins with none).
texto::Moneda Entero(const QString& t);
// A whole amount through a mask ("#,###,###,##0", "##########", ...).
QString Muestra(const texto::Moneda& m, const QString& mascara);
// The box's text rewritten through a mask after the whole reading; an empty
// (blank) text stays empty.
QString Reformatea(const QString& t, const QString& mascara);

// A box's text as stored: the whole amount read exactly ("1,234" "1234",
// "(5)" "-5", half away from zero), never through a double; with
// `ceroVacio` a zero stores empty; an empty (blank) text stays empty; a text
// that is no amount as Reformatea reads it ("#########0", "##########").
QString Guardado(const QString& t, bool ceroVacio = false);

// The line assistant's amount: both bases given, the absolute difference
// "#,###,###,##0"; one, that base plain ("#########0"); none, "".
QString CalcularMonto(const QString& baseContable, const QString& baseTributaria);

// Cancelar and the close box of a line assistant: the incoming line value as
// a plain whole number with its sign ("1,234" "1234", "-200" "-200"); a
// blank value gives "".
QString ValorAlCancelar(const QString& valorActual);

// The limit of 0.5 % of the income and 40 UIT, and what follows from it, as
// the boxes show it. Everything is empty when income and expense both are.
struct Limite {
    QString limite;          // "####,###,##0"
    QString exceso;          // "####,###,##0", "0" when within the limit
    QString baseContable;    // the expense, "###,###,###,##0"
    QString baseTributaria;  // |expense - shown excess|, "###,###,###,##0"
    QString adicion;         // the excess, "###,###,###,##0"
};
// Income and expense are taken as whole amounts; the limit is the smaller of
// income x 0.005 and 40 x UIT (a tie takes the income's), kept exact.
Limite CalculaLimite(const QString& ingreso, const QString& gasto, const QString& uit);

// The monthly bases: texts of the twelve months, January first.
using Meses = std::array<QString, 12>;
// Whether every month is blank.
bool MesesEnBlanco(const Meses& meses);
// The absolute sum of the months, "#,###,###,##0".
QString TotalMeses(const Meses& meses);
// The average of the months whose amount is not zero (of the absolute sum)
// and twelve times that rounded average; both "0" when no month counts.
struct Promedio {
    QString promedio;  // "#,###,###,##0"
    QString anual;     // "#,###,###,##0"
};
Promedio Promedios(const Meses& meses);

// ---------------------------------------------------------------- rows
// The key of the open declaration's working rows (no correlative).
esquema::ClaveDeclaracion ClaveDe(const QString& ruc, const QString& periodo,
                                  const QString& formulario);

// The row of one annex line in TMPFKYAADICDEDUC (texts as stored).
struct Linea {
    QString tipo, baseContable, baseTributaria, monto;
};
std::optional<Linea> CargaLinea(datos::Base& base, const esquema::ClaveDeclaracion& clave,
                                const QString& anexo, const QString& casilla);
// Stores the line from its boxes' texts: an empty amount deletes the row;
// otherwise the row is added or rewritten with the kind, the bases plain
// (Guardado, an empty box stored empty), the amount as digits only (zero
// stored empty) and cnumero "0".
void GrabaLinea(datos::Base& base, const esquema::ClaveDeclaracion& clave, const QString& anexo,
                const QString& casilla, const QString& tipo, const QString& baseContable,
                const QString& baseTributaria, const QString& monto);

// The monthly rows of a line or box (cas_adi, cas_det) in TMPFKYUDETBAS.
struct Bases {
    QString casAdi, casDet, tipo;
};
// Months 1 to 12 (and 13, 14: the average and the annual total) of that
// kind, by month number (index 0 unused; a missing row reads "").
std::array<QString, 15> CargaBasesMes(datos::Base& base, const esquema::ClaveDeclaracion& clave,
                                      const Bases& b, int filas);
// Writes the months (and with `promedio` rows 13 and 14): each month's row
// is found by its month whatever its kind and takes the kind given; a blank
// month writes nothing. Twelve blank months instead delete the rows of that
// annex, box and kind, and nothing else is written.
void GrabaBasesMes(datos::Base& base, const esquema::ClaveDeclaracion& clave, const Bases& b,
                   const Meses& meses, const std::optional<Promedio>& promedio = std::nullopt);
// Deletes the line's monthly rows of every kind but `tipo` (rows without a
// kind included).
void BorraBasesDeOtroTipo(datos::Base& base, const esquema::ClaveDeclaracion& clave,
                          const Bases& b);
// Gives the line's monthly rows (semana 0) the kind `b.tipo`.
void RetipaBases(datos::Base& base, const esquema::ClaveDeclaracion& clave, const Bases& b);
// The sum of the months of those rows, as loaded (the monthly bases'
// opening sum).
texto::Moneda SumaMeses(const std::array<QString, 15>& filas);

}  // namespace detalles::adiciones
