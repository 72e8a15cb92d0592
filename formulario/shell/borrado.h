#pragma once
// Deleting a whole declaration, stored or sent: its rows go from every
// stored (or history) table of the schema that carries the declaration key,
// in one transaction. The lists' own order comes first, then the other
// tables of the schema, so that no orphan row comes back in a later
// declaration of the same taxpayer and period. Working tables are never
// touched.
#include <QString>
#include <QStringList>

namespace datos {
class Base;
}

namespace borrado {

// The tables a deletion goes through, in order.
QStringList TablasDeclaracion();  // stored tables
QStringList TablasEnvio();        // history twins

// Deletes the declaration (tip_doc_d 6, the taxpayer number as given, the
// period and the form code; with a correlative, the sending of that correl
// from the history tables). False when a statement failed: everything is
// rolled back and the failure is shown once, in the runner's form.
bool BorraDeclaracion(datos::Base& base, const QString& ruc, const QString& periodo,
                      const QString& formulario);
bool BorraEnvio(datos::Base& base, const QString& ruc, const QString& periodo,
                const QString& formulario, const QString& correl);

}  // namespace borrado
