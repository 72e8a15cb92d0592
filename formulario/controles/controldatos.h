#pragma once
// ControlDatos: the toolkit's data control, the source of a bound grid.
//
// - RecordSource: the query (a SELECT). Values from users, files or the
//   configuration go in as bound parameters (setRecordSource's second
//   argument), never inside the text.
// - The database: setBase(a datos::Base) or DatabaseName (a file path). A
//   path naming the program's open database (the connection the provider
//   installed with InstalaProveedorBase gives) uses that connection; any
//   other path opens its own, kept until the name changes.
// - Refresh() runs the query: it takes its columns and counts its rows,
//   which are read a block at a time (kFilasBloque rows) by position when
//   first needed (a grid painting them, a move, a value) by the same query on
//   the same database, so that a record source binds without reading its
//   rows and a grid never shown reads none. A block shows the rows as the
//   table has them when it is read (every caller refreshes after changing
//   the rows). A query that cannot be read by blocks (one with its own LIMIT)
//   is read whole at once (a snapshot). The count of a plain SELECT leaves
//   out its closing ORDER BY, which changes no count.
//   Bound grids show the new rows at once. The current row is the first,
//   none when there are no rows. A failing query throws datos::ErrorBase and
//   leaves the rows as they were (no caller of the system traps it: the
//   error goes up).
// - The recordset: RecordCount, Eof/Bof, AbsolutePosition (0-based, -1 with
//   no current row; setting it moves the current row, as do the Move
//   methods), Valor/Texto of a column of the current row by name or number.
//   Moves raise Reposicionado so that bound grids follow.
#include <QObject>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "comun/datos/datos.h"

namespace controles {

// The program's open connection, nullptr while none is open. The shell
// installs it at start-up; without one every path opens its own.
using ProveedorBase = std::function<datos::Base*()>;
void InstalaProveedorBase(ProveedorBase proveedor);

class ControlDatos : public QObject {
    Q_OBJECT
public:
    explicit ControlDatos(QObject* parent = nullptr, const QString& nombre = QString());
    ~ControlDatos() override;

    QString RecordSource() const { return sql_; }
    void setRecordSource(const QString& sql, const datos::Parametros& p = {});
    const datos::Parametros& Parametros() const { return parametros_; }

    QString DatabaseName() const { return ruta_; }
    void setDatabaseName(const QString& ruta);
    // A database held by the caller (it outlives this control).
    void setBase(datos::Base* base);

    void Refresh();
    bool Refrescado() const { return refrescado_; }
    // Lets the rows go without running the query again (a closing window's
    // controls); bound grids show no rows.
    void Libera();

    // Rows read at once by Refresh and by each later read.
    static constexpr int kFilasBloque = 16;

    int RecordCount() const { return cuenta_; }
    bool Eof() const { return cuenta_ == 0 || fila_ >= cuenta_; }
    bool Bof() const { return fila_ < 0 || cuenta_ == 0; }
    int AbsolutePosition() const { return (Eof() || Bof()) ? -1 : fila_; }
    void setAbsolutePosition(int fila);
    void MoveFirst() { mueve(0); }
    void MoveLast() { mueve(cuenta_ - 1); }
    void MoveNext() { mueve(fila_ + 1); }
    void MovePrevious() { mueve(fila_ - 1); }

    // The current row's value; throws datos::ErrorBase (ErrCampoNoExiste)
    // for an unknown column or when there is no current row.
    QVariant Valor(const QString& columna) const;
    QVariant Valor(int columna) const;
    QString Texto(const QString& columna) const { return datos::TextoDe(Valor(columna)); }

    // The record source's columns as the last Refresh read them.
    const QStringList& NombresColumnas() const { return nombres_; }
    // A column's index without regard to case; -1 when absent.
    int IndiceColumna(const QString& nombre) const;
    // The value at a row and column index: null outside the rows.
    QVariant ValorEn(int fila, int columna) const;

    // Every row of the last Refresh's query, read whole (the rows not read
    // yet are read now), its cursor on the current row.
    const datos::Recordset& Recordset() const;
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v) { enabled_ = v; }
    bool Visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

signals:
    // After each Refresh (bound grids rebuild their rows).
    void Refrescada();
    // The current row moved (AbsolutePosition, -1 for none).
    void Reposicionado(int fila);

private:
    // Where the last Refresh read from: later blocks use the same query on
    // the same database, whatever the record source and database are now.
    struct Lectura {
        QString sql;
        datos::Parametros parametros;
        QString ventana;  // the query by blocks; empty when read whole
        QString ruta;
        datos::Base* externa = nullptr;
        std::shared_ptr<datos::Base> propia;
    };

    datos::Base& base();
    datos::Base& baseDe(Lectura& l) const;
    void mueve(int fila);
    const QVariantList* filaEn(int fila) const;

    QString sql_;
    datos::Parametros parametros_;
    QString ruta_;
    datos::Base* externa_ = nullptr;
    std::shared_ptr<datos::Base> propia_;
    mutable Lectura lectura_;
    QStringList nombres_;
    mutable std::map<int, std::vector<QVariantList>> bloques_;  // by block number
    int filasBloque_ = kFilasBloque;
    int cuenta_ = 0;
    int fila_ = 0;
    mutable datos::Recordset todo_;
    bool refrescado_ = false;
    bool enabled_ = true;
    bool visible_ = false;
};

}  // namespace controles
