#pragma once
// The header guarantee of the assistants that write a new declaration's rows
// before the declaration form has saved it (the annexes of additions and
// deductions, the loss compensation, payments on account and retentions
// assistants): the declaration's CAB row must exist for those rows to belong
// to something. No widget; errors of the database reach the caller.
#include <QString>

namespace datos {
class Base;
}

namespace declaracion {

// With opening mode 0 (a declaration not stored yet) adds the CAB row of the
// key (TIP_DOC_D 6, DOC_ID_D the taxpayer without surrounding blanks, PERIODO
// and FORMULARIO) when the key has none: those four columns and cNumero "0",
// the others without a value. A row already there is never touched: its
// cNumero set back to "0" would make the form's cancel take an earlier save
// for a declaration never saved and delete it. Any other mode writes nothing.
// True when the row was added.
bool AseguraCabecera(datos::Base& base, short modoApertura, const QString& ruc,
                     const QString& periodo, const QString& formulario);

}  // namespace declaracion
