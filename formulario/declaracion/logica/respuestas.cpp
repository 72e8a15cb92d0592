#include "formulario/declaracion/logica/respuestas.h"

#include <set>
#include <vector>

namespace declaracion {

using calculo::Pregunta;

namespace {

// In the order of calculo::Pregunta.
constexpr const char* kFamilias[calculo::kPreguntas] = {
    "OpRegRenta",   "OptTipoCont",      "OptInafectacion",   "OptConvEstab",    "OptDomiciliado",
    "OptMineria",   "OptHidrocarburos", "OptBeneficiosTrib", "OptUbicAmazonia", "OptLeyAmazonia",
    "OptDomFiscal", "OptZona",          "OptPlan",           "OptRectifica",    "OptActEco",
};

}  // namespace

const char* FamiliaDe(Pregunta p) { return kFamilias[size_t(p)]; }

std::optional<Pregunta> PreguntaDe(QStringView familia) {
    for (int i = 0; i < calculo::kPreguntas; ++i)
        if (familia == QLatin1StringView(kFamilias[i])) return Pregunta(i);
    return std::nullopt;
}

void ModeloRespuestas::Elige(Pregunta p, int indice) {
    int& e = eleccion_[size_t(p)];
    if (e == indice) return;
    e = indice;
    avisa({Dato::Eleccion, p});
}

QString ModeloRespuestas::Identificacion(int casilla) const {
    auto it = codigos_.find(casilla);
    return it == codigos_.end() ? QString() : it->second;
}

void ModeloRespuestas::setIdentificacion(int casilla, const QString& codigo) {
    auto it = codigos_.find(casilla);
    if (it == codigos_.end()) {
        if (codigo.isEmpty()) return;
        codigos_.emplace(casilla, codigo);
    } else {
        if (it->second == codigo) return;
        it->second = codigo;
    }
    avisa({Dato::Identificacion, {}, casilla});
}

void ModeloRespuestas::setCodigoBeneficio(const QString& codigo) {
    if (beneficio_ == codigo) return;
    beneficio_ = codigo;
    avisa({Dato::Beneficio});
}

void ModeloRespuestas::setPaginaAmazonia(bool abierta) {
    if (paginaAmazonia_ == abierta) return;
    paginaAmazonia_ = abierta;
    avisa({Dato::PaginaAmazonia});
}

void ModeloRespuestas::setImpuestoSector(calculo::Sector s, const QString& total) {
    QString& t = sectores_[s == calculo::Sector::Mineria ? 0 : 1];
    if (t == total) return;
    t = total;
    avisa({Dato::Sector, {}, 0, s});
}

void ModeloRespuestas::setRentaRectificada(bool marcada) {
    if (renta_ == marcada) return;
    renta_ = marcada;
    avisa({Dato::Renta});
}

ModeloRespuestas::Codigos& ModeloRespuestas::Codigos::operator=(
    std::initializer_list<std::pair<const int, QString>> codigos) {
    std::set<int> nuevas;
    for (const auto& [n, v] : codigos) nuevas.insert(n);
    std::vector<int> viejas;
    for (const auto& [n, v] : r_.codigos_)
        if (!nuevas.count(n)) viejas.push_back(n);
    for (int n : viejas) r_.setIdentificacion(n, QString());
    for (const auto& [n, v] : codigos) r_.setIdentificacion(n, v);
    return *this;
}

}  // namespace declaracion
