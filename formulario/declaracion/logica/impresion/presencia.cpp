/*
 * Finds out which registers hold rows for one declaration, turns counts into annex pages, and
 * starts the printout. Reads resolve their table and key condition through TablaDeclaracion, which
 * switches to the history table for a sent declaration, so the counters need not know which kind
 * they serve. PreparaDeclaracion first loads the box values and sets the global flags in one
 * snapshot, then hands over to the print sequence, which relies on both being in place.
 */
#include "formulario/declaracion/logica/impresion/presencia.h"

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/impresion/estado_impresion.h"
#include "formulario/declaracion/logica/impresion/casillas_reporte.h"
#include "formulario/declaracion/logica/impresion/secuencia.h"

namespace impresion_declaracion {

namespace {

// Builds the error without throwing it; the caller throws. It serves both a name the schema lacks
// and a missing history twin.
datos::ErrorBase sinTabla(const QString& nombre) {
    return datos::ErrorBase(datos::ErrTablaNoExiste,
                            "No se encuentra la tabla o consulta '" + nombre + "'.");
}

// A counter: its table and the rows of an annex page (0: the count itself).
struct Contador {
    const char* tabla;
    int filasPagina;
};

// Rounds up: 50 rows at 50 a page give 1, 51 give (51 + 49) / 50 = 2, and 0 rows give 0. A page
// size of 0 returns the row count itself, which also avoids dividing by zero.
int paginas(int filas, int porPagina) {
    if (porPagina <= 0) return filas;
    return (filas + porPagina - 1) / porPagina;
}

int cuenta(const esquema::ContextoDeclaracion& ctx, const Contador& c) {
    return paginas(CuentaFilas(ctx, c.tabla), c.filasPagina);
}

const Contador kOtras{"FKXUOTRAS", 50};
const Contador kHidrocar{"FKXOHIDROCAR", 0};
const Contador kAlquiler{"FKZAALQUILER", 0};
const Contador kDisLeg{"FKXODISLEG", 4};
const Contador kDeMinH{"FKYIDEMINH", 2};
const Contador kAdMinH{"FKYIADMINH", 0};
const Contador kMineria{"FKYIMINERIA", 0};

// The detail rows of a box: credit annexes (129's rows included) and the
// foreign-source rows in their own tables, every other box in FKXECASEF.
const char* tablaCasilla(int casilla) {
    // Boxes sharing a table also share one read in PaginasCasilla, so 125, 129 and 136 cost a
    // single query.
    switch (casilla) {
        case 123:
            return "FKZARTAFTEEXT";
        case 125:
        case 129:
        case 136:
            return "FKZECREDITOS";
        default:
            return "FKXECASEF";
    }
}

// The presence flags, in the order they are computed.
struct Presencia {
    // extra is appended to the condition as it stands, so it must be empty or begin with a blank
    // and AND.
    bool* bandera;
    const char* tabla;
    const char* extra;
};
const Presencia kPresencias[] = {
    {&impresion::ConNoDomic, "FKZANODOMIC", ""},
    {&impresion::ConDesuso, "FKXUDESUSO", ""},
    {&impresion::ConPerExtra, "FKXEPEREXTRA", ""},
    {&impresion::ConSocios, "FKXESOCIOS", ""},
    {&impresion::ConMermas, "FKXEMERMAS", ""},
    {&impresion::ConDesmedros, "FKXEDESMEDROS", ""},
    {&impresion::ConRegalias, "FKXEREGALIAS", ""},
    {&impresion::ConOperFin1, "FKXUOPERFIN", " AND ind_tipo_oper = 1"},
    {&impresion::ConOperFin2, "FKXUOPERFIN", " AND ind_tipo_oper = 2"},
    {&impresion::ConAlquiler, "FKZAALQUILER", ""},
    {&impresion::ConReoEmp, "FKXUREOEMP", " AND Casilla = '278'"},
    {&impresion::ConVehic, "FKZEvehic", ""},
    {&impresion::ConGasInv, "FKZEGASINV", ""},
    {&impresion::ConColDet, "FKZACOLDET", ""},
    {&impresion::ConGasRep, "FKYUGASREP", ""},
    {&impresion::ConIdeRta, "FKZIIDERTA", ""},
    {&impresion::ConExporta, "FKZAEXPORTA", ""},
};

}  // namespace

// The stored name is checked first, even for a sent declaration, because the history table is
// looked up from it.
TablaLectura TablaDeclaracion(const esquema::ContextoDeclaracion& ctx, const QString& almacenada) {
    const esquema::Tabla* t = esquema::busca(almacenada);
    if (!t) throw sinTabla(almacenada);
    if (ctx.DesdeHistorico) {
        t = esquema::historiaDe(t->nombre);
        if (!t) throw sinTabla("H" + almacenada);
    }
    TablaLectura r;
    r.tabla = esquema::ident(t->nombre);
    // The order of the marks and of valores must agree. CORREL comes last in both, and conditions
    // added by callers go after it.
    r.condicion = "DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = ?";
    r.valores = {ctx.Clave.docId, ctx.Ejercicio, ctx.Formulario};
    if (ctx.DesdeHistorico) {
        r.condicion += " AND CORREL = ?";
        r.valores << ctx.Correlativo;
    }
    return r;
}

int CuentaFilas(const esquema::ContextoDeclaracion& ctx, const QString& almacenada,
                const QString& extra, const datos::Parametros& valoresExtra) {
    const TablaLectura t = TablaDeclaracion(ctx, almacenada);
    // The extra values follow the key values, as their marks follow the key's in the statement.
    const QVariant n = ctx.Base.escalar(
        "SELECT count(*) AS NumReg FROM " + t.tabla + " WHERE " + t.condicion + extra,
        t.valores + valoresExtra);
    return n.isNull() ? 0 : n.toInt();
}

// Builds a new PaginasCasilla for each call, so nothing is remembered between calls; a loop over
// boxes should keep one object instead.
int NroRegCasilla(const esquema::ContextoDeclaracion& ctx, int casilla) {
    return PaginasCasilla(ctx)(casilla);
}

int PaginasCasilla::operator()(int casilla) const {
    // Their assistant pages are always written.
    if (casilla == 103 || casilla == 105) return 1;
    const QString almacenada = QString::fromLatin1(tablaCasilla(casilla));
    auto it = filas_.find(almacenada);
    // Counts are kept as first read, so rows changed later go unseen by this object. A box without
    // rows is simply absent from the map and gives 0 pages.
    if (it == filas_.end()) {
        const TablaLectura t = TablaDeclaracion(ctx_, almacenada);
        // Whole box numbers are exact as double, so the lookup by static_cast below finds its key.
        std::map<double, int> porCasilla;
        datos::Lectura l(ctx_.Base,
                         "SELECT VAL(CASILLA), count(*) FROM " + t.tabla + " WHERE " + t.condicion +
                             " GROUP BY VAL(CASILLA)",
                         t.valores);
        while (l.siguiente()) porCasilla[l.valor(0).toDouble()] = l.valor(1).toInt();
        // Stored only once the reading has finished, so a query that throws leaves no partial
        // counts behind.
        it = filas_.emplace(almacenada, std::move(porCasilla)).first;
    }
    const auto n = it->second.find(static_cast<double>(casilla));
    return paginas(n == it->second.end() ? 0 : n->second, 50);
}
int NroRegOtras(const esquema::ContextoDeclaracion& ctx) { return cuenta(ctx, kOtras); }
int NroRegHidrocar(const esquema::ContextoDeclaracion& ctx) { return cuenta(ctx, kHidrocar); }
int NroRegAlquiler(const esquema::ContextoDeclaracion& ctx) { return cuenta(ctx, kAlquiler); }
int NroRegDisLeg(const esquema::ContextoDeclaracion& ctx) { return cuenta(ctx, kDisLeg); }
int NroRegDeMinH(const esquema::ContextoDeclaracion& ctx) { return cuenta(ctx, kDeMinH); }
int NroRegAdMinH(const esquema::ContextoDeclaracion& ctx) { return cuenta(ctx, kAdMinH); }
int NroRegMineria(const esquema::ContextoDeclaracion& ctx) { return cuenta(ctx, kMineria); }
int NroRegTabla(const esquema::ContextoDeclaracion& ctx, const QString& tabla) {
    return CuentaFilas(ctx, tabla);
}

bool PreparaDeclaracion(const esquema::ContextoDeclaracion& ctx) {
    {
        // The inner block ends this snapshot before ReporteDeclaracion opens its own.
        const datos::Instantanea lectura(ctx.Base);
        CargaCasillas(ctx);
        impresion::DeclaracionEnviada = ctx.DesdeHistorico;
        // Each flag is assigned true or false, so none keeps its value from an earlier
        // declaration.
        for (const Presencia& p : kPresencias) *p.bandera = CuentaFilas(ctx, p.tabla, p.extra) > 0;
    }
    return ReporteDeclaracion(ctx);
}

}  // namespace impresion_declaracion
