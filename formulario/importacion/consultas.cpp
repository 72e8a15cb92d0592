#include "formulario/importacion/consultas.h"

#include <utility>

#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/importacion/validadores.h"

namespace importacion {

ConsultasBase::ConsultasBase(datos::Base& base, const utilitario::Utilitario& util,
                             ReglasDireccion direccion)
    : base_(base), util_(util), direccion_(std::move(direccion)) {}

bool ConsultasBase::DatosTipoDoc(const QString& codigo, const QString& numero) {
    if (texto::Trim(numero).isEmpty() || texto::Trim(codigo).isEmpty()) return false;
    // The row of the code read as a number, as parametros::DatosTipoDoc finds it.
    const QString c = TextoNumero(texto::Val(codigo));
    auto it = tipos_.constFind(c);
    if (it == tipos_.constEnd()) it = tipos_.insert(c, parametros::FuncionParam(base_, "044", c));
    return *it && parametros::NumeroSegunTipo(util_, **it, numero);
}

bool ConsultasBase::TipoDocPermitido(const QString& codigo, int posicion) {
    const QString clave = QString::number(posicion) + u'|' + codigo;
    auto it = permitidos_.constFind(clave);
    if (it != permitidos_.constEnd()) return *it;
    const bool permitido = parametros::TipoDocPermitido(base_, codigo, posicion);
    permitidos_.insert(clave, permitido);
    return permitido;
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
    auto it = ubigeos_.constFind(codigo);
    if (it != ubigeos_.constEnd()) return *it;
    const bool existe = !parametros::DescParam(base_, "001", codigo, 20, 1).isEmpty();
    ubigeos_.insert(codigo, existe);
    return existe;
}

QString ConsultasBase::ValidaDireccion(const QString& numero, const QString& kilometro,
                                       const QString& manzana, const QString& interior,
                                       const QString& departamento, const QString& lote,
                                       const QString& referencia) {
    return direccion_(numero, kilometro, manzana, interior, departamento, lote, referencia);
}

}  // namespace importacion
