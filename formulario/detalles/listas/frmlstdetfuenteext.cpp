/*
 * Sets up the list window over the TMPFKZARTAFTEEXT rows of casilla 123 and leaves its running to
 * RegistroLista. The constructor lays out the frame, the total and the grid; Form_Load then
 * describes the table, owner columns, editor, total and result in one defineRegistro call and
 * passes control to the base load. The grid and that description name the same database columns in
 * the same order, so a column added to one belongs in the other too.
 */
#include "formulario/detalles/listas/frmlstdetfuenteext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/shell/estado.h"

namespace detalles {

namespace {

const QString kTabla = QStringLiteral("TMPFKZARTAFTEEXT");
constexpr int kCasilla = 123;

const controles::DialogoLista::Nombres kNombres{
    .grilla = "grdDetalleCasilla", .datos = "dtaDatos", .botones = "cmdAccion"};

}  // namespace

frmLstDetFuenteExt::frmLstDetFuenteExt(QWidget* padre) : RegistroLista(kNombres, padre) {
    setObjectName(QStringLiteral("frmLstDetFuenteExt"));
    setWindowTitle(QString::fromUtf8(
        "Detalle Casilla 123 - Crédito por Impuesto a la Renta de Fuente Extranjera"));
    HelpContextID = 1051;

    const PiezasMarco m = defineMarco({.nombre = "Frame1",
                                       .titulo = "Registro Detalle Fuente Extranjera",
                                       .nombreRotulo = "lblDesTot",
                                       .rotulo = "Total Monto del Impuesto :",
                                       .nombreTotal = "TxtTotalEmpresas"});
    // The frame's pieces come back under general types. static_cast checks nothing at run time, so
    // these two casts hold only while defineMarco builds a Marco for the body and a CajaTexto for
    // the total.
    Frame1 = static_cast<controles::Marco*>(m.cuerpo);
    lblDesTot = m.rotulo;
    TxtTotalEmpresas = static_cast<controles::CajaTexto*>(m.total);

    // Heading first, database column second. Headings are read as UTF-8 because some carry
    // accents; the column names are plain ASCII.
    const char* columnas[][2] = {
        {"Tipo de Documento", "tip_doc_ext"},
        {"Número de documento", "doc_id_ext"},
        {"tip_doc_d", "tip_doc_d"},
        {"Doc_id_d", "doc_id_d"},
        {"Periodo", "periodo"},
        {"Formulario", "formulario"},
        {"casilla", "casilla"},
        {"Nombre del País", "cod_pais"},
        {"Monto del Impuesto", "mto_impuesto"},
        {"Monto de alicuota", "mto_alicuota"},
    };
    for (const auto& c : columnas)
        grdLista->AgregaColumna(QString::fromUtf8(c[0]), QString::fromLatin1(c[1]));
    // Widths and alignments go by position: 0 and 1 are the document type and number, 7 the
    // country, 8 and 9 the two amounts. A column inserted above them shifts these numbers.
    grdLista->Columna(0).setWidth(2300);
    grdLista->Columna(1).setWidth(2300);
    grdLista->Columna(7).setWidth(3900);
    grdLista->Columna(8).setWidth(1800);
    grdLista->Columna(9).setWidth(1600);
    grdLista->Columna(8).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdLista->Columna(9).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(880, 380);
}

// The parentheses are literal parts of the mask, not a sign of a negative total. An empty total
// skips the mask, so the box gets an empty text and not a formatted one.
QString frmLstDetFuenteExt::Resultado(const QString& total) {
    return total.isEmpty() ? QString() : texto::Format(QVariant(total), "(###,###,###,##0)");
}

bool frmLstDetFuenteExt::Form_Load() {
    // Trimmed once: every statement and the dialogs opened from here use it.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    // Taken after the trim above. The box number joins the owner columns so that they also tell
    // this box's rows by their casilla.
    datos::Fila duenos = Duenos();
    duenos.pon(QStringLiteral("casilla"), kCasilla);
    defineRegistro({.base = &Base(),
                    .tabla = kTabla,
                    .duenos = duenos,
                    .columnas = "tip_doc_ext, doc_id_ext, tip_doc_d, doc_id_d, periodo, "
                                "formulario, casilla, cod_pais, mto_impuesto, mto_alicuota",
                    .editor = QStringLiteral("frmDetalleFuenteExt"),
                    // Entry 0 is a property the list never sets; the editor skips it.
                    .entradasModifica =
                        [this] {
                            // Read when the editor is asked for, not when the list loads, so the
                            // values are those of the row current at that moment. The editor takes
                            // them by position, and the four entries match entradasNuevo.
                            return QVariantList{QString(), TextoFila("cod_pais"),
                                                TextoFila("tip_doc_ext"), TextoFila("doc_id_ext")};
                        },
                    .entradasNuevo = 4,
                    .columnasBorrado = {QStringLiteral("cod_pais"), QStringLiteral("tip_doc_ext"),
                                        QStringLiteral("doc_id_ext")},
                    .total = Registro::Total::Suma,
                    .columnaSuma = QStringLiteral("mto_impuesto"),
                    .resultado = &frmLstDetFuenteExt::Resultado,
                    .vuelveAFila = true,
                    .dobleClic = Registro::DobleClic::Siempre,
                    .listas = {{.columna = "tip_doc_ext", .grupo = "605", .inicio = 1, .largo = 19},
                               {.columna = "cod_pais", .grupo = "976", .inicio = 1, .largo = 45}}});
    // The base load runs last, once the description is in place, and its answer is passed on as
    // this form's own.
    return RegistroLista::Form_Load();
}

}  // namespace detalles
