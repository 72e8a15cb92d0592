// The identification answers on the form: the exoneration, non-taxability,
// benefits, agreement, domicile and sector answers run their transitions
// (logica/transiciones.h); the window still runs the trial balance,
// derivatives, construction method, foreign currency, the legal bases, the
// Amazon region and zone, the loss carry-forward choice and ITAN itself.
//
// Each reaction runs its steps in order; a selection made in code runs the
// element's reaction in the middle of the sequence, and that order is the
// behaviour, so none of them is a table.
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"

namespace declaracion {

using controles::BotonOpcion;
using controles::CasillaVerificacion;
using controles::FamiliaOpciones;

namespace {

// Wires the second group of answers and guards those whose change may delete stored rows. A plain
// answer goes from its Click through reaccion to a handler, which mostly passes it to
// transiciones(). A deleting answer goes first through respuestaQueBorra: seccionesDe lists what
// would be lost, and RespuestaConBorrado receives that list, the reaction and two ways of putting
// the former answer back. previa_ remembers the former element of those families, and silencio_
// mutes the reactions while code restores one. The ITAN handlers work directly on boxes 126, 131
// and 279 and on the assistant rows.
const char* const kMetodoA =
    "Asignar a cada ejercicio gravable la renta bruta que resulte de aplicar sobre los importes "
    "cobrados por cada obra, durante el ejercicio comercial, el porcentaje de ganancia bruta "
    "calculado para el total de la respectiva obra";
const char* const kMetodoB =
    "Asignar a cada ejercicio gravable la renta bruta que se establezca deduciendo del importe "
    "cobrado o por cobrar por los trabajos ejecutados en cada obra durante el ejercicio "
    "comercial, los costos correspondientes a tales trabajos";

using texto::u;

// Null when the family or the element does not exist; the helpers below rely on this to do nothing
// for a control the form lacks.
BotonOpcion* Elemento(const FrmKXI& f, const char* familia, int i) {
    FamiliaOpciones* fam = f.Opciones(u(familia));
    return fam ? fam->elemento(i) : nullptr;
}
// False both for an element that is off and for one that does not exist.
bool Elegido(const FrmKXI& f, const char* familia, int i) {
    BotonOpcion* b = Elemento(f, familia, i);
    return b && b->Value();
}
void Quita(const FrmKXI& f, const char* familia, int i) {
    if (BotonOpcion* b = Elemento(f, familia, i)) b->setValue(false);
}
// Covers elements 0 and 1, so it leaves a two-element family unanswered; a third element would
// keep its state.
void QuitaAmbos(const FrmKXI& f, const char* familia) {
    Quita(f, familia, 0);
    Quita(f, familia, 1);
}
void HabElemento(const FrmKXI& f, const char* familia, int i, bool v) {
    if (BotonOpcion* b = Elemento(f, familia, i)) b->setEnabled(v);
}
void HabAmbos(const FrmKXI& f, const char* familia, bool v) {
    HabElemento(f, familia, 0, v);
    HabElemento(f, familia, 1, v);
}
// The lookup by find adds no entry to the map, and an index without a label is passed over.
void Etiqueta(const FrmKXI& f, std::initializer_list<int> indices, bool v) {
    for (int i : indices) {
        auto it = f.Label1.find(i);
        if (it != f.Label1.end() && it->second) it->second->setEnabled(v);
    }
}
void CaptionEtiqueta(const FrmKXI& f, const char* nombre, const QString& t) {
    if (auto* e = f.Control<controles::Etiqueta>(u(nombre))) e->setCaption(t);
}

// The families whose user answer may delete rows (their own or through the
// reactions they run), and the check boxes of the ITAN use.
constexpr const char* kQueBorran[] = {"OptTipoCont", "OptInafectacion", "OptDomiciliado", "OptItan",
                                      "OptItanAnexo"};

// The assistant rows of boxes 126 ('7') and 131 ('9'); TMPACTA holds the
// open declaration only, so no key.
FrmKXI::FilasBorrado Asistentes(const char* condicion) {
    // condicion goes into the statement as SQL text, so give it fixed literals as the callers here
    // do, not something the user typed.
    return {"TMPACTA", u(condicion), {}, false};
}
// With continua the question says that going on deletes the rows; without it, that answering NO
// keeps them. The caller picks the wording that fits the answer given.
QString TextoItan(const char* casillas, bool continua) {
    return QStringLiteral("Usted tiene registrado detalle de ") + u(casillas) +
           (continua ? QStringLiteral(". Si continúa se eliminarán los registros.")
                     : QStringLiteral(". Si selecciona NO se eliminarán los registros.")) +
           QStringLiteral(" ¿Desea continuar?");
}

}  // namespace

// ------------------------------------------------------------ wiring

void FrmKXI::conectaRespuestas2() {
    using Reaccion = void (FrmKXI::*)(int);
    // Compares the characters of the names, not their addresses, and upper and lower case count as
    // different.
    auto borra = [](const char* familia) {
        for (const char* b : kQueBorran)
            if (qstrcmp(b, familia) == 0) return true;
        return false;
    };
    // a transition runs the transitions of the answers it selects itself
    auto transicion = [](const char* familia) {
        // True for the families that are questions of the model and for two more added by name. A
        // family for which this is false reacts even in the middle of a transition.
        return PreguntaDe(u(familia)) || qstrcmp(familia, "OptContMonExt") == 0 ||
               qstrcmp(familia, "optIns") == 0;
    };
    // Families that cannot delete get a direct connection; the others also get the memory of their
    // former element. A family missing from the form is skipped without a connection.
    auto familia = [this, borra, transicion](const char* nombre, Reaccion r) {
        FamiliaOpciones* f = Opciones(u(nombre));
        if (!f) return;
        const QString fam = u(nombre);
        const bool propia = transicion(nombre);
        if (!borra(nombre)) {
            connect(f, &FamiliaOpciones::Click, this, [this, r, propia](int i) {
                if (!silencio_ && !(propia && transiciones().EnCurso()))
                    reaccion([&] { (this->*r)(i); });
            });
            return;
        }
        // the element that was on before the last turning-on, for putting
        // a refused or failed answer back
        for (const auto& [i, b] : f->elementos())
            connect(b, &QAbstractButton::toggled, this, [this, f, fam, i = i](bool on) {
                // Runs for the element going off. If 0 goes off while 1 is on, the former answer
                // is 0; if nothing is on, the family was cleared and the former answer is -1.
                // respuestaQueBorra reads this in the Click of the new answer.
                if (!on) previa_[fam] = f->Seleccionado() >= 0 ? i : -1;
            });
        connect(f, &FamiliaOpciones::Click, this, [this, r, fam, propia](int i) {
            if (silencio_ || (propia && transiciones().EnCurso())) return;
            reaccion([&] { respuestaQueBorra(fam, i, [&] { (this->*r)(i); }); });
        });
    };
    familia("OptTipoCont", &FrmKXI::OptTipoCont_Click);
    familia("OptActEco", &FrmKXI::OptActEco_Click);
    familia("optIns", &FrmKXI::optIns_Click);
    familia("OptContMonExt", &FrmKXI::OptContMonExt_Click);
    familia("Optmetodo", &FrmKXI::Optmetodo_Click);
    familia("OptInafectacion", &FrmKXI::OptInafectacion_Click);
    familia("OptBeneficiosTrib", &FrmKXI::OptBeneficiosTrib_Click);
    familia("OptConvEstab", &FrmKXI::OptConvEstab_Click);
    familia("OptDomFiscal", &FrmKXI::OptDomFiscal_Click);
    familia("OptDomiciliado", &FrmKXI::OptDomiciliado_Click);
    familia("OptUbicAmazonia", &FrmKXI::OptUbicAmazonia_Click);
    familia("OptLeyAmazonia", &FrmKXI::OptLeyAmazonia_Click);
    familia("OptZona", &FrmKXI::OptZona_Click);
    familia("OptMineria", &FrmKXI::OptMineria_Click);
    familia("OptHidrocarburos", &FrmKXI::OptHidrocarburos_Click);
    familia("OptArrastre2005", &FrmKXI::OptArrastre2005_Click);
    familia("OptItan", &FrmKXI::OptItan_Click);
    familia("OptItanAnexo", &FrmKXI::OptItanAnexo_Click);
    // A second connection for the same family: a double click withdraws the answer that a click
    // gives.
    if (FamiliaOpciones* m = Opciones(QStringLiteral("Optmetodo")))
        connect(m, &FamiliaOpciones::DblClick, this,
                [this](int i) { reaccion([&] { Optmetodo_DblClick(i); }); });

    auto lista = [this](const char* nombre, void (FrmKXI::*r)()) {
        if (auto* l = Control<controles::ListaDesplegable>(u(nombre)))
            connect(l, &controles::ListaDesplegable::Click, this, [this, r] {
                // a list cleared by a transition runs its own
                if (!transiciones().EnCurso()) reaccion([&] { (this->*r)(); });
            });
    };
    lista("cboBaseLegalExonera", &FrmKXI::cboBaseLegalExonera_Click);
    lista("cboBaseLegalInafecta", &FrmKXI::cboBaseLegalInafecta_Click);
    lista("cboBeneficiosTrib", &FrmKXI::cboBeneficiosTrib_Click);

    for (int i : {0, 1}) {
        auto* c = Control<CasillaVerificacion>(controles::NombreElemento("chkItanPagos", i));
        if (!c) continue;
        connect(c, &CasillaVerificacion::Click, this, [this, c, i] {
            if (silencio_) return;
            // The check box already holds its new value here, so the former one is its opposite:
            // now checked means it was unchecked.
            const int antes = c->Value() == CasillaVerificacion::vbChecked
                                  ? CasillaVerificacion::vbUnchecked
                                  : CasillaVerificacion::vbChecked;
            reaccion([&] {
                // Asked after the box has changed, because seccionesDe decides by the present
                // value of chkItanPagos(1).
                const std::vector<SeccionBorrado> s =
                    seccionesDe(QStringLiteral("chkItanPagos"), i);
                RespuestaConBorrado(
                    s, [&] { chkItanPagos_Click(i); },
                    [&] {
                        // The Click raised by this restoring stops at the silencio_ test above.
                        // The other way back, below, leaves silencio_ off, so the reaction to the
                        // former value runs too.
                        silencio_ = true;
                        c->setValue(antes);
                        silencio_ = false;
                    },
                    [&] { c->setValue(antes); });
            });
        });
    }
}

// Runs cuerpo, the reaction to the new answer, under the control of RespuestaConBorrado, and
// supplies the means to return to the answer before it. A family with no entry in previa_ counts
// as unanswered before.
void FrmKXI::respuestaQueBorra(const QString& familia, int Index,
                               const std::function<void()>& cuerpo) {
    FamiliaOpciones* f = Opciones(familia);
    auto it = previa_.find(familia);
    const int antes = it == previa_.end() ? -1 : it->second;
    auto vuelve = [this, f, antes, Index](bool reacciona) {
        if (!f) return;
        // Muted unless the restored answer has to react. The flag ends as false whatever it was on
        // entry, so this must not run inside another muted stretch that still needs it.
        silencio_ = !reacciona;
        // After a change from 0 to 1 this turns 0 on again. If there was no former answer (-1),
        // the element just chosen is turned off and the family is left unanswered.
        if (BotonOpcion* b = f->elemento(antes))
            b->setValue(true);
        else if (BotonOpcion* b = f->elemento(Index))
            b->setValue(false);
        silencio_ = false;
    };
    // The first way back is silent, the second lets the reaction of the former answer run;
    // swapping them would change which handlers run on a return.
    RespuestaConBorrado(
        seccionesDe(familia, Index), cuerpo, [&] { vuelve(false); }, [&] { vuelve(true); });
}

// Lists the sections of rows that the given answer would delete, each with its question. It
// deletes nothing itself, and an empty list means that the answer has no rows to lose.
std::vector<FrmKXI::SeccionBorrado> FrmKXI::seccionesDe(const QString& familia, int Index) const {
    if (BorradoSuprimido()) return {};
    const SeccionBorrado donaciones = BorradoDeSeccion(QStringLiteral("OptDonaciones"));
    const SeccionBorrado reorganizacion = BorradoDeSeccion(QStringLiteral("OptReorganizacion"));
    // Kept as a function so that the two counts query the table just for the answers that need
    // this text.
    auto itan = [this] {
        const bool hay7 = CuentaFilas(Asistentes("TIPO_ASIST='7'")) > 0;
        const bool hay9 = CuentaFilas(Asistentes("TIPO_ASIST='9'")) > 0;
        // Rows of both kinds name boxes 126 and 131, rows of '9' alone name 131, and everything
        // else, no rows included, names 126. The condition returned covers both kinds whichever
        // text is chosen.
        const char* casillas = hay7 && hay9 ? "las casillas 126 y 131"
                               : hay9       ? "la casilla 131"
                                            : "la casilla 126";
        return SeccionBorrado{TextoItan(casillas, false),
                              {Asistentes("TIPO_ASIST='7' or TIPO_ASIST='9'")}};
    };
    // Each test pairs a family with the one answer that deletes. OptTipoCont with 0, for instance,
    // matches none of them and reaches the empty list at the end.
    if (familia == QLatin1String("OptTipoCont") && Index == 1) return {donaciones};
    if (familia == QLatin1String("OptInafectacion") && Index == 1)
        return {reorganizacion, itan(), donaciones};
    if (familia == QLatin1String("OptDomiciliado") && Index == 0) return {reorganizacion};
    if (familia == QLatin1String("OptItan") && Index == 0) return {itan()};
    // These conditions must agree with what OptItanAnexo_Click deletes: answer 1 removes the '9'
    // rows of box 131, answer 0 the '7' rows of box 126. If one side changes alone, the question
    // names other rows than those lost.
    if (familia == QLatin1String("OptItanAnexo") && Index == 1)
        return {{TextoItan("la casilla 131", true), {Asistentes("TIPO_ASIST='9'")}}};
    if (familia == QLatin1String("OptItanAnexo") && Index == 0)
        return {{TextoItan("la casilla 126", false), {Asistentes("TIPO_ASIST='7'")}}};
    // Index plays no part: element 1 decides, as in chkItanPagos_Click. A click on element 0 while
    // element 1 is unchecked therefore lists the rows of box 126 too.
    if (familia == QLatin1String("chkItanPagos")) {
        auto* credito = Control<CasillaVerificacion>(QStringLiteral("chkItanPagos(1)"));
        if (credito && credito->Value() == CasillaVerificacion::vbUnchecked)
            return {{TextoItan("la casilla 126", true), {Asistentes("TIPO_ASIST='7'")}}};
    }
    return {};
}

// ------------------------------------------------------------ exoneration

void FrmKXI::OptTipoCont_Click(int Index) { transiciones().Exonerado(Index); }

void FrmKXI::cboBaseLegalExonera_Click() {
    transiciones().BaseLegal(ModeloRespuestas::Lista::BaseLegalExonera);
}

// ------------------------------------------------------------ the simple answers

void FrmKXI::OptActEco_Click(int Index) { transiciones().BalanceComprobacion(Index); }
void FrmKXI::optIns_Click(int Index) { transiciones().Instituciones(Index); }
void FrmKXI::OptContMonExt_Click(int Index) { transiciones().MonedaExtranjera(Index); }

void FrmKXI::Optmetodo_Click(int Index) {
    (void)Index;
    // Reads the buttons instead of the index. The chosen method's description appears and the
    // other's is emptied; with neither on, both captions keep their text.
    if (Elegido(*this, "Optmetodo", 0)) {
        CaptionEtiqueta(*this, "lblmetodoA", u(kMetodoA));
        CaptionEtiqueta(*this, "lblmetodob", QString());
    }
    if (Elegido(*this, "Optmetodo", 1)) {
        CaptionEtiqueta(*this, "lblmetodob", u(kMetodoB));
        CaptionEtiqueta(*this, "lblmetodoA", QString());
    }
}

// Turns off the element that was double-clicked, so the question can go back to having no answer.
void FrmKXI::Optmetodo_DblClick(int Index) { Quita(*this, "Optmetodo", Index); }

// ------------------------------------------------------------ non-taxability

void FrmKXI::OptInafectacion_Click(int Index) { transiciones().Inafecto(Index); }

void FrmKXI::cboBaseLegalInafecta_Click() {
    transiciones().BaseLegal(ModeloRespuestas::Lista::BaseLegalInafecta);
}

// ------------------------------------------------------------ tax benefits

void FrmKXI::cboBeneficiosTrib_Click() { transiciones().ListaBeneficio(); }
void FrmKXI::OptBeneficiosTrib_Click(int Index) { transiciones().Beneficio(Index); }

// ------------------------------------------------------------ stability agreement

void FrmKXI::OptConvEstab_Click(int Index) { transiciones().Convenio(Index); }

// ------------------------------------------------------------ domicile and residence

void FrmKXI::OptDomFiscal_Click(int Index) { transiciones().DomicilioAmazonia(Index); }

void FrmKXI::OptDomiciliado_Click(int Index) { transiciones().Domiciliado(Index); }

// ------------------------------------------------------------ Amazon region and zone

void FrmKXI::OptUbicAmazonia_Click(int Index) { transiciones().UbicadoAmazonia(Index); }
void FrmKXI::OptLeyAmazonia_Click(int Index) { transiciones().LeyAmazonia(Index); }
void FrmKXI::OptZona_Click(int Index) { transiciones().Zona(Index); }

// ------------------------------------------------------------ mining and hydrocarbons

void FrmKXI::OptMineria_Click(int Index) { transiciones().Mineria(Index); }
void FrmKXI::OptHidrocarburos_Click(int Index) { transiciones().Hidrocarburos(Index); }

// The default that ArrastrePorDefecto selects gives no notice, because it is set while silencio_
// is on and the connection drops that click.
void FrmKXI::OptArrastre2005_Click(int Index) {
    (void)Index;
    // a notice of the user's choice: none while the stored choice comes back
    if (Cargando) return;
    controles::PunteroNormal();
    // Element 0 is announced as A; any other state, even no element on, is announced as B.
    mensajes::MsgBox(
        QStringLiteral("Usted está optando por el sistema de arrastre ") +
            (Elegido(*this, "OptArrastre2005", 0) ? QStringLiteral("A") : QStringLiteral("B")),
        mensajes::vbInformation, windowTitle());
}

// ------------------------------------------------------------ ITAN

void FrmKXI::chkItanPagos_Click(int Index) {
    if (Index != 0 && Index != 1) return;
    auto* credito = Control<CasillaVerificacion>(QStringLiteral("chkItanPagos(1)"));
    // Element 1 alone decides, whichever of the two was clicked. While it is on, box 126 is open
    // and its rows stay; a click on element 0 then merely opens the box again.
    if (credito && credito->Value() != CasillaVerificacion::vbUnchecked) {
        AbreCasilla(126, Fondo::Celeste);
        return;
    }
    // The detail rows go before the box is emptied, so the amount is not cleared while its detail
    // is still waiting to be deleted.
    BorraFilas(Asistentes("TIPO_ASIST='7'"));
    CierraCasilla(126, true);
}

// Answer 1 opens the annex question and both boxes; answer 0 undoes everything that depends on it,
// down to the rows. Another index does nothing.
void FrmKXI::OptItan_Click(int Index) {
    auto usos = [this](bool v) {
        for (int i : {0, 1})
            if (auto* c =
                    Control<CasillaVerificacion>(controles::NombreElemento("chkItanPagos", i)))
                c->setEnabled(v);
    };
    // The two chkItanPagos boxes are left as they are here: whether they can be used depends on
    // the annex answer, handled in OptItanAnexo_Click.
    if (Index == 1) {
        Etiqueta(*this, {68}, true);
        HabAmbos(*this, "OptItanAnexo", true);
        AbreCasilla(126, Fondo::Celeste);
        AbreCasilla(131, Fondo::Celeste);
    } else if (Index == 0) {
        Etiqueta(*this, {68}, false);
        HabAmbos(*this, "OptItanAnexo", false);
        // If an annex answer was on, clearing it also sets its entry in previa_ to -1, so a later
        // annex answer that is put back returns to none and not to an old choice.
        QuitaAmbos(*this, "OptItanAnexo");
        usos(false);
        // Unchecking a box runs its own reaction in the middle of this sequence. Element 0 goes
        // first, and while element 1 is still on its reaction opens box 126 again, so the closing
        // of 126 has to come after this loop.
        for (int i : {0, 1})
            if (auto* c =
                    Control<CasillaVerificacion>(controles::NombreElemento("chkItanPagos", i)))
                c->setValue(CasillaVerificacion::vbUnchecked);
        CierraCasilla(279, true);
        // Needed even after the reactions above: a box that was already unchecked raises no
        // change, and the '9' rows are not theirs to delete.
        BorraFilas(Asistentes("TIPO_ASIST='7' or TIPO_ASIST='9'"));
        CierraCasilla(126, true);
        CierraCasilla(131, true);
    }
}

// The two answers are opposites: 1 closes boxes 279 and 131 and enables the chkItanPagos boxes, 0
// opens 279 and 131, disables those boxes and closes 126.
void FrmKXI::OptItanAnexo_Click(int Index) {
    auto usos = [this](bool v) {
        for (int i : {0, 1})
            if (auto* c =
                    Control<CasillaVerificacion>(controles::NombreElemento("chkItanPagos", i)))
                c->setEnabled(v);
    };
    if (Index == 1) {
        CierraCasilla(279, true);
        Etiqueta(*this, {67}, true);
        // Box 126 is not touched by this answer. After a change from 0 to 1 it therefore stays
        // closed until chkItanPagos(1) is checked, whose reaction opens it.
        usos(true);
        BorraFilas(Asistentes("TIPO_ASIST='9'"));
        CierraCasilla(131, true);
    } else if (Index == 0) {
        AbreCasilla(279);
        Etiqueta(*this, {67}, false);
        usos(false);
        // The same order as in OptItan_Click: the reactions of these boxes may open 126 again, so
        // the deletion and the closing come afterwards.
        for (int i : {0, 1})
            if (auto* c =
                    Control<CasillaVerificacion>(controles::NombreElemento("chkItanPagos", i)))
                c->setValue(CasillaVerificacion::vbUnchecked);
        BorraFilas(Asistentes("TIPO_ASIST='7' "));
        CierraCasilla(126, true);
        // An earlier answer 1 may have closed this box. Opening it brings back neither the amount
        // nor the '9' rows deleted then.
        AbreCasilla(131, Fondo::Celeste);
    }
}

}  // namespace declaracion
