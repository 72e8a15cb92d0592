// The detail annexes of foreign-source tax (box 123) and of credits (boxes
// 125, 136 and 129, and the "Otros" items of the box-103 and box-105
// assistants, whose rows are the credits of boxes 546 and 554), as two
// listing descriptions on the listing engine.
#include "formulario/declaracion/logica/impresion/detalle_varios.h"

#include <map>
#include <utility>

#include "comun/impresion/estado_impresion.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/cortes.h"
#include "formulario/declaracion/logica/impresion/listado.h"
#include "formulario/declaracion/logica/impresion/marco_anexos.h"

namespace impresion_declaracion {

using namespace listado;
using hoja::C;
using hoja::T;

namespace {

using Valor = std::optional<QString>;

// The rows of an assistant's "Otros" item are the credits of another box.
int casillaFilas(int casilla) {
    if (casilla == 103) return 546;
    if (casilla == 105) return 554;
    return casilla;
}

const char* tituloSeccion(int casilla) {
    if (casilla == 103)
        return "III.- DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 103(Adiciones para "
               "determinar la Renta Imponible)";
    if (casilla == 105)
        return "IV.-DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 105(Deducciones para "
               "determinar la Renta Imponible)";
    return nullptr;
}

// The column header of a page from its rectangles' top (300): rectangles
// 540 deep, headings 50 below.
const hoja::Tipo kCabeceraCreditos{
    C(200, 300, 11800, 840),       C(200, 300, 2300, 840),
    C(200, 300, 3300, 840),        C(200, 300, 3900, 840),
    C(200, 300, 5900, 840),        C(200, 300, 7900, 840),
    C(200, 300, 9900, 840),        T(250, 350, "Tipo de norma"),
    T(2400, 350, "Número"),        T(3400, 350, "Tipo"),
    T(4000, 350, "Base Contable"), T(6000, 350, "Base Tributaria"),
    T(8000, 350, "Monto Adición"), T(10000, 350, "Detalle del crédito"),
};
const hoja::Tipo kCabeceraExterior{
    C(200, 300, 11800, 840),
    C(200, 300, 2300, 840),
    C(200, 300, 4700, 840),
    C(200, 300, 7000, 840),
    C(200, 300, 9800, 840),
    T(250, 350, "Tipo de documento"),
    T(2400, 350, "Número de documento"),
    T(4800, 350, "País"),
    T(7100, 350, "Monto del Impuesto"),
    T(9900, 350, "Monto de la "),
    T(9900, 620, "   alicuota"),
};
// "Anexo Casilla n" above the header of a box's own annex.
const hoja::Elemento kTituloAnexo = hoja::F(hoja::Fuente::Etiqueta, 0, 80, true);

// Every row's five rectangles over its line and the next.
const hoja::Tipo kRectangulosExterior{
    C(200, -50, 11800, 490), C(200, -50, 2300, 490), C(200, -50, 4700, 490),
    C(200, -50, 7000, 490),  C(200, -50, 9800, 490),
};

// The descriptions of one listing, each code looked up once: a listing of
// thousands of rows names a few norms and countries.
std::map<std::pair<const char*, QString>, QString>& descripciones() {
    static std::map<std::pair<const char*, QString>, QString> m;
    return m;
}
QString descripcion(const FilaListado& f, const char* lista, const QString& codigo, int largo) {
    auto [it, nueva] = descripciones().try_emplace({lista, codigo});
    if (nueva) it->second = parametros::DescParam(f.ctx.Base, lista, codigo, largo, 1);
    return it->second;
}

Valor norma(const FilaListado& f) { return descripcion(f, "833", f.texto("tip_norma"), 20); }
Valor numeroNorma(const FilaListado& f) { return f.texto("num_norma"); }
// A missing type or detail writes no text at all.
Valor tipo(const FilaListado& f) {
    if (f.valor("tipo").isNull()) return std::nullopt;
    return texto::Trim(f.texto("tipo"));
}
Valor baseContable(const FilaListado& f) {
    return Monto(f.texto("mto_base_cont"), "###,###,###,###");
}
Valor baseTributaria(const FilaListado& f) {
    return Monto(f.texto("mto_base_trib"), "###,###,###,###");
}
Valor credito(const FilaListado& f) { return Monto(f.texto("mto_credito"), "###,###,###,###"); }
Valor detalle(const FilaListado& f) {
    if (f.valor("det_credito").isNull()) return std::nullopt;
    return f.texto("det_credito").left(100);
}

Valor documento(const FilaListado& f) {
    return descripcion(f, "605", "0" + f.texto("tip_doc_ext"), 20);
}
Valor numeroDocumento(const FilaListado& f) { return f.texto("doc_id_ext"); }
Valor pais(const FilaListado& f) { return descripcion(f, "976", f.texto("cod_pais"), 21); }
Valor impuesto(const FilaListado& f) { return Monto(f.texto("mto_impuesto"), "###,###,###,###"); }
Valor alicuota(const FilaListado& f) { return Monto(f.texto("mto_alicuota"), "###.#0"); }

Listado listadoDe(int casilla) {
    const bool exterior = casilla == 123;
    Listado l;
    l.tabla = exterior ? "FKZARTAFTEEXT" : "FKZECREDITOS";
    l.orientacion = Orientacion::Ninguna;
    l.filtro = " AND VAL(CASILLA) = ?";
    l.valoresFiltro = {casillaFilas(casilla)};
    const hoja::Tipo& cabecera = exterior ? kCabeceraExterior : kCabeceraCreditos;
    Pagina p;
    if (const char* titulo = tituloSeccion(casilla)) {
        p.encabezado = marco::TituloRecuadrado(titulo, 11800, cabecera);
        p.primeraFila = 1160;
    } else {
        p.encabezado = cabecera;
        p.encabezado.insert(p.encabezado.begin(), kTituloAnexo);
        l.etiqueta = "Anexo Casilla " + QString::number(casilla);
        p.primeraFila = 890;
    }
    p.capacidad = 50;
    l.primera = p;
    l.siguientes = p;
    if (exterior) {
        l.elementosFila = kRectangulosExterior;
        l.columnas = {
            {250, documento, Ajuste::Rellena, 30, 0, kCorteDocumentoExterior},
            {2500, numeroDocumento, Ajuste::Rellena, 20},
            {4800, pais, Ajuste::Rellena, 30},
            {7900, impuesto, Ajuste::Derecha, 15},
            {9400, alicuota, Ajuste::Derecha, 15},
        };
    } else {
        l.columnas = {
            {250, norma, Ajuste::Rellena, 20},
            {2500, numeroNorma, Ajuste::Rellena, 15},
            {3500, tipo},
            {4100, baseContable, Ajuste::Derecha, 15},
            {6100, baseTributaria, Ajuste::Derecha, 15},
            {8100, credito, Ajuste::Derecha, 15},
            {10100, detalle, Ajuste::TalCual, 0, 0, kCorteDetalleCredito},
        };
    }
    return l;
}

}  // namespace

void AnexoDetVarios(const esquema::ContextoDeclaracion& ctx, int casilla) {
    descripciones().clear();
    // The engine's page index is the cursor's: the annexes' pages follow on.
    Escribe(ctx, listadoDe(casilla), impresion::PaginaReporte);
    descripciones().clear();
}

}  // namespace impresion_declaracion
