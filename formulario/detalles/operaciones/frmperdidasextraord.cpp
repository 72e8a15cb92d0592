/*
 * Runs the dialog for one extraordinary loss, where three Si/No answers decide which other fields
 * are open. The constructor builds the widgets and Form_Load describes fields, rules and key to
 * the base class, which loads and saves the row. The Click handlers open or close the court fields
 * and call BloqueoImportes, which locks both amounts when the three answers are "No";
 * txtValor_Change keeps the two amounts exclusive. AlGrabar blanks the columns that the answers
 * make meaningless and numbers a new row. The lock, the rules and AlGrabar test the same answers,
 * so a change to one has to be carried to the others.
 */
#include "formulario/detalles/operaciones/frmperdidasextraord.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;
using controles::FamiliaOpciones;

namespace {

using texto::u;

// A Si/No pair in a box of its own, without caption or border.
QWidget* par(FamiliaOpciones* f, QWidget* padre) {
    auto* w = new QWidget(padre);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // Index 1 is "Si" and 0 is "No" in the three groups. The handlers, the rules and the stored
    // "1" and "0" rely on it, and Seleccionado is below 0 while nothing is chosen.
    l->addWidget(f->agrega(1, u("Si"), w));
    l->addWidget(f->agrega(0, u("No"), w));
    return w;
}

// Locks without disabling. BloqueoImportes closes the amounts this way, whereas txtValor_Change
// also disables the other box, so reopening a box there takes setEnabled as well as this call.
void pinta(CajaTexto* c, bool editable) {
    c->setBackColor(editable ? controles::vbWhite : controles::vbButtonFace);
    c->setLocked(!editable);
}

}  // namespace

frmPerdidasExtraord::frmPerdidasExtraord(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmPerdidasExtraord"));
    setWindowTitle(u("Detalle de Pérdidas Extraordinarias"));
    construye();
}

// NumCorrPerd stays text; a blank one means that a loss is being added.
void frmPerdidasExtraord::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    NumCorrPerd = Entrada(QStringLiteral("NumCorrPerd"));
}

