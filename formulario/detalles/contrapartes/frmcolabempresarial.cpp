/*
 * Edits one participant of a collaboration contract: document, name, percentage and role. The
 * constructor builds the controls, and Form_Load describes them to the base class as a key,
 * fields, rules and policies that drive loading, checking and saving. The entry values must
 * therefore arrive before Form_Load, since they go into the key, and NroDoc decides whether a
 * stored row is loaded. Before saving and before leaving, supera adds the typed percentage to
 * those stored for the contract and objects when the total passes 100.
 */
#include "formulario/detalles/contrapartes/frmcolabempresarial.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/marco/documento.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;
using controles::Etiqueta;

namespace {

// The same table that frmcabEmpresarial lists and deletes from, so both forms must agree on its
// key columns.
const QString kTabla = QStringLiteral("TMPFKZACOLDET");

using texto::u;

// A percentage's text in hundredths ("33.33" gives 3333).
long long Centesimos(const QString& t) { return std::llround(texto::Val(texto::Trim(t)) * 100.0); }

}  // namespace

// Both queries read the percentages stored under the contract's key. The text added to the second
// follows the key's conditions, so its three placeholders are bound after the key's own values, in
// the order tipo_doc, nro_doc, tipo; supera relies on that order.
frmColabEmpresarial::frmColabEmpresarial(QWidget* padre)
    : RegistroFila(padre),
      porcentajes_(kTabla, esquema::ident("por_participacion")),
      // Only the party edited is left out (its kind too).
      porcentajesOtros_(kTabla, esquema::ident("por_participacion"),
                        " AND NOT (tipo_doc = ? AND nro_doc = ? AND tipo = ?)") {
    setObjectName(QStringLiteral("frmColabEmpresarial"));
    setWindowTitle(QStringLiteral("Detalle de Contratos de  Colaboracion Empresarial"));

    auto* raiz = new QVBoxLayout(this);
    Frame1 = new controles::Marco(
        QStringLiteral("Detalle de Contratos de Colaboracion Empresarial"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    const disposicion::PiezasDocumento d = disposicion::FilaDocumento(
        g, 0, Frame1, {.juntos = true, .anchoLista = 0, .anchoNombre = 0, .anchoNumero = 0});
    cboTipoDoc = d.lista;
    txtDescDoc = d.nombre;
    txtNumDoc = d.numero;
    // Narrow: the code shows here, the name beside it.
    cboTipoDoc->setFixedWidth(cboTipoDoc->fontMetrics().horizontalAdvance(QStringLiteral("00")) +
                              36);
    txtDescDoc->setMinimumWidth(txtDescDoc->fontMetrics().horizontalAdvance(QString(32, 'X')));
    txtNumDoc->setFixedWidth(txtNumDoc->fontMetrics().horizontalAdvance(QString(17, 'W')));
    txtDesNomRazon = new CajaTexto(Frame1, QStringLiteral("txtDesNomRazon"));
    txtDesNomRazon->setMinimumWidth(
        txtDesNomRazon->fontMetrics().horizontalAdvance(QString(40, 'X')));
    txtPorcentaje = new CajaTexto(Frame1, QStringLiteral("txtPorcentaje"));
    txtPorcentaje->setAlignment(Qt::AlignRight);
    txtPorcentaje->setFixedWidth(txtPorcentaje->fontMetrics().horizontalAdvance(QString(9, '0')));
    for (CajaTexto* c : {txtNumDoc, txtDesNomRazon, txtPorcentaje})
        c->setBackColor(controles::vbWhite);

    g->addWidget(disposicion::Rotulo("Apellidos y nombres / Razón Social :", Frame1, "lblRazon"), 2,
                 0);
    g->addWidget(txtDesNomRazon, 2, 1);
    g->addWidget(
        disposicion::Rotulo("% de participación en el contrato :", Frame1, "lblPorcentaje"), 3, 0);
    g->addWidget(txtPorcentaje, 3, 1, Qt::AlignLeft);
    // The option indexes double as stored data: tipoElegido saves 0 for operator and 1 for
    // participant as the text of tipo. Renumbering the options would change the meaning of rows
    // already saved.
    Optipopart = new controles::FamiliaOpciones(QStringLiteral("Optipopart"), this);
    // The options in a box of their own: turning one off looks for its
    // siblings among its parent's children, not among the frame's lists.
    auto* caja = new QWidget(Frame1);
    auto* opciones = new QHBoxLayout(caja);
    opciones->setContentsMargins(0, 0, 0, 0);
    opciones->setSpacing(g->horizontalSpacing());
    opciones->addWidget(Optipopart->agrega(0, QStringLiteral("Como Operador"), caja));
    opciones->addWidget(Optipopart->agrega(1, QStringLiteral("Como Participe"), caja));
    opciones->addStretch();
    g->addWidget(caja, 4, 1);
    g->setColumnStretch(1, 1);
    raiz->addWidget(Frame1);

    documento = new Documento(this, cboTipoDoc, txtNumDoc, nullptr,
                              {.posicionUso = 89,
                               .blanco = false,
                               .sin07 = true,
                               .anchoLista = 40,
                               .marcaEnClic = false});
    // The type's name: characters 8-67 of the item.
    connect(cboTipoDoc, &controles::ListaDesplegable::Click, this, [this] {
        txtDescDoc->setText(texto::Mid(cboTipoDoc->Text(), 8, 60));
        // Puts the cursor at the start so that a name longer than the box shows its beginning.
        txtDescDoc->setCursorPosition(0);
    });
    connect(txtPorcentaje, &CajaTexto::Change, this, [this] { txtPorcentaje_Change(); });
    QWidget::setTabOrder(cboTipoDoc, txtNumDoc);
    QWidget::setTabOrder(txtNumDoc, txtDesNomRazon);
    QWidget::setTabOrder(txtDesNomRazon, txtPorcentaje);
    QWidget::setTabOrder(txtPorcentaje, (*Optipopart)[0]);
    QWidget::setTabOrder((*Optipopart)[0], (*Optipopart)[1]);
}

// An empty NroDoc means there is no stored participant to look for: Form_Load then leaves the
// document out of the key and loads no row.
void frmColabEmpresarial::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    CodContrato = Entrada(QStringLiteral("CodContrato"));
    NroDoc = Entrada(QStringLiteral("NroDoc"));
    TipoDoc = Entrada(QStringLiteral("TipoDoc"));
    Tipo = Entrada(QStringLiteral("Tipo"));
}

// Gives "0" or "1" for the chosen option and an empty text when none is chosen; the rule on the
// participation type and the field's lee both depend on that empty text.
QString frmColabEmpresarial::tipoElegido() const {
    const int i = Optipopart->Seleccionado();
    return i < 0 ? QString() : QString::number(i);
}

// Checks the percentage as it changes. A value over 100 gets a message but stays in the box, and
// supera catches it later. More than two decimals empties the box: in "12.345" the point is at 2
// and the length is 6, which leaves 3 decimals. The emptied text passes both tests, so a further
// Change stops there. While the form is being cleared the messages are held back.
void frmColabEmpresarial::txtPorcentaje_Change() {
    const QString t = txtPorcentaje->Text();
    if (texto::Val(t) > 100 && !Limpiando())
        mensajes::MsgBox(u("La cantidad ingresada supera el máximo permitido"),
                         mensajes::vbCritical, windowTitle());
    const int punto = t.indexOf(QLatin1Char('.'));
    if (punto >= 0 && t.size() - punto - 1 > 2) {
        if (!Limpiando())
            mensajes::MsgBox(u("El Porcentaje debe ser máximo con 2 decimales."),
                             mensajes::vbCritical, windowTitle());
        txtPorcentaje->setText(QString());
    }
}

// Adds in whole hundredths so that the comparison with 100 % is exact: 33.33, 33.33 and 33.34 give
// 3333 + 3333 + 3334 = 10000, which is accepted, and one hundredth more is refused. With sinEsta
// the row identified by the document and role now in the controls is left out of the stored ones.
bool frmColabEmpresarial::supera(bool sinEsta) const {
    datos::Fila clave = Duenos();
    clave.pon(QStringLiteral("semana"), 0);
    clave.pon(QStringLiteral("cod_contrato"), texto::Trim(CodContrato));
    esquema::Sentencia d = (sinEsta ? porcentajesOtros_ : porcentajes_)(clave);
    if (sinEsta)
        d.parametros << int(texto::Val(documento->Codigo())) << texto::Trim(txtNumDoc->Text())
                     << tipoElegido();
    // Centesimos rounds instead of truncating because the product can fall just under the whole
    // number: 0.29 * 100 is slightly less than 29 in floating point.
    long long total = Centesimos(txtPorcentaje->Text());
    for (const auto& r : Base().abre(d.sql, d.parametros)) total += Centesimos(r.texto(0));
    return total > 10000;
}

bool frmColabEmpresarial::SuperaPorcentaje() const { return supera(false); }
bool frmColabEmpresarial::SuperaPorcentajeOtros() const { return supera(true); }

bool frmColabEmpresarial::Form_Load() {
    using C = DialogoFila::Codificacion;
    using S = DialogoFila::Sucio;
    using M = DialogoFila::Manejo;
    using R = DialogoFila::Regla;
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    // The key filter and the rules run after Form_Load has returned, so they keep a copy of this
    // pointer and not a reference to a local.
    const utilitario::Utilitario* util = &Util();
    // The type list is filled before the base class loads the row, so a stored type has an item to
    // be matched with.
    if (!Resguarda([this] { documento->Llena(); })) return false;

    DialogoFila::Descripcion d;
    d.base = &Base();
    d.tabla = kTabla;
    d.clave = Duenos();
    d.clave.pon(QStringLiteral("semana"), 0);
    d.clave.pon(QStringLiteral("cod_contrato"), texto::Trim(CodContrato));
    // For a stored participant the key is narrowed from the whole contract to one row. tipo_doc is
    // compared as a number and the other two as text, just as in the query that leaves this
    // participant out.
    if (!NroDoc.isEmpty()) {
        d.clave.pon(QStringLiteral("tipo"), Tipo);
        d.clave.pon(QStringLiteral("tipo_doc"), int(texto::Val(TipoDoc)));
        d.clave.pon(QStringLiteral("nro_doc"), NroDoc);
    }
    DialogoFila::Bloque doc = documento->bloque();
    // Picks the block's second field by position, so it depends on the order in which
    // documento->bloque() lists them. It must come before the block is moved into the description.
    doc.campos[1].codificacion = C::Recortado;
    d.bloques.push_back(std::move(doc));

    auto marcaSiNo = [this] { Marca(); };
    d.campos.push_back({.control = txtDesNomRazon,
                        .columna = QStringLiteral("des_razon"),
                        .codificacion = C::Recortado,
                        .sucio = S::TeclaYEnter,
                        .filtro =
                            [util, marcaSiNo](int k) {
                                // Marks the row before the filter decides, so even a key that is
                                // then refused counts as a change.
                                marcaSiNo();
                                // The filter judges the capital letter, and its answer serves only
                                // as yes or no: typing a (97) puts in A (65) if accepted, and 0
                                // otherwise.
                                const int m = QChar(k).toUpper().unicode();
                                return util->FiltraTeclaCorreo(m, true) != 0 ? m : 0;
                            },
                        .recorta = true,
                        .largo = 100});
    // At most the column's 6 characters.
    d.campos.push_back({.control = txtPorcentaje,
                        .columna = QStringLiteral("por_participacion"),
                        .codificacion = C::Recortado,
                        .sucio = S::Nunca,
                        .manejo = M::Decimal,
                        .largo = 6});
    // The option pair has no text of its own, so it brings its own way to read and write. With
    // nothing chosen it reads as null and not as an empty text. When a value is shown, null clears
    // both options, "1" selects the second and anything else the first.
    d.campos.push_back(
        {.control = Optipopart,
         .columna = QStringLiteral("tipo"),
         .sucio = S::Nunca,
         .esClave = true,
         .lee = [this]() -> QVariant {
             const QString t = tipoElegido();
             return t.isEmpty() ? QVariant() : QVariant(t);
         },
         .pon =
             [this](const QVariant& v) {
                 if (v.isNull())
                     Optipopart->Ninguno();
                 else
                     (*Optipopart)[texto::Trim(v.toString()) == "1" ? 1 : 0]->setValue(true);
             }});

    auto numero = [this] { return texto::Trim(txtNumDoc->Text()); };
    auto vacio = [](CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); };
    // A rule fails when its test returns true. The order matters: a type and a number must be
    // present before the two checks that combine them, and the RUC check comes after the general
    // one. The lambdas copy the local helpers, which are gone by the time the rules run.
    d.reglas = {
        R{[this] { return documento->SinTipo(); }, u("Debe seleccionar el tipo de documento."),
          cboTipoDoc},
        R{[=] { return numero().isEmpty(); }, u("Registre el número de documento."), txtNumDoc},
        R{[=, this] {
              // The code passes through a number, which drops leading zeros: "06" is sent as "6".
              return !parametros::DatosTipoDoc(
                  Base(), *util, QString::number(int(texto::Val(documento->Codigo()))), numero());
          },
          u("El número de documento es incorrecto."), txtNumDoc},
        R{[=, this] {
              // Only document type 6 has its number checked as a RUC; for other types this rule
              // lets the number through.
              return int(texto::Val(documento->Codigo())) == 6 && !util->ValidaRuc(numero());
          },
          u("El número de RUC es incorrecto."), txtNumDoc},
        R{[=, this] { return vacio(txtDesNomRazon); }, u("Registre los nombres o razón social ."),
          txtDesNomRazon},
        R{[=, this] { return vacio(txtPorcentaje); },
          u("Registre el Porcentaje de Participación ."), txtPorcentaje},
        R{[this] { return texto::Val(texto::Trim(txtPorcentaje->Text())) == 0; },
          u("El Porcentaje de Participación debe ser mayor a 0."), txtPorcentaje},
        R{[this] { return tipoElegido().isEmpty(); }, u("Seleccione  el tipo de participacion .")},
    };

    // The type's name is filled from the list and is not a field of the description, so it has to
    // be named here to be cleared with the rest.
    d.limpiar = {txtDescDoc};
    auto& p = d.politica;
    p.cargaSi = [this] { return !NroDoc.isEmpty(); };
    // A participant being added is not stored yet, so all the stored rows count. One being
    // modified must leave out its own stored value or it would count twice: with 60 and 40 stored,
    // lowering the 60 to 50 would add up to 150 instead of 90.
    const R tope{[this] { return Agregando() ? SuperaPorcentaje() : SuperaPorcentajeOtros(); },
                 u("La cantidad ingresada supera el máximo permitido.")};
    p.antesDeGrabar = {tope};
    p.antesDeSalir = {tope};
    p.focoTrasAlta = cboTipoDoc;
    p.ayuda = 3002;
    describe(std::move(d));

    // The cast holds because the constructor installed a QVBoxLayout as this form's layout.
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    // The tab order begun in the constructor is completed here, after disposicion::Botones,
    // because it needs the two buttons.
    QWidget::setTabOrder((*Optipopart)[1], BotonAceptar());
    QWidget::setTabOrder(BotonAceptar(), BotonSalir());
    return RegistroFila::Form_Load();
}

// Both arguments are ignored: the type list gets the button-face colour whether or not a row was
// found.
void frmColabEmpresarial::AlCargar(const datos::Fila& fila, bool hallada) {
    (void)fila;
    (void)hallada;
    cboTipoDoc->setBackColor(controles::vbButtonFace);
}

}  // namespace detalles
