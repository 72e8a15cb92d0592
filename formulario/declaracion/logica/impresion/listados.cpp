// The descriptions of the listings on the listing engine.
#include "formulario/declaracion/logica/impresion/listados.h"

#include "comun/impresion/estado_impresion.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/cortes.h"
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

// Both lookups and their arguments stay visible in the columns: largo is how many characters of
// the description are wanted and inicio where they start. With largo 10 and inicio 32, as the
// donee's document type uses, the text comes from the middle of the stored description; the other
// callers start at 1.
QString param(const esquema::ContextoDeclaracion& ctx, const char* lista, const QString& codigo,
              int largo, int inicio) {
    // A blank code yields an empty text without a query. CodigoModalidad can hand over such a
    // code, so the guard belongs here and not in the columns.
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
    // Read once and kept as stored: the test below trims a copy, while the company name returned
    // at the end keeps its own spacing.
    const QString razon = f.texto("des_razon");
    // A name of spaces only counts as blank. The person's name is then built from three trimmed
    // columns, so "A", "B" and "C" give "A B, C"; trimming each part keeps stored padding from
    // opening gaps before the comma.
    if (Trim(razon).isEmpty())
        return Rellena(Trim(f.texto("des_ape_pat")) + " " + Trim(f.texto("des_ape_mat")) + ", " +
                           Trim(f.texto("des_nombres")),
                       15);
    return Rellena(razon, 45);
}

// Fits the column signature directly, so the listings whose table has a tip_documento column name
// it without a lambda. Those with another column name, such as tipo_doc or tipo_doc_socio, call
// DescTipoDoc themselves.
Valor tipoDoc(const FilaListado& f) { return DescTipoDoc(f.ctx, f.texto("tip_documento")); }

// ---- expenses with non-domiciled persons

const hoja::Tipo kCabNoDomiciliados{
    T(300, 350, "GASTOS REALIZADOS CON NO DOMICILIADOS ", true),
    C(150, 300, 11000, 570),
    T(700, 620, "Tipo de Renta"),
    C(150, 570, 3350, 1110),
    T(6500, 620, "Domicilio"),
    C(3350, 570, 11000, 1110),
    C(3350, 840, 11000, 1110),
    C(3350, 840, 6500, 1110),
    T(4400, 890, "Pais"),
    T(8100, 890, "Dirección"),
    C(150, 1110, 11000, 1650),
    T(1200, 1160, "Identificación Tributaria"),
    C(150, 1110, 5000, 1650),
    T(6300, 1160, "Gastos realizados con No Domiciliados (solo"),
    T(7300, 1430, "mayores a 3 UIT)"),
    C(3000, 1650, 11000, 2190),
    C(150, 1650, 3000, 2190),
    T(1300, 1700, "Tipo"),
    T(1050, 1970, "Documento"),
    T(5100, 1970, "del No Domiciliado"),
    T(3350, 1700, "Nro. Documento"),
    C(150, 1650, 5000, 2190),
    T(5100, 1700, "Nombre o Razón Social "),
    T(8500, 1700, "Importe del gasto S/ "),
};

// The amount as a whole number, as the total adds it.
double montoRedondeado(const FilaListado& f) {
    // No group separators in this mask, unlike the printed column's: the result is parsed back
    // into a number, and commas have no use there. Both branches below must use this same mask, or
    // the total would depend on which one a row took.
    constexpr const char* kMascara = "##############0";
    // An ASCII amount through the mask as bytes, as the column prints it.
    const std::string_view v = f.utf8("mto_no_retencion");
    // Stack space for the masked digits, so adding up a row allocates no string on the usual path.
    // A longer mask needs this size checked again.
    char b[32];
    // Receives the number of bytes written to b.
    int n = 0;
    // The order of the tests matters: the byte version is tried only on ASCII input, and b is read
    // only after MontoAscii reports success. The view is built from n, so no terminating zero is
    // needed.
    if (EsAscii(v) && MontoAscii(v, kMascara, b, n)) return Numero(std::string_view(b, size_t(n)));
    // The slower route through QString, for text that is not ASCII or that MontoAscii declined.
    return Numero(Monto(f.texto("mto_no_retencion"), kMascara));
}

// ---- assets out of use

