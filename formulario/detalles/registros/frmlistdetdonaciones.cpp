/*
 * Lists the donations of one declaration, hands their total back to the opener and, on leaving,
 * reminds the user of the deduction limits that apply. The constructor lays out the grid;
 * Form_Load describes the query, the editor, the deletion key and the exit step to the base. That
 * exit step runs mensajes, which reads the donation types from the table and gets each one's text
 * from Recordatorio. The reminders therefore depend on the stored rows, not on what the grid has
 * selected.
 */
#include "formulario/detalles/registros/frmlistdetdonaciones.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/shell/estado.h"

namespace detalles {

namespace {

const QString kTabla = QStringLiteral("TMPFKZIDONAC");

const controles::DialogoLista::Nombres kNombres{
    .grilla = "grdDetalleCasilla", .datos = "dtaDatos", .botones = "cmdAccion"};

using texto::u;

// The deduction limit each type recalls; the older letter codes with their
// numeric ones.
struct Limite {
    // Codes left out of an entry are null, but an entry with four codes, such as the one starting
    // with "1", has no null to end it. A search must stop at the array's size as well as skip
    // nulls, and a fifth code needs a larger array.
    const char* tipos[4];  // null past the last
    const char* texto;
};
// Letter codes are written in capitals because Recordatorio turns the type into capitals before
// comparing; a small letter here would never match.
const Limite kLimites[] = {
    {{"2", "3", "A"},
     "Sr. Contribuyente, recuerde que la deducción no podrá exceder el 10% de la Renta Neta del "
     "ejercicio   luego de efectuada la compensación de pérdidas a que se refiere el Art.50."},
    {{"1", "4", "B1", "D"},
     "Sr. Contribuyente, recuerde que la deducción no podrá exceder el 10% de la Renta Neta del "
     "ejercicio"},
    {{"5", "B2"},
     "Contribuyente, recuerde que la deducción no podrá exceder del 3% de los Ingresos "
     "Gravables del ejercicio"},
    {{"6", "C"},
     "Sr. Contribuyente, recuerde que la deducción de Bienes y Servicios no podrá exceder el 10% "
     "de la Renta Neta del ejercicio luego de efectuada la compensación de pérdidas a que se "
     "refiere el Art.50"},
};

}  // namespace

frmListDetDonaciones::frmListDetDonaciones(QWidget* padre) : RegistroLista(kNombres, padre) {
    setObjectName(QStringLiteral("frmListDetDonaciones"));
    setWindowTitle(QStringLiteral("Detalle Casilla 227 - Detalle de Donaciones"));
    HelpContextID = 1063;

    const PiezasMarco m = defineMarco({.nombre = "Frame1",
                                       .titulo = "Registro Detalle de Donaciones",
                                       .nombreRotulo = "lblDesTot",
                                       .rotulo = "Total Monto Donaciones :",
                                       .nombreTotal = "txtTotalDonaciones",
                                       .fondoBoton = true});
    Frame1 = static_cast<controles::Marco*>(m.cuerpo);
    lblDesTot = m.rotulo;
    txtTotalDonaciones = static_cast<controles::CajaTexto*>(m.total);

    const char* columnas[][2] = {
        {"tip_doc_d", "tip_doc_d"},
        {"Doc_id_d", "doc_id_d"},
        {"Periodo", "periodo"},
        {"Formulario", "formulario"},
        {"Tipo de Documento del Donatario", "tip_documento"},
        {"Número de Documento del Donatario", "num_documento"},
        {"Nombre o Denominación del Donatario", "des_nom_razon"},
        {"Fecha de la Donación", "fecha"},
        {"Monto de la Donación", "mto_donacion"},
        {"Tipo donación", "tip_donacion"},
        {"Modalidad de Donacion", "tip_modalidad"},
    };
    for (const auto& c : columnas) grdLista->AgregaColumna(u(c[0]), QString::fromLatin1(c[1]));
    // Type, modality, document type and number read before the name.
    grdLista->Columna(9).setOrder(1);
    grdLista->Columna(10).setOrder(2);
    grdLista->Columna(4).setOrder(3);
    grdLista->Columna(5).setOrder(4);
    // Indexed like columnas, not by the reading order set above: 9 is the donation type and 8 the
    // amount, which is also aligned right. The four leading zeros only keep the positions in step,
    // as the loop starts at 4.
    const int anchos[] = {0, 0, 0, 0, 2400, 1800, 3600, 1300, 1500, 3600, 2400};
    for (int i = 4; i < 11; ++i) grdLista->Columna(i).setWidth(anchos[i]);
    grdLista->Columna(8).setAlignment(Qt::AlignRight);
    resize(900, 400);
}

// Blanks and case do not matter: " b1 " becomes "B1" and finds the 10% text. An unknown or empty
// type gives an empty string, which mensajes passes over.
QString frmListDetDonaciones::Recordatorio(const QString& tipo) {
    const QString t = texto::Trim(tipo).toUpper();
    for (const Limite& l : kLimites)
        for (const char* c : l.tipos)
            if (c && t == QLatin1String(c)) return u(l.texto);
    return QString();
}

void frmListDetDonaciones::mensajes() {
    // The same owners as in the grid's query limit the search to this declaration. DISTINCT brings
    // a type once however many rows have it, so three donations of type "5" give one reminder, and
    // a NULL type is read as empty.
    const esquema::Sentencia d = esquema::sqlDonde(kTabla, Duenos());
    const datos::Recordset rs =
        Base().abre("SELECT DISTINCT ifnull(trim(tip_donacion), '') AS t FROM " +
                        esquema::ident(kTabla) + d.sql + " ORDER BY t",
                    d.parametros);
    // All texts are gathered before the first message opens, so no box interrupts the reading of
    // the rows.
    QStringList textos;
    for (const auto& f : rs) textos << Recordatorio(f.texto(0));
    for (const QString& t : textos)
        if (!t.isEmpty()) mensajes::MsgBox(t, mensajes::vbInformation, windowTitle());
}

bool frmListDetDonaciones::Form_Load() {
    // The taxpayer as the opener gave it, trimmed once.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    using Registro = controles::DialogoLista::Registro;
    // The date is read twice: fecha, as 31/03/2020 for a stored 2020-03-31, goes to the grid and
    // the editor, while the plain fec_donacion serves to find the row to delete. The list for
    // tip_donacion is marked as not numeric because its codes include letters, such as "B1".
    defineRegistro(
        {.base = &Base(),
         .tabla = kTabla,
         .duenos = Duenos(),
         .columnas = "tip_doc_d, doc_id_d, periodo, formulario, tip_documento, num_documento, "
                     "des_nom_razon, fec_donacion, strftime('%d/%m/%Y', fec_donacion) AS fecha, "
                     "mto_donacion, tip_donacion, tip_modalidad",
         .editor = QStringLiteral("frmDetalleDonaciones"),
         .entradasModifica =
             [this] {
                 // The order is what counts, as the values carry no names: document number, date
                 // as shown, donation type, document type, donation type again and modality. An
                 // addition is set to the same number of entries, six.
                 return QVariantList{TextoFila("num_documento"), TextoFila("fecha"),
                                     TextoFila("tip_donacion"),  TextoFila("tip_documento"),
                                     TextoFila("tip_donacion"),  TextoFila("tip_modalidad")};
             },
         .entradasNuevo = 6,
         .columnasBorrado = {"tip_modalidad", "tip_donacion", "tip_documento", "num_documento",
                             "fec_donacion"},
         .total = Registro::Total::Suma,
         .columnaSuma = QStringLiteral("mto_donacion"),
         .resultado =
             [](const QString& t) {
                 // The box shows separators: its digits are the sum.
                 QString digitos;
                 // For "1,234,567" this leaves "1234567", which is then turned into a number and
                 // grouped again.
                 for (const QChar c : t)
                     if (c.isDigit()) digitos += c;
                 // An empty total goes back empty instead of becoming a 0.
                 return t.isEmpty() ? t : texto::Format(texto::Val(digitos), "##,###,###,###,##0");
             },
         .vuelveAFila = true,
         .dobleClic = Registro::DobleClic::SiNoEnviada,
         .alSalir =
             [this] {
                 // Someone who can only look at the declaration gets no reminders on leaving.
                 if (!SoloLectura()) Resguarda([this] { mensajes(); });
             },
         .listas = {{.columna = "tip_donacion", .grupo = "863", .largo = 45, .numerico = false},
                    {.columna = "tip_modalidad", .grupo = "862", .largo = 45},
                    {.columna = "tip_documento", .grupo = "044", .largo = 45}}});
    return RegistroLista::Form_Load();
}

}  // namespace detalles
