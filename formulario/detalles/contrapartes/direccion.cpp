/*
 * Builds the address part of a detail dialog and ties it to that dialog's fields, rules, clearing
 * and duplicate check. The constructor creates the widgets, and bloque then describes them to the
 * dialog as fields with their columns, validation rules and a clearing step. Typed keys pass
 * through txtValor_KeyPress by way of the field filters, while choosing a zone or via type updates
 * its caption and sometimes its name box. The location code, its button and its description exist
 * only when the ubigeo option is set. That button exchanges values with the frmUbigeo window
 * through the shared variables in estado, so they must be set before the window opens and read
 * after it closes.
 */
#include "formulario/detalles/contrapartes/direccion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <memory>
#include <utility>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/marco/registro.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"
#include "formulario/shell/validaciones.h"
#include "formulario/shell/ventanas.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;
using controles::Etiqueta;
using controles::ListaDesplegable;

namespace {

// These indexes identify the boxes in txtValor and the two lists in cbocasilla. Their numeric
// order matters too: bloque gives 25 characters to any text field up to kNombreVia and 4 to those
// above it, the reference apart, so renumbering can change a length limit.
constexpr int kCodigo = 106, kZona = 107, kNombreZona = 108, kVia = 109, kNombreVia = 110,
              kNumero = 111, kKilometro = 112, kManzana = 113, kInterior = 114, kDepartamento = 115,
              kLote = 116, kReferencia = 117;

// The address's two type lists and their PARAM groups.
constexpr std::pair<int, const char*> kListas[] = {{kZona, "059"}, {kVia, "058"}};

// One table drives both the layout and the tab order of the short boxes in construye, so moving an
// entry moves both together. The fields declared in bloque come from a separate list that has to
// cover the same indexes.
struct Corto {
    int indice;
    const char* etiqueta;
    const char* columna;
};
// The short fields in their order on screen.
const Corto kCortos[] = {
    {kNumero, "Nro.", "numero"},          {kDepartamento, "Dpto.", "departamento"},
    {kInterior, "Interior:", "interior"}, {kKilometro, "Km.", "kilometro"},
    {kManzana, "Mza.", "manzana"},        {kLote, "Lote", "lote"}};

using texto::u;

}  // namespace

Direccion::Direccion(DialogoFila* dialogo, OpcionesDireccion opciones)
    : QObject(dialogo), dialogo_(dialogo), o_(std::move(opciones)) {
    // Runs in the body, once o_ holds the options, because construye decides from them whether the
    // ubigeo row exists and what the reference label says.
    construye();
}

