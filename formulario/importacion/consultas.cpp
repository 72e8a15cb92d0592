#include "formulario/importacion/consultas.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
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

// Texts compared by their characters alone: a line asks the same few keys
// over and over.
bool Igual(const QString& a, const QString& b) { return MismoTexto(a, b); }
template <class A>
bool Igual(const std::pair<A, QString>& a, const std::pair<A, QString>& b) {
    if constexpr (std::is_same_v<A, QString>)
        return Igual(a.first, b.first) && Igual(a.second, b.second);
    else
        return a.first == b.first && Igual(a.second, b.second);
}

// What a lookup gave for a key, read once; the key is kept as a copy of its
// own (a field points into its line). Lines in a row mostly ask for the same
// key: the last one is answered without hashing it.
template <class K, class V, class Leer>
V Recuerda(Memoria<K, V>& memoria, const K& clave, Leer leer) {
    if (memoria.ultima && Igual(memoria.ultima->first, clave)) return memoria.ultima->second;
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

// A percentage's text in whole ten-thousandths. A stored text beyond 1e15 of
// them (no editor writes one) counts as 1e15: above any limit, and a hundred
// of them still far from qint64's ends.
qint64 DiezMilesimas(const QString& porcentaje) {
    constexpr double tope = 1e15;
    const double v = texto::Redondea(texto::Val(porcentaje) * 10000);
    if (!(v < tope)) return qint64(tope);
    if (!(v > -tope)) return -qint64(tope);
    return qint64(v);
}

// SQLite's NOCASE: only ASCII letters fold.
QString SinCaja(const QString& s) {
    // Mostly digits: the text itself, shared.
    if (std::none_of(s.begin(), s.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; })) return s;
    QString r = s;
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return r;
}

// A cheap hash of a partners' key as SinCaja compares it: each character
// with its 0x20 bit set, which makes a capital its small letter, four at a
// time.
quint32 Huella(QStringView tipoSocio, qint64 tipoDoc, QStringView numero) {
    quint64 h = quint64(tipoDoc) * 0x9E3779B97F4A7C15ull;
    auto mezcla = [&h](quint64 v) { h = (h ^ v) * 0xFF51AFD7ED558CCDull; };
    auto texto = [&](QStringView t) {
        const char16_t* p = t.utf16();
        qsizetype n = t.size();
        mezcla(quint64(n));
        for (; n >= 4; p += 4, n -= 4) {
            quint64 v;
            std::memcpy(&v, p, sizeof v);
            mezcla(v | 0x0020002000200020ull);
        }
        quint64 v = 0;
        for (qsizetype i = 0; i < n; ++i) v = v << 16 | (p[i] | 0x20u);
        mezcla(v);
    };
    texto(tipoSocio);
    texto(numero);
    return quint32(h >> 32);
}

constexpr quint32 kBitsFiltro = 64 * 64;

}  // namespace

void ConsultasBase::TotalSocios::marca(const ClaveTotal& k) {
    // a key without a whole-number type equals no line's
    if (!k.tipoDoc) return;
    const quint32 b = Huella(k.tipoSocio, *k.tipoDoc, k.numero) % kBitsFiltro;
    filtro[b / 64] |= quint64(1) << (b % 64);
}

qint64 ConsultasBase::TotalSocios::deLaClave(const QString& tipoSocio, int tipoDoc,
                                             const QString& numero) const {
    const quint32 b = Huella(tipoSocio, tipoDoc, numero) % kBitsFiltro;
    if (!(filtro[b / 64] & (quint64(1) << (b % 64)))) return 0;
    return porClave.value({SinCaja(tipoSocio), tipoDoc, SinCaja(numero)});
}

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

ConsultasBase::ClaveTotal ConsultasBase::Clave(const QVariant& tipoSocio, const QVariant& tipoDoc,
                                               const QVariant& numero) {
    ClaveTotal k{SinCaja(tipoSocio.toString()), std::nullopt, SinCaja(numero.toString())};
    // the column keeps a whole number as one; anything else equals no number
    const auto t = tipoDoc.typeId();
    if (t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::ULongLong ||
        t == QMetaType::UInt)
        k.tipoDoc = tipoDoc.toLongLong();
    return k;
}

qint64 ConsultasBase::PorcentajesSocios(const QString& ruc, const QString& ejercicio,
                                        const QString& formulario, const QString& tipoSocio,
                                        int tipoDoc, const QString& numero) {
    // Rows added earlier in the same run count. Inside a transaction no other
    // connection writes, and every write of this one shows in its count of
    // changes: the rows read once stay right while the count is the one the
    // writer's reports left (a write not reported reads them again).
    const bool enTransaccion = base_.enTransaccion();
    if (!enTransaccion || !socios_ || socios_->cambios != base_.cambios() ||
        !Igual(socios_->ruc, ruc) || !Igual(socios_->ejercicio, ejercicio) ||
        !Igual(socios_->formulario, formulario)) {
        TotalSocios t;
        t.ruc = Propia(ruc);
        t.ejercicio = Propia(ejercicio);
        t.formulario = Propia(formulario);
        for (const auto& f :
             base_.abre("SELECT tipo_socio, CASE typeof(tipo_doc_socio) WHEN 'integer' THEN "
                        "tipo_doc_socio END, nro_doc_socio, Porcentaje FROM TMPFKXESOCIOS WHERE "
                        "TIP_DOC_D = 6 AND Doc_id_d = ? AND periodo = ? AND Formulario = ?",
                        {ruc, ejercicio, formulario})) {
            const qint64 p = DiezMilesimas(f.texto(3));
            t.total += p;
            const ClaveTotal k = Clave(f.valor(0), f.valor(1), f.valor(2));
            t.porClave[k] += p;
            t.marca(k);
        }
        t.cambios = base_.cambios();
        socios_.reset();
        if (enTransaccion)
            socios_ = std::move(t);
        else
            return t.total - t.deLaClave(tipoSocio, tipoDoc, numero);
    }
    return socios_->total - socios_->deLaClave(tipoSocio, tipoDoc, numero);
}

void ConsultasBase::SocioGrabado(const QVariantList& clave, const QString& porcentaje) {
    if (!socios_ || clave.size() != 3) return;
    // its key now holds this row alone
    const ClaveTotal k = Clave(clave[0], clave[1], clave[2]);
    socios_->marca(k);
    qint64& p = socios_->porClave[k];
    const qint64 nuevo = DiezMilesimas(porcentaje);
    socios_->total += nuevo - p;
    p = nuevo;
    socios_->cambios = base_.cambios();
}

QString ConsultasBase::ValidaDireccion(const QString& numero, const QString& kilometro,
                                       const QString& manzana, const QString& interior,
                                       const QString& departamento, const QString& lote,
                                       const QString& referencia) {
    return direccion_(numero, kilometro, manzana, interior, departamento, lote, referencia);
}

}  // namespace importacion
