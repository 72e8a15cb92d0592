#include "formulario/importacion/consultas.h"

#include <utility>

#include "comun/datos/datos.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/importacion/validadores.h"

namespace importacion {

namespace {

// A text kept beyond the line it may point into.
QString Propia(const QString& s) { return QString(s.constData(), s.size()); }
std::pair<int, QString> Propia(const std::pair<int, QString>& k) {
    return {k.first, Propia(k.second)};
}
std::pair<QString, QString> Propia(const std::pair<QString, QString>& k) {
    return {Propia(k.first), Propia(k.second)};
}

// What a lookup gave for a key, read once; the key is kept as a copy of its
// own (a field points into its line). Lines in a row mostly ask for the same
// key: the last one is answered without hashing it.
template <class K, class V, class Leer>
V Recuerda(Memoria<K, V>& memoria, const K& clave, Leer leer) {
    if (memoria.ultima && memoria.ultima->first == clave) return memoria.ultima->second;
    auto it = memoria.valores.constFind(clave);
    if (it == memoria.valores.constEnd()) it = memoria.valores.insert(Propia(clave), leer());
    memoria.ultima.emplace(it.key(), *it);
    return *it;
}

// The code read as a number, as TextoNumero(Val(codigo)) writes it: plain
// digits without a leading zero are that text already.
QString CodigoNumero(const QString& codigo) {
    const qsizetype n = codigo.size();
    bool simple = n > 0 && n <= 15 && (n == 1 || codigo[0] != u'0');
    for (qsizetype i = 0; simple && i < n; ++i) simple = codigo[i] >= u'0' && codigo[i] <= u'9';
    return simple ? codigo : TextoNumero(texto::Val(codigo));
}

}  // namespace

ConsultasBase::ConsultasBase(datos::Base& base, const utilitario::Utilitario& util,
                             ReglasDireccion direccion)
    : base_(base), util_(util), direccion_(std::move(direccion)) {}

bool ConsultasBase::DatosTipoDoc(const QString& codigo, const QString& numero) {
    if (texto::Trim(numero).isEmpty() || texto::Trim(codigo).isEmpty()) return false;
    // The row of the code read as a number, as parametros::DatosTipoDoc finds it.
    const QString c = CodigoNumero(codigo);
    const auto regla = Recuerda(tipos_, c, [&]() -> std::optional<parametros::ReglaNumero> {
        const auto funcion = parametros::FuncionParam(base_, "044", c);
        if (!funcion) return std::nullopt;
        return parametros::LeeReglaNumero(*funcion);
    });
    return regla && parametros::NumeroSegunTipo(util_, *regla, numero);
}

bool ConsultasBase::TipoDocPermitido(const QString& codigo, int posicion) {
    return Recuerda(permitidos_, std::pair<int, QString>(posicion, codigo),
                    [&] { return parametros::TipoDocPermitido(base_, codigo, posicion); });
}

QString ConsultasBase::DescTipoDocumento(const QString& codigo, int tipo) {
    return Recuerda(nombres_, std::pair<int, QString>(tipo, codigo),
                    [&] { return parametros::DescTipoDocumento(base_, codigo, tipo); });
}

bool ConsultasBase::ExisteUbigeo(const QString& codigo) {
    return Recuerda(ubigeos_, codigo,
                    [&] { return !parametros::DescParam(base_, "001", codigo, 20, 1).isEmpty(); });
}

bool ConsultasBase::ExisteParam(const QString& grupo, const QString& codigo) {
    return Recuerda(params_, std::pair<QString, QString>(grupo, codigo),
                    [&] { return parametros::ExisteParam(base_, grupo, codigo); });
}

qint64 ConsultasBase::PorcentajesSocios(const QString& ruc, const QString& ejercicio,
                                        const QString& formulario, const QString& tipoSocio,
                                        int tipoDoc, const QString& numero) {
    // Rows added earlier in the same run count: read each time.
    qint64 suma = 0;
    for (const auto& f : base_.abre(
             "SELECT Porcentaje FROM TMPFKXESOCIOS WHERE TIP_DOC_D = 6 AND Doc_id_d = ? AND "
             "periodo = ? AND Formulario = ? AND NOT (tipo_socio = ? AND tipo_doc_socio = ? AND "
             "nro_doc_socio = ?)",
             {ruc, ejercicio, formulario, tipoSocio, tipoDoc, numero}))
        suma += qint64(texto::Redondea(texto::Val(f.texto(0)) * 10000));
    return suma;
}

QString ConsultasBase::ValidaDireccion(const QString& numero, const QString& kilometro,
                                       const QString& manzana, const QString& interior,
                                       const QString& departamento, const QString& lote,
                                       const QString& referencia) {
    return direccion_(numero, kilometro, manzana, interior, departamento, lote, referencia);
}

}  // namespace importacion
