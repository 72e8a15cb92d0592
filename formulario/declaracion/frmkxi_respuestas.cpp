// The answers of the general-data page: the rectification, the rectified
// concepts and the ITF question (their transitions, logica/transiciones.h),
// the income regime; and the open/close helpers the other answers share.
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/calculos/impuesto.h"
#include "formulario/shell/estado.h"

namespace declaracion {

using controles::CasillaVerificacion;

// Connects the controls of this page to their reactions, and opens, closes and colours boxes for
// the other answers. A click goes through reaccion to a handler, and most handlers just pass the
// answer to transiciones(). Clicks raised while a transition is running are dropped, except those
// of OpRegRenta, whose handler is no transition and does its own calculation and warning. The last
// step wires the second group of answers, so one call connects both.
void FrmKXI::conectaRespuestas() {
    // a transition runs the transitions of the answers it selects itself
    auto familia = [this](const char* nombre, void (FrmKXI::*r)(int)) {
        if (auto* f = Opciones(QString::fromLatin1(nombre)))
            connect(f, &controles::FamiliaOpciones::Click, this, [this, r](int i) {
                if (!transiciones().EnCurso()) reaccion([&] { (this->*r)(i); });
            });
    };
    familia("OptRectifica", &FrmKXI::OptRectifica_Click);
    familia("OptITF", &FrmKXI::OptITF_Click);
    if (auto* f = Opciones(QStringLiteral("OpRegRenta")))
        connect(f, &controles::FamiliaOpciones::Click, this,
                [this](int i) { reaccion([&] { OpRegRenta_Click(i); }); });
    if (auto* c = Control<CasillaVerificacion>(QStringLiteral("ChkRenta")))
        connect(c, &CasillaVerificacion::Click, this, [this] {
            if (!transiciones().EnCurso()) reaccion([this] { ChkRenta_Click(); });
        });
    if (auto* c = Control<CasillaVerificacion>(QStringLiteral("ChkITF")))
        connect(c, &CasillaVerificacion::Click, this, [this] {
            if (!transiciones().EnCurso()) reaccion([this] { ChkITF_Click(); });
        });
    conectaRespuestas2();
}

// ------------------------------------------------------------ helpers

void FrmKXI::AbreCasilla(int n, Fondo fondo) {
    // The text is left as it is; a box emptied when it was closed opens empty.
    txtValor[n].setEnabled(true);
    txtValor[n].setBackColor(fondo == Fondo::Celeste ? texto::vbCyan : texto::vbWhite);
}

// With vacia the amount is removed, and that change of text runs the box's row of the cascade;
// without it the amount stays visible in the closed box.
void FrmKXI::CierraCasilla(int n, bool vacia) {
    if (vacia) txtValor[n].setText(QString());
    txtValor[n].setEnabled(false);
    txtValor[n].setBackColor(texto::vbButtonFace);
}

// An unknown name does nothing. Text boxes and lists get the colour; another kind of widget is
// just enabled.
void FrmKXI::AbreControl(const QString& nombre, Fondo fondo) {
    QWidget* w = Control(nombre);
    if (!w) return;
    w->setEnabled(true);
    const texto::ColorVB c = fondo == Fondo::Celeste ? texto::vbCyan : texto::vbWhite;
    if (auto* t = qobject_cast<controles::CajaTexto*>(w))
        t->setBackColor(c);
    else if (auto* l = qobject_cast<controles::ListaDesplegable*>(w))
        l->setBackColor(c);
}

// The counterpart of AbreControl. Emptying means no text for a text box and no chosen item (index
// -1) for a list; other widgets are just disabled and keep their value.
void FrmKXI::CierraControl(const QString& nombre, bool vacia) {
    QWidget* w = Control(nombre);
    if (!w) return;
    if (auto* t = qobject_cast<controles::CajaTexto*>(w)) {
        if (vacia) t->setText(QString());
        t->setBackColor(texto::vbButtonFace);
    } else if (auto* l = qobject_cast<controles::ListaDesplegable*>(w)) {
        if (vacia) l->setListIndex(-1);
        l->setBackColor(texto::vbButtonFace);
    }
    w->setEnabled(false);
}

// Values set while a declaration is being loaded do not count as edits.
void FrmKXI::MarcaModificado() {
    if (!Cargando) Modificado = true;
}

// ------------------------------------------------------------ rectification

void FrmKXI::OptRectifica_Click(int Index) { transiciones().Rectifica(Index); }

// ------------------------------------------------------------ regime

void FrmKXI::OpRegRenta_Click(int Index) {
    (void)Index;
    // While loading there is neither a recalculation nor a warning, even if the stored regime is
    // over the limit.
    if (Cargando) return;
    const QString uit = parametros::ObtieneUIT(estado::Base(), estado::Ejercicio);
    // Runs for whichever option was chosen, so leaving option 2 recalculates as well, and it comes
    // before the limit is tested.
    Calcular113();
    // Option 2 is the one that can be over the limit. The message is a warning and the choice
    // stays as the user made it.
    if (!opcion("OpRegRenta", 2) || !calculo::SuperaLimiteMype(calculo(), uit)) return;
    controles::PunteroNormal();
    mensajes::MsgBox(QStringLiteral("Sus ingresos superan las 1700 UIT, usted debe declarar en el "
                                    "Régimen General."),
                     mensajes::vbCritical);
}

// ------------------------------------------------------------ concepts and ITF

void FrmKXI::ChkRenta_Click() { transiciones().Renta(); }
void FrmKXI::ChkITF_Click() { transiciones().ItfMarcada(); }
void FrmKXI::OptITF_Click(int Index) { transiciones().Itf(Index); }

}  // namespace declaracion