void frmPerdidasExtraord::construye() {
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new controles::Marco(u("Pérdidas Extraordinarias"), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(marco);
    // The position in this list is the index in Label1. Elsewhere the labels are reached by
    // number: 3 is the proven-in-court question, 4 and 5 the resolution date and the court, 7 and
    // 8 the two amounts. Reordering the texts would make the handlers grey the wrong labels.
    const char* textos[9] = {"Fecha de la Pérdida Extraord. :",
                             "¿La Pérdida está cubierta por indemnizaciones o seguros?",
                             "¿Es inútil ejercitar acción judicial por el hecho delictuoso?",
                             "¿El hecho delictuoso ha sido probado judicialmente ?",
                             "Fecha de Resolución Judicial :",
                             "Identificación del Juzgado :",
                             "Importe de las pérdidas en S/ :",
                             "Por Caso Fortuito o Fuerza Mayor :",
                             "Por delitos cometidos por dependientes o terceros :"};
    for (int i = 0; i < 9; ++i) {
        Label1[i] = new controles::Etiqueta(u(textos[i]), marco);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1[i]->setWordWrap(false);
    }
    mkePerdidaExtraord = new controles::FechaMascara(marco, QStringLiteral("mkePerdidaExtraord"));
    mkePerdidaExtraord->setBackColor(controles::vbWhite);
    // The groups belong to the dialog, while their buttons are made later by par, as the grid is
    // filled.
    OptPerdidaExtraorIndem = new FamiliaOpciones(QStringLiteral("OptPerdidaExtraorIndem"), this);
    OptPerdExtraorHInutil = new FamiliaOpciones(QStringLiteral("OptPerdExtraorHInutil"), this);
    OptPerdidaExtraorHecho = new FamiliaOpciones(QStringLiteral("OptPerdidaExtraorHecho"), this);
    mkeFecResolJudic = new controles::FechaMascara(marco, QStringLiteral("mkeFecResolJudic"));
    cboIdentifJuzgado = new controles::ListaDesplegable(marco, QStringLiteral("cboIdentifJuzgado"));
    cboIdentifJuzgado->setMinimumWidth(
        cboIdentifJuzgado->fontMetrics().horizontalAdvance(QString(22, 'X')));
    // Enter does nothing in the dates and the court list.
    mkePerdidaExtraord->setEnterAvanza(false);
    mkeFecResolJudic->setEnterAvanza(false);
    cboIdentifJuzgado->setEnterAvanza(false);
    txtValor = new controles::ArregloCajas(QStringLiteral("txtValor"), this);
    // A twip is 1/1440 of an inch, so 1500 twips are about 100 pixels at 96 dots per inch.
    const int anchoMonto = controles::TwipsAPixeles(1500);
    // Box 0 is the amount for chance or force majeure (mto_caso_fort) and box 1 the one for
    // offences (mto_del_comet).
    for (int i : {0, 1}) {
        CajaTexto* c = txtValor->agrega(i, marco);
        c->setAlignment(Qt::AlignRight);
        c->setBackColor(controles::vbWhite);
        c->setFixedWidth(anchoMonto);
    }

    g->addWidget(Label1[0], 0, 0);
    g->addWidget(mkePerdidaExtraord, 0, 1, Qt::AlignLeft);
    g->addWidget(Label1[1], 1, 0, 1, 3);
    g->addWidget(par(OptPerdidaExtraorIndem, marco), 1, 3);
    g->addWidget(Label1[2], 2, 0, 1, 3);
    g->addWidget(par(OptPerdExtraorHInutil, marco), 2, 3);
    g->addWidget(Label1[3], 3, 0, 1, 3);
    g->addWidget(par(OptPerdidaExtraorHecho, marco), 3, 3);
    g->addWidget(Label1[4], 4, 0);
    g->addWidget(mkeFecResolJudic, 4, 1, Qt::AlignLeft);
    g->addWidget(Label1[5], 4, 2, Qt::AlignRight);
    g->addWidget(cboIdentifJuzgado, 4, 3);
    g->addWidget(Label1[6], 5, 0, 1, 4);
    auto* montos = new QHBoxLayout;
    montos->addWidget(Label1[7]);
    montos->addWidget((*txtValor)[0]);
    montos->addSpacing(12);
    montos->addWidget(Label1[8]);
    montos->addWidget((*txtValor)[1]);
    g->addLayout(montos, 6, 0, 1, 4);
    raiz->addWidget(marco);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    // The handlers take the option's index and not the button, so AlLimpiar and the handlers
    // themselves can also call them directly with an index.
    connect(OptPerdidaExtraorIndem, &FamiliaOpciones::Click, this,
            [this](int i) { OptPerdidaExtraorIndem_Click(i); });
    connect(OptPerdExtraorHInutil, &FamiliaOpciones::Click, this,
            [this](int i) { OptPerdExtraorHInutil_Click(i); });
    connect(OptPerdidaExtraorHecho, &FamiliaOpciones::Click, this,
            [this](int i) { OptPerdidaExtraorHecho_Click(i); });
    connect(txtValor, &controles::ArregloCajas::Change, this,
            [this](int i) { txtValor_Change(i); });

    // A new row: the proven-in-court question and the court wait.
    Label1[3]->setEnabled(false);
    // The same state that AlLimpiar restores through OptPerdExtraorHInutil_Click(1). The two have
    // to match, or the first new row would open differently from those after it.
    OptPerdidaExtraorHecho->setEnabled(false);
    for (int i : {4, 5}) Label1[i]->setEnabled(false);
    mkeFecResolJudic->setEnabled(false);
    mkeFecResolJudic->setBackColor(controles::vbButtonFace);
    cboIdentifJuzgado->setEnabled(false);
    cboIdentifJuzgado->setBackColor(controles::vbButtonFace);
}

DialogoFila::Descripcion frmPerdidasExtraord::descripcion_() {
    DialogoFila::Descripcion d;
    d.base = &Base();
    d.tabla = QStringLiteral("TMPFKXEPEREXTRA");
    using S = DialogoFila::Sucio;
    using Cod = DialogoFila::Codificacion;

    // The loss number: the opener's when modifying, the next one given in
    // the save's transaction when adding.
    DialogoFila::Campo numero;
    numero.columna = QStringLiteral("num_corr_perd");
    numero.sucio = S::Nunca;
    numero.esClave = true;
    // Blank gives a null value instead of 0. AlGrabar puts the real number in the row when adding.
    numero.lee = [this]() -> QVariant {
        return NumCorrPerd.isEmpty() ? QVariant() : QVariant(qlonglong(texto::Val(NumCorrPerd)));
    };
    numero.pon = [](const QVariant&) {};
    d.campos.push_back(std::move(numero));

    d.campos.push_back({.control = mkePerdidaExtraord,
                        .columna = QStringLiteral("fec_perd_extra"),
                        .sucio = S::Nunca});
    // "0" for "No", else "1" (the checks make sure one is chosen).
    auto siNo = [](FamiliaOpciones* f, const QString& columna) {
        DialogoFila::Campo c;
        c.control = f;
        c.columna = columna;
        c.sucio = S::Nunca;  // the reactions mark
        // No choice at all also reads as "1". That can happen for the proven-in-court question
        // when it is closed, and AlGrabar then replaces the value with a blank.
        c.lee = [f]() -> QVariant { return f->Seleccionado() == 0 ? "0" : "1"; };
        // A null column leaves the pair without an answer, so the rules ask for one; a value other
        // than "0" selects "Si".
        c.pon = [f](const QVariant& v) {
            if (v.isNull())
                f->Ninguno();
            else
                (*f)[v.toString() == QLatin1String("0") ? 0 : 1]->setValue(true);
        };
        return c;
    };
    d.campos.push_back(siNo(OptPerdidaExtraorIndem, QStringLiteral("ind_perd_cub")));
    d.campos.push_back(siNo(OptPerdExtraorHInutil, QStringLiteral("ind_hech_inut")));
    // Shown only where the judicial action is not useless; AlGrabar writes
    // the columns that depend on the answers.
    DialogoFila::Campo hecho = siNo(OptPerdidaExtraorHecho, QStringLiteral("ind_hech_delic"));
    // Works once the answer for ind_hech_inut is in place, and that field stands earlier in the
    // list. When the action is useless the stored value is ignored and the closed question stays
    // unanswered.
    hecho.pon = [this](const QVariant& v) {
        if (v.isNull() || OptPerdExtraorHInutil->Seleccionado() != 0) return;
        (*OptPerdidaExtraorHecho)[v.toString() == QLatin1String("0") ? 0 : 1]->setValue(true);
    };
    d.campos.push_back(std::move(hecho));
    // True when the judicial action is not useless and the offence was proven. It opens the way to
    // the court's date and name, both in loading and in the rules, and AlGrabar makes the same
    // test on its own.
    auto probado = [this] {
        return OptPerdExtraorHInutil->Seleccionado() == 0 &&
               OptPerdidaExtraorHecho->Seleccionado() == 1;
    };
    DialogoFila::Campo resolucion{
        .control = mkeFecResolJudic, .columna = QStringLiteral("fec_res_judic"), .sucio = S::Nunca};
    resolucion.pon = [this, probado](const QVariant& v) {
        // Keeps the first ten characters, the date part: "2023-05-17T00:00:00" becomes
        // "2023-05-17". The date is shown if the two answers before it call for one.
        if (probado()) mkeFecResolJudic->setFecha(texto::FechaDesdeIso(v.toString().left(10)));
    };
    d.campos.push_back(std::move(resolucion));
    // The group must be the one Form_Load fills the list from, or the stored code would be looked
    // up among other entries.
    d.campos.push_back({.control = cboIdentifJuzgado,
                        .columna = QStringLiteral("ind_ident_juz"),
                        .grupoParametro = QStringLiteral("836"),
                        .sucio = S::Nunca,
                        .codigoAlFinal = true});
    for (int i : {0, 1})
        d.campos.push_back(
            {.control = (*txtValor)[i],
             .columna = i == 0 ? QStringLiteral("mto_caso_fort") : QStringLiteral("mto_del_comet"),
             .codificacion = Cod::ComoEscrito,
             .sucio = S::Tecla,
             .manejo = DialogoFila::Manejo::Digito,
             .largo = 12});

    using R = DialogoFila::Regla;
    const QString ej = estado::Ejercicio;
    auto vacio = [](CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); };
    // The same condition under which BloqueoImportes locks the amounts. If the two differed, the
    // rules could demand an amount in a box that cannot be typed in.
    auto todoNo = [this] {
        return OptPerdidaExtraorIndem->Seleccionado() == 0 &&
               OptPerdExtraorHInutil->Seleccionado() == 0 &&
               OptPerdidaExtraorHecho->Seleccionado() == 0;
    };
    const QString fechaPerdida = u("La Fecha de pérdida extraordinaria registrada no es Válida.");
    const QString fechaResolucion = u("La fecha de resolución judicial no es válida.");
    const QString cero = u("El importe debe ser mayor a 0 .");
    // The rules outlive this method, so they capture these pointers and the small lambdas by
    // value; a reference to a local would dangle.
    CajaTexto* v0 = (*txtValor)[0];
    CajaTexto* v1 = (*txtValor)[1];
    d.reglas = {
        R{[this] { return !mkePerdidaExtraord->Completo(); },
          u("Registre correctamente la fecha de pérdida extraordinaria."), mkePerdidaExtraord},
        R{[this] { return !mkePerdidaExtraord->Fecha().isValid(); }, fechaPerdida,
          mkePerdidaExtraord},
        R{[this, ej] {
              // The loss must fall in the tax year: with ej "2023", the bounds are 01/01/2023 and
              // 31/12/2023.
              return !Util().ValidaFecha(mkePerdidaExtraord->Text(), "01/01/" + ej, "31/12/" + ej);
          },
          fechaPerdida, mkePerdidaExtraord},
        R{[this] { return OptPerdidaExtraorIndem->Seleccionado() < 0; },
          u("Debe seleccionar si la Pérdida está cubierta por indemnizaciones o seguros.")},
        R{[this] { return OptPerdExtraorHInutil->Seleccionado() < 0; },
          u("Debe seleccionar si es un hecho delictuoso inútil de ejercitar acción judicial.")},
        R{[this] {
              // Asked when the action is not useless, since otherwise the question is closed and
              // has no answer to give.
              return OptPerdExtraorHInutil->Seleccionado() == 0 &&
                     OptPerdidaExtraorHecho->Seleccionado() < 0;
          },
          u("Debe seleccionar si el hecho delictuoso ha sido probado judicialmente.")},
        R{[this, probado] {
              return probado() && !mkeFecResolJudic->Vacio() &&
                     !mkeFecResolJudic->Fecha().isValid();
          },
          fechaResolucion, mkeFecResolJudic},
        R{[this, probado] {
              // The resolution is bounded by the loss date and today, and the next rule adds the
              // tax year. For a loss on 10/03/2023 in year 2023, the window runs from 10/03/2023
              // to today or 31/12/2023, whichever is earlier.
              return probado() &&
                     !Util().ValidaFecha(mkeFecResolJudic->Text(), mkePerdidaExtraord->Text(),
                                         texto::FechaADisplay(texto::Hoy()));
          },
          fechaResolucion, mkeFecResolJudic},
        R{[this, probado, ej] {
              return probado() &&
                     !Util().ValidaFecha(mkeFecResolJudic->Text(), "01/01/" + ej, "31/12/" + ej);
          },
          u("La Fecha de resolución judicial registrada no es Válida."), mkeFecResolJudic},
        R{[this, probado] {
              // The text is tested too, because a selected entry can be blank.
              return probado() && (cboIdentifJuzgado->ListIndex() < 0 ||
                                   texto::Trim(cboIdentifJuzgado->Text()).isEmpty());
          },
          u("Debe seleccionar la identificación del juzgado."), cboIdentifJuzgado},
        R{[=] { return !todoNo() && vacio(v0) && vacio(v1); },
          u("Registre uno de los dos importes."), v0},
        R{[=] { return !vacio(v0) && !vacio(v1); }, u("Registre solo uno de los dos importes."),
          v0},
        R{[=] { return !vacio(v0) && texto::Val(v0->Text()) == 0; }, cero, v0},
        R{[=] { return !vacio(v1) && texto::Val(v1->Text()) == 0; }, cero, v1},
    };

    auto& p = d.politica;
    p.cargaSi = [this] { return !NumCorrPerd.isEmpty(); };
    p.duplicado = false;
    p.focoTrasAlta = mkePerdidaExtraord;
    p.ayuda = 1076;
    return d;
}

