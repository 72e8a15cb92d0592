#include "formulario/declaracion/logica/vigencia.h"

#include <sqlite3.h>

namespace declaracion {

Sello Sello::De(datos::Base& base) {
    Sello s;
    s.conexion = base.nativo();
    s.escritas = sqlite3_total_changes64(base.nativo());
    datos::Lectura l(base, QStringLiteral("PRAGMA data_version"));
    if (l.siguiente()) s.version = l.valor(0).toLongLong();
    return s;
}

}  // namespace declaracion
