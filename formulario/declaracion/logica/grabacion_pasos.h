#pragma once
// The save's steps over the form's answers that have a file of their own:
// the clean-up of the switched-off sections and the copy-back of the
// working detail tables (grabacion_declaracion.h runs them in its order).
#include <QVariantList>

#include "comun/datos/fila.h"
#include "comun/esquema/esquema.h"
#include "formulario/declaracion/logica/grabacion_declaracion.h"

namespace declaracion::grabacion {

// Not a rectification, or one that covers the income tax.
inline bool GuardaRenta(const FormularioGrabacion& f) {
    return RectificacionDe(f.Modelo()).GuardaRenta();
}

// The values of a row in table order, for its control value.
inline QVariantList EnOrden(const esquema::Tabla& t, const datos::Fila& fila) {
    QVariantList v;
    for (const esquema::Columna& c : t.columnas) v << fila.valor(c.nombre);
    return v;
}

// The switched-off sections' boxes and rows, before the first write.
void LimpiaSecciones(datos::Base& base, const EntradaGrabacion& e, Casillas& cas,
                     const FormularioGrabacion& f);
// The mining declaration's late clean-up, after the copy-back.
void LimpiaMineria(datos::Base& base, const EntradaGrabacion& e, Casillas& cas,
                   const FormularioGrabacion& f);
// The copy-back of the working detail tables by its blocks.
void CopiaDetalles(datos::Base& base, const EntradaGrabacion& e, const Casillas& cas,
                   const FormularioGrabacion& f);

}  // namespace declaracion::grabacion
