/*
 * Lets validation rules that ask for controls by name read the declaration's models instead. Each
 * query resolves the name, either whole or split into family and index, and takes the answer from
 * the replies, the identification or the boxes. A name that none of them recognizes is passed on
 * to the remaining view, resto_. ValidaSobreModelos sets up this view and runs the declaration's
 * rules over it.
 */
#include "formulario/declaracion/logica/vista_modelos.h"

#include <optional>

#include "formulario/declaracion/logica/validacion_reglas.h"

namespace declaracion {

namespace {

using R = ModeloRespuestas;

// "OptZona(1)": the family and the button; a name without an index, -1.
struct Nombre {
    // Only a view into the text given to Parte, so that string must outlive this value.
    QStringView familia;
    int indice = -1;
};
Nombre Parte(const QString& nombre) {
    const qsizetype abre = nombre.indexOf(u'(');
    if (abre < 0 || !nombre.endsWith(u')')) return {nombre, -1};
    bool ok = false;
    // For "OptZona(1)" abre is 7 and the size 10, so one character from position 8 is read: "1".
    // Text that is no integer leaves the whole name with index -1.
    const int i = QStringView(nombre).mid(abre + 1, nombre.size() - abre - 2).toInt(&ok);
    return ok ? Nombre{QStringView(nombre).left(abre), i} : Nombre{nombre, -1};
}

template <typename E, int N>
std::optional<E> Buscado(QStringView nombre, const char* (*control)(E)) {
    // Walks the values from 0 to N - 1, so the enumerators must be contiguous from zero.
    for (int i = 0; i < N; ++i)
        if (nombre == QLatin1StringView(control(E(i)))) return E(i);
    return std::nullopt;
}
std::optional<R::Familia> FamiliaLlamada(QStringView f) {
    return Buscado<R::Familia, R::kFamilias>(f, &FamiliaDe);
}
std::optional<R::Texto> TextoLlamado(QStringView n) {
    return Buscado<R::Texto, R::kTextos>(n, &ControlDe);
}
std::optional<R::Verificacion> VerificacionLlamada(QStringView n) {
    return Buscado<R::Verificacion, R::kVerificaciones>(n, &ControlDe);
}

// "txtValor(n)"'s box, 0 for another name.
int CasillaDe(const QString& nombre) {
    const Nombre n = Parte(nombre);
    // A plain "txtValor" gives -1, so callers must test for a number above zero.
    return n.familia == QLatin1StringView("txtValor") ? n.indice : 0;
}

}  // namespace

int VistaModelos::Valor(const QString& nombre) const {
    // Verifications are matched by their whole name, before any index is split off.
    if (const auto v = VerificacionLlamada(nombre)) return m_.Marcada(*v) ? 1 : 0;
    const Nombre n = Parte(nombre);
    if (n.indice >= 0) {
        if (const auto p = PreguntaDe(n.familia)) return m_.Elegido(*p, n.indice) ? 1 : 0;
        if (const auto f = FamiliaLlamada(n.familia)) return m_.Elegido(*f, n.indice) ? 1 : 0;
    }
    return resto_.Valor(nombre);
}

bool VistaModelos::Habilitado(const QString& nombre) const {
    // Existence is tested before indexing; a number without a box goes on to the other lookups.
    if (const int c = CasillaDe(nombre); c > 0 && cas_.Existe(c)) return cas_.txtValor[c].Enabled();
    const Nombre n = Parte(nombre);
    if (n.indice >= 0) {
        if (const auto p = PreguntaDe(n.familia)) return id_.Habilitada(*p);
        if (const auto f = FamiliaLlamada(n.familia)) return id_.Habilitada(*f);
    }
    return resto_.Habilitado(nombre);
}

QString VistaModelos::Texto(const QString& nombre) const {
    if (const int c = CasillaDe(nombre); c > 0 && cas_.Existe(c)) return cas_.txtValor[c].Text();
    if (const auto t = TextoLlamado(nombre)) return m_.Valor(*t);
    return resto_.Texto(nombre);
}

bool VistaModelos::Bloqueado(const QString& nombre) const {
    if (const int c = CasillaDe(nombre); c > 0 && cas_.Existe(c)) return cas_.txtValor[c].Locked();
    return resto_.Bloqueado(nombre);
}

bool VistaModelos::PestanaHabilitada(const QString& tira, int i) const {
    // The page index is traced back to the part shown on it; a page that belongs to no part is
    // left to resto_.
    if (tira == QLatin1StringView("SSTab1"))
        for (int p = 0; p < ModeloIdentificacion::kPartes; ++p)
            if (ModeloIdentificacion::PaginaDe(ModeloIdentificacion::Parte(p)) == i)
                return id_.Encendida(ModeloIdentificacion::Parte(p));
    return resto_.PestanaHabilitada(tira, i);
}

validacion::Resultado ValidaSobreModelos(const ModeloRespuestas& m, const ModeloIdentificacion& id,
                                         const Casillas& cas, validacion::Vista& resto,
                                         validacion::Procedimientos& procs,
                                         validacion::Globales globales, const QString& modo) {
    VistaModelos vista(m, id, cas, resto);
    validacion::Corrida corrida(vista, procs, globales, modo);
    return validacion::Ejecuta(validacion::ReglasDeclaracion(), corrida,
                               &validacion::CierreDeclaracion());
}

}  // namespace declaracion
