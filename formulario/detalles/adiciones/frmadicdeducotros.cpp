/*
 * Works out how much of an expense passes its legal limit and saves that excess as an addition
 * line. Income and expense go through adiciones::CalculaLimite, which fills the limit, the excess
 * and the three lower boxes, so the saved figures follow from those two. RecibeEntradas has to run
 * before Form_Load, which falls back on MontoBase when the store holds no income. On Aceptar,
 * aceptable decides, graba writes the row and retags the monthly ones, and resultado updates the
 * store and hands back the addition. Box 731 differs from 540 mainly in its sub-box numbers and in
 * taking its expense from the monthly window.
 */
#include "formulario/detalles/adiciones/frmadicdeducotros.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/adiciones/lineas.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaMonto;
using controles::CasillaVerificacion;
using disposicion::Rotulo;

namespace {

using texto::u;

}  // namespace

frmAdicDeducOtros::frmAdicDeducOtros(QWidget* padre)
    : AsistenteLinea(QStringLiteral("frmAdicDeducOtros"), padre) {
    construye();
}

void frmAdicDeducOtros::construye() {
    auto* raiz = new QVBoxLayout(this);
    ponDescripcion(raiz, 560);

    // The frame's boxes show digits only while edited, their length as it is.
    const CajaMonto::Politica marco{0, QStringLiteral("###########0"), 13,
                                    QStringLiteral("#,###,###,##0")};
    Frame1 = new controles::Marco(QString(), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* gf = new QGridLayout(Frame1);
    // One grid row per index of txtmonto1. A change in whichever box runs calculaLimite, which
    // writes to these same boxes, hence its guard calculando_.
    for (int i = 0; i < 4; ++i) {
        lblEti[size_t(i)] = Rotulo(QString(), Frame1, QStringLiteral("lblEti(%1)").arg(i));
        lblcosto[size_t(i)] = Rotulo(QString(), Frame1, QStringLiteral("lblcosto(%1)").arg(i));
        txtmonto1[size_t(i)] = new CajaMonto(Frame1, QStringLiteral("txtmonto1(%1)").arg(i), marco);
        txtmonto1[size_t(i)]->setAlignment(Qt::AlignRight);
        gf->addWidget(lblEti[size_t(i)], i, 0);
        gf->addWidget(lblcosto[size_t(i)], i, 1);
        gf->addWidget(txtmonto1[size_t(i)], i, 2);
        connect(txtmonto1[size_t(i)], &CajaMonto::Change, this, [this] { calculaLimite(); });
    }
    gf->setColumnStretch(1, 1);
    for (CajaMonto* c : {txtmonto1[2], txtmonto1[3]}) c->setBackColor(texto::vbButtonFace);
    // The handler is set for both lines; teclaGasto itself lets 540's keys through.
    txtmonto1[1]->KeyPress = [this](int& k) { teclaGasto(k); };
    raiz->addWidget(Frame1);

    ponMarco(raiz, QStringLiteral("ELEGIR\nTemporal / Permanente"));
    for (CajaMonto* c : txtmonto)
        connect(c, &CajaMonto::Change, this, [this] { cambioInferior(); });
    for (int i = 0; i < 2; ++i)
        connect(ChkElegir[size_t(i)], &CasillaVerificacion::Click, this, [this, i] { clic(i); });
    // calculaLimite fills the three lower boxes. The addition is locked rather than disabled, so
    // it can still take the focus in the tab order below.
    txtmonto[0]->setEnabled(false);
    txtmonto[1]->setEnabled(false);
    txtmonto[2]->setLocked(true);
    txtmonto[2]->setBackColor(texto::vbButtonFace);

    Descripcion d;
    // The rule answers true to refuse, hence the negation of aceptable.
    d.reglas = {{[this] { return !aceptable(); }}};
    d.graba = [this](datos::Base& b) {
        const esquema::ClaveDeclaracion clave = claveLinea();
        // The first box gives T and the second P; with no tick the kind is empty and sTipo keeps
        // the one it had.
        const QString tipo = ChkElegir[0]->Value() == 1   ? QStringLiteral("T")
                             : ChkElegir[1]->Value() == 1 ? QStringLiteral("P")
                                                          : QString();
        if (!tipo.isEmpty()) sTipo = tipo;
        adiciones::GrabaLinea(b, clave, Anexo, Contexto.Casilla, tipo, txtmonto[0]->Text(),
                              txtmonto[1]->Text(), txtmonto[2]->Text());
        // An empty addition has made GrabaLinea delete the line's row, so there is no kind to pass
        // on to the monthly rows. An addition of 0 is not empty and does retag them.
        if (!txtmonto[2]->Text().isEmpty())
            adiciones::RetipaBases(b, clave, {Anexo, Contexto.Casilla, sTipo});
        return true;
    };
    // The store follows once the rows stand.
    d.resultado = [this] {
        const int fila = es731() ? 731 : 540;
        for (int i = 0; i < 4; ++i)
            estado::DetalleCasillas464.Pon(fila, primeraCasilla() + i,
                                           txtmonto1[size_t(i)]->Text());
        return QVariant(txtmonto[2]->Text());
    };
    describeLinea(raiz, std::move(d));

    // The frame from the bottom up: Enter on the income moves to the kind.
    setTabOrder(ChkElegir[0], ChkElegir[1]);
    setTabOrder(ChkElegir[1], CmdGrabar);
    setTabOrder(CmdGrabar, CmdCancelar);
    setTabOrder(CmdCancelar, txtmonto[2]);
    setTabOrder(txtmonto[2], txtmonto1[3]);
    setTabOrder(txtmonto1[3], txtmonto1[2]);
    setTabOrder(txtmonto1[2], txtmonto1[1]);
    setTabOrder(txtmonto1[1], txtmonto1[0]);
    // The first focus goes to the kind, since the figures often stand already.
    ChkElegir[0]->setFocus();
}

void frmAdicDeducOtros::RecibeEntradas(const despachador::Valores& valores) {
    AsistenteLinea::RecibeEntradas(valores);
    MontoBase = Entrada(QStringLiteral("MontoBase"));
    ValorUIT = Entrada(QStringLiteral("ValorUIT"));
    MontoBaseAlterno = Entrada(QStringLiteral("MontoBaseAlterno"));
}

bool frmAdicDeducOtros::es731() const { return int(texto::Val(Contexto.Casilla)) == 731; }

// Captions and locks depend on the line, so they are set first. The line's own row is loaded last,
// because filling the upper boxes makes calculaLimite write to the lower ones.
bool frmAdicDeducOtros::Form_Load() {
    const bool recreativos = es731();
    const int fila = recreativos ? 731 : 540, primera = primeraCasilla();
    const QStringList rotulos = {
        recreativos ? u("Ingresos Netos") : u("Ingresos Brutos"),
        recreativos ? u("Gastos de Recreativos") : u("Gastos de Representación"),
        u("Límite del 0.5% o 40 UIT"), u("Exceso al límite")};
    for (int i = 0; i < 4; ++i) {
        lblEti[size_t(i)]->setCaption(QString::number(primera + i));
        lblcosto[size_t(i)]->setCaption(rotulos[i]);
    }
    // 731's expense is the monthly bases' total; 540's is typed.
    txtmonto1[1]->setLocked(recreativos);
    txtmonto1[1]->setBackColor(recreativos ? texto::vbCyan : texto::vbWhite);
    // An income kept in the store wins over the total the annex hands over; MontoBase serves while
    // the store has none.
    const QString ingreso = estado::DetalleCasillas464(fila, primera);
    txtmonto1[0]->setText(ingreso.isEmpty() ? MontoBase : ingreso);
    for (int i = 1; i < 4; ++i)
        txtmonto1[size_t(i)]->setText(estado::DetalleCasillas464(fila, primera + i));
    // A stored line without an amount shows 0.
    cargaLinea(QStringLiteral("0"));
    return true;
}

// Setting the limit and the excess raises Change again, and calculando_ stops that from starting a
// second calculation inside the first. When income and expense are both blank the result is five
// empty texts, which clears the derived boxes.
void frmAdicDeducOtros::calculaLimite() {
    if (calculando_) return;
    calculando_ = true;
    const adiciones::Limite l =
        adiciones::CalculaLimite(txtmonto1[0]->Text(), txtmonto1[1]->Text(), ValorUIT);
    txtmonto1[2]->setText(l.limite);
    txtmonto1[3]->setText(l.exceso);
    txtmonto[0]->setText(l.baseContable);
    txtmonto[1]->setText(l.baseTributaria);
    txtmonto[2]->setText(l.adicion);
    calculando_ = false;
}

// Runs on a change of a lower box and computes no figure. It adjusts the accounting base while
// Permanente is ticked, and clears the amount when no kind is ticked and both bases are empty.
void frmAdicDeducOtros::cambioInferior() {
    if (ChkElegir[1]->Value() == 1) {
        txtmonto[0]->setBackColor(texto::vbWhite);
        if (es731()) txtmonto[0]->setLocked(true);
    } else if (ChkElegir[0]->Value() != 1 && txtmonto[0]->Text().isEmpty() &&
               txtmonto[1]->Text().isEmpty()) {
        txtmonto[2]->setText(QString());
    }
}

// Keeps the two boxes exclusive: 1 - indice is the other one. Clearing a tick returns at once, so
// sTipo still holds the last kind chosen, which abreBases passes to the monthly window.
void frmAdicDeducOtros::clic(int indice) {
    if (silencio_ || ChkElegir[size_t(indice)]->Value() != 1) return;
    CasillaVerificacion* otra = ChkElegir[size_t(1 - indice)];
    if (otra->Value() == 1) {
        silencio_ = true;
        otra->setValue(0);
        silencio_ = false;
    }
    sTipo = indice == 0 ? QStringLiteral("T") : QStringLiteral("P");
}

// On 731 a digit, Enter or Backspace opens the monthly bases instead of editing the expense;
// setting KeyAscii to 0 swallows the key. Other keys pass untouched, as do all keys on 540.
void frmAdicDeducOtros::teclaGasto(int& KeyAscii) {
    if (!es731()) return;
    const int k = KeyAscii;
    if (k != controles::vbKeyReturn && k != controles::vbKeyBack && (k < '0' || k > '9')) return;
    KeyAscii = 0;
    Resguarda([this] { abreBases(); });
}

// The returned total goes into the expense box, and its Change recomputes the limit. An empty text
// is a valid answer too and empties the expense. The focus moves on in either case.
void frmAdicDeducOtros::abreBases() {
    const QVariant r = abreMeses({Anexo, sTipo});
    // A monthly bases window that could not open leaves the expense as it was.
    if (r.isValid()) txtmonto1[1]->setText(r.toString());
    controles::SiguienteCampo(txtmonto1[1]);
}

// A window with no tick and seven empty boxes is accepted, and that is how a line is removed: the
// empty addition makes GrabaLinea delete the row. As soon as one box or tick is set, income and
// expense are both required.
bool frmAdicDeducOtros::aceptable() {
    const bool sinTipo = ChkElegir[0]->Value() != 1 && ChkElegir[1]->Value() != 1;
    bool todoVacio = sinTipo;
    for (const CajaMonto* c : txtmonto1) todoVacio = todoVacio && Vacia(c);
    for (const CajaMonto* c : txtmonto) todoVacio = todoVacio && Vacia(c);
    if (todoVacio) return true;
    if (es731()) {
        if (Vacia(txtmonto1[0])) return Rehusa(u("Debe ingresar los ingresos brutos"));
        if (Vacia(txtmonto1[1])) return Rehusa(u("Debe ingresar los gastos recreativos"));
    } else {
        if (Vacia(txtmonto1[0])) return Rehusa(u("Debe ingresar los gastos brutos"));
        if (Vacia(txtmonto1[1])) return Rehusa(u("Debe ingresar los gastos de representación"));
    }
    // Reached with income and expense filled, so calculaLimite has normally filled the lower boxes
    // and a kind is due, even for an excess of 0.
    if (sinTipo && !(Vacia(txtmonto[0]) && Vacia(txtmonto[1]) && Vacia(txtmonto[2])))
        return Rehusa(u("Si ha ingresado algun monto debe elegir entre Temporal o Permanente"));
    return true;
}

}  // namespace detalles
