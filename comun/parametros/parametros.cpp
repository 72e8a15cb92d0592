#include "comun/parametros/parametros.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"

namespace parametros {

using texto::Left;
using texto::Mid;
using texto::Trim;

namespace {

// A code as the key of PARAM compares it: ASCII letters without regard to
// case, every other character as it is.
QString ClaveSinCaso(QString codigo) {
    // Copied only when a letter changes: most codes are digits.
    for (qsizetype i = 0; i < codigo.size(); ++i)
        if (const QChar c = std::as_const(codigo)[i]; c >= u'A' && c <= u'Z')
            codigo[i] = QChar(c.unicode() + (u'a' - u'A'));
    return codigo;
}

// The groups read whole under the outermost GruposPorTrabajo alive: by base and
// group, each row's Funcion by its code as the key compares it.
using Indice = std::unordered_map<QString, QString>;
using Indices = std::map<std::pair<const datos::Base*, QString>, Indice>;
thread_local Indices* indices = nullptr;

const Indice& indiceDe(datos::Base& base, const QString& numero) {
    const auto clave = std::make_pair(&std::as_const(base), numero);
    auto it = indices->find(clave);
    if (it != indices->end()) return it->second;
    Indice ind;
    for (const auto& r :
         base.abre("SELECT Argumento, Funcion FROM PARAM WHERE Numero = ?", {numero})) {
        // A row without a code answers no look-up.
        if (r.valor(0).isNull()) continue;
        ind.emplace(ClaveSinCaso(r.texto(0)), r.texto(1));
    }
    return indices->emplace(clave, std::move(ind)).first->second;
}

}  // namespace

// The rows a FilasRecordadas holds: by base, group and code as the key
// compares it.
struct FilasRecordadas::Filas {
    std::map<std::tuple<const datos::Base*, QString, QString>, std::optional<QString>> filas;
};

namespace {

thread_local FilasRecordadas::Filas* recordadas = nullptr;

std::optional<QString> LeeFuncion(datos::Base& base, const QString& numero,
                                  const QString& argumento) {
    // Asked on every check of a code: its text made once.
    static const QString sql =
        QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?");
    const datos::Recordset rs = base.abre(sql, {numero, argumento});
    if (rs.vacio()) return std::nullopt;
    return rs.texto(0);
}

// Funcion of one row; no value when the row is missing.
std::optional<QString> Funcion(datos::Base& base, const QString& numero, const QString& argumento) {
    if (indices) {
        const Indice& ind = indiceDe(base, numero);
        const auto it = ind.find(ClaveSinCaso(argumento));
        if (it == ind.end()) return std::nullopt;
        return it->second;
    }
    if (!recordadas) return LeeFuncion(base, numero, argumento);
    auto clave = std::make_tuple(&std::as_const(base), numero, ClaveSinCaso(argumento));
    auto it = recordadas->filas.find(clave);
    if (it == recordadas->filas.end())
        it = recordadas->filas.emplace(std::move(clave), LeeFuncion(base, numero, argumento)).first;
    return it->second;
}

// The name a row's Funcion holds: its first characters, trimmed.
QString NombreDe(const QString& funcion, int largo) { return Trim(Mid(funcion, 1, largo)); }

QString Nombre(datos::Base& base, const QString& numero, const QString& argumento, int largo) {
    const auto f = Funcion(base, numero, argumento);
    return f ? NombreDe(*f, largo) : QString();
}

// The shortest text of a number read from the leading part of a text.
QString NumeroCorto(const QString& s) { return texto::NumeroATexto(texto::Val(s)); }

using Filas = std::vector<QVariantList>;

// The groups read under the outermost GruposLeidosUnaVez alive, by base and
// group.
using Grupos = std::map<std::pair<const datos::Base*, QString>, Filas>;
thread_local Grupos* grupos = nullptr;

// Rows (Funcion, Argumento) of a group in the order of their code's number,
// ties by the code: the key's order of the codes, kept by a stable sort on
// the number val() reads (a number SQLite would hold as NULL first).
Filas FilasPorNumero(datos::Base& base, const QString& numero) {
    const auto lee = [&] {
        Filas filas =
            base.abre("SELECT Funcion, Argumento FROM PARAM WHERE Numero = ? ORDER BY Argumento",
                      {numero})
                .filas();
        std::vector<std::pair<double, size_t>> orden;
        orden.reserve(filas.size());
        for (size_t i = 0; i < filas.size(); ++i)
            orden.emplace_back(texto::Val(datos::TextoDe(filas[i].value(1))), i);
        std::stable_sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) {
            if (std::isnan(a.first) || std::isnan(b.first))
                return std::isnan(a.first) && !std::isnan(b.first);
            return a.first < b.first;
        });
        Filas ordenadas;
        ordenadas.reserve(filas.size());
        for (const auto& o : orden) ordenadas.push_back(std::move(filas[o.second]));
        return ordenadas;
    };
    if (!grupos) return lee();
    const auto clave = std::make_pair(&std::as_const(base), numero);
    auto it = grupos->find(clave);
    if (it == grupos->end()) it = grupos->emplace(clave, lee()).first;
    return it->second;
}

