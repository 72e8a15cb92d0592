/*
 * Prints two annex listings by describing each one as a Listado (table, filter or order, page
 * frame, columns) and passing it to Escribe together with PaginaReporte as the start page. The
 * columns point to small functions that turn one row into the text of one cell. Names looked up
 * for a code are kept in static maps shared by the rows; each public function empties its own map
 * before and after its listing, so a name found for one declaration is not printed in another. The
 * functions in anexo_casilla hold the text rules and need no row.
 */
#include "formulario/declaracion/logica/impresion/anexo_casilla.h"

#include <map>

#include "comun/impresion/estado_impresion.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/cortes.h"
#include "formulario/declaracion/logica/impresion/descripciones.h"
#include "formulario/declaracion/logica/impresion/listado.h"
#include "formulario/declaracion/logica/impresion/marco_anexos.h"

namespace impresion_declaracion {

using namespace listado;
using hoja::C;
using hoja::T;

namespace {

using Valor = std::optional<QString>;

// ------------------------------------------------------ box counterparts

const hoja::Tipo kCabeceraCasilla{
    hoja::F(hoja::Fuente::Etiqueta, 0, 80, true),
    C(200, 300, 11200, 840),
    C(200, 300, 2300, 840),
    C(200, 300, 4700, 840),
    C(200, 300, 8800, 840),
    T(250, 350, "Tipo de documento"),
    T(2500, 350, "Número de documento"),
    T(4800, 350, "Nombre o Razón Social"),
    T(9100, 350, "Saldo al 31/12/%E"),
};

// Each document type's name looked up once per listing: a few types over
// thousands of rows.
std::map<int, QString>& tiposDocumento() {
    static std::map<int, QString> m;
    return m;
}

Valor tipoDocumento(const FilaListado& f) {
    const int codigo = f.valor("tipo_doc").toInt();
    auto [it, nuevo] = tiposDocumento().try_emplace(codigo);
    // The test is on the new entry and not on an empty name, so a code whose name comes back empty
    // is not looked up again for every row.
    if (nuevo) it->second = DescTipoDoc(f.ctx, QString::number(codigo));
    return it->second;
}
Valor numeroDocumento(const FilaListado& f) { return f.texto("nro_doc"); }
Valor nombre(const FilaListado& f) {
    // Only the texts of the name the row prints are read.
    const QString tipo = f.texto("tipo_des");
    if (!anexo_casilla::EsPersona(tipo))
        return anexo_casilla::Nombre(tipo, {}, {}, {}, f.texto("des_razon"));
    return anexo_casilla::Nombre(tipo, f.texto("des_apellido_p"), f.texto("des_apellido_m"),
                                 f.texto("des_nombres"), {});
}
Valor saldo(const FilaListado& f) { return Monto(f.texto("saldo"), "###,###,###,###"); }

Listado listadoCasilla(int casilla) {
    Listado l;
    l.tabla = "FKXECASEF";
    l.orientacion = Orientacion::Ninguna;
    // The box number in valoresFiltro fills the question mark, so marks and values must stay equal
    // in number and order.
    l.filtro = " AND VAL(CASILLA) = ?";
    l.valoresFiltro = {casilla};
    l.etiqueta = "Anexo Casilla " + QString::number(casilla);
    Pagina p;
    p.encabezado = kCabeceraCasilla;
    // 50 below the headings' box, which ends at 840.
    p.primeraFila = 890;
    p.capacidad = 50;
    l.primera = p;
    l.siguientes = p;
    // The first three x match the heading texts in kCabeceraCasilla, so moving a column means
    // changing both places. The name's width of 30 is also where Nombre cuts a person's name; a
    // business name is handed over uncut.
    l.columnas = {
        {250, tipoDocumento, Ajuste::Rellena, 12},
        {2500, numeroDocumento, Ajuste::Rellena, 15},
        {4800, nombre, Ajuste::Rellena, 30, 0, kCorteNombreContraparte},
        {9400, saldo, Ajuste::Derecha, 15},
    };
    return l;
}

// ------------------------------------- other additions and deductions

// Each norm type looked up once per listing.
std::map<QString, QString>& normas() {
    static std::map<QString, QString> m;
    return m;
}

Valor concesion(const FilaListado& f) { return f.texto("num_conc_lote"); }
Valor tipoAdiDed(const FilaListado& f) { return anexo_casilla::TipoAdiDed(f.valor("tip_adi_ded")); }
Valor norma(const FilaListado& f) {
    const QString codigo = f.texto("tip_norma");
    auto [it, nueva] = normas().try_emplace(codigo);
    // The key is the stored text as it stands, not a number as for the document types, so "1" and
    // "01" would be looked up separately.
    if (nueva) it->second = parametros::DescParam(f.ctx.Base, "833", codigo, 20, 1);
    return it->second;
}
Valor numeroNorma(const FilaListado& f) { return f.texto("num_norma"); }
Valor credito(const FilaListado& f) { return Monto(f.texto("mto_credito"), "###,###,###,###"); }

Listado listadoOtras() {
    Listado l;
    l.tabla = "FKXUOTRAS";
    l.orientacion = Orientacion::Ninguna;
    l.orden = "num_conc_lote, tip_adi_ded";
    Pagina p;
    p.encabezado = marco::TituloRecuadrado(
        "OTRAS ADICIONES Y DEDUCCIONES DE MINERIA E HIDROCARBUROS", 11200,
        {C(200, 300, 11200, 840), C(200, 300, 2300, 840), C(200, 300, 3900, 840),
         C(200, 300, 6700, 840), C(200, 300, 9400, 840), T(250, 350, "Concesión"),
         T(2400, 350, "Tipo Adi/Ded"), T(4000, 350, "Tipo de norma"), T(6800, 350, "Número"),
         T(9500, 350, "Monto")});
    // 270 lower than the first row in listadoCasilla, whose headings have no boxed title.
    p.primeraFila = 1160;
    p.capacidad = 50;
    l.primera = p;
    l.siguientes = p;
    l.columnas = {
        {250, concesion, Ajuste::Rellena, 15}, {2400, tipoAdiDed, Ajuste::Rellena, 9},
        {4000, norma, Ajuste::Rellena, 20},    {6800, numeroNorma, Ajuste::Rellena, 15},
        {9400, credito, Ajuste::Derecha, 15},
    };
    return l;
}

}  // namespace

namespace anexo_casilla {

bool EsPersona(const QString& tipoDes) { return texto::Trim(tipoDes) == "1"; }

QString Nombre(const QString& tipoDes, const QString& paterno, const QString& materno,
               const QString& nombres, const QString& razon) {
    if (!EsPersona(tipoDes)) return razon;
    // Joined in one text: a listing names thousands of people.
    QString r;
    // The 2 is for the two blanks, so the appends below fit in the room reserved.
    r.reserve(paterno.size() + materno.size() + nombres.size() + 2);
    r.append(paterno).append(u' ').append(materno).append(u' ').append(nombres);
    // Two surnames of 14 letters take 14 + 1 + 14 + 1 = 30, which leaves nothing of the given
    // names. An empty surname still leaves its blank in the text.
    if (r.size() > 30) r.truncate(30);
    return r;
}

// A null kind is a deduction, and so is a text that is no number, since toInt gives 0 for it.
QString TipoAdiDed(const QVariant& tipo) {
    return !tipo.isNull() && tipo.toInt() == 1 ? QString::fromUtf8("Adición")
                                               : QString::fromUtf8("Deducción");
}

}  // namespace anexo_casilla

void AnexoCasilla(const esquema::ContextoDeclaracion& ctx, int casilla) {
    // The document types read once, not once a row.
    const LecturasUnaVez lecturas;
    // Shared printing state: set on each call so that it follows this declaration and not the one
    // printed before.
    impresion::DeclaracionEnviada = ctx.DesdeHistorico;
    // The map outlives the call, so it is emptied here too, in case an earlier listing ended in an
    // exception before reaching its own clearing.
    tiposDocumento().clear();
    Escribe(ctx, listadoCasilla(casilla), impresion::PaginaReporte);
    tiposDocumento().clear();
}

void OtrasAdiDedMinHid(const esquema::ContextoDeclaracion& ctx) {
    impresion::DeclaracionEnviada = ctx.DesdeHistorico;
    normas().clear();
    Escribe(ctx, listadoOtras(), impresion::PaginaReporte);
    normas().clear();
}

}  // namespace impresion_declaracion
