/*
 * Turns one static table of rows into the information page and a second one, of flag and function
 * pairs, into the listings that follow. HojaInfComplementaria drives both, passing a single
 * running page index by reference through the entries whose flag is set. Most entries hand a
 * listing description to listado::Escribe; the last group goes through anexo, which adapts
 * AnexoTabla to the same index. The tables are built on first use and hold box numbers and flag
 * pointers instead of values, so the print state must be loaded before the pages are written.
 */
#include "formulario/declaracion/logica/impresion/complementaria.h"

#include "comun/datos/datos.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "formulario/declaracion/logica/impresion/anexo_tabla.h"
#include "formulario/declaracion/logica/impresion/descripciones.h"
#include "formulario/declaracion/logica/impresion/hoja.h"
#include "formulario/declaracion/logica/impresion/listados.h"

namespace impresion_declaracion {

using namespace hoja;

namespace {

// ---- the information page: rows of 270 from top 300 (texts at 350)

const Tipo kTitulo{F(Fuente::Etiqueta, 300, 50), C(150, 0, 11000, 270)};
const Tipo kTituloNueve{F(Fuente::Etiqueta, 300, 50, false, 9), C(150, 0, 11000, 270)};
// A name: the value at 8950, no box number.
const Tipo kNombre{
    F(Fuente::Etiqueta, 300, 50),
    C(150, 0, 11000, 270),
    F(Fuente::Valor, 8950, 50),
    C(8900, 0, 11000, 270),
};
// The six boxes of an e-mail address joined: no number and no value cell.
const Tipo kCorreo{F(Fuente::Etiqueta, 300, 50), C(150, 0, 11000, 270), F(Fuente::Valor, 9000, 50)};

// Row index to frame top: row 0 starts at 300 and row 54, the last, at 300 + 270 * 54 = 14880,
// ending at 15150.
int top(int k) { return 300 + 270 * k; }

// A heading across the full width, with no box. Pass false for negrita to get a subheading in
// normal weight, as for the accountant's data.
Fila titulo(int k, const char* t, bool negrita = true) {
    Fila f{top(k), &kTitulo, t};
    f.etiquetaNegrita = negrita;
    return f;
}
// A yes/no question: the stored code of the box goes through Regla::SiNo instead of printing as it
// is.
Fila respuesta(int k, const char* t, int c) {
    Fila f{top(k), &kRespuesta, t, c};
    f.regla = Regla::SiNo;
    return f;
}
// A box printed as stored unless a rule is given; the reorganisation date is the one row here that
// passes its own.
Fila casilla(int k, const char* t, int c, Regla r = Regla::TalCual) {
    Fila f{top(k), &kCasilla, t, c};
    f.regla = r;
    return f;
}
Fila nombre(int k, const char* t, int c) {
    Fila f{top(k), &kNombre, t, c};
    f.regla = Regla::TalCual;
    return f;
}
// Shares the layout of respuesta but not its rule: the box holds a value to print as stored, not a
// yes/no code.
Fila valor(int k, const char* t, int c) {
    Fila f{top(k), &kRespuesta, t, c};
    f.regla = Regla::TalCual;
    return f;
}
// c is the first of the six boxes that make up the address. The two addresses start at 252 and
// 258, six apart, so their groups do not overlap.
Fila correo(int k, const char* t, int c) {
    Fila f{top(k), &kCorreo, t, c};
    f.unidas = 6;
    f.regla = Regla::Relleno80;
    return f;
}

// The first argument of each row is its position on the page, not its place in the list. Inserting
// a row means renumbering all those after it, as a repeated index would print two rows over each
// other and a skipped one would leave a gap.
const std::vector<Fila>& filas() {
    static const std::vector<Fila> f{
        titulo(0, "MINERIA E HIDROCARBUROS"),
        titulo(1, "Minería D.S. 014-92-EM"),
        respuesta(2, "¿Cuenta con concesiones mineras de labor general o transporte minero?", 822),
        casilla(3, "Cantidad de concesiones y otras actividades no vinculadas con inversiones est.",
                228),
        casilla(4, "Cantidad de concesiones y otras actividades vinculadas con inversiones estab.",
                238),
        titulo(5, "Hidrocarburos Ley 26221"),
        respuesta(6, "¿Cuenta con Concesiones Mineras (D.S. 024-93-EM) ?", 820),
        casilla(7, "Cantidad de contratos", 275),
        casilla(8, "Cantidad de actividades relacionadas", 276),
        casilla(9, "Cantidad de otras actividades relacionadas", 277),
        titulo(10, "REORGANIZACION DE SOCIEDADES"),
        respuesta(11,
                  "¿Ha participado en un proceso de reorganización de sociedades durante el %E?",
                  823),
        casilla(12, "Tipo de reorganización", 233),
        casilla(13, "Fecha de reorganización", 239, Regla::Fecha),
        casilla(14, "Empresas participantes", 278),
        titulo(15, "ITAN"),
        respuesta(16, "¿ Ha presentado el Formulario Virtual - QVR KWO del ITAN ?", 824),
        respuesta(17, "¿Presentó Anexo aprobado por el Reg. del ITAN ( D.S.N° 025-2005 EF)?", 825),
        respuesta(18, "Los pagos del ITAN son utilizados como gasto", 826),
        respuesta(19, "Los pagos del ITAN son utilizados como crédito", 828),
        [] {
            // Built by hand because titulo always uses kTitulo, and this section heading needs the
            // size 9 of kTituloNueve.
            Fila f{top(20), &kTituloNueve, "7.-  INFORMACIÓN COMPLEMENTARIA"};
            f.etiquetaNegrita = true;
            return f;
        }(),
        titulo(21, "INFORMACIÓN GENERAL"),
        titulo(22, "Datos del Contador", false),
        nombre(23, "Apellidos", 815),
        nombre(24, "Nombres", 814),
        casilla(25, "DNI", 207),
        casilla(26, "RUC", 208),
        casilla(27, "C. P. C.  Nro.", 211),
        correo(28, "Correo Electrónico 1 ", 252),
        correo(29, "Correo Electrónico 2 ", 258),
        casilla(30, "Teléfono Fijo", 250),
        casilla(31, "Teléfono Celular", 251),
        titulo(32, "Datos del Representante Legal"),
        casilla(33, "Tipo de Documento", 225),
        casilla(34, "Número de Documento", 226),
        nombre(35, "Apellidos", 817),
        nombre(36, "Nombres", 818),
        titulo(37, "Instrumentos financieros derivados"),
        respuesta(38,
                  "Pérdida del ejerc. por inst. finan. deriv. con fines distintos a los de "
                  "cobertura",
                  661),
        valor(39, "Arrastre de pérdidas del ejercicio %E", 662),
        titulo(40, "Empresa Constructora con Opciones - Art. 63 del Impuesto a la Renta"),
        valor(41, "Empresas Constructoras con opciones Metodo de Determinacion de la Renta Bruta ",
              293),
        casilla(42, "Número de vehículos Máximo Permitidos", 701),
        casilla(43, "Porcentaje de Determinación del Gasto Máximo Deducible ", 702),
        casilla(44, "Máximo Deducible", 703),
        casilla(45, "Adición por exceso de gastos", 704),
        casilla(46, "Ingresos Netos Anuales del Ejercicio Anterior", 705),
        casilla(47, "Ingresos de Empresas que recién inician actividades ", 706),
        casilla(48, "Ingresos Netos Anuales devengados en el ejercicio anterior", 707),
        casilla(49, "Ingresos Netos provenientes de la enajenación de activos fijos", 708),
        casilla(50, "Ingresos NO habituales al giro del negocio", 709),
        casilla(51, "Número TOTAL de Vehículos de propiedad y/o en posesión de la Empresa ", 710),
        casilla(52, "Número TOTAL de Vehículos asignados a activ. de dirección, repres. y Admin.",
                711),
        casilla(53, "Total de Gastos Contabilizados de cada uno de los vehículos sustituidos ",
                712),
        casilla(54, "Fecha de Inicio de actividades ", 713),
    };
    return f;
}

// ---- the entries

void desmedros(const esquema::ContextoDeclaracion& ctx, int& p) {
    // The index is passed on by reference, so the listing itself raises it for the pages it
    // begins; the wrapper must not add to it.
    listado::Escribe(ctx, ListadoDesmedros(), p);
}
void regalias(const esquema::ContextoDeclaracion& ctx, int& p) {
    listado::Escribe(ctx, ListadoRegalias(), p);
}
void reorganizacion(const esquema::ContextoDeclaracion& ctx, int& p) {
    listado::Escribe(ctx, ListadoReorganizacion(), p);
}

void NoDomiciliados(const esquema::ContextoDeclaracion& ctx, int& p) {
    listado::Escribe(ctx, ListadoNoDomiciliados(), p);
}
void Desuso(const esquema::ContextoDeclaracion& ctx, int& p) {
    listado::Escribe(ctx, ListadoDesuso(), p);
}
void PerdidasExtra(const esquema::ContextoDeclaracion& ctx, int& p) {
    listado::Escribe(ctx, ListadoPerdidasExtra(), p);
}
void Socios(const esquema::ContextoDeclaracion& ctx, int& p) {
    listado::Escribe(ctx, ListadoSocios(), p);
}
void Mermas(const esquema::ContextoDeclaracion& ctx, int& p) {
    listado::Escribe(ctx, ListadoMermas(), p);
}
// Both kinds of financial operation use one listing description, told apart by its argument. They
// remain two entries because each has its own flag.
void OperFinTipo1(const esquema::ContextoDeclaracion& ctx, int& p) {
    listado::Escribe(ctx, ListadoOperFin(1), p);
}
void OperFinTipo2(const esquema::ContextoDeclaracion& ctx, int& p) {
    listado::Escribe(ctx, ListadoOperFin(2), p);
}
void Alquileres(const esquema::ContextoDeclaracion& ctx, int& p) {
    listado::Escribe(ctx, ListadoAlquileres(), p);
}
void Exportaciones(const esquema::ContextoDeclaracion& ctx, int& p) {
    listado::Escribe(ctx, ListadoExportaciones(), p);
}
// The table-driven ones begin on the next index and go on from
// PaginaReporte.
void anexo(const esquema::ContextoDeclaracion& ctx, int& p, const char* tabla, const char* titulo) {
    // Raised here because AnexoTabla is given the page to begin on, unlike listado::Escribe, which
    // starts from the last page used: with p at 6, the annex begins on 7.
    ++p;
    AnexoTabla(ctx, tabla, titulo, p);
    // An annex may take several pages. If it began on 7 and ended on 9, p must become 9, or the
    // next entry would reuse index 8.
    p = impresion::PaginaReporte;
}
void Colaboracion(const esquema::ContextoDeclaracion& ctx, int& p) {
    anexo(ctx, p, "FKZACOLDET", "DETALLE DE CONTRATOS DE COLABORACIÓN EMPRESARIAL");
}
void GastosRep(const esquema::ContextoDeclaracion& ctx, int& p) {
    anexo(ctx, p, "FKYUGASREP", "DETALLE DE GASTOS DE REPRESENTACIÓN");
}
void Vehiculos(const esquema::ContextoDeclaracion& ctx, int& p) {
    anexo(ctx, p, "FKZEvehic", "DECLARACIÓN DE IDENTIFICACIÓN DE VEHICULOS");
}
void GastosInv(const esquema::ContextoDeclaracion& ctx, int& p) {
    anexo(ctx, p, "FKZEGASINV", "GASTOS DE INVESTIGACIÓN CIENTÍFICA Y TECNOLÓGICA");
}
void RentaInternacional(const esquema::ContextoDeclaracion& ctx, int& p) {
    anexo(ctx, p, "FKZIIDERTA", "RENTA INTERNACIONAL");
}

}  // namespace

// Each entry keeps the address of its flag, so the list can be built once and still see the flags
// of every later printout. The functions are called in list order, which makes this order the page
// order.
const std::vector<EntradaComplementaria>& EntradasComplementarias() {
    using namespace impresion;
    // Rentals come before reorganised companies, collaboration and
    // representation before exports.
    static const std::vector<EntradaComplementaria> e{
        {&ConNoDomic, NoDomiciliados},
        {&ConDesuso, Desuso},
        {&ConPerExtra, PerdidasExtra},
        {&ConSocios, Socios},
        {&ConMermas, Mermas},
        {&ConDesmedros, desmedros},
        {&ConRegalias, regalias},
        {&ConOperFin1, OperFinTipo1},
        {&ConOperFin2, OperFinTipo2},
        {&ConAlquiler, Alquileres},
        {&ConReoEmp, reorganizacion},
        {&ConColDet, Colaboracion},
        {&ConGasRep, GastosRep},
        {&ConExporta, Exportaciones},
        {&ConVehic, Vehiculos},
        {&ConGasInv, GastosInv},
        {&ConIdeRta, RentaInternacional},
    };
    return e;
}

// Takes the index by value and always fills one page, so the caller's index already stands on the
// last page written when it returns.
void HojaInformacion(const esquema::ContextoDeclaracion& ctx, int pagina) {
    NuevaHoja(pagina);
    // Stated for this sheet because the pages before it may be the donations listing, which is in
    // landscape.
    impresion::ImprimeLinea("<!Orientacion!>V<!/Orientacion!>");
    Escribe(ctx, filas(), pagina);
}

void HojaInfComplementaria(const esquema::ContextoDeclaracion& ctx) {
    // Lives until the function returns, so it covers the information page and all the entries.
    // Being declared before the snapshot, it is destroyed after it.
    const LecturasUnaVez lecturas;
    // The listings and their lookups in one snapshot (within the job's).
    const datos::Instantanea lectura(ctx.Base);
    impresion::DeclaracionEnviada = ctx.DesdeHistorico;
    // Continues after the general data: with no donations listing PaginaReporte is 3 and this page
    // is 4; a listing that ended on 5 makes it 6.
    int pagina = impresion::PaginaReporte + 1;
    HojaInformacion(ctx, pagina);
    // An entry whose flag is off leaves the index untouched, so the numbering has no gaps.
    for (const EntradaComplementaria& e : EntradasComplementarias())
        if (*e.bandera) e.escribe(ctx, pagina);
    // Stored only at the end, since the annexes also write PaginaReporte on their way; if an entry
    // throws, it keeps whatever was last set.
    impresion::PaginaReporte = pagina;
}

}  // namespace impresion_declaracion
