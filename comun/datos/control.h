#pragma once
// Row control value (cNumero): six digits computed from the other columns of
// a row just before it is stored. Every program that computes or compares
// the value uses this one routine and its one weight table.
//
//   characters 1-3: the columns 0 .. n-1 added as numbers (a column whose text
//                   is not a number adds 0), rounded half away from zero; the
//                   last three digits of its absolute value.
//   characters 4-6: for the columns n .. second-to-last, every character's
//                   Windows-1252 code times the weight of its 1-based position
//                   p in the column's text, PesosControl[(p - 1) % 10]; the
//                   last three digits of the sum.
//
// The last column (cNumero itself) is never read. A column's text: numbers in
// plain decimal notation, dates (QDate, or the stored "yyyy-MM-dd" text,
// with or without a time) as "yyyymmdd", other text trimmed of blanks, NULL
// and everything else "".
#include <QVariantList>

#include "comun/datos/datos.h"

namespace datos {

inline constexpr int PesosControl[10] = {3, 7, 11, 13, 17, 19, 23, 29, 31, 37};

// The value for the row on which the recordset stands (it is only read).
// Throws ErrorBase(ErrCampoNoExiste) when there is no current row or n is
// greater than the number of columns.
QString CalculaControl(const Recordset& rs, int n);
// The same for a row given as its column values in table order, cNumero last.
QString CalculaControl(const QVariantList& fila, int n);

// The same inside a statement, over the values of the row it writes:
// calculacontrol(n, column 1, ..., the column before cNumero), registered on
// every connection the layer opens.
void RegistraCalculaControl(sqlite3* db);

}  // namespace datos
