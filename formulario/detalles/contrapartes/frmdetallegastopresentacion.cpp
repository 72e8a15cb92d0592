/*
 * Builds the dialog for one counterparty's annual expense and hands the shared row dialog a
 * description of it: table, key, fields, checks and policy. The constructor only creates the
 * widgets; RecibeEntradas then stores the launcher's values, and Form_Load turns both into the
 * description, so it has to run after the other two. From there the base class loads, checks and
 * saves the row through the lambdas registered here. NroDoc decides between the two uses: with a
 * value the row is loaded and modified, empty means a new row.
 */
#include "formulario/detalles/contrapartes/frmdetallegastopresentacion.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/detalles/marco/disposicion.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;
using controles::Etiqueta;

namespace {

const QString kTabla = QStringLiteral("TMPFKYUGASREP");

using texto::u;

}  // namespace

frmDetalleGastoPresentacion::frmDetalleGastoPresentacion(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetalleGastoPresentacion"));
    setWindowTitle(QStringLiteral("Detalle de Gastos de Representacion"));

    auto* raiz = new QVBoxLayout(this);
    Frame1 = new controles::Marco(u("Detalle de Gastos de Representación"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    txtNumDoc = new CajaTexto(Frame1, QStringLiteral("txtNumDoc"));
    // Widths come from the font in use, 13 digits plus 12 pixels here, so the box keeps its
    // proportion under another font. The limit on what can be typed is the field's largo in
    // Form_Load, not this width.
    txtNumDoc->setFixedWidth(txtNumDoc->fontMetrics().horizontalAdvance(QString(13, '0')) + 12);
    txtDesNomRazon = new CajaTexto(Frame1, QStringLiteral("txtDesNomRazon"));
    txtDesNomRazon->setMinimumWidth(
        txtDesNomRazon->fontMetrics().horizontalAdvance(QString(40, 'X')));
    txtgasto = new CajaTexto(Frame1, QStringLiteral("txtgasto"));
    txtgasto->setAlignment(Qt::AlignRight);
    txtgasto->setFixedWidth(txtgasto->fontMetrics().horizontalAdvance(QString(16, '0')) + 12);
    for (CajaTexto* c : {txtNumDoc, txtDesNomRazon, txtgasto}) c->setBackColor(controles::vbWhite);
    g->addWidget(disposicion::Rotulo("RUC :", Frame1, "lblRuc"), 0, 0);
    g->addWidget(txtNumDoc, 0, 1, Qt::AlignLeft);
    g->addWidget(disposicion::Rotulo("Razón Social :", Frame1, "lblRazon"), 1, 0);
    g->addWidget(txtDesNomRazon, 1, 1);
    g->addWidget(disposicion::Rotulo("Monto Anual :", Frame1, "lblMonto"), 2, 0);
    g->addWidget(txtgasto, 2, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    raiz->addWidget(Frame1);
}

// Has to run before Form_Load, which reads NroDoc both for the key and to decide whether a row is
// loaded.
void frmDetalleGastoPresentacion::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    NroDoc = Entrada(QStringLiteral("NroDoc"));
    TipoDoc = Entrada(QStringLiteral("TipoDoc"));
    RefrescaSeccion = valores.refresca();
}

// The key has already been filtered when this runs, because the argument is evaluated before the
// call. It only adds the mark and passes the result through, 0 included.
int frmDetalleGastoPresentacion::marcaYFiltra(int filtrada) {
    Marca();
    return filtrada;
}

bool frmDetalleGastoPresentacion::Form_Load() {
    using C = DialogoFila::Codificacion;
    using S = DialogoFila::Sucio;
    using R = DialogoFila::Regla;
    // Trimmed before the rules are built, because one of them compares it with the trimmed text of
    // the box; a trailing blank would make equal numbers look different.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    const utilitario::Utilitario* util = &Util();

    DialogoFila::Descripcion d;
    d.base = &Base();
    d.tabla = kTabla;
    d.clave = Duenos();
    // The document type is part of the key in both uses. The number joins it only when modifying,
    // since a new row gets its number from the box.
    d.clave.pon(QStringLiteral("tipo_doc"), 6);
    if (!NroDoc.isEmpty()) d.clave.pon(QStringLiteral("nro_doc"), NroDoc);

    // Enter marks through TeclaYEnter; every other key through the filter.
    d.campos.push_back({.control = txtNumDoc,
                        .columna = QStringLiteral("nro_doc"),
                        .codificacion = C::Recortado,
                        .sucio = S::TeclaYEnter,
                        .filtro =
                            [this, util](int k) {
                                // A key the filter refuses comes back as 0 and must stay 0, so
                                // only accepted keys are raised to upper case: 97 (a) would become
                                // 65 (A).
                                int f = util->FiltraTecla(k);
                                if (f > 0) f = QChar(f).toUpper().unicode();
                                return marcaYFiltra(f);
                            },
                        .largo = 11,
                        .esClave = true});
    d.campos.push_back({.control = txtDesNomRazon,
                        .columna = QStringLiteral("des_razon"),
                        .codificacion = C::Recortado,
                        .sucio = S::TeclaYEnter,
                        .filtro =
                            [this, util](int k) {
                                // Raised to upper case before the test, so the filter judges the
                                // character that will really be entered. The filter's answer is
                                // used only as yes or no; the character returned is m, or 0 when
                                // refused.
                                const int m = QChar(k).toUpper().unicode();
                                const bool pasa = util->FiltraTeclaCorreo(m, true) != 0;
                                return marcaYFiltra(pasa ? m : 0);
                            },
                        .recorta = true,
                        .largo = 100});
    d.campos.push_back(
        {.control = txtgasto,
         .columna = QStringLiteral("mto_anual"),
         .codificacion = C::Val,
         .sucio = S::TeclaYEnter,
         .filtro = [this, util](int k) { return marcaYFiltra(util->FiltraTecla(k)); },
         .largo = 15});

    // Reads the box each time it is called, so the rules see the text at the moment of checking
    // and not the text at opening. The rules keep their own copy of this lambda.
    auto ruc = [this] { return texto::Trim(txtNumDoc->Text()); };
    const QString incorrecto = u("El número de RUC es incorrecto.");
    // Each condition returns true when the data is wrong. The order matters: the empty number is
    // caught before the lookup and the digit check, which would otherwise answer with the
    // "incorrecto" text, and an empty amount gets its own message before the test for more than
    // zero.
    d.reglas = {
        R{[=] { return ruc().isEmpty(); }, u("Registre el número de RUC."), txtNumDoc},
        R{[=, this] { return !parametros::DatosTipoDoc(Base(), *util, "6", ruc()); }, incorrecto,
          txtNumDoc},
        R{[=] { return !util->ValidaRuc(ruc()); }, incorrecto, txtNumDoc},
        R{[=, this] { return ruc() == Contexto.RucDeclarante; },
          u("El número de RUC no debe ser igual al RUC del declarante."), txtNumDoc},
        R{[this] { return texto::Trim(txtDesNomRazon->Text()).isEmpty(); },
          u("Falta ingresar la Razón Social."), txtDesNomRazon},
        R{[this] { return texto::Trim(txtgasto->Text()).isEmpty(); }, u("Registre el monto ."),
          txtgasto},
        R{[this] { return !(texto::Val(texto::Trim(txtgasto->Text())) > 0); },
          u("Monto debe ser mayor a cero ."), txtgasto},
    };

    auto& p = d.politica;
    p.cargaSi = [this] { return !NroDoc.isEmpty(); };
    p.captionAceptar = QStringLiteral("&Aceptar");
    p.captionSalir = QStringLiteral("&Salir");
    // Not on the exit question's Yes: the launcher reads the section after it.
    p.trasAceptar = [this] {
        // An empty std::function throws when called, so a launcher that gave no refresh is allowed
        // for here.
        if (RefrescaSeccion) RefrescaSeccion();
    };
    p.ayuda = 3000;
    // The description is moved away, so d and p must not be used below this line. Its lambdas
    // outlive this method, which is why they hold this and the util pointer by value and no
    // reference to a local.
    describe(std::move(d));

    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    // The accept button first in tab order: it holds the focus on opening.
    QWidget::setTabOrder(BotonAceptar(), BotonSalir());
    // Each call places the second widget right after the first, so the calls must follow the
    // chain: accept, exit, number, name, amount.
    QWidget::setTabOrder(BotonSalir(), txtNumDoc);
    QWidget::setTabOrder(txtNumDoc, txtDesNomRazon);
    QWidget::setTabOrder(txtDesNomRazon, txtgasto);
    BotonAceptar()->setFocus();
    return RegistroFila::Form_Load();
}

}  // namespace detalles
