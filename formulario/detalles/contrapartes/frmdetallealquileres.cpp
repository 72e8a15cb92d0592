/*
 * Builds the dialog for one rental and describes its row: the lessor's document, the annual rent
 * and either an asset with its identification or a property's address. The constructor only
 * creates the controls; columns, key and checks are put together in Form_Load, once the opener's
 * values are in and the lists are filled. The kind chosen in optbien steers the rest: its click
 * fills the asset list and shows either the asset frame or the two address frames, and the asset
 * then decides how the identification is labelled and sized. CorrelPredio is shared state, read by
 * the row's key and by the address, and moved on after an add.
 */
#include "formulario/detalles/contrapartes/frmdetallealquileres.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/contrapartes/direccion.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/marco/documento.h"
#include "formulario/shell/llenado.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;
using controles::Etiqueta;
using controles::ListaDesplegable;

namespace {

using texto::u;

constexpr int kAnchoCorto = 1695, kAnchoLargo = 6000;  // twips

// The identification's label, length and width by kind and asset code.
struct Identificacion {
    // Points at a string literal, so the struct can be returned by value with nothing to free. The
    // caller passes it through u() before showing it.
    const char* etiqueta;
    int largo, ancho;
};
// A code means something only together with its kind: code 1 is a plate of 7 characters under kind
// 1, but a registry entry of 50 under kind 3. Any pair not listed falls to the last line: no
// label, 50 characters, the short box.
Identificacion IdentificacionDe(int tipo, int codigo) {
    if (tipo == 1) {
        if (codigo == 1) return {"Número de Placa", 7, kAnchoCorto};
        if (codigo == 2 || codigo == 3) return {"Matrícula", 10, kAnchoCorto};
        if (codigo == 4) return {"", 50, kAnchoLargo};
    } else if (tipo == 3) {
        if (codigo == 1) return {"Partida Registral", 50, kAnchoLargo};
        if (codigo == 2) return {"", 50, kAnchoCorto};
    }
    return {"", 50, kAnchoCorto};
}

}  // namespace

frmDetalleAlquileres::frmDetalleAlquileres(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetalleAlquileres"));
    setWindowTitle(u("Registro de Detalle de Alquileres"));
    construye();
}

// The base goes first because Entrada is not handed `valores`. An empty NroDoc afterwards means a
// new row: Form_Load then leaves the correlative and the document out of the key, and cargaSi asks
// for no load.
void frmDetalleAlquileres::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    CorrelPredio = Entrada(QStringLiteral("CorrelPredio"));
    TipoDoc = Entrada(QStringLiteral("TipoDoc"));
    NroDoc = Entrada(QStringLiteral("NroDoc"));
}

