#include "formulario/declaracion/logica/marca.h"

#include "comun/datos/datos.h"

namespace declaracion {

MarcaDeclaracion& MarcaDeclaracion::operator=(bool marcada) {
    marcada_ = marcada;
    if (!marcada) {
        netos_.reset();
        try {
            guardado_ = lee_();
            if (guardado_) netos_ = std::make_unique<datos::CambiosNetos>(*base_());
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
