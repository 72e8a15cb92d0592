/*
 * Prints a detail register from a layout picked by its table name. AnexoTabla finds the layout
 * with DisposicionDe, draws the title and header boxes out to the layout's right edge, takes the
 * header texts from CabAnexoTabla and the row columns from DetAnexoTabla, and hands the finished
 * Listado to Escribe. A layout column either names one stored value, set up by campo, ajustado,
 * fecha or importe, or has its own function that makes the cell text from the row. The layouts are
 * built once, on first use, and stay unchanged, so pointers to them remain valid between calls.
 */
#include "formulario/declaracion/logica/impresion/anexo_tabla.h"

#include <map>
#include <stdexcept>

#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/declaracion/logica/impresion/cortes.h"
#include "formulario/declaracion/logica/impresion/descripciones.h"

namespace impresion_declaracion {

using namespace listado;
using texto::Trim;

namespace {

using Valor = std::optional<QString>;

// Size of the headers and rows; the titles are derived from it as 7 + 6 = 13, so a change here
// moves both.
constexpr int kTamano = 7;
constexpr int kFilasPagina = 23;

const utilitario::Utilitario& util() {
    static const utilitario::Utilitario u;
    return u;
}

QString llena(const QString& t, int ancho) { return util().RepiteCaracter(t, ancho, " "); }

// "A decimal amount": two decimals, right-aligned in 15.
QString decimal(const FilaListado& f, const char* columna) {
    // 1234.5 becomes "1,234.50", 8 characters, with 7 blanks before it.
    return Derecha(Monto(f.texto(columna), "###,##0.00"), 15);
}

// Compares as a number, so "1", " 1 " and "1.00" all count, while an empty or non-numeric text
// does not.
bool esNumeroUno(const QString& v) {
    bool ok = false;
    const double n = Trim(v).toDouble(&ok);
    return ok && n == 1;
}

// Columns of one stored value: as it is, its first characters, its date,
// or its whole amount right-aligned in 12 ("An amount").
ColumnaAnexo campo(int xCabecera, const char* cabecera, int x, const char* columna, int largo = 0) {
    // This and the next three builders leave valor null and fill the last member instead, which is
    // how DetAnexoTabla tells them from columns with a function. A largo of 0 sets no limit; 10
    // keeps the first ten characters.
    return {xCabecera, cabecera, x, nullptr, 0, Campo(x, columna, Ajuste::TalCual, 0, 0, largo)};
}
// The value with blanks after (Rellena) or before (Derecha) it up to a width.
ColumnaAnexo ajustado(int xCabecera, const char* cabecera, int x, const char* columna,
                      Ajuste ajuste, int ancho) {
    return {xCabecera, cabecera, x, nullptr, 0, Campo(x, columna, ajuste, ancho)};
}
ColumnaAnexo fecha(int xCabecera, const char* cabecera, int x, const char* columna) {
    return {xCabecera, cabecera, x, nullptr, 0, CampoFecha(x, columna, Ajuste::TalCual, 0)};
}
ColumnaAnexo importe(int xCabecera, const char* cabecera, int x, const char* columna) {
    // The mask has no decimals: 1234567 becomes "1,234,567", 9 characters, with 3 blanks before it
    // to make 12.
    return {xCabecera, cabecera, x,
            nullptr,   0,        CampoMonto(x, columna, "###,###,##0", Ajuste::Derecha, 12)};
}

// The key is the stored table name with its exact case: "FKZEvehic" is found, "FKZEVEHIC" is not.
// In a column the header's x comes before the header text and the value's x after it; the two may
// differ, as 11700 and 12000 for the participation percentage.
const std::map<QString, DisposicionAnexo>& disposiciones() {
    static const std::map<QString, DisposicionAnexo> m{
        {"FKZACOLDET",
         {4100,
          15200,
          "CAST(cod_contrato AS REAL)",
          {
              campo(300, "Correlativo", 300, "cod_contrato"),
              {1500, "Descripción del contrato", 1500,
               [](const FilaListado& f) -> Valor {
                   return llena(DescContrato(f.ctx, f.texto("cod_contrato")), 40);
               },
               kCorteDescripcionContrato},
              {5500, "Tipo de Documento", 5500,
               [](const FilaListado& f) -> Valor {
                   return Rellena(DescTipoDoc(f.ctx, f.texto("tipo_doc")), 15);
               }},
              ajustado(7000, "Número", 7000, "nro_doc", Ajuste::Rellena, 17),
              {8000, " Razón Social", 8000,
               [](const FilaListado& f) -> Valor { return Rellena(f.texto("des_razon"), 100); },
               kCorteRazonContrato},
              {11700, "% de Participación", 12000,
               [](const FilaListado& f) -> Valor { return decimal(f, "por_participacion"); }},
              {13500, "Modalidad", 13500,
               [](const FilaListado& f) -> Valor {
                   // Anything other than the number one, an empty value included, prints as
                   // OPERADOR.
                   return esNumeroUno(f.texto("tipo")) ? "PARTICIPE" : "OPERADOR";
               }},
          }}},
        {"FKYUGASREP",
         {6100,
          15200,
          {},
          {
              ajustado(300, "RUC", 300, "nro_doc", Ajuste::Rellena, 17),
              ajustado(2300, "Razon Social", 2300, "des_razon", Ajuste::Rellena, 100),
              {13000, "Monto Anual", 13000,
               [](const FilaListado& f) -> Valor { return decimal(f, "mto_anual"); }},
          }}},
        {"FKZEvehic",
         {4800,
          15200,
          {},
          {
              {300, "Categoría", 300,
               [](const FilaListado& f) -> Valor {
                   return llena(DescCategoriaVeh(f.texto("cod_categ")), 17);
               },
               kCorteCategoriaVehiculo},
              ajustado(1800, "Placa", 1800, "des_placa", Ajuste::Rellena, 20),
              fecha(2300, "Fec. Ing.", 2300, "fec_ing"),
              importe(3000, "Costo de Adquisición", 3000, "mto_adq"),
              {5000, "Condición", 5000,
               [](const FilaListado& f) -> Valor {
                   return llena(DescCondicionVeh(f.texto("cod_condicion")), 10);
               }},
              {6000, "Actividad", 6000,
               [](const FilaListado& f) -> Valor {
                   return llena(DescAsignacionVeh(f.texto("cod_actividad")), 10);
               }},
              importe(7000, "    Alquiler", 7300, "mto_alquiler"),
              importe(8300, "Depreciación", 8300, "mto_dep"),
              importe(9300, "Combustible", 9300, "mto_com"),
              importe(10500, "Otros", 10500, "mto_otros"),
              importe(11500, "Contabilizado", 11300, "mto_gasto"),
              ajustado(12500, "  Susti. por ", 12300, "des_placa_sus", Ajuste::Derecha, 12),
              importe(13500, "Contabilizado", 13300, "mto_gasto_sus"),
          }}},
        {"FKZEGASINV",
         {4800,
          16700,
          {},
          {
              {300, "Proy. Ben.", 300,
               [](const FilaListado& f) -> Valor {
                   // Compared as text once trimmed, unlike esNumeroUno: " 2 " is the second kind,
                   // but "2.0" or an empty value falls to the last one.
                   const QString t = Trim(f.texto("tip_proyecto"));
                   return llena(t == "1"   ? "Directo"
                                : t == "2" ? "Través de CIT"
                                           : "Sin Benef",
                                17);
               }},
              {1600, "Vínculo", 1800,
               [](const FilaListado& f) -> Valor {
                   return llena(Trim(f.texto("ind_vinculo")) == "1" ? "Si" : "No", 20);
               }},
              campo(2300, "RUC", 2300, "num_ruc"),
              campo(3300, "Razón Social", 3300, "des_razon", 10),
              // An empty fill leaves the number as it is.
              {5100, "Num. Concytec", 5100,
               [](const FilaListado& f) -> Valor {
                   return util().RepiteCaracter(f.texto("num_concytec"), 20, "");
               }},
              {6900, "Nombre del Centro", 7000,
               [](const FilaListado& f) -> Valor {
                   // Two limits: the fill brings a short name up to 10, and the cut keeps at most
                   // 15 characters of a long one, so it does not run on into the next column.
                   return llena(f.texto("des_centro"), 10).left(15);
               }},
              {8500, "Proyecto", 8500,
               [](const FilaListado& f) -> Valor {
                   return impresion::RellenaDer(f.texto("des_proyecto"), 12).left(15);
               }},
              fecha(9800, "Calificación", 10000, "fec_calificacion"),
              fecha(11000, "Autorización", 11100, "fec_autorizacion"),
              importe(12200, "Importe total", 12300, "mto_total"),
              importe(13400, "Monto Deducible", 13700, "mto_deducible"),
              importe(14850, "Monto no ded.", 14850, "mto_no_deducible"),
              {15900, "Ley 30309", 15900,
               [](const FilaListado& f) -> Valor {
                   // The percentage is printed as stored and the amount through the mask, trimmed
                   // so that just one blank parts them: 20 and 1500 give "20% 1,500".
                   return f.texto("mto_por_beneficio") + "% " +
                          Trim(Monto(f.texto("mto_beneficio"), "###,###,##0"));
               }},
          }}},
        {"FKZIIDERTA",
         {6100,
          15200,
          {},
          {
              campo(300, "Tipos de renta", 300, "cod_renta"),
              {0, nullptr, 1500,
               [](const FilaListado& f) -> Valor {
                   // The name of the income type, beside its code at 300. The column has no header
                   // text, so CabAnexoTabla skips it and its header x of 0 is not used.
                   return llena(Trim(DescParamListado(f.ctx, "864", f.texto("cod_renta"), 30, 1)),
                                20);
               }},
              ajustado(4500, "País", 4500, "cod_pais", Ajuste::Rellena, 15),
              {0, nullptr, 5000,
               [](const FilaListado& f) -> Valor {
                   const QString pais = f.texto("cod_pais");
                   // Code 999 has its country name in the row itself, so there is no lookup, and
                   // the name goes out trimmed but without the fill to 12.
                   if (pais == "999") return Trim(f.texto("des_pais"));
                   return llena(Trim(DescParamListado(f.ctx, "450", pais, 12, 1)), 12);
               }},
              {9000, "¿Aplica Convenio?", 9500,
               [](const FilaListado& f) -> Valor {
                   // The lookup key is the stored value with two zeros before it: "1" is searched
                   // as "001".
                   return llena(
                       Trim(DescParamListado(f.ctx, "865", "00" + f.texto("ind_convenio"), 2, 1)),
                       12);
               }},
              {11700, "Monto en  S/  de la renta", 12000,
               [](const FilaListado& f) -> Valor {
                   // The same mask as importe, but aligned in 15 instead of 12, hence a function
                   // of its own.
                   return Derecha(Monto(f.texto("mto_renta"), "###,###,##0"), 15);
               }},
          }}},
    };
    return m;
}

}  // namespace

// The pointer is into the static map: the caller must not delete it.
const DisposicionAnexo* DisposicionDe(const QString& tabla) {
    const auto& m = disposiciones();
    const auto it = m.find(tabla);
    return it == m.end() ? nullptr : &it->second;
}

hoja::Tipo CabAnexoTabla(const DisposicionAnexo& d, int y) {
    hoja::Tipo t;
    // The texts alone, all at the same y; the box around them is drawn by AnexoTabla, so the y
    // given must fit that box.
    for (const ColumnaAnexo& c : d.columnas)
        if (c.cabecera) t.push_back(hoja::T(c.xCabecera, y, c.cabecera, true, kTamano));
    return t;
}

std::vector<Columna> DetAnexoTabla(const DisposicionAnexo& d) {
    std::vector<Columna> c;
    // A ready column is taken whole, with its own x, width and alignment. For the others a column
    // is made around the function with TalCual and width 0, because the function has already
    // padded its text. Each layout entry therefore needs either a ready column or a function.
    for (const ColumnaAnexo& a : d.columnas)
        c.push_back(a.campo.campo ? a.campo
                                  : listado::Columna{a.xValor, a.valor, listado::Ajuste::TalCual, 0,
                                                     0, a.corte});
    return c;
}

void AnexoTabla(const esquema::ContextoDeclaracion& ctx, const QString& tabla,
                const QString& titulo, int pagina) {
    const DisposicionAnexo* d = DisposicionDe(tabla);
    // Checked before anything is written, so an unknown table leaves no half-made page and
    // PaginaReporte unchanged.
    if (!d)
        throw std::invalid_argument("AnexoTabla: tabla sin disposición: " + tabla.toStdString());
    const int b = d->borde;
    // The title elements carry no words, just height and style; the words are those of l.etiqueta.
    // There are two because the title stands lower on the later pages, at 2260 instead of 940.
    const hoja::Elemento titulo1 = hoja::F(hoja::Fuente::Etiqueta, 0, 940, true, kTamano + 6);
    const hoja::Elemento titulo2 = hoja::F(hoja::Fuente::Etiqueta, 0, 2260, true, kTamano + 6);
    Listado l;
    l.tabla = tabla;
    l.orientacion = Orientacion::Ninguna;
    // The landscape mark is given as a ready line, which is why orientacion is Ninguna.
    l.lineaEncabezado = "<!Orientacion!>H<!/Orientacion!>";
    // The caller has already raised the page number, so the first page is the one given in pagina.
    l.primeraDada = true;
    l.etiqueta = titulo;
    l.xEtiqueta = d->xTitulo;
    // Just the contracts' layout gives terms here: the cast to REAL puts contract 10 after 9,
    // where text order would put it before 2.
    l.orden = d->orden;
    l.tamano = kTamano;
    l.borde = kBordeHorizontal;
    // The title box goes in the part that prints in any case, the header box in conFilas, which
    // prints when there are rows. The header box starts at 1210, where the title box ends, and the
    // first row stands at 1550, 70 below its end at 1480.
    l.primera = {
        {hoja::C(290, 840, b, 1210), titulo1}, {hoja::C(290, 1210, b, 1480)}, 1550, kFilasPagina};
    for (const hoja::Elemento& e : CabAnexoTabla(*d, 1210)) l.primera.conFilas.push_back(e);
    // A later page exists because rows are left over, so its headers go straight into encabezado
    // and conFilas stays empty. Its boxes run from 2160 to 2560 and on to 2830, where the rows
    // begin.
    l.siguientes = {{hoja::C(290, 2160, b, 2560), titulo2, hoja::C(290, 2560, b, 2830)},
                    {},
                    2830,
                    kFilasPagina};
    // The y must be the top of the header box above, 2560, as 1210 is on the first page.
    for (const hoja::Elemento& e : CabAnexoTabla(*d, 2560)) l.siguientes.encabezado.push_back(e);
    l.columnas = DetAnexoTabla(*d);
    Escribe(ctx, l, pagina);
    // Escribe has moved the local pagina on to the last page written; copied to the shared counter
    // so that the next listing goes on from there.
    impresion::PaginaReporte = pagina;
}

}  // namespace impresion_declaracion