void frmDetalleAlquileres::construye() {
    auto* raiz = new QVBoxLayout(this);

    fraDocumento = new controles::Marco(
        u("Documento de identidad de la persona que le alquila el bien :"), this);
    fraDocumento->setObjectName(QStringLiteral("fraDocumento"));
    auto* gd = new QGridLayout(fraDocumento);
    const disposicion::PiezasDocumento d =
        disposicion::FilaDocumento(gd, 0, fraDocumento,
                                   {.lista = "CmbTipDoc245",
                                    .textoTipo = u("Tipo y número de documento: "),
                                    // beside its list the row was wider than
                                    // a small screen under a large font
                                    .tipoEncima = true,
                                    .anchoLista = 0,
                                    .anchoNombre = 0,
                                    .anchoNumero = 0});
    CmbTipDoc245 = d.lista;
    txtDescDoc = d.nombre;
    txtNumDoc = d.numero;
    // Widths are measured in characters of the control's own font, so they grow with it; a width
    // in pixels would cut the text under a large font.
    CmbTipDoc245->setMinimumWidth(CmbTipDoc245->fontMetrics().horizontalAdvance(QString(24, 'X')));
    txtDescDoc->setMinimumWidth(txtDescDoc->fontMetrics().horizontalAdvance(QString(34, 'X')));
    txtNumDoc->setBackColor(controles::vbWhite);
    gd->setColumnStretch(2, 1);
    raiz->addWidget(fraDocumento);

    auto* monto = new QHBoxLayout;
    txtMontoAnual = new CajaTexto(this, QStringLiteral("txtMontoAnual"));
    txtMontoAnual->setAlignment(Qt::AlignRight);
    txtMontoAnual->setBackColor(controles::vbWhite);
    // Room for twelve digits, the same 12 that descripcion_ sets as the field's length; change
    // both together.
    txtMontoAnual->setFixedWidth(
        txtMontoAnual->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")) + 16);
    monto->addWidget(disposicion::Rotulo(u("Monto  anual del alquiler (S/) :"), this,
                                         QStringLiteral("lblMonto")));
    monto->addWidget(txtMontoAnual);
    monto->addStretch();
    raiz->addLayout(monto);

    Frame2 = new controles::Marco(u("¿Que tipo de bien ha alquilado?"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* lo = new QHBoxLayout(Frame2);
    // The indices 1, 2 and 3 are the very values stored in tip_bien, and the code tests them as
    // numbers (2 is the property, 1 and 3 take an asset). Renumbering them would change the
    // meaning of stored rows.
    optbien = new controles::FamiliaOpciones(QStringLiteral("optbien"), this);
    lo->addWidget(optbien->agrega(1, u("Bien Mueble"), Frame2));
    lo->addWidget(optbien->agrega(2, u("Bien Inmueble (Predios)"), Frame2));
    lo->addWidget(optbien->agrega(3, u("Bien Inmueble distinto de predios"), Frame2));
    lo->addStretch();
    raiz->addWidget(Frame2);
    connect(optbien, &controles::FamiliaOpciones::Click, this,
            [this](int Index) { optbien_Click(Index); });

    frmBien = new controles::Marco(u("Seleccione el bien"), this);
    frmBien->setObjectName(QStringLiteral("frmBien"));
    auto* gb = new QGridLayout(frmBien);
    cboMueble = new ListaDesplegable(frmBien, QStringLiteral("cboMueble"));
    cboMueble->setMinimumWidth(cboMueble->fontMetrics().horizontalAdvance(QString(24, 'X')));
    lblDes = disposicion::Rotulo(QString(), frmBien, QStringLiteral("lblDes"));
    lblDes->setMinimumWidth(lblDes->fontMetrics().horizontalAdvance(QString(20, 'X')));
    lblEtiqueta = disposicion::Rotulo(QString(), frmBien, QStringLiteral("lblEtiqueta"));
    // Sized for the label with the most letters that IdentificacionDe gives, so that txtDes stays
    // in place when the label changes from one asset to another.
    lblEtiqueta->setMinimumWidth(
        lblEtiqueta->fontMetrics().horizontalAdvance(u("Partida Registral")) + 8);
    txtDes = new CajaTexto(frmBien, QStringLiteral("txtDes"));
    txtDes->setBackColor(controles::vbWhite);
    txtDes->setFixedWidth(controles::TwipsAPixeles(kAnchoCorto));
    txtDes->setVisible(false);
    gb->addWidget(cboMueble, 0, 0);
    gb->addWidget(lblDes, 0, 1, 1, 2);
    gb->addWidget(lblEtiqueta, 1, 0);
    gb->addWidget(txtDes, 1, 1, Qt::AlignLeft);
    gb->setColumnStretch(2, 1);
    raiz->addWidget(frmBien);
    connect(cboMueble, &ListaDesplegable::Click, this, [this] { cboMueble_Click(); });

    // The correlative is passed as a function and not as a value: CorrelPredio is still empty
    // while the constructor runs, and it changes again after each add.
    direccion = new Direccion(this, {.correlativo = [this] { return CorrelPredio; }});
    raiz->addWidget(direccion->fraUbigeo);
    raiz->addWidget(direccion->fraDireccion);

    documento = new Documento(this, CmbTipDoc245, txtNumDoc, txtDescDoc,
                              {.posicionUso = 89, .blanco = false, .anchoLista = 40});

    // Only the first stretch of the tab order; Form_Load carries it on to the buttons.
    disposicion::OrdenTab({CmbTipDoc245, txtNumDoc, txtMontoAnual, (*optbien)[1], (*optbien)[2],
                           (*optbien)[3], cboMueble, txtDes, direccion->cmdUbigeo});
    // With SetFixedSize the dialog follows the layout's size hint and the user can't resize it.
    // This is what makes it shrink or grow when a frame is hidden or shown.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    // No kind is marked yet, so neither the asset nor the address is offered; optbien_Click shows
    // the one that applies.
    frmBien->setVisible(false);
    direccion->fraUbigeo->setVisible(false);
    direccion->fraDireccion->setVisible(false);
    redimensiona();
}

// The lambdas below are kept in the description and run later, so they read the controls and
// CorrelPredio as they are at that moment, not as they were when described.
DialogoFila::Descripcion frmDetalleAlquileres::descripcion_() {
    DialogoFila::Descripcion d;
    d.base = &Base();
    d.tabla = QStringLiteral("TMPFKZAALQUILER");

    // The correlative is part of the key: the opener's when modifying, the
    // table's next one when adding (taken again after each add).
    DialogoFila::Campo correl;
    correl.columna = QStringLiteral("correl_pred");
    correl.sucio = DialogoFila::Sucio::Nunca;
    correl.esClave = true;
    correl.lee = [this]() -> QVariant { return qlonglong(texto::Val(CorrelPredio)); };
    // Nothing to put: the number comes from the opener or from TrasAlta, and a loaded row must not
    // replace it.
    correl.pon = [](const QVariant&) {};
    d.campos.push_back(std::move(correl));

    DialogoFila::Campo monto;
    monto.control = txtMontoAnual;
    monto.columna = QStringLiteral("mto_alquiler");
    monto.codificacion = DialogoFila::Codificacion::Mascara;
    monto.mascara = QStringLiteral("##############0");
    monto.sucio = DialogoFila::Sucio::Tecla;
    monto.filtro = [this](int k) { return Util().FiltraTecla(k); };
    monto.largo = 12;
    d.campos.push_back(std::move(monto));

    DialogoFila::Campo bien;
    bien.control = optbien;
    bien.columna = QStringLiteral("tip_bien");
    bien.sucio = DialogoFila::Sucio::Nunca;
    // With no option marked the column reads as null, not as 0; a rule below refuses the save in
    // that case.
    bien.lee = [this]() -> QVariant {
        const int i = optbien->Seleccionado();
        return i > 0 ? QVariant(i) : QVariant();
    };
    bien.pon = [this](const QVariant& v) {
        // A stored number with no option of its own gives a null pointer here, and then no option
        // is left marked.
        controles::BotonOpcion* o = v.isNull() ? nullptr : optbien->elemento(v.toInt());
        if (o)
            o->setValue(true);
        else
            optbien->Ninguno();
    };
    d.campos.push_back(std::move(bien));

    DialogoFila::Campo activo;
    activo.control = cboMueble;
    activo.columna = QStringLiteral("des_bien");
    activo.sucio = DialogoFila::Sucio::Nunca;
    // The column holds just the code, the item's first two characters without blanks. A property
    // stores an empty text, so an asset picked before the kind was changed is not saved with it.
    activo.lee = [this]() -> QVariant {
        const int t = optbien->Seleccionado();
        return t == 1 || t == 3 ? texto::Trim(texto::Left(cboMueble->Text(), 2)) : QString();
    };
    // Looks at the kind chosen and at the filled list, so tip_bien has to be put before this
    // field; keep the two in this order. For a property, or with an empty list, a stored code
    // selects nothing.
    activo.pon = [this](const QVariant& v) {
        if (v.isNull() || texto::Trim(v.toString()).isEmpty())
            cboMueble->setListIndex(-1);
        else if (optbien->Seleccionado() != 2 && cboMueble->ListCount() > 0)
            llenado::SeleccionaCombo(*cboMueble, v.toString(), 2);
    };
    d.campos.push_back(std::move(activo));

    DialogoFila::Campo ident;
    ident.control = txtDes;
    ident.columna = QStringLiteral("des_identificacion");
    ident.codificacion = DialogoFila::Codificacion::Recortado;
    ident.sucio = DialogoFila::Sucio::Tecla;
    // The key is tested as its capital: a typed "a" (97) reaches the filter as "A" (65).
    ident.filtro = [this](int k) { return Util().FiltraTecla3(QChar(k).toUpper().unicode()); };
    d.campos.push_back(std::move(ident));

    // The document stays locked once a row is loaded.
    DialogoFila::Bloque doc = documento->bloque();
    doc.campos[0].bloqueaTrasCarga = true;
    d.bloques.push_back(std::move(doc));
    d.bloques.push_back(direccion->bloque());

    using R = DialogoFila::Regla;
    // These helpers are locals, while the rules outlive this function; that is why the rules that
    // use them capture by copy.
    auto vacio = [](CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); };
    auto esRuc = [this] { return documento->Codigo() == QLatin1String("06"); };
    const QString numeroInvalido = u("Número de Documento Inválido");
    // A test gives true when the row must be refused. The order counts: a missing number or amount
    // has its own message before the finer tests of it, and the kind is asked for before the
    // asset, since with no kind marked the "not 2" tests would hold too and ask for an asset
    // instead.
    d.reglas = {
        R{[=, this] { return vacio(txtNumDoc); }, numeroInvalido, txtNumDoc},
        R{[this] { return documento->SinTipo(); }, u("Tipo de Documento Inválido"), CmbTipDoc245},
        R{[this] {
              return !parametros::DatosTipoDoc(Base(), Util(), documento->Codigo(),
                                               txtNumDoc->Text());
          },
          numeroInvalido, txtNumDoc},
        R{[=, this] { return esRuc() && !Util().ValidaRuc(texto::Trim(txtNumDoc->Text())); },
          u("Número de RUC es Invalido"), txtNumDoc},
        R{[=, this] { return esRuc() && texto::Trim(txtNumDoc->Text()) == Contexto.RucDeclarante; },
          u("No puede registrar alquiler con el número de RUC del declarante"), txtNumDoc},
        R{[=, this] { return vacio(txtMontoAnual); }, u("Ingrese el monto de alquiler anual"),
          txtMontoAnual},
        R{[this] { return !(texto::Val(texto::Trim(txtMontoAnual->Text())) > 0); },
          u("El monto anual del alquiler debe ser mayor a 0."), txtMontoAnual},
        R{[this] { return optbien->Seleccionado() < 1; },
          u("Debe seleccionar el tipo de bien que ha alquilado")},
        R{[this] { return optbien->Seleccionado() == 2 && !direccion->ValidaDetPred(); }},
        R{[this] { return optbien->Seleccionado() != 2 && cboMueble->ListIndex() < 0; },
          u("Debe elegir el bien")},
        R{[=, this] { return optbien->Seleccionado() != 2 && vacio(txtDes); },
          u("Debe registrar el número de placa, matrícula, partida registral u otros."), txtDes},
    };

    auto& p = d.politica;
    p.cargaSi = [this] { return !NroDoc.isEmpty(); };
    p.cargaConCargando = true;
    p.duplicado = false;
    p.focoTrasAlta = CmbTipDoc245;
    // The two labels are not columns of the row, so they have to be named here to be emptied;
    // AlLimpiar counts on it.
    d.limpiar = {txtDescDoc, lblDes, lblEtiqueta};
    p.captionAceptar = QStringLiteral("Aceptar");
    p.captionSalir = QStringLiteral("Salir");
    p.nombreSalir = QStringLiteral("cmdCancelar");
    p.ayuda = 1050;
    return d;
}

// The lists are filled before the row is described and loaded, because loading selects items in
// them. If filling them fails, false is returned and nothing is described.
bool frmDetalleAlquileres::Form_Load() {
    if (!Resguarda([this] {
            documento->Llena();
            direccion->Llena();
        }))
        return false;
    // Described once the opener's values are in: the key of a modified row
    // is its correlative and its document.
    DialogoFila::Descripcion d = descripcion_();
    d.clave = Duenos();
    if (!NroDoc.isEmpty()) {
        d.clave.pon(QStringLiteral("correl_pred"), qlonglong(texto::Val(CorrelPredio)));
        // The type is looked up as a number, so "06" becomes 6; the document's number stays text
        // and keeps its leading zeros.
        d.clave.pon(QStringLiteral("tipo_doc"), int(texto::Val(TipoDoc)));
        d.clave.pon(QStringLiteral("nro_doc"), NroDoc);
    }
    describe(std::move(d));
    // The cast is unchecked: it holds because construye gave the dialog a QVBoxLayout. A different
    // outer layout there means changing this line too.
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    disposicion::OrdenTab({direccion->txtValor->elemento(117), BotonAceptar(), BotonSalir()});
    redimensiona();
    return RegistroFila::Form_Load();
}

// The query has no condition, so the numbers run through the whole table and not per owner. Rows
// 1, 2 and 5 give 6: the gap is not filled.
long frmDetalleAlquileres::GeneraCorrel() const {
    static const QString sql = "SELECT max(" + esquema::ident("correl_pred") + ") FROM " +
                               esquema::ident("TMPFKZAALQUILER");
    const QVariant m = Base().escalar(sql);
    return m.isNull() ? 1 : long(m.toLongLong()) + 1;
}

void frmDetalleAlquileres::optbien_Click(int Index) {
    Resguarda([&] {
        const bool propiedad = Index == 2;
        // Kinds 1 and 3 share one list and fill it from different parameters; for a property the
        // list is hidden and left as it was.
        if (!propiedad) {
            llenado::LlenaComboParamLike(*cboMueble, Index == 1 ? "602" : "603",
                                         QStringLiteral("*"), 20, 1, 0, Index == 1 ? 1 : 2);
            llenado::AnchoListaCombo(this, *cboMueble, 60);
        }
        frmBien->setVisible(!propiedad);
        direccion->fraUbigeo->setVisible(propiedad);
        direccion->fraDireccion->setVisible(propiedad);
        // A code belongs to its kind, so the earlier choice no longer holds. This also wipes a
        // stored asset if it was put before the kind.
        cboMueble->setListIndex(-1);
        lblDes->setCaption(QString());
        redimensiona();
    });
}

void frmDetalleAlquileres::cboMueble_Click() {
    const QString item = cboMueble->Text();
    lblDes->setCaption(texto::Trim(texto::Mid(item, 17, 20)));
    // A new choice by the user makes the identification typed for the other asset worthless. While
    // a row is being loaded or cleared the text is left alone, or the click would erase what was
    // just loaded.
    if (!callado()) {
        txtDes->setText(QString());
        lblEtiqueta->setCaption(QString());
    }
    // No asset chosen: the identification waits for one.
    if (cboMueble->ListIndex() < 0) {
        txtDes->setVisible(false);
        return;
    }
    // The kind and the item's first two characters pick the case: kind 3 with an item starting
    // "01" gives "Partida Registral", 50 characters and the long box.
    const Identificacion id =
        IdentificacionDe(optbien->Seleccionado(), int(texto::Val(texto::Left(item, 2))));
    lblEtiqueta->setCaption(u(id.etiqueta));
    txtDes->setMaxLength(id.largo);
    txtDes->setFixedWidth(controles::TwipsAPixeles(id.ancho));
    txtDes->setVisible(true);
    redimensiona();
}

// Needed after each change of what is visible: activate() redoes the layout now and not at the
// next event.
void frmDetalleAlquileres::redimensiona() {
    // The dialog takes the height of what it shows: small for an asset,
    // large for a property.
    layout()->activate();
}

void frmDetalleAlquileres::AlLimpiar() {
    // The fields and the labels are cleared already (the kind and the asset
    // among them); the rest of the property's state here.
    documento->Rellena();
    txtDes->setVisible(false);
    frmBien->setVisible(false);
    redimensiona();
}

// Has to run after the row is stored: with 8 just added the largest is 8 and the next rental gets
// 9. Without it the next one would be saved under the key of the last.
void frmDetalleAlquileres::TrasAlta() { CorrelPredio = QString::number(GeneraCorrel()); }

}  // namespace detalles
