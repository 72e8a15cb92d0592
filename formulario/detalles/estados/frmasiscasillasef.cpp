/*
 * Shows the rows that make up one box of the financial statements, with their total, and opens
 * other dialogs to add, modify or import them. The constructor fixes the grid's columns,
 * RecibeEntradas takes the box's description, and Form_Load tells the shared list dialog which
 * table, owner columns and editor to use. The box number in Contexto.Casilla runs through all of
 * it: it limits the rows, goes to the editor and the import, and selects the help page. Texts that
 * depend on the year are set on activation.
 */
#include "formulario/detalles/estados/frmasiscasillasef.h"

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

const QString kTabla = QStringLiteral("TMPFKXECASEF");

const controles::DialogoLista::Nombres kNombres{
    .grilla = "grdDetalleCasilla", .datos = "dtaDatos", .botones = "cmdAccion"};

}  // namespace

frmAsisCasillasEF::frmAsisCasillasEF(QWidget* padre) : RegistroLista(kNombres, padre) {
    setObjectName(QStringLiteral("frmAsisCasillasEF"));
    const PiezasMarco m = defineMarco({.nombreRotulo = "lblDesTot", .nombreTotal = "TxtTotalImp"});
    lblDesTot = m.rotulo;
    TxtTotalImp = static_cast<controles::CajaTexto*>(m.total);
    // The box's description over the grid.
    lblTitulo = new controles::Etiqueta(QString(), m.cuerpo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setWordWrap(false);
    // Index 0 puts the title above what the frame has already placed in the body. The cast relies
    // on the body having a vertical box layout.
    static_cast<QVBoxLayout*>(m.cuerpo->layout())->insertWidget(0, lblTitulo);

    // Pairs of caption and field name. The order is binding: the widths and the format below, and
    // the caption set in Form_Activate, address columns 5 to 8 by position, so a column inserted
    // before them shifts those settings.
    const char* columnas[][2] = {
        {"tip_doc_d", "Tip_doc_d"},
        {"Doc_id_d", "Doc_id_d"},
        {"Periodo", "Periodo"},
        {"Formulario", "Formulario"},
        {"casilla", "Casilla"},
        {"Tipo de Documento", "tipo_doc"},
        {"Número de documento", "nro_doc"},
        {"Nombre o Razón Social", "des_nom_razon"},
        {"Saldo al 31/12/", "saldo"},
    };
    for (const auto& c : columnas)
        grdLista->AgregaColumna(QString::fromUtf8(c[0]), QString::fromLatin1(c[1]));
    grdLista->Columna(5).setWidth(1500);
    grdLista->Columna(6).setWidth(2000);
    grdLista->Columna(7).setWidth(4600);
    grdLista->Columna(8).setWidth(1900);
    grdLista->Columna(8).setFormato(QStringLiteral("##,###,###,###,##0"));
    grdLista->Columna(8).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(760, 400);
}

void frmAsisCasillasEF::RecibeEntradas(const despachador::Valores& valores) {
    RegistroLista::RecibeEntradas(valores);
    DescripcionCasilla = Entrada(QStringLiteral("DescripcionCasilla"));
}

// The same box can lead to different help under another chart of accounts: "362" gives 1040 with
// plan "1" and 1001 with any other. Blanks around the box number do not count.
int frmAsisCasillasEF::Ayuda(const QString& casilla, const QString& plan) {
    const QString c = texto::Trim(casilla);
    if (plan == "1") return (c == "301" || c == "303" || c == "304") ? 1035 : 1040;
    for (const char* b : {"361", "362", "364", "365", "367"})
        if (c == QLatin1String(b)) return 1001;
    return 1047;
}

// Makes the grid show a document type's name instead of its code. Only types with "1" at position
// 88 of Funcion are taken, and the name is the 10 characters from position 32. The code is
// registered as a number, so "06" is entered as 6.
void frmAsisCasillasEF::CargaTipoDocGrilla() {
    controles::ColumnaGrilla* col = grdLista->Columna(QStringLiteral("tipo_doc"));
    if (!col) return;
    const datos::Recordset rs = Base().abre(
        "SELECT Funcion, Argumento FROM PARAM WHERE Numero = '044' ORDER BY val(Argumento)");
    for (const auto& f : rs) {
        const QString funcion = f.texto(0);
        if (texto::Mid(funcion, 88, 1) != "1") continue;
        col->AgregaValor(texto::Val(f.texto(1)), texto::Mid(funcion, 32, 10));
    }
}

// Hands the import the same declarant, correlative and box as this list, and passes on whether the
// list is read-only.
void frmAsisCasillasEF::Importa() {
    despachador::AbreFormulario({.Ruc = Contexto.RucDeclarante,
                                 .Modo = 0,
                                 .Clave = QStringLiteral("frasiscasillasefimp"),
                                 .DesdeHistorico = SoloLectura(),
                                 .Correlativo = Contexto.Correlativo,
                                 .Parametros = {Contexto.Casilla}});
}

bool frmAsisCasillasEF::Form_Load() {
    // Trimmed once: every statement and the dialogs opened from here use it.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    const QString casilla = Contexto.Casilla;
    setWindowTitle("Asistente de la Casilla " + casilla);
    lblTitulo->setCaption(DescripcionCasilla);
    lblDesTot->setCaption("Total Casilla " + casilla + " : ");
    datos::Fila duenos = Duenos();
    // Added to the owner columns, so that the list holds the rows of this box and not those of the
    // whole declaration.
    duenos.pon(QStringLiteral("Casilla"), casilla);
    defineRegistro(
        {.base = &Base(),
         .tabla = kTabla,
         .duenos = duenos,
         .editor = QStringLiteral("frasiscasillasefing"),
         .entradasModifica =
             [this] {
                 // The selected row's type and number tell the editor which row to open. The
                 // addition below sends blanks in the same two positions, so the editor finds its
                 // values at fixed places in both cases.
                 return QVariantList{Contexto.Casilla, TextoFila("tipo_doc"), TextoFila("nro_doc")};
             },
         .entradasAlta =
             [this] {
                 return QVariantList{Contexto.Casilla, QString(), QString()};
             },
         .columnasBorrado = {QStringLiteral("tipo_doc"), QStringLiteral("nro_doc")},
         .total = Registro::Total::Suma,
         .columnaSuma = QStringLiteral("saldo"),
         .vuelveAFila = true,
         .dobleClic = Registro::DobleClic::SiNoEnviada,
         .captionExtra = QStringLiteral("&Importar"),
         .accionExtra = [this] { Importa(); }});
    // The names must be in the column before the base class goes on to load the list; if reading
    // them fails, the dialog does not open.
    if (!Resguarda([this] { CargaTipoDocGrilla(); })) return false;
    return RegistroLista::Form_Load();
}

// The column was created with the caption "Saldo al 31/12/" and gets its year here, for example
// "Saldo al 31/12/2020" when Ejercicio is 2020. The caption and the help page are set again at
// each activation, before the base class does its own part.
void frmAsisCasillasEF::Form_Activate() {
    HelpContextID = Ayuda(Contexto.Casilla, estado::PlanContable);
    grdLista->Columna(8).setCaption("Saldo al 31/12/" + estado::Ejercicio);
    RegistroLista::Form_Activate();
}

}  // namespace detalles
