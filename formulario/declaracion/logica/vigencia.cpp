/*
 * Builds the database stamp from SQLite's own change counters.
 */
#include "formulario/declaracion/logica/vigencia.h"

#include <sqlite3.h>

namespace declaracion {

Sello Sello::De(datos::Base& base) {
    Sello s;
    s.conexion = base.nativo();
    s.escritas = Escritas(base);
    datos::Lectura l(base, QStringLiteral("PRAGMA data_version"));
    if (l.siguiente()) s.version = l.valor(0).toLongLong();
    return s;
}

qint64 Sello::Escritas(datos::Base& base) { return sqlite3_total_changes64(base.nativo()); }

}  // namespace declaracion
