/*
 * Edits one expense paid to a person outside the country, on top of the shared row dialog and the
 * shared address block. The constructor lays out the widgets and connects the list clicks;
 * Form_Load fills the lists, describes the table, key, fields and rules, and then lets the base
 * class load the row. Loading goes through seleccionaCodigo, whose selections set off the same
 * click handlers as the user's, so the order of the fields matters. The row's key comes in through
 * the shared estado values, not through the launcher's arguments. On saving, the rules run first
 * and AlGrabar settles the rate column.
 */
#include "formulario/detalles/contrapartes/frmnodomic.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/detalles/contrapartes/direccion.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;
using controles::Etiqueta;
using controles::ListaDesplegable;

namespace {

// Index of the name box inside the address block's txtValor array. The constructor, the
// required-name rule and the tab order all reach the box through it.
constexpr int kNombre = 117;

using texto::u;

// The items start with their code, so the code is the first `largo` characters of the text: 2 for
// document and income types, 4 for countries. With nothing selected the text is empty and so is
// the result.
QString Codigo(const ListaDesplegable* l, int largo) {
    return texto::Trim(texto::Left(l->Text(), largo));
}

// A numeric code written with `largo` digits ("1" gives "01"); other codes as they are.
QString ConCeros(const QString& codigo, int largo) {
    // The width is a minimum, not a cut: with `largo` 2, "7" gives "07" and "123" stays "123". A
    // text that is no number, the empty one included, only loses its outer blanks.
    bool numero = false;
    const int n = texto::Trim(codigo).toInt(&numero);
    return numero ? QString("%1").arg(n, largo, 10, QChar('0')) : texto::Trim(codigo);
}

// The list wide enough for its longest item.
void AnchoDeItems(ListaDesplegable* l) {
    // Measures the trimmed items, since trailing filler would widen the list for nothing. The 40
    // extra pixels leave room for the arrow and the frame.
    int ancho = 0;
    for (int i = 0; i < l->ListCount(); ++i)
        ancho = qMax(ancho, l->fontMetrics().horizontalAdvance(texto::Trim(l->List(i))));
    l->setMinimumWidth(ancho + 40);
}

}  // namespace

