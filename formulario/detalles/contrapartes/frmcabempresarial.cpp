/*
 * Edits one collaboration contract: its header row in kCabecera above a grid of the participants
 * stored in kDetalle. The opener supplies the contract number; Form_Load shows it in a disabled
 * box and ties the grid's query to it. The buttons all arrive at cmdColabEmp_Click, which opens
 * the participant form, deletes a participant, writes the header or leaves. Participants can be
 * stored before their header exists, so salir and Form_QueryUnload both check for a header and
 * clear the participants of a new contract that has none. Every statement builds its key from
 * cabecera(), so header and participants are found under the same owner columns.
 */
#include "formulario/detalles/contrapartes/frmcabempresarial.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace detalles {

using controles::CajaTexto;
using controles::Etiqueta;

namespace {

// Header and participants have no link but equal owner columns, semana and cod_contrato; a change
// to one table's key has to be made for the other too.
const QString kCabecera = QStringLiteral("TMPFKZACOLCAB");
const QString kDetalle = QStringLiteral("TMPFKZACOLDET");
const controles::DialogoLista::Nombres kNombres{
    .grilla = "grdColabEmpresarial", .datos = "dtaColabEmpresarial", .botones = "cmdColabEmp"};

using texto::u;

}  // namespace

// existe_ selects the constant 1 and stops at the first row, because its users ask hayFilas
// whether a row exists and read nothing from it. It takes whatever key it is given: GrabaDatos
// passes the number, ExisteDato the number and the description.
frmcabEmpresarial::frmcabEmpresarial(QWidget* padre)
    : RegistroLista(kNombres, padre), existe_(kCabecera, QStringLiteral("1"), " LIMIT 1") {
    setObjectName(QStringLiteral("frmcabEmpresarial"));
    setWindowTitle(u("Contratos de colaboración empresarial"));
    HelpContextID = 1066;

    Frame1 = new controles::Marco(QString(), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    txtCorrelativo = new CajaTexto(Frame1, QStringLiteral("txtCorrelativo"));
    // The number comes from the opener and is not typed here, which is why valida has no box to
    // send the focus to when it is empty.
    txtCorrelativo->setEnabled(false);
    txtCorrelativo->setFixedWidth(
        txtCorrelativo->fontMetrics().horizontalAdvance(QString(12, '0')) + 12);
    txtDescripcion = new CajaTexto(Frame1, QStringLiteral("txtDescripcion"));
    txtDescripcion->setMaxLength(100);
    txtDescripcion->setBackColor(controles::vbWhite);
    txtDescripcion->KeyPress = [this](int& KeyAscii) { txtDescripcion_KeyPress(KeyAscii); };
    g->addWidget(disposicion::Rotulo("Correlativo Contrato", Frame1, "lblCorrelativo"), 0, 0);
    g->addWidget(txtCorrelativo, 0, 1, Qt::AlignLeft);
    g->addWidget(disposicion::Rotulo("Descripción del Contrato", Frame1, "lblDescripcion"), 1, 0);
    g->addWidget(txtDescripcion, 1, 1);
    g->setColumnStretch(1, 1);

    // The second name of each pair must be a column that CargoDetalle selects, and TextoFila looks
    // cells up by it. This table, the widths below and the loop's bound of 5 have to change
    // together.
    const char* columnas[][2] = {{"Tipo de Documento", "tipo_doc"},
                                 {"Número de Documento", "nro_doc"},
                                 {"Nombre o Razón Social", "des_razon"},
                                 {"%  de participacion en el contrato", "por_participacion"},
                                 {"Tipo", "tipo"}};
    const int anchos[] = {1500, 1900, 4200, 1900, 1300};
    for (int i = 0; i < 5; ++i) {
        grdLista->AgregaColumna(u(columnas[i][0]), QString::fromLatin1(columnas[i][1]));
        grdLista->Columna(i).setWidth(anchos[i]);
    }
    // The number each action passes is the case it reaches in cmdColabEmp_Click, so a button that
    // is moved in this list must keep its own number.
    defineBotones(
        {{.caption = "&Nuevo Participante",
          .accion = [this] { cmdColabEmp_Click(0); },
          .escribe = true},
         {.caption = "&Modificar Participante",
          .accion = [this] { cmdColabEmp_Click(1); },
          .escribe = true},
         {.caption = "&Eliminar Participante",
          .accion = [this] { cmdColabEmp_Click(2); },
          .escribe = true},
         {.caption = "&Aceptar", .accion = [this] { cmdColabEmp_Click(3); }, .escribe = true},
         {.caption = "&Salir", .accion = [this] { cmdColabEmp_Click(4); }, .sale = true}});
    // The header above the grid (the button row is the frame's second item).
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, Frame1);
    QWidget::setTabOrder(txtDescripcion, grdLista);
    resize(860, 400);
}