const hoja::Tipo CabDesuso{
    T(250, 80, "DESUSO U OBSOLESCENCIA", true),
    C(200, 300, 12200, 840),
    C(200, 300, 3450, 840),
    C(200, 300, 4800, 840),
    C(200, 300, 6350, 840),
    C(200, 300, 7500, 840),
    C(200, 300, 9200, 840),
    C(200, 300, 13500, 840),
    C(200, 300, 14600, 840),
    C(200, 300, 15700, 840),
    T(1600, 350, "Tipo"),
    T(1550, 620, "Activo"),
    T(3500, 350, "Nro. Informe"),
    T(3800, 620, "Técnico"),
    T(4900, 350, "Fecha Informe"),
    T(5000, 620, "Técnico"),
    T(6400, 350, "Tipo"),
    T(6400, 620, "Documento"),
    T(8000, 350, "Número"),
    T(8000, 620, "Documento"),
    T(9500, 350, "Apellidos y Nombres "),
    T(9500, 620, " o Razón Social "),
    T(12300, 350, "Número de"),
    T(12300, 620, "Colegiatura"),
    T(13600, 350, "Valor del"),
    T(13600, 620, " Bien"),
    T(14700, 350, "Fecha de"),
    T(14700, 620, "Desuso"),
};

// ---- extraordinary losses

const hoja::Tipo CabPerdidasExtra{
    T(250, 80, "DETALLE DE PERDIDAS EXTRAORDINARIAS", true),
    C(200, 300, 11200, 840),
    C(200, 300, 1250, 840),
    C(1250, 300, 2200, 840),
    C(2200, 300, 3200, 840),
    C(3200, 300, 4300, 840),
    C(4300, 300, 5700, 840),
    C(5700, 300, 7400, 840),
    C(7400, 300, 9600, 840),
    T(500, 350, "Fecha"),
    T(250, 620, "Perd. Ext."),
    T(1350, 350, "Perd."),
    T(1350, 620, "Indem.S."),
    T(2300, 350, "H. Inut."),
    T(2300, 620, "Acción J."),
    T(3400, 350, "Hecho"),
    T(3400, 620, "Prob. J."),
    T(4400, 350, "Fecha"),
    T(4400, 620, "Res. Jud."),
    T(5800, 350, "Identif."),
    T(5800, 620, "Juzgado"),
    T(7600, 350, "Perdida Caso"),
    T(7600, 620, "Fortuito, Fuerza"),
    T(9700, 350, "Perdida delitos"),
    T(9700, 620, "Depend. o Terc."),
};

// An amount printed only when the row holds one.
Valor montoPresente(const FilaListado& f, const char* columna) {
    // The raw text is kept because blank and zero must stay apart, which a number could not do.
    const QString v = f.texto(columna);
    // Returns no value at all instead of formatting an empty text. A stored "0" is not blank, so
    // it goes on to be formatted as an amount.
    if (Trim(v).isEmpty()) return std::nullopt;
    return Monto(v, "###,###,###,###.#0");
}

// ---- principal partners

const hoja::Tipo CabSocios{
    T(250, 80, "REGISTRO DE PRINCIPALES SOCIOS", true),
    C(200, 300, 11200, 840),
    C(200, 300, 1250, 840),
    C(200, 300, 2500, 840),
    C(200, 300, 4150, 840),
    C(200, 300, 6700, 840),
    C(200, 300, 7800, 840),
    C(200, 300, 9550, 840),
    C(200, 300, 10100, 840),
    T(250, 350, "Tipo de"),
    T(250, 620, "Socio"),
    T(1350, 350, "Tipo"),
    T(1350, 620, "Documento"),
    T(2600, 350, "Nro. Documento"),
    T(4200, 350, "Nombre o Razon Social"),
    T(6800, 350, "Fecha Nac."),
    T(7900, 350, "Pais Resid."),
    T(9650, 350, "Porc."),
    T(9650, 620, "Part."),
    T(10200, 350, "Fecha"),
    T(10200, 620, "Socio"),
};

// ---- shrinkage

const hoja::Tipo CabMermas{
    T(250, 80, "DETALLE DE MERMAS", true),
    C(200, 300, 11200, 840),
    C(200, 300, 800, 840),
    C(200, 300, 2000, 840),
    C(200, 300, 3000, 840),
    C(200, 300, 4250, 840),
    C(200, 300, 5750, 840),
    C(200, 300, 8000, 840),
    C(200, 300, 9600, 840),
    T(250, 350, "Inf."),
    T(250, 620, "Elab."),
    T(900, 350, "Nro. Inf."),
    T(2100, 350, "Fecha"),
    T(2100, 620, "Informe"),
    T(3100, 350, "Tipo"),
    T(3100, 620, "Documento"),
    T(4350, 350, "Número de "),
    T(4350, 620, "Documento"),
    T(5850, 350, "Nombre o "),
    T(5850, 620, "Razón Social"),
    T(8100, 350, "Número de"),
    T(8100, 620, "Colegiatura"),
    T(9700, 350, "Monto Merma"),
};