frmNoDomic::frmNoDomic(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmNoDomic"));
    setWindowTitle(QStringLiteral("Gastos con NO domiciliados"));

    auto* raiz = new QVBoxLayout(this);
    Frame1 = new controles::Marco(QStringLiteral("Datos del no domiciliado"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* datosLayout = new QVBoxLayout(Frame1);

    Frame2 = new controles::Marco(u("Identificación"), Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(Frame2);
    const disposicion::PiezasDocumento doc =
        disposicion::FilaDocumento(g, 0, Frame2,
                                   {.lista = "CboTipDocND",
                                    .cajaNumero = "txtNumDocND",
                                    .textoTipo = "Tipo de Documento  :",
                                    .nombre = false,
                                    .columnasLista = 2,
                                    .columnasNumero = 2,
                                    .anchoLista = 0,
                                    .anchoNumero = 0});
    CboTipDocND = doc.lista;
    lblDoc = disposicion::Rotulo("", Frame2, "lblDoc");
    txtNumDocND = doc.numero;
    txtNumDocND->setBackColor(controles::vbWhite);
    txtNumDocND->setFixedWidth(txtNumDocND->fontMetrics().horizontalAdvance(QString(22, '0')));
    cboTipoRenta = new ListaDesplegable(Frame2, QStringLiteral("cboTipoRenta"));
    cboTipoRenta->setFixedWidth(cboTipoRenta->fontMetrics().horizontalAdvance(QString(8, '0')) +
                                28);
    lbTipRen = new Etiqueta(QString(), Frame2);
    lbTipRen->setObjectName(QStringLiteral("lbTipRen"));
    lbTipRen->setWordWrap(true);
    // Two lines are reserved from the start, because the income type's description can take up to
    // 130 characters and wraps; the rows below then keep their place when a two-line text arrives.
    lbTipRen->setMinimumHeight(2 * lbTipRen->fontMetrics().lineSpacing() + 4);
    lbTipRen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cboPais = new ListaDesplegable(Frame2, QStringLiteral("cboPais"));
    cboPais->setFixedWidth(cboPais->fontMetrics().horizontalAdvance(QString(8, '0')) + 28);
    lblPais = disposicion::Rotulo("", Frame2, "lblPais");
    lblPais->setMinimumWidth(lblPais->fontMetrics().horizontalAdvance(QString(30, 'X')));
    g->addWidget(disposicion::Rotulo("Tipo de Renta", Frame2, "lblTipoRenta"), 2, 0, Qt::AlignTop);
    g->addWidget(cboTipoRenta, 2, 1, Qt::AlignTop);
    g->addWidget(lbTipRen, 2, 2);
    g->addWidget(disposicion::Rotulo("País :", Frame2, "lblPaisCaption"), 3, 0);
    g->addWidget(cboPais, 3, 1);
    g->addWidget(lblPais, 3, 2);
    g->setColumnStretch(2, 1);
    datosLayout->addWidget(Frame2);
    // lblDoc repeats the chosen type's name; the list shows it whole.
    lblDoc->setVisible(false);

    direccion =
        new Direccion(this, {.ubigeo = false,
                             .repetido = false,
                             .sufijoDireccion = u(" del predio."),
                             .etiquetaReferencia = u("Nombre o Razón Social del No Domiciliado")});
    // The name first, then the address.
    auto* nombre = new QHBoxLayout;
    datosLayout->addLayout(nombre);
    // The label has to be looked up before it is moved: adding it to the name row makes it a child
    // of Frame1, and a later search inside fraDireccion would no longer find it. The name box
    // moves in the same way but stays reachable through txtValor.
    Etiqueta* lblNombre = direccion->fraDireccion->findChild<Etiqueta*>("lblReferencia");
    nombre->addWidget(lblNombre);
    nombre->addWidget((*direccion->txtValor)[kNombre], 1);
    datosLayout->addWidget(direccion->fraDireccion);
    raiz->addWidget(Frame1);

    Frame3 = new controles::Marco(u("Gastos realizados con NO domiciliados (sólo mayores a 3 UIT)"),
                                  this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* m = new QHBoxLayout(Frame3);
    txtSinRetencion = new CajaTexto(Frame3, QStringLiteral("txtSinRetencion"));
    txtSinRetencion->setAlignment(Qt::AlignRight);
    txtSinRetencion->setBackColor(controles::vbWhite);
    txtSinRetencion->setFixedWidth(
        txtSinRetencion->fontMetrics().horizontalAdvance(QString(17, '0')) + 12);
    m->addWidget(disposicion::Rotulo("Importe del Gasto :", Frame3, "lblImporte"));
    m->addWidget(txtSinRetencion);
    m->addStretch();
    raiz->addWidget(Frame3);

    fraTasa = new controles::Marco(QString(), this);
    fraTasa->setObjectName(QStringLiteral("fraTasa"));
    auto* t = new QHBoxLayout(fraTasa);
    txtTasa = new CajaTexto(fraTasa, QStringLiteral("txtTasa"));
    // Six characters are enough for the largest rate accepted without a message, "100.00".
    txtTasa->setMaxLength(6);
    t->addWidget(disposicion::Rotulo("Tasa de impuesto :", fraTasa, "lblTasa"));
    t->addWidget(txtTasa);
    // Hidden, yet still bound: Form_Load registers txtTasa as the field for mto_tasa, so a stored
    // rate is loaded into it and AlGrabar reads it back.
    fraTasa->setVisible(false);
    raiz->addWidget(fraTasa);

    connect(CboTipDocND, &ListaDesplegable::Click, this, [this] { CboTipDocND_Click(); });
    connect(cboTipoRenta, &ListaDesplegable::Click, this, [this] { cboTipoRenta_Click(); });
    connect(cboPais, &ListaDesplegable::Click, this, [this] { cboPais_Click(); });
    // Enter in the country list acts as Tab and moves to the next control.
    cboPais->KeyPress = [](int& KeyAscii) {
        if (KeyAscii == 13) comunes::EnviaTab(QStringLiteral("TAB"));
    };
    connect(txtTasa, &CajaTexto::Change, this, [this] { txtTasa_Change(); });
    // The dialog keeps to the size its layout asks for, so it follows changes in its contents and
    // the user cannot resize it.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
}

// In each item the code fills positions 1 to 12 and the name starts at 18. Other methods rely on
// this: Codigo reads the first 4 characters, cboPais_Click takes the text from position 5, and
// seleccionaCodigo builds its added item to the same measure.
void frmNoDomic::CargaComboPais(ListaDesplegable& combo, const QString& grupo,
                                const QString& patron, int largo, int inicio, bool blanco) {
    combo.Clear();
    // The blank item gives an empty code when chosen, because Codigo trims what it reads.
    if (blanco) combo.AddItem(QString(75, ' '));
    const utilitario::Utilitario* util = &Util();
    // Callers write the pattern with "*" as wildcard while the query's LIKE uses "%"; the pattern
    // "*" becomes "%" and matches every code of the group.
    const QString like = QString(patron).replace('*', '%');
    const datos::Recordset rs = Base().abre(
        "SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? AND Argumento LIKE ? AND "
        "Argumento <> '9589' ORDER BY Funcion",
        {grupo, like});
    for (const auto& r : rs) {
        const QString codigo = r.texto(0);
        combo.AddItem((util->RellenaTexto(codigo, 12).leftJustified(12)) + "     " +
                      texto::Mid(r.texto(1), inicio, largo));
    }
}

// UITPeriodo feeds only the last rule of Form_Load. With "0" the minimum works out as 3 x 0, so
// that rule lets through every amount above zero.
void frmNoDomic::ObtieneUITPeriodo() {
    const QString uit = parametros::ObtieneUIT(Base(), estado::Ejercicio);
    UITPeriodo = uit.isEmpty() ? QStringLiteral("0") : uit;
}

// A new type empties the number, since the old number belonged to the old type, and sets its
// length: 20 characters for no type, 01, 02 and 03, and 12 for the others. This also happens when
// a row is loaded, so the type has to be set before the number, or the loaded number would be
// lost.
void frmNoDomic::CboTipDocND_Click() {
    txtNumDocND->setText(QString());
    const QString c = Codigo(CboTipDocND, 2);
    const bool largo = c.isEmpty() || c == "01" || c == "02" || c == "03";
    txtNumDocND->setMaxLength(largo ? 20 : 12);
    lblDoc->setCaption(texto::Trim(texto::Mid(CboTipDocND->Text(), 3, 50)));
}

void frmNoDomic::cboTipoRenta_Click() {
    lbTipRen->setCaption(parametros::DescParam(Base(), "604", Codigo(cboTipoRenta, 2), 130, 1));
}

// Skips the 4 characters of the code; the filler between code and name goes with the trim.
void frmNoDomic::cboPais_Click() {
    lblPais->setCaption(texto::Trim(texto::Mid(cboPais->Text(), 5)));
}

// Only warns: the text stays as typed, and the handler runs at every change, whether typed or
// loaded. Decimals are counted after the first point: "12.345" has its point at index 2 and length
// 6, so 6 - 2 - 1 = 3 and the second message appears, while "12.34" gives 2 and passes.
void frmNoDomic::txtTasa_Change() {
    const QString t = txtTasa->Text();
    if (texto::Val(t) > 100)
        mensajes::MsgBox(u("La cantidad ingresada supera el máximo permitido."),
                         mensajes::vbCritical, windowTitle());
    const int punto = t.indexOf(QLatin1Char('.'));
    if (punto >= 0 && t.size() - punto - 1 > 2)
        mensajes::MsgBox(u("El Porcentaje de la alicuota debe ser máximo con 2 decimales."),
                         mensajes::vbCritical, windowTitle());
}

void frmNoDomic::seleccionaCodigo(ListaDesplegable& l, const QString& codigo, int largo,
                                  const QString& grupo) {
    const QString c = ConCeros(codigo, largo);
    // With no code or no items the list is left without a selection, which the rules then report
    // as missing.
    if (c.isEmpty() || l.ListCount() == 0) return l.setListIndex(-1);
    bool esta = false;
    // Compares the trimmed prefix of each item with the padded code, so a stored "1" still finds
    // the item "01". The loop ends at the first match.
    for (int i = 0; i < l.ListCount() && !esta; ++i)
        esta = texto::Trim(texto::Left(l.List(i), largo)) == c;
    // A stored code the list lacks ("9589") is shown with its text and kept.
    if (!esta) {
        // The added item must look like those already there. For a country that is the code filled
        // to 12 plus five blanks; for a two-digit code it is the code, one blank and the text.
        // Either way Codigo gets the same code back when the row is saved.
        const QString texto = parametros::DescParam(Base(), grupo, c, 100, 1).trimmed();
        l.AddItem(c.leftJustified(largo == 4 ? 12 : largo) + (largo == 4 ? "     " : " ") + texto);
    }
    llenado::SeleccionaCombo(l, c, largo);
}

// The view mask writes thousands separators into the box, so "1,250,000" is read here as
// "1250000". The rules and the saved value both go through this method and therefore judge and
// store the same number.
QString frmNoDomic::monto() const {
    return texto::Trim(txtSinRetencion->Text()).remove(QLatin1Char(','));
}

bool frmNoDomic::valida() { return ValidaDatos(); }

bool frmNoDomic::ValidaDetPred() { return direccion->ValidaDetPred(); }

bool frmNoDomic::Form_Load() {
    using C = DialogoFila::Codificacion;
    using S = DialogoFila::Sucio;
    using M = DialogoFila::Manejo;
    using R = DialogoFila::Regla;
    const QString ruc = texto::Trim(estado::RucNoDomic);
    // The lists are filled before the base class loads the row, because loading selects items by
    // code. Filling ends with no selection, so a new row starts without type, country or income
    // type, and the user has to choose them. If any step fails, the dialog does not open.
    if (!Resguarda([this] {
            CargaComboPais(*cboPais, "976", "*", 40, 1, false);
            llenado::AnchoListaCombo(this, *cboPais, 40);
            llenado::LlenaListaParam(*CboTipDocND, "605", 44, 1);
            llenado::AnchoListaCombo(this, *CboTipDocND, 40);
            AnchoDeItems(CboTipDocND);
            direccion->Llena();
            llenado::LlenaComboParamLike(*cboTipoRenta, "604", "*", 100, 1, 0, 1);
            llenado::AnchoListaCombo(this, *cboTipoRenta, 100);
            for (ListaDesplegable* l : {CboTipDocND, cboPais, cboTipoRenta}) l->setListIndex(-1);
        }))
        return false;

    DialogoFila::Descripcion d;
    d.base = &Base();
    d.tabla = QStringLiteral("TMPFKZANODOMIC");
    d.clave = detalles::Duenos(ruc);
    d.clave.pon(QStringLiteral("semana"), 0);
    // Only a modification knows which row it is about. The two codes are padded to two digits, "1"
    // to "01", the same form seleccionaCodigo looks for in the lists; for an addition these three
    // columns come from the controls.
    if (Contexto.Accion == 1) {
        d.clave.pon(QStringLiteral("tipo_doc"), ConCeros(estado::TipoDocNoDomic, 2));
        d.clave.pon(QStringLiteral("nro_doc"), estado::NroDocNoDomic);
        d.clave.pon(QStringLiteral("tip_renta"), ConCeros(estado::TipRentaNoDomic, 2));
    }
    // The address block is created without its location part, so no control supplies this column
    // and the constant fills it.
    d.fijos.pon(QStringLiteral("cod_ubigeo"), QStringLiteral("000000"));

    // Builds the field of a list that stores a code: lee cuts the code out of the item's text and
    // pon selects the item by code, with a null column leaving the list unselected. The group is
    // kept as a bare pointer and used later, at load time, so it must be a string literal or
    // something that lives as long as the dialog.
    auto lista = [this](ListaDesplegable* l, const char* columna, int largo, const char* grupo,
                        bool clave) {
        return DialogoFila::Campo{.control = l,
                                  .columna = QString::fromLatin1(columna),
                                  .sucio = S::Nunca,
                                  .esClave = clave,
                                  .lee = [l, largo]() -> QVariant { return Codigo(l, largo); },
                                  .pon =
                                      [this, l, largo, grupo](const QVariant& v) {
                                          seleccionaCodigo(*l,
                                                           v.isNull() ? QString() : v.toString(),
                                                           largo, QString::fromLatin1(grupo));
                                      }};
    };
    // Loaded in this order: each list before the box its click empties.
    d.campos.push_back(lista(CboTipDocND, "tipo_doc", 2, "605", true));
    d.campos.push_back({.control = txtNumDocND,
                        .columna = QStringLiteral("nro_doc"),
                        .codificacion = C::ComoEscrito,
                        .sucio = S::Nunca,
                        .manejo = M::Codigo,
                        .largo = 20,
                        .esClave = true});
    DialogoFila::Campo pais = lista(cboPais, "cod_pais", 4, "976", false);
    pais.pon = [this](const QVariant& v) {
        // The section's value of the row, as the launcher gave it.
        const QString c = !estado::CodPaisNoDomic.isEmpty() ? estado::CodPaisNoDomic
                          : v.isNull()                      ? QString()
                                                            : v.toString();
        seleccionaCodigo(*cboPais, c, 4, "976");
    };
    d.campos.push_back(std::move(pais));
    d.campos.push_back(lista(cboTipoRenta, "tip_renta", 2, "604", true));
    d.campos.push_back({.control = txtTasa,
                        .columna = QStringLiteral("mto_tasa"),
                        .codificacion = C::Recortado,
                        .sucio = S::Nunca});
    // Every key marks, Enter and refused keys included.
    d.campos.push_back({.control = txtSinRetencion,
                        .columna = QStringLiteral("mto_no_retencion"),
                        .sucio = S::TeclaYEnter,
                        .filtro =
                            [this](int k) {
                                Marca();
                                return Util().FiltraTecla(k);
                            },
                        .mascaraEdicion = QStringLiteral("###########0"),
                        .largoEdicion = 12,
                        .mascaraVista = QStringLiteral("###,###,###,##0"),
                        .largoVista = 15,
                        .lee = [this]() -> QVariant {
                            // An empty box is stored as "0" and any other text as plain digits, so
                            // "1,250,000" goes to the table as 1250000.
                            const QString m = monto();
                            return m.isEmpty()
                                       ? QStringLiteral("0")
                                       : texto::Format(QVariant(m), QStringLiteral("###########0"));
                        }});
    d.bloques.push_back(direccion->bloque());

    CajaTexto* nombre = (*direccion->txtValor)[kNombre];
    auto vacio = [](const QString& t) { return texto::Trim(t).isEmpty(); };
    // Each condition is true when the data is wrong, and the order is the one the user meets. The
    // rule without text or control leaves the verdict to the address block. Zero is tested before
    // the minimum so that it gets its own message. The minimum is strict: with a unit of 5000,
    // 15000 is refused and 15001 passes.
    d.reglas = {
        R{[=, this] { return vacio(CboTipDocND->Text()); }, u("Ingrese el tipo de documento."),
          CboTipDocND},
        R{[=, this] { return vacio(txtNumDocND->Text()); }, u("Ingrese el número de documento."),
          txtNumDocND},
        R{[=, this] { return cboTipoRenta->ListIndex() < 0; }, u("Ingrese el tipo de renta."),
          cboTipoRenta},
        R{[=, this] { return cboPais->ListIndex() < 0; }, u("Ingrese el País."), cboPais},
        R{[=] { return vacio(nombre->Text()); },
          u("Debe ingresar el Nombre o Razón Social del No Domiciliado"), nombre},
        R{[this] { return !ValidaDetPred(); }},
        R{[=, this] { return monto().isEmpty() || texto::Val(monto()) == 0; },
          u("Debe ingresar el importe del gasto"), txtSinRetencion},
        R{[this] { return !(texto::Val(monto()) > 3 * texto::Val(UITPeriodo)); },
          u("El importe del gasto debe ser mayor a 3 UIT."), txtSinRetencion},
    };

    auto& p = d.politica;
    p.accionAlta = 0;
    // The same test that completed the key above, so a row is loaded only when its type, number
    // and income type are known.
    p.cargaSi = [this] { return Contexto.Accion == 1; };
    p.textoDuplicado = u("Ya se registró el gasto.");
    p.cierraTrasAlta = true;
    p.textoSalida = u("¿Los datos han sido modificados, desea guardar los cambios?");
    p.botones = DialogoFila::Politica::Botones::Arreglo;
    p.captionAceptar = QStringLiteral("&Aceptar");
    p.captionSalir = QStringLiteral("&Salir");
    p.numeroControl = 7;
    p.reloj = false;
    p.ayuda = 1060;
    describe(std::move(d));

    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));

    auto& v = *direccion->txtValor;
    // Tab goes from the number to the amount and the two buttons, then through the name and
    // address, and reaches the three lists last. The buttons are part of the chain, so this has to
    // come after the call that places them.
    const QList<QWidget*> orden{txtNumDocND,    txtSinRetencion,
                                BotonAceptar(), BotonSalir(),
                                v[kNombre],     direccion->cbocasilla.at(107),
                                v[108],         direccion->cbocasilla.at(109),
                                v[110],         v[111],
                                v[114],         v[112],
                                v[113],         v[116],
                                v[115],         CboTipDocND,
                                cboPais,        cboTipoRenta};
    for (int i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);

    // The description must be complete before this call, which works from it. The tax unit can be
    // read afterwards, because it is needed only when the rules run.
    if (!RegistroFila::Form_Load()) return false;
    if (!Resguarda([this] { ObtieneUITPeriodo(); })) return false;
    if (Contexto.Accion == 1) CboTipDocND->setBackColor(controles::vbButtonFace);
    // The number is a key field and may be disabled for an existing row, so the focus is asked for
    // only when the box can take it.
    if (txtNumDocND->isEnabled()) txtNumDocND->setFocus();
    return true;
}

// Settles mto_tasa for each way of saving. A new row, or a save made while leaving, keeps the text
// of the hidden box, formatted, or an empty value when there is none; only an existing row saved
// with the accept button gets the fixed "0".
void frmNoDomic::AlGrabar(datos::Fila& fila) {
    // The rate box is never shown: "0" when the accept button rewrites a row.
    const QString tasa = texto::Trim(txtTasa->Text());
    if (!Agregando() && !PorSalida())
        fila.pon(QStringLiteral("mto_tasa"), QStringLiteral("0"));
    else
        fila.pon(
            QStringLiteral("mto_tasa"),
            tasa.isEmpty() ? QString() : texto::Format(QVariant(tasa), QStringLiteral("###0.#0")));
}

}  // namespace detalles
