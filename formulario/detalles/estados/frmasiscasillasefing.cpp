/*
 * Edits one counterpart row of a financial-statement box: document, name and year-end balance. The
 * constructor builds the controls, RecibeEntradas takes the key of the row to change, and
 * Form_Load hands the base dialog a description made of key, fields, rules and policy, from which
 * loading and saving follow. The document type drives the rest: choosing one picks business name
 * or person names, and that choice, held in optDesc, decides which frame shows, which rules apply
 * and which columns AlGrabar writes. Form_Load must finish the description before it calls the
 * base's Form_Load.
 */
#include "formulario/detalles/estados/frmasiscasillasefing.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/detalles/estados/frmasiscasillasef.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/marco/documento.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaTexto;
using controles::Marco;
using Campo = controles::DialogoFila::Campo;
using Regla = controles::DialogoFila::Regla;

namespace {

const QString kTabla = QStringLiteral("TMPFKXECASEF");
// Fixed business name of the type 99 row. Its 34 characters fit the 40 allowed for des_razon, so a
// longer text here would need that limit checked.
const QString kConsolidado = QStringLiteral("CONSOLIDADO SALDOS MENORES A 3 UIT");

using texto::u;
// A box holding nothing but blanks counts as empty, so spaces cannot satisfy a required field.
bool Vacia(const CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); }

// Upper case, then the name characters; Enter goes on.
int TeclaNombre(const utilitario::Utilitario& util, int k) {
    // Enter leaves before the filter sees it; the filter could otherwise turn it into 0 and the
    // key would be lost.
    if (k == 13) return k;
    // The capital is made first, so the filter judges the character that will really be stored:
    // typing a tests and keeps A. A result of 0 drops the key.
    k = QChar(k).toUpper().unicode();
    if (util.FiltraTeclaCorreo(k) == 0) return 0;
    return k;
}

}  // namespace

