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

// Opens DBPath + DBName, or RutaSistema + DBName when DBPath is empty. A
// file that is empty or holds none of the suite's core tables, or whose
// pages are damaged, is refused before any change. On failure shows the connection box and returns
// nullptr.
std::unique_ptr<datos::Base> AbreBaseDatos(const QString& ruta);

// The update run, in its order of steps: the schema, the field properties,
// the chart of accounts, the countries, the parameter rows with the report
// catalogue and the send-table configuration. The run is one transaction:
// a failed statement, a read error or a failed commit ends it and undoes
// all of it; what is only reported (a refused send-table line, a missing
// send-table file, a re-keying refused for repeated keys) lets the rest
// commit. True when the run was kept.
bool ActualizaTablas(Ejecutor& e, const QString& rutaSistema);

// Step 1 alone: the four schema procedures and the indexes in one transaction (a savepoint
// inside the run's). A statement failure undoes the whole step; a re-keying
// that finds repeated keys only leaves its own table as it was. True when
// the step was kept.
bool ActualizaEsquema(Ejecutor& e);

}  // namespace inserta