// ---- financial contracts: one header, the title by kind

hoja::Tipo CabOperFin(int tipo) {
    // Built anew on each call, since the title depends on the kind; ListadoOperFin keeps the two
    // results. Only 1 picks the first title, and every other number gets the second. The column
    // frames and captions are the same for both.
    return {
        T(250, 80,
          tipo == 1 ? "OPERACIONES FINANCIERAS QUE LE HAN ADMINISTRADO"
                    : "OPERACIONES FINANCIERAS ADMINISTRADAS A TERCEROS",
          true),
        C(200, 300, 1250, 840),
        C(200, 300, 3000, 840),
        C(200, 300, 6050, 840),
        C(200, 300, 9050, 840),
        C(200, 300, 11500, 840),
        C(200, 300, 14500, 840),
        T(500, 350, "Tipo"),
        T(250, 620, "Documento"),
        T(1350, 350, "Nro. Documento"),
        T(3100, 350, "Nombre o Razon Social"),
        T(6050, 350, "     ¿Plazo de "),
        T(6050, 620, "    duración indefinido ?"),
        T(9050, 350, " Fecha Inicial del"),
        T(9200, 620, "  Contrato"),
        T(11650, 350, " Fecha Final del "),
        T(11450, 620, "     Contrato"),
    };
}

// ---- rented assets

const hoja::Tipo CabAlquileres{
    T(250, 80, "ALQUILERES PAGADOS", true),
    C(200, 300, 13700, 840),
    T(250, 350, "Tipo de"),
    T(250, 620, "Documento"),
    T(1500, 350, "Número de"),
    T(1500, 620, "Documento"),
    T(3300, 350, " Monto anual de"),
    T(3300, 620, " alquiler(S/ )"),
    T(5250, 350, "Dirección del Predio ó descripción e identificación del bien "),
};

// Splits the rented-asset rows in two. ListadoAlquileres asks this in pairs of columns that test
// it in opposite senses, so a row fills one group and leaves the other empty. The code is trimmed
// first, so a padded "2 " still counts; a blank code falls in the other group.
bool esPredio(const FilaListado& f) { return Trim(f.texto("tip_bien")) == QLatin1String("2"); }

// ---- exports

const hoja::Tipo CabExportaciones{
    T(250, 80, "DETALLE DE LAS EXPORTACIONES EMBARCADAS", true),
    C(200, 300, 11500, 840),
    T(300, 350, "Fecha de embarque"),
    T(2500, 350, "Número de DAM"),
    T(4500, 350, "Importe de la DAM"),
    T(6500, 350, "Número de factura"),
    T(9100, 350, "Importe de la factura"),
};

// The common start of a listing whose pages all carry the same heading. The caller adds columns,
// filter and closing lines afterwards. The flag is kept as a pointer because the description is
// built once: a copied value would freeze the flag as it stood at that moment.
Listado conCabecera(const bool* bandera, const char* tabla, Orientacion o,
                    const hoja::Tipo& cabecera, int capacidad) {
    Listado l;
    l.bandera = bandera;
    l.tabla = tabla;
    l.orientacion = o;
    // The frames of the headings passed here end at 840, so 890 leaves a gap of 50 below them. A
    // taller heading needs a larger number: the donations heading ends at 1110 and uses 1160, and
    // the one for non-domiciled persons ends at 2190 and uses 2240.
    l.primera = {cabecera, {}, 890, capacidad};
    // A copy, so it must follow the line that fills primera. Changing primera later does not
    // change the following pages.
    l.siguientes = l.primera;
    return l;
}

// The vertical form with a capacity of 50, used by impairment, royalties and reorganised
// companies. It sets the same fields as conCabecera, so a change to the common layout has to be
// made in both.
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