// Creates the controls and their connections, without touching the database. What depends on the
// box or the tax year waits for Form_Load: the window title, the balance caption, the fields and
// the rules.
frmAsisCasillasEFIng::frmAsisCasillasEFIng(QWidget* padre) : RegistroFila(padre) {
    using disposicion::Rotulo;
    setObjectName(QStringLiteral("frmAsisCasillasEFIng"));
    auto* raiz = new QVBoxLayout(this);

    FraDocumento1 = new Marco(QStringLiteral("Documento"), this);
    FraDocumento1->setObjectName(QStringLiteral("FraDocumento1"));
    auto* g = new QGridLayout(FraDocumento1);
    const disposicion::PiezasDocumento doc =
        disposicion::FilaDocumento(g, 0, FraDocumento1,
                                   {.lista = "cboDocumento",
                                    .rotuloTipo = "Label1",
                                    .rotuloNumero = "Label3",
                                    .textoTipo = u("Codigo. :"),
                                    .textoNombre = u("Descripción :"),
                                    .rotuloNombre = "Label2",
                                    .columnasNumero = 3,
                                    .anchoNombre = 38});
    // The same list and number box are handed to Documento further down, while the name box is
    // filled by cboDocumento_Click from the chosen item.
    cboDocumento = doc.lista;
    txtDescDoc = doc.nombre;
    txtNumDoc = doc.numero;
    g->setColumnStretch(3, 1);
    raiz->addWidget(FraDocumento1);

    fraDesc = new Marco(u("Nombre o Razón Social"), this);
    fraDesc->setObjectName(QStringLiteral("fraDesc"));
    auto* d = new QGridLayout(fraDesc);
    // The index is a contract: 0 is the business name and 1 the person names. razonSocial, the
    // frames and the stored tipo_des values "0" and "1" all follow it.
    optDesc = new controles::FamiliaOpciones(QStringLiteral("optDesc"), this);
    auto* opciones = new QHBoxLayout;
    opciones->addWidget(optDesc->agrega(0, u("Razón Social"), fraDesc));
    opciones->addWidget(optDesc->agrega(1, u("Nombre "), fraDesc));
    opciones->addStretch(1);
    d->addLayout(opciones, 0, 0);
    // Both frames at one place: one is shown at a time.
    fraDescripcion0 = new Marco(QString(), fraDesc);
    fraDescripcion0->setObjectName(QStringLiteral("fraDescripcion(0)"));
    auto* r = new QGridLayout(fraDescripcion0);
    r->addWidget(Rotulo(u("Razón Social :"), fraDescripcion0, "Label7"), 0, 0);
    TxtRazon = new CajaTexto(fraDescripcion0, QStringLiteral("TxtRazon"));
    disposicion::Ancho(TxtRazon, 42);
    r->addWidget(TxtRazon, 0, 1);
    r->setRowStretch(1, 1);
    r->setColumnStretch(2, 1);
    fraDescripcion1 = new Marco(QString(), fraDesc);
    fraDescripcion1->setObjectName(QStringLiteral("fraDescripcion(1)"));
    auto* p = new QGridLayout(fraDescripcion1);
    p->addWidget(Rotulo(u("Apellido Paterno :"), fraDescripcion1, "Label4"), 0, 0);
    TxtApePat = new CajaTexto(fraDescripcion1, QStringLiteral("TxtApePat"));
    p->addWidget(TxtApePat, 0, 1);
    p->addWidget(Rotulo(u("Apellido Materno :"), fraDescripcion1, "Label5"), 1, 0);
    txtApeMat = new CajaTexto(fraDescripcion1, QStringLiteral("txtApeMat"));
    p->addWidget(txtApeMat, 1, 1);
    p->addWidget(Rotulo(u("Nombres :"), fraDescripcion1, "Label6"), 2, 0);
    txtNombre1 = new CajaTexto(fraDescripcion1, QStringLiteral("txtNombre1"));
    p->addWidget(txtNombre1, 2, 1);
    for (CajaTexto* c : {TxtApePat, txtApeMat, txtNombre1}) disposicion::Ancho(c, 24);
    p->setColumnStretch(2, 1);
    d->addWidget(fraDescripcion0, 1, 0);
    d->addWidget(fraDescripcion1, 1, 0);
    // The opening state, person names, is set by hand. The Click of optDesc is connected further
    // down, so optDesc_Click cannot arrange the frames yet.
    fraDescripcion0->setVisible(false);
    (*optDesc)[1]->setValue(true);
    raiz->addWidget(fraDesc);

    fraSaldo = new Marco(QString(), this);
    fraSaldo->setObjectName(QStringLiteral("fraSaldo"));
    auto* s = new QHBoxLayout(fraSaldo);
    txtSaldo = new CajaTexto(fraSaldo, QStringLiteral("txtSaldo"));
    txtSaldo->setAlignment(Qt::AlignRight);
    disposicion::Ancho(txtSaldo, 16);
    s->addWidget(txtSaldo);
    s->addStretch(1);
    raiz->addWidget(fraSaldo);

    // Documento works on the type list and the number box. Its bloque() later adds their fields to
    // the row, and its Codigo() tells the rules which type is chosen.
    documento = new Documento(this, cboDocumento, txtNumDoc, nullptr,
                              {.posicionUso = 88,
                               .blanco = false,
                               .anchoLista = 40,
                               .regla = ReglaTecla::DigitosConCinco,
                               .guarda = true,
                               .largoNumero = 15});
    connect(cboDocumento, &controles::ListaDesplegable::Click, this,
            [this] { cboDocumento_Click(); });
    connect(optDesc, &controles::FamiliaOpciones::Click, this, [this](int i) { optDesc_Click(i); });

    // The order runs through both name frames, because Qt passes over hidden widgets when tabbing.
    // It ends at the balance; Form_Load goes on from there to the buttons.
    QWidget::setTabOrder(cboDocumento, txtNumDoc);
    QWidget::setTabOrder(txtNumDoc, TxtApePat);
    QWidget::setTabOrder(TxtApePat, txtApeMat);
    QWidget::setTabOrder(txtApeMat, txtNombre1);
    QWidget::setTabOrder(txtNombre1, TxtRazon);
    QWidget::setTabOrder(TxtRazon, txtSaldo);
    resize(700, 360);
}

// Both values stay text here. Form_Load puts them in the key when a row is changed, the type as a
// number ("06" becomes 6) and the document number as it came.
void frmAsisCasillasEFIng::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    TipoDoc = Entrada(QStringLiteral("TipoDoc"));
    NroDoc = Entrada(QStringLiteral("NroDoc"));
}

// Both sides become whole hundredths before they are compared, so no floating-point residue can
// tip the limit. With a unit of "4150" the limit is 415000 * 3 = 1245000: a balance of 12450 gives
// 1245000 and is not above, 12451 gives 1245100 and is. An empty unit makes the limit 0, so a
// positive balance passes.
bool frmAsisCasillasEFIng::SuperaTresUIT(const QString& saldo, const QString& uit) {
    const qint64 centimos = std::llround(texto::Val(texto::Trim(saldo)) * 100);
    const qint64 tope = std::llround(texto::Val(uit) * 100) * 3;
    return centimos > tope;
}