// The outermost scope makes the readings and lets them go.
template <class T>
bool abreAmbito(T*& lecturas) {
    if (lecturas) return false;
    lecturas = new T;
    return true;
}

template <class T>
void cierraAmbito(T*& lecturas, bool propio) {
    if (!propio) return;
    delete lecturas;
    lecturas = nullptr;
}

}  // namespace

GruposLeidosUnaVez::GruposLeidosUnaVez() : propio_(abreAmbito(grupos)) {}
GruposLeidosUnaVez::~GruposLeidosUnaVez() { cierraAmbito(grupos, propio_); }

FilasRecordadas::FilasRecordadas() : filas_(std::make_unique<Filas>()) {}
FilasRecordadas::~FilasRecordadas() = default;
FilasRecordadas::Uso::Uso(FilasRecordadas& filas) : antes_(recordadas) {
    recordadas = filas.filas_.get();
}
FilasRecordadas::Uso::~Uso() { recordadas = antes_; }

GruposPorTrabajo::GruposPorTrabajo() : propio_(abreAmbito(indices)) {}
GruposPorTrabajo::~GruposPorTrabajo() { cierraAmbito(indices, propio_); }
bool GruposPorTrabajo::Vive() { return indices != nullptr; }

QString DescDepartamento(datos::Base& base, const QString& ubigeo) {
    return Nombre(base, "030", Left(ubigeo, 2), 25);
}

QString DescProvincia(datos::Base& base, const QString& ubigeo) {
    return Nombre(base, "031", Left(ubigeo, 4), 30);
}

QString DescDistrito(datos::Base& base, const QString& ubigeo) {
    return Nombre(base, "001", ubigeo, 30);
}

QString DescUbigeo(datos::Base& base, const QString& ubigeo) {
    if (Trim(ubigeo).isEmpty()) return QString();
    return Nombre(base, "030", Left(ubigeo, 2), 26) + "-" +
           Nombre(base, "031", Left(ubigeo, 4), 26) + "-" + Nombre(base, "001", ubigeo, 31);
}

QString ObtieneUIT(datos::Base& base, const QString& anio) {
    // the last row in year order: the key holds each Argumento once
    const datos::Recordset rs = base.abre(
        "SELECT substr(Argumento, 1, 4) AS PER, trim(Funcion) AS UIT FROM PARAM "
        "WHERE Numero = '404' AND substr(Argumento, 1, 4) <= ? COLLATE BINARY "
        "ORDER BY substr(Argumento, 1, 4) DESC, Argumento DESC LIMIT 1",
        {anio});
    if (rs.vacio()) return QString();
    return NumeroCorto(rs.filas().front().value(1).toString());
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
    return NumeroSegunTipo(util, LeeReglaNumero(funcion), numero);
}

ReglaNumero LeeReglaNumero(const QString& funcion) {
    return {.largo = int(texto::Val(Mid(funcion, 46, 2))),
            .exacto = texto::Val(Mid(funcion, 130, 1)) != 0,
            .soloDigitos = texto::Val(Mid(funcion, 128, 1)) != 0};
}

