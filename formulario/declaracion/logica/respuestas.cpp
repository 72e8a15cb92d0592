/*
 * Keeps the declaration's answers, texts, codes and totals, and links the typed enumerations to
 * the form's control names. Nearly every setter goes through Cambia, which stores a value just
 * when it differs, and then calls avisa with the kind of datum and, where it applies, which one.
 * Setting a value again is therefore silent, and a notice goes out when the new value can already
 * be read. The compound operations are built from these setters, so they announce each real change
 * separately.
 */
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
// The enumeration fixes the array's size: a name too many does not compile, but one too few
// compiles and leaves a null pointer in the last place.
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

// These lookups index without a check, so the argument must be a real enumerator.
const char* FamiliaDe(Pregunta p) { return kFamilias[size_t(p)]; }
const char* FamiliaDe(ModeloRespuestas::Familia f) { return kOtrasFamilias[size_t(f)]; }
const char* ControlDe(ModeloRespuestas::Texto t) { return kTextos[size_t(t)]; }
const char* ControlDe(ModeloRespuestas::Lista l) { return kListas[size_t(l)]; }
const char* ControlDe(ModeloRespuestas::Verificacion v) { return kVerificaciones[size_t(v)]; }

// Compares exactly, case included, and knows just the families of Pregunta: "OptMineria" gives
// Pregunta(5), while "OptITF", a family of the other enumeration, gives nothing.
std::optional<Pregunta> PreguntaDe(QStringView familia) {
    for (int i = 0; i < calculo::kPreguntas; ++i)
        if (familia == QLatin1StringView(kFamilias[i])) return Pregunta(i);
    return std::nullopt;
}

namespace {

// Stores a different value; whether it was one.
template <typename T, typename V>
bool Cambia(T& campo, const V& valor) {
    // Qt holds a null QString equal to an empty one, so going from one to the other counts as no
    // change.
    if (campo == valor) return false;
    campo = valor;
    return true;
}

}  // namespace

void ModeloRespuestas::Elige(Pregunta p, int indice) {
    if (Cambia(eleccion_[size_t(p)], indice)) avisa({.dato = Dato::Eleccion, .pregunta = p});
}

QString ModeloRespuestas::Identificacion(int casilla) const {
    auto it = codigos_.find(casilla);
    return it == codigos_.end() ? QString() : it->second;
}

void ModeloRespuestas::setIdentificacion(int casilla, const QString& codigo) {
    auto it = codigos_.find(casilla);
    if (it == codigos_.end()) {
        // A missing code already reads as empty, so storing an empty one would announce a change
        // nobody can see.
        if (codigo.isEmpty()) return;
        codigos_.emplace(casilla, codigo);
    } else if (!Cambia(it->second, codigo)) {
        return;
    }
    // Reached after an insertion or a real change. A code set to empty keeps its entry in the map.
    avisa({.dato = Dato::Identificacion, .casilla = casilla});
}

void ModeloRespuestas::setCodigoBeneficio(const QString& codigo) {
    if (Cambia(beneficio_, codigo)) avisa({.dato = Dato::Beneficio});
}

void ModeloRespuestas::setPaginaAmazonia(bool abierta) {
    if (Cambia(paginaAmazonia_, abierta)) avisa({.dato = Dato::PaginaAmazonia});
}

void ModeloRespuestas::setImpuestoSector(calculo::Sector s, const QString& total) {
    // Two slots: Mineria takes the first, any other sector the second.
    if (Cambia(sectores_[s == calculo::Sector::Mineria ? 0 : 1], total))
        avisa({.dato = Dato::Sector, .sector = s});
}

void ModeloRespuestas::setRentaRectificada(bool marcada) {
    if (Cambia(renta_, marcada)) avisa({.dato = Dato::Renta});
}

void ModeloRespuestas::Elige(Familia f, int indice) {
    if (Cambia(opcion_[size_t(f)], indice)) avisa({.dato = Dato::Opcion, .familia = f});
}

void ModeloRespuestas::setTexto(Texto t, const QString& valor) {
    if (Cambia(textos_[size_t(t)], valor)) avisa({.dato = Dato::Texto, .texto = t});
}

QString ModeloRespuestas::CodigoLista(Lista l) const {
    return l == Lista::Beneficio ? beneficio_ : listas_[size_t(l)];
}

void ModeloRespuestas::setCodigoLista(Lista l, const QString& codigo) {
    // The benefit code has its own field, shared with setCodigoBeneficio, so both ways in store
    // the same value and announce Dato::Beneficio, not Dato::Lista.
    if (l == Lista::Beneficio) return setCodigoBeneficio(codigo);
    if (Cambia(listas_[size_t(l)], codigo)) avisa({.dato = Dato::Lista, .lista = l});
}

bool ModeloRespuestas::Marcada(Verificacion v) const {
    return v == Verificacion::Renta ? renta_ : marcas_[size_t(v)];
}

void ModeloRespuestas::setMarcada(Verificacion v, bool marcada) {
    // Renta likewise lives in renta_ and is announced as Dato::Renta, whichever setter is used.
    if (v == Verificacion::Renta) return setRentaRectificada(marcada);
    if (Cambia(marcas_[size_t(v)], marcada)) avisa({.dato = Dato::Verificacion, .verificacion = v});
}

void ModeloRespuestas::setTotalOculto(calculo::Oculto o, const QString& total) {
    if (Cambia(ocultos_[size_t(o)], total)) avisa({.dato = Dato::Oculto, .oculto = o});
}

void ModeloRespuestas::setFormaPago(const QString& forma) {
    if (Cambia(formaPago_, forma)) avisa({.dato = Dato::FormaPago});
}

void ModeloRespuestas::setImportePago(const QString& importe) {
    if (Cambia(importePago_, importe)) avisa({.dato = Dato::ImportePago});
}

void ModeloRespuestas::setReiHidrocarburos(bool marcada) {
    if (Cambia(rei_, marcada)) avisa({.dato = Dato::Rei});
}

// The four answers go back to -1, none chosen, before the six texts are emptied; what was already
// clear gives no notice.
void ModeloRespuestas::VaciaAmazonia() {
    for (Pregunta p : {Pregunta::LeyAmazonia, Pregunta::UbicadoAmazonia,
                       Pregunta::DomicilioAmazonia, Pregunta::Zona})
        Elige(p, -1);
    for (Texto t : {Texto::Ubigeo, Texto::OficinaRegistral, Texto::Ficha, Texto::Folio,
                    Texto::Asiento, Texto::ActivoFijoAmazonia})
        setTexto(t, QString());
}

// Replaces the whole set of codes. Holding 1:a and 2:b, an assignment of 2:b and 3:c empties 1,
// leaves 2 silent and adds 3, with two notices.
ModeloRespuestas::Codigos& ModeloRespuestas::Codigos::operator=(
    std::initializer_list<std::pair<const int, QString>> codigos) {
    std::set<int> nuevas;
    for (const auto& [n, v] : codigos) nuevas.insert(n);
    // The numbers to empty are gathered first, so that no code is written, and no notice sent,
    // while the map is being walked.
    std::vector<int> viejas;
    for (const auto& [n, v] : r_.codigos_)
        if (!nuevas.count(n)) viejas.push_back(n);
    for (int n : viejas) r_.setIdentificacion(n, QString());
    // If a number is repeated in the list, its last value stays.
    for (const auto& [n, v] : codigos) r_.setIdentificacion(n, v);
    return *this;
}

}  // namespace declaracion
