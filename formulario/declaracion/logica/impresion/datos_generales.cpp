// Page 3: general data and identification; from page 4 on, the donations
// listing in landscape when the declaration deducts donations.
#include <QString>

#include "comun/datos/datos.h"
#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/hoja.h"
#include "formulario/declaracion/logica/impresion/listados.h"
#include "formulario/declaracion/logica/impresion/paginas.h"

namespace impresion_declaracion {

using namespace hoja;
using namespace impresion;

namespace {

// Fixed, not taken from PaginaReporte: this page has the same index in every printout, and only
// the donations listing makes the numbering vary.
constexpr int kPagina = 3;

const Tipo kTitulo{F(Fuente::Etiqueta, 300, 50, true, 9), C(150, 0, 11000, 270)};
const Tipo kEncabezado{F(Fuente::Etiqueta, 300, 50, true, 8), C(150, 0, 11000, 270)};
// Cut to 40 characters before being aligned in a field of the same width. At size 8 they take 40 *
// 96 = 3840 twips, so from x 6700 the text ends at 10540, inside the frame's right side at 11000.
QString ubicacion(const esquema::ContextoDeclaracion& ctx) {
    return AlineaDerecha(DescripcionUbicacion(ctx).left(40), 40);
}
// The value is computed by a function while the row is written, so its row in the table names no
// box.
const Tipo kDescripcion{
    F(Fuente::Etiqueta, 300, 50),
    C(150, 0, 11000, 270),
    E(ubicacion, 6700, 50),
};

Fila titulo(int top, const char* t) { return {top, &kTitulo, t}; }
Fila encabezado(int top, const char* t) { return {top, &kEncabezado, t}; }
Fila casilla(int top, const char* t, int c) {
    Fila f{top, &kCasilla, t, c};
    f.regla = Regla::TalCual;
    return f;
}
// For answers read from the box array by number; the rule turns the stored code into the printed
// answer.
Fila respuesta(int top, const char* t, int c, Regla r) {
    Fila f{top, &kRespuesta, t, c};
    f.regla = r;
    return f;
}
// For answers held in their own variable. The row keeps the pointer, not the text, so the static
// table prints what CargaCasillas loaded last.
Fila respuesta(int top, const char* t, const QString* copia, Regla r) {
    Fila f{top, &kRespuesta, t};
    f.copia = copia;
    f.regla = r;
    return f;
}

// Tops are absolute and 270 apart, from 300 to 10560, so inserting a row means shifting every top
// below it.
const std::vector<Fila>& filas() {
    static const std::vector<Fila> f{
        titulo(300, "6.-  IDENTIFICACION"),
        encabezado(570, "DATOS GENERALES"),
        respuesta(840, "Régimen", 213, Regla::Regimen),
        respuesta(1110, "Está exonerado totalmente del Impuesto a la Renta por alguna norma legal",
                  &CopiaCas803, Regla::SiNo),
        casilla(1380, "Base Legal de la Exoneración", 210),
        casilla(1650, "Otros-Especifique", 216),
        respuesta(1920, "¿Está inafecto al Impuesto a la Renta por alguna norma legal?", 217,
                  Regla::SiNo),
        casilla(2190, "Base Legal", 221),
        casilla(2460, "Otros-Especifique", 222),
        respuesta(2730, "Convenio de Estabilidad", &CopiaCas804, Regla::SiNo),
        casilla(3000, "Número de Orden del Formulario con el que comunica el convenio", 224),
        respuesta(3270, "¿ Esta autorizado a llevar contabilidad en M.E. ?", &CopiaCas813,
                  Regla::SiNo),
        respuesta(3540, "La Presente Declaración está expresada en: ", &CopiaCas816, Regla::Moneda),
        respuesta(3810, "La presente declaración rectifica o sustituye a otra", &CopiaCas5,
                  Regla::SiNo),
        respuesta(4080, "ITF por regularizar", &CopiaCas878, Regla::SiNo),
        respuesta(4350, "Balance de Comprobación", &CopiaCas821, Regla::SiNo),
        respuesta(4620, "Sistema de arrastre de pérdidas del ejercicio %E", 880, Regla::Arrastre),
        encabezado(4890, "REGIMEN DE LA AMAZONIA"),
        respuesta(5160, "Acogimiento a la Ley de la Amazonía", &CopiaCas810, Regla::SiNoBlanco),
        respuesta(5430, "Contribuyente Ubicado en la Amazonía", &CopiaCas809, Regla::SiNoBlanco),
        encabezado(5700, "Domicilio Fiscal"),
        respuesta(
            5970,
            "Domicilio Fiscal ubicado en la Amazonía junto con su Administración y Contabilidad",
            &CopiaCas860, Regla::SiNoBlanco),
        respuesta(6240, "Zona a la que corresponde la ubicación de su domicilio", &CopiaCas811,
                  Regla::Zona),
        casilla(6510, "Ubicación Geográfica de su Domicilio Fiscal", 812),
        {6780, &kDescripcion, "Descripción de Ubicación Geográfica de su Domicilio Fiscal"},
        encabezado(7050, "Registros Públicos"),
        casilla(7320, "Oficina Registral", 280),
        casilla(7590, "Tomo o Ficha", 281),
        casilla(7860, "Folio", 282),
        casilla(8130, "Asiento", 283),
        encabezado(8400, "Activos Fijos"),
        casilla(8670, "Monto de Activos Fijos al 31/12/%E ubicados en la Amazonía", 223),
        encabezado(8940, "BENEFICIOS TRIBUTARIOS"),
        respuesta(9210, "Está acogido a Beneficios Tributarios", &CopiaCas802, Regla::SiNo),
        casilla(9480, "Rubro del beneficio", 199),
        casilla(9750, "Otros-Especifique", 201),
        encabezado(10020, "DONACIONES"),
        respuesta(10290,
                  "¿Está deduciendo gastos por concepto de donaciones según las normas vigentes?",
                  &CopiaCas819, Regla::SiNo),
        casilla(10560, "Inf. Donaciones:", 227),
    };
    return f;
}

}  // namespace

// Joins department, province and district, all three looked up with the whole code of box 812. It
// queries the database through the context, so it can be called only while that connection is
// usable.
QString DescripcionUbicacion(const esquema::ContextoDeclaracion& ctx) {
    const QString codigo = ValorCasilla(812);
    // Without this a blank code would still print the two separators with nothing between them.
    if (texto::Trim(codigo).isEmpty()) return {};
    const QString dep = texto::Trim(parametros::DescDepartamento(ctx.Base, codigo));
    // The cut comes before the trim, so leading blanks count towards the 25 characters, and a
    // blank left at the cut is removed.
    const QString prov = texto::Trim(parametros::DescProvincia(ctx.Base, codigo).left(25));
    const QString dist = texto::Trim(parametros::DescDistrito(ctx.Base, codigo));
    return dep + " - " + prov + " - " + dist;
}

// Gives the modality number to print. A null modality gives an empty text; unsent rows, and sent
// ones whose type is not among the letters, keep their number as stored.
QString CodigoModalidad(bool enviada, const QString& tipo, const QVariant& modalidad) {
    if (modalidad.isNull()) return {};
    const QString numero = datos::TextoDe(modalidad);
    static const QStringList letras{"A", "B", "B1", "B2", "C", "D", "E"};
    // The type is compared without its outer blanks but with its case: " B1 " is found, "b1" is
    // not and leaves the number untranslated.
    if (!enviada || !letras.contains(texto::Trim(tipo))) return numero;
    // Sent rows with a letter type number their modalities in another order.
    static const char* const kTraduccion[] = {"1", "4", "5", "6", "7", "8", "9", "2", "3"};
    bool ok = false;
    const int n = numero.toInt(&ok);
    // Must stay ahead of the table access: a text that is no number, or one outside 1 to 9, is
    // returned unchanged instead of indexing past the nine entries.
    if (!ok || n < 1 || n > 9) return numero;
    // A stored 2 becomes "4" and a stored 8 becomes "2". Each result occurs once, so two
    // modalities never merge into one.
    return kTraduccion[n - 1];
}

// Needs the boxes loaded by CargaCasillas, since both the rows and the donations test read them.
void HojaDatosGenerales(const esquema::ContextoDeclaracion& ctx) {
    NuevaHoja(kPagina);
    Escribe(ctx, filas(), kPagina);
    int pagina = kPagina;
    // Only an exact "1" in the copy of box 819 adds the listing, which raises pagina for the pages
    // it begins; otherwise it stays 3.
    if (CopiaCas819 == "1") listado::Escribe(ctx, ListadoDonaciones(), pagina);
    // HojaInfComplementaria starts on the page after this one, so it must be set after the listing
    // has moved the index.
    PaginaReporte = pagina;
}

}  // namespace impresion_declaracion