// The base class takes the values in first, and Entrada is asked for the two of this form
// afterwards.
void frmcabEmpresarial::RecibeEntradas(const despachador::Valores& valores) {
    RegistroLista::RecibeEntradas(valores);
    CodContrato = Entrada(QStringLiteral("CodContrato"));
    DesContrato = Entrada(QStringLiteral("DesContrato"));
}

// Starts the key shared by both tables: the owner columns with semana fixed at 0. Callers add
// cod_contrato, and whatever else they need, to the copy they get back.
datos::Fila frmcabEmpresarial::cabecera() const {
    datos::Fila f = Duenos();
    f.pon(QStringLiteral("semana"), 0);
    return f;
}

// Loads in a fixed order: the code tables for the two coded columns, then the boxes, then the
// query, and last the base class, which finds the query already defined. A failure in the code
// tables ends the load with false before anything else is set.
bool frmcabEmpresarial::Form_Load() {
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    if (!Resguarda([this] {
            llenado::CargaTablaTipDoc(*grdLista, QStringLiteral("tipo_doc"));
            llenado::CargaTablaParam(*grdLista, QStringLiteral("tipo"), QStringLiteral("849"), 1,
                                     45, true, true);
        }))
        return false;
    txtCorrelativo->setText(CodContrato);
    // The description is filled in just for a modification (Accion 2); a new contract starts with
    // an empty box.
    if (Contexto.Accion == 2) txtDescripcion->setText(DesContrato);
    CargoDetalle(txtCorrelativo->Text());
    return RegistroLista::Form_Load();
}

// Defines the grid's query without reloading by itself: abreParticipante follows it with Recarga.
// The number travels as a bound parameter, and rowid gives the rows an order that does not depend
// on their contents.
void frmcabEmpresarial::CargoDetalle(const QString& numero) {
    datos::Fila f = cabecera();
    f.pon(QStringLiteral("cod_contrato"), texto::Trim(numero));
    const esquema::Sentencia d = esquema::sqlDonde(kDetalle, f);
    const QString sql = "SELECT tipo_doc, nro_doc, des_razon, por_participacion, tipo FROM " +
                        esquema::ident(kDetalle) + d.sql + " ORDER BY rowid";
    defineConsulta(&Base(), sql, d.parametros);
}

// Filters one typed key, where setting KeyAscii to 0 discards it. Util's filter goes first and may
// change the key, so the list of accepted characters is applied to its result: plain letters,
// digits, space, capital Ñ (0x00D1) and backspace (8).
void frmcabEmpresarial::txtDescripcion_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) return;  // the box moves on by itself
    KeyAscii = Util().FiltraTeclaNumero(KeyAscii);
    const int k = KeyAscii;
    const bool pasa = (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9') ||
                      k == ' ' || k == 0x00D1 || k == 8;
    if (!pasa) KeyAscii = 0;
}

bool frmcabEmpresarial::valida() {
    // Returns false so that a check can report and leave in one statement. Focus moves only to a
    // box that is enabled and visible in this form.
    auto falla = [this](const QString& texto, QWidget* foco) {
        mensajes::MsgBox(texto, mensajes::vbCritical, windowTitle());
        if (foco && foco->isEnabled() && foco->isVisibleTo(this)) foco->setFocus();
        return false;
    };
    if (texto::Trim(txtCorrelativo->Text()).isEmpty())
        return falla(u("Debe ingresar el correlativo del contrato."), nullptr);
    if (texto::Trim(txtDescripcion->Text()).isEmpty())
        return falla(u("Debe ingresar la descripción del contrato."), txtDescripcion);
    return true;
}

