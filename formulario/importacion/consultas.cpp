#include "formulario/importacion/consultas.h"

#include <utility>

#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"

namespace importacion {

ConsultasBase::ConsultasBase(datos::Base& base, const utilitario::Utilitario& util,
                             ReglasDireccion direccion)
    : base_(base), util_(util), direccion_(std::move(direccion)) {}

bool ConsultasBase::DatosTipoDoc(const QString& codigo, const QString& numero) {
    return parametros::DatosTipoDoc(base_, util_, codigo, numero);
}

bool ConsultasBase::TipoDocPermitido(const QString& codigo, int posicion) {
    return parametros::TipoDocPermitido(base_, codigo, posicion);
}

QString ConsultasBase::DescTipoDocumento(const QString& codigo, int tipo) {
    const QString clave = QString::number(tipo) + u'|' + codigo;
    auto it = nombres_.constFind(clave);
    if (it != nombres_.constEnd()) return *it;
    const QString nombre = parametros::DescTipoDocumento(base_, codigo, tipo);
    nombres_.insert(clave, nombre);
    return nombre;
}

bool ConsultasBase::ExisteUbigeo(const QString& codigo) {
    return !parametros::DescParam(base_, "001", codigo, 20, 1).isEmpty();
}

QString ConsultasBase::ValidaDireccion(const QString& numero, const QString& kilometro,
                                       const QString& manzana, const QString& interior,
                                       const QString& departamento, const QString& lote,
                                       const QString& referencia) {
    return direccion_(numero, kilometro, manzana, interior, departamento, lote, referencia);
}

}  // namespace importacion
