#pragma once
// The schema work of dbinstall: the form's tables from comun/esquema, each
// created when it is missing, the donation-key migration, the re-creation of
// TMPACTA and the re-keying of the suite's ACTA and HACTA.
#include <QString>
#include <QStringList>
#include <functional>

#include "Inserta/ejecutor.h"

namespace inserta {

// True when the database has a table of that name, compared without regard
// to case; a table created earlier in the run is seen.
bool ExisteTabla(Ejecutor& e, const QString& nombre);

// The four schema procedures, in the order the update run calls them. Each
// table is tested and created by itself, so that a lost twin comes back.
void CreaTablasKZI(Ejecutor& e);
void CreaTablasKZE(Ejecutor& e);
void CreaTablasKZA(Ejecutor& e);
void CreaTablasKXE(Ejecutor& e);
// The indexes beyond the keys (esquema::sqlIndices), each created when it is
// missing.
void CreaIndices(Ejecutor& e);

// The old letter codes of the donation register become the present ones.
// Only rows of form "0KZO" that still carry a code that changes (D, A, B1,
// B2, C) are touched; "B" and "E" rows and converted rows stay as they are,
// so a second run changes nothing. Returns the rows converted.
int CorrigeDatos(datos::Base& base, const QString& tabla);
// Rows that CorrigeDatos would convert.
int DonacionesPorCorregir(datos::Base& base, const QString& tabla);

// Gives an existing table the primary key PK_<tabla> on the given columns.
// SQLite cannot add or drop a key, so the table is rebuilt (copied, dropped,
// created with the key, filled) inside one savepoint; `corrige`, when given,
// converts the rows on the way. Nothing is done when the key is right already
// and there is nothing to convert. Rows that would share a key leave the
// table as it was; the table and its repeated keys are reported and counted.
// True when the table has the key afterwards.
using Correccion = std::function<void(datos::Base&, const QString& tablaCopia)>;
bool ReclaveTabla(Ejecutor& e, const QString& tabla, const QStringList& clave,
                  const Correccion& corrige = {});

// Field properties. SQLite text columns accept the empty text and its
// columns are not required unless declared so; the schema declares neither,
// so there is nothing to relax: both leave the table unchanged. They are
// kept so that the update run calls them in its order.
void AjustaCampos(Ejecutor& e, const QString& tabla);
void AjustaCamposDesde(Ejecutor& e, const QString& tabla, int desde, int menos);

}  // namespace inserta
