#include "formulario/importacion/consultas.h"

#include <utility>

#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/importacion/validadores.h"

namespace importacion {

namespace {

// What a lookup gave for a key, read once.
template <class V, class Leer>
V Recuerda(QHash<QString, V>& memoria, const QString& clave, Leer leer) {
    auto it = memoria.constFind(clave);
    if (it == memoria.constEnd()) it = memoria.insert(clave, leer());
    return *it;
}

}  // namespace

ConsultasBase::ConsultasBase(datos::Base& base, const utilitario::Utilitario& util,
                             ReglasDireccion direccion)
    : base_(base), util_(util), direccion_(std::move(direccion)) {}

bool ConsultasBase::DatosTipoDoc(const QString& codigo, const QString& numero) {
    if (texto::Trim(numero).isEmpty() || texto::Trim(codigo).isEmpty()) return false;
    // The row of the code read as a number, as parametros::DatosTipoDoc finds it.
    const QString c = TextoNumero(texto::Val(codigo));
    const auto funcion =
        Recuerda(tipos_, c, [&] { return parametros::FuncionParam(base_, "044", c); });
    return funcion && parametros::NumeroSegunTipo(util_, *funcion, numero);
}

bool ConsultasBase::TipoDocPermitido(const QString& codigo, int posicion) {
    return Recuerda(permitidos_, QString::number(posicion) + u'|' + codigo,
                    [&] { return parametros::TipoDocPermitido(base_, codigo, posicion); });
}

QString ConsultasBase::DescTipoDocumento(const QString& codigo, int tipo) {
    return Recuerda(nombres_, QString::number(tipo) + u'|' + codigo,
                    [&] { return parametros::DescTipoDocumento(base_, codigo, tipo); });
}

bool ConsultasBase::ExisteUbigeo(const QString& codigo) {
    return Recuerda(ubigeos_, codigo,
                    [&] { return !parametros::DescParam(base_, "001", codigo, 20, 1).isEmpty(); });
}

QString ConsultasBase::ValidaDireccion(const QString& numero, const QString& kilometro,
                                       const QString& manzana, const QString& interior,
                                       const QString& departamento, const QString& lote,
                                       const QString& referencia) {
    return direccion_(numero, kilometro, manzana, interior, departamento, lote, referencia);
}

}  // namespace importacion
