#pragma once
// What the line checks look up outside the line: document types (list
// '044'), location codes ('001'), the address rules and the suite utility.
// Behind an interface so that the checks run on tables of lines in tests;
// ConsultasBase reads the suite database.
#include <QHash>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "comun/parametros/parametros.h"

namespace datos {
class Base;
}
namespace utilitario {
class Utilitario;
}

namespace importacion {

// A lookup's answers by key, and the last one asked for.
template <class K, class V>
struct Memoria {
    QHash<K, V> valores;
    std::optional<std::pair<K, V>> ultima;
};

class Consultas {
public:
    virtual ~Consultas() = default;
    virtual const utilitario::Utilitario& util() const = 0;
    virtual bool DatosTipoDoc(const QString& codigo, const QString& numero) = 0;
    virtual bool TipoDocPermitido(const QString& codigo, int posicion) = 0;
    // Short name (kind 2) or long name (kind 1); "" when the type is missing.
    virtual QString DescTipoDocumento(const QString& codigo, int tipo) = 0;
    // The location code has a row in list '001' (characters 1-20 not empty).
    virtual bool ExisteUbigeo(const QString& codigo) = 0;
    // The first failing rule between these address parts, "" when none.
    virtual QString ValidaDireccion(const QString& numero, const QString& kilometro,
                                    const QString& manzana, const QString& interior,
                                    const QString& departamento, const QString& lote,
                                    const QString& referencia) = 0;
    // The code has a row in the parameter group ("976", the countries).
    virtual bool ExisteParam(const QString& grupo, const QString& codigo) = 0;
    // The declaration's partners' percentages in whole ten-thousandths,
    // leaving out the row of that key (the one a line would update).
    virtual qint64 PorcentajesSocios(const QString& ruc, const QString& ejercicio,
                                     const QString& formulario, const QString& tipoSocio,
                                     int tipoDoc, const QString& numero) = 0;
    // A partner's row as the writer has just stored it for the declaration
    // the percentages are asked of: its key (tipo_socio, tipo_doc_socio,
    // nro_doc_socio, as bound) and its percentage's text.
    virtual void SocioGrabado(const QVariantList& clave, const QString& porcentaje) {
        (void)clave;
        (void)porcentaje;
    }
};

// The suite database's lists; the address rules come from the program (a
// function, so that this part needs no window layer). What depends on the
// code alone (names, the allowed flags, the districts) is read once per code
// and import: the lists do not change while one runs.
class ConsultasBase : public Consultas {
public:
    using ReglasDireccion =
        std::function<QString(const QString&, const QString&, const QString&, const QString&,
                              const QString&, const QString&, const QString&)>;
    ConsultasBase(datos::Base& base, const utilitario::Utilitario& util, ReglasDireccion direccion);
    const utilitario::Utilitario& util() const override { return util_; }
    bool DatosTipoDoc(const QString& codigo, const QString& numero) override;
    bool TipoDocPermitido(const QString& codigo, int posicion) override;
    QString DescTipoDocumento(const QString& codigo, int tipo) override;
    bool ExisteUbigeo(const QString& codigo) override;
    QString ValidaDireccion(const QString& numero, const QString& kilometro, const QString& manzana,
                            const QString& interior, const QString& departamento,
                            const QString& lote, const QString& referencia) override;
    bool ExisteParam(const QString& grupo, const QString& codigo) override;
    qint64 PorcentajesSocios(const QString& ruc, const QString& ejercicio,
                             const QString& formulario, const QString& tipoSocio, int tipoDoc,
                             const QString& numero) override;
    void SocioGrabado(const QVariantList& clave, const QString& porcentaje) override;

private:
    // The partners' key as the table compares it (texts without regard to
    // ASCII case); a document type that is no whole number matches nothing.
    struct ClaveTotal {
        QString tipoSocio;
        std::optional<qint64> tipoDoc;
        QString numero;
        bool operator==(const ClaveTotal&) const = default;
        friend size_t qHash(const ClaveTotal& k, size_t semilla = 0) {
            return qHashMulti(semilla, k.tipoSocio, k.tipoDoc.value_or(-1), k.numero);
        }
    };
    // A declaration's partners, read once inside a transaction and kept in
    // step with the rows the import writes: the sum of all and each key's.
    // Most lines name no stored partner: a bit per cheap hash of the keys
    // held tells them without the table's look-up.
    struct TotalSocios {
        QString ruc, ejercicio, formulario;
        qint64 total = 0;
        QHash<ClaveTotal, qint64> porClave;
        std::array<quint64, 64> filtro{};
        qint64 cambios = -1;  // the connection's changes when last in step
        void marca(const ClaveTotal& k);
        qint64 deLaClave(const QString& tipoSocio, int tipoDoc, const QString& numero) const;
    };
    static ClaveTotal Clave(const QVariant& tipoSocio, const QVariant& tipoDoc,
                            const QVariant& numero);

    datos::Base& base_;
    const utilitario::Utilitario& util_;
    ReglasDireccion direccion_;
    // keyed by the number and the code, no key text built per line
    Memoria<std::pair<int, QString>, QString> nombres_;
    Memoria<std::pair<int, QString>, bool> permitidos_;
    Memoria<QString, bool> ubigeos_;
    Memoria<std::pair<QString, QString>, bool> params_;
    Memoria<QString, std::optional<parametros::ReglaNumero>> tipos_;  // of the "044" rows by code
    std::optional<TotalSocios> socios_;
};

}  // namespace importacion