// Creates the two frames as children of the dialog but adds neither to a layout of the dialog;
// placing them is left to whoever owns that layout. The boxes go into txtValor under their index,
// which is how the rest of the class finds them.
void Direccion::construye() {
    txtValor = new controles::ArregloCajas(QStringLiteral("txtValor"), this);
    // Without this option there is no box at kCodigo, no button and no description label, so other
    // code must test o_.ubigeo or the pointer before touching them.
    if (o_.ubigeo) {
        fraUbigeo = new controles::Marco(QString(), dialogo_);
        fraUbigeo->setObjectName(QStringLiteral("fraUbigeo"));
        auto* l = new QGridLayout(fraUbigeo);
        cmdUbigeo = new controles::BotonComando(QStringLiteral("&Ubigeo"), fraUbigeo);
        cmdUbigeo->setObjectName(QStringLiteral("cmdUbigeo"));
        CajaTexto* codigo = txtValor->agrega(kCodigo, fraUbigeo);
        codigo->setFixedWidth(codigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) +
                              12);
        lblDesUbi = disposicion::Rotulo(QString(), fraUbigeo, QStringLiteral("lblDesUbi"));
        lblDesUbi->setMinimumWidth(lblDesUbi->fontMetrics().horizontalAdvance(QString(50, 'X')));
        l->addWidget(disposicion::Rotulo(u("Departamento  -   Provincia   -   Distrito"), fraUbigeo,
                                         QStringLiteral("lblUbigeo")),
                     0, 2);
        l->addWidget(cmdUbigeo, 1, 0);
        l->addWidget(codigo, 1, 1);
        l->addWidget(lblDesUbi, 1, 2);
        l->setColumnStretch(2, 1);
        connect(cmdUbigeo, &controles::BotonComando::clicked, this, [this] { cmdUbigeo_Click(); });
        connect(codigo, &CajaTexto::LostFocus, this, [this] { txtValor_LostFocus(kCodigo); });
    }

    fraDireccion = new controles::Marco(QString(), dialogo_);
    fraDireccion->setObjectName(QStringLiteral("fraDireccion"));
    auto* g = new QGridLayout(fraDireccion);
    const struct {
        int lista, nombre;
        const char *cod, *tipo, *nom, *lbl;
    } filas[] = {
        {kZona, kNombreZona, "Cod. Zona:", "Tipo de Zona:", "Nombre de Zona:", "lblTipZon"},
        {kVia, kNombreVia, "Cod. Vía:", "Tipo de Vía:", "Nombre de Vía:", "LblTipVia"},
    };
    // Carries the grid row through the whole method: the zone takes row 0, the via row 1, the
    // short fields row 2 and the reference row 3. The later rows rely on the increments made
    // before them.
    int fila = 0;
    for (const auto& f : filas) {
        auto* lista = new ListaDesplegable(fraDireccion, QString("cbocasilla(%1)").arg(f.lista));
        cbocasilla[f.lista] = lista;
        // Wide enough for the code; once filled, for its longest entry.
        lista->setMinimumWidth(lista->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) +
                               28);
        auto* desc = disposicion::Rotulo(QString(), fraDireccion, QString::fromUtf8(f.lbl));
        desc->setMinimumWidth(desc->fontMetrics().horizontalAdvance(QString(18, 'X')));
        CajaTexto* nombre = txtValor->agrega(f.nombre, fraDireccion);
        nombre->setMaxLength(25);
        g->addWidget(disposicion::Rotulo(QString::fromUtf8(f.cod), fraDireccion,
                                         QString("lblCod(%1)").arg(f.lista)),
                     fila, 0);
        g->addWidget(lista, fila, 1);
        g->addWidget(disposicion::Rotulo(QString::fromUtf8(f.tipo), fraDireccion,
                                         QString("lblTipo(%1)").arg(f.lista)),
                     fila, 2);
        g->addWidget(desc, fila, 3);
        g->addWidget(disposicion::Rotulo(QString::fromUtf8(f.nom), fraDireccion,
                                         QString("lblNombre(%1)").arg(f.lista)),
                     fila, 4);
        g->addWidget(nombre, fila, 5);
        if (f.lista == kZona)
            lblTipZon = desc;
        else
            LblTipVia = desc;
        // The handler outlives this loop and the local table, so it keeps its own copy of the
        // index rather than a reference to f.
        const int indice = f.lista;
        connect(lista, &ListaDesplegable::Click, this,
                [this, indice] { cbocasilla_Click(indice); });
        ++fila;
    }
    g->setColumnStretch(5, 1);

    Frame21 = new controles::Marco(QString(), fraDireccion);
    Frame21->setObjectName(QStringLiteral("Frame21"));
    auto* cortos = new QHBoxLayout(Frame21);
    for (const Corto& c : kCortos) {
        cortos->addWidget(disposicion::Rotulo(QString::fromUtf8(c.etiqueta), Frame21,
                                              QString("lblCorto(%1)").arg(c.indice)));
        CajaTexto* caja = txtValor->agrega(c.indice, Frame21);
        caja->setMaxLength(4);
        // Wide enough for four of a wide letter, matching the four characters the box accepts,
        // plus room for the border.
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);
        cortos->addWidget(caja);
    }
    cortos->addStretch();
    g->addWidget(Frame21, fila++, 0, 1, 6);
    auto* refLayout = new QHBoxLayout;
    refLayout->addWidget(
        disposicion::Rotulo(o_.etiquetaReferencia, fraDireccion, QStringLiteral("lblReferencia")));
    CajaTexto* referencia = txtValor->agrega(kReferencia, fraDireccion);
    referencia->setMaxLength(40);
    refLayout->addWidget(referencia, 1);
    g->addLayout(refLayout, fila, 0, 1, 6);

    // Tab order: the code row, the zone row, the via row, the short fields,
    // the reference.
    QList<QWidget*> orden;
    // The button and code box join the chain only when they were created; a null entry here would
    // reach setTabOrder below.
    if (o_.ubigeo) orden << cmdUbigeo << (*txtValor)[kCodigo];
    orden << cbocasilla[kZona] << (*txtValor)[kNombreZona] << cbocasilla[kVia]
          << (*txtValor)[kNombreVia];
    for (const Corto& c : kCortos) orden << (*txtValor)[c.indice];
    orden << referencia;
    // setTabOrder links two widgets at a time, so the chain is made from consecutive pairs,
    // starting at the second entry.
    for (int i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
    for (const auto& [n, caja] : txtValor->elementos()) caja->setBackColor(controles::vbWhite);
}

