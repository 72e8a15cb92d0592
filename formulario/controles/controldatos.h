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
// - Refresh() runs the query and reads all its rows (a snapshot); bound grids
//   show the new rows at once. The current row is the first, none when there
//   are no rows. A failing query throws datos::ErrorBase and leaves the rows
//   as they were (no caller of the system traps it: the error goes up).
// - The recordset: RecordCount, Eof/Bof, AbsolutePosition (0-based, -1 with
//   no current row; setting it moves the current row, as do the Move
//   methods), Valor/Texto of a column of the current row by name or number.
//   Moves raise Reposicionado so that bound grids follow. The cursor is the
//   datos::Recordset's own: the control keeps no position of its own.
#include <QObject>
#include <functional>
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

    int RecordCount() const { return rs_.cuenta(); }
    bool Eof() const { return rs_.vacio() || rs_.eof(); }
    bool Bof() const { return rs_.bof(); }
    int AbsolutePosition() const { return (Eof() || Bof()) ? -1 : rs_.posicion(); }
    void setAbsolutePosition(int fila);
    void MoveFirst() { mueve(0); }
    void MoveLast() { mueve(rs_.cuenta() - 1); }
    void MoveNext() { mueve(rs_.posicion() + 1); }
    void MovePrevious() { mueve(rs_.posicion() - 1); }

    // The current row's value; throws datos::ErrorBase (ErrCampoNoExiste)
    // for an unknown column or when there is no current row.
    QVariant Valor(const QString& columna) const { return rs_.valor(columna); }
    QVariant Valor(int columna) const { return rs_.valor(columna); }
    QString Texto(const QString& columna) const { return rs_.texto(columna); }

    // The rows read by the last Refresh.
    const datos::Recordset& Recordset() const { return rs_; }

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
    datos::Base& base();
    void mueve(int fila);

    QString sql_;
    datos::Parametros parametros_;
    QString ruta_;
    datos::Base* externa_ = nullptr;
    std::unique_ptr<datos::Base> propia_;
    datos::Recordset rs_;
    bool refrescado_ = false;
    bool enabled_ = true;
    bool visible_ = false;
};

}  // namespace controles