// Sets no flag, unlike the other listings here, so bandera keeps its default from Listado.
const Listado& ListadoDonaciones() {
    // A local static runs the lambda on the first call only, and the language makes that safe
    // between threads. The returned reference stays valid until the program ends. The other
    // listings follow the same pattern, so nothing that varies by declaration may be read while
    // building: it has to be read inside the column functions, which receive the row.
    static const Listado l = [] {
        Listado d;
        d.tabla = "FKZIDONAC";
        d.orientacion = Orientacion::Horizontal;
        d.primera = {kEncabezadoDonaciones, {}, 1160, kLineasDonacion};
        // Copied after primera is complete, so later pages repeat the heading and the capacity.
        d.siguientes = d.primera;
        d.columnas = {
            {250,
             [](const FilaListado& f) -> Valor {
                 return param(f.ctx, "863", f.texto("tip_donacion"), 15, 1);
             },
             Ajuste::Derecha, 1},
            {2250,
             [](const FilaListado& f) -> Valor {
                 // The modality code cannot be looked up as stored: it depends on the donation
                 // type and on whether the data comes from the history. The modality goes in as
                 // the raw value and not as text, which leaves its interpretation to
                 // CodigoModalidad.
                 const QString codigo = CodigoModalidad(
                     f.ctx.DesdeHistorico, f.texto("tip_donacion"), f.valor("tip_modalidad"));
                 return param(f.ctx, "862", codigo, 15, 1);
             },
             Ajuste::Derecha, 1},
            {4250,
             [](const FilaListado& f) -> Valor {
                 return param(f.ctx, "044", f.texto("tip_documento"), 10, 32);
             },
             Ajuste::Derecha, 7, 0, kCorteTipoDocDonatario},
            Campo(4750, "num_documento", Ajuste::Derecha, 12),
            {6300, [](const FilaListado& f) -> Valor { return f.texto("des_nom_razon"); },
             Ajuste::TalCual, 0, 0, kCorteNombreDonatario},
            CampoFecha(10400, "fec_donacion", Ajuste::Derecha, 12),
            CampoMonto(12100, "mto_donacion", "###,###,##0", Ajuste::Derecha, 12),
        };
        return d;
    }();
    return l;
}

// Prints ind_destruccion as its bare code; the closing lines explain what 1 and 2 stand for, so
// the two must change together.
const Listado& ListadoDesmedros() {
    static const Listado l = [] {
        Listado d = portrait50(&impresion::ConDesmedros, "FKXEDESMEDROS", CabDesmedros);
        d.columnas = {
            Campo(190, "ind_destruccion", Ajuste::Rellena, 5),
            {900, tipoDoc, Ajuste::Rellena, 12},
            Campo(2050, "num_documento", Ajuste::Rellena, 15),
            {3600, [](const FilaListado& f) -> Valor { return f.texto("des_ape_nom"); },
             Ajuste::Rellena, 23, 0, kCorteNombreDesmedro},
            Campo(5800, "id_juzg_paz", Ajuste::Rellena, 15, 0, 15),
            CampoFecha(7450, "fec_com_vorka", Ajuste::Rellena, 11),
            CampoFecha(8600, "fec_destruccion", Ajuste::Rellena, 11),
            CampoMonto(9300, "mto_desmedro", "######,###,###", Ajuste::Derecha, 18),
        };
        // The first number of each entry is the vertical step. Captions in the headings are 270
        // apart, so 540 leaves an empty line before the legend and 270 puts each entry on the next
        // line.
        d.final = {{540, 190, "Destrucción efectuada ante :"},
                   {270, 190, "1    Notario Publico"},
                   {270, 190, "2    Juez de Paz"}};
        return d;
    }();
    return l;
}

// Amounts keep two decimals here, while the impairment listing uses a mask without any.
const Listado& ListadoRegalias() {
    static const Listado l = [] {
        Listado d = portrait50(&impresion::ConRegalias, "FKXEREGALIAS", CabRegalias);
        d.columnas = {
            CampoFecha(190, "fec_contrato", Ajuste::Rellena, 11),
            {1900, tipoDoc, Ajuste::Rellena, 12},
            Campo(3300, "num_documento", Ajuste::Rellena, 15),
            Campo(5800, "des_ape_nom", Ajuste::Rellena, 30, 0, 30),
            CampoMonto(9300, "mto_regalia", "###,###,###,###.#0", Ajuste::Derecha, 18),
        };
        return d;
    }();
    return l;
}

// The table is narrowed to one Casilla by a filter, so rows of the same table under another one
// are not listed.
const Listado& ListadoReorganizacion() {
    static const Listado l = [] {
        Listado d = portrait50(&impresion::ConReoEmp, "FKXUREOEMP", CabReorganizacion);
        // Begins with a space and AND because it extends a condition that already exists. The
        // value is bound through the placeholder and not written into the text.
        d.filtro = " AND Casilla = ?";
        // One entry for each placeholder, in the same order. This one is bound as text, whereas
        // the financial contracts bind an integer.
        d.valoresFiltro = {"278"};
        d.columnas = {
            Campo(190, "nro_ruc", Ajuste::Rellena, 15),
            {2000, nombreReorganizada},
        };
        return d;
    }();
    return l;
}