// Fills both lists at once, in contrast to limpiaResto, which puts the reading off until a list is
// needed.
void Direccion::Llena() {
    for (const auto& [indice, grupo] : kListas) llena(*cbocasilla[indice], grupo);
}

// Shared by the immediate fill in Llena and the deferred one in limpiaResto. The widths are
// adjusted in either case, even when the items are kept.
void Direccion::llena(ListaDesplegable& l, const char* grupo) {
    // LlenaComboParamFiltro's items: an empty one, then the group's.
    QStringList items{QString()};
    items << parametros::ItemsParamFiltro(BaseDe(*dialogo_), dialogo_->Util(),
                                          QString::fromLatin1(grupo), QStringLiteral("*"), 1, 30, 0,
                                          0, 2);
    // The items a clearing left stand when they are the same (none chosen).
    if (!l.TieneItems(items)) {
        l.Clear();
        l.AddItems(items);
    }
    llenado::AjustaAnchoCombo(dialogo_, l);
    llenado::AnchoListaCombo(dialogo_, l, 40);
}

QString Direccion::texto(int indice) const { return (*txtValor)[indice]->Text(); }

// True while the dialog itself is clearing or loading, which lets cbocasilla_Click tell a user's
// choice from a change made by the program.
bool Direccion::callado() const { return dialogo_->Limpiando() || dialogo_->Cargando(); }

// Sets what the text fields have in common: the value is taken as written and never marks the
// dialog as changed. The length is left to bloque, which also replaces the setter of the location
// code.
void Direccion::pide(DialogoFila::Campo& c, int indice, const QString& columna) const {
    c.control = (*txtValor)[indice];
    c.columna = columna;
    c.codificacion = DialogoFila::Codificacion::ComoEscrito;
    c.sucio = DialogoFila::Sucio::Nunca;
    // The key arrives by value, txtValor_KeyPress alters the copy through its reference parameter,
    // and the altered copy is the answer, 0 meaning the key is dropped. The cast is needed because
    // this method is const and the handler is not.
    c.filtro = [this, indice](int k) {
        const_cast<Direccion*>(this)->txtValor_KeyPress(indice, k);
        return k;
    };
    c.pon = [caja = (*txtValor)[indice]](const QVariant& v) {
        caja->setText(v.isNull() ? QString() : v.toString());
    };
}

// A null value leaves nothing chosen. Otherwise the code is compared with the trimmed first two
// characters of the items, so a stored \"3\" matches an item that begins with \"3 \".
void Direccion::ponLista(int indice, const QVariant& valor) {
    ListaDesplegable& l = *cbocasilla[indice];
    const QString codigo = valor.isNull() ? QString() : texto::Trim(valor.toString());
    if (valor.isNull()) return l.setListIndex(-1);
    // A blank code counts as found from the start, which skips the search and keeps a blank item
    // from being appended below.
    bool esta = codigo.isEmpty();
    for (int i = 0; i < l.ListCount() && !esta; ++i)
        esta = texto::Trim(texto::Left(l.List(i), 2)) == codigo;
    // A stored code the list lacks stays what it was on the next save,
    // rather than becoming the list's last item.
    if (!esta)
        l.AddItem(
            texto::Left(codigo + QStringLiteral("  "), 2) + QStringLiteral("     ") +
            parametros::DescParam(BaseDe(*dialogo_), indice == kZona ? "059" : "058", codigo, 30, 1)
                .trimmed());
    // Comes after any append, so a code the list lacked can now be selected. The appended item has
    // two characters of code and five spaces, which puts its description at the eighth character,
    // where cbocasilla_Click reads it.
    llenado::SeleccionaCombo(l, codigo, 2);
}

