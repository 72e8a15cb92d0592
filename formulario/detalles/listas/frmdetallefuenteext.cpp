/*
 * Edits one row of foreign tax paid. The constructor builds the widgets, RecibeEntradas takes the
 * key of the row, and Form_Load fills the two lists and describes table, key, fields, checks and
 * policy to the base dialog before letting it load. A blank CodPais means adding, a filled one
 * changing. Choosing a document type runs CboTipDocND_Click, which resets the number box, while
 * ponTipo and tipoElegido translate between the stored type and the list's text. The rate is
 * watched while typed, tested by the rules and normalised by TextoAlicuota when read.
 */
#include "formulario/detalles/listas/frmdetallefuenteext.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace detalles {

using controles::CajaTexto;
using controles::ListaDesplegable;
using controles::Marco;
using Campo = controles::DialogoFila::Campo;
using Regla = controles::DialogoFila::Regla;

namespace {

const QString kTabla = QStringLiteral("TMPFKZARTAFTEEXT");
// Part of the row's key in Form_Load, which keeps the table's rows for other casillas out of this
// dialog.
constexpr int kCasilla = 123;

QString Recorta(const CajaTexto* c) { return texto::Trim(c->Text()); }

// "." followed by more than two characters.
bool MasDeDosDecimales(const QString& t) {
    // Counts from the first point: "12.34" gives 5 - 2 - 1 = 2 and passes, "12.345" gives 3 and is
    // caught. Text without a point gives -1 and passes. The text is measured, not the value, so
    // "12.500" is caught although it equals 12.5.
    const int punto = t.indexOf(QLatin1Char('.'));
    return punto >= 0 && t.size() - punto - 1 > 2;
}

}  // namespace

