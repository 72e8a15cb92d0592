/*
 * Lists the rows behind a credit box, an other addition or deduction, or the same for one block,
 * with their total. The constructor builds a grid common to them, RecibeEntradas takes the block's
 * data, and Form_Load looks Contexto.Casilla up in kVariantes. The variant found sets the captions
 * and the total's format, and its block flag picks the table, the owner columns, the values handed
 * to the row editor and the columns that identify a row for deletion. All this goes into one
 * Registro, which must be defined before the base Form_Load runs.
 */
#include "formulario/detalles/listas/frmlstdetallecredreinvers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/shell/estado.h"

namespace detalles {

namespace {

// Applied to the total only: 1500 shows as "(1,500)" here and as "1,500" with kMiles. The closing
// 0 makes a zero total show a digit.
constexpr const char* kParentesis = "(###,###,###,##0)";
constexpr const char* kMiles = "###,###,###,##0";

// The flag after the casilla marks a block variant, which Form_Load reads from TMPFKXUOTRAS
// instead of TMPFKZECREDITOS. The captions hold accented UTF-8 text and must be decoded with
// fromUtf8.
constexpr frmLstDetalleCredReinvers::Variante kVariantes[] = {
    {"136", false, "Detalle de la casilla 136 - Crédito por Reinversiones",
     "Detalle de Créditos por Reinversiones", "Total Monto Crédito :", "Monto", kParentesis},
    {"125", false, "Detalle de la casilla 125 - Otros créditos sin derecho a devolución",
     "Detalle de Créditos sin Derecho a Devolución", "Total Monto Crédito :", "Monto", kParentesis},
    {"129", false, "Detalle de la casilla 129 - Otros créditos con derecho a devolución",
     "Detalle de Créditos con Derecho a Devolución", "Total Monto Crédito :", "Monto", kParentesis},
    {"546", false, "Asistente de la casilla Otras Adiciones", "Detalle de Otras Adiciones",
     "Total Otras Adiciones:", "Monto Adición", kMiles},
    {"554", false, "Asistente de la casilla Otras Deducciones", "Detalle de Otras Deducciones",
     "Total Otras Deducciones:", "Monto Deducción", kMiles},
    {"1", true, "Otras Adiciones", "Otras Adiciones", "Total Otras Adiciones:", "Monto Adición",
     kMiles},
    {"2", true, "Otras Deducciones", "Otras Deducciones",
     "Total Otras Deducciones:", "Monto Deducción", kMiles},
};

const controles::DialogoLista::Nombres kNombres{
    .grilla = "grdDetalleCasilla", .datos = "dtaDatos", .botones = "cmdAccion"};

}  // namespace

// Compares the trimmed text exactly: " 125 " finds its entry, "01" doesn't find "1". The pointer
// leads into the constant table, so it stays valid and is not to be deleted; nullptr means that
// the casilla has no list.
const frmLstDetalleCredReinvers::Variante* frmLstDetalleCredReinvers::VarianteDe(
    const QString& casilla) {
    const QString c = texto::Trim(casilla);
    for (const Variante& v : kVariantes)
        if (c == QLatin1String(v.casilla)) return &v;
    return nullptr;
}

frmLstDetalleCredReinvers::frmLstDetalleCredReinvers(QWidget* padre)
    : RegistroLista(kNombres, padre) {
    setObjectName(QStringLiteral("frmLstDetalleCredReinvers"));
    HelpContextID = 1051;
    const PiezasMarco m = defineMarco({.nombre = "fraGrid",
                                       .nombreRotulo = "Label12",
                                       .rotulo = QString::fromUtf8("Total Monto Crédito :"),
                                       .nombreTotal = "lblTotal",
                                       .totalEtiqueta = true});
    // The casts rely on what defineMarco builds; totalEtiqueta asks for the total as a label,
    // which the cast to Etiqueta needs.
    fraGrid = static_cast<controles::Marco*>(m.cuerpo);
    Label12 = m.rotulo;
    lblTotal = static_cast<controles::Etiqueta*>(m.total);

    // The order matters: the formats and widths below, and the amount's caption in Form_Load,
    // address columns by position, with the amount at 3. The second names must match the columns
    // that Form_Load selects.
    const char* columnas[][2] = {
        {"Tipo de norma", "tip_norma"},         {"Número", "num_norma"},
        {"Artículo", "correl_norma"},           {"Monto", "mto_credito"},
        {"Detalle del Crédito", "det_credito"},
    };
    for (const auto& c : columnas)
        grdLista->AgregaColumna(QString::fromUtf8(c[0]), QString::fromLatin1(c[1]));
    grdLista->Columna(3).setFormato(QStringLiteral("#,###,###,##0"));
    grdLista->Columna(3).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdLista->Columna(0).setWidth(2200);
    grdLista->Columna(1).setWidth(1600);
    grdLista->Columna(2).setWidth(900);
    grdLista->Columna(3).setWidth(1700);
    grdLista->Columna(4).setWidth(3000);
    grdLista->Tabla()->verticalHeader()->setVisible(false);  // no record selectors
    resize(720, 360);
}

void frmLstDetalleCredReinvers::RecibeEntradas(const despachador::Valores& valores) {
    RegistroLista::RecibeEntradas(valores);
    NroAnexo = Entrada(QStringLiteral("NroAnexo"));
    NumConcLote = Entrada(QStringLiteral("NumConcLote"));
    Regimen = Entrada(QStringLiteral("Regimen"));
}

bool frmLstDetalleCredReinvers::Form_Load() {
    // Trimmed once: every statement and the dialogs opened from here use it.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    const QString casilla = texto::Trim(Contexto.Casilla);
    const Variante* v = VarianteDe(casilla);
    if (!v) return false;  // no list for another box
    // Replaces the constructor's provisional texts, which are worded for the credit boxes.
    setWindowTitle(QString::fromUtf8(v->titulo));
    fraGrid->setCaption(QString::fromUtf8(v->marco));
    Label12->setCaption(QString::fromUtf8(v->etiquetaTotal));
    grdLista->Columna(3).setCaption(QString::fromUtf8(v->columnaMonto));

    // The owner columns limit the list to one box or one block. A block's rows need both its
    // number and the kind, 1 or 2, stored as a number; without the kind, additions and deductions
    // would mix.
    datos::Fila duenos = Duenos();
    if (v->bloque) {
        duenos.pon(QStringLiteral("num_conc_lote"), NumConcLote);
        duenos.pon(QStringLiteral("tip_adi_ded"), casilla.toInt());
    } else {
        duenos.pon(QStringLiteral("casilla"), casilla);
    }
    // A local copy that the total's lambda captures by value, so it's still there when the total
    // is formatted after Form_Load has returned. An empty total stays empty instead of being
    // formatted.
    const QString formato = QString::fromLatin1(v->formatoResultado);
    // The block query selects NULL under the names correl_norma and det_credito, so the same five
    // grid columns find their names in either table.
    Registro r{
        .base = &Base(),
        .tabla = v->bloque ? QStringLiteral("TMPFKXUOTRAS") : QStringLiteral("TMPFKZECREDITOS"),
        .duenos = duenos,
        // The annex number takes no part in a block's rows: they keep the
        // number they were stored under when the records are renumbered.
        .columnas = v->bloque ? QStringLiteral("tip_norma, num_norma, NULL AS correl_norma, "
                                               "mto_credito, NULL AS det_credito, nro_anexo, "
                                               "num_conc_lote, tip_adi_ded")
                              : QStringLiteral("tip_norma, num_norma, correl_norma, mto_credito, "
                                               "det_credito, casilla, tipo, mto_base_cont, "
                                               "mto_base_trib"),
        .editor = QStringLiteral("frmDetalleCredReinversIng"),
        .texto = casilla,
        .total = Registro::Total::Suma,
        .columnaSuma = QStringLiteral("mto_credito"),
        .resultado =
            [formato](const QString& t) {
                return t.isEmpty() ? QString() : texto::Format(QVariant(t), formato);
            },
        .vuelveAFila = true,
        .dobleClic = Registro::DobleClic::Ninguno,
        .listas = {{.columna = "tip_norma", .grupo = "833", .inicio = 1, .largo = 25}}};
    // The values are handed over by position: norm type, norm number, description, correlative,
    // annex, block number, regime. A block row has no description or correlative, so empty strings
    // hold those two places.
    if (v->bloque) {
        r.entradasModifica = [this] {
            return QVariantList{TextoFila("tip_norma"),
                                TextoFila("num_norma"),
                                QString(),
                                QString(),
                                NroAnexo,
                                NumConcLote,
                                Regimen};
        };
        // A new block row still has to know its block, so only the first four places are blank.
        r.entradasAlta = [this] {
            return QVariantList{QString(), QString(),   QString(), QString(),
                                NroAnexo,  NumConcLote, Regimen};
        };
        // Norm type and number are enough within a block, where the editor refuses a norm that is
        // already there.
        r.columnasBorrado = {QStringLiteral("tip_norma"), QStringLiteral("num_norma")};
    } else {
        // A credit row needs only the first four places, since no block is involved.
        r.entradasModifica = [this] {
            return QVariantList{TextoFila("tip_norma"), TextoFila("num_norma"),
                                TextoFila("det_credito"), TextoFila("correl_norma")};
        };
        // Equals the number of values a change hands over just above; keep the two in step.
        r.entradasNuevo = 4;
        // The correlative is needed here because a credit's norm may occur more than once under
        // the same casilla.
        r.columnasBorrado = {QStringLiteral("tip_norma"), QStringLiteral("num_norma"),
                             QStringLiteral("correl_norma")};
    }
    // r is moved from and must not be used after this; the base load that follows works from the
    // definition.
    defineRegistro(std::move(r));
    return RegistroLista::Form_Load();
}

}  // namespace detalles