// Gathers the fields, rules and clearing step for the dialog. A rule's function returns true when
// the entry is wrong; the text and control beside it belong to that failure. The closures read the
// widgets when they are called, not when the block is built.
DialogoFila::Bloque Direccion::bloque() {
    DialogoFila::Bloque b;
    if (o_.ubigeo) {
        DialogoFila::Campo c;
        pide(c, kCodigo, QStringLiteral("cod_ubigeo"));
        // Replaces the setter given by pide, so it must follow that call. Loading a code this way
        // also shows its description, which the plain setter would leave out of step.
        c.pon = [this](const QVariant& v) {
            const QString codigo = v.isNull() ? QString() : v.toString();
            (*txtValor)[kCodigo]->setText(codigo);
            lblDesUbi->setCaption(parametros::DescUbigeo(BaseDe(*dialogo_), codigo));
        };
        b.campos.push_back(std::move(c));
    }
    for (const auto& [indice, columna] :
         {std::pair{kZona, "tip_zona"}, std::pair{kVia, "tip_via"}}) {
        DialogoFila::Campo c;
        c.control = cbocasilla[indice];
        c.columna = QString::fromLatin1(columna);
        c.sucio = DialogoFila::Sucio::Nunca;
        // Only the code at the head of the item is stored, not its description: an item starting
        // with \"3 \" gives \"3\".
        c.lee = [l = cbocasilla[indice]]() -> QVariant {
            return texto::Trim(texto::Left(l->Text(), 2));
        };
        c.pon = [this, i = indice](const QVariant& v) { ponLista(i, v); };
        b.campos.push_back(std::move(c));
    }
    const std::pair<int, const char*> cajas[] = {
        {kNombreZona, "des_zona"},       {kNombreVia, "des_via"}, {kNumero, "numero"},
        {kKilometro, "kilometro"},       {kManzana, "manzana"},   {kInterior, "interior"},
        {kDepartamento, "departamento"}, {kLote, "lote"},         {kReferencia, "referencia"}};
    for (const auto& [indice, columna] : cajas) {
        DialogoFila::Campo c;
        pide(c, indice, QString::fromLatin1(columna));
        // The reference is tested first because its index, 117, would otherwise fall into the last
        // case and get 4. Indexes 108 and 110 get 25, and 111 to 116 get 4, the same limits
        // construye sets on the boxes.
        c.largo = indice == kReferencia ? 40 : indice <= kNombreVia ? 25 : 4;
        b.campos.push_back(std::move(c));
    }

    using R = DialogoFila::Regla;
    // Text made only of spaces counts as empty. The rules capture these helpers by value because
    // they outlive this call, both in the returned block and in reglas_; a reference would dangle.
    auto vacio = [this](int i) { return texto::Trim(texto(i)).isEmpty(); };
    auto sinTipo = [this](int i) { return texto::Trim(cbocasilla[i]->Text()).isEmpty(); };
    if (o_.ubigeo) {
        b.reglas.push_back(
            R{[=] { return vacio(kCodigo); }, u("Ingrese el ubigeo del predio."), cmdUbigeo});
        b.reglas.push_back(R{[this] {
                                 return parametros::DescParam(BaseDe(*dialogo_), "001",
                                                              texto::Trim(texto(kCodigo)), 20, 1)
                                     .trimmed()
                                     .isEmpty();
                             },
                             u("El ubigeo del predio no existe."), cmdUbigeo});
    }
    // This rule and the next three require a type and its name to go together, for the zone and
    // for the via: either one alone fails.
    b.reglas.push_back(R{[=] { return !sinTipo(kZona) && vacio(kNombreZona); },
                         u("Ingrese el nombre de la zona."), (*txtValor)[kNombreZona]});
    b.reglas.push_back(
        R{[=] { return sinTipo(kZona) && !vacio(kNombreZona); }, u("Debe ingresar la zona.")});
    b.reglas.push_back(R{[=] { return !sinTipo(kVia) && vacio(kNombreVia); },
                         u("Ingrese el nombre de  la vía."), (*txtValor)[kNombreVia]});
    b.reglas.push_back(R{[=] { return sinTipo(kVia) && !vacio(kNombreVia); },
                         u("Debe ingresar el tipo de vía."), cbocasilla[kVia]});
    // With the pairing rules above, this means at least one complete pair, zone or via, is needed.
    b.reglas.push_back(R{[=] { return sinTipo(kZona) && sinTipo(kVia); },
                         u("Debe ingresar la zona y/o  la vía."), cbocasilla[kZona]});
    // One of the three is enough. Interior, department and lot do not count, since they do not
    // place the address by themselves.
    b.reglas.push_back(R{[=] { return vacio(kNumero) && vacio(kKilometro) && vacio(kManzana); },
                         o_.ubigeo ? u("Ingrese el Número o  el kilómetro o la manzana")
                                   : u("Ingrese el Número o  el kilómetro o la manzana "),
                         (*txtValor)[kNumero]});
    // The text depends on what ValidaDireccion finds, so the rule shows it itself, with the
    // option's suffix, and then reports failure with an empty message of its own.
    b.reglas.push_back(R{[this] {
                             const QString m = comunes::ValidaDireccion(
                                 texto(kNumero), texto(kKilometro), texto(kManzana),
                                 texto(kInterior), texto(kDepartamento), texto(kLote),
                                 texto(kReferencia));
                             if (m.isEmpty()) return false;
                             dialogo_->MuestraFalla(m + o_.sufijoDireccion);
                             return true;
                         },
                         QString()});
    b.reglas.push_back(R{[this] { return texto::Trim(texto(kNumero)) == QLatin1String("0"); },
                         u("Debe ingresar número distinto de 0"), (*txtValor)[kNumero]});
    if (o_.ubigeo && o_.repetido)
        b.reglas.push_back(R{[this] {
                                 // An address not found elsewhere passes without a question. For a
                                 // repeated one, answering Yes gives false and lets the entry
                                 // through, while No gives true and fails the rule.
                                 if (!DomRepetido(ClaveDireccion())) return false;
                                 return mensajes::MsgBox(
                                            u("Ya ingresó este predio, desea ingresar predio "
                                              "con la misma dirección?"),
                                            mensajes::vbYesNo + mensajes::vbQuestion +
                                                mensajes::vbDefaultButton1,
                                            dialogo_->windowTitle()) == mensajes::vbNo;
                             },
                             QString()});
    // the boxes are the block's fields, emptied already
    b.limpia = [this] { limpiaResto(); };
    return b;
}