// Joins as "A B, C". Three names of 20 characters plus the three separator characters make 63, so
// only the fullest names lose their last three at the cut. An empty maternal name leaves its
// separators in place.
QString frmAsisCasillasEFIng::NombreCompleto(const QString& paterno, const QString& materno,
                                             const QString& nombres) {
    return texto::Left(paterno + " " + materno + ", " + nombres, 60);
}

bool frmAsisCasillasEFIng::razonSocial() const { return optDesc->Seleccionado() == 0; }

void frmAsisCasillasEFIng::eligeOpcion(int indice, bool siempre) {
    // With the option already on there is no change to react to, so the reaction is called
    // directly, and just for callers that need the frames set again. Type 99 relies on the other
    // case: a plain call on an option already on leaves the locks alone.
    if (optDesc->Seleccionado() == indice) {
        if (siempre) optDesc_Click(indice);
        return;
    }
    (*optDesc)[indice]->setValue(true);  // its Click runs the reaction
}

// The item text carries everything needed: the code in its first two characters and the name from
// position 8. The type decides whether the number can be typed, which kind of name is used and
// whether the user may change that kind.
void frmAsisCasillasEFIng::cboDocumento_Click() {
    const QString item = cboDocumento->Text();
    // With no item text there is no type to apply, so name, number and frames stay as they are.
    if (item.isEmpty()) return;
    txtDescDoc->setText(texto::Mid(item, 8, 60));
    // Back to the start, so that a name longer than the box shows its beginning.
    txtDescDoc->setCursorPosition(0);
    const QString dos = texto::Left(item, 2);
    // For these two types the user may switch between business name and person names. The default
    // still differs: the end of this method picks the business name for 06 and person names for
    // 00.
    if (dos == "06" || dos == "00") {
        txtNumDoc->setEnabled(true);
        TxtRazon->setEnabled(true);
        optDesc->setEnabled(true);
    } else if (dos == "99") {
        // The consolidated row has no document of its own, so number and name are filled in and
        // locked, and the kind of name is fixed to business name.
        txtNumDoc->setEnabled(false);
        txtNumDoc->setText(QStringLiteral("000000000000"));
        eligeOpcion(0, true);
        optDesc->setEnabled(false);
        fraDescripcion1->setVisible(false);
        fraDescripcion0->setVisible(true);
        TxtRazon->setText(kConsolidado);
        // Must come after eligeOpcion(0, true), because that runs optDesc_Click(0), which enables
        // this box again.
        TxtRazon->setEnabled(false);
    } else {
        // The remaining types take person names, with no choice offered. TxtRazon is enabled again
        // because an earlier choice of 99 may have locked it.
        txtNumDoc->setEnabled(true);
        eligeOpcion(1);
        optDesc->setEnabled(false);
        TxtRazon->setEnabled(true);
        fraDescripcion0->setVisible(false);
        fraDescripcion1->setVisible(true);
    }
    // Picks the default kind of name: 6 and 99 give the business name, anything else, 0 included,
    // person names. For 99 the option is already on, so this call returns at once and the lock on
    // TxtRazon survives.
    const int n = int(texto::Val(dos));
    eligeOpcion(n == 6 || n == 99 ? 0 : 1);
    // While a row is loading or the form is being cleared, the focus must not move and the choice
    // is not the user's, so the method stops here.
    if (callado()) return;
    // Runs after the option's reaction, which may have put the focus in a name box, and brings it
    // back to the number. Type 99 has its number disabled and is passed over.
    if (txtNumDoc->isEnabled()) txtNumDoc->setFocus();
    Marca();
}

// Swaps the two name frames, which share one grid cell, and enables the boxes of the one shown.
// Hiding one before showing the other keeps them from appearing together. Code that locks a name
// box must do so after this has run.
void frmAsisCasillasEFIng::optDesc_Click(int Index) {
    if (Index == 0) {
        fraDescripcion1->setVisible(false);
        fraDescripcion0->setVisible(true);
        fraDescripcion0->setEnabled(true);
        TxtRazon->setEnabled(true);
        if (!callado()) TxtRazon->setFocus();
    } else {
        fraDescripcion0->setVisible(false);
        fraDescripcion1->setVisible(true);
        fraDescripcion1->setEnabled(true);
        for (CajaTexto* c : {TxtApePat, txtApeMat, txtNombre1}) c->setEnabled(true);
        if (!callado()) TxtApePat->setFocus();
    }
    Marca();
}

