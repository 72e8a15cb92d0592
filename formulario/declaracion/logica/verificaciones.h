#pragma once
// Cross-checks of a stored declaration: boxes 128, 103 and 105 against the
// detail behind them (monthly payments in ACTA, additions and deductions by
// annex in FKYAADICDEDUC, credits in FKZECREDITOS). They read the stored
// tables, never the working copies: they judge the declaration as last saved.
// Every value reaches the queries as a bound parameter; table and column
// names only from the schema.
#include <QString>
#include <QVariant>

namespace datos {
class Base;
}

namespace declaracion {

// One stored box of a declaration (HDET with the correlative when
// desdeHistorico): i_valor as read (null when null), or "0" when the row
// does not exist. The taxpayer number is used unchanged. Errors reach the caller.
QVariant ValorCasilla(datos::Base& base, const QString& casilla, const QString& ruc,
                      const QString& periodo, const QString& formulario, bool desdeHistorico,
                      const QString& correlativo);

// The DET row's i_valor as text, or "" when the row does not exist.
QString ValorCasillaSemana(datos::Base& base, const QString& casilla, const QString& tipoDoc,
                           const QString& ruc, const QString& periodo, const QString& formulario);

// Sum of the six amounts of the matching ACTA rows, and their number.
double TotalActa(datos::Base& base, const QString& tipoDoc, const QString& ruc,
                 const QString& periodo, const QString& formulario, const QString& tipoAsistente);
long CuentaActa(datos::Base& base, const QString& tipoDoc, const QString& ruc,
                const QString& periodo, const QString& formulario, const QString& tipoAsistente);

// Sum of a detail column's numeric values over the declaration's rows whose
// column holds a value and whose annex (FKYAADICDEDUC) or box (any other
// table) is the key; 0 when none. The table and the column must be the schema's.
double SumaDetalle(datos::Base& base, const QString& tipoDoc, const QString& ruc,
                   const QString& periodo, const QString& formulario, const QString& tabla,
                   const QString& columna, const QString& clave);

// "" when box 103 or 105 agrees with its detail and credits, else the text
// "El valor de la casilla <C> no coincide con el detalle.". Throws when the
// box holds no number or a query fails.
QString VerificaCasillaCreditos(datos::Base& base, const QString& casilla, const QString& tipoDoc,
                                const QString& ruc, const QString& periodo,
                                const QString& formulario, const QString& tabla,
                                const QString& columna);

// The three checks (128, 103, 105) for the taxpayer's stored declaration of
// the period and form; a critical box for each failed one. A check that
// cannot be evaluated counts as failed.
bool VerificaDetalles(datos::Base& base, const QString& ruc, const QString& ejercicio,
                      const QString& formulario);

}  // namespace declaracion
