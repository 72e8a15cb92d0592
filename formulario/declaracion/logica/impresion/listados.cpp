// The descriptions of the listings on the listing engine.
#include "formulario/declaracion/logica/impresion/listados.h"

#include "comun/impresion/estado_impresion.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/descripciones.h"
#include "formulario/declaracion/logica/impresion/paginas.h"

namespace impresion_declaracion {

using namespace listado;
using hoja::C;
using hoja::T;
using texto::Trim;

namespace {

using Valor = std::optional<QString>;

// ---- donations

const hoja::Tipo kEncabezadoDonaciones{
    T(200, 350, "DETALLE DE DONACIONES", true, 8),
    C(150, 300, 13500, 570),
    T(150, 620, " Tipo de"),
    T(200, 890, "Donación"),
    T(2150, 620, " Modalidad de"),
    T(2200, 890, "Donación"),
    T(4200, 620, "Tipo y Número Doc."),
    T(4200, 890, "del Donatario"),
    C(150, 570, 13500, 1110),
    T(6300, 620, "Nombre o denominación del donatario"),
    T(10600, 620, "Fecha de"),
    T(10600, 890, "Donación"),
    T(12100, 620, "Monto de"),
    T(12100, 890, "la Donación"),
};

QString param(const esquema::ContextoDeclaracion& ctx, const char* lista, const QString& codigo,
              int largo, int inicio) {
    if (codigo.isEmpty()) return {};
    return parametros::DescParam(ctx.Base, lista, codigo, largo, inicio);
}

// ---- impairment

const hoja::Tipo CabDesmedros{
    T(250, 80, "DETALLE DE DESMEDROS", true),
    C(200, 300, 11200, 840),
    C(200, 300, 800, 840),
    C(200, 300, 2000, 840),
    C(200, 300, 3500, 840),
    C(200, 300, 5700, 840),
    C(200, 300, 7350, 840),
    C(200, 300, 8500, 840),
    C(200, 300, 9600, 840),
    T(250, 350, "Dest."),
    T(250, 620, "Ante"),
    T(900, 350, "Tipo"),
    T(900, 620, "Documento"),
    T(2050, 350, "Nro.Documento"),
    T(3600, 350, "Nombre o"),
    T(3600, 620, "Razón social"),
    T(5800, 350, "Juzgado Paz"),
    T(7450, 350, "Fecha"),
    T(7450, 620, "VORKA"),
    T(8600, 350, "Fecha"),
    T(8600, 620, "Destruc."),
    T(9700, 350, "Imp.Desmedro"),
};

// ---- royalties

const hoja::Tipo CabRegalias{
    T(250, 80, "REGALIAS A BENEFICIARIOS DOMICILIADOS", true),
    C(200, 300, 11200, 840),
    C(200, 300, 1800, 840),
    C(200, 300, 3200, 840),
    C(200, 300, 5700, 840),
    C(200, 300, 9000, 840),
    T(250, 350, "Fecha"),
    T(250, 620, "Contrato"),
    T(1900, 350, "Tipo"),
    T(1900, 620, "Documento"),
    T(3300, 350, "Nro.Documento"),
    T(5800, 350, "Nombre Beneficiario"),
    T(5800, 620, "Domiciliado"),
    T(9100, 350, "Monto Devengado"),
};

// ---- reorganised companies

const hoja::Tipo CabReorganizacion{
    T(250, 80, "REORGANIZACIÓN DE SOCIEDADES", true),
    C(200, 300, 10500, 840),
    C(200, 300, 1600, 840),
    C(1600, 300, 10500, 840),
    T(250, 350, "Número de RUC"),
    T(5350, 350, "Apellidos y Nombres / Razón social"),
};

// A person's name when the company name is blank, whole; else the company
// name as stored.
Valor nombreReorganizada(const FilaListado& f) {
    const QString razon = f.texto("des_razon");
    if (Trim(razon).isEmpty())
        return Rellena(Trim(f.texto("des_ape_pat")) + " " + Trim(f.texto("des_ape_mat")) + ", " +
                           Trim(f.texto("des_nombres")),
                       15);
    return Rellena(razon, 45);
}

Valor tipoDoc(const FilaListado& f) { return DescTipoDoc(f.ctx, f.texto("tip_documento")); }
Valor documento(const FilaListado& f) { return f.texto("num_documento"); }

Listado portrait50(const bool* bandera, const char* tabla, const hoja::Tipo& cabecera) {
    Listado l;
    l.bandera = bandera;
    l.tabla = tabla;
    l.orientacion = Orientacion::Vertical;
    l.primera = {cabecera, {}, 890, 50};
    l.siguientes = l.primera;
    return l;
}

}  // namespace

const Listado& ListadoDonaciones() {
    static const Listado l = [] {
        Listado d;
        d.tabla = "FKZIDONAC";
        d.orientacion = Orientacion::Horizontal;
        d.primera = {kEncabezadoDonaciones, {}, 1160, kLineasDonacion};
        d.siguientes = d.primera;
        d.columnas = {
            {250,
             [](const FilaListado& f) -> Valor {
                 return param(f.ctx, "863", f.texto("tip_donacion"), 15, 1);
             },
             Ajuste::Derecha, 1},
            {2250,
             [](const FilaListado& f) -> Valor {
                 const QString codigo = CodigoModalidad(
                     f.ctx.DesdeHistorico, f.texto("tip_donacion"), f.valor("tip_modalidad"));
                 return param(f.ctx, "862", codigo, 15, 1);
             },
             Ajuste::Derecha, 1},
            {4250,
             [](const FilaListado& f) -> Valor {
                 return param(f.ctx, "044", f.texto("tip_documento"), 10, 32);
             },
             Ajuste::Derecha, 7},
            {4750, documento, Ajuste::Derecha, 12},
            {6300, [](const FilaListado& f) -> Valor { return f.texto("des_nom_razon"); }},
            {10400, [](const FilaListado& f) -> Valor { return Fecha(f.valor("fec_donacion")); },
             Ajuste::Derecha, 12},
            {12100,
             [](const FilaListado& f) -> Valor {
                 return Monto(f.texto("mto_donacion"), "###,###,##0");
             },
             Ajuste::Derecha, 12},
        };
        return d;
    }();
    return l;
}

const Listado& ListadoDesmedros() {
    static const Listado l = [] {
        Listado d = portrait50(&impresion::ConDesmedros, "FKXEDESMEDROS", CabDesmedros);
        d.columnas = {
            {190, [](const FilaListado& f) -> Valor { return f.texto("ind_destruccion"); },
             Ajuste::Rellena, 5},
            {900, tipoDoc, Ajuste::Rellena, 12},
            {2050, documento, Ajuste::Rellena, 15},
            {3600, [](const FilaListado& f) -> Valor { return f.texto("des_ape_nom"); },
             Ajuste::Rellena, 23},
            {5800, [](const FilaListado& f) -> Valor { return f.texto("id_juzg_paz").left(15); },
             Ajuste::Rellena, 15},
            {7450, [](const FilaListado& f) -> Valor { return Fecha(f.valor("fec_com_vorka")); },
             Ajuste::Rellena, 11},
            {8600, [](const FilaListado& f) -> Valor { return Fecha(f.valor("fec_destruccion")); },
             Ajuste::Rellena, 11},
            {9300,
             [](const FilaListado& f) -> Valor {
                 return Monto(f.texto("mto_desmedro"), "######,###,###");
             },
             Ajuste::Derecha, 18},
        };
        d.final = {{540, 190, "Destrucción efectuada ante :"},
                   {270, 190, "1    Notario Publico"},
                   {270, 190, "2    Juez de Paz"}};
        return d;
    }();
    return l;
}

const Listado& ListadoRegalias() {
    static const Listado l = [] {
        Listado d = portrait50(&impresion::ConRegalias, "FKXEREGALIAS", CabRegalias);
        d.columnas = {
            {190, [](const FilaListado& f) -> Valor { return Fecha(f.valor("fec_contrato")); },
             Ajuste::Rellena, 11},
            {1900, tipoDoc, Ajuste::Rellena, 12},
            {3300, documento, Ajuste::Rellena, 15},
            {5800, [](const FilaListado& f) -> Valor { return f.texto("des_ape_nom").left(30); },
             Ajuste::Rellena, 30},
            {9300,
             [](const FilaListado& f) -> Valor {
                 return Monto(f.texto("mto_regalia"), "###,###,###,###.#0");
             },
             Ajuste::Derecha, 18},
        };
        return d;
    }();
    return l;
}

const Listado& ListadoReorganizacion() {
    static const Listado l = [] {
        Listado d = portrait50(&impresion::ConReoEmp, "FKXUREOEMP", CabReorganizacion);
        d.filtro = " AND Casilla = ?";
        d.valoresFiltro = {"278"};
        d.columnas = {
            {190, [](const FilaListado& f) -> Valor { return f.texto("nro_ruc"); }, Ajuste::Rellena,
             15},
            {2000, nombreReorganizada},
        };
        return d;
    }();
    return l;
}

}  // namespace impresion_declaracion
