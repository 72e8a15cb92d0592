#pragma once
// Restoring a sent declaration as the stored declaration of its period: the
// history rows of one sending (its correlative) replace the stored rows of
// every table that the send-table configuration lists, in one transaction.
// The working tables and the history rows are left alone.
#include <QString>
#include <QStringList>

namespace datos {
class Base;
}

namespace recuperar {

// The stored tables of the form that envio_t lists (the CONTROL row left
// out), as the schema names them; a listed name that is no stored table with
// a history twin goes to omitidas instead.
QStringList TablasEnvio(datos::Base& base, const QString& formulario, QStringList* omitidas);

// Copies the sending (taxpayer number, period and correlative as given) over
// the stored declaration. When one exists it first asks "Periodo destino ya
// tiene una declaración activa. ¿Desea sobreescribirla?" (Yes the default).
// The restored header gets estado 9; correl, the header's control value and
// the columns the stored table lacks are not copied. A sending without its
// HCAB row is refused with "No existe el envío a recuperar." before anything
// is deleted. False when the user declined, the sending was not there or the
// restore failed (rolled back and reported once); names of envio_t that were
// skipped are reported after the commit.
bool RecuperaDeclaracion(datos::Base& base, const QString& formulario, const QString& ruc,
                         const QString& periodo, const QString& correl);

}  // namespace recuperar
