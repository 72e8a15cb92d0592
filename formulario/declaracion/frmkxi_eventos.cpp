// The form's own events and its tab strips: help topics, focus moves, the
// plan lock, the notices, the debt boxes, the identification check, the
// status bar, the help line and the sent declaration's non-domiciled grid.
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>

#include "comun/mensajes/mensajes.h"
#include "comun/sentencias/sentencias.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/verificaciones.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/frmcontabrir.h"
#include "formulario/shell/mdifrm.h"

namespace declaracion {

using controles::DoEvents;

namespace {

// Shown by SSTab1_Click each time page 1 is selected, not just the first time.
const QString kAvisoEEFF = QStringLiteral(
    "La información del Resumen de los EEFF deben ser formulados de acuerdo a las Normas y "
    "Principios contables los ajustes para determinar la base tributaria deben ser consignados "
    "en las Casilla de Adiciones y Deducciones");

// The debt boxes a rectification of the ITF alone leaves empty, in order.
constexpr int kDeudaRenta[] = {137, 138, 139, 142, 505, 146, 141, 144, 145, 180};

// Help topics of SSTab4's pages on its focus (0 none: the page changes nothing).
constexpr int kAyudaSSTab4[15] = {1073, 1052, 1076, 1060, 1062, 1072, 1050, 1074,
                                  1075, 1077, 3000, 3001, 3004, 3003, 0};

// Help topics of SSTab2's focus, by the page SSTab1 shows (any other: 1065).
constexpr int kAyudaSSTab2[5] = {1065, 1065, 1067, 1064, 1068};

// Help topics of SSTab3's pages: with the revised plan, with the other.
constexpr int kAyudaSSTab3[6][2] = {{1035, 1001}, {1040, 1047}, {1056, 1056},
                                    {1055, 1055}, {1039, 1039}, {1067, 1067}};

}  // namespace

// Page changes run inside reaccion and focus arrivals inside focoDePestana, so a database error in
// a handler is dealt with there and does not escape into Qt's event loop. SSTab1 to SSTab4 must
// exist by now; SSTab6 and SSTab7 may be null and are tested.
void FrmKXI::conectaEventos() {
    // the hourglass from the creation until a reaction ends
    controles::PunteroEspera();
    // Without tracking, Qt reports mouse moves only while a button is held down, and
    // mouseMoveEvent could not restore the default help on a plain hover.
    setMouseTracking(true);
    connect(SSTab1, &controles::Pestanas::Click, this,
            [this](int p) { reaccion([&] { SSTab1_Click(p); }); });
    connect(SSTab1, &controles::Pestanas::GotFocus, this,
            [this] { focoDePestana(SSTab1, [&] { SSTab1_GotFocus(); }); });
    connect(SSTab2, &controles::Pestanas::Click, this,
            [this](int p) { reaccion([&] { SSTab2_Click(p); }); });
    connect(SSTab2, &controles::Pestanas::GotFocus, this,
            [this] { focoDePestana(SSTab2, [&] { SSTab2_GotFocus(); }); });
    connect(SSTab3, &controles::Pestanas::Click, this,
            [this](int p) { reaccion([&] { SSTab3_Click(p); }); });
    connect(SSTab3, &controles::Pestanas::GotFocus, this,
            [this] { focoDePestana(SSTab3, [&] { SSTab3_GotFocus(); }); });
    connect(SSTab4, &controles::Pestanas::Click, this,
            [this](int p) { reaccion([&] { SSTab4_Click(p); }); });
    connect(SSTab4, &controles::Pestanas::GotFocus, this,
            [this] { focoDePestana(SSTab4, [&] { SSTab4_GotFocus(); }); });
    if (SSTab6)
        connect(SSTab6, &controles::Pestanas::Click, this,
                [this](int p) { reaccion([&] { SSTab6_Click(p); }); });
    if (SSTab7)
        connect(SSTab7, &controles::Pestanas::Click, this,
                [this](int p) { reaccion([&] { SSTab7_Click(p); }); });
    // The frames announce moves over themselves with their own signal, so each is tied to the same
    // reset of the help line as the bare form.
    for (const auto& [i, marco] : Frame1)
        connect(marco, &controles::Marco::MouseMove, this, [this] { AyudaPorDefecto(); });
    if (auto* m = Marco(QStringLiteral("Frame17")))
        connect(m, &controles::Marco::MouseMove, this, [this] { AyudaPorDefecto(); });
}

// Runs a handler and stops datos::ErrorBase here; other exceptions pass through. While Cargando is
// set the error is only stored, for relanzaErrorCarga to throw later, and the first one wins:
// errors that follow it in the same load are dropped. Otherwise it is shown at once.
void FrmKXI::reaccion(const std::function<void()>& cuerpo) {
    try {
        cuerpo();
    } catch (const datos::ErrorBase& e) {
        if (Cargando) {
            // the load fails through its own path once the restore returns
            if (!errorCarga_) errorCarga_.emplace(e);
        } else {
            // a nested reaction of an answer that deletes: that run rolls back
            if (modoBorrado_ == ModoBorrado::EnCurso) falloBorrado_ = true;
            controles::PunteroNormal();
            sentencias::MuestraErrorSQL(e);
        }
    }
}

// Second half of the load path in reaccion: does nothing when no error was stored, otherwise
// throws it in the caller's context, outside the handler that met it.
void FrmKXI::relanzaErrorCarga() {
    if (!errorCarga_) return;
    // Copied before the reset, which destroys the stored error; clearing it first also keeps a
    // later call from throwing the same error again.
    const datos::ErrorBase e = *errorCarga_;
    errorCarga_.reset();
    throw e;
}

// ------------------------------------------------------------ plan and debt

void FrmKXI::BloqueaPlan() {
    // Applies to opening mode 0 alone; in any other mode the plan controls keep the state they
    // have.
    if (ModoApertura() != 0) return;
    // With neither plan marked nothing is locked, or the user would have no way left to choose
    // one.
    if (!opcion("OptPlan", 1) && !opcion("OptPlan", 2)) return;
    // The frame and both buttons are disabled one by one, and nothing in this method enables them
    // again.
    if (auto* m = Marco(QStringLiteral("FraPlan"))) m->setEnabled(false);
    for (int i : {1, 2})
        if (auto* b = Control(controles::NombreElemento(QStringLiteral("OptPlan"), i)))
            b->setEnabled(false);
}

// Decides which of boxes 137, 141 and 145 can be edited. The first matching case wins: mining,
// then a positive 139, then the general rule with its hydrocarbons variant. It reads the text of
// 138 and 139, so those must be up to date before the call.
void FrmKXI::ReglasDeuda() {
    // False only when OptRectifica(1) is marked and condicionRectifica() does not hold; 137 is
    // then not opened here, though it can still be closed.
    const bool renta = !opcion("OptRectifica", 1) || condicionRectifica();
    // The text is kept while loading, since clearing it would wipe the value just restored; at
    // other times a closed 145 is left empty.
    auto cierra145 = [this] {
        txtValor[145].setEnabled(false);
        if (!Cargando) txtValor[145].setText(QString());
        txtValor[145].setBackColor(texto::vbButtonFace);
    };
    if (opcion("OptMineria", 1)) {
        // Zero in 138 closes 137 whatever renta says. With 138 at 500, 137 opens if renta holds
        // and otherwise stays as it was.
        if (texto::Val(texto::Format(QVariant(txtValor[138].Text()), "#############")) == 0)
            CierraCasilla(137, true);
        else if (renta)
            AbreCasilla(137);
        cierra145();
        AbreCasilla(141);
        return;
    }
    // A positive 139 closes 137 in every case, but 141 and 145 are touched only if
    // condicionRectifica() holds; if not, they keep their earlier state.
    if (texto::Val(txtValor[139].Text()) > 0) {
        CierraCasilla(137, true);
        if (condicionRectifica()) {
            AbreCasilla(141);
            AbreCasilla(145);
        }
        return;
    }
    // Compares text, not value: both boxes must read exactly "0". With 138 empty and 139 at "0"
    // the test fails, and 137 opens if renta holds.
    if (txtValor[138].Text() == QLatin1String("0") && txtValor[139].Text() == QLatin1String("0"))
        CierraCasilla(137, true);
    else if (renta)
        AbreCasilla(137);
    if (opcion("OptHidrocarburos", 1)) {
        cierra145();
        AbreCasilla(141);
    } else {
        // Neither mining nor hydrocarbons: 141 and 145 are both closed, and emptied unless a load
        // is running.
        for (int n : {141, 145}) {
            txtValor[n].setEnabled(false);
            if (!Cargando) txtValor[n].setText(QString());
            txtValor[n].setBackColor(texto::vbButtonFace);
        }
    }
}

// ------------------------------------------------------------ SSTab1

void FrmKXI::SSTab1_Click(int PreviousTab) {
    (void)PreviousTab;
    // Lets pending events finish before the page is read below, so the handler works with the page
    // that is current after them.
    for (int i = 0; i < 3; ++i) DoEvents();
    // Help topic by page number: page 2 gives 1069, page 4 gives 1053.
    static constexpr int ayuda[7] = {1065, 1054, 1069, 1051, 1053, 1071, 1070};
    const int tab = SSTab1->Tab();
    for (int t = 0; t < 7; ++t) {
        if (tab == t) {
            HelpContextID = ayuda[t];
            if (t == 1) {
                // The normal pointer comes back before the notice, which would otherwise wait for
                // the user under an hourglass.
                controles::PunteroNormal();
                mensajes::MsgBox(kAvisoEEFF, mensajes::vbExclamation, windowTitle());
            }
        }
        DoEvents();
    }
    // Asks the strip again instead of using tab: the events handled in the loop, or during the
    // notice, may have changed the page since. Leaving page 0 is what fixes the plan and starts
    // the identification check.
    if (SSTab1->Tab() != 0) {
        BloqueaPlan();
        // a failing check has brought the user back to the identification page
        if (ValidaContForm1())
            for (int i = 0; i < 2; ++i) DoEvents();
    }
}

void FrmKXI::focoDePestana(controles::Pestanas* tira, const std::function<void()>& handler) {
    // A strip reached by shift+Tab keeps the focus, so the next shift+Tab goes
    // on to the buttons: sent back into the page the user is leaving, he
    // could never leave it that way. The rest of the handler runs as ever.
    const bool antes = entradaPorTabAtras_;
    // The flag holds for this handler only. The old value is put back because handlers nest:
    // SSTab1_GotFocus gives the focus to SSTab3 or SSTab4, whose own arrival comes through here
    // too. As reaccion absorbs database errors, the restore below also runs after one.
    entradaPorTabAtras_ = tira->PorTabAtras();
    reaccion(handler);
    entradaPorTabAtras_ = antes;
}

// The focus handlers move the focus into a page through this method; a direct setFocus there would
// bypass the shift+Tab rule kept by focoDePestana.
void FrmKXI::enfocaEnPagina(QWidget* w) {
    if (!entradaPorTabAtras_) w->setFocus(Qt::OtherFocusReason);
}

void FrmKXI::SSTab1_GotFocus() {
    controles::PunteroEspera();
    // This button is made the default on page 3 of SSTab4; that role is withdrawn as soon as the
    // outer strip takes the focus.
    if (auto* b = Botones(QStringLiteral("cmdNoDomic")))
        if (auto* nuevo = b->elemento(0)) nuevo->setDefault(false);
    // The first arrival of the focus skips the recalculation; each later one repeats it, whatever
    // page is showing.
    if (!PrimerCambioPestana) {
        Calcular126(126);
        Calcular505_138y139();
    }
    PrimerCambioPestana = false;
    DoEvents();
    const bool plan1 = opcion("OptPlan", 1);
    // The count test comes first because at() throws for a missing index; callers get null instead
    // and ver does nothing.
    auto frame = [this](int i) { return Frame1.count(i) ? Frame1.at(i) : nullptr; };
    auto ver = [&](int i, bool v) {
        if (auto* f = frame(i)) f->setVisible(v);
    };
    auto alFrente = [&](int i) {
        ver(i, false);
        ver(i, true);
    };
    auto enfoca = [this](int n) {
        if (auto* c = cajasValor.elemento(n))
            if (controles::HabilitadoEfectivo(c)) enfocaEnPagina(c);
    };
    const int tab = SSTab1->Tab();
    // The identification page returns before BloqueaPlan, so merely focusing it does not lock the
    // plan. Frame 1 or frame 9 is shown according to the plan marked.
    if (tab == 0) {
        ver(1, plan1);
        ver(9, !plan1);
        ver(2, true);
        ver(4, true);
        HelpContextID = 1063;
        controles::PunteroNormal();
        return;
    }
    BloqueaPlan();
    // The check is repeated here for OptRectifica(0), or for OptRectifica(1) when
    // condicionRectifica() holds. If it fails, the page's frames, focus and help are left
    // untouched.
    if (opcion("OptRectifica", 0) || (opcion("OptRectifica", 1) && condicionRectifica())) {
        if (!ValidaContForm1()) return;
    }
    switch (tab) {
        case 1:
            // The plan picks one of two frame pairs: 1 and 6 with OptPlan(1), 9 and 5 otherwise.
            // Frame 7 is shown with both. SSTab3_GotFocus later reads these visibilities to choose
            // its box, so the two methods must agree on the numbers.
            if (plan1) {
                alFrente(1);
                alFrente(6);
                ver(5, false);
                ver(9, false);
            } else {
                alFrente(9);
                alFrente(5);
                ver(1, false);
                ver(6, false);
            }
            alFrente(7);
            enfoca(plan1 ? 300 : 359);
            DoEvents();
            HelpContextID = 1052;
            DoEvents();
            // Comes after the help topic is set, so that the topic SSTab3's own focus handler
            // chooses can replace 1052. After shift+Tab the focus stays on the outer strip.
            if (!entradaPorTabAtras_) SSTab3->SetFocus();
            DoEvents();
            {
                auto* datos = Datos(QStringLiteral("dtaBalanceAPP"));
                auto* grilla = Control<controles::GrillaDatos>(QStringLiteral("grdBalanceAPP"));
                if (datos && grilla)
                    comunes::RefrescaData(*datos, QStringLiteral("SELECT * FROM TMPFKZABALANCE "),
                                          *grilla);
            }
            break;
        case 2:
            ver(2, true);
            enfoca(103);
            HelpContextID = 1069;
            break;
        case 3:
            if (frame(3) && controles::VisiblePropio(frame(3)) && txtValor[123].Enabled())
                enfoca(123);
            HelpContextID = 1051;
            break;
        case 4:
            // Recalculated before ReglasDeuda, which opens and closes boxes according to 138 and
            // 139.
            Calcular505_138y139();
            ReglasDeuda();
            // The first enabled box of the four takes the focus. For example, when the rules have
            // closed 137 and opened 141, it goes to 141.
            for (int n : {137, 141, 144, 145})
                if (txtValor[n].Enabled()) {
                    enfoca(n);
                    break;
                }
            HelpContextID = 1053;
            // Must stay last: the calculation and the rules above can write to these boxes, and
            // emptying them earlier would let figures reappear.
            if (opcion("OptRectifica", 1) && !condicionRectifica())
                for (int n : kDeudaRenta) txtValor[n].setText(QString());
            break;
        case 5:
            DoEvents();
            HelpContextID = 1071;
            DoEvents();
            if (!entradaPorTabAtras_) SSTab4->SetFocus();
            if (auto* t = Control(QStringLiteral("TxtNombreA")))
                if (t->isEnabled()) enfocaEnPagina(t);
            break;
        default:
            break;
    }
    controles::PunteroNormal();
}

// ------------------------------------------------------------ SSTab2

void FrmKXI::SSTab2_Click(int PreviousTab) {
    (void)PreviousTab;
    const int tab = SSTab2->Tab();
    // In mode 0 no page but the first can be used without a taxpayer. Only the first 11 characters
    // of the list's text count, and blanks there are the same as no choice.
    if (tab != 0 && ModoApertura() == 0) {
        auto* ruc = Control<controles::ListaDesplegable>(QStringLiteral("CmbRuc"));
        if (!ruc || texto::Trim(ruc->Text().left(11)).isEmpty()) {
            // Both strips return to page 0 before the message. Should this change fire the click
            // handler again, page 0 passes the test above, so the message is not repeated.
            SSTab1->setTab(0);
            SSTab2->setTab(0);
            controles::PunteroNormal();
            mensajes::MsgBox(QStringLiteral("Debe seleccionar un Contribuyente."),
                             mensajes::vbCritical, windowTitle());
            if (ruc && ruc->isEnabled()) ruc->setFocus(Qt::OtherFocusReason);
            controles::PunteroNormal();
            return;
        }
        BloqueaPlan();
    }
    static constexpr int ayuda[7] = {1065, 3002, 1066, 1067, 1064, 1068, 1071};
    for (int t = 0; t < 7; ++t) {
        if (tab == t) HelpContextID = ayuda[t];
        DoEvents();
    }
}

void FrmKXI::SSTab2_GotFocus() {
    HelpContextID = 1065;
    if (SSTab2->Tab() != 0 && ModoApertura() == 0) BloqueaPlan();
    const int tab = SSTab1->Tab();
    // The topic follows the page of the outer strip, not that of SSTab2: with SSTab1 on page 2 it
    // is 1067, and on page 5 or 6 it falls back to 1065.
    HelpContextID = tab >= 0 && tab < 5 ? kAyudaSSTab2[tab] : 1065;
}

// ------------------------------------------------------------ SSTab3

void FrmKXI::SSTab3_Click(int PreviousTab) {
    (void)PreviousTab;
    const bool plan1 = opcion("OptPlan", 1);
    const int tab = SSTab3->Tab();
    // The column is 0 for OptPlan(1) and 1 otherwise: page 1 gives 1040 or 1047. A page outside
    // the table keeps the previous topic.
    if (tab >= 0 && tab < 6) HelpContextID = kAyudaSSTab3[tab][plan1 ? 0 : 1];
}

// Picks the box to focus from the frame that SSTab1_GotFocus left visible, not from the plan
// option, which serves here only for the help topic.
void FrmKXI::SSTab3_GotFocus() {
    const bool plan1 = opcion("OptPlan", 1);
    auto visible = [this](int i) {
        return Frame1.count(i) && controles::VisiblePropio(Frame1.at(i));
    };
    // With siHabilitada false the focus is requested without looking at the box's state. Either
    // way the request goes through enfocaEnPagina and is dropped after shift+Tab.
    auto enfoca = [this](int n, bool siHabilitada) {
        if (auto* c = cajasValor.elemento(n))
            if (!siHabilitada || c->isEnabled()) enfocaEnPagina(c);
    };
    switch (SSTab3->Tab()) {
        case 0:
            if (visible(1)) {
                enfoca(300, true);
                HelpContextID = plan1 ? 1035 : 1001;
            }
            if (visible(9)) {
                enfoca(359, true);
                HelpContextID = plan1 ? 1035 : 1001;
            }
            break;
        case 1:
            if (visible(6)) {
                enfoca(331, false);
                HelpContextID = plan1 ? 1040 : 1056;
            }
            if (visible(5)) {
                enfoca(401, false);
                HelpContextID = plan1 ? 1040 : 1047;
            }
            break;
        case 2:
            enfoca(461, false);
            HelpContextID = 1056;
            break;
        case 3:
            HelpContextID = 1055;
            break;
        case 4:
        case 5:
            HelpContextID = 1039;
            break;
        default:
            break;
    }
    // Independent of the page: the notice appears each time the strip takes the focus while both
    // options are marked, except for a declaration from the history.
    if (!DesdeHistorico() && opcion("OptConvEstab", 1) && opcion("OptContMonExt", 0)) {
        controles::PunteroNormal();
        mensajes::MsgBox(QStringLiteral("Debe ingresar la información ajustada por inflación"),
                         mensajes::vbExclamation, windowTitle());
    }
}

// ------------------------------------------------------------ SSTab4

void FrmKXI::SSTab4_Click(int PreviousTab) {
    (void)PreviousTab;
    for (int i = 0; i < 5; ++i) DoEvents();
    // A click does the same work as a focus arrival. For a declaration from the history
    // CargaGrillaNoDomic must follow, as its topics replace those set here: 1038 instead of 1073
    // on page 0, 1055 instead of 1060 on page 3.
    SSTab4_GotFocus();
    if (DesdeHistorico()) CargaGrillaNoDomic();
}

void FrmKXI::SSTab4_GotFocus() {
    controles::BotonComando* nuevo = nullptr;
    if (auto* b = Botones(QStringLiteral("cmdNoDomic"))) nuevo = b->elemento(0);
    // Dropped on every arrival and given back below for page 3 alone, so no other page of the
    // strip inherits it.
    if (nuevo) nuevo->setDefault(false);
    const int tab = SSTab4->Tab();
    if (tab == 0) {
        if (auto* t = Control(QStringLiteral("TxtNombreA")))
            if (t->isEnabled()) enfocaEnPagina(t);
        HelpContextID = 1073;
    } else if (tab == 3) {
        if (nuevo) nuevo->setDefault(true);
        DoEvents();
        HelpContextID = 1060;
    } else if (tab > 0 && tab < 15 && kAyudaSSTab4[tab]) {
        // Page 1 gives 1052. Page 14 has 0 in the table, so the topic already set remains.
        HelpContextID = kAyudaSSTab4[tab];
    }
}

void FrmKXI::SSTab6_Click(int PreviousTab) {
    (void)PreviousTab;
    HelpContextID = 1074;
}

void FrmKXI::SSTab7_Click(int PreviousTab) {
    (void)PreviousTab;
    HelpContextID = 1075;
}

void FrmKXI::CargaGrillaNoDomic() {
    const QString ruc = texto::Trim(RucSeccion());
    const int tab = SSTab4->Tab();
    if (tab == 0) {
        if (auto* t = Control(QStringLiteral("TxtNombreA")))
            if (t->isEnabled()) t->setFocus(Qt::OtherFocusReason);
        HelpContextID = 1038;
    } else if (tab == 3) {
        auto* datos = Datos(QStringLiteral("dtaNoDomiciliados"));
        auto* grilla = Control<controles::GrillaDatos>(QStringLiteral("grdGastos"));
        if (datos && grilla) {
            // The inner join leaves out rows whose cod_pais has no PARAM entry under Numero '976'.
            // PAIS is the first 30 characters of that entry's Funcion.
            const QString sql = QStringLiteral(
                "SELECT H.*, P.*, substr(P.Funcion, 1, 30) AS PAIS FROM HFKZANODOMIC H "
                "INNER JOIN PARAM P ON P.Argumento = H.cod_pais AND P.Numero = '976' "
                "WHERE H.tip_doc_d = 6 AND H.doc_id_d = ? AND H.periodo = ? "
                "AND H.formulario = ? AND H.semana = 0 AND H.correl = ?");
            // The values fill the question marks by position: document, period, form, correlative.
            // Reordering the conditions of the query means reordering this list.
            comunes::RefrescaData(*datos, sql, *grilla,
                                  {ruc, estado::Ejercicio, estado::Formulario, Correlativo()});
            if (grilla->isEnabled()) {
                datos->Refresh();
                grilla->Refresh();
                datos->Refresh();
            }
        }
        if (auto* b = Botones(QStringLiteral("cmdNoDomic")))
            if (auto* nuevo = b->elemento(0)) nuevo->setDefault(true);
        HelpContextID = 1055;
    }
}

// ------------------------------------------------------------ form events

void FrmKXI::Form_Activate() {
    // Activation happens each time the window comes to the front, so this body runs many times,
    // not once per form.
    reaccion([this] {
        SSTab2->setTabVisible(6, false);
        SSTab4->setTabVisible(12, false);
        SSTab4->setTabVisible(14, true);
        // Once the user has changed something, coming back to the window neither moves the focus
        // to the order number nor rewrites the status bar.
        if (!Modificado) {
            if (DesdeHistorico())
                if (auto* t = Control(QStringLiteral("TxtNumOrdenE(0)")))
                    if (t->isEnabled()) t->setFocus(Qt::OtherFocusReason);
            // Belongs to the Modificado test, not to the history one: the bar is updated for both
            // kinds of declaration.
            ActualizaBarraEstado(RucDeclarante(), RazonSocial(), estado::Ejercicio,
                                 estado::Formulario);
        }
        DoEvents();
        if (ModoApertura() == 0) {
            if (auto* l = Control(QStringLiteral("CmbRuc")))
                if (l->isEnabled()) l->setFocus(Qt::OtherFocusReason);
            // Page 4 is hidden only if the form is still loading at this point; nothing here shows
            // it again.
            if (Cargando) SSTab2->setTabVisible(4, false);
        }
        // Overwritten from the shell's state on every activation, so text placed in this box by
        // other means does not last.
        if (auto* t = Control<controles::CajaTexto>(QStringLiteral("TxtUbigeo")))
            t->setText(estado::UbigeoCodigoZona);
        for (int i = 0; i < 3; ++i) DoEvents();
    });
}

void FrmKXI::Form_Click() {
    // In mode 0 the bar shows no taxpayer, even if one is already selected; in modes other than 0
    // and 1 it is left alone.
    if (ModoApertura() == 0)
        ActualizaBarraEstado(QString(), QString(), estado::Ejercicio, estado::Formulario);
    else if (ModoApertura() == 1)
        ActualizaBarraEstado(RucDeclarante(), RazonSocial(), estado::Ejercicio, estado::Formulario);
}

// The press itself counts as the click; the release is not awaited. The base class handles the
// event first, here and in the two overrides below.
void FrmKXI::mousePressEvent(QMouseEvent* e) {
    controles::Ventana::mousePressEvent(e);
    Form_Click();
}

void FrmKXI::focusInEvent(QFocusEvent* e) {
    controles::Ventana::focusInEvent(e);
    Form_Click();
}

void FrmKXI::mouseMoveEvent(QMouseEvent* e) {
    controles::Ventana::mouseMoveEvent(e);
    AyudaPorDefecto();
}

void FrmKXI::AyudaPorDefecto() {
    // Called on every mouse move, so it has to tolerate the help labels not being there.
    if (!TxtAyuda || !TxtAyuda1) return;
    TxtAyuda->setForeColor(texto::vbBlack);
    TxtAyuda1->setForeColor(texto::vbBlack);
    TxtAyuda->setText(QStringLiteral("Anotar los importes en soles sin considerar céntimos."));
    TxtAyuda1->setText(QString());
    // On page 5 both lines just written are replaced with the notice that the information is
    // compulsory.
    if (SSTab1->Tab() == 5) {
        TxtAyuda->setForeColor(texto::vbBlack);
        TxtAyuda1->setForeColor(texto::vbBlack);
        TxtAyuda->setText(
            QStringLiteral("El registro de esta información es de caracter obligatorio"));
        TxtAyuda1->setText(QStringLiteral("en los conceptos que le correspondan."));
    }
}

// Cancel is never set, so this handler does not prevent the form from closing.
void FrmKXI::Form_Unload(int& Cancel) {
    (void)Cancel;
    // Modes other than 1 have no list to enable again and no detail rows to put back.
    if (ModoApertura() != 1) return;
    // the list it was opened from, when it is still open (none is created)
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* lista = qobject_cast<::FrmContAbrir*>(w)) lista->setEnabled(true);
    auto* ruc = Control<controles::CajaTexto>(QStringLiteral("txtNumRUC"));
    // The list is already enabled by now, so these exits skip only the work on the details:
    // mining, hydrocarbons, no RUC, or a declaration from the history.
    if (opcion("OptHidrocarburos", 1) || opcion("OptMineria", 1) || !ruc || ruc->Text().isEmpty() ||
        DesdeHistorico())
        return;
    reaccion([&] {
        // The rows for 103 and 105 are restored from the Cas103 and Cas105 snapshots first, so
        // that the verification works on the restored rows. A database error in either step is
        // reported by reaccion, and the unloading goes on.
        CuadroCasilla103105(ruc->Text());
        VerificaDetalles(estado::Base(), ruc->Text(), estado::Ejercicio, estado::Formulario);
    });
}

void FrmKXI::BorrarArray() {
    // Both lists live in the shell's state, not in the form: unless emptied, they would outlast it
    // and reach the next declaration.
    estado::DetalleCasillas430.Vacia();
    estado::DetalleCasillas464.Vacia();
    for (int i : {0, 1})
        if (auto* t = Control<controles::CajaTexto>(controles::NombreElemento("txtTelCon", i)))
            t->setText(QString());
    // Both ends are included: entries 252 to 263, twelve in all.
    for (int i = 252; i <= 263; ++i) CorreoCasillas[i] = QString();
}

}  // namespace declaracion
