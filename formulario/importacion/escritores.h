#pragma once
// The writers of accepted lines, by mode: upserts by key (representation
// expenses, exports, collaboration contracts, the casilla detail), the
// numbered insert of rentals, the period replace of the assistants' monthly
// rows, and the 12 x 12 table of the fixed-asset annexes.
//
// Keys already in the working table (and the next rental correlative) are
// read once when the import starts; the import is the only writer while its
// transaction is open, so no line scans the table again.
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

#include "formulario/importacion/lineas.h"

namespace datos {
class Base;
}

namespace importacion {

// Rows and columns 1 to 12 (index 0 unused).
using TablaValores = std::array<std::array<QString, 13>, 13>;

// The declaration the rows belong to.
struct Dueno {
    QString ruc;
    QString ejercicio;
    QString formulario;
    QString casilla;  // the casilla detail's Casilla
};

enum class TipoEscritor {
    Gastos,          // "3"  TMPFKYUGASREP
    Exportaciones,   // "5"  TMPFKZAEXPORTA
    Activos,         // "6", "7" the table of imported values
    Pagos,           // "8", "9", "10" TMPACTA
    Alquileres,      // "11" TMPFKZAALQUILER
    Colaboracion,    // "12" TMPFKZACOLCAB and TMPFKZACOLDET
    CasillaDetalle,  // TMPFKXECASEF
    Socios,          // the partners, TMPFKXESOCIOS
};

class Escritor {
public:
    virtual ~Escritor() = default;
    // The line's key has a row (upserts only).
    virtual bool existe(const Campos& c) {
        (void)c;
        return false;
    }
    // Each accepted line is written right after its check (no limit asks
    // first): the check's question (existe) may add the line's row, which
    // the line's graba then does not add again.
    virtual void anadeAlPreguntar() {}
    // Writes one accepted line; throws datos::ErrorBase.
    virtual void graba(const Campos& c) = 0;
    // The values of the line that graba stores cut to their columns.
    virtual QList<Corte> cortes(const Campos& c) const {
        (void)c;
        return {};
    }
    // Why the next new row cannot be numbered (rentals: its correlative
    // past the column's range, the message the row editor gives); "" when
    // it can.
    virtual QString sinNumero() const { return {}; }
    // The key of the row graba writes for the line, as bound (upserts: the
    // first table's); empty for the others.
    virtual QVariantList clave(const Campos& c) const {
        (void)c;
        return {};
    }
    // The annexes' values (modes "6", "7"); nullptr for the others.
    virtual const TablaValores* valores() const { return nullptr; }
};

// Reads what the writer needs (keys, the last correlative); throws
// datos::ErrorBase. The annexes' table starts from `inicial`.
std::unique_ptr<Escritor> CreaEscritor(TipoEscritor tipo, const QString& modo, datos::Base& base,
                                       const Dueno& dueno, const TablaValores& inicial = {});

}  // namespace importacion
