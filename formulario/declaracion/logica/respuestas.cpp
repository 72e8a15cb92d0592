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

// In the order of each enumeration.
constexpr const char* kOtrasFamilias[ModeloRespuestas::kFamilias] = {
    "OptDonaciones",
    "OptContMonExt",
    "OptDecPagMonExt",
    "OptReorganizacion",
    "OptItan",
    "OptItanAnexo",
    "OptMermas",
    "OptDesmedros",
    "OptRegalias",
    "OptOperFinAdmin",
    "OptOperAdminFin",
    "OptPerdidaExtraord",
    "optDesuso",
    "OptAlquileres",
    "optRentasInternacionales",
    "optArrastreMin",
    "optArrastreHid",
    "Opttecno",
    "OptITF",
    "OptColab",
    "Optmetodo",
    "OptArrastre2005",
    "optAutos",
    "optIns",
    "optSistema",
};
constexpr const char* kTextos[ModeloRespuestas::kTextos] = {
    "TxtRazon",     "txtmail",       "txtcorreo(0)",      "txtcorreo(1)",       "txtTelCon(0)",
    "txtTelCon(1)", "txtTelefono",   "TxtUbigeo",         "TxtOfReg",           "TxtFicha",
    "TxtFolio",     "TxtAsiento",    "TxtActFijAmazonia", "mkeFechaReorganiza", "TxtNombreA",
    "TxtNombreN",   "txtApellidoRL", "txtNombreRL",       "TxtNumOrdenE(1)",
};
constexpr const char* kListas[ModeloRespuestas::kListas] = {
    "cboBeneficiosTrib", "cboBaseLegalExonera", "cboBaseLegalInafecta", "cboTipoReorganizacion"};
constexpr const char* kVerificaciones[ModeloRespuestas::kVerificaciones] = {
    "ChkRenta", "ChkITF", "chkItanPagos(0)", "chkItanPagos(1)"};

}  // namespace

const char* FamiliaDe(Pregunta p) { return kFamilias[size_t(p)]; }
const char* FamiliaDe(ModeloRespuestas::Familia f) { return kOtrasFamilias[size_t(f)]; }
const char* ControlDe(ModeloRespuestas::Texto t) { return kTextos[size_t(t)]; }
const char* ControlDe(ModeloRespuestas::Lista l) { return kListas[size_t(l)]; }
const char* ControlDe(ModeloRespuestas::Verificacion v) { return kVerificaciones[size_t(v)]; }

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

void ModeloRespuestas::Elige(Familia f, int indice) {
    int& e = opcion_[size_t(f)];
    if (e == indice) return;
    e = indice;
    Aviso a{Dato::Opcion};
    a.familia = f;
    avisa(a);
}

void ModeloRespuestas::setTexto(Texto t, const QString& valor) {
    QString& v = textos_[size_t(t)];
    if (v == valor) return;
    v = valor;
    Aviso a{Dato::Texto};
    a.texto = t;
    avisa(a);
}

QString ModeloRespuestas::CodigoLista(Lista l) const {
    return l == Lista::Beneficio ? beneficio_ : listas_[size_t(l)];
}

void ModeloRespuestas::setCodigoLista(Lista l, const QString& codigo) {
    if (l == Lista::Beneficio) return setCodigoBeneficio(codigo);
    QString& v = listas_[size_t(l)];
    if (v == codigo) return;
    v = codigo;
    Aviso a{Dato::Lista};
    a.lista = l;
    avisa(a);
}

bool ModeloRespuestas::Marcada(Verificacion v) const {
    return v == Verificacion::Renta ? renta_ : marcas_[size_t(v)];
}

void ModeloRespuestas::setMarcada(Verificacion v, bool marcada) {
    if (v == Verificacion::Renta) return setRentaRectificada(marcada);
    bool& m = marcas_[size_t(v)];
    if (m == marcada) return;
    m = marcada;
    Aviso a{Dato::Verificacion};
    a.verificacion = v;
    avisa(a);
}

void ModeloRespuestas::setTotalOculto(calculo::Oculto o, const QString& total) {
    QString& t = ocultos_[size_t(o)];
    if (t == total) return;
    t = total;
    Aviso a{Dato::Oculto};
    a.oculto = o;
    avisa(a);
}

void ModeloRespuestas::setFormaPago(const QString& forma) {
    if (formaPago_ == forma) return;
    formaPago_ = forma;
    avisa({Dato::FormaPago});
}

void ModeloRespuestas::setImportePago(const QString& importe) {
    if (importePago_ == importe) return;
    importePago_ = importe;
    avisa({Dato::ImportePago});
}

void ModeloRespuestas::setReiHidrocarburos(bool marcada) {
    if (rei_ == marcada) return;
    rei_ = marcada;
    avisa({Dato::Rei});
}

void ModeloRespuestas::VaciaAmazonia() {
    for (Pregunta p : {Pregunta::LeyAmazonia, Pregunta::UbicadoAmazonia,
                       Pregunta::DomicilioAmazonia, Pregunta::Zona})
        Elige(p, -1);
    for (Texto t : {Texto::Ubigeo, Texto::OficinaRegistral, Texto::Ficha, Texto::Folio,
                    Texto::Asiento, Texto::ActivoFijoAmazonia})
        setTexto(t, QString());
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