frmDetalleFuenteExt::frmDetalleFuenteExt(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetalleFuenteExt"));
    setWindowTitle(QStringLiteral("Registro Inversiones en el Extranjero"));

    auto* raiz = new QVBoxLayout(this);
    Frame1 = new Marco(QString::fromUtf8("Identificación"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* id = new QGridLayout(Frame1);
    const disposicion::PiezasDocumento doc =
        disposicion::FilaDocumento(id, 0, Frame1,
                                   {.lista = "CboTipDocND",
                                    .cajaNumero = "txtNumDocND",
                                    .rotuloTipo = {},
                                    .rotuloNumero = {},
                                    .textoTipo = "Identificación Tributaria   :",
                                    .nombre = false,
                                    .listaLlena = true,
                                    .columnasNumero = 2,
                                    .anchoLista = 0,
                                    .anchoNumero = 0});
    CboTipDocND = doc.lista;
    CboTipDocND->setMinimumWidth(CboTipDocND->fontMetrics().horizontalAdvance('0') * 24);
    // Starts empty: CboTipDocND_Click writes the chosen type's description here, which is why
    // column 2 takes the spare width and keeps a minimum.
    lblDoc = disposicion::Rotulo(QString(), Frame1, "lblDoc");
    txtNumDocND = doc.numero;
    txtNumDocND->setFixedWidth(txtNumDocND->fontMetrics().horizontalAdvance('0') * 22);
    id->addWidget(lblDoc, 0, 2);
    id->setColumnStretch(2, 1);
    id->setColumnMinimumWidth(2, lblDoc->fontMetrics().horizontalAdvance('M') * 20);
    raiz->addWidget(Frame1);

    fra001 = new Marco(QString::fromUtf8("Detalle de la Inversión en el Extranjero"), this);
    fra001->setObjectName(QStringLiteral("fra001"));
    auto* det = new QGridLayout(fra001);
    cboPais = new ListaDesplegable(fra001, QStringLiteral("cboPais"));
    cboPais->setMinimumWidth(cboPais->fontMetrics().horizontalAdvance('M') * 24);
    TxtMtoImpuesto = new CajaTexto(fra001, QStringLiteral("TxtMtoImpuesto"));
    TxtMtoImpuesto->setAlignment(Qt::AlignRight);
    TxtMtoImpuesto->setFixedWidth(TxtMtoImpuesto->fontMetrics().horizontalAdvance('0') * 16);
    txtmtoAlicuota = new CajaTexto(fra001, QStringLiteral("txtmtoAlicuota"));
    txtmtoAlicuota->setAlignment(Qt::AlignRight);
    txtmtoAlicuota->setFixedWidth(txtmtoAlicuota->fontMetrics().horizontalAdvance('0') * 10);
    det->addWidget(disposicion::Rotulo("Código :", fra001), 0, 0);
    det->addWidget(cboPais, 0, 1, Qt::AlignLeft);
    det->addWidget(disposicion::Rotulo("Monto del Impuesto :", fra001), 1, 0);
    det->addWidget(TxtMtoImpuesto, 1, 1, Qt::AlignLeft);
    det->addWidget(disposicion::Rotulo("Alícuota del Imp. a la Renta ", fra001), 2, 0);
    det->addWidget(txtmtoAlicuota, 2, 1, Qt::AlignLeft);
    det->setColumnStretch(1, 1);
    raiz->addWidget(fra001);

    // The chain stops at the rate; Form_Load carries it on to the two buttons once
    // disposicion::Botones has run.
    setTabOrder(CboTipDocND, txtNumDocND);
    setTabOrder(txtNumDocND, cboPais);
    setTabOrder(cboPais, TxtMtoImpuesto);
    setTabOrder(TxtMtoImpuesto, txtmtoAlicuota);

    connect(CboTipDocND, &ListaDesplegable::Click, this, [this] { CboTipDocND_Click(); });
    connect(txtmtoAlicuota, &CajaTexto::Change, this, [this] { txtmtoAlicuota_Change(); });
}

// The base call comes first: Entrada is given only a name, so the values can reach it only through
// the base.
void frmDetalleFuenteExt::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    CodPais = Entrada(QStringLiteral("CodPais"));
    TipDocExt = Entrada(QStringLiteral("TipDocExt"));
    DocIdExt = Entrada(QStringLiteral("DocIdExt"));
}

// Formatting to two decimals does the rounding, and reading the result back with Val drops the
// padding zeros: "8.1" becomes "8.10", then 8.1, then "8.1". Blank input gives an empty string
// rather than "0", so a missing rate stays distinct from a zero one.
QString frmDetalleFuenteExt::TextoAlicuota(const QString& escrito) {
    if (texto::Trim(escrito).isEmpty()) return QString();
    return texto::NumeroATexto(texto::Val(texto::Format(QVariant(escrito), "###.#0")));
}

// Choosing a type, by the user or by the dialog, empties the number.
void frmDetalleFuenteExt::CboTipDocND_Click() {
    txtNumDocND->setText(QString());
    const QString item = CboTipDocND->Text();
    // An item holds its code in the first two characters and its description from the third on:
    // "06 ABC" gives "06" here and "ABC" for lblDoc.
    const QString codigo = texto::Trim(texto::Left(item, 2));
    const bool largo = codigo.isEmpty() || codigo == "01" || codigo == "02" || codigo == "03";
    // Codes 01, 02 and 03, and a blank one, allow 20 characters, other codes 12. The box is
    // already empty here, so no earlier number can exceed the new limit.
    txtNumDocND->setMaxLength(largo ? 20 : 12);
    lblDoc->setCaption(texto::Trim(texto::Mid(item, 3, 50)));
}

// Warnings only: the text stays as typed, the checks refuse it.
void frmDetalleFuenteExt::txtmtoAlicuota_Change() {
    // Text the dialog sets itself, while loading a row or clearing the form, must not raise a
    // message box.
    if (Cargando() || Limpiando()) return;
    const QString t = txtmtoAlicuota->Text();
    // The two warnings are independent: "100.125" raises both, "100" neither.
    if (texto::Val(t) > 100)
        mensajes::MsgBox(QString::fromUtf8("La cantidad ingresada supera el máximo permitido."),
                         mensajes::vbExclamation, windowTitle());
    if (MasDeDosDecimales(t))
        mensajes::MsgBox(
            QString::fromUtf8("El Porcentaje de la alicuota debe ser máximo con 2 decimales."),
            mensajes::vbExclamation, windowTitle());
}

// The type's code as stored (a number); a code the list lacked as it was.
QVariant frmDetalleFuenteExt::tipoElegido() const {
    // No selection gives a null value, not 0, so it can't pass for a type code.
    if (CboTipDocND->ListIndex() < 0) return {};
    const QString item = CboTipDocND->Text();
    // The item added by ponTipo is recognised by its whole text and gives back the stored code
    // without a conversion to int. A listed item is cut down to its code, so "06 ABC" gives 6.
    if (!extraTipo_.isEmpty() && item == extraTipo_) return codigoExtraTipo_;
    const QString codigo = texto::Trim(texto::Left(item, 2));
    return codigo.isEmpty() ? QVariant() : QVariant(int(texto::Val(codigo)));
}

void frmDetalleFuenteExt::ponTipo(const QVariant& v) {
    const QString t = v.isNull() ? QString() : texto::Trim(v.toString());
    // A null or blank type leaves nothing selected, a state the first rule of Form_Load refuses.
    if (t.isEmpty()) return CboTipDocND->setListIndex(-1);
    // The stored code is a number while the items begin with two digits, so 6 is padded to "06"
    // before the search.
    const QString dos = QString::number(int(texto::Val(t))).rightJustified(2, QLatin1Char('0'));
    for (int i = 0; i < CboTipDocND->ListCount(); ++i)
        if (texto::Trim(texto::Left(CboTipDocND->List(i), 2)) == dos)
            return CboTipDocND->setListIndex(i);
    // A type the list lacks is shown with its text and saved unchanged.
    const QString desc = texto::Trim(parametros::DescParam(Base(), "605", dos, 44, 1));
    // With a description the item has the shape of the others, "06 ABC", and CboTipDocND_Click can
    // split it; without one the stored code is the whole text. tipoElegido compares against this
    // string, so it and codigoExtraTipo_ must be set together.
    extraTipo_ = desc.isEmpty() ? t : dos + " " + desc;
    codigoExtraTipo_ = t;
    CboTipDocND->AddItem(extraTipo_);
    CboTipDocND->setListIndex(CboTipDocND->ListCount() - 1);
}

bool frmDetalleFuenteExt::Form_Load() {
    using C = controles::DialogoFila::Codificacion;
    using S = controles::DialogoFila::Sucio;
    using M = controles::DialogoFila::Manejo;
    // Trimmed once: every statement and the dialogs opened from here use it.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    // Both lists are filled before the base load. ponTipo searches the items, so with a list still
    // empty it would add a stored type as an extra item even when the parameters have it. Entry
    // 9589 is left out of the countries.
    llenado::LlenaComboParam(*cboPais, "976", parametros::Condicion::Excluye({"9589"}), 45, 1, 1, 0,
                             2);
    llenado::AnchoListaCombo(this, *CboTipDocND, 40);
    CboTipDocND->Clear();
    llenado::LlenaListaParam(*CboTipDocND, "605", 44, 1);

    // The owner columns and the casilla are enough when adding; a change also needs the three
    // columns that single out the stored row. The type is turned into a number, as in tipoElegido,
    // so "06" looks for 6.
    datos::Fila clave = Duenos();
    clave.pon(QStringLiteral("casilla"), kCasilla);
    if (!texto::Trim(CodPais).isEmpty()) {
        clave.pon(QStringLiteral("tip_doc_ext"), int(texto::Val(TipDocExt)));
        clave.pon(QStringLiteral("doc_id_ext"), DocIdExt);
        clave.pon(QStringLiteral("cod_pais"), CodPais);
    }

    std::vector<Campo> campos;
    // The country first: the type's choice empties the number it precedes.
    campos.push_back({.control = cboPais,
                      .columna = QStringLiteral("cod_pais"),
                      .codificacion = C::CodigoLista,
                      .posicion = 161,  // the code stands after the name filled to 170
                      .grupoParametro = QStringLiteral("976"),
                      .sucio = S::Nunca,
                      .esClave = true});
    // The type needs its own reader and writer because the list shows "06" where the column holds
    // 6, and because a code outside the list has to survive a save.
    campos.push_back({.control = CboTipDocND,
                      .columna = QStringLiteral("tip_doc_ext"),
                      .sucio = S::Nunca,
                      .esClave = true,
                      .lee = [this] { return tipoElegido(); },
                      .pon = [this](const QVariant& v) { ponTipo(v); }});
    campos.push_back({.control = txtNumDocND,
                      .columna = QStringLiteral("doc_id_ext"),
                      .codificacion = C::Recortado,
                      .sucio = S::Tecla,
                      .manejo = M::Codigo,
                      .largo = 20,
                      .esClave = true});
    // The mask has no decimals and no thousands separators, so the tax is handled as a whole
    // amount.
    campos.push_back({.control = TxtMtoImpuesto,
                      .columna = QStringLiteral("mto_impuesto"),
                      .codificacion = C::Mascara,
                      .mascara = QStringLiteral("############"),
                      .sucio = S::Tecla,
                      .manejo = M::Digito});
    // Reading goes through TextoAlicuota, so "8.10" in the box is handed over as "8.1".
    campos.push_back({.control = txtmtoAlicuota,
                      .columna = QStringLiteral("mto_alicuota"),
                      .sucio = S::Nunca,
                      .manejo = M::Decimal,
                      .lee = [this] { return QVariant(TextoAlicuota(txtmtoAlicuota->Text())); }});

    // A blank amount or rate also reads as 0, so each blank test stands ahead of its zero test and
    // has its own message. A rate of exactly 100 passes, 100.01 doesn't. The last two rules name
    // no control, unlike the others.
    std::vector<Regla> reglas{
        Regla{[this] { return CboTipDocND->ListIndex() < 0; },
              QStringLiteral("Seleccione el tipo de documento"), CboTipDocND},
        Regla{[this] { return Recorta(txtNumDocND).isEmpty(); },
              QString::fromUtf8("Registre el número de documento."), txtNumDocND},
        Regla{[this] { return cboPais->ListIndex() < 0; }, QString::fromUtf8("Seleccione el país "),
              cboPais},
        Regla{[this] { return Recorta(TxtMtoImpuesto).isEmpty(); },
              QStringLiteral("Registre el monto del impuesto."), TxtMtoImpuesto},
        Regla{[this] { return texto::Val(TxtMtoImpuesto->Text()) == 0; },
              QStringLiteral("El monto del impuesto debe ser mayor a 0."), TxtMtoImpuesto},
        Regla{[this] { return Recorta(txtmtoAlicuota).isEmpty(); },
              QStringLiteral("Registre el monto de la alicuota."), txtmtoAlicuota},
        Regla{[this] { return texto::Val(txtmtoAlicuota->Text()) == 0; },
              QStringLiteral("El monto de la alicuota debe ser mayor a 0."), txtmtoAlicuota},
        Regla{[this] { return texto::Val(txtmtoAlicuota->Text()) > 100; },
              QString::fromUtf8("La cantidad ingresada supera el máximo permitido.")},
        Regla{[this] { return MasDeDosDecimales(txtmtoAlicuota->Text()); },
              QString::fromUtf8("El monto de la alicuota debe ser máximo con 2 decimales.")},
    };

    // cargaSi repeats the test that extended the key above. The two must agree, or a load would
    // run with a key that doesn't single out one row.
    controles::DialogoFila::Politica politica;
    politica.cargaSi = [this] { return !texto::Trim(CodPais).isEmpty(); };
    politica.focoTrasAlta = cboPais;
    politica.cierreComoSalida = true;
    politica.botones = controles::DialogoFila::Politica::Botones::Arreglo;
    politica.captionAceptar = QStringLiteral("&Aceptar");
    politica.captionSalir = QStringLiteral("&Salir");
    politica.ayuda = 1051;

    // Has to precede RegistroFila::Form_Load, which works from this description. The fields and
    // rules are moved out, so the local vectors must not be used afterwards; their lambdas capture
    // only this and stay valid when Form_Load returns.
    describe({.base = &Base(),
              .tabla = kTabla,
              .clave = clave,
              .campos = std::move(campos),
              .reglas = std::move(reglas),
              .politica = std::move(politica)});

    // The cast holds because the constructor installed a QVBoxLayout as the dialog's layout;
    // another layout type there would break it.
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()), true);
    setTabOrder(txtmtoAlicuota, BotonAceptar());
    setTabOrder(BotonAceptar(), BotonSalir());
    if (!RegistroFila::Form_Load()) return false;
    // A sent declaration's row is only shown.
    if (SoloLectura()) {
        // Disabling the frame blocks the country, the amount and the rate at once, since they are
        // its children.
        fra001->setEnabled(false);
        BotonAceptar()->setVisible(false);
    }
    // Reached only when the base load succeeded; its failure has already returned false.
    return true;
}

// Gives the country list the button-face colour, whatever the row holds and whether or not it was
// found, which is why both arguments go unused.
void frmDetalleFuenteExt::AlCargar(const datos::Fila& fila, bool hallada) {
    (void)fila;
    (void)hallada;
    cboPais->setBackColor(texto::vbButtonFace);
}

}  // namespace detalles
