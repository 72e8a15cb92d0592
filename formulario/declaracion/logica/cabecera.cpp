/*
 * Looks up the declaration's CAB row by its key and inserts one only in opening mode 0 and when
 * none is found.
 */
#include "formulario/declaracion/logica/cabecera.h"

#include "comun/datos/datos.h"
#include "comun/datos/fila.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/texto/texto.h"

namespace declaracion {

bool AseguraCabecera(datos::Base& base, short modoApertura, const QString& ruc,
                     const QString& periodo, const QString& formulario) {
    if (modoApertura != 0) return false;
    esquema::ClaveDeclaracion clave;
    // Trimmed before the key serves both the lookup and the insert; a padded ruc would otherwise
    // miss the stored row and lead to a second insert.
    clave.docId = texto::Trim(ruc);
    clave.periodo = texto::Trim(periodo);
    clave.formulario = formulario;
    const esquema::Tabla& t = esquema::tabla(QStringLiteral("CAB"));
    const datos::Recordset rs =
        base.abre("SELECT 1 FROM " + esquema::ident(t.nombre) + " WHERE " + clave.condicion(),
                  clave.parametros());
    if (!rs.vacio()) return false;
    datos::Fila fila = clave.fila();
    fila.pon(QStringLiteral("cnumero"), QStringLiteral("0"));
    return esquema::inserta(base, t.nombre, fila) > 0;
}

}  // namespace declaracion