bool frmPerdidasExtraord::Form_Load() {
    // The court list is filled before the base class loads the row, so that a stored court has its
    // entry to select. If filling fails the dialog does not load.
    if (!Resguarda([this] {
            llenado::LlenaComboParam(*cboIdentifJuzgado, QStringLiteral("836"),
                                     llenado::Condicion::Ninguna(), 20, 1, 1, 1, 1);
            llenado::AnchoListaCombo(this, *cboIdentifJuzgado, 20);
        }))
        return false;
    DialogoFila::Descripcion d = descripcion_();
    d.clave = Duenos();
    if (!NumCorrPerd.isEmpty())
        d.clave.pon(QStringLiteral("num_corr_perd"), qlonglong(texto::Val(NumCorrPerd)));
    describe(std::move(d));
    // The cast holds because construye gives the dialog a QVBoxLayout as its own layout; another
    // kind of layout there would make it invalid.
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    // These calls form a chain in which the second widget of one is the first of the next. A new
    // control has to be inserted by splitting a link, keeping the calls in order.
    QWidget::setTabOrder(mkePerdidaExtraord, (*OptPerdidaExtraorIndem)[1]);
    QWidget::setTabOrder((*OptPerdidaExtraorIndem)[1], (*OptPerdidaExtraorIndem)[0]);
    QWidget::setTabOrder((*OptPerdidaExtraorIndem)[0], (*OptPerdExtraorHInutil)[1]);
    QWidget::setTabOrder((*OptPerdExtraorHInutil)[1], (*OptPerdExtraorHInutil)[0]);
    QWidget::setTabOrder((*OptPerdExtraorHInutil)[0], (*OptPerdidaExtraorHecho)[1]);
    QWidget::setTabOrder((*OptPerdidaExtraorHecho)[1], (*OptPerdidaExtraorHecho)[0]);
    QWidget::setTabOrder((*OptPerdidaExtraorHecho)[0], mkeFecResolJudic);
    QWidget::setTabOrder(mkeFecResolJudic, cboIdentifJuzgado);
    QWidget::setTabOrder(cboIdentifJuzgado, (*txtValor)[0]);
    QWidget::setTabOrder((*txtValor)[0], (*txtValor)[1]);
    QWidget::setTabOrder((*txtValor)[1], BotonAceptar());
    QWidget::setTabOrder(BotonAceptar(), BotonSalir());
    if (!RegistroFila::Form_Load()) return false;
    // Placed after the base class's load, so that the loss date has the focus when the dialog
    // opens.
    mkePerdidaExtraord->setFocus();
    return true;
}