// Counts by number alone, ignoring the description, and reads a null result as 0. It has no guard
// of its own, so salir and Form_QueryUnload call it inside Resguarda.
long frmcabEmpresarial::CanCab(const QString& numero) const {
    datos::Fila f = cabecera();
    f.pon(QStringLiteral("cod_contrato"), texto::Trim(numero));
    const esquema::Sentencia d = esquema::sqlDonde(kCabecera, f);
    const QVariant n = Base().escalar(
        "SELECT count(*) AS TotReg FROM " + esquema::ident(kCabecera) + d.sql, d.parametros);
    return n.isNull() ? 0 : long(n.toLongLong());
}

bool frmcabEmpresarial::ExisteDato() const {
    datos::Fila f = cabecera();
    f.pon(QStringLiteral("cod_contrato"), texto::Trim(txtCorrelativo->Text()));
    f.pon(QStringLiteral("des_contrato"), texto::Trim(txtDescripcion->Text()));
    const esquema::Sentencia d = existe_(f);
    return Base().hayFilas(d.sql, d.parametros);
}

// Adds or updates the header, depending on whether its key is already there. The key is copied
// before the other columns are added, so the update searches by number and a changed description
// still finds its row. Looking and writing share one transaction, and confirma comes last so that
// a failed write does not reach it.
bool frmcabEmpresarial::GrabaDatos() {
    return Resguarda([this] {
        datos::TodoONada todo(Base());
        datos::Fila clave = cabecera();
        clave.pon(QStringLiteral("cod_contrato"), texto::Trim(txtCorrelativo->Text()));
        datos::Fila fila = clave;
        fila.pon(QStringLiteral("des_contrato"), txtDescripcion->Text());
        fila.pon(QStringLiteral("cnumero"), QStringLiteral("000000"));
        const esquema::Sentencia d = existe_(clave);
        const bool existe = Base().hayFilas(d.sql, d.parametros);
        if (existe)
            esquema::actualiza(Base(), kCabecera, fila, clave);
        else
            esquema::inserta(Base(), kCabecera, fila);
        todo.confirma();
    });
}

void frmcabEmpresarial::abreParticipante(short accion, const QVariantList& parametros) {
    Resguarda([&] {
        despachador::AbreFormulario({.Ruc = Contexto.RucDeclarante,
                                     .Modo = accion,
                                     .Clave = QStringLiteral("frmColabEmpresarial"),
                                     .DesdeHistorico = Contexto.DesdeHistorico,
                                     .Correlativo = CodContrato,
                                     .Parametros = parametros});
    });
    // A guard separate from the one above, so the grid is read again even when opening the
    // participant form failed.
    Resguarda([this] {
        CargoDetalle(CodContrato);
        Recarga();
    });
}

// Deletes every participant under this number without checking for a header; the callers must
// first have established that CanCab is 0.
void frmcabEmpresarial::borraHuerfanos() {
    datos::Fila f = cabecera();
    f.pon(QStringLiteral("cod_contrato"), texto::Trim(CodContrato));
    const esquema::Sentencia d = esquema::sqlDonde(kDetalle, f);
    datos::TodoONada todo(Base());
    datos::EjecutaEscritura(Base(), "DELETE FROM " + esquema::ident(kDetalle) + d.sql,
                            d.parametros);
    todo.confirma();
}

// Leaves at once unless the contract is new, writable and still without a header. In that case an
// empty description or a No deletes the participants, and a Yes has to pass valida and GrabaDatos.
// cierra starts as true and turns false just when that save is refused or fails, which keeps the
// form open with what was typed.
void frmcabEmpresarial::salir() {
    bool cierra = true;
    Resguarda([&] {
        if (Contexto.Accion != 1 || SoloLectura() || CanCab(CodContrato) != 0) return;
        if (texto::Trim(txtDescripcion->Text()).isEmpty()) return borraHuerfanos();
        const int r = mensajes::MsgBox(u("¿Desea guardar los cambios?"),
                                       mensajes::vbYesNo + mensajes::vbInformation,
                                       QStringLiteral("Confirma Salir"));
        if (r == mensajes::vbNo) return borraHuerfanos();
        cierra = valida() && GrabaDatos();
    });
    if (cierra) Descarga();
}