// Compares exactly, without trimming: "1" gives SI and "0" gives NO, but "1 " or an empty text
// gives the blank.
QString SiNoIndicador(const QString& valor) {
    // Literal texts: asked on every row.
    if (valor == QLatin1String("1")) return QStringLiteral("SI");
    if (valor == QLatin1String("0")) return QStringLiteral("NO");
    // Two spaces, as wide as SI and NO, so an unanswered indicator takes the same room in the
    // column.
    return QStringLiteral("  ");
}

// The codes are two characters long and compared exactly, so "1" does not match "01". An unknown
// or blank code gives an empty text and the column prints no type.
QString TextoTipoSocio(const QString& tipo) {
    if (tipo == QLatin1String("01")) return QStringLiteral("PN Dom.");
    if (tipo == QLatin1String("02")) return QStringLiteral("PJ Dom.");
    if (tipo == QLatin1String("03")) return QStringLiteral("PN No Dom.");
    if (tipo == QLatin1String("04")) return QStringLiteral("PJ No Dom.");
    return {};
}

// Builds one line from the parts that hold something, in table order, each followed by a space.
// With Abreviatura, a street named "LOS PINOS" and number "123" give the street type's
// abbreviation and then "LOS PINOS NUM. 123 "; with Ninguno the abbreviation is left out. The
// closing space stays, so a caller that minds it must trim.
QString Direccion(const FilaListado& f, PrefijoTipo prefijo) {
    // Two kinds of part share this row. With a name column, columna holds a type code and
    // abreviatura must be set; without one, columna holds the value itself and etiqueta goes
    // before it.
    struct Parte {
        const char* columna;
        const char* nombre;  // the type's name column; none: a labelled value
        QString (*abreviatura)(const esquema::ContextoDeclaracion&, const QString&);
        // A labelled value's label: three capitals of the column's name.
        QLatin1String etiqueta;
    };
    // The order of the rows is the order in the printed address. A new part needs only a row here,
    // provided every listing that calls Direccion has its columns.
    static const Parte partes[] = {
        {"tip_via", "des_via", DescParam058, {}},
        {"tip_zona", "des_zona", DescParam059, {}},
        {"numero", nullptr, nullptr, QLatin1String("NUM. ")},
        {"kilometro", nullptr, nullptr, QLatin1String("KIL. ")},
        {"manzana", nullptr, nullptr, QLatin1String("MAN. ")},
        {"interior", nullptr, nullptr, QLatin1String("INT. ")},
        {"departamento", nullptr, nullptr, QLatin1String("DEP. ")},
        {"lote", nullptr, nullptr, QLatin1String("LOT. ")},
    };
    // Its parts as their bytes: a listing writes an address on every row.
    auto anade = [](QString& d, std::string_view v) {
        // ASCII bytes mean the same in Latin-1 and UTF-8, so they can be appended without
        // decoding. Any other text must go through fromUtf8: a Ñ takes two bytes in UTF-8 and
        // would come out as two wrong characters.
        if (EsAscii(v))
            d += QLatin1String(v.data(), qsizetype(v.size()));
        else
            d += QString::fromUtf8(v.data(), qsizetype(v.size()));
    };
    QString d;
    // Room for a usual address in one allocation. It is no limit: a longer one makes the string
    // grow.
    d.reserve(160);
    for (const Parte& p : partes) {
        const std::string_view v = f.utf8(p.columna);
        // True for an empty value and for one of spaces only. For a street or zone the value
        // tested is the type code, so a blank type also drops the name, even when the name column
        // holds text.
        if (v.find_first_not_of(' ') == std::string_view::npos) continue;
        if (p.nombre) {
            if (prefijo == PrefijoTipo::Abreviatura) {
                // Only reached for parts with a name column, the ones whose abreviatura is not
                // null.
                d += p.abreviatura(f.ctx, f.texto(p.columna));
                d += u' ';
            }
            anade(d, f.utf8(p.nombre));
            d += u' ';
        } else {
            // The label carries its own trailing space, so the value follows directly.
            d += p.etiqueta;
            anade(d, v);
            d += u' ';
        }
    }
    return d;
}