bool NumeroSegunTipo(const utilitario::Utilitario& util, const ReglaNumero& regla,
                     const QString& numero) {
    const int largoNumero = int(Trim(numero).size());
    const bool valido = regla.exacto ? largoNumero == regla.largo : largoNumero <= regla.largo;
    // The characters are checked whatever the length rule said.
    const bool caracteres = regla.soloDigitos ? util.ValidaNumeroDoc2(numero, 0, 0, 0)
                                              : util.ValidaNumeroDoc(numero, 0, 0);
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
    for (const QVariantList& fila : FilasPorNumero(base, "044")) {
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
    const QString fuente = esquema::ident(t->nombre);
    auto busca = [](const char* numero, const char* codigo) {
        return QStringLiteral("(SELECT Funcion FROM PARAM WHERE Numero = '%1' AND Argumento = %2)")
            .arg(QLatin1String(numero), QLatin1String(codigo));
    };
    // DescUbigeo's three names of every row, each row's district looked up in
    // the same statement. A register of a few rows looks its departments and
    // provinces up there too; one of many reads those two groups, a few rows
    // each, whole.
    constexpr int kPocasFilas = 32;
    const bool muchas = base.escalar("SELECT count(*) FROM " + fuente).toInt() > kPocasFilas;
    QString sql = "SELECT u.cod_ubigeo, " + busca("001", "CAST(u.cod_ubigeo AS TEXT)");
    if (!muchas)
        sql += ", " + busca("030", "left(u.cod_ubigeo, 2)") + ", " +
               busca("031", "left(u.cod_ubigeo, 4)");
    const datos::Recordset rs = base.abre(sql + " FROM " + fuente + " AS u ORDER BY u.cod_ubigeo");
    using Grupo = std::unordered_map<QString, QString>;
    const auto grupo = [&](const char* numero) {
        Grupo nombres;
        if (!muchas) return nombres;
        const datos::Recordset g = base.abre(
            "SELECT Argumento, Funcion FROM PARAM WHERE Numero = ?", {QString::fromLatin1(numero)});
        for (const QVariantList& f : g.filas())
            nombres.emplace(ClaveSinCaso(datos::TextoDe(f.value(0))), datos::TextoDe(f.value(1)));
        return nombres;
    };
    const Grupo departamentos = grupo("030");
    const Grupo provincias = grupo("031");
    const auto funcion = [&](const QVariantList& fila, int columna, const Grupo& g,
                             const QString& codigo) {
        if (!muchas) return datos::TextoDe(fila.value(columna));
        const auto it = g.find(ClaveSinCaso(codigo));
        return it == g.end() ? QString() : it->second;
    };
    EntradasValor e;
    e.reserve(rs.filas().size());
    for (const QVariantList& fila : rs.filas()) {
        const QVariant& v = fila.value(0);
        if (v.isNull()) {
            e.push_back({QVariant(QString()), QString()});
            continue;
        }
        const QString codigo = datos::TextoDe(v);
        if (Trim(codigo).isEmpty()) {
            e.push_back({v, QString()});
        } else {
            e.push_back({v, NombreDe(funcion(fila, 2, departamentos, Left(codigo, 2)), 26) + "-" +
                                NombreDe(funcion(fila, 3, provincias, Left(codigo, 4)), 26) + "-" +
                                NombreDe(datos::TextoDe(fila.value(1)), 31)});
        }
    }
    return e;
}

EntradasValor EntradasParam(datos::Base& base, const QString& numero, int inicio, int largo,
                            bool numerico) {
    EntradasValor e;
    for (const QVariantList& fila : FilasPorNumero(base, numero)) {
        const QString argumento = datos::TextoDe(fila.value(1));
        e.push_back({numerico ? QVariant(texto::Val(argumento)) : QVariant(argumento),
                     Mid(datos::TextoDe(fila.value(0)), inicio, largo)});
    }
    return e;
}

}  // namespace parametros