void frmcabEmpresarial::cmdColabEmp_Click(int Index) {
    const auto rehusa = [this](const QString& t) { Util().Mensaje(t, QStringLiteral("Error")); };
    switch (Index) {
        case 0:
            // The header must be complete before a participant is added, though it is not written
            // here; the participant is stored under the number alone until Aceptar.
            if (!valida()) return;
            CodContrato = txtCorrelativo->Text();
            abreParticipante(1, {QString(), QString(), QString(), QString()});
            return;
        case 1:
            if (dtaLista->RecordCount() <= 0) return rehusa(u("No existen datos para modificar."));
            if (FilaActual() < 0 || TextoFila("tipo_doc").isEmpty())
                return rehusa(u("Tiene que seleccionar el registro a modificar."));
            // The values go by position: number, type, then tipo. Together they identify the
            // participant's row within the contract.
            abreParticipante(2, {TextoFila("nro_doc"), TextoFila("tipo_doc"), TextoFila("tipo")});
            return;
        case 2: {
            if (FilaActual() < 0 || TextoFila("tipo_doc").isEmpty())
                return rehusa(u("Tiene que seleccionar registro a eliminar."));
            datos::Fila f = cabecera();
            f.pon(QStringLiteral("cod_contrato"), texto::Trim(CodContrato));
            // tipo belongs to the key along with the document, so deleting a participant in one
            // role leaves a row with the same document in the other role.
            f.pon(QStringLiteral("tipo"), TextoFila("tipo"));
            f.pon(QStringLiteral("tipo_doc"), int(texto::Val(TextoFila("tipo_doc"))));
            f.pon(QStringLiteral("nro_doc"), TextoFila("nro_doc"));
            // The deletion uses f by reference, so it has to run before this case ends.
            ConfirmaYElimina(
                {.texto = u("¿Desea eliminar los datos del participante del contrato de "
                            "colaboracion empresarial ?"),
                 .estilo = mensajes::vbYesNo + mensajes::vbQuestion + mensajes::vbDefaultButton1},
                [&] {
                    Resguarda([&] {
                        const esquema::Sentencia d = esquema::sqlDonde(kDetalle, f);
                        datos::TodoONada todo(Base());
                        datos::EjecutaEscritura(Base(),
                                                "DELETE FROM " + esquema::ident(kDetalle) + d.sql,
                                                d.parametros);
                        todo.confirma();
                    });
                });
            return;
        }
        case 3: {
            if (!valida()) return;
            bool existe = false;
            // A repeated header is looked for only when adding. If the query itself fails,
            // Resguarda returns false and nothing is written.
            if (Contexto.Accion == 1 && !Resguarda([&] { existe = ExisteDato(); })) return;
            if (existe) {
                mensajes::MsgBox(u("Ya se registró el dato."), mensajes::vbCritical, windowTitle());
                return;
            }
            if (!GrabaDatos()) return;
            mensajes::MsgBox(u("La información se grabó correctamente."), mensajes::vbInformation,
                             windowTitle());
            // A new contract closes once it is saved, while a modified one stays open for further
            // changes.
            if (Contexto.Accion == 1) Descarga();
            return;
        }
        case 4:
            salir();
            return;
        default:
            return;
    }
}

// Cancel is not touched, so closing cannot be stopped from here and no question is asked, unlike
// in salir. Count and deletion share one guard: if the count fails, the deletion is skipped and
// the participants stay.
void frmcabEmpresarial::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    // The close box leaves at once; a header never written takes its parties.
    if (UnloadMode != vbFormControlMenu || Contexto.Accion != 1 || SoloLectura()) return;
    Resguarda([this] {
        if (CanCab(CodContrato) == 0) borraHuerfanos();
    });
}

}  // namespace detalles