// Each row takes two printed lines: kind of income, country and address above; document, name,
// rate and amount below. It is also the listing here that adds up a column and closes with a
// total.
const Listado& ListadoNoDomiciliados() {
    static const Listado l = [] {
        Listado d;
        d.bandera = &impresion::ConNoDomic;
        d.tabla = "FKZANODOMIC";
        d.orientacion = Orientacion::Ninguna;
        // The tall heading appears on the first page only. Later pages have none, so they start
        // higher, at 620, and hold 28 instead of 25.
        d.primera = {kCabNoDomiciliados, {}, 2240, 25};
        d.siguientes = {{}, {}, 620, 28};
        // Matches the columns below that carry an offset of 270, one line step, which places them
        // on the row's second line. Without the second line the next row would print over them.
        d.lineasFila = 2;
        d.columnas = {
            {250,
             [](const FilaListado& f) -> Valor {
                 return DescParamListado(f.ctx, "604", f.texto("tip_renta"), 20, 1);
             },
             Ajuste::Rellena, 25},
            {3400,
             [](const FilaListado& f) -> Valor {
                 return DescParamListado(f.ctx, "976", f.texto("cod_pais"), 27, 1);
             },
             Ajuste::Rellena, 25},
            {6700,
             [](const FilaListado& f) -> Valor { return Direccion(f, PrefijoTipo::Abreviatura); },
             Ajuste::Rellena, 30, 0, kCorteDireccionNoDomic},
            Campo(1000, "tipo_doc", Ajuste::Rellena, 2, 270),
            Campo(3200, "nro_doc", Ajuste::Rellena, 15, 270),
            Campo(5000, "referencia", Ajuste::Rellena, 25, 270, 25),
            CampoMonto(7500, "mto_tasa", "##0.#0", Ajuste::Derecha, 6, 270),
            CampoMonto(9000, "mto_no_retencion", "###,###,###,###", Ajuste::Derecha, 15, 270),
        };
        // Adds the rounded amounts, so the total agrees with the figures printed above it. Two
        // rows of 10.4 print as 10 and 10 and add up to 20; adding the stored values would give
        // 20.8, printed as 21.
        d.sumando = montoRedondeado;
        // The second entry has a step of 0, which keeps the total on the line of its caption, and
        // a function in place of a fixed text, since the sum is known only after the rows.
        d.final = {{540, 300, "TOTALES:"},
                   {0, 7500, "", [](double suma) {
                        // The 'f' format with no decimals gives plain digits. The default format
                        // of QString::number would turn 1500000 into "1.5e+06", which the mask
                        // could not group. The width of 15 is that of the amount column.
                        return Derecha(Monto(QString::number(suma, 'f', 0), "###,###,###,##0"), 15);
                    }}};
        return d;
    }();
    return l;
}

// A wide table, hence the horizontal page, with a capacity of 38 where the vertical listings built
// the same way have 40 or 50.
const Listado& ListadoDesuso() {
    static const Listado l = [] {
        Listado d = conCabecera(&impresion::ConDesuso, "FKXUDESUSO", Orientacion::Horizontal,
                                CabDesuso, 38);
        d.columnas = {
            {190,
             [](const FilaListado& f) -> Valor {
                 return DescParam848(f.ctx, f.texto("cod_activo"));
             },
             Ajuste::Rellena, 12},
            Campo(3500, "num_inf_tecnico", Ajuste::Rellena, 15),
            CampoFecha(4900, "fec_inf_tecnico", Ajuste::Rellena, 11),
            {6350, tipoDoc, Ajuste::Rellena, 12},
            Campo(7600, "num_documento", Ajuste::Rellena, 15),
            Campo(9300, "des_nom_razon", Ajuste::Rellena, 18, 0, 23),
            Campo(12300, "num_colegiatura", Ajuste::Rellena, 15),
            CampoMonto(13000, "mto_bien", "###,###,###,###", Ajuste::Derecha, 15),
            CampoFecha(14700, "fec_desuso", Ajuste::Rellena, 11),
        };
        return d;
    }();
    return l;
}

// The three indicators go through SiNoIndicador, so a missing answer stays blank instead of
// reading NO. The two loss amounts use montoPresente for a similar reason: a row without one of
// them shows nothing there, not a zero.
const Listado& ListadoPerdidasExtra() {
    static const Listado l = [] {
        Listado d = conCabecera(&impresion::ConPerExtra, "FKXEPEREXTRA", Orientacion::Vertical,
                                CabPerdidasExtra, 50);
        d.columnas = {
            CampoFecha(190, "fec_perd_extra", Ajuste::Rellena, 12),
            {1400,
             [](const FilaListado& f) -> Valor { return SiNoIndicador(f.texto("ind_perd_cub")); },
             Ajuste::Rellena, 8},
            {2300,
             [](const FilaListado& f) -> Valor { return SiNoIndicador(f.texto("ind_hech_inut")); },
             Ajuste::Rellena, 8},
            {3300,
             [](const FilaListado& f) -> Valor { return SiNoIndicador(f.texto("ind_hech_delic")); },
             Ajuste::Rellena, 8},
            CampoFecha(4400, "fec_res_judic", Ajuste::Rellena, 23),
            {5700,
             [](const FilaListado& f) -> Valor {
                 return DescParamListado(f.ctx, "836", f.texto("ind_ident_juz"), 15, 1);
             },
             Ajuste::Rellena, 15},
            {7500, [](const FilaListado& f) { return montoPresente(f, "mto_caso_fort"); },
             Ajuste::Derecha, 18},
            {9200, [](const FilaListado& f) { return montoPresente(f, "mto_del_comet"); },
             Ajuste::Derecha, 18},
        };
        return d;
    }();
    return l;
}

