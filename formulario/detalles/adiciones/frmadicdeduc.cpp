/*
 * Works out one annex line from an accounting base and a tax base, according to whether the
 * difference is temporary or permanent. A click on a kind prepares the bases, a change in a box
 * runs cambio, and with a kind ticked cambio writes the amount, which is locked against typing. On
 * a monthly line the accounting base comes from another window, opened by a double click.
 * Accepting passes through aceptable before the row is written, and the amount's text is what the
 * caller receives.
 */
#include "formulario/detalles/adiciones/frmadicdeduc.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "comun/datos/datos.h"
#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/adiciones/lineas.h"

namespace detalles {

using controles::CajaMonto;
using controles::CasillaVerificacion;
using controles::Etiqueta;

namespace {

using texto::u;

}  // namespace

frmAdicDeduc::frmAdicDeduc(QWidget* padre) : AsistenteLinea(QStringLiteral("frmAdicDeduc"), padre) {
    construye();
}

void frmAdicDeduc::construye() {
    auto* raiz = new QVBoxLayout(this);
    ponDescripcion(raiz, 520);
    ponMarco(raiz, QStringLiteral("                ELEGIR                Temporal / Permanente"));
    // The headings take two lines ("ELEGIR" over the two kinds).
    for (Etiqueta* e : Label1) e->setMinimumHeight(2 * e->fontMetrics().lineSpacing() + 2);
    centraElegir();

    CajaMonto* monto = txtmonto[2];
    monto->setLocked(true);
    monto->setBackColor(controles::vbButtonFace);

    connect(ChkElegir[0], &CasillaVerificacion::Click, this, [this] { clicTemporal(); });
    connect(ChkElegir[1], &CasillaVerificacion::Click, this, [this] { clicPermanente(); });
    // The amount box is connected too: with a kind ticked, its own change puts the computed amount
    // back.
    for (CajaMonto* c : txtmonto) connect(c, &CajaMonto::Change, this, [this] { cambio(); });
    connect(txtmonto[0], &CajaMonto::DblClick, this, [this] {
        if (esMensual()) Resguarda([this] { abreBases(); });
    });

    Descripcion d;
    d.reglas = {{[this] { return !aceptable(); }}};
    d.graba = [this](datos::Base& b) {
        const bool temporal = ChkElegir[0]->Value() == 1, permanente = ChkElegir[1]->Value() == 1;
        const esquema::ClaveDeclaracion clave = claveLinea();
        // With no kind ticked this reads "P", and aceptable lets that case through only with all
        // three boxes blank.
        const QString tipo = temporal ? QStringLiteral("T") : QStringLiteral("P");
        adiciones::GrabaLinea(b, clave, Anexo, Contexto.Casilla, tipo, txtmonto[0]->Text(),
                              txtmonto[1]->Text(), txtmonto[2]->Text());
        // The "103" matches the one abreBases hands the monthly window, so both speak of the same
        // monthly bases. Without a kind nothing is deleted, as the "P" in tipo was not chosen.
        if (esMensual() && (temporal || permanente))
            adiciones::BorraBasesDeOtroTipo(b, clave,
                                            {QStringLiteral("103"), Contexto.Casilla, tipo});
        return true;
    };
    d.resultado = [this] { return txtmonto[2]->Text(); };
    describeLinea(raiz, std::move(d));

    setTabOrder(ChkElegir[0], ChkElegir[1]);
    setTabOrder(ChkElegir[1], txtmonto[0]);
    setTabOrder(txtmonto[0], txtmonto[1]);
    setTabOrder(txtmonto[1], CmdGrabar);
    setTabOrder(CmdGrabar, CmdCancelar);
    setTabOrder(CmdCancelar, txtmonto[2]);
    ChkElegir[0]->setFocus();
}

void frmAdicDeduc::centraElegir() {
    // The heading's own blanks break it after "ELEGIR" when it is as wide as
    // the two boxes under it: "Temporal / Permanente" makes its second line.
    // Wider, as the toolkit's least size made it, the kinds shared a line
    // with "ELEGIR" and broke apart.
    Etiqueta* elegir = Label1[3];
    auto* g = static_cast<QGridLayout*>(fraDeduccion->layout());
    QLayout* tipos = g->itemAtPosition(1, 3)->layout();
    const QFontMetrics fm = elegir->fontMetrics();
    const QString texto = elegir->text();
    const qsizetype segunda = texto.indexOf(QLatin1String("Temporal"));
    QString primera = texto.left(segunda);  // its leading blanks are drawn
    while (primera.endsWith(QLatin1Char(' '))) primera.chop(1);
    // Each line needs its own width plus 2 pixels: 90 and 110 give a minimum of 112. The maximum
    // stops 2 short of the width at which "Temporal" would fit beside "ELEGIR".
    const int minimo =
        std::max(fm.horizontalAdvance(primera), fm.horizontalAdvance(texto.mid(segunda))) + 2;
    const int maximo = fm.horizontalAdvance(texto.left(segunda) + QLatin1String("Temporal")) - 2;
    elegir->setWordWrap(true);
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow. With bounds 112 and 200, a row of kinds 160 wide stays and one of 240 is cut to 200.
    elegir->setFixedWidth(std::clamp(tipos->sizeHint().width(), minimo, std::max(minimo, maximo)));
    g->setAlignment(elegir, Qt::AlignHCenter | Qt::AlignBottom);
    tipos->setAlignment(Qt::AlignHCenter);
}

int frmAdicDeduc::casilla() const { return int(texto::Val(Contexto.Casilla)); }

QString frmAdicDeduc::clase() const { return Anexo == "103" ? u("Adición") : u("Deducción"); }

QString frmAdicDeduc::CalcularMonto() const {
    return adiciones::CalcularMonto(txtmonto[0]->Text(), txtmonto[1]->Text());
}

bool frmAdicDeduc::Form_Load() {
    if (Anexo == "103") {
        setWindowTitle("Adiciones - Asistente Casilla " + Anexo);
        Label1[2]->setCaption(QStringLiteral("MONTO ADICION"));
    } else if (Anexo == "105") {
        setWindowTitle("Deducciones - Asistente Casilla " + Anexo);
        Label1[2]->setCaption(QStringLiteral("MONTO DEDUCCION"));
    }
    if (esMensual()) {
        // A zero monthly total or amount reads empty once the box is left.
        for (CajaMonto* c : {txtmonto[0], txtmonto[2]}) {
            CajaMonto::Politica p = c->politica();
            p.mascaraVista = QStringLiteral("#,###,###,###");
            c->setPolitica(p);
        }
        CajaMonto::Politica p = txtmonto[0]->politica();
        // The double click on this box belongs to the handler that opens the monthly bases, so it
        // must not also act as Enter.
        p.dobleClicEsEnter = false;
        txtmonto[0]->setPolitica(p);
    }
    // Loads after the policies are set and before the rule for international lines, which has the
    // last word on the kind.
    cargaLinea();
    // The international lines admit only a permanent difference.
    const int c = casilla();
    if (c == 748 || c == 749 || c == 751 || c == 752) {
        ChkElegir[0]->setEnabled(false);
        // A stored "T" gives way here: the tick runs clicPermanente, which unticks Temporal and
        // empties the accounting base.
        ChkElegir[1]->setValue(1);
    }
    return true;
}

void frmAdicDeduc::clicTemporal() {
    // Set while the other handler unticks this box, so that change does not run back into here.
    if (silencio_) return;
    if (ChkElegir[1]->Value() == 1) {
        silencio_ = true;
        ChkElegir[1]->setValue(0);
        silencio_ = false;
    }
    if (ChkElegir[0]->Value() != 1) return;
    // Undoes the grey, disabled state that clicPermanente leaves.
    txtmonto[0]->setBackColor(texto::vbWhite);
    txtmonto[0]->setEnabled(true);
    txtmonto[2]->setText(CalcularMonto());
    sTipo = QStringLiteral("T");
    if (esMensual()) {
        pintaMensual();
        // A monthly total belongs to the kind it was asked for, as abreBases passes sTipo, so it
        // has to be fetched again under the new one.
        txtmonto[0]->setText(QString());
    }
}

void frmAdicDeduc::clicPermanente() {
    if (silencio_) return;
    if (ChkElegir[0]->Value() == 1) {
        silencio_ = true;
        ChkElegir[0]->setValue(0);
        silencio_ = false;
    }
    if (ChkElegir[1]->Value() != 1) return;
    txtmonto[0]->setText(QString());
    // The base was just emptied, so this blanks the amount; if that changes the box, cambio
    // computes it again from the tax base.
    txtmonto[2]->setText(txtmonto[0]->Text());
    sTipo = QStringLiteral("P");
    if (esMensual()) {
        pintaMensual();
        txtmonto[1]->setEnabled(true);
        txtmonto[1]->setLocked(false);
        txtmonto[1]->setBackColor(texto::vbWhite);
    } else {
        txtmonto[0]->setBackColor(controles::vbButtonFace);
        txtmonto[0]->setEnabled(false);
    }
}

// Locked against typing yet enabled, because a disabled box would not receive the double click
// that opens the monthly bases.
void frmAdicDeduc::pintaMensual() {
    txtmonto[0]->setBackColor(texto::vbCyan);
    txtmonto[0]->setLocked(true);
    txtmonto[0]->setEnabled(true);
}

// Before a kind is ticked, bases can be typed without an amount appearing; a click on Temporal
// computes it later. Emptying both bases in that state clears the amount.
void frmAdicDeduc::cambio() {
    if (ChkElegir[0]->Value() == 1 || ChkElegir[1]->Value() == 1) {
        txtmonto[2]->setText(CalcularMonto());
        if (ChkElegir[1]->Value() == 1 && esMensual()) pintaMensual();
    } else if (txtmonto[0]->Text().isEmpty() && txtmonto[1]->Text().isEmpty()) {
        txtmonto[2]->setText(QString());
    }
}

void frmAdicDeduc::abreBases() {
    const QVariant r = abreMeses({QStringLiteral("103"), sTipo});
    // A monthly bases window that could not open leaves the base as it was.
    if (!r.isValid()) return;
    txtmonto[0]->setText(r.toString());
    controles::DoEvents();
    controles::DoEvents();
    controles::SiguienteCampo(txtmonto[0]);
}

bool frmAdicDeduc::aceptable() {
    const bool temporal = ChkElegir[0]->Value() == 1, permanente = ChkElegir[1]->Value() == 1;
    CajaMonto *cont = txtmonto[0], *trib = txtmonto[1], *monto = txtmonto[2];
    // read exactly: a zero stores empty
    const auto cero = [](const CajaMonto* c) {
        return adiciones::Guardado(c->Text(), true).isEmpty();
    };
    if (!temporal && !permanente) {
        if (Vacia(cont) && Vacia(trib) && Vacia(monto)) return true;
        return Rehusa(u("Si ha ingresado algun monto debe elegir entre Temporal o Permanente"));
    }
    if (temporal) {
        // The monthly-base line without its monthly total is stored as it is.
        if (Vacia(cont))
            return esMensual() || Rehusa(QStringLiteral("Debe ingresar Base Contable"));
        if (Vacia(trib)) return Rehusa(QStringLiteral("Debe ingresar Base Tributaria"));
        const QString mayor = "Monto " + clase() + " debe ser mayor a Cero";
        if (Vacia(monto)) return Rehusa(mayor);
        // Refused only when both bases are zero: 500 against 0 passes.
        if (cero(cont) && cero(trib)) return Rehusa(mayor);
        return true;
    }
    // The accounting base is not asked for: clicPermanente empties it, and on a monthly line it is
    // optional.
    if (Vacia(trib)) return Rehusa(QStringLiteral("Debe ingresar Base Tributaria"));
    if (Vacia(monto)) return Rehusa("No se ha registrado Monto " + clase());
    if (cero(monto)) return Rehusa("Monto " + clase() + " debe ser mayor a 0");
    // A monthly line may have a zero tax base, since its amount can come from the monthly total.
    if (!esMensual() && cero(trib))
        return Rehusa(QStringLiteral("Monto Tributario debe ser mayor a 0"));
    return true;
}

}  // namespace detalles
