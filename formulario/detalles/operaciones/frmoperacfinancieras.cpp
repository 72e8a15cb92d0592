/*
 * Runs the dialog for one contract row. The constructor builds the widgets, RecibeEntradas takes
 * the opener's values, and Form_Load joins both into a DialogoFila description of fields, rules
 * and key, which it hands to describe before the base class's load. AlCargar then derives the term
 * answer from the stored end date, and AlGrabar writes that answer back and numbers a new row. The
 * description holds pointers to the widgets and lambdas over the dialog's members, so the widgets
 * must exist before it is made, and member values are read when a lambda runs.
 */
#include "formulario/detalles/operaciones/frmoperacfinancieras.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/marco/documento.h"
#include "formulario/detalles/operaciones/contraparte.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;

namespace {

using texto::u;

}  // namespace

frmOperacFinancieras::frmOperacFinancieras(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmOperacFinancieras"));
    setWindowTitle(u("Operacion financiera"));
    construye();
}

// The values stay text here. Form_Load and SiguienteNumero turn the kind, the contract number and
// the document type into numbers with texto::Val, while NumDocumento goes into the key as text, so
// leading zeros survive.
void frmOperacFinancieras::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    IndTipoOper = Entrada(QStringLiteral("IndTipoOper"));
    CorrelCont = Entrada(QStringLiteral("CorrelCont"));
    TipDocumento = Entrada(QStringLiteral("TipDocumento"));
    NumDocumento = Entrada(QStringLiteral("NumDocumento"));
}

void frmOperacFinancieras::construye() {
    const disposicion::Cuerpo c = disposicion::CuerpoEnMarco(this, u("Operacion"));
    controles::Marco* marco = c.marco;
    QGridLayout* g = c.grilla;
    // The counterparty pieces go in from row 0 and this dialog's own widgets start at row 2, so a
    // row added here must not move into that space.
    const disposicion::PiezasDocumento d = FilaContraparte(g, 0, marco);
    cboTipoDoc = d.lista;
    txtDescDoc = d.nombre;
    txtNumDoc = d.numero;
    txtDesNomRazon = new CajaTexto(marco, QStringLiteral("txtDesNomRazon"));
    txtDesNomRazon->setBackColor(controles::vbWhite);
    mkeFecContrato = new controles::FechaMascara(marco, QStringLiteral("mkeFecContrato"));
    mkeFecContrato->setBackColor(controles::vbWhite);
    optPlazoDuracion = new controles::FamiliaOpciones(QStringLiteral("optPlazoDuracion"), this);
    auto* plazo = new QWidget(marco);
    auto* lp = new QHBoxLayout(plazo);
    lp->setContentsMargins(0, 0, 0, 0);
    // The indexes carry meaning: 1 is "Si" and 0 is "No", the same digits AlGrabar writes to
    // ind_plazo and the rules compare against.
    lp->addWidget(optPlazoDuracion->agrega(1, u("Si"), plazo));
    lp->addWidget(optPlazoDuracion->agrega(0, u("No"), plazo));
    lp->addStretch();
    mkeFecFinContrato = new controles::FechaMascara(marco, QStringLiteral("mkeFecFinContrato"));
    // The end date starts closed and grey; optPlazoDuracion_Click opens it once "No" is chosen.
    mkeFecFinContrato->setEnabled(false);
    mkeFecFinContrato->setBackColor(controles::vbButtonFace);

    g->addWidget(disposicion::Rotulo("Apellidos y nombres / Razón Social :", marco, "lblNombre"), 2,
                 0);
    g->addWidget(txtDesNomRazon, 2, 1);
    g->addWidget(disposicion::Rotulo("Fecha Inicio de Contrato  :", marco, "lblFecIni"), 3, 0);
    g->addWidget(mkeFecContrato, 3, 1, Qt::AlignLeft);
    g->addWidget(disposicion::Rotulo("¿ Plazo de Duración Indefinido ? :", marco, "lblPlazo"), 4,
                 0);
    g->addWidget(plazo, 4, 1);
    g->addWidget(disposicion::Rotulo("Fecha fin de Contrato :", marco, "lblFecFin"), 5, 0);
    g->addWidget(mkeFecFinContrato, 5, 1, Qt::AlignLeft);
    c.raiz->setSizeConstraint(QLayout::SetFixedSize);

    // Documento works on the list, number and description boxes made above, so it has to be
    // created after them.
    documento = new Documento(this, cboTipoDoc, txtNumDoc, txtDescDoc, OpcionesContraparte());
    connect(optPlazoDuracion, &controles::FamiliaOpciones::Click, this,
            [this](int i) { optPlazoDuracion_Click(i); });
}