const Listado& ListadoSocios() {
    static const Listado l = [] {
        Listado d =
            conCabecera(&impresion::ConSocios, "FKXESOCIOS", Orientacion::Vertical, CabSocios, 50);
        d.columnas = {
            {190,
             [](const FilaListado& f) -> Valor { return TextoTipoSocio(f.texto("tipo_socio")); },
             Ajuste::Rellena, 12},
            {1400,
             [](const FilaListado& f) -> Valor {
                 return DescTipoDoc(f.ctx, f.texto("tipo_doc_socio"));
             },
             Ajuste::Rellena, 12},
            Campo(2700, "nro_doc_socio", Ajuste::Rellena, 15),
            Campo(4200, "des_nom_razon", Ajuste::Rellena, 25, 0, 25),
            CampoFecha(6700, "fec_nac_socio", Ajuste::Rellena, 11),
            {8000,
             [](const FilaListado& f) -> Valor {
                 // The country is asked for with up to 35 characters and then cut to 17, the width
                 // of this column. A shorter name passes through left() unchanged.
                 return DescParamListado(f.ctx, "976", f.texto("cod_pais"), 35, 1).left(17);
             },
             Ajuste::Rellena, 17, 0, kCortePaisSocio},
            Campo(9500, "porcentaje", Ajuste::Derecha, 5),
            CampoFecha(10050, "fec_cosnt_socio", Ajuste::Derecha, 11),
        };
        return d;
    }();
    return l;
}

const Listado& ListadoMermas() {
    static const Listado l = [] {
        Listado d =
            conCabecera(&impresion::ConMermas, "FKXEMERMAS", Orientacion::Vertical, CabMermas, 50);
        d.columnas = {
            Campo(190, "ind_inf_tecnico", Ajuste::Rellena, 5),
            Campo(500, "num_inf_tecnico", Ajuste::Rellena, 15),
            CampoFecha(2000, "fec_inf_tecnico", Ajuste::Rellena, 11),
            {3100, tipoDoc, Ajuste::Rellena, 12},
            Campo(4350, "num_documento", Ajuste::Rellena, 15),
            Campo(5850, "des_nom_razon", Ajuste::Rellena, 23, 0, 20),
            Campo(8100, "num_colegiatura", Ajuste::Rellena, 15),
            CampoMonto(9400, "mto_merma", "############", Ajuste::Derecha, 18),
        };
        // Legend for the codes that the first column prints as stored.
        d.final = {{540, 190, "Informe Técnico Elaborado por :"},
                   {270, 190, "1    Profesional Independiente competente y colegiado"},
                   {270, 190, "2    Organismo Técnico Competente"}};
        return d;
    }();
    return l;
}

// Both kinds live in one table and differ in flag, title and filter. Any tipo other than 1 returns
// the second description, so callers should pass 1 or 2.
const Listado& ListadoOperFin(int tipo) {
    // Captures nothing: the kind and its flag arrive as arguments, so one body serves both
    // descriptions below.
    static const auto describe = [](int k, const bool* bandera) {
        // Built once, on the first use of describe, and then copied into each description.
        // Position 0 holds the heading for kind 1 and position 1 that for kind 2.
        static const hoja::Tipo cabeceras[] = {CabOperFin(1), CabOperFin(2)};
        Listado d = conCabecera(bandera, "FKXUOPERFIN", Orientacion::Horizontal,
                                cabeceras[k == 1 ? 0 : 1], 30);
        d.filtro = " AND ind_tipo_oper = ?";
        // The same k that chose the heading also selects the rows, so title and contents cannot
        // disagree.
        d.valoresFiltro = {k};
        d.columnas = {
            {190, tipoDoc, Ajuste::Rellena, 12},
            Campo(1400, "num_documento", Ajuste::Rellena, 15),
            Campo(3000, "des_nom_razon", Ajuste::Rellena, 23, 0, 23),
            {7400,
             [](const FilaListado& f) -> Valor {
                 // Only "1" gives SI; a blank or missing indicator reads NO here, unlike
                 // SiNoIndicador, which leaves it blank.
                 return Trim(f.texto("ind_plazo")) == QLatin1String("1") ? QStringLiteral("SI")
                                                                         : QStringLiteral("NO");
             }},
            CampoFecha(9300, "fec_ini_contrato", Ajuste::Derecha, 11),
            {11950,
             [](const FilaListado& f) -> Valor {
                 // The null test comes before any formatting, so a contract without an end date
                 // leaves the column empty.
                 if (f.valor("fec_fin_contrato").isNull()) return std::nullopt;
                 return Fecha(f.texto("fec_fin_contrato"));
             },
             Ajuste::Derecha, 11},
        };
        return d;
    };
    // Both descriptions are built on the first call, whichever kind was asked for, and later calls
    // only choose between them.
    static const Listado tipo1 = describe(1, &impresion::ConOperFin1);
    static const Listado tipo2 = describe(2, &impresion::ConOperFin2);
    return tipo == 1 ? tipo1 : tipo2;
}