// Prepares the title, the type list and the tax unit, then the key, the fields and the rules, and
// gives them to the base in one description. It returns false when the reads under Resguarda fail,
// before anything is described.
bool frmAsisCasillasEFIng::Form_Load() {
    using C = controles::DialogoFila::Codificacion;
    using S = controles::DialogoFila::Sucio;
    using M = controles::DialogoFila::Manejo;
    // Trimmed once: every statement uses it.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    const QString casilla = Contexto.Casilla;
    setWindowTitle("Detalle de Asistente Casilla " + casilla);
    fraSaldo->setCaption("Saldo al 31/12/" + estado::Ejercicio);
    if (!Resguarda([this] {
            documento->Llena();
            UITEjercicio = parametros::ObtieneUIT(Base(), estado::Ejercicio);
        }))
        return false;

    // When adding, the key stops at the owner columns and the box, since the document is still to
    // be typed. When changing, type and number complete it and point to one row.
    datos::Fila clave = Duenos();
    clave.pon(QStringLiteral("Casilla"), casilla);
    if (!Agregando()) {
        clave.pon(QStringLiteral("tipo_doc"), int(texto::Val(TipoDoc)));
        clave.pon(QStringLiteral("nro_doc"), NroDoc);
    }

    controles::DialogoFila::Bloque propio;
    // The option after the type: the type's choice sets it, a stored row's
    // kind of name then holds.
    propio.campos.push_back({.control = optDesc,
                             .columna = QStringLiteral("tipo_des"),
                             .sucio = S::Nunca,
                             .lee = [this] { return QVariant(razonSocial() ? "0" : "1"); },
                             .pon =
                                 [this](const QVariant& v) {
                                     // Only a stored "0" means business name. Null, blank or any
                                     // other value falls back to person names.
                                     eligeOpcion(
                                         !v.isNull() && texto::Trim(v.toString()) == "0" ? 0 : 1);
                                 }});
    // Builds the field of one person name. The three share the same filter, trimming and limit of
    // 20 characters, and differ in control and column.
    const auto nombre = [this](CajaTexto* c, const char* columna, S sucio) {
        return Campo{.control = c,
                     .columna = QString::fromLatin1(columna),
                     .codificacion = C::ComoEscrito,
                     .sucio = sucio,
                     .filtro = [this](int k) { return TeclaNombre(Util(), k); },
                     .recorta = true,
                     .largo = 20};
    };
    propio.campos.push_back(nombre(TxtApePat, "des_apellido_p", S::Cambio));
    propio.campos.push_back(nombre(txtApeMat, "des_apellido_m", S::Cambio));
    propio.campos.push_back(nombre(txtNombre1, "des_nombres", S::Cambio));
    propio.campos.push_back({.control = TxtRazon,
                             .columna = QStringLiteral("des_razon"),
                             .codificacion = C::ComoEscrito,
                             .sucio = S::Tecla,
                             .filtro = [this](int k) { return TeclaNombre(Util(), k); },
                             .largo = 40});
    // The balance mask has no decimals and no thousands separator, so the text in the box can go
    // straight to SuperaTresUIT.
    propio.campos.push_back({.control = txtSaldo,
                             .columna = QStringLiteral("saldo"),
                             .codificacion = C::Mascara,
                             .mascara = QStringLiteral("###############"),
                             .sucio = S::Tecla,
                             .manejo = M::Digito,
                             .largo = 12,
                             .mascaraVista = QStringLiteral("###############")});

    // Asks for the code when a rule runs, not now: the user may change the type many times after
    // Form_Load.
    const auto codigo = [this] { return documento->Codigo(); };
    const QString invalido = u("Número de Documento Inválido");
    // A test returns true when its message is due. Blank number and missing type stand ahead of
    // the tests that need both values.
    std::vector<Regla> reglas{
        Regla{[this] { return Vacia(txtNumDoc); }, invalido, txtNumDoc},
        Regla{[this] { return documento->SinTipo(); }, u("Tipo de Documento Inválido"),
              cboDocumento},
        Regla{[this, codigo] {
                  // The code goes through a number, so "06" is asked for as "6", without its
                  // leading zero.
                  return !parametros::DatosTipoDoc(Base(), Util(),
                                                   QString::number(int(texto::Val(codigo()))),
                                                   txtNumDoc->Text());
              },
              invalido, txtNumDoc},
        Regla{[this, codigo] { return codigo() == "06" && !Util().ValidaRuc(txtNumDoc->Text()); },
              u("Número de RUC es Invalido"), txtNumDoc},
        Regla{[this, codigo] {
                  // Applies to box 303 alone. The declarant's number was trimmed at the top of
                  // Form_Load; with trailing blanks this comparison would not match.
                  return codigo() == "06" && Contexto.Casilla == "303" &&
                         txtNumDoc->Text() == Contexto.RucDeclarante;
              },
              u("El número de RUC no puede ser igual al del declarante."), txtNumDoc},
        Regla{[this] { return razonSocial() && Vacia(TxtRazon); }, u("Ingrese Razón Social"),
              TxtRazon},
        // The suite's text of error 8, shown even when the suite lacks it.
        Regla{[this] {
            // The maternal surname may stay empty; the paternal one and the given names may not.
            // This test shows its own message and returns true to refuse the row, so it carries no
            // text.
            if (razonSocial() || (!Vacia(TxtApePat) && !Vacia(txtNombre1))) return false;
            MuestraFalla(comunes::MensajeError(8), TxtApePat);
            return true;
        }},
        Regla{[this] { return Vacia(txtSaldo); },
              "Debe ingresar el Saldo al 31/12/" + estado::Ejercicio, txtSaldo},
        Regla{[this, codigo] {
                  // Type 99 gathers the small balances and is exempt. For the others a balance of
                  // exactly 3 units is refused as well: with 4150, 12450 fails and 12451 passes.
                  return codigo() != "99" && !SuperaTresUIT(txtSaldo->Text(), UITEjercicio);
              },
              u("El Saldo debe ser Mayor a 3 UIT"), txtSaldo},
    };

    controles::DialogoFila::Politica politica;
    politica.focoTrasAlta = cboDocumento;
    politica.botones = controles::DialogoFila::Politica::Botones::Arreglo;
    politica.captionAceptar = QStringLiteral("&Grabar");
    politica.captionSalir = QStringLiteral("&Salir");
    politica.ayuda = frmAsisCasillasEF::Ayuda(casilla, estado::PlanContable);

    controles::DialogoFila::Descripcion d{.base = &Base(),
                                          .tabla = kTabla,
                                          .clave = clave,
                                          .reglas = std::move(reglas),
                                          .politica = std::move(politica)};
    // The document block goes ahead of the dialog's own fields: putting the type sets the default
    // kind of name, and the stored tipo_des must come after it to prevail.
    d.bloques.push_back(documento->bloque());
    d.bloques.push_back(std::move(propio));
    describe(std::move(d));
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    // Continues the constructor's tab order now that the buttons are placed: balance, accept,
    // exit, then the two name options.
    QWidget::setTabOrder(txtSaldo, BotonAceptar());
    QWidget::setTabOrder(BotonAceptar(), BotonSalir());
    QWidget::setTabOrder(BotonSalir(), (*optDesc)[0]);
    QWidget::setTabOrder((*optDesc)[0], (*optDesc)[1]);
    // Comes last, when key, fields, rules and buttons are all in place for the base to work with.
    return RegistroFila::Form_Load();
}

