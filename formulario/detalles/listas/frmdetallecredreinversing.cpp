/*
 * Edits one row that backs an amount with a legal norm: a credit, an addition or a deduction. The
 * Casilla picks an entry of a layout table, and that entry decides whether the dialog asks for a
 * single amount or for two bases with a computed result, and whether a description is required.
 * Form_Load turns the choice into key, fields, rules and policy for the base dialog, which then
 * loads and saves. Casillas "1" and "2" are block rows with their own table, key and annex number;
 * the others are credit rows told apart by a correlative. In the two-base form, each edit or tick
 * passes through aplicaEleccion, which keeps the result up to date.
 */
#include "formulario/detalles/listas/frmdetallecredreinversing.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "comun/mensajes/mensajes.h"
#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/correlativos.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace detalles {

using controles::CajaTexto;
using controles::CasillaVerificacion;
using controles::Etiqueta;
using controles::ListaDesplegable;
using controles::Marco;
using Campo = controles::DialogoFila::Campo;
using Regla = controles::DialogoFila::Regla;

// One layout per Casilla; sizes and places in twips (0: as designed).
struct frmDetalleCredReinversIng::Disposicion {
    const char* casilla;
    const char* titulo;
    // True shows Frame2, with two bases, the Temporal or Permanente choice and a computed result;
    // false shows Frame1, with one typed amount.
    bool grupoB;
    const char* rotuloMonto;  // group B's result caption
    const char* descripcion;  // the description group's caption; null: hidden
    // Most characters the description box takes; 0 where the description group is hidden.
    int largoDescripcion;
    int ancho, alto;
    int boton0, boton1;  // the buttons' left edges
};

namespace {

using Disposicion = frmDetalleCredReinversIng::Disposicion;

// A Casilla needs an entry here to have a dialog at all. Entries marked as group B also need a
// result caption, because Form_Load reads it without testing for null.
constexpr Disposicion kDisposiciones[] = {
    {"136", "Detalle Crédito por Reinversiones", false, nullptr, nullptr, 0, 4320, 3705, 780, 2220},
    {"125", "Detalle Otros Créditos sin Derecho a Devolución", false, nullptr,
     "Descripción del Crédito", 100, 0, 0, 2780, 4220},
    {"129", "Detalle Otros créditos con derecho a devolución", false, nullptr,
     "Descripción del Crédito", 100, 0, 0, 2780, 4220},
    {"546", "Ingreso del detalle de Otras Adiciones", true, "MONTO ADICION", "Detalle del Crédito",
     80, 8145, 0, 2700, 4140},
    {"554", "Ingreso del detalle de Otras Deducciones", true, "MONTO DEDUCCION",
     "Detalle del Crédito", 80, 8145, 0, 2700, 4140},
    {"1", "Ingreso del detalle de Otras Adiciones", false, nullptr, nullptr, 0, 4320, 3705, 780,
     2220},
    {"2", "Ingreso del detalle de Otras Deducciones", false, nullptr, nullptr, 0, 4320, 3705, 780,
     2220},
};
// Designed size, used where an entry leaves its width or height at 0.
constexpr int kAnchoDisenado = 8055, kAltoDisenado = 4200, kAnchoBoton = 1215;
// A twip is 1/1440 of an inch, so 15 to a pixel means 96 pixels to the inch: a width of 4320
// becomes 288 pixels.
constexpr int kTwipsPorPixel = 15;

// The match is exact, so the caller trims first. The pointer refers to the constant table and
// stays valid; null means there is no layout for that Casilla.
const Disposicion* DisposicionDe(const QString& casilla) {
    for (const Disposicion& d : kDisposiciones)
        if (casilla == QLatin1String(d.casilla)) return &d;
    return nullptr;
}

QString Recorta(const CajaTexto* c) { return texto::Trim(c->Text()); }

// The apostrophe never enters a description or a norm number.
int SinApostrofo(int k) { return k == '\'' ? 0 : k; }

// An amount box as stored: empty stays empty.
QVariant MontoGuardado(const CajaTexto* c) {
    const QString t = Recorta(c);
    if (t.isEmpty()) return QString();
    // This mask has no thousands separator, unlike the one the box is shown with, so the
    // separators are a matter of display and not of storage.
    return texto::Format(QVariant(t), "############0");
}

// Reads an amount as shown on screen: the commas go first, so "1,250" gives 1250, and the result
// is rounded to a whole number.
qint64 Entero(const QString& t) {
    return qint64(std::llround(texto::Val(QString(t).remove(QLatin1Char(',')))));
}

}  // namespace

