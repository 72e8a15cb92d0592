#include "formulario/declaracion/logica/marca.h"

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"

namespace declaracion {

namespace {

// A working table's row control value is not what the save stores: the save
// computes it again over the row it writes.
bool ControlDeTrabajo(const QString& tabla, int columna) {
    const esquema::Tabla* t = esquema::busca(tabla);
    return t && t->clase == esquema::Clase::Trabajo && t->tieneCnumero() &&
           columna == static_cast<int>(t->columnas.size()) - 1;
}

}  // namespace

MarcaDeclaracion& MarcaDeclaracion::operator=(bool marcada) {
    marcada_ = marcada;
    // marked, nothing is compared until the next false: a record of what is
    // written meanwhile would cost for nothing
    netos_.reset();
    if (!marcada) {
        try {
            guardado_ = lee_();
            if (guardado_)
                netos_ = std::make_unique<datos::CambiosNetos>(*base_(), ControlDeTrabajo);
        } catch (const datos::ErrorBase&) {
            // nothing to compare with: the next read marks
            guardado_ = Guardable{};
            netos_.reset();
        }
    }
    return *this;
}

MarcaDeclaracion::operator bool() const {
    if (marcada_) return true;
    if (!guardado_) return false;
    if (!netos_) return true;
    try {
        const std::optional<Guardable> ahora = lee_();
        return ahora && (*ahora != *guardado_ || netos_->hay());
    } catch (const datos::ErrorBase&) {
        return true;
    }
}

}  // namespace declaracion
