#include "formulario/declaracion/logica/marca.h"

#include "comun/datos/datos.h"

namespace declaracion {

MarcaDeclaracion& MarcaDeclaracion::operator=(bool marcada) {
    marcada_ = marcada;
    if (!marcada) {
        try {
            guardado_ = lee_();
        } catch (const datos::ErrorBase&) {
            // nothing to compare with: the next read marks
            guardado_ = Guardable{.filas = {}, .escritas = -1};
        }
    }
    return *this;
}

MarcaDeclaracion::operator bool() const {
    if (marcada_) return true;
    if (!guardado_) return false;
    try {
        const std::optional<Guardable> ahora = lee_();
        return ahora && *ahora != *guardado_;
    } catch (const datos::ErrorBase&) {
        return true;
    }
}

}  // namespace declaracion
