#include "comun/parametros/parametros.h"

#include <QHash>
#include <optional>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"

namespace parametros {

using texto::Left;
using texto::Mid;
using texto::Trim;

namespace {

// Funcion of one row; no value when the row is missing.
std::optional<QString> Funcion(datos::Base& base, const QString& numero, const QString& argumento) {
    const datos::Recordset rs = base.abre(
        "SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?", {numero, argumento});
    if (rs.vacio()) return std::nullopt;
    return rs.texto(0);
}

QString Nombre(datos::Base& base, const QString& numero, const QString& argumento, int largo) {
    const auto f = Funcion(base, numero, argumento);
    return f ? Trim(Mid(*f, 1, largo)) : QString();
}

// The shortest text of a number read from the leading part of a text.
QString NumeroCorto(const QString& s) { return texto::NumeroATexto(texto::Val(s)); }

// Rows of a group in the order of their code's number (ties by the code).
datos::Recordset FilasPorNumero(datos::Base& base, const QString& numero) {
    return base.abre(
        "SELECT Funcion, Argumento FROM PARAM WHERE Numero = ? ORDER BY val(Argumento), Argumento",
        {numero});
}

}  // namespace

QString DescDepartamento(datos::Base& base, const QString& ubigeo) {
    return Nombre(base, "030", Left(ubigeo, 2), 25);
}

QString DescProvincia(datos::Base& base, const QString& ubigeo) {
    return Nombre(base, "031", Left(ubigeo, 4), 30);
}

QString DescDistrito(datos::Base& base, const QString& ubigeo) {
    return Nombre(base, "001", ubigeo, 30);
}

namespace {

// DescUbigeo's names, each level's name read once per code: a listing of many
// rows shares its departments, provinces and districts.
class NombresUbigeo {
public:
    explicit NombresUbigeo(datos::Base& base) : base_(base) {}

    QString desc(const QString& ubigeo) {
        if (Trim(ubigeo).isEmpty()) return QString();
        const QString departamento = nombre(departamentos_, "030", Left(ubigeo, 2), 26);
        const QString provincia = nombre(provincias_, "031", Left(ubigeo, 4), 26);
        const QString distrito = nombre(distritos_, "001", ubigeo, 31);
        return departamento + "-" + provincia + "-" + distrito;
    }

private:
    QString nombre(QHash<QString, QString>& leidos, const QString& numero, const QString& codigo,
                   int largo) {
        const auto it = leidos.constFind(codigo);
        if (it != leidos.constEnd()) return *it;
        return *leidos.insert(codigo, Nombre(base_, numero, codigo, largo));
    }