// Builds both groups of controls, because the Casilla is not known yet. Form_Load shows the group
// that applies and works with that one.
frmDetalleCredReinversIng::frmDetalleCredReinversIng(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetalleCredReinversIng"));
    auto* raiz = new QVBoxLayout(this);
    // Widths are counted in digits of the current font, so the boxes keep room for their amounts
    // when the font changes.
    const int cifra = fontMetrics().horizontalAdvance('0');

    Frame1 = new Marco(QStringLiteral("Norma"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* a = new QGridLayout(Frame1);
    cboNorma = new ListaDesplegable(Frame1, QStringLiteral("cboNorma"));
    cboNorma->setMinimumWidth(cifra * 22);
    txtNumero = new CajaTexto(Frame1, QStringLiteral("txtNumero"));
    txtNumero->setFixedWidth(cifra * 17);
    TxtMtoRetenido = new CajaTexto(Frame1, QStringLiteral("TxtMtoRetenido"));
    TxtMtoRetenido->setAlignment(Qt::AlignRight);
    TxtMtoRetenido->setFixedWidth(cifra * 14);
    a->addWidget(disposicion::Rotulo("Tipo  :", Frame1), 0, 0);
    a->addWidget(cboNorma, 0, 1);
    a->addWidget(disposicion::Rotulo(QString::fromUtf8("Número :"), Frame1), 1, 0);
    a->addWidget(txtNumero, 1, 1, Qt::AlignLeft);
    a->addWidget(disposicion::Rotulo("Monto :", Frame1), 2, 0);
    a->addWidget(TxtMtoRetenido, 2, 1, Qt::AlignLeft);
    raiz->addWidget(Frame1, 0, Qt::AlignHCenter);

    Frame2 = new Marco(QStringLiteral("Norma"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* b = new QVBoxLayout(Frame2);
    auto* arriba = new QHBoxLayout;
    auto* norma = new QGridLayout;
    CboNorma1 = new ListaDesplegable(Frame2, QStringLiteral("CboNorma1"));
    CboNorma1->setMinimumWidth(cifra * 22);
    TxtNumero1 = new CajaTexto(Frame2, QStringLiteral("TxtNumero1"));
    TxtNumero1->setFixedWidth(cifra * 17);
    norma->addWidget(disposicion::Rotulo("Tipo  :", Frame2), 0, 0);
    norma->addWidget(CboNorma1, 0, 1);
    norma->addWidget(disposicion::Rotulo(QString::fromUtf8("Número :"), Frame2), 1, 0);
    norma->addWidget(TxtNumero1, 1, 1, Qt::AlignLeft);
    arriba->addLayout(norma);
    arriba->addStretch(1);
    auto* eleccion = new QVBoxLayout;
    eleccion->addWidget(disposicion::Rotulo(" Temporal / Permanente", Frame2));
    const char* opciones[2] = {"Temporal", "Permanente"};
    // Index 0 is Temporal and 1 Permanente. ChkElegir_Click finds the opposite box as 1 - indice,
    // which depends on there being exactly these two.
    for (int i = 0; i < 2; ++i) {
        ChkElegir[size_t(i)] = new CasillaVerificacion(QString::fromLatin1(opciones[i]), Frame2);
        ChkElegir[size_t(i)]->setObjectName(QString("ChkElegir(%1)").arg(i));
        eleccion->addWidget(ChkElegir[size_t(i)]);
        connect(ChkElegir[size_t(i)], &CasillaVerificacion::Click, this,
                [this, i] { ChkElegir_Click(i); });
    }
    arriba->addLayout(eleccion);
    b->addLayout(arriba);
    const char* rotulos[3] = {"BASE CONTABLE", "BASE TRIBUTARIA", "MONTO ADICION"};
    auto* montos = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        Label1[size_t(i)] = disposicion::Rotulo(QString::fromLatin1(rotulos[i]), Frame2);
        // Object names do not follow the array: positions 0 and 1 are called Label1(1) and
        // Label1(2), and the result caption at position 2 is Label1(0).
        Label1[size_t(i)]->setObjectName(QString("Label1(%1)").arg(i == 2 ? 0 : i + 1));
        Label1[size_t(i)]->setAlignment(Qt::AlignCenter);
        txtmonto[size_t(i)] = new CajaTexto(Frame2, QString("txtmonto(%1)").arg(i));
        txtmonto[size_t(i)]->setAlignment(Qt::AlignRight);
        txtmonto[size_t(i)]->setFixedWidth(cifra * 16);
        montos->addWidget(Label1[size_t(i)], 0, i);
        montos->addWidget(txtmonto[size_t(i)], 1, i);
        // The result box is connected too, so writing the result raises Change again; the flag in
        // aplicaEleccion stops that second pass.
        connect(txtmonto[size_t(i)], &CajaTexto::Change, this, [this] { aplicaEleccion(); });
    }
    // The result is computed from the bases, so the user cannot type in it, and its grey
    // background says so.
    txtmonto[2]->setLocked(true);
    txtmonto[2]->setBackColor(texto::vbButtonFace);
    b->addLayout(montos);
    raiz->addWidget(Frame2);

    frmDetCre = new Marco(QString::fromUtf8("Detalle del Crédito"), this);
    frmDetCre->setObjectName(QStringLiteral("frmDetCre"));
    auto* d = new QVBoxLayout(frmDetCre);
    txtDetCre = new CajaTexto(frmDetCre, QStringLiteral("txtDetCre"));
    d->addWidget(txtDetCre);
    raiz->addWidget(frmDetCre);
    raiz->addStretch(1);
    // Hidden until Form_Load knows the Casilla and decides which groups to show.
    Frame2->setVisible(false);
    frmDetCre->setVisible(false);
}

// NumNorma decides how the dialog works: filled, it names the row to load and change; blank, a row
// is being added. CorrelNorma identifies a credit row being changed and is replaced by a fresh
// number when one is added.
void frmDetalleCredReinversIng::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    TipNorma = Entrada(QStringLiteral("TipNorma"));
    NumNorma = Entrada(QStringLiteral("NumNorma"));
    DetCredito = Entrada(QStringLiteral("DetCredito"));  // not used: the row is read
    CorrelNorma = Entrada(QStringLiteral("CorrelNorma"));
    NroAnexo = Entrada(QStringLiteral("NroAnexo"));
    NumConcLote = Entrada(QStringLiteral("NumConcLote"));
    Regimen = Entrada(QStringLiteral("Regimen"));  // not used
}

// With both bases filled the result is their difference without sign: "1,000" and "2,500" give
// "1,500", in either order. With one filled the result is that one, and with none it is empty
// rather than 0, so the rules can tell a missing amount from a zero.
QString frmDetalleCredReinversIng::CalcularMonto(const QString& baseContable,
                                                 const QString& baseTributaria) {
    const bool hayA = !texto::Trim(baseContable).isEmpty();
    const bool hayB = !texto::Trim(baseTributaria).isEmpty();
    if (hayA && hayB)
        return texto::Format(double(std::llabs(Entero(baseContable) - Entero(baseTributaria))),
                             "#,###,###,##0");
    if (hayA) return texto::Format(double(Entero(baseContable)), "#########0");
    if (hayB) return texto::Format(double(Entero(baseTributaria)), "#########0");
    return QString();
}

QString frmDetalleCredReinversIng::CalcularMonto() const {
    return CalcularMonto(txtmonto[0]->Text(), txtmonto[1]->Text());
}

// Temporal and Permanente exclude each other; clearing one changes nothing.
void frmDetalleCredReinversIng::ChkElegir_Click(int indice) {
    // Clearing a box stops here. That also ends the chain when the next line clears the opposite
    // box and its Click comes back to this method.
    if (ChkElegir[size_t(indice)]->Value() != CasillaVerificacion::vbChecked) return;
    ChkElegir[size_t(1 - indice)]->setValue(CasillaVerificacion::vbUnchecked);
    aplicaEleccion();
}

// The result of the choice in force: the difference of the bases for a
// temporary item, the tax base for a permanent one.
void frmDetalleCredReinversIng::aplicaEleccion() {
    // The calls to setText below raise Change on the amount boxes, which is connected to this
    // method. Without the flag it would enter itself again halfway through, with the boxes only
    // partly updated.
    if (aplicando_) return;
    aplicando_ = true;
    // With neither box ticked no branch runs, and the amounts, the result and the enabled state
    // stay as they were.
    if (ChkElegir[0]->Value() == CasillaVerificacion::vbChecked) {
        txtmonto[0]->setEnabled(true);
        txtmonto[0]->setBackColor(texto::vbWindowBackground);
        // A temporary item with bases of 1000 and 400 shows 600 here, and the figure follows each
        // edit of either base.
        txtmonto[2]->setText(CalcularMonto());
    } else if (ChkElegir[1]->Value() == CasillaVerificacion::vbChecked) {
        // A permanent item has no accounting base: the box is emptied as well as disabled, since a
        // rule refuses the row while it holds a value.
        txtmonto[0]->setText(QString());
        txtmonto[0]->setEnabled(false);
        txtmonto[0]->setBackColor(texto::vbButtonFace);
        txtmonto[2]->setText(txtmonto[1]->Text());
    }
    aplicando_ = false;
}

// The letter stored for the choice, or null when neither box is ticked. ponTipo is its inverse
// when a row is loaded.
QVariant frmDetalleCredReinversIng::tipo() const {
    if (ChkElegir[0]->Value() == CasillaVerificacion::vbChecked) return QStringLiteral("T");
    if (ChkElegir[1]->Value() == CasillaVerificacion::vbChecked) return QStringLiteral("P");
    return QVariant();
}

// Accepts the stored letter with blanks around it or in lower case. Ticking one box leaves it to
// ChkElegir_Click to clear the other; null or an unknown letter clears both.
void frmDetalleCredReinversIng::ponTipo(const QVariant& v) {
    const QString t = v.isNull() ? QString() : texto::Trim(v.toString()).toUpper();
    if (t == "T")
        ChkElegir[0]->setValue(CasillaVerificacion::vbChecked);
    else if (t == "P")
        ChkElegir[1]->setValue(CasillaVerificacion::vbChecked);
    else
        for (CasillaVerificacion* c : ChkElegir) c->setValue(CasillaVerificacion::vbUnchecked);
}

// Fixes the layout first, then builds the description from it, and calls the base last. Since the
// fields, rules and policy hold functions that run later, they capture the dialog and its
// controls, not the local working variables that end with this method.
bool frmDetalleCredReinversIng::Form_Load() {
    using C = controles::DialogoFila::Codificacion;
    using S = controles::DialogoFila::Sucio;
    using M = controles::DialogoFila::Manejo;
    // Trimmed once: every statement and the dialogs opened from here use it.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    // Trimmed because the layout lookup and the comparisons below need an exact match.
    casilla_ = texto::Trim(Contexto.Casilla);
    const Disposicion* d = DisposicionDe(casilla_);
    if (!d) return false;  // no dialog for another box
    grupoB_ = d->grupoB;
    // Splits the dialog in two kinds of row. It decides the table, the key columns, whether a
    // correlative is kept, the duplicate policy and the annex number.
    bloque_ = casilla_ == "1" || casilla_ == "2";
    // Used in group B messages, and 546 and 554 are the Casillas of that group, so whatever is not
    // 546 can be worded as a deduction.
    const QString palabra =
        casilla_ == "546" ? QString::fromUtf8("Adición") : QString::fromUtf8("Deducción");

    // The layout of the Casilla.
    setWindowTitle(QString::fromUtf8(d->titulo));
    Frame1->setVisible(!grupoB_);
    Frame2->setVisible(grupoB_);
    if (grupoB_) Label1[2]->setCaption(QString::fromLatin1(d->rotuloMonto));
    frmDetCre->setVisible(d->descripcion != nullptr);
    if (d->descripcion) frmDetCre->setCaption(QString::fromUtf8(d->descripcion));
    // From here on the type list and the number box of the group in use are reached through these
    // two pointers, so key fields and common rules are written once for both layouts.
    ListaDesplegable* norma = grupoB_ ? CboNorma1 : cboNorma;
    CajaTexto* numero = grupoB_ ? TxtNumero1 : txtNumero;
    llenado::LlenaComboParam(*norma, "833", parametros::Condicion::Ninguna(), 25, 1, 1, 0, 2);

    datos::Fila clave = Duenos();
    // The same test on NumNorma is used by cargaSi below; the two must agree, or a row would be
    // looked for with an incomplete key.
    const bool modifica = !texto::Trim(NumNorma).isEmpty();
    if (bloque_) {
        // Block rows are keyed by their lot and by 1 or 2, the Casilla itself taken as a number.
        clave.pon(QStringLiteral("num_conc_lote"), NumConcLote);
        clave.pon(QStringLiteral("tip_adi_ded"), casilla_.toInt());
    } else {
        clave.pon(QStringLiteral("casilla"), casilla_);
    }
    if (modifica) {
        // When changing, the norm completes the key. Credit rows add the correlative, since the
        // same norm may appear more than once under a Casilla.
        clave.pon(QStringLiteral("tip_norma"), int(texto::Val(TipNorma)));
        clave.pon(QStringLiteral("num_norma"), NumNorma);
        if (!bloque_) clave.pon(QStringLiteral("correl_norma"), CorrelNorma);
    }

    std::vector<Campo> campos;
    campos.push_back({.control = norma,
                      .columna = QStringLiteral("tip_norma"),
                      .codificacion = C::CodigoLista,
                      .posicion = 161,  // the code after the description filled to 170
                      .grupoParametro = QStringLiteral("833"),
                      .sucio = S::Nunca,
                      .esClave = true});
    campos.push_back({.control = numero,
                      .columna = QStringLiteral("num_norma"),
                      .codificacion = C::Recortado,
                      .sucio = S::Tecla,
                      .manejo = M::Texto,
                      .opcion = true,
                      .filtro = &SinApostrofo,
                      .largo = 15,
                      .esClave = true});
    if (!bloque_)
        // The correlative: the opener's when changing, the next one when adding.
        campos.push_back({.columna = QStringLiteral("correl_norma"),
                          .sucio = S::Nunca,
                          .esClave = true,
                          .lee = [this] { return QVariant(CorrelNorma); },
                          .pon = [](const QVariant&) {}});
    if (grupoB_) {
        // Listed ahead of the amounts, so that the Temporal or Permanente choice is in force when
        // their values arrive and aplicaEleccion runs on each change.
        campos.push_back({.columna = QStringLiteral("tipo"),
                          .sucio = S::Nunca,
                          .lee = [this] { return tipo(); },
                          .pon = [this](const QVariant& v) { ponTipo(v); }});
        // The columns follow the positions of txtmonto: accounting base, tax base, result. The
        // result is stored in mto_credito, the column a single typed amount uses in the other
        // layout.
        const char* columnas[3] = {"mto_base_cont", "mto_base_trib", "mto_credito"};
        for (int i = 0; i < 3; ++i) {
            // A pointer of its own for each turn of the loop, copied into the reader below, so
            // each field keeps reading its own box after the loop ends. Ten digits are typed and
            // thirteen characters shown: 1234567890 becomes 1,234,567,890.
            CajaTexto* caja = txtmonto[size_t(i)];
            campos.push_back({.control = caja,
                              .columna = QString::fromLatin1(columnas[i]),
                              .sucio = S::Nunca,
                              .manejo = M::Digito,
                              .mascaraEdicion = QStringLiteral("#########0"),
                              .largoEdicion = 10,
                              .mascaraVista = QStringLiteral("#,###,###,##0"),
                              .largoVista = 13,
                              .lee = [caja] { return MontoGuardado(caja); }});
        }
    } else {
        campos.push_back({.control = TxtMtoRetenido,
                          .columna = QStringLiteral("mto_credito"),
                          .codificacion = C::Val,
                          .sucio = S::Tecla,
                          .manejo = M::Digito,
                          .largo = 11});
    }
    datos::Fila fijos;
    // Three cases for det_credito: layouts with a description take it from the box, credit rows
    // without one store a fixed "0", and block rows do not write the column.
    if (d->descripcion)
        campos.push_back({.control = txtDetCre,
                          .columna = QStringLiteral("det_credito"),
                          .codificacion = C::ComoEscrito,
                          .sucio = S::Tecla,
                          .manejo = M::Texto,
                          .opcion = true,
                          .filtro = &SinApostrofo,
                          .largo = d->largoDescripcion});
    else if (!bloque_)
        fijos.pon(QStringLiteral("det_credito"), QStringLiteral("0"));

    // The norm type and number are required in every layout. A test returns true when its message
    // is due.
    std::vector<Regla> reglas{
        Regla{[norma] { return norma->ListIndex() < 0; },
              QStringLiteral("Seleccione el tipo de norma "), norma},
        Regla{[numero] { return Recorta(numero).isEmpty(); },
              QString::fromUtf8("Registre el número de la norma."), numero},
    };
    const int aviso = mensajes::vbExclamation;
    if (!grupoB_) {
        reglas.push_back({[this] { return Recorta(TxtMtoRetenido).isEmpty(); },
                          QString::fromUtf8("Registre el monto del crédito."), TxtMtoRetenido});
        // Reached by a box that is filled but amounts to zero; the blank box has its own message
        // above.
        reglas.push_back({[this] { return texto::Val(TxtMtoRetenido->Text()) == 0; },
                          QString::fromUtf8("El monto del crédito debe ser mayor a 0."),
                          TxtMtoRetenido});
        if (d->descripcion)
            reglas.push_back({[this] { return Recorta(txtDetCre).isEmpty(); },
                              QString::fromUtf8("No se ha registrado la descripción del crédito"),
                              txtDetCre, aviso});
    } else {
        // These small tests hold nothing but the dialog pointer, and the rules below copy them, so
        // they remain usable after Form_Load returns.
        const auto temporal = [this] {
            return ChkElegir[0]->Value() == CasillaVerificacion::vbChecked;
        };
        const auto permanente = [this] {
            return ChkElegir[1]->Value() == CasillaVerificacion::vbChecked;
        };
        const auto vacia = [this](int i) { return Recorta(txtmonto[size_t(i)]).isEmpty(); };
        const auto cero = [this](int i) {
            return texto::Val(texto::Format(QVariant(txtmonto[size_t(i)]->Text()), "##########")) ==
                   0;
        };
        const auto ninguna = [temporal, permanente] { return !temporal() && !permanente(); };
        // Stands ahead of the next rule, which covers this case too: with nothing typed and
        // nothing ticked the user is first told that amounts are missing, and with amounts typed,
        // that the choice is.
        reglas.push_back({[=] { return ninguna() && vacia(0) && vacia(1) && vacia(2); },
                          QStringLiteral("No ha ingresado montos."), nullptr, aviso});
        reglas.push_back(
            {ninguna, QStringLiteral("Debe elegir entre Temporal o Permanente."), nullptr, aviso});
        reglas.push_back({[=] { return temporal() && vacia(0); },
                          QStringLiteral("Debe ingresar Base Contable"), nullptr, aviso});
        reglas.push_back({[=] { return temporal() && vacia(1); },
                          QStringLiteral("Debe ingresar Base Tributaria"), nullptr, aviso});
        reglas.push_back({[=] { return temporal() && vacia(2); },
                          "No se ha registrado Monto " + palabra, nullptr, aviso});
        // One zero base is allowed for a temporary item: 0 and 500 give a result of 500. Two zeros
        // are refused.
        reglas.push_back({[=] { return temporal() && cero(0) && cero(1); },
                          QStringLiteral("Debe ingresar algun montos mayor a 0"), nullptr, aviso});
        reglas.push_back({[=] { return permanente() && !vacia(0); },
                          QStringLiteral("No debe haber valor en el Monto contable"), nullptr,
                          aviso});
        reglas.push_back({[=] { return permanente() && vacia(1); },
                          QStringLiteral("Debe ingresar Base Tributaria"), nullptr, aviso});
        reglas.push_back({[=] { return permanente() && vacia(2); },
                          "No se ha registrado Monto " + palabra, nullptr, aviso});
        // The tax base is the whole result of a permanent item, so a zero there would store a row
        // with no amount.
        reglas.push_back({[=] { return permanente() && cero(1); },
                          QStringLiteral("Monto Tributario debe ser mayor a 0"), nullptr, aviso});
        // Applies to temporary and permanent items alike, which is why it tests no choice.
        reglas.push_back(
            {[this] { return Recorta(txtDetCre).isEmpty(); },
             QString::fromUtf8("No se ha registrado el detalle del crédito de la ") + palabra,
             nullptr, aviso});
    }

    controles::DialogoFila::Politica politica;
    // Reads a stored row just when the opener named a norm; otherwise the dialog starts blank for
    // adding.
    politica.cargaSi = [this] { return !texto::Trim(NumNorma).isEmpty(); };
    if (!bloque_) {
        // A new credit row is never a duplicate: it takes the casilla's next
        // correlative, the number its save writes (accept and exit alike).
        politica.duplicado = false;
        // Takes the number as late as possible, right before the row is written. The correl_norma
        // field reads CorrelNorma at that moment and so picks up the new value. A row being
        // changed keeps its own number, and returning false raises no objection to the save.
        politica.antesDeGrabar.push_back({[this] {
            if (Agregando())
                CorrelNorma = QString::number(qint64(comunes::SigCorrelNorma(casilla_)));
            return false;
        }});
    }
    politica.focoTrasAlta = norma;
    politica.cierreComoSalida = true;
    politica.botones = controles::DialogoFila::Politica::Botones::Arreglo;
    politica.captionAceptar = QStringLiteral("&Aceptar");
    politica.captionSalir = QStringLiteral("&Salir");
    politica.ayuda = 1051;

    // The table must agree with the key built above: block rows carry lot and type columns, credit
    // rows the casilla and its correlative.
    describe({.base = &Base(),
              .tabla = bloque_ ? QStringLiteral("TMPFKXUOTRAS") : QStringLiteral("TMPFKZECREDITOS"),
              .clave = clave,
              .fijos = fijos,
              .campos = std::move(campos),
              .reglas = std::move(reglas),
              .politica = std::move(politica)});
    // Places the buttons from their left edges in twips. For Casilla 136 that is 780 / 15 = 52
    // pixels from the left, a width of 1215 / 15 = 81 and a gap of (2220 - 780 - 1215) / 15 = 15;
    // the gap is kept at 6 or more.
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()),
                         {.izquierda = d->boton0 / kTwipsPorPixel,
                          .entre = qMax(6, (d->boton1 - d->boton0 - kAnchoBoton) / kTwipsPorPixel),
                          .ancho = kAnchoBoton / kTwipsPorPixel});
    // The contents set their size first, and the designed size then serves as a minimum: Casilla
    // 136 asks for 288 by 247 pixels, and one without sizes for 537 by 280. A larger font can
    // enlarge the window but not cut its contents.
    adjustSize();
    resize(qMax(width(), (d->ancho ? d->ancho : kAnchoDisenado) / kTwipsPorPixel),
           qMax(height(), (d->alto ? d->alto : kAltoDisenado) / kTwipsPorPixel));
    return RegistroFila::Form_Load();
}

// Greys the type list of the group in use, since the norm type is part of the key of the loaded
// row.
void frmDetalleCredReinversIng::AlCargar(const datos::Fila& fila, bool hallada) {
    (void)fila;
    (void)hallada;
    (grupoB_ ? CboNorma1 : cboNorma)->setBackColor(texto::vbButtonFace);
}

// A block row takes its annex number only when it is new: a changed row
// keeps the one it was stored under.
void frmDetalleCredReinversIng::AlGrabar(datos::Fila& fila) {
    // The annex number belongs to block rows; a credit row is written without that column.
    if (!bloque_) return;
    if (!ExisteDato()) fila.pon(QStringLiteral("nro_anexo"), int(texto::Val(NroAnexo)));
}

}  // namespace detalles