// Counts over the rows of the same owners. A highest number of 4 gives 5; with no rows max() is
// null and the result is 1. It has to run in the transaction that writes the row, as AlGrabar
// does.
long frmPerdidasExtraord::SiguienteNumero() const {
    const esquema::Sentencia d = esquema::sqlDonde("TMPFKXEPEREXTRA", Duenos());
    const QVariant m = Base().escalar("SELECT max(" + esquema::ident("num_corr_perd") + ") FROM " +
                                          esquema::ident("TMPFKXEPEREXTRA") + d.sql,
                                      d.parametros);
    return m.isNull() ? 1 : long(m.toLongLong()) + 1;
}

void frmPerdidasExtraord::OptPerdidaExtraorIndem_Click(int Index) {
    (void)Index;
    // The index is not needed: BloqueoImportes reads the three groups itself, and either answer
    // can change the lock.
    BloqueoImportes();
}

// "No" opens the proven-in-court question. "Si" closes it, and everything that hangs on it.
void frmPerdidasExtraord::OptPerdExtraorHInutil_Click(int Index) {
    if (Index == 0) {
        Label1[3]->setEnabled(true);
        OptPerdidaExtraorHecho->setEnabled(true);
    } else {
        Label1[3]->setEnabled(false);
        // Called directly to empty and close the court's date and name, which the question's own
        // "Si" may have opened.
        OptPerdidaExtraorHecho_Click(0);
        OptPerdidaExtraorHecho->setEnabled(false);
        OptPerdidaExtraorHecho->Ninguno();
    }
    // Runs after Ninguno, so the amounts are judged with the proven-in-court answer already
    // withdrawn and a lock from three "No" answers is lifted.
    BloqueoImportes();
    Marca();
}

