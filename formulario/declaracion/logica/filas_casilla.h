#pragma once
// The one writer of a declaration's box rows: the stored rows in DET that the
// save writes and the working rows in TMPFKZEDET that the assistants leave.
// One row per box and key; an empty value writes nothing. No widget: the
// form, the box engine and the detail dialogs call it alike (the caller puts
// up the busy pointer). Errors of the database reach the caller.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace datos {
class Base;
}

namespace declaracion {

// Where a box row goes, and by which rules.
enum class DestinoCasilla {
    // DET: 29 boxes as entered (the telephone 028 among them), the rest
    // "###########0"; idcasilla "05" for 180 and 181; semana and estado left
    // alone.
    Declaracion,
    // TMPFKZEDET (the assistants' rows): "##0.#0" for 702, 713 (a date) as
    // entered, "###########0" for every other box; idcasilla "01"; estado 0, and semana 0 on a new
    // row.
    Trabajo,
};

// True for the boxes stored as entered; compared as text ("015", not "15").
bool CasillaComoIngresada(const QString& casilla);
// i_valor as the writer stores it.
QString ValorFilaCasilla(const QString& casilla, const QString& valor,
                         DestinoCasilla destino = DestinoCasilla::Declaracion);

// Adds the box's row or edits the one it has (keeping its key columns), then
// its cNumero over the table's control columns. The taxpayer number and the
// period are trimmed of blanks. False, with nothing read or written, when the
// value is empty (texto::ValorVacio).
bool GrabaCasilla(datos::Base& base, const QString& casilla, const QString& valor,
                  const QVariant& ruc, const QVariant& periodo, const QString& formulario,
                  DestinoCasilla destino = DestinoCasilla::Declaracion);

// Box rows kept and written together, a thousand to a statement: the same
// rows as GrabaCasilla writing them one by one in the order given (a later
// value of a box edits the row the earlier one left). Each statement fails or
// writes whole; the save writes through it inside its all-or-nothing
// operation.
class LoteCasillas {
public:
    explicit LoteCasillas(DestinoCasilla destino = DestinoCasilla::Declaracion)
        : destino_(destino) {}
    // False, with nothing kept, when the value is empty (texto::ValorVacio).
    bool pon(const QString& casilla, const QString& valor);
    bool vacio() const { return casillas_.isEmpty(); }
    // Writes the kept rows of the declaration and forgets them.
    void graba(datos::Base& base, const QVariant& ruc, const QVariant& periodo,
               const QString& formulario);

private:
    DestinoCasilla destino_;
    QStringList casillas_, valores_;  // as given
};

// A range of box numbers, bounds included.
struct RangoCasillas {
    int desde, hasta;
};

// Deletes the declaration's DET rows whose box number, val(CASILLA), lies in
// one of the ranges or, with `fuera`, in none of them. Each row's number is
// worked out once when keeping; when deleting, once for a row outside the
// ranges' whole span.
void BorraCasillasDeRangos(datos::Base& base, const QVariant& ruc, const QVariant& periodo,
                           const QString& formulario, const std::vector<RangoCasillas>& rangos,
                           bool fuera = false);

// The box that the form's parameter row '856' names (characters 20-22 of
// Funcion) receives the version date (characters 5-14), as entered. No row,
// or blanks where the box goes, write nothing.
void GrabaCasillasParam(datos::Base& base, const QString& clave, const QString& ruc,
                        const QString& periodo, const QString& formulario);
// The same row kept in a batch.
void GrabaCasillasParam(datos::Base& base, const QString& clave, LoteCasillas& lote);
// That row as (box, value); none when nothing goes.
std::optional<std::pair<QString, QString>> CasillaParam(datos::Base& base, const QString& clave);

// The stored number of one box of a declaration: the last row read, 0 when
// there is none or its i_valor is null.
double ObtengoCasilla(datos::Base& base, const QString& casilla, const QString& ruc,
                      const QString& periodo, const QString& formulario);

}  // namespace declaracion