DialogoFila::Descripcion frmOperacFinancieras::descripcion_() {
    DialogoFila::Descripcion d;
    d.base = &Base();
    d.tabla = QStringLiteral("TMPFKXUOPERFIN");
    using S = DialogoFila::Sucio;

    // The contract number: the opener's when modifying, the next one of the
    // kind given in the save's transaction when adding.
    DialogoFila::Campo numero;
    numero.columna = QStringLiteral("correl_cont");
    numero.sucio = S::Nunca;
    numero.esClave = true;
    // A blank CorrelCont reads as a null value rather than 0. There is no control for the number,
    // which is why pon does nothing with a loaded one.
    numero.lee = [this]() -> QVariant {
        return CorrelCont.isEmpty() ? QVariant() : QVariant(qlonglong(texto::Val(CorrelCont)));
    };
    numero.pon = [](const QVariant&) {};
    d.campos.push_back(std::move(numero));

    DialogoFila::Campo nombre{.control = txtDesNomRazon,
                              .columna = QStringLiteral("des_nom_razon"),
                              .codificacion = DialogoFila::Codificacion::ComoEscrito,
                              .sucio = S::Tecla,
                              .largo = 40};
    // A key that is not kept is turned into 0. Kept are unaccented letters, digits, space,
    // backspace and 0x00D1 (Ñ), tested on the code that FiltraTeclaNumero returns, not on the key
    // as typed.
    nombre.filtro = [this](int k) {
        k = Util().FiltraTeclaNumero(k);
        const bool letra =
            (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9');
        return letra || k == 0x00D1 || k == ' ' || k == controles::vbKeyBack ? k : 0;
    };
    d.campos.push_back(std::move(nombre));
    for (controles::FechaMascara* f : {mkeFecContrato, mkeFecFinContrato})
        d.campos.push_back({.control = f,
                            .columna = f == mkeFecContrato ? QStringLiteral("fec_ini_contrato")
                                                           : QStringLiteral("fec_fin_contrato"),
                            .sucio = S::Salida,
                            .manejo = DialogoFila::Manejo::Fecha});
    d.bloques.push_back(BloqueContraparte(*documento));

    using R = DialogoFila::Regla;
    // The counterparty's rules come first and this dialog's own are appended below. A rule's
    // condition is true when the entry is wrong.
    d.reglas = ReglasContraparte(*documento, cboTipoDoc, txtNumDoc,
                                 [this] { return Contexto.RucDeclarante; });
    const QString fechaNoValida = u("La Fecha no es Válida.");
    // Copied when the description is made and captured by value, so a later change of
    // estado::Ejercicio does not reach the rule of an open dialog.
    const QString ej = estado::Ejercicio;
    const std::vector<R> propias = {
        R{[this] { return texto::Trim(txtDesNomRazon->Text()).isEmpty(); },
          u("Registre los nombres o razón social ."), txtDesNomRazon},
        R{[this] { return !mkeFecContrato->Completo(); }, u("Registre correctamente la fecha ."),
          mkeFecContrato},
        R{[this] { return !mkeFecContrato->Fecha().isValid(); }, fechaNoValida, mkeFecContrato},
        R{[this, ej] {
              // With ej "2023" the start date is checked against 01/01/1950 and 31/12/2023. The
              // two rules before it have dealt with an incomplete date and an impossible one.
              return !Util().ValidaFecha(mkeFecContrato->Text(), "01/01/1950", "31/12/" + ej);
          },
          fechaNoValida, mkeFecContrato},
        R{[this] { return optPlazoDuracion->Seleccionado() < 0; },
          u("Seleccione si el plazo de duración es o no indefinido .")},
        R{[this] {
              // An end date is demanded with "No" alone. An indefinite term leaves the field empty
              // and passes, and a missing answer is caught by the rule before.
              return optPlazoDuracion->Seleccionado() == 0 && !mkeFecFinContrato->Completo();
          },
          u("Registre correctamente la fecha de fin del contrato."), mkeFecFinContrato},
        R{[this] {
              return optPlazoDuracion->Seleccionado() == 0 &&
                     !Util().ValidaFecha(mkeFecFinContrato->Text(), mkeFecContrato->Text(),
                                         "31/12/2099");
          },
          u("La fecha de fin del contrato no es válida."), mkeFecContrato},
    };
    d.reglas.insert(d.reglas.end(), propias.begin(), propias.end());

    auto& p = d.politica;
    // NumDocumento decides, not CorrelCont: AlGrabar fills CorrelCont on an add, so it does not
    // stay blank for a new row.
    p.cargaSi = [this] { return !NumDocumento.isEmpty(); };
    p.duplicado = false;
    p.focoTrasAlta = cboTipoDoc;
    p.ayuda = 1075;
    return d;
}

bool frmOperacFinancieras::Form_Load() {
    // The document lists are filled before the base class loads the row, so a stored type has its
    // entry to select. If filling fails the dialog does not load.
    if (!Resguarda([this] { documento->Llena(); })) return false;
    DialogoFila::Descripcion d = descripcion_();
    d.clave = Duenos();
    d.clave.pon(QStringLiteral("ind_tipo_oper"), int(texto::Val(IndTipoOper)));
    // The owners and the kind are in the key in both cases. Modifying adds the number and the
    // document, which together point at the row being edited.
    if (!NumDocumento.isEmpty()) {
        d.clave.pon(QStringLiteral("correl_cont"), qlonglong(texto::Val(CorrelCont)));
        d.clave.pon(QStringLiteral("tip_documento"), int(texto::Val(TipDocumento)));
        d.clave.pon(QStringLiteral("num_documento"), NumDocumento);
    }
    describe(std::move(d));
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    disposicion::OrdenTab({cboTipoDoc, txtNumDoc, txtDesNomRazon, mkeFecContrato,
                           (*optPlazoDuracion)[1], (*optPlazoDuracion)[0], mkeFecFinContrato,
                           BotonAceptar(), BotonSalir()});
    return RegistroFila::Form_Load();
}

// Takes the maximum over the rows of the same owners and kind. With numbers 1, 2 and 5 it gives 6,
// so gaps are not filled; with no rows max() is null and the result is 1.
long frmOperacFinancieras::SiguienteNumero() const {
    datos::Fila clave = Duenos();
    clave.pon(QStringLiteral("ind_tipo_oper"), int(texto::Val(IndTipoOper)));
    const esquema::Sentencia d = esquema::sqlDonde("TMPFKXUOPERFIN", clave);
    const QVariant m = Base().escalar("SELECT max(" + esquema::ident("correl_cont") + ") FROM " +
                                          esquema::ident("TMPFKXUOPERFIN") + d.sql,
                                      d.parametros);
    return m.isNull() ? 1 : long(m.toLongLong()) + 1;
}

void frmOperacFinancieras::optPlazoDuracion_Click(int Index) {
    if (Index == 1) {
        mkeFecFinContrato->setEnabled(false);
        mkeFecFinContrato->setBackColor(controles::vbButtonFace);
        // Emptied as well as disabled, so that no date stays on show beside an indefinite term.
        mkeFecFinContrato->setText(QString());
    } else {
        mkeFecFinContrato->setEnabled(true);
        mkeFecFinContrato->setBackColor(controles::vbWhite);
    }
}

// The list turns grey whether or not the row was found. Without a row there is no end date to
// read, so the term is left unanswered.
void frmOperacFinancieras::AlCargar(const datos::Fila& fila, bool hallada) {
    cboTipoDoc->setBackColor(controles::vbButtonFace);
    if (!hallada) return;
    // The term follows the end date; ind_plazo is not read.
    (*optPlazoDuracion)[fila.valor(QStringLiteral("fec_fin_contrato")).isNull() ? 1 : 0]->setValue(
        true);
}

void frmOperacFinancieras::AlGrabar(datos::Fila& fila) {
    const bool indefinido = optPlazoDuracion->Seleccionado() == 1;
    fila.pon(QStringLiteral("ind_plazo"), indefinido ? "1" : "0");
    // A null end date is what AlCargar reads as an indefinite term, so this column and the answer
    // must agree or the row would come back with the other option chosen.
    if (indefinido) fila.pon(QStringLiteral("fec_fin_contrato"), QVariant());
    // Inside the save's transaction: the number cannot be taken twice.
    if (Agregando()) {
        // The member is replaced along with the column, because numero.lee reads CorrelCont and
        // would otherwise go on giving an earlier number.
        CorrelCont = QString::number(SiguienteNumero());
        fila.pon(QStringLiteral("correl_cont"), qlonglong(CorrelCont.toLongLong()));
    }
}

}  // namespace detalles