// Applies the same rules as the block outside the dialog's own use of it. Keeping them is sound
// because they look up the current texts each time they run.
bool Direccion::ValidaDetPred() {
    // The rules depend on the options alone: made once.
    if (reglas_.empty()) reglas_ = bloque().reglas;
    return dialogo_->ValidaReglas(reglas_);
}

// Joins the parts without separators, in the order esquema::expresionDireccion must also follow,
// since DomRepetido compares the two. Zone type \"02\", no via, zone name \"LIMA\" and number
// \"12\" give \"02LIMA12\", preceded by the location code if there is one. The reference is left
// out, so addresses that differ only there count as the same.
QString Direccion::ClaveDireccion() const {
    QString k;
    if (o_.ubigeo) k += texto::Trim(texto(kCodigo));
    k += texto::Left(cbocasilla.at(kZona)->Text(), 2) + texto::Left(cbocasilla.at(kVia)->Text(), 2);
    for (int i :
         {kNombreZona, kNombreVia, kNumero, kKilometro, kManzana, kInterior, kDepartamento, kLote})
        k += texto::Trim(texto(i));
    return k;
}

bool Direccion::DomRepetido(const QString& direccion) const {
    // A look-up of the whole address (the rentals' table has an index on
    // it), compared as bytes, so case counts; the sum of the parts' lengths
    // must agree too.
    if (sqlRepetido_.isEmpty()) {
        QStringList largos;
        // In SQL the length of a null is null, and so is any sum containing it; coalesce keeps a
        // row with one empty part from dropping out of the comparison.
        for (const QString& c : esquema::partesDireccion())
            largos << "coalesce(length(" + esquema::ident(c) + "), 0)";
        // Built once, because the table and the parts do not change during the object's life. IS
        // NOT leaves out the row with the bound correlative, so an address being edited does not
        // match itself, and it still admits rows whose correlative is null, which an ordinary
        // inequality would lose.
        sqlRepetido_ = "SELECT 1 FROM " + esquema::ident(o_.tabla) + " WHERE " +
                       esquema::ident(QStringLiteral("correl_pred")) + " IS NOT ?1 AND " +
                       largos.join(" + ") + " = ?2 AND " + esquema::expresionDireccion() +
                       " = ?3 COLLATE BINARY LIMIT 1";
    }
    const QString& sql = sqlRepetido_;
    const QString correl = o_.correlativo ? o_.correlativo() : QString();
    // SQL's length counts whole characters while QString's size counts UTF-16 units, so the text
    // is converted to UCS-4 before counting. A character outside the basic plane would otherwise
    // count 2 here and 1 in the query.
    return BaseDe(*dialogo_).hayFilas(
        sql, {qlonglong(texto::Val(correl)), qlonglong(direccion.toUcs4().size()), direccion});
}