void frmPerdidasExtraord::OptPerdidaExtraorHecho_Click(int Index) {
    const bool si = Index == 1;
    if (!si) {
        // Emptied on leaving "Si", so that a date or court from an earlier answer does not come
        // back if "Si" is chosen again.
        mkeFecResolJudic->setText(QString());
        cboIdentifJuzgado->setListIndex(-1);
    }
    mkeFecResolJudic->setEnabled(si);
    mkeFecResolJudic->setBackColor(si ? controles::vbWhite : controles::vbButtonFace);
    cboIdentifJuzgado->setEnabled(si);
    cboIdentifJuzgado->setBackColor(si ? controles::vbWhite : controles::vbButtonFace);
    for (int i : {3, 4, 5}) Label1[i]->setEnabled(si);
    BloqueoImportes();
    Marca();
}

void frmPerdidasExtraord::BloqueoImportes() {
    CajaTexto* a = (*txtValor)[0];
    CajaTexto* b = (*txtValor)[1];
    // An unanswered group does not count as "No", so the lock needs three explicit answers.
    if (OptPerdidaExtraorIndem->Seleccionado() == 0 && OptPerdExtraorHInutil->Seleccionado() == 0 &&
        OptPerdidaExtraorHecho->Seleccionado() == 0) {
        // Emptied first, so that their own exclusion cannot undo the lock.
        a->setText(QString());
        // Emptying a box fires txtValor_Change, which makes the other one editable again; the two
        // pinta calls must therefore stay last.
        b->setText(QString());
        pinta(a, false);
        // When an amount is written and the lock does not apply, neither branch runs, and the
        // exclusion set by txtValor_Change stands.
        pinta(b, false);
    } else if (texto::Trim(a->Text()).isEmpty() && texto::Trim(b->Text()).isEmpty()) {
        pinta(a, true);
        pinta(b, true);
    }
}

