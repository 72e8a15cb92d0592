// Leaving the declaration form. A stored declaration whose tax box no
// longer matches the form is marked inconsistent first; a modified one is
// offered the save; a new declaration that only the box assistants started
// (its header carries the never-saved marker "0") is removed. Each write is
// one all-or-nothing operation, with no question open while it runs. The
// close box leaves the same way as Salir, and Escape leaves nothing: a stray
// key must not lose what was typed.
#include <QKeyEvent>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/grabacion_declaracion.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/mdifrm.h"

namespace declaracion {

namespace {

const QString kClave = QStringLiteral("DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=?");

// The section grids' data controls, released in this order on leaving.
const char* const kDatosSecciones[] = {"dtaPerdidaTributaria",
                                       "dtaNoDomiciliados",
                                       "dtaSocios",
                                       "dtaDesmedros",
                                       "dtaAdministradorOper",
                                       "dtaBalanceAPP",
                                       "dtaDistribucionUtilidades",
                                       "dtaHidrocarburos",
                                       "dtaMermas",
                                       "dtaMineria",
                                       "dtaOperAdministradas",
                                       "dtaPerdidasExtraord",
                                       "dtaRegalias",
                                       "dtaVehiculos"};

// What a never-saved declaration leaves, removed in this order.
const char* const kNuncaGrabada[] = {"CAB",           "DET",         "ACTA",
                                     "FKYAADICDEDUC", "FKXEMOV_IME", "FKXEMOVDA_IME"};

}  // namespace

void FrmKXI::conectaCancelar() {
    if (CmdCancelar)
        connect(CmdCancelar, &controles::BotonComando::Click, this,
                [this] { CmdCancelar_Click(); });
}

bool FrmKXI::CmdCancelar_Click() {
    const FinSalida fin = sale();
    if (fin == FinSalida::Cierra) return Descarga();
    return fin == FinSalida::Cerrada;
}

void FrmKXI::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // The title bar's close, Alt+F4 and the manager's close; the close runs
    // on as this returns, so the form is not closed from here.
    if (UnloadMode == vbFormControlMenu && Cargada() && sale() == FinSalida::Queda) Cancel = 1;
}

void FrmKXI::keyPressEvent(QKeyEvent* e) {
    // An Escape no control kept is the form's, which has no cancel button:
    // it would unload the declaration unasked.
    if (e->matches(QKeySequence::Cancel)) {
        e->accept();
        return;
    }
    controles::Ventana::keyPressEvent(e);
}

FrmKXI::FinSalida FrmKXI::sale() {
    try {
        // read before the header mark below, which is the leaving's own write
        const bool modificado = Modificado;
        // 1. a stored declaration's tax box against its stored row
        const bool soloITF = opcion("OptRectifica", 1) &&
                             respuestas.Marcada(ModeloRespuestas::Verificacion::Itf) &&
                             !respuestas.RentaRectificada();
        if (!DesdeHistorico() && estado::OpcionMenu == 1 && opcion("OptTipoCont", 0) && !soloITF)
            marcaCasilla113();
        // 2. the question
        if (!estado::ModoRecuperar && modificado) {
            const int r = mensajes::MsgBox(
                QStringLiteral("¿La declaración ha sido modificada, desea guardar los cambios?"),
                mensajes::vbYesNo | mensajes::vbQuestion | mensajes::vbDefaultButton1,
                windowTitle());
            if (r == mensajes::vbYes) {
                const FinGrabacion fin = CmdGrabar_Click();
                // the order-number road closes the form itself; a stopped or
                // failed save has told the user and keeps the form open
                if (fin == FinGrabacion::Cerrada) return FinSalida::Cerrada;
                if (fin != FinGrabacion::Completa) return FinSalida::Queda;
                estado::UbigeoCodigoZona.clear();
                BorrarArray();
                return FinSalida::Cierra;
            }
        }
        // 3. what a never-saved new declaration left
        borraNuncaGrabada();
    } catch (const datos::ErrorBase& e) {
        comunes::MuestraErrorSQL(e);
        return FinSalida::Queda;
    }
    cierraCancelando();
    return FinSalida::Cierra;
}

void FrmKXI::marcaCasilla113() {
    datos::Base& base = estado::Base();
    const QString ruc = texto::Trim(textoControl(QStringLiteral("txtNumRUC")));
    const datos::Parametros clave{ruc, estado::Ejercicio, estado::Formulario};
    const QString enForma = texto::Format(QVariant(txtValor[113].Text()), texto::MascaraEdicion);
    const datos::Recordset det =
        base.abre("SELECT i_valor FROM DET WHERE " + kClave + " AND CASILLA='113'", clave);
    const QString guardado =
        det.vacio() ? QString() : texto::Format(det.valor(0), texto::MascaraEdicion);
    if (guardado == enForma) return;
    datos::TodoONada op(base);
    MarcaInconsistente(base, ruc, estado::Ejercicio, estado::Formulario);
    op.confirma();
}

void FrmKXI::borraNuncaGrabada() {
    // only the new declaration open in this form, never a taxpayer the
    // combo shows whose declaration was refused
    if (ModoApertura() != 0) return;
    const QString ruc = texto::Trim(RucDeclarante());
    if (ruc.isEmpty()) return;
    datos::Base& base = estado::Base();
    const datos::Parametros clave{ruc, estado::Ejercicio, estado::Formulario};
    const datos::Recordset cab = base.abre("SELECT cnumero FROM CAB WHERE " + kClave, clave);
    if (cab.vacio() || cab.texto(0) != QLatin1String("0")) return;
    datos::TodoONada op(base);
    for (const char* t : kNuncaGrabada)
        datos::EjecutaEscritura(base,
                                "DELETE FROM " +
                                    esquema::ident(esquema::tabla(QString::fromLatin1(t)).nombre) +
                                    " WHERE " + kClave,
                                clave);
    op.confirma();
}

void FrmKXI::cierraCancelando() {
    ActualizaBarraEstado(QString(), QString(), estado::Ejercicio, estado::Formulario);
    estado::UbigeoCodigoZona.clear();
    for (const char* d : kDatosSecciones)
        if (controles::ControlDatos* c = Datos(QString::fromLatin1(d))) c->Libera();
    BorrarArray();
}

}  // namespace declaracion
