#include "formulario/declaracion/logica/impresion/descripciones.h"

#include <QHash>
#include <QHashFunctions>
#include <QStringList>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/presencia.h"

namespace impresion_declaracion {

namespace {

using texto::Mid;
using texto::Trim;

// A group's rows in key order: the code in two-digit form and Funcion.
using Filas = std::vector<std::pair<QString, QString>>;
using Grupos = std::map<std::pair<const datos::Base*, QString>, Filas>;
struct Lecturas {
    Grupos grupos;
    // The reading lookups' answers, by base, lookup and code: asked for on
    // every row of a listing.
    struct Recordada {
        const datos::Base* base;
        QByteArray consulta;
        int a, b;
        QString codigo;
        bool operator==(const Recordada&) const = default;
    };
    struct Dispersion {
        size_t operator()(const Recordada& r) const {
            return qHashMulti(0, reinterpret_cast<quintptr>(r.base), r.consulta, r.a, r.b,
                              r.codigo);
        }
    };
    std::unordered_map<Recordada, QString, Dispersion> recordadas;
    // A group's answers by two-digit code, for one span and filter: the
    // first row of each code, as the walk of the rows finds it.
    using Indice = QHash<QString, QString>;
    struct IndiceGrupo {
        const datos::Base* base;
        QByteArray numero;
        int inicio, largo;
        bool marcado;
        Indice indice;
        // The answers of the codes below 100 written as plain digits (with
        // leading zeros or not), the common ones, by their number: their
        // two-digit form is that number's.
        std::vector<QString> menores;
        QString busca(const QString& codigo) {
            const qsizetype n = codigo.size();
            int v = 0;
            qsizetype k = 0;
            for (; k < n && k < 15 && codigo[k] >= u'0' && codigo[k] <= u'9' && v < 100; ++k)
                v = v * 10 + (codigo[k].unicode() - u'0');
            if (n == 0 || k < n || v >= 100) return indice.value(CodigoDosDigitos(codigo));
            if (menores.empty())
                for (int c = 0; c < 100; ++c)
                    menores.push_back(indice.value(QString::number(c).rightJustified(2, u'0')));
            return menores[size_t(v)];
        }
    };
    std::vector<std::unique_ptr<IndiceGrupo>> indices;
    // The contract headers, by base and declaration.
    std::map<std::pair<const datos::Base*, QString>, std::map<QString, QString>> contratos;
};
thread_local Lecturas* lecturas = nullptr;

Filas leeGrupo(datos::Base& base, const QString& numero) {
    Filas f;
    for (const auto& r : base.abre(
             "SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? ORDER BY Argumento", {numero}))
        f.emplace_back(CodigoDosDigitos(r.texto(0)), r.texto(1));
    return f;
}

const Filas& grupo(datos::Base& base, const QString& numero, Filas& propias) {
    if (!lecturas) return propias = leeGrupo(base, numero);
    Grupos& g = lecturas->grupos;
    const auto clave = std::make_pair(&std::as_const(base), numero);
    auto it = g.find(clave);
    if (it == g.end()) it = g.emplace(clave, leeGrupo(base, numero)).first;
    return it->second;
}

// The first row of the group whose code matches in two-digit form (and
// that `valida` accepts): its characters inicio..inicio+largo-1, trimmed.
QString buscaDosDigitos(const esquema::ContextoDeclaracion& ctx, const char* numero,
                        const QString& codigo, int inicio, int largo, bool marcado) {
    const QString buscado = CodigoDosDigitos(codigo);
    Filas propias;
    for (const auto& [c, funcion] : grupo(ctx.Base, numero, propias)) {
        if (marcado && Mid(funcion, 82, 1) != "1") continue;
        if (c == buscado) return Trim(Mid(funcion, inicio, largo));
    }
    return {};
}

// The answer of `lee` for the code, read once per lookup (its name and two
// numbers) and code while a LecturasUnaVez lives. A lookup of one row of
// PARAM (`porFila`) keeps nothing while a parametros::GruposPorTrabajo
// lives: that one answers it from its groups already, and rows of many
// codes would only fill this memory.
template <class F>
QString recuerda(const esquema::ContextoDeclaracion& ctx, const char* consulta, int a, int b,
                 const QString& codigo, F lee, bool porFila = false) {
    if (!lecturas || (porFila && parametros::GruposPorTrabajo::Vive())) return lee();
    auto& m = lecturas->recordadas;
    const Lecturas::Recordada clave{&std::as_const(ctx.Base),
                                    QByteArray::fromRawData(consulta, qstrlen(consulta)), a, b,
                                    codigo};
    auto it = m.find(clave);
    if (it == m.end())
        it = m.emplace(Lecturas::Recordada{clave.base, QByteArray(consulta), a, b, codigo}, lee())
                 .first;
    return it->second;
}

QString porDosDigitos(const esquema::ContextoDeclaracion& ctx, const char* numero,
                      const QString& codigo, int inicio, int largo, bool marcado) {
    if (!lecturas) return buscaDosDigitos(ctx, numero, codigo, inicio, largo, marcado);
    // The group's answers indexed once by code: a listing asks on every row,
    // mostly for codes it has not asked for before.
    const datos::Base* base = &std::as_const(ctx.Base);
    for (const auto& g : lecturas->indices)
        if (g->base == base && g->inicio == inicio && g->largo == largo && g->marcado == marcado &&
            qstrcmp(g->numero.constData(), numero) == 0)
            return g->busca(codigo);
    auto g = std::make_unique<Lecturas::IndiceGrupo>(
        Lecturas::IndiceGrupo{base, QByteArray(numero), inicio, largo, marcado, {}, {}});
    Filas propias;
    for (const auto& [c, funcion] : grupo(ctx.Base, numero, propias)) {
        if (marcado && Mid(funcion, 82, 1) != "1") continue;
        if (!g->indice.contains(c)) g->indice.insert(c, Trim(Mid(funcion, inicio, largo)));
    }
    const QString r = g->busca(codigo);
    lecturas->indices.push_back(std::move(g));
    return r;
}

// A group's number as a text, made once: the look-ups of a listing name
// their group on every row.
QString numeroDe(const char* numero) {
    thread_local std::vector<std::pair<QByteArray, QString>> hechos;
    for (const auto& [b, t] : hechos)
        if (qstrcmp(b.constData(), numero) == 0) return t;
    if (hechos.size() >= 64) hechos.clear();
    return hechos.emplace_back(QByteArray(numero), QString::fromUtf8(numero)).second;
}

QString abreviatura(const esquema::ContextoDeclaracion& ctx, const char* numero,
                    const QString& codigo) {
    return recuerda(
        ctx, numero, -1, 0, codigo,
        [&] {
            return Trim(Mid(
                parametros::FuncionParam(ctx.Base, numeroDe(numero), codigo).value_or(QString()), 1,
                3));
        },
        true);
}

// The declaration's contract headers in key order, the first description of
// each code, trimmed.
std::map<QString, QString> leeContratos(const esquema::ContextoDeclaracion& ctx) {
    const TablaLectura t = TablaDeclaracion(ctx, "FKZACOLCAB");
    const esquema::Tabla* tabla =
        ctx.DesdeHistorico ? esquema::historiaDe("FKZACOLCAB") : esquema::busca("FKZACOLCAB");
    QStringList orden;
    for (const QString& c : tabla->clave) orden << esquema::ident(c);
    std::map<QString, QString> m;
    for (const auto& r :
         ctx.Base.abre("SELECT cod_contrato, des_contrato FROM " + t.tabla + " WHERE " +
                           t.condicion + " ORDER BY " + orden.join(", "),
                       t.valores))
        m.emplace(r.texto(0), Trim(r.texto(1)));
    return m;
}

struct Par {
    const char* codigo;
    const char* texto;
};

// The codes are ASCII: compared without a text made for each.
template <size_t N>
QString busca(const Par (&tabla)[N], const QString& codigo) {
    for (const Par& p : tabla)
        if (codigo == QLatin1String(p.codigo)) return QString::fromUtf8(p.texto);
    return {};
}

const Par kCategorias[] = {
    {"A2", "A2 : 1051 a 1500 cc"},
    {"A3", "A3 : 1501 a 2000 cc"},
    {"A4", "A4 : más de 2000 cc"},
    {"B.13", "B.13"},
    {"B.14", "B.14"},
};
const Par kCondiciones[] = {{"1", "Propio"}, {"2", "Alquilado"}, {"3", "Cedido en uso"}};
const Par kBienesAlquiler[] = {
    {"1", "Bien mueble"}, {"2", "Predios "}, {"3", " Distinto a predios"}};
const Par kAsignaciones[] = {{"1", "Dirección"}, {"2", "Administración"}, {"3", "Representación"}};
const Par kClasesMueble[] = {
    {"1", "Vehículos"}, {"2", "Naves"}, {"3", "Aeronaves"}, {"4", "Otros"}};
const Par kClasesOtro[] = {{"1", "Concesión mínera"}, {"2", "Otros"}};

}  // namespace

QString CodigoDosDigitos(const QString& codigo) {
    // Plain digits, the common code, are Format's whole number at once: no
    // leading zeros, at least two digits.
    const QString t = Trim(codigo);
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool digitos = n > 0 && n <= 15;
    for (qsizetype k = 0; digitos && k < n; ++k) digitos = t[k] >= u'0' && t[k] <= u'9';
    if (!digitos) return texto::Format(QVariant(t), "00");
    while (i < n - 1 && t[i] == u'0') ++i;
    if (n - i >= 2) return i == 0 ? t : t.sliced(i);
    return QString(u'0') + t[i];
}

QString DescTipoDoc(const esquema::ContextoDeclaracion& ctx, const QString& codigo) {
    QString r = porDosDigitos(ctx, "044", codigo, 32, 11, true);
    if (codigo == QLatin1String("99")) r = QStringLiteral("CONSOLIDADO");
    if (codigo == QLatin1String("0")) r = QStringLiteral("OTROS");
    return r;
}

QString DescParam848(const esquema::ContextoDeclaracion& ctx, const QString& codigo) {
    return porDosDigitos(ctx, "848", codigo, 1, 30, false);
}

QString DescParam058(const esquema::ContextoDeclaracion& ctx, const QString& codigo) {
    return abreviatura(ctx, "058", codigo);
}

QString DescParam059(const esquema::ContextoDeclaracion& ctx, const QString& codigo) {
    return abreviatura(ctx, "059", codigo);
}

QString DescContrato(const esquema::ContextoDeclaracion& ctx, const QString& codigo) {
    std::map<QString, QString> propios;
    const std::map<QString, QString>* m = &propios;
    if (lecturas) {
        const auto clave = std::make_pair(
            &std::as_const(ctx.Base), ctx.Clave.docId + ' ' + ctx.Ejercicio + ' ' + ctx.Formulario +
                                          ' ' + (ctx.DesdeHistorico ? ctx.Correlativo : "-"));
        auto it = lecturas->contratos.find(clave);
        if (it == lecturas->contratos.end())
            it = lecturas->contratos.emplace(clave, leeContratos(ctx)).first;
        m = &it->second;
    } else {
        propios = leeContratos(ctx);
    }
    const auto it = m->find(codigo);
    return it == m->end() ? QString() : it->second;
}

QString DescParamListado(const esquema::ContextoDeclaracion& ctx, const char* lista,
                         const QString& codigo, int largo, int inicio) {
    if (codigo.isEmpty()) return {};
    return recuerda(
        ctx, lista, largo, inicio, codigo,
        [&] { return parametros::DescParam(ctx.Base, numeroDe(lista), codigo, largo, inicio); },
        true);
}

QString DescUbigeoListado(const esquema::ContextoDeclaracion& ctx, const QString& codigo) {
    return recuerda(ctx, "ubigeo", 0, 0, codigo,
                    [&] { return parametros::DescUbigeo(ctx.Base, codigo); });
}

QString DescCategoriaVeh(const QString& codigo) { return busca(kCategorias, codigo); }
QString DescCondicionVeh(const QString& codigo) { return busca(kCondiciones, codigo); }
QString DescTipoBienAlq(const QString& codigo) { return busca(kBienesAlquiler, codigo); }
QString DescAsignacionVeh(const QString& codigo) { return busca(kAsignaciones, codigo); }

QString DescClaseBien(const QString& codigo, const QString& tipo) {
    if (tipo == QLatin1String("1")) return busca(kClasesMueble, codigo);
    if (tipo == QLatin1String("3")) return busca(kClasesOtro, codigo);
    return {};
}

LecturasUnaVez::LecturasUnaVez() {
    if (!lecturas) {
        lecturas = new Lecturas;
        propio_ = true;
    }
}

LecturasUnaVez::~LecturasUnaVez() {
    if (!propio_) return;
    delete lecturas;
    lecturas = nullptr;
}

}  // namespace impresion_declaracion
