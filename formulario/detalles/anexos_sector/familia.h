#pragma once
// The per-block assistants of the sector annexes (a hydrocarbon block or a
// mining concession): a column of amount boxes, a total that follows every
// change, Aceptar and Cancelar. What they share without a window: the three
// forms of a box's text, the total, and the one row per block of their
// working table, found by the declaration key and num_conc_lote alone (the
// save of the declaration renumbers nro_anexo per table, so the annex number
// cannot find it). nro_anexo is written when the row is added; key columns
// are written on insert only.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "comun/datos/fila.h"

namespace datos {
class Base;
}

namespace detalles::sector {

// Amounts are read and written as decimal text (esquema::LeeImporte), never
// through a double; a text that is no amount keeps the reading through
// texto::Format (Aceptar refuses such a box).
//
// A stored amount as a box shows it when loaded: the absolute value
// "#####,###,###,##0"; "" for a null or empty value.
QString Cargada(const QVariant& v);
// A box's text as stored: the whole amount ("###########0", "1,250" "1250",
// "(400)" "-400"), "" for an empty box.
QString Guardada(const QString& caja);
// A box's amount: its text reformatted "#########0" read as a number (0 when
// empty).
double Numero(const QString& caja);
// The total of the counted texts as the boxes show it ("1,250"), summed
// whole and exact; "" when every one of them is empty.
QString Total(const std::vector<QString>& textos, const QString& mascara);

// One per-block working table.
struct Almacen {
    QString tabla;  // "TMPFKXODISLEG"
    QString total;  // its total column
    bool cnumero;   // a row control column after the total ("000000")
};
const Almacen& Distribucion();  // TMPFKXODISLEG
const Almacen& OtrosGastos();   // TMPFKZAOTRGAS
const Almacen& Adiciones();     // TMPFKYIADMINH
const Almacen& Deducciones();   // TMPFKYIDEMINH

// The item columns by position: the seventh up to the one before the total.
QStringList Items(datos::Base& base, const Almacen& a);

// The block's row (the first, should the number be stored twice).
std::optional<datos::Fila> Lee(datos::Base& base, const Almacen& a, const QString& ruc,
                               const QString& numero);
// Writes the row: items by position, the total, cnumero; adds it with the
// key (nro_anexo the trimmed annex number) when the number has none.
void Escribe(datos::Base& base, const Almacen& a, const QString& ruc, const QString& nroAnexo,
             const QString& numero, const QStringList& items, const QString& total);
// Sets the given columns of the block's row, adding it with the key when
// the number has none.
void Actualiza(datos::Base& base, const Almacen& a, const QString& ruc, const QString& nroAnexo,
               const QString& numero, const datos::Fila& valores);
// Deletes the block's rows (by the number alone).
void Borra(datos::Base& base, const Almacen& a, const QString& ruc, const QString& numero);

// The detail rows a new block or concession left without its record: the
// number's rows in the four per-block tables and in TMPFKXUOTRAS, deleted
// in one operation unless a hydrocarbon or mining record of the
// declaration holds that number (a block and a concession with one number
// share rows). True when they were deleted.
bool BorraHuerfanos(datos::Base& base, const QString& ruc, const QString& numero);

}  // namespace detalles::sector