// Two kinds of row share the page. A property fills the columns at 5200 and 9200; any other asset
// fills those at 5200, 7500 and 10000. Two columns stand at 5200 on purpose, and their opposite
// tests keep them from printing over each other.
const Listado& ListadoAlquileres() {
    static const Listado l = [] {
        Listado d = conCabecera(&impresion::ConAlquiler, "FKZAALQUILER", Orientacion::Horizontal,
                                CabAlquileres, 38);
        // The H must agree with the horizontal orientation passed just above; changing one calls
        // for changing the other.
        d.lineaEncabezado = "<!Orientacion!>H<!/Orientacion!>";
        d.columnas = {
            {250,
             [](const FilaListado& f) -> Valor { return DescTipoDoc(f.ctx, f.texto("tipo_doc")); },
             Ajuste::Rellena, 10},
            Campo(1500, "nro_doc", Ajuste::Rellena, 5),
            CampoMonto(3350, "mto_alquiler", "############,###", Ajuste::Derecha, 15),
            // A property prints its kind once, beside its location (below).
            {5200,
             [](const FilaListado& f) -> Valor {
                 if (esPredio(f)) return std::nullopt;
                 return DescTipoBienAlq(f.texto("tip_bien"));
             },
             Ajuste::Rellena, 20},
            // A property: its location beside its kind, and its address.
            {5200,
             [](const FilaListado& f) -> Valor {
                 if (!esPredio(f)) return std::nullopt;
                 // Joined into one text so that the location follows the kind directly, whatever
                 // its length. Only the location is cut, to 26 characters, which limits how far it
                 // runs towards the address at 9200.
                 return DescTipoBienAlq(f.texto("tip_bien")) + " " +
                        DescUbigeoListado(f.ctx, Trim(f.texto("cod_ubigeo"))).left(26);
             }},
            {9200,
             [](const FilaListado& f) -> Valor {
                 if (!esPredio(f)) return std::nullopt;
                 // Trimmed because Direccion ends each part with a space. Without the type prefix,
                 // street and zone appear by name alone, while the labelled parts keep their
                 // labels.
                 return Trim(Direccion(f, PrefijoTipo::Ninguno));
             },
             Ajuste::TalCual, 0, 0, kCorteDireccionPredio},
            // Any other asset: its class and identification.
            {7500,
             [](const FilaListado& f) -> Valor {
                 if (esPredio(f)) return std::nullopt;
                 // The class depends on both columns: the code in des_bien is read according to
                 // the kind in tip_bien.
                 return DescClaseBien(f.texto("des_bien"), f.texto("tip_bien"));
             },
             Ajuste::Rellena, 25},
            {10000,
             [](const FilaListado& f) -> Valor {
                 if (esPredio(f)) return std::nullopt;
                 return f.texto("des_identificacion");
             },
             Ajuste::Rellena, 10},
        };
        return d;
    }();
    return l;
}

// Each row pairs a DAM with an invoice, and both amounts use the same mask and width so that their
// figures line up alike. No filter or total is set.
const Listado& ListadoExportaciones() {
    static const Listado l = [] {
        Listado d = conCabecera(&impresion::ConExporta, "FKZAEXPORTA", Orientacion::Vertical,
                                CabExportaciones, 40);
        d.columnas = {
            CampoFecha(300, "fec_embarque", Ajuste::Rellena, 11),
            Campo(2500, "num_dam", Ajuste::Rellena, 18),
            CampoMonto(4500, "mto_dam", "###,###,###,###", Ajuste::Derecha, 18),
            Campo(6500, "num_factura", Ajuste::Rellena, 15),
            CampoMonto(9500, "mto_factura", "###,###,###,###", Ajuste::Derecha, 18),
        };
        return d;
    }();
    return l;
}

}  // namespace impresion_declaracion
