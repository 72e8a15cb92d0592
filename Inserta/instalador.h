#pragma once
// dbinstall: start-up, connection and the update run.
#include <QString>
#include <memory>

#include "Inserta/ejecutor.h"

namespace inserta {

// The whole program: reads KOLPA.INI, refuses to run while declform runs,
// opens the database, runs the update and closes it. Returns the exit
// status: 0 only when every step succeeded; otherwise a closing summary
// goes to standard error. Messages go through the message service.
int Main();

// The database file: DBPath + DBName, or RutaSistema + DBName when DBPath
// is empty.
QString ArchivoBaseDatos(const QString& ruta);

// Opens DBPath + DBName, or RutaSistema + DBName when DBPath is empty. On
// failure shows the connection box and returns nullptr.
std::unique_ptr<datos::Base> AbreBaseDatos(const QString& ruta);

// The update run, in its order of steps: the schema (one transaction), the
// field properties, the chart of accounts, the countries, the parameter
// rows with the report catalogue and the send-table configuration. A step
// that stops with an error other than a statement's ends the run there.
void ActualizaTablas(Ejecutor& e, const QString& rutaSistema);

// Step 1 alone: the four schema procedures in one transaction. A statement
// failure undoes the whole step (the database stays as it was); a re-keying
// that finds repeated keys only leaves its own table as it was. True when
// the step was kept.
bool ActualizaEsquema(Ejecutor& e);

}  // namespace inserta