// For clearing the address on its own: it empties the boxes first, a step the dialog does itself
// when it clears through the block.
void Direccion::Limpia() {
    for (const auto& [n, caja] : txtValor->elementos()) caja->setText(QString());
    limpiaResto();
}

void Direccion::limpiaResto() {
    // The label is absent without the ubigeo option, whereas the two type captions below always
    // exist.
    if (lblDesUbi) lblDesUbi->setCaption(QString());
    lblTipZon->setCaption(QString());
    LblTipVia->setCaption(QString());
    // Filled again as at load, nothing chosen; the items are read when the
    // list is next needed (an asset's rental never needs them).
    for (const auto& [indice, par] : kListas) {
        ListaDesplegable& l = *cbocasilla[indice];
        // a copy: clang before 16 cannot capture a structured binding
        const char* grupo = par;
        if (l.LlenadoPendiente()) continue;  // unread since the last clearing
        // A choice left goes without a Click, as the refill's emptying did.
        if (l.ListIndex() >= 0) l.Clear();
        // read by a handler or an event: a failed read is reported there
        l.LlenaAlLeer([this, grupo](ListaDesplegable& lista) {
            dialogo_->Resguarda([&] { llena(lista, grupo); });
        });
    }
    // These are shared with the frmUbigeo window rather than owned by this object, so clearing
    // them keeps the previous address's location from lingering there.
    estado::UbigeoCodigo.clear();
    estado::UbigeoDescripcion.clear();
}

// Keeps the type caption, and for a blank type the name box, in step with the chosen item. It runs
// for changes made by the program too, which is why the move to the next control is guarded at the
// end.
void Direccion::cbocasilla_Click(int Index) {
    ListaDesplegable* l = cbocasilla.at(Index);
    Etiqueta* etiquetaTipo = Index == kZona ? lblTipZon : LblTipVia;
    const QString item = l->Text();
    // Code 12 shows no caption but leaves the name alone, unlike a blank item, which empties the
    // name as well. Other items show their text from the eighth character, past the code and the
    // spaces.
    if (texto::Left(item, 2) == QLatin1String("12")) {
        etiquetaTipo->setCaption(QString());
    } else if (texto::Trim(item).isEmpty()) {
        etiquetaTipo->setCaption(QString());
        (*txtValor)[Index == kZona ? kNombreZona : kNombreVia]->setText(QString());
    } else {
        etiquetaTipo->setCaption(texto::Mid(item, 8));
    }
    // Only a choice of the user moves on: a Tab sent while the dialog fills
    // itself would land in whatever window has the focus.
    if (!callado()) comunes::EnviaTab(QStringLiteral("TAB"));
}

