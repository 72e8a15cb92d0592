// The detail annexes of foreign-source tax (box 123) and of credits (boxes
// 125, 136 and 129, and the "Otros" items of the box-103 and box-105
// assistants, whose rows are the credits of boxes 546 and 554), as two
// listing descriptions on the listing engine.
#include "formulario/declaracion/logica/impresion/detalle_varios.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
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

// The descriptions of one listing by their code's stored bytes, each code
// looked up once: a listing of thousands of rows names a few norms and
// countries, and a code seen before builds no text.
using PorCodigo = std::map<std::string, QString, std::less<>>;
std::map<const char*, PorCodigo>& descripciones() {
    static std::map<const char*, PorCodigo> m;
    return m;
}
// The description of the row's code in `columna` (after `prefijo`).
QString descripcion(const FilaListado& f, const char* lista, const char* columna,
                    const char* prefijo, int largo) {
    PorCodigo& d = descripciones()[lista];
    const std::string_view bytes = f.utf8(columna);
    if (const auto it = d.find(bytes); it != d.end()) return it->second;
    std::string clave(bytes);
    const QString codigo = QString::fromLatin1(prefijo) + f.texto(columna);
    return d.emplace(std::move(clave), parametros::DescParam(f.ctx.Base, lista, codigo, largo, 1))
        .first->second;
}

Valor norma(const FilaListado& f) { return descripcion(f, "833", "tip_norma", "", 20); }
Valor documento(const FilaListado& f) { return descripcion(f, "605", "tip_doc_ext", "0", 20); }
Valor pais(const FilaListado& f) { return descripcion(f, "976", "cod_pais", "", 21); }

// A missing type or detail writes no text at all; a type prints trimmed.
Columna tipo() {
    Columna c = Campo(3500, "tipo");
    c.nuloNada = c.recorta = true;
    return c;
}
Columna detalle() {
    Columna c = Campo(10100, "det_credito", Ajuste::TalCual, 0, 0, 100);
    c.nuloNada = true;
    c.corte = kCorteDetalleCredito;
    return c;
}

constexpr const char* kMonto = "###,###,###,###";

}  // namespace

Listado ListadoDetVarios(int casilla) {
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
            Campo(2500, "doc_id_ext", Ajuste::Rellena, 20),
            {4800, pais, Ajuste::Rellena, 30},
            CampoMonto(7900, "mto_impuesto", kMonto, Ajuste::Derecha, 15),
            CampoMonto(9400, "mto_alicuota", "###.#0", Ajuste::Derecha, 15),
        };
    } else {
        l.columnas = {
            {250, norma, Ajuste::Rellena, 20},
            Campo(2500, "num_norma", Ajuste::Rellena, 15),
            tipo(),
            CampoMonto(4100, "mto_base_cont", kMonto, Ajuste::Derecha, 15),
            CampoMonto(6100, "mto_base_trib", kMonto, Ajuste::Derecha, 15),
            CampoMonto(8100, "mto_credito", kMonto, Ajuste::Derecha, 15),
            detalle(),
        };
    }
    return l;
}

void AnexoDetVarios(const esquema::ContextoDeclaracion& ctx, int casilla) {
    descripciones().clear();
    // The engine's page index is the cursor's: the annexes' pages follow on.
    Escribe(ctx, ListadoDetVarios(casilla), impresion::PaginaReporte);
    descripciones().clear();
}

}  // namespace impresion_declaracion