    datos::Base& base_;
    QHash<QString, QString> departamentos_, provincias_, distritos_;
};

}  // namespace

QString DescUbigeo(datos::Base& base, const QString& ubigeo) {
    return NombresUbigeo(base).desc(ubigeo);
}

QString ObtieneUIT(datos::Base& base, const QString& anio) {
    const datos::Recordset rs = base.abre(
        "SELECT substr(Argumento, 1, 4) AS PER, trim(Funcion) AS UIT FROM PARAM "
        "WHERE Numero = '404' AND substr(Argumento, 1, 4) <= ? COLLATE BINARY "
        "ORDER BY substr(Argumento, 1, 4), Argumento",
        {anio});
    if (rs.vacio()) return QString();
    return NumeroCorto(rs.filas().back().value(1).toString());
}

QString DescTipoDocumento(datos::Base& base, const QString& codigo, int tipo) {
    const auto f = Funcion(base, "044", Trim(codigo));
    if (!f) return QString();
    return tipo == 1 ? Mid(*f, 1, 30) : Mid(*f, 32, 11);
}

bool TipoDocPermitido(datos::Base& base, const QString& codigo, int posicionUso) {
    const QString c = Trim(codigo);
    if (c == "2" || c == "3") return false;
    const auto f = Funcion(base, "044", c);
    if (!f) return false;
    return posicionUso <= 0 || Mid(*f, posicionUso, 1) == "1";
}

bool ExisteParam(datos::Base& base, const QString& numero, const QString& codigo) {
    return Funcion(base, numero, Trim(codigo)).has_value();
}

QString DescParam(datos::Base& base, const QString& numero, const QString& codigo, int largo,
                  int inicio) {
    const auto f = Funcion(base, numero, codigo);
    if (!f) return QString();
    const QString tramo = Mid(*f, inicio, largo);
    if (numero == "044" && Trim(tramo) == "OTROS") return QString();
    return tramo;
}

bool DatosTipoDoc(datos::Base& base, const utilitario::Utilitario& util, const QString& codigo,
                  const QString& numero) {
    if (Trim(numero).isEmpty() || Trim(codigo).isEmpty()) return false;
    const auto f = Funcion(base, "044", Trim(NumeroCorto(codigo)));
    if (!f) return false;
    return NumeroSegunTipo(util, *f, numero);
}

bool NumeroSegunTipo(const utilitario::Utilitario& util, const QString& funcion,
                     const QString& numero) {
    bool valido = true;
    const int largo = int(texto::Val(Mid(funcion, 46, 2)));
    const int largoNumero = int(Trim(numero).size());
    if (texto::Val(Mid(funcion, 130, 1)) == 0) {
        if (largoNumero > largo) valido = false;
    } else if (largoNumero != largo) {
        valido = false;
    }
    // The characters are checked whatever the length rule said.
    const bool caracteres = texto::Val(Mid(funcion, 128, 1)) == 0
                                ? util.ValidaNumeroDoc(numero, 0, 0)
                                : util.ValidaNumeroDoc2(numero, 0, 0, 0);
    return valido && caracteres;
}

std::optional<QString> FuncionParam(datos::Base& base, const QString& numero,
                                    const QString& codigo) {
    return Funcion(base, numero, codigo);
}

QString CodigoTipoDoc(const QString& argumento) {
    const QString c = texto::Format(QVariant(argumento), "00");
    return c.size() < 2 ? QString(2 - c.size(), u' ') + c : c;
}

EntradasValor EntradasTipDoc(datos::Base& base) {
    EntradasValor e;
    const datos::Recordset rs = FilasPorNumero(base, "044");
    for (const QVariantList& fila : rs.filas()) {
        const QString argumento = datos::TextoDe(fila.value(1));
        const QVariant valor = texto::EsNumerico(argumento) ? QVariant(texto::Val(argumento))
                                                            : QVariant(CodigoTipoDoc(argumento));
        e.push_back({valor, Mid(datos::TextoDe(fila.value(0)), 32, 11)});
    }
    return e;
}

EntradasValor EntradasUbigeos(datos::Base& base, const QString& tabla) {
    const esquema::Tabla* t = esquema::busca(tabla);
    if (!t || !t->columna("cod_ubigeo"))
        throw datos::ErrorBase(datos::ErrTablaNoExiste,
                               "No se encuentra la tabla o consulta '" + tabla + "'.");
    EntradasValor e;
    NombresUbigeo nombres(base);
    const datos::Recordset rs =
        base.abre("SELECT cod_ubigeo FROM " + esquema::ident(t->nombre) + " ORDER BY cod_ubigeo");
    e.reserve(rs.filas().size());
    for (const QVariantList& fila : rs.filas()) {
        const QVariant& v = fila.value(0);
        if (v.isNull())
            e.push_back({QVariant(QString()), QString()});
        else
            e.push_back({v, nombres.desc(datos::TextoDe(v))});
    }
    return e;
}

EntradasValor EntradasParam(datos::Base& base, const QString& numero, int inicio, int largo,
                            bool numerico) {
    EntradasValor e;
    const datos::Recordset rs = FilasPorNumero(base, numero);
    for (const QVariantList& fila : rs.filas()) {
        const QString argumento = datos::TextoDe(fila.value(1));
        e.push_back({numerico ? QVariant(texto::Val(argumento)) : QVariant(argumento),
                     Mid(datos::TextoDe(fila.value(0)), inicio, largo)});
    }
    return e;
}

}  // namespace parametros