// Keeps at most one amount. Typing 150 in box 0 empties, disables and locks box 1; deleting it
// opens box 1 again. Emptying a box that had text fires this handler for that box, which merely
// reopens the one being typed in.
void frmPerdidasExtraord::txtValor_Change(int Index) {
    CajaTexto* otra = (*txtValor)[Index == 0 ? 1 : 0];
    const bool escrito = !(*txtValor)[Index]->Text().isEmpty();
    if (escrito) {
        otra->setEnabled(false);
        otra->setBackColor(controles::vbButtonFace);
        otra->setText(QString());
        otra->setLocked(true);
    } else {
        otra->setEnabled(true);
        pinta(otra, true);
    }
}

// The 1 passed here picks the closing branch and selects nothing, so the question itself stays
// unanswered. The amounts also become editable, as nothing is answered "No" and both are empty.
void frmPerdidasExtraord::AlLimpiar() {
    // The fields are cleared already, no answer chosen; the state of a new
    // row is the judicial "Si" reaction's.
    OptPerdExtraorHInutil_Click(1);
}

void frmPerdidasExtraord::AlGrabar(datos::Fila& fila) {
    // The answers are read from the controls, not from the row, because a closed question reads as
    // "1" in the row.
    const bool util = OptPerdExtraorHInutil->Seleccionado() == 0;
    const bool probado = util && OptPerdidaExtraorHecho->Seleccionado() == 1;
    if (!util) fila.pon(QStringLiteral("ind_hech_delic"), QString());
    if (!probado) {
        // The date is cleared with null and the court's code with an empty text, whatever the
        // controls gave.
        fila.pon(QStringLiteral("fec_res_judic"), QVariant());
        fila.pon(QStringLiteral("ind_ident_juz"), QString());
    }
    for (const char* c : {"mto_caso_fort", "mto_del_comet"}) {
        // The amount is stored without padding: "000150" becomes "150". An empty box stays an
        // empty text instead of becoming 0, which keeps the unused amount apart from a written
        // one.
        const QString t = texto::Trim(fila.texto(QString::fromLatin1(c)));
        fila.pon(QString::fromLatin1(c),
                 t.isEmpty() ? QString() : texto::Format(QVariant(t), "###########0"));
    }
    // Inside the save's transaction: the number cannot be taken twice.
    if (Agregando()) {
        // The member is updated together with the column, so that numero.lee and the stored row
        // give the same number.
        NumCorrPerd = QString::number(SiguienteNumero());
        fila.pon(QStringLiteral("num_corr_perd"), qlonglong(NumCorrPerd.toLongLong()));
    }
}

}  // namespace detalles