// KeyAscii is both input and answer: a handler may replace the key or set it to 0 to drop it.
// Enter, 13, sends a Tab so the user can move through the boxes with it.
void Direccion::txtValor_KeyPress(int Index, int& KeyAscii) {
    const utilitario::Utilitario& util = dialogo_->Util();
    auto mayuscula = [&] {
        if (KeyAscii > 0) KeyAscii = QChar(KeyAscii).toUpper().unicode();
    };
    switch (Index) {
        case kCodigo:
            mayuscula();
            // The filter's result is used only as a yes or no here; an accepted key stays as
            // uppercased. Enter is handled inside the refusal, so it moves on only if the filter
            // turns it down.
            if (util.FiltraTecla(KeyAscii) == 0) {
                if (KeyAscii == 13) comunes::EnviaTab(QStringLiteral("TAB"));
                KeyAscii = 0;
            }
            return;
        case kNumero: {
            if (KeyAscii == 13) comunes::EnviaTab(QStringLiteral("TAB"));
            // any other letter, and Ñ, as its plain letters A to Z
            KeyAscii = texto::LetraLlana(KeyAscii, false);
            // Letters have already been reduced to plain ones at this point; the range test below
            // would refuse an accented letter. Backspace, 8, must be let through explicitly or the
            // user could not delete.
            mayuscula();
            const QChar c(KeyAscii);
            const bool pasa = KeyAscii == ' ' || KeyAscii == 8 || (c >= 'A' && c <= 'Z') ||
                              (c >= '0' && c <= '9');
            if (!pasa) KeyAscii = 0;
            return;
        }
        case kKilometro:
            if (KeyAscii == 13) comunes::EnviaTab(QStringLiteral("TAB"));
            mayuscula();
            KeyAscii = util.FiltraTecla(KeyAscii, true);
            // Looks at the text before this key is added: with \"12\" in the box a point passes,
            // with \"12.5\" a second one is dropped.
            if (KeyAscii == '.' && texto(kKilometro).contains(QLatin1Char('.'))) KeyAscii = 0;
            return;
        default:
            // Returns with the key still 13, where the number box's filter turns Enter into 0.
            if (KeyAscii == 13) {
                comunes::EnviaTab(QStringLiteral("TAB"));
                return;
            }
            mayuscula();
            if (util.FiltraTeclaCorreo(KeyAscii) == 0) KeyAscii = 0;
            return;
    }
}

void Direccion::txtValor_LostFocus(int Index) {
    if (Index != kCodigo) return;
    const QString codigo = texto::Trim(texto(kCodigo));
    // The length is tested first, so a code such as \"12345\" is never looked up. An unknown code
    // only blanks the description; the text stays in the box for the rules to judge.
    const bool existe =
        codigo.size() == 6 &&
        !parametros::DescParam(BaseDe(*dialogo_), "001", codigo, 20, 1).trimmed().isEmpty();
    lblDesUbi->setCaption(existe ? parametros::DescUbigeo(BaseDe(*dialogo_), codigo) : QString());
}

void Direccion::cmdUbigeo_Click() {
    dialogo_->Resguarda([this] {
        // The current values are handed over before the window opens, so if it leaves them
        // untouched the same code and description come back below.
        estado::UbigeoCodigo = texto(kCodigo);
        estado::UbigeoDescripcion = lblDesUbi->Caption();
        estado::UbigeoDireccion = true;
        // Owned by this block, so the window is destroyed on leaving it, after the chosen values
        // have been copied. If it cannot be created, the box and label stay as they were.
        std::unique_ptr<controles::Ventana> picker(ventanas::Crea(QStringLiteral("frmUbigeo")));
        if (!picker) return;
        ventanas::MuestraModal(picker.get());
        (*txtValor)[kCodigo]->setText(estado::UbigeoCodigo);
        // Set directly, because the description is otherwise refreshed only when the code box
        // loses the focus or a record is loaded.
        lblDesUbi->setCaption(estado::UbigeoDescripcion);
    });
}

}  // namespace detalles