// Gets the form ready for another row. Person names are forced even if already chosen, so that the
// frames and boxes left by the previous type are arranged again.
void frmAsisCasillasEFIng::AlLimpiar() {
    documento->Llena();
    txtDescDoc->setText(QString());
    eligeOpcion(1, true);
}

void frmAsisCasillasEFIng::AlCargar(const datos::Fila& fila, bool hallada) {
    (void)fila;
    (void)hallada;
    // Type and number identify the stored row, so the type list is locked once the row is loaded.
    disposicion::BloqueaLista(cboDocumento);
    // Choosing the business name enables TxtRazon, so the fixed name of the consolidated row is
    // locked again once loading is over.
    if (documento->Codigo() == "99") TxtRazon->setEnabled(false);
}

// Fills des_nom_razon, the one column that holds a display name for either kind, and takes the
// columns of the other kind out of the row. Text left in the hidden frame therefore does not reach
// the table.
void frmAsisCasillasEFIng::AlGrabar(datos::Fila& fila) {
    // The kind of name not chosen keeps what the row held.
    if (razonSocial()) {
        fila.pon(QStringLiteral("des_nom_razon"), TxtRazon->Text());
        for (const char* c : {"des_apellido_p", "des_apellido_m", "des_nombres"})
            fila.quita(QString::fromLatin1(c));
    } else {
        fila.pon(QStringLiteral("des_nom_razon"),
                 NombreCompleto(TxtApePat->Text(), txtApeMat->Text(), txtNombre1->Text()));
        fila.quita(QStringLiteral("des_razon"));
    }
}

}  // namespace detalles
